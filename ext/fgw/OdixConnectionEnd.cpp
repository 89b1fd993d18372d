// The end of an Odix connection's work without an unbounded wait: commit, rollback and disconnect
// in a thread of its own that holds the session, the session given up when they do not end in
// time, and its release once the driver lets it go.
#include "OdixConnection.h"

#include "OdixEnvironment.h"
#include "OdixSession.h"
#include "OdixSqlResult.h"
#include "OdixStatement.h"
#include "OdixWait.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sqlext.h>

namespace {

std::atomic<int> nEndWaitMs {OdixConnection::defaultEndWaitMilliseconds};

} // namespace

// What the caller and the thread that ends the work share. The thread holds the session for
// writing from before its call until it lets the session go: no query thread is in a call then,
// and a caller that stops waiting leaves the session's release to it.
struct OdixEndWork
{
    std::mutex mutex;
    std::condition_variable condition;
    std::shared_ptr<OdixSession> session;
    OdixConnection* connection = nullptr;
    // Given to the thread with the connection when their owner goes before the release.
    OdixEnvironment* environment = nullptr;
    OdixConnection::EndWork work = OdixConnection::EndNothing;
    bool started = false; // the call has reached the driver
    bool done = false; // the call has ended, and the session is the caller's again
    bool givenUp = false; // the caller stopped waiting: the thread releases the session
    bool released = false;
    bool ownerGone = false;
    // The call's result.
    bool bResult = false;
    QString stringFailure;
    bool bWasConnected = false;

    static void run(const std::shared_ptr<OdixEndWork>& self);
    // Starts the thread; false when none can be had.
    static bool start(const std::shared_ptr<OdixEndWork>& self);
};

bool OdixEndWork::start(const std::shared_ptr<OdixEndWork>& self)
{
    OdixSession::doThreadStarted();
    try {
        std::thread([self] { run(self); }).detach();
        return true;
    } catch (const std::system_error&) {
        OdixSession::doThreadEnded();
        return false;
    }
}

void OdixEndWork::run(const std::shared_ptr<OdixEndWork>& self)
{
    OdixSession& session = *self->session;
    // A query thread in a call on the session (a statement that runs, a cancelled one that has not
    // returned) holds it: the work waits for it, and so may never come.
    session.lock.lockForWrite();
    bool call = false;
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        call = !self->givenUp && self->work != OdixConnection::EndNothing;
        self->started = call;
    }
    if (call) {
        OdixConnection* connection = self->connection;
        switch (self->work) {
        case OdixConnection::EndCommit:
            self->bResult = connection->doEndTransaction(SQL_COMMIT, "doCommit", nullptr,
                OdixConnection::tr("The transaction could not be committed."), &self->stringFailure);
            break;
        case OdixConnection::EndRollback:
            self->bResult = connection->doEndTransaction(SQL_ROLLBACK, "doRollback", nullptr,
                OdixConnection::tr("The transaction could not be rolled back."), &self->stringFailure);
            break;
        case OdixConnection::EndDisconnect:
            self->bResult = ODBCSucceeded(connection->doCloseSession(&self->bWasConnected));
            break;
        case OdixConnection::EndNothing:
            break;
        }
    }
    bool release = false;
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        release = self->givenUp;
        self->done = !release;
    }
    if (!release) {
        session.lock.unlock();
        self->condition.notify_all();
        OdixSession::doThreadEnded();
        return;
    }

    // Given up: nobody waits for this session any more. Its results lose their statements, and
    // the handle is rolled back, disconnected and freed; its transaction is never committed here.
    const QSet<OdixSqlResult*> results = session.getResults();
    std::vector<ODBCStatement*> statements;
    for (OdixSqlResult* presult : results) {
        if (ODBCStatement* pstatement = presult->doDetach())
            statements.push_back(pstatement);
    }
    for (ODBCStatement* pstatement : statements)
        delete pstatement;
    self->connection->doDropSession();
    session.transactionState = OdixConnection::TransactionNone;
    session.transactionBegun = false;
    bool gone = false;
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        self->released = true;
        gone = self->ownerGone;
        if (!gone)
            self->connection->bGivenUp = false;
    }
    session.lock.unlock();
    if (gone) {
        // Moved to no thread by doDelete: deleted here.
        delete self->connection;
        delete self->environment;
    }
    OdixSession::doThreadEnded();
}

int OdixConnection::getEndWaitMilliseconds()
{
    return nEndWaitMs.load();
}

void OdixConnection::setEndWaitMilliseconds(int milliseconds)
{
    nEndWaitMs = milliseconds < 0 ? defaultEndWaitMilliseconds : milliseconds;
}

bool OdixConnection::getIsBusy()
{
    if (!session->lock.tryLockForWrite())
        return true;
    session->lock.unlock();
    return false;
}

bool OdixConnection::getMayCall()
{
    return !bGivenUp && !getIsBusy();
}

void OdixConnection::doAddStatement(OdixStatement* pstatement)
{
    std::lock_guard<std::mutex> lock(mutexStatements);
    setStatements.insert(pstatement);
}

void OdixConnection::doRemoveStatement(OdixStatement* pstatement)
{
    std::lock_guard<std::mutex> lock(mutexStatements);
    setStatements.erase(pstatement);
}

QString OdixConnection::getGivenUpText(GivenUpWhat what, bool mayBeDone) const
{
    const QString name = stringConnectedDSN;
    QString ended;
    switch (what) {
    case GivenUpStatement:
        ended = tr("The statement on %1 did not end in time").arg(name);
        break;
    case GivenUpCommit:
        ended = tr("The commit on %1 did not end in time").arg(name);
        break;
    case GivenUpRollback:
        ended = tr("The rollback on %1 did not end in time").arg(name);
        break;
    case GivenUpDisconnect:
        ended = tr("The disconnect from %1 did not end in time").arg(name);
        break;
    }
    if (mayBeDone)
        return tr("%1: the connection gave its session up. The server did not say whether it committed the "
                  "transaction; what it has not committed it rolls back when the session ends.")
            .arg(ended);
    return tr("%1: the connection gave its session up. Its open transaction was not committed; it is left to "
              "the server, which rolls it back when the session ends.")
        .arg(ended);
}

void OdixConnection::doGiveUp()
{
    if (bGivenUp)
        return;
    auto end = std::make_shared<OdixEndWork>();
    end->session = session;
    end->connection = this;
    end->givenUp = true;
    pendwork = end;
    bGivenUp = true;
    // Without a thread to release it, the session stays as it is, given up, until the program ends.
    OdixEndWork::start(end);
    doAfterGiveUp();
}

void OdixConnection::doAfterGiveUp()
{
    // The window's statements never call the driver on this session again: their handles go with
    // it.
    {
        std::lock_guard<std::mutex> lock(mutexStatements);
        for (OdixStatement* pstatement : setStatements)
            pstatement->doForgetHandle();
    }
    stringDBMSName.clear();
    stringDBMSVersion.clear();
    stringIdentifierQuote.clear();
    stringSearchPatternEscape.clear();
    bSearchPatternEscapeRead = false;
    emit signalTransactionChanged();
    emit signalDisconnected();
}

OdixConnection::EndOutcome OdixConnection::doEndWork(
    EndWork work, QWidget* parent, bool events, bool* pdone, bool* pstarted)
{
    if (pdone)
        *pdone = false;
    if (pstarted)
        *pstarted = false;
    if (bGivenUp)
        return EndGivenUp;
    if (work == EndNothing) {
        doGiveUp();
        return EndGivenUp;
    }
    auto end = std::make_shared<OdixEndWork>();
    end->session = session;
    end->connection = this;
    end->work = work;
    ODBCObject* pbefore = listMessages.pLast;
    if (!OdixEndWork::start(end)) {
        // No thread to be had: the work is done here, as it always was.
        bool bDone = false;
        switch (work) {
        case EndCommit:
            bDone = doCommit(parent);
            break;
        case EndRollback:
            bDone = doRollback(parent);
            break;
        case EndDisconnect:
            bDone = ODBCSucceeded(doDisconnect());
            break;
        case EndNothing:
            break;
        }
        if (pdone)
            *pdone = bDone;
        return EndDone;
    }
    pendwork = end;

    const auto isDone = [end] {
        std::lock_guard<std::mutex> lock(end->mutex);
        return end->done;
    };
    const long bound = getEndWaitMilliseconds();
    auto* app = QCoreApplication::instance();
    if (events && app && QThread::currentThread() == app->thread()) {
        QString text;
        switch (work) {
        case EndCommit:
            text = tr("Committing the transaction on %1...");
            break;
        case EndRollback:
            text = tr("Rolling back the transaction on %1...");
            break;
        default:
            text = tr("Disconnecting from %1...");
            break;
        }
        const QString name = QCoreApplication::applicationName();
        OdixWait wait(parent, name.isEmpty() ? QStringLiteral("Vantorel") : name,
            text.arg(stringConnectedDSN), tr("Stop &Waiting"));
        wait.run(isDone, bound);
    } else {
        std::unique_lock<std::mutex> lock(end->mutex);
        end->condition.wait_for(lock, std::chrono::milliseconds(bound), [&end] { return end->done; });
    }

    bool started = false;
    bool givenUp = false;
    {
        std::lock_guard<std::mutex> lock(end->mutex);
        if (!end->done) {
            end->givenUp = true;
            started = end->started;
            bGivenUp = true;
            givenUp = true;
        }
    }
    if (givenUp) {
        if (pstarted)
            *pstarted = started;
        doAfterGiveUp();
        return EndGivenUp;
    }
    // What the call had to say, which its thread could not tell.
    doEmitMessagesAfter(pbefore);
    switch (work) {
    case EndCommit:
    case EndRollback:
        if (!end->bResult)
            doTransactionResult(false, parent, end->stringFailure);
        break;
    case EndDisconnect:
        doAfterDisconnect(end->bWasConnected);
        break;
    case EndNothing:
        break;
    }
    if (pdone)
        *pdone = end->bResult;
    return EndDone;
}

void OdixConnection::doEmitMessagesAfter(ODBCObject* pafter)
{
    if (!podixenvironment)
        return;
    for (ODBCObject* p = pafter ? pafter->pNext : listMessages.pFirst; p; p = p->pNext)
        emit podixenvironment->signalMessage(static_cast<ODBCMessage*>(p));
}

void OdixConnection::doDelete(OdixConnection* connection, OdixEnvironment* environment)
{
    if (connection && connection->pendwork) {
        const std::shared_ptr<OdixEndWork> end = connection->pendwork;
        std::unique_lock<std::mutex> lock(end->mutex);
        if (end->givenUp && !end->released) {
            // The window's statements go now, in the window's thread (their handles went with the
            // session); the rest goes with the thread that releases the session.
            std::vector<OdixStatement*> statements;
            {
                std::lock_guard<std::mutex> listLock(connection->mutexStatements);
                statements.assign(connection->setStatements.begin(), connection->setStatements.end());
            }
            lock.unlock();
            for (OdixStatement* pstatement : statements)
                delete pstatement;
            connection->disconnect();
            connection->moveToThread(nullptr);
            if (environment) {
                environment->disconnect();
                environment->moveToThread(nullptr);
            }
            lock.lock();
            if (!end->released) {
                end->environment = environment;
                end->ownerGone = true;
                return;
            }
        }
    }
    delete connection;
    delete environment;
}
