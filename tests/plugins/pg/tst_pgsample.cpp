// The sample PostgreSQL model that scripts/run.sh opens (share/vantorel/sample/sample.PGModel): the
// shop of the sample database as a model with four tables, their keys, three references and a
// view. The file is what this builder writes, as the program saves it (with the rules of level 2),
// so that loading and saving it in the program gives the same bytes; after a deliberate change,
// renew it with VT_PG_SAMPLE_BLESS=1 build/tests/bin/tst_pg_sample and review the diff.
#include "PGFixture.h"
#include "VtTest.h"

#include "PMReference.h"
#include "PMView.h"

#include <QRegularExpression>

using namespace pgfixture;

namespace {

QString sampleFile()
{
    return vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel");
}

void buildSample(PGModel& model)
{
    model.setName(QStringLiteral("Shop"));
    PMTableNormal* customer = table(model, QStringLiteral("customer"), QRect(20, 20, 250, 130));
    column(customer, QStringLiteral("customer_id"), QStringLiteral("integer"), QString(), true);
    column(customer, QStringLiteral("name"), QStringLiteral("character varying"), QStringLiteral("80"), true);
    column(customer, QStringLiteral("email"), QStringLiteral("character varying"), QStringLiteral("120"));
    column(customer, QStringLiteral("city"), QStringLiteral("character varying"), QStringLiteral("60"));
    column(customer, QStringLiteral("created_at"), QStringLiteral("date"), QString(), true);
    key(customer, QStringLiteral("customer_pkey"), 1, {QStringLiteral("customer_id")});
    key(customer, QStringLiteral("customer_email_key"), 2, {QStringLiteral("email")});

    PMTableNormal* product = table(model, QStringLiteral("product"), QRect(480, 20, 250, 110));
    column(product, QStringLiteral("product_id"), QStringLiteral("integer"), QString(), true);
    column(product, QStringLiteral("code"), QStringLiteral("character varying"), QStringLiteral("20"), true);
    column(product, QStringLiteral("title"), QStringLiteral("character varying"), QStringLiteral("120"), true);
    // numeric(p,s): the scale is where the dialect's type text reads it.
    column(product, QStringLiteral("price"), QStringLiteral("numeric"), QStringLiteral("10"), true)
        ->setScale(QStringLiteral("2"));
    key(product, QStringLiteral("product_pkey"), 1, {QStringLiteral("product_id")});
    key(product, QStringLiteral("product_code_key"), 2, {QStringLiteral("code")});

    PMTableNormal* orders = table(model, QStringLiteral("orders"), QRect(20, 240, 250, 110));
    column(orders, QStringLiteral("order_id"), QStringLiteral("integer"), QString(), true);
    column(orders, QStringLiteral("customer_id"), QStringLiteral("integer"), QString(), true);
    column(orders, QStringLiteral("ordered_on"), QStringLiteral("date"), QString(), true);
    column(orders, QStringLiteral("status"), QStringLiteral("character varying"), QStringLiteral("12"), true);
    key(orders, QStringLiteral("orders_pkey"), 1, {QStringLiteral("order_id")});

    PMTableNormal* line = table(model, QStringLiteral("order_line"), QRect(480, 240, 250, 110));
    column(line, QStringLiteral("order_id"), QStringLiteral("integer"), QString(), true);
    column(line, QStringLiteral("line_no"), QStringLiteral("integer"), QString(), true);
    column(line, QStringLiteral("product_id"), QStringLiteral("integer"), QString(), true);
    column(line, QStringLiteral("quantity"), QStringLiteral("integer"), QString(), true);
    key(line, QStringLiteral("order_line_pkey"), 1, {QStringLiteral("order_id"), QStringLiteral("line_no")});

    foreignKey(model, orders, customer, QStringLiteral("orders_customer_id_fkey"),
        {{QStringLiteral("customer_id"), QStringLiteral("customer_id")}});
    foreignKey(model, line, orders, QStringLiteral("order_line_order_id_fkey"),
        {{QStringLiteral("order_id"), QStringLiteral("order_id")}});
    foreignKey(model, line, product, QStringLiteral("order_line_product_id_fkey"),
        {{QStringLiteral("product_id"), QStringLiteral("product_id")}});

    PMView* view = pmfixture::placed(model.getNewView(QPoint(280, 400)), QStringLiteral("order_total"), QRect(280, 400, 190, 100));
    view->setDef(QStringLiteral(
        "SELECT o.order_id, c.name AS customer, o.ordered_on, SUM(l.quantity * p.price) AS total "
        "FROM orders o JOIN customer c ON c.customer_id = o.customer_id "
        "JOIN order_line l ON l.order_id = o.order_id JOIN product p ON p.product_id = l.product_id "
        "GROUP BY o.order_id, c.name, o.ordered_on;"));
}

// The text of a model file without its creation and modification dates.
QString readModel(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression dates(QStringLiteral(" (CreationDate|ModificationDate)=\"[^\"]*\""));
    return QString::fromUtf8(file.readAll()).remove(dates);
}

} // namespace

class TestPGSample : public QObject
{
    Q_OBJECT
private slots:
    void sampleIsWhatTheBuilderWrites()
    {
        const QString built = vttest::freshHome() + QStringLiteral("/sample.PGModel");
        {
            PGModel model(nullptr);
            // As the program gives every model it makes or opens: the rules of level 2, which
            // every save writes.
            model.getValidations(MVCModel::validationLevelHigh);
            buildSample(model);
            QVERIFY(model.doDataWrite(built));
        }
        if (qEnvironmentVariableIsSet("VT_PG_SAMPLE_BLESS")) {
            QFile::remove(sampleFile());
            QVERIFY(QFile::copy(built, sampleFile()));
        }
        const QString sample = readModel(sampleFile());
        QVERIFY(!sample.isEmpty());
        QCOMPARE(sample, readModel(built));
    }

    void sampleReadsBack()
    {
        PGModel model(nullptr);
        QVERIFY(model.doDataRead(sampleFile()));
        QCOMPARE(model.getModels(QString(), QString(), "PGTable", -1).size(), size_t(4));
        QCOMPARE(model.getModels(QString(), QString(), "PMReference", -1).size(), size_t(3));
        QCOMPARE(model.getModels(QString(), QString(), "PGView", -1).size(), size_t(1));
        const QString view = model.getModels(QString(), QString(), "PGView", -1).front()->getSQLCreate(false);
        QVERIFY2(view.startsWith(QLatin1String("CREATE VIEW order_total AS")), qPrintable(view));
        QString tables;
        for (MVCModel* table : model.getModels(QString(), QString(), "PGTable", -1))
            tables += table->getSQLCreate(false);
        QVERIFY2(tables.contains(QLatin1String("FOREIGN KEY")), qPrintable(tables));
        QVERIFY2(tables.contains(QLatin1String("price numeric(10,2) NOT NULL")), qPrintable(tables));
    }

    // Reading a file asks for what the file holds, not for the largest file a reader takes: the
    // sample opens in a process whose address space is limited to a little more than it holds.
    void sampleOpensUnderAddressLimit()
    {
        if (!vttest::addressSpaceLimitWorks())
            QSKIP("no address-space limit in a sanitizer build");
        const QString done = vttest::freshHome() + QStringLiteral("/opened");
        QVERIFY(vttest::runChildTest(QStringLiteral("sampleOpensUnderAddressLimitChild"), done, false));
        QVERIFY(QFile::exists(done));
    }

    void sampleOpensUnderAddressLimitChild()
    {
        const QString done = vttest::childOutput();
        if (done.isEmpty())
            QSKIP("runs only as a child process");
        PGModel model(nullptr);
        QVERIFY(vttest::limitAddressSpace(qint64(128) << 20));
        QVERIFY(model.doDataRead(sampleFile()));
        QCOMPARE(model.getModels(QString(), QString(), "PGTable", -1).size(), size_t(4));
        QFile file(done);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
};

VT_TEST_MAIN(TestPGSample)
#include "tst_pgsample.moc"
