// Saves through the main window that meet what another program did to the files. A model, a
// project, an SQL file and the workspace whose file another program wrote after this one read or
// wrote it are not overwritten unasked: the question offers Overwrite, Save As... and Cancel, also
// when closing asks to save. A workspace that names files that are not there shows them as
// missing, says so when it opens, and Save Workspace writes only the ones the user edited.
#include "ProgramSetUp.h"
#include "VtTest.h"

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
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QDir>
#include <QFile>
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

VT_TEST_MAIN(TestVantorelSaves)
#include "tst_vantorelsaves.moc"
