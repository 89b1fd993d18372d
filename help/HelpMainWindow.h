// The help viewer's one main window: the page view in the centre, the contents tree and the
// keyword index on two tabs of a dock, the menus, the Go tool bar and the status bar. It owns every
// contents entry and index entry, and keeps its look and open contents files in the settings.
#pragma once

#include "HelpContentsItem.h"
#include "HelpIndexItem.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class HelpBrowser;
class HelpContents;
class HelpContentsBudget;
class HelpFindDialog;
class HelpIndex;
class HelpMainWindow;
class QAction;
class QDockWidget;
class QMenu;
class QPrinter;
class QTabWidget;
class QToolBar;

// The one main window of the program, through which the panes and dialogs reach it.
extern HelpMainWindow* mainWindow;

// One item of the Installed Contents menu.
struct HelpContentsInstalled
{
    QString fileName;
    int menuId = -1;
};

class HelpMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HelpMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~HelpMainWindow() override;

    // Entries, owned by the window.
    HelpContentsItem* getNewContentsItem();
    void deleteContentsItem(HelpContentsItem* item);
    // Drops every entry read from the contents file of a root entry (not the root entry itself).
    void deleteContentsItemsOf(HelpContentsItem* root);
    HelpIndexItem* getNewIndexItem();
    void deleteIndexItem(HelpIndexItem* item);
    void deleteIndexItemsOf(HelpContentsItem* owner);
    const std::vector<std::unique_ptr<HelpContentsItem>>& contentsItemList() const { return contentsItems; }
    const std::vector<std::unique_ptr<HelpIndexItem>>& indexItemList() const { return indexItems; }
    const std::vector<HelpContentsInstalled>& installedItemList() const { return installedItems; }

    // Opens a contents file; one that cannot be read is reported with the reason and adds nothing.
    bool insertContents(const QString& fileName);
    // Has the index read an index file (within the budget of the contents file that names it).
    void insertIndex(const QString& fileName, std::shared_ptr<const QString> title, HelpContentsItem* owner,
        HelpContentsBudget* budget = nullptr);
    void loadHtml(HelpContentsItem* item);
    void loadHtml(const HelpIndexItem* item);
    void setHelpCaption(const QString& title);
    void showLinkInStatusBar(const QString& text);
    void gotoFirstPage();
    HelpContentsItem* getContentsByFileName(const QString& name) const;
    static QStringList sortingCntList(const QStringList& files);

    void loadSettings();
    void saveSettings();
    void loadFromSettings();

    // The installed list and the command line's three list commands: 0, 1 or 2.
    static int installContents(const QString& file);
    static int uninstallContents(const QString& file);
    static int isinstallContents(const QString& file);
    static QStringList loadInstalledFromSettings();
    static void saveInstalledToSettings(const QStringList& list);
    void buildInstalledMenu();
    void loadDefault();
    // Opens what the command line names (the arguments the application object left): the default
    // contents without arguments or with "--show FILE" (then that file), otherwise every argument
    // as a contents file. "--page NAME" anywhere among them shows the topic of that page file
    // (the name as the contents file gives it, e.g. "running-sql.html") instead of the first one.
    void openCommandLine(const QStringList& arguments, bool noArguments);
    // Shows the window and, once it is on the screen, opens what the command line names
    // (openCommandLine): the user sees the window before any contents file is read or any page
    // laid out.
    void start(const QStringList& arguments, bool noArguments);
    void showInstalled(const QString& file);
    // Shows the first topic whose page file is `page` (its anchor left aside); false when no topic
    // of the open contents names it.
    bool showPage(const QString& page);
    void removeContents(int index);

    // Prints the shown page on a printer that is already set up; returns the number of pages.
    int printPage(QPrinter* printer);

    HelpBrowser* browserPane() const { return browser; }
    HelpContents* contentsPane() const { return contents; }
    HelpIndex* indexPane() const { return index; }
    HelpFindDialog* findDialogShown() const { return findDialog; }
    QDockWidget* dock() const { return contentsDock; }
    QToolBar* toolBar() const { return goToolBar; }
    QMenu* removeMenu() const { return removeContentsMenu; }
    QMenu* installedMenu() const { return installedContentsMenu; }

    QAction* addContentsAction = nullptr;
    QAction* printAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* findAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* contentsAction = nullptr;
    QAction* goToolbarAction = nullptr;
    QAction* settingsAction = nullptr;
    QAction* backAction = nullptr;
    QAction* forwardAction = nullptr;
    QAction* upAction = nullptr;
    QAction* homeAction = nullptr;
    QAction* syncAction = nullptr;

public slots:
    virtual void sourceEmpty(bool value);
    virtual void fileAddContents();
    virtual void fileRemoveContents(int index);
    virtual void fileShowInstalled(int index);
    virtual void filePrint();
    virtual void fileExit();
    virtual void selectionChanged();
    virtual void editCopy();
    virtual void editFind();
    virtual void editFindDialogDone();
    virtual void viewZoomIn();
    virtual void viewZoomOut();
    virtual void viewContents();
    virtual void viewGoToolbar();
    virtual void viewContentsChanged(bool visible);
    virtual void viewGoToolbarChanged(bool visible);
    virtual void viewSettings();
    virtual void goBack();
    virtual void goForward();
    virtual void goUp();
    virtual void goHome();
    virtual void goSync();
    virtual void goBackEnabled(bool value);
    virtual void goForwardEnabled(bool value);
    virtual void goUpEnabled(bool value);
    virtual void goHomeEnabled(bool value);
    virtual void goSyncEnabled(bool value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens what start() was given, once.
    void openStarted();
    QAction* newAction(const QString& text, const QKeySequence& shortcut, void (HelpMainWindow::*slot)());

    std::vector<std::unique_ptr<HelpContentsItem>> contentsItems;
    std::vector<HelpContentsInstalled> installedItems;
    std::vector<std::unique_ptr<HelpIndexItem>> indexItems;
    HelpFindDialog* findDialog = nullptr;
    HelpBrowser* browser = nullptr;
    HelpContents* contents = nullptr;
    HelpIndex* index = nullptr;
    QTabWidget* panesTab = nullptr;
    QDockWidget* contentsDock = nullptr;
    QToolBar* goToolBar = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* removeContentsMenu = nullptr;
    QMenu* installedContentsMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* goMenu = nullptr;
    int nextMenuId = 0;
    // What start() was given, until it is opened.
    bool startPending = false;
    QStringList startArguments;
    bool startNoArguments = false;
};
