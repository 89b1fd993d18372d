#include "MSSView.h"

#include "MSSCatalogStatement.h"
#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

#include <QRegularExpression>

namespace {

// The whole definition, however long (INFORMATION_SCHEMA.VIEWS cuts it at 4,000 characters).
const char* const stringSQLView = "SELECT   m.definition AS VIEW_DEFINITION FROM   sys.views v   JOIN "
                                  "sys.sql_modules m   ON m.object_id = "
                                  "v.object_id WHERE   db_name()              = ? AND   SCHEMA_NAME "
                                  "(v.schema_id) = ? AND   v.name                 "
                                  "= ? ";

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
        QStringLiteral("DROP VIEW IF EXISTS ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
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
    // The catalog keeps the whole CREATE VIEW statement: the definition is its query, from the
    // first word SELECT on, whatever blank or line break follows the word.
    static const QRegularExpression word(
        QStringLiteral("\\bSELECT\\s"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype select = definition.indexOf(word);
    if (select > 0)
        definition = definition.mid(select);
    setDef(MSSRoutineText::getWithoutReturns(definition));
    return outcome != MSSCatalogStatement::outcomeNotPrepared;
}
