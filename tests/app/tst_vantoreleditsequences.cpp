// Random sequences of 6 to 12 edits played through the main window on the PostgreSQL sample and on
// a MySQL model of the same tables: clicks, Ctrl-clicks, Cut, Copy, Paste, Delete, Undo, Redo,
// drags, arrow keys, Align, Adjust to Text, the table and reference tools and a dialog's OK, each
// by the window's own keys, tool bars and mouse. After each step the model as a save writes it is
// sound: every line end glued to a box that is there and lying on it, names unique in a schema,
// identifiers unique and below the next one, and the key marks of the columns those of the keys.
// A step of the undo stack and a dialog's OK give back what was saved at that point; Undo all the
// way gives back the model as opened (its places aside when a step that the stack does not hold
// moved boxes), Redo all the way the last state.
//
// CI plays a fixed set of seeds, each a row of its own. VT_SEQ_SEEDS=n plays the seeds 1 to n,
// VT_SEQ_SEED=n that one; a failing sequence is told with its seed and its steps. After the steps
// every foreign key names a whole key of its parent, and the model's script runs twice on the
// test server of its dialect when the servers run.
#include "VtTest.h"
#include "ProgramSetUp.h"
#include "ScriptRuns.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DObject.h"
#include "HkPageSetupDialog.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "SQLFile.h"
#include "PMPropDefinition.h"
#include "FGWPropDialog.h"
#include "TextEditor.h"
#include "VTPlugins.h"
#include "Vantorel.h"

#include <QAction>
#include <QClipboard>
#include <QDomDocument>
#include <QFile>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QUndoStack>

#include <algorithm>
#include <cstdlib>

namespace {

void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void moveHeld(QWidget* w, const QPoint& pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void hover(QWidget* w, const QPoint& pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The attributes that say where a shape stands and how big it is.
bool isPlace(const QString& tag, const QString& attribute)
{
    static const QSet<QString> places {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
        QStringLiteral("height"), QStringLiteral("UserSized")};
    return places.contains(attribute) || (tag == QLatin1String("TextHandle") && attribute.size() == 1);
}

// An element and what it holds as lines, attributes in name order, indented by depth; without
// the places when `places` is false.
void canonicalLines(const QDomElement& e, int depth, bool places, QStringList* lines)
{
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QString name = map.item(i).nodeName();
        if (!places && isPlace(e.tagName(), name))
            continue;
        attributes << name + QStringLiteral("=\"") + map.item(i).nodeValue() + QLatin1Char('"');
    }
    attributes.sort();
    lines->append(QString(depth, QLatin1Char(' ')) + e.tagName() + QLatin1Char(' ')
        + attributes.join(QLatin1Char(' ')));
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            canonicalLines(n.toElement(), depth + 1, places, lines);
        else if (n.isCharacterData())
            lines->append(QString(depth + 1, QLatin1Char(' ')) + n.toCharacterData().data());
    }
}

QString difference(const QString& actual, const QString& expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList b = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i, QStringLiteral("(end)"));
        const QString y = b.value(i, QStringLiteral("(end)"));
        if (x != y)
            return QStringLiteral("line %1\n   is: %2\n   was: %3").arg(i + 1).arg(x.left(400), y.left(400));
    }
    return QString();
}

bool isLineTag(const QString& tag)
{
    return tag.endsWith(QLatin1String("Reference")) || tag.endsWith(QLatin1String("Inherit"));
}

bool isBoxTag(const QString& tag)
{
    return tag.endsWith(QLatin1String("Table")) || tag.endsWith(QLatin1String("View"))
        || tag.endsWith(QLatin1String("TableDerived"));
}

// A name as a schema compares it: without quotes, in lower case, the default schema for none.
QString nameKey(QString name)
{
    name.remove(QLatin1Char('"')).remove(QLatin1Char('`'));
    name = name.toLower();
    return name.contains(QLatin1Char('.')) ? name : QStringLiteral("(default).") + name;
}

// What is wrong with a saved model.
QString savedFaults(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    const int next = root.attribute(QStringLiteral("NextOID")).toInt();
    QSet<int> held;
    QHash<int, QDomElement> boxes;
    QStringList faults;
    QHash<QString, QString> names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!e.hasAttribute(QStringLiteral("OID")))
            continue;
        const int oid = e.attribute(QStringLiteral("OID")).toInt();
        if (held.contains(oid))
            faults << QStringLiteral("OID %1 held twice").arg(oid);
        if (oid >= next)
            faults << QStringLiteral("OID %1 not below NextOID %2").arg(oid).arg(next);
        held.insert(oid);
        const QString tag = e.tagName();
        if (isBoxTag(tag))
            boxes.insert(oid, e);
        if (isBoxTag(tag) || isLineTag(tag)) {
            const QString slot = (isBoxTag(tag) ? QStringLiteral("relation ") : QStringLiteral("line "))
                + nameKey(e.attribute(QStringLiteral("Name")));
            if (names.contains(slot))
                faults << QStringLiteral("two objects named %1").arg(slot);
            names.insert(slot, tag);
        }
    }
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        const QDomElement table = it.value();
        // Each column's key marks are those of the table's keys.
        QSet<QString> primary;
        QSet<QString> foreign;
        for (QDomElement key = table.firstChildElement(); !key.isNull(); key = key.nextSiblingElement()) {
            if (!key.tagName().endsWith(QLatin1String("Key")))
                continue;
            for (QDomElement pair = key.firstChildElement(QStringLiteral("ColumnRef")); !pair.isNull();
                 pair = pair.nextSiblingElement(QStringLiteral("ColumnRef"))) {
                if (key.attribute(QStringLiteral("Primary")) == QLatin1String("1"))
                    primary.insert(pair.attribute(QStringLiteral("Child")));
                if (key.attribute(QStringLiteral("Foreign")) == QLatin1String("1"))
                    foreign.insert(pair.attribute(QStringLiteral("Child")));
            }
        }
        for (QDomElement column = table.firstChildElement(); !column.isNull(); column = column.nextSiblingElement()) {
            if (!column.tagName().endsWith(QLatin1String("Column")))
                continue;
            const QString name = column.attribute(QStringLiteral("Name"));
            const bool pk = column.attribute(QStringLiteral("PrimaryKey")) == QLatin1String("1");
            const bool fk = column.attribute(QStringLiteral("ForeignKey")) == QLatin1String("1");
            if (pk != primary.contains(name) || fk != foreign.contains(name))
                faults << QStringLiteral("%1.%2 marked%3%4, keys say%5%6")
                              .arg(table.attribute(QStringLiteral("Name")), name, pk ? " pk" : "", fk ? " fk" : "",
                                  primary.contains(name) ? " pk" : "", foreign.contains(name) ? " fk" : "");
        }
    }
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!isLineTag(e.tagName()))
            continue;
        const QString name = e.attribute(QStringLiteral("Name"));
        QList<QDomElement> points;
        for (QDomElement p = e.firstChildElement(QStringLiteral("point")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("point")))
            points << p;
        if (points.size() < 2) {
            faults << name + QStringLiteral(" has fewer than two points");
            continue;
        }
        for (const QDomElement& p : {points.first(), points.last()}) {
            const int sinkObject = p.attribute(QStringLiteral("SinkObjectOID")).toInt();
            const QDomElement box = boxes.value(sinkObject);
            if (box.isNull()) {
                faults << name + QStringLiteral(" has an end glued to no box");
                continue;
            }
            const QRect r(box.attribute(QStringLiteral("x")).toInt(), box.attribute(QStringLiteral("y")).toInt(),
                box.attribute(QStringLiteral("width")).toInt(), box.attribute(QStringLiteral("height")).toInt());
            const QPoint at(p.attribute(QStringLiteral("x")).toInt(), p.attribute(QStringLiteral("y")).toInt());
            QDomElement sink;
            for (QDomElement s = box.firstChildElement(QStringLiteral("sink")); !s.isNull();
                 s = s.nextSiblingElement(QStringLiteral("sink"))) {
                if (s.attribute(QStringLiteral("OID")) == p.attribute(QStringLiteral("SinkOID")))
                    sink = s;
            }
            if (sink.isNull()) {
                faults << name + QStringLiteral(" has an end glued to a point its box does not have");
            } else {
                // The end stands on its connect point, within the point's square.
                const QPoint point(int(float(r.left()) + float(r.width()) * sink.attribute(QStringLiteral("x")).toFloat()),
                    int(float(r.top()) + float(r.height()) * sink.attribute(QStringLiteral("y")).toFloat()));
                if (std::abs(point.x() - at.x()) > 3 || std::abs(point.y() - at.y()) > 3)
                    faults << QStringLiteral("%1 has an end at %2,%3 off its connect point at %4,%5")
                                  .arg(name)
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(point.x())
                                  .arg(point.y());
            }
            if (!r.contains(at))
                faults << QStringLiteral("%1 has an end at %2,%3 off its box %4 (%5,%6 %7x%8)")
                              .arg(name)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(box.attribute(QStringLiteral("Name")))
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height());
        }
    }
    return faults.join(QStringLiteral("; "));
}

// The sizes of the boxes under `root` by identifier.
QHash<int, QSize> boxSizes(const QDomElement& root)
{
    QHash<int, QSize> sizes;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (isBoxTag(e.tagName()))
            sizes.insert(e.attribute(QStringLiteral("OID")).toInt(),
                QSize(e.attribute(QStringLiteral("width")).toInt(), e.attribute(QStringLiteral("height")).toInt()));
    }
    return sizes;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The step kinds, with the weights they are drawn with.
enum Step
{
    Click,
    CtrlClick,
    ClickEmpty,
    Cut,
    Copy,
    Paste,
    Delete,
    Undo,
    Redo,
    Drag,
    Arrow,
    Align,
    Adjust,
    TableTool,
    ReferenceTool,
    DialogOk,
    // Drawn, these are played as the steps they stand for: a click on a table, Copy and Paste;
    // Undo and a drag of the selection; Delete, Undo and a drag of the selection.
    CopyPaste,
    UndoDrag,
    DeleteUndoDrag,
    // The reference tool from a table to the table whose primary key has the most columns.
    ReferenceToKey,
    // A drag of a selected table (of any table when none is selected); only ever played after
    // Undo.
    DragSelection,
    StepCount
};

const char* const stepNames[StepCount] = {"click", "ctrl-click", "click-empty", "cut", "copy", "paste", "delete",
    "undo", "redo", "drag", "arrow", "align", "adjust", "table-tool", "reference-tool", "dialog-ok", "copy-paste",
    "undo-drag", "delete-undo-drag", "reference-to-key", "drag-selection"};
const int stepWeights[StepCount] = {8, 4, 2, 6, 4, 8, 6, 8, 5, 4, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 0};

} // namespace

class TestVantorelEditSequences : public QObject
{
    Q_OBJECT

    QString dir;
    Vantorel* window = nullptr;
    PMModel* model = nullptr;
    DDiagramEditorCanvas* canvas = nullptr;
    QStringList played;
    QString faults;
    // The size of each box of the last save by identifier.
    QHash<int, QSize> sizes;

    void activate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        canvas->setFocus(Qt::OtherFocusReason);
    }

    QPoint at(const QPoint& p)
    {
        canvas->ensureVisible(QRect(p, QSize(1, 1)));
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }

    QList<PMTableBase*> tables()
    {
        QList<PMTableBase*> list;
        for (DObject* shape : model->getObjects()) {
            if (auto* table = qobject_cast<PMTableBase*>(shape))
                list << table;
        }
        return list;
    }

    // A place on the canvas that no shape covers, near the shapes.
    QPoint emptyPlace(QRandomGenerator* random)
    {
        QRect all;
        for (DObject* shape : model->getObjects())
            all |= shape->boundingRect();
        for (int i = 0; i < 50; ++i) {
            const QPoint p(all.left() + int(random->bounded(all.width() + 200)), all.bottom() + 20 + int(random->bounded(150)));
            bool free = true;
            for (DObject* shape : model->getObjects())
                free = free && !shape->boundingRect().adjusted(-12, -12, 12, 12).contains(p);
            if (free)
                return p;
        }
        return all.bottomRight() + QPoint(60, 60);
    }

    // The title of a table, where a click selects it and a press drags it.
    QPoint titleOf(DObject* t) { return at(t->boundingRect().topLeft() + QPoint(30, 8)); }

    void click(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, modifiers, pos);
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

    // In the model as it is: each reference whole, glued to its tables and standing on them.
    QString liveFaults()
    {
        QStringList wrong;
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1)) {
            auto* line = static_cast<PMReference*>(object);
            PMTableBase* child = line->getChildTableObject();
            PMTableBase* parent = line->getParentTableObject();
            if (!child || !parent || !line->getKey() || line->getKey()->getParent() != child) {
                wrong << line->getName() + QStringLiteral(" without its tables or key");
                continue;
            }
            if (!child->boundingRect().contains(line->getPoints().first())
                || !parent->boundingRect().contains(line->getPoints().last()))
                wrong << line->getName() + QStringLiteral(" (ends away from their tables)");
        }
        const int n = selectedShapes();
        if (canvas->nSelected != n)
            wrong << QStringLiteral("%1 drawn selected, %2 counted").arg(n).arg(canvas->nSelected);
        return wrong.join(QStringLiteral(", "));
    }

    // The model as a save writes it, less the time of the last change; `faults` says what is
    // wrong with it.
    QString saved(bool places = true)
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QString::fromLatin1(model->metaObject()->className()));
        doc.appendChild(root);
        root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
        if (!model->doSave(&doc, &root))
            return QStringLiteral("(not saved)");
        root.removeAttribute(QStringLiteral("ModificationDate"));
        faults = savedFaults(doc);
        sizes = boxSizes(root);
        QStringList lines;
        canonicalLines(root, 0, places, &lines);
        // The window active again, the canvas with the focus: the save's progress window took
        // them.
        activate();
        return lines.join(QLatin1Char('\n'));
    }

    // The last size each box had that was seen, by identifier; the sizes of the boxes before the
    // last cut, and whether a step since may have changed the content of boxes (a box whose
    // content changed fits it again when the cut is pasted back).
    QHash<int, QSize> known;
    QHash<int, QSize> beforeCut;
    bool contentChanged = false;

    // After `step`, the boxes had `before` sizes before it and the clipboard held `clipboard`: a
    // pasted box has the size of the box it copies, a box brought back by Undo or Redo the size it
    // had, and a box that stayed keeps its size through a paste, or takes back what the cut that
    // is pasted back took from it.
    void checkSizes(Step step, const QHash<int, QSize>& before, const QString& clipboard)
    {
        QList<QSize> added;
        QStringList wrong;
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
            const int oid = it.key();
            if (!before.contains(oid)) {
                added << it.value();
                if ((step == Undo || step == Redo) && known.contains(oid) && known.value(oid) != it.value())
                    wrong << QStringLiteral("box %1 back as %2, was %3")
                                 .arg(oid)
                                 .arg(sizeText(it.value()), sizeText(known.value(oid)));
            } else if (step == Paste && before.value(oid) != it.value() && !contentChanged
                && beforeCut.value(oid, before.value(oid)) != it.value()) {
                wrong << QStringLiteral("box %1 went from %2 to %3 on a paste")
                             .arg(oid)
                             .arg(sizeText(before.value(oid)), sizeText(it.value()));
            }
        }
        if (step == Paste && !added.isEmpty()) {
            QDomDocument text;
            QList<QSize> copied;
            if (text.setContent(clipboard))
                copied = boxSizes(text.documentElement()).values();
            auto order = [](const QSize& a, const QSize& b) {
                return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
            };
            std::sort(added.begin(), added.end(), order);
            std::sort(copied.begin(), copied.end(), order);
            if (added != copied)
                wrong << QStringLiteral("%1 boxes pasted with other sizes than the %2 copied")
                             .arg(added.size())
                             .arg(copied.size());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; ")) + QStringLiteral("\n") + where()));
        if (step == Cut) {
            beforeCut = before;
            contentChanged = false;
        } else if (step != Click && step != CtrlClick && step != ClickEmpty && step != Copy && step != Paste
            && step != Drag && step != DragSelection && step != Arrow && step != Align) {
            contentChanged = true;
        }
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
            known.insert(it.key(), it.value());
    }

    QString where() const
    {
        return QStringLiteral("steps: ") + played.join(QStringLiteral(", "));
    }

    // The model saved now, sound.
    QString checked()
    {
        const QString text = saved();
        [&] {
            const QString live = liveFaults();
            QVERIFY2(live.isEmpty(), qPrintable(live + QStringLiteral("\n") + where()));
            QVERIFY2(faults.isEmpty(), qPrintable(faults + QStringLiteral("\n") + where()));
        }();
        return text;
    }

    void same(const QString& now, const QString& expected, const QString& when)
    {
        const QString differs = difference(now, expected);
        QVERIFY2(differs.isEmpty(), qPrintable(when + QStringLiteral(": ") + differs + QStringLiteral("\n") + where()));
    }

    // A table chosen at random, null when there is none.
    PMTableBase* anyTable(QRandomGenerator* random)
    {
        const QList<PMTableBase*> all = tables();
        return all.isEmpty() ? nullptr : all.at(int(random->bounded(int(all.size()))));
    }

    void dragBy(const QPoint& from, const QPoint& by)
    {
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        moveHeld(canvas->viewport(), from + by / 3);
        moveHeld(canvas->viewport(), from + by);
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from + by);
        QCoreApplication::processEvents();
    }

    // Plays one step; says whether it changed the model outside the undo stack (`moved`: places
    // only, `made`: objects).
    void play(Step step, QRandomGenerator* random, bool* moved, bool* made)
    {
        switch (step) {
        case Click:
        case CtrlClick: {
            PMTableBase* t = anyTable(random);
            if (!t)
                return;
            played.last() += QLatin1Char(' ') + t->getName();
            click(titleOf(t), step == CtrlClick ? Qt::ControlModifier : Qt::NoModifier);
            break;
        }
        case ClickEmpty:
            click(at(emptyPlace(random)));
            QCOMPARE(canvas->nSelected, 0);
            break;
        case Cut:
        case Copy:
        case Delete: {
            if (!selectedShapes()) {
                PMTableBase* t = anyTable(random);
                if (!t)
                    return;
                played.last() += QLatin1Char(' ') + t->getName();
                click(titleOf(t));
            }
            QAction* command = step == Cut ? window->actionCut : step == Copy ? window->actionCopy : window->actionDelete;
            QVERIFY(command->isEnabled());
            if (step == Delete)
                key(Qt::Key_Delete, Qt::NoModifier);
            else
                key(step == Cut ? Qt::Key_X : Qt::Key_C);
            break;
        }
        case Paste:
            if (window->actionPaste->isEnabled())
                key(Qt::Key_V);
            break;
        case Undo:
            key(Qt::Key_Z);
            break;
        case Redo:
            key(Qt::Key_Y);
            break;
        case Drag:
        case DragSelection: {
            PMTableBase* t = nullptr;
            if (step == DragSelection) {
                for (PMTableBase* table : tables()) {
                    if (table->selected())
                        t = table;
                }
            }
            if (!t)
                t = anyTable(random);
            if (!t)
                return;
            const QPoint by(int(random->bounded(-120, 240)), int(random->bounded(-60, 160)));
            played.last() += QStringLiteral(" %1 by %2,%3").arg(t->getName()).arg(by.x()).arg(by.y());
            // The selection moves when the press is on a selected table, else the table pressed
            // alone (the one on top where tables lie over each other): nothing else.
            const QPoint from = titleOf(t);
            const QPoint onCanvas = from + QPoint(canvas->horizontalScrollBar()->value(), canvas->verticalScrollBar()->value());
            auto* pressed = canvas->handleUnderPoint(onCanvas)
                ? nullptr
                : qobject_cast<PMTableBase*>(canvas->objectUnderPoint(onCanvas, static_cast<DObject*>(nullptr)));
            QSet<PMTableBase*> going;
            QHash<PMTableBase*, QPoint> places;
            for (PMTableBase* table : tables()) {
                places.insert(table, table->boundingRect().topLeft());
                if (!pressed || table == pressed || (pressed->selected() && table->selected()))
                    going.insert(table);
            }
            dragBy(from, by);
            *moved = true;
            QPoint shift;
            bool first = true;
            QStringList wrong;
            for (PMTableBase* table : tables()) {
                if (going.contains(table) || !places.contains(table))
                    continue;
                const QPoint delta = table->boundingRect().topLeft() - places.value(table);
                if (first)
                    shift = delta;
                else if (delta != shift)
                    wrong << table->getName();
                first = false;
            }
            // Pages added above or left of the shapes shift all of them alike.
            QVERIFY2(wrong.isEmpty(),
                qPrintable(QStringLiteral("a drag moved %1, which was not selected\n").arg(wrong.join(QLatin1Char(' ')))
                    + where()));
            break;
        }
        case Arrow:
            if (selectedShapes()) {
                static const int keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up};
                key(keys[random->bounded(4)], Qt::NoModifier);
                *moved = true;
            }
            break;
        case Align: {
            QAction* aligns[] = {window->actionObjAlignLeft, window->actionObjAlignTop, window->actionObjAlignRight,
                window->actionObjAlignBottom};
            QAction* align = aligns[random->bounded(4)];
            if (align->isEnabled()) {
                played.last() += QLatin1Char(' ') + align->objectName();
                align->trigger();
                QCoreApplication::processEvents();
                *moved = true;
            }
            break;
        }
        case Adjust:
            if (window->actionAdjustToText->isEnabled()) {
                key(Qt::Key_J);
                *moved = true;
            }
            break;
        case TableTool: {
            window->actionToolTable->trigger();
            const QPoint p = emptyPlace(random);
            click(at(p));
            window->actionToolArrow->trigger();
            *made = true;
            break;
        }
        case ReferenceTool:
        case ReferenceToKey: {
            const QList<PMTableBase*> all = tables();
            if (all.size() < 2)
                return;
            PMTableBase* child = all.at(int(random->bounded(int(all.size()))));
            PMTableBase* parent = all.at(int(random->bounded(int(all.size()))));
            if (step == ReferenceToKey) {
                // The table with the widest primary key (order_line's has two columns).
                int widest = -1;
                for (PMTableBase* table : all) {
                    PMKey* key = table->getKey(1);
                    const int width = key ? int(key->getRefExpressionColumns().size()) : 0;
                    if (width > widest) {
                        widest = width;
                        parent = table;
                    }
                }
            }
            if (child == parent)
                return;
            played.last() += QStringLiteral(" %1 to %2").arg(child->getName(), parent->getName());
            window->actionToolReference->trigger();
            const QPoint from = at(child->boundingRect().center());
            hover(canvas->viewport(), from);
            const QPoint to = at(parent->boundingRect().center()) ;
            const QPoint start = at(child->boundingRect().center());
            QTest::mousePress(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, start);
            for (int tenths : {3, 8, 10})
                moveHeld(canvas->viewport(), start + (to - start) * tenths / 10);
            QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, to);
            QCoreApplication::processEvents();
            window->actionToolArrow->trigger();
            *made = true;
            break;
        }
        case DialogOk: {
            // File > Page Setup, OK without a change.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept());
            window->actionPageSetup->trigger();
            QCoreApplication::processEvents();
            break;
        }
        case CopyPaste:
        case UndoDrag:
        case DeleteUndoDrag:
        case StepCount:
            break;
        }
    }

    Step draw(QRandomGenerator* random)
    {
        int total = 0;
        for (int w : stepWeights)
            total += w;
        int pick = int(random->bounded(total));
        for (int s = 0; s < StepCount; ++s) {
            if (pick < stepWeights[s])
                return Step(s);
            pick -= stepWeights[s];
        }
        return Click;
    }

    QString modelFile(bool mysql, int seed)
    {
        const QString sample = vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel");
        const QString name = dir + QStringLiteral("/seq%1.%2").arg(seed).arg(mysql ? "MYModel" : "PGModel");
        QFile::remove(name);
        if (!mysql)
            return QFile::copy(sample, name) ? name : QString();
        // The same tables in the MySQL dialect.
        QFile in(sample);
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QStringLiteral("<PG"), QStringLiteral("<MY"));
        text.replace(QStringLiteral("</PG"), QStringLiteral("</MY"));
        text.replace(QStringLiteral("DatabaseType=\"PostgreSQL\""), QStringLiteral("DatabaseType=\"MySQL\""));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(text.toUtf8());
        return name;
    }

    // Opens `file` in the window (made on first use), the window active.
    void openFile(const QString& file)
    {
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
        activate();
    }

    void open(bool mysql, int seed)
    {
        const QString file = modelFile(mysql, seed);
        QVERIFY(!file.isEmpty());
        openFile(file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(model->getDatabaseType(), QString::fromLatin1(mysql ? "MySQL" : "PostgreSQL"));
        QCOMPARE(tables().size(), 4);
    }

    void close()
    {
        if (model) {
            model->setModified(false);
            window->actionClose->trigger();
            flushDeletes();
        }
        model = nullptr;
        canvas = nullptr;
    }

    // One sequence of the seed, on the MySQL model for every third seed.
    void sequence(int seed)
    {
        const bool mysql = seed % 3 == 0;
        QRandomGenerator random{quint32(seed)};
        played.clear();
        played << QStringLiteral("seed %1 on the %2 model").arg(seed).arg(mysql ? "MySQL" : "PostgreSQL");
        QGuiApplication::clipboard()->clear();
        open(mysql, seed);
        if (QTest::currentTestFailed())
            return;
        // Nothing of the steps asks the user anything.
        ModalSeam::ScriptedAnswers quiet;
        QUndoStack* stack = model->getUndoStack();
        const QString original = checked();
        const QString originalShape = saved(false);
        known = sizes;
        beforeCut.clear();
        contentChanged = false;
        QStringList states {original};
        bool moved = false;
        bool made = false;
        const int steps = 6 + int(random.bounded(7));
        QList<Step> queued;
        for (int i = 0; i < steps || !queued.isEmpty(); ++i) {
            Step step = queued.isEmpty() ? draw(&random) : queued.takeFirst();
            if (step == CopyPaste) {
                step = Click;
                queued = {Copy, Paste};
            } else if (step == UndoDrag) {
                step = Undo;
                queued = {DragSelection};
            } else if (step == DeleteUndoDrag) {
                step = Delete;
                queued = {Undo, DragSelection};
            }
            played << QString::fromLatin1(stepNames[step]);
            const int count = stack->count();
            const int index = stack->index();
            const QString before = saved();
            const QHash<int, QSize> sizesBefore = sizes;
            const QString clipboard = QGuiApplication::clipboard()->text();
            bool movedNow = false;
            bool madeNow = false;
            play(step, &random, &movedNow, &madeNow);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(quiet.requests().isEmpty(),
                qPrintable(quiet.requests().value(0).text + QStringLiteral("\n") + where()));
            const QString now = checked();
            if (QTest::currentTestFailed())
                return;
            checkSizes(step, sizesBefore, clipboard);
            if (QTest::currentTestFailed())
                return;
            moved = moved || movedNow;
            made = made || madeNow;
            if (movedNow || madeNow) {
                // The model at this point of the stack is now this one.
                if (stack->index() < states.size())
                    states[stack->index()] = now;
                continue;
            }
            if (stack->count() != count || stack->index() != index) {
                if (step == Undo || step == Redo) {
                    if (!moved && !made)
                        same(now, states.at(stack->index()), played.last());
                } else {
                    // A new step: what could be redone is gone.
                    states = states.mid(0, stack->index());
                    states.append(now);
                }
            } else {
                // Nothing the stack holds changed: neither did the model (a selection, a copy, a
                // dialog's OK, an Undo with nothing to undo).
                same(now, before, played.last());
            }
            if (QTest::currentTestFailed())
                return;
        }
        const QString last = checked();
        const QString lastShape = saved(false);
        const int lastIndex = stack->index();
        for (int i = 0; i < 40 && window->actionUndo->isEnabled(); ++i) {
            const QHash<int, QSize> sizesBefore = sizes;
            key(Qt::Key_Z);
            checked();
            checkSizes(Undo, sizesBefore, QString());
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(!window->actionUndo->isEnabled(), qPrintable(where()));
        if (!made) {
            if (moved)
                same(saved(false), originalShape, QStringLiteral("undo all (places aside)"));
            else
                same(checked(), original, QStringLiteral("undo all"));
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = 0; i < 40 && window->actionRedo->isEnabled(); ++i) {
            const QHash<int, QSize> sizesBefore = sizes;
            key(Qt::Key_Y);
            checked();
            checkSizes(Redo, sizesBefore, QString());
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(!window->actionRedo->isEnabled(), qPrintable(where()));
        // The last state is where the stack stood after the last step (Undo may have left steps
        // to redo).
        for (int i = 0; i < 40 && stack->index() > lastIndex; ++i)
            key(Qt::Key_Z);
        QCOMPARE(stack->index(), lastIndex);
        // A box moved past the edge of the pages adds pages, which go again once no box needs
        // them: every place shifts alike.
        if (moved)
            same(saved(false), lastShape, QStringLiteral("redo all (places aside)"));
        else
            same(checked(), last, QStringLiteral("redo all"));
        if (QTest::currentTestFailed())
            return;
        // The model as the steps left it: each foreign key whole, and its script runs twice on
        // the server of its dialect.
        const QString script = scriptFaults(mysql);
        QVERIFY2(script.isEmpty(), qPrintable(script + QStringLiteral("\n") + where()));
    }

    // What is wrong with the model's foreign keys and with its script (Database > Create) run
    // twice on the test server of its dialect; nothing when all is well.
    QString scriptFaults(bool mysql)
    {
        QStringList wrong;
        const QString keys = scriptruns::foreignKeyFaults(model);
        if (!keys.isEmpty())
            wrong << keys;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        window->actionDatabaseCreate->trigger();
        QCoreApplication::processEvents();
        SQLFile* file = window->getSQLFile();
        if (!file)
            return QStringLiteral("no script made");
        QString script = file->getSQL();
        // A view over a table that the steps took away cannot be made: its CREATE VIEW is left
        // out of the run.
        QSet<QString> present;
        for (PMTableBase* table : tables())
            present.insert(table->getName().toLower());
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMView"), 1)) {
            bool whole = true;
            for (const QString& part : static_cast<PMView*>(object)->getTables()) {
                const QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (qsizetype i = 0; i < words.size(); ++i) {
                    if (i == 0 || words.at(i - 1).compare(QLatin1String("JOIN"), Qt::CaseInsensitive) == 0)
                        whole = whole && present.contains(words.at(i).toLower());
                }
            }
            if (!whole)
                script.remove(QRegularExpression(
                    QStringLiteral("CREATE VIEW %1 AS[^;]*;").arg(QRegularExpression::escape(object->getName()))));
        }
        file->setModified(false);
        window->actionClose->trigger();
        flushDeletes();
        model->slotOpenEditor();
        QCoreApplication::processEvents();
        activate();
        const QString ran = scriptruns::runTwice(
            mysql ? QStringLiteral("maria") : QStringLiteral("pg"), script, QStringLiteral("vteditsequences"));
        if (!ran.isEmpty())
            wrong << ran;
        return wrong.join(QStringLiteral("; "));
    }

    void playSeed(int seed)
    {
        sequence(seed);
        close();
        if (QTest::currentTestFailed()) {
            qWarning("Failing sequence: %s", qPrintable(where()));
            qWarning("Play it again with VT_SEQ_SEED=%d", seed);
        }
    }

private slots:
    void initTestCase()
    {
        dir = vttest::freshHome();
        QSettings().clear();
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
        QVERIFY(availablePMModels().contains(QStringLiteral("MySQL")));
    }

    void cleanup() { close(); }

    void cleanupTestCase()
    {
        delete window;
        window = nullptr;
        flushDeletes();
    }

    // The seeds CI plays, each a row of its own; VT_SEQ_SEEDS and VT_SEQ_SEED choose others.
    void randomSequences_data()
    {
        QTest::addColumn<int>("seed");
        QList<int> seeds;
        bool ok = false;
        const int one = qEnvironmentVariableIntValue("VT_SEQ_SEED", &ok);
        const int many = qEnvironmentVariableIntValue("VT_SEQ_SEEDS");
        if (ok) {
            seeds << one;
        } else if (many > 0) {
            for (int seed = 1; seed <= many; ++seed)
                seeds << seed;
        } else {
            // The first 40 seeds, and those beyond them that once failed.
            for (int seed = 1; seed <= 40; ++seed)
                seeds << seed;
            seeds << 288;
        }
        for (int seed : std::as_const(seeds))
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void randomSequences()
    {
        QFETCH(int, seed);
        playSeed(seed);
    }

    // The sequences of the faults met by hand, as fixed steps: a reference brought back by Undo
    // or Paste lies on its table where the table is now, and a cut pasted twice leaves one table
    // of its name and every foreign-key mark.
    void restoredLinesFollowTheirTables_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("change");
        for (const char* how : {"delete-undo", "cut-paste"}) {
            for (const char* change : {"drag", "adjust"}) {
                QTest::newRow(qPrintable(QStringLiteral("order_line, %1, product %2").arg(how, change)))
                    << "order_line" << how << "product" << change;
                QTest::newRow(qPrintable(QStringLiteral("orders, %1, order_line %2").arg(how, change)))
                    << "orders" << how << "order_line" << change;
            }
        }
    }

    void restoredLinesFollowTheirTables()
    {
        QFETCH(QString, removed);
        QFETCH(QString, how);
        QFETCH(QString, moved);
        QFETCH(QString, change);
        QGuiApplication::clipboard()->clear();
        open(false, 0);
        played = QStringList {removed, how, moved, change};
        auto named = [this](const QString& name) {
            return qobject_cast<PMTableBase*>(model->objectsWithName(name).value(0));
        };
        click(titleOf(named(removed)));
        key(how == QLatin1String("cut-paste") ? Qt::Key_X : Qt::Key_Delete,
            how == QLatin1String("cut-paste") ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(!named(removed));
        PMTableBase* other = named(moved);
        QVERIFY(other);
        click(at(emptyPlace(QRandomGenerator::global())));
        if (change == QLatin1String("drag")) {
            const QRect was = other->boundingRect();
            dragBy(titleOf(other), QPoint(200, 40));
            QCOMPARE(other->boundingRect().topLeft(), was.topLeft() + QPoint(200, 40));
        } else {
            // Grown by its corner first, then fitted to its text again.
            click(titleOf(other));
            const QRect was = other->boundingRect();
            DHandle* corner = nullptr;
            for (DHandle* h : other->getHandles()) {
                if (h->getHandleType() == DHandle::handleSizeAll
                    && (!corner || (h->getPoint() - was.bottomRight()).manhattanLength()
                            < (corner->getPoint() - was.bottomRight()).manhattanLength()))
                    corner = h;
            }
            QVERIFY(corner);
            dragBy(at(corner->getPoint()), QPoint(90, 70));
            QVERIFY(other->boundingRect().size() != was.size());
            key(Qt::Key_J);
        }
        // The table stays where the user put it (its keys back, it may take its size again).
        const QRect now = other->boundingRect();
        key(how == QLatin1String("cut-paste") ? Qt::Key_V : Qt::Key_Z);
        QVERIFY(named(removed));
        QCOMPARE(other->boundingRect().topLeft(), now.topLeft());
        checked();
        QVERIFY(window->actionSave->isEnabled());
        key(Qt::Key_S);
        activate();
        QFile file(model->getFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(file.readAll()));
        QCOMPARE(savedFaults(doc), QString());
        // A later move takes the restored ends along.
        dragBy(titleOf(other), QPoint(-60, 30));
        checked();
    }

    // A table cut and pasted back, or copied and pasted, has the size it had, and so has every
    // table that stayed; each line end stands on its connect point. Its columns show the types
    // they showed: the MySQL model keeps the sample's own types, which its file names after the
    // tables.
    void pastedTablesKeepTheirSizes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("mysql");
        for (const bool mysql : {false, true}) {
            for (const char* name : {"product", "orders", "order_line", "customer"}) {
                const char* dialect = mysql ? ", MySQL" : "";
                QTest::newRow(qPrintable(QStringLiteral("%1 cut%2").arg(name, dialect))) << name << true << mysql;
                QTest::newRow(qPrintable(QStringLiteral("%1 copied%2").arg(name, dialect))) << name << false << mysql;
            }
        }
    }

    void pastedTablesKeepTheirSizes()
    {
        QFETCH(QString, table);
        QFETCH(bool, cut);
        QFETCH(bool, mysql);
        QGuiApplication::clipboard()->clear();
        open(mysql, 0);
        played = QStringList {table, cut ? QStringLiteral("cut, paste") : QStringLiteral("copy, paste")};
        checked();
        QHash<QString, QSize> was;
        for (PMTableBase* t : tables())
            was.insert(t->getName(), t->getGeometry().size());
        const auto shownTypes = [](PMTableBase* t) {
            QStringList types;
            for (MVCModel* child : t->getChildren()) {
                if (auto* column = qobject_cast<PMColumn*>(child))
                    types << column->getName() + QLatin1Char(' ') + column->getDataTypeToDisplay();
            }
            return types;
        };
        QHash<QString, QStringList> typesWere;
        for (PMTableBase* t : tables())
            typesWere.insert(t->getName(), shownTypes(t));
        PMTableBase* source = qobject_cast<PMTableBase*>(model->objectsWithName(table).value(0));
        QVERIFY(source);
        click(titleOf(source));
        key(cut ? Qt::Key_X : Qt::Key_C);
        key(Qt::Key_V);
        checked();
        QCOMPARE(tables().size(), was.size() + (cut ? 0 : 1));
        for (PMTableBase* t : tables()) {
            const QString name = was.contains(t->getName()) ? t->getName() : table;
            QCOMPARE(t->getGeometry().size(), was.value(name));
            QCOMPARE(shownTypes(t), typesWere.value(name));
        }
    }

    // A view's dialog opened with a double click and left with OK, nothing changed: the model is
    // as it was, its query text word for word (line breaks, upper-case JOIN), on the PostgreSQL
    // and the MySQL model.
    void viewDialogOkKeepsTheQuery_data()
    {
        QTest::addColumn<bool>("mysql");
        QTest::newRow("PostgreSQL") << false;
        QTest::newRow("MySQL") << true;
    }

    void viewDialogOkKeepsTheQuery()
    {
        QFETCH(bool, mysql);
        QGuiApplication::clipboard()->clear();
        const QString file = modelFile(mysql, 0);
        QVERIFY(!file.isEmpty());
        const QString query = QStringLiteral("SELECT o.order_id, c.name FROM orders o JOIN customer c ON c.customer_id = "
                                             "o.customer_id\n  WHERE o.status = 'open' AND c.city IS NOT NULL");
        {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QDomDocument doc;
            QVERIFY(doc.setContent(in.readAll()));
            in.close();
            QDomElement root = doc.documentElement();
            const QString prefix = mysql ? QStringLiteral("MY") : QStringLiteral("PG");
            QDomElement view = doc.createElement(prefix + QStringLiteral("View"));
            const int oid = root.attribute(QStringLiteral("NextOID")).toInt();
            root.setAttribute(QStringLiteral("NextOID"), oid + 1);
            // Styled as the program saves a view.
            const QList<QPair<const char*, const char*>> style {{"Align", "0"}, {"CreateSQLDrop", "0"},
                {"DefaultsLoaded", "1"}, {"FillColor", "#ffffff"}, {"FillStyle", "Solid"}, {"FontBold", "0"},
                {"FontColor", "#000000"}, {"FontFamily", "Sans Serif"}, {"FontItalic", "0"}, {"FontPointSize", "9"},
                {"FontStrikeOut", "0"}, {"FontUnderline", "0"}, {"LineColor", "#0000ff"}, {"LineStyle", "Solid"},
                {"LineWidth", "1"}, {"NextOID", "1"}, {"TextField", "2"}, {"TextFlag", "0"}};
            for (const auto& attribute : style)
                view.setAttribute(QLatin1String(attribute.first), QLatin1String(attribute.second));
            view.setAttribute(QStringLiteral("Name"), QStringLiteral("open_orders"));
            view.setAttribute(QStringLiteral("OID"), oid);
            view.setAttribute(QStringLiteral("x"), 40);
            view.setAttribute(QStringLiteral("y"), 700);
            view.setAttribute(QStringLiteral("width"), 200);
            view.setAttribute(QStringLiteral("height"), 80);
            QDomElement tables = doc.createElement(QStringLiteral("Tables"));
            QDomElement table = doc.createElement(QStringLiteral("Table"));
            table.setAttribute(QStringLiteral("Name"), QStringLiteral("orders o JOIN customer c ON c.customer_id = o.customer_id"));
            tables.appendChild(table);
            view.appendChild(tables);
            QDomElement columns = doc.createElement(QStringLiteral("Columns"));
            for (const char* name : {"o.order_id", "c.name"}) {
                QDomElement column = doc.createElement(QStringLiteral("Column"));
                column.setAttribute(QStringLiteral("Name"), QLatin1String(name));
                columns.appendChild(column);
            }
            view.appendChild(columns);
            QDomElement definition = doc.createElement(QStringLiteral("Definition"));
            definition.appendChild(doc.createCDATASection(query));
            view.appendChild(definition);
            root.appendChild(view);
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(doc.toByteArray(1));
        }
        openFile(file);
        if (QTest::currentTestFailed())
            return;
        played = QStringList {QStringLiteral("view dialog OK")};
        auto* view = qobject_cast<PMView*>(model->objectsWithName(QStringLiteral("open_orders")).value(0));
        QVERIFY(view);
        QCOMPARE(view->getDef(), query);
        checked();
        // The box may take the size of its content after OK, as after any dialog's OK.
        const QString before = saved(false);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, titleOf(view));
        QCoreApplication::processEvents();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(view->getDef(), query);
        checked();
        same(saved(false), before, QStringLiteral("view dialog OK"));
        // A change typed into the Definition page is laid out as ever.
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            auto* page = static_cast<FGWPropDialog*>(dialog)->findChild<PMPropViewDef*>();
            QVERIFY(page);
            page->getEditor()->setText(QStringLiteral("select o.order_id from orders o join customer c on c.customer_id = o.customer_id"));
        }));
        QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, titleOf(view));
        QCoreApplication::processEvents();
        QVERIFY(view->getDef() != query);
        QVERIFY2(view->getDef().contains(QLatin1Char('\n')), qPrintable(view->getDef()));
    }

    // Click orders, Ctrl+X, Ctrl+V, Ctrl+V: one table named orders, a copy named as a new table
    // is, order_line.order_id still marked "pk,fk"; Undo and Undo again give back every mark.
    void cutPastedTwice()
    {
        QGuiApplication::clipboard()->clear();
        open(false, 0);
        played = QStringList {QStringLiteral("orders cut, pasted twice")};
        const QString original = checked();
        auto named = [this](const QString& name) {
            return qobject_cast<PMTableBase*>(model->objectsWithName(name).value(0));
        };
        click(titleOf(named(QStringLiteral("orders"))));
        QVERIFY(named(QStringLiteral("orders"))->selected());
        QVERIFY(window->actionCut->isEnabled());
        QVERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), canvas);
        key(Qt::Key_X);
        QVERIFY(!named(QStringLiteral("orders")));
        const QString afterCut = checked();
        key(Qt::Key_V);
        QCOMPARE(model->objectsWithName(QStringLiteral("orders")).size(), 1);
        QCOMPARE(tables().size(), 4);
        const QString afterPaste = checked();
        key(Qt::Key_V);
        checked();
        QCOMPARE(model->objectsWithName(QStringLiteral("orders")).size(), 1);
        const QList<PMTableBase*> all = tables();
        QStringList names;
        for (PMTableBase* t : all)
            names << t->getName();
        QVERIFY2(all.size() == 5, qPrintable(names.join(QLatin1Char(' ')) + QStringLiteral(" paste enabled: ")
            + QString::number(window->actionPaste->isEnabled()) + QStringLiteral(" undo count ")
            + QString::number(model->getUndoStack()->count())));
        PMTableBase* copy = all.last();
        QCOMPARE(copy->getName(), QStringLiteral("table%1").arg(copy->getOID()));
        PMTableBase* line = named(QStringLiteral("order_line"));
        QVERIFY(line);
        PMColumn* orderId = nullptr;
        for (MVCModel* child : line->getChildren()) {
            if (auto* column = qobject_cast<PMColumn*>(child); column && column->getName() == QLatin1String("order_id"))
                orderId = column;
        }
        QVERIFY(orderId);
        QVERIFY(orderId->getForeignKey());
        QVERIFY(orderId->getPrimaryKey());
        key(Qt::Key_Z);
        same(checked(), afterPaste, QStringLiteral("undo of the second paste"));
        key(Qt::Key_Z);
        same(checked(), afterCut, QStringLiteral("undo of the first paste"));
        key(Qt::Key_Z);
        same(checked(), original, QStringLiteral("undo of the cut"));
    }
};

VT_TEST_MAIN(TestVantorelEditSequences)
#include "tst_vantoreleditsequences.moc"
