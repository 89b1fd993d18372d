/*
 * Writes a trigger's CREATE and DROP statements and rebuilds its definition from a catalog row.
 * The definition is one text that starts right after the trigger's name, so creating only puts the
 * name in front of it, and loading must join the catalog's separate fields into that same form. A
 * manual text, where there is one, takes the place of either statement.
 */
#include "MYTrigger.h"

#include "MYCatalogReader.h"
#include "MYModel.h"
#include "MYSql.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QtDebug>

MYTrigger::MYTrigger(MYModel* model, const char* name)
    : PMTrigger(model, name)
{ }

MYTrigger::~MYTrigger() = default;

QString MYTrigger::getSQLCreate(bool)
{
    auto* model = qobject_cast<MYModel*>(getModel());
    return PMScriptText::getManualOr(this, true,
        mysqlsql::unit(QStringLiteral("CREATE TRIGGER ") + mysqlsql::name(model, getName()) + QLatin1Char('\n')
            + (model ? model->getScriptText(getDef()) : getDef())));
}

QString MYTrigger::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TRIGGER IF EXISTS ") + mysqlsql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

bool MYTrigger::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = mysqlsql::parts(name);
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given Trigger name is not in the form SCHEMA.TRIGGER", "MYTrigger.cpp", __LINE__);
        return false;
    }
    QList<QStringList> rows;
    auto* model = qobject_cast<MYModel*>(getModel());
    std::shared_ptr<MYCatalogReader> reader
        = model ? model->getCatalogReader(connection) : std::make_shared<MYCatalogReader>(connection, false);
    const bool read
        = connection && reader->getRows(MYCatalogReader::partTrigger, parts.at(0), parts.at(1), &rows);
    QString definition;
    if (read && !rows.isEmpty()) {
        const QStringList& row = rows.first();
        stringEventObjectSchema = row.at(2);
        stringEventObjectTable = row.at(3);
        // The fields are timing, event, schema, table and statement; BEFORE, INSERT, shop and
        // orders give "BEFORE INSERT on", the quoted table name, then FOR EACH ROW and the
        // statement.
        definition = row.at(0) + QLatin1Char(' ') + row.at(1) + QStringLiteral(" on ")
            + MYModel::getQuoting().getIdentifier(stringEventObjectSchema, stringEventObjectTable)
            + QStringLiteral("\n  FOR EACH ROW \n") + row.at(4);
    }
    // A query that finds no row also gets here: the name is set, the definition is emptied and the
    // result is true.
    setName(mysqlsql::catalogName(parts));
    setDef(definition);
    return read;
}
