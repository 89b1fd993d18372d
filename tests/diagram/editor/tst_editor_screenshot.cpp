// The editor window with a sample diagram in the document tab widget: two boxes selected with the
// mouse show their handles. With VT_SCREENSHOT_DIR set, the window is kept there as
// editor-sample.png.
#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DEllipse.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"
#include "TabWidget.h"
#include "VtTest.h"

namespace {

// Creates the box at its top left corner and then gives it the full rectangle. The qualified
// setBrush call runs the version of MVCModel itself, without virtual dispatch.
DRectangle* entity(DDiagram* d, const QString& name, const QRect& r)
{
    DRectangle* b = d->getNewDRectangle(r.topLeft());
    b->setGeometry(r);
    b->setName(name);
    b->setTextField(1);
    b->setAlign(Qt::AlignCenter);
    b->setDefaultsLoaded(true);
    b->MVCModel::setBrush(QBrush(QColor(255, 250, 220)));
    return b;
}

DLine* relation(DDiagram* d, DRectangle* a, DRectangle* b, const QString& label)
{
    const QPoint from = a->boundingRect().center();
    const QPoint to = b->boundingRect().center();
    DLine* l = d->getNewDLine(from);
    // The handle takes an offset and not a target. From customer, centred at (159, 124), to order
    // at (479, 124), the step is (320, 0). The end is put in place before both handles are glued.
    l->handleStep(l->getHandleEnd(), to - from);
    a->glue(l->getHandleBegin());
    b->glue(l->getHandleEnd());
    l->setArrowType(DLine::eolBegin, DLine::arrowComposed);
    l->setArrowType(DLine::eolEnd, DLine::arrowComposed);
    l->setArrowFlag(DLine::eolEnd, DLine::arrowMany);
    l->setTruncate(DLine::eolBegin, true);
    l->setTruncate(DLine::eolEnd, true);
    l->setName(label);
    l->setTextField(1);
    return l;
}

} // namespace

// Builds the diagram first, opens its editor as a page of the tab widget and then works on the
// canvas with real mouse events. The selection and the page title are checked on each run, while
// the picture is written only on request.
class TestEditorScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void editorWithSelection()
    {
        // Declared before the diagram and so destroyed after it, which keeps the editor's parent
        // alive as long as the diagram.
        hkwidgets::TabWidget tabs;
        tabs.resize(1000, 700);
        DDiagram d(nullptr);
        // Must come before slotOpenEditor(), so that the editor is opened as a page in these tabs.
        d.setEditorParent(&tabs);
        d.setName(QStringLiteral("Order entry"));
        DRectangle* customer = entity(&d, QStringLiteral("Customer"), QRect(80, 80, 160, 90));
        DRectangle* order = entity(&d, QStringLiteral("Order"), QRect(400, 80, 160, 90));
        DRectangle* item = entity(&d, QStringLiteral("Order item"), QRect(400, 300, 160, 90));
        DRectangle* product = entity(&d, QStringLiteral("Product"), QRect(720, 300, 160, 90));
        relation(&d, customer, order, QStringLiteral("places"));
        relation(&d, order, item, QStringLiteral("holds"));
        relation(&d, product, item, QStringLiteral("appears in"));
        DEllipse* archive = d.getNewDEllipse(QPoint(90, 320));
        archive->setGeometry(QRect(90, 320, 150, 70));
        archive->setName(QStringLiteral("Archive"));
        archive->setTextField(1);
        d.slotOpenEditor();
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        DDiagramEditorCanvas* canvas = d.getEditorContainer();
        QWidget* viewport = canvas->viewport();
        // (500, 100) lies in "Order" and (440, 370) in "Order item". Both points keep clear of the
        // lines, which run through the box centres at x = 479. Control adds the second box to the
        // selection instead of replacing the first.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(500, 100));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(440, 370));
        QCOMPARE(canvas->nSelected, 2);
        QVERIFY(order->selected());
        QVERIFY(item->selected());
        QCOMPARE(tabs.pageTitle(d.getDiagramEditor()), QStringLiteral("Order entry"));
        const QImage shot = tabs.grab().toImage();
        QVERIFY(!shot.isNull());

        // An unset variable reads as empty and skips the saving. The directory has to exist
        // already, since QImage::save() does not create it and a failed save fails the test.
        const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(dir + QStringLiteral("/editor-sample.png")));
    }
};

VT_TEST_MAIN(TestEditorScreenshot)
#include "tst_editor_screenshot.moc"
