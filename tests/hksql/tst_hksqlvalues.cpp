// Every value leaves hksql as the server's own client shows it. A table of every type of each
// server (PostgreSQL, MariaDB, SQLite), with their limits, NULL and empty values, is read through
// the padded columns (-v), the HTML table (-w) and the INSERT statements (-t): the padded and the
// HTML output hold, byte for byte, the texts of psql, mariadb (bytes in its binary-as-hex form)
// and sqlite3 (bytes as its quote() gives them); the INSERT statements, run by the same client into
// a copy of the table, give the same rows. Long values stay whole, and -m cuts a value with a mark.
#include "HksqlRun.h"
#include "ISQLText.h"
#include "ServerClient.h"

#include <QTemporaryDir>

namespace {

// Handed to every client call below, so filling, reading back and dropping all happen in one
// database. The names hk_types and hk_copy are dropped and created anew there on each run of
// everyType.
const QString database = QStringLiteral("vantorel_test");

// One column, as pasted unquoted into CREATE TABLE. Names have to stay lower case: PostgreSQL
// folds unquoted names to lower case, and everyType compares hksql's headings with the name as
// written here.
struct Column
{
    QString name;
    // Goes into the column definition as it stands, so it may carry more than a type, as
    // "timestamp(6) NULL DEFAULT NULL" does for MariaDB.
    QString type;
    // Written bare in the INSERT output: a number column (the others are asked for in quotes).
    bool number = false;
    // Bytes, which the clients show in a form of their own: read as the form the output uses.
    bool bytes = false;
};

// A table of one server: its columns (the id first) and rows of SQL expressions, one per column
// after the id.
struct Table
{
    // The position here ties everything together: field c of a row from readRows, padded column c
    // and index c in the -q list all mean columns.at(c).
    QList<Column> columns;
    // SQL source, not values: a text brings its own quotes, and a call such as repeat('x', 500) is
    // run by the server. Row n is stored with id n + 1.
    QList<QStringList> rows;
    QByteArray before; // statements run before the rows are inserted
};

// Keeps the column out of the -q list that everyType builds, so it suits only types whose values
// the server takes back unquoted or that hksql writes properly without being asked.
Column number(const char* name, const char* type)
{
    return Column {QString::fromUtf8(name), QString::fromUtf8(type), true, false};
}

Column text(const char* name, const char* type)
{
    return Column {QString::fromUtf8(name), QString::fromUtf8(type), false, false};
}

// Also lands in the -q list, since `number` is false. The `bytes` flag itself is read only in the
// SQLite branch of readRows; for the other two servers the client's switches decide how bytes
// look.
Column bytes(const char* name, const char* type)
{
    return Column {QString::fromUtf8(name), QString::fromUtf8(type), false, true};
}

// The count is not checked here. MariaDB and SQLite refuse an INSERT with too few values, but
// PostgreSQL fills the columns left over at the end with their defaults, so a value forgotten
// there can shift the rest without a clear message.
QStringList row(std::initializer_list<const char*> values)
{
    QStringList list;
    for (const char* value : values)
        list << QString::fromUtf8(value);
    return list;
}

// A row of NULLs but for `values` given by column name.
QStringList nullsBut(const Table& table, const QList<QPair<QString, QString>>& values)
{
    QStringList list;
    // Starts at 1 because fillTable supplies the id. The columns must already be set when this is
    // called, and a name in `values` that matches no column is passed over silently, leaving NULL
    // in the column that was meant.
    for (qsizetype n = 1; n < table.columns.size(); ++n) {
        QString value = QStringLiteral("NULL");
        for (const auto& pair : values)
            if (pair.first == table.columns.at(n).name)
                value = pair.second;
        list << value;
    }
    return list;
}

// Rows in order: all NULL, lower limits and empty values, upper limits and awkward characters,
// then special cases such as NaN, and last a few rows that set only some columns.
Table postgresql()
{
    Table t;
    // The tables go first, because PostgreSQL refuses to drop a type or domain that a column still
    // uses. everyType drops only the tables at its end, so the enum and the domain are still there
    // when the next run starts.
    t.before = "DROP TABLE IF EXISTS hk_types; DROP TABLE IF EXISTS hk_copy; DROP TYPE IF EXISTS hk_mood;\n"
               "DROP DOMAIN IF EXISTS hk_posint;\n"
               "CREATE TYPE hk_mood AS ENUM ('sad', 'ok', 'happy');\n"
               "CREATE DOMAIN hk_posint AS integer CHECK (VALUE > 0);\n";
    // numeric(38,10) leaves 38 - 10 = 28 digits before the point, while the free numeric keeps
    // whatever digits it is given. The quoted "char" is PostgreSQL's one-byte type, not char(1),
    // so its quotes must stay.
    t.columns = {number("id", "integer"), number("c_smallint", "smallint"), number("c_integer", "integer"),
        number("c_bigint", "bigint"), number("c_numeric", "numeric(38,10)"), number("c_numeric_free", "numeric"),
        number("c_real", "real"), number("c_double", "double precision"), number("c_money", "money"),
        text("c_char", "char(5)"), text("c_varchar", "varchar(50)"), text("c_text", "text"), bytes("c_bytea", "bytea"),
        text("c_bool", "boolean"), text("c_date", "date"), text("c_time", "time(6)"), text("c_timetz", "timetz"),
        text("c_timestamp", "timestamp(6)"), text("c_timestamptz", "timestamptz"), text("c_interval", "interval"),
        text("c_uuid", "uuid"), text("c_json", "json"), text("c_jsonb", "jsonb"), text("c_xml", "xml"),
        text("c_inet", "inet"), text("c_cidr", "cidr"), text("c_macaddr", "macaddr"), text("c_macaddr8", "macaddr8"),
        text("c_point", "point"), text("c_line", "line"), text("c_lseg", "lseg"), text("c_box", "box"),
        text("c_path", "path"), text("c_polygon", "polygon"), text("c_circle", "circle"), text("c_bit", "bit(3)"),
        text("c_varbit", "varbit(10)"), text("c_tsvector", "tsvector"), text("c_tsquery", "tsquery"),
        text("c_int4range", "int4range"), text("c_numrange", "numrange"), text("c_tstzrange", "tstzrange"),
        text("c_daterange", "daterange"), text("c_multirange", "int4multirange"), text("c_intarr", "integer[]"),
        text("c_textarr", "text[]"), text("c_enum", "hk_mood"), number("c_domain", "hk_posint"),
        number("c_oid", "oid"), text("c_pglsn", "pg_lsn"), text("c_name", "name"), text("c_qchar", "\"char\"")};
    // The row() lists match the columns by position alone: a new column needs a value at the same
    // place in each of them, whereas the nullsBut rows go by name and need no change. Plain
    // literals keep a backslash as it is; the ones that need \n, \r or \t as control characters
    // are written with E''.
    t.rows = {
        nullsBut(t, {}),
        row({"-32768", "-2147483648", "-9223372036854775808", "-9999999999999999999999999999.9999999999",
            "-123456789012345678901234567890.123456789012345678901234567890", "'-Infinity'", "'-Infinity'",
            "-92233720368547758.08", "''", "''", "''", "''", "false", "'4713-01-01 BC'", "'00:00:00'", "'00:00:00+1559'",
            "'4713-01-01 00:00:00 BC'", "'-infinity'", "'-178000000 years'", "'00000000-0000-0000-0000-000000000000'",
            "'{}'", "'{}'", "''", "'0.0.0.0'", "'0.0.0.0/0'", "'00:00:00:00:00:00'", "'00:00:00:00:00:00:00:00'",
            "'(0,0)'", "'{1,-1,0}'", "'[(0,0),(1,1)]'", "'(0,0),(1,1)'", "'[(0,0),(1,1)]'", "'((0,0),(1,1),(1,0))'",
            "'<(0,0),1>'", "B'000'", "B''", "''", "'a'", "'empty'", "'empty'", "'empty'", "'empty'", "'{}'", "'{}'",
            "'{}'", "'sad'", "1", "0", "'0/0'", "''", "'a'"}),
        row({"32767", "2147483647", "9223372036854775807", "9999999999999999999999999999.9999999999", "1e100",
            "'Infinity'", "'Infinity'", "92233720368547758.07", "'abcde'", "'it''s \"q\" back\\slash'",
            "repeat('x', 500) || E'\\nline2\\ttab'", "'\\x00ff1000'", "true", "'5874897-12-31'", "'23:59:59.999999'",
            "'24:00:00-15:59'", "'294276-12-31 23:59:59.999999'", "'infinity'",
            "'178000000 years 11 mons 30 days 23:59:59.999999'", "'A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11'",
            "'{\"a\": [1, 2.50, \"x\"], \"b\": null}'", "'{\"a\": [1, 2.50, \"x\"], \"b\": null}'", "'<a>&amp;é</a>'",
            "'2001:db8::1/64'", "'192.168.0.0/16'", "'ff:ff:ff:ff:ff:ff'", "'ff:ff:ff:ff:ff:ff:ff:ff'",
            "'(1.5,-2.25)'", "'{1,2,3}'", "'[(1,2),(3,4)]'", "'(3,4),(1,2)'", "'((0,0),(1,1),(2,0))'",
            "'((0,0),(1,1),(2,0))'", "'<(1,2),3.5>'", "B'101'", "B'1100110011'", "'a fat cat sat on a mat'",
            "'fat & (rat | cat)'", "'[1,10)'", "'(1.5,2.5]'", "'[2000-01-01 00:00+02,infinity)'",
            "'[2000-01-01,2000-12-31]'", "'{[1,3),[5,7)}'", "'{1,NULL,3}'", "'{\"a b\",\"c,d\",\"e\\\"f\",NULL}'",
            "'happy'", "2147483647", "4294967295", "'FFFFFFFF/FFFFFFFF'", "repeat('n', 63)", "'z'"}),
        row({"0", "0", "0", "0.0000000001", "'NaN'", "'NaN'", "'NaN'", "0", "'Grüß'", "'Grüße – 日本語 😀'",
            "E'x\\r\\ny <tag> & \"amp\"'", "'\\x'", "NULL", "'2000-02-29'", "'12:34:56.5'", "'12:34:56.123456+05:30'",
            "'2000-02-29 12:34:56.5'", "'2000-02-29 12:34:56.123456+05:30'", "'-1 days +02:03:04.5'", "NULL", "'null'",
            "'\"x\"'", "'<?xml version=\"1.0\"?><r/>'", "'::1'", "'::/0'", "'08:00:2b:01:02:03'",
            "'08:00:2b:01:02:03:04:05'", "'(1e300,-1e-300)'", "'{0,1,0}'", "'[(0,0),(0,0)]'", "'(0,0),(0,0)'",
            "'[(0,0)]'", "'((0,0))'", "'<(0,0),0>'", "NULL", "B'1'", "'x:1A y:2B'", "'!x'", "'(,)'",
            "'[-1e-10,1e10)'", "'(,)'", "'[,2000-01-01)'", "'{[1,2),[2,3)}'", "'{{1,2},{3,4}}'", "'{\"\"}'", "'ok'",
            "7", "12345", "'16/B374D848'", "'Name Ü'", "E'\\\\'"}),
    };
    t.rows << nullsBut(t, {{"c_real", "3.4028235e38"}, {"c_double", "1.7976931348623157e308"},
                              {"c_numeric_free", "1.5e-100"}, {"c_money", "-0.01"}});
    // The smallest normal real and the smallest double above zero. PostgreSQL's numeric has no
    // negative zero, so -0.0 is stored as 0.0, and the expected text follows from what the server
    // stored.
    t.rows << nullsBut(t, {{"c_real", "1.17549435e-38"}, {"c_double", "5e-324"}, {"c_numeric_free", "-0.0"}});
    // Neither 1.1 nor 0.1 has an exact binary form, so these show whether the digits printed are
    // the ones psql chooses. In a timestamptz before our era the BC comes after the zone offset.
    t.rows << nullsBut(t, {{"c_real", "1.1"}, {"c_double", "0.1"}, {"c_timestamptz", "'2000-06-01 00:00:00 BC'"}});
    return t;
}

Table mariadb()
{
    Table t;
    // The empty mode lifts the strict and zero-date checks and keeps backslash escapes on,
    // whatever the server's default, so '0000-00-00' is accepted. It holds for the session only,
    // which is why it must be sent in the same script as the rows.
    t.before = "DROP TABLE IF EXISTS hk_types; DROP TABLE IF EXISTS hk_copy; SET SESSION sql_mode = '';\n";
    // The timestamp column says NULL outright, because a MariaDB server may otherwise make it NOT
    // NULL and store the current time for a NULL. boolean is another name for tinyint(1), so it
    // counts as a number and can hold 2. decimal(65,30) has 65 - 30 = 35 digits before the point.
    t.columns = {number("id", "int"), number("c_tinyint", "tinyint"), number("c_utinyint", "tinyint unsigned"),
        number("c_smallint", "smallint"), number("c_usmallint", "smallint unsigned"), number("c_mediumint", "mediumint"),
        number("c_umediumint", "mediumint unsigned"), number("c_int", "int"), number("c_uint", "int unsigned"),
        number("c_bigint", "bigint"), number("c_ubigint", "bigint unsigned"), number("c_decimal", "decimal(65,30)"),
        number("c_float", "float"), number("c_double", "double"), bytes("c_bit1", "bit(1)"), bytes("c_bit64", "bit(64)"),
        number("c_bool", "boolean"), text("c_date", "date"), text("c_datetime", "datetime(6)"),
        text("c_timestamp", "timestamp(6) NULL DEFAULT NULL"), text("c_time", "time(6)"), number("c_year", "year"),
        text("c_char", "char(5)"), text("c_varchar", "varchar(100)"), text("c_tinytext", "tinytext"),
        text("c_text", "text"), text("c_mediumtext", "mediumtext"), text("c_longtext", "longtext"),
        bytes("c_binary", "binary(4)"), bytes("c_varbinary", "varbinary(20)"), bytes("c_tinyblob", "tinyblob"),
        bytes("c_blob", "blob"), bytes("c_mediumblob", "mediumblob"), bytes("c_longblob", "longblob"),
        text("c_enum", "enum('a','b c','é')"), text("c_set", "set('x','y','z')"), text("c_json", "json"),
        bytes("c_geometry", "geometry"), bytes("c_point", "point"), text("c_uuid", "uuid"), text("c_inet6", "inet6"),
        text("c_inet4", "inet4")};
    // MariaDB reads backslash escapes in ordinary literals, so one stored backslash takes two in
    // the SQL and four in the C++ source. An empty x'' in c_binary comes back as four zero bytes,
    // since binary(4) pads to its length.
    t.rows = {
        nullsBut(t, {}),
        row({"-128", "0", "-32768", "0", "-8388608", "0", "-2147483648", "0", "-9223372036854775808", "0",
            "-99999999999999999999999999999999999.999999999999999999999999999999", "-3.40282e38",
            "-1.7976931348623157e308", "b'0'", "b'0'", "0", "'0000-00-00'", "'0000-00-00 00:00:00'",
            "'2000-01-01 00:00:00.000001'", "'-838:59:59.999999'", "1901", "''", "''", "''", "''", "''", "''", "x''",
            "x''", "x''", "x''", "x''", "x''", "'a'", "''", "'[]'", "ST_GeomFromText('POINT(0 0)')",
            "ST_GeomFromText('POINT(0 0)')", "'00000000-0000-0000-0000-000000000000'", "'::'", "'0.0.0.0'"}),
        row({"127", "255", "32767", "65535", "8388607", "16777215", "2147483647", "4294967295", "9223372036854775807",
            "18446744073709551615", "99999999999999999999999999999999999.999999999999999999999999999999",
            "3.40282e38", "1.7976931348623157e308", "b'1'", "b'1111111111111111111111111111111111111111111111111111111111111111'",
            "1", "'9999-12-31'", "'9999-12-31 23:59:59.999999'", "'2037-12-31 23:59:59.999999'", "'838:59:59.999999'",
            "2155", "'abcde'", "'it''s \"q\" back\\\\slash'", "repeat('t', 255)",
            "concat(repeat('x', 500), '\\nline2\\ttab')", "'Grüße – 日本語 😀'", "'zero\\0byte'", "x'00FF1000'",
            "x'00FF275C0A3B'", "x'00'", "x'DEADBEEF'", "x'0102'", "x'FF'", "'b c'", "'x,z'",
            "'{\"a\": [1, 2.50, \"x\"], \"b\": null}'", "ST_GeomFromText('LINESTRING(0 0,1 1)')",
            "ST_GeomFromText('POINT(1.5 -2.25)')", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'2001:db8::1'",
            "'255.255.255.255'"}),
    };
    // b'101' in a bit(64) comes back as eight bytes, most of them zero, so the leading zeros must
    // survive. The decimal is the smallest step that 30 places allow, and the empty set is a value
    // distinct from NULL.
    t.rows << nullsBut(t, {{"c_float", "1.1"}, {"c_double", "0.1"}, {"c_bit64", "b'101'"},
                              {"c_decimal", "0.000000000000000000000000000001"}, {"c_time", "'00:00:00'"},
                              {"c_tinyint", "2"}, {"c_bool", "2"}, {"c_varchar", "'<tag> & \"amp\" ''q'' \\\\'"},
                              {"c_enum", "'é'"}, {"c_set", "''"}, {"c_text", "'x\\r\\ny'"}});
    // With zero hours the minus sign of -00:00:01.5 cannot be carried by the hour, so it has to be
    // kept separately.
    t.rows << nullsBut(t, {{"c_float", "1.17549e-38"}, {"c_double", "5e-324"}, {"c_time", "'-00:00:01.5'"}});
    return t;
}

// SQLite keeps a type with each value rather than with the column, so the later rows put texts and
// fractions into number columns on purpose.
Table sqlite()
{
    Table t;
    t.before = "DROP TABLE IF EXISTS hk_types; DROP TABLE IF EXISTS hk_copy;\n";
    // SQLite derives an affinity from the declared type: boolean, date, datetime, time and
    // timestamp all become NUMERIC. A quoted '1' written to c_boolean is therefore turned back
    // into the integer 1, and the copy still matches.
    t.columns = {number("id", "integer"), number("c_integer", "integer"), number("c_bigint", "bigint"),
        number("c_real", "real"), number("c_double", "double"), number("c_numeric", "numeric"),
        text("c_text", "text"), text("c_varchar", "varchar(20)"), text("c_char", "char(5)"), bytes("c_blob", "blob"),
        text("c_boolean", "boolean"), text("c_date", "date"), text("c_datetime", "datetime"), text("c_time", "time"),
        text("c_timestamp", "timestamp"), text("c_clob", "clob")};
    // SQLite literals have no backslash escapes, so the line feed, tab and carriage return are
    // joined in with char().
    t.rows = {
        nullsBut(t, {}),
        row({"-9223372036854775808", "-9223372036854775808", "-1.7976931348623157e308", "-1.7976931348623157e308",
            "-1e100", "''", "''", "''", "x''", "0", "'0000-00-00'", "'2000-01-01 00:00:00'", "'00:00:00'",
            "'2000-01-01T00:00:00.123Z'", "''"}),
        row({"9223372036854775807", "9223372036854775807", "1.7976931348623157e308", "1.7976931348623157e308", "1e100",
            "'it''s \"q\" back\\slash' || char(10) || 'line2' || char(9) || 'tab' || char(13)", "'Grüße – 日本語 😀'",
            "'abcde'", "x'00FF1000'", "1", "'2000-02-29'", "'9999-12-31 23:59:59.999'", "'23:59:59.999'",
            "'2000-01-01 00:00:00+05:30'", "'<tag> & \"amp\"'"}),
    };
    // Texts that do not look like numbers stay text even in the integer and numeric columns, so a
    // value in a `number` column may still need quotes in the INSERT output.
    t.rows << nullsBut(t, {{"c_real", "1.1"}, {"c_double", "0.1"}, {"c_boolean", "2"}, {"c_integer", "'text in int'"},
                              {"c_numeric", "'abc'"}, {"c_date", "'not a date'"}, {"c_text", "'x'"}});
    // 1.5 stays a fraction in the integer column, while 1.0 in the numeric column is turned into
    // the integer 1 and reads back without a point.
    t.rows << nullsBut(t, {{"c_real", "5e-324"}, {"c_double", "2.2250738585072014e-308"}, {"c_boolean", "'yes'"},
                              {"c_integer", "1.5"}, {"c_numeric", "1.0"}});
    // 12345678901234567890 is above the largest 64-bit integer, 9223372036854775807, so SQLite
    // stores it as a floating-point number. 123456789012345678 fits an integer but goes into a
    // real column, where a double cannot hold all its digits.
    t.rows << nullsBut(t, {{"c_real", "123456789012345678"}, {"c_double", "0.30000000000000004"},
                              {"c_integer", "12345678901234567890"}});
    return t;
}

// The kinds are those set in everyType_data; whatever is neither "pg" nor "maria" gets the SQLite
// table.
Table tableOf(const QString& kind)
{
    if (kind == QLatin1String("pg"))
        return postgresql();
    if (kind == QLatin1String("maria"))
        return mariadb();
    return sqlite();
}

// Called twice with the same table, so hk_types and hk_copy have the same columns in the same
// order. The INSERT statements from hksql name no columns and depend on that.
QByteArray createTable(const Table& table, const QString& name)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << column.name + QLatin1Char(' ') + column.type;
    return ("CREATE TABLE " + name + " (" + columns.join(QStringLiteral(", ")) + ");\n").toUtf8();
}

QByteArray fillTable(const Table& table)
{
    QByteArray script;
    // Ids count up from 1 in the order of `rows`, so ordering by id gives the rows back in the
    // order they were written here. Only hk_types is filled; hk_copy gets its rows from hksql's
    // output alone.
    for (qsizetype n = 0; n < table.rows.size(); ++n)
        script += ("INSERT INTO hk_types VALUES (" + QString::number(n + 1) + ", "
            + table.rows.at(n).join(QStringLiteral(", ")) + ");\n")
                      .toUtf8();
    return script;
}

// The rows of a table as the server's client shows them, ordered by id: a null QByteArray for NULL.
// Bytes come in the form hksql writes: psql's own, mariadb's binary-as-hex, SQLite's quote().
QString readRows(const vttest::DataSource& ds, const Table& table, const QString& name, QList<QList<QByteArray>>* rows)
{
    // Cleared before anything can fail, so after an error message the caller finds an empty list
    // and not the rows of an earlier call.
    rows->clear();
    QStringList select;
    // quote() turns a NULL into the text NULL, which could not be told from a value, so the CASE
    // hands a real NULL through for -nullvalue to mark. The single arg() fills both places of %1.
    for (const Column& column : table.columns)
        select << (column.bytes && ds.kind == QLatin1String("sqlite")
                ? QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE quote(%1) END").arg(column.name)
                : column.name);
    const QByteArray query = ("SELECT " + select.join(QStringLiteral(", ")) + " FROM " + name + " ORDER BY id;\n").toUtf8();
    // Three control characters frame the output for all servers: 0x1d stands for NULL, 0x1e ends a
    // row and 0x1f a field. No value in the tables may contain them, or the splitting at the end
    // would go wrong.
    const QByteArray null("\x1d");
    QByteArray out;
    if (ds.kind == QLatin1String("pg")) {
        const QString message = serverclient::runClientBytes(ds, database,
            {"-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-F", "\x1f", "-R", "\x1e", "-P", "null=\x1d"}, query, &out);
        if (!message.isEmpty())
            return message;
        // psql closes the last row with a line feed instead of the row separator. Left in place,
        // it would become part of the last column's value. Only one is taken, so a value that
        // itself ends in a line feed keeps its own.
        if (out.endsWith('\n'))
            out.chop(1);
    } else if (ds.kind == QLatin1String("sqlite")) {
        const QString message
            = serverclient::runClientBytes(ds, database, {"-batch", "-bail", "-ascii", "-nullvalue", "\x1d"}, query, &out);
        if (!message.isEmpty())
            return message;
        // sqlite3 writes the row separator after the last row too, which would otherwise split off
        // as an extra, empty row.
        if (out.endsWith('\x1e'))
            out.chop(1);
    } else {
        // mariadb -B writes a tab, a line feed, a backslash and a NUL as \t, \n, \\ and \0, and
        // NULL as NULL; its binary-as-hex form shows a NULL of bytes as 0x, which the plain form
        // tells from the empty value.
        QByteArray plain;
        // The same query runs twice: the values are taken from the first output, and the second
        // serves only to find the NULLs. The second run is skipped if the first failed, so the
        // first message is the one returned.
        QString message = serverclient::runClientBytes(
            ds, database, {"--default-character-set=utf8mb4", "-B", "-N", "--binary-as-hex"}, query, &out);
        if (message.isEmpty())
            message = serverclient::runClientBytes(ds, database, {"--default-character-set=utf8mb4", "-B", "-N"}, query, &plain);
        if (!message.isEmpty())
            return message;
        // Since -B escapes tabs and line feeds inside values, even raw bytes split cleanly here,
        // and row r, field c is the same cell in both outputs.
        const QList<QByteArray> plainLines = plain.split('\n');
        QList<QByteArray> lines = out.split('\n');
        if (lines.endsWith(QByteArray()))
            lines.removeLast();
        QByteArray rebuilt;
        for (qsizetype r = 0; r < lines.size(); ++r) {
            const QList<QByteArray> fields = lines.at(r).split('\t');
            const QList<QByteArray> plainFields = plainLines.value(r).split('\t');
            QList<QByteArray> values;
            for (qsizetype c = 0; c < fields.size(); ++c) {
                // A text that is exactly NULL would be taken for a NULL at this point, so the
                // MariaDB rows must not contain one.
                if (plainFields.value(c) == "NULL") {
                    values << null;
                    continue;
                }
                QByteArray value;
                const QByteArray& field = fields.at(c);
                for (qsizetype i = 0; i < field.size(); ++i) {
                    // The escape and the character after it are consumed together, so an escaped
                    // backslash followed by an n gives a backslash and an n, not a line feed. A
                    // lone backslash at the very end is kept as it is.
                    if (field.at(i) == '\\' && i + 1 < field.size()) {
                        const char next = field.at(++i);
                        value += next == 't' ? '\t' : next == 'n' ? '\n' : next == '0' ? '\0' : next;
                    } else {
                        value += field.at(i);
                    }
                }
                values << value;
            }
            // Put back together with the separators of the other two clients, without one after
            // the last row, so the splitting below serves all three servers.
            rebuilt += values.join('\x1f');
            if (r + 1 < lines.size())
                rebuilt += '\x1e';
        }
        out = rebuilt;
    }
    // Splitting an empty output would give one row with one empty field instead of no rows.
    if (out.isEmpty())
        return QString();
    for (const QByteArray& line : out.split('\x1e')) {
        QList<QByteArray> values;
        // A null array is reserved for NULL: the marker becomes one, and an empty field is made
        // empty but not null. Callers have to ask isNull(), because == treats a null and an empty
        // QByteArray as equal.
        for (const QByteArray& field : line.split('\x1f'))
            values << (field == null ? QByteArray() : field.isNull() ? QByteArray("") : field);
        rows->append(values);
    }
    return QString();
}

// The widths of the padded columns, from the line of dashes under the labels.
QList<int> widthsOf(const QByteArray& separator)
{
    QList<int> widths;
    // Two spaces in a row or one at the start give empty pieces, which are skipped. Each run of
    // dashes is one longer than its column is wide: six dashes mean a width of 5.
    for (const QByteArray& dashes : separator.split(' '))
        if (!dashes.isEmpty())
            widths << int(dashes.size()) - 1;
    return widths;
}

} // namespace

// Both tests run once per server. Only everyType needs tables; longValues selects constants and
// leaves the database as it was.
class TestHksqlValues : public QObject
{
    Q_OBJECT

private slots:
    void everyType_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
    }

    // The server's client fills hk_types and reads it back, and those rows are the reference for
    // all that follows: the padded output, the HTML output, and the copy made by running hksql's
    // INSERT statements. No expected value is written out by hand.
    void everyType()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        // Holds the file with the query, so it has to live until the last run of hksql that reads
        // it.
        QTemporaryDir dir;
        const Table table = tableOf(kind);
        const QString logon = hksqltest::logon(ds);

        // Sent as one script, since later statements depend on the earlier ones, among them the
        // session's sql_mode. psql and sqlite3 need a switch to stop at the first error; mariadb
        // does so by itself when it reads a script.
        QString message = serverclient::runClientBytes(ds, database,
            kind == QLatin1String("pg")          ? QStringList {"-q", "-v", "ON_ERROR_STOP=1"}
                : kind == QLatin1String("maria") ? QStringList {"--default-character-set=utf8mb4"}
                                                 : QStringList {"-bail"},
            table.before + createTable(table, QStringLiteral("hk_types")) + createTable(table, QStringLiteral("hk_copy"))
                + fillTable(table),
            nullptr);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QList<QList<QByteArray>> rows;
        message = readRows(ds, table, QStringLiteral("hk_types"), &rows);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // Catches a row that was lost, and also one torn in two by a separator inside a value,
        // before anything is compared with it.
        QCOMPARE(rows.size(), table.rows.size());

        // The same bytes go into the file and to afterEcho, which needs them to find where hksql's
        // echo of the statement ends.
        const QByteArray select = "select * from hk_types order by id;";
        const QString selectFile = QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("select.sql"), select);

        // The padded columns: every value whole, padded to its column's width.
        hksqltest::Result result = hksqltest::run({QStringLiteral("-v"), selectFile, logon});
        QCOMPARE(result.err, QByteArray());
        QByteArray out = hksqltest::afterEcho(result.out, select);
        QList<QByteArray> lines = out.split('\n');
        QVERIFY(lines.size() > 3);
        // The first line is empty, the second holds the labels and the third the dashes. The
        // widths are read from the output itself, so the test accepts the widths hksql picks but
        // requires labels and values to keep to them.
        const QList<int> widths = widthsOf(lines.at(2));
        QCOMPARE(widths.size(), table.columns.size());
        QByteArray expected = "\n";
        std::string labels;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            labels += "  ";
            isqltext::appendField(&labels, table.columns.at(c).name.toStdString(), widths.at(c));
        }
        expected += QByteArray::fromStdString(labels) + '\n' + lines.at(2) + '\n';
        // A NULL turns into an empty string here, so the padded output is expected to show it just
        // like an empty value. The HTML loop further down does the same; only the INSERT round
        // trip tells the two apart.
        for (const QList<QByteArray>& values : std::as_const(rows)) {
            std::string line;
            for (qsizetype c = 0; c < values.size(); ++c) {
                line += "  ";
                isqltext::appendPadded(&line, values.at(c).toStdString(), size_t(widths.at(c)));
            }
            expected += QByteArray::fromStdString(line) + '\n';
        }
        expected += "\n" + QByteArray::number(rows.size()) + " rows returned\n";
        // Compared as a whole and not line by line, because some values contain line feeds and
        // spread over several lines.
        QVERIFY2(out == expected, hksqltest::firstDifference(out, expected).constData());

        // The HTML table: every value whole, with HTML's characters escaped.
        result = hksqltest::run({QStringLiteral("-w"), selectFile, logon});
        QCOMPARE(result.err, QByteArray());
        out = hksqltest::afterEcho(result.out, select);
        std::string html = "<table BORDER>\n<tr BGCOLOR=#000099>\n";
        for (const Column& column : table.columns) {
            html += "<td>\n<font face=Arial,Helvetica><font color=#FFFFFF>\n";
            isqltext::appendHTML(&html, column.name.toStdString());
            html += "\n</font></font>\n</td>\n";
        }
        html += "</tr>\n";
        for (const QList<QByteArray>& values : std::as_const(rows)) {
            html += "<tr>\n";
            for (const QByteArray& value : values) {
                html += "<td>\n<font face=Arial,Helvetica>\n";
                isqltext::appendHTML(&html, value.toStdString());
                html += "</font>\n</td>\n";
            }
            html += "</tr>\n";
        }
        html += "</table>\n";
        expected = QByteArray::fromStdString(html);
        QVERIFY2(out == expected, hksqltest::firstDifference(out, expected).constData());

        // The INSERT statements, every column but the numbers asked for in quotes, run by the
        // server's client into the copy: the same rows.
        QStringList quoted;
        // The -q list counts columns from 0, with the id as 0. For PostgreSQL columns 0 to 8 are
        // numbers, so the list starts at 9 with c_char; for MariaDB it starts with the two bit
        // columns, 14 and 15, and skips c_bool at 16.
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            if (!table.columns.at(c).number)
                quoted << QString::number(c);
        result = hksqltest::run({QStringLiteral("-thk_copy"), QStringLiteral("-q") + quoted.join(QLatin1Char(',')),
            QStringLiteral("-u'"), selectFile, logon});
        QCOMPARE(result.err, QByteArray());
        const QByteArray inserts = hksqltest::afterEcho(result.out, select);
        // One statement per row, checked before they are run, so a missing one is reported here
        // and not as a difference between the tables.
        QCOMPARE(inserts.count("INSERT INTO hk_copy VALUES ( "), int(rows.size()));
        message = serverclient::runClientBytes(ds, database,
            kind == QLatin1String("pg")          ? QStringList {"-q", "-v", "ON_ERROR_STOP=1"}
                : kind == QLatin1String("maria") ? QStringList {"--default-character-set=utf8mb4"}
                                                 : QStringList {"-bail"},
            inserts, nullptr);
        QVERIFY2(message.isEmpty(), qPrintable(message + QLatin1Char('\n') + QString::fromUtf8(inserts.left(3000))));
        QList<QList<QByteArray>> copied;
        message = readRows(ds, table, QStringLiteral("hk_copy"), &copied);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // Needed before the loop, which indexes both lists with the same r.
        QCOMPARE(copied.size(), rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // Comparing with == alone would let a NULL that came back as an empty value pass,
            // hence the isNull() test. The name and both values go into one arg() call, so a
            // percent sign and digit inside a value is not taken for a placeholder.
            for (qsizetype c = 0; c < table.columns.size(); ++c)
                QVERIFY2(copied.at(r).value(c) == rows.at(r).value(c) && copied.at(r).value(c).isNull() == rows.at(r).value(c).isNull(),
                    qPrintable(QStringLiteral("row %1, %2: [%3] came back as [%4]")
                                   .arg(r + 1)
                                   .arg(table.columns.at(c).name, QString::fromUtf8(rows.at(r).value(c).left(300)),
                                       QString::fromUtf8(copied.at(r).value(c).left(300)))));
        }

        // Reached only when every check passed, since a failed one leaves the function at once.
        // After a failure the tables stay for a look, and the next run drops them first.
        serverclient::runClientBytes(ds, database, {}, "DROP TABLE hk_types;\nDROP TABLE hk_copy;\n", nullptr);
    }

    // A value longer than any column is printed whole, with or without -m; -m cuts a value wider
    // than it with a mark at the end, and the HTML table has every value whole.
    void longValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
    }

    void longValues()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        QTemporaryDir dir;
        const QString logon = hksqltest::logon(ds);
        // The END makes a lost tail visible: 603 characters in all, and a value cut anywhere would
        // lack it. There is no quote inside, so it can be pasted into the literal as it is.
        const QByteArray value = QByteArray(600, 'x') + "END";
        const QByteArray select = "select '" + value + "' as v, 'short' as s;";
        const QString selectFile = QStringLiteral("-f") + hksqltest::writeFile(dir, QStringLiteral("long.sql"), select);
        // The empty entry stands for a run without -m; 10000 is well above the 603 characters, so
        // neither run may cut anything.
        for (const QString& width : {QString(), QStringLiteral("-m10000")}) {
            QStringList options {QStringLiteral("-v"), selectFile, logon};
            if (!width.isEmpty())
                options.prepend(width);
            const hksqltest::Result result = hksqltest::run(options);
            QCOMPARE(result.err, QByteArray());
            const QList<QByteArray> lines = hksqltest::afterEcho(result.out, select).split('\n');
            QVERIFY(lines.size() > 4);
            // "short" has to follow after exactly two spaces, which shows that the first column is
            // as wide as its value and that the second was not pushed aside.
            QVERIFY2(lines.at(3).startsWith("  " + value + "  short"), lines.at(3).constData());
        }
        hksqltest::Result result = hksqltest::run({QStringLiteral("-m20"), QStringLiteral("-v"), selectFile, logon});
        QCOMPARE(result.err, QByteArray());
        QList<QByteArray> lines = hksqltest::afterEcho(result.out, select).split('\n');
        QVERIFY(lines.size() > 4);
        // The mark counts towards the width: 19 characters of the value and the mark make up the
        // 20 asked for.
        QVERIFY2(lines.at(3).startsWith("  " + QByteArray(19, 'x') + isqltext::cCutMark + "  short"), lines.at(3).constData());

        result = hksqltest::run({QStringLiteral("-m20"), QStringLiteral("-w"), selectFile, logon});
        QCOMPARE(result.err, QByteArray());
        // The same -m20 is given with -w and must have no effect there.
        QVERIFY(result.out.contains("<font face=Arial,Helvetica>\n" + value + "</font>"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included after it.
VT_TEST_MAIN(TestHksqlValues)
#include "tst_hksqlvalues.moc"
