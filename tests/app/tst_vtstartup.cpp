// Start-up of the main program in this process: the run ends by writing "completed." to the usage
// log, an exit status of 57 installs the update once, Quit and an update's install take the window
// off the screen as soon as the user has answered, the files named on the command line are opened
// in order, an unknown kind being reported, files that cannot be read being told and never
// written over, and SQL files open in the preferences' editor font (a fixed-width one before any
// is chosen).
#include "VtTest.h"

#include "DamagedFiles.h"

#include "FGWTextEditorManager.h"
#include "Logger.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "PMModel.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextEditor.h"
#include "TextEditorManager.h"
#include "Updater.h"
#include "VTPlugins.h"
#include "VTStartup.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

Vantorel* findMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Vantorel*>(widget))
            return window;
    }
    return nullptr;
}

// The event loop runs once the window is up and the splash screen has gone (the splash screen
// processes events while it waits for the window).
bool inEventLoop()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const bool splash = std::any_of(
        widgets.begin(), widgets.end(), [](QWidget* widget) { return qobject_cast<QSplashScreen*>(widget); });
    Vantorel* window = findMainWindow();
    return window && window->isVisible() && !splash;
}

// Runs start-up with `files` on its command line; `inLoop` runs once the event loop runs with the
// main window, and must end the loop.
int runProgram(const QStringList& files, std::function<void(Vantorel*)> inLoop)
{
    QList<QByteArray> arguments{QByteArrayLiteral("Vantorel")};
    for (const QString& file : files)
        arguments << QFile::encodeName(file);
    QList<char*> argv;
    for (QByteArray& argument : arguments)
        argv << argument.data();
    argv << nullptr;

    // The previous run deleted the shared editor manager.
    FGWTextEditorManager::setManager(new hkwidgets::TextEditorManager(qApp));

    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inLoop] {
        if (inEventLoop()) {
            poll->stop();
            poll->deleteLater();
            inLoop(findMainWindow());
        }
    });
    poll->start(20);
    Logger::Logger log(QStringLiteral("main"));
    return VTStartup::run(&log, int(arguments.size()), argv.data());
}

// Clicks the entry of the window's menu bar that holds `entry`, then `entry` in its menu, where
// each is drawn.
void clickMenuEntry(Vantorel* window, QAction* entry)
{
    QMenuBar* bar = window->menuBar();
    QAction* holder = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->menu() && action->menu()->actions().contains(entry))
            holder = action;
    }
    QVERIFY(holder);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(holder).center());
    QMenu* menu = holder->menu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
}

QStringList usageLines()
{
    QFile file(QDir::homePath() + QStringLiteral("/.Vantorel/log/usage.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestVTStartup : public QObject
{
    Q_OBJECT

    int installs = 0;

private slots:
    void initTestCase()
    {
        loadPlugins(vttest::buildDir() + QStringLiteral("/plugins"));
        for (const char* database : {"PostgreSQL", "MySQL", "Oracle", "MS SQL"})
            QVERIFY2(availablePMModels().contains(QLatin1String(database)), database);
        Updater::Updater::setInstaller([this] {
            ++installs;
            return true;
        });
    }

    void init()
    {
        vttest::freshHome();
        installs = 0;
    }

    void exitStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("installs");
        QTest::newRow("normal end") << 0 << 0;
        QTest::newRow("install the update") << 57 << 1;
        QTest::newRow("other status") << 3 << 0;
    }

    void exitStatus()
    {
        QFETCH(int, status);
        QFETCH(int, installs);
        QString name;
        const int result = runProgram({}, [status, &name](Vantorel* window) {
            name = window->objectName();
            QCoreApplication::exit(status);
        });
        QCOMPARE(name, QStringLiteral("Vantorel"));
        QCOMPARE(result, status);
        QCOMPARE(this->installs, installs);
        QVERIFY(!findMainWindow());
        const QStringList lines = usageLines();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().endsWith(QLatin1String("usage: main: completed.")), qPrintable(lines.last()));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Vantorel"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Hollisk"));
    }

    void exitCommand()
    {
        // Quit closes the (unmodified, empty) workspace and ends the loop with 0.
        const int result = runProgram({}, [](Vantorel* window) { window->actionQuit->trigger(); });
        QCOMPARE(result, 0);
        QVERIFY(usageLines().last().endsWith(QLatin1String("completed.")));
    }

    // File > Quit with a changed document: answered, the window has left the screen by the time
    // the click has been handled, whatever the end of the program still does, and the program
    // ends with 0; cancelled, the window stays and the program goes on.
    void quitLeavesTheScreenAtOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("answered No") << int(QMessageBox::No) << 0;
        QTest::newRow("cancelled") << int(QMessageBox::Cancel) << 3;
    }

    void quitLeavesTheScreenAtOnce()
    {
        QFETCH(int, answer);
        QFETCH(int, status);
        ModalSeam::ScriptedAnswers answers;
        bool shownAfterQuit = false;
        const int result = runProgram({}, [&](Vantorel* window) {
            SQLFile* file = window->workspace->addSQLFile(QString());
            QVERIFY(file->slotOpenEditor());
            file->setModified(true);
            window->workspace->setModified(false);
            answers.push(ModalSeam::Answer::button(QMessageBox::StandardButton(answer)));
            // Still running once the click has been handled, the program ends itself with 3.
            QTimer::singleShot(0, window, [] { QCoreApplication::exit(3); });
            clickMenuEntry(window, window->actionQuit);
            shownAfterQuit = window->isVisible();
        });
        QCOMPARE(result, status);
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY2(answers.requests().first().text.startsWith(QLatin1String("Save changes to ")),
            qPrintable(answers.requests().first().text));
        QCOMPARE(shownAfterQuit, status != 0);
    }

    void updateOffer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("installs");
        QTest::newRow("install now") << int(QMessageBox::Yes) << 57 << 1;
        QTest::newRow("later") << int(QMessageBox::No) << 0 << 0;
    }

    void updateOffer()
    {
        QFETCH(int, answer);
        QFETCH(int, status);
        QFETCH(int, installs);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::StandardButton(answer)));
        bool shownAfterOffer = false;
        const int result = runProgram({}, [&shownAfterOffer](Vantorel* window) {
            QMetaObject::invokeMethod(window, "checkForUpdates");
            emit Updater::Updater::instance()->updateAvailable();
            shownAfterOffer = window->isVisible();
            // Declined, the program goes on running until it ends by itself.
            QTimer::singleShot(0, window, [] { QCoreApplication::exit(0); });
        });
        QCOMPARE(result, status);
        QCOMPARE(this->installs, installs);
        // Installing, the window goes before the update is installed.
        QCOMPARE(shownAfterOffer, status == 0);
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(answers.requests().first().text.startsWith(
            QLatin1String("A new update is available for Vantorel. Do you want to install the update now?")));
    }

    void commandLineFiles()
    {
        const QString dir = QDir::homePath();
        {
            PMModel* model = createPMModel(QStringLiteral("PostgreSQL"), nullptr);
            QVERIFY(model);
            model->setFileName(dir + QStringLiteral("/a.PGModel"));
            QVERIFY(model->slotSave());
            delete model;
        }
        QFile sql(dir + QStringLiteral("/b wörter.sql"));
        QVERIFY(sql.open(QIODevice::WriteOnly));
        sql.write("select 1;\n");
        sql.close();

        ModalSeam::ScriptedAnswers answers;
        QStringList titles;
        int pages = -1;
        const int result = runProgram({dir + QStringLiteral("/a.PGModel"), sql.fileName(), dir + QStringLiteral("/x.txt")},
            [&](Vantorel* window) {
                pages = window->tabWidget->pageCount();
                for (QWidget* page = window->tabWidget->firstPage(); page; page = window->tabWidget->nextPage(page))
                    titles << window->tabWidget->pageTitle(page);
                QCoreApplication::exit(0);
            });
        QCOMPARE(result, 0);
        QCOMPARE(pages, 2);
        QCOMPARE(titles.last(), QStringLiteral("b wörter.sql"));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().text, QStringLiteral("File type not known/supported in this function."));
    }

    // Quitting right after a start with files (as scripts/run.sh starts the sample) asks nothing:
    // the user made no workspace to save.
    void quitAfterStartWithFilesAsksNothing()
    {
        const QString dir = QDir::homePath();
        {
            PMModel* model = createPMModel(QStringLiteral("PostgreSQL"), nullptr);
            QVERIFY(model);
            model->setFileName(dir + QStringLiteral("/a.PGModel"));
            QVERIFY(model->slotSave());
            delete model;
        }
        QFile sql(dir + QStringLiteral("/b.sql"));
        QVERIFY(sql.open(QIODevice::WriteOnly));
        sql.write("select 1;\n");
        sql.close();

        ModalSeam::ScriptedAnswers answers;
        int pages = -1;
        const int result
            = runProgram({dir + QStringLiteral("/a.PGModel"), sql.fileName()}, [&pages](Vantorel* window) {
                  pages = window->tabWidget->pageCount();
                  window->actionQuit->trigger();
              });
        QCOMPARE(result, 0);
        QCOMPARE(pages, 2);
        QVERIFY(answers.requests().isEmpty());
    }

    // A workspace file and a file of every other kind that cannot be read, on the command line:
    // each is told, with the words that it was left as it is; none stays open, and Save, Save
    // Workspace and Quit write nothing over any of them.
    void unreadableFilesOnTheCommandLine()
    {
        const QString dir = QDir::homePath();
        QList<damaged::Damaged> files = damaged::makeModelFiles(dir + QStringLiteral("/files"));
        QCOMPARE(files.size(), 7);
        const QString project = dir + QStringLiteral("/files/shop.VTProject");
        files << damaged::Damaged {QStringLiteral("project cut in half"), project,
            QStringLiteral("VTProject"), damaged::projectText(QStringLiteral("Shop")),
            damaged::cutInHalf(damaged::projectText(QStringLiteral("Shop")))};
        QVERIFY(damaged::writeBytes(project, files.last().bad));
        const QString workspace = dir + QStringLiteral("/files/shop.VTWorkspace");
        const QByteArray workspaceBytes = damaged::cutInHalf(damaged::workspaceText(files));
        QVERIFY(damaged::writeBytes(workspace, workspaceBytes));
        QStringList arguments({workspace});
        for (const damaged::Damaged& d : files)
            arguments << d.file;

        const QString saved = dir + QStringLiteral("/saved.VTWorkspace");
        ModalSeam::ScriptedAnswers answers;
        // Each warning is answered Ok as it comes; the chooser of Save Workspace is the last
        // question.
        for (int i = 0; i < arguments.size(); ++i)
            answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        answers.push(ModalSeam::Answer::file(saved));
        int pages = -1;
        QStringList rows;
        bool modified = true;
        const int result = runProgram(arguments, [&](Vantorel* window) {
            pages = window->tabWidget->pageCount();
            for (const damaged::Damaged& d : files) {
                MVCModelFile* file = window->workspace->getFile(d.file);
                rows << (file && file->getUnreadable() && !file->getEditor()
                        ? file->getListViewItem()->text(0)
                        : QString());
            }
            modified = window->workspace->getModified();
            window->actionSave->trigger();
            window->actionSaveWorkspace->trigger();
            window->actionQuit->trigger();
        });
        QCOMPARE(result, 0);
        QCOMPARE(pages, 0);
        QVERIFY(!modified);
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.requests().size(), arguments.size() + 1);
        for (int i = 0; i < arguments.size(); ++i) {
            const ModalSeam::Request& told = answers.requests().at(i);
            QCOMPARE(told.icon, QMessageBox::Warning);
            QVERIFY2(told.text.contains(arguments.at(i)), qPrintable(told.text));
            QVERIFY2(
                told.text.endsWith(QStringLiteral("\n\nThe file was left as it is.")), qPrintable(told.text));
        }
        QCOMPARE(answers.requests().last().kind, ModalSeam::KindSaveFile);
        for (int i = 0; i < files.size(); ++i) {
            QCOMPARE(rows.at(i), QFileInfo(files.at(i).file).fileName() + QStringLiteral(" (unreadable)"));
            QCOMPARE(damaged::readBytes(files.at(i).file), files.at(i).bad);
            QVERIFY(damaged::readBytes(saved).contains(QFileInfo(files.at(i).file).fileName().toUtf8()));
        }
        QCOMPARE(damaged::readBytes(workspace), workspaceBytes);
    }

    void editorFontAtStart_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("first start") << QString() << 0;
        QTest::newRow("chosen in the preferences") << QStringLiteral("DejaVu Serif") << 14;
    }

    void editorFontAtStart()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        const QString prefix = QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/");
        if (points > 0) {
            QSettings settings;
            settings.setValue(prefix + QStringLiteral("FontFamily"), family);
            settings.setValue(prefix + QStringLiteral("FontPoints"), points);
        }
        QFile sql(QDir::homePath() + QStringLiteral("/q.sql"));
        QVERIFY(sql.open(QIODevice::WriteOnly));
        sql.write("select 1;\n");
        sql.close();

        QFont font;
        const int result = runProgram({sql.fileName()}, [&font](Vantorel* window) {
            if (SQLFileEditor* editor = window->getSQLFileEditor())
                font = editor->getEditorArea()->getEditors().first()->font();
            QCoreApplication::exit(0);
        });
        QCOMPARE(result, 0);
        if (points > 0) {
            QCOMPARE(font.family(), family);
            QCOMPARE(font.pointSize(), points);
        } else {
            QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(font.toString()));
            QCOMPARE(font.pointSize(), 10);
        }
    }
};

VT_TEST_MAIN(TestVTStartup)
#include "tst_vtstartup.moc"
