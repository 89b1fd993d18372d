// Ellipses, texts, titles, images and arcs: their painting (recorded primitive by primitive),
// their elements in the diagram file, and how arcs move and follow glue.
#include "DArc.h"
#include "DArrowEnds.h"
#include "DDiagram.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DRectangle.h"
#include "DText.h"
#include "DTitle.h"
#include "RecordingPaintDevice.h"
#include "VtTest.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Runs the shape's doPaint against a recording device instead of a screen, so a test can check the
// primitives it issued rather than pixels. The painter is ended before the record is read, and the
// record is returned by value because the device is local to this function.
PaintRecord paint(DObject* o, DObject::paintModeTypes mode = DObject::paintModeScreen)
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    o->doPaint(&painter, mode);
    painter.end();
    return static_cast<PaintRecord>(device.engine);
}

// Gives the shape a parent element to save into, since doSave takes both a document and a parent.
// The caller supplies the document and keeps it, so the returned element can be edited or passed
// to doLoad afterwards. Each caller passes a fresh document, because a document holds only one
// root element.
QDomElement saveElement(DObject* o, QDomDocument* doc)
{
    QDomElement root = doc->createElement(QStringLiteral("DDiagram"));
    doc->appendChild(root);
    return o->doSave(doc, &root, false);
}

// At 7 by 5 the picture is smaller than the boxes it is put in, so a drawn size tells the original
// from a scaled copy. The first, middle and last pixels have different colours, so a picture that
// came back flipped or shifted would not compare equal.
QImage testPicture()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(6, 4, qRgb(0, 0, 255));
    image.setPixel(3, 2, qRgb(0, 128, 0));
    return image;
}

} // namespace

// Checks shapes from the outside: what they paint, what they write as XML, and how they respond to
// handle steps, moves and glue. Qt Test runs each private slot as a test, and a slot ending in
// _data supplies the rows for the slot of the same name, which then runs once per row. Each test
// builds its own DDiagram, so the tests share no shapes. Most build a shape, change it through its
// setters or handles, then compare a paint record, a saved element or a diagram read back from a
// file.
class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    void textShape()
    {
        DDiagram d(nullptr);
        // Cleared before the text is built, so the getModified check below shows that the
        // constructor, with its own comment, pen and brush, does not mark the diagram as changed.
        d.setModified(false);
        DText* t = new DText(QPoint(10, 20), &d, nullptr);
        QCOMPARE(t->getComment(), QString("text"));
        QCOMPARE(t->getPen().style(), Qt::NoPen);
        QCOMPARE(t->getBrush().style(), Qt::NoBrush);
        QVERIFY(!d.getModified());
        t->setGeometry(QRect(10, 20, 100, 30));
        t->setTextField(2);
        const PaintRecord screen = paint(t);
        // With neither pen nor brush the text has no frame, so no rectangle may be recorded,
        // unlike the image, whose frame is recorded as one Rects call.
        QCOMPARE(screen.ofKind(PaintCall::Rects).size(), 0);
        QCOMPARE(screen.ofKind(PaintCall::Ellipse).size(), 0);
        QVERIFY(!screen.ofKind(PaintCall::Text).isEmpty());
        // Being moved, a text shows nothing of its own.
        QCOMPARE(paint(t, DObject::paintModeMoving).calls.size(), 0);

        QDomDocument doc;
        QCOMPARE(saveElement(t, &doc).tagName(), QString("DText"));
    }

    void ellipseShape()
    {
        DDiagram d(nullptr);
        DEllipse* e = new DEllipse(QPoint(0, 0), &d, nullptr);
        e->setGeometry(QRect(10, 20, 40, 30));
        e->setName(QStringLiteral("E"));
        // Field 1 selects the name as the drawn text, which is why the recorded text below must be
        // E.
        e->setTextField(1);
        // Both modes must give the same outline and the same text. Only the pen differs, and that
        // is checked after the loop.
        for (DObject::paintModeTypes mode : {DObject::paintModeScreen, DObject::paintModeMoving}) {
            const PaintRecord rec = paint(e, mode);
            const auto ellipses = rec.ofKind(PaintCall::Ellipse);
            QCOMPARE(ellipses.size(), 1);
            QCOMPARE(ellipses[0].rect, QRectF(10, 20, 40, 30));
            // The text is drawn in every mode, in the text colour.
            const auto texts = rec.ofKind(PaintCall::Text);
            QCOMPARE(texts.size(), 1);
            QCOMPARE(texts[0].text, QString("E"));
        }
        QCOMPARE(paint(e, DObject::paintModeMoving).ofKind(PaintCall::Ellipse)[0].pen.style(), Qt::DotLine);
    }

    void titlePainting()
    {
        DDiagram d(nullptr);
        // Name and author are set because the title's template refers to them. The macros are
        // replaced when the text is asked for, not when the template is stored.
        d.setName(QStringLiteral("Sales"));
        d.setAuthor(QStringLiteral("Ada"));
        DTitle* t = new DTitle(QPoint(0, 0), &d, nullptr);
        QCOMPARE(t->getComment(), QString("%NAME%\n%AUTHOR%\n%CDATE%"));
        QCOMPARE(t->getTextFlag(), int(Qt::TextWordWrap));
        QCOMPARE(t->getBrush().style(), Qt::NoBrush);
        QCOMPARE(t->getPen().style(), Qt::SolidLine);
        t->setGeometry(QRect(0, 0, 200, 80));
        t->setRoundness(20, 20);
        QCOMPARE(t->getExpandedText(),
            QString("Sales\nAda\n") + d.getCreationDate().date().toString(QStringLiteral("dd.MM.yyyy")));

        const PaintRecord rec = paint(t);
        // The title's frame is recorded as a path rather than a rectangle, so it is looked for
        // under a different kind than the image's box.
        const auto frames = rec.ofKind(PaintCall::Path);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].rect, QRectF(0, 0, 200, 80));
        QStringList drawn;
        // The title's text may reach the painter in several pieces, so they are collected first.
        // The checks then ask only that the name comes first and that the author appears
        // somewhere.
        for (const PaintCall& c : rec.ofKind(PaintCall::Text))
            drawn << c.text;
        QCOMPARE(drawn.first(), QString("Sales"));
        QVERIFY(drawn.contains(QString("Ada")));

        // Being moved, only the frame; an empty template draws only the frame too.
        QCOMPARE(paint(t, DObject::paintModeMoving).ofKind(PaintCall::Text).size(), 0);
        t->setComment(QString());
        QCOMPARE(paint(t).ofKind(PaintCall::Text).size(), 0);
        QCOMPARE(paint(t).ofKind(PaintCall::Path).size(), 1);
        // The stored template keeps its macros.
        t->setComment(QStringLiteral("%NAME%"));
        // Painting expands the macros into what is drawn. If it wrote the result back, the next
        // save would hold a fixed name instead of the macro, so the comment is compared after a
        // paint.
        paint(t);
        QCOMPARE(t->getComment(), QString("%NAME%"));
    }

    void titleTemplateFromPreferences()
    {
        // The constructor reads this setting, so it has to be stored before the title is created.
        QSettings().setValue(QStringLiteral("/Farrowgate/DDiagram/Defaults/Title/Template"), "Model %NAME%");
        DDiagram d(nullptr);
        DTitle* t = new DTitle(QPoint(0, 0), &d, nullptr);
        QCOMPARE(t->getComment(), QString("Model %NAME%"));
        // Settings outlive the test, so the key is removed again. Otherwise titles built by later
        // tests would start from this template.
        QSettings().remove(QStringLiteral("/Farrowgate/DDiagram/Defaults/Title/Template"));
    }

    void titleElement()
    {
        DDiagram d(nullptr);
        DTitle* t = new DTitle(QPoint(0, 0), &d, nullptr);
        t->setRoundness(12, 34);
        QDomDocument doc;
        QDomElement e = saveElement(t, &doc);
        QCOMPARE(e.tagName(), QString("DTitle"));
        QCOMPARE(e.attribute("RoundX"), QString("12"));
        QCOMPARE(e.attribute("RoundY"), QString("34"));
        // A second title is loaded, because the first already holds 12 and 34 and would pass even
        // if doLoad read nothing.
        DTitle* back = new DTitle(QPoint(0, 0), &d, nullptr);
        QVERIFY(back->doLoad(&e));
        QCOMPARE(back->getRoundX(), 12);
        QCOMPARE(back->getRoundY(), 34);
        // Without the attributes the roundness stays as it was.
        back->setRoundness(5, 6);
        // 5 and 6 differ from the 12 and 34 loaded before, so the second load shows that a missing
        // attribute leaves the current value alone instead of setting zero or an earlier value.
        e.removeAttribute("RoundX");
        e.removeAttribute("RoundY");
        back->doLoad(&e);
        QCOMPARE(back->getRoundX(), 5);
        QCOMPARE(back->getRoundY(), 6);
    }

    void imagePlacementNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("placement");
        QTest::newRow("Normal") << "Normal" << 0;
        QTest::newRow("Tiled") << "Tiled" << 1;
        QTest::newRow("Scaled") << "Scaled" << 2;
        // Names are matched with their exact case. Anything unknown, including an empty name,
        // falls back to 0, the normal placement.
        QTest::newRow("lower case") << "tiled" << 0;
        QTest::newRow("upper case") << "SCALED" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void imagePlacementNames()
    {
        QFETCH(QString, name);
        QFETCH(int, placement);
        QCOMPARE(int(DImage::getImagePlacements(name)), placement);
        // The way back from number to name is checked only for the exact names. A row such as
        // "tiled" maps to 0, and 0 maps to "Normal", so comparing it with the row's name would
        // fail.
        if (placement != 0 || name == "Normal")
            QCOMPARE(QString::fromLatin1(DImage::getImagePlacements(DImage::enumImagePlacements(placement))),
                name);
    }

    void imagePainting_data()
    {
        QTest::addColumn<int>("placement");
        QTest::newRow("normal") << 0;
        QTest::newRow("tiled") << 1;
        QTest::newRow("scaled") << 2;
    }
    void imagePainting()
    {
        QFETCH(int, placement);
        DDiagram d(nullptr);
        DImage* i = new DImage(QPoint(0, 0), &d, nullptr);
        // The geometry is set before the picture because setPixmap builds the scaled copy from the
        // box's size at that moment.
        i->setGeometry(QRect(10, 20, 50, 40));
        i->setPixmap(QPixmap::fromImage(testPicture()));
        i->setImagePlacement(DImage::enumImagePlacements(placement));
        // The scaled copy has the size of the box whatever the placement is. The placement only
        // decides which pixmap is painted.
        QCOMPARE(i->getScaledPixmap().size(), QSize(50, 40));
        const PaintRecord rec = paint(i);
        // The box's frame comes first, then the picture.
        QCOMPARE(rec.ofKind(PaintCall::Rects).size(), 1);
        if (placement == 1) {
            const auto tiles = rec.ofKind(PaintCall::TiledPixmap);
            // Tiling is a single call that covers the whole box with the original 7 by 5 picture,
            // so the count is one and not the number of tiles.
            QCOMPARE(tiles.size(), 1);
            QCOMPARE(tiles[0].rect, QRectF(10, 20, 50, 40));
            QCOMPARE(tiles[0].pixmapSize, QSize(7, 5));
        } else {
            const auto pictures = rec.ofKind(PaintCall::Pixmap);
            QCOMPARE(pictures.size(), 1);
            QCOMPARE(pictures[0].rect.topLeft(), QPointF(10, 20));
            // Normal placement draws the original picture at the top left corner, while scaled
            // placement draws the copy that already has the box's size.
            QCOMPARE(pictures[0].pixmapSize, placement == 2 ? QSize(50, 40) : QSize(7, 5));
        }
        // Two 3-pixel marks at each corner, in black.
        const QVector<QLineF> all = rec.allLines();
        // Four corners with two marks each make eight lines.
        QCOMPARE(all.size(), 8);
        QCOMPARE(all[0], QLineF(10, 20, 10, 23));
        QCOMPARE(all[1], QLineF(10, 20, 13, 20));
        // The marks sit on the last pixel inside the box. The right edge is 10 + 50 - 1 = 59 and
        // the bottom edge is 20 + 40 - 1 = 59, and the last mark runs 3 pixels inward from there.
        QCOMPARE(all[7], QLineF(59, 59, 56, 59));
        QCOMPARE(rec.ofKind(PaintCall::Lines)[0].pen.color(), QColor(Qt::black));

        // Being moved: outline and corner marks only.
        const PaintRecord moving = paint(i, DObject::paintModeMoving);
        QCOMPARE(moving.ofKind(PaintCall::Pixmap).size() + moving.ofKind(PaintCall::TiledPixmap).size(), 0);
        QCOMPARE(moving.allLines().size(), 8);
    }

    void imageScaledCopyFollowsSizer()
    {
        DDiagram d(nullptr);
        DImage* i = new DImage(QPoint(0, 0), &d, nullptr);
        i->setGeometry(QRect(0, 0, 20, 10));
        i->setPixmap(QPixmap::fromImage(testPicture()));
        QCOMPARE(i->getScaledPixmap().size(), QSize(20, 10));
        // setGeometry alone keeps the old copy.
        i->setGeometry(QRect(0, 0, 30, 10));
        QCOMPARE(i->getScaledPixmap().size(), QSize(20, 10));
        DHandle* bottomRight = nullptr;
        for (DHandle* h : i->getHandles())
            if (h->getName() == QLatin1String("BottomRight"))
                bottomRight = h;
        QVERIFY(bottomRight);
        // Start, step and stop go through a whole resize by the handle. The step is relative, so
        // (5, 5) turns the 30 by 10 box into 35 by 15, and by the end the scaled copy has caught
        // up, including the width that setGeometry had left behind.
        i->handleStart(bottomRight);
        i->handleStep(bottomRight, QPoint(5, 5));
        i->handleStop(bottomRight);
        QCOMPARE(i->getScaledPixmap().size(), QSize(35, 15));
        QVERIFY(!i->moving());
    }

    void imageElementWithoutPicture()
    {
        DDiagram d(nullptr);
        DImage* i = new DImage(QPoint(0, 0), &d, nullptr);
        // The pixmap a new image starts with is kept for comparison, to show that a load without
        // picture data does not replace it.
        const QImage icon = i->getPixmap().toImage();
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("DImage"));
        e.setAttribute("ImagePlacement", "Tiled");
        e.setAttribute("x", "0");
        e.setAttribute("y", "0");
        e.setAttribute("width", "10");
        e.setAttribute("height", "10");
        // A false result does not mean that nothing was read: the placement has been taken over
        // from the element although the picture is missing.
        QVERIFY(!i->doLoad(&e));
        QCOMPARE(i->getImagePlacement(), DImage::placementTiled);
        QCOMPARE(i->getPixmap().toImage(), icon);
    }

    // A picture saved with the diagram comes back equal in pixels.
    void imageRoundTripThroughFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pictures.DDiagram"));
        {
            // The inner block destroys the first diagram before the file is read, so the later
            // checks can rest only on what was written.
            DDiagram d(nullptr);
            DImage* i = new DImage(QPoint(0, 0), &d, nullptr);
            i->setGeometry(QRect(5, 6, 70, 50));
            i->setPixmap(QPixmap::fromImage(testPicture()));
            i->setImagePlacement(DImage::placementNormal);
            QVERIFY(d.doDataWrite(file));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QDomDocument written;
        QVERIFY(written.setContent(&f));
        const QDomElement e = written.documentElement().firstChildElement(QStringLiteral("DImage"));
        QVERIFY(!e.isNull());
        // toULong gives 0 for a missing or malformed attribute, so a positive value also proves
        // that the size was written.
        QVERIFY(e.attribute("ImageSize").toULong() > 0);
        // The picture is stored as lower-case hexadecimal digits in one attribute, with no
        // separators.
        QVERIFY(QRegularExpression("^[0-9a-f]+$").match(e.attribute("Image")).hasMatch());
        QCOMPARE(e.attribute("ImagePlacement"), QString("Normal"));

        DDiagram back(nullptr);
        QVERIFY(back.doDataRead(file));
        const QList<DObject*> objects = back.getObjects();
        QCOMPARE(objects.size(), 1);
        DImage* i = qobject_cast<DImage*>(objects[0]);
        QVERIFY(i);
        QCOMPARE(i->getImagePlacement(), DImage::placementNormal);
        QCOMPARE(i->getGeometry(), QRect(5, 6, 70, 50));
        // Images of different formats never compare equal, and a pixmap may hold its pixels in
        // another format than the one it was made from. The format is therefore aligned first, so
        // that only the pixels count.
        QCOMPARE(i->getPixmap().toImage().convertToFormat(QImage::Format_RGB32), testPicture());
    }

    void newObjectForEachDrawMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("className");
        // Mode 0 also yields a text when an object is asked for, and mode 8 is the one that must
        // create nothing.
        QTest::newRow("arrow") << 0 << "DText";
        QTest::newRow("text") << 1 << "DText";
        QTest::newRow("title") << 2 << "DTitle";
        QTest::newRow("line") << 3 << "DLine";
        QTest::newRow("rectangle") << 4 << "DRectangle";
        QTest::newRow("ellipse") << 5 << "DEllipse";
        QTest::newRow("image") << 6 << "DImage";
        QTest::newRow("arc") << 7 << "DArc";
        QTest::newRow("none") << 8 << "";
    }
    void newObjectForEachDrawMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, className);
        DDiagram d(nullptr);
        d.setDrawMode(mode);
        // The spy has to be connected before getNewObject, because the signal is sent during that
        // call.
        QSignalSpy spy(&d, &DDiagram::signalObjectProperties);
        DObject* o = d.getNewObject(QPoint(10, 20));
        if (className.isEmpty()) {
            // With no object there must be no signal either, since its second argument would have
            // nothing to refer to.
            QVERIFY(!o);
            QCOMPARE(spy.size(), 0);
            return;
        }
        QVERIFY(o);
        QCOMPARE(QString::fromLatin1(o->metaObject()->className()), className);
        QCOMPARE(spy.size(), 1);
        QDomDocument doc;
        // The signal's first argument is an XML text with a properties root, and the second is the
        // object that was just created.
        QVERIFY(doc.setContent(spy[0][0].toString()));
        QCOMPARE(doc.documentElement().tagName(), QString("properties"));
        QCOMPARE(spy[0][1].value<QObject*>(), static_cast<QObject*>(o));
    }

    // Every kind of shape is saved, read back and saved again to the same document.
    void everyKindThroughTheFile()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.DDiagram"));
        const QString second = dir.filePath(QStringLiteral("second.DDiagram"));
        {
            DDiagram d(nullptr);
            // The box is created first and the arc last. The order is kept in the file, so after
            // reading the box is found with first() and the arc with last().
            DRectangle* box = d.getNewDRectangle(QPoint(0, 0));
            box->setGeometry(QRect(300, 0, 100, 60));
            DEllipse* e = d.getNewDEllipse(QPoint(0, 0));
            e->setGeometry(QRect(0, 100, 80, 40));
            e->setName(QStringLiteral("ellipse"));
            DText* t = d.getNewDText(QPoint(0, 0));
            t->setGeometry(QRect(0, 200, 80, 20));
            DTitle* title = d.getNewDTitle(QPoint(0, 0));
            title->setGeometry(QRect(100, 200, 150, 60));
            title->setRoundness(25, 45);
            DImage* image = d.getNewDImage(QPoint(0, 0));
            image->setGeometry(QRect(100, 100, 40, 30));
            image->setPixmap(QPixmap::fromImage(testPicture()));
            image->setImagePlacement(DImage::placementTiled);
            DArc* arc = d.getNewDArc(QPoint(0, 0));
            // Handle steps are relative. The end starts at (0, 0) and lands on (350, 30), the
            // middle of the box, before it is glued there.
            arc->handleStep(arc->getHandleEnd(), QPoint(350, 30));
            arc->handleStep(arc->getHandleAdjust(), QPoint(150, -60));
            box->glue(arc->getHandleEnd());
            arc->setTruncate(DLine::eolEnd, true);
            arc->setArrowType(DLine::eolEnd, DLine::arrowComposed);
            arc->setArrowFlag(DLine::eolEnd, DLine::arrowMany);
            QVERIFY(d.doDataWrite(first));
        }
        DDiagram back(nullptr);
        QVERIFY(back.doDataRead(first));
        QStringList kinds;
        for (DObject* o : back.getObjects())
            kinds << QString::fromLatin1(o->metaObject()->className());
        QCOMPARE(kinds, QStringList({"DRectangle", "DEllipse", "DText", "DTitle", "DImage", "DArc"}));
        DArc* arc = qobject_cast<DArc*>(back.getObjects().last());
        // Glue has to survive as a link between two objects in the new diagram: the end must refer
        // to the box that was read back, not merely stand at the same place.
        QVERIFY(arc->getHandleEnd()->sink);
        QCOMPARE(arc->getHandleEnd()->getSinkObject(), back.getObjects().first());
        QVERIFY(back.doDataWrite(second));

        // Reduces a saved file to text that can be compared. Going through a parsed document lets
        // one attribute be dropped without touching the rest.
        auto read = [](const QString& name) {
            QFile f(name);
            f.open(QIODevice::ReadOnly);
            QDomDocument doc;
            doc.setContent(&f);
            // The dates of the two saves differ; everything else is the same.
            doc.documentElement().removeAttribute(QStringLiteral("ModificationDate"));
            return doc.toString(1);
        };
        // A value that reading loses or resets would be written differently the second time and
        // show up here, without a check for each property.
        QCOMPARE(read(second), read(first));
    }

    // An image whose picture cannot be read back keeps its place in the diagram.
    void imageWithoutPictureStaysInTheFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("empty.DDiagram"));
        {
            DDiagram d(nullptr);
            DImage* i = d.getNewDImage(QPoint(0, 0));
            i->setGeometry(QRect(1, 2, 30, 40));
            // An empty pixmap leaves no picture to restore. Reading the file must still succeed,
            // and the object must keep its geometry and placement.
            i->setPixmap(QPixmap());
            i->setImagePlacement(DImage::placementTiled);
            QVERIFY(d.doDataWrite(file));
        }
        DDiagram back(nullptr);
        QVERIFY(back.doDataRead(file));
        QCOMPARE(back.getObjects().size(), 1);
        DImage* i = qobject_cast<DImage*>(back.getObjects().first());
        QVERIFY(i);
        QCOMPARE(i->getGeometry(), QRect(1, 2, 30, 40));
        QCOMPARE(i->getImagePlacement(), DImage::placementTiled);
    }

    void arcConstruction()
    {
        DDiagram d(nullptr);
        DArc* a = new DArc(QPoint(100, 100), &d, nullptr);
        QVERIFY(a->getHandleAdjust());
        // The adjust handle starts 10 pixels right and down from the given point. The tests below
        // add their steps to that offset.
        QCOMPARE(a->getHandleAdjust()->getPoint(), QPoint(110, 110));
        QCOMPARE(a->getHandleAdjust()->getHandleConnectType(), DHandle::connectNone);
        QVERIFY(a->getHandleBegin());
        QVERIFY(a->getHandleEnd());
        QVERIFY(a->getHandleText());
        // No curve until the first computation; the hit test computes it.
        QVERIFY(a->getCurve().isEmpty());
        // This must be asked before objectUnderPoint, which fills the curve. Until then the
        // bounding box is the single pixel at the start point.
        QCOMPARE(a->boundingRect(), QRect(100, 100, 1, 1));
        QVERIFY(a->objectUnderPoint(QPoint(110, 110)));
        // 65 points make 64 segments, so index 32 is the middle of the curve, and the curve passes
        // through the adjust point there.
        QCOMPARE(a->getCurve().size(), 65);
        QCOMPARE(a->getCurve()[32], QPoint(110, 110));
    }

    void arcPainting()
    {
        DDiagram d(nullptr);
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        a->handleStep(a->getHandleEnd(), QPoint(100, 0));
        a->handleStep(a->getHandleAdjust(), QPoint(40, 40));
        // The offset of 10 plus the step of 40 gives 50 in each direction. Stepping the end before
        // did not move the adjust handle.
        QCOMPARE(a->getHandleAdjust()->getPoint(), QPoint(50, 50));
        a->setArrowType(DLine::eolBegin, DLine::arrowNormal);
        a->setArrowType(DLine::eolEnd, DLine::arrowComposed);
        a->setArrowFlag(DLine::eolEnd, DLine::arrowOptional);
        const PaintRecord rec = paint(a);
        const auto polylines = rec.ofKind(PaintCall::Polyline);
        QCOMPARE(polylines.size(), 1);
        QCOMPARE(polylines[0].points.size(), 65);
        QCOMPARE(polylines[0].points[0], QPointF(0, 0));
        QCOMPARE(polylines[0].points[32], QPointF(50, 50));
        QCOMPARE(polylines[0].points[64], QPointF(100, 0));
        // The begin's head sits on the begin (its direction: arcEndsFollowTheCurve).
        const auto heads = rec.ofKind(PaintCall::Polygon);
        // Only the begin's normal arrow draws a polygon. The composed end, being optional, is
        // drawn as the circle checked below.
        QCOMPARE(heads.size(), 1);
        QCOMPARE(heads[0].points[0], QPointF(0, 0));
        // The composed end draws no line of its own on an arc: a circle only.
        QCOMPARE(rec.ofKind(PaintCall::Ellipse).size(), 1);
        QCOMPARE(rec.allLines().size(), 0);
        // The bounding box comes from the curve's whole-number points, so the recorded polyline is
        // turned back into integers before comparing.
        QCOMPARE(a->boundingRect(), polylines[0].points.toPolygon().boundingRect());
    }

    void arcEndsFollowTheCurve_data()
    {
        QTest::addColumn<QPoint>("begin");
        QTest::addColumn<QPoint>("adjust");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("symmetric") << QPoint(0, 0) << QPoint(200, 200) << QPoint(400, 0);
        QTest::newRow("adjust point near the end") << QPoint(0, 0) << QPoint(350, 150) << QPoint(400, 0);
        QTest::newRow("adjust point near the begin") << QPoint(0, 0) << QPoint(40, -160) << QPoint(400, 0);
        QTest::newRow("steep, upward") << QPoint(100, 400) << QPoint(300, 250) << QPoint(150, 0);
    }

    // An arrow end on an arc points along the curve where the curve ends, as a line's end
    // follows its last segment: the head's axis lies along the drawn curve's last stretch.
    void arcEndsFollowTheCurve()
    {
        QFETCH(QPoint, begin);
        QFETCH(QPoint, adjust);
        QFETCH(QPoint, end);
        DDiagram d(nullptr);
        DArc* a = new DArc(begin, &d, nullptr);
        // A new arc has both ends at the begin point, so stepping by the difference puts the end
        // exactly at the wanted place.
        a->handleStep(a->getHandleEnd(), end - begin);
        // The step is worked out from where the handle stands now, so the test does not depend on
        // its starting offset.
        a->handleStep(a->getHandleAdjust(), adjust - a->getHandleAdjust()->getPoint());
        a->setArrowType(DLine::eolBegin, DLine::arrowNormal);
        a->setArrowType(DLine::eolEnd, DLine::arrowNormal);
        const PaintRecord rec = paint(a);
        const QPolygonF curve = rec.ofKind(PaintCall::Polyline)[0].points;
        const auto heads = rec.ofKind(PaintCall::Polygon);
        QCOMPARE(heads.size(), 2);
        auto angleOf = [](const QPointF& v) { return std::atan2(v.y(), v.x()) * 180.0 / M_PI; };
        // The first point of a head is its tip and the next two are the barbs. The line from the
        // middle of the barbs to the tip is the direction in which the head points.
        auto check = [&](const QPolygonF& head, const QPointF& tip, const QPointF& inner) {
            QCOMPARE(head[0], tip);
            // From the middle of the barbs out to the tip, and from the curve out to its end.
            const double headAngle = angleOf(head[0] - (head[1] + head[2]) / 2.0);
            const double curveAngle = angleOf(tip - inner);
            double difference = std::fabs(headAngle - curveAngle);
            // Angles wrap at 180 degrees. A head at 179 and a curve at -179 differ by 358 in
            // numbers but by only 2 in direction, so the smaller way round is taken.
            difference = std::min(difference, 360.0 - difference);
            // Some tolerance is needed: curve points are whole pixels, and the curve's direction
            // is taken from a chord over two segments rather than at the very end.
            QVERIFY2(difference < 6.0,
                qPrintable(QStringLiteral("head at %1 degrees, curve at %2").arg(headAngle).arg(curveAngle)));
        };
        // The begin's head is recorded before the end's. Each is compared with the curve point two
        // places inward from its own end, index 2 for the begin and 62 for the end.
        check(heads[0].points, curve[0], curve[2]);
        check(heads[1].points, curve[64], curve[62]);
    }

    void arcElement()
    {
        DDiagram d(nullptr);
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        a->handleStep(a->getHandleEnd(), QPoint(100, 20));
        a->handleStep(a->getHandleAdjust(), QPoint(30, 50));
        a->setArrowType(DLine::eolBegin, DLine::arrowComposed);
        // 5 has two bits set, 4 and 1, so this checks that combined flags are stored and read back
        // as one number.
        a->setArrowFlag(DLine::eolBegin, DLine::enumArrowFlags(5));
        a->setArrowFlag(DLine::eolEnd, DLine::arrowDependence);
        a->setTruncate(DLine::eolEnd, true);
        d.doPreSave();
        QDomDocument doc;
        QDomElement e = saveElement(a, &doc);
        QCOMPARE(e.tagName(), QString("DArc"));
        QCOMPARE(e.attribute("BeginArrowType"), QString("3"));
        QCOMPARE(e.attribute("BeginArrowFlags"), QString("5"));
        QCOMPARE(e.attribute("EndArrowFlags"), QString("2"));
        QCOMPARE(e.attribute("BeginTruncate"), QString("0"));
        QCOMPARE(e.attribute("EndTruncate"), QString("1"));
        const QDomNodeList pts = e.elementsByTagName("point");
        // The adjust handle is not counted among the points. It has an element of its own, so an
        // arc still writes exactly two points.
        QCOMPARE(pts.size(), 2);
        QCOMPARE(pts.at(1).toElement().attribute("x"), QString("100"));
        QCOMPARE(pts.at(1).toElement().attribute("y"), QString("20"));
        const QDomElement adjust = e.firstChildElement("AdjustHandle");
        // The stored position is absolute: 10 + 30 = 40 and 10 + 50 = 60.
        QCOMPARE(adjust.attribute("x"), QString("40"));
        QCOMPARE(adjust.attribute("y"), QString("60"));
        QVERIFY(adjust.attribute("OID").toInt() > 0);
        QVERIFY(!e.firstChildElement("TextHandle").isNull());

        DArc* back = new DArc(QPoint(0, 0), &d, nullptr);
        QVERIFY(back->doLoad(&e));
        QCOMPARE(back->getArrowType(DLine::eolBegin), 3);
        QCOMPARE(back->getArrowFlags(DLine::eolBegin), 5);
        QCOMPARE(back->getArrowFlags(DLine::eolEnd), 2);
        QVERIFY(back->getTruncate(DLine::eolEnd));
        QCOMPARE(back->getHandleAdjust()->getPoint(), QPoint(40, 60));
        // The handle takes over the stored OID instead of keeping one of its own.
        QCOMPARE(back->getHandleAdjust()->getOID(), adjust.attribute("OID").toInt());
        QCOMPARE(back->getHandleEnd()->getPoint(), QPoint(100, 20));
        // Loading computes the curve at once, whereas a newly built arc has none until it is
        // needed.
        QCOMPARE(back->getCurve().size(), 65);
        // The point handles come first, in point order.
        QCOMPARE(back->getHandles()[0], back->getHandleBegin());
        QCOMPARE(back->getHandles()[1], back->getHandleEnd());
    }

    void arcElementLowerCaseTags()
    {
        DDiagram d(nullptr);
        QDomDocument doc;
        // Handle tags are also accepted in lower case, and the handles may lack an OID. The text
        // handle stores fractions, not pixels.
        doc.setContent(
            QStringLiteral("<DArc><point x=\"0\" y=\"0\"/><point x=\"80\" y=\"0\"/>"
                           "<adjusthandle x=\"40\" y=\"30\"/><texthandle x=\"0.25\" y=\"0.75\"/></DArc>"));
        QDomElement e = doc.documentElement();
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        QVERIFY(a->doLoad(&e));
        QCOMPARE(a->getHandleAdjust()->getPoint(), QPoint(40, 30));
        QCOMPARE(a->getHandleText()->getPercentX(), 0.25f);
        QCOMPARE(a->getHandleText()->getPercentY(), 0.75f);
    }

    void arcElementWithoutHandles()
    {
        DDiagram d(nullptr);
        QDomDocument doc;
        doc.setContent(QStringLiteral("<DArc><point x=\"0\" y=\"0\"/><point/></DArc>"));
        QDomElement e = doc.documentElement();
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        QVERIFY(a->doLoad(&e));
        // Without its element the adjust handle goes to (0, 0) and does not keep the (10, 10) it
        // was built with.
        QCOMPARE(a->getHandleAdjust()->getPoint(), QPoint(0, 0));
        // A point without coordinates is still a point: each missing attribute is read as -1 and
        // the load succeeds.
        QCOMPARE(a->getHandleEnd()->getPoint(), QPoint(-1, -1));
        QCOMPARE(a->getHandleText()->getPercentX(), 0.5f);
    }

    void arcMoves()
    {
        DDiagram d(nullptr);
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        a->handleStep(a->getHandleEnd(), QPoint(100, 0));
        a->handleStep(a->getHandleAdjust(), QPoint(40, 40));
        a->moveBy(QPoint(10, 5));
        QCOMPARE(a->getHandleBegin()->getPoint(), QPoint(10, 5));
        QCOMPARE(a->getHandleEnd()->getPoint(), QPoint(110, 5));
        QCOMPARE(a->getHandleAdjust()->getPoint(), QPoint(60, 55));
        // The curve must move with the handles. Its middle is again the adjust point, 50 + 10 = 60
        // and 50 + 5 = 55.
        QCOMPARE(a->getCurve()[32], QPoint(60, 55));
        // Stepping back by the same amount must restore the start exactly, through step as well as
        // moveBy, and the list of points has to agree with the handles.
        a->step(QPoint(-10, -5));
        QCOMPARE(a->getHandleBegin()->getPoint(), QPoint(0, 0));
        QCOMPARE(a->getHandleAdjust()->getPoint(), QPoint(50, 50));
        QCOMPARE(a->getPoints()[1], QPoint(100, 0));
    }

    // An arc glued to a box: truncation at the outline, and ungluing when stepped alone.
    void arcGlueAndTruncation()
    {
        DDiagram d(nullptr);
        DRectangle* box = new DRectangle(QPoint(0, 0), &d, nullptr);
        // The box spans 200 to 300 across and -50 to 50 down, so the arc's end at (250, 0) is its
        // centre.
        box->setGeometry(QRect(200, -50, 100, 100));
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        a->handleStep(a->getHandleEnd(), QPoint(250, 0));
        // The adjust point ends up at (125, 100), left of the box and below it, which decides the
        // side on which the curve is cut.
        a->handleStep(a->getHandleAdjust(), QPoint(115, 90));
        box->glue(a->getHandleEnd());
        QVERIFY(a->getHandleEnd()->sink);
        a->setTruncate(DLine::eolEnd, true);
        a->setArrowType(DLine::eolEnd, DLine::arrowComposed);
        const PaintRecord rec = paint(a);
        const QPolygonF curve = rec.ofKind(PaintCall::Polyline)[0].points;
        // The curve ends on the box's left side, crossed by the chord from the adjust point.
        QCOMPARE(curve.last().x(), 200.0);
        // The line from (125, 100) to (250, 0) reaches x = 200 after 75 / 125 = 0.6 of its way, at
        // y = 100 - 60 = 40, which lies on the left side between 0 and 50.
        QVERIFY(curve.last().y() > 0 && curve.last().y() < 50);
        // Being moved, the curve is not cut.
        QCOMPARE(
            paint(a, DObject::paintModeMoving).ofKind(PaintCall::Polyline)[0].points.last(), QPointF(250, 0));

        // Stepped together with its selected box, the end stays glued.
        box->select(true);
        // A glued end whose box is selected is left for the box to carry. Only the free begin
        // moves here, and moving the end as well would shift it twice once the box is stepped too.
        a->step(QPoint(5, 0));
        QVERIFY(a->getHandleEnd()->sink);
        QCOMPARE(a->getPoints()[1], QPoint(250, 0));
        QCOMPARE(a->getPoints()[0], QPoint(5, 0));
        box->select(false);
        // With the box no longer selected, nothing else would move the end. The arc lets go of it
        // and moves as a whole, so the end goes from 250 to 255.
        a->step(QPoint(5, 0));
        QVERIFY(!a->getHandleEnd()->sink);
        QCOMPARE(a->getPoints()[1], QPoint(255, 0));
    }

    void arcFollowsItsBox()
    {
        DDiagram d(nullptr);
        DRectangle* box = new DRectangle(QPoint(0, 0), &d, nullptr);
        box->setGeometry(QRect(200, -50, 100, 100));
        DArc* a = new DArc(QPoint(0, 0), &d, nullptr);
        a->handleStep(a->getHandleEnd(), QPoint(250, 0));
        box->glue(a->getHandleEnd());
        // The other direction of glue: stepping the box by 30 takes the glued end along, and both
        // the arc's point list and its handle have to show the new place.
        box->step(QPoint(0, 30));
        QCOMPARE(a->getPoints()[1], QPoint(250, 30));
        QCOMPARE(a->getHandleEnd()->getPoint(), QPoint(250, 30));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output is included below, after the full
// class definition that it needs.
VT_TEST_MAIN(TestShapes)
#include "tst_shapekinds.moc"
