// The documents of the main window as a user meets them: a model, diagram or SQL file opened
// again from the Browser after its page was closed (its Browser rows named as before), File > Open
// and Add... of a file the workspace holds already, a document that is open brought to the front
// by each path that opens it, Return on a Browser row, the Delete of a table with the reference
// lines at it and its undo, and saving the sample model after looking at it.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "EditorFixture.h"
#include "WindowUser.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DObject.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "VTBrowser.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>

namespace {

void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A saved model's text without its modification date, which every change renews.
QByteArray withoutDate(QByteArray text)
{
    static const QRegularExpression date(QStringLiteral(" ModificationDate=\"[^\"]*\""));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

// The user's answers: files from a list for the choosers, and "throw my changes away" for every
// question about saving (No, or the button that loses the changes).
struct Answers
{
    QStringList files;
    QStringList asked;
    // The answer to Add... of a file another entry holds: 0 add it too, 1 open it there, 2 cancel.
    int held = 2;

    ModalSeam::Answer operator()(const ModalSeam::Request& request)
    {
        asked << request.text;
        switch (request.kind) {
        case ModalSeam::KindOpenFile:
        case ModalSeam::KindSaveFile:
            return files.isEmpty() ? ModalSeam::Answer::cancel() : ModalSeam::Answer::file(files.takeFirst());
        case ModalSeam::KindOpenFiles: {
            const QStringList chosen = files;
            files.clear();
            return chosen.isEmpty() ? ModalSeam::Answer::cancel() : ModalSeam::Answer::fileList(chosen);
        }
        case ModalSeam::KindMessage:
            if (request.buttons & QMessageBox::No)
                return ModalSeam::Answer::button(QMessageBox::No);
            return ModalSeam::Answer::button(QMessageBox::Ok);
        case ModalSeam::KindChoice:
            if (request.buttonTexts == QStringList({"&Add", "&Open", "&Cancel"}))
                return ModalSeam::Answer::choice(held);
            for (int i = 0; i < request.buttonTexts.size(); ++i) {
                const QString text = request.buttonTexts.at(i);
                if (text.contains(QLatin1String("Lose")) || text == QLatin1String("No")
                    || text.contains(QLatin1String("Discard")))
                    return ModalSeam::Answer::choice(i);
            }
            return ModalSeam::Answer();
        default:
            return ModalSeam::Answer();
        }
    }
};

// The texts of the Browser's rows below `row`, each with the texts of the rows above it
// ("Tables/customer/Columns/id"), sorted.
QStringList rowTexts(const QTreeWidgetItem* row, const QString& path = QString())
{
    QStringList texts;
    for (int i = 0; row && i < row->childCount(); ++i) {
        const QTreeWidgetItem* child = row->child(i);
        const QString at = path.isEmpty() ? child->text(0) : path + QLatin1Char('/') + child->text(0);
        texts << at << rowTexts(child, at);
    }
    texts.sort();
    return texts;
}

// The rows of the list that show no text.
QStringList namelessRows(const QStringList& texts)
{
    QStringList nameless;
    for (const QString& text : texts) {
        if (text.isEmpty() || text.startsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('/'))
            || text.contains(QLatin1String("//")))
            nameless << text;
    }
    return nameless;
}

int countOf(const DDiagram* diagram, const char* className)
{
    return int(diagram->getModels(QString(), QString(), QLatin1String(className), 1).size());
}

} // namespace

class TestVantorelReopen : public QObject
{
    Q_OBJECT

    QString dir;
    Answers* answers = nullptr;
    ModalSeam::Handler previous;

    QString copySample()
    {
        const QString name = dir + QStringLiteral("/sample.PGModel");
        QFile::remove(name);
        return QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), name)
            ? name
            : QString();
    }

    // File > Open of `fileName`.
    void openFile(Vantorel& window, const QString& fileName)
    {
        answers->files << fileName;
        window.actionOpen->trigger();
        QCoreApplication::processEvents();
    }

    // The entry of the model's context menu in the Browser with the text.
    static bool triggerMenu(MVCModel* model, QWidget* parent, const QString& text)
    {
        std::unique_ptr<QMenu> menu(model->getContextMenu(parent));
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->text() == text) {
                action->trigger();
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }

    // A double-click on the model's row in the Browser, as the tree reports it.
    void doubleClickRow(Vantorel& window, MVCModel* model)
    {
        MVCControllerListView* tree = window.browser->listviewWorkspace;
        QTreeWidgetItem* row = model->getListViewItem();
        QVERIFY(row && row->treeWidget() == tree);
        emit tree->itemDoubleClicked(row, 0);
        QCoreApplication::processEvents();
    }

    // Drags the shape named `name` by `by` on the document's canvas, as the mouse does.
    static bool dragShape(DDiagram* diagram, const QString& name, const QPoint& by)
    {
        DDiagramEditor* editor = diagram->getDiagramEditor();
        const QList<DObject*> shapes = diagram->objectsWithName(name);
        if (!editor || shapes.isEmpty())
            return false;
        DDiagramEditorCanvas* canvas = editor->getContainer();
        auto at = [canvas](const QPoint& p) {
            return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
                int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
        };
        const QRect before = shapes.first()->boundingRect();
        const QPoint from = before.topLeft() + QPoint(20, 8);
        // The drag moves the shape the whole way from the press, its first step included.
        editortest::drag(canvas->viewport(), at(from), at(from + QPoint(2, 2)), at(from + by));
        QCoreApplication::processEvents();
        return shapes.first()->boundingRect() == before.translated(by);
    }

    // Clicks the shape named `name` on the canvas: it alone is selected.
    static bool clickShape(DDiagram* diagram, const QString& name)
    {
        DDiagramEditor* editor = diagram->getDiagramEditor();
        const QList<DObject*> shapes = diagram->objectsWithName(name);
        if (!editor || shapes.isEmpty())
            return false;
        DDiagramEditorCanvas* canvas = editor->getContainer();
        const QRect box = shapes.first()->boundingRect();
        const QPoint p = box.topLeft() + QPoint(20, 8);
        const QPoint on(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, on);
        QCoreApplication::processEvents();
        return shapes.first()->selected() && canvas->nSelected == 1;
    }

    // Each reference's ends are glued to the tables it names.
    static bool referencesGlued(PMModel* model)
    {
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1)) {
            auto* line = static_cast<PMReference*>(object);
            PMTableBase* child = line->getChildTableObject();
            PMTableBase* parent = line->getParentTableObject();
            if (!child || !parent || !line->getKey() || line->getKey()->getParent() != child)
                return false;
        }
        return true;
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
        answers = new Answers;
        previous = ModalSeam::setHandler([this](const ModalSeam::Request& r) { return (*answers)(r); });
    }

    void cleanup()
    {
        ModalSeam::setHandler(previous);
        delete answers;
        answers = nullptr;
        flushDeletes();
    }

    // The sample model, a table moved, closed with No to "Save changes...?", opened again from
    // the Browser: it is the file on disk, once. File > Open of its path finds that entry.
    void reopenedModelIsLoadedOnce()
    {
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        const QByteArray onDisk = readFile(file);
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        openFile(window, file);
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        QCOMPARE(countOf(model, "PMTableBase"), 4);
        const QRect before = model->objectsWithName(QStringLiteral("customer")).first()->boundingRect();
        const QStringList rows = rowTexts(model->getListViewItem());
        QVERIFY2(rows.contains(QStringLiteral("Tables/customer")), qPrintable(rows.join(QLatin1Char(10))));
        QVERIFY2(namelessRows(rows).isEmpty(), qPrintable(namelessRows(rows).join(QLatin1Char('\n'))));
        QVERIFY(dragShape(model, QStringLiteral("customer"), QPoint(40, 60)));
        QVERIFY(model->getModified());

        answers->asked.clear();
        window.actionCloseAll->trigger();
        flushDeletes();
        QCOMPARE(answers->asked, QStringList {QStringLiteral("Save changes to sample.PGModel?")});
        QCOMPARE(window.tabWidget->pageCount(), 0);
        QCOMPARE(readFile(file), onDisk);

        doubleClickRow(window, model);
        QVERIFY(model->getEditor());
        QCOMPARE(window.getPMModel(), model);
        QCOMPARE(countOf(model, "PMTableBase"), 4);
        QCOMPARE(countOf(model, "PMReference"), 3);
        QCOMPARE(countOf(model, "PMView"), 1);
        QCOMPARE(model->objectsWithName(QStringLiteral("customer")).size(), 1);
        QCOMPARE(model->objectsWithName(QStringLiteral("customer")).first()->boundingRect(), before);
        QVERIFY(referencesGlued(model));
        QVERIFY(!model->getModified());
        // The Browser lists the four tables once, by name, and every other row as it did.
        QTreeWidgetItem* tables = model->getFolderTables()->getListViewItem();
        QCOMPARE(tables->childCount(), 4);
        QStringList tableNames;
        for (int i = 0; i < tables->childCount(); ++i)
            tableNames << tables->child(i)->text(0);
        tableNames.sort();
        QCOMPARE(tableNames, QStringList({"customer", "order_line", "orders", "product"}));
        QCOMPARE(rowTexts(model->getListViewItem()), rows);
        // Moving a table leaves no copy behind.
        QVERIFY(dragShape(model, QStringLiteral("order_line"), QPoint(0, 40)));
        QCOMPARE(model->objectsWithName(QStringLiteral("order_line")).size(), 1);
        QVERIFY(dragShape(model, QStringLiteral("order_line"), QPoint(0, -40)));
        window.actionSave->trigger();
        QCOMPARE(withoutDate(readFile(file)), withoutDate(onDisk));

        // File > Open of the same file, its path written otherwise, opens that entry.
        const size_t entries = window.workspace->getChildren().size();
        window.actionClose->trigger();
        flushDeletes();
        QCOMPARE(window.tabWidget->pageCount(), 0);
        openFile(window, dir + QStringLiteral("/../") + QFileInfo(dir).fileName() + QStringLiteral("/sample.PGModel"));
        QCOMPARE(window.workspace->getChildren().size(), entries);
        QCOMPARE(window.getPMModel(), model);
        QCOMPARE(countOf(model, "PMTableBase"), 4);
        // So does opening it by name while its page is open.
        window.slotOpen(file);
        QCOMPARE(window.workspace->getChildren().size(), entries);
        QCOMPARE(window.tabWidget->pageCount(), 1);
        QCOMPARE(countOf(model, "PMTableBase"), 4);
    }

    // The documents of the test by kind: an SQL file, a diagram and the sample physical model.
    QString writeDocument(const QString& kind)
    {
        if (kind == QLatin1String("physical model"))
            return copySample();
        if (kind == QLatin1String("diagram")) {
            const QString name = dir + QStringLiteral("/plan.DDiagram");
            return damaged::writeBytes(name, damaged::kDiagram) ? name : QString();
        }
        const QString name = dir + QStringLiteral("/queries.sql");
        return damaged::writeBytes(name, "select 1;\n") ? name : QString();
    }

    // Selects the model's row of the Browser as the keyboard does and presses Return there.
    static void pressReturnOnRow(Vantorel& window, MVCModel* model)
    {
        MVCControllerListView* tree = window.browser->listviewWorkspace;
        QTreeWidgetItem* row = model->getListViewItem();
        QVERIFY(row && row->treeWidget() == tree);
        tree->setFocus(Qt::OtherFocusReason);
        tree->setCurrentItem(row);
        QTest::keyClick(tree, Qt::Key_Return);
        flushDeletes();
    }

    // A document that is open, with another page in front, opened again by each path that opens
    // a document: its own page comes to the front, and nothing is opened twice.
    void openDocumentComesToFront_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        for (const char* kind : {"SQL file", "diagram", "physical model"}) {
            for (const char* path : {"File > Open", "recent-file list", "Browser double-click", "Browser Return"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(path))))
                    << QString::fromLatin1(kind) << QString::fromLatin1(path);
        }
    }

    void openDocumentComesToFront()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        const QString file = writeDocument(kind);
        QVERIFY(!file.isEmpty());
        const QString other = dir + QStringLiteral("/other.sql");
        QVERIFY(damaged::writeBytes(other, "select 2;\n"));
        winuser::User user;
        user.saveChanges = QMessageBox::No;
        Vantorel window;
        winuser::showWindow(&window);
        user.files << file;
        winuser::clickFileMenu(&window, window.actionOpen);
        MVCModelFile* document = window.workspace->getFile(file);
        QVERIFY(document);
        auto* page = qobject_cast<QWidget*>(document->getEditor());
        QVERIFY(page);
        QCOMPARE(window.tabWidget->currentPage(), page);
        user.files << other;
        winuser::clickFileMenu(&window, window.actionOpen);
        QVERIFY(window.tabWidget->currentPage() != page);
        const int pages = window.tabWidget->pageCount();
        const size_t entries = window.workspace->getChildren().size();
        QCOMPARE(pages, 2);

        if (path == QLatin1String("File > Open")) {
            user.files << file;
            winuser::clickFileMenu(&window, window.actionOpen);
        } else if (path == QLatin1String("recent-file list")) {
            QAction* recent = winuser::recentEntry(&window, file);
            QVERIFY(recent);
            winuser::clickFileMenu(&window, recent);
        } else if (path == QLatin1String("Browser double-click")) {
            winuser::doubleClickRow(&window, document);
        } else {
            pressReturnOnRow(window, document);
        }
        QVERIFY(user.files.isEmpty());
        QCOMPARE(window.tabWidget->currentPage(), page);
        QCOMPARE(document->getEditor(), qobject_cast<MVCEditor*>(page));
        QCOMPARE(window.tabWidget->pageCount(), pages);
        QCOMPARE(window.workspace->getChildren().size(), entries);
        QCOMPARE(user.count(ModalSeam::KindMessage), 0);
        window.workspace->setModified(false);
    }

    // Return on a Browser row does what a double click on it does: a document's row opens the
    // document (its page in front), and a project's row opens and closes its branch.
    void returnOnRowOpensIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("SQL file") << "SQL file";
        QTest::newRow("diagram") << "diagram";
        QTest::newRow("physical model") << "physical model";
        QTest::newRow("project") << "project";
    }

    void returnOnRowOpensIt()
    {
        QFETCH(QString, kind);
        winuser::User user;
        user.saveChanges = QMessageBox::No;
        Vantorel window;
        winuser::showWindow(&window);
        if (kind == QLatin1String("project")) {
            const QString sql = writeDocument(QStringLiteral("SQL file"));
            const QString project = dir + QStringLiteral("/shop.VTProject");
            QVERIFY(damaged::writeBytes(project,
                damaged::projectText(QStringLiteral("Shop"),
                    {{QStringLiteral("sql"), sql, QStringLiteral("SQLFile"), QByteArray(), QByteArray()}})));
            user.files << project;
            winuser::clickFileMenu(&window, window.actionOpen);
            VTProject* shop = winuser::firstProject(&window);
            QVERIFY(shop);
            QTreeWidgetItem* row = shop->getListViewItem();
            QVERIFY(row->childCount() > 0);
            const bool expanded = row->isExpanded();
            pressReturnOnRow(window, shop);
            QCOMPARE(row->isExpanded(), !expanded);
            pressReturnOnRow(window, shop);
            QCOMPARE(row->isExpanded(), expanded);
            QCOMPARE(window.tabWidget->pageCount(), 0);
            QCOMPARE(user.count(ModalSeam::KindDialog), 0);
            return;
        }
        const QString file = writeDocument(kind);
        user.files << file;
        winuser::clickFileMenu(&window, window.actionOpen);
        MVCModelFile* document = window.workspace->getFile(file);
        QVERIFY(document);
        winuser::clickFileMenu(&window, window.actionClose);
        flushDeletes();
        QVERIFY(!document->getEditor());
        QCOMPARE(window.tabWidget->pageCount(), 0);

        pressReturnOnRow(window, document);
        QVERIFY(document->getEditor());
        QCOMPARE(window.tabWidget->pageCount(), 1);
        QCOMPARE(window.tabWidget->currentPage(), qobject_cast<QWidget*>(document->getEditor()));
        QCOMPARE(user.count(ModalSeam::KindDialog), 0);
        window.workspace->setModified(false);
    }

    // Add... (the Browser's menu of the workspace or of a project) of a file the workspace holds,
    // its path written otherwise. Held where it is added, it opens that entry. Held by another
    // project (or by the workspace, outside the projects), the user is told which one holds it and
    // adds it here too, opens it there, or cancels.
    void addOfHeldFile_data()
    {
        QTest::addColumn<QString>("holder"); // "workspace" or "project"
        QTest::addColumn<bool>("fromProject");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::newRow("the workspace's file, Add... of the workspace") << "workspace" << false << -1;
        QTest::newRow("the workspace's file, Add... of a project, Open") << "workspace" << true << 1;
        QTest::newRow("the workspace's file, Add... of a project, Add") << "workspace" << true << 0;
        QTest::newRow("another project's file, Add... of the workspace, Open") << "project" << false << 1;
        QTest::newRow("another project's file, Open") << "project" << true << 1;
        QTest::newRow("another project's file, Add") << "project" << true << 0;
        QTest::newRow("another project's file, Cancel") << "project" << true << 2;
    }

    void addOfHeldFile()
    {
        QFETCH(QString, holder);
        QFETCH(bool, fromProject);
        QFETCH(int, answer);
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        VTProject* other = nullptr;
        PMModel* model = nullptr;
        if (holder == QLatin1String("project")) {
            other = window.workspace->addProject(QString());
            other->setName(QStringLiteral("Other"));
            QVERIFY(other->addChild(file, true));
            other->setModified(false);
            model = window.getPMModel();
        } else {
            openFile(window, file);
            model = window.getPMModel();
        }
        QVERIFY(model);
        VTProject* project = fromProject ? window.workspace->addProject(QString()) : nullptr;
        if (project) {
            project->setName(QStringLiteral("Shop"));
            project->setModified(false);
        }
        window.actionClose->trigger();
        flushDeletes();
        QCOMPARE(window.tabWidget->pageCount(), 0);
        window.workspace->setModified(false);
        const size_t entries = window.workspace->getChildren().size();

        answers->asked.clear();
        answers->held = answer;
        answers->files << dir + QStringLiteral("/../") + QFileInfo(dir).fileName()
                + QStringLiteral("/sample.PGModel");
        MVCModelFile* target = project ? static_cast<MVCModelFile*>(project) : window.workspace;
        QVERIFY(triggerMenu(target, &window, QStringLiteral("Add...")));
        QVERIFY(answers->files.isEmpty());
        QStringList questions = answers->asked.mid(1);
        if (answer < 0) {
            QVERIFY2(questions.isEmpty(), qPrintable(questions.join('|')));
        } else {
            QCOMPARE(questions.size(), 1);
            const QString where = other ? QStringLiteral("belongs to the project Other.")
                                        : QStringLiteral("is in the workspace, outside the projects.");
            const QString addTo = project ? QStringLiteral("Add it to the project Shop too")
                                          : QStringLiteral("Add it to the workspace too");
            QVERIFY2(questions.first().contains(where) && questions.first().contains(addTo),
                qPrintable(questions.first()));
        }
        // Held where it was before in every case.
        QCOMPARE(model->getFileName(), file);
        if (other)
            QCOMPARE(other->getChildren().size(), size_t(1));
        if (answer == 0) {
            // Added here too, and not opened.
            QCOMPARE(target->getChildren().size(), (project ? 0 : entries) + 1);
            QVERIFY(target->getModified());
            auto* added = qobject_cast<MVCModelFile*>(target->getChildren().back());
            QVERIFY(added && added != model);
            QCOMPARE(
                QFileInfo(added->getFileName()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
            QCOMPARE(window.tabWidget->pageCount(), 0);
            return;
        }
        QCOMPARE(window.workspace->getChildren().size(), entries);
        QVERIFY(!window.workspace->getModified());
        if (project) {
            QVERIFY(project->getChildren().empty());
            QVERIFY(!project->getModified());
        }
        if (answer == 2) {
            QCOMPARE(window.tabWidget->pageCount(), 0);
            return;
        }
        // Its entry opens where it is.
        QCOMPARE(window.getPMModel(), model);
        QCOMPARE(window.tabWidget->pageCount(), 1);
        QCOMPARE(countOf(model, "PMTableBase"), 4);
    }

    // Every kind of document closed with its changes thrown away opens again as its file is.
    void reopenedDocumentIsItsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("diagram") << "DDiagram";
        QTest::newRow("logical model") << "LMModel";
        QTest::newRow("SQL file") << "sql";
    }

    void reopenedDocumentIsItsFile()
    {
        QFETCH(QString, kind);
        const QString file = dir + QStringLiteral("/doc.") + kind;
        if (kind == QLatin1String("sql")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("select 1;\n");
        } else {
            std::unique_ptr<DDiagram> made(kind == QLatin1String("LMModel") ? new LMModel(nullptr) : new DDiagram(nullptr));
            DRectangle* shape = kind == QLatin1String("LMModel")
                ? static_cast<DRectangle*>(static_cast<LMModel*>(made.get())->getNewEntity(QPoint(40, 40)))
                : made->getNewDRectangle(QPoint(40, 40));
            shape->setGeometry(QRect(40, 40, 160, 90));
            shape->setName(QStringLiteral("first"));
            // As the editor gives a shape it draws.
            shape->doLoadDefaults();
            made->setFileName(file);
            QVERIFY(made->slotSave());
        }
        const QByteArray onDisk = readFile(file);
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        openFile(window, file);
        QCOMPARE(window.workspace->getChildren().size(), size_t(1));
        auto* document = qobject_cast<MVCModelFile*>(window.workspace->getChildren().front());
        QVERIFY(document && document->getEditor());
        auto* diagram = qobject_cast<DDiagram*>(document);
        auto* sql = qobject_cast<SQLFile*>(document);
        const QStringList rows = rowTexts(document->getListViewItem());
        QVERIFY2(namelessRows(rows).isEmpty(), qPrintable(namelessRows(rows).join(QLatin1Char('\n'))));
        if (diagram)
            QVERIFY2(rows.join(QLatin1Char('\n')).contains(QLatin1String("first")),
                qPrintable(rows.join(QLatin1Char('|'))));
        QRect place;
        if (diagram) {
            QCOMPARE(diagram->getObjects().size(), 1);
            place = diagram->getObjects().first()->boundingRect();
            QVERIFY(dragShape(diagram, QStringLiteral("first"), QPoint(50, 30)));
        } else {
            QVERIFY(sql);
            sql->getSQLFileEditor()->getEditorArea()->doInsertText(QStringLiteral("select 2;\n"));
            QCoreApplication::processEvents();
        }
        QVERIFY(document->getModified());

        answers->asked.clear();
        window.actionCloseAll->trigger();
        flushDeletes();
        QCOMPARE(answers->asked.size(), 1);
        QCOMPARE(window.tabWidget->pageCount(), 0);
        QCOMPARE(readFile(file), onDisk);

        doubleClickRow(window, document);
        QVERIFY(document->getEditor());
        QVERIFY(!document->getModified());
        QCOMPARE(rowTexts(document->getListViewItem()), rows);
        if (diagram) {
            QCOMPARE(diagram->getObjects().size(), 1);
            QCOMPARE(diagram->getObjects().first()->boundingRect(), place);
        } else {
            QCOMPARE(sql->getSQL(), QStringLiteral("select 1;\n"));
        }
        window.actionSave->trigger();
        QCOMPARE(readFile(file), onDisk);
    }

    // Delete of a table takes the reference lines at it along, in one step that undo takes back
    // whole: the lines glued as they were, the foreign key of the table that stayed back in place.
    void deletedTableTakesItsReferences()
    {
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        const QByteArray onDisk = readFile(file);
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        openFile(window, file);
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        QTreeWidgetItem* referenceRows = model->getFolderReferences()->getListViewItem();
        QCOMPARE(referenceRows->childCount(), 3);

        // "orders" is the child of one reference and the parent of another.
        QVERIFY(clickShape(model, QStringLiteral("orders")));
        QVERIFY(window.actionDelete->isEnabled());
        window.actionDelete->trigger();
        QCoreApplication::processEvents();
        QVERIFY(model->objectsWithName(QStringLiteral("orders")).isEmpty());
        QCOMPARE(countOf(model, "PMTableBase"), 3);
        const std::list<MVCModel*> left = model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1);
        QCOMPARE(int(left.size()), 1);
        QCOMPARE(left.front()->getName(), QStringLiteral("order_line_product_id_fkey"));
        QVERIFY(referencesGlued(model));
        QCOMPARE(referenceRows->childCount(), 1);
        // The foreign key of the table that stayed went with its line.
        PMTableBase* lines = static_cast<PMTableBase*>(model->objectsWithName(QStringLiteral("order_line")).first());
        QVERIFY(!lines->getModels(QStringLiteral("order_line_order_id_fkey"), QString(), QStringLiteral("PMKey"), 1).size());
        QCOMPARE(lines->getColumnNames(4), QStringList {QStringLiteral("product_id")});
        QVERIFY(window.actionUndo->isEnabled());

        window.actionUndo->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(countOf(model, "PMTableBase"), 4);
        QCOMPARE(countOf(model, "PMReference"), 3);
        QVERIFY(referencesGlued(model));
        QCOMPARE(referenceRows->childCount(), 3);
        QCOMPARE(lines->getColumnNames(4), (QStringList {QStringLiteral("order_id"), QStringLiteral("product_id")}));
        window.actionSave->trigger();
        QCOMPARE(withoutDate(readFile(file)), withoutDate(onDisk));

        // Redo takes them again, and a second undo gives them back again.
        window.actionRedo->trigger();
        QCOMPARE(countOf(model, "PMReference"), 1);
        window.actionUndo->trigger();
        window.actionSave->trigger();
        QCOMPARE(withoutDate(readFile(file)), withoutDate(onDisk));
    }

    // Validate and save, after the model was shown: the file is the same, byte for byte.
    void validatedSampleSavesSameBytes()
    {
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        const QByteArray onDisk = readFile(file);
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        openFile(window, file);
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        model->getDiagramEditor()->getContainer()->viewport()->repaint();
        window.actionValidate->trigger();
        model->getDiagramEditor()->getContainer()->viewport()->repaint();
        window.actionSave->trigger();
        QCOMPARE(readFile(file), onDisk);
    }
};

VT_TEST_MAIN(TestVantorelReopen)
#include "tst_vantorelreopen.moc"
