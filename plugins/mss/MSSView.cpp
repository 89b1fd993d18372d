#include "MSSView.h"

#include "MSSCatalogStatement.h"
#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

const char* const stringSQLView = "SELECT        VIEW_DEFINITION FROM       INFORMATION_SCHEMA.VIEWS WHERE       "
                                  "TABLE_CATALOG = ? AND       TABLE_SCHEMA  = ? AND       TABLE_NAME    = ? ";

} // namespace

MSSView::MSSView(const QPoint& position, MSSModel* model, const char* name)
    : PMView(position, model, name)
{ }

MSSView::~MSSView() = default;

QString MSSView::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true,
        QStringLiteral("CREATE VIEW ") + msssql::name(getModel(), getName()) + QStringLiteral(" \n  AS ")
            + getDef() + QStringLiteral("\n\n"));
}

QString MSSView::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP VIEW ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool MSSView::doLoad(OdixConnection* connection, const QString& name)
{
    const msssql::CatalogName parts(name);
    setName(parts.getModelName());
    geometry.setRight(geometry.left() + 49);
    geometry.setBottom(geometry.top() + 49);
    QStringList texts;
    const MSSCatalogStatement::enumOutcome outcome = MSSCatalogStatement::doReadRow(connection,
        QString::fromLatin1(stringSQLView), {parts.catalog, parts.schema, parts.object}, {1}, &texts);
    QString definition = texts.first();
    const qsizetype select = definition.indexOf(QLatin1String("SELECT "), 0, Qt::CaseInsensitive);
    if (select > 0)
        definition = definition.mid(select);
    setDef(MSSRoutineText::getWithoutReturns(definition));
    return outcome != MSSCatalogStatement::outcomeNotPrepared;
}
