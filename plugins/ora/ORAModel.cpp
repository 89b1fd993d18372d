/*
 * Builds the Oracle flavour of the physical model from static tables and small overrides of
 * PMModel. The constructor installs the grammar, which sets the feature flags and fills the list
 * of data types; the factories then consult those flags before they make an object and put it
 * under its folder in the tree. Loading a model file takes the same path, since doLoadObject turns
 * an element's tag into a factory call and lets the new object read the element. The script
 * overrides only choose and order the objects, while the base methods they call write the SQL
 * text.
 */
#include "ORAModel.h"

#include "MVCContainer.h"
#include "ORADomain.h"
#include "ORAFunction.h"
#include "ORAProcedure.h"
#include "ORAReference.h"
#include "ORASequence.h"
#include "ORATable.h"
#include "ORATrigger.h"
#include "ORAView.h"
#include "PMDataType.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QDomElement>
#include <QHash>
#include <QSet>
#include <QtDebug>
#include <algorithm>

namespace {

// The types of `list` in an order in which each comes after the type of the list its attribute
// is of; otherwise the list's order (a cycle keeps it too). The dictionary folds unquoted names,
// so names match without regard to case.
ModelList getTypesInOrder(const ModelList& list)
{
    return PMDomain::getInOrderOfBase(list, Qt::CaseInsensitive);
}

// The closing nullptr must stay last, because getDefaultValues returns the bare array without a
// count and a reader can find the end only by it. The array itself is not const, since it is
// handed out as const char**.
const char* ORADefaultValues[] = {"<literal>", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "USER",
    "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "NULL", nullptr};

// The Oracle data types: names ("|" before a second name), syntax and help text, in the grammar's
// order.
const char* const oraTypes[][3] = {
    {"CHAR", "CHAR(n)",
        "<B>CHAR(n)</B><P>Fixed-length character data of length <B>n</B> bytes. Maximum size is 2000 bytes "
        "or "
        "characters. Default and minimum size is 1 byte.</P>"},
    {"VARCHAR2", "VARCHAR2(n)",
        "<B>VARCHAR2(n)</B><P>Variable-length character string having maximum length <B>n</B> bytes or "
        "characters. Maximum size is 4000 bytes or characters, and minimum is 1 byte or 1 character. You "
        "must "
        "specify size for VARCHAR2.</P>"},
    {"NCHAR", "NCHAR(n)",
        "<B>NCHAR(n)</B><P>Fixed-length character data of length <B>n</B> characters. Maximum size is "
        "determined "
        "by the national character set definition, with an upper limit of 2000 bytes. Default and minimum "
        "size "
        "is 1 character.</P>"},
    {"NVARCHAR2", "NVARCHAR2(n)",
        "<B>NVARCHAR2(n)</B><P>Variable-length character string having maximum length <B>n</B> characters. "
        "Maximum size is determined by the national character set definition, with an upper limit of 4000 "
        "bytes. You must specify size for NVARCHAR2.</P>"},
    {"DECIMAL", "NUMBER(p,s)",
        "<B>NUMBER(p,s)</B><P>Number having precision <B>p</B> and scale <B>s</B>.(1 &lt;= <B>p</B> &lt;= "
        "38; "
        "-84 &lt;= <B>s</B> &lt;= 127).</P>"},
    {"DOUBLE PRECISION|NUMBER", "NUMBER", "<B>NUMBER</B><P> Floating point number.</P>"},
    {"LONG", "LONG",
        "<B>LONG</B><P>Character data of variable length up to 2 gigabytes, or 2[31] -1 bytes.</P>"},
    {"DATE", "DATE", "<B>DATE</B><P>Valid date range from January 1, 4712 BC to December 31, 9999 AD.</P>"},
    {"BINARY_FLOAT", "BINARY_FLOAT",
        "<B>BINARY_FLOAT</B><P>32-bit floating point number. This datatype requires 5 bytes, including the "
        "length byte.</P>"},
    {"BINARY_DOUBLE", "BINARY_DOUBLE",
        "<B>BINARY_DOUBLE</B><P>64-bit floating point number. This datatype requires 9 bytes, including the "
        "length byte.</P>"},
    {"TIMESTAMP", "TIMESTAMP(p)",
        "<B>TIMESTAMP(p)</B><P>Year, month, and day values of date, as well as hour, minute, and second "
        "values "
        "of time, where p is the number of digits in the fractional part of the SECOND datetime field. "
        "Accepted values of p are 0 to 9. The default is 6.</P>"},
    {"TIMESTAMP WITH TIME ZONE", "TIMESTAMP(p)WITH TIME ZONE",
        "<B>TIMESTAMP(p)WITH TIME ZONE</B><P>All values of TIMESTAMP as well as time zone displacement "
        "value, "
        "where p is the number of digits in the fractional part of the SECOND datetime field. Accepted "
        "values "
        "are 0 to 9. The default is 6.</P>"},
    {"TIMESTAMP WITH LOCAL TIME ZONE", "TIMESTAMP(p)WITH LOCAL TIME ZONE",
        "<B>TIMESTAMP(p)WITH LOCAL TIME ZONE</B><P>All values of TIMESTAMP WITH TIME ZONE, with the "
        "following "
        "exceptions: Data is normalized to the database time zone when it is stored in the database, When "
        "the "
        "data is retrieved, users see the data in the session time zone.</P>"},
    {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR (p) TO MONTH",
        "<B>INTERVAL YEAR (p) TO MONTH</B><P>Stores a period of time in years and months, where p is the "
        "number "
        "of digits in the YEAR datetime field. Accepted values are 0 to 9. The default is 2..</P>"},
    {"INTERVAL DAY TO SECOND", "INTERVAL DAY(pd)TO SECOND(ps)",
        "<B>INTERVAL DAY(pd)TO SECOND(ps)</B><P>Stores a period of time in days, hours, minutes, and "
        "seconds, "
        "where <B>pd</B> is the maximum number of digits in the DAY datetime field. Accepted values are 0 to "
        "9. "
        "The default is 2 and <B>ps</B> is the number of digits in the fractional part of the SECOND field. "
        "Accepted values are 0 to 9. The default is 6.</P>"},
    {"RAW", "RAW(n)",
        "<B>RAW(n)</B><P>Raw binary data of length <B>n</B> bytes. Maximum size is 2000 bytes. You must "
        "specify "
        "size for a RAW value.</P>"},
    {"LONG RAW", "LONG RAW", "<B>LONG RAW</B><P>Raw binary data of variable length up to 2 gigabytes.</P>"},
    {"ROWID", "ROWID",
        "<B>ROWID</B><P>.Base 64 string representing the unique address of a row in its table. This datatype "
        "is "
        "primarily for values returned by the ROWID pseudocolumn.</P>"},
    {"UROWID", "UROWID(n)",
        "<B>UROWID(n)</B><P>.Base 64 string representing the logical address of a row of an index-organized "
        "table. The optional size is the size of a column of type UROWID. The maximum size and default is "
        "4000 "
        "bytes.</P>"},
    {"CLOB", "CLOB",
        "<B>CLOB</B><P>A character large object containing single-byte or multibyte characters. Both "
        "fixed-width and variable-width character sets are supported, both using the database character set. "
        "Maximum size is (4 gigabytes - 1) * (database block size)..</P>"},
    {"NCLOB", "NCLOB",
        "<B>NCLOB</B><P>A character large object containing Unicode characters. Both fixed-width and "
        "variable-width character sets are supported, both using the database national character set. "
        "Maximum "
        "size is (4 gigabytes - 1) * (database block size). Stores national character set data.</P>"},
    {"BLOB", "BLOB",
        "<B>BLOB</B><P>A binary large object. Maximum size is (4 gigabytes - 1) * (database block "
        "size).</P>"},
    {"BFILE", "BFILE",
        "<B>BFILE</B><P>Contains a locator to a large binary file stored outside the database. Enables byte "
        "stream I/O access to external LOBs residing on the database server. Maximum size is 4 "
        "gigabytes.</P>"},
    {"XMLTYPE", "XMLTYPE", "<B>XMLTYPE</B><P> XMLType datatype to handle XML data. </P>"},
};

// Oracle's reserved words, which are never names unless quoted.
QSet<QString> reservedWords()
{
    // The pieces join into one string that is split at single blanks, so each piece but the last
    // must end in a blank: without the one after COLUMN_VALUE, the set would hold
    // COLUMN_VALUECOMMENT and miss both words. The words are in upper case, the only case that
    // getIsOrdinaryName accepts.
    const QStringList words = QStringLiteral(
        "ACCESS ADD ALL ALTER AND ANY AS ASC AUDIT BETWEEN BY CHAR CHECK CLUSTER COLUMN COLUMN_VALUE "
        "COMMENT COMPRESS CONNECT CREATE CURRENT DATE DECIMAL DEFAULT DELETE DESC DISTINCT DROP ELSE "
        "EXCLUSIVE EXISTS FILE FLOAT FOR FROM GRANT GROUP HAVING IDENTIFIED IMMEDIATE IN INCREMENT INDEX "
        "INITIAL INSERT INTEGER INTERSECT INTO IS LEVEL LIKE LOCK LONG MAXEXTENTS MINUS MLSLABEL MODE "
        "MODIFY NESTED_TABLE_ID NOAUDIT NOCOMPRESS NOT NOWAIT NULL NUMBER OF OFFLINE ON ONLINE OPTION OR "
        "ORDER PCTFREE PRIOR PRIVILEGES PUBLIC RAW RENAME RESOURCE REVOKE ROW ROWID ROWNUM ROWS SELECT "
        "SESSION SET SHARE SIZE SMALLINT START SUCCESSFUL SYNONYM SYSDATE TABLE THEN TO TRIGGER UID UNION "
        "UNIQUE UPDATE USER VALIDATE VALUES VARCHAR VARCHAR2 VIEW WHENEVER WHERE WITH")
                                  .split(QLatin1Char(' '));
    return QSet<QString>(words.cbegin(), words.cend());
}

// Lists a new object under the model folder's tree row.
template<typename Object> Object* listed(Object* object, MVCContainer* folder)
{
    // Both pointers are used unchecked, so a factory must do its support test before it comes
    // here. The template hands back the concrete type, which lets each factory create, list and
    // return its object in one expression.
    object->setListViewItem(folder->getListViewItem());
    return object;
}

} // namespace

ORAModel::ORAModel(MVCContainer* parent)
    : PMModel(parent)
{
    // While the constructor runs, virtual calls stop at this class: a subclass that overrides
    // setGrammar or setGrammarCore does not get its version called here and has to set its grammar
    // again in its own constructor.
    setGrammar(grammarCore);
    stringHighlight = QStringLiteral("PL/SQL");
}

ORAModel::~ORAModel() = default;

void ORAModel::setGrammar(int grammar)
{
    // The base is set to no grammar first, whatever is asked for, because setGrammarCore appends
    // to listDataTypes. Without this reset, choosing the core grammar a second time would list the
    // 24 types twice.
    PMModel::setGrammar(grammarNone);
    if (grammar == grammarCore)
        setGrammarCore();
}

// Expects a model whose type list has just been cleared, as setGrammar does before calling it. The
// flags set here are what the factories and getSQLCreateTables later ask about through the
// getSupports methods, so switching one off makes the matching factory return null.
void ORAModel::setGrammarCore()
{
    setScriptCreateComments(true);
    bSupportsViews = true;
    bSupportsProcedures = true;
    bSupportsFunctions = true;
    bSupportsSequences = true;
    bSupportsTriggers = true;
    bSupportsDomains = true;
    bSupportsReferences = true;
    bSupportsComments = true;
    bSupportsInheritance = false;
    for (const auto& type : oraTypes) {
        // The first text of an entry may hold two names: "DOUBLE PRECISION|NUMBER" splits into two
        // and passes 1 as the last argument, while "CHAR" stays a single name and passes 0.
        const QStringList names = QString::fromLatin1(type[0]).split(QLatin1Char('|'));
        listDataTypes.append(new PMDataType(
            names, QString::fromLatin1(type[1]), QString::fromLatin1(type[2]), names.size() > 1 ? 1 : 0));
    }
}

// Tries the base's element kinds, then maps the tag to one of this model's factories. On success
// *object holds the result; on failure the code after the base call leaves both outputs untouched.
bool ORAModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    if (PMModel::doLoadObject(object, reused, element, merge))
        return true;
    const QString tag = element->tagName();
    MVCModel* made = nullptr;
    if (tag == QLatin1String("ORATable"))
        made = getNewTable(QPoint(0, 0));
    else if (tag == QLatin1String("ORAReference"))
        made = getNewReference(QPoint(0, 0));
    else if (tag == QLatin1String("ORAView"))
        made = getNewView(QPoint(0, 0));
    else if (tag == QLatin1String("ORADomain")) {
        // When merging, a domain the model already has for this element is handed back as it
        // stands: the method returns before doLoad, so the element's content does not overwrite it
        // here. The other ORA tags make a new object even in a merge.
        if (merge) {
            if (MVCModel* existing = getModel(element)) {
                *object = existing;
                *reused = true;
                return true;
            }
        }
        made = getNewDomain();
    } else if (tag == QLatin1String("ORASequence"))
        made = getNewSequence();
    else if (tag == QLatin1String("ORAProcedure"))
        made = getNewProcedure();
    else if (tag == QLatin1String("ORAFunction"))
        made = getNewFunction();
    else if (tag == QLatin1String("ORATrigger"))
        made = getNewTrigger();
    // Null means either a tag that no branch knows or a factory that refused because the model
    // does not support the kind. Both end as a plain false, and doLoad is not reached with a null
    // object.
    if (!made)
        return false;
    // The factory has already listed the object in the tree, so it is in its folder before its
    // element is read.
    made->doLoad(element);
    *object = made;
    return true;
}

PMTableNormal* ORAModel::getNewTable(const QPoint& pos)
{
    // Tables have no support flag to ask, so this factory makes its object unconditionally.
    return listed(new ORATable(pos, this, nullptr), getFolderTables());
}

// The kind must be a string literal, because it is joined to the neighbouring literals at compile
// time. As a macro it also gives __LINE__ the line of the factory that uses it, which a function
// could not do.
#define ORA_UNSUPPORTED(kind)                                                                                \
    qDebug("%s:%d allocating " kind ", but model does not support it", "ORAModel.cpp", __LINE__)

PMView* ORAModel::getNewView(const QPoint& pos)
{
    // The test comes before the allocation, so a refused kind leaves no object behind and nothing
    // in the tree; callers such as doLoadObject have to expect null. The factories below follow
    // the same pattern.
    if (!getSupportsViews()) {
        ORA_UNSUPPORTED("View");
        return nullptr;
    }
    return listed(new ORAView(pos, this, nullptr), getFolderViews());
}

PMReference* ORAModel::getNewReference(const QPoint& pos)
{
    if (!getSupportsReferences()) {
        ORA_UNSUPPORTED("Reference");
        return nullptr;
    }
    return listed(new ORAReference(pos, this), getFolderReferences());
}

PMProcedure* ORAModel::getNewProcedure()
{
    if (!getSupportsProcedures()) {
        ORA_UNSUPPORTED("Procedure");
        return nullptr;
    }
    return listed(new ORAProcedure(this, nullptr), getFolderProcedures());
}

PMFunction* ORAModel::getNewFunction()
{
    if (!getSupportsFunctions()) {
        ORA_UNSUPPORTED("Function");
        return nullptr;
    }
    return listed(new ORAFunction(this), getFolderFunctions());
}

PMDomain* ORAModel::getNewDomain()
{
    if (!getSupportsDomains()) {
        ORA_UNSUPPORTED("Domain");
        return nullptr;
    }
    return listed(new ORADomain(this, nullptr), getFolderDomains());
}

PMTableDerived* ORAModel::getNewTableDerived(const QPoint&)
{
    return nullptr;
}

PMSequence* ORAModel::getNewSequence()
{
    if (!getSupportsSequences()) {
        ORA_UNSUPPORTED("Sequence");
        return nullptr;
    }
    return listed(new ORASequence(this, nullptr), getFolderSequences());
}

PMTrigger* ORAModel::getNewTrigger()
{
    if (!getSupportsTriggers()) {
        ORA_UNSUPPORTED("Trigger");
        return nullptr;
    }
    return listed(new ORATrigger(this, nullptr), getFolderTriggers());
}

QString ORAModel::getDatabaseType()
{
    return QStringLiteral("Oracle");
}

const char** ORAModel::getDefaultValues()
{
    return ORADefaultValues;
}

bool ORAModel::getIsOrdinaryName(const QString& name)
{
    // Oracle keeps an unquoted name in upper case: only a name already in that form (and of at most
    // 128 bytes) reads back as itself.
    if (name.isEmpty() || name.size() > 128)
        return false;
    // Checks each character by plain range comparison, so accented or other non-ASCII letters
    // fail; the length test above may therefore count characters as bytes. A digit or sign is
    // accepted only after the first place: "EMP_1" passes, "1EMP" fails at index 0 and "Emp" fails
    // at its "m".
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = c >= u'A' && c <= u'Z';
        const bool other = (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' || c == u'#';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

const PMSqlQuoting& ORAModel::getSqlQuoting()
{
    // Oracle's reserved words: a name that is one of them is written between double quotes.
    static const PMSqlQuoting quoting(QStringLiteral("\""), reservedWords(), &ORAModel::getIsOrdinaryName);
    // The static object is built on the first call and shared by all Oracle models, so the
    // reference stays valid after the model is deleted. Nothing in it may depend on a single
    // model.
    return quoting;
}

QString ORAModel::getSQLDropSequences(ModelList&)
{
    // The caller's list is ignored and a fresh one is collected from the model, so leaving a
    // sequence out of the argument does not keep it out of the script.
    ModelList sequences = getDropList("PMSequence", false);
    return PMModel::getSQLDropSequences(sequences);
}

// Puts the text of the sequences in front of that of the tables. The list names only the tables;
// the sequences are gathered here from the model's own children.
QString ORAModel::getSQLCreateTables(ModelList& list)
{
    if (!getSupportsSequences())
        return PMModel::getSQLCreateTables(list);
    ModelList sequences;
    for (MVCModel* child : getChildren()) {
        // The test by class name also accepts subclasses, which is how an ORASequence is found
        // under "PMSequence". Sequences not marked for creation are left out.
        if (child->inherits("PMSequence") && child->getIsCreateSQLCreate())
            sequences.push_back(child);
    }
    // The base's getSQLCreateSequences is named explicitly: an unqualified call would reach this
    // class's override, which returns an empty string, and the sequences would vanish from the
    // script.
    return PMModel::getSQLCreateSequences(sequences) + PMModel::getSQLCreateTables(list);
}

QString ORAModel::getSQLCreateSequences(ModelList&)
{
    // getSQLCreateTables has already written the sequences. Text returned here would create them a
    // second time, and the second CREATE SEQUENCE would fail.
    return QString();
}

QString ORAModel::getSQLCreateDomains(ModelList& list)
{
    // Works on a sorted copy, so the caller's list keeps its order. With the list A, B, where A
    // has an attribute of type B, the copy is B, A and B is created first.
    ModelList types = getTypesInOrder(list);
    return PMModel::getSQLCreateDomains(types);
}

QString ORAModel::getSQLDropDomains(ModelList& list)
{
    // The list's order, but each type before the type its attribute is of.
    ModelList reversed(list.rbegin(), list.rend());
    // Sorting the reversed list and turning the result round gives the drop order. For A, B with
    // no link between them, B, A stays as it is and turns back into A, B. If B has an attribute of
    // type A, the sort changes B, A into A, B, and the turn gives B, A, so the dependent B is
    // dropped first.
    ModelList types = getTypesInOrder(reversed);
    std::reverse(types.begin(), types.end());
    return PMModel::getSQLDropDomains(types);
}
