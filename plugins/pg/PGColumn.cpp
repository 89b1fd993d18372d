#include "PGColumn.h"

#include "PGSql.h"
#include "PMDomain.h"
#include "PMTypeMap.h"

#include <QHash>

PGColumn::PGColumn(PMTableBase* table)
    : PMColumn(table, nullptr)
{ }

PGColumn::~PGColumn() = default;

QString PGColumn::getSQLCreate(bool)
{
    PMModel* model = getModel();
    QString line = pgsql::name(model, getName());
    if (!model)
        return line;
    if (PMDomain* domain = getDomain())
        line += QLatin1Char(' ') + pgsql::name(model, domain->getName());
    else {
        // A type the grammar does not know (uuid, an enumeration, a domain of another schema) has
        // no expansion: it is written as it stands.
        const QString type = getDataTypeWithArgs();
        line += QLatin1Char(' ') + (type.isEmpty() ? getDataType() : type);
        if (!getVector().isEmpty())
            line += QLatin1Char('[') + getVector() + QLatin1Char(']');
        if (!getDefault().isEmpty())
            line += QStringLiteral(" DEFAULT ") + getDefault();
    }
    if (getMandatory())
        line += QStringLiteral(" NOT NULL");
    return line;
}

const QHash<QString, QString>& PGColumn::getLogicalToPG()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m {{"CHAR", "character"}, {"VARCHAR", "character varying"},
            {"LONG VARCHAR", "text"}, {"WCHAR", "character"}, {"VARWCHAR", "character varying"},
            {"LONGWVARCHAR", "text"}, {"DECIMAL", "decimal"}, {"NUMERIC", "numeric"}, {"SMALLINT", "smallint"},
            {"INTEGER", "integer"}, {"REAL", "real"}, {"FLOAT", "double precision"},
            {"DOUBLE PRECISION", "double precision"}, {"BIT", "boolean"}, {"TINYINT", "smallint"},
            {"BIGINT", "bigint"}, {"BINARY", "bytea"}, {"VARBINARY", "bytea"},
            {"LONG VARBINARY", "bytea"}, {"DATE", "date"}, {"TIME", "time without time zone"},
            {"TIMESTAMP", "timestamp without time zone"}, {"UTCDATETIME", "timestamp with time zone"},
            {"UTCTIME", "time with time zone"}, {"GUID", "character"}};
        for (const char* interval : {"INTERVAL MONTH", "INTERVAL YEAR", "INTERVAL YEAR TO MONTH", "INTERVAL DAY",
                 "INTERVAL HOUR", "INTERVAL MINUTE", "INTERVAL SECOND", "INTERVAL DAY TO HOUR",
                 "INTERVAL DAY TO MINUTE", "INTERVAL DAY TO SECOND", "INTERVAL HOUR TO MINUTE",
                 "INTERVAL HOUR TO SECOND", "INTERVAL MINUTE TO SECOND"})
            m.insert(QString::fromLatin1(interval), QStringLiteral("integer"));
        return m;
    }();
    return map;
}

const QHash<QString, QString>& PGColumn::getPGToLogical()
{
    static const QHash<QString, QString> map = [] {
        const char* const groups[][2] = {{"bigint|bigserial|int8|serial8", "BIGINT"}, {"bit", "BIT"},
            {"bit varying|varbit", "VARBINARY"}, {"boolean|bool", "BIT"}, {"bytea", "LONG VARBINARY"},
            {"character varying|varchar", "VARCHAR"}, {"character|char", "CHAR"}, {"date", "DATE"},
            {"double precision|float8", "DOUBLE PRECISION"},
            {"integer|int|int4|serial|serial4|interval|money", "INTEGER"}, {"numeric", "NUMERIC"},
            {"decimal", "DECIMAL"}, {"real|float4", "REAL"}, {"smallint|int2", "SMALLINT"},
            {"text", "LONG VARCHAR"}, {"time without time zone", "TIME"}, {"time with time zone|timetz", "UTCTIME"},
            {"timestamp without time zone|timestamp", "TIMESTAMP"},
            {"timestamp with time zone|timestamptz", "UTCDATETIME"},
            {"oid", "GUID"}};
        return PMTypeMap::getGrouped(groups);
    }();
    return map;
}

QString PGColumn::getTypeFromLogical(const QString& logical)
{
    return getLogicalToPG().value(logical);
}

QString PGColumn::getTypeToLogical(const QString& type)
{
    return getPGToLogical().value(type);
}

bool PGColumn::doLoadDataType(LMAttribute* attribute)
{
    doLoadDataTypeMapped(attribute, getLogicalToPG());
    doAdaptLogicalType(attribute);
    return true;
}

bool PGColumn::doSaveDataType(LMDataItem* item)
{
    doSaveDataTypeMapped(item, getPGToLogical());
    doAdaptLogicalItem(item);
    return true;
}
