// The undoable removal of shapes: executing writes the shapes into a removal record in the
// diagram frame and deletes them; undoing loads the record back as new, selected shapes.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class DDiagram;
class MVCModel;

class CmdRemoveObject : public QUndoCommand
{
public:
    CmdRemoveObject(DDiagram* document, QList<MVCModel*> objects);
    CmdRemoveObject(DDiagram* document, MVCModel* object);
    ~CmdRemoveObject() override;

    void redo() override;
    void undo() override;
    int id() const override { return -1; }

    QString getRecord() const { return record; }

private:
    template<typename Pending> void regluePending(const QList<Pending>& pending);

    DDiagram* document;
    QString record;
    // Guarded: a shape may be deleted behind the command's back (not through the undo stack).
    QList<QPointer<MVCModel>> objects;
};
