/*
 * Sets up a PostgreSQL model and makes its objects, both for new ones and for elements read from a
 * file. The constructor installs the grammar, which sets the feature flags and fills the list of
 * data types from a static table. Loading lets the base class try an element first, then maps the
 * tag to a factory and has the new object read the element itself. The factories list their
 * objects under the matching folder row. Names for scripts pass through one shared quoting object,
 * built on first use from the reserved words and the lower-case folding rule.
 */
#include "PGModel.h"

#include "MVCContainer.h"
#include "PGDomain.h"
#include "PGFunction.h"
#include "PGReference.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "PGTableDerived.h"
#include "PGTrigger.h"
#include "PGView.h"
#include "PMDataType.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QDomElement>
#include <QSet>
#include <QtDebug>
#include <algorithm>

namespace {

// The null pointer ends the list: getDefaultValues hands out the bare array without a length, so
// it must stay last.
const char* PGDefaultValues[] = {"<default expr>", nullptr};

// The PostgreSQL data types: name, syntax and explanation, in the grammar's order.
const char* const pgTypes[][3] = {
    {"bigint", "bigint", "signed eight-byte integer"},
    {"bigserial", "bigserial", "autoincrementing eight-byte integer"},
    {"bit", "bit(n)", "fixed-length bit string"},
    {"bit varying", "bit varying(n)", "variable-length bit string"},
    {"boolean", "boolean", "logical Boolean (true/false)"},
    {"box", "box", "rectangular box in 2D plane"},
    {"bytea", "bytea", "binary data"},
    {"character varying", "character varying(n)", "variable-length character string"},
    {"character", "character(n)", "fixed-length character string"},
    {"cidr", "cidr", "IP network address"},
    {"circle", "circle", "circle in 2D plane"},
    {"date", "date", "calendar date (year, month, day)"},
    {"double precision", "double precision", "double precision floating-point number"},
    {"inet", "inet", "IP host address"},
    {"integer", "integer", "signed four-byte integer"},
    {"interval", "interval(p)", "general-use time span"},
    {"line", "line", "infinite line in 2D plane (not implemented)"},
    {"lseg", "lseg", "line segment in 2D plane"},
    {"macaddr", "macaddr", "MAC address"},
    {"money", "money", "currency amount"},
    {"numeric", "numeric(p,s)", "exact numeric with selectable precision"},
    {"path", "path", "open and closed geometric path in 2D plane"},
    {"point", "point", "geometric point in 2D plane"},
    {"polygon", "polygon", "closed geometric path in 2D plane"},
    {"real", "real", "single precision floating-point number"},
    {"smallint", "smallint", "signed two-byte integer"},
    {"serial", "serial", "autoincrementing four-byte integer"},
    {"text", "text", "variable-length character string"},
    {"time without time zone", "time(p) without time zone", "time of day"},
    {"time with time zone", "time(p) with time zone", "time of day, including time zone"},
    {"timestamp without time zone", "timestamp(p) without time zone", "date and time"},
    {"timestamp with time zone", "timestamp(p) with time zone", "date and time, including time zone"},
    {"int8", "int8", "alias for bigint"},
    {"serial8", "serial8", "alias for bigserial"},
    {"varbit", "varbit(n)", "alias for bit varying"},
    {"bool", "bool", "alias for boolean"},
    {"varchar", "varchar(n)", "alias for character varying"},
    {"char", "char(n)", "alias for character"},
    {"float8", "float8", "alias for double precision"},
    {"int", "int", "alias for integer"},
    {"int4", "int4", "alias for integer"},
    {"decimal", "decimal(p,s)", "alias for numeric"},
    {"float4", "float4", "alias for real"},
    {"int2", "int2", "alias for smallint"},
    {"serial4", "serial4", "alias for serial"},
    {"timetz", "timetz", "alias for time with time zone"},
    {"timestamp", "timestamp", "alias for timestamp without time zone"},
    {"timestamptz", "timestamptz", "alias for timestamp with time zone"},
    {"oid", "oid", "Unique row id. You probably DO NOT want to use this unless you are modelling PostgreSQL "
                   "system tables."},
    {"tsvector", "tsvector", "Full text search in document"},
    {"tsquery", "tsquery", "Full text search in query"},
    // The further built-in types of today's servers (each a row of pg_type in pg_catalog).
    {"uuid", "uuid", "universally unique identifier"},
    {"json", "json", "textual JSON data"},
    {"jsonb", "jsonb", "binary JSON data, decomposed"},
    {"jsonpath", "jsonpath", "SQL/JSON path expression"},
    {"xml", "xml", "XML data"},
    {"macaddr8", "macaddr8", "MAC address (EUI-64 format)"},
    {"pg_lsn", "pg_lsn", "PostgreSQL Log Sequence Number"},
    {"pg_snapshot", "pg_snapshot", "user-level transaction ID snapshot"},
    {"txid_snapshot", "txid_snapshot", "user-level transaction ID snapshot (deprecated; see pg_snapshot)"},
    {"smallserial", "smallserial", "autoincrementing two-byte integer"},
    {"serial2", "serial2", "alias for smallserial"},
    {"time", "time(p)", "alias for time without time zone"},
    {"float", "float(p)", "alias for double precision (real for p up to 24)"},
    {"\"char\"", "\"char\"", "single-byte internal type"},
    {"name", "name", "63-byte type for storing system identifiers"},
    {"int4range", "int4range", "range of integer"},
    {"int8range", "int8range", "range of bigint"},
    {"numrange", "numrange", "range of numeric"},
    {"tsrange", "tsrange", "range of timestamp without time zone"},
    {"tstzrange", "tstzrange", "range of timestamp with time zone"},
    {"daterange", "daterange", "range of date"},
    {"int4multirange", "int4multirange", "multirange of integer"},
    {"int8multirange", "int8multirange", "multirange of bigint"},
    {"nummultirange", "nummultirange", "multirange of numeric"},
    {"tsmultirange", "tsmultirange", "multirange of timestamp without time zone"},
    {"tstzmultirange", "tstzmultirange", "multirange of timestamp with time zone"},
    {"datemultirange", "datemultirange", "multirange of date"},
    {"regclass", "regclass", "registered class (relation name)"},
    {"regcollation", "regcollation", "registered collation"},
    {"regconfig", "regconfig", "registered text search configuration"},
    {"regdictionary", "regdictionary", "registered text search dictionary"},
    {"regnamespace", "regnamespace", "registered namespace (schema name)"},
    {"regoper", "regoper", "registered operator"},
    {"regoperator", "regoperator", "registered operator (with argument types)"},
    {"regproc", "regproc", "registered procedure"},
    {"regprocedure", "regprocedure", "registered procedure (with argument types)"},
    {"regrole", "regrole", "registered role"},
    {"regtype", "regtype", "registered type"},
    {"xid", "xid", "transaction ID"},
    {"xid8", "xid8", "full transaction ID"},
    {"cid", "cid", "command identifier"},
    {"tid", "tid", "tuple physical location"},
    {"refcursor", "refcursor", "reference to a cursor"},
};

// PostgreSQL folds an unquoted name to lower case: only a name of lower-case ASCII letters, digits
// and "_", not beginning with a digit, reads back as itself (as quote_ident decides).
bool isFoldedName(const QString& name)
{
    // An empty name does not count as folded; without this test the loop would not run and the
    // result would be true.
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || c == u'_';
        // A digit passes only after the first character: t1 is folded, 1t is not. Upper-case and
        // accented letters fall outside the ranges, so Name fails at its first character.
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Lists a new object under the model folder's tree row.
template<typename Object> Object* listed(Object* object, MVCContainer* folder)
{
    // Returns the object with its concrete type, so a factory can create, list and return it in
    // one expression. The folder is dereferenced unchecked and must exist by then.
    object->setListViewItem(folder->getListViewItem());
    return object;
}

} // namespace

PGModel::PGModel(MVCContainer* parent)
    : PMModel(parent)
{
    // Within a constructor the call resolves to this class's setGrammar, so an override in a
    // derived class would not run here.
    setGrammar(grammarCore);
    stringHighlight = QStringLiteral("PG/SQL");
    getColumnCreateOption() |= 16;
}

PGModel::~PGModel() = default;

void PGModel::setGrammar(int grammar)
{
    // The base is given grammarNone whatever was asked for, so the old grammar is cleared before a
    // new one is installed. Any value but grammarCore stops after this step.
    PMModel::setGrammar(grammarNone);
    if (grammar == grammarCore)
        setGrammarCore();
}

void PGModel::setGrammarCore()
{
    // These flags must agree with the factories below: procedures are off and getNewProcedure
    // returns null, while the trigger flag is on and getNewTrigger asks for that support before it
    // creates anything.
    setScriptCreateComments(true);
    bSupportsSequences = true;
    bSupportsProcedures = false;
    bSupportsFunctions = true;
    bSupportsDomains = true;
    bSupportsInheritance = true;
    bSupportsViews = true;
    bSupportsReferences = true;
    bSupportsTriggers = true;
    bSupportsComments = true;
    // Types are only appended here, so a second call without the clearing step in setGrammar would
    // list each type twice.
    for (const auto& type : pgTypes) {
        const QString syntax = QString::fromLatin1(type[1]);
        // For the numeric row the name is numeric, the syntax numeric(p,s), and the explanation
        // shows that syntax in bold above the words "exact numeric with selectable precision".
        listDataTypes.append(new PMDataType(QStringList(QString::fromLatin1(type[0])), syntax,
            QStringLiteral("<B>") + syntax + QStringLiteral("</B><P>") + QString::fromLatin1(type[2])
                + QStringLiteral("</P>"),
            0));
    }
}

bool PGModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    // Whatever the base recognises is finished here, with the outputs it has set; the tags below
    // are tried only when it declines.
    if (PMModel::doLoadObject(object, reused, element, merge))
        return true;
    const QString tag = element->tagName();
    MVCModel* made = nullptr;
    // The origin is just a starting position, given because the factory needs one before the
    // element is read.
    if (tag == QLatin1String("PGTable"))
        made = getNewTable(QPoint(0, 0));
    else if (tag == QLatin1String("PGTableDerived"))
        made = getNewTableDerived(QPoint(0, 0));
    else if (tag == QLatin1String("PGReference"))
        made = getNewReference(QPoint(0, 0));
    else if (tag == QLatin1String("PGView"))
        made = getNewView(QPoint(0, 0));
    else if (tag == QLatin1String("PGDomain")) {
        if (merge) {
            // A merge keeps the domain already in the model: it is returned without reading the
            // element into it, so its present definition stands. If none is found, a new domain is
            // made as in a plain load.
            if (MVCModel* existing = getModel(element)) {
                *object = existing;
                *reused = true;
                // Returning early skips doLoad, and the reused flag tells the caller that the
                // object is not a new one.
                return true;
            }
        }
        made = getNewDomain();
    } else if (tag == QLatin1String("PGSequence"))
        made = getNewSequence();
    else if (tag == QLatin1String("PGFunction"))
        made = getNewFunction();
    else if (tag == QLatin1String("PGTrigger")) {
        made = getNewTrigger();
        // This factory can return null, and the shared code below dereferences the result, so the
        // refusal has to be handled here.
        if (!made) {
            *object = nullptr;
            return false;
        }
    } else {
        // An unknown tag is reported and refused, leaving the object output as the base call left
        // it.
        qDebug("[%s][%d] Unknown XML element discarded (%s)", "PGModel.cpp", __LINE__, qPrintable(tag));
        return false;
    }
    // The object is already created and listed in its folder at this point; it then fills itself
    // from the element.
    made->doLoad(element);
    *object = made;
    return true;
}

PMTableNormal* PGModel::getNewTable(const QPoint& pos)
{
    return listed(new PGTable(pos, this), getFolderTables());
}

PMView* PGModel::getNewView(const QPoint& pos)
{
    return listed(new PGView(pos, this), getFolderViews());
}

PMReference* PGModel::getNewReference(const QPoint& pos)
{
    return listed(new PGReference(pos, this), getFolderReferences());
}

PMProcedure* PGModel::getNewProcedure()
{
    // Callers must expect null here, in line with the procedure flag that the grammar switches
    // off.
    return nullptr;
}

PMFunction* PGModel::getNewFunction()
{
    // Being a factory override, this is also what doLoadObject calls for a PGFunction element, so
    // loaded and newly made functions are set up alike.
    return listed(new PGFunction(this), getFolderFunctions());
}

PMDomain* PGModel::getNewDomain()
{
    return listed(new PGDomain(this, nullptr), getFolderDomains());
}

PMTableDerived* PGModel::getNewTableDerived(const QPoint& pos)
{
    return listed(new PGTableDerived(pos, this), getFolderInheritances());
}

PMSequence* PGModel::getNewSequence()
{
    return listed(new PGSequence(this), getFolderSequences());
}

PMTrigger* PGModel::getNewTrigger()
{
    // Tested before the allocation, so a refused request leaves no object behind and no row in the
    // folder.
    if (!getSupportsTriggers()) {
        qDebug("%s:%d allocating Trigger, but model does not support it", "PGModel.cpp", __LINE__);
        return nullptr;
    }
    return listed(new PGTrigger(this, nullptr), getFolderTriggers());
}

QString PGModel::getDatabaseType()
{
    return QStringLiteral("PostgreSQL");
}

const char** PGModel::getDefaultValues()
{
    return PGDefaultValues;
}

namespace {

const PMSqlQuoting& pgQuoting()
{
    // The reserved words, and those that may name a type or a function but not a column or a
    // table (BINARY, COLLATION ... ILIKE, VERBOSE).
    static const PMSqlQuoting quoting(
        QStringLiteral("\""),
        [] {
            // The standard words are copied into a set of their own, so adding PostgreSQL's words
            // does not touch the shared list, and a word found in both is held once.
            QSet<QString> words = PMSqlQuoting::getStandardKeywords();
            const QStringList own = QStringLiteral(
                "ANALYSE ANALYZE ARRAY ASYMMETRIC BINARY COLLATION CONCURRENTLY CURRENT_CATALOG CURRENT_ROLE "
                "CURRENT_SCHEMA DEFERRABLE DO FREEZE ILIKE INITIALLY ISNULL LATERAL LIMIT LOCALTIME "
                "LOCALTIMESTAMP NOTNULL OFFSET ONLY OVERLAPS PLACING RETURNING SIMILAR SYMMETRIC "
                "TABLESAMPLE VARIADIC VERBOSE WINDOW")
                                        .split(QLatin1Char(' '));
            // These words are needed beside the folding rule: a column called limit is all lower
            // case and passes isFoldedName, so only this list marks it as reserved.
            for (const QString& word : own)
                words.insert(word);
            return words;
        }(),
        &isFoldedName);
    // The static object is built once and lives until the program ends, so the reference stays
    // valid for callers that keep it.
    return quoting;
}

} // namespace

const PMSqlQuoting& PGModel::getSqlQuoting()
{
    return pgQuoting();
}

QString PGModel::getScriptName(PMModel* model, const QString& name)
{
    // A given model decides the quoting through its virtual method; without one, PostgreSQL's own
    // rules apply.
    const PMSqlQuoting& quoting = model ? model->getSqlQuoting() : pgQuoting();
    const QStringList parts = PMScriptText::getCatalogParts(name);
    // Both parts must be non-empty to count as schema and name. For Sales.orders the parts are
    // Sales and orders, and they are quoted separately: Sales needs quotes for its capital letter,
    // orders does not.
    if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
        return quoting.getIdentifier(parts.at(0), parts.at(1));
    // One part between quotes ("a.b", a name without a schema that holds a point) is that part.
    if (parts.size() == 1 && name.startsWith(QLatin1Char('"')))
        return quoting.getIdentifier(parts.at(0));
    // Everything else is taken whole as one identifier: a plain name, a text with an empty part,
    // or one that splits into more than two parts.
    return quoting.getIdentifier(name);
}

QString PGModel::getBareName(PMModel* model, const QString& name)
{
    // The name is not split: a column called a.b stays one identifier, where getScriptName would
    // read it as schema a and object b.
    return (model ? model->getSqlQuoting() : pgQuoting()).getIdentifier(name);
}
