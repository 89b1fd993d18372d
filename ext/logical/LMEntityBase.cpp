/*
 * Holds what entities share: a rectangle whose children are attributes and identifiers, with a
 * list of checks kept by value. The attributes and identifiers are not stored in lists of their
 * own but picked out of the children by class whenever they are needed, for painting and saving
 * alike. Loading makes the children again from the XML, and doPreSave gives a number to those that
 * still have none.
 */
#include "LMEntityBase.h"

#include "Diagnostics.h"
#include "LMAttribute.h"
#include "LMIdentifier.h"
#include "LMModel.h"
#include "LMPropShape.h"
#include "LMXml.h"

#include <QFontMetrics>
#include <QPainter>

LMEntityBase::LMEntityBase(const QPoint& point, LMModel* model, const char* name)
    : DRectangle(point, model, name)
{
    // The shapes of a logical model take no style from the settings: they keep the one they are
    // made or converted with, and so a new shape saves as it reads back.
    setDefaultsLoaded(true);
}

LMEntityBase::~LMEntityBase() = default;

LMModel* LMEntityBase::getModel() const
{
    return qobject_cast<LMModel*>(getParent("LMModel"));
}

template<typename T> QList<T*> LMEntityBase::childrenOf() const
{
    // The list is a new one in the order of the children, so a caller may add or remove children
    // while going through it. Objects of classes derived from T are included.
    QList<T*> list;
    for (MVCModel* child : getChildren()) {
        if (T* t = qobject_cast<T*>(child))
            list.append(t);
    }
    return list;
}

LMAttribute* LMEntityBase::getNewAttribute()
{
    auto* attribute = new LMAttribute(this);
    // Numbered at once, so doPreSave will leave it alone as long as the number is 1 or more.
    attribute->setOID(getNextOID(true));
    return attribute;
}

LMIdentifier* LMEntityBase::getNewIdentifier()
{
    auto* identifier = new LMIdentifier(this);
    identifier->setOID(getNextOID(true));
    return identifier;
}

QList<LMAttribute*> LMEntityBase::getAttributes() const
{
    return childrenOf<LMAttribute>();
}

QList<LMIdentifier*> LMEntityBase::getIdentifiers() const
{
    return childrenOf<LMIdentifier>();
}

// Kind 1 asks for a primary identifier and kind 2 for a unique one; the first match in child order
// wins. Any other kind gives null, as does an entity without a match.
LMIdentifier* LMEntityBase::getIdentifier(int kind) const
{
    for (LMIdentifier* identifier : getIdentifiers()) {
        if ((kind == 1 && identifier->getPrimary()) || (kind == 2 && identifier->getUnique()))
            return identifier;
    }
    return nullptr;
}

QDomElement LMEntityBase::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = DRectangle::doSave(doc, parent, selectedOnly);
    // Written only when false, so an element without this attribute comes from an entity that is
    // generated.
    if (!bGenerate)
        e.setAttribute(QStringLiteral("Generate"), QStringLiteral("0"));
    saveNotes(e);
    // Attributes come first, then identifiers, then checks, however they are mixed among the
    // children; within each group the order is kept.
    for (LMAttribute* attribute : getAttributes())
        attribute->doSave(doc, &e, selectedOnly);
    for (LMIdentifier* identifier : getIdentifiers())
        identifier->doSave(doc, &e, selectedOnly);
    for (const Check& check : std::as_const(listChecks)) {
        QDomElement c = doc->createElement(QStringLiteral("Check"));
        LMXml::setText(c, QStringLiteral("Name"), check.name);
        LMXml::setLongText(c, QStringLiteral("Condition"), check.condition);
        LMXml::setText(c, QStringLiteral("NativeDialect"), check.dialect);
        LMXml::setLongText(c, QStringLiteral("NativeCondition"), check.nativeCondition);
        e.appendChild(c);
    }
    LMXml::saveUses(doc, e, this, getModel());
    return e;
}

bool LMEntityBase::doLoad(QDomElement* element)
{
    const bool loaded = DRectangle::doLoad(element);
    bGenerate = LMXml::getFlag(*element, QStringLiteral("Generate"), bGenerate);
    loadNotes(*element);
    // Emptied first because every Check element appends; a second load would otherwise double the
    // checks.
    listChecks.clear();
    for (QDomElement child = element->firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // The constructor gets this entity as owner, which is how getAttributes() and
        // getIdentifiers() find the new object later; no pointer is kept here. A "sink" element is
        // passed over without a message, and any other tag is tried as a use before it is reported
        // as unknown.
        if (tag == QLatin1String("LMAttribute"))
            (new LMAttribute(this))->doLoad(&child);
        else if (tag == QLatin1String("LMIdentifier"))
            (new LMIdentifier(this))->doLoad(&child);
        else if (tag == QLatin1String("Check"))
            listChecks.append({child.attribute(QStringLiteral("Name")),
                LMXml::getLongText(child, QStringLiteral("Condition"), QString()),
                child.attribute(QStringLiteral("NativeDialect")),
                LMXml::getLongText(child, QStringLiteral("NativeCondition"), QString())});
        else if (tag != QLatin1String("sink") && !LMXml::loadUses(child, this))
            vtDiag(DiagChannel::Debug, "LMEntityBase", __LINE__, "Unknown XML element discarded (%s)",
                qPrintable(tag));
    }
    return loaded;
}

void LMEntityBase::doPreSave()
{
    DRectangle::doPreSave();
    for (MVCModel* child : getChildren()) {
        // An OID below 1 counts as not numbered. With children numbered 5 and 0, the first keeps
        // its 5 and the second gets the next OID; existing numbers must stay, since a new one
        // would change the object's identity.
        if ((qobject_cast<LMAttribute*>(child) || qobject_cast<LMIdentifier*>(child)) && child->getOID() < 1)
            child->setOID(getNextOID(true));
    }
}

void LMEntityBase::doPaint(QPainter* painter)
{
    const QRect box = boundingRect();
    painter->drawRect(box);
    // While the shape is being moved only its outline is drawn.
    if (paintMode == paintModeMoving)
        return;
    painter->setPen(getPenFont());
    QFont bold = painter->font();
    bold.setBold(true);
    // Taken before the painter's font is changed, so the attribute rows return to the font the
    // painter came with. Its height also sets the height of the bold title's line.
    const QFont plain = painter->font();
    const int line = QFontMetrics(plain).height();
    const QRect inner = box.adjusted(4, 2, -4, -2);
    painter->setFont(bold);
    painter->drawText(QRect(inner.left(), inner.top(), inner.width(), line),
        Qt::AlignHCenter | Qt::AlignVCenter, getName());
    painter->setFont(plain);
    const int separator = inner.top() + line + 1;
    painter->setPen(getPen());
    painter->drawLine(box.left(), separator, box.right(), separator);
    painter->setPen(getPenFont());
    // With the box's top at 0 and a line height of 14, the title starts at 2, the separator lies
    // at 17 and the first attribute at 19.
    int y = separator + 2;
    for (LMAttribute* attribute : getAttributes()) {
        // Skipped before y moves on, so a hidden attribute leaves no gap.
        if (attribute->getHidden())
            continue;
        // Only whole rows are drawn. In a box 60 high from 0 the bottom is 59: with lines of 14,
        // rows at 19 and 33 fit, while one at 47 would reach 61 and ends the list.
        if (y + line > box.bottom())
            break;
        painter->drawText(QRect(inner.left(), y, inner.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
            attribute->getDisplayText());
        y += line;
    }
}

QWidget* LMEntityBase::getPropertiesWidget(QWidget* parent)
{
    return new LMPropShape(this, parent);
}
