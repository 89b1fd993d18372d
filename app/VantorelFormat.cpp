// The format tool bars: the font, colour, line, fill and alignment widgets show the diagram
// defaults or the selection's format and apply changes to the selection.

#include "Vantorel.h"

void Vantorel::loadFormatDefaults()
{ }

void Vantorel::syncFormatToolBar(MVCModel* model)
{
    Q_UNUSED(model);
}

void Vantorel::slotAlign()
{ }
