// The rows of a PostgreSQL catalog that the table readers and the reference loading use: a table's
// oid, owner and comment by schema and name, and by the table's oid its columns, indexes, primary
// and unique keys and checks, and its foreign keys by schema and name. Names and oids go in as
// bound parameters.
//
// A reader made for one table runs one query per request. A reader made for a reverse-engineering
// run (wholeSchemas) reads each of these once for a whole schema, when the first table of that
// schema is asked for, and answers the requests of its tables from what it read: a run then costs
// a few queries per schema instead of several per table, with the same rows per table. A schema
// that cannot be read that way is read table by table.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class OdixConnection;

class PGCatalogReader
{
public:
    enum enumPart
    {
        // Name, type text, not-null flag, has-default flag, default text, comment, array dimensions,
        // local flag (0 for a column that the table only inherits).
        partColumns,
        // Index oid, name, unique flag, access method, comment, column name (empty for an
        // expression), storage parameters ("fillfactor=70, ..."), partial-index condition, in
        // index name and key order; without the primary key's index when the request asks so.
        partIndexes,
        // Constraint name, column name, kind ("p" or "u"): the primary key first, then by name.
        partKeys,
        // First column of the key (empty for a table check), name, definition, by name.
        partChecks,
        partCount
    };
    enum enumResult
    {
        resultNotPrepared,
        resultFailed,
        resultDone
    };
    typedef QList<QStringList> Rows;

    PGCatalogReader(OdixConnection* connection, bool wholeSchemas);

    OdixConnection* getConnection() const { return connection; }

    // The table `schema`.`name` (a normal or partitioned table): oid, owner, comment. Done with
    // no rows when the catalog has no such table.
    enumResult getTable(const QString& schema, const QString& name, Rows* rows);
    // The table of that name in any schema, by oid (the derived table's bare names).
    enumResult getTableAnySchema(const QString& name, Rows* rows);
    // The rows of one part of the relation `oid`; `withoutPrimary` leaves the primary key's index
    // out of the indexes.
    enumResult getRows(enumPart part, unsigned int oid, Rows* rows, bool withoutPrimary = false);
    // Every column pair of every foreign key of the table `schema`.`name`, by key name and key
    // order: constraint name, child column, parent schema, parent table, parent column, deferrable
    // and deferred flags, match type ("FULL", "PARTIAL" or "NONE"), update and delete actions.
    enumResult getForeignKeys(const QString& schema, const QString& name, Rows* rows);

private:
    // A schema read whole: its tables by name, the parts by table oid, the foreign keys by table
    // name; `failed` when one of its queries failed.
    struct Schema
    {
        bool failed = false;
        QHash<QString, Rows> tables;
        QHash<unsigned int, Rows> parts[partCount];
        QHash<QString, Rows> foreignKeys;
    };
    // The schema read whole, or null when the reader reads table by table or the schema could not
    // be read.
    const Schema* getSchema(const QString& schema);

    OdixConnection* connection;
    bool wholeSchemas;
    QHash<QString, Schema> schemas;
    // The schema of each table oid that a whole schema gave.
    QHash<unsigned int, QString> schemaOfTable;
};
