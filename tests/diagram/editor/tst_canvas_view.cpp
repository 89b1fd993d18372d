// The canvas's geometry: page grid, zoom, grid cells, scrolling and the painted layers.
#include "EditorFixture.h"
#include "FGWRuler.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QWheelEvent>
#include <climits>

using namespace editortest;

namespace {

// Pixels in columns x0..x1 (rows 20 to 219) darker than the given lightness.
int darkPixels(const QImage& image, int x0, int x1, int below)
{
    // Both end columns count, so the result is at most 200 times the number of columns. The image
    // has to reach row 219 and column x1, because pixelColor gives an invalid colour outside it.
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = 20; y < 220; ++y)
            n += image.pixelColor(x, y).lightness() < below ? 1 : 0;
    return n;
}

} // namespace

class TestCanvasView : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    // An editor opened in the document tabs on a diagram wider than its view shows the origin,
    // and its scroll bars say so: at the start, with a slider as long as the view's share.
    void newEditorScrollBarsShowWhereTheViewIs()
    {
        hkwidgets::TabWidget tabs;
        tabs.resize(1000, 700);
        DDiagram d(nullptr);
        // Set before slotOpenEditor, which is the call that puts the editor into the tabs. The
        // second box ends at 1560 by 990, beyond the 1000 by 700 window in both directions.
        d.setEditorParent(&tabs);
        box(&d, QRect(80, 80, 160, 90));
        box(&d, QRect(1400, 900, 160, 90));
        d.slotOpenEditor();
        tabs.show();
        // The viewport gets its final size only when the window is shown and laid out. Sizes read
        // earlier would not match the scroll ranges checked below.
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QCoreApplication::processEvents();
        DDiagramEditorCanvas* canvas = d.getEditorContainer();
        const QSize view = canvas->viewport()->size();
        const QSize content = canvas->getSize();
        for (QScrollBar* bar : {canvas->horizontalScrollBar(), canvas->verticalScrollBar()}) {
            const bool horizontal = bar->orientation() == Qt::Horizontal;
            const int visible = horizontal ? view.width() : view.height();
            const int total = horizontal ? content.width() : content.height();
            QCOMPARE(bar->value(), 0);
            QCOMPARE(bar->sliderPosition(), 0);
            // Range and page step together make up the whole drawing, which gives the slider its
            // length. With 1600 of content and 900 visible, the maximum is 700 and the page step
            // 900.
            QCOMPARE(bar->maximum(), total - visible);
            QCOMPARE(bar->pageStep(), visible);
        }
        // Deleted while the diagram and the tabs both still exist. Locals are destroyed in reverse
        // order, so the diagram would otherwise go before the tabs that show its editor.
        delete d.getDiagramEditor();
    }

    void newCanvasDefaults()
    {
        OpenDiagram o;
        DDiagramEditorCanvas* c = o.canvas;
        QCOMPARE(c->sizePages, QSize(1, 1));
        QCOMPARE(c->stringZoom, QStringLiteral("100%"));
        QCOMPARE(c->nZoom, 1.0);
        QVERIFY(c->bGrid);
        QVERIFY(c->bPageBreaks);
        QVERIFY(!c->bSnap);
        QVERIFY(c->bDisplayRuler);
        QCOMPARE(c->getGranularity(), 50);
        QCOMPARE(c->nMarginLeft, 25.0);
        QCOMPARE(c->nMarginBottom, 25.0);
        QCOMPARE(c->nSelected, 0);
        const QSize page = c->getPageSize();
        // The 20 is a border of 10 on each side of the single page.
        QCOMPARE(c->getSize(), QSize(20 + page.width(), 20 + page.height()));
    }

    void zoomText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("shown");
        QTest::newRow("percent") << "250%" << 2.5 << "250%";
        // Blanks around the number are dropped and the percent sign may be missing. The shown text
        // is built anew from the value, hence "75%".
        QTest::newRow("blanks") << "  75 " << 0.75 << "75%";
        // 5% would be 0.05, which is raised to the lower limit of 0.1. The text shown follows the
        // limited value and not the input.
        QTest::newRow("too small") << "5" << 0.1 << "10%";
        // Text without a number ends at the same lower limit; it does not keep the zoom that was
        // set before.
        QTest::newRow("no number") << "abc" << 0.1 << "10%";
        QTest::newRow("third") << "33.3333%" << 0.333333 << "33.3333%";
        QTest::newRow("only before percent") << "150%x" << 1.5 << "150%";
    }
    void zoomText()
    {
        QFETCH(QString, text);
        QFETCH(double, zoom);
        QFETCH(QString, shown);
        OpenDiagram o;
        o.canvas->setZoom(text);
        QCOMPARE(o.canvas->nZoom, zoom);
        QCOMPARE(o.canvas->stringZoom, shown);
    }

    // The upper limit is 4.0, so 7.0 becomes 400%. The second call sets a zoom within the limits
    // to see what reaches the rulers.
    void zoomFactorClampsAndUpdatesRulers()
    {
        OpenDiagram o;
        o.canvas->setZoom(7.0);
        QCOMPARE(o.canvas->nZoom, 4.0);
        QCOMPARE(o.canvas->stringZoom, QStringLiteral("400%"));
        o.canvas->setZoom(2.0);
        // Half a grid cell a tick, in diagram units, at two pixels a unit; unit 0 at the grid's
        // start, 11 units into the view.
        QCOMPARE(o.editor->getHRuler()->getTickStep(), 25);
        QCOMPARE(o.editor->getHRuler()->getScale(), 2.0);
        // Ruler and viewport are different widgets, so the viewport's top is carried over through
        // global coordinates. The grid's start then lies 11 units times 2 pixels, or 22, below it.
        const int top = o.editor->getVRuler()->mapFromGlobal(o.viewport()->mapToGlobal(QPoint(0, 0))).y();
        QCOMPARE(o.editor->getVRuler()->getZeroOffset(), top + 22);
    }

    // The rulers' numbers are diagram units at every zoom (0, 250, 500 ... every 250 units), each
    // standing over its place of the drawing, also when the view is scrolled.
    void rulerLabelsInDiagramUnits_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("50%") << 0.5;
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
    }
    void rulerLabelsInDiagramUnits()
    {
        QFETCH(double, zoom);
        OpenDiagram o;
        // Adds three pages in each direction to the one that is there, so that there is enough to
        // scroll even at 50%. A bar limits its value to its range, and the check after setValue
        // catches a range too short for 300.
        o.canvas->setPages(DDiagramEditorCanvas::PageRight, 3);
        o.canvas->setPages(DDiagramEditorCanvas::PageBottom, 3);
        o.canvas->setZoom(zoom);
        for (FGWRuler* ruler : {o.editor->getHRuler(), o.editor->getVRuler()}) {
            const bool horizontal = ruler == o.editor->getHRuler();
            QScrollBar* bar = horizontal ? o.canvas->horizontalScrollBar() : o.canvas->verticalScrollBar();
            for (int scroll : {0, 300}) {
                bar->setValue(scroll);
                QCOMPARE(bar->value(), scroll);
                const QList<FGWRuler::Label> labels = ruler->getLabels();
                QVERIFY(!labels.isEmpty());
                // Where a diagram coordinate stands on the ruler.
                const auto place = [&](int units) {
                    const QPoint at = o.at(QPoint(units, units));
                    return horizontal
                        ? ruler->mapFromGlobal(o.viewport()->mapToGlobal(QPoint(at.x(), 0))).x()
                        : ruler->mapFromGlobal(o.viewport()->mapToGlobal(QPoint(0, at.y()))).y();
                };
                // Lower than any label value, so the first label passes the rising order check
                // whatever it is.
                int previous = INT_MIN;
                for (const FGWRuler::Label& label : labels) {
                    bool ok = false;
                    const int value = label.text.toInt(&ok);
                    QVERIFY2(ok && value % 250 == 0, qPrintable(label.text));
                    QVERIFY(value > previous);
                    previous = value;
                    // Counted from the grid's start, 11 units in.
                    QVERIFY2(qAbs(label.position - place(11 + value)) <= 1,
                        qPrintable(QStringLiteral("%1 at %2, %3 expected")
                                       .arg(label.text)
                                       .arg(label.position)
                                       .arg(place(11 + value))));
                }
                if (scroll == 0) {
                    QCOMPARE(labels.at(0).text, QStringLiteral("0"));
                    if (horizontal)
                        QCOMPARE(labels.at(1).text, QStringLiteral("250"));
                } else {
                    // Even at 200% the zero stands only 22 pixels into the view, so scrolling by
                    // 300 takes it out of sight and the first label must be a later one.
                    QVERIFY(labels.at(0).text != QStringLiteral("0"));
                }
            }
        }
    }

    // A notch of the mouse wheel scrolls a share of the view, the same at every zoom.
    void wheelScrollsAShareOfTheView()
    {
        OpenDiagram o;
        o.canvas->setPages(DDiagramEditorCanvas::PageBottom, 3);
        QList<int> steps;
        for (double zoom : {0.5, 1.0, 2.0}) {
            o.canvas->setZoom(zoom);
            QScrollBar* bar = o.canvas->verticalScrollBar();
            // Back to the start for each zoom, so that the bar's value after the event is the
            // length of the step itself.
            bar->setValue(0);
            const QPoint at = o.viewport()->rect().center();
            // The angle of -120 is one notch towards the user, which scrolls down. The pixel delta
            // is left empty, so the angle is all the canvas has to go by.
            QWheelEvent notch(QPointF(at), QPointF(o.viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(o.viewport(), &notch);
            steps << bar->value();
        }
        const int view = o.viewport()->height();
        // The step has to lie between a tenth and a half of the view: for a view 600 high, from 60
        // to 300. The other zooms then need exactly the same step.
        QVERIFY2(
            steps.at(0) >= view / 10 && steps.at(0) <= view / 2, qPrintable(QString::number(steps.at(0))));
        QCOMPARE(steps.at(1), steps.at(0));
        QCOMPARE(steps.at(2), steps.at(0));
    }

    void zoomWidthFitsTheViewport()
    {
        OpenDiagram o;
        const int w = o.viewport()->width();
        o.canvas->setZoom(QStringLiteral("Width"));
        // getSize is read after the zoom has changed, so this holds only as long as it gives the
        // size in diagram units. A view of 500 on a drawing 1000 wide gives 0.5.
        QCOMPARE(o.canvas->nZoom, double(w) / o.canvas->getSize().width());
        o.canvas->setZoom(QStringLiteral("All"));
        const QSize s = o.canvas->getSize();
        const QSize v = o.viewport()->size();
        // The smaller quotient wins, so that both directions fit. A 500 by 300 view on a 1000 by
        // 1500 drawing gives 0.5 and 0.2, and so a zoom of 0.2.
        QCOMPARE(o.canvas->nZoom, qMin(double(v.width()) / s.width(), double(v.height()) / s.height()));
    }

    // Cells are 50 wide and counted from 11. Coordinate 36 is 25 / 50 = 0.5 of a cell in and still
    // belongs to 0, while 37 gives 0.52 and goes to 1. An exact half goes down.
    void nearestCell_data()
    {
        QTest::addColumn<int>("coordinate");
        QTest::addColumn<int>("cell");
        QTest::newRow("grid start") << 11 << 0;
        QTest::newRow("half way") << 36 << 0;
        QTest::newRow("past half") << 37 << 1;
        QTest::newRow("second line") << 61 << 1;
    }
    void nearestCell()
    {
        QFETCH(int, coordinate);
        QFETCH(int, cell);
        OpenDiagram o;
        QCOMPARE(o.canvas->getNearestCell(coordinate), cell);
    }

    // Not the rounding of the standard library, which gives 1 for 0.5 and -2 for -1.7. Code that
    // relies on halves going down would change if that function were called instead.
    void roundHalfGoesDown()
    {
        QCOMPARE(round(0.5f), 0);
        QCOMPARE(round(0.51f), 1);
        QCOMPARE(round(-1.7f), -1);
    }

    void ensurePagesGrowsAndShrinksOnTheRight()
    {
        OpenDiagram o;
        const QSize page = o.canvas->getPageSize();
        const int right = 10 + page.width();
        // Starts 20 before the right edge of the first page and is 50 wide, so it reaches 30
        // beyond and needs a second page.
        DRectangle* b = box(o.diagram.get(), QRect(right - 20, 100, 50, 50));
        o.canvas->ensurePages();
        QCOMPARE(o.canvas->sizePages, QSize(2, 1));
        // Now starts 40 before the edge and still ends 10 beyond it, so the second page has to
        // stay.
        b->moveBy(QPoint(-20, 0));
        o.canvas->ensurePages();
        QCOMPARE(o.canvas->sizePages, QSize(2, 1)); // less than a whole page is free
        b->setGeometry(QRect(100, 100, 50, 50));
        o.canvas->ensurePages();
        QCOMPARE(o.canvas->sizePages, QSize(1, 1));
    }

    void ensurePagesAddsOnTheLeftAndMovesShapes()
    {
        OpenDiagram o;
        const QSize page = o.canvas->getPageSize();
        // The box starts at -30, left of the drawing. One page is added there and the shape moves
        // right by a page width: with a width of 800 it lands at 770.
        DRectangle* b = box(o.diagram.get(), QRect(-30, 100, 50, 50));
        o.canvas->ensurePages();
        QCOMPARE(o.canvas->sizePages.width(), 2);
        QCOMPARE(b->boundingRect().left(), -30 + page.width());
        QVERIFY(b->boundingRect().left() >= o.canvas->nBorder);
        // The view moves along with the shapes, so the same part of the drawing stays in sight as
        // far as the bar's range allows.
        QCOMPARE(o.canvas->horizontalScrollBar()->value(),
            qMin(page.width(), o.canvas->horizontalScrollBar()->maximum()));
    }

    // Pages above the shapes go again only as far as the grid added them: a box far down stays
    // where it is (a page setting or a file read moves no shape); a box dragged above the top
    // moves every shape down a page, and brought back down moves them back.
    void ensurePagesShrinksAboveOnlyWhatItAdded()
    {
        OpenDiagram o;
        const QSize page = o.canvas->getPageSize();
        DRectangle* far = box(o.diagram.get(), QRect(100, 2 * page.height() + 100, 50, 50));
        DRectangle* b = box(o.diagram.get(), QRect(300, 3 * page.height() + 100, 50, 50));
        // The two topmost rows are empty, yet nothing moves, because the grid did not add them.
        o.canvas->ensurePages();
        QCOMPARE(far->boundingRect().top(), 2 * page.height() + 100);
        QCOMPARE(o.canvas->sizePages.height(), 4);
        // Puts the top at -30. The call below adds a row above, which moves both boxes down by a
        // page height and makes five rows.
        far->moveBy(QPoint(0, -2 * page.height() - 130));
        o.canvas->ensurePages();
        QCOMPARE(far->boundingRect().top(), page.height() - 30);
        QCOMPARE(b->boundingRect().top(), 4 * page.height() + 100);
        QCOMPARE(o.canvas->sizePages.height(), 5);
        // From one page height less 30 to three less 30, so two whole rows above are free. Only
        // one of them was added by the grid, so both boxes move back up by just one page height.
        far->moveBy(QPoint(0, 2 * page.height()));
        o.canvas->ensurePages();
        QCOMPARE(far->boundingRect().top(), 2 * page.height() - 30);
        QCOMPARE(b->boundingRect().top(), 3 * page.height() + 100);
        // No further than the page it added.
        o.canvas->ensurePages();
        QCOMPARE(b->boundingRect().top(), 3 * page.height() + 100);
    }

    void ensurePagesWithoutShapesResets()
    {
        OpenDiagram o;
        // The number is how many pages to add and not the total: 1 + 2 gives 3 rows. In the same
        // way, adding 0 further down leaves the grid as it is.
        o.canvas->setPages(DDiagramEditorCanvas::PageBottom, 2);
        QCOMPARE(o.canvas->sizePages, QSize(1, 3));
        o.canvas->ensurePages();
        QCOMPARE(o.canvas->sizePages, QSize(1, 1));
        o.canvas->setPages(DDiagramEditorCanvas::PageRight, 0);
        QCOMPARE(o.canvas->sizePages, QSize(1, 1));
    }

    // The rectangle is wider than the view, so its two edges cannot both be shown, and the right
    // one is preferred with a margin of 10. QRect::right() is the last column inside, hence the +
    // 1. The edge lies at the view's width + 400, so the bar stands at 410 and the left edge at
    // 100 is out of view.
    void ensureVisibleShowsTheRightEdgeOfAWideRectangle()
    {
        OpenDiagram o;
        // Without more pages the bar's range could end before the position that is checked.
        o.canvas->setPages(DDiagramEditorCanvas::PageRight, 2);
        const int vw = o.viewport()->width();
        const QRect wide(100, 100, vw + 300, 20);
        o.canvas->ensureVisible(wide);
        QCOMPARE(o.canvas->horizontalScrollBar()->value(), wide.right() + 1 - vw + 10);
    }

    void gotoObjectSelectsOnlyThatShape()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(40, 40, 50, 50));
        DRectangle* b = box(o.diagram.get(), QRect(200, 40, 50, 50));
        o.canvas->setSelected(a, true);
        o.canvas->gotoObject(b);
        QVERIFY(!a->selected());
        QVERIFY(b->selected());
        QCOMPARE(o.canvas->nSelected, 1);
        // Going to a null shape leaves the selection as it was.
        o.canvas->gotoObject(static_cast<DObject*>(nullptr));
        QVERIFY(b->selected());
    }

    // The grid and page frame show on screen only while switched on, and each switch marks the
    // document modified.
    void paintedLayers_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("pages");
        QTest::newRow("both") << true << true;
        QTest::newRow("grid only") << true << false;
        QTest::newRow("pages only") << false << true;
        QTest::newRow("none") << false << false;
    }
    void paintedLayers()
    {
        QFETCH(bool, grid);
        QFETCH(bool, pages);
        OpenDiagram o;
        o.diagram->setModified(false);
        o.canvas->setGrid(grid);
        o.canvas->setPageBreaks(pages);
        // Both layers are on in a new canvas, so switching one on again is no change and leaves
        // the flag clear. Only the rows that switch something off give a modified diagram.
        QCOMPARE(o.diagram->getModified(), !grid || !pages);
        const QImage image = o.viewport()->grab().toImage();
        // x 10 is the left page frame; x 49 and 50 are the frames of two tiled cells.
        QCOMPARE(darkPixels(image, 9, 11, 200) > 20, pages);
        QCOMPARE(darkPixels(image, 49, 50, 200) > 20, grid);
    }

    // The boxes overlap from 120 to 179 in both directions. Pixel (150, 150) lies in both and
    // shows which one is painted last; (110, 110) lies in the first one only.
    void shapesPaintInChildOrderAndHiddenOnesDoNot()
    {
        OpenDiagram o;
        o.canvas->setGrid(false);
        DRectangle* under = box(o.diagram.get(), QRect(100, 100, 80, 80));
        DRectangle* over = box(o.diagram.get(), QRect(120, 120, 80, 80));
        under->MVCModel::setBrush(QBrush(Qt::red));
        over->MVCModel::setBrush(QBrush(Qt::blue));
        under->setDefaultsLoaded(true);
        over->setDefaultsLoaded(true);
        QImage image = o.viewport()->grab().toImage();
        QCOMPARE(image.pixelColor(150, 150), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(110, 110), QColor(Qt::red));
        over->hide(true);
        // An image keeps what was painted when it was grabbed, so hiding the shape shows only in a
        // new one.
        image = o.viewport()->grab().toImage();
        QCOMPARE(image.pixelColor(150, 150), QColor(Qt::red));
    }

    void rulerDisplayDoesNotModify()
    {
        OpenDiagram o;
        o.diagram->setModified(false);
        o.canvas->setDisplayRuler(false);
        // isHidden tells whether the ruler itself was hidden. isVisible would also be false just
        // because its window is not shown.
        QVERIFY(o.editor->getHRuler()->isHidden());
        QVERIFY(!o.diagram->getModified());
        // The flag is still clear here, so the last check shows that the new cell size is what
        // marks the diagram modified.
        o.canvas->setGranularity(20);
        QCOMPARE(o.canvas->getGranularity(), 20);
        QVERIFY(o.diagram->getModified());
    }
};

VT_TEST_MAIN(TestCanvasView)
#include "tst_canvas_view.moc"
