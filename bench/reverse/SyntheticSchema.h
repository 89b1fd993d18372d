// The synthetic schema of the benchmarks of large models: N tables of 10 columns, each with a
// primary key, a unique key, a foreign key to the table before it, an index and a comment (and, when
// asked for, a check of one column), and a view per ten tables, in PostgreSQL's or MySQL's form. The caller makes the schema (or database)
// and any domain, and runs the statements.
#pragma once

#include <QString>
#include <QStringList>

namespace synthetic {

// The qualified name of the table number `i` of `schema`: "<schema>.t0042".
inline QString tableName(const QString& schema, int i)
{
    return schema + QStringLiteral(".t%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The statements that make the tables and views of schema `schema` of `n` tables, in PostgreSQL's
// or MySQL's form; `amount` is the type of the column "amount"; with `check`, "qty" has a check.
inline QStringList schemaStatements(
    const QString& schema, int n, const QString& amount, bool mysql, bool check = false)
{
    QStringList statements;
    for (int i = 0; i < n; ++i) {
        const QString table = tableName(schema, i);
        QString sql = "CREATE TABLE " + table
            + " (id INTEGER PRIMARY KEY, code VARCHAR(20) NOT NULL UNIQUE, up INTEGER, name VARCHAR(80), "
            + "amount " + amount
            + ", created TIMESTAMP, note TEXT, flag BOOLEAN, qty INTEGER"
            + (check ? QStringLiteral(" CHECK (qty >= 0)") : QString()) + ", ref VARCHAR(10)";
        if (i > 0)
            sql += ", CONSTRAINT " + QStringLiteral("t%1_up").arg(i) + " FOREIGN KEY (up) REFERENCES "
                + tableName(schema, i - 1) + " (id)";
        const QString index = QStringLiteral("t%1_name").arg(i, 4, 10, QLatin1Char('0'));
        if (mysql) {
            sql += ", INDEX " + index + " (name)) COMMENT 'table " + QString::number(i) + "'";
            statements << sql;
        } else {
            statements << sql + ")"
                       << "CREATE INDEX " + index + " ON " + table + " (name)"
                       << "COMMENT ON TABLE " + table + " IS 'table " + QString::number(i) + "'";
        }
        if (i % 10 == 9)
            statements << "CREATE VIEW " + schema
                    + QStringLiteral(".v%1").arg(i / 10, 3, 10, QLatin1Char('0'))
                    + " AS SELECT id, code, name FROM " + table;
    }
    return statements;
}

} // namespace synthetic
