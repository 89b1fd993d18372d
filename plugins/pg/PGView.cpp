#include "PGView.h"

#include "OdixStatement.h"
#include "PGModel.h"
#include "PGSql.h"
#include "PMOdbc.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QtDebug>
#include <memory>

namespace {

const char* const view_definition =
    "SELECT v.definition, pg_catalog.obj_description(c.oid, 'pg_class') FROM pg_catalog.pg_class c "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "JOIN pg_catalog.pg_views v ON v.schemaname = n.nspname AND v.viewname = c.relname "
    "WHERE c.relkind = 'v' AND n.nspname = ? AND c.relname = ?";

} // namespace

PGView::PGView(const QPoint& position, PGModel* model)
    : PMView(position, model, nullptr)
{ }

PGView::~PGView() = default;

QString PGView::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    const QString name = pgsql::name(getModel(), getName());
    // The statement is closed whatever the definition ends with; after a line comment the
    // semicolon goes on a line of its own.
    QString definition = getDef();
    while (!definition.isEmpty() && definition.back().isSpace())
        definition.chop(1);
    if (!definition.endsWith(QLatin1Char(';')))
        definition += definition.section(QLatin1Char('\n'), -1).contains(QLatin1String("--")) ? QStringLiteral("\n;")
                                                                                               : QStringLiteral(";");
    QString text = QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS ") + definition + QStringLiteral("\n");
    PMModel* model = getModel();
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT ON VIEW ") + name + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    return text;
}

QString PGView::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP VIEW IF EXISTS ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool PGView::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = PMScriptText::getCatalogParts(name);
    bool result = false;
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given view name is not in the form SCHEMA.VIEW", "PGView.cpp", __LINE__);
    } else {
        geometry.setRight(geometry.left() + 49);
        geometry.setBottom(geometry.top() + 49);
        auto statement = std::make_unique<OdixStatement>(connection);
        const QString sql = QString::fromLatin1(view_definition);
        if (statement->prepare(sql)) {
            result = true;
            statement->bind(1, parts.at(0));
            statement->bind(2, parts.at(1));
            if (PMOdbc::getSucceeded(statement->slotExecute(sql, true))
                && PMOdbc::getSucceeded(statement->getFetch())) {
                const QString definition = statement->getColumnText(1);
                if (!definition.isEmpty())
                    setDef(definition);
                const QString comment = statement->getColumnText(2);
                if (!comment.isEmpty())
                    setComment(comment);
            }
        }
    }
    setName(name);
    return result;
}
