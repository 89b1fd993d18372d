// Tables, columns and indexes: type expansion, domain binding, renames, key markers, look-ups,
// index binding and the older element form, the table and column rules, the report lines, the
// HTML pages, the file round trip and the painted box.
#include "DDiagram.h"
#include "ExceptionHandler.h"
#include "FGWProperty.h"
#include "FGWReport.h"
#include "MVCContainer.h"
#include "MVCExportHTML.h"
#include "ModalSeam.h"
#include "PMDomain.h"
#include "PMExportFiles.h"
#include "PMFixture.h"
#include "PMInherit.h"
#include "PMReport.h"
#include "SmallDisk.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QDir>
#include <QTemporaryDir>

using namespace pmfixture;

namespace {

// A report that keeps its lines: (text, advance, wrap) and whether the font was bold.
class RecordingReport : public PMReport
{
public:
    // Stands in for a printing report: doPrint() and doPrintColumnList() drive it as they would
    // any PMReport, and the test then reads what arrived from the lines list.
    explicit RecordingReport(PMModel* model)
        : PMReport(nullptr, model)
    { }
    // One printed line becomes one string, with the two flags as digits behind the bar. "B
    // ORDERS|10" is bold text with advance on and wrap off, and "the orders|11" is plain text with
    // both on.
    void PrintLine(const QString& text, bool advance, bool wrap) override
    {
        lines << QStringLiteral("%1%2|%3%4")
                     .arg(bold ? QStringLiteral("B ") : QString(), text)
                     .arg(advance ? 1 : 0)
                     .arg(wrap ? 1 : 0);
    }
    void setFont(const QFont& font) override
    {
        // The weight holds until the next setFont(), so a line is marked bold by the last font set
        // before it. Weights between Normal and Bold count as bold too.
        bold = font.weight() > QFont::Normal;
    }
    // Keeps the size of a picture and its place among the lines, not its content.
    void drawPixmap(const QPixmap& pixmap) override { lines << QStringLiteral("[picture %1x%2]").arg(pixmap.width()).arg(pixmap.height()); }
    QStringList lines;
    bool bold = false;
};

// The validation findings as "severity|message|last path item".
QStringList validate(MVCModel* object, PMModel* model)
{
    // Filled by the lambda below during doValidate(). Sender and context are the same object, so
    // the lambda runs directly and the findings stay in the order in which they are raised.
    QStringList found;
    QObject::connect(model, &MVCModel::signalMessageValidate, model,
        [&found](FGWObjectPathList path, const QString& severity, const QString& text) {
            // The last path item is the object the finding is about, which may lie below the
            // validated one: validating a table also gives findings that end in a column or an
            // index.
            const FGWObjectPathItem& last = path.last();
            found << severity + QLatin1Char('|') + text + QLatin1Char('|') + last.getClassName() + QLatin1Char(':')
                    + last.getName();
        });
    // The path starts with the validated object itself, so a finding raised before anything is
    // added to it still has a last item to name.
    FGWObjectPathList path;
    path.append(FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, static_cast<const QObject*>(object),
        QString::fromLatin1(object->metaObject()->className()), object->getName(), 0));
    object->doValidate(FGWObjectPathItem::valueTypeValidate, path);
    // The lambda refers to the local list, so the connection has to go before the function
    // returns. A null method drops every connection of this signal whose receiver is the model,
    // not just the one made above.
    QObject::disconnect(model, &MVCModel::signalMessageValidate, model, nullptr);
    return found;
}

// Saves the model and returns the bytes written. A failed write gives an empty array, which the
// caller has to check for.
QByteArray saved(TSModel& model, const QString& file)
{
    if (!model.doDataWrite(file))
        return QByteArray();
    return readFile(file);
}

} // namespace

// Qt Test calls the slots in the order of their declaration and runs a test once for each row of
// its _data() partner. Each test builds its own TSModel on the stack, so no diagram passes from
// one to the next. What they do share is process-wide: the exception handler, the image resources
// of FGWReport and the environment, so a test that touches these compares differences or puts them
// back.
class TestPMTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void typeExpansion_data();
    void typeExpansion();
    void domainBinding();
    void domainBindingByName_data();
    void domainBindingByName();
    void domainLookupFollowsChanges();
    void renameRewritesWholeIdentifiers_data();
    void renameRewritesWholeIdentifiers();
    void renameFollowsIntoIndexesAndKeys();
    void keyMarkers_data();
    void keyMarkers();
    void displayText_data();
    void displayText();
    void lookups();
    void foreignKeyWithoutReference();
    void indexBindingAndOldForm();
    void derivedTables();
    void validationRules();
    void reportLines();
    void htmlPages();
    void htmlWriteFailure();
    void fileRoundTrip();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void fullTemporaryFolderSaysWhichAndWhy();
    void paintedBox();
};

void TestPMTables::initTestCase()
{
    // foreignKeyWithoutReference() provokes a failure on purpose and reads it back from the
    // handler, so the quiet mode must still count and keep reports.
    ExceptionHandler::instance()->setQuiet(true);
}

// Qt Test calls this before each data row as well as before each test function, not once for the
// whole class.
void TestPMTables::init()
{
    vttest::freshHome();
}

// ---- data types ----------------------------------------------------------------------------------------

void TestPMTables::typeExpansion_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("arguments"); // length, precision 1, precision 2, scale
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("withArgs");
    QTest::addColumn<QString>("length");
    // The text between the array brackets: "3" for "[3]". An open array keeps the brackets
    // themselves, "[]", which tells it from a type that is no array.
    QTest::addColumn<QString>("vector");

    // Four entries even when all are empty, because typeExpansion() reads the indexes 0 to 3
    // unconditionally.
    const QStringList none {"", "", "", ""};
    QTest::newRow("length") << "CHAR" << QStringList {"20", "", "", ""} << "CHAR" << "CHAR(20)" << "20" << "";
    // The type is kept in the case it was entered in, while the expanded text uses the spelling of
    // the grammar.
    QTest::newRow("no length") << "char" << none << "char" << "CHAR" << "" << "";
    // The scale "2" follows the first precision, "10", after a comma. The second precision stays
    // empty and leaves no trace in the text.
    QTest::newRow("precision and scale") << "NUMBER" << QStringList {"", "10", "", "2"} << "NUMBER" << "NUMBER(10,2)"
                                         << "" << "";
    QTest::newRow("precision alone") << "NUMBER" << QStringList {"", "10", "", ""} << "NUMBER" << "NUMBER(10)" << ""
                                     << "";
    // No type text with an empty first argument: "NUMBER(0,2)" is no type.
    QTest::newRow("scale without precision") << "NUMBER" << QStringList {"", "", "", "2"} << "NUMBER" << "NUMBER"
                                             << "" << "";
    // A list left out between two words leaves them apart.
    QTest::newRow("words after the argument") << "TIMESTAMP" << none << "TIMESTAMP" << "TIMESTAMP WITH TIME ZONE"
                                              << "" << "";
    // An alias is kept as entered and only the expanded text shows the type it stands for.
    QTest::newRow("alias") << "FLOAT8" << none << "FLOAT8" << "DOUBLE PRECISION" << "" << "";
    // One text fills three fields: the type "VARCHAR2", the length "20" and the vector "3". The
    // length was set to an empty text before, so here it comes from the type text.
    QTest::newRow("array with length") << "VARCHAR2(20)[3]" << none << "VARCHAR2" << "VARCHAR2(20)" << "20" << "3";
    // The type text names no length, so the "5" set beforehand survives the split.
    QTest::newRow("open array") << "CHAR[]" << QStringList {"5", "", "", ""} << "CHAR" << "CHAR(5)" << "5" << "[]";
    // The brackets are taken off even when the type before them is unknown. Only the expanded text
    // stays empty.
    QTest::newRow("unknown array") << "addr[2]" << none << "addr" << "" << "" << "2";
    // A type the grammar does not know stays as entered.
    QTest::newRow("unknown") << "addr" << none << "addr" << "" << "" << "";
}

void TestPMTables::typeExpansion()
{
    QFETCH(QString, type);
    QFETCH(QStringList, arguments);
    TSModel model;
    PMColumn* c = table(model, "t")->getNewColumn();
    // The arguments go in before the type, so they are in place when setDataType() splits its
    // text. A length written in that text then replaces the one set here.
    c->setLength(arguments.at(0));
    c->setPrecision1(arguments.at(1));
    c->setPrecision2(arguments.at(2));
    c->setScale(arguments.at(3));
    c->setDataType(type);
    QTEST(c->getDataType(), "dataType");
    QTEST(c->getDataTypeWithArgs(), "withArgs");
    QTEST(c->getLength(), "length");
    QTEST(c->getVector(), "vector");
    // The model holds no domains, so even "addr" finds nothing to bind. domainBinding() enters the
    // same text with a matching domain present.
    QVERIFY(!c->getDomain());
}

void TestPMTables::domainBinding()
{
    TSModel model;
    PMDomain* address = model.getNewDomain();
    address->setName("Address_Type");
    PMColumn* c = table(model, "t")->getNewColumn();
    // A type that is no type of the grammar binds the domain whose name holds it.
    c->setDataType("addr");
    QCOMPARE(c->getDomain(), address);
    // Binding empties the column's own type: after setDataType() a column has either a domain or a
    // type text, not both.
    QCOMPARE(c->getDataType(), QString());
    // Unbound first, so that the next check shows a new binding and not the one left from "addr".
    c->setDomain(nullptr);
    c->setDataType("Address_Type");
    QCOMPARE(c->getDomain(), address);
    QCOMPARE(c->getDataType(), QString());
    // One entry after binding, unbinding and binding again: the unbinding removed the old link and
    // the new one was not added twice.
    QCOMPARE(int(address->listUsedBy.size()), 1);
    PMDomain* other = model.getNewDomain();
    // Changing the domain has to update both ends: the column leaves the list of the old domain
    // and enters that of the new one.
    c->setDomain(other);
    QVERIFY(address->listUsedBy.empty());
    c->setDomain(nullptr);
    QVERIFY(other->listUsedBy.empty());
    QVERIFY(c->listUses.empty());
    // A deleted domain lets go of its columns: they keep no pointer to it.
    c->setDomain(address);
    delete address;
    QCOMPARE(c->getDomain(), nullptr);
    QVERIFY(c->listUses.empty());
    // The display text has to work with no domain left. The binding had emptied the column's type,
    // so both calls describe a column without a type.
    QCOMPARE(c->getDataTypeToDisplay(), c->getDataTypeWithArgs());
}

// A type outside the grammar names a domain ignoring case: a domain of exactly that name first,
// else the first whose name contains the text; with none the type stays as typed.
void TestPMTables::domainBindingByName_data()
{
    QTest::addColumn<QStringList>("domains"); // in the model's order
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("bound"); // the domain's name, empty for none
    QTest::newRow("other letter case") << QStringList({"MONEY"}) << "money" << "MONEY";
    // "points" contains "int" and comes first in the model, so a plain search for the text would
    // bind it. The full match on "INT" has to be tried over all domains before any partial one.
    // "int" gets this far because the grammar does not hold it.
    QTest::newRow("exact before containing") << QStringList({"points", "INT"}) << "int" << "INT";
    // The same trap with different letter case: "big_amount" contains "amount" and comes first,
    // yet "Amount" is the full name.
    QTest::newRow("exact ignoring case before containing") << QStringList({"big_amount", "Amount"}) << "AMOUNT"
                                                           << "Amount";
    QTest::newRow("part of a name") << QStringList({"Address_Type"}) << "addr" << "Address_Type";
    // With partial matches alone, the order of the model decides.
    QTest::newRow("first containing") << QStringList({"big_amount", "small_amount"}) << "amount" << "big_amount";
    QTest::newRow("no domain holds it") << QStringList({"money"}) << "cash" << "";
    // "CHAR_CODE" contains "char", but a type of the grammar is settled before any domain is
    // looked for.
    QTest::newRow("a type of the grammar") << QStringList({"CHAR_CODE"}) << "char" << "";
}

void TestPMTables::domainBindingByName()
{
    QFETCH(QStringList, domains);
    QFETCH(QString, type);
    QFETCH(QString, bound);
    TSModel model;
    for (const QString& name : domains)
        model.getNewDomain()->setName(name);
    PMColumn* c = table(model, "t")->getNewColumn();
    c->setDataType(type);
    QCOMPARE(c->getDomain() ? c->getDomain()->getName() : QString(), bound);
    // Bound and typed exclude each other: "money" leaves an empty type behind, while "cash"
    // without a matching domain stays as typed.
    QCOMPARE(c->getDataType(), bound.isEmpty() ? type : QString());
}

// The model finds its domains by name through an index that follows new, renamed and deleted
// domains; of two domains of one name the first wins.
void TestPMTables::domainLookupFollowsChanges()
{
    TSModel model;
    // Asked while the model has no domains, so that an index built by this call has to notice the
    // domain made next.
    QCOMPARE(model.getDomain("money", true), nullptr);
    PMDomain* money = model.getNewDomain();
    // A domain is made first and named afterwards, so the index has to follow the change of name
    // and not just the creation.
    money->setName("money");
    QCOMPARE(model.getDomain("money", true), money);
    // The second argument asks for a match in exact case: "MONEY" misses "money" with true and
    // finds it with false.
    QCOMPARE(model.getDomain("MONEY", true), nullptr);
    QCOMPARE(model.getDomain("MONEY", false), money);
    // A rename has two effects on the index: the old name must stop matching and the new one must
    // start.
    money->setName("cash");
    QCOMPARE(model.getDomain("money", true), nullptr);
    QCOMPARE(model.getDomain("cash", true), money);
    PMDomain* second = model.getNewDomain();
    second->setName("cash");
    QCOMPARE(model.getDomain("cash", true), money);
    // Deleting the winner of two equal names must bring the other forward. An index that just
    // dropped the entry "cash" would lose the second domain as well.
    delete money;
    QCOMPARE(model.getDomain("cash", true), second);
    PMColumn* c = table(model, "t")->getNewColumn();
    c->setDataType("cash");
    QCOMPARE(c->getDomain(), second);
    // The column is still bound to this domain when it is deleted, so the same text entered again
    // below has to stay a plain type.
    delete second;
    QCOMPARE(model.getDomain("cash", true), nullptr);
    c->setDataType("cash");
    QCOMPARE(c->getDataType(), QString("cash"));
}

// ---- renames --------------------------------------------------------------------------------------------

void TestPMTables::renameRewritesWholeIdentifiers_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("whole word") << "id > 0" << "key > 0";
    QTest::newRow("any case") << "ID>0 AND Id<9" << "key>0 AND key<9";
    // Letters and the underscore belong to an identifier, so the "id" inside "valid", "paid" and
    // "id_x" is left alone.
    QTest::newRow("parts of other names stay") << "valid = 1 and paid = id_x" << "valid = 1 and paid = id_x";
    // A dot and a double quote end an identifier, so the name is replaced behind a table name and
    // inside quotes.
    QTest::newRow("qualified") << "t.id = \"id\"" << "t.key = \"key\"";
    // "$" counts as part of an identifier: "$id" and "id$" are other names, and only the last,
    // free-standing "id" changes.
    QTest::newRow("dollar joins") << "$id + id$ + id" << "$id + id$ + key";
}

void TestPMTables::renameRewritesWholeIdentifiers()
{
    QFETCH(QString, check);
    TSModel model;
    PMColumn* c = column(table(model, "t"), "id");
    c->setServerCheck(check);
    c->setClientCheck(check);
    // The constraint name and the default also contain "id". They are set to show that a rename
    // rewrites the two check texts and leaves these fields as they are.
    c->setServerCheckName("id_check");
    c->setDefault("id");
    // The setup above has changed the model already. With the flag cleared, the check after the
    // rename shows the effect of setName() alone.
    model.setModified(false);
    c->setName("key");
    QTEST(c->getServerCheck(), "renamed");
    QTEST(c->getClientCheck(), "renamed");
    QCOMPARE(c->getServerCheckName(), QString("id_check"));
    QCOMPARE(c->getDefault(), QString("id"));
    QVERIFY(model.getModified());
    model.setModified(false);
    // Setting the name it already has must not mark the model as modified.
    c->setName("key");
    QVERIFY(!model.getModified());
}

void TestPMTables::renameFollowsIntoIndexesAndKeys()
{
    TSModel model;
    PMTableNormal* orders = table(model, "orders");
    PMColumn* id = column(orders, "id");
    column(orders, "customer");
    // The qualification is needed: the variable being declared is already in scope in its own
    // initializer and hides the fixture function of the same name.
    PMIndex* index = pmfixture::index(orders, "idx", {"id", "customer"});
    PMKey* primary = key(orders, "orders_pk", 1, {"id"});
    id->setName("order_id");
    // The index column and the key pair each hold the column's name as text beside their link to
    // it. After this call both have to give the new name, and the untouched "customer" has to keep
    // its place behind it.
    id->doUsedByApply();
    const std::list<MVCModel*> columns = index->getModels(QString(), QString(), "PMIndexColumn", -1);
    QCOMPARE(columns.front()->getName(), QString("order_id"));
    QCOMPARE(columns.back()->getName(), QString("customer"));
    // A key holds its columns as PMRefExpression pairs, in which the child side names the column
    // of the key's own table.
    auto* pair = static_cast<PMRefExpression*>(primary->getRefExpressionColumns().front());
    QCOMPARE(pair->getChildColumn(), QString("order_id"));
    // The marker stays with the renamed column.
    QCOMPARE(id->getListViewItemText(), QString("order_id  <pk>"));
    // The filter 1 picks primary columns. The test sets no flag on the column itself, so the mark
    // comes from the primary key made above.
    QCOMPARE(orders->getColumnNames(1), QStringList {"order_id"});
}

// ---- key markers and display ---------------------------------------------------------------------------------

void TestPMTables::keyMarkers_data()
{
    QTest::addColumn<bool>("primary");
    QTest::addColumn<bool>("unique");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("indicator");
    QTest::newRow("none") << false << false << false << "" << "";
    QTest::newRow("primary") << true << false << false << "pk" << " <pk>";
    // Unique alone shows in the ID but gives no indicator. Together with another mark it appears
    // in both, as in " <uk,fk>".
    QTest::newRow("unique only") << false << true << false << "uk" << "";
    QTest::newRow("foreign") << false << false << true << "fk" << " <fk>";
    QTest::newRow("primary unique") << true << true << false << "pk,uk" << " <pk,uk>";
    QTest::newRow("unique foreign") << false << true << true << "uk,fk" << " <uk,fk>";
    QTest::newRow("all") << true << true << true << "pk,uk,fk" << " <pk,uk,fk>";
}

void TestPMTables::keyMarkers()
{
    QFETCH(bool, primary);
    QFETCH(bool, unique);
    QFETCH(bool, foreign);
    TSModel model;
    PMColumn* c = column(table(model, "t"), "id");
    c->setPrimaryKey(primary);
    c->setUniqueKey(unique);
    c->setForeignKey(foreign);
    QTEST(c->getID(), "id");
    QTEST(c->getKeyIndicator(), "indicator");
    QFETCH(QString, indicator);
    // The indicator brings its own leading space, so a primary column reads "id  <pk>" with two
    // spaces, and a column without an indicator keeps one space at its end.
    QCOMPARE(c->getListViewItemText(), "id " + indicator);
}

void TestPMTables::displayText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    // The bits are 1 for the type, 4 for its parameters, 8 for the default and 16 for NOT NULL.
    // Without bit 1 nothing is shown, whatever else is set.
    QTest::newRow("type off") << "NUMBER" << (2 | 4 | 8 | 16) << "";
    QTest::newRow("type") << "NUMBER" << 1 << "NUMBER";
    QTest::newRow("parameters") << "NUMBER" << (1 | 4) << "NUMBER(10,2)";
    // The column has a precision of 10 and a scale of 2, but without bit 4 the default follows the
    // bare type.
    QTest::newRow("default") << "NUMBER" << (1 | 8) << "NUMBER DEFAULT 0";
    QTest::newRow("all") << "NUMBER" << (1 | 4 | 8 | 16) << "NUMBER(10,2) DEFAULT 0 NOT NULL";
    // A type the grammar does not hold (an enumeration of the database) shows by its name.
    QTest::newRow("type not held") << "mood" << 1 << "mood";
    // The grammar knows no parameters for this type, so bit 4 adds nothing although precision and
    // scale are set.
    QTest::newRow("type not held, parameters") << "mood" << (1 | 4) << "mood";
    QTest::newRow("type not held, all") << "mood" << (1 | 4 | 8 | 16) << "mood DEFAULT 0 NOT NULL";
}

void TestPMTables::displayText()
{
    QFETCH(QString, type);
    QFETCH(int, flags);
    TSModel model;
    // Cleared first, so that the bits of the row are the only ones that count, whatever the model
    // starts with.
    model.doClearDisplayFlag(0xff);
    model.setDisplayFlag(flags);
    PMColumn* c = table(model, "t")->getNewColumn();
    c->setPrecision1("10");
    c->setScale("2");
    c->setDataType(type);
    c->setDefault("0");
    c->setMandatory(true);
    QTEST(c->getDataTypeToDisplay(), "text");
}

// ---- look-ups -----------------------------------------------------------------------------------------

void TestPMTables::lookups()
{
    TSModel model;
    PMTableNormal* t = table(model, "t");
    QCOMPARE(t->getColumnNames(0), QStringList());
    column(t, "a")->setPrimaryKey(true);
    PMColumn* b = column(t, "b");
    b->setPrimaryKey(true);
    b->setForeignKey(true);
    column(t, "c")->setUniqueKey(true);
    QCOMPARE(t->getColumnNames(0), QStringList({"a", "b", "c"}));
    // The filter is a set of bits: 1 primary, 2 unique, 4 foreign, and 0 for no filter. One
    // matching bit is enough, so 5 takes "a", which is only primary, and "b", which is both, is
    // listed once.
    QCOMPARE(t->getColumnNames(5), QStringList({"a", "b"}));
    QCOMPARE(t->getColumnNames(2), QStringList({"c"}));
    QCOMPARE(t->getColumn("b"), b);
    // Columns are found by exact case, unlike the domains that setDataType() looks for.
    QVERIFY(!t->getColumn("B"));
    PMKey* unique = key(t, "t_uk", 2, {"c"});
    QCOMPARE(t->getKey(2), unique);
    QVERIFY(!t->getKey(1));
    // getKey() takes one kind and not a set: 3 finds nothing although the table has a unique key,
    // and 0 does not mean any key.
    QVERIFY(!t->getKey(3));
    QVERIFY(!t->getKey(0));
    // The proxy of a line is the key of its name, made foreign when there is none.
    PMReference* line = model.getNewReference(QPoint(0, 0));
    line->setName("t_uk");
    QCOMPARE(t->getProxyUses(line), unique);
    line->setName("t_fk");
    MVCModel* proxy = t->getProxyUses(line);
    QVERIFY(proxy != unique);
    QVERIFY(static_cast<PMKey*>(proxy)->getForeign());
    // The key made by the first call has to be found by the second. Otherwise each look-up would
    // add another foreign key to the table.
    QCOMPARE(t->getProxyUses(line), proxy);
    // Asking twice must give the same folder object, not a new one for each call.
    QCOMPARE(t->getFolderKeys(), t->getFolderKeys());
    QCOMPARE(t->getFolderKeys()->getName(), QString("Keys"));
    QCOMPARE(t->getCreateOption(), model.getCreateOption());
    model.setCreateOption(1u);
    // The table starts with the create option of the model but holds its own value, so a later
    // change on the model does not reach it.
    QVERIFY(t->getCreateOption() != 1u);
    QVERIFY(t->doLoadCheckConstraints(nullptr, "c", "s", "t"));
}

void TestPMTables::foreignKeyWithoutReference()
{
    TSModel model;
    PMTableNormal* t = table(model, "t");
    // The handler serves the whole process and may hold failures of earlier tests, so only the
    // difference is checked.
    const int failures = ExceptionHandler::instance()->getFailureCount();
    // Kind 4 is a foreign key, which needs a reference. With none given the call has to return
    // null and report, and the last check shows that no half-made key stays in the table.
    QVERIFY(!t->getNewKey("t_fk", 4, nullptr));
    QCOMPARE(ExceptionHandler::instance()->getFailureCount(), failures + 1);
    QVERIFY(ExceptionHandler::instance()->getLastReport().contains("PMTableBase::getNewKey0"));
    QVERIFY(t->getModels(QString(), QString(), "PMKey", -1).empty());
}

// ---- indexes ------------------------------------------------------------------------------------------

void TestPMTables::indexBindingAndOldForm()
{
    TSModel model;
    PMTableNormal* orders = table(model, "orders");
    PMColumn* id = column(orders, "id");
    PMIndex* first = orders->getNewIndex();
    QCOMPARE(first->getDefaultName(), QString("idxorders1"));
    PMIndexColumn* bound = first->getNewIndexColumn();
    // Naming an index column is what binds it: the name is looked up in the table, and a match
    // links both ends.
    bound->setName("id");
    QCOMPARE(bound->listUses.front(), id);
    QCOMPARE(id->listUsedBy.front(), bound);
    PMIndexColumn* loose = first->getNewIndexColumn();
    // A name the table does not have is accepted but links to nothing. validationRules() shows how
    // such a column is reported.
    loose->setName("nothing");
    QVERIFY(loose->listUses.empty());
    // The number in the default name moves on once the table has an index: "idxorders1", then
    // "idxorders2".
    QCOMPARE(orders->getNewIndex()->getDefaultName(), QString("idxorders2"));

    // The older form: lower-case names, "unique" and "indexcolumn" children; a "Unique" of "0"
    // still counts.
    QDomDocument doc;
    // The two spellings are mixed under one parent, so children of both kinds have to load and
    // keep their order in the file.
    doc.setContent(QStringLiteral("<PMIndex name=\"old\" unique=\"1\"><indexcolumn name=\"id\" order=\"DESC\"/>"
                                  "<PMIndexColumn Name=\"id\" Order=\"ASC\" OID=\"7\"/></PMIndex>"));
    QDomElement e = doc.documentElement();
    PMIndex* old = orders->getNewIndex();
    old->doLoad(&e);
    QCOMPARE(old->getName(), QString("old"));
    QVERIFY(old->getUnique());
    // The element carries no OID, so the index needs one of its own. The second column brings the
    // OID 7, which has to be kept.
    QVERIFY(old->getOID() > 0);
    const std::list<MVCModel*> columns = old->getModels(QString(), QString(), "PMIndexColumn", -1);
    QCOMPARE(int(columns.size()), 2);
    QCOMPARE(static_cast<PMIndexColumn*>(columns.front())->getOrder(), QString("DESC"));
    QCOMPARE(static_cast<PMIndexColumn*>(columns.back())->getOrder(), QString("ASC"));
    QCOMPARE(columns.back()->getOID(), 7);
    // Three users: the column bound by hand above and the two loaded here. Loading links by name
    // just as setName() does.
    QCOMPARE(int(id->listUsedBy.size()), 3);
    doc.setContent(QStringLiteral("<PMIndex Name=\"u\" Unique=\"0\"/>"));
    e = doc.documentElement();
    PMIndex* zero = orders->getNewIndex();
    zero->doLoad(&e);
    // It is the presence of the attribute that sets the flag, not its value.
    QVERIFY(zero->getUnique());
}

// ---- derived tables -----------------------------------------------------------------------------------------

void TestPMTables::derivedTables()
{
    TSModel model;
    PMTableNormal* a = table(model, "A", QRect(10, 10, 100, 80));
    column(a, "a1")->setPrimaryKey(true);
    column(a, "a2")->setForeignKey(true);
    PMTableDerived* b = derived(model, "B", QRect(200, 10, 100, 80));
    column(b, "b1");
    PMTableDerived* c = derived(model, "C", QRect(400, 10, 100, 80));
    // The argument order is child first: inherit(c, b) makes C inherit from B. The fixture
    // function is qualified because the lambda hides its name.
    auto inherit = [&model](PMTableBase* from, PMTableBase* to) { return pmfixture::inherit(model, from, to); };
    // With no line drawn yet, the list passed in comes back unchanged. The calls below pass an
    // empty list to get the inherited names alone.
    QCOMPARE(c->getInheritedColumnNames({"x"}), QStringList {"x"});
    inherit(c, b);
    inherit(b, a);
    // A second line between the same two tables is deliberate: table names are listed once for it,
    // but column names once for each line, hence "a1", "a2" twice.
    inherit(b, a);
    QCOMPARE(b->getInheritedTableNames(), QStringList {"A"});
    QCOMPARE(b->getInheritedColumnNames({}), QStringList({"a1", "a2", "a1", "a2"}));
    // C inherits what B inherits, not what B declares.
    QCOMPARE(c->getInheritedColumnNames({}), QStringList({"a1", "a2", "a1", "a2"}));
    // The same walk with a filter: of A's two columns only the primary one remains, again once for
    // each of the two lines.
    QCOMPARE(c->getInheritedPrimaryColumnNames({}), QStringList({"a1", "a1"}));
    QCOMPARE(c->getInheritedForeignColumnNames({}), QStringList({"a2", "a2"}));
    // For an inherit line the table itself is the proxy, while lookups() shows that a reference
    // line gets a key.
    QCOMPARE(b->getProxyUses(model.getNewInherit(QPoint(0, 0))), b);

    // A cycle of derived tables ends with a message.
    inherit(b, c);
    QStringList messages;
    connect(&model, &MVCModel::signalMessageGeneral, this,
        [&messages](const QString&, const QString& text) { messages << text; });
    const QStringList names = c->getInheritedColumnNames({});
    QCOMPARE(names, QStringList({"a1", "a2", "a1", "a2"}));
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains("C"));
    // The dependency tree is built over the same loop and has to end too. With no parent item
    // given, the root belongs to the caller, who deletes it.
    QTreeWidgetItem* root = c->getDependencies(nullptr);
    QVERIFY(root);
    delete root;
}

// ---- validation -----------------------------------------------------------------------------------------

void TestPMTables::validationRules()
{
    TSModel model;
    // Loads the rules of one level. They stay in the model, which is why the list is cleared
    // before another level is loaded further down.
    model.getValidations(MVCModel::validationLevelHigh);
    PMTableNormal* t = table(model, "orders");
    // Exists only to give the name "orders" a duplicate.
    table(model, "orders");
    // Code, comment and description are filled in here and for "id", so that their findings come
    // from the "ref" columns alone.
    t->setCode("ORD");
    t->setComment("c");
    t->setDescription("d");
    PMColumn* id = column(t, "id", "NUMBER");
    id->setCode("ID");
    id->setComment("c");
    id->setDescription("d");
    id->setPrimaryKey(true);
    PMColumn* ref = column(t, "ref", "WHATEVER");
    // Flagged as foreign with no foreign key in the table behind it. The table reports this, so
    // the finding ends in TSTable although it names the column.
    ref->setForeignKey(true);
    // The second "ref" makes both columns report the duplicate. Its empty type is reported as
    // missing, where "WHATEVER" is reported as unknown.
    column(t, "ref", "");
    // The whole list is compared, so the order of the findings counts as well: what the table says
    // about a column comes before that column's own findings.
    QCOMPARE(validate(t, &model),
        QStringList({
            "Error|Table name duplicate (orders)|TSTable:orders",
            "Error|Column is primary key but not mandatory (id)|TSColumn:id",
            "Warning|Table column not really a foreign key (orders.ref)|TSTable:orders",
            "Warning|Column code missing (ref)|TSColumn:ref",
            "Warning|Column comment missing (ref)|TSColumn:ref",
            "Information|Column description missing (ref)|TSColumn:ref",
            "Error|Column name duplicate (ref)|TSColumn:ref",
            "Error|Column data type unknown (ref)|TSColumn:ref",
            "Warning|Column code missing (ref)|TSColumn:ref",
            "Warning|Column comment missing (ref)|TSColumn:ref",
            "Information|Column description missing (ref)|TSColumn:ref",
            "Error|Column name duplicate (ref)|TSColumn:ref",
            "Error|Column data type missing (ref)|TSColumn:ref",
        }));

    // An unnamed table without columns, at level 0, and its index.
    model.doClearValidationList();
    model.getValidations(MVCModel::validationLevelLow);
    PMTableNormal* empty = table(model, "");
    PMIndex* index = empty->getNewIndex();
    index->getNewIndexColumn();
    // On this level a missing name is only information. Further down, on the medium level, the
    // same missing table name is a warning.
    QCOMPARE(validate(empty, &model),
        QStringList({
            "Information|Table name missing (in Untitled)|TSTable:",
            "Information|Index name missing (in Untitled)|TSIndex:",
            "Information|Index Column name missing (in Untitled)|PMIndexColumn:",
            "Information|Index Column not in table (in Untitled)|PMIndexColumn:",
        }));
    model.doClearValidationList();
    model.getValidations(MVCModel::validationLevelMedium);
    // This index has a column, though an unnamed one, so it does not count as empty. The new index
    // in the next check has none and does.
    QCOMPARE(validate(index, &model).filter("Index column missing"), QStringList());
    QCOMPARE(validate(empty->getNewIndex(), &model).filter("column"),
        QStringList({"Warning|Index column missing (in Untitled)|TSIndex:"}));
    // The filter respects letter case and also matches the class name, so it keeps what ends in
    // TSTable and drops the findings of the indexes.
    QCOMPARE(validate(empty, &model).filter("Table"),
        QStringList({"Warning|Table name missing (in Untitled)|TSTable:",
            "Information|Table code missing (in Untitled)|TSTable:",
            "Information|Table comment missing (in Untitled)|TSTable:",
            "Information|Table primary key missing (in Untitled)|TSTable:"}));
}

// ---- report and pages ------------------------------------------------------------------------------------------

void TestPMTables::reportLines()
{
    TSModel model;
    PMTableNormal* t = table(model, "ORDERS", QRect(0, 0, 120, 90));
    t->setComment("  the orders  ");
    PMColumn* id = column(t, "ID", "NUMBER");
    id->setMandatory(true);
    id->setPrimaryKey(true);
    id->setForeignKey(true);
    id->setUniqueKey(true);
    PMColumn* note = column(t, "NOTE", "CHAR", "20");
    note->setComment(" free text ");
    PMIndex* index = pmfixture::index(t, "idx1", {"ID", "NOTE"}, true);
    static_cast<PMIndexColumn*>(index->getModels(QString(), QString(), "PMIndexColumn", -1).front())->setOrder("DESC");
    index->setComment("by id");
    // An unnamed index without columns: it is printed as "unknown", and its section goes straight
    // to the options.
    pmfixture::index(t, "", {});
    RecordingReport report(&model);
    t->doPrint(&report);
    // The blanks around both comments are trimmed. A picture of 121x91 belongs to a box set up as
    // 120 by 90. "NOTE " keeps a blank at its end because no sort order was set for that index
    // column.
    QCOMPARE(report.lines,
        QStringList({
            "B |10", "B ORDERS|10", "|10", "Comment:|10", "|10", "the orders|11", "[picture 121x91]",
            "ID NUMBER NOT NULL pk uk fk|11", "NOTE CHAR(20)    free text|11",
            "|10", "INDEXS (ORDERS)|10", "|10", "idx1|10", "unknown|10",
            "B |10", "B ORDERS - idx1|10", "|10", "Comment:|10", "|10", "by id|11", "|10", "ID DESC|10", "NOTE |10",
            "|10", "Options:|10", "|10", "Unique - Yes|10",
            "B |10", "B ORDERS - unknown|10", "|10", "Options:|10", "|10", "Unique - No|10",
        }));
    // Emptied so that the second list holds the lines of doPrintColumnList() alone.
    report.lines.clear();
    t->doPrintColumnList(&report);
    QCOMPARE(report.lines, QStringList({"|10", "COLUMNS (ORDERS)|10", "|10", "ID|10", "NOTE|10"}));
}

void TestPMTables::htmlPages()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("pics"));
    TSModel model;
    // Holds a path that climbs out of the folder, a tag, an ampersand and quotes, so one name
    // tests both the file names and the escaping in the page.
    const QString hostile = "../<b>x</b> & \"y\"";
    PMTableNormal* parent = table(model, "base", QRect(10, 10, 120, 80));
    column(parent, "p1")->setPrimaryKey(true);
    PMTableNormal* t = table(model, hostile, QRect(0, 0, 150, 100));
    t->setComment(" <script>alert(1)</script> ");
    t->setAnnotation("<p>An <i>annotation</i> & more</p>");
    PMColumn* c = column(t, "col<1>", "CHAR", "5");
    c->setComment("a < b");
    c->setPrimaryKey(true);
    c->setForeignKey(true);
    pmfixture::index(t, "idx&1", {"col<1>"}, true);
    PMTableDerived* d = derived(model, "d/../../e", QRect(300, 0, 120, 80));
    column(d, "own");
    PMInherit* line = model.getNewInherit(QPoint(0, 0));
    // moveHandleBy() takes a distance, so the handle's present point is subtracted from the centre
    // of the box. Both ends are moved onto their boxes before they are glued, the beginning to the
    // derived table and the end to its parent.
    line->moveHandleBy(line->getHandleBegin(), d->boundingRect().center() - line->getHandleBegin()->getPoint());
    line->moveHandleBy(line->getHandleEnd(), parent->boundingRect().center() - line->getHandleEnd()->getPoint());
    d->glue(line->getHandleBegin());
    parent->glue(line->getHandleEnd());

    MVCExportHTML exporter(dir.path());
    // The call does two things: it writes the page and its picture to the folder, and it returns
    // the text of the page.
    const QString page = t->getExportDescription(&exporter, false);
    const QString derivedPage = d->getExportDescription(&exporter, false);
    QVERIFY(!page.contains("<script>"));
    QVERIFY(!page.contains("<b>x</b>"));
    QVERIFY(page.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    // An annotation is rich text: its tags are dropped and the remaining text is escaped. The
    // comment is plain text, so there the tags stay visible in escaped form.
    QVERIFY(page.contains("An annotation &amp; more"));
    QVERIFY(page.contains(" Primary Key  Foreign Key"));
    // Every file stays in the folder and is named by the one mapping, which the links use too.
    const QString pageFile = PMExportFiles::getPageFileName(hostile);
    QVERIFY(!pageFile.contains('/'));
    QVERIFY(QFile::exists(dir.filePath(pageFile)));
    QVERIFY(QFile::exists(dir.filePath(PMExportFiles::getPictureFileName(hostile))));
    QVERIFY(QFile::exists(dir.filePath("pics/TSTable.png")));
    // Two steps in a fixed order: the file name is first turned into a link, and the link is then
    // escaped for the attribute.
    QVERIFY(page.contains("src=\"" + MVCExportHTML::escape(PMExportFiles::getLink(PMExportFiles::getPictureFileName(hostile))) + "\""));
    QVERIFY(QFile::exists(dir.filePath(PMExportFiles::getPageFileName(d->getName()))));
    // Just the two pages lie at the top level, so neither of the odd table names has put anything
    // else there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    QCOMPARE(readFile(dir.filePath(pageFile)), page.toUtf8());

    // The pages as they stand, against the golden ones.
    const QString fixtures = QFINDTESTDATA("fixtures");
    for (const auto& [name, text] : {std::pair<QString, QString>("table.html", page), {"derived.html", derivedPage}}) {
        const QString golden = fixtures + "/" + name;
        // With this variable set, the golden file is rewritten from the current output and the
        // comparison below reads it back. Look through the changed files afterwards, since such a
        // run cannot show a difference.
        if (qEnvironmentVariableIsSet("VT_PM_BLESS")) {
            // Declared inside the block so that it is closed, and its content flushed, before the
            // golden file is read again below.
            QFile f(golden);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        QCOMPARE(text, QString::fromUtf8(readFile(golden)));
    }

    // In print mode nothing is written and the page has no footer; the picture goes to the report.
    FGWReport::clearImageResources();
    MVCExportHTML printer;
    // Taken before printing and compared by name afterwards: an entry added to the top of the
    // folder or removed from it would show.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    const QString printed = t->getExportDescription(&printer, true);
    QVERIFY(!printed.contains("created using Vantorel Software"));
    QVERIFY(printed.endsWith("       </TABLE>\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);
    FGWReport::clearImageResources();
}

void TestPMTables::htmlWriteFailure()
{
    QTemporaryDir dir;
    TSModel model;
    PMTableNormal* t = table(model, "t");
    // The folder is a file: nothing can be written below it.
    const QString blocked = dir.filePath("blocked");
    QFile f(blocked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    MVCExportHTML exporter(blocked);
    ModalSeam::ScriptedAnswers answers;
    // The failure opens a message box, which would wait for a user. The answer has to be queued
    // before the export runs.
    answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
    // A failed export returns a null string, not just an empty one.
    QVERIFY(t->getExportDescription(&exporter, false).isNull());
    // One message for the failed export, although an export writes both a page and a picture.
    QCOMPARE(answers.requests().size(), 1);
    QVERIFY(answers.requests().first().text.startsWith("Failed to write " + blocked));
}

// ---- file -----------------------------------------------------------------------------------------------

void TestPMTables::fileRoundTrip()
{
    QTemporaryDir dir;
    TSModel model;
    model.setName("shop");
    PMTableNormal* t = table(model, "orders");
    t->setServerCheckName("orders_ck");
    // "]]>" would end a CDATA section early, and the quotes and "<" need escaping in XML, so this
    // text tests how the file stores it.
    t->setServerCheck("total >= 0 AND note <> ']]>\"'");
    // An XML reader turns a raw line break in an attribute into a blank. If it is lost while
    // loading, the second file differs from the first.
    t->setClientCheck("x\ny");
    t->setDescription("<b>orders</b>");
    t->setAnnotation("notes");
    PMColumn* everything = column(t, "id", "NUMBER");
    everything->setPrecision1("10");
    everything->setPrecision2("1");
    everything->setScale("2");
    // Set again now that precision and scale are there. The text becomes "NUMBER(10,2)", in which
    // the second precision of 1 takes no part.
    everything->setDataType("NUMBER");
    everything->setVector("3");
    everything->setMinimum("0");
    everything->setMaximum("99");
    everything->setDefault("1");
    everything->setFormat("999");
    everything->setUnit("pcs");
    // The column gets a value in each field set here, even flags that make little sense together,
    // so that a field lost while loading changes the second file.
    everything->setForceUpperCase(true);
    everything->setForceLowerCase(true);
    everything->setRestrictModify(true);
    everything->setPrimaryKey(true);
    everything->setUniqueKey(true);
    everything->setForeignKey(true);
    everything->setMandatory(true);
    everything->setHidden(true);
    everything->setValues({"1", "2", "<3>"});
    everything->setServerCheckName("id_ck");
    everything->setServerCheck("id > 0");
    everything->setClientCheckName("id_cc");
    everything->setClientCheck("id < 100");
    everything->setDescription("d");
    everything->setAnnotation("a");
    everything->setCode("ID");
    everything->setComment("the id");
    column(t, "note", "VARCHAR2", "20");
    // A column with no type at all has to survive the trip as well.
    column(t, "plain", "");
    PMIndex* index = pmfixture::index(t, "idx1", {"id", "note"}, true);
    index->setDescription("by id");
    key(t, "orders_pk", 1, {"id"});
    PMTableDerived* d = derived(model, "special", QRect(300, 10, 100, 80));
    column(d, "extra", "CHAR", "1");
    pmfixture::index(d, "idx2", {"extra"});

    const QString first = dir.filePath("first.TSModel");
    const QByteArray bytes = saved(model, first);
    QVERIFY(!bytes.isEmpty());
    TSModel loaded;
    QVERIFY(loaded.doDataRead(first));
    const QByteArray again = saved(loaded, dir.filePath("second.TSModel"));
    // Write, read, write again: equal files show that loading lost nothing of what was written. A
    // field the writer leaves out both times would not show, so some values are read back below.
    QVERIFY(sameFiles(first, dir.filePath("second.TSModel"), "pm-tables"));

    // What was read is what was written, links included.
    PMTableNormal* orders = static_cast<PMTableNormal*>(loaded.objectsWithName("orders").first());
    PMColumn* id = orders->getColumn("id");
    QCOMPARE(id->getDataTypeWithArgs(), QString("NUMBER(10,2)"));
    QCOMPARE(id->getValues(), QStringList({"1", "2", "<3>"}));
    QCOMPARE(orders->getServerCheck(), t->getServerCheck());
    QCOMPARE(orders->getColumn("note")->getDataTypeWithArgs(), QString("VARCHAR2(20)"));
    PMKey* primary = orders->getKey(1);
    QVERIFY(primary);
    // The key was made without an index, and loading must not give it one, even though "idx1"
    // starts with the same column.
    QVERIFY(!primary->getIndex());
    PMIndex* loadedIndex = orders->getIndex("idx1");
    QCOMPARE(int(id->listUsedBy.size()), 2); // the index column and the key's pair
    QCOMPARE(loadedIndex->getModels(QString(), QString(), "PMIndexColumn", -1).front()->listUses.front(), id);
}

// ---- painting ---------------------------------------------------------------------------------------------

void TestPMTables::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("tables");
    // The small model is written at the end in one go, the large one while it is made.
    QTest::newRow("one table") << 1;
    QTest::newRow("two hundred tables") << 200;
}

// A model saved over itself on a disk with one page less than it needs: the save fails and says
// why, the old file is left whole, and the model keeps its changes.
void TestPMTables::fullDiskKeepsOldFile()
{
    QFETCH(int, tables);
    // Room for 16 MiB. Where no such disk can be set up, the macro skips the test instead of
    // failing it.
    VT_SMALL_DISK_OR_SKIP(disk, 16 << 20)
    const QString name = disk.filePath(QStringLiteral("shop.TSModel"));
    TSModel model;
    model.setName("shop");
    for (int i = 0; i < tables; ++i) {
        PMTableNormal* t = table(model, QStringLiteral("table_%1").arg(i), QRect(10 + 5 * i, 10, 160, 120));
        column(t, "id", "NUMBER");
        column(t, "note", "VARCHAR2", "20");
    }
    model.setFileName(name);
    // The first save has to succeed: it leaves the file that the failing save must not touch.
    QVERIFY(model.slotSave());
    const QByteArray old = readFile(name);
    QVERIFY(!old.isEmpty());

    model.setAuthor(QStringLiteral("someone else"));
    model.setModified(true);
    // The room is measured on top of the old file, which stays on the disk during the save. The
    // extra 32 bytes allow for the changed author in the new content.
    QVERIFY(disk.leaveRoomShortOf(old.size() + 32));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!model.slotSave());
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral("Could not write %1\n\nNo space left on device").arg(name));
    QVERIFY(readFile(name) == old);
    // The flag must survive the failure, or the unsaved change would pass for a saved one.
    QVERIFY(model.getModified());
    // The pattern also finds a temporary file beside the model whose name begins with the model's
    // name, so a leftover of the failed save would show.
    QCOMPARE(QDir(disk.path()).entryList({QStringLiteral("shop*")}, QDir::Files | QDir::Hidden),
        QStringList({"shop.TSModel"}));
}

// A large model is written while it is made, through a temporary file in the system's folder for
// temporary files: when that folder is full, the save fails, names the folder and says why, and
// the old file is left whole.
void TestPMTables::fullTemporaryFolderSaysWhichAndWhy()
{
    // Here the small disk serves as the folder for temporary files alone. The model itself is
    // saved to an ordinary folder with room to spare.
    VT_SMALL_DISK_OR_SKIP(disk, 4 << 20)
    QTemporaryDir target;
    const QString name = target.filePath(QStringLiteral("shop.TSModel"));
    TSModel model;
    model.setName("shop");
    // The number matters: a model of one table is written in one go at the end and would not use
    // the temporary file.
    for (int i = 0; i < 200; ++i) {
        PMTableNormal* t = table(model, QStringLiteral("table_%1").arg(i), QRect(10 + 5 * i, 10, 160, 120));
        column(t, "id", "NUMBER");
    }
    model.setFileName(name);
    QVERIFY(model.slotSave());
    const QByteArray old = readFile(name);
    model.setAuthor(QStringLiteral("someone else"));
    model.setModified(true);

    // Short of a single byte means no room at all, so the very first write to the temporary file
    // fails.
    QVERIFY(disk.leaveRoomShortOf(1));
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    // Asked separately because qgetenv() returns an empty array both for an unset variable and for
    // an empty one, and the two are restored differently.
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(disk.path()));
    ModalSeam::ScriptedAnswers answers;
    // The result is only stored here. QVERIFY leaves the function when it fails, and TMPDIR would
    // then point at the full disk for the tests that follow.
    const bool saved = model.slotSave();
    if (hadTmp)
        qputenv("TMPDIR", tmpBefore);
    else
        qunsetenv("TMPDIR");
    QVERIFY(!saved);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral("Could not write the temporary file of the save in %1.\n\nNo space left on device")
            .arg(disk.path()));
    QVERIFY(readFile(name) == old);
    QVERIFY(model.getModified());
}

void TestPMTables::paintedBox()
{
    TSModel model;
    model.setDisplayFlag(4);
    // Much too small on purpose: doAdjustToText() below has to grow the box to fit its text.
    PMTableNormal* t = table(model, "customers", QRect(20, 20, 10, 10));
    PMColumn* id = column(t, "id", "NUMBER");
    id->setPrecision1("9");
    id->setDataType("NUMBER");
    id->setPrimaryKey(true);
    column(t, "name", "VARCHAR2", "40")->setMandatory(true);
    // Hidden, so it must add no row to the height checked below.
    column(t, "secret", "CHAR", "8")->setHidden(true);
    key(t, "customers_pk", 1, {"id"});
    PMTableDerived* d = derived(model, "vip", QRect(260, 20, 10, 10));
    column(d, "level", "NUMBER");
    QImage probe(10, 10, QImage::Format_RGB32);
    // Sizing needs a painter for its font metrics, and a painter needs something to paint on. The
    // content of this small image is not used.
    QPainter painter(&probe);
    for (PMTableBase* box : {static_cast<PMTableBase*>(t), static_cast<PMTableBase*>(d)}) {
        // The defaults come first, as the font is read from the box afterwards, and the painter
        // has to carry that font when the sizing measures with it.
        box->doLoadDefaults();
        painter.setFont(box->getFont());
        box->doAdjustToText(&painter);
    }
    // The size the sizing computes from the font: title, two shown columns and one key.
    const QFontMetrics metrics(t->getFont());
    QFont bold = t->getFont();
    bold.setWeight(QFont::Bold);
    const int title = QFontMetrics(bold).height();
    // The title takes the height of the bold font plus 2, each row the normal height plus 2, and 6
    // are left at the end. With heights of 17 and 16 that gives 17 + 2 + 3 * 18 + 6 = 79.
    QCOMPARE(t->boundingRect().height(), title + 2 + 3 * (metrics.height() + 2) + 6);
    QCOMPARE(t->boundingRect().topLeft(), QPoint(20, 20));
    // The title is bold, but that weight must not stay behind in the font of the table.
    QCOMPARE(t->getFont().weight(), int(QFont::Normal));
    // One column and no key, so a single row under the title.
    QCOMPARE(d->boundingRect().height(), title + 2 + (metrics.height() + 2) + 6);
    painter.end();

    const QImage image = picture(model, QSize(420, 160));
    const QString shots = vttest::buildDir() + "/screenshots";
    QDir().mkpath(shots);
    // Saved for people to look at. The checks below read two pixels of the image and do not
    // compare it with a stored one.
    image.save(shots + "/pm-tables.png");
    // The box's outline is drawn in the table's pen, the hidden column gives a "+" below it.
    QCOMPARE(QColor(image.pixel(t->boundingRect().left(), t->boundingRect().center().y())), QColor("#0000ff"));
    // The outline alone would leave the middle white, so this shows that something is painted
    // inside the box.
    QVERIFY(QColor(image.pixel(t->boundingRect().center())) != QColor(Qt::white));
}

// The class with Q_OBJECT is declared in a .cpp file, so the output of moc has to be included
// after it, as the next line does.
VT_TEST_MAIN(TestPMTables)
#include "tst_pmtables.moc"
