/*
 * Writes a column's part of a CREATE TABLE body and carries its data type between the logical
 * model and Oracle. The script path reads the column's name, domain or type, default and mandatory
 * flag, and passes DECIMAL and NUMBER texts through getTidied. The conversion path runs in two
 * steps: a shared table translates the type name, then an adapting step corrects sizes and picks a
 * closer type. Both tables are built once on first use and handed out by reference.
 */
#include "ORAColumn.h"

#include "ORASql.h"
#include "PMDomain.h"

#include <QRegularExpression>

ORAColumn::ORAColumn(PMTableBase* table, const char* name)
    : PMColumn(table, name)
{ }

ORAColumn::~ORAColumn() = default;

QString ORAColumn::getSQLCreate(bool)
{
    PMModel* model = getModel();
    QString line = orasql::bareName(model, getName());
    if (!model)
        return line;
    // A column bound to a domain takes the domain's name as its type; its own type and default are
    // not written, since the default is added in the other branch alone.
    if (PMDomain* domain = getDomain())
        line += QLatin1Char(' ') + orasql::name(model, domain->getName());
    else {
        // A type the grammar does not know has no expansion: it is written as it stands.
        const QString type = getDataType();
        const QString withArgs = getDataTypeWithArgs().isEmpty() ? type : getDataTypeWithArgs();
        line += QLatin1Char(' ')
            + (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMBER") ? getTidied(withArgs)
                                                                                   : withArgs);
        // The default goes before NOT NULL because Oracle's grammar wants DEFAULT ahead of the
        // inline constraints.
        if (!getDefault().isEmpty())
            line += QStringLiteral(" DEFAULT ") + getDefault();
    }
    if (getMandatory())
        line += QStringLiteral(" NOT NULL");
    return line;
}

QString ORAColumn::getTidied(const QString& type)
{
    // Group 1 is the type name, group 2 the first argument and group 3 the optional second one,
    // blanks around the arguments left out. A text without closing brackets at its end, such as
    // "NUMBER", does not match and is returned unchanged.
    static const QRegularExpression arguments(
        QStringLiteral("^(.*)\\(\\s*([^,()]*?)\\s*(?:,\\s*([^,()]*?)\\s*)?\\)$"));
    const QRegularExpressionMatch match = arguments.match(type);
    if (!match.hasMatch())
        return type;
    const QString precision = match.captured(2);
    // Any second argument ends the work here, so "NUMBER(38,0)" becomes "NUMBER(38)" and does not
    // go on to the test for 38 below; "NUMBER(10,2)" stays whole.
    if (match.hasCaptured(3) && !match.captured(3).isNull()) {
        if (match.captured(3) == QLatin1String("0"))
            return match.captured(1) + QLatin1Char('(') + precision + QLatin1Char(')');
        return type;
    }
    if (precision == QLatin1String("38"))
        return match.captured(1);
    return type;
}

const QHash<QString, QString>& ORAColumn::getLogicalToORA()
{
    // Several logical names share one Oracle name, so this table cannot simply be inverted. BIT,
    // for example, becomes DECIMAL, and the precision of 1 set by doAdaptLogicalType is what lets
    // doAdaptLogicalItem find BIT again.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m {{"CHAR", "CHAR"}, {"VARCHAR", "VARCHAR2"}, {"LONG VARCHAR", "CLOB"},
            {"WCHAR", "NCHAR"}, {"VARWCHAR", "NVARCHAR2"}, {"LONGWVARCHAR", "NCLOB"}, {"DECIMAL", "DECIMAL"},
            {"NUMERIC", "DECIMAL"}, {"SMALLINT", "DECIMAL"}, {"INTEGER", "DECIMAL"},
            {"REAL", "DOUBLE PRECISION"}, {"FLOAT", "DOUBLE PRECISION"},
            {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"BIT", "DECIMAL"}, {"TINYINT", "DECIMAL"},
            {"BIGINT", "DECIMAL"}, {"BINARY", "RAW"}, {"VARBINARY", "RAW"}, {"LONG VARBINARY", "BLOB"},
            {"DATE", "DATE"}, {"TIME", "DATE"}, {"TIMESTAMP", "TIMESTAMP"},
            {"UTCDATETIME", "TIMESTAMP WITH TIME ZONE"}, {"UTCTIME", "DATE"},
            {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR TO MONTH"},
            {"INTERVAL DAY TO SECOND", "INTERVAL DAY TO SECOND"}, {"GUID", "CHAR"}};
        for (const char* interval : {"INTERVAL MONTH", "INTERVAL YEAR", "INTERVAL DAY", "INTERVAL HOUR",
                 "INTERVAL MINUTE", "INTERVAL SECOND", "INTERVAL DAY TO HOUR", "INTERVAL DAY TO MINUTE",
                 "INTERVAL HOUR TO MINUTE", "INTERVAL HOUR TO SECOND", "INTERVAL MINUTE TO SECOND"})
            m.insert(QString::fromLatin1(interval), QStringLiteral("DECIMAL"));
        // The logical JSON (PostgreSQL's json and jsonb) as a CLOB.
        m.insert(QStringLiteral("JSON"), QStringLiteral("CLOB"));
        return m;
    }();
    return map;
}

const QHash<QString, QString>& ORAColumn::getORAToLogical()
{
    static const QHash<QString, QString> map {{"CHAR", "CHAR"}, {"VARCHAR2", "VARCHAR"}, {"NCHAR", "WCHAR"},
        {"NVARCHAR2", "VARWCHAR"}, {"DECIMAL", "DECIMAL"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"},
        {"NUMBER", "DOUBLE PRECISION"}, {"LONG", "LONG VARCHAR"}, {"DATE", "DATE"}, {"BINARY_FLOAT", "FLOAT"},
        {"BINARY_DOUBLE", "DOUBLE PRECISION"}, {"TIMESTAMP", "TIMESTAMP"},
        {"TIMESTAMP WITH TIME ZONE", "UTCDATETIME"}, {"TIMESTAMP WITH LOCAL TIME ZONE", "UTCDATETIME"},
        {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR TO MONTH"},
        {"INTERVAL DAY TO SECOND", "INTERVAL DAY TO SECOND"}, {"RAW", "VARBINARY"},
        {"LONG RAW", "LONG VARBINARY"}, {"ROWID", "VARCHAR"}, {"UROWID", "VARCHAR"}, {"CLOB", "LONG VARCHAR"},
        {"NCLOB", "LONGWVARCHAR"}, {"BLOB", "LONG VARBINARY"}, {"BFILE", "LONG VARBINARY"},
        {"XMLTYPE", "LONG VARCHAR"}};
    return map;
}

bool ORAColumn::doLoadDataType(LMAttribute* attribute)
{
    // The name is translated first because doAdaptLogicalType decides by the translated type: a
    // VARCHAR2 longer than 4000, for example, turns into a CLOB.
    doLoadDataTypeMapped(attribute, getLogicalToORA());
    doAdaptLogicalType(attribute);
    return true;
}

bool ORAColumn::doSaveDataType(LMDataItem* item)
{
    // The adapting step comes second so that its choice stands: a DECIMAL of precision 9 and no
    // scale leaves as INTEGER instead of the table's DECIMAL.
    doSaveDataTypeMapped(item, getORAToLogical());
    doAdaptLogicalItem(item);
    return true;
}
