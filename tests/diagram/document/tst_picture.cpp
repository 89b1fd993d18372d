// A diagram painted by the shapes' own paint code into an image: boxes with their names, lines
// glued to them with bends and labels, and the handles of the selected shapes. With
// VT_SCREENSHOT_DIR set the picture is also written there as diagram-shapes.png for a person to
// look at (scripts/screenshots-diagram.sh).
#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DRectangle.h"
#include "VtTest.h"

#include <QPainter>

namespace {

DRectangle* table(DDiagram* d, const QRect& r, const QString& name, const QColor& fill)
{
    DRectangle* b = d->getNewDRectangle(r.topLeft());
    b->setGeometry(r);
    b->setName(name);
    b->setTextField(1);
    b->setBrush(QBrush(fill, Qt::SolidPattern));
    b->setAlign(Qt::AlignCenter);
    return b;
}

// A line from a point of one box to a point of another through some bends, glued at both ends.
DLine* reference(DDiagram* d, DRectangle* from, const QPoint& a, DRectangle* to, const QPoint& b,
    const QString& label, const QList<QPoint>& bends)
{
    DLine* l = d->getNewDLine(a);
    l->moveHandleBy(l->getHandleEnd(), b - a);
    for (const QPoint& p : bends) {
        l->setCurrentSegment(l->getSegmentsCnt() - 1);
        DHandle* h = l->segmentAdd();
        l->moveHandleBy(h, p - h->getPoint());
    }
    l->getHandleText()->step(); // places the label by its fractions on the final line
    from->glue(l->getHandleBegin());
    to->glue(l->getHandleEnd());
    l->setName(label);
    l->setTextField(1);
    return l;
}

QImage paint(DDiagram* d, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (DObject* o : d->getObjects()) {
        if (!o->hidden())
            o->doPaint(&p, DObject::paintModeOutput);
    }
    for (DObject* o : d->getObjects()) {
        if (o->selected() && !o->hidden())
            o->doPaintHandles(&p);
    }
    return image;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void paintDiagram();
    void paintModes();
};

void TestPicture::paintDiagram()
{
    DDiagram d(nullptr);
    DRectangle* customers = table(&d, QRect(40, 40, 160, 80), "customers", QColor("#fff6d5"));
    DRectangle* orders = table(&d, QRect(360, 60, 160, 90), "orders", QColor("#e3f0ff"));
    DRectangle* items = table(&d, QRect(360, 280, 160, 80), "order_items", QColor("#e3f0ff"));
    DRectangle* products = table(&d, QRect(40, 300, 160, 70), "products", QColor("#eaffea"));
    reference(&d, customers, QPoint(199, 80), orders, QPoint(360, 100), "places",
        {QPoint(280, 80), QPoint(280, 100)});
    reference(&d, orders, QPoint(440, 149), items, QPoint(440, 280), "contains", {});
    DLine* bent = reference(&d, products, QPoint(199, 335), items, QPoint(360, 320), "listed in",
        {QPoint(280, 335), QPoint(280, 320)});
    reference(&d, customers, QPoint(120, 119), products, QPoint(120, 300), "prefers", {});

    // Select a box and a line to show their handles, as the canvas does.
    orders->select(true);
    bent->select(true);

    const QImage image = paint(&d, QSize(580, 460));

    // The box outline is drawn with the line pen, its inside with its fill.
    QCOMPARE(QColor(image.pixel(360, 130)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(200, 80)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(370, 140)), QColor("#e3f0ff"));
    // The line between customers and orders runs between the boxes, with its bend.
    QCOMPARE(QColor(image.pixel(240, 80)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(280, 90)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(320, 100)), QColor(Qt::black));
    // A sizer of the selected box is a green square at its corner; a glued end of the selected
    // line is red.
    const QPoint corner = orders->boundingRect().topLeft();
    QCOMPARE(QColor(image.pixel(corner + QPoint(1, 1))), QColor(Qt::green));
    QVERIFY(bent->getHandleEnd()->sink);
    const QRect end = bent->getHandleEnd()->getRect();
    bool red = false;
    for (int x = end.left(); x <= end.right(); ++x)
        for (int yy = end.top(); yy <= end.bottom(); ++yy)
            red = red || QColor(image.pixel(x, yy)) == QColor(Qt::red);
    QVERIFY(red);

    const QString out = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (!out.isEmpty()) {
        QVERIFY(QDir().mkpath(out));
        QVERIFY(image.save(out + "/diagram-shapes.png"));
    }
}

void TestPicture::paintModes()
{
    DDiagram d(nullptr);
    DRectangle* b = table(&d, QRect(20, 20, 120, 60), "WWWWWWWW", QColor("#ffffff"));
    b->setPen(QPen(QColor(Qt::blue), 1));
    b->setPenFont(QPen(QColor(Qt::red)));

    auto draw = [&](DObject::paintModeTypes mode) {
        QImage image(160, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        b->doPaint(&p, mode);
        return image;
    };
    auto count = [](const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == colour;
        return n;
    };

    // On the screen: the line pen, the fill and the text in the font colour.
    const QImage screen = draw(DObject::paintModeScreen);
    QCOMPARE(QColor(screen.pixel(20, 50)), QColor(Qt::blue));
    QVERIFY(count(screen, QColor(Qt::red)) > 0);

    // While moving: a grey dotted outline, no fill and no text.
    const QImage moving = draw(DObject::paintModeMoving);
    QCOMPARE(count(moving, QColor(Qt::red)), 0);
    QCOMPARE(count(moving, QColor(Qt::blue)), 0);
    QVERIFY(count(moving, QColor(Qt::gray)) > 0);

    // A highlighted shape gets a green frame one pixel outside its box.
    b->setHighlightObject(true);
    const QImage highlighted = draw(DObject::paintModeScreen);
    QCOMPARE(QColor(highlighted.pixel(19, 19)), QColor(Qt::green));
    QCOMPARE(QColor(screen.pixel(19, 19)), QColor(Qt::white));
}

VT_TEST_MAIN(TestPicture)
#include "tst_picture.moc"
