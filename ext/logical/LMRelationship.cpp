/*
 * Stores a relationship as the link's element with further attributes, and nests its own
 * attributes and the kept child columns inside it as elements. Loading reads the same names back.
 * The attributes live among the object's children, while the columns are a plain list of name
 * pairs. doPreSave numbers the attributes that still lack an OID.
 */
#include "LMRelationship.h"

#include "Diagnostics.h"
#include "LMAttribute.h"
#include "LMModel.h"
#include "LMXml.h"
#include "MVCXmlNumber.h"

LMRelationship::LMRelationship(const QPoint& point, LMModel* model)
    : LMLink(point, model, nullptr)
{ }

LMRelationship::~LMRelationship() = default;

// The new attribute gets its OID at once. doLoad constructs its attributes directly instead and
// draws no number here.
LMAttribute* LMRelationship::getNewAttribute()
{
    auto* attribute = new LMAttribute(this);
    attribute->setOID(getNextOID(true));
    return attribute;
}

// Picks the attributes out of the children on each call, so the list is a snapshot in child order,
// and children of other classes are passed over.
QList<LMAttribute*> LMRelationship::getAttributes() const
{
    QList<LMAttribute*> list;
    for (MVCModel* child : getChildren()) {
        if (auto* attribute = qobject_cast<LMAttribute*>(child))
            list.append(attribute);
    }
    return list;
}

QDomElement LMRelationship::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = LMLink::doSave(doc, parent, selectedOnly);
    e.setAttribute(QStringLiteral("SelectedEnd"), QString::number(nSelectedEnd));
    LMXml::setFlag(e, QStringLiteral("Extra"), bExtra);
    // Written just when off, so an element without it stands for on, the value a new relationship
    // starts with.
    if (!bGenerate)
        e.setAttribute(QStringLiteral("Generate"), QStringLiteral("0"));
    LMXml::setText(e, QStringLiteral("OnDelete"), stringOnDelete);
    LMXml::setText(e, QStringLiteral("OnUpdate"), stringOnUpdate);
    for (LMAttribute* attribute : getAttributes())
        attribute->doSave(doc, &e, selectedOnly);
    // In each pair the first name is the child's column and the second the parent's: (customer_id,
    // id) becomes Name "customer_id" and Parent "id". The elements keep the list's order.
    for (const auto& column : listChildColumns) {
        QDomElement c = doc->createElement(QStringLiteral("ChildColumn"));
        c.setAttribute(QStringLiteral("Name"), column.first);
        c.setAttribute(QStringLiteral("Parent"), column.second);
        e.appendChild(c);
    }
    return e;
}

bool LMRelationship::doLoad(QDomElement* element)
{
    // When the link cannot be loaded, the fields of this class stay as they were.
    if (!LMLink::doLoad(element))
        return false;
    nSelectedEnd
        = MVCXmlNumber::getChoice(*element, "SelectedEnd", -1, 1, nSelectedEnd, "LMRelationship", __LINE__);
    bExtra = LMXml::getFlag(*element, QStringLiteral("Extra"), bExtra);
    bGenerate = LMXml::getFlag(*element, QStringLiteral("Generate"), bGenerate);
    // A missing attribute leaves the current action in place, since it is passed as the default.
    stringOnDelete = element->attribute(QStringLiteral("OnDelete"), stringOnDelete);
    stringOnUpdate = element->attribute(QStringLiteral("OnUpdate"), stringOnUpdate);
    for (QDomElement child = element->firstChildElement(QStringLiteral("LMAttribute")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("LMAttribute")))
        (new LMAttribute(this))->doLoad(&child);
    // Cleared first, so that the loaded columns replace the old ones.
    listChildColumns.clear();
    for (QDomElement child = element->firstChildElement(QStringLiteral("ChildColumn")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("ChildColumn")))
        listChildColumns.append(
            {child.attribute(QStringLiteral("Name")), child.attribute(QStringLiteral("Parent"))});
    return true;
}

// The comparison is exact, case included, and the first match wins: with (a_id, id) and (b_id,
// id), asking for "id" gives "a_id".
QString LMRelationship::getChildColumn(const QString& parent) const
{
    for (const auto& column : listChildColumns) {
        if (column.second == parent)
            return column.first;
    }
    return QString();
}

void LMRelationship::doPreSave()
{
    LMLink::doPreSave();
    for (LMAttribute* attribute : getAttributes()) {
        // An OID below 1 counts as not yet given: 0 is replaced by the next number, 7 stays.
        if (attribute->getOID() < 1)
            attribute->setOID(getNextOID(true));
    }
}
