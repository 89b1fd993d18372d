// The undoable paste: executing the first time reads the clipboard text into the diagram
// (DDiagram::doPasteObjects); undoing removes what it pasted as an undoable removal does, and
// executing again brings that back with its identifiers, places and glue. What it pasted is known
// by identifier: the objects that hold those identifiers when it is undone are those it pasted,
// brought back by the undo and redo of later commands maybe.
#pragma once

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <memory>

class CmdRemoveObject;
class DDiagram;
class MVCModel;

class CmdPasteObjects : public QUndoCommand
{
public:
    CmdPasteObjects(DDiagram* document, const QString& text);
    ~CmdPasteObjects() override;

    void redo() override;
    void undo() override;
    int id() const override { return -1; }

private:
    DDiagram* document;
    QString text;
    bool pasted = false;
    // The identifiers of the pasted objects.
    QList<int> identifiers;
    // The removal of what was pasted: its execution is this command's undo, its undo the redo.
    std::unique_ptr<CmdRemoveObject> removal;
};
