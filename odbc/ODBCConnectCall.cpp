#include "ODBCConnectCall.h"

#include "ODBCConnection.h"
#include "utf8.h"

#include <sqlext.h>
#include <odbcinst.h>
#include <sqlucode.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A terminated wide text copied, or an empty one for none.
std::vector<SQLWCHAR> copyWide(const SQLWCHAR* psz)
{
    std::vector<SQLWCHAR> text;
    if (psz) {
        while (*psz)
            text.push_back(*psz++);
    }
    text.push_back(0);
    return text;
}

// The text and its length for the driver manager: an empty text goes as none (the driver
// manager's conversion of a text given as SQL_NTS reads past its end, so the length is counted).
SQLWCHAR* argument(std::vector<SQLWCHAR>& text, SQLSMALLINT* pnLength)
{
    *pnLength = SQLSMALLINT(text.size() - 1);
    return *pnLength > 0 ? text.data() : nullptr;
}

void wipe(std::vector<SQLWCHAR>& text)
{
    std::fill(text.begin(), text.end(), SQLWCHAR(0));
}

void append(std::vector<SQLWCHAR>* ptext, const char* psz)
{
    while (*psz)
        ptext->push_back(SQLWCHAR(static_cast<unsigned char>(*psz++)));
}

void append(std::vector<SQLWCHAR>* ptext, const std::vector<SQLWCHAR>& text)
{
    ptext->insert(ptext->end(), text.begin(), text.end() - 1);
}

// An entry of a section of odbc.ini or odbcinst.ini (user and system files, as the driver
// manager reads them); false when there is none.
bool getProfileString(
    const std::vector<SQLWCHAR>& section, const char* pszEntry, const char* pszFile, std::vector<SQLWCHAR>* presult)
{
    const std::vector<SQLWCHAR> entry = u8_toSQLTCHAR(pszEntry);
    const std::vector<SQLWCHAR> none = u8_toSQLTCHAR("");
    const std::vector<SQLWCHAR> file = u8_toSQLTCHAR(pszFile);
    // Room for a driver's path too.
    std::vector<SQLWCHAR> buffer(1025, 0);
    const int n = SQLGetPrivateProfileStringW(
        section.data(), entry.data(), none.data(), buffer.data(), int(buffer.size()), file.data());
    if (n <= 0)
        return false;
    if (presult) {
        const auto end = std::find(buffer.begin(), buffer.end(), SQLWCHAR(0));
        presult->assign(buffer.begin(), end);
        presult->push_back(0);
    }
    return true;
}

// Whether the data source's driver is psqlODBC (psqlodbcw.so, psqlodbca.so, PSQLODBC35W.DLL): the
// data source names the driver's file or its entry in the drivers' file.
bool getIsPsqlOdbc(const std::vector<SQLWCHAR>& dsn)
{
    std::vector<SQLWCHAR> driver;
    if (!getProfileString(dsn, "Driver", "odbc.ini", &driver))
        return false;
    std::vector<SQLWCHAR> file = driver;
    if (std::find(driver.begin(), driver.end(), SQLWCHAR('/')) == driver.end()
        && std::find(driver.begin(), driver.end(), SQLWCHAR('\\')) == driver.end())
        getProfileString(driver, "Driver", "odbcinst.ini", &file);
    auto start = file.begin();
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (*it == SQLWCHAR('/') || *it == SQLWCHAR('\\'))
            start = it + 1;
    }
    static const char szName[] = "psqlodbc";
    for (const char* p = szName; *p; ++p, ++start) {
        if (start == file.end() || *start >= 0x80 || std::tolower(int(*start)) != *p)
            return false;
    }
    return true;
}

bool getIsSpace(SQLWCHAR c)
{
    return c <= 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Whether a terminated text goes into a connection string as it stands: nothing that the
// driver manager would read as a separator or a brace, no blank at either end.
bool getIsPlain(const std::vector<SQLWCHAR>& text)
{
    const size_t n = text.size() - 1;
    if (n > 0 && (getIsSpace(text.front()) || getIsSpace(text[n - 1])))
        return false;
    for (size_t i = 0; i < n; ++i) {
        const SQLWCHAR c = text[i];
        if (c == SQLWCHAR(';') || c == SQLWCHAR('{') || c == SQLWCHAR('}') || c == SQLWCHAR('='))
            return false;
    }
    return true;
}

} // namespace

long ODBCConnectCall::getWaitMilliseconds(unsigned long nLoginTimeout)
{
    if (nLoginTimeout == 0)
        return -1;
    const unsigned long nMaxSeconds = 24UL * 3600UL;
    return long(std::min(nLoginTimeout, nMaxSeconds) + nGraceSeconds) * 1000L;
}

ODBCConnectCall::Call ODBCConnectCall::getConnect(
    const SQLWCHAR* pszDSN, const SQLWCHAR* pszUID, const SQLWCHAR* pszPWD)
{
    auto texts = std::make_shared<std::vector<std::vector<SQLWCHAR>>>(
        std::vector<std::vector<SQLWCHAR>> {copyWide(pszDSN), copyWide(pszUID), copyWide(pszPWD)});
    return [texts](SQLHDBC hDbc) {
        SQLSMALLINT nDSN = 0;
        SQLSMALLINT nUID = 0;
        SQLSMALLINT nPWD = 0;
        SQLWCHAR* dsn = argument((*texts)[0], &nDSN);
        SQLWCHAR* uid = argument((*texts)[1], &nUID);
        SQLWCHAR* pwd = argument((*texts)[2], &nPWD);
        const SQLRETURN nReturn = SQLConnectW(hDbc, dsn, nDSN, uid, nUID, pwd, nPWD);
        wipe((*texts)[2]);
        return nReturn;
    };
}

ODBCConnectCall::Call ODBCConnectCall::getDriverConnect(const SQLWCHAR* pszConnection)
{
    auto text = std::make_shared<std::vector<SQLWCHAR>>(copyWide(pszConnection));
    return [text](SQLHDBC hDbc) {
        SQLSMALLINT nLength = 0;
        SQLWCHAR* connection = argument(*text, &nLength);
        const SQLRETURN nReturn
            = SQLDriverConnectW(hDbc, nullptr, connection, nLength, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        wipe(*text);
        return nReturn;
    };
}

std::shared_ptr<ODBCConnectCall> ODBCConnectCall::start(
    ODBCConnection* pconnection, Call call, std::function<void()> done)
{
    if (!pconnection || !call)
        return nullptr;
    const SQLHDBC hDbc = pconnection->doLendHandle();
    if (!hDbc)
        return nullptr;
    std::shared_ptr<ODBCConnectCall> self(new ODBCConnectCall);
    self->hDbc = hDbc;
    self->call = std::move(call);
    self->done = std::move(done);
    try {
        std::thread(&ODBCConnectCall::run, self).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the handle goes back unused, and the connection is as it was.
        self->bTaken = true;
        pconnection->doTakeConnectHandle(hDbc, SQL_ERROR, nullptr);
        pconnection->listMessages.doAppend(pconnection->getNewMessage(ODBCMessage::Error, nullptr,
            "[Varnix++] doConnect(): No thread could be started for the connect.", -1));
        return nullptr;
    }
    return self;
}

ODBCConnectCall::~ODBCConnectCall() = default;

void ODBCConnectCall::run(std::shared_ptr<ODBCConnectCall> self)
{
    const SQLRETURN nResult = self->call(self->hDbc);
    std::unique_lock<std::mutex> lock(self->mutex);
    // The texts of the call, the password among them, go now.
    self->call = nullptr;
    self->nReturn = nResult;
    self->bFinished = true;
    if (self->bAbandoned) {
        const SQLHDBC hDbc = self->hDbc;
        self->hDbc = SQL_NULL_HDBC;
        lock.unlock();
        release(hDbc, nResult);
        return;
    }
    // Still under the lock: whoever gives the call up waits until the notice is out.
    if (self->done)
        self->done();
    self->done = nullptr;
    self->condition.notify_all();
}

void ODBCConnectCall::release(SQLHDBC hDbc, SQLRETURN nReturn)
{
    if (!hDbc)
        return;
    if (SQL_SUCCEEDED(nReturn))
        SQLDisconnect(hDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
}

bool ODBCConnectCall::waitFor(long nMilliseconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (nMilliseconds < 0) {
        condition.wait(lock, [this] { return bFinished; });
        return true;
    }
    return condition.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [this] { return bFinished; });
}

bool ODBCConnectCall::getFinished()
{
    std::lock_guard<std::mutex> lock(mutex);
    return bFinished;
}

SQLRETURN ODBCConnectCall::finish(ODBCConnection* pconnection)
{
    SQLHDBC hHandle = SQL_NULL_HDBC;
    SQLRETURN nResult = SQL_ERROR;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!bFinished || bAbandoned || bTaken)
            return SQL_ERROR;
        bTaken = true;
        hHandle = hDbc;
        hDbc = SQL_NULL_HDBC;
        nResult = nReturn;
    }
    if (!pconnection) {
        release(hHandle, nResult);
        return SQL_ERROR;
    }
    return pconnection->doTakeConnectHandle(
        hHandle, nResult, "[Varnix++] doConnect(): The connect produced an invalid return value.");
}

void ODBCConnectCall::abandon()
{
    SQLHDBC hHandle = SQL_NULL_HDBC;
    SQLRETURN nResult = SQL_ERROR;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (bAbandoned || bTaken)
            return;
        bAbandoned = true;
        done = nullptr;
        if (!bFinished)
            return; // the call's thread lets the handle go when the driver returns
        hHandle = hDbc;
        hDbc = SQL_NULL_HDBC;
        nResult = nReturn;
    }
    // A disconnect may take its time as well: it is not waited for.
    try {
        std::thread(&ODBCConnectCall::release, hHandle, nResult).detach();
    } catch (const std::system_error&) {
        release(hHandle, nResult);
    }
}

std::vector<SQLWCHAR> ODBCConnectCall::getCursorFetchConnection(
    const SQLWCHAR* pszDSN, const SQLWCHAR* pszUID, const SQLWCHAR* pszPWD)
{
    const std::vector<SQLWCHAR> dsn = copyWide(pszDSN);
    const std::vector<SQLWCHAR> uid = copyWide(pszUID);
    if (dsn.size() <= 1 || !getIsPlain(dsn) || !getIsPlain(uid) || !getIsPsqlOdbc(dsn)
        || getProfileString(dsn, "UseDeclareFetch", "odbc.ini", nullptr))
        return std::vector<SQLWCHAR>();
    std::vector<SQLWCHAR> text;
    append(&text, "DSN=");
    append(&text, dsn);
    if (uid.size() > 1) {
        append(&text, ";UID=");
        append(&text, uid);
    }
    if (pszPWD && *pszPWD) {
        append(&text, ";PWD={");
        for (const SQLWCHAR* p = pszPWD; *p; ++p) {
            text.push_back(*p);
            if (*p == SQLWCHAR('}'))
                text.push_back(*p);
        }
        text.push_back(SQLWCHAR('}'));
    }
    append(&text, ";UseDeclareFetch=1;Fetch=4096");
    text.push_back(0);
    return text;
}

ODBCConnectCall::Call ODBCConnectCall::getFetchingConnect(
    const SQLWCHAR* pszDSN, const SQLWCHAR* pszUID, const SQLWCHAR* pszPWD)
{
    std::vector<SQLWCHAR> text = getCursorFetchConnection(pszDSN, pszUID, pszPWD);
    if (text.empty())
        return getConnect(pszDSN, pszUID, pszPWD);
    Call call = getDriverConnect(text.data());
    // The text holds the password.
    wipe(text);
    return call;
}
