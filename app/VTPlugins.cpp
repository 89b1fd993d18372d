/*
 * Reaches the model factories through the component trader. loadPlugins has the library locator
 * load each plug-in library, and availablePMModels and createPMModel then walk the services
 * registered below the factory path, so loading has to come first. Both take a service as usable
 * when it casts to PMModelFactory and isCompatibleFactory accepts it, so a name from the one can
 * be handed to the other. Without a trader they do nothing and return an empty or null result.
 */
#include "VTPlugins.h"

#include "ComponentTrader.h"
#include "Diagnostics.h"
#include "LibraryLocator.h"
#include "PMModelFactory.h"

#include <QCoreApplication>

namespace {

// Library names for the locator, loaded in this order; the database names shown to callers come
// from factoryName() instead.
const char* const kShortNames[] = {"SB", "DB2", "FB", "MSS", "MY", "ODBC", "PG", "SQL92", "ORA"};
const char kFactoryPath[] = "/Database/Plugin/";

plexa::ComponentTrader* getTrader()
{
    const plexa::Reference ref = plexa::ComponentTrader::traderRef();
    return ref.as<plexa::ComponentTrader>();
}

// The services below the factory path, without the closing null entry; empty (after the warning)
// when there is none.
QList<plexa::Reference> getFactoryServices(plexa::ComponentTrader* trader)
{
    plexa::ServiceList list = trader->services(QString::fromLatin1(kFactoryPath));
    list = list.mid(0, plexa::ComponentTrader::count(list));
    if (list.isEmpty())
        vtDiag(DiagChannel::Warning, nullptr, 0, "No database models support providers registered.");
    return list;
}

} // namespace

void loadPlugins()
{
    loadPlugins(QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins"));
}

void loadPlugins(const QString& directory)
{
    plexa::ComponentTrader* trader = getTrader();
    if (!trader)
        return;
    auto* locator = trader->service(QStringLiteral("/plexa/service/locator")).as<plexa::LibraryLocator>();
    if (!locator)
        return;
    // Kept in a variable so that the pointer from constData() stays valid through the loop.
    const QByteArray dir = directory.toLatin1();
    for (const char* name : kShortNames) {
        vtDiag(DiagChannel::Debug, nullptr, 0, "Trying to load %s", name);
        locator->load(name, dir.constData(), plexa::LibraryLocator::LoadRegister);
    }
}

QStringList availablePMModels()
{
    QStringList names;
    plexa::ComponentTrader* trader = getTrader();
    if (!trader)
        return names;
    const QList<plexa::Reference> services = getFactoryServices(trader);
    for (int i = 0; i < services.size(); ++i) {
        auto* factory = services.at(i).as<PMModelFactory>();
        if (!factory)
            vtDiag(DiagChannel::Debug, nullptr, 0, "Service %d is not a PMModelFactory", i);
        else if (isCompatibleFactory(factory))
            names.append(factory->factoryName());
        else
            vtDiag(DiagChannel::Debug, nullptr, 0,
                "Model for %s is incompatible with the running version of Vantorel",
                qPrintable(factory->factoryName()));
    }
    return names;
}

PMModel* createPMModel(const QString& databaseName, MVCContainer* parent)
{
    plexa::ComponentTrader* trader = getTrader();
    if (!trader)
        return nullptr;
    for (const plexa::Reference& ref : getFactoryServices(trader)) {
        auto* factory = ref.as<PMModelFactory>();
        // The null test comes first, since the others call into the factory.
        if (factory && factory->factoryName() == databaseName && isCompatibleFactory(factory))
            return factory->createModel(parent);
    }
    return nullptr;
}

bool isCompatibleFactory(PMModelFactory* factory)
{
    // A factory fits when its factoryFP() tests as false; callers have to rule out null
    // beforehand.
    return !factory->factoryFP();
}
