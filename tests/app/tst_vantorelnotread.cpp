// Files that a workspace or a project lists and that were never opened: a model file is read when
// its editor first opens, so until then its document holds nothing of the file. Properties... of
// such a row in the Browser reads the file first (its page opens), so that the dialog shows the
// file and OK changes it as read; a file that cannot be read is told, left as it is, and no dialog
// shows. Save Workspace, the project's Save and Quit answered Yes then leave each file byte for
// byte as it was, or holding the changed name and everything it held. Each kind: every dialect's
// model, a logical model, a diagram and an SQL file. A file that another program took away
// meanwhile is not made again, empty, by a save.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "DamagedFiles.h"
#include "WindowUser.h"

#include "DDiagram.h"
#include "DObject.h"
#include "DPropWidgetDiagram1.h"
#include "LMModel.h"
#include "MVCModelFile.h"
#include "ModalSeam.h"
#include "PMModel.h"
#include "TabWidget.h"
#include "VTChildKinds.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>

#include <memory>

using namespace damaged;
using namespace winuser;

namespace {

const QString kLeftAsItIs = QStringLiteral("The file was left as it is.");
const QString kNewName = QStringLiteral("renamed");

// The name field of a document's property dialog: the physical model's and the SQL file's are
// named "name", the diagram's is the first of its Diagram tab.
QLineEdit* nameField(QDialog* dialog)
{
    if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("name")))
        return field;
    auto* page = dialog->findChild<DPropWidgetDiagram1*>();
    return page ? page->getNameEdit() : nullptr;
}

// A new document of the class a workspace file names, outside any window; null for an SQL file,
// whose name is not kept in its file.
std::unique_ptr<MVCModelFile> newDocument(const QString& className)
{
    if (className == QLatin1String("DDiagram"))
        return std::make_unique<DDiagram>(nullptr);
    if (className == QLatin1String("LMModel"))
        return std::make_unique<LMModel>(nullptr);
    const VTChildKinds::Entry entry = VTChildKinds::fromClass(className);
    if (entry.kind == VTChildKinds::KindPhysicalModel)
        return std::unique_ptr<MVCModelFile>(createPMModel(entry.database, nullptr));
    return nullptr;
}

// What a file holds once the program read it, was given the name `name` and wrote it: the good
// bytes of `file`, put in a file of their own under `scratch`, read by a document of their kind
// and saved with that name. An SQL file keeps no name: its bytes as they are.
QByteArray savedWithName(const Damaged& file, const QString& name, const QString& scratch)
{
    std::unique_ptr<MVCModelFile> document = newDocument(file.className);
    if (!document)
        return file.good;
    const QString original = scratch + QStringLiteral("original.") + QFileInfo(file.file).suffix();
    if (!writeBytes(original, file.good))
        return QByteArray();
    // Set up as a workspace sets up its children (the physical models' level-2 rules), read, and
    // shown: the editor's first painting gives each shape its defaults.
    document->getValidations(MVCModel::validationLevelHigh);
    if (!document->slotOpen(original))
        return QByteArray();
    if (auto* diagram = qobject_cast<DDiagram*>(document.get())) {
        for (DObject* shape : diagram->getObjects())
            if (!shape->getDefaultsLoaded())
                shape->doLoadDefaults();
    }
    document->setName(name);
    document->setFileName(scratch + QStringLiteral("saved.") + QFileInfo(file.file).suffix());
    return document->slotSave() ? readBytes(document->getFileName()) : QByteArray();
}

// A piece of what the good file of `className` holds, which its empty stand-in lacks: the
// physical model's table, the logical model's entity, the diagram's second box, the SQL file's
// statement.
QByteArray contentMark(const QString& className)
{
    if (className == QLatin1String("DDiagram"))
        return "<DRectangle";
    if (className == QLatin1String("LMModel"))
        return "<LMEntityNormal";
    if (className == QLatin1String("SQLFile"))
        return "select";
    return "Name=\"orders\"";
}

// The bytes with the times of creation and of the last change taken out: those are the clock's.
QByteArray withoutTimes(QByteArray bytes)
{
    static const QRegularExpression times(QStringLiteral("(CreationDate|ModificationDate)=\"[^\"]*\""));
    return QString::fromUtf8(bytes).replace(times, QStringLiteral("\\1=\"\"")).toUtf8();
}

} // namespace

class TestVantorelNotRead : public QObject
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

    void propertiesReadFirst_data();
    void propertiesReadFirst();
    void filesGoneMeanwhile_data();
    void filesGoneMeanwhile();

private:
    // Writes the workspace file listing `files`, directly or through a project of its own, and
    // opens it with File > Open Workspace; the documents' container, or null.
    MVCModel* openListing(Vantorel* window, User* user, const QList<Damaged>& files, bool inProject);
    QString workspaceFile() const { return dir + QStringLiteral("/shop.VTWorkspace"); }
    QString projectFile() const { return dir + QStringLiteral("/files/shop.VTProject"); }
};

MVCModel* TestVantorelNotRead::openListing(Vantorel* window, User* user, const QList<Damaged>& files, bool inProject)
{
    if (inProject) {
        if (!writeBytes(projectFile(), projectText(QStringLiteral("Shop"), files))
            || !writeBytes(workspaceFile(),
                workspaceText({Damaged {QString(), projectFile(), QStringLiteral("VTProject"), {}, {}}})))
            return nullptr;
    } else if (!writeBytes(workspaceFile(), workspaceText(files))) {
        return nullptr;
    }
    user->files << workspaceFile();
    clickFileMenu(window, window->actionOpenWorkspace);
    if (!user->files.isEmpty())
        return nullptr;
    return inProject ? static_cast<MVCModel*>(firstProject(window)) : window->workspace;
}

void TestVantorelNotRead::propertiesReadFirst_data()
{
    QTest::addColumn<bool>("inProject");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("workspace, OK, Save Workspace") << false << false << true << "Save Workspace" << false;
    QTest::newRow("workspace, OK, Quit Yes") << false << false << true << "Quit" << false;
    QTest::newRow("workspace, Cancel, Save Workspace") << false << false << false << "Save Workspace" << false;
    QTest::newRow("workspace, pages closed first, OK, Save Workspace")
        << false << false << true << "Save Workspace" << true;
    QTest::newRow("project, OK, project's Save") << true << false << true << "project's Save" << false;
    QTest::newRow("project, OK, Quit Yes") << true << false << true << "Quit" << false;
    QTest::newRow("project, pages closed first, OK, Quit Yes") << true << false << true << "Quit" << true;
    QTest::newRow("workspace, unreadable, Save Workspace") << false << true << true << "Save Workspace" << false;
    QTest::newRow("workspace, unreadable, Quit Yes") << false << true << true << "Quit" << false;
    QTest::newRow("project, unreadable, project's Save") << true << true << true << "project's Save" << false;
    QTest::newRow("project, unreadable, Quit Yes") << true << true << true << "Quit" << false;
}

// Properties... of each row never opened (or whose page was closed), answered inside its own event
// loop (the name changed, then OK or Cancel), then a save: each file holds what it held, with the
// new name after OK; an unreadable one shows no dialog and stays byte for byte as it was.
void TestVantorelNotRead::propertiesReadFirst()
{
    QFETCH(bool, inProject);
    QFETCH(bool, unreadable);
    QFETCH(bool, ok);
    QFETCH(QString, save);
    QFETCH(bool, closedFirst);
    const QList<Damaged> files = makeModelFiles(dir + QStringLiteral("/files"));
    QCOMPARE(files.size(), 7);
    for (const Damaged& d : files)
        QVERIFY(writeBytes(d.file, unreadable ? d.bad : d.good));

    User user;
    int namesChanged = 0;
    user.dialogs = [&](const ModalSeam::Request&) {
        auto rename = [&](QDialog* dialog) {
            if (QLineEdit* name = nameField(dialog)) {
                name->setText(kNewName);
                ++namesChanged;
            }
        };
        return ok ? ModalSeam::Answer::accept(rename) : ModalSeam::Answer::reject(rename);
    };
    Vantorel window;
    showWindow(&window);
    MVCModel* container = openListing(&window, &user, files, inProject);
    QVERIFY(container);
    QCOMPARE(window.tabWidget->pageCount(), 0);
    if (closedFirst) {
        // Each opened, then its page closed unchanged: what it read went with its page.
        for (const Damaged& d : files)
            doubleClickRow(&window, window.workspace->getFile(d.file));
        QCOMPARE(window.tabWidget->pageCount(), files.size());
        for (int i = 0; i < files.size() && window.tabWidget->pageCount() > 0; ++i)
            clickFileMenu(&window, window.actionClose);
        QCOMPARE(window.tabWidget->pageCount(), 0);
        QVERIFY(user.questions().isEmpty());
    }

    for (const Damaged& d : files) {
        MVCModelFile* document = window.workspace->getFile(d.file);
        QVERIFY2(document, qPrintable(d.label));
        QCOMPARE(document->getParent(), container);
        QVERIFY2(document->getNotRead(), qPrintable(d.label));
        QVERIFY(!document->getModified());

        const int dialogs = user.count(ModalSeam::KindDialog);
        CHOOSE(&window, document, "&Properties...");
        if (unreadable) {
            // Read first: told once, no dialog, nothing open, nothing changed.
            QCOMPARE(user.count(ModalSeam::KindDialog), dialogs);
            const QStringList told = user.warningsAbout(d.file);
            QCOMPARE(told.size(), 1);
            QVERIFY2(told.first().endsWith(QStringLiteral("\n\n") + kLeftAsItIs), qPrintable(told.first()));
            QVERIFY2(document->getUnreadable(), qPrintable(d.label));
            QVERIFY(!document->getEditor());
            QVERIFY(!document->getModified());
        } else {
            // Read first, through its page, which stays open; the dialog showed the file.
            QCOMPARE(user.count(ModalSeam::KindDialog), dialogs + 1);
            QVERIFY2(!document->getNotRead(), qPrintable(d.label));
            QVERIFY(document->getEditor());
            QCOMPARE(document->getModified(), ok);
            QCOMPARE(document->getName() == kNewName, ok);
            QVERIFY(user.warningsAbout(d.file).isEmpty());
        }
        QCOMPARE(readBytes(d.file), unreadable ? d.bad : d.good);
    }
    QCOMPARE(namesChanged, unreadable ? 0 : int(files.size()));
    QCOMPARE(window.tabWidget->pageCount(), unreadable ? 0 : int(files.size()));

    if (save == QLatin1String("Save Workspace")) {
        clickFileMenu(&window, window.actionSaveWorkspace);
    } else if (save == QLatin1String("project's Save")) {
        CHOOSE(&window, container, "Save");
    } else {
        quit(&window, &user, QMessageBox::Yes, workspaceFile());
        // Asked about each document changed, and nothing else.
        QStringList expected;
        if (ok && !unreadable) {
            for (const Damaged& d : files)
                expected << QStringLiteral("Save changes to %1?").arg(QFileInfo(d.file).fileName());
        }
        QStringList asked = user.questions();
        asked.sort();
        expected.sort();
        QCOMPARE(asked, expected);
    }
    QVERIFY(user.files.isEmpty());

    const QString scratch = dir + QStringLiteral("/expected-");
    for (const Damaged& d : files) {
        const QByteArray now = readBytes(d.file);
        if (unreadable || !ok) {
            QVERIFY2(now == (unreadable ? d.bad : d.good), qPrintable(d.label));
            continue;
        }
        const QByteArray expected = savedWithName(d, kNewName, scratch);
        QVERIFY2(expected.contains(contentMark(d.className)), qPrintable(d.label));
        QVERIFY2(withoutTimes(now) == withoutTimes(expected),
            qPrintable(d.label + QStringLiteral(":\n") + QString::fromUtf8(now)));
    }
    // The files that list them list them still.
    const QByteArray listing = readBytes(inProject ? projectFile() : workspaceFile());
    for (const Damaged& d : files)
        QVERIFY2(listing.contains(QFileInfo(d.file).fileName().toUtf8()), qPrintable(d.label));
    if (save != QLatin1String("Quit")) {
        // Nothing is left changed: Quit asks nothing.
        const QStringList asked = user.questions();
        quit(&window, &user, QMessageBox::No, workspaceFile());
        QCOMPARE(user.questions(), asked);
    }
}

void TestVantorelNotRead::filesGoneMeanwhile_data()
{
    QTest::addColumn<bool>("inProject");
    QTest::newRow("workspace's files, Save Workspace") << false;
    QTest::newRow("project's files, project's Save") << true;
}

// Files listed, never opened, then taken away by another program: the save lists them as they
// were, and makes none of them again.
void TestVantorelNotRead::filesGoneMeanwhile()
{
    QFETCH(bool, inProject);
    const QList<Damaged> files = makeModelFiles(dir + QStringLiteral("/files"));
    QCOMPARE(files.size(), 7);
    for (const Damaged& d : files)
        QVERIFY(writeBytes(d.file, d.good));

    User user;
    Vantorel window;
    showWindow(&window);
    MVCModel* container = openListing(&window, &user, files, inProject);
    QVERIFY(container);
    for (const Damaged& d : files) {
        QVERIFY(QFile::rename(d.file, d.file + QStringLiteral(".away")));
        QVERIFY(window.workspace->getFile(d.file)->getNotRead());
    }

    if (inProject)
        CHOOSE(&window, container, "Save");
    else
        clickFileMenu(&window, window.actionSaveWorkspace);
    QVERIFY(user.files.isEmpty());
    QCOMPARE(user.count(ModalSeam::KindMessage), 0);
    const QByteArray listing = readBytes(inProject ? projectFile() : workspaceFile());
    for (const Damaged& d : files) {
        QVERIFY2(!QFileInfo::exists(d.file), qPrintable(d.label));
        QCOMPARE(readBytes(d.file + QStringLiteral(".away")), d.good);
        QVERIFY2(listing.contains(QFileInfo(d.file).fileName().toUtf8()), qPrintable(d.label));
    }
    quit(&window, &user, QMessageBox::Cancel, workspaceFile());
    for (const Damaged& d : files)
        QVERIFY2(!QFileInfo::exists(d.file), qPrintable(d.label));
}

VT_TEST_MAIN(TestVantorelNotRead)
#include "tst_vantorelnotread.moc"
