// The main window following its current editor: which actions a diagram, a logical model, a
// PostgreSQL model and an SQL file enable (and that switching pages moves the set and closing all resets it),
// the status bar fields, zoom, the general messages and the query commands on a PostgreSQL session: run,
// commit and rollback, the text keeping its part of the page after Execute, and a stop that
// times out without harming the window or the file.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWListBoxOutput.h"
#include "FGWTabAction.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixMessageOutput.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLTable.h"
#include "SQLThread.h"
#include "SelectColorAction.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "Vantorel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>

#include <memory>

using namespace sessionhelpers;

namespace {

// The actions whose state no editor decides.
const QStringList keepState = {"actionNew", "actionOpen", "actionOpenWorkspace", "actionSaveWorkspace",
    "actionSaveWorkspaceAs", "actionCloseWorkspace", "actionPreferences", "actionQuit", "actionODBCAdministrator",
    "actionAbout", "actionHelp", "actionUndo", "actionRedo"};

const QStringList documentSet = {"actionClose", "actionCloseAll", "actionSave", "actionSaveAs"};

const QStringList diagramSet = documentSet
    + QStringList{"actionExportBitmap", "actionExportSvg", "actionExportHtml", "actionPageSetup", "actionPrint",
        "actionPrintReport", "actionHideLines", "actionHideRectangles", "actionHideEllipses", "actionHideArcs",
        "actionHideTexts", "actionHideTitles", "actionHideImages", "actionSelectAll", "actionSelectLines",
        "actionSelectArcs", "actionSelectRectangles", "actionSelectEllipses", "actionSelectTexts",
        "actionSelectTitles", "actionSelectImages", "actionZoomIn", "actionZoomOut", "actionGrid",
        "actionPageBreaks", "actionToolArrow", "actionToolText", "actionToolTitle", "actionToolLine",
        "actionToolArc", "actionToolRectangle", "actionToolEllipse", "actionToolImage", "actionAlignLeft", "actionAlignHCenter", "actionAlignRight",
        "actionAlignTop", "actionAlignVCenter", "actionAlignBottom"};

// PostgreSQL offers every kind of object but procedures.
const QStringList pgModelSet = diagramSet
    + QStringList{"actionToolPMRule", "actionToolTable", "actionToolReference", "actionSelectTables",
        "actionSelectReferences", "actionHideTables", "actionHideReferences", "actionToolView", "actionSelectViews",
        "actionHideViews", "actionToolTableDerived", "actionToolInherit", "actionSelectTablesDerived",
        "actionSelectInherits", "actionHideTablesDerived", "actionHideInherits", "actionToolPMDomain",
        "actionToolSequence", "actionToolTrigger", "actionToolFunction", "actionModelProperties",
        "actionShowDependencies", "actionValidate", "actionCreateLogicalModel", "actionDatabaseCreate",
        "actionDatabaseReverse", "actionImport"};

// The logical tools, its select and hide actions, validation, properties and the physical model.
const QStringList lmModelSet = diagramSet
    + QStringList{"actionToolEntity", "actionToolRelationship", "actionToolAssociation",
        "actionToolAssociationLink", "actionToolInheritanceLink", "actionToolLMRule", "actionToolLMDomain",
        "actionToolDataItem", "actionValidate", "actionModelProperties", "actionCreatePhysicalModel",
        "actionSelectEntities", "actionSelectRelationships", "actionSelectAssociations",
        "actionSelectAssociationLinks", "actionSelectInheritanceLinks", "actionHideEntities",
        "actionHideRelationships", "actionHideAssociations", "actionHideAssociationLinks",
        "actionHideInheritanceLinks"};

// A file without a connection: no catalog or query action.
const QStringList sqlFileSet = documentSet
    + QStringList{"actionInsertFile", "actionPrint", "actionPaste", "actionSelectAll", "actionIndent",
        "actionUnindent", "actionCompleteWord", "actionInsertFileComment", "actionInsertStatementComment",
        "actionFind", "actionFindNext", "actionReplace", "actionGotoLine", "actionLineNumbers",
        "actionSelectionMargin"};

const QStringList connectedQuerySet = {"actionShowSchemas", "actionShowTables", "actionShowViews",
    "actionShowColumns", "actionShowIndexes", "actionShowPrimaryKey", "actionShowForeignKeys",
    "actionShowSpecialColumns", "actionShowProcedures", "actionShowProcedureColumns", "actionShowDataTypes",
    "actionExecute", "actionExecuteToFile"};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The enabled actions that follow the editor, by name.
QStringList enabledActions(Vantorel* window)
{
    QStringList names;
    for (QAction* action : window->findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (name.startsWith(QLatin1String("action")) && !keepState.contains(name) && action->isEnabled())
            names << name;
    }
    names.removeDuplicates();
    return sorted(names);
}

QStringList pageTexts(const FGWListBoxOutput* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TestVantorelWiring : public QObject
{
    Q_OBJECT

    QString dir;

    // A diagram, a logical model, a PostgreSQL model and an SQL file open in the window, the SQL
    // file current.
    QHash<QString, QWidget*> openKinds(Vantorel* window)
    {
        const QString diagramName = dir + QStringLiteral("/d.DDiagram");
        {
            DDiagram diagram(nullptr);
            diagram.setFileName(diagramName);
            [&] { QVERIFY(diagram.slotSave()); }();
        }
        const QString logicalName = dir + QStringLiteral("/l.LMModel");
        {
            LMModel logical(nullptr);
            logical.setFileName(logicalName);
            (new LMEntityNormal(QPoint(40, 40), &logical))->setName(QStringLiteral("customer"));
            [&] { QVERIFY(logical.slotSave()); }();
        }
        const QString modelName = dir + QStringLiteral("/m.PGModel");
        {
            PMModel* model = createPMModel(QStringLiteral("PostgreSQL"), nullptr);
            [&] { QVERIFY(model); }();
            model->setFileName(modelName);
            [&] { QVERIFY(model->slotSave()); }();
            delete model;
        }
        const QString sqlName = dir + QStringLiteral("/s.sql");
        QFile sql(sqlName);
        [&] { QVERIFY(sql.open(QIODevice::WriteOnly)); }();
        sql.write("select 1;\nselect 2;\n");
        sql.close();

        // Opening asks nothing; were it to, the question is answered as Escape would.
        ModalSeam::ScriptedAnswers answers;
        QHash<QString, QWidget*> pages;
        const QStringList kinds = {"diagram", "logical model", "PG model", "SQL file"};
        const QStringList names = {diagramName, logicalName, modelName, sqlName};
        for (int i = 0; i < kinds.size(); ++i) {
            window->slotOpen(names.at(i));
            pages.insert(kinds.at(i), window->tabWidget->currentPage());
        }
        return pages;
    }

    // An SQL file on a PostgreSQL session whose editor is the window's current page.
    struct Session
    {
        SQLConnection* connection = nullptr;
        SQLConnection second;
        SQLFile* file = nullptr;
        SQLFileEditor* editor = nullptr;
        ~Session()
        {
            delete file;
            delete connection;
        }
    };

    bool openSession(Vantorel* window, Session* session, const vttest::DataSource& ds)
    {
        session->connection = new SQLConnection();
        for (SQLConnection* c : {session->connection, &session->second}) {
            c->setDSN(ds.dsn);
            c->setUID(ds.user);
            c->setPWD(ds.password);
            c->slotConnect();
            if (!c->getConnection() || !c->getConnection()->getIsConnected())
                return false;
        }
        session->file = new SQLFile(session->connection, nullptr);
        // The file's messages reach the window as those of a workspace's projects do.
        QObject::connect(
            session->connection, &MVCModel::signalMessageGeneral, window, &Vantorel::slotMessageGeneral);
        session->file->setEditorParent(window->tabWidget);
        if (!session->file->slotOpenEditor())
            return false;
        session->editor = session->file->getSQLFileEditor();
        window->tabWidget->setCurrentPage(session->editor);
        return window->currentEditor == session->editor;
    }

    // Runs a text through the window's Execute and waits for its end.
    void runThroughWindow(Vantorel* window, SQLFileEditor* editor, const QString& text)
    {
        QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
        editor->setSQL(text);
        window->actionExecute->trigger();
        // The end of the run (no text, type 0), not a statement's end, which a slow run (under
        // memcheck) reports well before it.
        const auto ended = [&finished] {
            for (const QList<QVariant>& arguments : std::as_const(finished))
                if (arguments.value(0).toString().isEmpty() && arguments.value(1).toInt() == 0)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 60000);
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

    void nothingWithoutEditor()
    {
        Vantorel window;
        QVERIFY(!window.currentEditor);
        QCOMPARE(enabledActions(&window), QStringList());
        QCOMPARE(window.labelRows->text(), QStringLiteral("Rows: 0"));
        QCOMPARE(window.labelCols->text(), QStringLiteral("Cols: 0"));
        QCOMPARE(window.labelSeconds->text(), QStringLiteral("0 secs"));
        QCOMPARE(window.labelLine->text(), QStringLiteral("Line: 0"));
        QCOMPARE(window.labelColumn->text(), QStringLiteral("Col: 0"));
        QVERIFY(!window.comboZoom->isEnabled());
    }

    void enableSets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("zoom");
        QTest::newRow("diagram") << "diagram" << "PG model" << diagramSet << true;
        QTest::newRow("PG model") << "PG model" << "SQL file" << pgModelSet << true;
        QTest::newRow("SQL file") << "SQL file" << "PG model" << sqlFileSet << false;
        QTest::newRow("PG model to diagram") << "diagram" << "PG model" << diagramSet << true;
        QTest::newRow("logical model") << "logical model" << "PG model" << lmModelSet << true;
        QTest::newRow("logical to PG model") << "PG model" << "logical model" << pgModelSet << true;
        QTest::newRow("logical model to diagram") << "diagram" << "logical model" << diagramSet << true;
        QTest::newRow("logical model to SQL file") << "SQL file" << "logical model" << sqlFileSet << false;
    }

    void enableSets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, from);
        QFETCH(QStringList, enabled);
        QFETCH(bool, zoom);
        Vantorel window;
        const QHash<QString, QWidget*> pages = openKinds(&window);
        QCOMPARE(window.tabWidget->pageCount(), 4);
        const QStringList kinds = {"diagram", "logical model", "PG model", "SQL file"};
        for (const QString& name : kinds)
            QVERIFY2(pages.value(name), qPrintable(name));

        window.tabWidget->setCurrentPage(pages.value(from));
        QCOMPARE(window.currentEditor, pages.value(from));
        window.tabWidget->setCurrentPage(pages.value(kind));
        QCOMPARE(window.currentEditor, pages.value(kind));
        const QStringList actual = enabledActions(&window);
        QStringList missing;
        for (const QString& name : enabled)
            if (!actual.contains(name))
                missing << name;
        QVERIFY2(actual == sorted(enabled), qPrintable(QStringLiteral("missing: ") + missing.join(QLatin1Char(' '))
                + QStringLiteral("; enabled: ") + actual.join(QLatin1Char(' '))));
        QCOMPARE(window.comboZoom->isEnabled(), zoom);
        for (hkwidgets::SelectColorAction* color :
            {window.actionFontColor, window.actionLineColor, window.actionFillColor})
            QCOMPARE(color->isEnabled(), zoom);

        // The Tools dock's tools follow the drawing tools they mirror.
        const QList<FGWTabAction*> tools = window.findChildren<FGWTabAction*>();
        QCOMPARE(tools.size(), 27);
        for (FGWTabAction* tool : tools)
            QCOMPARE(tool->isEnabled(), tool->getSyncAction()->isEnabled());

        // The typed accessors know the exact kind only.
        QCOMPARE(window.getDiagram() != nullptr, kind == QLatin1String("diagram"));
        QCOMPARE(window.getPMModel() != nullptr, kind == QLatin1String("PG model"));
        QCOMPARE(window.getSQLFile() != nullptr, kind == QLatin1String("SQL file"));
        QCOMPARE(QByteArray(window.currentEditor->metaObject()->className()) == "LMModelEditor",
            kind == QLatin1String("logical model"));

        ModalSeam::ScriptedAnswers answers;
        bool closed = false;
        QMetaObject::invokeMethod(&window, "slotCloseAllEditors", Q_RETURN_ARG(bool, closed));
        QVERIFY(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.currentEditor);
        QCOMPARE(enabledActions(&window), QStringList());
        QVERIFY(!window.comboZoom->isEnabled());
        for (FGWTabAction* tool : tools)
            QVERIFY2(tool == window.toolArrow || !tool->isEnabled(), qPrintable(tool->text()));
    }

    // A click on the dock's Table tool sets the model's drawing mode, as the menu's Table does.
    void dockToolReachesTheEditor()
    {
        Vantorel window;
        const QHash<QString, QWidget*> pages = openKinds(&window);
        window.tabWidget->setCurrentPage(pages.value("PG model"));
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        QVERIFY(window.toolTable->isEnabled());
        QVERIFY(!window.toolEntity->isEnabled());
        QToolButton* button = nullptr;
        for (QToolButton* b : window.findChildren<QToolButton*>())
            if (b->defaultAction() == window.toolTable)
                button = b;
        QVERIFY(button);
        button->click();
        QVERIFY(window.actionToolTable->isChecked());
        QCOMPARE(model->getDrawMode(), int(PMModel::drawModeTable));
    }

    // The dock's logical tools and the logical menu actions reach the logical-model editor.
    void logicalToolsReachTheEditor()
    {
        Vantorel window;
        const QHash<QString, QWidget*> pages = openKinds(&window);
        window.tabWidget->setCurrentPage(pages.value("logical model"));
        auto* editor = qobject_cast<DDiagramEditor*>(window.currentEditor);
        QVERIFY(editor);
        QCOMPARE(QByteArray(editor->metaObject()->className()), QByteArray("LMModelEditor"));
        auto* model = qobject_cast<LMModel*>(editor->getDDiagram());
        QVERIFY(model);
        // Not a plain diagram, nor a physical model, for the typed accessors.
        QVERIFY(!window.getDiagram());
        QVERIFY(!window.getPMModel());
        QVERIFY(window.toolEntity->isEnabled());
        QVERIFY(!window.toolTable->isEnabled());

        const auto click = [&](FGWTabAction* tool) {
            for (QToolButton* b : window.findChildren<QToolButton*>())
                if (b->defaultAction() == tool) {
                    b->click();
                    return true;
                }
            return false;
        };
        const struct
        {
            FGWTabAction* tool;
            QAction* action;
            int mode;
        } modes[] = {{window.toolEntity, window.actionToolEntity, LMModel::drawModeEntity},
            {window.toolRelationship, window.actionToolRelationship, LMModel::drawModeRelationship},
            {window.toolAssociation, window.actionToolAssociation, LMModel::drawModeAssociation},
            {window.toolAssociationLink, window.actionToolAssociationLink, LMModel::drawModeAssociationLink},
            {window.toolInheritanceLink, window.actionToolInheritanceLink, LMModel::drawModeInheritanceLink}};
        for (const auto& m : modes) {
            QVERIFY(click(m.tool));
            QVERIFY(m.action->isChecked());
            QCOMPARE(model->getDrawMode(), m.mode);
        }
        model->setDrawMode(0);

        // A creation tool of the dock asks through the property dialog; cancelled, nothing stays.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        QVERIFY(click(window.toolLMRule));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("FGWPropDialog"));
        QVERIFY(model->getModels(QString(), QString(), QStringLiteral("LMRule"), -1).empty());

        // Select and hide by kind from the menus.
        DObject* customer = model->getObjects().value(0);
        QVERIFY(customer);
        window.actionSelectEntities->trigger();
        QVERIFY(customer->selected());
        window.actionHideEntities->setChecked(true);
        QVERIFY(customer->hidden());
        window.actionHideEntities->setChecked(false);
        QVERIFY(!customer->hidden());

        // Model Properties shows the model's own dialog.
        answers.push(ModalSeam::Answer::reject());
        window.actionModelProperties->trigger();
        QCOMPARE(answers.requests().size(), 2);

        // Leaving the editor takes its wiring along: a trigger no longer reaches it.
        window.tabWidget->setCurrentPage(pages.value("diagram"));
        QVERIFY(!window.actionToolEntity->isEnabled());
        window.actionToolEntity->setEnabled(true);
        window.actionToolEntity->trigger();
        QCOMPARE(model->getDrawMode(), 0);
    }

    void statusFollowsEditor()
    {
        Vantorel window;
        const QHash<QString, QWidget*> pages = openKinds(&window);
        auto* editor = qobject_cast<SQLFileEditor*>(pages.value(QStringLiteral("SQL file")));
        QVERIFY(editor);
        QCOMPARE(window.currentEditor, editor);

        emit editor->signalNumRows(12);
        emit editor->signalNumCols(3);
        emit editor->signalChangedPosition(4, 7);
        QCOMPARE(window.labelRows->text(), QStringLiteral("Rows: 12"));
        QCOMPARE(window.labelCols->text(), QStringLiteral("Cols: 3"));
        QCOMPARE(window.labelLine->text(), QStringLiteral("Line: 4"));
        QCOMPARE(window.labelColumn->text(), QStringLiteral("Col: 7"));

        const QList<QPair<double, QString>> seconds = {
            {0, "0 secs"}, {12.3456789, "12.3457 secs"}, {1234567.0, "1.23457e+06 secs"}};
        for (const auto& row : seconds) {
            emit editor->signalElapsedSeconds(row.first);
            QCOMPARE(window.labelSeconds->text(), row.second);
        }

        QVERIFY(window.labelEditStatus->pixmap().isNull());
        editor->getFile()->setModified(true);
        QVERIFY(!window.labelEditStatus->pixmap().isNull());

        emit editor->signalChangedOverwriteMode(true);
        QCOMPARE(window.labelOverwrite->text(), QStringLiteral("OVR"));

        // Another editor: the fields are those of the new one; the overwrite mode carries over.
        window.tabWidget->setCurrentPage(pages.value(QStringLiteral("diagram")));
        QCOMPARE(window.labelRows->text(), QStringLiteral("Rows: 0"));
        QCOMPARE(window.labelLine->text(), QStringLiteral("Line: 0"));
        QVERIFY(window.labelEditStatus->pixmap().isNull());
        window.tabWidget->setCurrentPage(editor);
        QVERIFY(editor->getIsOverwriteMode());
        QVERIFY(!window.labelEditStatus->pixmap().isNull());

        // The SQL editor's one can-copy signal drives Cut, Copy and Delete.
        emit editor->signalChangedCanCopy(true);
        QVERIFY(window.actionCut->isEnabled());
        QVERIFY(window.actionCopy->isEnabled());
        QVERIFY(window.actionDelete->isEnabled());
        emit editor->signalChangedCanCopy(false);
        QVERIFY(!window.actionCut->isEnabled());
        QVERIFY(!window.actionCopy->isEnabled());

        // A signal of an editor that is no longer current reaches nothing.
        window.tabWidget->setCurrentPage(pages.value(QStringLiteral("PG model")));
        emit editor->signalNumRows(99);
        QCOMPARE(window.labelRows->text(), QStringLiteral("Rows: 0"));
    }

    void gotoLine()
    {
        Vantorel window;
        const QHash<QString, QWidget*> pages = openKinds(&window);
        auto* editor = qobject_cast<SQLFileEditor*>(pages.value(QStringLiteral("SQL file")));
        QVERIFY(editor);
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::textValue(QStringLiteral("2")));
            window.actionGotoLine->trigger();
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().first().text, QStringLiteral("Line:"));
            // The editor counts its lines and columns from 1.
            QCOMPARE(editor->getLineNum(), 2);
        }
        {
            // The first line, at its start.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::textValue(QStringLiteral("1")));
            bool result = false;
            QMetaObject::invokeMethod(&window, "slotGotoLine", Q_RETURN_ARG(bool, result));
            QVERIFY(result);
            QCOMPARE(editor->getLineNum(), 1);
            QCOMPARE(editor->getColumnNum(), 1);
        }
        // With a diagram current, go-to-line and export do nothing.
        window.tabWidget->setCurrentPage(pages.value(QStringLiteral("diagram")));
        ModalSeam::ScriptedAnswers answers;
        bool result = true;
        QMetaObject::invokeMethod(&window, "slotGotoLine", Q_RETURN_ARG(bool, result));
        QVERIFY(!result);
        QMetaObject::invokeMethod(&window, "slotResultExport", Q_RETURN_ARG(bool, result));
        QVERIFY(!result);
        QVERIFY(answers.requests().isEmpty());
    }

    void zoom()
    {
        Vantorel window;
        const QHash<QString, QWidget*> pages = openKinds(&window);
        for (const char* kind : {"diagram", "PG model"}) {
            auto* editor = qobject_cast<DDiagramEditor*>(pages.value(QLatin1String(kind)));
            QVERIFY(editor);
            window.tabWidget->setCurrentPage(editor);
            const QString before = editor->getContainer()->stringZoom;
            window.actionZoomIn->trigger();
            const QString zoomed = editor->getContainer()->stringZoom;
            QVERIFY2(zoomed != before, qPrintable(zoomed));
            QCOMPARE(window.comboZoom->currentText(), zoomed);
            window.actionZoomOut->trigger();
            QCOMPARE(window.comboZoom->currentText(), editor->getContainer()->stringZoom);
            QVERIFY(editor->getContainer()->stringZoom != zoomed);
        }
    }

    void generalMessages()
    {
        Vantorel window;
        FGWListBoxOutput* general = window.output->pageGeneral;
        window.slotMessageGeneral(QStringLiteral("INFORMATION"), QStringLiteral("3 rows retrived in 0.1 s"));
        QCOMPARE(window.labelMessage->text(), QStringLiteral("3 rows retrived in 0.1 s"));
        QCOMPARE(general->topLevelItemCount(), 0);
        // An error stands in the status bar too, on one line, with the whole text as tool tip.
        window.slotMessageGeneral(QStringLiteral("ERROR"), QStringLiteral("broken\nsecond line"));
        QCOMPARE(window.labelMessage->text(), QStringLiteral("broken second line"));
        QCOMPARE(window.labelMessage->toolTip(), QStringLiteral("broken\nsecond line"));
        QCOMPARE(pageTexts(general), QStringList({"broken\nsecond line"}));

        // A run's failure comes once, as the editor's own message; the end of the run adds "Done.".
        QMetaObject::invokeMethod(&window, "slotFinishedQuery", Q_ARG(QString, QStringLiteral("x")), Q_ARG(int, 1));
        QCOMPARE(window.labelMessage->text(), QStringLiteral("broken second line"));
        QMetaObject::invokeMethod(&window, "slotFinishedQuery", Q_ARG(QString, QString()), Q_ARG(int, 0));
        QCOMPARE(window.labelMessage->text(), QStringLiteral("Done."));
        QCOMPARE(pageTexts(general), QStringList({"broken\nsecond line", "Done."}));
    }

    void runCommitRollback()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        OdixConnection* second = session.second.getConnection();
        QCOMPARE(window.labelDataSource->text(), ds.dsn);
        QCOMPARE(window.labelUser->text(), ds.user);
        QCOMPARE(enabledActions(&window), sorted(sqlFileSet + connectedQuerySet));

        runThroughWindow(&window, editor, QStringLiteral("DROP TABLE IF EXISTS vt_wiring_run"));
        editor->commit();
        runThroughWindow(&window, editor, QStringLiteral("CREATE TABLE vt_wiring_run (id INTEGER)"));
        editor->commit();
        runThroughWindow(&window, editor, QStringLiteral("INSERT INTO vt_wiring_run VALUES (1), (2)"));
        QVERIFY(window.actionExecute->isEnabled());
        QVERIFY(!window.actionStopQuery->isEnabled());
        QVERIFY(window.actionCommit->isEnabled());
        QVERIFY(window.actionRollback->isEnabled());
        QCOMPARE(window.labelMessage->text(), QStringLiteral("Done."));

        // Cancel keeps the transaction open and the actions enabled.
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::choice(1));
            window.actionCommit->trigger();
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().first().title, QStringLiteral("Commit transaction"));
            QCOMPARE(answers.requests().first().text, QStringLiteral("Do you want to commit this transaction ?"));
            QCOMPARE(answers.requests().first().buttonTexts, QStringList({"&Ok", "&Cancel"}));
            QCOMPARE(answers.requests().first().escapeChoice, 1);
        }
        QVERIFY(window.actionCommit->isEnabled());
        QVERIFY(editor->getTransactionPending());
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::choice(0));
            window.actionCommit->trigger();
        }
        QVERIFY(!window.actionCommit->isEnabled());
        QVERIFY(!window.actionRollback->isEnabled());
        QCOMPARE(first(second, QStringLiteral("SELECT COUNT(*) FROM vt_wiring_run")), QStringLiteral("2"));

        runThroughWindow(&window, editor, QStringLiteral("INSERT INTO vt_wiring_run VALUES (3)"));
        QVERIFY(window.actionRollback->isEnabled());
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::choice(0));
            window.actionRollback->trigger();
            QCOMPARE(answers.requests().first().title, QStringLiteral("Rollback transaction"));
        }
        QVERIFY(!window.actionRollback->isEnabled());
        QVERIFY(!editor->getTransactionPending());
        QCOMPARE(first(second, QStringLiteral("SELECT COUNT(*) FROM vt_wiring_run")), QStringLiteral("2"));

        // The second session's reads hold the table until it ends its transaction.
        second->doRollback();
        runThroughWindow(&window, editor, QStringLiteral("DROP TABLE vt_wiring_run"));
        editor->commit();
    }

    void stopQuery()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        editor->setSQL(QStringLiteral("SELECT pg_sleep(30)"));
        window.actionExecute->trigger();
        QVERIFY(!window.actionExecute->isEnabled());
        QVERIFY(window.actionStopQuery->isEnabled());
        QTRY_VERIFY(editor->getThread() && editor->getThread()->isRunning());
        // The stop goes on after the command has returned; the window tells its end.
        window.actionStopQuery->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(
            pageTexts(window.output->pageGeneral).contains(QStringLiteral("Cancelled statement.")), 30000);
        QVERIFY(window.actionExecute->isEnabled());
        QVERIFY(!window.actionStopQuery->isEnabled());
        QVERIFY(!window.actionExecuteNP->isEnabled());
        session.connection->getConnection()->doRollback();
    }

    // The query commands follow the run, not its statements: after an INSERT ends, the long
    // select behind it can still be stopped from the window.
    void insertThenLongSelectCanBeStopped()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        bool insertDone = false;
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
            if (type == 0 && msg.startsWith(QStringLiteral("INSERT")))
                insertDone = true;
        });
        editor->setSQL(QStringLiteral("CREATE TEMPORARY TABLE vt_wiring_stop (id INTEGER);\n"
                                      "INSERT INTO vt_wiring_stop VALUES (1);\nSELECT pg_sleep(30)"));
        window.actionExecute->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(insertDone, 30000);
        QTest::qWait(300);
        QVERIFY(editor->getThread() && editor->getThread()->isRunning());
        QVERIFY(window.actionStopQuery->isEnabled());
        QVERIFY(!window.actionExecute->isEnabled());
        QVERIFY(!window.actionExecuteNP->isEnabled());
        window.actionStopQuery->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->getThread() || !editor->getThread()->isRunning(), 10000);
        QTRY_VERIFY(window.actionExecute->isEnabled());
        QVERIFY(!window.actionStopQuery->isEnabled());
        session.connection->getConnection()->doRollback();

        // Paging follows the select shown: on while it has rows left, off once it has given all.
        editor->setSQL(QStringLiteral("SELECT g FROM generate_series(1, 100) g"));
        window.actionExecute->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window.actionExecuteNP->isEnabled(), 30000);
        QVERIFY(window.actionExecuteAll->isEnabled());
        QVERIFY(window.actionStopQuery->isEnabled());
        window.actionExecuteAll->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window.actionExecute->isEnabled(), 30000);
        QVERIFY(!window.actionExecuteNP->isEnabled());
        QVERIFY(!window.actionStopQuery->isEnabled());
        QCOMPARE(editor->getNumRows(), 100);
        session.connection->getConnection()->doRollback();
    }

    // A run's errors come once on the General page, and a failed statement leaves its error in
    // the status bar rather than "Done.".
    void runErrorsAppearOnce()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        FGWListBoxOutput* general = window.output->pageGeneral;

        int before = pageTexts(general).size();
        runThroughWindow(&window, editor, QStringLiteral("SELECT nonsense FROM nowhere"));
        QTRY_VERIFY(window.actionExecute->isEnabled());
        QStringList texts = pageTexts(general).mid(before);
        QCOMPARE(texts.filter(QStringLiteral("Failed: execute")).size(), 1);
        QVERIFY(!texts.contains(QStringLiteral("Done.")));
        QVERIFY2(window.labelMessage->text().contains(QStringLiteral("\"nowhere\" does not exist")),
            qPrintable(window.labelMessage->text()));
        QVERIFY(editor->getErrorView()->isVisibleTo(editor));
        session.connection->getConnection()->doRollback();

        before = pageTexts(general).size();
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(QStringLiteral("/nonexistent-dir/rows.tsv")));
            QSignalSpy finished(editor, &SQLFileEditor::signalFinishedQuery);
            editor->setSQL(QStringLiteral("SELECT 1"));
            window.actionExecuteToFile->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!editor->getQueryRunning(), 30000);
        }
        texts = pageTexts(general).mid(before);
        QVERIFY2(texts.filter(QStringLiteral("cannot be written")).size() == 1, qPrintable(texts.join('|')));
        session.connection->getConnection()->doRollback();
    }

    // Every run ends on the General page with the line that counts its statements: those that
    // ran, failed and did not run. A run whose statements fail goes on (one that its driver
    // refuses at prepare ends it); its status bar ends on its last failure, or on the count when
    // statements reported after that failure.
    void runEndsWithItsCount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("status");
        // SQLite's driver meets a syntax error only when the statement executes.
        QTest::newRow("failures go on")
            << "sqlite"
            << "drop table if exists vt_count;\ncreate table vt_count (a integer);\n"
               "DROP VIEW IF EXISTS vt_count_view CASCADE;\n"
               "insert into vt_count values (1);\nALTER TABLE vt_count DROP CONSTRAINT IF EXISTS vt_key;\n"
               "delete from vt_count;"
            << "Run ended: 4 of 6 statement(s) ran, 2 failed, 0 not run."
            << "Run ended: 4 of 6 statement(s) ran, 2 failed, 0 not run.";
        QTest::newRow("refused at prepare")
            << "sqlite"
            << "select 1;\nselect * from vt_no_such_table;\nselect 2;\nselect 3;"
            << "Run ended: 1 of 4 statement(s) ran, 1 failed, 2 not run."
            << "Run stopped: 2 statement(s) not run.";
        QTest::newRow("all ran") << "pg"
                                 << "select 1;\nselect 2;"
                                 << "Run ended: 2 of 2 statement(s) ran, 0 failed, 0 not run."
                                 << "Done.";
    }

    void runEndsWithItsCount()
    {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        QFETCH(QString, count);
        QFETCH(QString, status);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        FGWListBoxOutput* general = window.output->pageGeneral;
        runThroughWindow(&window, session.editor, script);
        QTRY_VERIFY(window.actionExecute->isEnabled());
        const QStringList texts = pageTexts(general);
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.last(), count);
        QCOMPARE(texts.count(count), 1);
        QVERIFY2(window.labelMessage->text().endsWith(status), qPrintable(window.labelMessage->text()));
        QCOMPARE(session.editor->getRunSummary(), count);
        session.connection->getConnection()->doRollback();
    }

    // A run that ends while its page is not in front still ends with its count on the General
    // page; the status bar stays with the page in front.
    void runBehindAnotherPageEndsWithItsCount()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* running = session.editor;
        std::unique_ptr<SQLFile> other(new SQLFile(session.connection, nullptr));
        other->setEditorParent(window.tabWidget);
        QVERIFY(other->slotOpenEditor());
        SQLFileEditor* front = other->getSQLFileEditor();
        window.tabWidget->setCurrentPage(running);
        QCOMPARE(window.currentEditor, running);
        FGWListBoxOutput* general = window.output->pageGeneral;
        window.labelMessage->clear();

        const QString count = QStringLiteral("Run ended: 2 of 3 statement(s) ran, 1 failed, 0 not run.");
        QSignalSpy finished(running, &SQLFileEditor::signalFinishedQuery);
        running->setSQL(QStringLiteral("SELECT pg_sleep(0.5);\nSELECT nonsense FROM nowhere;\nSELECT 2;"));
        const int before = int(pageTexts(general).size());
        window.actionExecute->trigger();
        window.tabWidget->setCurrentPage(front);
        QCOMPARE(window.currentEditor, front);
        QVERIFY(running->getQueryRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!running->getQueryRunning(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(pageTexts(general).mid(before).contains(count), 10000);
        const QStringList texts = pageTexts(general).mid(before);
        QCOMPARE(texts.count(count), 1);
        QCOMPARE(texts.last(), count);
        QCOMPARE(texts.filter(QStringLiteral("Failed: execute")).size(), 1);
        // The page in front runs nothing: its commands are those of an idle editor.
        QVERIFY(window.actionExecute->isEnabled());
        QVERIFY(!window.actionStopQuery->isEnabled());

        // The same run in front ends so too.
        window.tabWidget->setCurrentPage(running);
        runThroughWindow(&window, running, running->getSQL(0));
        QCOMPARE(pageTexts(general).last(), count);
        session.connection->getConnection()->doRollback();
        other.reset();
    }

    // Ctrl+C with cells selected in the result grid copies what the grid's Copy copies: not the
    // text selected in the editor above (the window's Copy), nor the text of the cell editor that
    // opens where the current cell goes. A cell editor open on its own cell copies its own
    // selected text.
    void copyKeyInTheGridCopiesItsCells()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        window.resize(1200, 1000);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        runThroughWindow(&window, editor, QStringLiteral("SELECT g, 'v' || g AS v FROM generate_series(1, 5) g"));
        SQLTable* grid = editor->getResultTable();
        QTRY_VERIFY(grid->isVisible());
        // A wait that showed a window of its own while the run went on may have left none active
        // (the offscreen platform activates none when one closes), as a window manager would.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The whole SQL text is selected: the window's Copy is on and would copy it.
        editor->slotSelectAll();
        QTRY_VERIFY(window.actionCopy->isEnabled());
        QClipboard* clipboard = QApplication::clipboard();
        const auto cellAt = [grid](int row, int column) {
            return grid->visualRect(grid->model()->index(row, column)).center();
        };
        const auto pressCopy = [] {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        };
        // The rows as the grid copies them: no empty line before the first.
        const QString rows23 = QStringLiteral("2\t2\tv2\n3\t3\tv3");

        // Rows 2 and 3, both columns, chosen with the mouse: a click, a click with Shift. A cell
        // editor opens on the last cell clicked, its text selected.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellAt(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellAt(2, 1));
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4);
        const auto focusedCell = [grid]() -> QLineEdit* {
            auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return edit && grid->isAncestorOf(edit) ? edit : nullptr;
        };
        const auto focusText = [] {
            QWidget* focused = QApplication::focusWidget();
            return QStringLiteral("focus %1 %2, active %3")
                .arg(focused ? QString::fromLatin1(focused->metaObject()->className()) : QStringLiteral("none"),
                    focused ? focused->objectName() : QString(),
                    QApplication::activeWindow() ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className())
                                                 : QStringLiteral("none"));
        };
        QTRY_VERIFY2(focusedCell(), qPrintable(focusText()));
        QLineEdit* cell = focusedCell();
        QCOMPARE(cell->text(), QStringLiteral("v3"));
        clipboard->setText(QStringLiteral("before"));
        pressCopy();
        QCOMPARE(clipboard->text(), rows23);

        // With the focus in the grid itself (Escape closes the cell editor), the same.
        QTest::keyClick(cell, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        clipboard->setText(QStringLiteral("before"));
        pressCopy();
        QCOMPARE(clipboard->text(), rows23);
        // What the grid's menu copies: its Copy clicked.
        clipboard->setText(QStringLiteral("before"));
        QContextMenuEvent menuEvent(
            QContextMenuEvent::Keyboard, QPoint(5, 5), grid->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(grid->viewport(), &menuEvent);
        QMenu* menu = grid->getContextMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* copyEntry = nullptr;
        for (QAction* entry : menu->actions()) {
            if (entry->text() == QLatin1String("Copy"))
                copyEntry = entry;
        }
        QVERIFY(copyEntry);
        QCOMPARE(copyEntry->shortcut(), QKeySequence(QKeySequence::Copy));
        QVERIFY(copyEntry->isEnabled());
        const QPoint at = menu->actionGeometry(copyEntry).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(clipboard->text(), rows23);
        QTRY_VERIFY(!menu->isVisible());

        // A cell editor open on its own cell: its own selection goes.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellAt(4, 1));
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1);
        QTRY_VERIFY(focusedCell() && focusedCell()->text() == QLatin1String("v5"));
        cell = focusedCell();
        QCOMPARE(cell->text(), QStringLiteral("v5"));
        cell->setSelection(1, 1);
        pressCopy();
        QCOMPARE(clipboard->text(), QStringLiteral("5"));
        session.connection->getConnection()->doRollback();
    }

    // The text keeps its part of the page when the result shows after Execute: half the first
    // time, then what the user gave it by dragging the splitter, also when a failure shows below
    // the result as well.
    void executeKeepsTheSplit()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        window.resize(1200, 1400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        QSplitter* splitter = editor->getSplitter();
        const auto textShare = [splitter] {
            const QList<int> sizes = splitter->sizes();
            int total = 0;
            for (int size : sizes)
                total += size;
            return total > 0 ? double(sizes.value(0)) / total : 0.0;
        };
        const auto near = [](double a, double b) { return qAbs(a - b) < 0.02; };

        runThroughWindow(&window, editor, QStringLiteral("SELECT 1"));
        QTRY_VERIFY(editor->getResultTable()->isVisible());
        QTRY_VERIFY2(near(textShare(), 0.5), qPrintable(QString::number(textShare())));

        // The user drags the splitter down: the text gets more.
        QSplitterHandle* handle = splitter->handle(splitter->indexOf(editor->getResultTable()));
        QVERIFY(handle);
        QTRY_VERIFY(handle->isVisible()); // the splitter shows it once it has laid out the result
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseMove(handle, grip + QPoint(0, 150));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 150));
        const double chosen = textShare();
        QVERIFY2(chosen > 0.55 && chosen < 0.75, qPrintable(QString::number(chosen)));

        runThroughWindow(&window, editor, QStringLiteral("SELECT 2"));
        QTRY_VERIFY(editor->getResultTable()->isVisible());
        QTRY_VERIFY2(near(textShare(), chosen), qPrintable(QString::number(textShare())));

        runThroughWindow(&window, editor, QStringLiteral("SELECT 3;\nSELECT nonsense FROM nowhere;"));
        QTRY_VERIFY(editor->getErrorView()->isVisible());
        QVERIFY(editor->getResultTable()->isVisible());
        QTRY_VERIFY2(near(textShare(), chosen), qPrintable(QString::number(textShare())));
        session.connection->getConnection()->doRollback();
    }

    void stopTimeoutKeepsWindowAndFile()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Vantorel window;
        Session session;
        QVERIFY(openSession(&window, &session, ds));
        SQLFileEditor* editor = session.editor;
        editor->setSQL(QStringLiteral("SELECT 5 AS five"));
        session.file->setModified(true);
        QSettings().setValue(QStringLiteral("MainWindow/Probe"), 1);
        // The thread never ends within no time.
        editor->setStopTimeout(0);

        // No event is handled until the stop: the worker runs the select and waits for the window
        // to take the result's header, so that it cannot end between the stop's cancel and its
        // wait, however loaded the machine.
        const QString late = QStringLiteral("Timeout waiting to threaded query to end.");
        const int before = pageTexts(window.output->pageGeneral).size();
        window.actionExecute->trigger();
        QElapsedTimer waited;
        waited.start();
        while (
            editor->getThread() && !editor->getThread()->getWaitingForReceiver() && waited.elapsed() < 60000)
            QThread::msleep(5);
        QVERIFY(editor->getThread() && editor->getThread()->getWaitingForReceiver());
        QPointer<SQLThread> thread = editor->getThread();
        QVERIFY(window.actionStopQuery->isEnabled());
        window.actionStopQuery->trigger();
        // The stop's bound passes once the command has returned.
        QTRY_VERIFY(!editor->getStopping());
        const QStringList texts = pageTexts(window.output->pageGeneral).mid(before);

        // Reported; the actions are idle again; the window, its settings and the file carry on.
        QVERIFY2(texts.count(late) == 1, qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("Cancelled statement.")));
        // The run that was cut off ends with its count: its statement did not end.
        QCOMPARE(texts.count(QStringLiteral("Run ended: 0 of 1 statement(s) ran, 1 failed, 0 not run.")), 1);
        QCOMPARE(texts.last(), QStringLiteral("Run ended: 0 of 1 statement(s) ran, 1 failed, 0 not run."));
        QVERIFY(window.actionExecute->isEnabled());
        QVERIFY(!window.actionStopQuery->isEnabled());
        QCOMPARE(window.currentEditor, editor);
        QCOMPARE(session.file->getSQLFileEditor(), editor);
        QVERIFY(session.file->getModified());
        QCOMPARE(QSettings().value(QStringLiteral("MainWindow/Probe")).toInt(), 1);

        // The thread that was cut off ends by itself; the editor runs again afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 60000);
        session.connection->getConnection()->doRollback();
        editor->setStopTimeout(60000);
        runThroughWindow(&window, editor, QStringLiteral("SELECT 1"));
        QCOMPARE(window.labelMessage->text(), QStringLiteral("Done."));
    }

    void newConnectionReportsToOdbcPage()
    {
        Vantorel window;
        SQLConnection connection;
        QMetaObject::invokeMethod(&window, "slotCreated", Q_ARG(MVCModel*, &connection));
        QVERIFY(QObject::disconnect(&connection, &SQLConnection::signalMessage, window.output->pageODBC, nullptr));
    }
};

VT_TEST_MAIN(TestVantorelWiring)
#include "tst_vantorelwiring.moc"
