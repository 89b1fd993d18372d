/*
 * Runs one catalog statement, directly or prepared with bound texts, and passes its rows on as
 * lists of texts; getRows is forRows with a callback that collects them.
 */
#include "MYCatalog.h"

#include "OdixRowBlock.h"
#include "OdixStatement.h"
#include "PMOdbc.h"

namespace mycatalog {

bool forRows(OdixConnection* connection, const QString& sql, const QStringList& parameters, int columns,
    const std::function<void(QStringList& row)>& take)
{
    if (!connection)
        return false;
    OdixStatement statement(connection);
    ODBCRowBlock::prepareStatement(&statement);
    SQLRETURN code;
    if (parameters.isEmpty())
        code = statement.doExecute(sql);
    else {
        if (!statement.prepare(sql))
            return false;
        // Parameters are numbered from 1, the list from 0.
        for (int i = 0; i < parameters.size(); ++i)
            statement.bind(i + 1, parameters.at(i));
        code = statement.slotExecute(QString(), true);
    }
    if (!PMOdbc::getSucceeded(code))
        return false;
    OdixRowBlock block(&statement);
    while (block.getNextRow()) {
        QStringList row;
        row.reserve(columns);
        for (int column = 1; column <= columns; ++column)
            row << block.getText(column);
        // The row is built afresh in each pass and handed over as changeable, so the callback may
        // move it away, as getRows does.
        take(row);
    }
    return true;
}

bool getRows(OdixConnection* connection, const QString& sql, const QStringList& parameters, int columns,
    QList<QStringList>* rows)
{
    return forRows(connection, sql, parameters, columns, [rows](QStringList& row) { rows->append(std::move(row)); });
}

} // namespace mycatalog
