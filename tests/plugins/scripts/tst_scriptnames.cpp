// Names in the scripts of each dialect, by the case the server folds unquoted names to:
// PostgreSQL folds them to lower case, so only a lower-case name is written as it stands and a
// mixed-case or upper-case name is quoted; Oracle folds to upper case; MySQL and SQL Server keep
// the case of an unquoted name, so a mixed-case name is written as it stands there. A model drawn
// by hand with lower-case names keeps its script unquoted in every dialect. PostgreSQL's names
// that hold a point (a SCHEMA.NAME part between double quotes) are written part by part, and the
// names of columns, keys and indexes whole. MySQL writes each name that is no plain identifier (a
// point, a letter beyond ASCII, a reserved word in it) between backquotes in every statement kind.
#include "MSSModel.h"
#include "MYColumn.h"
#include "MYModel.h"
#include "MYProcedure.h"
#include "MYTable.h"
#include "MYTrigger.h"
#include "MYView.h"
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

// Returns a factory rather than a model, so the caller decides when a model is made and owns what
// it gets. The three comparisons are exact and case-sensitive, and a string that matches none of
// them gives SQL Server, so a new dialect needs its own branch above the last return.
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

// Compares generated text only, so it needs no database server. Qt Test runs each _data slot
// before the slot of the same name and then runs that slot once per row. Each test builds its own
// model without a parent, so no row depends on what another one left behind.
class TestScriptNames : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a dialect as maker() spells it, one bare name, and that name as a script has
    // to write it. The column titles are looked up as strings by QFETCH and QTEST, so a title
    // changed here must be changed there too.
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
        // PostgreSQL itself takes a dollar sign inside an unquoted name, but the expected text is
        // quoted. As the name is lower case, both forms mean the same object.
        QTest::newRow("PostgreSQL dollar") << "PostgreSQL"
                                           << "a$b"
                                           << "\"a$b\"";
        // Being all lower case is not enough: order is a reserved word and would end the statement
        // in a syntax error if it stood bare.
        QTest::newRow("PostgreSQL reserved") << "PostgreSQL"
                                             << "order"
                                             << "\"order\"";
        // PostgreSQL allows this word as a function or type name but not as a column or table
        // name, so it needs quotes although it is not fully reserved.
        QTest::newRow("PostgreSQL not a column name") << "PostgreSQL"
                                                      << "collation"
                                                      << "\"collation\"";
        // A keyword that PostgreSQL does not reserve stays bare, so being a keyword does not by
        // itself lead to quotes.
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
        // The mirror of the PostgreSQL row with the same name: ORDERS is already in the case
        // Oracle folds to, so it stays bare here and is quoted there.
        QTest::newRow("Oracle upper case") << "Oracle"
                                           << "ORDERS"
                                           << "ORDERS";
        // Unquoted, Oracle would read this as ORDERITEM, which is a different name.
        QTest::newRow("Oracle mixed case") << "Oracle"
                                           << "OrderItem"
                                           << "\"OrderItem\"";
    }

    void nameByCase()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, name);
        // The first call picks the factory and the second makes the model, which the unique_ptr
        // deletes even when the comparison below leaves the test early.
        std::unique_ptr<PMModel> model(maker(dialect)());
        QTEST(model->getSqlQuoting().getIdentifier(name), "written");
    }

    // A PostgreSQL table of mixed case and its column, key and index, and a table drawn by hand in
    // lower case, as CREATE TABLE writes them.
    void postgresTables_data()
    {
        // The table is given in the model's notation, where a point outside quotes parts schema
        // from name; column and index are raw names. The texts head and line are joined and must
        // open the script, while indexText may stand anywhere in it.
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
        // The table name is split at its point and each part is quoted by itself. Quoted as a
        // whole, "Shop.OrderItem" would be a single name with a point in it.
        QTest::newRow("mixed case") << "Shop.OrderItem"
                                    << "OrderItemId"
                                    << "IX_OrderItem"
                                    << "\nCREATE TABLE \"Shop\".\"OrderItem\"\n(\n"
                                    << "  \"OrderItemId\" integer"
                                    << "CREATE INDEX \"IX_OrderItem\" ON \"Shop\".\"OrderItem\"";
        // The point between the quotes belongs to the name, so this is the schema public, left
        // bare, and the table a.b. The column c.d and the index ix.a have no schema part and are
        // quoted whole.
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
        // A double quote inside a name is doubled, so ta"b;--le becomes "ta""b;--le" and the
        // semicolon and dashes stay part of the name. Without the doubling the name would end
        // after ta and the rest would be read as SQL.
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
        // The expected text opens with the line break and CREATE TABLE, so comment lines before
        // the statement would break the startsWith check.
        model.setScriptCreateScriptComments(false);
        // The fixture functions are called with their namespace because the fetched strings table,
        // column and index hide them in this scope.
        PMTableNormal* t = pmfixture::table(model, table);
        PMColumn* c = pmfixture::column(t, column, "integer");
        c->setDataType("integer");
        pmfixture::index(t, index, {column});
        const QString script = t->getSQLCreate(false);
        QFETCH(QString, head);
        QFETCH(QString, line);
        QFETCH(QString, indexText);
        // The joined text stops after the column's type, so whatever follows the type on that line
        // is not checked.
        QVERIFY2(script.startsWith(head + line), qPrintable(script));
        QVERIFY2(script.contains(indexText), qPrintable(script));
    }

    // A MySQL model of the database shop, as reverse engineering names its objects (shop.`a.b`):
    // every statement of every kind names its objects between backquotes where they are no plain
    // identifiers, and without the model's own database.
    void mysqlStatements()
    {
        MYModel model(nullptr);
        model.setScriptCreateScriptComments(false);
        PMTableNormal* parent = pmfixture::table(model, "shop.`p.q`");
        pmfixture::column(parent, "id", "INT");
        pmfixture::key(parent, "p.q_pk", 1, {"id"});
        // The cast is unchecked and relies on a MYModel making MYTable objects; the checks are set
        // through the resulting pointer below.
        auto* table = static_cast<MYTable*>(pmfixture::table(model, "shop.`a.b`"));
        // A point, a reserved word and letters beyond ASCII each call for backquotes, and plain
        // shows that a name without such a reason stays bare in the same statement.
        for (const char* name : {"c.d", "read", "Größe", "plain"})
            pmfixture::column(table, QString::fromUtf8(name), "INT");
        // The name a.b_pk turns up in none of the expected texts, since MySQL gives a primary key
        // no name of its own: it is made and dropped as PRIMARY KEY.
        PMKey* primary = pmfixture::key(table, "a.b_pk", 1, {"plain"});
        PMKey* unique = pmfixture::key(table, "uq.k", 2, {"Größe", "read"});
        PMIndex* index = pmfixture::index(table, "ix.xy", {"c.d", "read"});
        // Only the check's name goes through quoting: chk.x and the reserved word interval gain
        // backquotes. The expressions already carry theirs and are written as they stand.
        table->setChecks({{"chk.x", "`c.d` > 0"}, {"interval", "`read` <> 7"}});
        PMReference* reference = pmfixture::reference(model, table, parent, "fk.ab", {{"c.d", "id"}});
        PMKey* foreign = reference->getKey();
        PMView* view = model.getNewView(QPoint(0, 0));
        view->setName("shop.`v.w`");
        // The definition names the database in front of the table, and the expected script takes
        // it out inside the text as well: `shop`.`a.b`.`c.d` becomes `a.b`.`c.d`.
        view->setDef("select `shop`.`a.b`.`c.d` AS `c.d` from `shop`.`a.b`");
        PMTrigger* trigger = model.getNewTrigger();
        trigger->setName("shop.`tr.g`");
        trigger->setDef("BEFORE INSERT on shop.`a.b`\n  FOR EACH ROW \nSET NEW.`read` = 1");
        PMProcedure* procedure = model.getNewProcedure();
        procedure->setName("shop.`p r`");
        // Has to stand before the table of cases, because filling that table already calls these
        // pointers.
        QVERIFY(foreign && primary && unique);

        // All the scripts are generated while this array is filled, before the first comparison.
        // The foreign key's ALTER TABLE is expected in identical form from the table, from the key
        // and from the reference, so a change to its layout touches three entries.
        const struct
        {
            const char* what;
            QString text;
            const char* written;
        } cases[] = {
            {"table", table->getSQLCreate(false),
                "\nCREATE TABLE `a.b`\n(\n  `c.d` INT,\n  `read` INT,\n  `Größe` INT,\n  plain INT,\n"
                "PRIMARY KEY ( plain ),\nCONSTRAINT `uq.k` UNIQUE ( `Größe`,`read` ),\n"
                "CONSTRAINT `chk.x` CHECK (`c.d` > 0),\nCONSTRAINT `interval` CHECK (`read` <> 7)\n);\n\n"
                "\nALTER TABLE `a.b` ADD CONSTRAINT `fk.ab` \nFOREIGN KEY ( `c.d` )\n   REFERENCES `p.q` ( "
                "id );\n"
                "  CREATE INDEX `ix.xy` ON `a.b`\n(\n  `c.d`,\n  `read`\n);\n\n"},
            {"table drop", table->getSQLDrop(false), "DROP TABLE IF EXISTS `a.b`;\n"},
            {"index", index->getSQLCreate(false),
                "CREATE INDEX `ix.xy` ON `a.b`\n(\n  `c.d`,\n  `read`\n);\n\n"},
            {"index drop", index->getSQLDrop(false), "DROP INDEX `ix.xy` ON `a.b`;\n"},
            {"primary key drop", primary->getSQLDrop(false), "\nALTER TABLE `a.b` DROP PRIMARY KEY;\n"},
            {"unique key", unique->getSQLCreate(false),
                "\nALTER TABLE `a.b` ADD CONSTRAINT `uq.k` \nUNIQUE ( `Größe`,`read` );\n"},
            {"unique key drop", unique->getSQLDrop(false), "\nALTER TABLE `a.b` DROP INDEX `uq.k`;\n"},
            {"foreign key", foreign->getSQLCreate(false),
                "\nALTER TABLE `a.b` ADD CONSTRAINT `fk.ab` \nFOREIGN KEY ( `c.d` )\n   REFERENCES `p.q` ( "
                "id );\n"},
            {"reference", reference->getSQLCreate(false),
                "\nALTER TABLE `a.b` ADD CONSTRAINT `fk.ab` \nFOREIGN KEY ( `c.d` )\n   REFERENCES `p.q` ( "
                "id );\n"},
            {"reference drop", reference->getSQLDrop(false),
                "\nALTER TABLE `a.b` DROP FOREIGN KEY `fk.ab`;\n"},
            {"view", view->getSQLCreate(false),
                "\nCREATE VIEW `v.w` AS \nselect `a.b`.`c.d` AS `c.d` \nfrom `a.b`;\n"},
            {"view drop", view->getSQLDrop(false), "DROP VIEW IF EXISTS `v.w`;\n"},
            {"trigger", trigger->getSQLCreate(false),
                "CREATE TRIGGER `tr.g`\nBEFORE INSERT on `a.b`\n  FOR EACH ROW \nSET NEW.`read` = 1;\n"},
            {"trigger drop", trigger->getSQLDrop(false), "DROP TRIGGER IF EXISTS `tr.g`;\n"},
            {"procedure drop", procedure->getSQLDrop(false), "DROP PROCEDURE IF EXISTS `p r`;\n"},
        };
        // The whole text must match, blanks and line breaks included. The first difference ends
        // the test, so later cases are not reported until it is gone.
        for (const auto& c : cases)
            QVERIFY2(c.text == QString::fromUtf8(c.written),
                qPrintable(QString::fromLatin1(c.what) + ":\n" + c.text + "\nexpected:\n"
                    + QString::fromUtf8(c.written)));
    }

    // A name of one part between backquotes is that part; a name of the model's own database goes
    // without it; another database's name keeps its database.
    void mysqlQualifiedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("own database") << "shop.orders"
                                      << "orders";
        QTest::newRow("point in the name") << "shop.`a.b`"
                                           << "`a.b`";
        // A doubled backquote stands for one in the name, here a`b.c, and has to be doubled again
        // when written.
        QTest::newRow("backquote in the name") << "shop.`a``b.c`"
                                               << "`a``b.c`";
        QTest::newRow("other database") << "`x.y`.`a.b`"
                                        << "`x.y`.`a.b`";
        // Quoting is decided part by part: other stays bare while the reserved word read gets
        // backquotes.
        QTest::newRow("reserved word") << "other.read"
                                       << "other.`read`";
        // The point lies between the backquotes, so it does not part a database from a name.
        QTest::newRow("no database") << "`a.b`"
                                     << "`a.b`";
        QTest::newRow("name of two parts drawn by hand") << "other.t"
                                                         << "other.t";
    }

    void mysqlQualifiedNames()
    {
        QFETCH(QString, name);
        MYModel model(nullptr);
        // Nothing else tells the model which database is its own: the tables under shop do. Hence
        // shop.orders loses its prefix while other.t keeps it, and the tables must exist before
        // the name is asked for.
        for (const char* own : {"shop.x", "shop.y"})
            pmfixture::table(model, own);
        QTEST(MYModel::getScriptName(&model, name), "written");
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// here, after the declaration it refers to.
VT_TEST_MAIN(TestScriptNames)
#include "tst_scriptnames.moc"
