#include "CmdRemoveObject.h"

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DGeometry.h"
#include "DHandle.h"
#include "DLine.h"
#include "DRectangle.h"
#include "ModalSeam.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

// The element of a removal record that says where the objects stood and what the removal took
// from objects that stay.
const char kRemovedTag[] = "Removed";

} // namespace

CmdRemoveObject::CmdRemoveObject(DDiagram* doc, QList<MVCModel*> list)
    : document(doc)
{
    for (MVCModel* m : list)
        objects.append(m);
    if (objects.size() > 1)
        setText(QCoreApplication::translate("CmdRemoveObject", "remove selected objects "));
    else
        setText(QCoreApplication::translate("CmdRemoveObject", "remove diagram object ")
            + (objects.isEmpty() ? QString() : objects.first()->getName()));
}

CmdRemoveObject::CmdRemoveObject(DDiagram* doc, MVCModel* object)
    : CmdRemoveObject(doc, QList<MVCModel*> {object})
{ }

CmdRemoveObject::~CmdRemoveObject() = default;

void CmdRemoveObject::redo()
{
    if (!document)
        return;
    // What goes with the objects goes in the same step (a physical model's lines at its tables).
    QList<MVCModel*> listed;
    QSet<const MVCModel*> going;
    const auto list = [&listed, &going](MVCModel* m) {
        if (m && !going.contains(m)) {
            listed.append(m);
            going.insert(m);
        }
    };
    if (executed) {
        for (int oid : std::as_const(identifiers))
            list(document->getModel(oid));
    } else {
        for (const QPointer<MVCModel>& m : std::as_const(objects))
            list(m.data());
    }
    objects.clear();
    for (MVCModel* m : document->getRemovedWith(listed))
        list(m);
    executed = true;
    for (MVCModel* m : std::as_const(listed))
        m->select(true);
    // The record holds the objects removed, not other shapes that happen to be selected.
    QList<DObject*> otherSelected;
    for (DObject* shape : document->getObjects()) {
        if (shape->selected() && !going.contains(shape)) {
            shape->select(false);
            otherSelected.append(shape);
        }
    }
    const QString className = QString::fromLatin1(document->metaObject()->className());
    QDomDocument xml;
    xml.setContent(QStringLiteral("<%1></%1>").arg(className));
    QDomElement root = xml.documentElement();
    root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
    document->doPreSave();
    document->doSaveObjects(&xml, &root, true);
    for (DObject* shape : std::as_const(otherSelected))
        shape->select(true);
    // Every object has its identifier now: by these the next execution finds what to remove.
    identifiers.clear();
    for (MVCModel* m : std::as_const(listed)) {
        if (m->getOID() > 0)
            identifiers.append(m->getOID());
    }
    if (root.firstChild().isNull()) {
        record = xml.toString(1);
        return;
    }
    // Where each object stood among the document's children, and what the removal takes from
    // objects that stay: undo puts both back.
    QDomElement removed = xml.createElement(QLatin1String(kRemovedTag));
    for (MVCModel* m : std::as_const(listed)) {
        const int index = document->getIndex(m);
        if (index < 0 || m->getOID() < 1)
            continue;
        QDomElement place = xml.createElement(QStringLiteral("Place"));
        place.setAttribute(QStringLiteral("OID"), m->getOID());
        place.setAttribute(QStringLiteral("Index"), index);
        removed.appendChild(place);
    }
    // The connect points of boxes that stay go with the line ends glued to them.
    for (MVCModel* m : std::as_const(listed)) {
        auto* line = qobject_cast<DLine*>(m);
        if (!line)
            continue;
        for (DHandle* end : line->getHandles()) {
            DHandle* point = end->getHandleConnectType() == DHandle::connectSource ? end->sink : nullptr;
            auto* box = point ? qobject_cast<DRectangle*>(point->getParent()) : nullptr;
            if (!box || going.contains(box) || point->getOID() < 1)
                continue;
            QDomElement sink = xml.createElement(QStringLiteral("Sink"));
            sink.setAttribute(QStringLiteral("Object"), box->getOID());
            sink.setAttribute(QStringLiteral("OID"), point->getOID());
            sink.setAttribute(QStringLiteral("Index"), box->getIndex(point));
            sink.setAttribute(QStringLiteral("x"), QString::number(double(point->getPercentX()), 'g', 6));
            sink.setAttribute(QStringLiteral("y"), QString::number(double(point->getPercentY()), 'g', 6));
            removed.appendChild(sink);
        }
    }
    // The uses that objects which stay have of the objects that go: the removal takes them, undo
    // gives them back in their places.
    const auto stays = [&going](MVCModel* user) {
        for (MVCModel* p = user; p; p = p->getParent()) {
            if (going.contains(p))
                return false;
        }
        return true;
    };
    for (MVCModel* m : std::as_const(listed)) {
        if (m->getOID() < 1)
            continue;
        for (MVCModel* user : m->listUsedBy) {
            if (!stays(user))
                continue;
            const auto at = std::find(user->listUses.cbegin(), user->listUses.cend(), m);
            const QString path = user->getPathString(document);
            if (at == user->listUses.cend() || path.isEmpty())
                continue;
            QDomElement use = xml.createElement(QStringLiteral("UsedBy"));
            use.setAttribute(QStringLiteral("User"), path);
            use.setAttribute(QStringLiteral("Class"), QString::fromLatin1(user->metaObject()->className()));
            use.setAttribute(QStringLiteral("Name"), user->getName());
            use.setAttribute(QStringLiteral("Used"), m->getOID());
            use.setAttribute(QStringLiteral("Index"), int(std::distance(user->listUses.cbegin(), at)));
            removed.appendChild(use);
        }
    }
    document->doSaveRemoved(&xml, &removed, listed);
    document->setRemovedOffset(&removed);
    root.appendChild(removed);
    // Lines first, so that no line is left glued to a shape that is already gone; each object
    // is held by a guard because deleting one may delete another with it.
    QList<QPointer<MVCModel>> guarded;
    guarded.reserve(listed.size());
    for (MVCModel* m : std::as_const(listed))
        guarded.append(m);
    for (QPointer<MVCModel>& m : guarded) {
        if (m && m->inherits("DLine")) {
            delete m.data();
            m = nullptr;
        }
    }
    for (QPointer<MVCModel>& m : guarded) {
        if (m)
            delete m.data();
    }
    // The refit notes in the record how it left the shapes that stayed.
    document->doRefitAfterRemoval(&removed, false);
    record = xml.toString(1);
    if (DDiagramEditorCanvas* canvas = document->getEditorContainer())
        canvas->recountSelected();
}

void CmdRemoveObject::restoreConnectPoints(
    DDiagram* document, const QDomElement& removed, const QSet<const MVCModel*>& restored)
{
    // First places first, so that each point comes back at its place among the box's handles.
    QMultiMap<int, QDomElement> sinks;
    for (QDomElement sink = removed.firstChildElement(QStringLiteral("Sink")); !sink.isNull();
         sink = sink.nextSiblingElement(QStringLiteral("Sink")))
        sinks.insert(sink.attribute(QStringLiteral("Index")).toInt(), sink);
    for (const QDomElement& sink : std::as_const(sinks)) {
        auto* box
            = qobject_cast<DRectangle*>(document->object(sink.attribute(QStringLiteral("Object")).toInt()));
        const int oid = sink.attribute(QStringLiteral("OID")).toInt();
        if (!box || restored.contains(box) || oid < 1 || box->handle(oid))
            continue;
        box->doRestoreConnectPoint(DGeometry::readFraction(sink, "x", "CmdRemoveObject", __LINE__),
            DGeometry::readFraction(sink, "y", "CmdRemoveObject", __LINE__), oid,
            sink.attribute(QStringLiteral("Index")).toInt());
    }
}

QList<CmdRemoveObject::RemovedUse> CmdRemoveObject::readRemovedUses(DDiagram* document, const QDomElement& removed)
{
    QList<RemovedUse> uses;
    for (QDomElement use = removed.firstChildElement(QStringLiteral("UsedBy")); !use.isNull();
         use = use.nextSiblingElement(QStringLiteral("UsedBy"))) {
        // By the identifier it was read as: the load's map says what it is now.
        MVCModel* used = document->getModel(use.attribute(QStringLiteral("Used")).toInt());
        if (!used)
            continue;
        uses.append({used, use.attribute(QStringLiteral("User")), use.attribute(QStringLiteral("Class")),
            use.attribute(QStringLiteral("Name")), use.attribute(QStringLiteral("Index")).toInt()});
    }
    // First places first, so that each use lands in its place.
    std::stable_sort(uses.begin(), uses.end(), [](const RemovedUse& a, const RemovedUse& b) { return a.index < b.index; });
    return uses;
}

void CmdRemoveObject::restoreRemovedUses(DDiagram* document, const QList<RemovedUse>& uses)
{
    for (const RemovedUse& use : uses) {
        MVCModel* used = use.used.data();
        MVCModel* user = used ? document->getModel(use.userPath) : nullptr;
        if (!user || user == used || QString::fromLatin1(user->metaObject()->className()) != use.userClass
            || user->getName() != use.userName)
            continue;
        user->doUsesAdd(used);
        used->doUsedByAdd(user);
        std::list<MVCModel*>& list = user->listUses;
        list.remove(used);
        list.insert(std::next(list.begin(), std::min<std::ptrdiff_t>(use.index, std::ptrdiff_t(list.size()))), used);
    }
}

template<typename Pending>
void CmdRemoveObject::regluePending(const QList<Pending>& pending, const QSet<const MVCModel*>& restored)
{
    for (const Pending& p : pending) {
        if (!p.end->sink) {
            DObject* box = document->object(p.objectOID);
            if (!box || restored.contains(box))
                continue;
            DHandle* point = document->handle(p.objectOID, p.handleOID);
            if (point && point->getHandleConnectType() == DHandle::connectSink && !point->sink) {
                p.end->sink = point;
                point->sink = p.end;
            } else {
                // The box may stand elsewhere now: the end is glued where it meets the box.
                if (auto* line = qobject_cast<DLine*>(p.end->getParent())) {
                    const QRect r = box->boundingRect();
                    const QPoint at = p.end->getPoint();
                    const QPoint inside(qBound(r.left(), at.x(), r.right()), qBound(r.top(), at.y(), r.bottom()));
                    if (inside != at)
                        line->moveHandleBy(p.end, inside - at);
                }
                box->glue(p.end);
            }
        }
    }
}

void CmdRemoveObject::undo()
{
    if (!document)
        return;
    document->blockContentsChanged = true;
    const QString className = QString::fromLatin1(document->metaObject()->className());
    QDomDocument xml;
    if (!xml.setContent(record)) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            QCoreApplication::translate(
                "CmdRemoveObject", "Invalid format.\nCould not create an XML document from data."));
        document->blockContentsChanged = false;
        return;
    }
    QDomElement root = xml.documentElement();
    if (root.isNull()) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            QCoreApplication::translate(
                "CmdRemoveObject", "Invalid file format.\nCould not find a document element.\n\n"));
        document->blockContentsChanged = false;
        return;
    }
    if (root.tagName() != className) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            QCoreApplication::translate("CmdRemoveObject", "Invalid format.\nData does not appear to be a ")
                + className);
        document->blockContentsChanged = false;
        return;
    }
    // What the removal took from objects that stay is not a shape of the record.
    QDomElement removed = root.firstChildElement(QLatin1String(kRemovedTag));
    if (!removed.isNull())
        root.removeChild(removed);
    document->unselectAllOnCanvas();
    document->doRestoreObjects(&root);
    // What came back under another identifier (its own was taken meanwhile) is removed again
    // under that one.
    for (int& oid : identifiers)
        oid = document->getLoadedOID(oid);
    const QList<MVCModel*> loaded = document->getLoadedObjects();
    const QSet<const MVCModel*> restored(loaded.cbegin(), loaded.cend());
    // Back where the shapes stood among the others, also when pages were added or taken away
    // above or left of them since the removal.
    document->moveLoadedShapes(document->getRemovedOffset(removed));
    // Where each line end was glued: a shape that stayed is found by its identifier once the load
    // is over, should the restored shapes have needed new identifiers.
    struct PendingGlue
    {
        DHandle* end;
        int objectOID;
        int handleOID;
    };
    QList<PendingGlue> pending;
    for (MVCModel* m : loaded) {
        if (auto* line = qobject_cast<DLine*>(m)) {
            for (DHandle* h : line->getHandles()) {
                if (h->getHandleConnectType() == DHandle::connectSource && h->getLoadedSinkObjectOID() > 0)
                    pending.append({h, h->getLoadedSinkObjectOID(), h->getLoadedSinkOID()});
            }
        }
    }
    restoreConnectPoints(document, removed, restored);
    const QList<RemovedUse> uses = readRemovedUses(document, removed);
    if (!removed.isNull())
        document->doLoadRemoved(&removed);
    // Each restored object back in its place among the document's children, first places first.
    QMap<int, MVCModel*> places;
    for (QDomElement place = removed.firstChildElement(QStringLiteral("Place")); !place.isNull();
         place = place.nextSiblingElement(QStringLiteral("Place"))) {
        MVCModel* m = document->getModel(place.attribute(QStringLiteral("OID")).toInt());
        if (m && restored.contains(m))
            places.insert(place.attribute(QStringLiteral("Index")).toInt(), m);
    }
    document->doPostLoad();
    document->clearLoadedOIDs();
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        document->doToIndex(it.value(), it.key());
    regluePending(pending, restored);
    restoreRemovedUses(document, uses);
    document->blockContentsChanged = false;
    if (!removed.isNull())
        document->doRefitAfterRemoval(&removed, true);
    // The boxes that stayed may have moved or changed their size meanwhile: each restored line
    // end stands on its box as the box is now.
    for (MVCModel* m : loaded) {
        if (auto* line = qobject_cast<DLine*>(m))
            line->doFollowSinks();
    }
    // The restored shapes are the selection, which the commands on the selection act on.
    if (DDiagramEditorCanvas* canvas = document->getEditorContainer())
        canvas->recountSelected();
}
