// ISQL: the options and the logon, connecting and disconnecting, and the password prompt. The
// terminal loop and the output lie in ISQLTerminal.cpp and ISQLOutput.cpp, the text helpers in
// ISQLText.cpp.
#include "ISQL.h"
#include "ISQLText.h"

#include "ODBCConnectCall.h"
#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <sql.h>
#include <sqlext.h>

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace isqltext;

namespace {

const char* const szSyntax = "\n"
                             "HK*SQL: Release 4.3 Production Unicode enabled \n"
                             "Usage:                                                        \n"
                             "       hksql [ [options] [logon] ]                            \n"
                             "\n"
                             "   Options:                                                   \n"
                             "\n"
                             "   -s         list data source names          \t\t           \n"
                             "   -r         list drivers                    \t\t           \n"
                             "   -w         wrap results in an HTML table   \t\t           \n"
                             "   -tTable    wrap results in INSERT SQL      \t\t           \n"
                             "   -qn,n,...  comma seperated list of column  \t\t           \n"
                             "              numbers where values should be  \t\t           \n"
                             "              quoted (use with -t)            \t\t           \n"
                             "   -ux        char to use to quote char data  \t\t           \n"
                             "   -ex        char(s) to use to terminate     \t\t           \n"
                             "              statements (i.e. use with -t)   \t\t           \n"
                             "   -mn        limit column display width to n \t\t           \n"
                             "   -a         make ODBC calls asynch          \t\t           \n"
                             "   -c         make autocommit calls.                          \n"
                             "              By default autocommit is disabled.              \n"
                             "   -fFile     execute statements from file                    \n"
                             "   -nEncoding encoding to use for reading the file            \n"
                             "   -lSeconds  login time-out in seconds       \t\t           \n"
                             "              (default 30; 0: no time-out)    \t\t           \n"
                             "   -v         verbose off.                    \t\t           \n"
                             "   --version  version                         \t\t           \n"
                             "\n"
                             "   Logon                                                      \n"
                             "\n"
                             "   UID/PWD@DSN\t                                               \n"
                             "\n"
                             "   UID - user, PWD - password, DSN - data source name \t       \n"
                             "\n"
                             "   Note                                                       \n"
                             "   Statements should end by default with a ';'\t               \n"
                             "   Dynamic help command.                                      \n"
                             "\n\n\n";

// Longest part of the logon, in bytes.
constexpr size_t nMaxLogonPart = 300;

// Terminal settings to restore when a signal arrives while the password is read without echo.
struct termios termiosSaved;
volatile sig_atomic_t bTermiosSaved = 0;

void restoreTerminal(int nSignal)
{
    if (bTermiosSaved)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &termiosSaved);
    signal(nSignal, SIG_DFL);
    raise(nSignal);
}

} // namespace

ISQL::ISQL()
    : penvironment(new ODBCEnvironment)
{ }

ISQL::~ISQL()
{
    delete penvironment; // deletes the connection and the statement with it
    wipe(&stringPWD);
}

void ISQL::setLocale(const char* pszLocale)
{
    stringLocale = pszLocale ? pszLocale : "";
    bLocaleUTF8 = locale_is_utf8(stringLocale.c_str());
}

bool ISQL::doParseArgs(int argc, char** argv)
{
    if (argc < 2) {
        fputs(szSyntax, stderr);
        return false;
    }

    for (int nArg = 1; nArg < argc; ++nArg) {
        char* pszArg = argv[nArg];
        if (pszArg[0] == '-') {
            const char* pszValue = pszArg + (pszArg[1] ? 2 : 1);
            switch (pszArg[1]) {
            case '-':
                printf("hksql 4.3\n");
                return false;
            case 'a':
                bAsynch = true;
                break;
            case 'c':
                bAutoCommit = true;
                break;
            case 'e':
                stringTerminator = pszValue;
                break;
            case 'f': {
                std::string stringReason;
                if (!openFile(pszValue, &stringReason)) {
                    doError("[hksql]ERROR: Failed to open file: %s: %s\n", pszValue, stringReason.c_str());
                    return false;
                }
                break;
            }
            case 'l':
                if (!setLoginTimeout(pszValue)) {
                    doError("[hksql]ERROR: Invalid login time-out: %s (a number of seconds from 0 to %lu)\n",
                        pszValue, nMaxLoginTimeout);
                    return false;
                }
                break;
            case 'm':
                nMaxWidth = atoi(pszValue);
                break;
            case 'n':
                if (!setFileEncoding(pszValue)) {
                    printEncodingsAv();
                    return false;
                }
                doPrint("Using files encoded as %s\n", pszValue);
                break;
            case 'q':
                stringQuoteColumns = pszValue;
                break;
            case 'r':
                doShowDrivers();
                return false;
            case 's':
                doShowDataSources();
                return false;
            case 't':
                stringTable = pszValue;
                break;
            case 'u':
                stringQuote = pszValue;
                break;
            case 'v':
                bVerbose = false;
                break;
            case 'w':
                bHTML = true;
                break;
            default:
                fputs(szSyntax, stderr);
                return false;
            }
            continue;
        }
        if (bLogon)
            continue;

        // UID/PWD@DSN: the user up to the first '/', the password after it up to the first '@',
        // the data source after the last '@'. Without '/', no password was given.
        bLogon = true;
        const std::string stringLogon = pszArg;
        const size_t nAt = stringLogon.find('@');
        const std::string stringHead = stringLogon.substr(0, nAt);
        if (nAt != std::string::npos)
            stringDSN = stringLogon.substr(stringLogon.rfind('@') + 1);
        const size_t nSlash = stringHead.find('/');
        stringUID = stringHead.substr(0, nSlash);
        if (nSlash != std::string::npos) {
            bPasswordGiven = true;
            stringPWD = stringHead.substr(nSlash + 1);
            // Keep the password out of the process list from now on.
            memset(pszArg + nSlash + 1, 'x', stringPWD.size());
        }
        cutText(&stringDSN, nMaxLogonPart);
        cutText(&stringUID, nMaxLogonPart);
        cutText(&stringPWD, nMaxLogonPart);
    }
    return true;
}

bool ISQL::doProcess()
{
    if (bLogon && !bPasswordGiven && !stringUID.empty() && isatty(STDIN_FILENO))
        doAskPassword();

    pconnection = new ODBCConnection(penvironment);

    {
        // The driver is called in a thread of its own, so that a data source that takes the
        // connection and never answers (or a driver that ignores the login time-out) cannot hold
        // the shell longer than the time-out and a grace.
        pconnection->setSQL_ATTR_LOGIN_TIMEOUT(nLoginTimeout);
        WideText wideDSN(stringDSN.c_str());
        WideText wideUID(stringUID.c_str());
        WideText widePWD(stringPWD.c_str());
        const std::shared_ptr<ODBCConnectCall> call = ODBCConnectCall::start(
            pconnection, ODBCConnectCall::getFetchingConnect(wideDSN.data(), wideUID.data(), widePWD.data()));
        std::fill(widePWD.vector.begin(), widePWD.vector.end(), SQLWCHAR(0));
        wipe(&stringPWD);
        if (call && !call->waitFor(ODBCConnectCall::getWaitMilliseconds(nLoginTimeout))) {
            call->abandon();
            doError("[hksql]ERROR: Failed to connect: %s did not answer within %lu seconds\n",
                stringDSN.c_str(), nLoginTimeout);
            doShowMessages(pconnection);
            return false;
        }
        const SQLRETURN nReturn = call ? call->finish(pconnection) : SQL_ERROR;
        if (!ODBCSucceeded(nReturn)) {
            doError("[hksql]ERROR: Failed to connect\n");
            doShowMessages(pconnection);
            return false;
        }
    }

    if (!bAutoCommit && !pconnection->beginTransaction()) {
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to disable auto commit\n");
        return false;
    }

    pstatement = new ODBCStatement(pconnection);
    if (bAsynch) {
        const SQLRETURN nReturn = pstatement->setSQL_ATTR_ASYNC_ENABLE(1);
        if (!ODBCSucceeded(nReturn)) {
            doShowMessages(pstatement);
            doError("[hksql]ERROR: Failed to turn asynch on\n");
            return false;
        }
    }
    doShowMessages(pstatement);

    doProcessInteractive();

    delete pstatement;
    pstatement = nullptr;

    // Turning autocommit on commits what is open: not on a session that has ended (some drivers
    // answer with success there), nor after a failed commit or a statement file that was not
    // read as written, whose work is rolled back instead.
    // (A session that the driver replaced by a new one lost the transaction too.)
    const bool bLost = pconnection->getIsLost() || (!bAutoCommit && !pconnection->doCheckSession());
    // A transaction that the server rolled back after a statement failed in it commits nothing.
    const bool bRolledBack = !bLost && !bAutoCommit && pconnection->getIsRolledBack();
    if (bLost) {
        doShowMessages(pconnection);
        doError(bAutoCommit ? "[hksql]ERROR: The connection has been lost\n"
                            : "[hksql]ERROR: The connection has been lost: what was not committed is lost\n");
    } else if (!bAutoCommit && (bCommitFailed || bInputFailed || bRolledBack)) {
        if (bRolledBack && !bInputFailed)
            doReportRolledBack();
        if (pconnection->rollbackTransaction() && !bRolledBackAtCommit)
            doError("[hksql]INFO: The open transaction was rolled back\n");
        doShowMessages(pconnection);
    } else if (!bAutoCommit && !pconnection->endTransaction()) {
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to end transaction\n");
        return false;
    }

    if (!ODBCSucceeded(pconnection->doDisconnect())) {
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to properly disconnect\n");
        return false;
    }
    return !bLost && !bCommitFailed && !bInputFailed && !bRolledBack;
}

bool ISQL::setLoginTimeout(const char* pszValue)
{
    if (!pszValue || !*pszValue)
        return false;
    unsigned long nSeconds = 0;
    for (const char* p = pszValue; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        nSeconds = nSeconds * 10 + static_cast<unsigned long>(*p - '0');
        if (nSeconds > nMaxLoginTimeout)
            return false;
    }
    nLoginTimeout = nSeconds;
    return true;
}

void ISQL::doAskPassword()
{
    fflush(stdout);

    // Echo goes off before the prompt shows, so that a password typed as soon as the prompt
    // appears is neither shown nor thrown away with the input flushed here.
    struct termios termiosOld;
    const bool bTerminal = tcgetattr(STDIN_FILENO, &termiosOld) == 0;
    struct sigaction actionOld[3];
    const int nSignals[3] = {SIGINT, SIGTERM, SIGQUIT};
    if (bTerminal) {
        termiosSaved = termiosOld;
        bTermiosSaved = 1;
        struct sigaction action;
        memset(&action, 0, sizeof action);
        action.sa_handler = restoreTerminal;
        for (int n = 0; n < 3; ++n)
            sigaction(nSignals[n], &action, &actionOld[n]);
        struct termios termiosQuiet = termiosOld;
        termiosQuiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &termiosQuiet);
    }
    fputs("Password: ", stderr);
    fflush(stderr);

    // Byte by byte, so that nothing typed after the password is taken from the terminal.
    std::string stringTyped;
    for (;;) {
        char c = 0;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        if (c != '\r')
            stringTyped.push_back(c);
    }

    if (bTerminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &termiosOld);
        bTermiosSaved = 0;
        for (int n = 0; n < 3; ++n)
            sigaction(nSignals[n], &actionOld[n], nullptr);
    }
    fputs("\n", stderr);

    if (bLocaleUTF8 || !localeToUTF8(stringTyped.c_str(), &stringPWD))
        stringPWD = stringTyped;
    wipe(&stringTyped);
    cutText(&stringPWD, nMaxLogonPart);
}
