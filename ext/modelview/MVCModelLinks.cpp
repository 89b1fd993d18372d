/*
 * Keeps the links between models as two lists per model, what it uses and what uses it, plus a
 * reverse count of which models list it. Each list entry is matched by one count in the listed
 * model's holders, so list and count must change together. The two directions are recorded by
 * separate calls: a full link needs doUsesAdd on the user and doUsedByAdd on the used model.
 * During a load, uses are queued as paths and doUsesPendingResolve later turns them into such
 * pairs.
 */
#include "MVCModel.h"

#include "Diagnostics.h"

#include <QPointer>
#include <algorithm>

// Uses and used-by links between models, and the pending uses that a load resolves.

// ---- holders -------------------------------------------------------------------------------

bool MVCModel::Holders::contains(MVCModel* holder) const
{
    // Once the hash exists it holds every entry and few stays empty, so one lookup settles the
    // answer.
    if (many)
        return many->contains(holder);
    return std::any_of(few.begin(), few.end(), [holder](const auto& entry) { return entry.first == holder; });
}

// Counts one more entry of `holder` in the lists of the model, or one less.
void MVCModel::Holders::add(MVCModel* holder)
{
    if (many) {
        ++(*many)[holder];
        return;
    }
    for (auto& entry : few) {
        if (entry.first == holder) {
            // A holder can list the model in both its lists and then counts 2; after one drop it
            // counts 1 and is still found.
            ++entry.second;
            return;
        }
    }
    if (few.size() < fewest) {
        few.emplace_back(holder, 1);
        return;
    }
    // few is full and the holder is new: all entries move to the hash with their counts, and later
    // calls use only the hash.
    many = std::make_unique<QHash<MVCModel*, int>>();
    many->reserve(qsizetype(few.size()) * 2);
    for (const auto& entry : few)
        many->insert(entry.first, entry.second);
    many->insert(holder, 1);
    few = {};
}

void MVCModel::Holders::drop(MVCModel* holder)
{
    if (many) {
        const auto it = many->find(holder);
        if (it != many->end() && --it.value() <= 0)
            many->erase(it);
        return;
    }
    const auto it = std::find_if(few.begin(), few.end(), [holder](const auto& entry) { return entry.first == holder; });
    // The last entry fills the gap, so the order of few is not kept.
    if (it != few.end() && --it->second <= 0) {
        *it = few.back();
        few.pop_back();
    }
}

// Hands over each holder once, whatever its count, and leaves the record empty.
std::vector<MVCModel*> MVCModel::Holders::takeAll()
{
    std::vector<MVCModel*> all;
    if (many) {
        all.reserve(size_t(many->size()));
        for (auto it = many->cbegin(); it != many->cend(); ++it)
            all.push_back(it.key());
        many.reset();
    }
    for (const auto& entry : few)
        all.push_back(entry.first);
    few = {};
    return all;
}

// ---- uses and used-by ---------------------------------------------------------------------

void MVCModel::leaveLinks()
{
    // Leave every link list, so that no model keeps a pointer to this one. The models in this
    // one's own lists are alive (each takes itself out when it dies), and so are its holders.
    for (MVCModel* used : listUses)
        used->holders.drop(this);
    for (MVCModel* user : listUsedBy)
        user->holders.drop(this);
    listUses.clear();
    listUsedBy.clear();
    // The counts are already emptied here, so the holders' lists are edited directly, without
    // drop.
    for (MVCModel* holder : holders.takeAll()) {
        holder->listUses.remove(this);
        holder->listUsedBy.remove(this);
    }
}

namespace {
std::list<MVCModel*> ofClass(const std::list<MVCModel*>& models, const QString& className)
{
    if (className.isEmpty())
        return models;
    const QByteArray cls = className.toLatin1();
    std::list<MVCModel*> out;
    for (MVCModel* m : models) {
        // Matches subclasses of the named class too.
        if (m->inherits(cls.constData()))
            out.push_back(m);
    }
    return out;
}
} // namespace

std::list<MVCModel*> MVCModel::getUses(const QString& className) const
{
    return ofClass(listUses, className);
}

std::list<MVCModel*> MVCModel::getUsedBy(const QString& className) const
{
    return ofClass(listUsedBy, className);
}

// A model that does not hold the other in either list (the other's holders tell at once) has no
// link to it yet; only when it holds it is the list searched.
void MVCModel::doUsesAdd(MVCModel* used)
{
    if (!used
        || (used->holders.contains(this) && std::find(listUses.begin(), listUses.end(), used) != listUses.end()))
        return;
    listUses.push_back(used);
    used->holders.add(this);
}

void MVCModel::doUsesRemove(MVCModel* used)
{
    const auto it = std::find(listUses.begin(), listUses.end(), used);
    if (it == listUses.end())
        return;
    listUses.erase(it);
    used->holders.drop(this);
}

void MVCModel::doUsedByAdd(MVCModel* user)
{
    if (!user
        || (user->holders.contains(this)
            && std::find(listUsedBy.begin(), listUsedBy.end(), user) != listUsedBy.end()))
        return;
    listUsedBy.push_back(user);
    user->holders.add(this);
}

void MVCModel::doUsedByRemove(MVCModel* user, bool deleteWhenUnused)
{
    if (const auto it = std::find(listUsedBy.begin(), listUsedBy.end(), user); it != listUsedBy.end()) {
        listUsedBy.erase(it);
        user->holders.drop(this);
    }
    // This check runs even when the user was not in the list, so a model nobody uses is also
    // deleted.
    if (deleteWhenUnused && listUsedBy.empty() && !bDeleting)
        deleteLater();
}

void MVCModel::doUsedByApply()
{
    // Works on guarded copies, because doUsesApply is virtual and may change listUsedBy or delete
    // a user still to come.
    QList<QPointer<MVCModel>> users;
    for (MVCModel* m : listUsedBy)
        users << QPointer<MVCModel>(m);
    for (const QPointer<MVCModel>& user : users) {
        if (user)
            user->doUsesApply(this);
    }
}

void MVCModel::doUsesApply(MVCModel*)
{ }

void MVCModel::doUsesPendingAdd(const QString& className, const QString& name, const QString& path)
{
    Rare& r = getRare();
    r.usesPendingClass << className;
    r.usesPendingName << name;
    r.usesPendingPath << path;
}

void MVCModel::doUsesPendingClear()
{
    if (rare) {
        rare->usesPendingClass.clear();
        rare->usesPendingName.clear();
        rare->usesPendingPath.clear();
    }
}

// Returns how many entries were found: of three paths, one unknown and one leading back to this
// model, the result is 1. A null root resolves nothing.
int MVCModel::doUsesPendingResolve(MVCModel* root)
{
    int linked = 0;
    const Rare& pending = readRare();
    for (int i = 0; i < pending.usesPendingPath.size(); ++i) {
        MVCModel* used = root ? root->getModel(pending.usesPendingPath.at(i), 0) : nullptr;
        if (!used || used == this) {
            vtDiag(DiagChannel::Debug, "MVCModel", __LINE__,
                "ERROR: Could not find Used object (%s %s at %s).", qPrintable(pending.usesPendingClass.value(i)),
                qPrintable(pending.usesPendingName.value(i)), qPrintable(pending.usesPendingPath.at(i)));
            continue;
        }
        doUsesAdd(used);
        used->doUsedByAdd(this);
        ++linked;
    }
    // Entries that were not found are dropped as well, so a second call returns 0 unless new ones
    // were added.
    doUsesPendingClear();
    return linked;
}
