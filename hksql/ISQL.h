// The interactive SQL shell: logs on to one ODBC data source, reads SQL text from the terminal
// (GNU readline with history) or from a file, collects each statement up to its terminator, runs
// it and prints the result as padded columns, as an HTML table or as INSERT statements.
#pragma once

#include "ISQLInput.h"
#include "ISQLInterrupt.h"
#include "ISQLValueText.h"

#include <sqltypes.h>

#include <memory>
#include <string>
#include <vector>

class ODBCConnection;
class ODBCEnvironment;
class ODBCObjectList;
class ODBCOperation;
class ODBCStatement;

class ISQL
{
public:
    ISQL();
    ~ISQL();

    ISQL(const ISQL&) = delete;
    ISQL& operator=(const ISQL&) = delete;

    // The locale in force, as setlocale reported it.
    void setLocale(const char* pszLocale);
    // Reads the options and the logon; false when the program is to stop (usage, listings,
    // version, or a bad option value). May blank out a password given on the command line.
    bool doParseArgs(int argc, char** argv);
    // Connects (giving up after the login time-out and a grace when the data source does not
    // answer), runs the main loop and disconnects; true when all of it worked: false also when a
    // commit failed, the server rolled back the transaction after a statement failed in it, the
    // statement file could not be read to its end as written, or the connection was lost on the
    // way (what was not committed is then lost; the work of a statement file that was not read
    // whole is rolled back).
    bool doProcess();

private:
    // Main loop: prompts, reads lines and collects statements up to the terminator.
    bool doProcessInteractive();
    // The shell's own commands. `pbHandled` tells whether the line was one, `pbWhole` whether it was
    // a command word followed only by the terminator, of which nothing goes to the database; false
    // to stop.
    bool doProcessCommand(const std::string& stringLine, bool* pbHandled, bool* pbWhole);
    // The "show" listings; `pszText` is the text after "show " (may be null).
    bool doExecuteShow(const char* pszText);
    // Runs one statement (UTF-8, without its terminator) and tells the connection what became of
    // it in the transaction.
    bool doExecuteSQL(const std::string& stringSQL);
    // Prepares and executes one statement and writes its result.
    bool doRunStatement(const std::string& stringSQL);
    // Says that the server rolled back the transaction after a statement failed in it, and what
    // was lost with it.
    void doReportRolledBack();
    // The statement syntax of the connected product (SQLSplitter::Syntax).
    int getSyntax();
    // Writes the messages of a list and clears it.
    void doDisplayErrors(ODBCObjectList* plistMessages);
    // Shows the messages of an operation when verbose, and clears them in every case.
    void doShowMessages(ODBCOperation* poperation);

    bool doShowDrivers();
    bool doShowDataSources();

    void doWriteHeaderNormal();
    int doWriteBodyNormal();
    void doWriteFooterNormal(int nRows);
    void doWriteHeaderHTMLTable();
    void doWriteBodyHTMLTable();
    void doWriteFooterHTMLTable();
    void doWriteBodyInsertTable();

    // The connected product, and how its session gives texts (after connecting).
    void doReadProduct();
    // Whether the session's string literals take backslash escapes (for INSERT output).
    void doReadStringRules();
    // PostgreSQL: when the prepared statement is a plain query whose columns of dates, times, truth
    // values or UUIDs the driver would give in a text of its own, prepares instead the query that
    // gives them as the server's own text, and describes the columns as the statement's. False only
    // when neither that query nor the statement itself is prepared in the end.
    bool doPrepareTextQuery(const std::string& stringSQL);
    // A column attribute that is a number (SQL_DESC_TYPE, SQL_DESC_CONCISE_TYPE ...), 0 when unknown.
    SQLLEN getColumnType(int nColumn, SQLUSMALLINT nField);
    // Whether a column's values are bytes that the output writes in the product's forms of bytes:
    // binary columns (and MySQL's bits) of a product whose forms are known.
    bool getIsBytesColumn(int nColumn);
    // Reads a column of the current row as bytes.
    void getColumnBytes(int nColumn, std::string* pstringValue, bool* pbNull);
    // Reads a column of the current row as the text that the output shows (UTF-8), whole.
    void getColumnValue(int nColumn, std::string* pstringValue, bool* pbNull);

    // Whether Ctrl+C stops the output of the rows (their cursor is then closed).
    bool getIsOutputStopped();
    // The width of a column: its display size (with the prefix of the product's form of bytes for a
    // binary column, and `nExtra` more), at least its label's, at most the -m width and 300.
    int getOptimalDisplayWidth(int nColumn, int nExtra = 0);
    // Describes the columns of the statement (their labels and widths) unless they were described
    // before it ran (doPrepareTextQuery), and reads how their values are read; true when there are
    // any.
    bool doDescribeResult();
    // The label of a result column in UTF-8.
    std::string getColumnLabel(int nColumn);
    // Reads a column of the current row as UTF-8 from the driver's wide characters, whole.
    // `pbNull` tells a NULL value from an empty text.
    void getColumnText(int nColumn, std::string* pstringValue, bool* pbNull);

    // Opens the statement file; on failure `*pstringReason` holds the system's reason.
    bool openFile(const char* pszFile, std::string* pstringReason);
    bool setFileEncoding(const char* pszEncoding);
    void printEncodingsAv();
    // Next line of the statement file in UTF-8 with a line end; false at the end of the file.
    bool utf8_readLine(std::string* pstringLine);
    // Next line of the terminal in UTF-8 with a line end; false at the end of input. Ctrl+C drops
    // the line being typed and sets `*pbDropped` instead.
    bool readTerminalLine(const char* pszPrompt, std::string* pstringLine, bool* pbValid, bool* pbDropped);
    // The -l option: whole seconds from 0 (no time-out) to nMaxLoginTimeout; false otherwise.
    bool setLoginTimeout(const char* pszValue);
    // Asks for the password on the terminal without echo.
    void doAskPassword();

    // Writes UTF-8 text to standard output in the locale's character set.
    void doWrite(const char* psz, size_t nLength);
    void doWrite(const std::string& string) { doWrite(string.data(), string.size()); }
    void doPrint(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // Writes one of the shell's diagnostics to standard error, after what is already on standard
    // output.
    void doError(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    bool bAsynch = false;
    bool bAutoCommit = false;
    bool bVerbose = true;
    int nMaxWidth = 0;
    bool bHTML = false;
    std::string stringTable; // INSERT output when not empty
    std::string stringQuoteColumns; // -q list
    std::string stringQuote = "\"";
    std::string stringTerminator = ";";
    std::string stringDSN;
    std::string stringUID;
    std::string stringPWD;
    // The login time-out in seconds (-l), 0 for none.
    static constexpr unsigned long nMaxLoginTimeout = 3600;
    unsigned long nLoginTimeout = 30;
    bool bLogon = false; // a logon argument was given
    bool bPasswordGiven = false; // the logon held a password part (possibly empty)
    std::string stringLocale;
    bool bLocaleUTF8 = true;

    ODBCEnvironment* penvironment = nullptr;
    ODBCConnection* pconnection = nullptr;
    ODBCStatement* pstatement = nullptr;

    ISQLInput input; // the statement file (-f, -n)
    bool bCommitFailed = false; // a commit command failed
    bool bRolledBackAtCommit = false; // a commit found the transaction rolled back by the server
    bool bStop = false; // a statement ends the shell (a typed COMMIT that the server rolled back)
    bool bInputFailed = false; // the statement file could not be read to its end as written
    ISQLInterrupt interrupt; // Ctrl+C
    bool bInterrupted = false; // Ctrl+C stopped a statement or its output: the rest of the line is not run
    int nSyntax = 0; // the statement syntax of the connected product (SQLSplitter::Syntax)

    // How the values of the connected product are written.
    ISQLValueText values;
    // MySQL and MariaDB sessions whose results come in UTF-8: character columns are read as their
    // bytes (the driver cuts a text at its first NUL character when it makes wide characters of
    // it).
    bool bTextAsBytes = false;

    // How a column's values are read.
    enum class ValueForm
    {
        Text, // the driver's wide characters
        TextBytes, // the session's bytes, taken as UTF-8
        Bytes // a binary value, shown as the product's client shows bytes
    };
    struct Column
    {
        std::string stringLabel;
        int nWidth = 0;
        ValueForm form = ValueForm::Text;
        bool bNumeric = false; // of a number type
        bool bReal = false; // of a floating-point type
    };
    // The open result set: its column count and columns (from 1).
    int nColumns = 0;
    std::vector<Column> vectorColumns;
    bool bDescribed = false; // described before the statement ran
    std::vector<SQLWCHAR> vectorData; // reading buffer for column values
    std::vector<SQLWCHAR> vectorLong; // a value that takes more than one part
};
