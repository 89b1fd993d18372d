// The component framework: the trader, the locator, plug-in metadata and service listing.
#include "ComponentTrader.h"
#include "LibraryLocator.h"
#include "MetaInfo.h"
#include "TestService.h"
#include "VtTest.h"

#include <QCoreApplication>

namespace {
// Loads real plug-in libraries from the directory named by VT_TEST_PLUGINS and looks up their
// services. The helper locator reaches the common LibraryLocator through the trader, and loading
// with it registers services there. That state lasts from one test to the next, so their order
// matters: the first expects no test service, and later ones count on TST and ABC being loaded.
QString pluginDir()
{
    return qEnvironmentVariable("VT_TEST_PLUGINS");
}

// Looks the locator up as a service like any other; the result is null if the trader or the
// service is not there.
plexa::LibraryLocator* locator()
{
    plexa::ComponentTrader* trader = plexa::ComponentTrader::traderRef().as<plexa::ComponentTrader>();
    return trader ? trader->service("/plexa/service/locator").as<plexa::LibraryLocator>() : nullptr;
}

// An Interface that is not a TestService, to show that as() yields null for the wrong type.
class Plain : public plexa::Interface
{
};
} // namespace

class TestPlexa : public QObject
{
    Q_OBJECT
private slots:
    void traderAndLocatorExist()
    {
        const plexa::Reference ref = plexa::ComponentTrader::traderRef();
        QVERIFY(!ref.isNull());
        QVERIFY(ref.as<plexa::ComponentTrader>());
        QVERIFY(locator());
        QVERIFY(ref.as<plexa::ComponentTrader>()->service("/no/such/service").isNull());
        // Holds only while no plug-in is loaded, so this test has to come first.
        QVERIFY(ref.as<plexa::ComponentTrader>()->services("/Test/Service/").isEmpty());
    }

    void metaInfoReadsTheTable()
    {
        const char* table[][2] = {{"/plexa/library", "~X"}, {"~X/name", "X"}, {"~X/component", "~XA"},
            {"~X/component", "~XB"}, {"~XA/service", "/a"}, {"~XA/service", "/b"}, {nullptr, nullptr}};
        plexa::MetaInfo info(table);
        // The table has seven rows; the closing null pair is not counted.
        QCOMPARE(info.size(), 6);
        QCOMPARE(info.getLibrary(), QString("~X"));
        QCOMPARE(info.getName(), QString("X"));
        // A key that occurs twice keeps both values, in table order.
        QCOMPARE(info.getComponents(), QStringList({"~XA", "~XB"}));
        QCOMPARE(info.getComponentValues("~XA", "service"), QStringList({"/a", "/b"}));
        QVERIFY(info.value("missing").isEmpty());
    }

    void pluginLoadsByShortName()
    {
        plexa::LibraryLocator* loc = locator();
        // The file name is the short name in lower case with "plugin" added.
        QCOMPARE(plexa::LibraryLocator::getLibraryName("PG"), QString("pgplugin"));
        // Kept in a variable because constData points into it and must stay valid for both loads.
        const QByteArray dir = pluginDir().toLatin1();
        // With 4 the services are registered as well; with 0, as in the last test, the plug-in is
        // loaded but nothing is listed.
        QVERIFY2(loc->load("TST", dir.constData(), 4), qPrintable(loc->getLastError()));
        QVERIFY(loc->getLastError().isEmpty());
        // Loading again changes nothing.
        QVERIFY(loc->load("TST", dir.constData(), 4));

        const plexa::MetaInfo* meta = loc->getMetaInfo("TST");
        QVERIFY(meta);
        QCOMPARE(meta->getName(), QString("TST"));
        QCOMPARE(meta->getDescription(), QString("provides the test service"));
        QCOMPARE(meta->getComponentValue("~TSTService", "factory"), QString("TSTService_factory"));
        QCOMPARE(meta->getComponentValues("~TSTService", "service").size(), 3);

        plexa::ComponentTrader* trader = plexa::ComponentTrader::trader();
        const plexa::ServiceList list = trader->services("/Test/Service/");
        // One entry for the component, though it is registered under two paths below, then null.
        QCOMPARE(plexa::ComponentTrader::count(list), 1);
        // The list holds the closing null reference too, which count leaves out: 2 entries, 1
        // service.
        QCOMPARE(list.size(), 2);
        QVERIFY(list.last().isNull());
        auto* service = list.first().as<TestService>();
        QVERIFY(service);
        QCOMPARE(service->serviceName(), QString("Test"));
        QCOMPARE(list.first().metaInfo(), meta);
        QCOMPARE(list.first().component(), QString("~TSTService"));
        // Both ways lead to the same object, so a lookup does not make a second one.
        QCOMPARE(trader->service("/Test/Service/TSTService").object(), list.first().object());
        QVERIFY(trader->service("/plexa/service/interface").as<TestService>());
    }

    // Needs TST from the test before; only ABC is loaded here.
    void servicesListInAStableOrder()
    {
        plexa::LibraryLocator* loc = locator();
        QVERIFY(loc->load(QString("ABC"), pluginDir(), 4));
        const plexa::ServiceList list = plexa::ComponentTrader::trader()->services("/Test/Service/");
        QCOMPARE(plexa::ComponentTrader::count(list), 2);
        // Listed by path, not by the order of loading.
        QCOMPARE(list.at(0).as<TestService>()->serviceName(), QString("Abc"));
        QCOMPARE(list.at(1).as<TestService>()->serviceName(), QString("Test"));
        // This list, unlike that of the services, keeps the order of loading.
        QCOMPARE(loc->getLoaded(), QStringList({"TST", "ABC"}));
    }

    void missingAndBrokenPluginsAreReportedAndSkipped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "SQL92"
                                 << "not loaded";
        QTest::newRow("no metadata") << "BRK"
                                     << "no metadata";
        QTest::newRow("no factory") << "BAD"
                                    << "no factory function";
        QTest::newRow("path in name") << "../x"
                                      << "Invalid plug-in name";
        QTest::newRow("empty") << ""
                               << "Invalid plug-in name";
    }
    void missingAndBrokenPluginsAreReportedAndSkipped()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        plexa::LibraryLocator* loc = locator();
        // Counts the services under every path, to show that a failed load leaves none behind.
        // That matters for "BAD", whose metadata can be read and fails only at the factory.
        const int before = plexa::ComponentTrader::count(plexa::ComponentTrader::trader()->services("/"));
        // QtTest fails the test if the announced message does not appear, so this also checks that
        // the reason is logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(reason)));
        QVERIFY(!loc->load(name, pluginDir(), 4));
        QVERIFY2(loc->getLastError().contains(reason), qPrintable(loc->getLastError()));
        QVERIFY(!loc->getLoaded().contains(name));
        QCOMPARE(plexa::ComponentTrader::count(plexa::ComponentTrader::trader()->services("/")), before);
        // The next plug-in still loads.
        QVERIFY(loc->load("TST", pluginDir().toLatin1().constData(), 4));
    }

    void registeringByHand()
    {
        plexa::ComponentTrader* trader = plexa::ComponentTrader::trader();
        Plain plain;
        trader->registerService("/Hand/Made/one", &plain);
        trader->registerService("/Hand/Made/", &plain);
        // One object under two paths counts as one service.
        QCOMPARE(plexa::ComponentTrader::count(trader->services("/Hand/")), 1);
        QVERIFY(!trader->service("/Hand/Made/one").as<TestService>());
        // Returns the number of paths removed. The object lives on the stack, so it must be
        // unregistered before the test ends, or the trader would keep a pointer to a dead object.
        QCOMPARE(trader->unregisterService(&plain), 2);
        QVERIFY(trader->services("/Hand/").isEmpty());
    }

    void loadedWithoutRegisteringRegistersWhenAskedLater()
    {
        plexa::ComponentTrader* trader = plexa::ComponentTrader::trader();
        // A second locator on the same trader: it has its own list of loaded plug-ins, but its
        // services join those already there.
        plexa::LibraryLocator loc(trader);
        const int before = plexa::ComponentTrader::count(trader->services("/Test/Service/"));
        QVERIFY2(loc.load(QString("ABC"), pluginDir(), 0), qPrintable(loc.getLastError()));
        QCOMPARE(plexa::ComponentTrader::count(trader->services("/Test/Service/")), before);
        QVERIFY2(loc.load(QString("ABC"), pluginDir(), 4), qPrintable(loc.getLastError()));
        // ABC counts once more although the common locator has registered it already: after the
        // tests above, 2 becomes 3.
        QCOMPARE(plexa::ComponentTrader::count(trader->services("/Test/Service/")), before + 1);
        // Asking again registers nothing more.
        QVERIFY(loc.load(QString("ABC"), pluginDir(), 4));
        QCOMPARE(plexa::ComponentTrader::count(trader->services("/Test/Service/")), before + 1);
        QCOMPARE(loc.getLoaded(), QStringList({"ABC"}));
    }
};

VT_TEST_MAIN_CORE(TestPlexa)
#include "tst_plexa.moc"
