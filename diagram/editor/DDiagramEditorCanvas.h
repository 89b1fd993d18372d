// The drawing surface of a diagram editor: a scroll area that shows one diagram at a zoom factor
// on a grid of printer-sized pages, with the dotted cell grid, page backgrounds and frames, the
// rulers, the mouse and key interaction (selection, rubber band, dragging shapes and handles,
// glue, drawing new shapes), the selection commands and menus, and the output to bitmap, SVG and
// printer.
#pragma once

#include "DHandle.h"
#include "DObject.h"

#include <QAbstractScrollArea>
#include <QPrinter>
#include <QRect>
#include <QSize>

#include <functional>

class DDiagram;
class DDdiagramEditorCanvasPrivate;
class DLine;
class DReport;
class PrintedFile;
class FGWRuler;
class MVCControllerListViewItem;
class QAction;
class QIODevice;
class QMenu;
class QRubberBand;

// Truncates towards zero and adds one when the rest is above one half.
int round(float value);

class DDiagramEditorCanvas : public QAbstractScrollArea
{
    Q_OBJECT
    friend class DDdiagramEditorCanvasPrivate;

public:
    enum SetPage
    {
        PageTop = 0,
        PageLeft = 1,
        PageBottom = 2,
        PageRight = 3
    };
    enum enumAlign
    {
        alignTop = 0,
        alignLeft = 1,
        alignBottom = 2,
        alignRight = 3,
        alignVCenter = 4,
        alignHCenter = 5
    };

    DDiagramEditorCanvas(DDiagram* pdiagram, QWidget* parent = nullptr, const char* name = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~DDiagramEditorCanvas() override;

    QSize sizePages;
    int nSelected = 0;
    int nBorder = 10;
    QPoint pointDragStart;
    QPoint pointOffsetTopLeft;
    QPoint pointOffsetBottomRight;
    DDiagram* pdiagram;
    QString stringZoom;
    double nZoom = 1.0;
    bool bGrid = true;
    bool bSnap = false;
    bool bPageBreaks = true;
    bool bDisplayRuler = true;
    QPrinter printer;
    QRect rectPaint;
    bool bSelecting = false;
    QPoint pointSnap;
    QPoint pointPress;
    QPoint pointLast;
    DObject* pobject = nullptr;
    DObject* pobjectHighlight = nullptr;
    DHandle* phandle = nullptr;
    FGWRuler* pHRuler = nullptr;
    FGWRuler* pVRuler = nullptr;
    QAction* pactionCut = nullptr;
    QAction* pactionCopy = nullptr;
    QAction* pactionPaste = nullptr;
    QAction* pactionDelete = nullptr;
    QAction* pactionSelectAll = nullptr;
    QAction* pactionSelectNone = nullptr;
    double nMarginTop = 25.0;
    double nMarginLeft = 25.0;
    double nMarginBottom = 25.0;
    double nMarginRight = 25.0;
    int nPageUnit = 1;
    bool bShift = false;
    QMenu* pmenuContext = nullptr;
    QRubberBand* prubberBand = nullptr;
    DDdiagramEditorCanvasPrivate* d;

    // Geometry.
    QSize getPageSize();
    QSize getSize();
    void setSize();
    int getGranularity() const;
    void setGranularity(int n);
    void setGrid(bool b);
    void setSnap(bool b);
    void setPageBreaks(bool b);
    void setDisplayRuler(bool b);
    void setHRuler(FGWRuler* ruler);
    void setVRuler(FGWRuler* ruler);
    int getNearestCell(int coordinate) const;
    void ensurePages();
    void setPages(SetPage side, int count);
    void ensureVisible(const QRect& rect);
    bool objectsMoving() const;
    bool handleMoving() const;

    // Painting layers, in diagram coordinates on a painter the caller has transformed.
    void doPaintGrid(QPainter* p);
    // The page backgrounds; `only`, when given, limits them to the pages it meets.
    void doPaintPages(QPainter* p, DObject::paintModeTypes mode, const QRect& only = QRect());
    void doPaintObjects(QPainter* p, DObject::paintModeTypes mode);

    // Selection and hit tests (points in content coordinates).
    void setSelected(DObject* object, bool b);
    void selectAll();
    void unselectAll();
    // Counts the selected shapes again (after shapes were removed or restored behind the canvas's
    // back) and tells the editor whether any is selected.
    void recountSelected();
    DHandle* handleUnderPoint(const QPoint& p);
    DHandle* handleUnderPoint(const QPoint& p, DObject* except, DHandle::HandleConnectType type);
    DObject* objectUnderPoint(const QPoint& p, DObject* except);
    DObject* objectUnderPoint(const QPoint& p, bool connector);
    QString stringUnderPoint(const QPoint& p);

    // Commands.
    void getContextMenu(const QPoint& global);
    QMenu* getSelectionMenu();
    void toFront();
    void toBack();
    void doSelectByClassName(const QString& name);
    void doSelectByInherits(const QString& name);
    void doHideByClassName(const QString& name, bool b);
    void doHideByInherits(const QString& name, bool b);
    // The same for the objects a test picks, for kinds that a class alone does not tell apart.
    void doSelectWhere(const std::function<bool(DObject*)>& match);
    void doHideWhere(const std::function<bool(DObject*)>& match, bool b);

    // Output.
    QPixmap doCreatePixmap();
    // Writes the picture that doCreatePixmap makes into `device` as a PNG file, drawn band by
    // band so that a large diagram never has its whole picture in memory; false (with the reason
    // in `error`) when the device refuses it.
    bool doWritePicture(QIODevice* device, QString* error = nullptr);
    void doExportBitmap();
    void doExportSvg();
    // The printer's dialog; false when the user cancelled it.
    bool PrintSetup();
    // Prints the pages of the diagram, one page's shapes at a time, with a progress dialog whose
    // Cancel stops at the next page; a print into a file leaves the whole file or none.
    void Print();
    void PrintReport();
    void PrintReportDiagramProperties(DReport* report);
    void PrintReportDiagramObjects(DReport* report);
    // The page set-up on the printer: the paper, upright or lying as the page prints (a paper
    // that is wider than high, Ledger, lies in the printer's own terms when upright), and the
    // margins (nMargin*, in millimetres) as the printer's margins, inside which every page prints.
    void setPrintPaper(QPageSize::PageSizeId size, bool portrait);
    bool isPrintPortrait() const;
    void applyPrintMargins();
    // Keeps the page set-up in the settings, for the next editor.
    void savePrintSettings();
    // After a print has ended (`ended`: its painter ended well): puts its file in place, or says
    // why it could not. False when the print is not there.
    bool finishPrint(PrintedFile* file, bool ended);

signals:
    void signalViewportChanged();
    void signalMessageStatus(QString text);
    void signalChangedCanUndo(bool b);
    void signalChangedCanRedo(bool b);
    void signalChangedCanCut(bool b);
    void signalChangedCanCopy(bool b);
    void signalChangedSelection(bool b);

public slots:
    virtual void setZoom(QString stringZoom);
    virtual void setZoom(double nZoom);
    virtual void slotObjAlignTop();
    virtual void slotObjAlignBottom();
    virtual void slotObjAlignLeft();
    virtual void slotObjAlignRight();
    virtual void slotObjAlignHCenter();
    virtual void slotObjAlignVCenter();
    virtual void slotAdjustToText();
    virtual void gotoObject(DObject* pobject);
    virtual void gotoObject(MVCControllerListViewItem* plistviewitem);
    void slotMinimizeAll();
    void slotRestoreAll();

public:
    virtual void objectAlign(enumAlign align);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Scrolling moves the rulers' numbers with the drawing and tells the panner.
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // Shows the shape's properties in the Properties dock (the diagram's signalObjectProperties).
    void emitProperties(DObject* object);
    void startSelect();
    void stepSelect(const QPoint& p);
    void drawSelect(const QPoint& a, const QPoint& b);
    void stopSelect();
    void startObject();
    void stepObject(const QPoint& delta);
    void stopObject();
    void startHandle();
    void stepHandle(const QPoint& delta);
    void stopHandle();

private:
    // Sets a view setting (grid, snap, page breaks); a change repaints and marks the diagram modified.
    void setViewFlag(bool& flag, bool b);
    void viewChanged();
    void setUpRuler(FGWRuler* ruler);
    // Gives the rulers the zoom, the tick step and the screen place of the grid's start.
    void updateRulers();
    QList<DObject*> objects() const;
    QPoint scrollOffset() const;
    bool alive(DObject* object) const;
    void setHighlight(DObject* object);
    void emitSelection();
    void updateArea(DObject* object);
    void setMinimizedAll(bool minimized);
    void stepDragged(const QPoint& delta);
    // Ends the drawing of a new box: a click gives it a size to work with; the diagram goes back
    // to the arrow.
    void stopDrawnBox();
    // Ends the drawing of a new line: one that does not stand (drawnLineStands) goes; the diagram
    // goes back to the arrow.
    void stopDrawnLine();
    // Whether a newly drawn line is kept: it has a length, a line that joins boxes has a box at
    // each end, and the diagram takes it (DDiagram::getDrawnLineStands).
    bool drawnLineStands(DLine* line);
    void snapStep(QMouseEvent* e);
};
