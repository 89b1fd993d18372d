// The rows of a MySQL catalog (information_schema, on servers above major version 4) that the
// table, view and trigger readers and the reference loading use: a table's options, columns,
// checks, primary and unique keys and foreign keys, a view's definition and a trigger's. Schema and
// names go in as bound parameters.
//
// A reader made for one object runs one query per request, every table of information_schema it
// joins narrowed by the object's schema and name (see MYCatalog.h). A reader made for a
// reverse-engineering run (wholeSchemas) reads a part once for a whole schema, when the first
// object of that schema asks for it, and answers the requests of the schema's objects from what it
// read: a run then costs a few queries per schema instead of several per table, with the same rows
// per object. The rows are grouped by object as they are read, a block at a time, and an object's
// rows go once it has taken them (an object asked for again is read alone). The keys are read from
// single tables of information_schema and joined here, which stays linear where the server would
// join every key of the schema with every other. A schema that cannot be read that way is read
// object by object.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class OdixConnection;

class MYCatalogReader
{
public:
    enum enumPart
    {
        // The table: engine, auto_increment, create options, comment, collation, character set of
        // the collation.
        partTable,
        // Name, column type, is_nullable, column key, default, extra, character set, collation,
        // comment, generation expression, is_generated; by position.
        partColumns,
        // Name, check clause, level ("Column" or "Table").
        partChecks,
        // Constraint name, column name, type ("PRIMARY KEY" or "UNIQUE"); by constraint name and
        // position.
        partKeys,
        // Constraint name, column name, referenced schema, table and column, update and delete
        // rules; by constraint name and position.
        partForeignKeys,
        // The view: definition, check option, algorithm, security type.
        partView,
        // The trigger: timing, event, its table's schema and name, statement.
        partTrigger,
        partCount
    };
    typedef QList<QStringList> Rows;

    MYCatalogReader(OdixConnection* connection, bool wholeSchemas);

    OdixConnection* getConnection() const { return connection; }

    // Appends the rows of `part` for the object `schema`.`name` (a table, view or trigger); false
    // when a query could not be run.
    bool getRows(enumPart part, const QString& schema, const QString& name, Rows* rows);

private:
    // A schema read part by part: the rows of each part read by object name.
    struct Schema
    {
        bool read[partCount] = {};
        bool failed[partCount] = {};
        QHash<QString, Rows> parts[partCount];
        QSet<QString> given[partCount]; // the objects whose rows were handed out
    };
    // Reads `part` of the schema `schemaName` whole (the keys and the foreign keys together);
    // false when a query failed.
    bool readWhole(Schema& schema, enumPart part, const QString& schemaName);

    OdixConnection* connection;
    bool wholeSchemas;
    QHash<QString, Schema> schemas;
};
