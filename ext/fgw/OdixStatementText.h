// What a statement's text tells about the session's transaction, read from its first words (after
// blanks and comments; PostgreSQL's block comments nest): a plain COMMIT or ROLLBACK that ends the transaction, a plain BEGIN or
// START TRANSACTION that begins one, or another statement that either only reads (a query) or may
// change something.
//
// Plain means the keyword alone or followed by WORK, TRANSACTION or TRAN, and a final ";". For
// PostgreSQL and SQLite END ends the transaction as COMMIT does, and for PostgreSQL ABORT as
// ROLLBACK does. COMMIT AND CHAIN, ROLLBACK TO SAVEPOINT, a BEGIN with options (an isolation
// level, READ ONLY, IMMEDIATE ...) and every block that starts with BEGIN are other statements.
#pragma once

#include <QString>

class OdixStatementText
{
public:
    enum Kind
    {
        Other,
        Begin,
        Commit,
        Rollback
    };

    // The kind of the statement for the connected product (its SQL_DBMS_NAME, as "PostgreSQL").
    static Kind getKind(const QString& sql, const QString& product);
    // Whether a statement that gave a result set only read: it starts with SELECT, SHOW, VALUES,
    // TABLE, DESCRIBE, DESC or EXPLAIN (without ANALYZE), or with WITH and names no INSERT,
    // UPDATE, DELETE or MERGE; the start of a transaction with its options (BEGIN ISOLATION LEVEL
    // ..., START TRANSACTION READ ONLY) changes nothing either. Any other statement may have
    // changed something.
    // (Block comments do not nest here; getEffect reads them as the product does.)
    static bool getIsQuery(const QString& sql, bool resultSet);
    // Whether a statement is a query that may stand as a subquery in FROM on the connected
    // `product`: it starts with SELECT, VALUES, TABLE or WITH, only reads (getIsQuery) and holds
    // no ";" (one statement, none after it).
    static bool getIsSubquery(const QString& sql, const QString& product);

    // What a statement that ran did to the session's transaction on the connected `product`.
    enum Effect
    {
        Reads, // it only read (getIsQuery)
        Changes, // it may have changed something the transaction holds
        Commits, // it committed the transaction (the server ends it by itself)
        Untouched // it changed only the session, in no transaction
    };
    // MySQL and MariaDB commit the open transaction before (and after) their DDL (CREATE, ALTER,
    // DROP, RENAME, TRUNCATE; not CREATE or DROP of a TEMPORARY table), their account statements
    // (GRANT, REVOKE, SET PASSWORD), LOCK TABLES, BEGIN and START TRANSACTION and their table
    // maintenance (ANALYZE, CHECK, OPTIMIZE, REPAIR TABLE, FLUSH, RESET, CACHE INDEX, LOAD INDEX);
    // their SET (but SET autocommit) and USE touch only the session. Elsewhere DDL is part of the
    // transaction, and every statement that is no query may change something.
    static Effect getEffect(const QString& sql, bool resultSet, const QString& product);
};
