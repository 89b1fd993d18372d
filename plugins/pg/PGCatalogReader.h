// The rows of a PostgreSQL catalog that the table readers and the reference loading use: a table's
// oid, owner and comment by schema and name, and by the table's oid its columns, indexes, primary
// and unique keys and checks, and its foreign keys by schema and name. Names and oids go in as
// bound parameters.
//
// A reader made for one table runs one query per request. A reader made for a reverse-engineering
// run (wholeSchemas) reads each part once for a whole schema and answers the requests of its
// tables from it: a run then costs a few queries per schema instead of several per table, with the
// same rows per table. The schema's tables are read when the first of them is asked for; each other
// part is a query over the whole schema, ordered by table name as the run asks for its tables, whose
// rows are read a block at a time as the tables ask for them, so that memory holds a block of each
// part and the rows of the table being read, not the schema's whole catalog. The rows of a table
// that the reading passes on its way to the table asked for are kept until that table asks for
// them when it is one of the run's (setChosen; every table when none were named), and dropped
// otherwise. A table asked for again, or asked for after its rows were dropped, is read alone, as
// is every table of a part whose query fails.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class OdixConnection;
class OdixRowBlock;
class OdixStatement;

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
    // The tables that the run reads, by schema: the rows of no other table are kept on the way.
    void setChosen(const QHash<QString, QSet<QString>>& tables);
    // The views that the run reads, by schema, as setChosen for tables.
    void setChosenViews(const QHash<QString, QSet<QString>>& views);
    // How many queries the reader ran.
    int getQueries() const { return queries; }

    // The table `schema`.`name` (a normal or partitioned table): oid, owner, comment. Done with
    // no rows when the catalog has no such table.
    enumResult getTable(const QString& schema, const QString& name, Rows* rows);
    // The table of that name in any schema, by oid (the derived table's bare names).
    enumResult getTableAnySchema(const QString& name, Rows* rows);
    // The rows of one part of the relation `oid`; `withoutPrimary` leaves the primary key's index
    // out of the indexes.
    enumResult getRows(enumPart part, unsigned int oid, Rows* rows, bool withoutPrimary = false);
    // The view `schema`.`name`: definition, comment. Done with no rows when the catalog has no
    // such view. A whole-schema reader reads the schema's views in one query, by name.
    enumResult getView(const QString& schema, const QString& name, Rows* rows);
    // Every column pair of every foreign key of the table `schema`.`name`, by key name and key
    // order: constraint name, child column, parent schema, parent table, parent column, deferrable
    // and deferred flags, match type ("FULL", "PARTIAL" or "NONE"), update and delete actions.
    enumResult getForeignKeys(const QString& schema, const QString& name, Rows* rows);

private:
    // One part of a schema, read as its tables ask for it: the statement over the whole schema and
    // how far its rows went.
    struct Stream
    {
        Stream() = default;
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        ~Stream();
        void doClose();

        bool opened = false;
        bool failed = false; // the part is read table by table
        bool ended = false;
        bool pending = false; // the block's current row belongs to a table after the last asked for
        int reached = -1; // the rows of the tables up to this position were read
        QHash<int, Rows> kept; // by position: the rows of tables passed that the run will ask for
        QPointer<OdixStatement> statement;
        std::unique_ptr<OdixRowBlock> block;
    };
    // A schema read whole: its tables by name with their positions in name order, its parts as
    // streams; `failed` when its tables could not be read.
    struct Schema
    {
        bool failed = false;
        QHash<QString, Rows> tables;
        QHash<unsigned int, int> positionOfOid;
        QHash<QString, int> positionOfName;
        std::vector<bool> chosen; // by position: whether the run reads the table
        Stream parts[partCount];
        Stream foreignKeys;
    };
    // A schema's views read whole: their positions in name order, and their definitions as a stream.
    struct Views
    {
        bool failed = false;
        QHash<QString, int> positionOfName;
        std::vector<bool> chosen;
        Stream definitions;
    };
    // The schema read whole, or null when the reader reads table by table or the schema's tables
    // could not be read.
    Schema* getSchema(const QString& schema);
    // The schema's views by name, or null when the reader reads view by view or their names could
    // not be read.
    Views* getViews(const QString& schema);
    // The rows of the table at `position` from `stream`, opened on the first request with the text
    // that `query` gives and the values it sets; `positionOf` tells the position of the table of the
    // block's current row. False when the stream cannot give them: the caller reads the table alone.
    bool getFromStream(const std::vector<bool>& chosenAt, Stream& stream,
        const std::function<QString(QList<QVariant>* values)>& query,
        int position, const std::function<int(const OdixRowBlock&)>& positionOf, Rows* rows);

    OdixConnection* connection;
    bool wholeSchemas;
    QHash<QString, std::shared_ptr<Schema>> schemas;
    QHash<QString, QSet<QString>> chosen;
    bool chosenGiven = false;
    QHash<QString, std::shared_ptr<Views>> views;
    QHash<QString, QSet<QString>> chosenViews;
    bool chosenViewsGiven = false;
    int queries = 0;
    // The schema of each table oid that a whole schema gave.
    QHash<unsigned int, QString> schemaOfTable;
};
