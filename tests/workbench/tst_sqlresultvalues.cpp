// Every type of the PostgreSQL, MariaDB and SQLite test servers, at its limits, NULL and empty,
// read through the SQL editor: the grid, its copy, its TSV, CSV, HTML and XML exports and a run
// into a TSV file give each value byte for byte as the server's own client shows it (psql -A,
// mariadb -B, sqlite3, run by the test); binary values in that client's hexadecimal form. The grid paints
// long values shortened, and sorting still orders each column by value as the server does. A
// MariaDB procedure that gives several results shows each of them in its turn.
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
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QXmlStreamReader>

#include <functional>
#include <tuple>

using namespace sessionhelpers;

namespace {

// What the clients print for NULL where they can be told (psql, sqlite3); mariadb prints "NULL".
const char* const kNull = "<vt-null>";

// A server's table of every type: the script that makes it (run by the server's own client), the
// statements the editor runs (the last gives the result), and the columns whose sorted order is
// compared with the server's ORDER BY.
struct Server
{
    QString kind;
    QString script;
    QString before; // run ahead of the select, in the editor and in the client alike
    QString select;
    QStringList sorted;
    // Values the client shows that a C++ type would change: row (from 0), column, the client's text.
    QList<std::tuple<int, QString, QString>> known;
};

Server server(const QString& kind)
{
    Server s;
    s.kind = kind;
    s.script = vttest::sourceDir() + QStringLiteral("/tests/workbench/fixtures/values/%1.sql").arg(kind);
    s.select = QStringLiteral("SELECT * FROM vt_every_type ORDER BY id");
    if (kind == QLatin1String("pg")) {
        // Offsets other than zero, and a zone whose old offsets have seconds.
        s.before = QStringLiteral("SET TIME ZONE 'Asia/Kolkata'");
        s.sorted = QStringList {"c_smallint", "c_integer", "c_bigint", "c_numeric", "c_numeric38", "c_real",
            "c_double", "c_bytea", "c_date", "c_time", "c_timestamp", "c_timestamptz", "c_boolean", "c_uuid"};
        s.known = {{0, "c_date", "4713-01-01 BC"}, {1, "c_date", "5874897-12-31"}, {2, "c_date", "infinity"},
            {2, "c_timestamp", "infinity"}, {0, "c_timestamp", "4713-01-01 00:00:00 BC"},
            {2, "c_timestamptz", "-infinity"}, {4, "c_timestamptz", "2024-02-29 23:59:59.999999+05:30"},
            {0, "c_real", "-Infinity"}, {1, "c_double", "Infinity"}, {2, "c_double", "NaN"}, {1, "c_boolean", "t"},
            {0, "c_boolean", "f"}, {4, "c_uuid", "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a12"},
            {5, "c_bytea", "\\x00ff1000"}, {4, "c_bytea", "\\x"}, {2, "c_time", "12:34:56.123456"}};
    } else if (kind == QLatin1String("maria")) {
        s.sorted = QStringList {"c_tinyint", "c_tinyint_u", "c_smallint_u", "c_mediumint", "c_int_u", "c_bigint",
            "c_bigint_u", "c_decimal", "c_float", "c_double", "c_bit1", "c_bit64", "c_boolean", "c_date",
            "c_datetime", "c_timestamp", "c_time", "c_year"};
        s.known = {{2, "c_float", "1.1"}, {1, "c_float", "3.40282e38"}, {2, "c_bit1", "0x01"},
            {2, "c_bit64", "0x0000000000000005"}, {2, "c_binary", "0x00FF1000"}, {4, "c_varbinary", "0x"},
            {0, "c_date", "0000-00-00"}, {0, "c_time", "-838:59:59.999999"}};
    } else {
        // (sqliteodbc reports DECIMAL(10,2) as a text type, which sorts as text.)
        s.sorted = QStringList {"c_integer", "c_bigint", "c_real", "c_double", "c_float", "c_numeric",
            "c_boolean", "c_text", "c_date", "c_time"};
        s.known = {{1, "c_real", "1.79769313486232e+308"}, {0, "c_real", "-1.79769313486232e+308"},
            {1, "c_double", "Inf"}, {1, "c_boolean", "2"}, {4, "c_blob", "X''"}, {5, "c_blob", "X'00FF1000'"}};
    }
    return s;
}

QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The output of the server's own client given `input`, or a null array with the reason in `error`.
QByteArray runClient(const vttest::DataSource& ds, const QStringList& options, const QByteArray& input,
    QString* error)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString program;
    QStringList arguments;
    if (ds.kind == QLatin1String("pg")) {
        program = QStringLiteral("psql");
        environment.insert(QStringLiteral("PGPASSWORD"), ds.password);
        arguments = QStringList {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                        qEnvironmentVariable("VT_TEST_PG_PORT"), "-U", ds.user, "-d", "vantorel_test"}
            + options;
    } else if (ds.kind == QLatin1String("maria")) {
        program = QStringLiteral("mariadb");
        environment.insert(QStringLiteral("MYSQL_PWD"), ds.password);
        arguments = QStringList {"--no-defaults", "--default-character-set=utf8mb4", "-h", "127.0.0.1", "-P",
                        qEnvironmentVariable("VT_TEST_MARIA_PORT"), "-u", ds.user}
            + options + QStringList {"vantorel_test"};
    } else {
        program = QStringLiteral("sqlite3");
        arguments = options + QStringList {qEnvironmentVariable("VT_TEST_ROOT") + QStringLiteral("/sqlite/test.db")};
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) {
        *error = program + QStringLiteral(" did not start");
        return QByteArray();
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        *error = program + QStringLiteral(" did not finish");
        return QByteArray();
    }
    const QByteArray output = process.readAllStandardOutput();
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || errors.contains(QLatin1String("ERROR")) || errors.contains(QLatin1String("Error"))) {
        *error = program + QStringLiteral(" failed: ") + errors;
        return QByteArray();
    }
    return output.isNull() ? QByteArray("") : output;
}

// mariadb -B's escapes undone: "\0", "\t", "\n" and "\\".
QString unescapeBatch(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 1 < field.size()) {
            const char c = field.at(++i);
            out += c == '0' ? '\0' : c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            out += field.at(i);
        }
    }
    return out.isEmpty() ? QStringLiteral("") : QString::fromUtf8(out);
}

// The values of each row of an XML export, spaces kept as they stand.
QList<QStringList> xmlRows(const QByteArray& bytes, QString* error)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(bytes);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("RowData"))
            continue;
        QStringList row;
        while (reader.readNextStartElement())
            row << reader.readElementText();
        rows << row;
    }
    if (reader.hasError())
        *error = reader.errorString();
    return rows;
}

// The rows of a query as the server's own client prints them, each value the client's text of it,
// NULL as a null text; binary values in the client's hexadecimal form. `columns` are the result's
// column names (SQLite's client query writes its binary values as SQL literals).
QList<QStringList> clientRows(const vttest::DataSource& ds, const Server& s, const QString& select,
    const QStringList& columns, QString* error)
{
    QList<QStringList> rows;
    // Records between 0x1E, fields between 0x1F.
    const auto split = [](const QByteArray& out) {
        QList<QStringList> records;
        if (out.isEmpty())
            return records;
        for (const QByteArray& line : out.split('\x1e')) {
            QStringList row;
            for (const QByteArray& value : line.split('\x1f'))
                row << (value == kNull ? QString() : (value.isEmpty() ? QStringLiteral("") : QString::fromUtf8(value)));
            records << row;
        }
        return records;
    };
    if (ds.kind == QLatin1String("pg")) {
        const QStringList options {"-A", "-t", "-F", QStringLiteral("\x1f"), "-R", QStringLiteral("\x1e"), "-P",
            QStringLiteral("null=") + kNull};
        const QString script = (s.before.isEmpty() ? QString() : s.before + QStringLiteral(";\n")) + select
            + QStringLiteral(";\n");
        QByteArray out = runClient(ds, options, script.toUtf8(), error);
        if (out.endsWith('\n'))
            out.chop(1);
        rows = split(out);
    } else if (ds.kind == QLatin1String("maria")) {
        // Binary values as the client writes them in hexadecimal; that form shows NULL as "0x",
        // so NULLs are taken from the plain form.
        const QByteArray script = select.toUtf8() + ";\n";
        const QByteArray plain = runClient(ds, {"-B", "-N"}, script, error);
        const QByteArray hex = runClient(ds, {"-B", "-N", "--binary-as-hex"}, script, error);
        if (plain.isNull() || hex.isNull())
            return rows;
        const QList<QByteArray> plainLines = plain.split('\n');
        const QList<QByteArray> hexLines = hex.split('\n');
        for (int r = 0; r < hexLines.size(); ++r) {
            if (hexLines.at(r).isEmpty() && r == hexLines.size() - 1)
                break;
            const QList<QByteArray> plainFields = plainLines.value(r).split('\t');
            const QList<QByteArray> hexFields = hexLines.at(r).split('\t');
            QStringList row;
            for (int c = 0; c < hexFields.size(); ++c)
                row << (plainFields.value(c) == "NULL" ? QString() : unescapeBatch(hexFields.at(c)));
            rows << row;
        }
    } else {
        QStringList literal;
        for (const QString& column : columns)
            literal << QStringLiteral("CASE typeof(%1) WHEN 'blob' THEN quote(%1) ELSE %1 END").arg(column);
        QString query = select;
        query.replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT ") + literal.join(QStringLiteral(", ")));
        const QStringList options {"-list", "-separator", QStringLiteral("\x1f"), "-newline",
            QStringLiteral("\x1e"), "-nullvalue", kNull, "-cmd", ".timeout 20000"};
        QByteArray out = runClient(ds, options, query.toUtf8() + ";\n", error);
        if (out.endsWith('\x1e'))
            out.chop(1);
        rows = split(out);
    }
    return rows;
}

// A connection to a test server with an SQL editor on it, which runs a text to the end of its run
// and gathers the errors it reports.
class EditorRun : public QObject
{
public:
    explicit EditorRun(const vttest::DataSource& ds)
    {
        connection.setDSN(ds.dsn);
        connection.setUID(ds.user);
        connection.setPWD(ds.password);
        connection.slotConnect();
        if (!connection.getConnection()->getIsConnected())
            return;
        auto* file = new SQLFile(&connection, nullptr);
        file->setEditorParent(&tabs);
        if (!file->slotOpenEditor())
            return;
        editor = file->getSQLFileEditor();
        connect(editor, &SQLFileEditor::signalFinishedQuery, this,
            [this](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        connect(editor, &SQLFileEditor::signalMessage, this, [this](const QString& severity, const QString& text) {
            if (severity == QLatin1String("ERROR"))
                errors << text;
        });
    }

    OdixConnection* getConnection() { return connection.getConnection(); }
    SQLTable* getGrid() const { return editor->getResultTable(); }

    // Runs the text, or the editor's text into a file when `fileName` is given; false when the
    // run did not end in time.
    bool run(const QString& sql, const QString& fileName = QString())
    {
        ended = false;
        if (!sql.isNull())
            editor->setSQL(sql);
        if (fileName.isEmpty()) {
            editor->slotExecute();
        } else {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(fileName));
            if (!editor->slotExecuteToFile())
                return false;
        }
        return QTest::qWaitFor([&] { return ended; }, 60000);
    }

    SQLConnection connection;
    hkwidgets::TabWidget tabs;
    SQLFileEditor* editor = nullptr;
    bool ended = false;
    QStringList errors;
};

} // namespace

class TestSqlResultValues : public QObject
{
    Q_OBJECT

private slots:
    void everyTypeAsItsClientShowsIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pg") << QStringLiteral("pg");
        QTest::newRow("maria") << QStringLiteral("maria");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
    }

    void everyTypeAsItsClientShowsIt()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        if (kind == QLatin1String("sqlite") && qEnvironmentVariableIsEmpty("VT_TEST_ROOT"))
            QSKIP("the SQLite test database is not known (use scripts/with-test-servers.sh)");
        const QString home = vttest::freshHome();
        const Server s = server(kind);
        QString error;
        QVERIFY2(!runClient(ds, {}, readAll(s.script), &error).isNull(), qPrintable(error));

        EditorRun run(ds);
        QVERIFY(run.editor);
        OdixConnection* con = run.getConnection();
        SQLFileEditor* editor = run.editor;
        const QString sql = (s.before.isEmpty() ? QString() : s.before + QStringLiteral(";\n")) + s.select;
        QVERIFY(run.run(sql));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join('\n')));
        SQLTable* grid = run.getGrid();
        SQLTableModel* model = grid->getModel();
        const QStringList labels = editor->getResultSource()->columnNames;
        const QList<QStringList> expected = clientRows(ds, s, s.select, labels, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(expected.size(), 6);
        QTRY_COMPARE(model->rowCount(), int(expected.size()));
        const int columns = int(labels.size());
        for (const QStringList& row : expected)
            QCOMPARE(row.size(), columns);
        // The client's own texts where a C++ type would have changed them.
        for (const auto& [row, column, text] : s.known)
            QCOMPARE(expected.at(row).value(int(labels.indexOf(column))), text);

        // The grid: each value whole as the client shows it; it paints a long value shortened.
        // NULL with no text on its yellow, an empty value with an empty text on white.
        for (int r = 0; r < expected.size(); ++r) {
            for (int c = 0; c < columns; ++c) {
                const QString want = expected.at(r).at(c);
                const QString where = QStringLiteral("row %1, %2").arg(r + 1).arg(labels.at(c));
                const QString whole = model->getFullText(r, c);
                QVERIFY2(whole == want && whole.isNull() == want.isNull(),
                    qPrintable(where + QStringLiteral(": \"%1\" instead of \"%2\"").arg(whole, want)));
                const bool binary = model->getValue(r, c)->metaType().id() == QMetaType::QByteArray;
                const QString painted = grid->text(r, c);
                if (binary && model->getValue(r, c)->toByteArray().size() >= SQLValueText::kMaxBinaryBytes)
                    QCOMPARE(painted, QStringLiteral("[BINARY]"));
                else if (!binary && want.size() > SQLValueText::kMaxTextLength)
                    QCOMPARE(painted, QStringLiteral("[TEXT]"));
                else
                    QVERIFY2(painted == want && painted.isNull() == want.isNull(), qPrintable(where));
                const QVariant background = model->index(r, c).data(Qt::BackgroundRole);
                QCOMPARE(background.isValid(), want.isNull());
            }
        }

        // Its copy: every value whole, the rows numbered.
        grid->selectAllRows();
        grid->copy();
        QStringList copied;
        for (int r = 0; r < expected.size(); ++r) {
            QStringList fields;
            for (const QString& value : expected.at(r))
                fields << SQLValueText::getClipboardField(value);
            copied << QString::number(r + 1) + QLatin1Char('\t') + fields.join(QLatin1Char('\t'));
        }
        QCOMPARE(QApplication::clipboard()->text(), copied.join(QLatin1Char('\n')));
        grid->selectionModel()->select(QItemSelection(model->index(1, 9), model->index(1, 10)),
            QItemSelectionModel::ClearAndSelect);
        grid->copy();
        QCOMPARE(QApplication::clipboard()->text(),
            QStringLiteral("2\t%1\t%2")
                .arg(SQLValueText::getClipboardField(expected.at(1).at(9)),
                    SQLValueText::getClipboardField(expected.at(1).at(10))));

        // The exports, byte for byte.
        QByteArray tsv;
        QByteArray csv = "\"0\"";
        for (const QString& label : labels) {
            tsv += '\t' + label.toUtf8();
            csv += ",\"" + label.toUtf8() + '"';
        }
        for (int r = 0; r < expected.size(); ++r) {
            tsv += '\n' + QByteArray::number(r + 1);
            csv += "\n\"" + QByteArray::number(r + 1) + '"';
            for (const QString& value : expected.at(r)) {
                tsv += '\t' + SQLValueText::getTsvField(value).toUtf8();
                csv += ',' + SQLValueText::getCsvField(value).toUtf8();
            }
        }
        // The HTML table: the values escaped, whole.
        QByteArray html = "<head> \n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf8\" /> \n</head> \n"
                          "<TABLE BORDER=\"1\">\n  <TR><TD>Row</TD>";
        for (const QString& label : labels)
            html += "<TD>" + label.toHtmlEscaped().toUtf8() + "</TD>";
        html += "</TR>";
        for (int r = 0; r < expected.size(); ++r) {
            html += "\n<TR><TD>" + QByteArray::number(r + 1) + "</TD>";
            for (const QString& value : expected.at(r))
                html += "<TD>" + value.toHtmlEscaped().toUtf8() + "</TD>";
            html += "</TR>";
        }
        html += "</TABLE>\n";
        QBuffer htmlOut;
        htmlOut.open(QIODevice::WriteOnly);
        QVERIFY(SQLTableExport::doWrite(*model, SQLTableExport::HTML, &htmlOut).written);
        QCOMPARE(htmlOut.data(), html);
        const QString tsvFile = home + QStringLiteral("/values.tsv");
        const QString csvFile = home + QStringLiteral("/values.csv");
        const QString xmlFile = home + QStringLiteral("/values.xml");
        QVERIFY(SQLTableExport::doWriteFile(*model, SQLTableExport::TSV, tsvFile).written);
        QVERIFY(SQLTableExport::doWriteFile(*model, SQLTableExport::CSV, csvFile).written);
        QVERIFY(SQLTableExport::doWriteFile(*model, SQLTableExport::XML, xmlFile).written);
        QCOMPARE(readAll(tsvFile), tsv);
        QCOMPARE(readAll(csvFile), csv);
        const QList<QStringList> xml = xmlRows(readAll(xmlFile), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(xml.size(), int(expected.size()));
        for (int r = 0; r < xml.size(); ++r)
            QCOMPARE(xml.at(r), expected.at(r));

        // A run into a file writes what the TSV export writes.
        QVERIFY(run.run(QString(), home + QStringLiteral("/run.tsv")));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join('\n')));
        QCOMPARE(readAll(home + QStringLiteral("/run.tsv")), tsv);

        // Sorting orders each column by value as the server does: NULL first, then as the server's
        // ORDER BY gives the values.
        QVERIFY(run.run(QString()));
        QTRY_COMPARE(model->rowCount(), int(expected.size()));
        for (const QString& name : s.sorted) {
            const int c = int(labels.indexOf(name));
            QVERIFY2(c >= 0, qPrintable(name));
            const QString order = kind == QLatin1String("pg") ? QStringLiteral(" NULLS FIRST") : QString();
            const QList<QStringList> byServer = clientRows(ds, s,
                QStringLiteral("SELECT %1 FROM vt_every_type ORDER BY %1%2, id").arg(name, order), {name}, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QStringList want;
            for (const QStringList& row : byServer)
                want << row.value(0);
            model->sort(c, Qt::AscendingOrder);
            QStringList got;
            for (int r = 0; r < model->rowCount(); ++r)
                got << model->getFullText(r, c);
            QVERIFY2(got == want,
                qPrintable(name + QStringLiteral(": ") + got.join(QLatin1String(" | ")) + QStringLiteral(" instead of ")
                    + want.join(QLatin1String(" | "))));
        }

        editor->rollback();
        execute(con, QStringLiteral("DROP TABLE vt_every_type"));
        con->doCommit();
    }

    // PostgreSQL's dates and timestamps as the server writes them in every shape of query that can
    // stand as a subquery; a statement that cannot keeps the driver's text, and a query that fails
    // reports the server's own reason.
    void postgresDatesInEveryQueryShape_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("error");
        QTest::newRow("values") << "VALUES (date '4713-01-01 BC', 1)" << QStringList {"4713-01-01 BC", "1"}
                                << QString();
        QTest::newRow("with") << "WITH x AS (SELECT date 'infinity' AS d) SELECT d, d AS d FROM x"
                              << QStringList {"infinity", "infinity"} << QString();
        QTest::newRow("comment and order")
            << "/* first */ SELECT timestamptz '-infinity' AS t, timestamp '2000-01-01 00:00:00 BC' AS u ORDER BY 2 -- last"
            << QStringList {"-infinity", "2000-01-01 00:00:00 BC"} << QString();
        QTest::newRow("table") << "TABLE vt_shapes" << QStringList {"5874897-12-31", "t"} << QString();
        QTest::newRow("not a subquery") << "SELECT $$a;b$$ AS s, date '2000-01-01' AS d"
                                        << QStringList {"a;b", "2000-01-01"} << QString();
        QTest::newRow("failing query") << "SELECT d FROM vt_no_such_table" << QStringList()
                                       << QStringLiteral("vt_no_such_table");
    }

    void postgresDatesInEveryQueryShape()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, row);
        QFETCH(QString, error);
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        EditorRun run(ds);
        QVERIFY(run.editor);
        OdixConnection* con = run.getConnection();
        execute(con, QStringLiteral("DROP TABLE vt_shapes"));
        con->doRollback();
        QVERIFY(execute(con, QStringLiteral("CREATE TABLE vt_shapes AS SELECT date '5874897-12-31' AS d, true AS b")));
        QVERIFY(con->doCommit());
        QVERIFY(run.run(sql));
        const QStringList& errors = run.errors;
        SQLFileEditor* editor = run.editor;
        if (!error.isEmpty()) {
            QVERIFY2(errors.join('\n').contains(error), qPrintable(errors.join('\n')));
            QVERIFY2(!errors.join('\n').contains(QLatin1String("vt_text")), qPrintable(errors.join('\n')));
        } else {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
            SQLTable* grid = editor->getResultTable();
            QTRY_COMPARE(grid->model()->rowCount(), 1);
            QStringList shown;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                shown << grid->getModel()->getFullText(0, c);
            QCOMPARE(shown, row);
            // The columns keep their own names.
            QVERIFY(!editor->getResultSource()->columnNames.join(QLatin1Char(',')).contains(QLatin1String("c1")));
        }
        editor->rollback();
        execute(con, QStringLiteral("DROP TABLE vt_shapes"));
        con->doCommit();
    }

    // MariaDB's texts whole, a NUL character among them, as its client shows them.
    void mariaTextWithNul()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "maria");
        EditorRun run(ds);
        QVERIFY(run.editor);
        const QString select
            = QStringLiteral("SELECT CONCAT('nul', CHAR(0 USING utf8mb4), 'char') AS t, 'é😀' AS e, '' AS empty");
        QVERIFY(run.run(select));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join('\n')));
        SQLTable* grid = run.getGrid();
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QString error;
        const QList<QStringList> expected = clientRows(ds, server(QStringLiteral("maria")), select, {}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(expected.value(0).value(0), QStringLiteral("nul") + QChar(0) + QStringLiteral("char"));
        QStringList shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown << grid->getModel()->getFullText(0, c);
        QCOMPARE(shown, expected.value(0));
        QVERIFY(!shown.value(2).isNull());
        grid->selectAllRows();
        grid->copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t") + expected.value(0).join(QLatin1Char('\t')));
        run.editor->rollback();
    }

    // A value holding a tab, a line break or a double quote is copied as spreadsheets read it.
    void copiedValuesKeepTheirRows()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        EditorRun run(ds);
        QVERIFY(run.editor);
        SQLFileEditor* editor = run.editor;
        QVERIFY(run.run(QStringLiteral("SELECT E'a\\tb' AS x, E'line\\nnext' AS y, 'say \"hi\"' AS z, 'plain' AS w")));
        SQLTable* grid = run.getGrid();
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
        EditorRun run(ds);
        QVERIFY(run.editor);
        OdixConnection* con = run.getConnection();
        SQLFileEditor* editor = run.editor;
        execute(con, QStringLiteral("DROP PROCEDURE IF EXISTS vt_several_results"));
        QVERIFY(execute(con,
            QStringLiteral("CREATE PROCEDURE vt_several_results() BEGIN SELECT 1 AS first_one; "
                           "SELECT 'two' AS second_one, 2.50 AS amount UNION ALL SELECT 'three', 3.00; "
                           "SELECT 'last' AS third_one; END")));
        QVERIFY(con->doCommit());

        QList<int> counts;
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
        QVERIFY(run.run(QStringLiteral("CALL vt_several_results()")));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join('\n')));
        QCOMPARE(headers, QStringList({"first_one", "second_one,amount", "third_one"}));
        QCOMPARE(values, QStringList({"1", "two,2.50", "last"}));
        QCOMPARE(counts, QList<int>({1, 0, 0}));
        SQLTable* grid = editor->getResultTable();
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->text(0, 0), QStringLiteral("last"));

        // The session goes on: a statement after it runs.
        QVERIFY(run.run(QStringLiteral("SELECT 7 AS seven")));
        QTRY_COMPARE(grid->text(0, 0), QStringLiteral("7"));
        editor->rollback();
        execute(con, QStringLiteral("DROP PROCEDURE vt_several_results"));
        con->doCommit();
    }
};

VT_TEST_MAIN(TestSqlResultValues)
#include "tst_sqlresultvalues.moc"
