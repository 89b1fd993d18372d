// Every type that a designer reverse engineers from the PostgreSQL and the MariaDB test servers,
// carried through the logical model into each dialect: each column lands as the same type, or as
// the nearest type of the target that holds every value, which the General page names. The
// PostgreSQL and MariaDB scripts run twice, and the values put into the source come back equal
// from the tables they make (fractions of a second, intervals, arrays). Keys keep their own
// types and actions, generated columns and automatic updates go where the target has them, and
// every check of the source (a column's own beside a table check, a domain's, a partition's, the
// labels of an enumeration under a domain) is kept.
#include "ConversionFixture.h"
#include "LMModel.h"
#include "MSSModel.h"
#include "MYColumn.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "ServerClient.h"
#include "SqlPlusScript.h"

#include <QRegularExpression>
#include <algorithm>

using pgserver::rows;
using pgserver::run;
using serverclient::runClient;
using namespace conversionfixture;

namespace {

// A column of a type, a value of it as the source's server reads it, and the type each dialect
// gives it through the logical model, as the model writes it.
struct TypeCase
{
    const char* column;
    const char* declared;
    const char* value;
    const char* postgres;
    const char* mysql;
    const char* oracle;
    const char* sqlServer;
    // Whether the target holds the values only as a text of them (the General page names it)
    // in MySQL, Oracle and SQL Server.
    bool substitute;
};

// PostgreSQL's types. Back in PostgreSQL each is the type it was; a type without counterpart
// elsewhere (an interval, text search, XML, a range, an array) is the text of its values there.
const TypeCase pgCases[] = {
    {"c_smallint", "smallint", "-32768", "smallint", "SMALLINT", "NUMBER(5)", "SMALLINT", false},
    {"c_integer", "integer", "2147483647", "integer", "INTEGER", "NUMBER(10)", "INTEGER", false},
    {"c_bigint", "bigint", "-9223372036854775808", "bigint", "BIGINT", "NUMBER(19)", "BIGINT", false},
    {"c_numeric", "numeric(10,2)", "12345678.91", "numeric(10,2)", "NUMERIC(10,2)", "NUMBER(10,2)", "NUMERIC(10,2)",
        false},
    {"c_real", "real", "1.5", "real", "REAL", "NUMBER", "REAL", false},
    {"c_double", "double precision", "2.25", "double precision", "DOUBLE", "NUMBER", "DOUBLE PRECISION", false},
    {"c_money", "money", "'12.34'", "money", "DECIMAL(19,2)", "NUMBER(19,2)", "DECIMAL(19,2)", false},
    {"c_bool", "boolean", "true", "boolean", "BOOL", "NUMBER(1)", "BIT", false},
    {"c_char", "character(5)", "'abc'", "character(5)", "CHAR(5)", "CHAR(5)", "CHAR(5)", false},
    {"c_varchar", "character varying(20)", "'abc'", "character varying(20)", "VARCHAR(20)", "VARCHAR2(20)",
        "VARCHAR(20)", false},
    {"c_text", "text", "'long text'", "text", "LONGTEXT", "CLOB", "VARCHAR(MAX)", false},
    {"c_bytea", "bytea", "'\\x00ff'", "bytea", "LONGBLOB", "BLOB", "VARBINARY(MAX)", false},
    {"c_date", "date", "'2024-02-29'", "date", "DATE", "DATE", "DATE", false},
    {"c_time", "time", "'04:05:06.123456'", "time without time zone", "TIME(6)", "DATE", "TIME(6)", false},
    {"c_time3", "time(3)", "'04:05:06.789'", "time(3) without time zone", "TIME(3)", "DATE", "TIME(3)", false},
    {"c_ts", "timestamp", "'2024-01-02 03:04:05.123456'", "timestamp without time zone", "DATETIME(6)",
        "TIMESTAMP(6)", "DATETIME2(6)", false},
    {"c_ts3", "timestamp(3)", "'2024-01-02 03:04:05.678'", "timestamp(3) without time zone", "DATETIME(3)",
        "TIMESTAMP(3)", "DATETIME2(3)", false},
    {"c_tstz", "timestamp with time zone", "'2024-01-02 03:04:05.5+00'", "timestamp with time zone", "DATETIME(6)",
        "TIMESTAMP(6)WITH TIME ZONE", "DATETIMEOFFSET(6)", false},
    {"c_interval", "interval", "'1 year 2 mons 3 days 04:05:06.789'", "interval", "VARCHAR(80)", "VARCHAR2(80)",
        "VARCHAR(80)", true},
    {"c_uuid", "uuid", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "uuid", "CHAR(36)", "CHAR(36)", "UNIQUEIDENTIFIER",
        false},
    {"c_jsonb", "jsonb", "'{\"a\": 1}'", "jsonb", "JSON", "CLOB", "NVARCHAR(MAX)", false},
    {"c_inet", "inet", "'192.168.0.1/24'", "inet", "VARCHAR(43)", "VARCHAR2(43)", "VARCHAR(43)", true},
    {"c_xml", "xml", "'<a>1</a>'", "xml", "LONGTEXT", "CLOB", "VARCHAR(MAX)", true},
    {"c_tsvector", "tsvector", "'a fat cat'", "tsvector", "LONGTEXT", "CLOB", "VARCHAR(MAX)", true},
    {"c_bit", "bit(3)", "B'101'", "bit(3)", "VARCHAR(3)", "VARCHAR2(3)", "VARCHAR(3)", true},
    {"c_range", "int4range", "'[1,5)'", "int4range", "LONGTEXT", "CLOB", "VARCHAR(MAX)", true},
    {"c_texts", "text[]", "'{a,\"b c\"}'", "text[]", "LONGTEXT", "CLOB", "VARCHAR(MAX)", true},
    {"c_ints", "integer[]", "'{1,2,3}'", "integer[]", "LONGTEXT", "CLOB", "VARCHAR(MAX)", true},
    {"c_grid", "integer[][]", "'{{1,2},{3,4}}'", "integer[][]", "LONGTEXT", "CLOB", "VARCHAR(MAX)", true},
};

// MySQL's types, as MariaDB keeps them. Back in MySQL each is the type it was.
const TypeCase myCases[] = {
    {"c_tiny", "TINYINT", "-128", "smallint", "TINYINT(4)", "NUMBER(3)", "SMALLINT", false},
    {"c_bool", "BOOL", "1", "boolean", "TINYINT(1)", "NUMBER(1)", "BIT", false},
    {"c_small", "SMALLINT", "-32768", "smallint", "SMALLINT(6)", "NUMBER(5)", "SMALLINT", false},
    {"c_medium", "MEDIUMINT", "-8388608", "integer", "MEDIUMINT(9)", "NUMBER(10)", "INTEGER", false},
    {"c_int", "INT", "2147483647", "integer", "INT(11)", "NUMBER(10)", "INTEGER", false},
    {"c_big", "BIGINT", "-9223372036854775808", "bigint", "BIGINT(20)", "NUMBER(19)", "BIGINT", false},
    {"c_decimal", "DECIMAL(10,2)", "12345678.91", "decimal(10,2)", "DECIMAL(10,2)", "NUMBER(10,2)", "DECIMAL(10,2)",
        false},
    {"c_float", "FLOAT", "1.5", "real", "FLOAT", "NUMBER", "REAL", false},
    {"c_double", "DOUBLE", "2.25", "double precision", "DOUBLE", "NUMBER", "DOUBLE PRECISION", false},
    {"c_bits", "BIT(8)", "b'10100101'", "smallint", "BIT(8)", "NUMBER(5)", "SMALLINT", true},
    {"c_date", "DATE", "'2024-02-29'", "date", "DATE", "DATE", "DATE", false},
    {"c_datetime", "DATETIME", "'2024-01-02 03:04:05'", "timestamp without time zone", "DATETIME", "TIMESTAMP",
        "DATETIME2", false},
    {"c_datetime3", "DATETIME(3)", "'2024-01-02 03:04:05.678'", "timestamp(3) without time zone", "DATETIME(3)",
        "TIMESTAMP(3)", "DATETIME2(3)", false},
    {"c_stamp6", "TIMESTAMP(6) NULL", "'2024-01-02 03:04:05.123456'", "timestamp(6) without time zone",
        "TIMESTAMP(6)", "TIMESTAMP(6)", "DATETIME2(6)", false},
    {"c_time2", "TIME(2)", "'04:05:06.78'", "time(2) without time zone", "TIME(2)", "DATE", "TIME(2)", false},
    {"c_year", "YEAR", "2024", "integer", "YEAR(4)", "NUMBER(10)", "INTEGER", false},
    {"c_char", "CHAR(5)", "'abc'", "character(5)", "CHAR(5)", "CHAR(5)", "CHAR(5)", false},
    {"c_varchar", "VARCHAR(20)", "'abc'", "character varying(20)", "VARCHAR(20)", "VARCHAR2(20)", "VARCHAR(20)",
        false},
    {"c_tinytext", "TINYTEXT", "'abc'", "character varying(255)", "TINYTEXT", "VARCHAR2(255)", "VARCHAR(255)", false},
    {"c_text", "TEXT", "'abc'", "text", "TEXT", "CLOB", "VARCHAR(MAX)", false},
    {"c_longtext", "LONGTEXT", "'abc'", "text", "LONGTEXT", "CLOB", "VARCHAR(MAX)", false},
    {"c_binary", "BINARY(4)", "x'00ff00ff'", "bytea", "BINARY(4)", "RAW(4)", "BINARY(4)", false},
    {"c_varbinary", "VARBINARY(16)", "x'00ff'", "bytea", "VARBINARY(16)", "RAW(16)", "VARBINARY(16)", false},
    {"c_blob", "BLOB", "x'00ff'", "bytea", "BLOB", "BLOB", "VARBINARY(MAX)", false},
    {"c_enum", "ENUM('red','green')", "'green'", "character varying(5)", "ENUM", "VARCHAR2(5)", "VARCHAR(5)", false},
    {"c_set", "SET('a','b','c')", "'a,c'", "character varying(5)", "SET", "VARCHAR2(5)", "VARCHAR(5)", true},
    {"c_json", "JSON", "'{\"a\": 1}'", "jsonb", "JSON", "CLOB", "NVARCHAR(MAX)", false},
};

// A model carried into `Target`'s dialect through a logical model saved to its file and read
// again.
template<typename Target> std::unique_ptr<Target> carriedInto(PMModel* source, QStringList* messages)
{
    return converted<Target>(source, messages, true);
}

PMTableNormal* tableOf(PMModel* model, const QString& bareName)
{
    for (MVCModel* m : model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1)) {
        if (m->getName().section('.', -1) == bareName)
            return static_cast<PMTableNormal*>(m);
    }
    return nullptr;
}

// The type of a column as its model writes it, with the array's brackets.
QString typeText(PMColumn* column)
{
    if (column->getDomain())
        return column->getDomain()->getName();
    QString type = column->getDataTypeWithArgs().isEmpty() ? column->getDataType() : column->getDataTypeWithArgs();
    // MySQL writes the arguments that its grammar has no place for (a time's fractions).
    if (qobject_cast<MYColumn*>(column))
        type = MYColumn::getTypeText(column->getDataType(), column->getDataTypeWithArgs(), column->getLength(),
            column->getPrecision1(), column->getScale());
    const QString vector = column->getVector();
    if (!vector.isEmpty())
        type += vector.startsWith('[') ? vector : '[' + vector + ']';
    return type;
}

// "column type" for each case whose type in `model`'s table `table` is not the one stated.
QStringList typeFaults(PMModel* model, const QString& table, const TypeCase* cases, size_t count,
    const char* TypeCase::*expected)
{
    QStringList faults;
    PMTableNormal* t = tableOf(model, table);
    if (!t)
        return {"no table " + table};
    for (size_t i = 0; i < count; ++i) {
        PMColumn* column = t->getColumn(QString::fromLatin1(cases[i].column));
        const QString made = column ? typeText(column) : QStringLiteral("(none)");
        if (made != QLatin1String(cases[i].*expected))
            faults << QStringLiteral("%1: %2, not %3").arg(cases[i].column, made, cases[i].*expected);
    }
    return faults;
}

// `text`, shown in the test's log when it is not empty (a server's message in full).
QString shown(const QString& text)
{
    if (!text.isEmpty())
        qWarning("%s", qPrintable(text));
    return text;
}

// A model carried into each dialect, with the messages of each trip.
struct Carried
{
    QStringList pgMessages;
    QStringList myMessages;
    QStringList oraMessages;
    QStringList mssMessages;
    std::unique_ptr<PGModel> pg;
    std::unique_ptr<MYModel> my;
    std::unique_ptr<ORAModel> ora;
    std::unique_ptr<MSSModel> mss;

    explicit Carried(PMModel* source)
        : pg(carriedInto<PGModel>(source, &pgMessages))
        , my(carriedInto<MYModel>(source, &myMessages))
        , ora(carriedInto<ORAModel>(source, &oraMessages))
        , mss(carriedInto<MSSModel>(source, &mssMessages))
    { }

    // Each case whose type is not the one stated for a dialect; each case whose substitute the
    // General page of a dialect other than `dialect` (the source's) does not name, or names
    // where it is none; and each type a dialect does not know.
    template<size_t count> QStringList faults(const TypeCase (&cases)[count], const QString& dialect) const
    {
        QStringList list = typeFaults(pg.get(), "kinds", cases, count, &TypeCase::postgres)
            + typeFaults(my.get(), "kinds", cases, count, &TypeCase::mysql)
            + typeFaults(ora.get(), "kinds", cases, count, &TypeCase::oracle)
            + typeFaults(mss.get(), "kinds", cases, count, &TypeCase::sqlServer);
        const std::pair<QString, const QStringList*> targets[] = {{QStringLiteral("PostgreSQL"), &pgMessages},
            {QStringLiteral("MySQL"), &myMessages}, {QStringLiteral("Oracle"), &oraMessages},
            {QStringLiteral("SQL Server"), &mssMessages}};
        for (const TypeCase& c : cases) {
            const QRegularExpression named("^WARNING [a-z_]+\\.kinds\\." + QString::fromLatin1(c.column) + " takes .* of "
                + dialect + ": this database has no such type$");
            for (const auto& [target, messages] : targets) {
                const bool expected = c.substitute && target != dialect;
                if ((messages->indexOf(named) >= 0) != expected)
                    list << target + ": " + c.column + (expected ? " not named" : " named");
            }
        }
        for (const auto& [target, messages] : targets)
            list << messages->filter(QStringLiteral("Unknown data type"));
        return list;
    }
};

// A time's or a number's text without the zeros that end its fractions.
QString normalValue(QString text)
{
    static const QRegularExpression zeros(QStringLiteral("(\\.\\d*?)0+\\b"));
    text.replace(zeros, QStringLiteral("\\1"));
    text.replace(QRegularExpression(QStringLiteral("\\.(?=\\D|$)")), QString());
    return text;
}

} // namespace

class TestConversionTypes : public QObject
{
    Q_OBJECT

private slots:
    void postgresTypesReachEveryDialect();
    void mysqlTypesReachEveryDialect();
    void postgresChecksKeepEachOne();
    void mysqlChecksKeepEachOne();
};

// A PostgreSQL table of every type, a parent with a small numbered key and a child whose
// foreign key of its own type refuses the parent's deletion (RESTRICT).
void TestConversionTypes::postgresTypesReachEveryDialect()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("pg"));
    const vttest::DataSource pgSource = ds;
    const QString database = QStringLiteral("vtconv_types");
    QStringList declared;
    QStringList columns;
    QStringList values;
    for (const TypeCase& c : pgCases) {
        declared << QString::fromLatin1(c.column) + ' ' + QString::fromLatin1(c.declared);
        columns << QString::fromLatin1(c.column);
        values << QString::fromLatin1(c.value);
    }
    const QString schema = "DROP SCHEMA IF EXISTS vtconv_types CASCADE;\nCREATE SCHEMA vtconv_types;\n"
                           "CREATE TABLE vtconv_types.kinds (id integer PRIMARY KEY, "
        + declared.join(", ")
        + ");\nCREATE TABLE vtconv_types.parent (parent_id smallserial PRIMARY KEY, name text);\n"
          "CREATE TABLE vtconv_types.child (child_id integer PRIMARY KEY, parent_id smallint NOT NULL "
          "REFERENCES vtconv_types.parent ON DELETE RESTRICT, other_id smallint REFERENCES vtconv_types.parent "
          "ON UPDATE CASCADE ON DELETE SET NULL);\n";
    const QString insert
        = "INSERT INTO vtconv_types.kinds (id, " + columns.join(", ") + ") VALUES (1, " + values.join(", ") + ");\n";
    QStringList selected;
    for (const QString& column : columns)
        selected << column + "::text";
    const QString select = "SELECT " + selected.join(" || '|' || ") + " FROM vtconv_types.kinds;\n";
    QCOMPARE(runClient(pgSource, pgDatabase(), schema + insert), QString());
    QStringList before;
    QCOMPARE(runClient(pgSource, pgDatabase(), select, &before), QString());

    pgserver::Session pg;
    QVERIFY(pg.doConnect(ds));
    PGModel source(nullptr);
    reverse(&source, pg.connection, {"vtconv_types.kinds", "vtconv_types.parent", "vtconv_types.child"}, {});
    runClient(pgSource, pgDatabase(), "DROP SCHEMA IF EXISTS vtconv_types CASCADE;\n");

    const Carried carried(&source);
    QCOMPARE(carried.faults(pgCases, QStringLiteral("PostgreSQL")).join('\n'), QString());
    // A trip back to PostgreSQL says nothing.
    QVERIFY2(carried.pgMessages.filter("WARNING").isEmpty(), qPrintable(carried.pgMessages.join('\n')));
    PGModel* back = carried.pg.get();
    MYModel* my = carried.my.get();
    ORAModel* ora = carried.ora.get();
    MSSModel* mss = carried.mss.get();
    const QStringList& oraMessages = carried.oraMessages;
    const QStringList& mssMessages = carried.mssMessages;

    // The key columns keep their own type; the numbered key its size; the actions go where the
    // target has them, and the General page names the others.
    for (PMModel* model : std::initializer_list<PMModel*>{back, my, ora, mss}) {
        PMTableNormal* child = tableOf(model, "child");
        PMTableNormal* parent = tableOf(model, "parent");
        QVERIFY(child && parent);
        QCOMPARE(typeText(child->getColumn("parent_id")), typeText(child->getColumn("other_id")));
        QVERIFY2(typeText(child->getColumn("parent_id")).contains("SMALLINT", Qt::CaseInsensitive)
                || typeText(child->getColumn("parent_id")) == "NUMBER(5)",
            qPrintable(typeText(child->getColumn("parent_id"))));
    }
    QCOMPARE(typeText(tableOf(back, "parent")->getColumn("parent_id")), QString("smallserial"));
    auto actions = [](PMModel* model) {
        QStringList list;
        for (MVCModel* m : model->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
            auto* key = static_cast<PMKey*>(m);
            if (key->getForeign())
                list << key->getName() + " " + key->getOnDelete() + "/" + key->getOnUpdate();
        }
        list.sort();
        return list;
    };
    QCOMPARE(actions(back),
        QStringList({"child_other_id_fkey SET NULL/CASCADE", "child_parent_id_fkey RESTRICT/"}));
    QCOMPARE(actions(my), QStringList({"child_other_id_fkey SET NULL/CASCADE", "child_parent_id_fkey RESTRICT/"}));
    QCOMPARE(actions(mss), QStringList({"child_other_id_fkey SET NULL/CASCADE", "child_parent_id_fkey /"}));
    QVERIFY2(mssMessages.contains("WARNING 1 foreign-key action not carried (NO ACTION refuses the change at the end "
                                  "of the statement): child_parent_id_fkey ON DELETE RESTRICT"),
        qPrintable(mssMessages.join('\n')));
    QCOMPARE(actions(ora), QStringList({"child_other_id_fkey SET NULL/", "child_parent_id_fkey /"}));
    QVERIFY2(oraMessages.contains("WARNING 1 foreign-key action not carried: child_other_id_fkey ON UPDATE CASCADE"),
        qPrintable(oraMessages.join('\n')));
    for (const QString& script : {scriptOf(ora)}) {
        const sqlplus::Script read = sqlplus::split(script);
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
    }

    // The PostgreSQL script runs twice into an empty database; the values come back equal.
    const QString pgScript = scriptOf(back);
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, "CREATE SCHEMA vtconv_types;\n"), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QStringList after;
    QCOMPARE(runClient(pgSource, database, insert + select, &after), QString());
    QCOMPARE(after, before);
    QStringList listing;
    QCOMPARE(runClient(pgSource, database,
                 "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'f' "
                 "ORDER BY 1;\n",
                 &listing),
        QString());
    QCOMPARE(listing,
        QStringList({"child_other_id_fkey FOREIGN KEY (other_id) REFERENCES vtconv_types.parent(parent_id) "
                     "ON UPDATE CASCADE ON DELETE SET NULL",
            "child_parent_id_fkey FOREIGN KEY (parent_id) REFERENCES vtconv_types.parent(parent_id) ON DELETE "
            "RESTRICT"}));
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");

    // The MySQL script runs twice on MariaDB; each value as PostgreSQL writes it comes back equal
    // (the fractions of a second, the interval and the arrays as their texts).
    VT_REQUIRE_DATA_SOURCE(maria, QStringLiteral("maria"));
    const QString myScript = scriptOf(my);
    pgserver::Session mariaSession;
    QVERIFY(mariaSession.doConnect(maria));
    QCOMPARE(run(mariaSession.connection, "DROP DATABASE IF EXISTS " + database), QString());
    QCOMPARE(run(mariaSession.connection, "CREATE DATABASE " + database), QString());
    QCOMPARE(runClient(maria, database, myScript), QString());
    QCOMPARE(runClient(maria, database, myScript), QString());
    const QStringList texts = before.value(0).split('|');
    QCOMPARE(texts.size(), columns.size());
    QStringList compared;
    QStringList myValues;
    QStringList expected;
    for (int i = 0; i < columns.size(); ++i) {
        const QString column = columns.at(i);
        // A truth value, an amount with its currency sign, a binary, a bit string, a time stamp
        // with its zone, a float and JSON are written otherwise in MySQL.
        if (column == "c_bool" || column == "c_money" || column == "c_bytea" || column == "c_bit"
            || column == "c_tstz" || column == "c_real" || column == "c_jsonb")
            continue;
        compared << column;
        myValues << "'" + QString(texts.at(i)).replace("'", "''").replace("\\", "\\\\") + "'";
        expected << normalValue(texts.at(i));
    }
    QStringList stored;
    QCOMPARE(runClient(maria, database,
                 "INSERT INTO kinds (id, " + compared.join(", ") + ") VALUES (1, " + myValues.join(", ")
                     + ");\nSELECT CONCAT_WS('|', " + compared.join(", ") + ") FROM kinds;\n",
                 &stored),
        QString());
    QCOMPARE(normalValue(stored.value(0)).split('|'), expected);
    run(mariaSession.connection, "DROP DATABASE IF EXISTS " + database);
}

// A MariaDB table of every type, with an automatic update, generated columns (stored and
// virtual) and a foreign key of its own type.
void TestConversionTypes::mysqlTypesReachEveryDialect()
{
    VT_REQUIRE_DATA_SOURCE(maria, QStringLiteral("maria"));
    const QString database = QStringLiteral("vtconv_mytypes");
    QStringList declared;
    QStringList columns;
    QStringList values;
    for (const TypeCase& c : myCases) {
        declared << QString::fromLatin1(c.column) + ' ' + QString::fromLatin1(c.declared);
        columns << QString::fromLatin1(c.column);
        values << QString::fromLatin1(c.value);
    }
    pgserver::Session session;
    QVERIFY(session.doConnect(maria));
    QCOMPARE(run(session.connection, "DROP DATABASE IF EXISTS " + database), QString());
    QCOMPARE(run(session.connection, "CREATE DATABASE " + database), QString());
    // A key of a small integer type, to which the table of every type refers.
    const QString tables = "CREATE TABLE owner (owner_id MEDIUMINT NOT NULL PRIMARY KEY) ENGINE=InnoDB;\n"
                           "CREATE TABLE kinds (id INT NOT NULL PRIMARY KEY, "
        + declared.join(", ")
        + ", changed DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3) ON UPDATE CURRENT_TIMESTAMP(3), "
          "twice INT GENERATED ALWAYS AS (c_small * 2) STORED, half DOUBLE GENERATED ALWAYS AS (c_small / 2) VIRTUAL, "
          "owner_id MEDIUMINT, CONSTRAINT fk_kinds_owner FOREIGN KEY (owner_id) REFERENCES owner (owner_id)"
          ") ENGINE=InnoDB;\n";
    const QString insert
        = "INSERT INTO kinds (id, " + columns.join(", ") + ") VALUES (1, " + values.join(", ") + ");\n";
    const QString select = "SELECT CONCAT_WS('|', " + columns.join(", ") + ", twice, half) FROM kinds;\n";
    QCOMPARE(shown(runClient(maria, database, tables + insert)), QString());
    QStringList before;
    QCOMPARE(runClient(maria, database, select, &before), QString());
    MYModel source(nullptr);
    reverse(&source, session.connection, {database + ".owner", database + ".kinds"}, {});

    const Carried carried(&source);
    QCOMPARE(carried.faults(myCases, QStringLiteral("MySQL")).join('\n'), QString());
    QVERIFY2(carried.myMessages.filter("WARNING").isEmpty(), qPrintable(carried.myMessages.join('\n')));
    PGModel* pgModel = carried.pg.get();
    MYModel* back = carried.my.get();
    const QStringList& pgMessages = carried.pgMessages;
    const QStringList& oraMessages = carried.oraMessages;
    // The foreign key's column has its key's type.
    QCOMPARE(typeText(tableOf(back, "kinds")->getColumn("owner_id")), QString("MEDIUMINT(9)"));
    QCOMPARE(typeText(tableOf(pgModel, "kinds")->getColumn("owner_id")), QString("integer"));
    // The values of an ENUM and a SET back in MySQL.
    QCOMPARE(tableOf(back, "kinds")->getColumn("c_enum")->getValues(), QStringList({"red", "green"}));
    QCOMPARE(tableOf(back, "kinds")->getColumn("c_set")->getValues(), QStringList({"a", "b", "c"}));
    // The automatic update and the generated columns: MySQL takes them back; PostgreSQL keeps the
    // generated values of both (it has no virtual column) and names the update it lacks.
    for (const char* message :
        {"WARNING vtconv_mytypes.kinds.changed takes no value on an update (ON UPDATE current_timestamp(3)): "
         "this database has no such clause",
            "INFO vtconv_mytypes.kinds.half keeps its generated values: this database has no virtual column"})
        QVERIFY2(pgMessages.contains(QLatin1String(message)), qPrintable(pgMessages.join('\n')));
    QVERIFY2(oraMessages.filter("kinds.twice becomes a plain column").size() == 1, qPrintable(oraMessages.join('\n')));

    // MySQL's script runs twice; the values come back equal, the update and the generated values
    // as they were.
    const QString myScript = scriptOf(back);
    const QString backDatabase = database + "_back";
    QCOMPARE(run(session.connection, "DROP DATABASE IF EXISTS " + backDatabase), QString());
    QCOMPARE(run(session.connection, "CREATE DATABASE " + backDatabase), QString());
    QCOMPARE(runClient(maria, backDatabase, myScript), QString());
    QCOMPARE(runClient(maria, backDatabase, myScript), QString());
    QStringList after;
    QCOMPARE(runClient(maria, backDatabase, insert + select, &after), QString());
    QCOMPARE(after, before);
    QCOMPARE(rows(session.connection,
                 "SELECT CONCAT(column_name, ' ', column_type, ' ', extra) FROM information_schema.columns "
                 "WHERE table_schema = '" + backDatabase + "' AND column_name IN ('changed', 'twice', 'half') "
                 "ORDER BY column_name"),
        QStringList({"changed datetime(3) on update current_timestamp(3)", "half double VIRTUAL GENERATED",
            "twice int(11) STORED GENERATED"}));
    run(session.connection, "DROP DATABASE IF EXISTS " + backDatabase);
    run(session.connection, "DROP DATABASE IF EXISTS " + database);

    // PostgreSQL's script runs twice; the fractions of a second come back.
    VT_REQUIRE_DATA_SOURCE(pgSource, QStringLiteral("pg"));
    const QString pgScript = scriptOf(pgModel);
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, "CREATE SCHEMA " + database + ";\n"), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QStringList stored;
    QCOMPARE(runClient(pgSource, database,
                 "INSERT INTO " + database + ".kinds (id, c_small, c_datetime3, c_stamp6, c_time2) VALUES "
                     "(1, 10, '2024-01-02 03:04:05.678', '2024-01-02 03:04:05.123456', '04:05:06.78');\n"
                     "SELECT c_datetime3 || '|' || c_stamp6 || '|' || c_time2 || '|' || twice FROM "
                     + database + ".kinds;\n",
                 &stored),
        QString());
    QCOMPARE(stored, QStringList({"2024-01-02 03:04:05.678|2024-01-02 03:04:05.123456|04:05:06.78|20"}));
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");
}

// PostgreSQL's checks: a column's own beside a table check of the same column, a check of two
// columns, a domain's, a partition's dates, and an enumeration under a domain with a check of
// its own. Back in PostgreSQL every one is on the server; in MySQL, Oracle and SQL Server each
// one that their syntax reads is in the script.
void TestConversionTypes::postgresChecksKeepEachOne()
{
    VT_REQUIRE_DATA_SOURCE(pgSource, QStringLiteral("pg"));
    const QString database = QStringLiteral("vtconv_checks2");
    const QString schema = QStringLiteral(
        "DROP SCHEMA IF EXISTS vtconv_chk CASCADE;\nCREATE SCHEMA vtconv_chk;\n"
        "CREATE TYPE vtconv_chk.mood AS ENUM ('sad', 'ok', 'glad');\n"
        "CREATE DOMAIN vtconv_chk.happy AS vtconv_chk.mood CHECK (VALUE <> 'sad');\n"
        "CREATE DOMAIN vtconv_chk.rating AS character varying(5) CHECK (VALUE IN ('G', 'PG', 'R'));\n"
        "CREATE TABLE vtconv_chk.payment (payment_id integer PRIMARY KEY, "
        "amount numeric(6,2) NOT NULL CONSTRAINT amount_positive CHECK (amount > 0), "
        "paid timestamp NOT NULL, mood vtconv_chk.happy, rating vtconv_chk.rating, "
        "CONSTRAINT amount_small CHECK (amount < 1000), CONSTRAINT paid_after CHECK (paid > '2000-01-01'), "
        "CONSTRAINT amount_paid CHECK (amount < 500 OR paid > '2020-01-01'));\n"
        "CREATE TABLE vtconv_chk.payment_p2024 (CONSTRAINT payment_p2024_paid_check CHECK "
        "(paid >= '2024-01-01' AND paid < '2025-01-01')) INHERITS (vtconv_chk.payment);\n");
    QCOMPARE(runClient(pgSource, pgDatabase(), schema), QString());
    const QString listChecks = QStringLiteral(
        "SELECT conrelid::regclass::text || ' ' || conname || ' ' || CASE WHEN conrelid = 0 THEN "
        "(pg_get_constraintdef(oid) ~ 'sad|PG')::text ELSE pg_get_constraintdef(oid) END FROM pg_constraint "
        "WHERE contype = 'c' AND connamespace = 'vtconv_chk'::regnamespace AND conislocal ORDER BY 1;\n");
    QStringList before;
    QCOMPARE(runClient(pgSource, pgDatabase(), listChecks, &before), QString());
    // The domains' two (by their names and values, which the server may write in another form)
    // and each table's own.
    QCOMPARE(before.size(), 7);
    pgserver::Session pg;
    QVERIFY(pg.doConnect(pgSource));
    PGModel source(nullptr);
    reverse(&source, pg.connection, {"vtconv_chk.payment", "vtconv_chk.payment_p2024"},
        {"vtconv_chk.happy", "vtconv_chk.rating"});
    runClient(pgSource, pgDatabase(), "DROP SCHEMA IF EXISTS vtconv_chk CASCADE;\n");

    QStringList messages;
    const std::unique_ptr<PGModel> backOwned = carriedInto<PGModel>(&source, &messages);
    PGModel* back = backOwned.get();
    QVERIFY2(messages.filter("dropped").isEmpty(), qPrintable(messages.join('\n')));
    const QString script = scriptOf(back);
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    // The enumeration is no object of the model: the database has it before the script runs.
    QCOMPARE(runClient(pgSource, database,
                 "CREATE SCHEMA vtconv_chk;\nCREATE TYPE vtconv_chk.mood AS ENUM ('sad', 'ok', 'glad');\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, script), QString());
    QCOMPARE(runClient(pgSource, database, script), QString());
    QStringList after;
    QCOMPARE(runClient(pgSource, database, listChecks, &after), QString());
    QCOMPARE(after.join('\n'), before.join('\n'));
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");

    // Every other dialect: the column's own and the table's checks of the amount, the check of
    // two columns and the partition's dates.
    const std::unique_ptr<MYModel> myOwned = carriedInto<MYModel>(&source, &messages);
    MYModel* my = myOwned.get();
    const std::unique_ptr<ORAModel> oraOwned = carriedInto<ORAModel>(&source, &messages);
    ORAModel* ora = oraOwned.get();
    const std::unique_ptr<MSSModel> mssOwned = carriedInto<MSSModel>(&source, &messages);
    MSSModel* mss = mssOwned.get();
    for (PMModel* model : std::initializer_list<PMModel*>{my, ora, mss}) {
        // The names without the quotes that Oracle puts around them.
        const QString text = scriptOf(model).remove(QLatin1Char('"'));
        for (const char* check : {"amount > 0", "amount < 1000", "amount < 500", "'2024-01-01 00:00:00'",
                 "'2025-01-01 00:00:00'", "'2000-01-01 00:00:00'"})
            QVERIFY2(text.contains(QLatin1String(check), Qt::CaseInsensitive), qPrintable(check + ("\n" + text)));
    }
    const sqlplus::Script read = sqlplus::split(scriptOf(ora));
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));

    // MariaDB runs the MySQL script twice and holds to each check.
    VT_REQUIRE_DATA_SOURCE(maria, QStringLiteral("maria"));
    pgserver::Session session;
    QVERIFY(session.doConnect(maria));
    QCOMPARE(run(session.connection, "DROP DATABASE IF EXISTS vtconv_chk"), QString());
    QCOMPARE(run(session.connection, "CREATE DATABASE vtconv_chk"), QString());
    const QString myScript = scriptOf(my);
    QCOMPARE(runClient(maria, "vtconv_chk", myScript), QString());
    QCOMPARE(runClient(maria, "vtconv_chk", myScript), QString());
    QCOMPARE(runClient(maria, "vtconv_chk",
                 "INSERT INTO payment (payment_id, amount, paid) VALUES (1, 10, '2021-01-01');\n"),
        QString());
    for (const char* refused : {"(2, -1, '2021-01-01')", "(3, 2000, '2021-01-01')", "(4, 600, '2019-01-01')",
             "(5, 10, '1999-01-01')"})
        QVERIFY2(!runClient(maria, "vtconv_chk",
                     "INSERT INTO payment (payment_id, amount, paid) VALUES " + QString::fromLatin1(refused) + ";\n")
                      .isEmpty(),
            refused);
    QVERIFY(!runClient(maria, "vtconv_chk",
        "INSERT INTO payment_p2024 (payment_id, amount, paid) VALUES (6, 10, '2023-06-01');\n")
                 .isEmpty());
    run(session.connection, "DROP DATABASE IF EXISTS vtconv_chk");
}

// MySQL's checks: a column's own beside a table check of the same column and a table check of
// two columns, back in MySQL and in PostgreSQL, each on the server.
void TestConversionTypes::mysqlChecksKeepEachOne()
{
    VT_REQUIRE_DATA_SOURCE(maria, QStringLiteral("maria"));
    pgserver::Session session;
    QVERIFY(session.doConnect(maria));
    const QString database = QStringLiteral("vtconv_mychk");
    QCOMPARE(run(session.connection, "DROP DATABASE IF EXISTS " + database), QString());
    QCOMPARE(run(session.connection, "CREATE DATABASE " + database), QString());
    QCOMPARE(runClient(maria, database,
                 "CREATE TABLE item (id INT PRIMARY KEY, price DECIMAL(6,2) CHECK (price > 0), qty INT, "
                 "CONSTRAINT price_small CHECK (price < 1000), CONSTRAINT total_small CHECK (price * qty < 5000));\n"),
        QString());
    const QString listChecks = "SELECT CONCAT(constraint_name, ' ', check_clause) FROM "
                               "information_schema.check_constraints WHERE constraint_schema = '"
        + database + "' ORDER BY 1";
    const QStringList before = rows(session.connection, listChecks);
    QCOMPARE(before.size(), 3);
    MYModel source(nullptr);
    reverse(&source, session.connection, {database + ".item"}, {});
    QStringList messages;
    const std::unique_ptr<MYModel> backOwned = carriedInto<MYModel>(&source, &messages);
    MYModel* back = backOwned.get();
    const QString script = scriptOf(back);
    QCOMPARE(run(session.connection, "DROP DATABASE " + database), QString());
    QCOMPARE(run(session.connection, "CREATE DATABASE " + database), QString());
    QCOMPARE(runClient(maria, database, script), QString());
    QCOMPARE(runClient(maria, database, script), QString());
    QCOMPARE(rows(session.connection, listChecks), before);
    run(session.connection, "DROP DATABASE IF EXISTS " + database);

    VT_REQUIRE_DATA_SOURCE(pgSource, QStringLiteral("pg"));
    const std::unique_ptr<PGModel> pgModelOwned = carriedInto<PGModel>(&source, &messages);
    PGModel* pgModel = pgModelOwned.get();
    const QString pgScript = scriptOf(pgModel);
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, "CREATE SCHEMA " + database + ";\n"), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QStringList listing;
    QCOMPARE(runClient(pgSource, database,
                 "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'c' AND conrelid <> 0 ORDER BY 1;\n", &listing),
        QString());
    QCOMPARE(listing, QStringList({"CHECK (((price * (qty)::numeric) < (5000)::numeric))", "CHECK ((price < (1000)::numeric))",
        "CHECK ((price > (0)::numeric))"}));
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");
}

VT_TEST_MAIN(TestConversionTypes)
#include "tst_conversiontypes.moc"
