#include "OdixStatement.h"

#include "OdixConnection.h"
#include "utf8.h"

#include <QStringList>

#include <sqlext.h>

namespace {

QString escapePattern(const QString& name, const QString& escape)
{
    if (escape.isEmpty())
        return name;
    QString out;
    out.reserve(name.size() + 4);
    for (const QChar c : name) {
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || QStringView(escape) == QStringView(&c, 1))
            out += escape;
        out += c;
    }
    return out;
}

} // namespace

OdixStatement::OdixStatement(OdixConnection* connection)
    : ODBCStatement(connection)
    , pOdixConnection(connection)
{ }

OdixStatement::~OdixStatement() = default;

void OdixStatement::getParsedFilter(const QString& filter, QString* catalog, QString* schema, QString* object)
{
    const QStringList parts = filter.split(QLatin1Char('.'));
    QString c, s, o;
    if (parts.size() == 1) {
        o = parts.at(0);
    } else if (parts.size() == 2) {
        s = parts.at(0);
        o = parts.at(1);
    } else {
        c = parts.at(0);
        s = parts.at(1);
        o = parts.mid(2).join(QLatin1Char('.'));
    }
    if (catalog)
        *catalog = c;
    if (schema)
        *schema = s;
    if (object)
        *object = o;
}

SQLRETURN OdixStatement::getColumns(
    const QString& catalog, const QString& schema, const QString& table, const QString& column)
{
    const QString escape = pOdixConnection ? pOdixConnection->getSearchPatternEscape() : QString();
    std::vector<SQLWCHAR> c = u8_toSQLTCHAR(catalog.toStdString());
    std::vector<SQLWCHAR> s = u8_toSQLTCHAR(escapePattern(schema, escape).toStdString());
    std::vector<SQLWCHAR> t = u8_toSQLTCHAR(escapePattern(table, escape).toStdString());
    std::vector<SQLWCHAR> k = u8_toSQLTCHAR(column.toStdString());
    return getColumns(catalog.isEmpty() ? nullptr : c.data(), catalog.isEmpty() ? 0 : SQL_NTS,
        schema.isEmpty() ? nullptr : s.data(), schema.isEmpty() ? 0 : SQL_NTS, t.data(), SQL_NTS,
        column.isEmpty() ? nullptr : k.data(), column.isEmpty() ? 0 : SQL_NTS);
}

QString OdixStatement::getString(int column)
{
    bool isNull = false;
    const std::string value = getStringData(column, -1, true, &isNull);
    return isNull ? QString() : QString::fromStdString(value);
}
