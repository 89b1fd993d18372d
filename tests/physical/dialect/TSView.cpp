/*
 * Forms a view's create and drop statements from its name and definition and passes each through
 * tsScriptText, with a flag that is true for the create statement only.
 */
#include "TSView.h"

#include "TSModel.h"

TSView::TSView(const QPoint& position, PMModel* model)
    : PMView(position, model, nullptr)
{ }

QString TSView::getSQLCreate(bool)
{
    // Name and definition go into one arg() call, so a "%1" or "%2" inside the definition stays as
    // it is; chained calls would substitute into it.
    return tsScriptText(this, true, QStringLiteral("CREATE VIEW %1 AS\n%2;").arg(tsName(getModel(), getName()), getDef()));
}

QString TSView::getSQLDrop(bool)
{
    return tsScriptText(this, false, QStringLiteral("DROP VIEW %1;").arg(tsName(getModel(), getName())));
}
