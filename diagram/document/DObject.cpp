/*
 * Supplies the default behaviour of a shape in a diagram: painting, finding handles, dragging, the
 * context menu, and saving to and loading from XML or another shape. A drag runs through start,
 * step and stop, and each of them passes the call on to the handles, which are found among the
 * model's children. The diagram may be null, so it is checked before use. After a step or a stop,
 * doSync sends an XML description of the shape to its listeners. Derived shapes fill in the empty
 * hooks, such as doPaint with a painter alone and doAdjustToText.
 */
#include "DObject.h"

#include "DDiagram.h"
#include "DShapeProperties.h"
#include "DStyleXml.h"
#include "FGWReport.h"
#include "MVCXmlNumber.h"

#include "ContextMenu.h"
#include "ModalSeam.h"
#include <QApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QtMath>

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DPropObject.h"

namespace {

// Numbers in files are decimal; a text that is no number reads as 0.
int toInt(const QString& s)
{
    return s.toInt();
}

// Asks for a colour, starting from the one `get` gives, and sets a new one through `set`. A new
// colour is a change of the document, shown at once.
template<class Get, class Set> void chooseColor(DDiagram* diagram, Get get, Set set)
{
    // The canvas is the parent for the dialog, so without an open editor no colour is asked for.
    QWidget* canvas = diagram ? diagram->getEditorCanvas() : nullptr;
    if (!canvas)
        return;
    const QColor c = ModalSeam::getColor(get(), canvas);
    // An invalid colour, or the one already set, leaves the document unmodified.
    if (c.isValid() && c != get()) {
        set(c);
        diagram->setModified(true);
        diagram->update();
    }
}

} // namespace

DObject::DObject(const QPoint& /*p*/, DDiagram* d, const char* name)
    : MVCModel(d, name)
    , diagram(d)
{
    // The shape starts with the diagram's choice of label; without a diagram it is 0, for which
    // getText returns an empty string.
    textField = d ? d->getTextField() : 0;
}

DObject::~DObject()
{
    // The derived parts are already destroyed here, so a directly connected slot that calls a
    // virtual method gets this class's version of it.
    emit signalDeleting();
    delete popupEmbedMenu;
    popupEmbedMenu = nullptr;
}

QList<DHandle*> DObject::getHandles()
{
    // The list is built anew on each call, in the order of the children. Painting and the searches
    // under a point both rely on that order.
    QList<DHandle*> list;
    const auto& children = getChildren();
    list.reserve(qsizetype(children.size()));
    for (MVCModel* m : children) {
        if (DHandle* h = qobject_cast<DHandle*>(m))
            list.append(h);
    }
    return list;
}

void DObject::setName(const QString& s)
{
    MVCModel::setName(s);
    if (MVCControllerListViewItem* row = getListViewItem())
        row->setText(0, s);
    if (diagram)
        diagram->setModified(true);
}

void DObject::setComment(const QString& s)
{
    // An equal comment returns early, so that applying unchanged properties does not mark the
    // diagram as modified.
    if (s == getComment())
        return;
    MVCModel::setComment(s);
    if (diagram)
        diagram->setModified(true);
}

QPixmap DObject::getIcon() const
{
    return QPixmap();
}

MVCControllerListViewItem* DObject::getListViewItem(MVCControllerListView* /*view*/)
{
    return nullptr;
}

MVCControllerListViewItem* DObject::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new DListViewItemObject(this, parentRow);
}

QWidget* DObject::getPropertiesWidget(QWidget* parent)
{
    return new DPropObject(this, parent);
}

bool DObject::slotProperties(QWidget* pwidgetParent)
{
    // True when the dialog was accepted: a cancelled dialog changed nothing. What an accepted one
    // set shows on the diagram at once.
    const bool accepted = MVCModel::slotProperties(pwidgetParent);
    if (accepted && diagram)
        diagram->update();
    return accepted;
}

// Chooses the label by textField: 1 gives the name, 2 the comment, and any other value, 0
// included, no text.
QString DObject::getText()
{
    switch (textField) {
    case 1:
        return getName();
    case 2:
        return getComment();
    default:
        return QString();
    }
}

void DObject::setTextField(int n)
{
    if (n == textField)
        return;
    // This repaints but does not mark the diagram as modified. doLoad comes through here too, and
    // reading a file is not an edit.
    textField = n;
    if (diagram)
        diagram->update();
}

int DObject::getTextField()
{
    return textField;
}

void DObject::doPreSave()
{
    // Only a shape without a valid identifier gets one, from its parent's counter. An existing
    // identifier is kept, so whatever refers to the shape by it still fits.
    if (getOID() <= 0) {
        if (MVCModel* p = getParent())
            setOID(p->getNextOID(true));
    }
}

void DObject::doLoadDefaults()
{
    setDefaultsLoaded(true);
}

int DObject::getRubberBandShape() const
{
    return 1;
}

// Sets pen, brush and font for the mode, then calls the overload that derived shapes draw in. The
// mode is stored first because getTextShown asks for it during the drawing. A shape being moved is
// drawn as a grey dotted outline without fill, and the highlight comes last so that it lies on
// top.
void DObject::doPaint(QPainter* p, paintModeTypes mode)
{
    paintMode = mode;
    if (mode != paintModeMoving) {
        p->setPen(getPen());
        p->setBrush(getBrush());
    } else {
        p->setPen(QPen(QColor(Qt::gray), 2, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
    }
    p->setFont(getFont());
    doPaint(p);
    if (bHighlight)
        doPaintHighlight(p);
}

void DObject::doPaint(QPainter*)
{ }

void DObject::doPaintHighlight(QPainter* p)
{
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide at any zoom.
    p->setPen(QPen(QColor(Qt::green), 0, Qt::DashLine));
    p->setBrush(Qt::NoBrush);
    p->setFont(getFont());
    p->drawRect(boundingRect().adjusted(-1, -1, 1, 1));
}

void DObject::doPaintHandles(QPainter* p)
{
    for (DHandle* h : getHandles())
        h->paint(p, false, false);
}

void DObject::doAdjustToText(QPainter*)
{ }

bool DObject::getNameBand(QPainter*, NameBand*)
{
    return false;
}

QRect DObject::getHeadingRect(const QRect& box, int line)
{
    // QRect counts both corners as inside, hence the -1. A box from left 10 and top 20 to right
    // 109 with a line of 16 gives (12, 20) to (109, 35), which is 98 wide and 16 high.
    return QRect(QPoint(box.left() + 2, box.top()), QPoint(box.right(), box.top() + line - 1));
}

bool DObject::getHeadingBand(QPainter* p, int flags, NameBand* band)
{
    // The line as doPaint measures it: in the shape's font on the painter's device.
    p->save();
    p->setFont(getFont());
    band->rect = getHeadingRect(boundingRect(), p->fontMetrics().height() + 2);
    p->restore();
    band->font = getFont();
    band->font.setWeight(QFont::Bold);
    band->text = getName();
    band->pen = getPenFont();
    band->fill = getBrush();
    band->flags = flags;
    // The band is filled in either case; an empty name only makes the result false.
    return !band->text.isEmpty();
}

bool DObject::getTextShown(QPainter* p) const
{
    if (paintMode != paintModePanner)
        return true;
    // The height of a line of text on the device, in pixels.
    const qreal scale = std::sqrt(std::abs(p->worldTransform().determinant()));
    return p->fontMetrics().height() * scale >= 4.0;
}

bool DObject::objectUnderPoint(const QPointF& pt, double)
{
    // Rounding down puts a point in the cell it lies in: 19.7 becomes 19, and -0.5 becomes -1.
    // Cutting off the fraction would turn -0.5 into 0 and hit a box that starts at 0.
    return boundingRect().contains(QPoint(qFloor(pt.x()), qFloor(pt.y())));
}

DHandle* DObject::handle(int oid)
{
    // By the children's identifier table, so that re-gluing the lines of a load stays linear in
    // the number of connect points. Only a child of another kind under that identifier (a derived
    // shape's own children) or an identifier below 1 leaves the search to the handles in order.
    MVCModel* child = oid > 0 ? MVCModel::getModel(oid) : nullptr;
    if (DHandle* h = qobject_cast<DHandle*>(child))
        return h;
    if (oid > 0 && !child)
        return nullptr;
    for (DHandle* h : getHandles()) {
        if (h->getOID() == oid)
            return h;
    }
    return nullptr;
}

DHandle* DObject::handleUnderPoint(const QPoint& pt)
{
    // Handles can be picked here only on a selected shape; the two overloads below leave the
    // selection out, so they also find handles of an unselected one.
    if (!selected())
        return nullptr;
    const QList<DHandle*> handles = getHandles();
    // The search runs backwards because doPaintHandles paints in list order: of two overlapping
    // handles, the later one lies on top and is found first.
    for (qsizetype i = handles.size() - 1; i >= 0; --i) {
        if (handles[i]->getRect().contains(pt))
            return handles[i];
    }
    return nullptr;
}

DHandle* DObject::handleUnderPoint(const QPoint& pt, DHandle::HandleConnectType ct)
{
    const QList<DHandle*> handles = getHandles();
    for (qsizetype i = handles.size() - 1; i >= 0; --i) {
        if (handles[i]->getRect().contains(pt) && handles[i]->getHandleConnectType() == ct)
            return handles[i];
    }
    return nullptr;
}

DHandle* DObject::handleUnderPoint(const QPoint& pt, DHandle::HandleConnectType ct, DHandle::HandleType ht)
{
    const QList<DHandle*> handles = getHandles();
    for (qsizetype i = handles.size() - 1; i >= 0; --i) {
        DHandle* h = handles[i];
        if (h->getRect().contains(pt) && h->getHandleConnectType() == ct && h->getHandleType() == ht)
            return h;
    }
    return nullptr;
}

bool DObject::hidden()
{
    return bHidden;
}

void DObject::hide(bool h)
{
    bHidden = h;
}

bool DObject::connector()
{
    return bConnector;
}

bool DObject::moving()
{
    return bMoving;
}

void DObject::move(bool m)
{
    bMoving = m;
}

void DObject::setHighlightObject(bool h)
{
    bHighlight = h;
}

bool DObject::highlightedObject()
{
    return bHighlight;
}

void DObject::setDefaultsLoaded(bool b)
{
    bDefaultsLoaded = b;
}

bool DObject::getDefaultsLoaded()
{
    return bDefaultsLoaded;
}

void DObject::setMinimized(bool b)
{
    bMinimized = b;
}

bool DObject::isMinimized()
{
    return bMinimized;
}

DDiagram* DObject::getDiagram()
{
    return diagram;
}

MVCModel* DObject::getProxyUses(const DObject*)
{
    return this;
}

void DObject::start(bool withGlued)
{
    move(true);
    for (DHandle* h : getHandles()) {
        h->start();
        if (withGlued) {
            if (DObject* other = h->getSinkObject()) {
                other->move(true);
                // The false keeps this one level deep. Passing true would let two shapes glued to
                // each other start one another without end.
                other->start(false);
            }
        }
    }
}

void DObject::step(const QPoint& d)
{
    for (DHandle* h : getHandles())
        h->step(d);
    doSync();
}

void DObject::stop()
{
    move(false);
    for (DHandle* h : getHandles())
        h->stop();
    // Cleared once more after the handles have stopped, so that the flag is false when doSync
    // reaches the listeners, whatever the handles did.
    bMoving = false;
    doSync();
}

void DObject::handleStart(DHandle*)
{ }

void DObject::handleStep(DHandle*, const QPoint&)
{ }

void DObject::handleStop(DHandle*)
{
    // Listeners hear of a handle drag at its end; handleStep in this class sends nothing.
    doSync();
}

void DObject::glue(DHandle*)
{ }

void DObject::unglue(DHandle*, DHandle*)
{ }

void DObject::getProperties(QDomDocument* doc)
{
    DShapeProperties::describeObject(this, doc);
}

void DObject::slotApplyProperties(QString xml)
{
    DShapeProperties::applyObject(this, xml);
}

void DObject::doSync()
{
    // The description is built only for a receiver. None listens while a model fills (reverse
    // engineering fits and moves every box it makes), where building it for each box took more
    // time than all the rest of the box.
    if (!isSignalConnected(QMetaMethod::fromSignal(&DObject::signalSync)))
        return;
    QDomDocument document(QStringLiteral("props"));
    // getProperties is handed a document that already has its root element, so an override can add
    // to it.
    document.setContent(QStringLiteral("<properties></properties>"));
    getProperties(&document);
    emit signalSync(document.toString(1));
}

QMenu* DObject::getContextMenu(QWidget* parent)
{
    QMenu* menu = MVCModel::getContextMenu(parent);
    // Without a menu from the base class there is nothing to extend; slotContextMenu then shows
    // none.
    if (!menu)
        return nullptr;
    menu->addSeparator();
    ContextMenu::addEntry(menu, tr("&Line Color..."), this, &DObject::slotLineColor);
    ContextMenu::addEntry(menu, tr("&Font Color..."), this, &DObject::slotFontColor);
    ContextMenu::addEntry(menu, tr("F&ill Color..."), this, &DObject::slotFillColor);
    menu->addSeparator();
    QAction* minimize = ContextMenu::addEntry(menu, tr("Minimize"), this, &DObject::slotMinimize);
    // Exactly one of Minimize and Restore is enabled, according to the present state.
    minimize->setEnabled(!isMinimized());
    QAction* restore = ContextMenu::addEntry(menu, tr("Restore"), this, &DObject::slotRestore);
    restore->setEnabled(isMinimized());
    return menu;
}

void DObject::slotContextMenu(const QPoint& point, QMenu* more)
{
    // The old menu is let go before the submenu it shows is deleted.
    setContextMenu(nullptr);
    delete popupEmbedMenu;
    popupEmbedMenu = nullptr;

    setContextMenu(getContextMenu(nullptr));
    // The shape takes over the extra menu and deletes it at the next call or in its destructor.
    // Each call therefore needs a menu of its own, since the previous one is gone by now.
    popupEmbedMenu = more;
    if (QMenu* menu = contextMenu.data()) {
        if (more) {
            menu->addSeparator();
            QAction* action = menu->addAction(tr("More.."));
            action->setMenu(more);
        }
        // popup returns at once, while the menu is still open, so both menus are held in members
        // and not in local variables.
        menu->popup(point);
    }
}

void DObject::slotLineColor()
{
    chooseColor(
        diagram, [this] { return getLineColor(); }, [this](const QColor& c) { setLineColor(c); });
}

void DObject::slotFontColor()
{
    chooseColor(
        diagram, [this] { return getFontColor(); }, [this](const QColor& c) { setFontColor(c); });
}

void DObject::slotFillColor()
{
    chooseColor(
        diagram, [this] { return getFillColor(); }, [this](const QColor& c) { setFillColor(c); });
}

void DObject::doFitToContent()
{
    QWidget* canvas = diagram ? diagram->getEditorCanvas() : nullptr;
    const QRect before = boundingRect();
    // The painter serves only to measure text, so one pixel is enough. Unlike
    // adjustToTextOnCanvas, this also works without an open editor, using the application's font.
    QPixmap scratch(1, 1);
    QPainter painter(&scratch);
    painter.setFont(canvas ? canvas->font() : QApplication::font());
    doAdjustToText(&painter);
    painter.end();
    // Only a changed rectangle counts as an edit; fitting a shape that already fits leaves the
    // diagram unmodified.
    if (boundingRect() == before)
        return;
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
}

void DObject::adjustToTextOnCanvas()
{
    QWidget* canvas = diagram ? diagram->getEditorCanvas() : nullptr;
    if (!canvas)
        return;
    // A widget can be painted on only while it handles its paint event; the text is measured
    // on a pixmap of the screen's resolution with the canvas's font instead.
    QPixmap scratch(1, 1);
    QPainter painter(&scratch);
    painter.setFont(canvas->font());
    doAdjustToText(&painter);
    painter.end();
    canvas->update();
}

void DObject::slotMinimize()
{
    // The flag is set before the fitting, so that an override of doAdjustToText can read the new
    // state. Without a canvas the flag still changes, but no fitting takes place.
    setMinimized(true);
    adjustToTextOnCanvas();
    if (diagram)
        diagram->setModified(true);
}

void DObject::slotRestore()
{
    setMinimized(false);
    adjustToTextOnCanvas();
    if (diagram)
        diagram->setModified(true);
}

void DObject::slotGoTo(FGWObjectPathList, uint)
{
    // Both arguments are ignored: the target is this shape, and it is shown only in an editor that
    // is already open.
    if (DDiagramEditor* editor = diagram ? diagram->getDiagramEditor() : nullptr)
        editor->getContainer()->gotoObject(this);
}

void DObject::slotGoToView(FGWObjectPathList list, uint depth)
{
    slotGoTo(list, depth);
    slotProperties(nullptr);
}

QDomElement DObject::doSave(QDomDocument* doc, QDomElement* parent, bool flag)
{
    QDomElement e = MVCModel::doSave(doc, parent, flag);
    // Storing the counter lets identifiers given out after a load carry on from there instead of
    // repeating those of saved children.
    e.setAttribute(QStringLiteral("NextOID"), getNextOID());
    DStyleXml::write(e, this);
    e.setAttribute(QStringLiteral("TextField"), textField);
    // A missing attribute reads as loaded (older files): one that is not says so.
    e.setAttribute(QStringLiteral("DefaultsLoaded"), bDefaultsLoaded ? 1 : 0);
    // Written only when set, because doLoad reads a missing attribute as not minimized.
    if (bMinimized)
        e.setAttribute(QStringLiteral("Minimized"), 1);
    return e;
}

bool DObject::doLoad(QDomElement* e)
{
    const bool r = MVCModel::doLoad(e);

    auto has = [e](const char* name) { return e->hasAttribute(QLatin1String(name)); };
    auto attr = [e](const char* name) { return e->attribute(QLatin1String(name)); };

    DStyleXml::read(*e, this);
    // A missing attribute keeps the value the constructor took from the diagram.
    if (has("TextField"))
        setTextField(toInt(attr("TextField")));

    // An element without an identifier gets a new one from the diagram's counter.
    if (!has("OID") && diagram)
        setOID(diagram->getNextOID(true));

    if (has("NextOID"))
        setNextOID(MVCXmlNumber::getOID(*e, "NextOID", 0, "DObject", __LINE__));
    // A missing or empty attribute gives true, "1" gives true, and "0" or a text that is no number
    // gives false.
    bDefaultsLoaded = attr("DefaultsLoaded").isEmpty() ? true : toInt(attr("DefaultsLoaded")) != 0;
    bMinimized = attr("Minimized").isEmpty() ? false : toInt(attr("Minimized")) != 0;
    // The result is that of the base class alone; the attributes above are read even when it is
    // false.
    return r;
}

bool DObject::doSave(DObject* target)
{
    MVCModel::doSave(static_cast<MVCModel*>(target));
    // The field is copied directly and not through setTextField, so copying causes no repaint of
    // the target's diagram.
    target->textField = textField;
    return true;
}

bool DObject::doLoad(DObject* source)
{
    MVCModel::doLoad(static_cast<MVCModel*>(source));
    textField = source->textField;
    return true;
}

void DObject::doPrint(FGWReport* report)
{
    if (!report)
        return;
    // The report's current font is the one its painter holds.
    const QFont kept = report->getPainter() ? report->getPainter()->font() : QFont();
    // Only the heading is bold; the kept font is set again before the comment, so the caller's
    // font is back at the end.
    QFont bold = kept;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(getName().isEmpty() ? QStringLiteral("unknown") : getName(), true, false);
    report->setFont(kept);
    if (!getComment().isEmpty()) {
        report->PrintLine(QString(), true, false);
        report->PrintLine(tr("Comment:"), true, false);
        report->PrintLine(QString(), true, false);
        report->PrintLine(getComment().trimmed(), true, true);
    }
}

DListViewItemObject::DListViewItemObject(DObject* o, MVCControllerListViewItem* parentRow)
    : MVCControllerListViewItem(o, parentRow)
    , object(o)
{
    // Name and icon are read once here; doShowText later refreshes the name only.
    setText(0, o->getName());
    setIcon(0, QIcon(o->getIcon()));
}

void DListViewItemObject::doShowText()
{
    if (MVCModel* shape = getModel())
        setText(0, shape->getName());
}

void DListViewItemObject::doHandleSingleClicked()
{
    DDiagram* d = object->getDiagram();
    // A single click moves to the shape only when an editor is open, and does not open one.
    if (d && d->getEditor()) {
        // The cast selects the overload of gotoObject that takes a row, not the one slotGoTo uses
        // with a shape.
        if (DDiagramEditor* editor = d->getDiagramEditor())
            editor->getContainer()->gotoObject(static_cast<MVCControllerListViewItem*>(this));
    }
}

void DListViewItemObject::doHandleDoubleClicked()
{
    object->slotProperties(nullptr);
}

DObject* DListViewItemObject::getObject()
{
    return object;
}
