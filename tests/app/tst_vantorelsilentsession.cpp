// A project whose server stops answering in the middle of the work, on the PostgreSQL and MariaDB
// test servers: the project connects through a relay of the test's own (SilentRelay), which
// stops passing bytes once a transaction holds a change, so that a statement run then never gets
// its answer, and neither does the driver's cancel. Through the main window: Stop leaves the
// window answering input and repainting while it waits, and ends within its bound (shortened for
// the test) with the run cut off, which ends with its count; Quit, Close Workspace, the Browser's
// Remove and Disconnect write the unsaved SQL file that the user answered Save for (Disconnect,
// which closes no file, keeps it) before anything waits on the connection, end within the bound,
// and say that the transaction was not committed; a commit that the server never answers is given
// up and not reported done. The server commits nothing of it.
#include "ProgramSetUp.h"
#include "VtTest.h"
#include "PaintCounter.h"

#include "FGWListBoxOutput.h"
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixSession.h"
#include "OdixWait.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLThread.h"
#include "SessionHelpers.h"
#include "SilentRelay.h"
#include "TabWidget.h"
#include "TextEditor.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "WindowUser.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace sessionhelpers;

namespace {

// The bound of every wait on a connection in these tests (60 s in the program).
const int kBoundMs = 1000;
// What the machine may add to it, however loaded.
const int kSlackMs = 15000;

QProgressDialog* visibleProgress(const char* name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name))
            return dialog;
    }
    return nullptr;
}

QStringList pageTexts(const FGWListBoxOutput* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Quit chosen in the File menu from inside the program's own event loop, as the running program
// meets it: the loop ends when the window has quit (with 0), or after a minute (with -1).
int quitThroughMenu(Vantorel* window)
{
    QTimer::singleShot(0, window, [window] { winuser::clickFileMenu(window, window->actionQuit); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(60000);
    return QCoreApplication::exec();
}

// Answers the questions of a close: Stop for a running statement, Yes for saving `saved`, No for
// any other save, `commit` (Commit, else Cancel) for an open transaction; records the warnings.
class Questions
{
public:
    Questions()
    {
        previousMode = ModalSeam::setAnswerMode(ModalSeam::AnswerInWindow);
        previous
            = ModalSeam::setHandler([this](const ModalSeam::Request& request) { return answer(request); });
    }
    ~Questions()
    {
        ModalSeam::setHandler(previous);
        ModalSeam::setAnswerMode(previousMode);
    }

    QString saved;
    bool commit = false;
    QStringList asked; // "title: text" of every request, in order
    QStringList warnings;

private:
    ModalSeam::Answer answer(const ModalSeam::Request& request)
    {
        asked << request.title + QStringLiteral(": ") + request.text;
        if (request.kind == ModalSeam::KindChoice && request.title == QLatin1String("Running statement"))
            return ModalSeam::Answer::choice(0);
        if (request.kind == ModalSeam::KindChoice && request.title == QLatin1String("Open transaction"))
            return ModalSeam::Answer::choice(commit ? 0 : 2);
        if (request.kind == ModalSeam::KindMessage && request.text.startsWith(QLatin1String("Save changes")))
            return ModalSeam::Answer::button(
                !saved.isEmpty() && request.text.contains(saved) ? QMessageBox::Yes : QMessageBox::No);
        if (request.kind == ModalSeam::KindMessage)
            warnings << request.text;
        return ModalSeam::Answer();
    }

    ModalSeam::Handler previous;
    ModalSeam::AnswerMode previousMode = ModalSeam::AnswerAtOnce;
};


} // namespace

class TestVantorelSilentSession : public QObject
{
    Q_OBJECT

    QTemporaryDir odbc;
    QTemporaryDir files;
    std::unique_ptr<vttest::SilentRelay> relayPG;
    std::unique_ptr<vttest::SilentRelay> relayMaria;
    std::unique_ptr<SQLConnection> second;

    vttest::SilentRelay* relay(const QString& kind)
    {
        return kind == QLatin1String("pg") ? relayPG.get() : relayMaria.get();
    }

    static QString relayedSource(const QString& kind)
    {
        return kind == QLatin1String("pg") ? QStringLiteral("VantorelRelayPG")
                                           : QStringLiteral("VantorelRelayMaria");
    }

    // The window's project on the relayed data source, connected through its menu, with an SQL
    // file (saved as "-- saved") whose editor is the current page; a change made and not
    // committed in a table of its own; then the relay falls silent, the file's text is edited
    // and, with `run`, run: a statement that never gets its answer.
    struct Stuck
    {
        VTProject* project = nullptr;
        SQLFile* file = nullptr;
        SQLFileEditor* editor = nullptr;
        QString fileName;
        QPointer<SQLThread> thread;
    };

    bool startStuck(Vantorel* window, const vttest::DataSource& ds, Stuck* stuck, bool run = true)
    {
        const auto failed = [](const char* what) {
            qWarning("The session could not be set up: %s", what);
            return false;
        };
        VTProject* project = window->workspace->addProject(QString());
        project->setName(QStringLiteral("Silent"));
        project->setDSN(relayedSource(ds.kind));
        project->setUID(ds.user);
        project->setPWD(ds.password);
        const QString broken = rowmenu::brokenRule(rowmenu::chooseEntry(
            window->browser->listviewWorkspace, project->getListViewItem(), QStringLiteral("&Connect...")));
        if (!broken.isEmpty())
            return failed(qPrintable(broken));
        if (!project->getConnection()->getIsConnected())
            return failed("no connection through the relay");
        stuck->project = project;
        stuck->fileName = files.filePath(QStringLiteral("work-%1.sql").arg(ds.kind));
        QFile file(stuck->fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write("-- saved\n") != 9)
            return failed("the file was not written");
        file.close();
        stuck->file = project->getNewSQLFile(stuck->fileName);
        if (!stuck->file->slotOpenEditor())
            return failed("no editor");
        stuck->editor = stuck->file->getSQLFileEditor();
        window->tabWidget->setCurrentPage(stuck->editor);
        if (window->getSQLFileEditor() != stuck->editor)
            return failed("the editor is not the current one");

        bool ended = false;
        const auto watch = QObject::connect(stuck->editor, &SQLFileEditor::signalFinishedQuery, stuck->editor,
            [&ended](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        stuck->editor->setSQL(QStringLiteral("insert into vt_silent values (1)"));
        window->actionExecute->trigger();
        const bool inserted = QTest::qWaitFor([&ended] { return ended; }, 30000);
        QObject::disconnect(watch);
        if (!inserted || stuck->editor->getRunFailures() != 0)
            return failed(qPrintable(stuck->editor->getErrorView()->toPlainText()));
        if (!project->getConnection()->getTransactionOpen())
            return failed("no transaction");

        relay(ds.kind)->silence();
        // The user edits the text, which is not saved.
        stuck->editor->setSQL(QStringLiteral("select 1"));
        hkwidgets::TextEditor* text = stuck->editor->getEditorArea()->getShownEditor();
        if (!text)
            return failed("no text editor");
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral(" -- edited"));
        if (!stuck->file->getModified())
            return failed("the file is not modified");
        if (!run)
            return true;
        window->actionExecute->trigger();
        stuck->thread = stuck->editor->getThread();
        // Still running a while later: it has no answer.
        QTest::qWait(300);
        if (!stuck->thread || !stuck->thread->isRunning() || !stuck->editor->getQueryRunning())
            return failed("the statement ended");
        return true;
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        OdixConnection::setEndWaitMilliseconds(kBoundMs);
        if (!vttest::dataSource(QStringLiteral("pg")).valid()
            || !vttest::dataSource(QStringLiteral("maria")).valid())
            return;
        relayPG
            = std::make_unique<vttest::SilentRelay>(quint16(qEnvironmentVariableIntValue("VT_TEST_PG_PORT")));
        relayMaria = std::make_unique<vttest::SilentRelay>(
            quint16(qEnvironmentVariableIntValue("VT_TEST_MARIA_PORT")));
        QVERIFY(relayPG->isListening() && relayMaria->isListening());
        QVERIFY(odbc.isValid() && files.isValid());
        QVERIFY(vttest::SilentRelay::writeOdbcFiles(odbc.path(),
            {{QStringLiteral("VantorelTestPG"), relayedSource(QStringLiteral("pg")), relayPG->port()},
                {QStringLiteral("VantorelTestMaria"), relayedSource(QStringLiteral("maria")),
                    relayMaria->port()}}));
        // Before any ODBC call of the process: the driver manager reads these files.
        qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
        qputenv("ODBCINI", QFile::encodeName(odbc.filePath(QStringLiteral("user-odbc.ini"))));
    }

    void init()
    {
        vttest::freshHome();
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        second = std::make_unique<SQLConnection>();
        second->setDSN(ds.dsn);
        second->setUID(ds.user);
        second->setPWD(ds.password);
        second->slotConnect();
        QVERIFY(second->getConnection()->getIsConnected());
        OdixConnection* c = second->getConnection();
        execute(c, QStringLiteral("DROP TABLE IF EXISTS vt_silent"));
        QVERIFY(execute(c, QStringLiteral("CREATE TABLE vt_silent (a INTEGER)")));
        QVERIFY(c->doCommit());
    }

    // The relay lets go of everything: what still waits on it fails, and the program's threads
    // end and let the sessions go. The server committed nothing.
    void cleanup()
    {
        for (vttest::SilentRelay* r : {relayPG.get(), relayMaria.get()}) {
            if (r)
                r->release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
        if (!second)
            return;
        OdixConnection* c = second->getConnection();
        if (c->getIsConnected()) {
            QCOMPARE(first(c, QStringLiteral("select count(*) from vt_silent")), QStringLiteral("0"));
            c->doRollback();
            execute(c, QStringLiteral("DROP TABLE IF EXISTS vt_silent"));
            c->doCommit();
        }
        second.reset();
    }

    void stopLeavesTheWindowAnswering_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

    void stopLeavesTheWindowAnswering()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        auto window = std::make_unique<Vantorel>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Stuck stuck;
        QVERIFY(startStuck(window.get(), ds, &stuck));
        QVERIFY(window->actionStopQuery->isEnabled());

        QWidget* watched = window->browser->listviewWorkspace->viewport();
        auto* painted = new PaintCounter(watched);
        QElapsedTimer clock;
        clock.start();
        winuser::clickMenuEntry(window.get(), window->actionStopQuery);
        // Stop has returned; the stop waits on.
        QVERIFY(stuck.editor->getStopping());
        QVERIFY(stuck.thread && stuck.thread->isRunning());

        // The window answers input and repaints meanwhile.
        hkwidgets::TextEditor* text = stuck.editor->getEditorArea()->getShownEditor();
        QVERIFY(text);
        const QString before = text->text();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("typed"));
        QVERIFY2(text->text().contains(QStringLiteral("typed")), qPrintable(text->text()));
        QVERIFY(text->text() != before);
        const int paints = painted->count;
        watched->update();
        QTRY_VERIFY(painted->count > paints);

        // After a moment the dialog says so; it is not modal, and the user may close it.
        QTRY_VERIFY(visibleProgress(SQLFileEditor::stopDialogName));
        QProgressDialog* dialog = visibleProgress(SQLFileEditor::stopDialogName);
        QVERIFY(!dialog->isModal());
        auto* button = dialog->findChild<QPushButton*>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!visibleProgress(SQLFileEditor::stopDialogName));
        QVERIFY(stuck.editor->getStopping());
        const int paintsLater = painted->count;
        watched->update();
        QTRY_VERIFY(painted->count > paintsLater);

        // The bound ends the stop: the run is cut off, and the window is ready for the next.
        QTRY_VERIFY_WITH_TIMEOUT(!stuck.editor->getStopping(), kBoundMs + kSlackMs);
        QVERIFY2(clock.elapsed() >= kBoundMs - 100, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(clock.elapsed() < kBoundMs + kSlackMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!stuck.editor->getThread());
        QVERIFY(!stuck.editor->getQueryRunning());
        QVERIFY(window->actionExecute->isEnabled());
        QVERIFY(!window->actionStopQuery->isEnabled());
        const QStringList general = pageTexts(window->output->pageGeneral);
        QCOMPARE(general.count(QStringLiteral("Timeout waiting to threaded query to end.")), 1);
        QVERIFY(!general.contains(QStringLiteral("Cancelled statement.")));
        // The run cut off ends with its count: its statement never ended.
        QCOMPARE(general.count(QStringLiteral("Run ended: 0 of 1 statement(s) ran, 1 failed, 0 not run.")), 1);
        QCOMPARE(general.last(), QStringLiteral("Run ended: 0 of 1 statement(s) ran, 1 failed, 0 not run."));
        QVERIFY(general.filter(QStringLiteral("ommit")).isEmpty());
        // The thread cut off still holds the session, which the window does not call into.
        QVERIFY(stuck.project->getConnection()->getIsBusy());
        QVERIFY(stuck.thread);

        // The window goes: the session still held is given up, not waited for.
        QElapsedTimer closing;
        closing.start();
        window.reset();
        QVERIFY2(closing.elapsed() < kSlackMs, qPrintable(QString::number(closing.elapsed())));
        QVERIFY(OdixSession::getThreadsLeft() > 0);
        relay(kind)->release();
        QTRY_VERIFY_WITH_TIMEOUT(stuck.thread.isNull(), 30000);
    }

    void closeWritesTheFileFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const QString& kind : {QStringLiteral("pg"), QStringLiteral("maria")}) {
            const QString name
                = kind == QLatin1String("pg") ? QStringLiteral("PostgreSQL") : QStringLiteral("MariaDB");
            for (const QString& how : {QStringLiteral("Quit"), QStringLiteral("Close Workspace"),
                     QStringLiteral("Remove"), QStringLiteral("Disconnect")})
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + how)) << kind << how;
        }
    }

    void closeWritesTheFileFirst()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        auto* window = new Vantorel();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Stuck stuck;
        QVERIFY(startStuck(window, ds, &stuck));
        const QString edited = stuck.editor->getSQL(0);
        QVERIFY(edited.contains(QStringLiteral("edited")));

        Questions questions;
        questions.saved = QFileInfo(stuck.fileName).fileName();
        // What the file holds when the wait on the connection shows.
        QByteArray whileWaiting;
        bool waited = false;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!waited && visibleProgress(OdixWait::dialogName)) {
                waited = true;
                whileWaiting = fileBytes(stuck.fileName);
            }
        });
        tick.start();
        QPointer<VTProject> project = stuck.project;
        QElapsedTimer clock;
        clock.start();
        if (how == QLatin1String("Quit"))
            QCOMPARE(quitThroughMenu(window), 0);
        else if (how == QLatin1String("Close Workspace"))
            winuser::clickFileMenu(window, window->actionCloseWorkspace);
        else if (how == QLatin1String("Remove"))
            CHOOSE(window, stuck.project, "&Remove");
        else
            CHOOSE(window, stuck.project, "&Disconnect");
        const qint64 elapsed = clock.elapsed();
        tick.stop();
        QVERIFY2(elapsed < kBoundMs + kSlackMs, qPrintable(QString::number(elapsed)));

        const QString asked = questions.asked.join(QLatin1Char('\n'));
        QVERIFY2(
            asked.startsWith(QStringLiteral("Running statement: A statement is still running on Silent.")),
            qPrintable(asked));
        // The statement was waited for (the dialog showed), and by then the file was written.
        QVERIFY(waited);
        if (how == QLatin1String("Disconnect")) {
            // Disconnect closes no file: the edit is kept in its editor, unsaved, and saves as ever.
            QVERIFY(!asked.contains(QStringLiteral("Save changes")));
            QCOMPARE(whileWaiting, QByteArray("-- saved\n"));
            QVERIFY(project);
            QVERIFY(!project->getConnection()->getIsConnected());
            QVERIFY(stuck.file->getModified());
            QCOMPARE(stuck.editor->getSQL(0), edited);
            QVERIFY(stuck.file->slotSave());
            QCOMPARE(fileBytes(stuck.fileName), edited.toUtf8());
        } else {
            QVERIFY2(asked.contains(QStringLiteral("Save changes to ") + questions.saved), qPrintable(asked));
            QCOMPARE(whileWaiting, edited.toUtf8());
            QCOMPARE(fileBytes(stuck.fileName), edited.toUtf8());
            QVERIFY(!project);
            QVERIFY(window->workspace->getChildren().empty());
        }
        // Nothing was offered to commit, and the window said that nothing was committed.
        QVERIFY2(!asked.contains(QStringLiteral("Open transaction: The transaction")), qPrintable(asked));
        QCOMPARE(questions.warnings.size(), 1);
        QVERIFY2(questions.warnings.first().contains(QStringLiteral("was not committed")),
            qPrintable(questions.warnings.first()));
        QVERIFY(questions.warnings.first().contains(QStringLiteral("rolls it back when the session ends")));
        QVERIFY(pageTexts(window->output->pageGeneral).filter(QStringLiteral("Commit")).isEmpty());
        delete window;
    }

    // No statement runs, but the server no longer answers: the commit that Quit was answered with
    // is given up within the bound, after the file was written, and not reported done.
    void quitWithCommitOnASilentServer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

    void quitWithCommitOnASilentServer()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        auto* window = new Vantorel();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Stuck stuck;
        QVERIFY(startStuck(window, ds, &stuck, false));
        const QString edited = stuck.editor->getSQL(0);
        Questions questions;
        questions.saved = QFileInfo(stuck.fileName).fileName();
        questions.commit = true;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(quitThroughMenu(window), 0);
        QVERIFY2(clock.elapsed() < kBoundMs + kSlackMs, qPrintable(QString::number(clock.elapsed())));
        const QString asked = questions.asked.join(QLatin1Char('\n'));
        QVERIFY2(asked.contains(QStringLiteral("Open transaction: The transaction on Silent holds changes")),
            qPrintable(asked));
        QCOMPARE(fileBytes(stuck.fileName), edited.toUtf8());
        QVERIFY(window->workspace->getChildren().empty());
        QCOMPARE(questions.warnings.size(), 1);
        QVERIFY2(questions.warnings.first().contains(QStringLiteral("did not say whether it committed")),
            qPrintable(questions.warnings.first()));
        delete window;
    }
};

VT_TEST_MAIN(TestVantorelSilentSession)
#include "tst_vantorelsilentsession.moc"
