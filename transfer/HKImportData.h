// The data-import job: copies the rows of paired tables from the data source of one workbench
// connection (the source) into tables of another (the target). The i-th target table receives the
// rows of the i-th source table (HKImportWorker tells how); the target is committed every
// `commitInterval` rows and at the end of each pair. Progress and failures leave as
// (severity, text) messages, severity "ERROR" or "INFO", always from the caller's thread.
//
// Table names are "table", "schema.table" or "catalog.schema.table" (the catalog is not used).
// Every table and column name goes into the SQL quoted in its own end's dialect (the driver's
// escapeIdentifier), so that no name can change the statements on either server.
//
// Both ends are opened as Qt SQL databases on the connections' own ODBC sessions, registered under
// the fixed connection names "Source" and "Target": one job at a time. Use: construct, set the
// commit interval, setSourceConnection, then (when that succeeded) setTargetConnection, then (when
// that succeeded) doImport, then delete the job.
//
// doImport copies in a thread of its own (HKImportWorker) while the caller's event loop goes on,
// and returns when the copy has ended: the window answers meanwhile. After a moment a progress
// dialog (object name progressDialogName, modal to the program) tells the pair and its count of
// records read and committed, and offers Stop: the copy stops at its next row, the statement in
// progress is cancelled, and the pair is rolled back to its last commit. Nothing waits without
// bound: a copy that has not ended within the bound of the connections' waits
// (OdixConnection::getEndWaitMilliseconds, a minute) after Stop, and a call on the source or the
// target that has gone unanswered for as long (a server that stops answering; not the source's
// select, which some drivers answer only with the whole result), are cut off: the session held by
// the call is given up (OdixConnection::doGiveUp: its transaction is left to the server, which
// rolls it back), and the messages say which records of the pair were committed. A second Stop
// cuts the copy off at once. However the copy ends (all copied, a pair that fails, Stop, cut off
// while it waits for a target that does not answer), the source's reading ends with it: where the
// source has a session of its own, its query is closed and its transaction (which only read) is
// rolled back at once, so that the source's server holds no transaction and no lock of the import.
//
// A pair that fails stops there and the next pair follows: rows committed before the failure stay
// in the target and are reported, the rows since the last commit are rolled back. The destructor
// rolls back what is still open on both sessions and commits nothing (a copy that was cut off
// rolls back what it can itself).
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class HKImportWorker;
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

    // The widget that the progress dialog is modal to (the whole program when none).
    void setParentWidget(QWidget* widget) { parentWidget = widget; }

    // Copies every pair in list order (see above); the outcome of the last pair (true when there
    // is none), false when the copy was stopped or cut off. Lists of unequal length (reported with
    // both lists as the job got them) or a commit interval below 1 stop it before anything is
    // read, with an "ERROR" message; missing connections stop it without one.
    bool doImport();

    // The object name of the progress dialog.
    static const char* const progressDialogName;

    // How many rows one INSERT into the product (the driver's DBMS name) carries: several in one
    // VALUES list where every test product reads that, within its parameter limits; one elsewhere.
    static int getRowsPerStatement(const QString& product, int columns);

signals:
    void signalMessageImport(const QString& stringSeverity, const QString& stringMessage);

private:
    bool doOpen(SQLConnection* connection, const QString& connectionName, const QString& failure);
    void doMessage(const QString& severity, const QString& text);
    // Waits for the copy with the event loop running (see above); false when it was cut off.
    bool doWait();
    // Gives the copy up (its bound passed, a call went unanswered, or the user stopped waiting):
    // the sessions that its calls hold are given up, and the messages say what stays.
    void doCutOff();

    QStringList listSource;
    QStringList listTarget;
    QPointer<SQLConnection> psource;
    QPointer<SQLConnection> ptarget;
    QPointer<QWidget> parentWidget;
    std::shared_ptr<HKImportWorker> worker;
    // The copy was given up before it ended: the job no longer touches the sessions.
    bool cutOff = false;
};
