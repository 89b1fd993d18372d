// The data-import job: copies the rows of paired tables from the data source of one workbench
// connection (the source) into tables of another (the target). The i-th target table receives the
// rows of the i-th source table, read with "select * from" and written with one prepared INSERT per
// pair that names the source's columns; the target is committed every `commitInterval` rows and at
// the end of each pair. Progress and failures leave as (severity, text) messages, severity "ERROR"
// or "INFO".
//
// Table names are "table", "schema.table" or "catalog.schema.table" (the catalog is not used).
// Every table and column name goes into the SQL quoted in its own end's dialect (the driver's
// escapeIdentifier), so that no name can change the statements on either server.
//
// Both ends are Qt SQL databases on the connections' own ODBC sessions, registered under the fixed
// connection names "Source" and "Target": one job at a time. Use: construct, set the commit
// interval, setSourceConnection, then (when that succeeded) setTargetConnection, then (when that
// succeeded) doImport, then delete the job. Everything runs in the caller's thread but the
// fetching of source rows (see below).
//
// Rows go to PostgreSQL, MariaDB and SQLite several to an INSERT (getRowsPerStatement), elsewhere
// one at a time; a statement never spans a commit point. The rows since the last commit stay in
// memory (at most `commitInterval` rows) so that a failing statement of several rows can be replayed
// row by row to name its failing record. When the two ends are different connections the source is
// fetched in a thread of its own while the target is written; messages always come from the
// caller's thread.
//
// Values travel whole: the source is read with QSql::HighPrecision (exact numerics, dates and
// times as their text, see OdixSqlResult), and each value goes to its target column in a form
// that column takes as it is (HKImportColumns). A value that the target column cannot hold as it
// is (more decimals than it keeps, for one) stops the pair at its record, as a failing row does.
//
// A pair that fails stops there and the next pair follows: rows committed before the failure stay
// in the target and are reported, the rows since the last commit are rolled back. The destructor
// rolls back what is still open on both sessions and commits nothing.
#pragma once

#include <QObject>
#include <QStringList>

class HKImportColumns;
class QSqlDatabase;
class QSqlQuery;
class SQLConnection;

class HKImportData : public QObject
{
    Q_OBJECT
public:
    HKImportData(QStringList source, QStringList target);
    ~HKImportData() override;

    // Rows per committed transaction on the target; doImport refuses a value below 1.
    int commitInterval = 10000;

    // Opens the source (or target) database on the connection's session, connecting the
    // connection with its data source, user and password when it is not connected. False for a
    // null connection (no message) and when the database cannot be opened (an "ERROR" message).
    bool setSourceConnection(SQLConnection* connection);
    bool setTargetConnection(SQLConnection* connection);

    // Copies every pair in list order; the outcome of the last pair (true when there is none).
    // Lists of unequal length (reported with both lists as the job got them) or a commit
    // interval below 1 stop it before anything is read, with an "ERROR" message; missing
    // connections stop it without one.
    bool doImport();

    // How many rows one INSERT into the product (the driver's DBMS name) carries: several in one
    // VALUES list where every test product reads that, within its parameter limits; one elsewhere.
    static int getRowsPerStatement(const QString& product, int columns);

signals:
    void signalMessageImport(const QString& stringSeverity, const QString& stringMessage);

private:
    struct Pair;
    struct TableName;
    class Inserts;
    class Reader;

    bool doOpen(SQLConnection* connection, const QString& connectionName, const QString& failure);
    bool doImportPair(Pair& pair, const QString& sourceName, const QString& targetName);
    bool doCopyRows(Pair& pair, Inserts& inserts, const HKImportColumns& targetColumns, const QStringList& names,
        const TableName& from, const TableName& to, const QString& targetName);
    void doMessage(const QString& severity, const QString& text);

    QStringList listSource;
    QStringList listTarget;
    SQLConnection* psource = nullptr;
    SQLConnection* ptarget = nullptr;
};
