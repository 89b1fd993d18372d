/*
 * Pastes clipboard text once, then switches between removing and restoring the result through a
 * nested removal command.
 */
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

// Defined here because unique_ptr needs the complete CmdRemoveObject to delete it.
CmdPasteObjects::~CmdPasteObjects() = default;

void CmdPasteObjects::redo()
{
    if (!document)
        return;
    if (!pasted) {
        pasted = true;
        // Pasted objects take new identifiers as they are read.
        for (MVCModel* m : document->doPasteObjects(text)) {
            if (m->getOID() > 0)
                identifiers.append(m->getOID());
        }
        // A paste that brought nothing is no step to undo.
        if (identifiers.isEmpty())
            setObsolete(true);
        return;
    }
    // Set by the first undo, so a later redo restores the removed objects instead of reading the
    // text again.
    if (removal)
        removal->undo();
}

void CmdPasteObjects::undo()
{
    if (!document)
        return;
    if (!removal) {
        QList<MVCModel*> list;
        for (int oid : std::as_const(identifiers)) {
            if (MVCModel* m = document->getModel(oid))
                list.append(m);
        }
        // Kept for later rounds: its undo updates its own identifiers if objects return under new
        // ones.
        removal = std::make_unique<CmdRemoveObject>(document, list);
    }
    removal->redo();
}
