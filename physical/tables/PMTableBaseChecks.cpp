// PMTableBase: the table's own check constraints, a column's rename in the checks that name it,
// and what the logical model takes of the table's checks.
#include "PMTableBase.h"

#include "PMColumn.h"
#include "PMModel.h"

QList<PMCheckText::Check> PMTableBase::getTableChecks()
{
    return PMCheckText::getChecks(
        getServerCheckName(), getServerCheck(), PMCheckText::getSyntax(getModel()), nullptr);
}

void PMTableBase::doRenameInChecks(const QString& oldName, const QString& newName)
{
    if (oldName.isEmpty())
        return;
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(getModel());
    // Only a text that holds the name somewhere is read token by token.
    auto renamed = [&](const QString& text) {
        return text.contains(oldName, Qt::CaseInsensitive) ? PMColumn::getRenamed(text, oldName, newName, syntax)
                                                            : text;
    };
    const QString server = getServerCheck();
    if (!server.isEmpty())
        setServerCheck(renamed(server));
    const QString client = getClientCheck();
    if (!client.isEmpty())
        setClientCheck(renamed(client));
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        auto* column = static_cast<PMColumn*>(object);
        const QString columnServer = column->getServerCheck();
        if (!columnServer.isEmpty())
            column->setServerCheck(renamed(columnServer));
        const QString columnClient = column->getClientCheck();
        if (!columnClient.isEmpty())
            column->setClientCheck(renamed(columnClient));
    }
}

void PMTableBase::getLogicalChecks(
    QHash<PMColumn*, PMCheckText::Check>* carried, QList<PMCheckText::Check>* notCarried)
{
    const QList<PMCheckText::Check> checks = getTableChecks();
    if (checks.isEmpty())
        return;
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(getModel());
    const QStringList names = getColumnNames(0);
    QHash<PMColumn*, PMCheckText::Check> taken;
    for (const PMCheckText::Check& check : checks) {
        if (check.text.trimmed().isEmpty())
            continue;
        const QStringList named = PMCheckText::getColumns(check.text, syntax, names);
        PMColumn* column = named.size() == 1 ? getColumn(named.first()) : nullptr;
        // A column that carries another table's key goes with the relationship, not the entity.
        if (column && column->getServerCheck().trimmed().isEmpty() && !taken.contains(column)
            && !(column->getForeignKey() && column->getForeignKeyRemote()))
            taken.insert(column, check);
        else if (notCarried)
            notCarried->append(check);
    }
    if (carried)
        *carried = taken;
}
