// The model's canvas as the hand meets it, with mouse events at real places of the viewport: a
// reference line is hit within 5 screen pixels of where it is drawn, across it, at 50, 100 and
// 200 %; inside a table's box the part of a line hidden under it belongs to the box (a click selects
// the table, a double click opens the table's dialog); a box the user never sized fits its content
// after its dialog's OK and after a new line's key, one the user sized keeps its size, and the file
// remembers the difference only for the boxes the user sized. The reference and inheritance tools
// draw one line, glued at both ends however the pointer got there, and give the arrow back; what
// is not drawn between two tables is not made. Cut, Paste, Undo and Redo of a table with its
// reference leave one table and its reference, in the Browser and in the saved file.
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DGeometry.h"
#include "FGWPropDialog.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MVCPropTable.h"
#include "ModalSeam.h"
#include "PMFixture.h"
#include "PMKey.h"
#include "PMPropColumns.h"
#include "PMPropObjectPage.h"
#include "PMReference.h"
#include "PMView.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cmath>

using namespace pmfixture;

namespace {

// A model with its editor open and shown at a fixed size.
struct OpenModel
{
    TSModel model;
    DDiagramEditor* editor = nullptr;
    DDiagramEditorCanvas* canvas = nullptr;

    OpenModel()
    {
        model.slotOpenEditor();
        editor = model.getDiagramEditor();
        canvas = editor->getContainer();
        editor->showNormal();
        editor->resize(900, 700);
        if (!QTest::qWaitForWindowExposed(editor))
            qWarning("editor window not exposed");
        QCoreApplication::processEvents();
    }
    ~OpenModel() { delete editor; }

    QWidget* viewport() const { return canvas->viewport(); }
    // The viewport position of a diagram point, rounded to the nearest pixel.
    QPoint at(const QPointF& p) const
    {
        return QPoint(int(std::lround(p.x() * canvas->nZoom)) - canvas->horizontalScrollBar()->value(),
            int(std::lround(p.y() * canvas->nZoom)) - canvas->verticalScrollBar()->value());
    }
    // A click of the left button at a viewport position: the shape it selected (the only one), or
    // null when it selected nothing.
    DObject* clickAt(const QPoint& pos)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        DObject* selected = nullptr;
        for (DObject* o : model.getObjects()) {
            if (o->selected())
                selected = o;
        }
        return canvas->nSelected == 1 ? selected : nullptr;
    }
    // A double click as the window system gives it.
    void doubleClickAt(const QPoint& pos)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
};

// The class of the page of a property dialog.
QString pageClass(QDialog* dialog)
{
    auto* d = qobject_cast<FGWPropDialog*>(dialog);
    return d && d->getPage() ? QString::fromLatin1(d->getPage()->metaObject()->className()) : QString();
}

// The tab page of a property dialog whose title is `title`.
QWidget* tab(QDialog* dialog, const QString& title)
{
    auto* page = qobject_cast<PMPropObjectPage*>(static_cast<FGWPropDialog*>(dialog)->getPage());
    if (!page)
        return nullptr;
    QTabWidget* tabs = page->getTabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title) {
            tabs->setCurrentIndex(i);
            return tabs->widget(i);
        }
    }
    return nullptr;
}

// Shows the dialog, clicks the Columns tab's New button once for each name and names the new rows.
void addColumns(QDialog* dialog, const QStringList& names)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* columns = qobject_cast<MVCPropTable*>(tab(dialog, QStringLiteral("Columns")));
    QVERIFY(columns);
    QPushButton* button = columns->getButton(MVCPropTable::buttonNewRow);
    QVERIFY(button && button->isVisible());
    for (const QString& name : names) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QTableWidget* grid = columns->getTable();
        const int row = grid->rowCount() - 1;
        columns->setCellText(row, 1, name);
        columns->slotValueChanged(row, 1);
    }
}

// A mouse move with the left button held, as a drag gives it.
void dragTo(QWidget* viewport, const QPoint& p)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(viewport->mapToGlobal(p)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// A drag from `from` to `to` in steps: the first step goes most of the way (eight tenths), the
// others the rest a tenth at a time.
void dragInSteps(QWidget* viewport, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int tenths : {8, 9, 10})
        dragTo(viewport, from + (to - from) * tenths / 10);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

// The objects of the model of a class.
template<typename T> QList<T*> objectsOf(PMModel& model)
{
    QList<T*> list;
    for (DObject* o : model.getObjects()) {
        if (auto* t = qobject_cast<T*>(o))
            list << t;
    }
    return list;
}

// The rows of the Browser, at any depth, whose text is `text`.
int browserRows(QTreeWidget* view, const QString& text)
{
    int n = 0;
    QList<QTreeWidgetItem*> open;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        open << view->topLevelItem(i);
    while (!open.isEmpty()) {
        QTreeWidgetItem* item = open.takeFirst();
        n += item->text(0) == text ? 1 : 0;
        for (int i = 0; i < item->childCount(); ++i)
            open << item->child(i);
    }
    return n;
}

// Whether the box has the size its content gives it.
bool fitted(PMTableBase* box)
{
    const QRect before = box->boundingRect();
    box->doFitToContent();
    const bool same = box->boundingRect() == before;
    box->setGeometry(before);
    return same;
}

// A point of the drawn line halfway between its drawn ends, and the unit normal of its segment.
void middleAndNormal(DLine* line, QPointF* middle, QPointF* normal)
{
    const QPolygon drawn = line->getDrawnPoints();
    const QPointF a = drawn.first();
    const QPointF b = drawn.last();
    *middle = (a + b) / 2.0;
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    *normal = QPointF(-d.y() / length, d.x() / length);
}

} // namespace

class TestPMCanvas : public QObject
{
    Q_OBJECT

private slots:
    void lineHitAcrossAtEveryZoom_data();
    void lineHitAcrossAtEveryZoom();
    void boxOverLineWins();
    void boxFitsContentAfterDialog();
    void userSizedBoxKeepsSize();
    void newReferenceKeyFits();
    void userSizedSavedOnlyWhenSet();
    void referenceDrawnInStepsIsGluedAtBothEnds_data();
    void referenceDrawnInStepsIsGluedAtBothEnds();
    void doubleClickOnDrawnReferenceOpensIt_data();
    void doubleClickOnDrawnReferenceOpensIt();
    void toolsMakeOnlyWhatWasDrawn_data();
    void toolsMakeOnlyWhatWasDrawn();
    void referenceEndDroppedOnViewComesFree();
    void cutPasteUndoRedoKeepOneTableAndItsReference_data();
    void cutPasteUndoRedoKeepOneTableAndItsReference();
    void copiedReferenceComesOnlyWithBothTables();
};

void TestPMCanvas::lineHitAcrossAtEveryZoom_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<double>("factor");
    QTest::newRow("50 %") << "50%" << 0.5;
    QTest::newRow("100 %") << "100%" << 1.0;
    QTest::newRow("200 %") << "200%" << 2.0;
}

void TestPMCanvas::lineHitAcrossAtEveryZoom()
{
    QFETCH(QString, zoom);
    QFETCH(double, factor);
    OpenModel open;
    // A steep reference (its slope -1.5 on the screen) between two boxes far apart.
    PMTableNormal* child = table(open.model, QStringLiteral("child"), QRect(60, 400, 160, 120));
    column(child, QStringLiteral("parent_id"));
    PMTableNormal* parent = table(open.model, QStringLiteral("parent"), QRect(300, 40, 160, 120));
    column(parent, QStringLiteral("id"));
    PMReference* line = reference(open.model, child, parent, QStringLiteral("child_parent"),
        {{QStringLiteral("parent_id"), QStringLiteral("id")}});
    open.canvas->setZoom(zoom);
    QCOMPARE(open.canvas->nZoom, factor);
    QCoreApplication::processEvents();

    QPointF middle, normal;
    middleAndNormal(line, &middle, &normal);
    const QPoint onLine = open.at(middle);
    // Across the line, on both sides, in screen pixels whatever the zoom.
    for (int side : {1, -1}) {
        for (int pixels : {0, 2, 4}) {
            const QPoint pos = onLine + (normal * double(side * pixels)).toPoint();
            QCOMPARE(open.clickAt(pos), static_cast<DObject*>(line));
        }
        for (int pixels : {7, 10}) {
            const QPoint pos = onLine + (normal * double(side * pixels)).toPoint();
            QCOMPARE(open.clickAt(pos), static_cast<DObject*>(nullptr));
        }
    }

    // A double click 4 pixels beside it opens the line's dialog, not the model's.
    QStringList pages;
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject([&](QDialog* d) { pages << pageClass(d); }));
    open.doubleClickAt(onLine + (normal * 4.0).toPoint());
    QCOMPARE(answers.requests().size(), 1);
    QVERIFY2(!pages.value(0).contains(QLatin1String("Model")), qPrintable(pages.value(0)));
    QVERIFY2(!pages.value(0).contains(QLatin1String("Table")), qPrintable(pages.value(0)));
}

void TestPMCanvas::boxOverLineWins()
{
    OpenModel open;
    PMTableNormal* child = table(open.model, QStringLiteral("child"), QRect(60, 300, 200, 140));
    column(child, QStringLiteral("parent_id"));
    PMTableNormal* parent = table(open.model, QStringLiteral("parent"), QRect(460, 40, 200, 140));
    column(parent, QStringLiteral("id"));
    PMReference* line = reference(open.model, child, parent, QStringLiteral("child_parent"),
        {{QStringLiteral("parent_id"), QStringLiteral("id")}});
    // The line is drawn last, above both boxes; its ends run on under them to their centres.
    QCOMPARE(open.model.getObjects().last(), static_cast<DObject*>(line));
    for (PMTableNormal* box : {child, parent}) {
        const QRect r = box->boundingRect();
        const QPointF centre = r.center();
        // A third of the way from the centre to the far end of the line, still inside the box.
        const QPointF other = (box == child ? parent : child)->boundingRect().center();
        const QPointF inside = centre
            + (other - centre)
                * (0.25 * r.width() / std::hypot(other.x() - centre.x(), other.y() - centre.y()));
        QVERIFY(r.contains(inside.toPoint()));
        QVERIFY(DGeometry::segmentUnderPoint(line->getPoints(), inside) >= 0);
        QCOMPARE(open.clickAt(open.at(inside)), static_cast<DObject*>(box));

        // The double click there opens the table's dialog.
        QStringList pages;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject([&](QDialog* d) { pages << pageClass(d); }));
        open.doubleClickAt(open.at(inside));
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY2(pages.value(0).contains(QLatin1String("Table")), qPrintable(pages.value(0)));
    }
    // Outside the boxes the line is still the one hit.
    QPointF middle, normal;
    middleAndNormal(line, &middle, &normal);
    QCOMPARE(open.clickAt(open.at(middle)), static_cast<DObject*>(line));
}

void TestPMCanvas::boxFitsContentAfterDialog()
{
    OpenModel open;
    // Placed with the table tool: a box of the size to work with, which its few rows do not fill.
    open.editor->metaObject()->invokeMethod(open.editor, "slotSetDrawModeTable");
    QTest::mouseClick(open.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(open.model.getObjects().size(), 1);
    auto* box = qobject_cast<PMTableBase*>(open.model.getObjects().first());
    QVERIFY(box);
    QVERIFY(!box->getUserSized());
    const QRect placed = box->boundingRect();
    QCOMPARE(placed.size(), QSize(140, 80));

    // Eight columns with long names, added in its dialog: OK, and the box shows them all.
    const QStringList names {QStringLiteral("customer_identifier"), QStringLiteral("first_name"),
        QStringLiteral("last_name"), QStringLiteral("street_and_number"), QStringLiteral("postal_code"),
        QStringLiteral("city"), QStringLiteral("country"), QStringLiteral("telephone_number")};
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([&](QDialog* d) { addColumns(d, names); }));
    open.doubleClickAt(open.at(QPointF(placed.center())));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(box->getColumnNames(0), names);
    const QRect grown = box->boundingRect();
    QCOMPARE(grown.topLeft(), placed.topLeft());
    QVERIFY2(grown.height() > placed.height(), qPrintable(QStringLiteral("%1").arg(grown.height())));
    QVERIFY(fitted(box));
    QVERIFY(!box->getUserSized());

    // A key added in the next dialog (its own dialog accepted as it comes) adds its row as well.
    answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto* keys = qobject_cast<MVCPropTable*>(tab(d, QStringLiteral("Keys")));
        QVERIFY(keys);
        QPushButton* button = keys->getButton(MVCPropTable::buttonNewRow);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }));
    answers.push(ModalSeam::Answer::accept());
    open.doubleClickAt(open.at(QPointF(grown.center())));
    QCOMPARE(answers.requests().size(), 3);
    QCOMPARE(box->getModels(QString(), QString(), QStringLiteral("PMKey"), -1).size(), size_t(1));
    QVERIFY(box->boundingRect().height() > grown.height());
    QVERIFY(fitted(box));
}

void TestPMCanvas::userSizedBoxKeepsSize()
{
    OpenModel open;
    PMTableNormal* box = table(open.model, QStringLiteral("customers"), QRect(100, 100, 140, 80));
    column(box, QStringLiteral("id"));
    QVERIFY(!box->getUserSized());
    // The user drags its bottom right corner 80 pixels right and 30 down.
    QCOMPARE(open.clickAt(open.at(QPointF(170, 140))), static_cast<DObject*>(box));
    const QPoint corner = open.at(QPointF(box->boundingRect().bottomRight()) + QPointF(1, 1));
    // Every move sizes the box, the first one included.
    QTest::mousePress(open.viewport(), Qt::LeftButton, Qt::NoModifier, corner);
    for (const QPoint& to : {corner + QPoint(1, 1), corner + QPoint(40, 15), corner + QPoint(80, 30)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(open.viewport()->mapToGlobal(to)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(open.viewport(), &move);
    }
    QTest::mouseRelease(open.viewport(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(80, 30));
    const QRect sized = box->boundingRect();
    QCOMPARE(sized.size(), QSize(220, 110));
    QVERIFY(box->getUserSized());

    // Columns added in its dialog leave its size alone.
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
        addColumns(d,
            {QStringLiteral("a_long_column_name_one"), QStringLiteral("two"), QStringLiteral("three"),
                QStringLiteral("four"), QStringLiteral("five"), QStringLiteral("six")});
    }));
    open.doubleClickAt(open.at(QPointF(sized.center())));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(box->getColumnNames(0).size(), 7);
    QCOMPARE(box->boundingRect(), sized);

    // Adjust to Text fits it again, and from then on it follows its content.
    open.canvas->slotAdjustToText();
    QVERIFY(!box->getUserSized());
    QVERIFY(fitted(box));
}

void TestPMCanvas::newReferenceKeyFits()
{
    OpenModel open;
    PMTableNormal* child = table(open.model, QStringLiteral("child"), QRect(60, 60, 140, 80));
    column(child, QStringLiteral("parent_id"));
    PMTableNormal* parent = table(open.model, QStringLiteral("parent"), QRect(400, 60, 140, 80));
    column(parent, QStringLiteral("id"));
    child->doFitToContent();
    const QRect before = child->boundingRect();
    QVERIFY(fitted(child));

    // The reference tool drawn from the child's box to the parent's.
    open.editor->metaObject()->invokeMethod(open.editor, "slotSetDrawModeReference");
    const QPoint from = open.at(QPointF(before.center()));
    const QPoint to = open.at(QPointF(parent->boundingRect().center()));
    // Over the child box first, as the hand comes to it: the tool marks the box to glue to.
    QMouseEvent hover(QEvent::MouseMove, QPointF(from), QPointF(open.viewport()->mapToGlobal(from)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(open.viewport(), &hover);
    QTest::mousePress(open.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint p = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(open.viewport()->mapToGlobal(p)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(open.viewport(), &move);
    }
    QTest::mouseRelease(open.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(child->getKey(4));
    // The key's row shows: the box grew by it.
    QVERIFY2(child->boundingRect().height() > before.height(),
        qPrintable(QStringLiteral("%1 %2").arg(child->boundingRect().height()).arg(before.height())));
    QVERIFY(fitted(child));
    const QRect withKey = child->boundingRect();

    // The line clicked and deleted: its key goes, and the box fits what is left; Undo brings the
    // key's row back, Redo takes it again.
    PMReference* line = child->getKey(4)->getReference();
    QVERIFY(line);
    open.model.slotSetDrawModeArrow();
    QPointF middle, normal;
    middleAndNormal(line, &middle, &normal);
    QCOMPARE(open.clickAt(open.at(middle)), static_cast<DObject*>(line));
    QMetaObject::invokeMethod(open.editor, "slotDel");
    QVERIFY(!child->getKey(4));
    QCOMPARE(child->boundingRect(), before);
    open.model.getUndoStack()->undo();
    QVERIFY(child->getKey(4));
    QCOMPARE(child->boundingRect(), withKey);
    open.model.getUndoStack()->redo();
    QCOMPARE(child->boundingRect(), before);
}

void TestPMCanvas::userSizedSavedOnlyWhenSet()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sized.TSModel"));
    {
        TSModel model;
        PMTableNormal* fits = table(model, QStringLiteral("fits"));
        PMTableNormal* sized = table(model, QStringLiteral("sized"), QRect(300, 10, 200, 150));
        sized->setUserSized(true);
        QVERIFY(sized->getUserSized());
        QVERIFY(!fits->getUserSized());
        QVERIFY(model.doDataWrite(file));
    }
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QCOMPARE(bytes.count("UserSized=\"1\""), 1);
    QVERIFY(!bytes.contains("UserSized=\"0\""));

    TSModel again;
    QVERIFY(again.doDataRead(file));
    int sizedCount = 0;
    for (DObject* o : again.getObjects()) {
        auto* box = qobject_cast<PMTableBase*>(o);
        QVERIFY(box);
        QCOMPARE(box->getUserSized(), box->getName() == QLatin1String("sized"));
        sizedCount += box->getUserSized() ? 1 : 0;
    }
    QCOMPARE(sizedCount, 1);

    // A plain box of a diagram never carries the mark: it has no content to fit.
    DRectangle* plain = again.getNewDRectangle(QPoint(0, 0));
    plain->setUserSized(true);
    QVERIFY(!plain->getUserSized());
}

namespace {

// Two tables to join at a zoom: `child` with its parent_id, `parent` with its primary key id.
struct TwoTables
{
    PMTableNormal* child;
    PMTableNormal* parent;
};

TwoTables twoTables(OpenModel& open, double zoom)
{
    PMTableNormal* child = table(open.model, QStringLiteral("child"), QRect(40, 40, 140, 80));
    column(child, QStringLiteral("parent_id"));
    PMTableNormal* parent = table(open.model, QStringLiteral("parent"), QRect(300, 40, 140, 80));
    column(parent, QStringLiteral("id"));
    key(parent, QStringLiteral("parent_pk"), 1, {QStringLiteral("id")});
    open.canvas->setZoom(zoom);
    return {child, parent};
}

// Draws a reference from the centre of `from` to the centre of `to` with the reference tool, the
// pointer coming over the first box before the press as the hand does (or pressed there at once,
// `hover` false); the line drawn, or null.
PMReference* drawReference(OpenModel& open, DObject* from, DObject* to, bool hover = true)
{
    const int before = int(objectsOf<PMReference>(open.model).size());
    QMetaObject::invokeMethod(open.editor, "slotSetDrawModeReference");
    const QPoint start = open.at(QPointF(from->boundingRect().center()));
    if (hover) {
        QMouseEvent over(QEvent::MouseMove, QPointF(start), QPointF(open.viewport()->mapToGlobal(start)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(open.viewport(), &over);
    }
    dragInSteps(open.viewport(), start, open.at(QPointF(to->boundingRect().center())));
    const QList<PMReference*> lines = objectsOf<PMReference>(open.model);
    return int(lines.size()) == before + 1 ? lines.last() : nullptr;
}

} // namespace

namespace {

void zooms()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("50%") << 0.5;
    QTest::newRow("100%") << 1.0;
    QTest::newRow("200%") << 2.0;
}

} // namespace

void TestPMCanvas::referenceDrawnInStepsIsGluedAtBothEnds_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("hover");
    for (double zoom : {0.5, 1.0, 2.0}) {
        const QByteArray percent = QByteArray::number(int(zoom * 100)) + "%";
        QTest::newRow(percent.constData()) << zoom << true;
        QTest::newRow((percent + ", pressed at once").constData()) << zoom << false;
    }
}

// The end follows the whole way the pointer went: released over the parent, the line is glued to
// it (and its begin to the child the press was on), has its key in the child, gives the arrow
// back, and the file keeps both tables.
void TestPMCanvas::referenceDrawnInStepsIsGluedAtBothEnds()
{
    QFETCH(double, zoom);
    QFETCH(bool, hover);
    OpenModel open;
    const TwoTables t = twoTables(open, zoom);
    PMReference* line = drawReference(open, t.child, t.parent, hover);
    QVERIFY(line);
    QVERIFY(line->getHandleBegin()->sink);
    QCOMPARE(line->getHandleBegin()->sink->getParent(), static_cast<DObject*>(t.child));
    QVERIFY(line->getHandleEnd()->sink);
    QCOMPARE(line->getHandleEnd()->sink->getParent(), static_cast<DObject*>(t.parent));
    QVERIFY(t.child->getKey(4));
    QCOMPARE(t.child->getKey(4)->getReference(), line);
    QCOMPARE(open.model.getDrawMode(), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawn.TSModel"));
    QVERIFY(open.model.doDataWrite(file));
    TSModel again;
    QVERIFY(again.doDataRead(file));
    const QList<PMReference*> read = objectsOf<PMReference>(again);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->getChildTable(), QStringLiteral("child"));
    QCOMPARE(read.first()->getParentTable(), QStringLiteral("parent"));
}

void TestPMCanvas::doubleClickOnDrawnReferenceOpensIt_data()
{
    zooms();
}

// After a reference is drawn, a double click on its line opens the line's dialog (its key's) and
// makes nothing.
void TestPMCanvas::doubleClickOnDrawnReferenceOpensIt()
{
    QFETCH(double, zoom);
    OpenModel open;
    const TwoTables t = twoTables(open, zoom);
    PMReference* line = drawReference(open, t.child, t.parent);
    QVERIFY(line);
    const int objects = int(open.model.getObjects().size());
    QPointF middle, normal;
    middleAndNormal(line, &middle, &normal);
    ModalSeam::ScriptedAnswers answers;
    QString page;
    answers.push(ModalSeam::Answer::reject([&page](QDialog* dialog) { page = pageClass(dialog); }));
    open.doubleClickAt(open.at(middle));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindDialog);
    // The line's own dialog: its key's page, neither the model's nor a table's.
    QVERIFY2(
        !page.isEmpty() && !page.contains(QLatin1String("Model")) && !page.contains(QLatin1String("Table")),
        qPrintable(page));
    QCOMPARE(int(open.model.getObjects().size()), objects);
    QCOMPARE(objectsOf<PMReference>(open.model).size(), 1);
    QVERIFY(line->selected());
}

void TestPMCanvas::toolsMakeOnlyWhatWasDrawn_data()
{
    QTest::addColumn<QString>("tool");
    // Where the press and the release are: "child", "parent" or "empty".
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("reference, click") << "slotSetDrawModeReference"
                                      << "child"
                                      << "child";
    QTest::newRow("reference into empty space") << "slotSetDrawModeReference"
                                                << "child"
                                                << "empty";
    QTest::newRow("reference from empty space") << "slotSetDrawModeReference"
                                                << "empty"
                                                << "parent";
    QTest::newRow("inheritance, click") << "slotSetDrawModeInherit"
                                        << "child"
                                        << "child";
    QTest::newRow("inheritance into empty space") << "slotSetDrawModeInherit"
                                                  << "child"
                                                  << "empty";
    QTest::newRow("inheritance from empty space") << "slotSetDrawModeInherit"
                                                  << "empty"
                                                  << "parent";
    // A view is no table: a line that starts or ends on one makes nothing either.
    for (const char* tool : {"slotSetDrawModeReference", "slotSetDrawModeInherit"}) {
        const QByteArray kind = tool == QByteArray("slotSetDrawModeReference") ? "reference" : "inheritance";
        QTest::newRow((kind + " onto a view").constData()) << tool << "child"
                                                           << "view";
        QTest::newRow((kind + " from a view").constData()) << tool << "view"
                                                           << "parent";
    }
}

// A press and release on one spot, or a line without a table at an end, makes nothing: no line,
// no key, no row in the Browser, the model not modified; the tool gives the arrow back.
void TestPMCanvas::toolsMakeOnlyWhatWasDrawn()
{
    QFETCH(QString, tool);
    QFETCH(QString, from);
    QFETCH(QString, to);
    OpenModel open;
    MVCControllerListView browser;
    open.model.setListView(&browser);
    PMTableDerived* child = derived(open.model, QStringLiteral("child"), QRect(40, 40, 140, 80));
    column(child, QStringLiteral("parent_id"));
    PMTableNormal* parent = table(open.model, QStringLiteral("parent"), QRect(300, 40, 140, 80));
    column(parent, QStringLiteral("id"));
    key(parent, QStringLiteral("parent_pk"), 1, {QStringLiteral("id")});
    PMView* view = placed(open.model.getNewView(QPoint(40, 240)), QStringLiteral("v"), QRect(40, 240, 140, 80));
    const auto place = [&](const QString& where) {
        if (where == QLatin1String("child"))
            return open.at(QPointF(child->boundingRect().center()));
        if (where == QLatin1String("parent"))
            return open.at(QPointF(parent->boundingRect().center()));
        if (where == QLatin1String("view"))
            return open.at(QPointF(view->boundingRect().center()));
        return open.at(QPointF(300, 400));
    };
    // The pointer over a view shows it as no glue target of the tool.
    const auto hover = [&](const QPoint& p) {
        QMouseEvent over(QEvent::MouseMove, QPointF(p), QPointF(open.viewport()->mapToGlobal(p)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(open.viewport(), &over);
    };
    const int objects = int(open.model.getObjects().size());
    // The Browser's rows other than the (empty) folders a tool may open for what it makes.
    const auto countRows = [&browser]() {
        int n = 0;
        QList<QTreeWidgetItem*> open;
        for (int i = 0; i < browser.topLevelItemCount(); ++i)
            open << browser.topLevelItem(i);
        while (!open.isEmpty()) {
            QTreeWidgetItem* item = open.takeFirst();
            const bool folder = item->text(0) == QLatin1String("References")
                || item->text(0) == QLatin1String("Inheritances");
            n += folder && item->childCount() == 0 ? 0 : 1;
            for (int i = 0; i < item->childCount(); ++i)
                open << item->child(i);
        }
        return n;
    };
    const int browserBefore = countRows();
    open.model.setModified(false);
    QVERIFY(QMetaObject::invokeMethod(open.editor, tool.toLatin1().constData()));
    QVERIFY(open.model.getDrawMode() != 0);
    const QPoint a = place(from);
    const QPoint b = place(to);
    hover(a);
    QVERIFY(open.canvas->pobjectHighlight != view);
    if (a == b)
        QTest::mouseClick(open.viewport(), Qt::LeftButton, Qt::NoModifier, a);
    else
        dragInSteps(open.viewport(), a, b);
    QCOMPARE(int(open.model.getObjects().size()), objects);
    QVERIFY(!child->getKey(4));
    QVERIFY(view->listUses.empty());
    QVERIFY(view->getConnectPoints().isEmpty());
    QCOMPARE(countRows(), browserBefore);
    QVERIFY(!open.model.getModified());
    QCOMPARE(open.model.getDrawMode(), 0);
    QCOMPARE(open.canvas->nSelected, 0);
    open.model.setListView(nullptr);
}

// The parent end of a drawn reference dragged onto a view is not glued there: it comes free, the
// view has no connect point, and the script names no view as the parent.
void TestPMCanvas::referenceEndDroppedOnViewComesFree()
{
    OpenModel open;
    const TwoTables t = twoTables(open, 1.0);
    PMView* view = placed(open.model.getNewView(QPoint(300, 240)), QStringLiteral("v"), QRect(300, 240, 140, 80));
    PMReference* line = drawReference(open, t.child, t.parent);
    QVERIFY(line);
    QVERIFY(line->getParentTableObject());
    QTest::mouseClick(open.viewport(), Qt::LeftButton, Qt::NoModifier, open.at(QPointF(200, 400)));
    open.clickAt(open.at(QPointF(line->getDrawnPoints().first() + line->getDrawnPoints().last()) / 2.0));
    QVERIFY(line->selected());
    const QPoint end = open.at(QPointF(line->getHandleEnd()->getPoint()));
    dragInSteps(open.viewport(), end, open.at(QPointF(view->boundingRect().center())));
    QVERIFY(!open.canvas->pobjectHighlight);
    QVERIFY(!line->getHandleEnd()->sink);
    QVERIFY(view->getConnectPoints().isEmpty());
    QVERIFY(!line->getParentTableObject());
    QCOMPARE(line->getChildTableObject(), t.child);
    QVERIFY(!line->getSQLCreate(false).contains(QLatin1String("REFERENCES")));
}

void TestPMCanvas::cutPasteUndoRedoKeepOneTableAndItsReference_data()
{
    zooms();
}

// customer is clicked and cut, then pasted, and each step undone and redone: whatever the step,
// the model holds customer at most once, and with it the reference orders -> customer, its key in
// orders over customer_id (the column marked as a foreign key), in the Browser and in the file.
void TestPMCanvas::cutPasteUndoRedoKeepOneTableAndItsReference()
{
    QFETCH(double, zoom);
    OpenModel open;
    MVCControllerListView browser;
    open.model.setListView(&browser);
    PMTableNormal* orders = table(open.model, QStringLiteral("orders"), QRect(40, 40, 140, 80));
    column(orders, QStringLiteral("order_id"));
    column(orders, QStringLiteral("customer_id"));
    PMTableNormal* customer = table(open.model, QStringLiteral("customer"), QRect(300, 40, 140, 80));
    column(customer, QStringLiteral("id"));
    key(customer, QStringLiteral("customer_pk"), 1, {QStringLiteral("id")});
    reference(open.model, orders, customer, QStringLiteral("orders_customer"),
        {{QStringLiteral("customer_id"), QStringLiteral("id")}});
    QCOMPARE(orders->getColumn(QStringLiteral("customer_id"))->getForeignKey(), true);
    open.canvas->setZoom(zoom);
    QTemporaryDir dir;
    int saves = 0;

    // One table customer and the reference to it (whole), or neither.
    const auto check = [&](bool whole, const char* step) {
        const QString where = QString::fromLatin1(step);
        const QList<DObject*> customers = open.model.objectsWithName(QStringLiteral("customer"));
        const QList<PMReference*> lines = objectsOf<PMReference>(open.model);
        QVERIFY2(customers.size() == (whole ? 1 : 0), qPrintable(where));
        QVERIFY2(lines.size() == (whole ? 1 : 0), qPrintable(where));
        QVERIFY2(browserRows(&browser, QStringLiteral("customer")) == (whole ? 1 : 0), qPrintable(where));
        QVERIFY2(
            browserRows(&browser, QStringLiteral("orders_customer")) == (whole ? 1 : 0), qPrintable(where));
        QVERIFY2(
            orders->getColumn(QStringLiteral("customer_id"))->getForeignKey() == whole, qPrintable(where));
        PMKey* fk = orders->getKey(4);
        QVERIFY2(bool(fk) == whole, qPrintable(where));
        if (whole) {
            PMReference* line = lines.first();
            QVERIFY2(line->getHandleBegin()->sink && line->getHandleEnd()->sink, qPrintable(where));
            QVERIFY2(line->getHandleBegin()->sink->getParent() == orders, qPrintable(where));
            QVERIFY2(line->getHandleEnd()->sink->getParent() == customers.first(), qPrintable(where));
            QVERIFY2(fk->getReference() == line, qPrintable(where));
            const std::list<MVCModel*> pairs = fk->getRefExpressionColumns();
            QVERIFY2(pairs.size() == 1, qPrintable(where));
            auto* pair = static_cast<PMRefExpression*>(pairs.front());
            QVERIFY2(pair->getChildColumn() == QLatin1String("customer_id"), qPrintable(where));
            QVERIFY2(pair->getParentColumn() == QLatin1String("id"), qPrintable(where));
        }
        // The saved file, read again.
        const QString file = dir.filePath(QStringLiteral("shop%1.TSModel").arg(++saves));
        QVERIFY2(open.model.doDataWrite(file), qPrintable(where));
        TSModel again;
        QVERIFY2(again.doDataRead(file), qPrintable(where));
        QVERIFY2(
            again.objectsWithName(QStringLiteral("customer")).size() == (whole ? 1 : 0), qPrintable(where));
        const QList<PMReference*> read = objectsOf<PMReference>(again);
        QVERIFY2(read.size() == (whole ? 1 : 0), qPrintable(where));
        if (whole) {
            QVERIFY2(read.first()->getChildTable() == QLatin1String("orders"), qPrintable(where));
            QVERIFY2(read.first()->getParentTable() == QLatin1String("customer"), qPrintable(where));
            auto* readOrders
                = qobject_cast<PMTableBase*>(again.objectsWithName(QStringLiteral("orders")).value(0));
            QVERIFY2(readOrders && readOrders->getKey(4), qPrintable(where));
            QVERIFY2(
                readOrders->getColumn(QStringLiteral("customer_id"))->getForeignKey(), qPrintable(where));
        }
    };

    check(true, "before");
    QCOMPARE(
        open.clickAt(open.at(QPointF(customer->boundingRect().center()))), static_cast<DObject*>(customer));
    QVERIFY(QMetaObject::invokeMethod(open.editor, "slotCut"));
    check(false, "cut");
    QVERIFY(QMetaObject::invokeMethod(open.editor, "slotPaste"));
    check(true, "pasted");
    QUndoStack* undo = open.model.getUndoStack();
    undo->undo();
    check(false, "paste undone");
    undo->redo();
    check(true, "paste redone");
    undo->undo();
    undo->undo();
    check(true, "cut undone");
    undo->redo();
    check(false, "cut redone");
    undo->redo();
    check(true, "paste redone again");
    open.model.setListView(nullptr);
}

// Copy and Paste of both tables with the reference between them makes a copy of the three, the
// line joining the copies with its key in the child's copy; a reference copied with only one of
// its tables is not pasted (it would join nothing).
void TestPMCanvas::copiedReferenceComesOnlyWithBothTables()
{
    OpenModel open;
    PMTableNormal* orders = table(open.model, QStringLiteral("orders"), QRect(40, 40, 140, 80));
    column(orders, QStringLiteral("customer_id"));
    PMTableNormal* customer = table(open.model, QStringLiteral("customer"), QRect(300, 40, 140, 80));
    column(customer, QStringLiteral("id"));
    key(customer, QStringLiteral("customer_pk"), 1, {QStringLiteral("id")});
    PMReference* line = reference(open.model, orders, customer, QStringLiteral("orders_customer"),
        {{QStringLiteral("customer_id"), QStringLiteral("id")}});

    open.canvas->selectAll();
    QVERIFY(QMetaObject::invokeMethod(open.editor, "slotCopy"));
    QVERIFY(QMetaObject::invokeMethod(open.editor, "slotPaste"));
    QList<PMReference*> lines = objectsOf<PMReference>(open.model);
    QCOMPARE(lines.size(), 2);
    PMReference* copy = lines.last();
    QVERIFY(copy != line);
    QVERIFY(copy->getHandleBegin()->sink && copy->getHandleEnd()->sink);
    auto* ordersCopy = qobject_cast<PMTableNormal*>(copy->getHandleBegin()->sink->getParent());
    QVERIFY(ordersCopy && ordersCopy != orders);
    // The copy's name is taken in the schema: it is named as a new table is.
    QVERIFY(ordersCopy->getName() != QStringLiteral("orders"));
    QVERIFY(ordersCopy->getName().startsWith(QStringLiteral("table")));
    QVERIFY(copy->getHandleEnd()->sink->getParent() != customer);
    QVERIFY(ordersCopy->getKey(4));
    QCOMPARE(ordersCopy->getKey(4)->getReference(), copy);
    open.model.getUndoStack()->undo();
    QCOMPARE(objectsOf<PMReference>(open.model).size(), 1);
    QCOMPARE(int(open.model.getObjects().size()), 3);

    // The line and one of its tables only.
    open.canvas->unselectAll();
    open.canvas->setSelected(customer, true);
    open.canvas->setSelected(line, true);
    QVERIFY(QMetaObject::invokeMethod(open.editor, "slotCopy"));
    QVERIFY(QMetaObject::invokeMethod(open.editor, "slotPaste"));
    QCOMPARE(objectsOf<PMReference>(open.model).size(), 1);
    // The copy of customer stays, under a name of its own.
    QCOMPARE(open.model.objectsWithName(QStringLiteral("customer")).size(), 1);
    QCOMPARE(int(open.model.getObjects().size()), 4);
    QCOMPARE(open.canvas->nSelected, 1);
}

VT_TEST_MAIN(TestPMCanvas)
#include "tst_pmcanvas.moc"
