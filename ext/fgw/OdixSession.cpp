#include "OdixSession.h"

#include "OdixConnection.h"
#include "OdixStatementText.h"

#include <QReadLocker>

#include <sqlext.h>

void OdixSession::doAddResult(OdixSqlResult* presult)
{
    QMutexLocker locker(&mutex);
    setResults.insert(presult);
}

void OdixSession::doRemoveResult(OdixSqlResult* presult)
{
    QMutexLocker locker(&mutex);
    setResults.remove(presult);
}

QSet<OdixSqlResult*> OdixSession::getResults()
{
    QMutexLocker locker(&mutex);
    return setResults;
}

void OdixSession::doRunning(SQLHSTMT hStmt)
{
    QMutexLocker locker(&mutex);
    setRunning.insert(hStmt);
}

void OdixSession::doStopped(SQLHSTMT hStmt)
{
    QMutexLocker locker(&mutex);
    setRunning.remove(hStmt);
}

bool OdixSession::doCancelRunning()
{
    // The handle leaves the set before it can be freed, and both happen under this mutex.
    QMutexLocker locker(&mutex);
    bool bDone = true;
    for (SQLHSTMT hStmt : std::as_const(setRunning)) {
        if (!SQL_SUCCEEDED(SQLCancel(hStmt)))
            bDone = false;
    }
    return bDone;
}

void OdixSession::doReportStatement(const QString& sql, bool resultSet, bool done)
{
    QReadLocker locker(&lock);
    OdixConnection* connection = pconnection;
    if (!connection)
        return;
    // What the server did to the transaction: a failed statement may have ended it there.
    connection->doStatementDone(sql.toStdString(), done);
    if (!done) {
        connection->doStatementRan(false);
        return;
    }
    switch (OdixStatementText::getEffect(sql, resultSet, stringProduct)) {
    case OdixStatementText::Reads:
        connection->doStatementRan(false);
        break;
    case OdixStatementText::Changes:
        connection->doStatementRan(true);
        break;
    case OdixStatementText::Commits:
        connection->doTransactionEnded();
        break;
    case OdixStatementText::Untouched:
        break;
    }
}

void OdixSession::doTransactionBegun()
{
    QReadLocker locker(&lock);
    if (!pconnection)
        return;
    pconnection->doStatementRan(false);
    transactionBegun = true;
}

bool OdixSession::getTransactionBegun() const
{
    return transactionBegun && transactionState.load() != 0;
}
