// The frame of the object pages of boxes on the diagram (tables, views): the object page with the
// box's Fill, Line and Font tabs besides the common ones.
#pragma once

#include "PMPropObjectPage.h"

class DObject;
class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;

class PMPropBoxPage : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropBoxPage(DObject* box, const QString& kind, QWidget* parent, bool gridLayout = false);

protected:
    // Adds the "Fill", "Line" and "Font" tabs, in this order; and applies them.
    void doAddStyleTabs();
    void doApplyStyleTabs();

    DObject* box;
    DPropObjectFill* pageFill = nullptr;
    DPropObjectLine* pageLine = nullptr;
    DPropObjectFont* pageFont = nullptr;
};
