// The Tools dock: the palette of drawing tools at the right of the main window. Each button
// carries a tool action that mirrors one drawing-tool action; picking a tool on either side shows
// on the other.

#include "Vantorel.h"

#include "FGWTabAction.h"
#include "FGWTabActionGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QWidget>

namespace {

enum ToolPage
{
    PageNone = -1, // the tool has an action but no button
    PageDiagram,
    PagePhysicalModel,
    PageLogicalModel,
    PageCount
};

const char* const pageTitles[PageCount] = {"Diagram", "Physical Model", "Logical Model"};

struct ToolEntry
{
    FGWTabAction* Vantorel::*member;
    const char* label;
    QAction* Vantorel::*mirrors;
    QIcon Vantorel::*icon;
    bool grouped;
    ToolPage page;
    int row;
    int column;
};

// In the order the tool actions are created.
const ToolEntry tools[] = {
    {&Vantorel::toolArrow, QT_TR_NOOP("Arrow"), &Vantorel::actionToolArrow, &Vantorel::iconArrow, true, PageNone, 0, 0},
    {&Vantorel::toolText, QT_TR_NOOP("Text"), &Vantorel::actionToolText, &Vantorel::iconText, true, PageDiagram, 0, 0},
    {&Vantorel::toolTitle, QT_TR_NOOP("Title"), &Vantorel::actionToolTitle, &Vantorel::iconTitle, true, PageDiagram, 0, 1},
    {&Vantorel::toolLine, QT_TR_NOOP("Line"), &Vantorel::actionToolLine, &Vantorel::iconLine, true, PageDiagram, 1, 0},
    {&Vantorel::toolArc, QT_TR_NOOP("Arc"), &Vantorel::actionToolArc, &Vantorel::iconArc, true, PageDiagram, 1, 1},
    {&Vantorel::toolRectangle, QT_TR_NOOP("Rectangle"), &Vantorel::actionToolRectangle, &Vantorel::iconRectangle, true, PageDiagram, 2, 0},
    {&Vantorel::toolImage, QT_TR_NOOP("Image"), &Vantorel::actionToolImage, &Vantorel::iconImage, true, PageDiagram, 2, 1},
    {&Vantorel::toolEllipse, QT_TR_NOOP("Ellipse"), &Vantorel::actionToolEllipse, &Vantorel::iconEllipse, true, PageDiagram, 3, 0},
    {&Vantorel::toolTable, QT_TR_NOOP("Table"), &Vantorel::actionToolTable, &Vantorel::iconTable, true, PagePhysicalModel, 0, 0},
    {&Vantorel::toolTableDerived, QT_TR_NOOP("TableDerived"), &Vantorel::actionToolTableDerived, &Vantorel::iconTableDerived, true, PagePhysicalModel, 0, 1},
    {&Vantorel::toolView, QT_TR_NOOP("View"), &Vantorel::actionToolView, &Vantorel::iconView, true, PagePhysicalModel, 1, 0},
    {&Vantorel::toolReference, QT_TR_NOOP("Reference"), &Vantorel::actionToolReference, &Vantorel::iconReference, true, PagePhysicalModel, 1, 1},
    {&Vantorel::toolInherit, QT_TR_NOOP("Inherit"), &Vantorel::actionToolInherit, &Vantorel::iconInherit, true, PagePhysicalModel, 2, 0},
    {&Vantorel::toolSequence, QT_TR_NOOP("Sequence"), &Vantorel::actionToolSequence, &Vantorel::iconSequence, false, PagePhysicalModel, 3, 1},
    {&Vantorel::toolPMDomain, QT_TR_NOOP("Domain"), &Vantorel::actionToolPMDomain, &Vantorel::iconDomainPM, false, PagePhysicalModel, 3, 0},
    {&Vantorel::toolProcedure, QT_TR_NOOP("Procedure"), &Vantorel::actionToolProcedure, &Vantorel::iconProcedure, false, PagePhysicalModel, 4, 0},
    {&Vantorel::toolFunction, QT_TR_NOOP("Function"), &Vantorel::actionToolFunction, &Vantorel::iconFunction, false, PagePhysicalModel, 4, 1},
    {&Vantorel::toolTrigger, QT_TR_NOOP("Trigger"), &Vantorel::actionToolTrigger, &Vantorel::iconTrigger, false, PagePhysicalModel, 5, 0},
    {&Vantorel::toolPMRule, QT_TR_NOOP("Rule"), &Vantorel::actionToolPMRule, &Vantorel::iconRulePM, false, PagePhysicalModel, 2, 1},
    {&Vantorel::toolEntity, QT_TR_NOOP("Entity"), &Vantorel::actionToolEntity, &Vantorel::iconEntity, true, PageLogicalModel, 0, 0},
    {&Vantorel::toolRelationship, QT_TR_NOOP("Relationship"), &Vantorel::actionToolRelationship, &Vantorel::iconRelationship, true, PageLogicalModel, 0, 1},
    {&Vantorel::toolAssociation, QT_TR_NOOP("Association"), &Vantorel::actionToolAssociation, &Vantorel::iconAssociation, true, PageLogicalModel, 1, 0},
    {&Vantorel::toolAssociationLink, QT_TR_NOOP("Association Link"), &Vantorel::actionToolAssociationLink, &Vantorel::iconAssociationLink, true, PageLogicalModel, 1, 1},
    {&Vantorel::toolInheritanceLink, QT_TR_NOOP("Inheritance Link"), &Vantorel::actionToolInheritanceLink, &Vantorel::iconInheritanceLink, true, PageLogicalModel, 2, 0},
    {&Vantorel::toolLMRule, QT_TR_NOOP("Rule"), &Vantorel::actionToolLMRule, &Vantorel::iconRuleLM, false, PageLogicalModel, 2, 1},
    {&Vantorel::toolLMDomain, QT_TR_NOOP("Domain"), &Vantorel::actionToolLMDomain, &Vantorel::iconDomainLM, false, PageLogicalModel, 3, 0},
    {&Vantorel::toolDataItem, QT_TR_NOOP("Data Item"), &Vantorel::actionToolDataItem, &Vantorel::iconDataItem, false, PageLogicalModel, 3, 1},
};

} // namespace

void Vantorel::createToolBox()
{
    auto* groupToolsDiagram = new FGWTabActionGroup(this);
    groupToolsDiagram->setObjectName(QStringLiteral("toolsDiagram"));

    groupTools->setEnabled(true);
    groupTools->setExclusive(true);

    for (const ToolEntry& entry : tools) {
        const QIcon icon = this->*entry.icon;
        QObject* parent = entry.grouped ? static_cast<QObject*>(groupToolsDiagram) : this;
        auto* tool = new FGWTabAction(parent, icon, tr(entry.label));
        this->*entry.member = tool;
        tool->setCheckable(true);
        QAction* mirrored = this->*entry.mirrors;
        tool->setSyncAction(mirrored);
        if (!entry.grouped)
            tool->setCheckable(false);
        // The editor wiring enables and connects the drawing-tool actions; the dock's tools follow
        // their enabled state, and a click triggers the drawing tool itself (vtbButtonGroupClicked).
        tool->setEnabled(mirrored->isEnabled());
        connect(mirrored, &QAction::changed, tool, [tool, mirrored] { tool->setEnabled(mirrored->isEnabled()); });
    }

    connect(groupTools, &QActionGroup::triggered, groupToolsDiagram, &FGWTabActionGroup::slotSyncSelected);
}

void Vantorel::createToolsDock()
{
    auto* dock = new QDockWidget(tr("Tools"), this);
    dock->setObjectName(tr("Tools"));
    auto* toolBox = new QToolBox(dock);

    // The window deletes the group (and the tools outside the tool-action group) with itself.
    buttonGroupTools = new QButtonGroup(this);
    buttonGroupTools->setExclusive(true);
    connect(buttonGroupTools, &QButtonGroup::buttonClicked, this, &Vantorel::vtbButtonGroupClicked);

    QGridLayout* layouts[PageCount];
    for (QGridLayout*& layout : layouts)
        layout = new QGridLayout();
    for (const ToolEntry& entry : tools) {
        if (entry.page != PageNone)
            layouts[entry.page]->addWidget(createToolButton(this->*entry.member), entry.row, entry.column);
    }
    int widest = 0;
    for (int page = 0; page < PageCount; ++page) {
        auto* widget = new QWidget();
        widget->setLayout(layouts[page]);
        widest = qMax(widest, widget->sizeHint().width());
        toolBox->addItem(widget, QIcon(), QLatin1String(pageTitles[page]));
    }
    // Every page's buttons side by side without a sideways scroll bar, beside a vertical one.
    toolBox->setMinimumWidth(widest + toolBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
        + 2 * toolBox->frameWidth() + 4);

    dock->setWidget(toolBox);
    addDockWidget(Qt::RightDockWidgetArea, dock, Qt::Vertical);
    dock->show();
}

QWidget* Vantorel::createToolButton(QAction* action)
{
    auto* button = new QToolButton();
    button->setDefaultAction(action);
    button->setCheckable(true);
    buttonGroupTools->addButton(button);

    auto* layout = new QGridLayout();
    layout->addWidget(button, 0, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(action->text()), 1, 0, Qt::AlignCenter);

    auto* widget = new QWidget();
    widget->setLayout(layout);
    return widget;
}

void Vantorel::vtbButtonGroupClicked(QAbstractButton* button)
{
    auto* toolButton = qobject_cast<QToolButton*>(button);
    auto* tool = toolButton ? qobject_cast<FGWTabAction*>(toolButton->defaultAction()) : nullptr;
    // Triggering the drawing tool checks it, as a pick from a menu does, and reaches the current
    // editor's drawing-mode or creation slot through the editor wiring. A tool that creates an
    // object at once is not checkable, and so its button never shows checked: it always triggers.
    if (tool && tool->getSyncAction() && (button->isChecked() || !tool->isCheckable()))
        tool->getSyncAction()->trigger();
    for (QAbstractButton* other : buttonGroupTools->buttons()) {
        if (other != button)
            other->setChecked(false);
    }
}

void Vantorel::slotSetArrowMode()
{
    actionToolArrow->setChecked(true);
    // The arrow has no button; checking its tool action unchecks the tool action shown so far,
    // so that the button of that one stays unchecked when its action changes later.
    toolArrow->setChecked(true);
    buttonGroupTools->setExclusive(false);
    for (QAbstractButton* button : buttonGroupTools->buttons())
        button->setChecked(false);
    buttonGroupTools->setExclusive(true);
}
