#include "TSView.h"

TSView::TSView(const QPoint& position, PMModel* model)
    : PMView(position, model, nullptr)
{ }

QString TSView::getSQLCreate(bool)
{
    return QStringLiteral("CREATE VIEW %1 AS\n%2;").arg(getName(), getDef());
}

QString TSView::getSQLDrop(bool)
{
    return QStringLiteral("DROP VIEW %1;").arg(getName());
}
