// INSERT output of awkward values (quotes, NULLs, line feeds, non-Latin text, the terminator and
// a command word inside a value) runs back into a fresh table and gives the same rows; HTML output
// of the same rows parses as an HTML table with the values as its cell texts.

#include "HksqlRun.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <QApplication>

namespace {

// The awkward values, by id; a null QString stands for NULL. The SQLite driver garbles a whole
// statement that holds a character outside the Basic Multilingual Plane, so it gets none.
QList<QString> values(const QString& kind)
{
    // In UTF-8 ♫ takes three bytes; the clef takes four, and a surrogate pair in a QString, so the
    // server rows also cover the longest UTF-8 form.
    const QString clef = kind == QLatin1String("sqlite") ? QStringLiteral("♫") : QStringLiteral("𝄞");
    // Order matters: a value's id is its index plus one, and insertOutputRunsBack() spells out the
    // expected statements for ids 1 to 3. QString() is null and becomes NULL, while
    // QStringLiteral("") is empty but not null and becomes ''.
    return {
        QStringLiteral("it's \"quoted\""),
        QString(),
        QStringLiteral("line one\nline two"),
        QStringLiteral("Grüße – 日本語 – Ελληνικά – ") + clef,
        QStringLiteral("semi;colon <tag> & amp"),
        QStringLiteral("x\nquit\ny"),
        QStringLiteral(""),
        QStringLiteral("'"),
        QStringLiteral("\"\"\""),
    };
}

// A statement that fills the source table, in standard SQL.
QByteArray fillScript(const QString& kind, const QString& table)
{
    QByteArray script;
    const QList<QString> all = values(kind);
    for (int n = 0; n < all.size(); ++n) {
        const QString& value = all.at(n);
        // A quote inside the literal is doubled: it's becomes 'it''s', and the lone ' becomes
        // ''''. Line feeds stay raw, so "x\nquit\ny" puts quit on a script line of its own, inside
        // the open quote.
        const QString literal = value.isNull() ? QStringLiteral("NULL")
                                               : QLatin1Char('\'')
                + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        // The literal goes in last: each arg() searches the text built so far, so a place marker
        // inside a value would otherwise be filled by a later call.
        script += QStringLiteral("insert into %1 values (%2, %3);\n")
                      .arg(table)
                      .arg(n + 1)
                      .arg(literal)
                      .toUtf8();
    }
    return script;
}

} // namespace

// Both tests work alike: fill a source table, select it as INSERT statements aimed at a second
// table, run that output as a script, then query the second table. Each step is a separate run of
// the program, so state passes between steps only through the database and the files in the
// temporary directory.
class TestHksqlRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void insertOutputRunsBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

    // The INSERT output serves twice: as the script that fills hk_trip_dst, and as the expected
    // text when that table is selected in turn.
    void insertOutputRunsBack()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        QTemporaryDir dir;
        const QString logon = hksqltest::logon(ds);

        // The result is ignored because the drops fail when the tables do not exist. They are
        // needed when an earlier run stopped at a failed check and never reached the drops at the
        // end.
        hksqltest::run({QStringLiteral("-v"), logon}, "drop table hk_trip_src;\ndrop table hk_trip_dst;\n");
        const QByteArray setup = "create table hk_trip_src (id integer, txt varchar(200));\n"
                                 "create table hk_trip_dst (id integer, txt varchar(200));\n"
            + fillScript(kind, QStringLiteral("hk_trip_src"));
        // The script holds no commit, yet the later runs must see its rows, so this also relies on
        // the shell committing at the end of a file.
        hksqltest::Result result = hksqltest::run(
            {QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("setup.sql"), setup), logon});
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);

        // INSERT output of the source, single quotes around the text column.
        const QByteArray select = "select id, txt from hk_trip_src order by id;";
        // -t names the table written into the statements, -q1 quotes the column at index 1,
        // counted from zero (txt, not id), and -u' makes the quote character a single one.
        const QStringList insertMode {
            QStringLiteral("-thk_trip_dst"), QStringLiteral("-q1"), QStringLiteral("-u'")};
        result = hksqltest::run(insertMode
            + QStringList {
                QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("select.sql"), select), logon});
        QCOMPARE(result.err, QByteArray());
        const QByteArray inserts = hksqltest::afterEcho(result.out, select);
        QVERIFY2(inserts.startsWith("INSERT INTO hk_trip_dst VALUES ( 1, 'it''s \"quoted\"' );\n"),
            inserts.constData());
        QVERIFY(inserts.contains("INSERT INTO hk_trip_dst VALUES ( 2, NULL );\n"));
        QVERIFY(inserts.contains("INSERT INTO hk_trip_dst VALUES ( 3, 'line one\nline two' );\n"));
        // No value contains the text INSERT INTO, so the count equals the number of statements:
        // nine for nine values.
        QCOMPARE(inserts.count("INSERT INTO"), int(values(kind).size()));

        // Run back into the fresh table.
        result = hksqltest::run(
            {QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("inserts.sql"), inserts), logon});
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);

        // The fresh table gives the same INSERT output.
        const QByteArray selectCopy = "select id, txt from hk_trip_dst order by id;";
        // The same options name hk_trip_dst as the target here too, so the two outputs can be
        // compared byte for byte although the selects read different tables.
        result = hksqltest::run(insertMode
            + QStringList {
                QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("copy.sql"), selectCopy), logon});
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(hksqltest::afterEcho(result.out, selectCopy), inserts);

        // HTML output of the same rows.
        result = hksqltest::run({QStringLiteral("-w"),
            QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("html.sql"), select), logon});
        QCOMPARE(result.err, QByteArray());
        const QByteArray html = hksqltest::afterEcho(result.out, select);
        QVERIFY(html.startsWith("<table BORDER>\n"));
        QVERIFY(html.endsWith("</table>\n"));

        QTextDocument document;
        document.setHtml(QString::fromUtf8(html));
        QTextTable* table = nullptr;
        // The cast gives null for a frame that is not a table, so table stays null when none is
        // found, and the check after the loop stops the test before it is used.
        for (QTextFrame* frame : document.rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable*>(frame)))
                break;
        QVERIFY(table);
        const QList<QString> all = values(kind);
        // One heading row comes on top of the values: ten rows for nine values.
        QCOMPARE(table->rows(), int(all.size()) + 1);
        QCOMPARE(table->columns(), 2);
        // Selects from the cell's first to its last position and reads the selection. Qt returns
        // paragraph and line breaks there as Unicode separators, which simplified() turns into
        // single spaces.
        auto cellText = [&](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText().simplified();
        };
        QCOMPARE(cellText(0, 0), QStringLiteral("id"));
        QCOMPARE(cellText(0, 1), QStringLiteral("txt"));
        for (int n = 0; n < all.size(); ++n) {
            QCOMPARE(cellText(n + 1, 0), QString::number(n + 1));
            // The expected value is simplified likewise: "line one\nline two" is compared as "line
            // one line two". NULL and the empty string both expect an empty cell, so only the
            // INSERT comparison tells them apart. An unescaped <tag> would be missing from the
            // cell's text.
            QCOMPARE(cellText(n + 1, 1), all.at(n).simplified());
        }

        hksqltest::run({QStringLiteral("-v"), logon}, "drop table hk_trip_src;\ndrop table hk_trip_dst;\n");
    }

    // Binary values in INSERT output are literals the server reads back as the same bytes.
    void binaryValuesRunBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("fill");
        QTest::addColumn<QByteArray>("literal");
        // An SQL expression giving the bytes of bin as upper-case hex, so that one expected text
        // serves all three databases.
        QTest::addColumn<QByteArray>("hex");
        // NUL, 0xFF, a quote, a backslash, a line feed, the terminator.
        QTest::newRow("SQLite") << QStringLiteral("sqlite") << QByteArray("blob")
                                << QByteArray("X'00FF275C0A3B'") << QByteArray("X'00FF275C0A3B'")
                                << QByteArray("hex(bin)");
        // The C++ escapes leave E'\\x00FF275C0A3B' in the script. The E string reads the doubled
        // backslash as one, and bytea receives \x00FF275C0A3B. The source row is filled through
        // decode(), so it does not depend on that literal.
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << QByteArray("bytea")
                                    << QByteArray("decode('00ff275c0a3b', 'hex')")
                                    << QByteArray("E'\\\\x00FF275C0A3B'")
                                    << QByteArray("upper(encode(bin, 'hex'))");
        QTest::newRow("MariaDB") << QStringLiteral("maria") << QByteArray("varbinary(50)")
                                 << QByteArray("X'00FF275C0A3B'") << QByteArray("X'00FF275C0A3B'")
                                 << QByteArray("hex(bin)");
    }

    void binaryValuesRunBack()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, fill);
        QFETCH(QByteArray, literal);
        QFETCH(QByteArray, hex);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        QTemporaryDir dir;
        const QString logon = hksqltest::logon(ds);

        const QByteArray drop = "drop table hk_bin_src;\ndrop table hk_bin_dst;\n";
        hksqltest::run({QStringLiteral("-v"), logon}, drop);
        const QByteArray setup = "create table hk_bin_src (id integer, bin " + type + ");\n"
            + "create table hk_bin_dst (id integer, bin " + type + ");\n"
            + "insert into hk_bin_src values (1, " + fill + ");\n"
            + "insert into hk_bin_src values (2, NULL);\n";
        hksqltest::Result result = hksqltest::run(
            {QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("setup.sql"), setup), logon});
        QCOMPARE(result.err, QByteArray());

        // Quoting asked for on the binary column changes nothing: the literal carries its own.
        const QByteArray select = "select id, bin from hk_bin_src order by id;";
        result = hksqltest::run({QStringLiteral("-thk_bin_dst"), QStringLiteral("-q1"), QStringLiteral("-u'"),
            QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("select.sql"), select), logon});
        QCOMPARE(result.err, QByteArray());
        const QByteArray inserts = hksqltest::afterEcho(result.out, select);
        // The whole output is compared, which also shows that the line feed and the semicolon
        // among the bytes appear only as 0A and 3B, never raw in the script.
        QCOMPARE(inserts,
            "INSERT INTO hk_bin_dst VALUES ( 1, " + literal + " );\n"
                + "INSERT INTO hk_bin_dst VALUES ( 2, NULL );\n");

        result = hksqltest::run(
            {QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("inserts.sql"), inserts), logon});
        QCOMPARE(result.err, QByteArray());

        // The copy holds the same bytes.
        const QByteArray compare = "select id, case when bin is null then 'null' else " + hex
            + " end as h from hk_bin_dst order by id;";
        // Without -u the text is put in double quotes. The case expression turns NULL into the
        // word null, so a copy holding an empty value instead would show up as "".
        result = hksqltest::run({QStringLiteral("-tT"), QStringLiteral("-q1"),
            QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("compare.sql"), compare), logon});
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(hksqltest::afterEcho(result.out, compare),
            QByteArray(
                "INSERT INTO T VALUES ( 1, \"00FF275C0A3B\" );\nINSERT INTO T VALUES ( 2, \"null\" );\n"));

        hksqltest::run({QStringLiteral("-v"), logon}, drop);
    }
};

// QTextDocument works with fonts, so this test needs a GUI application object, not just a
// QCoreApplication.
VT_TEST_MAIN(TestHksqlRoundTrip)
#include "tst_hksqlroundtrip.moc"
