// The editor window of one SQL file: a model/view editor that the file opens as a page of the
// document tab widget (or a window of an MDI area). A vertical splitter holds the editing area
// (SQLFileEditorEditorArea), the text result area of catalog requests (FGWSQLResultArea) and the
// result grid (SQLTable); both result widgets are hidden until they have something to show, and
// when they show again the text keeps the share of the splitter it had (half the first time).
// Closing the window asks the file (SQLFile::slotCloseEditor).
//
// Runs: slotExecute runs the selection (or the whole text) in a query thread (SQLThread) whose
// events the result source (SQLThreadSource) turns into grid rows and signals;
// slotExecuteNP and slotExecuteAll page the result; slotExecuteToFile writes the rows of every
// select of the run into one TSV file instead. doStopLater() (the window's Stop) asks the run to stop
// and returns at once: the statement in progress is cancelled in a thread of its own (a driver's
// cancel may wait for a server that no longer answers) and the window goes on meanwhile, with a
// progress dialog after a moment that the user may close. stopThread() stops the run the same way
// and waits for it with the event loop running (OdixWait). Neither waits longer than the stop's
// bound (getStopTimeout) nor throws: a thread that does not end in time is reported as a message
// and cut off from the window (it deletes itself once it has ended; the connection knows that its
// session is still busy). commit() and rollback() end the connection's transaction, whose state
// the window tells by transactionStatusChanged.
//
// A run is running from its start until its thread reports its end, whatever its statements do;
// a further page can be fetched while the select shown has rows left to give. Both are told by
// signalRunStateChanged. The events of a run that was stopped for a new one are handled before
// the new one starts, so they never touch it. Each failure of a run is reported once, by
// signalMessage, and shown below the result (the error view) as well.
#pragma once

#include "MVCEditor.h"
#include "OdixStatement.h"
#include "SQLThreadEvents.h"
#include "SqlQuery.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QString>

class FGWSQLResultArea;
class OdixConnection;
class QPlainTextEdit;
class QProgressDialog;
class QTimer;
class QSplitter;
class SQLConnection;
class SQLFile;
class SQLFileEditorEditorArea;
class SQLTable;
class SQLThread;
class SQLThreadSource;

class SQLFileEditor : public MVCEditor
{
    Q_OBJECT
public:
    enum Pages
    {
        NextPage = 1,
        AllPages = 2
    };

    SQLFileEditor(SQLFile* file, QWidget* parent = nullptr, const char* name = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~SQLFileEditor() override;

    virtual void setSQL(const QString& text);
    virtual bool setSQL(int index, const QString& text);
    virtual void setHighlight(const QString& mode);
    virtual void setOverwriteMode(bool overwrite);
    virtual void setCursorPos(int line, int column);
    virtual void setMaxRecentSQL(int n);
    virtual void setMaxRows(int rows);
    virtual void setFirstRowColumnNames(bool b);
    virtual void setDelimitChar(const QString& delimiter);
    virtual SQLFileEditorEditorArea* getEditorArea() const { return editorArea; }
    virtual QString getSQL(int index);
    virtual QString getResult();
    virtual bool getIsModified();
    virtual bool getIsReadOnly();
    virtual bool getCanCopy();
    virtual bool getHasSelection();
    virtual bool getIsOverwriteMode();
    virtual int getLineNum();
    virtual int getLineLastNum();
    virtual int getColumnNum();
    virtual int getResultFormat();
    virtual int getMaxRecentSQL();
    virtual int getMaxRows();
    virtual double getElapsedSeconds();
    virtual bool getFirstRowColumnNames();
    virtual QString getDelimitChar();
    // Marks the live editor's text modified or not.
    virtual void setModified(bool modified);
    // The font of the text that the editing area shows.
    virtual QFont getFont();
    virtual bool getLineNumbers();
    virtual bool getSelectionMargin();
    virtual SQLFile* getFile() const;
    // The file's connection, or null.
    virtual SQLConnection* getConnection() const;
    virtual OdixStatement* getStatement() const { return catalogStatement; }
    virtual void doInsertText(const QString& text);
    virtual int getNumRows() const { return numRows; }
    virtual int getNumCols() const { return numCols; }
    QSplitter* getSplitter() const { return splitter; }
    SQLTable* getResultTable() const { return resultTable; }
    FGWSQLResultArea* getResultArea() const { return resultArea; }
    SQLThreadSource* getResultSource() const { return resultSource; }
    SQLThread* getThread() const { return thread; }
    bool getQueryRunning() const { return queryRunning; }
    // A further page or all rows of the shown select can be asked for.
    bool getCanFetch() const { return queryRunning && resultFetchable; }
    // The failures reported by the current (or last) run.
    int getRunFailures() const { return runFailures; }
    // The line that ends the last run, counting its statements: "Run ended: 3 of 5 statement(s)
    // ran, 1 failed, 1 not run."; empty while a run goes on.
    QString getRunSummary() const { return runSummary; }
    // The last message of the run for the status bar was one of its failures (not a later
    // statement's rows or information).
    bool getRunEndsOnFailure() const { return runEndsOnFailure; }
    QPlainTextEdit* getErrorView() const { return errorView; }
    // The file's connection has an open transaction (OdixConnection::getTransactionOpen): a
    // statement ran on it since the last commit or rollback, whichever window ran it.
    bool getTransactionPending() const;

    // Starts a query thread for a run, after stopping the one before; false (and reported) when
    // the file has no connection or the thread before did not stop.
    bool createThread(
        QObject* receiver, const std::list<SqlQuery>& queries, bool toFile, const QString& fileName);
    // Cancels the statement in progress, stops the run and waits for the thread (bounded, with the
    // event loop running and a progress dialog after a moment); false when it did not end in time
    // (reported as a message; the thread is then cut off) or the user stopped waiting (the stop
    // goes on as doStopLater's).
    bool stopThread();
    // Asks the run to stop and returns at once (see above). Its end is told by signalStopEnded.
    void doStopLater();
    // Asks the thread to stop (and cancels, in a thread of its own, the statement that may be
    // executing) and starts the stop's bound, without a dialog; nothing when asked already.
    void doAskStop();
    // A stop is under way: asked, and the run has not ended nor been cut off yet.
    bool getStopping() const { return stopping; }
    // Cuts the run off the window at once, whether it has ended or not: nothing of it reaches the
    // window any more, and its thread deletes itself once it has ended. A run that had not told
    // its end ends here, with its count (the statement in progress among the failed).
    void doCutOff();
    void commit();
    void rollback();
    void fetchFromThread(Pages pages);
    // How long a stop waits for the query thread: as set here, else
    // OdixConnection::getEndWaitMilliseconds() (60000 ms).
    void setStopTimeout(int ms) { stopTimeoutMs = ms; }
    int getStopTimeout() const;
    // The object name of the progress dialog of a stop that doStopLater asked for.
    static const char* const stopDialogName;

public slots:
    virtual void slotInsertFileComment();
    virtual void slotInsertStatementComment();
    virtual void slotInsertFile();
    virtual void slotSetLineNumbers(bool b);
    virtual void slotSetSelectionMargin(bool b);
    virtual void slotToggleLineNumbers();
    virtual void slotToggleSelectionMargin();
    // The file's setFont, which hands the font on to this window.
    virtual bool slotFont(const QFont& font);
    virtual bool slotSetResultFormat(int format);
    virtual void slotSetResultFormatGUIGrid();
    virtual void slotSetResultFormatHTMLGrid();
    virtual void slotSetResultFormatTextGrid();
    virtual void slotSetResultFormatTextDelimited();
    virtual void slotCompleteWord();
    virtual bool slotPrint();
    virtual void slotExecute();
    virtual void slotExecuteNP();
    virtual void slotExecuteAll();
    virtual bool slotExecuteToFile();
    virtual bool slotStop();
    virtual bool slotShowSchemas();
    virtual bool slotShowTables();
    virtual bool slotShowViews();
    virtual bool slotShowColumns();
    virtual bool slotShowIndexes();
    virtual bool slotShowPrimaryKey();
    virtual bool slotShowForeignKeys();
    virtual bool slotShowSpecialColumns();
    virtual bool slotShowProcedures();
    virtual bool slotShowProcedureColumns();
    virtual bool slotShowDataTypes();
    virtual bool slotClose();
    virtual void slotFind();
    virtual void slotFindNext();
    virtual void slotReplace();
    virtual void slotDelete();
    virtual void slotCut();
    virtual void slotCopy();
    virtual void slotPaste();
    virtual void slotIndent();
    virtual void slotUnindent();
    virtual void slotSelectAll();
    virtual void slotDeselectAll();
    virtual bool slotGotoLine();
    virtual void slotNumRowsEcho(int nRows);
    virtual void slotNumColsEcho(int nCols);

public:
    virtual void doInit();
    virtual void doLoadState();
    virtual void doSaveState();

signals:
    void signalMessage(QString stringSeverity, QString stringMessage);
    void signalElapsedSeconds(double nSec);
    void signalNumRows(int nRows);
    void signalNumCols(int nCols);
    void signalChangedModification(bool);
    void signalChangedCanCopy(bool);
    void signalChangedPosition(int nLine, int nColumn);
    void signalChangedOverwriteMode(bool);
    void signalFinishedQuery(const QString& msg, const int type);
    void transactionStatusChanged();
    // getQueryRunning() or getCanFetch() changed.
    void signalRunStateChanged();
    // A stop asked by doStopLater (or stopThread) has ended: the run ended in time (`stopped`), or
    // it was cut off.
    void signalStopEnded(bool stopped);

protected slots:
    void getData();
    void slotTransactionStatusChanged();
    void slotSetStatus(const QString& msg);
    void finished(const QString& msg, const int type);
    void slotException(const int type, const Exception& exception);
    // The query thread has ended.
    void slotThreadEnded();

private:
    // Steps 1 to 5 of a run: the grid and source emptied, the text taken into the history and
    // split into the run.
    std::list<SqlQuery> getNewRun();
    typedef bool (SQLFileEditorEditorArea::*CatalogSlot)(OdixStatement*);
    bool doCatalog(CatalogSlot slot);
    // The stop's bound passed: the run is cut off and that is reported.
    void doStopTimedOut();
    // A stop ends: the run ended in time (its last events are taken in) or was cut off.
    void doEndStop(bool stopped);
    void doShowStopDialog();
    // The name of the file's data source, for the stop's texts.
    QString getDataSourceText() const;
    // Commits or rolls back (OdixConnection::EndWork) within the bound.
    void doEndTransaction(OdixConnection* odix, int work);
    // The line that ends the run (getRunSummary).
    void doSetRunSummary(int ran, int failed, int notRun);
    void doClearResult();
    // Starts a run: the run before stopped and its events handled, the result emptied, the text
    // split and handed to a new thread.
    void doRun(bool toFile, const QString& fileName);
    void setRunning(bool running);
    void setResultFetchable(bool fetchable);
    // Shows a failure of the run below the result.
    void doShowFailure(const QString& text);
    // Shows `pane` (the result grid, the catalog result or the error view) below the text; when
    // it was hidden, the text keeps its share of the window (textShare) and the panes below
    // share the rest.
    void doShowBelowText(QWidget* pane);
    // Takes the text's share from the splitter as the user left it, before the panes below the
    // text are hidden; nothing while none shows.
    void doTakeTextShare();

    // Null once the file is gone: a file never saved that was closed without saving goes while
    // its editor waits to be deleted.
    QPointer<SQLFile> sqlFile;
    SQLThread* thread = nullptr;
    SQLTable* resultTable = nullptr;
    FGWSQLResultArea* resultArea = nullptr;
    SQLThreadSource* resultSource = nullptr;
    // The connection owns its statements and deletes this one when it goes first.
    QPointer<OdixStatement> catalogStatement;
    QSplitter* splitter = nullptr;
    SQLFileEditorEditorArea* editorArea = nullptr;
    int numRows = 0;
    int numCols = 0;
    bool queryRunning = false;
    bool resultFetchable = false;
    bool runToFile = false;
    int runFailures = 0;
    QString runSummary;
    bool runEndsOnFailure = false;
    QPlainTextEdit* errorView = nullptr;
    // The part of the splitter's height that the text has while something shows below it: half
    // until the user has given it another.
    double textShare = 0.5;
    // Unset (-1): OdixConnection::getEndWaitMilliseconds().
    int stopTimeoutMs = -1;
    bool stopping = false;
    QElapsedTimer stopClock;
    QTimer* stopBound = nullptr;
    QTimer* stopShow = nullptr;
    QPointer<QProgressDialog> stopDialog;
};
