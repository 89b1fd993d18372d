/*
 * Saves and loads a domain as a typed item with one more flag, Mandatory, which is put on the
 * element that the base class has made.
 */
#include "LMDomain.h"

#include "LMXml.h"

LMDomain::LMDomain(LMModel* model)
    : LMTypedItem(model, nullptr)
{ }

LMDomain::~LMDomain() = default;

QDomElement LMDomain::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = LMTypedItem::doSave(doc, parent, selectedOnly);
    LMXml::setFlag(e, QStringLiteral("Mandatory"), bMandatory);
    return e;
}

bool LMDomain::doLoad(QDomElement* element)
{
    bMandatory = LMXml::getFlag(*element, QStringLiteral("Mandatory"), bMandatory);
    return LMTypedItem::doLoad(element);
}
