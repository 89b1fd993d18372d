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

// A project on the data source with save-password on, saved into a fresh folder.
QString saveProject(const vttest::DataSource& ds, QStringList* warnings)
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
    return file;
}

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
        const QString file = saveProject(ds, &warnings);
        QVERIFY(!file.isEmpty());
        QVERIFY(warnings.isEmpty());
        QVERIFY(!readAll(file).contains(ds.password.toUtf8()));
        QString stored;
        QCOMPARE(SQLPasswordStore::getPassword(ds.dsn, ds.user, &stored), SQLPasswordStore::resultDone);
        QCOMPARE(stored, ds.password);

        VTProject project;
        project.setFileName(file);
        QVERIFY(project.slotOpen(file));
        QCOMPARE(project.getPWD(), ds.password);
        QVERIFY(!project.getPasswordMissing());
        {
            ModalSeam::ScriptedAnswers answers;
            project.slotConnect();
            QVERIFY(project.getConnection()->getIsConnected());
            QVERIFY(answers.requests().isEmpty());
        }
        // Saving with save-password off takes the password out of the store.
        project.setSavePassword(false);
        QVERIFY(project.slotSave());
        QCOMPARE(SQLPasswordStore::getPassword(ds.dsn, ds.user, &stored), SQLPasswordStore::resultNotFound);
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
        const QString file = saveProject(ds, &warnings);
        QVERIFY(!file.isEmpty());
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith("WARNING: "));
        QVERIFY(!warnings.first().contains(ds.password));
        QVERIFY(!readAll(file).contains(ds.password.toUtf8()));

        VTProject project;
        project.setFileName(file);
        QVERIFY(project.slotOpen(file));
        QVERIFY(project.getPWD().isEmpty());
        QVERIFY(project.getPasswordMissing());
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
};

VT_TEST_MAIN(TestSQLPasswordStore)
#include "tst_sqlpasswordstore.moc"
