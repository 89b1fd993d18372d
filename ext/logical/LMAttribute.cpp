/*
 * Answers for an attribute by asking the data item it uses, so that the type, limits, checks and
 * other definitions are held there and not copied here. Each getter looks the data item up again
 * through the uses, and a change of that item or of the use shows at once. Only the flags and the
 * notes are the attribute's own; saving and loading handle these together with the uses.
 */
#include "LMAttribute.h"

#include "Diagnostics.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMModel.h"
#include "LMXml.h"

LMAttribute::LMAttribute(MVCModel* owner)
    : MVCModel(owner, nullptr)
{ }

LMAttribute::~LMAttribute() = default;

// Found by going up the parents to one of class LMModel; null when the attribute is not inside a
// model.
LMModel* LMAttribute::getModel() const
{
    return qobject_cast<LMModel*>(getParent("LMModel"));
}

LMDataItem* LMAttribute::getDataItem() const
{
    // The first data item among the uses counts; any further one is ignored.
    const std::list<MVCModel*> items = getUses(QStringLiteral("LMDataItem"));
    return items.empty() ? nullptr : qobject_cast<LMDataItem*>(items.front());
}

// Two steps, from attribute to data item to domain; null when either link is absent.
LMDomain* LMAttribute::getDomain() const
{
    const LMDataItem* item = getDataItem();
    return item ? item->getDomain() : nullptr;
}

namespace {
// The value of a data item's accessor, or the empty value without a data item.
template<typename T, typename Item> T fromItem(const LMAttribute* attribute, T (Item::*get)() const)
{
    // Item is deduced apart from LMDataItem because a pointer to an inherited accessor has the
    // type of the base class that declares it: getDataType comes from a base, getServerCheckName
    // from LMDataItem itself. T() gives an empty text, an empty list or false.
    const LMDataItem* item = attribute->getDataItem();
    return item ? (item->*get)() : T();
}
} // namespace

QString LMAttribute::getDescription() const
{
    const QString own = LMNotes::getDescription();
    // The data item is looked up only when the attribute's own text is empty. An attribute
    // therefore cannot show an empty description while its data item has one.
    const LMDataItem* item = own.isEmpty() ? getDataItem() : nullptr;
    return item ? item->getDescription() : own;
}

QString LMAttribute::getAnnotation() const
{
    const QString own = LMNotes::getAnnotation();
    // Same rule as for the description, decided separately: an attribute may have its own
    // annotation and still show its data item's description.
    const LMDataItem* item = own.isEmpty() ? getDataItem() : nullptr;
    return item ? item->getAnnotation() : own;
}

QString LMAttribute::getDataType() const
{
    return fromItem(this, &LMDataItem::getDataType);
}
QString LMAttribute::getLength() const
{
    return fromItem(this, &LMDataItem::getLength);
}
QString LMAttribute::getPrecision1() const
{
    return fromItem(this, &LMDataItem::getPrecision1);
}
QString LMAttribute::getPrecision2() const
{
    return fromItem(this, &LMDataItem::getPrecision2);
}
QString LMAttribute::getScale() const
{
    return fromItem(this, &LMDataItem::getScale);
}
QString LMAttribute::getMinimum() const
{
    return fromItem(this, &LMDataItem::getMinimum);
}
QString LMAttribute::getMaximum() const
{
    return fromItem(this, &LMDataItem::getMaximum);
}
QString LMAttribute::getDefault() const
{
    return fromItem(this, &LMDataItem::getDefault);
}
QString LMAttribute::getFormat() const
{
    return fromItem(this, &LMDataItem::getFormat);
}
QString LMAttribute::getUnit() const
{
    return fromItem(this, &LMDataItem::getUnit);
}
bool LMAttribute::getForceUpperCase() const
{
    return fromItem(this, &LMDataItem::getForceUpperCase);
}
bool LMAttribute::getForceLowerCase() const
{
    return fromItem(this, &LMDataItem::getForceLowerCase);
}
bool LMAttribute::getRestrictModify() const
{
    return fromItem(this, &LMDataItem::getRestrictModify);
}
QStringList LMAttribute::getValues() const
{
    return fromItem(this, &LMDataItem::getValues);
}
QString LMAttribute::getServerCheck() const
{
    return fromItem(this, &LMDataItem::getServerCheck);
}
QString LMAttribute::getClientCheck() const
{
    return fromItem(this, &LMDataItem::getClientCheck);
}
QString LMAttribute::getServerCheckName() const
{
    return fromItem(this, &LMDataItem::getServerCheckName);
}
QString LMAttribute::getClientCheckName() const
{
    return fromItem(this, &LMDataItem::getClientCheckName);
}
LMTypedItem::Native LMAttribute::getNative() const
{
    // Without a data item the result is a default-constructed Native.
    LMDataItem* item = getDataItem();
    return item ? item->getNative() : LMTypedItem::Native();
}
QString LMAttribute::getGenerated() const
{
    return fromItem(this, &LMDataItem::getGenerated);
}
bool LMAttribute::getStored() const
{
    return fromItem(this, &LMDataItem::getStored);
}
QString LMAttribute::getOnUpdate() const
{
    return fromItem(this, &LMDataItem::getOnUpdate);
}

QString LMAttribute::getDisplayText() const
{
    QString text = getName();
    const LMDomain* domain = getDomain();
    // A domain's name takes the place of the data type. A mandatory primary key "id" with the
    // domain "T_ID" reads "id : T_ID <pk,M>"; without a domain, and with the type "int" and only
    // the mandatory flag, "id : int <M>". An empty type leaves out the colon, and no markers leave
    // out the brackets.
    const QString type = domain ? domain->getName() : getDataType();
    if (!type.isEmpty())
        text += QStringLiteral(" : ") + type;
    QStringList markers;
    if (bPrimaryKey)
        markers << QStringLiteral("pk");
    if (bMandatory)
        markers << QStringLiteral("M");
    if (!markers.isEmpty())
        text += QStringLiteral(" <") + markers.join(QLatin1Char(',')) + QLatin1Char('>');
    return text;
}

QDomElement LMAttribute::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    // The base class makes the element, so it has to run first; the flags, notes and uses are then
    // added to that same element.
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    LMXml::setFlag(e, QStringLiteral("Mandatory"), bMandatory);
    LMXml::setFlag(e, QStringLiteral("PrimaryKey"), bPrimaryKey);
    LMXml::setFlag(e, QStringLiteral("Hidden"), bHidden);
    LMXml::setFlag(e, QStringLiteral("Identity"), bIdentity);
    saveNotes(e);
    LMXml::saveUses(doc, e, this, getModel());
    return e;
}

bool LMAttribute::doLoad(QDomElement* element)
{
    const bool loaded = MVCModel::doLoad(element);
    bMandatory = LMXml::getFlag(*element, QStringLiteral("Mandatory"), bMandatory);
    bPrimaryKey = LMXml::getFlag(*element, QStringLiteral("PrimaryKey"), bPrimaryKey);
    bHidden = LMXml::getFlag(*element, QStringLiteral("Hidden"), bHidden);
    bIdentity = LMXml::getFlag(*element, QStringLiteral("Identity"), bIdentity);
    loadNotes(*element);
    for (QDomElement child = element->firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Each child element is offered to loadUses. One it does not take is reported and skipped,
        // and loading goes on with the next.
        if (!LMXml::loadUses(child, this))
            vtDiag(DiagChannel::Debug, "LMAttribute", __LINE__, "Unknown XML element discarded (%s)",
                qPrintable(child.tagName()));
    }
    // The result is the base class's alone; an unknown child does not turn it to false.
    return loaded;
}
