// The line width, line style and fill style commands on the selection.
#include "DDiagram.h"
#include "DRectangle.h"
#include "DStyleCommands.h"
#include "VtTest.h"

#include <QSignalSpy>

// Checks that the commands on the selection change one attribute of a pen or brush and leave the
// others as they were. The shapes get deliberately different pens and brushes first, so a command
// that copied one shape's pen to the rest would fail the comparison. The return value is the
// number of shapes changed, and 0 also covers the case where the value went to the diagram's
// default.
class TestStyleCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each selected shape keeps its own colour and style; only the width changes.
    void widthKeepsEachShapesColour()
    {
        DDiagram d(nullptr);
        DRectangle* red = new DRectangle(QPoint(0, 0), &d, nullptr);
        DRectangle* blue = new DRectangle(QPoint(0, 0), &d, nullptr);
        DRectangle* other = new DRectangle(QPoint(0, 0), &d, nullptr);
        red->MVCModel::setPen(QPen(Qt::red, 1, Qt::DashLine));
        blue->MVCModel::setPen(QPen(Qt::blue, 1, Qt::DotLine));
        other->MVCModel::setPen(QPen(Qt::green, 1, Qt::SolidLine));
        red->select(true);
        blue->select(true);
        // Creating and selecting shapes may already have set the flag, so it is cleared to tie the
        // last check to the command.
        d.setModified(false);
        QSignalSpy sync(blue, &DObject::signalSync);
        QCOMPARE(DStyleCommands::setLineWidthSelected(&d, 3), 2);
        QCOMPARE(red->getPen(), QPen(Qt::red, 3, Qt::DashLine));
        QCOMPARE(blue->getPen(), QPen(Qt::blue, 3, Qt::DotLine));
        QCOMPARE(other->getPen().width(), 1);
        // The spy was attached after the setup, so the one signal comes from the width change.
        QCOMPARE(sync.size(), 1);
        QVERIFY(d.getModified());
    }

    void styleKeepsEachShapesColourAndWidth()
    {
        DDiagram d(nullptr);
        DRectangle* a = new DRectangle(QPoint(0, 0), &d, nullptr);
        DRectangle* b = new DRectangle(QPoint(0, 0), &d, nullptr);
        a->MVCModel::setPen(QPen(Qt::red, 2, Qt::SolidLine));
        b->MVCModel::setPen(QPen(Qt::blue, 4, Qt::SolidLine));
        a->MVCModel::setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
        // A brush with no pattern still carries its colour, which is why cyan shows up once the
        // fill style is set.
        b->MVCModel::setBrush(QBrush(Qt::cyan, Qt::NoBrush));
        a->select(true);
        b->select(true);
        QCOMPARE(DStyleCommands::setLineStyleSelected(&d, Qt::DashDotLine), 2);
        QCOMPARE(a->getPen(), QPen(Qt::red, 2, Qt::DashDotLine));
        QCOMPARE(b->getPen(), QPen(Qt::blue, 4, Qt::DashDotLine));
        QCOMPARE(DStyleCommands::setFillStyleSelected(&d, Qt::CrossPattern), 2);
        QCOMPARE(a->getBrush(), QBrush(Qt::yellow, Qt::CrossPattern));
        QCOMPARE(b->getBrush(), QBrush(Qt::cyan, Qt::CrossPattern));
    }

    // Without a change on the selection the value becomes the diagram's default.
    void noSelectionSetsTheDefault()
    {
        DDiagram d(nullptr);
        DRectangle* a = new DRectangle(QPoint(0, 0), &d, nullptr);
        a->MVCModel::setPen(QPen(Qt::red, 1));
        const QColor colour = d.getPen().color();
        QCOMPARE(DStyleCommands::setLineWidthSelected(&d, 5), 0);
        QCOMPARE(d.getPen().width(), 5);
        QCOMPARE(d.getPen().color(), colour);
        QCOMPARE(a->getPen().width(), 1);
        a->select(true);
        // The selected shape already has width 5, so nothing changes and the count is 0 despite
        // the selection.
        a->MVCModel::setPen(QPen(Qt::red, 5));
        QCOMPARE(DStyleCommands::setLineWidthSelected(&d, 5), 0);
    }
};

VT_TEST_MAIN(TestStyleCommands)
#include "tst_stylecommands.moc"
