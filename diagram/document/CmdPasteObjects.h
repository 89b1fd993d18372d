// The undoable paste: executing the first time reads the clipboard text into the diagram
// (DDiagram::doPasteObjects); undoing removes what it pasted as an undoable removal does, and
// executing again brings that back with its identifiers, places and glue.
#pragma once

#include <QList>
#include <QPointer>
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
    // Guarded: a pasted object may be deleted behind the command's back.
    QList<QPointer<MVCModel>> objects;
    // The removal of what was pasted: its execution is this command's undo, its undo the redo.
    std::unique_ptr<CmdRemoveObject> removal;
};
