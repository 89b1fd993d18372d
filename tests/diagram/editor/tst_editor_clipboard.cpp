// Cut, copy and paste of shapes, the undoable removal, and the style commands of the editor on
// the selection.
#include "EditorFixture.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QClipboard>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace editortest;

namespace {

// The set drops repeated OIDs, so its size falls below the length of the object list as soon as
// two shapes share one. Comparing the two sizes is therefore a test of uniqueness.
QSet<int> identifiers(DDiagram* d)
{
    QSet<int> ids;
    for (DObject* o : d->getObjects())
        ids.insert(o->getOID());
    return ids;
}

} // namespace

// Each test builds its own diagram, through OpenDiagram where an editor and a canvas are needed
// and as a bare DDiagram elsewhere. Commands go in through the editor, the canvas or the diagram,
// and the results are read from the object list, the selection count and the undo stack. The
// clipboard outlives the single test, so a test that pastes first fills it, by copy, by cut or
// with a text of its own. A shape that was removed and brought back is fetched from the object
// list again and not used through the old pointer.
class TestEditorClipboard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one, so
    // refusedPaste gets it twice.
    void init() { vttest::freshHome(); }

    void copyAndPasteGluedShapes()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60));
        DRectangle* b = box(d, QRect(400, 100, 100, 60));
        d->setDrawMode(3);
        // The pointer first arrives over the first box without a button. The drag then runs from
        // inside that box, over a step of two pixels, to a point inside the second box, so that
        // both ends of the new line find a shape to be glued to.
        moveTo(o.viewport(), o.at(QPoint(150, 130)), Qt::NoButton);
        drag(o.viewport(), o.at(QPoint(150, 130)), o.at(QPoint(152, 130)), o.at(QPoint(450, 130)));
        d->slotSetDrawModeArrow();
        o.canvas->selectAll();
        o.editor->slotCopy();
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.startsWith(QStringLiteral("<DDiagram Version=\"4.3\"")));
        QVERIFY(o.editor->getCanPaste());
        o.editor->slotPaste();
        // Two boxes and the line between them make 3 shapes, and the paste doubles them to 6. Six
        // different identifiers show that the copies did not keep those of their originals.
        QCOMPARE(d->getObjects().size(), 6);
        QCOMPARE(identifiers(d).size(), 6);
        QVERIFY(!a->selected());
        QVERIFY(!b->selected());
        QCOMPARE(o.canvas->nSelected, 3);
        // Pasted shapes follow the existing ones. The originals hold places 0 to 2 with the line
        // last, so the copied line is at 3 + 2 = 5.
        auto* copy = qobject_cast<DLine*>(d->getObjects().at(5));
        QVERIFY(copy);
        QVERIFY(copy->getHandleBegin()->sink);
        DObject* gluedTo = copy->getHandleBegin()->sink->getParent();
        // The copied line has to hang on a copied box. Still being glued to a or b would mean that
        // moving an original drags the copy along.
        QVERIFY(gluedTo != a && gluedTo != b);
        QVERIFY(gluedTo->selected());
    }

    // Paste is one step of the undo stack: Undo takes the pasted shapes away, Redo brings them
    // back; a cut pasted back and undone leaves no second shape behind.
    void pasteIsOneUndoableStep()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60), QStringLiteral("Orders"));
        box(d, QRect(400, 100, 100, 60), QStringLiteral("Lines"));
        o.canvas->setSelected(a, true);
        // Sorted, so the comparison does not depend on the order of the shapes. Repeated names
        // stay in the list, which is how a second "Orders" becomes visible.
        const auto names = [d] {
            QStringList list;
            for (DObject* shape : d->getObjects())
                list << shape->getName();
            list.sort();
            return list;
        };
        o.editor->slotCopy();
        o.editor->slotPaste();
        QCOMPARE(names(), QStringList({"Lines", "Orders", "Orders"}));
        QCOMPARE(d->getUndoStack()->undoText(), QStringLiteral("paste diagram objects"));
        d->getUndoStack()->undo();
        QCOMPARE(names(), QStringList({"Lines", "Orders"}));
        d->getUndoStack()->redo();
        QCOMPARE(names(), QStringList({"Lines", "Orders", "Orders"}));
        // Takes the paste back once more, so that the cut below starts from the two original
        // boxes.
        d->getUndoStack()->undo();

        o.canvas->unselectAll();
        // The paste had moved the selection to its copy, so the original is selected anew. It was
        // created first and is still first in the list.
        o.canvas->setSelected(d->getObjects().first(), true);
        o.editor->slotCut();
        QCOMPARE(names(), QStringList({"Lines"}));
        o.editor->slotPaste();
        QCOMPARE(names(), QStringList({"Lines", "Orders"}));
        // Only the paste is taken back here. The cut before it stays done, so "Orders" is gone
        // altogether.
        d->getUndoStack()->undo();
        QCOMPARE(names(), QStringList({"Lines"}));
        d->getUndoStack()->redo();
        QCOMPARE(names(), QStringList({"Lines", "Orders"}));
        // An empty paste is no step.
        QGuiApplication::clipboard()->setText(QStringLiteral("<DDiagram Version=\"4.3\"/>"));
        const int steps = d->getUndoStack()->count();
        o.editor->slotPaste();
        QCOMPARE(d->getUndoStack()->count(), steps);
        // These undo the paste and then the cut. Had the empty paste pushed a step, the first undo
        // would be spent on it, the second on the real paste, and "Orders" would still be missing.
        d->getUndoStack()->undo();
        d->getUndoStack()->undo();
        QCOMPARE(names(), QStringList({"Lines", "Orders"}));
    }

    // Refused clipboard texts leave the diagram as it was and report the reason.
    void refusedPaste_data()
    {
        // The two rows fail at different stages: the first text does not parse as XML, the second
        // parses but has a root element other than DDiagram. The messages are compared in full,
        // line break included.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not xml") << "hello <"
                                 << "Invalid format.\nCould not create an XML document from data.";
        QTest::newRow("other class") << "<PMModel Version=\"4.3\"/>"
                                     << "Invalid format.\nData does not appear to be a DDiagram";
    }
    void refusedPaste()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        OpenDiagram o;
        QGuiApplication::clipboard()->setText(text);
        // Has to exist before the paste, because the message box opened by slotPaste() is recorded
        // here and read back through requests().
        ModalSeam::ScriptedAnswers answers;
        o.editor->slotPaste();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).text, message);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Vantorel"));
        QVERIFY(o.diagram->getObjects().isEmpty());
        // The flag must be down again even when the paste gives up early. The spy below checks the
        // effect: a later change is still announced, and exactly once.
        QVERIFY(!o.diagram->blockContentsChanged);
        QSignalSpy changed(o.diagram.get(), &DDiagram::signalContentsChanged);
        o.diagram->setModified(true);
        QCOMPARE(changed.size(), 1);
    }

    void cutAndUndoBringsTheShapeBack()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60), QStringLiteral("Orders"));
        o.canvas->setSelected(a, true);
        o.editor->slotCut();
        QVERIFY(d->getObjects().isEmpty());
        QCOMPARE(o.canvas->nSelected, 0);
        // A single removed shape is named in the step's text. The removal of several shapes has a
        // general text instead, see removingSeveralShapesIsOneStep().
        QCOMPARE(d->getUndoStack()->undoText(), QStringLiteral("remove diagram object Orders"));
        d->getUndoStack()->undo();
        QCOMPARE(d->getObjects().size(), 1);
        // Looked up in the diagram again, since the test does not count on the object behind a
        // being the one that comes back.
        DObject* back = d->getObjects().first();
        QCOMPARE(back->getName(), QStringLiteral("Orders"));
        QCOMPARE(back->boundingRect(), QRect(100, 100, 100, 60));
        // The shape returns selected, and the canvas has to count it: the flag of the shape and
        // nSelected must agree.
        QVERIFY(back->selected());
        QCOMPARE(o.canvas->nSelected, 1);
        // Undo restores the diagram but leaves the clipboard alone, so the cut text can still be
        // pasted.
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Orders")));
        d->getUndoStack()->redo();
        QVERIFY(d->getObjects().isEmpty());
    }

    // A shape brought back by undo and then deleted directly is not touched by the redo.
    void redoAfterTheRestoredShapeWasDeletedDirectly()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60), QStringLiteral("Orders"));
        box(d, QRect(400, 100, 100, 60), QStringLiteral("Lines"));
        o.canvas->setSelected(a, true);
        d->doDelete();
        d->getUndoStack()->undo();
        QCOMPARE(d->getObjects().size(), 2);
        // Back in its place, first.
        DObject* back = d->getObjects().first();
        QCOMPARE(back->getName(), QStringLiteral("Orders"));
        // The undone removal is still waiting on the stack while the shape it would remove
        // disappears by another way.
        QVERIFY(d->slotDelete(back, false));
        QCOMPARE(d->getObjects().size(), 1);
        d->getUndoStack()->redo();
        // The redo has nothing left to remove. It must neither fail on the missing shape nor take
        // "Lines" in its place, so the count stays at 1.
        QCOMPARE(d->getObjects().size(), 1);
        QCOMPARE(d->getObjects().first()->getName(), QStringLiteral("Lines"));
    }

    // Undoing the removal of a line brings back its glue to the boxes that stayed.
    void undoneLineRemovalKeepsItsGlue()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60));
        DRectangle* b = box(d, QRect(400, 100, 100, 60));
        d->setDrawMode(3);
        moveTo(o.viewport(), o.at(QPoint(150, 130)), Qt::NoButton);
        drag(o.viewport(), o.at(QPoint(150, 130)), o.at(QPoint(152, 130)), o.at(QPoint(450, 130)));
        d->slotSetDrawModeArrow();
        // New shapes go to the end of the list, so the line just drawn is the last one.
        DObject* drawn = d->getObjects().last();
        o.canvas->unselectAll();
        // With only the line selected, doDelete() leaves both boxes standing, 3 - 1 = 2 shapes,
        // and the undo has to find them again to renew the glue.
        o.canvas->setSelected(drawn, true);
        d->doDelete();
        QCOMPARE(d->getObjects().size(), 2);
        d->getUndoStack()->undo();
        auto* l = qobject_cast<DLine*>(d->getObjects().last());
        QVERIFY(l);
        QVERIFY(l->getHandleBegin()->sink);
        // Comparing pointers is valid here because the boxes were never removed. The restored line
        // must be glued to these very objects.
        QCOMPARE(l->getHandleBegin()->sink->getParent(), a);
        QVERIFY(l->getHandleEnd()->sink);
        QCOMPARE(l->getHandleEnd()->sink->getParent(), b);
        // The list holds the box at the beginning of the line exactly once, so restoring the glue
        // must not add a second entry.
        QCOMPARE(int(l->listUsedBy.size()), 1);
        QCOMPARE(l->listUsedBy.front(), a);
        // moving the box moves the restored line end with it
        const QPoint end = l->getHandleEnd()->getPoint();
        // Moves the box by calls instead of the mouse. One step of (0, 40) has to shift the glued
        // end by the same 40 downwards.
        b->start(false);
        b->step(QPoint(0, 40));
        b->stop();
        QCOMPARE(l->getHandleEnd()->getPoint(), end + QPoint(0, 40));
    }

    // Undo puts the removed shapes back with their identifiers, in their places, and a line
    // glued to boxes that stayed on the very connect points it had.
    void undoRestoresIdentifiersPlacesAndConnectPoints()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60), QStringLiteral("A"));
        box(d, QRect(250, 300, 100, 60), QStringLiteral("B"));
        DRectangle* c = box(d, QRect(400, 100, 100, 60), QStringLiteral("C"));
        d->setDrawMode(3);
        moveTo(o.viewport(), o.at(QPoint(150, 130)), Qt::NoButton);
        drag(o.viewport(), o.at(QPoint(150, 130)), o.at(QPoint(152, 130)), o.at(QPoint(450, 130)));
        d->slotSetDrawModeArrow();
        d->doPreSave();
        auto* l = qobject_cast<DLine*>(d->getObjects().last());
        QVERIFY(l && l->getHandleBegin()->sink && l->getHandleEnd()->sink);
        // Name and identifier are joined, a shape "A" with OID 5 giving "A#5", and the list is
        // left unsorted. One comparison thus catches a changed identifier as well as a changed
        // place.
        auto names = [d] {
            QStringList list;
            for (DObject* shape : d->getObjects())
                list << shape->getName() + QLatin1Char('#') + QString::number(shape->getOID());
            return list;
        };
        // Everything the undo must reproduce is recorded before the removal but after doPreSave(),
        // so the comparison is with the values that hold once it has run.
        const QStringList before = names();
        const int beginPoint = l->getHandleBegin()->getSinkOID();
        const int endPoint = l->getHandleEnd()->getSinkOID();
        const int aChildren = int(a->getChildren().size());
        o.canvas->unselectAll();
        // Place 1 is box B, which the line does not touch. Removing it from the middle together
        // with the line at the end means that the undo has to insert B between A and C, since
        // appending it would change the order.
        o.canvas->setSelected(d->getObjects().at(1), true);
        o.canvas->setSelected(l, true);
        d->doDelete();
        QCOMPARE(d->getObjects().size(), 2);
        // The glued line accounts for one child of the box. It goes when the line goes, and the
        // undo must bring back one and not two.
        QCOMPARE(int(a->getChildren().size()), aChildren - 1);
        d->getUndoStack()->undo();
        QCOMPARE(names(), before);
        l = qobject_cast<DLine*>(d->getObjects().last());
        QVERIFY(l);
        // The first number names the box and the second the connect point on it. Both are needed,
        // as a line could come back on the right box but at another of its points.
        QCOMPARE(l->getHandleBegin()->getSinkObjectOID(), a->getOID());
        QCOMPARE(l->getHandleBegin()->getSinkOID(), beginPoint);
        QCOMPARE(l->getHandleEnd()->getSinkObjectOID(), c->getOID());
        QCOMPARE(l->getHandleEnd()->getSinkOID(), endPoint);
        QCOMPARE(int(a->getChildren().size()), aChildren);
    }

    // A paste undone after a later removal of what it pasted was undone removes the shapes that
    // removal brought back; redone, it brings them back again, and so does the removal after
    // it. The editor hears of the shapes each step selects, and the file saved in between counts
    // identifiers on from above those the pasted shapes took.
    void pasteUndoneAfterItsShapesCameBack()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 100, 60), QStringLiteral("Orders"));
        box(d, QRect(400, 100, 100, 60), QStringLiteral("Lines"));
        // Left in the order of the diagram, since the place of the pasted shape at the end is part
        // of what is checked.
        const auto names = [d] {
            QStringList list;
            for (DObject* shape : d->getObjects())
                list << shape->getName();
            return list;
        };
        // The first argument of the signal tells whether anything is selected. The spy is set up
        // before the first selection, and last() gives the latest state reported.
        QSignalSpy selection(o.editor, &DDiagramEditor::signalChangedSelection);
        o.canvas->setSelected(a, true);
        o.editor->slotCopy();
        o.editor->slotPaste();
        QCOMPARE(names(), QStringList({"Orders", "Lines", "Orders"}));
        QVERIFY(o.editor->getCanCut());
        QCOMPARE(selection.last().at(0).toBool(), true);
        // The paste left its copy as the only selected shape, so this removes just that one. The
        // stack now ends with the paste followed by the removal.
        d->doDelete();
        QCOMPARE(names(), QStringList({"Orders", "Lines"}));
        d->getUndoStack()->undo();
        QCOMPARE(names(), QStringList({"Orders", "Lines", "Orders"}));
        QCOMPARE(selection.last().at(0).toBool(), true);
        QCOMPARE(o.canvas->nSelected, 1);
        QVERIFY(d->getObjects().last()->selected());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pasted.DDiagram"));
        QVERIFY(d->doDataWrite(file));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QDomDocument saved;
        QVERIFY(saved.setContent(&in));
        // Looks for the largest OID among the direct children of the root element, which are
        // compared with the shapes of the diagram below.
        int largest = 0;
        for (QDomElement e = saved.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            largest = std::max(largest, e.attribute(QStringLiteral("OID")).toInt());
        // The pasted shape was numbered last and so has the largest identifier. If that were 3,
        // NextOID would have to be at least 4, or a shape added after loading could get a number
        // already in use.
        QCOMPARE(largest, d->getObjects().last()->getOID());
        QVERIFY(saved.documentElement().attribute(QStringLiteral("NextOID")).toInt() > largest);

        // The removal was undone above, so this undoes the paste. It has to find the shape that
        // the removal brought back, which need not be the object that was first pasted.
        d->getUndoStack()->undo();
        QCOMPARE(names(), QStringList({"Orders", "Lines"}));
        // The pasted shape was the only one selected, so nothing is left to cut once it is gone.
        QVERIFY(!o.editor->getCanCut());
        d->getUndoStack()->redo();
        QCOMPARE(names(), QStringList({"Orders", "Lines", "Orders"}));
        // The first redo brought the pasted shape back, and this one repeats the removal on it.
        // Each step must find the shape again after the other has taken it away or restored it.
        d->getUndoStack()->redo();
        QCOMPARE(names(), QStringList({"Orders", "Lines"}));
        d->getUndoStack()->undo();
        d->getUndoStack()->undo();
        QCOMPARE(names(), QStringList({"Orders", "Lines"}));
        // The original was not part of any step, so it is still the same object and not merely one
        // of the same name.
        QCOMPARE(d->getObjects().first(), a);
    }

    void removingSeveralShapesIsOneStep()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        box(d, QRect(100, 100, 100, 60));
        box(d, QRect(300, 100, 100, 60));
        line(d, QPoint(10, 300), QPoint(200, 300));
        o.canvas->selectAll();
        d->doDelete();
        QVERIFY(d->getObjects().isEmpty());
        // The text ends with a space, which belongs to the comparison.
        QCOMPARE(d->getUndoStack()->undoText(), QStringLiteral("remove selected objects "));
        QVERIFY(d->getModified());
        // One undo is enough for all three shapes, so the removals share a single step.
        d->getUndoStack()->undo();
        QCOMPARE(d->getObjects().size(), 3);
    }

    void lineWidthKeepsEachShapesColour()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* red = box(d, QRect(100, 100, 50, 50));
        DRectangle* blue = box(d, QRect(300, 100, 50, 50));
        red->setDefaultsLoaded(true);
        blue->setDefaultsLoaded(true);
        // The qualified call runs the setPen of MVCModel itself, without virtual dispatch to an
        // override in a derived class.
        red->MVCModel::setPen(QPen(Qt::red, 1, Qt::DashLine));
        blue->MVCModel::setPen(QPen(Qt::blue, 1, Qt::SolidLine));
        o.canvas->selectAll();
        o.editor->slotLineWidth(4);
        // Only the width goes from 1 to 4. Colour and dash pattern differ between the two shapes
        // and must stay different, so the command cannot hand one common pen to the whole
        // selection.
        QCOMPARE(red->getPen(), QPen(Qt::red, 4, Qt::DashLine));
        QCOMPARE(blue->getPen(), QPen(Qt::blue, 4, Qt::SolidLine));
        o.editor->slotLineStyle(QStringLiteral("DotLine"));
        o.editor->slotFillStyle(QStringLiteral("Dense4Pattern"));
        QCOMPARE(red->getPen().color(), QColor(Qt::red));
    }

    void colourCommandsAndDefaults()
    {
        OpenDiagram o;
        DDiagram* d = o.diagram.get();
        DRectangle* a = box(d, QRect(100, 100, 50, 50));
        DRectangle* b = box(d, QRect(300, 100, 50, 50));
        o.canvas->setSelected(a, true);
        o.canvas->setSelected(b, true);
        o.editor->slotLineColor(QColor(Qt::green));
        QCOMPARE(a->getLineColor(), QColor(Qt::green));
        QCOMPARE(d->getLineColorSelected(), QColor(Qt::green));
        // Clears the mark left by the line colour, so that the check after the fill colour shows
        // the effect of that command alone.
        d->setModified(false);
        o.editor->slotFillColor(a->getFillColor());
        QCOMPARE(d->getFillColor(), a->getFillColor()); // nobody changed: it became the default
        QVERIFY(!d->getModified());
        o.editor->setAlign(int(Qt::AlignRight));
        QCOMPARE(a->getAlign(), int(Qt::AlignRight));
        QCOMPARE(o.editor->getAlign(), int(Qt::AlignRight));
        QFont f(QStringLiteral("Serif"), 17);
        o.editor->slotFont(f);
        // Read from the second box, to show that the command reaches the whole selection and not
        // just the first shape.
        QCOMPARE(b->getFont().pointSize(), 17);
        o.editor->slotFontColor(QColor(Qt::magenta));
        QCOMPARE(b->getFontColor(), QColor(Qt::magenta));
    }

    void pasteStateFollowsTheClipboard()
    {
        OpenDiagram o;
        // Emptied before the spy exists, so the signals recorded come from the text set
        // afterwards.
        QGuiApplication::clipboard()->clear();
        QSignalSpy canPaste(o.editor, &DDiagramEditor::signalChangedCanPaste);
        QGuiApplication::clipboard()->setText(QStringLiteral("<DDiagram/>"));
        QVERIFY(!canPaste.isEmpty());
        QCOMPARE(canPaste.last().at(0).toBool(), true);
        QVERIFY(o.editor->getCanPaste());
    }

    void findReportsPathsOfHits()
    {
        DDiagram d(nullptr);
        d.setName(QStringLiteral("Sales"));
        DRectangle* a = box(&d, QRect(0, 0, 10, 10), QStringLiteral("Saleshead"));
        QSignalSpy found(&d, &MVCModel::signalMessageFind);
        d.doFindLoaded(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList(), QStringLiteral("sales"));
        QCOMPARE(found.size(), 0); // case counts
        d.doFindLoaded(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList(), QStringLiteral("Sales"));
        // "Sales" is the diagram's own name and also part of "Saleshead", which makes two hits at
        // least. The diagram comes first with an empty path, as paths start below it, and the box
        // follows with a path of one item.
        QVERIFY(found.size() >= 2);
        QCOMPARE(found.at(0).at(2).toString(), QStringLiteral("Sales"));
        QVERIFY(found.at(0).at(0).value<FGWObjectPathList>().isEmpty());
        const FGWObjectPathList path = found.at(1).at(0).value<FGWObjectPathList>();
        QCOMPARE(path.size(), 1);
        QCOMPARE(path.at(0).getClassName(), QStringLiteral("DRectangle"));
        Q_UNUSED(a);
    }

    void objectsWithNameLastFirst()
    {
        DDiagram d(nullptr);
        DRectangle* a = box(&d, QRect(0, 0, 10, 10), QStringLiteral("X"));
        DRectangle* b = box(&d, QRect(0, 0, 10, 10), QStringLiteral("Y"));
        DLine* c = line(&d, QPoint(0, 0), QPoint(5, 5));
        c->setName(QStringLiteral("X"));
        // The shapes were created in the order a, b, c. Both a and c are called "X", and the one
        // created later is returned first. Adding a class name leaves only the box.
        QCOMPARE(d.objectsWithName(QStringLiteral("X")), (QList<DObject*> {c, a}));
        QCOMPARE(d.objectsWithName(QStringLiteral("X"), QStringLiteral("DRectangle")), (QList<DObject*> {a}));
        Q_UNUSED(b);
    }

    void goToViewAtTheDiagramOpensItsProperties()
    {
        OpenDiagram o;
        ModalSeam::ScriptedAnswers answers;
        // An empty path stands for the diagram itself and not for a shape in it, so a dialog
        // opens, which the scripted answers record.
        o.diagram->slotGoToView(FGWObjectPathList(), 0);
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindDialog);
    }

    void stylesNeedAnOpenEditor()
    {
        DDiagram d(nullptr);
        DRectangle* a = box(&d, QRect(100, 100, 50, 50));
        // The shape is marked as selected directly, without a canvas. The colour command must
        // still do nothing, and the diagram goes on reporting the colour from before.
        a->select(true);
        const QColor before = a->getLineColor();
        d.setLineColorSelected(QColor(Qt::green));
        QCOMPARE(a->getLineColor(), before);
        QCOMPARE(d.getLineColorSelected(), before);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code is included here, after the class.
VT_TEST_MAIN(TestEditorClipboard)
#include "tst_editor_clipboard.moc"
