// Names that one dialect holds and another must take whole, carried between every pair of
// dialects through the logical model: a table whose name holds a point, columns named with a point,
// with blanks and with the reserved words of the other dialects, and names longer than a target
// takes (two tables whose names differ only after the 63rd byte, a key and a column as long). The
// PostgreSQL and MySQL scripts run twice on the test servers; the Oracle scripts pass the SQL*Plus
// rules and the Oracle and SQL Server scripts write each name as one quoted name. Every reserved
// word of SQL Server and Oracle is quoted in its dialect.
#include "LMModel.h"
#include "MSSModel.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMFixture.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMReference.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMTableNormal.h"
#include "ServerClient.h"
#include "SqlPlusScript.h"
#include "VtTest.h"

#include <QRegularExpression>
#include <functional>
#include <memory>

using pgserver::rows;
using pgserver::run;
using serverclient::runClient;

namespace {

const char* const dialects[] = {"PostgreSQL", "MySQL", "Oracle", "SQL Server"};

PMModel* newModel(const QString& dialect)
{
    if (dialect == "PostgreSQL")
        return new PGModel(nullptr);
    if (dialect == "MySQL")
        return new MYModel(nullptr);
    if (dialect == "Oracle")
        return new ORAModel(nullptr);
    return new MSSModel(nullptr);
}

// The integer and text types of each dialect.
QString integerType(const QString& dialect)
{
    if (dialect == "PostgreSQL")
        return QStringLiteral("integer");
    if (dialect == "Oracle")
        return QStringLiteral("NUMBER");
    return QStringLiteral("INT");
}

QString textType(const QString& dialect)
{
    if (dialect == "PostgreSQL")
        return QStringLiteral("varchar");
    if (dialect == "Oracle")
        return QStringLiteral("VARCHAR2");
    return QStringLiteral("VARCHAR");
}

const QString schemaName = QStringLiteral("vtnames");
// Two table names of 64 characters that agree in their first 63.
const QString longName1 = QStringLiteral("customer_account_history_kept_for_the_auditors_of_every_years_a1");
const QString longName2 = QStringLiteral("customer_account_history_kept_for_the_auditors_of_every_years_a2");
// A column name of 64 characters.
const QString longColumn = QStringLiteral("amount_of_the_last_payment_received_before_the_account_closed_x1");
// Column names that one dialect or another reserves, one with a point and one with a blank.
const QStringList oddColumns = {QStringLiteral("c.d"), QStringLiteral("Read"), QStringLiteral("External"),
    QStringLiteral("Restrict"), QStringLiteral("Schema"), QStringLiteral("Coalesce"), QStringLiteral("LEVEL"),
    QStringLiteral("order"), QStringLiteral("has blank")};

// A table of the schema in `dialect`'s form of names (backquotes around a part with a point in
// MySQL, double quotes elsewhere).
QString tableName(const QString& dialect, const QString& name)
{
    return PMScriptText::getCatalogName(
        {schemaName, name}, dialect == "MySQL" ? QLatin1Char('`') : QLatin1Char('"'));
}

// The source model: table a.b with the odd columns, two tables of long names whose keys are as
// long, each referring to a.b, and a table with a blank in its name that refers to the first long
// one.
void fill(PMModel& model, const QString& dialect)
{
    using namespace pmfixture;
    const QString integer = integerType(dialect);
    PMTableNormal* dotted = table(model, tableName(dialect, "a.b"));
    column(dotted, "id", integer)->setMandatory(true);
    for (const QString& name : oddColumns)
        column(dotted, name, textType(dialect), "20");
    key(dotted, "a.b_pk", 1, {"id"});

    QList<PMTableNormal*> long_;
    for (const QString& name : {longName1, longName2}) {
        PMTableNormal* t = table(model, tableName(dialect, name));
        column(t, "id", integer)->setMandatory(true);
        column(t, longColumn, integer);
        column(t, "ab_id", integer);
        key(t, name + "_pk", 1, {"id"});
        reference(model, t, dotted, "fk_" + name, {{"ab_id", "id"}});
        long_ << t;
    }
    PMTableNormal* lines = table(model, tableName(dialect, "Order Lines"));
    column(lines, "line_no", integer)->setMandatory(true);
    column(lines, "history_id", integer);
    key(lines, "order_lines_pk", 1, {"line_no"});
    reference(model, lines, long_.first(), "order_lines_history_fk", {{"history_id", "id"}});
}

// `source` through a new logical model into a new model of `dialect`; the target's messages go to
// `messages`.
std::unique_ptr<PMModel> converted(PMModel* source, const QString& dialect, QStringList* messages)
{
    LMModel logical(nullptr);
    source->doSave(&logical);
    std::unique_ptr<PMModel> target(newModel(dialect));
    QObject::connect(target.get(), &MVCModel::signalMessageGeneral,
        [messages](const QString& severity, const QString& text) { *messages << severity + " " + text; });
    target->doLoad(&logical);
    return target;
}

QString scriptOf(PMModel* model)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    return model->getSQL();
}

// The names of the model's tables without their schema, sorted.
QStringList tableNames(PMModel* model, QChar quote)
{
    QStringList names;
    for (MVCModel* m : model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1)) {
        const QStringList parts = PMScriptText::getCatalogParts(m->getName(), quote);
        names << (parts.size() == 2 && parts.first() == schemaName ? parts.last()
                                                                   : "not in the schema: " + m->getName());
    }
    names.sort();
    return names;
}

// What every target holds after the trip: the tables in the schema under their names (a blank as
// "_", a long name within the target's limit), and a.b with all its columns.
QStringList expectedTables(const QString& target)
{
    if (target != "PostgreSQL")
        return {"Order_Lines", "a.b", longName1, longName2};
    QStringList names = {"Order_Lines", "a.b", longName1.left(63), longName1.left(61) + "_2"};
    names.sort();
    return names;
}

} // namespace

class TestConversionNames : public QObject
{
    Q_OBJECT

private slots:
    void carriedWhole_data();
    void carriedWhole();
    void reservedWordsQuoted_data();
    void reservedWordsQuoted();
    void tableWithoutColumnsNamed();
    void namesUniqueInTarget_data();
    void namesUniqueInTarget();
};

void TestConversionNames::carriedWhole_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    for (const char* from : dialects)
        for (const char* to : dialects)
            QTest::newRow(qPrintable(QString("%1 to %2").arg(from, to))) << QString(from) << QString(to);
}

void TestConversionNames::carriedWhole()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    std::unique_ptr<PMModel> from(newModel(source));
    fill(*from, source);
    QStringList messages;
    std::unique_ptr<PMModel> to = converted(from.get(), target, &messages);
    const QChar quote = target == "MySQL" ? QLatin1Char('`') : QLatin1Char('"');
    QCOMPARE(tableNames(to.get(), quote), expectedTables(target));
    PMTableBase* dotted = nullptr;
    for (MVCModel* m : to->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
        if (PMScriptText::getCatalogParts(m->getName(), quote).value(1) == "a.b")
            dotted = static_cast<PMTableBase*>(m);
    QVERIFY(dotted);
    for (const QString& name : oddColumns)
        QVERIFY2(dotted->getColumn(PMLogical::getName(name)), qPrintable(name));
    const QString script = scriptOf(to.get());

    if (target == "PostgreSQL") {
        // The long names are shortened, each named on the General page.
        QVERIFY2(messages.contains("WARNING " + tableName(target, longName2) + " shortened to "
                     + tableName(target, longName1.left(61) + "_2")
                     + ": this database takes names of at most 63 bytes"),
            qPrintable(messages.join('\n')));
        VT_REQUIRE_DATA_SOURCE(pg, QStringLiteral("pg"));
        QCOMPARE(runClient(pg, QStringLiteral("vantorel_test"),
                     QStringLiteral("DROP DATABASE IF EXISTS vtnames_pg;\nCREATE DATABASE vtnames_pg;\n")),
            QString());
        QCOMPARE(runClient(pg, QStringLiteral("vtnames_pg"), QStringLiteral("CREATE SCHEMA vtnames;\n")),
            QString());
        QCOMPARE(runClient(pg, QStringLiteral("vtnames_pg"), script), QString());
        QCOMPARE(runClient(pg, QStringLiteral("vtnames_pg"), script), QString());
        QStringList listing;
        QCOMPARE(runClient(pg, QStringLiteral("vtnames_pg"),
                     QStringLiteral(
                         "SELECT table_name || '.' || column_name FROM information_schema.columns "
                         "WHERE table_schema = 'vtnames' AND table_name = 'a.b' ORDER BY 1;\n"
                         "SELECT count(*) FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                         "WHERE n.nspname = 'vtnames';\n"),
                     &listing),
            QString());
        QStringList columns = {"a.b.id"};
        for (const QString& name : oddColumns)
            columns << "a.b." + PMLogical::getName(name);
        columns.sort();
        QCOMPARE(listing.mid(0, columns.size()), columns);
        // Four primary keys and three foreign keys.
        QCOMPARE(listing.value(columns.size()).trimmed(), QString("7"));
        runClient(
            pg, QStringLiteral("vantorel_test"), QStringLiteral("DROP DATABASE IF EXISTS vtnames_pg;\n"));
    } else if (target == "MySQL") {
        VT_REQUIRE_DATA_SOURCE(maria, QStringLiteral("maria"));
        pgserver::Session session;
        QVERIFY(session.doConnect(maria));
        QCOMPARE(run(session.connection, "DROP DATABASE IF EXISTS vtnames"), QString());
        QCOMPARE(run(session.connection, "CREATE DATABASE vtnames"), QString());
        QCOMPARE(runClient(maria, QStringLiteral("vtnames"), script), QString());
        QCOMPARE(runClient(maria, QStringLiteral("vtnames"), script), QString());
        QStringList expected = expectedTables(target);
        for (QString& name : expected)
            name = name.toLower();
        expected.sort();
        QCOMPARE(rows(session.connection,
                     "SELECT LOWER(table_name) FROM information_schema.tables WHERE table_schema = 'vtnames' "
                     "ORDER BY 1"),
            expected);
        QCOMPARE(rows(session.connection,
                     "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = 'vtnames' "
                     "AND table_name = 'a.b'"),
            QStringList({QString::number(oddColumns.size() + 1)}));
        run(session.connection, "DROP DATABASE IF EXISTS vtnames");
    } else if (target == "Oracle") {
        const sqlplus::Script read = sqlplus::split(script);
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
        QVERIFY2(script.contains("CREATE TABLE \"vtnames\".\"a.b\"\n"), qPrintable(script));
        for (const char* line : {"\n  \"c.d\" VARCHAR2(20)", "\n  \"Read\" VARCHAR2(20)",
                 "\n  \"LEVEL\" VARCHAR2(20)", "\n  \"order\" VARCHAR2(20)", "CONSTRAINT \"a.b_pk\""})
            QVERIFY2(script.contains(QLatin1String(line)), line);
        QVERIFY(!script.contains("\"c\".\"d\""));
        QVERIFY(!script.contains("\"a\".\"b_pk\""));
    } else {
        QVERIFY2(script.contains("CREATE TABLE vtnames.[a.b]\n"), qPrintable(script));
        for (const char* line : {"\n  [c.d] VARCHAR(20)", "\n  [Read] VARCHAR(20)",
                 "\n  [External] VARCHAR(20)", "\n  [Restrict] VARCHAR(20)", "\n  [Schema] VARCHAR(20)",
                 "\n  [Coalesce] VARCHAR(20)", "\n  [order] VARCHAR(20)", "CONSTRAINT [a.b_pk]"})
            QVERIFY2(script.contains(QLatin1String(line)), line);
        QVERIFY(!script.contains(QRegularExpression("\\bc\\.d\\b(?!\\])")));
    }
}

void TestConversionNames::reservedWordsQuoted_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("word");
    // The vendors' lists of reserved words: Transact-SQL (SQL Server 2019) and Oracle 19c SQL.
    const QString tsql = QStringLiteral(
        "ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BACKUP BEGIN BETWEEN BREAK BROWSE BULK BY CASCADE CASE "
        "CHECK CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COLUMN COMMIT COMPUTE CONSTRAINT CONTAINS "
        "CONTAINSTABLE CONTINUE CONVERT CREATE CROSS CURRENT CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP "
        "CURRENT_USER CURSOR DATABASE DBCC DEALLOCATE DECLARE DEFAULT DELETE DENY DESC DISK DISTINCT "
        "DISTRIBUTED DOUBLE DROP DUMP ELSE END ERRLVL ESCAPE EXCEPT EXEC EXECUTE EXISTS EXIT EXTERNAL FETCH "
        "FILE FILLFACTOR FOR FOREIGN FREETEXT FREETEXTTABLE FROM FULL FUNCTION GOTO GRANT GROUP HAVING "
        "HOLDLOCK IDENTITY IDENTITY_INSERT IDENTITYCOL IF IN INDEX INNER INSERT INTERSECT INTO IS JOIN KEY "
        "KILL LEFT LIKE LINENO LOAD MERGE NATIONAL NOCHECK NONCLUSTERED NOT NULL NULLIF OF OFF OFFSETS ON "
        "OPEN OPENDATASOURCE OPENQUERY OPENROWSET OPENXML OPTION OR ORDER OUTER OVER PERCENT PIVOT PLAN "
        "PRECISION PRIMARY PRINT PROC PROCEDURE PUBLIC RAISERROR READ READTEXT RECONFIGURE REFERENCES "
        "REPLICATION RESTORE RESTRICT RETURN REVERT REVOKE RIGHT ROLLBACK ROWCOUNT ROWGUIDCOL RULE SAVE "
        "SCHEMA SECURITYAUDIT SELECT SEMANTICKEYPHRASETABLE SEMANTICSIMILARITYDETAILSTABLE "
        "SEMANTICSIMILARITYTABLE SESSION_USER SET SETUSER SHUTDOWN SOME STATISTICS SYSTEM_USER TABLE "
        "TABLESAMPLE TEXTSIZE THEN TO TOP TRAN TRANSACTION TRIGGER TRUNCATE TRY_CONVERT TSEQUAL UNION "
        "UNIQUE UNPIVOT UPDATE UPDATETEXT USE USER VALUES VARYING VIEW WAITFOR WHEN WHERE WHILE WITH "
        "WITHIN WRITETEXT");
    const QString oracle = QStringLiteral(
        "ACCESS ADD ALL ALTER AND ANY AS ASC AUDIT BETWEEN BY CHAR CHECK CLUSTER COLUMN COLUMN_VALUE COMMENT "
        "COMPRESS CONNECT CREATE CURRENT DATE DECIMAL DEFAULT DELETE DESC DISTINCT DROP ELSE EXCLUSIVE "
        "EXISTS FILE FLOAT FOR FROM GRANT GROUP HAVING IDENTIFIED IMMEDIATE IN INCREMENT INDEX INITIAL "
        "INSERT INTEGER INTERSECT INTO IS LEVEL LIKE LOCK LONG MAXEXTENTS MINUS MLSLABEL MODE MODIFY "
        "NESTED_TABLE_ID NOAUDIT NOCOMPRESS NOT NOWAIT NULL NUMBER OF OFFLINE ON ONLINE OPTION OR ORDER "
        "PCTFREE PRIOR PUBLIC RAW RENAME RESOURCE REVOKE ROW ROWID ROWNUM ROWS SELECT SESSION SET SHARE "
        "SIZE SMALLINT START SUCCESSFUL SYNONYM SYSDATE TABLE THEN TO TRIGGER UID UNION UNIQUE UPDATE USER "
        "VALIDATE VALUES VARCHAR VARCHAR2 VIEW WHENEVER WHERE WITH");
    for (const QString& word : tsql.split(' ')) {
        QTest::newRow(qPrintable("SQL Server " + word)) << "SQL Server" << word;
        // Written as a user writes it: in mixed case.
        const QString mixed = word.left(1) + word.mid(1).toLower();
        QTest::newRow(qPrintable("SQL Server " + mixed)) << "SQL Server" << mixed;
    }
    for (const QString& word : oracle.split(' '))
        QTest::newRow(qPrintable("Oracle " + word)) << "Oracle" << word;
}

void TestConversionNames::reservedWordsQuoted()
{
    QFETCH(QString, dialect);
    QFETCH(QString, word);
    std::unique_ptr<PMModel> model(newModel(dialect));
    const QString quoted = dialect == "Oracle" ? "\"" + word + "\"" : "[" + word + "]";
    QCOMPARE(model->getSqlQuoting().getIdentifier(word), quoted);
}

// An entity without attributes gives a table without columns: only PostgreSQL makes one, and the
// other dialects (MySQL, Oracle, SQL Server) name it on the General page and leave it out of the
// script, its drop included.
void TestConversionNames::tableWithoutColumnsNamed()
{
    for (const char* target : dialects) {
        PGModel source(nullptr);
        pmfixture::table(source, "vtnames.empty");
        pmfixture::column(pmfixture::table(source, "vtnames.t"), "id", "integer");
        for (MVCModel* object : source.getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
            object->setCreateSQLDrop(true);
        QStringList messages;
        std::unique_ptr<PMModel> to = converted(&source, target, &messages);
        const QString told = "WARNING vtnames.empty has no columns: this database makes no table without "
                             "one, and the script "
                             "leaves it out";
        const bool postgres = QLatin1String(target) == QLatin1String("PostgreSQL");
        QCOMPARE(messages.count(told), postgres ? 0 : 1);
        if (!postgres) {
            for (MVCModel* object : to->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
                object->setCreateSQLDrop(true);
            const QString script = scriptOf(to.get());
            QVERIFY2(!script.contains("empty"), qPrintable(script));
            QVERIFY2(script.contains("DROP TABLE"), qPrintable(script));
            QVERIFY2(script.contains(QRegularExpression("CREATE TABLE (\\S+\\.)?\"?t\"?\n")), qPrintable(script));
        }
    }
}

void TestConversionNames::namesUniqueInTarget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    for (const char* from : {"MySQL", "PostgreSQL"})
        for (const char* to : dialects)
            if (QLatin1String(from) != QLatin1String(to))
                QTest::newRow(qPrintable(QString("%1 to %2").arg(from, to))) << QString(from) << QString(to);
}

// Names that the source keeps in namespaces of their own and the target in one: MySQL names unique
// indexes and checks once per table, PostgreSQL checks once per table, but PostgreSQL keeps keys
// beside the tables of the schema, and Oracle and SQL Server keep constraints per schema. Two
// tables with a unique key "code" and a check "qty_positive" each, a third table named "code",
// and two keys whose over-long names cut to the same prefix: every name the target keeps once is
// written once, and the General page says which names changed.
void TestConversionNames::namesUniqueInTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    using namespace pmfixture;
    std::unique_ptr<PMModel> from(newModel(source));
    const QString integer = integerType(source);
    PMTableNormal* code = table(*from, tableName(source, "code"));
    column(code, "id", integer)->setMandatory(true);
    key(code, "code_pk", 1, {"id"});
    const QString longKey = QString("the_primary_key_of_a_table_whose_name_is_long_enough_to_be_cut_");
    for (const QString& name : {QString("orders"), QString("items")}) {
        PMTableNormal* t = table(*from, tableName(source, name));
        column(t, "id", integer)->setMandatory(true);
        column(t, "code", textType(source), "20")->setMandatory(true);
        PMColumn* qty = column(t, "qty", integer);
        qty->setServerCheckName("qty_positive");
        qty->setServerCheck("CHECK (qty > 0)");
        column(t, "code_id", integer);
        key(t, longKey + name, 1, {"id"});
        if (name == "orders")
            index(t, "code", {"code"}, true);
        else
            key(t, "code", 2, {"code"});
        reference(*from, t, code, "fk_" + name + "_code", {{"code_id", "id"}});
    }
    QStringList messages;
    std::unique_ptr<PMModel> to = converted(from.get(), target, &messages);
    const QString script = scriptOf(to.get());
    const QString told = messages.join('\n');

    if (target == "PostgreSQL") {
        // The keys "code" take new names beside the table "code"; both checks keep theirs.
        QVERIFY2(told.contains(QRegularExpression("WARNING code renamed to code_2: this database takes the name "
                                                  "once, and another object of the same namespace has it")),
            qPrintable(told));
        QVERIFY2(told.contains("shortened to " + longKey.left(61) + "_2"), qPrintable(told));
        QVERIFY2(!told.contains("qty_positive"), qPrintable(told));
        VT_REQUIRE_DATA_SOURCE(pg, QStringLiteral("pg"));
        QCOMPARE(runClient(pg, QStringLiteral("vantorel_test"),
                     QStringLiteral("DROP DATABASE IF EXISTS vtunique_pg;\nCREATE DATABASE vtunique_pg;\n")),
            QString());
        QCOMPARE(runClient(pg, QStringLiteral("vtunique_pg"), QStringLiteral("CREATE SCHEMA vtnames;\n")),
            QString());
        QCOMPARE(runClient(pg, QStringLiteral("vtunique_pg"), script), QString());
        QCOMPARE(runClient(pg, QStringLiteral("vtunique_pg"), script), QString());
        QStringList listing;
        QCOMPARE(runClient(pg, QStringLiteral("vtunique_pg"),
                     QStringLiteral("SELECT count(*) FROM pg_constraint c JOIN pg_namespace n ON n.oid = "
                                    "c.connamespace WHERE n.nspname = 'vtnames';\n"),
                     &listing),
            QString());
        // Three primary keys, two unique keys, two foreign keys and two checks.
        QCOMPARE(listing.value(0).trimmed(), QString("9"));
        runClient(pg, QStringLiteral("vantorel_test"), QStringLiteral("DROP DATABASE IF EXISTS vtunique_pg;\n"));
    } else if (target == "MySQL") {
        VT_REQUIRE_DATA_SOURCE(maria, QStringLiteral("maria"));
        pgserver::Session session;
        QVERIFY(session.doConnect(maria));
        QCOMPARE(run(session.connection, "DROP DATABASE IF EXISTS vtnames"), QString());
        QCOMPARE(run(session.connection, "CREATE DATABASE vtnames"), QString());
        QCOMPARE(runClient(maria, QStringLiteral("vtnames"), script), QString());
        QCOMPARE(runClient(maria, QStringLiteral("vtnames"), script), QString());
        // Unique keys and checks are named once per table: both tables keep "code".
        QCOMPARE(rows(session.connection,
                     "SELECT COUNT(*) FROM information_schema.table_constraints WHERE table_schema = 'vtnames' "
                     "AND constraint_name = 'code'"),
            QStringList({"2"}));
        run(session.connection, "DROP DATABASE IF EXISTS vtnames");
    } else {
        if (target == "Oracle") {
            const sqlplus::Script read = sqlplus::split(script);
            QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
        }
        // Each constraint (and in SQL Server each table beside them) is named once in the schema.
        QStringList names;
        QRegularExpression constraint(QStringLiteral("(?<!DROP )\\bCONSTRAINT\\s+[\"\\[]?([^\\s\"\\]]+)"));
        for (auto it = constraint.globalMatch(script); it.hasNext();)
            names << it.next().captured(1).toLower();
        QVERIFY2(names.contains("qty_positive") && names.contains("qty_positive_2"), qPrintable(script));
        if (target == "SQL Server") {
            QRegularExpression created(QStringLiteral("CREATE TABLE vtnames\\.(\\S+)"));
            for (auto it = created.globalMatch(script); it.hasNext();)
                names << it.next().captured(1).toLower();
        }
        QStringList once = names;
        once.removeDuplicates();
        QCOMPARE(names.size(), once.size());
        QVERIFY2(names.size() >= 9, qPrintable(script));
    }
}

QTEST_MAIN(TestConversionNames)
#include "tst_conversionnames.moc"
