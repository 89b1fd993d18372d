#include "SQLThread.h"

#include "OdixConnection.h"
#include "OdixSession.h"
#include "OdixSqlDriver.h"
#include "SQLDataSource.h"
#include "SQLValueText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QReadLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <sqlext.h>

namespace {

// The worker looks for a stop this often while it waits for the GUI or for a request.
const int kWaitStepMs = 50;
// Time events of a load of all rows or of an export come at most this often.
const qint64 kTimeEventMs = 250;

// How the grid sorts a column: values come as the server's text of them (see run()), so that
// numbers, times, dates and timestamps are ordered by what their text says. SQLite has no types
// of dates and times: it orders their texts as texts, and so does the grid.
int getColumnOrder(const QSqlField& field, int binaryForm)
{
    const bool text = field.metaType().id() == QMetaType::QString;
    if (binaryForm == SQLValueText::SQLite) {
        switch (field.typeID()) {
        case SQL_TYPE_DATE:
        case SQL_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIME:
        case SQL_TIME:
            return SQLDataSource::ByType;
        default:
            break;
        }
    }
    switch (field.typeID()) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return text ? SQLDataSource::ByNumber : SQLDataSource::ByType;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return SQLDataSource::ByTime;
    case SQL_TYPE_DATE:
    case SQL_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return text ? SQLDataSource::ByDateTime : SQLDataSource::ByType;
    default:
        return SQLDataSource::ByType;
    }
}

} // namespace

SQLThread::SQLThread(QObject* receiver, const std::list<SqlQuery>& queries, OdixConnection* connection,
    bool toFile, const QString& fileName, QObject* parent)
    : QThread(parent)
    , receiver(receiver)
    , queries(queries)
    , session(connection ? connection->getSession() : nullptr)
    , toFile(toFile)
    , fileName(fileName)
{ }

SQLThread::~SQLThread()
{
    delete query;
}

QString SQLThread::getCutStatement(const QString& sql)
{
    return sql.simplified().left(60) + QLatin1String("...");
}

void SQLThread::go(int pages)
{
    if (pages == 1)
        nextPageRequested = true;
    else if (pages == 2)
        allPagesRequested = true;
    else
        return;
    requests.release();
}

void SQLThread::stop()
{
    stoppedInResult = servingResult.load();
    runStopRequested = true;
    stopRequested = true;
    requests.release();
}

void SQLThread::doDetach()
{
    QMutexLocker locker(&mutex);
    receiver = nullptr;
    detached = true;
    runStopRequested = true;
    stopRequested = true;
    requests.release();
}

void SQLThread::doCancelLater()
{
    OdixSession::doCancelLater(session);
}

bool SQLThread::post(QEvent* event)
{
    QMutexLocker locker(&mutex);
    if (!receiver) {
        delete event;
        return false;
    }
    // The run's last event carries its counts.
    if (event->type() == QEvent::Type(SQLThreadEvent::Finished) && static_cast<FinishedEvent*>(event)->counted)
        endPosted = true;
    QCoreApplication::postEvent(receiver, event);
    return true;
}

bool SQLThread::getEndPosted()
{
    QMutexLocker locker(&mutex);
    return endPosted;
}

bool SQLThread::waitFor(const SQLThreadEvent::Semaphore& semaphore)
{
    waitingForReceiver = true;
    bool taken = true;
    while (!semaphore->tryAcquire(1, kWaitStepMs)) {
        if (runStopRequested || detached) {
            taken = false;
            break;
        }
    }
    waitingForReceiver = false;
    return taken;
}

bool SQLThread::postAndWait(QEvent* event, const SQLThreadEvent::Semaphore& semaphore)
{
    return post(event) && waitFor(semaphore);
}

void SQLThread::run()
{
    {
        QMutexLocker locker(&mutex);
        atEnd = false;
        statementCancelled = false;
        allPagesRequested = false;
        nextPageRequested = true;
        firstPagePending = 1;
        rowsSent = 0;
        counts = RunCounts();
        endPosted = false;
        startedSoFar = 0;
        ranSoFar = 0;
        failedSoFar = 0;
    }
    timer.start();
    post(new SQLInformationEvent(QStringLiteral("Executing sql ...")));
    if (!session) {
        post(new FinishedEvent(QStringLiteral("Connection for threaded query is null."), 1));
        counts.notRun = int(queries.size());
        post(new FinishedEvent(counts));
        return;
    }
    {
        QSqlDatabase database = OdixConnection::getDatabaseOn(session, true);
        if (!database.isOpen()) {
            post(new FinishedEvent(
                tr("The connection cannot run the statements: %1").arg(database.lastError().text().trimmed()),
                1));
            counts.notRun = int(queries.size());
        } else {
            // Every value as the server's own client shows it: its text, digit for digit,
            // fractions of a second, eras and offsets included; binary values as bytes, written
            // in the product's form.
            static_cast<OdixSqlDriver*>(database.driver())->setValuesAsServerText(true);
            {
                QReadLocker locker(&session->lock);
                binaryForm = SQLValueText::getBinaryForm(session->stringProduct);
            }
            query = new QSqlQuery(database);
            query->setForwardOnly(true);
            query->setNumericalPrecisionPolicy(QSql::HighPrecision);
            int left = int(queries.size());
            bool ended = false;
            for (const SqlQuery& record : queries) {
                if (runStopRequested)
                    break;
                if (!doStatement(record, left - 1)) {
                    ended = true;
                    break;
                }
                --left;
            }
            // A statement that ended the run (refused at prepare, or cancelled by a stop) is among
            // the failed ones.
            counts.notRun = ended ? left - 1 : left;
            if (runStopRequested) {
                // A statement that the stop cancelled had started: it is not among those that did
                // not run.
                const int notRun = statementCancelled ? left - 1 : left;
                QString text;
                if (stoppedInResult)
                    text = tr("Run stopped: %n statement(s) not run; the result keeps the %1 row(s) fetched.",
                        nullptr, left)
                               .arg(rowsSent);
                else if (statementCancelled && notRun > 0)
                    text = tr("Run stopped: %n statement(s) not run; the running statement was cancelled.",
                        nullptr, notRun);
                else if (statementCancelled)
                    text = tr("Run stopped: the running statement was cancelled.");
                else
                    text = tr("Run stopped: %n statement(s) not run.", nullptr, left);
                post(new FinishedEvent(text, 1));
            }
            delete query;
            query = nullptr;
        }
    }
    post(new FinishedEvent(counts));
}

void SQLThread::doCountRan()
{
    ++counts.ran;
    ++ranSoFar;
}

void SQLThread::doCountFailed()
{
    ++counts.failed;
    ++failedSoFar;
}

RunCounts SQLThread::getCountsCutOff() const
{
    RunCounts cut;
    cut.ran = ranSoFar;
    cut.failed = failedSoFar;
    const int total = int(queries.size());
    // The statement that had started and not ended counts as failed, as one that a stop cancels.
    if (startedSoFar > cut.ran + cut.failed)
        ++cut.failed;
    cut.notRun = std::max(0, total - cut.ran - cut.failed);
    return cut;
}

bool SQLThread::doStatement(const SqlQuery& record, int after)
{
    ++startedSoFar;
    // Until a select has handed over its first page, the statement may be executing.
    firstPagePending = 1;
    const QString cut = getCutStatement(record.sql);
    if (!query->prepare(record.sql)) {
        // The database's reason, and what it means for the run: the statements after it do not
        // run.
        doCountFailed();
        post(new ExceptionEvent(2,
            Exception {query->lastError().databaseText(), cut,
                tr("Run stopped: %n statement(s) not run.", nullptr, after)}));
        return false;
    }
    for (const auto& value : record.values)
        query->bindValue(value.first, value.second, QSql::In);
    timer.restart();
    const bool executed = query->exec();
    if (!executed) {
        doCountFailed();
        // A statement that failed once the stop came was cancelled; the stop is reported for the
        // run.
        if (runStopRequested) {
            statementCancelled = true;
            return false;
        }
        post(new ExceptionEvent(2, Exception {query->lastError().databaseText(), cut, QString()}));
        return true;
    }
    if (!query->isSelect()) {
        doCountRan();
        const int rows = query->numRowsAffected();
        post(new FinishedEvent(cut, 0));
        if (rows != -1)
            post(new SQLInformationEvent(QStringLiteral("%1 rows affected").arg(rows)));
        return true;
    }
    resultFailed = false;
    doServeResult(cut);
    // A statement may give several results (a procedure's selects): each follows in its turn, as
    // the selects of a script do.
    while (!resultFailed && !runStopRequested && query->nextResult()) {
        if (query->isSelect())
            doServeResult(cut);
    }
    if (!resultFailed && query->lastError().type() != QSqlError::NoError && !runStopRequested) {
        // The driver could not move to the next result: the statement failed there.
        doCountFailed();
        post(new ExceptionEvent(2, Exception {query->lastError().databaseText(), cut, QString()}));
        resultFailed = true;
    }
    if (!resultFailed)
        doCountRan();
    query->finish();
    return true;
}

void SQLThread::doServeResult(const QString& cut)
{
    atEnd = false;
    fetchFailed = false;
    stopRequested = false;
    allPagesRequested = false;
    nextPageRequested = true;
    firstPagePending = 1;
    firstPageOfResult = true;
    rowsSent = 0;
    elapsedSeconds = 0.0;

    const QSqlRecord record = query->record();
    columnNames.clear();
    QVector<int> orders;
    for (int i = 0; i < record.count(); ++i) {
        columnNames.append(record.fieldName(i));
        orders.append(getColumnOrder(record.field(i), binaryForm));
    }
    columnCount = record.count();
    if (runStopRequested)
        return;
    const auto semaphore = std::make_shared<QSemaphore>(1);
    semaphore->acquire();
    if (!postAndWait(new HeaderInfoEvent(columnNames, columnCount, semaphore, orders, binaryForm), semaphore))
        return;
    struct Serving
    {
        std::atomic<bool>& flag;
        ~Serving() { flag = false; }
    } serving {servingResult};
    servingResult = true;
    while (!stopRequested && !runStopRequested) {
        if (toFile)
            executeQuerytoFile();
        else if (allPagesRequested)
            loadAllPages();
        else if (nextPageRequested)
            loadNextPage();
        else
            requests.tryAcquire(1, kWaitStepMs);
        if (fetchFailed && !runStopRequested) {
            // A row the driver could not fetch ends the result as a failed statement.
            doCountFailed();
            resultFailed = true;
            post(new ExceptionEvent(2, Exception {query->lastError().databaseText(), cut, QString()}));
            return;
        }
    }
    if (!runStopRequested)
        post(new FinishedEvent(cut, 0));
}

bool SQLThread::loadLine(QVector<QVariant>& cells)
{
    if (!query->next()) {
        atEnd = true;
        fetchFailed = query->lastError().type() != QSqlError::NoError;
        return false;
    }
    for (int i = 0; i < columnCount; ++i)
        cells.append(query->value(i));
    return true;
}

int SQLThread::loadRows(QVector<QVariant>& cells, int rows)
{
    cells.reserve(rows * columnCount);
    int read = 0;
    if (!query->isActive()) {
        atEnd = true;
        return 0;
    }
    while (read < rows && !atEnd && !runStopRequested && loadLine(cells))
        ++read;
    return read;
}

void SQLThread::doPostTime(bool wait)
{
    if (!wait) {
        post(new TimeEvent(rowsSent, elapsedSeconds, nullptr));
        return;
    }
    const auto semaphore = std::make_shared<QSemaphore>(1);
    semaphore->acquire();
    postAndWait(new TimeEvent(rowsSent, elapsedSeconds, semaphore), semaphore);
}

void SQLThread::loadNextPage()
{
    // The request is taken before the page goes out: a request made while the GUI stores this
    // page asks for the next one.
    nextPageRequested = false;
    // The first page of a result is timed from the start of its statement, execution included.
    if (!firstPageOfResult)
        timer.restart();
    QVector<QVariant> cells;
    const int read = loadRows(cells, kPageRows);
    if (stopRequested || runStopRequested)
        return;
    const auto semaphore = std::make_shared<QSemaphore>(1);
    semaphore->acquire();
    const int firstRow = rowsSent;
    if (!postAndWait(new PageEvent(std::move(cells), firstRow, semaphore), semaphore))
        return;
    rowsSent += read;
    post(new RowsEvent(rowsSent, atEnd));
    elapsedSeconds += timer.elapsed() / 1000.0;
    doPostTime(true);
    firstPagePending = 0;
    if (firstPageOfResult)
        post(new IsSelectEvent());
    firstPageOfResult = false;
    if (atEnd)
        stopRequested = true;
}

void SQLThread::loadAllPages()
{
    allPagesRequested = false;
    timer.restart();
    QElapsedTimer sinceTimeEvent;
    sinceTimeEvent.start();
    // While the GUI stores one chunk the worker fetches the next.
    SQLThreadEvent::Semaphore handed;
    while (!atEnd && !stopRequested && !runStopRequested) {
        QVector<QVariant> cells;
        const int read = loadRows(cells, kChunkRows);
        if (handed && !waitFor(handed))
            break;
        handed.reset();
        if (runStopRequested)
            break;
        if (read > 0) {
            handed = std::make_shared<QSemaphore>(1);
            handed->acquire();
            if (!post(new PageEvent(std::move(cells), rowsSent, handed)))
                break;
            rowsSent += read;
        }
        elapsedSeconds = timer.elapsed() / 1000.0;
        if (atEnd || sinceTimeEvent.elapsed() >= kTimeEventMs) {
            doPostTime(false);
            sinceTimeEvent.restart();
        }
    }
    if (handed)
        waitFor(handed);
    // Also after a stop: the grid keeps exactly the rows that were handed over.
    post(new RowsEvent(rowsSent, atEnd));
    if (atEnd)
        stopRequested = true;
}

void SQLThread::executeQuerytoFile()
{
    nextPageRequested = false;
    if (!query->isActive() || stopRequested || runStopRequested) {
        stopRequested = true;
        return;
    }
    // The first select of the run starts the file anew; each further one follows the result
    // before it after an empty line.
    // A file that could not be written is reported once, for the first select.
    if (exportFailed) {
        stopRequested = true;
        return;
    }
    QFile file(fileName);
    const bool following = exportStarted;
    exportStarted = true;
    if (!file.open(following ? QIODevice::WriteOnly | QIODevice::Append
                             : QIODevice::WriteOnly | QIODevice::Truncate)) {
        exportFailed = true;
        post(new FinishedEvent(tr("The file %1 cannot be written: %2")
                                   .arg(QDir::toNativeSeparators(fileName), file.errorString()),
            1));
        stopRequested = true;
        return;
    }
    // Rows gather in one text that goes into the file, as UTF-8, whenever it has grown this long.
    const qsizetype kFlushChars = 1 << 16;
    QString text;
    text.reserve(kFlushChars + 4096);
    // Each result starts with its header line, as the grid's TSV export writes it: an empty first
    // field over the row numbers, then the column names.
    if (following)
        text += QStringLiteral("\n\n");
    for (int i = 0; i < columnCount; ++i) {
        text += QLatin1Char('\t');
        text += SQLValueText::getTsvField(columnNames.value(i));
    }
    bool written = true;
    const auto flush = [&]() {
        const QByteArray bytes = text.toUtf8();
        written = file.write(bytes) == bytes.size();
        text.clear();
    };
    QElapsedTimer sinceTimeEvent;
    sinceTimeEvent.start();
    int row = 0;
    while (written && !stopRequested && !runStopRequested) {
        if (!query->next()) {
            fetchFailed = query->lastError().type() != QSqlError::NoError;
            break;
        }
        ++row;
        text += QLatin1Char('\n');
        text += QString::number(row);
        text += QLatin1Char('\t');
        for (int i = 0; i < columnCount; ++i) {
            if (i > 0)
                text += QLatin1Char('\t');
            text += SQLValueText::getTsvField(
                SQLValueText::getFullText(query->value(i), SQLValueText::BinaryForm(binaryForm)));
        }
        if (text.size() >= kFlushChars)
            flush();
        if (sinceTimeEvent.elapsed() >= kTimeEventMs) {
            rowsSent = row;
            elapsedSeconds = timer.elapsed() / 1000.0;
            doPostTime(false);
            sinceTimeEvent.restart();
        }
    }
    if (written && !text.isEmpty())
        flush();
    const QString error = file.errorString();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    rowsSent = row;
    elapsedSeconds = timer.elapsed() / 1000.0;
    doPostTime(false);
    if (!written) {
        exportFailed = true;
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : error;
        post(new FinishedEvent(
            tr("The file %1 could not be written completely: %2").arg(QDir::toNativeSeparators(fileName), reason),
            1));
    }
    stopRequested = true;
}
