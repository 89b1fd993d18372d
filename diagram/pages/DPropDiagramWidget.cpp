/*
 * Puts three property pages of one diagram into a tab widget that fills this page without margins.
 * The pages do their own editing; applying here passes the call on to them in tab order.
 */
#include "DPropDiagramWidget.h"

#include "DPropWidgetBackground.h"
#include "DPropWidgetDiagram1.h"
#include "DPropWidgetDiagram2.h"

#include <QTabWidget>
#include <QVBoxLayout>

DPropDiagramWidget::DPropDiagramWidget(DDiagram* diagram, QWidget* parent)
    : FGWPropWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    ptabs = new QTabWidget(this);
    // Qt's parent links own the pages, so no destructor is needed to free them.
    pdiagramPage = new DPropWidgetDiagram1(diagram, ptabs);
    pdescription = new DPropWidgetDiagram2(diagram, ptabs);
    pbackground = new DPropWidgetBackground(diagram, ptabs);
    ptabs->addTab(pdiagramPage, QStringLiteral("Diagram"));
    ptabs->addTab(pdescription, QStringLiteral("Description"));
    ptabs->addTab(pbackground, QStringLiteral("Background"));
    box->addWidget(ptabs);
}

void DPropDiagramWidget::slotApply()
{
    pdiagramPage->slotApply();
    pdescription->slotApply();
    pbackground->slotApply();
}
