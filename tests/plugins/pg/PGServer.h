// What the PostgreSQL plug-in's tests against the test server share: a connection to it through
// Odix, texts run there with the server's message on failure, and the rows of a query.
#pragma once

#include "ODBCMessage.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixStatement.h"
#include "VtTest.h"

#include <QStringList>
#include <memory>

namespace pgserver {

// Runs one text (one or more statements), on `given` when set; the server's message on failure.
inline QString run(OdixConnection* connection, const QString& sql, OdixStatement* given = nullptr)
{
    OdixStatement own(connection);
    OdixStatement& statement = given ? *given : own;
    QString error;
    const QMetaObject::Connection link = QObject::connect(connection->getOdixEnvironment(),
        &OdixEnvironment::signalMessage, [&error](ODBCMessage* message) {
            if (message->pszMessage)
                error += QString::fromUtf8(message->pszMessage) + QLatin1Char('\n');
        });
    const SQLRETURN code = statement.doExecute(sql);
    QObject::disconnect(link);
    return ODBCSucceeded(code) ? QString() : sql + "\n=> " + (error.isEmpty() ? QString("failed") : error);
}

// The first column of every row a query gives, in order; the server's message alone on failure.
inline QStringList rows(OdixConnection* connection, const QString& sql)
{
    OdixStatement statement(connection);
    const QString error = run(connection, sql, &statement);
    if (!error.isEmpty())
        return {error};
    QStringList list;
    while (ODBCSucceeded(statement.getFetch()))
        list << statement.getColumnText(1);
    return list;
}

// A connection to the test server's data source, held by a test case.
struct Session
{
    std::unique_ptr<OdixEnvironment> environment;
    OdixConnection* connection = nullptr;

    // Connects; false when the server refuses.
    bool doConnect(const vttest::DataSource& ds)
    {
        environment.reset(new OdixEnvironment);
        connection = new OdixConnection(environment.get());
        QString dsn = ds.dsn, user = ds.user, password = ds.password;
        return connection->doConnect(nullptr, &dsn, &user, &password);
    }
};

} // namespace pgserver
