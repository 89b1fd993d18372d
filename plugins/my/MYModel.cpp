/*
 * Gives the generic physical model its MySQL behaviour. The constructor installs the grammar, that
 * is the feature flags and the data type list, and the getNew... factories then create the MySQL
 * object classes and attach them to their folder's tree row; reading XML elements goes through the
 * same factories. When a script is written, getSQL works out the model's own database once and
 * keeps it in ownDatabaseOfScript, where getScriptName and getScriptText find it while the base
 * class writes the statements. The getSQLDrop... methods only choose or reorder the objects and
 * leave the statement text to the base class, apart from the foreign key switch around the table
 * drops.
 */
#include "MYModel.h"

#include "MVCContainer.h"
#include "MYColumn.h"
#include "MYDomain.h"
#include "MYFunction.h"
#include "MYProcedure.h"
#include "MYReference.h"
#include "MYSql.h"
#include "MYTable.h"
#include "MYTrigger.h"
#include "MYView.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"

#include <QDomElement>
#include <QtDebug>
#include <algorithm>

namespace {

// The null pointer ends the array: getDefaultValues hands it out without a length, so new entries
// have to go before the null.
const char* MYDefaultValues[] = {"<default value>", "NULL", nullptr};

// The leading space is part of the text, because the sentence is appended directly behind the full
// stop of an explanation.
const char* const displaySize
    = " <B>n</B> Indicates the maximum display size. The maximum legal display size is 255.";

// The MySQL data types: name, syntax and explanation, in the grammar's order. An explanation
// that ends with "+" gets the display-size sentence.
const char* const myTypes[][3] = {
    {"TINYINT", "TINYINT(n)",
        "A very small integer. The signed range is -128 to 127. The unsigned range is 0 to 255.+"},
    {"BIT", "BIT", "Synonym for TINYINT(1)"},
    {"BOOL", "BOOL", "Synonym for TINYINT(1)"},
    {"SMALLINT", "SMALLINT(n)",
        "A small integer. The signed range is -32768 to 32767. The unsigned range is 0 to 65535.+"},
    {"MEDIUMINT", "MEDIUMINT(n)",
        "A medium-size integer. The signed range is -8388608 to 8388607. The unsigned range is 0 to "
        "16777215.+"},
    {"INT", "INT(n)",
        "A normal-size integer. The signed range is -2147483648 to 2147483647. The unsigned range is 0 to "
        "4294967295.+"},
    {"INTEGER", "INTEGER(n)", "This is a synonym for INT.+"},
    {"BIGINT", "BIGINT(n)",
        "A large integer. The signed range is -9223372036854775808 to 9223372036854775807. The unsigned "
        "range is 0 "
        "to 18446744073709551615.+"},
    {"FLOAT", "FLOAT(n,s)", nullptr},
    {"DOUBLE", "DOUBLE(n,s)",
        "A normal-size (double-precision) floating-point number. Allowable values are "
        "-1.7976931348623157E+308 to "
        "-2.2250738585072014E-308, 0, and 2.2250738585072014E-308 to 1.7976931348623157E+308. If UNSIGNED is "
        "specified, negative values are disallowed. <B>n</B> is the display width and <B>s</B> the number of "
        "decimals. DOUBLE without arguments, or FLOAT(p) with p from 25 to 53, stands for a double-precision "
        "floating-point number.+"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION(n,s)", "Synonym for DOUBLE."},
    {"REAL", "REAL(n,s)", "Synonym for DOUBLE."},
    {"DECIMAL", "DECIMAL(n,s)",
        "An unpacked floating-point number, stored as a string with one character for each digit of the "
        "value. "
        "The decimal point and, for negative numbers, the minus sign are not counted in <B>n</B>, but room "
        "is "
        "reserved for them. If <B>s</B> is 0, values have no decimal point or fractional part. The maximum "
        "range "
        "is the same as for DOUBLE, limited by the chosen <B>n</B> and <B>s</B>. If UNSIGNED is specified, "
        "negative values are disallowed. If <B>s</B> is omitted, the default is 0; if <B>n</B> is omitted, "
        "the "
        "default is 10. Before MySQL 3.23, <B>n</B> had to include the space for the sign and the decimal "
        "point.+"},
    {"DEC", "DEC(n,s)", "Synonym for DECIMAL."},
    {"NUMERIC", "NUMERIC(n,s)", nullptr},
    {"DATE", "DATE",
        "A date. The supported range is '1000-01-01' to '9999-12-31'. MySQL displays DATE values in "
        "'YYYY-MM-DD' "
        "format, but allows you to assign values to DATE columns using either strings or numbers."},
    {"DATETIME", "DATETIME",
        "A date and time combination. The supported range is '1000-01-01 00:00:00' to '9999-12-31 23:59:59'. "
        "MySQL displays DATETIME values in 'YYYY-MM-DD HH:MM:SS' format, but allows you to assign values to "
        "DATETIME columns using either strings or numbers."},
    {"TIMESTAMP", "TIMESTAMP(n)",
        "A timestamp. The range is '1970-01-01 00:00:00' to partway through the year 2037. Up to MySQL 4.0 a "
        "TIMESTAMP value is displayed in the 14, 12, 8 or 6 digit format that <B>n</B> selects (14 when "
        "<B>n</B> "
        "is missing); from MySQL 4.1 it is displayed as a 'YYYY-MM-DD HH:MM:SS' string (add +0 to get a "
        "number), "
        "and the server option --new of MySQL 4.0.12 gives the 4.1 behaviour. A TIMESTAMP column is set to "
        "the "
        "time of the most recent INSERT or UPDATE when no value is given, and to the current time when NULL "
        "is "
        "assigned. <B>n</B> affects only the display: the value always takes 4 bytes. TIMESTAMP(8) and "
        "TIMESTAMP(14) are reported as numbers, the other lengths as strings."},
    {"TIME", "TIME",
        "A time. The range is '-838:59:59' to '838:59:59'. MySQL displays TIME values in 'HH:MM:SS' format, "
        "but "
        "allows you to assign values to TIME columns using either strings or numbers."},
    {"YEAR", "YEAR(n)",
        "A year in 2- or 4-digit format, chosen by <B>n</B> (the default is 4-digit). The allowable values "
        "are "
        "1901 to 2155 and 0000 in the 4-digit format, and 1970 to 2069 (written 70 to 69) in the 2-digit "
        "format. "
        "MySQL displays YEAR values in YYYY format, but allows you to assign values to YEAR columns using "
        "either "
        "strings or numbers. Not available before MySQL 3.22."},
    {"CHAR", "CHAR(n)",
        "A fixed-length string that is always right-padded with spaces to the specified length when stored. "
        "<B>n</B> ranges from 0 to 255 characters (1 to 255 before MySQL 3.23). Trailing spaces are removed "
        "when "
        "the value is retrieved. CHAR values are sorted and compared without regard to case in the default "
        "character set unless the BINARY keyword is given. NATIONAL CHAR (NCHAR) is the SQL-99 way to say "
        "that "
        "the column uses the default character set, which MySQL does anyway. CHAR is short for CHARACTER. "
        "CHAR(0) is allowed; a nullable CHAR(0) column holds only NULL or the empty string and takes one "
        "bit."},
    {"VARCHAR", "VARCHAR(n)",
        "A variable-length string. Trailing spaces are removed when the value is stored (unlike standard "
        "SQL). <B>n</B> ranges from 0 to 255 characters (1 to 255 before MySQL 4.0.2). VARCHAR "
        "values "
        "are sorted and compared without regard to case unless the BINARY keyword is given. VARCHAR is short "
        "for "
        "CHARACTER VARYING."},
    {"TINYTEXT", "TINYTEXT", "Text column with a maximum length of 255 (2^8 - 1) characters."},
    {"TEXT", "TEXT", "Text column with a maximum length of 65535 (2^16 - 1) characters."},
    {"MEDIUMTEXT", "MEDIUMTEXT", "Text column with a maximum length of 16777215 (2^24 - 1) characters."},
    {"LONGTEXT", "LONGTEXT",
        "Text column with a maximum length of 4294967295 (2^32 - 1) characters. Note that because the "
        "server/client protocol and MyISAM tables has currently a limit of 16M per communication packet / "
        "table "
        "row, you can't yet use this the whole range of this type."},
    {"TINYBLOB", "TINYBLOB", "Binary column with a maximum length of 255 (2^8 - 1) characters."},
    {"BLOB", "BLOB", "Binary column with a maximum length of 65535 (2^16 - 1) characters."},
    {"MEDIUMBLOB", "MEDIUMBLOB", "Binary column with a maximum length of 16777215 (2^24 - 1) characters."},
    {"LONGBLOB", "LONGBLOB",
        "Binary column with a maximum length of 4294967295 (2^32 - 1) characters. Note that because the "
        "server/client protocol and MyISAM tables has currently a limit of 16M per communication packet / "
        "table "
        "row, you can't yet use this the whole range of this type."},
    {"ENUM", "ENUM",
        "An enumeration. A string object that can have only one value, chosen from the list of values. An "
        "ENUM "
        "can have a maximum of 65535 distinct values."},
    {"SET", "SET",
        "A set. A string object that can have zero or more values, each of which must be chosen from the "
        "list of "
        "values. A SET can have a maximum of 64 members."},
};

// Builds the HTML help text of one row of myTypes: the name in bold, then the explanation as a
// paragraph. BIT, for example, becomes "<B>BIT</B><P>Synonym for TINYINT(1)</P>". FLOAT and
// NUMERIC have a null explanation in the table and get their text from the two branches by name;
// another row with a null explanation would show an empty paragraph.
QString getTypeDescription(const char* const type[3])
{
    const QString name = QString::fromLatin1(type[0]);
    // FLOAT has two forms with different meanings, FLOAT(p) and FLOAT(n,s), so it needs two headed
    // paragraphs, which the one-heading layout at the end of the function cannot give.
    if (name == QLatin1String("FLOAT"))
        return QStringLiteral(
                   "<B>FLOAT(p)</B><P>A floating-point number. A precision p up to 24 gives a "
                   "single-precision "
                   "number, 25 to 53 a double-precision number.</P><B>FLOAT(n,s)</B><P>A small "
                   "(single-precision) floating-point number. Allowable values are -3.402823466E+38 to "
                   "-1.175494351E-38, 0, and 1.175494351E-38 to 3.402823466E+38. If UNSIGNED is specified, "
                   "negative values are disallowed.")
            + QString::fromLatin1(displaySize) + QStringLiteral("</P>");
    if (name == QLatin1String("NUMERIC"))
        return QStringLiteral("<B>NUMERIC</B><P>Synonym for DECIMAL.</P>") + QString::fromLatin1(displaySize);
    QString explanation = QString::fromLatin1(type[2]);
    // The "+" is only a marker and must not reach the user. For TINYINT the text ends in "0 to
    // 255.+"; chop leaves "0 to 255." and the display-size sentence follows it. A text without the
    // marker, such as that of DATE, passes through unchanged.
    if (explanation.endsWith(QLatin1Char('+'))) {
        explanation.chop(1);
        explanation += QString::fromLatin1(displaySize);
    }
    return QStringLiteral("<B>") + name + QStringLiteral("</B><P>") + explanation + QStringLiteral("</P>");
}

// Lists a new object under the model folder's tree row.
template<typename Object> Object* listed(Object* object, MVCContainer* folder)
{
    // The folder is dereferenced without a test, so it has to exist before a factory is called.
    // The object comes back with its own type, which lets a factory create, list and return it in
    // one expression.
    object->setListViewItem(folder->getListViewItem());
    return object;
}

} // namespace

// The virtual call to setGrammar resolves to this class's version while the constructor runs, and
// so does setGrammarCore inside it. A subclass that overrides either of them has to call its own
// version from its own constructor.
MYModel::MYModel(MVCContainer* parent)
    : PMModel(parent)
{
    setGrammar(grammarCore);
    stringHighlight = QStringLiteral("MY/SQL");
    // The two flags are combined into one value, so both key kinds are switched on in a single
    // call.
    setCreateOption(true, createCompactPrimaryKeys | createCompactUniqueKeys);
    setColumnCreateOption(9);
}

MYModel::~MYModel() = default;

// Works in two steps, first a reset and then the MySQL settings. The reset comes first because
// setGrammarCore only sets flags and appends types; it does not empty the type list itself.
void MYModel::setGrammar(int grammar)
{
    // The base gets grammarNone whatever the argument is, so the MySQL settings come from
    // setGrammarCore alone and not from a grammar of the base class.
    PMModel::setGrammar(grammarNone);
    // Comments in scripts are off unless a grammar is installed; setGrammarCore switches them on
    // again, so this line has to stay before that call.
    setScriptCreateComments(false);
    if (grammar == grammarCore)
        setGrammarCore();
}

void MYModel::setGrammarCore()
{
    setScriptCreateComments(true);
    // Domains are marked as unsupported here, yet getNewDomain still creates them, so this flag
    // must not be taken as proof that a model holds none.
    bSupportsSequences = false;
    bSupportsProcedures = true;
    bSupportsFunctions = true;
    bSupportsDomains = false;
    bSupportsInheritance = false;
    bSupportsViews = true;
    bSupportsReferences = true;
    bSupportsTriggers = true;
    bSupportsComments = true;
    // Iterating by reference keeps each row an array of three pointers, which is the type
    // getTypeDescription takes. The types are appended in table order, so moving a row in myTypes
    // moves the type in listDataTypes as well.
    for (const auto& type : myTypes)
        listDataTypes.append(new PMDataType(QStringList(QString::fromLatin1(type[0])),
            QString::fromLatin1(type[1]), getTypeDescription(type), 0));
}

// Each class adds its rules to the one list that getValidationList returns, so the calls build on
// each other. A class whose rules should take part in the check of a MySQL model needs its own
// line here, and MYColumn has to remain the only column class called, or generic column rules
// would come on top of the MySQL ones.
void MYModel::getValidations(MVCModel::enumValidationLevels level)
{
    std::list<FGWProperty*>* list = getValidationList();
    PMModel::getValidations(level, list);
    PMReference::getValidations(level, list);
    PMRule::getValidations(level, list);
    PMDomain::getValidations(level, list);
    PMTableBase::getValidations(level, list);
    MYColumn::getValidations(level, list);
    PMKey::getValidations(level, list);
    PMIndex::getValidations(level, list);
    PMIndexColumn::getValidations(level, list);
    PMRefExpression::getValidations(level, list);
}

// Creates the object for one XML element and lets it read its own contents. On success *object is
// set and the result is true; for an unknown tag, or a kind whose factory refuses, *object is null
// and the result is false. *reused is written here only when an existing domain is taken over.
bool MYModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    // The base has the first say, so a tag it accepts never reaches the MySQL names below.
    if (PMModel::doLoadObject(object, reused, element, merge))
        return true;
    const QString tag = element->tagName();
    MVCModel* made = nullptr;
    if (tag == QLatin1String("MYTable"))
        made = getNewTable(QPoint(0, 0));
    else if (tag == QLatin1String("MYReference"))
        made = getNewReference(QPoint(0, 0));
    else if (tag == QLatin1String("MYView"))
        made = getNewView(QPoint(0, 0));
    else if (tag == QLatin1String("MYDomain")) {
        // Only domains are looked up when merging; the other MySQL tags create a new object each
        // time. If no domain matches the element, control falls through to getNewDomain.
        if (merge) {
            if (MVCModel* existing = getModel(element)) {
                *object = existing;
                *reused = true;
                // Leaves before the doLoad call at the end, so this method does not read the
                // element into the domain that was found.
                return true;
            }
        }
        made = getNewDomain();
    } else if (tag == QLatin1String("MYFunction"))
        made = getNewFunction();
    else if (tag == QLatin1String("MYProcedure"))
        made = getNewProcedure();
    else if (tag == QLatin1String("MYTrigger"))
        made = getNewTrigger();
    else {
        // Names the tag in the debug output, since the element is otherwise dropped without a
        // trace.
        qDebug("[%s][%d] Unknown XML element discarded (%s)", "MYModel.cpp", __LINE__, qPrintable(tag));
        *object = nullptr;
        return false;
    }
    *object = made;
    // The factories for views, functions, procedures and triggers return null when the model does
    // not support the kind, so the pointer has to be tested before doLoad is called on it.
    if (!made)
        return false;
    made->doLoad(element);
    return true;
}

// Runs in two passes, because a column can take over the type of the column it refers to only once
// the base has created the tables, columns and keys. The result is that of the base; the second
// pass does not change it.
bool MYModel::doLoad(LMModel* logical)
{
    const bool loaded = PMModel::doLoad(logical);
    // The class name given to getModels is what makes the static_cast to PMKey below valid, so the
    // two have to be changed together.
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto* key = static_cast<PMKey*>(object);
        PMTableBase* child = key->getChildTableObject();
        PMTableBase* parent = key->getParentTableObject();
        // Primary and unique keys refer to no other table, and a foreign key that lacks one of its
        // two tables has no column pairs to compare, so both are passed over.
        if (!key->getForeign() || !child || !parent)
            continue;
        // A key over several columns has one pair for each of them, and each pair is treated on
        // its own: a key on (a, b) may find a numbered column behind a and an ordinary one behind
        // b.
        for (MVCModel* p : key->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(p);
            // qobject_cast yields null for a null pointer as well as for a column of another
            // class, so the one test below covers both a column that is not found and one that is
            // not a MYColumn.
            auto* column = qobject_cast<MYColumn*>(child->getColumn(pair->getChildColumn()));
            if (column)
                column->doTakeNumberedKeyType(qobject_cast<MYColumn*>(parent->getColumn(pair->getParentColumn())));
        }
    }
    return loaded;
}

PMTableNormal* MYModel::getNewTable(const QPoint& pos)
{
    return listed(new MYTable(pos, this), getFolderTables());
}

PMView* MYModel::getNewView(const QPoint& pos)
{
    // The test comes before the allocation, so a refused view leaves nothing behind to delete.
    // Callers have to expect null, as doLoadObject does.
    if (!getSupportsViews()) {
        qDebug("%s:%d allocating View, but model does not support it", "MYModel.cpp", __LINE__);
        return nullptr;
    }
    return listed(new MYView(pos, this), getFolderViews());
}

PMReference* MYModel::getNewReference(const QPoint& pos)
{
    return listed(new MYReference(pos, this), getFolderReferences());
}

PMProcedure* MYModel::getNewProcedure()
{
    if (!getSupportsProcedures()) {
        qDebug("%s:%d allocating Procedure, but model does not support it", "MYModel.cpp", __LINE__);
        return nullptr;
    }
    return listed(new MYProcedure(this, nullptr), getFolderProcedures());
}

PMFunction* MYModel::getNewFunction()
{
    if (!getSupportsFunctions()) {
        qDebug("%s:%d allocating Function, but model does not support it", "MYModel.cpp", __LINE__);
        return nullptr;
    }
    return listed(new MYFunction(this, nullptr), getFolderFunctions());
}

PMDomain* MYModel::getNewDomain()
{
    // There is no support test here, unlike in the factories for views, routines and triggers:
    // with bSupportsDomains set to false such a test would refuse the domains that doLoadObject
    // has to create for "MYDomain" elements.
    return listed(new MYDomain(this, nullptr), getFolderDomains());
}

PMTableDerived* MYModel::getNewTableDerived(const QPoint&)
{
    return nullptr;
}

PMSequence* MYModel::getNewSequence()
{
    return nullptr;
}

PMTrigger* MYModel::getNewTrigger()
{
    if (!getSupportsTriggers()) {
        qDebug("%s:%d allocating Trigger, but model does not support it", "MYModel.cpp", __LINE__);
        return nullptr;
    }
    return listed(new MYTrigger(this, nullptr), getFolderTriggers());
}

// Children before their parents where the references allow an order. Tables that reference each
// other (or are referenced from outside the model) cannot be dropped in any order while the server
// checks foreign keys, so the checks are off for the drops and back as they were after them.
QString MYModel::getSQLDropTables(ModelList& list)
{
    // getCreateOrder puts a referenced table before the tables that refer to it, so reversing its
    // result gives the drop order. If orders refers to customers, the create order is customers,
    // orders and the drop order is orders, customers.
    ModelList ordered = getCreateOrder(list);
    QString text;
    // A result of another length does not hold each table exactly as the list does. The list is
    // then used in its given order, so that no table loses its DROP statement; the disabled
    // foreign key checks make that order acceptable to the server.
    if (ordered.size() != list.size()) {
        text = PMModel::getSQLDropTables(list);
    } else {
        std::reverse(ordered.begin(), ordered.end());
        text = PMModel::getSQLDropTables(ordered);
    }
    // Without any DROP statement the script leaves the session's foreign key setting alone.
    if (text.isEmpty())
        return text;
    // The old value is kept in a session variable instead of assuming 1 afterwards: a session that
    // had the checks off before the script still has them off after the drops. The saving
    // statement must stay ahead of the one that sets 0, or 0 would be what is restored.
    return QStringLiteral("\nSET @vt_foreign_key_checks = @@FOREIGN_KEY_CHECKS;\nSET FOREIGN_KEY_CHECKS = 0;\n")
        + text + QStringLiteral("\nSET FOREIGN_KEY_CHECKS = @vt_foreign_key_checks;\n");
}

// Filters into a new list and leaves the caller's list as it is. A foreign key whose table stays,
// because its drop option is off, still needs its own statement and is kept.
QString MYModel::getSQLDropReferences(ModelList& list)
{
    ModelList kept;
    for (MVCModel* object : list) {
        auto* reference = qobject_cast<PMReference*>(object);
        PMKey* key = reference ? reference->getKey() : nullptr;
        PMTableBase* table = key ? key->getChildTableObject() : nullptr;
        // Each lookup above passes a null on to the next, so an object that is no reference, has
        // no key or has no child table ends here with a null table. It is kept, which leaves the
        // decision about it to the base class.
        if (!table || !table->getIsCreateSQLDrop())
            kept.push_back(object);
    }
    return PMModel::getSQLDropReferences(kept);
}

QString MYModel::getSQLDropViews(ModelList&)
{
    // The list passed in is ignored, and getDropList supplies the objects instead. The named local
    // variable is needed because the base method takes a non-const reference, which cannot bind to
    // a temporary. The methods for procedures, functions and triggers work the same way.
    ModelList views = getDropList("PMView", true);
    return PMModel::getSQLDropViews(views);
}

QString MYModel::getSQLDropProcedures(ModelList&)
{
    ModelList procedures = getDropList("PMProcedure", false);
    return PMModel::getSQLDropProcedures(procedures);
}

QString MYModel::getSQLDropFunctions(ModelList&)
{
    ModelList functions = getDropList("PMFunction", false);
    return PMModel::getSQLDropFunctions(functions);
}

QString MYModel::getSQLDropTriggers(ModelList&)
{
    ModelList triggers = getDropList("PMTrigger", false);
    return PMModel::getSQLDropTriggers(triggers);
}

QString MYModel::getDatabaseType()
{
    return QStringLiteral("MySQL");
}

PMDomain* MYModel::getDomain(QString, bool)
{
    // The answer is null even when the model holds domains that were loaded through doLoadObject,
    // so a null here does not mean that there are none.
    return nullptr;
}

const char** MYModel::getDefaultValues()
{
    return MYDefaultValues;
}

namespace {

// Backquotes and MySQL's reserved words: those the MariaDB and MySQL servers refuse as bare names
// of tables and columns, beside the standard ones.
const PMSqlQuoting& myQuoting()
{
    // The word set is built on the first call and then shared by all MySQL models. The static
    // lives until the program ends, which is why the callers may keep the reference they get.
    static const PMSqlQuoting quoting(QStringLiteral("`"), [] {
        QSet<QString> words = PMSqlQuoting::getStandardKeywords();
        // The literals are joined by the compiler, so each line except the last has to end with a
        // space. Without the one after CUBE, the set would get the single word "CUBECUME_DIST",
        // and neither CUBE nor CUME_DIST would be entered from this list. A double space is wrong
        // too, because split would then yield an empty word.
        const QStringList own = QStringLiteral(
            "ACCESSIBLE ANALYZE ASENSITIVE BEFORE BIGINT BINARY BLOB CALL CHANGE CONDITION CONVERT CUBE "
            "CUME_DIST CURRENT_ROLE DATABASE DATABASES DAY_HOUR DAY_MICROSECOND DAY_MINUTE DAY_SECOND DEC "
            "DELAYED DELETE_DOMAIN_ID DENSE_RANK DESCRIBE DETERMINISTIC DISTINCTROW DIV DO_DOMAIN_IDS "
            "DUAL EACH ELSEIF EMPTY ENCLOSED ESCAPED EXIT EXPLAIN FIELDS FIRST_VALUE FLOAT4 FLOAT8 FORCE "
            "FULLTEXT GENERATED GET GROUPING GROUPS HIGH_PRIORITY HOUR_MICROSECOND HOUR_MINUTE "
            "HOUR_SECOND IF IGNORE IGNORE_DOMAIN_IDS INDEX INFILE INOUT INSENSITIVE INT1 INT2 INT3 INT4 "
            "INT8 INTERVAL IO_AFTER_GTIDS IO_BEFORE_GTIDS ITERATE JSON_TABLE KEYS KILL LAG LAST_VALUE "
            "LATERAL LEAD LEAVE LIMIT LINEAR LINES LOAD LOCALTIME LOCALTIMESTAMP LOCK LONG LONGBLOB "
            "LONGTEXT LOOP LOW_PRIORITY MASTER_BIND MASTER_DEMOTE_TO_REPLICA MASTER_DEMOTE_TO_SLAVE "
            "MASTER_SSL_VERIFY_SERVER_CERT MATCH MAXVALUE MEDIUMBLOB MEDIUMINT MEDIUMTEXT MIDDLEINT "
            "MINUTE_MICROSECOND MINUTE_SECOND MOD MODIFIES NO_WRITE_TO_BINLOG NTH_VALUE NTILE OFFSET "
            "OPTIMIZE OPTIMIZER_COSTS OPTIONALLY OUT OUTFILE OVER PAGE_CHECKSUM PARSE_VCOL_EXPR PARTITION "
            "PERCENT_RANK PORTION PRECISION PURGE RANGE RANK READ READS READ_WRITE REAL RECURSIVE "
            "REF_SYSTEM_ID REGEXP RELEASE RENAME REPEAT REPLACE REQUIRE RESIGNAL RESTRICT RETURN "
            "RETURNING RLIKE ROW ROWS ROW_NUMBER SCHEMAS SECOND_MICROSECOND SENSITIVE SEPARATOR SHOW "
            "SIGNAL SPATIAL SPECIFIC SQL SQLEXCEPTION SQLSTATE SQLWARNING SQL_BIG_RESULT "
            "SQL_CALC_FOUND_ROWS SQL_SMALL_RESULT SSL STARTING STATS_AUTO_RECALC STATS_PERSISTENT "
            "STATS_SAMPLE_PAGES STORED STRAIGHT_JOIN SYSTEM TERMINATED TINYBLOB TINYINT TINYTEXT UNDO "
            "UNLOCK UNSIGNED USAGE USE UTC_DATE UTC_TIME UTC_TIMESTAMP VARBINARY VARCHARACTER VARYING "
            "VIRTUAL WHILE WINDOW WRITE XOR YEAR_MONTH ZEROFILL")
                                    .split(QLatin1Char(' '));
        // A word that is also among the standard ones does no harm, since a set stores it once.
        for (const QString& word : own)
            words.insert(word);
        return words;
    }());
    return quoting;
}

} // namespace

const PMSqlQuoting& MYModel::getSqlQuoting()
{
    return myQuoting();
}

const PMSqlQuoting& MYModel::getQuoting()
{
    // Returns the same object as getSqlQuoting, so names quoted with a model and without one
    // follow the same rules.
    return myQuoting();
}

namespace {

// The two parts of SCHEMA.NAME (split by the backquotes: shop.`a.b`), or nothing for any other
// name.
QStringList getQualifiedParts(const QString& name)
{
    const QStringList parts = mysqlsql::parts(name);
    if (parts.size() == 2)
        return parts;
    // The callers read an empty list as "not qualified". That holds for a plain name such as
    // orders and also for one of three parts.
    return QStringList();
}

// The model's objects that scripts name with their database.
bool isSchemaObject(const MVCModel* object)
{
    // The classes are compared by name as text, so the compiler does not notice when one of them
    // is renamed: its objects would just no longer count in getOwnDatabase.
    return object->inherits("PMTableBase") || object->inherits("PMView") || object->inherits("PMRoutine")
        || object->inherits("PMTrigger");
}

} // namespace

// With shop as the own database, shop.orders is written as orders, while crm.users keeps its
// database. The comparison is case-sensitive, so Shop.orders would keep its database as well.
QString MYModel::getScriptName(PMModel* model, const QString& name)
{
    const PMSqlQuoting& quoting = myQuoting();
    const QStringList parts = getQualifiedParts(name);
    if (parts.isEmpty()) {
        // A name of one part between backquotes (`a.b`) is that part.
        const QStringList one = name.startsWith(QLatin1Char('`')) ? mysqlsql::parts(name) : QStringList();
        // The quoting gets the bare part a.b rather than `a.b`, so that the existing backquotes
        // are not taken for characters of the name. A name that does not come out as exactly one
        // part is passed on as it stands.
        return quoting.getIdentifier(one.size() == 1 ? one.first() : name);
    }
    // The cast gives null both for a missing model and for a model of another class; in either
    // case the name keeps its database.
    auto* own = qobject_cast<MYModel*>(model);
    if (own && parts.at(0) == own->getOwnDatabase())
        return quoting.getIdentifier(parts.at(1));
    return quoting.getIdentifier(parts.at(0), parts.at(1));
}

QString MYModel::getSQL()
{
    // Has to be cleared before the next line, because getOwnDatabase returns a stored value unread
    // and would otherwise repeat the result of an earlier script instead of counting again.
    ownDatabaseOfScript.reset();
    ownDatabaseOfScript = getOwnDatabase();
    const QString script = PMModel::getSQL();
    // Cleared again so that later calls count afresh and see objects that were added, renamed or
    // removed after the script was written.
    ownDatabaseOfScript.reset();
    return script;
}

// Counts the objects for each database name and returns the most frequent one. The names shop.a,
// b, shop.c and crm.d give the databases shop, "" and crm with the counts 2, 1 and 1, so the
// result is shop.
QString MYModel::getOwnDatabase()
{
    // The test asks whether a value is stored, not whether it is empty: an empty name is a valid
    // result and also saves the count for the rest of the script.
    if (ownDatabaseOfScript)
        return *ownDatabaseOfScript;
    // Objects named without a database count for the empty name: the database the script runs in.
    QStringList databases;
    // Runs parallel to databases: the entry at an index counts the objects of the database at the
    // same index, so both lists have to grow together.
    QList<int> counts;
    for (const MVCModel* object : getChildren()) {
        if (!isSchemaObject(object))
            continue;
        const QStringList parts = getQualifiedParts(object->getName());
        const QString database = parts.isEmpty() ? QString() : parts.at(0);
        const int at = int(databases.indexOf(database));
        if (at < 0) {
            databases << database;
            counts << 1;
        } else
            ++counts[at];
    }
    int best = -1;
    for (int i = 0; i < counts.size(); ++i) {
        // The strict comparison lets the earlier database win a tie. With shop first and three
        // objects each for shop and crm, crm does not replace shop; with ">=" it would.
        if (best < 0 || counts.at(i) > counts.at(best))
            best = i;
    }
    return best < 0 ? QString() : databases.at(best);
}

QString MYModel::getScriptText(const QString& text)
{
    const QString database = getOwnDatabase();
    // Without an own database there is no prefix to remove, and the text goes into the script
    // exactly as it was entered.
    if (database.isEmpty())
        return text;
    // A name of two parts may begin with a table or view (or an alias named like one) as well.
    QStringList tables;
    // Collects the bare table and view names, whatever their database: crm.orders adds orders.
    // They matter when a table is named like the database. If shop also holds a table shop, then
    // shop.total in a query may mean a column of that table, and mysqlsql::withoutDatabase needs
    // the names to tell such cases apart.
    for (const MVCModel* object : getChildren()) {
        if (object->inherits("PMTableBase") || object->inherits("PMView")) {
            const QStringList parts = getQualifiedParts(object->getName());
            tables << (parts.isEmpty() ? object->getName() : parts.at(1));
        }
    }
    return mysqlsql::withoutDatabase(text, database, tables);
}
