// Plane geometry of lines and handles, rich-text stripping and the image encoding of diagram
// files: the parts of the diagram library that need no document.
#include "DGeometry.h"
#include "DImageCodec.h"
#include "HKRichText.h"
#include "VtTest.h"

#include <QPainter>

// Data-driven checks of DGeometry, HKRichText and DImageCodec, none of which needs a diagram.
// Where a slot has a twin ending in _data, Qt Test runs the twin first to build a table and then
// calls the slot once per row, so column names and types must match the QFETCH lines. The rows sit
// mostly on boundaries: the edge of the hit band, the ends of segments, the clamping limit, and
// tags that do not close. The image slots share samplePicture(), encode it and then feed the text
// back whole, altered or with a wrong size.
class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void segmentHitTest_data();
    void segmentHitTest();
    void lineIntersections_data();
    void lineIntersections();
    void percentCentre_data();
    void percentCentre();
    void handleSquare();
    void deleteTags_data();
    void deleteTags();
    void imageRoundTrip();
    void imageUpperCaseFails();
    void imageHostileInput_data();
    void imageHostileInput();
};

// The expected value is the index of the segment hit, or -1 for none. The rows fix a band 5 px
// wide on either side of a segment, measured at right angles to it, with the edge itself counting
// as a hit.
void TestGeometry::segmentHitTest_data()
{
    QTest::addColumn<QPolygon>("points");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<int>("segment");

    const QPolygon vertical = QPolygon() << QPoint(50, 0) << QPoint(50, 100);
    QTest::newRow("vertical, 4 px beside the middle") << vertical << QPointF(54, 50) << 0;
    QTest::newRow("vertical, 6 px beside the middle") << vertical << QPointF(56, 50) << -1;
    QTest::newRow("vertical, beyond its end") << vertical << QPointF(50, 101) << -1;
    const QPolygon horizontal = QPolygon() << QPoint(0, 10) << QPoint(100, 10);
    QTest::newRow("horizontal, 4 px above") << horizontal << QPointF(40, 6) << 0;
    QTest::newRow("horizontal, 5 px above (band edge)") << horizontal << QPointF(40, 5) << 0;
    QTest::newRow("horizontal, 6 px above") << horizontal << QPointF(40, 4) << -1;
    // At x = 10 the line is at y = 21, so the point lies 5 px below it but only 2.5 px beside it,
    // and about 2.2 px at right angles.
    QTest::newRow("steep slope 2, 2.5 px away")
        << QPolygon(QPolygon() << QPoint(0, 1) << QPoint(20, 41)) << QPointF(10, 26) << 0;
    // A steep line falling to the right is hit across it as widely as any other: 3 px to the
    // right of it is 2.7 px away, 6 px to the right 5.4 px.
    QTest::newRow("slope -2, 3 px right of the line")
        << QPolygon(QPolygon() << QPoint(0, 40) << QPoint(20, 0)) << QPointF(13, 20) << 0;
    QTest::newRow("slope -2, 5 px right of the line (4.5 px away)")
        << QPolygon(QPolygon() << QPoint(0, 40) << QPoint(20, 0)) << QPointF(15, 20) << 0;
    QTest::newRow("slope -2, 6 px right of the line (5.4 px away)")
        << QPolygon(QPolygon() << QPoint(0, 40) << QPoint(20, 0)) << QPointF(16, 20) << -1;
    // The factors 0.9486833 and 0.3162278 are 3/√10 and 1/√10, the unit normal of a line of slope
    // 3. Starting from the midpoint (15, 45), the point is therefore exactly 4.9 px from the line,
    // and 5.1 px in the next row, which brackets the limit of 5.
    QTest::newRow("slope 3, 4.9 px across") << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(30, 90))
                                            << QPointF(15 + 4.9 * 0.9486833, 45 - 4.9 * 0.3162278) << 0;
    QTest::newRow("slope 3, 5.1 px across") << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(30, 90))
                                            << QPointF(15 + 5.1 * 0.9486833, 45 - 5.1 * 0.3162278) << -1;
    QTest::newRow("slope -2, on the line")
        << QPolygon(QPolygon() << QPoint(0, 40) << QPoint(20, 0)) << QPointF(10, 20) << 0;
    QTest::newRow("gentle slope within 5 px")
        << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(100, 50)) << QPointF(50, 29) << 0;
    QTest::newRow("gentle slope 6 px off")
        << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(100, 50)) << QPointF(50, 31) << -1;
    // The point (104, 52) lies exactly on the extended line y = x / 2, yet it misses: the band
    // stops at the ends of the segment and is not rounded off past them.
    QTest::newRow("outside the x range by 4")
        << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(100, 50)) << QPointF(104, 52) << -1;
    QTest::newRow("second segment of a poly-line")
        << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(100, 0) << QPoint(100, 100)) << QPointF(102, 60)
        << 1;
    // The point (100, 0) belongs to both segments; the lower index wins.
    QTest::newRow("corner belongs to the first segment")
        << QPolygon(QPolygon() << QPoint(0, 0) << QPoint(100, 0) << QPoint(100, 100)) << QPointF(100, 0) << 0;
    // One point makes no segment, so even a hit on the point itself gives -1.
    QTest::newRow("single point") << QPolygon(QPolygon() << QPoint(5, 5)) << QPointF(5, 5) << -1;
}

void TestGeometry::segmentHitTest()
{
    QFETCH(QPolygon, points);
    QFETCH(QPointF, p);
    QFETCH(int, segment);
    QCOMPARE(DGeometry::segmentUnderPoint(points, p), segment);
}

// The rows pin down which ends count. With t running along a and u along b, a crossing needs 0 < t
// <= 1 and 0 <= u < 1, so swapping the two lines can change the answer when one ends on the other.
void TestGeometry::lineIntersections_data()
{
    QTest::addColumn<QPoint>("a1");
    QTest::addColumn<QPoint>("a2");
    QTest::addColumn<QPoint>("b1");
    QTest::addColumn<QPoint>("b2");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<QPoint>("crossing");

    QTest::newRow("plain cross") << QPoint(0, 0) << QPoint(10, 0) << QPoint(5, -5) << QPoint(5, 5) << true
                                 << QPoint(5, 0);
    QTest::newRow("b starts on a (u = 0)")
        << QPoint(0, 0) << QPoint(10, 0) << QPoint(5, 0) << QPoint(5, 10) << true << QPoint(5, 0);
    QTest::newRow("b ends on a (u = 1)")
        << QPoint(0, 0) << QPoint(10, 0) << QPoint(5, -10) << QPoint(5, 0) << false << QPoint(5, 0);
    QTest::newRow("a starts on b (t = 0)")
        << QPoint(5, 0) << QPoint(5, 10) << QPoint(0, 0) << QPoint(10, 0) << false << QPoint(5, 0);
    QTest::newRow("a ends on b (t = 1)")
        << QPoint(5, -10) << QPoint(5, 0) << QPoint(0, 0) << QPoint(10, 0) << true << QPoint(5, 0);
    // The carrying lines y = x and x + y = 30 meet at (15, 15), which is t = 1.5 on a and u = 1.5
    // on b. The answer is false, but the point is still reported.
    QTest::newRow("carrying lines cross beyond the segments")
        << QPoint(0, 0) << QPoint(10, 10) << QPoint(30, 0) << QPoint(20, 10) << false << QPoint(15, 15);
}

void TestGeometry::lineIntersections()
{
    QFETCH(QPoint, a1);
    QFETCH(QPoint, a2);
    QFETCH(QPoint, b1);
    QFETCH(QPoint, b2);
    QFETCH(bool, crosses);
    QFETCH(QPoint, crossing);
    // No row expects (-99, -99), so the comparison of c below also proves that the crossing is
    // written when the result is false.
    QPoint c(-99, -99);
    QCOMPARE(DGeometry::haveLineIntersections(a1, a2, b1, b2, c), crosses);
    QCOMPARE(c, crossing);
}

// The fractions are passed by reference and may be changed, hence the two After columns. A centre
// may lie at most 100 px outside the box; beyond that it is pulled back and the fraction is
// recomputed to match.
void TestGeometry::percentCentre_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<float>("px");
    QTest::addColumn<float>("py");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<float>("pxAfter");
    QTest::addColumn<float>("pyAfter");

    // Both corners are inside a QRect, so the width is 109 - 10 + 1 = 100. That is why fraction
    // 1.0 lands on 10 + 100 = 110, one pixel past the right edge.
    const QRect box(QPoint(10, 20), QPoint(109, 69)); // 100 x 50
    QTest::newRow("top left") << box << 0.0f << 0.0f << QPoint(10, 20) << 0.0f << 0.0f;
    QTest::newRow("bottom right is one beyond") << box << 1.0f << 1.0f << QPoint(110, 70) << 1.0f << 1.0f;
    QTest::newRow("middle") << box << 0.5f << 0.5f << QPoint(60, 45) << 0.5f << 0.5f;
    // 10 - 150 = -140 lies 150 px left of the box. It is moved to 10 - 100 = -90, and the fraction
    // becomes -100 / 100 = -1.
    QTest::newRow("150 px left is clamped to 100")
        << box << -1.5f << 0.0f << QPoint(-90, 20) << -1.0f << 0.0f;
    // 20 + 10 * 50 = 520 is cut back to 20 + 50 + 100 = 170, and (170 - 20) / 50 gives the new
    // fraction 3.
    QTest::newRow("far below is clamped") << box << 0.0f << 10.0f << QPoint(10, 170) << 0.0f << 3.0f;
    QTest::newRow("within 100 px outside stays") << box << 1.5f << 0.0f << QPoint(160, 20) << 1.5f << 0.0f;
}

void TestGeometry::percentCentre()
{
    QFETCH(QRect, box);
    QFETCH(float, px);
    QFETCH(float, py);
    QFETCH(QPoint, centre);
    QFETCH(float, pxAfter);
    QFETCH(float, pyAfter);
    QCOMPARE(DGeometry::percentCentre(box, px, py), centre);
    QCOMPARE(px, pxAfter);
    QCOMPARE(py, pyAfter);
}

// An even-sided square has no middle pixel, so squareAround and centreOf must agree on the side
// they round to. For x = -1 the square runs from -3 to 2; the sum -1 divided by 2 truncates to 0,
// while rounding down gives the -1 wanted.
void TestGeometry::handleSquare()
{
    // A 6-pixel square centred on p runs from p - 2 to p + 3.
    const QRect r = DGeometry::squareAround(QPoint(10, 20), 6);
    QCOMPARE(r.topLeft(), QPoint(8, 18));
    QCOMPARE(r.bottomRight(), QPoint(13, 23));
    QCOMPARE(DGeometry::centreOf(r), QPoint(10, 20));
    // The same on the negative side, where plain integer division would be one off.
    for (const QPoint c : {QPoint(-90, -1), QPoint(-1, 0), QPoint(0, -7), QPoint(-13, 13)})
        QCOMPARE(DGeometry::centreOf(DGeometry::squareAround(c, 6)), c);
}

// A tag runs from an opening sign to the next closing sign, whatever stands between them. Signs
// without a partner stay in the text, and blanks around a removed tag are kept, not merged.
void TestGeometry::deleteTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no tag") << "plain text"
                            << "plain text";
    QTest::newRow("tag between words") << "one<b>two"
                                       << "onetwo";
    QTest::newRow("tag with blanks around") << "one <br> two"
                                            << "one  two";
    QTest::newRow("paragraph around a word") << "<p>word</p>"
                                             << "word";
    QTest::newRow("unclosed only") << "a < b"
                                   << "a < b";
    QTest::newRow("tag then unclosed") << "<i>x</i> and a < b"
                                       << "x and a < b";
    QTest::newRow("closing sign before the first opening") << "a > b <c>d"
                                                           << "a > b d";
    // The tag is cut from the first opening sign to the first closing one, taking the second
    // opening sign with it and leaving one closing sign behind.
    QTest::newRow("two opening, two closing") << "x<<y>>z"
                                              << "x>z";
    QTest::newRow("comparison loses its signs") << "if a < b and c > d then"
                                                << "if a  d then";
    QTest::newRow("entities stay") << "&lt;tag&gt; <b>x</b>"
                                   << "&lt;tag&gt; x";
    // The closing sign inside the quoted title already ends the tag, so the rest of the attribute
    // stays as text.
    QTest::newRow("quotes do not protect") << "<a title=\"1>2\">link</a>"
                                           << "2\">link";
}

void TestGeometry::deleteTags()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // QString shares its data until one side is written to, so the copy still holds the input if
    // deleteTags should change its argument.
    const QString copy = text;
    QCOMPARE(HKRichText::deleteTags(text), plain);
    QCOMPARE(text, copy);
}

// Plain white, red and blue without smoothing: few colours and no transparency, so XPM can hold
// the picture without loss.
static QImage samplePicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(5, 5, 20, 10, Qt::red);
    p.setPen(Qt::blue);
    p.drawLine(0, 29, 39, 0);
    return image;
}

void TestGeometry::imageRoundTrip()
{
    const QImage image = samplePicture();
    unsigned long size = 0;
    const QString text = DImageCodec::encode(image, &size);
    QVERIFY(size > 0);
    QVERIFY(!text.isEmpty());
    // Each byte becomes two lower-case hexadecimal digits, so the length is even.
    QCOMPARE(text.size() % 2, 0);
    QCOMPARE(text, text.toLower());

    // The size is the length of the XPM text.
    QByteArray xpm;
    QBuffer buffer(&xpm);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "XPM"));
    QCOMPARE(size, static_cast<unsigned long>(xpm.size()));

    const QImage back = DImageCodec::decode(text, size);
    QVERIFY(!back.isNull());
    QCOMPARE(back.size(), image.size());
    // The decoded picture may use another pixel format, such as a colour table, so it is converted
    // before the pixels are compared.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
}

void TestGeometry::imageUpperCaseFails()
{
    unsigned long size = 0;
    const QString text = DImageCodec::encode(samplePicture(), &size);
    // Without a letter among the digits, toUpper() would change nothing and the test would prove
    // nothing.
    QVERIFY(text.contains(QRegularExpression("[a-f]")));
    QString error;
    QVERIFY(DImageCodec::decode(text.toUpper(), size, &error).isNull());
    QVERIFY(!error.isEmpty());
}

void TestGeometry::imageHostileInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qulonglong>("size");

    unsigned long size = 0;
    const QString good = DImageCodec::encode(samplePicture(), &size);
    QTest::newRow("empty text") << QString() << qulonglong(size);
    QTest::newRow("not hexadecimal") << QString("zzzz not an image") << qulonglong(100);
    QTest::newRow("truncated stream") << good.left(good.size() / 2) << qulonglong(size);
    // 4000000000 still fits an unsigned 32-bit value, so the cast in the test keeps it even where
    // unsigned long has only 32 bits.
    QTest::newRow("size far too large") << good << qulonglong(4000000000ul);

    // A valid zlib stream of something that is not an XPM picture.
    const QByteArray junk(5000, 'x');
    // qCompress puts a four-byte length before the zlib stream; mid(4) drops it, since the codec
    // gets the length as a separate argument. The size 5000 is correct here, so the failure has to
    // come from the content, not from unpacking.
    QTest::newRow("compressed junk") << QString::fromLatin1(qCompress(junk).mid(4).toHex())
                                     << qulonglong(5000);

    // An XPM header claiming a huge picture.
    const QByteArray huge = "/* XPM */\nstatic char*x[]={\"60000 60000 1 1\",\"a c #ffffff\",\"a\"};\n";
    QTest::newRow("huge declared picture")
        << QString::fromLatin1(qCompress(huge).mid(4).toHex()) << qulonglong(huge.size());
}

// Every row must give both a null image and a message, so a caller can tell the user why nothing
// was loaded.
void TestGeometry::imageHostileInput()
{
    QFETCH(QString, text);
    QFETCH(qulonglong, size);
    QString error;
    const QImage image = DImageCodec::decode(text, static_cast<unsigned long>(size), &error);
    QVERIFY(image.isNull());
    QVERIFY(!error.isEmpty());
}

VT_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
