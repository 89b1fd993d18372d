// The conversions between a physical model and a logical one: a whole model there and back (tables,
// columns, keys, references, domains with their mandatory flag, rules), the names that a logical
// model gives (blanks become "_", codes the upper-case name), each meaning of a relationship (one to
// many, identifying, many to many, one to one, extra, flipped, nothing), the dialect's type mapping
// with its report of unknown names, and a picture of the logical model to look at.
#include "DDiagramEditorCanvas.h"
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
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMInherit.h"
#include "PMLogical.h"
#include "PMRule.h"
#include "TSModel.h"
#include "TSTables.h"
#include "VtTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <tuple>

using namespace pmfixture;

namespace {

// A shop whose keys cover every kind of reference: customers place orders (one to many); order
// lines are identified by their order; an invoice belongs to one order (its key is the order's);
// employees report to employees (a table that refers to itself); orders and products meet in an
// associative table; premium customers are derived from customers. A domain and a rule are used.
struct Shop
{
    TSModel model;
    PMDomain* amount = nullptr;
    PMRule* rule = nullptr;

    Shop()
    {
        model.setName("shop");
        model.setAuthor("Grace");
        rule = model.getNewRule();
        rule->setName("credit_rule");
        rule->setRuleType(PMRule::ruleTypeValidation);
        rule->setExpressionServer("credit >= 0");
        amount = model.getNewDomain();
        amount->setName("amount");
        amount->setPrecision1("10");
        amount->setScale("2");
        amount->setDataType("NUMBER");
        amount->setMandatory(true);

        PMTableNormal* customers = table(model, "customers", QRect(20, 20, 170, 90));
        column(customers, "customer_id")->setMandatory(true);
        column(customers, "email", "VARCHAR2", "80");
        PMColumn* credit = column(customers, "credit");
        credit->setDomain(amount);
        credit->setDescription("the <i>credit</i> limit");
        credit->doUsesAdd(rule);
        rule->doUsedByAdd(credit);
        customers->doUsesAdd(rule);
        rule->doUsedByAdd(customers);
        key(customers, "customers_pk", 1, {"customer_id"});
        key(customers, "customers_uk", 2, {"email"});

        PMTableNormal* orders = table(model, "orders", QRect(300, 20, 170, 90));
        column(orders, "order_id")->setMandatory(true);
        column(orders, "customer_id");
        key(orders, "orders_pk", 1, {"order_id"});
        reference(model, orders, customers, "orders_customers", {{"customer_id", "customer_id"}});

        PMTableNormal* lines = table(model, "order_lines", QRect(580, 20, 170, 90));
        column(lines, "order_id")->setMandatory(true);
        column(lines, "line_no")->setMandatory(true);
        key(lines, "order_lines_pk", 1, {"order_id", "line_no"});
        reference(model, lines, orders, "lines_orders", {{"order_id", "order_id"}});

        PMTableNormal* invoices = table(model, "invoices", QRect(300, 200, 170, 70));
        column(invoices, "order_id")->setMandatory(true);
        key(invoices, "invoices_pk", 1, {"order_id"});
        reference(model, invoices, orders, "invoices_orders", {{"order_id", "order_id"}});

        PMTableNormal* employees = table(model, "employees", QRect(20, 380, 170, 90));
        column(employees, "employee_id")->setMandatory(true);
        column(employees, "boss_id");
        key(employees, "employees_pk", 1, {"employee_id"});
        reference(model, employees, employees, "employees_boss", {{"boss_id", "employee_id"}});

        PMTableNormal* products = table(model, "products", QRect(580, 380, 170, 70));
        column(products, "product_id")->setMandatory(true);
        key(products, "products_pk", 1, {"product_id"});
        PMTableNormal* both = table(model, "orders_products", QRect(580, 200, 170, 80));
        column(both, "order_id")->setMandatory(true);
        column(both, "product_id")->setMandatory(true);
        key(both, "orders_products_pk", 1, {"order_id", "product_id"});
        reference(model, both, orders, "op_orders", {{"order_id", "order_id"}});
        reference(model, both, products, "op_products", {{"product_id", "product_id"}});

        PMTableDerived* premium = derived(model, "premium_customers", QRect(20, 200, 170, 70));
        column(premium, "level");
        PMInherit* inherit = model.getNewInherit(QPoint(0, 0));
        inherit->doLoadDefaults();
        inherit->setName("premium_is_customer");
        inherit->setDescription("a premium customer is a customer");
        inherit->moveHandleBy(inherit->getHandleBegin(),
            premium->boundingRect().center() - inherit->getHandleBegin()->getPoint());
        inherit->moveHandleBy(inherit->getHandleEnd(),
            customers->boundingRect().center() - inherit->getHandleEnd()->getPoint());
        premium->glue(inherit->getHandleBegin());
        customers->glue(inherit->getHandleEnd());
    }
};

template<typename T> QList<T*> objects(const MVCModel* model, const char* className)
{
    QList<T*> list;
    for (MVCModel* m : model->getModels(QString(), QString(), QLatin1String(className), -1)) {
        if (T* t = qobject_cast<T*>(m))
            list.append(t);
    }
    return list;
}

template<typename T> T* named(const MVCModel* model, const char* className, const QString& name)
{
    for (T* t : objects<T>(model, className)) {
        if (t->getName() == name)
            return t;
    }
    return nullptr;
}

// What a physical model holds, one sorted text per table and per reference:
//   "table orders: customer_id order_id | keys orders_customers(F:customer_id) orders_pk(P:order_id)"
//   "reference orders_customers: orders -> customers (customer_id->customer_id)"
QStringList contents(const PMModel& model)
{
    QStringList lines;
    for (PMTableBase* table : objects<PMTableBase>(&model, "PMTableBase")) {
        QStringList columns = table->getColumnNames(0);
        columns.sort();
        QStringList keys;
        for (PMKey* key : objects<PMKey>(table, "PMKey")) {
            QStringList members;
            for (MVCModel* pair : key->getRefExpressionColumns())
                members << static_cast<PMRefExpression*>(pair)->getChildColumn();
            members.sort();
            const QString kind = key->getForeign() ? "F" : key->getPrimary() ? "P" : "U";
            keys << key->getName() + "(" + kind + ":" + members.join(',') + ")";
        }
        keys.sort();
        lines << "table " + table->getName() + ": " + columns.join(' ') + " | keys " + keys.join(' ');
    }
    for (PMReference* reference : objects<PMReference>(&model, "PMReference")) {
        QStringList pairs;
        if (PMKey* key = reference->getKey()) {
            for (MVCModel* pair : key->getRefExpressionColumns())
                pairs << pair->getName().remove(' ');
        }
        lines << "reference " + reference->getName() + ": " + reference->getChildTable() + " -> "
                + reference->getParentTable() + " (" + pairs.join(',') + ")";
    }
    lines.sort();
    return lines;
}

// Two entities A and B (each with an identifier over one attribute) and a relationship from A to
// B, as a user draws them: for the tests of what a relationship means.
struct Pair
{
    LMModel logical {nullptr};
    LMEntityBase* a = nullptr;
    LMEntityNormal* b = nullptr;
    LMRelationship* relationship = nullptr;

    explicit Pair(bool associativeA = false)
    {
        a = associativeA ? static_cast<LMEntityBase*>(logical.getNewEntityAssociative(QPoint(0, 0)))
                         : logical.getNewEntity(QPoint(0, 0));
        a->setName("A");
        a->setGeometry(QRect(0, 0, 100, 60));
        b = logical.getNewEntity(QPoint(0, 0));
        b->setName("B");
        b->setGeometry(QRect(300, 200, 100, 60));
        identify(a, "a_id");
        identify(b, "b_id");
        relationship = logical.getNewRelationship(QPoint(0, 0));
        relationship->moveHandleBy(
            relationship->getHandleBegin(), QPoint(50, 30) - relationship->getHandleBegin()->getPoint());
        relationship->moveHandleBy(
            relationship->getHandleEnd(), QPoint(350, 230) - relationship->getHandleEnd()->getPoint());
        a->glue(relationship->getHandleBegin());
        b->glue(relationship->getHandleEnd());
    }

    static void identify(LMEntityBase* entity, const QString& name)
    {
        LMDataItem* item = entity->getModel()->getNewDataItem();
        item->setName(name);
        item->setDataType("INTEGER");
        LMAttribute* attribute = entity->getNewAttribute();
        attribute->setName(name);
        attribute->setPrimaryKey(true);
        attribute->doUsesAdd(item);
        item->doUsedByAdd(attribute);
        LMIdentifier* identifier = entity->getNewIdentifier();
        identifier->setName(entity->getName().toLower() + "_pk");
        identifier->setPrimary(true);
        identifier->doUsesAdd(attribute);
        attribute->doUsedByAdd(identifier);
    }

    void ends(const QString& begin, const QString& end)
    {
        relationship->setCardinality(DLine::eolBegin, begin);
        relationship->setCardinality(DLine::eolEnd, end);
    }
};

// A column of the test dialect that maps its type names to and from the logical model's.
class MappedColumn : public TSColumn
{
public:
    using TSColumn::TSColumn;
    bool doLoadDataType(LMAttribute* attribute) override
    {
        return doLoadDataTypeMapped(attribute, {{"INTEGER", "NUMBER"}, {"VARCHAR", "VARCHAR2"}});
    }
    bool doSaveDataType(LMDataItem* item) override
    {
        return doSaveDataTypeMapped(item, {{"NUMBER", "INTEGER"}, {"VARCHAR2", "VARCHAR"}});
    }
};

class MappedTable : public TSTable
{
public:
    using TSTable::TSTable;
    PMColumn* getNewColumn() override { return new MappedColumn(this); }
};

// The test dialect with domains (which it does not have by itself), unless asked.
class DomainsModel : public TSModel
{
public:
    bool domains = true;
    bool getSupportsDomains() override { return domains; }
};

// The test dialect with domains and the mapped columns.
class MappedModel : public DomainsModel
{
public:
    PMTableNormal* getNewTable(const QPoint& pos) override { return new MappedTable(pos, this); }
};

// The logical model's data items as if a model of another database had made them: their native
// texts stand for no model here.
void asAnotherDatabase(LMModel* logical)
{
    for (MVCModel* object : logical->getModels(QString(), QString(), QStringLiteral("LMDataItem"), -1)) {
        auto* item = static_cast<LMDataItem*>(object);
        LMTypedItem::Native native = item->getNative();
        native.dialect = QStringLiteral("Another");
        item->setNative(native);
    }
}

} // namespace

class TestPMLogical : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toLogical();
    void roundTrip();
    void roundTripTwice();
    void logicalFileOfConvertedModel();
    void namesFromLogical();
    void relationshipMeanings_data();
    void relationshipMeanings();
    void manyToMany();
    void keysTakeWholeIdentifiers_data();
    void keysTakeWholeIdentifiers();
    void associationKeyedByItsLinks();
    void flippedRelationship();
    void relationshipAttributesOfSelfReference();
    void recursiveRelationships_data();
    void recursiveRelationships();
    void skippedObjects();
    void freeEndsNamed();
    void domainsOnlyWhereSupported();
    void mandatoryFlagsBothWays();
    void unknownDataTypesReported();
    void defaultMeanings_data();
    void defaultMeanings();
    void todayDefaults_data();
    void todayDefaults();
    void checkConditions_data();
    void checkConditions();
    void keyColumnsSurviveTheTrip();
    void defaultsAndChecksCarried();
    void convertedLogicalModelOutlivesNothing();
    void openEditorGrowsToTheDrawing();
    void pictureToLookAt();
};

void TestPMLogical::initTestCase()
{
    vttest::freshHome();
}

void TestPMLogical::toLogical()
{
    Shop shop;
    LMModel logical(nullptr);
    QSignalSpy changed(&logical, &DDiagram::signalContentsChanged);
    QSignalSpy steps(&shop.model, &DDiagram::signalUpdateProgress);
    QVERIFY(shop.model.doSave(&logical));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(steps.count(), 5);
    QCOMPARE(logical.getAuthor(), QString("Grace"));
    QCOMPARE(logical.getName(), QString("shop"));

    // Every table an entity, the derived one too; the columns that only carry another table's key
    // are left to the relationships.
    QCOMPARE(objects<LMEntityNormal>(&logical, "LMEntityNormal").size(), 8);
    auto attributeNames = [&](const QString& entity) {
        QStringList names;
        for (LMAttribute* a : named<LMEntityBase>(&logical, "LMEntityBase", entity)->getAttributes())
            names << a->getName();
        return names;
    };
    QCOMPARE(attributeNames("orders"), QStringList({"order_id"}));
    QCOMPARE(attributeNames("employees"), QStringList({"employee_id", "boss_id"}));
    QVERIFY(attributeNames("invoices").isEmpty());
    QCOMPARE(attributeNames("premium_customers"), QStringList({"level"}));

    auto* customers = named<LMEntityNormal>(&logical, "LMEntityNormal", "customers");
    QCOMPARE(customers->getGeometry(), QRect(20, 20, 170, 90));
    QCOMPARE(customers->getIdentifiers().size(), 2);
    LMIdentifier* pk = customers->getIdentifier(1);
    QCOMPARE(pk->getName(), QString("customers_pk"));
    QCOMPARE(pk->getUses("LMAttribute").front()->getName(), QString("customer_id"));
    QCOMPARE(customers->getIdentifier(2)->getName(), QString("customers_uk"));
    QCOMPARE(int(customers->getUses("LMRule").size()), 1);
    LMAttribute* credit = customers->getAttributes().at(2);
    QVERIFY(credit->getDataItem());
    QCOMPARE(credit->getDomain()->getName(), QString("amount"));
    QCOMPARE(credit->getUses("LMRule").front()->getName(), QString("credit_rule"));
    QVERIFY(customers->getAttributes().at(0)->getPrimaryKey());
    QCOMPARE(customers->getAttributes().at(1)->getDataType(), QString("VARCHAR2"));
    QCOMPARE(customers->getAttributes().at(1)->getLength(), QString("80"));
    // One data item for each column, even of the same type.
    QCOMPARE(objects<LMDataItem>(&logical, "LMDataItem").size(), 10);

    // Every reference a relationship between the entities of its tables, with fixed ends.
    const QList<LMRelationship*> relationships = objects<LMRelationship>(&logical, "LMRelationship");
    QCOMPARE(relationships.size(), 6);
    // The parent end says whether the child must have a parent (its key columns are mandatory),
    // and a relationship whose columns belong to the child's primary key identifies the child.
    const QStringList required = {"lines_orders", "invoices_orders", "op_orders", "op_products"};
    for (LMRelationship* r : relationships) {
        QCOMPARE(r->getArrowType(DLine::eolBegin), int(DLine::arrowComposed));
        QCOMPARE(r->getArrowType(DLine::eolEnd), int(DLine::arrowComposed));
        QCOMPARE(r->getCardinality(DLine::eolBegin), QString("0,n"));
        QCOMPARE(r->getCardinality(DLine::eolEnd), QString(required.contains(r->getName()) ? "1,1" : "0,1"));
        QCOMPARE(r->getSelectedEnd(), required.contains(r->getName()) ? int(DLine::eolBegin) : -1);
        QVERIFY(r->getEntity(DLine::eolBegin) && r->getEntity(DLine::eolEnd));
        QVERIFY(r->getModel() == &logical);
    }
    auto* boss = named<LMRelationship>(&logical, "LMRelationship", "employees_boss");
    QCOMPARE(boss->getEntity(DLine::eolBegin)->getName(), QString("employees"));
    QCOMPARE(boss->getAttributes().size(), 1);
    QCOMPARE(boss->getAttributes().at(0)->getName(), QString("boss_id"));
    QVERIFY(named<LMRelationship>(&logical, "LMRelationship", "orders_customers")->getAttributes().isEmpty());

    const QList<LMInheritanceLink*> links = objects<LMInheritanceLink>(&logical, "LMInheritanceLink");
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.at(0)->getEntity(DLine::eolBegin)->getName(), QString("premium_customers"));
    QCOMPARE(links.at(0)->getEntity(DLine::eolEnd)->getName(), QString("customers"));
    QCOMPARE(links.at(0)->getDescription(), QString("a premium customer is a customer"));
    QCOMPARE(links.at(0)->getCardinality(DLine::eolBegin), QString("0,n"));

    auto* money = objects<LMDomain>(&logical, "LMDomain").value(0);
    QCOMPARE(money->getName(), QString("amount"));
    QVERIFY(money->getMandatory());
    QCOMPARE(money->getDataType() + "(" + money->getPrecision1() + "," + money->getScale() + ")",
        QString("NUMBER(10,2)"));
    auto* rule = objects<LMRule>(&logical, "LMRule").value(0);
    QCOMPARE(rule->getRuleType(), int(PMRule::ruleTypeValidation));
    QCOMPARE(rule->getExpressionServer(), QString("credit >= 0"));
}

void TestPMLogical::roundTrip()
{
    Shop shop;
    LMModel logical(nullptr);
    shop.model.doSave(&logical);
    DomainsModel back;
    QSignalSpy changed(&back, &DDiagram::signalContentsChanged);
    QVERIFY(back.doLoad(&logical));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(back.getAuthor(), QString("Grace"));

    // Tables, columns, keys and references come back; the derived table as a plain table, the
    // inheritance line not at all. A key whose columns carry another table's key gets them back
    // from the relationship, which identifies the child.
    const QStringList expected = {
        "reference employees_boss: employees -> employees (boss_id->employee_id)",
        "reference invoices_orders: invoices -> orders (order_id->order_id)",
        "reference lines_orders: order_lines -> orders (order_id->order_id)",
        "reference op_orders: orders_products -> orders (order_id->order_id)",
        "reference op_products: orders_products -> products (product_id->product_id)",
        "reference orders_customers: orders -> customers (customer_id->customer_id)",
        "table customers: credit customer_id email | keys customers_pk(P:customer_id) customers_uk(U:email)",
        "table employees: boss_id employee_id | keys employees_boss(F:boss_id) employees_pk(P:employee_id)",
        "table invoices: order_id | keys invoices_orders(F:order_id) invoices_pk(P:order_id)",
        "table order_lines: line_no order_id | keys lines_orders(F:order_id) order_lines_pk(P:line_no,order_id)",
        "table orders: customer_id order_id | keys orders_customers(F:customer_id) orders_pk(P:order_id)",
        "table orders_products: order_id product_id | keys op_orders(F:order_id) op_products(F:product_id) "
        "orders_products_pk(P:order_id,product_id)",
        "table premium_customers: level | keys ",
        "table products: product_id | keys products_pk(P:product_id)",
    };
    QCOMPARE(contents(back), expected);
    QCOMPARE(objects<PMInherit>(&back, "PMInherit").size(), 0);
    QCOMPARE(objects<PMTableDerived>(&back, "PMTableDerived").size(), 0);

    // The references join the same tables, glued, and keep their texts.
    auto* orders = named<PMTableNormal>(&back, "PMTableNormal", "orders");
    auto* ordersCustomers = named<PMReference>(&back, "PMReference", "orders_customers");
    QCOMPARE(ordersCustomers->getChildTableObject(), orders);
    QCOMPARE(ordersCustomers->getArrowType(DLine::eolEnd), int(DLine::arrowComposed));
    QCOMPARE(orders->getGeometry(), QRect(300, 20, 170, 90));
    // The pasted key columns are foreign-key columns of another table; they keep the child's
    // nullability, not the parent key's.
    PMColumn* customerId = orders->getColumn("customer_id");
    QVERIFY(customerId->getForeignKey() && customerId->getForeignKeyRemote());
    QVERIFY(!customerId->getMandatory());
    QVERIFY(named<PMTableNormal>(&back, "PMTableNormal", "order_lines")->getColumn("order_id")->getMandatory());
    QCOMPARE(customerId->getDataType(), QString("NUMBER"));

    // The domain and the rule, and the column and table that use them.
    auto* amount = named<PMDomain>(&back, "PMDomain", "amount");
    QVERIFY(amount);
    QVERIFY(amount->isMandatory());
    QCOMPARE(amount->getDataTypeWithArgs(), shop.amount->getDataTypeWithArgs());
    auto* customers = named<PMTableNormal>(&back, "PMTableNormal", "customers");
    PMColumn* credit = customers->getColumn("credit");
    QCOMPARE(credit->getDomain(), amount);
    QCOMPARE(credit->getDescription(), QString("the <i>credit</i> limit"));
    auto* rule = named<PMRule>(&back, "PMRule", "credit_rule");
    QVERIFY(rule);
    QCOMPARE(rule->getExpressionServer(), QString("credit >= 0"));
    QCOMPARE(credit->getUses("PMRule").front(), rule);
    QCOMPARE(customers->getUses("PMRule").front(), rule);
    QCOMPARE(customers->getColumn("customer_id")->getMandatory(), true);
}

void TestPMLogical::roundTripTwice()
{
    // The keys' columns are marked as after a file is read, so that a second trip leaves the
    // foreign-key columns to the relationships again instead of doubling them.
    Shop shop;
    LMModel first(nullptr);
    shop.model.doSave(&first);
    DomainsModel middle;
    middle.doLoad(&first);
    LMModel second(nullptr);
    middle.doSave(&second);
    DomainsModel back;
    back.doLoad(&second);
    QCOMPARE(contents(back), contents(middle));
}

void TestPMLogical::logicalFileOfConvertedModel()
{
    // A converted model is saved, read and saved again to the same bytes, and reads back whole.
    QTemporaryDir dir;
    const QString first = dir.filePath("first.LMModel");
    const QString second = dir.filePath("second.LMModel");
    Shop shop;
    {
        LMModel logical(nullptr);
        shop.model.doSave(&logical);
        QVERIFY(logical.doDataWrite(first));
    }
    LMModel read(nullptr);
    QVERIFY(read.doDataRead(first));
    QVERIFY(read.doDataWrite(second));
    QVERIFY(sameFiles(first, second, "logical"));
    DomainsModel back;
    back.doLoad(&read);
    LMModel direct(nullptr);
    shop.model.doSave(&direct);
    DomainsModel fromDirect;
    fromDirect.doLoad(&direct);
    QCOMPARE(contents(back), contents(fromDirect));
}

void TestPMLogical::namesFromLogical()
{
    Pair pair;
    pair.a->setName("order line");
    pair.a->getAttributes().at(0)->setName("unit price");
    pair.a->getIdentifiers().at(0)->setName("order line key");
    pair.b->getIdentifiers().at(0)->setCode("B_KEY");
    pair.relationship->setName("order line");
    pair.ends("0,n", "0,1");
    LMDomain* domain = pair.logical.getNewDomain();
    domain->setName("order date");
    LMRule* rule = pair.logical.getNewRule();
    rule->setName("price rule");
    rule->setCode("PR");
    DomainsModel model;
    model.doLoad(&pair.logical);
    auto* table = named<PMTableNormal>(&model, "PMTableNormal", "order_line");
    QVERIFY(table);
    QCOMPARE(table->getCode(), QString("ORDER_LINE"));
    QCOMPARE(table->getColumn("unit_price")->getCode(), QString("UNIT_PRICE"));
    PMKey* key = named<PMKey>(table, "PMKey", "order_line_key");
    QVERIFY(key);
    QCOMPARE(key->getCode(), QString("ORDER_LINE_KEY"));
    QCOMPARE(named<PMKey>(&model, "PMKey", "b_pk")->getCode(), QString("B_KEY"));
    auto* reference = named<PMReference>(&model, "PMReference", "order_line");
    QVERIFY(reference);
    QCOMPARE(reference->getCode(), QString("ORDER_LINE"));
    QCOMPARE(named<PMDomain>(&model, "PMDomain", "order_date")->getCode(), QString("ORDER_DATE"));
    QCOMPARE(named<PMRule>(&model, "PMRule", "price_rule")->getCode(), QString("PR"));
    // Pasted into the child, an identifier's attribute keeps its name and its own code.
    pair.b->getAttributes().at(0)->setName("b id");
    pair.b->getAttributes().at(0)->setCode("Bid");
    DomainsModel again;
    again.doLoad(&pair.logical);
    PMColumn* pasted = named<PMTableNormal>(&again, "PMTableNormal", "order_line")->getColumn("b_id");
    QVERIFY(pasted);
    QCOMPARE(pasted->getCode(), QString("Bid"));
}

void TestPMLogical::relationshipMeanings_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("selectedEnd");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<QStringList>("expected");
    const QString b = "table B: b_id | keys b_pk(P:b_id)";
    QTest::newRow("one to many") << "0,n"
                                 << "0,1" << -1 << false
                                 << QStringList({"reference r: A -> B (b_id->b_id)",
                                        "table A: a_id b_id | keys a_pk(P:a_id) r(F:b_id)", b});
    QTest::newRow("identifying") << "1,n"
                                 << "1,1" << 0 << false
                                 << QStringList({"reference r: A -> B (b_id->b_id)",
                                        "table A: a_id b_id | keys a_pk(P:a_id,b_id) r(F:b_id)", b});
    QTest::newRow("one to one") << "0,1"
                                << "1,1" << -1 << false
                                << QStringList({"reference r: A -> B (b_id->b_id)",
                                       "table A: a_id b_id | keys a_pk(P:a_id) r(F:b_id)", b});
    QTest::newRow("extra: the whole parent") << "0,1"
                                             << "0,n" << -1 << true
                                             << QStringList({"reference r: A -> B (b_id->b_id)",
                                                    "table A: a_id b_id | keys a_pk(P:a_id) r(F:b_id)", b});
    QTest::newRow("nothing to build")
        << "0,1"
        << "0,n" << -1 << false
        << QStringList({"reference r: A -> B ()", "table A: a_id | keys a_pk(P:a_id)", b});
}

void TestPMLogical::relationshipMeanings()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, selectedEnd);
    QFETCH(bool, extra);
    Pair pair;
    pair.relationship->setName("r");
    pair.ends(begin, end);
    pair.relationship->setSelectedEnd(selectedEnd);
    pair.relationship->setExtra(extra);
    TSModel model;
    model.doLoad(&pair.logical);
    QTEST(contents(model), "expected");
    PMColumn* pasted = named<PMTableNormal>(&model, "PMTableNormal", "A")->getColumn("b_id");
    if (pasted) // mandatory only where the parent identifies the child, or its key attribute says so
        QCOMPARE(pasted->getMandatory(), selectedEnd == 0 || extra);
}

void TestPMLogical::manyToMany()
{
    Pair pair;
    pair.ends("0,n", "1,n");
    TSModel model;
    model.doLoad(&pair.logical);
    // The unnamed reference names the new table's primary key "_pk" and its own foreign key "".
    QCOMPARE(contents(model),
        QStringList({"reference : AB -> B (b_id->b_id)", "reference AB2: AB -> A (a_id->a_id)",
            "table A: a_id | keys a_pk(P:a_id)",
            "table AB: a_id b_id | keys (F:b_id) AB2(F:a_id) _pk(P:a_id,b_id)",
            "table B: b_id | keys b_pk(P:b_id)"}));
    auto* table = named<PMTableNormal>(&model, "PMTableNormal", "AB");
    QCOMPARE(table->getCode(), QString("AB"));
    // 50 by 50 midway between the centres (49,29) and (349,229).
    QCOMPARE(table->getGeometry(), QRect(QPoint(174, 104), QPoint(223, 153)));
    auto* reference = named<PMReference>(&model, "PMReference", "");
    QCOMPARE(reference->getPoints().size(), 2);
    QCOMPARE(reference->getChildTableObject(), table);
    QVERIFY(table->getColumn("a_id")->getMandatory());
}

namespace {

// An entity named `name` with an identifier over one attribute of its own, `name` + "_no".
LMEntityNormal* keyedEntity(LMModel& logical, const QString& name, int x)
{
    LMEntityNormal* entity = logical.getNewEntity(QPoint(0, 0));
    entity->setName(name);
    entity->setGeometry(QRect(x, 0, 100, 60));
    Pair::identify(entity, name + "_no");
    return entity;
}

// A relationship named `name` from `child` to `parent`: one to many, identifying the child when
// `identifying`.
LMRelationship* relate(LMModel& logical, const QString& name, LMEntityBase* child, LMEntityBase* parent,
    bool identifying)
{
    LMRelationship* relationship = logical.getNewRelationship(QPoint(0, 0));
    relationship->setName(name);
    relationship->moveHandleBy(relationship->getHandleBegin(),
        child->boundingRect().center() - relationship->getHandleBegin()->getPoint());
    relationship->moveHandleBy(relationship->getHandleEnd(),
        parent->boundingRect().center() - relationship->getHandleEnd()->getPoint());
    child->glue(relationship->getHandleBegin());
    parent->glue(relationship->getHandleEnd());
    relationship->setCardinality(DLine::eolBegin, identifying ? "1,n" : "0,n");
    relationship->setCardinality(DLine::eolEnd, "1,1");
    relationship->setSelectedEnd(identifying ? 0 : -1);
    return relationship;
}

} // namespace

void TestPMLogical::keysTakeWholeIdentifiers_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::newRow("relationships in order") << false;
    QTest::newRow("relationships in reverse order") << true;
}

// An entity identified by an attribute of its own and by the relationships that identify it: a
// relationship to it gives a foreign key of all the columns of its primary key, in that key's
// order; along a chain of identifying relationships too (A, B identified by A, C by B; D refers to
// C), whatever the order of the relationships in the model.
void TestPMLogical::keysTakeWholeIdentifiers()
{
    QFETCH(bool, reversed);
    LMModel logical(nullptr);
    LMEntityNormal* a = keyedEntity(logical, "a", 0);
    LMEntityNormal* b = keyedEntity(logical, "b", 200);
    LMEntityNormal* c = keyedEntity(logical, "c", 400);
    LMEntityNormal* d = keyedEntity(logical, "d", 600);
    const QList<std::tuple<const char*, LMEntityBase*, LMEntityBase*, bool>> lines {
        {"b_a", b, a, true}, {"c_b", c, b, true}, {"d_c", d, c, false}, {"d_b", d, b, false}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto& line = lines.at(reversed ? lines.size() - 1 - i : i);
        relate(logical, QLatin1String(std::get<0>(line)), std::get<1>(line), std::get<2>(line), std::get<3>(line));
    }
    TSModel model;
    model.doLoad(&logical);
    const QStringList made = contents(model);
    // b is identified by a's key and its own attribute; c by b's key (a's with it) and its own.
    QVERIFY2(made.filter("table b:").value(0).contains("b_pk(P:a_no,b_no)"), qPrintable(made.join('\n')));
    QVERIFY2(made.filter("table c:").value(0).contains("c_pk(P:a_no,b_no,c_no)"), qPrintable(made.join('\n')));
    // Each foreign key names its parent's primary key whole, in its order.
    for (PMReference* reference : objects<PMReference>(&model, "PMReference")) {
        PMKey* key = reference->getKey();
        QVERIFY(key);
        PMKey* primary = reference->getParentTableObject()->getKey(1);
        QVERIFY(primary);
        QStringList parents;
        for (MVCModel* pair : key->getRefExpressionColumns())
            parents << static_cast<PMRefExpression*>(pair)->getParentColumn();
        QStringList wanted;
        for (MVCModel* pair : primary->getRefExpressionColumns())
            wanted << static_cast<PMRefExpression*>(pair)->getChildColumn();
        QVERIFY2(parents == wanted, qPrintable(reference->getName() + ": " + parents.join(',') + " / " + wanted.join(',')));
        for (MVCModel* pair : key->getRefExpressionColumns()) {
            PMColumn* column = reference->getChildTableObject()->getColumn(static_cast<PMRefExpression*>(pair)->getChildColumn());
            QVERIFY(column);
            QCOMPARE(column->getDataType(), QString("INTEGER"));
        }
    }
    // d refers to c (three columns) and to b (two, which d has already: numbered).
    PMTableNormal* tableD = named<PMTableNormal>(&model, "PMTableNormal", "d");
    QCOMPARE(tableD->getColumnNames(0).size(), 1 + 3 + 2);
}

// An associative entity with two association links: its table's primary key is made of the two
// foreign keys' columns; with an identifier of its own, a unique key of them goes beside it.
void TestPMLogical::associationKeyedByItsLinks()
{
    for (const bool own : {false, true}) {
        LMModel logical(nullptr);
        LMEntityNormal* customer = keyedEntity(logical, "customer", 0);
        LMEntityNormal* product = keyedEntity(logical, "product", 400);
        LMEntityAssociative* wish = logical.getNewEntityAssociative(QPoint(0, 0));
        wish->setName("wish");
        wish->setGeometry(QRect(200, 200, 100, 60));
        if (own)
            Pair::identify(wish, "wish_no");
        relate(logical, "wish_customer", wish, customer, false);
        relate(logical, "wish_product", wish, product, false);
        TSModel model;
        model.doLoad(&logical);
        const QString table = contents(model).filter("table wish:").value(0);
        if (own)
            QVERIFY2(table.contains("wish_pk(P:wish_no)") && table.contains("wish_ak(U:customer_no,product_no)"),
                qPrintable(table));
        else
            QVERIFY2(table.contains("wish_pk(P:customer_no,product_no)"), qPrintable(table));
    }
}

void TestPMLogical::flippedRelationship()
{
    Pair pair;
    pair.relationship->setName("r");
    pair.ends("0,1", "0,n");
    pair.relationship->setEndValue(DLine::eolBegin, 1);
    TSModel model;
    model.doLoad(&pair.logical);
    QCOMPARE(contents(model),
        QStringList({"reference r: B -> A (a_id->a_id)", "table A: a_id | keys a_pk(P:a_id)",
            "table B: a_id b_id | keys b_pk(P:b_id) r(F:a_id)"}));
}

void TestPMLogical::relationshipAttributesOfSelfReference()
{
    // A table that refers to itself names its foreign-key columns after the relationship's own
    // attributes, which become columns of no other table.
    LMModel logical(nullptr);
    LMEntityNormal* staff = logical.getNewEntity(QPoint(0, 0));
    staff->setName("staff");
    staff->setGeometry(QRect(0, 0, 120, 80));
    Pair::identify(staff, "staff_id");
    LMDataItem* item = logical.getNewDataItem();
    item->setDataType("INTEGER");
    LMAttribute* boss = staff->getNewAttribute();
    boss->setName("boss id");
    boss->doUsesAdd(item);
    LMRelationship* reports = logical.getNewRelationship(QPoint(0, 0));
    reports->setName("reports");
    reports->setCardinality(DLine::eolBegin, "0,n");
    reports->setCardinality(DLine::eolEnd, "0,1");
    LMAttribute* own = reports->getNewAttribute();
    own->setName("boss id");
    staff->glue(reports->getHandleBegin());
    staff->glue(reports->getHandleEnd());
    TSModel model;
    model.doLoad(&logical);
    QCOMPARE(contents(model),
        QStringList({"reference reports: staff -> staff (boss_id->staff_id)",
            "table staff: boss_id staff_id | keys reports(F:boss_id) staff_pk(P:staff_id)"}));
    PMColumn* column = named<PMTableNormal>(&model, "PMTableNormal", "staff")->getColumn("boss_id");
    QVERIFY(column->getForeignKey());
    QVERIFY(!column->getForeignKeyRemote());
}

void TestPMLogical::recursiveRelationships_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("selectedEnd");
    QTest::addColumn<QStringList>("expected");
    // The column that refers to the parent: nullable where the parent end may be empty.
    QTest::addColumn<QString>("referring");
    QTest::addColumn<bool>("mandatory");
    const QString customer = "table customer: customer_id | keys customer_pk(P:customer_id)";
    QTest::newRow("0,n to 0,1") << "0,n"
                                << "0,1" << -1
                                << QStringList({"reference referrer: customer -> customer (customer_id_2->customer_id)",
                                       "table customer: customer_id customer_id_2 | keys customer_pk(P:customer_id) "
                                       "referrer(F:customer_id_2)"})
                                << "customer_id_2" << false;
    QTest::newRow("0,n to 1,1") << "0,n"
                                << "1,1" << -1
                                << QStringList({"reference referrer: customer -> customer (customer_id_2->customer_id)",
                                       "table customer: customer_id customer_id_2 | keys customer_pk(P:customer_id) "
                                       "referrer(F:customer_id_2)"})
                                << "customer_id_2" << true;
    QTest::newRow("0,1 to 0,1") << "0,1"
                                << "0,1" << -1
                                << QStringList({"reference referrer: customer -> customer (customer_id_2->customer_id)",
                                       "table customer: customer_id customer_id_2 | keys customer_pk(P:customer_id) "
                                       "referrer(F:customer_id_2)"})
                                << "customer_id_2" << false;
    // Many to many: a table of its own whose two ends keep apart, each a key column of its own.
    QTest::newRow("0,n to 0,n") << "0,n"
                                << "0,n" << -1
                                << QStringList({"reference referrer2: referrer -> customer (customer_id->customer_id)",
                                       "reference referrer: referrer -> customer (customer_id_2->customer_id)",
                                       customer,
                                       "table referrer: customer_id customer_id_2 | keys referrer(F:customer_id_2) "
                                       "referrer2(F:customer_id) referrer_pk(P:customer_id,customer_id_2)"})
                                << QString() << true;
    QTest::newRow("1,n to 1,n") << "1,n"
                                << "1,n" << -1
                                << QStringList({"reference referrer2: referrer -> customer (customer_id->customer_id)",
                                       "reference referrer: referrer -> customer (customer_id_2->customer_id)",
                                       customer,
                                       "table referrer: customer_id customer_id_2 | keys referrer(F:customer_id_2) "
                                       "referrer2(F:customer_id) referrer_pk(P:customer_id,customer_id_2)"})
                                << QString() << true;
}

void TestPMLogical::recursiveRelationships()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, selectedEnd);
    QFETCH(QString, referring);
    QFETCH(bool, mandatory);
    LMModel logical(nullptr);
    LMEntityNormal* customer = logical.getNewEntity(QPoint(0, 0));
    customer->setName("customer");
    customer->setGeometry(QRect(0, 0, 120, 80));
    Pair::identify(customer, "customer_id");
    customer->getAttributes().first()->setMandatory(true);
    LMRelationship* referrer = logical.getNewRelationship(QPoint(0, 0));
    referrer->setName("referrer");
    referrer->setCardinality(DLine::eolBegin, begin);
    referrer->setCardinality(DLine::eolEnd, end);
    referrer->setSelectedEnd(selectedEnd);
    customer->glue(referrer->getHandleBegin());
    customer->glue(referrer->getHandleEnd());
    TSModel model;
    model.doLoad(&logical);
    QTEST(contents(model), "expected");
    if (!referring.isEmpty()) {
        PMColumn* column = named<PMTableNormal>(&model, "PMTableNormal", "customer")->getColumn(referring);
        QCOMPARE(column->getMandatory(), mandatory);
    } else {
        auto* table = named<PMTableNormal>(&model, "PMTableNormal", "referrer");
        for (const QString& name : table->getColumnNames(0))
            QVERIFY2(table->getColumn(name)->getMandatory(), qPrintable(name));
        QCOMPARE(table->getColumnNames(0).size(), 2);
    }
}

void TestPMLogical::skippedObjects()
{
    // Entities and relationships that are not to be generated, and relationships whose parent is
    // an associative entity, give no table and no key. A relationship to an entity that gives no
    // table gives no reference line either: the General page names it.
    Pair pair(true);
    pair.ends("0,n", "0,1");
    pair.b->setGenerate(false);
    LMEntityNormal* c = pair.logical.getNewEntity(QPoint(0, 0));
    c->setName("C");
    LMRelationship* off = pair.logical.getNewRelationship(QPoint(0, 0));
    off->setName("off");
    off->setGenerate(false);
    TSModel model;
    QSignalSpy messages(&model, &MVCModel::signalMessageGeneral);
    model.doLoad(&pair.logical);
    QCOMPARE(contents(model), QStringList({"table A: a_id | keys a_pk(P:a_id)", "table C:  | keys "}));
    QStringList warnings;
    for (const QList<QVariant>& message : messages) {
        if (message.at(0).toString() == "WARNING")
            warnings << message.at(1).toString();
    }
    QCOMPARE(warnings, QStringList("1 relationship not carried (an end is joined to no table): A - B"));

    // Parent associative: a bare line.
    Pair reversed(true);
    reversed.ends("0,1", "0,n");
    reversed.relationship->setEndValue(DLine::eolBegin, 1);
    TSModel other;
    other.doLoad(&reversed.logical);
    QCOMPARE(contents(other),
        QStringList({"reference : B -> A ()", "table A: a_id | keys a_pk(P:a_id)",
            "table B: b_id | keys b_pk(P:b_id)"}));
}

// A relationship an end of which is joined to no entity gives no reference line (which would
// have no child or no parent table): the General page names each such relationship, and the
// others make their references as ever.
void TestPMLogical::freeEndsNamed()
{
    Pair pair;
    pair.relationship->setName("r");
    pair.ends("0,n", "0,1");
    auto loose = [&pair](const QString& name, bool gluedBegin) {
        LMRelationship* line = pair.logical.getNewRelationship(QPoint(0, 0));
        line->setName(name);
        line->moveHandleBy(line->getHandleBegin(), QPoint(50, 30) - line->getHandleBegin()->getPoint());
        line->moveHandleBy(line->getHandleEnd(), QPoint(700, 700) - line->getHandleEnd()->getPoint());
        if (gluedBegin)
            pair.a->glue(line->getHandleBegin());
    };
    loose("a_to_nothing", true);
    loose("nothing_at_all", false);
    TSModel model;
    QSignalSpy messages(&model, &MVCModel::signalMessageGeneral);
    model.doLoad(&pair.logical);
    QCOMPARE(contents(model),
        QStringList({"reference r: A -> B (b_id->b_id)", "table A: a_id b_id | keys a_pk(P:a_id) r(F:b_id)",
            "table B: b_id | keys b_pk(P:b_id)"}));
    QStringList warnings;
    for (const QList<QVariant>& message : messages) {
        if (message.at(0).toString() == "WARNING")
            warnings << message.at(1).toString();
    }
    QCOMPARE(warnings,
        QStringList("2 relationships not carried (an end is joined to no table): a_to_nothing, nothing_at_all"));
}

void TestPMLogical::domainsOnlyWhereSupported()
{
    Shop shop;
    LMModel logical(nullptr);
    shop.model.doSave(&logical);
    MappedModel without;
    without.domains = false;
    QSignalSpy steps(&without, &DDiagram::signalUpdateProgress);
    without.doLoad(&logical);
    QCOMPARE(steps.count(), 4);
    QVERIFY(objects<PMDomain>(&without, "PMDomain").isEmpty());
    // The column that used the domain keeps no type of its own.
    PMColumn* credit = named<PMTableNormal>(&without, "PMTableNormal", "customers")->getColumn("credit");
    QVERIFY(!credit->getDomain());
    QVERIFY(credit->getDataType().isEmpty());
}

void TestPMLogical::mandatoryFlagsBothWays()
{
    Shop shop;
    shop.amount->setMandatory(false);
    PMDomain* required = shop.model.getNewDomain();
    required->setName("required");
    required->setMandatory(true);
    LMModel logical(nullptr);
    shop.model.doSave(&logical);
    QVERIFY(!named<LMDomain>(&logical, "LMDomain", "amount")->getMandatory());
    QVERIFY(named<LMDomain>(&logical, "LMDomain", "required")->getMandatory());
    auto* customers = named<LMEntityNormal>(&logical, "LMEntityNormal", "customers");
    QVERIFY(customers->getAttributes().at(0)->getMandatory());
    QVERIFY(!customers->getAttributes().at(1)->getMandatory());
    DomainsModel back;
    back.doLoad(&logical);
    QVERIFY(!named<PMDomain>(&back, "PMDomain", "amount")->isMandatory());
    QVERIFY(named<PMDomain>(&back, "PMDomain", "required")->isMandatory());
    auto* table = named<PMTableNormal>(&back, "PMTableNormal", "customers");
    QVERIFY(table->getColumn("customer_id")->getMandatory());
    QVERIFY(!table->getColumn("email")->getMandatory());
}

void TestPMLogical::unknownDataTypesReported()
{
    // Names that the dialect's tables know are mapped; any other is kept as it stands and reported
    // once, the name only ever an argument of the message.
    MappedModel model;
    PMTableNormal* table = placed(model.getNewTable(QPoint(0, 0)), "t", QRect(0, 0, 100, 60));
    column(table, "known", "VARCHAR2", "20");
    column(table, "odd", "%s%n%1 type");
    QSignalSpy messages(&model, &MVCModel::signalMessageGeneral);
    LMModel logical(nullptr);
    model.doSave(&logical);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QString("WARNING"));
    QCOMPARE(messages.at(0).at(1).toString(), QString("Unknown data type %s%n%1 type"));
    auto* entity = named<LMEntityNormal>(&logical, "LMEntityNormal", "t");
    QCOMPARE(entity->getAttributes().at(0)->getDataType(), QString("VARCHAR"));
    QCOMPARE(entity->getAttributes().at(1)->getDataType(), QString("%s%n%1 type"));

    entity->getAttributes().at(0)->getDataItem()->setDataType("GUID");
    // A model of the same database takes the odd type back as it was, without a word.
    {
        MappedModel same;
        QSignalSpy sameMessages(&same, &MVCModel::signalMessageGeneral);
        same.doLoad(&logical);
        QCOMPARE(sameMessages.count(), 1);
        QCOMPARE(sameMessages.at(0).at(1).toString(), QString("Unknown data type GUID (t.known)"));
        QCOMPARE(named<PMTableNormal>(&same, "PMTableNormal", "t")->getColumn("odd")->getDataType(),
            QString("%s%n%1 type"));
    }
    asAnotherDatabase(&logical);
    MappedModel back;
    QSignalSpy backMessages(&back, &MVCModel::signalMessageGeneral);
    back.doLoad(&logical);
    // Into a model, the name is reported with the column's path and not written: the dialect
    // gives the column a type of its own instead (here, with no dialect, none).
    QCOMPARE(backMessages.count(), 2);
    QCOMPARE(backMessages.at(0).at(1).toString(), QString("Unknown data type GUID (t.known)"));
    QCOMPARE(backMessages.at(1).at(1).toString(), QString("Unknown data type %s%n%1 type (t.odd)"));
    PMTableNormal* converted = named<PMTableNormal>(&back, "PMTableNormal", "t");
    QCOMPARE(converted->getColumn("known")->getDataType(), QString());
    QCOMPARE(converted->getColumn("known")->getLength(), QString("20"));
    QCOMPARE(converted->getColumn("odd")->getDataType(), QString());
    QCOMPARE(PMLogical::getUnknownMessage("%1 %2"), QString("Unknown data type %1 %2"));
}

void TestPMLogical::defaultMeanings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("boolean");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("literal");
    QTest::newRow("empty") << "" << false << int(PMLogical::defaultNone) << "";
    QTest::newRow("null") << "NULL" << false << int(PMLogical::defaultNone) << "";
    QTest::newRow("number") << "4.99" << false << int(PMLogical::defaultLiteral) << "4.99";
    QTest::newRow("bracketed number") << "((0))" << false << int(PMLogical::defaultLiteral) << "0";
    QTest::newRow("text with a cast") << "'G'::character varying" << false << int(PMLogical::defaultLiteral)
                                      << "'G'";
    QTest::newRow("negative with a cast") << "'-1'::integer" << false << int(PMLogical::defaultLiteral) << "'-1'";
    QTest::newRow("quote in a text") << "'it''s'" << false << int(PMLogical::defaultLiteral) << "'it''s'";
    QTest::newRow("national text") << "(N'x')" << false << int(PMLogical::defaultLiteral) << "'x'";
    QTest::newRow("now") << "now()" << false << int(PMLogical::defaultCurrentTimestamp) << "";
    QTest::newRow("current_timestamp()") << "current_timestamp()" << false
                                         << int(PMLogical::defaultCurrentTimestamp) << "";
    QTest::newRow("getdate") << "(getdate())" << false << int(PMLogical::defaultCurrentTimestamp) << "";
    QTest::newRow("sysdate") << "SYSDATE" << false << int(PMLogical::defaultCurrentTimestamp) << "";
    QTest::newRow("current date") << "CURRENT_DATE" << false << int(PMLogical::defaultCurrentDate) << "";
    QTest::newRow("true") << "true" << false << int(PMLogical::defaultTrue) << "";
    QTest::newRow("bit false") << "b'0'" << false << int(PMLogical::defaultFalse) << "";
    QTest::newRow("one of a truth value") << "1" << true << int(PMLogical::defaultTrue) << "";
    QTest::newRow("one of a number") << "1" << false << int(PMLogical::defaultLiteral) << "1";
    QTest::newRow("sequence") << "nextval('film_film_id_seq'::regclass)" << false
                              << int(PMLogical::defaultSequence) << "";
    QTest::newRow("expression") << "upper('x'::text)" << false << int(PMLogical::defaultOther) << "";
    QTest::newRow("escape text") << "E'a\\n'" << false << int(PMLogical::defaultOther) << "";
}

void TestPMLogical::defaultMeanings()
{
    QFETCH(QString, text);
    QFETCH(bool, boolean);
    QFETCH(int, kind);
    QString literal;
    QCOMPARE(int(PMLogical::getDefaultKind(text, &literal, boolean)), kind);
    QTEST(literal, "literal");
}

// The defaults that mean "now" in PostgreSQL's spellings: the text 'now' and the current time stamp
// read as what the cast or the column's type holds.
void TestPMLogical::todayDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logicalType");
    QTest::addColumn<int>("kind");
    QTest::newRow("'now' cast to a date") << "('now'::text)::date" << "DATE" << int(PMLogical::defaultCurrentDate);
    QTest::newRow("'now' cast to a time stamp") << "('now'::text)::timestamp without time zone" << "TIMESTAMP"
                                                << int(PMLogical::defaultCurrentTimestamp);
    QTest::newRow("'now' cast to a time") << "('now'::text)::time with time zone" << "UTCTIME"
                                          << int(PMLogical::defaultCurrentTime);
    QTest::newRow("'now' of a date") << "'now'" << "DATE" << int(PMLogical::defaultCurrentDate);
    QTest::newRow("'now' of a text") << "'now'::text" << "LONG VARCHAR" << int(PMLogical::defaultLiteral);
    QTest::newRow("now() cast to a date") << "(now())::date" << "DATE" << int(PMLogical::defaultCurrentDate);
    QTest::newRow("now() of a date") << "now()" << "DATE" << int(PMLogical::defaultCurrentDate);
    QTest::newRow("now() of a time") << "now()" << "TIME" << int(PMLogical::defaultCurrentTime);
    QTest::newRow("current date of a time stamp") << "CURRENT_DATE" << "TIMESTAMP"
                                                  << int(PMLogical::defaultCurrentDate);
    QTest::newRow("current date cast to a time stamp") << "(CURRENT_DATE)::timestamp without time zone"
                                                       << "TIMESTAMP" << int(PMLogical::defaultCurrentDate);
}

void TestPMLogical::todayDefaults()
{
    QFETCH(QString, text);
    QFETCH(QString, logicalType);
    QFETCH(int, kind);
    QCOMPARE(int(PMLogical::getDefaultKind(text, nullptr, false, logicalType)), kind);
}

void TestPMLogical::checkConditions_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("dialectSpecific");
    QTest::newRow("keyword and brackets") << "CHECK ((rental_duration > 0))" << "rental_duration > 0" << false;
    QTest::newRow("bare") << "amount >= 0" << "amount >= 0" << false;
    QTest::newRow("number cast") << "CHECK ((amount >= (0)::numeric))" << "amount >= 0" << false;
    QTest::newRow("two brackets") << "(a > 0) AND (b > 0)" << "(a > 0) AND (b > 0)" << false;
    QTest::newRow("values") << "kind IN ('a', 'b(c)')" << "kind IN ('a', 'b(c)')" << false;
    // A date or a time stamp written as a cast text is the text, which every dialect compares; a
    // time stamp of another zone than UTC keeps its cast.
    QTest::newRow("time stamp cast") << "CHECK ((ends > '2000-01-01'::timestamp without time zone))"
                                     << "ends > '2000-01-01'" << false;
    QTest::newRow("date cast") << "CHECK ((day >= '2024-01-01'::date))" << "day >= '2024-01-01'" << false;
    QTest::newRow("UTC time stamp")
        << "CHECK (((paid >= '2024-01-01 00:00:00+00'::timestamp with time zone) AND (paid < "
           "'2025-01-01 00:00:00+00'::timestamp with time zone)))"
        << "(paid >= '2024-01-01 00:00:00') AND (paid < '2025-01-01 00:00:00')" << false;
    QTest::newRow("time stamp of a zone")
        << "CHECK ((paid >= '2024-01-01 00:00:00+02'::timestamp with time zone))"
        << "paid >= '2024-01-01 00:00:00+02'::timestamp with time zone" << true;
    QTest::newRow("interval cast") << "CHECK ((span > '00:00:00'::interval))" << "span > '00:00:00'::interval"
                                   << true;
    QTest::newRow("brackets of a name") << "([amount]>=(0))" << "[amount]>=(0)" << true;
    QTest::newRow("a dialect's function") << "char_length(name) > 2" << "char_length(name) > 2" << true;
    QTest::newRow("a common function") << "upper(code) = code" << "upper(code) = code" << false;
}

void TestPMLogical::checkConditions()
{
    QFETCH(QString, check);
    QFETCH(QString, condition);
    QCOMPARE(PMLogical::getCheckCondition(check), condition);
    QTEST(PMLogical::getCheckIsDialectSpecific(condition), "dialectSpecific");
}

void TestPMLogical::keyColumnsSurviveTheTrip()
{
    // Two references from one child to one parent keep their column names; a nullable one stays
    // nullable; a key made only of foreign-key columns, and a unique key that holds some, come
    // back with all their columns in their order; a migrated key column takes no default.
    TSModel model;
    PMTableNormal* language = table(model, "language", QRect(0, 0, 100, 60));
    column(language, "language_id")->setMandatory(true);
    language->getColumn("language_id")->setDefault("nextval('language_seq'::regclass)");
    key(language, "language_pk", 1, {"language_id"});
    PMTableNormal* film = table(model, "film", QRect(200, 0, 100, 60));
    column(film, "film_id")->setMandatory(true);
    column(film, "title", "VARCHAR2", "40")->setMandatory(true);
    column(film, "language_id")->setMandatory(true);
    column(film, "original_language_id");
    key(film, "film_pk", 1, {"film_id"});
    key(film, "film_uk", 2, {"title", "language_id"});
    reference(model, film, language, "film_language", {{"language_id", "language_id"}});
    reference(model, film, language, "film_original", {{"original_language_id", "language_id"}});
    PMTableNormal* spoken = table(model, "film_language_spoken", QRect(400, 0, 100, 60));
    column(spoken, "language_id")->setMandatory(true);
    column(spoken, "film_id")->setMandatory(true);
    key(spoken, "spoken_pk", 1, {"language_id", "film_id"});
    reference(model, spoken, film, "spoken_film", {{"film_id", "film_id"}});
    reference(model, spoken, language, "spoken_language", {{"language_id", "language_id"}});

    LMModel logical(nullptr);
    model.doSave(&logical);
    TSModel back;
    back.doLoad(&logical);
    QCOMPARE(contents(back), contents(model));
    auto* filmBack = named<PMTableNormal>(&back, "PMTableNormal", "film");
    QVERIFY(filmBack->getColumn("language_id")->getMandatory());
    QVERIFY(!filmBack->getColumn("original_language_id")->getMandatory());
    QVERIFY(filmBack->getColumn("language_id")->getDefault().isEmpty());
    QVERIFY(!filmBack->getColumn("language_id")->getLogicalIdentity());
    QStringList order;
    for (MVCModel* pair : named<PMKey>(&back, "PMKey", "spoken_pk")->getRefExpressionColumns())
        order << static_cast<PMRefExpression*>(pair)->getChildColumn();
    QCOMPARE(order, QStringList({"language_id", "film_id"}));
    // The parent's numbering is its own.
    auto* languageBack = named<PMTableNormal>(&back, "PMTableNormal", "language");
    QVERIFY(languageBack->getColumn("language_id")->getDefault().isEmpty());
}

void TestPMLogical::defaultsAndChecksCarried()
{
    // Defaults that every dialect reads cross in the target's form; the rest are dropped, each
    // with a warning that names the column; so are checks in one dialect's syntax.
    TSModel model;
    PMTableNormal* t = table(model, "t", QRect(0, 0, 100, 60));
    column(t, "stamp", "TIMESTAMP")->setDefault("now()");
    column(t, "name", "VARCHAR2", "20")->setDefault("'x'::character varying");
    column(t, "odd", "VARCHAR2", "20")->setDefault("upper('x'::text)");
    PMColumn* amount = column(t, "amount");
    amount->setServerCheckName("t_amount_check");
    amount->setServerCheck("CHECK ((amount >= 0))");
    PMColumn* ends = column(t, "ends", "TIMESTAMP");
    ends->setServerCheckName("t_ends_check");
    ends->setServerCheck("CHECK ((ends > '2000-01-01'::timestamp without time zone))");
    PMColumn* code = column(t, "code", "VARCHAR2", "20");
    code->setServerCheckName("t_code_check");
    code->setServerCheck("CHECK ((char_length(code) > 2))");
    LMModel logical(nullptr);
    model.doSave(&logical);
    // A model of the same database takes each check as it was written.
    {
        TSModel same;
        same.doLoad(&logical);
        auto* converted = named<PMTableNormal>(&same, "PMTableNormal", "t");
        QVERIFY(converted);
        QCOMPARE(converted->getColumn("ends")->getServerCheck(), ends->getServerCheck());
        QCOMPARE(converted->getColumn("code")->getServerCheck(), code->getServerCheck());
    }
    asAnotherDatabase(&logical);
    TSModel back;
    QSignalSpy messages(&back, &MVCModel::signalMessageGeneral);
    back.doLoad(&logical);
    auto* converted = named<PMTableNormal>(&back, "PMTableNormal", "t");
    QVERIFY(converted);
    QCOMPARE(converted->getColumn("stamp")->getDefault(), QString("CURRENT_TIMESTAMP"));
    QCOMPARE(converted->getColumn("name")->getDefault(), QString("'x'"));
    QCOMPARE(converted->getColumn("odd")->getDefault(), QString());
    QCOMPARE(converted->getColumn("amount")->getServerCheck(), QString("amount >= 0"));
    QCOMPARE(converted->getColumn("ends")->getServerCheck(), QString("ends > '2000-01-01'"));
    QCOMPARE(converted->getColumn("code")->getServerCheck(), QString());
    QStringList texts;
    for (const QList<QVariant>& message : messages)
        texts << message.at(0).toString() + " " + message.at(1).toString();
    QCOMPARE(texts,
        QStringList({"WARNING Default upper('x'::text) of t.odd dropped: it cannot be carried into this database",
            "WARNING Check char_length(code) > 2 of t.code dropped: it holds another database's syntax"}));
}

void TestPMLogical::convertedLogicalModelOutlivesNothing()
{
    // A reference keeps the relationship it was converted into for its next post-load step, but
    // no pointer into a logical model that is gone: that step then finds nothing to convert.
    TSModel model;
    PMReference* bare = model.getNewReference(QPoint(0, 0));
    bare->setName("bare");
    auto* logical = new LMModel(nullptr);
    model.doSave(logical);
    delete logical;
    bare->doPostLoad(false);
    QVERIFY(!bare->getKey());
}

void TestPMLogical::openEditorGrowsToTheDrawing()
{
    // The main window opens the new logical model's editor before it fills the model: the
    // canvas then grows to hold what the conversion drew.
    TSModel model;
    table(model, "near", QRect(20, 20, 170, 90));
    table(model, "far", QRect(5000, 3000, 170, 90));
    LMModel logical(nullptr);
    QVERIFY(logical.slotOpenEditor());
    DDiagramEditorCanvas* canvas = logical.getEditorContainer();
    QVERIFY(canvas);
    QVERIFY(canvas->getSize().width() < 5000);
    model.doSave(&logical);
    const QRect far = named<LMEntityNormal>(&logical, "LMEntityNormal", "far")->boundingRect();
    QVERIFY(canvas->getSize().width() > far.right());
    QVERIFY(canvas->getSize().height() > far.bottom());
    QVERIFY(logical.getModified());
}

void TestPMLogical::pictureToLookAt()
{
    // A picture of a converted logical model for a person to look at: VT_SCREENSHOT_DIR names the
    // folder.
    const QString folder = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VT_SCREENSHOT_DIR is not set");
    Shop shop;
    LMModel logical(nullptr);
    shop.model.doSave(&logical);
    QImage image(790, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (DObject* object : logical.getObjects()) {
        object->setFont(QFont("DejaVu Sans", 8));
        object->doPaint(&painter, DObject::paintModeOutput);
    }
    painter.end();
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath("logical-model.png")));
}

VT_TEST_MAIN(TestPMLogical)
#include "tst_pmlogical.moc"
