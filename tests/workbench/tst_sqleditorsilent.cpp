// The SQL editor and its connection when the server stops answering in the middle of a statement,
// on the PostgreSQL and MariaDB test servers reached through a relay of the test's own
// (SilentRelay) that falls silent once the statement has started: stopThread waits with the
// event loop running and a dialog that lets the user stop waiting; the stop's bound cuts the run
// off; Disconnect gives the session up within its bound, after which the window calls nothing of
// it; once the relay lets go, the session is released and the connection connects and runs again;
// a connection (and its editor) deleted while its session is held goes at once, and what it held
// goes once the driver returns.
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixSession.h"
#include "OdixStatement.h"
#include "OdixWait.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLTable.h"
#include "SQLThread.h"
#include "SessionHelpers.h"
#include "SilentRelay.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace sessionhelpers;

namespace {

// The bound of every wait on a connection in these tests (60 s in the program).
const int kBoundMs = 1500;
// What the machine may add to it, however loaded.
const int kSlackMs = 15000;

QProgressDialog* visibleWait()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(OdixWait::dialogName))
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestSqlEditorSilent : public QObject
{
    Q_OBJECT

    QTemporaryDir odbc;
    std::unique_ptr<vttest::SilentRelay> relayPG;
    std::unique_ptr<vttest::SilentRelay> relayMaria;
    hkwidgets::TabWidget tabs;

    vttest::SilentRelay* relay(const QString& kind)
    {
        return kind == QLatin1String("pg") ? relayPG.get() : relayMaria.get();
    }

    static QString relayedSource(const QString& kind)
    {
        return kind == QLatin1String("pg") ? QStringLiteral("VantorelRelayPG")
                                           : QStringLiteral("VantorelRelayMaria");
    }

    // A connection through the relay with an editor whose run waits for an answer that the silent
    // relay never passes on; the connection's session is then held by the run's thread.
    struct Held
    {
        std::unique_ptr<SQLConnection> connection;
        SQLFileEditor* editor = nullptr;
        QPointer<SQLThread> thread;
        QStringList messages;
    };

    bool hold(const vttest::DataSource& ds, Held* held)
    {
        held->connection = std::make_unique<SQLConnection>();
        SQLConnection* connection = held->connection.get();
        connection->setDSN(relayedSource(ds.kind));
        connection->setUID(ds.user);
        connection->setPWD(ds.password);
        connection->slotConnect();
        if (!connection->getConnection()->getIsConnected()) {
            qWarning("No connection through the relay");
            return false;
        }
        auto* file = new SQLFile(connection, nullptr);
        file->setEditorParent(&tabs);
        if (!file->slotOpenEditor())
            return false;
        held->editor = file->getSQLFileEditor();
        connect(held->editor, &SQLFileEditor::signalMessage, this,
            [held](const QString& severity, const QString& text) {
                held->messages << severity + QLatin1Char(' ') + text;
            });
        // The catalog statement holds a handle on the session.
        if (!held->editor->slotShowTables()) {
            qWarning("The catalog request failed");
            return false;
        }
        relay(ds.kind)->silence();
        held->editor->setSQL(QStringLiteral("select 1"));
        held->editor->slotExecute();
        held->thread = held->editor->getThread();
        QTest::qWait(300);
        if (!held->thread || !held->thread->isRunning() || !connection->getConnection()->getIsBusy()) {
            qWarning("The statement is not held");
            return false;
        }
        return true;
    }

    static void kinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

private slots:
    void initTestCase()
    {
        OdixConnection::setEndWaitMilliseconds(kBoundMs);
        if (!vttest::dataSource(QStringLiteral("pg")).valid()
            || !vttest::dataSource(QStringLiteral("maria")).valid())
            return;
        relayPG
            = std::make_unique<vttest::SilentRelay>(quint16(qEnvironmentVariableIntValue("VT_TEST_PG_PORT")));
        relayMaria = std::make_unique<vttest::SilentRelay>(
            quint16(qEnvironmentVariableIntValue("VT_TEST_MARIA_PORT")));
        QVERIFY(relayPG->isListening() && relayMaria->isListening());
        QVERIFY(odbc.isValid());
        QVERIFY(vttest::SilentRelay::writeOdbcFiles(odbc.path(),
            {{QStringLiteral("VantorelTestPG"), relayedSource(QStringLiteral("pg")), relayPG->port()},
                {QStringLiteral("VantorelTestMaria"), relayedSource(QStringLiteral("maria")),
                    relayMaria->port()}}));
        // Before any ODBC call of the process: the driver manager reads these files.
        qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
        qputenv("ODBCINI", QFile::encodeName(odbc.filePath(QStringLiteral("user-odbc.ini"))));
        tabs.resize(800, 600);
        tabs.show();
    }

    void cleanup()
    {
        for (vttest::SilentRelay* r : {relayPG.get(), relayMaria.get()}) {
            if (r)
                r->release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
    }

    // stopThread waits with the event loop running: its dialog shows after a moment, and the
    // user may stop waiting (the stop goes on, and its bound cuts the run off). Disconnect gives
    // the session up within its bound; once the relay lets go, the session is released and the
    // same connection connects and runs again.
    void stopWaitsAndTheSessionIsGivenUp_data() { kinds(); }
    void stopWaitsAndTheSessionIsGivenUp()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Held held;
        QVERIFY(hold(ds, &held));
        SQLConnection* connection = held.connection.get();
        OdixConnection* odix = connection->getConnection();

        bool shown = false;
        int ticks = 0;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            if (QProgressDialog* dialog = visibleWait()) {
                shown = true;
                QVERIFY(dialog->isModal());
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        tick.start();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!held.editor->stopThread());
        tick.stop();
        QVERIFY(shown);
        QVERIFY(ticks > 0);
        QVERIFY2(clock.elapsed() < kBoundMs + kSlackMs, qPrintable(QString::number(clock.elapsed())));
        // The stop goes on until its bound, which cuts the run off.
        QVERIFY(held.editor->getStopping());
        QTRY_VERIFY_WITH_TIMEOUT(!held.editor->getStopping(), kBoundMs + kSlackMs);
        QVERIFY(!held.editor->getThread());
        QVERIFY(held.messages.contains(QStringLiteral("ERROR Timeout waiting to threaded query to end.")));
        QVERIFY(odix->getIsBusy());
        QVERIFY(odix->getIsConnected());

        // The window's commit does not wait on the held session.
        clock.restart();
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer());
            QVERIFY(!odix->doCommit(held.editor));
            QVERIFY2(
                answers.requests().value(0).text.contains(QStringLiteral("a statement is still running")),
                qPrintable(answers.requests().value(0).text));
        }
        QVERIFY2(clock.elapsed() < kSlackMs, qPrintable(QString::number(clock.elapsed())));

        // Disconnect: the held session is given up at once and said so; nothing of it is called.
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer());
            clock.restart();
            connection->slotDisconnect();
            QVERIFY2(clock.elapsed() < kBoundMs + kSlackMs, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(answers.requests().size(), 1);
            QVERIFY2(answers.requests().at(0).text.contains(QStringLiteral("was not committed")),
                qPrintable(answers.requests().at(0).text));
        }
        QVERIFY(odix->getGivenUp());
        QVERIFY(!odix->getIsConnected());
        QCOMPARE(odix->getTransactionState(), OdixConnection::TransactionNone);
        // A catalog request while the session is given up calls nothing and fails.
        {
            ModalSeam::ScriptedAnswers answers;
            QVERIFY(!held.editor->slotShowTables());
        }
        // A connect waits until the session is released.
        connection->slotConnect();
        QVERIFY(!odix->getIsConnected());

        relay(kind)->release();
        QTRY_VERIFY_WITH_TIMEOUT(!odix->getGivenUp(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(held.thread.isNull(), 30000);
        connection->slotConnect();
        QVERIFY(odix->getIsConnected());
        bool ended = false;
        connect(held.editor, &SQLFileEditor::signalFinishedQuery, this,
            [&ended](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        held.editor->setSQL(QStringLiteral("select 7"));
        held.editor->slotExecute();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        QCOMPARE(held.editor->getResultTable()->model()->index(0, 0).data().toString(), QStringLiteral("7"));
        QVERIFY(held.editor->slotShowTables());
        QVERIFY(odix->doRollback());
        connection->slotDisconnect();
        QVERIFY(!odix->getIsConnected());
    }

    // The connection goes (with its file and editor) while a statement holds its session: at once,
    // and what it held goes once the driver has returned.
    void connectionGoesWhileHeld_data() { kinds(); }
    void connectionGoesWhileHeld()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Held held;
        QVERIFY(hold(ds, &held));
        QPointer<OdixStatement> catalog = held.editor->getStatement();
        QVERIFY(catalog);
        QElapsedTimer clock;
        clock.start();
        held.connection.reset();
        QVERIFY2(clock.elapsed() < kSlackMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(catalog.isNull());
        QVERIFY(OdixSession::getThreadsLeft() > 0);
        relay(kind)->release();
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(held.thread.isNull(), 30000);
    }
};

VT_TEST_MAIN(TestSqlEditorSilent)
#include "tst_sqleditorsilent.moc"
