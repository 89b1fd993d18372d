// An entity-relationship sample drawn by the shapes' own paint code into a picture: boxes,
// lines with composed ends cut at the boxes, an arc, a title block, an image, an ellipse and a
// text. With VT_SCREENSHOT_DIR set, the picture is kept there as shapes-sample.png.
#include "DArc.h"
#include "DDiagram.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"
#include "DTitle.h"
#include "VtTest.h"

#include <QPainter>

namespace {

DRectangle* box(DDiagram* d, const QString& name, const QRect& r)
{
    DRectangle* b = new DRectangle(r.topLeft(), d, nullptr);
    b->setGeometry(r);
    b->setName(name);
    b->setTextField(1);
    b->MVCModel::setBrush(QBrush(QColor(255, 250, 220)));
    return b;
}

// A line from the centre of a to the centre of b, glued to both and cut at their outlines.
DLine* relation(DDiagram* d, DRectangle* a, int beginFlags, DRectangle* b, int endFlags, const QString& label)
{
    const QPoint from = a->boundingRect().center();
    const QPoint to = b->boundingRect().center();
    DLine* l = new DLine(from, d, nullptr);
    l->handleStep(l->getHandleEnd(), to - from);
    a->glue(l->getHandleBegin());
    b->glue(l->getHandleEnd());
    l->setArrowType(DLine::eolBegin, DLine::arrowComposed);
    l->setArrowType(DLine::eolEnd, DLine::arrowComposed);
    l->setArrowFlag(DLine::eolBegin, DLine::enumArrowFlags(beginFlags));
    l->setArrowFlag(DLine::eolEnd, DLine::enumArrowFlags(endFlags));
    l->setTruncate(DLine::eolBegin, true);
    l->setTruncate(DLine::eolEnd, true);
    l->setName(label);
    l->setTextField(1);
    return l;
}

QPixmap picture()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 + 3 * x, 90 + 3 * y, 200 - 2 * x));
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QRect(16, 8, 32, 32));
    return QPixmap::fromImage(image);
}

} // namespace

class TestShapeSample : public QObject
{
    Q_OBJECT

private slots:
    void entityRelationshipSample()
    {
        DDiagram d(nullptr);
        d.setName(QStringLiteral("Order entry"));
        d.setAuthor(QStringLiteral("Data team"));

        DRectangle* customer = box(&d, "Customer", QRect(60, 60, 160, 80));
        DRectangle* order = box(&d, "Order", QRect(380, 60, 160, 80));
        DRectangle* line = box(&d, "Order line", QRect(380, 300, 160, 80));
        DRectangle* product = box(&d, "Product", QRect(60, 300, 160, 80));
        DRectangle* supplier = box(&d, "Supplier", QRect(700, 300, 160, 80));

        // one customer, many (optional) orders
        relation(&d, customer, 0, order, DLine::arrowMany | DLine::arrowOptional, "places");
        // an order line depends on its order
        relation(&d, order, 0, line, DLine::arrowMany | DLine::arrowDependence, "holds");
        relation(&d, product, DLine::arrowOptional, line, DLine::arrowMany, "is sold in");

        DArc* arc = new DArc(supplier->boundingRect().center(), &d, nullptr);
        arc->handleStep(
            arc->getHandleEnd(), order->boundingRect().center() - supplier->boundingRect().center());
        arc->handleStep(arc->getHandleAdjust(), QPoint(-60, -190));
        supplier->glue(arc->getHandleBegin());
        order->glue(arc->getHandleEnd());
        arc->setTruncate(DLine::eolBegin, true);
        arc->setTruncate(DLine::eolEnd, true);
        arc->setArrowType(DLine::eolBegin, DLine::arrowComposed);
        arc->setArrowFlag(DLine::eolBegin, DLine::arrowMany);
        arc->setArrowType(DLine::eolEnd, DLine::arrowNormalSolid);
        arc->setName(QStringLiteral("delivers to"));
        arc->setTextField(1);

        DTitle* title = new DTitle(QPoint(620, 470), &d, nullptr);
        title->setGeometry(QRect(620, 470, 240, 80));
        title->setRoundness(20, 30);
        title->setAlign(Qt::AlignCenter);
        title->MVCModel::setBrush(QBrush(QColor(225, 235, 255)));

        DImage* image = new DImage(QPoint(60, 450), &d, nullptr);
        image->setGeometry(QRect(60, 450, 128, 96));
        image->setPixmap(picture());
        image->setName(QStringLiteral("logo"));

        DEllipse* ellipse = new DEllipse(QPoint(250, 460), &d, nullptr);
        ellipse->setGeometry(QRect(250, 460, 140, 60));
        ellipse->setName(QStringLiteral("archive"));
        ellipse->setTextField(1);

        DText* text = new DText(QPoint(420, 480), &d, nullptr);
        text->setGeometry(QRect(420, 470, 170, 60));
        text->setComment(
            QStringLiteral("Composed ends: crow's foot = many,\ncircle = optional, triangle = dependent"));
        text->setTextFlag(Qt::TextWordWrap);

        QImage out(920, 600, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (DObject* o : d.getObjects())
            o->doPaint(&painter, DObject::paintModeOutput);
        order->select(true);
        order->doPaintHandles(&painter);
        painter.end();

        // The picture holds more than the background: every shape painted something.
        int inked = 0;
        for (int y = 0; y < out.height(); y += 2)
            for (int x = 0; x < out.width(); x += 2)
                if (out.pixel(x, y) != qRgb(255, 255, 255))
                    ++inked;
        QVERIFY(inked > 5000);
        // The lines stop at the boxes' outlines: the middle of the Order box stays unpainted by them.
        QCOMPARE(out.pixel(460, 120), QColor(255, 250, 220).rgb());

        const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(out.save(dir + QStringLiteral("/shapes-sample.png")));
    }
};

VT_TEST_MAIN(TestShapeSample)
#include "tst_shapesample.moc"
