// The editor window of a diagram: a horizontal and a vertical ruler and the drawing canvas in a
// two-by-two grid. Most slots forward to the document or the canvas; the main window connects its
// actions to them by name and reads the editor's state through the getters.
#pragma once

#include "MVCEditor.h"

#include <QColor>
#include <QFont>

// Couples one diagram document with one canvas and the two rulers around it. Callers ask for state
// through the getters, request changes through the slots and learn of changed availability through
// the signals, so they need not drive the canvas themselves. Because connections are made by name,
// a slot's name and parameter types are part of the contract: with string-based connections a
// renamed slot still compiles and only fails to connect at run time.
class DDiagram;
class DDiagramEditorCanvas;
class FGWRuler;

class DDiagramEditor : public MVCEditor
{
    Q_OBJECT

public:
    DDiagramEditor(DDiagram* pdiagram, QWidget* parent = nullptr, const char* name = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~DDiagramEditor() override;

    virtual void setAlign(int n);
    virtual DDiagramEditorCanvas* getContainer();
    virtual QWidget* getCanvas();
    virtual DDiagram* getDDiagram();
    virtual bool getCanUndo();
    virtual bool getCanRedo();
    virtual bool getCanCut();
    virtual bool getCanCopy();
    virtual bool getCanPaste();
    virtual bool getHasSelection();
    virtual bool getGrid();
    virtual bool getPageBreaks();
    virtual int getAlign();

    // The ruler members start as null, so a caller that can run early has to allow for a null
    // result.
    FGWRuler* getHRuler() const { return pHRuler; }
    FGWRuler* getVRuler() const { return pVRuler; }

signals:
    // Cut, copy and selection have namesakes among the canvas's signals. Paste has none there,
    // while undo and redo are signalled by the canvas and not by this class.
    void signalChangedCanCut(bool b);
    void signalChangedCanCopy(bool b);
    void signalChangedCanPaste(bool b);
    void signalChangedSelection(bool b);

public slots:
    virtual void slotExportBitmap();
    virtual void slotExportSvg();
    virtual void slotExportHTML();
    virtual void slotPrint();
    virtual void slotPrintReport();
    // Not virtual, unlike the slots around it, so a derived editor cannot replace the page set-up
    // by overriding it.
    void slotPageSetup();
    virtual void slotUndo();
    virtual void slotRedo();
    virtual void slotCut();
    virtual void slotCopy();
    virtual void slotPaste();
    virtual void slotDel();
    virtual void slotSelectAll();
    virtual void slotSelectNone();
    virtual void slotSelectLines();
    virtual void slotSelectArcs();
    virtual void slotSelectRectangles();
    virtual void slotSelectEllipses();
    virtual void slotSelectTexts();
    virtual void slotSelectTitles();
    virtual void slotSelectImages();
    virtual void slotHideLines(bool b);
    virtual void slotHideArcs(bool b);
    virtual void slotHideRectangles(bool b);
    virtual void slotHideEllipses(bool b);
    virtual void slotHideTexts(bool b);
    virtual void slotHideTitles(bool b);
    virtual void slotHideImages(bool b);
    virtual void slotFind();
    virtual void slotFindNext();
    virtual void slotReplace();
    virtual void slotZoomIn();
    virtual void slotZoomOut();
    virtual void slotZoom(QString stringZoom);
    virtual void slotToggleGrid();
    virtual void slotTogglePageBreaks();
    virtual void slotGridProperties();
    virtual void slotRulerProperties();
    virtual void slotSymbolProperties();
    virtual void slotAdjustToText();
    virtual void slotToFront();
    virtual void slotToBack();
    virtual void slotFont(QFont font);
    virtual void slotFontColor(QColor color);
    virtual void slotLineColor(QColor color);
    virtual void slotLineStyle(QString string);
    virtual void slotLineWidth(int nWidth);
    virtual void slotFillColor(QColor color);
    virtual void slotFillStyle(QString string);
    virtual void slotRemove();

protected:
    // As usual in Qt, ignoring the event keeps the window open and accepting it lets the window
    // close.
    void closeEvent(QCloseEvent* event) override;

    DDiagramEditorCanvas* pcanvas = nullptr;
    // Has no initial value here, so the constructor has to set it before anything reads it.
    DDiagram* pdiagram;

private:
    FGWRuler* pHRuler = nullptr;
    FGWRuler* pVRuler = nullptr;
};
