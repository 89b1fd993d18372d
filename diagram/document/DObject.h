// The base of every diagram shape: display state, painting in a paint mode, handles under the
// pointer, the drag protocol of the editor canvas, the context menu and colour dialogs, the
// attributes that every shape element carries in a diagram file, copies and printing.
#pragma once

#include "DHandle.h"
#include "MVCControllerListViewItem.h"
#include "MVCModel.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>

class DDiagram;
class FGWReport;
class QMenu;
class QPainter;

class DObject : public MVCModel
{
    Q_OBJECT

public:
    enum paintModeTypes
    {
        paintModeScreen = 0,
        paintModeOutput = 1,
        paintModeMoving = 2,
        paintModePanner = 3
    };

    DObject(const QPoint& p, DDiagram* diagram, const char* name);
    ~DObject() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    void setName(const QString& s) override;
    void setComment(const QString& s) override;
    QPixmap getIcon() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QMenu* getContextMenu(QWidget* parent) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool flag) override;
    bool doLoad(QDomElement* e) override;

    virtual void doPaint(QPainter* p, paintModeTypes mode);
    virtual void doPaint(QPainter* p);
    virtual void doPaintHighlight(QPainter* p);
    virtual void doPaintHandles(QPainter* p);
    virtual void doAdjustToText(QPainter* p);
    // Whether the shape's texts are drawn on `p` now: always, but in the overview
    // (paintModePanner) only where they come out at least a few pixels high. Smaller ones show as
    // no more than a smudge, and measuring and drawing them is most of the overview's work.
    bool getTextShown(QPainter* p) const;
    // doAdjustToText measured with the canvas's font (the application's when no editor is open);
    // a shape whose size changes marks its diagram modified and is painted again.
    void doFitToContent();
    // Where and how the shape writes its name: the band it writes it in (diagram coordinates),
    // the text, its font, pen and alignment flags, and the fill behind it. The print writes again a
    // name that no printed page shows whole, where a page shows most of its band.
    struct NameBand
    {
        QRect rect;
        QString text;
        QFont font;
        QPen pen;
        QBrush fill;
        int flags = 0;
    };
    // The shape's name band as it is drawn on `p`'s device; false for a shape that writes no name
    // of its own (this version) or has an empty one.
    virtual bool getNameBand(QPainter* p, NameBand* band);
    // The heading band of a box that writes its name in bold on its first line, from 2 pixels in
    // (the tables and views of the physical model), for a line `line` high.
    static QRect getHeadingRect(const QRect& box, int line);
    // getNameBand of such a box, its name written with the alignment `flags`.
    bool getHeadingBand(QPainter* p, int flags, NameBand* band);
    virtual QRect boundingRect() = 0;
    virtual void moveBy(const QPoint& d) = 0;
    // Whether the shape is drawn at pt (diagram coordinates). `pixel` is the length of one pixel of
    // the screen in diagram units (1 / zoom): lines take their hit tolerance in screen pixels.
    virtual bool objectUnderPoint(const QPointF& pt, double pixel = 1.0);
    virtual DHandle* handle(int oid);
    virtual bool hidden();
    virtual void hide(bool h);
    virtual bool connector();
    virtual bool moving();
    virtual void move(bool m);
    virtual void setHighlightObject(bool h);
    virtual bool highlightedObject();
    virtual bool doSave(DObject* target);
    virtual bool doLoad(DObject* source);
    virtual void doPreSave();
    virtual void doPostLoad(bool pasted) = 0;
    // Prints the shape's section into a report (a DReport of the editor or any other report).
    virtual void doPrint(FGWReport* report);
    virtual void start(bool withGlued);
    virtual void step(const QPoint& d);
    virtual void stop();
    virtual void handleStart(DHandle* h);
    virtual void handleStep(DHandle* h, const QPoint& d);
    virtual void handleStop(DHandle* h);
    virtual DHandle* handleUnderPoint(const QPoint& pt);
    virtual DHandle* handleUnderPoint(const QPoint& pt, DHandle::HandleConnectType ct);
    virtual DHandle* handleUnderPoint(
        const QPoint& pt, DHandle::HandleConnectType ct, DHandle::HandleType ht);
    virtual void glue(DHandle* lineEnd);
    virtual void unglue(DHandle* lineEnd, DHandle* connectPoint);
    virtual void setTextField(int n);
    virtual void setDefaultsLoaded(bool b);
    virtual void setMinimized(bool b);
    virtual DDiagram* getDiagram();
    virtual int getRubberBandShape() const;
    virtual int getTextField();
    virtual QString getText();
    // Writes the shape's property description into the root element of the document.
    virtual void getProperties(QDomDocument* doc);
    virtual bool getDefaultsLoaded();
    virtual bool isMinimized();
    // The model that is to use a line glued to this shape; a plain shape names itself.
    virtual MVCModel* getProxyUses(const DObject* line);
    virtual void doSync();
    virtual void doLoadDefaults();

    // The shape's handles in child order.
    QList<DHandle*> getHandles();

    // The submenu embedded as "More.." in the last context menu; the shape owns it.
    QMenu* popupEmbedMenu = nullptr;

signals:
    void signalSync(QString xml);
    void signalDeleting();

public slots:
    virtual void slotContextMenu(const QPoint& point, QMenu* ppopupEmbedMenu = nullptr);
    bool slotProperties(QWidget* pwidgetParent = nullptr) override;
    virtual void slotLineColor();
    virtual void slotFontColor();
    virtual void slotFillColor();
    virtual void slotMinimize();
    virtual void slotRestore();
    void slotGoTo(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    virtual void slotApplyProperties(QString xml);

protected:
    DDiagram* diagram;
    paintModeTypes paintMode = paintModeScreen;
    bool bConnector = false;

private:
    // Lets the shape fit itself to its text after a change of its minimised state.
    void adjustToTextOnCanvas();

    int textField = 0;
    bool bHidden = false;
    bool bMoving = false;
    bool bHighlight = false;
    bool bDefaultsLoaded = false;
    bool bMinimized = false;
};

// The row of a shape in the workspace tree.
class DListViewItemObject : public MVCControllerListViewItem
{
    Q_OBJECT

public:
    DListViewItemObject(DObject* object, MVCControllerListViewItem* parentRow);

    void doHandleSingleClicked() override;
    void doHandleDoubleClicked() override;
    // The shape's name, as setName shows it.
    void doShowText() override;
    virtual DObject* getObject();

private:
    DObject* object;
};
