// The base catalog read of a view in reverse engineering, against the PostgreSQL and SQLite test
// data sources: the view is named after the qualified name, made 50 by 50 and given a definition
// over the column names of the columns catalog, which matches the name exactly ("_" is no
// wildcard).
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixStatement.h"
#include "PMView.h"
#include "TSModel.h"
#include "VtTest.h"

#include <memory>

namespace {

bool exec(OdixConnection* connection, const QString& sql)
{
    OdixStatement statement(connection);
    return ODBCSucceeded(statement.doExecute(sql));
}

} // namespace

class TestPMViewCatalog : public QObject
{
    Q_OBJECT

private slots:
    void catalogRead_data();
    void catalogRead();
    void catalogReadWithoutConnection();
};

void TestPMViewCatalog::catalogRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("qualified");
    QTest::newRow("PostgreSQL") << "pg" << "public.vt_cat_v";
    QTest::newRow("SQLite") << "sqlite" << "vt_cat_v";
}

void TestPMViewCatalog::catalogRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, qualified);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    std::unique_ptr<OdixEnvironment> environment(new OdixEnvironment);
    OdixConnection* connection = new OdixConnection(environment.get());
    QString dsn = ds.dsn, user = ds.user, password = ds.password;
    QVERIFY(connection->doConnect(nullptr, &dsn, &user, &password));
    const QStringList drop {"DROP VIEW IF EXISTS vt_cat_v", "DROP VIEW IF EXISTS vtXcatXv",
        "DROP TABLE IF EXISTS vt_cat_t"};
    for (const QString& sql : drop)
        exec(connection, sql);
    QVERIFY(exec(connection, "CREATE TABLE vt_cat_t (id INTEGER, first_name VARCHAR(20), other INTEGER)"));
    QVERIFY(exec(connection, "CREATE VIEW vt_cat_v AS SELECT id, first_name FROM vt_cat_t"));
    // A view whose name the pattern "vt_cat_v" would match if "_" were a wildcard.
    QVERIFY(exec(connection, "CREATE VIEW vtXcatXv AS SELECT other FROM vt_cat_t"));

    TSModel model;
    PMView* view = model.getNewView(QPoint(20, 30));
    QVERIFY(view->doLoad(connection, qualified));
    QCOMPARE(view->getName(), qualified);
    QCOMPARE(view->boundingRect(), QRect(20, 30, 50, 50));
    QCOMPARE(view->getColumns(), QStringList({"id", "first_name"}));
    QCOMPARE(view->getDef(), QString("SELECT id,\n first_name \nfrom"));

    // A view the catalog does not know gives a definition without columns.
    PMView* missing = model.getNewView(QPoint(0, 0));
    QVERIFY(missing->doLoad(connection, "no_such_view"));
    QVERIFY(missing->getColumns().isEmpty());

    for (const QString& sql : drop)
        exec(connection, sql);
    connection->doDisconnect();
}

void TestPMViewCatalog::catalogReadWithoutConnection()
{
    std::unique_ptr<OdixEnvironment> environment(new OdixEnvironment);
    OdixConnection* connection = new OdixConnection(environment.get());
    TSModel model;
    PMView* view = model.getNewView(QPoint(0, 0));
    view->setDef("SELECT kept FROM t");
    // The catalog cannot be read: false, with the name and the box set and the definition kept.
    QVERIFY(!view->doLoad(connection, "shop.sales.v"));
    QCOMPARE(view->getName(), QString("sales.v"));
    QCOMPARE(view->boundingRect().size(), QSize(50, 50));
    QCOMPARE(view->getColumns(), QStringList({"kept"}));
    QVERIFY(!view->doLoad(nullptr, "v"));
}

VT_TEST_MAIN(TestPMViewCatalog)
#include "tst_pmviewcatalog.moc"
