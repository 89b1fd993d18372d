/*
 * Extends the typed item with two check names, stored as attributes of the element that the base
 * class saves, and finds the domain among the item's uses.
 */
#include "LMDataItem.h"

#include "LMDomain.h"
#include "LMXml.h"

LMDataItem::LMDataItem(LMModel* model)
    : LMTypedItem(model, nullptr)
{ }

LMDataItem::~LMDataItem() = default;

LMDomain* LMDataItem::getDomain() const
{
    // The first domain among the uses counts; any further one is ignored.
    const std::list<MVCModel*> domains = getUses(QStringLiteral("LMDomain"));
    return domains.empty() ? nullptr : qobject_cast<LMDomain*>(domains.front());
}

QDomElement LMDataItem::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = LMTypedItem::doSave(doc, parent, selectedOnly);
    LMXml::setText(e, QStringLiteral("ServerCheckName"), stringServerCheckName);
    LMXml::setText(e, QStringLiteral("ClientCheckName"), stringClientCheckName);
    return e;
}

bool LMDataItem::doLoad(QDomElement* element)
{
    // The present name is the default, so an element without the attribute leaves it unchanged.
    stringServerCheckName = element->attribute(QStringLiteral("ServerCheckName"), stringServerCheckName);
    stringClientCheckName = element->attribute(QStringLiteral("ClientCheckName"), stringClientCheckName);
    return LMTypedItem::doLoad(element);
}
