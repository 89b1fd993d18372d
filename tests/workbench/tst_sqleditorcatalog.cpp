// The SQL editing area against real data sources: the catalog requests answered on SQLite, the
// direct execution with its history entries and failures, and the highlight mode an SQL file
// takes from the connected database's product name.
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextEditor.h"
#include "VtTest.h"

#include <functional>
#include <memory>

namespace {

// Runs the editing area's slots directly and checks what they return, signal and ask. Member
// pointers of one type let a data row choose its slot by index. In the catalog and execution tests
// a Connected logs on, a statement on its session goes to the slot, and the statement's result
// signal and the area's message and count signals are compared. The statement is declared after
// the Connected, so it is destroyed before the session is rolled back. Tables made through run()
// are committed and outlive a test, so a test drops its own before creating them.
typedef bool (SQLFileEditorEditorArea::*CatalogSlot)(OdixStatement*);

// A connection model logged on to a test data source. Its session runs in transactions: the
// statements of run() are committed, and whatever else is open is rolled back at the end.
struct Connected
{
    SQLConnection connection;

    ~Connected()
    {
        // A failed log-on ends the test through QVERIFY, and this destructor still runs then, so
        // it asks for the connection state before rolling back.
        if (connection.getConnection()->getIsConnected())
            connection.getConnection()->doRollback();
    }

    bool connect(const vttest::DataSource& ds)
    {
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        return connection.getConnection()->getIsConnected();
    }
    // True only if both the execution and the commit succeed. A failed execution skips the commit
    // and leaves the transaction to the destructor's rollback. The commit happens while the
    // statement still exists, as it is destroyed after the return value is worked out.
    bool run(const QString& sql)
    {
        OdixStatement st(connection.getConnection());
        return ODBCSucceeded(st.slotExecute(sql, false)) && connection.getConnection()->doCommit();
    }
};

// The rows a statement hands to its result receivers: each row as its column texts.
struct Results
{
    QList<QStringList> rows;
    // Reads the statement forward until a fetch does not succeed, so the rows are used up here.
    // They are added to those already held; a caller that reuses the object clears rows first.
    void take(OdixStatement* st)
    {
        const int columns = st->getColumnCount();
        while (ODBCSucceeded(st->getFetch())) {
            QStringList row;
            // ODBC counts columns from 1, so the last one is the column count itself.
            for (int c = 1; c <= columns; ++c)
                row << st->getColumnText(c);
            rows << row;
        }
    }
    bool anyRowHas(int column, const QString& text) const
    {
        for (const QStringList& row : rows) {
            // The column is counted from 1 as in ODBC, the list from 0: column 3 is entry 2.
            // value() gives an empty text for a missing entry, so a short row simply does not
            // match. Case is ignored, so "integer" also finds "INTEGER".
            if (row.value(column - 1).compare(text, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
};

} // namespace

class TestSqlEditorCatalog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again for each data row.
    void init() { vttest::freshHome(); }

    void withoutAStatementNothingHappens()
    {
        SQLFileEditorEditorArea area(nullptr, nullptr);
        QSignalSpy messages(&area, &SQLFileEditorEditorArea::signalMessage);
        for (CatalogSlot slot :
            {&SQLFileEditorEditorArea::slotGetSchemas, &SQLFileEditorEditorArea::slotGetTables,
                &SQLFileEditorEditorArea::slotGetColumns, &SQLFileEditorEditorArea::slotGetTypeInfo,
                &SQLFileEditorEditorArea::slotExecute, &SQLFileEditorEditorArea::slotExecuteSelected})
            QVERIFY(!(area.*slot)(nullptr));
        // Without a statement not even the progress message goes out, unlike a request that lacks
        // a name, which sends two messages.
        QCOMPARE(messages.size(), 0);
    }

    void catalogRequests_data()
    {
        // An index into the requests array of catalogRequests(); the numbers here and the order
        // there must change together.
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("selected");
        // The columns follow the ODBC catalog result sets: the table name is third in the list of
        // tables, the column name fourth in the list of columns, the index name sixth in the
        // statistics.
        QTest::addColumn<int>("column"); // where the expected text shows in the rows
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("progress");
        QTest::newRow("tables") << 0 << "ed_area_orders" << 3 << "ed_area_orders"
                                << "Tables...";
        // With nothing selected the list is not narrowed to one table, so another table than the
        // one in the row above must show up.
        QTest::newRow("tables, none selected") << 0 << "" << 3 << "ed_area_customers"
                                               << "Tables...";
        QTest::newRow("views") << 1 << "" << 3 << "ed_area_totals"
                               << "Views...";
        QTest::newRow("columns") << 2 << "ed_area_orders" << 4 << "customer_id"
                                 << "Columns...";
        QTest::newRow("indexes") << 3 << "ed_area_orders" << 6 << "ed_area_orders_by_day"
                                 << "Indexes...";
        QTest::newRow("primary key") << 4 << "ed_area_customers" << 4 << "id"
                                     << "Primary key...";
        // The selected table is the one referred to: the request lists the keys that point at it,
        // and column 7 holds the name of the table that has the foreign key.
        QTest::newRow("foreign keys") << 5 << "ed_area_customers" << 7 << "ed_area_orders"
                                      << "Foreign keys...";
        QTest::newRow("special columns") << 6 << "ed_area_customers" << 2 << "_ROWID_"
                                         << "Special columns...";
        QTest::newRow("data types") << 7 << "" << 1 << "integer"
                                    << "Data types...";
    }

    // Each request reports its progress, hands its rows to the statement's receivers, then the
    // rows and columns; the statement serves the next request.
    void catalogRequests()
    {
        QFETCH(int, request);
        QFETCH(QString, selected);
        QFETCH(int, column);
        QFETCH(QString, expected);
        QFETCH(QString, progress);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Connected c;
        QVERIFY(c.connect(ds));
        // The view and the referring table go before the table they depend on, and creation runs
        // the other way round. Each statement is committed by itself, and a failing one is named
        // in the test's output.
        for (const char* sql : {"drop view if exists ed_area_totals", "drop table if exists ed_area_orders",
                 "drop table if exists ed_area_customers",
                 "create table ed_area_customers (id integer primary key, name varchar(40))",
                 "create table ed_area_orders (id integer primary key, customer_id integer references "
                 "ed_area_customers(id), day date)",
                 "create index ed_area_orders_by_day on ed_area_orders(day)",
                 "create view ed_area_totals as select customer_id, count(*) as n from ed_area_orders group "
                 "by "
                 "customer_id"})
            QVERIFY2(c.run(QString::fromLatin1(sql)), sql);

        const CatalogSlot requests[]
            = {&SQLFileEditorEditorArea::slotGetTables, &SQLFileEditorEditorArea::slotGetViews,
                &SQLFileEditorEditorArea::slotGetColumns, &SQLFileEditorEditorArea::slotGetIndexes,
                &SQLFileEditorEditorArea::slotGetPrimaryKey, &SQLFileEditorEditorArea::slotGetForeignKeys,
                &SQLFileEditorEditorArea::slotGetSpecialColumns, &SQLFileEditorEditorArea::slotGetTypeInfo};
        SQLFileEditorEditorArea area(nullptr, nullptr);
        area.setSQL(0, QStringLiteral("select * from ") + selected);
        if (!selected.isEmpty())
            area.getEditors().first()->setSelection(0, 14, 0, 14 + int(selected.size()));
        OdixStatement statement(c.connection.getConnection());
        Results results;
        // The rows are fetched inside the signal, while the slot is still running, so they can be
        // checked as soon as it returns.
        connect(
            &statement, &OdixStatement::signalResults, this, [&](OdixStatement* st) { results.take(st); });
        QSignalSpy messages(&area, &SQLFileEditorEditorArea::signalMessage);
        QSignalSpy cols(&area, &SQLFileEditorEditorArea::signalCols);
        QSignalSpy rows(&area, &SQLFileEditorEditorArea::signalRows);
        QVERIFY((area.*requests[request])(&statement));
        // On failure the output shows the number of rows and the first one; value(0) gives an
        // empty list when there are none.
        QVERIFY2(results.anyRowHas(column, expected),
            qPrintable(QStringLiteral("%1 rows, first: %2")
                           .arg(results.rows.size())
                           .arg(results.rows.value(0).join(QLatin1Char('|')))));
        QCOMPARE(messages.first(), QVariantList({QStringLiteral("INFORMATION"), progress}));
        QCOMPARE(cols.size(), 1);
        QVERIFY(cols.first().first().toInt() > 1);
        QCOMPARE(rows.size(), 1);
        // The closing message must carry the same numbers as the two signals: 2 rows and 5 columns
        // read "Rows: 2  Cols: 5", with two spaces between.
        QCOMPARE(messages.last().at(1).toString(),
            QStringLiteral("Rows: %1  Cols: %2")
                .arg(rows.first().first().toInt())
                .arg(cols.first().first().toInt()));
        // The same statement object answers the next request.
        results.rows.clear();
        // Passing false removes the selection. Were "ed_area_orders" still selected, the table
        // list would be narrowed to it and the check for the customers table would fail.
        area.getEditors().first()->selectAll(false);
        QVERIFY(area.slotGetTables(&statement));
        QVERIFY(results.anyRowHas(3, QStringLiteral("ed_area_customers")));
    }

    void nameRequired_data()
    {
        // Indexes the array in nameRequired(), which is numbered differently from the one in
        // catalogRequests(): columns are 0 here and 2 there.
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("kind");
        QTest::newRow("columns") << 0 << "Columns...failed"
                                 << "table";
        QTest::newRow("indexes") << 1 << "Indexes...failed"
                                 << "table";
        QTest::newRow("primary key") << 2 << "Primary key...failed"
                                     << "table";
        QTest::newRow("foreign keys") << 3 << "Foreign keys...failed"
                                      << "table";
        QTest::newRow("special columns") << 4 << "Special columns...failed"
                                         << "table";
        QTest::newRow("procedure columns") << 5 << "Procedure columns...failed"
                                           << "procedure";
    }

    // Nothing selected: the request fails before any catalog call.
    void nameRequired()
    {
        QFETCH(int, request);
        QFETCH(QString, failed);
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Connected c;
        QVERIFY(c.connect(ds));
        const CatalogSlot requests[] = {&SQLFileEditorEditorArea::slotGetColumns,
            &SQLFileEditorEditorArea::slotGetIndexes, &SQLFileEditorEditorArea::slotGetPrimaryKey,
            &SQLFileEditorEditorArea::slotGetForeignKeys, &SQLFileEditorEditorArea::slotGetSpecialColumns,
            &SQLFileEditorEditorArea::slotGetProcedureColumns};
        SQLFileEditorEditorArea area(nullptr, nullptr);
        OdixStatement statement(c.connection.getConnection());
        QSignalSpy results(&statement, &OdixStatement::signalResults);
        QSignalSpy messages(&area, &SQLFileEditorEditorArea::signalMessage);
        // Set up before the slot is called, so that the message box request is recorded and can be
        // compared below.
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(!(area.*requests[request])(&statement));
        QCOMPARE(results.size(), 0);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1), QVariantList({QStringLiteral("ERROR"), failed}));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Advanced SQL Editor"));
        // arg() fills both places marked %1, so "table" gives "No table name selected" and "a
        // table name in the editor".
        QCOMPARE(answers.requests().at(0).text,
            QStringLiteral(
                "No %1 name selected. Please select/highlight\na %1 name in the editor then\ntry again.")
                .arg(kind));
    }

    // Direct execution runs each statement, enters each in the history and reports its result.
    void directExecution()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Connected c;
        QVERIFY(c.connect(ds));
        QVERIFY(c.run(QStringLiteral("drop table if exists ed_area_direct")));
        SQLFileEditorEditorArea area(nullptr, nullptr);
        OdixStatement statement(c.connection.getConnection());
        QSignalSpy messages(&area, &SQLFileEditorEditorArea::signalMessage);
        // The ";" inside the line comment must not end a statement, and the line break after the
        // last ";" must not count as one: three statements are expected.
        area.setSQL(0,
            QStringLiteral("create table ed_area_direct (a integer);\n"
                           "insert into ed_area_direct values (1); -- first; row\n"
                           "insert into ed_area_direct values (2);\n"));
        QVERIFY(area.slotExecute(&statement));
        // The editor that was typed in, plus one for each of the three history entries.
        QCOMPARE(area.getEditors().size(), 4);
        // The newest entry is at 1 and the oldest at 3. The comment after the first insert is gone
        // from the entry of the second; the space before it and the line break after it remain.
        QCOMPARE(area.getSQL(1), QStringLiteral(" \ninsert into ed_area_direct values (2)"));
        QCOMPARE(area.getSQL(3), QStringLiteral("create table ed_area_direct (a integer)"));
        int ok = 0;
        // The comparison adds 1 for a matching message and 0 for another, so progress and count
        // messages do not disturb the total.
        for (const QList<QVariant>& m : std::as_const(messages))
            ok += m.at(1).toString() == QLatin1String("Execute ok... history entry made.");
        QCOMPARE(ok, 3);

        Results results;
        connect(
            &statement, &OdixStatement::signalResults, this, [&](OdixStatement* st) { results.take(st); });
        area.setSQL(0, QStringLiteral("select sum(a) from ed_area_direct"));
        QSignalSpy cols(&area, &SQLFileEditorEditorArea::signalCols);
        QVERIFY(area.slotExecute(&statement));
        // 1 + 2 = 3 shows that both inserts ran, and each of them once.
        QCOMPARE(results.rows, QList<QStringList>({{QStringLiteral("3")}}));
        QCOMPARE(cols.value(0), QVariantList {1});

        // A failing statement stops the run; nothing enters the history.
        messages.clear();
        // Had the run gone on after the failure, "select 1" would have become the newest entry;
        // index 1 still holds the earlier sum.
        area.setSQL(0, QStringLiteral("select * from ed_area_missing; select 1"));
        QVERIFY(!area.slotExecute(&statement));
        QCOMPARE(messages.last(), QVariantList({QStringLiteral("ERROR"), QStringLiteral("Failed: execute")}));
        QCOMPARE(area.getSQL(1), QStringLiteral("select sum(a) from ed_area_direct"));
    }

    void directExecutionRefusals()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Connected c;
        QVERIFY(c.connect(ds));
        SQLFileEditorEditorArea area(nullptr, nullptr);
        OdixStatement statement(c.connection.getConnection());
        ModalSeam::ScriptedAnswers answers;
        area.setSQL(0, QStringLiteral("select 1"));
        // The editor has text but no selection, and the slot refuses rather than falling back to
        // the whole text.
        QVERIFY(!area.slotExecuteSelected(&statement));
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Advanced SQL Editor"));
        QCOMPARE(answers.requests().at(0).text,
            QStringLiteral(
                "No SQL selected. Please select/highlight\nan SQL statement in the editor then\ntry again."));
        // An empty statement between two ";" is refused.
        QSignalSpy messages(&area, &SQLFileEditorEditorArea::signalMessage);
        // Three parts: "select 1" runs and enters the history, the empty one fails, and "select 2"
        // is not reached, or it would be at index 1 instead of "select 1".
        area.setSQL(0, QStringLiteral("select 1;;select 2"));
        area.getEditors().first()->selectAll(true);
        QVERIFY(!area.slotExecuteSelected(&statement));
        // The recorded requests keep counting from the first refusal, so this one is at index 1.
        QCOMPARE(answers.requests().at(1).title, QStringLiteral("Farrowgate"));
        QCOMPARE(answers.requests().at(1).text, QStringLiteral("You must enter some SQL before executing."));
        QCOMPARE(messages.last(), QVariantList({QStringLiteral("ERROR"), QStringLiteral("Failed: execute")}));
        QCOMPARE(area.getSQL(1), QStringLiteral("select 1"));
    }

    void highlightOfTheDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::newRow("postgresql") << "pg"
                                    << "PG/SQL";
        QTest::newRow("mariadb, the MySQL dialect's server of today") << "maria"
                                                                      << "MY/SQL";
        QTest::newRow("sqlite keeps its mode") << "sqlite"
                                               << "SQL";
    }

    void highlightOfTheDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        // Declared before the connection, which is given a pointer to it, so the tabs are
        // destroyed after the connection.
        hkwidgets::TabWidget tabs;
        Connected c;
        c.connection.setEditorParent(&tabs);
        SQLFile* file = c.connection.getNewSQLFile(QString());
        // Not connected: the file's mode.
        file->slotOpenEditor();
        QCOMPARE(file->getHighlight(), QStringLiteral("SQL"));
        // The editor is closed and opened again around the log-on, so the second check sees the
        // mode taken by an editor opened while connected.
        QVERIFY(file->slotCloseEditor());
        QVERIFY(c.connect(ds));
        file->slotOpenEditor();
        QCOMPARE(file->getHighlight(), mode);
        // The file and the text editor inside it must agree on the mode, so both are compared.
        QCOMPARE(file->getSQLFileEditor()->getEditorArea()->getEditors().first()->highlight(), mode);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file has to be included after it.
VT_TEST_MAIN(TestSqlEditorCatalog)
#include "tst_sqleditorcatalog.moc"
