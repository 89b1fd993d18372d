// Cut, Copy, Paste, Delete, Undo and Redo of tables with their references on the sample model,
// through the main window's keys on the real canvas, in every order of three different commands
// and in longer sequences (among them a save between the steps, and a cut after the page grid
// shrank). After every step each reference has its two tables and its ends on them, the saved
// model's next identifier lies above every identifier it holds, and what is drawn selected is
// what the commands act on; each Undo and Redo gives back the model saved at that point of the
// steps, Undo all the way the model before the first step, Redo all the way the model after the
// last.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DObject.h"
#include "FGWListBoxOutput.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "Vantorel.h"

#include <QAction>
#include <QClipboard>
#include <QDomDocument>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QUndoStack>

namespace {

const QStringList kTables {QStringLiteral("order_line"), QStringLiteral("orders"), QStringLiteral("customer"),
    QStringLiteral("product")};

void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Sends one mouse move with the left button held, as a pointer device would.
void moveHeld(QWidget* w, const QPoint& pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Each reference's ends are glued to two tables, its key is a key of the table at its begin, and
// each glued end stands on its box.
QString unglued(PMModel* model)
{
    QStringList wrong;
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1)) {
        auto* line = static_cast<PMReference*>(object);
        PMTableBase* child = line->getChildTableObject();
        PMTableBase* parent = line->getParentTableObject();
        if (!child || !parent || !line->getKey() || line->getKey()->getParent() != child) {
            wrong << line->getName();
            continue;
        }
        if (!child->boundingRect().contains(line->getPoints().first())
            || !parent->boundingRect().contains(line->getPoints().last()))
            wrong << line->getName() + QStringLiteral(" (ends away from their tables)");
    }
    return wrong.join(QStringLiteral(", "));
}

// An element and what it holds as lines, one an element with its attributes in name order (the
// order a document keeps them in is not fixed), indented by depth.
void canonicalLines(const QDomElement& e, int depth, QStringList* lines)
{
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + QStringLiteral("=\"") + map.item(i).nodeValue()
                + QLatin1Char('"');
    attributes.sort();
    lines->append(QString(depth, QLatin1Char(' ')) + e.tagName() + QLatin1Char(' ')
        + attributes.join(QLatin1Char(' ')));
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            canonicalLines(n.toElement(), depth + 1, lines);
        else if (n.isCharacterData())
            lines->append(QString(depth + 1, QLatin1Char(' ')) + n.toCharacterData().data());
    }
}

// What is wrong with a saved model: identifiers held twice or not below the next one,
// references without their tables or with ends glued to no table.
QString savedFaults(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    const int next = root.attribute(QStringLiteral("NextOID")).toInt();
    QSet<int> held;
    QSet<int> tables;
    QStringList faults;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!e.hasAttribute(QStringLiteral("OID")))
            continue;
        const int oid = e.attribute(QStringLiteral("OID")).toInt();
        if (held.contains(oid))
            faults << QStringLiteral("OID %1 held twice").arg(oid);
        if (oid >= next)
            faults << QStringLiteral("OID %1 not below NextOID %2").arg(oid).arg(next);
        held.insert(oid);
        if (e.tagName() == QLatin1String("PGTable"))
            tables.insert(oid);
    }
    for (QDomElement e = root.firstChildElement(QStringLiteral("PGReference")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("PGReference"))) {
        const QString name = e.attribute(QStringLiteral("Name"));
        if (e.attribute(QStringLiteral("Parent")).isEmpty() || e.attribute(QStringLiteral("Child")).isEmpty())
            faults << name + QStringLiteral(" without its tables");
        for (QDomElement p = e.firstChildElement(QStringLiteral("point")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("point"))) {
            if (p.hasAttribute(QStringLiteral("SinkObjectOID"))
                && !tables.contains(p.attribute(QStringLiteral("SinkObjectOID")).toInt()))
                faults << name + QStringLiteral(" glued to no table");
        }
    }
    return faults.join(QStringLiteral("; "));
}

// The model as a save writes it (the document the file is written from), less the time of the
// last change, and what is wrong with it.
QString saved(PMModel* model, QString* faults)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QString::fromLatin1(model->metaObject()->className()));
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
    if (!model->doSave(&doc, &root))
        return QStringLiteral("(not saved)");
    root.removeAttribute(QStringLiteral("ModificationDate"));
    *faults = savedFaults(doc);
    QStringList lines;
    canonicalLines(root, 0, &lines);
    return lines.join(QLatin1Char('\n'));
}

// Where two saved models differ: the first lines that differ, or nothing.
QString difference(const QString& actual, const QString& expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList b = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i, QStringLiteral("(end)"));
        const QString y = b.value(i, QStringLiteral("(end)"));
        if (x == y)
            continue;
        qsizetype from = 0;
        while (from < x.size() && from < y.size() && x.at(from) == y.at(from))
            ++from;
        from = std::max<qsizetype>(0, from - 80);
        return QStringLiteral("line %1\n   is: ...%2\n   was: ...%3")
            .arg(i + 1)
            .arg(x.mid(from, 300), y.mid(from, 300));
    }
    return QString();
}

} // namespace

class TestVantorelClipboard : public QObject
{
    Q_OBJECT

    QString dir;
    Vantorel* window = nullptr;
    PMModel* model = nullptr;
    DDiagramEditorCanvas* canvas = nullptr;

    // A copy of the sample of its own for each case, so that no case finds the model of another.
    QString copySample()
    {
        const QString name = dir + QStringLiteral("/sample%1.PGModel").arg(++samples);
        QFile::remove(name);
        return QFile::copy(
                   vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), name)
            ? name
            : QString();
    }
    int samples = 0;

    QString snapshot()
    {
        const QString text = saved(model, &faults);
        activate();
        return text;
    }
    QString faults;

    // The window active again, the canvas with the focus: a save's progress window took them
    // (the offscreen screen gives them back to no window by itself).
    void activate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        canvas->setFocus(Qt::OtherFocusReason);
    }

    // The viewport position of a diagram point, the point scrolled into view first.
    QPoint at(const QPoint& p)
    {
        canvas->ensureVisible(QRect(p, QSize(1, 1)));
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }

    // The topmost table of that name: the one a click on its title reaches.
    PMTableBase* table(const QString& name)
    {
        const QList<DObject*> named = model->objectsWithName(name);
        return named.isEmpty() ? nullptr : qobject_cast<PMTableBase*>(named.first());
    }

    QPoint titleOf(PMTableBase* t) { return at(t->boundingRect().topLeft() + QPoint(30, 8)); }

    void click(const QPoint& pos)
    {
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QCoreApplication::processEvents();
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        canvas->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(canvas, Qt::Key(k), modifiers);
        QCoreApplication::processEvents();
    }

    int selectedShapes()
    {
        int n = 0;
        for (DObject* shape : model->getObjects())
            n += shape->selected() ? 1 : 0;
        return n;
    }

    // What is drawn selected is what the commands act on: the canvas counts it and the commands
    // on the selection are enabled exactly when there is one.
    QString selectionFaults()
    {
        const int n = selectedShapes();
        QStringList faults;
        if (canvas->nSelected != n)
            faults << QStringLiteral("%1 drawn selected, %2 counted").arg(n).arg(canvas->nSelected);
        for (QAction* command : {window->actionCut, window->actionCopy, window->actionDelete}) {
            if (command->isEnabled() != (n > 0))
                faults << command->objectName()
                        + (n > 0 ? QStringLiteral(" disabled") : QStringLiteral(" enabled"));
        }
        return faults.join(QStringLiteral("; "));
    }

    // The model as saved now: each reference whole, the selection real, the saved file sound.
    QString checked(const QString& step)
    {
        const QString text = snapshot();
        [&] {
            QVERIFY2(unglued(model).isEmpty(), qPrintable(step + QStringLiteral(": ") + unglued(model)));
            QVERIFY2(
                selectionFaults().isEmpty(), qPrintable(step + QStringLiteral(": ") + selectionFaults()));
            QVERIFY2(faults.isEmpty(), qPrintable(step + QStringLiteral(": ") + faults));
        }();
        return text;
    }

    // `now` is the model saved as `expected` was.
    void same(const QString& now, const QString& expected, const QString& when)
    {
        const QString differs = difference(now, expected);
        QVERIFY2(differs.isEmpty(), qPrintable(when + QStringLiteral(": ") + differs));
    }

    // One step of the user. X, C, D: Cut, Copy, Delete of the selection, a click on a table's
    // title first when nothing is selected (the next of `rotation`); V, Z, Y, S: Paste, Undo,
    // Redo, Save; "@name": a click on the title of that table; "@": a click on empty canvas.
    void act(const QString& step, int* rotation)
    {
        if (step.startsWith(QLatin1Char('@'))) {
            if (step.size() == 1) {
                click(at(QPoint(900, 900)));
                QVERIFY(!canvas->nSelected);
            } else {
                PMTableBase* t = table(step.mid(1));
                QVERIFY2(t, qPrintable(step));
                click(titleOf(t));
                QVERIFY(t->selected());
            }
            return;
        }
        const QChar c = step.at(0);
        if ((c == QLatin1Char('X') || c == QLatin1Char('C') || c == QLatin1Char('D'))
            && selectedShapes() == 0) {
            PMTableBase* t = nullptr;
            for (int i = 0; i < kTables.size() && !t; ++i)
                t = table(kTables.at((*rotation)++ % kTables.size()));
            QVERIFY(t);
            click(titleOf(t));
            QVERIFY(t->selected());
        }
        const int before = selectedShapes();
        switch (c.toLatin1()) {
        case 'X':
            QVERIFY(window->actionCut->isEnabled());
            key(Qt::Key_X);
            QCOMPARE(QGuiApplication::clipboard()->text().isEmpty(), false);
            break;
        case 'C':
            QVERIFY(window->actionCopy->isEnabled());
            key(Qt::Key_C);
            break;
        case 'D': {
            QVERIFY(window->actionDelete->isEnabled());
            const int shapes = int(model->getObjects().size());
            key(Qt::Key_Delete, Qt::NoModifier);
            // The selection went, with the lines at its tables.
            QVERIFY(int(model->getObjects().size()) <= shapes - before);
            break;
        }
        case 'V':
            if (window->actionPaste->isEnabled()) {
                key(Qt::Key_V);
                QVERIFY(selectedShapes() > 0);
            }
            break;
        case 'Z':
            key(Qt::Key_Z);
            break;
        case 'Y':
            key(Qt::Key_Y);
            break;
        case 'S':
            key(Qt::Key_S);
            QVERIFY(!model->getModified());
            activate();
            break;
        default:
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    // Undo (Redo) with the key until there is nothing left to undo (redo).
    void all(int k, QAction* command)
    {
        for (int i = 0; i < 30 && command->isEnabled(); ++i) {
            key(k);
            QVERIFY2(unglued(model).isEmpty(), qPrintable(unglued(model)));
            QVERIFY2(selectionFaults().isEmpty(), qPrintable(selectionFaults()));
        }
        QVERIFY(!command->isEnabled());
    }

    // The sample opened in the window (one window for all the cases: it costs much more than the
    // steps of a case), the window active.
    void open()
    {
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        if (!window) {
            window = new Vantorel;
            window->resize(1200, 800);
            window->show();
        }
        window->slotOpen(file);
        model = window->getPMModel();
        QVERIFY(model);
        QCOMPARE(model->getFileName(), file);
        canvas = model->getDiagramEditor()->getContainer();
        // The keys reach the window's commands while it is the active window.
        activate();
        QCOMPARE(unglued(model), QString());
        QVERIFY(!window->actionPaste->isEnabled());
        QVERIFY(!window->actionUndo->isEnabled());
    }

private slots:
    void initTestCase()
    {
        dir = vttest::freshHome();
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
    }

    void init()
    {
        QGuiApplication::clipboard()->clear();
    }

    // The case's model closed, with File > Close.
    void cleanup()
    {
        if (model) {
            model->setModified(false);
            window->actionClose->trigger();
            flushDeletes();
        }
        model = nullptr;
        canvas = nullptr;
    }

    void cleanupTestCase()
    {
        delete window;
        window = nullptr;
        flushDeletes();
    }

    void stepsUndoneAndRedone_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The sequence that corrupted the model, with and without the save between.
        QTest::newRow("cut paste delete save undo x3 save")
            << QStringList {"@order_line", "X", "V", "@", "@order_line", "D", "S", "Z", "Z", "Z", "S"};
        QTest::newRow("cut paste delete undo x3")
            << QStringList {"@order_line", "X", "V", "@", "@order_line", "D", "Z", "Z", "Z"};
        // Every order of three different commands (but for those that start with an Undo or
        // Redo, which have nothing to act on yet); the longer ones below repeat commands.
        const QString commands = QStringLiteral("XCVDZY");
        for (QChar a : QStringLiteral("XCVD")) {
            for (QChar b : commands) {
                for (QChar c : commands) {
                    if (a != b && b != c && a != c)
                        QTest::newRow(qPrintable(QString(a) + b + c)) << QStringList {a, b, c};
                }
            }
        }
        // Longer ones: pasted twice, redone after a new step, the parent table and the child
        // table cut in turn, and undo and redo between.
        const QStringList longer {"CVVZZ", "XVZYD", "XVDZY", "CVDZZY", "XZYZV", "XVXVZ", "DZYZY", "CVXZZ",
            "XVZZYY", "DVZYZ", "CVZDY", "XXVZZ", "DDZZYY", "CVVDZ", "XVZZYYD", "XVVZY"};
        for (const QString& steps : longer) {
            QStringList list;
            for (QChar step : steps)
                list << QString(step);
            QTest::newRow(qPrintable(steps)) << list;
        }
        QTest::newRow("orders cut, order_line cut, both pasted")
            << QStringList {"@orders", "X", "@order_line", "X", "V", "Z", "Z"};
        QTest::newRow("customer copied, pasted, the copy deleted")
            << QStringList {"@customer", "C", "V", "D", "Z", "Z"};
    }

    void stepsUndoneAndRedone()
    {
        QFETCH(QStringList, steps);
        open();
        QUndoStack* stack = model->getUndoStack();
        // The model saved after each step of the undo stack: Undo and Redo go back and forth
        // between them.
        QStringList states {checked(QStringLiteral("open"))};
        int rotation = 0;
        for (const QString& step : std::as_const(steps)) {
            const int count = stack->count();
            const int index = stack->index();
            act(step, &rotation);
            if (QTest::currentTestFailed())
                return;
            const QString now = checked(step);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(stack->index() < int(states.size()) || stack->index() == index + 1, true);
            if (step == QLatin1String("Z") || step == QLatin1String("Y")) {
                same(now, states.at(stack->index()), step);
            } else if (stack->count() != count || stack->index() != index) {
                // A new step: what could be redone is gone.
                states = states.mid(0, stack->index());
                states.append(now);
            } else {
                same(now, states.at(stack->index()), step);
            }
            if (QTest::currentTestFailed())
                return;
        }
        all(Qt::Key_Z, window->actionUndo);
        if (QTest::currentTestFailed())
            return;
        same(checked(QStringLiteral("undo all")), states.first(), QStringLiteral("undo all"));
        all(Qt::Key_Y, window->actionRedo);
        if (QTest::currentTestFailed())
            return;
        same(checked(QStringLiteral("redo all")), states.last(), QStringLiteral("redo all"));
    }

    // A table dragged above the page top grows the page grid (every shape moves down a page); cut
    // again it shrinks it back; pasted, it comes back where it stood among the others, its
    // reference's end on it also when the box moves, and Undo and Redo all the way give back
    // the model before the cut and after the paste.
    void cutAfterTheGridShrank()
    {
        open();
        PMTableBase* customer = table(QStringLiteral("customer"));
        PMTableBase* orders = table(QStringLiteral("orders"));
        QVERIFY(customer && orders);
        const int pagesHigh = canvas->sizePages.height();
        const QPoint from = titleOf(customer);
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        moveHeld(canvas->viewport(), from + QPoint(0, -60));
        moveHeld(canvas->viewport(), from + QPoint(0, -180));
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, -180));
        QCoreApplication::processEvents();
        QVERIFY(canvas->sizePages.height() > pagesHigh);
        const QPoint apart = customer->boundingRect().topLeft() - orders->boundingRect().topLeft();
        QCOMPARE(apart, QPoint(0, -400));
        const QString beforeCut = checked(QStringLiteral("drag"));

        click(titleOf(customer));
        key(Qt::Key_X);
        QVERIFY(!table(QStringLiteral("customer")));
        QCOMPARE(canvas->sizePages.height(), pagesHigh);
        key(Qt::Key_V);
        customer = table(QStringLiteral("customer"));
        QVERIFY(customer);
        QCOMPARE(canvas->sizePages.height(), pagesHigh + 1);
        QCOMPARE(customer->boundingRect().topLeft() - orders->boundingRect().topLeft(), apart);
        checked(QStringLiteral("paste"));
        // The pasted box dragged alone: its reference's end goes with it.
        click(at(QPoint(900, 1600)));
        QCOMPARE(canvas->nSelected, 0);
        const QPoint title = titleOf(customer);
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, title);
        moveHeld(canvas->viewport(), title + QPoint(20, 10));
        moveHeld(canvas->viewport(), title + QPoint(60, 30));
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, title + QPoint(60, 30));
        QCoreApplication::processEvents();
        QVERIFY(customer->boundingRect().topLeft() - orders->boundingRect().topLeft() != apart);
        const QString afterMove = checked(QStringLiteral("move"));
        // Undone to before the cut (the move is no step), redone to after the move.
        all(Qt::Key_Z, window->actionUndo);
        if (QTest::currentTestFailed())
            return;
        customer = table(QStringLiteral("customer"));
        QVERIFY(customer);
        QCOMPARE(customer->boundingRect().topLeft() - orders->boundingRect().topLeft(), apart);
        same(checked(QStringLiteral("undo all")), beforeCut, QStringLiteral("undo all"));
        all(Qt::Key_Y, window->actionRedo);
        if (QTest::currentTestFailed())
            return;
        same(checked(QStringLiteral("redo all")), afterMove, QStringLiteral("redo all"));
    }

    // A pasted copy does not hide its original: it lands a step down and right of it, and a second
    // copy a step further; each is a table of its own, with the size of the one it copies.
    void pastedCopyStandsOffItsOriginal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        for (const char* name : {"product", "order_line"}) {
            for (const char* how : {"copy", "cut, paste"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(how))))
                    << name << how;
        }
    }

    void pastedCopyStandsOffItsOriginal()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        open();
        PMTableBase* original = table(name);
        QVERIFY(original);
        click(titleOf(original));
        const QRect was = original->boundingRect();
        if (how == QLatin1String("copy")) {
            key(Qt::Key_C);
        } else {
            // The cut pasted back stands where it stood; what is pasted after is a copy.
            key(Qt::Key_X);
            key(Qt::Key_V);
            original = table(name);
            QVERIFY(original);
            QCOMPARE(original->boundingRect(), was);
        }
        QList<QRect> places {was};
        for (int copy = 1; copy <= 2; ++copy) {
            const int before = int(model->getObjects().size());
            key(Qt::Key_V);
            QVERIFY(int(model->getObjects().size()) > before);
            PMTableBase* pasted = nullptr;
            for (DObject* shape : model->getObjects()) {
                if (shape->selected() && qobject_cast<PMTableBase*>(shape))
                    pasted = qobject_cast<PMTableBase*>(shape);
            }
            QVERIFY(pasted && pasted != original);
            QCOMPARE(pasted->boundingRect().size(), was.size());
            QCOMPARE(pasted->boundingRect().topLeft(), was.topLeft() + QPoint(20, 20) * copy);
            QVERIFY(!places.contains(pasted->boundingRect()));
            places << pasted->boundingRect();
            QCOMPARE(original->boundingRect(), was);
            checked(QStringLiteral("paste %1").arg(copy));
        }
        // Undone, the copies go and the original stands as it stood.
        key(Qt::Key_Z);
        key(Qt::Key_Z);
        QCOMPARE(table(name)->boundingRect(), was);
        checked(QStringLiteral("undo"));
    }

    // A reference cut and pasted back, then pasted again: the second paste makes nothing (a line
    // goes only with the boxes it joins) and says so on the General page, and the selection, the
    // pasted reference, stays as it was.
    void secondPasteOfALineKeepsTheSelection()
    {
        open();
        const QString original = checked(QStringLiteral("open"));
        PMReference* line = nullptr;
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1)) {
            auto* reference = static_cast<PMReference*>(object);
            if (reference->getChildTableObject() == table(QStringLiteral("orders")))
                line = reference;
        }
        QVERIFY(line);
        const QString name = line->getName();
        const QPolygon points = line->getPoints();
        click(at((points.at(0) + points.at(1)) / 2));
        QVERIFY(line->selected());
        QCOMPARE(selectedShapes(), 1);
        key(Qt::Key_X);
        QVERIFY(model->objectsWithName(name).isEmpty());
        key(Qt::Key_V);
        QCOMPARE(model->objectsWithName(name).size(), 1);
        const QString pasted = checked(QStringLiteral("paste"));
        QCOMPARE(selectedShapes(), 1);
        QVERIFY(model->objectsWithName(name).first()->selected());
        const int steps = model->getUndoStack()->count();
        const int shapes = int(model->getObjects().size());
        window->output->pageGeneral->clear();
        key(Qt::Key_V);
        QCOMPARE(int(model->getObjects().size()), shapes);
        QCOMPARE(model->getUndoStack()->count(), steps);
        QCOMPARE(selectedShapes(), 1);
        QVERIFY(model->objectsWithName(name).first()->selected());
        QVERIFY(window->actionCut->isEnabled());
        same(checked(QStringLiteral("second paste")), pasted, QStringLiteral("second paste"));
        // Undo takes the paste back, and the model is as opened.
        key(Qt::Key_Z);
        key(Qt::Key_Z);
        same(checked(QStringLiteral("undo")), original, QStringLiteral("undo"));
        QStringList said;
        for (int i = 0; i < window->output->pageGeneral->topLevelItemCount(); ++i)
            said << window->output->pageGeneral->topLevelItem(i)->text(0);
        QVERIFY2(said.filter(QStringLiteral("Nothing pasted")).size() == 1, qPrintable(said.join(QLatin1Char('\n'))));
    }

    // Select All (Ctrl+A) selects every shape also when nothing is selected: after a click on
    // empty canvas, and after a Delete.
    void selectAllWithNothingSelected()
    {
        open();
        click(at(QPoint(900, 900)));
        QCOMPARE(selectedShapes(), 0);
        QVERIFY(window->actionSelectAll->isEnabled());
        key(Qt::Key_A);
        QCOMPARE(selectedShapes(), int(model->getObjects().size()));
        QCOMPARE(selectionFaults(), QString());
        click(titleOf(table(QStringLiteral("product"))));
        key(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(selectedShapes(), 0);
        QVERIFY(window->actionSelectAll->isEnabled());
        QVERIFY(!window->actionSelectNone->isEnabled());
        key(Qt::Key_A);
        QCOMPARE(selectedShapes(), int(model->getObjects().size()));
        QCOMPARE(selectionFaults(), QString());
        // Then Delete takes them all, and Undo gives them back.
        key(Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(model->getObjects().isEmpty());
        QVERIFY(window->actionSelectAll->isEnabled());
        key(Qt::Key_Z);
        QCOMPARE(selectedShapes(), int(model->getObjects().size()));
        QCOMPARE(selectionFaults(), QString());
    }
};

VT_TEST_MAIN(TestVantorelClipboard)
#include "tst_vantorelclipboard.moc"
