// The overview panner: the scaled drawing with the red frame of the editor's visible part,
// scrolling the editor by pressing and dragging, names under the pointer, and detaching.
#include "DPanner.h"
#include "EditorFixture.h"
#include "VtTest.h"

#include <QSignalSpy>

using namespace editortest;

// The panner is given a size, attached with setDiagram() and then observed in two ways: through
// its state, such as viewportRect() and bPanning, and through the pixels of a grab. Mouse events
// sent to it have to arrive as scroll bar values of the editor's canvas, and scrolling the canvas
// has to come back as a moved frame. Sizes are mostly fractions of the canvas size, so that panner
// and canvas positions can be converted in the head.
class TestEditorPanner : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    void detachedPannerIsWhiteAndIgnoresTheMouse()
    {
        DPanner panner;
        panner.resize(200, 200);
        QCOMPARE(panner.windowTitle(), QStringLiteral("Panner"));
        // Without a diagram there is nothing to measure, so the rectangle and the scale are fixed
        // fallback values, and a press must not start panning.
        QCOMPARE(panner.viewportRect(), QRect(1, 1, 1, 1));
        QCOMPARE(panner.scaleX(), 0.1);
        QTest::mousePress(&panner, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(!panner.bPanning);
        const QImage image = panner.grab().toImage();
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));
    }

    void oneCanvasFillsThePannerAndTheFrameFollows()
    {
        OpenDiagram o;
        DPanner panner;
        const QSize s = o.canvas->getSize();
        panner.resize(s / 4);
        panner.setDiagram(o.diagram.get());
        QCOMPARE(o.diagram->panner, &panner);
        QCOMPARE(panner.pcanvas, o.canvas);
        // Worked out from the real width, because dividing the canvas size by 4 rounds to whole
        // pixels and the scale need not be exactly 0.25.
        QCOMPARE(panner.scaleX(), double(panner.width()) / s.width());
        const QSize view = o.viewport()->size();
        QCOMPARE(panner.viewportRect(), QRect(0, 0, view.width(), view.height()));
        const QImage image = panner.grab().toImage();
        // the red frame runs along the top of the visible part
        QCOMPARE(image.pixelColor(view.width() / 8, 0), QColor(Qt::red));
    }

    // The whole drawing fills the panner at any zoom, and the red frame stands over the part the
    // editor shows: smaller at a larger zoom, and moved along when the editor scrolls.
    void frameFollowsZoomAndScrolling_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("50%") << 0.5;
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
    }
    void frameFollowsZoomAndScrolling()
    {
        QFETCH(double, zoom);
        OpenDiagram o;
        // Three pages each way give the scroll bars enough range. A bar clamps what it is given,
        // and the positions 400 and 200 must be reachable even at 50%.
        o.canvas->setPages(DDiagramEditorCanvas::PageRight, 3);
        o.canvas->setPages(DDiagramEditorCanvas::PageBottom, 3);
        DPanner panner;
        // Read before the zoom is set, as the overview is scaled from the drawing at its natural
        // size.
        const QSize s = o.canvas->getSize();
        panner.resize(s / 8);
        panner.setDiagram(o.diagram.get());
        o.canvas->setZoom(zoom);
        QSignalSpy viewport(o.canvas, &DDiagramEditorCanvas::signalViewportChanged);
        o.canvas->horizontalScrollBar()->setValue(400);
        o.canvas->verticalScrollBar()->setValue(200);
        // The panner hears of the scrolling at once.
        QVERIFY(viewport.size() >= 2);
        const double scale = double(panner.width()) / s.width();
        QCOMPARE(panner.scaleX(), scale);
        const QSize view = o.viewport()->size();
        // Scroll positions and viewport size are in zoomed pixels, so dividing by the zoom gives
        // drawing coordinates. The left edge at 400 lies at 800 in the drawing at 50% and at 200
        // at 200%.
        const QRectF shown(400 / zoom, 200 / zoom, view.width() / zoom, view.height() / zoom);
        const QImage image = panner.grab().toImage();
        // The frame's left and right sides: the red columns along the middle of the frame.
        const int y = int((shown.top() + shown.height() / 2) * double(panner.height()) / s.height());
        // The row crosses the frame at half its height, where it meets only the two sides. The
        // first red column is the left side and the last one the right side.
        QList<int> red;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                red << x;
        }
        QVERIFY2(red.size() >= 2, qPrintable(QString::number(red.size())));
        // The tolerance of 1.5 pixels allows for rounding and for the width of the frame's line.
        QVERIFY2(qAbs(red.first() - shown.left() * scale) <= 1.5,
            qPrintable(QStringLiteral("%1 %2").arg(red.first()).arg(shown.left() * scale)));
        QVERIFY2(qAbs(red.last() - shown.right() * scale) <= 1.5,
            qPrintable(QStringLiteral("%1 %2").arg(red.last()).arg(shown.right() * scale)));
    }

    void pressingOutsideTheFrameCentresItThenDraggingMovesIt()
    {
        OpenDiagram o;
        o.canvas->setPages(DDiagramEditorCanvas::PageBottom, 2);
        o.canvas->setPages(DDiagramEditorCanvas::PageRight, 2);
        DPanner panner;
        panner.resize(300, 300);
        panner.setDiagram(o.diagram.get());
        // Converted before the press, as the canvas point on which the frame has to be centred
        // afterwards.
        const QPoint target = panner.translatePannerToCanvas(QPoint(200, 200));
        QTest::mousePress(&panner, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
        QVERIFY(panner.bPanning);
        QRect r = panner.viewportRect();
        // Two pixels of play, since the conversion between panner and canvas rounds to whole
        // numbers.
        QVERIFY(qAbs(r.center().x() - target.x()) <= 2);
        QVERIFY(qAbs(r.center().y() - target.y()) <= 2);
        const int before = o.canvas->horizontalScrollBar()->value();
        // Built by hand so that the left button counts as held during the move, which is what
        // makes it a drag. A move changes no button itself, hence NoButton as the first of the
        // two.
        QMouseEvent move(QEvent::MouseMove, QPointF(210, 200), QPointF(panner.mapToGlobal(QPoint(210, 200))),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&panner, &move);
        // Ten pixels in the panner are a longer way on the canvas, and the scroll bar has to
        // advance by that converted distance.
        const int moved = panner.translatePannerToCanvas(QPoint(210, 200)).x() - target.x();
        QCOMPARE(o.canvas->horizontalScrollBar()->value(), before + moved);
        QTest::mouseRelease(&panner, Qt::LeftButton, Qt::NoModifier, QPoint(210, 200));
        QVERIFY(!panner.bPanning);
        QVERIFY(!panner.bB1Pressed);
    }

    void hoverNamesTheShape()
    {
        OpenDiagram o;
        DPanner panner;
        const QSize s = o.canvas->getSize();
        panner.resize(s / 2);
        box(o.diagram.get(), QRect(100, 100, 100, 100), QStringLiteral("Customer"));
        panner.setDiagram(o.diagram.get());
        QSignalSpy message(&panner, &DPanner::message);
        // The panner is half as large as the canvas, so (75, 75) stands for (150, 150), inside the
        // box that covers 100 to 199 both ways.
        QMouseEvent over(QEvent::MouseMove, QPointF(75, 75), QPointF(panner.mapToGlobal(QPoint(75, 75))),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&panner, &over);
        QCOMPARE(message.size(), 1);
        QCOMPARE(message.at(0).at(0).toString(), QStringLiteral("Customer"));
        // This is (10, 10) on the canvas, where there is no shape. An empty text is sent, so that
        // a listener can drop the earlier name.
        QMouseEvent empty(QEvent::MouseMove, QPointF(5, 5), QPointF(panner.mapToGlobal(QPoint(5, 5))),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&panner, &empty);
        QCOMPARE(message.at(1).at(0).toString(), QString());
    }

    void closingTheEditorDetaches()
    {
        // Managed by hand here, because the editor has to be deleted while both the diagram and
        // the panner live on.
        auto* d = new DDiagram(nullptr);
        d->slotOpenEditor();
        DPanner panner;
        panner.resize(200, 200);
        panner.setDiagram(d);
        delete d->getDiagramEditor();
        QVERIFY(!panner.pdiagram);
        QVERIFY(!panner.pcanvas);
        // With the canvas gone, a press must behave as in a panner that was never attached.
        QTest::mousePress(&panner, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(!panner.bPanning);
        delete d;
    }

    void contentsChangeRedrawsTheOverview()
    {
        OpenDiagram o;
        DPanner panner;
        panner.resize(o.canvas->getSize() / 2);
        panner.setDiagram(o.diagram.get());
        // Fills the cached pixmap while the diagram is still empty, so that the next grabs show
        // whether it was redrawn.
        panner.grab();
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 100, 100));
        a->setDefaultsLoaded(true);
        a->MVCModel::setBrush(QBrush(Qt::blue));
        panner.grab();
        // The box has not been announced, so painting again still shows the old pixmap. (75, 75)
        // is the middle of the box at half size and turns blue only after setModified().
        QCOMPARE(panner.ppixmap->toImage().pixelColor(75, 75), QColor(Qt::white));
        o.diagram->setModified(true); // announces the change
        // Drawn when the overview is painted next, once for any number of changes.
        panner.grab();
        QCOMPARE(panner.ppixmap->toImage().pixelColor(75, 75), QColor(Qt::blue));
    }
};

VT_TEST_MAIN(TestEditorPanner)
#include "tst_editor_panner.moc"
