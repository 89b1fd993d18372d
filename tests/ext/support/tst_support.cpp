// The assertion handler, the application object, the modal seam and the chooser of a folder to
// write into.
#include "Application.h"
#include "CrashHandler.h"
#include "ExceptionHandler.h"
#include "FolderChooser.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Kept at file scope because collect() is handed over as a plain function with no object behind
// it. The assertion test compares the last entry with what the handler itself keeps as its last
// report.
QStringList reports;
void collect(const QString& text)
{
    reports << text;
}
} // namespace

// Qt Test runs the slots in the order they are declared, in one process, so whatever a slot sets
// up for the whole process reaches the later ones. The scripted answers are therefore local
// objects that end with their slot: the last slot relies on none being in force. The crash test
// goes further and does its crashing in a forked child.
class TestSupport : public QObject
{
    Q_OBJECT
private slots:
    void assertionReportsAndReturns()
    {
        // collect goes in with this call; the call without arguments below must give the same
        // object, not a second one.
        ExceptionHandler* handler = ExceptionHandler::instance(
            std::wstring(), std::wstring(), std::wstring(), std::wstring(), collect, true);
        QCOMPARE(ExceptionHandler::instance(), handler);
        // The handler is shared by the whole process, so the test compares differences in the
        // count, not absolute numbers.
        const int before = handler->getFailureCount();
        int value = 7;
        // The address of value gives the report a pointer to print. It differs from run to run, so
        // the check below looks only for the "0x" in front.
        handler->AssertFailed(
            "SomeFile.cpp", 42, "SomeClass::doThing0", "pointer != 0", 1, static_cast<const void*>(&value));
        QCOMPARE(handler->getFailureCount(), before + 1);
        const QString report = handler->getLastReport();
        QVERIFY(report.contains(QLatin1String("[SomeFile.cpp][42]")));
        QVERIFY(report.contains(QLatin1String("SomeClass::doThing0")));
        QVERIFY(report.contains(QLatin1String("pointer != 0")));
        QVERIFY(report.contains(QLatin1String("0x")));
        QCOMPARE(reports.last(), report);

        // The macro reports only broken conditions, and the caller goes on.
        const int count = handler->getFailureCount();
        VT_ASSERT(1 + 1 == 2, "holds");
        QCOMPARE(handler->getFailureCount(), count);
        // value is 7, so this condition fails. The report must hold the condition's own text, and
        // reaching the next line shows that the caller went on.
        VT_ASSERT(value == 8, "Test::value0");
        QCOMPARE(handler->getFailureCount(), count + 1);
        QVERIFY(handler->getLastReport().contains(QLatin1String("value == 8")));
    }

    void applicationFolders()
    {
        Application* app = Application::instance();
        QCOMPARE(Application::instance(), app);
        // With the program in /x/build/bin, cleanPath() turns "/x/build/bin/.." into /x/build, so
        // the expected folder is /x/build/plugins.
        QCOMPARE(app->getPluginDir(),
            QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..") + "/plugins");
        QVERIFY(app->getLogDir().endsWith(QLatin1String("/.Vantorel/log")));
        QVERIFY(QFileInfo(app->getLogDir()).isDir());
        // Masking with the two read bits must leave nothing: neither the group nor others may read
        // the logs.
        QCOMPARE(QFileInfo(app->getLogDir()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());
    }

    void crashHandlerWritesANoteAndEnds()
    {
        // Set before fork(), so that the child writes its note under the same home the parent
        // reads from.
        const QString home = vttest::freshHome();
        QVERIFY(!CrashHandler::isInstalled());
        // The handler is made in the child only. The parent outlives the crash, collects the exit
        // status and then reads the log.
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // Without the test framework's own handler behind ours.
            signal(SIGSEGV, SIG_DFL);
            CrashHandler handler;
            raise(SIGSEGV);
            // _exit() keeps the child from running the parent's exit handlers or the remaining
            // tests. Its status 0 would fail the parent's check.
            _exit(0); // not reached
        }
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        // The process ends as crashed: by the signal, or with a failure under a sanitizer.
        QVERIFY(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
        QFile log(home + "/.Vantorel/log/crash.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Vantorel crashed: segmentation fault"));
        {
            // Two handlers at once must be allowed. They go in reverse order at the closing brace,
            // and after that none may count as installed.
            CrashHandler a;
            CrashHandler b;
            QVERIFY(CrashHandler::isInstalled());
        }
        QVERIFY(!CrashHandler::isInstalled());
    }

    void scriptedMessages()
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        QCOMPARE(ModalSeam::question(nullptr, "Title", "Really?"), QMessageBox::No);
        // Unscripted: answered as Escape would.
        QCOMPARE(ModalSeam::question(
                     nullptr, "Title", "Again?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
            QMessageBox::Cancel);
        ModalSeam::warning(nullptr, "Vantorel", "Could not open x");
        // Calls without a scripted answer are recorded too: two questions and the warning make
        // three, so the warning is at index 2.
        QCOMPARE(answers.requests().size(), 3);
        QCOMPARE(answers.requests().at(2).icon, QMessageBox::Warning);
        QCOMPARE(answers.requests().at(2).title, QString("Vantorel"));
        QCOMPARE(answers.requests().at(2).text, QString("Could not open x"));

        answers.push(ModalSeam::Answer::choice(1));
        QCOMPARE(
            ModalSeam::choice(nullptr, QMessageBox::Warning, "T", "Should I...", {"Generate", "Skip"}, 0, 1),
            1);
        // The one scripted choice went to the call above. This one finds none left and gives 1,
        // the last argument, not the 0 before it.
        QCOMPARE(
            ModalSeam::choice(nullptr, QMessageBox::Warning, "T", "Should I...", {"Generate", "Skip"}, 0, 1),
            1);
        QCOMPARE(answers.requests().last().buttonTexts, QStringList({"Generate", "Skip"}));
    }

    void scriptedChoosers()
    {
        ModalSeam::ScriptedAnswers answers;
        // Answers are used up in the order they were pushed, so these four must match the order of
        // the calls below.
        answers.push(ModalSeam::Answer::file("/tmp/a.sql"));
        answers.push(ModalSeam::Answer::cancel());
        answers.push(ModalSeam::Answer::colorValue(QColor("#123456")));
        answers.push(ModalSeam::Answer::textValue("abc"));
        QCOMPARE(ModalSeam::getOpenFileName(nullptr, "Open", "/tmp", "SQL (*.sql)"), QString("/tmp/a.sql"));
        QCOMPARE(ModalSeam::getSaveFileName(nullptr, "Save"), QString());
        QCOMPARE(ModalSeam::getColor(Qt::red, nullptr), QColor("#123456"));
        // Starts as false, so that the true checked below can only come from getText().
        bool ok = false;
        QCOMPARE(ModalSeam::getText(nullptr, "T", "Name:", "x", &ok), QString("abc"));
        QVERIFY(ok);
        QCOMPARE(answers.requests().at(0).filter, QString("SQL (*.sql)"));
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindOpenFile);
        // A fifth call with four answers: it counts as cancelled, which for a colour means an
        // invalid one.
        QVERIFY(!ModalSeam::getColor(Qt::red, nullptr).isValid());
    }

    void dialogsAreAcceptedOrRejected()
    {
        ModalSeam::ScriptedAnswers answers;
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        // The function runs on the dialog before it is accepted, in place of a user typing.
        answers.push(
            ModalSeam::Answer::accept([](QDialog* d) { d->findChild<QLineEdit*>()->setText("typed"); }));
        QCOMPARE(ModalSeam::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QString("typed"));
        QCOMPARE(ModalSeam::exec(&dialog), int(QDialog::Rejected));
        QCOMPARE(answers.requests().last().dialogClass, QString("QDialog"));
        // The dialog itself still exists here, but the record of the finished call no longer
        // points to it.
        QVERIFY(!answers.requests().last().dialog);
    }

    // The folder chooser takes a folder typed in that does not exist yet, and an existing one;
    // it does not take a file.
    void folderChooser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("new folder") << "doc" << true;
        QTest::newRow("existing folder") << "old" << true;
        QTest::newRow("file") << "file.txt" << false;
    }

    void folderChooser()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("old"));
        QFile file(dir.filePath("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        FolderChooser chooser(nullptr, "Export", dir.path());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // The object name of the name field in Qt's own, non-native file dialog.
        auto* name = chooser.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        QTest::keyClicks(name, typed);
        // Lets the chooser handle what the typing set off before the button's state is read.
        QCoreApplication::processEvents();
        QVERIFY(chooser.getChooseButton());
        QCOMPARE(chooser.getChooseButton()->isEnabled(), taken);
        if (taken) {
            QTest::mouseClick(chooser.getChooseButton(), Qt::LeftButton);
            QCOMPARE(chooser.result(), int(QDialog::Accepted));
            QCOMPARE(chooser.getFolder(), dir.filePath(typed));
        } else {
            // The button is disabled for a file, so accept() is called directly: the refusal must
            // hold without the button as well.
            chooser.accept();
            QCOMPARE(chooser.result(), int(QDialog::Rejected));
            QCOMPARE(chooser.getFolder(), QString());
        }
    }

    void noHandlerOnOffscreenDoesNotBlock()
    {
        QVERIFY(!ModalSeam::hasHandler());
        // Must come before the call that warns. Each ignoreMessage() covers one message and fails
        // the test if it does not come, hence a second one for exec().
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no answer"));
        QCOMPARE(ModalSeam::question(nullptr, "T", "Q?"), QMessageBox::No);
        QDialog dialog;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no answer"));
        QCOMPARE(ModalSeam::exec(&dialog), int(QDialog::Rejected));
    }
};

VT_TEST_MAIN(TestSupport)
#include "tst_support.moc"
