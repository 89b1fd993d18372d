// What the conversions to and from the logical model share: the names that objects take from
// logical objects, and the mapping of data type names between a dialect and the logical model,
// which names its types in the ODBC way ("CHAR", "VARCHAR", "LONG VARCHAR", "INTEGER",
// "DOUBLE PRECISION", "TIMESTAMP", "GUID" ...). Each dialect keeps one table per direction and
// maps a column's or a domain's type with it when it converts to or from the logical model (the
// data-type hooks of PMColumn and PMDomain). A name that the table lacks is kept as it stands
// and reported to the user.
#pragma once

#include "LMTypedItem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class DLine;
class LMLink;
class MVCModel;
class PMColumn;
class PMIndex;
class PMModel;

namespace PMLogical {

// `name` with every blank replaced by "_".
QString getName(const QString& name);
// Renames `object` (through its own setName) to its name with blanks replaced by "_" and, when its
// code is empty, gives it that name in upper case as its code. A name that changes is reported
// with both names on the General page of the object's model; `owner` (a table's name) stands
// before them.
void doNormaliseName(MVCModel* object, const QString& owner = QString());

// Copies the type arguments (length, two precisions, scale) from `from` to `to`, then gives `to`
// the type `type` (the type of `from`, mapped where the dialect maps it): setting the type last
// lets a physical column or domain expand it with its arguments.
template<typename To, typename From> void doCopyDataType(To* to, From* from, const QString& type)
{
    to->setLength(from->getLength());
    to->setPrecision1(from->getPrecision1());
    to->setPrecision2(from->getPrecision2());
    to->setScale(from->getScale());
    to->setDataType(type);
}

// The length and first precision that `type`, a type of `model`'s grammar, takes from a logical
// item's, whichever of the two the source dialect used: where the type's syntax takes a length
// first ("char(n)"), an empty length takes the precision; where it takes a precision first
// ("numeric(p,s)"), an empty precision takes the length. A type of no record keeps both.
void doFitSizes(PMModel* model, const QString& type, QString* length, QString* precision1);
// doCopyDataType with the length and first precision fitted to `type` of `model` (doFitSizes).
template<typename To, typename From> void doCopyDataTypeFitted(PMModel* model, To* to, From* from, const QString& type)
{
    QString length = from->getLength();
    QString precision1 = from->getPrecision1();
    doFitSizes(model, type, &length, &precision1);
    to->setLength(length);
    to->setPrecision1(precision1);
    to->setPrecision2(from->getPrecision2());
    to->setScale(from->getScale());
    to->setDataType(type);
}

// Copies the limits, default, format, unit and the case and modify flags from `from` to `to`.
template<typename To, typename From> void doCopyLimits(To* to, From* from)
{
    to->setMinimum(from->getMinimum());
    to->setMaximum(from->getMaximum());
    to->setDefault(from->getDefault());
    to->setFormat(from->getFormat());
    to->setUnit(from->getUnit());
    to->setForceUpperCase(from->getForceUpperCase());
    to->setForceLowerCase(from->getForceLowerCase());
    to->setRestrictModify(from->getRestrictModify());
}

// Copies a reference or inheritance line into a logical link: the line itself (points, handles,
// arrows, style), the notes, "Composed" arrows at both ends and the link's fixed values (link type
// 1, notation 2, role display 2, end values 0 and the cardinalities "0,n" at the Begin end, the
// child, and "0,1" at the End end, the parent).
void doSaveLink(DLine* line, LMLink* link, const QString& description, const QString& annotation);

// `name` as `table` maps it. A name that the table lacks comes back unchanged and is reported on
// the General page of `object`'s model ("Unknown data type <name>", severity "WARNING") and as a
// diagnostic naming `source` and `line`. An empty name maps to an empty name, unreported.
QString getMapped(const QHash<QString, QString>& table, const QString& name, MVCModel* object,
    const char* source, int line);

// A native type as its database writes it: the name, the arguments in brackets and the array's.
QString getNativeText(const LMTypedItem::Native& native);

// The text of the report on an unknown type name.
QString getUnknownMessage(const QString& name);

// What a column's default means, whatever dialect wrote it: none, a literal (a quoted text or a
// number, without casts or brackets), the current date and time, date or time, a boolean, the next
// value of a sequence, or an expression that no other dialect could be trusted to read.
enum DefaultKind
{
    defaultNone,
    defaultLiteral,
    defaultCurrentTimestamp,
    defaultCurrentDate,
    defaultCurrentTime,
    defaultTrue,
    defaultFalse,
    defaultSequence,
    defaultOther
};
// The meaning of `text`; a literal's plain form goes to `literal`. `boolean` reads the literals 1
// and 0 (and their quoted forms) as true and false. `logicalType`, the logical type of the column
// or domain, and the type a default is cast to say which "now" is meant: the text 'now' cast to
// (or held by) a date, a time or a time stamp is the current one of that kind, and the current
// time stamp cast to (or held by) a date or a time of day is the current date or time.
DefaultKind getDefaultKind(
    const QString& text, QString* literal, bool boolean = false, const QString& logicalType = QString());

// How a dialect writes what a default means (the literal itself is written as it stands) and
// whether its column checks hold the word CHECK with the condition in brackets.
struct DialectForms
{
    const char* currentTimestamp;
    const char* currentDate;
    const char* currentTime;
    const char* trueText;
    const char* falseText;
    bool checkKeyword;
    // Whether the database numbers only a column that leads a key or an index.
    bool identityNeedsKey;
};

// A check's condition without the words "CHECK (" ... ")" around it.
QString getCheckCondition(const QString& check);
// Whether a check's condition holds syntax of one dialect only (casts written "::", functions of
// a dialect's own), which another dialect's server would refuse.
bool getCheckIsDialectSpecific(const QString& condition);

// A table's name without the schema that only its source dialect knows ("public" of PostgreSQL,
// "dbo" of SQL Server): the target's default schema takes its place.
QString getNameWithoutImplicitSchema(const QString& name, PMModel* source);
// The name of a table without any schema.
QString getBareName(const QString& name);
// A table's name as the logical model keeps it, whatever dialect it comes from: SCHEMA.NAME with a
// part that holds a "." (or begins with a double quote) between double quotes (vtconv."a.b"), as
// PostgreSQL, Oracle and SQL Server models keep it; MySQL's backquoted parts (vtconv.`a.b`) take
// double quotes. The implicit schema goes (getNameWithoutImplicitSchema).
QString getEntityName(const QString& name, PMModel* source);
// An entity's name in the form of `target`'s names: its quoted parts between the target's quotes
// (backquotes for MySQL), so that a "." inside a part never reads as the schema's.
QString getTableName(const QString& entityName, PMModel* target);

// The longest name that `model`'s database takes (PostgreSQL 63 bytes, Oracle 128 bytes, SQL
// Server 128 characters, MySQL 64 characters); `bytes` says whether it counts UTF-8 bytes. 0 for
// a model of no such limit.
int getNameLimit(PMModel* model, bool* bytes);
// `name` cut to `limit` (bytes of UTF-8 when `bytes`, else UTF-16 code units, never inside a
// character) and, when its lower-case form is in `taken`, cut further and numbered ("_2", "_3" ...)
// until it is not.
QString getShortName(const QString& name, int limit, bool bytes, const QSet<QString>& taken);
// The same, `taken` saying whether a lower-case name is taken.
QString getShortName(
    const QString& name, int limit, bool bytes, const std::function<bool(const QString&)>& taken);
// Gives every table, key, index and named column check of `model` whose name is longer than its
// database takes, or that an object before it already has in a namespace of that database, a name
// within the limit (getShortName) that no other object of its namespaces has. The namespaces are
// the database's own: PostgreSQL keeps tables, indexes and primary and unique keys as relations of
// a schema and constraints per table, Oracle tables, indexes and constraints per schema each,
// SQL Server tables and constraints per schema and indexes per table, MySQL tables and foreign
// keys per database and indexes and checks per table. A column's name too long for its table is
// shortened among the table's columns; its keys and indexes follow it. Each name changed is named
// on the General page.
void doShortenNames(PMModel* model);

// Gives each domain of `model` named as one of its data types without a schema
// (PMDomain::getNamedAsDataType) the name followed by "_2", "_3" ... that neither a data type
// nor another domain has, and names the change on the General page: its database would read the
// name as the built-in type.
void doRenameDomainsNamedAsTypes(PMModel* model);

// The text type that a dialect gives a type of another database that it has no counterpart for
// (an enumeration, an array): `text` as long as the longest of `values` (counted in UTF-8 bytes
// when `bytes`, else in characters) when there are values and that fits in `limit`, else
// `longText` of the length `longLength` (none, or SQL Server's MAX). The length goes to `length`.
QString getTextForValues(const QStringList& values, const QString& text, int limit, bool bytes,
    const QString& longText, const QString& longLength, QString* length);
// Reports on the General page of `object`'s model that `path` takes the type `taken` in place of
// `type`, which its database does not know.
void doReportUnknownTaken(MVCModel* object, const QString& path, const QString& taken, const QString& type);

// What becomes of an index in the logical model: it is its key's own (the same columns as a
// primary or unique key, or as a foreign key, whose index the conversion makes again), it is
// carried as a unique identifier (a unique index over all rows of plain columns), or the logical
// model has no place for it.
enum IndexFate
{
    indexOfKey,
    indexAsIdentifier,
    indexNotCarried
};
IndexFate getIndexFate(PMIndex* index);
// The columns of an index, in order.
QStringList getIndexColumns(PMIndex* index);

// `base`, or `base` with "_2", "_3" ... when the model has an index of that name (ignoring case)
// other than `except`.
QString getUnusedIndexName(PMModel* model, const QString& base, MVCModel* except = nullptr);

// Reports on the General page of `object`'s model what a conversion could not carry, one line for
// a kind: "<count> <kind> not carried<note>: <the first three names>, …". Nothing when `names` is
// empty. `one` and `many` name the kind in the singular and the plural.
void doReportNotCarried(MVCModel* object, const char* one, const char* many, const QStringList& names,
    const QString& note = QString());

// Reports a warning on the General page of `object`'s model and as a diagnostic of `source`.
void doWarn(MVCModel* object, const QString& message, const char* source, int line);
// The column's path for messages: its table's name, a dot and its name.
QString getColumnPath(PMColumn* column);

} // namespace PMLogical
