// The main window's actions: every command exists once, as an action with its text, shortcut,
// icon, status tip, check state and group; menus and tool bars only place them.

#include "Vantorel.h"

#include "QtUndoManager.h"
#include "SelectColorAction.h"

#include <QAction>
#include <QRegularExpression>
#include <QActionGroup>
#include <QKeySequence>

namespace {

// Builds the window's QAction objects from constant tables and stores each pointer in a member of
// the Vantorel window. A table row names its target through a pointer to member, so createAction
// can build any row without knowing which action it is, and createActionRun walks one table with
// it. createActions runs the tables in order, adds the undo, redo and colour actions by hand, and
// makes the signal connections last, when the pointers they use are set. The window is the shared
// state: createAction reads its tool icons, which must be filled beforehand, and creates its
// action groups on first use.
enum IconKind
{
    // Rows of this kind leave both icon columns null. createAction then uses the QAction
    // constructor without an icon and switches the icon off in menus.
    IconNone, // no icon
    // The row's icon column holds the base name, such as "Cut16x16", and getIcon is called with
    // its default arguments.
    IconPair, // the normal and the "_inactive" picture
    IconOne, // the normal picture only
    // Among the rows only actionSave uses this kind; it is the one case that passes a third
    // argument to getIcon.
    IconWithActive, // the pair and an "_active" picture
    // The picture comes from a QIcon member of the window instead of a file name, so a "Lines"
    // entry for selecting, one for hiding and the line tool all show the same iconLine.
    IconTool // one of the shared tool icons
};

// Bits for the flags column, combined with |. Checkable | Checked gives 3, and a further flag
// would have to take the next free bit, 4, to stay separable.
enum ActionFlags
{
    // Gives the action an on/off state. Without this bit createAction does not look at Checked at
    // all.
    Checkable = 1,
    // The state at creation, read only together with Checkable: flags 3 starts checked, flags 1
    // starts unchecked, and 2 alone would have no effect.
    Checked = 2
};

// One row of the tables, filled by position, so the field order here must match every row. The
// compiler catches an icon name put in the toolIcon column, but name, text, shortcut and tip are
// all plain strings and could be swapped without an error. Members are given as pointers to
// members, which belong to no particular window, so the tables can be constants; it also means the
// named members must be accessible from outside the class.
struct ActionEntry
{
    // Where the finished action is stored. createAction writes through it without a check, so it
    // must not be null, and two rows naming the same member would leave only the later action
    // reachable through it.
    QAction* Vantorel::*member;
    // Becomes the object name and repeats the member's name. Texts are not unique ("Lines" and
    // "&Rule" each occur more than once), so this is what tells such actions apart at run time.
    const char* name;
    // The source text, with & before the mnemonic letter. QT_TR_NOOP leaves the string as it is;
    // the lookup happens in createAction.
    const char* text;
    // Key sequence in Qt's text form, or null for none. Keep it unique across the tables and the
    // undo and redo shortcuts: when two enabled actions share a key in the same context, Qt
    // reports it as ambiguous and triggers neither.
    const char* shortcut;
    // Decides which of the two icon columns is read: icon for the pair, single and active kinds,
    // toolIcon for IconTool, neither for IconNone.
    IconKind iconKind;
    // Base name handed to getIcon, without the "_inactive" or "_active" ending. Null for IconNone
    // and IconTool rows.
    const char* icon;
    // Must be set in every IconTool row, because createAction dereferences it without a check; the
    // other kinds leave it null and never read it.
    QIcon Vantorel::*toolIcon;
    // Rich text that serves two purposes, What's This and, stripped of its markup, the status tip.
    // Null is allowed and leaves both unset, as for actionCompleteWord.
    const char* tip;
    // A combination of ActionFlags values, or 0 for a plain command. It is an int because joining
    // two of the enumerators with | yields an int.
    int flags;
    // Names the window member that holds the group, not the group itself, since the group may not
    // exist until the first row that uses it is created. Null means the action stands alone.
    QActionGroup* Vantorel::*group;
};

// Commands for files, workspaces, export and printing. None is checkable or belongs to a group, so
// they all start enabled. The tip of actionOpen joins its words with &nbsp; entities, which is why
// getPlainTip has to handle them. Tips without a picture, such as that of actionSaveAs, come out
// the same for What's This and the status bar.
const ActionEntry fileActions[] = {
    {&Vantorel::actionNew, "actionNew", QT_TR_NOOP("&New"), "Ctrl+N", IconOne, "File16x16", nullptr, QT_TR_NOOP("<img src=\"FGWnew\"/> create a new object"), 0, nullptr},
    {&Vantorel::actionOpen, "actionOpen", QT_TR_NOOP("&Open..."), "Ctrl+O", IconOne, "FileOpen16x16", nullptr, QT_TR_NOOP("<img src=\"FGWopen\"/>&nbsp;open&nbsp;an&nbsp;existing&nbsp;file"), 0, nullptr},
    {&Vantorel::actionSave, "actionSave", QT_TR_NOOP("&Save"), "Ctrl+S", IconWithActive, "Save16x16", nullptr, QT_TR_NOOP("<img src=\"FGWsave\"/> save current editor"), 0, nullptr},
    {&Vantorel::actionSaveAs, "actionSaveAs", QT_TR_NOOP("Save &As..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("save current editor to a specified file"), 0, nullptr},
    {&Vantorel::actionClose, "actionClose", QT_TR_NOOP("&Close"), "Ctrl+Alt+F4", IconNone, nullptr, nullptr, QT_TR_NOOP("close current editor"), 0, nullptr},
    {&Vantorel::actionCloseAll, "actionCloseAll", QT_TR_NOOP("Close All"), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("close all editors"), 0, nullptr},
    {&Vantorel::actionOpenWorkspace, "actionOpenWorkspace", QT_TR_NOOP("Open Workspace..."), "Shift+F2", IconNone, nullptr, nullptr, QT_TR_NOOP("open an existing workspace"), 0, nullptr},
    {&Vantorel::actionSaveWorkspace, "actionSaveWorkspace", QT_TR_NOOP("Save Workspace"), "Shift+F3", IconNone, nullptr, nullptr, QT_TR_NOOP("save current workspace"), 0, nullptr},
    {&Vantorel::actionSaveWorkspaceAs, "actionSaveWorkspaceAs", QT_TR_NOOP("Save Workspace As..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("save current workspace to a specified file"), 0, nullptr},
    {&Vantorel::actionCloseWorkspace, "actionCloseWorkspace", QT_TR_NOOP("Close Workspace"), "Shift+F4", IconNone, nullptr, nullptr, QT_TR_NOOP("close current workspace"), 0, nullptr},
    {&Vantorel::actionInsertFile, "actionInsertFile", QT_TR_NOOP("&Insert a file..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("select a file to insert into the current location in the current editor"), 0, nullptr},
    {&Vantorel::actionExportBitmap, "actionExportBitmap", QT_TR_NOOP("Export to a &Bitmap file..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("export file to another file format"), 0, nullptr},
    {&Vantorel::actionExportSvg, "actionExportSvg", QT_TR_NOOP("Export to &SVG file..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("export file to svg file format"), 0, nullptr},
    {&Vantorel::actionExportHtml, "actionExportHtml", QT_TR_NOOP("Export to a set of &HTML files..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("export to a set of HTML files"), 0, nullptr},
    {&Vantorel::actionPageSetup, "actionPageSetup", QT_TR_NOOP("Page Set&up"), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("page setup"), 0, nullptr},
    {&Vantorel::actionPrint, "actionPrint", QT_TR_NOOP("&Print..."), "Ctrl+P", IconPair, "Print16x16", nullptr, QT_TR_NOOP("<img src=\"FGWprint\"/> print the current editor"), 0, nullptr},
    {&Vantorel::actionPrintReport, "actionPrintReport", QT_TR_NOOP("Print Repor&t..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("print report (data dictionary)"), 0, nullptr},
    {&Vantorel::actionPreferences, "actionPreferences", QT_TR_NOOP("P&references..."), nullptr, IconPair, "Properties16x16", nullptr, QT_TR_NOOP("<img src=\"FGWproperties\"/> edit application preferences"), 0, nullptr},
    {&Vantorel::actionQuit, "actionQuit", QT_TR_NOOP("&Quit"), "Ctrl+Q", IconNone, nullptr, nullptr, QT_TR_NOOP("exit this application"), 0, nullptr},
};

// Holds view, alignment and arrangement commands besides the text editing ones. The Select and
// Hide rows come in parallel sets with the same texts and icons; the Hide rows are checkable and
// start unchecked. Page breaks, line numbers and the selection margin start checked. The six text
// alignments form two groups, so one horizontal and one vertical choice can be checked at once,
// for example Left with Top. The ObjAlign rows are one-time commands with no check state and no
// group.
const ActionEntry editActions[] = {
    {&Vantorel::actionCut, "actionCut", QT_TR_NOOP("&Cut"), "Ctrl+X", IconPair, "Cut16x16", nullptr, QT_TR_NOOP("<img src=\"FGWcut\"/> cut selected text"), 0, nullptr},
    {&Vantorel::actionCopy, "actionCopy", QT_TR_NOOP("&Copy"), "Ctrl+C", IconPair, "Copy16x16", nullptr, QT_TR_NOOP("<img src=\"FGWcopy\"/> copy selected text"), 0, nullptr},
    {&Vantorel::actionPaste, "actionPaste", QT_TR_NOOP("&Paste"), "Ctrl+V", IconPair, "Paste16x16", nullptr, QT_TR_NOOP("<img src=\"FGWpaste\"/> paste text"), 0, nullptr},
    {&Vantorel::actionSelectAll, "actionSelectAll", QT_TR_NOOP("Select &All"), "Ctrl+A", IconPair, "SelectAll16x16", nullptr, QT_TR_NOOP("<img src=\"FGWselectall\"/> select all objects in the current diagram"), 0, nullptr},
    {&Vantorel::actionSelectNone, "actionSelectNone", QT_TR_NOOP("S&elect None"), nullptr, IconPair, "SelectNone16x16", nullptr, QT_TR_NOOP("<img src=\"FGWselectnone\"/> deselect any selected objects in the current diagram"), 0, nullptr},
    {&Vantorel::actionSelectLines, "actionSelectLines", QT_TR_NOOP("Lines"), nullptr, IconTool, nullptr, &Vantorel::iconLine, QT_TR_NOOP("select all lines"), 0, nullptr},
    {&Vantorel::actionSelectArcs, "actionSelectArcs", QT_TR_NOOP("Arcs"), nullptr, IconTool, nullptr, &Vantorel::iconArc, QT_TR_NOOP("select all arcs"), 0, nullptr},
    {&Vantorel::actionSelectRectangles, "actionSelectRectangles", QT_TR_NOOP("Rectangles"), nullptr, IconTool, nullptr, &Vantorel::iconRectangle, QT_TR_NOOP("select all rectangles"), 0, nullptr},
    {&Vantorel::actionSelectEllipses, "actionSelectEllipses", QT_TR_NOOP("Ellipses"), nullptr, IconTool, nullptr, &Vantorel::iconEllipse, QT_TR_NOOP("select all ellipses"), 0, nullptr},
    {&Vantorel::actionSelectTexts, "actionSelectTexts", QT_TR_NOOP("Texts"), nullptr, IconTool, nullptr, &Vantorel::iconText, QT_TR_NOOP("select all texts"), 0, nullptr},
    {&Vantorel::actionSelectTitles, "actionSelectTitles", QT_TR_NOOP("Titles"), nullptr, IconTool, nullptr, &Vantorel::iconTitle, QT_TR_NOOP("select all titles"), 0, nullptr},
    {&Vantorel::actionSelectImages, "actionSelectImages", QT_TR_NOOP("Images"), nullptr, IconTool, nullptr, &Vantorel::iconImage, QT_TR_NOOP("select all images"), 0, nullptr},
    {&Vantorel::actionSelectTables, "actionSelectTables", QT_TR_NOOP("Tables"), nullptr, IconTool, nullptr, &Vantorel::iconTable, QT_TR_NOOP("select all Tables"), 0, nullptr},
    {&Vantorel::actionSelectTablesDerived, "actionSelectTablesDerived", QT_TR_NOOP("Tables Derived"), nullptr, IconTool, nullptr, &Vantorel::iconTableDerived, QT_TR_NOOP("select all Tables Derived"), 0, nullptr},
    {&Vantorel::actionSelectViews, "actionSelectViews", QT_TR_NOOP("Views"), nullptr, IconTool, nullptr, &Vantorel::iconView, QT_TR_NOOP("select all Views"), 0, nullptr},
    {&Vantorel::actionSelectReferences, "actionSelectReferences", QT_TR_NOOP("References"), nullptr, IconTool, nullptr, &Vantorel::iconReference, QT_TR_NOOP("select all References"), 0, nullptr},
    {&Vantorel::actionSelectInherits, "actionSelectInherits", QT_TR_NOOP("Inherits"), nullptr, IconTool, nullptr, &Vantorel::iconInherit, QT_TR_NOOP("select all Inherits"), 0, nullptr},
    {&Vantorel::actionSelectEntities, "actionSelectEntities", QT_TR_NOOP("Entities"), nullptr, IconTool, nullptr, &Vantorel::iconEntity, QT_TR_NOOP("select all Entities"), 0, nullptr},
    {&Vantorel::actionSelectRelationships, "actionSelectRelationships", QT_TR_NOOP("Relationships"), nullptr, IconTool, nullptr, &Vantorel::iconRelationship, QT_TR_NOOP("select all Relationships"), 0, nullptr},
    {&Vantorel::actionSelectAssociations, "actionSelectAssociations", QT_TR_NOOP("Associations"), nullptr, IconTool, nullptr, &Vantorel::iconAssociation, QT_TR_NOOP("select all Associations"), 0, nullptr},
    {&Vantorel::actionSelectAssociationLinks, "actionSelectAssociationLinks", QT_TR_NOOP("Association Links"), nullptr, IconTool, nullptr, &Vantorel::iconAssociationLink, QT_TR_NOOP("select all Association Links"), 0, nullptr},
    {&Vantorel::actionSelectInheritanceLinks, "actionSelectInheritanceLinks", QT_TR_NOOP("Inheritance Links"), nullptr, IconTool, nullptr, &Vantorel::iconInheritanceLink, QT_TR_NOOP("select all Inheritance Links"), 0, nullptr},
    {&Vantorel::actionIndent, "actionIndent", QT_TR_NOOP("&Indent"), "Ctrl+I", IconPair, "Indent16x16", nullptr, QT_TR_NOOP("<img src=\"FGWindent\"/> indent selected text"), 0, nullptr},
    {&Vantorel::actionUnindent, "actionUnindent", QT_TR_NOOP("&Unindent"), "Ctrl+U", IconPair, "Unindent16x16", nullptr, QT_TR_NOOP("<img src=\"FGWunindent\"/> unindent selected text"), 0, nullptr},
    {&Vantorel::actionCompleteWord, "actionCompleteWord", QT_TR_NOOP("Complete &Word"), "Alt+Right", IconNone, nullptr, nullptr, nullptr, 0, nullptr},
    {&Vantorel::actionInsertFileComment, "actionInsertFileComment", QT_TR_NOOP("Insert File Comment"), "Ctrl+Alt+F", IconPair, "InsertFileComment16x16", nullptr, QT_TR_NOOP("<img src=\"FGWinsertfilecomment\"/> insert file comment"), 0, nullptr},
    {&Vantorel::actionInsertStatementComment, "actionInsertStatementComment", QT_TR_NOOP("Insert Statement Comment"), "Ctrl+Alt+S", IconPair, "InsertStatementComment16x16", nullptr, QT_TR_NOOP("<img src=\"FGWinsertstatementcomment\"/> insert statement comment"), 0, nullptr},
    {&Vantorel::actionDelete, "actionDelete", QT_TR_NOOP("&Delete"), "Del", IconPair, "Delete16x16", nullptr, QT_TR_NOOP("<img src=\"FGWdelete\"/> delete selected text"), 0, nullptr},
    {&Vantorel::actionHideLines, "actionHideLines", QT_TR_NOOP("Lines"), nullptr, IconTool, nullptr, &Vantorel::iconLine, QT_TR_NOOP("<img src=\"FGWline\"/> hide/show all lines"), Checkable, nullptr},
    {&Vantorel::actionHideRectangles, "actionHideRectangles", QT_TR_NOOP("Rectangles"), nullptr, IconTool, nullptr, &Vantorel::iconRectangle, QT_TR_NOOP("<img src=\"FGWrectangle\"/> hide/show all rectangles"), Checkable, nullptr},
    {&Vantorel::actionHideEllipses, "actionHideEllipses", QT_TR_NOOP("Ellipses"), nullptr, IconTool, nullptr, &Vantorel::iconEllipse, QT_TR_NOOP("<img src=\"FGWellipse\"/> hide/show all ellipses"), Checkable, nullptr},
    {&Vantorel::actionHideArcs, "actionHideArcs", QT_TR_NOOP("Arcs"), nullptr, IconTool, nullptr, &Vantorel::iconArc, QT_TR_NOOP("hide/show all arcs"), Checkable, nullptr},
    {&Vantorel::actionHideTexts, "actionHideTexts", QT_TR_NOOP("Texts"), nullptr, IconTool, nullptr, &Vantorel::iconText, QT_TR_NOOP("<img src=\"FGWtext\"/> hide/show all texts"), Checkable, nullptr},
    {&Vantorel::actionHideTitles, "actionHideTitles", QT_TR_NOOP("Titles"), nullptr, IconTool, nullptr, &Vantorel::iconTitle, QT_TR_NOOP("<img src=\"FGWtitle\"/> hide/show all titles"), Checkable, nullptr},
    {&Vantorel::actionHideImages, "actionHideImages", QT_TR_NOOP("Images"), nullptr, IconTool, nullptr, &Vantorel::iconImage, QT_TR_NOOP("<img src=\"FGWimage\"/> hide/show all images"), Checkable, nullptr},
    {&Vantorel::actionHideTables, "actionHideTables", QT_TR_NOOP("Tables"), nullptr, IconTool, nullptr, &Vantorel::iconTable, QT_TR_NOOP("hide/show all Tables"), Checkable, nullptr},
    {&Vantorel::actionHideTablesDerived, "actionHideTablesDerived", QT_TR_NOOP("Tables Derived"), nullptr, IconTool, nullptr, &Vantorel::iconTableDerived, QT_TR_NOOP("hide/show all Tables Derived"), Checkable, nullptr},
    {&Vantorel::actionHideViews, "actionHideViews", QT_TR_NOOP("Views"), nullptr, IconTool, nullptr, &Vantorel::iconView, QT_TR_NOOP("hide/show all Views"), Checkable, nullptr},
    {&Vantorel::actionHideReferences, "actionHideReferences", QT_TR_NOOP("References"), nullptr, IconTool, nullptr, &Vantorel::iconReference, QT_TR_NOOP("hide/show all References"), Checkable, nullptr},
    {&Vantorel::actionHideInherits, "actionHideInherits", QT_TR_NOOP("Inherits"), nullptr, IconTool, nullptr, &Vantorel::iconInherit, QT_TR_NOOP("hide/show all Inherits"), Checkable, nullptr},
    {&Vantorel::actionHideEntities, "actionHideEntities", QT_TR_NOOP("Entities"), nullptr, IconTool, nullptr, &Vantorel::iconEntity, QT_TR_NOOP("hide/show all Entities"), Checkable, nullptr},
    {&Vantorel::actionHideRelationships, "actionHideRelationships", QT_TR_NOOP("Relationships"), nullptr, IconTool, nullptr, &Vantorel::iconRelationship, QT_TR_NOOP("hide/show all Relationships"), Checkable, nullptr},
    {&Vantorel::actionHideAssociations, "actionHideAssociations", QT_TR_NOOP("Associations"), nullptr, IconTool, nullptr, &Vantorel::iconAssociation, QT_TR_NOOP("hide/show all Associations"), Checkable, nullptr},
    {&Vantorel::actionHideAssociationLinks, "actionHideAssociationLinks", QT_TR_NOOP("Association Links"), nullptr, IconTool, nullptr, &Vantorel::iconAssociationLink, QT_TR_NOOP("hide/show all Association Links"), Checkable, nullptr},
    {&Vantorel::actionHideInheritanceLinks, "actionHideInheritanceLinks", QT_TR_NOOP("Inheritance Links"), nullptr, IconTool, nullptr, &Vantorel::iconInheritanceLink, QT_TR_NOOP("hide/show all Inheritance Links"), Checkable, nullptr},
    {&Vantorel::actionFind, "actionFind", QT_TR_NOOP("&Find..."), "Ctrl+F", IconPair, "Find16x16", nullptr, QT_TR_NOOP("<img src=\"FGWfind\"/> find text"), 0, nullptr},
    {&Vantorel::actionFindNext, "actionFindNext", QT_TR_NOOP("Find &Next"), "F3", IconPair, "FindNext16x16", nullptr, QT_TR_NOOP("find next text in current editor"), 0, nullptr},
    {&Vantorel::actionGotoLine, "actionGotoLine", QT_TR_NOOP("&Goto Line..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("go to line in current editor"), 0, nullptr},
    {&Vantorel::actionReplace, "actionReplace", QT_TR_NOOP("&Replace..."), "Ctrl+H", IconPair, "Replace16x16", nullptr, QT_TR_NOOP("find and replace text in current editor"), 0, nullptr},
    {&Vantorel::actionZoomIn, "actionZoomIn", QT_TR_NOOP("Zoom &In"), nullptr, IconPair, "ZoomIn16x16", nullptr, QT_TR_NOOP("<img src=\"FGWzoomin\"/> make the diagram appear bigger"), 0, nullptr},
    {&Vantorel::actionZoomOut, "actionZoomOut", QT_TR_NOOP("Zoom &Out"), nullptr, IconPair, "ZoomOut16x16", nullptr, QT_TR_NOOP("<img src=\"FGWzoomout\"/> make the diagram appear smaller"), 0, nullptr},
    {&Vantorel::actionPageBreaks, "actionPageBreaks", QT_TR_NOOP("Page &Breaks"), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("show page breaks"), Checkable | Checked, nullptr},
    {&Vantorel::actionGrid, "actionGrid", QT_TR_NOOP("&Grid..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("grid properties"), 0, nullptr},
    {&Vantorel::actionLineNumbers, "actionLineNumbers", QT_TR_NOOP("&Line Numbers"), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("show line numbers"), Checkable | Checked, nullptr},
    {&Vantorel::actionSelectionMargin, "actionSelectionMargin", QT_TR_NOOP("&Selection &Margin"), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("show selection margin"), Checkable | Checked, nullptr},
    {&Vantorel::actionAlignLeft, "actionAlignLeft", QT_TR_NOOP("Left"), nullptr, IconPair, "AlignLeft16x16", nullptr, QT_TR_NOOP("<img src=\"FGWalignleft\"/> align text to the left"), Checkable, &Vantorel::groupAlignHorizontal},
    {&Vantorel::actionAlignHCenter, "actionAlignHCenter", QT_TR_NOOP("Center Horizontaly"), nullptr, IconPair, "AlignHCenter16x16", nullptr, QT_TR_NOOP("<img src=\"FGWalignhcenter\"/> center text horizontaly"), Checkable, &Vantorel::groupAlignHorizontal},
    {&Vantorel::actionAlignRight, "actionAlignRight", QT_TR_NOOP("Right"), nullptr, IconPair, "AlignRight16x16", nullptr, QT_TR_NOOP("<img src=\"FGWalignright\"/> align text to the right"), Checkable, &Vantorel::groupAlignHorizontal},
    {&Vantorel::actionAlignTop, "actionAlignTop", QT_TR_NOOP("Top"), nullptr, IconPair, "AlignTop16x16", nullptr, QT_TR_NOOP("<img src=\"FGWaligntop\"/> align text to the top"), Checkable, &Vantorel::groupAlignVertical},
    {&Vantorel::actionAlignVCenter, "actionAlignVCenter", QT_TR_NOOP("Center Vertically"), nullptr, IconPair, "AlignVCenter16x16", nullptr, QT_TR_NOOP("<img src=\"FGWalignvcenter\"/> center text vertically"), Checkable, &Vantorel::groupAlignVertical},
    {&Vantorel::actionAlignBottom, "actionAlignBottom", QT_TR_NOOP("Bottom"), nullptr, IconPair, "AlignBottom16x16", nullptr, QT_TR_NOOP("<img src=\"FGWalignbottom\"/> align text to the bottom"), Checkable, &Vantorel::groupAlignVertical},
    {&Vantorel::actionObjAlignLeft, "actionObjAlignLeft", QT_TR_NOOP("Left"), nullptr, IconPair, "ObjAlignLeft16x16", nullptr, QT_TR_NOOP("<img src=\"FGWobjalignleft\"/> align objects to the left"), 0, nullptr},
    {&Vantorel::actionObjAlignHCenter, "actionObjAlignHCenter", QT_TR_NOOP("Center Horizontaly"), nullptr, IconPair, "ObjAlignHCenter16x16", nullptr, QT_TR_NOOP("<img src=\"FGWobjalignhcenter\"/> center objects horizontaly"), 0, nullptr},
    {&Vantorel::actionObjAlignRight, "actionObjAlignRight", QT_TR_NOOP("Right"), nullptr, IconPair, "ObjAlignRight16x16", nullptr, QT_TR_NOOP("<img src=\"FGWobjalignright\"/> align objects to the right"), 0, nullptr},
    {&Vantorel::actionObjAlignTop, "actionObjAlignTop", QT_TR_NOOP("Top"), nullptr, IconPair, "ObjAlignTop16x16", nullptr, QT_TR_NOOP("<img src=\"FGWobjaligntop\"/> align objects to the top"), 0, nullptr},
    {&Vantorel::actionObjAlignVCenter, "actionObjAlignVCenter", QT_TR_NOOP("Center Vertically"), nullptr, IconPair, "ObjAlignVCenter16x16", nullptr, QT_TR_NOOP("<img src=\"FGWobjalignvcenter\"/> center objects vertically"), 0, nullptr},
    {&Vantorel::actionObjAlignBottom, "actionObjAlignBottom", QT_TR_NOOP("Bottom"), nullptr, IconPair, "ObjAlignBottom16x16", nullptr, QT_TR_NOOP("<img src=\"FGWobjalignbottom\"/> align objects to the bottom"), 0, nullptr},
    {&Vantorel::actionSymbolProperties, "actionSymbolProperties", QT_TR_NOOP("&Properties..."), nullptr, IconPair, "Properties16x16", nullptr, QT_TR_NOOP("<img src=\"FGWproperties\"/> edit/view symbol properties"), 0, nullptr},
    {&Vantorel::actionAdjustToText, "actionAdjustToText", QT_TR_NOOP("Adjust to Text"), "Ctrl+J", IconNone, nullptr, nullptr, QT_TR_NOOP("adjust size to fit all text"), 0, nullptr},
    {&Vantorel::actionToFront, "actionToFront", QT_TR_NOOP("To &Front"), nullptr, IconPair, "ToFront16x16", nullptr, QT_TR_NOOP("<img src=\"FGWtofront\"/> arrange selected object(s) to front"), 0, nullptr},
    {&Vantorel::actionToBack, "actionToBack", QT_TR_NOOP("To &Back"), nullptr, IconPair, "ToBack16x16", nullptr, QT_TR_NOOP("<img src=\"FGWtoback\"/> arrange selected object(s) to back"), 0, nullptr},
};

// Every row is checkable, takes a shared tool icon and joins groupTools, so picking one tool
// releases the previous one. The arrow is the only row with Checked; a second one would compete
// with it for the group's single checked place. Rule and Domain each appear twice, as PM and LM
// rows with the same text but their own icons and object names. A new tool needs its QIcon member
// filled before createActions runs.
const ActionEntry toolsActions[] = {
    {&Vantorel::actionToolArrow, "actionToolArrow", QT_TR_NOOP("&Arrow"), nullptr, IconTool, nullptr, &Vantorel::iconArrow, QT_TR_NOOP("<img src=\"FGWarrow\"/> manipulate and existing object(s)"), Checkable | Checked, &Vantorel::groupTools},
    {&Vantorel::actionToolText, "actionToolText", QT_TR_NOOP("&Text"), nullptr, IconTool, nullptr, &Vantorel::iconText, QT_TR_NOOP("<img src=\"FGWtext\"/> add a text object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolTitle, "actionToolTitle", QT_TR_NOOP("T&itle"), nullptr, IconTool, nullptr, &Vantorel::iconTitle, QT_TR_NOOP("<img src=\"FGWtitle\"/> add a title object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolLine, "actionToolLine", QT_TR_NOOP("&Line"), nullptr, IconTool, nullptr, &Vantorel::iconLine, QT_TR_NOOP("<img src=\"FGWline\"/> add a line object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolArc, "actionToolArc", QT_TR_NOOP("&Arc"), nullptr, IconTool, nullptr, &Vantorel::iconArc, QT_TR_NOOP("<img src=\"FGWarc\"/> add a arc object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolRectangle, "actionToolRectangle", QT_TR_NOOP("&Rectangle"), nullptr, IconTool, nullptr, &Vantorel::iconRectangle, QT_TR_NOOP("<img src=\"FGWrectangle\"/> add a rectangle object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolEllipse, "actionToolEllipse", QT_TR_NOOP("&Ellipse"), nullptr, IconTool, nullptr, &Vantorel::iconEllipse, QT_TR_NOOP("<img src=\"FGWellipse\"/> add an ellipse object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolImage, "actionToolImage", QT_TR_NOOP("&Image"), nullptr, IconTool, nullptr, &Vantorel::iconImage, QT_TR_NOOP("<img src=\"FGWimage\"/> add an image object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolTable, "actionToolTable", QT_TR_NOOP("&Table"), nullptr, IconTool, nullptr, &Vantorel::iconTable, QT_TR_NOOP("<img src=\"FGWtable\"/> add a table object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolTableDerived, "actionToolTableDerived", QT_TR_NOOP("Ta&ble Inherited"), nullptr, IconTool, nullptr, &Vantorel::iconTableDerived, QT_TR_NOOP("<img src=\"FGWtablederived\"/> add an inheritence table object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolView, "actionToolView", QT_TR_NOOP("&View"), nullptr, IconTool, nullptr, &Vantorel::iconView, QT_TR_NOOP("<img src=\"FGWview\"/> add a view object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolReference, "actionToolReference", QT_TR_NOOP("&Reference"), nullptr, IconTool, nullptr, &Vantorel::iconReference, QT_TR_NOOP("<img src=\"FGWreference\"/> add a reference object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolInherit, "actionToolInherit", QT_TR_NOOP("&Inherit"), nullptr, IconTool, nullptr, &Vantorel::iconInherit, QT_TR_NOOP("<img src=\"FGWinherit\"/> add an inheritence object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolPMRule, "actionToolPMRule", QT_TR_NOOP("&Rule"), nullptr, IconTool, nullptr, &Vantorel::iconRulePM, QT_TR_NOOP("<img src=\"FGWpmrule\"/> add a rule"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolPMDomain, "actionToolPMDomain", QT_TR_NOOP("&Domain"), nullptr, IconTool, nullptr, &Vantorel::iconDomainPM, QT_TR_NOOP("<img src=\"FGWpmdomain\"/> add a domain"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolSequence, "actionToolSequence", QT_TR_NOOP("&Sequence"), nullptr, IconTool, nullptr, &Vantorel::iconSequence, QT_TR_NOOP("<img src=\"FGWsequence\"/> add a sequence"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolProcedure, "actionToolProcedure", QT_TR_NOOP("&Procedure"), nullptr, IconTool, nullptr, &Vantorel::iconProcedure, QT_TR_NOOP("<img src=\"FGWprocedure\"/> add a database procedure"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolFunction, "actionToolFunction", QT_TR_NOOP("Function"), nullptr, IconTool, nullptr, &Vantorel::iconFunction, QT_TR_NOOP("<img src=\"FGWfunction\"/> add a database function"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolTrigger, "actionToolTrigger", QT_TR_NOOP("&Trigger"), nullptr, IconTool, nullptr, &Vantorel::iconTrigger, QT_TR_NOOP("<img src=\"FGWtrigger\"/> add a database trigger"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolEntity, "actionToolEntity", QT_TR_NOOP("&Entity"), nullptr, IconTool, nullptr, &Vantorel::iconEntity, QT_TR_NOOP("<img src=\"FGWentity\"/> add an Entity object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolRelationship, "actionToolRelationship", QT_TR_NOOP("&Relationship"), nullptr, IconTool, nullptr, &Vantorel::iconRelationship, QT_TR_NOOP("<img src=\"FGWrelationship\"/> add a Relationship object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolAssociation, "actionToolAssociation", QT_TR_NOOP("&Association"), nullptr, IconTool, nullptr, &Vantorel::iconAssociation, QT_TR_NOOP("<img src=\"FGWassociation\"/> add an Association object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolAssociationLink, "actionToolAssociationLink", QT_TR_NOOP("Association &Link"), nullptr, IconTool, nullptr, &Vantorel::iconAssociationLink, QT_TR_NOOP("<img src=\"FGWassociationlink\"/> add an Association Link object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolInheritanceLink, "actionToolInheritanceLink", QT_TR_NOOP("Inheritance Li&nk"), nullptr, IconTool, nullptr, &Vantorel::iconInheritanceLink, QT_TR_NOOP("<img src=\"FGWinheritancelink\"/> add an Inheritance Link object"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolLMRule, "actionToolLMRule", QT_TR_NOOP("&Rule"), nullptr, IconTool, nullptr, &Vantorel::iconRuleLM, QT_TR_NOOP("<img src=\"FGWlmrule\"/> add a rule"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolLMDomain, "actionToolLMDomain", QT_TR_NOOP("&Domain"), nullptr, IconTool, nullptr, &Vantorel::iconDomainLM, QT_TR_NOOP("<img src=\"FGWlmdomain\"/> add a domain"), Checkable, &Vantorel::groupTools},
    {&Vantorel::actionToolDataItem, "actionToolDataItem", QT_TR_NOOP("&Data Item"), nullptr, IconTool, nullptr, &Vantorel::iconDataItem, QT_TR_NOOP("<img src=\"FGWdataitem\"/> add a data item"), Checkable, &Vantorel::groupTools},
};

// Plain commands throughout: each has an icon pair, and none has a shortcut, a check state or a
// group. The tip of actionImport carries no picture, so its status tip equals its What's This
// text.
const ActionEntry modelActions[] = {
    {&Vantorel::actionModelProperties, "actionModelProperties", QT_TR_NOOP("&Properties"), nullptr, IconPair, "ModelProperties16x16", nullptr, QT_TR_NOOP("<img src=\"FGWmodelproperties\"/> view/edit model properties"), 0, nullptr},
    {&Vantorel::actionShowDependencies, "actionShowDependencies", QT_TR_NOOP("&Dependencies"), nullptr, IconPair, "ShowDependencies16x16", nullptr, QT_TR_NOOP("<img src=\"FGWshowdependencies\"/> show dependencies"), 0, nullptr},
    {&Vantorel::actionValidate, "actionValidate", QT_TR_NOOP("&Validate"), nullptr, IconPair, "ModelCheck16x16", nullptr, QT_TR_NOOP("<img src=\"FGWmodelvalidate\"/> validate this model"), 0, nullptr},
    {&Vantorel::actionCreatePhysicalModel, "actionCreatePhysicalModel", QT_TR_NOOP("Create PhysicalModel..."), nullptr, IconPair, "PhysicalModel16x16", nullptr, QT_TR_NOOP("<img src=\"FGWcreatephysicalmodel\"/> create a Physical Model from the current Logical Model"), 0, nullptr},
    {&Vantorel::actionCreateLogicalModel, "actionCreateLogicalModel", QT_TR_NOOP("Create Logical Model..."), nullptr, IconPair, "LogicalModel16x16", nullptr, QT_TR_NOOP("<img src=\"FGWcreatelogicalmodel\"/> create a Logical Model from the current Physical Model"), 0, nullptr},
    {&Vantorel::actionDatabaseCreate, "actionDatabaseCreate", QT_TR_NOOP("&Create"), nullptr, IconPair, "DatabaseCreate16x16", nullptr, QT_TR_NOOP("<img src=\"FGWdatabasecreate\"/> generate a database creation script"), 0, nullptr},
    {&Vantorel::actionDatabaseReverse, "actionDatabaseReverse", QT_TR_NOOP("&Reverse Engineer"), nullptr, IconPair, "DatabaseReverse16x16", nullptr, QT_TR_NOOP("<img src=\"FGWdatabasereverse\"/> create a model from an existing database"), 0, nullptr},
    {&Vantorel::actionImport, "actionImport", QT_TR_NOOP("Import tables"), nullptr, IconPair, "ImportData16x16", nullptr, QT_TR_NOOP("Import tables data from a source to a target"), 0, nullptr},
};

// Database commands, followed by the about and help actions. Several tips are long sentences; they
// reach the status bar in full, since getPlainTip only strips and folds and never shortens.
// actionShowProcedureColumns has two blanks after its picture, which the folding removes along
// with the leading space. The spelling "CTRL+PgDown" works like "Ctrl+PgDown", because Qt reads
// key names without regard to case.
const ActionEntry dataActions[] = {
    {&Vantorel::actionShowSchemas, "actionShowSchemas", QT_TR_NOOP("Sc&hemas"), nullptr, IconPair, "Database16x16", nullptr, QT_TR_NOOP("<img src=\"FGWschema\"/> Return a list of available schemas."), 0, nullptr},
    {&Vantorel::actionShowTables, "actionShowTables", QT_TR_NOOP("&Tables"), nullptr, IconTool, nullptr, &Vantorel::iconTable, QT_TR_NOOP("<img src=\"FGWtable\"/> Return a list of available tables."), 0, nullptr},
    {&Vantorel::actionShowViews, "actionShowViews", QT_TR_NOOP("&Views"), nullptr, IconTool, nullptr, &Vantorel::iconView, QT_TR_NOOP("<img src=\"FGWview\"/> Returns a list of availible views."), 0, nullptr},
    {&Vantorel::actionShowColumns, "actionShowColumns", QT_TR_NOOP("Co&lumns"), nullptr, IconPair, "Column16x16", nullptr, QT_TR_NOOP("<img src=\"FGWcolumn\"/> Returns a list of columns for the given table."), 0, nullptr},
    {&Vantorel::actionShowIndexes, "actionShowIndexes", QT_TR_NOOP("&Indexes"), nullptr, IconPair, "Index16x16", nullptr, QT_TR_NOOP("<img src=\"FGWindex\"/> Returns a list of indexes, if any, for a given table."), 0, nullptr},
    {&Vantorel::actionShowPrimaryKey, "actionShowPrimaryKey", QT_TR_NOOP("&Primary Key"), nullptr, IconPair, "PrimaryKey16x16", nullptr, QT_TR_NOOP("<img src=\"FGWprimarykey\"/> Returns the list of column names that make up the primary key for a table."), 0, nullptr},
    {&Vantorel::actionShowForeignKeys, "actionShowForeignKeys", QT_TR_NOOP("&Foreign Keys"), nullptr, IconPair, "ForeignKey16x16", nullptr, QT_TR_NOOP("<img src=\"FGWforeignkey\"/> Returns a list of column names that make up foreign keys, if they exist for a specified table."), 0, nullptr},
    {&Vantorel::actionShowSpecialColumns, "actionShowSpecialColumns", QT_TR_NOOP("Sp&ecial Columns"), nullptr, IconPair, "ID16x16", nullptr, QT_TR_NOOP("<img src=\"FGWspecialcolumn\"/> Returns information about the optimal set of columns that uniquely identifies a row in a specified table, or the columns that are automatically updated when any value in the row is updated by a transaction."), 0, nullptr},
    {&Vantorel::actionShowProcedures, "actionShowProcedures", QT_TR_NOOP("&Procedures"), nullptr, IconTool, nullptr, &Vantorel::iconProcedure, QT_TR_NOOP("<img src=\"FGWprocedure\"/> Returns the list of procedure names. Procedure is a generic term used to describe an executable object, or a named entity that can be invoked using input and output parameters."), 0, nullptr},
    {&Vantorel::actionShowProcedureColumns, "actionShowProcedureColumns", QT_TR_NOOP("P&rocedure Column"), nullptr, IconPair, "ProcedureColumn16x16", nullptr, QT_TR_NOOP("<img src=\"FGWprocedurecolumn\"/>  Returns the list of input and output parameters, as well as the columns that make up the result set for the specified procedure."), 0, nullptr},
    {&Vantorel::actionShowDataTypes, "actionShowDataTypes", QT_TR_NOOP("&Data Types"), nullptr, IconPair, "DataType16x16", nullptr, QT_TR_NOOP("<img src=\"FGWdatatype\"/> Returns information about data types supported by the data source. The data types are intended for use in Data Definition Language (DDL) statements."), 0, nullptr},
    {&Vantorel::actionExecute, "actionExecute", QT_TR_NOOP("&Execute"), "Ctrl+R", IconPair, "Run16x16", nullptr, QT_TR_NOOP("<img src=\"FGWexecute\"/> run all SQL"), 0, nullptr},
    {&Vantorel::actionExecuteToFile, "actionExecuteToFile", QT_TR_NOOP("&Execute to File"), "F9", IconPair, "ExecuteToFile16x16", nullptr, QT_TR_NOOP("<img src=\"FGWexecuteToFile\"/> Execute to File"), 0, nullptr},
    {&Vantorel::actionStopQuery, "actionStopQuery", QT_TR_NOOP("Stop &Query"), nullptr, IconPair, "Stop16x16", nullptr, QT_TR_NOOP("<img src=\"FGWstop\"/> Stop query"), 0, nullptr},
    {&Vantorel::actionExecuteNP, "actionExecuteNP", QT_TR_NOOP("Fetch next page"), "CTRL+PgDown", IconPair, "RunNP16x16", nullptr, QT_TR_NOOP("<img src=\"FGWexecuteNP\"/> Fetch next page"), 0, nullptr},
    {&Vantorel::actionExecuteAll, "actionExecuteAll", QT_TR_NOOP("Fetch all pages"), nullptr, IconPair, "RunAll16x16", nullptr, QT_TR_NOOP("<img src=\"FGWexecuteALL\"/> Fetch all pages"), 0, nullptr},
    {&Vantorel::actionCommit, "actionCommit", QT_TR_NOOP("Commit"), nullptr, IconPair, "Commit16x16", nullptr, QT_TR_NOOP("<img src=\"FGWcommit\"/> Commit transaction"), 0, nullptr},
    {&Vantorel::actionRollback, "actionRollback", QT_TR_NOOP("Rollback"), nullptr, IconPair, "Rollback16x16", nullptr, QT_TR_NOOP("<img src=\"FGWrollback\"/> Rollback transaction"), 0, nullptr},
    {&Vantorel::actionODBCAdministrator, "actionODBCAdministrator", QT_TR_NOOP("ODBC &Administrator..."), nullptr, IconOne, "ODBC16x16", nullptr, QT_TR_NOOP("<img src=\"FGWodbc\"/> invoke your systems ODBC Administrator"), 0, nullptr},
    {&Vantorel::actionAbout, "actionAbout", QT_TR_NOOP("&About..."), nullptr, IconNone, nullptr, nullptr, QT_TR_NOOP("about"), 0, nullptr},
    {&Vantorel::actionHelp, "actionHelp", QT_TR_NOOP("Vantorel Help..."), "F1", IconNone, nullptr, nullptr, QT_TR_NOOP("help"), 0, nullptr},
};
// A tip's rich text as plain words: no elements, entities resolved, spaces folded.
QString getPlainTip(const QString& rich)
{
    // Static, so the pattern is compiled once and reused for every tip. It matches from a < to the
    // nearest >, which means a > inside an attribute value would end the match early and leave the
    // rest of the element in the text.
    static const QRegularExpression element(QStringLiteral("<[^>]*>"));
    QString text = rich;
    // Elements go before the entities are resolved. In the other order an escaped "&lt;b&gt;"
    // would first become "<b>" and then be deleted as if it were markup, instead of staying
    // visible as text.
    text.remove(element);
    // Becomes an ordinary space, so the tip of actionOpen turns from
    // "&nbsp;open&nbsp;an&nbsp;existing&nbsp;file" into " open an existing file". Entities other
    // than the five handled here stay in the text as written.
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // The ampersand has to be last. "&amp;lt;" stands for the literal text "&lt;"; resolved first,
    // it would become "&lt;" and the earlier replacement would then turn it into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // Trims both ends and folds inner runs of white space. This removes the blank left behind by
    // the picture: "<img src=\"FGWcut\"/> cut selected text" has become " cut selected text" by
    // now and ends as "cut selected text".
    return text.simplified();
}

// Turns one row into an action owned by the window and stored in the row's member. The steps run
// from the icon and text through shortcut, tips and check state to the group, which comes last
// because joining it depends on the check state and changes the enabled state. The window's tool
// icons must already be loaded, and its group members must be null or point to a live group.
QAction* createAction(Vantorel* window, const ActionEntry& entry)
{
    // Stays a null icon for IconNone; the cases below fill it for the other kinds.
    QIcon icon;
    switch (entry.iconKind) {
    case IconNone:
        break;
    case IconPair:
        icon = Vantorel::getIcon(QLatin1String(entry.icon));
        break;
    case IconOne:
        // The second argument false asks for the normal picture only, for names such as
        // "File16x16" whose row is marked IconOne.
        icon = Vantorel::getIcon(QLatin1String(entry.icon), false);
        break;
    case IconWithActive:
        icon = Vantorel::getIcon(QLatin1String(entry.icon), true, true);
        break;
    case IconTool:
        // Copies the icon as it is now. If the window's member were still empty, the action would
        // get an empty icon, and filling the member later would not change the action.
        icon = window->*entry.toolIcon;
        break;
    }
    // The translation is looked up now and the result stored in the action, so a translator has to
    // be installed before createActions runs. A later change of language does not reach the text
    // by itself.
    const QString text = Vantorel::tr(entry.text);
    // The window is the parent and deletes the action with itself; the member set below is only a
    // pointer to it, not an owner.
    auto* action = entry.iconKind == IconNone ? new QAction(text, window) : new QAction(icon, text, window);
    // Lets the action be found with findChild by a name that does not change with the language.
    action->setObjectName(QLatin1String(entry.name));
    // From here on the rest of the window can use the action through its member. The member may
    // have held anything before; it is overwritten without being read.
    window->*entry.member = action;
    // With no shortcut in the row the call is skipped, and the action keeps its default empty
    // sequence.
    if (entry.shortcut)
        action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
    // The tool tip is not set here, so Qt derives it from the action's text, without the mnemonic
    // mark.
    if (entry.tip) {
        // The tip with its picture is the action's What's This text; the status bar shows the
        // words alone.
        const QString tip = Vantorel::tr(entry.tip);
        action->setWhatsThis(tip);
        // Taken from the translated tip, not the source text, so translators supply a single
        // string and both forms stay in step.
        action->setStatusTip(getPlainTip(tip));
    }
    if (entry.flags & Checkable) {
        // Must come before setChecked, since a check state has meaning only on a checkable action.
        action->setCheckable(true);
        // The masked value converts to bool: 3 & 2 is 2, hence checked, while 1 & 2 is 0, hence
        // unchecked. Nothing is connected to the new action yet, so the change runs no slot.
        action->setChecked(entry.flags & Checked);
    }
    // Set explicitly for each action, which overrides the application-wide choice of whether menus
    // show icons. The value follows iconKind, so an action with a picture shows it in menus too.
    action->setIconVisibleInMenu(entry.iconKind != IconNone);
    if (entry.group) {
        // A reference to the window's own pointer, so the group created below is stored in the
        // window and found again by the next row that names the same member.
        QActionGroup*& group = window->*entry.group;
        // Only the first row of a group gets here: actionAlignLeft creates groupAlignHorizontal,
        // and actionAlignHCenter and actionAlignRight then reuse it. This relies on the member
        // being null before the first call.
        if (!group) {
            // Created disabled, so that every action added to it starts disabled too.
            group = new QActionGroup(window);
            // Grouped actions therefore cannot be triggered by the user until the group is
            // enabled; actions without a group are usable at once.
            group->setEnabled(false);
            // At most one action of the group is checked at a time, and the user cannot uncheck
            // the checked one by clicking it again, only by choosing another.
            group->setExclusive(true);
        }
        // Done after setChecked, so an action that is already checked is taken over as the group's
        // current choice, as happens with actionToolArrow. Rows added later are unchecked and
        // leave that choice alone.
        group->addAction(action);
    }
    return action;
}

// Takes the table by reference to an array, so the compiler works out N and rows can be added or
// removed without keeping a count. A plain pointer to entries would not be accepted. Rows are
// built from top to bottom, which is also the order in which actions join their groups.
template<size_t N>
void createActionRun(Vantorel* window, const ActionEntry (&entries)[N])
{
    // The returned pointer can be dropped, as createAction has already stored it in the window.
    for (const ActionEntry& entry : entries)
        createAction(window, entry);
}

} // namespace

// Sets up all the actions and has to run before code that places them in menus or tool bars, and
// after the shared tool icons are loaded. It is meant for one call per window: a second call would
// build another set with the same shortcuts and point the members at it, while the first set
// stayed alive as children of the window.
void Vantorel::createActions()
{
    createActionRun(this, fileActions);

    QtUndoManager* undo = QtUndoManager::manager();
    // Undo and redo come from the undo manager and not from a table, so createAction never sees
    // them; the object name, icon, menu visibility and shortcut it would have set are set by hand
    // here.
    actionUndo = undo->createUndoAction(this);
    actionUndo->setObjectName(QStringLiteral("actionUndo"));
    actionUndo->setIcon(getIcon(QStringLiteral("Undo16x16")));
    // The same explicit choice that createAction makes for rows with an icon, so these two look
    // like their neighbours in a menu.
    actionUndo->setIconVisibleInMenu(true);
    // Fixed keys instead of Qt's standard undo and redo sequences, so they do not vary with the
    // platform's conventions. No table row may use Ctrl+Z or Ctrl+Y.
    actionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    actionRedo = undo->createRedoAction(this);
    actionRedo->setObjectName(QStringLiteral("actionRedo"));
    actionRedo->setIcon(getIcon(QStringLiteral("Redo16x16")));
    actionRedo->setIconVisibleInMenu(true);
    actionRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));

    // Also creates the two alignment groups, horizontal and vertical, as their first rows come up.
    createActionRun(this, editActions);
    createActionRun(this, toolsActions);
    // By now all tools have joined the exclusive group, so this makes sure the arrow is its one
    // checked action before the tool box is built. It works although the group is disabled,
    // because being disabled blocks the user, not calls from code.
    actionToolArrow->setChecked(true);
    // Has to stay below the tools table: at this point the tool members are set, the group exists
    // and the arrow is checked.
    createToolBox();

    createActionRun(this, modelActions);

    // The three colour actions are objects of their own class and are built directly. Each
    // receives the name of its slot as text, which the compiler cannot compare with the window's
    // slots, so renaming such a slot means changing the string as well. No object name, shortcut
    // or tip is set for them here.
    actionFontColor = new hkwidgets::SelectColorAction(
        0, this, "slotApplyFontColor", getIcon(QStringLiteral("FontColor16x16")));
    actionLineColor = new hkwidgets::SelectColorAction(
        1, this, "slotApplyLineColor", getIcon(QStringLiteral("LineColor16x16")));
    actionFillColor = new hkwidgets::SelectColorAction(
        2, this, "slotApplyFillColor", getIcon(QStringLiteral("FillColor16x16")));

    // The last table. After it every member used by the connections below holds an action.
    createActionRun(this, dataActions);

    // The connections start only after all tables have run, since a null sender would make connect
    // fail with a mere warning at run time. The slots are given as member pointers, so a wrong
    // name or parameter list is a compile error. Only some of the actions are connected here;
    // actionNew and actionCut, for instance, are not.
    connect(actionSave, &QAction::triggered, this, &Vantorel::slotSave);
    connect(actionSaveAs, &QAction::triggered, this, &Vantorel::slotSaveAs);
    connect(actionClose, &QAction::triggered, this, &Vantorel::slotClose);
    connect(actionCloseAll, &QAction::triggered, this, &Vantorel::slotCloseAllEditors);
    connect(actionOpenWorkspace, &QAction::triggered, this, &Vantorel::slotOpenWorkspace);
    connect(actionPreferences, &QAction::triggered, this, &Vantorel::slotPreferences);
    connect(actionQuit, &QAction::triggered, this, &Vantorel::slotExit);
    connect(actionGotoLine, &QAction::triggered, this, &Vantorel::slotGotoLine);
    // All six alignments share one slot, and the signal passes at most the checked flag, not which
    // action was chosen. Because triggered is used and not toggled, setting a check mark from code
    // does not run slotAlign, while a click on the alignment that is already checked still does.
    for (QAction* align : {actionAlignLeft, actionAlignHCenter, actionAlignRight, actionAlignTop,
             actionAlignVCenter, actionAlignBottom})
        connect(align, &QAction::triggered, this, &Vantorel::slotAlign);
    // slotValidate is overloaded, so its bare address would be ambiguous and fail to compile;
    // qOverload<> picks the version without parameters, and the signal's checked flag is dropped.
    connect(actionValidate, &QAction::triggered, this, qOverload<>(&Vantorel::slotValidate));
    connect(actionCreatePhysicalModel, &QAction::triggered, this, &Vantorel::slotCreatePhysicalModel);
    connect(actionCreateLogicalModel, &QAction::triggered, this, &Vantorel::slotCreateLogicalModel);
    connect(actionDatabaseCreate, &QAction::triggered, this, &Vantorel::slotDatabaseCreate);
    connect(actionDatabaseReverse, &QAction::triggered, this, &Vantorel::slotDatabaseReverse);
    connect(actionImport, &QAction::triggered, this, &Vantorel::slotImport);
    connect(actionODBCAdministrator, &QAction::triggered, this, &Vantorel::slotODBCAdministrator);
    connect(actionAbout, &QAction::triggered, this, &Vantorel::slotAbout);
    connect(actionHelp, &QAction::triggered, this, &Vantorel::slotHelp);
}
