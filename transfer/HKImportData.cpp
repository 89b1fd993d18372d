#include "HKImportData.h"

#include "Diagnostics.h"
#include "HKImportColumns.h"
#include "OdixConnection.h"
#include "SQLConnection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <iterator>

namespace {

const QString kSource = QStringLiteral("Source");
const QString kTarget = QStringLiteral("Target");
const QString kError = QStringLiteral("ERROR");
const QString kInfo = QStringLiteral("INFO");

} // namespace

// A table name split at its points: the last part is the table, the one before it the schema
// (a part before that, the catalog, is not used).
struct HKImportData::TableName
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
struct HKImportData::Pair
{
    QSqlDatabase& source;
    QSqlDatabase& target;
    QSqlQuery& sourceQuery;
    QSqlQuery& targetQuery;
};

// The INSERT statements of a pair: the prepared one-row statement of the pair, one for
// `rowsPerStatement` rows and one for the shorter runs at the end of a commit interval or table,
// prepared when first needed. A multi-row statement that cannot be prepared leaves its rows to the
// one-row statement.
class HKImportData::Inserts
{
public:
    Inserts(QSqlDatabase& target, QSqlQuery& single, QString head, int columns, int rowsPerStatement)
        : rowsPerStatement(rowsPerStatement)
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
            statement.prepared = statement.query.prepare(head + QStringList(count, row).join(QStringLiteral(", ")));
        }
        return statement.prepared ? &statement.query : nullptr;
    }

    QSqlQuery& single;
    Statement full;
    Statement part;
    const QString head;
    const int columns;
};

HKImportData::HKImportData(QStringList source, QStringList target)
    : QObject(nullptr)
    , listSource(std::move(source))
    , listTarget(std::move(target))
{ }

HKImportData::~HKImportData()
{
    // Whatever is still open is rolled back; the connections stay connected.
    const std::pair<SQLConnection*, QString> ends[] = {{psource, kSource}, {ptarget, kTarget}};
    for (const auto& [connection, name] : ends) {
        if (!connection)
            continue;
        QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isValid()) {
            if (database.isOpen())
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

bool HKImportData::doImport()
{
    if (listSource.size() != listTarget.size()) {
        doMessage(kError, tr("Tables selected for source and target doesn't match"));
        // The lists as the job got them, so that a selection the user did not mean shows.
        doMessage(kInfo, tr("Source tables (%1): %2").arg(listSource.size()).arg(listSource.join(QStringLiteral(", "))));
        doMessage(kInfo, tr("Target tables (%1): %2").arg(listTarget.size()).arg(listTarget.join(QStringLiteral(", "))));
        return false;
    }
    if (!psource || !ptarget)
        return false;
    if (commitInterval < 1) {
        doMessage(kError, tr("The commit interval must be at least 1 row, not %1").arg(commitInterval));
        return false;
    }
    QSqlDatabase source = psource->getConnection()->getDatabase(false, kSource);
    QSqlDatabase target = ptarget->getConnection()->getDatabase(false, kTarget);
    QSqlQuery sourceQuery(source);
    sourceQuery.setForwardOnly(true);
    sourceQuery.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QSqlQuery targetQuery(target);
    targetQuery.setForwardOnly(true);
    Pair pair {source, target, sourceQuery, targetQuery};
    bool result = true;
    for (qsizetype i = 0; i < listSource.size(); ++i)
        result = doImportPair(pair, listSource.at(i), listTarget.at(i));
    return result;
}

bool HKImportData::doImportPair(Pair& pair, const QString& sourceName, const QString& targetName)
{
    const TableName from(sourceName);
    const TableName to(targetName);
    QSqlQuery& sourceQuery = pair.sourceQuery;
    QSqlQuery& targetQuery = pair.targetQuery;
    bool readable = sourceQuery.prepare(QStringLiteral("select * from ") + from.getQuoted(pair.source));
    if (!readable) {
        doMessage(kError, tr("Unable to prepare source statement for ... ") + from.getShown()
                + QStringLiteral("...continuing") + sourceQuery.lastError().text());
    } else if (!(readable = sourceQuery.exec())) {
        doMessage(kError, tr("Unable to execute source statement for ... ") + from.getShown()
                + QStringLiteral("...continuing") + sourceQuery.lastError().text());
    }
    pair.target.transaction();
    bool result = false;
    if (readable && sourceQuery.isActive()) {
        const QSqlRecord record = sourceQuery.record();
        QStringList names;
        for (int c = 0; c < record.count(); ++c)
            names.append(pair.target.driver()->escapeIdentifier(record.fieldName(c), QSqlDriver::FieldName));
        const QString insert = QStringLiteral("insert into %1 ( %2 ) values ( %3 )")
                                   .arg(to.getQuoted(pair.target), names.join(QStringLiteral(", ")),
                                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (!targetQuery.prepare(insert)) {
            doMessage(kError, tr("Unable to prepare target statement for ...") + to.getShown()
                    + QStringLiteral("...continuing") + targetQuery.lastError().text());
            return false;
        }
        Inserts inserts(pair.target, targetQuery,
            QStringLiteral("insert into %1 ( %2 ) values ").arg(to.getQuoted(pair.target), names.join(QStringLiteral(", "))),
            int(names.size()), getRowsPerStatement(ptarget->getConnection()->getDBMSName(), int(names.size())));
        HKImportColumns columns;
        if (!columns.doDescribe(ptarget->getConnection(), to.getQuoted(pair.target), names)
            && psource->getConnection() != ptarget->getConnection()) {
            // The insert will tell what is wrong with the table; a server that ends the transaction
            // at a failed statement must not take the failed description for it.
            pair.target.rollback();
            pair.target.transaction();
        }
        QStringList fieldNames;
        for (int c = 0; c < record.count(); ++c)
            fieldNames.append(record.fieldName(c));
        result = doCopyRows(pair, inserts, columns, fieldNames, from, to, targetName);
    }
    doMessage(kInfo, to.getShown());
    return result;
}

// Reads the rows of an executed source query in chunks. Threaded, it fetches in a thread of its
// own while the caller writes, a few chunks ahead at most; the query is the reader's from the
// start until the reader is destroyed (which stops and waits for the thread), and the caller's
// again after that. Unthreaded, it fetches when asked.
class HKImportData::Reader
{
public:
    Reader(QSqlQuery& query, int columns, bool threaded)
        : query(query)
        , columns(columns)
    {
        if (threaded)
            thread = std::thread([this] { doRun(); });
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

    // Appends the next rows to `rows`; false at the end (see getError) with nothing appended.
    bool getNext(QList<QVariantList>& rows)
    {
        if (!thread.joinable()) {
            if (finished)
                return false;
            rows.append(getChunk());
            return !rows.isEmpty() || !finished;
        }
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !chunks.empty() || finished; });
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
    static constexpr int kRows = 256;  // rows per chunk
    static constexpr size_t kAhead = 8; // chunks read ahead at most

    // Up to kRows rows; at the end of the result sets `finished` and `error`.
    QList<QVariantList> getChunk()
    {
        QList<QVariantList> chunk;
        chunk.reserve(kRows);
        while (chunk.size() < kRows) {
            if (!query.next()) {
                const QSqlError last = query.lastError();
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
            changed.wait(lock, [this] { return chunks.size() < kAhead || stopping; });
            if (stopping)
                break;
            done = finished;
            chunks.push_back(std::move(chunk));
            lock.unlock();
            changed.notify_all();
        }
    }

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

int HKImportData::getRowsPerStatement(const QString& product, int columns)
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

bool HKImportData::doCopyRows(Pair& pair, Inserts& inserts, const HKImportColumns& targetColumns,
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
    qint64 committed = 0;
    // Ends the pair after a failure: the rows since the last commit go, the committed ones stay.
    auto stop = [&](const QString& text, const QSqlError& error, qint64 record) {
        pair.target.rollback();
        pair.target.transaction();
        doMessage(kError, text + QStringLiteral("...continuing") + error.text());
        doMessage(kInfo,
            tr("Stopped %1 at record %2: the %3 records committed before it stay in the target")
                .arg(targetName, QString::number(record), QString::number(committed)));
        return false;
    };
    // The statement of rows [begin, end) failed with `error`: rolls back to the last commit and
    // inserts the rows again, those before `begin` as they went before, those from `begin` one at
    // a time, until one fails; then stops with that row and its error (with the first of the
    // statement's rows and the statement's error when none fails now).
    auto stopAt = [&](qsizetype begin, qsizetype end, QSqlError error) {
        qsizetype failing = begin;
        if (end - begin > 1) {
            pair.target.rollback();
            pair.target.transaction();
            QSqlError rowError;
            for (qsizetype s = 0, bad = -1; s < end && bad < 0; s += step) {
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
        }
        return stop(tr("Unable to execute target statement ... rollback ...") + to.getShown(), error,
            committed + failing + 1);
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
        const qint64 count = committed + rows.size();
        const bool done = pair.target.commit();
        const QSqlError error = pair.target.lastError();
        pair.target.transaction();
        if (!done)
            return stop(tr("Unable to commit target transaction ... rollback ...") + to.getShown(), error, count);
        committed = count;
        rows.clear();
        sent = 0;
        doMessage(kInfo, tr("Commiting transaction ") + QString::number(count) + tr(" records "));
        return true;
    };
    // The source is read in a thread of its own unless both ends share one session.
    Reader reader(sourceQuery, columns, psource->getConnection() != ptarget->getConnection());
    QList<QVariantList> read;
    while (reader.getNext(read)) {
        for (QVariantList& row : read) {
            int column = 0;
            QString reason;
            if (!targetColumns.doConvert(row, &column, &reason)) {
                const QString text = tr("Record %1: column %2 (%3) cannot hold the value as it is: %4")
                                         .arg(QString::number(committed + rows.size() + 1), names.value(column),
                                             targetColumns.getShownType(column), reason);
                return stop(tr("Unable to execute target statement ... rollback ...") + to.getShown(),
                    QSqlError(text, text, QSqlError::StatementError), committed + rows.size() + 1);
            }
            rows.append(std::move(row));
            const bool commitPoint = rows.size() == commitInterval;
            if ((commitPoint || rows.size() - sent == step) && !send())
                return false;
            if (commitPoint && !commit())
                return false;
        }
        read.clear();
    }
    const QSqlError readError = reader.getError();
    if (readError.isValid())
        return stop(tr("Unable to read source statement for ... ") + from.getShown(), readError,
            committed + rows.size() + 1);
    return send() && commit();
}
