// The program's one main window: the document tabs in the middle, the Browser, Tools, Properties,
// Panner and Output docks around them, the menus and tool bars of every command, and the status
// bar. It owns the workspace and wires the editor whose page is current to its actions. Its
// implementation is split by concern: construction, docks, status bar and settings
// (Vantorel.cpp), actions (VantorelActions.cpp), menus and tool bars (VantorelMenus.cpp), the
// tool icons (VantorelImages.cpp), the Tools dock (VantorelTools.cpp), the format tool bars
// (VantorelFormat.cpp), the editor wiring (VantorelWiring.cpp), the Window menu and document
// pages (VantorelWindows.cpp), file commands and recent files (VantorelFiles.cpp), the model,
// database, find and validation commands (VantorelCommands.cpp), the status and query commands
// (VantorelStatus.cpp), and about, help and updates (VantorelHelp.cpp).
#pragma once

#include "FGWObjectPathItem.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class DDiagram;
class DDiagramEditor;
class DPanner;
class FGWBrushStyleListBox;
class FGWFont;
class FGWPenStyleListBox;
class FGWPropEditor;
class FGWTabAction;
class MVCEditor;
class MVCModel;
class PMModel;
class PMModelEditor;
class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QProcess;
class QProgressBar;
class QSpinBox;
class SQLFile;
class SQLFileEditor;
class VTBrowser;
class VTFind;
class VTOutput;
class VTWorkspace;

namespace hkwidgets {
class SelectColorAction;
class TabWidget;
} // namespace hkwidgets

class Vantorel : public QMainWindow
{
    Q_OBJECT

public:
    Vantorel();
    ~Vantorel() override;

    // The editor accessors: the current editor when its class is exactly the one named, else null.
    virtual PMModelEditor* getPMModelEditor();
    virtual PMModel* getPMModel();
    virtual DDiagramEditor* getDiagramEditor();
    virtual DDiagram* getDiagram();
    virtual SQLFileEditor* getSQLFileEditor();
    virtual SQLFile* getSQLFile();
    virtual VTOutput* getOutput();

    // Reads a whole text file into `text`; false, after a warning, when it cannot be opened.
    virtual bool readFile(const QString& name, QString* text);
    // Writes a text file (UTF-8); false, after a warning, when it cannot be written.
    virtual bool writeFile(const QString& name, const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The document area: one closable tab per open editor.
    hkwidgets::TabWidget* tabWidget = nullptr;
    // Documents live in tabWidget; always true.
    bool tabbedMode = true;
    // The second, hidden document area.
    QMdiArea* mdiArea = nullptr;
    VTBrowser* browser = nullptr;
    VTOutput* output = nullptr;
    DPanner* panner = nullptr;
    QDockWidget* dockOutput = nullptr;
    QDockWidget* dockPanner = nullptr;
    VTFind* findDialog = nullptr;
    VTWorkspace* workspace = nullptr;
    // The editor whose page is current, or null.
    MVCEditor* currentEditor = nullptr;

    QLabel* labelMessage = nullptr;
    QLabel* labelDataSource = nullptr;
    QLabel* labelUser = nullptr;
    QLabel* labelRows = nullptr;
    QLabel* labelCols = nullptr;
    QLabel* labelSeconds = nullptr;
    QLabel* labelEditStatus = nullptr;
    QLabel* labelLine = nullptr;
    QLabel* labelColumn = nullptr;
    QLabel* labelOverwrite = nullptr;
    QProgressBar* progressBar = nullptr;

    QMenu* menuFile = nullptr;
    QMenu* menuWindow = nullptr;
    // File-menu identifiers of the recent-file entries, parallel to recentFiles.
    QList<int> recentFileIds;
    // Recent file names, most recent first.
    QStringList recentFiles;
    int maxRecentFiles = 5;

    // File
    QAction* actionNew = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionClose = nullptr;
    QAction* actionCloseAll = nullptr;
    QAction* actionOpenWorkspace = nullptr;
    QAction* actionSaveWorkspace = nullptr;
    QAction* actionSaveWorkspaceAs = nullptr;
    QAction* actionCloseWorkspace = nullptr;
    QAction* actionInsertFile = nullptr;
    QAction* actionExportBitmap = nullptr;
    QAction* actionExportSvg = nullptr;
    QAction* actionExportHtml = nullptr;
    QAction* actionPageSetup = nullptr;
    QAction* actionPrint = nullptr;
    QAction* actionPrintReport = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* actionQuit = nullptr;
    // Edit
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionCopy = nullptr;
    QAction* actionPaste = nullptr;
    QAction* actionSelectAll = nullptr;
    QAction* actionSelectNone = nullptr;
    // Select by kind
    QAction* actionSelectLines = nullptr;
    QAction* actionSelectArcs = nullptr;
    QAction* actionSelectRectangles = nullptr;
    QAction* actionSelectEllipses = nullptr;
    QAction* actionSelectTexts = nullptr;
    QAction* actionSelectTitles = nullptr;
    QAction* actionSelectImages = nullptr;
    QAction* actionSelectTables = nullptr;
    QAction* actionSelectTablesDerived = nullptr;
    QAction* actionSelectViews = nullptr;
    QAction* actionSelectReferences = nullptr;
    QAction* actionSelectInherits = nullptr;
    QAction* actionSelectEntities = nullptr;
    QAction* actionSelectRelationships = nullptr;
    QAction* actionSelectAssociations = nullptr;
    QAction* actionSelectAssociationLinks = nullptr;
    QAction* actionSelectInheritanceLinks = nullptr;
    // Indent and comment
    QAction* actionIndent = nullptr;
    QAction* actionUnindent = nullptr;
    QAction* actionCompleteWord = nullptr;
    QAction* actionInsertFileComment = nullptr;
    QAction* actionInsertStatementComment = nullptr;
    QAction* actionDelete = nullptr;
    // Hide by kind (checked: hidden)
    QAction* actionHideLines = nullptr;
    QAction* actionHideRectangles = nullptr;
    QAction* actionHideEllipses = nullptr;
    QAction* actionHideArcs = nullptr;
    QAction* actionHideTexts = nullptr;
    QAction* actionHideTitles = nullptr;
    QAction* actionHideImages = nullptr;
    QAction* actionHideTables = nullptr;
    QAction* actionHideTablesDerived = nullptr;
    QAction* actionHideViews = nullptr;
    QAction* actionHideReferences = nullptr;
    QAction* actionHideInherits = nullptr;
    QAction* actionHideEntities = nullptr;
    QAction* actionHideRelationships = nullptr;
    QAction* actionHideAssociations = nullptr;
    QAction* actionHideAssociationLinks = nullptr;
    QAction* actionHideInheritanceLinks = nullptr;
    // Search
    QAction* actionFind = nullptr;
    QAction* actionFindNext = nullptr;
    QAction* actionGotoLine = nullptr;
    QAction* actionReplace = nullptr;
    // View
    QAction* actionZoomIn = nullptr;
    QAction* actionZoomOut = nullptr;
    QComboBox* comboZoom = nullptr;
    QAction* actionPageBreaks = nullptr;
    QAction* actionGrid = nullptr;
    QAction* actionLineNumbers = nullptr;
    QAction* actionSelectionMargin = nullptr;
    // Text alignment
    QActionGroup* groupAlignHorizontal = nullptr;
    QAction* actionAlignLeft = nullptr;
    QAction* actionAlignHCenter = nullptr;
    QAction* actionAlignRight = nullptr;
    QActionGroup* groupAlignVertical = nullptr;
    QAction* actionAlignTop = nullptr;
    QAction* actionAlignVCenter = nullptr;
    QAction* actionAlignBottom = nullptr;
    // Object alignment
    QAction* actionObjAlignLeft = nullptr;
    QAction* actionObjAlignHCenter = nullptr;
    QAction* actionObjAlignRight = nullptr;
    QAction* actionObjAlignTop = nullptr;
    QAction* actionObjAlignVCenter = nullptr;
    QAction* actionObjAlignBottom = nullptr;
    // Symbol
    QAction* actionSymbolProperties = nullptr;
    QAction* actionAdjustToText = nullptr;
    QAction* actionToFront = nullptr;
    QAction* actionToBack = nullptr;
    // Drawing tools
    QActionGroup* groupTools = nullptr;
    QAction* actionToolArrow = nullptr;
    QAction* actionToolText = nullptr;
    QAction* actionToolTitle = nullptr;
    QAction* actionToolLine = nullptr;
    QAction* actionToolArc = nullptr;
    QAction* actionToolRectangle = nullptr;
    QAction* actionToolEllipse = nullptr;
    QAction* actionToolImage = nullptr;
    QAction* actionToolTable = nullptr;
    QAction* actionToolTableDerived = nullptr;
    QAction* actionToolView = nullptr;
    QAction* actionToolReference = nullptr;
    QAction* actionToolInherit = nullptr;
    QAction* actionToolPMRule = nullptr;
    QAction* actionToolPMDomain = nullptr;
    QAction* actionToolSequence = nullptr;
    QAction* actionToolProcedure = nullptr;
    QAction* actionToolFunction = nullptr;
    QAction* actionToolTrigger = nullptr;
    QAction* actionToolEntity = nullptr;
    QAction* actionToolRelationship = nullptr;
    QAction* actionToolAssociation = nullptr;
    QAction* actionToolAssociationLink = nullptr;
    QAction* actionToolInheritanceLink = nullptr;
    QAction* actionToolLMRule = nullptr;
    QAction* actionToolLMDomain = nullptr;
    QAction* actionToolDataItem = nullptr;

    // The Tools dock: its exclusive button group and the tool actions, each mirroring one
    // drawing-tool action.
    QButtonGroup* buttonGroupTools = nullptr;
    FGWTabAction* toolArrow = nullptr;
    FGWTabAction* toolText = nullptr;
    FGWTabAction* toolTitle = nullptr;
    FGWTabAction* toolLine = nullptr;
    FGWTabAction* toolArc = nullptr;
    FGWTabAction* toolRectangle = nullptr;
    FGWTabAction* toolEllipse = nullptr;
    FGWTabAction* toolImage = nullptr;
    FGWTabAction* toolTable = nullptr;
    FGWTabAction* toolTableDerived = nullptr;
    FGWTabAction* toolView = nullptr;
    FGWTabAction* toolReference = nullptr;
    FGWTabAction* toolInherit = nullptr;
    FGWTabAction* toolPMRule = nullptr;
    FGWTabAction* toolPMDomain = nullptr;
    FGWTabAction* toolSequence = nullptr;
    FGWTabAction* toolFunction = nullptr;
    FGWTabAction* toolProcedure = nullptr;
    FGWTabAction* toolTrigger = nullptr;
    FGWTabAction* toolEntity = nullptr;
    FGWTabAction* toolRelationship = nullptr;
    FGWTabAction* toolAssociation = nullptr;
    FGWTabAction* toolAssociationLink = nullptr;
    FGWTabAction* toolInheritanceLink = nullptr;
    FGWTabAction* toolLMDomain = nullptr;
    FGWTabAction* toolLMRule = nullptr;
    FGWTabAction* toolDataItem = nullptr;

    // The content of the Properties dock.
    FGWPropEditor* propEditor = nullptr;

    // Model
    QAction* actionModelProperties = nullptr;
    QAction* actionShowDependencies = nullptr;
    QAction* actionValidate = nullptr;
    QAction* actionCreatePhysicalModel = nullptr;
    QAction* actionCreateLogicalModel = nullptr;
    // Database
    QAction* actionDatabaseCreate = nullptr;
    QAction* actionDatabaseReverse = nullptr;
    QAction* actionImport = nullptr;
    // Format tool bars
    hkwidgets::SelectColorAction* actionFontColor = nullptr;
    FGWFont* fontChooser = nullptr;
    hkwidgets::SelectColorAction* actionLineColor = nullptr;
    FGWPenStyleListBox* comboLineStyle = nullptr;
    QSpinBox* spinLineWidth = nullptr;
    hkwidgets::SelectColorAction* actionFillColor = nullptr;
    FGWBrushStyleListBox* comboFillStyle = nullptr;
    // Catalog
    QAction* actionShowSchemas = nullptr;
    QAction* actionShowTables = nullptr;
    QAction* actionShowViews = nullptr;
    QAction* actionShowColumns = nullptr;
    QAction* actionShowIndexes = nullptr;
    QAction* actionShowPrimaryKey = nullptr;
    QAction* actionShowForeignKeys = nullptr;
    QAction* actionShowSpecialColumns = nullptr;
    QAction* actionShowProcedures = nullptr;
    QAction* actionShowProcedureColumns = nullptr;
    QAction* actionShowDataTypes = nullptr;
    // Query
    QAction* actionExecute = nullptr;
    QAction* actionExecuteToFile = nullptr;
    QAction* actionStopQuery = nullptr;
    QAction* actionExecuteNP = nullptr;
    QAction* actionExecuteAll = nullptr;
    QAction* actionCommit = nullptr;
    QAction* actionRollback = nullptr;
    QAction* actionODBCAdministrator = nullptr;
    // Help
    QAction* actionAbout = nullptr;
    QAction* actionHelp = nullptr;

    // The running help viewer, or null.
    QProcess* helpProcess = nullptr;

    // The shared tool icons of the drawing tools.
    QIcon iconArrow;
    QIcon iconText;
    QIcon iconTitle;
    QIcon iconLine;
    QIcon iconArc;
    QIcon iconRectangle;
    QIcon iconImage;
    QIcon iconEllipse;
    QIcon iconTable;
    QIcon iconTableDerived;
    QIcon iconView;
    QIcon iconReference;
    QIcon iconInherit;
    QIcon iconRulePM;
    QIcon iconDomainPM;
    QIcon iconSequence;
    QIcon iconProcedure;
    QIcon iconFunction;
    QIcon iconTrigger;
    QIcon iconEntity;
    QIcon iconRelationship;
    QIcon iconAssociation;
    QIcon iconAssociationLink;
    QIcon iconInheritanceLink;
    QIcon iconRuleLM;
    QIcon iconDomainLM;
    QIcon iconDataItem;

    // An icon from ":/" + stem + ".png" (normal) and ":/" + stem + "_inactive.png" (disabled);
    // with `active` also ":/" + stem + "_active.png" (active). A missing picture leaves its mode
    // empty.
    static QIcon getIcon(const QString& stem, bool withInactive = true, bool withActive = false);

public slots:
    virtual void slotOpen(const QString& stringFileName);
    virtual void slotFind();
    virtual void slotFind(const QString& stringText);
    virtual void slotValidate();
    virtual bool slotCreatePhysicalModel();
    virtual bool slotCreateLogicalModel();
    virtual void slotTurnOnOffPanner(bool visibility);
    virtual void slotCloseDocument(QWidget* page);
    virtual void slotElapsedSeconds(double nSecs);
    virtual void slotMessageGeneral(const QString& stringSeverity, const QString& stringMessage);
    virtual void slotGoTo(FGWObjectPathList listObjectPathItems);
    virtual void slotGoToView(FGWObjectPathList listObjectPathItems);

protected:
    virtual void createImages();
    virtual void createWorkArea();
    virtual void createActions();
    virtual void createToolBox();
    virtual void createMenus();
    virtual void createToolBars();
    virtual void createStatusBar();
    virtual void createToolsDock();
    virtual void createPropertiesDock();
    virtual QWidget* createToolButton(QAction* action);
    virtual void connectEditor(QObject* editor);
    virtual void disconnectEditor(QObject* editor);
    virtual void connectDiagramEditor(QObject* editor);
    virtual void disconnectDiagramEditor(QObject* editor);
    virtual void connectLMModelEditor(QObject* editor);
    virtual void disconnectLMModelEditor(QObject* editor);
    virtual void connectPMModelEditor(QObject* editor);
    virtual void disconnectPMModelEditor(QObject* editor);
    virtual void connectSQLFileEditor(QObject* editor);
    virtual void disconnectSQLFileEditor(QObject* editor);
    virtual void restoreSettings();
    virtual void saveSettings();
    virtual void loadFormatDefaults();
    virtual void syncFormatToolBar(MVCModel* model);

    virtual void closeEvent(QCloseEvent* event) override;

protected slots:
    virtual void slotSave();
    virtual void slotSaveAs();
    virtual void slotClose();
    virtual bool slotCloseAllEditors();
    virtual void slotOpenWorkspace();
    virtual bool slotPreferences();
    virtual bool slotExit();
    virtual bool slotGotoLine();
    virtual bool slotODBCAdministrator();
    virtual bool slotResultExport();
    virtual void slotAlign();
    virtual bool slotAbout();
    virtual void slotHelp();
    virtual void slotDatabaseCreate();
    virtual void slotDatabaseReverse();
    virtual void slotImport();
    virtual void slotWindowActivated(QWidget* pwidget);
    virtual void slotWindowDestroyed(QObject* pobject);
    // The current editor's document let go of it: the window leaves it (MVCEditor::signalModelGone).
    void slotEditorModelGone();
    virtual void slotMakeFileNameRecent(const QString& stringFileName);
    virtual void slotFileMenuActivated(int nMenuID);
    virtual void slotCreateWindowMenu();
    virtual void slotActivateWindow(int n);
    virtual void slotNumRows(int nRows);
    virtual void slotNumCols(int nCols);
    virtual void slotChangedModification(bool modified);
    virtual void slotChangedCanCut(bool canCut);
    virtual void slotChangedCanCopy(bool canCopy);
    virtual void slotChangedCanPaste(bool canPaste);
    virtual void slotChangedPosition(int nLine, int nColumn);
    virtual void slotChangedOverwriteMode(bool overwrite);
    virtual void slotChangedSelection(bool selected);
    virtual void slotCreated(MVCModel* pmodel);
    virtual void slotReconnectEditor();
    virtual void slotExecute();
    virtual void slotStopQuery();
    virtual void slotFinishedQuery(const QString& msg = QString(), int type = 0);
    // The current SQL editor's run started, ended or can page or not.
    void slotQueryStateChanged();
    // A stop of the current SQL editor's run ended: in time (`stopped`), or it was cut off.
    void slotStopEnded(bool stopped);
    virtual void slotTransactionStatusChanged();
    virtual void slotCommit();
    virtual void slotRollback();
    virtual void checkForUpdates();
    virtual void updateAvailable();
    virtual void vtbButtonGroupClicked(QAbstractButton* button);
    void slotZoomIn();
    void slotZoomOut();
    void slotSetArrowMode();
    void slotInitializeProgress(int steps);
    void slotUpdateProgress();
    void slotDoneProgress();

private slots:
    // A document whose page is open changed its modified state or its file.
    void slotDocumentChanged();
    // The current diagram changed: the Properties dock shows its shape as the shape is now, once
    // the change is over (a drag, a resize, an alignment, a key move, an undo, a fit to the text).
    void slotDiagramContentsChanged();

private:
    // Ends the program once its workspace has closed: the window leaves the screen at once, then
    // the event loop ends with `status`.
    void doLeave(int status);
    // Asks the document of an editor page to close its editor; false when it refused.
    bool doCloseEditor(QWidget* page);
    // Closes the open workspace (asking to save it) and opens the file in its place, bound to
    // the file when it is a workspace file; false when the close was refused or the read failed.
    bool doOpenWorkspace(const QString& fileName);
    // Saves the current editor's document under its name or a new one; a new name becomes recent.
    void doSave(bool asNew);
    // Enables the commands every kind of editor offers on its document (save, close).
    void doEnableDocumentActions();
    // The entries of the Data Source menu and tool bar (null: a separator).
    QList<QAction*> getDataSourceEntries() const;

    // The pages of the Window menu's editor entries, by entry parameter; a closed page is null.
    QList<QPointer<QWidget>> windowMenuPages;
    // The Window menu's commands, made once with the menu so that their shortcuts work before it
    // is first opened: Cascade, Tile, Close, Close All, Next, Previous.
    QList<QAction*> windowCommands;
    void createWindowCommands();
    // The Window menu's commands that put the keyboard focus into a dock (showing it first) or
    // back into the current document: Browser (Alt+1), Output (Alt+2), Properties (Alt+3),
    // Tools (Alt+4), Panner (Alt+5), Document (Alt+0).
    QList<QAction*> dockCommands;
    void createDockCommands();
    // Gives the keyboard focus to the dock of that object name, shown and raised; false when
    // there is none.
    bool doFocusDock(const QString& name);
    // Enables the Window commands for the pages there are; Cascade and Tile show only outside
    // tabbed mode.
    void doEnableWindowCommands();
    // Makes the next (or previous) tab current, going round.
    void doActivateNextPage(bool forward);
    // Shows the state of a page's document: the name of an untitled one and the modified mark in
    // its tab, and for the current page in the window title ("name[*] - Vantorel"). The document's
    // later changes of state are followed.
    void doShowDocumentState(QWidget* page);
    // The current page changed, or one came or went.
    void doPagesChanged();
    // Recent-file menu entries by identifier; the next identifier to give.
    QList<QAction*> recentFileActions;
    int nNextRecentFileId = 1;

    // The connections made for the current editor: those every diagram kind and the SQL editor
    // share, and those a logical or physical model editor adds. Disconnecting removes exactly these.
    QList<QMetaObject::Connection> editorConnections;
    QList<QMetaObject::Connection> kindConnections;
    static void doDisconnect(QList<QMetaObject::Connection>* connections);
    // True from the start of the window's destruction: no editor is wired any more.
    bool bTearingDown = false;
    // True while a wiring of the current page waits for a document's teardown to end.
    bool bWiringPending = false;
    // Wires the editor of the current page once a teardown that changed the page has ended.
    void doWireCurrentPage();
    // Leaves the current editor (its document is gone or going): nothing stays wired to it, and
    // the current page is wired once the event loop runs again.
    void doDropEditor();
    // The query actions in the idle (false) or running (true) state.
    void setQueryRunning(bool running);
    // The read-only test of the clipboard slots: 1 read-only, 0 writable, -1 not a text or
    // diagram editor.
    int getDocumentReadOnly();
    // Puts the zoom of the current diagram editor's canvas into the zoom combo.
    void doShowZoom();
    // Gives the Properties dock the description of the shape it shows as the shape is now; clears
    // it when that shape is gone.
    void doRefreshProperties();
    // True while a refresh of the Properties dock waits for the event loop.
    bool bPropertiesRefreshPending = false;

public:
    // Where the Help command finds the help viewer and the contents it shows: bin/hkHelp and
    // share/vantorel/help/vantorel.cnt of the install tree.
    virtual QString getHelpProgram() const;
    virtual QString getHelpContents() const;
    // The help page of the editor in front ("running-sql.html" for the SQL editor, "modelling.html"
    // for a physical model, "diagrams.html" for another diagram); empty without one (the viewer
    // opens at its first page).
    QString getHelpPage() const;
    // The rich text of the about box: product, version, build date and time, driver manager.
    static QString getAboutText();
};
