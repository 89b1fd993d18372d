// The logical model: its objects and their uses, its file (saved, read and saved again to the same
// bytes, in this process and in another), the reader's range checks and refusals, and the links
// that its post-load step makes by path, or by class and name where the path names another object.
#include "DHandle.h"
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "LMRule.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// An attribute of `entity` with a new data item of the given type.
LMAttribute* attribute(
    LMEntityBase* entity, const QString& name, const QString& type, LMDomain* domain = nullptr)
{
    // The type sits on a data item, not on the attribute: the attribute gets its definition by
    // using the item, and the item may in turn use a domain.
    LMModel* model = entity->getModel();
    LMDataItem* item = model->getNewDataItem();
    item->setName(name);
    item->setDataType(type);
    if (domain) {
        // A use has two sides: the user lists what it uses, and the used object lists its users.
        // Both calls are made here so that getUses and getUsedBy agree.
        item->doUsesAdd(domain);
        domain->doUsedByAdd(item);
    }
    // Attributes are later fetched by index, so the order of the calls to this helper matters: for
    // the customer, "customer id" is at 0 and "fee" at 1.
    LMAttribute* a = entity->getNewAttribute();
    a->setName(name);
    a->doUsesAdd(item);
    item->doUsedByAdd(a);
    return a;
}

// Makes an identifier over `attributes`, either primary or unique but not both: `primary` sets one
// flag and its negation sets the other. The tests fetch the first sort with getIdentifier(1) and
// the second with getIdentifier(2).
LMIdentifier* identifier(
    LMEntityBase* entity, const QString& name, QList<LMAttribute*> attributes, bool primary)
{
    LMIdentifier* id = entity->getNewIdentifier();
    id->setName(name);
    id->setPrimary(primary);
    id->setUnique(!primary);
    for (LMAttribute* a : attributes) {
        id->doUsesAdd(a);
        a->doUsedByAdd(id);
    }
    return id;
}

// A small library: customers borrow books; a member is a kind of customer.
struct Library
{
    // The objects below are made by this model and held here as plain pointers. They are not
    // deleted by this struct and must not be used once the model is gone.
    LMModel model {nullptr};
    LMEntityNormal* customer = nullptr;
    LMEntityNormal* book = nullptr;
    LMEntityAssociative* loan = nullptr;
    LMRelationship* borrows = nullptr;
    LMInheritanceLink* kind = nullptr;
    LMDomain* money = nullptr;
    LMRule* rule = nullptr;

    // The order of building matters: the rule and the domain come before the attributes that use
    // them, and the entities get their geometry before the lines, because line() reads their
    // boxes. The values set here are those that fileRoundTrip expects, so a change here needs one
    // there.
    Library()
    {
        model.setName("library");
        model.setAuthor("Ada");
        rule = model.getNewRule();
        rule->setName("fee rule");
        rule->setRuleType(3);
        rule->setExpressionServer("fee >= 0");
        // Angle brackets, quotes and a line break all have to survive the file; fileRoundTrip
        // compares this text exactly.
        rule->setDescription("<b>no</b> \"negative\" fees\nat all");
        money = model.getNewDomain();
        money->setName("money");
        money->setDataType("DECIMAL");
        money->setPrecision1("10");
        money->setScale("2");
        money->setMandatory(true);
        // Two values, so that the file has to keep a list with its order and not just one text.
        money->setValues({"0", "1.5"});
        customer = model.getNewEntity(QPoint(20, 20));
        customer->setName("customer");
        customer->setGeometry(QRect(20, 20, 180, 90));
        LMAttribute* id = attribute(customer, "customer id", "INTEGER");
        id->setPrimaryKey(true);
        id->setMandatory(true);
        // The rule is attached to the attribute itself, not to its data item or domain;
        // fileRoundTrip looks for it with getUses on the attribute.
        attribute(customer, "fee", "DECIMAL", money)->doUsesAdd(rule);
        identifier(customer, "customer_pk", {id}, true);
        customer->doUsesAdd(rule);
        rule->doUsedByAdd(customer);
        book = model.getNewEntity(QPoint(320, 20));
        book->setName("book");
        book->setGeometry(QRect(320, 20, 180, 90));
        LMAttribute* isbn = attribute(book, "isbn", "CHAR");
        // Not primary, hence unique: the book has an identifier of sort 2, while the customer has
        // one of sort 1 and none of sort 2.
        identifier(book, "book_uk", {isbn}, false);
        loan = model.getNewEntityAssociative(QPoint(170, 200));
        loan->setName("loan");
        loan->setGeometry(QRect(170, 200, 160, 60));
        loan->setGenerate(false);
        // The line is made at the origin and then stretched by line(). The argument order decides
        // the ends: the customer is at eolBegin, the book at eolEnd.
        borrows = line<LMRelationship>(model.getNewRelationship(QPoint(0, 0)), customer, book);
        borrows->setName("borrows");
        // An "n" after the comma makes an end a many end, so both ends start with the arrowMany
        // flag. cardinalityMarksManyEnds relies on this.
        borrows->setCardinality(DLine::eolBegin, "0,n");
        borrows->setCardinality(DLine::eolEnd, "1,n");
        borrows->setEndValue(DLine::eolEnd, 4);
        borrows->setSelectedEnd(1);
        borrows->setExtra(true);
        borrows->setNotation(2);
        // A relationship can carry attributes too. The steps of attribute() are written out here,
        // since that helper takes an entity.
        LMDataItem* since = model.getNewDataItem();
        since->setName("since");
        since->setDataType("DATE");
        LMAttribute* a = borrows->getNewAttribute();
        a->setName("since");
        a->doUsesAdd(since);
        since->doUsedByAdd(a);
        // The loan is at the begin and the customer at the end. The link gets no name, so after a
        // reload it has to be found by its class.
        kind = line<LMInheritanceLink>(model.getNewInheritanceLink(QPoint(0, 0)), loan, customer);
        kind->setAnnotation("a loan is a kind of customer here");
    }

    // `l` from the centre of `from` to the centre of `to`, glued at both ends.
    template<typename L> L* line(L* l, LMEntityBase* from, LMEntityBase* to)
    {
        // moveHandleBy takes an offset, not a target, so the handle's present point is subtracted:
        // from p, a move by c - p lands on c. The end's offset is worked out after the begin has
        // moved, from wherever the end is by then.
        l->moveHandleBy(l->getHandleBegin(), from->boundingRect().center() - l->getHandleBegin()->getPoint());
        l->moveHandleBy(l->getHandleEnd(), to->boundingRect().center() - l->getHandleEnd()->getPoint());
        // Gluing is what ties an end to its entity, and getEntity on the line is later checked
        // against it. By now both handles are at the centres of their boxes.
        from->glue(l->getHandleBegin());
        to->glue(l->getHandleEnd());
        return l;
    }
};

// Gives an empty array when the file can't be opened, the same as for an empty file. Two
// unreadable files would therefore compare equal, so callers first verify that the writing
// succeeded.
QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A model read from `content`, with the warnings that the reader showed.
struct Loaded
{
    LMModel model {nullptr};
    // Declared as a member so that it exists before the constructor's body starts reading, and
    // stays afterwards for the test to look at the requests it recorded.
    ModalSeam::ScriptedAnswers answers;
    bool read = false;
    explicit Loaded(const QByteArray& content) { read = model.doDataReadContent(content, "test.LMModel"); }
};

} // namespace

// Qt Test runs the private slots in order, each `_data` slot before its namesake. The tests build
// their own models and share no state, so they can be run singly; fileBytesChild does its work
// only when started by another test.
class TestLMModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void objectsAndUses();
    void cardinalityMarksManyEnds();
    void fileRoundTrip();
    void fileBytesInAnotherProcess();
    void fileBytesChild();
    void readerChecksNumbers_data();
    void readerChecksNumbers();
    void readerRefusesBrokenFiles_data();
    void readerRefusesBrokenFiles();
    void usesFoundByNameWhenPathNamesAnother();
    void nativeTypesChecksAndActionsKept();
};

void TestLMModel::initTestCase()
{
    vttest::freshHome();
}

void TestLMModel::objectsAndUses()
{
    Library lib;
    QCOMPARE(lib.customer->getAttributes().size(), 2);
    LMAttribute* fee = lib.customer->getAttributes().at(1);
    // The attribute answers for its data item: the domain was linked to the item in attribute(),
    // not to the attribute.
    QCOMPARE(fee->getDomain(), lib.money);
    QCOMPARE(fee->getDataType(), QString("DECIMAL"));
    QCOMPARE(lib.customer->getIdentifier(1)->getName(), QString("customer_pk"));
    QVERIFY(!lib.customer->getIdentifier(2));
    QCOMPARE(lib.book->getIdentifier(2)->getName(), QString("book_uk"));
    QCOMPARE(lib.borrows->getEntity(DLine::eolBegin), lib.customer);
    QCOMPARE(lib.borrows->getEntity(DLine::eolEnd), lib.book);
    QCOMPARE(lib.kind->getEntity(DLine::eolBegin), lib.loan);
    // Every new object has an identifier of its own.
    QSet<int> oids;
    for (MVCModel* child : lib.model.getChildren())
        oids.insert(child->getOID());
    // The set drops duplicates, so the sizes agree only if no two children share a number: three
    // children with 5, 6 and 6 would give a set of two.
    QCOMPARE(oids.size(), int(lib.model.getChildren().size()));
    QVERIFY(!oids.contains(0));
    // Without a data item an attribute has no definition.
    LMAttribute* bare = lib.book->getNewAttribute();
    // The getters have to cope with an attribute that uses nothing, giving an empty text, null or
    // an empty list.
    QVERIFY(bare->getDataType().isEmpty());
    QVERIFY(!bare->getDomain());
    QVERIFY(bare->getValues().isEmpty());
}

void TestLMModel::cardinalityMarksManyEnds()
{
    Library lib;
    QVERIFY(lib.borrows->getArrowFlags(DLine::eolBegin) & DLine::arrowMany);
    QVERIFY(lib.borrows->getArrowFlags(DLine::eolEnd) & DLine::arrowMany);
    // The flag follows the cardinality in both directions: "0,1" takes it away and "1,N" brings it
    // back, so the letter counts in either case. The flags are tested with & because other bits
    // may be set beside this one.
    lib.borrows->setCardinality(DLine::eolEnd, "0,1");
    QVERIFY(!(lib.borrows->getArrowFlags(DLine::eolEnd) & DLine::arrowMany));
    lib.borrows->setCardinality(DLine::eolEnd, "1,N");
    QVERIFY(lib.borrows->getArrowFlags(DLine::eolEnd) & DLine::arrowMany);
}

// Byte equality alone would miss a value that the writer leaves out, as both saves would lack it.
// The checks on the values after the comparison cover that.
void TestLMModel::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.LMModel");
    const QString second = dir.filePath("second.LMModel");
    {
        // The block ends the library before the reading starts, so that what the second model
        // holds can have come only from the file.
        Library lib;
        QVERIFY(lib.model.doDataWrite(first));
    }
    LMModel model(nullptr);
    QVERIFY(model.doDataRead(first));
    QVERIFY(model.doDataWrite(second));
    // Compared by hand and not with QCOMPARE, since the files must be copied out before a failure
    // leaves the function and the temporary folder is removed.
    if (readAll(second) != readAll(first)) {
        // Both kept in the build folder for a look.
        for (const QString& name : {first, second}) {
            const QString kept = vttest::buildDir() + "/lmmodel-" + QFileInfo(name).fileName();
            // QFile::copy does not overwrite, so a copy kept from an earlier run has to go first.
            QFile::remove(kept);
            QFile::copy(name, kept);
        }
        QFAIL("the second save differs from the first");
    }

    QCOMPARE(model.getName(), QString("library"));
    QCOMPARE(model.getAuthor(), QString("Ada"));
    // value(0) gives null for an empty list and qobject_cast passes null on, so a lost object
    // fails at the QVERIFY below instead of crashing.
    auto* customer = qobject_cast<LMEntityNormal*>(model.objectsWithName("customer").value(0));
    auto* book = qobject_cast<LMEntityNormal*>(model.objectsWithName("book").value(0));
    auto* loan = qobject_cast<LMEntityAssociative*>(model.objectsWithName("loan").value(0));
    auto* borrows = qobject_cast<LMRelationship*>(model.objectsWithName("borrows").value(0));
    QVERIFY(customer && book && loan && borrows);
    QVERIFY(!loan->getGenerate());
    QCOMPARE(customer->getGeometry(), QRect(20, 20, 180, 90));
    const QList<LMAttribute*> attributes = customer->getAttributes();
    QCOMPARE(attributes.size(), 2);
    QVERIFY(attributes.at(0)->getPrimaryKey() && attributes.at(0)->getMandatory());
    // Reached through attribute, data item and domain, so this checks that both links were made
    // again after reading.
    LMDomain* money = attributes.at(1)->getDomain();
    QVERIFY(money);
    QVERIFY(money->getMandatory());
    QCOMPARE(money->getValues(), QStringList({"0", "1.5"}));
    QCOMPARE(money->getPrecision1() + "," + money->getScale(), QString("10,2"));
    const std::list<MVCModel*> rules = attributes.at(1)->getUses("LMRule");
    QCOMPARE(int(rules.size()), 1);
    auto* rule = qobject_cast<LMRule*>(rules.front());
    QCOMPARE(rule->getRuleType(), 3);
    QCOMPARE(rule->getDescription(), QString("<b>no</b> \"negative\" fees\nat all"));
    QCOMPARE(int(customer->getUses("LMRule").size()), 1);
    LMIdentifier* pk = customer->getIdentifier(1);
    QVERIFY(pk);
    QCOMPARE(int(pk->getUses("LMAttribute").size()), 1);
    // Compares pointers: the identifier must use the very attribute that the entity lists, not
    // another of the same name.
    QCOMPARE(pk->getUses("LMAttribute").front(), attributes.at(0));
    // The relationship: glued again, with its values, cardinalities and attribute.
    QCOMPARE(borrows->getEntity(DLine::eolBegin), customer);
    QCOMPARE(borrows->getEntity(DLine::eolEnd), book);
    QCOMPARE(borrows->getCardinality(DLine::eolEnd), QString("1,n"));
    QVERIFY(borrows->getArrowFlags(DLine::eolEnd) & DLine::arrowMany);
    QCOMPARE(borrows->getEndValue(DLine::eolEnd), 4);
    QCOMPARE(borrows->getSelectedEnd(), 1);
    QVERIFY(borrows->getExtra());
    QCOMPARE(borrows->getNotation(), 2);
    QCOMPARE(borrows->getAttributes().size(), 1);
    QCOMPARE(borrows->getAttributes().at(0)->getDataType(), QString("DATE"));
    // Looked up by class, as the library gives this link no name.
    auto* kind = qobject_cast<LMInheritanceLink*>(
        model.getModels(QString(), QString(), "LMInheritanceLink", 1).front());
    QCOMPARE(kind->getEntity(DLine::eolEnd), customer);
    QCOMPARE(kind->getAnnotation(), QString("a loan is a kind of customer here"));
}

void TestLMModel::fileBytesInAnotherProcess()
{
    // Saved in two processes, one with a random hash seed: the same bytes.
    QTemporaryDir dir;
    const QString here = dir.filePath("here.LMModel");
    {
        Library lib;
        QVERIFY(lib.model.doDataWrite(here));
    }
    const QString there = dir.filePath("there.LMModel");
    // The child builds its own library and saves it to `there`. Anything written in the order of a
    // QHash or QSet could come out differently under another seed, and this is what the comparison
    // would show.
    QVERIFY(vttest::runChildTest("fileBytesChild", there, false));
    QByteArray mine = readAll(here);
    QByteArray theirs = readAll(there);
    // The dates are the moment of creation.
    const QRegularExpression dates("(Creation|Modification)Date=\"[^\"]*\"");
    // Only the two date attributes are evened out: the pattern stops at the closing quote, so the
    // rest of the line is still compared. A CreationDate="..." becomes the word date on both
    // sides.
    QCOMPARE(
        QString::fromUtf8(theirs).replace(dates, "date"), QString::fromUtf8(mine).replace(dates, "date"));
}

void TestLMModel::fileBytesChild()
{
    // The output path is there only when the parent test started this process; in an ordinary run
    // it is empty and the test is skipped.
    const QString output = vttest::childOutput();
    if (output.isEmpty())
        QSKIP("only in the child of fileBytesInAnotherProcess");
    Library lib;
    QVERIFY(lib.model.doDataWrite(output));
}

void TestLMModel::readerChecksNumbers_data()
{
    // `element` is put inside a model, `check` names the value to look at, and `expected` is what
    // the reader must make of it.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("expected");
    // Too large for an int, whose limit is 2147483647. The reader must stop at that limit; plain
    // truncation to 32 bits would give 1215752191.
    QTest::newRow("rule type far out")
        << QByteArray("<LMRule OID=\"3\" Name=\"r\" RuleType=\"99999999999\"/>") << "ruleType" << INT_MAX;
    // A number outside the allowed ones falls back to -1 and not to the nearest, which would be 1.
    // The two points are needed because the reader drops a line that has fewer.
    QTest::newRow("selected end outside -1..1")
        << QByteArray("<LMRelationship OID=\"4\" Name=\"l\" SelectedEnd=\"7\"><point x=\"0\" y=\"0\"/>"
                      "<point x=\"10\" y=\"10\"/></LMRelationship>")
        << "selectedEnd" << -1;
    // The same limit on the negative side: the value ends at INT_MIN.
    QTest::newRow("end value far out") << QByteArray(
        "<LMRelationship OID=\"4\" Name=\"l\" BeginValue=\"-99999999999\"><point x=\"0\" y=\"0\"/>"
        "<point x=\"10\" y=\"10\"/></LMRelationship>")
                                       << "beginValue" << INT_MIN;
    // Identifiers have a lower ceiling than INT_MAX: 5000000000 becomes 1000000000, where
    // truncation would give 705032704.
    QTest::newRow("identifier far out")
        << QByteArray("<LMDomain OID=\"5000000000\" Name=\"d\"/>") << "oid" << 1000000000;
}

void TestLMModel::readerChecksNumbers()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, check);
    QFETCH(int, expected);
    Loaded loaded("<LMModel Version=\"4.3\">" + element + "</LMModel>");
    QVERIFY(loaded.read);
    // Exactly one child, so that front() below is the element of the row and the casts fit its
    // class.
    QCOMPARE(int(loaded.model.getChildren().size()), 1);
    MVCModel* object = loaded.model.getChildren().front();
    int value = 0;
    if (check == "ruleType")
        value = qobject_cast<LMRule*>(object)->getRuleType();
    else if (check == "selectedEnd")
        value = qobject_cast<LMRelationship*>(object)->getSelectedEnd();
    else if (check == "beginValue")
        value = qobject_cast<LMRelationship*>(object)->getEndValue(DLine::eolBegin);
    else
        value = object->getOID();
    QCOMPARE(value, expected);
}

// `children` is the number of objects expected after reading, or -1 where the whole file must be
// refused.
void TestLMModel::readerRefusesBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("children");
    // Well-formed XML, but with the root element of another kind of file.
    QTest::newRow("another kind of file") << QByteArray("<DDiagram Version=\"4.3\"/>") << -1;
    QTest::newRow("not XML") << QByteArray("<LMModel><LMRule></LMModel>") << -1;
    QByteArray deep = "<LMModel>";
    for (int i = 0; i < 300; ++i)
        deep += "<a>";
    // The 300 elements lie inside one another, below the root.
    QTest::newRow("nested too deep") << deep << -1;
    // Lenient with what it does not know, strict with lines that have no two points.
    QTest::newRow("unknown element and short line")
        << QByteArray("<LMModel><Gadget/><LMRelationship OID=\"2\"><point x=\"1\" y=\"1\"/></LMRelationship>"
                      "<LMRule OID=\"3\" Name=\"kept\"/></LMModel>")
        << 1;
}

void TestLMModel::readerRefusesBrokenFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, children);
    Loaded loaded(content);
    // The sign of `children` also tells whether reading should succeed, so the rows need no column
    // of their own for it.
    QCOMPARE(loaded.read, children >= 0);
    if (children < 0) {
        // A refusal shows one warning, no more. A failed comparison leaves the test, so at(0) is
        // reached only when there is an entry.
        QCOMPARE(loaded.answers.requests().size(), 1);
        QCOMPARE(loaded.answers.requests().at(0).icon, QMessageBox::Warning);
    } else {
        // For the lenient row 1 is expected: the unknown Gadget is passed over, the relationship
        // with a single point is dropped, and the rule after them is still read.
        QCOMPARE(int(loaded.model.getChildren().size()), children);
    }
}

void TestLMModel::usesFoundByNameWhenPathNamesAnother()
{
    // Pending uses are given as class, name and path, the way a reader notes them before all
    // objects exist; doPostLoad then turns them into links.
    LMModel model(nullptr);
    LMRule* rule = model.getNewRule();
    rule->setName("r");
    LMDomain* domain = model.getNewDomain();
    domain->setName("d");
    LMDataItem* item = model.getNewDataItem();
    // The path names the rule, the class and name the domain: the domain is linked.
    item->doUsesPendingAdd("LMDomain", "d", rule->getPathString(&model));
    // Nothing of that class and name: no link.
    item->doUsesPendingAdd("LMDomain", "missing", QString::number(domain->getOID()));
    // The path names the right object.
    item->doUsesPendingAdd("LMRule", "r", rule->getPathString(&model));
    model.doPostLoad();
    QCOMPARE(item->getDomain(), domain);
    // Two of the three: the domain and the rule. The "missing" entry is dropped although its path
    // leads to a real domain, because the name does not match.
    QCOMPARE(int(item->getUses().size()), 2);
    // The list is emptied of the failed entry too, so nothing is left to be tried again.
    QVERIFY(item->getUsesPendingPaths().isEmpty());
    // The link is made on both sides: the domain knows its user.
    QCOMPARE(int(domain->getUsedBy().size()), 1);
}

// What a physical model's own database wrote (a data item's native type, values, check and
// generated expression; an entity's checks; a relationship's actions) comes back from the file;
// a file without them reads as before, with nothing native.
void TestLMModel::nativeTypesChecksAndActionsKept()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("native.LMModel");
    {
        LMModel model(nullptr);
        // Made directly and not through the model's getNew methods, so the identifier has to be
        // set by hand.
        auto* entity = new LMEntityNormal(QPoint(0, 0), &model);
        entity->setOID(model.getNextOID(true));
        entity->setName("kinds");
        LMAttribute* span = attribute(entity, "span", "VARCHAR");
        LMDataItem* item = span->getDataItem();
        // Must come before getTypeSignature below, as the signature is kept as a copy of the
        // logical type at that moment. Setting the length later would make the native type stale
        // from the start.
        item->setLength("80");
        LMTypedItem::Native native;
        native.dialect = "PostgreSQL";
        native.type = "interval";
        native.precision1 = "3";
        native.vector = "[][]";
        // The comma inside the second value checks that the list comes back as two values and not
        // three.
        native.values = {"a", "b,c"};
        native.serverCheck = "CHECK ((span > '00:00:00'::interval))";
        native.generated = "`a` + 1";
        native.substitute = true;
        native.logicalType = item->getTypeSignature();
        // Has to be the same text as the one given to setServerCheck below, since the native check
        // holds only while the logical check is unchanged.
        native.logicalCheck = "span > '00:00:00'";
        item->setNative(native);
        item->setServerCheck("span > '00:00:00'");
        item->setGenerated("a + 1");
        item->setStored(true);
        item->setOnUpdate("CURRENT_TIMESTAMP(3)");
        // The fields are name, condition, dialect and native condition. The second check has only
        // a condition, so empty fields must be read back without shifting the others.
        entity->setChecks({{"two", "a < b", "PostgreSQL", "CHECK ((a < b))"}, {QString(), "a > 0", QString(), QString()}});
        auto* other = new LMEntityNormal(QPoint(200, 0), &model);
        other->setOID(model.getNextOID(true));
        other->setName("other");
        // Left unglued, because only its actions matter here; a relationship is kept by the file
        // without entities at its ends.
        auto* link = new LMRelationship(QPoint(0, 0), &model);
        link->setOID(model.getNextOID(true));
        link->setName("kinds_other_fkey");
        link->setOnDelete("RESTRICT");
        link->setOnUpdate("CASCADE");
        QVERIFY(model.doDataWrite(file));
    }
    LMModel model(nullptr);
    QVERIFY(model.doDataRead(file));
    auto* entity = qobject_cast<LMEntityNormal*>(model.objectsWithName("kinds").value(0));
    QVERIFY(entity);
    LMDataItem* item = entity->getAttributes().value(0)->getDataItem();
    QVERIFY(item);
    const LMTypedItem::Native& native = item->getNative();
    QCOMPARE(native.dialect, QString("PostgreSQL"));
    QCOMPARE(native.type, QString("interval"));
    QCOMPARE(native.precision1, QString("3"));
    QCOMPARE(native.vector, QString("[][]"));
    QCOMPARE(native.values, QStringList({"a", "b,c"}));
    QCOMPARE(native.serverCheck, QString("CHECK ((span > '00:00:00'::interval))"));
    QCOMPARE(native.generated, QString("`a` + 1"));
    QVERIFY(native.substitute);
    // The native type holds for the dialect it came from and no other, and only as long as the
    // stored signature fits the item.
    QVERIFY(item->getNativeTypeHolds("PostgreSQL"));
    QVERIFY(!item->getNativeTypeHolds("MySQL"));
    QVERIFY(item->getNativeCheckHolds("PostgreSQL"));
    QCOMPARE(item->getGenerated(), QString("a + 1"));
    QVERIFY(item->getStored());
    QCOMPARE(item->getOnUpdate(), QString("CURRENT_TIMESTAMP(3)"));
    // An edit of the logical type or check: the native texts no longer stand for it.
    item->setLength("90");
    // The stored signature was taken with length 80, so a length of 90 no longer fits it.
    QVERIFY(!item->getNativeTypeHolds("PostgreSQL"));
    // The check is judged apart from the type, against the stored logical check: one changed
    // second is enough to end the match.
    item->setServerCheck("span > '00:00:01'");
    QVERIFY(!item->getNativeCheckHolds("PostgreSQL"));
    QCOMPARE(entity->getChecks().size(), 2);
    QCOMPARE(entity->getChecks().at(0).name, QString("two"));
    QCOMPARE(entity->getChecks().at(0).condition, QString("a < b"));
    QCOMPARE(entity->getChecks().at(0).dialect, QString("PostgreSQL"));
    QCOMPARE(entity->getChecks().at(0).nativeCondition, QString("CHECK ((a < b))"));
    // The checks come back in their order, the unnamed one still second.
    QCOMPARE(entity->getChecks().at(1).condition, QString("a > 0"));
    auto* link = qobject_cast<LMRelationship*>(model.objectsWithName("kinds_other_fkey").value(0));
    QVERIFY(link);
    QCOMPARE(link->getOnDelete(), QString("RESTRICT"));
    QCOMPARE(link->getOnUpdate(), QString("CASCADE"));

    // An older file: none of them.
    Loaded old("<LMModel Version=\"4.3\"><LMDataItem OID=\"1\" Name=\"d\" DataType=\"INTEGER\"/></LMModel>");
    QVERIFY(old.read);
    const std::list<MVCModel*> items = old.model.getModels(QString(), QString(), QStringLiteral("LMDataItem"), -1);
    QCOMPARE(int(items.size()), 1);
    auto* oldItem = qobject_cast<LMDataItem*>(items.front());
    QVERIFY(oldItem);
    QCOMPARE(oldItem->getDataType(), QString("INTEGER"));
    // An empty dialect is how an item without native texts shows itself, and it must not match any
    // dialect asked for.
    QVERIFY(oldItem->getNative().dialect.isEmpty());
    QVERIFY(!oldItem->getNativeTypeHolds("PostgreSQL"));
    QVERIFY(oldItem->getGenerated().isEmpty());
}

// The moc include after this is needed because the Q_OBJECT class is declared in a source file and
// not in a header.
VT_TEST_MAIN(TestLMModel)
#include "tst_lmmodel.moc"
