// The project: children by the complete suffix of their file names, reading and writing the
// project file, the New, Open and Add commands through the modal seam, menu and icons.
#include "MessageLog.h"
#include "SmallDisk.h"
#include "TestModels.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VtTest.h"

#include "DDiagram.h"
#include "FGWNew.h"
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "SQLFile.h"

#include <QDomDocument>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

namespace {

// Gives the runtime class of a child through its meta-object, so a child can be compared by name
// without a cast; a null object gives an empty string instead of a crash.
QString className(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

// The element is created by the document but never inserted in its tree, so the caller's document
// has to stay alive while the element is in use. Each value goes in exactly as given, which lets a
// row pass an empty Location or a Class that contradicts the suffix.
QDomElement childElement(QDomDocument* doc, const QString& className, const QString& location)
{
    QDomElement e = doc->createElement(QStringLiteral("Child"));
    e.setAttribute(QStringLiteral("Class"), className);
    e.setAttribute(QStringLiteral("Location"), location);
    return e;
}

// QVERIFY returns from this helper only: a file that can't be opened marks the test as failed, but
// the calling test function carries on. The data is flushed when the QFile goes out of scope, so
// the file is complete once the call returns.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, the same as an empty file, so callers compare with
// expected content that isn't empty.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The methods ending in _data feed the rows of the test with the same name. Modal dialogs are
// answered by ModalSeam::ScriptedAnswers, whose requests() keeps counting over the whole life of
// the object; that is why the expected counts and indexes grow within one test.
class TestVTProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerTestModelFactories(); }
    // Qt Test calls init() before each test function and again before each data row, so settings
    // or files left by one row don't reach the next.
    void init() { vttest::freshHome(); }
    void childByLocation_data();
    void childByLocation();
    void unknownTag();
    void newSQLFileTakesFirstModelsHighlight();
    void projectFileRoundTrip();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void entityDeclarationIsRefused_data();
    void entityDeclarationIsRefused();
    void newChooserOffersKinds();
    void openOpensEditorAddDoesNot();
    void addReportsUnknownFiles();
    void cancelledDialogsChangeNothing();
    void dialogsStartFolder();
    void contextMenuFollowsConnection();
    void iconFollowsRow();
    void opensUnderAddressLimit();
    void opensUnderAddressLimitChild();
};

// Rows that make a child give childClass and fileName and leave message empty; rows that fail do
// the reverse. The folder is fixed at /home/u/work in the test, so "../other/m.PGModel" must come
// out as /home/u/other/m.PGModel. None of these files is created.
void TestVTProject::childByLocation_data()
{
    QTest::addColumn<QString>("classAttribute");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("childClass"); // empty: no child
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");

    QTest::newRow("relative sql") << "SQLFile" << "q.sql" << "SQLFile" << "/home/u/work/q.sql" << "";
    // The Class attribute says PGModel but the suffix is sql, and the suffix wins: the child is an
    // SQLFile.
    QTest::newRow("class not consulted") << "PGModel" << "m.sql" << "SQLFile" << "/home/u/work/m.sql" << "";
    QTest::newRow("parent folder") << "PGModel" << "../other/m.PGModel" << "PGModel" << "/home/u/other/m.PGModel"
                                   << "";
    QTest::newRow("absolute, cleaned") << "DDiagram" << "/data//x/../a.DDiagram" << "DDiagram" << "/data/a.DDiagram"
                                       << "";
    QTest::newRow("oracle") << "ORAModel" << "o.ORAModel" << "ORAModel" << "/home/u/work/o.ORAModel" << "";
    // A file is known by its last suffix.
    QTest::newRow("two dots") << "PGModel" << "orders.old.PGModel" << "PGModel" << "/home/u/work/orders.old.PGModel"
                              << "";
    // Only the text after the last dot counts: "orders.PGModel.old" is looked up as "old",
    // although PGModel stands in the middle of the name.
    QTest::newRow("other last suffix") << "PGModel" << "orders.PGModel.old" << "" << ""
                                       << "[VTProject][*] Unable to create model old";
    QTest::newRow("case matters") << "PGModel" << "orders.pgmodel" << "" << ""
                                  << "[VTProject][*] Unable to create model pgmodel";
    // The suffix itself is recognised here, so the message names the database, Firebird, and not
    // the suffix as in the rows above.
    QTest::newRow("no plug-in") << "FBModel" << "orders.FBModel" << "" << ""
                                << "[VTProject][*] Unable to create model Firebird";
    QTest::newRow("empty") << "DDiagram" << "" << "" << "" << "[VTProject][*] Unable to create model ";
    QTest::newRow("no projects in projects") << "VTProject" << "p.VTProject" << "" << ""
                                             << "[VTProject][*] Unable to create model VTProject";
}

void TestVTProject::childByLocation()
{
    QFETCH(QString, classAttribute);
    QFETCH(QString, location);
    QFETCH(QString, childClass);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    VTProject project;
    QDomDocument doc;
    MessageLog log;
    // The first argument is the folder that relative locations are resolved against. The return
    // value has to agree with whether the row expects a child.
    const bool read = project.doElementRead(QStringLiteral("/home/u/work"), childElement(&doc, classAttribute, location));
    QCOMPARE(read, !childClass.isEmpty());
    if (childClass.isEmpty()) {
        QVERIFY(project.getChildren().empty());
        // Two messages are expected on failure: this one quotes the Class attribute as written in
        // the file, the other names what the suffix led to.
        const QString unknown = QStringLiteral("VTProject: Unknown child class (%1)").arg(classAttribute);
        QVERIFY2(log.contains(unknown), qPrintable(unknown));
        // Cuts the prefix off the expected message: for "[VTProject][*] Unable to create model
        // old" the part after the star is "] Unable to create model old", and mid(2) drops the
        // bracket and the space. The log is then searched for "Unable to create model old".
        const QString first = message.section(QLatin1Char('*'), 1).mid(2);
        QVERIFY2(log.contains(first), qPrintable(first));
        return;
    }
    QCOMPARE(project.getChildren().size(), size_t(1));
    auto* child = qobject_cast<MVCModelFile*>(project.getChildren().front());
    QCOMPARE(className(child), childClass);
    QCOMPARE(child->getFileName(), fileName);
    // The child is marked to be opened with an editor but isn't loaded: reading the element only
    // creates the child and sets its file name. Nothing may be logged on this path.
    QVERIFY(child->getOpenWithEditor());
    QVERIFY(!child->getLoaded());
    QCOMPARE(log.size(), 0);
}

void TestVTProject::unknownTag()
{
    VTProject project;
    QDomDocument doc;
    MessageLog log;
    // The tag name is what is refused here: the element carries no attributes, and the message
    // quotes the tag.
    QVERIFY(!project.doElementRead(QStringLiteral("/tmp"), doc.createElement(QStringLiteral("Version"))));
    QVERIFY(log.contains(QStringLiteral("VTProject: Unknown tag (Version)")));
}

void TestVTProject::newSQLFileTakesFirstModelsHighlight()
{
    VTProject project;
    // With no physical model in the project the highlight falls back to plain "SQL".
    SQLFile* plain = project.getNewSQLFile(QString());
    QCOMPARE(plain->getHighlight(), QStringLiteral("SQL"));
    // The order of these two calls matters: PostgreSQL is added first, so the SQL file made later
    // gets "PG/SQL" although an Oracle model is there too.
    QVERIFY(project.addPhysicalModel(QStringLiteral("PostgreSQL"), QString()));
    QVERIFY(project.addPhysicalModel(QStringLiteral("Oracle"), QString()));
    // The spy is set up after the models are added, so the single signal it counts belongs to the
    // SQL file made on the next line.
    QSignalSpy created(&project, &MVCModel::signalCreated);
    SQLFile* file = project.getNewSQLFile(QStringLiteral("/tmp/x.sql"));
    QCOMPARE(file->getHighlight(), QStringLiteral("PG/SQL"));
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.at(0).at(0).value<MVCModel*>(), static_cast<MVCModel*>(file));
}

void TestVTProject::projectFileRoundTrip()
{
    // The project lives in a "work" folder below the home, so that one child can lie in a
    // subfolder and another in the parent folder.
    const QString dir = vttest::freshHome() + QStringLiteral("/work");
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/sub")));
    writeFile(dir + QStringLiteral("/q.sql"), "select 1;\n");
    // Attribute order, indentation and the CDATA comment are written just as the writer must
    // produce them, since the result is compared byte for byte.
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                "<VTProject Name=\"Orders\" Version=\"2.2\">\n"
                                " <Properties AutoConnect=\"0\" DataSourceName=\"Nowhere\" PromptDataSourceName=\"0\" "
                                "PromptPassword=\"1\" PromptUserID=\"0\" SavePassword=\"0\" UserID=\"me\"/>\n"
                                " <Child Class=\"SQLFile\" Location=\"q.sql\"/>\n"
                                " <Child Class=\"PGModel\" Location=\"sub/m.PGModel\"/>\n"
                                " <Child Class=\"DDiagram\" Location=\"../d.DDiagram\"/>\n"
                                " <![CDATA[A comment]]>\n"
                                "</VTProject>\n";
    writeFile(dir + QStringLiteral("/p.VTProject"), original);
    VTProject project;
    QVERIFY(project.slotOpen(dir + QStringLiteral("/p.VTProject")));
    QCOMPARE(project.getChildren().size(), size_t(3));
    QCOMPARE(className(project.getChildren().at(1)), QStringLiteral("PGModel"));
    // The children were not read; their files exist for the writer.
    for (MVCModel* m : project.getChildren()) {
        // q.sql was written above and is skipped. The files of the PGModel and the DDiagram don't
        // exist yet, so saving those children creates them before the project is written.
        auto* child = static_cast<MVCModelFile*>(m);
        if (!QFileInfo::exists(child->getFileName()))
            QVERIFY(child->slotSave());
    }
    // The copy goes to the same folder as the original, so the relative locations "q.sql",
    // "sub/m.PGModel" and "../d.DDiagram" must come out unchanged.
    QVERIFY(project.doDataWrite(dir + QStringLiteral("/again.VTProject")));
    const QByteArray again = readFile(dir + QStringLiteral("/again.VTProject"));
    // Compared by lines first, because a difference is then reported by the index of the line; the
    // byte comparison below decides.
    QCOMPARE(QString::fromUtf8(again).split(QLatin1Char('\n')), QString::fromUtf8(original).split(QLatin1Char('\n')));
    QCOMPARE(again, original);
}

void TestVTProject::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<bool>("workspace");
    QTest::newRow("project") << false;
    QTest::newRow("workspace") << true;
}

// A project or workspace saved over itself on a disk with one page less than its file needs: the
// save fails and says why, and the old file is left whole.
void TestVTProject::fullDiskKeepsOldFile()
{
    QFETCH(bool, workspace);
    // Declares disk, or skips the test where such a disk can't be had. Both files of the test are
    // one and the same path on it.
    VT_SMALL_DISK_OR_SKIP(disk)
    std::unique_ptr<MVCContainer> container;
    if (workspace)
        container = std::make_unique<VTWorkspace>();
    else
        container = std::make_unique<VTProject>();
    container->setName(QStringLiteral("Orders"));
    // The long comment makes up most of the file, and its repeated letter shows later which of the
    // two versions is on the disk.
    container->setComment(QString(3000, QLatin1Char('c')));
    const QString name
        = disk.filePath(workspace ? QStringLiteral("w.VTWorkspace") : QStringLiteral("p.VTProject"));
    container->setFileName(name);
    QVERIFY(container->slotSave());
    const QByteArray old = readFile(name);
    QVERIFY(old.contains("ccc"));

    // The same length with another letter: the new file needs as many bytes as the old one, so the
    // old size is the right measure for the room to leave.
    container->setComment(QString(3000, QLatin1Char('d')));
    container->setModified(true);
    QVERIFY(disk.leaveRoomShortOf(old.size()));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!container->slotSave());
    // One message box and no more, carrying the file name and the system's reason.
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral("Could not write %1\n\nNo space left on device").arg(name));
    QCOMPARE(readFile(name), old);
    // A failed save must leave the object modified, otherwise the unsaved change would no longer
    // be noticed.
    QVERIFY(container->getModified());
}

void TestVTProject::entityDeclarationIsRefused_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("project") << QStringLiteral("VTProject");
    QTest::newRow("workspace") << QStringLiteral("VTWorkspace");
}

// A project or workspace file that declares an entity is refused with a message before any
// reference is expanded (here 200 MB of text from 280 KB of file).
void TestVTProject::entityDeclarationIsRefused()
{
    // The row's text serves three times: as the file suffix, as the DOCTYPE name and as the root
    // tag.
    QFETCH(QString, root);
    const QString name = vttest::freshHome() + QStringLiteral("/entities.") + root;
    // The entity holds 4,000 characters and the Name attribute refers to it 50,000 times. At three
    // bytes a reference that is about 154 KB on disk, but 200,000,000 characters once expanded.
    writeFile(name,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE " + root.toUtf8() + " [<!ENTITY e \""
            + QByteArray(4000, 'x') + "\">]>\n<" + root.toUtf8() + " Name=\""
            + QByteArray("&e;").repeated(50000) + "\" Version=\"2.2\"/>\n");
    std::unique_ptr<MVCContainer> container;
    if (root == QLatin1String("VTWorkspace"))
        container = std::make_unique<VTWorkspace>();
    else
        container = std::make_unique<VTProject>();
    // A name set beforehand shows that the refused file changed nothing: after the failed open it
    // must still be "kept".
    container->setName(QStringLiteral("kept"));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!container->slotOpen(name));
    QCOMPARE(container->getName(), QStringLiteral("kept"));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral(
            "Invalid file format.\nThe file declares entities, which files of Vantorel never hold.\n\n")
            + name + QStringLiteral("\n\nThe file was left as it is."));
}

void TestVTProject::newChooserOffersKinds()
{
    VTProject project;
    ModalSeam::ScriptedAnswers answers;
    QStringList offered;
    // The callback gets the chooser while it is open and the dialog is then accepted, so whatever
    // row the callback leaves current is the user's choice.
    answers.push(ModalSeam::Answer::accept([&offered](QDialog* dialog) {
        auto* chooser = qobject_cast<FGWNew*>(dialog);
        QListWidget* view = chooser->getIconView();
        for (int i = 0; i < view->count(); ++i)
            offered << view->item(i)->text();
        view->setCurrentRow(1); // SQL
    }));
    QVERIFY(project.slotNewChild());
    // Only the first three kinds are checked by position; the physical models just have to be
    // among the entries, wherever they stand.
    QCOMPARE(offered.mid(0, 3), QStringList({"Logical Model", "SQL", "Diagram"}));
    QVERIFY(offered.contains(QStringLiteral("Physical Model \n(PostgreSQL)")));
    QVERIFY(offered.contains(QStringLiteral("Physical Model \n(Oracle)")));
    QCOMPARE(project.getChildren().size(), size_t(1));
    auto* file = qobject_cast<SQLFile*>(project.getChildren().front());
    QVERIFY(file);
    QVERIFY(file->getEditor());
    // "SQL" opens the editor but no property dialog.
    QCOMPARE(answers.requests().size(), 1);

    // A physical model: its editor, then its property dialog.
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        QListWidget* view = qobject_cast<FGWNew*>(dialog)->getIconView();
        // Found by its full text, line break included, because its row isn't fixed. If no entry
        // matches, value(0) gives null and nothing is selected.
        view->setCurrentItem(view->findItems(QStringLiteral("Physical Model \n(Oracle)"), Qt::MatchExactly).value(0));
    }));
    QVERIFY(project.slotNewChild());
    QCOMPARE(className(project.getChildren().back()), QStringLiteral("ORAModel"));
    // A new model has no file to read: no "Could not open file." before its property dialog.
    QCOMPARE(answers.requests().size(), 3);
    QCOMPARE(answers.requests().at(2).kind, ModalSeam::KindDialog);
    QCOMPARE(answers.requests().at(2).dialogClass, QStringLiteral("FGWPropDialog"));

    // Accepted with no kind: treated as a database name, no model.
    MessageLog log;
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        qobject_cast<FGWNew*>(dialog)->getIconView()->setCurrentItem(nullptr);
    }));
    QVERIFY(!project.slotNewChild());
    QVERIFY(log.contains(QStringLiteral("Invalid selection.")));
    // Still the SQL file and the Oracle model: the refused choice added nothing.
    QCOMPARE(project.getChildren().size(), size_t(2));
}

void TestVTProject::openOpensEditorAddDoesNot()
{
    const QString dir = vttest::freshHome();
    writeFile(dir + QStringLiteral("/a.sql"), "select 1;\n");
    VTProject project;
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/a.sql")));
    QVERIFY(project.slotOpenChild());
    QVERIFY(project.getChildren().front()->getEditor());
    // The same file is added a second time: a path already in the project is accepted and becomes
    // a child of its own.
    answers.push(ModalSeam::Answer::fileList({dir + QStringLiteral("/a.sql")}));
    QVERIFY(project.slotAddChild());
    QCOMPARE(project.getChildren().size(), size_t(2));
    QVERIFY(!project.getChildren().back()->getEditor());

    MessageLog log;
    // The last suffix is "b", which no kind of model has, so the open fails. The log names the
    // path, followed by a line that starts with "All Project Files".
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/a.PGModel.b")));
    QVERIFY(!project.slotOpenChild());
    QVERIFY(log.contains(dir + QStringLiteral("/a.PGModel.b\nAll Project Files")));
    QCOMPARE(project.getChildren().size(), size_t(2));
}

void TestVTProject::addReportsUnknownFiles()
{
    VTProject project;
    ModalSeam::ScriptedAnswers answers;
    // The unknown file stands between two known ones, to show that it doesn't stop the rest: two
    // children are made from three names and the command still succeeds.
    answers.push(ModalSeam::Answer::fileList({"/tmp/a.DDiagram", "/tmp/b.txt", "/tmp/c.PGModel"}));
    QVERIFY(project.slotAddChild());
    QCOMPARE(project.getChildren().size(), size_t(2));
    // Request 0 is the file dialog, request 1 the message box.
    QCOMPARE(answers.requests().size(), 2);
    const ModalSeam::Request& box = answers.requests().at(1);
    QCOMPARE(box.kind, ModalSeam::KindMessage);
    QCOMPARE(box.title, QStringLiteral("Vantorel"));
    QCOMPARE(box.text, QStringLiteral("File type not known/supported in this function."));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The filter is a list parted by ";;", and section 12 is its thirteenth entry. Add calls it
    // "MS SQL" where Open says "MSS", so the two filters can't be compared with one text.
    QCOMPARE(answers.requests().at(0).filter.section(QStringLiteral(";;"), 12, 12),
        QStringLiteral("MS SQL (*.MSSModel)"));
}

void TestVTProject::cancelledDialogsChangeNothing()
{
    VTProject project;
    ModalSeam::ScriptedAnswers answers;
    // No answer has been pushed, so each of the three dialogs counts as cancelled. Each command
    // must return false after asking exactly once.
    QVERIFY(!project.slotNewChild());
    QVERIFY(!project.slotOpenChild());
    QVERIFY(!project.slotAddChild());
    QVERIFY(project.getChildren().empty());
    QCOMPARE(answers.requests().size(), 3);
}

void TestVTProject::dialogsStartFolder()
{
    // This setting gives the start folder while the project has no file name; afterwards the
    // folder of the project file takes over.
    QSettings().setValue(QStringLiteral("/Farrowgate/Vantorel/Defaults/WorkspaceDir"), QStringLiteral("/srv/models"));
    VTProject project;
    ModalSeam::ScriptedAnswers answers;
    project.slotOpenChild();
    project.slotAddChild();
    QCOMPARE(answers.requests().at(0).directory, QStringLiteral("/srv/models"));
    QCOMPARE(answers.requests().at(0).filter.section(QStringLiteral(";;"), 12, 12), QStringLiteral("MSS (*.MSSModel)"));
    QCOMPARE(answers.requests().at(1).directory, QStringLiteral("/srv/models"));
    project.setFileName(QStringLiteral("/home/u/p/x.VTProject"));
    project.slotOpenChild();
    project.slotAddChild();
    // Requests 0 and 1 came before the name was set, 2 and 3 after it: Open and Add, in that order
    // both times.
    QCOMPARE(answers.requests().at(2).directory, QStringLiteral("/home/u/p"));
    QCOMPARE(answers.requests().at(3).directory, QStringLiteral("/home/u/p"));
}

void TestVTProject::contextMenuFollowsConnection()
{
    VTProject project;
    // The caller owns the returned menu, so the scoped pointer deletes it.
    QScopedPointer<QMenu> menu(project.getContextMenu(nullptr));
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The project was never connected, so the last entry offers "&Connect...". Separators are
    // written as "-" to fix the grouping along with the order.
    QCOMPARE(texts,
        QStringList({"&Properties...", "&Validate", "-", "&Remove", "-", "New...", "Open...", "Add...", "Save",
            "Save As...", "&Connect..."}));
    // Index 7 counts the separators too and is "Add...", which has no icon.
    QVERIFY(menu->actions().at(7)->icon().isNull());
}

void TestVTProject::iconFollowsRow()
{
    VTProject project;
    // No list view is set yet, so the project has no row and gets the plain disconnected icon
    // instead of a folder.
    QCOMPARE(project.getIconName(project.getListViewItem()), QStringLiteral(":/Disconnected16x16.png"));
    MVCControllerListView tree;
    project.setListView(&tree);
    QVERIFY(project.getListViewItem());
    QCOMPARE(project.getIconName(project.getListViewItem()), QStringLiteral(":/FolderClosedNotConnected16x16.png"));
    // Adding a child expands the project's row, and the icon follows from the closed to the open
    // folder.
    project.addDiagram(QString());
    QVERIFY(project.getListViewItem()->isExpanded());
    QCOMPARE(project.getIconName(project.getListViewItem()), QStringLiteral(":/FolderOpenNotConnected16x16.png"));
    // A double click on the row opens nothing.
    ModalSeam::ScriptedAnswers answers;
    project.getListViewItem()->doHandleDoubleClicked();
    QVERIFY(answers.requests().isEmpty());
}

// Reading a file asks for what the file holds, not for the largest file a reader takes: a project
// and the diagram it holds open in a process whose address space is limited to a little more than
// it holds.
void TestVTProject::opensUnderAddressLimit()
{
    if (!vttest::addressSpaceLimitWorks())
        QSKIP("no address-space limit in a sanitizer build");
    const QString dir = vttest::freshHome();
    {
        // The diagram is written and destroyed before the child process starts; the child has to
        // read its name back from the file.
        DDiagram diagram(nullptr);
        diagram.setName(QStringLiteral("drawing"));
        QVERIFY(diagram.doDataWrite(dir + QStringLiteral("/d.DDiagram")));
    }
    writeFile(dir + QStringLiteral("/q.sql"), "select 1;\n");
    writeFile(dir + QStringLiteral("/p.VTProject"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<VTProject Name=\"Orders\" Version=\"2.2\">\n"
        " <Child Class=\"SQLFile\" Location=\"q.sql\"/>\n"
        " <Child Class=\"DDiagram\" Location=\"d.DDiagram\"/>\n"
        "</VTProject>\n");
    const QString done = dir + QStringLiteral("/opened");
    // The slot's name is passed as text, so renaming the slot means changing it here too. The
    // limit applies to a whole process, hence the separate one.
    QVERIFY(vttest::runChildTest(QStringLiteral("opensUnderAddressLimitChild"), done, false));
    // The child's proof of work: project name, a space, diagram name. A child that skipped or
    // stopped early would leave this file missing, which reads as empty.
    QCOMPARE(readFile(done), QByteArray("Orders drawing"));
}

void TestVTProject::opensUnderAddressLimitChild()
{
    const QString done = vttest::childOutput();
    // In an ordinary run of the test program no output file is set and the slot skips itself; it
    // does its work only when started by opensUnderAddressLimit.
    if (done.isEmpty())
        QSKIP("runs only as a child process");
    // The folder is taken from the output path because the parent put the project and its children
    // beside it.
    const QString dir = QFileInfo(done).path();
    VTProject project;
    // 128 << 20 is 134,217,728 bytes, or 128 MiB. The limit comes before the open, so that both
    // reads below run under it.
    QVERIFY(vttest::limitAddressSpace(qint64(128) << 20));
    QVERIFY(project.slotOpen(dir + QStringLiteral("/p.VTProject")));
    QCOMPARE(project.getChildren().size(), size_t(2));
    auto* diagram = qobject_cast<DDiagram*>(project.getChildren().back());
    QVERIFY(diagram);
    // Opening the project creates the diagram as a child without reading its file, so it is read
    // explicitly here.
    QVERIFY(diagram->doDataRead(diagram->getFileName()));
    writeFile(done, project.getName().toUtf8() + ' ' + diagram->getName().toUtf8());
}

VT_TEST_MAIN(TestVTProject)
#include "tst_vtproject.moc"
