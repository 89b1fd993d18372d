// Scripts in the form the database plug-ins write them, run from the SQL file editor on the
// MariaDB test server: routines and triggers with bodies between DELIMITER lines run without an
// error, twice in a row (the second time from a file in the generic mode: the connected product
// decides), and do what they say. On each test server, a backslash in a string and block comments
// are read as the product's own client reads them. MariaDB's unsigned integers and TIME values
// beyond a day show in the grid, its exports and a run into a file as the server has them.
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLTable.h"
#include "SQLTableExport.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QFile>
#include <QHeaderView>
#include <QTime>

#include <algorithm>

using namespace sessionhelpers;

namespace {

const char* const kScript = R"(-- Items and their log; the procedure, the function and the triggers follow.
DROP TABLE IF EXISTS vt_dialect_log;
DROP TABLE IF EXISTS vt_dialect_item;
CREATE TABLE vt_dialect_item (
  id INT NOT NULL,
  label VARCHAR(40),
  PRIMARY KEY (id)
);
CREATE TABLE vt_dialect_log (id INT, note VARCHAR(80));

DROP PROCEDURE IF EXISTS vt_dialect_add;
DELIMITER $$
CREATE PROCEDURE vt_dialect_add(IN p_id INT, IN p_label VARCHAR(40))
BEGIN
  DECLARE n INT DEFAULT 0;
  INSERT INTO vt_dialect_item (id, label) VALUES (p_id, p_label);
  SELECT COUNT(*) INTO n FROM vt_dialect_item;
  INSERT INTO vt_dialect_log VALUES (n, 'added; counted');
END$$
DELIMITER ;

DROP FUNCTION IF EXISTS vt_dialect_twice;
DELIMITER $$
CREATE FUNCTION vt_dialect_twice(x INT) RETURNS INT DETERMINISTIC
BEGIN
  DECLARE y INT;
  SET y = x * 2; -- doubled; not halved
  RETURN y;
END$$
DELIMITER ;

DELIMITER $$
CREATE TRIGGER vt_dialect_bi BEFORE INSERT ON vt_dialect_item FOR EACH ROW
BEGIN
  IF NEW.label IS NULL THEN
    SET NEW.label = 'none';
  END IF;
  SET NEW.label = UPPER(NEW.label);
END$$
DELIMITER ;

DELIMITER $$
CREATE TRIGGER vt_dialect_ad AFTER DELETE ON vt_dialect_item FOR EACH ROW
BEGIN
  INSERT INTO vt_dialect_log VALUES (OLD.id, 'deleted');
  INSERT INTO vt_dialect_log VALUES (OLD.id, CONCAT('was ', OLD.label, ';'));
END$$
DELIMITER ;
)";

} // namespace

class TestSqlEditorDialects : public QObject
{
    Q_OBJECT

private slots:
    void mariadbScriptWithRoutinesRuns()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "maria");
        SQLConnection connection;
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        OdixConnection* con = connection.getConnection();
        QVERIFY(con->getIsConnected());

        hkwidgets::TabWidget tabs;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        SQLFileEditor* editor = file->getSQLFileEditor();
        QStringList errors;
        QStringList statements;
        bool ended = false;
        connect(
            editor, &SQLFileEditor::signalMessage, this, [&](const QString& severity, const QString& text) {
                if (severity == QLatin1String("ERROR"))
                    errors << text;
            });
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
            if (msg.isEmpty() && type == 0)
                ended = true;
            else if (type == 0)
                statements << msg;
        });
        for (int round = 0; round < 2; ++round) {
            // The connected product decides how the script is split, whatever the file's mode.
            if (round == 1)
                editor->setHighlight(QStringLiteral("SQL"));
            ended = false;
            statements.clear();
            editor->setSQL(QString::fromUtf8(kScript));
            editor->slotExecute();
            QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
            QCOMPARE(statements.size(), 10);
            QVERIFY2(statements.filter(QStringLiteral("CREATE PROCEDURE vt_dialect_add")).size() == 1,
                qPrintable(statements.join('\n')));
            editor->commit();
        }

        QVERIFY(execute(con, QStringLiteral("CALL vt_dialect_add(1, 'first')")));
        QVERIFY(execute(con, QStringLiteral("INSERT INTO vt_dialect_item (id) VALUES (2)")));
        QVERIFY(execute(con, QStringLiteral("DELETE FROM vt_dialect_item WHERE id = 2")));
        QCOMPARE(first(con, QStringLiteral("SELECT vt_dialect_twice(21)")), QStringLiteral("42"));
        QCOMPARE(first(con, QStringLiteral("SELECT label FROM vt_dialect_item WHERE id = 1")),
            QStringLiteral("FIRST"));
        QCOMPARE(first(con, QStringLiteral("SELECT note FROM vt_dialect_log WHERE id = 1")),
            QStringLiteral("added; counted"));
        QCOMPARE(
            first(con,
                QStringLiteral("SELECT GROUP_CONCAT(note ORDER BY note SEPARATOR '|') FROM vt_dialect_log "
                               "WHERE id = 2")),
            QStringLiteral("deleted|was NONE;"));
        con->doCommit();
        execute(con, QStringLiteral("DROP TABLE vt_dialect_log"));
        execute(con, QStringLiteral("DROP TABLE vt_dialect_item"));
        execute(con, QStringLiteral("DROP PROCEDURE vt_dialect_add"));
        execute(con, QStringLiteral("DROP FUNCTION vt_dialect_twice"));
        con->doCommit();
    }

    // A backslash in a string is a character of it on SQLite and PostgreSQL, and escapes the next
    // one only on MariaDB, whatever the file's mode (the generic one takes it as an escape): the
    // script's statements run one by one, and the string holds one backslash.
    void backslashReadAsTheProductReadsIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("string");
        QTest::newRow("SQLite") << QStringLiteral("sqlite") << QStringLiteral("'C:\\'");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << QStringLiteral("'C:\\'");
        QTest::newRow("MariaDB") << QStringLiteral("maria") << QStringLiteral("'C:\\\\'");
    }

    void backslashReadAsTheProductReadsIt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, string);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        SQLConnection connection;
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        OdixConnection* con = connection.getConnection();
        QVERIFY(con->getIsConnected());
        execute(con, QStringLiteral("DROP TABLE vt_dialect_path"));
        con->doCommit();

        hkwidgets::TabWidget tabs;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        SQLFileEditor* editor = file->getSQLFileEditor();
        editor->setHighlight(QStringLiteral("SQL"));
        QStringList errors;
        QStringList statements;
        bool ended = false;
        connect(
            editor, &SQLFileEditor::signalMessage, this, [&](const QString& severity, const QString& text) {
                if (severity == QLatin1String("ERROR"))
                    errors << text;
            });
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
            if (msg.isEmpty() && type == 0)
                ended = true;
            else if (type == 0)
                statements << msg;
        });
        editor->setSQL(QStringLiteral("create table vt_dialect_path (a varchar(20));\n"
                                      "insert into vt_dialect_path values (%1); insert into vt_dialect_path "
                                      "values ('two');\n")
                           .arg(string));
        editor->slotExecute();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(statements.size(), 3);
        QCOMPARE(editor->getRunFailures(), 0);
        editor->commit();
        QCOMPARE(first(con, QStringLiteral("select min(a) from vt_dialect_path")), QStringLiteral("C:\\"));
        QCOMPARE(first(con, QStringLiteral("select count(*) from vt_dialect_path")), QStringLiteral("2"));
        execute(con, QStringLiteral("DROP TABLE vt_dialect_path"));
        con->doCommit();
    }

    // PostgreSQL nests block comments: a "/*" inside one opens another, and the comment ends with
    // the "*/" of the outermost; a ";" or a quote anywhere inside it counts for nothing. MariaDB and
    // SQLite end a comment at its first "*/". Run from a file in the generic mode (the connected
    // product decides), every statement runs once, none fails, and the last select shows its row.
    void blockCommentsAsTheProductReadsThem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        const QString nested
            = QStringLiteral("/* outer /* inner; with 'quote */ still comment; */ select 6 as six;\n"
                             "/* a /* b; */ c; */ select 7 as seven;\n");
        const QString flat = QStringLiteral("/* a /* b; 'it */ select 6 as six;\n"
                                            "/* c /* d; */ select 7 as seven;\n");
        // (SQLite's driver refuses a ";" even in a comment, and a comment before the first word.)
        const QString sqlite = QStringLiteral("select /* a /* b */ 6 as six;\n"
                                              "select /* c /* d */ 7 as seven;\n");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << nested;
        QTest::newRow("MariaDB") << QStringLiteral("maria") << flat;
        QTest::newRow("SQLite") << QStringLiteral("sqlite") << sqlite;
    }

    void blockCommentsAsTheProductReadsThem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        SQLConnection connection;
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        QVERIFY(connection.getConnection()->getIsConnected());

        hkwidgets::TabWidget tabs;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        SQLFileEditor* editor = file->getSQLFileEditor();
        editor->setHighlight(QStringLiteral("SQL"));
        QStringList errors;
        QStringList statements;
        bool ended = false;
        connect(
            editor, &SQLFileEditor::signalMessage, this, [&](const QString& severity, const QString& text) {
                if (severity == QLatin1String("ERROR"))
                    errors << text;
            });
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
            if (msg.isEmpty() && type == 0)
                ended = true;
            else if (type == 0)
                statements << msg;
        });
        editor->setSQL(script);
        editor->slotExecute();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(statements.size(), 2);
        QCOMPARE(editor->getRunFailures(), 0);
        SQLTable* grid = editor->getResultTable();
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("seven"));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("7"));
        editor->rollback();
    }

    // MariaDB's values beyond the first types that fit them: the largest BIGINT UNSIGNED and INT
    // UNSIGNED, TIME values beyond a day and negative ones (MySQL's TIME is an interval). The grid,
    // its TSV and CSV exports and a run into a TSV file show them as the server has them, as the
    // server's own text of them.
    void mariadbValuesAsTheServerHasThem()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "maria");
        const QString home = vttest::freshHome();
        SQLConnection connection;
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        OdixConnection* con = connection.getConnection();
        QVERIFY(con->getIsConnected());
        execute(con, QStringLiteral("DROP TABLE IF EXISTS vt_dialect_values"));
        QVERIFY(execute(con,
            QStringLiteral("CREATE TABLE vt_dialect_values (id INT NOT NULL, big BIGINT UNSIGNED, mid INT UNSIGNED, "
                           "span TIME, neg BIGINT, tiny TINYINT UNSIGNED)")));
        QVERIFY(execute(con,
            QStringLiteral("INSERT INTO vt_dialect_values VALUES "
                           "(1, 18446744073709551615, 4294967295, '838:59:59', -9223372036854775808, 255), "
                           "(2, 0, 0, '-838:59:59', 9223372036854775807, 0), "
                           "(3, 9223372036854775808, 2147483648, '-00:00:01', -1, 128), "
                           "(4, 1, 1, '12:34:56', 0, 1), "
                           "(5, NULL, NULL, '24:00:00', NULL, NULL)")));
        QVERIFY(con->doCommit());
        const QString select = QStringLiteral("SELECT big, mid, span, neg, tiny FROM vt_dialect_values ORDER BY id");
        // The server's own text of each value.
        QList<QStringList> expected;
        {
            OdixStatement st(con);
            QVERIFY(ODBCSucceeded(st.slotExecute(
                QStringLiteral("SELECT CAST(big AS CHAR), CAST(mid AS CHAR), CAST(span AS CHAR), CAST(neg AS CHAR), "
                               "CAST(tiny AS CHAR) FROM vt_dialect_values ORDER BY id"),
                false)));
            while (ODBCSucceeded(st.getFetch())) {
                QStringList row;
                for (int c = 1; c <= 5; ++c)
                    row << st.getColumnText(c, true, false);
                expected << row;
            }
        }
        QCOMPARE(expected.size(), 5);
        QCOMPARE(expected.at(0),
            (QStringList {"18446744073709551615", "4294967295", "838:59:59", "-9223372036854775808", "255"}));
        QCOMPARE(expected.at(1).at(2), QStringLiteral("-838:59:59"));
        con->doRollback();

        hkwidgets::TabWidget tabs;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        SQLFileEditor* editor = file->getSQLFileEditor();
        bool ended = false;
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
            ended = ended || (msg.isEmpty() && type == 0);
        });
        editor->setSQL(select);
        editor->slotExecute();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(editor->getRunFailures(), 0);
        SQLTable* grid = editor->getResultTable();
        QTRY_COMPARE(grid->model()->rowCount(), 5);
        for (int r = 0; r < 5; ++r) {
            QStringList shown;
            for (int c = 0; c < 5; ++c)
                shown << grid->text(r, c);
            // A time of day shows as the server wrote it, as every other time does.
            QCOMPARE(shown, expected.at(r));
        }
        // NULLs show as no text.
        QVERIFY(grid->text(4, 0).isNull() && grid->text(4, 1).isNull());

        // A click on the TIME column's header orders it by the time.
        {
            tabs.resize(1000, 700);
            tabs.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tabs));
            QTRY_VERIFY(grid->isVisible());
            QHeaderView* header = grid->horizontalHeader();
            const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QStringList spans;
            for (int r = 0; r < 5; ++r)
                spans << grid->text(r, 2);
            const QStringList ascending {QStringLiteral("-838:59:59"), QStringLiteral("-00:00:01"),
                QStringLiteral("12:34:56"), QStringLiteral("24:00:00"), QStringLiteral("838:59:59")};
            QStringList descending = ascending;
            std::reverse(descending.begin(), descending.end());
            QVERIFY2(spans == ascending || spans == descending, qPrintable(spans.join(QLatin1Char('|'))));
        }

        // The grid's exports write the same texts.
        const QString tsv = home + QStringLiteral("/values.tsv");
        const QString csv = home + QStringLiteral("/values.csv");
        QVERIFY(SQLTableExport::doWriteFile(*grid->getModel(), SQLTableExport::TSV, tsv).written);
        QVERIFY(SQLTableExport::doWriteFile(*grid->getModel(), SQLTableExport::CSV, csv).written);
        const auto readAll = [](const QString& name) {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        const QString tsvText = readAll(tsv);
        const QString csvText = readAll(csv);
        for (const QString& value : expected.at(0) + expected.at(1)) {
            QVERIFY2(tsvText.contains(value), qPrintable(value + "\n" + tsvText));
            QVERIFY2(csvText.contains(value), qPrintable(value + "\n" + csvText));
        }
        QVERIFY(tsvText.contains(QStringLiteral("\t18446744073709551615\t4294967295\t838:59:59\t")));

        // A run into a file, the same.
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(home + QStringLiteral("/run.tsv")));
            ended = false;
            QVERIFY(editor->slotExecuteToFile());
            QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        }
        const QString runText = readAll(home + QStringLiteral("/run.tsv"));
        QVERIFY2(runText.contains(QStringLiteral("\n1\t18446744073709551615\t4294967295\t838:59:59\t-9223372036854775808\t255")),
            qPrintable(runText));
        QVERIFY2(runText.contains(QStringLiteral("\n2\t0\t0\t-838:59:59\t9223372036854775807\t0")), qPrintable(runText));
        QVERIFY2(runText.contains(QStringLiteral("\n3\t9223372036854775808\t2147483648\t-00:00:01\t-1\t128")),
            qPrintable(runText));
        editor->rollback();
        execute(con, QStringLiteral("DROP TABLE vt_dialect_values"));
        con->doCommit();
    }
};

VT_TEST_MAIN(TestSqlEditorDialects)
#include "tst_sqleditordialects.moc"
