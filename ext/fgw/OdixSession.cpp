#include "OdixSession.h"

#include "OdixConnection.h"
#include "OdixStatementText.h"

#include <QReadLocker>

#include <system_error>
#include <thread>
#include <vector>

#include <sqlext.h>

namespace {

std::atomic<int> nThreadsLeft {0};

} // namespace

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
    // The handle is freed only once the cancels that took it have returned.
    while (hashCancelling.value(hStmt) > 0)
        cancelled.wait(&mutex);
}

bool OdixSession::doCancelRunning()
{
    // The handles are taken under the mutex and cancelled outside it: a cancel may wait long for
    // the server, and nobody but the statement's own thread (in doStopped) waits for it.
    std::vector<SQLHSTMT> handles;
    {
        QMutexLocker locker(&mutex);
        for (SQLHSTMT hStmt : std::as_const(setRunning)) {
            handles.push_back(hStmt);
            ++hashCancelling[hStmt];
        }
    }
    bool bDone = true;
    for (SQLHSTMT hStmt : handles) {
        if (!SQL_SUCCEEDED(SQLCancel(hStmt)))
            bDone = false;
    }
    QMutexLocker locker(&mutex);
    for (SQLHSTMT hStmt : handles) {
        if (--hashCancelling[hStmt] <= 0)
            hashCancelling.remove(hStmt);
    }
    cancelled.wakeAll();
    return bDone;
}

void OdixSession::doCancelLater(const std::shared_ptr<OdixSession>& session)
{
    if (!session)
        return;
    doThreadStarted();
    try {
        std::thread([session] {
            session->doCancelRunning();
            doThreadEnded();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: no cancel; the statement ends as it would have.
        doThreadEnded();
    }
}

int OdixSession::getThreadsLeft()
{
    return nThreadsLeft.load();
}

void OdixSession::doThreadStarted()
{
    ++nThreadsLeft;
}

void OdixSession::doThreadEnded()
{
    --nThreadsLeft;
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
