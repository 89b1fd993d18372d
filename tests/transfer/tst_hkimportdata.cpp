// The data import between the test data sources: a table of every common type copied between
// PostgreSQL, MariaDB and SQLite with its commit messages and its content compared; a failing row,
// a failing commit and a failing read, which keep the rows committed before them; crafted table and
// column names; the statement forms of schema-qualified names; and the checks that stop a run
// before anything is read.

#include "HKImportColumns.h"
#include "ImportFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include <limits>

using namespace importfixture;

namespace {

// The table of every common type, per dialect.
QString typesTable(const QString& kind, const QString& table)
{
    // The nine columns must stand in the same order in each dialect: typesFill() inserts without a
    // column list, and compareTypesTables() takes the kind of a column from its position in
    // kTypesColumns. A new column needs a change in all these places.
    if (kind == "pg")
        return QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(100), note TEXT, "
                              "amount NUMERIC(12,2), ratio DOUBLE PRECISION, big BIGINT, born DATE, "
                              "stamp TIMESTAMP(3), data BYTEA)")
            .arg(table);
    // DATETIME(3) is needed for the milliseconds of the fill; without a precision MariaDB keeps
    // whole seconds, and the timestamps would differ from the source's.
    if (kind == "maria")
        return QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(100), note LONGTEXT, "
                              "amount DECIMAL(12,2), ratio DOUBLE, big BIGINT, born DATE, stamp DATETIME(3), "
                              "data LONGBLOB)")
            .arg(table);
    // Whatever is neither "pg" nor "maria" gets the SQLite form. SQLite takes these type names as
    // affinities, so dates and timestamps stay in the table as the texts that typesFill() writes.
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
    // The divisors of the NULL tests are different primes, so NULLs fall on different rows: row 7
    // has no name, row 11 no note, row 77 neither. Row 1 has a note of 5,001 characters, but row
    // 1001 has none, because 1001 is divisible by 11 and that case is tested first. Amounts run
    // from -4998.75 in row 1 through 0 in row 4000. The cast of g to bigint comes before the
    // multiplication, since 3 * 1000000007 already exceeds a 32-bit integer.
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
    // The rows come from MariaDB's sequence tables: seq_1_to_5 yields 1 to 5 in a column named
    // seq, so the row count becomes part of the table name. Texts are joined with CONCAT because
    // || is a logical OR by default. Dividing by 3.0e0 gives a double; with 3.0 the result would
    // be a DECIMAL cut to a few decimals.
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
    // SQLite counts with a recursive query that stops once g reaches the row count. The long text
    // is built from 1,000 zero bytes: their hex form is 2,000 zeros, and each pair "00" is
    // replaced by "long ", which makes 5,000 characters. %f in strftime writes the seconds with
    // three decimals. The random blobs do no harm to the comparison, as the target is compared
    // with the stored source and not with computed values.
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
    // The id has no key here: failureInsideAStatement() inserts a repeated id into a table made by
    // this function, which a key would refuse. The CREATE comes first in the list because run()
    // executes the statements in order.
    QStringList sql {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL)").arg(table)};
    // Without this return an empty table could not be made in SQLite: the recursive query starts
    // with SELECT 1 whatever the limit is, so 0 rows would still insert one.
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
    // The result is a plain list of statements, so a caller can join several tables with + or
    // append further statements with << before passing it to run().
    return sql;
}

// Builds the commit messages expected from a job. The numbers are running totals of the pair and
// not batch sizes: 23,456 rows with an interval of 10,000 give {10000, 20000, 23456}. Tests
// compare these lines whole, so the wording and the blank at the end have to equal the job's text
// exactly.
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
    // Used for doubles as well as for exact decimals; both are compared as numbers within a small
    // tolerance, so "1.50" equals "1.5".
    Decimal,
    Text,
    Date,
    // Compared as date and time values, so a typed timestamp and its ISO text count as the same.
    Stamp,
    Binary
};
// Position c belongs to column c of typesTable(): id, name, note, amount, ratio, big, born, stamp,
// data. compareTypesTables() also takes the expected column count from the length of this array.
const Kind kTypesColumns[] = {Kind::Integer, Kind::Text, Kind::Text, Kind::Decimal, Kind::Decimal, Kind::Integer,
    Kind::Date, Kind::Stamp, Kind::Binary};

// Decides whether two values mean the same although two drivers may deliver them as different
// QVariant types. Each kind converts both sides to one C++ type before comparing; what is not a
// number, date or binary value is compared as text.
bool sameValue(Kind kind, const QVariant& a, const QVariant& b)
{
    // NULLs are settled before the conversions, because a null QVariant converts to 0 or an empty
    // text. Without this, a NULL that arrived as 0 would pass.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    switch (kind) {
    case Kind::Integer:
        return a.toLongLong() == b.toLongLong();
    // The tolerance is relative for values above 1 and fixed at 1e-14 below: an amount of 24320
    // may differ by about 2.4e-10, a ratio of 0.33 by 1e-14. A lost cent is far outside it.
    case Kind::Decimal:
        // SQLite's driver gives doubles to 15 significant digits.
        return qAbs(a.toDouble() - b.toDouble()) <= 1e-14 * qMax(1.0, qAbs(a.toDouble()));
    // The validity test is needed because two texts that are no dates both convert to an invalid
    // QDate, and those compare equal.
    case Kind::Date:
        return a.toDate() == b.toDate() && a.toDate().isValid();
    case Kind::Stamp:
        // As with dates, equality alone would accept two failed conversions. Testing one side is
        // enough, since a valid value does not equal an invalid one.
        return a.toDateTime() == b.toDateTime() && a.toDateTime().isValid();
    case Kind::Binary:
        return a.toByteArray() == b.toByteArray();
    // Text leaves the switch for the common return below it, which compares the values as strings.
    case Kind::Text:
        break;
    }
    return a.toString() == b.toString();
}

// Both tables hold the same rows of the table of every common type.
void compareTypesTables(SQLConnection* source, const QString& sourceTable, SQLConnection* target,
    const QString& targetTable, int expectedRows)
{
    // Rows are paired by their index in the two lists, so both queries need the order by id; SQL
    // promises no order without it. The id is itself column 0 and compared, so a missing row shows
    // as a difference too.
    const QList<QVariantList> a = rows(source, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(sourceTable));
    const QList<QVariantList> b = rows(target, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(targetTable));
    // The source is checked against the expected count first. Comparing just the two sizes would
    // let an empty source and an empty target pass.
    QCOMPARE(a.size(), expectedRows);
    QCOMPARE(b.size(), a.size());
    int nulls = 0;
    for (int r = 0; r < a.size(); ++r) {
        // A failing check in this helper returns from the helper alone. QtTest has marked the test
        // as failed by then, but the calling test goes on, in copiesEveryCommonType() to the
        // statements that drop its tables.
        QCOMPARE(b.at(r).size(), int(std::size(kTypesColumns)));
        for (int c = 0; c < int(std::size(kTypesColumns)); ++c) {
            // Counts the NULLs of the source, for the check after the loops.
            nulls += a.at(r).at(c).isNull() ? 1 : 0;
            if (!sameValue(kTypesColumns[c], a.at(r).at(c), b.at(r).at(c)))
                QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3 became %4")
                                     .arg(r + 1)
                                     .arg(c + 1)
                                     .arg(a.at(r).at(c).toString().left(80), b.at(r).at(c).toString().left(80))));
        }
    }
    // Makes sure the comparison met NULLs at all; a fill without them would leave that case of the
    // import untested while the test still passed.
    QVERIFY(nulls > 0);
}

// The directions shared by several _data functions. The three rows use each dialect once as source
// and once as target, so every reader and every writer is tried without running all nine
// combinations. A test that uses them must fetch the columns "from" and "to".
void addDirections()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("PostgreSQL to MariaDB") << "pg" << "maria";
    QTest::newRow("SQLite to PostgreSQL") << "sqlite" << "pg";
    QTest::newRow("MariaDB to SQLite") << "maria" << "sqlite";
}

// One column of a table of whole values: its type at the source and at the target, its value in
// each row as an SQL literal of the source's dialect ("NULL" for none), and for each row an SQL
// expression of the target's dialect that `predicate` compares on the target server with the
// column ("NULL": the column is NULL there). `predicate` has %1 for the column and %2 for the
// expression; by default it compares the server's text of the column with the expression.
struct WholeColumn
{
    // The parameters have the names of the members and hide them inside the initializers, so
    // name(std::move(name)) moves the parameter into the member. The defaults let a column be
    // written without expressions, as pgToPg() does, or without its own predicate.
    WholeColumn(QString name, QString sourceType, QString targetType, QStringList values, QStringList expected = {},
        QString predicate = {})
        : name(std::move(name))
        , sourceType(std::move(sourceType))
        , targetType(std::move(targetType))
        , values(std::move(values))
        , expected(std::move(expected))
        , predicate(std::move(predicate))
    { }
    QString name;
    QString sourceType;
    QString targetType;
    // A list may be shorter than the number of rows: everyValueArrivesWhole() writes NULL for a
    // row without an entry. Three values and four rows therefore make the last row NULL.
    QStringList values;
    // Read by the same index as the values, and a missing entry again means NULL. The entries are
    // SQL and not bare text, so a text needs its own quotes: '0.1' with them, or REPEAT('AB',
    // 4001).
    QStringList expected;
    QString predicate;
};

// Both servers' own texts, compared byte for byte.
const char* const kPgText = "CAST(%1 AS TEXT) = %2";
// encode() writes lower-case hex digits, so the expected texts for PostgreSQL must be lower-case
// as well, such as '00ff7f80'.
const char* const kPgBytes = "encode(%1, 'hex') = %2";
// Both sides are turned into hex before comparing. A plain = on texts follows the collation in
// MariaDB, which may ignore case and blanks at the end, so a changed text could pass.
const char* const kMariaText = "HEX(CAST(%1 AS CHAR)) = HEX(%2)";
// HEX() writes upper-case digits, hence '00FF7F80' in the lists for MariaDB.
const char* const kMariaBytes = "HEX(%1) = %2";

// Four rows of every common type of PostgreSQL, copied into the same types; the last row holds
// NULLs only. The target is compared with the source row by row on the server (no expressions).
QList<WholeColumn> pgToPg()
{
    // The values sit at the edges of their types. NUMERIC(20,6) has 14 digits before the point, so
    // 99999999999999.999999 is its largest value. Backslashes are read twice, first by C++ and
    // then by PostgreSQL in an E'' text: four in this code are two in the SQL and one in the
    // stored value. Each column has three values, which leaves the fourth row to the NULLs.
    return {
        {"n1", "NUMERIC(20,6)", "NUMERIC(20,6)", {"12345678901234.123456", "99999999999999.999999", "-99999999999999.999999"}},
        {"nu", "NUMERIC", "NUMERIC", {"1.12345678901234567890123456789", "-0.000000000000000000000000000001", "'NaN'"}},
        {"sm", "SMALLINT", "SMALLINT", {"-32768", "32767", "0"}},
        {"i4", "INTEGER", "INTEGER", {"-2147483648", "2147483647", "0"}},
        {"i8", "BIGINT", "BIGINT", {"-9223372036854775808", "9223372036854775807", "0"}},
        {"f4", "REAL", "REAL", {"0.1", "3.4028235e38", "'-Infinity'"}},
        {"f8", "DOUBLE PRECISION", "DOUBLE PRECISION", {"0.30000000000000004", "1.7976931348623157e308", "'NaN'"}},
        {"f8b", "DOUBLE PRECISION", "DOUBLE PRECISION", {"5e-324", "-2.2250738585072014e-308", "'Infinity'"}},
        {"m", "MONEY", "MONEY", {"92233720368547758.07", "-1234.56", "0.01"}},
        {"d", "DATE", "DATE", {"'2024-02-29'", "'0001-01-01'", "'9999-12-31'"}},
        {"t", "TIME", "TIME", {"'23:59:59.999999'", "'00:00:00'", "'12:00:00.000001'"}},
        {"ttz", "TIMETZ", "TIMETZ", {"'23:59:59.999999+02'", "'00:00:00-11:30'", "'12:00:00+00'"}},
        {"ts", "TIMESTAMP", "TIMESTAMP", {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'0001-01-01 00:00:00'"}},
        {"ts3", "TIMESTAMP(3)", "TIMESTAMP(3)", {"'2024-07-01 23:59:59.999'", "'2000-02-29 12:00:00.001'", "'2024-01-01'"}},
        {"tz", "TIMESTAMPTZ", "TIMESTAMPTZ", {"'2024-07-01 23:59:59.999999+02'", "'2024-12-31 23:00:00.000001-05'", "'2000-01-01 00:00:00+00'"}},
        {"iv", "INTERVAL", "INTERVAL", {"'1 year 2 mons 3 days 04:05:06.789'", "'-00:00:00.000001'", "'178000000 years'"}},
        {"b", "BOOLEAN", "BOOLEAN", {"TRUE", "FALSE", "TRUE"}},
        {"u", "UUID", "UUID", {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'", "'ffffffff-ffff-ffff-ffff-ffffffffffff'"}},
        {"j", "JSON", "JSON", {"'{\"b\": 1,  \"a\": [1, 2.50]}'", "'[]'", "'\"\\\\u00e9\"'"}},
        {"jb", "JSONB", "JSONB", {"'{\"a\": [1, 2.50], \"b\": {\"c\": null}}'", "'{}'", "'12345678901234567890.123456789'"}},
        {"tx", "TEXT", "TEXT", {"E'O''Brien \"q\" \\\\ tab\\t line\\r\\nend \\u00c6r\\u00f8 日本語 ✓ 😀'", "''", "repeat('long ', 2000)"}},
        {"vc", "VARCHAR(10)", "VARCHAR(10)", {"'ten chars!'", "' '", "'x'"}},
        {"c", "CHAR(5)", "CHAR(5)", {"'ab'", "''", "'abcde'"}},
        {"bt", "BYTEA", "BYTEA", {"'\\x00ff7f80'::bytea", "''::bytea", "decode(repeat('00ff', 5000), 'hex')"}},
        {"bt2", "BYTEA", "BYTEA", {"decode(repeat('ab', 4001), 'hex')", "decode(repeat('cd', 4000), 'hex')", "'\\x00'::bytea"}},
        {"bi", "BIT(3)", "BIT(3)", {"B'101'", "B'000'", "B'111'"}},
        {"vb", "VARBIT", "VARBIT", {"B'1010101'", "B''", "B'1'"}},
        {"x", "XML", "XML", {"'<a b=\"1\">t &amp; u</a>'", "'<b/>'", "'text'"}},
    };
}

// PostgreSQL into the MariaDB types that hold the same values (MariaDB has no money, interval,
// time zones of times, or bit strings).
QList<WholeColumn> pgToMaria()
{
    // Binary columns name this predicate themselves, because the default one would cast the bytes
    // to text.
    const QString b = kMariaBytes;
    // MariaDB writes a FLOAT with fewer digits than it holds, so its text cannot prove the value.
    // Here the expected text is first narrowed to FLOAT and both sides are then widened to DOUBLE.
    // Without the narrowing, 0.1 would be compared with the widened float 0.10000000149 and fail.
    const QString real = "CAST(%1 AS DOUBLE) = CAST(CAST(%2 AS FLOAT) AS DOUBLE)";
    // The expected texts are MariaDB's own forms. A DECIMAL shows its full scale, so -1 in
    // DECIMAL(65,30) reads back with 30 zeros, and TIME(6) shows midnight as 00:00:00.000000.
    // Times with a zone are expected in UTC: 23:59:59.999999+02 becomes 21:59:59.999999, and 23:00
    // at -05 on 31 December becomes 04:00 on 1 January. The target session must therefore run in
    // UTC.
    return {
        {"n1", "NUMERIC(20,6)", "DECIMAL(20,6)", {"12345678901234.123456", "99999999999999.999999", "-0.000001"},
            {"'12345678901234.123456'", "'99999999999999.999999'", "'-0.000001'"}},
        {"n2", "NUMERIC(65,30)", "DECIMAL(65,30)",
            {"12345678901234567890123456789012345.123456789012345678901234567891", "-1", "0.000000000000000000000000000001"},
            {"'12345678901234567890123456789012345.123456789012345678901234567891'",
                "'-1.000000000000000000000000000000'", "'0.000000000000000000000000000001'"}},
        {"sm", "SMALLINT", "SMALLINT", {"-32768", "32767", "0"}, {"'-32768'", "'32767'", "'0'"}},
        {"i4", "INTEGER", "INT", {"-2147483648", "2147483647", "0"}, {"'-2147483648'", "'2147483647'", "'0'"}},
        {"i8", "BIGINT", "BIGINT", {"-9223372036854775808", "9223372036854775807", "0"},
            {"'-9223372036854775808'", "'9223372036854775807'", "'0'"}},
        {"f4", "REAL", "FLOAT", {"0.1", "3.4028235e38", "-1.5"}, {"'0.1'", "'3.4028235e38'", "'-1.5'"}, real},
        {"f8", "DOUBLE PRECISION", "DOUBLE", {"0.30000000000000004", "1.7976931348623157e308", "5e-324"},
            {"'0.30000000000000004'", "'1.7976931348623157e308'", "'5e-324'"}},
        {"d", "DATE", "DATE", {"'2024-02-29'", "'1000-01-01'", "'9999-12-31'"}, {"'2024-02-29'", "'1000-01-01'", "'9999-12-31'"}},
        {"t", "TIME", "TIME(6)", {"'23:59:59.999999'", "'00:00:00'", "'12:00:00.000001'"},
            {"'23:59:59.999999'", "'00:00:00.000000'", "'12:00:00.000001'"}},
        {"ts", "TIMESTAMP", "DATETIME(6)", {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'1000-01-01 00:00:00'"},
            {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'1000-01-01 00:00:00.000000'"}},
        {"tz", "TIMESTAMPTZ", "TIMESTAMP(6)", {"'2024-07-01 23:59:59.999999+02'", "'2024-12-31 23:00:00.000001-05'", "'2000-01-01 00:00:00+00'"},
            {"'2024-07-01 21:59:59.999999'", "'2025-01-01 04:00:00.000001'", "'2000-01-01 00:00:00.000000'"}},
        {"b", "BOOLEAN", "BOOLEAN", {"TRUE", "FALSE", "TRUE"}, {"'1'", "'0'", "'1'"}},
        {"u", "UUID", "UUID", {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'", "'ffffffff-ffff-ffff-ffff-ffffffffffff'"},
            {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'", "'ffffffff-ffff-ffff-ffff-ffffffffffff'"}},
        {"j", "JSON", "JSON", {"'{\"b\": 1,  \"a\": [1, 2.50]}'", "'[]'", "'\"é\"'"},
            {"'{\"b\": 1,  \"a\": [1, 2.50]}'", "'[]'", "'\"é\"'"}},
        {"tx", "TEXT", "LONGTEXT", {"E'O''Brien \"q\" \\\\ tab\\t line\\r\\nend \\u00c6r\\u00f8 日本語 ✓ 😀'", "''", "repeat('long ', 2000)"},
            {"'O''Brien \"q\" \\\\ tab\\t line\\r\\nend Ærø 日本語 ✓ 😀'", "''", "REPEAT('long ', 2000)"}},
        {"vc", "VARCHAR(10)", "VARCHAR(10)", {"'ten chars!'", "' '", "'x'"}, {"'ten chars!'", "' '", "'x'"}},
        {"c", "CHAR(5)", "CHAR(5)", {"'ab'", "''", "'abcde'"}, {"'ab'", "''", "'abcde'"}},
        {"bt", "BYTEA", "LONGBLOB", {"'\\x00ff7f80'::bytea", "''::bytea", "decode(repeat('00ff', 5000), 'hex')"},
            {"'00FF7F80'", "''", "REPEAT('00FF', 5000)"}, b},
        {"bt2", "BYTEA", "BLOB", {"decode(repeat('ab', 4001), 'hex')", "decode(repeat('cd', 4000), 'hex')", "'\\x00'::bytea"},
            {"REPEAT('AB', 4001)", "REPEAT('CD', 4000)", "'00'"}, b},
    };
}

// MariaDB into the PostgreSQL types that hold the same values.
QList<WholeColumn> mariaToPg()
{
    // The hex comparison of PostgreSQL, for the columns that end up as BYTEA.
    const QString b = kPgBytes;
    // The expected texts are PostgreSQL's forms: exponents carry a sign (1.7976931348623157e+308),
    // times have no empty decimals (00:00:00), and a TIMESTAMPTZ ends in +00, which needs a target
    // session in UTC. BIGINT UNSIGNED goes to NUMERIC(20,0) because 18446744073709551615 is about
    // twice the largest BIGINT. TINYINT goes to SMALLINT, as PostgreSQL has no integer of one
    // byte.
    return {
        {"n1", "DECIMAL(20,6)", "NUMERIC(20,6)", {"12345678901234.123456", "99999999999999.999999", "-0.000001"},
            {"'12345678901234.123456'", "'99999999999999.999999'", "'-0.000001'"}},
        {"n2", "DECIMAL(65,30)", "NUMERIC(65,30)",
            {"12345678901234567890123456789012345.123456789012345678901234567891", "-1", "0.000000000000000000000000000001"},
            {"'12345678901234567890123456789012345.123456789012345678901234567891'",
                "'-1.000000000000000000000000000000'", "'0.000000000000000000000000000001'"}},
        {"u8", "BIGINT UNSIGNED", "NUMERIC(20,0)", {"18446744073709551615", "0", "9223372036854775808"},
            {"'18446744073709551615'", "'0'", "'9223372036854775808'"}},
        {"i1", "TINYINT", "SMALLINT", {"-128", "127", "0"}, {"'-128'", "'127'", "'0'"}},
        {"i4", "INT", "INTEGER", {"-2147483648", "2147483647", "0"}, {"'-2147483648'", "'2147483647'", "'0'"}},
        {"i8", "BIGINT", "BIGINT", {"-9223372036854775808", "9223372036854775807", "0"},
            {"'-9223372036854775808'", "'9223372036854775807'", "'0'"}},
        {"f4", "FLOAT", "REAL", {"0.1", "3.40282e38", "-1.5"}, {"'0.1'", "'3.40282e+38'", "'-1.5'"}},
        {"f8", "DOUBLE", "DOUBLE PRECISION", {"0.30000000000000004", "1.7976931348623157e308", "2.2250738585072014e-308"},
            {"'0.30000000000000004'", "'1.7976931348623157e+308'", "'2.2250738585072014e-308'"}},
        {"d", "DATE", "DATE", {"'2024-02-29'", "'1000-01-01'", "'9999-12-31'"}, {"'2024-02-29'", "'1000-01-01'", "'9999-12-31'"}},
        {"t", "TIME(6)", "TIME", {"'23:59:59.999999'", "'00:00:00'", "'12:00:00.000001'"},
            {"'23:59:59.999999'", "'00:00:00'", "'12:00:00.000001'"}},
        {"dt", "DATETIME(6)", "TIMESTAMP", {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'1000-01-01 00:00:00'"},
            {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'1000-01-01 00:00:00'"}},
        {"ts", "TIMESTAMP(6) NULL", "TIMESTAMPTZ", {"'2024-07-01 21:59:59.999999'", "'2025-01-01 04:00:00.000001'", "'2000-01-01 00:00:00'"},
            {"'2024-07-01 21:59:59.999999+00'", "'2025-01-01 04:00:00.000001+00'", "'2000-01-01 00:00:00+00'"}},
        {"y", "YEAR", "SMALLINT", {"2024", "1901", "2155"}, {"'2024'", "'1901'", "'2155'"}},
        {"b", "BOOLEAN", "BOOLEAN", {"TRUE", "FALSE", "TRUE"}, {"'true'", "'false'", "'true'"}},
        {"u", "UUID", "UUID", {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'", "'ffffffff-ffff-ffff-ffff-ffffffffffff'"},
            {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'", "'ffffffff-ffff-ffff-ffff-ffffffffffff'"}},
        {"j", "JSON", "JSON", {"'{\"b\": 1,  \"a\": [1, 2.50]}'", "'[]'", "'\"\\\\u00e9\"'"},
            {"'{\"b\": 1,  \"a\": [1, 2.50]}'", "'[]'", "'\"\\u00e9\"'"}},
        {"e", "ENUM('small','large')", "TEXT", {"'small'", "'large'", "'small'"}, {"'small'", "'large'", "'small'"}},
        {"tx", "LONGTEXT", "TEXT", {"'O''Brien \"q\" \\\\ tab\\t line\\r\\nend Ærø 日本語 ✓ 😀'", "''", "REPEAT('long ', 2000)"},
            {"E'O''Brien \"q\" \\\\ tab\\t line\\r\\nend \\u00c6r\\u00f8 日本語 ✓ 😀'", "''", "repeat('long ', 2000)"}},
        {"vc", "VARCHAR(10)", "VARCHAR(10)", {"'ten chars!'", "' '", "'x'"}, {"'ten chars!'", "' '", "'x'"}},
        {"c", "CHAR(5)", "CHAR(5)", {"'ab'", "''", "'abcde'"}, {"'ab'", "''", "'abcde'"}},
        {"bl", "LONGBLOB", "BYTEA", {"X'00FF7F80'", "X''", "REPEAT(X'00FF', 5000)"}, {"'00ff7f80'", "''", "repeat('00ff', 5000)"}, b},
        {"vb", "VARBINARY(10)", "BYTEA", {"X'00'", "X'FFFFFFFFFFFFFFFFFFFF'", "X''"}, {"'00'", "'ffffffffffffffffffff'", "''"}, b},
    };
}

// SQLite into PostgreSQL: what SQLite keeps (integers of 64 bits, doubles as its driver gives them,
// to 15 digits; dates and times as the texts they are stored as).
QList<WholeColumn> sqliteToPg()
{
    // BLOB is the one type in this list that needs the hex comparison; the other columns compare
    // the server's text.
    const QString b = kPgBytes;
    // SQLite's text literals know no backslash escapes, so the tab, the line end and the emoji are
    // built with char(9), char(13, 10) and char(128512). It has no function to repeat a text
    // either: 2,000 zero bytes in hex are 4,000 zeros, of which each pair becomes "long ".
    // NUMERIC(20,6) in the target pads the decimals, so 1234.5 is expected as 1234.500000.
    return {
        {"i", "INTEGER", "BIGINT", {"9223372036854775807", "-9223372036854775807", "0"},
            {"'9223372036854775807'", "'-9223372036854775807'", "'0'"}},
        {"n1", "NUMERIC(20,6)", "NUMERIC(20,6)", {"1234.5", "-0.000001", "12345678901234"},
            {"'1234.500000'", "'-0.000001'", "'12345678901234.000000'"}},
        {"n2", "DECIMAL(20,0)", "NUMERIC(20,0)", {"12345678901234567", "-9223372036854775807", "0"},
            {"'12345678901234567'", "'-9223372036854775807'", "'0'"}},
        {"r", "DOUBLE", "DOUBLE PRECISION", {"0.1", "1e+300", "-123456.789"}, {"'0.1'", "'1e+300'", "'-123456.789'"}},
        {"d", "DATE", "DATE", {"'2024-02-29'", "'0001-01-01'", "'9999-12-31'"}, {"'2024-02-29'", "'0001-01-01'", "'9999-12-31'"}},
        {"t", "TIME", "TIME", {"'23:59:59.999999'", "'00:00:00'", "'12:00:00.000001'"},
            {"'23:59:59.999999'", "'00:00:00'", "'12:00:00.000001'"}},
        {"ts", "TIMESTAMP", "TIMESTAMP", {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'2000-01-01 00:00:00'"},
            {"'2024-07-01 23:59:59.999999'", "'1999-12-31 00:00:00.000001'", "'2000-01-01 00:00:00'"}},
        {"bo", "BOOLEAN", "BOOLEAN", {"1", "0", "1"}, {"'true'", "'false'", "'true'"}},
        {"tx", "TEXT", "TEXT", {"'O''Brien \"q\" \\ tab' || char(9) || ' line' || char(13, 10) || 'end Ærø 日本語 ✓ ' || char(128512)", "''",
                                   "replace(hex(zeroblob(2000)), '00', 'long ')"},
            {"E'O''Brien \"q\" \\\\ tab\\t line\\r\\nend \\u00c6r\\u00f8 日本語 ✓ 😀'", "''", "repeat('long ', 2000)"}},
        {"vc", "VARCHAR(10)", "VARCHAR(10)", {"'ten chars!'", "' '", "'x'"}, {"'ten chars!'", "' '", "'x'"}},
        {"bl", "BLOB", "BYTEA", {"X'00FF7F80'", "X''", "zeroblob(10000)"}, {"'00ff7f80'", "''", "repeat('00', 10000)"}, b},
    };
}

// Picks the column list for a direction. The order of the tests matters: PostgreSQL to itself is
// taken out first, so the next test can treat any other target of "pg" as MariaDB. It answers just
// the four directions of everyValueArrivesWhole_data(); "maria" to "sqlite", for instance, would
// get PostgreSQL column types.
QList<WholeColumn> wholeColumns(const QString& from, const QString& to)
{
    if (from == "pg" && to == "pg")
        return pgToPg();
    if (from == "pg")
        return pgToMaria();
    if (from == "maria")
        return mariaToPg();
    return sqliteToPg();
}

} // namespace

// Runs real import jobs between two connected projects and judges them by their message lines and
// by what the target tables hold afterwards. A test connects its ends, drops leftovers, creates
// and fills its tables, calls runJob() and compares. The drops at the start matter because a
// failed check leaves a test before its drops at the end.
class TestHKImportData : public QObject
{
    Q_OBJECT

private:
    // The two projects of a direction, connected; the test is skipped (or fails under CI) when a
    // data source is missing.
    bool openEnds(const QString& from, const QString& to)
    {
        // A false result does not say whether a data source is not configured or did not connect;
        // VT_REQUIRE_ENDS treats both alike.
        const vttest::DataSource a = vttest::dataSource(from);
        const vttest::DataSource b = vttest::dataSource(to);
        if (!a.valid() || !b.valid())
            return false;
        // Both projects are created before either is checked. When one of them fails, the other
        // stays in its member until cleanup() releases it.
        source = connectedProject(a);
        target = connectedProject(b);
        return source->getConnection()->getIsConnected() && target->getConnection()->getIsConnected();
    }

    // Runs a job from `source` to `target` with `interval`; its messages.
    QStringList runJob(const QStringList& from, const QStringList& to, int interval)
    {
        // Declared before the job so that it is destroyed after it: the connected lambda writes
        // into this object through a plain pointer, and the job may send signals for as long as it
        // lives.
        Messages messages;
        HKImportData job(from, to);
        // Listening starts before the connections are set, because setting one can already report
        // an error, as refusedRuns() shows.
        messages.listen(&job, &HKImportData::signalMessageImport);
        job.commitInterval = interval;
        // The target is not tried when the source is refused, and the job runs just when both were
        // accepted. The result of doImport() is left aside, since the tests here read the outcome
        // from the messages and the tables.
        if (job.setSourceConnection(source.get()) && job.setTargetConnection(target.get()))
            job.doImport();
        return messages.lines;
    }

    // A project connected to the PostgreSQL test server through data source `dsn`, which has the
    // driver options `options` ("Name=value" lines) beside those of the test data source.
    static std::unique_ptr<SQLConnection> pgProjectWith(
        const vttest::DataSource& pg, const QString& dsn, const QString& options)
    {
        // Writes a data source file of its own, as the driver options under test must not touch
        // the data source that the other tests use.
        const QString ini = QDir(vttest::freshHome()).filePath("odbc.ini");
        {
            // The block ends the life of the file object, which writes out and closes the file
            // before the driver manager reads it.
            QFile file(ini);
            if (!file.open(QIODevice::WriteOnly))
                return nullptr;
            // The options go in last, as whole lines behind the fixed ones, so the caller has to
            // end each with a line feed.
            file.write(QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"
                                      "Port=%2\nDatabase=vantorel_test\n%3")
                           .arg(dsn, qEnvironmentVariable("VT_TEST_PG_PORT"), options)
                           .toUtf8());
        }
        // The variable is kept and put back around the connection, because it applies to the whole
        // process: later connections must find the usual test data sources again.
        const QByteArray previous = qgetenv("ODBCINI");
        qputenv("ODBCINI", ini.toLocal8Bit());
        // The connection has to be made while ODBCINI names the new file, since `dsn` is defined
        // nowhere else. Whether it succeeded is left to the caller, which checks getIsConnected().
        auto project = connectedProject({"pg", dsn, pg.user, pg.password});
        qputenv("ODBCINI", previous);
        return project;
    }

    // The two ends of the current test. The job receives them as raw pointers, so they must
    // outlive it; runJob() guarantees that, as its job ends inside the call. Tests also use them
    // directly to prepare and check tables.
    std::unique_ptr<SQLConnection> source;
    std::unique_ptr<SQLConnection> target;

// This has to be a macro: QFAIL and QSKIP work by returning from the function they stand in, so
// inside a helper function the test itself would go on without connections. The do-while makes it
// a single statement that takes a semicolon. Where the servers are required the test fails,
// elsewhere it is skipped.
#define VT_REQUIRE_ENDS(from, to)                                                                  \
    do {                                                                                           \
        if (!openEnds(from, to)) {                                                                 \
            if (vttest::serversRequired())                                                         \
                QFAIL("a test data source is missing or cannot be connected");                     \
            QSKIP("test servers are not running (use scripts/with-test-servers.sh)");              \
        }                                                                                          \
    } while (false)

private slots:
    // QtTest calls this before every test function and again before every data row, so no row sees
    // the home directory state of the one before it.
    void init() { vttest::freshHome(); }
    // Runs after each row, also after one that failed or was skipped, which is why the projects
    // are released here and not at the end of the tests.
    void cleanup()
    {
        source.reset();
        target.reset();
        // A job must not leave a Qt database connection registered under either name. The projects
        // are released first, so that what is still registered here is a real leftover.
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
        // The direction is part of the name, so rows that use the same server do not share a
        // table.
        const QString table = QStringLiteral("vt_imp_types_%1_%2").arg(from, to);
        runQuietly(source.get(), {"DROP TABLE " + table});
        runQuietly(target.get(), {"DROP TABLE " + table});
        // Just the source is filled. The target gets the same columns in its own dialect and stays
        // empty until the job runs.
        QVERIFY(run(source.get(), {typesTable(from, table), typesFill(from, table, 23456)}));
        QVERIFY(run(target.get(), {typesTable(to, table)}));

        const QStringList messages = runJob({table}, {table}, 10000);
        // 23,456 rows with an interval of 10,000 have commit points at 10,000 and 20,000, and the
        // remaining 3,456 rows make the last line with the full total. The pair's closing line has
        // a point before the table because the name has no schema.
        QCOMPARE(messages, commitLines({10000, 20000, 23456}) << "INFO|." + table);
        // The messages alone would not show a changed value, so the content is read back from both
        // ends through Qt SQL.
        compareTypesTables(source.get(), table, target.get(), table, 23456);

        run(source.get(), {"DROP TABLE " + table});
        run(target.get(), {"DROP TABLE " + table});
    }

    // Every value of every common type arrives whole: exact numerics at full precision and at the
    // largest value of their column, money, floating-point extremes, dates, times and timestamps
    // to the microsecond (with time zones), intervals, booleans, uuids, json, texts of every kind,
    // binary values of every size, and NULLs. The target is compared on its own server: with the
    // source row by row as the server writes them (PostgreSQL to PostgreSQL), or each value with
    // the text the target server gives of it (SQL comparisons run there).
    void everyValueArrivesWhole_data()
    {
        // wholeColumns() has a list for each of these four directions. A new row here needs a list
        // there, or it gets the one for SQLite to PostgreSQL.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("PostgreSQL to PostgreSQL") << "pg" << "pg";
        QTest::newRow("PostgreSQL to MariaDB") << "pg" << "maria";
        QTest::newRow("MariaDB to PostgreSQL") << "maria" << "pg";
        QTest::newRow("SQLite to PostgreSQL") << "sqlite" << "pg";
    }
    void everyValueArrivesWhole()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        VT_REQUIRE_ENDS(from, to);
        const QList<WholeColumn> columns = wholeColumns(from, to);
        // The two tables have different names because with PostgreSQL on both ends they stand in
        // the same database.
        const QString sourceTable = QStringLiteral("vt_imp_whole_src");
        const QString targetTable = QStringLiteral("vt_imp_whole");
        QStringList sourceColumns {"id INTEGER NOT NULL PRIMARY KEY"};
        QStringList targetColumns {"id INTEGER NOT NULL PRIMARY KEY"};
        // Builds both definitions from the same list, so column n of the source is column n of the
        // target whatever the types are.
        for (const WholeColumn& column : columns) {
            sourceColumns << column.name + " " + column.sourceType;
            targetColumns << column.name + " " + column.targetType;
        }
        QStringList fill;
        const int rows = 4; // the last one NULLs only
        // Each row becomes one INSERT of literals without a column list, so the values must follow
        // the order of the definition: first the id r + 1, then one entry per column.
        for (int r = 0; r < rows; ++r) {
            QStringList values {QString::number(r + 1)};
            // With three values per column, r = 3 finds no entry, and each column of row 4 is
            // written as NULL.
            for (const WholeColumn& column : columns)
                values << (r < column.values.size() ? column.values.at(r) : QStringLiteral("NULL"));
            fill << QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(sourceTable, values.join(", "));
        }
        runQuietly(source.get(), {"DROP TABLE " + sourceTable});
        runQuietly(target.get(), {"DROP TABLE " + targetTable});
        QVERIFY(run(source.get(),
            QStringList {QStringLiteral("CREATE TABLE %1 (%2)").arg(sourceTable, sourceColumns.join(", "))} + fill));
        QVERIFY(run(target.get(), {QStringLiteral("CREATE TABLE %1 (%2)").arg(targetTable, targetColumns.join(", "))}));

        // The interval of 3 puts a commit between the rows with values and the row of NULLs, so
        // both a commit on the interval and one at the end take place.
        QCOMPARE(runJob({sourceTable}, {targetTable}, 3), commitLines({3, 4}) << "INFO|." + targetTable);
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + targetTable), QString::number(rows));
        if (to == "pg" && from == "pg") {
            // One server: each target row's text is the source row's.
            QCOMPARE(scalar(target.get(),
                         QStringLiteral("SELECT COUNT(*) FROM %1 srow JOIN %2 drow ON srow.id = drow.id "
                                        "WHERE CAST(srow AS TEXT) = CAST(drow AS TEXT)")
                             .arg(sourceTable, targetTable)),
                QString::number(rows));
            // Asks for the differing values column by column. IS DISTINCT FROM treats NULL as a
            // value like others; with <> a row where one side is NULL would not be found.
            for (const WholeColumn& column : columns) {
                const QString differ = scalar(target.get(),
                    QStringLiteral("SELECT string_agg(COALESCE(CAST(srow.%1 AS TEXT), 'NULL') || ' became ' || "
                                   "COALESCE(CAST(drow.%1 AS TEXT), 'NULL'), '; ') FROM %2 srow JOIN %3 drow "
                                   "ON srow.id = drow.id WHERE CAST(srow.%1 AS TEXT) IS DISTINCT FROM CAST(drow.%1 AS TEXT)")
                        .arg(column.name, sourceTable, targetTable));
                // string_agg() over no rows gives NULL, which is expected here as an empty text. A
                // query that cannot run gives "<failed>" from scalar() and so does not pass as
                // equal.
                QVERIFY2(differ.isEmpty(), qPrintable(column.name + ": " + differ.left(300)));
            }
        } else {
            // The comparison used for a column without its own predicate, in the dialect of the
            // target.
            const QString textForm = to == "pg" ? kPgText : kMariaText;
            for (int r = 0; r < rows; ++r) {
                for (const WholeColumn& column : columns) {
                    // The same rule as for the values: a row beyond the end of the list is
                    // expected to be NULL.
                    const QString expected = r < column.expected.size() ? column.expected.at(r) : QStringLiteral("NULL");
                    // NULL needs its own form, because a comparison with = NULL is never true in
                    // SQL. Other expectations are put into the predicate of the column, or into
                    // the text form when it has none.
                    const QString predicate = expected == "NULL"
                        ? column.name + " IS NULL"
                        : QString(column.predicate.isEmpty() ? textForm : column.predicate).arg(column.name, expected);
                    // The server does the comparing, so no driver conversion can hide a
                    // difference. The count is 1 when the row exists and its value fits. It is 0
                    // on a mismatch, and scalar() gives "<failed>" when the statement is refused;
                    // both lead into the branch below.
                    const QString found = scalar(target.get(),
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2 AND %3").arg(targetTable).arg(r + 1).arg(predicate));
                    if (found != "1") {
                        // This second query serves the failure message alone. Binary columns are
                        // shown as hex, which stays readable in the output.
                        const QString shown = scalar(target.get(),
                            QStringLiteral("SELECT %1 FROM %2 WHERE id = %3")
                                .arg(column.predicate == kPgBytes || column.predicate == kMariaBytes
                                        ? QString(to == "pg" ? "encode(%1, 'hex')" : "HEX(%1)").arg(column.name)
                                        : column.name,
                                    targetTable)
                                .arg(r + 1));
                        QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3 is not %4")
                                             .arg(r + 1)
                                             .arg(column.name, shown.left(200), expected.left(200))));
                    }
                }
            }
        }
        run(source.get(), {"DROP TABLE " + sourceTable});
        run(target.get(), {"DROP TABLE " + targetTable});
    }

    // A value that its target column cannot hold as it is (the server would round it, or drop a
    // part of it, without an error) stops its pair at its record, which the messages name; the
    // rows committed before it stay, and the next pair is copied.
    void valueTheTargetCannotHold_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("sourceType");
        QTest::addColumn<QString>("targetType");
        QTest::addColumn<QString>("fits");
        QTest::addColumn<QString>("misfit");
        QTest::addColumn<QString>("reason");
        // 1.1234560 fits six decimals although it is written with seven, since its last digit is
        // zero. 1.1234567 would be rounded to 1.123457 by the server.
        QTest::newRow("decimals, PostgreSQL") << "pg" << "pg" << "NUMERIC(20,7)" << "NUMERIC(20,6)"
                                              << "1.1234560" << "1.1234567" << "has 1 digits before the point and 7 after it";
        // DECIMAL(20,6) has 20 - 6 = 14 places before the point, the "14 and 6" in the expected
        // reason. The negative value shows that the sign does not count as a digit.
        QTest::newRow("decimals, MariaDB") << "pg" << "maria" << "NUMERIC(20,7)" << "DECIMAL(20,6)"
                                           << "-1.1234560" << "-1.1234567" << "the column keeps 14 and 6";
        // NUMERIC(19,6) keeps 13 digits before the point. The fitting value has exactly 13 nines
        // there and the other one 14, while both have six decimals.
        QTest::newRow("digits before the point") << "maria" << "pg" << "DECIMAL(20,6)" << "NUMERIC(19,6)"
                                                 << "9999999999999.999999" << "99999999999999.999999"
                                                 << "has 14 digits before the point";
        // 7.00 has no decimals in value and may go into an integer; 7.50 would be rounded.
        QTest::newRow("decimals into an integer") << "pg" << "pg" << "NUMERIC(10,2)" << "INTEGER" << "7.00"
                                                  << "7.50" << "has decimals";
        // 0.5 is exact in single precision. 0.30000000000000004 narrows to a float whose shortest
        // text is 0.3, so the value would not survive the way back.
        QTest::newRow("double into real") << "pg" << "pg" << "DOUBLE PRECISION" << "REAL" << "0.5"
                                          << "0.30000000000000004" << "reads back from a float4 column as 0.3";
        // Both doubles are exact in binary, so the decimals alone decide: 0.25 has two and fits
        // DECIMAL(10,2), 0.125 has three.
        QTest::newRow("double into numeric") << "pg" << "maria" << "DOUBLE PRECISION" << "DECIMAL(10,2)" << "0.25"
                                             << "0.125" << "after it";
        QTest::newRow("microseconds, PostgreSQL") << "pg" << "pg" << "TIMESTAMP" << "TIMESTAMP(3)"
                                                  << "'2024-07-01 23:59:59.999'" << "'2024-07-01 23:59:59.999999'"
                                                  << "has 6 decimals of a second; the column keeps 3";
        // 12:00:00.5 needs one decimal of the three that TIME(3) keeps, 12:00:00.000001 needs six.
        QTest::newRow("microseconds, MariaDB") << "pg" << "maria" << "TIME" << "TIME(3)" << "'12:00:00.5'"
                                               << "'12:00:00.000001'" << "decimals of a second";
        // The source is a text column, so the zone reaches the check as part of the text.
        // PostgreSQL would accept it for a TIME column and drop the +02 silently.
        QTest::newRow("time zone") << "pg" << "pg" << "TEXT" << "TIME" << "'12:00:00'" << "'12:00:00+02'"
                                   << "has a time zone, which a time column does not keep";
        // Midnight loses nothing when a DATETIME becomes a DATE, so the check depends on the value
        // and not on the pair of types.
        QTest::newRow("time of day") << "maria" << "pg" << "DATETIME" << "DATE" << "'2024-07-01 00:00:00'"
                                     << "'2024-07-01 12:00:00'" << "has a time of day";
        // The second value has 20 significant digits. SQLite would hold it as a double, which is
        // good for about 15, although the declared type is the same at both ends.
        QTest::newRow("SQLite decimals") << "pg" << "sqlite" << "NUMERIC(30,10)" << "NUMERIC(30,10)"
                                         << "1.5" << "12345678901234.123456" << "SQLite keeps";
        // PostgreSQL keeps no NUL character in a text, and its driver and SQLite's would cut the
        // text there.
        QTest::newRow("NUL character") << "maria" << "pg" << "TEXT" << "TEXT" << "'ab'" << "'a\\0b'"
                                       << "a\\0b holds a NUL character, which PostgreSQL does not keep in a text";
        // The text consists of one NUL character and nothing else. Cut there it would arrive as an
        // empty text, which no row count could show.
        QTest::newRow("NUL character, VARCHAR") << "maria" << "pg" << "VARCHAR(10)" << "VARCHAR(10)" << "'ab'"
                                                << "'\\0'" << "holds a NUL character";
        // Here the NUL stands at the end, so the cut text would be 'ab', the same as the value of
        // the rows that fit. The message shows the character as a backslash and a zero.
        QTest::newRow("NUL character, SQLite") << "maria" << "sqlite" << "TEXT" << "TEXT" << "'ab'" << "'ab\\0'"
                                               << "ab\\0 holds a NUL character, which SQLite does not keep in a text";
    }
    void valueTheTargetCannotHold()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, sourceType);
        QFETCH(QString, targetType);
        QFETCH(QString, fits);
        QFETCH(QString, misfit);
        QFETCH(QString, reason);
        VT_REQUIRE_ENDS(from, to);
        const QString table = QStringLiteral("vt_imp_misfit");
        const QString next = QStringLiteral("vt_imp_misfit_next");
        runQuietly(source.get(), {"DROP TABLE vt_imp_misfit_src", "DROP TABLE vt_imp_misfit_next_src"});
        runQuietly(target.get(), {"DROP TABLE " + table, "DROP TABLE " + next});
        // Rows 1, 2 and 4 hold the fitting value and row 3 the other one. The row after the misfit
        // shows that the pair stops there instead of skipping a record.
        QVERIFY(run(source.get(),
            {"CREATE TABLE vt_imp_misfit_src (id INTEGER NOT NULL, v " + sourceType + ")",
                "INSERT INTO vt_imp_misfit_src VALUES (1, " + fits + ")",
                "INSERT INTO vt_imp_misfit_src VALUES (2, " + fits + ")",
                "INSERT INTO vt_imp_misfit_src VALUES (3, " + misfit + ")",
                "INSERT INTO vt_imp_misfit_src VALUES (4, " + fits + ")",
                "CREATE TABLE vt_imp_misfit_next_src (id INTEGER NOT NULL, v " + sourceType + ")",
                "INSERT INTO vt_imp_misfit_next_src VALUES (1, " + fits + ")"}));
        QVERIFY(run(target.get(),
            {"CREATE TABLE " + table + " (id INTEGER NOT NULL, v " + targetType + ")",
                "CREATE TABLE " + next + " (id INTEGER NOT NULL, v " + targetType + ")"}));

        // With an interval of 2, rows 1 and 2 are committed before row 3 is reached, so there is
        // something that must survive the rollback.
        const QStringList messages
            = runJob({"vt_imp_misfit_src", "vt_imp_misfit_next_src"}, {table, next}, 2);
        // The six lines are the commit of 2 rows, the error, the note where the pair stopped, the
        // closing line of the first pair, the commit of 1 row and the closing line of the second
        // pair.
        QCOMPARE(messages.size(), 6);
        QCOMPARE(messages.at(0), commitLines({2}).at(0));
        // The expected text ends at the opening bracket after the column name, as what follows
        // depends on the target type. The end of the bracket and the reason are looked for
        // separately.
        const QString error = QStringLiteral(
            "ERROR|Unable to execute target statement ... rollback ....vt_imp_misfit...continuingRecord 3: column v (");
        QVERIFY2(messages.at(1).startsWith(error), qPrintable(messages.at(1)));
        QVERIFY2(messages.at(1).contains(") cannot hold the value as it is: "), qPrintable(messages.at(1)));
        QVERIFY2(messages.at(1).contains(reason), qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_misfit at record 3: the 2 records committed before it stay in the target"));
        QCOMPARE(messages.mid(3), QStringList {"INFO|.vt_imp_misfit"} + commitLines({1}) << "INFO|.vt_imp_misfit_next");
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + table), QStringLiteral("2"));
        // The count and the highest id together prove that rows 1 and 2 are the ones kept; a count
        // of 2 alone could also mean rows 1 and 4.
        QCOMPARE(scalar(target.get(), "SELECT MAX(id) FROM " + table), QStringLiteral("2"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + next), QStringLiteral("1"));
        run(source.get(), {"DROP TABLE vt_imp_misfit_src", "DROP TABLE vt_imp_misfit_next_src"});
        run(target.get(), {"DROP TABLE " + table, "DROP TABLE " + next});
    }

    // A text with NUL characters arrives whole where the target keeps it (MariaDB's driver gives
    // such a text whole only as its bytes).
    void nulCharactersArriveWhole()
    {
        VT_REQUIRE_ENDS("maria", "maria");
        runQuietly(source.get(), {"DROP TABLE vt_imp_nul_src"});
        runQuietly(target.get(), {"DROP TABLE vt_imp_nul"});
        // The backslash is doubled for C++, so MariaDB receives \0 and stores a NUL character. The
        // four texts have it in the middle, as the whole text, behind 5,000 characters, and twice
        // before letters of more than one byte. In bytes they are 3, 1, 5002 and 7 long, the last
        // as 2 NULs, 2 bytes for æ and 3 for 日.
        QVERIFY(run(source.get(),
            {"CREATE TABLE vt_imp_nul_src (id INTEGER NOT NULL, v TEXT)",
                "INSERT INTO vt_imp_nul_src VALUES (1, 'a\\0b'), (2, '\\0'), (3, CONCAT(REPEAT('x', 5000), '\\0y')), "
                "(4, '\\0\\0æ日')"}));
        QVERIFY(run(target.get(), {"CREATE TABLE vt_imp_nul (id INTEGER NOT NULL, v TEXT)"}));
        QCOMPARE(runJob({"vt_imp_nul_src"}, {"vt_imp_nul"}, 10), commitLines({4}) << "INFO|.vt_imp_nul");
        // Every byte of them.
        QCOMPARE(scalar(target.get(), "SELECT GROUP_CONCAT(LENGTH(v) ORDER BY id) FROM vt_imp_nul"),
            QStringLiteral("3,1,5002,7"));
        // BINARY compares byte by byte; otherwise the collation would decide whether two texts are
        // equal. The count must be 4, one for each row of the join.
        QCOMPARE(scalar(target.get(),
                     "SELECT COUNT(*) FROM vt_imp_nul_src s JOIN vt_imp_nul t ON s.id = t.id WHERE BINARY s.v = BINARY t.v"),
            QStringLiteral("4"));
        run(source.get(), {"DROP TABLE vt_imp_nul_src"});
        run(target.get(), {"DROP TABLE vt_imp_nul"});
    }

    // How numbers are read and written when a value is fitted to its column.
    void numbersAsTheyAre()
    {
        using D = HKImportColumns;
        // 20 significant digits are more than a double can hold, so a parser that went through one
        // would lose the last decimals.
        const D::Decimal a = D::getDecimal("12345678901234.123456");
        QVERIFY(a.valid);
        QCOMPARE(a.getIntegerDigits(), 14);
        QCOMPARE(a.getFractionDigits(), 6);
        // Both texts are -12.5. Zeros in front and at the end carry no value, and the exponent
        // moves the point, so the two must compare equal and have one decimal.
        QVERIFY(D::getDecimal("-0012.5000") == D::getDecimal("-1.25e1"));
        QCOMPARE(D::getDecimal("-0012.5000").getFractionDigits(), 1);
        // A positive exponent adds digits before the point: 1E+3 is 1000, with four of them and no
        // decimals.
        QCOMPARE(D::getDecimal("1E+3").getIntegerDigits(), 4);
        QCOMPARE(D::getDecimal("1E+3").getFractionDigits(), 0);
        // The zero before the point does not count as a digit, which is what lets such a value
        // into a column with no places before the point.
        QCOMPARE(D::getDecimal("0.000001").getIntegerDigits(), 0);
        QCOMPARE(D::getDecimal(".5").getFractionDigits(), 1);
        // A minus sign on zero does not make it a different number.
        QVERIFY(D::getDecimal("0") == D::getDecimal("-0.000"));
        // What is not wholly a plain number is refused: signs, points or exponents without digits,
        // two points, currency, blanks at either end, hex, and the special values. The text itself
        // is the message of a failing check.
        for (const char* bad : {"", "-", ".", "1e", "1.2.3", "$1.00", "NaN", "Infinity", " 1", "1 ", "0x10", "1e+"})
            QVERIFY2(!D::getDecimal(QString::fromLatin1(bad)).valid, bad);
        // The shortest text is the one with the fewest digits that still reads back as the same
        // double. This neighbour of 0.3 needs 17 digits, 0.1 needs just one.
        QCOMPARE(D::getShortest(0.30000000000000004), QStringLiteral("0.30000000000000004"));
        QCOMPARE(D::getShortest(0.1), QStringLiteral("0.1"));
        QCOMPARE(D::getShortest(5e-324), QStringLiteral("5e-324"));
        // The argument is a float. Widened to a double it would be written as 0.10000000149011612,
        // so this shows that the shortest text is found at single precision.
        QCOMPARE(D::getShortest(0.1f), QStringLiteral("0.1"));
        QCOMPARE(D::getShortest(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
        QCOMPARE(D::getShortest(-std::numeric_limits<double>::infinity()), QStringLiteral("-Infinity"));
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
        // The main table has 23,456 ids, the next one 3. The second pair is there to show that a
        // failed pair does not end the run.
        QVERIFY(run(source.get(), idsTable(from, table, 23456) + idsTable(from, next, 3)));
        // The CHECK refuses id 15000, which lies between the commit points at 10,000 and 20,000,
        // so 4,999 good rows of the open transaction must go with it.
        QVERIFY(run(target.get(),
            QStringList {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL, CONSTRAINT %1_ck CHECK (id <> 15000))")
                             .arg(table)}
                + idsTable(to, next, 0)));

        const QStringList messages = runJob({table, next}, {table, next}, 10000);
        QCOMPARE(messages.size(), 6);
        QCOMPARE(messages.at(0), commitLines({10000}).at(0));
        const QString error = QStringLiteral("ERROR|Unable to execute target statement ... rollback ....%1...continuing")
                                  .arg(table);
        // The wording of the server differs from one database to the next, so the test asks for
        // the fixed beginning and for some text after it.
        QVERIFY2(messages.at(1).startsWith(error) && messages.at(1).size() > error.size(), qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped %1 at record 15000: the 10000 records committed before it stay in the target")
                .arg(table));
        QCOMPARE(messages.mid(3), QStringList {"INFO|." + table} + commitLines({3}) << "INFO|." + next);
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + table), QStringLiteral("10000"));
        // The highest id shows that rows 10,001 to 14,999, sent before the failing one, were
        // rolled back.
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
        // "pgtx" is no data source kind. It stands for PostgreSQL without savepoints, and the test
        // exchanges the target for it.
        const char* const directions[][2] = {{"pg", "pg"}, {"pg", "pgtx"}, {"pg", "maria"}, {"maria", "sqlite"}};
        for (const auto& [from, to] : directions) {
            // The last commit before the failure is at row 500. Row 555 belongs to the open
            // transaction but lies 222 rows back, 776 comes directly before the failing row, and
            // 100 was committed long before.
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
        // The ends are opened with a kind that dataSource() knows, so "pgtx" is first connected as
        // ordinary PostgreSQL.
        VT_REQUIRE_ENDS(from, withoutSavepoints ? QStringLiteral("pg") : to);
        if (withoutSavepoints) {
            // Replaces the target just connected, which is released by the assignment. With these
            // options a failing insert aborts the whole transaction, so the search for the row
            // cannot go on in it.
            target = pgProjectWith(vttest::dataSource("pg"), "VantorelTestPGTx", "Protocol=7.4-1\n");
            QVERIFY(target->getConnection()->getIsConnected());
        }
        const QStringList drop {"DROP TABLE vt_imp_clash_src", "DROP TABLE vt_imp_clash_more"};
        runQuietly(source.get(), drop);
        runQuietly(target.get(), {"DROP TABLE vt_imp_clash"});
        // The order of these statements fixes the record numbers: ids 1 to 776, then the repeated
        // id as record 777, then 778 to 1000 from the helper table. That makes 776 + 1 + 223 =
        // 1,000 rows, of which the 777th is the one the target must refuse.
        QVERIFY(run(source.get(),
            idsTable(from, "vt_imp_clash_src", 776) + idsTable(from, "vt_imp_clash_more", 1000)
                << QStringLiteral("INSERT INTO vt_imp_clash_src VALUES (%1)").arg(clashesWith)
                << "INSERT INTO vt_imp_clash_src SELECT id FROM vt_imp_clash_more WHERE id > 777 ORDER BY id"));
        // The primary key in the target is what refuses the repeated id. The source table has none
        // and so can hold it.
        QVERIFY(run(target.get(), {"CREATE TABLE vt_imp_clash (id INTEGER NOT NULL PRIMARY KEY)"}));

        const QStringList messages = runJob({"vt_imp_clash_src"}, {"vt_imp_clash"}, 500);
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.at(0), commitLines({500}).at(0));
        const QString error
            = QStringLiteral("ERROR|Unable to execute target statement ... rollback ....vt_imp_clash...continuing");
        QVERIFY2(messages.at(1).startsWith(error) && messages.at(1).size() > error.size(), qPrintable(messages.at(1)));
        // The exact record is expected wherever the clash lies, though the database reports an
        // error for a statement of several rows.
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_clash at record 777: the 500 records committed before it stay in the "
                           "target"));
        QCOMPARE(messages.at(3), QStringLiteral("INFO|.vt_imp_clash"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_clash"), QStringLiteral("500"));
        // Together with the count this shows that nothing of the second transaction is left, also
        // not rows that were inserted again during the search.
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
        // Row 15,000 gets id 1, which the first commit has already stored. As the key is deferred,
        // the insert itself passes, and the clash comes up when the second batch is committed at
        // 20,000.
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
        // The record named is the one at which the commit was tried, 20000, and not the row with
        // the repeated id, since the server refuses the transaction as a whole.
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_deferred at record 20000: the 10000 records committed before it "
                           "stay in the target"));
        QCOMPARE(messages.at(3), QStringLiteral("INFO|.vt_imp_deferred"));
        // No line for 20,000 appears among the messages, and the table agrees: the second batch is
        // gone and the first one kept.
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM " + table), QStringLiteral("10000"));

        run(source.get(), {"DROP TABLE vt_imp_deferred_src", "DROP TABLE " + table});
    }

    // A source whose rows cannot all be read is not taken for a complete one: the rows since the
    // last commit are rolled back and the pair stops. The source is a PostgreSQL data source that
    // fetches through a server cursor, 1,000 rows at a time, from a view that fails on row 15,000.
    void failingReadIsReported()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        // Fetching in blocks is what lets the read fail halfway. Without a cursor the whole result
        // would be asked for at once, and the error would come before the first row.
        source = pgProjectWith(pg, "VantorelTestPGCursor", "UseDeclareFetch=1\nFetch=1000\n");
        target = connectedProject(pg);
        QVERIFY(source->getConnection()->getIsConnected());
        // The view is dropped before its table, because PostgreSQL refuses to drop a table that a
        // view depends on.
        runQuietly(target.get(), {"DROP VIEW vt_imp_badview", "DROP TABLE vt_imp_ids", "DROP TABLE vt_imp_badcopy"});
        // For id 15000 the divisor is zero and the server raises an error. For the other ids the
        // integer division gives a plain value, mostly 0, so the view reads normally up to there.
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
        // Rows arrive in blocks of 1,000. The block with row 15,000 holds 14,001 to 15,000 and
        // fails as a whole, so record 14,001 is the first that could not be read. Rows 10,001 to
        // 14,000 were read but not committed and are rolled back.
        QCOMPARE(messages.at(2),
            QStringLiteral("INFO|Stopped vt_imp_badcopy at record 14001: the 10000 records committed before it "
                           "stay in the target"));
        QCOMPARE(messages.at(3), QStringLiteral("INFO|.vt_imp_badcopy"));
        QCOMPARE(scalar(target.get(), "SELECT COUNT(*) FROM vt_imp_badcopy"), QStringLiteral("10000"));
        run(target.get(), {"DROP VIEW vt_imp_badview", "DROP TABLE vt_imp_ids", "DROP TABLE vt_imp_badcopy"});
    }

    // The commit messages: every `interval` rows and once at the end, where rows came after the
    // last commit point or the table is empty; an end on a commit point is said once.
    void commitPoints_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("counts");
        // The last row falls on a commit point, so 20,000 must appear once and not a second time
        // as the final commit.
        QTest::newRow("end on a commit point") << 20000 << 10000 << QList<int> {10000, 20000};
        // An empty table still gives one line, with 0, so the log shows that the pair was run.
        QTest::newRow("empty table") << 0 << 10 << QList<int> {0};
        QTest::newRow("every row") << 3 << 1 << QList<int> {1, 2, 3};
        // No commit point is reached, so the 7 rows are reported by the commit at the end alone.
        QTest::newRow("interval above the rows") << 7 << 100000 << QList<int> {7};
        // Rows go 200 to a statement here: commit points inside a statement's run of rows.
        QTest::newRow("interval not a multiple of the statement") << 1000 << 350 << QList<int> {350, 700, 1000};
        // Each commit point comes before a statement of 200 rows is full, so a shorter statement
        // must be sent: 450 rows end on the third point.
        QTest::newRow("interval below the statement") << 450 << 150 << QList<int> {150, 300, 450};
    }
    void commitPoints()
    {
        QFETCH(int, rows);
        QFETCH(int, interval);
        QFETCH(QList<int>, counts);
        VT_REQUIRE_ENDS("pg", "pg");
        runQuietly(source.get(), {"DROP TABLE vt_imp_points_src", "DROP TABLE vt_imp_points"});
        // Both tables are created through the source project; its ends are on the same PostgreSQL
        // server, so the target sees them once run() has committed.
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
        // The name as the job gets it, without quotes. It contains no point, because a point would
        // split it into schema and table.
        const QString name = QStringLiteral("vt_imp_x\"`]; DROP TABLE vt_imp_guard; --");
        // Creates the guard table and the table with the crafted name. Inside a quoted name the
        // quote character of the dialect is doubled: the backquote in MariaDB, the double quote in
        // the others. Mixed is left unquoted, so PostgreSQL folds it to lower case while SQLite
        // and MariaDB keep it; the job has to match such columns despite the case.
        auto createSql = [&](const QString& kind) {
            if (kind == "maria")
                return QStringList {"CREATE TABLE vt_imp_guard (id INTEGER)",
                    "CREATE TABLE `vt_imp_x\"``]; DROP TABLE vt_imp_guard; --` "
                    "(id INTEGER, `a\"b` VARCHAR(20), `c``d` VARCHAR(20), `e f]` VARCHAR(20), `Mixed` INTEGER)"};
            return QStringList {"CREATE TABLE vt_imp_guard (id INTEGER)",
                "CREATE TABLE \"vt_imp_x\"\"`]; DROP TABLE vt_imp_guard; --\" "
                "(id INTEGER, \"a\"\"b\" VARCHAR(20), \"c`d\" VARCHAR(20), \"e f]\" VARCHAR(20), Mixed INTEGER)"};
        };
        // The guard is dropped first. runQuietly() treats each statement on its own, so a missing
        // guard does not keep the second table from being dropped.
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
        // The values hold quotes, a semicolon and a comment mark too, so the test covers the data
        // as well as the names.
        QVERIFY(run(source.get(),
            {"INSERT INTO " + quoted + " VALUES (1, 'one''s', 'x;y', '--', 7)",
                "INSERT INTO " + quoted + " VALUES (2, NULL, '\"', '`', NULL)"}));

        QCOMPARE(runJob({name}, {name}, 10), commitLines({2}) << "INFO|." + name);
        const QString targetQuoted
            = to == "maria" ? "`vt_imp_x\"``]; DROP TABLE vt_imp_guard; --`" : "\"vt_imp_x\"\"`]; DROP TABLE vt_imp_guard; --\"";
        // Read through Qt SQL, since scalar() returns a single value and the rows are checked
        // column by column. The order by id makes the two indexes below certain.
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
        // The guard was created empty, so a count of 0 means it still exists. Had the DROP inside
        // the name been run, scalar() would give "<failed>". Both ends are asked, as the name is
        // used in statements on both.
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
        // The column "shown" is the name in the message, with a leading point where no schema was
        // given; "written" is the name under which the test itself finds the target table.
        QTest::newRow("schema to none") << "vt_imp_sales.orders" << "vt_imp_orders" << ".vt_imp_orders"
                                        << "vt_imp_orders" << 2;
        QTest::newRow("schema to schema") << "vt_imp_sales.orders" << "vt_imp_archive.orders"
                                          << "vt_imp_archive.orders" << "vt_imp_archive.orders" << 2;
        // The catalog of the target does not exist, and the rows still have to arrive: it is
        // dropped without being looked up.
        QTest::newRow("catalog dropped") << "vantorel_test.vt_imp_sales.orders" << "anycatalog.vt_imp_archive.orders"
                                         << "vt_imp_archive.orders" << "vt_imp_archive.orders" << 2;
        // Empty parts count as not given, so the source is the table without a schema. It holds
        // the single row 5, hence one row here and two in the other cases.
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
        // CASCADE takes the tables in a schema along; without it PostgreSQL refuses to drop a
        // schema that is not empty.
        const QStringList drop {
            "DROP SCHEMA vt_imp_sales CASCADE", "DROP SCHEMA vt_imp_archive CASCADE", "DROP TABLE vt_imp_orders"};
        runQuietly(source.get(), drop);
        QVERIFY(run(source.get(),
            {"CREATE SCHEMA vt_imp_sales", "CREATE SCHEMA vt_imp_archive",
                "CREATE TABLE vt_imp_sales.orders (id INTEGER)", "INSERT INTO vt_imp_sales.orders VALUES (1), (2)",
                "CREATE TABLE vt_imp_archive.orders (id INTEGER)", "CREATE TABLE vt_imp_orders (id INTEGER)",
                "INSERT INTO vt_imp_orders VALUES (5)"}));
        // The target may hold rows already: in the first case vt_imp_orders starts with one row
        // and must end with 1 + 2 = 3. Adding to the earlier count also shows that the import does
        // not empty its target.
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
        // Tells when a missing target is noticed, which decides the error text and whether a
        // closing line for the pair follows.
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

        // Three pairs in one run: a missing source, a missing target, and a good one last, which
        // shows that neither error ended the run.
        QStringList messages = runJob({"vt_imp_nowhere", "vt_imp_here", "vt_imp_here"},
            {"vt_imp_here_copy", "vt_imp_nowhere", "vt_imp_here_copy"}, 10);
        // The three calls of takeFirst() that follow need a line each, as it must not be called on
        // an empty list.
        QVERIFY(messages.size() > 2);
        // Drivers differ in whether a missing table shows when the query is prepared or when it
        // runs, so both words are accepted. The dots are escaped, and the final .+ asks for the
        // reason given by the database.
        QVERIFY2(QRegularExpression("^ERROR\\|Unable to (prepare|execute) source statement for \\.\\.\\. "
                                    "\\.vt_imp_nowhere\\.\\.\\.continuing.+")
                     .match(messages.takeFirst())
                     .hasMatch(),
            "source error");
        // After a failed source the closing line still comes, and it names the target of the pair.
        QCOMPARE(messages.takeFirst(), QStringLiteral("INFO|.vt_imp_here_copy"));
        const QString error = messages.takeFirst();
        // When the prepare fails, no record has been tried, so there is neither a line about the
        // record nor a closing line. Otherwise the first row fails, and both must follow.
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
        // What was checked before has been taken out of the list, so exactly the two lines of the
        // good pair may remain.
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

        // Two sources stand against one target. The job names both lists, so the user can see
        // where they differ. The expected list is in parentheses because the macro would otherwise
        // split it at the commas between its braces.
        QCOMPARE(runJob({"vt_imp_refused", "sales.vt_imp_refused"}, {"vt_imp_refused"}, 10),
            (QStringList {"ERROR|Tables selected for source and target doesn't match",
                "INFO|Source tables (2): vt_imp_refused, sales.vt_imp_refused", "INFO|Target tables (1): vt_imp_refused"}));
        QCOMPARE(runJob({"vt_imp_refused"}, {"vt_imp_refused"}, 0),
            QStringList {"ERROR|The commit interval must be at least 1 row, not 0"});
        QCOMPARE(runJob({"vt_imp_refused"}, {"vt_imp_refused"}, -5),
            QStringList {"ERROR|The commit interval must be at least 1 row, not -5"});
        // Source and target are the same table here, so any row copied by a refused run would
        // raise the count above 3.
        QCOMPARE(scalar(source.get(), "SELECT COUNT(*) FROM vt_imp_refused"), QStringLiteral("3"));

        {
            Messages messages;
            HKImportData job({"vt_imp_refused"}, {"vt_imp_refused"});
            messages.listen(&job, &HKImportData::signalMessageImport);
            // A null connection is refused by the return value alone. doImport() then returns
            // false as well, and no message is sent.
            QVERIFY(!job.setSourceConnection(nullptr));
            QVERIFY(!job.setTargetConnection(nullptr));
            QVERIFY(!job.doImport());
            QVERIFY(messages.lines.isEmpty());
        }
        // This project is never connected, and its data source name is not defined anywhere, so
        // opening it has to fail.
        SQLConnection nowhere;
        nowhere.setDSN("VantorelNoSuchSource");
        // A new job for each side, so the message of one failure cannot be mistaken for that of
        // the other.
        for (const bool asSource : {true, false}) {
            Messages messages;
            HKImportData job({"vt_imp_refused"}, {"vt_imp_refused"});
            messages.listen(&job, &HKImportData::signalMessageImport);
            // Must come before the call that warns. It keeps the expected warning out of the
            // output and fails the test if the warning does not come.
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(asSource ? "^Failed to open source database: " : "^Failed to open target database: "));
            QVERIFY(asSource ? !job.setSourceConnection(&nowhere) : !job.setTargetConnection(&nowhere));
            QCOMPARE(messages.lines.size(), 1);
            QVERIFY2(messages.lines.at(0).startsWith(
                         asSource ? "ERROR|Failed to open source database: " : "ERROR|Failed to open target database: "),
                qPrintable(messages.lines.at(0)));
            // The fixed beginning is 38 characters long for either side, so a longer line proves
            // that a reason follows it.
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
        // Releases the second project, so the copy below runs with a single one for both ends.
        target.reset();
        Messages messages;
        {
            // The block destroys the job before the table is read and dropped, so nothing it may
            // still hold on the shared project is in the way.
            HKImportData job({"vt_imp_same_a"}, {"vt_imp_same_b"});
            messages.listen(&job, &HKImportData::signalMessageImport);
            job.commitInterval = 10;
            QVERIFY(job.setSourceConnection(source.get()));
            // The same project as on the line above: reading and writing must not disturb each
            // other, also not at the commits, which fall between reads at rows 10 and 20.
            QVERIFY(job.setTargetConnection(source.get()));
            QVERIFY(job.doImport());
        }
        // Three lines for 25 rows: two commit points and the 5 rows left over, with the total in
        // the last one. A read cut short by a commit would end the list earlier.
        QCOMPARE(messages.lines, commitLines({10, 20, 25}) << "INFO|.vt_imp_same_b");
        QCOMPARE(scalar(source.get(), "SELECT COUNT(*) FROM vt_imp_same_b"), QStringLiteral("25"));
        run(source.get(), {"DROP TABLE vt_imp_same_a", "DROP TABLE vt_imp_same_b"});
    }
};

// The generated code is included after the class because the class is defined in a .cpp file:
// moc's output needs its full definition.
VT_TEST_MAIN(TestHKImportData)
#include "tst_hkimportdata.moc"
