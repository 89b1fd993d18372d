// The decorations at the ends of lines: arrow heads, composed entity-relationship ends and the
// turning of vectors, recorded primitive by primitive.
#include "DArrowEnds.h"
#include "RecordingPaintDevice.h"
#include "VtTest.h"

#include <QPainter>

class TestArrowEnds : public QObject
{
    Q_OBJECT

private:
    static QVector<QLineF> lines(std::initializer_list<QLineF> l) { return QVector<QLineF>(l); }

    // Paints the two-point line from a to b with the given ends and returns the recording.
    static PaintRecord paintLine(QPoint a, QPoint b, int beginType, int beginFlags, int endType,
                                          int endFlags, QPoint endCorner1 = QPoint(), QPoint endCorner2 = QPoint())
    {
        RecordingPaintDevice device;
        QPainter painter(&device);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QBrush(Qt::white));
        DArrowEnds::drawLineWithEnds(&painter, QPolygon({a, b}), beginType, beginFlags, QPoint(), QPoint(), endType,
                                     endFlags, endCorner1, endCorner2);
        painter.end();
        return static_cast<PaintRecord>(device.engine);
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
        QTest::newRow("unknown type draws as normal") << 0 << 7 << QPolygonF({{100, 0}, {88, -4}, {88, 4}, {100, 0}});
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
        QTest::newRow("dependence, mandatory")
            << 2
            << lines({{58, 0, 0, 0}, {100, 0, 76, 0}, {75, -11, 76, 11}, {75, -11, 58, 0}, {76, 11, 58, 0},
                      {54, -8, 54, 8}})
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

    // An end truncated on the left side of a box, corners (100, 50) and (100, 0).
    void crowsFootOnABoxSide()
    {
        const PaintRecord rec = paintLine({0, 25}, {100, 25}, 0, 0, 3, 1, {100, 50}, {100, 0});
        QCOMPARE(rec.allLines(),
                 lines({{100, 32, 76, 25}, {100, 17, 76, 25}, {100, 25, 0, 25}, {73, 16, 73, 33}}));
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
