/*
 * Keeps services as a flat list of entries in registration order, guarded by one mutex.
 * Registering appends to it; the lookups scan it and hand out Reference objects that copy the
 * entry's fields. service() wants an exact path, while services() matches by prefix, merges the
 * entries of one object and sorts the result.
 */
#include "ComponentTrader.h"

#include "LibraryLocator.h"

#include <QMutexLocker>
#include <QSet>
#include <algorithm>

namespace plexa {

ComponentTrader::ComponentTrader() = default;

ComponentTrader::~ComponentTrader() = default;

ComponentTrader* ComponentTrader::trader()
{
    // Made once and kept for the whole process: plug-in components live as long as it.
    static ComponentTrader* instance = [] {
        // The setup works on `t`: calling trader() from here would re-enter the initialisation of
        // the static it is filling.
        auto* t = new ComponentTrader;
        t->registerService(QStringLiteral("/plexa/service/trader"), t, false);
        t->registerService(QStringLiteral("/plexa/service/locator"), new LibraryLocator(t), true);
        return t;
    }();
    return instance;
}

Reference ComponentTrader::traderRef()
{
    return Reference(trader(), QStringLiteral("/plexa/service/trader"));
}

void ComponentTrader::registerService(
    const QString& path, Interface* object, bool own, const MetaInfo* meta, const QString& component)
{
    if (!object || path.isEmpty())
        return;
    QMutexLocker lock(&mutex);
    entries.push_back({path, object, meta, component, nextSequence++});
    // A component registered under three paths gets three entries but is listed once here.
    if (own && std::find(owned.begin(), owned.end(), object) == owned.end())
        owned.push_back(object);
}

int ComponentTrader::unregisterService(Interface* object)
{
    QMutexLocker lock(&mutex);
    const auto before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                      [object](const Entry& e) { return e.object == object; }),
        entries.end());
    return int(before - entries.size());
}

Reference ComponentTrader::service(const QString& path) const
{
    QMutexLocker lock(&mutex);
    for (const Entry& e : entries) {
        if (e.path == path)
            return Reference(e.object, e.path, e.meta, e.component);
    }
    return Reference();
}

ServiceList ComponentTrader::services(const QString& path) const
{
    struct Hit
    {
        QString key;
        int sequence;
        Reference ref;
    };
    std::vector<Hit> hits;
    {
        QMutexLocker lock(&mutex);
        for (const Entry& e : entries) {
            if (!e.path.startsWith(path))
                continue;
            // Objects are told apart by address, so one registered under several matching paths
            // gives a single hit.
            auto it = std::find_if(
                hits.begin(), hits.end(), [&e](const Hit& h) { return h.ref.object() == e.object; });
            if (it == hits.end()) {
                hits.push_back({e.path, e.sequence, Reference(e.object, e.path, e.meta, e.component)});
            } else if (e.path.size() > it->key.size()) {
                // The most specific path names the component best.
                it->key = e.path;
                // The sequence stays that of the first matching entry; only key and reference move
                // to the longer path. With "/Database/Plugin/" and "/Database/Plugin/PG" the
                // second is kept.
                it->ref = Reference(e.object, e.path, e.meta, e.component);
            }
        }
    }
    // Sorting needs no lock, since the hits are copies.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.sequence < b.sequence;
    });
    ServiceList list;
    for (const Hit& h : hits)
        list.append(h.ref);
    // The null entry is added only after real ones, so isEmpty() still tells that nothing was
    // found.
    if (!list.isEmpty())
        list.append(Reference());
    return list;
}

// Stops at the null entry or at the end of the list, so an empty list gives 0.
int ComponentTrader::count(const ServiceList& list)
{
    int n = 0;
    while (n < list.size() && !list.at(n).isNull())
        ++n;
    return n;
}

} // namespace plexa
