// The Window menu and the document pages: the menu lists every open editor and makes the chosen
// one current; one, the current or all editors are closed through their documents, which may
// refuse (the user cancels saving changes).

#include "Vantorel.h"

#include "MVCEditor.h"
#include "MVCModel.h"
#include "TabWidget.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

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
    }
    return true;
}

void Vantorel::slotCreateWindowMenu()
{
    menuWindow->clear();
    windowMenuPages.clear();
    menuWindow->addSeparator();

    const struct
    {
        const char* text;
        QKeySequence shortcut;
        void (QMdiArea::*slot)();
    } commands[] = {
        {"&Cascade", QKeySequence(), &QMdiArea::cascadeSubWindows},
        {"&Tile", QKeySequence(), &QMdiArea::tileSubWindows},
        {"Cl&ose", QKeySequence(Qt::CTRL | Qt::Key_F4), &QMdiArea::closeActiveSubWindow},
        {"Close Al&l", QKeySequence(), &QMdiArea::closeAllSubWindows},
        {"Ne&xt", QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow},
        {"Pre&vious", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow},
    };
    const bool mdiUsable = !tabbedMode && !mdiArea->subWindowList().isEmpty();
    for (const auto& command : commands) {
        QAction* action = menuWindow->addAction(QString::fromLatin1(command.text));
        action->setShortcut(command.shortcut);
        connect(action, &QAction::triggered, mdiArea, command.slot);
        action->setEnabled(mdiUsable);
    }
    menuWindow->addSeparator();

    auto addEntry = [this](QWidget* page, const QString& title, const QIcon& icon, bool current) {
        QAction* action
            = menuWindow->addAction(icon, title.isEmpty() ? QStringLiteral("(untitled)") : title);
        const int n = windowMenuPages.size();
        windowMenuPages.append(page);
        action->setCheckable(true);
        action->setChecked(current);
        connect(action, &QAction::triggered, this, [this, n] { slotActivateWindow(n); });
    };
    if (tabbedMode) {
        for (QWidget* page = tabWidget->firstPage(); page; page = tabWidget->nextPage(page))
            addEntry(page, tabWidget->pageTitle(page), tabWidget->pageIcon(page), page == tabWidget->currentPage());
    } else {
        for (QMdiSubWindow* window : mdiArea->subWindowList(QMdiArea::CreationOrder))
            addEntry(window, window->windowTitle(), window->windowIcon(), window == mdiArea->activeSubWindow());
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
