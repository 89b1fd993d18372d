#include "OdixConnection.h"

#include "ModalSeam.h"
#include "OdixConnectDialog.h"
#include "OdixConnectWait.h"
#include "OdixEnvironment.h"
#include "OdixSession.h"
#include "OdixSqlDriver.h"
#include "OdixSqlResult.h"
#include "OdixStatement.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

#include <algorithm>
#include <string>

#include <sqlext.h>
#include <sqlucode.h>

namespace {

// The setting of the login time-out, in seconds (0: none).
const char kLoginTimeoutKey[] = "/Farrowgate/Odix/Defaults/LoginTimeout";

// How long a disconnect waits for the statements of other threads after cancelling them.
const int kDisconnectWaitMs = 10000;
// How long a commit or rollback of the window waits for a call of another thread to end.
const int kEndTransactionWaitMs = 500;

// The connect of the handle to the data source as the user (ODBCConnectCall::getFetchingConnect:
// psqlODBC fetches a select's rows through a cursor). The texts are copied into the call, the
// password's copy overwritten once it has returned.
ODBCConnectCall::Call getConnectCall(const QString& dsn, const QString& uid, const QString& pwd)
{
    OdixSQLTCHAR argDSN = ConvToSQLTCHAR(dsn);
    OdixSQLTCHAR argUID = ConvToSQLTCHAR(uid);
    OdixSQLTCHAR argPWD = ConvToSQLTCHAR(pwd);
    ODBCConnectCall::Call call = ODBCConnectCall::getFetchingConnect(argDSN.data(), argUID.data(), argPWD.data());
    std::fill(argPWD.begin(), argPWD.end(), SQLWCHAR(0));
    return call;
}

// An unregistered database over a driver of ours: QSqlDatabase's constructor for that is protected.
class OdixDatabase : public QSqlDatabase
{
public:
    explicit OdixDatabase(QSqlDriver* driver)
        : QSqlDatabase(driver)
    { }
};

} // namespace

OdixConnection::OdixConnection(OdixEnvironment* penvironment)
    : QObject(nullptr)
    , ODBCConnection(penvironment)
    , podixenvironment(penvironment)
    , session(std::make_shared<OdixSession>())
{
    setObjectName(QStringLiteral("OdixConnection"));
    session->pconnection = this;
}

OdixConnection::~OdixConnection()
{
    // A session given up goes with the thread that releases it (doDelete).
    if (hDbc && !bGivenUp)
        doDisconnect();
    // The statements of the results are children of this connection and go with it.
    const bool bLocked = session->lock.tryLockForWrite(3 * kDisconnectWaitMs);
    if (!bLocked)
        qWarning("[OdixConnection] Deleted while statements of another thread still run");
    const QSet<OdixSqlResult*> results = session->getResults();
    for (OdixSqlResult* presult : results)
        presult->doDetach();
    session->pconnection = nullptr;
    if (bLocked)
        session->lock.unlock();
    // The statements go while the connection is whole: the window's leave its list.
    doDeleteChildren();
}

bool OdixConnection::doConnect(QWidget* parent, QString* dsn, QString* uid, QString* pwd, bool askPassword)
{
    if (bGivenUp) {
        doMessage(ODBCMessage::Error,
            "[Odix++] doConnect(): The session given up is still held by a call that has not returned: "
            "connect again once it has");
        return false;
    }
    if (bConnected)
        return true;
    if (bConnecting) {
        doMessage(ODBCMessage::Error, "[Odix++] doConnect(): A connect is under way already");
        return false;
    }
    QString stringDSN = dsn ? *dsn : QString();
    QString stringUID = uid ? *uid : QString();
    QString stringPWD = pwd ? *pwd : QString();
    const bool bAskPassword = bPromptPassword || askPassword;
    if (bPromptDataSourceName || bPromptUserID || bAskPassword) {
        OdixConnectDialog dialog(
            parent, podixenvironment, bPromptDataSourceName, bPromptUserID, bAskPassword);
        dialog.setValues(stringDSN, stringUID, stringPWD);
        if (ModalSeam::exec(&dialog) != QDialog::Accepted)
            return false;
        if (bPromptDataSourceName)
            stringDSN = dialog.getDataSourceName();
        if (bPromptUserID)
            stringUID = dialog.getUserID();
        if (bAskPassword)
            stringPWD = dialog.getPassword();
        if (dsn)
            *dsn = stringDSN;
        if (uid)
            *uid = stringUID;
        if (pwd)
            *pwd = stringPWD;
    }
    // The driver is called in a thread of its own: the window goes on meanwhile, and the user
    // may give the connect up. The connection has no handle meanwhile.
    const unsigned long nTimeout = getLoginTimeout();
    setSQL_ATTR_LOGIN_TIMEOUT(nTimeout);
    const QPointer<OdixConnection> self(this);
    OdixConnectWait wait(parent, stringDSN, nTimeout);
    bConnecting = true;
    const OdixConnectWait::Outcome outcome = wait.run(this, getConnectCall(stringDSN, stringUID, stringPWD));
    if (!self)
        return false;
    bConnecting = false;
    const std::string name = stringDSN.toStdString();
    switch (outcome) {
    case OdixConnectWait::Returned:
        break;
    case OdixConnectWait::NotStarted:
        return false;
    case OdixConnectWait::Cancelled:
        doMessage(
            ODBCMessage::Info, ("[Odix++] doConnect(): The connect to " + name + " was cancelled.").c_str());
        return false;
    case OdixConnectWait::TimedOut:
        doMessage(ODBCMessage::Error,
            ("[Odix++] doConnect(): " + name + " did not answer within " + std::to_string(nTimeout)
                + " seconds: the connect was given up.")
                .c_str());
        return false;
    }
    {
        // Threads that look at the session see it either before or after the connect.
        QWriteLocker locker(&session->lock);
        const SQLRETURN nReturn = wait.finish(this);
        if (!ODBCSucceeded(nReturn) || !bConnected)
            return false;
        stringConnectedDSN = stringDSN;
        beginTransaction();
        doReadProduct();
        session->stringProduct = stringDBMSName;
    }
    setTransactionState(TransactionNone);
    emit signalConnected();
    return true;
}

SQLRETURN OdixConnection::doDisconnect()
{
    // A session given up is not the window's to end any more.
    if (bGivenUp)
        return SQL_SUCCESS;
    if (!hDbc)
        return SQL_ERROR;
    bool bWasConnected = false;
    const SQLRETURN nReturn = doCloseSession(&bWasConnected);
    doAfterDisconnect(bWasConnected);
    return nReturn;
}

SQLRETURN OdixConnection::doCloseSession(bool* pbWasConnected)
{
    *pbWasConnected = bConnected;
    // What other threads run on the session is cancelled (in a thread of its own: a cancel may
    // wait for the server), and they are waited for a bounded time.
    if (!session->lock.tryLockForWrite()) {
        doCancelLater();
        if (!session->lock.tryLockForWrite(kDisconnectWaitMs)) {
            doMessage(ODBCMessage::Error,
                "[Odix++] doDisconnect(): Statements of another thread are still running on the connection");
            return SQL_ERROR;
        }
    }
    SQLRETURN nReturn = SQL_SUCCESS;
    if (bConnected) {
        // The statements close first; then what is left of the transaction is rolled back, as
        // every server does at the end of a session: a driver may refuse to disconnect while a
        // transaction is open (SQLite's does), even one of queries only.
        nReturn = doFreeStatements();
        if (ODBCSucceeded(nReturn))
            doReport(SQLEndTran(SQL_HANDLE_DBC, hDbc, SQL_ROLLBACK));
    }
    if (ODBCSucceeded(nReturn))
        nReturn = ODBCConnection::doDisconnect();
    if (!bConnected)
        session->stringProduct.clear();
    session->lock.unlock();
    return nReturn;
}

void OdixConnection::doAfterDisconnect(bool bWasConnected)
{
    if (bWasConnected && !bConnected) {
        setTransactionState(TransactionNone);
        stringConnectedDSN.clear();
        stringDBMSName.clear();
        stringDBMSVersion.clear();
        stringIdentifierQuote.clear();
        stringSearchPatternEscape.clear();
        bSearchPatternEscapeRead = false;
        emit signalDisconnected();
    }
}

unsigned long OdixConnection::getLoginTimeout()
{
    bool ok = false;
    const int seconds
        = QSettings().value(QLatin1String(kLoginTimeoutKey), int(defaultLoginTimeout)).toInt(&ok);
    if (!ok || seconds < 0)
        return defaultLoginTimeout;
    return std::min(static_cast<unsigned long>(seconds), maxLoginTimeout);
}

QString OdixConnection::getInfoText(SQLUSMALLINT nInfoType)
{
    if (!getIsConnected())
        return QString();
    SQLWCHAR szValue[256] = {};
    SQLSMALLINT nBytes = 0;
    if (!ODBCSucceeded(getInfo(nInfoType, szValue, SQLSMALLINT(sizeof(szValue)), &nBytes)))
        return QString();
    int nChars = nBytes / int(sizeof(SQLWCHAR));
    if (nChars > 255)
        nChars = 255;
    return ConvFromSQLTCHAR(szValue, nChars);
}

void OdixConnection::doReadProduct()
{
    stringDBMSName = getInfoText(SQL_DBMS_NAME);
    stringDBMSVersion = getInfoText(SQL_DBMS_VER);
    stringIdentifierQuote = getInfoText(SQL_IDENTIFIER_QUOTE_CHAR);
}

QString OdixConnection::getDBMSName()
{
    return getIsConnected() ? stringDBMSName : QString();
}

QString OdixConnection::getDBMSVersion()
{
    return getIsConnected() ? stringDBMSVersion : QString();
}

int OdixConnection::getServerVersion()
{
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = leading.match(getDBMSVersion());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString OdixConnection::getSearchPatternEscape()
{
    if (!getIsConnected())
        return QString();
    if (!bSearchPatternEscapeRead) {
        stringSearchPatternEscape = getInfoText(SQL_SEARCH_PATTERN_ESCAPE);
        bSearchPatternEscapeRead = true;
    }
    return stringSearchPatternEscape;
}

bool OdixConnection::doTransactionResult(bool bDone, QWidget* parent, const QString& text)
{
    if (!bDone && parent) {
        // The box speaks for the program, as its other boxes do.
        const QString name = QCoreApplication::applicationName();
        ModalSeam::warning(parent, name.isEmpty() ? QStringLiteral("Vantorel") : name, text);
    }
    return bDone;
}

bool OdixConnection::doEndTransaction(
    SQLSMALLINT nCompletion, const char* pszName, QWidget* parent, const QString& text, QString* ptext)
{
    if (ptext)
        *ptext = text;
    if (bGivenUp) {
        doMessage(ODBCMessage::Error,
            (std::string("[Odix++] ") + pszName
                + "(): The session was given up: its transaction is left to the server")
                .c_str());
        if (ptext)
            *ptext = getGivenUpText(GivenUpStatement);
        return doTransactionResult(false, parent, getGivenUpText(GivenUpStatement));
    }
    // The driver is called only while no other thread is in a call on the session: this call would
    // wait for it, perhaps without end (a statement that runs on a server that has stopped
    // answering). The wait for a call that is about to end is short.
    if (!session->lock.tryLockForWrite(kEndTransactionWaitMs)) {
        doMessage(ODBCMessage::Error,
            (std::string("[Odix++] ") + pszName
                + "(): A statement of another thread is still running on the connection")
                .c_str());
        const QString busy = tr("The transaction on %1 cannot end now: a statement is still running on it.")
                                 .arg(stringConnectedDSN);
        if (ptext)
            *ptext = busy;
        return doTransactionResult(false, parent, busy);
    }
    struct Unlock
    {
        QReadWriteLock& lock;
        ~Unlock() { lock.unlock(); }
    } unlock {session->lock};
    bool bDone = false;
    // A commit on a session that has ended commits nothing, also when the driver answers it with
    // success: it is told as the loss it is, before and after SQLEndTran.
    const bool bCommit = nCompletion == SQL_COMMIT;
    bool bLost = bCommit && getIsLost();
    if (hDbc && bCommit && !bLost && getIsRolledBack()) {
        // The server rolled the transaction back when a statement failed in it: its COMMIT would
        // roll back, and nothing is left to keep. The transaction ends as what it is.
        const QString text = getRolledBackText();
        if (ptext)
            *ptext = text;
        doReport(SQLEndTran(SQL_HANDLE_DBC, hDbc, SQL_ROLLBACK));
        setTransactionState(TransactionNone);
        doMessage(ODBCMessage::Error,
            (std::string("[Odix++] ") + pszName
                + "(): The server rolled back the transaction after a statement failed in it: nothing was "
                  "committed.")
                .c_str());
        return doTransactionResult(false, parent, text);
    }
    if (!hDbc) {
        doMessage(ODBCMessage::Error, (std::string("[Odix++] ") + pszName + "(): Not connected").c_str());
    } else if (!bLost) {
        const std::string invalid
            = std::string("[Odix++] ") + pszName + "(): SQLEndTran() produced an invalid return value.";
        bDone = ODBCSucceeded(doReturn(SQLEndTran(SQL_HANDLE_DBC, hDbc, nCompletion), invalid.c_str()));
        bLost = bCommit && getIsLost();
    }
    if (bLost) {
        bDone = false;
        doMessage(ODBCMessage::Error,
            (std::string("[Odix++] ") + pszName
                + "(): The connection has been lost: the transaction was not committed.")
                .c_str());
        // The session and its transaction are gone, and this failure says so: nothing is left
        // open to commit, roll back or ask about again.
        setTransactionState(TransactionNone);
        if (ptext)
            *ptext = getLostText();
        return doTransactionResult(false, parent, getLostText());
    }
    if (bDone)
        setTransactionState(TransactionNone);
    return doTransactionResult(bDone, parent, text);
}

OdixConnection::TransactionState OdixConnection::getTransactionState() const
{
    // A session given up keeps nothing for the window to end.
    if (bGivenUp)
        return TransactionNone;
    return TransactionState(session->transactionState.load());
}

void OdixConnection::setTransactionState(TransactionState state)
{
    if (state == TransactionNone) {
        session->transactionBegun = false;
        doForgetTransaction();
    }
    if (session->transactionState.exchange(int(state)) != int(state))
        emit signalTransactionChanged();
}

void OdixConnection::doStatementRan(bool changes)
{
    const int wanted = changes ? TransactionChanges : TransactionQueries;
    int current = session->transactionState.load();
    while (current < wanted && !session->transactionState.compare_exchange_weak(current, wanted)) { }
    if (current < wanted)
        emit signalTransactionChanged();
}

void OdixConnection::doTransactionEnded()
{
    setTransactionState(TransactionNone);
}

QString OdixConnection::getLostText() const
{
    return tr("The connection to %1 has been lost: the transaction was not committed, and its changes are "
              "lost.")
        .arg(stringConnectedDSN);
}

QString OdixConnection::getRolledBackText() const
{
    const QString statement = QString::fromStdString(getRolledBackStatement());
    const int before = int(getStatementsBeforeRollback());
    if (statement.isEmpty())
        return tr("The server rolled back the transaction on %1 after a statement failed in it: what the %n "
                  "statement(s) run in it did is lost, and nothing was committed.",
            nullptr, before)
            .arg(stringConnectedDSN);
    return tr("The server rolled back the transaction on %1 when a statement failed in it (%2): what the %n "
              "statement(s) before it did is lost, and nothing was committed.",
        nullptr, before)
        .arg(stringConnectedDSN, statement);
}

bool OdixConnection::doCommit(QWidget* parent)
{
    return doEndTransaction(SQL_COMMIT, "doCommit", parent, tr("The transaction could not be committed."));
}

bool OdixConnection::doRollback(QWidget* parent)
{
    return doEndTransaction(
        SQL_ROLLBACK, "doRollback", parent, tr("The transaction could not be rolled back."));
}

bool OdixConnection::doBeginTransaction(QWidget* parent)
{
    const bool bDone = !bGivenUp && hDbc && beginTransaction();
    return doTransactionResult(bDone, parent, tr("A new transaction could not be begun."));
}

bool OdixConnection::doCancel()
{
    return session->doCancelRunning();
}

void OdixConnection::doCancelLater()
{
    OdixSession::doCancelLater(session);
}

bool OdixConnection::getIsConnected()
{
    return !bGivenUp && ODBCConnection::getIsConnected();
}

SQLHDBC OdixConnection::getDbc()
{
    return bGivenUp ? SQL_NULL_HDBC : ODBCConnection::getDbc();
}

QSqlDatabase OdixConnection::getDatabase(bool open, const QString& connectionName)
{
    if (!connectionName.isEmpty())
        return QSqlDatabase::database(connectionName, open);
    return getDatabaseOn(session, open);
}

QSqlDatabase OdixConnection::getDatabaseOn(const std::shared_ptr<OdixSession>& session, bool open)
{
    OdixDatabase database(new OdixSqlDriver(session));
    if (open)
        database.open();
    return database;
}

QSqlDatabase OdixConnection::getNewDatabase(const QString& connectionName)
{
    return QSqlDatabase::addDatabase(new OdixSqlDriver(session), connectionName);
}

OdixStatement* OdixConnection::getNewQuery(const QString& sql)
{
    auto* pstatement = new OdixStatement(this);
    if (!ODBCSucceeded(pstatement->slotExecute(sql, false))) {
        delete pstatement;
        return nullptr;
    }
    return pstatement;
}

ODBCMessage* OdixConnection::getNewMessage(
    ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode)
{
    if (podixenvironment)
        return podixenvironment->getNewMessage(nType, pszSqlState, pszText, nNativeCode);
    return ODBCConnection::getNewMessage(nType, pszSqlState, pszText, nNativeCode);
}
