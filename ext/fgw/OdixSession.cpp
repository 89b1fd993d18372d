#include "OdixSession.h"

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
