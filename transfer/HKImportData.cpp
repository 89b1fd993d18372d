#include "HKImportData.h"

#include "Diagnostics.h"
#include "OdixConnection.h"
#include "SQLConnection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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
        result = doCopyRows(pair, record.count(), from, to, targetName);
    }
    doMessage(kInfo, to.getShown());
    return result;
}

bool HKImportData::doCopyRows(
    Pair& pair, int columns, const TableName& from, const TableName& to, const QString& targetName)
{
    QSqlQuery& sourceQuery = pair.sourceQuery;
    QSqlQuery& targetQuery = pair.targetQuery;
    qint64 count = 0;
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
    // Commits the rows so far and reports them; false when the commit failed.
    auto commit = [&]() {
        const bool done = pair.target.commit();
        const QSqlError error = pair.target.lastError();
        pair.target.transaction();
        if (!done)
            return stop(tr("Unable to commit target transaction ... rollback ...") + to.getShown(), error, count);
        committed = count;
        doMessage(kInfo, tr("Commiting transaction ") + QString::number(count) + tr(" records "));
        return true;
    };
    while (sourceQuery.next()) {
        for (int c = 0; c < columns; ++c)
            targetQuery.bindValue(c, sourceQuery.value(c));
        if (!targetQuery.exec())
            return stop(tr("Unable to execute target statement ... rollback ...") + to.getShown(),
                targetQuery.lastError(), count + 1);
        ++count;
        if (count % commitInterval == 0 && !commit())
            return false;
    }
    if (sourceQuery.lastError().isValid())
        return stop(tr("Unable to read source statement for ... ") + from.getShown(), sourceQuery.lastError(),
            count + 1);
    return commit();
}
