/*
 * Builds the editor window of one SQL file and acts as the front to its parts. doInit creates the
 * text area, the result panes and the result source, then wires their signals to the window's own.
 * Many methods simply hand the call on: text, cursor and history go to editorArea, the format and
 * limits of catalog results to resultArea. The events of a run arrive through resultSource, while
 * catalog requests use catalogStatement, which stays null when the file has no connection. The
 * destructor silences the window first, then lets go of the run, then deletes the parts in the
 * order their links need.
 */
#include "SQLFileEditor.h"

#include "FGWSQLResultArea.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLTable.h"
#include "SQLThread.h"
#include "SQLThreadSource.h"
#include "TextDocument.h"
#include "TextEditor.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window icon: a sheet of script with a database drum.
const char* const xpmSQLEditor16x16[] = {
    "16 16 6 1",
    ". c None",
    "a c #4a5a78",
    "b c #ffffff",
    "c c #9aa8c4",
    "d c #2f6fb0",
    "e c #cfe0f5",
    "..aaaaaaaaa.....",
    "..abbbbbbba.....",
    "..abcccccba.....",
    "..abbbbbbba.....",
    "..abcccbbba.....",
    "..abbbbbbba.....",
    "..abccccdddd....",
    "..abbbbdeeeed...",
    "..abccbddddddd..",
    "..abbbbdeeeeed..",
    "..aaaaadddddd...",
    ".......deeeeed..",
    ".......dddddd...",
    ".......deeeeed..",
    "........ddddd...",
    "................",
};

} // namespace

SQLFileEditor::SQLFileEditor(SQLFile* file, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : MVCEditor(file, parent, name, flags)
    , sqlFile(file)
{
    // doInit is virtual, but a call from the constructor runs this class's version: an override in
    // a derived class is not reached from here.
    doInit();
}

SQLFileEditor::~SQLFileEditor()
{
    // Nothing is told about the run of a window that goes away.
    blockSignals(true);
    if (thread) {
        // A thread that runs is asked to stop (its statement cancelled in a thread of its own) and
        // cut off at once, not waited for: it deletes itself once it has ended. (It holds the
        // connection's session, not the connection, which may go with this window.)
        if (thread->isRunning()) {
            doAskStop();
            doCutOff();
        } else {
            // A thread that is not running has no end ahead of it at which it could delete itself,
            // so the window deletes it here.
            delete thread;
            thread = nullptr;
        }
    }
    // The grid was built on resultSource, so it goes before it. The source has no parent widget
    // that would delete it. Widgets deleted here leave the splitter's child list, so Qt does not
    // delete them a second time.
    delete resultTable;
    delete resultSource;
    delete editorArea;
    // The pointer has turned null if the connection deleted its statement first, and deleting null
    // does nothing.
    delete catalogStatement.data();
}

void SQLFileEditor::doInit()
{
    // Both steps can be null: the file may have no connection, and the connection may have no
    // OdixConnection. catalogStatement then stays null, and code that uses it must test for that.
    SQLConnection* connection = getConnection();
    if (connection && connection->getConnection())
        catalogStatement = new OdixStatement(connection->getConnection());
    numRows = 0;
    numCols = 0;
    setWindowIcon(QIcon(QPixmap(xpmSQLEditor16x16)));
    setWindowTitle(sqlFile ? sqlFile->getFileName() : QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    // The order in which the panes are added fixes their splitter indexes: 0 the text, 1 the
    // catalog result, 2 the grid, 3 the error view. The stretch factors below go by these numbers,
    // so a pane put in between shifts them.
    editorArea = new SQLFileEditorEditorArea(splitter, "editorArea");
    editorArea->setWhatsThis(tr("this is where you review and edit your SQL statement(s)"));
    splitter->addWidget(editorArea);
    // With factor 0 against 1 for the panes below, extra height goes to the results when the
    // window grows, and the text keeps its size.
    splitter->setStretchFactor(0, 0);
    // The area in turn passes the focus to the text editor it shows, so focusing the window lands
    // in the text.
    setFocusProxy(editorArea);
    resultArea = new FGWSQLResultArea(splitter, "resultArea");
    resultArea->hide();
    splitter->addWidget(resultArea);
    resultSource = new SQLThreadSource(0, 0);
    resultTable = new SQLTable(resultSource, splitter, "resultTable");
    resultTable->hide();
    resultTable->setWhatsThis(tr("this is where the result(s) is displayed"));
    splitter->addWidget(resultTable);
    // The errors of the statements of a run, where their results would have been.
    errorView = new QPlainTextEdit(splitter);
    errorView->setObjectName(QStringLiteral("errorView"));
    errorView->setReadOnly(true);
    errorView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    errorView->hide();
    splitter->addWidget(errorView);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);
    splitter->setStretchFactor(3, 1);

    // Without a statement there is nothing to connect, and connecting from a null sender would
    // only give a warning at run time.
    if (catalogStatement) {
        connect(catalogStatement, &OdixStatement::signalElapsedSeconds, this,
            &SQLFileEditor::signalElapsedSeconds);
        connect(catalogStatement, &OdixStatement::signalResults, resultArea, &FGWSQLResultArea::slotResult);
    }
    connect(editorArea, &SQLFileEditorEditorArea::signalMessage, this, &SQLFileEditor::signalMessage);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedModification, this,
        &SQLFileEditor::signalChangedModification);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedCanCopy, this,
        &SQLFileEditor::signalChangedCanCopy);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedPosition, this,
        &SQLFileEditor::signalChangedPosition);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedOverwriteMode, this,
        &SQLFileEditor::signalChangedOverwriteMode);
    // Row and column counts of catalog requests take a detour through the echo slots, which store
    // them for getNumRows and getNumCols before passing them on.
    connect(editorArea, &SQLFileEditorEditorArea::signalRows, this, &SQLFileEditor::slotNumRowsEcho);
    connect(editorArea, &SQLFileEditorEditorArea::signalCols, this, &SQLFileEditor::slotNumColsEcho);
    connect(resultArea, &FGWSQLResultArea::signalMessage, this, &SQLFileEditor::signalMessage);
    connect(resultSource, &SQLDataSource::runCounted, this, &SQLFileEditor::doSetRunSummary);
    connect(resultSource, &SQLDataSource::finished, this, &SQLFileEditor::finished);
    connect(resultSource, &SQLDataSource::exception, this, &SQLFileEditor::slotException);
    connect(resultSource, &SQLDataSource::isSelect, this, &SQLFileEditor::getData);
    // A new header withdraws the offer of further pages, and so does a change of data after which
    // the source is complete. A change that leaves the source incomplete does not touch the offer.
    connect(resultSource, &SQLDataSource::dataHeaderChanged, this, [this] { setResultFetchable(false); });
    connect(resultSource, &SQLDataSource::dataChanged, this, [this] {
        if (resultSource->getIsComplete())
            setResultFetchable(false);
    });
    connect(resultSource, &SQLDataSource::transactionStatusChanged, this,
        &SQLFileEditor::slotTransactionStatusChanged);
    // The transaction is the connection's, whichever window (or typed COMMIT) changes it.
    if (connection && connection->getConnection())
        connect(connection->getConnection(), &OdixConnection::signalTransactionChanged, this,
            &SQLFileEditor::slotTransactionStatusChanged);
    connect(resultSource, &SQLDataSource::updateStatusAboutData, this, &SQLFileEditor::slotSetStatus);
    // A stop: its bound, and its dialog after a moment.
    stopBound = new QTimer(this);
    // Both timers fire once for each start. They are children of the window and go with it.
    stopBound->setSingleShot(true);
    connect(stopBound, &QTimer::timeout, this, &SQLFileEditor::doStopTimedOut);
    stopShow = new QTimer(this);
    stopShow->setSingleShot(true);
    connect(stopShow, &QTimer::timeout, this, &SQLFileEditor::doShowStopDialog);

    editorArea->setToolTip(QStringLiteral("edit your SQL here and then Run or Run Selected"));
    resultTable->setToolTip(QStringLiteral("the Results of running your SQL"));
    setMinimumSize(50, 50);
    setMaximumSize(32767, 32767);
    doLoadState();
}

// The total is the sum of the three counts and goes to tr as the number for %n, which tr fills in
// itself; only %1 to %3 are left for arg. With 2, 1 and 0 the line reads "Run ended: 2 of 3
// statement(s) ran, 1 failed, 0 not run."
void SQLFileEditor::doSetRunSummary(int ran, int failed, int notRun)
{
    runSummary
        = tr("Run ended: %1 of %n statement(s) ran, %2 failed, %3 not run.", nullptr, ran + failed + notRun)
              .arg(ran)
              .arg(failed)
              .arg(notRun);
}

void SQLFileEditor::doLoadState()
{ }

void SQLFileEditor::doSaveState()
{ }

// Index 0 is the live editor, the one that holds the file's text; higher indexes are entries of
// the history.
void SQLFileEditor::setSQL(const QString& text)
{
    setSQL(0, text);
}

bool SQLFileEditor::setSQL(int index, const QString& text)
{
    // A negative index becomes a huge unsigned number, so the area's range check turns it away
    // like any other index past the end.
    editorArea->setSQL(unsigned(index), text);
    return true;
}

// Only the live editor is set here. History entries made later copy the mode from it, while older
// ones keep theirs.
void SQLFileEditor::setHighlight(const QString& mode)
{
    editorArea->setHighlight(0, mode);
    resultTable->highlightingMode = mode;
}

void SQLFileEditor::setOverwriteMode(bool overwrite)
{
    editorArea->setOverwriteMode(overwrite);
}

// Line and column count from 0 here, whereas getLineNum and getColumnNum count from 1.
void SQLFileEditor::setCursorPos(int line, int column)
{
    editorArea->setCursorPos(line, column);
}

void SQLFileEditor::setMaxRecentSQL(int n)
{
    editorArea->setMaxRecentSQL(n);
}

// The limit belongs to the catalog result area; the grid of a run is not touched by it.
void SQLFileEditor::setMaxRows(int rows)
{
    resultArea->setMaxRows(rows);
}

void SQLFileEditor::setFirstRowColumnNames(bool b)
{
    resultArea->setFirstRowAsNames(b);
}

void SQLFileEditor::setDelimitChar(const QString& delimiter)
{
    resultArea->setDelimiter(delimiter);
}

QString SQLFileEditor::getSQL(int index)
{
    return editorArea->getSQL(unsigned(index));
}

QString SQLFileEditor::getResult()
{
    return resultArea->getText();
}

// This tells of the live text only, even while a history entry is shown.
bool SQLFileEditor::getIsModified()
{
    return editorArea->getIsModified();
}

bool SQLFileEditor::getIsReadOnly()
{
    return editorArea->getIsReadOnly();
}

bool SQLFileEditor::getCanCopy()
{
    return editorArea->getCanCopy();
}

bool SQLFileEditor::getHasSelection()
{
    return editorArea->getHasSelection();
}

bool SQLFileEditor::getIsOverwriteMode()
{
    return editorArea->getIsOverwriteMode();
}

int SQLFileEditor::getLineNum()
{
    return editorArea->getLineNum();
}

int SQLFileEditor::getLineLastNum()
{
    return editorArea->getLineLastNum();
}

int SQLFileEditor::getColumnNum()
{
    return editorArea->getColumnNum();
}

int SQLFileEditor::getResultFormat()
{
    return resultArea->getResultFormat();
}

int SQLFileEditor::getMaxRecentSQL()
{
    return editorArea->getMaxRecentSQL();
}

int SQLFileEditor::getMaxRows()
{
    return resultArea->getMaxRows();
}

// The time is that of the catalog statement, not of a run in the query thread; 0 when there is no
// statement.
double SQLFileEditor::getElapsedSeconds()
{
    return catalogStatement ? catalogStatement->getElapsedSeconds() : 0.0;
}

bool SQLFileEditor::getFirstRowColumnNames()
{
    return resultArea->getFirstRowAsNames();
}

QString SQLFileEditor::getDelimitChar()
{
    return resultArea->getDelimiter();
}

// Goes to the first editor directly, because the area's own setModified would mark whichever
// editor is shown, possibly a history entry.
void SQLFileEditor::setModified(bool modified)
{
    editorArea->getEditors().first()->document()->documentChanged(modified);
}

QFont SQLFileEditor::getFont()
{
    return editorArea->getFont();
}

bool SQLFileEditor::getLineNumbers()
{
    return editorArea->getLineNumbers();
}

bool SQLFileEditor::getSelectionMargin()
{
    return editorArea->getSelectionMargin();
}

SQLFile* SQLFileEditor::getFile() const
{
    return sqlFile.data();
}

// Null as well once the file is gone, since sqlFile clears itself then.
SQLConnection* SQLFileEditor::getConnection() const
{
    return sqlFile ? sqlFile->getConnection() : nullptr;
}

void SQLFileEditor::doInsertText(const QString& text)
{
    editorArea->doInsertText(text);
}

void SQLFileEditor::slotInsertFileComment()
{
    editorArea->slotInsertFileComment();
}

void SQLFileEditor::slotInsertStatementComment()
{
    editorArea->slotInsertStatementComment();
}

void SQLFileEditor::slotInsertFile()
{
    editorArea->slotInsertFile();
}

void SQLFileEditor::slotSetLineNumbers(bool b)
{
    editorArea->slotSetLineNumbers(b);
}

void SQLFileEditor::slotSetSelectionMargin(bool b)
{
    editorArea->slotSetSelectionMargin(b);
}

void SQLFileEditor::slotToggleLineNumbers()
{
    slotSetLineNumbers(!editorArea->getLineNumbers());
}

void SQLFileEditor::slotToggleSelectionMargin()
{
    slotSetSelectionMargin(!editorArea->getSelectionMargin());
}

// The font takes the way through the file, so nothing changes once the file is gone; the answer is
// true in either case.
bool SQLFileEditor::slotFont(const QFont& font)
{
    if (sqlFile)
        sqlFile->setFont(font);
    return true;
}

// The formats are 0 for the GUI grid, 1 for the HTML grid, 2 for the text grid and 3 for delimited
// text, as the four slots below pass them.
bool SQLFileEditor::slotSetResultFormat(int format)
{
    resultArea->setResultFormat(format);
    return true;
}

void SQLFileEditor::slotSetResultFormatGUIGrid()
{
    slotSetResultFormat(0);
}

void SQLFileEditor::slotSetResultFormatHTMLGrid()
{
    slotSetResultFormat(1);
}

void SQLFileEditor::slotSetResultFormatTextGrid()
{
    slotSetResultFormat(2);
}

void SQLFileEditor::slotSetResultFormatTextDelimited()
{
    slotSetResultFormat(3);
}

void SQLFileEditor::slotCompleteWord()
{
    editorArea->slotCompleteWord();
}

bool SQLFileEditor::slotPrint()
{
    editorArea->slotPrint();
    return true;
}

bool SQLFileEditor::slotClose()
{
    // Deletion waits for the event loop, so a slot or menu action of this window that led here can
    // still return into it.
    deleteLater();
    return true;
}

void SQLFileEditor::slotFind()
{
    editorArea->slotFind();
}

void SQLFileEditor::slotFindNext()
{
    editorArea->slotFindNext();
}

void SQLFileEditor::slotReplace()
{
    editorArea->slotReplace();
}

void SQLFileEditor::slotDelete()
{
    editorArea->slotDelete();
}

void SQLFileEditor::slotCut()
{
    editorArea->slotCut();
}

void SQLFileEditor::slotCopy()
{
    editorArea->slotCopy();
}

void SQLFileEditor::slotPaste()
{
    editorArea->slotPaste();
}

void SQLFileEditor::slotIndent()
{
    editorArea->slotIndent();
}

void SQLFileEditor::slotUnindent()
{
    editorArea->slotUnindent();
}

void SQLFileEditor::slotSelectAll()
{
    editorArea->slotSelectAll(true);
}

void SQLFileEditor::slotDeselectAll()
{
    editorArea->slotSelectAll(false);
}

bool SQLFileEditor::slotGotoLine()
{
    bool ok = false;
    const QString answer
        = ModalSeam::getText(this, tr("Goto line..."), tr("Line:"), QString::number(getLineNum() + 1), &ok);
    if (!ok)
        return true;
    bool number = false;
    // The typed line counts from 1, the last line from 0. With getLineLastNum() at 9, the answers
    // 1 to 10 pass, and 10 moves to row 9. Text that is no number, or a line out of range, leaves
    // the cursor where it is.
    const int line = answer.trimmed().toInt(&number);
    if (number && line >= 1 && line <= getLineLastNum() + 1)
        setCursorPos(line - 1, 0);
    return true;
}

void SQLFileEditor::slotNumRowsEcho(int nRows)
{
    numRows = nRows;
    emit signalNumRows(nRows);
}

void SQLFileEditor::slotNumColsEcho(int nCols)
{
    numCols = nCols;
    emit signalNumCols(nCols);
}
