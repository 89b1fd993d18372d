// The data import through the main window (Database > Import..., its dialog answered inside its
// own event loop) from the PostgreSQL test server into the PostgreSQL or MariaDB one, whose
// project connects through a relay of the test's own (SilentRelay). The relay falls silent once
// the import has committed its first rows, so that the target's next call never gets its answer:
// the window answers meanwhile (a timer fires, a widget repaints, the progress dialog shows its
// count), the bound (shortened for the test) ends the job, or Stop does within the bound, and the
// messages name the records committed, which are exactly those the server holds. A Stop while
// the servers answer ends the import at its next row, rolled back to its last commit. A source
// that falls silent in its select (which some drivers answer only with the whole result, so that
// its time alone gives the server up on no bound) is given up within the bound of Stop.
#include "ProgramSetUp.h"
#include "VtTest.h"
#include "PaintCounter.h"

#include "FGWListBoxOutput.h"
#include "FGWMultiSelect.h"
#include "HKImportData.h"
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixSession.h"
#include "PMImportDialog.h"
#include "PMModel.h"
#include "SQLConnection.h"
#include "SessionHelpers.h"
#include "SilentRelay.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "WindowUser.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace sessionhelpers;

namespace {

// The bound of every wait on a connection in these tests (60 s in the program).
const int kBoundMs = 1000;
// What the machine may add to it, however loaded.
const int kSlackMs = 15000;
// The rows of the source table, and the commit point chosen in the dialog.
const int kRows = 300000;
const int kCommitPoint = 1000;

QProgressDialog* visibleProgress()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(HKImportData::progressDialogName))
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

// Selects the item of a table list whose qualified name ends in `table`, as a user clicks it.
void clickTable(FGWMultiSelect* list, const QString& table)
{
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        if (text == table || text.endsWith(QLatin1Char('.') + table))
            found = list->item(i);
    }
    QVERIFY2(found, qPrintable(table));
    list->scrollToItem(found);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found).center());
    QVERIFY(found->isSelected());
}

} // namespace

class TestVantorelSilentImport : public QObject
{
    Q_OBJECT

    QTemporaryDir odbc;
    std::unique_ptr<vttest::SilentRelay> relayPG;
    std::unique_ptr<vttest::SilentRelay> relayMaria;

    vttest::SilentRelay* relay(const QString& kind)
    {
        return kind == QLatin1String("pg") ? relayPG.get() : relayMaria.get();
    }

    static QString relayedSource(const QString& kind)
    {
        return kind == QLatin1String("pg") ? QStringLiteral("VantorelRelayPG")
                                           : QStringLiteral("VantorelRelayMaria");
    }

    // A project of the window on a data source, connected, with a physical model of `database`.
    static VTProject* addProject(Vantorel* window, const QString& name, const QString& dsn,
        const vttest::DataSource& ds, const QString& database, PMModel** model)
    {
        VTProject* project = window->workspace->addProject(QString());
        project->setName(name);
        project->setDSN(dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        project->slotConnect();
        if (!project->getConnection()->getIsConnected())
            return nullptr;
        *model = project->addPhysicalModel(database, QString());
        return *model ? project : nullptr;
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
        QVERIFY(availablePMModels().contains(QStringLiteral("MySQL")));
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
    }

    void init() { vttest::freshHome(); }

    // The relay lets go of everything: what still waits on it fails, and the program's threads
    // end and let the sessions go.
    void cleanup()
    {
        for (vttest::SilentRelay* r : {relayPG.get(), relayMaria.get()}) {
            if (r)
                r->release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
    }

    void importEndsWithinItsBound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const QString& kind : {QStringLiteral("pg"), QStringLiteral("maria")}) {
            const QString name
                = kind == QLatin1String("pg") ? QStringLiteral("PostgreSQL") : QStringLiteral("MariaDB");
            // The target stops answering: the bound ends the job; Stop pressed then cannot end it
            // sooner. The target answers: Stop ends the job.
            for (const QString& how : {QStringLiteral("silent"), QStringLiteral("silent, Stop"), QStringLiteral("Stop")})
                QTest::newRow(qPrintable(name + QStringLiteral(", ") + how)) << kind << how;
        }
        // The source (PostgreSQL, through its relay) falls silent before its select: Stop, and
        // the bound after it, end the job.
        QTest::newRow("MariaDB, source silent, Stop") << QStringLiteral("maria") << QStringLiteral("source silent, Stop");
    }

    void importEndsWithinItsBound()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const bool silent = how.startsWith(QLatin1String("silent"));
        const bool sourceSilent = how.startsWith(QLatin1String("source silent"));
        const bool stop = how.endsWith(QLatin1String("Stop"));

        // The tables, made on sessions of the test's own that do not go through the relay.
        SQLConnection from;
        SQLConnection to;
        for (const auto& [connection, source] : {std::make_pair(&from, pg), std::make_pair(&to, ds)}) {
            connection->setDSN(source.dsn);
            connection->setUID(source.user);
            connection->setPWD(source.password);
            connection->slotConnect();
            QVERIFY(connection->getConnection()->getIsConnected());
        }
        OdixConnection* source = from.getConnection();
        OdixConnection* target = to.getConnection();
        execute(source, QStringLiteral("DROP TABLE IF EXISTS vt_silent_imp_src"));
        QVERIFY(execute(source, QStringLiteral("CREATE TABLE vt_silent_imp_src (id INTEGER NOT NULL, name VARCHAR(40))")));
        QVERIFY(execute(source,
            QStringLiteral("INSERT INTO vt_silent_imp_src SELECT g, 'row ' || g FROM generate_series(1, %1) g").arg(kRows)));
        QVERIFY(source->doCommit());
        execute(target, QStringLiteral("DROP TABLE IF EXISTS vt_silent_imp"));
        QVERIFY(execute(target, QStringLiteral("CREATE TABLE vt_silent_imp (id INTEGER NOT NULL, name VARCHAR(40))")));
        QVERIFY(target->doCommit());

        auto window = std::make_unique<Vantorel>();
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PMModel* shopModel = nullptr;
        PMModel* archiveModel = nullptr;
        VTProject* shop = addProject(window.get(), QStringLiteral("Shop"),
            sourceSilent ? relayedSource(QStringLiteral("pg")) : pg.dsn, pg, QStringLiteral("PostgreSQL"), &shopModel);
        QVERIFY(shop);
        VTProject* archive = addProject(window.get(), QStringLiteral("Archive"), relayedSource(kind), ds,
            kind == QLatin1String("pg") ? QStringLiteral("PostgreSQL") : QStringLiteral("MySQL"), &archiveModel);
        QVERIFY(archive);
        shopModel->slotOpenEditor();
        QCOMPARE(window->getPMModel(), shopModel);

        // What happens while the import runs, seen by a timer of the window's loop.
        FGWListBoxOutput* page = window->output->pageImport;
        QWidget* watched = window->browser->listviewWorkspace->viewport();
        auto* painted = new PaintCounter(watched);
        int ticks = 0;
        int ticksSinceSilence = 0;
        // The window's liveness through the silence, at whatever speed the run goes (a run under
        // a memory checker ticks a few times where a plain one ticks a hundred): the longest time
        // between two ticks, measured from the silence to the end of the import.
        qint64 lastTickAt = 0;
        qint64 longestGap = 0;
        qint64 silenceSpan = 0;
        int paintsAtSilence = -1;
        bool silenced = false;
        bool stopped = false;
        QString shownCount;
        QElapsedTimer sinceSilence;
        QElapsedTimer sinceStop;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, this, [&] {
            ++ticks;
            watched->update();
            if (silenced) {
                ++ticksSinceSilence;
                const qint64 now = sinceSilence.elapsed();
                longestGap = std::max(longestGap, now - lastTickAt);
                lastTickAt = now;
            }
            const bool committed = !pageTexts(page).filter(QStringLiteral("Commiting transaction")).isEmpty();
            if (silent && !silenced && committed) {
                relay(kind)->silence();
                silenced = true;
                sinceSilence.start();
                paintsAtSilence = painted->count;
            }
            QProgressDialog* dialog = visibleProgress();
            if (dialog && dialog->labelText().contains(QStringLiteral("committed")) && shownCount.isEmpty())
                shownCount = dialog->labelText();
            if (stop && !stopped && dialog && (committed || sourceSilent) && (!silent || silenced)) {
                auto* button = dialog->findChild<QPushButton*>();
                QVERIFY(button);
                stopped = true;
                sinceStop.start();
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });

        // Database > Import..., the dialog answered inside its own loop as a user answers it.
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
            auto* dialog = static_cast<PMImportDialog*>(d);
            QVERIFY(dialog->isVisible());
            QComboBox* sourceCombo = dialog->getSourceCombo();
            QComboBox* targetCombo = dialog->getTargetCombo();
            sourceCombo->setCurrentIndex(sourceCombo->findText(QStringLiteral("Shop")));
            emit sourceCombo->activated(sourceCombo->currentIndex());
            targetCombo->setCurrentIndex(targetCombo->findText(QStringLiteral("Archive")));
            emit targetCombo->activated(targetCombo->currentIndex());
            QCOMPARE(dialog->getSourceProject(), static_cast<SQLConnection*>(shop));
            QCOMPARE(dialog->getTargetProject(), static_cast<SQLConnection*>(archive));
            clickTable(dialog->getSourceSelector(), QStringLiteral("vt_silent_imp_src"));
            auto* tabs = dialog->findChild<QTabWidget*>();
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            QVERIFY(QTest::qWaitForWindowExposed(dialog->getTargetSelector()));
            clickTable(dialog->getTargetSelector(), QStringLiteral("vt_silent_imp"));
            dialog->getCommitPoint()->setValue(kCommitPoint);
            QPushButton* ok = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("&OK"))
                    ok = button;
            }
            QVERIFY(ok);
            if (sourceSilent) {
                // The tables are listed: the source says nothing more from here on.
                relayPG->silence();
                silenced = true;
                sinceSilence.start();
            }
            ticker.start();
            QTest::mouseClick(ok, Qt::LeftButton);
        }));
        winuser::clickMenuEntry(window.get(), window->actionImport);
        ticker.stop();
        if (silenced) {
            silenceSpan = sinceSilence.elapsed();
            longestGap = std::max(longestGap, silenceSpan - lastTickAt);
        }
        // The loop ran all through the silence: it ticked again and again, and no pause between
        // two ticks took the greater part of the silence (a window that waits for the silent
        // server ticks not at all until the bound).
        const auto liveThroughSilence = [&] {
            return ticksSinceSilence >= 2 && longestGap * 3 < silenceSpan * 2;
        };
        const QString liveness = QStringLiteral("%1 ticks, longest gap %2 ms of %3 ms")
                                     .arg(ticksSinceSilence)
                                     .arg(longestGap)
                                     .arg(silenceSpan);
        QCOMPARE(answers.requests().size(), 1);
        const QStringList texts = pageTexts(page);

        // The window answered while the import ran: its timer fired, it repainted, and the
        // progress dialog showed the count.
        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
        QVERIFY2(shownCount.contains(QStringLiteral("records read")), qPrintable(shownCount));
        QVERIFY(!visibleProgress());
        QVERIFY2(!silent || silenced, qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!stop || stopped, qPrintable(texts.join(QLatin1Char('|'))));
        if (sourceSilent) {
            QVERIFY2(liveThroughSilence(), qPrintable(liveness));
            // Within the bound of Stop.
            QVERIFY2(sinceStop.elapsed() >= kBoundMs - 200, qPrintable(QString::number(sinceStop.elapsed())));
            QVERIFY2(sinceStop.elapsed() < kBoundMs + kSlackMs, qPrintable(QString::number(sinceStop.elapsed())));
            // The source's session was given up, which the messages say; nothing was committed.
            QVERIFY2(texts.filter(QStringLiteral("did not end in time: the connection gave its session up")).size() == 1,
                qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY(!shop->getConnection()->getIsConnected());
            QVERIFY(archive->getConnection()->getIsConnected());
        } else if (silent) {
            QVERIFY2(liveThroughSilence(), qPrintable(liveness));
            QVERIFY(painted->count > paintsAtSilence);
            // Within the bound of the call that got no answer.
            QVERIFY2(sinceSilence.elapsed() >= kBoundMs - 200, qPrintable(QString::number(sinceSilence.elapsed())));
            QVERIFY2(sinceSilence.elapsed() < kBoundMs + kSlackMs, qPrintable(QString::number(sinceSilence.elapsed())));
            // The target's session was given up, which the messages say.
            QVERIFY2(texts.filter(QStringLiteral("did not end in time: the connection gave its session up")).size() == 1,
                qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY(!archive->getConnection()->getIsConnected());
            QVERIFY(shop->getConnection()->getIsConnected());
        } else {
            QVERIFY2(texts.filter(QStringLiteral("The import was stopped: what ")).size() == 1,
                qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY(archive->getConnection()->getIsConnected());
        }
        // The records committed, as the messages name them.
        static const QRegularExpression stoppedAt(QStringLiteral(
            "^Stopped (\\S+) at record (\\d+): the (\\d+) records committed before it stay in the target"
            "(?:; the server did not say whether it committed the (\\d+) records after them)?$"));
        const QStringList found = texts.filter(stoppedAt);
        QVERIFY2(found.size() == 1, qPrintable(texts.join(QLatin1Char('|'))));
        const QRegularExpressionMatch match = stoppedAt.match(found.first());
        QVERIFY(match.captured(1).endsWith(QLatin1String("vt_silent_imp")));
        const qint64 record = match.captured(2).toLongLong();
        const qint64 committed = match.captured(3).toLongLong();
        const qint64 inDoubt = match.captured(4).toLongLong();
        if (sourceSilent) {
            QCOMPARE(record, qint64(1));
            QCOMPARE(committed, qint64(0));
            QVERIFY(texts.filter(QStringLiteral("Commiting transaction")).isEmpty());
        } else {
            QVERIFY2(committed >= kCommitPoint && committed % kCommitPoint == 0, qPrintable(found.first()));
            QVERIFY2(record > committed && record <= kRows, qPrintable(found.first()));
            QVERIFY(texts.filter(QStringLiteral("Commiting transaction %1 records").arg(committed)).size() == 1);
        }
        QVERIFY(texts.filter(QStringLiteral("Commiting transaction %1 records").arg(committed + kCommitPoint)).isEmpty());

        // The server holds the records committed, and none after them (those of a commit whose
        // answer never came are either all there or none).
        relay(kind)->release();
        relayPG->release();
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
        const qint64 held = first(target, QStringLiteral("SELECT COUNT(*) FROM vt_silent_imp")).toLongLong();
        target->doRollback();
        if (inDoubt > 0)
            QVERIFY2(held == committed || held == committed + inDoubt, qPrintable(QString::number(held)));
        else
            QCOMPARE(held, committed);
        QCOMPARE(first(target, QStringLiteral("SELECT MAX(id) FROM vt_silent_imp")).toLongLong(), held);
        target->doRollback();

        // The window goes on: the import can be asked for again.
        QVERIFY(window->actionImport->isEnabled());
        window.reset();
        execute(source, QStringLiteral("DROP TABLE vt_silent_imp_src"));
        source->doCommit();
        execute(target, QStringLiteral("DROP TABLE vt_silent_imp"));
        target->doCommit();
    }
};

VT_TEST_MAIN(TestVantorelSilentImport)
#include "tst_vantorelsilentimport.moc"
