/*
 * Translates types, names, defaults, checks and indexes between the physical models of different
 * databases and the logical model. Many of the functions just compute a text or a verdict from
 * their arguments, while the ones that rename objects or save a link change the model they are
 * given and report renames as warnings through doWarn. No state is kept between calls. Database
 * rules are chosen by the class of the model, and getNameLimit and nameSpaces must know the same
 * classes, because doShortenNames combines their answers.
 */
#include "PMLogical.h"

#include "DLine.h"
#include "Diagnostics.h"
#include "LMLink.h"
#include "MVCModel.h"
#include "PMColumn.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMScriptText.h"
#include "PMTableBase.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

QString PMLogical::getUnknownMessage(const QString& name)
{
    // The name goes in as an argument: it is text from a model, never part of a format.
    return QCoreApplication::translate("PMColumn", "Unknown data type %1").arg(name);
}

// Puts the parts of a native type back into one text: type "numeric", precision "10" and scale "2"
// give "numeric(10,2)", and a vector part "3" adds "[3]".
QString PMLogical::getNativeText(const LMTypedItem::Native& native)
{
    QStringList arguments;
    // A length wins over a precision. The scale is used only behind one of them, since alone it
    // would be read as the first argument.
    const QString first = native.length.isEmpty() ? native.precision1 : native.length;
    if (!first.isEmpty())
        arguments << first;
    if (!native.scale.isEmpty() && !first.isEmpty())
        arguments << native.scale;
    QString text = native.type;
    // A type text that already has a bracket carries its own arguments, so none are added.
    if (!arguments.isEmpty() && !text.contains(QLatin1Char('(')))
        text += QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!native.vector.isEmpty())
        text += native.vector.startsWith(QLatin1Char('[')) ? native.vector
                                                            : QLatin1Char('[') + native.vector + QLatin1Char(']');
    return text;
}

// Looks a type name up in the table. An unknown name comes back unchanged with a warning, so the
// caller still has something to write; an empty name comes back silently. The source and line are
// those of the caller, for the diagnostic output.
QString PMLogical::getMapped(
    const QHash<QString, QString>& table, const QString& name, MVCModel* object, const char* source, int line)
{
    if (name.isEmpty())
        return name;
    const auto found = table.constFind(name);
    if (found != table.constEnd())
        return found.value();
    const QString message = getUnknownMessage(name);
    vtDiag(DiagChannel::Debug, source, line, "%s", qPrintable(message));
    if (object)
        object->doMessageGeneral(QStringLiteral("WARNING"), message);
    return name;
}

// Moves a lone size to the field that the target type reads, judged by the first letter in the
// brackets of its syntax. With "varchar(n)", an empty length and precision "20", the length
// becomes "20"; with "numeric(p,s)" it works the other way round. A field that is filled already
// is kept, and without a model or a known type nothing changes.
void PMLogical::doFitSizes(PMModel* model, const QString& type, QString* length, QString* precision1)
{
    const PMDataType* target = model && !type.isEmpty() ? model->getDataType(type) : nullptr;
    if (!target)
        return;
    const qsizetype open = target->stringSyntax.indexOf(QLatin1Char('('));
    // Stays a null character when the syntax has no bracket or ends with it, so neither case below
    // applies.
    const QChar first = open >= 0 && open + 1 < target->stringSyntax.size() ? target->stringSyntax.at(open + 1) : QChar();
    if (first == QLatin1Char('n') && length->isEmpty())
        *length = *precision1;
    else if (first == QLatin1Char('p') && precision1->isEmpty())
        *precision1 = *length;
}

QString PMLogical::getName(const QString& name)
{
    QString normal = name;
    return normal.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Renames the object so that its name has no blanks, warning only when that changes something. The
// owner is used just for the message, as a prefix such as "orders." before both names.
void PMLogical::doNormaliseName(MVCModel* object, const QString& owner)
{
    const QString name = object->getName();
    const QString normal = getName(name);
    if (normal != name) {
        const QString prefix = owner.isEmpty() ? QString() : owner + QLatin1Char('.');
        doWarn(object,
            QCoreApplication::translate("PMModel", "%1 renamed %2: blanks become underscores")
                .arg(prefix + name, prefix + normal),
            "PMLogical", __LINE__);
    }
    object->setName(normal);
    // The code is taken from the name after the renaming, so "order item" gets the code
    // "ORDER_ITEM". A code that is already there is kept.
    if (object->getCode().isEmpty())
        object->setCode(object->getName().toUpper());
}

void PMLogical::doSaveLink(DLine* line, LMLink* link, const QString& description, const QString& annotation)
{
    // The qualified call runs DLine's own doSave even if the line's class overrides it. It comes
    // first so that the link settings below have the last word.
    line->DLine::doSave(static_cast<DLine*>(link));
    link->setDescription(description);
    link->setAnnotation(annotation);
    link->setArrowType(DLine::eolBegin, DLine::arrowComposed);
    link->setArrowType(DLine::eolEnd, DLine::arrowComposed);
    link->setLinkType(1);
    link->setNotation(2);
    link->setRoleDisplay(2);
    link->setEndValue(DLine::eolBegin, 0);
    link->setEndValue(DLine::eolEnd, 0);
    // The begin of the link is the many side and its end the optional one side.
    link->setCardinality(DLine::eolBegin, QStringLiteral("0,n"));
    link->setCardinality(DLine::eolEnd, QStringLiteral("0,1"));
}

namespace {

// Whether the bracket that opens `text` closes at its very end.
bool enclosedInBrackets(const QString& text)
{
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        return false;
    // The text is enclosed if the depth first returns to 0 at the last character. In "(a) + (b)"
    // it does so after "(a)", so stripping the outer characters would break the expression.
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Brackets inside a quoted text do not count. A doubled quote flips the flag twice and so
        // leaves it as it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')') && --depth == 0 && i != text.size() - 1)
            return false;
    }
    return depth == 0;
}

// Removes all layers of enclosing brackets and the blanks around them: " ((0)) " becomes "0" and
// "()" becomes empty.
QString withoutBrackets(QString text)
{
    text = text.trimmed();
    while (enclosedInBrackets(text))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// Compares exactly, so the caller must pass the text in lower case and the words must be lower
// case too.
bool isOneOf(const QString& lower, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (lower == QLatin1String(word))
            return true;
    }
    return false;
}

// The kind of moment a type holds: a date, a time of day, a time stamp, or none of them. Both the
// logical names (DATE, TIME, UTCTIME, TIMESTAMP, UTCDATETIME) and the dialects' cast names
// ("date", "timestamp without time zone", "timetz" ...) are read.
enum class Moment
{
    none,
    date,
    time,
    timestamp
};

Moment momentOf(const QString& type)
{
    const QString lower = type.trimmed().toLower();
    // Tested before the time case, because "timestamp" also starts with "time" and would be taken
    // for a time of day.
    if (lower.startsWith(QLatin1String("timestamp")) || lower.startsWith(QLatin1String("datetime"))
        || lower == QLatin1String("utcdatetime"))
        return Moment::timestamp;
    if (lower == QLatin1String("date"))
        return Moment::date;
    if (lower.startsWith(QLatin1String("time")) || lower == QLatin1String("utctime"))
        return Moment::time;
    return Moment::none;
}

// A type that holds no known moment counts as a time stamp, the fullest of the three.
PMLogical::DefaultKind currentOf(Moment moment)
{
    switch (moment) {
    case Moment::date:
        return PMLogical::defaultCurrentDate;
    case Moment::time:
        return PMLogical::defaultCurrentTime;
    case Moment::timestamp:
    case Moment::none:
        break;
    }
    return PMLogical::defaultCurrentTimestamp;
}

} // namespace

// Sorts a default's text into a kind that another dialect can write in its own words. It strips
// brackets and trailing casts first, then tries the kinds in turn. The order matters: 'now' and
// 'true' would also pass the later test for a quoted literal. The literal is written only when the
// result is defaultLiteral and may be null.
PMLogical::DefaultKind PMLogical::getDefaultKind(
    const QString& text, QString* literal, bool boolean, const QString& logicalType)
{
    // Tied to the end of the text, so a cast in the middle of an expression stays. It takes in
    // sizes and words behind them, as in "::timestamp(3) without time zone", and a final "[]".
    static const QRegularExpression cast(
        QStringLiteral("::[A-Za-z_][A-Za-z0-9_ ]*(\\([0-9, ]*\\))?[A-Za-z ]*(\\[\\])?\\s*$"));
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?$"));
    static const QRegularExpression quoted(QStringLiteral("^'([^']|'')*'$"));
    static const QRegularExpression timestamp(QStringLiteral("^current_timestamp\\s*(\\(\\s*[0-9]*\\s*\\))?$"));
    QString plain = withoutBrackets(text);
    // Casts after a literal ('x'::character varying, '-1'::integer) say nothing the target needs,
    // except the outermost one's kind of moment: ('now'::text)::date is today.
    Moment castTo = Moment::none;
    bool outermost = true;
    // Peels one cast a round, with brackets stripped again in between. For "now()::date" the first
    // round notes a date and leaves "now()", which is then classed as the current date.
    for (QRegularExpressionMatch match = cast.match(plain); match.hasMatch(); match = cast.match(plain)) {
        if (outermost)
            castTo = momentOf(match.captured(0).mid(2));
        outermost = false;
        plain = withoutBrackets(plain.left(match.capturedStart()));
    }
    // An explicit cast says more about the value than the column's type, so the logical type
    // counts only when the cast names no moment.
    const Moment held = castTo != Moment::none ? castTo : momentOf(logicalType);
    // A national or a unicode text is a text.
    if (plain.size() > 1 && (plain.at(0) == QLatin1Char('N') || plain.at(0) == QLatin1Char('n'))
        && plain.at(1) == QLatin1Char('\''))
        plain.remove(0, 1);
    const QString lower = plain.toLower();
    if (plain.isEmpty() || lower == QLatin1String("null"))
        return defaultNone;
    // Covers both ways to draw from a sequence: the call nextval('s') and the suffix form
    // s.nextval.
    if (lower.startsWith(QLatin1String("nextval(")) || lower.endsWith(QLatin1String(".nextval")))
        return defaultSequence;
    // The text 'now' that a date or time type reads as the moment it is read.
    if (lower == QLatin1String("'now'") && held != Moment::none)
        return currentOf(held);
    // A function that gives a full time stamp is narrowed to what the column holds: sysdate for a
    // DATE is the current date, for a TIMESTAMP the current time stamp.
    if (timestamp.match(lower).hasMatch()
        || isOneOf(lower,
            {"now()", "getdate()", "sysdate", "systimestamp", "localtimestamp", "localtimestamp()", "sysdatetime()",
                "transaction_timestamp()", "statement_timestamp()", "clock_timestamp()", "current_timestamp()"}))
        return held == Moment::date || held == Moment::time ? currentOf(held) : defaultCurrentTimestamp;
    if (isOneOf(lower, {"current_date", "current_date()", "curdate()"}))
        return defaultCurrentDate;
    if (isOneOf(lower, {"current_time", "current_time()", "curtime()", "localtime", "localtime()"}))
        return defaultCurrentTime;
    // A bare 1 means true only for a boolean column; for a number column it falls through and
    // becomes the literal 1. The same goes for 0 below.
    if (isOneOf(lower, {"true", "b'1'", "'t'", "'true'"}) || (boolean && isOneOf(lower, {"1", "'1'"})))
        return defaultTrue;
    if (isOneOf(lower, {"false", "b'0'", "'f'", "'false'"}) || (boolean && isOneOf(lower, {"0", "'0'"})))
        return defaultFalse;
    // Matched and returned in the original spelling, not in lower case, since the letters of a
    // quoted text are part of its value. The quotes stay on.
    if (number.match(plain).hasMatch() || quoted.match(plain).hasMatch()) {
        if (literal)
            *literal = plain;
        return defaultLiteral;
    }
    return defaultOther;
}

// Reduces a check to its bare condition with as few casts as possible: "CHECK ((qty >
// (0)::numeric))" becomes "qty > 0". A text without the CHECK keyword is taken as the condition
// itself.
QString PMLogical::getCheckCondition(const QString& check)
{
    static const QRegularExpression keyword(
        QStringLiteral("^\\s*CHECK\\s*(\\(.*\\))\\s*$"), QRegularExpression::CaseInsensitiveOption
            | QRegularExpression::DotMatchesEverythingOption);
    // Casts of numbers and texts to a number or text type say nothing another dialect needs.
    static const QRegularExpression numberCast(QStringLiteral(
        "\\(?(-?[0-9]+(\\.[0-9]+)?)\\)?::(numeric|integer|bigint|smallint|real|double precision)\\b"));
    static const QRegularExpression textCast(
        QStringLiteral("('([^']|'')*')::(text|character varying|bpchar|character)\\b"));
    const QRegularExpressionMatch match = keyword.match(check);
    QString condition = check.trimmed();
    // The pattern also matches "CHECK (a) OR (b)", where the first and the last bracket are no
    // pair; then the text is kept whole.
    if (match.hasMatch() && enclosedInBrackets(match.captured(1)))
        condition = match.captured(1);
    condition = withoutBrackets(condition);
    condition.replace(numberCast, QStringLiteral("\\1"));
    condition.replace(textCast, QStringLiteral("\\1"));
    // A date or a time written as a text and cast to its type is the text, which every dialect
    // compares with a date or time column; a time stamp of a zone other than UTC keeps its cast.
    static const QRegularExpression timeCast(QStringLiteral(
        "('(?:[^']|'')*')::(?:date|time|timestamp)(?:\\(\\d\\))?( with time zone| without time zone)?\\b"));
    static const QRegularExpression utc(QStringLiteral("(?:\\+00(?::00)?|Z)'$"));
    QString result;
    qsizetype done = 0;
    // The matches are positions in the condition, which stays unchanged while the result is built
    // beside it. The variable done marks how far the condition has been copied.
    for (auto it = timeCast.globalMatch(condition); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString literal = match.captured(1);
        // With a zone the cast may go only if the offset is UTC: '09:30+00'::time with time zone
        // becomes '09:30', while '09:30+02' keeps its cast. A skipped match does not move done, so
        // its text is copied later as it stands.
        if (match.captured(2) == QLatin1String(" with time zone")) {
            const QRegularExpressionMatch offset = utc.match(literal);
            if (!offset.hasMatch())
                continue;
            literal = literal.left(offset.capturedStart()) + QLatin1Char('\'');
        }
        result += condition.mid(done, match.capturedStart() - done) + literal;
        done = match.capturedEnd();
    }
    return result + condition.mid(done);
}

// Tells whether a condition uses syntax that another database may not read. Any of the marks
// settles it; otherwise a single call to a function outside the portable list does.
bool PMLogical::getCheckIsDialectSpecific(const QString& condition)
{
    // Casts, quoted names of one dialect, and calls of functions beyond the few every dialect has.
    static const QRegularExpression marks(QStringLiteral("::|`|\\[|\\]|~|\\bE'|\\|\\|"));
    if (marks.match(condition).hasMatch())
        return true;
    static const QRegularExpression call(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*\\("));
    // Words such as "in" and "and" are listed because a bracket after them looks like a call to
    // the pattern, as in "state in (1, 2)".
    static const QStringList portable {QStringLiteral("upper"), QStringLiteral("lower"), QStringLiteral("abs"),
        QStringLiteral("coalesce"), QStringLiteral("nullif"), QStringLiteral("in"), QStringLiteral("and"),
        QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("between")};
    QString bare = condition;
    // Texts between quotes are values, not syntax.
    bare.remove(QRegularExpression(QStringLiteral("'([^']|'')*'")));
    for (auto it = call.globalMatch(bare); it.hasNext();) {
        if (!portable.contains(it.next().captured(1).toLower()))
            return true;
    }
    return false;
}

// Gives the part after the last dot: "public.orders" becomes "orders", and a name without a dot is
// returned whole.
QString PMLogical::getBareName(const QString& name)
{
    return name.section(QLatin1Char('.'), -1);
}

// Drops the schema that the source database assumes by itself, so "public.orders" from a PGModel
// becomes "orders" while "sales.orders" keeps its schema. Case is ignored. Without a source, or
// with one of another class, the name is unchanged.
QString PMLogical::getNameWithoutImplicitSchema(const QString& name, PMModel* source)
{
    if (!source)
        return name;
    QString implicit;
    if (source->inherits("PGModel"))
        implicit = QStringLiteral("public.");
    else if (source->inherits("MSSModel"))
        implicit = QStringLiteral("dbo.");
    if (!implicit.isEmpty() && name.startsWith(implicit, Qt::CaseInsensitive))
        return name.mid(implicit.size());
    return name;
}

namespace {

// The quote that stands around a part of a catalog name in `model`'s names.
QChar catalogQuote(PMModel* model)
{
    return model && model->inherits("MYModel") ? QLatin1Char('`') : QLatin1Char('"');
}

} // namespace

// Brings a table name to one form for the logical model: the implied schema goes, and a name from
// a MYModel is split at its back quotes and joined again with the default quote. getTableName
// turns the quotes round again but adds no schema.
QString PMLogical::getEntityName(const QString& name, PMModel* source)
{
    const QString own = getNameWithoutImplicitSchema(name, source);
    const QChar quote = catalogQuote(source);
    if (quote == QLatin1Char('"'))
        return own;
    return PMScriptText::getCatalogName(PMScriptText::getCatalogParts(own, quote));
}

QString PMLogical::getTableName(const QString& entityName, PMModel* target)
{
    const QChar quote = catalogQuote(target);
    if (quote == QLatin1Char('"'))
        return entityName;
    return PMScriptText::getCatalogName(PMScriptText::getCatalogParts(entityName), quote);
}

// Gives the longest name the model's database takes, and through bytes whether that counts UTF-8
// bytes or characters. The result 0 means no limit is known, which doShortenNames takes as nothing
// to do. The pointer must not be null.
int PMLogical::getNameLimit(PMModel* model, bool* bytes)
{
    *bytes = false;
    if (!model)
        return 0;
    if (model->inherits("PGModel")) {
        *bytes = true;
        return 63;
    }
    if (model->inherits("ORAModel")) {
        *bytes = true;
        return 128;
    }
    if (model->inherits("MSSModel"))
        return 128;
    if (model->inherits("MYModel"))
        return 64;
    return 0;
}

namespace {

// The two counts differ outside ASCII: "größe" has 5 characters but 7 bytes.
qsizetype nameSize(const QString& name, bool bytes)
{
    return bytes ? name.toUtf8().size() : name.size();
}

// `name` without its last characters until it fits `limit`, never cutting a surrogate pair.
QString cutTo(QString name, qsizetype limit, bool bytes)
{
    // The size is measured anew after each cut, because the number of bytes per character varies
    // and the excess does not tell how many characters must go. A limit of 0 or less gives an
    // empty name.
    while (!name.isEmpty() && nameSize(name, bytes) > limit) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

} // namespace

// The names in the set must be in lower case, because candidates are looked up that way.
QString PMLogical::getShortName(const QString& name, int limit, bool bytes, const QSet<QString>& taken)
{
    return getShortName(name, limit, bytes, [&taken](const QString& lower) { return taken.contains(lower); });
}

// Cuts the name to the limit and numbers it from 2 while it is taken. With limit 8, "customer_id"
// becomes "customer"; if that is taken, the next try is "custom_2".
QString PMLogical::getShortName(
    const QString& name, int limit, bool bytes, const std::function<bool(const QString&)>& taken)
{
    QString result = cutTo(name, limit, bytes);
    for (int n = 2; taken(result.toLower()); ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        // Cuts the full name again and leaves room for the suffix, so numbers do not pile up as
        // "_2_3" and a longer number shortens the stem further.
        result = cutTo(name, limit - nameSize(suffix, bytes), bytes) + suffix;
    }
    return result;
}

namespace {

// The kinds of named objects whose names a database keeps in namespaces.
enum NameKind
{
    // Powers of two, so that a namespace can hold several kinds in one number and be tested with a
    // single bit operation.
    kindTable = 1,
    kindPrimaryKey = 2,
    kindUniqueKey = 4,
    kindForeignKey = 8,
    kindIndex = 16,
    kindCheck = 32
};

// A namespace of a database: the kinds of objects that share it, and whether it is one per
// schema or one per table.
struct NameSpace
{
    int kinds;
    bool perTable;
};

// The namespaces that `model`'s database keeps the names of tables, keys, indexes and checks in.
// PostgreSQL: tables and indexes (a primary or unique key is an index of its own name) are
// relations of their schema; constraints are named once in their table. Oracle: tables, indexes
// (a key's among them) and constraints each have a namespace of the schema. SQL Server: tables
// and constraints are objects of their schema; indexes (a key's among them) are named once in
// their table. MySQL: tables and foreign keys are named once in their database, indexes (a
// unique key's among them) and checks once in their table; a primary key is always PRIMARY.
QList<NameSpace> nameSpaces(PMModel* model)
{
    // A key's name can count in two namespaces, here as an index of the schema and as a constraint
    // of the table, and must then be free in both.
    if (model->inherits("PGModel"))
        return {{kindTable | kindPrimaryKey | kindUniqueKey | kindIndex, false},
            {kindPrimaryKey | kindUniqueKey | kindForeignKey | kindCheck, true}};
    if (model->inherits("ORAModel"))
        return {{kindTable, false}, {kindPrimaryKey | kindUniqueKey | kindIndex, false},
            {kindPrimaryKey | kindUniqueKey | kindForeignKey | kindCheck, false}};
    if (model->inherits("MSSModel"))
        return {{kindTable | kindPrimaryKey | kindUniqueKey | kindForeignKey | kindCheck, false},
            {kindPrimaryKey | kindUniqueKey | kindIndex, true}};
    // The primary key is in none of these, so its name cannot clash; it is still cut when too
    // long.
    if (model->inherits("MYModel"))
        return {{kindTable, false}, {kindForeignKey, false}, {kindUniqueKey | kindIndex, true}, {kindCheck, true}};
    // A class added to getNameLimit needs its namespaces here as well; otherwise its names would
    // be shortened but not checked for duplicates.
    return {};
}

// A named object of the model as the namespaces see it.
struct Named
{
    MVCModel* object;
    // The column whose check this is (the object is then the column).
    bool check;
    // A single NameKind value, not a combination.
    int kind;
    // May be null for a key or index without a table; schemaOf then gives an empty schema.
    PMTableBase* table;
    // Its name, without the schema for a table.
    QString name;
    // The groups it is named in, one for each namespace of its kind.
    QList<QString> groups;
};

// The schema part of a table's name, in lower case ("" where it has none).
QString schemaOf(PMTableBase* table, QChar quote)
{
    if (!table)
        return QString();
    QStringList parts = PMScriptText::getCatalogParts(table->getName(), quote);
    // The last part is the table's own name and what remains is the schema: "Sales.Orders" gives
    // "sales".
    if (!parts.isEmpty())
        parts.removeLast();
    return parts.join(QLatin1Char('.')).toLower();
}

} // namespace

// Makes the names fit the model's database in four steps: collect the named objects, sort them
// into groups that share a namespace, settle the names group by group, then shorten columns.
// Whoever comes first in the collected order keeps its name. A null model has limit 0 and returns
// before it is used.
void PMLogical::doShortenNames(PMModel* model)
{
    bool bytes = false;
    const int limit = getNameLimit(model, &bytes);
    if (limit <= 0)
        return;
    const QChar quote = model->inherits("MYModel") ? QLatin1Char('`') : QLatin1Char('"');
    auto report = [model, limit, bytes](const QString& before, const QString& after) {
        doWarn(model,
            (bytes ? QCoreApplication::translate("PMModel", "%1 shortened to %2: this database takes names of at "
                                                            "most %3 bytes")
                   : QCoreApplication::translate("PMModel", "%1 shortened to %2: this database takes names of at "
                                                            "most %3 characters"))
                .arg(before, after)
                .arg(limit),
            "PMLogical", __LINE__);
    };
    auto reportTaken = [model](const QString& before, const QString& after) {
        doWarn(model,
            QCoreApplication::translate("PMModel",
                "%1 renamed to %2: this database takes the name once, and another object of the same "
                "namespace has it")
                .arg(before, after),
            "PMLogical", __LINE__);
    };
    const QList<MVCModel*> tables = [model] {
        QList<MVCModel*> list;
        for (MVCModel* m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1))
            list << m;
        return list;
    }();

    // Every named object in order: tables first, so that they keep their names before keys,
    // indexes and checks. A key's own index of the key's name is the key's.
    QList<Named> named;
    for (MVCModel* table : tables) {
        const QStringList parts = PMScriptText::getCatalogParts(table->getName(), quote);
        if (!parts.isEmpty())
            named.append({table, false, kindTable, static_cast<PMTableBase*>(table), parts.last(), {}});
    }
    // These indexes are left out of the list, as they would clash with their own key; they are
    // renamed together with it further down.
    QSet<MVCModel*> keyIndexes;
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto* key = static_cast<PMKey*>(object);
        const int kind = key->getForeign() ? kindForeignKey : key->getPrimary() ? kindPrimaryKey : kindUniqueKey;
        named.append({key, false, kind, key->getChildTableObject(), key->getName(), {}});
        if (PMIndex* index = key->getIndex()) {
            if (index->getName().compare(key->getName(), Qt::CaseInsensitive) == 0)
                keyIndexes.insert(index);
        }
    }
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        if (!keyIndexes.contains(object))
            named.append({object, false, kindIndex, static_cast<PMIndex*>(object)->getTable(), object->getName(), {}});
    }
    for (MVCModel* object : tables) {
        auto* table = static_cast<PMTableBase*>(object);
        for (MVCModel* column : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), 1)) {
            const QString name = static_cast<PMColumn*>(column)->getServerCheckName();
            if (!name.isEmpty())
                named.append({column, true, kindCheck, table, name, {}});
        }
    }

    // Each object's groups, and the names that each group holds before any change.
    const QList<NameSpace> spaces = nameSpaces(model);
    QHash<QString, QSet<QString>> original;
    // The groups are fixed before any renaming. They stay valid because a table's renaming changes
    // its last part and not its schema.
    for (Named& item : named) {
        const QString schema = schemaOf(item.table, quote);
        for (int i = 0; i < spaces.size(); ++i) {
            if (!(spaces[i].kinds & item.kind))
                continue;
            // The namespace's number starts the group's name, so one schema gives separate groups
            // in separate namespaces: "0:hr" for the tables of an ORAModel, "1:hr" for its
            // indexes.
            QString group = QString::number(i) + QLatin1Char(':');
            // The table's address identifies it even after its name has changed.
            if (spaces[i].perTable)
                group += QString::number(reinterpret_cast<quintptr>(item.table), 16);
            else
                group += schema;
            item.groups << group;
            original[group].insert(item.name.toLower());
        }
    }

    // The names settled so far, as opposed to those in original, which include objects still
    // waiting for their turn.
    QHash<QString, QSet<QString>> claimed;
    for (Named& item : named) {
        const QString lower = item.name.toLower();
        const bool tooLong = nameSize(item.name, bytes) > limit;
        bool taken = false;
        for (const QString& group : std::as_const(item.groups))
            taken = taken || claimed.value(group).contains(lower);
        // A name is kept if it fits and no earlier object claimed it in one of its groups. It is
        // claimed at once so that later objects see it.
        if (!tooLong && !taken) {
            for (const QString& group : std::as_const(item.groups))
                claimed[group].insert(lower);
            continue;
        }
        // A new name that no object of its groups has or had.
        const QString after = getShortName(item.name, limit, bytes, [&](const QString& candidate) {
            for (const QString& group : std::as_const(item.groups)) {
                // Names of objects still to come are avoided too, so that one renaming does not
                // cause another. With keys "uq", "uq" and "uq_2" in one group, the second becomes
                // "uq_3" and the third keeps its name.
                if (claimed.value(group).contains(candidate)
                    || (candidate != lower && original.value(group).contains(candidate)))
                    return true;
            }
            return false;
        });
        for (const QString& group : std::as_const(item.groups))
            claimed[group].insert(after.toLower());
        QString before;
        QString now;
        if (item.kind == kindTable) {
            before = item.object->getName();
            QStringList parts = PMScriptText::getCatalogParts(before, quote);
            // The list has a last part, because tables whose name gives no parts were not
            // collected. The schema parts before it stay.
            parts.last() = after;
            item.object->setName(PMScriptText::getCatalogName(parts, quote));
            now = item.object->getName();
        } else if (item.check) {
            auto* column = static_cast<PMColumn*>(item.object);
            const QString path = item.table->getName() + QLatin1Char('.');
            before = path + item.name;
            now = path + after;
            column->setServerCheckName(after);
        } else {
            before = item.name;
            now = after;
            item.object->setName(after);
            // At this point the kind is a key's or an index's, so after this test the object is a
            // primary or unique key and the cast holds. Its index was left out of the list and
            // would otherwise keep the old name.
            if (item.kind != kindForeignKey && item.kind != kindIndex) {
                if (PMIndex* index = static_cast<PMKey*>(item.object)->getIndex()) {
                    if (keyIndexes.contains(index))
                        index->setName(after);
                }
            }
        }
        // A name that is both too long and taken is reported as shortened.
        if (tooLong)
            report(before, now);
        else
            reportTaken(before, now);
    }

    // Columns come last and apart from the groups: they are checked for length alone, and their
    // new names need to be unique just within the table.
    const auto keys = model->getModels(QString(), QString(), QStringLiteral("PMKey"), -1);
    for (MVCModel* object : tables) {
        auto* table = static_cast<PMTableBase*>(object);
        // Holds all column names of the table before the first cut, so a shortened name cannot
        // meet a column that comes later.
        QSet<QString> columnsTaken;
        const std::list<MVCModel*> columns = table->getModels(QString(), QString(), QStringLiteral("PMColumn"), 1);
        for (MVCModel* column : columns)
            columnsTaken.insert(column->getName().toLower());
        for (MVCModel* column : columns) {
            if (nameSize(column->getName(), bytes) <= limit)
                continue;
            // Keys and indexes refer to a column by name, so the old name is needed to find those
            // references after the column has changed.
            const QString before = column->getName();
            const QString after = getShortName(before, limit, bytes, columnsTaken);
            columnsTaken.insert(after.toLower());
            column->setName(after);
            // The keys of the table and those that refer to it, and its indexes, name it anew.
            for (MVCModel* k : keys) {
                auto* key = static_cast<PMKey*>(k);
                const bool child = key->getChildTableObject() == table;
                // A foreign key from a table to itself is child and parent at once, so both sides
                // of its pairs are checked.
                const bool parent = key->getForeign() && key->getParentTableObject() == table;
                if (!child && !parent)
                    continue;
                for (MVCModel* p : key->getRefExpressionColumns()) {
                    auto* pair = static_cast<PMRefExpression*>(p);
                    if (child && pair->getChildColumn() == before)
                        pair->setChildColumn(after);
                    if (parent && pair->getParentColumn() == before)
                        pair->setParentColumn(after);
                }
            }
            for (MVCModel* index : table->getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
                for (MVCModel* indexColumn : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1)) {
                    if (indexColumn->getName() == before)
                        indexColumn->setName(after);
                }
            }
            report(table->getName() + QLatin1Char('.') + before, table->getName() + QLatin1Char('.') + after);
        }
    }
}

// Writes the message to the debug channel in any case, and to the object's messages if there is an
// object. The fixed "%s" format keeps a percent sign in a name from being read as a format.
void PMLogical::doWarn(MVCModel* object, const QString& message, const char* source, int line)
{
    vtDiag(DiagChannel::Debug, source, line, "%s", qPrintable(message));
    if (object)
        object->doMessageGeneral(QStringLiteral("WARNING"), message);
}

// Gives "orders.id", or just "id" for a column without a table.
QString PMLogical::getColumnPath(PMColumn* column)
{
    PMTableBase* table = column->getTable();
    return (table ? table->getName() + QLatin1Char('.') : QString()) + column->getName();
}

// The names keep the order in which the model lists the columns, which getIndexFate relies on when
// it compares with a foreign key.
QStringList PMLogical::getIndexColumns(PMIndex* index)
{
    QStringList names;
    for (MVCModel* column : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1))
        names << column->getName();
    return names;
}

// Decides what becomes of an index in the logical model, and the first rule that applies wins. An
// index that a key implies is reported as the key's before uniqueness is looked at, so it does not
// turn into a second identifier.
PMLogical::IndexFate PMLogical::getIndexFate(PMIndex* index)
{
    PMTableBase* table = index->getTable();
    const QStringList names = getIndexColumns(index);
    if (!table || names.isEmpty())
        return indexNotCarried;
    // An entry that names no column of the table, such as an expression, has no counterpart to
    // carry over.
    for (const QString& name : names) {
        if (!table->getColumn(name))
            return indexNotCarried;
    }
    if (index->isUsedByPMKey())
        return indexOfKey;
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
        auto* key = static_cast<PMKey*>(object);
        QStringList columns;
        for (MVCModel* pair : key->getRefExpressionColumns())
            columns << static_cast<PMRefExpression*>(pair)->getChildColumn();
        // A key's columns in any order are the key's; a foreign key's only in its order, and only
        // for an index that asks for no uniqueness.
        if (key->getForeign()) {
            if (columns == names && !index->getUnique())
                return indexOfKey;
            continue;
        }
        // Sorted copies compare the columns as a set: an index on (b, a) matches a unique key on
        // (a, b). The originals keep their order for the foreign keys still to be compared.
        QStringList sortedColumns = columns;
        QStringList sortedNames = names;
        sortedColumns.sort();
        sortedNames.sort();
        if (sortedColumns == sortedNames)
            return indexOfKey;
    }
    return index->getLogicalUnique() ? indexAsIdentifier : indexNotCarried;
}

// Returns the base name or the first free numbered form: with "ix" and "ix_2" in the model it
// gives "ix_3". Case is ignored. The index being named is passed as except so that its present
// name does not count against it; without a model the base is returned.
QString PMLogical::getUnusedIndexName(PMModel* model, const QString& base, MVCModel* except)
{
    QSet<QString> taken;
    if (model) {
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
            if (object != except)
                taken.insert(object->getName().toLower());
        }
    }
    QString name = base;
    for (int n = 2; taken.contains(name.toLower()); ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    return name;
}

// Sums up what was left behind in one warning and stays silent when there is nothing. The note
// follows the word "carried" directly, so it must bring its own leading blank or comma.
void PMLogical::doReportNotCarried(
    MVCModel* object, const char* one, const char* many, const QStringList& names, const QString& note)
{
    if (names.isEmpty())
        return;
    const QString kind = QCoreApplication::translate("PMModel", names.size() == 1 ? one : many);
    // At most three names are shown: five give the first three and an ellipsis, exactly three give
    // no ellipsis.
    QStringList first = names.mid(0, 3);
    if (names.size() > 3)
        first << QStringLiteral("\u2026");
    doWarn(object,
        QCoreApplication::translate("PMModel", "%1 %2 not carried%3: %4")
            .arg(QString::number(names.size()), kind, note, first.join(QStringLiteral(", "))),
        "PMLogical", __LINE__);
}

void PMLogical::doRenameDomainsNamedAsTypes(PMModel* model)
{
    const std::list<MVCModel*> domains = model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1);
    // All domain names are gathered first, so that a new name cannot match a domain that comes
    // later in the loop.
    QSet<QString> names;
    for (MVCModel* domain : domains)
        names.insert(domain->getName().toLower());
    for (MVCModel* object : domains) {
        auto* domain = static_cast<PMDomain*>(object);
        if (!domain->getNamedAsDataType())
            continue;
        const QString before = domain->getName();
        QString after;
        // The empty start value forces the first round. A candidate must be free among the domains
        // and must not be a data type itself: "money" becomes "money_2", or "money_3" if that is
        // in use.
        for (int n = 2; after.isEmpty() || names.contains(after.toLower()) || model->getDataType(after); ++n)
            after = before + QLatin1Char('_') + QString::number(n);
        names.insert(after.toLower());
        domain->setName(after);
        doWarn(model,
            QCoreApplication::translate("PMModel",
                "%1 renamed to %2: this database has a data type of that name, which the domain's "
                "statements and columns would name instead")
                .arg(before, after),
            "PMLogical", __LINE__);
    }
}

// Chooses a text type wide enough for the longest value. The values "new", "paid" and "shipped"
// with limit 4000 give the plain text type and length "7". Longer values get the long type with
// its own length; length is written in both cases and must not be null.
QString PMLogical::getTextForValues(const QStringList& values, const QString& text, int limit, bool bytes,
    const QString& longText, const QString& longLength, QString* length)
{
    qsizetype longest = 0;
    for (const QString& value : values)
        longest = std::max(longest, bytes ? value.toUtf8().size() : value.size());
    // A list that is empty or holds only empty texts gives no width to go by, so it takes the long
    // type as well.
    if (longest > 0 && longest <= limit) {
        *length = QString::number(longest);
        return text;
    }
    *length = longLength;
    return longText;
}

// Reports a replacement type that the caller has chosen; it changes nothing in the model itself.
void PMLogical::doReportUnknownTaken(MVCModel* object, const QString& path, const QString& taken, const QString& type)
{
    doWarn(object,
        QCoreApplication::translate("PMModel", "%1 takes %2: its type %3 is unknown to this database")
            .arg(path, taken, type),
        "PMLogical", __LINE__);
}
