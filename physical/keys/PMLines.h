// What the reference and inheritance lines share: the table an end is glued to, their defaults
// from the settings, the clipped poly-line with one arrow head at the End, and the property
// description they apply back.
#pragma once

#include "DObject.h"

class DHandle;
class DLine;
class PMTableBase;
class QPainter;
class QPolygon;

namespace PMLines {

// The table whose connect point `end` is glued to, or none.
PMTableBase* getGluedTable(DHandle* end);
// Whether a line end may be glued to `box`: only a table joins a reference or an inheritance.
bool getGluesTo(DObject* box);
// Pen and brush under the settings prefix "/Farrowgate/PM/Defaults/" + `kind` + "/", the defaults
// "#0000ff" and solid; marks the defaults loaded.
void doLoadDefaults(DLine* line, const char* kind);
// The line's points with each glued end cut where the line crosses its box (a segment that does
// not cross the box leaves its end where it is): the poly-line as it is drawn and hit.
QPolygon getDrawnPoints(DLine* line);
// Draws the line's points, each glued end cut at its box unless `mode` is the moving outline, and
// the arrow head of the End.
void doPaint(DLine* line, QPainter* painter, DObject::paintModeTypes mode);
// Applies the "Code" element of an edited description after `base` (the shape level's own apply);
// false, with the "LMEntity" warning, when the text is no description.
bool doApplyCode(DLine* line, const QString& xml);

} // namespace PMLines
