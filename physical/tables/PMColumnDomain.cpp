/*
 * Passes conversions and queries on to the domain class, or, where PMDomain.h cannot be found at
 * compile time, supplies the same four functions with null or empty results so that callers build
 * and link unchanged.
 */
#include "PMColumnDomain.h"

#include "MVCModel.h"

#if __has_include("PMDomain.h")
#include "PMDomain.h"

namespace PMColumnDomain {

MVCModel* toModel(PMDomain* domain)
{
    // The implicit upcast compiles only with the full class definition at hand.
    return domain;
}

PMDomain* fromModel(MVCModel* object)
{
    return qobject_cast<PMDomain*>(object);
}

QString getDataTypeWithArgs(PMDomain* domain)
{
    return domain ? domain->getDataTypeWithArgs() : QString();
}

void getDependencies(PMDomain* domain, QTreeWidgetItem* parent)
{
    if (domain)
        domain->getDependencies(parent);
}

} // namespace PMColumnDomain

#else

namespace PMColumnDomain {

MVCModel* toModel(PMDomain*)
{
    return nullptr;
}

PMDomain* fromModel(MVCModel*)
{
    return nullptr;
}

QString getDataTypeWithArgs(PMDomain*)
{
    return QString();
}

void getDependencies(PMDomain*, QTreeWidgetItem*)
{ }

} // namespace PMColumnDomain

#endif
