// Saved passwords: with a secret service (run under with-secret-service.sh) a project keeps its
// password there and connects with it after loading, and its file never holds it; without one
// (the plain run) nothing is saved, the user is told, and the connect asks for the password
// through the modal seam. Each case runs in the run it belongs to and is skipped in the other.

#include "VtTest.h"

#include "ModalSeam.h"
#include "OdixConnection.h"
#include "SQLPasswordStore.h"
#include "TestProject.h"

#include <QElapsedTimer>
#include <QLineEdit>

namespace {

bool withSecretService()
{
    return !qEnvironmentVariableIsEmpty("VT_TEST_SECRET_SERVICE");
}

QByteArray readAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project on the data source with save-password on, saved into a fresh folder; the secret
// store is told without being waited for, so its answer (a warning, when it refuses) is awaited
// here.
QString saveProject(const vttest::DataSource& ds, QStringList* warnings, int expectedWarnings)
{
    const QString file = vttest::freshHome() + "/p.VTProject";
    VTProject project;
    project.setDSN(ds.dsn);
    project.setUID(ds.user);
    project.setPWD(ds.password);
    project.setSavePassword(true);
    project.setFileName(file);
    QObject::connect(&project, &MVCModel::signalMessageGeneral,
        [&](const QString& severity, const QString& text) { *warnings << severity + ": " + text; });
    if (!project.slotSave())
        return QString();
    if (!QTest::qWaitFor([&] { return warnings->size() >= expectedWarnings; }, 15000))
        return QString();
    // A store that takes its time has had it.
    QTest::qWait(200);
    return file;
}

// A secret store that never answers; it counts the calls it gets.
class SilentStore : public SQLPasswordStore::Backend
{
public:
    int calls = 0;
    void doStart(SQLPasswordStore::enumOperations, const QString&, const QString&, QObject*,
        SQLPasswordStore::Answer) override
    {
        ++calls;
    }
};

} // namespace

class TestSQLPasswordStore : public QObject
{
    Q_OBJECT

private slots:
    void storeReadRemove()
    {
        if (!withSecretService())
            QSKIP("needs a secret service (with-secret-service.sh)");
        const QString dsn = "VantorelStoreTest";
        QCOMPARE(SQLPasswordStore::setPassword(dsn, "clerk", "p\u00e4ss word"), SQLPasswordStore::resultDone);
        QCOMPARE(SQLPasswordStore::setPassword(dsn, "other@host", "second"), SQLPasswordStore::resultDone);
        QString password;
        QCOMPARE(SQLPasswordStore::getPassword(dsn, "clerk", &password), SQLPasswordStore::resultDone);
        QCOMPARE(password, QStringLiteral("p\u00e4ss word"));
        QCOMPARE(SQLPasswordStore::getPassword(dsn, "other@host", &password), SQLPasswordStore::resultDone);
        QCOMPARE(password, QStringLiteral("second"));
        QCOMPARE(SQLPasswordStore::doRemove(dsn, "clerk"), SQLPasswordStore::resultDone);
        QCOMPARE(SQLPasswordStore::getPassword(dsn, "clerk", &password), SQLPasswordStore::resultNotFound);
        QCOMPARE(SQLPasswordStore::getPassword("VantorelOtherSource", "other@host", &password),
            SQLPasswordStore::resultNotFound);
        SQLPasswordStore::doRemove(dsn, "other@host");
    }

    void projectKeepsItsPasswordInTheSecretStore()
    {
        if (!withSecretService())
            QSKIP("needs a secret service (with-secret-service.sh)");
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        QStringList warnings;
        const QString file = saveProject(ds, &warnings, 0);
        QVERIFY(!file.isEmpty());
        QVERIFY(warnings.isEmpty());
        QVERIFY(!readAll(file).contains(ds.password.toUtf8()));
        QString stored;
        QTRY_COMPARE(SQLPasswordStore::getPassword(ds.dsn, ds.user, &stored), SQLPasswordStore::resultDone);
        QCOMPARE(stored, ds.password);

        // The store is asked once the file is read, not while it is; a connect right after the
        // load goes on with the store's answer.
        VTProject project;
        project.setFileName(file);
        QVERIFY(project.slotOpen(file));
        QVERIFY(project.getPasswordPending());
        QVERIFY(project.getPWD().isEmpty());
        {
            ModalSeam::ScriptedAnswers answers;
            project.slotConnect();
            QTRY_VERIFY_WITH_TIMEOUT(project.getConnection()->getIsConnected(), 15000);
            QVERIFY(answers.requests().isEmpty());
        }
        QCOMPARE(project.getPWD(), ds.password);
        QVERIFY(!project.getPasswordMissing());
        // Saving with save-password off takes the password out of the store.
        project.setSavePassword(false);
        QVERIFY(project.slotSave());
        QTRY_COMPARE(
            SQLPasswordStore::getPassword(ds.dsn, ds.user, &stored), SQLPasswordStore::resultNotFound);
    }

    void withoutSecretServiceNothingIsSaved()
    {
        if (withSecretService())
            QSKIP("runs without a secret service");
        QElapsedTimer timer;
        timer.start();
        QString error;
        QCOMPARE(SQLPasswordStore::setPassword("VantorelStoreTest", "clerk", "secret", &error),
            SQLPasswordStore::resultUnavailable);
        QVERIFY(!error.isEmpty());
        QString password = "untouched";
        QCOMPARE(SQLPasswordStore::getPassword("VantorelStoreTest", "clerk", &password),
            SQLPasswordStore::resultUnavailable);
        QCOMPARE(password, QStringLiteral("untouched"));
        QVERIFY(timer.elapsed() < 10000);
    }

    void withoutSecretServiceTheConnectAsks()
    {
        if (withSecretService())
            QSKIP("runs without a secret service");
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        QStringList warnings;
        const QString file = saveProject(ds, &warnings, 1);
        QVERIFY(!file.isEmpty());
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith("WARNING: "));
        QVERIFY(!warnings.first().contains(ds.password));
        QVERIFY(!readAll(file).contains(ds.password.toUtf8()));

        VTProject project;
        project.setFileName(file);
        QVERIFY(project.slotOpen(file));
        QVERIFY(project.getPWD().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(project.getPasswordMissing(), 15000);
        {
            // Cancelling the question connects nothing.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            project.slotConnect();
            QVERIFY(!project.getConnection()->getIsConnected());
            QCOMPARE(answers.requests().size(), 1);
        }
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* password = dialog->findChild<QLineEdit*>("password");
            QVERIFY(password && password->isVisibleTo(dialog));
            QVERIFY(password->text().isEmpty());
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            password->setText(ds.password);
        }));
        project.slotConnect();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().dialogClass, QStringLiteral("OdixConnectDialog"));
        QVERIFY(project.getConnection()->getIsConnected());
        QCOMPARE(project.getPWD(), ds.password);
        QVERIFY(!project.getPasswordMissing());
    }

    // A secret store that never answers blocks neither the save nor the load of a project; the
    // connect asks for the password once the store has had its time.
    void silentStoreBlocksNothing()
    {
        SilentStore store;
        SQLPasswordStore::setBackend(&store);
        // While the project is saved and read the store's time is far longer than the bounds
        // below, so waiting for it in either would fail them however loaded the machine is.
        SQLPasswordStore::setAnswerTimeout(60000);
        const QString file = vttest::freshHome() + "/silent.VTProject";
        QElapsedTimer timer;
        timer.start();
        {
            VTProject project;
            project.setDSN("VantorelNoSuchSource");
            project.setUID("clerk");
            project.setPWD("secret");
            project.setSavePassword(true);
            project.setFileName(file);
            QVERIFY(project.slotSave());
        }
        QVERIFY(timer.elapsed() < 30000);
        QCOMPARE(store.calls, 1);
        QVERIFY(!readAll(file).contains("secret"));

        timer.restart();
        VTProject project;
        project.setFileName(file);
        QVERIFY(project.slotOpen(file));
        QVERIFY(timer.elapsed() < 30000);
        SQLPasswordStore::setAnswerTimeout(300);
        QCOMPARE(project.getDSN(), QStringLiteral("VantorelNoSuchSource"));
        QVERIFY(project.getPasswordPending());
        // The store is asked only after the load, from the event loop.
        QCOMPARE(store.calls, 1);
        QTRY_COMPARE(store.calls, 2);
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            project.slotConnect();
            QVERIFY(answers.requests().isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(answers.requests().size(), 1, 10000);
            QCOMPARE(answers.requests().first().dialogClass, QStringLiteral("OdixConnectDialog"));
        }
        QVERIFY(project.getPasswordMissing());
        QVERIFY(!project.getPasswordPending());
        SQLPasswordStore::setBackend(nullptr);
        SQLPasswordStore::setAnswerTimeout(10000);
    }
};

VT_TEST_MAIN(TestSQLPasswordStore)
#include "tst_sqlpasswordstore.moc"
