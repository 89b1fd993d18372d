// The wrapper classes against the three test data sources: connecting, the driver and data-source
// lists, the catalog functions, text round trips, transactions and cancelling.

#include "DatabaseSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sqlext.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using namespace odbctest;

namespace {

// All rows of the open result as UTF-8 texts.
QList<QStringList> rows(ODBCStatement& st)
{
    // Each value is read as text, so numbers come out as "42" and NULL as the empty text. The list
    // is also empty when the column count cannot be had, and a fetch that fails ends the loop just
    // as the last row does.
    QList<QStringList> out;
    SQLSMALLINT columns = 0;
    if (!ODBCSucceeded(st.getNumResultCols(&columns)))
        return out;
    while (ODBCSucceeded(st.getFetch())) {
        QStringList row;
        for (int c = 1; c <= columns; ++c)
            row << QString::fromStdString(st.getStringData(c, -1, true));
        out << row;
    }
    return out;
}

// Gives -1 on failure, a value no real count has, so that a comparison with an expected number
// fails instead of passing by chance.
int count(ODBCStatement& st, const QString& table)
{
    if (!ODBCSucceeded(exec(st, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))))
        return -1;
    const QList<QStringList> r = rows(st);
    // Reading to the end leaves the cursor open; it is closed here so that no result stays open
    // while the tests go on to write through another connection.
    st.doCloseCursor();
    return r.isEmpty() ? -1 : r[0][0].toInt();
}

// A statement whose waiting hook gives up at the first poll.
class ImpatientStatement : public ODBCStatement
{
public:
    using ODBCStatement::ODBCStatement;
    bool doWaiting() override
    {
        ++polls;
        return false;
    }
    int polls = 0;
};

} // namespace

// Each test opens connections of its own and, where it needs tables, drops and creates them first,
// so that leftovers of an earlier run do no harm. Most tests run once per row of their _data
// function, with the kind choosing the data source.
class TestOdbcDatabase : public QObject
{
    Q_OBJECT

private slots:

    void connectAndDisconnect_data() { addKinds(); }

    void connectAndDisconnect()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        CONNECT(s, ds);
        QVERIFY(s.con->getIsConnected());
        QVERIFY(s.con->getDbc());

        SQLWCHAR name[128];
        SQLSMALLINT length = 0;
        // The size given and the length returned are in bytes, so the length is halved to get the
        // number of units.
        QVERIFY(ODBCSucceeded(s.con->getInfo(SQL_DBMS_NAME, name, sizeof name, &length)));
        const QString dbms = QString::fromStdString(str_convertFromSQLTCHAR(name, length / 2));
        QVERIFY2(!dbms.isEmpty(), qPrintable(dbms));

        // Declared after the session, so it is destroyed before the connection it belongs to.
        ODBCStatement st(s.con);
        EXEC(st, QStringLiteral("SELECT 40 + 2"));
        QVERIFY(st.getHaveCursor());
        QCOMPARE(rows(st), (QList<QStringList> {{QStringLiteral("42")}}));

        // Disconnecting frees the statement's handle first.
        QCOMPARE(int(s.con->doDisconnect()), 0);
        // The statement object outlives its handle; the same object is used again below after the
        // new connect.
        QVERIFY(!st.getStmt());
        QVERIFY(!s.con->getIsConnected());
        QVERIFY(!s.con->getDbc());
        // A new connect allocates a new handle.
        QVERIFY(ODBCSucceeded(s.connect(ds, ds.password)));
        // Works without a new statement object: the handle is allocated again on the new
        // connection when the statement next runs.
        EXEC(st, QStringLiteral("SELECT 1"));

        // Text attributes cross as wide text.
        if (kind != QLatin1String("sqlite")) {
            char catalog[64];
            long size = 0;
            QVERIFY2(ODBCSucceeded(s.con->getSQL_ATTR_CURRENT_CATALOG(catalog, sizeof catalog, &size)),
                qPrintable(messageText(s.con)));
            QCOMPARE(QByteArray(catalog), QByteArray("vantorel_test"));
            // The 13 characters of the name: the terminator is not counted, and the length is that
            // of the narrow text, not the 26 bytes of the wide one.
            QCOMPARE(size, 13L);
        }
        // Only the success of the call is checked, as the time-out itself is not compared with
        // anything.
        unsigned long timeout = 99;
        QVERIFY(ODBCSucceeded(s.con->getSQL_ATTR_LOGIN_TIMEOUT(&timeout)));

        // Freeing the environment disconnects and frees the connection first.
        QVERIFY(s.env->doFree());
        // The objects are still there to be asked; what is gone is their handles, on the
        // connection and on the statement below it.
        QVERIFY(!s.con->getIsConnected());
        QVERIFY(!s.con->getDbc());
        QVERIFY(!st.getStmt());
    }

    void catalogCalls_data() { addKinds(); }

    void catalogCalls()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        CONNECT(s, ds);
        ODBCStatement st(s.con);
        // The child goes first, because its foreign key would keep a server from dropping the
        // parent. The results are not checked, and the messages are cleared so that they do not
        // show up in the check at the end.
        exec(st, QStringLiteral("DROP TABLE IF EXISTS vt_cat_child"));
        exec(st, QStringLiteral("DROP TABLE IF EXISTS vt_cat_parent"));
        st.getMessages()->doClear();
        EXEC(st,
            QStringLiteral("CREATE TABLE vt_cat_parent (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL)"));
        // The reference gives the foreign key call a row to find, and the three columns are what
        // the columns call counts.
        EXEC(st,
            QStringLiteral("CREATE TABLE vt_cat_child (id INTEGER PRIMARY KEY, parent_id INTEGER "
                           "REFERENCES vt_cat_parent(id), note VARCHAR(10))"));
        // Gives the statistics call an index on the child table, whatever the driver reports for
        // the primary key.
        EXEC(st, QStringLiteral("CREATE INDEX vt_cat_child_parent ON vt_cat_child (parent_id)"));
        // A statement without a result set must not leave the object believing that a cursor is
        // open.
        QVERIFY(!st.getHaveCursor());

        // The calls below capture these buffers by reference and run later in the loop, so they
        // have to live until the loop ends.
        std::vector<SQLWCHAR> parent = wide(QStringLiteral("vt_cat_parent"));
        std::vector<SQLWCHAR> child = wide(QStringLiteral("vt_cat_child"));
        std::vector<SQLWCHAR> all = wide(QStringLiteral("%"));

        // One catalog call with what its result must look like. The table column counts from 1, as
        // in ODBC, and a minimum of 0 rows stands where an empty result is accepted.
        struct Call
        {
            const char* name;
            std::function<SQLRETURN()> run;
            int table; // column of the table name in the result, 0 when none is checked
            QString expected; // a value of that column
            int minimumRows;
        };
        const bool sqlite = kind == QLatin1String("sqlite");
        const QList<Call> calls {
            {"tables",
                [&] { return st.getTables(nullptr, 0, nullptr, 0, parent.data(), SQL_NTS, nullptr, 0); }, 3,
                QStringLiteral("vt_cat_parent"), 1},
            {"columns",
                [&] {
                    // The table is named and the column pattern is "%", so the result has one row
                    // for each of the child's three columns.
                    return st.getColumns(nullptr, 0, nullptr, 0, child.data(), SQL_NTS, all.data(), SQL_NTS);
                },
                3, QStringLiteral("vt_cat_child"), 3},
            {"statistics",
                [&] {
                    return st.getStatistics(
                        nullptr, 0, nullptr, 0, child.data(), SQL_NTS, SQL_INDEX_ALL, SQL_QUICK);
                },
                3, QStringLiteral("vt_cat_child"), 1},
            {"special columns",
                [&] {
                    // This result has no column with the table's name, so only the success of the
                    // call and the open cursor are checked.
                    return st.getSpecialColumns(SQL_BEST_ROWID, nullptr, 0, nullptr, 0, parent.data(),
                        SQL_NTS, SQL_SCOPE_SESSION, SQL_NULLABLE);
                },
                0, QString(), 0},
            {"primary keys",
                [&] { return st.getPrimaryKeys(nullptr, 0, nullptr, 0, parent.data(), SQL_NTS); }, 3,
                QStringLiteral("vt_cat_parent"), 1},
            {"foreign keys",
                [&] {
                    // Only the referencing table is given, so the call lists the keys that the
                    // child holds. Column 3 is then the name of the table referred to, which is
                    // why the parent is expected and not the child.
                    return st.getForeignKeys(
                        nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, child.data(), SQL_NTS);
                },
                3, QStringLiteral("vt_cat_parent"), 1},
            {"procedures", [&] { return st.getProcedures(nullptr, 0, nullptr, 0, all.data(), SQL_NTS); }, 0,
                QString(), 0},
            {"procedure columns",
                [&] {
                    return st.getProcedureColumns(
                        nullptr, 0, nullptr, 0, all.data(), SQL_NTS, all.data(), SQL_NTS);
                },
                0, QString(), 0},
            {"type info", [&] { return st.getTypeInfo(SQL_ALL_TYPES); }, 0, QString(), 3},
        };
        for (const Call& call : calls) {
            const SQLRETURN rc = call.run();
            // The exception is narrow: it needs the SQLite source, an error and one of the two
            // procedure calls. Any other failure goes on to the check below.
            if (sqlite && rc == SQL_ERROR && QByteArray(call.name).startsWith("procedure")) {
                // The SQLite driver has no procedures and says so.
                QVERIFY(messageText(&st).contains(QLatin1String("not supported")));
                // Cleared because the message is expected here, while the check after the loop
                // looks for errors in what is left.
                st.getMessages()->doClear();
                continue;
            }
            QVERIFY2(ODBCSucceeded(rc), qPrintable(QString::fromLatin1(call.name) + ": " + messageText(&st)));
            // The cursor is left open on purpose at the end of each round: the next catalog call
            // has to close it before it can run.
            QVERIFY2(st.getHaveCursor(), call.name);
            const QList<QStringList> result = rows(st);
            QVERIFY2(result.size() >= call.minimumRows, call.name);
            // The column number becomes a list index by taking 1 off. A row that is too short
            // gives an empty text and fails the comparison. Case is ignored, as drivers may report
            // names in another case.
            if (call.table > 0)
                for (const QStringList& row : result)
                    QVERIFY2(row.value(call.table - 1).compare(call.expected, Qt::CaseInsensitive) == 0,
                        qPrintable(QString::fromLatin1(call.name) + ": " + row.join(QLatin1Char('|'))));
        }
        // Each catalog call closed the cursor of the one before.
        QVERIFY2(!messageText(&st).contains(QLatin1String("ERROR")), qPrintable(messageText(&st)));
    }

    void textRoundTrip_data() { addKinds(); }

    void textRoundTrip()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        CONNECT(s, ds);
        ODBCStatement st(s.con);
        exec(st, QStringLiteral("DROP TABLE IF EXISTS vt_text"));
        st.getMessages()->doClear();
        // TEXT in MariaDB ends at 65,535 bytes, too little for the two long values below, so the
        // longer type is used there.
        const QString type
            = kind == QLatin1String("maria") ? QStringLiteral("LONGTEXT") : QStringLiteral("TEXT");
        EXEC(st, QStringLiteral("CREATE TABLE vt_text (id INTEGER PRIMARY KEY, body %1)").arg(type));

        // Every 97th character is an ä of two UTF-8 bytes. That makes 1,031 of them, so the text
        // has 100,000 characters but 101,031 bytes, and a mix-up of the two counts shows.
        QString big;
        big.reserve(100000);
        for (int i = 0; i < 100000; ++i)
            big.append(QChar(i % 97 == 0 ? u'ä' : u'a' + char16_t(i % 26)));
        // Each round adds 4 UTF-16 units, the last two a surrogate pair, and 10 UTF-8 bytes:
        // 80,000 units and 200,000 bytes in all. Reading in parts has to put pairs and multi-byte
        // characters together again.
        QString bigWide;
        for (int i = 0; i < 20000; ++i)
            bigWide.append(QStringLiteral("漢字😀"));
        const QList<QPair<int, QString>> values {
            {1, QStringLiteral("plain")}, {2, QStringLiteral("漢字テスト 한국어 中文")},
            {3, QStringLiteral("emoji 😀👍🏽 and 𝄞")}, {4, big}, {5, bigWide},
            {6, QString()}, // empty, not NULL
        };

        std::vector<SQLWCHAR> insert = wide(QStringLiteral("INSERT INTO vt_text (id, body) VALUES (?, ?)"));
        // Prepared once and executed for each value below, with the parameters bound anew each
        // time.
        QVERIFY2(ODBCSucceeded(st.doPrepare(insert.data(), SQL_NTS)), qPrintable(messageText(&st)));
        for (const auto& v : values) {
            // ODBC reads bound parameters when the statement executes, so the number, the text and
            // the indicator must all live until getExecute has returned.
            SQLINTEGER id = v.first;
            std::vector<SQLWCHAR> body = wide(v.second);
            SQLLEN indicator = 0;
            QVERIFY(st.doInputBind(1, &id));
            // The length is in bytes and leaves out the terminator that wide adds: "plain" has 5
            // units and is bound with 10 bytes. The empty text is bound with 0.
            QVERIFY2(st.doInputBind(2, reinterpret_cast<SQLCHAR*>(body.data()),
                         int((body.size() - 1) * sizeof(SQLWCHAR)), &indicator),
                qPrintable(messageText(&st)));
            // The indicator started at 0, so this shows that binding filled in the length.
            QCOMPARE(indicator, SQLLEN((body.size() - 1) * sizeof(SQLWCHAR)));
            QVERIFY2(ODBCSucceeded(st.getExecute()), qPrintable(messageText(&st)));
            QVERIFY(!st.getHaveCursor());
        }
        // A NULL value through the indicator.
        {
            SQLINTEGER id = 7;
            SQLWCHAR nothing[1] = {0};
            // The length is 0 here as it is for the empty text; the indicator's value on entry is
            // what tells NULL from empty, and binding must leave it as it is.
            SQLLEN indicator = SQL_NULL_DATA;
            QVERIFY(st.doInputBind(1, &id));
            QVERIFY(st.doInputBind(2, reinterpret_cast<SQLCHAR*>(nothing), 0, &indicator));
            QCOMPARE(indicator, SQLLEN(SQL_NULL_DATA));
            QVERIFY2(ODBCSucceeded(st.getExecute()), qPrintable(messageText(&st)));
        }

        ODBCStatement query(s.con);
        for (const auto& v : values) {
            // The long text is the first column and the number the second: reading the number
            // afterwards shows that the value read in parts was taken to its end.
            EXEC(query, QStringLiteral("SELECT body, id FROM vt_text WHERE id = %1").arg(v.first));
            QCOMPARE(int(query.getFetch()), SQL_SUCCESS);
            // Starts with the opposite of what is expected, so the check fails if the call leaves
            // it untouched.
            bool isNull = true;
            const std::string text = query.getStringData(1, -1, true, &isNull);
            QVERIFY(!isNull);
            // Sizes are compared before the texts, so that a value cut short is reported with two
            // numbers.
            QCOMPARE(int(text.size()), v.second.toUtf8().size());
            QVERIFY(QString::fromStdString(text) == v.second);
            QCOMPARE(query.getStringData(2, -1, true), std::to_string(v.first));
            QCOMPARE(int(query.getFetch()), SQL_NO_DATA);
            // Reading in parts makes a driver report truncation along the way; none of that may
            // remain as a message.
            QVERIFY2(messageText(&query).isEmpty(), qPrintable(messageText(&query)));
        }
        // NULL reads as the empty text and is told apart for callers that ask.
        EXEC(query, QStringLiteral("SELECT body FROM vt_text WHERE id = 7"));
        QCOMPARE(int(query.getFetch()), SQL_SUCCESS);
        bool isNull = false;
        QCOMPARE(query.getStringData(1, -1, true, &isNull), std::string());
        QVERIFY(isNull);
        // Given column sizes and narrow reading of ASCII text read the same.
        EXEC(query, QStringLiteral("SELECT body FROM vt_text WHERE id = 4"));
        QCOMPARE(int(query.getFetch()), SQL_SUCCESS);
        // A column size of 10 for a value of 100,000 characters: the size must not limit what is
        // read. The short value below is read with a size of 2 for the same reason.
        QCOMPARE(QString::fromStdString(query.getStringData(1, 10, true)), big);
        EXEC(query, QStringLiteral("SELECT body FROM vt_text WHERE id = 1"));
        QCOMPARE(int(query.getFetch()), SQL_SUCCESS);
        QCOMPARE(query.getStringData(1, 2, false), std::string("plain"));
        // Reading a value twice gives SQL_NO_DATA from the driver: what was read stays read.
        QCOMPARE(query.getStringData(1, 0, false), std::string());
    }

    void transactions_data() { addKinds(); }

    void transactions()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        // Two connections to the same source: the second sees only what the first has committed,
        // which is how the steps below tell an open transaction from a finished one.
        CONNECT(a, ds);
        CONNECT(b, ds);
        ODBCStatement sa(a.con);
        ODBCStatement sb(b.con);
        exec(sa, QStringLiteral("DROP TABLE IF EXISTS vt_tx"));
        sa.getMessages()->doClear();
        EXEC(sa, QStringLiteral("CREATE TABLE vt_tx (id INTEGER)"));
        // The second connection finds the table at once, so creating it was committed without a
        // transaction being ended.
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 0);

        QVERIFY(a.con->beginTransaction());
        EXEC(sa, QStringLiteral("INSERT INTO vt_tx VALUES (1)"));
        // The row is visible to the connection that wrote it and not to the other one, so it is
        // really held in an open transaction.
        QCOMPARE(count(sa, QStringLiteral("vt_tx")), 1);
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 0);
        QVERIFY2(a.con->rollbackTransaction(), qPrintable(messageText(a.con)));
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 0);
        // Checked on the writing connection as well, since the other one would show 0 even if the
        // rollback had done nothing.
        QCOMPARE(count(sa, QStringLiteral("vt_tx")), 0);

        QVERIFY(a.con->beginTransaction());
        EXEC(sa, QStringLiteral("INSERT INTO vt_tx VALUES (2)"));
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 0);
        QVERIFY2(a.con->commitTransaction(), qPrintable(messageText(a.con)));
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 1);

        // Autocommit is on again after the commit.
        SQLULEN autocommit = 0;
        // The attribute is a 32-bit integer read into a wider variable, which is why that one
        // starts at 0. As 0 also means off, the check passes only if the value was written.
        QVERIFY(
            ODBCSucceeded(a.con->getConnectAttr(SQL_ATTR_AUTOCOMMIT, &autocommit, SQL_IS_UINTEGER, nullptr)));
        QCOMPARE(autocommit, SQLULEN(SQL_AUTOCOMMIT_ON));
        // No transaction is begun here, so the row must show up on the other connection at once,
        // beside row 2: a count of 2.
        EXEC(sa, QStringLiteral("INSERT INTO vt_tx VALUES (3)"));
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 2);

        // Ending the transaction without SQLEndTran commits by switching autocommit on.
        QVERIFY(a.con->beginTransaction());
        EXEC(sa, QStringLiteral("INSERT INTO vt_tx VALUES (4)"));
        QVERIFY(a.con->endTransaction());
        // Rows 2, 3 and 4 are there; row 1 went with the rollback.
        QCOMPARE(count(sb, QStringLiteral("vt_tx")), 3);
    }

    void executionResults_data() { addKinds(); }

    void executionResults()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        CONNECT(s, ds);
        ODBCStatement st(s.con);
        exec(st, QStringLiteral("DROP TABLE IF EXISTS vt_exec"));
        st.getMessages()->doClear();
        EXEC(st, QStringLiteral("CREATE TABLE vt_exec (id INTEGER, name VARCHAR(20))"));
        // One row has a NULL name and all have different numbers, so the queries below can each
        // pick out a single known row.
        EXEC(st, QStringLiteral("INSERT INTO vt_exec VALUES (1, 'one'), (2, 'two'), (3, NULL)"));
        SQLLEN rowCount = 0;
        QVERIFY(ODBCSucceeded(st.getRowCount(&rowCount)));
        QCOMPARE(rowCount, SQLLEN(3));

        // A searched update that changes nothing: SQL_NO_DATA, no messages.
        const SQLRETURN rc = exec(st, QStringLiteral("UPDATE vt_exec SET name = 'x' WHERE id = 99"));
        if (kind == QLatin1String("pg"))
            QCOMPARE(int(rc), SQL_NO_DATA);
        else
            QVERIFY(rc == SQL_NO_DATA || rc == SQL_SUCCESS); // these drivers report success
        QVERIFY(messageText(&st).isEmpty());

        // A query opens a cursor; the next execution closes it first.
        EXEC(st, QStringLiteral("SELECT id, name FROM vt_exec ORDER BY id"));
        QVERIFY(st.getHaveCursor());
        SQLSMALLINT columns = 0;
        QVERIFY(ODBCSucceeded(st.getNumResultCols(&columns)));
        QCOMPARE(int(columns), 2);
        SQLWCHAR label[64];
        SQLSMALLINT labelLength = 0;
        // As with getInfo, the buffer size and the returned length are in bytes. The label is
        // compared in lower case, so the case a driver reports does not matter.
        QVERIFY(
            ODBCSucceeded(st.getColAttribute(2, SQL_DESC_LABEL, label, sizeof label, &labelLength, nullptr)));
        QCOMPARE(QString::fromStdString(str_convertFromSQLTCHAR(label, labelLength / 2)).toLower(),
            QStringLiteral("name"));
        // Only the first of three rows is fetched, so the next statement meets a cursor in the
        // middle of its result and has to close it.
        QCOMPARE(int(st.getFetch()), SQL_SUCCESS);
        EXEC(st, QStringLiteral("SELECT name FROM vt_exec WHERE id = 2"));
        QCOMPARE(rows(st), (QList<QStringList> {{QStringLiteral("two")}}));

        // getData reads into a caller's buffer.
        EXEC(st, QStringLiteral("SELECT id FROM vt_exec WHERE id = 3"));
        QCOMPARE(int(st.getFetch()), SQL_SUCCESS);
        SQLINTEGER id = 0;
        SQLLEN indicator = 0;
        // The buffer length can be 0 because ODBC ignores it for types of fixed size such as this
        // one.
        QCOMPARE(int(st.getData(1, SQL_C_SLONG, &id, 0, &indicator)), SQL_SUCCESS);
        QCOMPARE(id, SQLINTEGER(3));

        // A statement with an error: the driver's diagnostics as Error messages.
        st.getMessages()->doClear();
        // The failure is wanted, so the result code is compared directly. The messages were
        // cleared before, which makes the first one in the list belong to this statement.
        QCOMPARE(int(exec(st, QStringLiteral("SELECT * FROM vt_no_such_table"))), SQL_ERROR);
        auto* m = static_cast<ODBCMessage*>(st.getMessages()->pFirst);
        QVERIFY(m);
        QCOMPARE(m->nType, ODBCMessage::Error);
        QVERIFY(QString::fromUtf8(m->pszMessage).contains(QLatin1String("vt_no_such_table")));

        // A long diagnostic is kept whole (the driver hands it over in parts of 512 characters).
        if (kind == QLatin1String("pg")) {
            st.getMessages()->doClear();
            QCOMPARE(int(exec(st,
                         QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'long: %', repeat('z', 2000) || '!'; "
                                        "END $$"))),
                SQL_ERROR);
            const QString text = messageText(&st);
            // The exact count shows that no part was lost or read twice where the parts meet, and
            // the "z!" below that the end of the text arrived.
            QCOMPARE(int(text.count(QLatin1Char('z'))), 2000);
            QVERIFY(text.contains(QLatin1String("z!")));
        }

        // Bound integer parameters.
        std::vector<SQLWCHAR> select = wide(QStringLiteral("SELECT name FROM vt_exec WHERE id = ?"));
        QVERIFY(ODBCSucceeded(st.doPrepare(select.data(), SQL_NTS)));
        // An unsigned number, where the text test binds a signed one.
        SQLUINTEGER wanted = 1;
        QVERIFY(st.doInputBind(1, &wanted));
        QVERIFY2(ODBCSucceeded(st.getExecute()), qPrintable(messageText(&st)));
        QCOMPARE(rows(st), (QList<QStringList> {{QStringLiteral("one")}}));
        // Preparing again closes the open cursor.
        QVERIFY(st.getHaveCursor());
        QVERIFY(ODBCSucceeded(st.doPrepare(select.data(), SQL_NTS)));
        // Reading all rows had left the cursor open; after preparing again it must be gone before
        // anything is executed.
        QVERIFY(!st.getHaveCursor());

        // Freeing the statement's handle; the next call allocates a new one.
        QCOMPARE(int(st.doFree(false, nullptr, 0)), 0);
        QVERIFY(!st.getStmt());
        EXEC(st, QStringLiteral("SELECT 1"));
        QVERIFY(st.getStmt());
    }

    void cancelRunningStatement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sql");
        // Each statement would run far longer than the test allows, the servers by sleeping for 60
        // seconds and SQLite by counting to two thousand million, so an early end can only come
        // from the cancellation.
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << QStringLiteral("SELECT pg_sleep(60)");
        QTest::newRow("MariaDB") << QStringLiteral("maria") << QStringLiteral("SELECT SLEEP(60)");
        QTest::newRow("SQLite") << QStringLiteral("sqlite")
                                << QStringLiteral(
                                       "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                       "WHERE x < 2000000000) SELECT COUNT(*) FROM c");
    }

    void cancelRunningStatement()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        CONNECT(s, ds);
        ODBCStatement st(s.con);
        // Running something first gives the statement its handle before the second thread starts,
        // so that doCancel has one to work on.
        EXEC(st, QStringLiteral("SELECT 1"));
        // Written by the other thread, hence atomic. The 99 is neither success nor an ODBC result,
        // so it shows if the cancelling call never came back with one.
        std::atomic<int> cancelResult {99};
        QElapsedTimer timer;
        timer.start();
        std::thread canceller([&] {
            // Gives the main thread time to get into the long statement; a cancellation that came
            // before it would have nothing to stop.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            cancelResult = st.doCancel();
        });
        // EXEC must not be used here: its check returns from the test on failure, and destroying a
        // thread that has not been joined ends the program.
        const SQLRETURN rc = exec(st, sql);
        // Joined before the first check for the same reason, and because the thread uses the
        // statement and the result variable by reference.
        canceller.join();
        // Well above the half second before the cancellation and well below the 60 seconds of the
        // sleeping statements.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(cancelResult.load(), 0);
        QCOMPARE(int(rc), SQL_ERROR);
        QVERIFY(!messageText(&st).isEmpty());
        // The statement is usable again.
        st.getMessages()->doClear();
        // A cancellation that lingered on the handle would make this statement fail.
        EXEC(st, QStringLiteral("SELECT 7"));
        QCOMPARE(rows(st), (QList<QStringList> {{QStringLiteral("7")}}));
    }

    void wrongPassword_data()
    {
        // The SQLite source is left out: a file has no password that could be wrong.
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

    void wrongPassword()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        // The session is set up by hand, because the CONNECT macro fails the test when the connect
        // does not succeed.
        Session s;
        QCOMPARE(int(s.connect(ds, ds.password + QStringLiteral("x"))), -1);
        QVERIFY(!s.con->getIsConnected());
        // A failed connect must not leave a handle behind, while its reason has to be kept on the
        // connection object, as the next lines check.
        QVERIFY(!s.con->getDbc());
        auto* m = static_cast<ODBCMessage*>(s.con->getMessages()->pFirst);
        QVERIFY(m);
        QCOMPARE(m->nType, ODBCMessage::Error);
        // The drivers do not agree on the state: class 28 is a refused login, 08001 a connection
        // that could not be made.
        QVERIFY2(QByteArray(m->szSqlState).startsWith("28") || QByteArray(m->szSqlState) == "08001",
            m->szSqlState);
        const QString text = QString::fromUtf8(m->pszMessage);
        // The wording is the server's own, so either of two phrases is accepted, and the whole
        // text is printed if neither is found.
        QVERIFY2(text.contains(QLatin1String("password"), Qt::CaseInsensitive)
                || text.contains(QLatin1String("Access denied")),
            qPrintable(text));
    }

    void driverAndDataSourceLists()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        ODBCEnvironment env;
        QStringList drivers;
        SQLWCHAR description[839];
        SQLWCHAR attributes[4095];
        SQLSMALLINT descriptionLength = 0, attributesLength = 0;
        // The first call has to ask for the first entry and the following ones for the next;
        // without the change inside the loop it would read the same entry forever.
        SQLUSMALLINT direction = SQL_FETCH_FIRST;
        SQLRETURN rc;
        while (ODBCSucceeded(rc = env.getDriver(direction, description, 839, &descriptionLength, attributes,
                                 4095, &attributesLength))) {
            // Here the lengths count units, as do the buffer sizes passed in, so nothing is halved
            // as it is for getInfo.
            drivers << QString::fromStdString(str_convertFromSQLTCHAR(description, descriptionLength));
            direction = SQL_FETCH_NEXT;
        }
        // Tells the end of the list from an error, since both end the loop.
        QCOMPARE(int(rc), SQL_NO_DATA);
        for (const char* name : {"PostgreSQL Unicode", "MariaDB Unicode", "SQLite3"})
            QVERIFY2(drivers.contains(QLatin1String(name)), qPrintable(drivers.join(QLatin1Char(','))));

        QMap<QString, QString> sources;
        SQLWCHAR server[163];
        SQLWCHAR text[403];
        SQLSMALLINT serverLength = 0, textLength = 0;
        // The loop above left the direction at the next entry; the second list has to start from
        // its beginning again.
        direction = SQL_FETCH_FIRST;
        while (ODBCSucceeded(
            rc = env.getDataSource(direction, server, 163, &serverLength, text, 403, &textLength))) {
            sources.insert(QString::fromStdString(str_convertFromSQLTCHAR(server, serverLength)),
                QString::fromStdString(str_convertFromSQLTCHAR(text, textLength)));
            direction = SQL_FETCH_NEXT;
        }
        QCOMPARE(int(rc), SQL_NO_DATA);
        // Reaching the end of both lists is a normal result and must not be recorded as a message.
        QVERIFY(messageText(&env).isEmpty());
        // unixODBC gives the driver's name as the description.
        QCOMPARE(sources.value(QStringLiteral("VantorelTestPG")), QStringLiteral("PostgreSQL Unicode"));
        QCOMPARE(sources.value(QStringLiteral("VantorelTestMaria")), QStringLiteral("MariaDB Unicode"));
        QCOMPARE(sources.value(QStringLiteral("VantorelTestSQLite")), QStringLiteral("SQLite3"));
    }
};

VT_TEST_MAIN_CORE(TestOdbcDatabase)
#include "tst_odbcdatabase.moc"
