/*
 * Turns a column into its CREATE TABLE line and reads it back from XML or from a SQL Server
 * catalog. Both getSQLCreateLine and getIsLargeValue rest on getTypeText, which settles the type
 * and default to write and collects warnings without changing the column. Reading from a catalog
 * runs two queries in turn over one statement, first the column and then its check constraint. The
 * type tables at the end give the base class the names for the logical model, and the adapting
 * step that follows each translation settles sizes and long types.
 */
#include "MSSColumn.h"

#include "MSSCatalogStatement.h"
#include "MSSPropColumnChecks.h"
#include "MSSSql.h"
#include "PMDomain.h"
#include "PMTableBase.h"
#include "PMTypeMap.h"

#include <QDomElement>
#include <memory>

namespace {

// The identity functions take the table's name qualified with its schema (each part between
// brackets), so that a table outside the user's default schema answers as well.
const char* const stringSQLColumn
    = "SELECT   DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE,   IS_NULLABLE, "
      "COLUMN_DEFAULT, DOMAIN_CATALOG, DOMAIN_SCHEMA, DOMAIN_NAME,   "
      "COLUMNPROPERTY (OBJECT_ID (QUOTENAME (TABLE_SCHEMA) + '.' + QUOTENAME (TABLE_NAME)), COLUMN_NAME, "
      "'IsIdentity'),   CASE COLUMNPROPERTY (OBJECT_ID (QUOTENAME (TABLE_SCHEMA) + '.' + QUOTENAME "
      "(TABLE_NAME)), COLUMN_NAME, 'IsIdentity')   WHEN 1 THEN     IDENT_SEED (QUOTENAME (TABLE_SCHEMA) + "
      "'.' + "
      "QUOTENAME (TABLE_NAME))   ELSE     0   END,   CASE COLUMNPROPERTY (OBJECT_ID (QUOTENAME "
      "(TABLE_SCHEMA) + "
      "'.' + QUOTENAME (TABLE_NAME)), COLUMN_NAME, 'IsIdentity')   WHEN 1 THEN     IDENT_INCR (QUOTENAME "
      "(TABLE_SCHEMA) + '.' + QUOTENAME (TABLE_NAME))   ELSE     0   END "
      "FROM   INFORMATION_SCHEMA.COLUMNS WHERE   TABLE_CATALOG   = ? AND   TABLE_SCHEMA    = ? AND   "
      "TABLE_NAME      = ? AND   COLUMN_NAME     = ? ";

// The check constraints of one column, the table found by its schema; the definition is whole,
// however long. The first by name is the column's.
const char* const stringSQLCheckConstraint
    = "SELECT   cc.name         AS CONSTRAINT_NAME,   cc.definition   AS CHECK_CLAUSE "
      "FROM   sys.check_constraints cc   JOIN sys.tables t   ON t.object_id = cc.parent_object_id   "
      "JOIN sys.columns col   ON col.object_id = cc.parent_object_id  AND col.column_id = "
      "cc.parent_column_id "
      "WHERE   db_name()              = ? AND   SCHEMA_NAME (t.schema_id) = ? AND   t.name                 = "
      "? "
      "AND   col.name               = ? ORDER BY   cc.name ";

} // namespace

MSSColumn::MSSColumn(PMTableBase* table, const char* name)
    : PMColumn(table, name)
{ }

MSSColumn::~MSSColumn() = default;

// Works out for a single column what the table's script passes along from line to line. With two
// plain TIMESTAMP columns A and B, asking B finds that A is the row version, so B comes out as
// DATETIME2, as it would in a whole script that writes A first.
QString MSSColumn::getSQLCreate(bool)
{
    // Alone, the column is its table's row version unless an earlier column is.
    bool rowVersionTaken = false;
    if (PMTableBase* table = getTable()) {
        for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
            // Only the columns listed before this one count; a later TIMESTAMP must not take the
            // row version away from it.
            if (object == this)
                break;
            auto* other = qobject_cast<MSSColumn*>(object);
            // The other column's resolved text is asked, not its type name: a TIMESTAMP with a
            // default becomes DATETIME2 and leaves the row version free. A column whose SQL is
            // written by hand is passed over.
            if (other && !other->getIsCreateSQLCreateManual()
                && other->getTypeText(rowVersionTaken).rowVersion)
                rowVersionTaken = true;
        }
    }
    return getSQLCreateLine(&rowVersionTaken);
}

QString MSSColumn::getSQLCreateLine(bool* rowVersionTaken)
{
    PMModel* model = getModel();
    QString line = msssql::bareName(model, getName());
    // The name is ready before the model is checked, since everything after this needs a model to
    // report warnings to.
    if (!model)
        return line;
    // The flag is read before it is set: getTypeText must see the state left by the earlier
    // columns, and the next line in the table must see this column's claim. The flag is never
    // reset here, so the caller starts each table with false.
    TypeText text = getTypeText(*rowVersionTaken);
    if (text.rowVersion)
        *rowVersionTaken = true;
    line += QLatin1Char(' ') + text.type;
    // SQL Server gives an identity column its values itself and takes no default for it.
    if (bAutoInc && !text.value.isEmpty()) {
        text.warnings << tr("Column %1: an identity column takes no default; the default %2 is not written.")
                             .arg(getPath(), text.value);
        // Clearing the value is what keeps the DEFAULT clause below from being written.
        text.value.clear();
    }
    if (!text.value.isEmpty())
        line += QStringLiteral(" DEFAULT ") + text.value;
    if (getMandatory())
        line += QStringLiteral(" NOT NULL");
    if (bAutoInc) {
        // A local copy is corrected, so writing the script does not alter the stored increment. A
        // seed of 5 with an increment of 0 gives IDENTITY (5, 1) and a warning, while the column
        // still holds 0.
        int increment = nIncrement;
        if (increment == 0) {
            text.warnings << tr("Column %1: an identity increment of 0 is not allowed; it is written as 1.")
                                 .arg(getPath());
            increment = 1;
        }
        line += QStringLiteral(" IDENTITY (%1, %2)").arg(nSeed).arg(increment);
    }
    // Warnings go out only here, in the writing of a line; other callers of getTypeText can ask
    // for the type without reporting anything.
    for (const QString& warning : std::as_const(text.warnings))
        msssql::warn(model, warning);
    return line;
}

// Resolves the type in two forms: the bare name, used only to recognise special types, and the
// text with its arguments, which is what gets written. The special cases then replace the text as
// a whole, so any width in it is dropped with it.
MSSColumn::TypeText MSSColumn::getTypeText(bool rowVersionTaken)
{
    TypeText text;
    // A type the grammar does not know (SQL_VARIANT read from a catalog) has no expansion: it is
    // written as it stands rather than dropped.
    QString name = getDataType();
    text.type = getDataTypeWithArgs().isEmpty() ? name : getDataTypeWithArgs();
    text.value = getDefault();
    // A domain replaces both type and default, even when its default is empty: the column's own
    // default is then not written.
    if (PMDomain* domain = getDomain()) {
        name = domain->getDataType();
        text.type = domain->getDataTypeWithArgs().isEmpty() ? name : domain->getDataTypeWithArgs();
        text.value = domain->getDefault();
    }
    // Normalised for the comparisons below only; the text to be written keeps its own spelling.
    name = name.trimmed().toUpper();
    if (name == QLatin1String("REAL")) {
        // REAL is FLOAT(24) and takes no width of its own.
        text.type = QStringLiteral("REAL");
    } else if (name == QLatin1String("FILESTREAM")) {
        // FILESTREAM is the way VARBINARY(MAX) data is stored, not a type.
        text.type = QStringLiteral("VARBINARY(MAX)");
        text.warnings << tr("Column %1: FILESTREAM is not a data type; it is written as VARBINARY(MAX).")
                             .arg(getPath());
    } else if (name == QLatin1String("TIMESTAMP") || name == QLatin1String("ROWVERSION")) {
        // TIMESTAMP is the table's row version: one a table, without a default. A time stamp with
        // a default, or a second one, stands for a date and time.
        if (!text.value.isEmpty() || rowVersionTaken) {
            // When both reasons apply, the message about the second row version is the one given.
            // The default stays in the value, so a TIMESTAMP with a default is written as
            // DATETIME2 followed by its DEFAULT clause.
            text.warnings << (rowVersionTaken ? tr("Column %1: a table has one row version (TIMESTAMP); this "
                                                   "column is written as DATETIME2.")
                                              : tr("Column %1: a row version (TIMESTAMP) takes no default; "
                                                   "the column is written as DATETIME2."))
                                 .arg(getPath());
            text.type = QStringLiteral("DATETIME2");
        } else
            text.rowVersion = true;
    }
    return text;
}

bool MSSColumn::getIsLargeValue()
{
    // Passing true turns a TIMESTAMP into DATETIME2 at most, and neither is a large type, so the
    // answer does not depend on the other columns. The warnings are dropped with the result.
    // FILESTREAM counts as large because it has become VARBINARY(MAX) by now.
    const QString type = getTypeText(true).type.toUpper();
    if (type.endsWith(QLatin1String("(MAX)")))
        return true;
    static const QStringList large = {QStringLiteral("TEXT"), QStringLiteral("NTEXT"),
        QStringLiteral("NATIONAL TEXT"), QStringLiteral("IMAGE"), QStringLiteral("XML"),
        QStringLiteral("GEOMETRY"), QStringLiteral("GEOGRAPHY"), QStringLiteral("HIERARCHYID")};
    // The whole type text is compared, so an entry matches only a type written without arguments.
    return large.contains(type);
}

QString MSSColumn::getPath()
{
    PMTableBase* table = getTable();
    return table ? table->getName() + QLatin1Char('.') + getName() : getName();
}

// The seed and increment are stored only with the identity: a column with seed 5 whose identity is
// off comes back from the file with the defaults of a new column.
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

// Expects a freshly made column: without "AutoInc" the identity fields are left as they are, not
// reset. A missing "Seed" or "Increment" reads as 1, while one that is present but empty keeps the
// current value. Text that is not a number becomes 0.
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
    // A failed execution and a missing row both count as done: the result is true, but nothing has
    // been set, not even the name. A caller that needs to know whether the column was found cannot
    // tell from the result.
    if (outcome != MSSCatalogStatement::outcomeRow)
        return true;
    // Result columns count from 1 and the list from 0, so values.at(n) is the (n + 1)th item of
    // the SELECT: at(0) is DATA_TYPE, at(5) COLUMN_DEFAULT and at(9) the IsIdentity property. An
    // item inserted into the query shifts these indexes and the 11 and 12 below.
    QStringList values;
    for (int i = 1; i <= 10; ++i)
        values << statement->getText(i);
    // Seed and increment are taken only for an identity column, since the query gives 0 for both
    // otherwise, and that would overwrite the defaults of 1. An SQL NULL likewise leaves the field
    // alone.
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
    // Everything except YES makes the column mandatory, an empty text included.
    setMandatory(values.at(4).toUpper() != QLatin1String("YES"));
    setScale(values.at(3));
    setPrecision1(values.at(2));
    // The catalog gives -1 as the length of the (max) types, which a script must write as max.
    setLength(values.at(1) == QLatin1String("-1") ? QStringLiteral("max") : values.at(1));
    // The type tables compare names exactly and hold them in upper case, while the catalog gives
    // lower case: an nvarchar with length -1 is kept as NVARCHAR with length max.
    setDataType(values.at(0).toUpper());
    // The same statement is prepared anew for the second query, so this must stay after the last
    // read of the column's row. Its result becomes the result of the whole load: false if the
    // second text cannot be prepared, although the column itself is already filled.
    return doLoadCheckConstraint(statement.get(), catalog, schema, table, column);
}

bool MSSColumn::doLoadCheckConstraint(MSSCatalogStatement* statement, const QString& catalog,
    const QString& schema, const QString& table, const QString& column)
{
    // Only the first row is fetched, and the query orders by name, so of the checks CK_a and CK_b
    // the column gets CK_a. The catalog is compared with db_name(), so another database than the
    // current one gives no row.
    const MSSCatalogStatement::enumOutcome outcome = statement->getFirstRow(
        QString::fromLatin1(stringSQLCheckConstraint), {catalog, schema, table, column});
    if (outcome == MSSCatalogStatement::outcomeNotPrepared)
        return false;
    // Without a row the name and text already held by the column stay, and the load still counts
    // as successful.
    if (outcome == MSSCatalogStatement::outcomeRow) {
        setServerCheckName(statement->getText(1));
        setServerCheck(statement->getText(2));
    }
    return true;
}

// The order matters: the mapping puts the SQL Server name into the column, and the adapting step
// then reads that name to choose the sizes.
bool MSSColumn::doLoadDataType(LMAttribute* attribute)
{
    doLoadDataTypeMapped(attribute, getLogicalToMSS());
    doAdaptLogicalType(attribute);
    return true;
}

// The item must have its logical type before it is adapted: VARCHAR(MAX) is first mapped to
// VARCHAR and only then raised to LONG VARCHAR.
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
    // Integers: each kind as the same kind, but a TINYINT, which SQL Server holds only from 0 to
    // 255, as a SMALLINT, which holds every value of another database's TINYINT.
    {"SMALLINT|TINYINT", "SMALLINT", nullptr}, {"BIGINT", "BIGINT", nullptr},
    {"INTEGER", "INTEGER", nullptr},
    // An interval as its text: SQL Server has no type of a span of time.
    {"INTERVAL MONTH|INTERVAL YEAR|INTERVAL YEAR TO MONTH|INTERVAL DAY|INTERVAL HOUR|"
     "INTERVAL MINUTE|INTERVAL SECOND|INTERVAL DAY TO HOUR|INTERVAL DAY TO MINUTE|INTERVAL DAY TO SECOND|"
     "INTERVAL HOUR TO MINUTE|INTERVAL HOUR TO SECOND|INTERVAL MINUTE TO SECOND",
        "VARCHAR", nullptr},
    {"REAL", "REAL", nullptr}, {"FLOAT", "FLOAT", nullptr}, {"DOUBLE PRECISION", "DOUBLE PRECISION", nullptr},
    {"BIT", "BIT", nullptr}, {"BINARY", "BINARY", nullptr}, {"VARBINARY|LONG VARBINARY", "VARBINARY", "IMAGE"},
    {"DATE", "DATE", "DATETIME"}, {"TIME", "TIME", "DATETIME"}, {"TIMESTAMP", "DATETIME2", "DATETIME"},
    {"UTCDATETIME", "DATETIMEOFFSET", "DATETIME"}, {"UTCTIME", "TIME", "DATETIME"},
    {"GUID", "UNIQUEIDENTIFIER", nullptr},
    // The logical JSON (PostgreSQL's json and jsonb): SQL Server keeps JSON as NVARCHAR(MAX).
    {"JSON", "NVARCHAR", "NTEXT"}};

// Spreads each group into one entry per name: "SMALLINT|TINYINT" gives two keys with the value
// SMALLINT. With `domain` set, the third text wins where there is one, so LONG VARCHAR becomes
// TEXT for a user type and VARCHAR for a column, while CHAR is CHAR in both. A name repeated in a
// later group would replace the earlier entry.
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
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QHash<QString, QString> map = getLogicalMap(false);
    return map;
}

const QHash<QString, QString>& MSSColumn::getLogicalToMSSDomain()
{
    static const QHash<QString, QString> map = getLogicalMap(true);
    return map;
}

// Not the inverse of the logical table, so a round trip can change a type: MONEY goes out as FLOAT
// and comes back as FLOAT, DATETIME comes back as DATETIME2, and TINYINT as SMALLINT. TIMESTAMP
// maps to BINARY because in SQL Server it is a row version and holds no date or time.
const QHash<QString, QString>& MSSColumn::getMSSToLogical()
{
    static const QHash<QString, QString> map = [] {
        const char* const groups[][2] = {{"BINARY", "BINARY"}, {"BIT", "BIT"},
            {"CHAR|CHARACTER", "CHAR"}, {"DATE", "DATE"},
            {"DECIMAL|DEC", "DECIMAL"}, {"DOUBLE PRECISION", "DOUBLE PRECISION"}, {"FLOAT|MONEY|SMALLMONEY", "FLOAT"},
            {"INT|INTEGER", "INTEGER"}, {"BIGINT", "BIGINT"}, {"FILESTREAM|IMAGE", "LONG VARBINARY"},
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
