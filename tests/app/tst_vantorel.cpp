// The main window: the 151 actions with their texts, shortcuts, icons and start states, the menus
// and tool bars, the Window menu over open editors, closing pages, the recent-file list across a
// restart and as its entries are chosen, and opening files by their suffix.
#include "VtTest.h"

#include "MVCEditor.h"
#include "ModalSeam.h"
#include "SQLFile.h"
#include "SelectColorAction.h"
#include "TabWidget.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "WindowUser.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

namespace {

// What one action must look like in a window just built. actions_data() turns each row into one
// run of actions(); whether the action is enabled or checked is not in the row but follows from
// its name being in the two lists after the table.
struct ActionRow
{
    // Object name, matched exactly by findChildren; it is also the tag of the data row, so a
    // single action can be run from the command line.
    const char* name;
    const char* text;
    // Read by QKeySequence, which ignores case, so "CTRL+PgDown" and "Ctrl+PgDown" mean the same
    // keys; an empty string gives the empty sequence of an action without a shortcut.
    const char* shortcut;
    // Compared with isIconVisibleInMenu() in every run; that the action really has a picture is
    // checked only when the resource bundle holds the picture files.
    bool icon;
};

// The plain actions; Undo, Redo and the three colour actions complete the 151.
const ActionRow actionRows[] = {
    {"actionNew", "&New", "Ctrl+N", true},
    {"actionOpen", "&Open...", "Ctrl+O", true},
    {"actionSave", "&Save", "Ctrl+S", true},
    {"actionSaveAs", "Save &As...", "", false},
    {"actionClose", "&Close", "Ctrl+Alt+F4", false},
    {"actionCloseAll", "Close All", "", false},
    {"actionOpenWorkspace", "Open Workspace...", "Shift+F2", false},
    {"actionSaveWorkspace", "Save Workspace", "Shift+F3", false},
    {"actionSaveWorkspaceAs", "Save Workspace As...", "", false},
    {"actionCloseWorkspace", "Close Workspace", "Shift+F4", false},
    {"actionInsertFile", "&Insert a file...", "", false},
    {"actionExportBitmap", "Export to a &Bitmap file...", "", false},
    {"actionExportSvg", "Export to &SVG file...", "", false},
    {"actionExportHtml", "Export to a set of &HTML files...", "", false},
    {"actionPageSetup", "Page Set&up", "", false},
    {"actionPrint", "&Print...", "Ctrl+P", true},
    {"actionPrintReport", "Print Repor&t...", "", false},
    {"actionPreferences", "P&references...", "", true},
    {"actionQuit", "&Quit", "Ctrl+Q", false},
    {"actionCut", "&Cut", "Ctrl+X", true},
    {"actionCopy", "&Copy", "Ctrl+C", true},
    {"actionPaste", "&Paste", "Ctrl+V", true},
    {"actionSelectAll", "Select &All", "Ctrl+A", true},
    {"actionSelectNone", "S&elect None", "", true},
    {"actionSelectLines", "Lines", "", true},
    {"actionSelectArcs", "Arcs", "", true},
    {"actionSelectRectangles", "Rectangles", "", true},
    {"actionSelectEllipses", "Ellipses", "", true},
    {"actionSelectTexts", "Texts", "", true},
    {"actionSelectTitles", "Titles", "", true},
    {"actionSelectImages", "Images", "", true},
    {"actionSelectTables", "Tables", "", true},
    {"actionSelectTablesDerived", "Tables Derived", "", true},
    {"actionSelectViews", "Views", "", true},
    {"actionSelectReferences", "References", "", true},
    {"actionSelectInherits", "Inherits", "", true},
    {"actionSelectEntities", "Entities", "", true},
    {"actionSelectRelationships", "Relationships", "", true},
    {"actionSelectAssociations", "Associations", "", true},
    {"actionSelectAssociationLinks", "Association Links", "", true},
    {"actionSelectInheritanceLinks", "Inheritance Links", "", true},
    {"actionIndent", "&Indent", "Ctrl+I", true},
    {"actionUnindent", "&Unindent", "Ctrl+U", true},
    {"actionCompleteWord", "Complete &Word", "Alt+Right", false},
    {"actionInsertFileComment", "Insert File Comment", "Ctrl+Alt+F", true},
    {"actionInsertStatementComment", "Insert Statement Comment", "Ctrl+Alt+S", true},
    {"actionDelete", "&Delete", "Del", true},
    {"actionHideLines", "Lines", "", true},
    {"actionHideRectangles", "Rectangles", "", true},
    {"actionHideEllipses", "Ellipses", "", true},
    {"actionHideArcs", "Arcs", "", true},
    {"actionHideTexts", "Texts", "", true},
    {"actionHideTitles", "Titles", "", true},
    {"actionHideImages", "Images", "", true},
    {"actionHideTables", "Tables", "", true},
    {"actionHideTablesDerived", "Tables Derived", "", true},
    {"actionHideViews", "Views", "", true},
    {"actionHideReferences", "References", "", true},
    {"actionHideInherits", "Inherits", "", true},
    {"actionHideEntities", "Entities", "", true},
    {"actionHideRelationships", "Relationships", "", true},
    {"actionHideAssociations", "Associations", "", true},
    {"actionHideAssociationLinks", "Association Links", "", true},
    {"actionHideInheritanceLinks", "Inheritance Links", "", true},
    {"actionFind", "&Find...", "Ctrl+F", true},
    {"actionFindNext", "Find &Next", "F3", true},
    {"actionGotoLine", "&Goto Line...", "", false},
    {"actionReplace", "&Replace...", "Ctrl+H", true},
    {"actionZoomIn", "Zoom &In", "", true},
    {"actionZoomOut", "Zoom &Out", "", true},
    {"actionPageBreaks", "Page &Breaks", "", false},
    {"actionGrid", "&Grid...", "", false},
    {"actionLineNumbers", "&Line Numbers", "", false},
    {"actionSelectionMargin", "&Selection &Margin", "", false},
    {"actionAlignLeft", "Left", "", true},
    {"actionAlignHCenter", "Center Horizontaly", "", true},
    {"actionAlignRight", "Right", "", true},
    {"actionAlignTop", "Top", "", true},
    {"actionAlignVCenter", "Center Vertically", "", true},
    {"actionAlignBottom", "Bottom", "", true},
    {"actionObjAlignLeft", "Left", "", true},
    {"actionObjAlignHCenter", "Center Horizontaly", "", true},
    {"actionObjAlignRight", "Right", "", true},
    {"actionObjAlignTop", "Top", "", true},
    {"actionObjAlignVCenter", "Center Vertically", "", true},
    {"actionObjAlignBottom", "Bottom", "", true},
    {"actionSymbolProperties", "&Properties...", "", true},
    {"actionAdjustToText", "Adjust to Text", "Ctrl+J", false},
    {"actionToFront", "To &Front", "", true},
    {"actionToBack", "To &Back", "", true},
    {"actionToolArrow", "&Arrow", "", true},
    {"actionToolText", "&Text", "", true},
    {"actionToolTitle", "T&itle", "", true},
    {"actionToolLine", "&Line", "", true},
    {"actionToolArc", "&Arc", "", true},
    {"actionToolRectangle", "&Rectangle", "", true},
    {"actionToolEllipse", "&Ellipse", "", true},
    {"actionToolImage", "&Image", "", true},
    {"actionToolTable", "&Table", "", true},
    {"actionToolTableDerived", "Ta&ble Inherited", "", true},
    {"actionToolView", "&View", "", true},
    {"actionToolReference", "&Reference", "", true},
    {"actionToolInherit", "&Inherit", "", true},
    {"actionToolPMRule", "&Rule", "", true},
    {"actionToolPMDomain", "&Domain", "", true},
    {"actionToolSequence", "&Sequence", "", true},
    {"actionToolProcedure", "&Procedure", "", true},
    {"actionToolFunction", "Function", "", true},
    {"actionToolTrigger", "&Trigger", "", true},
    {"actionToolEntity", "&Entity", "", true},
    {"actionToolRelationship", "&Relationship", "", true},
    {"actionToolAssociation", "&Association", "", true},
    {"actionToolAssociationLink", "Association &Link", "", true},
    {"actionToolInheritanceLink", "Inheritance Li&nk", "", true},
    {"actionToolLMRule", "&Rule", "", true},
    {"actionToolLMDomain", "&Domain", "", true},
    {"actionToolDataItem", "&Data Item", "", true},
    {"actionModelProperties", "&Properties", "", true},
    {"actionShowDependencies", "&Dependencies", "", true},
    {"actionValidate", "&Validate", "", true},
    {"actionCreatePhysicalModel", "Create PhysicalModel...", "", true},
    {"actionCreateLogicalModel", "Create Logical Model...", "", true},
    {"actionDatabaseCreate", "&Create", "", true},
    {"actionDatabaseReverse", "&Reverse Engineer", "", true},
    {"actionImport", "Import tables", "", true},
    {"actionShowSchemas", "Sc&hemas", "", true},
    {"actionShowTables", "&Tables", "", true},
    {"actionShowViews", "&Views", "", true},
    {"actionShowColumns", "Co&lumns", "", true},
    {"actionShowIndexes", "&Indexes", "", true},
    {"actionShowPrimaryKey", "&Primary Key", "", true},
    {"actionShowForeignKeys", "&Foreign Keys", "", true},
    {"actionShowSpecialColumns", "Sp&ecial Columns", "", true},
    {"actionShowProcedures", "&Procedures", "", true},
    {"actionShowProcedureColumns", "P&rocedure Column", "", true},
    {"actionShowDataTypes", "&Data Types", "", true},
    {"actionExecute", "&Execute", "Ctrl+R", true},
    {"actionExecuteToFile", "&Execute to File", "F9", true},
    {"actionStopQuery", "Stop &Query", "", true},
    {"actionExecuteNP", "Fetch next page", "CTRL+PgDown", true},
    {"actionExecuteAll", "Fetch all pages", "", true},
    {"actionCommit", "Commit", "", true},
    {"actionRollback", "Rollback", "", true},
    {"actionODBCAdministrator", "ODBC &Administrator...", "", true},
    {"actionAbout", "&About...", "", false},
    {"actionHelp", "Vantorel Help...", "F1", false},};

// The actions that respond with no editor current (Undo and Redo follow the undo manager).
const char* const enabledAtStart[] = {"actionNew", "actionOpen", "actionOpenWorkspace", "actionSaveWorkspace",
    "actionSaveWorkspaceAs", "actionCloseWorkspace", "actionPreferences", "actionQuit", "actionODBCAdministrator",
    "actionAbout", "actionHelp"};
// Being absent from this list is a requirement too: actions() expects each action not named here
// to be unchecked, as it expects each one not named in enabledAtStart to be disabled.
const char* const checkedAtStart[] = {"actionToolArrow", "actionPageBreaks", "actionLineNumbers", "actionSelectionMargin"};

// Whether the picture files are in the program's resource bundle; the icon checks wait for them.
bool picturesPresent()
{
    // One picture is probed to stand for the whole set.
    return QFile::exists(QStringLiteral(":/Arrow16x16.png"));
}

// Writes the text as UTF-8, replacing a file of that name; its folder must exist already. A failed
// QVERIFY marks the test as failed but returns from this helper only, so the caller runs on.
void writeText(const QString& name, const QString& text)
{
    // A local on purpose: its destructor flushes and closes the file, so the whole text is on disk
    // when the window opens it.
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Separators come out as "---" and the ampersands of the texts are kept, so a test can check an
// entry's place, its words and its mnemonic in one comparison.
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

} // namespace

// Each case builds its own window, so nothing but the settings and the files on disk can pass from
// one window to another. Many of the window's slots are called by name through
// QMetaObject::invokeMethod; a renamed slot therefore still compiles here and shows up only when
// the test runs. Window and test share a thread, so such a call has finished when invokeMethod
// returns.
class TestVantorel : public QObject
{
    Q_OBJECT

    QString dir;

    // Three SQL files open in the workspace, "one" current last.
    QStringList openThreeFiles(Vantorel* window)
    {
        // The order of opening is the order of the pages: three.sql is the first page, two.sql the
        // next and one.sql the last and current one. windowMenu, closePages and
        // closeRefusedKeepsWindow rely on this.
        QStringList names;
        for (const char* base : {"three", "two", "one"}) {
            const QString name = dir + QLatin1Char('/') + QLatin1String(base) + QStringLiteral(".sql");
            writeText(name, QStringLiteral("select 1;\n"));
            window->slotOpen(name);
            names << name;
        }
        return names;
    }

    // Has the window fill its Window menu for the pages open now and returns the actions. The menu
    // is empty in a new window, and the list returned is a snapshot, so call this again after a
    // page has been added or removed.
    QList<QAction*> windowMenuEntries(Vantorel* window)
    {
        QMetaObject::invokeMethod(window, "slotCreateWindowMenu");
        return window->menuWindow->actions();
    }

private slots:
    void initTestCase()
    {
        // A QSettings built without arguments finds its store by these two names, so they are set
        // before init() makes the first one. The test and the window then read and write the same
        // settings.
        QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));
        QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    }

    void init()
    {
        // Qt Test calls init() before each data row as well as before each plain case, so the
        // recent files that one row of recentEntryComesFirstOnce leaves behind do not reach the
        // next row.
        dir = vttest::freshHome();
        // The settings' folder is fixed at their first use in the process: start each case empty.
        QSettings().clear();
    }

    void actions_data()
    {
        // The columns must keep the order in which the row values are streamed below, and the
        // names and types that actions() fetches.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("icon");
        for (const ActionRow& row : actionRows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromUtf8(row.text)
                                    << QString::fromLatin1(row.shortcut) << row.icon;
    }

    // Builds a new window for each row and compares one action with it. States are checked before
    // anything is opened, so they are the states of a window without a current editor.
    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(bool, icon);
        Vantorel window;
        // The search goes through all descendants. The size check catches a missing action as well
        // as a second one of the same name, and it must come before first(), which needs a list
        // that is not empty.
        const QList<QAction*> found = window.findChildren<QAction*>(name);
        QCOMPARE(found.size(), 1);
        QAction* action = found.first();
        // The action must belong to the window itself, not to a menu or tool bar that shows it.
        QCOMPARE(action->parent(), &window);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(action->isIconVisibleInMenu(), icon);

        // The expected state is true only if the name is in the list: actionQuit must be enabled,
        // while actionCut, which is not listed, must be disabled.
        bool enabled = false;
        for (const char* n : enabledAtStart)
            enabled = enabled || name == QLatin1String(n);
        QCOMPARE(action->isEnabled(), enabled);
        // Checked and enabled are independent: actionPageBreaks is in this list but not in the
        // other, so it must start checked and disabled.
        bool checked = false;
        for (const char* n : checkedAtStart)
            checked = checked || name == QLatin1String(n);
        QCOMPARE(action->isChecked(), checked);

        // Without the picture files only this part is left out; the text, shortcut and state
        // checks above have already run for the row.
        if (icon && picturesPresent()) {
            QVERIFY(!action->icon().isNull());
            QVERIFY(!action->icon().pixmap(16, 16, QIcon::Normal).isNull());
        }
    }

    // Checks the number of actions as a whole, which the rows of actions() cannot do: an action
    // added to the window without a row in the table would otherwise go unnoticed.
    void allActions()
    {
        Vantorel window;
        // A set of pointers, so an action is counted once however often it is inserted.
        QSet<QAction*> all;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->objectName().startsWith(QLatin1String("action")))
                all.insert(action);
        }
        // The 146 rows of the table plus Undo and Redo. The prefix keeps out other child actions,
        // and also the colour actions, whose object names do not start with "action".
        QCOMPARE(all.size(), 148);
        // These three are reached through the window's members. Since the set ignores duplicates,
        // growing from 148 to 151 shows that they are three different actions and that none of
        // them was counted before.
        for (hkwidgets::SelectColorAction* color : {window.actionFontColor, window.actionLineColor, window.actionFillColor}) {
            QVERIFY(color);
            QVERIFY(!color->isEnabled());
            all.insert(color);
        }
        QCOMPARE(all.size(), 151);
        QCOMPARE(window.actionFontColor->objectName(), QStringLiteral("slotApplyFontColor"));
        QCOMPARE(window.actionLineColor->getKind(), 1);
        QCOMPARE(window.actionFillColor->getKind(), 2);
        // Undo and Redo have no row in the table, so their shortcuts are checked here.
        QCOMPARE(window.actionUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(window.actionRedo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));

        // Built from key codes instead of text, these two confirm that the strings "F9" and
        // "CTRL+PgDown" in the table were read as the keys meant.
        QCOMPARE(window.actionExecuteToFile->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(window.actionExecuteNP->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        // The status bar shows the tip's words; the picture stays in the What's This text.
        QCOMPARE(window.actionOpen->statusTip(), QStringLiteral("open an existing file"));
        // In the What's This text the spaces of the tip are written as &nbsp; after the image tag;
        // the status tip checked before it holds the same words with plain spaces.
        QCOMPARE(window.actionOpen->whatsThis(),
            QStringLiteral("<img src=\"FGWopen\"/>&nbsp;open&nbsp;an&nbsp;existing&nbsp;file"));
        // Covers each action below the window, including those without the "action" prefix, so no
        // status tip may show a tag or an entity as raw text. The message names the action that
        // fails.
        for (QAction* action : window.findChildren<QAction*>())
            QVERIFY2(!action->statusTip().contains(QLatin1Char('<')) && !action->statusTip().contains(QLatin1String("&nbsp;")),
                qPrintable(action->objectName() + QLatin1String(": ") + action->statusTip()));
        QVERIFY(!window.groupAlignHorizontal->isEnabled());
        QVERIFY(!window.groupAlignVertical->isEnabled());
        // The group's own flag says nothing about its members: the group is enabled, yet the tools
        // in it start disabled, as none of them is in enabledAtStart.
        QVERIFY(window.groupTools->isEnabled());
        // As many as the table has rows beginning with "actionTool", from the arrow to the data
        // item.
        QCOMPARE(window.groupTools->actions().size(), 27);
        QVERIFY(window.groupTools->isExclusive());
    }

    // Selecting one tool must release the one before it, so that there is a single current tool.
    void toolsStayExclusive()
    {
        Vantorel window;
        // trigger() does nothing on a disabled action, and the tools start disabled, so they are
        // enabled first.
        for (QAction* action : window.groupTools->actions())
            action->setEnabled(true);
        // The arrow is checked from the start; choosing it again must leave it checked, as an
        // exclusive group does not let its checked action be switched off by itself.
        window.actionToolArrow->trigger();
        QVERIFY(window.actionToolArrow->isChecked());
        window.actionToolTable->trigger();
        QVERIFY(window.actionToolTable->isChecked());
        QVERIFY(!window.actionToolArrow->isChecked());
        // The group must agree with the actions' own flags about which tool is current.
        QCOMPARE(window.groupTools->checkedAction(), window.actionToolTable);
    }

    void iconsOfTools()
    {
        if (!picturesPresent())
            QSKIP("the pictures are not in the resource bundle");
        // Copies of one QIcon share their cacheKey, while two icons loaded separately from the
        // same file have different ones, so equal keys prove that the icon is shared and not just
        // that it looks alike.
        Vantorel window;
        // One shared icon serves the tool, its select and hide actions and the catalog action.
        QCOMPARE(window.actionToolTable->icon().cacheKey(), window.iconTable.cacheKey());
        QCOMPARE(window.actionShowTables->icon().cacheKey(), window.iconTable.cacheKey());
        // A greyed picture must be available too, since the tools start disabled.
        QVERIFY(!window.iconTable.pixmap(16, 16, QIcon::Disabled).isNull());
    }

    void menusAndToolBars()
    {
        Vantorel window;
        // Same mapping as menuTexts, written out because a QMenuBar is not a QMenu. The separator
        // before Help is part of the expected list.
        QStringList titles;
        for (QAction* action : window.menuBar()->actions())
            titles << (action->isSeparator() ? QStringLiteral("---") : action->text());
        QCOMPARE(titles,
            QStringList({"&File", "&Edit", "&Search", "&View", "&Tools", "&Model", "S&ymbol", "&Database",
                "D&ata Source", "&Window", "---", "&Help"}));
        // The settings were cleared, so there are no recent files and the File menu ends with the
        // separator after Quit. Recent entries come behind that separator, which is why other
        // cases read them from the end of the menu.
        const QStringList file = menuTexts(window.menuFile);
        QCOMPARE(file.first(), QStringLiteral("&New"));
        QCOMPARE(file.last(), QStringLiteral("---"));
        QCOMPARE(file.at(file.size() - 2), QStringLiteral("&Quit"));
        // The Window menu has no entries until slotCreateWindowMenu runs.
        QVERIFY(window.menuWindow->actions().isEmpty());

        QStringList bars;
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            bars << bar->windowTitle();
        // Counts tool bars at any depth below the window. The titles collected here are the
        // visible ones, whereas the break checks below look the bars up by object name.
        QCOMPARE(bars.size(), 16);
        QVERIFY(bars.contains(QStringLiteral("Objects ObjAlign")));
        // toolBarBreak() is true for a bar that begins a new row: Fill and Data Source do, View
        // continues the row it is in.
        QVERIFY(window.toolBarBreak(window.findChild<QToolBar*>(QStringLiteral("Fill"))));
        QVERIFY(window.toolBarBreak(window.findChild<QToolBar*>(QStringLiteral("Data Source"))));
        QVERIFY(!window.toolBarBreak(window.findChild<QToolBar*>(QStringLiteral("View"))));
    }

    void statusBarAtStart()
    {
        Vantorel window;
        // The first start fills most of the screen.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // With no stored settings the size is nine tenths of the free screen area, in whole
        // pixels: a width of 1366 gives 12294 / 10 = 1229. The multiplication must come first,
        // because 9 / 10 alone is 0 in integers.
        QCOMPARE(window.size(), QSize(available.width() * 9 / 10, available.height() * 9 / 10));
        QCOMPARE(window.labelRows->text(), QStringLiteral("Rows: 0"));
        QCOMPARE(window.labelCols->text(), QStringLiteral("Cols: 0"));
        QCOMPARE(window.labelLine->text(), QStringLiteral("Line: 0"));
        QCOMPARE(window.labelColumn->text(), QStringLiteral("Col: 0"));
        QCOMPARE(window.labelOverwrite->text(), QStringLiteral("INS"));
        QCOMPARE(window.dockWidgetArea(window.dockOutput), Qt::BottomDockWidgetArea);
        QCOMPARE(window.dockWidgetArea(window.dockPanner), Qt::LeftDockWidgetArea);
        // With no document open there is nothing to zoom, yet the box already shows 100%.
        QVERIFY(!window.comboZoom->isEnabled());
        QCOMPARE(window.comboZoom->currentText(), QStringLiteral("100%"));
        QCOMPARE(window.comboZoom->count(), 9);
    }

    // Follows the progress bar through a job of four steps that is ended early, after two updates.
    void progress()
    {
        Vantorel window;
        QMetaObject::invokeMethod(&window, "slotInitializeProgress", Q_ARG(int, 4));
        QMetaObject::invokeMethod(&window, "slotUpdateProgress");
        QMetaObject::invokeMethod(&window, "slotUpdateProgress");
        // Two updates must give 1 and not 2, as for a bar that starts at its reset value of -1 and
        // goes to 0 and then to 1.
        QCOMPARE(window.progressBar->value(), 1);
        // Done, the bar is empty again: no full bar stays in the status bar after the work.
        QMetaObject::invokeMethod(&window, "slotDoneProgress");
        // One below the minimum is the value QProgressBar takes on reset(), where it shows no
        // progress at all; a value equal to the minimum would count as 0% done.
        QCOMPARE(window.progressBar->value(), window.progressBar->minimum() - 1);
    }

    // Follows the Window menu from no pages to three, then through a page without a document and
    // an entry that outlives its page.
    void windowMenu()
    {
        Vantorel window;
        QList<QAction*> entries = windowMenuEntries(&window);
        // The six window commands, then the commands that reach the docks and the document, each
        // group between separators, then the pages.
        const int pagesFrom = 15;
        // Counted from 0: a separator, the window commands at 1 to 6, a separator at 7, the Go to
        // commands at 8 to 13 and a separator at 14. The first page therefore has index 15.
        QCOMPARE(entries.size(), pagesFrom);
        QVERIFY(entries.first()->isSeparator());
        QVERIFY(entries.at(7)->isSeparator());
        QVERIFY(entries.last()->isSeparator());
        // Without a page the six window commands have nothing to act on, so they are disabled.
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!entries.at(i)->isEnabled());
        QStringList docks;
        // Text and shortcut are joined so that one comparison covers both. toString() uses the
        // portable form by default, so "Alt+1" reads the same under any language.
        for (int i = 8; i < 14; ++i)
            docks << entries.at(i)->text() + QLatin1Char(' ') + entries.at(i)->shortcut().toString();
        QCOMPARE(docks,
            QStringList({"Go to &Browser Alt+1", "Go to O&utput Alt+2", "Go to &Properties Alt+3",
                "Go to Tool&s Alt+4", "Go to P&anner Alt+5", "Go to &Document Alt+0"}));

        openThreeFiles(&window);
        QCOMPARE(window.tabWidget->pageCount(), 3);
        // A document's page keeps its document's name, whatever title it is given.
        window.tabWidget->setPageTitle(window.tabWidget->lastPage(), QString());
        // Fetched again, because the entries taken before the files were opened contain no pages.
        // The last page's title was just emptied, and its entry must still read one.sql.
        entries = windowMenuEntries(&window);
        QCOMPARE(entries.size(), pagesFrom + 3);
        QStringList texts;
        QList<bool> checked;
        // Indexes 15, 16 and 17 hold the pages in page order. Only the entry of the current page,
        // the one opened last, carries the check mark.
        for (int i = pagesFrom; i < pagesFrom + 3; ++i) {
            texts << entries.at(i)->text();
            checked << entries.at(i)->isChecked();
        }
        QCOMPARE(texts, QStringList({"three.sql", "two.sql", "one.sql"}));
        QCOMPARE(checked, QList<bool>({false, false, true}));
        QCOMPARE(window.currentEditor, window.tabWidget->lastPage());
        // A page without a document or a title is listed as untitled.
        {
            // The page is a local widget that dies at the closing brace, so it is taken out of the
            // tab widget before that. The fetch after the removal also shows that its entry goes
            // away with it.
            QWidget other;
            window.tabWidget->addPage(&other, QString());
            entries = windowMenuEntries(&window);
            QCOMPARE(entries.size(), pagesFrom + 4);
            QCOMPARE(entries.at(pagesFrom + 3)->text(), QStringLiteral("(untitled)"));
            window.tabWidget->removePage(&other);
            entries = windowMenuEntries(&window);
            QCOMPARE(entries.size(), pagesFrom + 3);
        }

        // Index 15 is three.sql, the first page. Choosing it must move the current page and the
        // window's current editor together, and Save must be enabled for that document.
        entries.at(pagesFrom)->trigger();
        QCOMPARE(window.tabWidget->currentPage(), window.tabWidget->firstPage());
        QCOMPARE(window.currentEditor, window.tabWidget->firstPage());
        QVERIFY(window.actionSave->isEnabled());

        // An entry whose page has gone selects nothing.
        const QList<QAction*> stale = windowMenuEntries(&window);
        // The second page is two.sql, whose entry in the stale list is at index 16.
        QWidget* second = window.tabWidget->nextPage(window.tabWidget->firstPage());
        QMetaObject::invokeMethod(&window, "slotCloseDocument", Q_ARG(QWidget*, second));
        QCOMPARE(window.tabWidget->pageCount(), 2);
        // Deferred deletions wait for an event loop, and none runs here. Sending them by hand
        // destroys the closed editor now, so that the stale entry is triggered when its page no
        // longer exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stale.at(pagesFrom + 1)->trigger();
        // The page that was current before must still be current.
        QCOMPARE(window.tabWidget->currentPage(), window.tabWidget->firstPage());
    }

    // Closes three pages in stages: one through Close, one by a Close All that the user cancels,
    // and the modified one by a second Close All that discards its changes.
    void closePages()
    {
        Vantorel window;
        openThreeFiles(&window);
        auto* modified = qobject_cast<MVCEditor*>(window.tabWidget->firstPage());
        QVERIFY(modified);
        // Marks three.sql as modified without touching its text; this flag alone makes closing it
        // ask a question.
        qobject_cast<SQLFile*>(modified->getMVCModel())->setModified(true);

        // Close goes through the current editor's document.
        QMetaObject::invokeMethod(&window, "slotClose");
        // The current page is one.sql, which is unmodified, so it closes without a question and
        // the count goes from 3 to 2.
        QCOMPARE(window.tabWidget->pageCount(), 2);

        // The save question of the modified document is cancelled: it stays, and so does every
        // page not yet closed.
        window.tabWidget->setCurrentPage(window.tabWidget->lastPage());
        {
            // The scripted answers serve this block only; the second attempt below gets its own
            // set, so its answers and its count of questions start afresh.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
            // Starts as the opposite of the expected value, so the check also fails if the slot
            // never ran or returned nothing.
            bool result = true;
            QMetaObject::invokeMethod(&window, "slotCloseAllEditors", Q_RETURN_ARG(bool, result));
            QVERIFY(!result);
            // Exactly one question: two.sql is unmodified and closes without asking, so only
            // three.sql brings up the save question.
            QCOMPARE(answers.requests().size(), 1);
        }
        QCOMPARE(window.tabWidget->pageCount(), 1);
        QCOMPARE(window.tabWidget->currentPage(), static_cast<QWidget*>(modified));

        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::button(QMessageBox::No)); // lose the changes
            bool result = false;
            QMetaObject::invokeMethod(&window, "slotCloseAllEditors", Q_RETURN_ARG(bool, result));
            QVERIFY(result);
        }
        QCOMPARE(window.tabWidget->pageCount(), 0);
        // The editor is destroyed only when its deferred deletion is delivered; the checks after
        // it make sure that the window no longer refers to it and that Save is off again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.currentEditor);
        QVERIFY(!window.actionSave->isEnabled());
    }

    void recentFilesAcrossRestart()
    {
        // The two names lie on both sides of the limit for labels: 32 characters are shown whole,
        // 33 are shortened. The sizes are checked first, so that an edit to a name cannot quietly
        // move it off the limit.
        const QString wholeName = QStringLiteral("/a/folder/of/some/length/f33.sql");
        const QString longName = QStringLiteral("/a/folder/of/some/length/f333.sql");
        QCOMPARE(wholeName.size(), 32);
        QCOMPARE(longName.size(), 33);
        {
            // Each window is destroyed at the end of its block before the next one is built, so
            // the list can reach the next window only through the settings.
            Vantorel window;
            // Step by step the list is a; b a; c b a; and the second b moves to the front instead
            // of being added again: b c a.
            for (const char* name : {"/w/a.sql", "/w/b.sql", "/w/c.sql", "/w/b.sql"})
                QMetaObject::invokeMethod(&window, "slotMakeFileNameRecent", Q_ARG(QString, QLatin1String(name)));
            QCOMPARE(window.recentFiles, QStringList({"/w/b.sql", "/w/c.sql", "/w/a.sql"}));
        }
        {
            Vantorel window;
            QCOMPARE(window.recentFiles, QStringList({"/w/b.sql", "/w/c.sql", "/w/a.sql"}));
            const QStringList file = menuTexts(window.menuFile);
            // The entries are the last ones in the File menu and are numbered from 1, with the
            // number as mnemonic.
            QCOMPARE(file.mid(file.size() - 3), QStringList({"&1 /w/b.sql", "&2 /w/c.sql", "&3 /w/a.sql"}));
            // From b c a, adding d, the whole name and the long name gives six names. The list
            // keeps five, so the oldest, a.sql, drops out and c.sql becomes the last.
            for (const QString& name : {QStringLiteral("/w/d.sql"), wholeName, longName})
                QMetaObject::invokeMethod(&window, "slotMakeFileNameRecent", Q_ARG(QString, name));
            QCOMPARE(window.recentFiles.size(), 5);
            QCOMPARE(window.recentFiles.last(), QStringLiteral("/w/c.sql"));
            const QStringList labels = menuTexts(window.menuFile).mid(menuTexts(window.menuFile).size() - 5);
            // "..." and the last 29 characters make 32 again, so the 33-character name loses its
            // first four characters, "/a/f". The beginning is cut, not the end, and the file name
            // stays readable.
            QCOMPARE(labels.first(), QStringLiteral("&1 ...") + longName.right(29));
            QCOMPARE(labels.at(1), QStringLiteral("&2 ") + wholeName);
        }
        Vantorel window;
        // The long name is cut only in the menu's label; the list itself and the settings keep the
        // full path, without which the entry could not open its file.
        QCOMPARE(window.recentFiles.first(), longName);
        QCOMPARE(window.recentFiles.size(), 5);
    }

    // The settings are empty, so the one name made recent is the last entry of the File menu. The
    // file must exist, since choosing the entry really opens it.
    void recentEntryOpens()
    {
        Vantorel window;
        const QString name = dir + QStringLiteral("/recent.sql");
        writeText(name, QStringLiteral("select 2;\n"));
        QMetaObject::invokeMethod(&window, "slotMakeFileNameRecent", Q_ARG(QString, name));
        window.menuFile->actions().last()->trigger();
        QCOMPARE(window.tabWidget->pageCount(), 1);
        QCOMPARE(window.tabWidget->pageTitle(window.tabWidget->currentPage()), QStringLiteral("recent.sql"));
    }

    void recentEntryComesFirstOnce_data()
    {
        // Index in the list of five: the first needs no move, the middle one shifts the two before
        // it, the last shifts all the others.
        QTest::addColumn<int>("chosen");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 2;
        QTest::newRow("last") << 4;
    }

    // A recent list of five files from the settings; one chosen in the File menu, clicked where
    // the menu draws it, opens and comes first once, the others keep their order: in the list,
    // in the menu's entries and in the settings the window leaves.
    void recentEntryComesFirstOnce()
    {
        QFETCH(int, chosen);
        QStringList names;
        for (const char* base : {"a", "b", "c", "d", "e"}) {
            names << dir + QStringLiteral("/%1.sql").arg(QLatin1String(base));
            writeText(names.last(), QStringLiteral("select 1;\n"));
        }
        {
            // Written before the window is built, because the window takes its list from here. The
            // keys count from 1, File1 to File5, while the index of names counts from 0.
            QSettings settings;
            settings.beginGroup(QStringLiteral("MainWindow"));
            for (int i = 0; i < names.size(); ++i)
                settings.setValue(QStringLiteral("File%1").arg(i + 1), names.at(i));
        }
        // The rule worked out without the window: for index 2, a b c d e becomes c a b d e; for
        // index 4 it becomes e a b c d.
        QStringList expected = names;
        expected.move(chosen, 0);
        // Builds the labels by the rule that recentFilesAcrossRestart checks with fixed names. It
        // has to be computed here, because the length of the test folder's path decides whether a
        // label is shortened.
        const auto labels = [](const QStringList& files) {
            QStringList texts;
            for (int i = 0; i < files.size(); ++i) {
                const QString& file = files.at(i);
                texts << (file.size() <= 32 ? QStringLiteral("&%1 %2").arg(i + 1).arg(file)
                                            : QStringLiteral("&%1 ...%2").arg(i + 1).arg(file.right(29)));
            }
            return texts;
        };
        {
            Vantorel window;
            // The entry is clicked at its drawn position, so the window has to be on the screen
            // first.
            winuser::showWindow(&window);
            QCOMPARE(window.recentFiles, names);
            // Found by the end of its label, which is the file name. Shortening cuts labels at the
            // front, so this works for long paths too.
            QAction* entry = winuser::recentEntry(&window, names.at(chosen));
            QVERIFY(entry);
            winuser::clickFileMenu(&window, entry);
            QCOMPARE(window.tabWidget->pageCount(), 1);
            QCOMPARE(window.tabWidget->pageTitle(window.tabWidget->currentPage()),
                QFileInfo(names.at(chosen)).fileName());
            QCOMPARE(window.recentFiles, expected);
            const QStringList file = menuTexts(window.menuFile);
            QCOMPARE(file.mid(file.size() - 5), labels(expected));
        }
        // Read only after the block has destroyed the window, so that what it writes while closing
        // is included.
        QSettings settings;
        settings.beginGroup(QStringLiteral("MainWindow"));
        QStringList stored;
        // Goes on until a number has no key, so a surplus entry such as File6 would appear in the
        // comparison instead of being passed over.
        for (int i = 1; settings.contains(QStringLiteral("File%1").arg(i)); ++i)
            stored << settings.value(QStringLiteral("File%1").arg(i)).toString();
        QCOMPARE(stored, expected);
        settings.endGroup();
        // A second window confirms that the stored order is also read back in that order.
        Vantorel again;
        QCOMPARE(again.recentFiles, expected);
    }

    // A file opened by File > Open through each path that leads to it (its own, a symbolic link
    // to it, one with ".." in it, a link to its folder) is one entry of the recent-file list, the
    // path last used first; the document opens once.
    void recentFileOnceByEveryPath()
    {
        // The real path of the shared file; the other three paths below lead to this same file by
        // different spellings.
        const QString real = dir + QStringLiteral("/files/shop.sql");
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/files")));
        // This folder holds the second document, and it must also exist for the path that goes
        // through "/other/.." to resolve.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/other")));
        writeText(real, QStringLiteral("select 1;\n"));
        const QString other = dir + QStringLiteral("/other/other.sql");
        writeText(other, QStringLiteral("select 2;\n"));
        const QString link = dir + QStringLiteral("/shop-link.sql");
        // Links the file itself, while the second link is to its folder, so that in the last path
        // the link is in the middle and the file name is the real one.
        QVERIFY(QFile::link(real, link));
        const QString folderLink = dir + QStringLiteral("/linked");
        QVERIFY(QFile::link(dir + QStringLiteral("/files"), folderLink));
        const QStringList paths {real, link, dir + QStringLiteral("/other/../files/shop.sql"),
            folderLink + QStringLiteral("/shop.sql")};
        {
            // Built before the window and so destroyed after it: a question asked while the window
            // goes away still finds someone to answer it.
            winuser::User user;
            Vantorel window;
            winuser::showWindow(&window);
            // Opened first, this document gives the list a second entry, which shows that
            // reopening the shared file replaces its own entry and no other.
            user.files << other;
            winuser::clickFileMenu(&window, window.actionOpen);
            for (const QString& path : paths) {
                // The path is queued as the answer to the file chooser before Open is clicked, as
                // the chooser is answered while the click is still being handled.
                user.files << path;
                winuser::clickFileMenu(&window, window.actionOpen);
                // An empty queue proves that the chooser was really shown and took the path.
                QVERIFY(user.files.isEmpty());
                // The newest spelling replaces the previous one. After the second round the list
                // is the link and then other.sql, with no trace of the real path.
                QCOMPARE(window.recentFiles, QStringList({path, other}));
                const QStringList file = menuTexts(window.menuFile);
                QCOMPARE(file.filter(QStringLiteral("shop")).size(), 1);
                // Two pages in each round, other.sql and the shared file: another path to an open
                // document must not open it a second time.
                QCOMPARE(window.tabWidget->pageCount(), 2);
            }
        }
        // Across a restart too.
        Vantorel again;
        QCOMPARE(again.recentFiles, QStringList({paths.last(), other}));
    }

    void openBySuffix_data()
    {
        QTest::addColumn<QString>("file");
        // Tells whether the suffix is accepted, not whether a document opens; no page appears in
        // any of these rows.
        QTest::addColumn<bool>("known");
        QTest::newRow("text") << "x.txt" << false;
        QTest::newRow("lower-case suffix") << "a.pgmodel" << false;
        // A file is known by its last suffix.
        QTest::newRow("further dot") << "a.b.SBModel" << true;
        // The known-looking part stands before the last dot, so it does not count; only "bak"
        // does.
        QTest::newRow("other last suffix") << "a.PGModel.bak" << false;
        QTest::newRow("no plug-in") << "a.SBModel" << true;
    }

    // None of the files is written to disk. The two outcomes differ in what the window does with
    // the name: a known suffix makes it a recent file without a message, an unknown one brings one
    // message and leaves the list empty.
    void openBySuffix()
    {
        QFETCH(QString, file);
        QFETCH(bool, known);
        Vantorel window;
        // Nothing is pushed; the object is here to record the messages so that they can be
        // counted.
        ModalSeam::ScriptedAnswers answers;
        window.slotOpen(dir + QLatin1Char('/') + file);
        QCOMPARE(window.tabWidget->pageCount(), 0);
        if (known) {
            QVERIFY(answers.requests().isEmpty());
            QCOMPARE(window.recentFiles, QStringList(dir + QLatin1Char('/') + file));
        } else {
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().first().title, QStringLiteral("Vantorel"));
            QCOMPARE(answers.requests().first().text, QStringLiteral("File type not known/supported in this function."));
            QVERIFY(window.recentFiles.isEmpty());
        }
    }

    void writeAndReadText()
    {
        Vantorel window;
        const QString name = dir + QStringLiteral("/export.txt");
        // The dash and the check mark do not exist in Latin-1, so a text written or read in that
        // encoding could not pass.
        const QString text = QStringLiteral("Größe ½ – ✓\n");
        QVERIFY(window.writeFile(name, text));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the raw bytes on disk, so a byte order mark or changed line ends would be
        // noticed. Reading the file back through the window alone would hide a mistake made the
        // same way in both directions.
        QCOMPARE(file.readAll(), text.toUtf8());
        QString back;
        QVERIFY(window.readFile(name, &back));
        QCOMPARE(back, text);

        ModalSeam::ScriptedAnswers answers;
        // Given a value beforehand to show that a failed read leaves the caller's string alone,
        // instead of emptying it.
        QString untouched = QStringLiteral("kept");
        QVERIFY(!window.readFile(dir + QStringLiteral("/missing.txt"), &untouched));
        QCOMPARE(untouched, QStringLiteral("kept"));
        // The folders of this path do not exist, and writeFile must report that instead of
        // creating them.
        QVERIFY(!window.writeFile(dir + QStringLiteral("/no/such/folder/x.txt"), text));
        // One message for each of the two failures. The recorder was set up after the successful
        // calls, so it holds these alone.
        QCOMPARE(answers.requests().size(), 2);
        QVERIFY(answers.requests().first().text.startsWith(QLatin1String("Could not open ")));
    }

    // Cancelling the save question must stop the whole exit and leave every page open, the
    // unmodified ones included.
    void closeRefusedKeepsWindow()
    {
        Vantorel window;
        openThreeFiles(&window);
        auto* first = qobject_cast<MVCEditor*>(window.tabWidget->firstPage());
        // Only the first page is modified, while the last is current, so the question must come
        // from a document that is not in front.
        qobject_cast<SQLFile*>(first->getMVCModel())->setModified(true);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        bool result = true;
        QMetaObject::invokeMethod(&window, "slotExit", Q_RETURN_ARG(bool, result));
        QVERIFY(!result);
        // A page that had been scheduled for deletion would be destroyed here, before the pages
        // are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // All three remain, in contrast to a cancelled Close All, which in closePages had already
        // closed an unmodified page when its question came.
        QCOMPARE(window.tabWidget->pageCount(), 3);
    }
};

// The test class is declared in a source file, so the output of moc has to be included after it,
// under this file's name; the slots above could not be found without it.
VT_TEST_MAIN(TestVantorel)
#include "tst_vantorel.moc"
