// A schema carried from one database to another through the logical model, as a designer does it:
// a PostgreSQL schema of a rental store (sequence-backed ids, keys made of foreign keys, two
// references to one parent, nullable references, text, binary, boolean and time columns, an
// enum-like domain, defaults and checks, and uuid, jsonb, json and inet columns) is reverse engineered from the test server, converted to
// a logical model and from there into a MySQL model whose script runs on the MariaDB test server,
// and into Oracle and SQL Server models whose texts are stated here. A MariaDB schema goes the
// other way and runs on the PostgreSQL server, and a trip through the logical model within one
// dialect gives back the tables, columns, keys and references it started with. The checks that a
// MariaDB table's ENUM columns become name each column as the target declares it, and every
// unsigned MySQL integer type becomes in each dialect a type that holds its whole range.
#include "ConversionFixture.h"
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "MSSModel.h"
#include "MYColumn.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "ServerClient.h"
#include "SqlPlusScript.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

using pgserver::rows;
using pgserver::run;
using serverclient::runClient;
using namespace conversionfixture;

namespace {

const char* const pgSchema[] = {
    "DROP SCHEMA IF EXISTS vtconv CASCADE",
    "CREATE SCHEMA vtconv",
    "CREATE DOMAIN vtconv.mpaa_rating AS character varying(5) CHECK (VALUE IN ('G', 'PG', 'PG-13', 'R'))",
    "CREATE TABLE vtconv.country (country_id serial PRIMARY KEY, country character varying(50) NOT NULL, "
    "last_update timestamp without time zone NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.city (city_id serial PRIMARY KEY, city character varying(50) NOT NULL, "
    "country_id integer NOT NULL REFERENCES vtconv.country, last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.address (address_id serial PRIMARY KEY, address character varying(50) NOT NULL, "
    "address2 character varying(50), district character varying(20) NOT NULL, "
    "city_id integer NOT NULL REFERENCES vtconv.city, postal_code character varying(10), "
    "phone character varying(20) NOT NULL, last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.language (language_id serial PRIMARY KEY, name character(20) NOT NULL, "
    "last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.category (category_id serial PRIMARY KEY, name character varying(25) NOT NULL UNIQUE, "
    "last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.actor (actor_id serial PRIMARY KEY, first_name character varying(45) NOT NULL, "
    "last_name character varying(45) NOT NULL, last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.film (film_id serial PRIMARY KEY, title character varying(255) NOT NULL, "
    "description text, release_year integer, language_id integer NOT NULL REFERENCES vtconv.language, "
    "original_language_id integer REFERENCES vtconv.language (language_id), "
    "rental_duration smallint NOT NULL DEFAULT 3, rental_rate numeric(4,2) NOT NULL DEFAULT 4.99, "
    "length smallint, rating vtconv.mpaa_rating DEFAULT 'G'::character varying, "
    "in_stock boolean NOT NULL DEFAULT true, last_update timestamp NOT NULL DEFAULT now(), "
    "CONSTRAINT film_rental_duration_check CHECK (rental_duration > 0))",
    "CREATE TABLE vtconv.film_actor (actor_id integer NOT NULL REFERENCES vtconv.actor, "
    "film_id integer NOT NULL REFERENCES vtconv.film, last_update timestamp NOT NULL DEFAULT now(), "
    "PRIMARY KEY (actor_id, film_id))",
    "CREATE TABLE vtconv.film_category (film_id integer NOT NULL REFERENCES vtconv.film, "
    "category_id integer NOT NULL REFERENCES vtconv.category, PRIMARY KEY (film_id, category_id))",
    "CREATE TABLE vtconv.store (store_id serial PRIMARY KEY, manager_staff_id integer NOT NULL, "
    "address_id integer NOT NULL REFERENCES vtconv.address, last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.staff (staff_id serial PRIMARY KEY, first_name character varying(45) NOT NULL, "
    "last_name character varying(45) NOT NULL, address_id integer NOT NULL REFERENCES vtconv.address, "
    "email character varying(50), store_id integer NOT NULL REFERENCES vtconv.store, "
    "reports_to integer REFERENCES vtconv.staff (staff_id), active boolean NOT NULL DEFAULT true, "
    "username character varying(16) NOT NULL, password character varying(40), picture bytea, "
    "last_update timestamp NOT NULL DEFAULT now())",
    "ALTER TABLE vtconv.store ADD CONSTRAINT store_manager_staff_id_fkey FOREIGN KEY (manager_staff_id) "
    "REFERENCES vtconv.staff (staff_id)",
    "CREATE TABLE vtconv.customer (customer_id serial PRIMARY KEY, store_id integer NOT NULL REFERENCES "
    "vtconv.store, first_name character varying(45) NOT NULL, last_name character varying(45) NOT NULL, "
    "email character varying(50), address_id integer NOT NULL REFERENCES vtconv.address, "
    "activebool boolean NOT NULL DEFAULT true, create_date date NOT NULL DEFAULT CURRENT_DATE, "
    "last_update timestamp DEFAULT now())",
    "CREATE TABLE vtconv.inventory (inventory_id serial PRIMARY KEY, film_id integer NOT NULL REFERENCES "
    "vtconv.film, store_id integer NOT NULL REFERENCES vtconv.store, last_update timestamp NOT NULL DEFAULT now())",
    "CREATE TABLE vtconv.rental (rental_id serial PRIMARY KEY, rental_date timestamp NOT NULL, "
    "inventory_id integer NOT NULL REFERENCES vtconv.inventory, customer_id integer NOT NULL REFERENCES "
    "vtconv.customer, return_date timestamp, staff_id integer NOT NULL REFERENCES vtconv.staff, "
    "last_update timestamp NOT NULL DEFAULT now(), UNIQUE (rental_date, inventory_id, customer_id))",
    "CREATE TABLE vtconv.payment (payment_id serial PRIMARY KEY, customer_id integer NOT NULL REFERENCES "
    "vtconv.customer, staff_id integer NOT NULL REFERENCES vtconv.staff, rental_id integer REFERENCES "
    "vtconv.rental, amount numeric(5,2) NOT NULL CHECK (amount >= 0), "
    "payment_date timestamp with time zone NOT NULL)",
    "CREATE TABLE vtconv.promotion (promotion_id bigserial PRIMARY KEY, code character varying(20) NOT NULL "
    "UNIQUE, percent smallint NOT NULL CHECK (percent BETWEEN 1 AND 90), starts timestamp with time zone "
    "NOT NULL, ends timestamp with time zone CHECK (ends > '2000-01-01'::timestamp without time zone), "
    "note character varying DEFAULT 'none'::character varying)",
    "CREATE TABLE vtconv.film_review (film_id integer NOT NULL REFERENCES vtconv.film, reviewer_id integer "
    "NOT NULL REFERENCES vtconv.customer (customer_id), review_no smallint NOT NULL, body text NOT NULL, "
    "stars smallint CHECK (stars BETWEEN 1 AND 5), posted timestamp DEFAULT now(), "
    "PRIMARY KEY (film_id, reviewer_id, review_no))",
    "CREATE TABLE vtconv.store_hours (store_id integer NOT NULL REFERENCES vtconv.store, weekday smallint "
    "NOT NULL, opens time without time zone NOT NULL, closes time without time zone NOT NULL, "
    "PRIMARY KEY (store_id, weekday))",
    "CREATE TABLE vtconv.document (document_id serial PRIMARY KEY, title character varying(100) NOT NULL, "
    "content bytea NOT NULL, mime character(30), created timestamp DEFAULT CURRENT_TIMESTAMP)",
    "CREATE TABLE vtconv.audit_log (log_id bigserial PRIMARY KEY, happened timestamp with time zone "
    "DEFAULT now(), actor text, detail text, ok boolean DEFAULT false)",
    // Today's built-in types: each as the nearest kind of the other dialects.
    "CREATE TABLE vtconv.device (device_id uuid PRIMARY KEY, settings jsonb NOT NULL, profile json, "
    "seen_from inet, deposit money)",
    // A shop beside the store, as such schemas are written: a domain of the public schema, defaults
    // of today in every spelling, 64- and 16-bit integers, an address whose key holds its account's,
    // an order whose two foreign keys share the account column (with actions of their own), an
    // order line whose table name has a blank, and a table of a year's payments that inherits its
    // columns (the numbered one too) but no key.
    "CREATE DOMAIN public.vtconv_year AS integer CONSTRAINT vtconv_year_check CHECK (VALUE >= 1901 AND VALUE <= 2155)",
    "CREATE TABLE vtconv.account (account_id bigserial PRIMARY KEY, name character varying(60) NOT NULL, "
    "opened date NOT NULL DEFAULT ('now'::text)::date, first_seen timestamp DEFAULT ('now'::text)::timestamp, "
    "seen_day date DEFAULT (now())::date, seen_time time DEFAULT ('now'::text)::time, "
    "since public.vtconv_year, visits smallint NOT NULL DEFAULT 0, points bigint NOT NULL DEFAULT 0)",
    "CREATE UNIQUE INDEX vtconv_account_name ON vtconv.account (name)",
    "CREATE INDEX vtconv_account_opened ON vtconv.account (opened)",
    "CREATE TABLE vtconv.ship_address (account_id bigint NOT NULL REFERENCES vtconv.account ON DELETE CASCADE, "
    "address_no smallint NOT NULL, line character varying(100) NOT NULL, PRIMARY KEY (account_id, address_no))",
    "CREATE TABLE vtconv.\"order\" (order_id bigserial PRIMARY KEY, account_id bigint NOT NULL REFERENCES "
    "vtconv.account, ship_address_no smallint, ordered date NOT NULL DEFAULT CURRENT_DATE, "
    "CONSTRAINT order_ship_address_fkey FOREIGN KEY (account_id, ship_address_no) "
    "REFERENCES vtconv.ship_address (account_id, address_no) ON UPDATE CASCADE)",
    "CREATE TABLE vtconv.\"order line\" (order_id bigint NOT NULL REFERENCES vtconv.\"order\", "
    "line_no smallint NOT NULL, film_id integer NOT NULL REFERENCES vtconv.film, "
    "quantity smallint NOT NULL DEFAULT 1, PRIMARY KEY (order_id, line_no))",
    "CREATE TABLE vtconv.payment_p2024 (CHECK (payment_date >= '2024-01-01' AND payment_date < '2025-01-01')) "
    "INHERITS (vtconv.payment)",
};

const char* const myDatabase = "vtconv";

const char* const mySchema[] = {
    "CREATE TABLE publisher (publisher_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "name VARCHAR(80) NOT NULL, country CHAR(2), active TINYINT(1) NOT NULL DEFAULT 1, "
    "created DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP, UNIQUE KEY uq_publisher_name (name)) ENGINE=InnoDB",
    "CREATE TABLE book (book_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "publisher_id INT UNSIGNED NOT NULL, translator_of INT UNSIGNED NULL, title VARCHAR(200) NOT NULL, "
    "kind ENUM('novel','poetry','essay') NOT NULL DEFAULT 'novel', summary MEDIUMTEXT, cover LONGBLOB, "
    "price DECIMAL(8,2) NOT NULL DEFAULT 0.00, pages SMALLINT NOT NULL, released DATE, "
    "updated TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, "
    "CONSTRAINT fk_book_publisher FOREIGN KEY (publisher_id) REFERENCES publisher (publisher_id), "
    "CONSTRAINT fk_book_original FOREIGN KEY (translator_of) REFERENCES book (book_id)) ENGINE=InnoDB",
    "CREATE TABLE author (author_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "name VARCHAR(100) NOT NULL, born YEAR, note TEXT, flags SET('alive','awarded')) ENGINE=InnoDB",
    "CREATE TABLE book_author (book_id INT UNSIGNED NOT NULL, author_id INT UNSIGNED NOT NULL, "
    "position TINYINT NOT NULL DEFAULT 1, PRIMARY KEY (book_id, author_id), "
    "CONSTRAINT fk_ba_book FOREIGN KEY (book_id) REFERENCES book (book_id), "
    "CONSTRAINT fk_ba_author FOREIGN KEY (author_id) REFERENCES author (author_id)) ENGINE=InnoDB",
    "CREATE TABLE loan (loan_id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, book_id INT UNSIGNED NOT NULL, "
    "lent DATETIME NOT NULL, returned DATETIME NULL, fee DOUBLE, returned_ok BIT(1), "
    "CONSTRAINT fk_loan_book FOREIGN KEY (book_id) REFERENCES book (book_id)) ENGINE=InnoDB",
    // The shop's accounts, their addresses (keyed within the account), orders whose two foreign
    // keys share the account column, and order lines in a table whose name has a blank.
    "CREATE TABLE account (account_id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "name VARCHAR(60) NOT NULL, opened DATE NOT NULL DEFAULT (CURRENT_DATE), visits SMALLINT NOT NULL DEFAULT 0) "
    "ENGINE=InnoDB",
    "CREATE TABLE address (account_id BIGINT NOT NULL, address_no SMALLINT NOT NULL, line VARCHAR(100) NOT NULL, "
    "PRIMARY KEY (account_id, address_no), CONSTRAINT fk_address_account FOREIGN KEY (account_id) "
    "REFERENCES account (account_id) ON DELETE CASCADE) ENGINE=InnoDB",
    "CREATE TABLE `order` (order_id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, account_id BIGINT NOT NULL, "
    "ship_address_no SMALLINT, ordered DATE NOT NULL DEFAULT curdate(), "
    "CONSTRAINT fk_order_account FOREIGN KEY (account_id) REFERENCES account (account_id), "
    "CONSTRAINT fk_order_address FOREIGN KEY (account_id, ship_address_no) "
    "REFERENCES address (account_id, address_no)) ENGINE=InnoDB",
    "CREATE TABLE `Order Line` (order_id BIGINT NOT NULL, line_no SMALLINT NOT NULL, book_id INT UNSIGNED NOT NULL, "
    "quantity SMALLINT NOT NULL DEFAULT 1, PRIMARY KEY (order_id, line_no), "
    "CONSTRAINT fk_line_order FOREIGN KEY (order_id) REFERENCES `order` (order_id), "
    "CONSTRAINT fk_line_book FOREIGN KEY (book_id) REFERENCES book (book_id)) ENGINE=InnoDB",
};

// A MariaDB table whose allowed values are lists: ENUM and SET columns of mixed-case and of
// lower-case names.
const char* const myEnumSchema[] = {
    "CREATE TABLE Ticket (ticket_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "`Status` ENUM('Open','Closed') NOT NULL DEFAULT 'Open', kind ENUM('bug','idea'), "
    "`Flags` SET('urgent','public'), tags SET('ui','db')) ENGINE=InnoDB",
};

// Every unsigned integer type of MySQL (a ZEROFILL one is unsigned too) with the largest value it
// holds, and the type that each dialect gives it through the logical model: one that holds every
// value of its range (MySQL's own unsigned type again).
struct UnsignedCase
{
    const char* column;
    const char* declared;
    const char* largest;
    const char* postgres;
    const char* sqlServer;
    const char* oracle;
    const char* mysql;
};

const UnsignedCase unsignedCases[] = {
    {"u_tiny", "TINYINT UNSIGNED", "255", "smallint", "SMALLINT", "NUMBER(5)", "TINYINT(3) UNSIGNED"},
    {"u_small", "SMALLINT UNSIGNED", "65535", "integer", "INTEGER", "NUMBER(10)", "SMALLINT(5) UNSIGNED"},
    {"u_medium", "MEDIUMINT UNSIGNED", "16777215", "integer", "INTEGER", "NUMBER(10)",
        "MEDIUMINT(8) UNSIGNED"},
    {"u_int", "INT UNSIGNED", "4294967295", "bigint", "BIGINT", "NUMBER(19)", "INT(10) UNSIGNED"},
    {"u_integer", "INTEGER UNSIGNED", "4294967295", "bigint", "BIGINT", "NUMBER(19)", "INT(10) UNSIGNED"},
    {"u_big", "BIGINT UNSIGNED", "18446744073709551615", "numeric(20)", "NUMERIC(20)", "NUMBER(20)",
        "BIGINT(20) UNSIGNED"},
    {"z_tiny", "TINYINT(3) ZEROFILL", "255", "smallint", "SMALLINT", "NUMBER(5)", "TINYINT(3) UNSIGNED"},
    {"z_small", "SMALLINT UNSIGNED ZEROFILL", "65535", "integer", "INTEGER", "NUMBER(10)",
        "SMALLINT(5) UNSIGNED"},
    {"z_int", "INT(6) ZEROFILL", "4294967295", "bigint", "BIGINT", "NUMBER(19)", "INT(6) UNSIGNED"},
    {"z_big", "BIGINT ZEROFILL", "18446744073709551615", "numeric(20)", "NUMERIC(20)", "NUMBER(20)",
        "BIGINT(20) UNSIGNED"},
    // A signed one keeps its type.
    {"s_int", "INT", "2147483647", "integer", "INTEGER", "NUMBER(10)", "INT(11)"},
};

// Runs `sql` on the connection and commits it; the server's message (after a rollback) on failure.
QString runCommitted(OdixConnection* connection, const QString& sql)
{
    const QString error = run(connection, sql);
    if (error.isEmpty())
        connection->doCommit();
    else
        connection->doRollback();
    return error;
}

QStringList inSchema(const QStringList& names, const QString& schema)
{
    return names.filter(QRegularExpression(QStringLiteral("^") + schema + QStringLiteral("\\.")));
}

QList<PMTableNormal*> tablesOf(PMModel* model)
{
    QList<PMTableNormal*> list;
    for (MVCModel* m : model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
        list << static_cast<PMTableNormal*>(m);
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->getName() < b->getName(); });
    return list;
}

QStringList childColumns(PMKey* key, bool parent = false)
{
    QStringList names;
    for (MVCModel* m : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(m);
        names << (parent ? pair->getParentColumn() : pair->getChildColumn());
    }
    return names;
}

// The broad class of a type name of any dialect.
QString typeClass(QString type)
{
    type = type.toLower();
    static const std::pair<const char*, const char*> classes[] = {{"bool", "boolean"}, {"bit", "boolean"},
        {"tinyint(1)", "boolean"}, {"number(1)", "boolean"}, {"timestamp", "time"}, {"datetime", "time"},
        {"time", "time"}, {"date", "date"}, {"int", "integer"}, {"serial", "integer"}, {"numeric", "decimal"},
        {"decimal", "decimal"}, {"number", "decimal"}, {"char", "text"}, {"text", "text"}, {"clob", "text"},
        {"varchar", "text"}, {"longtext", "text"}, {"mediumtext", "text"}, {"nvarchar", "text"}, {"longblob", "binary"},
        {"varbinary", "binary"}, {"bytea", "binary"}, {"blob", "binary"}, {"binary", "binary"}, {"raw", "binary"}, {"double", "float"},
        {"real", "float"}, {"float", "float"}, {"year", "integer"}, {"enum", "text"}, {"set", "text"},
        {"uuid", "text"}, {"json", "text"}, {"inet", "text"}, {"uniqueidentifier", "text"}, {"money", "decimal"}};
    for (const auto& c : classes) {
        if (type.startsWith(QLatin1String(c.first)))
            return QString::fromLatin1(c.second);
    }
    return type.contains("int") || type.contains("serial") ? QStringLiteral("integer") : type;
}

// What a model holds of each table, in a form the dialects share: the columns with their type
// class and nullability, the keys and the references, each as a line, sorted.
QStringList structure(PMModel* model, bool withTypes = true)
{
    QStringList lines;
    // A name with blanks comes with underscores (and a message that says so).
    auto bare = [](const QString& name) { return PMLogical::getName(name.section(QLatin1Char('.'), -1)); };
    for (PMTableNormal* table : tablesOf(model)) {
        const QString t = bare(table->getName());
        for (MVCModel* m : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
            auto* column = static_cast<PMColumn*>(m);
            QString type = column->getDomain() ? column->getDomain()->getDataType() : column->getDataType();
            lines << t + "." + column->getName() + (withTypes ? " " + typeClass(type) : QString())
                    + (column->getMandatory() ? " NOT NULL" : "");
        }
        for (MVCModel* m : table->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
            auto* key = static_cast<PMKey*>(m);
            if (key->getForeign())
                continue;
            QStringList columns = childColumns(key);
            columns.sort();
            lines << t + (key->getPrimary() ? " PRIMARY KEY (" : " UNIQUE (") + columns.join(", ") + ")";
        }
        // A unique index is carried as the unique key it amounts to.
        for (MVCModel* m : table->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
            auto* index = static_cast<PMIndex*>(m);
            if (PMLogical::getIndexFate(index) != PMLogical::indexAsIdentifier)
                continue;
            QStringList columns = PMLogical::getIndexColumns(index);
            columns.sort();
            lines << t + " UNIQUE (" + columns.join(", ") + ")";
        }
    }
    for (MVCModel* m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto* reference = static_cast<PMReference*>(m);
        PMKey* key = reference->getKey();
        lines << bare(reference->getChildTable()) + " (" + (key ? childColumns(key).join(", ") : QString())
                + ") REFERENCES " + bare(reference->getParentTable()) + " ("
                + (key ? childColumns(key, true).join(", ") : QString()) + ")";
    }
    lines.sort();
    return lines;
}

// Each column of the tables named as "table.column type[ DEFAULT x][ NOT NULL][ IDENTITY]", with
// the type as the dialect writes it with its sizes.
QStringList columnsOf(PMModel* model, const QStringList& tables)
{
    QStringList lines;
    for (PMTableNormal* table : tablesOf(model)) {
        const QString t = table->getName().section(QLatin1Char('.'), -1);
        if (!tables.contains(t))
            continue;
        for (MVCModel* m : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
            auto* column = static_cast<PMColumn*>(m);
            QString type
                = column->getDataTypeWithArgs().isEmpty() ? column->getDataType() : column->getDataTypeWithArgs();
            if (column->getDomain())
                type = column->getDomain()->getName();
            lines << t + "." + column->getName() + " " + type
                    + (column->getDefault().isEmpty() ? QString() : " DEFAULT " + column->getDefault())
                    + (column->getMandatory() ? " NOT NULL" : "") + (column->getLogicalIdentity() ? " IDENTITY" : "")
                    + (column->getServerCheck().isEmpty() ? QString() : " " + column->getServerCheck());
        }
    }
    return lines;
}

// The indexes that the foreign keys get: named after the table without its schema and the
// columns, so that each is a plain name, unique in the schema.
const char* const foreignKeyIndexes = "idx_address_city_id|idx_city_country_id|idx_customer_address_id|idx_customer_store_id|idx_film_language_id|idx_film_original_language_id|idx_inventory_film_id|idx_inventory_store_id|idx_order_account_id|idx_order_account_id_ship_address_no|idx_order_line_film_id|idx_payment_customer_id|idx_payment_rental_id|idx_payment_staff_id|idx_rental_customer_id|idx_rental_inventory_id|idx_rental_staff_id|idx_staff_address_id|idx_staff_reports_to|idx_staff_store_id|idx_store_address_id|idx_store_manager_staff_id";

// The names of the objects of a class in a model, sorted.
QStringList namesOf(PMModel* model, const QString& className)
{
    QStringList names;
    for (MVCModel* m : model->getModels(QString(), QString(), className, -1))
        names << m->getName();
    names.sort();
    return names;
}

// What no script of another dialect may hold after a conversion from PostgreSQL.
void checkNoSourceSyntax(const QString& script)
{
    for (const char* text : {"::", "nextval", "public.", "now()", "( )", "()\n", "bytea", "boolean",
             "character varying", "timestamp without"})
        QVERIFY2(!script.contains(QLatin1String(text), Qt::CaseSensitive), text);
}

} // namespace

class TestConversion : public QObject
{
    Q_OBJECT

    pgserver::Session pg;
    std::unique_ptr<PGModel> source;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void postgresToMySQLRunsOnMariaDB();
    void postgresEnumsReachMySQLAsEnums();
    void postgresWithinItsDialect();
    void postgresToOracle();
    void postgresTypesReachOracleInOrder();
    void postgresToSqlServer();
    void mariaDBToPostgresRunsOnPostgres();
    void enumChecksNameTheirColumns();
    void unsignedIntegersKeepTheirRange();
    void checksNameDeclaredColumns();
    void logicalSizesAndFreeEnds();
};

void TestConversion::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("pg"));
    QVERIFY(pg.doConnect(ds));
    QCOMPARE(runCommitted(pg.connection, QStringLiteral("DROP DOMAIN IF EXISTS public.vtconv_year")), QString());
    for (const char* sql : pgSchema)
        QCOMPARE(runCommitted(pg.connection, QString::fromLatin1(sql)), QString());
    source = std::make_unique<PGModel>(nullptr);
    reverse(source.get(), pg.connection, inSchema(source->getTableNames(pg.connection), "vtconv"),
        inSchema(source->getDomainNames(pg.connection), "vtconv") << QStringLiteral("public.vtconv_year"));
    QCOMPARE(tablesOf(source.get()).size(), 26);
}

void TestConversion::cleanupTestCase()
{
    source.reset();
    if (pg.connection) {
        runCommitted(pg.connection, QStringLiteral("DROP SCHEMA IF EXISTS vtconv CASCADE"));
        runCommitted(pg.connection, QStringLiteral("DROP DOMAIN IF EXISTS public.vtconv_year"));
    }
}

void TestConversion::postgresToMySQLRunsOnMariaDB()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    QStringList messages;
    std::unique_ptr<MYModel> my = converted<MYModel>(source.get(), &messages);
    const QString script = scriptOf(my.get());

    pgserver::Session maria;
    QVERIFY(maria.doConnect(ds));
    QCOMPARE(run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + myDatabase), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("CREATE DATABASE ") + myDatabase), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("USE ") + myDatabase), QString());
    QCOMPARE(runClient(ds, myDatabase, script), QString());
    // Once more over what it made: the tables that refer to each other (store and staff) are
    // dropped with the server's foreign-key checks off.
    QCOMPARE(runClient(ds, myDatabase, script), QString());

    // Every table, column (name, type class, nullability), key and reference is on the server.
    QStringList server = rows(maria.connection,
        "SELECT CONCAT(table_name, '.', column_name, ' ', column_type, IF(is_nullable = 'NO', ' NOT NULL', '')) "
        "FROM information_schema.columns WHERE table_schema = 'vtconv'");
    for (QString& line : server) {
        const QString type = line.section(' ', 1, 1);
        line.replace(line.indexOf(' ') + 1, type.size(), typeClass(type));
    }
    server << rows(maria.connection,
        "SELECT CONCAT(c.table_name, IF(c.constraint_type = 'PRIMARY KEY', ' PRIMARY KEY (', ' UNIQUE ('), "
        "GROUP_CONCAT(k.column_name ORDER BY k.column_name SEPARATOR ', '), ')') "
        "FROM information_schema.table_constraints c JOIN information_schema.key_column_usage k "
        "ON k.constraint_schema = c.constraint_schema AND k.constraint_name = c.constraint_name "
        "AND k.table_name = c.table_name WHERE c.constraint_schema = 'vtconv' "
        "AND c.constraint_type IN ('PRIMARY KEY', 'UNIQUE') GROUP BY c.table_name, c.constraint_name, "
        "c.constraint_type");
    // The key columns in the order the model's lines sort them.
    for (QString& line : server) {
        const qsizetype open = line.indexOf(QLatin1Char('('));
        if (open < 0 || line.contains(QLatin1String("REFERENCES")))
            continue;
        QStringList columns = line.mid(open + 1).chopped(1).split(QStringLiteral(", "));
        columns.sort();
        line = line.left(open + 1) + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    server << rows(maria.connection,
        "SELECT CONCAT(table_name, ' (', GROUP_CONCAT(column_name ORDER BY ordinal_position SEPARATOR ', '), "
        "') REFERENCES ', referenced_table_name, ' (', "
        "GROUP_CONCAT(referenced_column_name ORDER BY ordinal_position SEPARATOR ', '), ')') "
        "FROM information_schema.key_column_usage WHERE constraint_schema = 'vtconv' "
        "AND referenced_table_name IS NOT NULL GROUP BY table_name, constraint_name, referenced_table_name");
    server.sort();
    QCOMPARE(server, structure(source.get()));
    // A uuid as CHAR(36), JSON as JSON, a network address as a text of its longest length, money
    // as a decimal that keeps its cents.
    QCOMPARE(columnsOf(my.get(), {"device"}), QStringList({"device.device_id CHAR(36) NOT NULL",
        "device.settings JSON NOT NULL", "device.profile JSON", "device.seen_from VARCHAR(43)",
        "device.deposit DECIMAL(19,2)"}));

    // Today's defaults in any spelling are MySQL's current date, time and time stamp.
    QCOMPARE(rows(maria.connection,
                 "SELECT CONCAT(table_name, '.', column_name, ' ', column_default) FROM information_schema.columns "
                 "WHERE table_schema = 'vtconv' AND table_name IN ('account', 'order', 'customer') "
                 "AND column_default IS NOT NULL AND column_default <> 'NULL' ORDER BY 1"),
        QStringList({"account.first_seen current_timestamp(6)", "account.opened curdate()", "account.points 0",
            "account.seen_day curdate()", "account.seen_time curtime()", "account.visits 0",
            "customer.activebool 1", "customer.create_date curdate()", "customer.last_update current_timestamp(6)",
            "order.ordered curdate()"}));
    // The numbered column of the table without a key leads an index of its own.
    QCOMPARE(rows(maria.connection,
                 "SELECT CONCAT(c.table_name, '.', c.column_name, ' ', s.index_name) FROM information_schema.columns c "
                 "JOIN information_schema.statistics s ON s.table_schema = c.table_schema "
                 "AND s.table_name = c.table_name AND s.column_name = c.column_name AND s.seq_in_index = 1 "
                 "WHERE c.table_schema = 'vtconv' AND c.table_name = 'payment_p2024' "
                 "AND c.extra LIKE '%auto_increment%'"),
        QStringList({"payment_p2024.payment_id idx_payment_p2024_payment_id"}));
    for (const char* message :
        {"INFO vtconv.payment_p2024.payment_id numbers its values, which this database does only for the first "
         "column of a key or an index: it gets the index idx_payment_p2024_payment_id",
            "WARNING 2 domains not carried (their columns take their types): vtconv.mpaa_rating, vtconv_year",
            "WARNING 1 index not carried: vtconv_account_opened",
            "WARNING vtconv.order line renamed vtconv.order_line: blanks become underscores"})
        QVERIFY2(messages.contains(QLatin1String(message)), qPrintable(messages.join('\n')));

    // With every drop ticked (foreign keys too) the script also runs into an empty database and
    // again over what it made: a key whose table is dropped goes with the table.
    for (MVCModel* object : my->getChildren())
        object->setCreateSQLDrop(true);
    const QString everyDrop = scriptOf(my.get());
    QVERIFY(!everyDrop.contains(QLatin1String("DROP FOREIGN KEY")));
    QCOMPARE(run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + myDatabase), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("CREATE DATABASE ") + myDatabase), QString());
    QCOMPARE(runClient(ds, myDatabase, everyDrop), QString());
    QCOMPARE(runClient(ds, myDatabase, everyDrop), QString());
    run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + myDatabase);
}

// PostgreSQL enumerations, as a column's type and under domains: the catalog gives each column of
// one its labels in their order, so MySQL makes an ENUM of them (quotes and all); where the model
// lists none (the designer cleared them) a text takes any label, and the General page names the
// column. The script runs twice on MariaDB.
void TestConversion::postgresEnumsReachMySQLAsEnums()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    for (const char* sql : {"DROP SCHEMA IF EXISTS vtconv_enum CASCADE", "CREATE SCHEMA vtconv_enum",
             "CREATE TYPE vtconv_enum.mood AS ENUM ('ok', 'it''s fine')",
             "ALTER TYPE vtconv_enum.mood ADD VALUE 'sad' BEFORE 'ok'",
             "CREATE DOMAIN vtconv_enum.moodd AS vtconv_enum.mood",
             "CREATE DOMAIN vtconv_enum.feeling AS vtconv_enum.mood",
             "CREATE TABLE vtconv_enum.diary (day_no integer PRIMARY KEY, mood vtconv_enum.moodd, "
             "feeling vtconv_enum.feeling NOT NULL, plain vtconv_enum.mood, listed vtconv_enum.mood, "
             "cleared vtconv_enum.moodd, many vtconv_enum.mood[])"})
        QCOMPARE(runCommitted(pg.connection, QString::fromLatin1(sql)), QString());
    PGModel model(nullptr);
    reverse(&model, pg.connection, {"vtconv_enum.diary"}, {"vtconv_enum.moodd", "vtconv_enum.feeling"});
    // The labels in the order of the type, whichever order they were added in.
    const QStringList labels({"sad", "ok", "it's fine"});
    PMTableNormal* diary = tablesOf(&model).value(0);
    QVERIFY(diary);
    for (const char* name : {"mood", "feeling", "plain", "listed", "cleared"})
        QCOMPARE(diary->getColumn(name)->getValues(), labels);
    QCOMPARE(diary->getColumn("many")->getValues(), QStringList());
    diary->getColumn("cleared")->setValues({});
    // The PostgreSQL script is the one it was: the labels are the type's.
    QVERIFY2(!scriptOf(&model).contains("'sad'"), qPrintable(scriptOf(&model)));

    QStringList messages;
    std::unique_ptr<MYModel> my = converted<MYModel>(&model, &messages);
    const QString script = scriptOf(my.get());
    pgserver::Session maria;
    QVERIFY(maria.doConnect(ds));
    QCOMPARE(run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS vtconv_enum")), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("CREATE DATABASE vtconv_enum")), QString());
    QCOMPARE(runClient(ds, "vtconv_enum", script), QString());
    QCOMPARE(runClient(ds, "vtconv_enum", script), QString());
    QCOMPARE(rows(maria.connection,
                 "SELECT CONCAT(column_name, ' ', column_type, IF(is_nullable = 'NO', ' NOT NULL', '')) "
                 "FROM information_schema.columns WHERE table_schema = 'vtconv_enum' AND table_name = 'diary' "
                 "ORDER BY ordinal_position"),
        QStringList({"day_no int(11) NOT NULL", "mood enum('sad','ok','it''s fine')",
            "feeling enum('sad','ok','it''s fine') NOT NULL", "plain enum('sad','ok','it''s fine')",
            "listed enum('sad','ok','it''s fine')", "cleared varchar(255)", "many longtext"}));
    // A label is a value the column takes; another is refused.
    QCOMPARE(run(maria.connection,
                 "INSERT INTO vtconv_enum.diary (day_no, mood, feeling, plain, listed) "
                 "VALUES (1, 'sad', 'it''s fine', 'ok', 'ok')"),
        QString());
    QVERIFY(!run(maria.connection, "INSERT INTO vtconv_enum.diary (day_no, feeling) VALUES (2, 'glad')").isEmpty());
    for (const char* message : {"WARNING vtconv_enum.diary.cleared takes VARCHAR(255): its type vtconv_enum.mood is "
                                "unknown to this database and names no values"})
        QVERIFY2(messages.contains(QLatin1String(message)), qPrintable(messages.join('\n')));
    run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS vtconv_enum"));
    runCommitted(pg.connection, QStringLiteral("DROP SCHEMA IF EXISTS vtconv_enum CASCADE"));
}

void TestConversion::postgresWithinItsDialect()
{
    std::unique_ptr<PGModel> back = converted<PGModel>(source.get());
    QCOMPARE(structure(back.get()), structure(source.get()));
}

void TestConversion::postgresToOracle()
{
    QStringList messages;
    std::unique_ptr<ORAModel> ora = converted<ORAModel>(source.get(), &messages);
    const QString script = scriptOf(ora.get());
    // Integers as NUMBER of their size, truth values as NUMBER(1), texts as CLOB, binaries as BLOB,
    // the migrated key columns with the parent's type and the child's names and nullability.
    QCOMPARE(columnsOf(ora.get(), {"film", "staff", "film_actor", "payment"}), QStringList({
        "film.film_id NUMBER(10) DEFAULT \"vtconv\".\"film_seq\".NEXTVAL NOT NULL IDENTITY",
        "film.title VARCHAR2(255) NOT NULL",
        "film.description CLOB",
        "film.release_year NUMBER(10)",
        "film.rental_duration NUMBER(5) DEFAULT 3 NOT NULL rental_duration > 0",
        "film.rental_rate NUMBER(4,2) DEFAULT 4.99 NOT NULL",
        "film.length NUMBER(5)",
        "film.rating vtconv.mpaa_rating DEFAULT 'G'",
        "film.in_stock NUMBER(1) DEFAULT 1 NOT NULL",
        "film.last_update TIMESTAMP(6) DEFAULT CURRENT_TIMESTAMP NOT NULL",
        "film.language_id NUMBER(10) NOT NULL",
        "film.original_language_id NUMBER(10)",
        "film_actor.last_update TIMESTAMP(6) DEFAULT CURRENT_TIMESTAMP NOT NULL",
        "film_actor.actor_id NUMBER(10) NOT NULL",
        "film_actor.film_id NUMBER(10) NOT NULL",
        "payment.payment_id NUMBER(10) DEFAULT \"vtconv\".\"payment_seq\".NEXTVAL NOT NULL IDENTITY",
        "payment.amount NUMBER(5,2) NOT NULL amount >= 0",
        "payment.payment_date TIMESTAMP(6)WITH TIME ZONE NOT NULL",
        "payment.customer_id NUMBER(10) NOT NULL",
        "payment.rental_id NUMBER(10)",
        "payment.staff_id NUMBER(10) NOT NULL",
        "staff.staff_id NUMBER(10) DEFAULT \"vtconv\".\"staff_seq\".NEXTVAL NOT NULL IDENTITY",
        "staff.first_name VARCHAR2(45) NOT NULL",
        "staff.last_name VARCHAR2(45) NOT NULL",
        "staff.email VARCHAR2(50)",
        "staff.reports_to NUMBER(10)",
        "staff.active NUMBER(1) DEFAULT 1 NOT NULL",
        "staff.username VARCHAR2(16) NOT NULL",
        "staff.password VARCHAR2(40)",
        "staff.picture BLOB",
        "staff.last_update TIMESTAMP(6) DEFAULT CURRENT_TIMESTAMP NOT NULL",
        "staff.address_id NUMBER(10) NOT NULL",
        "staff.store_id NUMBER(10) NOT NULL"}));
    QCOMPARE(columnsOf(ora.get(), {"device"}), QStringList({"device.device_id CHAR(36) NOT NULL",
        "device.settings CLOB NOT NULL", "device.profile CLOB", "device.seen_from VARCHAR2(43)",
        "device.deposit NUMBER(19,2)"}));
    // The shop: today's defaults as Oracle writes them, 64- and 16-bit integers as NUMBER(19) and
    // NUMBER(5), the domain of the public schema without it, the order's columns that its two
    // foreign keys share, and the order line under its name without the blank.
    QCOMPARE(columnsOf(ora.get(), {"account", "order", "order_line"}), QStringList({
        "account.account_id NUMBER(19) DEFAULT \"vtconv\".\"account_seq\".NEXTVAL NOT NULL IDENTITY",
        "account.name VARCHAR2(60) NOT NULL",
        "account.opened DATE DEFAULT CURRENT_DATE NOT NULL",
        "account.first_seen TIMESTAMP(6) DEFAULT CURRENT_TIMESTAMP",
        "account.seen_day DATE DEFAULT CURRENT_DATE",
        "account.seen_time DATE DEFAULT CURRENT_TIMESTAMP",
        "account.since vtconv_year",
        "account.visits NUMBER(5) DEFAULT 0 NOT NULL",
        "account.points NUMBER(19) DEFAULT 0 NOT NULL",
        "order.order_id NUMBER(19) DEFAULT \"vtconv\".\"order_seq\".NEXTVAL NOT NULL IDENTITY",
        "order.ordered DATE DEFAULT CURRENT_DATE NOT NULL",
        "order.account_id NUMBER(19) NOT NULL",
        "order.ship_address_no NUMBER(5)",
        "order_line.line_no NUMBER(5) NOT NULL",
        "order_line.quantity NUMBER(5) DEFAULT 1 NOT NULL",
        "order_line.film_id NUMBER(10) NOT NULL",
        "order_line.order_id NUMBER(19) NOT NULL"}));
    checkNoSourceSyntax(script);
    QCOMPARE(structure(ora.get(), false), structure(source.get(), false));
    QCOMPARE(namesOf(ora.get(), "PMIndex").join('|'), QString(foreignKeyIndexes));
    // Each numbered key column has a sequence of its own, named after its table.
    QCOMPARE(namesOf(ora.get(), "PMSequence").join('|'), QString("vtconv.account_seq|vtconv.actor_seq|vtconv.address_seq|vtconv.audit_log_seq|vtconv.category_seq|vtconv.city_seq|vtconv.country_seq|vtconv.customer_seq|vtconv.document_seq|vtconv.film_seq|vtconv.inventory_seq|vtconv.language_seq|vtconv.order_seq|vtconv.payment_p2024_seq|vtconv.payment_seq|vtconv.promotion_seq|vtconv.rental_seq|vtconv.staff_seq|vtconv.store_seq"));
    QVERIFY(messages.contains("INFO vtconv.film.film_id takes its values from the sequence vtconv.film_seq"));
    // Each column said to take its values from a sequence draws from it: the script makes the
    // sequence first, and the column's line in CREATE TABLE is Oracle's column definition with
    // a default of the sequence's next value (column datatype DEFAULT [schema.]sequence.NEXTVAL
    // NOT NULL).
    const sqlplus::Script read = sqlplus::split(script);
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
    static const QRegularExpression said(QStringLiteral("^INFO vtconv\\.(\\w+)\\.(\\w+) takes its values from the "
                                                         "sequence vtconv\\.(\\w+)$"));
    int numbered = 0;
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = said.match(message);
        if (!match.hasMatch())
            continue;
        ++numbered;
        const QString table = match.captured(1);
        const QString column = match.captured(2);
        const QString sequence = match.captured(3);
        const int made = read.statements.indexOf("CREATE SEQUENCE \"vtconv\".\"" + sequence + "\"");
        QVERIFY2(made >= 0, qPrintable(sequence));
        const QRegularExpression definition("^CREATE TABLE \"vtconv\".\"" + table + "\"\n\\(\n");
        int at = -1;
        for (int i = 0; i < read.statements.size() && at < 0; ++i)
            if (definition.match(read.statements.at(i)).hasMatch())
                at = i;
        QVERIFY2(at > made, qPrintable(table));
        const QRegularExpression line("\n  \"?" + column
            + "\"? NUMBER\\(\\d+\\) DEFAULT \"vtconv\"\\.\"" + sequence + "\"\\.NEXTVAL NOT NULL(,\n|\n\\))");
        QVERIFY2(line.match(read.statements.at(at)).hasMatch(), qPrintable(read.statements.at(at)));
    }
    QCOMPARE(numbered, 19);
    // A time stamp written as a cast text is the text.
    QVERIFY2(messages.filter("Check ends").isEmpty(), qPrintable(messages.join('\n')));
    QVERIFY2(script.contains("CHECK (\"ends\" > '2000-01-01 00:00:00')"), qPrintable(script));
}

// PostgreSQL domains over domains carried to Oracle, read in an order in which each comes before
// the domain it is over: each object type is made after the type its attribute is of, and dropped
// before it.
void TestConversion::postgresTypesReachOracleInOrder()
{
    for (const char* sql : {"DROP SCHEMA IF EXISTS vtconv_ord CASCADE", "CREATE SCHEMA vtconv_ord",
             "CREATE DOMAIN vtconv_ord.a_base AS integer", "CREATE DOMAIN vtconv_ord.m_mid AS vtconv_ord.a_base",
             "CREATE DOMAIN vtconv_ord.z_top AS vtconv_ord.m_mid",
             "CREATE DOMAIN vtconv_ord.b_side AS vtconv_ord.a_base"})
        QCOMPARE(runCommitted(pg.connection, QString::fromLatin1(sql)), QString());
    PGModel model(nullptr);
    reverse(&model, pg.connection, {},
        {"vtconv_ord.z_top", "vtconv_ord.b_side", "vtconv_ord.m_mid", "vtconv_ord.a_base"});
    runCommitted(pg.connection, QStringLiteral("DROP SCHEMA IF EXISTS vtconv_ord CASCADE"));
    std::unique_ptr<ORAModel> ora = converted<ORAModel>(&model);
    for (MVCModel* object : ora->getChildren())
        object->setCreateSQLDrop(true);
    const QString script = scriptOf(ora.get());
    auto order = [&script](const QString& statement) {
        QStringList names;
        static const QRegularExpression name(QStringLiteral("\"?(a_base|m_mid|z_top|b_side)\"?\\b"));
        for (const QString& line : script.split(QLatin1Char('\n'))) {
            if (line.startsWith(statement))
                names << name.match(line).captured(1);
        }
        return names;
    };
    QCOMPARE(order(QStringLiteral("CREATE OR REPLACE TYPE")), QStringList({"a_base", "m_mid", "z_top", "b_side"}));
    QCOMPARE(order(QStringLiteral("  EXECUTE IMMEDIATE 'DROP TYPE")),
        QStringList({"z_top", "b_side", "m_mid", "a_base"}));
}

void TestConversion::postgresToSqlServer()
{
    QStringList messages;
    std::unique_ptr<MSSModel> mss = converted<MSSModel>(source.get(), &messages);
    const QString script = scriptOf(mss.get());
    QCOMPARE(columnsOf(mss.get(), {"film", "staff", "film_actor", "payment"}), QStringList({
        "film.film_id INTEGER NOT NULL IDENTITY",
        "film.title VARCHAR(255) NOT NULL",
        "film.description VARCHAR(MAX)",
        "film.release_year INTEGER",
        "film.rental_duration SMALLINT DEFAULT 3 NOT NULL CHECK (rental_duration > 0)",
        "film.rental_rate NUMERIC(4,2) DEFAULT 4.99 NOT NULL",
        "film.length SMALLINT",
        "film.rating vtconv.mpaa_rating DEFAULT 'G'",
        "film.in_stock BIT DEFAULT 1 NOT NULL",
        "film.last_update DATETIME2(6) DEFAULT CURRENT_TIMESTAMP NOT NULL",
        "film.language_id INTEGER NOT NULL",
        "film.original_language_id INTEGER",
        "film_actor.last_update DATETIME2(6) DEFAULT CURRENT_TIMESTAMP NOT NULL",
        "film_actor.actor_id INTEGER NOT NULL",
        "film_actor.film_id INTEGER NOT NULL",
        "payment.payment_id INTEGER NOT NULL IDENTITY",
        "payment.amount NUMERIC(5,2) NOT NULL CHECK (amount >= 0)",
        "payment.payment_date DATETIMEOFFSET(6) NOT NULL",
        "payment.customer_id INTEGER NOT NULL",
        "payment.rental_id INTEGER",
        "payment.staff_id INTEGER NOT NULL",
        "staff.staff_id INTEGER NOT NULL IDENTITY",
        "staff.first_name VARCHAR(45) NOT NULL",
        "staff.last_name VARCHAR(45) NOT NULL",
        "staff.email VARCHAR(50)",
        "staff.reports_to INTEGER",
        "staff.active BIT DEFAULT 1 NOT NULL",
        "staff.username VARCHAR(16) NOT NULL",
        "staff.password VARCHAR(40)",
        "staff.picture VARBINARY(MAX)",
        "staff.last_update DATETIME2(6) DEFAULT CURRENT_TIMESTAMP NOT NULL",
        "staff.address_id INTEGER NOT NULL",
        "staff.store_id INTEGER NOT NULL"}));
    QCOMPARE(columnsOf(mss.get(), {"device"}), QStringList({"device.device_id UNIQUEIDENTIFIER NOT NULL",
        "device.settings NVARCHAR(MAX) NOT NULL", "device.profile NVARCHAR(MAX)", "device.seen_from VARCHAR(43)",
        "device.deposit DECIMAL(19,2)"}));
    QCOMPARE(columnsOf(mss.get(), {"account", "order", "order_line", "payment_p2024"}), QStringList({
        "account.account_id BIGINT NOT NULL IDENTITY",
        "account.name VARCHAR(60) NOT NULL",
        "account.opened DATE DEFAULT CAST(GETDATE() AS DATE) NOT NULL",
        "account.first_seen DATETIME2(6) DEFAULT CURRENT_TIMESTAMP",
        "account.seen_day DATE DEFAULT CAST(GETDATE() AS DATE)",
        "account.seen_time TIME(6) DEFAULT CAST(GETDATE() AS TIME)",
        "account.since vtconv_year",
        "account.visits SMALLINT DEFAULT 0 NOT NULL",
        "account.points BIGINT DEFAULT 0 NOT NULL",
        "order.order_id BIGINT NOT NULL IDENTITY",
        "order.ordered DATE DEFAULT CAST(GETDATE() AS DATE) NOT NULL",
        "order.account_id BIGINT NOT NULL",
        "order.ship_address_no SMALLINT",
        "order_line.line_no SMALLINT NOT NULL",
        "order_line.quantity SMALLINT DEFAULT 1 NOT NULL",
        "order_line.film_id INTEGER NOT NULL",
        "order_line.order_id BIGINT NOT NULL",
        "payment_p2024.payment_id INTEGER NOT NULL IDENTITY",
        "payment_p2024.customer_id INTEGER NOT NULL",
        "payment_p2024.staff_id INTEGER NOT NULL",
        "payment_p2024.rental_id INTEGER",
        "payment_p2024.amount NUMERIC(5,2) NOT NULL",
        // The partition's check of its dates goes with the column it names.
        "payment_p2024.payment_date DATETIMEOFFSET(6) NOT NULL CHECK ((payment_date >= '2024-01-01 00:00:00') AND "
        "(payment_date < '2025-01-01 00:00:00'))"}));
    // A user type of the public schema goes without it; one of another schema is made with
    // CREATE TYPE, which takes a schema.
    QVERIFY(script.contains("\nEXEC sp_addtype vtconv_year, 'INTEGER';\n"));
    QVERIFY(script.contains("\nCREATE TYPE vtconv.mpaa_rating FROM VARCHAR(5);\n"));
    checkNoSourceSyntax(script);
    QCOMPARE(structure(mss.get(), false), structure(source.get(), false));
    QCOMPARE(namesOf(mss.get(), "PMIndex").join('|'), QString(foreignKeyIndexes));
    QVERIFY2(messages.filter("Check ends").isEmpty(), qPrintable(messages.join('\n')));
    QVERIFY2(script.contains("CHECK (ends > '2000-01-01 00:00:00')"), qPrintable(script));
}

void TestConversion::mariaDBToPostgresRunsOnPostgres()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    pgserver::Session maria;
    QVERIFY(maria.doConnect(ds));
    QCOMPARE(run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS vtconv_my")), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("CREATE DATABASE vtconv_my")), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("USE vtconv_my")), QString());
    for (const char* sql : mySchema)
        QCOMPARE(run(maria.connection, QString::fromLatin1(sql)), QString());
    MYModel my(nullptr);
    reverse(&my, maria.connection, inSchema(my.getTableNames(maria.connection), "vtconv_my"), {});
    QCOMPARE(tablesOf(&my).size(), 9);
    QStringList messages;
    std::unique_ptr<PGModel> pgModel = converted<PGModel>(&my, &messages);
    const QString script = scriptOf(pgModel.get());

    // Into an empty database, twice. The tables keep the MySQL database as their schema, which
    // is made first.
    const vttest::DataSource pgSource = vttest::dataSource(QStringLiteral("pg"));
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 QStringLiteral("DROP DATABASE IF EXISTS vtconv_empty;\nCREATE DATABASE vtconv_empty;\n")),
        QString());
    QCOMPARE(runClient(pgSource, QStringLiteral("vtconv_empty"), QStringLiteral("CREATE SCHEMA vtconv_my;\n")),
        QString());
    QCOMPARE(runClient(pgSource, QStringLiteral("vtconv_empty"), script), QString());
    QCOMPARE(runClient(pgSource, QStringLiteral("vtconv_empty"), script), QString());
    QCOMPARE(structure(pgModel.get(), false), structure(&my, false));

    // The order's foreign keys on the server, each with all its columns in order; today's default,
    // the integer kinds and the table whose name had a blank, which keeps its case (Order_Line).
    QStringList listing;
    QCOMPARE(runClient(pgSource, QStringLiteral("vtconv_empty"),
                 QStringLiteral("SELECT x FROM (SELECT conrelid::regclass::text || ' ' || pg_get_constraintdef(oid) "
                                "AS x FROM pg_constraint WHERE contype = 'f' AND conrelid::regclass::text "
                                "IN ('vtconv_my.\"order\"', 'vtconv_my.\"Order_Line\"', 'vtconv_my.address')) k "
                                "ORDER BY x COLLATE \"C\";\n"
                                "SELECT x FROM (SELECT table_name || '.' || column_name || ' ' || data_type "
                                "|| coalesce(' DEFAULT ' || column_default, '') AS x FROM information_schema.columns "
                                "WHERE table_schema = 'vtconv_my' AND table_name IN ('account', 'order', 'Order_Line')) c "
                                "ORDER BY x COLLATE \"C\";\n"),
                 &listing),
        QString());
    QCOMPARE(listing, QStringList({
        "vtconv_my.\"Order_Line\" FOREIGN KEY (book_id) REFERENCES vtconv_my.book(book_id)",
        "vtconv_my.\"Order_Line\" FOREIGN KEY (order_id) REFERENCES vtconv_my.\"order\"(order_id)",
        "vtconv_my.\"order\" FOREIGN KEY (account_id) REFERENCES vtconv_my.account(account_id)",
        "vtconv_my.\"order\" FOREIGN KEY (account_id, ship_address_no) "
        "REFERENCES vtconv_my.address(account_id, address_no)",
        "vtconv_my.address FOREIGN KEY (account_id) REFERENCES vtconv_my.account(account_id) ON DELETE CASCADE",
        "Order_Line.book_id bigint",
        "Order_Line.line_no smallint",
        "Order_Line.order_id bigint",
        "Order_Line.quantity smallint DEFAULT 1",
        "account.account_id bigint DEFAULT nextval('vtconv_my.account_account_id_seq'::regclass)",
        "account.name character varying",
        "account.opened date DEFAULT CURRENT_DATE",
        "account.visits smallint DEFAULT 0",
        "order.account_id bigint",
        "order.order_id bigint DEFAULT nextval('vtconv_my.order_order_id_seq'::regclass)",
        "order.ordered date DEFAULT CURRENT_DATE",
        "order.ship_address_no smallint"}));
    for (const char* message :
        {"WARNING vtconv_my.Order Line renamed vtconv_my.Order_Line: blanks become underscores"})
        QVERIFY2(messages.contains(QLatin1String(message)), qPrintable(messages.join('\n')));
    run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS vtconv_my"));
    runClient(pgSource, pgDatabase(), QStringLiteral("DROP DATABASE IF EXISTS vtconv_empty;\n"));
}

// The checks that the allowed values of ENUM columns become name each column as its table
// declares it, in every dialect: PostgreSQL runs the script (twice) and holds to the check, and
// in the Oracle and SQL Server scripts each checked name is a declared column. A check that only
// restates the values is carried by them: back in MySQL it names the column in MySQL's way.
void TestConversion::enumChecksNameTheirColumns()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    pgserver::Session maria;
    QVERIFY(maria.doConnect(ds));
    QCOMPARE(run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS vtconv_enum")), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("CREATE DATABASE vtconv_enum")), QString());
    QCOMPARE(run(maria.connection, QStringLiteral("USE vtconv_enum")), QString());
    for (const char* sql : myEnumSchema)
        QCOMPARE(run(maria.connection, QString::fromLatin1(sql)), QString());
    MYModel my(nullptr);
    reverse(&my, maria.connection, inSchema(my.getTableNames(maria.connection), "vtconv_enum"), {});
    run(maria.connection, QStringLiteral("DROP DATABASE IF EXISTS vtconv_enum"));
    QCOMPARE(tablesOf(&my).size(), 1);

    std::unique_ptr<PGModel> pgModel = converted<PGModel>(&my);
    const QString pgScript = scriptOf(pgModel.get());
    QVERIFY2(pgScript.contains("CHECK (\"Status\" IN ('Open', 'Closed'))"), qPrintable(pgScript));
    QVERIFY2(pgScript.contains("CHECK (kind IN ('bug', 'idea'))"), qPrintable(pgScript));
    const vttest::DataSource pgSource = vttest::dataSource(QStringLiteral("pg"));
    const QString database = QStringLiteral("vtconv_enum");
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, QStringLiteral("CREATE SCHEMA vtconv_enum;\n")), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    const QString table = pgScript.contains("vtconv_enum.\"Ticket\"") ? QStringLiteral("vtconv_enum.\"Ticket\"")
                                                                     : QStringLiteral("vtconv_enum.ticket");
    QCOMPARE(runClient(pgSource, database,
                 "INSERT INTO " + table + " (\"Status\", kind) VALUES ('Closed', 'idea');\n"),
        QString());
    QVERIFY(!runClient(pgSource, database, "INSERT INTO " + table + " (\"Status\") VALUES ('Lost');\n").isEmpty());
    QVERIFY(!runClient(pgSource, database, "INSERT INTO " + table + " (kind) VALUES ('wish');\n").isEmpty());
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");

    // Each name a check names is declared so in its table: a line of the CREATE TABLE that
    // begins with it.
    const auto checkedNamesDeclared = [](const QString& script, int checks) {
        static const QRegularExpression checked(QStringLiteral("CHECK \\((\\S+) IN \\("));
        int found = 0;
        for (auto it = checked.globalMatch(script); it.hasNext();) {
            const QString name = it.next().captured(1);
            ++found;
            if (!script.contains("\n  " + name + " "))
                return "checked as " + name + " but not declared so:\n" + script;
        }
        return found == checks ? QString() : QString("%1 checks of the values in:\n%2").arg(found).arg(script);
    };
    std::unique_ptr<ORAModel> ora = converted<ORAModel>(&my);
    const QString oraScript = scriptOf(ora.get());
    QVERIFY2(oraScript.contains("CHECK (\"Status\" IN ('Open', 'Closed'))"), qPrintable(oraScript));
    QVERIFY2(oraScript.contains("CHECK (\"kind\" IN ('bug', 'idea'))"), qPrintable(oraScript));
    QCOMPARE(checkedNamesDeclared(oraScript, 2), QString());
    std::unique_ptr<MSSModel> mss = converted<MSSModel>(&my);
    const QString mssScript = scriptOf(mss.get());
    QCOMPARE(checkedNamesDeclared(mssScript, 2), QString());

    // Through PostgreSQL back to MySQL: the column named as MySQL writes it.
    std::unique_ptr<MYModel> back = converted<MYModel>(pgModel.get());
    const QString myScript = scriptOf(back.get());
    QVERIFY2(myScript.contains("CHECK (Status IN ('Open', 'Closed'))"), qPrintable(myScript));
    QVERIFY2(!myScript.contains("\"Status\""), qPrintable(myScript));
}

// A MariaDB table with every unsigned integer type, and a numbered BIGINT UNSIGNED key with a
// foreign key to it, reverse engineered and converted into each dialect: each column gets a type
// that holds the largest value of its range, the key's number still comes by itself and the
// foreign key's column has the key's type. The PostgreSQL and MySQL scripts run twice on their
// servers, and the largest values go into the tables they make.
void TestConversion::unsignedIntegersKeepTheirRange()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    pgserver::Session maria;
    QVERIFY(maria.doConnect(ds));
    const QString database = QStringLiteral("vtconv_unsigned");
    QStringList declared;
    QStringList columns;
    QStringList largest;
    for (const UnsignedCase& c : unsignedCases) {
        declared << QString::fromLatin1(c.column) + QLatin1Char(' ') + QString::fromLatin1(c.declared);
        columns << QString::fromLatin1(c.column);
        largest << QString::fromLatin1(c.largest);
    }
    const QString top = QStringLiteral("18446744073709551615");
    // The largest values of every column; a numbered key made, another given; a row referring to it.
    const QString inserts = "INSERT INTO %1nums (" + columns.join(", ") + ") VALUES (" + largest.join(", ")
        + ");\nINSERT INTO %1tagged (n) VALUES (1);\nINSERT INTO %1tagged (id, n) VALUES (" + top
        + ", 2);\nINSERT INTO %1tag_use VALUES (" + top + ");\n";
    const QString tables[] = {
        "CREATE TABLE %1nums (" + declared.join(", ") + ")",
        "CREATE TABLE %1tagged (id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, n INT)",
        "CREATE TABLE %1tag_use (tagged_id BIGINT UNSIGNED NOT NULL, "
        "CONSTRAINT fk_tag FOREIGN KEY (tagged_id) REFERENCES %1tagged (id))",
    };
    QCOMPARE(run(maria.connection, "DROP DATABASE IF EXISTS " + database), QString());
    QCOMPARE(run(maria.connection, "CREATE DATABASE " + database), QString());
    for (const QString& table : tables)
        QCOMPARE(run(maria.connection, table.arg(database + '.')), QString());
    QCOMPARE(runClient(ds, database, inserts.arg(QString())), QString());
    MYModel my(nullptr);
    reverse(&my, maria.connection, inSchema(my.getTableNames(maria.connection), database), {});
    QCOMPARE(tablesOf(&my).size(), 3);

    std::unique_ptr<PGModel> pgModel = converted<PGModel>(&my);
    std::unique_ptr<MSSModel> mss = converted<MSSModel>(&my);
    std::unique_ptr<ORAModel> ora = converted<ORAModel>(&my);
    std::unique_ptr<MYModel> back = converted<MYModel>(&my);
    const struct
    {
        PMModel* model;
        const char* UnsignedCase::*type;
        QStringList numbered;
    } targets[] = {
        {pgModel.get(), &UnsignedCase::postgres,
            {"tag_use.tagged_id numeric(20) NOT NULL",
                "tagged.id numeric(20) DEFAULT nextval('vtconv_unsigned.tagged_id_seq'::regclass) NOT NULL "
                "IDENTITY",
                "tagged.n integer"}},
        {mss.get(), &UnsignedCase::sqlServer,
            {"tag_use.tagged_id NUMERIC(20) NOT NULL", "tagged.id NUMERIC(20) NOT NULL IDENTITY",
                "tagged.n INTEGER"}},
        {ora.get(), &UnsignedCase::oracle,
            {"tag_use.tagged_id NUMBER(20) NOT NULL",
                "tagged.id NUMBER(20) DEFAULT \"vtconv_unsigned\".\"tagged_seq\".NEXTVAL NOT NULL IDENTITY",
                "tagged.n NUMBER(10)"}},
        {back.get(), &UnsignedCase::mysql,
            {"tag_use.tagged_id BIGINT(20) UNSIGNED NOT NULL",
                "tagged.id BIGINT(20) UNSIGNED NOT NULL IDENTITY", "tagged.n INT(11)"}},
    };
    for (const auto& target : targets) {
        QStringList expected;
        for (const UnsignedCase& c : unsignedCases)
            expected << QStringLiteral("nums.%1 %2")
                            .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.*target.type));
        // A MySQL column says UNSIGNED after its type.
        QStringList made = columnsOf(target.model, {"nums", "tagged", "tag_use"});
        for (PMTableNormal* table : tablesOf(target.model)) {
            for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
                auto* column = qobject_cast<MYColumn*>(object);
                if (!column || !column->getUnsigned())
                    continue;
                const QString line = table->getName().section('.', -1) + '.' + column->getName() + ' ';
                for (QString& m : made) {
                    if (m.startsWith(line))
                        m.insert(m.indexOf(' ', line.size()) < 0 ? m.size() : m.indexOf(' ', line.size()),
                            " UNSIGNED");
                }
            }
        }
        QCOMPARE(made.join('\n'), (expected + target.numbered).join('\n'));
    }

    // The PostgreSQL script into an empty database, twice, and the MySQL one into the emptied
    // database; each holds the largest values and numbers the key.
    const QString pgScript = scriptOf(pgModel.get());
    const vttest::DataSource pgSource = vttest::dataSource(QStringLiteral("pg"));
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, "CREATE SCHEMA " + database + ";\n"), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QStringList stored;
    QCOMPARE(runClient(pgSource, database,
                 inserts.arg(database + '.') + "SELECT " + columns.join(" || ',' || ") + " FROM " + database
                     + ".nums;\nSELECT id FROM " + database + ".tagged ORDER BY id;\n",
                 &stored),
        QString());
    QCOMPARE(stored, QStringList({largest.join(','), "1", top}));
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");

    const QString myScript = scriptOf(back.get());
    QCOMPARE(run(maria.connection, "DROP DATABASE " + database), QString());
    QCOMPARE(run(maria.connection, "CREATE DATABASE " + database), QString());
    QCOMPARE(runClient(ds, database, myScript), QString());
    QCOMPARE(runClient(ds, database, myScript), QString());
    QCOMPARE(runClient(ds, database,
                 inserts.arg(QString()) + "SELECT CONCAT_WS(',', " + columns.join(", ")
                     + ") FROM nums;\nSELECT id FROM tagged ORDER BY id;\n",
                 &stored),
        QString());
    QCOMPARE(stored, QStringList({largest.join(','), "1", top}));
    run(maria.connection, "DROP DATABASE IF EXISTS " + database);
}

// Checks typed with bare names of columns that a target quotes name them as the target declares
// them after a conversion: MySQL's mixed-case and lower-case names into Oracle (which reads a
// bare name in capitals) and PostgreSQL (which reads it in lower case), whose script runs twice.
void TestConversion::checksNameDeclaredColumns()
{
    MYModel my(nullptr);
    PMTableNormal* account = my.getNewTable(QPoint(0, 0));
    account->setName(QStringLiteral("vtconv_checks.account"));
    auto column = [account](const QString& name, const QString& type, const QString& check) {
        PMColumn* c = account->getNewColumn();
        c->setName(name);
        c->setLength(QStringLiteral("10"));
        c->setPrecision1(QStringLiteral("10"));
        c->setScale(QStringLiteral("2"));
        c->setDataType(type);
        if (!check.isEmpty()) {
            c->setServerCheckName(name + QStringLiteral("_check"));
            c->setServerCheck(check);
        }
        return c;
    };
    column(QStringLiteral("id"), QStringLiteral("INT"), QString())->setMandatory(true);
    column(QStringLiteral("credit"), QStringLiteral("DECIMAL"), QStringLiteral("credit >= 0"));
    column(QStringLiteral("Limit2"), QStringLiteral("DECIMAL"), QStringLiteral("Limit2 >= credit AND Limit2 < 1000"));
    PMKey* primary = account->getNewKey(QStringLiteral("account_pk"), 1, nullptr);
    primary->getNewRefExpression()->setChildColumn(QStringLiteral("id"));
    primary->setPrimary(true);

    std::unique_ptr<ORAModel> ora = converted<ORAModel>(&my);
    const QString oraScript = scriptOf(ora.get());
    for (const char* text : {"\n  \"credit\" NUMBER(10,2)", "CONSTRAINT \"credit_check\"\n CHECK (\"credit\" >= 0);",
             "CONSTRAINT \"Limit2_check\"\n CHECK (\"Limit2\" >= \"credit\" AND \"Limit2\" < 1000);"})
        QVERIFY2(oraScript.contains(QLatin1String(text)), qPrintable(oraScript));
    const sqlplus::Script read = sqlplus::split(oraScript);
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));

    std::unique_ptr<MSSModel> mss = converted<MSSModel>(&my);
    const QString mssScript = scriptOf(mss.get());
    QVERIFY2(mssScript.contains("CONSTRAINT Limit2_check CHECK (Limit2 >= credit AND Limit2 < 1000);"),
        qPrintable(mssScript));

    std::unique_ptr<PGModel> pgModel = converted<PGModel>(&my);
    const QString pgScript = scriptOf(pgModel.get());
    QVERIFY2(pgScript.contains("CONSTRAINT \"Limit2_check\" CHECK (\"Limit2\" >= credit AND \"Limit2\" < 1000);"),
        qPrintable(pgScript));
    const vttest::DataSource pgSource = vttest::dataSource(QStringLiteral("pg"));
    const QString database = QStringLiteral("vtconv_checks");
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    QCOMPARE(runClient(pgSource, database, pgScript), QString());
    // The server holds to the checks.
    QCOMPARE(runClient(pgSource, database,
                 QStringLiteral("INSERT INTO vtconv_checks.account (id, credit, \"Limit2\") VALUES (1, 5, 10);\n")),
        QString());
    QVERIFY(!runClient(pgSource, database,
        QStringLiteral("INSERT INTO vtconv_checks.account (id, credit, \"Limit2\") VALUES (2, 5, 1);\n"))
                 .isEmpty());
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");
}

// A logical model as a designer draws it: the domain Money of DECIMAL with Length 12 and Scale 2,
// an attribute of that domain and one of the same type of its own, and a relationship one end of
// which is left free. Every dialect's domain and columns take the sizes (a dialect without
// domains gives the domain's columns its type), and the free relationship makes no reference
// line: the General page names it. The PostgreSQL script runs twice.
void TestConversion::logicalSizesAndFreeEnds()
{
    LMModel logical(nullptr);
    LMDomain* money = logical.getNewDomain();
    money->setName(QStringLiteral("Money"));
    money->setDataType(QStringLiteral("DECIMAL"));
    money->setLength(QStringLiteral("12"));
    money->setScale(QStringLiteral("2"));
    LMEntityNormal* invoice = logical.getNewEntity(QPoint(0, 0));
    invoice->setName(QStringLiteral("invoice"));
    invoice->setGeometry(QRect(0, 0, 100, 60));
    auto attribute = [&](const QString& name, LMDomain* domain) {
        LMDataItem* item = logical.getNewDataItem();
        item->setName(name);
        if (domain) {
            item->doUsesAdd(domain);
            domain->doUsedByAdd(item);
        } else {
            item->setDataType(QStringLiteral("DECIMAL"));
            item->setLength(QStringLiteral("12"));
            item->setScale(QStringLiteral("2"));
        }
        LMAttribute* made = invoice->getNewAttribute();
        made->setName(name);
        made->doUsesAdd(item);
        item->doUsedByAdd(made);
    };
    attribute(QStringLiteral("total"), money);
    attribute(QStringLiteral("net"), nullptr);
    LMRelationship* loose = logical.getNewRelationship(QPoint(0, 0));
    loose->setName(QStringLiteral("invoice_owner"));
    loose->moveHandleBy(loose->getHandleBegin(), QPoint(50, 30) - loose->getHandleBegin()->getPoint());
    loose->moveHandleBy(loose->getHandleEnd(), QPoint(400, 300) - loose->getHandleEnd()->getPoint());
    invoice->glue(loose->getHandleBegin());
    const QString notCarried = QStringLiteral("WARNING 1 relationship not carried (an end is joined to no table): "
                                              "invoice_owner");

    // What a model of the dialect makes of it: its messages, its reference lines and the texts of
    // its domain and the invoice's columns.
    auto load = [&logical](PMModel* model, QStringList* messages) {
        QObject::connect(model, &MVCModel::signalMessageGeneral,
            [messages](const QString& severity, const QString& text) { *messages << severity + " " + text; });
        model->doLoad(&logical);
        QCOMPARE(int(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size()), 0);
    };
    auto domainText = [](PMModel* model) {
        const std::list<MVCModel*> domains = model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1);
        return domains.empty() ? QString() : domains.front()->getSQLCreate(false);
    };
    auto columnText = [](PMModel* model, const QString& name) {
        for (PMTableNormal* table : tablesOf(model)) {
            if (PMColumn* column = table->getColumn(name))
                return column->getSQLCreate(false);
        }
        return QString();
    };

    PGModel pgModel(nullptr);
    QStringList messages;
    load(&pgModel, &messages);
    QVERIFY2(messages.contains(notCarried), qPrintable(messages.join('\n')));
    QCOMPARE(domainText(&pgModel), QString("CREATE DOMAIN \"Money\" AS decimal(12,2);\n"));
    QCOMPARE(columnText(&pgModel, "total"), QString("total \"Money\""));
    QCOMPARE(columnText(&pgModel, "net"), QString("net decimal(12,2)"));

    MYModel myModel(nullptr);
    messages.clear();
    load(&myModel, &messages);
    QVERIFY2(messages.contains(notCarried), qPrintable(messages.join('\n')));
    QCOMPARE(columnText(&myModel, "total"), QString("total DECIMAL(12,2)"));
    QCOMPARE(columnText(&myModel, "net"), QString("net DECIMAL(12,2)"));

    ORAModel oraModel(nullptr);
    messages.clear();
    load(&oraModel, &messages);
    QVERIFY2(messages.contains(notCarried), qPrintable(messages.join('\n')));
    QVERIFY2(domainText(&oraModel).contains("\"Money\"  NUMBER(12,2)"), qPrintable(domainText(&oraModel)));
    QCOMPARE(columnText(&oraModel, "net"), QString("\"net\" NUMBER(12,2)"));

    MSSModel mssModel(nullptr);
    messages.clear();
    load(&mssModel, &messages);
    QVERIFY2(messages.contains(notCarried), qPrintable(messages.join('\n')));
    // SQL Server has the type money (its names ignore case): the domain takes a name of its own.
    QCOMPARE(domainText(&mssModel), QString("EXEC sp_addtype Money_2, 'DECIMAL(12,2)';\n\n"));
    QCOMPARE(columnText(&mssModel, "net"), QString("net DECIMAL(12,2)"));

    // The PostgreSQL script runs, twice, and the server has the sizes.
    const QString script = scriptOf(&pgModel);
    const vttest::DataSource pgSource = vttest::dataSource(QStringLiteral("pg"));
    const QString database = QStringLiteral("vtconv_sizes");
    QCOMPARE(runClient(pgSource, pgDatabase(),
                 "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n"),
        QString());
    QCOMPARE(runClient(pgSource, database, script), QString());
    QCOMPARE(runClient(pgSource, database, script), QString());
    QStringList listing;
    QCOMPARE(runClient(pgSource, database,
                 QStringLiteral("SELECT x FROM (SELECT column_name || ' ' || numeric_precision || ',' || numeric_scale "
                                "|| ' ' || coalesce(domain_name, '-') AS x FROM information_schema.columns "
                                "WHERE table_name = 'invoice') c ORDER BY x;\n"),
                 &listing),
        QString());
    QCOMPARE(listing, QStringList({"net 12,2 -", "total 12,2 Money"}));
    runClient(pgSource, pgDatabase(), "DROP DATABASE IF EXISTS " + database + ";\n");
}

VT_TEST_MAIN(TestConversion)
#include "tst_conversion.moc"
