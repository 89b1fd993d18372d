// Reverse engineering of objects the model holds already: one question before the run (replace
// them in place or skip them), and the read in place of a held object, which keeps its box, its
// position and the lines at it.
#include "PMModel.h"

#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMProcedure.h"
#include "PMRefExpression.h"
#include "PMSequence.h"
#include "PMTableBase.h"
#include "PMTrigger.h"
#include "PMView.h"

#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// The class of the model's objects of each kind, in ObjectType order.
const char* const heldClasses[PMReverseState::kinds]
    = {"PMTableBase", "PMView", "PMProcedure", "PMFunction", "PMSequence", "PMTrigger", "PMDomain"};

// Binds the pair's side to the column of `table` that the pair names on that side, if any.
void bindByName(PMRefExpression* pair, unsigned char side, PMTableBase* table)
{
    if (PMColumn* column = table->getColumn(pair->getColumn(side)))
        pair->doBind(side, column);
}

// The parts of a table read again in place (those not among `keptParts`) take the identifiers of
// the parts they replace (`identifiers`, ascending), in the order they were made, so that the
// model saves as a first read of the same table saves it; with no more parts than before, the
// table's counters are those of the first read (`counters`).
void restoreParts(PMTableBase* table, const std::vector<MVCModel*>& keptParts,
    const QList<int>& identifiers, const MVCModel::IdentifierState& counters)
{
    const QSet<MVCModel*> kept(keptParts.begin(), keptParts.end());
    QList<MVCModel*> made;
    for (MVCModel* child : table->getChildren()) {
        if (!kept.contains(child))
            made << child;
    }
    std::sort(made.begin(), made.end(), [](MVCModel* a, MVCModel* b) { return a->getOID() < b->getOID(); });
    for (qsizetype i = 0; i < made.size() && i < identifiers.size(); ++i)
        made.at(i)->setOID(identifiers.at(i));
    if (made.size() <= identifiers.size())
        table->setIdentifierState(counters);
    // The foreign keys kept follow the keys read again, as the reference loading adds them after
    // the table's own keys.
    for (MVCModel* child : keptParts) {
        auto* key = qobject_cast<PMKey*>(child);
        if (key && key->getForeign())
            table->doToFront(key);
    }
}

} // namespace

MVCModel* PMModel::getReverseHeld(ObjectType, const QString&)
{
    return nullptr;
}

bool PMModel::doReverseAskHeld()
{
    PMReverseState& state = *reverseState;
    QStringList names;
    for (int kind = 0; kind < PMReverseState::kinds; ++kind) {
        state.held[kind].clear();
        if (state.selected[kind].isEmpty())
            continue;
        // The model's objects of the kind by name, first one first.
        QHash<QString, MVCModel*> byName;
        for (MVCModel* object : getModels(QString(), QString(), QString::fromLatin1(heldClasses[kind]), -1)) {
            if (!byName.contains(object->getName()))
                byName.insert(object->getName(), object);
        }
        for (const QString& name : std::as_const(state.selected[kind])) {
            MVCModel* object = byName.value(name);
            if (!object)
                object = getReverseHeld(ObjectType(kind), name);
            if (object) {
                state.held[kind].insert(name, object);
                names << name;
            }
        }
    }
    if (names.isEmpty())
        return true;
    const int shown = 10;
    QString list = names.mid(0, shown).join(QStringLiteral("\n"));
    if (names.size() > shown)
        list += QStringLiteral("\n") + tr("... and %1 more").arg(names.size() - shown);
    const QString text
        = (names.size() == 1 ? tr("The model already holds one of the chosen objects:")
                             : tr("The model already holds %1 of the chosen objects:").arg(names.size()))
        + QStringLiteral("\n\n") + list + QStringLiteral("\n\n")
        + tr("Replace them in place with what the database holds (their boxes, positions and the lines at "
             "them stay), or skip them?");
    const int answer = ModalSeam::choice(getEditor(), QMessageBox::Question,
        getDatabaseType() + tr(" Reverse Engineering"), text, {tr("Replace"), tr("Skip"), tr("Cancel")}, 0,
        2);
    if (answer != 0 && answer != 1) {
        for (auto& held : state.held)
            held.clear();
        return false;
    }
    const bool replace = answer == 0;
    for (int kind = 0; kind < PMReverseState::kinds; ++kind) {
        for (const QString& name : std::as_const(state.selected[kind])) {
            if (!state.held[kind].contains(name))
                continue;
            emit signalMessageReverse(QStringLiteral("INFO"),
                replace ? tr("%1 is in the model already: read again in place").arg(name)
                        : tr("%1 is in the model already: skipped").arg(name));
        }
        if (!replace) {
            QStringList kept;
            for (const QString& name : std::as_const(state.selected[kind])) {
                if (!state.held[kind].contains(name))
                    kept << name;
            }
            state.selected[kind] = kept;
            state.held[kind].clear();
        }
    }
    return true;
}

bool PMModel::doReverseReadHeld(ObjectType kind, MVCModel* object, const QString& name, bool* empty)
{
    *empty = false;
    object->setComment(QString());
    if (auto* table = qobject_cast<PMTableBase*>(object)) {
        // What the catalog gives again goes; the foreign keys stay with their lines.
        // (Guarded: one child's end may take another with it.)
        QList<QPointer<MVCModel>> gone;
        for (const char* kindOfChild : {"PMKey", "PMIndex", "PMColumn"}) {
            for (MVCModel* child :
                table->getModels(QString(), QString(), QString::fromLatin1(kindOfChild), -1)) {
                auto* key = qobject_cast<PMKey*>(child);
                if (!key || !key->getForeign())
                    gone << child;
            }
        }
        // The parts read again take the identifiers of those they replace, in the order they are
        // made, so that the model saves as a first read of the same table saves it.
        QList<int> identifiers;
        for (const QPointer<MVCModel>& child : std::as_const(gone)) {
            if (child && child->getParent() == table)
                identifiers << child->getOID();
        }
        std::sort(identifiers.begin(), identifiers.end());
        const MVCModel::IdentifierState counters = table->getIdentifierState();
        for (const QPointer<MVCModel>& child : std::as_const(gone))
            delete child.data();
        const std::vector<MVCModel*> keptParts = table->getChildren();
        table->setServerCheck(QString());
        table->setServerCheckName(QString());
        const bool read = table->doLoad(reverseState->connection, name);
        *empty = table->inherits("PMTableNormal") && table->getColumnNames(0).isEmpty();
        restoreParts(table, keptParts, identifiers, counters);
        // The foreign keys of the table and of those that refer to it take its new columns.
        for (MVCModel* other : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
            auto* owner = static_cast<PMTableBase*>(other);
            for (MVCModel* child : owner->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
                auto* key = static_cast<PMKey*>(child);
                if (!key->getForeign())
                    continue;
                const bool child0 = owner == table;
                const bool parent1 = key->getParentTableObject() == table;
                if (!child0 && !parent1)
                    continue;
                for (MVCModel* pairObject : key->getRefExpressionColumns()) {
                    auto* pair = static_cast<PMRefExpression*>(pairObject);
                    if (child0)
                        bindByName(pair, 0, table);
                    if (parent1)
                        bindByName(pair, 1, table);
                }
                // The table's new columns that the key holds carry its mark, as a first read
                // gives them.
                if (child0)
                    key->setForeign(true);
            }
        }
        return read;
    }
    if (auto* view = qobject_cast<PMView*>(object)) {
        view->setDef(QString());
        const bool read = view->doLoad(reverseState->connection, name);
        *empty = view->getColumns().isEmpty();
        return read;
    }
    switch (kind) {
    case objectTypeProcedure:
        if (auto* procedure = qobject_cast<PMProcedure*>(object))
            return procedure->doLoad(reverseState->connection, name);
        break;
    case objectTypeFunction:
        if (auto* function = qobject_cast<PMFunction*>(object))
            return function->doLoad(reverseState->connection, name);
        break;
    case objectTypeSequence:
        if (auto* sequence = qobject_cast<PMSequence*>(object))
            return sequence->doLoad(reverseState->connection, name);
        break;
    case objectTypeTrigger:
        if (auto* trigger = qobject_cast<PMTrigger*>(object))
            return trigger->doLoad(reverseState->connection, name);
        break;
    case objectTypeDomain:
        if (auto* domain = qobject_cast<PMDomain*>(object))
            return domain->doLoad(reverseState->connection, name);
        break;
    default:
        break;
    }
    return true;
}
