// Shapes of a diagram: handles, boxes with their sizers and glue, lines with their points,
// segments, moves and file elements.
#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DRectangle.h"
#include "FGWReport.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QMenu>
#include <QPainter>

namespace {

// Builds the test box through the diagram's own factory and then gives it the rectangle asked for,
// since a new box covers a single pixel. QRect counts inclusively: QRect(0, 0, 100, 50) has its
// right edge at 99 and its bottom at 49, which the expected numbers in the tests rely on.
DRectangle* box(DDiagram* d, const QRect& r)
{
    DRectangle* b = d->getNewDRectangle(r.topLeft());
    b->setGeometry(r);
    return b;
}

// A new line has both points at the start position, so moving the end handle by the difference
// puts it exactly on the second point. Going through moveHandleBy keeps the handle and the line's
// point list in step. Nothing is glued here, even if an end lies on a box; tests call glue
// themselves.
DLine* line(DDiagram* d, const QPoint& from, const QPoint& to)
{
    DLine* l = d->getNewDLine(from);
    l->moveHandleBy(l->getHandleEnd(), to - from);
    return l;
}

// Exact, case-sensitive search that returns the first match in child order, or null when no handle
// has the name. A caller must check the result or know that the name exists, as it does for the
// four sizers of a box.
DHandle* named(DObject* o, const QString& name)
{
    for (DHandle* h : o->getHandles()) {
        if (h->getName() == name)
            return h;
    }
    return nullptr;
}

// Texts of the top-level entries in menu order, with ampersands and dots kept, so an expected text
// must match the label exactly, as in "&Line Color...". Entries of a submenu are not searched.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

// A report that keeps its lines with the font weight each was printed in.
class RecordingReport : public FGWReport
{
public:
    RecordingReport()
        : FGWReport(nullptr)
        , page(400, 400, QImage::Format_RGB32)
    { }
    // Stores the call as text|advance|wrap|weight, for example "customers|1|0|bold". The weight is
    // read at the moment of the call, so the record shows the font that was active for this line.
    // The painter must exist by then, so Begin has to come first.
    void PrintLine(const QString& text, bool advance, bool wrap) override
    {
        lines << QString("%1|%2|%3|%4")
                     .arg(text)
                     .arg(int(advance))
                     .arg(int(wrap))
                     .arg(getPainter()->font().weight() == QFont::Bold ? "bold" : "normal");
    }
    QStringList lines;

protected:
    // The painter needs a device it can write to, while this getter is const; the cast bridges the
    // two. The report owns the image as a member, so the pointer is valid for as long as the
    // report is.
    QPaintDevice* getDevice() const override { return const_cast<QImage*>(&page); }

private:
    QImage page;
};

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it. Shapes are made
// through the diagram, joined with glue, changed with start, step and stop or the handle versions
// of these, and then compared with fixed coordinates. Saving tests call doPreSave first, since
// that hands out the identifiers by which a line names its connect points; reading back takes
// doLoad and then, for lines, doPostLoad to restore the links.
class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, and for functions with a _data partner before each data row.
    // Identifiers, the modified flag and the default text field therefore start afresh every time.
    void init();
    void cleanup();

    void percentHandleOnBox();
    void percentHandleClamped();
    void setPosOnPercentHandleKeepsPlace();
    void absoluteHandle();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending.
    // Renaming one of the two breaks the pairing, and the QFETCH calls then find no columns.
    void handleTypes_data();
    void handleTypes();
    void handleTypeChangeKeepsCursorAndName();
    void handleUnderPoint();

    void newRectangle();
    void resize_data();
    void resize();
    void glueFractions_data();
    void glueFractions();
    void gluedEndFollowsResize();
    void movingVersusStepping();
    void stepOfUnchangedBoxTellsNoLine();
    void deletingBoxUnglues();
    void deletingLineUnglues();
    void connectPointIdentifiers();
    void rectangleElement();
    void rectangleElementReading_data();
    void rectangleElementReading();
    void selectedOnlySinks();
    void rectangleCopy();

    void newLine();
    void lineStepUnglues();
    void lineStepWithMovingBox();
    void lineHandleStep();
    void segmentAdd();
    void segmentRemove_data();
    void segmentRemove();
    void lineContextMenu();
    void intercept();
    void lineElement();
    void middlePointOfFileIsNeverGlued();
    void lineCopies();
    void arrowSettings();

    void commonAttributes();
    void elementWithoutOID();
    void nameAndCommentMarkModified();
    void textField();
    void printing_data();
    void printing();

private:
    // Valid between init and cleanup. The tests leave it alone and delete at most single shapes in
    // it.
    DDiagram* diagram = nullptr;
};

void TestShapes::init()
{
    diagram = new DDiagram(nullptr);
}

// The pointer is reset after the delete, so that nothing can reach the old diagram between two
// tests.
void TestShapes::cleanup()
{
    delete diagram;
    diagram = nullptr;
}

// ---- handles ----------------------------------------------------------------------------------

void TestShapes::percentHandleOnBox()
{
    DRectangle* b = box(diagram, QRect(QPoint(10, 20), QPoint(109, 69)));
    // Fractions 0, 0 place the handle on the top left corner of the box, at (10, 20). Its square
    // is six pixels wide and reaches from two pixels before the point to three after it, which
    // gives 8 to 13 and 18 to 23.
    DHandle* h = new DHandle(b, diagram, 0.0f, 0.0f, nullptr, DHandle::handleConnectPoint);
    QCOMPARE(h->getRect(), QRect(QPoint(8, 18), QPoint(13, 23)));
    QCOMPARE(h->getPoint(), QPoint(10, 20));
    QVERIFY(h->getRelative());
    QCOMPARE(h->getParent(), b);
}

void TestShapes::percentHandleClamped()
{
    DRectangle* b = box(diagram, QRect(QPoint(10, 20), QPoint(109, 69)));
    DHandle* h = new DHandle(b, diagram, 0.0f, 0.5f, nullptr, DHandle::handleConnectPoint);
    // The box is 100 wide and the handle starts at x 10. A step of -150 would lead to the fraction
    // -1.5, but the fraction stops at -1, so the handle ends at 10 - 100 = -90.
    h->step(QPoint(-150, 0));
    QCOMPARE(h->getPoint().x(), 10 - 100);
    QCOMPARE(h->getPercentX(), -100.0f / 100.0f);
}

void TestShapes::setPosOnPercentHandleKeepsPlace()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DHandle* h = new DHandle(b, diagram, 0.5f, 0.5f, nullptr, DHandle::handleConnectPoint);
    const QPoint before = h->getPoint();
    // A handle placed by fractions takes its position from the parent's box, so setPos with an
    // absolute point has no effect on it. Handles with an absolute place behave differently, as
    // absoluteHandle shows.
    h->setPos(QPoint(5, 5));
    QCOMPARE(h->getPoint(), before);
}

void TestShapes::absoluteHandle()
{
    DLine* l = diagram->getNewDLine(QPoint(10, 20));
    // The ends of a line hold an absolute position: moveBy adds to it, (10, 20) plus (5, -5)
    // giving (15, 15), and setPos replaces it.
    DHandle* h = l->getHandleBegin();
    QCOMPARE(h->getRect(), QRect(QPoint(8, 18), QPoint(13, 23)));
    h->moveBy(QPoint(5, -5));
    QCOMPARE(h->getPoint(), QPoint(15, 15));
    h->setPos(QPoint(40, 40));
    QCOMPARE(h->getPoint(), QPoint(40, 40));
    // A handle that follows another keeps its offset from that handle's centre.
    DHandle* follower = new DHandle(l, diagram, h, QPoint(10, 0), "Role", DHandle::handleIntermediate);
    QCOMPARE(follower->getPoint(), QPoint(50, 40));
    // For a follower, setPos rewrites the offset and leaves the leading handle where it is: (40,
    // 60) minus the leader's (40, 40) gives (0, 20).
    follower->setPos(QPoint(40, 60));
    QCOMPARE(follower->getOffset(), QPoint(0, 20));
    // The test moves the leader first and then steps the follower, whose place is worked out from
    // the leader's new centre: (41, 41) plus the offset (0, 20) gives (41, 61).
    h->moveBy(QPoint(1, 1));
    follower->step();
    QCOMPARE(follower->getPoint(), QPoint(41, 61));
}

// The type and connect type columns hold plain numbers, so the table fixes the values of the
// enumerators as well as the cursor and name each type brings. Reordering the enumeration makes
// rows fail even if the code uses names throughout. Begin and end are the two types that bring a
// name of their own.
void TestShapes::handleTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("connectType");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("name");

    QTest::newRow("begin") << 0 << 1 << int(Qt::SizeAllCursor) << "Begin";
    QTest::newRow("end") << 1 << 1 << int(Qt::SizeAllCursor) << "End";
    QTest::newRow("label") << 2 << 0 << int(Qt::SizeAllCursor) << "";
    QTest::newRow("vertical") << 3 << 0 << int(Qt::SizeVerCursor) << "";
    QTest::newRow("horizontal") << 4 << 0 << int(Qt::SizeHorCursor) << "";
    QTest::newRow("bdiag") << 5 << 0 << int(Qt::SizeBDiagCursor) << "";
    QTest::newRow("fdiag") << 6 << 0 << int(Qt::SizeFDiagCursor) << "";
    QTest::newRow("sizer") << 7 << 0 << int(Qt::SizeAllCursor) << "";
    QTest::newRow("connect point") << 8 << 2 << int(Qt::ArrowCursor) << "";
}

void TestShapes::handleTypes()
{
    QFETCH(int, type);
    QFETCH(int, connectType);
    QFETCH(int, cursor);
    QFETCH(QString, name);
    DRectangle* b = box(diagram, QRect(0, 0, 10, 10));
    // This constructor takes a point instead of fractions, so the handle is not relative. The null
    // name leaves it to the type to supply one, such as "Begin" for type 0.
    DHandle* h = new DHandle(b, diagram, QPoint(0, 0), nullptr, DHandle::HandleType(type));
    QCOMPARE(int(h->getHandleType()), type);
    QCOMPARE(int(h->getHandleConnectType()), connectType);
    QCOMPARE(int(h->getCursor().shape()), cursor);
    QCOMPARE(h->getName(), name);
    QVERIFY(!h->getRelative());
}

void TestShapes::handleTypeChangeKeepsCursorAndName()
{
    DRectangle* b = box(diagram, QRect(0, 0, 10, 10));
    DHandle* h = new DHandle(b, diagram, QPoint(0, 0), nullptr, DHandle::handleBegin);
    // The connect type follows the new handle type, but the cursor and the name given at
    // construction stay. Code that turns one kind of handle into another has to set these two
    // itself if it wants them changed.
    h->setHandleType(DHandle::handleConnectPoint);
    QCOMPARE(h->getHandleConnectType(), DHandle::connectSink);
    QCOMPARE(h->getCursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(h->getName(), QString("Begin"));
}

void TestShapes::handleUnderPoint()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    // On a box 100 wide the fractions 0.5 and 0.52 give x 50 and x 52. The squares, 48 to 53 and
    // 50 to 55, overlap at x 51, and each search that accepts both handles must return the one
    // created later.
    DHandle* first = new DHandle(b, diagram, 0.5f, 0.5f, nullptr, DHandle::handleConnectPoint);
    DHandle* second = new DHandle(b, diagram, 0.52f, 0.5f, nullptr, DHandle::handleConnectPoint);
    const QPoint p(51, 25); // inside both squares
    QVERIFY(first->getRect().contains(p) && second->getRect().contains(p));

    QCOMPARE(b->handleUnderPoint(p), nullptr); // not selected
    // Asking for a connect type finds the handle although the box is not selected. This lets a
    // line end search for a connect point on any box, while the plain search, meant for grabbing
    // handles, needs the selection.
    QCOMPARE(b->handleUnderPoint(p, DHandle::connectSink), second);
    QCOMPARE(b->handleUnderPoint(p, DHandle::connectSink, DHandle::handleConnectPoint), second);
    QCOMPARE(b->handleUnderPoint(p, DHandle::connectSource), nullptr);
    b->select(true);
    QCOMPARE(b->handleUnderPoint(p), second);
    QCOMPARE(b->handleUnderPoint(QPoint(30, 30)), nullptr);

    second->setOID(7);
    // Lookup by identifier gives null for an unknown number, so callers have to check the result.
    QCOMPARE(b->handle(7), second);
    QCOMPARE(b->handle(8), nullptr);
    // The hit test uses the inclusive edge: (99, 49) is the last pixel of the box and (100, 49) is
    // already outside.
    QVERIFY(b->objectUnderPoint(QPoint(99, 49)));
    QVERIFY(!b->objectUnderPoint(QPoint(100, 49)));
}

// ---- rectangles and glue -------------------------------------------------------------------------

void TestShapes::newRectangle()
{
    DRectangle* b = diagram->getNewDRectangle(QPoint(10, 20));
    // Both corners lie on the same pixel. With inclusive edges that is a width and height of 1,
    // which is also what the saved element says further down.
    QCOMPARE(b->getGeometry(), QRect(QPoint(10, 20), QPoint(10, 20)));
    QVERIFY(!b->connector());
    QStringList names;
    for (DHandle* h : b->getHandles()) {
        names << h->getName();
        QCOMPARE(h->getHandleType(), DHandle::handleSizeAll);
    }
    // The order of the sizers is part of the check, not just the set of names.
    QCOMPARE(names, QStringList({"TopLeft", "TopRight", "BottomLeft", "BottomRight"}));
    // A new shape has no identifier yet. It stays 0 until doPreSave, a load or an explicit setOID
    // supplies one.
    QCOMPARE(b->getOID(), 0);

    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    // Saves without a preceding doPreSave, which is enough here because geometry and the absence
    // of sink children do not depend on identifiers.
    const QDomElement e = b->doSave(&doc, &root, false);
    QCOMPARE(e.tagName(), QString("DRectangle"));
    QCOMPARE(e.attribute("x"), QString("10"));
    QCOMPARE(e.attribute("y"), QString("20"));
    QCOMPARE(e.attribute("width"), QString("1"));
    QCOMPARE(e.attribute("height"), QString("1"));
    QVERIFY(e.firstChildElement("sink").isNull());
}

// Each row starts from a box of 100 by 50 at the origin and lists the pointer steps and the final
// edges. A width or height of 0 is still accepted, so the right edge may reach left - 1; a step
// that would go below that is dropped as a whole.
void TestShapes::resize_data()
{
    QTest::addColumn<QString>("sizer");
    QTest::addColumn<QList<QPoint>>("steps");
    QTest::addColumn<QRect>("geometry");

    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    QTest::newRow("bottom-right to width 0") << "BottomRight" << QList<QPoint> {{-100, 0}} << r(0, 0, -1, 49);
    // The first step takes the right edge from 99 to -1, width 0. One more pixel would make the
    // width -1, so the second step leaves the box as it is.
    QTest::newRow("bottom-right past width 0 is ignored")
        << "BottomRight" << QList<QPoint> {{-100, 0}, {-1, 0}} << r(0, 0, -1, 49);
    // Moving the left edge to 150 would pass the right edge at 99. The vertical part of 10 would
    // be possible alone, yet it is dropped too, so the top stays at 0.
    QTest::newRow("top-left past the right side, y part too")
        << "TopLeft" << QList<QPoint> {{150, 10}} << r(0, 0, 99, 49);
    QTest::newRow("top-left inwards") << "TopLeft" << QList<QPoint> {{10, 5}} << r(10, 5, 99, 49);
    QTest::newRow("top-right out") << "TopRight" << QList<QPoint> {{20, -10}} << r(0, -10, 119, 49);
    QTest::newRow("bottom-left") << "BottomLeft" << QList<QPoint> {{-5, 7}} << r(-5, 0, 99, 56);
    QTest::newRow("bottom-right to height 0") << "BottomRight" << QList<QPoint> {{0, -50}} << r(0, 0, 99, -1);
    // One pixel more than the row before: the bottom would become 49 - 51 = -2, height -1, so the
    // step is ignored and the height stays 50.
    QTest::newRow("bottom-right past height 0")
        << "BottomRight" << QList<QPoint> {{0, -51}} << r(0, 0, 99, 49);
    // A dropped step leaves no remainder behind. The second step counts from the unchanged left
    // edge at 0, giving 20 and not 220.
    QTest::newRow("ignored step, next step starts again")
        << "TopLeft" << QList<QPoint> {{200, 0}, {20, 0}} << r(20, 0, 99, 49);
}

void TestShapes::resize()
{
    QFETCH(QString, sizer);
    QFETCH(QList<QPoint>, steps);
    QFETCH(QRect, geometry);
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DHandle* h = named(b, sizer);
    QVERIFY(h);
    // A resize is bracketed by handleStart and handleStop, and the moving state holds exactly
    // between them, which the two checks confirm.
    b->handleStart(h);
    QVERIFY(b->moving());
    for (const QPoint& d : steps)
        b->handleStep(h, d);
    b->handleStop(h);
    QVERIFY(!b->moving());
    QCOMPARE(b->getGeometry(), geometry);
    // The sizers sit on the corners of the normalised box.
    QCOMPARE(named(b, "TopLeft")->getPoint(), b->boundingRect().topLeft());
}

// The fraction is the distance from the left or top edge divided by the full width or height: 99 /
// 100 = 0.99 and 49 / 50 = 0.98. The last pixel inside therefore stays just below 1. Points one
// pixel outside the box do not glue, and their fraction columns go unread.
void TestShapes::glueFractions_data()
{
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<bool>("glued");
    QTest::addColumn<float>("fx");
    QTest::addColumn<float>("fy");

    QTest::newRow("right edge") << QPoint(99, 25) << true << 0.99f << 0.5f;
    QTest::newRow("one pixel right of the edge") << QPoint(100, 25) << false << 0.0f << 0.0f;
    QTest::newRow("top left corner") << QPoint(0, 0) << true << 0.0f << 0.0f;
    QTest::newRow("bottom edge") << QPoint(50, 49) << true << 0.5f << 0.98f;
    QTest::newRow("left of the box") << QPoint(-1, 10) << false << 0.0f << 0.0f;
    QTest::newRow("below the box") << QPoint(10, 50) << false << 0.0f << 0.0f;
}

void TestShapes::glueFractions()
{
    QFETCH(QPoint, end);
    QFETCH(bool, glued);
    QFETCH(float, fx);
    QFETCH(float, fy);
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(300, 300), end);
    DHandle* e = l->getHandleEnd();
    QCOMPARE(e->getPoint(), end);
    // Glues the end if it lies in the box. On success the box gains a connect point at that place;
    // on a miss neither the box nor the line end changes.
    b->glue(e);
    QCOMPARE(e->sink != nullptr, glued);
    QCOMPARE(b->getConnectPoints().size(), glued ? 1 : 0);
    if (!glued)
        return;
    DHandle* cp = b->getConnectPoints().first();
    // The link runs both ways: the line end points to the connect point and the connect point back
    // to the line end. Whatever cuts the link has to clear both sides.
    QCOMPARE(cp->sink, e);
    QCOMPARE(cp->getPercentX(), fx);
    QCOMPARE(cp->getPercentY(), fy);
    QCOMPARE(cp->getHandleConnectType(), DHandle::connectSink);
    QCOMPARE(e->getSinkObject(), b);
    QCOMPARE(cp->getPoint(), end);
    // The connect point comes first in the box's child order.
    QCOMPARE(b->getHandles().first(), cp);
    b->glue(nullptr); // nothing happens
}

void TestShapes::gluedEndFollowsResize()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());
    DHandle* cp = b->getConnectPoints().first();
    QCOMPARE(cp->getPercentX(), 0.5f);

    DHandle* sizer = named(b, "BottomRight");
    b->handleStart(sizer);
    // The width grows from 100 to 200 while the connect point keeps its fraction 0.5, so it moves
    // from x 50 to x 100. The glued line end and the last entry in the line's point list must both
    // follow; the free end stays.
    b->handleStep(sizer, QPoint(100, 0));
    b->handleStop(sizer);
    QCOMPARE(cp->getPoint(), QPoint(100, 25));
    QCOMPARE(l->getHandleEnd()->getPoint(), QPoint(100, 25));
    QCOMPARE(l->getPoints().last(), QPoint(100, 25));
    QCOMPARE(l->getPoints().first(), QPoint(200, 25));
}

void TestShapes::movingVersusStepping()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());

    // moveBy shifts the box and its connect point, from (50, 25) to (60, 35), but does not tell
    // the glued line. A drag with start, step and stop, tried below on a second pair, takes the
    // line end along.
    b->moveBy(QPoint(10, 10));
    QCOMPARE(b->getGeometry(), QRect(10, 10, 100, 50));
    QCOMPARE(l->getHandleEnd()->getPoint(), QPoint(50, 25)); // the line end stays
    QCOMPARE(b->getConnectPoints().first()->getPoint(), QPoint(60, 35));

    DRectangle* c = box(diagram, QRect(0, 100, 100, 50));
    DLine* m = line(diagram, QPoint(200, 125), QPoint(50, 125));
    c->glue(m->getHandleEnd());
    c->start(false);
    c->step(QPoint(10, 10));
    c->stop();
    QCOMPARE(c->getGeometry(), QRect(10, 110, 100, 50));
    QCOMPARE(m->getHandleEnd()->getPoint(), QPoint(60, 135)); // the line end follows
    QCOMPARE(m->getPoints().last(), QPoint(60, 135));
    // The end has moved from (50, 125) to (60, 135) and must still be glued afterwards.
    QVERIFY(m->getHandleEnd()->sink);
}

void TestShapes::stepOfUnchangedBoxTellsNoLine()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());
    // Steps the connect point without any change to the box. Its place, worked out again from the
    // same geometry, is the same, so the line's end must not shift.
    b->getConnectPoints().first()->step();
    QCOMPARE(l->getPoints().last(), QPoint(50, 25));
}

void TestShapes::deletingBoxUnglues()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());
    // The connect point goes with the box, so the line end has to drop its pointer to it.
    // Otherwise the checks below, and any later step of the line, would read a deleted handle.
    delete b;
    QCOMPARE(l->getHandleEnd()->sink, nullptr);
    QCOMPARE(l->getHandleEnd()->getSinkOID(), 0);
    QCOMPARE(l->getHandleEnd()->getSinkObjectOID(), 0);
}

void TestShapes::deletingLineUnglues()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());
    QCOMPARE(b->getConnectPoints().size(), 1);
    // The identifiers are set after gluing on purpose: the line end asks its connect point and the
    // box for them at the time of the call and holds no copy, so it answers 3 and 9.
    b->getConnectPoints().first()->setOID(3);
    b->setOID(9);
    QCOMPARE(l->getHandleEnd()->getSinkOID(), 3);
    QCOMPARE(l->getHandleEnd()->getSinkObjectOID(), 9);
    QCOMPARE(b->getConnectPoints().first()->getSinkOID(), 0); // a connect point answers 0
    delete l;
    // A connect point exists for the sake of its line end. When the line is deleted the point is
    // removed from the box, which leaves the four sizers.
    QCOMPARE(b->getConnectPoints().size(), 0);
    QCOMPARE(b->getHandles().size(), 4);
}

void TestShapes::connectPointIdentifiers()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l1 = line(diagram, QPoint(200, 10), QPoint(10, 10));
    DLine* l2 = line(diagram, QPoint(200, 20), QPoint(20, 20));
    DLine* l3 = line(diagram, QPoint(200, 30), QPoint(30, 30));
    b->glue(l1->getHandleEnd());
    b->glue(l2->getHandleEnd());
    l3->getHandleEnd(); // glued later, with an identifier of its own
    b->glue(l3->getHandleEnd());
    // One connect point gets its identifier by hand before doPreSave, to show that existing
    // identifiers are kept and only points with 0 receive a new one.
    l3->getHandleEnd()->sink->setOID(50);
    b->doPreSave();
    QVERIFY(b->getOID() >= 1);
    QSet<int> seen;
    for (DHandle* cp : b->getConnectPoints()) {
        QVERIFY(cp->getOID() >= 1);
        seen.insert(cp->getOID());
    }
    // The set drops duplicates, so three entries for three connect points prove that the
    // identifiers differ.
    QCOMPARE(seen.size(), 3);
    QVERIFY(seen.contains(50));
    for (DHandle* h : b->getHandles()) {
        if (h->getHandleConnectType() != DHandle::connectSink)
            QCOMPARE(h->getOID(), 0); // sizers get none
    }
}

void TestShapes::rectangleElement()
{
    DRectangle* b = box(diagram, QRect(QPoint(5, 6), QPoint(104, 55)));
    // The end lies 33 pixels right of the box's left edge and 16 below its top: 33 / 100 = 0.33
    // and (22 - 6) / 50 = 0.32, the fractions expected in the sink element.
    DLine* l = line(diagram, QPoint(200, 20), QPoint(38, 22));
    b->glue(l->getHandleEnd());
    b->doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    const QDomElement e = b->doSave(&doc, &root, false);
    QCOMPARE(e.attribute("x"), QString("5"));
    QCOMPARE(e.attribute("width"), QString("100"));
    QCOMPARE(e.attribute("height"), QString("50"));
    const QDomElement sink = e.firstChildElement("sink");
    QVERIFY(!sink.isNull());
    QCOMPARE(sink.attribute("x"), QString("0.33"));
    QCOMPARE(sink.attribute("y"), QString("0.32"));
    QCOMPARE(sink.attribute("OID"), QString::number(b->getConnectPoints().first()->getOID()));

    DRectangle* back = diagram->getNewDRectangle(QPoint(0, 0));
    // doLoad wants a pointer to a non-const element. A QDomElement is a handle, so this copy
    // refers to the same node and not to a second tree.
    QDomElement copy = e;
    QVERIFY(back->doLoad(&copy));
    QCOMPARE(back->getGeometry(), b->getGeometry());
    QCOMPARE(back->getConnectPoints().size(), 1);
    QCOMPARE(back->getConnectPoints().first()->getPoint(), b->getConnectPoints().first()->getPoint());
    // A box reads its connect points as free ones. The link to a line is stored with the line's
    // point, and the line restores it in doPostLoad.
    QCOMPARE(back->getConnectPoints().first()->sink, nullptr);
    // Loading takes over the identifier from the element even though the first box with the same
    // number is still in the diagram.
    QCOMPARE(back->getOID(), b->getOID());
}

// A sink fraction of -1 marks rows that expect no connect point. The first two rows differ in
// attribute order only: reading x must not shrink or stretch a width already read, and both must
// end at 5 + 10 - 1 = 14.
void TestShapes::rectangleElementReading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QPointF>("sinkFractions");

    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    QTest::newRow("x then width") << "<DRectangle OID='1' x='5' width='10' y='0' height='4'/>"
                                  << r(5, 0, 14, 3) << QPointF(-1, -1);
    QTest::newRow("width then x") << "<DRectangle OID='1' width='10' height='4' x='5' y='0'/>"
                                  << r(5, 0, 14, 3) << QPointF(-1, -1);
    // Missing fractions are read as 0.5, which puts the connect point in the middle of the box,
    // here at (50, 25).
    QTest::newRow("sink without fractions")
        << "<DRectangle OID='1' x='0' y='0' width='100' height='50'><sink OID='2'/></DRectangle>"
        << r(0, 0, 99, 49) << QPointF(0.5, 0.5);
    // A width that is not a number counts as 0 and does not make the load fail. The right edge is
    // then 3 + 0 - 1 = 2.
    QTest::newRow("non-numeric width")
        << "<DRectangle OID='1' x='3' y='0' width='wide' height='4'/>" << r(3, 0, 2, 3) << QPointF(-1, -1);
}

void TestShapes::rectangleElementReading()
{
    QFETCH(QString, xml);
    QFETCH(QRect, geometry);
    QFETCH(QPointF, sinkFractions);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomElement e = doc.documentElement();
    DRectangle* b = diagram->getNewDRectangle(QPoint(0, 0));
    QVERIFY(b->doLoad(&e));
    QCOMPARE(b->getGeometry(), geometry);
    if (sinkFractions.x() < 0) {
        QCOMPARE(b->getConnectPoints().size(), 0);
        return;
    }
    QCOMPARE(b->getConnectPoints().size(), 1);
    DHandle* cp = b->getConnectPoints().first();
    QCOMPARE(cp->getPercentX(), float(sinkFractions.x()));
    QCOMPARE(cp->getPercentY(), float(sinkFractions.y()));
    QCOMPARE(cp->getPoint(), QPoint(50, 25));
    QCOMPARE(cp->getOID(), 2);
}

void TestShapes::selectedOnlySinks()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* kept = line(diagram, QPoint(200, 10), QPoint(10, 10));
    DLine* dropped = line(diagram, QPoint(200, 20), QPoint(20, 20));
    b->glue(kept->getHandleEnd());
    b->glue(dropped->getHandleEnd());
    // Runs on the whole diagram so that the box and its connect points have identifiers before
    // they are compared below.
    diagram->doPreSave();
    b->select(true);
    kept->select(true);
    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    // With the last argument true, the box writes a sink only if the line glued to it is selected
    // too. A sink for the unselected line would have no partner in the saved selection. The call
    // with false writes both.
    const QDomElement e = b->doSave(&doc, &root, true);
    QCOMPARE(e.elementsByTagName("sink").count(), 1);
    QCOMPARE(
        e.firstChildElement("sink").attribute("OID"), QString::number(kept->getHandleEnd()->sink->getOID()));
    const QDomElement all = b->doSave(&doc, &root, false);
    QCOMPARE(all.elementsByTagName("sink").count(), 2);
}

void TestShapes::rectangleCopy()
{
    DRectangle* b = box(diagram, QRect(QPoint(20, 10), QPoint(119, 59)));
    DLine* l = line(diagram, QPoint(200, 20), QPoint(70, 35));
    b->glue(l->getHandleEnd());
    b->setName("source");
    b->doPreSave();
    DRectangle* c = diagram->getNewDRectangle(QPoint(0, 0));
    // This overload of doSave copies into another shape instead of an element. doLoad further down
    // does the same in the other direction and must give the same geometry and connect points.
    QVERIFY(b->doSave(c));
    QCOMPARE(c->getName(), QString("source"));
    QCOMPARE(c->getGeometry(), b->boundingRect());
    // The target already has its four sizers from its creation. They must not be copied a second
    // time, so only the connect point is added.
    QCOMPARE(c->getHandles().size(), 5); // its own sizers and the copied connect point
    DHandle* cp = c->getConnectPoints().first();
    QCOMPARE(cp->getOID(), b->getConnectPoints().first()->getOID());
    // The copied connect point has the same identifier and place but holds no line; the line stays
    // glued to the source box.
    QCOMPARE(cp->sink, nullptr);
    QCOMPARE(cp->getPoint(), QPoint(70, 35));

    DRectangle* d = diagram->getNewDRectangle(QPoint(0, 0));
    QVERIFY(d->doLoad(b));
    QCOMPARE(d->getGeometry(), b->boundingRect());
    QCOMPARE(d->getConnectPoints().size(), 1);
}

// ---- lines -------------------------------------------------------------------------------------

void TestShapes::newLine()
{
    DLine* l = diagram->getNewDLine(QPoint(10, 20));
    QVERIFY(l->connector());
    // Even an undragged line has two points, both at the start. The handles match the points by
    // index, and the label handle comes after them as the last one.
    QCOMPARE(l->getPoints(), QPolygon() << QPoint(10, 20) << QPoint(10, 20));
    QCOMPARE(l->getHandles().size(), 3);
    QCOMPARE(l->getHandleBegin()->getName(), QString("Begin"));
    QCOMPARE(l->getHandleBegin()->getHandleType(), DHandle::handleBegin);
    QCOMPARE(l->getHandleBegin()->getPoint(), QPoint(10, 20));
    QCOMPARE(l->getHandleEnd()->getName(), QString("End"));
    QCOMPARE(l->getHandleEnd()->getHandleType(), DHandle::handleEnd);
    QCOMPARE(l->getHandleText()->getHandleType(), DHandle::handleIntermediate);
    // The label is placed by fractions of the line's box, near the middle by default: 0.45 across
    // and 0.5 down.
    QCOMPARE(l->getHandleText()->getPercentX(), 0.45f);
    QCOMPARE(l->getHandleText()->getPercentY(), 0.5f);
    QCOMPARE(l->getHandles().last(), l->getHandleText());
    QCOMPARE(l->getSegmentsCnt(), 1);
    QCOMPARE(l->getRubberBandShape(), 0);
    QCOMPARE(diagram->getNewDRectangle(QPoint())->getRubberBandShape(), 1);
    for (int end = 0; end < 2; ++end) {
        QCOMPARE(l->getArrowType(DLine::enumEOL(end)), 0);
        QCOMPARE(l->getArrowFlags(DLine::enumEOL(end)), 0);
        QCOMPARE(l->getArrowDirection(DLine::enumEOL(end)), 0);
        QCOMPARE(l->getTruncate(DLine::enumEOL(end)), false);
    }
}

void TestShapes::lineStepUnglues()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());
    // Started with false, the line moves alone and the box is not marked as moving. The first step
    // therefore pulls the end off the box, and its connect point goes away, while both points
    // shift by (5, 5).
    l->start(false);
    l->step(QPoint(5, 5));
    l->stop();
    QCOMPARE(l->getHandleEnd()->sink, nullptr);
    QCOMPARE(b->getConnectPoints().size(), 0);
    QCOMPARE(l->getPoints(), QPolygon() << QPoint(205, 30) << QPoint(55, 30));
    QCOMPARE(l->getHandleEnd()->getPoint(), QPoint(55, 30));
}

void TestShapes::lineStepWithMovingBox()
{
    // Dragging a line drags the boxes glued to it along.
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(200, 25), QPoint(50, 25));
    b->glue(l->getHandleEnd());
    // Started with true, the line also starts the boxes glued to it, so box and line are in motion
    // together and the end need not come loose.
    l->start(true);
    QVERIFY(b->moving());
    // Line and box are each stepped once, as in a drag of several shapes. The glued end could be
    // moved by both, by the line itself and by the connect point of the box, but must shift just
    // once: from 50 to 60, not 70.
    for (DObject* o : {static_cast<DObject*>(l), static_cast<DObject*>(b)})
        o->step(QPoint(10, 0));
    l->stop();
    b->stop();
    QVERIFY(l->getHandleEnd()->sink);
    QCOMPARE(b->getGeometry(), QRect(10, 0, 100, 50));
    QCOMPARE(l->getPoints(), QPolygon() << QPoint(210, 25) << QPoint(60, 25));
    QCOMPARE(l->getHandleEnd()->getPoint(), QPoint(60, 25));
}

void TestShapes::lineHandleStep()
{
    DLine* l = line(diagram, QPoint(0, 0), QPoint(100, 0));
    DHandle* text = l->getHandleText();
    const float px = text->getPercentX();
    l->handleStart(l->getHandleEnd());
    QVERIFY(l->moving());
    // The end moves from (100, 0) to (100, 40), so the line's box becomes 40 high. The label keeps
    // its fractions and lands at 0.45 of 100 and half of 40, which is (45, 20).
    l->handleStep(l->getHandleEnd(), QPoint(0, 40));
    l->handleStop(l->getHandleEnd());
    QVERIFY(!l->moving());
    QCOMPARE(l->getPoints().last(), QPoint(100, 40));
    QCOMPARE(text->getPercentX(), px); // the label keeps its fractions on the new box
    QCOMPARE(text->getPoint(), QPoint(45, 20));

    // Dragging the label changes only its fractions.
    l->handleStep(text, QPoint(10, 0));
    QCOMPARE(l->getPoints(), QPolygon() << QPoint(0, 0) << QPoint(100, 40));
    QCOMPARE(text->getPoint(), QPoint(55, 20));
}

void TestShapes::segmentAdd()
{
    // The odd and negative distances show the rounding: the middle (-1.5, 2.5) is cut towards zero
    // and becomes (-1, 2).
    DLine* l = line(diagram, QPoint(0, 0), QPoint(-3, 5));
    l->setCurrentSegment(0);
    DHandle* h = l->segmentAdd();
    QVERIFY(h);
    QCOMPARE(l->getPoints(), QPolygon() << QPoint(0, 0) << QPoint(-1, 2) << QPoint(-3, 5));
    // Point and handle go in at the same index. The code that moves a point by its handle depends
    // on this match, and the label handle stays behind all points.
    QCOMPARE(l->getHandles().at(1), h);
    QCOMPARE(h->getName(), QString());
    QCOMPARE(h->getHandleType(), DHandle::handleSizeAll);
    QCOMPARE(h->getPoint(), QPoint(-1, 2));
    QVERIFY(diagram->getModified());

    // Without a valid current segment nothing is added and null comes back. The line has two
    // segments by now, so 5 is out of range just as -1 is.
    l->setCurrentSegment(-1);
    QCOMPARE(l->segmentAdd(), nullptr);
    l->setCurrentSegment(5);
    QCOMPARE(l->segmentAdd(), nullptr);
}

// The removed column is the index of the point that goes. Normally this is the far end of the
// chosen segment, so segment 1 takes out point 2. For the last segment that would be the line's
// end, so its near point goes instead. A line of two points stays as it is.
void TestShapes::segmentRemove_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("removed"); // -1: nothing

    QTest::newRow("4 points, segment 1") << 4 << 1 << 2;
    QTest::newRow("4 points, last segment") << 4 << 2 << 2;
    QTest::newRow("4 points, first segment") << 4 << 0 << 1;
    QTest::newRow("2 points") << 2 << 0 << -1;
    QTest::newRow("no segment") << 4 << -1 << -1;
}

void TestShapes::segmentRemove()
{
    QFETCH(int, points);
    QFETCH(int, segment);
    QFETCH(int, removed);
    DLine* l = line(diagram, QPoint(0, 0), QPoint(300, 0));
    // Splits the last segment until the line has enough points: 0, 150, 300 and then 0, 150, 225,
    // 300. The current segment is set on every round because the count has grown.
    while (l->getPoints().size() < points) {
        l->setCurrentSegment(l->getSegmentsCnt() - 1);
        l->segmentAdd();
    }
    // Give the points distinct places to see which one goes.
    for (int i = 1; i + 1 < l->getPoints().size(); ++i)
        l->moveHandleBy(l->getHandles().at(i), QPoint(0, 10 * i));
    const QPolygon before = l->getPoints();
    QList<DHandle*> handlesBefore = l->getHandles();
    l->setCurrentSegment(segment);
    l->segmentRemove();
    QPolygon expected = before;
    if (removed >= 0) {
        expected.remove(removed);
        // The same index is taken from the handle list, so the test also proves that the handle
        // belonging to the removed point is the one that disappears. The list still includes the
        // label handle at its end.
        handlesBefore.removeAt(removed);
    }
    QCOMPARE(l->getPoints(), expected);
    QCOMPARE(l->getHandles(), handlesBefore);
    for (int i = 0; i < l->getPoints().size(); ++i)
        QCOMPARE(l->getHandles().at(i)->getPoint(), l->getPoints().at(i));
}

void TestShapes::lineContextMenu()
{
    DLine* l = line(diagram, QPoint(0, 0), QPoint(100, 0));
    // The menu is created without a parent, so the test owns it. The smart pointer deletes it at
    // the end and at each reset; the texts are copied out beforehand.
    std::unique_ptr<QMenu> menu(l->getContextMenu(QPoint(50, 2), nullptr));
    QVERIFY(menu);
    QStringList texts = menuTexts(menu.get());
    QVERIFY(texts.contains("&Line Color..."));
    QVERIFY(texts.contains("Minimize"));
    QVERIFY(texts.contains("Add Line Segment..."));
    QVERIFY(!texts.contains("Remove Line Segment..."));
    // Asking for the menu also sets the current segment, which the segment entries work on. (50,
    // 2) is near enough to the line to hit segment 0, while (50, 40) is not, so there the segment
    // becomes -1 and the add entry is left out.
    QCOMPARE(l->getCurrentSegment(), 0);

    menu.reset(l->getContextMenu(QPoint(50, 40), nullptr));
    texts = menuTexts(menu.get());
    QVERIFY(!texts.contains("Add Line Segment..."));
    QCOMPARE(l->getCurrentSegment(), -1);

    // The menu request off the line left the current segment at -1, and segmentAdd would do
    // nothing with that. With two segments on the line, the remove entry may appear.
    l->setCurrentSegment(0);
    l->segmentAdd();
    menu.reset(l->getContextMenu(QPoint(20, 0), nullptr));
    QVERIFY(menuTexts(menu.get()).contains("Remove Line Segment..."));

    // Minimize and Restore follow the minimised state.
    l->setMinimized(true);
    menu.reset(l->getContextMenu(QPoint(20, 0), nullptr));
    for (QAction* a : menu->actions()) {
        if (a->text() == "Minimize")
            QVERIFY(!a->isEnabled());
        if (a->text() == "Restore")
            QVERIFY(a->isEnabled());
    }
}

void TestShapes::intercept()
{
    DLine* l = diagram->getNewDLine(QPoint());
    const QRect r(0, 0, 100, 50);
    // The start values of (-1, -1) show which results were written. A crossing that is not found
    // leaves its arguments untouched.
    QPoint first(-1, -1), second(-1, -1), s1(-1, -1), e1(-1, -1), s2(-1, -1), e2(-1, -1);
    // The outline is Qt's polygon of the rectangle: its right and bottom sides lie one pixel
    // beyond the last pixel row and column.
    QVERIFY(!l->intercept(r, QPoint(150, 25), QPoint(50, 25), first, second, s1, e1, s2, e2));
    QCOMPARE(first, QPoint(100, 25));
    QCOMPARE(s1, QPoint(100, 0));
    QCOMPARE(e1, QPoint(100, 50));
    QCOMPARE(second, QPoint(-1, -1));
    QCOMPARE(s2, QPoint(-1, -1));

    // The crossings come in the order in which the outline is walked, clockwise from the top left,
    // not by distance from the start. Although this line enters on the left, the right side is met
    // first, so first is x 100 and second x 0.
    QVERIFY(l->intercept(r, QPoint(-50, 25), QPoint(150, 25), first, second, s1, e1, s2, e2));
    QCOMPARE(first, QPoint(100, 25));
    QCOMPARE(second, QPoint(0, 25));
    QCOMPARE(s2, QPoint(0, 50));
    QCOMPARE(e2, QPoint(0, 0));

    QPoint a(-1, -1), b(-1, -1);
    // The shorter overload leaves out the ends of the sides that were hit. With no crossing both
    // points keep their old values.
    QVERIFY(!l->intercept(r, QPoint(200, 200), QPoint(300, 300), a, b));
    QCOMPARE(a, QPoint(-1, -1));
}

void TestShapes::lineElement()
{
    DRectangle* b1 = box(diagram, QRect(0, 0, 100, 50));
    DRectangle* b2 = box(diagram, QRect(300, 0, 100, 50));
    DLine* l = line(diagram, QPoint(50, 25), QPoint(350, 25));
    // Adds a middle point, so that the saved line has one point that is glued to nothing between
    // two glued ends.
    l->setCurrentSegment(0);
    l->segmentAdd();
    b1->glue(l->getHandleBegin());
    b2->glue(l->getHandleEnd());
    l->setArrowType(DLine::eolEnd, DLine::arrowComposed);
    l->setArrowFlag(DLine::eolEnd, DLine::arrowMany);
    l->setTruncate(DLine::eolBegin, true);
    // Has to run after gluing and before saving: it numbers the boxes and the connect points, and
    // the line's points write those numbers as their sink.
    diagram->doPreSave();

    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    QDomElement e = l->doSave(&doc, &root, false);
    QCOMPARE(e.tagName(), QString("DLine"));
    QCOMPARE(e.attribute("EndArrowType"), QString("3"));
    QCOMPARE(e.attribute("EndArrowFlags"), QString("1"));
    QCOMPARE(e.attribute("BeginTruncate"), QString("1"));
    QCOMPARE(e.attribute("EndTruncate"), QString("0"));
    const QDomNodeList points = e.elementsByTagName("point");
    QCOMPARE(points.count(), 3);
    QCOMPARE(points.at(0).toElement().attribute("SinkObjectOID"), QString::number(b1->getOID()));
    QCOMPARE(
        points.at(0).toElement().attribute("SinkOID"), QString::number(l->getHandleBegin()->sink->getOID()));
    // A free point has no sink attribute at all, instead of one with the value 0.
    QVERIFY(!points.at(1).toElement().hasAttribute("SinkOID"));
    QCOMPARE(points.at(2).toElement().attribute("SinkObjectOID"), QString::number(b2->getOID()));
    const QDomElement text = e.firstChildElement("TextHandle");
    QCOMPARE(text.attribute("x"), QString("0.45"));
    QCOMPARE(text.attribute("y"), QString("0.5"));

    DLine* back = diagram->getNewDLine(QPoint());
    QVERIFY(back->doLoad(&e));
    QCOMPARE(back->getPoints(), l->getPoints());
    QCOMPARE(back->getHandles().size(), 4);
    // A middle handle read from an element is named after its index, while one made by segmentAdd
    // has no name.
    QCOMPARE(back->getHandles().at(1)->getName(), QString("1"));
    QCOMPARE(back->getHandleEnd(), back->getHandles().at(2));
    QCOMPARE(back->getHandleText(), back->getHandles().at(3));
    QCOMPARE(back->getArrowType(DLine::eolEnd), int(DLine::arrowComposed));
    QVERIFY(back->getTruncate(DLine::eolBegin));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(back->getHandles().at(i)->getOID(), l->getHandles().at(i)->getOID());
    // After doLoad a line end just remembers the identifiers it read. The pointer stays null until
    // doPostLoad looks up the box, which allows a line to be read before the boxes it is glued to.
    QCOMPARE(back->getHandleBegin()->getLoadedSinkObjectOID(), b1->getOID());
    QCOMPARE(back->getHandleBegin()->sink, nullptr);

    // Re-linking finds the same connect points again once the first line lets go of them.
    for (DHandle* end : {l->getHandleBegin(), l->getHandleEnd()}) {
        // Both directions are cleared by hand. With the pointer of the line end gone, deleting the
        // line below does not take the connect points along, and with theirs gone they count as
        // free for the loaded line.
        end->sink->sink = nullptr;
        end->sink = nullptr;
    }
    delete l;
    back->doPostLoad(false);
    QCOMPARE(back->getHandleBegin()->getSinkObject(), b1);
    QCOMPARE(back->getHandleEnd()->getSinkObject(), b2);
    // Once the link is made, the remembered identifier is set back to 0.
    QCOMPARE(back->getHandleBegin()->getLoadedSinkObjectOID(), 0);
}

// A file whose middle point names a free connect point: the point is not glued to it, and the
// saved line says so, so a second save writes what the first wrote.
void TestShapes::middlePointOfFileIsNeverGlued()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(350, 25), QPoint(50, 25));
    l->setCurrentSegment(0);
    l->segmentAdd();
    b->glue(l->getHandleEnd());
    diagram->doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    QDomElement e = l->doSave(&doc, &root, false);
    QDomElement middle = e.elementsByTagName("point").at(1).toElement();
    QDomElement end = e.elementsByTagName("point").at(2).toElement();
    // Moves the sink attributes from the end point to the middle one. The elements are handles
    // into the tree, so this changes e itself, which is loaded below.
    middle.setAttribute("SinkOID", end.attribute("SinkOID"));
    middle.setAttribute("SinkObjectOID", end.attribute("SinkObjectOID"));
    end.removeAttribute("SinkOID");
    end.removeAttribute("SinkObjectOID");
    // The first line lets go of the connect point, which stays on the box.
    l->getHandleEnd()->sink->sink = nullptr;
    l->getHandleEnd()->sink = nullptr;
    QCOMPARE(b->getConnectPoints().size(), 1);

    DLine* back = diagram->getNewDLine(QPoint());
    QVERIFY(back->doLoad(&e));
    back->doPostLoad(false);
    QCOMPARE(back->getHandles().size(), 4);
    for (DHandle* h : back->getHandles()) {
        QCOMPARE(h->sink, nullptr);
        // The remembered identifier is dropped as well, although no link was made. Otherwise the
        // second save could write it out again.
        QCOMPARE(h->getLoadedSinkOID(), 0);
    }
    const QDomElement again = back->doSave(&doc, &root, false);
    const QDomNodeList points = again.elementsByTagName("point");
    QCOMPARE(points.count(), 3);
    for (int i = 0; i < points.count(); ++i)
        QVERIFY(!points.at(i).toElement().hasAttribute("SinkOID"));
}

void TestShapes::lineCopies()
{
    DRectangle* b = box(diagram, QRect(0, 0, 100, 50));
    DLine* l = line(diagram, QPoint(50, 25), QPoint(350, 25));
    b->glue(l->getHandleBegin());
    // An extra handle with this name tells the two ways of copying apart: doSave into a line
    // leaves it out and doLoad from a line takes it over.
    new DHandle(l, diagram, 0.2f, 0.2f, "texthandle", DHandle::handleIntermediate);
    // Gives the box its identifier, which the copies carry as the remembered sink of their begin
    // handle.
    diagram->doPreSave();

    DLine* saved = diagram->getNewDLine(QPoint());
    QVERIFY(l->doSave(saved));
    QCOMPARE(saved->getPoints(), l->getPoints());
    QCOMPARE(saved->getHandles().size(), 3); // "texthandle" is dropped
    QCOMPARE(saved->getHandleBegin()->sink, nullptr);
    QCOMPARE(saved->getHandleBegin()->getLoadedSinkObjectOID(), b->getOID());

    DLine* loaded = diagram->getNewDLine(QPoint());
    QVERIFY(loaded->doLoad(l));
    QCOMPARE(loaded->getHandles().size(), 4); // "texthandle" is kept
    // A connect point that holds a line end is not shared with a copy.
    loaded->doPostLoad(false);
    QCOMPARE(loaded->getHandleBegin()->sink, nullptr);
    QCOMPARE(l->getHandleBegin()->getSinkObject(), b);
    // Deleting the original takes its connect point along: the copy stays free.
    DLine* copy = diagram->getNewDLine(QPoint());
    // Copied while the original still exists and linked after it is gone. The copy names a connect
    // point that no longer exists by then, and doPostLoad has to cope with the failed lookup.
    QVERIFY(copy->doLoad(l));
    delete l; // lets go of its connect point, which goes with it
    QCOMPARE(b->getConnectPoints().size(), 0);
    copy->doPostLoad(false);
    QCOMPARE(copy->getHandleBegin()->sink, nullptr);
}

void TestShapes::arrowSettings()
{
    DLine* l = diagram->getNewDLine(QPoint());
    QSignalSpy sync(l, &DObject::signalSync);
    l->setArrowType(DLine::eolBegin, DLine::arrowNormal);
    QCOMPARE(sync.count(), 1);
    // An end value outside the known ones still sends the signal but stores nothing: the begin
    // keeps arrowNormal, and reading the unknown end gives the begin's value.
    l->setArrowType(DLine::enumEOL(5), DLine::arrowComposed);
    QCOMPARE(sync.count(), 2);
    QCOMPARE(l->getArrowType(DLine::enumEOL(5)), int(DLine::arrowNormal)); // other ends read the begin
    // Flags add up, unlike the arrow type, which is replaced. Clearing arrowMany leaves
    // arrowOptional set, and the begin's flags are not touched.
    l->setArrowFlag(DLine::eolEnd, DLine::arrowMany);
    l->setArrowFlag(DLine::eolEnd, DLine::arrowOptional);
    l->setClearArrowFlag(DLine::eolEnd, DLine::arrowMany);
    QCOMPARE(l->getArrowFlags(DLine::eolEnd), int(DLine::arrowOptional));
    QCOMPARE(l->getArrowFlags(DLine::eolBegin), 0);
}

// ---- shape base ----------------------------------------------------------------------------------

void TestShapes::commonAttributes()
{
    DRectangle* b = box(diagram, QRect(0, 0, 10, 10));
    QFont font = b->getFont();
    // The element stores bold as yes or no. DemiBold is written as 1 and comes back as Bold, so
    // the exact weight does not survive a save.
    font.setWeight(QFont::DemiBold);
    font.setItalic(true);
    b->setFont(font);
    b->setPenFont(QPen(QColor("#102030")));
    b->setPen(QPen(QColor("#aabbcc"), 3, Qt::DashLine));
    b->setBrush(QBrush(QColor("#010203"), Qt::Dense4Pattern));
    b->setTextField(1);
    b->setMinimized(true);
    b->doPreSave();

    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    QDomElement e = b->doSave(&doc, &root, false);
    QCOMPARE(e.attribute("FontBold"), QString("1"));
    QCOMPARE(e.attribute("FontItalic"), QString("1"));
    QCOMPARE(e.attribute("FontColor"), QString("#102030"));
    QCOMPARE(e.attribute("LineColor"), QString("#aabbcc"));
    QCOMPARE(e.attribute("LineWidth"), QString("3"));
    QCOMPARE(e.attribute("FillColor"), QString("#010203"));
    QCOMPARE(e.attribute("TextField"), QString("1"));
    QCOMPARE(e.attribute("Minimized"), QString("1"));
    QCOMPARE(e.attribute("DefaultsLoaded"), QString("0"));
    QVERIFY(e.hasAttribute("OID"));
    QVERIFY(e.hasAttribute("NextOID"));

    DRectangle* back = diagram->getNewDRectangle(QPoint());
    QVERIFY(back->doLoad(&e));
    QCOMPARE(back->getFont().weight(), QFont::Bold);
    QVERIFY(back->getFont().italic());
    QCOMPARE(back->getPen().style(), Qt::DashLine);
    QCOMPARE(back->getPen().color(), QColor("#aabbcc"));
    QCOMPARE(back->getBrush().style(), Qt::Dense4Pattern);
    QCOMPARE(back->getPenFont().color(), QColor("#102030"));
    QCOMPARE(back->getTextField(), 1);
    QVERIFY(back->isMinimized());
    QVERIFY(!back->getDefaultsLoaded()); // kept across a save
    QCOMPARE(back->getOID(), b->getOID());
    // The same element is loaded again without the attribute, to show that the default for a
    // missing value differs from the 0 written above.
    e.removeAttribute("DefaultsLoaded");
    QVERIFY(back->doLoad(&e));
    QVERIFY(back->getDefaultsLoaded()); // absent (older files) reads as loaded
}

void TestShapes::elementWithoutOID()
{
    const int next = diagram->getNextOID();
    QDomDocument doc;
    // With no OID attribute the shape takes a new identifier from the diagram, whose counter must
    // move on so that the number is not given out twice. The empty Minimized value reads as false.
    QVERIFY(doc.setContent(QString("<DRectangle x='1' y='2' width='3' height='4' Minimized=''/>")));
    QDomElement e = doc.documentElement();
    DRectangle* b = diagram->getNewDRectangle(QPoint());
    QVERIFY(b->doLoad(&e));
    QVERIFY(b->getOID() >= 1);
    QVERIFY(diagram->getNextOID() > next);
    QVERIFY(!b->isMinimized());
}

void TestShapes::nameAndCommentMarkModified()
{
    DRectangle* b = box(diagram, QRect(0, 0, 10, 10));
    b->setName("a");
    diagram->setModified(false);
    // Setting the same name again still marks the diagram modified, whereas setComment does so
    // only when the text changes. The flag is reset before each call so that it shows the effect
    // of that call alone.
    b->setName("a");
    QVERIFY(diagram->getModified());
    b->setComment("c");
    diagram->setModified(false);
    b->setComment("c");
    QVERIFY(!diagram->getModified());
    b->setComment("d");
    QVERIFY(diagram->getModified());

    // Minimise and restore mark the diagram modified, with or without an editor.
    diagram->setModified(false);
    b->slotMinimize();
    QVERIFY(b->isMinimized());
    QVERIFY(diagram->getModified());
    diagram->setModified(false);
    b->slotRestore();
    QVERIFY(!b->isMinimized());
    QVERIFY(diagram->getModified());
}

void TestShapes::textField()
{
    // Set before the box is created, because a new shape takes its text field from the diagram at
    // that moment.
    diagram->setTextField(1);
    DRectangle* b = box(diagram, QRect(0, 0, 10, 10));
    QCOMPARE(b->getTextField(), 1);
    b->setName("name");
    b->setComment("comment");
    QCOMPARE(b->getText(), QString("name"));
    // The text field selects what getText returns: 1 the name, 2 the comment and 0 an empty
    // string.
    b->setTextField(2);
    QCOMPARE(b->getText(), QString("comment"));
    b->setTextField(0);
    QCOMPARE(b->getText(), QString());
}

// Each expected line has the form text|advance|wrap|weight made by the recording report. The name
// follows a blank line in bold, and an empty name prints as "unknown". The comment section is in
// normal weight, and its text is the one line printed with wrapping.
void TestShapes::printing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("name only") << "customers" << QString()
                               << QStringList({"|1|0|bold", "customers|1|0|bold"});
    QTest::newRow("no name") << QString() << QString() << QStringList({"|1|0|bold", "unknown|1|0|bold"});
    // Spaces and line ends around the comment are cut off before printing.
    QTest::newRow("with comment") << "orders"
                                  << "  Who ordered what.\n "
                                  << QStringList({"|1|0|bold", "orders|1|0|bold", "|1|0|normal",
                                         "Comment:|1|0|normal", "|1|0|normal",
                                         "Who ordered what.|1|1|normal"});
    // A comment made of spaces is not empty, so the heading still appears; trimming then leaves an
    // empty wrapped line.
    QTest::newRow("blank comment") << "x"
                                   << "   "
                                   << QStringList({"|1|0|bold", "x|1|0|bold", "|1|0|normal",
                                          "Comment:|1|0|normal", "|1|0|normal", "|1|1|normal"});
}

void TestShapes::printing()
{
    QFETCH(QString, name);
    QFETCH(QString, comment);
    QFETCH(QStringList, lines);
    DRectangle* b = box(diagram, QRect(0, 0, 10, 10));
    b->setName(name);
    b->setComment(comment);
    RecordingReport report;
    // Begin has to succeed before doPrint, since both the shape's printing and the recording use
    // the report's painter.
    QVERIFY(report.Begin());
    b->doPrint(&report);
    QCOMPARE(report.lines, lines);
    QCOMPARE(report.getPainter()->font().weight(), QFont::Normal); // the font is put back
    report.End();
}

VT_TEST_MAIN(TestShapes)
#include "tst_shapes.moc"
