// The tabbed property page of a diagram: "Diagram", "Description" and "Background".
#pragma once

#include "FGWPropWidget.h"

class DDiagram;
class DPropWidgetBackground;
class DPropWidgetDiagram1;
class DPropWidgetDiagram2;
class QTabWidget;

class DPropDiagramWidget : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropDiagramWidget(DDiagram* diagram, QWidget* parent = nullptr);

    // The tabs and pages stay owned by this widget; callers may use the pointers only while it
    // lives.
    QTabWidget* getTabs() const { return ptabs; }
    DPropWidgetDiagram1* getDiagramPage() const { return pdiagramPage; }
    DPropWidgetDiagram2* getDescriptionPage() const { return pdescription; }
    DPropWidgetBackground* getBackgroundPage() const { return pbackground; }

public slots:
    // Applies all three pages, including those whose tab was never opened.
    void slotApply() override;

private:
    // Set once in the constructor and not null afterwards, so slotApply calls them unchecked.
    DPropWidgetDiagram1* pdiagramPage;
    DPropWidgetDiagram2* pdescription;
    DPropWidgetBackground* pbackground;
    QTabWidget* ptabs;
};
