/*
 * Holds a property's type and name and works out the choices for its editor.
 */
#include "FGWProperty.h"

FGWProperty::FGWProperty(PropertyType t, const QString& n)
    : type(t)
    , name(n)
{ }

FGWProperty::FGWProperty(int t, const QString& n)
    : type(PropertyType(t))
    , name(n)
{ }

QStringList FGWProperty::getOptions() const
{
    // Options that were set replace these defaults; the empty first entry stands for no severity.
    if (type == propertySeverity && options.isEmpty())
        return {QString(), QStringLiteral("Information"), QStringLiteral("Warning"), QStringLiteral("Error")};
    if (type == propertyBool && options.isEmpty())
        return {QStringLiteral("true"), QStringLiteral("false")};
    return options;
}
