// A realistic MySQL schema on the MariaDB test server read back through the plug-in, as a
// reverse-engineering run reads it (the model's name lists, each object's catalog reader, then the
// references between the tables read): columns with their flags, defaults, character sets,
// comments, generation expressions, JSON and on-update values; table options, character sets,
// comments and checks; indexes with full text, prefix lengths and descending columns; primary and
// unique keys tied to their indexes; foreign keys over several columns with every action; names
// with blanks, reserved words and mixed case; views with their algorithm, security and check
// option; routines and triggers with bodies of several statements. The model is then saved,
// reopened and scripted with a new model's settings; the script, run as a file by the mariadb
// client into a fresh database (and once more over what it made), gives back every table, view,
// routine and trigger as SHOW CREATE showed them in the source.
#include "MYColumn.h"
#include "MYFunction.h"
#include "MYCatalogReader.h"
#include "MYIndex.h"
#include "MYModel.h"
#include "MYProcedure.h"
#include "MYTable.h"
#include "MYTrigger.h"
#include "MYView.h"
#include "ModalSeam.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMSqlQuoting.h"
#include "ReverseFixture.h"
#include "SQLConnection.h"
#include "SQLSplitter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using pgserver::rows;
using pgserver::run;

namespace {

// Put into SQL without backquotes, so it has to stay a plain identifier. The expected names in the
// tests spell it out as "vt_my_reverse.", and must be changed along with it. The database of this
// name is dropped and made anew at the start of the run and dropped at its end.
const char* const schemaName = "vt_my_reverse";

// Sent one statement per element, so bodies with semicolons need no DELIMITER here. The order
// counts: a table comes after those its foreign keys refer to, and views and triggers after their
// tables. There are 9 tables, 2 views, 2 functions, 1 procedure and 2 triggers, 16 objects in all,
// with 7 foreign keys; the tests rely on these numbers. The sku columns of stock and product_tags
// are latin1 because a foreign key needs the same character set on both sides.
const char* const schema[] = {
    "CREATE TABLE customers (id INT UNSIGNED NOT NULL AUTO_INCREMENT, email VARCHAR(80) NOT NULL, "
    "note TEXT, code INT(6) UNSIGNED ZEROFILL, `Full Name` VARCHAR(60) NOT NULL DEFAULT '' "
    "COMMENT 'shown on the invoice''s head', "
    "nick VARCHAR(20) CHARACTER SET latin1 COLLATE latin1_german1_ci, PRIMARY KEY (id), "
    "UNIQUE KEY uq_email (email), FULLTEXT KEY ft_note (note)) ENGINE=InnoDB COMMENT='who''s buying'",
    "CREATE TABLE orders (cust_id INT UNSIGNED NOT NULL, line INT NOT NULL, "
    "state ENUM('new','it''s done','a,b') NOT NULL DEFAULT 'new', flags SET('gift','rush') DEFAULT '', "
    "amount DECIMAL(10,2) DEFAULT 0, label VARCHAR(40) DEFAULT 'it''s', "
    "created TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, "
    "changed TIMESTAMP(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6) ON UPDATE CURRENT_TIMESTAMP(6), "
    "shipped DATETIME(3) NULL, total DECIMAL(12,2) AS (amount * 2) STORED, "
    "label_len INT AS (CHAR_LENGTH(label)) VIRTUAL, "
    "PRIMARY KEY (cust_id, line), KEY idx_label (label(10)), KEY idx_recent (created DESC, line), "
    "CONSTRAINT fk_cust FOREIGN KEY (cust_id) REFERENCES customers (id) ON DELETE CASCADE ON UPDATE CASCADE, "
    "CONSTRAINT chk_amount CHECK (amount >= 0)) ENGINE=InnoDB",
    "CREATE TABLE `Order Lines` (cust_id INT UNSIGNED NOT NULL, line INT NOT NULL, pos INT NOT NULL, "
    "`select` VARCHAR(10), `Group` INT, qty INT NOT NULL DEFAULT 1 CHECK (qty > 0), "
    "PRIMARY KEY (cust_id, line, pos), CONSTRAINT fk_order FOREIGN KEY (cust_id, line) "
    "REFERENCES orders (cust_id, line) ON DELETE NO ACTION ON UPDATE RESTRICT)",
    "CREATE TABLE products (sku CHAR(8) NOT NULL, attrs JSON, photo VARBINARY(255), hash BINARY(16), "
    "price DOUBLE, weight FLOAT, PRIMARY KEY (sku)) ENGINE=InnoDB DEFAULT CHARSET=latin1 "
    "COLLATE=latin1_swedish_ci ROW_FORMAT=COMPACT",
    "CREATE TABLE warehouses (id SMALLINT NOT NULL, name VARCHAR(30), parent SMALLINT NULL, PRIMARY KEY (id), "
    "CONSTRAINT fk_parent FOREIGN KEY (parent) REFERENCES warehouses (id) ON DELETE SET NULL)",
    "CREATE TABLE stock (sku CHAR(8) CHARACTER SET latin1 NOT NULL, warehouse SMALLINT NOT NULL, "
    "qty INT NOT NULL DEFAULT 0, PRIMARY KEY (sku, warehouse), "
    "CONSTRAINT fk_stock_sku FOREIGN KEY (sku) REFERENCES products (sku) ON DELETE RESTRICT ON UPDATE CASCADE, "
    "CONSTRAINT fk_stock_wh FOREIGN KEY (warehouse) REFERENCES warehouses (id) ON DELETE NO ACTION)",
    "CREATE TABLE Tags (tag VARCHAR(30) NOT NULL, weight INT, PRIMARY KEY (tag), "
    "UNIQUE KEY uq_weight (weight DESC, tag))",
    "CREATE TABLE product_tags (sku CHAR(8) CHARACTER SET latin1 NOT NULL, tag VARCHAR(30) NOT NULL, "
    "PRIMARY KEY (sku, tag), CONSTRAINT fk_pt_sku FOREIGN KEY (sku) REFERENCES products (sku) ON DELETE CASCADE, "
    "CONSTRAINT fk_pt_tag FOREIGN KEY (tag) REFERENCES Tags (tag) ON DELETE CASCADE ON UPDATE CASCADE)",
    "CREATE TABLE log (id BIGINT NOT NULL AUTO_INCREMENT, at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP, "
    "what VARCHAR(200), PRIMARY KEY (id)) ENGINE=MyISAM AUTO_INCREMENT=1000 CHECKSUM=1 PACK_KEYS=1 "
    "MAX_ROWS=1000000",
    "CREATE ALGORITHM=MERGE SQL SECURITY INVOKER VIEW big_orders AS SELECT cust_id, amount FROM orders "
    "WHERE amount > 100 WITH LOCAL CHECK OPTION",
    "CREATE ALGORITHM=TEMPTABLE VIEW `Customer Totals` AS SELECT c.id, SUM(o.amount) AS total "
    "FROM customers c JOIN orders o ON o.cust_id = c.id GROUP BY c.id",
    "CREATE FUNCTION twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
    "CREATE FUNCTION `order total`(c INT UNSIGNED) RETURNS DECIMAL(12,2) READS SQL DATA\n"
    "BEGIN\n  DECLARE t DECIMAL(12,2);\n  SELECT SUM(amount) INTO t FROM orders WHERE cust_id = c;\n"
    "  RETURN IFNULL(t, 0);\nEND",
    "CREATE PROCEDURE touch(IN n INT, OUT m INT)\n"
    "BEGIN\n  DECLARE done INT DEFAULT 0;\n  DECLARE v INT;\n"
    "  DECLARE cur CURSOR FOR SELECT line FROM orders;\n"
    "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;\n"
    "  BEGIN\n    DECLARE EXIT HANDLER FOR SQLEXCEPTION\n    BEGIN\n      SET m = -1;\n    END;\n"
    "    SET m = n;\n  END;\n  OPEN cur;\n  FETCH cur INTO v;\n  CLOSE cur;\nEND",
    "CREATE TRIGGER stamp BEFORE INSERT ON orders FOR EACH ROW SET NEW.label = UPPER(NEW.label)",
    "CREATE TRIGGER `audit lines` AFTER INSERT ON `Order Lines` FOR EACH ROW\n"
    "BEGIN\n  IF NEW.qty > 10 THEN\n    INSERT INTO log (what) VALUES (CONCAT('big; ', NEW.qty));\n  END IF;\n"
    "  INSERT INTO log (what) VALUES ('line');\nEND",
};

// A database beside the test schema with tables, keys, foreign keys, checks, a view, a trigger and
// a function of the same names, each of them different: nothing of it may show in what is read.
const char* const twinName = "vt_my_reverse_twin";

// Each difference is one that a read across databases would reveal: two-column keys where the test
// schema has one column, RESTRICT instead of CASCADE, another condition under chk_amount, BEFORE
// UPDATE instead of BEFORE INSERT, x * 3 instead of x * 2. The table check named qty shares its
// name with the column check that the server gives `Order Lines`.qty in the test schema, so
// matching checks by name alone would mix them up.
const char* const twin[] = {
    "CREATE TABLE customers (id INT NOT NULL, other INT NOT NULL, email VARCHAR(10), PRIMARY KEY (other, id), "
    "UNIQUE KEY uq_email (other, email)) COMMENT='the twin''s'",
    "CREATE TABLE orders (cust_id INT NOT NULL, cust_other INT NOT NULL, line INT NOT NULL, amount INT, "
    "PRIMARY KEY (line), CONSTRAINT fk_cust FOREIGN KEY (cust_other, cust_id) REFERENCES customers (other, id) "
    "ON DELETE RESTRICT ON UPDATE RESTRICT, CONSTRAINT chk_amount CHECK (amount < 5))",
    "CREATE TABLE `Order Lines` (cust_id INT NOT NULL, line INT NOT NULL, pos INT NOT NULL, PRIMARY KEY (pos), "
    "CONSTRAINT fk_order FOREIGN KEY (line) REFERENCES orders (line) ON DELETE CASCADE ON UPDATE CASCADE, "
    "CONSTRAINT qty CHECK (pos > 0))",
    "CREATE ALGORITHM=TEMPTABLE VIEW big_orders AS SELECT line FROM orders",
    "CREATE TRIGGER stamp BEFORE UPDATE ON orders FOR EACH ROW SET NEW.amount = 1",
    "CREATE FUNCTION twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 3",
};

// A database whose own name, tables, views, columns, indexes, keys, checks, trigger and procedure
// hold points, letters beyond ASCII and reserved words: the name lists give each part that holds a
// point between backquotes, and every script names them between backquotes.
const char* const namesDatabase = "vt_my.names";

// Makes 3 tables, 2 views, a trigger and a procedure, the 7 objects that the second
// reverse-engineering run reports as already there, and 3 checks. `a.b` comes first because
// `Bücher.liste` refers to it, and `group` in turn refers to `Bücher.liste`. The text is UTF-8 and
// must be turned into a QString with fromUtf8.
const char* const namesSchema[] = {
    "CREATE TABLE `a.b` (id INT NOT NULL, `c.d` VARCHAR(20) NOT NULL, `read` INT, "
    "`Größe` DECIMAL(8,2) DEFAULT 1.50, `order` INT UNSIGNED, PRIMARY KEY (id), UNIQUE KEY `uq.cd` (`c.d`), "
    "KEY `ix.xy` (`read`, `order` DESC), CONSTRAINT `chk.größe` CHECK (`Größe` >= 0), "
    "CONSTRAINT `interval` CHECK (`read` <> 7)) ENGINE=InnoDB",
    "CREATE TABLE `Bücher.liste` (`nr.` INT NOT NULL AUTO_INCREMENT, `a.b id` INT NOT NULL, `select` "
    "VARCHAR(10), "
    "`rows` INT, PRIMARY KEY (`nr.`), KEY `ix.ab` (`a.b id`), "
    "CONSTRAINT `fk.ab` FOREIGN KEY (`a.b id`) REFERENCES `a.b` (id) ON DELETE CASCADE, "
    "CONSTRAINT `chk.rows` CHECK (`rows` > 0)) ENGINE=InnoDB",
    "CREATE TABLE `group` (`key` INT NOT NULL, `Bücher.nr` INT, PRIMARY KEY (`key`), "
    "CONSTRAINT `fk.bücher` FOREIGN KEY (`Bücher.nr`) REFERENCES `Bücher.liste` (`nr.`)) ENGINE=InnoDB",
    "CREATE VIEW `v.w` AS SELECT `c.d`, `read` FROM `a.b` WHERE id > 0",
    "CREATE VIEW `Übersicht` AS SELECT b.`nr.`, a.`c.d` FROM `Bücher.liste` b JOIN `a.b` a ON a.id = b.`a.b "
    "id`",
    "CREATE TRIGGER `tr.g` BEFORE INSERT ON `a.b` FOR EACH ROW SET NEW.`c.d` = TRIM(NEW.`c.d`)",
    "CREATE PROCEDURE `p.q`(IN n INT) SELECT `c.d` FROM `a.b` WHERE id = n",
};

// The names of a list that belong to the test schema.
QStringList ours(const QStringList& names)
{
    // The anchor and the escaped point keep the twin out: in "vt_my_reverse_twin.customers" an
    // underscore follows the schema name where the pattern wants a point.
    return names.filter(QRegularExpression(QStringLiteral("^") + schemaName + QStringLiteral("\\.")));
}

// `name` between backquotes.
QString quoted(const QString& name)
{
    // A backquote within the name is doubled, as MySQL requires, so a`b becomes `a``b`. The
    // replacement works on a copy, since QString::replace changes the string it is called on.
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// The text of column `column` of the first row of `sql`, or the error.
QString cell(OdixConnection* connection, const QString& sql, int column)
{
    // Columns count from 1. An error or a missing row comes back as the text itself, so a caller
    // cannot tell it from a value, but a failed comparison then shows the server's message.
    // initTestCase checks the shape of the first texts for this reason.
    OdixStatement statement(connection);
    const QString error = run(connection, sql, &statement);
    if (!error.isEmpty())
        return error;
    if (!ODBCSucceeded(statement.getFetch()))
        return QStringLiteral("no row: ") + sql;
    return statement.getColumnText(column);
}

// What the server shows of every object of the schema, by kind and name: SHOW CREATE of each table,
// view, function and procedure (with the SQL mode it runs under), and for each trigger what the
// catalog holds of it (timing, event, table, order, statement, SQL mode).
QMap<QString, QString> objectTexts(OdixConnection* connection)
{
    // The kind in front of the name keeps objects of different kinds apart when they share a name.
    // The map is sorted by key, so the key lists of two calls can be compared directly to see
    // whether an object is missing or extra.
    QMap<QString, QString> texts;
    const QString in = QStringLiteral(" WHERE table_schema = '%1' AND table_type = '%2' ORDER BY 1");
    // information_schema.tables lists tables and views together, so the table type in the
    // condition separates them. In the results of both SHOW CREATE TABLE and SHOW CREATE VIEW the
    // name is column 1 and the statement column 2.
    for (const QString& table :
        rows(connection, QStringLiteral("SELECT table_name FROM information_schema.tables") + in.arg(schemaName, "BASE TABLE")))
        texts.insert("TABLE " + table,
            cell(connection, QStringLiteral("SHOW CREATE TABLE %1.%2").arg(schemaName, quoted(table)), 2));
    for (const QString& view :
        rows(connection, QStringLiteral("SELECT table_name FROM information_schema.tables") + in.arg(schemaName, "VIEW")))
        texts.insert("VIEW " + view,
            cell(connection, QStringLiteral("SHOW CREATE VIEW %1.%2").arg(schemaName, quoted(view)), 2));
    for (const char* kind : {"FUNCTION", "PROCEDURE"}) {
        for (const QString& routine : rows(connection,
                 QStringLiteral("SELECT routine_name FROM information_schema.routines WHERE routine_schema = '%1' "
                                "AND routine_type = '%2' ORDER BY 1")
                     .arg(schemaName, kind))) {
            const QString show = QStringLiteral("SHOW CREATE %1 %2.%3").arg(kind, schemaName, quoted(routine));
            // For a routine the result has the name, the SQL mode and then the statement, so the
            // text is in column 3, not in column 2 as for a table or view. The mode is added
            // because the same body can behave differently under another one.
            texts.insert(QString(kind) + ' ' + routine,
                cell(connection, show, 3) + "\n-- sql_mode: " + cell(connection, show, 2));
        }
    }
    for (const QString& trigger : rows(connection,
             QStringLiteral("SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = '%1' "
                            "ORDER BY 1")
                 .arg(schemaName))) {
        QStringList parts;
        // cell() returns a single column, so the query runs six times for each trigger, once for
        // each column it selects. The parts are joined with line breaks, and the comparisons split
        // the text there again.
        for (int column = 1; column <= 6; ++column)
            parts << cell(connection,
                QStringLiteral("SELECT action_timing, event_manipulation, event_object_table, action_order, "
                               "action_statement, sql_mode FROM information_schema.triggers "
                               "WHERE trigger_schema = '%1' AND trigger_name = '%2'")
                    .arg(schemaName, QString(trigger).replace('\'', "''")),
                column);
        texts.insert("TRIGGER " + trigger, parts.join('\n'));
    }
    return texts;
}

// Every table, view, column, key, index, check, trigger and routine of `database` as
// information_schema describes it, a line each, sorted: what a script must make again.
QStringList catalogOf(OdixConnection* connection, const QString& database)
{
    // Already a complete SQL literal with its quotes, which is why %1 stands without quotes in the
    // queries below, unlike in objectTexts.
    const QString in = PMSqlQuoting::getLiteral(database);
    // CONCAT_WS leaves out NULL arguments together with their separator, so 'a', NULL, 'b' would
    // give a|b. IFNULL with '-' keeps the optional fields in their place and makes a column
    // without a default differ from one with an empty default. The word at the start of each line
    // names its kind, and callers filter on it.
    const char* const queries[] = {
        "SELECT CONCAT_WS('|', 'TABLE', table_name, table_type, IFNULL(engine, '-'), IFNULL(table_collation, "
        "'-'), "
        "table_comment) FROM information_schema.tables WHERE table_schema = %1",
        "SELECT CONCAT_WS('|', 'COLUMN', table_name, ordinal_position, column_name, column_type, "
        "is_nullable, "
        "IFNULL(column_default, '-'), extra, IFNULL(collation_name, '-'), column_comment) "
        "FROM information_schema.columns WHERE table_schema = %1",
        "SELECT CONCAT_WS('|', 'VIEW', table_name, view_definition, check_option, security_type, algorithm) "
        "FROM information_schema.views WHERE table_schema = %1",
        "SELECT CONCAT_WS('|', 'CONSTRAINT', table_name, constraint_name, constraint_type) "
        "FROM information_schema.table_constraints WHERE table_schema = %1",
        "SELECT CONCAT_WS('|', 'KEY', table_name, constraint_name, ordinal_position, column_name, "
        "IFNULL(referenced_table_name, '-'), IFNULL(referenced_column_name, '-')) "
        "FROM information_schema.key_column_usage WHERE table_schema = %1",
        "SELECT CONCAT_WS('|', 'REFERENCE', table_name, constraint_name, referenced_table_name, update_rule, "
        "delete_rule) FROM information_schema.referential_constraints WHERE constraint_schema = %1",
        "SELECT CONCAT_WS('|', 'CHECK', table_name, constraint_name, check_clause, level) "
        "FROM information_schema.check_constraints WHERE constraint_schema = %1",
        "SELECT CONCAT_WS('|', 'INDEX', table_name, index_name, seq_in_index, column_name, non_unique, "
        "IFNULL(sub_part, '-'), IFNULL(collation, '-'), index_type) "
        "FROM information_schema.statistics WHERE table_schema = %1",
        "SELECT CONCAT_WS('|', 'TRIGGER', trigger_name, action_timing, event_manipulation, "
        "event_object_table, "
        "action_statement) FROM information_schema.triggers WHERE trigger_schema = %1",
        "SELECT CONCAT_WS('|', 'ROUTINE', routine_name, routine_type, routine_definition) "
        "FROM information_schema.routines WHERE routine_schema = %1",
    };
    QStringList lines;
    for (const char* query : queries)
        lines << rows(connection, QString::fromUtf8(query).arg(in));
    // Sorting makes the result independent of the order in which the server returns rows, so the
    // catalogs of two databases can be compared line by line.
    lines.sort();
    return lines;
}

// Runs the script file with the mariadb client into the test schema (or `database`); its error
// output, or the exit code when it failed without one.
QString runClient(const QString& file, const QString& database = QString::fromLatin1(schemaName))
{
    // Returns an empty string on success. The script is fed through standard input because it can
    // hold DELIMITER lines, which the client handles itself and the server does not know.
    const vttest::DataSource ds = vttest::dataSource(QStringLiteral("maria"));
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password goes to the client through its environment, never on its command line.
    environment.insert(QStringLiteral("MYSQL_PWD"), ds.password);
    client.setProcessEnvironment(environment);
    client.setStandardInputFile(file);
    // --no-defaults has to be the first argument for the client to accept it, and keeps option
    // files on the machine from changing the run. The character set matches the scripts, which the
    // tests write as UTF-8. The user and password come from the data source, the port from the
    // environment.
    client.start(QStringLiteral("mariadb"),
        {QStringLiteral("--no-defaults"), QStringLiteral("--host=127.0.0.1"),
            QStringLiteral("--port=") + qEnvironmentVariable("VT_TEST_MARIA_PORT"),
            QStringLiteral("--user=") + ds.user, QStringLiteral("--default-character-set=utf8mb4"),
            QStringLiteral("--database=") + database, QStringLiteral("--batch")});
    // Waits up to 120000 ms, two minutes. The result is also false when the program could not be
    // started, so the same message covers a missing client. The second wait, after the kill, lets
    // the process end before its object is destroyed.
    if (!client.waitForFinished(120000)) {
        client.kill();
        client.waitForFinished();
        return QStringLiteral("the mariadb client did not finish");
    }
    // Anything on the error output counts as a failure, even a warning from a client that ends
    // with code 0. The exit code is looked at only when there is no such text.
    const QString error = QString::fromUtf8(client.readAllStandardError());
    if (!error.isEmpty())
        return error;
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QStringLiteral("the mariadb client ended with %1").arg(client.exitCode());
    return QString();
}

// The object of class `Class` named `name` below `owner`, or null.
template<typename Class> Class* find(MVCModel* owner, const QString& name)
{
    // The class name comes from the static meta-object, so Class needs its own Q_OBJECT: without
    // one the name would be that of its base class. If several objects match, the first is
    // returned.
    const std::list<MVCModel*> found
        = owner->getModels(name, QString(), QString::fromLatin1(Class::staticMetaObject.className()), -1);
    return found.empty() ? nullptr : qobject_cast<Class*>(found.front());
}

// The key of `table` named `name`, or null.
PMKey* keyOf(PMTableBase* table, const QString& name)
{
    // The static cast rests on the class filter in this search: nothing but a PMKey may come back
    // from it.
    const std::list<MVCModel*> keys = table->getModels(name, QString(), QStringLiteral("PMKey"), -1);
    return keys.empty() ? nullptr : static_cast<PMKey*>(keys.front());
}

// Accepts a null table, so the result of find() can be passed straight in. A missing table and a
// missing column both give null, and one check at the caller covers them.
MYColumn* columnOf(MYTable* table, const QString& name)
{
    return table ? qobject_cast<MYColumn*>(table->getColumn(name)) : nullptr;
}

// What the model holds of every object, as scripts by kind and name: each table with its keys and
// indexes, each view, routine and trigger.
QMap<QString, QString> objectScripts(MYModel* model)
{
    // Keys and indexes get the table's name in their map key, because names such as uq_email are
    // unique only within a table. The entry "references" holds just the number of references; what
    // each foreign key says is already in the script of its PMKey.
    QMap<QString, QString> scripts;
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), 1)) {
        scripts.insert("TABLE " + object->getName(), object->getSQLCreate(false));
        for (const char* kind : {"PMKey", "PMIndex"}) {
            for (MVCModel* part : object->getModels(QString(), QString(), QString::fromLatin1(kind), -1))
                scripts.insert(QString(kind) + ' ' + object->getName() + ' ' + part->getName(),
                    part->getSQLCreate(false));
        }
    }
    for (const char* kind : {"PMView", "PMFunction", "PMProcedure", "PMTrigger"}) {
        for (MVCModel* object : model->getModels(QString(), QString(), QString::fromLatin1(kind), 1))
            scripts.insert(QString(kind) + ' ' + object->getName(), object->getSQLCreate(false));
    }
    scripts.insert("references",
        QString::number(model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1).size()));
    return scripts;
}

} // namespace

// Reads a live MariaDB schema into one model in initTestCase and lets the tests check that model,
// its scripts and the database made from them. The session, the model and the source texts are
// shared, so a test that changes the shared model affects those after it. QtTest runs the slots in
// the order declared: the tests that compare against the original database come before
// scriptRebuildsTheDatabase, which drops the schema and leaves a rebuilt one for the rest.
class TestMYReverse : public QObject
{
    Q_OBJECT

    pgserver::Session session;
    // Owned by the class: made in initTestCase and deleted in cleanupTestCase. It stays null when
    // the setup stops early, and deleting null does nothing.
    MYModel* model = nullptr;
    // What the server showed of each object before the model was read, by kind and name. It is the
    // yardstick for the rebuilt databases and is not written again after the setup.
    QMap<QString, QString> source;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nameLists();
    void tables();
    void columns_data();
    void columns();
    void indexesAndKeys();
    void references();
    void schemaObjects();
    void otherDatabase();
    void wholeRunReadsTheSame();
    void wholeSchemaReadsMatchObjectReads();
    void scriptRebuildsTheDatabase();
    void quotedNamesComeBack();
    void everyKeywordIsAName();
    void namedColumnCheckComesBack();
};

// Builds the twin first and the test schema second, takes the server's own texts, and only then
// fills the model the way a reverse-engineering run does: tables, references, views, functions,
// procedures, triggers.
void TestMYReverse::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    QVERIFY(session.doConnect(ds));
    OdixConnection* connection = session.connection;
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE IF EXISTS ") + twinName), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + twinName), QString());
    QCOMPARE(run(connection, QStringLiteral("USE ") + twinName), QString());
    for (const char* statement : twin)
        QCOMPARE(run(connection, QString::fromUtf8(statement)), QString());
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE IF EXISTS ") + schemaName), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + schemaName), QString());
    // The last USE decides the session's current database. The statements of the schema name their
    // tables without a database, so they would land in the twin without this line.
    QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
    for (const char* statement : schema)
        QCOMPARE(run(connection, QString::fromUtf8(statement)), QString());
    source = objectTexts(connection);
    QCOMPARE(source.size(), 16);
    // cell() hands back errors as text, and the same error before and after a rebuild would
    // compare as equal. So each text must look like a definition: both triggers fire on INSERT,
    // and all other texts start with CREATE.
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        QVERIFY2(it.key().startsWith("TRIGGER") ? it.value().contains("INSERT") : it.value().startsWith("CREATE "),
            qPrintable(it.key() + ": " + it.value()));

    model = new MYModel(nullptr);
    const QStringList tables = ours(model->getTableNames(connection));
    for (const QString& name : tables)
        model->getNewTable(QPoint(0, 0))->doLoad(connection, name);
    // Runs after all the tables are loaded, since a reference joins two of them. `Order Lines`
    // comes before orders in the name list but has a foreign key to it, so its parent is not in
    // the model yet when it is loaded.
    QVERIFY(model->doLoadReferences(connection, tables));
    for (const QString& name : ours(model->getViewNames(connection)))
        QVERIFY(model->getNewView(QPoint(0, 0))->doLoad(connection, name));
    for (const QString& name : ours(model->getFunctionNames(connection)))
        QVERIFY(model->getNewFunction()->doLoad(connection, name));
    for (const QString& name : ours(model->getProcedureNames(connection)))
        QVERIFY(model->getNewProcedure()->doLoad(connection, name));
    for (const QString& name : ours(model->getTriggerNames(connection)))
        QVERIFY(model->getNewTrigger()->doLoad(connection, name));
}

// QtTest also calls this when initTestCase has failed, so both the model and the connection may be
// null. The results of the drops are ignored. The names database needs quoting because its name
// holds a point.
void TestMYReverse::cleanupTestCase()
{
    delete model;
    if (session.connection) {
        run(session.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + schemaName);
        run(session.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + twinName);
        run(session.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + quoted(namesDatabase));
    }
}

// The expected order ignores case: log stands between customers and Order Lines, and Tags between
// stock and warehouses. Names with a blank or capitals appear as they are, without backquotes,
// since only a part that holds a point is quoted in these lists.
void TestMYReverse::nameLists()
{
    OdixConnection* connection = session.connection;
    QCOMPARE(ours(model->getTableNames(connection)),
        QStringList({"vt_my_reverse.customers", "vt_my_reverse.log", "vt_my_reverse.Order Lines",
            "vt_my_reverse.orders", "vt_my_reverse.products", "vt_my_reverse.product_tags", "vt_my_reverse.stock",
            "vt_my_reverse.Tags", "vt_my_reverse.warehouses"}));
    QCOMPARE(ours(model->getViewNames(connection)),
        QStringList({"vt_my_reverse.big_orders", "vt_my_reverse.Customer Totals"}));
    QCOMPARE(ours(model->getFunctionNames(connection)),
        QStringList({"vt_my_reverse.order total", "vt_my_reverse.twice"}));
    QCOMPARE(ours(model->getProcedureNames(connection)), QStringList({"vt_my_reverse.touch"}));
    QCOMPARE(ours(model->getTriggerNames(connection)),
        QStringList({"vt_my_reverse.audit lines", "vt_my_reverse.stamp"}));
}

// The options that the tables' creators set, and only those.
void TestMYReverse::tables()
{
    auto* customers = find<MYTable>(model, "vt_my_reverse.customers");
    QVERIFY(customers);
    QCOMPARE(customers->getType(), QString("InnoDB"));
    QCOMPARE(customers->getComment(), QString("who's buying"));
    // Options that the CREATE statement did not give must stay empty, even where the server
    // reports a value of its own. The same goes for the auto increment start, although the id
    // column of this table is AUTO_INCREMENT.
    QCOMPARE(customers->getRowFormat(), QString());
    QCOMPARE(customers->getAvgRowLength(), QString());
    QCOMPARE(customers->getAutoInc(), QString());
    // The statement for customers names no character set, so these two values are the defaults of
    // the test server. A server set up with other defaults fails here.
    QCOMPARE(customers->getCharset(), QString("utf8mb4"));
    QCOMPARE(customers->getCollation(), QString("utf8mb4_unicode_ci"));
    auto* products = find<MYTable>(model, "vt_my_reverse.products");
    QVERIFY(products);
    QCOMPARE(products->getRowFormat(), QString("COMPACT"));
    QCOMPARE(products->getCharset(), QString("latin1"));
    auto* log = find<MYTable>(model, "vt_my_reverse.log");
    QVERIFY(log);
    QCOMPARE(log->getType(), QString("MyISAM"));
    QCOMPARE(log->getAutoInc(), QString("1000"));
    QVERIFY(log->getChecksum() && log->getPackKeys());
    QCOMPARE(log->getMaxRows(), QString("1000000"));
    auto* orders = find<MYTable>(model, "vt_my_reverse.orders");
    QVERIFY(orders);
    // The condition is the server's text, not the one in the schema: "amount >= 0" was sent, and
    // it comes back with the column between backquotes.
    QCOMPARE(orders->getChecks(), QList<MYTable::Check>({{"chk_amount", "`amount` >= 0"}}));
}

// Each row gives a table, a column and the full line that the model must write for it. The lines
// follow the server's normal form, not the text of the schema: INT UNSIGNED becomes INT(10)
// UNSIGNED, DEFAULT 0 on DECIMAL(10,2) becomes 0.00, CURRENT_TIMESTAMP becomes
// current_timestamp(), and AS becomes GENERATED ALWAYS AS.
void TestMYReverse::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("line");
    QTest::newRow("auto increment") << "customers"
                                    << "id"
                                    << "id INT(10) UNSIGNED NOT NULL AUTO_INCREMENT";
    QTest::newRow("zero fill") << "customers"
                               << "code"
                               << "code INT(6) UNSIGNED ZEROFILL";
    // An empty default is different from none, so DEFAULT '' has to be written. The quote in the
    // comment is doubled again on its way back into SQL.
    QTest::newRow("empty default and comment")
        << "customers"
        << "Full Name"
        << "`Full Name` VARCHAR(60) NOT NULL DEFAULT '' COMMENT 'shown on the invoice''s head'";
    // The character set is written because it differs from that of the table, which is utf8mb4.
    // The other text columns of the table were given none, and their lines show none.
    QTest::newRow("own character set") << "customers"
                                       << "nick"
                                       << "nick VARCHAR(20) CHARACTER SET latin1 COLLATE latin1_german1_ci";
    QTest::newRow("enum with quotes") << "orders"
                                      << "state"
                                      << "state ENUM('new','it''s done','a,b') NOT NULL DEFAULT 'new'";
    QTest::newRow("set with empty default") << "orders"
                                            << "flags"
                                            << "flags SET('gift','rush') DEFAULT ''";
    QTest::newRow("decimal default") << "orders"
                                     << "amount"
                                     << "amount DECIMAL(10,2) DEFAULT 0.00";
    QTest::newRow("time stamp") << "orders"
                                << "created"
                                << "created TIMESTAMP NOT NULL DEFAULT current_timestamp()";
    QTest::newRow("on update with fraction")
        << "orders"
        << "changed"
        << "changed TIMESTAMP(6) NOT NULL DEFAULT current_timestamp(6) ON UPDATE current_timestamp(6)";
    // The schema says NULL for this column. Being nullable is the default here, so the line
    // carries neither NULL nor DEFAULT NULL.
    QTest::newRow("date time with fraction") << "orders"
                                             << "shipped"
                                             << "shipped DATETIME(3)";
    QTest::newRow("stored generated") << "orders"
                                      << "total"
                                      << "total DECIMAL(12,2) GENERATED ALWAYS AS (`amount` * 2) STORED";
    QTest::newRow("virtual generated") << "orders"
                                       << "label_len"
                                       << "label_len INT(11) GENERATED ALWAYS AS (char_length(`label`)) VIRTUAL";
    QTest::newRow("reserved word") << "Order Lines"
                                   << "select"
                                   << "`select` VARCHAR(10)";
    // This check belongs to the column and has no name of its own in the schema, so it stays in
    // the column's line. The table's own list of checks must not hold it as well, which
    // otherDatabase tests.
    QTest::newRow("column check") << "Order Lines"
                                  << "qty"
                                  << "qty INT(11) NOT NULL DEFAULT 1 CHECK (`qty` > 0)";
    // MariaDB keeps a JSON column as LONGTEXT with a json_valid check. The line must show the type
    // that was asked for, with neither the stored type nor that check.
    QTest::newRow("json") << "products"
                          << "attrs"
                          << "attrs JSON";
    QTest::newRow("varbinary") << "products"
                               << "photo"
                               << "photo VARBINARY(255)";
    QTest::newRow("binary") << "products"
                            << "hash"
                            << "hash BINARY(16)";
}

void TestMYReverse::columns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, line);
    // The table is looked up under its name with the database in front. A missing table passes
    // through columnOf as null, so the next line reports it instead of a crash.
    MYColumn* c = columnOf(find<MYTable>(model, "vt_my_reverse." + table), column);
    QVERIFY(c);
    QCOMPARE(c->getSQLCreate(false), line);
}

void TestMYReverse::indexesAndKeys()
{
    auto* customers = find<MYTable>(model, "vt_my_reverse.customers");
    auto* orders = find<MYTable>(model, "vt_my_reverse.orders");
    QVERIFY(customers && orders);
    auto* note = qobject_cast<MYIndex*>(customers->getIndex("ft_note"));
    QVERIFY(note && note->getFullText() && !note->getUnique());
    // MySQL calls every primary key PRIMARY, so this name is formed by the model from the table's:
    // orders gives orders_pk. The key and the index behind it share the name, and the index must
    // report that a key uses it.
    auto* primary = keyOf(orders, "orders_pk");
    QVERIFY(primary && primary->getPrimary());
    QStringList pairs;
    for (MVCModel* m : primary->getModels(QString(), QString(), "PMRefExpression", -1))
        pairs << static_cast<PMRefExpression*>(m)->getChildColumn();
    // The key has two columns, and their order is part of its meaning, so the list is compared as
    // it comes and not sorted.
    QCOMPARE(pairs, QStringList({"cust_id", "line"}));
    PMIndex* primaryIndex = orders->getIndex("orders_pk");
    QVERIFY(primaryIndex && primaryIndex->getUnique() && primaryIndex->isUsedByPMKey());
    auto* unique = keyOf(customers, "uq_email");
    QVERIFY(unique && unique->getUnique() && customers->getIndex("uq_email")->isUsedByPMKey());
    auto* label = qobject_cast<MYIndex*>(orders->getIndex("idx_label"));
    QVERIFY(label);
    QCOMPARE(label->getSQLCreate(false),
        QString("CREATE INDEX idx_label ON orders\n(\n  label(10)\n);\n\n"));
    // Only the first column is descending. The direction has to stay with created, and line must
    // be written without one.
    auto* recent = qobject_cast<MYIndex*>(orders->getIndex("idx_recent"));
    QVERIFY(recent);
    QCOMPARE(recent->getSQLCreate(false),
        QString("CREATE INDEX idx_recent ON orders\n(\n  created DESC,\n  line\n);\n\n"));
}

// One reference per foreign key, those over two columns included, with the pairs in key order and
// the actions the catalog gives, NO ACTION included.
void TestMYReverse::references()
{
    auto* lines = find<MYTable>(model, "vt_my_reverse.Order Lines");
    QVERIFY(lines);
    auto* key = keyOf(lines, "fk_order");
    QVERIFY(key && key->getForeign());
    // NO ACTION and RESTRICT behave the same in InnoDB, but the catalog tells them apart. The
    // script must keep each where it was given, or the rebuilt table would show a different
    // definition.
    QCOMPARE(key->getSQLCreate(false),
        QString("\nALTER TABLE `Order Lines` ADD CONSTRAINT fk_order \nFOREIGN KEY ( cust_id,line )\n"
                "   REFERENCES orders ( cust_id,line )\n    ON DELETE NO ACTION ON UPDATE "
                "RESTRICT;\n"));
    // One for each foreign key: fk_cust, fk_order, fk_parent, fk_stock_sku, fk_stock_wh, fk_pt_sku
    // and fk_pt_tag. fk_order has two columns but counts once, and fk_parent counts although it
    // joins warehouses to itself.
    QCOMPARE(model->getModels(QString(), QString(), "PMReference", -1).size(), size_t(7));
}

void TestMYReverse::schemaObjects()
{
    auto* view = find<MYView>(model, "vt_my_reverse.big_orders");
    QVERIFY(view);
    QCOMPARE(view->getCheckOption(), QString("LOCAL"));
    QCOMPARE(view->getAlgorithm(), QString("MERGE"));
    QCOMPARE(view->getSqlSecurity(), QString("INVOKER"));
    QVERIFY(view->getDef().contains("orders"));
    auto* trigger = find<MYTrigger>(model, "vt_my_reverse.stamp");
    QVERIFY(trigger);
    // The definition held in the model names the table with its database. The script checked below
    // for the other trigger names its table without it, so that it can run in a database of
    // another name.
    QCOMPARE(trigger->getDef(),
        QString("BEFORE INSERT on vt_my_reverse.orders\n  FOR EACH ROW \nSET NEW.label = UPPER(NEW.label)"));
    auto* audit = find<MYTrigger>(model, "vt_my_reverse.audit lines");
    QVERIFY(audit);
    // The body holds several statements with semicolons, so the script switches the client's
    // delimiter to $$ and back. The function twice, a single RETURN, is written without that.
    QVERIFY(audit->getSQLCreate(false).startsWith(
        "DELIMITER $$\nCREATE TRIGGER `audit lines`\nAFTER INSERT on `Order Lines`\n"));
    QVERIFY(audit->getSQLCreate(false).endsWith("\nEND$$\nDELIMITER ;\n"));
    auto* twice = find<MYFunction>(model, "vt_my_reverse.twice");
    QVERIFY(twice && twice->getCreateStatement().contains("RETURN x * 2"));
    QCOMPARE(twice->getDef(), QString("RETURN x * 2"));
    QVERIFY(twice->getSQLCreate(false).startsWith("CREATE FUNCTION twice(x INT) RETURNS int(11)"));
    auto* touch = find<MYProcedure>(model, "vt_my_reverse.touch");
    // The statement as read keeps the server's DEFINER clause, while the script leaves it out.
    // Otherwise the script would tie the routine to an account that may not exist where it is run.
    QVERIFY(touch && touch->getCreateStatement().startsWith("CREATE DEFINER="));
    QVERIFY(touch->getSQLCreate(false).startsWith("DELIMITER $$\nCREATE PROCEDURE touch(IN n INT"));
    QVERIFY(!touch->getSQLCreate(false).contains("DEFINER"));
}

// Every read is narrowed to the test schema: the twin database's tables, keys, checks, view,
// trigger and function of the same names leave no trace.
void TestMYReverse::otherDatabase()
{
    auto* customers = find<MYTable>(model, "vt_my_reverse.customers");
    auto* orders = find<MYTable>(model, "vt_my_reverse.orders");
    auto* lines = find<MYTable>(model, "vt_my_reverse.Order Lines");
    QVERIFY(customers && orders && lines);
    QCOMPARE(customers->getComment(), QString("who's buying"));
    QCOMPARE(customers->getColumnNames(0), QStringList({"id", "email", "note", "code", "Full Name", "nick"}));
    // The child columns of a key in key order. They show at once whether rows of the twin got in:
    // its primary key of customers would give other and id instead of id alone.
    auto pairsOf = [](PMKey* key) {
        QStringList pairs;
        for (MVCModel* m : key->getModels(QString(), QString(), "PMRefExpression", -1))
            pairs << static_cast<PMRefExpression*>(m)->getChildColumn();
        return pairs;
    };
    PMKey* primary = keyOf(customers, "customers_pk");
    QVERIFY(primary && primary->getPrimary());
    QCOMPARE(pairsOf(primary), QStringList({"id"}));
    PMKey* unique = keyOf(customers, "uq_email");
    QVERIFY(unique);
    QCOMPARE(pairsOf(unique), QStringList({"email"}));
    PMKey* foreign = keyOf(orders, "fk_cust");
    QVERIFY(foreign && foreign->getForeign());
    QCOMPARE(foreign->getSQLCreate(false),
        QString("\nALTER TABLE orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( cust_id )\n"
                "   REFERENCES customers ( id )\n    ON DELETE CASCADE ON UPDATE CASCADE;\n"));
    QCOMPARE(pairsOf(keyOf(lines, "fk_order")), QStringList({"cust_id", "line"}));
    QCOMPARE(orders->getChecks(), QList<MYTable::Check>({{"chk_amount", "`amount` >= 0"}}));
    // The twin has a table check named qty on its own `Order Lines`. Here qty is a check on the
    // column, so the table's list must be empty and the condition must be found on the column, in
    // the next line.
    QCOMPARE(lines->getChecks(), QList<MYTable::Check>());
    QCOMPARE(columnOf(lines, "qty")->getServerCheck(), QString("`qty` > 0"));
    QCOMPARE(find<MYView>(model, "vt_my_reverse.big_orders")->getAlgorithm(), QString("MERGE"));
    QVERIFY(find<MYTrigger>(model, "vt_my_reverse.stamp")->getDef().startsWith("BEFORE INSERT on vt_my_reverse.orders"));
    QCOMPARE(find<MYFunction>(model, "vt_my_reverse.twice")->getDef(), QString("RETURN x * 2"));
}

// The reverse-engineering command over the test schema, whose run reads each part of the catalog
// once for the whole schema, reads what the reads of one object at a time read.
void TestMYReverse::wholeRunReadsTheSame()
{
    // Opens a connection of its own through the project, as the command works on the model's
    // connection and not on the session that the other tests use.
    const vttest::DataSource ds = vttest::dataSource(QStringLiteral("maria"));
    SQLConnection project;
    project.setDSN(ds.dsn);
    project.setUID(ds.user);
    project.setPWD(ds.password);
    project.slotConnect(nullptr);
    QVERIFY(project.getConnection()->getIsConnected());
    auto* read = new MYModel(&project);
    QVERIFY(read->slotOpenEditor());
    {
        // The answers must be in place before the command starts, since it opens its dialog during
        // the call. The block ends their lives before the models are compared.
        reversefixture::Pages pages(read);
        ModalSeam::ScriptedAnswers answers;
        answers.push(reversefixture::selectingWhere([](const QString&, const QString& name) {
            return name.startsWith(QLatin1String("vt_my_reverse."));
        }));
        QVERIFY(read->slotReverseEngineer());
        // The run goes on after slotReverseEngineer has returned, so the test waits for its end,
        // at most 60000 ms, before it looks at the lines for errors.
        QVERIFY(reversefixture::waitDone(pages, 60000));
        QVERIFY2(pages.lines.filter("|ERROR|").isEmpty(), qPrintable(pages.lines.join('\n')));
    }
    const QMap<QString, QString> expected = objectScripts(model);
    // 9 tables, 18 keys (9 primary, 2 unique, 7 foreign), 17 indexes, 7 views, routines and
    // triggers, and the entry with the reference count: 9 + 18 + 17 + 7 + 1 = 52. The indexes are
    // 9 for primary keys, 2 for unique keys, the 3 declared as KEY, and 3 that InnoDB adds for
    // fk_parent, fk_stock_wh and fk_pt_tag, whose columns lead no other index.
    QCOMPARE(expected.size(), 52);
    const QMap<QString, QString> scripts = objectScripts(read);
    delete read;
    // The keys are compared first because value() gives an empty string for a missing key. This
    // way a missing or extra object is reported as such and not as an empty script.
    QCOMPARE(scripts.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(scripts.value(it.key()), it.value());
}

// The run's reader, which reads each part of a schema whole, grouping its rows by object as they
// arrive, gives every table, view and trigger the rows that the reader of one object gives, also to
// one asked for again after its rows were handed out.
void TestMYReverse::wholeSchemaReadsMatchObjectReads()
{
    OdixConnection* connection = session.connection;
    // The flag is the only difference between the two readers: true reads a part of the schema
    // whole and hands it out by object, false reads for one object at a time.
    MYCatalogReader whole(connection, true);
    MYCatalogReader single(connection, false);
    // Bare names, because the schema is a separate argument. The last one does not exist: both
    // readers must then succeed with no rows, so an unknown object is not an error.
    const QStringList tables {"customers", "log", "Order Lines", "orders", "products", "product_tags", "stock",
        "Tags", "warehouses", "no_such_table"};
    const QList<QPair<MYCatalogReader::enumPart, QStringList>> asked {
        {MYCatalogReader::partTable, tables},
        {MYCatalogReader::partColumns, tables},
        {MYCatalogReader::partChecks, tables},
        {MYCatalogReader::partKeys, tables},
        {MYCatalogReader::partForeignKeys, tables},
        {MYCatalogReader::partView, {"big_orders", "Customer Totals", "no_such_view"}},
        {MYCatalogReader::partTrigger, {"stamp", "audit lines", "no_such_trigger"}},
    };
    int rowsRead = 0;
    // The second round asks for the same names again, after the whole-schema reader has already
    // handed out their rows once.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [part, names] : asked) {
            for (const QString& name : names) {
                MYCatalogReader::Rows rows, rowsOfWhole;
                QVERIFY(single.getRows(part, schemaName, name, &rows));
                QVERIFY(whole.getRows(part, schemaName, name, &rowsOfWhole));
                QCOMPARE(rowsOfWhole, rows);
                QVERIFY(!name.startsWith("no_such") || rows.isEmpty());
                rowsRead += int(rows.size());
            }
        }
    }
    // Two readers that both found nothing would agree on everything above. This lower limit makes
    // sure that real rows were compared.
    QVERIFY(rowsRead > 100);
}

// The model saved and reopened, its whole script (drop part, then create part) written to a file
// and run by the mariadb client into a fresh database, then once more over what it made: every
// table, view, routine and trigger comes back as the server showed it in the source.
void TestMYReverse::scriptRebuildsTheDatabase()
{
    OdixConnection* connection = session.connection;
    QTemporaryDir dir;
    const QString file = dir.filePath("reverse.MYModel");
    // Goes through a file so that the script comes from what was saved. A property that the saving
    // or the loading drops shows up later as a difference in the rebuilt database.
    QVERIFY(model->doDataWrite(file));
    MYModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    // With the choices the model was read with: views and routines are dropped by the script that
    // creates them without being asked.
    QString script;
    {
        // getSQL opens a dialog, and the answer lined up here accepts it with its settings
        // unchanged. Without it the dialog would wait for a user.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = reopened.getSQL();
    }
    QVERIFY(script.contains("CREATE TABLE customers"));
    QVERIFY(!script.contains("DEFINER="));
    // The schema gives this row format to no table; it is what the server uses by itself. If it
    // were in the script, a server default would have turned into a fixed option.
    QVERIFY(!script.contains("ROW_FORMAT=DYNAMIC"));
    const QString scriptFile = dir.filePath("reverse.sql");
    {
        // The block closes the file, which writes out what is still buffered, before the client
        // opens it under its name.
        QFile out(scriptFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script.toUtf8());
    }
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE ") + schemaName), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + schemaName), QString());
    // SHOW CREATE VIEW names the tables of the session's database without their database.
    QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
    // The first pass meets an empty database, the second one the objects that the first has made.
    // So the drop part has to work both when there is nothing to drop and when tables are tied
    // together by foreign keys.
    for (int pass = 0; pass < 2; ++pass) {
        const QString error = runClient(scriptFile);
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("pass %1: %2").arg(pass).arg(error)));
        const QMap<QString, QString> rebuilt = objectTexts(connection);
        QCOMPARE(rebuilt.keys(), source.keys());
        // Split into lines so that a failure names the first line that differs instead of printing
        // two whole definitions.
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            QCOMPARE(rebuilt.value(it.key()).split('\n'), it.value().split('\n'));
    }

    // The same script split as the SQL editor splits a MySQL file, its statements run one by one
    // on the connection into a fresh database, twice.
    QStringList statements;
    // DELIMITER is a command of the client, and the server would refuse it. The splitter therefore
    // has to use those lines to find the ends of the bodies and leave them out of the statements.
    SQLSplitter::doSplit(script, statements, SQLSplitter::getSyntax(QStringLiteral("MY/SQL")));
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE ") + schemaName), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + schemaName), QString());
    QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& statement : std::as_const(statements)) {
            // Splitting can leave a piece of nothing but white space, and the server reports an
            // error for an empty statement.
            if (statement.trimmed().isEmpty())
                continue;
            const QString error = run(connection, statement);
            QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("pass %1: %2\n%3").arg(pass).arg(error, statement)));
        }
        const QMap<QString, QString> rebuilt = objectTexts(connection);
        QCOMPARE(rebuilt.keys(), source.keys());
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            QCOMPARE(rebuilt.value(it.key()).split('\n'), it.value().split('\n'));
    }
}

// A database whose names hold points, letters beyond ASCII and reserved words, reverse engineered
// by the command with its dialogs answered in their own windows, then again with Replace: the
// names come back as the server has them, each object once, and the second run leaves the saved
// model as the first made it (its table checks once). The script, run twice by the mariadb
// client into the emptied database, makes again every table, view, column, key, index, check,
// trigger and procedure as the source had them.
void TestMYReverse::quotedNamesComeBack()
{
    OdixConnection* connection = session.connection;
    const QString database = QString::fromUtf8(namesDatabase);
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE IF EXISTS ") + quoted(database)), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + quoted(database)), QString());
    QCOMPARE(run(connection, QStringLiteral("USE ") + quoted(database)), QString());
    for (const char* statement : namesSchema)
        QCOMPARE(run(connection, QString::fromUtf8(statement)), QString());
    // Leaves the new database again, so the session's current database is not the one under test.
    // The catalog queries name it in their conditions and do not depend on this.
    QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
    // This local and the model below hide the members of the same names. The shared model and its
    // source texts are not touched by this test.
    const QStringList source = catalogOf(connection, database);
    // Five for 3 tables and 2 views, since information_schema.tables lists both and the line
    // starts with TABLE for either.
    QCOMPARE(source.filter(QRegularExpression("^TABLE\\|")).size(), 5);
    QCOMPARE(source.filter(QRegularExpression("^CHECK\\|")).size(), 3);

    const vttest::DataSource ds = vttest::dataSource(QStringLiteral("maria"));
    SQLConnection project;
    project.setDSN(ds.dsn);
    project.setUID(ds.user);
    project.setPWD(ds.password);
    project.slotConnect(nullptr);
    QVERIFY(project.getConnection()->getIsConnected());
    auto* model = new MYModel(&project);
    QVERIFY(model->slotOpenEditor());
    // The database's name holds a point, so the name lists give it between backquotes, and the
    // filter has to include them to match.
    const QString prefix = QStringLiteral("`vt_my.names`.");
    const auto ours = [&prefix](const QString&, const QString& name) { return name.startsWith(prefix); };
    {
        reversefixture::Pages pages(model);
        // In this mode the dialogs are answered in their own windows. The number of requests
        // checked below shows that the first run asks just once, for the choice of objects.
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(reversefixture::selectingWhere(ours));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(reversefixture::waitDone(pages, 60000));
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY2(pages.lines.filter("|ERROR|").isEmpty() && pages.lines.filter("no columns").isEmpty(),
            qPrintable(pages.lines.join('\n')));
    }
    QStringList names;
    for (MVCModel* object : model->getChildren()) {
        if (object->inherits("PMTableBase") || object->inherits("PMView") || object->inherits("PMRoutine")
            || object->inherits("PMTrigger"))
            names << object->getName();
    }
    names.sort();
    // Only parts with a point are quoted in a name, so group stands without backquotes although it
    // is a reserved word. The sort goes by character code: B before a, the backquote before g, and
    // Ü after all of these.
    QCOMPARE(names,
        QStringList({"`vt_my.names`.`Bücher.liste`", "`vt_my.names`.`a.b`", "`vt_my.names`.`p.q`",
            "`vt_my.names`.`tr.g`", "`vt_my.names`.`v.w`", "`vt_my.names`.group",
            "`vt_my.names`.Übersicht"}));
    auto* ab = find<MYTable>(model, "`vt_my.names`.`a.b`");
    QVERIFY(ab);
    QCOMPARE(ab->getColumnNames(0), QStringList({"id", "c.d", "read", "Größe", "order"}));
    QCOMPARE(
        ab->getChecks(), QList<MYTable::Check>({{"chk.größe", "`Größe` >= 0"}, {"interval", "`read` <> 7"}}));
    // Each pair reads child column, then ">", then the parent's column: `a.b id` refers to id. The
    // point in the child's name must not be taken for a separator between table and column.
    QCOMPARE(
        reversefixture::foreignKeyPairs(reversefixture::tableNamed(model, "`vt_my.names`.`Bücher.liste`")),
        QStringList({"a.b id>id"}));
    QCOMPARE(reversefixture::foreignKeyPairs(reversefixture::tableNamed(model, "`vt_my.names`.group")),
        QStringList({"Bücher.nr>nr."}));

    // Read again in place: the same objects, each once, saved as the first run saved them.
    QTemporaryDir dir;
    reversefixture::takeDefaults(model);
    const QString first = dir.filePath("first.MYModel");
    QVERIFY(model->doDataWrite(first));
    // The number of all objects in the model before the second run. It must be the same
    // afterwards, which catches duplicates of any kind, including columns, keys and references.
    const size_t objects = model->getModels(QString(), QString(), QString(), -1).size();
    {
        reversefixture::Pages pages(model);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(reversefixture::selectingWhere(ours));
        // Answers the second question, which comes only because the model already holds the 7
        // objects: 3 tables, 2 views, a trigger and a procedure. The first run had no such
        // question, hence two requests here.
        answers.push(ModalSeam::Answer::choice(0));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(reversefixture::waitDone(pages, 60000));
        QCOMPARE(answers.requests().size(), 2);
        QVERIFY2(answers.requests().at(1).text.contains("already holds 7 of the chosen objects"),
            qPrintable(answers.requests().at(1).text));
        QVERIFY2(pages.lines.filter("|ERROR|").isEmpty(), qPrintable(pages.lines.join('\n')));
    }
    QCOMPARE(model->getModels(QString(), QString(), QString(), -1).size(), objects);
    // The pointer was taken before the second run and is used again, so the table has to be reread
    // in place and not swapped for a new object. Checks that were added to the old ones would make
    // 4 instead of 2.
    QCOMPARE(ab->getChecks().size(), 2);
    reversefixture::takeDefaults(model);
    const QString again = dir.filePath("again.MYModel");
    QVERIFY(model->doDataWrite(again));
    const QStringList firstContent = reversefixture::savedContent(first);
    const QStringList againContent = reversefixture::savedContent(again);
    // Two checks in `a.b` and one in `Bücher.liste`. This makes sure that the saved file holds
    // them at all before the two files are compared.
    QCOMPARE(firstContent.filter("MYCheck ").size(), 3);
    // Runs to the end of the longer list. value() gives an empty string past the end, so a surplus
    // line in either file is compared with an empty one and reported by its content.
    for (qsizetype i = 0; i < qMax(firstContent.size(), againContent.size()); ++i)
        QCOMPARE(againContent.value(i), firstContent.value(i));

    // The script, through its dialog, into the emptied database, twice.
    QString script;
    {
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::accept());
        script = model->getSQL();
        QCOMPARE(answers.requests().size(), 1);
    }
    // The model works with project as its connection, which is a local of this function. Deleting
    // the model here ends it while the connection still exists.
    delete model;
    QVERIFY2(script.contains("\nCREATE TABLE `a.b`\n"), qPrintable(script));
    const QString scriptFile = dir.filePath("names.sql");
    {
        QFile out(scriptFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script.toUtf8());
    }
    // Dropped and made again empty, so whatever the catalog shows afterwards comes from the
    // script. The session is not in this database, and the client is given its name as an
    // argument.
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE ") + quoted(database)), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + quoted(database)), QString());
    for (int pass = 0; pass < 2; ++pass) {
        const QString error = runClient(scriptFile, database);
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("pass %1: %2\n%3").arg(pass).arg(error, script)));
        const QStringList rebuilt = catalogOf(connection, database);
        for (qsizetype i = 0; i < qMax(rebuilt.size(), source.size()); ++i)
            QCOMPARE(rebuilt.value(i), source.value(i));
    }
}

// Every word the server knows (information_schema.KEYWORDS), reserved or not, names a column, an
// index and a check of a table that is itself named by a reserved word: the table's script runs
// on the server, twice, and makes every column under its name.
void TestMYReverse::everyKeywordIsAName()
{
    OdixConnection* connection = session.connection;
    QStringList words;
    for (const QString& word :
        rows(connection, QStringLiteral("SELECT word FROM information_schema.keywords ORDER BY 1"))) {
        // The list also holds operators made of signs, which are left out here. Words that start
        // with a letter or an underscore are kept and put in lower case, the form in which the
        // column names are read back at the end.
        if (word.front().isLetter() || word.front() == QLatin1Char('_'))
            words << word.toLower();
    }
    // Guards against a test that passes with little to check, for example when the query gives
    // only a few rows.
    QVERIFY2(words.size() > 500, qPrintable(words.join(' ')));
    MYModel keywords(nullptr);
    keywords.setScriptCreateScriptComments(false);
    auto* table = static_cast<MYTable*>(keywords.getNewTable(QPoint(0, 0)));
    table->setName(QStringLiteral("rows"));
    for (const QString& word : std::as_const(words)) {
        PMColumn* column = table->getNewColumn();
        column->setName(word);
        column->setDataType(QStringLiteral("INT"));
    }
    // The index and the check use the column read, which exists because read is itself one of the
    // words. Their own names, interval and key, are taken from the words as well, so the quoting
    // is tested in those places too.
    PMIndex* index = table->getNewIndex();
    index->setName(QStringLiteral("interval"));
    index->getNewIndexColumn()->setName(QStringLiteral("read"));
    table->setChecks({{QStringLiteral("key"), QStringLiteral("`read` > 0")}});
    // The drop comes first so that the second pass can create the table again. On the first pass
    // there is no such table, and the drop must not fail for that.
    const QString script = table->getSQLDrop(false) + table->getSQLCreate(false);
    QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
    QStringList statements;
    SQLSplitter::doSplit(script, statements, SQLSplitter::getSyntax(QStringLiteral("MY/SQL")));
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& statement : std::as_const(statements)) {
            if (!statement.trimmed().isEmpty())
                QCOMPARE(run(connection, statement), QString());
        }
    }
    QStringList made = rows(connection,
        QStringLiteral("SELECT LOWER(column_name) FROM information_schema.columns WHERE table_schema = '%1' "
                       "AND table_name = 'rows' ORDER BY ordinal_position")
            .arg(schemaName));
    // Read back in column order and compared with the whole list, so a word that was lost, renamed
    // or moved is found.
    QCOMPARE(made, words);
    // The table was made in the shared test schema, so it is taken out again.
    QCOMPARE(run(connection, QStringLiteral("DROP TABLE `rows`")), QString());
}

// A column's check given a name in the model: MySQL names no check in a column's line, so the
// table's script writes it as a named constraint of the table (an unnamed one stays in its line);
// the server keeps the name, and the table read back writes the check again under it.
void TestMYReverse::namedColumnCheckComesBack()
{
    OdixConnection* connection = session.connection;
    const QString database = QStringLiteral("vt_my_checks");
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE IF EXISTS ") + database), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + database), QString());
    MYModel made(nullptr);
    auto* table = qobject_cast<MYTable*>(made.getNewTable(QPoint(0, 0)));
    QVERIFY(table);
    table->setName(QStringLiteral("checked"));
    struct Line
    {
        const char* name;
        const char* type;
        const char* checkName;
        const char* check;
    };
    // An empty check name stands for an unnamed check. Two notations are covered: qty gives the
    // bare condition, price one already wrapped in CHECK ( ). The script has to come out with a
    // single CHECK around either.
    const Line lines[] = {{"id", "INT", "", ""}, {"qty", "INT", "qty_positive", "qty > 0"},
        {"price", "INT", "price_range", "CHECK (price BETWEEN 0 AND 1000)"}, {"note", "VARCHAR", "", "note <> ''"}};
    for (const Line& line : lines) {
        PMColumn* column = table->getNewColumn();
        column->setName(QString::fromLatin1(line.name));
        // Only the VARCHAR column gets a length, so INT is written without one, as the comparison
        // with "qty INT" below expects.
        column->setLength(QLatin1String(line.type) == QLatin1String("VARCHAR") ? QStringLiteral("20") : QString());
        column->setDataType(QString::fromLatin1(line.type));
        column->setServerCheckName(QString::fromLatin1(line.checkName));
        column->setServerCheck(QString::fromLatin1(line.check));
    }
    const QString script = table->getSQLCreate(false);
    // The comma right after INT shows that the named check has left the column's line. The unnamed
    // check of note must still be there.
    QVERIFY2(script.contains("\n  qty INT,\n") && script.contains("\n  note VARCHAR(20) CHECK (note <> '')"),
        qPrintable(script));
    QVERIFY2(script.contains(",\nCONSTRAINT qty_positive CHECK (qty > 0)")
            && script.contains(",\nCONSTRAINT price_range CHECK (price BETWEEN 0 AND 1000)"),
        qPrintable(script));
    QTemporaryDir dir;
    const QString file = dir.filePath("checked.sql");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script.toUtf8());
    }
    QCOMPARE(runClient(file, database), QString());
    // The level tells where the server keeps a check. The two named ones are on the table, and the
    // unnamed one is on the column, where MariaDB gives it the column's name, hence note.
    QCOMPARE(rows(connection,
                 QStringLiteral("SELECT CONCAT_WS('|', constraint_name, level) FROM information_schema.check_constraints "
                                "WHERE constraint_schema = '%1' ORDER BY 1")
                     .arg(database)),
        QStringList({"note|Column", "price_range|Table", "qty_positive|Table"}));

    MYModel back(nullptr);
    const QStringList names = back.getTableNames(connection).filter(QRegularExpression("^vt_my_checks\\."));
    QCOMPARE(names, QStringList({"vt_my_checks.checked"}));
    PMTableBase* read = back.getNewTable(QPoint(0, 0));
    read->doLoad(connection, names.first());
    const QString again = read->getSQLCreate(false);
    // The conditions come back in the server's wording, so for the two named checks only the name
    // and the opening are compared. The unnamed check must return to its column's line without the
    // name note that the server gave it.
    QVERIFY2(again.contains(",\nCONSTRAINT qty_positive CHECK (") && again.contains(",\nCONSTRAINT price_range CHECK (")
            && again.contains("CHECK (`note` <> '')"),
        qPrintable(again));
    // The table read back makes the same table again.
    const QString againFile = dir.filePath("again.sql");
    {
        QFile out(againFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(again.toUtf8());
    }
    // The script holds only the create part, so the table has to go before it can run again. The
    // same three catalog lines afterwards show that names and levels survive a full round from
    // model to server and back.
    QCOMPARE(run(connection, QStringLiteral("DROP TABLE ") + database + QStringLiteral(".checked")), QString());
    QCOMPARE(runClient(againFile, database), QString());
    QCOMPARE(rows(connection,
                 QStringLiteral("SELECT CONCAT_WS('|', constraint_name, level) FROM information_schema.check_constraints "
                                "WHERE constraint_schema = '%1' ORDER BY 1")
                     .arg(database)),
        QStringList({"note|Column", "price_range|Table", "qty_positive|Table"}));
    run(connection, QStringLiteral("DROP DATABASE IF EXISTS ") + database);
}

VT_TEST_MAIN(TestMYReverse)
#include "tst_myreverse.moc"
