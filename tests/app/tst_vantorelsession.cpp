// A user's session in the main window, driven through its own actions: quitting with a project's
// model and SQL file open after a run, closing the last page and opening another (the actions
// then act once), opening one workspace after another, the modified marks of the workspace and
// its projects, Save As of a new model, and the Validation page of repeated runs.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "PGServer.h"
#include "ReverseFixture.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DObject.h"
#include "FGWListBoxOutput.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "TabWidget.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

// Destroys objects scheduled with deleteLater() while a test is still running. processEvents()
// alone does not deliver deferred deletes, so they are sent explicitly first. The rounds repeat
// because a destructor or event handler run in one round can schedule more deletions for the next.
void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The "Location" values of a container file's children, in file order.
QStringList childLocations(const QString& fileName)
{
    QFile file(fileName);
    QStringList locations;
    // An unreadable or malformed file gives an empty list, the same as a container without
    // children. Callers compare with non-empty lists, so a failed read shows up as a mismatch.
    if (!file.open(QIODevice::ReadOnly))
        return locations;
    QDomDocument doc;
    if (!doc.setContent(&file))
        return locations;
    // Only direct children of the root element are visited. A Child without a Location adds an
    // empty string, so the list length still equals the number of Child elements.
    for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("Child")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Child")))
        locations << e.attribute(QStringLiteral("Location"));
    return locations;
}

// Answers every save question with No and every other request as Escape would.
ModalSeam::Answer noToSaving(const ModalSeam::Request& request)
{
    // Only the start of the text is matched, so whatever follows "Save changes" does not matter. A
    // default-constructed Answer stands for Escape, which makes an unexpected request decline
    // rather than confirm.
    if (request.kind == ModalSeam::KindMessage && request.text.startsWith(QLatin1String("Save changes")))
        return ModalSeam::Answer::button(QMessageBox::No);
    return ModalSeam::Answer();
}

} // namespace

// Two fields carry state between the methods: init() sets `dir` anew before each test, and
// openRunProject() sets `finishedPerRun` as the reference for a later count. The helpers report
// failure by an empty string or false rather than by QVERIFY, which would return only from the
// helper and not from the test.
class TestVantorelSession : public QObject
{
    Q_OBJECT

    QString dir;
    // The finish signals of one run of the project's file (one per statement and the end).
    int finishedPerRun = 0;

    // Writes the file with the model's own slotSave(), so its content is in the form the program
    // itself produces. The model is deleted before returning and only the file remains; an empty
    // string means that no model could be created or saved.
    QString writeModel(const QString& name)
    {
        const QString fileName = dir + QLatin1Char('/') + name;
        PMModel* model = createPMModel(QStringLiteral("PostgreSQL"), nullptr);
        if (!model)
            return QString();
        model->setFileName(fileName);
        const bool saved = model->slotSave();
        delete model;
        return saved ? fileName : QString();
    }

    // The folder must exist already, as QFile does not create one: a name such as "sys/odbc.ini"
    // needs mkpath() first. The file is flushed and closed when `file` goes out of scope, so a
    // caller can have it read straight after the call.
    QString writeText(const QString& name, const QByteArray& text)
    {
        const QString fileName = dir + QLatin1Char('/') + name;
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(text);
        return fileName;
    }

    // A project of the window's workspace on the data source, holding a PostgreSQL model and an
    // SQL file, both open, the SQL file's editor current after a run of one statement.
    // With `modelInWorkspace` the model is the workspace's, after the project, as the sample
    // opens it from the command line.
    bool openRunProject(Vantorel* window, const vttest::DataSource& ds, bool modelInWorkspace = false)
    {
        const QString modelName = writeModel(QStringLiteral("shop.PGModel"));
        const QString sqlName = writeText(QStringLiteral("run.sql"), "select 1;\n");
        if (modelName.isEmpty() || sqlName.isEmpty())
            return false;
        VTProject* project = window->workspace->addProject(QString());
        project->setDSN(ds.dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        // The result of connecting is read from the connection afterwards: both a missing
        // connection and one that is not connected end the setup with false.
        project->slotConnect(nullptr);
        if (!project->getConnection() || !project->getConnection()->getIsConnected())
            return false;
        // In both cases the model is created before the SQL file is. With the project as its
        // parent it is therefore the project's first child, which executeRunsOnceAfterLastClose()
        // relies on.
        PMModel* model = modelInWorkspace
            ? window->workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), modelName)
            : project->addPhysicalModel(QStringLiteral("PostgreSQL"), modelName);
        if (!model || !model->slotOpenEditor())
            return false;
        SQLFile* file = project->getNewSQLFile(sqlName);
        if (!file->slotOpenEditor())
            return false;
        SQLFileEditor* editor = file->getSQLFileEditor();
        // Execute acts on the window's current SQL editor, so the page is brought forward and the
        // window's view of it is checked before the action is triggered.
        window->tabWidget->setCurrentPage(editor);
        if (window->getSQLFileEditor() != editor)
            return false;
        // The spy has to exist before the trigger, or signals emitted during trigger() would be
        // missed.
        QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
        window->actionExecute->trigger();
        // wait() only notices signals that arrive while it is waiting. If they all came during
        // trigger() it times out and returns false, and the count then shows that the run did
        // finish.
        const bool done = finished.wait(60000) || finished.count() > 0;
        // wait() returns at the first signal. The extra 300 ms collects the remaining ones, so the
        // stored number covers the whole run and not just its first statement.
        QTest::qWait(300);
        finishedPerRun = finished.count();
        return done;
    }

private slots:
    void initTestCase()
    {
        // Runs once before all tests. Nearly every test creates a "PostgreSQL" model, so the
        // absence of that model kind is reported here instead of as many unrelated failures.
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
    }

    void init()
    {
        // Runs before each test function and each data row. The new folder and the cleared
        // settings keep one window's remembered state from reaching the next test;
        // firstStartThenRestored() depends on there being no stored size.
        dir = vttest::freshHome();
        QSettings().clear();
    }

    // Quitting closes the workspace; the editors that go afterwards leave pages whose models are
    // gone, and nothing is wired to them.
    void quitAfterRunInProject_data()
    {
        // The rows cross the two flags, so each owner of the model is tried with both ways of
        // ending the window.
        QTest::addColumn<bool>("closeFirst");
        QTest::addColumn<bool>("modelInWorkspace");
        QTest::newRow("close, then delete") << true << false;
        QTest::newRow("delete only") << false << false;
        QTest::newRow("model in the workspace, close, then delete") << true << true;
        QTest::newRow("model in the workspace, delete only") << false << true;
    }

    void quitAfterRunInProject()
    {
        QFETCH(bool, closeFirst);
        QFETCH(bool, modelInWorkspace);
        VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("sqlite"));
        ModalSeam::ScriptedAnswers answers;
        // setHandler() returns the handler that was in place. It is kept and put back at the end,
        // so that `answers` finds its own handler again when it is destroyed.
        ModalSeam::Handler scripted = ModalSeam::setHandler(noToSaving);
        // The window is on the heap so that the test decides when its destructor runs, and can
        // flush deferred deletes before and after it.
        auto* window = new Vantorel();
        QVERIFY(openRunProject(window, ds, modelInWorkspace));
        if (closeFirst) {
            // close() returns true only if the window accepted the close event. Answering No to
            // saving lets it go on, where Cancel or Escape could stop it.
            QVERIFY(window->close());
            flushDeletes();
            QVERIFY(!window->currentEditor);
        }
        // Nothing is compared after this point: the row passes if the destructor and the deferred
        // deletes run through. The handler is restored only afterwards, so a save question asked
        // during destruction would still be answered No.
        delete window;
        flushDeletes();
        ModalSeam::setHandler(scripted);
    }

    // The document's teardown does not wire the editor that comes forward; once it has ended,
    // the page that stays current is wired.
    void closingProjectWiresRemainingPage()
    {
        VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("sqlite"));
        ModalSeam::ScriptedAnswers answers;
        ModalSeam::Handler scripted = ModalSeam::setHandler(noToSaving);
        Vantorel window;
        const QString diagramName = dir + QStringLiteral("/loose.DDiagram");
        {
            // The inner block destroys this diagram before the window opens the file, leaving the
            // window's own object as the only one on it.
            DDiagram diagram(nullptr);
            diagram.setFileName(diagramName);
            QVERIFY(diagram.slotSave());
        }
        // The diagram is opened first, outside the project, so its page lies behind the project's
        // two pages and is the one left when they go.
        window.slotOpen(diagramName);
        auto* diagramEditor = qobject_cast<DDiagramEditor*>(window.tabWidget->currentPage());
        QVERIFY(diagramEditor);
        QVERIFY(openRunProject(&window, ds));
        auto* project = qobject_cast<VTProject*>(window.getSQLFile()->getParent());
        QVERIFY(project);
        // The project is deleted directly, without closing its editors first, while its SQL page
        // is current. That makes the diagram's page come forward in the middle of the teardown.
        delete project;
        flushDeletes();
        QCOMPARE(window.tabWidget->pageCount(), 1);
        // A matching page alone would not prove the wiring. The window must also have taken the
        // diagram's editor as its current one, and Zoom In must be enabled for it.
        QCOMPARE(window.currentEditor, diagramEditor);
        QVERIFY(window.actionZoomIn->isEnabled());
        ModalSeam::setHandler(scripted);
    }

    // After the last page closed, the next editor's actions act once.
    void actionsActOnceAfterLastClose()
    {
        const QString diagramName = dir + QStringLiteral("/d.DDiagram");
        {
            DDiagram diagram(nullptr);
            diagram.setFileName(diagramName);
            QVERIFY(diagram.slotSave());
        }
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        window.slotOpen(diagramName);
        auto* editor = qobject_cast<DDiagramEditor*>(window.tabWidget->currentPage());
        QVERIFY(editor);
        // The zoom texts before and after a single step are measured on the first opening and
        // serve as references for the later rounds. They must differ, or a double step could not
        // be told from none.
        const QString start = editor->getContainer()->stringZoom;
        window.actionZoomIn->trigger();
        const QString oneStep = editor->getContainer()->stringZoom;
        QVERIFY(oneStep != start);

        // Each round closes the only page and opens the file again. If a connection from an
        // earlier editor survived or was made twice, one trigger would zoom by two steps and miss
        // `oneStep`; several rounds also catch connections that pile up.
        for (int round = 0; round < 3; ++round) {
            window.actionClose->trigger();
            flushDeletes();
            QCOMPARE(window.tabWidget->pageCount(), 0);
            QVERIFY(!window.currentEditor);
            window.slotOpen(diagramName);
            editor = qobject_cast<DDiagramEditor*>(window.tabWidget->currentPage());
            QVERIFY(editor);
            QCOMPARE(window.currentEditor, editor);
            // The reopened diagram has to begin at the same zoom, since the two comparisons that
            // follow assume this starting point.
            QCOMPARE(editor->getContainer()->stringZoom, start);
            window.actionZoomIn->trigger();
            QCOMPARE(editor->getContainer()->stringZoom, oneStep);
            window.actionZoomOut->trigger();
            QCOMPARE(editor->getContainer()->stringZoom, start);
        }
    }

    // An SQL file reopened after its page was the last one runs its script once per Execute.
    void executeRunsOnceAfterLastClose()
    {
        VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("sqlite"));
        ModalSeam::ScriptedAnswers answers;
        ModalSeam::Handler scripted = ModalSeam::setHandler(noToSaving);
        Vantorel window;
        QVERIFY(openRunProject(&window, ds));
        SQLFile* file = window.getSQLFile();
        QVERIFY(file);
        // Only the SQL file stays open.
        auto* model = qobject_cast<PMModel*>(file->getParent()->getChildren().front());
        QVERIFY(model);
        QVERIFY(model->slotCloseEditor());
        flushDeletes();
        for (int round = 0; round < 2; ++round) {
            QVERIFY(file->slotCloseEditor());
            flushDeletes();
            QCOMPARE(window.tabWidget->pageCount(), 0);
            QVERIFY(file->slotOpenEditor());
            // The editor is fetched again in each round, because the one from before was closed
            // and its deletion flushed. The spy has to watch the new object.
            SQLFileEditor* editor = file->getSQLFileEditor();
            QCOMPARE(window.getSQLFileEditor(), editor);
            QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
            window.actionExecute->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 60000);
            // Gives a second, unwanted run time to report as well. Without this pause the
            // comparison could take place before its signals arrive, and pass by mistake. If one
            // run gives 2 signals, a doubled Execute would give 4.
            QTest::qWait(300);
            // As many ends as one run of the file in a fresh window gives: the run ran once.
            QCOMPARE(finished.count(), finishedPerRun);
        }
        ModalSeam::setHandler(scripted);
    }

    // Open Workspace closes the one that is open and binds the new file: Save writes there.
    void openWorkspaceReplacesAndBinds()
    {
        const QString a1 = writeText(QStringLiteral("a1.sql"), "select 1;\n");
        const QString b1 = writeText(QStringLiteral("b1.sql"), "select 2;\n");
        const QString b2 = writeText(QStringLiteral("b2.sql"), "select 3;\n");
        // The Location values are bare file names, so they are resolved against the workspace's
        // own folder, where the SQL files have just been written.
        const QString fileA = writeText(QStringLiteral("a.VTWorkspace"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Version=\"1.0\" Name=\"A\">\n"
            " <Child Class=\"SQLFile\" Location=\"a1.sql\"/>\n</VTWorkspace>\n");
        const QString fileB = writeText(QStringLiteral("b.VTWorkspace"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Version=\"1.0\" Name=\"B\">\n"
            " <Child Class=\"SQLFile\" Location=\"b1.sql\"/>\n <Child Class=\"SQLFile\" Location=\"b2.sql\"/>\n"
            "</VTWorkspace>\n");
        QVERIFY(!a1.isEmpty() && !b1.isEmpty() && !b2.isEmpty());

        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        // The answer is queued before the trigger, because the file request is made and answered
        // while trigger() is running.
        answers.push(ModalSeam::Answer::file(fileA));
        window.actionOpenWorkspace->trigger();
        QCOMPARE(window.workspace->getFileName(), fileA);
        QCOMPARE(window.workspace->getChildren().size(), size_t(1));
        // Reading the file must leave the workspace unmodified. The next Open would otherwise ask
        // to save, and only a file answer is queued for it.
        QVERIFY(!window.workspace->getModified());

        answers.push(ModalSeam::Answer::file(fileB));
        window.actionOpenWorkspace->trigger();
        QCOMPARE(window.workspace->getFileName(), fileB);
        // Two children, not three: a1.sql of the first workspace must not be carried over into the
        // second.
        QCOMPARE(window.workspace->getChildren().size(), size_t(2));
        QCOMPARE(window.workspace->getName(), QStringLiteral("B"));

        // Both files are read back from disk. The first must still list only its own child, which
        // shows that Save went to the newly bound file and did not overwrite the old one.
        window.actionSaveWorkspace->trigger();
        QCOMPARE(childLocations(fileA), QStringList({QStringLiteral("a1.sql")}));
        QCOMPARE(childLocations(fileB), QStringList({QStringLiteral("b1.sql"), QStringLiteral("b2.sql")}));
        QCOMPARE(window.recentFiles.value(0), fileB);
    }

    // A workspace whose additions were not saved asks before another one replaces it; Cancel
    // keeps it as it is.
    void openWorkspaceAsksForChangedOne()
    {
        const QString fileB = writeText(QStringLiteral("b.VTWorkspace"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Version=\"1.0\" Name=\"B\"/>\n");
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        window.workspace->addProject(QString());
        QVERIFY(window.workspace->getModified());
        // The answers are used in the order they are pushed: first the file to open, then the
        // reply to the save question. The file is thus chosen before the user is asked about the
        // changed workspace.
        answers.push(ModalSeam::Answer::file(fileB));
        answers.push(ModalSeam::Answer::button(QMessageBox::Cancel));
        window.actionOpenWorkspace->trigger();
        QCOMPARE(answers.requests().size(), 2);
        QVERIFY(answers.requests().at(1).text.startsWith(QLatin1String("Save changes")));
        // The one added project and the empty file name show that Cancel neither emptied the
        // workspace nor bound it to the chosen file.
        QCOMPARE(window.workspace->getChildren().size(), size_t(1));
        QVERIFY(window.workspace->getFileName().isEmpty());
    }

    // Adding a child marks its container modified; reading a container's file does not.
    void additionsMarkContainers_data()
    {
        // The text selects the branch in the test. The last row, "project diagram", has no
        // comparison of its own there and is handled by the final else, so a new row needs its own
        // branch before that one.
        QTest::addColumn<QString>("what");
        QTest::newRow("project to workspace") << "project";
        QTest::newRow("SQL file to workspace") << "workspace sql";
        QTest::newRow("model to workspace") << "workspace model";
        QTest::newRow("SQL file to project") << "project sql";
        QTest::newRow("model to project") << "project model";
        QTest::newRow("diagram to project") << "project diagram";
    }

    void additionsMarkContainers()
    {
        QFETCH(QString, what);
        const QString sqlName = writeText(QStringLiteral("q.sql"), "select 1;\n");
        const QString projectName = writeText(QStringLiteral("p.VTProject"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"P\" Version=\"2.2\">\n"
            " <Properties AutoConnect=\"0\" DataSourceName=\"none\"/>\n <Child Class=\"SQLFile\" Location=\"q.sql\"/>\n"
            "</VTProject>\n");
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        VTWorkspace* workspace = window.workspace;
        // The project file lists one SQL file, so loading it adds a child. The project must still
        // be unmodified afterwards, which separates reading a file from adding by hand.
        VTProject* project = workspace->addProject(projectName);
        QCOMPARE(project->getChildren().size(), size_t(1));
        QVERIFY(!project->getModified());
        // Adding the project has itself changed the workspace. The mark is cleared so that only
        // the addition made below can set it again.
        workspace->setModified(false);

        // Holds the container that is expected to be marked: the workspace, or the project for the
        // "project ..." rows. In the latter case the workspace must stay unmarked, as a change
        // inside a project does not spread to its parent.
        MVCModelFile* changed = workspace;
        if (what == QLatin1String("project")) {
            workspace->addProject(QString());
        } else if (what == QLatin1String("workspace sql")) {
            workspace->addSQLFile(sqlName);
        } else if (what == QLatin1String("workspace model")) {
            QVERIFY(workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString()));
        } else {
            changed = project;
            if (what == QLatin1String("project sql"))
                project->getNewSQLFile(QString());
            else if (what == QLatin1String("project model"))
                QVERIFY(project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString()));
            else
                QVERIFY(project->addDiagram(QString()));
        }
        QVERIFY(changed->getModified());
        if (changed == project)
            QVERIFY(!workspace->getModified());

        // Closing the workspace asks about what changed.
        QVERIFY(!workspace->slotClose());
        // No answer is queued, so the save question is not agreed to and slotClose() returns
        // false. The requests are then searched for the question instead of relying on its
        // position or on their number.
        bool asked = false;
        for (const ModalSeam::Request& request : answers.requests())
            asked = asked || request.text.startsWith(QLatin1String("Save changes"));
        QVERIFY(asked);
    }

    // Save As of a new model offers the model's suffix and adds it to a name without one; the
    // saved file opens again as a model of its kind.
    void saveAsOffersModelSuffix()
    {
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        // An empty file name makes a new model that has no file yet. Its editor must be the
        // current one, because Save As is triggered through the window and not on the model.
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        QVERIFY(model->slotOpenEditor());
        QCOMPARE(window.currentEditor, model->getEditor());
        // The chosen name has no suffix on purpose: "orders" must end up as "orders.PGModel", both
        // in the model and on disk.
        answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/orders")));
        window.actionSaveAs->trigger();
        // Exactly one request means that the file dialog was all that was shown, with no message
        // before or after it.
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY2(answers.requests().at(0).filter.startsWith(QLatin1String("PGModel (*.PGModel)")),
            qPrintable(answers.requests().at(0).filter));
        QCOMPARE(model->getFileName(), dir + QStringLiteral("/orders.PGModel"));
        QVERIFY(QFile::exists(dir + QStringLiteral("/orders.PGModel")));
        // Its row in the Browser is named after the file now.
        QCOMPARE(model->getListViewItem()->text(0), QStringLiteral("orders.PGModel"));
    }

    // A file name with more dots is known by its last suffix.
    void openByLastSuffix()
    {
        // The part after the last dot is "PGModel". Taking everything after the first dot would
        // give "v1.PGModel", which is not a known kind.
        const QString name = writeModel(QStringLiteral("orders.v1.PGModel"));
        QVERIFY(!name.isEmpty());
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        window.slotOpen(name);
        // The file must open without any question or message, and as a model, not merely as some
        // page.
        QVERIFY(answers.requests().isEmpty());
        QVERIFY(window.getPMModel());
        QCOMPARE(window.getPMModel()->getFileName(), name);
    }

    // Every Validate run starts from an empty Validation page and brings it to the front.
    void validateClearsAndShowsPage()
    {
        Vantorel window;
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        QVERIFY(model->slotOpenEditor());
        // The new table gives validation something to report. The first count must be above zero,
        // or the later comparison of the two counts would hold even if nothing had been validated.
        model->getNewTable(QPoint(20, 20));
        VTOutput* output = window.output;
        window.actionValidate->trigger();
        const int first = output->pageValidation->topLevelItemCount();
        QVERIFY(first > 0);
        QCOMPARE(output->tabsOutput->currentWidget(), output->pageValidation);
        // Moves away from the Validation page so that the last check can only pass if the second
        // run brings it forward again. Had that run appended its items, the count would be twice
        // `first`.
        output->tabsOutput->setCurrentWidget(output->pageGeneral);
        window.actionValidate->trigger();
        QCOMPARE(output->pageValidation->topLevelItemCount(), first);
        QCOMPARE(output->tabsOutput->currentWidget(), output->pageValidation);
    }

    // The first start fills most of the screen; a later start has the size the window had.
    void firstStartThenRestored()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            Vantorel window;
            // The multiplication comes before the integer division, and the expected value has to
            // round in the same way: an available area of 1920 x 1080 gives 1728 x 972.
            QCOMPARE(window.size(), QSize(available.width() * 9 / 10, available.height() * 9 / 10));
            // The window is neither shown nor closed, only resized and destroyed at the end of the
            // block. The size must have been stored by then for the next window to take it up.
            window.resize(640, 500);
        }
        Vantorel again;
        QCOMPARE(again.size(), QSize(640, 500));
    }

    // The sample's data source joins the machine's and the user's own, which stay listed.
    void sampleDataSourceBesideUsersOwn()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("odbcinst")).isEmpty())
            QSKIP("odbcinst is not installed");
        // Two separate folders: "sys" plays the machine's ODBC configuration and "run" receives
        // what the script writes.
        QDir(dir).mkpath(QStringLiteral("sys"));
        QDir(dir).mkpath(QStringLiteral("run"));
        writeText(QStringLiteral("sys/odbcinst.ini"), "[Theirs]\nDriver=/usr/lib/theirs.so\n");
        writeText(QStringLiteral("sys/odbc.ini"), "[MachineSource]\nDriver=Theirs\n");
        const QString userIni = writeText(QStringLiteral("user.ini"), "[MyOwnSource]\nDriver=Theirs\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // unixODBC reads the system-wide odbcinst.ini and odbc.ini from the folder in ODBCSYSINI,
        // and the user's data sources from the file in ODBCINI. The values are set on a copy of
        // the environment, so only the child processes see them.
        env.insert(QStringLiteral("ODBCSYSINI"), dir + QStringLiteral("/sys"));
        env.insert(QStringLiteral("ODBCINI"), userIni);
        QProcess script;
        script.setProcessEnvironment(env);
        script.start(QStringLiteral("bash"),
            {vttest::sourceDir() + QStringLiteral("/scripts/sample-odbc.sh"), dir + QStringLiteral("/run")});
        QVERIFY(script.waitForFinished(30000));
        QCOMPARE(script.exitCode(), 0);

        // As scripts/run.sh starts the program: the system folder is the sample's, the user's own
        // file is untouched.
        env.insert(QStringLiteral("ODBCSYSINI"), dir + QStringLiteral("/run"));
        QProcess query;
        query.setProcessEnvironment(env);
        // "-q -s" lists the data sources. As "sys" is no longer consulted, MachineSource can only
        // appear if the script carried it over into "run"; MyOwnSource still comes from the user's
        // file.
        query.start(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-s")});
        QVERIFY(query.waitForFinished(30000));
        const QString listed = QString::fromLocal8Bit(query.readAllStandardOutput());
        for (const char* name : {"[MyOwnSource]", "[MachineSource]", "[VantorelSample]"})
            QVERIFY2(listed.contains(QLatin1String(name)), qPrintable(listed));
        // The same process object is used again once it has finished, and keeps its environment.
        // "-q -d" lists the drivers, where the machine's own must stand beside the sample's.
        query.start(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-d")});
        QVERIFY(query.waitForFinished(30000));
        const QString drivers = QString::fromLocal8Bit(query.readAllStandardOutput());
        QVERIFY2(drivers.contains(QLatin1String("[Theirs]")) && drivers.contains(QLatin1String("[Vantorel SQLite3]")),
            qPrintable(drivers));

        // The launcher's text must not assign ODBCINI, as that would hide the user's own file. An
        // assignment of ODBCSYSINI does not match this search.
        QFile run(vttest::sourceDir() + QStringLiteral("/scripts/run.sh"));
        QVERIFY(run.open(QIODevice::ReadOnly));
        QVERIFY(!run.readAll().contains("ODBCINI="));
    }

    // A reverse engineered model of 20 tables: the boxes keep apart and the diagram is about as
    // wide as tall. Under a screen (VT_SCREENSHOT_DIR) the window is kept as a picture.
    void reverseEngineeredBoxesDoNotOverlap()
    {
        VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("pg"));
        Vantorel window;
        window.resize(1280, 860);
        VTProject* project = window.workspace->addProject(QString());
        project->setName(QStringLiteral("Orders database"));
        project->setDSN(ds.dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        project->slotConnect(nullptr);
        QVERIFY(project->getConnection() && project->getConnection()->getIsConnected());
        OdixConnection* connection = project->getConnection();
        // Removes what an interrupted earlier run may have left, so CREATE SCHEMA cannot fail on
        // an existing one. pgserver::run() is compared with an empty string, which stands for
        // success; any other text is shown by the failed comparison.
        QCOMPARE(pgserver::run(connection, QStringLiteral("DROP SCHEMA IF EXISTS vtlay CASCADE")), QString());
        QCOMPARE(pgserver::run(connection, QStringLiteral("CREATE SCHEMA vtlay")), QString());
        for (int i = 1; i <= 20; ++i) {
            QString sql = QStringLiteral("CREATE TABLE vtlay.t%1 (id integer PRIMARY KEY").arg(i, 2, 10, QLatin1Char('0'));
            // Varies the height of the boxes: the formula gives 2 to 12 extra columns, for example
            // 9 for table 1, 12 for table 3 and 2 for table 11. Equal boxes would be a much easier
            // layout.
            for (int c = 0; c < 2 + (i * 7) % 11; ++c)
                sql += QStringLiteral(", column_with_a_name_%1 varchar(%2)").arg(c).arg(10 + c);
            // The references form a binary tree: t02 and t03 point to t01, and t20 to t10. The
            // parent's number is always the smaller one, so the referenced table already exists
            // when the statement runs.
            if (i > 1)
                sql += QStringLiteral(", parent integer REFERENCES vtlay.t%1").arg((i / 2), 2, 10, QLatin1Char('0'));
            sql += QLatin1Char(')');
            QCOMPARE(pgserver::run(connection, sql), QString());
        }
        PMModel* model = project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model && model->slotOpenEditor());
        window.show();
        reversefixture::Pages pages(model);
        {
            ModalSeam::ScriptedAnswers answers;
            // Only names that start with "vtlay." are selected. Other tables in the same database
            // stay out of the model and cannot disturb the count of 20.
            answers.push(reversefixture::selectingWhere(
                [](const QString&, const QString& name) { return name.startsWith(QLatin1String("vtlay.")); }));
            // The slot only starts the work, which goes on after it returns; waitDone() gives it
            // up to two minutes. The scripted answers must live until then, so the wait is inside
            // the same block.
            QVERIFY(model->slotReverseEngineer());
            QVERIFY(reversefixture::waitDone(pages, 120000));
        }
        QList<QRect> boxes;
        QRect all;
        // Only table boxes are collected; other objects of the diagram, such as lines between
        // tables, are allowed to cross them. `all` starts as a null rectangle, which a union
        // ignores, and so grows to enclose exactly the boxes.
        for (DObject* object : model->getObjects())
            if (object->inherits("PMTableBase")) {
                boxes << object->boundingRect();
                all |= object->boundingRect();
            }
        QCOMPARE(boxes.size(), 20);
        // Compares each pair once, 190 pairs for 20 boxes. Boxes that merely lie edge to edge
        // share no point and do not count as intersecting.
        for (int i = 0; i < boxes.size(); ++i)
            for (int j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes.at(i).intersects(boxes.at(j)), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        // The casts avoid integer division. An area of 1000 x 600 gives about 1.67 and passes,
        // while 1000 x 500 gives exactly 2.0 and does not.
        const double ratio = double(all.width()) / double(all.height());
        QVERIFY2(ratio > 0.5 && ratio < 2.0, qPrintable(QStringLiteral("%1 x %2").arg(all.width()).arg(all.height())));

        const QString pictures = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        if (!pictures.isEmpty()) {
            window.raise();
            window.activateWindow();
            QTest::qWait(800);
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(pictures + QStringLiteral("/session-reverse-20.png")));
        }
        pgserver::run(connection, QStringLiteral("DROP SCHEMA IF EXISTS vtlay CASCADE"));
        // The scripted answers are gone by now. Clearing both marks leaves no changes of the
        // project or the model to ask about when the window is destroyed.
        project->setModified(false);
        model->setModified(false);
    }

    // Pictures of the whole screen for a person to look at (VT_SCREENSHOT_DIR, under a real X
    // server with a window manager): the first start, the Browser with a workspace of two
    // projects and a file not yet saved, and the Validation page after two runs, the changed
    // model's tab and the window title marked.
    void screenshots()
    {
        const QString pictures = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        if (pictures.isEmpty())
            QSKIP("VT_SCREENSHOT_DIR is not set");
        // Waits for the window manager and the painting to settle, then grabs the whole screen, as
        // window 0 means the desktop. Returns whether the file could be saved, so a missing folder
        // fails the test.
        auto grab = [&pictures](const QString& name) {
            QTest::qWait(800);
            return QGuiApplication::primaryScreen()->grabWindow(0).save(pictures + QLatin1Char('/') + name);
        };
        {
            // This window lives only in its own block, so that it is gone from the screen before
            // the pictures of the second one are taken.
            Vantorel window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(grab(QStringLiteral("session-first-start.png")));
        }
        const QString sample = vttest::sourceDir() + QStringLiteral("/share/vantorel/sample");
        // Works on copies in the test's folder, so the sample in the source tree cannot be altered
        // by what follows.
        QFile::copy(sample + QStringLiteral("/sample.PGModel"), dir + QStringLiteral("/shop.PGModel"));
        QFile::copy(sample + QStringLiteral("/queries.sql"), dir + QStringLiteral("/queries.sql"));
        writeText(QStringLiteral("shop.VTProject"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"Shop\" Version=\"2.2\">\n"
            " <Properties AutoConnect=\"0\" DataSourceName=\"VantorelSample\"/>\n"
            " <Child Class=\"SQLFile\" Location=\"queries.sql\"/>\n <Child Class=\"PGModel\" Location=\"shop.PGModel\"/>\n"
            "</VTProject>\n");
        writeText(QStringLiteral("archive.sql"), "select 1;\n");
        writeText(QStringLiteral("archive.VTProject"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"Archive\" Version=\"2.2\">\n"
            " <Properties AutoConnect=\"0\" DataSourceName=\"none\"/>\n <Child Class=\"SQLFile\" Location=\"archive.sql\"/>\n"
            "</VTProject>\n");
        const QString workspaceFile = writeText(QStringLiteral("work.VTWorkspace"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Version=\"1.0\" Name=\"Work\">\n"
            " <Child Class=\"VTProject\" Location=\"shop.VTProject\"/>\n <Child Class=\"VTProject\" Location=\"archive.VTProject\"/>\n"
            "</VTWorkspace>\n");
        ModalSeam::ScriptedAnswers answers;
        ModalSeam::Handler scripted = ModalSeam::setHandler(noToSaving);
        Vantorel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.slotOpen(workspaceFile);
        SQLFile* unsaved = window.workspace->addSQLFile(QString());
        window.browser->listviewWorkspace->expandAll();
        QCOMPARE(unsaved->getListViewItem()->text(0), QStringLiteral("Untitled"));
        QVERIFY(grab(QStringLiteral("session-browser.png")));

        // "shop.VTProject" is listed first in the workspace file, so it is the front child even
        // after the unsaved SQL file was added.
        auto* shop = qobject_cast<VTProject*>(window.workspace->getChildren().front());
        QVERIFY(shop);
        PMModel* model = nullptr;
        // The model is looked up by type, because the project file lists the SQL file before it.
        // The assignment inside the condition keeps the match on break; without one, the last
        // failed cast leaves `model` null and the next check fails.
        for (MVCModel* child : shop->getChildren())
            if ((model = qobject_cast<PMModel*>(child)))
                break;
        QVERIFY(model && model->slotOpenEditor());
        model->getNewTable(QPoint(60, 420))->setName(QStringLiteral("unfinished"));
        // As the canvas does when the table is drawn there.
        model->setModified(true);
        window.actionValidate->trigger();
        window.actionValidate->trigger();
        VTOutput* output = window.output;
        // The number in the tab's label must equal the items on the page now. If it added up over
        // the two runs, it would be too high.
        QCOMPARE(output->tabsOutput->tabText(output->tabsOutput->indexOf(output->pageValidation)),
            QStringLiteral("Validation %1").arg(output->pageValidation->topLevelItemCount()));
        QVERIFY(window.tabWidget->tabText(window.tabWidget->currentIndex()).endsWith(QLatin1Char('*')));
        QVERIFY(window.isWindowModified());
        QVERIFY(grab(QStringLiteral("session-validation.png")));
        ModalSeam::setHandler(scripted);
    }

    // The Browser names each file and project, with its path as tool tip.
    void browserShowsNames()
    {
        const QString sqlName = writeText(QStringLiteral("queries.sql"), "select 1;\n");
        const QString projectName = writeText(QStringLiteral("shop.VTProject"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"Shop\" Version=\"2.2\">\n"
            " <Properties AutoConnect=\"0\" DataSourceName=\"none\"/>\n <Child Class=\"SQLFile\" Location=\"queries.sql\"/>\n"
            "</VTProject>\n");
        // This project has no Name attribute, so its row has to fall back on the file name, while
        // "shop.VTProject" is shown by its name "Shop".
        const QString unnamed = writeText(QStringLiteral("other.VTProject"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Version=\"2.2\">\n"
            " <Properties AutoConnect=\"0\" DataSourceName=\"none\"/>\n</VTProject>\n");
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        VTProject* shop = window.workspace->addProject(projectName);
        VTProject* other = window.workspace->addProject(unnamed);
        QCOMPARE(shop->getListViewItem()->text(0), QStringLiteral("Shop"));
        QCOMPARE(shop->getListViewItem()->toolTip(0), projectName);
        QCOMPARE(other->getListViewItem()->text(0), QStringLiteral("other.VTProject"));
        MVCModel* file = shop->getChildren().front();
        QCOMPARE(file->getListViewItem()->text(0), QStringLiteral("queries.sql"));
        QCOMPARE(file->getListViewItem()->toolTip(0), sqlName);
        // The first column must follow its contents, so that longer names are not cut off.
        QCOMPARE(window.browser->listviewWorkspace->header()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    }
};

// Provides the program's entry point for this test class. The .moc include has to follow because a
// Q_OBJECT class declared in a .cpp file needs its meta-object code in the same source file.
VT_TEST_MAIN(TestVantorelSession)
#include "tst_vantorelsession.moc"
