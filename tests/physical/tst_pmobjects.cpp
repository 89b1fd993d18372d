// The schema objects in the model file and in memory: domains (data type with arguments, value
// lists, links), procedures, functions and triggers, views with their columns, sequences and
// business rules; element round trips with every text that must survive, elements of older or
// broken files, identifiers before a save, links to the rules after a load, and a copied selection
// that carries each used rule once.
#include "ObjectsFixture.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "PMViewColumn.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QTreeWidgetItem>

using namespace objects;

namespace {

// Walks the direct child elements only, in document order, and keeps duplicates; text and CDATA
// sections are passed over. Comparing the list therefore checks which elements were written, how
// often and in what order.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    return tags;
}

// QDomNamedNodeMap promises no order for its nodes, so the names are sorted before they are
// compared with a literal list.
QStringList attributeNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        names << map.item(i).nodeName();
    names.sort();
    return names;
}

// Keeps the order of the list, so a comparison also fails when a link is doubled or missing.
QStringList namesOf(const std::list<MVCModel*>& list)
{
    QStringList names;
    for (const MVCModel* m : list)
        names << m->getName();
    return names;
}

PMRule* newRule(TSModel& model, const QString& name)
{
    PMRule* rule = model.getNewRule();
    rule->setName(name);
    return rule;
}

// A use is recorded at both ends: the user lists what it uses, the used object lists its users.
// Tests read either side, so both calls belong together.
void use(MVCModel* user, MVCModel* used)
{
    user->doUsesAdd(used);
    used->doUsedByAdd(user);
}

// The document comes from the caller so that it lives as long as the element taken from it; a
// local document would end with this function.
QDomElement parsed(QDomDocument& doc, const QString& xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// Each test builds its own TSModel on the stack, so no objects pass from one test to the next. The
// temporary directory is the only state they share.
class TestPMObjects : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, and does not run the test
    // body when it fails.
    void init() { QVERIFY(dir.isValid()); }

    // Qt Test runs the private slots in the order declared here. A slot with the name of a test
    // plus _data is not a test but fills the rows for it, so the two names must stay in step.
    void newObjectsDefaults();
    void domainDataTypeWithArgs_data();
    void domainDataTypeWithArgs();
    void domainArgumentsWaitForTheType();
    void domainRoundTrip();
    void domainElementOfTypeOnly();
    void domainValueListsAppend();
    void domainDeletedLeavesItsUsers();
    void domainLookupFollowsChanges();
    void domainsInOrderOfBase_data();
    void domainsInOrderOfBase();
    void routineRoundTrip_data();
    void routineRoundTrip();
    void routineElementsOfOtherFiles();
    void routineCatalogLoadTakesObjectName();
    void viewRoundTrip_data();
    void viewRoundTrip();
    void viewColumnCommentSurvivesParse();
    void viewSetColumnsKeepsEmptyNames();
    void viewParsesOnSetDef();
    void sequenceRoundTrip();
    void identifierGivenOnPreSave_data();
    void identifierGivenOnPreSave();
    void ruleRoundTrip();
    void ruleElementOfNewRule();
    void ruleElementsOfOtherFiles();
    void loadingNamedRuleKeepsModelUnmodified();
    void renamingMarksModelModified_data();
    void renamingMarksModelModified();
    void missingSizeAttributes_data();
    void missingSizeAttributes();
    void usesLinkedAfterLoad();
    void copyCarriesSharedRuleOnce();
    void wholeSaveWritesEachRuleOnce();
    void dependencyRow();

private:
    // One directory serves the whole run. It goes to reloaded() for the round trips and is removed
    // with the test object.
    QTemporaryDir dir;
};

void TestPMObjects::newObjectsDefaults()
{
    TSModel model;
    PMDomain* domain = model.getNewDomain();
    QVERIFY(domain->getIsCreateSQLCreate());
    QVERIFY(!domain->getIsCreateSQLDrop());
    QVERIFY(!domain->isMandatory() && !domain->getForceUpperCase() && !domain->getForceLowerCase()
        && !domain->getRestrictModify());
    QVERIFY(domain->getValues().isEmpty() && domain->getDataType().isEmpty());
    PMRule* rule = model.getNewRule();
    QCOMPARE(rule->getRuleType(), PMRule::ruleTypeDefinition);
    QCOMPARE(rule->getParent(), &model);
    PMView* view = model.getNewView(QPoint(10, 20));
    QVERIFY(view->getParse()); // the model's create option 16 is set by default
    QVERIFY(view->getIsCreateSQLCreate() && !view->getIsCreateSQLDrop());
    // The first view was made with the option set and parses; the one made after the option is
    // cleared must not.
    model.setCreateOption(false, PMModel::createParseDefinition);
    QVERIFY(!model.getNewView(QPoint(0, 0))->getParse());
    PMProcedure* procedure = model.getNewProcedure();
    QVERIFY(procedure->getDef().isEmpty() && procedure->getIsCreateSQLCreate() && !procedure->getIsCreateSQLDrop());
    QCOMPARE(procedure->getModel(), &model);
}

// The argument lists are read by position: index 0 is the length, 1 and 2 the precisions, 3 the
// scale. Each row needs four entries, with an empty string for an argument that is not given.
void TestPMObjects::domainDataTypeWithArgs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("arguments"); // length, precision 1, precision 2, scale
    QTest::addColumn<QString>("withArgs");
    QTest::newRow("precision and scale") << "NUMBER" << QStringList {"", "10", "", "2"} << "NUMBER(10,2)";
    // As for a column: no server takes a precision of 0 ("NUMBER(0,2)").
    QTest::newRow("scale alone") << "NUMBER" << QStringList {"", "", "", "2"} << "NUMBER";
    QTest::newRow("precision alone") << "NUMBER" << QStringList {"", "10", "", ""} << "NUMBER(10)";
    QTest::newRow("no argument") << "NUMBER" << QStringList {"", "", "", ""} << "NUMBER";
    // The composed text takes the spelling of the type grammar, while getDataType() still returns
    // the text as it was entered: "number" stays "number" but shows as "NUMBER(10,2)".
    QTest::newRow("other letter case") << "number" << QStringList {"", "10", "", "2"} << "NUMBER(10,2)";
    QTest::newRow("length") << "CHAR" << QStringList {"5", "", "", ""} << "CHAR(5)";
    // The precision goes in directly after the type's first word, and the remaining words follow
    // the bracket without a blank.
    QTest::newRow("text after the arguments") << "TIMESTAMP" << QStringList {"", "3", "", ""}
                                              << "TIMESTAMP(3)WITH TIME ZONE";
    QTest::newRow("arguments inside the name") << "INTERVAL" << QStringList {"", "2", "", ""}
                                               << "INTERVAL YEAR (2) TO MONTH";
    // FLOAT8 is shown under the type's main name. That type takes no length, so the 4 is dropped.
    QTest::newRow("second name") << "FLOAT8" << QStringList {"4", "", "", ""} << "DOUBLE PRECISION";
    // A type outside the grammar has no composed text at all, even with a length. The entered type
    // itself is kept, which the test checks through getDataType().
    QTest::newRow("unknown type") << "BLOB" << QStringList {"4", "", "", ""} << "";
    QTest::newRow("no type") << "" << QStringList {"4", "", "", ""} << "";
}

void TestPMObjects::domainDataTypeWithArgs()
{
    QFETCH(QString, type);
    QFETCH(QStringList, arguments);
    QFETCH(QString, withArgs);
    TSModel model;
    PMDomain* domain = model.getNewDomain();
    domain->setLength(arguments[0]);
    domain->setPrecision1(arguments[1]);
    domain->setPrecision2(arguments[2]);
    domain->setScale(arguments[3]);
    // The type is set last because setDataType() composes the text from the arguments present at
    // that moment. Set first, "NUMBER" would still show without its "(10,2)".
    domain->setDataType(type);
    QCOMPARE(domain->getDataTypeWithArgs(), withArgs);
    QCOMPARE(domain->getDataType(), type);
    // One rule for both: a column with the same type and arguments shows the same text.
    PMColumn* column = model.getNewTable(QPoint(0, 0))->getNewColumn();
    column->setLength(arguments[0]);
    column->setPrecision1(arguments[1]);
    column->setPrecision2(arguments[2]);
    column->setScale(arguments[3]);
    column->setDataType(type);
    QCOMPARE(column->getDataTypeWithArgs(), withArgs);
}

// The composed text is stored, not worked out on each read. Setting an argument leaves it as it
// was until the type is set again or setDataTypeWithArgs() is called.
void TestPMObjects::domainArgumentsWaitForTheType()
{
    TSModel model;
    PMDomain* domain = model.getNewDomain();
    domain->setDataType("CHAR");
    QCOMPARE(domain->getDataTypeWithArgs(), QString("CHAR"));
    domain->setLength("8");
    QCOMPARE(domain->getDataTypeWithArgs(), QString("CHAR"));
    // Composes the text again from the current type and arguments; only now does the length 8
    // show.
    domain->setDataTypeWithArgs();
    QCOMPARE(domain->getDataTypeWithArgs(), QString("CHAR(8)"));
}

// Fills nearly every property of a domain, then compares each one after a save and a load. A new
// property of PMDomain needs a line in both halves.
void TestPMObjects::domainRoundTrip()
{
    TSModel model;
    PMRule* rule = newRule(model, "positive");
    PMDomain* domain = model.getNewDomain();
    domain->setName("amount");
    domain->setCode("AMT");
    domain->setComment(trickyText());
    domain->setScale("2");
    domain->setPrecision1("12");
    // Scale 2 and precision 12 are already set here, so the text becomes NUMBER(12,2). The second
    // precision and the length follow afterwards: the type does not show them, but the file still
    // has to keep them.
    domain->setDataType("NUMBER");
    domain->setPrecision2("7");
    domain->setLength("3");
    domain->setMinimum("0");
    domain->setMaximum("1e9");
    domain->setDefault("0.00");
    domain->setFormat("#,##0.00");
    domain->setUnit("EUR");
    domain->setMandatory(true);
    domain->setForceUpperCase(true);
    domain->setRestrictModify(true);
    domain->setValues({"1", "two words", "<&>"});
    domain->setServerCheck("value > 0\nAND value < 1e9");
    domain->setClientCheck(trickyText());
    domain->setDescription(trickyText());
    domain->setAnnotation("<p>annotation</p>");
    use(domain, rule);

    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMDomain* back = first<PMDomain>(*loaded, "PMDomain");
    QVERIFY(back);
    // The object is looked up as a PMDomain, yet the load has to create the derived class
    // TSDomain.
    QCOMPARE(back->metaObject()->className(), "TSDomain");
    QCOMPARE(back->getName(), QString("amount"));
    QCOMPARE(back->getCode(), QString("AMT"));
    QCOMPARE(back->getComment(), trickyText());
    QCOMPARE(back->getDataType(), QString("NUMBER"));
    QCOMPARE(back->getDataTypeWithArgs(), QString("NUMBER(12,2)"));
    QCOMPARE(back->getLength(), QString("3"));
    QCOMPARE(back->getPrecision2(), QString("7"));
    QCOMPARE(back->getMinimum(), QString("0"));
    QCOMPARE(back->getMaximum(), QString("1e9"));
    QCOMPARE(back->getDefault(), QString("0.00"));
    QCOMPARE(back->getFormat(), QString("#,##0.00"));
    QCOMPARE(back->getUnit(), QString("EUR"));
    QVERIFY(back->isMandatory());
    QVERIFY(back->getForceUpperCase());
    // Only the upper case flag was set, so this one shows that the two flags are not mixed up in
    // the file.
    QVERIFY(!back->getForceLowerCase());
    QVERIFY(back->getRestrictModify());
    QCOMPARE(back->getValues(), QStringList({"1", "two words", "<&>"}));
    QCOMPARE(back->getServerCheck(), QString("value > 0\nAND value < 1e9"));
    QCOMPARE(back->getClientCheck(), trickyText());
    QCOMPARE(back->getDescription(), trickyText());
    QCOMPARE(back->getAnnotation(), QString("<p>annotation</p>"));
    QCOMPARE(namesOf(back->listUses), QStringList({"positive"}));
    // The look-up by name has to work in the loaded model too; false asks for a match without
    // regard to case, so "AMOUNT" finds "amount".
    QCOMPARE(back->getModel()->getDomain("AMOUNT", false), back);
}

// Properties without a value are left out of the element instead of being written as empty
// attributes, and there is no empty value list or use either.
void TestPMObjects::domainElementOfTypeOnly()
{
    TSModel model;
    PMDomain* domain = model.getNewDomain();
    domain->setDataType("CHAR");
    QDomDocument doc;
    const QDomElement e = elementOf(model, domain, doc);
    QVERIFY(!e.isNull());
    QVERIFY(childTags(e).isEmpty());
    QStringList names = attributeNames(e);
    QVERIFY(names.contains("DataType"));
    // The name is passed on as the failure message, so that a failing run tells which attribute
    // was written.
    for (const char* absent : {"Length", "Precision1", "Precision2", "Scale", "Minimum", "Maximum", "Default",
             "Format", "Unit", "Mandatory", "ForceUpperCase", "ForceLowerCase", "RestrictModify", "ServerCheck",
             "ClientCheck", "Description", "Annotation"})
        QVERIFY2(!names.contains(absent), absent);
}

// A domain must come after the one its type names. Domains that depend on nothing in the list keep
// their place, which the rows with an unchanged order rely on.
void TestPMObjects::domainsInOrderOfBase_data()
{
    QTest::addColumn<bool>("ignoreCase");
    // Each domain as NAME=TYPE, in the model's order, and the names in the order that comes.
    QTest::addColumn<QStringList>("domains");
    QTest::addColumn<QStringList>("expected");
    // a is based on b and b on c, so the order is turned round completely: c, b, a.
    QTest::newRow("chain") << false << QStringList {"a=b", "b=c", "c=CHAR"} << QStringList {"c", "b", "a"};
    QTest::newRow("already in order") << false << QStringList {"c=CHAR", "b=c", "a=b"} << QStringList {"c", "b", "a"};
    // A type may name its base with or without the schema: "b" finds s.b by its bare name, and
    // "s.c" finds s.c by its full name.
    QTest::newRow("by schema and bare name")
        << false << QStringList {"s.a=b", "s.b=s.c", "s.c=CHAR"} << QStringList {"s.c", "s.b", "s.a"};
    // The array brackets are not part of the base's name: "b[][]" still depends on b.
    QTest::newRow("array of a domain") << false << QStringList {"a=b[][]", "b=CHAR"} << QStringList {"b", "a"};
    // With exact names, "B" is not the domain b, so nothing is moved. The next row has the same
    // input and differs only in the comparison.
    QTest::newRow("case kept") << false << QStringList {"a=B", "b=CHAR"} << QStringList {"a", "b"};
    QTest::newRow("case ignored") << true << QStringList {"a=B", "b=CHAR"} << QStringList {"b", "a"};
    // A domain that names itself as its type must not wait for itself; the sort has to end and
    // leave it in place.
    QTest::newRow("own type") << false << QStringList {"a=a", "b=CHAR"} << QStringList {"a", "b"};
}

// The order in which domains (or object types) over one another are made: PostgreSQL's domains
// by their exact names, Oracle's types without regard to case.
void TestPMObjects::domainsInOrderOfBase()
{
    QFETCH(bool, ignoreCase);
    QFETCH(QStringList, domains);
    QFETCH(QStringList, expected);
    TSModel model;
    ModelList list;
    // The list is built in the order of the row, because that is the order getInOrderOfBase()
    // starts from.
    for (const QString& text : domains) {
        PMDomain* domain = model.getNewDomain();
        domain->setName(text.section('=', 0, 0));
        domain->setDataType(text.section('=', 1));
        list.push_back(domain);
    }
    QStringList names;
    for (MVCModel* object : PMDomain::getInOrderOfBase(list, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive))
        names << object->getName();
    QCOMPARE(names, expected);
}

// The values of several ValueList elements are joined in file order. A Value without a Val
// attribute and an element of another name add nothing, so a, b and c remain.
void TestPMObjects::domainValueListsAppend()
{
    TSModel model;
    PMDomain* domain = model.getNewDomain();
    QDomDocument doc;
    QDomElement e = parsed(doc,
        "<PMDomain OID=\"3\" Name=\"d\" DataType=\"NUMBER\" Scale=\"2\" Mandatory=\"x\">"
        "<ValueList><Value Val=\"a\"/><Value/><Other Val=\"no\"/><Value Val=\"b\"/></ValueList>"
        "<ValueList><Value Val=\"c\"/></ValueList></PMDomain>");
    QVERIFY(domain->doLoad(&e));
    QCOMPARE(domain->getValues(), QStringList({"a", "b", "c"}));
    // The scale of 2 was read but has no precision before it, so the type shows without arguments.
    QCOMPARE(domain->getDataTypeWithArgs(), QString("NUMBER"));
    QVERIFY(!domain->isMandatory()); // a flag that is no number reads as false
}

// A deleted domain sits in the middle of the links: two objects use it and it uses a rule. Its
// destructor has to take it out of the lists on both sides, or they would keep a dangling pointer.
void TestPMObjects::domainDeletedLeavesItsUsers()
{
    TSModel model;
    PMRule* rule = newRule(model, "r");
    PMDomain* domain = model.getNewDomain();
    // Plain MVCModel objects are enough as users, since the links belong to the base class. Two of
    // them show that the whole list of users is worked through, not just its first entry.
    MVCModel* first = new MVCModel(&model);
    MVCModel* second = new MVCModel(&model);
    use(first, domain);
    use(second, domain);
    use(domain, rule);
    delete domain;
    QVERIFY(first->listUses.empty());
    QVERIFY(second->listUses.empty());
    QVERIFY(rule->listUsedBy.empty());
}

// A column's type outside the grammar names a domain: the domain of that name ignoring case, else
// the first domain whose name contains it. The look-ups follow the domains made, renamed, read and
// deleted since the last one.
void TestPMObjects::domainLookupFollowsChanges()
{
    TSModel model;
    auto newDomain = [&model](const QString& name) {
        PMDomain* domain = model.getNewDomain();
        domain->setName(name);
        return domain;
    };
    PMDomain* money = newDomain("sales.d_money");
    PMDomain* amount = newDomain("Amount");
    PMDomain* lowerAmount = newDomain("amount");
    // The table supplies a new column for each call of domainOfType, so no column carries over the
    // domain found for an earlier type.
    PMTableBase* table = model.getNewTable(QPoint(0, 0));
    auto domainOfType = [table](const QString& type) {
        PMColumn* column = table->getNewColumn();
        column->setDataType(type);
        return column->getDomain();
    };
    // The exact match passes over "Amount" and finds the later "amount". Without regard to case
    // both match, and the one made first wins.
    QCOMPARE(model.getDomain("amount", true), lowerAmount);
    QCOMPARE(model.getDomain("AMOUNT", false), amount);
    QCOMPARE(domainOfType("SALES.D_MONEY"), money);
    // No domain is called "money", so the second step applies: "sales.d_money" contains it.
    QCOMPARE(domainOfType("money"), money);
    // Both "Amount" and "amount" contain this text when case is ignored, and again the first one
    // made is taken.
    QCOMPARE(domainOfType("MOUNT"), amount);
    QCOMPARE(domainOfType("uuid"), nullptr);

    // The look-up just before found nothing for "uuid". That miss must not be remembered once a
    // domain containing the name exists.
    PMDomain* uuid = newDomain("uuid_t");
    QCOMPARE(domainOfType("uuid"), uuid);

    // After the rename the old name has to lead to the next candidate, lowerAmount, and the new
    // name to this domain, in the full and in the partial look-up.
    amount->setName("Total");
    QCOMPARE(model.getDomain("AMOUNT", false), lowerAmount);
    QCOMPARE(model.getDomain("Total", true), amount);
    QCOMPARE(domainOfType("MOUNT"), lowerAmount);
    QCOMPARE(domainOfType("tot"), amount);

    // With this domain gone, no name contains "amount" any more. A look-up that still held the old
    // entry would return a deleted object.
    delete lowerAmount;
    QCOMPARE(model.getDomain("amount", false), nullptr);
    QCOMPARE(domainOfType("MOUNT"), nullptr);

    // The new domain has no name yet and matches nothing. This look-up before the load matters: it
    // brings the look-up tables up to date, so the checks below pass only if doLoad() itself makes
    // them follow the new name.
    PMDomain* read = model.getNewDomain();
    QCOMPARE(domainOfType("MOUNT"), nullptr);
    QDomDocument doc;
    // The tag is not the usual PMDomain; doLoad() reads the attributes of the element it is given
    // all the same.
    QDomElement element = parsed(doc, "<Domain Name=\"Amounts\"/>");
    QVERIFY(read->doLoad(&element));
    QCOMPARE(model.getDomain("amounts", false), read);
    QCOMPARE(domainOfType("MOUNT"), read);
}

// The three classes share their base PMRoutine, so one test body covers them all, and each row
// gives the class to create and to look up.
void TestPMObjects::routineRoundTrip_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("procedure") << "PMProcedure";
    QTest::newRow("function") << "PMFunction";
    QTest::newRow("trigger") << "PMTrigger";
}

void TestPMObjects::routineRoundTrip()
{
    QFETCH(QString, className);
    TSModel model;
    PMRoutine* routine = nullptr;
    if (className == "PMProcedure")
        routine = model.getNewProcedure();
    else if (className == "PMFunction")
        routine = model.getNewFunction();
    else
        routine = model.getNewTrigger();
    PMRule* rule = newRule(model, "audit");
    routine->setName("touch");
    routine->setComment(trickyText());
    // The text holds what a careless writer would damage: markup characters, the end mark of a
    // CDATA section, line breaks and blanks at the end. It must come back character for character.
    const QString definition = "CREATE FUNCTION touch() AS $$\n  SELECT '<a> & ]]> b' WHERE x < 1;\n$$  ";
    routine->setDef(definition);
    routine->setDescription(trickyText());
    routine->setAnnotation("plain");
    use(routine, rule);
    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMRoutine* back = first<PMRoutine>(*loaded, qPrintable(className));
    QVERIFY(back);
    QCOMPARE(back->getName(), QString("touch"));
    QCOMPARE(back->getComment(), trickyText());
    QCOMPARE(back->getDef(), definition);
    QCOMPARE(back->getDescription(), trickyText());
    QCOMPARE(back->getAnnotation(), QString("plain"));
    QCOMPARE(namesOf(back->listUses), QStringList({"audit"}));
    // A routine's definition is already a complete statement, so its create script is that text
    // unchanged.
    QCOMPARE(back->getSQLCreate(), definition);
}

// Loads an element with parts the reader does not take: a definition as plain text instead of
// CDATA, a description without its size, and an unknown child. The load still succeeds, and the
// definition set before stays.
void TestPMObjects::routineElementsOfOtherFiles()
{
    TSModel model;
    PMProcedure* procedure = model.getNewProcedure();
    procedure->setDef("kept");
    QDomDocument doc;
    QDomElement e = parsed(doc,
        "<PMProcedure OID=\"4\" Name=\"p\" Description=\"6869\">"
        "<Definition>plain text is not read</Definition><Older/></PMProcedure>");
    // The expected message has to be announced before the load. Qt Test also fails the test when
    // the message does not come.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[PMProcedure\\]\\[\\d+\\] Unknown XML element discarded \\(Older\\)$"));
    QVERIFY(procedure->doLoad(&e));
    QCOMPARE(procedure->getDef(), QString("kept"));
    QVERIFY(procedure->getDescription().isEmpty());
    QCOMPARE(procedure->getName(), QString("p"));
}

void TestPMObjects::routineCatalogLoadTakesObjectName()
{
    TSModel model;
    PMFunction* function = model.getNewFunction();
    // The cast picks the overload of doLoad() for a connection; a bare nullptr would fit the one
    // for an XML element as well. The function takes only the last part of the dotted name,
    // "total".
    QVERIFY(function->doLoad(static_cast<OdixConnection*>(nullptr), "shop.public.total"));
    QCOMPARE(function->getName(), QString("total"));
    PMSequence* sequence = model.getNewSequence();
    // A sequence, unlike a function, keeps the schema in its name.
    QVERIFY(sequence->doLoad(static_cast<OdixConnection*>(nullptr), "public.seq"));
    QCOMPARE(sequence->getName(), QString("public.seq"));
}

void TestPMObjects::viewRoundTrip_data()
{
    QTest::addColumn<bool>("parse");
    QTest::newRow("without parsing") << false;
    QTest::newRow("parsing definitions") << true;
}

void TestPMObjects::viewRoundTrip()
{
    QFETCH(bool, parse);
    TSModel model;
    // The option is set before the view is made, because a new view takes its parse setting from
    // it.
    model.setCreateOption(parse, PMModel::createParseDefinition);
    PMRule* rule = newRule(model, "r");
    PMView* view = model.getNewView(QPoint(30, 40));
    view->setName("totals");
    view->setComment(trickyText());
    view->setDef("SELECT 'a,\n  <b> & ]]>' AS x, count(*) FROM orders o WHERE brand = 'x'");
    // setDef() lays the text out anew, even with parsing off, so the round trip is compared with
    // what the view holds and not with the literal above.
    const QString definition = view->getDef();
    // Stored names that differ from the definition: they come back as stored, whether or not
    // the model parses definitions, so that a save of what was loaded writes the same bytes.
    view->setTables({"stored_table"});
    view->setColumns({"stored_column"});
    view->setDescription(trickyText());
    view->setAnnotation(trickyText());
    use(view, rule);

    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMView* back = first<PMView>(*loaded, "PMView");
    QVERIFY(back);
    QCOMPARE(back->getName(), QString("totals"));
    QCOMPARE(back->getComment(), trickyText());
    QCOMPARE(back->getDef(), definition);
    // The new layout must leave a quoted string alone: the comma, the line break and the blanks
    // inside it are data, not places to break a line.
    QVERIFY(definition.contains("'a,\n  <b> & ]]>'"));
    QCOMPARE(back->getDescription(), trickyText());
    QCOMPARE(back->getAnnotation(), trickyText());
    QCOMPARE(back->boundingRect().topLeft(), QPoint(30, 40));
    QCOMPARE(namesOf(back->listUses), QStringList({"r"}));
    QCOMPARE(back->getColumns(), QStringList({"stored_column"}));
    QCOMPARE(back->getTables(), QStringList({"stored_table"}));
}

// Parsing a definition again builds the column list anew, and a comment is carried over by the
// column's name. Losing it would drop text the user typed each time the definition is edited.
void TestPMObjects::viewColumnCommentSurvivesParse()
{
    TSModel model;
    PMView* view = model.getNewView(QPoint(0, 0));
    view->setDef("SELECT id, name FROM customers");
    QList<PMViewColumn*> columns = all<PMViewColumn>(*view, "PMViewColumn");
    QCOMPARE(columns.size(), 2);
    // Index 1 is the column "name". It keeps that position in the second definition too, where
    // "city" is added after it.
    columns[1]->setComment("the customer's name");
    // A new parse keeps the comment of a column that keeps its name.
    view->setDef("SELECT id, name, city FROM customers");
    // The list is fetched again after the parse, since the one from before holds only the two
    // earlier columns.
    columns = all<PMViewColumn>(*view, "PMViewColumn");
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns[1]->getComment(), QString("the customer's name"));
    QVERIFY(columns[2]->getComment().isEmpty());

    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMView* back = first<PMView>(*loaded, "PMView");
    const QList<PMViewColumn*> loadedColumns = all<PMViewColumn>(*back, "PMViewColumn");
    QCOMPARE(loadedColumns.size(), 3);
    QCOMPARE(loadedColumns[1]->getComment(), QString("the customer's name"));
}

// setColumns() takes the names as they are, without trimming them or dropping empty ones.
void TestPMObjects::viewSetColumnsKeepsEmptyNames()
{
    TSModel model;
    PMView* view = model.getNewView(QPoint(0, 0));
    view->setColumns({"", " b "});
    QCOMPARE(view->getColumns(), QStringList({"", " b "}));
    // With parsing switched off for this view, the new definition must not replace the columns set
    // by hand.
    view->setParse(false);
    view->setDef("  SELECT x FROM y  ");
    QCOMPARE(view->getColumns(), QStringList({"", " b "}));
    // The outer blanks are removed and the clause gets its own line even without parsing. The word
    // "from" is rewritten in lower case, while SELECT keeps its letters.
    QCOMPARE(view->getDef(), QString("SELECT x \nfrom y"));
}

void TestPMObjects::viewParsesOnSetDef()
{
    TSModel model;
    PMView* view = model.getNewView(QPoint(0, 0));
    view->setTables({"old"});
    // Parsing replaces the table name set before. Columns and tables are split at the commas, and
    // an alias stays part of its entry: "b.c AS x", "t2 t".
    view->setDef("select a, b.c AS x, count(*) from t1, t2 t where a = 1");
    QCOMPARE(view->getColumns(), QStringList({"a", "b.c AS x", "count(*)"}));
    QCOMPARE(view->getTables(), QStringList({"t1", "t2 t"}));
    // Each list breaks after a comma, and "from" and "where" start new lines. The blank that stood
    // before them stays at the end of the line above, as in " count(*) ".
    QCOMPARE(view->getDef().split('\n'),
        QStringList({"select a,", " b.c AS x,", " count(*) ", "from t1,", " t2 t ", "where a = 1"}));
    // Without a select list there is nothing to parse, so both lists are emptied, the tables as
    // well, although the text names t.
    view->setDef("FROM t");
    QVERIFY(view->getColumns().isEmpty());
    QVERIFY(view->getTables().isEmpty());
}

void TestPMObjects::sequenceRoundTrip()
{
    TSModel model;
    PMRule* rule = newRule(model, "r");
    PMSequence* sequence = model.getNewSequence();
    sequence->setName("order_ids");
    sequence->setDescription(trickyText());
    use(sequence, rule);
    QDomDocument doc;
    const QDomElement e = elementOf(model, sequence, doc);
    // The use is the only child element: a sequence without a comment writes none.
    QCOMPARE(childTags(e), QStringList({"Uses"}));
    // An empty annotation leaves out both its text and its size; the reader takes a text only
    // together with its size.
    QVERIFY(!e.hasAttribute("Annotation") && !e.hasAttribute("AnnotationSize"));
    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMSequence* back = first<PMSequence>(*loaded, "PMSequence");
    QVERIFY(back);
    QCOMPARE(back->getName(), QString("order_ids"));
    QCOMPARE(back->getDescription(), trickyText());
    QVERIFY(back->getAnnotation().isEmpty());
    QCOMPARE(namesOf(back->listUses), QStringList({"r"}));
    // The file stores the use at the sequence. The rule's own list of users has to be filled again
    // by the load.
    QCOMPARE(namesOf(first<PMRule>(*loaded, "PMRule")->listUsedBy), QStringList({"order_ids"}));
}

// Zero and negative numbers count as no identifier and are replaced before a save; a positive one
// is kept.
void TestPMObjects::identifierGivenOnPreSave_data()
{
    QTest::addColumn<int>("oid");
    QTest::addColumn<bool>("kept");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("negative") << -3 << false;
    QTest::newRow("given") << 5 << true;
}

void TestPMObjects::identifierGivenOnPreSave()
{
    QFETCH(int, oid);
    QFETCH(bool, kept);
    TSModel model;
    QList<MVCModel*> objects {model.getNewSequence(), model.getNewDomain(), model.getNewProcedure(),
        model.getNewFunction(), model.getNewTrigger(), model.getNewRule()};
    // All six objects get the same number. In the last row they all keep their 5, since
    // doPreSave() does not look for duplicates among identifiers already given.
    for (MVCModel* object : objects)
        object->setOID(oid);
    model.doPreSave();
    QSet<int> given;
    for (MVCModel* object : objects) {
        if (kept)
            QCOMPARE(object->getOID(), oid);
        else
            QVERIFY(object->getOID() > 0);
        given.insert(object->getOID());
    }
    // The set drops duplicates, so equal sizes mean that every object received an identifier of
    // its own.
    if (!kept)
        QCOMPARE(given.size(), objects.size());
}

void TestPMObjects::ruleRoundTrip()
{
    TSModel model;
    PMRule* rule = newRule(model, "credit limit");
    rule->setCode("CRL");
    rule->setRuleType(PMRule::ruleTypeValidation);
    rule->setExpressionClient(trickyText());
    rule->setExpressionServer("amount <= limit");
    rule->setDescription(trickyText());
    rule->setAnnotation("<i>note</i>");
    // The comment contains the end mark of a CDATA section, so the writer has to split or escape
    // it and the reader has to put it together again.
    rule->setComment("A comment with <markup> & \"]]>\"\nover two lines");
    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMRule* back = first<PMRule>(*loaded, "PMRule");
    QVERIFY(back);
    QCOMPARE(back->getName(), QString("credit limit"));
    QCOMPARE(back->getCode(), QString("CRL"));
    QCOMPARE(back->getRuleType(), PMRule::ruleTypeValidation);
    QCOMPARE(back->getExpressionClient(), trickyText());
    QCOMPARE(back->getExpressionServer(), QString("amount <= limit"));
    QCOMPARE(back->getDescription(), trickyText());
    QCOMPARE(back->getAnnotation(), QString("<i>note</i>"));
    QCOMPARE(back->getComment(), QString("A comment with <markup> & \"]]>\"\nover two lines"));
    // A rule has no statement of its own on the server.
    QCOMPARE(back->getSQLCreate(), QString());
}

void TestPMObjects::ruleElementOfNewRule()
{
    TSModel model;
    PMRule* rule = model.getNewRule();
    QDomDocument doc;
    const QDomElement e = elementOf(model, rule, doc);
    // The names are sorted by the helper. An empty name is left out, while the rule type is
    // written even at its default, which is 1.
    QCOMPARE(attributeNames(e), QStringList({"OID", "RuleType"}));
    QCOMPARE(e.attribute("RuleType"), QString("1"));
    QVERIFY(!e.hasChildNodes());
}

// Loading resets what the element does not mention: the old code is cleared, unlike the definition
// of a routine, and the type falls back to the definition type.
void TestPMObjects::ruleElementsOfOtherFiles()
{
    TSModel model;
    PMRule* rule = model.getNewRule();
    rule->setCode("OLD");
    QDomDocument doc;
    // The comment is joined from the CDATA sections alone, "one" and " two"; the plain text
    // between them is skipped. The client expression has no size and is not read.
    QDomElement e = parsed(doc, "<PMRule OID=\"9\" ExpressionClient=\"6869\"><![CDATA[one]]>text<![CDATA[ two]]></PMRule>");
    QVERIFY(rule->doLoad(&e));
    QCOMPARE(rule->getOID(), 9);
    QCOMPARE(rule->getRuleType(), PMRule::ruleTypeDefinition);
    QVERIFY(rule->getExpressionClient().isEmpty());
    QVERIFY(rule->getCode().isEmpty());
    QCOMPARE(rule->getComment(), QString("one two"));
}

void TestPMObjects::loadingNamedRuleKeepsModelUnmodified()
{
    TSModel model;
    // Cleared before the rule is made, so the test covers both steps: neither creating the rule
    // nor reading its name may mark the model. Otherwise each opened file would at once ask to be
    // saved.
    model.setModified(false);
    PMRule* rule = model.getNewRule();
    QDomDocument doc;
    QDomElement e = parsed(doc, "<PMRule OID=\"2\" Name=\"named\" RuleType=\"3\"/>");
    QVERIFY(rule->doLoad(&e));
    QCOMPARE(rule->getName(), QString("named"));
    QCOMPARE(rule->getRuleType(), PMRule::ruleTypeFormula);
    QVERIFY(!model.getModified());
}

void TestPMObjects::renamingMarksModelModified_data()
{
    QTest::addColumn<QString>("kind");
    // Each kind needs its own branch in the test below; a name without one would fall to the last
    // branch and test a view.
    for (const char* kind : {"domain", "procedure", "function", "trigger", "sequence", "rule", "view"})
        QTest::newRow(kind) << kind;
}

void TestPMObjects::renamingMarksModelModified()
{
    QFETCH(QString, kind);
    TSModel model;
    MVCModel* object = nullptr;
    if (kind == "domain")
        object = model.getNewDomain();
    else if (kind == "procedure")
        object = model.getNewProcedure();
    else if (kind == "function")
        object = model.getNewFunction();
    else if (kind == "trigger")
        object = model.getNewTrigger();
    else if (kind == "sequence")
        object = model.getNewSequence();
    else if (kind == "rule")
        object = model.getNewRule();
    else
        object = model.getNewView(QPoint(0, 0));
    // Clears the flag after the object is made, so that only the changes below can set it.
    model.setModified(false);
    object->setComment("a comment is no rename");
    // The cast gives null for a view, which is not a PMSchemaObject, so its description is left
    // out here.
    if (PMSchemaObject* schemaObject = qobject_cast<PMSchemaObject*>(object))
        schemaObject->setDescription("nor is a description");
    QVERIFY(!model.getModified() || kind == "view"); // a shape's comment is a change of the diagram
    // Cleared once more because a view's comment has set the flag; otherwise the check after the
    // rename would prove nothing for that row.
    model.setModified(false);
    object->setName("renamed");
    QVERIFY(model.getModified());
}

// In each row %1 stands for the tag, so the same attributes are read by five classes.
void TestPMObjects::missingSizeAttributes_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("text without size") << "<%1 OID=\"2\" Name=\"x\" Description=\"6869\" Annotation=\"6869\"/>";
    QTest::newRow("size without text") << "<%1 OID=\"2\" Name=\"x\" DescriptionSize=\"2\" AnnotationSize=\"2\"/>";
    QTest::newRow("size that is no number") << "<%1 OID=\"2\" Name=\"x\" Description=\"hi\" DescriptionSize=\"x\"/>";
}

void TestPMObjects::missingSizeAttributes()
{
    QFETCH(QString, xml);
    TSModel model;
    const QList<QPair<QString, MVCModel*>> objects {{"PMDomain", model.getNewDomain()},
        {"PMProcedure", model.getNewProcedure()}, {"PMSequence", model.getNewSequence()},
        {"PMRule", model.getNewRule()}, {"PMView", model.getNewView(QPoint(0, 0))}};
    for (const auto& [tag, object] : objects) {
        // Each object reads from a document of its own, made for its tag.
        QDomDocument doc;
        QDomElement e = parsed(doc, xml.arg(tag));
        QVERIFY(object->doLoad(&e));
        QString description, annotation;
        if (PMSchemaObject* o = qobject_cast<PMSchemaObject*>(object)) {
            description = o->getDescription();
            annotation = o->getAnnotation();
        } else {
            // The static cast holds because the view is the only object in the list that is not a
            // PMSchemaObject. Another such class in the list would need its own branch.
            description = static_cast<PMView*>(object)->getDescription();
            annotation = static_cast<PMView*>(object)->getAnnotation();
        }
        // A text without its size is not read; a size that is no number still gives the text back.
        if (QString(QTest::currentDataTag()) == "size that is no number")
            QCOMPARE(description, QString("hi"));
        else
            QVERIFY2(description.isEmpty(), qPrintable(tag));
        // In no row does the annotation come with both its text and a size, so it stays empty
        // throughout, also where the description is read.
        QVERIFY2(annotation.isEmpty(), qPrintable(tag));
    }
}

void TestPMObjects::usesLinkedAfterLoad()
{
    TSModel model;
    // Three users of different classes share one rule, so the count after the load shows that each
    // class restores its links.
    PMRule* rule = newRule(model, "shared");
    use(model.getNewDomain(), rule);
    use(model.getNewProcedure(), rule);
    use(model.getNewView(QPoint(0, 0)), rule);
    QDomDocument doc;
    QDomElement e = parsed(doc, "<PMSequence OID=\"40\" Name=\"s\"><Uses Class=\"PMRule\" Name=\"gone\"/></PMSequence>");
    PMSequence* broken = model.getNewSequence();
    // doLoad() only notes the uses; they are resolved in doPostLoad(), when all objects can exist.
    // A use that leads nowhere therefore does not make the load fail.
    QVERIFY(broken->doLoad(&e));
    // A use without a path reads as the path "0", which names nothing.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[PMSequence\\]\\[\\d+\\] ERROR: Could not find Used object\\.$"));
    broken->doPostLoad(false);
    // An unresolved use is dropped with a message and leaves no null entry in the list.
    QVERIFY(broken->listUses.empty());

    // Removed before the save so that the file holds only the three users counted below.
    delete broken;
    const std::unique_ptr<TSModel> loaded = reloaded(model, dir);
    QVERIFY(loaded);
    PMRule* back = first<PMRule>(*loaded, "PMRule");
    QCOMPARE(back->listUsedBy.size(), size_t(3));
    QVERIFY(first<PMDomain>(*loaded, "PMDomain")->listUses.front() == back);
}

void TestPMObjects::copyCarriesSharedRuleOnce()
{
    TSModel model;
    PMRule* shared = newRule(model, "shared");
    PMRule* other = newRule(model, "other");
    PMView* first = model.getNewView(QPoint(0, 0));
    PMView* second = model.getNewView(QPoint(200, 0));
    PMSequence* sequence = model.getNewSequence();
    first->setName("v1");
    second->setName("v2");
    use(first, shared);
    use(second, shared);
    use(second, other);
    use(sequence, shared);
    first->select(true);
    second->select(true);
    sequence->select(true);
    shared->select(true); // selected and carried: still once
    // The objects are new and have no identifiers yet, so these are given before anything is
    // written.
    model.doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    QVERIFY(model.doSaveObjects(&doc, &root, true));
    // A copied selection writes a rule right after its first user. v1 brings "shared"; v2 finds it
    // already written and brings only "other"; the sequence adds nothing, and neither does the
    // selection of "shared" itself.
    QCOMPARE(childTags(root), QStringList({"TSView", "PMRule", "TSView", "PMRule", "TSSequence"}));
    QStringList rules;
    for (QDomElement e = root.firstChildElement("PMRule"); !e.isNull(); e = e.nextSiblingElement("PMRule"))
        rules << e.attribute("Name");
    QCOMPARE(rules, QStringList({"shared", "other"}));

    // A second copy carries the rules again.
    QDomDocument again;
    QDomElement root2 = again.createElement("TSModel");
    again.appendChild(root2);
    // What has been written is remembered for one call only. If it lasted longer, the second copy
    // would lack both rules and its uses would lead nowhere.
    QVERIFY(model.doSaveObjects(&again, &root2, true));
    QCOMPARE(childTags(root2).count("PMRule"), 2);
}

void TestPMObjects::wholeSaveWritesEachRuleOnce()
{
    TSModel model;
    PMRule* shared = newRule(model, "shared");
    use(model.getNewView(QPoint(0, 0)), shared);
    use(model.getNewDomain(), shared);
    model.doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    // With false the whole model is written, selected or not. The rules then do not follow their
    // users but come once, after the other objects.
    QVERIFY(model.doSaveObjects(&doc, &root, false));
    const QStringList tags = childTags(root);
    QCOMPARE(tags.count("PMRule"), 1);
    QCOMPARE(tags.last(), QString("PMRule")); // rules come last
}

void TestPMObjects::dependencyRow()
{
    TSModel model;
    PMSequence* sequence = model.getNewSequence();
    sequence->setName("s");
    sequence->setOID(12);
    PMView* view = model.getNewView(QPoint(0, 0));
    view->setName("v");
    // The root owns the rows added under it and deletes them when it goes out of scope, so the
    // test frees nothing.
    QTreeWidgetItem root;
    QTreeWidgetItem* row = sequence->getDependencies(&root);
    QCOMPARE(row->parent(), &root);
    QCOMPARE(row->columnCount(), 8);
    QCOMPARE(row->text(0), QString("s"));
    QCOMPARE(row->text(1), QString("TSSequence"));
    // The third column holds the object's address as a decimal number, from which the object can
    // be found again for a row.
    QCOMPARE(row->text(2).toLongLong(), qlonglong(reinterpret_cast<qintptr>(sequence)));
    QCOMPARE(row->text(3), QString("12"));
    // Adds a second row under the same root. The second column names the derived class here too.
    QCOMPARE(view->getDependencies(&root)->text(1), QString("TSView"));
    QCOMPARE(row->childCount(), 0);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included below it.
VT_TEST_MAIN(TestPMObjects)
#include "tst_pmobjects.moc"
