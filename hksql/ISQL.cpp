// The interactive SQL shell.

#include "ISQL.h"

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCMessage.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <sql.h>
#include <sqlext.h>

#include <readline/history.h>
#include <readline/readline.h>

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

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

const char* const szShow = "\nshow\nshow driver [name]\nshow dsn [name]\nshow catalog [catalog]\nshow schema "
                           "[[catalog.]schema]\nshow table [[[catalog.]schema.]table]\nshow column "
                           "[[[[catalog.]schema.]table.]column]\nshow types\ncommit \nrollback \n\nNOTE: use "
                           "%% as a wildcard as needed\n\n\n";

const char* const szHelp = "\n  HELP  \n        \n  show  \n  quit  \n\n";

// Longest part of the logon, in bytes.
constexpr size_t nMaxLogonPart = 300;
// Longest value shown in the padded and HTML output, in bytes.
constexpr size_t nMaxValueBytes = 300;
// Widest column of the padded output.
constexpr int nMaxDisplayWidth = 300;
// Wide characters read from a column value at a time.
constexpr size_t nDataUnits = 4096;

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the first `nBytes` bytes or less of a UTF-8 text that ends on a whole character.
size_t cutLength(const std::string& string, size_t nBytes)
{
    if (string.size() <= nBytes)
        return string.size();
    size_t n = nBytes;
    while (n > 0 && isContinuation(string[n]))
        --n;
    return n;
}

// Cuts a UTF-8 text to at most `nBytes` bytes without splitting a character.
void cutText(std::string* pstring, size_t nBytes)
{
    pstring->resize(cutLength(*pstring, nBytes));
}

// Appends a text left-aligned in a field of `nWidth` bytes, cut to the field when longer.
void appendField(std::string* pstringOut, const std::string& string, int nWidth)
{
    const size_t nField = nWidth > 0 ? size_t(nWidth) : 0;
    const size_t n = cutLength(string, nField);
    pstringOut->append(string, 0, n);
    pstringOut->append(nField - n, ' ');
}

// Appends a text padded with blanks to at least `nWidth` bytes (never cut).
void appendPadded(std::string* pstringOut, const std::string& string, size_t nWidth)
{
    pstringOut->append(string);
    if (string.size() < nWidth)
        pstringOut->append(nWidth - string.size(), ' ');
}

// Appends a text with the characters that HTML gives a meaning escaped.
void appendHTML(std::string* pstringOut, const std::string& string)
{
    for (char c : string) {
        switch (c) {
        case '<':
            pstringOut->append("&lt;");
            break;
        case '>':
            pstringOut->append("&gt;");
            break;
        case '&':
            pstringOut->append("&amp;");
            break;
        case '"':
            pstringOut->append("&quot;");
            break;
        case '\'':
            pstringOut->append("&#39;");
            break;
        default:
            pstringOut->push_back(c);
        }
    }
}

// Appends a text with every occurrence of the quote text doubled.
void appendQuoted(std::string* pstringOut, const std::string& string, const std::string& stringQuote)
{
    if (stringQuote.empty()) {
        pstringOut->append(string);
        return;
    }
    size_t nFrom = 0;
    for (;;) {
        const size_t n = string.find(stringQuote, nFrom);
        if (n == std::string::npos)
            break;
        pstringOut->append(string, nFrom, n + stringQuote.size() - nFrom);
        pstringOut->append(stringQuote);
        nFrom = n + stringQuote.size();
    }
    pstringOut->append(string, nFrom, std::string::npos);
}

// Number of characters of a UTF-8 text.
int characterCount(const std::string& string)
{
    int n = 0;
    for (char c : string)
        if (!isContinuation(c))
            ++n;
    return n;
}

// Converts text of the locale's multibyte character set to UTF-8; false when it is not valid.
bool localeToUTF8(const char* psz, std::string* pstringOut)
{
    std::mbstate_t state {};
    const char* p = psz;
    size_t nLeft = strlen(psz);
    while (nLeft > 0) {
        wchar_t wc = 0;
        const size_t n = mbrtowc(&wc, p, nLeft, &state);
        if (n == size_t(-1) || n == size_t(-2))
            return false;
        if (n == 0)
            break;
        char buffer[4];
        const int nBytes = u8_wc_toutf8(buffer, uint32_t(wc));
        pstringOut->append(buffer, size_t(nBytes));
        p += n;
        nLeft -= n;
    }
    return true;
}

// The UTF-8 form of wide text of `nUnits` units, up to the first NUL.
std::string fromWide(const SQLWCHAR* p, size_t nUnits)
{
    size_t n = 0;
    while (n < nUnits && p[n])
        ++n;
    std::string string;
    str_appendFromSQLTCHAR(string, p, n);
    return string;
}

// A wide text for the driver manager, or null for a missing text.
struct WideText
{
    explicit WideText(const char* psz)
    {
        if (psz) {
            vector = u8_toSQLTCHAR(psz);
            bValid = true;
        }
    }
    SQLWCHAR* data() { return bValid ? vector.data() : nullptr; }
    SQLSMALLINT length() const { return bValid ? SQLSMALLINT(SQL_NTS) : SQLSMALLINT(0); }

    std::vector<SQLWCHAR> vector;
    bool bValid = false;
};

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

// Overwrites a text in place, so that a password leaves no copy behind.
void wipe(std::string* pstring)
{
    volatile char* p = pstring->data();
    for (size_t n = 0; n < pstring->size(); ++n)
        p[n] = 0;
    pstring->clear();
}

} // namespace

ISQL::ISQL()
    : penvironment(new ODBCEnvironment)
{ }

ISQL::~ISQL()
{
    delete penvironment; // deletes the connection and the statement with it
    if (pfile) {
        pfile->close();
        delete pfile;
    }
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
            case 'f':
                if (!openFile(pszValue)) {
                    doError("[hksql]ERROR: Failed to open file: %s\n", pszValue);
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
        WideText wideDSN(stringDSN.c_str());
        WideText wideUID(stringUID.c_str());
        WideText widePWD(stringPWD.c_str());
        const SQLRETURN nReturn = pconnection->doConnect(
            wideDSN.data(), SQL_NTS, wideUID.data(), SQL_NTS, widePWD.data(), SQL_NTS);
        std::fill(widePWD.vector.begin(), widePWD.vector.end(), SQLWCHAR(0));
        wipe(&stringPWD);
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

    if (!bAutoCommit && !pconnection->endTransaction()) {
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to end transaction\n");
        return false;
    }

    if (!ODBCSucceeded(pconnection->doDisconnect())) {
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to properly disconnect\n");
        return false;
    }
    return true;
}

bool ISQL::doProcessInteractive()
{
    doPrint("Connected to:\n %s\n\n", stringDSN.c_str());
    doPrint("Locale encoding:%s\n", stringLocale.c_str());
    doPrint("%s\n", bAutoCommit ? "AutoCommit Enabled. " : "AutoCommit disabled by default. ");

    std::string stringPending;
    char cQuote = 0;
    const char cTerminator = stringTerminator.empty() ? '\0' : stringTerminator[0];
    std::string stringLine;

    for (;;) {
        const char* pszPrompt;
        if (cQuote)
            pszPrompt = stringPending.empty() ? "SQL (text currently in quotes)> "
                                              : "SQL (text currently in quotes)>-";
        else
            pszPrompt = stringPending.empty() ? "SQL> " : "SQL>-";

        bool bValid = true;
        stringLine.clear();
        if (bFileOpen) {
            if (!utf8_readLine(&stringLine))
                break;
            doWrite(pszPrompt, strlen(pszPrompt));
            doWrite(stringLine);
        } else if (!readTerminalLine(pszPrompt, &stringLine, &bValid)) {
            break;
        }

        // A line that continues a quoted text is part of that text, never one of the commands.
        bool bHandled = false;
        if (bValid && !cQuote && !doProcessCommand(stringLine, &bHandled))
            break;

        bool bTerminated = false;
        if (bValid && !stringLine.empty()) {
            unsigned char nCode = 0;
            if (!isUTF8String(stringLine.c_str(), &nCode)) {
                doError("[hksql]ERROR: Input string not encoded in local encoding %s\n\t use option -f when "
                        "executing from encoded files\n\t Code: %d\n",
                    stringLocale.c_str(), int(nCode));
            } else if (stringLine[0] != '\n') {
                bool bBreak = !stringPending.empty();
                for (char c : stringLine) {
                    if (c == '\n' || c == '\0')
                        break;
                    if (c == cTerminator && !cQuote) {
                        if (!stringPending.empty()) {
                            doExecuteSQL(stringPending);
                            stringPending.clear();
                        }
                        bTerminated = true;
                        bBreak = false;
                        continue;
                    }
                    if (!cQuote && (c == '\'' || c == '"'))
                        cQuote = c;
                    else if (cQuote && c == cQuote)
                        cQuote = 0;
                    if (bBreak) {
                        // Lines of one statement keep their line break between them.
                        stringPending.push_back('\n');
                        bBreak = false;
                    }
                    stringPending.push_back(c);
                }
            }
        }
        if (bTerminated || bHandled)
            stringPending.clear();
    }
    return true;
}

bool ISQL::readTerminalLine(const char* pszPrompt, std::string* pstringLine, bool* pbValid)
{
    fflush(stdout);
    char* pszLine = readline(pszPrompt);
    if (!pszLine)
        return false;
    add_history(pszLine);
    *pbValid = true;
    if (bLocaleUTF8) {
        pstringLine->assign(pszLine);
    } else if (!localeToUTF8(pszLine, pstringLine)) {
        doError("[hksql]ERROR: Input string not encoded in local encoding %s\n\t use option -f when "
                "executing from encoded files\n\t Code: %d\n",
            stringLocale.c_str(), 2);
        *pbValid = false;
    }
    free(pszLine);
    pstringLine->push_back('\n');
    return true;
}

void ISQL::doAskPassword()
{
    fflush(stdout);
    fputs("Password: ", stderr);
    fflush(stderr);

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

bool ISQL::doProcessCommand(const std::string& stringLine, bool* pbHandled)
{
    *pbHandled = false;
    if (stringLine.empty())
        return true;

    std::string stringCommand;
    stringCommand.reserve(stringLine.size());
    for (char c : stringLine)
        if (c != '\r' && c != '\n')
            stringCommand.push_back(c);
    if (stringCommand.empty())
        return true;

    auto begins = [&](const char* psz) { return stringCommand.compare(0, strlen(psz), psz) == 0; };

    if (stringCommand == "quit" || stringCommand == "exit")
        return false;

    if (begins("show")) {
        *pbHandled = true;
        return doExecuteShow(stringCommand.size() > 4 ? stringCommand.c_str() + 5 : nullptr);
    }

    if (stringCommand == "help") {
        *pbHandled = true;
        doWrite(szHelp, strlen(szHelp));
        return true;
    }

    if (begins("commit")) {
        *pbHandled = true;
        if (pconnection->commitTransaction()) {
            doPrint("Transaction commited.\n");
            return true;
        }
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to commit the transaction\n");
        return false;
    }

    if (begins("rollback")) {
        *pbHandled = true;
        if (pconnection->rollbackTransaction()) {
            doPrint("Transaction rollbacked.\n");
            return true;
        }
        // The work stays open: ending the shell now would commit it on the way out.
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to rollback the transaction\n");
        return true;
    }

    return true;
}

bool ISQL::doExecuteShow(const char* pszText)
{
    if (!pszText || !*pszText || strcmp(pszText, "show") == 0) {
        doPrint(szShow);
        return true;
    }

    const std::string stringText = pszText;
    auto begins = [&](const char* psz) { return stringText.compare(0, strlen(psz), psz) == 0; };
    // The pattern after "<word> " when the character after the word is a blank.
    auto pattern = [&](size_t nWord) -> const char* {
        return stringText.size() > nWord && stringText[nWord] == ' ' ? pszText + nWord + 1 : nullptr;
    };

    SQLRETURN nReturn;
    const char* pszError;
    if (begins("driver"))
        return doShowDrivers();
    if (begins("dsn"))
        return doShowDataSources();
    if (begins("catalog")) {
        const char* psz = pattern(7);
        WideText wideCatalog(psz ? psz : "%");
        WideText wideNone(nullptr);
        nReturn = pstatement->getTables(wideCatalog.data(), wideCatalog.length(), wideNone.data(),
            wideNone.length(), wideNone.data(), wideNone.length(), wideNone.data(), wideNone.length());
        pszError = "[hksql]ERROR: Failed to get catalogs\n";
    } else if (begins("schema")) {
        const char* psz = pattern(6);
        WideText wideSchema(psz ? psz : "%");
        WideText wideNone(nullptr);
        nReturn = pstatement->getTables(wideNone.data(), wideNone.length(), wideSchema.data(),
            wideSchema.length(), wideNone.data(), wideNone.length(), wideNone.data(), wideNone.length());
        pszError = "[hksql]ERROR: Failed to get schemas\n";
    } else if (begins("table")) {
        const char* psz = pattern(5);
        if (!psz && stringText != "table")
            return true;
        WideText wideTable(psz);
        WideText wideType("TABLE");
        WideText wideNone(nullptr);
        nReturn = pstatement->getTables(wideNone.data(), wideNone.length(), wideNone.data(),
            wideNone.length(), wideTable.data(), wideTable.length(), wideType.data(), wideType.length());
        pszError = "[hksql]ERROR: Failed to get tables\n";
    } else if (begins("column")) {
        // "column" alone lists the columns of every table.
        WideText wideTable(stringText.size() > 7 ? pszText + 7 : nullptr);
        WideText wideNone(nullptr);
        nReturn = pstatement->getColumns(wideNone.data(), wideNone.length(), wideNone.data(),
            wideNone.length(), wideTable.data(), wideTable.length(), wideNone.data(), wideNone.length());
        pszError = "[hksql]ERROR: While requesting column listing\n";
    } else if (begins("types")) {
        nReturn = pstatement->getTypeInfo(0);
        pszError = "[hksql]ERROR: Failed to get type info\n";
    } else {
        return true;
    }

    if (!ODBCSucceeded(nReturn)) {
        doError("%s", pszError);
        doShowMessages(pstatement);
        return false;
    }

    if (bHTML) {
        doWriteHeaderHTMLTable();
        doWriteBodyHTMLTable();
        doWriteFooterHTMLTable();
    } else {
        doWriteHeaderNormal();
        doWriteFooterNormal(doWriteBodyNormal());
    }
    return true;
}

bool ISQL::doShowDrivers()
{
    std::string stringOut(16, '\t');
    stringOut += '\n';
    appendPadded(&stringOut, "  Driver                 First Attribute", 127);
    stringOut += '\n';
    stringOut.append(127, '-');
    stringOut += '\n';
    doWrite(stringOut);

    std::vector<SQLWCHAR> vectorDescription(839);
    std::vector<SQLWCHAR> vectorAttributes(4095);
    SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
    SQLRETURN nReturn;
    for (;;) {
        SQLSMALLINT nDescription = 0;
        SQLSMALLINT nAttributes = 0;
        nReturn = penvironment->getDriver(nDirection, vectorDescription.data(),
            SQLSMALLINT(vectorDescription.size()), &nDescription, vectorAttributes.data(),
            SQLSMALLINT(vectorAttributes.size()), &nAttributes);
        if (!ODBCSucceeded(nReturn))
            break;
        nDirection = SQL_FETCH_NEXT;
        stringOut = "  ";
        appendPadded(&stringOut, fromWide(vectorDescription.data(), vectorDescription.size()), 50);
        stringOut += "   ";
        appendPadded(&stringOut, fromWide(vectorAttributes.data(), vectorAttributes.size()), 100);
        stringOut += "  \n";
        doWrite(stringOut);
    }
    doWrite(std::string(126, ' ') + '\n');

    if (nReturn != SQL_NO_DATA) {
        doError("[hksql]ERROR: While getting driver listing\n");
        doShowMessages(penvironment);
        return false;
    }
    return true;
}

bool ISQL::doShowDataSources()
{
    const std::string stringBlank = std::string(127, ' ') + '\n';
    std::string stringOut = stringBlank;
    appendPadded(&stringOut, "  Data Source Name       Description", 127);
    stringOut += '\n';
    stringOut.append(127, '-');
    stringOut += '\n';
    doWrite(stringOut);

    std::vector<SQLWCHAR> vectorName(163);
    std::vector<SQLWCHAR> vectorDescription(403);
    SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
    SQLRETURN nReturn;
    for (;;) {
        SQLSMALLINT nName = 0;
        SQLSMALLINT nDescription = 0;
        nReturn = penvironment->getDataSource(nDirection, vectorName.data(), SQLSMALLINT(vectorName.size()),
            &nName, vectorDescription.data(), SQLSMALLINT(vectorDescription.size()), &nDescription);
        if (!ODBCSucceeded(nReturn))
            break;
        nDirection = SQL_FETCH_NEXT;
        stringOut = "  ";
        appendPadded(&stringOut, fromWide(vectorName.data(), vectorName.size()), 3);
        stringOut += "   ";
        appendPadded(&stringOut, fromWide(vectorDescription.data(), vectorDescription.size()), 3);
        stringOut += "  \n";
        doWrite(stringOut);
    }
    doWrite(stringBlank);

    if (nReturn != SQL_NO_DATA) {
        doError("[hksql]ERROR: While getting data source listing\n");
        doShowMessages(penvironment);
        return false;
    }
    return true;
}

bool ISQL::doExecuteSQL(const std::string& stringSQL)
{
    if (!bAutoCommit && !pconnection->beginTransaction()) {
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to disable auto commit\n");
        return false;
    }

    std::vector<SQLWCHAR> vectorSQL = u8_toSQLTCHAR(stringSQL);

    auto failed = [&](const char* pszError) {
        doWrite(stringSQL);
        doWrite("\n\n", 2);
        doError("%s", pszError);
        doShowMessages(pstatement);
        return false;
    };

    SQLRETURN nReturn = pstatement->doPrepare(vectorSQL.data(), SQL_NTS);
    if (!ODBCSucceeded(nReturn))
        return failed("[hksql]ERROR: While preparing statement\n");

    // A searched UPDATE or DELETE that changes no row gives SQL_NO_DATA: that is no failure.
    nReturn = pstatement->getExecute();
    if (!ODBCSucceeded(nReturn) && nReturn != SQL_NO_DATA)
        return failed("[hksql]ERROR: While executing statement\n");

    SQLSMALLINT nCount = 0;
    nReturn = pstatement->getNumResultCols(&nCount);
    if (!ODBCSucceeded(nReturn))
        return failed("[hksql]ERROR: While requesting number of columns\n");

    const bool bInsert = !stringTable.empty();
    int nRows = 0;
    if (nCount > 0) {
        if (bInsert) {
            doWriteBodyInsertTable();
        } else if (bHTML) {
            doWriteHeaderHTMLTable();
            doWriteBodyHTMLTable();
        } else {
            doWriteHeaderNormal();
            nRows = doWriteBodyNormal();
        }
    }
    if (!bInsert) {
        if (bHTML)
            doWriteFooterHTMLTable();
        else
            doWriteFooterNormal(nRows);
    }
    // Notes of a statement without rows belong to it, not to the next statement's rows.
    if (pstatement->getMessages()->pFirst)
        doShowMessages(pstatement);
    return true;
}

void ISQL::doDisplayErrors(ODBCObjectList* plistMessages)
{
    for (ODBCObject* p = plistMessages->pFirst; p; p = p->pNext) {
        const ODBCMessage* pmessage = static_cast<const ODBCMessage*>(p);
        doPrint("%s %s %s\n", pmessage->getTypeText(), pmessage->szSqlState,
            pmessage->pszMessage ? pmessage->pszMessage : "");
    }
    plistMessages->doClear();
}

void ISQL::doShowMessages(ODBCOperation* poperation)
{
    if (bVerbose)
        doDisplayErrors(poperation->getMessages());
    else
        poperation->getMessages()->doClear();
}

bool ISQL::doDescribeResult()
{
    SQLSMALLINT nCount = 0;
    if (!ODBCSucceeded(pstatement->getNumResultCols(&nCount)))
        nCount = 0;
    nColumns = nCount;
    vectorWidths.assign(size_t(nColumns) + 1, 0);
    return nColumns > 0;
}

std::string ISQL::getColumnLabel(int nColumn)
{
    SQLWCHAR szLabel[1028 / sizeof(SQLWCHAR)] = {};
    SQLSMALLINT nLength = 0;
    if (!ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_LABEL, szLabel, SQLSMALLINT(sizeof szLabel), &nLength, nullptr)))
        return std::string();
    return fromWide(szLabel, sizeof szLabel / sizeof(SQLWCHAR) - 1);
}

int ISQL::getOptimalDisplayWidth(int nColumn)
{
    int nWidth = 10;
    SQLLEN nDisplay = 0;
    if (ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &nDisplay)))
        nWidth = nDisplay > SQLLEN(nMaxDisplayWidth) ? nMaxDisplayWidth + 1 : int(nDisplay);
    nWidth = std::max(nWidth, characterCount(getColumnLabel(nColumn)));
    if (nMaxWidth > 0 && nWidth >= nMaxWidth)
        nWidth = nMaxWidth;
    if (nWidth > nMaxDisplayWidth || nWidth < 0)
        nWidth = nMaxDisplayWidth;
    return nWidth;
}

void ISQL::getColumnText(int nColumn, size_t nLimit, std::string* pstringValue, bool* pbNull)
{
    *pbNull = false;
    pstringValue->clear();
    if (vectorData.empty())
        vectorData.resize(nDataUnits + 1);
    const SQLLEN nBufferBytes = SQLLEN(vectorData.size() * sizeof(SQLWCHAR));
    const SQLHSTMT hstmt = pstatement->getStmt();
    vectorLong.clear();
    bool bFirst = true;
    for (;;) {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(
            hstmt, SQLUSMALLINT(nColumn), SQL_C_WCHAR, vectorData.data(), nBufferBytes, &nIndicator);
        if (nReturn == SQL_NO_DATA)
            break;
        if (!ODBCSucceeded(nReturn)) {
            pstatement->doErrors(ODBCMessage::Error);
            vectorLong.clear();
            break;
        }
        if (nIndicator == SQL_NULL_DATA) {
            *pbNull = true;
            vectorLong.clear();
            break;
        }
        // A part that did not fit fills the buffer but for the terminating NUL.
        const bool bMore = nReturn == SQL_SUCCESS_WITH_INFO
            && (nIndicator == SQL_NO_TOTAL || nIndicator > nBufferBytes - SQLLEN(sizeof(SQLWCHAR)));
        const size_t nUnits = std::min(vectorData.size() - 1,
            bMore ? vectorData.size() - 1 : size_t(std::max<SQLLEN>(nIndicator, 0)) / sizeof(SQLWCHAR));
        if (bFirst && !bMore) {
            str_appendFromSQLTCHAR(*pstringValue, vectorData.data(), nUnits);
            return;
        }
        bFirst = false;
        vectorLong.insert(vectorLong.end(), vectorData.begin(), vectorData.begin() + std::ptrdiff_t(nUnits));
        if (!bMore || (nLimit > 0 && vectorLong.size() >= nLimit))
            break;
    }
    str_appendFromSQLTCHAR(*pstringValue, vectorLong.data(), vectorLong.size());
}

void ISQL::doWriteHeaderNormal()
{
    doDescribeResult();
    std::string stringLabels;
    std::string stringSeparator;
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        const int nWidth = getOptimalDisplayWidth(nColumn);
        vectorWidths[size_t(nColumn)] = nWidth;
        stringLabels += "  ";
        appendField(&stringLabels, getColumnLabel(nColumn), nWidth);
        stringSeparator += ' ';
        stringSeparator.append(size_t(nWidth) + 1, '-');
    }
    doWrite("\n", 1);
    doWrite(stringLabels + '\n');
    doWrite(stringSeparator + '\n');
}

int ISQL::doWriteBodyNormal()
{
    int nRows = 0;
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    for (;;) {
        const SQLRETURN nReturn = pstatement->getFetch();
        if (!ODBCSucceeded(nReturn))
            break;
        stringRow.clear();
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            stringRow += "  ";
            getColumnText(nColumn, nMaxValueBytes, &stringValue, &bNull);
            appendField(&stringRow, stringValue, vectorWidths[size_t(nColumn)]);
        }
        stringRow += '\n';
        doWrite(stringRow);
        ++nRows;
    }
    if (pstatement->getMessages()->pFirst) {
        doShowMessages(pstatement);
        doError("[hksql]INFO: There were warnings or errors\n");
        return 0;
    }
    return nRows;
}

void ISQL::doWriteFooterNormal(int nRows)
{
    doWrite("\n", 1);
    if (nRows > 0) {
        doPrint("%d rows returned\n", nRows);
        return;
    }
    SQLLEN nCount = -1;
    pstatement->getRowCount(&nCount);
    if (nCount >= 1)
        doPrint("%ld rows affected\n", long(nCount));
}

void ISQL::doWriteHeaderHTMLTable()
{
    doDescribeResult();
    std::string stringOut = "<table BORDER>\n<tr BGCOLOR=#000099>\n";
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        stringOut += "<td>\n<font face=Arial,Helvetica><font color=#FFFFFF>\n";
        appendHTML(&stringOut, getColumnLabel(nColumn));
        stringOut += "\n</font></font>\n</td>\n";
    }
    stringOut += "</tr>\n";
    doWrite(stringOut);
}

void ISQL::doWriteBodyHTMLTable()
{
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    // Rows delivered with a note are rows all the same.
    while (ODBCSucceeded(pstatement->getFetch())) {
        stringRow = "<tr>\n";
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            getColumnText(nColumn, nMaxValueBytes, &stringValue, &bNull);
            cutText(&stringValue, nMaxValueBytes);
            stringRow += "<td>\n<font face=Arial,Helvetica>\n";
            appendHTML(&stringRow, stringValue);
            stringRow += "</font>\n</td>\n";
        }
        stringRow += "</tr>\n";
        doWrite(stringRow);
    }
}

void ISQL::doWriteFooterHTMLTable()
{
    doWrite("</table>\n", 9);
}

void ISQL::doWriteBodyInsertTable()
{
    doDescribeResult();
    std::vector<bool> vectorQuoted(size_t(nColumns) + 1, false);
    size_t nFrom = 0;
    while (nFrom <= stringQuoteColumns.size()) {
        size_t nComma = stringQuoteColumns.find(',', nFrom);
        if (nComma == std::string::npos)
            nComma = stringQuoteColumns.size();
        const std::string stringNumber
            = stringQuoteColumns.substr(nFrom, std::min<size_t>(nComma - nFrom, 99));
        if (!stringNumber.empty()) {
            const int n = atoi(stringNumber.c_str());
            if (n >= 0 && n < nColumns)
                vectorQuoted[size_t(n) + 1] = true;
        }
        nFrom = nComma + 1;
    }

    const std::string stringStart = "INSERT INTO " + stringTable + " VALUES ( ";
    const std::string stringEnd = " )" + stringTerminator + "\n";
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    while (ODBCSucceeded(pstatement->getFetch())) {
        stringRow = stringStart;
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            if (nColumn > 1)
                stringRow += ", ";
            getColumnText(nColumn, 0, &stringValue, &bNull);
            if (bNull) {
                stringRow += "NULL";
            } else if (vectorQuoted[size_t(nColumn)]) {
                stringRow += stringQuote;
                appendQuoted(&stringRow, stringValue, stringQuote);
                stringRow += stringQuote;
            } else {
                stringRow += stringValue;
            }
        }
        stringRow += stringEnd;
        doWrite(stringRow);
    }
}

bool ISQL::openFile(const char* pszFile)
{
    if (pfile) {
        pfile->close();
        delete pfile;
    }
    pfile = new QFile(QString::fromLocal8Bit(pszFile));
    bFileOpen = pfile->open(QIODevice::ReadOnly);
    stringFileBuffer.clear();
    bFileAtEnd = false;
    pdecoder.reset();
    return bFileOpen;
}

bool ISQL::setFileEncoding(const char* pszEncoding)
{
    QStringDecoder decoder(pszEncoding);
    if (!decoder.isValid())
        return false;
    stringFileEncoding = pszEncoding;
    return true;
}

void ISQL::printEncodingsAv()
{
    std::string stringOut = "\nEncodings available :\n\n";
    int nColumn = 0;
    for (int n = 0; n < int(QStringConverter::System); ++n) {
        char szName[64];
        snprintf(
            szName, sizeof szName, "%-20s", QStringConverter::nameForEncoding(QStringConverter::Encoding(n)));
        stringOut += szName;
        stringOut += ++nColumn % 4 == 0 ? '\n' : '\t';
    }
    stringOut += '\n';
    doWrite(stringOut);
}

bool ISQL::utf8_readLine(std::string* pstringLine)
{
    for (;;) {
        const size_t nEnd = stringFileBuffer.find('\n');
        if (nEnd != std::string::npos) {
            size_t nLength = nEnd;
            if (nLength > 0 && stringFileBuffer[nLength - 1] == '\r')
                --nLength;
            pstringLine->assign(stringFileBuffer, 0, nLength);
            pstringLine->push_back('\n');
            stringFileBuffer.erase(0, nEnd + 1);
            return true;
        }
        if (bFileAtEnd) {
            if (stringFileBuffer.empty())
                return false;
            pstringLine->swap(stringFileBuffer);
            stringFileBuffer.clear();
            if (pstringLine->back() == '\r')
                pstringLine->pop_back();
            pstringLine->push_back('\n');
            return true;
        }

        const QByteArray bytes = pfile->read(65536);
        if (!pdecoder) {
            // A byte-order mark decides the encoding; otherwise the chosen one, or the locale's.
            if (const auto encoding = QStringConverter::encodingForData(bytes))
                pdecoder = std::make_unique<QStringDecoder>(*encoding);
            else if (!stringFileEncoding.empty())
                pdecoder = std::make_unique<QStringDecoder>(stringFileEncoding.c_str());
            else
                pdecoder = std::make_unique<QStringDecoder>(QStringConverter::System);
        }
        if (bytes.isEmpty()) {
            bFileAtEnd = true;
            const QString stringRest = pdecoder->decode(QByteArray());
            stringFileBuffer += stringRest.toStdString();
            continue;
        }
        const QString stringText = pdecoder->decode(bytes);
        stringFileBuffer += stringText.toStdString();
    }
}

void ISQL::doWrite(const char* psz, size_t nLength)
{
    if (bLocaleUTF8) {
        fwrite(psz, 1, nLength, stdout);
        return;
    }
    // Another character set: characters it cannot hold are written as '?'.
    std::string stringOut;
    std::mbstate_t state {};
    size_t n = 0;
    while (n < nLength) {
        uint32_t nChar = 0;
        int nIndex = 0;
        char szOne[5] = {};
        const int nSequence = std::min<int>(u8_seqlen(psz + n), int(nLength - n));
        memcpy(szOne, psz + n, size_t(std::max(nSequence, 1)));
        nChar = u8_nextchar(szOne, &nIndex);
        n += size_t(std::max(nSequence, 1));
        char szMultibyte[MB_LEN_MAX];
        const size_t nBytes = wcrtomb(szMultibyte, wchar_t(nChar), &state);
        if (nBytes == size_t(-1)) {
            stringOut += '?';
            state = std::mbstate_t {};
        } else {
            stringOut.append(szMultibyte, nBytes);
        }
    }
    fwrite(stringOut.data(), 1, stringOut.size(), stdout);
}

void ISQL::doPrint(const char* pszFormat, ...)
{
    char szBuffer[512];
    va_list args;
    va_start(args, pszFormat);
    const int n = vsnprintf(szBuffer, sizeof szBuffer, pszFormat, args);
    va_end(args);
    if (n < 0)
        return;
    if (size_t(n) < sizeof szBuffer) {
        doWrite(szBuffer, size_t(n));
        return;
    }
    std::vector<char> vectorBuffer(size_t(n) + 1);
    va_start(args, pszFormat);
    vsnprintf(vectorBuffer.data(), vectorBuffer.size(), pszFormat, args);
    va_end(args);
    doWrite(vectorBuffer.data(), size_t(n));
}

void ISQL::doError(const char* pszFormat, ...)
{
    fflush(stdout);
    va_list args;
    va_start(args, pszFormat);
    vfprintf(stderr, pszFormat, args);
    va_end(args);
    fflush(stderr);
}
