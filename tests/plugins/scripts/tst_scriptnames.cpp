// Names in the scripts of each dialect, by the case the server folds unquoted names to:
// PostgreSQL folds them to lower case, so only a lower-case name is written as it stands and a
// mixed-case or upper-case name is quoted; Oracle folds to upper case; MySQL and SQL Server keep
// the case of an unquoted name, so a mixed-case name is written as it stands there. A model drawn
// by hand with lower-case names keeps its script unquoted in every dialect. PostgreSQL's names
// that hold a point (a SCHEMA.NAME part between double quotes) are written part by part, and the
// names of columns, keys and indexes whole.
#include "MSSModel.h"
#include "MYModel.h"
#include "ORAModel.h"
#include "PGIndex.h"
#include "PGModel.h"
#include "PMFixture.h"
#include "PMSqlQuoting.h"
#include "VtTest.h"

#include <functional>
#include <memory>

using namespace pmfixture;

namespace {

using ModelMaker = std::function<PMModel*()>;

ModelMaker maker(const QString& dialect)
{
    if (dialect == "PostgreSQL")
        return [] { return new PGModel(nullptr); };
    if (dialect == "MySQL")
        return [] { return new MYModel(nullptr); };
    if (dialect == "Oracle")
        return [] { return new ORAModel(nullptr); };
    return [] { return new MSSModel(nullptr); };
}

} // namespace

class TestScriptNames : public QObject
{
    Q_OBJECT

private slots:
    void nameByCase_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("PostgreSQL lower case") << "PostgreSQL"
                                               << "order_item"
                                               << "order_item";
        QTest::newRow("PostgreSQL mixed case") << "PostgreSQL"
                                               << "OrderItem"
                                               << "\"OrderItem\"";
        QTest::newRow("PostgreSQL upper case") << "PostgreSQL"
                                               << "ORDERS"
                                               << "\"ORDERS\"";
        QTest::newRow("PostgreSQL digits") << "PostgreSQL"
                                           << "t2_x9"
                                           << "t2_x9";
        QTest::newRow("PostgreSQL dollar") << "PostgreSQL"
                                           << "a$b"
                                           << "\"a$b\"";
        QTest::newRow("PostgreSQL reserved") << "PostgreSQL"
                                             << "order"
                                             << "\"order\"";
        QTest::newRow("PostgreSQL not a column name") << "PostgreSQL"
                                                      << "collation"
                                                      << "\"collation\"";
        QTest::newRow("PostgreSQL unreserved") << "PostgreSQL"
                                               << "name"
                                               << "name";
        QTest::newRow("MySQL lower case") << "MySQL"
                                          << "order_item"
                                          << "order_item";
        QTest::newRow("MySQL keeps mixed case") << "MySQL"
                                                << "OrderItem"
                                                << "OrderItem";
        QTest::newRow("MySQL keeps upper case") << "MySQL"
                                                << "ORDERS"
                                                << "ORDERS";
        QTest::newRow("SQL Server lower case") << "SQL Server"
                                               << "order_item"
                                               << "order_item";
        QTest::newRow("SQL Server keeps mixed case") << "SQL Server"
                                                     << "OrderItem"
                                                     << "OrderItem";
        QTest::newRow("SQL Server keeps upper case") << "SQL Server"
                                                     << "ORDERS"
                                                     << "ORDERS";
        QTest::newRow("Oracle upper case") << "Oracle"
                                           << "ORDERS"
                                           << "ORDERS";
        QTest::newRow("Oracle mixed case") << "Oracle"
                                           << "OrderItem"
                                           << "\"OrderItem\"";
    }

    void nameByCase()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, name);
        std::unique_ptr<PMModel> model(maker(dialect)());
        QTEST(model->getSqlQuoting().getIdentifier(name), "written");
    }

    // A PostgreSQL table of mixed case and its column, key and index, and a table drawn by hand in
    // lower case, as CREATE TABLE writes them.
    void postgresTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("indexText");
        QTest::newRow("drawn in lower case") << "orders"
                                             << "order_id"
                                             << "orders_amount"
                                             << "\nCREATE TABLE orders\n(\n"
                                             << "  order_id integer"
                                             << "CREATE INDEX orders_amount ON orders";
        QTest::newRow("mixed case") << "Shop.OrderItem"
                                    << "OrderItemId"
                                    << "IX_OrderItem"
                                    << "\nCREATE TABLE \"Shop\".\"OrderItem\"\n(\n"
                                    << "  \"OrderItemId\" integer"
                                    << "CREATE INDEX \"IX_OrderItem\" ON \"Shop\".\"OrderItem\"";
        QTest::newRow("points") << "public.\"a.b\""
                                << "c.d"
                                << "ix.a"
                                << "\nCREATE TABLE public.\"a.b\"\n(\n"
                                << "  \"c.d\" integer"
                                << "CREATE INDEX \"ix.a\" ON public.\"a.b\"";
        QTest::newRow("point in both parts") << "\"s.x\".\"t.y\""
                                             << "id"
                                             << "ix"
                                             << "\nCREATE TABLE \"s.x\".\"t.y\"\n(\n"
                                             << "  id integer"
                                             << "CREATE INDEX ix ON \"s.x\".\"t.y\"";
        QTest::newRow("quote, semicolon, comment") << "public.ta\"b;--le"
                                                   << "co\"l;--"
                                                   << "i\";--x"
                                                   << "\nCREATE TABLE public.\"ta\"\"b;--le\"\n(\n"
                                                   << "  \"co\"\"l;--\" integer"
                                                   << "CREATE INDEX \"i\"\";--x\" ON public.\"ta\"\"b;--le\"";
    }

    void postgresTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, index);
        PGModel model(nullptr);
        model.setScriptCreateScriptComments(false);
        PMTableNormal* t = pmfixture::table(model, table);
        PMColumn* c = pmfixture::column(t, column, "integer");
        c->setDataType("integer");
        pmfixture::index(t, index, {column});
        const QString script = t->getSQLCreate(false);
        QFETCH(QString, head);
        QFETCH(QString, line);
        QFETCH(QString, indexText);
        QVERIFY2(script.startsWith(head + line), qPrintable(script));
        QVERIFY2(script.contains(indexText), qPrintable(script));
    }
};

VT_TEST_MAIN(TestScriptNames)
#include "tst_scriptnames.moc"
