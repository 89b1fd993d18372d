// The SQL editor window's runs: the query thread, the result widgets, catalog requests and the
// connection's transaction.
#include "SQLFileEditor.h"

#include "Diagnostics.h"
#include "ExceptionHandler.h"
#include "FGWSQLResultArea.h"
#include "ModalSeam.h"
#include "ODBCMessage.h"
#include "OdixConnection.h"
#include "OdixWait.h"
#include "SQLConnection.h"
#include "SQLException.h"
#include "SQLFile.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLSplitter.h"
#include "SQLTable.h"
#include "SQLTableModel.h"
#include "SQLThread.h"
#include "SQLThreadSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

std::list<SqlQuery> SQLFileEditor::getNewRun()
{
    doClearResult();
    doTakeTextShare();
    resultTable->hide();
    errorView->clear();
    errorView->hide();
    runFailures = 0;
    runSummary.clear();
    runEndsOnFailure = false;
    QString text = editorArea->getSelectedText();
    if (text.isEmpty())
        text = editorArea->getText();
    editorArea->addHistory(text);
    // The statements are split as the client of the connected product splits them (hksql reads
    // its scripts so too); without a connection, as the file's dialect says.
    int syntax = -1;
    if (SQLConnection* connection = getConnection()) {
        OdixConnection* odix = connection->getConnection();
        if (odix && odix->getIsConnected())
            syntax = SQLSplitter::getSyntaxOfProduct(odix->getDBMSName());
    }
    editorArea->setRunSyntax(syntax);
    std::list<SqlQuery> queries;
    editorArea->parseSQL(text, queries);
    return queries;
}

void SQLFileEditor::doClearResult()
{
    resultSource->clearContents();
    resultTable->getModel()->slotUpdateHeaderContents();
}

void SQLFileEditor::setRunning(bool running)
{
    if (!running)
        resultFetchable = false;
    if (queryRunning == running)
        return;
    queryRunning = running;
    emit signalRunStateChanged();
}

void SQLFileEditor::setResultFetchable(bool fetchable)
{
    fetchable = fetchable && queryRunning && !runToFile;
    if (resultFetchable == fetchable)
        return;
    resultFetchable = fetchable;
    emit signalRunStateChanged();
}

void SQLFileEditor::doShowFailure(const QString& text)
{
    ++runFailures;
    runEndsOnFailure = true;
    errorView->appendPlainText(text);
    doShowBelowText(errorView);
}

void SQLFileEditor::doShowBelowText(QWidget* pane)
{
    if (!pane->isHidden())
        return;
    pane->show();
    // Left alone, the splitter would give the pane its whole wish and the text two lines: the
    // text keeps its share of the room, the panes below divide the rest.
    int below = 0;
    for (int i = 1; i < splitter->count(); ++i)
        below += splitter->widget(i)->isHidden() ? 0 : 1;
    const int room = (splitter->orientation() == Qt::Vertical ? splitter->height() : splitter->width())
        - below * splitter->handleWidth();
    if (room <= 0)
        return;
    const int text = qRound(textShare * room);
    QList<int> sizes;
    sizes << text;
    for (int i = 1; i < splitter->count(); ++i)
        sizes << (splitter->widget(i)->isHidden() ? 0 : (room - text) / below);
    splitter->setSizes(sizes);
}

void SQLFileEditor::doTakeTextShare()
{
    const QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int i = 0; i < sizes.size(); ++i)
        total += splitter->widget(i)->isHidden() ? 0 : sizes.at(i);
    // Only a split with something below the text tells a share.
    if (total > 0 && sizes.value(0) < total)
        textShare = double(sizes.value(0)) / total;
}

void SQLFileEditor::doRun(bool toFile, const QString& fileName)
{
    // The run before ends first, and its last events are handled now, not during this run.
    if (thread) {
        if (!stopThread())
            return;
        delete thread;
        thread = nullptr;
    }
    QCoreApplication::sendPostedEvents(resultSource, 0);
    runToFile = toFile;
    setRunning(true);
    const std::list<SqlQuery> queries = getNewRun();
    if (!createThread(resultSource, queries, toFile, fileName))
        setRunning(false);
}

void SQLFileEditor::slotExecute()
{
    doRun(false, QString());
}

bool SQLFileEditor::slotExecuteToFile()
{
    // The file's name with the suffix of the results, in the folder the file belongs in.
    QString start;
    if (SQLFile* file = getFile()) {
        const QString folder = file->getSaveFolder();
        const QString document = file->getFileName().isEmpty()
            ? file->getDocumentName()
            : QFileInfo(file->getFileName()).completeBaseName();
        start = QString(document).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".tsv");
        if (!folder.isEmpty())
            start = folder + QLatin1Char('/') + start;
    }
    QString name = ModalSeam::getSaveFileName(this, tr("Execute query to file"), start, tr("File ( *.tsv)"));
    if (name.isEmpty())
        return true;
    if (!name.right(4).contains(QLatin1Char('.')))
        name += QStringLiteral(".tsv");
    if (QFileInfo::exists(name)
        && ModalSeam::question(this, tr("Overwrite File ?"),
               tr("A file called %1 already exists.\nDo you want to overwrite it?").arg(name),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
        return false;
    doRun(true, name);
    return true;
}

void SQLFileEditor::slotExecuteNP()
{
    fetchFromThread(NextPage);
}

void SQLFileEditor::slotExecuteAll()
{
    fetchFromThread(AllPages);
}

void SQLFileEditor::fetchFromThread(Pages pages)
{
    if (thread)
        thread->go(int(pages));
}

bool SQLFileEditor::slotStop()
{
    return true;
}

bool SQLFileEditor::createThread(
    QObject* receiver, const std::list<SqlQuery>& queries, bool toFile, const QString& fileName)
{
    try {
        SQLConnection* connection = getConnection();
        if (thread) {
            if (!stopThread())
                throw SQLThreadException(QStringLiteral("Timeout waiting to threaded query to end."));
            delete thread;
            thread = nullptr;
        }
        if (!connection)
            throw SQLException(QStringLiteral("SQL File Editor has no connection"));
        thread = new SQLThread(receiver, queries, connection->getConnection(), toFile, fileName);
        connect(thread, &QThread::finished, this, &SQLFileEditor::slotThreadEnded);
        thread->start();
        return true;
    } catch (const MVCException& e) {
        setRunning(false);
        e.report(this);
        return false;
    }
}

const char* const SQLFileEditor::stopDialogName = "SQLStopProgress";

int SQLFileEditor::getStopTimeout() const
{
    return stopTimeoutMs >= 0 ? stopTimeoutMs : OdixConnection::getEndWaitMilliseconds();
}

QString SQLFileEditor::getDataSourceText() const
{
    SQLConnection* connection = getConnection();
    if (!connection)
        return QString();
    const OdixConnection* odix = connection->getConnection();
    return odix && !odix->getDataSourceName().isEmpty() ? odix->getDataSourceName() : connection->getDSN();
}

void SQLFileEditor::doAskStop()
{
    if (stopping || !thread)
        return;
    stopping = true;
    stopClock.start();
    const bool executing = thread->firstPagePending;
    // The run hears of the stop before its statement is cancelled, so that it tells the cancel
    // from a failure. The cancel runs in a thread of its own: a driver's cancel may wait for a
    // server that no longer answers.
    thread->stop();
    if (executing)
        thread->doCancelLater();
    stopBound->start(getStopTimeout());
}

void SQLFileEditor::doStopLater()
{
    if (!thread || !thread->isRunning()) {
        setRunning(false);
        return;
    }
    if (stopping)
        return;
    // No time to wait at all: the run is cut off now, before it hears of the stop, so that it
    // cannot end in between and report after the window has counted it out. Its statement is
    // cancelled afterwards, for the server's sake.
    if (getStopTimeout() <= 0) {
        stopping = true;
        stopClock.start();
        const bool executing = thread->firstPagePending;
        SQLThread* running = thread;
        doStopTimedOut();
        if (executing && !running->isFinished())
            running->doCancelLater();
        return;
    }
    doAskStop();
    stopShow->start(OdixWait::nShowAfterMs);
}

void SQLFileEditor::doShowStopDialog()
{
    if (!stopping)
        return;
    if (!stopDialog) {
        // Not modal: the window is used meanwhile. Closing the dialog only hides it.
        auto* dialog = new QProgressDialog(
            tr("Stopping the statement on %1...").arg(getDataSourceText()), tr("&Hide"), 0, 0, this);
        dialog->setObjectName(QString::fromLatin1(stopDialogName));
        dialog->setWindowTitle(tr("Stop"));
        dialog->setWindowModality(Qt::NonModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        connect(dialog, &QProgressDialog::canceled, dialog, &QWidget::hide);
        stopDialog = dialog;
    }
    stopDialog->show();
}

bool SQLFileEditor::stopThread()
{
    if (!thread || !thread->isRunning()) {
        if (thread && stopping) {
            QCoreApplication::sendPostedEvents(resultSource, 0);
            doEndStop(true);
        }
        setRunning(false);
        return true;
    }
    doAskStop();
    stopShow->stop();
    if (stopDialog)
        stopDialog->hide();
    const QPointer<SQLFileEditor> self(this);
    const QPointer<SQLThread> running(thread);
    const long left = std::max<long>(0, long(getStopTimeout()) - long(stopClock.elapsed()));
    OdixWait wait(this, tr("Stop"), tr("Stopping the statement on %1...").arg(getDataSourceText()),
        tr("Stop &Waiting"));
    const OdixWait::Outcome outcome = wait.run([running] { return !running || running->isFinished(); }, left);
    if (!self)
        return false;
    // Cut off meanwhile (its bound passed as the wait ended): that was reported.
    if (!thread || thread != running)
        return false;
    switch (outcome) {
    case OdixWait::Done:
        // What the run said up to its end (its last rows, how it was stopped) is taken in now.
        QCoreApplication::sendPostedEvents(resultSource, 0);
        setRunning(false);
        doEndStop(true);
        return true;
    case OdixWait::TimedOut:
        doStopTimedOut();
        return false;
    case OdixWait::Left:
        break;
    }
    // The stop goes on, within its bound, as the window's Stop does.
    stopShow->start(OdixWait::nShowAfterMs);
    return false;
}

void SQLFileEditor::slotThreadEnded()
{
    if (!thread || sender() != thread || !stopping)
        return;
    QCoreApplication::sendPostedEvents(resultSource, 0);
    setRunning(false);
    doEndStop(true);
}

void SQLFileEditor::doStopTimedOut()
{
    if (!stopping)
        return;
    if (thread && thread->isFinished()) {
        slotThreadEnded();
        return;
    }
    emit signalMessage(QStringLiteral("ERROR"), tr("Timeout waiting to threaded query to end."));
    doCutOff();
    doEndStop(false);
}

void SQLFileEditor::doEndStop(bool stopped)
{
    if (!stopping)
        return;
    stopping = false;
    stopBound->stop();
    stopShow->stop();
    if (stopDialog)
        stopDialog->hide();
    emit signalStopEnded(stopped);
}

void SQLFileEditor::doCutOff()
{
    if (!thread)
        return;
    // The thread is cut off from this window and deletes itself once it has ended.
    SQLThread* late = thread;
    thread = nullptr;
    late->doDetach();
    // Whether the run's last event went out before the detach; none goes out after it.
    const bool ended = late->getEndPosted();
    const RunCounts counts = late->getCountsCutOff();
    disconnect(late, nullptr, this, nullptr);
    connect(late, &QThread::finished, late, &QObject::deleteLater);
    // It may have ended before the connection was made.
    if (late->isFinished())
        late->deleteLater();
    setRunning(false);
    if (stopping)
        doEndStop(false);
    // A run whose last event had not gone out ends here, with its count: the statement that did
    // not end failed, those after it did not run.
    if (!ended) {
        ++runFailures;
        runEndsOnFailure = true;
        doSetRunSummary(counts.ran, counts.failed, counts.notRun);
        finished(QString(), 0);
    }
}

void SQLFileEditor::commit()
{
    SQLConnection* connection = getConnection();
    if (!connection || !connection->getConnection()) {
        ExceptionHandler::instance()->AssertFailed(__FILE__, __LINE__, "SQLFileEditor::commit0!",
            "psqlconnection", 1, static_cast<const void*>(connection));
        return;
    }
    // A failure is shown here; the connection keeps its transaction then.
    doEndTransaction(connection->getConnection(), OdixConnection::EndCommit);
}

void SQLFileEditor::rollback()
{
    SQLConnection* connection = getConnection();
    if (!connection || !connection->getConnection()) {
        ExceptionHandler::instance()->AssertFailed(__FILE__, __LINE__, "SQLFileEditor::rollback0!",
            "psqlconnection", 1, static_cast<const void*>(connection));
        return;
    }
    doEndTransaction(connection->getConnection(), OdixConnection::EndRollback);
}

void SQLFileEditor::doEndTransaction(OdixConnection* odix, int work)
{
    // In a thread of its own, waited for a bounded time with the window answering; one that does
    // not end gives the session up, which is told.
    const bool commit = work == OdixConnection::EndCommit;
    bool started = false;
    if (odix->getGivenUp()
        || odix->doEndWork(OdixConnection::EndWork(work), this, true, nullptr, &started)
            != OdixConnection::EndGivenUp)
        return;
    ModalSeam::warning(this, tr("Open transaction"),
        odix->getGivenUpText(
            commit ? OdixConnection::GivenUpCommit : OdixConnection::GivenUpRollback, commit && started));
}

bool SQLFileEditor::getTransactionPending() const
{
    SQLConnection* connection = getConnection();
    return connection && connection->getConnection() && connection->getConnection()->getIsConnected()
        && connection->getConnection()->getTransactionOpen();
}

void SQLFileEditor::finished(const QString& msg, const int type)
{
    // Only the last event of a run, with no text, ends it; a statement's end does not.
    if (msg.isEmpty() && type == 0)
        setRunning(false);
    slotNumRowsEcho(resultSource->numRows());
    slotNumColsEcho(resultSource->numCols());
    if (type != 0 && !msg.isEmpty()) {
        emit signalMessage(QStringLiteral("ERROR"), msg);
        doShowFailure(msg);
    }
    emit signalFinishedQuery(msg, type);
}

void SQLFileEditor::getData()
{
    resultTable->adjustAllColumns();
    doTakeTextShare();
    resultArea->hide();
    doShowBelowText(resultTable);
    setResultFetchable(!resultSource->getIsComplete());
}

void SQLFileEditor::slotTransactionStatusChanged()
{
    emit transactionStatusChanged();
}

void SQLFileEditor::slotSetStatus(const QString& msg)
{
    runEndsOnFailure = false;
    emit signalMessage(QStringLiteral("INFORMATION"), msg);
}

void SQLFileEditor::slotException(const int, const Exception& exception)
{
    // The database's text comes as SQLSTATE, native code and message, tab-separated.
    const QStringList parts = exception.message.trimmed().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    const bool complete = parts.size() >= 3;
    const QString state = complete ? parts.at(0) : QString();
    const QString rawText = complete ? parts.mid(2).join(QLatin1Char('\t')) : parts.value(parts.size() - 1);
    const QString text = rawText.simplified();
    const QString reason = (state.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(state)) + text;
    // One message for the failure and what it did to the run: the General page and the status bar.
    QString message = QStringLiteral("Failed: execute: ") + exception.statement;
    if (!reason.isEmpty())
        message += QLatin1Char(' ') + reason;
    if (!exception.ending.isEmpty())
        message += QLatin1Char(' ') + exception.ending;
    emit signalMessage(QStringLiteral("ERROR"), message);
    // The ODBC page.
    SQLConnection* connection = getConnection();
    if (connection && connection->getConnection()) {
        const QByteArray stateBytes = state.toUtf8();
        const QByteArray textBytes = rawText.toUtf8();
        // The page copies the message as it is made; nothing keeps it.
        delete connection->getConnection()->getNewMessage(ODBCMessage::Error,
            stateBytes.isEmpty() ? nullptr : stateBytes.constData(), textBytes.constData(),
            complete ? parts.at(1).toLong() : 0);
    }
    // The error stands where the statement's result would have been.
    QString failure = tr("Failed: %1\n%2").arg(exception.statement, reason);
    if (!exception.ending.isEmpty())
        failure += QLatin1Char('\n') + exception.ending;
    doShowFailure(failure);
    resultArea->slotClear();
    resultArea->hide();
}

bool SQLFileEditor::doCatalog(CatalogSlot slot)
{
    doTakeTextShare();
    resultTable->hide();
    resultArea->slotClear();
    doShowBelowText(resultArea);
    const bool done = (editorArea->*slot)(catalogStatement);
    if (!done)
        resultArea->hide();
    return done;
}

bool SQLFileEditor::slotShowSchemas()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetSchemas);
}

bool SQLFileEditor::slotShowTables()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetTables);
}

bool SQLFileEditor::slotShowViews()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetViews);
}

bool SQLFileEditor::slotShowColumns()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetColumns);
}

bool SQLFileEditor::slotShowIndexes()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetIndexes);
}

bool SQLFileEditor::slotShowPrimaryKey()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetPrimaryKey);
}

bool SQLFileEditor::slotShowForeignKeys()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetForeignKeys);
}

bool SQLFileEditor::slotShowSpecialColumns()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetSpecialColumns);
}

bool SQLFileEditor::slotShowProcedures()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetProcedures);
}

bool SQLFileEditor::slotShowProcedureColumns()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetProcedureColumns);
}

bool SQLFileEditor::slotShowDataTypes()
{
    return doCatalog(&SQLFileEditorEditorArea::slotGetTypeInfo);
}
