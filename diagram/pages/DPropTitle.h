// The tabbed property page of a title: template, line, fill, font and roundness.
#pragma once

#include "FGWPropWidget.h"

class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class DPropTitleRect;
class DTitle;
class DTitleDesc;
class QTabWidget;

// Keeps no pointer to the title itself, but the pages work on it, so it must outlive the last
// slotApply.
class DPropTitle : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropTitle(DTitle* title, QWidget* parent = nullptr);

    // The line, fill and font pages have no getter of their own and are reached through the tabs.
    QTabWidget* getTabs() const { return ptabs; }
    DTitleDesc* getTemplatePage() const { return pdesc; }
    DPropTitleRect* getRectPage() const { return prect; }

public slots:
    void slotApply() override;

private:
    DTitleDesc* pdesc;
    DPropObjectLine* pline;
    DPropObjectFill* pfill;
    DPropObjectFont* pfont;
    DPropTitleRect* prect;
    QTabWidget* ptabs;
};
