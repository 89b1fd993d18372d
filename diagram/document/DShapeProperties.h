// The property descriptions of the shape levels: what the shape base, boxes and lines write into a
// description, and how each level applies an edited one. The shapes' getProperties and
// slotApplyProperties call these, each level after the level below it.
#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

class DLine;
class DObject;
class DRectangle;

class DShapeProperties
{
public:
    // The eleven elements every shape's description begins with.
    static void describeObject(DObject* object, QDomDocument* doc);
    // Applies the base elements; on success marks the diagram modified and repaints it.
    static void applyObject(DObject* object, const QString& xml);

    // The "geometry" element of boxes.
    static void describeRectangle(DRectangle* rectangle, QDomDocument* doc);
    static void applyRectangle(DRectangle* rectangle, const QString& xml);

    // The arrow-end elements of lines and arcs.
    static void describeLine(DLine* line, QDomDocument* doc);
    static void applyLine(DLine* line, const QString& xml);

    // The choice texts of the text field, the arrow types and the end flags.
    static const QStringList& textFieldNames();
    static const QStringList& arrowTypeNames();
};
