/*
 * Scripts an Oracle view and reads one back from the data dictionary. The text and comment that
 * the reading stores are the ones the create script later writes out. A manual text, when switched
 * on, takes the place of the generated script.
 */
#include "ORAView.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

namespace {

// Both dictionary views are narrowed by the owner and the view's name.
const char* const sourceSQL
    = "SELECT v.text, c.comments FROM sys.all_views v, sys.all_tab_comments c "
      "WHERE v.owner=c.owner AND v.view_name=c.table_name AND c.table_type='VIEW' "
      "AND v.owner=:owner AND v.view_name=:view_name AND c.owner=:owner AND c.table_name=:view_name";

} // namespace

ORAView::ORAView(const QPoint& position, ORAModel* model, const char* name)
    : PMView(position, model, name)
{ }

ORAView::~ORAView() = default;

QString ORAView::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    const QString name = orasql::name(model, getName());
    // By default SQL*Plus ends a statement at a blank line, so the definition goes through
    // withoutBlankLines first.
    QString text = QStringLiteral("\nCREATE OR REPLACE VIEW ") + name + QStringLiteral(" AS \n")
        + orasql::withoutBlankLines(getDef()) + QStringLiteral(";\n");
    // Oracle comments a view with COMMENT ON TABLE. A view without a model gets no comment
    // statement.
    if (model && model->getScriptCreateComments() && !getComment().isEmpty()) {
        if (model->getScriptCreateScriptComments())
            text += QStringLiteral("\n-- Add comments to the view\n");
        text += QStringLiteral("COMMENT ON TABLE ") + name + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    }
    return text;
}

QString ORAView::getSQLDrop(bool)
{
    // ORA-00942: table or view does not exist.
    return PMScriptText::getManualOr(
        this, false, orasql::drop(QStringLiteral("DROP VIEW ") + orasql::name(getModel(), getName()), {942}));
}

QString ORAView::getSourceSQL()
{
    return QString::fromLatin1(sourceSQL);
}

bool ORAView::doLoad(OdixConnection* connection, const QString& name)
{
    QStringList parts;
    if (!orasql::getOwnerAndName(name, "view", "ORAView.cpp", __LINE__, &parts))
        return false;
    orasql::Query query(connection);
    const bool result = query.run(getSourceSQL(),
        {{QStringLiteral(":owner"), parts.at(0)}, {QStringLiteral(":view_name"), parts.at(1)}});
    // A query that runs but finds no row still counts as success and leaves definition and comment
    // as they were.
    if (result && query.next()) {
        setDef(orasql::text(query.value(0)));
        setComment(query.value(1).toString());
    }
    // The name is set even when the query failed, and keeps its owner part.
    setName(name);
    return result;
}
