// The plug-in loader and the model-factory registry, with the four test plug-ins of
// tests/app/plugins: "SB" (two usable factories of one name), "DB2" (a factory that makes
// nothing), "FB" (an unfit factory before a usable one of the same name) and "SQL92" (a usable
// factory and a service that is no model factory).
#include "MessageLog.h"
#include "PMModel.h"
#include "VTPlugins.h"
#include "VtTest.h"

#include "ComponentTrader.h"
#include "LibraryLocator.h"
#include "MVCContainer.h"

namespace {
const QString kNone = QStringLiteral("No database models support providers registered.");
}

class TestVTPlugins : public QObject
{
    Q_OBJECT
private slots:
    // Runs first, before anything is loaded.
    void nothingRegistered();
    void loadsEveryShortName();
    void listsInTraderOrder();
    void createsByExactName_data();
    void createsByExactName();
    void createdModelBelongsToParent();
};

void TestVTPlugins::nothingRegistered()
{
    MessageLog log;
    QVERIFY(availablePMModels().isEmpty());
    QCOMPARE(log.count(QtWarningMsg, kNone), 1);
    MVCContainer parent;
    QVERIFY(!createPMModel(QStringLiteral("PostgreSQL"), &parent));
    QCOMPARE(log.count(QtWarningMsg, kNone), 2);
    QVERIFY(parent.getChildren().empty());
}

void TestVTPlugins::loadsEveryShortName()
{
    MessageLog log;
    loadPlugins(qEnvironmentVariable("VT_TEST_APP_PLUGINS"));
    const QStringList names = {"SB", "DB2", "FB", "MSS", "MY", "ODBC", "PG", "SQL92", "ORA"};
    for (const QString& name : names)
        QCOMPARE(log.count(QtDebugMsg, QStringLiteral("Trying to load ") + name), 1);
    auto* locator = plexa::ComponentTrader::trader()
                        ->service(QStringLiteral("/plexa/service/locator"))
                        .as<plexa::LibraryLocator>();
    QVERIFY(locator);
    // Only the four test plug-ins exist in the folder; the others are skipped.
    QCOMPARE(locator->getLoaded(), QStringList({"SB", "DB2", "FB", "SQL92"}));
}

void TestVTPlugins::listsInTraderOrder()
{
    MessageLog log;
    // The trader orders by service path, not by the order of loading (SB was loaded first).
    QCOMPARE(availablePMModels(),
        QStringList({"DB2", "Firebird", "Gupta SQLBase", "Gupta SQLBase", "SQL92"}));
    QCOMPARE(log.count(QtWarningMsg, kNone), 0);
    QCOMPARE(log.count(QtDebugMsg,
                 QStringLiteral("Model for Firebird is incompatible with the running version of Vantorel")),
        1);
    // Entries count from 0, skipped ones too: the seventh entry is the service that is no factory.
    QCOMPARE(log.count(QtDebugMsg, QStringLiteral("Service 6 is not a PMModelFactory")), 1);
}

void TestVTPlugins::createsByExactName_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("madeBy"); // empty: no model

    QTest::newRow("first of two of one name") << "Gupta SQLBase" << "SB first";
    QTest::newRow("unfit skipped, next used") << "Firebird" << "FB later";
    QTest::newRow("factory makes nothing") << "DB2" << "";
    QTest::newRow("case matters") << "sql92" << "";
    QTest::newRow("exact name") << "SQL92" << "SQL92";
    QTest::newRow("no such factory") << "PostgreSQL" << "";
    QTest::newRow("empty name") << "" << "";
}

void TestVTPlugins::createsByExactName()
{
    QFETCH(QString, database);
    QFETCH(QString, madeBy);
    MessageLog log;
    MVCContainer parent;
    PMModel* model = createPMModel(database, &parent);
    QCOMPARE(model ? model->objectName() : QString(), madeBy);
    // Creation says nothing of unfit factories or of services that are no factories.
    QCOMPARE(log.size(), 0);
}

void TestVTPlugins::createdModelBelongsToParent()
{
    MVCContainer parent;
    QPointer<PMModel> model = createPMModel(QStringLiteral("SQL92"), &parent);
    QVERIFY(model);
    QCOMPARE(model->parent(), &parent);
    QCOMPARE(parent.getChildren().size(), size_t(1));
    QCOMPARE(parent.getChildren().front(), static_cast<MVCModel*>(model.data()));
}

VT_TEST_MAIN(TestVTPlugins)
#include "tst_vtplugins.moc"
