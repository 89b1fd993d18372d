// Commands of the canvas: alignment, stacking order, selecting and hiding by class, the menus,
// minimize and restore.
#include "DArc.h"
#include "EditorFixture.h"
#include "VtTest.h"

#include <QMenu>
#include <QSignalSpy>

using namespace editortest;

namespace {

QStringList texts(QMenu* menu)
{
    QStringList list;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            list << a->text();
    return list;
}

} // namespace

class TestCanvasCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    // Two boxes, x 0..9 and 20..31 (y 100..109 and 200..219), aligned by each kind.
    void align_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::newRow("top") << 0 << QPoint(0, 100) << QPoint(20, 100);
        QTest::newRow("left") << 1 << QPoint(0, 100) << QPoint(0, 200);
        QTest::newRow("bottom") << 2 << QPoint(0, 210) << QPoint(20, 200);
        QTest::newRow("right") << 3 << QPoint(22, 100) << QPoint(20, 200);
        QTest::newRow("vcenter") << 4 << QPoint(11, 100) << QPoint(10, 200);
        QTest::newRow("hcenter") << 5 << QPoint(0, 155) << QPoint(20, 150);
    }
    void align()
    {
        QFETCH(int, kind);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(0, 100, 10, 10));
        DRectangle* b = box(o.diagram.get(), QRect(20, 200, 12, 20));
        o.canvas->selectAll();
        o.diagram->setModified(false);
        o.canvas->objectAlign(DDiagramEditorCanvas::enumAlign(kind));
        QCOMPARE(a->boundingRect().topLeft(), first);
        QCOMPARE(b->boundingRect().topLeft(), second);
        QVERIFY(o.diagram->getModified());
    }

    void alignMovesLinesToTheBoxesButLinesAloneDoNothing()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 50, 50));
        DLine* l = line(o.diagram.get(), QPoint(300, 300), QPoint(400, 320));
        o.canvas->selectAll();
        o.canvas->slotObjAlignTop();
        QCOMPARE(l->boundingRect().top(), a->boundingRect().top());
        o.canvas->unselectAll();
        DLine* m = line(o.diagram.get(), QPoint(300, 500), QPoint(400, 520));
        o.canvas->setSelected(l, true);
        o.canvas->setSelected(m, true);
        const QRect before = m->boundingRect();
        o.canvas->slotObjAlignTop();
        QCOMPARE(m->boundingRect(), before);
    }

    void stackingOrder()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(0, 0, 10, 10));
        DRectangle* b = box(o.diagram.get(), QRect(0, 0, 10, 10));
        DRectangle* c = box(o.diagram.get(), QRect(0, 0, 10, 10));
        o.canvas->setSelected(a, true);
        o.canvas->setSelected(b, true);
        o.canvas->toFront();
        QCOMPARE(o.diagram->getObjects(), (QList<DObject*> {c, a, b}));
        o.canvas->toBack();
        QCOMPARE(o.diagram->getObjects(), (QList<DObject*> {b, a, c}));
    }

    void selectAndHideByClass()
    {
        OpenDiagram o;
        DLine* l = line(o.diagram.get(), QPoint(300, 300), QPoint(400, 320));
        DArc* arc = o.diagram->getNewDArc(QPoint(100, 400));
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 50, 50));
        QSignalSpy selection(o.canvas, &DDiagramEditorCanvas::signalChangedSelection);
        o.diagram->doSelectLines();
        QVERIFY(l->selected());
        QVERIFY(!arc->selected());
        QCOMPARE(o.canvas->nSelected, 1);
        o.diagram->doSelectByInherits(QStringLiteral("DLine"));
        QVERIFY(arc->selected());
        QVERIFY(!a->selected());
        QCOMPARE(o.canvas->nSelected, 2);
        QCOMPARE(selection.size(), 2);
        o.diagram->doSelectLines(); // nothing new: no signal
        QCOMPARE(selection.size(), 2);
        o.editor->slotHideLines(true);
        QVERIFY(l->hidden());
        QVERIFY(!arc->hidden());
        QVERIFY(l->selected());
        o.diagram->doHideByInherits(QStringLiteral("DLine"), false);
        QVERIFY(!l->hidden());
    }

    void selectionMenuEntries()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(0, 0, 10, 10));
        DRectangle* b = box(o.diagram.get(), QRect(20, 0, 10, 10));
        QVERIFY(!o.canvas->getSelectionMenu());
        o.canvas->setSelected(a, true);
        std::unique_ptr<QMenu> one(o.canvas->getSelectionMenu());
        QCOMPARE(texts(one.get()), (QStringList {"Arrange to Front", "Arrange to Back"}));
        o.canvas->setSelected(b, true);
        std::unique_ptr<QMenu> two(o.canvas->getSelectionMenu());
        QCOMPARE(texts(two.get()),
            (QStringList {"Arrange to Front", "Arrange to Back", "Align &Top", "Align &Bottom", "Align &Left",
                "Align &Right", "Align &VCenter", "Align &HCenter"}));
    }

    void contextMenuStates()
    {
        OpenDiagram o;
        box(o.diagram.get(), QRect(100, 100, 10, 10));
        o.canvas->getContextMenu(o.viewport()->mapToGlobal(QPoint(300, 300)));
        QMenu* menu = o.canvas->pmenuContext;
        QVERIFY(menu);
        const QStringList entries = texts(menu);
        QCOMPARE(entries.mid(2),
            (QStringList {"&Cut", "&Copy", "&Paste", "Select &All", "S&elect None", "&Delete",
                "Minimize all...", "Restore all..."}));
        QVERIFY(!o.canvas->pactionCut->isEnabled());
        QVERIFY(!o.canvas->pactionCopy->isEnabled());
        QVERIFY(!o.canvas->pactionDelete->isEnabled());
        QVERIFY(!o.canvas->pactionSelectNone->isEnabled());
        QVERIFY(o.canvas->pactionSelectAll->isEnabled());
        menu->hide();
        o.canvas->pactionSelectAll->trigger();
        QCOMPARE(o.canvas->nSelected, 1);
        o.canvas->getContextMenu(o.viewport()->mapToGlobal(QPoint(300, 300)));
        QVERIFY(o.canvas->pactionDelete->isEnabled());
        menu->hide();
        o.canvas->pactionDelete->trigger();
        QVERIFY(o.diagram->getObjects().isEmpty());
    }

    void minimizeActsOnSelectionOrAll()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(0, 0, 10, 10));
        DRectangle* b = box(o.diagram.get(), QRect(20, 0, 10, 10));
        o.canvas->setSelected(a, true);
        o.canvas->slotMinimizeAll();
        QVERIFY(a->isMinimized());
        QVERIFY(!b->isMinimized());
        o.canvas->unselectAll();
        o.canvas->slotMinimizeAll();
        QVERIFY(b->isMinimized());
        o.canvas->slotRestoreAll();
        QVERIFY(!a->isMinimized());
        QVERIFY(!b->isMinimized());
    }
};

VT_TEST_MAIN(TestCanvasCommands)
#include "tst_canvas_commands.moc"
