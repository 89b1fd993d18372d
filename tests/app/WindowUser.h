// A user of the main window for the tests of files: the File menu clicked where the menu bar and
// the menu draw it, rows of the Browser double-clicked and their menus chosen (CHOOSE), Quit
// answered inside the program's own event loop, and every question, chooser and dialog answered
// from inside its own window's event loop through the modal seam.
#pragma once

#include "DamagedFiles.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "RowMenu.h"
#include "VTBrowser.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QtTest>

#include <cstdio>
#include <functional>

// An entry chosen in a row's menu of the Browser: the menu's rule kept, else the test fails with
// what broke it.
#define CHOOSE(window, model, text) CHOOSE_IN((window)->browser->listviewWorkspace, model, text)

namespace winuser {

// Another program's save: the bytes written beside the file and put in its place.
inline bool writeAsAnotherProgram(const QString& name, const QByteArray& bytes)
{
    const QString other = name + QStringLiteral(".other");
    return damaged::writeBytes(other, bytes)
        && ::rename(QFile::encodeName(other).constData(), QFile::encodeName(name).constData()) == 0;
}

// The user: files for the choosers, Ok to every message, the answer to "Save changes to ...?", and
// to each dialog what `dialogs` gives (Escape when it is not set); every question is answered from
// inside its own window's event loop.
class User
{
public:
    QStringList files; // for the choosers of one file, in turn
    QList<QStringList> fileLists; // for the choosers of several files
    QMessageBox::StandardButton saveChanges = QMessageBox::Cancel;
    std::function<ModalSeam::Answer(const ModalSeam::Request&)> dialogs;
    QList<ModalSeam::Request> asked;

    User()
    {
        previousMode = ModalSeam::setAnswerMode(ModalSeam::AnswerInWindow);
        previous
            = ModalSeam::setHandler([this](const ModalSeam::Request& request) { return answer(request); });
    }
    ~User()
    {
        ModalSeam::setHandler(previous);
        ModalSeam::setAnswerMode(previousMode);
    }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // The warnings whose text names `file`.
    QStringList warningsAbout(const QString& file) const
    {
        QStringList found;
        for (const ModalSeam::Request& request : asked)
            if (request.kind == ModalSeam::KindMessage && request.icon == QMessageBox::Warning
                && request.text.contains(file))
                found << request.text;
        return found;
    }
    int count(ModalSeam::Kind kind) const
    {
        int n = 0;
        for (const ModalSeam::Request& request : asked)
            n += request.kind == kind ? 1 : 0;
        return n;
    }
    QStringList questions() const
    {
        QStringList found;
        for (const ModalSeam::Request& request : asked)
            if (request.kind == ModalSeam::KindMessage && (request.buttons & QMessageBox::Yes))
                found << request.text;
        return found;
    }

private:
    ModalSeam::Handler previous;
    ModalSeam::AnswerMode previousMode = ModalSeam::AnswerAtOnce;

    ModalSeam::Answer answer(const ModalSeam::Request& request)
    {
        ModalSeam::Request recorded = request;
        recorded.dialog = nullptr;
        asked << recorded;
        switch (request.kind) {
        case ModalSeam::KindOpenFile:
        case ModalSeam::KindSaveFile:
            return files.isEmpty() ? ModalSeam::Answer::cancel() : ModalSeam::Answer::file(files.takeFirst());
        case ModalSeam::KindOpenFiles:
            return fileLists.isEmpty() ? ModalSeam::Answer::cancel()
                                       : ModalSeam::Answer::fileList(fileLists.takeFirst());
        case ModalSeam::KindMessage:
            if (request.buttons & QMessageBox::Yes)
                return ModalSeam::Answer::button(saveChanges);
            return ModalSeam::Answer::button(QMessageBox::Ok);
        case ModalSeam::KindDialog:
            return dialogs ? dialogs(request) : ModalSeam::Answer();
        default:
            return ModalSeam::Answer();
        }
    }
};

inline void showWindow(Vantorel* window)
{
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Clicks `entry` in the menu of the menu bar that holds it, where the menu bar and the menu draw
// them.
inline void clickMenuEntry(Vantorel* window, QAction* entry)
{
    QMenuBar* bar = window->menuBar();
    QMenu* menu = nullptr;
    for (QAction* holder : bar->actions()) {
        if (!menu && holder->menu() && holder->menu()->actions().contains(entry))
            menu = holder->menu();
    }
    QVERIFY2(menu, qPrintable(entry->text()));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    settle();
}

// Clicks the entry of the File menu whose action is `entry`.
inline void clickFileMenu(Vantorel* window, QAction* entry)
{
    QVERIFY(window->menuFile->actions().contains(entry));
    clickMenuEntry(window, entry);
}

// The File menu's entry of a recent file.
inline QAction* recentEntry(Vantorel* window, const QString& file)
{
    for (QAction* action : window->menuFile->actions())
        if (!action->menu() && action->text().endsWith(QFileInfo(file).fileName()))
            return action;
    return nullptr;
}

// Double-clicks the row of `model` in the Browser, where the tree draws it.
inline void doubleClickRow(Vantorel* window, MVCModel* model)
{
    QTreeWidget* tree = window->browser->listviewWorkspace;
    QTreeWidgetItem* row = model->getListViewItem();
    QVERIFY(row && row->treeWidget() == tree);
    tree->scrollToItem(row);
    const QPoint at = tree->visualItemRect(row).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

inline VTProject* firstProject(Vantorel* window)
{
    const std::list<MVCModel*> projects
        = window->workspace->getModels(QString(), QString(), QStringLiteral("VTProject"), 1);
    return projects.empty() ? nullptr : static_cast<VTProject*>(projects.front());
}

// Quits with `answer` to "Save changes to ...?" when that is asked, inside the program's event
// loop, which Quit ends: Cancel keeps the window (Save Workspace then writes the workspace under
// `workspaceFile`, and Quit goes); Yes saves first (the workspace under `workspaceFile` when it
// has no file); No throws the changes away.
inline void quit(Vantorel* window, User* user, QMessageBox::StandardButton answer, const QString& workspaceFile)
{
    user->saveChanges = answer;
    if (answer == QMessageBox::Yes && window->workspace->getFileName().isEmpty())
        user->files << workspaceFile;
    bool keptAfterCancel = false;
    QTimer::singleShot(0, window, [&] {
        const int questionsBefore = int(user->questions().size());
        clickFileMenu(window, window->actionQuit);
        if (user->questions().size() > questionsBefore && answer == QMessageBox::Cancel) {
            keptAfterCancel = window->isVisible();
            if (window->workspace->getFileName().isEmpty())
                user->files << workspaceFile;
            clickFileMenu(window, window->actionSaveWorkspace);
            clickFileMenu(window, window->actionQuit);
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(60000);
    const int code = QCoreApplication::exec();
    guard.stop();
    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QVERIFY(user->files.isEmpty());
    if (answer == QMessageBox::Cancel && !user->questions().isEmpty())
        QVERIFY(keptAfterCancel);
}

} // namespace winuser
