// DDiagram: the clipboard (copy, cut and the undoable paste) and the undoable removal of shapes.
#include "DDiagram.h"

#include "CmdPasteObjects.h"
#include "CmdRemoveObject.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DLine.h"
#include "DObject.h"
#include "MVCXmlDepth.h"
#include "MVCXmlEntities.h"
#include "ModalSeam.h"

#include <QClipboard>
#include <QDomDocument>
#include <QPointer>
#include <QSet>
#include <QUndoStack>

#include <algorithm>

namespace {

// The element of a removal record that says what the removal took from shapes that stay.
const char kRemovedTag[] = "Removed";

} // namespace

void DDiagram::unselectAllOnCanvas()
{
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->unselectAll();
}

void DDiagram::doCopy()
{
    const QString className = QString::fromLatin1(metaObject()->className());
    QDomDocument document;
    document.setContent(QStringLiteral("<%1/>").arg(className));
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("Version"), getVersion());
    // Shapes drawn since the last save have no identifier yet; glue in the text refers to shapes
    // by identifier, so every shape gets one before it is written.
    doPreSave();
    doSaveObjects(&document, &root, true);
    getClipboard()->setText(document.toString(1), QClipboard::Clipboard);
}

void DDiagram::doCut()
{
    const QList<MVCModel*> selected = getSelectedShapes();
    if (selected.isEmpty())
        return;
    // The cut is the undoable removal, and the clipboard gets what it removed: the shapes with
    // what goes with them (a physical model's lines at its tables, the triggers on a table, the
    // sequences its columns own). What the removal took from shapes that stay (the connect points
    // of lines glued to them, the keys of references) is kept here, so that Paste brings the
    // lines back to them while the clipboard still holds this cut.
    auto* removal = new CmdRemoveObject(this, selected);
    undoStack->push(removal);
    QDomDocument record;
    record.setContent(removal->getRecord());
    QDomElement root = record.documentElement();
    QDomElement removed = root.firstChildElement(QLatin1String(kRemovedTag));
    lastCutRemoved.clear();
    if (!removed.isNull()) {
        QDomDocument kept;
        kept.appendChild(kept.importNode(removed, true));
        lastCutRemoved = kept.toString(1);
        root.removeChild(removed);
    }
    lastCutText = record.toString(1);
    lastCutObjects.clear();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int oid = e.attribute(QStringLiteral("OID")).toInt();
        if (oid > 0)
            lastCutObjects.append(oid);
    }
    getClipboard()->setText(lastCutText, QClipboard::Clipboard);
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->nSelected = 0;
    update();
}

void DDiagram::doPaste()
{
    const QString text = getClipboard()->text(QClipboard::Clipboard);
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toUtf8();
    const QString className = QString::fromLatin1(metaObject()->className());
    QDomDocument document;
    if (MVCXmlEntities::declares(bytes) || MVCXmlDepth::exceeds(bytes) || !document.setContent(text)) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            tr("Invalid format.\nCould not create an XML document from data."));
    } else if (document.documentElement().isNull()) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            tr("Invalid file format.\nCould not find a document element.\n\n") + getFileName());
    } else if (document.documentElement().tagName() != className) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            tr("Invalid format.\nData does not appear to be a ") + className);
    } else {
        // One undoable step; a paste that brought nothing is no step.
        undoStack->push(new CmdPasteObjects(this, text));
    }
}

QList<MVCModel*> DDiagram::doPasteObjects(const QString& text)
{
    QDomDocument document;
    if (!document.setContent(text) || document.documentElement().isNull())
        return {};
    QDomElement root = document.documentElement();
    // The clipboard still holds this diagram's last cut: the lines of the cut come back to the
    // shapes that stayed, which the cut's text names by their identifiers.
    QDomDocument removedDocument;
    QDomElement removed;
    // Once the cut is back (pasted, or its removal undone), the text is pasted as a copy.
    const bool cutIsBack = std::any_of(lastCutObjects.cbegin(), lastCutObjects.cend(),
        [this](int oid) { return MVCModelFile::getModel(oid) != nullptr; });
    if (!lastCutText.isEmpty() && text == lastCutText && !cutIsBack && removedDocument.setContent(lastCutRemoved))
        removed = removedDocument.documentElement();
    blockContentsChanged = true;
    // The pasted shapes become the selection; a paste that keeps nothing leaves the selection as
    // it was.
    QList<QPointer<DObject>> selectedBefore;
    for (DObject* shape : getObjects()) {
        if (shape->selected())
            selectedBefore.append(shape);
    }
    unselectAllOnCanvas();
    pastingCut = !removed.isNull();
    doLoadObjects(&root, true);
    const QList<MVCModel*> loaded = listLoadedObjects;
    const QSet<const MVCModel*> pasted(loaded.cbegin(), loaded.cend());
    if (pastingCut) {
        // The cut comes back where it stood among the shapes that stayed, also when the pages
        // above or left of them changed since (the cut itself may have taken pages away).
        moveLoadedShapes(getRemovedOffset(removed));
        CmdRemoveObject::restoreConnectPoints(this, removed, pasted);
        doLoadRemoved(&removed);
    } else {
        moveOffOriginals(pasted);
    }
    // The shapes that stayed use what the cut took from them again, as an undo of the cut gives
    // it back.
    const QList<CmdRemoveObject::RemovedUse> uses = CmdRemoveObject::readRemovedUses(this, removed);
    doPostLoad();
    clearLoadedOIDs();
    CmdRemoveObject::restoreRemovedUses(this, uses);
    // What cannot stand without what was not pasted (a reference without a table at an end) is
    // not kept.
    QList<QPointer<MVCModel>> kept;
    QList<QPointer<MVCModel>> dropped;
    for (MVCModel* m : loaded) {
        if (getKeepPasted(m))
            kept.append(m);
        else
            dropped.append(m);
    }
    for (const QPointer<MVCModel>& m : std::as_const(dropped)) {
        if (m)
            delete m.data();
    }
    blockContentsChanged = false;
    // The shapes that stayed take back what the cut took from them, as an undo of the cut would.
    if (!removed.isNull())
        doRefitAfterRemoval(&removed, true);
    pastingCut = false;
    // A line of a cut comes back to shapes that may have moved or changed their size since.
    for (const QPointer<MVCModel>& m : std::as_const(kept)) {
        if (auto* line = qobject_cast<DLine*>(m.data()))
            line->doFollowSinks();
    }
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        canvas->recountSelected();
        canvas->ensurePages();
        update();
    }
    QList<MVCModel*> alive;
    for (const QPointer<MVCModel>& m : std::as_const(kept)) {
        if (m)
            alive.append(m.data());
    }
    if (alive.isEmpty() && !loaded.isEmpty()) {
        // Lines without the boxes they join, say: they need those boxes.
        doMessageGeneral(QStringLiteral("INFO"),
            tr("Nothing pasted: a line that joins boxes is pasted only together with its boxes."));
    }
    if (alive.isEmpty()) {
        if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
            for (const QPointer<DObject>& shape : std::as_const(selectedBefore)) {
                if (shape)
                    canvas->setSelected(shape.data(), true);
            }
        }
    }
    doNamePasted(alive);
    if (!removed.isNull()) {
        for (MVCModel* m : std::as_const(alive)) {
            if (m->getOID() > 0)
                lastCutObjects.append(m->getOID());
        }
    }
    return alive;
}

namespace {

const char kOffsetX[] = "PageOffsetX";
const char kOffsetY[] = "PageOffsetY";

} // namespace

void DDiagram::setRemovedOffset(QDomElement* removed) const
{
    removed->setAttribute(QLatin1String(kOffsetX), pageOffset.x());
    removed->setAttribute(QLatin1String(kOffsetY), pageOffset.y());
}

QPoint DDiagram::getRemovedOffset(const QDomElement& removed) const
{
    if (!removed.hasAttribute(QLatin1String(kOffsetX)) || !removed.hasAttribute(QLatin1String(kOffsetY)))
        return QPoint();
    return pageOffset
        - QPoint(removed.attribute(QLatin1String(kOffsetX)).toInt(),
            removed.attribute(QLatin1String(kOffsetY)).toInt());
}

void DDiagram::moveLoadedShapes(const QPoint& by)
{
    if (by.isNull())
        return;
    for (MVCModel* model : std::as_const(listLoadedObjects)) {
        if (DObject* shape = qobject_cast<DObject*>(model))
            shape->moveBy(by);
    }
}

void DDiagram::moveOffOriginals(const QSet<const MVCModel*>& pasted)
{
    // The corners of the shapes that were there before the paste.
    QSet<QPair<int, int>> corners;
    for (DObject* shape : getObjects()) {
        if (!pasted.contains(shape)) {
            const QPoint corner = shape->boundingRect().topLeft();
            corners.insert({corner.x(), corner.y()});
        }
    }
    QList<DObject*> boxes;
    for (MVCModel* model : std::as_const(listLoadedObjects)) {
        auto* shape = qobject_cast<DObject*>(model);
        if (shape && !shape->inherits("DLine"))
            boxes.append(shape);
    }
    const auto covers = [&corners, &boxes](const QPoint& by) {
        return std::any_of(boxes.cbegin(), boxes.cend(), [&](DObject* box) {
            const QPoint corner = box->boundingRect().topLeft() + by;
            return corners.contains({corner.x(), corner.y()});
        });
    };
    // A copy lands one step down and right of its original, and of the copies pasted before it.
    QPoint by;
    for (int step = 0; step < kPasteStepsMax && covers(by); ++step)
        by += QPoint(kPasteStep, kPasteStep);
    moveLoadedShapes(by);
}

void DDiagram::doNamePasted(const QList<MVCModel*>&)
{ }

bool DDiagram::getKeepPasted(MVCModel* object)
{
    auto* line = qobject_cast<DLine*>(object);
    if (!line || !line->getJoinsBoxes())
        return true;
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    return begin && end && begin->sink && end->sink;
}

QList<MVCModel*> DDiagram::getSelectedShapes()
{
    QList<MVCModel*> selected;
    for (DObject* shape : getObjects()) {
        if (shape->selected())
            selected.append(shape);
    }
    return selected;
}

bool DDiagram::getCanPaste() const
{
    return !getClipboard()->text(QClipboard::Clipboard).isEmpty();
}

void DDiagram::doDelete()
{
    const QList<MVCModel*> selected = getSelectedShapes();
    if (selected.isEmpty())
        return;
    undoStack->push(new CmdRemoveObject(this, selected));
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->nSelected = 0;
    update();
}

QList<MVCModel*> DDiagram::getRemovedWith(const QList<MVCModel*>& objects)
{
    QSet<const MVCModel*> boxes;
    for (const MVCModel* object : objects) {
        if (object && object->inherits("DRectangle"))
            boxes.insert(object);
    }
    QList<MVCModel*> with;
    if (boxes.isEmpty())
        return with;
    const QSet<const MVCModel*> going(objects.cbegin(), objects.cend());
    auto gluedToBox = [&boxes](DHandle* end) { return end && end->sink && boxes.contains(end->sink->getParent()); };
    for (DObject* shape : getObjects()) {
        auto* line = qobject_cast<DLine*>(shape);
        if (line && line->getJoinsBoxes() && !going.contains(line)
            && (gluedToBox(line->getHandleBegin()) || gluedToBox(line->getHandleEnd())))
            with.append(line);
    }
    return with;
}

void DDiagram::doSaveRemoved(QDomDocument*, QDomElement*, const QList<MVCModel*>&)
{ }

void DDiagram::doLoadRemoved(QDomElement*)
{ }

void DDiagram::doRefitAfterRemoval(QDomElement*, bool)
{ }

bool DDiagram::slotDelete(MVCModel* model, bool recordCommand)
{
    if (recordCommand) {
        if (model)
            undoStack->push(new CmdRemoveObject(this, model));
    } else {
        delete model;
    }
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        update();
        if (canvas->nSelected == 0)
            setModified(true);
    }
    return true;
}
