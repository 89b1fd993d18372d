/*
 * Gives the fill preference page the path for diagram backgrounds.
 */
#include "DPropBackgroundPattern.h"

DPropBackgroundPattern::DPropBackgroundPattern(QWidget* parent)
    : FGWPrefFill(QStringLiteral("/Farrowgate/DDiagram/Background"), parent)
{ }

void DPropBackgroundPattern::slotApply()
{ }
