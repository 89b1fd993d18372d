/*
 * Sets up the SQL Server flavour of a model: its data types with help texts, the kinds of objects
 * it supports, its default values and its quoting of names. The constructor selects the core
 * grammar, which sets the support flags and fills the type list from one static table. Objects
 * come from the getNew factories, which check the support of their kind where it is optional and
 * put the new object under its folder's tree row. doLoadObject uses the same factories for XML
 * elements the base does not take, so loaded objects and new ones are set up alike.
 */
#include "MSSModel.h"

#include "MSSDomain.h"
#include "MSSFunction.h"
#include "MSSProcedure.h"
#include "MSSReference.h"
#include "MSSTable.h"
#include "MSSTrigger.h"
#include "MSSView.h"
#include "MVCContainer.h"
#include "PMDataType.h"
#include "PMSqlQuoting.h"

#include <QDomElement>
#include <QtDebug>

namespace {

// The closing nullptr marks the end: getDefaultValues hands out the bare pointer, with no count
// beside it. New entries go before it.
const char* MSSDefaultValues[]
    = {"<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "USER", "NULL", nullptr};

// How a help text heads its record: with the syntax, with the bare name, or with the syntax
// inside "<B><" and "/B>" as the synonyms of the national types have always carried it.
enum Heading
{
    headingSyntax,
    headingName,
    headingBracketed
};

struct TypeRecord
{
    // The one name the data type is registered under; a synonym such as INTEGER has a record of
    // its own.
    const char* name;
    // The name with its arguments, as in DECIMAL(p,s), handed to the data type as it stands and
    // shown as the heading unless the record asks for the bare name.
    const char* syntax;
    Heading heading;
    // Plain text; getHelpText wraps it in a paragraph. The strings are read as Latin-1, so
    // characters outside that set would come out wrong.
    const char* body;
};

// The SQL Server data types in the grammar's order.
const TypeRecord mssTypes[] = {
    {"BINARY", "BINARY(n)", headingSyntax, "Fixed-length binary data with a maximum length of 8,000 bytes."},
    {"BIT", "BIT", headingSyntax, "Integer data type that can take a value of 1, 0, or NULL."},
    {"CHAR", "CHAR(n)", headingSyntax, "Fixed-length, non-Unicode character data with a length of n bytes."},
    {"DATETIME", "DATETIME", headingSyntax,
        "Date and time data from January 1, 1753 through December 31, 9999, to an accuracy of 3.33 milliseconds."},
    {"DATETIME2", "DATETIME2(p)", headingName,
        " Is an extension of the existing datetime type that has a larger date range, a larger default fractional "
        "precision, and optional user-specified precision. "},
    {"DATETIMEOFFSET", "DATETIMEOFFSET(p)", headingName,
        " Defines a date that is combined with a time of a day that has time zone awareness and is based on a "
        "24-hour clock. "},
    {"DATE", "DATE", headingSyntax, "Defines a date, from January 1, 0001 through December 31, 9999."},
    {"DECIMAL", "DECIMAL(p,s)", headingSyntax, "Numeric data type that has fixed precision and scale."},
    {"FLOAT", "FLOAT(n)", headingSyntax,
        "Approximate-number data type for use with floating point numeric data; n is the number of bits of the "
        "mantissa."},
    {"INT", "INT", headingSyntax, "Integer data from -2^31 through 2^31 - 1."},
    {"FILESTREAM", "FILESTREAM", headingSyntax,
        " Used to strore binary large objects (BLOBs) outside of the database and in the NTFS file system. "},
    {"GEOMETRY", "GEOMETRY", headingSyntax, "Planar spatial data in a Euclidean (flat) coordinate system."},
    {"GEOGRAPHY", "GEOGRAPHY", headingSyntax,
        "Ellipsoidal (round-earth) spatial data, such as GPS latitude and longitude coordinates."},
    {"HIERARCHYID", "HIERARCHYID", headingSyntax, "A position in a tree hierarchy, of variable length."},
    {"MONEY", "MONEY", headingSyntax, "Monetary values from -922,337,203,685,477.5808 through 922,337,203,685,477.5807."},
    {"NCHAR", "NCHAR(n)", headingSyntax, "Fixed-length Unicode character data of n characters."},
    {"NTEXT", "NTEXT", headingSyntax, "Variable-length Unicode data with a maximum length of 2^30 - 1 characters."},
    {"NVARCHAR", "NVARCHAR(n)", headingSyntax, "Variable-length Unicode character data of up to n characters."},
    {"REAL", "REAL", headingSyntax, "Approximate-number data type; a synonym for float(24), written without a width."},
    {"SMALLDATETIME", "SMALLDATETIME", headingSyntax,
        "Date and time data from January 1, 1900 through June 6, 2079, to an accuracy of one minute."},
    {"SMALLINT", "SMALLINT", headingSyntax, "Integer data from -2^15 through 2^15 - 1."},
    {"SMALLMONEY", "SMALLMONEY", headingSyntax, "Monetary values from -214,748.3648 through 214,748.3647."},
    {"TIME", "TIME(p)", headingName, "Time without time zone awareness and is based on a 24-hour clock."},
    {"TEXT", "TEXT", headingSyntax,
        "Variable-length non-Unicode data with a maximum length of 2^31 - 1 characters."},
    {"TIMESTAMP", "TIMESTAMP", headingSyntax,
        "Automatically generated, unique binary numbers within a database, used to version-stamp table rows."},
    {"TINYINT", "TINYINT", headingSyntax, "Integer data from 0 through 255."},
    {"UNIQUEIDENTIFIER", "UNIQUEIDENTIFIER", headingSyntax, "A 16-byte globally unique identifier (GUID)."},
    {"VARBINARY", "VARBINARY(n)", headingSyntax, "Variable-length binary data with a maximum length of 8,000 bytes."},
    {"VARCHAR", "VARCHAR(n)", headingSyntax, "Variable-length, non-Unicode character data of up to n bytes."},
    {"IMAGE", "IMAGE", headingSyntax, "Variable-length binary data from 0 through 2^31 - 1 bytes."},
    {"BINARY VARYING", "BINARY VARYING(n)", headingSyntax, "Synonym for VARBINARY."},
    {"CHAR VARYING", "CHAR VARYING(n)", headingSyntax, "Synonym for VARCHAR."},
    {"CHARACTER", "CHARACTER(n)", headingSyntax, "Synonym for CHAR."},
    {"CHARACTER VARYING", "CHARACTER VARYING(n)", headingSyntax, "Synonym for VARCHAR."},
    {"DEC", "DEC(n)", headingSyntax, "Synonym for DECIMAL."},
    {"DOUBLE PRECISION", "DOUBLE PRECISION", headingSyntax, "Synonym for FLOAT(53)."},
    {"INTEGER", "INTEGER", headingSyntax, "Synonym for INT."},
    {"NATIONAL CHARACTER", "NATIONAL CHARACTER(n)", headingBracketed, "Synonym for NCHAR."},
    {"NATIONAL CHAR", "NATIONAL CHAR(n)", headingBracketed, "Synonym for NCHAR."},
    {"NATIONAL CHARACTER VARYING", "NATIONAL CHARACTER VARYING(n)", headingBracketed, "Synonym for NCHAR."},
    {"NATIONAL CHAR VARYING", "NATIONAL CHAR VARYING(n)", headingBracketed, "Synonym for NVARCHAR."},
    {"NATIONAL TEXT", "NATIONAL TEXT", headingSyntax, "Synonym for NTEXT."},
    {"NUMERIC", "NUMERIC(p,s)", headingSyntax, "A synonym for decimal."},
    {"BIGINT", "BIGINT", headingSyntax, "Integer data from -2^63 through 2^63 - 1."},
    {"XML", "XML", headingSyntax, " XML datatype to handle XML data. "},
};

// Builds the heading in bold and the body as a paragraph after it. With headingName the record
// DATETIME2 is headed DATETIME2, without the (p) of its syntax; with headingSyntax DECIMAL is
// headed DECIMAL(p,s).
QString getHelpText(const TypeRecord& type)
{
    const QString body = QStringLiteral("<P>") + QString::fromLatin1(type.body) + QStringLiteral("</P>");
    switch (type.heading) {
    case headingName:
        return QStringLiteral("<B>") + QString::fromLatin1(type.name) + QStringLiteral("</B>") + body;
    case headingBracketed:
        return QStringLiteral("<B><") + QString::fromLatin1(type.syntax) + QStringLiteral("/B>") + body;
    // Leaves the switch for the return below, so the function still returns a text after the last
    // case.
    case headingSyntax:
        break;
    }
    return QStringLiteral("<B>") + QString::fromLatin1(type.syntax) + QStringLiteral("</B>") + body;
}

// Lists a new object under the model folder's tree row.
template<typename Object> Object* listed(Object* object, MVCContainer* folder)
{
    // The folder is used without a check, so it has to exist before any factory runs.
    object->setListViewItem(folder->getListViewItem());
    return object;
}

// The debug line of a factory whose kind the model does not support.
void unsupported(const char* kind, int line)
{
    // The line number is passed in because __LINE__ here would give this helper's line for every
    // factory.
    qDebug("%s:%d allocating %s, but model does not support it", "MSSModel.cpp", line, kind);
}

} // namespace

MSSModel::MSSModel(MVCContainer* parent)
    : PMModel(parent)
{
    // Named with its class since a virtual call in a constructor does not reach a derived class
    // anyway. A subclass with another grammar has to set it in its own constructor.
    MSSModel::setGrammar(grammarCore);
    stringHighlight = QStringLiteral("MSS/SQL");
}

MSSModel::~MSSModel() = default;

void MSSModel::setGrammar(int grammar)
{
    // The base is set to grammarNone whatever was asked for, and only grammarCore then adds
    // something. Any other value leaves the model as the base's call left it.
    PMModel::setGrammar(grammarNone);
    if (grammar == grammarCore)
        setGrammarCore();
}

// Appends to the type list without emptying it, so a second call on its own would list each type
// twice. It is meant to be reached through setGrammar.
void MSSModel::setGrammarCore()
{
    bSupportsProcedures = true;
    bSupportsFunctions = true;
    bSupportsDomains = true;
    bSupportsViews = true;
    bSupportsReferences = true;
    bSupportsTriggers = true;
    // The order of the table becomes the order of the list. Each help text is made here once and
    // stored with its type.
    for (const TypeRecord& type : mssTypes)
        listDataTypes.append(new PMDataType(
            QStringList(QString::fromLatin1(type.name)), QString::fromLatin1(type.syntax), getHelpText(type), 0));
}

bool MSSModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    // The base goes first; only an element it does not take is compared with the SQL Server tags
    // below.
    if (PMModel::doLoadObject(object, reused, element, merge))
        return true;
    const QString tag = element->tagName();
    MVCModel* made = nullptr;
    if (tag == QLatin1String("MSSTable"))
        made = getNewTable(QPoint(0, 0));
    else if (tag == QLatin1String("MSSReference"))
        made = getNewReference(QPoint(0, 0));
    else if (tag == QLatin1String("MSSView"))
        made = getNewView(QPoint(0, 0));
    else if (tag == QLatin1String("MSSDomain")) {
        // When merging, a user type the model already has is handed back as it is: its element is
        // not read, and reused tells the caller so. The other tags below make a new object even in
        // a merge.
        if (merge) {
            if (MVCModel* existing = getModel(element)) {
                *object = existing;
                *reused = true;
                return true;
            }
        }
        made = getNewDomain();
    } else if (tag == QLatin1String("MSSProcedure"))
        made = getNewProcedure();
    else if (tag == QLatin1String("MSSFunction"))
        made = getNewFunction();
    else if (tag == QLatin1String("MSSTrigger"))
        made = getNewTrigger();
    else {
        // An unknown tag leaves object and reused untouched, so the caller has to go by the return
        // value.
        qDebug("[%s][%d] Unknown XML element discarded (%s)", "MSSModel.cpp", __LINE__, qPrintable(tag));
        return false;
    }
    *object = made;
    // A factory returned null because its kind is not supported and has already written its debug
    // line. The caller gets the null object together with false.
    if (!made)
        return false;
    // The result of the load is not passed on: true means that an object was made, not that its
    // element was read completely.
    made->doLoad(element);
    return true;
}

PMTableNormal* MSSModel::getNewTable(const QPoint& pos)
{
    // Tables have no support check, unlike the other kinds made here, so this factory does not
    // return null.
    return listed(new MSSTable(pos, this, nullptr), getFolderTables());
}

PMView* MSSModel::getNewView(const QPoint& pos)
{
    if (!getSupportsViews()) {
        unsupported("View", __LINE__);
        return nullptr;
    }
    return listed(new MSSView(pos, this, nullptr), getFolderViews());
}

PMReference* MSSModel::getNewReference(const QPoint& pos)
{
    if (!getSupportsReferences()) {
        unsupported("Reference", __LINE__);
        return nullptr;
    }
    return listed(new MSSReference(pos, this, nullptr), getFolderReferences());
}

PMProcedure* MSSModel::getNewProcedure()
{
    if (!getSupportsProcedures()) {
        unsupported("Procedure", __LINE__);
        return nullptr;
    }
    return listed(new MSSProcedure(this, nullptr), getFolderProcedures());
}

PMFunction* MSSModel::getNewFunction()
{
    if (!getSupportsFunctions()) {
        unsupported("Function", __LINE__);
        return nullptr;
    }
    return listed(new MSSFunction(this, nullptr), getFolderFunctions());
}

PMDomain* MSSModel::getNewDomain()
{
    if (!getSupportsDomains()) {
        unsupported("Domain", __LINE__);
        return nullptr;
    }
    return listed(new MSSDomain(this, nullptr), getFolderDomains());
}

PMTrigger* MSSModel::getNewTrigger()
{
    if (!getSupportsTriggers()) {
        unsupported("Trigger", __LINE__);
        return nullptr;
    }
    return listed(new MSSTrigger(this, nullptr), getFolderTriggers());
}

PMTableDerived* MSSModel::getNewTableDerived(const QPoint&)
{
    // SQL Server models make no objects of this kind, whatever the grammar, so callers have to
    // expect null. Nothing is logged, unlike in the factories that check a flag.
    return nullptr;
}

PMSequence* MSSModel::getNewSequence()
{
    // Null under every grammar as well; no support flag is asked.
    return nullptr;
}

QString MSSModel::getDatabaseType()
{
    return QStringLiteral("MS SQL");
}

const char** MSSModel::getDefaultValues()
{
    return MSSDefaultValues;
}

const PMSqlQuoting& MSSModel::getSqlQuoting()
{
    // Built on the first call and then shared by all models of this class, so the keyword set is
    // put together once. It joins the standard keywords with Transact-SQL's own; a word in both
    // lists is held once, as in any set.
    static const PMSqlQuoting quoting(QStringLiteral("["), [] {
        QSet<QString> words = PMSqlQuoting::getStandardKeywords();
        // Every reserved keyword of Transact-SQL (SQL Server 2019), WITHIN of "WITHIN GROUP" among them.
        const QStringList own = QStringLiteral(
            "ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BACKUP BEGIN BETWEEN BREAK BROWSE BULK BY "
            "CASCADE CASE CHECK CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COLUMN COMMIT COMPUTE "
            "CONSTRAINT CONTAINS CONTAINSTABLE CONTINUE CONVERT CREATE CROSS CURRENT CURRENT_DATE "
            "CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DBCC DEALLOCATE DECLARE DEFAULT "
            "DELETE DENY DESC DISK DISTINCT DISTRIBUTED DOUBLE DROP DUMP ELSE END ERRLVL ESCAPE EXCEPT "
            "EXEC EXECUTE EXISTS EXIT EXTERNAL FETCH FILE FILLFACTOR FOR FOREIGN FREETEXT FREETEXTTABLE "
            "FROM FULL FUNCTION GOTO GRANT GROUP HAVING HOLDLOCK IDENTITY IDENTITY_INSERT IDENTITYCOL IF "
            "IN INDEX INNER INSERT INTERSECT INTO IS JOIN KEY KILL LEFT LIKE LINENO LOAD MERGE NATIONAL "
            "NOCHECK NONCLUSTERED NOT NULL NULLIF OF OFF OFFSETS ON OPEN OPENDATASOURCE OPENQUERY "
            "OPENROWSET OPENXML OPTION OR ORDER OUTER OVER PERCENT PIVOT PLAN PRECISION PRIMARY PRINT "
            "PROC PROCEDURE PUBLIC RAISERROR READ READTEXT RECONFIGURE REFERENCES REPLICATION RESTORE "
            "RESTRICT RETURN REVERT REVOKE RIGHT ROLLBACK ROWCOUNT ROWGUIDCOL RULE SAVE SCHEMA "
            "SECURITYAUDIT SELECT SEMANTICKEYPHRASETABLE SEMANTICSIMILARITYDETAILSTABLE "
            "SEMANTICSIMILARITYTABLE SESSION_USER SET SETUSER SHUTDOWN SOME STATISTICS SYSTEM_USER TABLE "
            "TABLESAMPLE TEXTSIZE THEN TO TOP TRAN TRANSACTION TRIGGER TRUNCATE TRY_CONVERT TSEQUAL "
            "UNION UNIQUE UNPIVOT UPDATE UPDATETEXT USE USER VALUES VARYING VIEW WAITFOR WHEN WHERE "
            "WHILE WITH WITHIN WRITETEXT")
                                    .split(QLatin1Char(' '));
        // Each piece of the literal above but the last ends in a blank. Without it the words at a
        // seam would run together, BY and CASCADE into BYCASCADE, and neither would be known as
        // reserved. A blank after the last word would add an empty word to the set.
        for (const QString& word : own)
            words.insert(word);
        return words;
    }());
    return quoting;
}

QString MSSModel::getScriptName(PMModel* model, const QString& name)
{
    // An empty name stays empty and does not become a pair of empty brackets, which SQL Server
    // refuses as an identifier.
    if (name.isEmpty())
        return name;
    // For callers without a model. It is given only the bracket, not the keyword set of
    // getSqlQuoting; with a model, that model's own quoting decides.
    static const PMSqlQuoting standard(QStringLiteral("["));
    const PMSqlQuoting& quoting = model ? model->getSqlQuoting() : standard;
    return quoting.getQualifiedIdentifier(name);
}
