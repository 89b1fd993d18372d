// Mouse and key interaction on the canvas: selection, rubber band, dragging shapes and handles,
// drawing new shapes (a box placed by a click at a size to work with, one box per use of a tool),
// glue and the uses link of lines, arrow keys and hover feedback.
#include "EditorFixture.h"
#include "ExceptionHandler.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QMenu>
#include <QSignalSpy>

using namespace editortest;

namespace {

// A box that names no model to use the lines glued to it.
class NoProxyBox : public DRectangle
{
public:
    // The base takes just a position, so setGeometry adds the size.
    NoProxyBox(const QRect& r, DDiagram* d)
        : DRectangle(r.topLeft(), d, nullptr)
    {
        setGeometry(r);
    }
    // Null for whatever object asks, which is the case the line code must cope with when it links
    // its begin.
    MVCModel* getProxyUses(const DObject*) override { return nullptr; }
};

} // namespace

// Sends mouse, key and context menu events to the widgets and checks the canvas state they leave.
// Points are given in diagram coordinates and mapped by o.at after zoom and scroll are set;
// offsets added to the result are screen pixels. The drag helper takes the press, a first step and
// the end. Draw modes are plain numbers: 0 is the arrow, 3 the line tool and 4 the rectangle.
class TestCanvasInteraction : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    void pressOnEmptySpaceClearsTheSelection()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        o.canvas->setSelected(a, true);
        // The spy starts after the selection is made, so it sees the clearing alone.
        QSignalSpy selection(o.editor, &DDiagramEditor::signalChangedSelection);
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(400, 300)));
        QVERIFY(!a->selected());
        QCOMPARE(o.canvas->nSelected, 0);
        QCOMPARE(selection.size(), 1);
        // The argument is false once the selection is empty.
        QCOMPARE(selection.at(0).at(0).toBool(), false);
    }

    // Presses with and without Control on selected and unselected shapes.
    void clickSelection_data()
    {
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("firstSelected");
        QTest::addColumn<bool>("expectFirst");
        QTest::addColumn<bool>("expectSecond");
        // Clicks go to the second box in each row; firstSelected tells whether the first was
        // selected before. A plain click replaces the selection, a click with Control adds to it.
        QTest::newRow("plain click on unselected") << false << true << false << true;
        QTest::newRow("control-click adds") << true << true << true << true;
        QTest::newRow("control-click with nothing selected") << true << false << false << true;
    }
    void clickSelection()
    {
        QFETCH(bool, control);
        QFETCH(bool, firstSelected);
        QFETCH(bool, expectFirst);
        QFETCH(bool, expectSecond);
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        DRectangle* b = box(o.diagram.get(), QRect(300, 100, 60, 40));
        if (firstSelected)
            o.canvas->setSelected(a, true);
        QSignalSpy props(o.diagram.get(), &DDiagram::signalObjectProperties);
        QTest::mouseClick(o.viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
            o.at(QPoint(320, 120)));
        QCOMPARE(a->selected(), expectFirst);
        QCOMPARE(b->selected(), expectSecond);
        // A bool converts to 0 or 1, so the sum is the expected count: 1 + 1 = 2 for the row that
        // adds.
        QCOMPARE(o.canvas->nSelected, int(expectFirst) + int(expectSecond));
        // A click reports the clicked shape once, with the property text as first argument and the
        // object as second.
        QCOMPARE(props.size(), 1);
        QCOMPARE(props.at(0).at(1).value<QObject*>(), b);
        QVERIFY(props.at(0).at(0).toString().contains(QStringLiteral("<properties")));
    }

    void controlClickOnSelectedShapeKeepsIt()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        o.canvas->setSelected(a, true);
        // Control does not toggle: a click on a selected shape leaves it selected.
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::ControlModifier, o.at(QPoint(120, 120)));
        QVERIFY(a->selected());
        QCOMPARE(o.canvas->nSelected, 1);
    }

    // A drag moves the selected shapes by the whole way the pointer went from the press, its first
    // step included, at any zoom: at 50 % a screen pixel is two diagram units, at 200 % a half.
    void dragMovesTheWholeWayFromThePress_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("50%") << 0.5;
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
    }
    void dragMovesTheWholeWayFromThePress()
    {
        QFETCH(double, zoom);
        OpenDiagram o;
        o.canvas->setZoom(zoom);
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        DRectangle* b = box(o.diagram.get(), QRect(300, 100, 60, 40));
        o.canvas->setSelected(a, true);
        o.canvas->setSelected(b, true);
        o.diagram->setModified(false);
        QWidget* v = o.viewport();
        const QPoint press = o.at(QPoint(120, 120));
        // Screen distance divided by zoom, cut towards zero by int: at 200 % a way of (120, 30)
        // gives (60, 15), at 50 % it gives (240, 60).
        const auto moved
            = [zoom](const QPoint& screen) { return QPoint(int(screen.x() / zoom), int(screen.y() / zoom)); };
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, press);
        // The first step moves already.
        moveTo(v, press + QPoint(100, 0));
        // The canvas reports movement while the button is down and must have stopped doing so
        // after the release.
        QVERIFY(o.canvas->objectsMoving());
        QCOMPARE(a->boundingRect().topLeft(), QPoint(100, 100) + moved(QPoint(100, 0)));
        moveTo(v, press + QPoint(110, 0));
        moveTo(v, press + QPoint(120, 30));
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, press + QPoint(120, 30));
        // The result is measured from the press and not from the last step, so the steps in
        // between must add up to it without loss.
        QCOMPARE(a->boundingRect().topLeft(), QPoint(100, 100) + moved(QPoint(120, 30)));
        // The second box was not pressed but is selected, so it travels along.
        QCOMPARE(b->boundingRect().topLeft(), QPoint(300, 100) + moved(QPoint(120, 30)));
        QVERIFY(!o.canvas->objectsMoving());
        QVERIFY(!a->moving());
        QVERIFY(o.diagram->getModified());
    }

    void dragAtTwoHundredPercentMovesHalfTheDistance()
    {
        OpenDiagram o;
        o.canvas->setZoom(2.0);
        DRectangle* a = box(o.diagram.get(), QRect(50, 50, 60, 40));
        o.canvas->setSelected(a, true);
        // 43 by 21 screen pixels from the press: 21 by 10 diagram units, truncated.
        drag(o.viewport(), o.at(QPoint(60, 60)), o.at(QPoint(61, 60)), o.at(QPoint(61, 60)) + QPoint(41, 21));
        // One diagram unit is two pixels here, so the way is 2 + 41 = 43 by 21 pixels. Then 50 +
        // 21 = 71 and 50 + 10 = 60.
        QCOMPARE(a->boundingRect().topLeft(), QPoint(71, 60));
    }

    void dragWithModifierMovesNothing_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::newRow("shift") << int(Qt::ShiftModifier);
        QTest::newRow("control") << int(Qt::ControlModifier);
    }
    void dragWithModifierMovesNothing()
    {
        QFETCH(int, modifier);
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        drag(o.viewport(), o.at(QPoint(120, 120)), o.at(QPoint(140, 120)), o.at(QPoint(200, 200)),
            Qt::KeyboardModifiers(modifier));
        QCOMPARE(a->boundingRect().topLeft(), QPoint(100, 100));
        // Besides leaving the box in place, the drag must not turn into a rubber band, as it would
        // from empty space.
        QVERIFY(!o.canvas->bSelecting);
    }

    // The band selects the shapes strictly inside it, whatever the direction of the drag.
    void rubberBand_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("down right") << QPoint(50, 50) << QPoint(400, 300);
        QTest::newRow("up left") << QPoint(400, 300) << QPoint(50, 50);
    }
    void rubberBand()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        OpenDiagram o;
        DRectangle* inside = box(o.diagram.get(), QRect(100, 100, 60, 40));
        DRectangle* hidden = box(o.diagram.get(), QRect(200, 100, 60, 40));
        // In x it runs from 300 to 300 + 101 - 1 = 400, which is the edge of the band, so the box
        // touches it without lying strictly inside. In y it fits, 250 to 289 against 300.
        DRectangle* touching = box(o.diagram.get(), QRect(300, 250, 101, 40));
        DRectangle* outside = box(o.diagram.get(), QRect(500, 100, 60, 40));
        hidden->hide(true);
        QWidget* v = o.viewport();
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, o.at(from));
        // The first step, one pixel each way, is enough to start the band.
        moveTo(v, o.at(from) + QPoint(1, 1));
        QVERIFY(o.canvas->bSelecting);
        QVERIFY(o.canvas->prubberBand->isVisible());
        moveTo(v, o.at(to));
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, o.at(to));
        QVERIFY(inside->selected());
        // Hidden shapes are selected by the band as well, which makes the count 2.
        QVERIFY(hidden->selected());
        QVERIFY(!touching->selected());
        QVERIFY(!outside->selected());
        QCOMPARE(o.canvas->nSelected, 2);
        QVERIFY(!o.canvas->bSelecting);
        QVERIFY(o.canvas->prubberBand->isHidden());
    }

    void drawnBoxReturnsToTheArrow()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        o.canvas->setSelected(a, true);
        o.diagram->setDrawMode(4);
        QVERIFY(!a->selected()); // choosing a tool deselects
        QSignalSpy arrow(o.diagram.get(), &DDiagram::signalSetArrawMode);
        // The press lands on the existing box, so the test also shows that a draw tool wins over
        // selecting and dragging.
        drag(o.viewport(), o.at(QPoint(120, 120)), o.at(QPoint(121, 121)), o.at(QPoint(200, 180)));
        QCOMPARE(o.diagram->getObjects().size(), 2);
        DObject* created = o.diagram->getObjects().last();
        QVERIFY(created->inherits("DRectangle"));
        QVERIFY(created->selected());
        QCOMPARE(o.canvas->nSelected, 1);
        // A box dragged open keeps the size given.
        QCOMPARE(created->boundingRect().topLeft(), QPoint(120, 120));
        // The drag covers 80 units in x. The bounds leave room for some difference, yet rule out
        // the 140 of a box placed by a click.
        QVERIFY(created->boundingRect().width() > 50);
        QVERIFY(created->boundingRect().width() < 100);
        // One box per use of the tool: the next press selects.
        QCOMPARE(o.diagram->getDrawMode(), 0);
        QCOMPARE(arrow.size(), 1);
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(400, 300)));
        QCOMPARE(o.diagram->getObjects().size(), 2);
        QCOMPARE(o.canvas->nSelected, 0);
    }

    // A click with a box tool places a box of a size to work with and gives the arrow back, so a
    // double click makes one box and opens its dialog.
    void clickPlacesABox_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("className");
        // The numbers are draw modes and the names the exact classes they create. Mode 3 is
        // absent, since a line needs a drag.
        QTest::newRow("text") << 1 << "DText";
        QTest::newRow("title") << 2 << "DTitle";
        QTest::newRow("rectangle") << 4 << "DRectangle";
        QTest::newRow("ellipse") << 5 << "DEllipse";
        QTest::newRow("image") << 6 << "DImage";
    }

    void clickPlacesABox()
    {
        QFETCH(int, mode);
        QFETCH(QString, className);
        OpenDiagram o;
        o.diagram->setDrawMode(mode);
        o.diagram->setModified(false);
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(120, 110)));
        QCOMPARE(o.diagram->getObjects().size(), 1);
        DObject* placed = o.diagram->getObjects().first();
        // The name is compared exactly, so a derived class would not pass as it would with
        // inherits.
        QCOMPARE(QString::fromLatin1(placed->metaObject()->className()), className);
        QCOMPARE(placed->boundingRect(), QRect(120, 110, 140, 80));
        QCOMPARE(o.diagram->getDrawMode(), 0);
        QVERIFY(o.diagram->getModified());

        // The first click used the tool up, so it is chosen again.
        o.diagram->setDrawMode(mode);
        ModalSeam::ScriptedAnswers answers;
        // The queued rejection answers the dialog that the double click opens, so the test does
        // not wait for a user.
        answers.push(ModalSeam::Answer::reject());
        // The first press places the box and gives the arrow back, so the second finds a shape to
        // open. The point lies off the first box, which ends at x 259 and y 189.
        doubleClick(o.viewport(), o.at(QPoint(400, 300)));
        QCOMPARE(o.diagram->getObjects().size(), 2);
        QCOMPARE(o.diagram->getObjects().last()->boundingRect(), QRect(400, 300, 140, 80));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindDialog);
    }

    void snappedCreationLandsOnGridLines()
    {
        OpenDiagram o;
        o.canvas->setSnap(true);
        o.diagram->setDrawMode(4);
        // 80 is 19 from 61 and 31 from 111, so x goes down; 90 is 29 from 61 and 21 from 111, so y
        // goes up.
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(80, 90)));
        // grid lines lie at 11 + k * 50: 80 snaps to 61, 90 to 111
        QCOMPARE(o.diagram->getObjects().last()->boundingRect().topLeft(), QPoint(61, 111));
    }

    // A line drawn from one box to another is glued at both ends and used by the first box;
    // drawn back onto the same box it bulges below it.
    void drawnLineGluesAndLinks_data()
    {
        QTest::addColumn<bool>("sameBox");
        QTest::newRow("two boxes") << false;
        QTest::newRow("loop") << true;
    }
    void drawnLineGluesAndLinks()
    {
        QFETCH(bool, sameBox);
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 100, 60), QStringLiteral("A"));
        DRectangle* b = box(o.diagram.get(), QRect(400, 100, 100, 60), QStringLiteral("B"));
        o.diagram->setDrawMode(3);
        QWidget* v = o.viewport();
        const QPoint start = o.at(QPoint(150, 130));
        // For the loop the end is a different point of the same box, x 100 to 199 and y 100 to
        // 159, so the line has some length when it is released.
        const QPoint end = sameBox ? o.at(QPoint(180, 140)) : o.at(QPoint(450, 130));
        moveTo(v, start, Qt::NoButton); // hover shows the glue target
        QCOMPARE(o.canvas->pobjectHighlight, a);
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, start);
        moveTo(v, start + QPoint(2, 0));
        moveTo(v, end);
        QCOMPARE(o.canvas->pobjectHighlight, sameBox ? static_cast<DObject*>(a) : b);
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, end);
        QVERIFY(!o.canvas->pobjectHighlight);
        auto* l = qobject_cast<DLine*>(o.diagram->getObjects().last());
        QVERIFY(l);
        QVERIFY(l->getHandleBegin()->sink);
        QCOMPARE(l->getHandleBegin()->sink->getParent(), a);
        QVERIFY(l->getHandleEnd()->sink);
        QCOMPARE(l->getHandleEnd()->sink->getParent(), sameBox ? static_cast<DObject*>(a) : b);
        // Just the begin makes a link, so the count is 1 even though both ends are glued.
        QCOMPARE(int(l->listUsedBy.size()), 1);
        QCOMPARE(l->listUsedBy.front(), a);
        // A loop needs a bend, hence two segments; between two boxes one straight segment does.
        QCOMPARE(l->getSegmentsCnt(), sameBox ? 2 : 1);
        // The bottom must reach 215 or more, well past the box's own bottom edge at 159.
        if (sameBox)
            QVERIFY(l->boundingRect().bottom() >= 130 + 90 - 5);
    }

    // Moving a linked line's begin onto a box that names no user drops the old link and reports.
    void boxWithoutProxyIsReportedAndLinksNothing()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 100, 60));
        box(o.diagram.get(), QRect(400, 100, 100, 60));
        // Placed at y 300 to 359, clear of the other two, so that the later drag to (150, 330)
        // ends inside it.
        new NoProxyBox(QRect(100, 300, 100, 60), o.diagram.get());
        o.diagram->setDrawMode(3);
        QWidget* v = o.viewport();
        moveTo(v, o.at(QPoint(150, 130)), Qt::NoButton);
        drag(v, o.at(QPoint(150, 130)), o.at(QPoint(152, 130)), o.at(QPoint(450, 130)));
        auto* l = qobject_cast<DLine*>(o.diagram->getObjects().last());
        QCOMPARE(l->listUsedBy.front(), a);
        // In arrow mode the next drag takes hold of the handle instead of drawing a line.
        o.diagram->slotSetDrawModeArrow();
        // The handler is a shared instance whose count may already be above 0, so the test
        // compares with the value before the drag.
        const int before = ExceptionHandler::instance()->getFailureCount();
        // Read from the handle, not from the drawing point, because gluing may have shifted the
        // end.
        const QPoint beginAt = o.at(l->getHandleBegin()->getPoint());
        drag(v, beginAt, beginAt + QPoint(1, 0), o.at(QPoint(150, 330)));
        // The line is glued to the box all the same; what fails is the link.
        QVERIFY(l->getHandleBegin()->sink);
        QVERIFY(l->listUsedBy.empty());
        // The old link is cut on both sides: the line names no user and box a no longer lists the
        // line.
        QVERIFY(a->listUses.empty());
        QCOMPARE(ExceptionHandler::instance()->getFailureCount(), before + 1);
        QVERIFY(ExceptionHandler::instance()->getLastReport().contains(QStringLiteral("stopHandle1")));
    }

    void draggingTheGluedBeginAwayDropsTheLink()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 100, 60));
        DRectangle* b = box(o.diagram.get(), QRect(400, 100, 100, 60));
        o.diagram->setDrawMode(3);
        QWidget* v = o.viewport();
        moveTo(v, o.at(QPoint(150, 130)), Qt::NoButton);
        drag(v, o.at(QPoint(150, 130)), o.at(QPoint(152, 130)), o.at(QPoint(450, 130)));
        auto* l = qobject_cast<DLine*>(o.diagram->getObjects().last());
        QCOMPARE(int(l->listUsedBy.size()), 1);
        o.diagram->slotSetDrawModeArrow();
        // drag the end off box b onto empty space: unglued, the link follows the begin and stays
        const QPoint endAt = o.at(l->getHandleEnd()->getPoint());
        drag(v, endAt, endAt + QPoint(1, 0), o.at(QPoint(450, 300)));
        QVERIFY(!l->getHandleEnd()->sink);
        QCOMPARE(int(l->listUsedBy.size()), 1);
        // drag the begin off box a: the link goes
        const QPoint beginAt = o.at(l->getHandleBegin()->getPoint());
        drag(v, beginAt, beginAt + QPoint(1, 0), o.at(QPoint(150, 400)));
        QVERIFY(!l->getHandleBegin()->sink);
        QVERIFY(l->listUsedBy.empty());
        QVERIFY(a->listUses.empty());
        Q_UNUSED(b);
    }

    // A glue target deleted while it is highlighted is let go of, not touched.
    void deletedGlueTargetIsForgotten()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 100, 60));
        o.diagram->setDrawMode(3);
        moveTo(o.viewport(), o.at(QPoint(150, 130)), Qt::NoButton);
        QCOMPARE(o.canvas->pobjectHighlight, a);
        o.diagram->slotDelete(a, false);
        // This move makes the canvas replace its highlight, the point at which it would touch the
        // deleted box if it still held the pointer.
        moveTo(o.viewport(), o.at(QPoint(300, 300)), Qt::NoButton);
        QVERIFY(!o.canvas->pobjectHighlight);
        drag(o.viewport(), o.at(QPoint(300, 300)), o.at(QPoint(320, 300)), o.at(QPoint(400, 300)));
        auto* l = qobject_cast<DLine*>(o.diagram->getObjects().last());
        QVERIFY(l);
        // With no glue target under the press, the new line starts unglued.
        QVERIFY(!l->getHandleBegin()->sink);
    }

    // A line tool draws one line and gives the arrow back; a press and release on one spot draws
    // nothing and leaves the diagram as it was.
    void lineToolDrawsOneLine_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("lines");
        // The line count doubles as the expected number of selected shapes, and a count above 0 as
        // the expected modified flag.
        QTest::newRow("drawn") << QPoint(400, 300) << 1;
        QTest::newRow("one spot") << QPoint(300, 300) << 0;
    }
    void lineToolDrawsOneLine()
    {
        QFETCH(QPoint, to);
        QFETCH(int, lines);
        OpenDiagram o;
        o.diagram->setModified(false);
        o.diagram->setDrawMode(3);
        QSignalSpy arrow(o.diagram.get(), &DDiagram::signalSetArrawMode);
        QTest::mousePress(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(300, 300)));
        // For the row on one spot no move event is sent, so the release follows straight after the
        // press.
        if (to != QPoint(300, 300))
            moveTo(o.viewport(), o.at(to));
        QTest::mouseRelease(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(to));
        QCOMPARE(o.diagram->getObjects().size(), lines);
        QCOMPARE(o.canvas->nSelected, lines);
        QCOMPARE(o.diagram->getDrawMode(), 0);
        // The arrow comes back even when nothing was drawn.
        QCOMPARE(arrow.size(), 1);
        QCOMPARE(o.diagram->getModified(), lines > 0);
        if (lines)
            QCOMPARE(qobject_cast<DLine*>(o.diagram->getObjects().first())->getHandleEnd()->getPoint(), to);
        // The next click selects instead of drawing.
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(100, 400)));
        QCOMPARE(o.diagram->getObjects().size(), lines);
    }

    void arrowKeysMoveByAGridCell_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("dx");
        // At 100 % a key moves 50 units, with Shift 1. At 200 % a single pixel is half a unit,
        // which truncates to 0, so Shift moves nothing there.
        QTest::newRow("100%") << 1.0 << false << 50;
        QTest::newRow("110%") << 1.1 << false << 49;
        QTest::newRow("shift at 100%") << 1.0 << true << 1;
        QTest::newRow("shift at 200%") << 2.0 << true << 0;
    }
    void arrowKeysMoveByAGridCell()
    {
        QFETCH(double, zoom);
        QFETCH(bool, shift);
        QFETCH(int, dx);
        OpenDiagram o;
        o.canvas->setZoom(zoom);
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        // The keys move shapes after one was pressed with the mouse; selecting by code would not
        // do.
        QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(120, 120)));
        // Shift is sent as a key of its own, down before the arrow and up after it, since the
        // arrow event itself carries no modifier.
        if (shift)
            QTest::keyPress(o.canvas, Qt::Key_Shift);
        QTest::keyClick(o.canvas, Qt::Key_Right);
        if (shift)
            QTest::keyRelease(o.canvas, Qt::Key_Shift);
        QCOMPARE(a->boundingRect().left(), 100 + dx);
        QVERIFY(!o.canvas->objectsMoving());
    }

    void arrowKeysWithoutPressedShapeOnlyScroll()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        // Selected by code, so no shape counts as pressed and the key has nothing to move.
        o.canvas->setSelected(a, true);
        o.diagram->setModified(false);
        QTest::keyClick(o.canvas, Qt::Key_Down);
        QCOMPARE(a->boundingRect().top(), 100);
        QVERIFY(!o.diagram->getModified());
    }

    void hoverShowsNameAndCoordinates()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40), QStringLiteral("Customer"));
        o.canvas->setSelected(a, true);
        QSignalSpy status(o.canvas, &DDiagramEditorCanvas::signalMessageStatus);
        const QPoint over = o.at(QPoint(120, 120));
        moveTo(o.viewport(), over, Qt::NoButton);
        // One move sends two messages, first the name and then the coordinates.
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("Customer"));
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("%1,%2").arg(over.x()).arg(over.y()));
        QCOMPARE(o.viewport()->cursor().shape(), Qt::UpArrowCursor);
        moveTo(o.viewport(), o.at(QPoint(500, 400)), Qt::NoButton);
        // Index 2 is the first message of the second move: over empty space the name is empty,
        // which replaces the old one.
        QCOMPARE(status.at(2).at(0).toString(), QString());
        QCOMPARE(o.canvas->stringUnderPoint(QPoint(120, 120)), QStringLiteral("Customer"));
    }

    // A double click opens the properties of the shape under it, or of the diagram on empty space;
    // only an accepted dialog marks the diagram modified.
    void doubleClickOpensPropertiesAndModifiesWhenAccepted_data()
    {
        QTest::addColumn<bool>("onShape");
        QTest::addColumn<bool>("accept");
        QTest::newRow("empty space, cancelled") << false << false;
        QTest::newRow("empty space, accepted") << false << true;
        QTest::newRow("shape, cancelled") << true << false;
        QTest::newRow("shape, accepted") << true << true;
    }

    void doubleClickOpensPropertiesAndModifiesWhenAccepted()
    {
        QFETCH(bool, onShape);
        QFETCH(bool, accept);
        OpenDiagram o;
        box(o.diagram.get(), QRect(100, 100, 60, 40));
        ModalSeam::ScriptedAnswers answers;
        // Without a scripted answer the dialog counts as cancelled, so the other rows queue
        // nothing and still see one request.
        if (accept)
            answers.push(ModalSeam::Answer::accept());
        o.diagram->setModified(false);
        QTest::mouseDClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(onShape ? QPoint(130, 120) : QPoint(300, 300)));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindDialog);
        QCOMPARE(o.diagram->getModified(), accept);
    }

    void rightClickInDrawModeReturnsToSelection()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        o.diagram->setDrawMode(4);
        // The order matters: choosing a tool deselects, so the box is selected afterwards.
        o.canvas->setSelected(a, true);
        QSignalSpy arrow(o.diagram.get(), &DDiagram::signalSetArrawMode);
        QContextMenuEvent e(QContextMenuEvent::Mouse, o.at(QPoint(400, 300)),
            o.viewport()->mapToGlobal(o.at(QPoint(400, 300))));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(o.viewport(), &e);
        QCOMPARE(o.diagram->getDrawMode(), 0);
        QCOMPARE(arrow.size(), 1);
        QVERIFY(a->selected());
        QVERIFY(o.canvas->pmenuContext);
        o.canvas->pmenuContext->hide();
    }

    void rightClickOnALineShowsItsMenuAtTheDiagramPoint_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("scroll");
        QTest::newRow("unscrolled") << 200 << 0;
        // The segment is looked for where the pointer is in the diagram, scrolled as it is.
        QTest::newRow("scrolled down") << 700 << 400;
    }
    void rightClickOnALineShowsItsMenuAtTheDiagramPoint()
    {
        QFETCH(int, y);
        QFETCH(int, scroll);
        OpenDiagram o;
        DLine* l = line(o.diagram.get(), QPoint(100, y), QPoint(400, y));
        o.canvas->setSelected(l, true);
        o.canvas->verticalScrollBar()->setValue(scroll);
        // A scroll bar clamps its value to its range, so this makes sure the view really stands at
        // 400 and the row tests a scrolled canvas.
        QCOMPARE(o.canvas->verticalScrollBar()->value(), scroll);
        // Mapped after scrolling, because the viewport point depends on it.
        const QPoint at = o.at(QPoint(250, y));
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, o.viewport()->mapToGlobal(at));
        QApplication::sendEvent(o.viewport(), &e);
        QCOMPARE(o.canvas->pobject, l);
        // The line has a single segment, so a hit gives index 0.
        QCOMPARE(l->getCurrentSegment(), 0);
        QMenu* menu = l->MVCModel::getContextMenu();
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QVERIFY(texts.contains(QStringLiteral("Add Line Segment...")));
        menu->hide();

        // The selection submenu the canvas hands over is freed by the line, which has no use for
        // it: right-clicking again and again leaves no menus behind on the canvas.
        const auto menusOnCanvas = [&] { return o.viewport()->findChildren<QMenu*>().size(); };
        // Counted after the first right click, so a menu kept from it is part of the baseline.
        const qsizetype before = menusOnCanvas();
        for (int i = 0; i < 3; ++i) {
            QContextMenuEvent again(QContextMenuEvent::Mouse, at, o.viewport()->mapToGlobal(at));
            QApplication::sendEvent(o.viewport(), &again);
            l->MVCModel::getContextMenu()->hide();
        }
        QCOMPARE(menusOnCanvas(), before);
    }

    void handleDragResizesABox()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        o.canvas->setSelected(a, true);
        // QRect's bottomRight is the last point inside, (159, 139) here.
        const QPoint corner = o.at(a->boundingRect().bottomRight());
        QVERIFY(o.canvas->handleUnderPoint(corner + QPoint(o.canvas->horizontalScrollBar()->value(), 0)));
        drag(o.viewport(), corner, corner + QPoint(1, 1), corner + QPoint(41, 21));
        QCOMPARE(a->boundingRect().topLeft(), QPoint(100, 100));
        // The corner goes 41 units right and 21 down, which would give about 101 by 61. The lower
        // bounds leave some units for where exactly the handle was grabbed.
        QVERIFY(a->boundingRect().width() >= 95);
        QVERIFY(a->boundingRect().height() >= 55);
    }
};

VT_TEST_MAIN(TestCanvasInteraction)
#include "tst_canvas_interaction.moc"
