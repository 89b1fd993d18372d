#include "HKImportWorker.h"

#include "HKImportColumns.h"
#include "HKImportData.h"
#include "OdixConnection.h"
#include "OdixSession.h"
#include "OdixSqlDriver.h"

#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <system_error>
#include <thread>

namespace {

const QString kError = QStringLiteral("ERROR");
const QString kInfo = QStringLiteral("INFO");

qint64 getNowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// A table name split at its points: the last part is the table, the one before it the schema
// (a part before that, the catalog, is not used).
struct HKImportWorker::TableName
{
    explicit TableName(const QString& name)
    {
        const QStringList parts = name.split(QLatin1Char('.'));
        table = parts.last();
        if (parts.size() > 1)
            schema = parts.at(parts.size() - 2);
    }
    // The name quoted for the database's dialect, with its schema when it has one.
    QString getQuoted(const QSqlDatabase& database) const
    {
        const QSqlDriver* driver = database.driver();
        const QString quotedTable = driver->escapeIdentifier(table, QSqlDriver::TableName);
        if (schema.isEmpty())
            return quotedTable;
        return driver->escapeIdentifier(schema, QSqlDriver::TableName) + QLatin1Char('.') + quotedTable;
    }
    // The name in messages: schema "." table, or "." table without a schema.
    QString getShown() const { return schema + QLatin1Char('.') + table; }

    QString schema;
    QString table;
};

// The two databases of a run and the query kept on each for the whole run.
struct HKImportWorker::Pair
{
    QSqlDatabase& source;
    QSqlDatabase& target;
    QSqlQuery& sourceQuery;
    QSqlQuery& targetQuery;
};

// The time of a call on one side, for getCallMilliseconds; a commit on the target, and the
// source's select (which some drivers answer only once they hold the whole result), are told
// apart.
class HKImportWorker::Call
{
public:
    enum Kind
    {
        Statement,
        Commit,
        Select
    };
    Call(HKImportWorker& worker, Side side, Kind kind = Statement)
        : worker(worker)
        , side(side)
        , commit(kind == Commit)
    {
        if (commit)
            worker.committing = true;
        worker.callSelect[side] = kind == Select;
        worker.callStart[side] = getNowMilliseconds();
    }
    ~Call()
    {
        worker.callStart[side] = -1;
        worker.callSelect[side] = false;
        if (commit)
            worker.committing = false;
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    HKImportWorker& worker;
    const Side side;
    const bool commit;
};

// The INSERT statements of a pair: the prepared one-row statement of the pair, one for
// `rowsPerStatement` rows and one for the shorter runs at the end of a commit interval or table,
// prepared when first needed. A multi-row statement that cannot be prepared leaves its rows to the
// one-row statement.
class HKImportWorker::Inserts
{
public:
    Inserts(HKImportWorker& worker, QSqlDatabase& target, QSqlQuery& single, QString head, int columns,
        int rowsPerStatement)
        : rowsPerStatement(rowsPerStatement)
        , worker(worker)
        , single(single)
        , full {QSqlQuery(target)}
        , part {QSqlQuery(target)}
        , head(std::move(head))
        , columns(columns)
    {
        full.query.setForwardOnly(true);
        part.query.setForwardOnly(true);
    }

    // Inserts rows [begin, end) in one statement (one per row when a multi-row statement cannot
    // be had); false with `error` set when it fails.
    bool doInsert(const QList<QVariantList>& rows, qsizetype begin, qsizetype end, QSqlError& error)
    {
        const int count = int(end - begin);
        QSqlQuery* query = count == 1 ? &single : getPrepared(count == rowsPerStatement ? full : part, count);
        if (!query) {
            for (qsizetype r = begin; r < end; ++r) {
                if (!doInsert(rows, r, r + 1, error))
                    return false;
            }
            return true;
        }
        int position = 0;
        for (qsizetype r = begin; r < end; ++r) {
            for (const QVariant& value : rows.at(r))
                query->bindValue(position++, value);
        }
        const Call call(worker, SideTarget);
        if (query->exec())
            return true;
        error = query->lastError();
        return false;
    }

    const int rowsPerStatement;

private:
    struct Statement
    {
        QSqlQuery query;
        int rows = 0; // the rows it was last prepared for
        bool prepared = false;
    };

    // The statement prepared for `count` rows, or null when it cannot be prepared.
    QSqlQuery* getPrepared(Statement& statement, int count)
    {
        if (statement.rows != count) {
            const QString row = QStringLiteral("( ")
                + QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(" )");
            statement.rows = count;
            const Call call(worker, SideTarget);
            statement.prepared = statement.query.prepare(head + QStringList(count, row).join(QStringLiteral(", ")));
        }
        return statement.prepared ? &statement.query : nullptr;
    }

    HKImportWorker& worker;
    QSqlQuery& single;
    Statement full;
    Statement part;
    const QString head;
    const int columns;
};

// Reads the rows of an executed source query in chunks. Threaded, it fetches in a thread of its
// own while the caller writes, a few chunks ahead at most; the query is the reader's from the
// start until the reader is destroyed (which stops and waits for the thread), and the caller's
// again after that. Unthreaded, it fetches when asked. A stop of the copy ends the reading at the
// next row, and the caller's wait for a chunk.
//
// Threaded, the reader also ends the source's reading (HKImportWorker::doEndReading) in its own
// thread as soon as it has read the last row or sees the stop: the source's transaction ends then,
// also while the caller waits for a target that does not answer (a copy cut off).
class HKImportWorker::Reader
{
public:
    Reader(HKImportWorker& worker, QSqlDatabase& database, QSqlQuery& query, int columns, bool threaded)
        : worker(worker)
        , database(database)
        , query(query)
        , columns(columns)
    {
        if (threaded) {
            try {
                thread = std::thread([this] { doRun(); });
            } catch (const std::system_error&) {
                // No thread to be had: the rows are fetched when asked.
            }
        }
    }
    ~Reader()
    {
        if (!thread.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Appends the next rows to `rows`; false at the end or at a stop (see getError) with nothing
    // appended.
    bool getNext(QList<QVariantList>& rows)
    {
        if (!thread.joinable()) {
            if (finished || worker.getStopping())
                return false;
            rows.append(getChunk());
            return !rows.isEmpty() || !finished;
        }
        std::unique_lock<std::mutex> lock(mutex);
        // The stop is looked for in short steps: it is asked from another thread.
        while (!changed.wait_for(lock, std::chrono::milliseconds(kStopStepMs),
            [this] { return !chunks.empty() || finished; })) {
            if (worker.getStopping())
                return false;
        }
        if (chunks.empty())
            return false;
        rows.append(std::move(chunks.front()));
        chunks.pop_front();
        lock.unlock();
        changed.notify_all();
        return true;
    }
    // After the end: the error that ended the reading early, invalid when all rows were read.
    QSqlError getError()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return error;
    }

private:
    static constexpr int kRows = 256; // rows per chunk
    static constexpr size_t kAhead = 8; // chunks read ahead at most
    static constexpr int kStopStepMs = 50;

    // Up to kRows rows; at the end of the result (or at a stop) sets `finished` and `error`.
    QList<QVariantList> getChunk()
    {
        QList<QVariantList> chunk;
        chunk.reserve(kRows);
        while (chunk.size() < kRows) {
            bool next = false;
            if (!worker.getStopping()) {
                const Call call(worker, SideSource);
                next = query.next();
            }
            if (!next) {
                const QSqlError last = worker.getStopping() ? QSqlError() : query.lastError();
                const std::lock_guard<std::mutex> lock(mutex);
                error = last;
                finished = true;
                break;
            }
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(query.value(c));
            chunk.append(std::move(row));
        }
        return chunk;
    }
    void doRun()
    {
        for (bool done = false; !done;) {
            QList<QVariantList> chunk = getChunk();
            std::unique_lock<std::mutex> lock(mutex);
            // The stop of the copy is looked for in short steps: the caller that would say it may
            // wait for a target that does not answer.
            while (!changed.wait_for(lock, std::chrono::milliseconds(kStopStepMs),
                [this] { return chunks.size() < kAhead || stopping; })) {
                if (worker.getStopping())
                    break;
            }
            if (stopping || (worker.getStopping() && chunks.size() >= kAhead))
                break;
            done = finished;
            chunks.push_back(std::move(chunk));
            lock.unlock();
            changed.notify_all();
        }
        // All read, or stopped: the source's reading ends here and now.
        worker.doEndReading(database, query);
    }

    HKImportWorker& worker;
    QSqlDatabase& database;
    QSqlQuery& query;
    const int columns;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QList<QVariantList>> chunks;
    QSqlError error;
    bool finished = false;
    bool stopping = false;
};

HKImportWorker::HKImportWorker(QStringList source, QStringList target, End sourceEnd, End targetEnd,
    int commitInterval, HKImportData* receiver)
    : listSource(std::move(source))
    , listTarget(std::move(target))
    , sourceEnd(std::move(sourceEnd))
    , targetEnd(std::move(targetEnd))
    , commitInterval(commitInterval)
    , receiver(receiver)
{ }

bool HKImportWorker::start(const std::shared_ptr<HKImportWorker>& worker)
{
    // Counted among the threads that may still wait in a driver.
    OdixSession::doThreadStarted();
    try {
        std::thread([worker] {
            worker->run();
            OdixSession::doThreadEnded();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        OdixSession::doThreadEnded();
        return false;
    }
}

void HKImportWorker::doStop()
{
    if (stopRequested.exchange(true))
        return;
    // The statement that runs ends, cancelled; the copy sees the stop at its next row.
    OdixSession::doCancelLater(sourceEnd.session);
    if (targetEnd.session != sourceEnd.session)
        OdixSession::doCancelLater(targetEnd.session);
}

void HKImportWorker::doDetach()
{
    {
        const std::lock_guard<std::mutex> lock(mutexReceiver);
        receiver = nullptr;
    }
    doStop();
}

qint64 HKImportWorker::getCallMilliseconds(Side side) const
{
    const qint64 since = callStart[side].load();
    return since < 0 ? -1 : std::max<qint64>(0, getNowMilliseconds() - since);
}

QString HKImportWorker::getShownName(const QString& name)
{
    return TableName(name).getShown();
}

void HKImportWorker::doMessage(const QString& severity, const QString& text)
{
    const std::lock_guard<std::mutex> lock(mutexReceiver);
    if (!receiver)
        return;
    HKImportData* job = receiver;
    QMetaObject::invokeMethod(
        job, [job, severity, text] { emit job->signalMessageImport(severity, text); }, Qt::QueuedConnection);
}

void HKImportWorker::run()
{
    bool outcome = true;
    {
        QSqlDatabase source = OdixConnection::getDatabaseOn(sourceEnd.session, true);
        QSqlDatabase target = OdixConnection::getDatabaseOn(targetEnd.session, true);
        // Every value whole: exact numerics, dates and times as their text (see OdixSqlResult).
        source.setNumericalPrecisionPolicy(QSql::HighPrecision);
        target.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!source.isOpen()) {
            doMessage(kError, tr("Failed to open source database: ") + source.lastError().text());
            outcome = false;
        } else if (!target.isOpen()) {
            doMessage(kError, tr("Failed to open target database: ") + target.lastError().text());
            outcome = false;
        } else {
            doReadTextAsBytes(source);
            QSqlQuery sourceQuery(source);
            sourceQuery.setForwardOnly(true);
            sourceQuery.setNumericalPrecisionPolicy(QSql::HighPrecision);
            QSqlQuery targetQuery(target);
            targetQuery.setForwardOnly(true);
            Pair pair {source, target, sourceQuery, targetQuery};
            for (int i = 0; i < int(listSource.size()); ++i) {
                if (getStopping()) {
                    doReportNotCopied(i);
                    outcome = false;
                    break;
                }
                handled = 0;
                committed = 0;
                pairAt = i;
                outcome = doImportPair(pair, i);
            }
            if (getStopping())
                outcome = false;
        }
    }
    result = outcome;
    finished = true;
}

void HKImportWorker::doReadTextAsBytes(QSqlDatabase& source)
{
    // MariaDB's driver cuts a text at a NUL character when it makes wide characters of it: the
    // texts are read as their bytes where the session gives them in UTF-8.
    const QString product = sourceEnd.product.toUpper();
    if (!product.contains(QLatin1String("MARIADB")) && !product.contains(QLatin1String("MYSQL")))
        return;
    auto* driver = qobject_cast<OdixSqlDriver*>(source.driver());
    if (!driver)
        return;
    const Call call(*this, SideSource);
    QSqlQuery query(source);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT @@character_set_results")) && query.next())
        driver->setTextAsUtf8Bytes(query.value(0).toString().startsWith(QLatin1String("utf8"), Qt::CaseInsensitive));
}

void HKImportWorker::doEndReading(QSqlDatabase& source, QSqlQuery& query)
{
    // On a session of its own the source only read: its cursor closes and its transaction ends
    // (with it, on MariaDB, the lock that keeps others from changing the table). Where both ends
    // share the session, the target's commits and rollbacks end the transaction.
    if (sourceEnd.session == targetEnd.session || readingEnded.exchange(true))
        return;
    const Call call(*this, SideSource);
    query.finish();
    source.rollback();
}

void HKImportWorker::doReportStopped(const TableName& to, const QString& targetName, qint64 record, qint64 done)
{
    doMessage(kError, tr("The import was stopped: what %1 had not committed was rolled back").arg(to.getShown()));
    doMessage(kInfo,
        tr("Stopped %1 at record %2: the %3 records committed before it stay in the target")
            .arg(targetName, QString::number(record), QString::number(done)));
}

void HKImportWorker::doReportNotCopied(int index)
{
    if (index >= int(listTarget.size()))
        return;
    QStringList names;
    for (int i = index; i < int(listTarget.size()); ++i)
        names.append(listTarget.at(i));
    doMessage(kInfo,
        tr("The import was stopped; %n pair(s) of tables were not copied, into: %1", nullptr, int(names.size()))
            .arg(names.join(QStringLiteral(", "))));
}

bool HKImportWorker::doImportPair(Pair& pair, int index)
{
    const QString& sourceName = listSource.at(index);
    const QString& targetName = listTarget.at(index);
    const TableName from(sourceName);
    const TableName to(targetName);
    QSqlQuery& sourceQuery = pair.sourceQuery;
    QSqlQuery& targetQuery = pair.targetQuery;
    // However the pair ends, its reading of the source ends with it.
    readingEnded = false;
    const auto endReading = qScopeGuard([&] { doEndReading(pair.source, sourceQuery); });
    bool readable = false;
    {
        const Call call(*this, SideSource);
        readable = sourceQuery.prepare(QStringLiteral("select * from ") + from.getQuoted(pair.source));
    }
    if (!readable) {
        doMessage(kError, tr("Unable to prepare source statement for ... ") + from.getShown()
                + QStringLiteral("...continuing") + sourceQuery.lastError().text());
    } else {
        {
            const Call call(*this, SideSource, Call::Select);
            readable = sourceQuery.exec();
        }
        if (!readable && !getStopping())
            doMessage(kError, tr("Unable to execute source statement for ... ") + from.getShown()
                    + QStringLiteral("...continuing") + sourceQuery.lastError().text());
    }
    {
        const Call call(*this, SideTarget);
        pair.target.transaction();
    }
    bool outcome = false;
    if (getStopping()) {
        // Stopped while the source statement ran: nothing of the pair was copied.
        doReportStopped(to, targetName, 1, 0);
    } else if (readable && sourceQuery.isActive()) {
        const QSqlRecord record = sourceQuery.record();
        QStringList names;
        for (int c = 0; c < record.count(); ++c)
            names.append(pair.target.driver()->escapeIdentifier(record.fieldName(c), QSqlDriver::FieldName));
        const QString insert = QStringLiteral("insert into %1 ( %2 ) values ( %3 )")
                                   .arg(to.getQuoted(pair.target), names.join(QStringLiteral(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        bool prepared = false;
        {
            const Call call(*this, SideTarget);
            prepared = targetQuery.prepare(insert);
        }
        if (!prepared) {
            doMessage(kError, tr("Unable to prepare target statement for ...") + to.getShown()
                    + QStringLiteral("...continuing") + targetQuery.lastError().text());
            return false;
        }
        Inserts inserts(*this, pair.target, targetQuery,
            QStringLiteral("insert into %1 ( %2 ) values ").arg(to.getQuoted(pair.target), names.join(QStringLiteral(", "))),
            int(names.size()), getRowsPerStatement(targetEnd.product, int(names.size())));
        HKImportColumns columns;
        bool described = false;
        {
            const Call call(*this, SideTarget);
            described = columns.doDescribe(pair.target, targetEnd.product, to.getQuoted(pair.target), names);
        }
        if (!described && sourceEnd.session != targetEnd.session) {
            // The insert will tell what is wrong with the table; a server that ends the transaction
            // at a failed statement must not take the failed description for it.
            const Call call(*this, SideTarget);
            pair.target.rollback();
            pair.target.transaction();
        }
        QStringList fieldNames;
        for (int c = 0; c < record.count(); ++c)
            fieldNames.append(record.fieldName(c));
        outcome = doCopyRows(pair, inserts, columns, fieldNames, from, to, targetName);
    }
    doMessage(kInfo, to.getShown());
    return outcome;
}

int HKImportWorker::getRowsPerStatement(const QString& product, int columns)
{
    // Products whose INSERT takes several rows in one VALUES list through their drivers. The
    // parameters of one statement stay within 999, the least limit among them (older SQLite
    // releases); PostgreSQL and MariaDB allow 65,535.
    static const char* const kMultiRow[] = {"POSTGRESQL", "MARIADB", "MYSQL", "SQLITE"};
    const int kMaxParameters = 999;
    const int kMaxRows = 200;
    const QString upper = product.toUpper();
    const bool multiRow = std::any_of(std::begin(kMultiRow), std::end(kMultiRow),
        [&](const char* name) { return upper.contains(QLatin1String(name)); });
    if (!multiRow || columns < 1)
        return 1;
    return qBound(1, kMaxParameters / columns, kMaxRows);
}

bool HKImportWorker::doCopyRows(Pair& pair, Inserts& inserts, const HKImportColumns& targetColumns,
    const QStringList& names, const TableName& from, const TableName& to, const QString& targetName)
{
    const int columns = int(names.size());
    QSqlQuery& sourceQuery = pair.sourceQuery;
    const qsizetype step = inserts.rowsPerStatement;
    // The rows read since the last commit, kept until the next one so that a failing statement
    // of several rows can be replayed to find its failing row; `sent` of them are in the target.
    QList<QVariantList> rows;
    rows.reserve(qMin(commitInterval, 100000));
    qsizetype sent = 0;
    qint64 done = 0; // rows committed
    // Goes back to the last commit: the rows since then go, the committed ones stay.
    auto rollback = [&]() {
        const Call call(*this, SideTarget);
        pair.target.rollback();
        pair.target.transaction();
    };
    // Ends the pair after a failure at `record`.
    auto stop = [&](const QString& text, const QSqlError& error, qint64 record) {
        rollback();
        doMessage(kError, text + QStringLiteral("...continuing") + error.text());
        doMessage(kInfo,
            tr("Stopped %1 at record %2: the %3 records committed before it stay in the target")
                .arg(targetName, QString::number(record), QString::number(done)));
        return false;
    };
    // Ends the pair at the stop of the copy (a statement that the stop cancelled failed with it).
    auto stopped = [&]() {
        rollback();
        doReportStopped(to, targetName, done + rows.size() + 1, done);
        return false;
    };
    // The statement of rows [begin, end) failed with `error`: rolls back to the last commit and
    // inserts the rows again, those before `begin` as they went before, those from `begin` one at
    // a time, until one fails; then stops with that row and its error (with the first of the
    // statement's rows and the statement's error when none fails now).
    auto stopAt = [&](qsizetype begin, qsizetype end, QSqlError error) {
        if (getStopping())
            return stopped();
        qsizetype failing = begin;
        if (end - begin > 1) {
            rollback();
            QSqlError rowError;
            for (qsizetype s = 0, bad = -1; s < end && bad < 0 && !getStopping(); s += step) {
                const qsizetype e = qMin(s + step, end);
                if (s >= begin || !inserts.doInsert(rows, s, e, rowError)) {
                    for (qsizetype r = s; r < e && bad < 0; ++r) {
                        if (!inserts.doInsert(rows, r, r + 1, rowError))
                            bad = r;
                    }
                }
                if (bad >= 0) {
                    failing = bad;
                    error = rowError;
                }
            }
            if (getStopping())
                return stopped();
        }
        return stop(tr("Unable to execute target statement ... rollback ...") + to.getShown(), error,
            done + failing + 1);
    };
    // Inserts the rows read and not yet sent, in statements of `step` rows and a shorter last one.
    auto send = [&]() {
        QSqlError error;
        for (; sent < rows.size(); sent += qMin(step, rows.size() - sent)) {
            const qsizetype end = qMin(sent + step, rows.size());
            if (!inserts.doInsert(rows, sent, end, error))
                return stopAt(sent, end, error);
        }
        return true;
    };
    // Commits the rows so far and reports them; false when the commit failed.
    auto commit = [&]() {
        const qint64 count = done + rows.size();
        bool ended = false;
        QSqlError error;
        {
            const Call call(*this, SideTarget, Call::Commit);
            ended = pair.target.commit();
            error = pair.target.lastError();
            pair.target.transaction();
        }
        if (!ended)
            return stop(tr("Unable to commit target transaction ... rollback ...") + to.getShown(), error, count);
        done = count;
        committed = done;
        rows.clear();
        sent = 0;
        doMessage(kInfo, tr("Commiting transaction ") + QString::number(count) + tr(" records "));
        return true;
    };
    // The source is read in a thread of its own unless both ends share one session.
    Reader reader(*this, pair.source, sourceQuery, columns, sourceEnd.session != targetEnd.session);
    QList<QVariantList> read;
    while (reader.getNext(read)) {
        for (QVariantList& row : read) {
            if (getStopping())
                return stopped();
            int column = 0;
            QString reason;
            if (!targetColumns.doConvert(row, &column, &reason)) {
                const QString text = tr("Record %1: column %2 (%3) cannot hold the value as it is: %4")
                                         .arg(QString::number(done + rows.size() + 1), names.value(column),
                                             targetColumns.getShownType(column), reason);
                return stop(tr("Unable to execute target statement ... rollback ...") + to.getShown(),
                    QSqlError(text, text, QSqlError::StatementError), done + rows.size() + 1);
            }
            rows.append(std::move(row));
            handled = done + rows.size();
            const bool commitPoint = rows.size() == commitInterval;
            if ((commitPoint || rows.size() - sent == step) && !send())
                return false;
            if (commitPoint && !commit())
                return false;
        }
        read.clear();
    }
    if (getStopping())
        return stopped();
    const QSqlError readError = reader.getError();
    if (readError.isValid())
        return stop(tr("Unable to read source statement for ... ") + from.getShown(), readError,
            done + rows.size() + 1);
    // The rows since the last commit point, if any: a table that ended on a commit point has had
    // its commit and its line; an empty one has its line once here.
    if (rows.isEmpty() && done > 0)
        return true;
    return send() && commit();
}
