// The PostgreSQL model's side of reverse engineering: the name lists of the catalog and the
// references made from the foreign keys of the tables read. Every query takes its names as bound
// parameters; the lists leave out the system schemas.
#include "PGModel.h"

#include "MVCEditor.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PGSql.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"

#include <QApplication>
#include <QHash>
#include <QProgressDialog>
#include <QtDebug>
#include <memory>

namespace {

#define PG_USER_SCHEMA(column) \
    column " NOT IN ('pg_catalog', 'information_schema') AND " column " !~ '^pg_toast' AND " column " !~ '^pg_temp_'"

const char* const tableNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE c.relkind = 'r' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname")
                               " ORDER BY 1, 2";

const char* const viewNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.relkind = 'v' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname")
                              " ORDER BY 1, 2";

const char* const stringSQLSequenceNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE c.relkind = 'S' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA(
                                               "n.nspname") " ORDER BY 1, 2";

// The third column is the signature of a function whose name is overloaded in its schema.
const char* const functionNames =
    "SELECT n.nspname, p.proname, CASE WHEN count(*) OVER (PARTITION BY p.pronamespace, p.proname) > 1 "
    "THEN pg_catalog.pg_get_function_identity_arguments(p.oid) ELSE '' END "
    "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE p.prokind = 'f' AND p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype "
    "AND p.proargtypes[0] IS DISTINCT FROM 'pg_catalog.cstring'::pg_catalog.regtype AND " PG_USER_SCHEMA(
        "n.nspname") " ORDER BY 1, 2, 3";

// The third column is the table of a trigger whose name its schema has on several tables.
const char* const stringSQLTriggerNames =
    "SELECT n.nspname, t.tgname, CASE WHEN count(*) OVER (PARTITION BY n.nspname, t.tgname) > 1 "
    "THEN c.relname ELSE '' END FROM pg_catalog.pg_trigger t "
    "JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE NOT t.tgisinternal AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname") " ORDER BY 1, 2, 3";

const char* const domainNames = "SELECT n.nspname, t.typname FROM pg_catalog.pg_type t "
                                "LEFT JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
                                "WHERE t.typtype = 'd' AND (n.nspname IS NULL OR " PG_USER_SCHEMA("n.nspname")
                                ") ORDER BY 1, 2";

// Every column pair of every foreign key of one table, in key order.
const char* const foreign_keys =
    "SELECT con.conname, a.attname, np.nspname, p.relname, ap.attname, con.condeferrable, con.condeferred, "
    "CASE con.confmatchtype WHEN 'f' THEN 'FULL' WHEN 'p' THEN 'PARTIAL' ELSE 'NONE' END, "
    "CASE con.confupdtype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' "
    "WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END, "
    "CASE con.confdeltype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' "
    "WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END "
    "FROM pg_catalog.pg_constraint con JOIN pg_catalog.pg_class c ON c.oid = con.conrelid "
    "JOIN pg_catalog.pg_namespace nc ON nc.oid = c.relnamespace "
    "JOIN pg_catalog.pg_class p ON p.oid = con.confrelid JOIN pg_catalog.pg_namespace np ON np.oid = p.relnamespace "
    "CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k(child, parent, position) "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.child "
    "JOIN pg_catalog.pg_attribute ap ON ap.attrelid = p.oid AND ap.attnum = k.parent "
    "WHERE con.contype = 'f' AND nc.nspname = ? AND c.relname = ? ORDER BY con.conname, k.position";

// The rows of a query without parameters as names: the first two columns joined by "."; a third
// column, when not empty, goes between them (trigger tables) or after them in parentheses
// (function signatures).
QStringList getNames(OdixConnection* connection, const char* sql, bool signature)
{
    QStringList names;
    std::unique_ptr<OdixStatement> statement(connection ? connection->getNewQuery(QString::fromLatin1(sql)) : nullptr);
    if (!statement)
        return names;
    while (pgsql::succeeded(statement->getFetch())) {
        const QString first = statement->getColumnText(1);
        const QString second = statement->getColumnText(2);
        const QString third = statement->getColumnCount() > 2 ? statement->getColumnText(3) : QString();
        if (second.isEmpty())
            continue;
        if (third.isEmpty())
            names << (first.isEmpty() ? second : first + QLatin1Char('.') + second);
        else if (signature)
            names << first + QLatin1Char('.') + second + QLatin1Char('(') + third + QLatin1Char(')');
        else
            names << first + QLatin1Char('.') + third + QLatin1Char('.') + second;
    }
    return names;
}

} // namespace

QStringList PGModel::getTableNames(OdixConnection* connection)
{
    return getNames(connection, tableNames, false);
}

QStringList PGModel::getViewNames(OdixConnection* connection)
{
    return getNames(connection, viewNames, false);
}

QStringList PGModel::getFunctionNames(OdixConnection* connection)
{
    return getNames(connection, functionNames, true);
}

QStringList PGModel::getSequenceNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLSequenceNames, false);
}

QStringList PGModel::getTriggerNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLTriggerNames, false);
}

QStringList PGModel::getDomainNames(OdixConnection* connection)
{
    return getNames(connection, domainNames, false);
}

bool PGModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    const std::list<MVCModel*> tables = getModels(names, QString(), QStringLiteral("PGTable"), -1);
    const int count = int(tables.size());
    // The model's tables by name, for the ends of the references; a name held twice is no end.
    QHash<QString, PMTableNormal*> byName;
    QSet<QString> doubled;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PGTable"), -1)) {
        if (byName.contains(object->getName()))
            doubled.insert(object->getName());
        byName.insert(object->getName(), static_cast<PMTableNormal*>(object));
    }
    auto table = [&](const QString& name) { return doubled.contains(name) ? nullptr : byName.value(name); };

    QProgressDialog progress(tr("Loading Reference information..."), tr("Cancel"), 0, count, getEditor());
    progress.setWindowModality(Qt::WindowModal);
    emit signalMessageReverse(QStringLiteral("INFO"), tr("References..."));
    auto statement = std::make_unique<OdixStatement>(connection);
    const QString sql = QString::fromLatin1(foreign_keys);
    int done = 0;
    for (MVCModel* object : tables) {
        const QStringList parts = pgsql::parts(object->getName());
        progress.setValue(done + 1);
        QApplication::processEvents();
        if (progress.wasCanceled()) {
            const QString halted = tr("Reverse engineer halted before complete");
            emit signalMessageGeneral(QStringLiteral("WARNING"), halted);
            emit signalMessageReverse(QStringLiteral("WARNING"), halted);
            emit signalMessageGeneral(QStringLiteral("INFO"),
                tr("Processed %1 of %2 tables for references").arg(done).arg(count));
            return false;
        }
        if (parts.size() < 2) {
            qDebug("[%s][%d] Given table name is not in the form SCHEMA.TABLE", "PGModelCatalog.cpp", __LINE__);
            ++done;
            continue;
        }
        if (!statement->prepare(sql) || !statement->bind(1, parts.at(0)) || !statement->bind(2, parts.at(1))
            || !pgsql::succeeded(statement->slotExecute(sql, true)))
            return false;
        PMTableNormal* child = table(object->getName());
        PMKey* key = nullptr;
        QString keyName;
        while (pgsql::succeeded(statement->getFetch())) {
            const QString constraint = statement->getColumnText(1);
            PMTableNormal* parent = table(statement->getColumnText(3) + QLatin1Char('.') + statement->getColumnText(4));
            if (!child || !parent)
                continue;
            if (!key || constraint != keyName) {
                keyName = constraint;
                PMReference* reference = getNewReference(QPoint(0, 0));
                reference->doSetUp(child, parent);
                if (!constraint.isEmpty())
                    reference->setName(constraint);
                key = child->getNewKey();
                key->setName(constraint);
                key->doUsesAdd(reference);
                reference->doUsedByAdd(key);
                const QString deferrable = statement->getColumnText(6);
                if (!deferrable.isEmpty())
                    key->setDeferrable(pgsql::flag(deferrable));
                if (pgsql::flag(statement->getColumnText(7)))
                    key->setDeferred(true);
                const QString match = statement->getColumnText(8);
                if (match != QLatin1String("NONE"))
                    key->setMatch(match);
                const QString onUpdate = statement->getColumnText(9);
                if (!onUpdate.isEmpty())
                    key->setOnUpdate(onUpdate);
                const QString onDelete = statement->getColumnText(10);
                if (!onDelete.isEmpty())
                    key->setOnDelete(onDelete);
            }
            PMRefExpression* pair = key->getNewRefExpression();
            pair->setChildColumn(statement->getColumnText(2));
            pair->setParentColumn(statement->getColumnText(5));
            const QPair<PMTableNormal*, QString> ends[] = {{child, pair->getChildColumn()}, {parent, pair->getParentColumn()}};
            for (unsigned char side = 0; side < 2; ++side) {
                if (PMColumn* column = ends[side].first->getColumn(ends[side].second))
                    pair->doBind(side, column);
                else
                    qDebug("[%s][%d] Could not find column %s in table %s", "PGModelCatalog.cpp", __LINE__,
                        qPrintable(ends[side].second), qPrintable(ends[side].first->getName()));
            }
            key->setForeign(true);
        }
        statement->doCloseCursor();
        ++done;
    }
    emit signalMessageReverse(QStringLiteral("INFO"), tr("Processed %1 tables for references").arg(count));
    return true;
}
