/*
 * Turns one MySQL column into its line of a CREATE TABLE body, and carries the column's MySQL-only
 * settings through the XML model file, the validation rules, the HTML export and the conversion to
 * and from the logical model. The SQL line is built left to right from the column's fields, with a
 * bound domain replacing the type, values and default. Conversion first translates the type name
 * through one of two static tables, then lets an adapting step refine the result. The flags are
 * stored whatever the type is; whether a flag suits the type is decided when the SQL is written.
 */
#include "MYColumn.h"

#include "FGWProperty.h"
#include "LMAttribute.h"
#include "LMDomain.h"
#include "MVCExportHTML.h"
#include "MYPropColumn.h"
#include "MYPropColumnChecks.h"
#include "MYSql.h"
#include "PMCheckNames.h"
#include "PMCheckText.h"
#include "PMDomain.h"
#include "PMHtml.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMTypeMap.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QDomElement>

namespace {

// Serves as both the message and the key: getValidations registers the property under this text
// and doValidate looks its severity up by the same text, so both must use this one constant.
const char* const autoIncRule = "Column data type invalid for auto-inc. Try INTEGER.";

// The four flags in the order of their attributes.
struct Flag
{
    const char* attribute;
    // A pointer to member lets doSave and doLoad walk the same kind of table, so a flag's
    // attribute name must be spelled alike in both.
    bool MYColumn::*member;
};

} // namespace

MYColumn::MYColumn(PMTableBase* table)
    : PMColumn(table, nullptr)
{ }

MYColumn::~MYColumn() = default;

QWidget* MYColumn::getPropertiesWidget(QWidget* parent)
{
    return new MYPropColumn(this, parent);
}

QWidget* MYColumn::getColumnCheckWidget(QWidget* parent)
{
    return new MYPropColumnChecks(this, parent);
}

// Length wins over precision as the first argument. A DATETIME of length 6 whose syntax has no
// arguments gives DATETIME(6); a DECIMAL with no length, precision 10 and scale 2 gives
// DECIMAL(10,2). With neither length nor precision the scale is dropped too, since it cannot stand
// alone.
QString MYColumn::getTypeText(const QString& type, const QString& typeWithArgs, const QString& length,
    const QString& precision, const QString& scale)
{
    QString text = typeWithArgs.isEmpty() ? type : typeWithArgs;
    // Text that already has a parenthesis is complete, and a second argument list would break it.
    // ENUM and SET return bare because getSQLCreateLine appends their value list itself.
    if (text.contains(QLatin1Char('(')) || type == QLatin1String("ENUM") || type == QLatin1String("SET"))
        return text;
    // The grammar's syntax may have no place for what the column holds (a fractional-seconds
    // precision, the length of a type outside the grammar): the arguments are written all the same.
    const QString first = length.isEmpty() ? precision : length;
    if (first.isEmpty())
        return text;
    return text + QLatin1Char('(') + first + (scale.isEmpty() ? QString() : QLatin1Char(',') + scale)
        + QLatin1Char(')');
}

// The flag is ignored: whether the comment is written depends on the model's own setting. The
// temporary PMCheckNames lives until the full expression ends, so the reference passed on stays
// valid during the call.
QString MYColumn::getSQLCreate(bool)
{
    // The table's columns are indexed only for a check.
    return getSQLCreateLine(PMCheckNames(getServerCheck().isEmpty() ? nullptr : getTable(),
        [](const QString& name) { return mysqlsql::identifier(name); }));
}

QString MYColumn::getSQLCreateLine(const PMCheckNames& names, bool namedCheck)
{
    PMModel* model = getModel();
    QString line = mysqlsql::identifier(getName());
    if (!model)
        return line;
    QString type = getDataType();
    QStringList values = getValues();
    QString defaultText = getDefault();
    QString typeText = getTypeText(type, getDataTypeWithArgs(), getLength(), getPrecision1(), getScale());
    // Only type, values, default and type text come from the domain. Flags, character set,
    // collation, generation and on-update below remain the column's own, but are tested against
    // the domain's type.
    if (PMDomain* domain = getDomain()) {
        type = domain->getDataType();
        values = domain->getValues();
        defaultText = domain->getDefault();
        typeText = getTypeText(type, domain->getDataTypeWithArgs(), domain->getLength(),
            domain->getPrecision1(), domain->getScale());
    }
    line += QLatin1Char(' ') + typeText;
    // The values are quoted one by one and joined without spaces, so a and b under ENUM end as
    // ENUM('a','b').
    if (type == QLatin1String("ENUM") || type == QLatin1String("SET")) {
        QStringList quoted;
        for (const QString& value : values)
            quoted << mysqlsql::literal(value);
        line += QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Tested after the domain has replaced the type. UNSIGNED and ZEROFILL must directly follow
    // the type in MySQL's grammar, ahead of the character set and the column options.
    const bool numeric = mysqlsql::isNumeric(type);
    if (numeric && bUnsigned)
        line += QStringLiteral(" UNSIGNED");
    if (numeric && bZeroFill)
        line += QStringLiteral(" ZEROFILL");
    if (bBinary && (type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR")))
        line += QStringLiteral(" BINARY");
    if (!stringCharset.isEmpty())
        line += QStringLiteral(" CHARACTER SET ") + stringCharset;
    if (!stringCollation.isEmpty())
        line += QStringLiteral(" COLLATE ") + stringCollation;
    // The expression is held without its outer parentheses, which are added here. A non-empty
    // expression is what makes the column generated; the stored flag alone has no effect.
    if (!stringGenerated.isEmpty()) {
        // A generated column takes no default, NOT NULL or automatic value.
        line += QStringLiteral(" GENERATED ALWAYS AS (") + stringGenerated
            + (bStored ? QStringLiteral(") STORED") : QStringLiteral(") VIRTUAL"));
    } else {
        if (getMandatory())
            line += QStringLiteral(" NOT NULL");
        // The default goes out as it is held, so a text default must already carry its quotes; the
        // on-update value below is written the same way.
        if (!defaultText.isEmpty())
            line += QStringLiteral(" DEFAULT ") + defaultText;
        if (!stringOnUpdate.isEmpty())
            line += QStringLiteral(" ON UPDATE ") + stringOnUpdate;
        if (numeric && bAutoInc)
            line += QStringLiteral(" AUTO_INCREMENT");
    }
    if (model->getScriptCreateComments() && !getComment().isEmpty())
        line += QStringLiteral(" COMMENT ") + mysqlsql::literal(getComment());
    // The comment is already in the line at this point, so leaving early drops only the CHECK. A
    // name of nothing but blanks counts as no name.
    if (!namedCheck && !getServerCheckName().trimmed().isEmpty())
        return line;
    const QString check = PMCheckText::getClause(names.getText(getServerCheck()), PMCheckText::getSyntax(model));
    if (!check.isEmpty())
        line += QLatin1Char(' ') + check;
    return line;
}

QDomElement MYColumn::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMColumn::doSave(doc, parent);
    const Flag flags[] = {{"Binary", &MYColumn::bBinary}, {"Unsigned", &MYColumn::bUnsigned},
        {"ZeroFill", &MYColumn::bZeroFill}, {"AutoInc", &MYColumn::bAutoInc}};
    // A flag that is off writes no attribute, so its absence is what stands for false in the file.
    for (const Flag& flag : flags) {
        if (this->*flag.member)
            element.setAttribute(QString::fromLatin1(flag.attribute), 1);
    }
    PMXml::setText(element, QStringLiteral("Charset"), stringCharset);
    PMXml::setText(element, QStringLiteral("Collation"), stringCollation);
    PMXml::setLongText(element, QStringLiteral("Generated"), stringGenerated);
    if (bStored)
        element.setAttribute(QStringLiteral("Stored"), 1);
    PMXml::setText(element, QStringLiteral("OnUpdate"), stringOnUpdate);
    return element;
}

bool MYColumn::doLoad(QDomElement* element)
{
    PMColumn::doLoad(element);
    const Flag flags[] = {{"Binary", &MYColumn::bBinary}, {"Unsigned", &MYColumn::bUnsigned},
        {"ZeroFill", &MYColumn::bZeroFill}, {"AutoInc", &MYColumn::bAutoInc}};
    // The test is for any non-empty text, not for the value 1. An absent attribute leaves the
    // member as it was, which is false in a newly made column.
    for (const Flag& flag : flags) {
        if (!element->attribute(QString::fromLatin1(flag.attribute)).isEmpty())
            this->*flag.member = true;
    }
    // The current value is passed as the fallback, so an element without the attribute keeps what
    // the column holds. The stored flag is different: it is taken from the attribute each time.
    stringCharset = element->attribute(QStringLiteral("Charset"), stringCharset);
    stringCollation = element->attribute(QStringLiteral("Collation"), stringCollation);
    stringGenerated = PMXml::getLongText(*element, QStringLiteral("Generated"), stringGenerated);
    bStored = mysqlsql::flag(element->attribute(QStringLiteral("Stored")));
    stringOnUpdate = element->attribute(QStringLiteral("OnUpdate"), stringOnUpdate);
    return true;
}

void MYColumn::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMColumn::getValidations(level, list);
    // Both bounds are inclusive; outside them, or without a list, the rule is not offered.
    if (!list || level < MVCModel::validationLevelLow || level > MVCModel::validationLevelHigh)
        return;
    auto* property = new FGWProperty(FGWProperty::propertySeverity, QString::fromLatin1(autoIncRule));
    MVCModel::doInitValidationProperty(property, QStringLiteral("Error"));
    list->push_back(property);
}

void MYColumn::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMColumn::doValidate(kind, path);
    PMModel* model = getModel();
    if (!model)
        return;
    const QString rule = QString::fromLatin1(autoIncRule);
    const QString severity = model->getValidationPropertyValue(rule);
    // An empty severity means the model holds no setting for this rule, so nothing is reported.
    if (severity.isEmpty())
        return;
    if (bAutoInc && !getDataType().startsWith(QLatin1String("INT")))
        doMessageValidate(path, severity, PMValidator::named(rule, PMValidator::getLabel(this)));
}

// Built once, on first use, and shared by all columns. Several logical names share one MySQL name,
// so a round trip can change the name: WCHAR goes out as CHAR and comes back as CHAR.
const QHash<QString, QString>& MYColumn::getLogicalToMY()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m {{"CHAR", "CHAR"}, {"WCHAR", "CHAR"}, {"GUID", "CHAR"},
            {"VARCHAR", "VARCHAR"}, {"VARWCHAR", "VARCHAR"}, {"LONG VARCHAR", "LONGTEXT"},
            {"LONGWVARCHAR", "LONGTEXT"}, {"DECIMAL", "DECIMAL"}, {"NUMERIC", "NUMERIC"},
            {"SMALLINT", "SMALLINT"}, {"INTEGER", "INTEGER"}, {"REAL", "REAL"}, {"FLOAT", "FLOAT"},
            {"DOUBLE PRECISION", "DOUBLE"}, {"BIT", "BOOL"}, {"TINYINT", "TINYINT"}, {"BIGINT", "BIGINT"},
            {"BINARY", "BINARY"}, {"VARBINARY", "VARBINARY"}, {"LONG VARBINARY", "LONGBLOB"}, {"DATE", "DATE"},
            {"TIME", "TIME"}, {"UTCTIME", "TIME"}, {"TIMESTAMP", "DATETIME"}, {"UTCDATETIME", "DATETIME"}};
        // MySQL has no interval column type, so the value is kept as text.
        for (const char* interval : {"INTERVAL MONTH", "INTERVAL YEAR", "INTERVAL YEAR TO MONTH",
                 "INTERVAL DAY", "INTERVAL HOUR", "INTERVAL MINUTE", "INTERVAL SECOND",
                 "INTERVAL DAY TO HOUR", "INTERVAL DAY TO MINUTE", "INTERVAL DAY TO SECOND",
                 "INTERVAL HOUR TO MINUTE", "INTERVAL HOUR TO SECOND", "INTERVAL MINUTE TO SECOND"})
            m.insert(QString::fromLatin1(interval), QStringLiteral("VARCHAR"));
        // JSON, which PostgreSQL's json and jsonb carry into the logical model.
        m.insert(QStringLiteral("JSON"), QStringLiteral("JSON"));
        return m;
    }();
    return map;
}

// Each pair lists the MySQL names, separated by bars, and then the one logical name they share.
// The table is not the inverse of getLogicalToMY: a logical FLOAT becomes FLOAT there, and FLOAT
// becomes REAL here.
const QHash<QString, QString>& MYColumn::getMYToLogical()
{
    static const QHash<QString, QString> map = [] {
        const char* const groups[][2] = {{"TINYINT", "TINYINT"}, {"BIT|BOOL", "BIT"},
            {"SMALLINT", "SMALLINT"}, {"MEDIUMINT|INT|INTEGER|YEAR", "INTEGER"}, {"BIGINT", "BIGINT"},
            // MySQL's FLOAT holds four bytes, as REAL does elsewhere.
            {"FLOAT", "REAL"}, {"DOUBLE|DOUBLE PRECISION", "DOUBLE PRECISION"}, {"REAL", "REAL"},
            {"DECIMAL|DEC", "DECIMAL"}, {"NUMERIC", "NUMERIC"}, {"DATE", "DATE"},
            {"DATETIME|TIMESTAMP", "TIMESTAMP"}, {"TIME", "TIME"}, {"CHAR", "CHAR"},
            {"VARCHAR|TINYTEXT|ENUM|SET", "VARCHAR"}, {"TEXT|MEDIUMTEXT|LONGTEXT", "LONG VARCHAR"},
            {"TINYBLOB|BLOB|MEDIUMBLOB|LONGBLOB", "LONG VARBINARY"}, {"BINARY", "BINARY"},
            {"VARBINARY", "VARBINARY"},
            // JSON is the logical JSON that PostgreSQL makes jsonb.
            {"JSON", "JSON"}};
        return PMTypeMap::getGrouped(groups);
    }();
    return map;
}

bool MYColumn::doLoadDataType(LMAttribute* attribute)
{
    PMModel* model = getModel();
    LMDomain* domain = attribute->getDomain();
    // Without domains in the model the column takes the logical domain's type in full.
    if (domain && (!model || !model->getSupportsDomains())) {
        const QString type
            = PMLogical::getMapped(getLogicalToMY(), domain->getDataType(), this, "MYColumn.cpp", __LINE__);
        // The name was translated, but the model's grammar does not know the result. An empty type
        // is excluded, as it means that no translation was found.
        if (model && !type.isEmpty() && !model->getDataType(type)) {
            // A type of the source database's own (an enumeration) has no name here: its labels
            // make MySQL's ENUM; without them a text takes any of its values, and the General
            // page names the column.
            setLength(QString());
            // Sizes left from an earlier type would otherwise be written by getTypeText, for
            // instance a scale of 2 turning VARCHAR(255) into VARCHAR(255,2).
            setPrecision1(QString());
            setScale(QString());
            // Labels on either the attribute or the domain are enough to choose ENUM; doLoad
            // copies the domain's labels afterwards if the column's own list is still empty.
            if (!attribute->getValues().isEmpty() || !domain->getValues().isEmpty()) {
                setDataType(QStringLiteral("ENUM"));
            } else {
                setLength(QStringLiteral("255"));
                setDataType(QStringLiteral("VARCHAR"));
                PMLogical::doWarn(this,
                    tr("%1 takes VARCHAR(255): its type %2 is unknown to this database and names no values")
                        .arg(PMLogical::getColumnPath(this), domain->getDataType()),
                    "MYColumn.cpp", __LINE__);
            }
            return true;
        }
        PMLogical::doCopyDataTypeFitted(model, this, domain, type);
        doAdaptLogicalType(attribute);
        return true;
    }
    // Reached without a domain, or when the model supports domains; the type is then translated
    // from the attribute itself.
    doLoadDataTypeMapped(attribute, getLogicalToMY());
    doAdaptLogicalType(attribute);
    return true;
}

// Corrects the column after the generic load, so the type, length, values and default tested below
// are the loaded ones.
bool MYColumn::doLoad(LMAttribute* attribute)
{
    if (!PMColumn::doLoad(attribute))
        return false;
    LMDomain* domain = attribute->getDomain();
    if (domain && getDataType() == QLatin1String("ENUM") && getValues().isEmpty())
        setValues(domain->getValues());
    // The current time stamp of a column with fractions of a second has as many (MySQL refuses
    // a default or an update of another precision).
    const QString type = getDataType();
    const QString fraction = getLength();
    // For these two types the length holds the number of fractional digits. An empty or
    // non-numeric length converts to 0 and leaves the texts alone.
    if ((type == QLatin1String("DATETIME") || type == QLatin1String("TIMESTAMP")) && fraction.toInt() > 0) {
        // Only the bare forms are rewritten, ignoring case and outer blanks: with length 6, now()
        // becomes CURRENT_TIMESTAMP(6). Other text, including an empty on-update value or a form
        // that already names a precision, comes back unchanged.
        auto withFraction = [&fraction](const QString& text) {
            const QString lower = text.trimmed().toLower();
            return lower == QLatin1String("current_timestamp") || lower == QLatin1String("current_timestamp()")
                    || lower == QLatin1String("now()")
                ? QStringLiteral("CURRENT_TIMESTAMP(") + fraction + QLatin1Char(')')
                : text;
        };
        setDefault(withFraction(getDefault()));
        stringOnUpdate = withFraction(stringOnUpdate);
    }
    return true;
}

// The order matters: the table gives the plain logical name first, and the adapting step then
// refines the item already filled.
bool MYColumn::doSaveDataType(LMDataItem* item)
{
    doSaveDataTypeMapped(item, getMYToLogical());
    doAdaptLogicalItem(item);
    return true;
}

QString MYColumn::getExportDescription(MVCExportHTML*)
{
    QString text = PMHtml::getDetails(getDescription(),
        {{QStringLiteral("Data Type"), MVCExportHTML::escape(getDataType())},
            {QStringLiteral("Length"), MVCExportHTML::escape(getLength())},
            {QStringLiteral("Decimals"), MVCExportHTML::escape(getScale())},
            {QStringLiteral("Default"), MVCExportHTML::escape(getDefault())},
            {QStringLiteral("Primary Key"), PMHtml::getFlag(getPrimaryKey())},
            {QStringLiteral("Foreign Key"), PMHtml::getFlag(getForeignKey())},
            {QStringLiteral("Mandatory"), PMHtml::getFlag(getMandatory())},
            {QStringLiteral("Binary"), PMHtml::getFlag(bBinary)},
            {QStringLiteral("Unsigned"), PMHtml::getFlag(bUnsigned)},
            {QStringLiteral("Zero Fill"), PMHtml::getFlag(bZeroFill)},
            {QStringLiteral("Auto Increment"), PMHtml::getFlag(bAutoInc)}});
    const QStringList values = getValues();
    // The list is appended after the details table, and left out entirely when there are no
    // values. Values are free text, so each is escaped before it enters the HTML.
    if (!values.isEmpty()) {
        text += QStringLiteral("<BR><BR>\n<B>Value List</B><BR><BR>\n<TABLE BORDER=\"1\">\n");
        for (const QString& value : values)
            text += QStringLiteral("  <TR><TD>") + MVCExportHTML::escape(value)
                + QStringLiteral("</TD></TR>\n");
        text += QStringLiteral("</TABLE>\n");
    }
    return text;
}

void MYColumn::setBinary(bool on)
{
    bBinary = on;
}

void MYColumn::setUnsigned(bool on)
{
    bUnsigned = on;
}

void MYColumn::setZeroFill(bool on)
{
    bZeroFill = on;
}

// On a VARCHAR column the flag is kept and saved, yet getSQLCreateLine writes no AUTO_INCREMENT,
// while doValidate still reports the column if the rule has a severity.
void MYColumn::setAutoInc(bool on)
{
    bAutoInc = on;
}

bool MYColumn::getBinary() const
{
    return bBinary;
}

bool MYColumn::getUnsigned() const
{
    return bUnsigned;
}

bool MYColumn::getZeroFill() const
{
    return bZeroFill;
}

bool MYColumn::getAutoInc() const
{
    return bAutoInc;
}
