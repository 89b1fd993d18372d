// The tabbed property page of a line: name, line, font, text and ends.
#pragma once

#include "FGWPropWidget.h"

class DLine;
class DPropLineEnds;
class DPropObjectFont;
class DPropObjectLine;
class DPropObjectText;
class MVCPropName;
class QTabWidget;

class DPropLine : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropLine(DLine* line, QWidget* parent = nullptr);

    QTabWidget* getTabs() const { return ptabs; }
    // Returned pages belong to the tab widget and must not be deleted by callers.
    DPropLineEnds* getEndsPage() const { return pends; }
    DPropObjectText* getTextPage() const { return ptext; }

public slots:
    void slotApply() override;

private:
    // The line being edited, not a page; its "Line" tab is plinePage. It is not owned and must
    // outlive this widget, as slotApply uses it.
    DLine* pline;
    MVCPropName* pname;
    DPropObjectLine* plinePage;
    DPropObjectFont* pfont;
    DPropObjectText* ptext;
    DPropLineEnds* pends;
    QTabWidget* ptabs;
};
