// The main window's menu bar and its sixteen tool bars; they only place the actions and the five
// format widgets.

#include "Vantorel.h"

#include "FGWBrushStyleListBox.h"
#include "FGWFont.h"
#include "FGWPenStyleListBox.h"
#include "SelectColorAction.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

// Adds the entries to a menu or tool bar; a null entry stands for a separator.
template<typename Target>
void addEntries(Target* target, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // The members are copied into the list when a caller builds it, so the actions have to
        // exist before createMenus and createToolBars run. A null pointer gives no error here,
        // just a separator. For example, {actionFind, actionFindNext, nullptr, actionGotoLine}
        // gives two entries, a separator and a third entry.
        if (action)
            target->addAction(action);
        else
            target->addSeparator();
    }
}

} // namespace

// One list feeds both the "Data Source" menu and the tool bar of that name, which keeps their
// order and separators alike. Both show the same QAction objects, so the enabling done in
// setQueryRunning and slotTransactionStatusChanged reaches the menu and the bar together.
QList<QAction*> Vantorel::getDataSourceEntries() const
{
    return {actionExecute, actionExecuteToFile, actionStopQuery, actionExecuteNP, actionExecuteAll, actionCommit,
        actionRollback, nullptr, actionShowSchemas, actionShowTables, actionShowViews, actionShowColumns,
        actionShowIndexes, actionShowPrimaryKey, actionShowForeignKeys, actionShowSpecialColumns,
        actionShowProcedures, actionShowProcedureColumns, actionShowDataTypes, nullptr, actionODBCAdministrator};
}

// Menus appear on the bar in the order of the addMenu calls. A submenu is filled first and then
// inserted between two addEntries calls on its parent, as its place there depends on when it is
// added. menuFile and menuWindow are kept as members, the other menus in locals.
void Vantorel::createMenus()
{
    QMenuBar* bar = menuBar();
    auto addMenu = [this, bar](const QString& title) {
        // The window is the parent because QMenuBar::addMenu does not take ownership of a menu
        // passed to it; the menu is deleted with the window.
        auto* menu = new QMenu(title, this);
        bar->addMenu(menu);
        return menu;
    };

    // Built directly rather than through the lambda, which would also put it on the menu bar as a
    // top-level menu.
    auto* menuExport = new QMenu(QStringLiteral("Export"), this);
    addEntries(menuExport, {actionExportBitmap, actionExportSvg, actionExportHtml});

    menuFile = addMenu(QStringLiteral("&File"));
    addEntries(menuFile, {actionNew, actionOpen, actionSave, actionSaveAs, actionClose, actionCloseAll, nullptr,
                             actionOpenWorkspace, actionSaveWorkspace, actionSaveWorkspaceAs, actionCloseWorkspace,
                             nullptr, actionInsertFile});
    menuFile->addMenu(menuExport);
    // The closing null entry puts a separator behind Quit. QMenu by default hides a separator at
    // its end, so it shows once further actions follow.
    addEntries(menuFile, {actionPageSetup, actionPrint, actionPrintReport, actionPreferences, nullptr, actionQuit,
                             nullptr});
    // The signal also arrives for the fixed entries and those of the Export submenu. Without the
    // membership test, an action that carries no data would reach slotFileMenuActivated as 0,
    // since toInt() of an empty QVariant gives 0.
    connect(menuFile, &QMenu::triggered, this, [this](QAction* action) {
        if (recentFileActions.contains(action))
            slotFileMenuActivated(action->data().toInt());
    });

    auto* menuSelect = new QMenu(QStringLiteral("Select"), this);
    addEntries(menuSelect, {actionSelectLines, actionSelectArcs, actionSelectRectangles, actionSelectEllipses,
                               actionSelectTexts, actionSelectTitles, actionSelectImages, nullptr, actionSelectTables,
                               actionSelectTablesDerived, actionSelectViews, actionSelectReferences,
                               actionSelectInherits, nullptr, actionSelectEntities, actionSelectRelationships,
                               actionSelectAssociations, actionSelectAssociationLinks,
                               actionSelectInheritanceLinks});
    QMenu* menuEdit = addMenu(QStringLiteral("&Edit"));
    addEntries(menuEdit,
        {actionUndo, actionRedo, nullptr, actionCut, actionCopy, actionPaste, nullptr, actionSelectAll, actionSelectNone});
    menuEdit->addMenu(menuSelect);
    // The leading null entry separates the Select submenu, just inserted, from Indent.
    addEntries(menuEdit, {nullptr, actionIndent, actionUnindent, actionCompleteWord, nullptr, actionInsertFileComment,
                             actionInsertStatementComment, nullptr, actionDelete});

    addEntries(addMenu(QStringLiteral("&Search")),
        {actionFind, actionFindNext, nullptr, actionGotoLine, nullptr, actionReplace});

    auto* menuHide = new QMenu(QStringLiteral("Hide"), this);
    addEntries(menuHide, {actionHideLines, actionHideRectangles, actionHideEllipses, actionHideArcs, actionHideTexts,
                             actionHideTitles, actionHideImages, nullptr, actionHideTables, actionHideTablesDerived,
                             actionHideViews, actionHideReferences, actionHideInherits, nullptr, actionHideEntities,
                             actionHideRelationships, actionHideAssociations, actionHideAssociationLinks,
                             actionHideInheritanceLinks});
    QMenu* menuView = addMenu(QStringLiteral("&View"));
    addEntries(menuView, {actionZoomIn, actionZoomOut, actionPageBreaks});
    menuView->addMenu(menuHide);
    addEntries(menuView, {actionGrid, actionLineNumbers, actionSelectionMargin});

    addEntries(addMenu(QStringLiteral("&Tools")),
        {actionToolArrow, nullptr, actionToolText, actionToolTitle, actionToolLine, actionToolArc,
            actionToolRectangle, actionToolEllipse, actionToolImage, actionToolTable, actionToolTableDerived,
            actionToolView, actionToolReference, actionToolInherit, actionToolPMRule, actionToolPMDomain,
            actionToolSequence, actionToolProcedure, actionToolFunction, actionToolTrigger, actionToolEntity,
            actionToolRelationship, actionToolAssociation, actionToolAssociationLink, actionToolInheritanceLink,
            actionToolLMRule, actionToolLMDomain, actionToolDataItem});
    addEntries(addMenu(QStringLiteral("&Model")),
        {actionModelProperties, actionValidate, actionCreatePhysicalModel, actionCreateLogicalModel});
    // The mnemonic is Y because S already belongs to Search; likewise Data Source below takes A,
    // as D belongs to Database. A new menu needs a letter that is still free.
    addEntries(addMenu(QStringLiteral("S&ymbol")),
        {actionSymbolProperties, actionAdjustToText, actionToFront, actionToBack});
    addEntries(addMenu(QStringLiteral("&Database")), {actionDatabaseCreate, actionDatabaseReverse, actionImport});
    addEntries(addMenu(QStringLiteral("D&ata Source")), getDataSourceEntries());

    menuWindow = addMenu(QStringLiteral("&Window"));
    createWindowCommands();
    // The slot runs each time the menu is about to open, so its work is repeated per opening and
    // not done once here.
    connect(menuWindow, &QMenu::aboutToShow, this, &Vantorel::slotCreateWindowMenu);

    bar->addSeparator();
    addEntries(addMenu(QStringLiteral("&Help")), {actionAbout, actionHelp});
}

// Creates the widgets that FormatBlocker, loadFormatDefaults and syncFormatToolBar use without a
// null check, so it must run before any of them. Bars are laid out in the order they are added,
// and each addToolBarBreak starts a new row: Font and Line end the first row, Fill starts the
// second and Data Source the third.
void Vantorel::createToolBars()
{
    auto addBar = [this](const QString& title) {
        QToolBar* bar = addToolBar(title);
        // QMainWindow's saveState and restoreState identify a tool bar by its object name, so each
        // title has to stay unique among the bars.
        bar->setObjectName(title);
        return bar;
    };
    // A colour action stands first on its bar; its button drops its colour menu down.
    auto addColorAction = [](QToolBar* bar, hkwidgets::SelectColorAction* action) {
        bar->addAction(action);
        // The action must already be on the bar: widgetForAction finds the button made by
        // addAction and returns null for an action the bar does not hold.
        action->setupWidget(bar->widgetForAction(action));
    };

    addEntries(addBar(tr("File")), {actionNew, actionOpen, actionSave, actionPrint});
    addEntries(addBar(tr("Edit")),
        {actionUndo, actionRedo, actionCut, actionCopy, actionPaste, nullptr, actionDelete, nullptr, actionIndent,
            actionUnindent, nullptr, actionSelectAll, actionSelectNone, nullptr, actionInsertFileComment,
            actionInsertStatementComment});

    QToolBar* barFont = addBar(tr("Font"));
    addColorAction(barFont, actionFontColor);
    fontChooser = new FGWFont(barFont);
    barFont->addWidget(fontChooser);

    QToolBar* barLine = addBar(tr("Line"));
    addColorAction(barLine, actionLineColor);
    comboLineStyle = new FGWPenStyleListBox(barLine, true);
    barLine->addWidget(comboLineStyle);
    spinLineWidth = new QSpinBox(barLine);
    // showLine relies on this range to clamp what it is given: a pen width of 0 shows as 1, and a
    // stored default of 25 shows as 10.
    spinLineWidth->setRange(1, 10);
    spinLineWidth->setSingleStep(1);
    barLine->addWidget(spinLineWidth);
    addToolBarBreak();

    QToolBar* barFill = addBar(tr("Fill"));
    addColorAction(barFill, actionFillColor);
    comboFillStyle = new FGWBrushStyleListBox(barFill, true);
    barFill->addWidget(comboFillStyle);

    QToolBar* barView = addBar(tr("View"));
    addEntries(barView, {actionZoomIn, actionZoomOut});
    comboZoom = new QComboBox(barView);
    // An editable combo has a line edit; otherwise lineEdit() is null, and FormatBlocker and
    // syncFormatToolBar use it unchecked. It also has to come before setEditText, which acts on
    // that line edit.
    comboZoom->setEditable(true);
    comboZoom->addItems({QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("All"),
        QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
        QStringLiteral("200%"), QStringLiteral("300%")});
    // Filling an empty combo makes its first item, "Width", current. This replaces the shown text
    // and leaves the current index at 0, so the index does not tell the zoom shown.
    comboZoom->setEditText(QStringLiteral("100%"));
    comboZoom->setToolTip(tr("select a <b>zoom</b> level from the list or enter in a specific number"));
    barView->addWidget(comboZoom);

    // The separator divides the two groups that slotAlign combines, one horizontal and one
    // vertical flag. createMenus places none of these actions in a menu, nor those of the "Objects
    // ObjAlign" bar.
    addEntries(addBar(tr("Align")), {actionAlignLeft, actionAlignHCenter, actionAlignRight, nullptr, actionAlignTop,
                                        actionAlignVCenter, actionAlignBottom});
    addEntries(addBar(tr("Arrange")), {actionToFront, actionToBack});
    addEntries(addBar(tr("Objects ObjAlign")),
        {actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight, nullptr, actionObjAlignTop,
            actionObjAlignVCenter, actionObjAlignBottom});
    addEntries(addBar(tr("Database")), {actionDatabaseCreate, actionDatabaseReverse});
    addEntries(addBar(tr("Model")), {actionModelProperties, actionShowDependencies, actionValidate,
                                        actionCreatePhysicalModel, actionCreateLogicalModel});
    // The Arrow, Diagram, Physical Model and Logical Model bars together repeat the Tools menu, 1
    // + 7 + 11 + 8 = 27 actions, in the same order within each bar. A new tool has to be added to
    // the menu's list and to one of these.
    addEntries(addBar(tr("Logical Model")),
        {actionToolEntity, actionToolRelationship, actionToolAssociation, actionToolAssociationLink,
            actionToolInheritanceLink, actionToolLMRule, actionToolLMDomain, actionToolDataItem});
    addToolBarBreak();

    addEntries(addBar(tr("Data Source")), getDataSourceEntries());
    addEntries(addBar(tr("Arrow")), {actionToolArrow});
    addEntries(addBar(tr("Diagram")), {actionToolText, actionToolTitle, actionToolLine, actionToolArc,
                                          actionToolRectangle, actionToolEllipse, actionToolImage});
    addEntries(addBar(tr("Physical Model")),
        {actionToolTable, actionToolTableDerived, actionToolView, actionToolReference, actionToolInherit,
            actionToolPMRule, actionToolPMDomain, actionToolSequence, actionToolProcedure, actionToolFunction,
            actionToolTrigger});
}
