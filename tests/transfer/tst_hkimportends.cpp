// However an import ends, its reading of the source ends with it, as the source's server sees it:
// PostgreSQL's pg_stat_activity shows no transaction of the source's session, MariaDB's
// information_schema.innodb_trx none of its connection, and another client's TRUNCATE of the
// source table is not kept waiting by its metadata lock. So at the end of a run, at a pair that
// fails, at Stop, and when the target falls silent (its project connects through a relay of the
// test's own, SilentRelay) and the bound cuts the copy off while its thread still waits for the
// target: the source's reading has ended then, not once the target answers again. A source that
// falls silent in its select is given up, and its transaction ends with its session once the
// network lets it go. Both servers are the source in turn, the other the target. Afterwards,
// Disconnect of the source's project asks nothing and leaves no session on the server.
#include "ImportFixture.h"
#include "ModalSeam.h"
#include "OdixSession.h"
#include "SilentRelay.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace importfixture;

namespace {

// The bound of every wait on a connection in these tests (60 s in the program).
const int kBoundMs = 1000;
const int kRows = 300000;
const int kCommitPoint = 1000;

QString relayedName(const QString& kind)
{
    return kind == QLatin1String("pg") ? QStringLiteral("VantorelEndsPG") : QStringLiteral("VantorelEndsMaria");
}

QString otherKind(const QString& kind)
{
    return kind == QLatin1String("pg") ? QStringLiteral("maria") : QStringLiteral("pg");
}

QProgressDialog* visibleProgress()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(HKImportData::progressDialogName))
            return dialog;
    }
    return nullptr;
}

// A project on data source `dsn` as the user `ds` names.
std::unique_ptr<SQLConnection> projectOn(const QString& dsn, const vttest::DataSource& ds)
{
    vttest::DataSource through = ds;
    through.dsn = dsn;
    return connectedProject(through);
}

} // namespace

class TestHKImportEnds : public QObject
{
    Q_OBJECT

    QTemporaryDir odbc;
    std::unique_ptr<vttest::SilentRelay> relayPG;
    std::unique_ptr<vttest::SilentRelay> relayMaria;

    vttest::SilentRelay* relay(const QString& kind)
    {
        return kind == QLatin1String("pg") ? relayPG.get() : relayMaria.get();
    }

    // Whether the server's own views show a transaction of the session `id` on the data source
    // of `kind`, seen from the monitor's session.
    static QString openTransactions(SQLConnection* monitor, const QString& kind, const QString& id)
    {
        return scalar(monitor,
            kind == QLatin1String("pg")
                ? QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND xact_start IS NOT NULL").arg(id)
                : QStringLiteral("SELECT COUNT(*) FROM information_schema.innodb_trx WHERE trx_mysql_thread_id = %1")
                      .arg(id));
    }

    static QString sessions(SQLConnection* monitor, const QString& kind, const QString& id)
    {
        return scalar(monitor,
            kind == QLatin1String("pg")
                ? QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(id)
                : QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1").arg(id));
    }

private slots:
    void initTestCase()
    {
        OdixConnection::setEndWaitMilliseconds(kBoundMs);
        if (!vttest::dataSource(QStringLiteral("pg")).valid() || !vttest::dataSource(QStringLiteral("maria")).valid())
            return;
        relayPG = std::make_unique<vttest::SilentRelay>(quint16(qEnvironmentVariableIntValue("VT_TEST_PG_PORT")));
        relayMaria
            = std::make_unique<vttest::SilentRelay>(quint16(qEnvironmentVariableIntValue("VT_TEST_MARIA_PORT")));
        QVERIFY(relayPG->isListening() && relayMaria->isListening());
        QVERIFY(odbc.isValid());
        QVERIFY(vttest::SilentRelay::writeOdbcFiles(odbc.path(),
            {{QStringLiteral("VantorelTestPG"), relayedName(QStringLiteral("pg")), relayPG->port()},
                {QStringLiteral("VantorelTestMaria"), relayedName(QStringLiteral("maria")), relayMaria->port()}}));
        // Before any ODBC call of the process: the driver manager reads these files.
        qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
        qputenv("ODBCINI", QFile::encodeName(odbc.filePath(QStringLiteral("user-odbc.ini"))));
    }

    void init() { vttest::freshHome(); }

    void cleanup()
    {
        for (vttest::SilentRelay* r : {relayPG.get(), relayMaria.get()}) {
            if (r)
                r->release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
    }

    void readingEnds_data()
    {
        QTest::addColumn<QString>("kind"); // the source's server; the other one is the target's
        QTest::addColumn<QString>("how");
        for (const QString& kind : {QStringLiteral("pg"), QStringLiteral("maria")}) {
            for (const QString& how : {QStringLiteral("end"), QStringLiteral("failing pair"), QStringLiteral("Stop"),
                     QStringLiteral("target silent"), QStringLiteral("source silent")})
                QTest::newRow(qPrintable(kind + QStringLiteral(", ") + how)) << kind << how;
        }
    }

    void readingEnds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        const QString to = otherKind(kind);
        const vttest::DataSource sourceDs = vttest::dataSource(kind);
        const vttest::DataSource targetDs = vttest::dataSource(to);
        if (!sourceDs.valid() || !targetDs.valid()) {
            if (vttest::serversRequired())
                QFAIL("a test data source is missing");
            QSKIP("test servers are not running (use scripts/with-test-servers.sh)");
        }
        const bool sourceSilent = how == QLatin1String("source silent");
        const bool targetSilent = how == QLatin1String("target silent");

        // The tables, and a session of the test's own on each server that watches.
        std::unique_ptr<SQLConnection> monitor = connectedProject(sourceDs);
        std::unique_ptr<SQLConnection> targetMonitor = connectedProject(targetDs);
        QVERIFY(monitor->getConnection()->getIsConnected() && targetMonitor->getConnection()->getIsConnected());
        runQuietly(monitor.get(), {"DROP TABLE vt_ends_src"});
        runQuietly(targetMonitor.get(), {"DROP TABLE vt_ends"});
        const int rows = how == QLatin1String("end") ? 5000 : kRows;
        QVERIFY(run(monitor.get(),
            {"CREATE TABLE vt_ends_src (id INTEGER NOT NULL, name VARCHAR(40))",
                kind == QLatin1String("pg")
                    ? QStringLiteral("INSERT INTO vt_ends_src SELECT g, 'row ' || g FROM generate_series(1, %1) g").arg(rows)
                    : QStringLiteral("INSERT INTO vt_ends_src SELECT seq, CONCAT('row ', seq) FROM seq_1_to_%1").arg(rows)}));
        QVERIFY(run(targetMonitor.get(), {"CREATE TABLE vt_ends (id INTEGER NOT NULL, name VARCHAR(40))"}));

        // The projects: the target always through its relay, the source through its own where it
        // falls silent.
        std::unique_ptr<SQLConnection> source = projectOn(sourceSilent ? relayedName(kind) : sourceDs.dsn, sourceDs);
        std::unique_ptr<SQLConnection> target = projectOn(relayedName(to), targetDs);
        QVERIFY(source->getConnection()->getIsConnected() && target->getConnection()->getIsConnected());
        const QString id
            = scalar(source.get(), kind == QLatin1String("pg") ? "SELECT pg_backend_pid()" : "SELECT CONNECTION_ID()");
        QVERIFY(id.toInt() > 0);

        Messages messages;
        auto job = std::make_unique<HKImportData>(
            QStringList({"vt_ends_src"}), QStringList({how == QLatin1String("failing pair") ? "vt_ends_nowhere" : "vt_ends"}));
        messages.listen(job.get(), &HKImportData::signalMessageImport);
        job->commitInterval = kCommitPoint;
        QVERIFY(job->setSourceConnection(source.get()));
        QVERIFY(job->setTargetConnection(target.get()));
        if (sourceSilent)
            relay(kind)->silence();

        // What happens while the copy runs: the target falls silent once rows are committed; Stop is
        // pressed once the progress shows (and rows are committed, unless the source is silent).
        bool silenced = false;
        bool stopped = false;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            const bool committed = !messages.lines.filter(QStringLiteral("Commiting transaction")).isEmpty();
            if (targetSilent && committed && !silenced) {
                relay(to)->silence();
                silenced = true;
            }
            QProgressDialog* dialog = visibleProgress();
            if ((how == QLatin1String("Stop") || sourceSilent) && !stopped && dialog && (committed || sourceSilent)) {
                stopped = true;
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        watch.start();
        const bool copied = job->doImport();
        watch.stop();
        const QString said = messages.lines.join(QLatin1Char('|'));
        QCOMPARE(copied, how == QLatin1String("end"));
        QVERIFY2(!targetSilent || silenced, qPrintable(said));
        QVERIFY2(!(how == QLatin1String("Stop") || sourceSilent) || stopped, qPrintable(said));
        if (targetSilent || sourceSilent)
            QVERIFY2(said.contains(QStringLiteral("the connection gave its session up")), qPrintable(said));

        if (sourceSilent) {
            // The source's session was given up; once the network lets it go, its transaction ends
            // with it on the server.
            QVERIFY(!source->getConnection()->getIsConnected());
            relay(kind)->release();
            QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
            QTRY_COMPARE_WITH_TIMEOUT(openTransactions(monitor.get(), kind, id), QStringLiteral("0"), 30000);
        } else {
            // The source's reading has ended: at once where the copy ended, and (the target still
            // silent, the copy's thread still waiting for it) right after the copy was cut off.
            QTRY_COMPARE_WITH_TIMEOUT(
                source->getConnection()->getTransactionState(), OdixConnection::TransactionNone, 10000);
            QCOMPARE(openTransactions(monitor.get(), kind, id), QStringLiteral("0"));
            QVERIFY(source->getConnection()->getIsConnected());
        }
        if (kind == QLatin1String("maria")) {
            // Another client changes the table: no lock of the import keeps it waiting (the server
            // gives up a wait of more than a few seconds).
            QVERIFY(run(monitor.get(), {"SET SESSION lock_wait_timeout = 5", "TRUNCATE TABLE vt_ends_src"}));
        }
        job.reset();

        // Disconnect asks nothing (nothing of the import is left open) and the session goes.
        if (!sourceSilent) {
            ModalSeam::ScriptedAnswers answers;
            source->slotDisconnect();
            QCOMPARE(answers.requests().size(), 0);
            QVERIFY(!source->getConnection()->getIsConnected());
            QTRY_COMPARE_WITH_TIMEOUT(sessions(monitor.get(), kind, id), QStringLiteral("0"), 10000);
        }

        relay(to)->release();
        relay(kind)->release();
        QTRY_VERIFY_WITH_TIMEOUT(OdixSession::getThreadsLeft() == 0, 30000);
        source.reset();
        target.reset();
        run(monitor.get(), {"DROP TABLE vt_ends_src"});
        run(targetMonitor.get(), {"DROP TABLE vt_ends"});
    }
};

VT_TEST_MAIN(TestHKImportEnds)
#include "tst_hkimportends.moc"
