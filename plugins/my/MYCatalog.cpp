#include "MYCatalog.h"

#include "OdixStatement.h"
#include "PMOdbc.h"

namespace mycatalog {

bool getRows(OdixConnection* connection, const QString& sql, const QStringList& parameters, int columns,
    QList<QStringList>* rows)
{
    if (!connection)
        return false;
    OdixStatement statement(connection);
    SQLRETURN code;
    if (parameters.isEmpty())
        code = statement.doExecute(sql);
    else {
        if (!statement.prepare(sql))
            return false;
        for (int i = 0; i < parameters.size(); ++i)
            statement.bind(i + 1, parameters.at(i));
        code = statement.slotExecute(QString(), true);
    }
    if (!PMOdbc::getSucceeded(code))
        return false;
    while (PMOdbc::getSucceeded(statement.getFetch())) {
        QStringList row;
        for (int column = 1; column <= columns; ++column)
            row << statement.getColumnText(column);
        rows->append(row);
    }
    return true;
}

} // namespace mycatalog
