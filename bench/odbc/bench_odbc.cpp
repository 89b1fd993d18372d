// Fetches every row of a query through the ODBC classes, reads each value as UTF-8 text and writes
// the rows tab-separated to standard output; reports the rows per second on standard error.
//
//   bench_odbc DSN UID PWD "SELECT ..."

#include "ODBCConnection.h"
#include "ODBCEnvironment.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Walks the linked list of messages kept on the connection or statement; the cast relies on that
// list holding only ODBCMessage objects. A null text is printed as an empty string, since %s must
// not receive null.
void printMessages(ODBCOperation* p)
{
    for (ODBCObject* o = p->getMessages()->pFirst; o; o = o->pNext) {
        auto* m = static_cast<ODBCMessage*>(o);
        fprintf(stderr, "%s %s %s\n", m->getTypeText(), m->szSqlState, m->pszMessage ? m->pszMessage : "");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s DSN UID PWD QUERY\n", argv[0]);
        return 2;
    }
    // Started before connecting, so the reported rate covers connecting, executing and
    // disconnecting as well as fetching.
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ODBCEnvironment> env(new ODBCEnvironment);
    auto* con = new ODBCConnection(env.get());
    // These vectors own the text passed below; SQL_NTS means its length is found from the
    // terminating zero.
    std::vector<SQLWCHAR> dsn = u8_toSQLTCHAR(argv[1]), uid = u8_toSQLTCHAR(argv[2]),
                          pwd = u8_toSQLTCHAR(argv[3]);
    if (!ODBCSucceeded(con->doConnect(dsn.data(), SQL_NTS, uid.data(), SQL_NTS, pwd.data(), SQL_NTS))) {
        printMessages(con);
        return 1;
    }
    auto* st = new ODBCStatement(con);
    std::vector<SQLWCHAR> query = u8_toSQLTCHAR(argv[4]);
    if (!ODBCSucceeded(st->getExecDirect(query.data(), SQL_NTS))) {
        printMessages(st);
        return 1;
    }
    SQLSMALLINT columns = 0;
    st->getNumResultCols(&columns);

    // Static because stdout still uses the buffer when it is flushed at exit, after main has
    // returned; setvbuf must come before the first output.
    static char outBuffer[1 << 16];
    setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    long rows = 0;
    std::string line;
    while (ODBCSucceeded(st->getFetch())) {
        line.clear();
        // ODBC numbers result columns from 1; three columns give two tabs, none trailing.
        for (int c = 1; c <= columns; ++c) {
            if (c > 1)
                line += '\t';
            line += st->getStringData(c, -1, true);
        }
        line += '\n';
        fwrite(line.data(), 1, line.size(), stdout);
        ++rows;
    }
    // Flushed before the clock is read, so writing the last buffered rows counts too.
    fflush(stdout);
    printMessages(st);
    con->doDisconnect();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 50000 rows in 2.00 s print as 25000 rows/s.
    fprintf(stderr, "bench_odbc: %ld rows in %.2f s: %.0f rows/s\n", rows, seconds, rows / seconds);
    return 0;
}
