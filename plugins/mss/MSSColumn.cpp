#include "MSSColumn.h"

#include "MSSCatalogStatement.h"
#include "MSSPropColumnChecks.h"
#include "MSSSql.h"
#include "PMDomain.h"
#include "PMTypeMap.h"

#include <QDomElement>
#include <memory>

namespace {

const char* const stringSQLColumn
    = "SELECT   DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE,   IS_NULLABLE, "
      "COLUMN_DEFAULT, DOMAIN_CATALOG, DOMAIN_SCHEMA, DOMAIN_NAME,   columnproperty (object_id (table_name), "
      "column_name, 'IsIdentity'),   case columnproperty (object_id (table_name), column_name, 'IsIdentity')   "
      "when 1 then     IDENT_SEED(table_name )   else     0   end,   case columnproperty (object_id "
      "(table_name), column_name, 'IsIdentity')   when 1 then     IDENT_INCR(table_name)   else     0   end "
      "FROM   INFORMATION_SCHEMA.COLUMNS WHERE   TABLE_CATALOG   = ? AND   TABLE_SCHEMA    = ? AND   "
      "TABLE_NAME      = ? AND   COLUMN_NAME     = ? ";

const char* const stringSQLCheckConstraint
    = "SELECT  c_obj.name              AS CONSTRAINT_NAME,         com.text                AS CHECK_CLAUSE "
      "FROM    sysobjects      t_obj,         sysobjects      c_obj,         syscolumns      cols,         "
      "syscomments     com WHERE   db_name()               = ? AND     user_name(t_obj.uid)    = ? AND     "
      "t_obj.name              = ? AND     cols.name               = ? AND     t_obj.uid               = "
      "user_id() AND     t_obj.id                = c_obj.parent_obj AND     c_obj.xtype             = 'C' "
      "AND     c_obj.info              = cols.colid AND     cols.id                 = c_obj.parent_obj AND     "
      "c_obj.id                = com.id";

} // namespace

MSSColumn::MSSColumn(PMTableBase* table, const char* name)
    : PMColumn(table, name)
{ }

MSSColumn::~MSSColumn() = default;

QString MSSColumn::getSQLCreate(bool)
{
    PMModel* model = getModel();
    QString line = msssql::name(model, getName());
    if (!model)
        return line;
    // A type the grammar does not know (BIGINT read from a catalog) has no expansion: it is
    // written as it stands rather than dropped.
    QString type = getDataTypeWithArgs().isEmpty() ? getDataType() : getDataTypeWithArgs();
    QString value = getDefault();
    if (PMDomain* domain = getDomain()) {
        type = domain->getDataTypeWithArgs().isEmpty() ? domain->getDataType() : domain->getDataTypeWithArgs();
        value = domain->getDefault();
    }
    line += QLatin1Char(' ') + type;
    if (!value.isEmpty())
        line += QStringLiteral(" DEFAULT ") + value;
    if (getMandatory())
        line += QStringLiteral(" NOT NULL");
    if (bAutoInc)
        line += QStringLiteral(" IDENTITY (%1, %2)").arg(nSeed).arg(nIncrement);
    return line;
}

QDomElement MSSColumn::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMColumn::doSave(doc, parent);
    if (bAutoInc && !element.isNull()) {
        element.setAttribute(QStringLiteral("AutoInc"), 1);
        element.setAttribute(QStringLiteral("Seed"), nSeed);
        element.setAttribute(QStringLiteral("Increment"), nIncrement);
    }
    return element;
}

bool MSSColumn::doLoad(QDomElement* element)
{
    PMColumn::doLoad(element);
    if (element->attribute(QStringLiteral("AutoInc")).isEmpty())
        return true;
    bAutoInc = true;
    const QString seed = element->attribute(QStringLiteral("Seed"), QStringLiteral("1"));
    if (!seed.isEmpty())
        nSeed = seed.toInt();
    const QString increment = element->attribute(QStringLiteral("Increment"), QStringLiteral("1"));
    if (!increment.isEmpty())
        nIncrement = increment.toInt();
    return true;
}

bool MSSColumn::doLoad(OdixConnection* connection, const QString& catalog, const QString& schema,
    const QString& table, const QString& column)
{
    std::unique_ptr<MSSCatalogStatement> statement = MSSCatalogStatement::getNew(connection);
    if (!statement)
        return false;
    const MSSCatalogStatement::enumOutcome outcome
        = statement->getFirstRow(QString::fromLatin1(stringSQLColumn), {catalog, schema, table, column});
    if (outcome == MSSCatalogStatement::outcomeNotPrepared)
        return false;
    if (outcome != MSSCatalogStatement::outcomeRow)
        return true;
    QStringList values;
    for (int i = 1; i <= 10; ++i)
        values << statement->getText(i);
    if (values.at(9) == QLatin1String("1")) {
        bAutoInc = true;
        bool isNull = false;
        const int seed = statement->getInteger(11, &isNull);
        if (!isNull)
            nSeed = seed;
        const int increment = statement->getInteger(12, &isNull);
        if (!isNull)
            nIncrement = increment;
    }
    setName(column);
    setDefault(values.at(5));
    setMandatory(values.at(4).toUpper() != QLatin1String("YES"));
    setScale(values.at(3));
    setPrecision1(values.at(2));
    // The catalog gives -1 as the length of the (max) types, which a script must write as max.
    setLength(values.at(1) == QLatin1String("-1") ? QStringLiteral("max") : values.at(1));
    setDataType(values.at(0).toUpper());
    return doLoadCheckConstraint(statement.get(), catalog, schema, table, column);
}

bool MSSColumn::doLoadCheckConstraint(MSSCatalogStatement* statement, const QString& catalog, const QString& schema,
    const QString& table, const QString& column)
{
    const MSSCatalogStatement::enumOutcome outcome
        = statement->getFirstRow(QString::fromLatin1(stringSQLCheckConstraint), {catalog, schema, table, column});
    if (outcome == MSSCatalogStatement::outcomeNotPrepared)
        return false;
    if (outcome == MSSCatalogStatement::outcomeRow) {
        setServerCheckName(statement->getText(1));
        setServerCheck(statement->getText(2));
    }
    return true;
}

bool MSSColumn::doLoadDataType(LMAttribute* attribute)
{
    doLoadDataTypeMapped(attribute, getLogicalToMSS());
    doAdaptLogicalType(attribute);
    return true;
}

bool MSSColumn::doSaveDataType(LMDataItem* item)
{
    doSaveDataTypeMapped(item, getMSSToLogical());
    doAdaptLogicalItem(item);
    return true;
}

QWidget* MSSColumn::getColumnCheckWidget(QWidget* parent)
{
    return new MSSPropColumnChecks(this, parent);
}

void MSSColumn::setAutoInc(bool on)
{
    bAutoInc = on;
}

void MSSColumn::setSeed(int seed)
{
    nSeed = seed;
}

void MSSColumn::setIncrement(int increment)
{
    nIncrement = increment;
}

bool MSSColumn::getAutoInc() const
{
    return bAutoInc;
}

int MSSColumn::getSeed() const
{
    return nSeed;
}

int MSSColumn::getIncrement() const
{
    return nIncrement;
}

namespace {

// Logical names and the SQL Server type a column (and, where the third text is set, a user type)
// becomes.
const char* const logicalGroups[][3] = {{"CHAR", "CHAR", nullptr}, {"WCHAR", "NCHAR", nullptr},
    {"VARCHAR", "VARCHAR", nullptr}, {"VARWCHAR", "NVARCHAR", nullptr}, {"LONG VARCHAR", "VARCHAR", "TEXT"},
    {"LONGWVARCHAR", "NVARCHAR", "NTEXT"}, {"DECIMAL", "DECIMAL", nullptr}, {"NUMERIC", "NUMERIC", nullptr},
    {"SMALLINT|TINYINT", "SMALLINT", nullptr}, {"BIGINT", "NUMERIC", nullptr},
    {"INTEGER|INTERVAL MONTH|INTERVAL YEAR|INTERVAL YEAR TO MONTH|INTERVAL DAY|INTERVAL HOUR|"
     "INTERVAL MINUTE|INTERVAL SECOND|INTERVAL DAY TO HOUR|INTERVAL DAY TO MINUTE|INTERVAL DAY TO SECOND|"
     "INTERVAL HOUR TO MINUTE|INTERVAL HOUR TO SECOND|INTERVAL MINUTE TO SECOND",
        "INTEGER", nullptr},
    {"REAL", "REAL", nullptr}, {"FLOAT", "FLOAT", nullptr}, {"DOUBLE PRECISION", "DOUBLE PRECISION", nullptr},
    {"BIT", "BIT", nullptr}, {"BINARY", "BINARY", nullptr}, {"VARBINARY|LONG VARBINARY", "VARBINARY", "IMAGE"},
    {"DATE", "DATE", "DATETIME"}, {"TIME", "TIME", "DATETIME"}, {"TIMESTAMP", "DATETIME2", "DATETIME"},
    {"UTCDATETIME", "DATETIMEOFFSET", "DATETIME"}, {"UTCTIME", "TIME", "DATETIME"},
    {"GUID", "UNIQUEIDENTIFIER", nullptr}};

QHash<QString, QString> getLogicalMap(bool domain)
{
    QHash<QString, QString> map;
    for (const auto& group : logicalGroups) {
        const char* target = domain && group[2] ? group[2] : group[1];
        for (const QString& name : QString::fromLatin1(group[0]).split(QLatin1Char('|')))
            map.insert(name, QString::fromLatin1(target));
    }
    return map;
}

} // namespace

const QHash<QString, QString>& MSSColumn::getLogicalToMSS()
{
    static const QHash<QString, QString> map = getLogicalMap(false);
    return map;
}

const QHash<QString, QString>& MSSColumn::getLogicalToMSSDomain()
{
    static const QHash<QString, QString> map = getLogicalMap(true);
    return map;
}

const QHash<QString, QString>& MSSColumn::getMSSToLogical()
{
    static const QHash<QString, QString> map = [] {
        const char* const groups[][2] = {{"BINARY", "BINARY"}, {"BIT", "BIT"},
            {"CHAR|CHARACTER", "CHAR"}, {"DATE", "DATE"},
            {"DECIMAL|DEC", "DECIMAL"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"FLOAT|MONEY|SMALLMONEY", "FLOAT"},
            {"INT|INTEGER", "INTEGER"}, {"FILESTREAM|IMAGE", "LONG VARBINARY"},
            {"TEXT|GEOMETRY|GEOGRAPHY|HIERARCHYID|XML", "LONG VARCHAR"}, {"NTEXT|NATIONAL TEXT", "LONGWVARCHAR"},
            {"NUMERIC", "NUMERIC"}, {"REAL", "REAL"}, {"SMALLINT", "SMALLINT"}, {"TIME", "TIME"},
            {"DATETIME|DATETIME2|SMALLDATETIME", "TIMESTAMP"}, {"TIMESTAMP", "BINARY"}, {"TINYINT", "TINYINT"},
            {"DATETIMEOFFSET", "UTCDATETIME"}, {"VARBINARY|BINARY VARYING", "VARBINARY"},
            {"VARCHAR|CHAR VARYING|CHARACTER VARYING", "VARCHAR"}, {"UNIQUEIDENTIFIER", "GUID"},
            {"NVARCHAR|NATIONAL CHARACTER VARYING|NATIONAL CHAR VARYING", "VARWCHAR"},
            {"NCHAR|NATIONAL CHARACTER|NATIONAL CHAR", "WCHAR"}};
        return PMTypeMap::getGrouped(groups);
    }();
    return map;
}
