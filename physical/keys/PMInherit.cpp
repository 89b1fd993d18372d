/*
 * Implements a diagram line whose Begin end is glued to a derived table and whose End end is glued
 * to a base table. The tables are not stored: they are looked up from the line's handles at each
 * call. General line behaviour comes from DLine, while gluing, clipped drawing and table lookup
 * are handed to PMLines. The class itself holds the description and annotation, which doSave
 * writes, doLoad reads and doValidate checks.
 */
#include "PMInherit.h"

#include "PMIcons.h"
#include "PMLines.h"
#include "PMModel.h"
#include "PMTableDerived.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

PMInherit::PMInherit(const QPoint& point, PMModel* model, const char* name)
    : DLine(point, model, name)
{
    // Set in place: a new line has no property panel to tell yet.
    arrowTypes[eolEnd] = arrowNormal;
    truncates[eolBegin] = true;
    truncates[eolEnd] = true;
    // The key must match the one getIcon asks for.
    PMIcons::doCache("inheritIcon", ":/Inherit16x16.png");
    if (model)
        setHighlight(model->getHighlight());
}

PMInherit::~PMInherit() = default;

bool PMInherit::getGluesTo(DObject* box) const
{
    return PMLines::getGluesTo(box);
}

QPixmap PMInherit::getIcon() const
{
    return PMIcons::getCached("inheritIcon");
}

// Looked up through the parents at each call; null when none is a PMModel, which
// slotApplyProperties tests for.
PMModel* PMInherit::getModel()
{
    return qobject_cast<PMModel*>(getParent("PMModel"));
}

// The cast gives null for a table of another kind as well as for no table, and doValidate reports
// both as a missing derived table.
PMTableDerived* PMInherit::getTableDerived()
{
    return qobject_cast<PMTableDerived*>(PMLines::getGluedTable(getHandleBegin()));
}

PMTableBase* PMInherit::getTableBase()
{
    return PMLines::getGluedTable(getHandleEnd());
}

void PMInherit::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMInherit::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMInherit::getDescription()
{
    return stringDescription;
}

QString PMInherit::getAnnotation()
{
    return stringAnnotation;
}

void PMInherit::doLoadDefaults()
{
    PMLines::doLoadDefaults(this, "Inherit");
}

void PMInherit::getProperties(QDomDocument* doc)
{
    // DLine goes first: the Code element is then appended to the document's root element.
    DLine::getProperties(doc);
    QDomElement code = doc->createElement(QStringLiteral("Code"));
    code.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
    code.setAttribute(QStringLiteral("value"), getCode());
    doc->documentElement().appendChild(code);
}

void PMInherit::slotApplyProperties(QString xml)
{
    // A false result ends the slot here: the line's own elements are not applied and the model is
    // not updated.
    if (!PMLines::doApplyCode(this, xml))
        return;
    // The line's own elements: name, comment, font, colours, styles and ends.
    DLine::slotApplyProperties(xml);
    if (PMModel* model = getModel())
        model->update();
}

QPolygon PMInherit::getDrawnPoints()
{
    return PMLines::getDrawnPoints(this);
}

void PMInherit::doPaint(QPainter* painter)
{
    // The line is filled white whatever its fill colour; the colour stays the line's own, as read
    // and as saved.
    QBrush brush = getBrush();
    brush.setColor(Qt::white);
    // During a move the painter keeps the brush it came with.
    if (paintMode != paintModeMoving)
        painter->setBrush(brush);
    PMLines::doPaint(this, painter, paintMode);
}

QDomElement PMInherit::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = DLine::doSave(doc, parent, selectedOnly);
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    return e;
}

bool PMInherit::doLoad(QDomElement* element)
{
    const bool loaded = DLine::doLoad(element);
    // Both texts are read even when DLine reports failure; the return value is DLine's alone.
    stringDescription = PMXml::getLongText(*element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(*element, QStringLiteral("Annotation"), stringAnnotation);
    return loaded;
}

// The logical-model conversion is in the source file of the class with the suffix "Logical".

void PMInherit::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMInherit"), level, list);
}

void PMInherit::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMValidator validator(this, getModel(), path);
    // Each pair couples a rule with whether its condition is present, so true means something is
    // missing. With a base table at End and nothing at Begin, the last pair is true and the one
    // before it false.
    for (const auto& [rule, holds] : {std::pair<QString, bool>(QStringLiteral("Inherit name missing"), getName().isEmpty()),
             {QStringLiteral("Inherit description missing"), getDescription().isEmpty()},
             {QStringLiteral("Inherit base table missing"), !getTableBase()},
             {QStringLiteral("Inherit derived table missing"), !getTableDerived()}})
        validator.check(rule, holds);
}
