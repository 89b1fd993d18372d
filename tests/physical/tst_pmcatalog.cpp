// Reading tables from the catalogs of the three test data sources: columns, indexes and the
// primary key, for tables whose names hold "_" and "%", which the catalog calls must take as
// names, not as patterns (my_tab must not pick up the parts of myXtab).
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixStatement.h"
#include "PMFixture.h"
#include "TSModel.h"
#include "VtTest.h"

#include <memory>
#include <sqlext.h>

using namespace pmfixture;

namespace {

// Runs a statement on the connection; true when it ran.
bool run(OdixConnection* con, const QString& sql)
{
    std::unique_ptr<OdixStatement> statement(con->getNewQuery(sql));
    return statement != nullptr;
}

QStringList names(const std::list<MVCModel*>& objects)
{
    QStringList list;
    for (MVCModel* object : objects)
        list << object->getName();
    return list;
}

} // namespace

class TestPMCatalog : public QObject
{
    Q_OBJECT

private slots:
    void readTables_data();
    void readTables();
};

void TestPMCatalog::readTables_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pg") << "pg";
    QTest::newRow("maria") << "maria";
    QTest::newRow("sqlite") << "sqlite";
}

void TestPMCatalog::readTables()
{
    QFETCH(QString, kind);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    OdixEnvironment environment;
    OdixConnection con(&environment);
    QString dsn = ds.dsn, uid = ds.user, pwd = ds.password;
    QVERIFY(con.doConnect(nullptr, &dsn, &uid, &pwd));
    const QChar q = kind == QLatin1String("maria") ? QLatin1Char('`') : QLatin1Char('"');
    auto quoted = [q](const QString& name) { return q + name + q; };
    // As they were made: only "pct%tab" needs quotes (PostgreSQL folds the others to lower case).
    for (const QString& name :
        {QStringLiteral("my_tab"), QStringLiteral("myXtab"), quoted("pct%tab"), QStringLiteral("pctXtab")})
        run(&con, "DROP TABLE IF EXISTS " + name);
    QVERIFY(run(&con,
        "CREATE TABLE my_tab (id INTEGER NOT NULL PRIMARY KEY, label VARCHAR(20), "
        "amount NUMERIC(10,2) NULL)"));
    QVERIFY(run(&con, "CREATE UNIQUE INDEX my_tab_label ON my_tab (label)"));
    QVERIFY(run(&con, "CREATE TABLE myXtab (other1 INTEGER NOT NULL PRIMARY KEY, other2 INTEGER)"));
    QVERIFY(run(&con, "CREATE INDEX myXtab_other2 ON myXtab (other2)"));
    QVERIFY(run(&con, "CREATE TABLE " + quoted("pct%tab") + " (a INTEGER)"));
    QVERIFY(run(&con, "CREATE TABLE pctXtab (b INTEGER)"));
    QVERIFY(con.doCommit());

    TSModel model;
    PMTableNormal* myTab = model.getNewTable(QPoint(10, 20));
    QVERIFY(myTab->doLoad(&con, "my_tab"));
    QCOMPARE(myTab->getName(), QString("my_tab"));
    QCOMPARE(myTab->boundingRect(), QRect(10, 20, 50, 50));
    QCOMPARE(myTab->getColumnNames(0), QStringList({"id", "label", "amount"}));
    PMColumn* id = myTab->getColumn("id");
    QVERIFY(id->getMandatory());
    QVERIFY(id->getPrimaryKey());
    QVERIFY(!myTab->getColumn("label")->getMandatory());
    if (kind != QLatin1String("sqlite")) // SQLite's driver gives the precision as the digits
        QCOMPARE(myTab->getColumn("amount")->getScale(), QString("2"));
    QVERIFY(!myTab->getColumn("amount")->getDataType().isEmpty());
    PMKey* primary = myTab->getKey(1);
    QVERIFY(primary);
    auto* pair = static_cast<PMRefExpression*>(primary->getRefExpressionColumns().front());
    QCOMPARE(pair->getChildColumn(), QString("id"));
    QCOMPARE(pair->listUses.front(), id);
    QCOMPARE(primary->getRefExpressionColumns().size(), size_t(1));
    const std::list<MVCModel*> indexes = myTab->getModels(QString(), QString(), "PMIndex", -1);
    QVERIFY(names(indexes).contains("my_tab_label"));
    QVERIFY(!names(indexes).contains("myXtab_other2"));
    PMIndex* label = myTab->getIndex("my_tab_label");
    QVERIFY(label->getUnique());
    const std::list<MVCModel*> labelColumns = label->getModels(QString(), QString(), "PMIndexColumn", -1);
    QCOMPARE(names(labelColumns), QStringList {"label"});
    QCOMPARE(labelColumns.front()->listUses.front(), myTab->getColumn("label"));

    PMTableNormal* pct = model.getNewTable(QPoint(0, 0));
    QVERIFY(pct->doLoad(&con, "pct%tab"));
    QCOMPARE(pct->getColumnNames(0), QStringList {"a"});
    QVERIFY(!pct->getKey(1));

    // A table the catalog does not know has no columns; a broken connection fails the read.
    PMTableNormal* none = model.getNewTable(QPoint(0, 0));
    QVERIFY(none->doLoad(&con, "no_such_table"));
    QCOMPARE(none->getColumnNames(0), QStringList());

    // As they were made: only "pct%tab" needs quotes (PostgreSQL folds the others to lower case).
    for (const QString& name :
        {QStringLiteral("my_tab"), QStringLiteral("myXtab"), quoted("pct%tab"), QStringLiteral("pctXtab")})
        run(&con, "DROP TABLE IF EXISTS " + name);
    con.doCommit();
}

VT_TEST_MAIN(TestPMCatalog)
#include "tst_pmcatalog.moc"
