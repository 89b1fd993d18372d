// What names a column of the table: its keys and indexes, and the foreign keys of the tables that
// refer to it; taking a column out of them when it goes.
#include "PMTableBase.h"

#include "DHandle.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"

#include <QPointer>

namespace {

// Whether the pair names the column `name` of `table`: as its child column in a key of the table,
// or as its parent column in a foreign key that refers to the table.
bool pairNames(PMKey* key, PMRefExpression* pair, PMTableBase* table, const QString& name)
{
    if (key->getParent() == table && pair->getChildColumn() == name)
        return true;
    return key->getForeign() && key->getParentTableObject() == table && pair->getParentColumn() == name;
}

bool keyNames(PMKey* key, PMTableBase* table, const QString& name)
{
    for (MVCModel* pair : key->getRefExpressionColumns()) {
        if (pairNames(key, static_cast<PMRefExpression*>(pair), table, name))
            return true;
    }
    return false;
}

std::list<MVCModel*> indexColumns(MVCModel* index)
{
    return index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1);
}

} // namespace

QList<MVCModel*> PMTableBase::getColumnUsers(PMColumn* column)
{
    QList<MVCModel*> users;
    if (!column || column->getParent() != this)
        return users;
    const QString name = column->getName();
    for (MVCModel* key : getChildrenOf("PMKey")) {
        if (keyNames(static_cast<PMKey*>(key), this, name))
            users << key;
    }
    for (MVCModel* index : getChildrenOf("PMIndex")) {
        for (MVCModel* member : indexColumns(index)) {
            if (member->getName() == name) {
                users << index;
                break;
            }
        }
    }
    // The foreign keys of the references that end at this table (a table's own reference to
    // itself among them).
    for (DHandle* point : getConnectPoints()) {
        DHandle* end = point->sink;
        auto* line = end ? qobject_cast<PMReference*>(end->getParent()) : nullptr;
        PMKey* key = line && end == line->getHandleEnd() ? line->getKey() : nullptr;
        if (key && !users.contains(key) && keyNames(key, this, name))
            users << key;
    }
    return users;
}

void PMTableBase::doTakeOutColumn(PMColumn* column)
{
    if (!column || column->getParent() != this)
        return;
    const QString name = column->getName();
    // Deleting a key may delete its index and its line: what is left is looked at once alive.
    QList<QPointer<MVCModel>> users;
    for (MVCModel* user : getColumnUsers(column))
        users << QPointer<MVCModel>(user);
    // The child columns of the pairs that go with a parent column: they stay, in a foreign key no
    // more.
    QList<QPair<QPointer<PMTableBase>, QString>> children;
    for (const QPointer<MVCModel>& user : std::as_const(users)) {
        if (auto* key = qobject_cast<PMKey*>(user.data())) {
            for (MVCModel* object : key->getRefExpressionColumns()) {
                auto* pair = static_cast<PMRefExpression*>(object);
                if (!pairNames(key, pair, this, name))
                    continue;
                auto* child = qobject_cast<PMTableBase*>(key->getParent());
                if (key->getForeign() && child && !(child == this && pair->getChildColumn() == name))
                    children.append({child, pair->getChildColumn()});
                pair->doUnbind();
                delete pair;
            }
            // A key without columns is no key: it goes, a foreign key with its line.
            if (key->getRefExpressionColumns().empty()) {
                if (MVCModel* parent = key->getParent())
                    parent->slotDelete(key, false);
            }
        } else if (auto* index = qobject_cast<PMIndex*>(user.data())) {
            for (MVCModel* member : indexColumns(index)) {
                if (member->getName() == name)
                    delete member;
            }
            if (indexColumns(index).empty())
                slotDelete(index, false);
        }
    }
    // Such a column keeps the foreign-key mark only while another foreign key of its table holds
    // it.
    for (const auto& [table, childName] : std::as_const(children)) {
        PMColumn* kept = table ? table->getColumn(childName) : nullptr;
        if (!kept)
            continue;
        bool held = false;
        for (MVCModel* object : table->getChildrenOf("PMKey")) {
            auto* key = static_cast<PMKey*>(object);
            for (MVCModel* pair : key->getForeign() ? key->getRefExpressionColumns() : std::list<MVCModel*>())
                held = held || static_cast<PMRefExpression*>(pair)->getChildColumn() == childName;
        }
        kept->setForeignKey(held);
    }
    // The other tables whose keys changed show them anew (this one does once its dialog is done).
    QList<PMTableBase*> shown;
    for (const auto& [table, childName] : std::as_const(children)) {
        if (table && table != this && !shown.contains(table.data())) {
            shown.append(table.data());
            table->doContentChanged();
        }
    }
}
