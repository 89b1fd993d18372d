// The grammar of a physical model: parsing syntaxes, looking types up by name, the list of parsed
// types, and the "Grammar" element of the model file.
#include "PMDataType.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QDomDocument>

namespace {

// A model whose grammar the test sets record by record.
class GrammarModel : public TSModel
{
public:
    // Replaces the grammar the model was constructed with. The list holds pointers, so each record
    // is copied to the heap and the caller's temporary list may go away after the call.
    void setTypes(const QList<PMDataType>& types)
    {
        // Clearing has to come first: the records appended below must start at index 0 for tests
        // that look them up by position.
        doDataTypesClear();
        for (const PMDataType& type : types)
            listDataTypes.append(new PMDataType(type));
    }
};

// The returned element is only a handle into the tree of doc, which is why the caller owns the
// document and must keep it alive while using the element. If nothing was saved under "Grammar",
// the result is a null element.
QDomElement saveGrammar(GrammarModel& model, QDomDocument& doc)
{
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    model.doSaveGrammar(&doc, &root);
    return root.firstChildElement("Grammar");
}

} // namespace

class TestPMGrammar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so
    // the two must be renamed together.
    void parseDataType_data();
    void parseDataType();
    void lookUp_data();
    void lookUp();
    void parsedList();
    void roundTrip();
    void grammarElement();
    void furtherNamesKept();
    void aliasWithOneName();
    void readingIsLenient();
    void readingReplacesGrammar();
};

void TestPMGrammar::parseDataType_data()
{
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("arguments") << "NUMBER(p,s)" << "NUMBER";
    QTest::newRow("text after") << "TIMESTAMP(p)WITH TIME ZONE" << "TIMESTAMPWITH TIME ZONE";
    // The blanks on both sides of the parentheses survive, which leaves two in a row.
    QTest::newRow("blanks stay") << "INTERVAL YEAR (p) TO MONTH" << "INTERVAL YEAR  TO MONTH";
    QTest::newRow("lower case") << "timestamp(p) with time zone" << "timestamp with time zone";
    QTest::newRow("no arguments") << "DATE" << "DATE";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only arguments") << "(n)" << "";
    QTest::newRow("two stretches") << "A(x)B(y)C" << "ABC";
    // There is no depth count. The first ")" ends the stretch opened by the first "(", so "x(y"
    // goes, "z" is kept, and the second ")" is dropped as a stray one.
    QTest::newRow("no nesting") << "A(x(y)z)B" << "AzB";
    QTest::newRow("stray closing") << "a)b" << "ab";
    // Without a closing parenthesis, everything from "(" to the end is dropped.
    QTest::newRow("unclosed") << "varchar(n" << "varchar";
    QTest::newRow("not trimmed") << " x (n) " << " x  ";
}

void TestPMGrammar::parseDataType()
{
    QFETCH(QString, syntax);
    QFETCH(QString, parsed);
    TSModel model;
    // Kept to show that parsing leaves its argument as it was.
    const QString before = syntax;
    QCOMPARE(model.parseDataType(syntax), parsed);
    QCOMPARE(syntax, before);
}

void TestPMGrammar::lookUp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("record"); // index in the grammar, -1 for none
    QTest::newRow("case ignored") << "char" << 0;
    QTest::newRow("first name of an alias") << "Double Precision" << 3;
    QTest::newRow("further name of an alias") << "float8" << 3;
    // Record 2 does list NUM, but its alias flag is 0, so only its first name can be found.
    QTest::newRow("further name without alias flag") << "NUM" << -1;
    // Records 1 and 4 share this name; the lower index is expected.
    QTest::newRow("earlier record wins") << "VARCHAR2" << 1;
    QTest::newRow("unknown") << "BLOB" << -1;
    QTest::newRow("syntax is no name") << "CHAR(n)" << -1;
}

void TestPMGrammar::lookUp()
{
    QFETCH(QString, name);
    QFETCH(int, record);
    GrammarModel model;
    // The record column of lookUp_data holds positions in this list, so adding or moving a record
    // here means renumbering the rows there.
    model.setTypes({
        PMDataType({"CHAR"}, "CHAR(n)", ""),
        PMDataType({"VARCHAR2"}, "VARCHAR2(n)", "first"),
        PMDataType({"NUMBER", "NUM"}, "NUMBER(p,s)", "", 0),
        PMDataType({"DOUBLE PRECISION", "FLOAT8"}, "DOUBLE PRECISION", "", 1),
        PMDataType({"VARCHAR2"}, "VARCHAR2(n)", "second"),
    });
    const QList<PMDataType*> types = model.getDataTypes();
    // This compares pointers, not contents: the lookup must return the very record in the list,
    // which tells the two VARCHAR2 entries apart. A name that is not found gives null.
    QCOMPARE(model.getDataType(name), record < 0 ? nullptr : types.at(record));
}

void TestPMGrammar::parsedList()
{
    GrammarModel model;
    model.setTypes({PMDataType({"CHAR"}, "CHAR(n)", ""), PMDataType({"CHAR"}, "CHAR", ""),
        PMDataType({"VARCHAR2"}, "VARCHAR2(n)", "")});
    // "CHAR(n)" and "CHAR" both parse to "CHAR", which is listed once. The empty entry in front is
    // there even when the grammar has no records, as the next check shows.
    QCOMPARE(model.getDataTypesParsed(), QStringList({"", "CHAR", "VARCHAR2"}));
    model.setTypes({});
    QCOMPARE(model.getDataTypesParsed(), QStringList({""}));
}

void TestPMGrammar::roundTrip()
{
    // The dialect's grammar written and read back: every record as it was, in order.
    TSModel source;
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    QVERIFY(source.doSaveGrammar(&doc, &root));
    QDomElement grammar = root.firstChildElement("Grammar");

    GrammarModel target;
    // Emptied first so that the records compared below can only come from the element just read.
    target.setTypes({});
    target.doLoadGrammar(&grammar);
    const QList<PMDataType*> a = source.getDataTypes();
    const QList<PMDataType*> b = target.getDataTypes();
    // A failed QCOMPARE leaves the function, so the loop never indexes past the end of the shorter
    // list.
    QCOMPARE(b.size(), a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QCOMPARE(b[i]->listNames, a[i]->listNames);
        QCOMPARE(b[i]->stringSyntax, a[i]->stringSyntax);
        QCOMPARE(b[i]->stringDescription, a[i]->stringDescription);
        QCOMPARE(b[i]->nAlias, a[i]->nAlias);
    }
    // Relies on the dialect's grammar having the alias FLOAT8 in its fourth record; reordering
    // that grammar affects this line.
    QCOMPARE(target.getDataType("float8"), b.at(3));
}

void TestPMGrammar::grammarElement()
{
    GrammarModel model;
    model.setTypes({PMDataType({"CHAR"}, "CHAR(n)", "<B>text</B>"),
        PMDataType({"DOUBLE PRECISION", "NUMBER"}, "DOUBLE PRECISION", "", 1), PMDataType({"X", "Y"}, "X", "", 0)});
    QDomDocument doc;
    const QDomElement grammar = saveGrammar(model, doc);
    const QDomNodeList records = grammar.childNodes();
    QCOMPARE(records.size(), 3);

    const QDomElement first = records.at(0).toElement();
    QCOMPARE(first.tagName(), QString("PMDataType"));
    QCOMPARE(first.attribute("Name"), QString("CHAR"));
    QVERIFY(!first.hasAttribute("Name2"));
    QCOMPARE(first.attribute("Syntax"), QString("CHAR(n)"));
    unsigned long size = 0;
    // The call also stores the size that the next check reads, so the order matters. Since the
    // expected text comes from getEncoded itself, the test does not fix the encoding as such.
    QCOMPARE(first.attribute("Description"), MVCModel::getEncoded("<B>text</B>", &size));
    QCOMPARE(first.attribute("DescriptionSize"), QString::number(size));

    const QDomElement alias = records.at(1).toElement();
    QCOMPARE(alias.attribute("Name"), QString("DOUBLE PRECISION"));
    QCOMPARE(alias.attribute("Name2"), QString("NUMBER"));
    QCOMPARE(alias.attribute("DescriptionSize"), QString("0"));
    // Further names of a record without the alias flag are not stored.
    QCOMPARE(records.at(2).toElement().attributes().size(), 4);
}

void TestPMGrammar::furtherNamesKept()
{
    // An alias with three names keeps its middle name across a save and a load.
    GrammarModel model;
    model.setTypes({PMDataType({"A", "B", "C"}, "A", "", 1)});
    QDomDocument doc;
    QDomElement grammar = saveGrammar(model, doc);
    const QDomElement record = grammar.firstChildElement();
    // Attribute numbers start at 2 for the second name: listNames[1] goes to Name2 and
    // listNames[2] to Name3.
    QCOMPARE(record.attribute("Name2"), QString("B"));
    QCOMPARE(record.attribute("Name3"), QString("C"));

    GrammarModel target;
    target.doLoadGrammar(&grammar);
    QCOMPARE(target.getDataTypes().size(), 1);
    QCOMPARE(target.getDataTypes().first()->listNames, QStringList({"A", "B", "C"}));
    QCOMPARE(target.getDataTypes().first()->nAlias, 1);
    QVERIFY(target.getDataType("b"));
}

// The alias flag alone causes Name2 to be written, empty when there is no second name. Reading an
// empty Name2 adds no name and leaves the flag at 0, so such a record does not come back
// unchanged: nAlias goes from 1 to 0.
void TestPMGrammar::aliasWithOneName()
{
    GrammarModel model;
    model.setTypes({PMDataType({"ONLY"}, "ONLY", "", 1)});
    QDomDocument doc;
    QDomElement grammar = saveGrammar(model, doc);
    const QDomElement record = grammar.firstChildElement();
    // Checked separately because attribute() returns an empty string for a missing attribute too.
    QVERIFY(record.hasAttribute("Name2"));
    QVERIFY(record.attribute("Name2").isEmpty());
    GrammarModel target;
    target.doLoadGrammar(&grammar);
    QCOMPARE(target.getDataTypes().first()->listNames, QStringList({"ONLY"}));
    QCOMPARE(target.getDataTypes().first()->nAlias, 0);
}

void TestPMGrammar::readingIsLenient()
{
    QDomDocument doc;
    // Of these children only the three PMDataType elements become records; the text and the XML
    // comment are passed over, and the unknown tag is reported.
    doc.setContent(QString("<Grammar>text<Other/><PMDataType/>"
                           "<PMDataType Name=\"N\" Syntax=\"N(n)\" Description=\"\" DescriptionSize=\"0\"/>"
                           "<!-- note --><PMDataType Name=\"P\" Description=\"plain old text\"/></Grammar>"));
    QDomElement grammar = doc.documentElement();
    GrammarModel model;
    // Must be set up before loading. The test also fails if the message never appears; the number
    // in brackets may be any.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[PMModel\\]\\[\\d+\\] Unknown XML tag \\(Other\\)$"));
    model.doLoadGrammar(&grammar);
    const QList<PMDataType*> types = model.getDataTypes();
    QCOMPARE(types.size(), 3);
    // A record without attributes is still kept, with one empty name rather than an empty list of
    // names.
    QCOMPARE(types[0]->listNames, QStringList({""}));
    QCOMPARE(types[0]->nAlias, 0);
    QCOMPARE(types[1]->stringSyntax, QString("N(n)"));
    QVERIFY(types[1]->stringDescription.isEmpty());
    // A description that older files kept as plain text is read as it stands.
    QCOMPARE(types[2]->stringDescription, QString("plain old text"));
}

void TestPMGrammar::readingReplacesGrammar()
{
    // A plain TSModel is enough, as it starts out with the dialect's grammar, which the load must
    // remove.
    TSModel model;
    QDomDocument doc;
    doc.setContent(QString("<Grammar><PMDataType Name=\"ONE\" Syntax=\"ONE\"/></Grammar>"));
    QDomElement grammar = doc.documentElement();
    model.doLoadGrammar(&grammar);
    QCOMPARE(model.getDataTypes().size(), 1);
    QCOMPARE(model.getDataTypesParsed(), QStringList({"", "ONE"}));
    // Tells something only as long as the dialect's own grammar has a CHAR type that the lookup
    // would otherwise find.
    QCOMPARE(model.getDataType("char"), nullptr);
}

VT_TEST_MAIN(TestPMGrammar)
#include "tst_pmgrammar.moc"
