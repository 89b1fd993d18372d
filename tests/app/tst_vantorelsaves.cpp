// Saves through the main window that meet what another program did to the files. A model, a
// project, an SQL file and the workspace whose file another program wrote after this one read or
// wrote it are not overwritten unasked: the question offers Overwrite, Save As... and Cancel, also
// when closing asks to save. A workspace that names files that are not there shows them as
// missing, says so when it opens, and Save Workspace writes only the ones the user edited. Save
// Workspace asks every question first (the files of new documents, files another program
// changed) and writes nothing, renames nothing, when one of them is cancelled. The children of a
// workspace or a project that the program cannot open are named once on the General page and
// written back as they were.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "DDiagram.h"
#include "FGWListBoxOutput.h"
#include "FGWNew.h"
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
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QSettings>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString kPostgreSQL = QStringLiteral("PostgreSQL");

QByteArray readBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Another program's save: the file's bytes with a line of its own, written beside it and put in
// its place. The new bytes.
QByteArray writeAsAnotherProgram(const QString& name)
{
    const bool sql = name.endsWith(QLatin1String(".sql"));
    const QByteArray bytes = readBytes(name) + (sql ? "-- another program\n" : "<!-- another program -->\n");
    const QString other = name + QStringLiteral(".other");
    if (!writeBytes(other, bytes)
        || ::rename(QFile::encodeName(other).constData(), QFile::encodeName(name).constData()) != 0)
        return QByteArray();
    return bytes;
}

QByteArray projectText(const QString& name)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"" + name.toUtf8()
        + "\" Version=\"2.2\">\n <Properties AutoConnect=\"0\" DataSourceName=\"none\" "
          "PromptDataSourceName=\"0\" "
          "PromptPassword=\"0\" PromptUserID=\"0\" SavePassword=\"0\" UserID=\"\"/>\n</VTProject>\n";
}

QString overwriteQuestion(const QString& document)
{
    return QStringLiteral("%1 was changed by another program since it was opened. Overwrite it?")
        .arg(document);
}

// The questions asked about overwriting.
QList<ModalSeam::Request> overwriteQuestions(const ModalSeam::ScriptedAnswers& answers)
{
    QList<ModalSeam::Request> found;
    for (const ModalSeam::Request& request : answers.requests())
        if (request.text.contains(QLatin1String("was changed by another program")))
            found << request;
    return found;
}

QStringList generalPage(Vantorel* window)
{
    QStringList lines;
    FGWListBoxOutput* page = window->output->pageGeneral;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        lines << page->topLevelItem(i)->toolTip(0) + page->topLevelItem(i)->text(0);
    return lines;
}

// Every file below `folder` with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        files.insert(name, readBytes(name));
    }
    return files;
}

// The titles of the window's pages, in order.
QStringList pageTitles(Vantorel* window)
{
    QStringList titles;
    for (QWidget* page = window->tabWidget->firstPage(); page; page = window->tabWidget->nextPage(page))
        titles << window->tabWidget->pageTitle(page);
    return titles;
}

// The answer to the New chooser of the workspace (the object put into the workspace itself) or of
// a project: the kind shown as `label`.
ModalSeam::Answer newOfKind(const QString& label)
{
    return ModalSeam::Answer::accept([label](QDialog* dialog) {
        QListWidget* kinds = nullptr;
        if (auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog)) {
            kinds = chooser->getClasses();
            QComboBox* into = chooser->getProjects();
            into->setCurrentIndex(into->findText(QStringLiteral("(Workspace)")));
        } else if (auto* chooser = qobject_cast<FGWNew*>(dialog)) {
            kinds = chooser->getIconView();
        }
        if (kinds)
            kinds->setCurrentItem(kinds->findItems(label, Qt::MatchExactly).value(0));
    });
}

// One step of the user's answers to Save Workspace.
enum SaveStep
{
    StepChoose, // a chooser: the file offered
    StepCancelChooser,
    StepOverwrite, // "... was changed by another program": Overwrite
    StepSaveAs, // Save As..., then the file offered in its chooser
    StepCancelQuestion
};

// A document of a kind opened in the window, what the user changes in it and the command that
// saves it.
struct Opened
{
    MVCModelFile* document = nullptr;
    QString file;
    QString name; // as the questions name it
    QString saveAsSuffix;
    std::function<void()> change;
    std::function<void()> save;
};

} // namespace

class TestVantorelSaves : public QObject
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

    void changedByAnotherProgram_data();
    void changedByAnotherProgram();
    void closingAsksBeforeOverwriting();
    void unchangedFileIsSavedWithoutAQuestion();
    void workspaceWithMissingFiles();
    void missingFileMadeByAnotherProgram();
    void saveWorkspaceAsksEverythingFirst_data();
    void saveWorkspaceAsksEverythingFirst();
    void childrenOfUnknownKindsAreKept();

private:
    Opened open(const QString& kind, Vantorel* window);
};

Opened TestVantorelSaves::open(const QString& kind, Vantorel* window)
{
    Opened opened;
    if (kind == QLatin1String("model")) {
        // A model file made by some earlier session, opened from the disk.
        opened.file = dir + QStringLiteral("/shop.PGModel");
        {
            std::unique_ptr<PMModel> maker(createPMModel(kPostgreSQL, nullptr));
            maker->setFileName(opened.file);
            if (!maker->slotSave())
                return Opened();
        }
        window->slotOpen(opened.file);
        auto* model = qobject_cast<PMModel*>(window->workspace->getFile(opened.file));
        opened.document = model;
        opened.name = QStringLiteral("shop.PGModel");
        opened.saveAsSuffix = QStringLiteral(".PGModel");
        opened.change = [model] {
            model->getNewTable(QPoint(20, 20))->setName(QStringLiteral("orders"));
            model->setModified(true);
        };
        opened.save = [window] { window->actionSave->trigger(); };
    } else if (kind == QLatin1String("project")) {
        opened.file = dir + QStringLiteral("/shop.VTProject");
        if (!writeBytes(opened.file, projectText(QStringLiteral("Shop"))))
            return Opened();
        window->slotOpen(opened.file);
        auto* project = qobject_cast<VTProject*>(window->workspace->getFile(opened.file));
        opened.document = project;
        opened.name = QStringLiteral("Shop");
        opened.saveAsSuffix = QStringLiteral(".VTProject");
        opened.change = [project] {
            project->setComment(QStringLiteral("the shop's project"));
            project->setModified(true);
        };
        opened.save = [window, project] {
            rowmenu::chooseEntry(
                window->browser->listviewWorkspace, project->getListViewItem(), QStringLiteral("Save"));
        };
    } else if (kind == QLatin1String("SQL file")) {
        opened.file = dir + QStringLiteral("/queries.sql");
        if (!writeBytes(opened.file, "select 1;\n"))
            return Opened();
        window->slotOpen(opened.file);
        auto* file = qobject_cast<SQLFile*>(window->workspace->getFile(opened.file));
        opened.document = file;
        opened.name = QStringLiteral("queries.sql");
        opened.saveAsSuffix = QStringLiteral(".sql");
        opened.change = [file] {
            file->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
                QStringLiteral("select 2;\n"), 0, 0);
        };
        opened.save = [window] { window->actionSave->trigger(); };
    } else {
        opened.file = dir + QStringLiteral("/shop.VTWorkspace");
        if (!writeBytes(opened.file,
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\"/>\n"))
            return Opened();
        window->slotOpen(opened.file);
        VTWorkspace* workspace = window->workspace;
        opened.document = workspace;
        opened.name = QStringLiteral("shop.VTWorkspace");
        opened.saveAsSuffix = QStringLiteral(".VTWorkspace");
        opened.change = [workspace] {
            workspace->setComment(QStringLiteral("the shop"));
            workspace->setModified(true);
        };
        opened.save = [window] { window->actionSaveWorkspace->trigger(); };
    }
    return opened;
}

void TestVantorelSaves::changedByAnotherProgram_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer"); // 0 Overwrite, 1 Save As..., 2 Cancel
    for (const char* kind : {"model", "project", "SQL file", "workspace"}) {
        QTest::addRow("%s, Cancel", kind) << QString::fromLatin1(kind) << 2;
        QTest::addRow("%s, Overwrite", kind) << QString::fromLatin1(kind) << 0;
        QTest::addRow("%s, Save As", kind) << QString::fromLatin1(kind) << 1;
    }
}

// Opened, changed by another program, then changed here and saved: the question comes first.
void TestVantorelSaves::changedByAnotherProgram()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    ModalSeam::ScriptedAnswers answers;
    Vantorel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Opened opened = open(kind, &window);
    QVERIFY(opened.document);
    QVERIFY(!opened.document->getModified());
    const QByteArray theirs = writeAsAnotherProgram(opened.file);
    QVERIFY(!theirs.isEmpty());
    opened.change();
    QVERIFY(opened.document->getModified());
    answers.clear();

    const QString copy = dir + QStringLiteral("/copy") + opened.saveAsSuffix;
    answers.push(ModalSeam::Answer::choice(answer));
    if (answer == 1)
        answers.push(ModalSeam::Answer::file(copy));
    opened.save();

    const QList<ModalSeam::Request> asked = overwriteQuestions(answers);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, ModalSeam::KindChoice);
    QCOMPARE(asked.first().text, overwriteQuestion(opened.name));
    QCOMPARE(asked.first().buttonTexts,
        QStringList(
            {QStringLiteral("&Overwrite"), QStringLiteral("Save &As..."), QStringLiteral("&Cancel")}));
    QCOMPARE(answers.pending(), 0);
    switch (answer) {
    case 2:
        // Nothing written: the other program's file stays, the changes stay to be saved.
        QCOMPARE(readBytes(opened.file), theirs);
        QVERIFY(opened.document->getModified());
        QCOMPARE(opened.document->getFileName(), opened.file);
        break;
    case 0: {
        const QByteArray ours = readBytes(opened.file);
        QVERIFY(ours != theirs);
        QVERIFY(!ours.contains("another program"));
        QVERIFY(!opened.document->getModified());
        // The file is this program's again: the next save asks nothing.
        opened.change();
        answers.clear();
        opened.save();
        QCOMPARE(overwriteQuestions(answers).size(), 0);
        QVERIFY(!opened.document->getModified());
        break;
    }
    case 1:
        QCOMPARE(readBytes(opened.file), theirs);
        QVERIFY(QFile::exists(copy));
        QVERIFY(!readBytes(copy).contains("another program"));
        QCOMPARE(opened.document->getFileName(), copy);
        QVERIFY(!opened.document->getModified());
        break;
    }
}

// Closing asks "Save changes"; Yes meets the other program's file and asks about overwriting it
// before anything is closed: Cancel keeps everything open, Overwrite saves and closes.
void TestVantorelSaves::closingAsksBeforeOverwriting()
{
    ModalSeam::ScriptedAnswers answers;
    Vantorel window;
    const Opened opened = open(QStringLiteral("model"), &window);
    QVERIFY(opened.document);
    const QByteArray theirs = writeAsAnotherProgram(opened.file);
    opened.change();
    answers.clear();

    answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
    answers.push(ModalSeam::Answer::choice(2));
    QVERIFY(!opened.document->slotCloseEditor());
    QCOMPARE(overwriteQuestions(answers).size(), 1);
    QCOMPARE(readBytes(opened.file), theirs);
    QVERIFY(opened.document->getEditor());
    QVERIFY(opened.document->getModified());

    answers.clear();
    answers.push(ModalSeam::Answer::button(QMessageBox::Yes));
    answers.push(ModalSeam::Answer::choice(0));
    QVERIFY(opened.document->slotCloseEditor());
    QCOMPARE(overwriteQuestions(answers).size(), 1);
    QCOMPARE(answers.requests().size(), 2);
    QVERIFY(!readBytes(opened.file).contains("another program"));
    QVERIFY(!opened.document->getEditor());
}

// A file nobody else wrote is saved as before, without a question, again and again.
void TestVantorelSaves::unchangedFileIsSavedWithoutAQuestion()
{
    ModalSeam::ScriptedAnswers answers;
    Vantorel window;
    for (const QString& kind : {QStringLiteral("model"), QStringLiteral("SQL file")}) {
        const Opened opened = open(kind, &window);
        QVERIFY(opened.document);
        for (int round = 0; round < 2; ++round) {
            opened.change();
            opened.save();
            QVERIFY(!opened.document->getModified());
        }
    }
    QCOMPARE(answers.requests().size(), 0);
}

// A workspace names a model and an SQL file in another folder that are not there: they show as
// missing, the General page says so, Save Workspace leaves them unwritten; the SQL file edited
// and saved is written, and no longer missing.
void TestVantorelSaves::workspaceWithMissingFiles()
{
    QVERIFY(QDir(dir).mkpath(QStringLiteral("work")));
    QVERIFY(QDir(dir).mkpath(QStringLiteral("elsewhere")));
    const QString workspaceFile = dir + QStringLiteral("/work/shop.VTWorkspace");
    const QString model = dir + QStringLiteral("/elsewhere/not_there.PGModel");
    const QString script = dir + QStringLiteral("/elsewhere/created_by_save.sql");
    QVERIFY(writeBytes(workspaceFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
        " <Child Class=\"PGModel\" Location=\"../elsewhere/not_there.PGModel\"/>\n"
        " <Child Class=\"SQLFile\" Location=\"../elsewhere/created_by_save.sql\"/>\n</VTWorkspace>\n"));
    ModalSeam::ScriptedAnswers answers;
    Vantorel window;
    window.slotOpen(workspaceFile);
    MVCModelFile* pm = window.workspace->getFile(model);
    auto* sql = qobject_cast<SQLFile*>(window.workspace->getFile(script));
    QVERIFY(pm);
    QVERIFY(sql);
    QVERIFY(pm->getMissing());
    QVERIFY(sql->getMissing());
    QCOMPARE(pm->getListViewItem()->text(0), QStringLiteral("not_there.PGModel (missing)"));
    QCOMPARE(sql->getListViewItem()->text(0), QStringLiteral("created_by_save.sql (missing)"));
    const QString said = generalPage(&window).join(QLatin1Char('\n'));
    QVERIFY2(
        said.contains(QStringLiteral("shop.VTWorkspace names files that are not there")), qPrintable(said));
    QVERIFY2(said.contains(model) && said.contains(script), qPrintable(said));

    window.actionSaveWorkspace->trigger();
    QVERIFY(!QFile::exists(model));
    QVERIFY(!QFile::exists(script));
    const QByteArray listed = readBytes(workspaceFile);
    QVERIFY(listed.contains("../elsewhere/not_there.PGModel"));
    QVERIFY(listed.contains("../elsewhere/created_by_save.sql"));
    QVERIFY(!window.workspace->getModified());

    // Edited, the SQL file is written by the next Save Workspace; the model still is not.
    QVERIFY(sql->slotOpenEditor());
    sql->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
        QStringLiteral("select 1;\n"), 0, 0);
    QVERIFY(sql->getModified());
    window.actionSaveWorkspace->trigger();
    QCOMPARE(readBytes(script), QByteArray("select 1;\n"));
    QVERIFY(!sql->getMissing());
    QCOMPARE(sql->getListViewItem()->text(0), QStringLiteral("created_by_save.sql"));
    QVERIFY(!QFile::exists(model));
    QVERIFY(pm->getMissing());
}

// A file that was missing when the workspace opened and that another program makes meanwhile is
// not overwritten unasked when the user saves what he typed into it.
void TestVantorelSaves::missingFileMadeByAnotherProgram()
{
    const QString workspaceFile = dir + QStringLiteral("/shop.VTWorkspace");
    const QString script = dir + QStringLiteral("/later.sql");
    QVERIFY(writeBytes(workspaceFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
        " <Child Class=\"SQLFile\" Location=\"later.sql\"/>\n</VTWorkspace>\n"));
    ModalSeam::ScriptedAnswers answers;
    Vantorel window;
    window.slotOpen(workspaceFile);
    auto* sql = qobject_cast<SQLFile*>(window.workspace->getFile(script));
    QVERIFY(sql);
    QVERIFY(sql->getMissing());
    QVERIFY(sql->slotOpenEditor());
    sql->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
        QStringLiteral("select 1;\n"), 0, 0);
    QVERIFY(writeBytes(script, "select 'theirs';\n"));
    answers.clear();

    answers.push(ModalSeam::Answer::choice(2));
    window.actionSaveWorkspace->trigger();
    QCOMPARE(overwriteQuestions(answers).size(), 1);
    QCOMPARE(overwriteQuestions(answers).first().text, overwriteQuestion(QStringLiteral("later.sql")));
    QCOMPARE(readBytes(script), QByteArray("select 'theirs';\n"));
    QVERIFY(sql->getModified());

    answers.clear();
    answers.push(ModalSeam::Answer::choice(0));
    window.actionSaveWorkspace->trigger();
    QCOMPARE(overwriteQuestions(answers).size(), 1);
    QCOMPARE(readBytes(script), QByteArray("select 1;\n"));
    QVERIFY(!sql->getMissing());
}

void TestVantorelSaves::saveWorkspaceAsksEverythingFirst_data()
{
    QTest::addColumn<bool>("workspaceChanged"); // the workspace's own file written by another program
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("Cancel at the new SQL file's chooser") << false << QList<int>({StepCancelChooser});
    QTest::newRow("Cancel at the changed file's question")
        << false << QList<int>({StepChoose, StepCancelQuestion});
    QTest::newRow("Overwrite, then Cancel at the new diagram's chooser")
        << false << QList<int>({StepChoose, StepOverwrite, StepCancelChooser});
    QTest::newRow("Save As..., then Cancel at the new diagram's chooser")
        << false << QList<int>({StepChoose, StepSaveAs, StepCancelChooser});
    QTest::newRow("Cancel at the Save As chooser of the changed file")
        << false << QList<int>({StepChoose, StepSaveAs | 0x100});
    QTest::newRow("Cancel at the workspace's own question") << true << QList<int>({StepCancelQuestion});
    QTest::newRow("Overwrite of the workspace, then Cancel at the new SQL file's chooser")
        << true << QList<int>({StepOverwrite, StepCancelChooser});
}

// A project with a new SQL file, a new diagram in the workspace, and an SQL file edited here that
// another program wrote meanwhile (the workspace's file too, in some rows). Save Workspace is
// cancelled at one question after the other: no file is written, no page renamed, no document
// given a file; the next Save Workspace asks everything again, and answered through writes all.
void TestVantorelSaves::saveWorkspaceAsksEverythingFirst()
{
    QFETCH(bool, workspaceChanged);
    QFETCH(QList<int>, steps);
    const QString workspaceFile = dir + QStringLiteral("/shop.VTWorkspace");
    const QString projectFile = dir + QStringLiteral("/shop.VTProject");
    const QString script = dir + QStringLiteral("/b.sql");
    QVERIFY(writeBytes(projectFile, projectText(QStringLiteral("Shop"))));
    QVERIFY(writeBytes(script, "select 'b';\n"));
    QVERIFY(writeBytes(workspaceFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
        " <Child Class=\"VTProject\" Location=\"shop.VTProject\"/>\n"
        " <Child Class=\"SQLFile\" Location=\"b.sql\"/>\n</VTWorkspace>\n"));

    ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
    Vantorel window;
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.slotOpen(workspaceFile);
    auto* project = qobject_cast<VTProject*>(window.workspace->getFile(projectFile));
    auto* edited = qobject_cast<SQLFile*>(window.workspace->getFile(script));
    QVERIFY(project && edited);
    // A new SQL file in the project, a new diagram in the workspace (its properties dialog
    // cancelled), both from the Browser's New...; the SQL file edited and written by another
    // program.
    answers.push(newOfKind(QStringLiteral("SQL")));
    rowmenu::chooseEntry(
        window.browser->listviewWorkspace, project->getListViewItem(), QStringLiteral("New..."));
    answers.push(newOfKind(QStringLiteral("Diagram")));
    answers.push(ModalSeam::Answer::reject());
    rowmenu::chooseEntry(
        window.browser->listviewWorkspace, window.workspace->getListViewItem(), QStringLiteral("New..."));
    QCOMPARE(answers.pending(), 0);
    auto* newScript = qobject_cast<SQLFile*>(project->getChildren().back());
    auto* diagram = qobject_cast<DDiagram*>(window.workspace->getChildren().back());
    QVERIFY(newScript && newScript->getFileName().isEmpty());
    QVERIFY(diagram && diagram->getFileName().isEmpty());
    QVERIFY(edited->slotOpenEditor());
    edited->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
        QStringLiteral("select 'ours';\n"), 0, 0);
    QVERIFY(edited->getModified());
    QVERIFY(!writeAsAnotherProgram(script).isEmpty());
    if (workspaceChanged)
        QVERIFY(!writeAsAnotherProgram(workspaceFile).isEmpty());

    const QMap<QString, QByteArray> before = filesBelow(dir);
    const QStringList titles = pageTitles(&window);
    QCOMPARE(titles.size(), 3);
    const QString newScriptFile = dir + QStringLiteral("/new.sql");
    const QString diagramFile = dir + QStringLiteral("/new.DDiagram");
    const QString copyFile = dir + QStringLiteral("/copy.sql");
    // The questions in their order: the workspace's own file (when changed), the project's new
    // SQL file, the changed SQL file, the diagram.
    QStringList offered = {newScriptFile, diagramFile};
    answers.clear();
    int asked = 0;
    for (const int step : steps) {
        ++asked;
        switch (step & 0xff) {
        case StepChoose:
            answers.push(ModalSeam::Answer::file(offered.takeFirst()));
            break;
        case StepCancelChooser:
            answers.push(ModalSeam::Answer::cancel());
            break;
        case StepOverwrite:
            answers.push(ModalSeam::Answer::choice(0));
            break;
        case StepSaveAs:
            answers.push(ModalSeam::Answer::choice(1));
            answers.push(step & 0x100 ? ModalSeam::Answer::cancel() : ModalSeam::Answer::file(copyFile));
            ++asked;
            break;
        case StepCancelQuestion:
            answers.push(ModalSeam::Answer::choice(2));
            break;
        }
    }
    window.actionSaveWorkspace->trigger();
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.requests().size(), asked);

    // Nothing written, nothing renamed.
    QCOMPARE(filesBelow(dir), before);
    QCOMPARE(pageTitles(&window), titles);
    QVERIFY(newScript->getFileName().isEmpty());
    QVERIFY(diagram->getFileName().isEmpty());
    QCOMPARE(edited->getFileName(), script);
    QCOMPARE(window.workspace->getFileName(), workspaceFile);
    QVERIFY(edited->getModified());
    QVERIFY(window.workspace->getModified());
    QVERIFY(project->getModified());

    // Asked again, every question is there again; answered through, everything is written.
    answers.clear();
    if (workspaceChanged)
        answers.push(ModalSeam::Answer::choice(0));
    answers.push(ModalSeam::Answer::file(newScriptFile));
    answers.push(ModalSeam::Answer::choice(0));
    answers.push(ModalSeam::Answer::file(diagramFile));
    window.actionSaveWorkspace->trigger();
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(overwriteQuestions(answers).size(), workspaceChanged ? 2 : 1);
    QCOMPARE(answers.requests().size(), workspaceChanged ? 4 : 3);
    QCOMPARE(newScript->getFileName(), newScriptFile);
    QCOMPARE(diagram->getFileName(), diagramFile);
    QVERIFY(QFile::exists(newScriptFile));
    QVERIFY(QFile::exists(diagramFile));
    QVERIFY(!QFile::exists(copyFile));
    QCOMPARE(readBytes(script), QByteArray("select 'ours';\nselect 'b';\n"));
    QVERIFY(readBytes(projectFile).contains("Location=\"new.sql\""));
    QVERIFY(readBytes(workspaceFile).contains("Location=\"new.DDiagram\""));
    QVERIFY(!readBytes(workspaceFile).contains("another program"));
    QVERIFY(!window.workspace->getModified());
    QVERIFY(!project->getModified());
    QVERIFY(!edited->getModified());
    QVERIFY(pageTitles(&window) != titles);
}

// A workspace that lists a file of an unknown class and a model of a database no plug-in serves,
// and a project that lists a file of an unknown kind: each named once on the General page, none
// shown, and each written back by Save Workspace, the project's Save and Save Workspace As.
void TestVantorelSaves::childrenOfUnknownKindsAreKept()
{
    QVERIFY(QDir(dir).mkpath(QStringLiteral("moved")));
    const QString workspaceFile = dir + QStringLiteral("/shop.VTWorkspace");
    const QString projectFile = dir + QStringLiteral("/shop.VTProject");
    QVERIFY(writeBytes(dir + QStringLiteral("/b.sql"), "select 'b';\n"));
    QVERIFY(writeBytes(projectFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"Shop\" Version=\"2.2\">\n"
        " <Properties AutoConnect=\"0\" DataSourceName=\"none\" PromptDataSourceName=\"0\" "
        "PromptPassword=\"0\" "
        "PromptUserID=\"0\" SavePassword=\"0\" UserID=\"\"/>\n"
        " <Child Class=\"TextNote\" Location=\"readme.txt\" Note=\"kept\"/>\n"
        " <Child Class=\"SQLFile\" Location=\"b.sql\"/>\n</VTProject>\n"));
    QVERIFY(writeBytes(workspaceFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
        " <Child Class=\"FooModel\" Location=\"notes.foo\"/>\n"
        " <Child Class=\"VTProject\" Location=\"shop.VTProject\"/>\n"
        " <Child Class=\"DB2Model\" Location=\"old.DB2Model\"/>\n</VTWorkspace>\n"));

    ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
    Vantorel window;
    answers.push(ModalSeam::Answer::file(workspaceFile));
    window.actionOpenWorkspace->trigger();
    QCOMPARE(window.workspace->getFileName(), workspaceFile);
    auto* project = qobject_cast<VTProject*>(window.workspace->getFile(projectFile));
    QVERIFY(project);
    QCOMPARE(window.workspace->getChildren().size(), size_t(1));
    QCOMPARE(project->getChildren().size(), size_t(1));
    QCOMPARE(window.workspace->getListViewItem()->childCount(), 1);

    const QStringList said = generalPage(&window);
    auto linesNaming = [&said](const QString& file) {
        int n = 0;
        for (const QString& line : said)
            n += line.contains(file) ? 1 : 0;
        return n;
    };
    for (const QString& file : {dir + QStringLiteral("/notes.foo"), dir + QStringLiteral("/old.DB2Model"),
             dir + QStringLiteral("/readme.txt")})
        QCOMPARE(linesNaming(file), 1);
    QVERIFY2(said.join(QLatin1Char('\n'))
                 .contains(QStringLiteral(
                               "shop.VTWorkspace names files of a kind that this program does not open: ")
                     + dir + QStringLiteral("/notes.foo (FooModel), ") + dir
                     + QStringLiteral("/old.DB2Model (DB2Model). They are kept in it as they are.")),
        qPrintable(said.join(QLatin1Char('\n'))));
    QVERIFY(said.join(QLatin1Char('\n')).contains(dir + QStringLiteral("/readme.txt (TextNote)")));

    // Saved after a change: the kept children are there, in their places.
    window.workspace->setComment(QStringLiteral("the shop"));
    window.workspace->setModified(true);
    project->setComment(QStringLiteral("the shop's project"));
    project->setModified(true);
    window.actionSaveWorkspace->trigger();
    QCOMPARE(answers.requests().size(), 1);
    const QByteArray workspaceText = readBytes(workspaceFile);
    const int foo = workspaceText.indexOf("<Child Class=\"FooModel\" Location=\"notes.foo\"/>");
    const int shop = workspaceText.indexOf("<Child Class=\"VTProject\" Location=\"shop.VTProject\"/>");
    const int db2 = workspaceText.indexOf("<Child Class=\"DB2Model\" Location=\"old.DB2Model\"/>");
    QVERIFY2(foo >= 0 && shop > foo && db2 > shop, workspaceText.constData());
    QVERIFY(workspaceText.contains("the shop"));
    const QByteArray projectText = readBytes(projectFile);
    QVERIFY2(projectText.contains("<Child Class=\"TextNote\" Location=\"readme.txt\" Note=\"kept\"/>"),
        projectText.constData());
    QVERIFY(projectText.contains("the shop's project"));

    // The workspace saved into another folder: the kept files are still found from there.
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/moved/shop.VTWorkspace")));
    window.actionSaveWorkspaceAs->trigger();
    const QByteArray moved = readBytes(dir + QStringLiteral("/moved/shop.VTWorkspace"));
    QVERIFY2(moved.contains("<Child Class=\"FooModel\" Location=\"../notes.foo\"/>"), moved.constData());
    QVERIFY(moved.contains("<Child Class=\"DB2Model\" Location=\"../old.DB2Model\"/>"));
    QCOMPARE(generalPage(&window).size(), said.size());
}

VT_TEST_MAIN(TestVantorelSaves)
#include "tst_vantorelsaves.moc"
