// The curve of arcs: its 65 points through begin, adjust and end point, its hit test and the
// direction angle of vectors.
#include "DArcCurve.h"
#include "VtTest.h"

// Exercises the static functions of DArcCurve and the free function get_angle. The table tests
// come in pairs: a slot ending in _data declares columns and adds rows, then Qt runs the slot of
// the same name once per row, which fetches the columns by name and type, so both halves must
// change together. The remaining slots build a curve from three points and check fixed positions
// on it. No state passes between slots.
class TestArcs : public QObject
{
    Q_OBJECT

private slots:
    void angle_data()
    {
        QTest::addColumn<QPoint>("v");
        QTest::addColumn<float>("degrees");
        QTest::newRow("right") << QPoint(1, 0) << 0.0f;
        // The y axis points down, so angles grow clockwise on the screen and (0, 1) is 90 degrees.
        QTest::newRow("down") << QPoint(0, 1) << 90.0f;
        QTest::newRow("left") << QPoint(-1, 0) << 180.0f;
        QTest::newRow("up") << QPoint(0, -1) << 270.0f;
        QTest::newRow("diagonal") << QPoint(5, 5) << 45.0f;
    }
    void angle()
    {
        QFETCH(QPoint, v);
        QFETCH(float, degrees);
        QVERIFY2(qAbs(get_angle(v) - degrees) < 0.0001f, qPrintable(QString::number(get_angle(v))));
        // A full turn has to come back as 0, so 360 itself is excluded.
        QVERIFY(get_angle(v) < 360.0f);
    }

    void adjustParameter_data()
    {
        QTest::addColumn<QPoint>("p0");
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("p2");
        QTest::addColumn<int>("t");
        QTest::newRow("even") << QPoint(0, 0) << QPoint(50, 50) << QPoint(100, 0) << 512;
        QTest::newRow("new arc") << QPoint(100, 100) << QPoint(110, 110) << QPoint(100, 100) << 512;
        // The place of the adjust point is counted in 1024ths. Lying on the begin point would give
        // 0, but the result is held to at least 1, and in the next row to at most 1023.
        QTest::newRow("adjust on begin") << QPoint(0, 0) << QPoint(0, 0) << QPoint(100, 0) << 1;
        QTest::newRow("adjust on end") << QPoint(0, 0) << QPoint(100, 0) << QPoint(100, 0) << 1023;
        // All distances are zero here, so there is no ratio to take; the expected answer is the
        // lower limit.
        QTest::newRow("one place") << QPoint(7, 7) << QPoint(7, 7) << QPoint(7, 7) << 1;
        // The adjust point is 25 from the begin and 75 from the end: 25 / (25 + 75) * 1024 = 256.
        QTest::newRow("quarter") << QPoint(0, 0) << QPoint(25, 0) << QPoint(100, 0) << 256;
    }
    void adjustParameter()
    {
        QFETCH(QPoint, p0);
        QFETCH(QPoint, a);
        QFETCH(QPoint, p2);
        QFETCH(int, t);
        QCOMPARE(DArcCurve::adjustParameter(p0, a, p2), t);
    }

    void curvePoints()
    {
        const QPolygon c = DArcCurve::curve({0, 0}, {50, 50}, {100, 0});
        QCOMPARE(c.size(), 65);
        QCOMPARE(c[0], QPoint(0, 0));
        // The 65 points make 64 steps, so index 32 is the halfway place, 512 of 1024, where this
        // evenly placed adjust point must lie.
        QCOMPARE(c[32], QPoint(50, 50));
        QCOMPARE(c[64], QPoint(100, 0));
        // Symmetric and above the chord throughout.
        for (int i = 1; i < 64; ++i) {
            QVERIFY(c[i].y() > 0);
            // Points are whole pixels, so mirrored x values may miss the sum of 100 by one through
            // rounding.
            QVERIFY(qAbs(c[i].x() + c[64 - i].x() - 100) <= 1);
        }
    }

    void newArcRunsOutAndBack()
    {
        const QPolygon c = DArcCurve::curve({100, 100}, {110, 110}, {100, 100});
        QCOMPARE(c[0], QPoint(100, 100));
        QCOMPARE(c[32], QPoint(110, 110));
        QCOMPARE(c[64], QPoint(100, 100));
    }

    void allAtOnePlace()
    {
        const QPolygon c = DArcCurve::curve({7, 7}, {7, 7}, {7, 7});
        QCOMPARE(c.size(), 65);
        for (const QPoint& p : c)
            QCOMPARE(p, QPoint(7, 7));
    }

    void hit_data()
    {
        QTest::addColumn<QPolygon>("curve");
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<bool>("hit");
        const QPolygon diagonal({{0, 0}, {100, 100}});
        const QPolygon horizontal({{0, 0}, {100, 0}});
        const QPolygon vertical({{0, 0}, {0, 100}});
        // Points at a distance d from the diagonal: (50 + k, 50 - k) with d = k * sqrt(2).
        QTest::newRow("diagonal 9 px") << diagonal << QPoint(56, 44) << true; // 8.49
        QTest::newRow("diagonal 9.9 px") << diagonal << QPoint(57, 43) << true; // 9.90
        QTest::newRow("diagonal 11.3 px") << diagonal << QPoint(58, 42) << false; // 11.31
        QTest::newRow("on the diagonal") << diagonal << QPoint(30, 30) << true;
        QTest::newRow("beyond the end") << diagonal << QPoint(110, 110) << false;
        // Segments along the axes are hit with the same tolerance as others.
        QTest::newRow("horizontal 9 px above") << horizontal << QPoint(50, -9) << true;
        QTest::newRow("horizontal 9 px below") << horizontal << QPoint(50, 9) << true;
        // The tolerance excludes its limit: 9 pixels hit, 10 miss.
        QTest::newRow("horizontal 10 px") << horizontal << QPoint(50, 10) << false;
        // One pixel past the end already misses, so the tolerance widens a segment sideways but
        // does not lengthen it.
        QTest::newRow("horizontal past the end") << horizontal << QPoint(101, 0) << false;
        QTest::newRow("vertical 9 px") << vertical << QPoint(9, 50) << true;
        QTest::newRow("vertical 10 px") << vertical << QPoint(-10, 50) << false;
        // A single point forms no segment, so even its own position is no hit.
        QTest::newRow("single point") << QPolygon({{5, 5}}) << QPoint(5, 5) << false;
        QTest::newRow("empty") << QPolygon() << QPoint(5, 5) << false;
    }
    void hit()
    {
        QFETCH(QPolygon, curve);
        QFETCH(QPoint, p);
        QFETCH(bool, hit);
        QCOMPARE(DArcCurve::hit(curve, p), hit);
    }

    void hitOnComputedCurve()
    {
        const QPolygon c = DArcCurve::curve({0, 0}, {50, 50}, {100, 0});
        QVERIFY(DArcCurve::hit(c, QPoint(50, 50)));
        QVERIFY(DArcCurve::hit(c, QPoint(50, 42)));
        QVERIFY(!DArcCurve::hit(c, QPoint(50, 30)));
        // The chord between begin and end is not part of the curve.
        QVERIFY(!DArcCurve::hit(c, QPoint(50, 0)));
    }
};

VT_TEST_MAIN_CORE(TestArcs)
#include "tst_arcs.moc"
