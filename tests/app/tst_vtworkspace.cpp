// The workspace: children by class from the workspace file, the byte-for-byte round trip, the
// New, Open and Add flows through the modal seam, the announcements of Save As, menu and row.
#include "MessageLog.h"
#include "TestModels.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "VtTest.h"

#include "DDiagram.h"
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "ODBCMessage.h"
#include "SQLFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Tests a workspace model from outside: models are built in memory or read from files in a fresh
// home folder, then a slot is called and its effects are checked on the children, the tree row,
// the message log and the signals. Dialogs never wait for a user. Answers are queued in
// ModalSeam::ScriptedAnswers before the slot runs and are used up in order, and a dialog that
// finds the queue empty counts as cancelled. The requests recorded there show which dialogs came
// up, with their filter, folder or text.
QString className(const QObject* object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

// A file that cannot be opened reads as empty bytes, just like an empty file, so comparing two
// results proves something only together with a check that one of them has content.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An answer for the New chooser: picks the kind `type` and the project entry `project` (-1: keep).
ModalSeam::Answer choose(const QString& type, int project = -1)
{
    // Type and project are captured by value because the answer runs later, when the chooser opens
    // and choose() has long returned.
    return ModalSeam::Answer::accept([type, project](QDialog* dialog) {
        auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog);
        // A failed check returns from this lambda only; the test function itself goes on.
        QVERIFY(chooser);
        QListWidget* view = chooser->getClasses();
        // An empty type clears the selection. A text that matches no entry does the same, since
        // value(0) of an empty result list is null.
        view->setCurrentItem(type.isEmpty() ? nullptr : view->findItems(type, Qt::MatchExactly).value(0));
        if (project >= 0)
            chooser->getProjects()->setCurrentIndex(project);
    });
}

} // namespace

// QtTest runs the private slots as tests in the order declared here; a slot ending in _data
// supplies the rows for the slot of the same name.
class TestVTWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerTestModelFactories(); }
    // QtTest calls this before each test function and, where there is a data table, before each
    // row.
    void init() { vttest::freshHome(); }
    void childByClass_data();
    void childByClass();
    void otherElementsSkipped();
    void projectAutoConnectFlag();
    void workspaceFileRoundTrip();
    void saveAsAnnounces();
    void newFlowTargetsFirstProject();
    void newFlowProjectAlwaysTopLevel();
    void newFlowNothingChosen();
    void openFlowBySuffix();
    void addFlowReportsUnknown();
    void dialogsStartFolder();
    void contextMenu();
    void rowShowsCabinet();
    void chooserKeepsSize();
    void chooserDoubleClickWithoutKind();
    void newProjectCancelled_data();
    void newProjectCancelled();
};

// Locations are resolved against the folder handed to the read, here /home/u/work: "../m.PGModel"
// becomes /home/u/m.PGModel, while an absolute path is kept as it is.
void TestVTWorkspace::childByClass_data()
{
    QTest::addColumn<QString>("classAttribute");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("childClass"); // empty: unknown class
    QTest::addColumn<QString>("fileName");

    QTest::newRow("relative") << "PGModel" << "model.PGModel" << "PGModel" << "/home/u/work/model.PGModel";
    QTest::newRow("parent folder") << "PGModel" << "../m.PGModel" << "PGModel" << "/home/u/m.PGModel";
    QTest::newRow("absolute") << "PGModel" << "/abs/m.PGModel" << "PGModel" << "/abs/m.PGModel";
    QTest::newRow("oracle") << "ORAModel" << "o.ORAModel" << "ORAModel" << "/home/u/work/o.ORAModel";
    QTest::newRow("sql file") << "SQLFile" << "q.sql" << "SQLFile" << "/home/u/work/q.sql";
    // An empty location stays empty and does not turn into the folder's own path.
    QTest::newRow("diagram unnamed") << "DDiagram" << "" << "DDiagram" << "";
    QTest::newRow("logical model") << "LMModel" << "l.LMModel" << "LMModel" << "/home/u/work/l.LMModel";
    QTest::newRow("project unnamed") << "VTProject" << "" << "VTProject" << "";
    // From here on the class is refused. The name has to match exactly, so one trailing blank or a
    // change of case is enough to make it unknown.
    QTest::newRow("trailing blank") << "PGModel " << "m.PGModel" << "" << "";
    QTest::newRow("lower case") << "pgmodel" << "m.PGModel" << "" << "";
    // A workspace is a known class of its own but cannot be the child of a workspace.
    QTest::newRow("workspace") << "VTWorkspace" << "w.VTWorkspace" << "" << "";
}

void TestVTWorkspace::childByClass()
{
    QFETCH(QString, classAttribute);
    QFETCH(QString, location);
    QFETCH(QString, childClass);
    QFETCH(QString, fileName);
    VTWorkspace workspace;
    QDomDocument doc;
    QDomElement e = doc.createElement(QStringLiteral("Child"));
    e.setAttribute(QStringLiteral("Class"), classAttribute);
    e.setAttribute(QStringLiteral("Location"), location);
    MessageLog log;
    // The result tells whether the element was accepted, so the rows with an empty childClass
    // expect false.
    QCOMPARE(workspace.doElementRead(QStringLiteral("/home/u/work"), e), !childClass.isEmpty());
    if (childClass.isEmpty()) {
        QVERIFY(workspace.getChildren().empty());
        // The message quotes the attribute unchanged, so the row with the trailing blank expects
        // "(PGModel )".
        QVERIFY(log.contains(QStringLiteral("VTWorkspace: Unknown child class (%1)").arg(classAttribute)));
        return;
    }
    QCOMPARE(workspace.getChildren().size(), size_t(1));
    auto* child = qobject_cast<MVCModelFile*>(workspace.getChildren().front());
    // className() gives an empty string for null, so a child that is no MVCModelFile fails here,
    // before the pointer is used on the next line.
    QCOMPARE(className(child), childClass);
    QCOMPARE(child->getFileName(), fileName);
}

// An element with another tag than Child is not an error: the read returns true, adds nothing and
// logs nothing, whereas a Child of unknown class returns false with a message.
void TestVTWorkspace::otherElementsSkipped()
{
    VTWorkspace workspace;
    QDomDocument doc;
    MessageLog log;
    QVERIFY(workspace.doElementRead(QStringLiteral("/tmp"), doc.createElement(QStringLiteral("Properties"))));
    QVERIFY(workspace.getChildren().empty());
    QCOMPARE(log.size(), 0);
}

void TestVTWorkspace::projectAutoConnectFlag()
{
    // A project whose file asks to connect tries at once while the workspace is read; the data
    // source does not exist, so the attempt ends in ODBC messages, not in a connection.
    const QString dir = vttest::freshHome();
    // Writes p0.VTProject and p1.VTProject, which differ in the AutoConnect flag alone, so a
    // difference in behaviour can only come from that flag.
    for (const char* flag : {"0", "1"}) {
        QFile file(dir + QStringLiteral("/p%1.VTProject").arg(QLatin1String(flag)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"P\" Version=\"2.2\">\n"
                              " <Properties AutoConnect=\"")
            + flag + "\" DataSourceName=\"VantorelNoSuchSource\" UserID=\"u\"/>\n</VTProject>\n");
    }
    VTWorkspace workspace;
    QDomDocument doc;
    for (const char* flag : {"0", "1"}) {
        QDomElement e = doc.createElement(QStringLiteral("Child"));
        e.setAttribute(QStringLiteral("Class"), QStringLiteral("VTProject"));
        e.setAttribute(QStringLiteral("Location"), QStringLiteral("p%1.VTProject").arg(QLatin1String(flag)));
        // This object is the context of both connections below, and its "messages" property is the
        // counter. The connections have to stand before the read, because the project connects
        // while it is being read.
        auto* project = new QObject; // collects the messages of the project that is made next
        QObject::connect(&workspace, &MVCModel::signalCreated, project, [project](MVCModel* m) {
            QObject::connect(static_cast<SQLConnection*>(m), &SQLConnection::signalMessage, project,
                [project](ODBCMessage*) { project->setProperty("messages", project->property("messages").toInt() + 1); });
        });
        // Nothing is queued, so a dialog opened by the attempt is cancelled at once but still
        // shows up in the requests.
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(workspace.doElementRead(dir, e));
        // Either trace counts as an attempt. For flag "0" the property was never set, which reads
        // as 0, and no dialog was asked for, so the result is false.
        const bool connectTried = project->property("messages").toInt() > 0 || !answers.requests().isEmpty();
        QCOMPARE(connectTried, QByteArray(flag) == "1");
        // Deleting the context cuts its connections; otherwise the first pass's lambda would still
        // be called for the project made in the second pass.
        delete project;
    }
}

// Saves a workspace through Save As, opens the file in a second workspace, writes that one under
// another name and compares the bytes. Anything lost, reordered or formatted differently on the
// way makes the two files differ.
void TestVTWorkspace::workspaceFileRoundTrip()
{
    const QString dir = vttest::freshHome() + QStringLiteral("/work");
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/models")));
    const QString first = dir + QStringLiteral("/first.VTWorkspace");
    {
        // The inner block destroys the first workspace before the file is opened, so the second
        // one works from the files alone.
        VTWorkspace workspace;
        workspace.setName(QStringLiteral("Shop"));
        workspace.setComment(QStringLiteral("Comment & <text>"));
        VTProject* project = workspace.addProject(QString());
        project->setName(QStringLiteral("Orders"));
        project->setFileName(dir + QStringLiteral("/orders.VTProject"));
        project->getNewSQLFile(dir + QStringLiteral("/models/p.sql"));
        project->addPhysicalModel(QStringLiteral("PostgreSQL"), dir + QStringLiteral("/models/p.PGModel"));
        workspace.addSQLFile(dir + QStringLiteral("/w.sql"));
        workspace.addDiagram(dir + QStringLiteral("/d.DDiagram"));
        workspace.addPhysicalModel(QStringLiteral("Oracle"), dir + QStringLiteral("/models/o.ORAModel"));
        // The project's children already have file names, so they are saved before any dialog
        // answer is queued.
        for (MVCModel* m : project->getChildren())
            QVERIFY(static_cast<MVCModelFile*>(m)->slotSave());
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(first));
        QVERIFY(workspace.slotSaveAs());
        // One request means that only the workspace asked for a name; the children, which have
        // theirs, did not.
        QVERIFY(answers.requests().size() == 1);
    }
    VTWorkspace workspace;
    QVERIFY(workspace.slotOpen(first));
    QStringList classes;
    for (MVCModel* m : workspace.getChildren())
        classes << className(m);
    // The children come back in the order in which they were added above.
    QCOMPARE(classes, QStringList({"VTProject", "SQLFile", "DDiagram", "ORAModel"}));
    auto* project = static_cast<VTProject*>(workspace.getChildren().front());
    // Opening the workspace has read the project in turn, with its SQL file first and its model
    // second.
    QCOMPARE(project->getChildren().size(), size_t(2));
    QCOMPARE(className(project->getChildren().at(1)), QStringLiteral("PGModel"));
    // The second file goes into the same folder as the first because locations are written
    // relative to the workspace's folder; elsewhere the bytes would differ.
    const QString second = dir + QStringLiteral("/second.VTWorkspace");
    QVERIFY(workspace.doDataWrite(second));
    QCOMPARE(readFile(second), readFile(first));
    // Shows that the file has content and that /work/models/o.ORAModel was stored as a path
    // relative to /work.
    QVERIFY(readFile(first).contains("<Child Class=\"ORAModel\" Location=\"models/o.ORAModel\"/>"));
}

// The file name is announced as recent by a successful Save As only: not when the dialog is
// cancelled, and not by a later plain Save.
void TestVTWorkspace::saveAsAnnounces()
{
    const QString dir = vttest::freshHome();
    VTWorkspace workspace;
    QSignalSpy recent(&workspace, &VTWorkspace::signalMakeFileNameRecent);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!workspace.slotSaveAs()); // cancelled
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/w")));
    QVERIFY(workspace.slotSaveAs());
    QCOMPARE(recent.count(), 1);
    // The dialog answered "/w" without a suffix; the suffix is added before the name is announced.
    QCOMPARE(recent.at(0).at(0).toString(), dir + QStringLiteral("/w.VTWorkspace"));
    // The workspace has its file name by now, so Save succeeds without a dialog and the count
    // stays at 1.
    QVERIFY(workspace.slotSave());
    QCOMPARE(recent.count(), 1);
}

void TestVTWorkspace::newFlowTargetsFirstProject()
{
    VTWorkspace workspace;
    VTProject* one = workspace.addProject(QString());
    one->setName(QStringLiteral("One"));
    workspace.addProject(QString())->setName(QStringLiteral("Two"));
    ModalSeam::ScriptedAnswers answers;
    QStringList projects;
    QStringList kinds;
    // Runs while the chooser is open and fills the two lists by reference, so they are valid only
    // after slotNewChild() has returned. The project box is left alone on purpose: the test wants
    // to see its default.
    answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
        auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog);
        for (int i = 0; i < chooser->getProjects()->count(); ++i)
            projects << chooser->getProjects()->itemText(i);
        for (int i = 0; i < chooser->getClasses()->count(); ++i)
            kinds << chooser->getClasses()->item(i)->text();
        chooser->getClasses()->setCurrentItem(chooser->getClasses()->findItems("Diagram", Qt::MatchExactly).value(0));
    }));
    QVERIFY(workspace.slotNewChild());
    // The projects come first, in child order, and the entry for the workspace itself is last.
    QCOMPARE(projects, QStringList({"One", "Two", "(Workspace)"}));
    // Four fixed kinds lead the list; the physical models follow, one for each database.
    QCOMPARE(kinds.mid(0, 4), QStringList({"Project", "Logical Model", "SQL", "Diagram"}));
    QCOMPARE(kinds.mid(4), QStringList({"Physical Model \n(Oracle)", "Physical Model \n(PostgreSQL)"}));
    // With the project box untouched the diagram went to its first entry, project One.
    QCOMPARE(one->getChildren().size(), size_t(1));
    QCOMPARE(className(one->getChildren().front()), QStringLiteral("DDiagram"));
    QVERIFY(one->getChildren().front()->getEditor());
    // The new diagram's editor opened without trying to read a file, then its property dialog.
    QCOMPARE(answers.requests().size(), 2);
    // No answer was queued for this second dialog, so it was cancelled, yet the diagram stays. A
    // new project behaves differently, see newProjectCancelled().
    QCOMPARE(answers.requests().at(1).dialogClass, QStringLiteral("FGWPropDialog"));

    // The empty entry: the workspace itself.
    answers.push(choose(QStringLiteral("SQL"), 2));
    QVERIFY(workspace.slotNewChild());
    // Entry 2 of "One", "Two", "(Workspace)" is the workspace, so the SQL file is added behind the
    // two projects and is the last child.
    QCOMPARE(className(workspace.getChildren().back()), QStringLiteral("SQLFile"));
    // Entry 1 is project Two, which is also the workspace's child number 1.
    answers.push(choose(QStringLiteral("Physical Model \n(PostgreSQL)"), 1));
    QVERIFY(workspace.slotNewChild());
    QCOMPARE(className(workspace.getChildren().at(1)->getChildren().front()), QStringLiteral("PGModel"));
}

// Project entry 0 is chosen in the dialog, but a new project ignores that choice and is added to
// the workspace, since projects are not nested.
void TestVTWorkspace::newFlowProjectAlwaysTopLevel()
{
    VTWorkspace workspace;
    VTProject* one = workspace.addProject(QString());
    ModalSeam::ScriptedAnswers answers;
    answers.push(choose(QStringLiteral("Project"), 0));
    // Answers the property dialog of the new project. Left out, the dialog would be cancelled and
    // the project removed again.
    answers.push(ModalSeam::Answer::accept());
    // Set up after the first addProject(), so that it counts the new project alone.
    QSignalSpy created(&workspace, &MVCModel::signalCreated);
    QVERIFY(workspace.slotNewChild());
    QCOMPARE(workspace.getChildren().size(), size_t(2));
    QVERIFY(one->getChildren().empty());
    QCOMPARE(created.count(), 1);
    // Then the project's property dialog.
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).kind, ModalSeam::KindDialog);
}

// The new project's dialog cancelled (its Cancel button, Escape, the window's close): no
// nameless project is left behind, and the workspace is neither changed nor marked modified.
void TestVTWorkspace::newProjectCancelled_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window close") << 2;
}

// Cancelling has to undo everything the flow did before the dialog opened: the child, its row in
// the tree and the modified mark.
void TestVTWorkspace::newProjectCancelled()
{
    QFETCH(int, how);
    VTWorkspace workspace;
    MVCControllerListView tree;
    workspace.setListView(&tree);
    VTProject* one = workspace.addProject(QString());
    one->setName(QStringLiteral("One"));
    // Clears what the preparation may have marked, so that a modified workspace at the end can
    // only come from the cancelled flow.
    workspace.setModified(false);
    const int rows = workspace.getListViewItem()->childCount();
    ModalSeam::ScriptedAnswers answers;
    answers.push(choose(QStringLiteral("Project")));
    // The callback itself works the dialog in one of three ways, so the dialog's own handling of
    // each is run and not just the scripted rejection.
    answers.push(ModalSeam::Answer::reject([how](QDialog* dialog) {
        // The new project has no name yet, hence the empty parentheses.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("SQL Connection ()"));
        if (how == 0) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        } else if (how == 1) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // QDialog turns a close into a rejection only while it is visible, so it has to be
            // shown first.
            dialog->show();
            dialog->close();
        }
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }));
    QVERIFY(!workspace.slotNewChild());
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(workspace.getChildren().size(), size_t(1));
    // The same pointer as before: the project that existed earlier was neither removed nor
    // replaced.
    QCOMPARE(workspace.getChildren().front(), one);
    QCOMPARE(workspace.getListViewItem()->childCount(), rows);
    QVERIFY(!workspace.getModified());
}

void TestVTWorkspace::newFlowNothingChosen()
{
    VTWorkspace workspace;
    ModalSeam::ScriptedAnswers answers;
    MessageLog log;
    // Accepts the chooser with no kind selected, which is an error with a message and not the same
    // as a cancel.
    answers.push(choose(QString(), 0));
    QVERIFY(!workspace.slotNewChild());
    // The text ends in a blank because the name of the chosen kind, which would follow it, is
    // empty.
    QVERIFY(log.contains(QStringLiteral("Unable to create model ")));
    QVERIFY(log.contains(QStringLiteral("Invalid selection.")));
    QVERIFY(workspace.getChildren().empty());
    QVERIFY(!workspace.slotNewChild()); // cancelled
}

void TestVTWorkspace::openFlowBySuffix()
{
    const QString dir = vttest::freshHome();
    // Open shows an editor for the SQL file, so the file is really created here, if only empty.
    QFile sql(dir + QStringLiteral("/a.sql"));
    QVERIFY(sql.open(QIODevice::WriteOnly));
    sql.close();
    VTWorkspace workspace;
    QSignalSpy recent(&workspace, &VTWorkspace::signalMakeFileNameRecent);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/a.sql")));
    QVERIFY(workspace.slotOpenChild());
    QVERIFY(workspace.getChildren().front()->getEditor());
    QCOMPARE(recent.count(), 1);
    QCOMPARE(recent.at(0).at(0).toString(), dir + QStringLiteral("/a.sql"));
    // A model that no plug-in makes is announced all the same.
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/x.FBModel")));
    // The result is true and the name is announced although no child was made, so the child count
    // below stays at 1.
    QVERIFY(workspace.slotOpenChild());
    QCOMPARE(recent.count(), 2);
    QCOMPARE(workspace.getChildren().size(), size_t(1));

    MessageLog log;
    // A file is known by its last suffix.
    answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/a.PGModel.b")));
    // The last suffix of a.PGModel.b is "b", so the inner "PGModel" does not count: the file is
    // refused and not announced.
    QVERIFY(!workspace.slotOpenChild());
    // The message holds the suffix, the full path and then the filter list of the dialog.
    QVERIFY(log.contains(QStringLiteral("(b)\n(%1/a.PGModel.b)\n(All Workspace Files").arg(dir)));
    QCOMPARE(recent.count(), 2);
    const QString filter = answers.requests().at(0).filter;
    QVERIFY(filter.startsWith(QStringLiteral("All Workspace Files (*.VTProject *.sql *.DDiagram")));
    // The filter texts are compared to the blank: "Oracle(" here, but "Oracle (" in the Add
    // dialog.
    QVERIFY(filter.endsWith(QStringLiteral(";;SQLBase (*.SBModel);;Oracle(*.ORAModel)")));
    // The parts are split at ";;" and counted from 0, so 1 and 2 are the entries right after "All
    // Workspace Files".
    QCOMPARE(filter.section(QStringLiteral(";;"), 1, 2), QStringLiteral("All Files ( *.* );;Project (*.VTProject)"));
}

void TestVTWorkspace::addFlowReportsUnknown()
{
    VTWorkspace workspace;
    QSignalSpy recent(&workspace, &VTWorkspace::signalMakeFileNameRecent);
    ModalSeam::ScriptedAnswers answers;
    // The unknown file comes first, to show that it is reported and skipped while the two behind
    // it are still added. The test creates none of the three.
    answers.push(ModalSeam::Answer::fileList({"/tmp/a.PGModel.b", "/tmp/q.sql", "/tmp/m.PGModel"}));
    QVERIFY(workspace.slotAddChild());
    QCOMPARE(workspace.getChildren().size(), size_t(2));
    // Unlike Open, Add leaves the editor closed, and it announces no recent file.
    QVERIFY(!workspace.getChildren().front()->getEditor());
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).text, QStringLiteral("File type not known/supported in this function."));
    QCOMPARE(recent.count(), 0);
    QVERIFY(answers.requests().at(0).filter.endsWith(QStringLiteral(";;Oracle (*.ORAModel)")));
    // Projects are not offered by the Add dialog, though they are by Open.
    QVERIFY(!answers.requests().at(0).filter.contains(QStringLiteral("VTProject")));
}

// Both dialogs are cancelled for want of an answer; the folder they would have started in is
// recorded all the same.
void TestVTWorkspace::dialogsStartFolder()
{
    QSettings().setValue(QStringLiteral("/Farrowgate/Vantorel/Defaults/WorkspaceDir"), QStringLiteral("/srv/w"));
    VTWorkspace workspace;
    ModalSeam::ScriptedAnswers answers;
    workspace.slotOpenChild();
    workspace.slotAddChild();
    QCOMPARE(answers.requests().at(0).directory, QStringLiteral("/srv/w"));
    QCOMPARE(answers.requests().at(1).directory, QStringLiteral("/srv/w"));
}

void TestVTWorkspace::contextMenu()
{
    VTWorkspace workspace;
    // The caller owns the menu, so the scoped pointer deletes it at the end of the test.
    QScopedPointer<QMenu> menu(workspace.getContextMenu(nullptr));
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts,
        QStringList({"&Properties...", "&Validate", "-", "New...", "Open...", "Add...", "Save", "Save As...", "Close"}));
    // Each entry calls its slot of the workspace, once the menu has returned from the click: from
    // the event loop, not from the trigger.
    QSignalSpy recent(&workspace, &VTWorkspace::signalMakeFileNameRecent);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::file(vttest::freshHome() + QStringLiteral("/m.VTWorkspace")));
    // Separators count as actions, so index 7 is "Save As..." and index 3, used further down, is
    // "New...".
    menu->actions().at(7)->trigger();
    QCOMPARE(recent.count(), 0);
    QVERIFY(answers.requests().isEmpty());
    // Delivers the queued slot calls and no other kind of event, which stands in for the event
    // loop that the test does not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(recent.count(), 1);
    menu->actions().at(3)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).dialogClass, QStringLiteral("VTWorkspaceNew"));
}

void TestVTWorkspace::rowShowsCabinet()
{
    VTWorkspace workspace;
    MVCControllerListView tree;
    workspace.setListView(&tree);
    QTreeWidgetItem* row = workspace.getListViewItem();
    QVERIFY(row);
    // Never saved, the workspace is untitled; saved, it is named after its file.
    QCOMPARE(row->text(0), QStringLiteral("Untitled"));
    // A collapsed row shows the closed cabinet; adding a child expands the row and the picture
    // changes with it.
    QCOMPARE(workspace.getPixmapName(row), QStringLiteral(":/CabinetClosed16x16.png"));
    workspace.addSQLFile(QString());
    QVERIFY(row->isExpanded());
    QCOMPARE(workspace.getPixmapName(row), QStringLiteral(":/CabinetOpen16x16.png"));
    // Without a row there is nothing to be expanded, so the closed picture is the answer.
    QCOMPARE(workspace.getPixmapName(nullptr), QStringLiteral(":/CabinetClosed16x16.png"));
    workspace.setFileName(QStringLiteral("/home/u/shop.v1.VTWorkspace"));
    // Attaches the tree again after the name change and then asks for the row anew instead of
    // using the earlier pointer.
    workspace.setListView(&tree);
    QCOMPARE(workspace.getListViewItem()->text(0), QStringLiteral("shop.v1.VTWorkspace"));
    QCOMPARE(workspace.getListViewItem()->toolTip(0), QStringLiteral("/home/u/shop.v1.VTWorkspace"));
    QCOMPARE(workspace.getListViewItem()->text(1), QStringLiteral("/home/u/shop.v1.VTWorkspace"));
}

void TestVTWorkspace::chooserKeepsSize()
{
    QSize first;
    {
        // The chooser has to be destroyed before the next one is made, hence the block: by then
        // its size must be in the settings.
        VTWorkspaceNew chooser;
        first = chooser.size();
        // The size differs from the default in both directions, by different amounts, so neither
        // the default size nor swapped values could pass.
        chooser.resize(first + QSize(77, 33));
    }
    VTWorkspaceNew again;
    QCOMPARE(again.size(), first + QSize(77, 33));
    QCOMPARE(QSettings().value(QStringLiteral("/Farrowgate/VTWorkspaceNew/Width")).toInt(), again.width());
    // A bare chooser has no project entries; those seen in the New flow are put in after
    // construction.
    QCOMPARE(again.getProjects()->count(), 0);
}

void TestVTWorkspace::chooserDoubleClickWithoutKind()
{
    VTWorkspaceNew chooser;
    chooser.insertClass(QStringLiteral("SQL"), QStringLiteral(":/SQLEditor48x48.png"));
    // Inserting a class might leave it current, so the selection is cleared explicitly.
    chooser.getClasses()->setCurrentItem(nullptr);
    ModalSeam::ScriptedAnswers answers;
    chooser.slotDoubleClicked(nullptr);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).text, QStringLiteral("Please select something or Cancel."));
    // Rejected is also the result a QDialog starts with, so this says that the double click did
    // not accept the dialog.
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
    chooser.getClasses()->setCurrentRow(0);
    chooser.slotDoubleClicked(chooser.getClasses()->item(0));
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
}

// The Q_OBJECT class is declared in a source file, not a header, so the moc output has to be
// included below it.
VT_TEST_MAIN(TestVTWorkspace)
#include "tst_vtworkspace.moc"
