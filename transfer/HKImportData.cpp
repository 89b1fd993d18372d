#include "HKImportData.h"

#include "Diagnostics.h"
#include "HKImportWorker.h"
#include "OdixConnection.h"
#include "OdixWait.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

const QString kSource = QStringLiteral("Source");
const QString kTarget = QStringLiteral("Target");
const QString kError = QStringLiteral("ERROR");
const QString kInfo = QStringLiteral("INFO");

} // namespace

const char* const HKImportData::progressDialogName = "HKImportProgress";

HKImportData::HKImportData(QStringList source, QStringList target)
    : QObject(nullptr)
    , listSource(std::move(source))
    , listTarget(std::move(target))
{ }

HKImportData::~HKImportData()
{
    if (worker && !worker->getFinished()) {
        worker->doDetach();
        cutOff = true;
    }
    // Whatever is still open is rolled back; the connections stay connected. After a copy that
    // was cut off nothing here calls into the sessions: the copy rolls back what it can.
    const std::pair<SQLConnection*, QString> ends[] = {{psource.data(), kSource}, {ptarget.data(), kTarget}};
    for (const auto& [connection, name] : ends) {
        if (!connection)
            continue;
        QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isValid()) {
            if (database.isOpen() && !cutOff && connection->getConnection()->getMayCall())
                database.rollback();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(kSource);
    QSqlDatabase::removeDatabase(kTarget);
}

void HKImportData::doMessage(const QString& severity, const QString& text)
{
    emit signalMessageImport(severity, text);
}

bool HKImportData::setSourceConnection(SQLConnection* connection)
{
    if (!connection)
        return false;
    psource = connection;
    return doOpen(connection, kSource, tr("Failed to open source database: "));
}

bool HKImportData::setTargetConnection(SQLConnection* connection)
{
    if (!connection)
        return false;
    ptarget = connection;
    return doOpen(connection, kTarget, tr("Failed to open target database: "));
}

bool HKImportData::doOpen(SQLConnection* connection, const QString& connectionName, const QString& failure)
{
    QSqlDatabase database = connection->getConnection()->getNewDatabase(connectionName);
    // Every value whole: exact numerics, dates and times as their text (see OdixSqlResult).
    database.setNumericalPrecisionPolicy(QSql::HighPrecision);
    database.setDatabaseName(connection->getDSN());
    database.setUserName(connection->getUID());
    database.setPassword(connection->getPWD());
    if (database.open())
        return true;
    const QString text = failure + database.lastError().text();
    vtDiag(DiagChannel::Warning, nullptr, 0, "%s", text.toUtf8().constData());
    doMessage(kError, text);
    return false;
}

int HKImportData::getRowsPerStatement(const QString& product, int columns)
{
    return HKImportWorker::getRowsPerStatement(product, columns);
}

bool HKImportData::doImport()
{
    if (listSource.size() != listTarget.size()) {
        doMessage(kError, tr("Tables selected for source and target doesn't match"));
        // The lists as the job got them, so that a selection the user did not mean shows.
        doMessage(kInfo, tr("Source tables (%1): %2").arg(listSource.size()).arg(listSource.join(QStringLiteral(", "))));
        doMessage(kInfo, tr("Target tables (%1): %2").arg(listTarget.size()).arg(listTarget.join(QStringLiteral(", "))));
        return false;
    }
    if (!psource || !ptarget || worker)
        return false;
    if (commitInterval < 1) {
        doMessage(kError, tr("The commit interval must be at least 1 row, not %1").arg(commitInterval));
        return false;
    }
    OdixConnection* from = psource->getConnection();
    OdixConnection* to = ptarget->getConnection();
    worker = std::make_shared<HKImportWorker>(listSource, listTarget,
        HKImportWorker::End {from->getSession(), from->getDBMSName()},
        HKImportWorker::End {to->getSession(), to->getDBMSName()}, commitInterval, this);
    // Without a thread to be had, the copy runs here, as it always could.
    if (!HKImportWorker::start(worker))
        worker->run();
    const bool ended = doWait();
    if (!ended) {
        doCutOff();
        return false;
    }
    // What the copy said up to its end.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return worker->getResult();
}

bool HKImportData::doWait()
{
    const qint64 bound = OdixConnection::getEndWaitMilliseconds();
    // A call on either end that has gone unanswered for the bound (the source's select reads the
    // whole result with some drivers: Stop ends it within the bound).
    const auto silent = [this, bound] {
        for (const HKImportWorker::Side side : {HKImportWorker::SideSource, HKImportWorker::SideTarget}) {
            if (!worker->getCallIsSelect(side) && worker->getCallMilliseconds(side) >= bound)
                return true;
        }
        return false;
    };
    QCoreApplication* app = QCoreApplication::instance();
    const bool events = app && QThread::currentThread() == app->thread();
    const bool gui = events && qobject_cast<QApplication*>(app);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer stopClock;
    enum State
    {
        Copying,
        Stopping
    };
    State state = Copying;
    // Stop asked (its button, Escape, the dialog closed): it stops the copy, a second one the
    // wait.
    bool asked = false;
    bool leave = false;
    // The events are taken as they come; the poll wakes the loop when the copy ends without one.
    QObject receiver;
    QTimer poll;
    poll.setInterval(OdixWait::nPollMs);
    QObject::connect(&poll, &QTimer::timeout, &receiver, [] {});
    poll.start();
    std::unique_ptr<QProgressDialog> dialog;
    bool waitButton = false;
    const int pairs = int(listSource.size());
    while (!worker->getFinished()) {
        if (asked) {
            asked = false;
            if (state == Copying) {
                state = Stopping;
                stopClock.start();
                worker->doStop();
            } else {
                leave = true;
            }
        }
        if (leave || silent() || (state == Stopping && stopClock.elapsed() >= bound))
            return false;
        // A moment without the dialog, and without the user's input, so that a short copy shows
        // nothing.
        if (gui && !dialog && clock.elapsed() >= OdixWait::nShowAfterMs) {
            dialog = std::make_unique<QProgressDialog>(QString(), tr("&Stop"), 0, 0, parentWidget.data());
            dialog->setObjectName(QString::fromLatin1(progressDialogName));
            dialog->setWindowTitle(tr("Import"));
            dialog->setWindowModality(parentWidget ? Qt::WindowModal : Qt::ApplicationModal);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setMinimumDuration(0);
            QObject::connect(dialog.get(), &QProgressDialog::canceled, &receiver, [&asked] { asked = true; });
            QObject::connect(dialog.get(), &QDialog::rejected, &receiver, [&asked] { asked = true; });
            dialog->show();
        }
        if (dialog) {
            const int pair = qBound(0, worker->getPair(), qMax(0, pairs - 1));
            QString text;
            if (state == Copying) {
                text = tr("Copying %1 into %2 (pair %3 of %4): %5 records read, %6 committed")
                           .arg(listSource.value(pair), listTarget.value(pair), QString::number(pair + 1),
                               QString::number(pairs), QString::number(worker->getHandled()),
                               QString::number(worker->getCommitted()));
            } else {
                text = tr("Stopping the import into %1: %2 records committed...")
                           .arg(listTarget.value(pair), QString::number(worker->getCommitted()));
                if (!waitButton) {
                    // A second Stop gives the copy up at once.
                    dialog->setCancelButtonText(tr("Stop &Waiting"));
                    waitButton = true;
                }
            }
            if (dialog->labelText() != text)
                dialog->setLabelText(text);
            // Stop hides the dialog; it stays while the stop goes on.
            if (!dialog->isVisible())
                dialog->show();
        }
        if (events)
            QCoreApplication::processEvents(
                (dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) | QEventLoop::WaitForMoreEvents);
        else
            QThread::msleep(OdixWait::nPollMs);
    }
    return true;
}

void HKImportData::doCutOff()
{
    cutOff = true;
    // The ends held by a call of the copy now; the stop below lets the source's reader end its
    // reading, which is no call to give up for.
    const bool held[2] = {worker->getCallMilliseconds(HKImportWorker::SideSource) >= 0,
        worker->getCallMilliseconds(HKImportWorker::SideTarget) >= 0};
    worker->doDetach();
    // What the copy said before it was cut off comes first.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    const int index = qBound(0, worker->getPair(), qMax(0, int(listTarget.size()) - 1));
    const QString targetName = listTarget.value(index);
    const qint64 done = worker->getCommitted();
    const qint64 record = worker->getHandled() + 1;
    const bool committing
        = worker->getCommitting() && worker->getCallMilliseconds(HKImportWorker::SideTarget) >= 0;
    // The sessions that a call of the copy holds are given up: nothing of the window waits for
    // them, and their open transactions are left to the servers.
    bool givenUp = false;
    bool commitInDoubt = false;
    OdixConnection* ends[] = {psource ? psource->getConnection() : nullptr,
        ptarget ? ptarget->getConnection() : nullptr};
    for (const HKImportWorker::Side side : {HKImportWorker::SideSource, HKImportWorker::SideTarget}) {
        OdixConnection* connection = ends[side];
        if (!connection || connection->getGivenUp() || !held[side])
            continue;
        const bool commit = side == HKImportWorker::SideTarget && committing;
        const QString text = connection->getGivenUpText(
            commit ? OdixConnection::GivenUpCommit : OdixConnection::GivenUpStatement, commit);
        connection->doGiveUp();
        doMessage(kError, text);
        givenUp = true;
        commitInDoubt = commitInDoubt || commit;
    }
    if (!givenUp)
        doMessage(kError, tr("The import did not stop in time; it copies nothing more and ends by itself."));
    if (commitInDoubt)
        doMessage(kInfo,
            tr("Stopped %1 at record %2: the %3 records committed before it stay in the target; the server did "
               "not say whether it committed the %4 records after them")
                .arg(targetName, QString::number(record), QString::number(done), QString::number(record - 1 - done)));
    else
        doMessage(kInfo,
            tr("Stopped %1 at record %2: the %3 records committed before it stay in the target")
                .arg(targetName, QString::number(record), QString::number(done)));
    doMessage(kInfo, HKImportWorker::getShownName(targetName));
    if (index + 1 < listTarget.size())
        doMessage(kInfo,
            tr("The import was stopped; %n pair(s) of tables were not copied, into: %1", nullptr,
                int(listTarget.size()) - index - 1)
                .arg(listTarget.mid(index + 1).join(QStringLiteral(", "))));
}
