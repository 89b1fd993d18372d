// Files that the program could not read, opened by every path a user opens files by: File > Open,
// the recent-file list, a workspace's and a project's child opened from the Browser, the Browser's
// Open... and Add... of the workspace and of a project, and a file opened again after another
// program broke it (the command line is in tst_vtstartup). Every kind the program writes: each
// dialect's model, a logical model, a diagram, an SQL file that is not valid text in the encoding
// it is marked with, a project and a workspace. The message says that the file was left as it is,
// nothing of the file stays open (its Browser row shows it unreadable), and Save, the Browser's
// Save of the workspace and of a project, Save Workspace, Properties... and Quit with each answer
// leave the file byte for byte as it was. Opening it again reads it again.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "DamagedFiles.h"
#include "WindowUser.h"

#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "TabWidget.h"
#include "VTBrowser.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QComboBox>
#include <QRegularExpression>
#include <QSettings>

using namespace damaged;
using namespace winuser;

namespace {

const QString kLeftAsItIs = QStringLiteral("The file was left as it is.");

// The message every reader of XML files gives for a file that is not well-formed XML: the file,
// then where the reader stopped and why.
bool isMalformedMessage(const QString& text, const QString& file)
{
    const QRegularExpression form(QStringLiteral("^Invalid file format\\.\\nCould not create an XML document from "
                                                 "file\\.\\n\\n%1\\n\\nLine \\d+, column \\d+: [^\\n]+\\n\\n%2$")
                                      .arg(QRegularExpression::escape(file), QRegularExpression::escape(kLeftAsItIs)));
    return form.match(text).hasMatch();
}

} // namespace

class TestVantorelUnreadable : public QObject
{
    Q_OBJECT

    QString dir;

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        for (const char* database : {"PostgreSQL", "MySQL", "Oracle", "MS SQL"})
            QVERIFY2(availablePMModels().contains(QLatin1String(database)), database);
    }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    void modelFilesByEachPath_data();
    void modelFilesByEachPath();
    void projectByEachPath_data();
    void projectByEachPath();
    void workspaceByEachPath_data();
    void workspaceByEachPath();
    void readAgainOnceRepaired();
    void newDocumentOfUnreadableProject();
};

void TestVantorelUnreadable::modelFilesByEachPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("quitAnswer");
    const QStringList paths = {QStringLiteral("File > Open"), QStringLiteral("recent-file list"),
        QStringLiteral("workspace's child"), QStringLiteral("project's child"),
        QStringLiteral("Browser Open... of the workspace"), QStringLiteral("Browser Open... of a project"),
        QStringLiteral("Browser Add... of the workspace"), QStringLiteral("Browser Add... of a project"),
        QStringLiteral("opened again after another program broke it")};
    const QMessageBox::StandardButton answers[] = {QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No};
    for (int i = 0; i < paths.size(); ++i)
        QTest::newRow(qPrintable(paths.at(i))) << paths.at(i) << int(answers[i % 3]);
}

// Every kind of model file, damaged, opened by one path: told that it was left as it is, shown
// unreadable without a page, and never written by any save or by Quit.
void TestVantorelUnreadable::modelFilesByEachPath()
{
    QFETCH(QString, path);
    QFETCH(int, quitAnswer);
    const QList<Damaged> files = makeModelFiles(dir + QStringLiteral("/files"));
    QCOMPARE(files.size(), 7);
    QStringList names;
    for (const Damaged& d : files)
        names << d.file;
    const bool reload = path.startsWith(QLatin1String("opened again"));
    if (reload) {
        for (const Damaged& d : files)
            QVERIFY(writeBytes(d.file, d.good));
    }
    const bool inProject = path.contains(QLatin1String("project"));
    const QString projectFile = dir + QStringLiteral("/files/shop.VTProject");
    QVERIFY(writeBytes(projectFile,
        projectText(QStringLiteral("Shop"), path == "project's child" ? files : QList<Damaged>())));

    User user;
    Vantorel window;
    showWindow(&window);
    if (inProject) {
        user.files << projectFile;
        clickFileMenu(&window, window.actionOpen);
        QVERIFY(firstProject(&window));
    }
    VTProject* project = firstProject(&window);
    MVCModel* container = inProject ? static_cast<MVCModel*>(project) : window.workspace;

    if (path == QLatin1String("File > Open") || reload) {
        for (const QString& name : names) {
            user.files << name;
            clickFileMenu(&window, window.actionOpen);
        }
    } else if (path == QLatin1String("recent-file list")) {
        for (const QString& name : names) {
            // On the list as an earlier opening left it (the list holds five files).
            emit window.workspace->signalMakeFileNameRecent(name);
            QAction* entry = recentEntry(&window, name);
            QVERIFY2(entry, qPrintable(name));
            clickFileMenu(&window, entry);
        }
    } else if (path == QLatin1String("workspace's child")) {
        const QString workspaceFile = dir + QStringLiteral("/files/shop.VTWorkspace");
        QVERIFY(writeBytes(workspaceFile, workspaceText(files)));
        user.files << workspaceFile;
        clickFileMenu(&window, window.actionOpenWorkspace);
        for (const QString& name : names)
            doubleClickRow(&window, window.workspace->getFile(name));
    } else if (path == QLatin1String("project's child")) {
        for (const QString& name : names)
            doubleClickRow(&window, window.workspace->getFile(name));
    } else if (path.startsWith(QLatin1String("Browser Open..."))) {
        for (const QString& name : names) {
            user.files << name;
            CHOOSE(&window, container, "Open...");
        }
    } else if (path.startsWith(QLatin1String("Browser Add..."))) {
        user.fileLists << names;
        CHOOSE(&window, container, "Add...");
        for (const QString& name : names)
            doubleClickRow(&window, window.workspace->getFile(name));
    }
    if (reload) {
        // Each opened, its page closed, then broken by another program and opened again.
        QCOMPARE(window.tabWidget->pageCount(), files.size());
        for (int i = 0; i < files.size() && window.tabWidget->pageCount() > 0; ++i)
            clickFileMenu(&window, window.actionClose);
        QCOMPARE(window.tabWidget->pageCount(), 0);
        QVERIFY(user.questions().isEmpty());
        for (const Damaged& d : files) {
            QVERIFY(writeAsAnotherProgram(d.file, d.bad));
            doubleClickRow(&window, window.workspace->getFile(d.file));
        }
    }
    QVERIFY(user.files.isEmpty());
    QVERIFY(user.fileLists.isEmpty());

    // Told once each, nothing open, each row saying so.
    QCOMPARE(window.tabWidget->pageCount(), 0);
    for (const Damaged& d : files) {
        MVCModelFile* document = window.workspace->getFile(d.file);
        QVERIFY2(document, qPrintable(d.label));
        QCOMPARE(document->getParent(), container);
        QVERIFY2(document->getUnreadable(), qPrintable(d.label));
        QVERIFY(!document->getEditor());
        QVERIFY(!document->getModified());
        QCOMPARE(document->getListViewItem()->text(0),
            QFileInfo(d.file).fileName() + QStringLiteral(" (unreadable)"));
        const QStringList told = user.warningsAbout(d.file);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().endsWith(QStringLiteral("\n\n") + kLeftAsItIs), qPrintable(told.first()));
        if (d.label.contains(QLatin1String("cut in half")))
            QVERIFY2(isMalformedMessage(told.first(), d.file), qPrintable(told.first()));
    }

    // Save, the Browser's Save of the project and of the workspace, Properties... of each row:
    // nothing is written over the files, and Properties... reads the file again.
    clickFileMenu(&window, window.actionSave);
    if (project)
        CHOOSE(&window, project, "Save");
    for (const Damaged& d : files) {
        CHOOSE(&window, window.workspace->getFile(d.file), "&Properties...");
        QCOMPARE(user.warningsAbout(d.file).size(), 2);
        QCOMPARE(readBytes(d.file), d.bad);
    }
    QCOMPARE(user.count(ModalSeam::KindDialog), 0);
    QCOMPARE(window.tabWidget->pageCount(), 0);

    const QString workspaceFile = dir + QStringLiteral("/kept.VTWorkspace");
    if (window.workspace->getFileName().isEmpty())
        user.files << workspaceFile;
    CHOOSE(&window, window.workspace, "Save");
    QVERIFY(user.files.isEmpty());
    const QString listedBy = inProject ? projectFile : window.workspace->getFileName();
    for (const Damaged& d : files) {
        QCOMPARE(readBytes(d.file), d.bad);
        QVERIFY2(readBytes(listedBy).contains(QFileInfo(d.file).fileName().toUtf8()), qPrintable(d.label));
    }

    // Quit, with the workspace changed again: Cancel, Yes or No.
    window.workspace->setComment(QStringLiteral("changed"));
    window.workspace->setModified(true);
    quit(&window, &user, QMessageBox::StandardButton(quitAnswer), dir + QStringLiteral("/quit.VTWorkspace"));
    for (const Damaged& d : files)
        QCOMPARE(readBytes(d.file), d.bad);
    for (const QString& told : user.questions())
        QVERIFY2(told.startsWith(QLatin1String("Save changes to the workspace")), qPrintable(told));
}

void TestVantorelUnreadable::projectByEachPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("quitAnswer");
    QTest::newRow("File > Open") << "File > Open" << int(QMessageBox::Cancel);
    QTest::newRow("recent-file list") << "recent-file list" << int(QMessageBox::Yes);
    QTest::newRow("workspace's child") << "workspace's child" << int(QMessageBox::No);
    QTest::newRow("Browser Add... of the workspace")
        << "Browser Add... of the workspace" << int(QMessageBox::Yes);
}

// A project file cut in half: the project's row stays, unreadable and empty; its Save and Save
// Workspace write nothing over it, its New..., Open... and Add... read it again first and take
// nothing while it still cannot be read.
void TestVantorelUnreadable::projectByEachPath()
{
    QFETCH(QString, path);
    QFETCH(int, quitAnswer);
    const QString projectFile = dir + QStringLiteral("/shop.VTProject");
    const QByteArray bad = cutInHalf(projectText(QStringLiteral("Shop")));
    QVERIFY(writeBytes(projectFile, bad));
    const QString other = dir + QStringLiteral("/other.sql");
    QVERIFY(writeBytes(other, "select 1;\n"));
    if (path == QLatin1String("recent-file list"))
        QSettings().setValue(QStringLiteral("MainWindow/File1"), projectFile);
    const QString workspaceFile = dir + QStringLiteral("/shop.VTWorkspace");

    User user;
    Vantorel window;
    showWindow(&window);
    if (path == QLatin1String("File > Open")) {
        user.files << projectFile;
        clickFileMenu(&window, window.actionOpen);
    } else if (path == QLatin1String("recent-file list")) {
        clickFileMenu(&window, recentEntry(&window, projectFile));
    } else if (path == QLatin1String("workspace's child")) {
        QByteArray text
            = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
              " <Child Class=\"VTProject\" Location=\"shop.VTProject\"/>\n</VTWorkspace>\n";
        QVERIFY(writeBytes(workspaceFile, text));
        user.files << workspaceFile;
        clickFileMenu(&window, window.actionOpenWorkspace);
    } else {
        user.fileLists << QStringList({projectFile});
        CHOOSE(&window, window.workspace, "Add...");
    }
    QVERIFY(user.files.isEmpty());
    VTProject* project = firstProject(&window);
    QVERIFY(project);
    QVERIFY(project->getUnreadable());
    QVERIFY(project->getChildren().empty());
    QCOMPARE(project->getListViewItem()->text(0), QStringLiteral("shop.VTProject (unreadable)"));
    QStringList told = user.warningsAbout(projectFile);
    QCOMPARE(told.size(), 1);
    // Said as the other files' readers say it.
    QVERIFY2(isMalformedMessage(told.first(), projectFile), qPrintable(told.first()));

    // Its own Save refuses and says why; Open... and Add... read it again and take nothing.
    CHOOSE(&window, project, "Save");
    told = user.warningsAbout(projectFile);
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.last(),
        QStringLiteral(
            "shop.VTProject could not be read when it was opened. The file was left as it is; nothing "
            "is written over it.\n\n")
            + projectFile);
    const int choosers = user.count(ModalSeam::KindOpenFile) + user.count(ModalSeam::KindOpenFiles);
    CHOOSE(&window, project, "Open...");
    CHOOSE(&window, project, "Add...");
    CHOOSE(&window, project, "&Properties...");
    QCOMPARE(user.count(ModalSeam::KindOpenFile) + user.count(ModalSeam::KindOpenFiles), choosers);
    QCOMPARE(user.count(ModalSeam::KindDialog), 0);
    QCOMPARE(user.warningsAbout(projectFile).size(), 5);
    QVERIFY(project->getChildren().empty());
    QCOMPARE(project->getListViewItem()->text(0), QStringLiteral("shop.VTProject (unreadable)"));
    clickFileMenu(&window, window.actionSave);
    QCOMPARE(readBytes(projectFile), bad);

    // Save Workspace lists it as it is.
    if (window.workspace->getFileName().isEmpty())
        user.files << workspaceFile;
    clickFileMenu(&window, window.actionSaveWorkspace);
    QVERIFY(user.files.isEmpty());
    QVERIFY(readBytes(workspaceFile).contains("Location=\"shop.VTProject\""));
    QCOMPARE(readBytes(projectFile), bad);

    window.workspace->setComment(QStringLiteral("changed"));
    window.workspace->setModified(true);
    quit(&window, &user, QMessageBox::StandardButton(quitAnswer), workspaceFile);
    QCOMPARE(readBytes(projectFile), bad);
}

void TestVantorelUnreadable::workspaceByEachPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("quitAnswer");
    QTest::newRow("File > Open Workspace") << "File > Open Workspace" << int(QMessageBox::Yes);
    QTest::newRow("recent-file list") << "recent-file list" << int(QMessageBox::Cancel);
}

// A workspace file cut in half opens nothing: the window keeps an empty workspace without a file,
// which Save Workspace and Quit save only under a file the user chooses.
void TestVantorelUnreadable::workspaceByEachPath()
{
    QFETCH(QString, path);
    QFETCH(int, quitAnswer);
    const QString script = dir + QStringLiteral("/a.sql");
    QVERIFY(writeBytes(script, "select 1;\n"));
    const QString workspaceFile = dir + QStringLiteral("/shop.VTWorkspace");
    const QByteArray bad
        = cutInHalf(workspaceText({Damaged {QString(), script, QStringLiteral("SQLFile"), {}, {}}}));
    QVERIFY(writeBytes(workspaceFile, bad));
    if (path == QLatin1String("recent-file list"))
        QSettings().setValue(QStringLiteral("MainWindow/File1"), workspaceFile);

    User user;
    Vantorel window;
    showWindow(&window);
    if (path == QLatin1String("recent-file list")) {
        clickFileMenu(&window, recentEntry(&window, workspaceFile));
    } else {
        user.files << workspaceFile;
        clickFileMenu(&window, window.actionOpenWorkspace);
    }
    QVERIFY(user.files.isEmpty());
    QVERIFY(window.workspace->getFileName().isEmpty());
    QVERIFY(window.workspace->getChildren().empty());
    const QStringList told = user.warningsAbout(workspaceFile);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().endsWith(QStringLiteral("\n\n") + kLeftAsItIs), qPrintable(told.first()));

    clickFileMenu(&window, window.actionSave);
    const QString saved = dir + QStringLiteral("/saved.VTWorkspace");
    user.files << saved;
    clickFileMenu(&window, window.actionSaveWorkspace);
    QCOMPARE(window.workspace->getFileName(), saved);
    QCOMPARE(readBytes(workspaceFile), bad);

    window.workspace->setComment(QStringLiteral("changed"));
    window.workspace->setModified(true);
    quit(&window, &user, QMessageBox::StandardButton(quitAnswer), saved);
    QCOMPARE(readBytes(workspaceFile), bad);
}

// Opening again reads again: a model and a project that another program mended open as they are
// now, their rows named as any other.
void TestVantorelUnreadable::readAgainOnceRepaired()
{
    const QList<Damaged> files = makeModelFiles(dir + QStringLiteral("/files"));
    const Damaged& model = files.first();
    const QString projectFile = dir + QStringLiteral("/shop.VTProject");
    QVERIFY(writeBytes(projectFile, cutInHalf(projectText(QStringLiteral("Shop")))));

    User user;
    Vantorel window;
    showWindow(&window);
    user.files << model.file << projectFile;
    clickFileMenu(&window, window.actionOpen);
    clickFileMenu(&window, window.actionOpen);
    MVCModelFile* document = window.workspace->getFile(model.file);
    VTProject* project = firstProject(&window);
    QVERIFY(document && document->getUnreadable());
    QVERIFY(project && project->getUnreadable());

    QVERIFY(writeAsAnotherProgram(model.file, model.good));
    QVERIFY(writeAsAnotherProgram(projectFile, projectText(QStringLiteral("Shop"))));
    doubleClickRow(&window, document);
    QVERIFY(!document->getUnreadable());
    QVERIFY(document->getEditor());
    QCOMPARE(window.tabWidget->pageCount(), 1);
    QCOMPARE(document->getListViewItem()->text(0), QFileInfo(model.file).fileName());
    QVERIFY(!document->getModified());

    // File > Open of the project's file reads it again; its Add... then takes the file.
    user.files << projectFile;
    clickFileMenu(&window, window.actionOpen);
    QVERIFY(!project->getUnreadable());
    QCOMPARE(project->getListViewItem()->text(0), QStringLiteral("Shop"));
    const QString script = dir + QStringLiteral("/a.sql");
    QVERIFY(writeBytes(script, "select 1;\n"));
    user.fileLists << QStringList({script});
    CHOOSE(&window, project, "Add...");
    QCOMPARE(project->getChildren().size(), size_t(1));

    // Saved now, the model is written as the program writes it.
    clickFileMenu(&window, window.actionSave);
    QVERIFY(readBytes(model.file).contains("orders"));
    QCOMPARE(user.warningsAbout(model.file).size(), 1);
    window.workspace->setModified(false);
    project->setModified(false);
}

// A new SQL file made with the workspace's New... in a project that could not be read: Save
// Workspace asks for its file and writes it, leaves the project's file as it is, and says that
// the project's file does not list it; the workspace lists the project as it is.
void TestVantorelUnreadable::newDocumentOfUnreadableProject()
{
    const QString projectFile = dir + QStringLiteral("/shop.VTProject");
    const QByteArray bad = cutInHalf(projectText(QStringLiteral("Shop")));
    QVERIFY(writeBytes(projectFile, bad));
    const QString workspaceFile = dir + QStringLiteral("/shop.VTWorkspace");
    const QString sqlFile = dir + QStringLiteral("/query.sql");

    User user;
    Vantorel window;
    showWindow(&window);
    user.files << projectFile;
    clickFileMenu(&window, window.actionOpen);
    VTProject* project = firstProject(&window);
    QVERIFY(project && project->getUnreadable());
    user.dialogs = [](const ModalSeam::Request&) {
        return ModalSeam::Answer::accept([](QDialog* dialog) {
            auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog);
            QVERIFY(chooser);
            chooser->getProjects()->setCurrentIndex(0);
            QListWidget* kinds = chooser->getClasses();
            kinds->setCurrentItem(kinds->findItems(QStringLiteral("SQL"), Qt::MatchExactly).value(0));
        });
    };
    CHOOSE(&window, window.workspace, "New...");
    user.dialogs = nullptr;
    QCOMPARE(project->getChildren().size(), size_t(1));
    auto* document = qobject_cast<MVCModelFile*>(project->getChildren().front());
    QVERIFY(document && document->getFileName().isEmpty());

    const qsizetype warnings = user.warningsAbout(projectFile).size();
    user.files << workspaceFile << sqlFile;
    clickFileMenu(&window, window.actionSaveWorkspace);
    QVERIFY(user.files.isEmpty());
    QVERIFY(QFile::exists(sqlFile));
    QCOMPARE(document->getFileName(), sqlFile);
    QVERIFY(!document->getModified());
    QCOMPARE(readBytes(projectFile), bad);
    QVERIFY(readBytes(workspaceFile).contains("Location=\"shop.VTProject\""));
    QStringList told;
    for (const ModalSeam::Request& request : user.asked) {
        if (request.kind == ModalSeam::KindMessage && request.text.contains(sqlFile))
            told << request.text;
    }
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral("shop.VTProject could not be read when it was opened")),
        qPrintable(told.first()));
    QCOMPARE(user.warningsAbout(projectFile).size(), warnings);
    window.workspace->setModified(false);
    project->setModified(false);
}

VT_TEST_MAIN(TestVantorelUnreadable)
#include "tst_vantorelunreadable.moc"
