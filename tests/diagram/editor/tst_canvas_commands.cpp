// Commands of the canvas: alignment, stacking order, selecting and hiding by class, the menus,
// minimize and restore.
#include "DArc.h"
#include "DHandle.h"
#include "EditorFixture.h"
#include "VtTest.h"

#include <QMenu>
#include <QSignalSpy>

using namespace editortest;

namespace {

// Collects the entry texts in menu order, mnemonic ampersands included. Separators are skipped, so
// a comparison does not depend on where they stand.
QStringList texts(QMenu* menu)
{
    QStringList list;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            list << a->text();
    return list;
}

} // namespace

// Runs canvas commands on small diagrams with known coordinates and checks where shapes end up, in
// which order they are stacked and which menu entries are offered. The tests call slots directly
// or trigger menu actions, and the selection made just before decides what a command acts on.
class TestCanvasCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so every row starts from its
    // own call of freshHome.
    void init() { vttest::freshHome(); }

    // Two boxes, x 0..9 and 20..31 (y 100..109 and 200..219), aligned by each kind.
    void align_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        // Top and left use the smallest edge of the two boxes: y 100 and x 0. One coordinate of a
        // box changes, the other stays.
        QTest::newRow("top") << 0 << QPoint(0, 100) << QPoint(20, 100);
        QTest::newRow("left") << 1 << QPoint(0, 100) << QPoint(0, 200);
        // Both bottoms go to 219, the lower one: the first box is 10 high, so its top becomes 219
        // - 10 + 1 = 210. Right works alike with 31 - 10 + 1 = 22.
        QTest::newRow("bottom") << 2 << QPoint(0, 210) << QPoint(20, 200);
        QTest::newRow("right") << 3 << QPoint(22, 100) << QPoint(20, 200);
        // The boxes span x 0 to 31, with the centre at 16; half widths of 5 and 6 give 11 and 10.
        // Vcenter thus moves boxes in x, not in y.
        QTest::newRow("vcenter") << 4 << QPoint(11, 100) << QPoint(10, 200);
        // The span y 100 to 219 has its centre at 160, and half heights of 5 and 10 give 155 and
        // 150.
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
        // The row's number is cast to the enumerator, so the numbers in the data must follow the
        // values of enumAlign.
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
        // The line takes part but the box sets the mark: the line's top goes from 300 to 100.
        QCOMPARE(l->boundingRect().top(), a->boundingRect().top());
        o.canvas->unselectAll();
        DLine* m = line(o.diagram.get(), QPoint(300, 500), QPoint(400, 520));
        o.canvas->setSelected(l, true);
        // With two lines and no box there is no mark to align to. Line m lies at y 500 and l at
        // 100, so a move would show.
        o.canvas->setSelected(m, true);
        const QRect before = m->boundingRect();
        o.canvas->slotObjAlignTop();
        QCOMPARE(m->boundingRect(), before);
    }

    // Two boxes joined by a line glued at both ends, and a second line from the second box to a
    // free end: each align entry of the selection menu and a move with the arrow keys, with
    // everything selected, with the boxes only, or with one box and the joining line, leave every
    // glued end glued and where its box took it.
    void gluedEndsFollowTheirBoxes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("selection");
        // These must equal the menu texts to the letter, ampersands included, because the test
        // finds its entry by text. Right key is no menu entry and takes the other branch.
        const QStringList commands {"Align &Top", "Align &Bottom", "Align &Left", "Align &Right",
            "Align &VCenter", "Align &HCenter", "Right key"};
        for (const QString& command : commands) {
            for (const char* selection : {"all", "boxes", "first box and line"}) {
                const QByteArray tag = command.toUtf8() + ", " + selection;
                QTest::newRow(tag.constData()) << command << QString::fromLatin1(selection);
            }
        }
    }
    void gluedEndsFollowTheirBoxes()
    {
        QFETCH(QString, command);
        QFETCH(QString, selection);
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 100, 60));
        DRectangle* b = box(o.diagram.get(), QRect(400, 300, 120, 80));
        DLine* joining = line(o.diagram.get(), QPoint(150, 130), QPoint(460, 340));
        // Both ends lie inside their boxes: (150, 130) in the first, (460, 340) in the second. The
        // loose line starts in the second box too and ends outside both.
        a->glue(joining->getHandleBegin());
        b->glue(joining->getHandleEnd());
        DLine* loose = line(o.diagram.get(), QPoint(470, 350), QPoint(600, 450));
        b->glue(loose->getHandleBegin());
        struct End
        {
            DLine* line;
            DHandle* handle;
            DRectangle* box;
            QPoint offset; // from the box's top left corner
        };
        QList<End> ends {{joining, joining->getHandleBegin(), a, {}}, {joining, joining->getHandleEnd(), b, {}},
            {loose, loose->getHandleBegin(), b, {}}};
        // The offsets are read after gluing, so they hold even if glue itself shifts a handle.
        for (End& end : ends)
            end.offset = end.handle->getPoint() - end.box->boundingRect().topLeft();
        const QPoint freeEnd = loose->getHandleEnd()->getPoint();

        if (command == QLatin1String("Right key")) {
            // A press on the first box makes it the pressed shape the keys move with the others.
            QTest::mouseClick(o.viewport(), Qt::LeftButton, Qt::NoModifier, o.at(QPoint(120, 110)));
            QCOMPARE(o.canvas->pobject, a);
        }
        // The click above changed the selection, so it is built afresh here. The pressed shape has
        // to stay remembered apart from the selection, or the key would move nothing.
        o.canvas->unselectAll();
        if (selection == QLatin1String("all")) {
            o.canvas->selectAll();
        } else {
            o.canvas->setSelected(a, true);
            // The cast gives both branches of the conditional one type; a box pointer and a line
            // pointer do not convert to each other.
            o.canvas->setSelected(selection == QLatin1String("boxes") ? static_cast<DObject*>(b) : joining, true);
        }
        const QRect boxBefore = b->boundingRect();
        if (command == QLatin1String("Right key")) {
            QTest::keyClick(o.canvas, Qt::Key_Right);
            QVERIFY(!o.canvas->objectsMoving());
            QCOMPARE(a->boundingRect().left(), 150);
        } else {
            // The caller owns the returned menu, hence the unique_ptr, which keeps it until the
            // pending events have been processed.
            std::unique_ptr<QMenu> menu(o.canvas->getSelectionMenu());
            QVERIFY(menu);
            QAction* entry = nullptr;
            for (QAction* action : menu->actions())
                entry = action->text() == command ? action : entry;
            QVERIFY(entry);
            // The menu's entries run from the event loop, once the menu is done with the click.
            entry->trigger();
            QCoreApplication::processEvents();
        }
        // Something moved, unless the first box alone set the mark it already stands on.
        QVERIFY(a->boundingRect() != QRect(100, 100, 100, 60) || b->boundingRect() != boxBefore
            || selection == QLatin1String("first box and line"));
        for (const End& end : std::as_const(ends)) {
            // QVERIFY returns on failure, so the next line can use sink without a null check of
            // its own.
            QVERIFY(end.handle->sink);
            QCOMPARE(end.handle->sink->getParent(), end.box);
            QCOMPARE(end.handle->getPoint() - end.box->boundingRect().topLeft(), end.offset);
            const QPolygon points = end.line->getPoints();
            // The handle and the line's polygon both give the end point, and they must agree after
            // the move.
            QCOMPARE(end.handle == end.line->getHandleBegin() ? points.first() : points.last(), end.handle->getPoint());
        }
        // The free end of a line that was not selected stays where it was.
        if (!loose->selected())
            QCOMPARE(loose->getHandleEnd()->getPoint(), freeEnd);
        for (DObject* shape : o.diagram->getObjects())
            QVERIFY(!shape->moving());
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
        // The end of the list is the front. The selected boxes go there in their old order.
        QCOMPARE(o.diagram->getObjects(), (QList<DObject*> {c, a, b}));
        o.canvas->toBack();
        // At the head of the list the pair comes out reversed, b before a, the effect of putting
        // them there one after the other.
        QCOMPARE(o.diagram->getObjects(), (QList<DObject*> {b, a, c}));
    }

    void selectAndHideByClass()
    {
        OpenDiagram o;
        DLine* l = line(o.diagram.get(), QPoint(300, 300), QPoint(400, 320));
        DArc* arc = o.diagram->getNewDArc(QPoint(100, 400));
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 50, 50));
        QSignalSpy selection(o.canvas, &DDiagramEditorCanvas::signalChangedSelection);
        // This selects plain lines but no arcs, while the call by class name further down also
        // takes classes derived from DLine, such as DArc.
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
        // Hiding does not deselect, so a hidden line still counts as selected.
        QVERIFY(l->selected());
        o.diagram->doHideByInherits(QStringLiteral("DLine"), false);
        QVERIFY(!l->hidden());
    }

    void selectionMenuEntries()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(0, 0, 10, 10));
        DRectangle* b = box(o.diagram.get(), QRect(20, 0, 10, 10));
        // Nothing selected gives null instead of an empty menu.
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
        // The first two entries are skipped, so their texts are not pinned here.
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
        // The menu is opened a second time to see the actions' states with a shape selected. The
        // pointer from the first call is used again below, so the canvas must keep that menu.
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
        // With nothing selected the command falls back to the whole diagram, so b is minimized as
        // well. Restore then brings back both in the same way.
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
