// The logical model's editor: it is what the model opens, its draw modes make the logical objects
// on a click (lines glued to the entities they are drawn between; boxes dragged open take the
// dragged rectangle), new rules, domains and data items stay only when their property dialog is
// accepted, the property pages write what the user typed, select and hide work by kind, and what
// the editor made is kept by a save and a reopen.
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "EditorFixture.h"
#include "FGWPropDialog.h"
#include "LMFixture.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMModelEditor.h"
#include "LMPropItem.h"
#include "LMRelationship.h"
#include "LMRule.h"
#include "MVCPropName.h"
#include "ModalSeam.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

using editortest::drag;
using editortest::moveTo;
using lmfixture::entityAt;
using lmfixture::lineBetween;

namespace {

// A logical model whose editor is open, shown and sized.
struct OpenModel
{
    // Owns the model; the editor below is a raw pointer that the destructor deletes by hand before
    // the model goes.
    std::unique_ptr<LMModel> model;
    // Stays null when the opened editor is not an LMModelEditor, so each test checks it before
    // using the canvas helpers.
    LMModelEditor* editor = nullptr;
    // Null whenever editor is null; viewport(), at() and draw() dereference it without a check.
    DDiagramEditorCanvas* canvas = nullptr;

    OpenModel()
        : model(new LMModel(nullptr))
    {
        model->slotOpenEditor();
        editor = qobject_cast<LMModelEditor*>(model->getDiagramEditor());
        canvas = editor ? editor->getContainer() : nullptr;
        if (!editor)
            return;
        // The editor has to be on screen at a known size before mouse events are sent to its
        // viewport. A window that is not exposed in time only logs a warning, and the test goes
        // on.
        editor->showNormal();
        editor->resize(800, 600);
        if (!QTest::qWaitForWindowExposed(editor))
            qWarning("editor window not exposed");
        // Lets pending show, resize and layout events run, so the first draw works with settled
        // geometry.
        QCoreApplication::processEvents();
    }
    ~OpenModel()
    {
        // The editor goes first because it works on the model; deleting it is harmless when it is
        // null.
        delete editor;
        model.reset();
    }
    QWidget* viewport() const { return canvas->viewport(); }
    // The viewport position of a diagram point.
    QPoint at(const QPoint& p) const
    {
        // Diagram coordinates are scaled by the zoom, then shifted by the scroll position. With
        // zoom 2 and a horizontal scroll of 10, x = 100 becomes 100 * 2 - 10 = 190. The int
        // conversion drops the fraction.
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }

    // Draws in the editor's current mode: a click at `from`, or a drag from `from` to `to`
    // (hovering first, so that a line's begin glues to the box under it).
    DObject* draw(const QPoint& from, const QPoint& to = QPoint())
    {
        // The count taken here lets the return value tell whether the gesture made exactly one
        // object.
        const int before = model->getObjects().size();
        QWidget* v = viewport();
        moveTo(v, at(from), Qt::NoButton);
        // A default QPoint is (0,0) and counts as null, so that is how a plain click is told from
        // a drag. A drag that ends exactly at the diagram origin cannot be asked for.
        if (to.isNull()) {
            QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, at(from));
        } else {
            // The extra point one pixel right of the start gives the drag a small first move
            // before the jump to its end.
            drag(v, at(from), at(from) + QPoint(1, 0), at(to));
        }
        // Each draw ends by setting the mode back to 0, so a caller must choose a draw mode again
        // before the next draw.
        model->setDrawMode(0);
        // Relies on new objects being appended to the list. None made, or more than one, gives
        // null, which the callers catch with QVERIFY.
        return model->getObjects().size() == before + 1 ? model->getObjects().last() : nullptr;
    }
};

// Counts the models of one class by name, given as the class is spelled in its meta-object. The
// cast turns the container's size into an int, because QCOMPARE wants the same type on both sides.
int countOf(LMModel* model, const char* className)
{
    return int(model->getModels(QString(), QString(), QString::fromLatin1(className), -1).size());
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test builds its own model, so none depends on what another left behind or on
// their order.
class TestLMModelEditor : public QObject
{
    Q_OBJECT

private slots:
    void modelOpensItsEditorOnce();
    void drawModesMakeTheirObjects_data();
    void drawModesMakeTheirObjects();
    void boxDrawnByDragTakesTheRectangle_data();
    void boxDrawnByDragTakesTheRectangle();
    void newItemKeptOnlyWhenAccepted_data();
    void newItemKeptOnlyWhenAccepted();
    void itemPagesWriteOnAccept();
    void shapePagesWriteOnAccept();
    void selectAndHideByKind_data();
    void selectAndHideByKind();
    void modelPropertiesThroughEditor();
    void saveAndReopenKeepsWhatTheEditorMade();
};

// Opens the editor twice on one model. The second call must hand back the same editor and bring
// its page to the front, not add another page.
void TestLMModelEditor::modelOpensItsEditorOnce()
{
    // Declared before the model, so it is destroyed after it; the model is given a pointer to
    // these tabs.
    hkwidgets::TabWidget tabs;
    LMModel model(nullptr);
    model.setEditorParent(&tabs);
    QVERIFY(model.slotOpenEditor());
    DDiagramEditor* editor = model.getDiagramEditor();
    QVERIFY(editor);
    // Comparing the class name pins the exact class, where a qobject_cast would also accept a
    // subclass. It also justifies the static_cast two lines down.
    QCOMPARE(QByteArray(editor->metaObject()->className()), QByteArray("LMModelEditor"));
    QCOMPARE(editor->getDDiagram(), &model);
    QCOMPARE(static_cast<LMModelEditor*>(editor)->getLMModel(), &model);
    QCOMPARE(tabs.currentPage(), editor);

    // Puts another page in front first. Without it the editor would still be current, and the last
    // currentPage check would pass even if the second open did nothing.
    QWidget other;
    tabs.addPage(&other, QStringLiteral("other"));
    tabs.setCurrentPage(&other);
    QVERIFY(model.slotOpenEditor());
    QCOMPARE(model.getDiagramEditor(), editor);
    // The editor's page and the other one; a count of 3 would mean that reopening had added a
    // page.
    QCOMPARE(tabs.pageCount(), 2);
    QCOMPARE(tabs.currentPage(), editor);
    // The page lives on the stack, so it is taken out of the tabs before it is destroyed.
    tabs.removePage(&other);
}

void TestLMModelEditor::drawModesMakeTheirObjects_data()
{
    // The slot is looked up by its name at run time, and mode is the value the model must report
    // after it has run.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("prefix");
    // Lines: drawn from the first box (associative or not) to the second.
    QTest::addColumn<bool>("line");
    // Chooses the class of the box the line starts from; the box at the far end is a normal entity
    // in each row.
    QTest::addColumn<bool>("fromAssociation");
    // Relationships and association links are both LMRelationship objects, so the class name
    // cannot tell them apart; this flag and the name prefix do.
    QTest::addColumn<bool>("associationLink");
    QTest::newRow("entity") << "slotSetDrawModeEntity" << int(LMModel::drawModeEntity) << "LMEntityNormal"
                            << "Entity" << false << false << false;
    QTest::newRow("association") << "slotSetDrawModeAssociation" << int(LMModel::drawModeAssociation)
                                 << "LMEntityAssociative" << "Association" << false << false << false;
    QTest::newRow("relationship") << "slotSetDrawModeRelationship" << int(LMModel::drawModeRelationship)
                                  << "LMRelationship" << "Relationship" << true << false << false;
    QTest::newRow("association link") << "slotSetDrawModeAssociationLink" << int(LMModel::drawModeAssociationLink)
                                      << "LMRelationship" << "Link" << true << true << true;
    QTest::newRow("inheritance link") << "slotSetDrawModeInheritanceLink" << int(LMModel::drawModeInheritanceLink)
                                      << "LMInheritanceLink" << "Inheritance" << true << false << false;
}

// Chooses the mode through the editor's slot, draws with the mouse, then checks the new object:
// class, name and OID for each row, position and size for boxes, glued ends and cardinalities or
// arrow for lines.
void TestLMModelEditor::drawModesMakeTheirObjects()
{
    QFETCH(QString, slot);
    QFETCH(int, mode);
    QFETCH(QString, className);
    QFETCH(QString, prefix);
    QFETCH(bool, line);
    QFETCH(bool, fromAssociation);
    QFETCH(bool, associationLink);
    OpenModel o;
    QVERIFY(o.editor);
    LMModel* m = o.model.get();
    // Both branches are cast to the common base because the conditional operator needs one type
    // for its two results.
    LMEntityBase* first = fromAssociation
        ? static_cast<LMEntityBase*>(entityAt<LMEntityAssociative>(m, QRect(60, 60, 140, 80), "a"))
        : static_cast<LMEntityBase*>(entityAt<LMEntityNormal>(m, QRect(60, 60, 140, 80), "a"));
    LMEntityBase* second = entityAt<LMEntityNormal>(m, QRect(400, 60, 140, 80), "b");

    // invokeMethod returns false when the editor has no such slot, so a renamed slot fails its row
    // instead of being skipped.
    QVERIFY(QMetaObject::invokeMethod(o.editor, slot.toLatin1().constData()));
    QCOMPARE(m->getDrawMode(), mode);
    // The line runs between the middles of the two boxes: 60 + 140/2 = 130 and 400 + 140/2 = 470,
    // both at 60 + 80/2 = 100. The click at (100,300) lies well below both boxes, so it lands on
    // empty canvas.
    DObject* made = line ? o.draw(QPoint(130, 100), QPoint(470, 100)) : o.draw(QPoint(100, 300));
    QVERIFY(made);
    QCOMPARE(QString::fromLatin1(made->metaObject()->className()), className);
    // The default name is the prefix followed by the object's own number; an entity with OID 7 is
    // "Entity7".
    QCOMPARE(made->getName(), prefix + QString::number(made->getOID()));
    QVERIFY(made->getOID() > 0);
    QVERIFY(m->getModified());
    if (!line) {
        // A click makes an entity of a size to be read, at the click.
        QCOMPARE(made->boundingRect().topLeft(), QPoint(100, 300));
        QCOMPARE(made->boundingRect().size(), QSize(LMModel::entityWidth, LMModel::entityHeight));
        return;
    }
    // LMLink is the common base of relationships and inheritance links, so the checks on the ends
    // serve both.
    auto* link = qobject_cast<LMLink*>(made);
    QVERIFY(link);
    // The pointers are compared, so the line must hold the very boxes placed above, in the
    // direction it was drawn.
    QCOMPARE(link->getEntity(DLine::eolBegin), first);
    QCOMPARE(link->getEntity(DLine::eolEnd), second);
    QVERIFY(link->getTruncate(DLine::eolBegin));
    QVERIFY(link->getTruncate(DLine::eolEnd));
    if (auto* relationship = qobject_cast<LMRelationship*>(made)) {
        QCOMPARE(LMModel::getIsAssociationLink(relationship), associationLink);
        // Many children (Begin) to exactly one parent (End).
        QCOMPARE(link->getCardinality(DLine::eolBegin), QStringLiteral("0,n"));
        QCOMPARE(link->getCardinality(DLine::eolEnd), QStringLiteral("1,1"));
        // The arrow flags are a bit mask, so the many bit is tested by itself: set at the "0,n"
        // end and clear at the "1,1" end.
        QVERIFY(link->getArrowFlags(DLine::eolBegin) & DLine::arrowMany);
        QVERIFY(!(link->getArrowFlags(DLine::eolEnd) & DLine::arrowMany));
    } else {
        // What is left is the inheritance link, which is checked by the arrow at its End, the box
        // it was drawn to.
        QCOMPARE(link->getArrowType(DLine::eolEnd), int(DLine::arrowNormal));
    }
}

void TestLMModelEditor::newItemKeptOnlyWhenAccepted_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("className");
    QTest::newRow("rule") << "slotNewRule" << "LMRule";
    QTest::newRow("domain") << "slotNewDomain" << "LMDomain";
    QTest::newRow("data item") << "slotNewDataItem" << "LMDataItem";
}

// Runs the same slot twice, first with the dialog rejected and then accepted. The rejected run
// must leave neither an item nor a modified mark; the accepted one leaves a single named item.
void TestLMModelEditor::newItemKeptOnlyWhenAccepted()
{
    QFETCH(QString, slot);
    QFETCH(QString, className);
    OpenModel o;
    QVERIFY(o.editor);
    LMModel* m = o.model.get();
    const QByteArray kind = className.toLatin1();
    ModalSeam::ScriptedAnswers answers;
    // The name is typed even though the dialog is rejected, so the checks cover a dialog with
    // edits in it. The static_casts are unchecked and need the dialog to be an FGWPropDialog whose
    // page is an LMPropItem.
    answers.push(ModalSeam::Answer::reject([](QDialog* dialog) {
        static_cast<LMPropItem*>(static_cast<FGWPropDialog*>(dialog)->getPage())->getNamePage()->setName(
            QStringLiteral("dropped"));
    }));
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        static_cast<LMPropItem*>(static_cast<FGWPropDialog*>(dialog)->getPage())->getNamePage()->setName(
            QStringLiteral("kept"));
    }));
    // Cleared after the editor has opened, so the mark read after each run comes from that run.
    m->setModified(false);
    QVERIFY(QMetaObject::invokeMethod(o.editor, slot.toLatin1().constData()));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("FGWPropDialog"));
    // Checked between the two runs: at the end, a leftover rejected item could be mistaken for the
    // accepted one.
    QCOMPARE(countOf(m, kind.constData()), 0);
    QVERIFY(!m->getModified());
    QVERIFY(QMetaObject::invokeMethod(o.editor, slot.toLatin1().constData()));
    QCOMPARE(answers.requests().size(), 2);
    const std::list<MVCModel*> made = m->getModels(QString(), QString(), className, -1);
    // Exactly one also shows that the rejected item has not turned up later.
    QCOMPARE(int(made.size()), 1);
    QCOMPARE(made.front()->getName(), QStringLiteral("kept"));
    QVERIFY(made.front()->getOID() > 0);
    QVERIFY(m->getModified());
}

// Four dialogs are answered in the order they are queued: rule, domain, data item, then the domain
// again, this time rejected. The items come straight from the model, so no editor is opened.
void TestLMModelEditor::itemPagesWriteOnAccept()
{
    LMModel model(nullptr);
    LMRule* rule = model.getNewRule();
    LMDomain* domain = model.getNewDomain();
    LMDataItem* item = model.getNewDataItem();
    ModalSeam::ScriptedAnswers answers;
    // Finds a line edit by its object name. The result is used without a null check, so the names
    // must match those set by the pages.
    const auto field = [](QDialog* dialog, const char* name) { return dialog->findChild<QLineEdit*>(name); };
    // QCOMPARE and QVERIFY return from the function they stand in. Here that is the lambda, so a
    // failure is recorded but the test function itself carries on.
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        auto* page = static_cast<LMPropItem*>(static_cast<FGWPropDialog*>(dialog)->getPage());
        QCOMPARE(page->getTabs()->count(), 3);
        auto* type = dialog->findChild<QComboBox*>("ruleType");
        QVERIFY(type);
        // A new rule is shown with the second entry chosen; moving to index 5 is therefore a real
        // change, read back below as rule type 5.
        QCOMPARE(type->currentIndex(), 1);
        type->setCurrentIndex(5);
    }));
    answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
        // The blanks around the type are deliberate: the value read back below is "SQL_VARCHAR",
        // without them.
        field(dialog, "dataType")->setText(QStringLiteral(" SQL_VARCHAR "));
        field(dialog, "length")->setText(QStringLiteral("40"));
        dialog->findChild<QCheckBox*>("mandatory")->setChecked(true);
    }));
    answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
        // The data item's page shares field names such as dataType with the domain's page but must
        // not offer the mandatory box.
        QVERIFY(!dialog->findChild<QCheckBox*>("mandatory"));
        field(dialog, "dataType")->setText(QStringLiteral("SQL_INTEGER"));
        field(dialog, "minimum")->setText(QStringLiteral("1"));
    }));
    // Rejected after an edit: the domain's length must still read "40" below, not "99".
    answers.push(ModalSeam::Answer::reject([&](QDialog* dialog) { field(dialog, "length")->setText("99"); }));
    QVERIFY(rule->slotProperties(nullptr));
    QVERIFY(domain->slotProperties(nullptr));
    QVERIFY(item->slotProperties(nullptr));
    // slotProperties returns true for an accepted dialog and false for a rejected one.
    QVERIFY(!domain->slotProperties(nullptr));
    QCOMPARE(rule->getRuleType(), 5);
    QCOMPARE(domain->getDataType(), QStringLiteral("SQL_VARCHAR"));
    QCOMPARE(domain->getLength(), QStringLiteral("40"));
    QVERIFY(domain->getMandatory());
    QCOMPARE(item->getDataType(), QStringLiteral("SQL_INTEGER"));
    QCOMPARE(item->getMinimum(), QStringLiteral("1"));

    // A rule type of no known name survives the dialog.
    rule->setRuleType(42);
    answers.push(ModalSeam::Answer::accept());
    QVERIFY(rule->slotProperties(nullptr));
    QCOMPARE(rule->getRuleType(), 42);
}

// Edits an entity and a relationship through their dialogs, then checks the written values
// together with what must follow from them or stay as it was.
void TestLMModelEditor::shapePagesWriteOnAccept()
{
    OpenModel o;
    QVERIFY(o.editor);
    LMModel* m = o.model.get();
    LMEntityNormal* a = entityAt<LMEntityNormal>(m, QRect(60, 60, 140, 80), "a");
    LMEntityNormal* b = entityAt<LMEntityNormal>(m, QRect(400, 60, 140, 80), "b");
    LMRelationship* r = lineBetween<LMRelationship>(m, a, b, "r");
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        dialog->findChild<QCheckBox*>("generate")->setChecked(false);
        dialog->findChild<MVCPropName*>()->setName(QStringLiteral("customer"));
    }));
    // The two ends get different values, so a page that swapped Begin and End would fail the
    // checks below.
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("beginCardinality")->setText(QStringLiteral("1,n"));
        dialog->findChild<QLineEdit*>("endCardinality")->setText(QStringLiteral("0,1"));
    }));
    // The order of these calls must match the order of the queued answers, since each callback
    // looks for fields that belong to one kind of page.
    a->slotProperties(nullptr);
    r->slotProperties(nullptr);
    // The return values of slotProperties are not looked at here, so this count is what shows that
    // both dialogs opened.
    QCOMPARE(answers.requests().size(), 2);
    QVERIFY(!a->getGenerate());
    QCOMPARE(a->getName(), QStringLiteral("customer"));
    QCOMPARE(r->getCardinality(DLine::eolBegin), QStringLiteral("1,n"));
    QCOMPARE(r->getCardinality(DLine::eolEnd), QStringLiteral("0,1"));
    // "1,n" still has many as its upper bound, so the many bit must remain after the cardinality
    // is rewritten.
    QVERIFY(r->getArrowFlags(DLine::eolBegin) & DLine::arrowMany);
    // Only the entity's generate box was cleared; accepting the relationship's dialog must leave
    // its own flag set.
    QVERIFY(r->getGenerate());
}

void TestLMModelEditor::selectAndHideByKind_data()
{
    // The kind is also the tail of the slot names: "Entities" leads to slotSelectEntities and
    // slotHideEntities.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    // Kinds do not overlap: the associative entity "loan" is missing here, and the association
    // links are missing from Relationships although they are of the same class.
    QTest::newRow("Entities") << "Entities" << QStringList{"customer", "book", "member"};
    QTest::newRow("Relationships") << "Relationships" << QStringList{"writes"};
    QTest::newRow("Associations") << "Associations" << QStringList{"loan"};
    QTest::newRow("AssociationLinks") << "AssociationLinks" << QStringList{"loanCustomer", "loanBook"};
    QTest::newRow("InheritanceLinks") << "InheritanceLinks" << QStringList{"isCustomer"};
}

// Builds one small diagram holding all five kinds, then checks that the select and hide slots of
// one kind touch exactly the objects named in the row.
void TestLMModelEditor::selectAndHideByKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    OpenModel o;
    QVERIFY(o.editor);
    LMModel* m = o.model.get();
    auto* customer = entityAt<LMEntityNormal>(m, QRect(40, 40, 140, 80), "customer");
    auto* book = entityAt<LMEntityNormal>(m, QRect(440, 40, 140, 80), "book");
    auto* member = entityAt<LMEntityNormal>(m, QRect(40, 300, 140, 80), "member");
    auto* loan = entityAt<LMEntityAssociative>(m, QRect(240, 160, 140, 80), "loan");
    lineBetween<LMRelationship>(m, customer, book, "writes");
    // An association link glued at its End to the associative entity counts as well.
    lineBetween<LMRelationship>(m, loan, customer, "loanCustomer");
    lineBetween<LMRelationship>(m, book, loan, "loanBook");
    lineBetween<LMInheritanceLink>(m, member, customer, "isCustomer");

    const QByteArray select = "slotSelect" + kind.toLatin1();
    const QByteArray hide = "slotHide" + kind.toLatin1();
    // Collects the names of the objects that pass the test. They are sorted because the model
    // lists objects in its own order, which the expected names do not follow.
    const auto namesWhere = [m](const std::function<bool(DObject*)>& test) {
        QStringList list;
        for (DObject* object : m->getObjects())
            if (test(object))
                list << object->getName();
        list.sort();
        return list;
    };
    // Sorted to match namesWhere: customer, book, member becomes book, customer, member.
    names.sort();
    QVERIFY(QMetaObject::invokeMethod(o.editor, select.constData()));
    QCOMPARE(namesWhere([](DObject* object) { return object->selected(); }), names);
    // The same slot hides with true and shows with false; the argument type has to match the
    // slot's signature or invokeMethod fails.
    QVERIFY(QMetaObject::invokeMethod(o.editor, hide.constData(), Q_ARG(bool, true)));
    QCOMPARE(namesWhere([](DObject* object) { return object->hidden(); }), names);
    QVERIFY(QMetaObject::invokeMethod(o.editor, hide.constData(), Q_ARG(bool, false)));
    // An empty list means that nothing in the diagram, of this kind or another, is left hidden.
    QCOMPARE(namesWhere([](DObject* object) { return object->hidden(); }), QStringList());
}

void TestLMModelEditor::boxDrawnByDragTakesTheRectangle_data()
{
    QTest::addColumn<bool>("association");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // The drag sizes the box by its bottom-right corner, as for every box drawn on the canvas.
    QTest::newRow("entity") << false << QPoint(60, 60) << QPoint(260, 180);
    QTest::newRow("entity, wide and low") << false << QPoint(80, 240) << QPoint(420, 270);
    QTest::newRow("entity, narrow and high") << false << QPoint(300, 40) << QPoint(330, 260);
    // The dragged rectangle is 31 by 13, and it must be kept as it is, not enlarged to the size a
    // click gives.
    QTest::newRow("entity, smaller than a click's") << false << QPoint(100, 100) << QPoint(130, 112);
    QTest::newRow("association") << true << QPoint(60, 60) << QPoint(250, 170);
}

// A box dragged open on the canvas with a box tool takes the rectangle dragged; a line then drawn
// from it to a box placed with a click is glued at both ends, and the saved file keeps the
// rectangle and both ends.
void TestLMModelEditor::boxDrawnByDragTakesTheRectangle()
{
    QFETCH(bool, association);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // A QRect built from two points includes both corners: (60,60) to (260,180) is 201 wide and
    // 121 high, not 200 by 120.
    const QRect dragged(from, to);
    // Declared outside the inner block, so the directory and the saved file outlive the model that
    // wrote it; it is removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawn.LMModel"));
    // The objects die with the inner block, so their names are carried out of it to find their
    // counterparts in the model read back.
    QString boxName;
    QString otherName;
    QString lineName;
    {
        OpenModel o;
        QVERIFY(o.editor);
        if (association)
            o.editor->slotSetDrawModeAssociation();
        else
            o.editor->slotSetDrawModeEntity();
        DObject* box = o.draw(from, to);
        QVERIFY(box);
        QVERIFY(qobject_cast<LMEntityBase*>(box));
        QCOMPARE(box->boundingRect(), dragged);
        boxName = box->getName();

        o.editor->slotSetDrawModeEntity();
        // Far enough right and down to miss the dragged box in each row, whose corners reach no
        // further than x = 420 and y = 270.
        DObject* other = o.draw(QPoint(500, 300));
        QVERIFY(other);
        QCOMPARE(other->boundingRect(),
            QRect(QPoint(500, 300), QSize(LMModel::entityWidth, LMModel::entityHeight)));
        otherName = other->getName();

        // The mode was reset by the last draw, and a line that starts at an associative entity
        // needs the association link mode.
        if (association)
            o.editor->slotSetDrawModeAssociationLink();
        else
            o.editor->slotSetDrawModeRelationship();
        // Going from centre to centre keeps both ends well inside their boxes; for the first row
        // the line starts at (160,120).
        auto* link = qobject_cast<LMLink*>(o.draw(dragged.center(), other->boundingRect().center()));
        QVERIFY(link);
        // The entity is cast to DObject so that both sides of QCOMPARE have the same pointer type.
        QCOMPARE(static_cast<DObject*>(link->getEntity(DLine::eolBegin)), box);
        QCOMPARE(static_cast<DObject*>(link->getEntity(DLine::eolEnd)), other);
        lineName = link->getName();
        // Checked again because drawing a line out of the box must not move or resize it.
        QCOMPARE(box->boundingRect(), dragged);
        QVERIFY(o.model->doDataWrite(file));
    }
    // A fresh model, filled after the writing one is gone, so what is found here came from the
    // file.
    LMModel read(nullptr);
    QVERIFY(read.doDataRead(file));
    DObject* box = nullptr;
    DObject* other = nullptr;
    LMLink* link = nullptr;
    // Default names end in the object's OID, so they tell the three objects apart. A line of the
    // wrong class leaves link null, which the check after the loop catches.
    for (DObject* object : read.getObjects()) {
        if (object->getName() == boxName)
            box = object;
        else if (object->getName() == otherName)
            other = object;
        else if (object->getName() == lineName)
            link = qobject_cast<LMLink*>(object);
    }
    QVERIFY(box && other && link);
    QCOMPARE(box->boundingRect(), dragged);
    // Both ends glued: the file names the entity at each end.
    QCOMPARE(static_cast<DObject*>(link->getEntity(DLine::eolBegin)), box);
    QCOMPARE(static_cast<DObject*>(link->getEntity(DLine::eolEnd)), other);
}

// Opens the model's own property dialog through the editor and looks only at which page it shows;
// the dialog is rejected, so nothing is accepted into the model.
void TestLMModelEditor::modelPropertiesThroughEditor()
{
    OpenModel o;
    QVERIFY(o.editor);
    ModalSeam::ScriptedAnswers answers;
    // What the test needs is copied out inside the callback, while the dialog is open, so that no
    // pointer to its page is kept afterwards.
    QByteArray page;
    bool diagramPage = false;
    answers.push(ModalSeam::Answer::reject([&page, &diagramPage](QDialog* dialog) {
        QWidget* shown = static_cast<FGWPropDialog*>(dialog)->getPage();
        page = shown->metaObject()->className();
        // inherits() tests the base class by its name, so the header of that class is not needed
        // here.
        diagramPage = shown->inherits("DPropDiagramWidget");
    }));
    o.editor->slotProperties();
    QCOMPARE(answers.requests().size(), 1);
    // The diagram's own pages (the model is a diagram with everything a diagram has) with the
    // model's domains.
    QCOMPARE(page, QByteArray("LMPropModel"));
    QVERIFY(diagramPage);
}

// Draws two boxes and a link, adds a rule, writes the file, and reads it into a second model to
// compare classes, ends, names and sizes.
void TestLMModelEditor::saveAndReopenKeepsWhatTheEditorMade()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("library.LMModel"));
    {
        OpenModel o;
        QVERIFY(o.editor);
        o.editor->slotSetDrawModeAssociation();
        QVERIFY(o.draw(QPoint(60, 60)));
        o.editor->slotSetDrawModeEntity();
        QVERIFY(o.draw(QPoint(400, 60)));
        o.editor->slotSetDrawModeAssociationLink();
        // Both boxes were placed by a click at their top-left corner, so these points hit them
        // only while an entity is more than 70 wide and 40 high: 130 - 60 = 70 and 100 - 60 = 40.
        QVERIFY(o.draw(QPoint(130, 100), QPoint(470, 100)));
        // Queued after the drawing and before slotNewRule, the one call in this test that opens a
        // dialog.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            static_cast<LMPropItem*>(static_cast<FGWPropDialog*>(dialog)->getPage())->getNamePage()->setName(
                QStringLiteral("Loans end"));
        }));
        o.editor->slotNewRule();
        QVERIFY(o.model->doDataWrite(file));
    }
    LMModel read(nullptr);
    QVERIFY(read.doDataRead(file));
    QCOMPARE(countOf(&read, "LMEntityNormal"), 1);
    QCOMPARE(countOf(&read, "LMEntityAssociative"), 1);
    const std::list<MVCModel*> links = read.getModels(QString(), QString(), QStringLiteral("LMRelationship"), -1);
    QCOMPARE(int(links.size()), 1);
    auto* link = qobject_cast<LMRelationship*>(links.front());
    // The kind of link is not visible in its class, so it has to be recognised again from what was
    // read.
    QVERIFY(LMModel::getIsAssociationLink(link));
    // Begin must still be the associative entity and End the normal one; a swap on writing or
    // reading would show here.
    QVERIFY(qobject_cast<LMEntityAssociative*>(link->getEntity(DLine::eolBegin)));
    QVERIFY(qobject_cast<LMEntityNormal*>(link->getEntity(DLine::eolEnd)));
    QCOMPARE(link->getCardinality(DLine::eolBegin), QStringLiteral("0,n"));
    // Holds only if name and OID came back together: a link renumbered on reading would no longer
    // match the number in its stored name.
    QCOMPARE(link->getName(), QStringLiteral("Link") + QString::number(link->getOID()));
    const std::list<MVCModel*> rules = read.getModels(QString(), QString(), QStringLiteral("LMRule"), -1);
    QCOMPARE(int(rules.size()), 1);
    QCOMPARE(rules.front()->getName(), QStringLiteral("Loans end"));
    // Goes over the boxes and skips the link; both were made by a click, so both must still have
    // the click size.
    for (DObject* entity : read.getObjects())
        if (qobject_cast<LMEntityBase*>(entity))
            QCOMPARE(entity->boundingRect().size(), QSize(LMModel::entityWidth, LMModel::entityHeight));
}

// The test class is declared in this source file, so its moc output has to be included here as
// well, after the class.
VT_TEST_MAIN(TestLMModelEditor)
#include "tst_lmmodeleditor.moc"
