/*
 * Builds the steps of an object path, either from a ready number or from an object's address, and
 * prints a step for diagnostics.
 */
#include "FGWObjectPathItem.h"

FGWObjectPathItem::FGWObjectPathItem(enumValueTypes t, int n, const QString& c, const QString& nm, int v)
    : type(t)
    , number(n)
    , className(c)
    , name(nm)
    , value(v)
{ }

FGWObjectPathItem::FGWObjectPathItem(enumValueTypes t, qintptr n, const QString& c, const QString& nm, int v)
    : type(t)
    , number(n)
    , className(c)
    , name(nm)
    , value(v)
{ }

// The address is kept as a plain integer, so the step neither owns the object nor notices its
// deletion.
FGWObjectPathItem::FGWObjectPathItem(
    enumValueTypes t, const QObject* object, const QString& c, const QString& nm, int v)
    : type(t)
    , number(reinterpret_cast<qintptr>(object))
    , className(c)
    , name(nm)
    , value(v)
{ }

QString FGWObjectPathItem::toString() const
{
    return QStringLiteral("%1:%2@%3").arg(className, name).arg(value);
}
