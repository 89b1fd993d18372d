// The documents of the main window as the user meets them: every Browser entry named (untitled
// ones numbered, saved ones by their file, the path as tool tip), the same name in the tab and in
// the questions, whatever the model inside is called, a project or workspace renamed in its
// Properties named anew in the Browser, Save Workspace's choosers titled with the document and
// starting in the workspace's folder (Cancel in one of them cancelling the whole save), File >
// Open... and the Browser's Open... and Add... starting there too, SQL files asking the question
// models ask, an empty workspace asking nothing at the end, the modified mark in the tab and the
// window title, the Window menu's commands on the tabs, and the Validation page counting what it
// holds.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "FGWListBoxOutput.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "RowMenu.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "VTBrowser.h"
#include "VTChildKinds.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>

namespace {

const QString kPostgreSQL = QStringLiteral("PostgreSQL");

// An answer for the New chooser that picks the kind shown as `label`.
ModalSeam::Answer newOfKind(const QString& label)
{
    return ModalSeam::Answer::accept([label](QDialog* dialog) {
        auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog);
        QVERIFY(chooser);
        QListWidget* kinds = chooser->getClasses();
        kinds->setCurrentItem(kinds->findItems(label, Qt::MatchExactly).value(0));
    });
}

MVCModelFile* currentDocument(Vantorel* window)
{
    auto* editor = qobject_cast<MVCEditor*>(window->tabWidget->currentPage());
    return editor ? qobject_cast<MVCModelFile*>(editor->getMVCModel()) : nullptr;
}

// The text the current tab shows.
QString currentTabText(Vantorel* window)
{
    return window->tabWidget->tabText(window->tabWidget->currentIndex());
}

QString rowText(MVCModel* model)
{
    return model->getListViewItem() ? model->getListViewItem()->text(0) : QStringLiteral("(no row)");
}

QByteArray readBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeText(const QString& name, const QByteArray& text)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return name;
}

// Types `text` at the start of the file's editor.
void typeInto(SQLFile* file, const QString& text)
{
    file->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(text, 0, 0);
}

// Clicks the entry of the model's row menu in the Browser, as a user does.
bool clickBrowserEntry(Vantorel* window, MVCModel* model, const QString& text)
{
    const rowmenu::Click click
        = rowmenu::chooseEntry(window->browser->listviewWorkspace, model->getListViewItem(), text);
    if (!click.clicked)
        qWarning("No entry %s in %s", qPrintable(text), qPrintable(click.entries.join(QLatin1Char('|'))));
    return click.clicked;
}

void showWindow(Vantorel* window)
{
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The Window menu's command of that text, as the window holds it before the menu is ever opened.
QAction* windowCommand(Vantorel* window, const QString& text)
{
    for (QAction* action : window->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class TestVantorelDocuments : public QObject
{
    Q_OBJECT

    QString dir;

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(kPostgreSQL));
    }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    // New documents made with File > New are "Untitled 2", "Untitled 3" under the workspace's
    // "Untitled", in the Browser and in their tabs; Save As names them after their files, and a
    // freed number is given again.
    void browserNamesBeforeAndAfterSaveAs()
    {
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        QCOMPARE(rowText(window.workspace), QStringLiteral("Untitled"));

        answers.push(newOfKind(QStringLiteral("SQL")));
        window.actionNew->trigger();
        MVCModelFile* sql = currentDocument(&window);
        QVERIFY(qobject_cast<SQLFile*>(sql));
        QCOMPARE(rowText(sql), QStringLiteral("Untitled 2"));
        QCOMPARE(currentTabText(&window), QStringLiteral("Untitled 2"));

        answers.push(newOfKind(VTChildKinds::getPhysicalModelLabel(kPostgreSQL)));
        window.actionNew->trigger();
        MVCModelFile* model = currentDocument(&window);
        QVERIFY(qobject_cast<PMModel*>(model));
        QCOMPARE(rowText(model), QStringLiteral("Untitled 3"));
        QCOMPARE(currentTabText(&window), QStringLiteral("Untitled 3"));
        QVERIFY(model->getListViewItem()->toolTip(0).isEmpty());

        answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/orders")));
        window.actionSaveAs->trigger();
        QCOMPARE(answers.requests().last().kind, ModalSeam::KindSaveFile);
        QCOMPARE(answers.requests().last().title, QStringLiteral("Save Untitled 3 As"));
        QCOMPARE(rowText(model), QStringLiteral("orders.PGModel"));
        QCOMPARE(model->getListViewItem()->toolTip(0), dir + QStringLiteral("/orders.PGModel"));
        QCOMPARE(currentTabText(&window), QStringLiteral("orders.PGModel"));
        // Saved again, it keeps its file's name.
        window.actionSave->trigger();
        QCOMPARE(rowText(model), QStringLiteral("orders.PGModel"));

        answers.push(newOfKind(QStringLiteral("SQL")));
        window.actionNew->trigger();
        QCOMPARE(rowText(currentDocument(&window)), QStringLiteral("Untitled 3"));
        QCOMPARE(rowText(sql), QStringLiteral("Untitled 2"));
    }

    // Save Workspace asks for each untitled document by its name, the workspace first, and offers
    // the document's name in the folder the workspace goes to; the Browser then shows the files.
    void saveWorkspaceNamesEachChooser()
    {
        const QString start = dir + QStringLiteral("/start");
        const QString work = dir + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(start) && QDir().mkpath(work));
        QSettings().setValue(QStringLiteral("/Farrowgate/Vantorel/Defaults/WorkspaceDir"), start);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        SQLFile* sql = window.workspace->addSQLFile(QString());
        PMModel* model = window.workspace->addPhysicalModel(kPostgreSQL, QString());
        QVERIFY(model);

        answers.push(ModalSeam::Answer::file(work + QStringLiteral("/all.VTWorkspace")));
        answers.push(ModalSeam::Answer::file(work + QStringLiteral("/queries")));
        answers.push(ModalSeam::Answer::file(work + QStringLiteral("/shop")));
        window.actionSaveWorkspace->trigger();
        QCOMPARE(answers.requests().size(), 3);
        QStringList titles;
        QStringList folders;
        for (const ModalSeam::Request& request : answers.requests()) {
            QCOMPARE(request.kind, ModalSeam::KindSaveFile);
            titles << request.title;
            folders << request.directory;
        }
        QCOMPARE(titles, QStringList({"Save Untitled As", "Save Untitled 2 As", "Save Untitled 3 As"}));
        QCOMPARE(folders,
            QStringList({start + QStringLiteral("/Untitled.VTWorkspace"),
                work + QStringLiteral("/Untitled 2.sql"), work + QStringLiteral("/Untitled 3.PGModel")}));
        QCOMPARE(rowText(window.workspace), QStringLiteral("all.VTWorkspace"));
        QCOMPARE(rowText(sql), QStringLiteral("queries.sql"));
        QCOMPARE(rowText(model), QStringLiteral("shop.PGModel"));
        QVERIFY(!window.workspace->getModified());
    }

    // Save Workspace of a workspace that has its file, holding a document never saved (in the
    // workspace or in its project): Cancel in that document's chooser cancels the whole save.
    // Nothing is written, the workspace and the project stay modified; a second Save Workspace
    // with a name given writes all.
    void saveWorkspaceCancelledChooser_data()
    {
        QTest::addColumn<bool>("inProject");
        QTest::newRow("in the workspace") << false;
        QTest::newRow("in a project") << true;
    }

    void saveWorkspaceCancelledChooser()
    {
        QFETCH(bool, inProject);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        const QString workspaceFile = dir + QStringLiteral("/all.VTWorkspace");
        const QString projectFile = dir + QStringLiteral("/shop.VTProject");
        VTProject* project = window.workspace->addProject(QString());
        project->setName(QStringLiteral("Shop"));
        answers.push(ModalSeam::Answer::file(workspaceFile));
        answers.push(ModalSeam::Answer::file(projectFile));
        window.actionSaveWorkspace->trigger();
        QCOMPARE(answers.requests().size(), 2);
        QVERIFY(!window.workspace->getModified() && !project->getModified());
        const QByteArray workspaceBytes = readBytes(workspaceFile);
        const QByteArray projectBytes = readBytes(projectFile);
        QVERIFY(!workspaceBytes.isEmpty() && !projectBytes.isEmpty());

        SQLFile* sql
            = inProject ? project->getNewSQLFile(QString()) : window.workspace->addSQLFile(QString());
        // Adding a file marks what holds it.
        const bool workspaceModified = window.workspace->getModified();
        QCOMPARE(workspaceModified, !inProject);
        QCOMPARE(project->getModified(), inProject);
        answers.push(ModalSeam::Answer::cancel());
        window.actionSaveWorkspace->trigger();
        QCOMPARE(answers.requests().size(), 3);
        QCOMPARE(answers.requests().last().kind, ModalSeam::KindSaveFile);
        QCOMPARE(answers.requests().last().title, QStringLiteral("Save %1 As").arg(rowText(sql)));
        QCOMPARE(readBytes(workspaceFile), workspaceBytes);
        QCOMPARE(readBytes(projectFile), projectBytes);
        QCOMPARE(window.workspace->getModified(), workspaceModified);
        QCOMPARE(project->getModified(), inProject);
        QVERIFY(sql->getFileName().isEmpty());

        answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/queries")));
        window.actionSaveWorkspace->trigger();
        QCOMPARE(answers.requests().size(), 4);
        QCOMPARE(sql->getFileName(), dir + QStringLiteral("/queries.sql"));
        QVERIFY(!window.workspace->getModified() && !project->getModified());
        const QByteArray holder = readBytes(inProject ? projectFile : workspaceFile);
        QVERIFY2(holder.contains("Location=\"queries.sql\""), holder.constData());
        QVERIFY2(!holder.contains("Location=\"\""), holder.constData());
    }

    // An SQL file asks what a model asks when its page closes: "Save changes to <name>?" with
    // Yes, No and Cancel; the answer does what it says.
    void closingAsksSameQuestion_data()
    {
        QTest::addColumn<bool>("model");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        for (bool model : {false, true}) {
            const char* kind = model ? "model, " : "SQL file, ";
            QTest::newRow(QByteArray(kind).append("Yes").constData())
                << model << int(QMessageBox::Yes) << true << true;
            QTest::newRow(QByteArray(kind).append("No").constData())
                << model << int(QMessageBox::No) << true << false;
            QTest::newRow(QByteArray(kind).append("Cancel").constData())
                << model << int(QMessageBox::Cancel) << false << false;
        }
    }

    void closingAsksSameQuestion()
    {
        QFETCH(bool, model);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        QString name;
        MVCModelFile* document = nullptr;
        if (model) {
            name = dir + QStringLiteral("/shop.PGModel");
            PMModel* pm = window.workspace->addPhysicalModel(kPostgreSQL, QString());
            pm->setFileName(name);
            QVERIFY(pm->slotSave());
            QVERIFY(pm->slotOpenEditor());
            pm->getNewTable(QPoint(20, 20))->setName(QStringLiteral("orders"));
            pm->setModified(true);
            document = pm;
        } else {
            name = writeText(dir + QStringLiteral("/q.sql"), "select 1;\n");
            window.slotOpen(name);
            auto* file = qobject_cast<SQLFile*>(currentDocument(&window));
            QVERIFY(file);
            file->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
                QStringLiteral("-- changed\n"), 0, 0);
            document = file;
        }
        QVERIFY(document->getModified());
        const QByteArray before = [&name] {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        answers.push(ModalSeam::Answer::button(QMessageBox::StandardButton(answer)));
        window.actionClose->trigger();
        QCOMPARE(answers.requests().size(), 1);
        const ModalSeam::Request& asked = answers.requests().first();
        QCOMPARE(asked.kind, ModalSeam::KindMessage);
        QCOMPARE(asked.title, QStringLiteral("Vantorel"));
        QCOMPARE(asked.text, QStringLiteral("Save changes to %1?").arg(QFileInfo(name).fileName()));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(asked.defaultButton, QMessageBox::Yes);
        QCOMPARE(window.tabWidget->count(), closes ? 0 : 1);
        QFile after(name);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll() != before, saved);
    }

    // A workspace never saved that holds nothing asks nothing when the window closes, whatever
    // marked it; one that holds a file asks by its name.
    void closingWorkspaceAsksOnlyAboutSomething()
    {
        ModalSeam::ScriptedAnswers answers;
        {
            Vantorel window;
            window.workspace->setModified(true);
            QVERIFY(window.close());
            QVERIFY(answers.requests().isEmpty());
        }
        const QString name = writeText(dir + QStringLiteral("/q.sql"), "select 1;\n");
        Vantorel window;
        window.workspace->addSQLFile(name);
        QVERIFY(window.workspace->getModified());
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        QVERIFY(!window.close());
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().text, QStringLiteral("Save changes to the workspace Untitled?"));
        window.workspace->setModified(false);
    }

    // A changed document shows an asterisk in its tab and "[*]" marks the window title; saving
    // takes both away. Another tab shows its own state.
    void modifiedMarks_data()
    {
        QTest::addColumn<bool>("model");
        QTest::newRow("SQL file") << false;
        QTest::newRow("physical model") << true;
    }

    void modifiedMarks()
    {
        QFETCH(bool, model);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        const QString other = writeText(dir + QStringLiteral("/other.sql"), "select 2;\n");
        window.slotOpen(other);
        QWidget* otherPage = window.tabWidget->currentPage();
        MVCModelFile* document = nullptr;
        QString title;
        if (model) {
            PMModel* pm = window.workspace->addPhysicalModel(kPostgreSQL, QString());
            pm->setFileName(dir + QStringLiteral("/shop.PGModel"));
            pm->setName(QStringLiteral("Shop"));
            QVERIFY(pm->slotSave());
            QVERIFY(pm->slotOpenEditor());
            document = pm;
            // The tab shows the file, not the model's name.
            title = QStringLiteral("shop.PGModel");
        } else {
            window.slotOpen(writeText(dir + QStringLiteral("/q.sql"), "select 1;\n"));
            document = currentDocument(&window);
            title = QStringLiteral("q.sql");
        }
        QVERIFY(document && !document->getModified());
        QCOMPARE(currentTabText(&window), title);
        QCOMPARE(window.windowTitle(), title + QStringLiteral("[*] - Vantorel"));
        QVERIFY(!window.isWindowModified());

        if (model) {
            static_cast<PMModel*>(document)->getNewTable(QPoint(20, 20));
            // As the canvas does when the table is drawn there.
            document->setModified(true);
        } else {
            qobject_cast<SQLFile*>(document)
                ->getSQLFileEditor()
                ->getEditorArea()
                ->getEditors()
                .first()
                ->document()
                ->insert(QStringLiteral("-- more\n"), 0, 0);
        }
        QVERIFY(document->getModified());
        QCOMPARE(currentTabText(&window), title + QLatin1Char('*'));
        QCOMPARE(window.tabWidget->pageTitle(window.tabWidget->currentPage()), title);
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.windowTitle(), title + QStringLiteral("[*] - Vantorel"));
        // The other page is unchanged, and the title follows the page in front.
        QCOMPARE(
            window.tabWidget->tabText(window.tabWidget->indexOf(otherPage)), QStringLiteral("other.sql"));
        window.tabWidget->setCurrentPage(otherPage);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.windowTitle(), QStringLiteral("other.sql[*] - Vantorel"));
        window.tabWidget->setCurrentIndex(1);

        window.actionSave->trigger();
        QVERIFY(!document->getModified());
        QCOMPARE(currentTabText(&window), title);
        QVERIFY(!window.isWindowModified());

        // The last page gone, the title is the program's.
        window.actionCloseAll->trigger();
        QCOMPARE(window.tabWidget->count(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vantorel"));
        QVERIFY(!window.isWindowModified());
    }

    // The Window menu's Next, Previous, Close and Close All act on the tabs from the start (their
    // shortcuts too: the window holds them); Cascade and Tile are not shown.
    void windowMenuActsOnTabs()
    {
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        QAction* next = windowCommand(&window, QStringLiteral("Ne&xt"));
        QAction* previous = windowCommand(&window, QStringLiteral("Pre&vious"));
        QAction* close = windowCommand(&window, QStringLiteral("Cl&ose"));
        QAction* closeAll = windowCommand(&window, QStringLiteral("Close Al&l"));
        QAction* cascade = windowCommand(&window, QStringLiteral("&Cascade"));
        QAction* tile = windowCommand(&window, QStringLiteral("&Tile"));
        QVERIFY(next && previous && close && closeAll && cascade && tile);
        QCOMPARE(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
        QCOMPARE(close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QVERIFY(!cascade->isVisible() && !tile->isVisible());
        // Opened, the menu holds the same commands.
        QVERIFY(QMetaObject::invokeMethod(&window, "slotCreateWindowMenu"));
        for (QAction* action : {cascade, tile, close, closeAll, next, previous})
            QVERIFY(window.menuWindow->actions().contains(action));
        for (QAction* action : {next, previous, close, closeAll})
            QVERIFY(!action->isEnabled());

        QStringList names;
        for (const char* base : {"a", "b", "c"})
            names << writeText(
                dir + QLatin1Char('/') + QLatin1String(base) + QStringLiteral(".sql"), "select 1;\n");
        window.slotOpen(names.at(0));
        QVERIFY(close->isEnabled() && closeAll->isEnabled());
        QVERIFY(!next->isEnabled());
        window.slotOpen(names.at(1));
        window.slotOpen(names.at(2));
        QVERIFY(next->isEnabled() && previous->isEnabled());
        QCOMPARE(currentTabText(&window), QStringLiteral("c.sql"));

        next->trigger();
        QCOMPARE(currentTabText(&window), QStringLiteral("a.sql"));
        QCOMPARE(window.currentEditor, window.tabWidget->currentPage());
        next->trigger();
        QCOMPARE(currentTabText(&window), QStringLiteral("b.sql"));
        previous->trigger();
        previous->trigger();
        QCOMPARE(currentTabText(&window), QStringLiteral("c.sql"));

        close->trigger();
        QCOMPARE(window.tabWidget->count(), 2);
        closeAll->trigger();
        QCOMPARE(window.tabWidget->count(), 0);
        for (QAction* action : {next, previous, close, closeAll})
            QVERIFY(!action->isEnabled());
        QVERIFY(answers.requests().isEmpty());
    }

    // A project or the workspace renamed in its Properties (the Browser's menu) shows its new name
    // in the Browser at once, and its questions use it.
    void renameInPropertiesShowsInBrowser_data()
    {
        QTest::addColumn<bool>("project");
        QTest::addColumn<QString>("question");
        QTest::newRow("project") << true << QStringLiteral("Save changes to Shop?");
        QTest::newRow("workspace") << false << QStringLiteral("Save changes to the workspace Shop?");
    }

    void renameInPropertiesShowsInBrowser()
    {
        QFETCH(bool, project);
        QFETCH(QString, question);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        MVCModelFile* renamed = window.workspace;
        if (project) {
            renamed = window.workspace->addProject(QString());
            QCOMPARE(rowText(renamed), QStringLiteral("Untitled 2"));
        } else {
            // Something for the workspace to ask about.
            window.workspace->addSQLFile(writeText(dir + QStringLiteral("/q.sql"), "select 1;\n"));
            QCOMPARE(rowText(renamed), QStringLiteral("Untitled"));
        }
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
            QVERIFY(name);
            name->setText(QStringLiteral("Shop"));
        }));
        QVERIFY(clickBrowserEntry(&window, renamed, QStringLiteral("&Properties...")));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().kind, ModalSeam::KindDialog);
        QCOMPARE(renamed->getName(), QStringLiteral("Shop"));
        QCOMPARE(rowText(renamed), QStringLiteral("Shop"));
        QCOMPARE(renamed->getDocumentName(), QStringLiteral("Shop"));

        // Close Workspace asks about it by that name first (Cancel: nothing closes).
        answers.clear();
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        window.actionCloseWorkspace->trigger();
        QVERIFY(!answers.requests().isEmpty());
        QCOMPARE(answers.requests().first().text, question);
        QCOMPARE(rowText(renamed), QStringLiteral("Shop"));
        renamed->setModified(false);
        window.workspace->setModified(false);
    }

    // One rule for the tabs: a saved file's tab shows its file's name, whatever its model is
    // called and however often it is opened; a document never saved shows its untitled name. A
    // model and the script made from it, saved beside it, differ; the Browser, the window title
    // and the questions name them alike.
    void tabShowsFileName()
    {
        const QString modelFile = dir + QStringLiteral("/big2000.PGModel");
        {
            ModalSeam::ScriptedAnswers answers;
            Vantorel maker;
            PMModel* pm = maker.workspace->addPhysicalModel(kPostgreSQL, modelFile);
            QVERIFY(pm);
            pm->setName(QStringLiteral("big2000"));
            pm->getNewTable(QPoint(20, 20))->setName(QStringLiteral("orders"));
            QVERIFY(pm->slotSave());
            maker.workspace->setModified(false);
        }
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        for (int opening = 0; opening < 2; ++opening) {
            answers.push(ModalSeam::Answer::file(modelFile));
            window.actionOpen->trigger();
            auto* pm = qobject_cast<PMModel*>(currentDocument(&window));
            QVERIFY(pm);
            QCOMPARE(pm->getName(), QStringLiteral("big2000"));
            QCOMPARE(currentTabText(&window), QStringLiteral("big2000.PGModel"));
            QCOMPARE(rowText(pm), QStringLiteral("big2000.PGModel"));
            QCOMPARE(window.windowTitle(), QStringLiteral("big2000.PGModel[*] - Vantorel"));
            if (opening == 0) {
                window.actionClose->trigger();
                QCOMPARE(window.tabWidget->count(), 0);
            }
        }

        // Database > Create: the script is a new document, then a file beside the model.
        answers.clear();
        answers.push(ModalSeam::Answer::accept());
        window.actionDatabaseCreate->trigger();
        SQLFile* script = window.getSQLFile();
        QVERIFY(script && script->getFileName().isEmpty());
        const QString untitled = rowText(script);
        QVERIFY2(untitled.startsWith(QLatin1String("Untitled")), qPrintable(untitled));
        QCOMPARE(currentTabText(&window), untitled + QLatin1Char('*'));
        answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/big2000")));
        window.actionSaveAs->trigger();
        QCOMPARE(script->getFileName(), dir + QStringLiteral("/big2000.sql"));
        QCOMPARE(currentTabText(&window), QStringLiteral("big2000.sql"));
        QCOMPARE(rowText(script), QStringLiteral("big2000.sql"));
        QCOMPARE(window.windowTitle(), QStringLiteral("big2000.sql[*] - Vantorel"));
        QStringList tabs;
        for (int i = 0; i < window.tabWidget->count(); ++i)
            tabs << window.tabWidget->tabText(i);
        QCOMPARE(tabs, QStringList({"big2000.PGModel", "big2000.sql"}));

        // Changed, the script is asked about by that name.
        typeInto(script, QStringLiteral("-- more\n"));
        answers.clear();
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        window.actionClose->trigger();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().text, QStringLiteral("Save changes to big2000.sql?"));
        QCOMPARE(currentTabText(&window), QStringLiteral("big2000.sql*"));
        script->setModified(false);
        window.workspace->setModified(false);
    }

    // File > Open..., and the Open... and Add... of the Browser's workspace and of a project
    // never saved, start in the workspace's folder (where Save As starts): here the folder of
    // the file it holds, in a session that named no folder, started elsewhere.
    void choosersStartInWorkspaceFolder_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("kind");
        const auto row = [](const char* name, const char* where, const char* entry, ModalSeam::Kind kind) {
            QTest::newRow(name) << QString::fromLatin1(where) << QString::fromLatin1(entry) << int(kind);
        };
        row("File > Open...", "window", "", ModalSeam::KindOpenFile);
        row("workspace Open...", "workspace", "Open...", ModalSeam::KindOpenFile);
        row("workspace Add...", "workspace", "Add...", ModalSeam::KindOpenFiles);
        row("project Open...", "project", "Open...", ModalSeam::KindOpenFile);
        row("project Add...", "project", "Add...", ModalSeam::KindOpenFiles);
    }

    void choosersStartInWorkspaceFolder()
    {
        QFETCH(QString, where);
        QFETCH(QString, entry);
        QFETCH(int, kind);
        const QString work = dir + QStringLiteral("/work");
        const QString elsewhere = dir + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(work) && QDir().mkpath(elsewhere));
        // The program runs in another folder, which the choosers must not start in.
        const QString before = QDir::currentPath();
        const auto back = qScopeGuard([before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(elsewhere));
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        window.slotOpen(writeText(work + QStringLiteral("/queries.sql"), "select 1;\n"));
        QCOMPARE(window.workspace->getSaveFolder(), work);
        VTProject* project
            = where == QLatin1String("project") ? window.workspace->addProject(QString()) : nullptr;
        answers.push(ModalSeam::Answer::cancel());
        if (where == QLatin1String("window"))
            window.actionOpen->trigger();
        else
            QVERIFY(clickBrowserEntry(
                &window, project ? static_cast<MVCModel*>(project) : window.workspace, entry));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(int(answers.requests().first().kind), kind);
        QCOMPARE(answers.requests().first().directory, work);
        window.workspace->setModified(false);
        if (project)
            project->setModified(false);
    }

    // Validate run twice, the page in front or not, shows the count of what the page holds.
    void validateTwiceCountsWhatPageHolds_data()
    {
        QTest::addColumn<bool>("pageInFront");
        QTest::newRow("page in front") << true;
        QTest::newRow("another page in front") << false;
    }

    void validateTwiceCountsWhatPageHolds()
    {
        QFETCH(bool, pageInFront);
        Vantorel window;
        PMModel* model = window.workspace->addPhysicalModel(kPostgreSQL, QString());
        QVERIFY(model && model->slotOpenEditor());
        model->getNewTable(QPoint(20, 20));
        VTOutput* output = window.output;
        const int tab = output->tabsOutput->indexOf(output->pageValidation);
        window.actionValidate->trigger();
        const int found = output->pageValidation->topLevelItemCount();
        QVERIFY(found > 0);
        QCOMPARE(output->tabsOutput->tabText(tab), QStringLiteral("Validation %1").arg(found));
        if (!pageInFront)
            output->tabsOutput->setCurrentWidget(output->pageGeneral);
        window.actionValidate->trigger();
        QCOMPARE(output->pageValidation->topLevelItemCount(), found);
        QCOMPARE(output->tabsOutput->tabText(tab), QStringLiteral("Validation %1").arg(found));
        model->setModified(false);
    }
};

VT_TEST_MAIN(TestVantorelDocuments)
#include "tst_vantoreldocuments.moc"
