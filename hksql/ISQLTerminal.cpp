// ISQL: the terminal loop (prompts, reading lines from the terminal or the statement file,
// collecting statements up to the terminator), the shell's own commands, the "show" listings and
// running a statement.
#include "ISQL.h"
#include "ISQLCollector.h"
#include "ISQLText.h"

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCMessage.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <QStringConverter>

#include <sql.h>
#include <sqlext.h>

#include <readline/history.h>
#include <readline/readline.h>

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace isqltext;

namespace {

const char* const szShow = "\nshow\nshow driver [name]\nshow dsn [name]\nshow catalog [catalog]\nshow schema "
                           "[[catalog.]schema]\nshow table [[[catalog.]schema.]table]\nshow column "
                           "[[[[catalog.]schema.]table.]column]\nshow types\ncommit \nrollback \n\nNOTE: use "
                           "%% as a wildcard as needed\n\n\n";

const char* const szHelp = "\n  HELP  \n        \n  show  \n  quit  \n\n";

// How a statement ends the transaction on the server: 1 as a commit (COMMIT, END), 2 as a
// rollback (ROLLBACK, ABORT, but not ROLLBACK TO a savepoint), 0 not at all. `nSyntax` tells
// whether block comments nest (SQLSplitter::Syntax).
int getTransactionEnd(const std::string& stringSQL, int nSyntax)
{
    size_t n = 0;
    const size_t nSize = stringSQL.size();
    const bool bNested = nSyntax & SQLSplitter::SyntaxNestedComments;
    // Blanks and block comments before the first word.
    for (;;) {
        while (n < nSize && isspace(static_cast<unsigned char>(stringSQL[n])))
            ++n;
        if (stringSQL.compare(n, 2, "/*") != 0)
            break;
        int nDepth = 1;
        for (n += 2; n < nSize && nDepth > 0;) {
            if (stringSQL.compare(n, 2, "*/") == 0) {
                --nDepth;
                n += 2;
            } else if (bNested && stringSQL.compare(n, 2, "/*") == 0) {
                ++nDepth;
                n += 2;
            } else {
                ++n;
            }
        }
        if (nDepth > 0)
            return 0;
    }
    auto word = [&]() {
        std::string stringWord;
        while (n < nSize && isalpha(static_cast<unsigned char>(stringSQL[n])))
            stringWord.push_back(char(tolower(static_cast<unsigned char>(stringSQL[n++]))));
        while (n < nSize && isspace(static_cast<unsigned char>(stringSQL[n])))
            ++n;
        return stringWord;
    };
    const std::string stringFirst = word();
    const std::string stringSecond = word();
    if (stringSecond == "prepared" || stringSecond == "to")
        return 0;
    if (stringFirst == "commit" || stringFirst == "end")
        return 1;
    if (stringFirst == "rollback" || stringFirst == "abort")
        return 2;
    return 0;
}

} // namespace

bool ISQL::doProcessInteractive()
{
    doPrint("Connected to:\n %s\n\n", stringDSN.c_str());
    doPrint("Locale encoding:%s\n", stringLocale.c_str());
    doPrint("%s\n", bAutoCommit ? "AutoCommit Enabled. " : "AutoCommit disabled by default. ");

    // Statements are read as the connected product's own client reads them.
    nSyntax = getSyntax();
    doReadProduct();
    ISQLCollector collector(stringTerminator, nSyntax);
    // Ctrl+C cancels the statement that runs, stops the output of its rows or a statement file,
    // and drops the line typed at the prompt.
    interrupt.install();
    int nNotRun = 0; // statements of a line that an interruption kept from running
    const auto run = [this, &nNotRun](const std::string& stringSQL) {
        if (!bInterrupted && interrupt.doTake())
            bInterrupted = true;
        if (bInterrupted) {
            ++nNotRun;
            return;
        }
        doExecuteSQL(stringSQL);
    };
    std::string stringLine;

    for (;;) {
        const char* pszPrompt;
        if (collector.getInQuote())
            pszPrompt = collector.isPending() ? "SQL (text currently in quotes)>-"
                                              : "SQL (text currently in quotes)> ";
        else
            pszPrompt = collector.isPending() || !collector.getOpen().empty() ? "SQL>-" : "SQL> ";

        bool bValid = true;
        bInterrupted = false;
        nNotRun = 0;
        stringLine.clear();
        if (input.isOpen()) {
            if (interrupt.doTake()) {
                doError("[hksql]ERROR: Interrupted: the rest of the file was not run\n");
                bInputFailed = true;
                break;
            }
            if (!utf8_readLine(&stringLine)) {
                if (!input.getError().empty()) {
                    doError("[hksql]ERROR: %s\n", input.getError().c_str());
                    bInputFailed = true;
                } else if (!collector.getOpen().empty()) {
                    // What follows the open quote or comment was taken into it: that statement,
                    // and any after it, did not run.
                    doError("[hksql]ERROR: The file ends inside a %s (%s): the statement begun there was not "
                            "run\n",
                        collector.getInQuote() ? "quoted text" : "comment", collector.getOpen().c_str());
                    bInputFailed = true;
                }
                break;
            }
            doWrite(pszPrompt, strlen(pszPrompt));
            doWrite(stringLine);
        } else {
            bool bDropped = false;
            if (!readTerminalLine(pszPrompt, &stringLine, &bValid, &bDropped))
                break;
            if (bDropped) {
                // Ctrl+C at the prompt: the line and the statement begun are dropped.
                collector.doDropAll();
                continue;
            }
        }

        // A line that continues a quoted text or a comment is part of it, never one of the commands.
        bool bHandled = false;
        bool bWhole = false;
        if (bValid && collector.getOpen().empty() && !doProcessCommand(stringLine, &bHandled, &bWhole))
            break;

        bool bTerminated = false;
        if (bValid && !bWhole && !stringLine.empty()) {
            unsigned char nCode = 0;
            if (!isUTF8String(stringLine.c_str(), &nCode)) {
                doError("[hksql]ERROR: Input string not encoded in local encoding %s\n\t use option -f when "
                        "executing from encoded files\n\t Code: %d\n",
                    stringLocale.c_str(), int(nCode));
            } else {
                bTerminated = collector.doCollect(stringLine, run);
            }
        }
        if (bTerminated || bHandled)
            collector.doDropPending();
        if (bStop)
            break;
        if (bInterrupted) {
            if (input.isOpen()) {
                doError("[hksql]ERROR: Interrupted: the rest of the file was not run\n");
                bInputFailed = true;
                break;
            }
            if (nNotRun > 0)
                doError("[hksql]INFO: Interrupted: %d more statement(s) of the line were not run\n", nNotRun);
            // What the line left begun is dropped with it.
            collector.doDropAll();
        }
    }
    interrupt.uninstall();
    return true;
}

int ISQL::getSyntax()
{
    const std::string stringProduct = pconnection->getProductName();
    return SQLSplitter::getSyntaxOfProduct(
        QString::fromUtf8(stringProduct.data(), qsizetype(stringProduct.size())));
}

void ISQL::doReportRolledBack()
{
    const std::string stringStatement = pconnection->getRolledBackStatement();
    const long nBefore = pconnection->getStatementsBeforeRollback();
    if (stringStatement.empty())
        doError(
            "[hksql]ERROR: The server rolled back the transaction after a statement failed in it: what the "
            "%ld statement(s) run in it did is lost, and nothing was committed\n",
            nBefore);
    else
        doError(
            "[hksql]ERROR: The server rolled back the transaction when a statement failed in it (%s): what "
            "the %ld statement(s) before it did is lost, and nothing was committed\n",
            stringStatement.c_str(), nBefore);
}

namespace {

// The line that readline's callback interface handed over, and whether it did.
char* pszReadLine = nullptr;
bool bLineRead = false;

void takeReadLine(char* pszLine)
{
    pszReadLine = pszLine;
    bLineRead = true;
    // Without the handler, readline does not show the prompt again for the next line.
    rl_callback_handler_remove();
}

} // namespace

bool ISQL::readTerminalLine(const char* pszPrompt, std::string* pstringLine, bool* pbValid, bool* pbDropped)
{
    fflush(stdout);
    // Readline reads one character at a time, when the terminal has one, so that Ctrl+C (which the
    // shell catches itself) can end the wait at the prompt.
    rl_catch_signals = 0;
    pszReadLine = nullptr;
    bLineRead = false;
    *pbDropped = false;
    rl_callback_handler_install(pszPrompt, takeReadLine);
    const int fdWake = interrupt.getWakeFd();
    while (!bLineRead) {
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {fdWake, POLLIN, 0}};
        const int n = poll(fds, fdWake >= 0 ? 2 : 1, -1);
        if (n < 0 && errno != EINTR) {
            rl_callback_handler_remove();
            return false;
        }
        if (n <= 0)
            continue;
        if (fdWake >= 0 && (fds[1].revents & POLLIN) && interrupt.doTake()) {
            // Ctrl+C: the line typed is dropped, and the next prompt starts afresh.
            rl_free_line_state();
            rl_callback_sigcleanup();
            rl_echo_signal_char(SIGINT);
            rl_cleanup_after_signal();
            rl_callback_handler_remove();
            fputs("\n", rl_outstream ? rl_outstream : stdout);
            fflush(stdout);
            *pbDropped = true;
            return true;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
            rl_callback_read_char();
    }
    char* pszLine = pszReadLine;
    pszReadLine = nullptr;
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

bool ISQL::doProcessCommand(const std::string& stringLine, bool* pbHandled, bool* pbWhole)
{
    *pbHandled = false;
    *pbWhole = false;
    if (stringLine.empty())
        return true;

    std::string stringCommand;
    stringCommand.reserve(stringLine.size());
    for (char c : stringLine)
        if (c != '\r' && c != '\n')
            stringCommand.push_back(c);
    if (stringCommand.empty())
        return true;

    // A command word followed only by the terminator (the whole text, or its first character, which
    // is what ends a statement) is that command alone.
    if (!stringTerminator.empty()) {
        for (const char* pszWord : {"quit", "exit", "help", "show", "commit", "rollback"}) {
            const size_t nWord = strlen(pszWord);
            if (stringCommand.compare(0, nWord, pszWord) != 0)
                continue;
            const std::string stringRest = stringCommand.substr(nWord);
            if (stringRest == stringTerminator || stringRest == stringTerminator.substr(0, 1)) {
                stringCommand.resize(nWord);
                *pbWhole = true;
            }
            break;
        }
    }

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
        // What the server rolled back is told before the commit forgets it.
        const bool bRolledBack = pconnection->getIsRolledBack() && !pconnection->getIsLost();
        if (bRolledBack)
            doReportRolledBack();
        if (pconnection->commitTransaction()) {
            doPrint("Transaction commited.\n");
            return true;
        }
        bCommitFailed = true;
        bRolledBackAtCommit = bRolledBack;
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
    // Ctrl+C cancels the catalog call as it cancels a statement.
    if (!pstatement->getStmt())
        pstatement->doAlloc();
    else if (pstatement->getHaveCursor())
        pstatement->doCloseCursor();
    interrupt.doStartExecution(pstatement->getStmt());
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
        if (!psz && stringText != "table") {
            interrupt.doEndExecution();
            return true;
        }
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
        interrupt.doEndExecution();
        return true;
    }
    if (interrupt.doEndExecution()) {
        bInterrupted = true;
        if (!ODBCSucceeded(nReturn)) {
            // A listing cancelled by the user is no failure that ends the shell.
            doError("[hksql]INFO: The listing was cancelled\n");
            doShowMessages(pstatement);
            return true;
        }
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
        doWrite(stringSQL);
        doWrite("\n\n", 2);
        doShowMessages(pconnection);
        doError("[hksql]ERROR: Failed to disable auto commit\n");
        // A session that the server ended (KILL) refuses the setting already.
        if (pconnection->getIsLost())
            doError("[hksql]ERROR: The connection has been lost: the statement was not run\n");
        else
            doError("[hksql]ERROR: The statement was not run\n");
        return false;
    }

    // The statement goes to the driver as a terminated text, which a NUL would cut short: the
    // server would run only the part before it.
    if (stringSQL.find('\0') != std::string::npos) {
        doWrite(stringSQL);
        doWrite("\n\n", 2);
        doError("[hksql]ERROR: The statement holds a NUL character and is not run\n");
        return false;
    }
    if (bAutoCommit)
        return doRunStatement(stringSQL);

    // The transaction as the server holds it: a failed statement may have ended it there.
    const bool bWasRolledBack = pconnection->getIsRolledBack() && !pconnection->getIsLost();
    if (bWasRolledBack && getTransactionEnd(stringSQL, nSyntax) == 1)
        doReportRolledBack();
    pconnection->doStatementStarting();
    const bool bDone = doRunStatement(stringSQL);
    pconnection->doStatementDone(stringSQL, bDone);
    if (bDone && getTransactionEnd(stringSQL, nSyntax) != 0) {
        // The typed end of the transaction: a COMMIT of a transaction that the server rolled back
        // committed nothing, and fails as the commit command does.
        pconnection->doForgetTransaction();
        if (bWasRolledBack && getTransactionEnd(stringSQL, nSyntax) == 1) {
            bCommitFailed = true;
            bRolledBackAtCommit = true;
            bStop = true;
            doError("[hksql]ERROR: Failed to commit the transaction\n");
        }
    }
    return bDone;
}

bool ISQL::doRunStatement(const std::string& stringSQL)
{
    auto failed = [&](const char* pszError) {
        bDescribed = false;
        doWrite(stringSQL);
        doWrite("\n\n", 2);
        doError("%s", pszError);
        doShowMessages(pstatement);
        return false;
    };

    std::vector<SQLWCHAR> vectorSQL = u8_toSQLTCHAR(stringSQL);
    const bool bInsert = !stringTable.empty();
    // INSERT output writes the session's own string literals.
    if (bInsert)
        doReadStringRules();
    bDescribed = false;

    // Ctrl+C from here to the end of the execution cancels the statement on the server. (The
    // handle is made ready first, so that a cancel meets only the statement's own calls.)
    if (!pstatement->getStmt())
        pstatement->doAlloc();
    else if (pstatement->getHaveCursor())
        pstatement->doCloseCursor();
    interrupt.doStartExecution(pstatement->getStmt());
    SQLRETURN nReturn = pstatement->doPrepare(vectorSQL.data(), SQL_NTS);
    bool bPrepared = ODBCSucceeded(nReturn);
    // PostgreSQL's values of the kinds whose text its driver changes are read as the server's text.
    if (bPrepared && values.getProduct() == ISQLValueText::Product::PostgreSQL)
        bPrepared = doPrepareTextQuery(stringSQL);
    // A searched UPDATE or DELETE that changes no row gives SQL_NO_DATA: that is no failure.
    if (bPrepared)
        nReturn = pstatement->getExecute();
    if (interrupt.doEndExecution()) {
        // The rest of the line, or of the file, is not run either.
        bInterrupted = true;
        if (!ODBCSucceeded(nReturn) && nReturn != SQL_NO_DATA)
            return failed("[hksql]INFO: The statement was cancelled\n");
    }
    if (!bPrepared)
        return failed("[hksql]ERROR: While preparing statement\n");
    if (!ODBCSucceeded(nReturn) && nReturn != SQL_NO_DATA)
        return failed("[hksql]ERROR: While executing statement\n");

    SQLSMALLINT nCount = 0;
    nReturn = pstatement->getNumResultCols(&nCount);
    if (!ODBCSucceeded(nReturn))
        return failed("[hksql]ERROR: While requesting number of columns\n");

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
    bDescribed = false;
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

bool ISQL::openFile(const char* pszFile, std::string* pstringReason)
{
    return input.openFile(pszFile, pstringReason);
}

bool ISQL::setFileEncoding(const char* pszEncoding)
{
    return input.setEncoding(pszEncoding);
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
    return input.readLine(pstringLine);
}
