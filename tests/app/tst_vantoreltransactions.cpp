// The transaction of a project's connection, driven through the main window as a user drives it:
// Execute, the Browser's Disconnect and Connect, Commit, Quit, and the SQL file editor's runs on
// the test servers. A run followed by Disconnect and Connect runs again; a statement that fails
// shows the database's reason (and a run that stops says what it left); DDL opens a transaction
// that Commit makes visible, and Disconnect and Quit ask about one that holds changes; typed
// COMMIT, ROLLBACK and BEGIN end and begin the transaction and the next run works; a session that the
// server ended is told lost once, by Commit, Disconnect or Quit; a statement still running is
// stopped only once the user agrees.
#include "VtTest.h"

#include "FGWListBoxOutput.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixMessageOutput.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLTable.h"
#include "SQLThread.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "VTOutput.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>

#include <memory>

using namespace sessionhelpers;

namespace {

const QString kOpenTransaction = QStringLiteral("Open transaction");
const QString kRunningStatement = QStringLiteral("Running statement");

// Answers the questions of a session: about an open transaction from a list of choices (as Escape
// would, Cancel, once it is used up); Commit and Rollback's own confirmation with "&Ok"; every
// save question with `saveAnswer` (No unless set). Anything else is recorded and answered as Escape would.
class Questions
{
public:
    Questions()
    {
        previous = ModalSeam::setHandler([this](const ModalSeam::Request& request) { return answer(request); });
    }
    ~Questions() { ModalSeam::setHandler(previous); }

    QList<int> choices;
    QList<ModalSeam::Request> asked; // the questions about an open transaction
    QList<int> stopChoices; // for the questions about a running statement (Cancel once used up)
    QList<ModalSeam::Request> stopsAsked;
    QList<ModalSeam::Request> others;
    QMessageBox::StandardButton saveAnswer = QMessageBox::No;
    QStringList saves; // the save questions

private:
    ModalSeam::Answer answer(const ModalSeam::Request& request)
    {
        if (request.kind == ModalSeam::KindMessage
            && request.text.startsWith(QLatin1String("Save changes"))) {
            saves.append(request.text);
            return ModalSeam::Answer::button(saveAnswer);
        }
        if (request.kind == ModalSeam::KindChoice && request.title == kOpenTransaction) {
            asked.append(request);
            return choices.isEmpty() ? ModalSeam::Answer() : ModalSeam::Answer::choice(choices.takeFirst());
        }
        if (request.kind == ModalSeam::KindChoice && request.title == kRunningStatement) {
            stopsAsked.append(request);
            return stopChoices.isEmpty() ? ModalSeam::Answer()
                                         : ModalSeam::Answer::choice(stopChoices.takeFirst());
        }
        if (request.kind == ModalSeam::KindChoice
            && (request.title == QLatin1String("Commit transaction")
                || request.title == QLatin1String("Rollback transaction")))
            return ModalSeam::Answer::choice(0);
        others.append(request);
        return ModalSeam::Answer();
    }

    ModalSeam::Handler previous;
};

// Triggers the entry of the model's context menu (as the Browser shows it) with the text; an
// entry that removes the model runs once the menu has returned, from the event loop.
bool triggerMenu(MVCModel* model, QWidget* parent, const QString& text)
{
    std::unique_ptr<QMenu> menu(model->getContextMenu(parent));
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            menu.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            return true;
        }
    }
    return false;
}

} // namespace

class TestVantorelTransactions : public QObject
{
    Q_OBJECT

    QString dir;

    // A project of the window's workspace on the data source, connected through its context menu,
    // with an SQL file whose editor is the current page.
    VTProject* openProject(Vantorel* window, const vttest::DataSource& ds, SQLFileEditor** editor)
    {
        VTProject* project = window->workspace->addProject(QString());
        project->setName(QStringLiteral("Shop"));
        project->setDSN(ds.dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        if (!triggerMenu(project, window, QStringLiteral("&Connect...")) || !project->getConnection()->getIsConnected())
            return nullptr;
        const QString name = dir + QStringLiteral("/queries.sql");
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write("select 1;\n");
        file.close();
        SQLFile* sqlFile = project->getNewSQLFile(name);
        if (!sqlFile->slotOpenEditor())
            return nullptr;
        *editor = sqlFile->getSQLFileEditor();
        window->tabWidget->setCurrentPage(*editor);
        return window->getSQLFileEditor() == *editor ? project : nullptr;
    }

    // Runs the text through the window's Execute and waits for the end of the run.
    static bool run(Vantorel* window, SQLFileEditor* editor, const QString& text)
    {
        bool ended = false;
        const auto connection = QObject::connect(editor, &SQLFileEditor::signalFinishedQuery, editor,
            [&ended](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        editor->setSQL(text);
        if (window->actionExecute->isEnabled())
            window->actionExecute->trigger();
        const bool done = QTest::qWaitFor([&ended] { return ended; }, 60000);
        QObject::disconnect(connection);
        return done;
    }

    static QString cell(SQLFileEditor* editor, int row, int column)
    {
        return editor->getResultTable()->model()->index(row, column).data().toString();
    }

    // The first value of a query on the second session, whose transaction then ends so that it
    // holds nothing and sees the next commit.
    static QString seen(SQLConnection* second, const QString& sql)
    {
        const QString value = first(second->getConnection(), sql);
        second->getConnection()->doRollback();
        return value;
    }

    static bool connectSecond(SQLConnection* second, const vttest::DataSource& ds)
    {
        second->setDSN(ds.dsn);
        second->setUID(ds.user);
        second->setPWD(ds.password);
        second->slotConnect();
        return second->getConnection()->getIsConnected();
    }

    // A new empty table on the data source, made and committed on the second session.
    static bool newTable(SQLConnection* second, const QString& name)
    {
        OdixConnection* c = second->getConnection();
        execute(c, QStringLiteral("DROP TABLE IF EXISTS ") + name);
        const bool made = execute(c, QStringLiteral("CREATE TABLE %1 (a INTEGER)").arg(name));
        return c->doCommit() && made;
    }

    static void dropTable(SQLConnection* second, const QString& name)
    {
        second->getConnection()->doRollback();
        execute(second->getConnection(), QStringLiteral("DROP TABLE IF EXISTS ") + name);
        second->getConnection()->doCommit();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));
        QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    // Execute, Disconnect, Connect, Execute: the connection comes back and runs again; a
    // transaction of queries only is rolled back without a question, and nothing fails.
    void connectAgainAfterRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
    }

    void connectAgainAfterRun()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Questions questions;
        Vantorel window;
        SQLFileEditor* editor = nullptr;
        VTProject* project = openProject(&window, ds, &editor);
        QVERIFY(project);
        OdixMessageOutput* odbcPage = window.output->pageODBC;
        for (int round = 0; round < 3; ++round) {
            QVERIFY(window.actionExecute->isEnabled());
            QVERIFY(run(&window, editor, QStringLiteral("select 42 as answer")));
            QCOMPARE(editor->getRunFailures(), 0);
            QCOMPARE(cell(editor, 0, 0), QStringLiteral("42"));
            // Queries opened the transaction.
            QVERIFY(window.actionCommit->isEnabled());
            QVERIFY(window.actionRollback->isEnabled());

            const int odbcRows = odbcPage->rowCount();
            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Disconnect")));
            QVERIFY(!project->getConnection()->getIsConnected());
            QCOMPARE(odbcPage->rowCount(), odbcRows);
            QVERIFY(!window.actionExecute->isEnabled());
            QVERIFY(!window.actionCommit->isEnabled());

            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Connect...")));
            QVERIFY(project->getConnection()->getIsConnected());
            QVERIFY(!window.actionCommit->isEnabled());
        }
        QVERIFY(questions.asked.isEmpty());
        QVERIFY(questions.others.isEmpty());
    }

    // A statement the database refuses shows the database's SQLSTATE and text, once: below the
    // result, in the status bar, on the General and on the ODBC page. A statement that cannot even
    // be prepared ends the run, which says how many statements it did not run.
    void prepareErrorShowsDriverText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("ending");
        const QString stopping = QStringLiteral("select * from nosuchtable;\ninsert into vt_tx_err values (1);\n"
                                                "insert into vt_tx_err values (2);\n");
        const QString stopped = QStringLiteral("Run stopped: 2 statement(s) not run.");
        QTest::newRow("SQLite") << QStringLiteral("sqlite") << stopping << QStringLiteral("HY000")
                                << QStringLiteral("no such table: nosuchtable") << stopped;
        QTest::newRow("MariaDB") << QStringLiteral("maria") << stopping << QStringLiteral("42S02")
                                 << QStringLiteral("nosuchtable' doesn't exist") << stopped;
        // PostgreSQL's driver meets the error when the statement executes; the run would go on.
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << QStringLiteral("select * from nosuchtable")
                                    << QStringLiteral("42P01")
                                    << QStringLiteral("relation \"nosuchtable\" does not exist") << QString();
    }

    void prepareErrorShowsDriverText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        QFETCH(QString, state);
        QFETCH(QString, reason);
        QFETCH(QString, ending);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_err")));
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            VTProject* project = openProject(&window, ds, &editor);
            QVERIFY(project);
            OdixMessageOutput* odbcPage = window.output->pageODBC;
            const int odbcRows = odbcPage->rowCount();
            const int generalRows = window.output->pageGeneral->topLevelItemCount();
            QVERIFY(run(&window, editor, script));

            QCOMPARE(editor->getRunFailures(), 1);
            const QString below = editor->getErrorView()->toPlainText();
            QVERIFY2(below.contains(QLatin1Char('[') + state + QLatin1Char(']')) && below.contains(reason)
                    && below.count(reason) == 1 && below.endsWith(ending),
                qPrintable(below));
            const QString status = window.labelMessage->text();
            QVERIFY2(status.contains(QLatin1Char('[') + state + QLatin1Char(']')) && status.contains(reason)
                    && status.endsWith(ending),
                qPrintable(status));
            QCOMPARE(odbcPage->rowCount(), odbcRows + 1);
            QCOMPARE(odbcPage->item(odbcRows, 1)->text(), state);
            QVERIFY2(odbcPage->item(odbcRows, 3)->text().contains(reason), qPrintable(odbcPage->item(odbcRows, 3)->text()));
            int mentions = 0;
            for (int i = generalRows; i < window.output->pageGeneral->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = window.output->pageGeneral->topLevelItem(i);
                for (int column = 0; column < item->columnCount(); ++column)
                    mentions += item->text(column).contains(reason) ? 1 : 0;
            }
            QCOMPARE(mentions, 1);

            // The statements after it did not run, and the next run works.
            QVERIFY(run(&window, editor, QStringLiteral("select count(*) from vt_tx_err")));
            QCOMPARE(editor->getRunFailures(), 0);
            QCOMPARE(cell(editor, 0, 0), QStringLiteral("0"));
            QVERIFY(questions.asked.isEmpty());
        }
        dropTable(&second, QStringLiteral("vt_tx_err"));
    }

    // PostgreSQL, autocommit off: a CREATE TABLE opens the transaction, Commit makes the table
    // visible to another session. Disconnect and Quit with changes open ask whether to commit,
    // roll back or cancel, and each answer does what it says.
    void ddlCanBeCommitted()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        dropTable(&second, QStringLiteral("vt_tx_ddl"));
        const QString tables = QStringLiteral("select count(*) from pg_tables where tablename = 'vt_tx_ddl'");
        const QString rows = QStringLiteral("select count(*) from vt_tx_ddl");
        Questions questions;
        auto* window = new Vantorel();
        SQLFileEditor* editor = nullptr;
        VTProject* project = openProject(window, ds, &editor);
        QVERIFY(project);
        OdixConnection* connection = project->getConnection();

        QVERIFY(!window->actionCommit->isEnabled());
        QVERIFY(run(window, editor, QStringLiteral("create table vt_tx_ddl (a int);")));
        QCOMPARE(editor->getRunFailures(), 0);
        QVERIFY(window->actionCommit->isEnabled());
        QVERIFY(window->actionRollback->isEnabled());
        QCOMPARE(seen(&second, tables), QStringLiteral("0"));
        window->actionCommit->trigger();
        QVERIFY(!window->actionCommit->isEnabled());
        QCOMPARE(seen(&second, tables), QStringLiteral("1"));

        // Disconnect: Cancel keeps the connection and its transaction.
        QVERIFY(run(window, editor, QStringLiteral("insert into vt_tx_ddl values (1)")));
        QVERIFY(window->actionCommit->isEnabled());
        questions.choices = {2};
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Disconnect")));
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.at(0).buttonTexts, QStringList({"&Commit", "&Rollback", "&Cancel"}));
        QCOMPARE(questions.asked.at(0).escapeChoice, 2);
        QVERIFY(connection->getIsConnected());
        QVERIFY(window->actionCommit->isEnabled());
        QVERIFY(window->actionExecute->isEnabled());
        // Rollback throws the row away.
        questions.choices = {1};
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Disconnect")));
        QCOMPARE(questions.asked.size(), 2);
        QVERIFY(!connection->getIsConnected());
        QCOMPARE(seen(&second, rows), QStringLiteral("0"));
        // Commit keeps it.
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Connect...")));
        QVERIFY(run(window, editor, QStringLiteral("insert into vt_tx_ddl values (2)")));
        questions.choices = {0};
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Disconnect")));
        QCOMPARE(questions.asked.size(), 3);
        QVERIFY(!connection->getIsConnected());
        QCOMPARE(seen(&second, rows), QStringLiteral("1"));

        // Quit: Cancel keeps the window, the project and its connection.
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Connect...")));
        QVERIFY(run(window, editor, QStringLiteral("insert into vt_tx_ddl values (3)")));
        questions.choices = {2};
        window->actionQuit->trigger();
        QCOMPARE(questions.asked.size(), 4);
        QCOMPARE(window->workspace->getChildren().size(), size_t(1));
        QVERIFY(connection->getIsConnected());
        QVERIFY(window->actionCommit->isEnabled());
        QCOMPARE(seen(&second, rows), QStringLiteral("1"));
        // Rollback, and the window closes its workspace.
        questions.choices = {1};
        window->actionQuit->trigger();
        QCOMPARE(questions.asked.size(), 5);
        QVERIFY(window->workspace->getChildren().empty());
        QCOMPARE(seen(&second, rows), QStringLiteral("1"));
        delete window;

        // Quit with Commit keeps the work.
        window = new Vantorel();
        project = openProject(window, ds, &editor);
        QVERIFY(project);
        QVERIFY(run(window, editor, QStringLiteral("insert into vt_tx_ddl values (4)")));
        questions.choices = {0};
        window->actionQuit->trigger();
        QCOMPARE(questions.asked.size(), 6);
        QVERIFY(window->workspace->getChildren().empty());
        QCOMPARE(seen(&second, rows), QStringLiteral("2"));
        delete window;
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        dropTable(&second, QStringLiteral("vt_tx_ddl"));
    }

    // The Browser's Remove of a connected project ends its session as Disconnect does: changes
    // still open are asked about (Cancel keeps the project, its connection and its transaction;
    // Commit keeps the work), and a file or the project with unsaved changes asks before it goes
    // (Cancel keeps the project too, and its transaction open: nothing is done before every
    // question is answered). Then the project leaves the workspace, which has changed.
    void removeAsksAsDisconnect()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_remove")));
        const QString rows = QStringLiteral("select count(*) from vt_tx_remove");
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            QPointer<VTProject> project = openProject(&window, ds, &editor);
            QVERIFY(project);
            OdixConnection* connection = project->getConnection();
            auto* file = qobject_cast<SQLFile*>(project->getChildren().front());
            QVERIFY(file);
            QVERIFY(run(&window, editor, QStringLiteral("insert into vt_tx_remove values (1)")));
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(window.actionCommit->isEnabled());
            window.workspace->setModified(false);

            // Cancel: all stays as it was.
            questions.choices = {2};
            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Remove")));
            QCOMPARE(questions.asked.size(), 1);
            QCOMPARE(questions.asked.at(0).buttonTexts, QStringList({"&Commit", "&Rollback", "&Cancel"}));
            QCOMPARE(questions.asked.at(0).escapeChoice, 2);
            QVERIFY(project);
            QCOMPARE(window.workspace->getChildren().size(), size_t(1));
            QVERIFY(connection->getIsConnected());
            QVERIFY(window.actionCommit->isEnabled());
            QCOMPARE(seen(&second, rows), QStringLiteral("0"));
            QVERIFY(questions.saves.isEmpty());

            // Commit, then Cancel to saving the changed file: nothing is committed, and the
            // project stays with its connection and its transaction.
            file->setModified(true);
            questions.choices = {0};
            questions.saveAnswer = QMessageBox::Cancel;
            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Remove")));
            QCOMPARE(questions.asked.size(), 2);
            QCOMPARE(seen(&second, rows), QStringLiteral("0"));
            QCOMPARE(questions.saves, QStringList({"Save changes to queries.sql?"}));
            QVERIFY(project);
            QCOMPARE(window.workspace->getChildren().size(), size_t(1));
            QVERIFY(connection->getIsConnected());
            QCOMPARE(connection->getTransactionState(), OdixConnection::TransactionChanges);
            QVERIFY(window.actionCommit->isEnabled());
            QVERIFY(file->getEditor());
            QVERIFY(!window.workspace->getModified());

            // Commit, and No to saving: the work is kept, and the project goes with its connection.
            questions.choices = {0};
            questions.saveAnswer = QMessageBox::No;
            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Remove")));
            QCOMPARE(questions.asked.size(), 3);
            QCOMPARE(seen(&second, rows), QStringLiteral("1"));
            // The file, then the project, which changed when the file was added.
            QCOMPARE(questions.saves.mid(1),
                QStringList({"Save changes to queries.sql?", "Save changes to Shop?"}));
            QVERIFY(!project);
            QVERIFY(window.workspace->getChildren().empty());
            QVERIFY(window.workspace->getModified());
            // The closed page goes once the events are through.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QCOMPARE(window.tabWidget->count(), 0);
            window.workspace->setModified(false);
        }
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        dropTable(&second, QStringLiteral("vt_tx_remove"));
    }

    // A commit that the database refuses (a deferred unique key broken) is shown in a warning box
    // titled with the program's name.
    void failedCommitIsShown()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        OdixConnection* c = second.getConnection();
        execute(c, QStringLiteral("DROP TABLE IF EXISTS vt_tx_deferred"));
        QVERIFY(execute(c,
            QStringLiteral("CREATE TABLE vt_tx_deferred (a INTEGER UNIQUE DEFERRABLE INITIALLY DEFERRED)")));
        QVERIFY(execute(c, QStringLiteral("INSERT INTO vt_tx_deferred VALUES (1)")));
        QVERIFY(c->doCommit());
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            VTProject* project = openProject(&window, ds, &editor);
            QVERIFY(project);
            QVERIFY(run(&window, editor, QStringLiteral("insert into vt_tx_deferred values (1)")));
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(window.actionCommit->isEnabled());
            window.actionCommit->trigger();
            QCOMPARE(questions.others.size(), 1);
            const ModalSeam::Request box = questions.others.takeFirst();
            QCOMPARE(box.kind, ModalSeam::KindMessage);
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QStringLiteral("Vantorel"));
            QCOMPARE(box.text, QStringLiteral("The transaction could not be committed."));
            QCOMPARE(
                seen(&second, QStringLiteral("select count(*) from vt_tx_deferred")), QStringLiteral("1"));
            project->getConnection()->doRollback();
            questions.choices = {1};
            window.actionQuit->trigger();
            QVERIFY(window.workspace->getChildren().empty());
        }
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        dropTable(&second, QStringLiteral("vt_tx_deferred"));
    }

    // The server ends the session under a transaction that holds changes (another session's
    // pg_terminate_backend): Commit says that the transaction was not committed and is lost (the
    // driver answers the commit with success), once: Disconnect then says nothing more. A loss
    // that a failed statement met, which nothing has told yet, Disconnect tells instead of
    // asking; after a new connect the session works again.
    void commitAfterSessionEnded()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_lost")));
        const QString rows = QStringLiteral("select count(*) from vt_tx_lost");
        Questions questions;
        Vantorel* window = new Vantorel();
        SQLFileEditor* editor = nullptr;
        VTProject* project = openProject(window, ds, &editor);
        QVERIFY(project);
        OdixConnection* connection = project->getConnection();
        // Changes open, then the server ends the session.
        const auto endSession = [&]() {
            if (!run(window, editor,
                    QStringLiteral("select pg_backend_pid();\ninsert into vt_tx_lost values (1);")))
                return false;
            const QString pid = cell(editor, 0, 0);
            if (editor->getRunFailures() != 0 || pid.toInt() <= 0 || !window->actionCommit->isEnabled())
                return false;
            seen(&second, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
            return QTest::qWaitFor([&]() {
                return seen(&second,
                           QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid))
                    == QLatin1String("0");
            });
        };
        const QString lost
            = QStringLiteral("The connection to %1 has been lost: the transaction was not committed, "
                             "and its changes are lost.")
                  .arg(ds.dsn);

        QVERIFY(endSession());
        window->actionCommit->trigger();
        QCOMPARE(questions.others.size(), 1);
        ModalSeam::Request box = questions.others.takeFirst();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, lost);
        QVERIFY(connection->getIsLost());
        QCOMPARE(seen(&second, rows), QStringLiteral("0"));
        // Nothing is left to commit: the Commit and Rollback commands go, and Disconnect, which
        // the loss was told already, asks and tells nothing.
        QVERIFY(!window->actionCommit->isEnabled());
        QVERIFY(!window->actionRollback->isEnabled());
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Disconnect")));
        QVERIFY(questions.asked.isEmpty());
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        QVERIFY(!connection->getIsConnected());

        // Connected again, a statement meets the end of the session: Disconnect tells the loss
        // instead of asking, and the connection goes.
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Connect...")));
        QVERIFY(!connection->getIsLost());
        QVERIFY(endSession());
        QVERIFY(run(window, editor, QStringLiteral("select 1;")));
        QCOMPARE(editor->getRunFailures(), 1);
        QVERIFY(connection->getIsLost());
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Disconnect")));
        QVERIFY(questions.asked.isEmpty());
        QCOMPARE(questions.others.size(), 1);
        box = questions.others.takeFirst();
        QCOMPARE(box.title, QStringLiteral("Open transaction"));
        QCOMPARE(box.text,
            QStringLiteral(
                "The connection to Shop has been lost: the changes of its transaction were not committed "
                "and are lost."));
        QVERIFY(!connection->getIsConnected());

        // Connected again, the session works. Quit after another end of it, which nothing has met
        // yet, asks; Commit says that the work is lost, and the window closes.
        QVERIFY(triggerMenu(project, window, QStringLiteral("&Connect...")));
        QVERIFY(!connection->getIsLost());
        QVERIFY(endSession());
        questions.choices = {0};
        window->actionQuit->trigger();
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.others.size(), 1);
        QCOMPARE(questions.others.takeFirst().text, lost);
        QVERIFY(window->workspace->getChildren().empty());
        delete window;
        QCOMPARE(seen(&second, rows), QStringLiteral("0"));
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        dropTable(&second, QStringLiteral("vt_tx_lost"));
    }

    // PostgreSQL aborts a transaction in which a statement fails outside a savepoint (its driver
    // runs none for a statement that begins with END, ABORT, ROLLBACK ...): Commit says that the
    // server rolled it back, which statement failed and what was lost, and ends it (Commit and
    // Rollback are disabled, nothing is committed); so do a typed COMMIT and Disconnect, which
    // then asks nothing. A typed ROLLBACK ends it, and Commit commits what follows.
    void commitAfterServerRolledBack()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_rolledback")));
        const QString rows = QStringLiteral("select count(*) from vt_tx_rolledback");
        const QString rolledBack = QStringLiteral(
            "The server rolled back the transaction on %1 when a statement failed in it (%2): what the %3 "
            "statement(s) before it did is lost, and nothing was committed.");
        Questions questions;
        Vantorel window;
        SQLFileEditor* editor = nullptr;
        VTProject* project = openProject(&window, ds, &editor);
        QVERIFY(project);
        OdixConnection* connection = project->getConnection();

        // Commit.
        QVERIFY(
            run(&window, editor, QStringLiteral("insert into vt_tx_rolledback values (1);\nend garbage;")));
        QCOMPARE(editor->getRunFailures(), 1);
        QVERIFY(window.actionCommit->isEnabled());
        QVERIFY(connection->getIsRolledBack());
        window.actionCommit->trigger();
        QCOMPARE(questions.others.size(), 1);
        ModalSeam::Request box = questions.others.takeFirst();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, rolledBack.arg(ds.dsn, QStringLiteral("end garbage"), QStringLiteral("1")));
        QVERIFY(!window.actionCommit->isEnabled());
        QVERIFY(!window.actionRollback->isEnabled());
        QVERIFY(!connection->getIsRolledBack());
        QCOMPARE(seen(&second, rows), QStringLiteral("0"));

        // A typed COMMIT fails with the same text, below the result; the next run works.
        QVERIFY(run(&window, editor,
            QStringLiteral(
                "insert into vt_tx_rolledback values (2);\ninsert into vt_tx_rolledback values (3);\n"
                "rollback garbage;\ncommit;\n")));
        QCOMPARE(editor->getRunFailures(), 2);
        QVERIFY2(editor->getErrorView()->toPlainText().contains(
                     rolledBack.arg(ds.dsn, QStringLiteral("rollback garbage"), QStringLiteral("2"))),
            qPrintable(editor->getErrorView()->toPlainText()));
        QVERIFY(!window.actionCommit->isEnabled());
        QCOMPARE(seen(&second, rows), QStringLiteral("0"));
        QVERIFY(run(&window, editor, QStringLiteral("select count(*) from vt_tx_rolledback")));
        QCOMPARE(editor->getRunFailures(), 0);
        QCOMPARE(cell(editor, 0, 0), QStringLiteral("0"));

        // A typed ROLLBACK ends it: Commit commits what follows.
        QVERIFY(run(&window, editor,
            QStringLiteral("insert into vt_tx_rolledback values (4);\nabort garbage;\nrollback;\n"
                           "insert into vt_tx_rolledback values (5);")));
        QCOMPARE(editor->getRunFailures(), 1);
        QVERIFY(!connection->getIsRolledBack());
        window.actionCommit->trigger();
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        QCOMPARE(seen(&second, rows), QStringLiteral("1"));

        // Disconnect tells the loss instead of asking, and rolls back.
        QVERIFY(
            run(&window, editor, QStringLiteral("insert into vt_tx_rolledback values (6);\nend garbage;")));
        QVERIFY(triggerMenu(project, &window, QStringLiteral("&Disconnect")));
        QVERIFY(questions.asked.isEmpty());
        QCOMPARE(questions.others.size(), 1);
        box = questions.others.takeFirst();
        QCOMPARE(box.title, QStringLiteral("Open transaction"));
        QCOMPARE(box.text, rolledBack.arg(ds.dsn, QStringLiteral("end garbage"), QStringLiteral("1")));
        QVERIFY(!connection->getIsConnected());
        QCOMPARE(seen(&second, rows), QStringLiteral("1"));
        dropTable(&second, QStringLiteral("vt_tx_rolledback"));
    }

    // Quit after Commit has told the loss of the session: nothing is asked or told again, and the
    // window closes whole.
    void quitAfterCommitToldLoss()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_lostonce")));
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            QPointer<VTProject> project = openProject(&window, ds, &editor);
            QVERIFY(project);
            QVERIFY(run(&window, editor,
                QStringLiteral("select pg_backend_pid();\ninsert into vt_tx_lostonce values (1);")));
            const QString pid = cell(editor, 0, 0);
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(pid.toInt() > 0);
            seen(&second, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
            QVERIFY(QTest::qWaitFor([&]() {
                return seen(&second,
                           QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid))
                    == QLatin1String("0");
            }));
            window.actionCommit->trigger();
            QCOMPARE(questions.others.size(), 1);
            QVERIFY(questions.others.takeFirst().text.startsWith(
                QStringLiteral("The connection to %1 has been lost").arg(ds.dsn)));

            window.actionQuit->trigger();
            QVERIFY(questions.asked.isEmpty());
            QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
            QVERIFY(!project);
            QVERIFY(window.workspace->getChildren().empty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QCOMPARE(seen(&second, QStringLiteral("select count(*) from vt_tx_lostonce")), QStringLiteral("0"));
        dropTable(&second, QStringLiteral("vt_tx_lostonce"));
    }

    // Quit answered Rollback after the server ended the session, which nothing has met yet: the
    // rollback fails on the dead session, the window still closes whole, and nothing is committed.
    void quitRollbackAfterSessionEnded()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_lostquit")));
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            QPointer<VTProject> project = openProject(&window, ds, &editor);
            QVERIFY(project);
            QVERIFY(run(&window, editor,
                QStringLiteral("select pg_backend_pid();\ninsert into vt_tx_lostquit values (1);")));
            const QString pid = cell(editor, 0, 0);
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(pid.toInt() > 0);
            seen(&second, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
            QVERIFY(QTest::qWaitFor([&]() {
                return seen(&second,
                           QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid))
                    == QLatin1String("0");
            }));
            questions.choices = {1};
            window.actionQuit->trigger();
            QCOMPARE(questions.asked.size(), 1);
            QVERIFY(!project);
            QVERIFY(window.workspace->getChildren().empty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QCOMPARE(seen(&second, QStringLiteral("select count(*) from vt_tx_lostquit")), QStringLiteral("0"));
        dropTable(&second, QStringLiteral("vt_tx_lostquit"));
    }

    // Quit while a statement runs after an insert: the statement is stopped only once the user
    // says so. Cancel leaves it running and the project connected; Stop, then Rollback, closes the
    // window at once and commits nothing.
    void quitAsksBeforeStoppingStatement()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_running")));
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            QPointer<VTProject> project = openProject(&window, ds, &editor);
            QVERIFY(project);
            bool inserted = false;
            connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
                inserted
                    = inserted || (type == 0 && msg.startsWith(QLatin1String("insert"), Qt::CaseInsensitive));
            });
            editor->setSQL(QStringLiteral("insert into vt_tx_running values (1);\nselect pg_sleep(60);"));
            window.actionExecute->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(inserted, 30000);
            QVERIFY(editor->getQueryRunning());
            // The stop is to cancel the sleep itself: one that reached the driver's own statements
            // around it would abort the whole transaction, which the window then tells as a loss.
            QVERIFY(QTest::qWaitFor(
                [&]() {
                    return seen(&second,
                               QStringLiteral("select count(*) from pg_stat_activity where state = 'active' "
                                              "and pid <> pg_backend_pid() and query like '%pg_sleep(60)%'"))
                        == QLatin1String("1");
                },
                30000));

            questions.stopChoices = {1};
            window.actionQuit->trigger();
            QCOMPARE(questions.stopsAsked.size(), 1);
            QVERIFY(questions.stopsAsked.at(0).text.contains(QStringLiteral("Shop")));
            QVERIFY(questions.asked.isEmpty());
            QVERIFY(project);
            QVERIFY(editor->getQueryRunning());
            QVERIFY(editor->getThread() && editor->getThread()->isRunning());
            QVERIFY(project->getConnection()->getIsConnected());

            questions.stopChoices = {0};
            questions.choices = {1};
            QElapsedTimer clock;
            clock.start();
            window.actionQuit->trigger();
            QVERIFY(clock.elapsed() < 30000);
            QCOMPARE(questions.stopsAsked.size(), 2);
            QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
            QCOMPARE(questions.asked.size(), 1);
            QVERIFY(!project);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QCOMPARE(seen(&second, QStringLiteral("select count(*) from vt_tx_running")), QStringLiteral("0"));
        dropTable(&second, QStringLiteral("vt_tx_running"));
    }

    // MariaDB commits by itself before and after DDL: a run of DDL (after an insert) and SET
    // statements leaves nothing to commit. Commit is not offered, the insert is seen by another
    // session, the server holds no transaction, and Disconnect and Quit ask nothing.
    void mariaDbDdlCommitsItself()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "maria");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_implicit")));
        dropTable(&second, QStringLiteral("vt_tx_implicit_made"));
        const QString rows = QStringLiteral("select count(*) from vt_tx_implicit");
        const QString transactions = QStringLiteral("select count(*) from information_schema.innodb_trx");
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            VTProject* project = openProject(&window, ds, &editor);
            QVERIFY(project);
            QVERIFY(run(&window, editor,
                QStringLiteral("insert into vt_tx_implicit values (1);\ncreate table vt_tx_implicit_made (a int);\n"
                               "set @answer = 42;\nset session sql_mode = 'STRICT_TRANS_TABLES';\n")));
            QVERIFY2(editor->getRunFailures() == 0, qPrintable(editor->getErrorView()->toPlainText()));
            QVERIFY(!window.actionCommit->isEnabled());
            QVERIFY(!window.actionRollback->isEnabled());
            QCOMPARE(seen(&second, rows), QStringLiteral("1"));
            QCOMPARE(seen(&second, transactions), QStringLiteral("0"));
            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Disconnect")));
            QVERIFY(!project->getConnection()->getIsConnected());
            QVERIFY(questions.asked.isEmpty());

            QVERIFY(triggerMenu(project, &window, QStringLiteral("&Connect...")));
            QVERIFY(run(&window, editor, QStringLiteral("drop table vt_tx_implicit_made;\nset @answer = 43;\n")));
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(!window.actionCommit->isEnabled());
            window.actionQuit->trigger();
            QVERIFY(window.workspace->getChildren().empty());
        }
        QVERIFY(questions.asked.isEmpty());
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        QCOMPARE(seen(&second, QStringLiteral("select count(*) from information_schema.tables where "
                                              "table_name = 'vt_tx_implicit_made'")),
            QStringLiteral("0"));
        dropTable(&second, QStringLiteral("vt_tx_implicit"));
    }

    // A typed BEGIN after a select begins a transaction as it does in the database's own client,
    // whose select would have left none open: the insert after it is held until the typed
    // ROLLBACK or COMMIT.
    void typedBeginAfterSelect_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

    void typedBeginAfterSelect()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_begin")));
        const QString rows = QStringLiteral("select count(*) from vt_tx_begin");
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            VTProject* project = openProject(&window, ds, &editor);
            QVERIFY(project);
            for (const QString& end : {QStringLiteral("rollback;"), QStringLiteral("commit;")}) {
                QVERIFY(run(&window, editor, QStringLiteral("select count(*) from vt_tx_begin;")));
                QCOMPARE(editor->getRunFailures(), 0);
                QVERIFY(window.actionCommit->isEnabled());
                const int odbcRows = window.output->pageODBC->rowCount();
                QVERIFY(run(&window, editor, QStringLiteral("BEGIN;\ninsert into vt_tx_begin values (5);\n")));
                QVERIFY2(editor->getRunFailures() == 0, qPrintable(editor->getErrorView()->toPlainText()));
                // Nor has the server a word to say ("there is already a transaction in progress").
                QCOMPARE(window.output->pageODBC->rowCount(), odbcRows);
                QVERIFY(window.actionCommit->isEnabled());
                QVERIFY(run(&window, editor, end));
                QCOMPARE(editor->getRunFailures(), 0);
                QVERIFY(!window.actionCommit->isEnabled());
                QCOMPARE(seen(&second, rows), end == QLatin1String("commit;") ? QStringLiteral("1") : QStringLiteral("0"));
            }
            // A select inside the typed transaction keeps it: the rollback takes the insert back.
            QVERIFY(run(&window, editor,
                QStringLiteral("begin;\ninsert into vt_tx_begin values (6);\nselect count(*) from vt_tx_begin;\n")));
            QCOMPARE(editor->getRunFailures(), 0);
            QCOMPARE(cell(editor, 0, 0), QStringLiteral("2"));
            QVERIFY(run(&window, editor, QStringLiteral("rollback;\nselect count(*) from vt_tx_begin;")));
            QCOMPARE(editor->getRunFailures(), 0);
            QCOMPARE(cell(editor, 0, 0), QStringLiteral("1"));
            window.actionQuit->trigger();
            QVERIFY(window.workspace->getChildren().empty());
        }
        QVERIFY(questions.asked.isEmpty());
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        dropTable(&second, QStringLiteral("vt_tx_begin"));
    }

    // A script that ends with COMMIT runs twice in a row; typed BEGIN, COMMIT and ROLLBACK end and
    // begin the transaction as the database's own client does, and Commit and Rollback follow.
    void typedCommitKeepsConnection_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
    }

    void typedCommitKeepsConnection()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        QVERIFY(newTable(&second, QStringLiteral("vt_tx_typed")));
        const QString rows = QStringLiteral("select count(*) from vt_tx_typed");
        Questions questions;
        {
            Vantorel window;
            SQLFileEditor* editor = nullptr;
            VTProject* project = openProject(&window, ds, &editor);
            QVERIFY(project);
            for (int round = 1; round <= 2; ++round) {
                QVERIFY(run(&window, editor,
                    QStringLiteral("insert into vt_tx_typed values (%1);\nselect count(*) from vt_tx_typed;\n"
                                   "commit;\n")
                        .arg(round)));
                QVERIFY2(editor->getRunFailures() == 0, qPrintable(editor->getErrorView()->toPlainText()));
                QCOMPARE(cell(editor, 0, 0), QString::number(round));
                QVERIFY(!window.actionCommit->isEnabled());
                QCOMPARE(seen(&second, rows), QString::number(round));
            }

            QVERIFY(run(&window, editor, QStringLiteral("begin;")));
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(window.actionCommit->isEnabled());
            QVERIFY(window.actionRollback->isEnabled());
            QVERIFY(run(&window, editor, QStringLiteral("insert into vt_tx_typed values (7);")));
            QVERIFY(run(&window, editor, QStringLiteral("ROLLBACK;")));
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(!window.actionCommit->isEnabled());
            QVERIFY(!window.actionRollback->isEnabled());
            QCOMPARE(seen(&second, rows), QStringLiteral("2"));

            QVERIFY(run(&window, editor,
                QStringLiteral("start transaction;\ninsert into vt_tx_typed values (3);\ncommit work;\n"
                               "insert into vt_tx_typed values (4);\n")));
            QCOMPARE(editor->getRunFailures(), 0);
            QVERIFY(window.actionCommit->isEnabled());
            QCOMPARE(seen(&second, rows), QStringLiteral("3"));
            QVERIFY(run(&window, editor, QStringLiteral("rollback;\nselect count(*) from vt_tx_typed;")));
            QCOMPARE(editor->getRunFailures(), 0);
            QCOMPARE(cell(editor, 0, 0), QStringLiteral("3"));
            // The select opened a transaction of queries only: Quit asks nothing.
            window.actionQuit->trigger();
            QVERIFY(window.workspace->getChildren().empty());
        }
        QVERIFY(questions.asked.isEmpty());
        QVERIFY2(questions.others.isEmpty(), qPrintable(questions.others.value(0).text));
        dropTable(&second, QStringLiteral("vt_tx_typed"));
    }
};

VT_TEST_MAIN(TestVantorelTransactions)
#include "tst_vantoreltransactions.moc"
