// The Window menu and the document pages: the menu's commands close the current or all editors
// and go to the next or previous one, and the menu lists every open editor and makes the chosen
// one current; editors are closed through their documents, which may refuse (the user cancels
// saving changes). Each page's tab, and the window title for the current one, tell whether its
// document has unsaved changes.

#include "Vantorel.h"

#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "TabWidget.h"
#include "VTOutput.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>

bool Vantorel::doCloseEditor(QWidget* page)
{
    auto* editor = qobject_cast<MVCEditor*>(page);
    if (!editor)
        return true;
    MVCModel* model = editor->getMVCModel();
    if (model && !model->slotCloseEditor())
        return false;
    // The document deletes its editor later, from the event loop; its page leaves the document
    // area now, so that the next page becomes current at once.
    if (tabbedMode && tabWidget->indexOf(editor) >= 0) {
        tabWidget->removePage(editor);
        editor->hide();
        doEnableWindowCommands();
    }
    return true;
}

void Vantorel::createWindowCommands()
{
    // In tabbed mode Close, Close All, Next and Previous act on the tabs; Cascade and Tile only
    // arrange windows.
    enum OnTabs
    {
        Nothing,
        CloseCurrent,
        CloseAll,
        Next,
        Previous
    };
    const struct
    {
        const char* text;
        QKeySequence shortcut;
        void (*mdi)(QMdiArea*);
        OnTabs onTabs;
    } commands[] = {
        {"&Cascade", QKeySequence(), [](QMdiArea* area) { area->cascadeSubWindows(); }, Nothing},
        {"&Tile", QKeySequence(), [](QMdiArea* area) { area->tileSubWindows(); }, Nothing},
        {"Cl&ose", QKeySequence(Qt::CTRL | Qt::Key_F4), [](QMdiArea* area) { area->closeActiveSubWindow(); },
            CloseCurrent},
        {"Close Al&l", QKeySequence(), [](QMdiArea* area) { area->closeAllSubWindows(); }, CloseAll},
        {"Ne&xt", QKeySequence(Qt::CTRL | Qt::Key_F6), [](QMdiArea* area) { area->activateNextSubWindow(); },
            Next},
        {"Pre&vious", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
            [](QMdiArea* area) { area->activatePreviousSubWindow(); }, Previous},
    };
    for (const auto& command : commands) {
        auto* action = new QAction(QString::fromLatin1(command.text), this);
        action->setShortcut(command.shortcut);
        // The window holds the command too: its shortcut works while the menu is rebuilt.
        addAction(action);
        const auto mdi = command.mdi;
        const OnTabs onTabs = command.onTabs;
        connect(action, &QAction::triggered, this, [this, mdi, onTabs] {
            if (!tabbedMode) {
                mdi(mdiArea);
                return;
            }
            switch (onTabs) {
            case CloseCurrent:
                slotClose();
                break;
            case CloseAll:
                slotCloseAllEditors();
                break;
            case Next:
            case Previous:
                doActivateNextPage(onTabs == Next);
                break;
            case Nothing:
                break;
            }
        });
        windowCommands << action;
    }
    createDockCommands();
    // Every change of the current page (the last one closing too) reaches the commands and the
    // window title.
    connect(tabWidget, &QTabWidget::currentChanged, this, [this] { doPagesChanged(); });
    doPagesChanged();
}

void Vantorel::createDockCommands()
{
    const struct
    {
        const char* text;
        const char* dock; // null: the current document
        Qt::Key key;
    } commands[] = {
        {"Go to &Browser", "Browser", Qt::Key_1},
        {"Go to O&utput", "Output", Qt::Key_2},
        {"Go to &Properties", "Properties", Qt::Key_3},
        {"Go to Tool&s", "Tools", Qt::Key_4},
        {"Go to P&anner", "Panner", Qt::Key_5},
        {"Go to &Document", nullptr, Qt::Key_0},
    };
    for (const auto& command : commands) {
        auto* action = new QAction(QString::fromLatin1(command.text), this);
        action->setShortcut(QKeySequence(Qt::ALT | command.key));
        action->setShortcutContext(Qt::ApplicationShortcut);
        addAction(action);
        const QString dock = command.dock ? QString::fromLatin1(command.dock) : QString();
        connect(action, &QAction::triggered, this, [this, dock] {
            if (!dock.isEmpty()) {
                doFocusDock(dock);
                return;
            }
            QWidget* page = tabbedMode ? tabWidget->currentPage() : mdiArea->activeSubWindow();
            if (!page)
                return;
            // The part of the document that had the keys last (the text of an SQL editor).
            QWidget* target = page->focusWidget() ? page->focusWidget() : page;
            target->setFocus(Qt::ShortcutFocusReason);
        });
        dockCommands << action;
    }
}

bool Vantorel::doFocusDock(const QString& name)
{
    auto* dock = findChild<QDockWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!dock || !dock->widget())
        return false;
    dock->show();
    dock->raise();
    QWidget* target = dock->widget();
    // The page that shows: the Browser's current list, the Output's current message page.
    if (auto* tabs = qobject_cast<QTabWidget*>(target); tabs && tabs->currentWidget())
        target = tabs->currentWidget();
    else if (target == output && output->tabsOutput->currentWidget())
        target = output->tabsOutput->currentWidget();
    if (!(target->focusPolicy() & Qt::TabFocus)) {
        // The first widget inside it that takes the focus by keys; a dock with none (the Panner)
        // takes it itself.
        QWidget* inside = nullptr;
        for (QWidget* child : target->findChildren<QWidget*>()) {
            if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(dock) && child->isEnabled()) {
                inside = child;
                break;
            }
        }
        if (inside)
            target = inside;
        else
            target->setFocusPolicy(Qt::FocusPolicy(target->focusPolicy() | Qt::TabFocus));
    }
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void Vantorel::doEnableWindowCommands()
{
    // The tab widget's own count and current page: they are right already while a page leaves.
    const int pages = tabbedMode ? tabWidget->count() : int(mdiArea->subWindowList().size());
    for (int i = 0; i < windowCommands.size(); ++i) {
        QAction* action = windowCommands.at(i);
        const bool arranges = i < 2;
        action->setVisible(!(arranges && tabbedMode));
        action->setEnabled(arranges ? !tabbedMode && pages > 0 : (i >= 4 ? pages > 1 : pages > 0));
    }
}

void Vantorel::doActivateNextPage(bool forward)
{
    const int pages = tabWidget->count();
    if (pages > 1)
        tabWidget->setCurrentIndex((tabWidget->currentIndex() + (forward ? 1 : pages - 1)) % pages);
}

void Vantorel::doPagesChanged()
{
    if (bTearingDown || !tabWidget)
        return;
    doEnableWindowCommands();
    // The program's own title until a document's page is in front.
    setWindowModified(false);
    setWindowTitle(tr("Vantorel"));
    if (QWidget* current = tabWidget->currentWidget())
        doShowDocumentState(current);
}

void Vantorel::doShowDocumentState(QWidget* page)
{
    auto* editor = qobject_cast<MVCEditor*>(page);
    auto* file = editor ? qobject_cast<MVCModelFile*>(editor->getMVCModel()) : nullptr;
    if (!file || tabWidget->indexOf(page) < 0)
        return;
    connect(file, &MVCModelFile::signalChangedModification, this, &Vantorel::slotDocumentChanged,
        Qt::UniqueConnection);
    connect(file, &MVCModelFile::signalChangedFileName, this, &Vantorel::slotDocumentChanged,
        Qt::UniqueConnection);
    // The tab follows the document's name (its untitled name, then its file's once saved).
    if (tabWidget->pageTitle(page) != file->getDocumentName())
        tabWidget->setPageTitle(page, file->getDocumentName());
    tabWidget->setPageModified(page, file->getModified());
    if (page == tabWidget->currentWidget()) {
        // The placeholder first: Qt wants it in the title before the window is marked.
        setWindowTitle(tabWidget->pageTitle(page) + QStringLiteral("[*] - ") + tr("Vantorel"));
        setWindowModified(file->getModified());
    }
}

void Vantorel::slotDocumentChanged()
{
    auto* file = qobject_cast<MVCModelFile*>(sender());
    if (bTearingDown || !tabWidget || !file || !file->getEditor())
        return;
    doShowDocumentState(file->getEditor());
}

void Vantorel::slotCreateWindowMenu()
{
    menuWindow->clear();
    windowMenuPages.clear();
    menuWindow->addSeparator();
    for (QAction* action : std::as_const(windowCommands))
        menuWindow->addAction(action);
    doEnableWindowCommands();
    menuWindow->addSeparator();
    for (QAction* action : std::as_const(dockCommands))
        menuWindow->addAction(action);
    menuWindow->addSeparator();

    auto addEntry = [this](QWidget* page, const QString& title, const QIcon& icon, bool current) {
        QAction* action = menuWindow->addAction(icon, title.isEmpty() ? QStringLiteral("(untitled)") : title);
        const int n = windowMenuPages.size();
        windowMenuPages.append(page);
        action->setCheckable(true);
        action->setChecked(current);
        connect(action, &QAction::triggered, this, [this, n] { slotActivateWindow(n); });
    };
    if (tabbedMode) {
        for (QWidget* page = tabWidget->firstPage(); page; page = tabWidget->nextPage(page))
            addEntry(page,
                tabWidget->pageTitle(page)
                    + (tabWidget->pageModified(page) ? QStringLiteral("*") : QString()),
                tabWidget->pageIcon(page), page == tabWidget->currentPage());
    } else {
        for (QMdiSubWindow* window : mdiArea->subWindowList(QMdiArea::CreationOrder))
            addEntry(
                window, window->windowTitle(), window->windowIcon(), window == mdiArea->activeSubWindow());
    }
}

void Vantorel::slotActivateWindow(int n)
{
    QWidget* page = n >= 0 && n < windowMenuPages.size() ? windowMenuPages.at(n).data() : nullptr;
    if (!page)
        return;
    if (tabbedMode) {
        tabWidget->setCurrentPage(page);
    } else if (auto* window = qobject_cast<QMdiSubWindow*>(page)) {
        window->showNormal();
        window->setFocus(Qt::OtherFocusReason);
    }
}

void Vantorel::slotCloseDocument(QWidget* page)
{
    if (tabbedMode)
        doCloseEditor(page);
}

void Vantorel::slotClose()
{
    if (currentEditor)
        doCloseEditor(currentEditor);
}

bool Vantorel::slotCloseAllEditors()
{
    // A page that stays current after its document agreed to close is not an editor of a document:
    // the loop stops there rather than asking again forever.
    if (tabbedMode) {
        while (QWidget* page = tabWidget->currentPage()) {
            const QPointer<QWidget> closing(page);
            if (!doCloseEditor(page) || (closing && tabWidget->currentPage() == closing))
                return false;
        }
        return true;
    }
    while (QMdiSubWindow* window = mdiArea->activeSubWindow()) {
        const QPointer<QMdiSubWindow> closing(window);
        if (!doCloseEditor(window->widget()) || (closing && mdiArea->activeSubWindow() == closing))
            return false;
    }
    return true;
}
