/*
 * Writes a column as PostgreSQL DDL, keeps its identity and generation settings in the model's
 * XML, and translates type names to and from the logical model. The base class does the generic
 * work, and the methods here add to its result or correct it afterwards. The identity, generation
 * and stored fields link the parts: loading fills them through the setters, which normalize the
 * text, and the script and the saving read them back. The two translation tables are built on
 * first use and then shared by every column.
 */
#include "PGColumn.h"

#include "PGPropColumnChecks.h"
#include "PGSql.h"
#include "PMDomain.h"
#include "PMTypeMap.h"
#include "PMXml.h"

#include <QDomElement>
#include <QHash>
#include <QRegularExpression>

PGColumn::PGColumn(PMTableBase* table)
    : PMColumn(table, nullptr)
{ }

PGColumn::~PGColumn() = default;

QString PGColumn::getSQLCreate(bool)
{
    PMModel* model = getModel();
    QString line = pgsql::bareName(model, getName());
    if (!model)
        return line;
    // A column bound to a domain is written with the domain's name in place of its own type, and
    // its own default is left out. The generation, identity and NOT NULL clauses below still apply
    // to it.
    if (PMDomain* domain = getDomain()) {
        // An array of the domain keeps its brackets.
        line += QLatin1Char(' ') + pgsql::name(model, domain->getName());
        line += pgsql::arrayBrackets(getVector());
    } else {
        // A type the grammar does not know (uuid, an enumeration, a domain of another schema) has
        // no expansion: it is written as it stands.
        const QString type = getDataTypeWithArgs();
        line += QLatin1Char(' ') + (type.isEmpty() ? getDataType() : type);
        line += pgsql::arrayBrackets(getVector());
        // PostgreSQL rejects a column that has a default together with an identity or a generation
        // expression, so the default gives way to either.
        if (stringIdentity.isEmpty() && stringGenerated.isEmpty() && !getDefault().isEmpty())
            line += QStringLiteral(" DEFAULT ") + getDefault();
    }
    // Generation wins when both are set, since PostgreSQL does not accept an expression and an
    // identity on one column. An integer column "id" with the identity BY DEFAULT, the options
    // "START WITH 100" and the mandatory flag ends as: id integer GENERATED BY DEFAULT AS IDENTITY
    // (START WITH 100) NOT NULL.
    if (!stringGenerated.isEmpty()) {
        line += QStringLiteral(" GENERATED ALWAYS AS (") + stringGenerated
            + (bStored ? QStringLiteral(") STORED") : QStringLiteral(") VIRTUAL"));
    } else if (!stringIdentity.isEmpty()) {
        line += QStringLiteral(" GENERATED ") + stringIdentity + QStringLiteral(" AS IDENTITY");
        const QString options = getIdentityOptionsScript();
        if (!options.isEmpty())
            line += QStringLiteral(" (") + options + QLatin1Char(')');
    }
    if (getMandatory())
        line += QStringLiteral(" NOT NULL");
    return line;
}

void PGColumn::setIdentity(const QString& kind)
{
    // The kind is pasted into the script unquoted, so just the two known phrases get through. Case
    // and spacing are forgiven ("by  default" becomes "BY DEFAULT"); any other text, a catalog
    // letter such as "a" included, clears the identity.
    const QString word = kind.simplified().toUpper();
    stringIdentity = word == QLatin1String("ALWAYS") || word == QLatin1String("BY DEFAULT") ? word : QString();
}

QString PGColumn::getIdentityOptionsScript() const
{
    // The check takes the text whole or not at all: "INCREMENT BY -5" passes, while one
    // parenthesis, quote or semicolon drops all the options and leaves a plain AS IDENTITY. The
    // stored text stays as it was, so saving still keeps it.
    static const QRegularExpression words(QStringLiteral("^[A-Za-z0-9 +-]*$"));
    return words.match(stringIdentityOptions).hasMatch() ? stringIdentityOptions : QString();
}

QDomElement PGColumn::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMColumn::doSave(doc, parent);
    PMXml::setText(element, QStringLiteral("Identity"), stringIdentity);
    PMXml::setText(element, QStringLiteral("IdentityOptions"), stringIdentityOptions);
    // The expression is written with setLongText and has to be read with getLongText, as doLoad
    // does.
    PMXml::setLongText(element, QStringLiteral("Generated"), stringGenerated);
    if (bStored)
        element.setAttribute(QStringLiteral("Stored"), 1);
    return element;
}

bool PGColumn::doLoad(QDomElement* element)
{
    // The result is the base class's alone: a missing or unknown value here does not fail the
    // load, it resets the field. The setters are used so that text from the file is normalized
    // like any other input.
    const bool loaded = PMColumn::doLoad(element);
    setIdentity(element->attribute(QStringLiteral("Identity")));
    setIdentityOptions(element->attribute(QStringLiteral("IdentityOptions")));
    setGenerated(PMXml::getLongText(*element, QStringLiteral("Generated"), QString()));
    bStored = pgsql::flag(element->attribute(QStringLiteral("Stored")));
    return loaded;
}

QWidget* PGColumn::getColumnCheckWidget(QWidget* parent)
{
    return new PGPropColumnChecks(this, parent);
}

const QHash<QString, QString>& PGColumn::getLogicalToPG()
{
    // Several logical names share one PostgreSQL type, so a round trip can change the name:
    // VARWCHAR becomes "character varying" and returns as VARCHAR, TINYINT becomes "smallint" and
    // returns as SMALLINT.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m {{"CHAR", "character"}, {"VARCHAR", "character varying"},
            {"LONG VARCHAR", "text"}, {"WCHAR", "character"}, {"VARWCHAR", "character varying"},
            {"LONGWVARCHAR", "text"}, {"DECIMAL", "decimal"}, {"NUMERIC", "numeric"}, {"SMALLINT", "smallint"},
            {"INTEGER", "integer"}, {"REAL", "real"}, {"FLOAT", "double precision"},
            {"DOUBLE PRECISION", "double precision"}, {"BIT", "boolean"}, {"TINYINT", "smallint"},
            {"BIGINT", "bigint"}, {"BINARY", "bytea"}, {"VARBINARY", "bytea"},
            {"LONG VARBINARY", "bytea"}, {"DATE", "date"}, {"TIME", "time without time zone"},
            {"TIMESTAMP", "timestamp without time zone"}, {"UTCDATETIME", "timestamp with time zone"},
            {"UTCTIME", "time with time zone"}};
        // The fields of an interval are lost here: each of these names gives a plain "interval",
        // which getPGToLogical turns into VARCHAR.
        for (const char* interval : {"INTERVAL MONTH", "INTERVAL YEAR", "INTERVAL YEAR TO MONTH", "INTERVAL DAY",
                 "INTERVAL HOUR", "INTERVAL MINUTE", "INTERVAL SECOND", "INTERVAL DAY TO HOUR",
                 "INTERVAL DAY TO MINUTE", "INTERVAL DAY TO SECOND", "INTERVAL HOUR TO MINUTE",
                 "INTERVAL HOUR TO SECOND", "INTERVAL MINUTE TO SECOND"})
            m.insert(QString::fromLatin1(interval), QStringLiteral("interval"));
        // PostgreSQL's own built-in types that a logical type names.
        m.insert(QStringLiteral("GUID"), QStringLiteral("uuid"));
        // Both json and jsonb map back to JSON, so a json column that passes through the logical
        // model comes out as jsonb.
        m.insert(QStringLiteral("JSON"), QStringLiteral("jsonb"));
        return m;
    }();
    return map;
}

const QHash<QString, QString>& PGColumn::getPGToLogical()
{
    static const QHash<QString, QString> map = [] {
        // Each row pairs PostgreSQL spellings, separated by bars, with one logical name. Spellings
        // are lower case, and getTypeToLogical looks them up exactly, so "INT4" finds nothing.
        // Some results are provisional: doAdaptLogicalItem later turns "varbit", and "bit" longer
        // than 1, into a text type.
        const char* const groups[][2] = {{"bigint|bigserial|int8|serial8", "BIGINT"}, {"bit", "BIT"},
            {"bit varying|varbit", "VARBINARY"}, {"boolean|bool", "BIT"}, {"bytea", "LONG VARBINARY"},
            {"character varying|varchar", "VARCHAR"}, {"character|char", "CHAR"}, {"date", "DATE"},
            {"double precision|float8", "DOUBLE PRECISION"},
            {"integer|int|int4|serial|serial4", "INTEGER"}, {"numeric", "NUMERIC"},
            // An amount of money keeps its cents: a decimal of its range (doAdaptLogicalSizes).
            {"decimal|money", "DECIMAL"}, {"real|float4", "REAL"}, {"smallint|int2", "SMALLINT"},
            {"text", "LONG VARCHAR"}, {"time without time zone", "TIME"}, {"time with time zone|timetz", "UTCTIME"},
            {"timestamp without time zone|timestamp", "TIMESTAMP"},
            {"timestamp with time zone|timestamptz", "UTCDATETIME"},
            // An object identifier is an unsigned 32-bit number.
            {"oid", "BIGINT"},
            // PostgreSQL's own built-in types, each as the logical type nearest to it: the other
            // dialects make a uuid CHAR(36) or UNIQUEIDENTIFIER, JSON a JSON or long text, the
            // network addresses and names texts of their longest length (doAdaptLogicalItem),
            // and the types with no counterpart (geometry, ranges, text search ...) long texts.
            {"uuid", "GUID"}, {"json|jsonb", "JSON"}, {"smallserial|serial2", "SMALLINT"}, {"time", "TIME"},
            {"float", "DOUBLE PRECISION"}, {"\"char\"", "CHAR"}, {"xid|cid", "INTEGER"}, {"xid8", "BIGINT"},
            // An interval as the text PostgreSQL writes it: no other database has a type that holds
            // both its months and its seconds.
            {"inet|cidr|macaddr|macaddr8|pg_lsn|name|tid|interval|regclass|regcollation|regconfig|regdictionary|"
             "regnamespace|regoper|regoperator|regproc|regprocedure|regrole|regtype|refcursor",
                "VARCHAR"},
            {"xml|jsonpath|tsvector|tsquery|point|line|lseg|box|path|polygon|circle|pg_snapshot|txid_snapshot|"
             "int4range|int8range|numrange|tsrange|tstzrange|daterange|int4multirange|int8multirange|"
             "nummultirange|tsmultirange|tstzmultirange|datemultirange",
                "LONG VARCHAR"}};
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
    // The mapping must run first, because the adaptation looks at the type it set: a TIMESTAMP of
    // precision 7 is first mapped to "timestamp without time zone", then loses its precision, as
    // PostgreSQL keeps at most 6 fractional digits.
    doLoadDataTypeMapped(attribute, getLogicalToPG());
    doAdaptLogicalType(attribute);
    return true;
}

bool PGColumn::doSaveDataType(LMDataItem* item)
{
    // The adaptation refines the logical type that the mapping put into the item, so it comes
    // second: "inet" is mapped to VARCHAR, then gets the length 43 if it has none, and "money" is
    // mapped to DECIMAL, then gets 19 digits with 2 decimals.
    doSaveDataTypeMapped(item, getPGToLogical());
    doAdaptLogicalItem(item);
    return true;
}
