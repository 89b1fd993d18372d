// The component trader: the process-wide registry of services. A service is a component (an
// Interface) registered under a path such as "/Database/Plugin/PGFactory". The trader registers
// itself under "/plexa/service/trader" and the library locator under "/plexa/service/locator".
#pragma once

#include "Interface.h"
#include "Reference.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <vector>

namespace plexa {

class MetaInfo;

// The entries of a services query, followed by one null entry; empty when there is none.
typedef QList<Reference> ServiceList;

class ComponentTrader : public Interface
{
public:
    // A reference to the one trader of the process (made on first use, never destroyed).
    static Reference traderRef();
    static ComponentTrader* trader();

    // The service registered under exactly `path` (the first one registered), or an empty
    // reference.
    Reference service(const QString& path) const;
    // One entry per component registered under `path` or below it, each component once, then a
    // null entry. The order is stable and does not depend on the order of loading: by the
    // component's most specific path below `path`, then by registration.
    ServiceList services(const QString& path) const;
    // The number of real entries of a services list (the entries before the null one).
    static int count(const ServiceList& list);

    // Registers `object` under `path`. With `owned` the trader deletes it at the end of the
    // process; a component registered under several paths is owned once.
    void registerService(const QString& path, Interface* object, bool owned = false,
        const MetaInfo* meta = nullptr, const QString& component = QString());
    // Removes every registration of `object`; returns how many there were.
    int unregisterService(Interface* object);

private:
    ComponentTrader();
    ~ComponentTrader() override;

    struct Entry
    {
        QString path;
        Interface* object;
        const MetaInfo* meta;
        QString component;
        int sequence;
    };
    mutable QMutex mutex;
    std::vector<Entry> entries;
    std::vector<Interface*> owned;
    int nextSequence = 0;
};

} // namespace plexa
