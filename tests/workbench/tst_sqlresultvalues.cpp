// Values that no C++ type holds whole, read from the PostgreSQL and MariaDB test servers through
// the SQL editor: numeric(38,10) at its extremes, decimals with trailing zeros, timestamps and
// times with microseconds, years 1 and 9999, empty and NULL binary values. The grid, its copy,
// its TSV, CSV and XML exports and a run into a TSV file show each value byte for byte as the
// server's own text of it; sorting still orders by the value. A MariaDB procedure that gives
// several results shows each of them in its turn.
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLTable.h"
#include "SQLTableExport.h"
#include "SQLTableModel.h"
#include "SQLThreadSource.h"
#include "SQLValueText.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QFile>
#include <QItemSelectionModel>

#include <functional>

using namespace sessionhelpers;

namespace {

const int kColumns = 7;

struct Server
{
    QString kind;
    QString create;
    QStringList rows; // VALUES lists
    QString serverText; // the select of the server's text of each value, in the grid's order
};

Server server(const QString& kind)
{
    Server s;
    s.kind = kind;
    if (kind == QLatin1String("pg")) {
        s.create = QStringLiteral(
            "CREATE TABLE vt_exact_values (id INTEGER NOT NULL, n NUMERIC(38,10), d NUMERIC(12,4), "
            "ts TIMESTAMP(6), t TIME(6), day DATE, b BYTEA)");
        s.rows = QStringList {
            QStringLiteral("1, 1234567890123456789012345678.0123456789, 1.5000, '2024-02-29 23:59:59.999999', "
                           "'23:59:59.999999', '9999-12-31', '\\x'::bytea"),
            QStringLiteral("2, -9999999999999999999999999999.9999999999, 0.0000, '0001-01-01 00:00:00.000001', "
                           "'00:00:00.000001', '0001-01-01', NULL"),
            QStringLiteral("3, 1.0000000000, -12.3400, '9999-12-31 23:59:59.999999', '12:34:56.123456', "
                           "'2000-01-01', '\\x00ff'::bytea"),
            QStringLiteral("4, NULL, NULL, NULL, NULL, NULL, NULL"),
            QStringLiteral("5, 0.0000000001, 100.0000, '2000-01-01 12:00:00', '12:00:00', '1999-12-31', "
                           "'\\x0a'::bytea"),
        };
        s.serverText = QStringLiteral(
            "SELECT n::text, d::text, ts::text, t::text, day::text, upper(encode(b, 'hex')), id::text "
            "FROM vt_exact_values ORDER BY id");
    } else {
        s.create = QStringLiteral(
            "CREATE TABLE vt_exact_values (id INT NOT NULL, n DECIMAL(38,10), d DECIMAL(12,4), "
            "ts DATETIME(6), t TIME(6), day DATE, b VARBINARY(16))");
        s.rows = QStringList {
            QStringLiteral("1, 1234567890123456789012345678.0123456789, 1.5000, '2024-02-29 23:59:59.999999', "
                           "'23:59:59.999999', '9999-12-31', X''"),
            QStringLiteral("2, -9999999999999999999999999999.9999999999, 0.0000, '0001-01-01 00:00:00.000001', "
                           "'00:00:00.000001', '0001-01-01', NULL"),
            QStringLiteral("3, 1.0000000000, -12.3400, '9999-12-31 23:59:59.999999', '12:34:56.123456', "
                           "'2000-01-01', X'00FF'"),
            QStringLiteral("4, NULL, NULL, NULL, NULL, NULL, NULL"),
            QStringLiteral("5, 0.0000000001, 100.0000, '2000-01-01 12:00:00', '12:00:00', '1999-12-31', X'0A'"),
        };
        s.serverText = QStringLiteral(
            "SELECT CAST(n AS CHAR), CAST(d AS CHAR), CAST(ts AS CHAR), CAST(t AS CHAR), CAST(day AS CHAR), "
            "HEX(b), CAST(id AS CHAR) FROM vt_exact_values ORDER BY id");
    }
    return s;
}

QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tsvField(const QString& text)
{
    return SQLValueText::getTsvField(text);
}

// Runs the text in the editor to the end of its run; false when it did not end in time.
bool runToEnd(SQLFileEditor*, bool& ended, const std::function<bool()>& start)
{
    ended = false;
    if (!start())
        return false;
    return QTest::qWaitFor([&] { return ended; }, 60000);
}

} // namespace

class TestSqlResultValues : public QObject
{
    Q_OBJECT

private slots:
    void exactValuesEverywhere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pg") << QStringLiteral("pg");
        QTest::newRow("maria") << QStringLiteral("maria");
    }

    void exactValuesEverywhere()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const QString home = vttest::freshHome();
        SQLConnection connection;
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        OdixConnection* con = connection.getConnection();
        QVERIFY(con->getIsConnected());
        const Server s = server(kind);
        execute(con, QStringLiteral("DROP TABLE vt_exact_values"));
        con->doRollback();
        QVERIFY(execute(con, s.create));
        for (const QString& row : s.rows)
            QVERIFY2(execute(con, QStringLiteral("INSERT INTO vt_exact_values VALUES (%1)").arg(row)), qPrintable(row));
        QVERIFY(con->doCommit());

        // The server's own text of each value; NULL as a null text, an empty value as an empty one.
        QList<QStringList> expected;
        {
            OdixStatement st(con);
            QVERIFY(ODBCSucceeded(st.slotExecute(s.serverText, false)));
            while (ODBCSucceeded(st.getFetch())) {
                QStringList row;
                for (int c = 1; c <= kColumns; ++c) {
                    bool null = false;
                    const std::string text = st.getStringData(c, -1, true, &null);
                    row << (null ? QString() : (text.empty() ? QStringLiteral("") : QString::fromStdString(text)));
                }
                expected << row;
            }
        }
        QCOMPARE(expected.size(), s.rows.size());
        // The texts that the grid must not round: what the server has is what shows.
        QCOMPARE(expected.at(0).at(0), QStringLiteral("1234567890123456789012345678.0123456789"));
        QCOMPARE(expected.at(1).at(0), QStringLiteral("-9999999999999999999999999999.9999999999"));
        QCOMPARE(expected.at(2).at(0), QStringLiteral("1.0000000000"));
        QCOMPARE(expected.at(1).at(2), QStringLiteral("0001-01-01 00:00:00.000001"));
        QCOMPARE(expected.at(0).at(3), QStringLiteral("23:59:59.999999"));
        QVERIFY(expected.at(0).at(5).isEmpty() && !expected.at(0).at(5).isNull());
        QVERIFY(expected.at(1).at(5).isNull());

        hkwidgets::TabWidget tabs;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        SQLFileEditor* editor = file->getSQLFileEditor();
        bool ended = false;
        QStringList errors;
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
            ended = ended || (msg.isEmpty() && type == 0);
        });
        connect(editor, &SQLFileEditor::signalMessage, this, [&](const QString& severity, const QString& text) {
            if (severity == QLatin1String("ERROR"))
                errors << text;
        });
        editor->setSQL(QStringLiteral("SELECT n, d, ts, t, day, b, id FROM vt_exact_values ORDER BY id"));
        QVERIFY(runToEnd(editor, ended, [&] {
            editor->slotExecute();
            return true;
        }));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        SQLTable* grid = editor->getResultTable();
        QTRY_COMPARE(grid->model()->rowCount(), int(expected.size()));

        // The grid: each value as the server wrote it; NULL with no text, an empty binary value
        // with an empty one, on the white of a value.
        for (int r = 0; r < expected.size(); ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const QString shown = grid->text(r, c);
                QCOMPARE(shown, expected.at(r).at(c));
                QCOMPARE(shown.isNull(), expected.at(r).at(c).isNull());
                const QVariant background = grid->model()->index(r, c).data(Qt::BackgroundRole);
                QCOMPARE(background.isValid(), expected.at(r).at(c).isNull());
            }
        }

        // Its copy: the rows selected, each numbered, no empty line before them.
        grid->selectAllRows();
        grid->copy();
        QStringList copied;
        for (int r = 0; r < expected.size(); ++r)
            copied << QString::number(r + 1) + QLatin1Char('\t') + expected.at(r).join(QLatin1Char('\t'));
        QCOMPARE(QApplication::clipboard()->text(), copied.join(QLatin1Char('\n')));
        grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 0), grid->model()->index(2, 1)),
            QItemSelectionModel::ClearAndSelect);
        grid->copy();
        QCOMPARE(QApplication::clipboard()->text(),
            QStringLiteral("2\t%1\t%2\n3\t%3\t%4")
                .arg(expected.at(1).at(0), expected.at(1).at(1), expected.at(2).at(0), expected.at(2).at(1)));

        // The exports, byte for byte.
        const QStringList labels {"n", "d", "ts", "t", "day", "b", "id"};
        QByteArray tsv;
        QByteArray csv;
        for (const QString& label : labels)
            tsv += '\t' + label.toUtf8();
        csv += "\"0\"";
        for (const QString& label : labels)
            csv += ",\"" + label.toUtf8() + '"';
        for (int r = 0; r < expected.size(); ++r) {
            tsv += '\n' + QByteArray::number(r + 1);
            csv += "\n\"" + QByteArray::number(r + 1) + '"';
            for (const QString& value : expected.at(r)) {
                tsv += '\t' + tsvField(value).toUtf8();
                csv += ",\"" + value.toUtf8() + '"';
            }
        }
        const QString tsvFile = home + QStringLiteral("/values.tsv");
        const QString csvFile = home + QStringLiteral("/values.csv");
        const QString xmlFile = home + QStringLiteral("/values.xml");
        QVERIFY(SQLTableExport::doWriteFile(*grid->getModel(), SQLTableExport::TSV, tsvFile).written);
        QVERIFY(SQLTableExport::doWriteFile(*grid->getModel(), SQLTableExport::CSV, csvFile).written);
        QVERIFY(SQLTableExport::doWriteFile(*grid->getModel(), SQLTableExport::XML, xmlFile).written);
        QCOMPARE(readAll(tsvFile), tsv);
        QCOMPARE(readAll(csvFile), csv);
        QDomDocument xml;
        QVERIFY(xml.setContent(readAll(xmlFile)));
        const QDomNodeList rows = xml.documentElement().elementsByTagName(QStringLiteral("Row"));
        QCOMPARE(rows.size(), int(expected.size()));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < kColumns; ++c)
                QCOMPARE(rows.at(r).firstChildElement(labels.at(c)).text(), expected.at(r).at(c));
        }

        // A run into a file writes what the TSV export writes.
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(home + QStringLiteral("/run.tsv")));
            QVERIFY(runToEnd(editor, ended, [&] { return editor->slotExecuteToFile(); }));
        }
        QCOMPARE(readAll(home + QStringLiteral("/run.tsv")), tsv);

        // Sorting orders by the value, exactly: NULL first, then the numbers as numbers (a text
        // order would put "-9..." first and "1234..." before "1.0..."), the times as times.
        QVERIFY(runToEnd(editor, ended, [&] {
            editor->slotExecute();
            return true;
        }));
        QTRY_COMPARE(grid->model()->rowCount(), int(expected.size()));
        const auto column = [&](int c) {
            QStringList out;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                out << grid->text(r, c);
            return out;
        };
        grid->getModel()->sort(0, Qt::AscendingOrder);
        QCOMPARE(column(0),
            QStringList({QString(), expected.at(1).at(0), expected.at(4).at(0), expected.at(2).at(0),
                expected.at(0).at(0)}));
        grid->getModel()->sort(1, Qt::DescendingOrder);
        QCOMPARE(column(1),
            QStringList({expected.at(4).at(1), expected.at(0).at(1), expected.at(1).at(1), expected.at(2).at(1),
                QString()}));
        grid->getModel()->sort(3, Qt::AscendingOrder);
        QCOMPARE(column(3),
            QStringList({QString(), expected.at(1).at(3), expected.at(4).at(3), expected.at(2).at(3),
                expected.at(0).at(3)}));
        grid->getModel()->sort(2, Qt::AscendingOrder);
        QCOMPARE(column(2),
            QStringList({QString(), expected.at(1).at(2), expected.at(4).at(2), expected.at(0).at(2),
                expected.at(2).at(2)}));

        editor->rollback();
        execute(con, QStringLiteral("DROP TABLE vt_exact_values"));
        con->doCommit();
    }

    // A value holding a tab, a line break or a double quote is copied as spreadsheets read it.
    void copiedValuesKeepTheirRows()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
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
        bool ended = false;
        connect(editor, &SQLFileEditor::signalFinishedQuery, this,
            [&](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        editor->setSQL(QStringLiteral("SELECT E'a\\tb' AS x, E'line\\nnext' AS y, 'say \"hi\"' AS z, 'plain' AS w"));
        QVERIFY(runToEnd(editor, ended, [&] {
            editor->slotExecute();
            return true;
        }));
        SQLTable* grid = editor->getResultTable();
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        grid->selectAllRows();
        grid->copy();
        QCOMPARE(QApplication::clipboard()->text(),
            QStringLiteral("1\t\"a\tb\"\t\"line\nnext\"\t\"say \"\"hi\"\"\"\tplain"));
        editor->rollback();
    }

    // A procedure with several results: each shows in its turn, the last stays in the grid, and
    // the run counts the one statement that ran.
    void procedureWithSeveralResults()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "maria");
        SQLConnection connection;
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        OdixConnection* con = connection.getConnection();
        QVERIFY(con->getIsConnected());
        execute(con, QStringLiteral("DROP PROCEDURE IF EXISTS vt_several_results"));
        QVERIFY(execute(con,
            QStringLiteral("CREATE PROCEDURE vt_several_results() BEGIN SELECT 1 AS first_one; "
                           "SELECT 'two' AS second_one, 2.50 AS amount UNION ALL SELECT 'three', 3.00; "
                           "SELECT 'last' AS third_one; END")));
        QVERIFY(con->doCommit());

        hkwidgets::TabWidget tabs;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        SQLFileEditor* editor = file->getSQLFileEditor();
        bool ended = false;
        QList<int> counts;
        QStringList errors;
        connect(editor, &SQLFileEditor::signalFinishedQuery, this,
            [&](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        connect(editor, &SQLFileEditor::signalMessage, this, [&](const QString& severity, const QString& text) {
            if (severity == QLatin1String("ERROR"))
                errors << text;
        });
        SQLThreadSource* source = editor->getResultSource();
        QStringList headers;
        QStringList values;
        connect(source, &SQLDataSource::dataHeaderChanged, this,
            [&] { headers << source->columnNames.join(QLatin1Char(',')); });
        connect(source, &SQLDataSource::isSelect, this, [&] {
            QStringList row;
            for (int c = 0; c < source->numCols(); ++c)
                row << source->cell(0, c)->toString();
            values << row.join(QLatin1Char(','));
        });
        connect(source, &SQLDataSource::runCounted, this,
            [&](int ran, int failed, int notRun) { counts = {ran, failed, notRun}; });
        editor->setSQL(QStringLiteral("CALL vt_several_results()"));
        QVERIFY(runToEnd(editor, ended, [&] {
            editor->slotExecute();
            return true;
        }));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(headers, QStringList({"first_one", "second_one,amount", "third_one"}));
        QCOMPARE(values, QStringList({"1", "two,2.50", "last"}));
        QCOMPARE(counts, QList<int>({1, 0, 0}));
        SQLTable* grid = editor->getResultTable();
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->text(0, 0), QStringLiteral("last"));

        // The session goes on: a statement after it runs.
        editor->setSQL(QStringLiteral("SELECT 7 AS seven"));
        QVERIFY(runToEnd(editor, ended, [&] {
            editor->slotExecute();
            return true;
        }));
        QTRY_COMPARE(grid->text(0, 0), QStringLiteral("7"));
        editor->rollback();
        execute(con, QStringLiteral("DROP PROCEDURE vt_several_results"));
        con->doCommit();
    }
};

VT_TEST_MAIN(TestSqlResultValues)
#include "tst_sqlresultvalues.moc"
