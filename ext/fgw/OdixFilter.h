// A qualified object name as a name list gives it or a user writes it: "object", "schema.object"
// or "catalog.schema.object", whose parts OdixStatement::getParsedFilter takes apart.
#pragma once

#include <QString>

class OdixFilter
{
public:
    OdixFilter() = default;
    OdixFilter(const QString& name)
        : stringName(name)
    { }
    OdixFilter(const char* name)
        : stringName(QString::fromUtf8(name))
    { }

    QString getName() const { return stringName; }

private:
    QString stringName;
};
