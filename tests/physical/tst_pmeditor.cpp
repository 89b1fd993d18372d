// The model's editor: opening it (once, reading the model's file only the first time) in the
// document tabs or a workspace, its command slots and relayed signals, new objects kept or dropped
// with their property dialog, boxes placed with the drawing tools, and the dependencies window
// with the create order read from it.
#include "DDiagramEditorCanvas.h"
#include "MVCModel.h"
#include "ModalSeam.h"
#include "PMFixture.h"
#include "PMModelEditor.h"
#include "PMSequence.h"
#include "PMView.h"
#include "TSModel.h"
#include "TabWidget.h"
#include "VtTest.h"
#include "PaintCounter.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

using namespace pmfixture;

namespace {

// A model of the test dialect that counts the reads of its file.
class CountingModel : public TSModel
{
public:
    // Counts the call and then lets the base class read the file, so the tests see both the number
    // of reads and the loaded objects.
    bool slotOpen(const QString& fileName) override
    {
        ++reads;
        return TSModel::slotOpen(fileName);
    }
    int reads = 0;
};

// Counts the model's objects of one class; the two empty strings leave the other text criteria
// blank. The cast gives QCOMPARE the same type as the int literals it is compared with.
int countOf(MVCModel& model, const char* className)
{
    return int(model.getModels(QString(), QString(), QString::fromLatin1(className), -1).size());
}

} // namespace

class TestPMEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensOnceInTabs();
    void readsFileOnFirstOpening();
    void opensInWorkspace();
    void relaysSignals();
    void commandSlots();
    void newObjectKeptOrDropped_data();
    void newObjectKeptOrDropped();
    void drawingToolPlacesANamedBox_data();
    void drawingToolPlacesANamedBox();
    void dependenciesOfEmptyModel();
    void dependenciesAndCreateOrder();
};

void TestPMEditor::opensOnceInTabs()
{
    // Declared before the model, so the tab widget is destroyed after it; the model's editor
    // parent thus outlives the model.
    hkwidgets::TabWidget tabs;
    TSModel model;
    // The parent must be set before the editor opens, since it decides where the editor appears: a
    // page here, a subwindow with a QMdiArea, a window of its own without one.
    model.setEditorParent(&tabs);
    QVERIFY(model.slotOpenEditor());
    auto* editor = qobject_cast<PMModelEditor*>(model.getDiagramEditor());
    QVERIFY(editor);
    QCOMPARE(editor->getPMModel(), &model);
    QCOMPARE(tabs.pageCount(), 1);
    QCOMPARE(tabs.pageTitle(editor), QStringLiteral("Untitled"));
    QCOMPARE(tabs.currentPage(), editor);

    QWidget other;
    tabs.addPage(&other, QStringLiteral("other"));
    // Another page is made current first, so the check below shows that opening again brings the
    // existing editor to the front.
    tabs.setCurrentPage(&other);
    QVERIFY(model.slotOpenEditor());
    QCOMPARE(model.getDiagramEditor(), editor);
    QCOMPARE(tabs.pageCount(), 2);
    QCOMPARE(tabs.currentPage(), editor);
    // The page is a local widget, so it is taken out of the tabs before it goes out of scope.
    tabs.removePage(&other);
}

void TestPMEditor::readsFileOnFirstOpening()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.TSModel"));
    {
        // The model that writes the file lives in its own block, so it is gone before the second
        // model reads the file.
        TSModel saved;
        saved.setName(QStringLiteral("shop"));
        table(saved, QStringLiteral("orders"));
        QVERIFY(saved.doDataWrite(file));
    }
    hkwidgets::TabWidget tabs;
    CountingModel model;
    model.setEditorParent(&tabs);
    model.setFileName(file);
    // Together with the file name this makes the first opening read the file. The count of 0 below
    // shows that setting the two reads nothing yet.
    model.setOpenWithEditor(true);
    QCOMPARE(countOf(model, "PMTableNormal"), 0);
    QVERIFY(model.slotOpenEditor());
    QCOMPARE(model.reads, 1);
    QCOMPARE(countOf(model, "PMTableNormal"), 1);
    // The page is titled after the file is read.
    QCOMPARE(tabs.pageTitle(model.getDiagramEditor()), QStringLiteral("shop"));
    // A second read would raise the counter to 2, so the unchanged values show that opening again
    // uses what is already loaded.
    QVERIFY(model.slotOpenEditor());
    QCOMPARE(model.reads, 1);
    QCOMPARE(countOf(model, "PMTableNormal"), 1);
}

void TestPMEditor::opensInWorkspace()
{
    QMdiArea workspace;
    TSModel first;
    first.setEditorParent(&workspace);
    QVERIFY(first.slotOpenEditor());
    QCOMPARE(workspace.subWindowList().size(), 1);
    QMdiSubWindow* window = workspace.subWindowList().first();
    QCOMPARE(window->widget(), first.getDiagramEditor());
    QVERIFY(window->isMaximized());
    // Opening again must reuse the subwindow; the count below would be 2 if a second one were
    // made.
    QVERIFY(first.slotOpenEditor());
    QCOMPARE(workspace.subWindowList().size(), 1);
}

void TestPMEditor::relaysSignals()
{
    TSModel model;
    QVERIFY(model.slotOpenEditor());
    auto* editor = static_cast<PMModelEditor*>(model.getDiagramEditor());
    // Without a document area the editor is a window of its own.
    QVERIFY(editor->isVisible());
    // A spy records from its construction on, so all four are connected before the model emits
    // anything. The signals are emitted on the model and expected on the editor.
    QSignalSpy reverse(editor, &PMModelEditor::signalMessageReverse);
    QSignalSpy generation(editor, &PMModelEditor::signalMessageGeneration);
    QSignalSpy clears(editor, &PMModelEditor::signalOutputReverseClear);
    QSignalSpy shows(editor, &PMModelEditor::signalOutputGenerationShow);
    emit model.signalMessageReverse(QStringLiteral("ERROR"), QStringLiteral("no table"));
    emit model.signalMessageGeneration(QStringLiteral("INFO"), QStringLiteral("Tables..."));
    emit model.signalOutputReverseClear();
    emit model.signalOutputGenerationShow();
    QCOMPARE(reverse.size(), 1);
    QCOMPARE(reverse.first(), QVariantList({QStringLiteral("ERROR"), QStringLiteral("no table")}));
    QCOMPARE(generation.first().at(1).toString(), QStringLiteral("Tables..."));
    QCOMPARE(clears.size(), 1);
    QCOMPARE(shows.size(), 1);
}

void TestPMEditor::commandSlots()
{
    TSModel model;
    QVERIFY(model.slotOpenEditor());
    auto* editor = static_cast<PMModelEditor*>(model.getDiagramEditor());
    // Pairs each tool's slot with the draw mode the model must report after it. The slots are
    // called through member pointers, so one loop covers the five tools.
    const struct
    {
        void (PMModelEditor::*slot)();
        int mode;
    } modes[] = {{&PMModelEditor::slotSetDrawModeTable, 8}, {&PMModelEditor::slotSetDrawModeView, 9},
        {&PMModelEditor::slotSetDrawModeReference, 10}, {&PMModelEditor::slotSetDrawModeTableDerived, 11},
        {&PMModelEditor::slotSetDrawModeInherit, 12}};
    for (const auto& m : modes) {
        (editor->*m.slot)();
        QCOMPARE(model.getDrawMode(), m.mode);
    }
    // Back to the mode the model also returns to once a box has been placed, so that no drawing
    // tool is active for the rest of the test.
    model.setDrawMode(0);

    PMTableNormal* t = table(model, QStringLiteral("t"));
    PMView* v = model.getNewView(QPoint(300, 10));
    v->doLoadDefaults();
    // Drops whatever was recorded while the objects were made, because the list compared at the
    // end must hold the calls of the slots below and no others.
    model.calls.clear();
    // With a table and a view in the model, selecting tables must leave the view alone: the class
    // passed on decides.
    editor->slotSelectTables();
    QVERIFY(t->selected());
    QVERIFY(!v->selected());
    editor->slotHideViews(true);
    QVERIFY(v->hidden());
    editor->slotHideViews(false);
    QVERIFY(!v->hidden());
    editor->slotSelectViews();
    editor->slotSelectReferences();
    editor->slotSelectTablesDerived();
    editor->slotSelectInherits();
    editor->slotHideTables(true);
    editor->slotHideReferences(false);
    editor->slotHideTablesDerived(true);
    editor->slotHideInherits(false);
    // The order of the entries is the order of the slot calls above. Each entry names the class
    // acted on, and for hiding the flag follows: slotHideViews(true) gives "hideInherits PMView
    // 1".
    QCOMPARE(model.calls,
        QStringList({"selectInherits PMTableNormal", "hideInherits PMView 1", "hideInherits PMView 0",
            "selectInherits PMView", "selectInherits PMReference", "selectInherits PMTableDerived",
            "selectInherits PMInherit", "hideInherits PMTableNormal 1", "hideInherits PMReference 0",
            "hideInherits PMTableDerived 1", "hideInherits PMInherit 0"}));
}

void TestPMEditor::newObjectKeptOrDropped_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("className");
    // The slots are given by name and called through the meta-object, so a renamed slot shows up
    // as a failed call at run time, not as a compile error.
    QTest::newRow("sequence") << "slotNewSequence" << "PMSequence";
    QTest::newRow("procedure") << "slotNewProcedure" << "PMProcedure";
    QTest::newRow("function") << "slotNewFunction" << "PMFunction";
    QTest::newRow("trigger") << "slotNewTrigger" << "PMTrigger";
    QTest::newRow("domain") << "slotNewDomain" << "PMDomain";
    QTest::newRow("rule") << "slotNewRule" << "PMRule";
}

void TestPMEditor::newObjectKeptOrDropped()
{
    QFETCH(QString, slot);
    QFETCH(QString, className);
    TSModel model;
    QVERIFY(model.slotOpenEditor());
    QObject* editor = model.getDiagramEditor();
    const QByteArray kind = className.toLatin1();
    // The answers are queued before the slots run, because each slot opens a modal dialog and
    // returns after it closes. They are used in order: first Cancel, then OK.
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject());
    answers.push(ModalSeam::Answer::accept());
    QVERIFY(QMetaObject::invokeMethod(editor, slot.toLatin1().constData()));
    QCOMPARE(answers.requests().size(), 1);
    // The rejected dialog must take the new object with it; the accepted one below leaves exactly
    // one object.
    QCOMPARE(countOf(model, kind.constData()), 0);
    QVERIFY(QMetaObject::invokeMethod(editor, slot.toLatin1().constData()));
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(countOf(model, kind.constData()), 1);
}

void TestPMEditor::drawingToolPlacesANamedBox_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("kind");
    QTest::newRow("table") << "slotSetDrawModeTable" << "PMTableNormal" << "table";
    QTest::newRow("view") << "slotSetDrawModeView" << "PMView" << "view";
    QTest::newRow("derived table") << "slotSetDrawModeTableDerived" << "PMTableDerived" << "table";
}

void TestPMEditor::drawingToolPlacesANamedBox()
{
    QFETCH(QString, slot);
    QFETCH(QString, className);
    QFETCH(QString, kind);
    TSModel model;
    QVERIFY(model.slotOpenEditor());
    DDiagramEditor* editor = model.getDiagramEditor();
    // Leaves a maximized state, if there is one, so that the size set next takes effect.
    editor->showNormal();
    editor->resize(700, 500);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // Mouse events go to the viewport, the widget inside the scrolling container that shows the
    // diagram, and so do the positions used below.
    QWidget* viewport = editor->getContainer()->viewport();
    const QByteArray type = className.toLatin1();

    // A double click with the tool: one box, named and of a size to work with, whose dialog opens.
    QVERIFY(QMetaObject::invokeMethod(editor, slot.toLatin1().constData()));
    // Created after the tool is chosen, so it counts just the return to the arrow that follows the
    // placing of the box.
    QSignalSpy arrow(&model, &DDiagram::signalSetArrawMode);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject());
    // As the window system gives a double click: press, release, press and double click, release.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(100, 90), QPointF(viewport->mapToGlobal(QPoint(100, 90))),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the dialog has opened and been answered
    // when the next line runs.
    QApplication::sendEvent(viewport, &second);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    // The sequence holds two presses and a double click, yet a single box may result. It also
    // stays although its dialog was rejected, unlike the objects of newObjectKeptOrDropped.
    QCOMPARE(countOf(model, type.constData()), 1);
    auto* box = qobject_cast<DObject*>(model.getModels(QString(), QString(), className, -1).front());
    QVERIFY(box);
    QVERIFY(box->getOID() > 0);
    // The default name is the kind followed by the object's id: with id 7 a table is table7. A
    // derived table uses the word "table" as well.
    QCOMPARE(box->getName(), kind + QString::number(box->getOID()));
    // The top left corner is the point clicked. The mouse was not dragged, so the box gets the
    // default size of 140 by 80.
    QCOMPARE(box->boundingRect(), QRect(100, 90, 140, 80));
    QCOMPARE(model.getDrawMode(), 0);
    QCOMPARE(arrow.size(), 1);
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindDialog);

    // What its dialog sets shows at once: OK repaints the diagram.
    QCoreApplication::processEvents();
    // Installed after the pending events are handled, so repaints left over from placing the box
    // are not counted.
    auto* counter = new PaintCounter(viewport);
    answers.push(ModalSeam::Answer::accept([box](QDialog* dialog) {
        // The field that shows the box's name.
        QLineEdit* name = nullptr;
        // The dialog's field is found by its content: the first one showing the current name is
        // taken, before the name is changed.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            if (!name && field->text() == box->getName())
                name = field;
        }
        QVERIFY(name);
        name->setText(QStringLiteral("customers"));
    }));
    // Opens the dialog directly; the answer queued above fills in the name and accepts it.
    QVERIFY(box->slotProperties(nullptr));
    QCOMPARE(box->getName(), QStringLiteral("customers"));
    // A requested repaint arrives as a posted event, so the events must be handled before the
    // counter is read.
    QCoreApplication::processEvents();
    QVERIFY(counter->count > 0);
}

void TestPMEditor::dependenciesOfEmptyModel()
{
    TSModel model;
    model.setName(QStringLiteral("empty"));
    // The caller owns the returned window, hence the unique_ptr. With false it is built but not
    // shown.
    std::unique_ptr<QTreeWidget> view(model.doShowDependencies(false));
    QVERIFY(!view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Dependencies for empty"));
    QCOMPARE(view->columnCount(), 4);
    QCOMPARE(view->headerItem()->text(3), QStringLiteral("Object ID"));
    QCOMPARE(view->topLevelItemCount(), 1);
    QTreeWidgetItem* root = view->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("empty"));
    QCOMPARE(root->text(1), QStringLiteral("TSModel"));
    // The third column holds the object's address as a number, which ties a row to its object even
    // if two share a name.
    QCOMPARE(root->text(2), QString::number(qintptr(&model)));
    QCOMPARE(root->text(3), QString());
    QCOMPARE(root->childCount(), 0);
}

void TestPMEditor::dependenciesAndCreateOrder()
{
    TSModel model;
    // Children first in the model, parents last: the create order puts each parent first.
    PMTableNormal* lines = table(model, QStringLiteral("lines"));
    column(lines, QStringLiteral("order_id"));
    PMTableNormal* orders = table(model, QStringLiteral("orders"), QRect(300, 10, 160, 120));
    column(orders, QStringLiteral("id"));
    key(orders, QStringLiteral("pk_orders"), 1, {QStringLiteral("id")});
    PMTableNormal* loose = table(model, QStringLiteral("loose"), QRect(600, 10, 160, 120));
    // Makes lines the child: its order_id refers to the id of orders, so orders must be created
    // first.
    reference(model, lines, orders, QStringLiteral("fk_lines"), {{QStringLiteral("order_id"), QStringLiteral("id")}});

    std::unique_ptr<QTreeWidget> view(model.doShowDependencies(false));
    QTreeWidgetItem* root = view->topLevelItem(0);
    // At least three rows, one for each table; the test leaves room for rows of other objects.
    QVERIFY(root->childCount() >= 3);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("lines"));
    QCOMPARE(root->child(0)->text(2), QString::number(qintptr(lines)));
    // The row below lines is the table it depends on, not one that depends on it.
    QCOMPARE(root->child(0)->child(0)->text(0), QStringLiteral("orders"));

    // The list passed in has the child first. In the result orders moves ahead of lines, and
    // loose, which has no dependency, follows them.
    const ModelList order = model.getCreateOrder({lines, loose, orders});
    QCOMPARE(order, ModelList({orders, lines, loose}));
    // Only listed objects are placed.
    QCOMPARE(model.getCreateOrder({lines}), ModelList({lines}));
    // An empty list gives an empty order, although the model itself holds tables.
    QCOMPARE(model.getCreateOrder({}), ModelList());
}

VT_TEST_MAIN(TestPMEditor)
#include "tst_pmeditor.moc"
