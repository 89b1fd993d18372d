// The data import between the test data sources: a table of every common type copied between
// PostgreSQL, MariaDB and SQLite with its commit messages and its content compared; a failing row,
// a failing commit and a failing read, which keep the rows committed before them; crafted table and
// column names; the statement forms of schema-qualified names; and the checks that stop a run
// before anything is read.

#include "ImportFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

using namespace importfixture;

namespace {

// The table of every common type, per dialect.
QString typesTable(const QString& kind, const QString& table)
{
    if (kind == "pg")
        return QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(100), note TEXT, "
                              "amount NUMERIC(12,2), ratio DOUBLE PRECISION, big BIGINT, born DATE, "
                              "stamp TIMESTAMP(3), data BYTEA)")
            .arg(table);
    if (kind == "maria")
        return QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(100), note LONGTEXT, "
                              "amount DECIMAL(12,2), ratio DOUBLE, big BIGINT, born DATE, stamp DATETIME(3), "
                              "data LONGBLOB)")
            .arg(table);
    return QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(100), note TEXT, "
                          "amount NUMERIC(12,2), ratio DOUBLE, big BIGINT, born DATE, stamp TIMESTAMP, data BLOB)")
        .arg(table);
}

// Fills the table of every common type with `rows` rows, ids 1 to `rows` in that order: texts with
// quotes, SQL comment marks and non-Latin letters (some longer than 4,000 characters), negative
// decimals, doubles, large integers, dates, timestamps with milliseconds, binary data with zero
// bytes, and NULLs in every column but the key.
QString typesFill(const QString& kind, const QString& table, int rows)
{
    if (kind == "pg")
        return QStringLiteral(
            "INSERT INTO %1 SELECT g, "
            "CASE WHEN g % 7 = 0 THEN NULL ELSE 'O''Brien \"q\" ' || g || ' Ærøskøbing 日本語 ✓ Ωμέγα' END, "
            "CASE WHEN g % 11 = 0 THEN NULL WHEN g % 1000 = 1 THEN repeat('long ', 1000) || g "
            "ELSE 'note;--' || g END, "
            "CASE WHEN g % 13 = 0 THEN NULL ELSE g * 1.25 - 5000 END, "
            "CASE WHEN g % 17 = 0 THEN NULL ELSE (g / 3.0)::double precision END, "
            "CASE WHEN g % 19 = 0 THEN NULL ELSE g::bigint * 1000000007 END, "
            "CASE WHEN g % 23 = 0 THEN NULL ELSE DATE '2000-01-01' + g END, "
            "CASE WHEN g % 29 = 0 THEN NULL ELSE TIMESTAMP '2024-02-29 12:34:56.789' + g * INTERVAL '1 minute' END, "
            "CASE WHEN g % 31 = 0 THEN NULL ELSE decode(md5(g::text), 'hex') || '\\x00ff'::bytea END "
            "FROM generate_series(1, %2) AS g")
            .arg(table)
            .arg(rows);
    if (kind == "maria")
        return QStringLiteral(
            "INSERT INTO %1 SELECT seq, "
            "CASE WHEN seq % 7 = 0 THEN NULL ELSE CONCAT('O''Brien \"q\" ', seq, ' Ærøskøbing 日本語 ✓ Ωμέγα') END, "
            "CASE WHEN seq % 11 = 0 THEN NULL WHEN seq % 1000 = 1 THEN CONCAT(REPEAT('long ', 1000), seq) "
            "ELSE CONCAT('note;--', seq) END, "
            "CASE WHEN seq % 13 = 0 THEN NULL ELSE seq * 1.25 - 5000 END, "
            "CASE WHEN seq % 17 = 0 THEN NULL ELSE seq / 3.0e0 END, "
            "CASE WHEN seq % 19 = 0 THEN NULL ELSE seq * 1000000007 END, "
            "CASE WHEN seq % 23 = 0 THEN NULL ELSE DATE '2000-01-01' + INTERVAL seq DAY END, "
            "CASE WHEN seq % 29 = 0 THEN NULL ELSE TIMESTAMP '2024-02-29 12:34:56.789' + INTERVAL seq MINUTE END, "
            "CASE WHEN seq % 31 = 0 THEN NULL ELSE CONCAT(UNHEX(MD5(seq)), X'00FF') END "
            "FROM seq_1_to_%2")
            .arg(table)
            .arg(rows);
    return QStringLiteral(
        "WITH RECURSIVE seq(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM seq WHERE g < %2) "
        "INSERT INTO %1 SELECT g, "
        "CASE WHEN g % 7 = 0 THEN NULL ELSE 'O''Brien \"q\" ' || g || ' Ærøskøbing 日本語 ✓ Ωμέγα' END, "
        "CASE WHEN g % 11 = 0 THEN NULL WHEN g % 1000 = 1 THEN replace(hex(zeroblob(1000)), '00', 'long ') || g "
        "ELSE 'note;--' || g END, "
        "CASE WHEN g % 13 = 0 THEN NULL ELSE g * 1.25 - 5000 END, "
        "CASE WHEN g % 17 = 0 THEN NULL ELSE g / 3.0 END, "
        "CASE WHEN g % 19 = 0 THEN NULL ELSE g * 1000000007 END, "
        "CASE WHEN g % 23 = 0 THEN NULL ELSE date('2000-01-01', '+' || g || ' days') END, "
        "CASE WHEN g % 29 = 0 THEN NULL "
        "ELSE strftime('%Y-%m-%d %H:%M:%f', '2024-02-29 12:34:56.789', '+' || g || ' minutes') END, "
        "CASE WHEN g % 31 = 0 THEN NULL ELSE randomblob(18) END "
        "FROM seq")
        .arg(table)
        .arg(rows);
}

// A table of ids only, filled with ids 1 to `rows` in that order.
QStringList idsTable(const QString& kind, const QString& table, int rows)
{
    QStringList sql {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL)").arg(table)};
    if (rows <= 0)
        return sql;
    if (kind == "pg")
        sql << QStringLiteral("INSERT INTO %1 SELECT g FROM generate_series(1, %2) AS g").arg(table).arg(rows);
    else if (kind == "maria")
        sql << QStringLiteral("INSERT INTO %1 SELECT seq FROM seq_1_to_%2").arg(table).arg(rows);
    else
        sql << QStringLiteral("WITH RECURSIVE seq(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM seq WHERE g < %2) "
                              "INSERT INTO %1 SELECT g FROM seq")
                   .arg(table)
                   .arg(rows);
    return sql;
}

QStringList commitLines(const QList<int>& counts)
{
    QStringList lines;
    for (int n : counts)
        lines << QStringLiteral("INFO|Commiting transaction %1 records ").arg(n);
    return lines;
}

// How the columns of the table of every common type compare: the dialects differ in how they
// give decimals (text with or without trailing zeros) and dates (typed or text), not in value.
enum class Kind
{
    Integer,
    Decimal,
    Text,
    Date,
    Stamp,
    Binary
};
const Kind kTypesColumns[] = {Kind::Integer, Kind::Text, Kind::Text, Kind::Decimal, Kind::Decimal, Kind::Integer,
    Kind::Date, Kind::Stamp, Kind::Binary};

bool sameValue(Kind kind, const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    switch (kind) {
    case Kind::Integer:
        return a.toLongLong() == b.toLongLong();
    case Kind::Decimal:
        // SQLite's driver gives doubles to 15 significant digits.
        return qAbs(a.toDouble() - b.toDouble()) <= 1e-14 * qMax(1.0, qAbs(a.toDouble()));
    case Kind::Date:
        return a.toDate() == b.toDate() && a.toDate().isValid();
    case Kind::Stamp:
        return a.toDateTime() == b.toDateTime() && a.toDateTime().isValid();
    case Kind::Binary:
        return a.toByteArray() == b.toByteArray();
    case Kind::Text:
        break;
    }
    return a.toString() == b.toString();
}

// Both tables hold the same rows of the table of every common type.
void compareTypesTables(SQLConnection* source, const QString& sourceTable, SQLConnection* target,
    const QString& targetTable, int expectedRows)
{
    const QList<QVariantList> a = rows(source, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(sourceTable));
    const QList<QVariantList> b = rows(target, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(targetTable));
    QCOMPARE(a.size(), expectedRows);
    QCOMPARE(b.size(), a.size());
    int nulls = 0;
    for (int r = 0; r < a.size(); ++r) {
        QCOMPARE(b.at(r).size(), int(std::size(kTypesColumns)));
        for (int c = 0; c < int(std::size(kTypesColumns)); ++c) {
            nulls += a.at(r).at(c).isNull() ? 1 : 0;
            if (!sameValue(kTypesColumns[c], a.at(r).at(c), b.at(r).at(c)))
                QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3 became %4")
                                     .arg(r + 1)
                                     .arg(c + 1)
                                     .arg(a.at(r).at(c).toString().left(80), b.at(r).at(c).toString().left(80))));
        }
    }
    QVERIFY(nulls > 0);
}

void addDirections()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("PostgreSQL to MariaDB") << "pg" << "maria";
    QTest::newRow("SQLite to PostgreSQL") << "sqlite" << "pg";
    QTest::newRow("MariaDB to SQLite") << "maria" << "sqlite";
}

} // namespace

class TestHKImportData : public QObject
{
    Q_OBJECT

private:
    // The two projects of a direction, connected; the test is skipped (or fails under CI) when a
    // data source is missing.
    bool openEnds(const QString& from, const QString& to)
    {
        const vttest::DataSource a = vttest::dataSource(from);
        const vttest::DataSource b = vttest::dataSource(to);
        if (!a.valid() || !b.valid())
            return false;
        source = connectedProject(a);
        target = connectedProject(b);
        return source->getConnection()->getIsConnected() && target->getConnection()->getIsConnected();
    }

    // Runs a job from `source` to `target` with `interval`; its messages.
    QStringList runJob(const QStringList& from, const QStringList& to, int interval)
    {
        Messages messages;
        HKImportData job(from, to);
        messages.listen(&job, &HKImportData::signalMessageImport);
        job.commitInterval = interval;
        if (job.setSourceConnection(source.get()) && job.setTargetConnection(target.get()))
            job.doImport();
        return messages.lines;
    }

    // A project connected to the PostgreSQL test server through data source `dsn`, which has the
    // driver options `options` ("Name=value" lines) beside those of the test data source.
    static std::unique_ptr<SQLConnection> pgProjectWith(
        const vttest::DataSource& pg, const QString& dsn, const QString& options)
    {
        const QString ini = QDir(vttest::freshHome()).filePath("odbc.ini");
        {
            QFile file(ini);
            if (!file.open(QIODevice::WriteOnly))
                return nullptr;
            file.write(QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"
                                      "Port=%2\nDatabase=vantorel_test\n%3")
                           .arg(dsn, qEnvironmentVariable("VT_TEST_PG_PORT"), options)
                           .toUtf8());
        }
        const QByteArray previous = qgetenv("ODBCINI");
        qputenv("ODBCINI", ini.toLocal8Bit());
        auto project = connectedProject({"pg", dsn, pg.user, pg.password});
        qputenv("ODBCINI", previous);
        return project;
    }

    std::unique_ptr<SQLConnection> source;
    std::unique_ptr<SQLConnection> target;

#define VT_REQUIRE_ENDS(from, to)                                                                  \
    do {                                                                                           \
        if (!openEnds(from, to)) {                                                                 \
            if (vttest::serversRequired())                                                         \
                QFAIL("a test data source is missing or cannot be connected");                     \
            QSKIP("test servers are not running (use scripts/with-test-servers.sh)");              \
        }                                                                                          \
    } while (false)

private slots:
    void init() { vttest::freshHome(); }
    void cleanup()
    {
        source.reset();
        target.reset();
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Source")));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Target")));
    }

    // 23,456 rows of every common type with a commit every 10,000 rows, the content compared.
    void copiesEveryCommonType_data() { addDirections(); }
    void copiesEveryCommonType()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        VT_REQUIRE_ENDS(from, to);
        const QString table = QStringLiteral("vt_imp_types_%1_%2").arg(from, to);
        runQuietly(source.get(), {"DROP TABLE " + table});
        runQuietly(target.get(), {"DROP TABLE " + table});
        QVERIFY(run(source.get(), {typesTable(from, table), typesFill(from, table, 23456)}));
        QVERIFY(run(target.get(), {typesTable(to, table)}));

        const QStringList messages = runJob({table}, {table}, 10000);
        QCOMPARE(messages, commitLines({10000, 20000, 23456}) << "INFO|." + table);
        compareTypesTables(source.get(), table, target.get(), table, 23456);

        run(source.get(), {"DROP TABLE " + table});
        run(target.get(), {"DROP TABLE " + table});
    }

    // The insert of row 15,000 fails: the 10,000 committed rows stay, the error names the table,
    // a second message the row and the rows kept, and the next pair is copied.
    void failingRowKeepsCommittedRows_data() { addDirections(); }
    void failingRowKeepsCommittedRows()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        VT_REQUIRE_ENDS(from, to);
        const QString table = QStringLiteral("vt_imp_fail_%1_%2").arg(from, to);
        const QString next = QStringLiteral("vt_imp_next_%1_%2").arg(from, to);
        runQuietly(source.get(), {"DROP TABLE " + table, "DROP TABLE " + next});
        runQuietly(target.get(), {"DROP TABLE " + table, "DROP TABLE " + next});
        QVERIFY(run(source.get(), idsTable(from, table, 23456) + idsTable(from, next, 3)));
        QVERIFY(run(target.get(),
            QStringList {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL, CONSTRAINT %1_ck CHECK (id <> 15000))")
                             .arg(table)}
                + idsTable(to, next, 0)));

        const QStringList messages = runJob({table, next}, {table, next}, 10000);
        QCOMPARE(messages.size(), 6);
        QCOMPARE(messages.at(0), commitLines({10000}).at(0));
        const QString error = QStringLiteral("ERROR|Unable to execute target statement ... rollback ....%1...continuing")
                                  .arg(table);
        QVERIFY2(messages.at(1).startsWith(error) && messages.at(1).size() > error.size(), qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped %1 at record 15000: the 10000 records committed before it stay in the target")
                .arg(table));
        QCOMPARE(messages.mid(3), QStringList {"INFO|." + table} + commitLines({3}) << "INFO|." + next);
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + table), QStringLiteral("10000"));
        QCOMPARE(scalar(target.get(), "SELECT MAX(id) FROM " + table), QStringLiteral("10000"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + next), QStringLiteral("3"));

        run(source.get(), {"DROP TABLE " + table, "DROP TABLE " + next});
        run(target.get(), {"DROP TABLE " + table, "DROP TABLE " + next});
    }

    // Rows go to the target several to a statement; a row that fails inside such a statement is
    // still named exactly, also when it clashes with a row of an earlier statement of the same
    // transaction (which the search for it must insert again) or with a committed row, and also
    // where the failure aborts the whole transaction (PostgreSQL without the driver's savepoints).
    // Row 777 of 1,000 repeats the key of row `clashesWith`; a commit every 500 rows.
    void failureInsideAStatement_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("clashesWith");
        const char* const directions[][2] = {{"pg", "pg"}, {"pg", "pgtx"}, {"pg", "maria"}, {"maria", "sqlite"}};
        for (const auto& [from, to] : directions) {
            QTest::addRow("%s, earlier statement", to) << from << to << 555;
            QTest::addRow("%s, same statement", to) << from << to << 776;
            QTest::addRow("%s, committed row", to) << from << to << 100;
        }
    }
    void failureInsideAStatement()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, clashesWith);
        const bool withoutSavepoints = to == "pgtx";
        VT_REQUIRE_ENDS(from, withoutSavepoints ? QStringLiteral("pg") : to);
        if (withoutSavepoints) {
            target = pgProjectWith(vttest::dataSource("pg"), "VantorelTestPGTx", "Protocol=7.4-1\n");
            QVERIFY(target->getConnection()->getIsConnected());
        }
        const QStringList drop {"DROP TABLE vt_imp_clash_src", "DROP TABLE vt_imp_clash_more"};
        runQuietly(source.get(), drop);
        runQuietly(target.get(), {"DROP TABLE vt_imp_clash"});
        QVERIFY(run(source.get(),
            idsTable(from, "vt_imp_clash_src", 776) + idsTable(from, "vt_imp_clash_more", 1000)
                << QStringLiteral("INSERT INTO vt_imp_clash_src VALUES (%1)").arg(clashesWith)
                << "INSERT INTO vt_imp_clash_src SELECT id FROM vt_imp_clash_more WHERE id > 777 ORDER BY id"));
        QVERIFY(run(target.get(), {"CREATE TABLE vt_imp_clash (id INTEGER NOT NULL PRIMARY KEY)"}));

        const QStringList messages = runJob({"vt_imp_clash_src"}, {"vt_imp_clash"}, 500);
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.at(0), commitLines({500}).at(0));
        const QString error
            = QStringLiteral("ERROR|Unable to execute target statement ... rollback ....vt_imp_clash...continuing");
        QVERIFY2(messages.at(1).startsWith(error) && messages.at(1).size() > error.size(), qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_clash at record 777: the 500 records committed before it stay in the "
                           "target"));
        QCOMPARE(messages.at(3), QStringLiteral("INFO|.vt_imp_clash"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_clash"), QStringLiteral("500"));
        QCOMPARE(scalar(target.get(), "SELECT MAX(id) FROM vt_imp_clash"), QStringLiteral("500"));
        run(source.get(), drop);
        run(target.get(), {"DROP TABLE vt_imp_clash"});
    }

    // A commit that the server refuses (a deferred key checked at commit) is not reported as done:
    // the pair stops, and what the earlier commits stored stays.
    void failingCommitIsReported()
    {
        VT_REQUIRE_ENDS("pg", "pg");
        const QString table = QStringLiteral("vt_imp_deferred");
        runQuietly(source.get(), {"DROP TABLE vt_imp_deferred_src", "DROP TABLE " + table});
        QVERIFY(run(source.get(),
            {"CREATE TABLE vt_imp_deferred_src (id INTEGER NOT NULL)",
                "INSERT INTO vt_imp_deferred_src SELECT CASE WHEN g = 15000 THEN 1 ELSE g END "
                "FROM generate_series(1, 23456) AS g",
                "CREATE TABLE " + table + " (id INTEGER NOT NULL, CONSTRAINT vt_imp_deferred_uk UNIQUE (id) "
                                          "DEFERRABLE INITIALLY DEFERRED)"}));

        const QStringList messages = runJob({"vt_imp_deferred_src"}, {table}, 10000);
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.at(0), commitLines({10000}).at(0));
        QVERIFY2(messages.at(1).startsWith(
                     "ERROR|Unable to commit target transaction ... rollback ....vt_imp_deferred...continuing"),
            qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_deferred at record 20000: the 10000 records committed before it "
                           "stay in the target"));
        QCOMPARE(messages.at(3), QStringLiteral("INFO|.vt_imp_deferred"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + table), QStringLiteral("10000"));

        run(source.get(), {"DROP TABLE vt_imp_deferred_src", "DROP TABLE " + table});
    }

    // A source whose rows cannot all be read is not taken for a complete one: the rows since the
    // last commit are rolled back and the pair stops. The source is a PostgreSQL data source that
    // fetches through a server cursor, 1,000 rows at a time, from a view that fails on row 15,000.
    void failingReadIsReported()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        source = pgProjectWith(pg, "VantorelTestPGCursor", "UseDeclareFetch=1\nFetch=1000\n");
        target = connectedProject(pg);
        QVERIFY(source->getConnection()->getIsConnected());
        runQuietly(target.get(), {"DROP VIEW vt_imp_badview", "DROP TABLE vt_imp_ids", "DROP TABLE vt_imp_badcopy"});
        QVERIFY(run(target.get(),
            idsTable("pg", "vt_imp_ids", 23456)
                << "CREATE VIEW vt_imp_badview AS SELECT id, 1 / (15000 - id) AS doc FROM vt_imp_ids"
                << "CREATE TABLE vt_imp_badcopy (id INTEGER, doc INTEGER)"));

        const QStringList messages = runJob({"vt_imp_badview"}, {"vt_imp_badcopy"}, 10000);
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.at(0), commitLines({10000}).at(0));
        QVERIFY2(
            messages.at(1).startsWith("ERROR|Unable to read source statement for ... .vt_imp_badview...continuing"),
            qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_badcopy at record 14001: the 10000 records committed before it "
                           "stay in the target"));
        QCOMPARE(messages.at(3), QStringLiteral("INFO|.vt_imp_badcopy"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_badcopy"), QStringLiteral("10000"));
        run(target.get(), {"DROP VIEW vt_imp_badview", "DROP TABLE vt_imp_ids", "DROP TABLE vt_imp_badcopy"});
    }

    // The commit messages: every `interval` rows and once at the end, also when the end falls on a
    // commit point or the table is empty.
    void commitPoints_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("end on a commit point") << 20000 << 10000 << QList<int> {10000, 20000, 20000};
        QTest::newRow("empty table") << 0 << 10 << QList<int> {0};
        QTest::newRow("every row") << 3 << 1 << QList<int> {1, 2, 3, 3};
        QTest::newRow("interval above the rows") << 7 << 100000 << QList<int> {7};
        // Rows go 200 to a statement here: commit points inside a statement's run of rows.
        QTest::newRow("interval not a multiple of the statement") << 1000 << 350 << QList<int> {350, 700, 1000};
        QTest::newRow("interval below the statement") << 450 << 150 << QList<int> {150, 300, 450, 450};
    }
    void commitPoints()
    {
        QFETCH(int, rows);
        QFETCH(int, interval);
        QFETCH(QList<int>, counts);
        VT_REQUIRE_ENDS("pg", "pg");
        runQuietly(source.get(), {"DROP TABLE vt_imp_points_src", "DROP TABLE vt_imp_points"});
        QVERIFY(run(source.get(), idsTable("pg", "vt_imp_points_src", rows) + idsTable("pg", "vt_imp_points", 0)));
        QCOMPARE(runJob({"vt_imp_points_src"}, {"vt_imp_points"}, interval),
            commitLines(counts) << "INFO|.vt_imp_points");
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_points"), QString::number(rows));
        run(source.get(), {"DROP TABLE vt_imp_points_src", "DROP TABLE vt_imp_points"});
    }

    // Table and column names that hold the quote characters of every dialect, blanks, a semicolon
    // and a comment mark go through quoted: the rows arrive and nothing else runs.
    void craftedNamesAreQuoted_data() { addDirections(); }
    void craftedNamesAreQuoted()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        VT_REQUIRE_ENDS(from, to);
        const QString name = QStringLiteral("vt_imp_x\"`]; DROP TABLE vt_imp_guard; --");
        auto createSql = [&](const QString& kind) {
            if (kind == "maria")
                return QStringList {"CREATE TABLE vt_imp_guard (id INTEGER)",
                    "CREATE TABLE `vt_imp_x\"``]; DROP TABLE vt_imp_guard; --` "
                    "(id INTEGER, `a\"b` VARCHAR(20), `c``d` VARCHAR(20), `e f]` VARCHAR(20), `Mixed` INTEGER)"};
            return QStringList {"CREATE TABLE vt_imp_guard (id INTEGER)",
                "CREATE TABLE \"vt_imp_x\"\"`]; DROP TABLE vt_imp_guard; --\" "
                "(id INTEGER, \"a\"\"b\" VARCHAR(20), \"c`d\" VARCHAR(20), \"e f]\" VARCHAR(20), Mixed INTEGER)"};
        };
        auto dropSql = [&](const QString& kind) {
            return QStringList {"DROP TABLE vt_imp_guard",
                kind == "maria" ? "DROP TABLE `vt_imp_x\"``]; DROP TABLE vt_imp_guard; --`"
                                : "DROP TABLE \"vt_imp_x\"\"`]; DROP TABLE vt_imp_guard; --\""};
        };
        runQuietly(source.get(), dropSql(from));
        runQuietly(target.get(), dropSql(to));
        QVERIFY(run(source.get(), createSql(from)));
        QVERIFY(run(target.get(), createSql(to)));
        const QString quoted
            = from == "maria" ? "`vt_imp_x\"``]; DROP TABLE vt_imp_guard; --`" : "\"vt_imp_x\"\"`]; DROP TABLE vt_imp_guard; --\"";
        QVERIFY(run(source.get(),
            {"INSERT INTO " + quoted + " VALUES (1, 'one''s', 'x;y', '--', 7)",
                "INSERT INTO " + quoted + " VALUES (2, NULL, '\"', '`', NULL)"}));

        QCOMPARE(runJob({name}, {name}, 10), commitLines({2}) << "INFO|." + name);
        const QString targetQuoted
            = to == "maria" ? "`vt_imp_x\"``]; DROP TABLE vt_imp_guard; --`" : "\"vt_imp_x\"\"`]; DROP TABLE vt_imp_guard; --\"";
        const QList<QVariantList> copied = rows(target.get(), "SELECT * FROM " + targetQuoted + " ORDER BY id");
        QCOMPARE(copied.size(), 2);
        QCOMPARE(copied.at(0).at(0).toInt(), 1);
        QCOMPARE(copied.at(0).at(1).toString(), QStringLiteral("one's"));
        QCOMPARE(copied.at(0).at(2).toString(), QStringLiteral("x;y"));
        QCOMPARE(copied.at(0).at(3).toString(), QStringLiteral("--"));
        QCOMPARE(copied.at(0).at(4).toInt(), 7);
        QVERIFY(copied.at(1).at(1).isNull());
        QCOMPARE(copied.at(1).at(2).toString(), QStringLiteral("\""));
        QCOMPARE(copied.at(1).at(3).toString(), QStringLiteral("`"));
        QVERIFY(copied.at(1).at(4).isNull());
        QCOMPARE(scalar(source.get(), "SELECT COUNT(*) FROM vt_imp_guard"), QStringLiteral("0"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_guard"), QStringLiteral("0"));

        run(source.get(), dropSql(from));
        run(target.get(), dropSql(to));
    }

    // Schema-qualified names: the table is the last part, the schema the one before it, a catalog
    // before that is dropped; the pair's message is schema "." table (a leading point without one).
    void qualifiedNames_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("rows");
        QTest::newRow("schema to none") << "vt_imp_sales.orders" << "vt_imp_orders" << ".vt_imp_orders"
                                        << "vt_imp_orders" << 2;
        QTest::newRow("schema to schema") << "vt_imp_sales.orders" << "vt_imp_archive.orders"
                                          << "vt_imp_archive.orders" << "vt_imp_archive.orders" << 2;
        QTest::newRow("catalog dropped") << "vantorel_test.vt_imp_sales.orders" << "anycatalog.vt_imp_archive.orders"
                                         << "vt_imp_archive.orders" << "vt_imp_archive.orders" << 2;
        QTest::newRow("empty catalog and schema") << "..vt_imp_orders" << "vt_imp_archive.orders"
                                                  << "vt_imp_archive.orders" << "vt_imp_archive.orders" << 1;
    }
    void qualifiedNames()
    {
        QFETCH(QString, sourceName);
        QFETCH(QString, targetName);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        QFETCH(int, rows);
        VT_REQUIRE_ENDS("pg", "pg");
        const QStringList drop {
            "DROP SCHEMA vt_imp_sales CASCADE", "DROP SCHEMA vt_imp_archive CASCADE", "DROP TABLE vt_imp_orders"};
        runQuietly(source.get(), drop);
        QVERIFY(run(source.get(),
            {"CREATE SCHEMA vt_imp_sales", "CREATE SCHEMA vt_imp_archive",
                "CREATE TABLE vt_imp_sales.orders (id INTEGER)", "INSERT INTO vt_imp_sales.orders VALUES (1), (2)",
                "CREATE TABLE vt_imp_archive.orders (id INTEGER)", "CREATE TABLE vt_imp_orders (id INTEGER)",
                "INSERT INTO vt_imp_orders VALUES (5)"}));
        const int before = scalar(target.get(), "SELECT COUNT(*) FROM " + written).toInt();

        QCOMPARE(runJob({sourceName}, {targetName}, 10), commitLines({rows}) << "INFO|" + shown);
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + written).toInt(), before + rows);
        run(source.get(), drop);
    }

    // A source that cannot be read and a target that is missing are reported and skipped; the
    // next pair is copied. Drivers that prepare on the server find the missing target when the
    // insert is prepared (no table message then), the others when its first row runs.
    void unreadableSourceAndMissingTarget_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("preparedOnServer");
        QTest::newRow("SQLite to PostgreSQL") << "sqlite" << "pg" << false;
        QTest::newRow("PostgreSQL to MariaDB") << "pg" << "maria" << true;
        QTest::newRow("MariaDB to SQLite") << "maria" << "sqlite" << false;
    }
    void unreadableSourceAndMissingTarget()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, preparedOnServer);
        VT_REQUIRE_ENDS(from, to);
        runQuietly(source.get(), {"DROP TABLE vt_imp_here"});
        runQuietly(target.get(), {"DROP TABLE vt_imp_here_copy"});
        QVERIFY(run(source.get(), idsTable(from, "vt_imp_here", 2)));
        QVERIFY(run(target.get(), idsTable(to, "vt_imp_here_copy", 0)));

        QStringList messages = runJob({"vt_imp_nowhere", "vt_imp_here", "vt_imp_here"},
            {"vt_imp_here_copy", "vt_imp_nowhere", "vt_imp_here_copy"}, 10);
        QVERIFY(messages.size() > 2);
        QVERIFY2(QRegularExpression("^ERROR\\|Unable to (prepare|execute) source statement for \\.\\.\\. "
                                    "\\.vt_imp_nowhere\\.\\.\\.continuing.+")
                     .match(messages.takeFirst())
                     .hasMatch(),
            "source error");
        QCOMPARE(messages.takeFirst(), QStringLiteral("INFO|.vt_imp_here_copy"));
        const QString error = messages.takeFirst();
        if (preparedOnServer) {
            QVERIFY2(error.startsWith("ERROR|Unable to prepare target statement for ....vt_imp_nowhere...continuing"),
                qPrintable(error));
        } else {
            QVERIFY2(error.startsWith("ERROR|Unable to execute target statement ... rollback ....vt_imp_nowhere"
                                      "...continuing"),
                qPrintable(error));
            QCOMPARE(messages.takeFirst(),
                QStringLiteral("INFO|Stopped vt_imp_nowhere at record 1: the 0 records committed before it stay in "
                               "the target"));
            QCOMPARE(messages.takeFirst(), QStringLiteral("INFO|.vt_imp_nowhere"));
        }
        QCOMPARE(messages, commitLines({2}) << "INFO|.vt_imp_here_copy");
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_here_copy"), QStringLiteral("2"));
        run(source.get(), {"DROP TABLE vt_imp_here"});
        run(target.get(), {"DROP TABLE vt_imp_here_copy"});
    }

    // What stops a run before anything is read: pair lists of unequal length, a commit interval
    // below 1, missing connections; and data sources that cannot be opened.
    void refusedRuns()
    {
        VT_REQUIRE_ENDS("sqlite", "sqlite");
        runQuietly(source.get(), {"DROP TABLE vt_imp_refused"});
        QVERIFY(run(source.get(), idsTable("sqlite", "vt_imp_refused", 3)));

        QCOMPARE(runJob({"vt_imp_refused", "vt_imp_refused"}, {"vt_imp_refused"}, 10),
            QStringList {"ERROR|Tables selected for source and target doesn't match"});
        QCOMPARE(runJob({"vt_imp_refused"}, {"vt_imp_refused"}, 0),
            QStringList {"ERROR|The commit interval must be at least 1 row, not 0"});
        QCOMPARE(runJob({"vt_imp_refused"}, {"vt_imp_refused"}, -5),
            QStringList {"ERROR|The commit interval must be at least 1 row, not -5"});
        QCOMPARE(scalar(source.get(), "SELECT COUNT(*) FROM vt_imp_refused"), QStringLiteral("3"));

        {
            Messages messages;
            HKImportData job({"vt_imp_refused"}, {"vt_imp_refused"});
            messages.listen(&job, &HKImportData::signalMessageImport);
            QVERIFY(!job.setSourceConnection(nullptr));
            QVERIFY(!job.setTargetConnection(nullptr));
            QVERIFY(!job.doImport());
            QVERIFY(messages.lines.isEmpty());
        }
        SQLConnection nowhere;
        nowhere.setDSN("VantorelNoSuchSource");
        for (const bool asSource : {true, false}) {
            Messages messages;
            HKImportData job({"vt_imp_refused"}, {"vt_imp_refused"});
            messages.listen(&job, &HKImportData::signalMessageImport);
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(asSource ? "^Failed to open source database: " : "^Failed to open target database: "));
            QVERIFY(asSource ? !job.setSourceConnection(&nowhere) : !job.setTargetConnection(&nowhere));
            QCOMPARE(messages.lines.size(), 1);
            QVERIFY2(messages.lines.at(0).startsWith(
                         asSource ? "ERROR|Failed to open source database: " : "ERROR|Failed to open target database: "),
                qPrintable(messages.lines.at(0)));
            QVERIFY(messages.lines.at(0).size() > 40);
        }
        run(source.get(), {"DROP TABLE vt_imp_refused"});
    }

    // One project on both ends copies between two of its tables.
    void oneProjectOnBothEnds()
    {
        VT_REQUIRE_ENDS("sqlite", "sqlite");
        runQuietly(source.get(), {"DROP TABLE vt_imp_same_a", "DROP TABLE vt_imp_same_b"});
        QVERIFY(run(source.get(), idsTable("sqlite", "vt_imp_same_a", 25) + idsTable("sqlite", "vt_imp_same_b", 0)));
        target.reset();
        Messages messages;
        {
            HKImportData job({"vt_imp_same_a"}, {"vt_imp_same_b"});
            messages.listen(&job, &HKImportData::signalMessageImport);
            job.commitInterval = 10;
            QVERIFY(job.setSourceConnection(source.get()));
            QVERIFY(job.setTargetConnection(source.get()));
            QVERIFY(job.doImport());
        }
        QCOMPARE(messages.lines, commitLines({10, 20, 25}) << "INFO|.vt_imp_same_b");
        QCOMPARE(scalar(source.get(), "SELECT COUNT(*) FROM vt_imp_same_b"), QStringLiteral("25"));
        run(source.get(), {"DROP TABLE vt_imp_same_a", "DROP TABLE vt_imp_same_b"});
    }
};

VT_TEST_MAIN(TestHKImportData)
#include "tst_hkimportdata.moc"
