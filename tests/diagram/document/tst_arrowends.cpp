// The decorations at the ends of lines: arrow heads, composed entity-relationship ends and the
// turning of vectors, recorded primitive by primitive.
#include "DArrowEnds.h"
#include "DDiagram.h"
#include "DLine.h"
#include "DRectangle.h"
#include "RecordingPaintDevice.h"
#include "VtTest.h"

#include <QPainter>
#include <QSignalSpy>

class TestArrowEnds : public QObject
{
    Q_OBJECT

private:
    static QVector<QLineF> lines(std::initializer_list<QLineF> l) { return QVector<QLineF>(l); }

    static PaintRecord paintShape(DObject* o, DObject::paintModeTypes mode = DObject::paintModeScreen)
    {
        RecordingPaintDevice device;
        QPainter painter(&device);
        o->doPaint(&painter, mode);
        painter.end();
        return static_cast<PaintRecord>(device.engine);
    }

    // A line from a to b.
    static DLine* newLine(DDiagram* d, QPoint a, QPoint b)
    {
        DLine* l = new DLine(a, d, nullptr);
        l->handleStep(l->getHandleEnd(), b - a);
        l->MVCModel::setBrush(QBrush(Qt::white));
        l->setTextField(0);
        return l;
    }

    // Paints the two-point line from a to b with the given ends and returns the recording.
    static PaintRecord paintLine(QPoint a, QPoint b, int beginType, int beginFlags, int endType, int endFlags)
    {
        DDiagram d(nullptr);
        DLine* l = newLine(&d, a, b);
        l->setArrowType(DLine::eolBegin, DLine::enumArrowTypes(beginType));
        l->setArrowType(DLine::eolEnd, DLine::enumArrowTypes(endType));
        l->setArrowFlag(DLine::eolBegin, DLine::enumArrowFlags(beginFlags));
        l->setArrowFlag(DLine::eolEnd, DLine::enumArrowFlags(endFlags));
        return paintShape(l);
    }

private slots:
    void rotation()
    {
        float x = 0, y = 0;
        rotate(12, 0, &x, &y, 90);
        QVERIFY(qAbs(x - 0.0096f) < 0.0001f);
        QVERIFY(qAbs(y - 11.999996f) < 0.00001f);
        QVERIFY(x != 0.0f);
    }

    void composedAngle_data()
    {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<double>("degrees");
        QTest::newRow("right") << 100.0f << 0.0f << 179.909;
        QTest::newRow("left") << -100.0f << 0.0f << 0.0;
        QTest::newRow("down") << 0.0f << 100.0f << 272.379;
        QTest::newRow("up") << 0.0f << -100.0f << 87.439;
    }
    void composedAngle()
    {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(double, degrees);
        // A horizontal or vertical direction is lengthened by 0.1 first.
        const double theta = DArrowEnds::composedAngle(dx, dy, 100.1f);
        QVERIFY2(qAbs(theta - degrees) < 0.001, qPrintable(QString::number(theta, 'f', 4)));
    }

    void plainHeads_data()
    {
        QTest::addColumn<int>("beginType");
        QTest::addColumn<int>("endType");
        QTest::addColumn<QPolygonF>("head");
        QTest::newRow("end normal") << 0 << 1 << QPolygonF({{100, 0}, {88, -4}, {88, 4}, {100, 0}});
        QTest::newRow("begin normal") << 1 << 0 << QPolygonF({{0, 0}, {11, 4}, {11, -4}, {0, 0}});
        QTest::newRow("end solid") << 0 << 2 << QPolygonF({{100, 0}, {88, -4}, {88, 4}, {100, 0}});
        QTest::newRow("unknown type draws as normal")
            << 0 << 7 << QPolygonF({{100, 0}, {88, -4}, {88, 4}, {100, 0}});
    }
    void plainHeads()
    {
        QFETCH(int, beginType);
        QFETCH(int, endType);
        QFETCH(QPolygonF, head);
        const PaintRecord rec = paintLine({0, 0}, {100, 0}, beginType, 0, endType, 0);
        const auto polylines = rec.ofKind(PaintCall::Polyline);
        QCOMPARE(polylines.size(), 1);
        QCOMPARE(polylines[0].points, QPolygonF({{0, 0}, {100, 0}}));
        const auto polygons = rec.ofKind(PaintCall::Polygon);
        QCOMPARE(polygons.size(), 1);
        QCOMPARE(polygons[0].points, head);
    }

    // A solid head is filled black; the other end's head keeps the shape's own fill.
    void solidHeadKeepsTheFillOfTheOtherEnd()
    {
        const PaintRecord rec = paintLine({0, 0}, {100, 0}, 2, 0, 1, 0);
        const auto polygons = rec.ofKind(PaintCall::Polygon);
        QCOMPARE(polygons.size(), 2);
        QCOMPARE(polygons[0].brush.style(), Qt::SolidPattern);
        QCOMPARE(polygons[0].brush.color(), QColor(Qt::black));
        QCOMPARE(polygons[1].brush.color(), QColor(Qt::white));
    }

    void zeroLengthDrawsNoDecoration()
    {
        const PaintRecord rec = paintLine({5, 5}, {5, 5}, 1, 0, 3, 7);
        QCOMPARE(rec.ofKind(PaintCall::Polygon).size(), 0);
        QCOMPARE(rec.ofKind(PaintCall::Lines).size(), 0);
        QCOMPARE(rec.ofKind(PaintCall::Ellipse).size(), 0);
    }

    void composedEnd_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QVector<QLineF>>("expectedLines");
        QTest::addColumn<QRectF>("circle");

        QTest::newRow("mandatory one") << 0 << lines({{100, 0, 0, 0}, {75, -8, 76, 8}}) << QRectF();
        QTest::newRow("optional one") << 4 << lines({{100, 0, 0, 0}}) << QRectF(71, -4, 9, 9);
        QTest::newRow("dependence, mandatory") << 2
                                               << lines({{58, 0, 0, 0}, {100, 0, 76, 0}, {75, -11, 76, 11},
                                                      {75, -11, 58, 0}, {76, 11, 58, 0}, {54, -8, 54, 8}})
                                               << QRectF();
    }
    void composedEnd()
    {
        QFETCH(int, flags);
        QFETCH(QVector<QLineF>, expectedLines);
        QFETCH(QRectF, circle);
        const PaintRecord rec = paintLine({0, 0}, {100, 0}, 0, 0, 3, flags);
        // The composed end leaves out its segment of the poly-line.
        const auto polylines = rec.ofKind(PaintCall::Polyline);
        QCOMPARE(polylines.size(), 1);
        QCOMPARE(polylines[0].points, QPolygonF({{0, 0}, {0, 0}}));
        QCOMPARE(rec.allLines(), expectedLines);
        const auto ellipses = rec.ofKind(PaintCall::Ellipse);
        if (circle.isNull()) {
            QCOMPARE(ellipses.size(), 0);
        } else {
            QCOMPARE(ellipses.size(), 1);
            QCOMPARE(ellipses[0].rect, circle);
        }
    }

    // An end glued to the left side of a box and truncated there: the crow's foot stands on the
    // box's outline.
    void crowsFootOnABoxSide()
    {
        DDiagram d(nullptr);
        DRectangle* box = new DRectangle(QPoint(0, 0), &d, nullptr);
        box->setGeometry(QRect(100, 0, 100, 51));
        DLine* l = newLine(&d, QPoint(0, 25), QPoint(150, 25));
        box->glue(l->getHandleEnd());
        QVERIFY(l->getHandleEnd()->sink);
        l->setArrowType(DLine::eolEnd, DLine::arrowComposed);
        l->setArrowFlag(DLine::eolEnd, DLine::arrowMany);

        // Not truncated: the end lies at the connect point, the toes point toward the origin.
        QCOMPARE(paintShape(l).allLines()[2], QLineF(150, 25, 0, 25));

        l->setTruncate(DLine::eolEnd, true);
        const PaintRecord rec = paintShape(l);
        QCOMPARE(rec.allLines(),
            lines({{100, 32, 76, 25}, {100, 17, 76, 25}, {100, 25, 0, 25}, {73, 16, 73, 33}}));
        QCOMPARE(rec.ofKind(PaintCall::Polyline)[0].points, QPolygonF({{0, 25}, {0, 25}}));

        // While the line is moved it is not cut.
        const PaintRecord moving = paintShape(l, DObject::paintModeMoving);
        QCOMPARE(moving.allLines()[2], QLineF(150, 25, 0, 25));
        QCOMPARE(moving.ofKind(PaintCall::Lines)[0].pen.style(), Qt::DotLine);
    }

    // A truncated plain head sits on the outline; the poly-line stops there too.
    void truncatedHead()
    {
        DDiagram d(nullptr);
        DRectangle* box = new DRectangle(QPoint(0, 0), &d, nullptr);
        box->setGeometry(QRect(100, 0, 100, 51));
        DLine* l = newLine(&d, QPoint(0, 25), QPoint(150, 25));
        box->glue(l->getHandleEnd());
        l->setArrowType(DLine::eolEnd, DLine::arrowNormal);
        l->setTruncate(DLine::eolEnd, true);
        const PaintRecord rec = paintShape(l);
        QCOMPARE(rec.ofKind(PaintCall::Polyline)[0].points, QPolygonF({{0, 25}, {100, 25}}));
        QCOMPARE(
            rec.ofKind(PaintCall::Polygon)[0].points, QPolygonF({{100, 25}, {88, 20}, {88, 29}, {100, 25}}));
        // A neighbour inside the box leaves the end at its own point.
        l->handleStep(l->getHandleBegin(), QPoint(120, 0));
        QCOMPARE(paintShape(l).ofKind(PaintCall::Polyline)[0].points, QPolygonF({{120, 25}, {150, 25}}));
    }

    void label()
    {
        DDiagram d(nullptr);
        DLine* l = newLine(&d, QPoint(0, 0), QPoint(100, 40));
        l->setName(QStringLiteral("first\n\nthird"));
        l->setTextField(1);
        const PaintRecord rec = paintShape(l);
        const auto texts = rec.ofKind(PaintCall::Text);
        QCOMPARE(texts.size(), 2);
        const QPoint c = l->getHandleText()->getPoint();
        QCOMPARE(texts[0].text, QString("first"));
        QCOMPARE(texts[0].offset, QPointF(c));
        QCOMPARE(texts[1].text, QString("third"));
        QVERIFY(texts[1].offset.y() > texts[0].offset.y());
        QCOMPARE(texts[1].offset.x(), texts[0].offset.x());
        // Not while the line is moved.
        QCOMPARE(paintShape(l, DObject::paintModeMoving).ofKind(PaintCall::Text).size(), 0);
    }

    void endSettings()
    {
        DDiagram d(nullptr);
        DLine* l = newLine(&d, QPoint(0, 0), QPoint(10, 0));
        QSignalSpy spy(l, &DObject::signalSync);
        l->setArrowType(DLine::enumEOL(5), DLine::arrowNormal);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(l->getArrowType(DLine::eolBegin), 0);
        QCOMPARE(l->getArrowType(DLine::eolEnd), 0);
        l->setArrowType(DLine::eolBegin, DLine::arrowComposed);
        QCOMPARE(l->getArrowType(DLine::enumEOL(5)), 3);
        l->setArrowFlag(DLine::eolEnd, DLine::arrowMany);
        l->setArrowFlag(DLine::eolEnd, DLine::arrowOptional);
        l->setClearArrowFlag(DLine::eolEnd, DLine::arrowMany);
        QCOMPARE(l->getArrowFlags(DLine::eolEnd), 4);
        QCOMPARE(spy.size(), 2);
    }

    // Many, dependent and optional: toes parallel to the line up to the triangle, then the circle.
    void fullComposedEnd()
    {
        RecordingPaintDevice device;
        QPainter painter(&device);
        DArrowEnds::drawComposedArrow(&painter, 100, 25, 100, 0, 100, 50, 100, 0, 1.0f, 7, true);
        painter.end();
        const auto all = device.engine.allLines();
        QCOMPARE(all.size(), 2 + 2 + 3);
        QCOMPARE(all[0], QLineF(100, 32, 76, 32));
        QCOMPARE(all[1], QLineF(100, 17, 76, 17));
        // Both toes end on the base of the triangle, 24 pixels from the end.
        QCOMPARE(all[4], QLineF(75, 13, 76, 36));
        const auto ellipses = device.engine.ofKind(PaintCall::Ellipse);
        QCOMPARE(ellipses.size(), 1);
        // 24 + 22.5 pixels from the end along the line.
        QCOMPARE(ellipses[0].rect, QRectF(49, 20, 9, 9));
    }

    void scaleMultipliesTheDecoration()
    {
        RecordingPaintDevice device;
        QPainter painter(&device);
        DArrowEnds::drawComposedArrow(&painter, 100, 0, 100, 0, 0, 0, 0, 0, 2.0f, 4, false);
        painter.end();
        const auto ellipses = device.engine.ofKind(PaintCall::Ellipse);
        QCOMPARE(ellipses.size(), 1);
        QCOMPARE(ellipses[0].rect, QRectF(143, -9, 18, 18));
        QCOMPARE(device.engine.allLines().size(), 0);
    }

    // With both ends composed on one segment, each end draws its half.
    void bothEndsComposedOnOneSegment()
    {
        const PaintRecord rec = paintLine({0, 0}, {100, 0}, 3, 0, 3, 0);
        // The poly-line shrinks to the single point of the end.
        const auto polylines = rec.ofKind(PaintCall::Polyline);
        QCOMPARE(polylines[0].points, QPolygonF({{100, 0}, {100, 0}}));
        const auto all = rec.allLines();
        QCOMPARE(all.size(), 4);
        QCOMPARE(all[0], QLineF(0, 0, 50, 0));
        QCOMPARE(all[2], QLineF(100, 0, 50, 0));
    }
};

VT_TEST_MAIN(TestArrowEnds)
#include "tst_arrowends.moc"
