// The ends of a session after a new document was made in a connected project, through the main
// window as a user meets them: a project of a saved workspace connected to each test server
// (PostgreSQL, MariaDB, SQLite) through its Browser row's Connect..., a new document of each kind
// (a physical model of each dialect, a logical model, a diagram, an SQL file) made with the row's
// New... and OK in its dialog, at times saved or closed first through the File menu, then File >
// Quit, File > Close Workspace, the row's Remove or the row's Disconnect, each chosen from inside
// the program's own event loop, with each answer to each of its questions given inside the
// question's own window. Whatever was saved, closed or dropped before the session ended, nothing
// it ended reaches what is gone: the window is left wired only to an editor whose document is
// there, what was answered Yes is written, and Cancel keeps everything.
// One window serves every case: Quit only hides it.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "FGWNew.h"
#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "RowMenu.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "VTBrowser.h"
#include "VTChildKinds.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "WindowUser.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

enum End
{
    EndQuit,
    EndCloseWorkspace,
    EndRemove,
    EndDisconnect
};

const char* const kEndNames[] = {"Quit", "Close Workspace", "Remove", "Disconnect"};

// What the user did with the new document before the session ended.
enum Prior
{
    PriorNone,
    PriorSaved, // File > Save, a file chosen
    PriorClosedNo, // File > Close, No to saving it
    PriorClosedYes // File > Close, Yes to saving it, a file chosen
};

const char* const kPriorNames[] = {"", "saved", "closed No", "closed Yes"};

using Button = QMessageBox::StandardButton;

QString buttonName(Button button)
{
    switch (button) {
    case QMessageBox::Yes:
        return QStringLiteral("Yes");
    case QMessageBox::No:
        return QStringLiteral("No");
    case QMessageBox::Cancel:
        return QStringLiteral("Cancel");
    default:
        return QStringLiteral("-");
    }
}

QByteArray readBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The user: the kind chosen in New..., OK in every other dialog, the answers to "Save changes to
// ...?" by the document asked about (the new one is "Untitled", the project "Shop"), the file chosen for the
// new document; every request answered inside its own window, and recorded.
class User
{
public:
    QString kind;
    Button document = QMessageBox::No;
    Button project = QMessageBox::No;
    Button workspace = QMessageBox::No;
    QString documentFile;
    int documentAsked = 0;
    int projectAsked = 0;
    QStringList asked; // the text of every question about changes, in order
    QStringList warnings;

    User()
    {
        previousMode = ModalSeam::setAnswerMode(ModalSeam::AnswerInWindow);
        previous
            = ModalSeam::setHandler([this](const ModalSeam::Request& request) { return answer(request); });
    }
    ~User()
    {
        ModalSeam::setHandler(previous);
        ModalSeam::setAnswerMode(previousMode);
    }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // No to every question from now on, and no file for a chooser: the end of a case.
    void answerNoToAll()
    {
        document = project = workspace = QMessageBox::No;
        documentFile.clear();
    }

private:
    ModalSeam::Answer answer(const ModalSeam::Request& request)
    {
        switch (request.kind) {
        case ModalSeam::KindDialog:
            if (request.dialogClass == QLatin1String("FGWNew")) {
                const QString label = kind;
                return ModalSeam::Answer::accept([label](QDialog* dialog) {
                    QListWidget* kinds = static_cast<FGWNew*>(dialog)->getIconView();
                    kinds->setCurrentItem(kinds->findItems(label, Qt::MatchExactly).value(0));
                });
            }
            return ModalSeam::Answer::accept();
        case ModalSeam::KindSaveFile:
            if (documentFile.isEmpty())
                return ModalSeam::Answer::cancel();
            return ModalSeam::Answer::file(documentFile);
        case ModalSeam::KindMessage:
            if (request.buttons & QMessageBox::Yes) {
                asked << request.text;
                if (request.text.contains(QLatin1String("Untitled"))) {
                    ++documentAsked;
                    return ModalSeam::Answer::button(document);
                }
                if (request.text.contains(QLatin1String("Shop"))) {
                    ++projectAsked;
                    return ModalSeam::Answer::button(project);
                }
                return ModalSeam::Answer::button(workspace);
            }
            warnings << request.text;
            return ModalSeam::Answer::button(QMessageBox::Ok);
        default:
            warnings << request.title + QStringLiteral(": ") + request.text;
            return ModalSeam::Answer();
        }
    }

    ModalSeam::Handler previous;
    ModalSeam::AnswerMode previousMode = ModalSeam::AnswerAtOnce;
};

// Runs `step` from inside the program's own event loop, as the running program meets a click;
// true when the step quit the program (the loop ended with 0, the window hidden).
bool inProgramLoop(Vantorel* window, const std::function<void()>& step, bool* timedOut)
{
    QTimer::singleShot(0, window, [window, &step] {
        step();
        if (window->isVisible())
            QCoreApplication::exit(1);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(120000);
    const int code = QCoreApplication::exec();
    guard.stop();
    winuser::settle();
    *timedOut = code < 0;
    return code == 0;
}

} // namespace

class TestVantorelSessionEnds : public QObject
{
    Q_OBJECT

    std::unique_ptr<Vantorel> window;
    std::unique_ptr<QTemporaryDir> files;
    int caseNumber = 0;

private slots:
    void initTestCase()
    {
        vttest::freshHome();
        vttest::setUpProgram();
        const QStringList dialects = availablePMModels();
        for (const char* dialect : {"PostgreSQL", "MySQL", "Oracle", "MS SQL"})
            QVERIFY2(dialects.contains(QLatin1String(dialect)), dialect);
        files = std::make_unique<QTemporaryDir>();
        QVERIFY(files->isValid());
        window = std::make_unique<Vantorel>();
    }

    void cleanupTestCase()
    {
        window.reset();
        files.reset();
    }

    void endAfterNewDocument_data();
    void endAfterNewDocument();
};

void TestVantorelSessionEnds::endAfterNewDocument_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("project");
    QTest::addColumn<int>("prior");

    const QStringList kinds = {VTChildKinds::getPhysicalModelLabel(QStringLiteral("PostgreSQL")),
        VTChildKinds::getPhysicalModelLabel(QStringLiteral("MySQL")),
        VTChildKinds::getPhysicalModelLabel(QStringLiteral("Oracle")),
        VTChildKinds::getPhysicalModelLabel(QStringLiteral("MS SQL")), QStringLiteral("Logical Model"),
        QStringLiteral("Diagram"), QStringLiteral("SQL")};
    // Each answer to each question: the new document's, then the project's (not asked once the
    // first was cancelled). Yes to the document saves it before the close drops its page, No
    // drops the document itself; a Cancel to either question keeps everything, even what was
    // answered Yes before it.
    const QList<QPair<Button, Button>> answers = {{QMessageBox::No, QMessageBox::No},
        {QMessageBox::No, QMessageBox::Yes}, {QMessageBox::No, QMessageBox::Cancel},
        {QMessageBox::Yes, QMessageBox::No}, {QMessageBox::Yes, QMessageBox::Yes},
        {QMessageBox::Yes, QMessageBox::Cancel}, {QMessageBox::Cancel, QMessageBox::NoButton}};
    // The servers: the one VT_SESSION_ENDS_SERVER names (each has a test of its own), else all.
    QStringList servers = {QStringLiteral("pg"), QStringLiteral("maria"), QStringLiteral("sqlite")};
    const QString only = qEnvironmentVariable("VT_SESSION_ENDS_SERVER");
    if (!only.isEmpty())
        servers = QStringList{only};
    for (const QString& server : std::as_const(servers)) {
        for (const QString& kind : kinds) {
            const QString shown = QString(kind).replace(QStringLiteral(" \n"), QStringLiteral(" "));
            for (const End end : {EndQuit, EndCloseWorkspace, EndRemove}) {
                for (const auto& pair : answers) {
                    const QString name = QStringLiteral("%1, %2, %3, %4 %5")
                                             .arg(server, shown, QLatin1String(kEndNames[end]),
                                                 buttonName(pair.first), buttonName(pair.second));
                    QTest::newRow(qPrintable(name)) << server << kind << int(end)
                                                    << int(pair.first) << int(pair.second) << int(PriorNone);
                }
            }
            const QString name = QStringLiteral("%1, %2, Disconnect").arg(server, shown);
            QTest::newRow(qPrintable(name)) << server << kind << int(EndDisconnect)
                                            << int(QMessageBox::NoButton) << int(QMessageBox::NoButton)
                                            << int(PriorNone);
            // The document saved or closed first: the end does not ask about it again, and the
            // project is saved (Yes) or kept as it was (No). Quit stands for the ends that close
            // (Close Workspace and Remove close by the same plan), Disconnect for those that do not.
            for (const Prior prior : {PriorSaved, PriorClosedNo, PriorClosedYes}) {
                for (const End end : {EndQuit, EndDisconnect}) {
                    const Button projectAnswer
                        = end == EndDisconnect ? QMessageBox::NoButton
                                               : (prior == PriorClosedNo ? QMessageBox::No : QMessageBox::Yes);
                    const QString name = QStringLiteral("%1, %2, %3, %4 %5")
                                             .arg(server, shown, QLatin1String(kPriorNames[prior]),
                                                 QLatin1String(kEndNames[end]), buttonName(projectAnswer));
                    QTest::newRow(qPrintable(name)) << server << kind << int(end)
                                                    << int(QMessageBox::NoButton) << int(projectAnswer) << int(prior);
                }
            }
        }
    }
}

void TestVantorelSessionEnds::endAfterNewDocument()
{
    QFETCH(QString, server);
    QFETCH(QString, kind);
    QFETCH(int, end);
    QFETCH(int, document);
    QFETCH(int, project);
    QFETCH(int, prior);
    VT_REQUIRE_DATA_SOURCE(ds, server);

    // A saved workspace of one project on the data source, in a folder of this case's own.
    const QString dir = files->filePath(QString::number(++caseNumber));
    QVERIFY(QDir().mkpath(dir));
    const QString workspaceFile = dir + QStringLiteral("/all.VTWorkspace");
    const QString projectFile = dir + QStringLiteral("/shop.VTProject");
    QVERIFY(writeBytes(projectFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"Shop\" Version=\"2.2\">\n"
        " <Properties AutoConnect=\"0\" DataSourceName=\""
            + ds.dsn.toUtf8() + "\" PromptDataSourceName=\"0\" PromptPassword=\"0\" PromptUserID=\"0\" "
            + "SavePassword=\"0\" UserID=\"" + ds.user.toUtf8() + "\"/>\n</VTProject>\n"));
    QVERIFY(writeBytes(workspaceFile,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
        " <Child Class=\"VTProject\" Location=\"shop.VTProject\"/>\n</VTWorkspace>\n"));

    User user;
    user.kind = kind;
    winuser::showWindow(window.get());
    window->slotOpen(workspaceFile);
    QPointer<VTProject> shop = winuser::firstProject(window.get());
    QVERIFY(shop);
    shop->setPWD(ds.password);
    CHOOSE(window.get(), shop.data(), "&Connect...");
    QVERIFY(shop->getConnection()->getIsConnected());

    // The new document, its editor the current page and wired.
    const size_t before = shop->getChildren().size();
    CHOOSE(window.get(), shop.data(), "New...");
    QCOMPARE(shop->getChildren().size(), before + 1);
    QPointer<MVCModelFile> made = qobject_cast<MVCModelFile*>(shop->getChildren().back());
    QVERIFY(made);
    QPointer<MVCEditor> editor = made->getEditor();
    QVERIFY(editor);
    if (auto* file = qobject_cast<SQLFile*>(made.data())) {
        // Typed into, so that closing asks about it as about the models.
        file->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
            QStringLiteral("select 1;\n"), 0, 0);
    }
    QVERIFY(made->getModified());
    QCOMPARE(window->tabWidget->currentPage(), editor.data());
    QCOMPARE(window->currentEditor, editor.data());
    QVERIFY(window->actionSave->isEnabled());

    const QString documentFile = dir + QStringLiteral("/made") + made->getFileExtension();
    user.documentFile = documentFile;
    bool timedOut = false;

    // What was done with the document first, through the File menu: saved, or its page closed
    // with No (its changes dropped) or Yes (written) to saving it.
    const bool closedFirst = prior == PriorClosedNo || prior == PriorClosedYes;
    const bool savedFirst = prior == PriorSaved || prior == PriorClosedYes;
    if (prior != PriorNone) {
        user.document = prior == PriorClosedNo ? QMessageBox::No : QMessageBox::Yes;
        QAction* entry = prior == PriorSaved ? window->actionSave : window->actionClose;
        inProgramLoop(window.get(), [this, entry] { winuser::clickFileMenu(window.get(), entry); }, &timedOut);
        QVERIFY(!timedOut);
        QVERIFY2(user.warnings.isEmpty(), qPrintable(user.warnings.join(QLatin1Char('\n'))));
        QCOMPARE(user.documentAsked, closedFirst ? 1 : 0);
        QCOMPARE(QFile::exists(documentFile), savedFirst);
        if (closedFirst) {
            QVERIFY(!editor);
            QCOMPARE(window->tabWidget->pageCount(), 0);
            QVERIFY(!window->currentEditor);
        } else {
            QVERIFY(made && !made->getModified());
            QCOMPARE(window->currentEditor, editor.data());
        }
        user.documentAsked = 0;
        user.asked.clear();
        // Not asked again; No should it be.
        document = QMessageBox::No;
    }

    user.document = Button(document);
    user.project = Button(project);
    bool quit = false;
    switch (End(end)) {
    case EndQuit:
        quit = inProgramLoop(
            window.get(), [this] { winuser::clickFileMenu(window.get(), window->actionQuit); }, &timedOut);
        break;
    case EndCloseWorkspace:
        inProgramLoop(
            window.get(), [this] { winuser::clickFileMenu(window.get(), window->actionCloseWorkspace); },
            &timedOut);
        break;
    case EndRemove:
        inProgramLoop(
            window.get(), [this, shop] { CHOOSE(window.get(), shop.data(), "&Remove"); }, &timedOut);
        break;
    case EndDisconnect:
        inProgramLoop(
            window.get(), [this, shop] { CHOOSE(window.get(), shop.data(), "&Disconnect"); }, &timedOut);
        break;
    }
    QVERIFY(!timedOut);
    QVERIFY2(user.warnings.isEmpty(), qPrintable(user.warnings.join(QLatin1Char('\n'))));

    // The window follows only an editor whose document is there.
    QVERIFY(!window->currentEditor || window->currentEditor->getMVCModel());
    const bool cancelled = document == QMessageBox::Cancel || project == QMessageBox::Cancel;
    if (end == EndDisconnect) {
        QCOMPARE(user.documentAsked + user.projectAsked, 0);
        QVERIFY(shop && !shop->getConnection()->getIsConnected());
        if (closedFirst) {
            QVERIFY(!editor);
            QVERIFY(!window->currentEditor);
        } else {
            QVERIFY(made && editor);
            QCOMPARE(window->currentEditor, editor.data());
            QVERIFY(window->actionSave->isEnabled());
        }
    } else {
        QVERIFY2(user.documentAsked == (prior == PriorNone ? 1 : 0), qPrintable(user.asked.join(QLatin1Char('|'))));
        QVERIFY2(user.projectAsked == (document == QMessageBox::Cancel ? 0 : 1),
            qPrintable(user.asked.join(QLatin1Char('|'))));
        QCOMPARE(quit, end == EndQuit && !cancelled);
        if (cancelled) {
            // Nothing changed: the project connected, the document open in its current page.
            QVERIFY(shop && shop->getConnection()->getIsConnected());
            QVERIFY(made && editor);
            QCOMPARE(window->tabWidget->currentPage(), editor.data());
            QCOMPARE(window->currentEditor, editor.data());
            QVERIFY(!QFile::exists(documentFile));
        } else {
            QVERIFY(!editor);
            QCOMPARE(window->tabWidget->pageCount(), 0);
            QVERIFY(!window->currentEditor);
            const bool written = savedFirst || document == QMessageBox::Yes;
            QCOMPARE(QFile::exists(documentFile), written);
            if (end == EndRemove)
                QVERIFY(!shop);
            else
                QVERIFY(window->workspace->getChildren().empty());
            QCOMPARE(readBytes(projectFile).contains(QFileInfo(documentFile).fileName().toUtf8()),
                project == QMessageBox::Yes && written);
        }
    }

    // Whatever is left goes with Close Workspace, everything answered No.
    user.answerNoToAll();
    if (quit)
        winuser::showWindow(window.get());
    inProgramLoop(
        window.get(), [this] { winuser::clickFileMenu(window.get(), window->actionCloseWorkspace); },
        &timedOut);
    QVERIFY(!timedOut);
    QVERIFY(window->workspace->getChildren().empty());
    QCOMPARE(window->tabWidget->pageCount(), 0);
    QVERIFY(!window->currentEditor);
    QVERIFY(!shop);
}

VT_TEST_MAIN(TestVantorelSessionEnds)
#include "tst_vantorelsessionends.moc"
