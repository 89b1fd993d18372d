// Closing and removing in the main window as users do it. The Browser's context menus are
// clicked at their entries: Remove of a project (read from its file, saved with two files, new
// and answered No, connected with an open transaction), Close of the workspace; an entry that
// removes its own row never deletes the menu that is delivering the click. Quit and Close
// Workspace ask every question first (the open transaction, each document, each project, the
// workspace) and change nothing until all are answered: Cancel at any of them leaves every file,
// project, Browser row, connection and transaction as it was, and answered through, each file is
// saved once under its own name. A document never saved and closed with No is forgotten, and such
// a document goes by one name everywhere. The choosers of a workspace started from files begin in
// the workspace's folder with the document's name, and Undo follows editors that went.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "LMModel.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "RowMenu.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "VTBrowser.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QSettings>

#include <functional>

using namespace sessionhelpers;

namespace {

const QString kOpenTransaction = QStringLiteral("Open transaction");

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

// A project file as the program writes one.
QByteArray projectText(const QString& name, const QString& dsn, const QStringList& files)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"" + name.toUtf8()
        + "\" Version=\"2.2\">\n <Properties AutoConnect=\"0\" DataSourceName=\"" + dsn.toUtf8()
        + "\" PromptDataSourceName=\"0\" PromptPassword=\"0\" PromptUserID=\"0\" SavePassword=\"0\" "
          "UserID=\"\"/>\n";
    for (const QString& file : files)
        text += " <Child Class=\"SQLFile\" Location=\"" + file.toUtf8() + "\"/>\n";
    return text + "</VTProject>\n";
}

// The texts of the Browser's rows, each with the rows above it ("all/Alpha/a.sql"), in tree order.
QStringList rowTexts(const QTreeWidgetItem* row, const QString& path = QString())
{
    QStringList texts;
    for (int i = 0; row && i < row->childCount(); ++i) {
        const QTreeWidgetItem* child = row->child(i);
        const QString at = path + QLatin1Char('/') + child->text(0);
        texts << at << rowTexts(child, at);
    }
    return texts;
}

QStringList browserRows(Vantorel* window)
{
    return rowTexts(window->browser->listviewWorkspace->invisibleRootItem());
}

// The texts of the requests of a kind.
QStringList texts(const QList<ModalSeam::Request>& requests)
{
    QStringList list;
    for (const ModalSeam::Request& request : requests)
        list << (request.kind == ModalSeam::KindSaveFile ? QStringLiteral("chooser: ") + request.title
                                                         : request.text);
    return list;
}

void typeInto(SQLFile* file, const QString& text)
{
    file->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(text, 0, 0);
}

QString editorText(SQLFile* file)
{
    return file->getSQLFileEditor() ? file->getSQLFileEditor()->getSQL(0) : QString();
}

void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Clicks the entry of the row's menu in the Browser and lets it run: entries run once the menu
// has returned from the click.
rowmenu::Click clickBrowserEntry(Vantorel* window, MVCModel* model, const QString& text)
{
    return rowmenu::chooseEntry(window->browser->listviewWorkspace, model->getListViewItem(), text);
}

} // namespace

class TestVantorelClosing : public QObject
{
    Q_OBJECT

    QString dir;

    // The files of a saved session: a workspace of two projects, Alpha (a.sql and a2.sql, on no
    // data source) and Beta (b.sql, which inserts a row, on the data source), and w.sql beside.
    struct Files
    {
        QString workspace, alpha, beta, a, a2, b, w;
        QStringList all() const { return {workspace, alpha, beta, a, a2, b, w}; }
    };

    Files writeSession(const vttest::DataSource& ds)
    {
        Files f;
        f.workspace = dir + QStringLiteral("/all.VTWorkspace");
        f.alpha = dir + QStringLiteral("/alpha.VTProject");
        f.beta = dir + QStringLiteral("/beta.VTProject");
        f.a = dir + QStringLiteral("/a.sql");
        f.a2 = dir + QStringLiteral("/a2.sql");
        f.b = dir + QStringLiteral("/b.sql");
        f.w = dir + QStringLiteral("/w.sql");
        writeBytes(f.a, "select 1;\n");
        writeBytes(f.a2, "select 2;\n");
        writeBytes(f.b, "insert into vt_close values (1);\n");
        writeBytes(f.w, "select 4;\n");
        writeBytes(
            f.alpha, projectText(QStringLiteral("Alpha"), QStringLiteral("none"), {QStringLiteral("a.sql")}));
        writeBytes(f.beta, projectText(QStringLiteral("Beta"), ds.dsn, {QStringLiteral("b.sql")}));
        writeBytes(f.workspace,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
            " <Child Class=\"VTProject\" Location=\"alpha.VTProject\"/>\n"
            " <Child Class=\"VTProject\" Location=\"beta.VTProject\"/>\n</VTWorkspace>\n");
        return f;
    }

    static VTProject* project(Vantorel* window, const QString& name)
    {
        for (MVCModel* m : window->workspace->getModels(QString(), QString(), QStringLiteral("VTProject"), 1))
            if (m->getName() == name)
                return static_cast<VTProject*>(m);
        return nullptr;
    }

    static SQLFile* sqlFile(MVCModel* container, const QString& fileName)
    {
        for (MVCModel* m : container->getChildren()) {
            auto* file = qobject_cast<SQLFile*>(m);
            if (file && QFileInfo(file->getFileName()).fileName() == fileName)
                return file;
        }
        return nullptr;
    }

    // Connects the project through its Browser menu, opens its file and runs it with Execute:
    // a row inserted, the transaction open with changes.
    static bool openTransaction(Vantorel* window, VTProject* project, const QString& fileName)
    {
        const rowmenu::Click connect = clickBrowserEntry(window, project, QStringLiteral("&Connect..."));
        // The entry connects once the menu has delivered the click.
        flushEvents();
        if (!connect.clicked || !project->getConnection()->getIsConnected())
            return false;
        SQLFile* file = sqlFile(project, fileName);
        if (!file || !file->slotOpenEditor())
            return false;
        SQLFileEditor* editor = file->getSQLFileEditor();
        window->tabWidget->setCurrentPage(editor);
        if (window->getSQLFileEditor() != editor || !window->actionExecute->isEnabled())
            return false;
        bool ended = false;
        const auto watch = QObject::connect(editor, &SQLFileEditor::signalFinishedQuery, editor,
            [&ended](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
        window->actionExecute->trigger();
        const bool done = QTest::qWaitFor([&ended] { return ended; }, 60000);
        QObject::disconnect(watch);
        return done && editor->getRunFailures() == 0
            && project->getConnection()->getTransactionState() == OdixConnection::TransactionChanges;
    }

    static bool connectSecond(SQLConnection* second, const vttest::DataSource& ds)
    {
        second->setDSN(ds.dsn);
        second->setUID(ds.user);
        second->setPWD(ds.password);
        second->slotConnect();
        OdixConnection* c = second->getConnection();
        if (!c->getIsConnected())
            return false;
        execute(c, QStringLiteral("DROP TABLE IF EXISTS vt_close"));
        const bool made = execute(c, QStringLiteral("CREATE TABLE vt_close (a INTEGER)"));
        return c->doCommit() && made;
    }

    static QString rowsSeen(SQLConnection* second)
    {
        const QString value = first(second->getConnection(), QStringLiteral("select count(*) from vt_close"));
        second->getConnection()->doRollback();
        return value;
    }

    static void dropTable(SQLConnection* second)
    {
        second->getConnection()->doRollback();
        execute(second->getConnection(), QStringLiteral("DROP TABLE IF EXISTS vt_close"));
        second->getConnection()->doCommit();
    }

    static void showWindow(Vantorel* window)
    {
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // Quit or Close Workspace of the session, answered up to the question `cancelAt` (1 to 4:
    // the transaction, the document, the project, the workspace) and cancelled there, or answered
    // through (0): Commit and Yes to each.
    void closeAskingEachQuestion(QAction* Vantorel::*command)
    {
        QFETCH(int, cancelAt);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds));
        const Files f = writeSession(ds);
        ModalSeam::ScriptedAnswers answers;
        {
            Vantorel window;
            showWindow(&window);
            window.slotOpen(f.workspace);
            VTProject* alpha = project(&window, QStringLiteral("Alpha"));
            VTProject* beta = project(&window, QStringLiteral("Beta"));
            QVERIFY(alpha && beta);
            // Beta holds an open transaction, Alpha a changed document and a file added to it (it
            // changed), the workspace a file added to it.
            QVERIFY(openTransaction(&window, beta, QStringLiteral("b.sql")));
            SQLFile* a = sqlFile(alpha, QStringLiteral("a.sql"));
            QVERIFY(a && a->slotOpenEditor());
            typeInto(a, QStringLiteral("-- more\n"));
            QVERIFY(a->getModified());
            QVERIFY(alpha->addChild(f.a2, false));
            QVERIFY(alpha->getModified() && !beta->getModified());
            window.workspace->addSQLFile(f.w);
            QVERIFY(window.workspace->getModified());
            QVERIFY(answers.requests().isEmpty());

            QHash<QString, QByteArray> bytes;
            for (const QString& name : f.all())
                bytes.insert(name, readBytes(name));
            const QStringList rows = browserRows(&window);
            QVERIFY2(
                rows.contains(QStringLiteral("/all.VTWorkspace/Alpha/a2.sql")), qPrintable(rows.join(' ')));
            const int pages = window.tabWidget->count();
            const QString typed = editorText(a);

            const QStringList questions
                = {QStringLiteral("The transaction on Beta holds changes that are not "
                                  "committed.\nCommit them or roll them back?"),
                    QStringLiteral("Save changes to a.sql?"), QStringLiteral("Save changes to Alpha?"),
                    QStringLiteral("Save changes to the workspace all.VTWorkspace?")};
            const int last = cancelAt > 0 ? cancelAt : 4;
            answers.push(ModalSeam::Answer::choice(cancelAt == 1 ? 2 : 0));
            for (int question = 2; question <= last; ++question)
                answers.push(
                    ModalSeam::Answer::button(cancelAt == question ? QMessageBox::Cancel : QMessageBox::Yes));
            (window.*command)->trigger();
            flushEvents();

            if (cancelAt > 0) {
                QCOMPARE(texts(answers.requests()), questions.mid(0, cancelAt));
                // Nothing has changed: files, rows, projects, documents, connection, transaction.
                for (const QString& name : f.all())
                    QVERIFY2(readBytes(name) == bytes.value(name), qPrintable(name));
                QCOMPARE(browserRows(&window), rows);
                QCOMPARE(alpha->getName(), QStringLiteral("Alpha"));
                QCOMPARE(alpha->getFileName(), f.alpha);
                QCOMPARE(alpha->getChildren().size(), size_t(2));
                QCOMPARE(beta->getFileName(), f.beta);
                QCOMPARE(window.workspace->getFileName(), f.workspace);
                QCOMPARE(window.workspace->getChildren().size(), size_t(3));
                QVERIFY(alpha->getModified() && window.workspace->getModified());
                QVERIFY(a->getModified());
                QCOMPARE(editorText(a), typed);
                QCOMPARE(window.tabWidget->count(), pages);
                QVERIFY(beta->getConnection()->getIsConnected());
                QCOMPARE(beta->getConnection()->getTransactionState(), OdixConnection::TransactionChanges);
                QCOMPARE(rowsSeen(&second), QStringLiteral("0"));

                // Saving the workspace now asks for no file and writes each project under its
                // own name with all its files.
                answers.clear();
                window.actionSaveWorkspace->trigger();
                QVERIFY2(answers.requests().isEmpty(), qPrintable(texts(answers.requests()).join('|')));
                const QByteArray alphaText = readBytes(f.alpha);
                QVERIFY2(alphaText.contains("Name=\"Alpha\"") && alphaText.contains("Location=\"a.sql\"")
                        && alphaText.contains("Location=\"a2.sql\""),
                    alphaText.constData());
                QCOMPARE(readBytes(f.beta), bytes.value(f.beta));
                QVERIFY(readBytes(f.a).startsWith("-- more\n"));

                // Then the session ends with its transaction rolled back.
                answers.push(ModalSeam::Answer::choice(1));
                (window.*command)->trigger();
                flushEvents();
                QVERIFY(window.workspace->getChildren().empty());
                QCOMPARE(rowsSeen(&second), QStringLiteral("0"));
            } else {
                // Every question once, no chooser; then each file saved under its own name.
                QCOMPARE(texts(answers.requests()), questions);
                QVERIFY(window.workspace->getChildren().empty());
                QCOMPARE(rowsSeen(&second), QStringLiteral("1"));
                QCOMPARE(readBytes(f.a), QByteArray("-- more\nselect 1;\n"));
                const QByteArray alphaText = readBytes(f.alpha);
                QVERIFY2(alphaText.contains("Name=\"Alpha\"") && alphaText.contains("Location=\"a.sql\"")
                        && alphaText.contains("Location=\"a2.sql\""),
                    alphaText.constData());
                const QByteArray workspaceText = readBytes(f.workspace);
                QVERIFY2(workspaceText.contains("Location=\"alpha.VTProject\"")
                        && workspaceText.contains("Location=\"beta.VTProject\"")
                        && workspaceText.contains("Location=\"w.sql\""),
                    workspaceText.constData());
                // What had no changes is not written.
                for (const QString& name : {f.beta, f.a2, f.b, f.w})
                    QVERIFY2(readBytes(name) == bytes.value(name), qPrintable(name));
            }
        }
        dropTable(&second);
    }

    void cancelAtEachQuestion_data()
    {
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("Cancel at the transaction") << 1;
        QTest::newRow("Cancel at the document") << 2;
        QTest::newRow("Cancel at the project") << 3;
        QTest::newRow("Cancel at the workspace") << 4;
        QTest::newRow("answered through") << 0;
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
    }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    void cleanup() { flushEvents(); }

    // The Browser's Remove of a project, clicked in its menu: the project goes (after the
    // questions it has to ask), its row and pages with it, and the menu outlives the click it
    // delivers. Another document's unsaved edits stay.
    void removeProjectFromMenu_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the sample project right after start") << "sample";
        QTest::newRow("a saved project with two SQL files") << "saved";
        QTest::newRow("a new project, No to saving it") << "new";
        QTest::newRow("a connected project, its transaction rolled back") << "connected";
    }

    void removeProjectFromMenu()
    {
        QFETCH(QString, kind);
        vttest::DataSource ds;
        SQLConnection second;
        if (kind == QLatin1String("connected")) {
            ds = vttest::dataSource(QStringLiteral("sqlite"));
            if (!ds.valid()) {
                if (vttest::serversRequired())
                    QFAIL("data source sqlite is missing");
                QSKIP("test servers are not running (use scripts/with-test-servers.sh)");
            }
            QVERIFY(connectSecond(&second, ds));
        }
        const Files f
            = writeSession(ds.valid() ? ds : vttest::DataSource {QString(), QStringLiteral("none"), {}, {}});
        QVERIFY(writeBytes(dir + QStringLiteral("/queries.sql"), "select 1;\n"));
        QVERIFY(writeBytes(dir + QStringLiteral("/sample.VTProject"),
            projectText(QStringLiteral("Sample"), QStringLiteral("VantorelSample"),
                {QStringLiteral("queries.sql")})));
        QVERIFY(writeBytes(dir + QStringLiteral("/two.VTProject"),
            projectText(QStringLiteral("Two"), QStringLiteral("none"),
                {QStringLiteral("a.sql"), QStringLiteral("a2.sql")})));
        ModalSeam::ScriptedAnswers answers;
        {
            Vantorel window;
            showWindow(&window);
            // A document of the workspace with unsaved edits.
            window.slotOpen(f.w);
            auto* other = qobject_cast<SQLFile*>(sqlFile(window.workspace, QStringLiteral("w.sql")));
            QVERIFY(other && other->getSQLFileEditor());
            typeInto(other, QStringLiteral("-- mine\n"));

            QPointer<VTProject> removed;
            QStringList expected;
            if (kind == QLatin1String("sample")) {
                window.slotOpen(dir + QStringLiteral("/sample.VTProject"));
                removed = project(&window, QStringLiteral("Sample"));
            } else if (kind == QLatin1String("saved")) {
                window.slotOpen(dir + QStringLiteral("/two.VTProject"));
                removed = project(&window, QStringLiteral("Two"));
                QVERIFY(removed);
                QVERIFY(sqlFile(removed, QStringLiteral("a.sql"))->slotOpenEditor());
            } else if (kind == QLatin1String("new")) {
                removed = window.workspace->addProject(QString());
                // As OK in its property dialog leaves it.
                removed->setName(QStringLiteral("New"));
                removed->setModified(true);
                expected << QStringLiteral("Save changes to New?");
                answers.push(ModalSeam::Answer::button(QMessageBox::No));
            } else {
                window.slotOpen(f.beta);
                removed = project(&window, QStringLiteral("Beta"));
                QVERIFY(removed && openTransaction(&window, removed, QStringLiteral("b.sql")));
                expected << QStringLiteral("The transaction on Beta holds changes that are not committed.\n"
                                           "Commit them or roll them back?");
                answers.push(ModalSeam::Answer::choice(1));
            }
            QVERIFY(removed);
            QVERIFY(!removed->getModified() || kind == QLatin1String("new"));
            window.workspace->setModified(false);
            const size_t entries = window.workspace->getChildren().size();
            const QStringList rows = browserRows(&window);
            const int pages = window.tabWidget->count();
            const int projectPages
                = kind == QLatin1String("saved") || kind == QLatin1String("connected") ? 1 : 0;
            const int projectRows = 1 + int(rowTexts(removed->getListViewItem()).size());

            const rowmenu::Click click = clickBrowserEntry(&window, removed, QStringLiteral("&Remove"));
            QVERIFY2(click.clicked, qPrintable(click.entries.join('|')));
            QVERIFY2(click.menuLivedThroughClick, "the menu was deleted while it delivered its own click");
            QTRY_VERIFY(!removed);
            flushEvents();

            QCOMPARE(texts(answers.requests()), expected);
            QCOMPARE(window.workspace->getChildren().size(), entries - 1);
            QVERIFY(window.workspace->getModified());
            QCOMPARE(browserRows(&window).size(), rows.size() - projectRows);
            QCOMPARE(window.tabWidget->count(), pages - projectPages);
            // The other document keeps its edits.
            QVERIFY(other->getModified());
            QVERIFY(editorText(other).startsWith(QStringLiteral("-- mine\n")));
            if (kind == QLatin1String("connected"))
                QCOMPARE(rowsSeen(&second), QStringLiteral("0"));
            // The files on disk are as they were.
            QCOMPARE(readBytes(f.w), QByteArray("select 4;\n"));
            other->setModified(false);
            window.workspace->setModified(false);
        }
        if (kind == QLatin1String("connected"))
            dropTable(&second);
    }

    // The workspace's Close, clicked in its menu: everything goes after the questions, and the
    // menu outlives its click.
    void closeWorkspaceFromMenu()
    {
        const vttest::DataSource none {QString(), QStringLiteral("none"), {}, {}};
        const Files f = writeSession(none);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        window.slotOpen(f.workspace);
        QCOMPARE(window.workspace->getChildren().size(), size_t(2));
        VTProject* alpha = project(&window, QStringLiteral("Alpha"));
        QVERIFY(alpha && sqlFile(alpha, QStringLiteral("a.sql"))->slotOpenEditor());
        typeInto(sqlFile(alpha, QStringLiteral("a.sql")), QStringLiteral("-- more\n"));
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        const rowmenu::Click click = clickBrowserEntry(&window, window.workspace, QStringLiteral("Close"));
        QVERIFY2(click.clicked, qPrintable(click.entries.join('|')));
        QVERIFY(click.menuLivedThroughClick);
        QTRY_VERIFY(window.workspace->getChildren().empty());
        flushEvents();
        QCOMPARE(texts(answers.requests()), QStringList({"Save changes to a.sql?"}));
        QCOMPARE(window.tabWidget->count(), 0);
        QCOMPARE(readBytes(f.a), QByteArray("select 1;\n"));
    }

    // Quit with two saved projects, a changed document and an open transaction: Cancel at any
    // question keeps everything as it was; answered through, each file is saved once, under its
    // own name.
    void cancelledQuitKeepsProjects_data() { cancelAtEachQuestion_data(); }
    void cancelledQuitKeepsProjects() { closeAskingEachQuestion(&Vantorel::actionQuit); }

    // Close Workspace, the same: a project is never emptied before the last answer, and saving
    // afterwards never writes a project without its name and files.
    void closeWorkspaceNeverEmptiesProject_data() { cancelAtEachQuestion_data(); }
    void closeWorkspaceNeverEmptiesProject() { closeAskingEachQuestion(&Vantorel::actionCloseWorkspace); }

    // A document never saved goes by one name, its untitled one: in the Browser, its tab, the
    // window title and its question, whatever name its model took. Closed with No, it is gone
    // from the Browser and Quit does not ask about it.
    void unsavedDocumentAnsweredNoIsForgotten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("SQL file") << "sql";
        QTest::newRow("physical model named Foo") << "physical";
        QTest::newRow("logical model made from a physical one") << "logical";
    }

    void unsavedDocumentAnsweredNoIsForgotten()
    {
        QFETCH(QString, kind);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        PMModel* source = nullptr;
        if (kind == QLatin1String("logical")) {
            const QString shop = dir + QStringLiteral("/shop.PGModel");
            QVERIFY(QFile::copy(
                vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), shop));
            window.slotOpen(shop);
            source = window.getPMModel();
            QVERIFY(source);
        }
        const size_t entries = window.workspace->getChildren().size();
        MVCModelFile* document = nullptr;
        if (kind == QLatin1String("sql")) {
            document = window.workspace->addSQLFile(QString());
            QVERIFY(document->slotOpenEditor());
            typeInto(static_cast<SQLFile*>(document), QStringLiteral("select 5;\n"));
        } else if (kind == QLatin1String("physical")) {
            auto* model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
            QVERIFY(model && model->slotOpenEditor());
            // As its property dialog names it.
            model->setName(QStringLiteral("Foo"));
            model->getNewTable(QPoint(20, 20));
            model->setModified(true);
            document = model;
        } else {
            QVERIFY(window.actionCreateLogicalModel->isEnabled());
            window.actionCreateLogicalModel->trigger();
            document = qobject_cast<LMModel*>(window.workspace->getChildren().back());
            QVERIFY(document);
            document->setModified(true);
        }
        QCOMPARE(window.workspace->getChildren().size(), entries + 1);
        QVERIFY(document->getModified());
        const QString name = document->getListViewItem()->text(0);
        QVERIFY2(name.startsWith(QLatin1String("Untitled")), qPrintable(name));
        QCOMPARE(document->getDocumentName(), name);
        QCOMPARE(window.tabWidget->currentPage(), static_cast<QWidget*>(document->getEditor()));
        QCOMPARE(window.tabWidget->pageTitle(window.tabWidget->currentPage()), name);
        QCOMPARE(window.windowTitle(), name + QStringLiteral("[*] - Vantorel"));

        const QPointer<MVCModelFile> guard(document);
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        window.actionClose->trigger();
        flushEvents();
        QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("Save changes to %1?").arg(name)}));
        QVERIFY(!guard);
        QCOMPARE(window.workspace->getChildren().size(), entries);
        QVERIFY(!browserRows(&window).join('\n').contains(name));

        // Quit asks about nothing that is gone (a workspace that holds nothing is not asked about).
        answers.clear();
        if (source)
            source->setModified(false);
        window.workspace->setModified(false);
        window.actionQuit->trigger();
        flushEvents();
        QVERIFY2(answers.requests().isEmpty(), qPrintable(texts(answers.requests()).join('|')));
    }

    // Vantorel started on a project and a model file (as scripts/run.sh starts it): Save Workspace
    // and the Save As of a generated script start in the workspace's folder with the document's
    // name, and Execute to File at the file's name.
    void choosersStartAtDocument()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        const QString work = dir + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(work));
        QVERIFY(writeBytes(work + QStringLiteral("/queries.sql"), "select 1;\n"));
        QVERIFY(writeBytes(work + QStringLiteral("/sample.VTProject"),
            projectText(QStringLiteral("Sample"), ds.dsn, {QStringLiteral("queries.sql")})));
        QVERIFY(QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"),
            work + QStringLiteral("/sample.PGModel")));
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        window.slotOpen(work + QStringLiteral("/sample.VTProject"));
        window.slotOpen(work + QStringLiteral("/sample.PGModel"));
        QVERIFY(window.getPMModel());

        window.actionSaveWorkspace->trigger();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindSaveFile);
        QCOMPARE(answers.requests().at(0).directory, work + QStringLiteral("/Untitled.VTWorkspace"));

        // Database > Create, its dialog accepted as it comes; the model belongs to no project, and
        // its script goes to the workspace without a connection.
        answers.clear();
        answers.push(ModalSeam::Answer::accept());
        answers.push(ModalSeam::Answer::choice(1));
        window.actionDatabaseCreate->trigger();
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(1).buttonTexts, QStringList({"Sample", "No Connection", "Cancel"}));
        SQLFile* script = window.getSQLFile();
        QVERIFY(script && script->getFileName().isEmpty());
        const QString name = script->getDocumentName();
        QCOMPARE(script->getListViewItem()->text(0), name);
        answers.clear();
        window.actionSaveAs->trigger();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Save %1 As").arg(name));
        QCOMPARE(answers.requests().at(0).directory, work + QLatin1Char('/') + name + QStringLiteral(".sql"));
        script->setModified(false);

        VTProject* sample = project(&window, QStringLiteral("Sample"));
        QVERIFY(sample);
        QVERIFY(clickBrowserEntry(&window, sample, QStringLiteral("&Connect...")).clicked);
        // The entry connects once the menu has delivered the click.
        flushEvents();
        QVERIFY(sample->getConnection()->getIsConnected());
        SQLFile* queries = sqlFile(sample, QStringLiteral("queries.sql"));
        QVERIFY(queries && queries->slotOpenEditor());
        window.tabWidget->setCurrentPage(queries->getEditor());
        QVERIFY(window.actionExecuteToFile->isEnabled());
        answers.clear();
        window.actionExecuteToFile->trigger();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindSaveFile);
        QCOMPARE(answers.requests().at(0).directory, work + QStringLiteral("/queries.tsv"));
        window.workspace->setModified(false);
        answers.clear();
        window.actionQuit->trigger();
    }

    // Undo is enabled only with something to undo: not once the text it would undo has gone
    // with its editor (Close Workspace).
    void undoFollowsClosedEditors()
    {
        const QString name = dir + QStringLiteral("/w.sql");
        QVERIFY(writeBytes(name, "select 4;\n"));
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        showWindow(&window);
        QVERIFY(!window.actionUndo->isEnabled());
        window.slotOpen(name);
        SQLFile* file = window.getSQLFile();
        QVERIFY(file);
        hkwidgets::TextEditor* editor = file->getSQLFileEditor()->getEditorArea()->getEditors().first();
        QApplication::setActiveWindow(&window);
        editor->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(editor->hasFocus());
        editor->document()->insert(QStringLiteral("-- typed\n"), 0, 0);
        QTRY_VERIFY(window.actionUndo->isEnabled());
        // No to the file, and to the workspace that holds it.
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        window.actionCloseWorkspace->trigger();
        flushEvents();
        QVERIFY(window.workspace->getChildren().empty());
        QCOMPARE(window.tabWidget->count(), 0);
        QVERIFY(!window.actionUndo->isEnabled());
    }
};

VT_TEST_MAIN(TestVantorelClosing)
#include "tst_vantorelclosing.moc"
