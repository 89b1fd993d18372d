// The Browser's context menus as a user uses them: each row is right-clicked, the entry clicked
// with the mouse in the menu that pops up, and every dialog, chooser and question the entry opens
// runs its own event loop (exec()) and is answered from inside it. New..., Open..., Add... of a
// file another project or the workspace holds (answered Add, Open and Cancel), Save As...,
// Properties... (and the menu again afterwards; OK on a project whose data source this machine does
// not list), Connect..., Disconnect (Commit, Rollback and Cancel of an open insert; Cancel while a
// statement runs), Remove and Close: each entry runs once its menu has returned from the click and
// gone, never inside the click, and does what it says.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "FGWNew.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MVCModelFile.h"
#include "MVCPropName.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "RowMenu.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLThread.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "VTBrowser.h"
#include "VTChildKinds.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

using namespace sessionhelpers;

// An entry chosen in a row's menu of the Browser: the menu's rule kept, else the test fails with
// what broke it.
#define CHOOSE(window, model, text) CHOOSE_IN((window)->browser->listviewWorkspace, model, text)

namespace {

const QString kNoSource = QStringLiteral("none");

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

// A project file as the program writes one; `prompt` makes Connect ask for the password.
QByteArray projectText(const QString& name, const QString& dsn, const QStringList& files, bool prompt = false)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"" + name.toUtf8()
        + "\" Version=\"2.2\">\n <Properties AutoConnect=\"0\" DataSourceName=\"" + dsn.toUtf8()
        + "\" PromptDataSourceName=\"0\" PromptPassword=\"" + (prompt ? "1" : "0")
        + "\" PromptUserID=\"0\" SavePassword=\"0\" UserID=\"\"/>\n";
    for (const QString& file : files)
        text += " <Child Class=\"SQLFile\" Location=\"" + file.toUtf8() + "\"/>\n";
    return text + "</VTProject>\n";
}

VTProject* project(Vantorel* window, const QString& name)
{
    for (MVCModel* m : window->workspace->getModels(QString(), QString(), QStringLiteral("VTProject"), 1))
        if (m->getName() == name)
            return static_cast<VTProject*>(m);
    return nullptr;
}

SQLFile* sqlFile(MVCModel* container, const QString& fileName)
{
    for (MVCModel* m : container->getChildren()) {
        auto* file = qobject_cast<SQLFile*>(m);
        if (file && QFileInfo(file->getFileName()).fileName() == fileName)
            return file;
    }
    return nullptr;
}

int countOf(MVCModel* container, const char* className)
{
    int n = 0;
    for (MVCModel* m : container->getChildren())
        n += m->inherits(className) ? 1 : 0;
    return n;
}

// The texts of the requests: a question's text, a dialog's class, a chooser's kind.
QStringList texts(const QList<ModalSeam::Request>& requests)
{
    QStringList list;
    for (const ModalSeam::Request& request : requests) {
        switch (request.kind) {
        case ModalSeam::KindDialog:
            list << QStringLiteral("dialog: ") + request.dialogClass;
            break;
        case ModalSeam::KindOpenFile:
        case ModalSeam::KindOpenFiles:
            list << QStringLiteral("open chooser");
            break;
        case ModalSeam::KindSaveFile:
            list << QStringLiteral("save chooser");
            break;
        default:
            list << request.text;
            break;
        }
    }
    return list;
}

// The answer to the New chooser of the workspace (VTWorkspaceNew, the new object put into the
// workspace itself) or of a project (FGWNew): the kind shown as `label`, or Cancel when it is empty.
ModalSeam::Answer newOfKind(const QString& label)
{
    if (label.isEmpty())
        return ModalSeam::Answer::reject();
    return ModalSeam::Answer::accept([label](QDialog* dialog) {
        QListWidget* kinds = nullptr;
        if (auto* chooser = qobject_cast<VTWorkspaceNew*>(dialog)) {
            kinds = chooser->getClasses();
            QComboBox* into = chooser->getProjects();
            into->setCurrentIndex(into->findText(QStringLiteral("(Workspace)")));
            QVERIFY(into->currentIndex() >= 0);
        } else if (auto* chooser = qobject_cast<FGWNew*>(dialog))
            kinds = chooser->getIconView();
        QVERIFY(kinds);
        kinds->setCurrentItem(kinds->findItems(label, Qt::MatchExactly).value(0));
        QVERIFY(kinds->currentItem());
    });
}

// The answer to a property dialog: the name typed into its name page, then OK.
ModalSeam::Answer renamed(const QString& name)
{
    return ModalSeam::Answer::accept([name](QDialog* dialog) {
        auto* page = dialog->findChild<MVCPropName*>();
        QVERIFY(page);
        page->setName(name);
    });
}

// The answer to the connect dialog: the password typed, then OK.
ModalSeam::Answer connectWith(const QString& password)
{
    return ModalSeam::Answer::accept([password](QDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
        QVERIFY(field);
        field->setText(password);
    });
}

// Marks everything of the window's workspace unchanged, so that nothing asks as the window goes.
void forgetChanges(Vantorel* window)
{
    window->workspace->setModified(false);
    for (MVCModel* m : window->workspace->getModels()) {
        if (auto* file = qobject_cast<MVCModelFile*>(m))
            file->setModified(false);
    }
}

void showWindow(Vantorel* window)
{
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Runs the editor's text with the window's Execute and waits for the end of the run.
bool runEditor(Vantorel* window, SQLFileEditor* editor)
{
    window->tabWidget->setCurrentPage(editor);
    if (window->getSQLFileEditor() != editor || !window->actionExecute->isEnabled())
        return false;
    bool ended = false;
    const auto watch = QObject::connect(editor, &SQLFileEditor::signalFinishedQuery, editor,
        [&ended](const QString& msg, int type) { ended = ended || (msg.isEmpty() && type == 0); });
    window->actionExecute->trigger();
    const bool done = QTest::qWaitFor([&ended] { return ended; }, 60000);
    QObject::disconnect(watch);
    return done && editor->getRunFailures() == 0;
}

bool connectSecond(SQLConnection* second, const vttest::DataSource& ds, const QString& table)
{
    second->setDSN(ds.dsn);
    second->setUID(ds.user);
    second->setPWD(ds.password);
    second->slotConnect();
    OdixConnection* c = second->getConnection();
    if (!c->getIsConnected())
        return false;
    execute(c, QStringLiteral("DROP TABLE IF EXISTS ") + table);
    const bool made = execute(c, QStringLiteral("CREATE TABLE %1 (a INTEGER)").arg(table));
    return c->doCommit() && made;
}

QString rowsSeen(SQLConnection* second, const QString& table)
{
    const QString value = first(second->getConnection(), QStringLiteral("select count(*) from ") + table);
    second->getConnection()->doRollback();
    return value;
}

void dropTable(SQLConnection* second, const QString& table)
{
    second->getConnection()->doRollback();
    execute(second->getConnection(), QStringLiteral("DROP TABLE IF EXISTS ") + table);
    second->getConnection()->doCommit();
}

} // namespace

class TestVTBrowserMenus : public QObject
{
    Q_OBJECT

    QString dir;

    // A saved session: the workspace holds the projects Sample (queries.sql and insert.sql, its
    // password asked at Connect) and Second (no files), both on the data source `dsn`, and
    // loose.sql outside the projects; other.sql and third.VTProject lie beside, held by nobody.
    struct Session
    {
        QString workspace, sample, second, queries, insert, loose, other, third;
    };

    Session writeSession(const QString& dsn)
    {
        Session s;
        s.workspace = dir + QStringLiteral("/work.VTWorkspace");
        s.sample = dir + QStringLiteral("/sample.VTProject");
        s.second = dir + QStringLiteral("/second.VTProject");
        s.queries = dir + QStringLiteral("/queries.sql");
        s.insert = dir + QStringLiteral("/insert.sql");
        s.loose = dir + QStringLiteral("/loose.sql");
        s.other = dir + QStringLiteral("/other.sql");
        s.third = dir + QStringLiteral("/third.VTProject");
        writeBytes(s.queries, "select 1;\n");
        writeBytes(s.insert, "insert into vt_menu values (1);\n");
        writeBytes(s.loose, "select 3;\n");
        writeBytes(s.other, "select 5;\n");
        writeBytes(s.sample,
            projectText(QStringLiteral("Sample"), dsn,
                {QStringLiteral("queries.sql"), QStringLiteral("insert.sql")}, true));
        writeBytes(s.second, projectText(QStringLiteral("Second"), dsn, {}));
        writeBytes(s.third, projectText(QStringLiteral("Third"), kNoSource, {}));
        writeBytes(s.workspace,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n"
            " <Child Class=\"VTProject\" Location=\"sample.VTProject\"/>\n"
            " <Child Class=\"VTProject\" Location=\"second.VTProject\"/>\n"
            " <Child Class=\"SQLFile\" Location=\"loose.sql\"/>\n</VTWorkspace>\n");
        return s;
    }

    // The row whose menu a case uses: the workspace's or the project Sample's.
    static MVCModel* rowModel(Vantorel* window, const QString& row)
    {
        if (row == QLatin1String("workspace"))
            return window->workspace;
        return project(window, QStringLiteral("Sample"));
    }

private slots:
    void initTestCase() { vttest::setUpProgram(); }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    void cleanup() { rowmenu::settle(); }

    // New... of the workspace's and of a project's menu: the New chooser, then for a project its
    // property dialog, each answered in its own event loop.
    void newFromMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("kind");
        QTest::newRow("workspace: Project") << "workspace"
                                            << "Project";
        QTest::newRow("workspace: SQL") << "workspace"
                                        << "SQL";
        QTest::newRow("workspace: cancelled") << "workspace"
                                              << "";
        QTest::newRow("project: SQL") << "project"
                                      << "SQL";
        QTest::newRow("project: cancelled") << "project"
                                            << "";
    }

    void newFromMenu()
    {
        QFETCH(QString, row);
        QFETCH(QString, kind);
        const Session s = writeSession(kNoSource);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        window.slotOpen(s.workspace);
        MVCModel* model = rowModel(&window, row);
        QVERIFY(model);
        const int projects = countOf(window.workspace, "VTProject");
        const int files = countOf(model, "SQLFile");
        const int pages = window.tabWidget->count();

        answers.push(newOfKind(kind));
        if (kind == QLatin1String("Project"))
            answers.push(renamed(QStringLiteral("Fourth")));
        CHOOSE(&window, model, "New...");
        QCOMPARE(answers.pending(), 0);

        const QString chooser = row == QLatin1String("workspace") ? QStringLiteral("dialog: VTWorkspaceNew")
                                                                  : QStringLiteral("dialog: FGWNew");
        if (kind == QLatin1String("Project")) {
            QCOMPARE(
                texts(answers.requests()), QStringList({chooser, QStringLiteral("dialog: FGWPropDialog")}));
            VTProject* made = project(&window, QStringLiteral("Fourth"));
            QVERIFY(made);
            QCOMPARE(countOf(window.workspace, "VTProject"), projects + 1);
            QVERIFY(made->getListViewItem() && made->getListViewItem()->treeWidget());
            QVERIFY(window.workspace->getModified());
        } else if (kind == QLatin1String("SQL")) {
            QCOMPARE(texts(answers.requests()), QStringList({chooser}));
            QCOMPARE(countOf(model, "SQLFile"), files + 1);
            auto* made = qobject_cast<SQLFile*>(model->getChildren().back());
            QVERIFY(made && made->getSQLFileEditor());
            QCOMPARE(window.tabWidget->count(), pages + 1);
            QVERIFY(made->getListViewItem() && made->getListViewItem()->treeWidget());
        } else {
            QCOMPARE(texts(answers.requests()), QStringList({chooser}));
            QCOMPARE(countOf(window.workspace, "VTProject"), projects);
            QCOMPARE(countOf(model, "SQLFile"), files);
            QCOMPARE(window.tabWidget->count(), pages);
            QVERIFY(!window.workspace->getModified());
        }
        forgetChanges(&window);
    }

    // Open... of the workspace's and of a project's menu: the chooser answered in its own loop
    // with a file nobody holds, a project file, a file a project holds (which opens where it is)
    // or Cancel.
    void openFromMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("file");
        QTest::newRow("workspace: a file nobody holds") << "workspace"
                                                        << "other.sql";
        QTest::newRow("workspace: a project file") << "workspace"
                                                   << "third.VTProject";
        QTest::newRow("workspace: a file of a project") << "workspace"
                                                        << "queries.sql";
        QTest::newRow("project: a file nobody holds") << "project"
                                                      << "other.sql";
        QTest::newRow("workspace: cancelled") << "workspace"
                                              << "";
        QTest::newRow("project: cancelled") << "project"
                                            << "";
    }

    void openFromMenu()
    {
        QFETCH(QString, row);
        QFETCH(QString, file);
        const Session s = writeSession(kNoSource);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        window.slotOpen(s.workspace);
        MVCModel* model = rowModel(&window, row);
        QVERIFY(model);
        const size_t children = model->getChildren().size();
        const int pages = window.tabWidget->count();

        answers.push(
            file.isEmpty() ? ModalSeam::Answer::cancel() : ModalSeam::Answer::file(dir + '/' + file));
        CHOOSE(&window, model, "Open...");
        QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("open chooser")}));

        if (file.isEmpty()) {
            QCOMPARE(model->getChildren().size(), children);
            QCOMPARE(window.tabWidget->count(), pages);
        } else if (file == QLatin1String("third.VTProject")) {
            QVERIFY(project(&window, QStringLiteral("Third")));
            QCOMPARE(model->getChildren().size(), children + 1);
        } else if (file == QLatin1String("queries.sql")) {
            // Held by Sample: it opens there, and the workspace gets nothing.
            QCOMPARE(model->getChildren().size(), children);
            SQLFile* held = sqlFile(project(&window, QStringLiteral("Sample")), file);
            QVERIFY(held && held->getSQLFileEditor());
            QCOMPARE(window.tabWidget->currentPage(), static_cast<QWidget*>(held->getSQLFileEditor()));
        } else {
            QCOMPARE(model->getChildren().size(), children + 1);
            SQLFile* opened = sqlFile(model, file);
            QVERIFY(opened && opened->getSQLFileEditor());
            QCOMPARE(window.tabWidget->count(), pages + 1);
            QVERIFY(opened->getListViewItem() && opened->getListViewItem()->treeWidget());
        }
        forgetChanges(&window);
    }

    // Add... of the project Second of a file that Sample holds, or that the workspace holds outside
    // the projects: the chooser, then the question, answered Add, Open or Cancel in its own loop.
    void addHeldFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");
        const QStringList answersText {"Add", "Open", "Cancel"};
        for (const QString& file : {QStringLiteral("queries.sql"), QStringLiteral("loose.sql")}) {
            for (int answer = 0; answer < 3; ++answer)
                QTest::newRow(qPrintable(file + QStringLiteral(": ") + answersText.at(answer)))
                    << file << answer;
        }
    }

    void addHeldFile()
    {
        QFETCH(QString, file);
        QFETCH(int, answer);
        const Session s = writeSession(kNoSource);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        window.slotOpen(s.workspace);
        VTProject* second = project(&window, QStringLiteral("Second"));
        QVERIFY(second);
        MVCModel* holder = file == QLatin1String("queries.sql")
            ? static_cast<MVCModel*>(project(&window, QStringLiteral("Sample")))
            : static_cast<MVCModel*>(window.workspace);
        SQLFile* held = sqlFile(holder, file);
        QVERIFY(held && !held->getSQLFileEditor());
        const int pages = window.tabWidget->count();

        answers.push(ModalSeam::Answer::fileList({dir + '/' + file}));
        answers.push(ModalSeam::Answer::choice(answer));
        CHOOSE(&window, second, "Add...");
        const QList<ModalSeam::Request> asked = answers.requests();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).kind, ModalSeam::KindOpenFiles);
        QCOMPARE(asked.at(1).kind, ModalSeam::KindChoice);
        const QString where = file == QLatin1String("queries.sql")
            ? QStringLiteral("belongs to the project Sample.")
            : QStringLiteral("is in the workspace, outside the projects.");
        QVERIFY2(asked.at(1).text.contains(where), qPrintable(asked.at(1).text));
        QVERIFY2(asked.at(1).text.endsWith(
                     QStringLiteral("Add it to the project Second too, or open it where it is?")),
            qPrintable(asked.at(1).text));

        // The holder keeps the file whatever the answer.
        QCOMPARE(sqlFile(holder, file), held);
        switch (answer) {
        case 0:
            QVERIFY(sqlFile(second, file));
            QVERIFY(sqlFile(second, file) != held);
            QVERIFY(second->getModified());
            break;
        case 1:
            QVERIFY(!sqlFile(second, file));
            QVERIFY(held->getSQLFileEditor());
            QCOMPARE(window.tabWidget->currentPage(), static_cast<QWidget*>(held->getSQLFileEditor()));
            QVERIFY(!second->getModified());
            break;
        default:
            QVERIFY(!sqlFile(second, file));
            QVERIFY(!held->getSQLFileEditor());
            QCOMPARE(window.tabWidget->count(), pages);
            QVERIFY(!second->getModified());
            break;
        }
        forgetChanges(&window);
    }

    // Save As... of the workspace and of a project: the chooser answered in its own loop with a
    // new name, under which the file is written and known.
    void saveAsFromMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("workspace") << "workspace"
                                   << "saved.VTWorkspace";
        QTest::newRow("project") << "project"
                                 << "saved.VTProject";
    }

    void saveAsFromMenu()
    {
        QFETCH(QString, row);
        QFETCH(QString, name);
        const Session s = writeSession(kNoSource);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        window.slotOpen(s.workspace);
        auto* model = qobject_cast<MVCModelFile*>(rowModel(&window, row));
        QVERIFY(model);
        const QString target = dir + '/' + name;
        answers.push(ModalSeam::Answer::file(target));
        CHOOSE(&window, model, "Save As...");
        QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("save chooser")}));
        QCOMPARE(model->getFileName(), target);
        const QByteArray written = readBytes(target);
        QVERIFY2(written.contains(row == QLatin1String("workspace") ? "<VTWorkspace" : "Name=\"Sample\""),
            written.constData());
        QVERIFY(!model->getModified());
        forgetChanges(&window);
    }

    // Properties... of a project made with Ctrl+N and of the workspace: renamed and OK in the
    // dialog's own loop; the row's menu opens again afterwards, and Cancel changes nothing.
    void propertiesFromMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("a new project") << "project";
        QTest::newRow("the workspace") << "workspace";
    }

    void propertiesFromMenu()
    {
        QFETCH(QString, row);
        vttest::freshHome();
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        MVCModel* model = window.workspace;
        if (row == QLatin1String("project")) {
            answers.push(newOfKind(QStringLiteral("Project")));
            answers.push(renamed(QStringLiteral("First")));
            window.actionNew->trigger();
            rowmenu::settle();
            model = project(&window, QStringLiteral("First"));
            QVERIFY(model);
        }
        answers.clear();
        answers.push(renamed(QStringLiteral("Renamed")));
        CHOOSE(&window, model, "&Properties...");
        QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("dialog: FGWPropDialog")}));
        QCOMPARE(model->getName(), QStringLiteral("Renamed"));
        QVERIFY(qobject_cast<MVCModelFile*>(model)->getModified());

        // The menu again: it opens with its entries, and goes with Escape.
        QPointer<QMenu> again
            = rowmenu::openMenu(window.browser->listviewWorkspace, model->getListViewItem());
        QVERIFY(again);
        QVERIFY(!again->actions().isEmpty());
        QTest::keyClick(again, Qt::Key_Escape);
        rowmenu::settle();
        QVERIFY(!again);

        // Cancel in the dialog keeps the name.
        answers.clear();
        answers.push(ModalSeam::Answer::reject(
            [](QDialog* dialog) { dialog->findChild<MVCPropName*>()->setName(QStringLiteral("Dropped")); }));
        CHOOSE(&window, model, "&Properties...");
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(model->getName(), QStringLiteral("Renamed"));
        forgetChanges(&window);
    }

    // A project made on another machine, its data source not listed here: OK in its Properties
    // (the real button, in the dialog's own loop) keeps the data source, user and password, in
    // memory and in the file saved afterwards; another data source chosen in the dialog is taken.
    void propertiesKeepUnlistedDataSource_data()
    {
        QTest::addColumn<bool>("chooseAnother");
        QTest::newRow("OK, nothing changed") << false;
        QTest::newRow("another data source chosen") << true;
    }

    void propertiesKeepUnlistedDataSource()
    {
        QFETCH(bool, chooseAnother);
        VT_REQUIRE_DATA_SOURCE(listed, "sqlite");
        const QString elsewhere = QStringLiteral("Made Elsewhere 85");
        const QString file = dir + QStringLiteral("/far.VTProject");
        QVERIFY(writeBytes(file,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"Far\" Version=\"2.2\">\n"
            " <Properties AutoConnect=\"0\" DataSourceName=\""
                + elsewhere.toUtf8()
                + "\" PromptDataSourceName=\"1\" PromptPassword=\"0\" PromptUserID=\"1\" SavePassword=\"0\" "
                  "UserID=\"alice\"/>\n</VTProject>\n"));
        auto properties = [](const QByteArray& bytes) {
            QDomDocument doc;
            doc.setContent(bytes);
            QMap<QString, QString> attributes;
            const QDomNamedNodeMap map = doc.documentElement().firstChildElement(QStringLiteral("Properties")).attributes();
            for (int i = 0; i < map.count(); ++i)
                attributes.insert(map.item(i).nodeName(), map.item(i).nodeValue());
            return attributes;
        };
        const QMap<QString, QString> before = properties(readBytes(file));
        QCOMPARE(before.value(QStringLiteral("DataSourceName")), elsewhere);

        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        answers.push(ModalSeam::Answer::file(file));
        window.actionOpen->trigger();
        rowmenu::settle();
        VTProject* far = project(&window, QStringLiteral("Far"));
        QVERIFY(far);
        // The password typed at a connect lives in memory only.
        far->setPWD(QStringLiteral("far secret"));

        QString shownSource, shownUser, shownPassword, takenUser, takenPassword;
        bool closedByOK = false;
        answers.clear();
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("dataSource"));
            auto* user = dialog->findChild<QLineEdit*>(QStringLiteral("userID"));
            auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
            QVERIFY(combo && user && password);
            shownSource = combo->currentText();
            shownUser = user->text();
            shownPassword = password->text();
            QVERIFY(combo->findText(listed.dsn) >= 0);
            if (chooseAnother) {
                const int index = combo->findText(listed.dsn);
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            }
            takenUser = user->text();
            takenPassword = password->text();
            QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            closedByOK = !dialog->isVisible();
        }));
        CHOOSE(&window, far, "&Properties...");
        QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("dialog: FGWPropDialog")}));
        QVERIFY(closedByOK);
        QCOMPARE(shownSource, elsewhere);
        QCOMPARE(shownUser, QStringLiteral("alice"));
        QCOMPARE(shownPassword, QStringLiteral("far secret"));

        QCOMPARE(far->getDSN(), chooseAnother ? listed.dsn : elsewhere);
        QCOMPARE(far->getUID(), takenUser);
        QCOMPARE(far->getPWD(), takenPassword);
        if (!chooseAnother) {
            QCOMPARE(takenUser, QStringLiteral("alice"));
            QCOMPARE(takenPassword, QStringLiteral("far secret"));
        }

        // Saved: the file holds what it held, but for the data source and user chosen.
        CHOOSE(&window, far, "Save");
        QMap<QString, QString> expected = before;
        if (chooseAnother) {
            expected.insert(QStringLiteral("DataSourceName"), listed.dsn);
            expected.insert(QStringLiteral("UserID"), takenUser);
        }
        const QByteArray saved = readBytes(file);
        QCOMPARE(properties(saved), expected);
        QVERIFY(!saved.contains("far secret"));
        forgetChanges(&window);
    }

    // Connect... of Sample (its password asked in the connect dialog), an insert run, then
    // Disconnect answered Commit, Rollback or Cancel in the question's own loop.
    void disconnectWithOpenInsert_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Commit") << 0;
        QTest::newRow("Rollback") << 1;
        QTest::newRow("Cancel") << 2;
    }

    void disconnectWithOpenInsert()
    {
        QFETCH(int, answer);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        const QString table = QStringLiteral("vt_menu");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds, table));
        const Session s = writeSession(ds.dsn);
        {
            ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
            Vantorel window;
            showWindow(&window);
            window.slotOpen(s.workspace);
            VTProject* sample = project(&window, QStringLiteral("Sample"));
            QVERIFY(sample);

            answers.push(connectWith(ds.password));
            CHOOSE(&window, sample, "&Connect...");
            QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("dialog: OdixConnectDialog")}));
            QVERIFY(sample->getConnection()->getIsConnected());

            SQLFile* insert = sqlFile(sample, QStringLiteral("insert.sql"));
            QVERIFY(insert && insert->slotOpenEditor());
            QVERIFY(runEditor(&window, insert->getSQLFileEditor()));
            QCOMPARE(sample->getConnection()->getTransactionState(), OdixConnection::TransactionChanges);

            answers.clear();
            answers.push(ModalSeam::Answer::choice(answer));
            CHOOSE(&window, sample, "&Disconnect");
            QCOMPARE(texts(answers.requests()),
                QStringList(
                    {QStringLiteral("The transaction on Sample holds changes that are not committed.\n"
                                    "Commit them or roll them back?")}));
            if (answer == 2) {
                QVERIFY(sample->getConnection()->getIsConnected());
                QCOMPARE(sample->getConnection()->getTransactionState(), OdixConnection::TransactionChanges);
                QCOMPARE(rowsSeen(&second, table), QStringLiteral("0"));
                // Then rolled back, through the menu again.
                answers.push(ModalSeam::Answer::choice(1));
                CHOOSE(&window, sample, "&Disconnect");
            }
            QVERIFY(!sample->getConnection()->getIsConnected());
            QCOMPARE(rowsSeen(&second, table), answer == 0 ? QStringLiteral("1") : QStringLiteral("0"));
            // The menu follows the connection.
            answers.clear();
            answers.push(connectWith(ds.password));
            CHOOSE(&window, sample, "&Connect...");
            QVERIFY(sample->getConnection()->getIsConnected());
            CHOOSE(&window, sample, "&Disconnect");
            QVERIFY(!sample->getConnection()->getIsConnected());
            forgetChanges(&window);
        }
        dropTable(&second, table);
    }

    // Disconnect while a statement runs after an insert: Cancel at "A statement is still running
    // on Shop. Stop it?" leaves it running and the project connected; Stop, then Rollback, ends
    // the session with nothing committed.
    void disconnectWhileRunning()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const QString table = QStringLiteral("vt_menu_running");
        SQLConnection second;
        QVERIFY(connectSecond(&second, ds, table));
        {
            ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
            Vantorel window;
            showWindow(&window);
            VTProject* shop = window.workspace->addProject(QString());
            shop->setName(QStringLiteral("Shop"));
            shop->setDSN(ds.dsn);
            shop->setUID(ds.user);
            shop->setPWD(ds.password);
            VTChildKinds::doShowName(shop);
            CHOOSE(&window, shop, "&Connect...");
            QVERIFY(shop->getConnection()->getIsConnected());
            const QString name = dir + QStringLiteral("/running.sql");
            QVERIFY(writeBytes(name, "insert into vt_menu_running values (1);\nselect pg_sleep(60);\n"));
            SQLFile* file = shop->getNewSQLFile(name);
            QVERIFY(file->slotOpenEditor());
            SQLFileEditor* editor = file->getSQLFileEditor();
            window.tabWidget->setCurrentPage(editor);
            bool inserted = false;
            connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
                inserted
                    = inserted || (type == 0 && msg.startsWith(QLatin1String("insert"), Qt::CaseInsensitive));
            });
            window.actionExecute->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(inserted, 60000);
            QVERIFY(editor->getQueryRunning());

            answers.clear();
            answers.push(ModalSeam::Answer::choice(1));
            CHOOSE(&window, shop, "&Disconnect");
            QCOMPARE(texts(answers.requests()),
                QStringList({QStringLiteral("A statement is still running on Shop.\nStop it?")}));
            QVERIFY(editor->getQueryRunning());
            QVERIFY(editor->getThread() && editor->getThread()->isRunning());
            QVERIFY(shop->getConnection()->getIsConnected());

            answers.clear();
            answers.push(ModalSeam::Answer::choice(0));
            answers.push(ModalSeam::Answer::choice(1));
            CHOOSE(&window, shop, "&Disconnect");
            QCOMPARE(answers.requests().size(), 2);
            QVERIFY(!shop->getConnection()->getIsConnected());
            QVERIFY(!editor->getQueryRunning());
            forgetChanges(&window);
        }
        QCOMPARE(rowsSeen(&second, table), QStringLiteral("0"));
        dropTable(&second, table);
    }

    // Remove of a changed project, answered No in its question's own loop, and Close of the
    // workspace with a changed document, answered No: the rows and pages go, no file changes.
    void removeAndClose()
    {
        const Session s = writeSession(kNoSource);
        const QByteArray secondBytes = readBytes(s.second);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        Vantorel window;
        showWindow(&window);
        window.slotOpen(s.workspace);
        QPointer<VTProject> second = project(&window, QStringLiteral("Second"));
        QVERIFY(second);
        second->setComment(QStringLiteral("changed"));
        second->setModified(true);
        answers.push(ModalSeam::Answer::button(QMessageBox::No));
        CHOOSE(&window, second, "&Remove");
        QVERIFY(!second);
        QCOMPARE(texts(answers.requests()), QStringList({QStringLiteral("Save changes to Second?")}));
        QCOMPARE(readBytes(s.second), secondBytes);
        QVERIFY(window.workspace->getModified());

        SQLFile* loose = sqlFile(window.workspace, QStringLiteral("loose.sql"));
        QVERIFY(loose && loose->slotOpenEditor());
        loose->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
            QStringLiteral("-- more\n"), 0, 0);
        QVERIFY(loose->getModified());
        answers.clear();
        for (int i = 0; i < 4; ++i)
            answers.push(ModalSeam::Answer::button(QMessageBox::No));
        CHOOSE(&window, window.workspace, "Close");
        QVERIFY(window.workspace->getChildren().empty());
        QVERIFY2(texts(answers.requests()).contains(QStringLiteral("Save changes to loose.sql?")),
            qPrintable(texts(answers.requests()).join('|')));
        QCOMPARE(window.tabWidget->count(), 0);
        QCOMPARE(readBytes(s.loose), QByteArray("select 3;\n"));
        QCOMPARE(readBytes(s.second), secondBytes);
    }
};

QTEST_MAIN(TestVTBrowserMenus)
#include "tst_vtbrowsermenus.moc"
