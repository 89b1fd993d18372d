#include "CmdPasteObjects.h"

#include "CmdRemoveObject.h"
#include "DDiagram.h"

#include <QCoreApplication>

CmdPasteObjects::CmdPasteObjects(DDiagram* doc, const QString& clipboardText)
    : document(doc)
    , text(clipboardText)
{
    setText(QCoreApplication::translate("CmdPasteObjects", "paste diagram objects"));
}

CmdPasteObjects::~CmdPasteObjects() = default;

void CmdPasteObjects::redo()
{
    if (!document)
        return;
    if (!pasted) {
        pasted = true;
        for (MVCModel* m : document->doPasteObjects(text))
            objects.append(m);
        // A paste that brought nothing is no step to undo.
        if (objects.isEmpty())
            setObsolete(true);
        return;
    }
    if (removal)
        removal->undo();
}

void CmdPasteObjects::undo()
{
    if (!document)
        return;
    if (!removal) {
        QList<MVCModel*> list;
        for (const QPointer<MVCModel>& m : std::as_const(objects)) {
            if (m)
                list.append(m.data());
        }
        objects.clear();
        removal = std::make_unique<CmdRemoveObject>(document, list);
    }
    removal->redo();
}
