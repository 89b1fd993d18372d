// Connecting a project through the main window to a data source whose server takes the
// connection and never answers: the window repaints and answers meanwhile, a progress dialog
// offers Cancel (its button and Escape), and without a cancel the connect ends within the login
// time-out (the preference) and a grace, with a message on the ODBC page, also with a driver that
// ignores the time-out. The data sources are the test's own (SilentServer), on the machine's
// psqlODBC and MariaDB drivers.
#include "ProgramSetUp.h"
#include "VtTest.h"
#include "PaintCounter.h"

#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "OdixConnectWait.h"
#include "OdixConnection.h"
#include "OdixMessageOutput.h"
#include "RowMenu.h"
#include "SilentServer.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// The progress dialog of a connect, when it shows.
QProgressDialog* connectProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible()
            && dialog->objectName() == QLatin1String(OdixConnectWait::dialogName))
            return dialog;
    }
    return nullptr;
}

// The messages of the ODBC page.
QStringList odbcMessages(Vantorel* window)
{
    QStringList texts;
    OdixMessageOutput* page = window->output->pageODBC;
    for (int row = 0; row < page->rowCount(); ++row)
        texts << (page->item(row, 3) ? page->item(row, 3)->text() : QString());
    return texts;
}

enum CancelBy
{
    NoCancel,
    CancelButton,
    EscapeKey
};

// What the user saw while a connect ran.
struct Watched
{
    bool dialogShown = false;
    QString dialogText;
    int paintsDuringConnect = 0;
    bool cancelled = false;
    qint64 elapsedMs = 0;
};

} // namespace

class TestVantorelConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cancelWhileTheServerIsSilent_data();
    void cancelWhileTheServerIsSilent();
    void silentServerEndsWithinTheLoginTimeout_data();
    void silentServerEndsWithinTheLoginTimeout();

private:
    // Connects the window's new project on `dsn` through its row's menu, watching the window
    // meanwhile: a part of it is asked to repaint again and again, and once it has repainted while
    // the dialog shows, `cancel` says how the dialog is cancelled.
    Watched connectWatched(Vantorel* window, const QString& dsn, CancelBy cancel);
    bool requireDataSource(const QString& kind, QString* dsn);

    std::unique_ptr<vttest::SilentServer> server;
    QTemporaryDir odbc;
};

void TestVantorelConnect::initTestCase()
{
    vttest::setUpProgram();
    server = std::make_unique<vttest::SilentServer>(std::chrono::seconds(120));
    QVERIFY(server->isListening());
    QVERIFY(odbc.isValid());
    QVERIFY(server->writeOdbcFiles(odbc.path()));
    // Before any ODBC call of the process: the driver manager reads these files.
    qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
    qputenv("ODBCINI", QFile::encodeName(odbc.filePath(QStringLiteral("odbc.ini"))));
}

void TestVantorelConnect::init()
{
    vttest::freshHome();
}

bool TestVantorelConnect::requireDataSource(const QString& kind, QString* dsn)
{
    *dsn = vttest::SilentServer::dataSource(kind);
    return !dsn->isEmpty();
}

Watched TestVantorelConnect::connectWatched(Vantorel* window, const QString& dsn, CancelBy cancel)
{
    Watched watched;
    VTProject* project = window->workspace->addProject(QString());
    project->setName(QStringLiteral("Silent"));
    project->setDSN(dsn);
    project->setUID(QStringLiteral("someone"));
    project->setPWD(QStringLiteral("secret"));
    QWidget* watchedPart = window->browser->listviewWorkspace->viewport();
    auto* painted = new PaintCounter(watchedPart);

    bool connecting = false;
    int paintsAtStart = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, window, [&] {
        if (!connecting)
            return;
        watched.paintsDuringConnect = painted->count - paintsAtStart;
        watchedPart->update();
        QProgressDialog* dialog = connectProgress();
        if (!dialog)
            return;
        watched.dialogShown = true;
        watched.dialogText = dialog->labelText();
        if (cancel == NoCancel || watched.cancelled || watched.paintsDuringConnect == 0)
            return;
        watched.cancelled = true;
        if (cancel == EscapeKey) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            auto* button = dialog->findChild<QPushButton*>();
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    tick.start();

    QElapsedTimer clock;
    clock.start();
    connecting = true;
    paintsAtStart = painted->count;
    const rowmenu::Click click = rowmenu::clickEntry(
        window->browser->listviewWorkspace, project->getListViewItem(), QStringLiteral("&Connect..."));
    // The entry connects once the menu has delivered the click, from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    connecting = false;
    watched.elapsedMs = clock.elapsed();
    tick.stop();
    if (!click.clicked)
        qWarning("The project's menu had no Connect... entry: %s",
            qPrintable(click.entries.join(QLatin1Char('|'))));
    if (project->getConnection()->getIsConnected())
        qWarning("The project connected to the silent server");
    return watched;
}

void TestVantorelConnect::cancelWhileTheServerIsSilent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("cancel");
    QTest::newRow("psqlODBC, Cancel") << QStringLiteral("pg") << int(CancelButton);
    QTest::newRow("MariaDB, Escape") << QStringLiteral("maria") << int(EscapeKey);
}

// The login time-out is long (the default): only the user's cancel ends the connect soon, and the
// window repaints and answers while it runs.
void TestVantorelConnect::cancelWhileTheServerIsSilent()
{
    QFETCH(QString, kind);
    QFETCH(int, cancel);
    QString dsn;
    if (!requireDataSource(kind, &dsn))
        QSKIP("the driver is not installed");
    QCOMPARE(OdixConnection::getLoginTimeout(), 30UL);
    Vantorel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const Watched watched = connectWatched(&window, dsn, CancelBy(cancel));
    QVERIFY(watched.dialogShown);
    QCOMPARE(watched.dialogText, QStringLiteral("Connecting to %1...").arg(dsn));
    QVERIFY(watched.paintsDuringConnect > 0);
    QVERIFY(watched.cancelled);
    // Well before the time-out of 30 seconds.
    QVERIFY2(watched.elapsedMs < 20000, qPrintable(QString::number(watched.elapsedMs)));
    QVERIFY(!connectProgress());
    auto* project = qobject_cast<VTProject*>(window.workspace->getChildren().front());
    QVERIFY(project);
    QVERIFY(!project->getConnection()->getIsConnected());
    QVERIFY(!project->getConnection()->getConnecting());
    QVERIFY(odbcMessages(&window).contains(
        QStringLiteral("[Odix++] doConnect(): The connect to %1 was cancelled.").arg(dsn)));
}

void TestVantorelConnect::silentServerEndsWithinTheLoginTimeout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // psqlODBC ends the connect at the time-out itself; MariaDB's driver does not, and the window
    // gives it up after the grace.
    QTest::newRow("psqlODBC") << QStringLiteral("pg") << QStringLiteral("timeout expired");
    QTest::newRow("MariaDB") << QStringLiteral("maria")
                             << QStringLiteral(
                                    "[Odix++] doConnect(): VantorelSilentMaria did not answer within 2 "
                                    "seconds: the connect was given up.");
}

void TestVantorelConnect::silentServerEndsWithinTheLoginTimeout()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QString dsn;
    if (!requireDataSource(kind, &dsn))
        QSKIP("the driver is not installed");
    QSettings().setValue(QStringLiteral("/Farrowgate/Odix/Defaults/LoginTimeout"), 2);
    QCOMPARE(OdixConnection::getLoginTimeout(), 2UL);
    Vantorel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const Watched watched = connectWatched(&window, dsn, NoCancel);
    QVERIFY(watched.dialogShown);
    QVERIFY(watched.paintsDuringConnect > 0);
    // Two seconds and the grace of five, with room for a busy machine; the server itself gives
    // up after two minutes.
    QVERIFY2(watched.elapsedMs < 30000, qPrintable(QString::number(watched.elapsedMs)));
    QVERIFY(!connectProgress());
    auto* project = qobject_cast<VTProject*>(window.workspace->getChildren().front());
    QVERIFY(!project->getConnection()->getIsConnected());
    const QStringList messages = odbcMessages(&window);
    bool found = false;
    for (const QString& text : messages)
        found = found || text.contains(message);
    QVERIFY2(found, qPrintable(messages.join(QLatin1Char('\n'))));
}

VT_TEST_MAIN(TestVantorelConnect)
#include "tst_vantorelconnect.moc"
