/*
 * Keeps the logical data of a line beside its geometry, saves and loads it, reports loose ends and
 * paints the cardinalities. The entities are not stored: they are found through the handles each
 * time they are asked for. The per-end arrays share one index, Begin first and End second, in the
 * setters, the file and the painting. Setting a cardinality also changes the line's many flag,
 * whereas loading takes the two separately.
 */
#include "LMLink.h"

#include "LMEntityBase.h"
#include "LMModel.h"
#include "LMPropShape.h"
#include "LMRelationship.h"
#include "LMXml.h"
#include "MVCXmlNumber.h"

#include <QFontMetrics>
#include <QPainter>
#include <climits>
#include <cmath>

namespace {
// Attribute names in the file, in the index order of endValues and cardinalities; changing one
// orphans the values already saved.
const char* const valueNames[2] = {"BeginValue", "EndValue"};
const char* const cardinalityNames[2] = {"BeginCardinality", "EndCardinality"};
} // namespace

LMLink::LMLink(const QPoint& point, LMModel* model, const char* name)
    : DLine(point, model, name)
{
    // The shapes of a logical model take no style from the settings: they keep the one they are
    // made or converted with, and so a new shape saves as it reads back.
    setDefaultsLoaded(true);
}

LMLink::~LMLink() = default;

LMModel* LMLink::getModel() const
{
    return qobject_cast<LMModel*>(getParent("LMModel"));
}

// Null covers three cases: no handle, an end glued to nothing, and an end glued to a shape that is
// not an entity.
LMEntityBase* LMLink::getEntity(enumEOL end)
{
    DHandle* handle = end == eolBegin ? getHandleBegin() : getHandleEnd();
    if (!handle || !handle->sink)
        return nullptr;
    return qobject_cast<LMEntityBase*>(handle->sink->getParent());
}

bool LMLink::getGluesTo(DObject* box) const
{
    return qobject_cast<LMEntityBase*>(box) != nullptr;
}

void LMLink::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    if (!getEntity(eolBegin) || !getEntity(eolEnd)) {
        QString what;
        if (inherits("LMInheritanceLink"))
            what = tr("Inheritance link %1: an end is joined to no entity");
        else if (auto* relationship = qobject_cast<LMRelationship*>(this);
                 relationship && LMModel::getIsAssociationLink(relationship))
            what = tr("Association link %1: an end is joined to no entity");
        else
            what = tr("Relationship %1: an end is joined to no entity");
        doMessageValidate(path, QStringLiteral("WARNING"), what.arg(getName()));
    }
    DLine::doValidate(kind, path);
}

void LMLink::setLinkType(int type)
{
    nLinkType = type;
}

void LMLink::setNotation(int notation)
{
    nNotation = notation;
}

void LMLink::setRoleDisplay(int display)
{
    nRoleDisplay = display;
}

void LMLink::setEndValue(enumEOL end, int value)
{
    endValues[end] = value;
}

void LMLink::setCardinality(enumEOL end, const QString& cardinality)
{
    cardinalities[end] = cardinality;
    // Takes all the text after the first comma, ignoring spaces and case: "0,n" and "1, N" set the
    // flag, while "0,1" and a bare "n" without a comma clear it.
    if (cardinality.section(QLatin1Char(','), 1).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive)
        == 0)
        setArrowFlag(end, arrowMany);
    else
        setClearArrowFlag(end, arrowMany);
}

QDomElement LMLink::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = DLine::doSave(doc, parent, selectedOnly);
    e.setAttribute(QStringLiteral("LinkType"), QString::number(nLinkType));
    e.setAttribute(QStringLiteral("Notation"), QString::number(nNotation));
    e.setAttribute(QStringLiteral("RoleDisplay"), QString::number(nRoleDisplay));
    for (int end = 0; end < 2; ++end) {
        e.setAttribute(QLatin1String(valueNames[end]), QString::number(endValues[end]));
        LMXml::setText(e, QLatin1String(cardinalityNames[end]), cardinalities[end]);
    }
    saveNotes(e);
    return e;
}

bool LMLink::doLoad(QDomElement* element)
{
    // When the line refuses the element, none of the link's own values are touched and the model
    // drops the object.
    if (!DLine::doLoad(element))
        return false;
    const QDomElement& e = *element;
    nLinkType = MVCXmlNumber::getInt(e, "LinkType", INT_MIN, INT_MAX, nLinkType, "LMLink", __LINE__);
    nNotation = MVCXmlNumber::getInt(e, "Notation", INT_MIN, INT_MAX, nNotation, "LMLink", __LINE__);
    nRoleDisplay = MVCXmlNumber::getInt(e, "RoleDisplay", INT_MIN, INT_MAX, nRoleDisplay, "LMLink", __LINE__);
    for (int end = 0; end < 2; ++end) {
        endValues[end]
            = MVCXmlNumber::getInt(e, valueNames[end], INT_MIN, INT_MAX, endValues[end], "LMLink", __LINE__);
        // The many flag was read with the line's ends; the text alone is taken here.
        cardinalities[end] = e.attribute(QLatin1String(cardinalityNames[end]), cardinalities[end]);
    }
    loadNotes(e);
    return true;
}

void LMLink::doPaint(QPainter* painter)
{
    DLine::doPaint(painter);
    // Labels are left out while the line is being moved; the size check also guards the point
    // lookups below.
    if (paintMode == paintModeMoving || points.size() < 2)
        return;
    painter->setPen(getPenFont());
    const QFontMetrics metrics = painter->fontMetrics();
    DHandle* handles[2] = {getHandleBegin(), getHandleEnd()};
    // The neighbour of each end gives the direction there. On a line of two points each end's
    // neighbour is the other end.
    const QPoint inner[2] = {points.at(1), points.at(points.size() - 2)};
    for (int end = 0; end < 2; ++end) {
        if (cardinalities[end].isEmpty())
            continue;
        // Outside the box the end is glued to, a little way along the line and beside it.
        QPoint at = end == 0 ? points.first() : points.last();
        QPoint corner1, corner2;
        truncateEnd(handles[end], inner[end], at, corner1, corner2);
        const QPointF along = QPointF(inner[end] - at);
        // The lower bound of 1 avoids dividing by zero when the end and its neighbour coincide.
        const double length = std::max(1.0, std::hypot(along.x(), along.y()));
        const QPointF unit = along / length;
        const QPointF side(-unit.y(), unit.x());
        // The centre lies 22 along the line and 10 to its side. With the end at (100,50) and its
        // neighbour at (200,50), unit is (1,0), side is (0,1) and the centre is (122,60). The
        // opposite end looks the other way, so its label falls on the other side of a straight
        // line.
        const QPointF centre = QPointF(at) + unit * 22.0 + side * 10.0;
        QRectF box(metrics.boundingRect(cardinalities[end]));
        box.moveCenter(centre);
        painter->drawText(box, Qt::AlignCenter, cardinalities[end]);
    }
}

QWidget* LMLink::getPropertiesWidget(QWidget* parent)
{
    return new LMPropShape(this, parent);
}
