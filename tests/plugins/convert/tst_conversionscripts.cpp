// The scripts that a conversion through the logical model leads to run as written. A MariaDB
// shop of numbered keys (BIGINT UNSIGNED, INT UNSIGNED, INT) and foreign keys to them, carried to
// Oracle and back, runs twice on MariaDB with integer keys that number their rows, also where the
// Oracle model knows nothing of their ranges; its check named with a point is written as one name
// in SQL Server. A PostgreSQL column of a domain over an enumeration goes back to PostgreSQL
// without a check it did not have, and from another dialect with a check of its values that
// compares them as texts; each script runs twice on PostgreSQL. Oracle and SQL Server give another
// database's arrays and enumerations a text that holds their values, and the General page says
// so. A logical domain named as a built-in type is renamed in the dialects that have the type,
// with a line on the General page, and the PostgreSQL script runs twice.
#include "ConversionFixture.h"
#include "DialectModel.h"
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "MSSModel.h"
#include "MYColumn.h"
#include "MYModel.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMTableNormal.h"
#include "ServerClient.h"
#include "SqlPlusScript.h"
#include "VtTest.h"

#include <QMap>
#include <QRegularExpression>
#include <memory>

using pgserver::rows;
using pgserver::run;
using serverclient::runClient;

namespace {

const QString pgHome = conversionfixture::pgDatabase();

// `source` carried through a logical model into a model of `dialect`; the General page's lines of
// both steps, "SEVERITY text", go to `lines`.
std::unique_ptr<PMModel> carried(PMModel* source, const QString& dialect, QStringList* lines = nullptr)
{
    if (dialect == QLatin1String("PostgreSQL"))
        return conversionfixture::converted<PGModel>(source, lines);
    if (dialect == QLatin1String("MySQL"))
        return conversionfixture::converted<MYModel>(source, lines);
    if (dialect == QLatin1String("Oracle"))
        return conversionfixture::converted<ORAModel>(source, lines);
    return conversionfixture::converted<MSSModel>(source, lines);
}

// Runs `sql` on the connection and commits it; the server's message on failure.
QString committed(OdixConnection* connection, const QString& sql)
{
    const QString error = run(connection, sql);
    connection->doCommit();
    return error;
}

// The MariaDB shop: keys numbered in three integer types, a key of two columns whose first one
// refers to the largest, foreign keys to each, and a check named with a point.
const char* const shop[] = {
    "CREATE TABLE account (id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40) NOT NULL)",
    "CREATE TABLE region (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, name VARCHAR(40))",
    "CREATE TABLE tag (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, tiny SMALLINT UNSIGNED, "
    "CONSTRAINT `chk.tiny` CHECK (tiny < 1000))",
    "CREATE TABLE address (account_id BIGINT UNSIGNED NOT NULL, line_no INT NOT NULL, region_id INT UNSIGNED, "
    "PRIMARY KEY (account_id, line_no), CONSTRAINT fk_address_account FOREIGN KEY (account_id) "
    "REFERENCES account (id), CONSTRAINT fk_address_region FOREIGN KEY (region_id) REFERENCES region (id))",
    "CREATE TABLE invoice (id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, account_id BIGINT UNSIGNED, "
    "tag_id INT, CONSTRAINT fk_invoice_account FOREIGN KEY (account_id) REFERENCES account (id), "
    "CONSTRAINT fk_invoice_tag FOREIGN KEY (tag_id) REFERENCES tag (id))",
};

} // namespace

class TestConversionScripts : public QObject
{
    Q_OBJECT

    pgserver::Session pg;
    pgserver::Session maria;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void numberedKeysThroughOracle_data();
    void numberedKeysThroughOracle();
    void checkNamedWithPointInSqlServer();
    void enumerationDomainChecksRun_data();
    void enumerationDomainChecksRun();
    void arraysAndEnumerationsAsTexts_data();
    void arraysAndEnumerationsAsTexts();
    void domainNamedAsBuiltInType_data();
    void domainNamedAsBuiltInType();
};

void TestConversionScripts::initTestCase()
{
    vttest::freshHome();
}

void TestConversionScripts::cleanupTestCase()
{
    if (maria.connection) {
        run(maria.connection, "DROP DATABASE IF EXISTS vtconv_shop");
        run(maria.connection, "DROP DATABASE IF EXISTS vtconv_shop2");
    }
    if (pg.connection) {
        committed(pg.connection, "DROP SCHEMA IF EXISTS vtconv_mood CASCADE");
        committed(pg.connection, "DROP SCHEMA IF EXISTS vtconv_arr CASCADE");
    }
}

void TestConversionScripts::numberedKeysThroughOracle_data()
{
    QTest::addColumn<bool>("ranges");
    QTest::newRow("with the ranges Oracle kept") << true;
    QTest::newRow("without ranges") << false;
}

// MariaDB to Oracle and back: every table is made, twice, with its numbered key of an integer
// type (its own unsigned type again while the Oracle model keeps the ranges, else the integer
// that holds the digits of its NUMBER) and the foreign keys of the same types.
void TestConversionScripts::numberedKeysThroughOracle()
{
    QFETCH(bool, ranges);
    VT_REQUIRE_DATA_SOURCE(ds, "maria");
    QVERIFY(maria.doConnect(ds));
    QCOMPARE(run(maria.connection, "DROP DATABASE IF EXISTS vtconv_shop"), QString());
    QCOMPARE(run(maria.connection, "CREATE DATABASE vtconv_shop"), QString());
    QCOMPARE(run(maria.connection, "USE vtconv_shop"), QString());
    for (const char* sql : shop)
        QCOMPARE(run(maria.connection, QString::fromLatin1(sql)), QString());
    MYModel my(nullptr);
    QStringList names = my.getTableNames(maria.connection).filter(QRegularExpression("^vtconv_shop\\."));
    for (const QString& name : std::as_const(names))
        my.getNewTable(QPoint(0, 0))->doLoad(maria.connection, name);
    my.doLoadReferences(maria.connection, names);
    QCOMPARE(my.getModels(QString(), QString(), "PMTableNormal", -1).size(), size_t(5));

    std::unique_ptr<PMModel> ora = carried(&my, "Oracle");
    if (!ranges) {
        // An Oracle model of its own knows its NUMBER columns, not the ranges a MySQL one gave.
        for (MVCModel* column : ora->getModels(QString(), QString(), "PMColumn", -1)) {
            static_cast<PMColumn*>(column)->setMinimum(QString());
            static_cast<PMColumn*>(column)->setMaximum(QString());
        }
    }
    QStringList lines;
    std::unique_ptr<PMModel> back = carried(ora.get(), "MySQL", &lines);
    const QString script = conversionfixture::scriptOf(back.get());
    QVERIFY2(!script.contains("DECIMAL"), qPrintable(script));

    QCOMPARE(run(maria.connection, "DROP DATABASE IF EXISTS vtconv_shop2"), QString());
    QCOMPARE(run(maria.connection, "CREATE DATABASE vtconv_shop2"), QString());
    QCOMPARE(runClient(ds, "vtconv_shop2", script), QString());
    QCOMPARE(runClient(ds, "vtconv_shop2", script), QString());
    // Each numbered key is of an integer type, and each column that refers to one is of its type.
    QMap<QString, QString> types;
    for (const QString& row : rows(maria.connection,
             "SELECT CONCAT(table_name, '.', column_name, '|', column_type, '|', extra) FROM "
             "information_schema.columns WHERE table_schema = 'vtconv_shop2'")) {
        const QStringList parts = row.split('|');
        types.insert(parts.at(0), parts.at(1) + (parts.at(2).isEmpty() ? QString() : ' ' + parts.at(2)));
    }
    static const QRegularExpression integer(QStringLiteral("^(tiny|small|medium|big)?int\\(\\d+\\)( unsigned)? auto_increment$"));
    for (const char* key : {"account.id", "invoice.id", "region.id", "tag.id"})
        QVERIFY2(integer.match(types.value(key)).hasMatch(), qPrintable(QString(key) + ' ' + types.value(key)));
    const std::pair<const char*, const char*> refers[] = {{"address.account_id", "account.id"},
        {"invoice.account_id", "account.id"}, {"address.region_id", "region.id"}, {"invoice.tag_id", "tag.id"}};
    for (const auto& [column, key] : refers)
        QCOMPARE(types.value(column) + " auto_increment", types.value(key));
    // With the ranges each key is its own unsigned type again.
    if (ranges) {
        QCOMPARE(types.value("account.id"), QString("bigint(20) unsigned auto_increment"));
        QCOMPARE(types.value("region.id"), QString("int(10) unsigned auto_increment"));
    }
    QCOMPARE(rows(maria.connection,
                 "SELECT COUNT(*) FROM information_schema.referential_constraints WHERE constraint_schema = "
                 "'vtconv_shop2'"),
        QStringList("4"));
    // The keys number the rows they take.
    QCOMPARE(runClient(ds, "vtconv_shop2",
                 "INSERT INTO account (name) VALUES ('a');\nINSERT INTO invoice (account_id) VALUES (1);\n"),
        QString());
    if (!ranges)
        QVERIFY2(lines.contains("WARNING vtconv_shop.account.id takes BIGINT UNSIGNED in place of DECIMAL(20): this database "
                                "numbers the values of integer columns only"),
            qPrintable(lines.join('\n')));
}

// A check that MariaDB names with a point reaches SQL Server as one name between brackets.
void TestConversionScripts::checkNamedWithPointInSqlServer()
{
    MYModel my(nullptr);
    PMTableNormal* tag = my.getNewTable(QPoint(0, 0));
    tag->setName("vtconv_shop.tag");
    PMColumn* tiny = tag->getNewColumn();
    tiny->setName("tiny");
    tiny->setDataType("SMALLINT");
    tiny->setServerCheckName("chk.tiny");
    tiny->setServerCheck("`tiny` < 1000");
    std::unique_ptr<PMModel> mss = carried(&my, "SQL Server");
    const QString script = conversionfixture::scriptOf(mss.get());
    QVERIFY2(script.contains("ADD \n   CONSTRAINT [chk.tiny] CHECK (tiny < 1000);"), qPrintable(script));
    std::unique_ptr<PMModel> ora = carried(&my, "Oracle");
    QVERIFY2(conversionfixture::scriptOf(ora.get()).contains("CONSTRAINT \"chk.tiny\"\n CHECK (\"tiny\" < 1000);"),
        qPrintable(conversionfixture::scriptOf(ora.get())));
}

void TestConversionScripts::enumerationDomainChecksRun_data()
{
    QTest::addColumn<QStringList>("trip");
    QTest::newRow("PostgreSQL") << QStringList();
    QTest::newRow("through MySQL") << QStringList({"MySQL"});
    QTest::newRow("through Oracle") << QStringList({"Oracle"});
    QTest::newRow("through SQL Server") << QStringList({"SQL Server"});
}

// A column whose type is a domain over an enumeration, reverse engineered and carried back to
// PostgreSQL (directly or through another dialect): the check of its values runs twice, and
// holds to them.
void TestConversionScripts::enumerationDomainChecksRun()
{
    QFETCH(QStringList, trip);
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    QVERIFY(pg.doConnect(ds));
    const QString types = "CREATE TYPE vtconv_mood.mood AS ENUM ('sad', 'ok', 'it''s fine');\n"
                          "CREATE DOMAIN vtconv_mood.moodd AS vtconv_mood.mood;\n";
    for (const QString& sql : {QString("DROP SCHEMA IF EXISTS vtconv_mood CASCADE"), QString("CREATE SCHEMA vtconv_mood"),
             types,
             QString("CREATE TABLE vtconv_mood.diary (day_no integer PRIMARY KEY, mood vtconv_mood.moodd, "
                     "plain vtconv_mood.mood)")})
        QCOMPARE(committed(pg.connection, sql), QString());
    PGModel model(nullptr);
    model.getNewDomain()->doLoad(pg.connection, "vtconv_mood.moodd");
    model.getNewTable(QPoint(0, 0))->doLoad(pg.connection, "vtconv_mood.diary");
    std::unique_ptr<PMModel> back;
    PMModel* from = &model;
    std::unique_ptr<PMModel> between;
    for (const QString& dialect : trip) {
        between = carried(from, dialect);
        from = between.get();
    }
    back = carried(from, "PostgreSQL");
    const QString script = conversionfixture::scriptOf(back.get());
    // Straight back, the column of the domain over the enumeration takes no check the source did
    // not have; from another dialect it compares its values as texts.
    if (trip.isEmpty())
        QVERIFY2(!script.contains("CHECK (mood"), qPrintable(script));
    else
        QVERIFY2(script.contains(QRegularExpression("CHECK \\(mood(::text)? IN \\('sad', 'ok', 'it''s fine'\\)\\)")),
            qPrintable(script));

    // Into a fresh database that has the enumeration the model names, twice.
    const QString database = QStringLiteral("vtconv_mood");
    QCOMPARE(runClient(ds, pgHome, "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    const QString prepared = trip.isEmpty() ? "CREATE SCHEMA vtconv_mood;\nCREATE TYPE vtconv_mood.mood AS ENUM "
                                              "('sad', 'ok', 'it''s fine');\n"
                                            : "CREATE SCHEMA vtconv_mood;\n";
    QCOMPARE(runClient(ds, database, prepared), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    QCOMPARE(runClient(ds, database, "INSERT INTO vtconv_mood.diary (day_no, mood) VALUES (1, 'it''s fine');\n"),
        QString());
    QVERIFY(!runClient(ds, database, "INSERT INTO vtconv_mood.diary (day_no, mood) VALUES (2, 'glad');\n").isEmpty());
    runClient(ds, pgHome, "DROP DATABASE IF EXISTS " + database + ";\n");
}

void TestConversionScripts::arraysAndEnumerationsAsTexts_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("domains");
    QTest::newRow("Oracle") << "Oracle"
                            << QStringList({"\"mood\" VARCHAR2(9)", "\"moods\" CLOB", "\"felt\" \"vtconv_arr\".\"moodd\"",
                                   "\"counts\" \"vtconv_arr\".\"counts\""})
                            << QStringList({"\"moodd\"  VARCHAR2(9)", "\"counts\"  CLOB"});
    QTest::newRow("SQL Server") << "SQL Server"
                                << QStringList({"mood NVARCHAR(9)", "moods VARCHAR(MAX)", "felt NVARCHAR(9)",
                                       "counts TEXT"})
                                << QStringList({"CREATE TYPE vtconv_arr.moodd FROM NVARCHAR(9);",
                                       "CREATE TYPE vtconv_arr.counts FROM TEXT;"});
}

// PostgreSQL's arrays and enumerations, as columns' types and under domains, reach Oracle and
// SQL Server as texts that hold their values: a text of the longest label where the labels are
// known, else a long text. No type of the source stands in the script, no object type or user
// type is left out, and the General page names each one that changed.
void TestConversionScripts::arraysAndEnumerationsAsTexts()
{
    QFETCH(QString, dialect);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, domains);
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    QVERIFY(pg.doConnect(ds));
    for (const char* sql : {"DROP SCHEMA IF EXISTS vtconv_arr CASCADE", "CREATE SCHEMA vtconv_arr",
             "CREATE TYPE vtconv_arr.mood AS ENUM ('sad', 'ok', 'it''s fine')",
             "CREATE DOMAIN vtconv_arr.moodd AS vtconv_arr.mood",
             "CREATE DOMAIN vtconv_arr.counts AS integer[]",
             "CREATE TABLE vtconv_arr.diary (id integer PRIMARY KEY, mood vtconv_arr.mood, moods vtconv_arr.mood[], "
             "scores integer[], labels text[][], felt vtconv_arr.moodd, counts vtconv_arr.counts)"})
        QCOMPARE(committed(pg.connection, QString::fromLatin1(sql)), QString());
    PGModel model(nullptr);
    for (const char* domain : {"vtconv_arr.moodd", "vtconv_arr.counts"})
        model.getNewDomain()->doLoad(pg.connection, domain);
    model.getNewTable(QPoint(0, 0))->doLoad(pg.connection, "vtconv_arr.diary");
    committed(pg.connection, "DROP SCHEMA IF EXISTS vtconv_arr CASCADE");

    QStringList lines;
    std::unique_ptr<PMModel> target = carried(&model, dialect, &lines);
    QStringList warnings;
    const QMetaObject::Connection link = QObject::connect(target.get(), &PMModel::signalMessageGeneration,
        [&warnings](const QString& severity, const QString& text) { warnings << severity + ' ' + text; });
    const QString script = conversionfixture::scriptOf(target.get());
    QObject::disconnect(link);
    QVERIFY2(warnings.filter("WARNING").isEmpty(), qPrintable(warnings.join('\n')));
    for (const QString& column : columns)
        QVERIFY2(script.contains("\n  " + column), qPrintable(column + "\n" + script));
    for (const QString& domain : domains)
        QVERIFY2(script.contains(domain), qPrintable(domain + "\n" + script));
    for (const char* source : {"[]", "vtconv_arr.mood ", "vtconv_arr.mood\n", "vtconv_arr\".\"mood\"\n"})
        QVERIFY2(!script.contains(QLatin1String(source)), qPrintable(QString(source) + "\n" + script));
    if (dialect == "Oracle") {
        // A column of an object type compares the type's attribute with its values.
        QVERIFY2(script.contains("CHECK (\"felt\".\"moodd\" IN ('sad', 'ok', 'it''s fine'));"), qPrintable(script));
        const sqlplus::Script read = sqlplus::split(script);
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
    }
    // The General page names what changed.
    for (const QString& line : {QString("vtconv_arr.diary.moods takes "), QString("vtconv_arr.diary.mood takes "),
             QString("vtconv_arr.moodd takes "), QString("vtconv_arr.counts takes ")})
        QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(line + "\n" + lines.join('\n')));
}

void TestConversionScripts::domainNamedAsBuiltInType_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("PostgreSQL, money") << "PostgreSQL" << "money" << "money_2";
    QTest::newRow("PostgreSQL, Money quoted") << "PostgreSQL" << "Money" << "";
    QTest::newRow("PostgreSQL, text") << "PostgreSQL" << "text" << "text_2";
    QTest::newRow("SQL Server, Money") << "SQL Server" << "Money" << "Money_2";
    QTest::newRow("Oracle, money quoted") << "Oracle" << "money" << "";
    QTest::newRow("Oracle, NUMBER") << "Oracle" << "NUMBER" << "NUMBER_2";
}

// A logical domain named as a type the target has built in: the target would read the name as
// the type (PostgreSQL's DROP DOMAIN IF EXISTS money stops at the type money), so the domain
// takes a name of its own, the General page says which, Validate has nothing left to report,
// and the PostgreSQL script runs twice with its column of the domain.
void TestConversionScripts::domainNamedAsBuiltInType()
{
    QFETCH(QString, dialect);
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    LMModel logical(nullptr);
    LMDomain* domain = logical.getNewDomain();
    domain->setName(name);
    domain->setDataType("DECIMAL");
    domain->setLength("12");
    domain->setScale("2");
    LMEntityNormal* entity = logical.getNewEntity(QPoint(0, 0));
    entity->setName("vtconv_money.invoice");
    LMDataItem* item = logical.getNewDataItem();
    item->setName("total");
    item->doUsesAdd(domain);
    domain->doUsedByAdd(item);
    LMAttribute* attribute = entity->getNewAttribute();
    attribute->setName("total");
    attribute->doUsesAdd(item);
    item->doUsedByAdd(attribute);

    std::unique_ptr<PMModel> model = newModel(dialect);
    QStringList lines;
    QObject::connect(model.get(), &MVCModel::signalMessageGeneral,
        [&lines](const QString& severity, const QString& text) { lines << severity + ' ' + text; });
    model->doLoad(&logical);
    const std::list<MVCModel*> made = model->getModels(QString(), QString(), "PMDomain", -1);
    QCOMPARE(made.size(), size_t(1));
    auto* physical = static_cast<PMDomain*>(made.front());
    QCOMPARE(physical->getName(), renamed.isEmpty() ? name : renamed);
    const QString line = "WARNING " + name + " renamed to " + renamed
        + ": this database has a data type of that name, which the domain's statements and columns would "
          "name instead";
    QCOMPARE(lines.contains(line), !renamed.isEmpty());
    QVERIFY(!physical->getNamedAsDataType());
    QCOMPARE(static_cast<PMTableNormal*>(model->getModels(QString(), QString(), "PMTableNormal", -1).front())
                 ->getColumn("total")
                 ->getDomain(),
        physical);
    if (dialect != "PostgreSQL")
        return;

    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    const QString script = conversionfixture::scriptOf(model.get());
    const QString database = QStringLiteral("vtconv_money");
    QCOMPARE(runClient(ds, pgHome, "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(ds, database, "CREATE SCHEMA vtconv_money;\n"), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    QStringList domains;
    QCOMPARE(runClient(ds, database,
                 "SELECT domain_name || ' ' || numeric_precision || ',' || numeric_scale FROM "
                 "information_schema.columns WHERE table_name = 'invoice';\n",
                 &domains),
        QString());
    QCOMPARE(domains, QStringList((renamed.isEmpty() ? name : renamed) + " 12,2"));
    runClient(ds, pgHome, "DROP DATABASE IF EXISTS " + database + ";\n");
}

VT_TEST_MAIN(TestConversionScripts)
#include "tst_conversionscripts.moc"
