// A small ODBC driver for tests: it answers a few commands given as statement text, so that tests
// can reach what the real drivers never do (asynchronous execution, values of unknown length,
// several diagnostic records).
//
//   "slow N"          runs for N polls when asynchronous execution is on, then gives one column
//   "value MODE N"    one row with one text column of N UTF-16 units; MODE "total" tells the
//                     remaining length with each part, "nototal" gives SQL_NO_TOTAL instead,
//                     "null" gives NULL
//   "rows N MODE"     N rows with one text column ("row 1" ...); with MODE "refuse" the driver
//                     refuses row arrays (HYC00), with "one" it keeps its array of one row
//                     (01S02), with "forward" it keeps a forward-only cursor
//   "diag3"           fails with three diagnostic records
//   "write"           opens a transaction on the connection: until it ends (SQLEndTran) the
//                     driver refuses to disconnect, as SQLite's does
//   anything else     succeeds without a result

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One diagnostic record as SQLGetDiagRecW hands it out. The texts are kept as plain ASCII and
// widened by copyWide only when they are read.
struct Diag
{
    std::string state;
    SQLINTEGER native;
    std::string text;
};

// Base of the three handle types, so that the diagnostic calls can read the records without
// knowing which type they were given. The functions that add records clear the list first, so
// records of earlier calls do not pile up.
struct Handle
{
    std::vector<Diag> diags;
};

struct Env : Handle
{
};

struct Dbc : Handle
{
    // Set through the dbc pointer of a statement and cleared by SQLEndTran, so the statements of
    // one connection share it.
    bool inTransaction = false;
};

// Holds two kinds of state: what describes the current result, which execute resets, and the
// settings async, cursorStatic, arraySize and rowsMode, which outlive an execution.
struct Stmt : Handle
{
    // The parent given to SQLAllocHandle; not owned, so freeing the statement leaves the
    // connection alone.
    Dbc* dbc = nullptr;
    bool async = false;
    bool running = false;
    int polls = 0;
    // Polls that still answer SQL_STILL_EXECUTING; counted down only while async is on.
    int pollsLeft = 0;
    bool cancelled = false;
    int columns = 0;
    bool fetched = false;
    bool nototal = false;
    bool isNull = false;
    std::u16string value;
    // Position of the next part in bytes of the converted text, not in UTF-16 units.
    size_t offset = 0;
    // Set once the last part has been handed out, so that the next SQLGetData gives SQL_NO_DATA.
    bool done = false;
    bool rowsResult = false;
    int rows = 0;
    int row = 0;
    std::string rowsMode;
    bool cursorStatic = false;
    SQLULEN arraySize = 1;
};

// Works for an Env, Dbc or Stmt because Handle is the first and only base of each and none has
// virtual functions. Another base in front of it would break the cast from the untyped pointer.
Handle* handleOf(SQLHANDLE h)
{
    return static_cast<Handle*>(h);
}

// Keeps the low byte of each unit, which is enough for the ASCII commands. The length counts
// units, or is SQL_NTS for text that ends with a zero.
std::string narrow(const SQLWCHAR* text, SQLINTEGER length)
{
    std::string out;
    if (!text)
        return out;
    for (SQLINTEGER i = 0; length == SQL_NTS ? text[i] != 0 : i < length; ++i)
        out += char(text[i]);
    return out;
}

std::string toUtf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // which takes four bytes below.
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(s[i + 1]) - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Capacity and length count units, not bytes. The length is that of the whole text without its
// terminator, even when the copy is cut, so a caller can see how much room it needs.
void copyWide(SQLWCHAR* dest, SQLSMALLINT capacity, const std::string& text, SQLSMALLINT* length)
{
    if (length)
        *length = SQLSMALLINT(text.size());
    if (!dest || capacity <= 0)
        return;
    // One unit is kept for the terminator: with a capacity of 6 a five-character state fits whole,
    // while a text of 6 is cut to 5.
    const size_t n = text.size() < size_t(capacity) ? text.size() : size_t(capacity) - 1;
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a wrong
    // unit.
    for (size_t i = 0; i < n; ++i)
        dest[i] = SQLWCHAR(static_cast<unsigned char>(text[i]));
    dest[n] = 0;
}

SQLRETURN getDiag(SQLHANDLE h, SQLSMALLINT record, std::string* state, SQLINTEGER* native, std::string* text)
{
    Handle* p = handleOf(h);
    if (!p)
        return SQL_INVALID_HANDLE;
    // Records count from 1. SQL_NO_DATA past the last one is what ends a caller's loop over them;
    // reading does not remove a record.
    if (record < 1 || size_t(record) > p->diags.size())
        return SQL_NO_DATA;
    const Diag& d = p->diags[size_t(record - 1)];
    *state = d.state;
    if (native)
        *native = d.native;
    *text = d.text;
    return SQL_SUCCESS;
}

// Asynchronous execution repeats the same call until it stops answering SQL_STILL_EXECUTING, so
// this function is both the start and the poll. The running flag tells the two apart.
SQLRETURN execute(Stmt* s, const std::string& sql)
{
    s->diags.clear();
    // Only a new execution resets the result. A poll must keep the cancelled flag, or a
    // cancellation between two polls would be lost.
    if (!s->running) {
        s->columns = 0;
        s->fetched = false;
        s->rowsResult = false;
        s->isNull = false;
        s->value.clear();
        s->offset = 0;
        s->done = false;
        s->cancelled = false;
        s->polls = 0;
    }
    char mode[32] = {};
    int n = 0;
    if (sscanf(sql.c_str(), "slow %d", &n) == 1) {
        // The count is taken from the text at the first call only; later polls carry the same text
        // and must not start it again.
        if (!s->running) {
            s->running = true;
            s->pollsLeft = n;
        }
        // With "slow 2" the first two calls return SQL_STILL_EXECUTING and the third gives the
        // result. Without asynchronous execution the first call falls through and succeeds at
        // once.
        if (s->async && s->pollsLeft > 0) {
            if (s->cancelled) {
                // The cancellation takes one more poll to arrive.
                s->pollsLeft = 0;
                return SQL_STILL_EXECUTING;
            }
            --s->pollsLeft;
            ++s->polls;
            return SQL_STILL_EXECUTING;
        }
        s->running = false;
        // Reached when no polls are left. The flag is taken back here, so the statement can run
        // again after the HY008 error.
        if (s->cancelled) {
            s->cancelled = false;
            s->diags.push_back({"HY008", 1, "Operation canceled"});
            return SQL_ERROR;
        }
        s->columns = 1;
        s->value = u"done";
        return SQL_SUCCESS;
    }
    // The number may be missing, as in "value null": n then stays 0 and the value is empty.
    if (sscanf(sql.c_str(), "value %31s %d", mode, &n) >= 1) {
        s->columns = 1;
        s->nototal = !strcmp(mode, "nototal");
        s->isNull = !strcmp(mode, "null");
        // Five UTF-16 units with characters of one, three and four UTF-8 bytes, so that parts can
        // end inside a character. For N = 7 the text grows to 10 units and is cut to 7.
        const std::u16string pattern = u"ab\U0001F600\u20AC";
        while (int(s->value.size()) < n)
            s->value += pattern;
        s->value.resize(size_t(n));
        return SQL_SUCCESS;
    }
    // The mode is optional here. It is stored for SQLSetStmtAttrW, so it acts on a row array size
    // set after this execution, not before.
    if (sscanf(sql.c_str(), "rows %d %31s", &n, mode) >= 1) {
        s->columns = 1;
        s->rowsResult = true;
        s->rows = n;
        s->row = 0;
        s->rowsMode = mode;
        // Takes back a static cursor that was asked for earlier; SQLGetStmtAttrW then reports the
        // forward-only one.
        if (s->rowsMode == "forward")
            s->cursorStatic = false;
        return SQL_SUCCESS;
    }
    if (sql == "write") {
        if (s->dbc)
            s->dbc->inTransaction = true;
        return SQL_SUCCESS;
    }
    if (sql == "diag3") {
        s->diags.push_back({"42000", 1, "first"});
        s->diags.push_back({"42S02", 2, "second"});
        s->diags.push_back({"01000", 3, "third"});
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

} // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE parent, SQLHANDLE* out)
{
    switch (type) {
    case SQL_HANDLE_ENV:
        *out = new Env;
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        *out = new Dbc;
        return SQL_SUCCESS;
    case SQL_HANDLE_STMT: {
        Stmt* s = new Stmt;
        // The parent of a statement is its connection; "write" needs it to mark the transaction
        // there.
        s->dbc = static_cast<Dbc*>(parent);
        *out = s;
        return SQL_SUCCESS;
    }
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE h)
{
    // The type decides the cast: Handle has no virtual destructor, so each object must be deleted
    // as what it was allocated as.
    switch (type) {
    case SQL_HANDLE_ENV:
        delete static_cast<Env*>(h);
        break;
    case SQL_HANDLE_DBC:
        delete static_cast<Dbc*>(h);
        break;
    case SQL_HANDLE_STMT:
        delete static_cast<Stmt*>(h);
        break;
    default:
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT h, SQLUSMALLINT option)
{
    Stmt* s = static_cast<Stmt*>(h);
    // Closing drops the result but keeps the settings of the statement. The other options succeed
    // without doing anything.
    if (option == SQL_CLOSE) {
        s->columns = 0;
        s->fetched = false;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLConnectW(SQLHDBC, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT)
{
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC h)
{
    Dbc* d = static_cast<Dbc*>(h);
    d->diags.clear();
    // The refusal leaves the flag set, so disconnecting fails again until SQLEndTran has been
    // called for this connection.
    if (d->inTransaction) {
        d->diags.push_back({"25000", 1, "Transaction still open"});
        return SQL_ERROR;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetInfoW(
    SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT length, SQLSMALLINT* outLength)
{
    std::string text;
    switch (type) {
    case SQL_DRIVER_ODBC_VER:
        text = "03.80";
        break;
    case SQL_DBMS_NAME:
        text = "Fake";
        break;
    case SQL_DBMS_VER:
    case SQL_DRIVER_VER:
        text = "01.00.0000";
        break;
    default:
        // For other types the value is zeroed: as many bytes as the caller's length when that is 1
        // to 7, otherwise 4.
        if (value)
            memset(value, 0, length > 0 && length < 8 ? size_t(length) : 4);
        return SQL_SUCCESS;
    }
    SQLSMALLINT units = 0;
    // This function measures in bytes and copyWide in units, hence the halving here and the
    // doubling below: "03.80" is 5 units and reports 10 bytes.
    copyWide(static_cast<SQLWCHAR*>(value), SQLSMALLINT(length / 2), text, &units);
    if (outLength)
        *outLength = SQLSMALLINT(units * 2);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC, SQLINTEGER, SQLPOINTER value, SQLINTEGER, SQLINTEGER*)
{
    if (value)
        *static_cast<SQLUINTEGER*>(value) = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT h, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    Stmt* s = static_cast<Stmt*>(h);
    s->diags.clear();
    // Integer attributes travel in the pointer argument itself; it must not be dereferenced.
    const SQLULEN n = reinterpret_cast<SQLULEN>(value);
    if (attribute == SQL_ATTR_ASYNC_ENABLE)
        s->async = n == SQL_ASYNC_ENABLE_ON;
    if (attribute == SQL_ATTR_CURSOR_TYPE)
        s->cursorStatic = n == SQL_CURSOR_STATIC;
    if (attribute == SQL_ATTR_ROW_ARRAY_SIZE) {
        // Only sizes above 1 are turned down, so going back to single rows works in both modes. In
        // both, arraySize keeps its old value, which reading the attribute then shows.
        if (n > 1 && s->rowsMode == "refuse") {
            s->diags.push_back({"HYC00", 0, "Optional feature not implemented"});
            return SQL_ERROR;
        }
        if (n > 1 && s->rowsMode == "one") {
            s->diags.push_back({"01S02", 0, "Option value changed"});
            return SQL_SUCCESS_WITH_INFO;
        }
        s->arraySize = n;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT h, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER*)
{
    // Its address serves as the handle for all four descriptors, so callers get a pointer that is
    // not null.
    static int descriptor = 0;
    switch (attribute) {
    case SQL_ATTR_APP_ROW_DESC:
    case SQL_ATTR_APP_PARAM_DESC:
    case SQL_ATTR_IMP_ROW_DESC:
    case SQL_ATTR_IMP_PARAM_DESC:
        *static_cast<SQLPOINTER*>(value) = &descriptor;
        return SQL_SUCCESS;
    case SQL_ATTR_ASYNC_ENABLE:
        *static_cast<SQLULEN*>(value) = static_cast<Stmt*>(h)->async ? 1 : 0;
        return SQL_SUCCESS;
    case SQL_ATTR_CURSOR_TYPE:
        *static_cast<SQLULEN*>(value) = static_cast<Stmt*>(h)->cursorStatic ? SQL_CURSOR_STATIC : SQL_CURSOR_FORWARD_ONLY;
        return SQL_SUCCESS;
    case SQL_ATTR_ROW_ARRAY_SIZE:
        *static_cast<SQLULEN*>(value) = static_cast<Stmt*>(h)->arraySize;
        return SQL_SUCCESS;
    default:
        *static_cast<SQLULEN*>(value) = 0;
        return SQL_SUCCESS;
    }
}

SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT h, SQLWCHAR* text, SQLINTEGER length)
{
    return execute(static_cast<Stmt*>(h), narrow(text, length));
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT h, SQLSMALLINT* count)
{
    *count = SQLSMALLINT(static_cast<Stmt*>(h)->columns);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT, SQLUSMALLINT column, SQLWCHAR* name, SQLSMALLINT nameLength,
    SQLSMALLINT* outNameLength, SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits, SQLSMALLINT* nullable)
{
    if (column != 1)
        return SQL_ERROR;
    copyWide(name, nameLength, "V", outNameLength);
    if (type)
        *type = SQL_WVARCHAR;
    if (size)
        *size = 10; // smaller than the values: they are read in parts
    if (digits)
        *digits = 0;
    if (nullable)
        *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT h)
{
    Stmt* s = static_cast<Stmt*>(h);
    if (s->rowsResult) {
        // Closing the cursor sets columns to 0, so a fetch after that finds no rows even when some
        // were left.
        if (s->columns == 0 || s->row >= s->rows)
            return SQL_NO_DATA;
        ++s->row;
        const std::string text = "row " + std::to_string(s->row);
        s->value.assign(text.begin(), text.end());
        // A new row starts a new value: without these two resets SQLGetData would go on at the end
        // of the row before.
        s->offset = 0;
        s->done = false;
        return SQL_SUCCESS;
    }
    if (s->columns == 0 || s->fetched)
        return SQL_NO_DATA;
    s->fetched = true;
    s->offset = 0;
    s->done = false;
    return SQL_SUCCESS;
}

// Hands the value out in parts. Each call converts the whole value again and goes on at offset, so
// all parts of one value must be read with the same type.
SQLRETURN SQL_API SQLGetData(
    SQLHSTMT h, SQLUSMALLINT, SQLSMALLINT type, SQLPOINTER buffer, SQLLEN length, SQLLEN* indicator)
{
    Stmt* s = static_cast<Stmt*>(h);
    s->diags.clear();
    // Comes before the check of done, so a NULL can be read repeatedly.
    if (s->isNull) {
        *indicator = SQL_NULL_DATA;
        return SQL_SUCCESS;
    }
    if (s->done)
        return SQL_NO_DATA;
    size_t unit = 2;
    std::string bytes;
    if (type == SQL_C_CHAR) {
        unit = 1;
        bytes = toUtf8(s->value);
    } else {
        bytes.assign(reinterpret_cast<const char*>(s->value.data()), s->value.size() * 2);
    }
    const size_t remaining = bytes.size() - s->offset;
    // Whole units only, less one for the terminator: a buffer of 10 bytes takes 4 wide units, or 8
    // bytes. A value of 14 bytes then comes as 8 (indicator 14, 01004) and 6 (indicator 6),
    // followed by SQL_NO_DATA. A buffer without room for one unit copies nothing and only tells
    // the length.
    const size_t room = length >= SQLLEN(unit) ? (size_t(length) / unit - 1) * unit : 0;
    const size_t n = remaining < room ? remaining : room;
    if (buffer && length >= SQLLEN(unit)) {
        memcpy(buffer, bytes.data() + s->offset, n);
        memset(static_cast<char*>(buffer) + n, 0, unit);
    }
    s->offset += n;
    if (n < remaining) {
        *indicator = s->nototal ? SQL_NO_TOTAL : SQLLEN(remaining);
        s->diags.push_back({"01004", 0, "String data, right truncated"});
        return SQL_SUCCESS_WITH_INFO;
    }
    *indicator = SQLLEN(remaining);
    s->done = true;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLCancel(SQLHSTMT h)
{
    Stmt* s = static_cast<Stmt*>(h);
    // Only leaves a mark; the next polls in execute turn it into HY008. Without a running
    // statement there is nothing to cancel and the call still succeeds.
    if (s->running)
        s->cancelled = true;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT h)
{
    Stmt* s = static_cast<Stmt*>(h);
    s->columns = 0;
    s->fetched = false;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT, SQLLEN* count)
{
    *count = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE h, SQLSMALLINT)
{
    // Commit and rollback are treated alike, since no data is kept; only the connection's mark
    // goes.
    if (type == SQL_HANDLE_DBC)
        static_cast<Dbc*>(h)->inTransaction = false;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE h, SQLSMALLINT record, SQLWCHAR* state,
    SQLINTEGER* native, SQLWCHAR* message, SQLSMALLINT length, SQLSMALLINT* textLength)
{
    std::string st, text;
    const SQLRETURN rc = getDiag(h, record, &st, native, &text);
    if (rc != SQL_SUCCESS)
        return rc;
    // Room for the five characters of an SQLSTATE and the terminator.
    copyWide(state, 6, st, nullptr);
    copyWide(message, length, text, textLength);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT, SQLHANDLE h, SQLSMALLINT record, SQLSMALLINT field,
    SQLPOINTER value, SQLSMALLINT, SQLSMALLINT*)
{
    Handle* p = handleOf(h);
    if (!p)
        return SQL_INVALID_HANDLE;
    // Record 0 is the header, which carries the number of records.
    if (record == 0 && field == SQL_DIAG_NUMBER) {
        *static_cast<SQLINTEGER*>(value) = SQLINTEGER(p->diags.size());
        return SQL_SUCCESS;
    }
    if (record == 0 && field == SQL_DIAG_RETURNCODE) {
        *static_cast<SQLRETURN*>(value) = SQL_SUCCESS;
        return SQL_SUCCESS;
    }
    return SQL_NO_DATA;
}

} // extern "C"
