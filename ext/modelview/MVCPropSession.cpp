#include "MVCPropSession.h"

#include "MVCModelFile.h"
#include "ModalSeam.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantList>

namespace {

// A dialog that runs: the objects of the dialogs accepted while it ran (a grid row's own dialog,
// a user's dialog reached through Used By). Those stay changed whatever becomes of this one,
// unless they are gone with it (the new key whose dialog was accepted goes when the table's
// dialog is cancelled).
struct Running
{
    QList<QPointer<MVCModel>> committed;
};

QList<Running*>& running()
{
    static QList<Running*> stack;
    return stack;
}

} // namespace

int MVCPropSession::exec(MVCModel* object, QDialog* dialog)
{
    const QPointer<MVCModel> target = object;
    const QPointer<MVCModelFile> file = getFile(object);
    const QVariantList before = file ? file->getModifiedState() : QVariantList();
    Running self;
    running().append(&self);
    const int result = ModalSeam::exec(dialog);
    running().removeOne(&self);
    if (result == QDialog::Accepted) {
        if (file)
            file->setModified(true);
        self.committed.append(target);
    } else if (file) {
        // Cancelled: the file is as it was, unless an object of an accepted inner dialog is still
        // there; that change stays, and so does the file's mark.
        bool kept = false;
        for (const QPointer<MVCModel>& m : std::as_const(self.committed))
            kept = kept || (m && getFile(m) == file);
        if (!kept)
            file->setModifiedState(before);
    }
    if (!running().isEmpty()) {
        running().last()->committed.append(self.committed);
    } else {
        // The outermost dialog is over: what stays changed shows its change (a box fits its
        // content again). Not earlier: an inner dialog's object may still go with the outer one.
        for (const QPointer<MVCModel>& m : std::as_const(self.committed)) {
            if (m)
                m->doContentChanged();
        }
    }
    return result;
}

MVCModelFile* MVCPropSession::getFile(MVCModel* object)
{
    for (MVCModel* m = object; m; m = m->getParent()) {
        if (auto* file = qobject_cast<MVCModelFile*>(m))
            return file;
    }
    return nullptr;
}
