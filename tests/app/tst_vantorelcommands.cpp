// The main window's commands on models, databases and the program itself: a PostgreSQL model's
// script made into a new SQL file of its project and run there, reverse engineering and import
// started from the commands, validation findings and going to their objects (stale and broken
// paths included), the about box, the help viewer started with the installed contents, and the
// update offer (none without a source; accepted, it ends the event loop with 57 after the
// workspace has closed).
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWListBoxOutput.h"
#include "FGWTabAbout.h"
#include "FGWTabDialog.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "ModalSeam.h"
#include "PGServer.h"
#include "ReverseFixture.h"
#include "PMColumn.h"
#include "PMFixture.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "Updater.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>

namespace {

// A main window whose Help command looks for the viewer where the test says.
class HelpWindow : public Vantorel
{
public:
    // The window reads both fields through the overrides at a help request, so a test may change
    // them between two requests, as helpThatCannotStartWarns does when it swaps a missing viewer
    // for the real one.
    QString program;
    QString contents;
    QString getHelpProgram() const override { return program; }
    QString getHelpContents() const override { return contents; }
};

// Points at the viewer of the build tree. The window's own path, derived from the place of the
// running program, is checked apart from this in helpPathsAreInTheInstallTree.
QString buildHelpProgram()
{
    return vttest::buildDir() + QStringLiteral("/bin/hkHelp");
}

QString buildHelpContents()
{
    return vttest::buildDir() + QStringLiteral("/share/vantorel/help/vantorel.cnt");
}

// A PostgreSQL model with one table `name` (an integer key column and a text column).
PMTableNormal* addTable(PMModel* model, const QString& name)
{
    // The columns are made in the order id, label. The tests that run the script read the columns
    // back by ordinal_position and expect that same order. The key is named after the table, so
    // "solo" gets "solo_pkey".
    PMTableNormal* table = pmfixture::table(*model, name);
    PMColumn* id = pmfixture::column(table, QStringLiteral("id"), QStringLiteral("integer"));
    // A primary key column of PostgreSQL cannot hold nulls, so the column is marked mandatory to
    // agree with the key added next.
    id->setMandatory(true);
    pmfixture::key(table, name + QStringLiteral("_pkey"), 1, {QStringLiteral("id")});
    pmfixture::column(table, QStringLiteral("label"), QStringLiteral("text"));
    return table;
}

// Calls a slot by its name through the meta-object. Window and test live in one thread, so the
// call is direct and returns only when the slot is through, dialogs included. QVERIFY leaves just
// this helper: an unknown slot name marks the test as failed, but the caller goes on.
void invoke(Vantorel* window, const char* slot)
{
    QVERIFY(QMetaObject::invokeMethod(window, slot));
}

// The rows of an output page whose path ends at an object named `name`.
QList<QTreeWidgetItem*> rowsNaming(FGWListBoxOutput* page, const QString& name)
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < page->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = page->topLevelItem(i);
        // A path with a single item holds only its starting object, so it is passed over even if
        // that object bears the name. Only the last item is compared: a finding on column "id" of
        // a table ends at the column and is not taken for the table.
        const FGWObjectPathList path = page->getPath(row);
        if (path.size() > 1 && path.last().getName() == name)
            rows << row;
    }
    return rows;
}

} // namespace

// Each test builds its own main window on the stack and drives it by slots, actions, signals or
// mouse clicks. Dialogs and message boxes are answered by a ModalSeam::ScriptedAnswers object,
// whose list of requests then shows what was asked and in what order. It must exist before the
// command that opens the dialog.
class TestVantorelCommands : public QObject
{
    Q_OBJECT

    vttest::DataSource pg;

    // A project connected to the PostgreSQL test server, with a physical model open in its editor.
    VTProject* connectedProject(Vantorel* window, PMModel** model)
    {
        // Builds the project, connects it and only then adds the model. A null return means that
        // the connection failed, and *model is then left as the caller set it. A project can also
        // come back with a null *model, so callers start with a null pointer and check both.
        VTProject* project = window->workspace->addProject(QString());
        project->setDSN(pg.dsn);
        project->setUID(pg.user);
        project->setPWD(pg.password);
        project->slotConnect();
        if (!project->getConnection() || !project->getConnection()->getIsConnected())
            return nullptr;
        *model = project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        // The open editor makes the model the current one. The window's database commands take the
        // model they work on from the editor in front.
        if (*model)
            (*model)->slotOpenEditor();
        return project;
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        // Without the PostgreSQL model type nearly all tests would fail one by one for the same
        // reason. A failure in initTestCase makes Qt Test leave them out instead.
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
        // Read once for the whole run; connectedProject() takes the data source name and the login
        // from here.
        pg = vttest::dataSource(QStringLiteral("pg"));
    }

    void init()
    {
        // Qt Test calls init() before every test function and every data row. Settings written by
        // one of them, such as Updater/Source in updateOffer, are therefore gone when the next
        // begins.
        vttest::freshHome();
        QSettings().clear();
    }

    // ---- model and database commands --------------------------------------------------------

    void scriptIntoNewSqlFileRuns()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        PMModel* model = nullptr;
        VTProject* project = connectedProject(&window, &model);
        QVERIFY(project);
        QVERIFY(model);
        OdixConnection* connection = project->getConnection();
        // A run that broke off may have left the table behind, and the script's CREATE TABLE would
        // then fail because the name is taken.
        pgserver::run(connection, QStringLiteral("DROP TABLE IF EXISTS vt_cmd_item"));
        addTable(model, QStringLiteral("vt_cmd_item"));
        QCOMPARE(window.getPMModel(), model);

        // Cancelling the script dialog makes no file.
        {
            // The block limits the life of the scripted answers, so the next block starts with an
            // empty list of requests. One request here means that the script dialog opened and
            // that nothing else was asked after it was rejected.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            invoke(&window, "slotDatabaseCreate");
            QCOMPARE(answers.requests().size(), 1);
        }
        QCOMPARE(project->getModels(QString(), QString(), QStringLiteral("SQLFile"), 1).size(), size_t(0));

        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept());
            invoke(&window, "slotDatabaseCreate");
        }
        // The file belongs to the model's project, is open and current, and holds the script.
        SQLFile* file = window.getSQLFile();
        QVERIFY(file);
        QCOMPARE(file->parent(), project);
        QVERIFY(file->getModified());
        QVERIFY2(file->getSQL().contains(QStringLiteral("vt_cmd_item")), qPrintable(file->getSQL()));
        // The file's connection is the project object itself, not the OdixConnection that the
        // project holds.
        QCOMPARE(file->getConnection(), project);

        SQLFileEditor* editor = window.getSQLFileEditor();
        QVERIFY(editor);
        bool ended = false;
        // Connected before the run starts, so that an end reported at once is not missed.
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&ended] { ended = true; });
        editor->slotExecute();
        // The wait keeps the event loop turning so that the end of the run can be delivered. It
        // gives up after 60 seconds, so a run that hangs becomes a failure.
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);

        // The catalog is asked rather than the editor, which proves that the script made the table
        // on the server. Sorting by ordinal_position gives id before label, the order in which
        // addTable() made them.
        QCOMPARE(pgserver::rows(connection,
                     QStringLiteral("SELECT column_name FROM information_schema.columns "
                                    "WHERE table_name = 'vt_cmd_item' ORDER BY ordinal_position")),
            QStringList({"id", "label"}));
        // Clears the server for the next run and is a check as well: without IF EXISTS, PostgreSQL
        // reports an error for a missing table, and the result would not be empty.
        QCOMPARE(pgserver::run(connection, QStringLiteral("DROP TABLE vt_cmd_item")), QString());
    }

    void scriptOfWorkspaceModelGoesToWorkspace()
    {
        // This workspace holds no project, so there is no connection to choose. One scripted
        // answer, for the script dialog, is enough, and the file lands in the workspace beside its
        // model.
        Vantorel window;
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        model->slotOpenEditor();
        addTable(model, QStringLiteral("solo"));
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        invoke(&window, "slotDatabaseCreate");
        SQLFile* file = window.getSQLFile();
        QVERIFY(file);
        QCOMPARE(file->parent(), window.workspace);
        QVERIFY(file->getSQL().contains(QStringLiteral("solo")));
    }

    // A model of the workspace has no connection of its own: Create asks which project's
    // connection is to run the script, and the file it makes there runs at once.
    void scriptOfWorkspaceModelRunsOnTheChosenProject()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        PMModel* projectModel = nullptr;
        VTProject* project = connectedProject(&window, &projectModel);
        QVERIFY(project);
        // The question offers projects by name on its buttons, so the project gets a name that the
        // test can look for.
        project->setName(QStringLiteral("Shop"));
        OdixConnection* connection = project->getConnection();
        pgserver::run(connection, QStringLiteral("DROP TABLE IF EXISTS vt_cmd_solo"));
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        model->slotOpenEditor();
        addTable(model, QStringLiteral("vt_cmd_solo"));
        // Two models are open by now. If the project's own model were still in front, the command
        // would script that one and the question about the connection would not be put to the
        // test.
        QCOMPARE(window.getPMModel(), model);

        // Cancelled at the question, nothing is made.
        {
            ModalSeam::ScriptedAnswers answers;
            // Answers are used in the order they are pushed: the first accepts the script dialog,
            // the second presses the button at index 2 of the question, which cancels. That is why
            // the question is looked up at index 1 of the requests.
            answers.push(ModalSeam::Answer::accept());
            answers.push(ModalSeam::Answer::choice(2));
            invoke(&window, "slotDatabaseCreate");
            QCOMPARE(answers.requests().size(), 2);
            QVERIFY2(answers.requests().at(1).buttonTexts.contains(QStringLiteral("Shop")),
                qPrintable(answers.requests().at(1).buttonTexts.join(QLatin1Char('|'))));
        }
        // Both possible owners are checked, since a file made in spite of the cancel could have
        // gone to the project or to the workspace.
        QCOMPARE(project->getModels(QString(), QString(), QStringLiteral("SQLFile"), 1).size(), size_t(0));
        QCOMPARE(window.workspace->getModels(QString(), QString(), QStringLiteral("SQLFile"), 1).size(), size_t(0));

        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept());
            // Index 0 is the button of the project "Shop", as the parent of the new file shows
            // below.
            answers.push(ModalSeam::Answer::choice(0));
            invoke(&window, "slotDatabaseCreate");
        }
        SQLFile* file = window.getSQLFile();
        QVERIFY(file);
        QCOMPARE(file->parent(), project);
        QCOMPARE(file->getConnection(), project);
        QVERIFY2(file->getSQL().contains(QStringLiteral("vt_cmd_solo")), qPrintable(file->getSQL()));
        // Execute is there at once, as the user finds it in the Data Source menu.
        QTRY_VERIFY(window.actionExecute->isEnabled());
        SQLFileEditor* editor = window.getSQLFileEditor();
        QVERIFY(editor);
        bool ended = false;
        // Only a report with an empty message and type 0 counts as the end. The "ended ||" keeps a
        // success once seen: a report with a text leaves the flag false, an empty one with type 0
        // sets it, and a later one with a text does not take it back.
        connect(editor, &SQLFileEditor::signalFinishedQuery, this,
            [&ended](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        // Triggers the menu action instead of calling the editor's slot, so the way from the
        // action to the current editor is covered too.
        window.actionExecute->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        // The end of a run does not tell whether its statements worked, so the failures are
        // counted separately.
        QCOMPARE(editor->getRunFailures(), 0);
        // PostgreSQL creates tables inside the transaction. Until a commit, an open transaction
        // could still lose the new table, and other connections would not see it.
        editor->commit();
        QCOMPARE(pgserver::rows(connection,
                     QStringLiteral("SELECT column_name FROM information_schema.columns "
                                    "WHERE table_name = 'vt_cmd_solo' ORDER BY ordinal_position")),
            QStringList({"id", "label"}));
        QCOMPARE(pgserver::run(connection, QStringLiteral("DROP TABLE vt_cmd_solo")), QString());
    }

    void reverseAndImportStartFromCommands()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        PMModel* model = nullptr;
        QVERIFY(connectedProject(&window, &model));
        QVERIFY(model);
        QCOMPARE(window.getPMModel(), model);

        // One answers object serves both commands, so its requests add up: reverse engineering is
        // request 0 and the count is 1, import is request 1 and the count is 2.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        invoke(&window, "slotDatabaseReverse");
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("PostgreSQL Reverse Engineering"));

        // The old row shows that import clears its page. The count of 0 below holds although the
        // import dialog is rejected, so the page is emptied and brought to the front whatever the
        // dialog's answer.
        window.output->pageImport->slotAppend(QStringLiteral("INFO"), QStringLiteral("old"));
        answers.push(ModalSeam::Answer::reject());
        invoke(&window, "slotImport");
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(1).title, QStringLiteral("PostgreSQL Import Data"));
        QCOMPARE(window.output->tabsOutput->currentWidget(), window.output->pageImport);
        QCOMPARE(window.output->pageImport->topLevelItemCount(), 0);
    }

    void importWithoutProjectAsksNothing()
    {
        Vantorel window;
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        model->slotOpenEditor();
        // The counterpart of the test above: without a project the old row has to stay. A count of
        // 1 at the end shows that import gave up before it cleared its page.
        window.output->pageImport->slotAppend(QStringLiteral("INFO"), QStringLiteral("old"));
        ModalSeam::ScriptedAnswers answers;
        invoke(&window, "slotImport");
        invoke(&window, "slotDatabaseReverse");
        // Reverse engineering reports the missing connection itself; no dialogue opens.
        QCOMPARE(answers.requests().size(), 0);
        QCOMPARE(window.output->pageImport->topLevelItemCount(), 1);
    }

    void physicalModelFromLogical_data()
    {
        QTest::addColumn<int>("entry"); // chooser entry: 0 and 1 the projects, 2 the workspace
        QTest::addColumn<bool>("pickType");
        QTest::newRow("first project") << 0 << true;
        QTest::newRow("workspace") << 2 << true;
        // The first project is chosen but no model type, so the slot must return false and write
        // its message instead of making a model.
        QTest::newRow("no type chosen") << 0 << false;
    }

    void physicalModelFromLogical()
    {
        QFETCH(int, entry);
        QFETCH(bool, pickType);
        Vantorel window;
        // Two projects put three entries into the chooser, so the index that is picked really
        // decides where the model goes. The array keeps the order of creation, which is also the
        // order of entries 0 and 1.
        VTProject* projects[] = {window.workspace->addProject(QString()), window.workspace->addProject(QString())};
        auto* logical = qobject_cast<LMModel*>(window.workspace->addLogicalModel(QString()));
        QVERIFY(logical);
        QVERIFY(logical->slotOpenEditor());
        QVERIFY(window.currentEditor);
        // Compared by class name through the meta-object, so the test needs no definition of the
        // editor class.
        QCOMPARE(QByteArray(window.currentEditor->metaObject()->className()), QByteArray("LMModelEditor"));
        for (const char* name : {"customer", "book"})
            logical->getNewEntity(QPoint(20, 20))->setName(QLatin1String(name));

        // The chooser is filled in by the callback while the dialog is open. What has to be
        // checked later is copied into local variables, since the dialog need not outlive the
        // slot.
        ModalSeam::ScriptedAnswers answers;
        QStringList offered;
        // The value -1 is no entry of the chooser. If the callback never runs, or leaves early at
        // a failed comparison, the later check for 0 fails.
        int firstEntry = -1;
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* chooser = static_cast<VTWorkspaceNew*>(dialog);
            QCOMPARE(chooser->getProjects()->count(), 3);
            QCOMPARE(chooser->getProjects()->itemText(2), QStringLiteral("(Workspace)"));
            firstEntry = chooser->getProjects()->currentIndex();
            for (int i = 0; i < chooser->getClasses()->count(); ++i)
                offered << chooser->getClasses()->item(i)->text();
            // Rows of the data table carry the chooser index directly: 0 is the first project and
            // 2 the "(Workspace)" entry checked above.
            chooser->getProjects()->setCurrentIndex(entry);
            const QList<QListWidgetItem*> pg = chooser->getClasses()->findItems(
                QStringLiteral("Physical Model \n(PostgreSQL)"), Qt::MatchExactly);
            // A null current item leaves the list without a choice. The test for an empty list
            // keeps first() from being called on one: if PostgreSQL were not offered, nothing
            // would be chosen and the comparison of created with pickType would fail.
            chooser->getClasses()->setCurrentItem(pickType && !pg.isEmpty() ? pg.first() : nullptr);
        }));
        // The expected message must be announced before the slot runs. Qt Test then drops it from
        // the log, and fails the test if it never comes. The digits in brackets may be any number.
        if (!pickType)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[Vantorel\\]\\[\\d+\\] Invalid selection\\.$"));
        bool created = false;
        // The return type named in Q_RETURN_ARG has to match the slot's own type, or the call is
        // refused and returns false.
        QVERIFY(QMetaObject::invokeMethod(&window, "slotCreatePhysicalModel", Q_RETURN_ARG(bool, created)));
        QCOMPARE(firstEntry, 0);
        QVERIFY(offered.contains(QStringLiteral("Physical Model \n(PostgreSQL)")));
        QVERIFY(offered.contains(QStringLiteral("Physical Model \n(MySQL)")));
        QCOMPARE(created, pickType);
        if (!pickType)
            return;
        PMModel* physical = window.getPMModel();
        QVERIFY(physical);
        // Entry 2 is the workspace and has no element in the two-element array, so it is sorted
        // out before projects[entry] is read.
        QCOMPARE(physical->parent(), entry == 2 ? static_cast<QObject*>(window.workspace) : projects[entry]);
        // Asked by class name, which proves that the type picked in the list was used, not merely
        // that some physical model was made.
        QVERIFY(physical->inherits("PGModel"));
        // The entities became the new model's tables.
        QStringList tables;
        // A model has other children than tables; the cast keeps those out of the list.
        for (MVCModel* table : physical->getModels(QString(), QString(), QString(), -1))
            if (qobject_cast<PMTableNormal*>(table))
                tables << table->getName();
        // The entities were made as customer, then book. Sorting frees the comparison from the
        // order in which the model returns its tables.
        tables.sort();
        QCOMPARE(tables, QStringList({"book", "customer"}));
    }

    void logicalModelFromPhysicalGoesToWorkspace()
    {
        Vantorel window;
        VTProject* project = window.workspace->addProject(QString());
        PMModel* model = project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        model->slotOpenEditor();
        addTable(model, QStringLiteral("kept"));
        bool created = false;
        QVERIFY(QMetaObject::invokeMethod(&window, "slotCreateLogicalModel", Q_RETURN_ARG(bool, created)));
        QVERIFY(created);
        QVERIFY(window.currentEditor);
        QCOMPARE(QByteArray(window.currentEditor->metaObject()->className()), QByteArray("LMModelEditor"));
        // The slot returns only a bool, so the new model is reached through the editor that it
        // opened.
        auto* logical = qobject_cast<LMModel*>(window.currentEditor->getMVCModel());
        QVERIFY(logical);
        QCOMPARE(logical->parent(), window.workspace);
        // The table became an entity, drawn in the open editor.
        const QList<DObject*> shapes = logical->getObjects();
        QCOMPARE(shapes.size(), 1);
        QVERIFY(qobject_cast<LMEntityNormal*>(shapes.first()));
        QCOMPARE(shapes.first()->getName(), QStringLiteral("kept"));
        // From a logical model no logical model is made.
        QTest::ignoreMessage(QtDebugMsg,
            QRegularExpression("^\\[Vantorel\\]\\[\\d+\\] Can not create a Logical Model from LMModel$"));
        // The first call left the logical model's editor in front, so the same slot now starts
        // from a logical model. Since created still holds true from that call, the false below can
        // only have come from this one.
        QVERIFY(QMetaObject::invokeMethod(&window, "slotCreateLogicalModel", Q_RETURN_ARG(bool, created)));
        QVERIFY(!created);
    }

    void preferencesRunInDialog()
    {
        Vantorel window;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        bool result = false;
        QVERIFY(QMetaObject::invokeMethod(&window, "slotPreferences", Q_RETURN_ARG(bool, result)));
        // The slot returns true although the dialog was rejected: the result tells that the dialog
        // ran, not that settings were accepted.
        QVERIFY(result);
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("FGWPropDialog"));
    }

    // ---- find, validation and go-to ---------------------------------------------------------

    // Reverse Engineer of a PostgreSQL model on the SQLite data source says what failed and on
    // what product, instead of showing an empty selection.
    void reverseOnAnotherProductSaysWhy()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Vantorel window;
        VTProject* project = window.workspace->addProject(QString());
        project->setDSN(ds.dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        project->slotConnect();
        QVERIFY(project->getConnection() && project->getConnection()->getIsConnected());
        // A physical model's type is chosen freely, whatever the project is connected to. This
        // makes the mismatch between a PostgreSQL model and an SQLite source possible.
        PMModel* model = project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model && model->slotOpenEditor());
        QCOMPARE(window.getPMModel(), model);

        ModalSeam::ScriptedAnswers answers;
        window.actionDatabaseReverse->trigger();
        QCOMPARE(answers.requests().size(), 1);
        const ModalSeam::Request& told = answers.requests().first();
        // The one request is a message, not the selection dialog that reverse engineering opens on
        // a matching server.
        QCOMPARE(told.kind, ModalSeam::KindMessage);
        QCOMPARE(told.icon, QMessageBox::Warning);
        QCOMPARE(told.title, QStringLiteral("PostgreSQL Reverse Engineering"));
        // The text is checked in pieces, because the error reported by the driver stands in it and
        // its wording is not fixed here. Each piece answers one question: which source, which
        // query, what product it is and what product was expected.
        for (const QString& part : {QStringLiteral("\"%1\"").arg(ds.dsn),
                 QStringLiteral("catalog queries that a PostgreSQL model"), QStringLiteral("Tables"),
                 QStringLiteral("could not be listed"), QStringLiteral("The data source is SQLite"),
                 QStringLiteral("not PostgreSQL"), QStringLiteral("The first error: ")})
            QVERIFY2(told.text.contains(part), qPrintable(told.text));
        // The Reverse page keeps it too; nothing was started.
        QCOMPARE(window.output->tabsOutput->currentWidget(), window.output->pageReverse);
        QVERIFY(window.output->pageReverse->topLevelItemCount() > 0);
        QVERIFY(model->getObjects().isEmpty());
        project->setModified(false);
        model->setModified(false);
    }

    // ODBC Administrator with no program set and none installed says so, names the programs it
    // looks for and where one is chosen.
    void odbcAdministratorSaysHowToChoose()
    {
        // The environment belongs to the whole process, so both values are kept and put back for
        // the tests that follow.
        const QByteArray path = qgetenv("PATH");
        const QByteArray ini = qgetenv("ODBCINI");
        // A search path without programs makes sure that an administrator installed on this
        // machine is not found and started.
        qputenv("PATH", "/nonexistent");
        qputenv("ODBCINI", QFile::encodeName(vttest::freshHome() + QStringLiteral("/missing.ini")));
        Vantorel window;
        ModalSeam::ScriptedAnswers answers;
        window.actionODBCAdministrator->trigger();
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and the changed environment would stay.
        qputenv("PATH", path);
        // A null array means that the variable was not set at all, while an empty one means that
        // it was set to nothing. Only the first case is restored by removing it.
        if (ini.isNull())
            qunsetenv("ODBCINI");
        else
            qputenv("ODBCINI", ini);
        QCOMPARE(answers.requests().size(), 1);
        const ModalSeam::Request& told = answers.requests().first();
        QCOMPARE(told.icon, QMessageBox::Warning);
        QCOMPARE(told.title, QStringLiteral("ODBC Administrator"));
        QVERIFY2(told.text.startsWith(QStringLiteral("No ODBC administrator program is set")),
            qPrintable(told.text));
        for (const char* part : {"ODBCManageDataSourcesQ5", "odbcinst", "File > Preferences...", "General",
                 "\"ODBC Administrator\""})
            QVERIFY2(told.text.contains(QLatin1String(part)), qPrintable(told.text));
        QVERIFY(!told.text.contains(QLatin1String("Farrowgate")));
        QVERIFY(!told.title.contains(QLatin1String("Odix")));
    }

    void validateListsFindingsAndGoToSelects()
    {
        Vantorel window;
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        model->slotOpenEditor();
        PMTableNormal* first = addTable(model, QStringLiteral("first_table"));
        PMTableNormal* second = addTable(model, QStringLiteral("second_table"));
        // Hidden first, so that its being visible afterwards is the work of the validation.
        window.dockOutput->hide();

        invoke(&window, "slotValidate");
        // The window itself is never shown here, so isVisible() would be false in any case.
        // isVisibleTo() asks whether the dock would be visible if the window were.
        QVERIFY(window.dockOutput->isVisibleTo(&window));
        FGWListBoxOutput* page = window.output->pageValidation;
        const QList<QTreeWidgetItem*> rowsFirst = rowsNaming(page, QStringLiteral("first_table"));
        const QList<QTreeWidgetItem*> rowsSecond = rowsNaming(page, QStringLiteral("second_table"));
        // Which findings the validation reports does not matter here. Each table only needs one
        // row to double click.
        QVERIFY2(!rowsFirst.isEmpty() && !rowsSecond.isEmpty(), "no finding names the tables");

        // Emits the list's signal directly, since no real click is possible without a shown
        // window. Going to one table and then to the other, with both checked each time, shows
        // that go-to replaces the selection and does not add to it.
        emit page->itemDoubleClicked(rowsFirst.first(), 0);
        QVERIFY(first->selected());
        QVERIFY(!second->selected());
        emit page->itemDoubleClicked(rowsSecond.first(), 0);
        QVERIFY(second->selected());
        QVERIFY(!first->selected());
    }

    // A finding of a table deleted since the run is no way to another table: a double click on it
    // says that the table no longer exists and selects nothing; once Undo brought the table back,
    // it goes there again.
    void findingOfDeletedObjectSaysSo()
    {
        Vantorel window;
        window.resize(1200, 800);
        // This test works with real mouse clicks at positions on the screen, which need a window
        // that is shown, laid out and exposed.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        model->slotOpenEditor();
        PMTableNormal* customer = addTable(model, QStringLiteral("customer"));
        // The tables must not overlap: customer covers x from 20 to 179 and product starts at 300,
        // so a click meant for one cannot hit the other.
        customer->setGeometry(QRect(20, 20, 160, 120));
        PMTableNormal* product = addTable(model, QStringLiteral("product"));
        product->setGeometry(QRect(300, 20, 160, 120));
        invoke(&window, "slotValidate");
        FGWListBoxOutput* page = window.output->pageValidation;
        // The page has to be the tab in front, or its rows would have no visible place to click.
        window.output->tabsOutput->setCurrentWidget(page);
        QVERIFY(!rowsNaming(page, QStringLiteral("customer")).isEmpty());
        // The row is kept over the delete and the undo. Validation must not run again in between,
        // because the test is about a finding older than the change.
        QTreeWidgetItem* finding = rowsNaming(page, QStringLiteral("customer")).first();
        // Scrolls the row into view first, as a point outside the visible area would hit nothing.
        // visualItemRect() is given in viewport coordinates, so the clicks go to the viewport and
        // not to the list widget.
        auto doubleClick = [page](QTreeWidgetItem* row) {
            page->scrollToItem(row);
            const QPoint at = page->visualItemRect(row).center();
            QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };

        // Clicked on the canvas and deleted as a user does.
        DDiagramEditorCanvas* canvas = model->getDiagramEditor()->getContainer();
        // A point a little inside the upper left corner of the table, in the coordinates of the
        // diagram.
        const QPoint at = customer->boundingRect().topLeft() + QPoint(20, 8);
        // Turns diagram coordinates into viewport coordinates: multiply by the zoom, then subtract
        // the scroll position. With zoom 0.5 and the bars at 10 and 0, the point (40, 28) is
        // clicked at (10, 14).
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(int(at.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
                int(at.y() * canvas->nZoom) - canvas->verticalScrollBar()->value()));
        QVERIFY(customer->selected());
        QVERIFY(window.actionDelete->isEnabled());
        window.actionDelete->trigger();
        QVERIFY(model->objectsWithName(QStringLiteral("customer")).isEmpty());
        // Takes off a selection that the delete may have left, so a selected product after the
        // double click could only come from the double click.
        product->select(false);
        {
            ModalSeam::ScriptedAnswers answers;
            doubleClick(finding);
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().at(0).text, QStringLiteral("customer no longer exists."));
            QVERIFY(!product->selected());
        }

        window.actionUndo->trigger();
        // Looked up again by name: the pointer customer dates from before the delete and is not
        // used any more. Exactly one result also shows that the undo made no second copy.
        QList<DObject*> restored = model->objectsWithName(QStringLiteral("customer"));
        QCOMPARE(restored.size(), 1);
        // Whatever the undo selected is cleared, so the selection checked below is the work of the
        // double click alone.
        model->unselectAllOnCanvas();
        {
            ModalSeam::ScriptedAnswers answers;
            doubleClick(finding);
            QVERIFY(answers.requests().isEmpty());
            QVERIFY(restored.first()->selected());
            QVERIFY(!product->selected());
        }
    }

    void findSearchesCurrentModel()
    {
        Vantorel window;
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        // Both models have "needle" in their names. A search of the whole workspace would find
        // two, so the single hit below proves the limit to the current model.
        model->setName(QStringLiteral("needle_model"));
        PMModel* other = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(other);
        other->setName(QStringLiteral("needle_other"));
        model->slotOpenEditor();
        QCOMPARE(window.getPMModel(), model);
        // The old row would raise the count to 2 if the page were not cleared. The General page is
        // put in front next, so that the search itself has to bring up the Find page.
        window.output->pageFind->slotAppend(QStringLiteral("INFO"), QStringLiteral("old"));
        window.output->tabsOutput->setCurrentWidget(window.output->pageGeneral);
        // With an editor current only its model is searched; the old hits are gone.
        emit window.output->signalFind(QStringLiteral("needle"));
        QCOMPARE(window.output->tabsOutput->currentWidget(), window.output->pageFind);
        QCOMPARE(window.output->pageFind->topLevelItemCount(), 1);
        // The pointer goes to QObject before it becomes void. An object with several base classes
        // can have a different address for each, and the path is compared by its QObject address.
        QCOMPARE(window.output->pageFind->getPath(window.output->pageFind->topLevelItem(0)).first().getAddress(),
            static_cast<const void*>(static_cast<QObject*>(model)));
    }

    // With no document in front the find bar searches the whole workspace: every document that
    // is open or never saved, down to its objects.
    void findWithoutEditorSearchesWorkspace()
    {
        Vantorel window;
        PMModel* first = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        PMModel* second = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(first && second);
        first->setName(QStringLiteral("shop"));
        second->setName(QStringLiteral("warehouse"));
        addTable(second, QStringLiteral("needle_stock"));
        // Adding a model opens no editor. The search covers the workspace only under this
        // condition, so it is checked before the search.
        QVERIFY(!window.currentEditor);
        window.output->editFind->setText(QStringLiteral("needle"));
        QTest::mouseClick(window.output->buttonFind, Qt::LeftButton, Qt::NoModifier,
            window.output->buttonFind->rect().center());
        QCOMPARE(window.output->tabsOutput->currentWidget(), window.output->pageFind);
        QVERIFY(window.output->pageFind->topLevelItemCount() >= 1);
        // The start of the path tells what was searched: here it is the workspace, while a search
        // with an editor in front starts at the model.
        for (int i = 0; i < window.output->pageFind->topLevelItemCount(); ++i) {
            const FGWObjectPathList path
                = window.output->pageFind->getPath(window.output->pageFind->topLevelItem(i));
            QCOMPARE(
                path.first().getAddress(), static_cast<const void*>(static_cast<QObject*>(window.workspace)));
        }
        // With the first model's editor in front, only that model is searched: no hit.
        first->slotOpenEditor();
        // The search field still holds "needle". The only match, needle_stock, is in the second
        // model, so a count of 0 shows both the limit to the first model and the removal of the
        // earlier hits.
        QTest::mouseClick(window.output->buttonFind, Qt::LeftButton, Qt::NoModifier,
            window.output->buttonFind->rect().center());
        QCOMPARE(window.output->pageFind->topLevelItemCount(), 0);
    }

    // A model made new and filled by reverse engineering in this run is searched down to its
    // objects as one read from its file is: before it is saved, after Save As, with a table added
    // and a comment typed after that, and the same once it is closed and opened again.
    void findInModelJustReverseEngineered()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const QString dir = vttest::freshHome();
        Vantorel window;
        PMModel* model = nullptr;
        VTProject* project = connectedProject(&window, &model);
        QVERIFY(project);
        QVERIFY(model);
        OdixConnection* connection = project->getConnection();
        QCOMPARE(pgserver::run(connection, QStringLiteral("DROP SCHEMA IF EXISTS vtfind CASCADE")), QString());
        // Several kinds of object carry "actor" in their names: tables, a column in both of them,
        // an index and a view. The film_actor table refers to actor, so actor has to be made
        // first.
        QCOMPARE(pgserver::run(connection,
                     QStringLiteral("CREATE SCHEMA vtfind;"
                                    "CREATE TABLE vtfind.actor (actor_id integer PRIMARY KEY, first_name text);"
                                    "CREATE TABLE vtfind.film_actor (actor_id integer REFERENCES vtfind.actor, "
                                    "film_id integer, PRIMARY KEY (actor_id, film_id));"
                                    "CREATE INDEX film_actor_film ON vtfind.film_actor (film_id);"
                                    "CREATE VIEW vtfind.actor_names AS SELECT first_name FROM vtfind.actor;")),
            QString());
        // Made before the command is triggered, because waitDone() uses it to tell when the run
        // has ended.
        reversefixture::Pages pages(model);
        {
            ModalSeam::ScriptedAnswers answers;
            // Takes only objects of the test's own schema. Anything else in the database would
            // make the hits depend on the server.
            answers.push(reversefixture::selectingWhere(
                [](const QString&, const QString& name) { return name.startsWith(QLatin1String("vtfind.")); }));
            window.actionDatabaseReverse->trigger();
            // Waits inside the block, so that the scripted answers stay in force until the run has
            // ended.
            QVERIFY(reversefixture::waitDone(pages, 60000));
        }
        QVERIFY(reversefixture::tableNamed(model, QStringLiteral("vtfind.film_actor")));
        QCOMPARE(window.getPMModel(), model);

        // The find bar's search of the model in front: the texts of its hits, sorted.
        auto find = [&window](const QString& text) {
            // Uses the search field and the button as a user does. The hits are sorted because
            // lists from different moments are compared with each other. Repeated texts are kept,
            // so the comparison also notices when an object is found more or less often than
            // before.
            window.output->editFind->setText(text);
            QTest::mouseClick(window.output->buttonFind, Qt::LeftButton, Qt::NoModifier,
                window.output->buttonFind->rect().center());
            QStringList hits;
            for (int i = 0; i < window.output->pageFind->topLevelItemCount(); ++i)
                hits << window.output->pageFind->topLevelItem(i)->text(0);
            hits.sort();
            return hits;
        };
        const QStringList fresh = find(QStringLiteral("actor"));
        // contains() compares whole entries, so "vtfind.actor" needs a hit of its own and is not
        // satisfied by "vtfind.actor_names".
        for (const char* expected : {"vtfind.actor", "vtfind.film_actor", "actor_id", "vtfind.actor_names"})
            QVERIFY2(fresh.contains(QLatin1String(expected)), qPrintable(fresh.join(QLatin1Char('|'))));

        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(dir + QStringLiteral("/actors.PGModel")));
            window.actionSaveAs->trigger();
        }
        QCOMPARE(model->getFileName(), dir + QStringLiteral("/actors.PGModel"));
        // Saving must not change what is found, so the complete list is compared and not just a
        // few names.
        QCOMPARE(find(QStringLiteral("actor")), fresh);

        // What the user adds after the save is found too.
        PMTableNormal* notes = addTable(model, QStringLiteral("actor_notes"));
        // One comment goes to a table made by hand and one to a table from the reverse run, so
        // both origins are searched for texts typed after the save.
        notes->setComment(QStringLiteral("who played the actor"));
        reversefixture::tableNamed(model, QStringLiteral("vtfind.actor"))->setComment(QStringLiteral("actor list"));
        const QStringList more = find(QStringLiteral("actor"));
        for (const char* expected : {"actor_notes", "who played the actor", "actor list"})
            QVERIFY2(more.contains(QLatin1String(expected)), qPrintable(more.join(QLatin1Char('|'))));
        QVERIFY(more.size() > fresh.size());

        {
            ModalSeam::ScriptedAnswers answers;
            window.actionSave->trigger();
            // Save As has given the model its file name, so a plain Save has nothing to ask.
            QCOMPARE(answers.requests().size(), 0);
        }
        QVERIFY(!model->getModified());
        // The model is closed without changes, so no save question comes up. The missing editor
        // checked next proves that the model is opened anew afterwards.
        QVERIFY(model->slotCloseEditor());
        QVERIFY(!model->getEditor());
        QVERIFY(model->slotOpenEditor());
        QCOMPARE(window.getPMModel(), model);
        // The hits after reopening must equal those from before closing, including the table and
        // the comments added after Save As.
        QCOMPARE(find(QStringLiteral("actor")), more);
        pgserver::run(connection, QStringLiteral("DROP SCHEMA IF EXISTS vtfind CASCADE"));
    }

    // F1 opens the help at the page of the editor in front; asked for another page, the viewer
    // makes way for one showing it.
    void helpOpensTheEditorsPage()
    {
        QVERIFY(QFile::exists(buildHelpContents()));
        HelpWindow window;
        window.program = buildHelpProgram();
        window.contents = buildHelpContents();
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No answer is pushed. The object is there to record requests, and the count of 0 at the
        // end shows that no warning came up during the whole test.
        ModalSeam::ScriptedAnswers answers;
        SQLFile* file = window.workspace->addSQLFile(QString());
        QVERIFY(file->slotOpenEditor());
        QVERIFY(window.currentEditor && window.currentEditor->inherits("SQLFileEditor"));

        // The Help menu's entry, clicked where it is drawn.
        auto clickHelp = [&window] {
            // Finds the menu by the action it contains, not by its title. QVERIFY inside the
            // lambda leaves only the lambda, so the checks after each call are still carried out.
            QMenuBar* bar = window.menuBar();
            QAction* helpMenu = nullptr;
            for (QAction* a : bar->actions()) {
                if (a->menu() && a->menu()->actions().contains(window.actionHelp))
                    helpMenu = a;
            }
            QVERIFY(helpMenu);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(helpMenu).center());
            QMenu* menu = helpMenu->menu();
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(
                menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(window.actionHelp).center());
        };
        clickHelp();
        QVERIFY(window.helpProcess);
        QCOMPARE(window.helpProcess->arguments(),
            QStringList({buildHelpContents(), QStringLiteral("--page"), QStringLiteral("running-sql.html")}));
        QCOMPARE(window.helpProcess->state(), QProcess::Running);
        // Kept to recognize the process object later: the same pointer means that the viewer
        // stayed, another one that it was replaced.
        QProcess* sqlViewer = window.helpProcess;
        QCOMPARE(window.getHelpPage(), QStringLiteral("running-sql.html"));

        // The same page again: the viewer stays.
        clickHelp();
        QCOMPARE(window.helpProcess, sqlViewer);

        // A physical model in front: its page, in a viewer of its own; the first one ends.
        PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        model->slotOpenEditor();
        QCOMPARE(window.getHelpPage(), QStringLiteral("modelling.html"));
        // The QPointer turns null when the old process object is deleted. This can come some time
        // after the new viewer has started, so it is waited for below.
        QPointer<QProcess> old = sqlViewer;
        clickHelp();
        QVERIFY(window.helpProcess != sqlViewer);
        QCOMPARE(window.helpProcess->arguments(),
            QStringList({buildHelpContents(), QStringLiteral("--page"), QStringLiteral("modelling.html")}));
        QCOMPARE(window.helpProcess->state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(!old, 10000);
        // Ended and waited for here, because a QProcess destroyed while its program still runs
        // kills it with a warning.
        window.helpProcess->kill();
        QVERIFY(window.helpProcess->waitForFinished(10000));
        QCOMPARE(answers.requests().size(), 0);
    }

    void brokenPathsGoNowhere_data()
    {
        QTest::addColumn<int>("kind"); // 0: empty path; 1: not an object; 2: null; 3: deleted model
        QTest::addColumn<QString>("diagnostic");
        QTest::newRow("empty") << 0 << QString();
        QTest::newRow("not an object") << 1 << "First item in object-path not an object pointer";
        QTest::newRow("null") << 2 << "First item in object-path should not be a null";
        QTest::newRow("deleted") << 3 << "Could not find PGModel";
    }

    void brokenPathsGoNowhere()
    {
        QFETCH(int, kind);
        QFETCH(QString, diagnostic);
        Vantorel window;
        FGWObjectPathList path;
        // The address is that of a living workspace; only the value type is wrong. The window
        // therefore has to look at the type before it uses the address.
        if (kind == 1)
            path << FGWObjectPathItem(FGWObjectPathItem::valueTypeFind, window.workspace, "VTWorkspace", "", 0);
        if (kind == 2)
            path << FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, qintptr(0), "PGModel", "", 0);
        // The path is built while the model lives and so keeps its address. After the delete this
        // address is stale, and the window must not follow it.
        if (kind == 3) {
            PMModel* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
            QVERIFY(model);
            path << FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, model, "PGModel", "", 0);
            QVERIFY(window.workspace->slotDelete(model, false));
            // Objects given to deleteLater() are destroyed only when their event is handled. No
            // event loop runs here, so these events are sent by hand to have the model really gone
            // before the path is used.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!diagnostic.isEmpty())
            QTest::ignoreMessage(QtDebugMsg,
                QRegularExpression(QStringLiteral("^\\[Vantorel\\]\\[\\d+\\] ") + QRegularExpression::escape(diagnostic)));
        emit window.output->signalGoTo(path);
        // An announced message is used up by the first one that matches, so the view form needs an
        // announcement of its own. An empty path writes nothing in either form.
        if (kind != 0 && kind != 3) {
            QTest::ignoreMessage(QtDebugMsg,
                QRegularExpression(QStringLiteral("^\\[Vantorel\\]\\[\\d+\\] ") + QRegularExpression::escape(diagnostic)));
        }
        // The view form writes no diagnostic for a stale path.
        emit window.output->signalGoToView(path);
    }

    // ---- about and help ---------------------------------------------------------------------

    void aboutNamesBuildAndDriverManager()
    {
        Vantorel window;
        ModalSeam::ScriptedAnswers answers;
        QString text;
        answers.push(ModalSeam::Answer::accept([&text](QDialog* dialog) {
            auto* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
            // If the dialog has other tabs than expected, the text stays empty and the pattern
            // below fails, which also avoids a cast of the wrong page.
            if (tabs->count() == 1 && tabs->tabText(0) == QLatin1String("About"))
                text = static_cast<FGWTabAbout*>(tabs->widget(0))->getText();
        }));
        bool result = false;
        QVERIFY(QMetaObject::invokeMethod(&window, "slotAbout", Q_RETURN_ARG(bool, result)));
        QVERIFY(result);
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("About..."));
        // The build time has the form of __DATE__ and __TIME__, where a day below ten is padded
        // with a space. The part "[ \d]\d" takes both " 5" and "15".
        QVERIFY2(QRegularExpression(QStringLiteral("^Vantorel v4\\.3<br/>.+<br/> <br/>Build: \\w{3} [ \\d]\\d \\d{4} "
                                                   "\\d\\d:\\d\\d:\\d\\d with unixODBC \\(unicode\\)$"))
                     .match(text)
                     .hasMatch(),
            qPrintable(text));
    }

    void helpStartsViewerWithContents()
    {
        QVERIFY(QFile::exists(buildHelpContents()));
        HelpWindow window;
        window.program = buildHelpProgram();
        window.contents = buildHelpContents();
        ModalSeam::ScriptedAnswers answers;
        invoke(&window, "slotHelp");
        QVERIFY(window.helpProcess);
        QCOMPARE(window.helpProcess->program(), buildHelpProgram());
        // No editor is open, so there is no page to ask for and the contents file is the only
        // argument.
        QCOMPARE(window.helpProcess->arguments(), QStringList({buildHelpContents()}));
        QCOMPARE(window.helpProcess->state(), QProcess::Running);
        // The process object is used again for a restart, so its pointer cannot tell a running
        // viewer from a restarted one. The process id can: it must stay the same after the second
        // request and change after the kill.
        const qint64 pid = window.helpProcess->processId();

        // A second request while the viewer shows keeps the same viewer.
        QProcess* first = window.helpProcess;
        invoke(&window, "slotHelp");
        QCOMPARE(window.helpProcess, first);
        QCOMPARE(window.helpProcess->processId(), pid);

        // Once closed, the same process object starts the viewer again.
        first->kill();
        // QProcess learns of the end only while it waits or handles events. Without the wait its
        // state would still be Running, and the next request could take the viewer for open.
        QVERIFY(first->waitForFinished(10000));
        invoke(&window, "slotHelp");
        QCOMPARE(window.helpProcess, first);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(first->processId() != pid);
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        QCOMPARE(answers.requests().size(), 0);
    }

    void helpThatCannotStartWarns()
    {
        HelpWindow window;
        // A path to no existing program makes the start fail.
        window.program = vttest::buildDir() + QStringLiteral("/bin/no-such-viewer");
        window.contents = buildHelpContents();
        ModalSeam::ScriptedAnswers answers;
        invoke(&window, "slotHelp");
        // A failed start leaves no process object behind. A later request therefore begins from
        // nothing and can succeed, as shown at the end of the test.
        QVERIFY(!window.helpProcess);
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Vantorel"));
        QCOMPARE(answers.requests().at(0).text,
            QStringLiteral("Failed to execute hkHelp.\n\nPlease refer to the documentation in the installation "
                           "directory or application distribution."));
        // The next request builds a new process object.
        window.program = buildHelpProgram();
        invoke(&window, "slotHelp");
        QVERIFY(window.helpProcess);
        QCOMPARE(window.helpProcess->state(), QProcess::Running);
        window.helpProcess->kill();
        QVERIFY(window.helpProcess->waitForFinished(10000));
    }

    void helpPathsAreInTheInstallTree()
    {
        Vantorel window;
        // The root is the parent of the running program's directory: from "/x/bin" comes
        // "/x/bin/..", which cleanPath() shortens to "/x". A plain Vantorel is used here because
        // HelpWindow overrides both paths.
        const QString root = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        QCOMPARE(window.getHelpProgram(), root + QStringLiteral("/bin/hkHelp"));
        QCOMPARE(window.getHelpContents(), root + QStringLiteral("/share/vantorel/help/vantorel.cnt"));
    }

    // ---- updates ----------------------------------------------------------------------------

    void noUpdateSourceOffersNothing()
    {
        int asked = 0;
        // The checker is shared by the whole process, so the earlier one is kept and set back at
        // the end. It is replaced before the window exists and says that an update is there. If it
        // were ever asked, an offer would follow and the count would show it.
        const Updater::Updater::Checker previous = Updater::Updater::setChecker(
            [&asked](const QString&, const Version&) {
                ++asked;
                return true;
            });
        Vantorel window;
        ModalSeam::ScriptedAnswers answers;
        invoke(&window, "checkForUpdates");
        // Lets anything that the check has put into the event queue run before the counts are
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(asked, 0);
        QCOMPARE(answers.requests().size(), 0);
        Updater::Updater::setChecker(previous);
    }

    void updateOffer_data()
    {
        QTest::addColumn<bool>("silent");
        // The buttons are pressed in the order of the questions: the update offer first, unless
        // the update is silent, then the question about saving.
        QTest::addColumn<QList<int>>("answers"); // standard buttons
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("asked");
        const QString offer = QStringLiteral("A new update is available for Vantorel. Do you want to install the "
                                             "update now?\nIf you select No, the update will be installed the next "
                                             "time you start Vantorel.");
        const QString save = QStringLiteral("save");
        // The save question of the modified file: No loses the changes, Cancel keeps the file.
        QTest::newRow("accepted") << false << QList<int>({QMessageBox::Yes, QMessageBox::No}) << 57
                                  << QStringList({offer, save});
        // A silent update leaves out the offer, so the only question is the one about the modified
        // file.
        QTest::newRow("silent") << true << QList<int>({QMessageBox::No}) << 57 << QStringList({save});
        QTest::newRow("declined") << false << QList<int>({QMessageBox::No}) << 1 << QStringList({offer});
        QTest::newRow("close cancelled") << false << QList<int>({QMessageBox::Yes, QMessageBox::Cancel}) << 1
                                         << QStringList({offer, save});
    }

    void updateOffer()
    {
        QFETCH(bool, silent);
        QFETCH(QList<int>, answers);
        QFETCH(int, exitCode);
        QFETCH(QStringList, asked);
        // Both settings are written before the window is built, so they are in place when its
        // check at startup runs. Without a source no check would be made, as
        // noUpdateSourceOffersNothing shows.
        QSettings().setValue(QStringLiteral("Updater/Source"), QStringLiteral("test-source"));
        QSettings().setValue(QStringLiteral("Updater/Silent"), silent);
        QString checkedSource;
        Vantorel window;
        // The window checks once, shortly after it starts. A program that goes on running after
        // the offer (its file still open) is ended then; one that leaves for the update has asked
        // the loop to end with 57.
        const Updater::Updater::Checker previous
            = Updater::Updater::setChecker([&checkedSource, &window](const QString& source, const Version&) {
                  checkedSource = source;
                  // A timer of 0 ms fires only after the checker has returned and the event loop
                  // has control again. By then a workspace closed for the update has no children,
                  // and the code 57 is left alone. One that still holds its file ends the loop
                  // with 1.
                  QTimer::singleShot(0, &window, [&window] {
                      if (!window.workspace->getChildren().empty())
                          QCoreApplication::exit(1);
                  });
                  return true;
              });

        SQLFile* file = window.workspace->addSQLFile(QString());
        QVERIFY(file->slotOpenEditor());
        file->setSQL(QStringLiteral("select 1;\n"));
        // The change makes closing the workspace ask about the file, which gives the rows a save
        // question to answer with No or Cancel.
        file->setModified(true);
        // Only the file is asked about; the workspace itself holds nothing to save.
        window.workspace->setModified(false);

        ModalSeam::ScriptedAnswers scripted;
        for (int answer : answers)
            scripted.push(ModalSeam::Answer::button(QMessageBox::StandardButton(answer)));
        // If the loop is ended by nothing else, the guard ends it after 60 seconds with -1. No row
        // expects this code, so a hang becomes a failed comparison.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        guard.start(60000);
        const int code = QCoreApplication::exec();
        guard.stop();
        QCOMPARE(code, exitCode);
        QCOMPARE(checkedSource, QStringLiteral("test-source"));
        // The save question names the file, so it is shortened to "save". The offer is compared in
        // full. Comparing the lists also checks the number and the order of the questions.
        QStringList texts;
        for (const ModalSeam::Request& request : scripted.requests())
            texts << (request.text.startsWith(QLatin1String("Save changes to ")) ? QStringLiteral("save")
                                                                                 : request.text);
        QCOMPARE(texts, asked);
        // Leaving for the update closed the workspace; staying kept the file.
        const size_t children = window.workspace->getModels(QString(), QString(), QString(), 1).size();
        // With 57 the workspace has closed and holds nothing. Declined or cancelled, it still
        // holds the one file.
        QCOMPARE(children, size_t(exitCode == 57 ? 0 : 1));

        // Clearing drops the earlier questions, so the count starts from 0. The signal is sent by
        // hand, since the check at startup has already taken place.
        if (exitCode != 57) {
            // The program listens again: a later offer is asked about once more.
            scripted.clear();
            emit Updater::Updater::instance()->updateAvailable();
            QCOMPARE(scripted.requests().size(), 1);
        }
        // The checker set above refers to local variables of this function, so it must not stay in
        // force after the function returns.
        Updater::Updater::setChecker(previous);
    }
};

// The test class is declared in a source file and not in a header, so the code that moc generates
// for it has to be included here, after the class.
VT_TEST_MAIN(TestVantorelCommands)
#include "tst_vantorelcommands.moc"
