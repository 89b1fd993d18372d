// The undoable removal of shapes: executing writes the shapes into a removal record in the
// diagram frame and deletes them, together with what the document says goes with them; undoing
// loads the record back as selected shapes with the identifiers and places they had, and gives
// back what the removal took from shapes that stayed (the connect points their lines were glued
// to, and what the document wrote for itself).
//
// The command knows what it removes by identifier once it has run: undo brings back new objects,
// which later commands of the stack may delete and bring back again, so that by the time this one
// runs again its first objects are long gone while the shapes that hold their identifiers stand
// for them.
#pragma once

#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QSet>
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

    // Gives the boxes that stayed (not among `restored`) the connect points that the record's
    // "Removed" element names and that they no longer have, for the restored lines to glue to.
    static void restoreConnectPoints(
        DDiagram* document, const QDomElement& removed, const QSet<const MVCModel*>& restored);

    // A use that an object which stayed had of a removed object, as the record notes it: the
    // object read back for the removed one, the user by its path, class and name, and the place
    // of the use among the user's uses.
    struct RemovedUse
    {
        QPointer<MVCModel> used;
        QString userPath;
        QString userClass;
        QString userName;
        int index = 0;
    };
    // While the removed objects are read back (before the identifier map of the load is
    // emptied): the uses that the record's "Removed" element notes.
    static QList<RemovedUse> readRemovedUses(DDiagram* document, const QDomElement& removed);
    // Once the load is over: each user that stayed uses the object read back again, in the place
    // its use had (a user that is not there, or is another object now, is left alone).
    static void restoreRemovedUses(DDiagram* document, const QList<RemovedUse>& uses);

private:
    // Glues each restored line end that is still loose to the shape that stayed.
    template<typename Pending>
    void regluePending(const QList<Pending>& pending, const QSet<const MVCModel*>& restored);

    DDiagram* document;
    QString record;
    // The objects given, until the first execution. Guarded: a shape may be deleted behind the
    // command's back (not through the undo stack).
    QList<QPointer<MVCModel>> objects;
    // From the first execution on: the identifiers of what the last execution removed (after an
    // undo, of what it brought back), which the next execution removes again. An identifier that
    // no model holds any more (a shape deleted behind the command's back) removes nothing.
    QList<int> identifiers;
    bool executed = false;
};
