#include "CmdRemoveObject.h"

#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "ModalSeam.h"

#include <QCoreApplication>
#include <QDomDocument>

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
    for (MVCModel* m : objects) {
        if (m)
            m->select(true);
    }
    const QString className = QString::fromLatin1(document->metaObject()->className());
    QDomDocument xml;
    xml.setContent(QStringLiteral("<%1></%1>").arg(className));
    QDomElement root = xml.documentElement();
    root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
    document->doPreSave();
    document->doSaveObjects(&xml, &root, true);
    record = xml.toString(1);
    if (root.firstChild().isNull())
        return;
    // Lines first, so that no line is left glued to a shape that is already gone; each object
    // is held by a guard because deleting one may delete another with it.
    QList<QPointer<MVCModel>> guarded = objects;
    objects.clear();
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
}

template<typename Pending> void CmdRemoveObject::regluePending(const QList<Pending>& pending)
{
    for (const Pending& p : pending) {
        if (p.end->sink)
            continue;
        DObject* box = document->object(p.objectOID);
        if (!box || objects.contains(box))
            continue;
        DHandle* point = document->handle(p.objectOID, p.handleOID);
        if (point && point->getHandleConnectType() == DHandle::connectSink && !point->sink) {
            p.end->sink = point;
            point->sink = p.end;
        } else {
            box->glue(p.end);
        }
        // The line is used by the shape its begin is glued to, as when it was drawn.
        auto* line = qobject_cast<DLine*>(p.end->getParent());
        if (line && p.end == line->getHandleBegin() && p.end->sink && line->listUsedBy.empty()) {
            if (MVCModel* proxy = box->getProxyUses(line)) {
                proxy->doUsesAdd(line);
                line->doUsedByAdd(proxy);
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
    document->unselectAllOnCanvas();
    document->doLoadObjects(&root, true);
    objects.clear();
    for (MVCModel* m : document->getLoadedObjects()) {
        if (m->inherits("PMReference")) {
            auto* line = static_cast<DLine*>(m);
            if (line->getHandleBegin() && line->getHandleBegin()->getSinkObjectOID() != 0)
                continue;
        }
        objects.append(m);
    }
    // Glue to shapes that stayed in the document: their identifiers are not among the restored
    // ones, so the renumbering load cannot find them. Remember where each line end was glued.
    struct PendingGlue
    {
        DHandle* end;
        int objectOID;
        int handleOID;
    };
    QList<PendingGlue> pending;
    for (MVCModel* m : objects) {
        if (auto* line = qobject_cast<DLine*>(m)) {
            for (DHandle* h : line->getHandles()) {
                if (h->getHandleConnectType() == DHandle::connectSource && h->getLoadedSinkObjectOID() > 0)
                    pending.append({h, h->getLoadedSinkObjectOID(), h->getLoadedSinkOID()});
            }
        }
    }
    document->doPostLoad();
    document->clearLoadedOIDs();
    regluePending(pending);
    document->blockContentsChanged = false;
}
