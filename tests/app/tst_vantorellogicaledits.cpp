// Edits of a logical model through the main window, on a model made from the sample with Model >
// Create Logical Model and given an inheritance link and an association with the logical tools:
// Delete and Cut take an entity's relationships, inheritance and association links along, Undo
// and Paste bring them back glued where the entity is now, and the model carried on to a physical
// model keeps its foreign keys. Then seeded random sequences of 6 to 12 steps (clicks, Ctrl-clicks,
// Cut, Copy, Paste, Copy and Paste of an entity, Delete, Undo, Redo, drags, drags after Undo, arrow
// keys, Align, the relationship tool, also to the entity with the widest identifier, a dialog's
// OK, Save), checking the model as a save writes it after every step: each line end glued to a
// present entity and lying on it, names and identifiers unique, the next identifier above them
// all, a drag moving the selection only; Undo all the way gives back the model before the first
// step, Redo all the way the model after the last, which carried on to PostgreSQL and MySQL has
// every foreign key whole and scripts that run twice on the test servers (when they run).
// VT_SEQ_SEEDS=n plays n seeds instead of the fixed few, VT_SEQ_SEED=n plays that one seed; a
// failing sequence is printed with its seed and steps. Also: Copy and Paste of an entity keeping
// its types, a relationship to an entity identified by two attributes, what an entity uses kept
// through Delete and Undo or Cut and Paste, the key of an association's table, the association
// link tool between plain entities, and a drag after Undo. And: the Logical
// page of Preferences reaching new shapes, a domain made with the Domain tool in the Browser and
// in Model > Properties, the relationship tool released on empty canvas, and Validate naming a
// relationship with a loose end.
#include "ProgramSetUp.h"
#include "ScriptRuns.h"
#include "VtTest.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "FGWListBoxOutput.h"
#include "FGWPropDialog.h"
#include "FGWSettings.h"
#include "LMDomain.h"
#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMPropDomains.h"
#include "LMPropItem.h"
#include "LMPropModel.h"
#include "LMRelationship.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MVCPropName.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMTableBase.h"
#include "SQLFile.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>

#include <functional>
#include <random>

namespace {

void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Sends one mouse move with the buttons given held, as a pointer device would.
void moveHeld(QWidget* w, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, buttons,
        Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

bool isLinkTag(const QString& tag)
{
    return tag == QLatin1String("LMRelationship") || tag == QLatin1String("LMInheritanceLink");
}

bool isEntityTag(const QString& tag)
{
    return tag == QLatin1String("LMEntityNormal") || tag == QLatin1String("LMEntityAssociative");
}

QRect boxOf(const QDomElement& e)
{
    return QRect(e.attribute(QStringLiteral("x")).toInt(), e.attribute(QStringLiteral("y")).toInt(),
        e.attribute(QStringLiteral("width")).toInt(), e.attribute(QStringLiteral("height")).toInt());
}

// The identifiers of the element's children: each held once and below the element's next one.
void checkIdentifiers(const QDomElement& e, QStringList* faults)
{
    const bool bounded = e.hasAttribute(QStringLiteral("NextOID"));
    const int next = e.attribute(QStringLiteral("NextOID")).toInt();
    QSet<int> held;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.hasAttribute(QStringLiteral("OID"))) {
            const int oid = c.attribute(QStringLiteral("OID")).toInt();
            if (oid > 0 && held.contains(oid))
                *faults << QStringLiteral("OID %1 held twice in %2 %3")
                               .arg(oid)
                               .arg(e.tagName(), e.attribute(QStringLiteral("Name")));
            if (bounded && oid >= next)
                *faults << QStringLiteral("OID %1 not below NextOID %2 of %3 %4")
                               .arg(oid)
                               .arg(next)
                               .arg(e.tagName(), e.attribute(QStringLiteral("Name")));
            held.insert(oid);
        }
        checkIdentifiers(c, faults);
    }
}

// What is wrong with a saved logical model: a line end glued to no present entity, to no connect
// point of it or away from it; a connect point that holds no line end; a name or an identifier
// held twice; an identifier not below the next one.
QString savedFaults(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    QStringList faults;
    checkIdentifiers(root, &faults);
    QHash<int, QDomElement> entities;
    QSet<QString> names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.attribute(QStringLiteral("Name"));
        if (isEntityTag(e.tagName()) || isLinkTag(e.tagName())) {
            if (names.contains(name))
                faults << QStringLiteral("name %1 held twice").arg(name);
            names.insert(name);
        }
        if (isEntityTag(e.tagName()))
            entities.insert(e.attribute(QStringLiteral("OID")).toInt(), e);
    }
    QSet<QPair<int, int>> held;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!isLinkTag(e.tagName()))
            continue;
        const QString name = e.attribute(QStringLiteral("Name"));
        QList<QDomElement> points;
        for (QDomElement p = e.firstChildElement(QStringLiteral("point")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("point")))
            points << p;
        if (points.size() < 2) {
            faults << name + QStringLiteral(" has no two ends");
            continue;
        }
        for (const QDomElement& p : {points.first(), points.last()}) {
            const int object = p.attribute(QStringLiteral("SinkObjectOID")).toInt();
            const int sinkOID = p.attribute(QStringLiteral("SinkOID")).toInt();
            if (!entities.contains(object)) {
                faults << name + QStringLiteral(" has an end glued to no entity");
                continue;
            }
            const QDomElement entity = entities.value(object);
            bool found = false;
            for (QDomElement s = entity.firstChildElement(QStringLiteral("sink")); !s.isNull() && !found;
                 s = s.nextSiblingElement(QStringLiteral("sink")))
                found = s.attribute(QStringLiteral("OID")).toInt() == sinkOID;
            if (!found)
                faults << name + QStringLiteral(" has an end on no connect point of ")
                        + entity.attribute(QStringLiteral("Name"));
            if (held.contains({object, sinkOID}))
                faults << name + QStringLiteral(" shares a connect point");
            held.insert({object, sinkOID});
            const QPoint at(p.attribute(QStringLiteral("x")).toInt(), p.attribute(QStringLiteral("y")).toInt());
            if (!boxOf(entity).adjusted(-1, -1, 1, 1).contains(at))
                faults << name + QStringLiteral(" has an end away from ") + entity.attribute(QStringLiteral("Name"));
        }
    }
    for (auto it = entities.cbegin(); it != entities.cend(); ++it) {
        for (QDomElement s = it.value().firstChildElement(QStringLiteral("sink")); !s.isNull();
             s = s.nextSiblingElement(QStringLiteral("sink"))) {
            if (!held.contains({it.key(), s.attribute(QStringLiteral("OID")).toInt()}))
                faults << it.value().attribute(QStringLiteral("Name"))
                        + QStringLiteral(" keeps a connect point of no line");
        }
    }
    return faults.join(QStringLiteral("; "));
}

// An element and what it holds as lines (attributes in name order), indented by depth. Without
// `geometry` places and sizes are left out (moves are no undoable steps); elements that name
// the shapes of `left` (lines drawn with a tool, which no Undo takes away) are left out.
void canonicalLines(const QDomElement& e, int depth, bool geometry, const QSet<int>& left,
    const QSet<QPair<int, int>>& leftSinks, const QSet<QString>& leftNames, int owner, QStringList* lines)
{
    static const QSet<QString> places {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
        QStringLiteral("height")};
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QString name = map.item(i).nodeName();
        if (name == QLatin1String("ModificationDate") || name == QLatin1String("NextOID"))
            continue;
        // Places, sizes and text alignments change outside the undo stack (drags, arrow keys,
        // Align).
        if (!geometry && (places.contains(name) || name == QLatin1String("Align")))
            continue;
        // A line drawn meanwhile may have taken the identifier of a connect point that a line
        // brought back had: with such lines, connect points go by their places (each line end's
        // glue is checked apart).
        if (!left.isEmpty()
            && ((e.tagName() == QLatin1String("sink") && name == QLatin1String("OID"))
                || (e.tagName() == QLatin1String("point") && name == QLatin1String("SinkOID"))))
            continue;
        attributes << name + QStringLiteral("=\"") + map.item(i).nodeValue() + QLatin1Char('"');
    }
    attributes.sort();
    lines->append(
        QString(depth, QLatin1Char(' ')) + e.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' ')));
    const int self = e.attribute(QStringLiteral("OID")).toInt();
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement()) {
            const QDomElement c = n.toElement();
            if (depth == 0 && left.contains(c.attribute(QStringLiteral("OID")).toInt()))
                continue;
            if (c.tagName() == QLatin1String("sink")
                && leftSinks.contains({self, c.attribute(QStringLiteral("OID")).toInt()}))
                continue;
            if (c.tagName() == QLatin1String("Uses") && leftNames.contains(c.attribute(QStringLiteral("Name"))))
                continue;
            canonicalLines(c, depth + 1, geometry, left, leftSinks, leftNames, self, lines);
        } else if (n.isCharacterData()) {
            lines->append(QString(depth + 1, QLatin1Char(' ')) + n.toCharacterData().data());
        }
    }
    Q_UNUSED(owner);
}

QString canonical(const QDomDocument& doc, bool geometry, const QSet<int>& left)
{
    const QDomElement root = doc.documentElement();
    QSet<QPair<int, int>> sinks;
    QSet<QString> names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!left.contains(e.attribute(QStringLiteral("OID")).toInt()))
            continue;
        names.insert(e.attribute(QStringLiteral("Name")));
        for (QDomElement p = e.firstChildElement(QStringLiteral("point")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("point"))) {
            if (p.hasAttribute(QStringLiteral("SinkObjectOID")))
                sinks.insert({p.attribute(QStringLiteral("SinkObjectOID")).toInt(),
                    p.attribute(QStringLiteral("SinkOID")).toInt()});
        }
    }
    QStringList lines;
    canonicalLines(root, 0, geometry, left, sinks, names, 0, &lines);
    return lines.join(QLatin1Char('\n'));
}

// Where two texts differ: the first lines that differ, or nothing.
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
        return QStringLiteral("line %1\n   is: ...%2\n   was: ...%3").arg(i + 1).arg(x.mid(from, 300), y.mid(from, 300));
    }
    return QString();
}

QStringList pageTexts(QTreeWidget* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

int foreignKeys(const QString& script)
{
    int n = 0;
    for (const QString& line : script.split(QLatin1Char('\n')))
        n += line.contains(QLatin1String("FOREIGN KEY")) ? 1 : 0;
    return n;
}

} // namespace

class TestVantorelLogicalEdits : public QObject
{
    Q_OBJECT

    QString dir;
    Vantorel* window = nullptr;
    LMModel* model = nullptr;
    DDiagramEditorCanvas* canvas = nullptr;
    // The logical model made from the sample, with an inheritance link and an association.
    QString baseFile;
    // The foreign keys of the script of a physical model made from it.
    int keysOfBase = -1;
    int copies = 0;
    // Lines drawn with a tool during a sequence, which no Undo takes away.
    QSet<int> drawn;
    // The steps of the sequence played so far, for the report of a failure.
    QStringList played;

    // ---- the window --------------------------------------------------------------------------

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

    // The viewport position of a diagram point as the canvas is scrolled now.
    QPoint mapped(const QPoint& p)
    {
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }

    static QPoint titlePoint(DObject* box) { return box->boundingRect().topLeft() + QPoint(30, 8); }

    // The viewport position of a point inside `box` where a press takes the box, not a handle of
    // a selected line (the label handles of a relationship may lie inside its entities); a null
    // point when there is none.
    QPoint freeSpotOf(DObject* box)
    {
        const QRect r = box->boundingRect();
        for (int y = r.top() + 6; y < r.bottom() - 4; y += 7) {
            for (int x = r.left() + 10; x < r.right() - 8; x += 11) {
                const QPoint p = at(QPoint(x, y));
                const QPoint onCanvas = p + QPoint(canvas->horizontalScrollBar()->value(), canvas->verticalScrollBar()->value());
                if (!canvas->handleUnderPoint(onCanvas) && canvas->objectUnderPoint(onCanvas, static_cast<DObject*>(nullptr)) == box)
                    return p;
            }
        }
        return QPoint();
    }
    QPoint titleOf(DObject* box) { return at(titlePoint(box)); }

    // A point of the canvas where no shape is: below them all.
    QPoint emptyPlace()
    {
        QRect all;
        for (DObject* shape : model->getObjects())
            all |= shape->boundingRect();
        return QPoint(all.left() + 40, all.bottom() + 60);
    }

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

    // A press at `from`, the pointer moved in steps to `to` and released there.
    void drag(const QPoint& from, const QPoint& to)
    {
        QWidget* v = canvas->viewport();
        moveHeld(v, from, Qt::NoButton);
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i)
            moveHeld(v, from + (to - from) * i / 4);
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, to);
        QCoreApplication::processEvents();
    }

    // Draws a line with a tool from the title of `from` to that of `to` (or to `to` itself);
    // answers the line made, or null.
    DObject* drawLine(QAction* tool, DObject* from, const QPoint& to)
    {
        return drawLine(tool, titlePoint(from), to);
    }

    // The same between two diagram points.
    DObject* drawLine(QAction* tool, const QPoint& fromPoint, const QPoint& toPoint)
    {
        const int before = int(model->getObjects().size());
        tool->trigger();
        const QPoint a = at(fromPoint);
        const QPoint b = mapped(toPoint);
        QWidget* v = canvas->viewport();
        moveHeld(v, a, Qt::NoButton);
        moveHeld(v, a + QPoint(1, 0), Qt::NoButton);
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, a);
        for (int i = 1; i <= 4; ++i)
            moveHeld(v, a + (b - a) * i / 4);
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, b);
        QCoreApplication::processEvents();
        window->actionToolArrow->trigger();
        QCoreApplication::processEvents();
        return int(model->getObjects().size()) == before + 1 ? model->getObjects().last() : nullptr;
    }

    DObject* drawBox(QAction* tool, const QPoint& place)
    {
        const int before = int(model->getObjects().size());
        tool->trigger();
        click(at(place));
        window->actionToolArrow->trigger();
        QCoreApplication::processEvents();
        return int(model->getObjects().size()) == before + 1 ? model->getObjects().last() : nullptr;
    }

    template<typename T> QList<T*> shapes()
    {
        QList<T*> list;
        for (DObject* shape : model->getObjects())
            if (T* t = qobject_cast<T*>(shape))
                list << t;
        return list;
    }

    LMEntityBase* entity(const QString& name)
    {
        for (LMEntityBase* e : shapes<LMEntityBase>())
            if (e->getName() == name)
                return e;
        return nullptr;
    }

    // The links glued to `box`.
    QList<LMLink*> linksAt(LMEntityBase* box)
    {
        QList<LMLink*> list;
        for (LMLink* link : shapes<LMLink>())
            if (link->getEntity(DLine::eolBegin) == box || link->getEntity(DLine::eolEnd) == box)
                list << link;
        return list;
    }

    // Each attribute of an entity with its type, as its line in the box shows it, and its length.
    static QStringList attributeTypes(LMEntityBase* box)
    {
        QStringList types;
        for (LMAttribute* attribute : box->getAttributes())
            types << attribute->getDisplayText() + QLatin1Char(' ') + attribute->getLength()
                    + (attribute->getDataItem() ? QString() : QStringLiteral(" (no data item)"));
        return types;
    }

    // What each entity uses, by name, as the file names it.
    QMap<QString, QStringList> usesByEntity()
    {
        QMap<QString, QStringList> uses;
        const QDomDocument doc = savedDoc();
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (!isEntityTag(e.tagName()))
                continue;
            QStringList names;
            for (QDomElement u = e.firstChildElement(QStringLiteral("Uses")); !u.isNull();
                 u = u.nextSiblingElement(QStringLiteral("Uses")))
                names << u.attribute(QStringLiteral("Class")) + QLatin1Char(' ') + u.attribute(QStringLiteral("Name"));
            names.sort();
            uses.insert(e.attribute(QStringLiteral("Name")), names);
        }
        return uses;
    }

    int selectedShapes()
    {
        int n = 0;
        for (DObject* shape : model->getObjects())
            n += shape->selected() ? 1 : 0;
        return n;
    }

    // The live model: each link glued at both ends to an entity of the model, the glue held from
    // both sides, each end on its connect point and on the box; what is drawn selected is what the
    // canvas counts.
    QString liveFaults()
    {
        QStringList faults;
        const QList<DObject*> objects = model->getObjects();
        const QSet<DObject*> present(objects.cbegin(), objects.cend());
        for (LMLink* link : shapes<LMLink>()) {
            const QPolygon points = link->getPoints();
            int k = 0;
            for (DHandle* end : {link->getHandleBegin(), link->getHandleEnd()}) {
                const QPoint p = k++ == 0 ? points.first() : points.last();
                DObject* box = end && end->sink ? end->sink->getParent() : nullptr;
                if (!box || !present.contains(box) || !qobject_cast<LMEntityBase*>(box)) {
                    faults << link->getName() + QStringLiteral(" has a loose end");
                    continue;
                }
                if (end->sink->sink != end)
                    faults << link->getName() + QStringLiteral(" is not held by its connect point");
                if ((end->sink->getPoint() - p).manhattanLength() > 2)
                    faults << link->getName()
                            + QStringLiteral(" has an end off its connect point (%1,%2 / %3,%4)")
                                  .arg(p.x())
                                  .arg(p.y())
                                  .arg(end->sink->getPoint().x())
                                  .arg(end->sink->getPoint().y());
                if (!box->boundingRect().adjusted(-1, -1, 1, 1).contains(p))
                    faults << link->getName() + QStringLiteral(" has an end away from ") + box->getName();
            }
        }
        if (canvas->nSelected != selectedShapes())
            faults << QStringLiteral("%1 drawn selected, %2 counted").arg(selectedShapes()).arg(canvas->nSelected);
        return faults.join(QStringLiteral("; "));
    }

    QDomDocument savedDoc()
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QString::fromLatin1(model->metaObject()->className()));
        doc.appendChild(root);
        root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
        model->doSave(&doc, &root);
        // The window active again, the canvas with the focus: the save's progress window took
        // them.
        activate();
        return doc;
    }

    // The model as saved now, checked; the report names the sequence's steps.
    QDomDocument checked(const QString& when)
    {
        const QDomDocument doc = savedDoc();
        const QString faults = savedFaults(doc);
        const QString live = liveFaults();
        if (!faults.isEmpty() || !live.isEmpty())
            QTest::qFail(qPrintable(report(when, faults + QLatin1Char(' ') + live)), __FILE__, __LINE__);
        return doc;
    }

    int seed = -1;
    QString report(const QString& when, const QString& what)
    {
        return QStringLiteral("seed %1, steps %2, at %3: %4")
            .arg(seed)
            .arg(played.join(QLatin1Char(' ')), when, what);
    }

    // A copy of the base model opened in the window, its editor current and the window active.
    void open()
    {
        const QString file = dir + QStringLiteral("/logical%1.LMModel").arg(++copies);
        QFile::remove(file);
        QVERIFY(QFile::copy(baseFile, file));
        window->slotOpen(file);
        QVERIFY(window->currentEditor);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        QCOMPARE(model->getFileName(), file);
        canvas = model->getDiagramEditor()->getContainer();
        activate();
        drawn.clear();
        played.clear();
    }

    void closeModel()
    {
        if (model) {
            model->setModified(false);
            window->actionClose->trigger();
            flushDeletes();
        }
        model = nullptr;
        canvas = nullptr;
    }

    // What a physical model made from the current logical model gives: the script of Database >
    // Create, and what is wrong with its foreign keys (each names a primary or unique key of its
    // parent table, all of that key's columns, in its order).
    struct Carried
    {
        QString script;
        QString keyFaults;
        bool made = false;
    };

    // Model > Create Physical Model... of the current logical model for `dialect` ("PostgreSQL",
    // "MySQL"), then the script of Database > Create. The physical model goes again.
    Carried carry(const QString& dialect, const std::function<void(PMModel*)>& inspect = {})
    {
        Carried carried;
        LMModel* logical = model;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([dialect](QDialog* dialog) {
            auto* chooser = static_cast<VTWorkspaceNew*>(dialog);
            chooser->getProjects()->setCurrentIndex(chooser->getProjects()->count() - 1);
            const QList<QListWidgetItem*> kind = chooser->getClasses()->findItems(
                QStringLiteral("Physical Model \n(%1)").arg(dialect), Qt::MatchExactly);
            chooser->getClasses()->setCurrentItem(kind.isEmpty() ? nullptr : kind.first());
        }));
        window->actionCreatePhysicalModel->trigger();
        QCoreApplication::processEvents();
        PMModel* physical = window->getPMModel();
        if (!physical)
            return carried;
        carried.made = true;
        carried.keyFaults = scriptruns::foreignKeyFaults(physical);
        if (inspect)
            inspect(physical);
        answers.push(ModalSeam::Answer::accept());
        window->actionDatabaseCreate->trigger();
        QCoreApplication::processEvents();
        SQLFile* file = window->getSQLFile();
        carried.script = file ? file->getSQL() : QString();
        if (file) {
            file->setModified(false);
            window->actionClose->trigger();
            flushDeletes();
        }
        physical->setModified(false);
        physical->slotOpenEditor();
        window->actionClose->trigger();
        flushDeletes();
        logical->slotOpenEditor();
        QCoreApplication::processEvents();
        activate();
        return carried;
    }

    // The foreign keys of a PostgreSQL model made from the current logical model.
    int foreignKeysCarried()
    {
        const Carried carried = carry(QStringLiteral("PostgreSQL"));
        return carried.made ? foreignKeys(carried.script) : -1;
    }

    // The logical model carried to PostgreSQL and to MySQL: every foreign key whole, and each
    // script run twice with no error on the test server of its dialect (when the servers run).
    QString carriedFaults()
    {
        QStringList faults;
        for (const char* dialect : {"PostgreSQL", "MySQL"}) {
            const Carried carried = carry(QLatin1String(dialect));
            if (!carried.made) {
                faults << QStringLiteral("no %1 model made").arg(QLatin1String(dialect));
                continue;
            }
            if (!carried.keyFaults.isEmpty())
                faults << QStringLiteral("%1: %2").arg(QLatin1String(dialect), carried.keyFaults);
            const QString ran = scriptruns::runTwice(
                qstrcmp(dialect, "MySQL") == 0 ? QStringLiteral("maria") : QStringLiteral("pg"), carried.script,
                QStringLiteral("vtlogicaledits"));
            if (!ran.isEmpty())
                faults << QStringLiteral("%1 script: %2").arg(QLatin1String(dialect), ran);
        }
        return faults.join(QStringLiteral("; "));
    }

    // ---- the sequences -----------------------------------------------------------------------

    std::mt19937 random;
    // The steps that a step drawn stands for, still to be played.
    QList<char> pending;
    int pick(int n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(random)); }

    // Selects a random entity when nothing is selected.
    void selectSomething()
    {
        if (selectedShapes() > 0)
            return;
        const QList<LMEntityBase*> boxes = shapes<LMEntityBase>();
        if (!boxes.isEmpty())
            click(titleOf(boxes.at(pick(int(boxes.size())))));
    }

    // One random step; answers its name. Steps that change the model outside the undo stack
    // (drags, arrow keys, Align, a line drawn) keep what the stack's states hold but for places
    // and the drawn line.
    QString step()
    {
        const QList<LMEntityBase*> boxes = shapes<LMEntityBase>();
        const QList<LMLink*> links = shapes<LMLink>();
        // P: a click on an entity, Copy and Paste; u: Undo and a drag of the selection; G: Delete,
        // Undo and a drag of the selection; i: a relationship to the entity with the widest
        // identifier.
        static const char kinds[] = "cckXCVDDZZYYgglrrvaoesPPuGii";
        char kind = pending.isEmpty() ? kinds[pick(int(sizeof(kinds)) - 1)] : pending.takeFirst();
        if (kind == 'P') {
            kind = 'e';
            pending = {'C', 'V'};
            if (!boxes.isEmpty()) {
                LMEntityBase* box = boxes.at(pick(int(boxes.size())));
                click(titleOf(box));
                return QStringLiteral("click:") + box->getName();
            }
        } else if (kind == 'u') {
            kind = 'Z';
            pending = {'d'};
        } else if (kind == 'G') {
            kind = 'D';
            pending = {'Z', 'd'};
        }
        switch (kind) {
        case 'c': {
            // A click on an entity, on a line or on empty canvas.
            const int which = pick(int(boxes.size() + links.size()) + 1);
            if (which < boxes.size()) {
                click(titleOf(boxes.at(which)));
                return QStringLiteral("click:") + boxes.at(which)->getName();
            }
            if (which < boxes.size() + links.size()) {
                LMLink* link = links.at(which - boxes.size());
                const QPolygon drawnPoints = link->getDrawnPoints();
                const QPoint middle = (drawnPoints.at(0) + drawnPoints.at(1)) / 2;
                click(at(middle));
                return QStringLiteral("click:") + link->getName();
            }
            click(at(emptyPlace()));
            return QStringLiteral("click:-");
        }
        case 'k': {
            if (boxes.isEmpty())
                return QStringLiteral("ctrl-click:-");
            LMEntityBase* box = boxes.at(pick(int(boxes.size())));
            click(titleOf(box), Qt::ControlModifier);
            return QStringLiteral("ctrl-click:") + box->getName();
        }
        case 'X':
        case 'C':
        case 'D':
            selectSomething();
            if (selectedShapes() == 0)
                return QStringLiteral("-");
            key(kind == 'X' ? Qt::Key_X : kind == 'C' ? Qt::Key_C : Qt::Key_Delete,
                kind == 'D' ? Qt::NoModifier : Qt::ControlModifier);
            return kind == 'X' ? QStringLiteral("cut") : kind == 'C' ? QStringLiteral("copy") : QStringLiteral("delete");
        case 'V':
            key(Qt::Key_V);
            return QStringLiteral("paste");
        case 'Z':
            key(Qt::Key_Z);
            return QStringLiteral("undo");
        case 'Y':
            key(Qt::Key_Y);
            return QStringLiteral("redo");
        case 'g':
        case 'd': {
            if (boxes.isEmpty())
                return QStringLiteral("drag:-");
            LMEntityBase* box = nullptr;
            if (kind == 'd') {
                // The selection, which Undo brought back.
                for (LMEntityBase* b : boxes) {
                    if (b->selected())
                        box = b;
                }
            }
            if (!box)
                box = boxes.at(pick(int(boxes.size())));
            const QPoint by(pick(401) - 200, pick(241) - 120);
            // Nothing selected first: the press takes the box, not a handle of a selected line.
            if (kind == 'g' || !box->selected())
                click(at(emptyPlace()));
            // A press inside the box where no handle of a selected line is.
            QPoint from = box->selected() ? freeSpotOf(box) : QPoint();
            if (from.isNull())
                from = titleOf(box);
            // The selection moves (the box pressed alone when it was not selected: the one on top
            // where boxes lie over each other), nothing else; pages added above or left of the
            // shapes shift all of them alike.
            const QPoint onCanvas = from + QPoint(canvas->horizontalScrollBar()->value(), canvas->verticalScrollBar()->value());
            auto* pressed = canvas->handleUnderPoint(onCanvas)
                ? nullptr
                : qobject_cast<LMEntityBase*>(canvas->objectUnderPoint(onCanvas, static_cast<DObject*>(nullptr)));
            QHash<LMEntityBase*, QPoint> places;
            QSet<LMEntityBase*> going;
            for (LMEntityBase* b : boxes) {
                places.insert(b, b->boundingRect().topLeft());
                if (!pressed || b == pressed || (pressed->selected() && b->selected()))
                    going.insert(b);
            }
            drag(from, from + by);
            const QString name = QStringLiteral("drag%1:%2(%3,%4)")
                                     .arg(kind == 'd' ? QStringLiteral("-selection") : QString(), box->getName())
                                     .arg(by.x())
                                     .arg(by.y());
            QStringList stayed;
            QPoint shift;
            bool first = true;
            for (LMEntityBase* b : shapes<LMEntityBase>()) {
                if (going.contains(b) || !places.contains(b))
                    continue;
                const QPoint delta = b->boundingRect().topLeft() - places.value(b);
                if (!first && delta != shift)
                    stayed << b->getName();
                shift = first ? delta : shift;
                first = false;
            }
            if (!stayed.isEmpty())
                QTest::qFail(qPrintable(report(name, QStringLiteral("moved, not selected: ") + stayed.join(QLatin1Char(' ')))),
                    __FILE__, __LINE__);
            return name;
        }
        case 'i': {
            // The relationship tool from an entity to the one whose identifier has the most columns.
            LMEntityBase* parent = nullptr;
            int widest = -1;
            for (LMEntityBase* b : boxes) {
                LMIdentifier* identifier = b->getIdentifier(1);
                const int width = identifier ? int(identifier->getColumnNames().size()) : 0;
                if (width > widest) {
                    widest = width;
                    parent = b;
                }
            }
            if (!parent || boxes.size() < 2)
                return QStringLiteral("line:-");
            LMEntityBase* child = parent;
            while (child == parent)
                child = boxes.at(pick(int(boxes.size())));
            DObject* made = drawLine(window->actionToolRelationship, child, titlePoint(parent));
            if (made)
                drawn.insert(made->getOID());
            return QStringLiteral("relationship:%1-%2%3")
                .arg(child->getName(), parent->getName(), made ? QString() : QStringLiteral("(none)"));
        }
        case 'a': {
            selectSomething();
            static const int arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            const int k = arrows[pick(4)];
            const int times = 1 + pick(3);
            for (int i = 0; i < times; ++i)
                key(k, Qt::NoModifier);
            return QStringLiteral("arrow:%1x%2").arg(k - Qt::Key_Left).arg(times);
        }
        case 'l': {
            if (boxes.size() < 2)
                return QStringLiteral("align:-");
            const int first = pick(int(boxes.size()));
            const int second = (first + 1 + pick(int(boxes.size()) - 1)) % int(boxes.size());
            click(titleOf(boxes.at(first)));
            click(titleOf(boxes.at(second)), Qt::ControlModifier);
            QAction* aligns[] = {window->actionAlignLeft, window->actionAlignHCenter, window->actionAlignRight,
                window->actionAlignTop, window->actionAlignVCenter, window->actionAlignBottom};
            const int which = pick(6);
            aligns[which]->trigger();
            QCoreApplication::processEvents();
            return QStringLiteral("align%1:%2,%3")
                .arg(which)
                .arg(boxes.at(first)->getName(), boxes.at(second)->getName());
        }
        case 'r':
        case 'v': {
            // The relationship tool between two entities, or the association link tool from an
            // association.
            QList<LMEntityBase*> from = boxes;
            if (kind == 'v') {
                from.clear();
                for (LMEntityBase* b : boxes)
                    if (qobject_cast<LMEntityAssociative*>(b))
                        from << b;
            }
            if (from.isEmpty() || boxes.size() < 2)
                return QStringLiteral("line:-");
            LMEntityBase* a = from.at(pick(int(from.size())));
            LMEntityBase* b = a;
            while (b == a)
                b = boxes.at(pick(int(boxes.size())));
            QAction* tool = kind == 'r' ? window->actionToolRelationship : window->actionToolAssociationLink;
            DObject* made = drawLine(tool, a, titlePoint(b));
            // An entity may lie under another: the line then goes where the pointer was.
            if (made)
                drawn.insert(made->getOID());
            return QStringLiteral("%1:%2-%3%4")
                .arg(kind == 'r' ? QStringLiteral("relationship") : QStringLiteral("link"), a->getName(),
                    b->getName(), made ? QString() : QStringLiteral("(none)"));
        }
        case 'e': {
            // The relationship tool released on empty canvas makes nothing.
            if (boxes.isEmpty())
                return QStringLiteral("loose:-");
            LMEntityBase* a = boxes.at(pick(int(boxes.size())));
            const int before = int(model->getObjects().size());
            DObject* made = drawLine(window->actionToolRelationship, a, emptyPlace());
            if (made || int(model->getObjects().size()) != before)
                QTest::qFail(qPrintable(report(QStringLiteral("loose"), QStringLiteral("a loose line was made"))),
                    __FILE__, __LINE__);
            return QStringLiteral("loose:") + a->getName();
        }
        case 'o': {
            // A shape's dialog opened and accepted as it is.
            selectSomething();
            if (selectedShapes() == 0)
                return QStringLiteral("ok:-");
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept());
            window->actionSymbolProperties->trigger();
            QCoreApplication::processEvents();
            activate();
            return QStringLiteral("ok");
        }
        case 's':
            key(Qt::Key_S);
            activate();
            return QStringLiteral("save");
        }
        return QStringLiteral("?");
    }

    // Undo (Redo) with the key until there is nothing left to undo (redo), checking each state.
    void all(int k, QAction* command, const QString& name)
    {
        for (int i = 0; i < 40 && command->isEnabled(); ++i) {
            key(k);
            checked(name);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(!command->isEnabled(), qPrintable(report(name, QStringLiteral("no end"))));
    }

    void same(const QString& now, const QString& expected, const QString& when)
    {
        const QString differs = difference(now, expected);
        QVERIFY2(differs.isEmpty(), qPrintable(report(when, differs)));
    }

    // One seeded sequence of 6 to 12 steps on a fresh copy of the base model.
    void play(int sequenceSeed)
    {
        seed = sequenceSeed;
        random.seed(unsigned(sequenceSeed));
        open();
        if (QTest::currentTestFailed())
            return;
        QGuiApplication::clipboard()->clear();
        QUndoStack* stack = model->getUndoStack();
        // The model after each step of the undo stack: Undo and Redo go back and forth between
        // them. They are compared places aside and without the lines drawn so far (a later one
        // too), as canonical gives them.
        QList<QDomDocument> states {checked(QStringLiteral("open"))};
        const auto state = [this, &states](qsizetype at) { return canonical(states.at(at), false, drawn); };
        const int count = 6 + pick(7);
        pending.clear();
        for (int i = 0; i < count || !pending.isEmpty(); ++i) {
            const int index = stack->index();
            const int size = stack->count();
            const QString before = canonical(savedDoc(), true, drawn);
            const QString name = step();
            played << name;
            if (QTest::currentTestFailed())
                return;
            const QDomDocument doc = checked(name);
            if (QTest::currentTestFailed())
                return;
            const QString now = canonical(doc, false, drawn);
            if (name == QLatin1String("ok") || name == QLatin1String("save") || name.startsWith(QLatin1String("copy"))
                || name.startsWith(QLatin1String("click")) || name.startsWith(QLatin1String("ctrl-click"))
                || name.startsWith(QLatin1String("loose"))) {
                // Nothing the user did not touch changes.
                same(canonical(doc, true, drawn), before, name);
            } else if (stack->index() != index && (name == QLatin1String("undo") || name == QLatin1String("redo"))) {
                same(now, state(stack->index()), name);
            } else if (stack->count() != size || stack->index() != index) {
                // A new step: what could be redone is gone.
                states = states.mid(0, stack->index());
                states.append(doc);
            } else {
                same(now, state(stack->index()), name);
            }
            if (QTest::currentTestFailed())
                return;
        }
        all(Qt::Key_Z, window->actionUndo, QStringLiteral("undo all"));
        if (QTest::currentTestFailed())
            return;
        same(canonical(checked(QStringLiteral("undo all")), false, drawn), state(0), QStringLiteral("undo all"));
        if (QTest::currentTestFailed())
            return;
        all(Qt::Key_Y, window->actionRedo, QStringLiteral("redo all"));
        if (QTest::currentTestFailed())
            return;
        same(canonical(checked(QStringLiteral("redo all")), false, drawn), state(states.size() - 1), QStringLiteral("redo all"));
        if (QTest::currentTestFailed())
            return;
        // The model as the steps left it, carried on to PostgreSQL and MySQL.
        const QString carried = carriedFaults();
        QVERIFY2(carried.isEmpty(), qPrintable(report(QStringLiteral("carried"), carried)));
    }

private slots:
    void initTestCase()
    {
        dir = vttest::freshHome();
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
        QSettings().clear();
        window = new Vantorel;
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The sample, and a logical model made from it.
        const QString sample = dir + QStringLiteral("/sample.PGModel");
        QVERIFY(QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), sample));
        window->slotOpen(sample);
        PMModel* physical = window->getPMModel();
        QVERIFY(physical);
        window->actionCreateLogicalModel->trigger();
        QCoreApplication::processEvents();
        QVERIFY(window->currentEditor);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        canvas = model->getDiagramEditor()->getContainer();
        activate();
        QVERIFY(shapes<LMRelationship>().size() >= 3);
        QCOMPARE(liveFaults(), QString());

        // A specialised customer and an association of customers and products, made with the
        // logical tools.
        LMEntityBase* customer = entity(QStringLiteral("customer"));
        LMEntityBase* product = entity(QStringLiteral("product"));
        QVERIFY(customer && product);
        const QPoint below = emptyPlace();
        DObject* member = drawBox(window->actionToolEntity, below);
        QVERIFY(member);
        DObject* association = drawBox(window->actionToolAssociation, below + QPoint(300, 0));
        QVERIFY(qobject_cast<LMEntityAssociative*>(association));
        QVERIFY(qobject_cast<LMInheritanceLink*>(drawLine(window->actionToolInheritanceLink, member, titlePoint(customer))));
        for (LMEntityBase* end : {customer, product}) {
            auto* link = qobject_cast<LMRelationship*>(drawLine(window->actionToolAssociationLink, association, titlePoint(end)));
            QVERIFY(link);
            QVERIFY(LMModel::getIsAssociationLink(link));
        }
        QCOMPARE(liveFaults(), QString());
        QCOMPARE(savedFaults(savedDoc()), QString());

        // Saved under a file of its own, which every case opens a copy of.
        baseFile = dir + QStringLiteral("/base.LMModel");
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::file(baseFile));
            window->actionSaveAs->trigger();
            QCoreApplication::processEvents();
        }
        QVERIFY(QFile::exists(baseFile));
        keysOfBase = foreignKeysCarried();
        closeModel();
        physical->setModified(false);
        physical->slotOpenEditor();
        window->actionClose->trigger();
        flushDeletes();
    }

    void init() { QGuiApplication::clipboard()->clear(); }

    void cleanup() { closeModel(); }

    void cleanupTestCase()
    {
        delete window;
        window = nullptr;
        flushDeletes();
    }

    // Delete or Cut of an entity takes its links along; Undo, or Paste, brings them back glued to
    // the entity (and to the others where they are now): a drag of the entity carries them, and
    // the model carried on to a physical model keeps every foreign key.
    void entityTakesItsLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        for (const char* name : {"order_line", "customer", "product"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 deleted").arg(QLatin1String(name)))) << name << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 cut").arg(QLatin1String(name)))) << name << true;
        }
    }

    void entityTakesItsLinks()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        open();
        QVERIFY(keysOfBase >= 3);
        LMEntityBase* box = entity(name);
        QVERIFY(box);
        const QList<LMLink*> glued = linksAt(box);
        QVERIFY(!glued.isEmpty());
        QStringList names;
        for (LMLink* link : glued)
            names << link->getName();
        const int shapesBefore = int(model->getObjects().size());
        click(titleOf(box));
        QVERIFY(box->selected());
        key(cut ? Qt::Key_X : Qt::Key_Delete, cut ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(!entity(name));
        QCOMPARE(int(model->getObjects().size()), shapesBefore - 1 - int(names.size()));
        QCOMPARE(liveFaults(), QString());
        QCOMPARE(savedFaults(savedDoc()), QString());
        // Another entity moves meanwhile.
        LMEntityBase* other = nullptr;
        for (LMEntityBase* e : shapes<LMEntityBase>())
            if (!other && e->getName() != name && (e->getName() == QLatin1String("orders")
                    || e->getName() == QLatin1String("customer") || e->getName() == QLatin1String("product")))
                other = e;
        QVERIFY(other);
        click(at(emptyPlace()));
        const QPoint otherFrom = titleOf(other);
        drag(otherFrom, otherFrom + QPoint(200, 40));
        QVERIFY(cut ? window->actionPaste->isEnabled() : window->actionUndo->isEnabled());
        activate();
        key(cut ? Qt::Key_V : Qt::Key_Z);

        box = entity(name);
        QVERIFY(box);
        QStringList back;
        for (LMLink* link : linksAt(box))
            back << link->getName();
        back.sort();
        names.sort();
        QCOMPARE(back, names);
        QCOMPARE(liveFaults(), QString());
        QCOMPARE(savedFaults(savedDoc()), QString());
        // Dragged alone, the entity carries its links' ends.
        click(at(emptyPlace()));
        const QPoint from = titleOf(box);
        drag(from, from + QPoint(60, 30));
        QCOMPARE(liveFaults(), QString());
        QCOMPARE(savedFaults(savedDoc()), QString());
        QCOMPARE(foreignKeysCarried(), keysOfBase);
        // Saved and read again, the glue is kept.
        key(Qt::Key_S);
        activate();
        const QString file = model->getFileName();
        closeModel();
        window->slotOpen(file);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        canvas = model->getDiagramEditor()->getContainer();
        QCOMPARE(liveFaults(), QString());
        QCOMPARE(int(linksAt(entity(name)).size()), int(names.size()));
    }

    // The line and fill of the Logical page of Preferences reach new entities and links.
    void preferencesReachNewShapes()
    {
        FGWSettings settings;
        const QColor blue(Qt::blue);
        const QColor purple(QStringLiteral("#9932cc"));
        const QColor green(QStringLiteral("#00aa00"));
        settings.writeLinePrefEntry(QStringLiteral("/Farrowgate/LM/Defaults/Entity/"), QPen(blue));
        settings.writeFillPrefEntry(QStringLiteral("/Farrowgate/LM/Defaults/Entity/"), QBrush(purple, Qt::SolidPattern));
        settings.writeLinePrefEntry(QStringLiteral("/Farrowgate/LM/Defaults/Relationship/"), QPen(green));
        settings.writeLinePrefEntry(QStringLiteral("/Farrowgate/LM/Defaults/InheritanceLink/"), QPen(purple));
        open();
        const QPoint place = emptyPlace();
        DObject* made = drawBox(window->actionToolEntity, place);
        QVERIFY(made);
        DObject* association = drawBox(window->actionToolAssociation, place + QPoint(300, 0));
        QVERIFY(association);
        for (DObject* box : {made, association}) {
            QCOMPARE(box->getPen().color(), blue);
            QCOMPARE(box->getBrush().color(), purple);
            QCOMPARE(box->getBrush().style(), Qt::SolidPattern);
        }
        DObject* inheritance = drawLine(window->actionToolInheritanceLink, made, titlePoint(association));
        QVERIFY(inheritance);
        QCOMPARE(inheritance->getPen().color(), purple);
        click(at(emptyPlace()));
        DObject* relationship = drawLine(window->actionToolRelationship, made->boundingRect().center(),
            association->boundingRect().center());
        QVERIFY(relationship);
        QCOMPARE(relationship->getPen().color(), green);
        // The style is the shape's own from then on: it is saved and read back.
        const QString entityName = made->getName();
        key(Qt::Key_S);
        activate();
        const QString file = model->getFileName();
        closeModel();
        QSettings().remove(QStringLiteral("Farrowgate/LM"));
        window->slotOpen(file);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        canvas = model->getDiagramEditor()->getContainer();
        QVERIFY(entity(entityName));
        QCOMPARE(entity(entityName)->getBrush().color(), purple);
    }

    // The relationship tool released on empty canvas makes nothing.
    void relationshipReleasedOnEmptyCanvas()
    {
        open();
        const int before = int(model->getObjects().size());
        QVERIFY(!drawLine(window->actionToolRelationship, entity(QStringLiteral("orders")), emptyPlace()));
        QCOMPARE(int(model->getObjects().size()), before);
        QVERIFY(!model->getModified());
        // Drawn between two entities, it makes a relationship glued to both.
        auto* made = qobject_cast<LMRelationship*>(drawLine(
            window->actionToolRelationship, entity(QStringLiteral("orders")), titlePoint(entity(QStringLiteral("product")))));
        QVERIFY(made);
        QCOMPARE(made->getEntity(DLine::eolBegin), entity(QStringLiteral("orders")));
        QCOMPARE(made->getEntity(DLine::eolEnd), entity(QStringLiteral("product")));
    }

    // A domain made with the Domain tool has its row in the Browser and its row in Model >
    // Properties, where it can be edited and deleted.
    void domainFoundAndDeleted()
    {
        open();
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            static_cast<LMPropItem*>(static_cast<FGWPropDialog*>(dialog)->getPage())->getNamePage()->setName(
                QStringLiteral("money"));
        }));
        window->actionToolLMDomain->trigger();
        QCoreApplication::processEvents();
        const std::list<MVCModel*> domains = model->getModels(QString(), QString(), QStringLiteral("LMDomain"), 1);
        QCOMPARE(int(domains.size()), 1);
        auto* domain = static_cast<LMDomain*>(domains.front());
        QCOMPARE(domain->getName(), QStringLiteral("money"));
        QTreeWidgetItem* row = domain->getListViewItem();
        QVERIFY(row);
        QCOMPARE(row->treeWidget(), static_cast<QTreeWidget*>(window->browser->listviewWorkspace));
        QCOMPARE(row->parent(), static_cast<QTreeWidgetItem*>(model->getListViewItem()));
        QCOMPARE(row->text(0), QStringLiteral("money"));
        // Saved and read again, it is still there.
        key(Qt::Key_S);
        activate();
        const QString file = model->getFileName();
        closeModel();
        window->slotOpen(file);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        canvas = model->getDiagramEditor()->getContainer();
        const std::list<MVCModel*> read = model->getModels(QString(), QString(), QStringLiteral("LMDomain"), 1);
        QCOMPARE(int(read.size()), 1);
        domain = static_cast<LMDomain*>(read.front());
        QVERIFY(domain->getListViewItem());
        QCOMPARE(domain->getListViewItem()->text(0), QStringLiteral("money"));

        // Model > Properties lists it; Delete there and OK take it away.
        QStringList listed;
        answers.push(ModalSeam::Answer::accept([&listed](QDialog* dialog) {
            auto* page = qobject_cast<LMPropModel*>(static_cast<FGWPropDialog*>(dialog)->getPage());
            QVERIFY(page);
            LMPropDomains* grid = page->getDomainsPage();
            QCOMPARE(page->getTabs()->tabText(page->getTabs()->indexOf(grid)), QStringLiteral("Domains"));
            for (int r = 0; r < grid->getTable()->rowCount(); ++r)
                listed << grid->getCellText(r, 1);
            grid->getTable()->setCurrentCell(0, 1);
            grid->getButton(MVCPropTable::buttonDeleteRow)->click();
        }));
        window->actionModelProperties->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(listed, QStringList {QStringLiteral("money")});
        QVERIFY(model->getModels(QString(), QString(), QStringLiteral("LMDomain"), 1).empty());
        QVERIFY(model->getModified());
    }

    // Validate names each relationship of the model with an end joined to no entity.
    void validateNamesLooseLinks()
    {
        // The base model with one end of a relationship let loose in its file.
        QFile base(baseFile);
        QVERIFY(base.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(&base));
        base.close();
        QString loose;
        for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("LMRelationship"));
             !e.isNull() && loose.isEmpty(); e = e.nextSiblingElement(QStringLiteral("LMRelationship"))) {
            QDomElement p = e.firstChildElement(QStringLiteral("point"));
            p.removeAttribute(QStringLiteral("SinkOID"));
            p.removeAttribute(QStringLiteral("SinkObjectOID"));
            loose = e.attribute(QStringLiteral("Name"));
        }
        QVERIFY(!loose.isEmpty());
        const QString file = dir + QStringLiteral("/loose.LMModel");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(doc.toByteArray(1));
        out.close();
        window->slotOpen(file);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        canvas = model->getDiagramEditor()->getContainer();
        activate();
        window->output->pageValidation->clear();
        window->actionValidate->trigger();
        QCoreApplication::processEvents();
        const QStringList found = pageTexts(window->output->pageValidation);
        QStringList naming;
        for (const QString& text : found)
            if (text.contains(loose))
                naming << text;
        QVERIFY2(naming.size() == 1, qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY2(naming.first().contains(QStringLiteral("joined to no entity")), qPrintable(naming.first()));
    }

    // Copy and Paste, or Cut and Paste, of an entity: the pasted entity's attributes have the
    // types the entity's have (they use the same data items), a copy stands off its original and
    // takes a name of its own, and the model carried on to PostgreSQL and MySQL gives every
    // column a type: the scripts run.
    void pastedEntityKeepsItsTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        for (const char* name : {"order_line", "product", "customer"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 copied").arg(QLatin1String(name)))) << name << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 cut").arg(QLatin1String(name)))) << name << true;
        }
    }

    void pastedEntityKeepsItsTypes()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        open();
        played = QStringList {name, cut ? QStringLiteral("cut, paste") : QStringLiteral("copy, paste")};
        LMEntityBase* source = entity(name);
        QVERIFY(source);
        const QStringList types = attributeTypes(source);
        QVERIFY(!types.isEmpty());
        const QRect was = source->boundingRect();
        click(titleOf(source));
        key(cut ? Qt::Key_X : Qt::Key_C);
        key(Qt::Key_V);
        QList<LMEntityBase*> pasted;
        for (LMEntityBase* e : shapes<LMEntityBase>()) {
            if (e->selected())
                pasted << e;
        }
        QCOMPARE(pasted.size(), 1);
        QCOMPARE(attributeTypes(pasted.first()), types);
        QCOMPARE(pasted.first()->boundingRect().size(), was.size());
        if (cut) {
            QCOMPARE(pasted.first()->getName(), name);
            QCOMPARE(pasted.first()->boundingRect(), was);
        } else {
            QVERIFY(pasted.first()->getName() != name);
            QCOMPARE(source->boundingRect(), was);
            QVERIFY(pasted.first()->boundingRect().topLeft() != was.topLeft());
            // A second copy stands off both.
            key(Qt::Key_V);
            LMEntityBase* second = nullptr;
            for (LMEntityBase* e : shapes<LMEntityBase>()) {
                if (e->selected())
                    second = e;
            }
            QVERIFY(second && second != pasted.first());
            QCOMPARE(attributeTypes(second), types);
            QVERIFY(second->boundingRect().topLeft() != was.topLeft());
            QVERIFY(second->boundingRect().topLeft() != pasted.first()->boundingRect().topLeft());
        }
        checked(QStringLiteral("paste"));
        QCOMPARE(carriedFaults(), QString());
        // Carried to PostgreSQL and MySQL, no column goes without its type.
        for (const char* dialect : {"PostgreSQL", "MySQL"}) {
            QStringList untyped;
            carry(QLatin1String(dialect), [&untyped](PMModel* physical) {
                for (MVCModel* object : physical->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
                    auto* column = static_cast<PMColumn*>(object);
                    if (column->getDataType().isEmpty() && !column->getDomain())
                        untyped << column->getParent()->getName() + QLatin1Char('.') + column->getName();
                }
            });
            QVERIFY2(untyped.isEmpty(), qPrintable(untyped.join(QLatin1Char(' '))));
        }
        // Saved and read again, the types are kept.
        key(Qt::Key_S);
        activate();
        const QString file = model->getFileName();
        const QString pastedName = pasted.first()->getName();
        closeModel();
        window->slotOpen(file);
        model = qobject_cast<LMModel*>(window->currentEditor->getMVCModel());
        QVERIFY(model);
        canvas = model->getDiagramEditor()->getContainer();
        QVERIFY(entity(pastedName));
        QCOMPARE(attributeTypes(entity(pastedName)), types);
    }

    // A relationship drawn with the relationship tool to order_line, whose identifier is its own
    // line_no and the order_id that its relationship to orders brings: carried on to PostgreSQL
    // and MySQL its foreign key takes both columns, in the order of order_line's primary key, and
    // the scripts run (also from a copy of order_line, which already has a line_no).
    void relationshipToCompositeIdentifier_data()
    {
        QTest::addColumn<QString>("child");
        for (const char* child : {"product", "customer", "orders", "a new entity", "a copy of order_line"})
            QTest::newRow(child) << child;
    }

    void relationshipToCompositeIdentifier()
    {
        QFETCH(QString, child);
        open();
        played = QStringList {child + QStringLiteral(" to order_line")};
        LMEntityBase* from = entity(child);
        if (child == QLatin1String("a new entity")) {
            from = qobject_cast<LMEntityBase*>(drawBox(window->actionToolEntity, emptyPlace()));
        } else if (child.startsWith(QLatin1String("a copy"))) {
            click(titleOf(entity(QStringLiteral("order_line"))));
            key(Qt::Key_C);
            key(Qt::Key_V);
            for (LMEntityBase* e : shapes<LMEntityBase>()) {
                if (e->selected())
                    from = e;
            }
            click(at(emptyPlace()));
        }
        QVERIFY(from);
        auto* made = qobject_cast<LMRelationship*>(
            drawLine(window->actionToolRelationship, from, titlePoint(entity(QStringLiteral("order_line")))));
        QVERIFY(made);
        QCOMPARE(made->getEntity(DLine::eolEnd), entity(QStringLiteral("order_line")));
        checked(QStringLiteral("drawn"));
        int columns = -1;
        const Carried carried = carry(QStringLiteral("PostgreSQL"), [&](PMModel* physical) {
            for (MVCModel* key : physical->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
                if (key->getName() == made->getName())
                    columns = int(static_cast<PMKey*>(key)->getRefExpressionColumns().size());
            }
        });
        QCOMPARE(carried.keyFaults, QString());
        QCOMPARE(columns, 2);
        QCOMPARE(carriedFaults(), QString());
    }

    // Delete or Cut of an entity, then Undo or Paste: every entity uses what it used before (the
    // relationships and links that went with the entity among them), once; Undo after Delete
    // gives the file back exactly.
    void restoredEntityKeepsTheUses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("usedByParent");
        for (const char* name : {"customer", "orders", "order_line", "product", "Entity", "Association"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 deleted").arg(QLatin1String(name)))) << name << false << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 cut").arg(QLatin1String(name)))) << name << true << false;
        }
        // An inheritance link drawn from the parent, customer, to the child, which the parent then
        // uses; the child goes and comes back.
        QTest::newRow("inheritance child deleted, link used by the parent") << "Entity" << false << true;
        QTest::newRow("inheritance child cut, link used by the parent") << "Entity" << true << true;
    }

    void restoredEntityKeepsTheUses()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        QFETCH(bool, usedByParent);
        open();
        played = QStringList {name, cut ? QStringLiteral("cut, paste") : QStringLiteral("delete, undo")};
        LMEntityBase* box = entity(name);
        for (LMEntityBase* e : shapes<LMEntityBase>()) {
            if (!box && e->getName().startsWith(name))
                box = e;
        }
        QVERIFY(box);
        if (usedByParent) {
            LMEntityBase* parent = entity(QStringLiteral("customer"));
            QVERIFY(qobject_cast<LMInheritanceLink*>(drawLine(window->actionToolInheritanceLink, parent, titlePoint(box))));
            QVERIFY(usesByEntity().value(QStringLiteral("customer")).join(QLatin1Char(' ')).contains(QLatin1String("LMInheritanceLink")));
            // Saved so, it is the model the steps start from.
            key(Qt::Key_S);
            activate();
            click(at(emptyPlace()));
        }
        const QString boxName = box->getName();
        const QString original = canonical(checked(QStringLiteral("open")), true, {});
        const QMap<QString, QStringList> usesBefore = usesByEntity();
        click(titleOf(box));
        QVERIFY(box->selected());
        key(cut ? Qt::Key_X : Qt::Key_Delete, cut ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(!entity(boxName));
        key(cut ? Qt::Key_V : Qt::Key_Z);
        QVERIFY(entity(boxName));
        const QString now = canonical(checked(QStringLiteral("back")), true, {});
        QCOMPARE(usesByEntity(), usesBefore);
        if (!cut)
            same(now, original, QStringLiteral("undo"));
        // Undo all the way gives the model as opened.
        all(Qt::Key_Z, window->actionUndo, QStringLiteral("undo all"));
        same(canonical(checked(QStringLiteral("undo all")), true, {}), original, QStringLiteral("undo all"));
    }

    // The association of customers and products, with its two association links: carried on to
    // PostgreSQL and MySQL its table has a key over the two columns the links bring (its primary
    // key), and the scripts run.
    void associationGetsItsKey()
    {
        open();
        LMEntityBase* association = nullptr;
        for (LMEntityBase* e : shapes<LMEntityBase>()) {
            if (qobject_cast<LMEntityAssociative*>(e))
                association = e;
        }
        QVERIFY(association);
        for (const char* dialect : {"PostgreSQL", "MySQL"}) {
            QStringList keys;
            const Carried carried = carry(QLatin1String(dialect), [&](PMModel* physical) {
                auto* table = qobject_cast<PMTableBase*>(physical->objectsWithName(association->getName()).value(0));
                QVERIFY(table);
                for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
                    auto* key = static_cast<PMKey*>(object);
                    if (key->getPrimary() || key->getUnique()) {
                        QStringList columns = scriptruns::keyColumns(key, false);
                        columns.sort();
                        keys << columns.join(QLatin1Char(','));
                    }
                }
            });
            QVERIFY(carried.made);
            QVERIFY2(keys.contains(QStringLiteral("customer_id,product_id")), qPrintable(keys.join(QLatin1Char(' '))));
        }
        QCOMPARE(carriedFaults(), QString());
    }

    // The association link tool between two entities neither of which is an association makes
    // nothing (an association link joins an association to an entity), as the tool released on
    // empty canvas does; from an association it makes a link.
    void associationLinkNeedsAnAssociation()
    {
        open();
        const int before = int(model->getObjects().size());
        QVERIFY(!drawLine(window->actionToolAssociationLink, entity(QStringLiteral("customer")),
            titlePoint(entity(QStringLiteral("product")))));
        QCOMPARE(int(model->getObjects().size()), before);
        QVERIFY(!model->getModified());
        LMEntityBase* association = nullptr;
        for (LMEntityBase* e : shapes<LMEntityBase>()) {
            if (qobject_cast<LMEntityAssociative*>(e))
                association = e;
        }
        QVERIFY(association);
        auto* link = qobject_cast<LMRelationship*>(
            drawLine(window->actionToolAssociationLink, association, titlePoint(entity(QStringLiteral("orders")))));
        QVERIFY(link);
        QVERIFY(LMModel::getIsAssociationLink(link));
        checked(QStringLiteral("drawn"));
    }

    // After Delete and Undo of an entity (which come back selected with the entity's lines), a drag
    // of the entity moves it alone: the entities at the other ends of its lines stay.
    void dragAfterUndoMovesOnlyTheSelection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        for (const char* name : {"orders", "customer", "order_line"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 deleted").arg(QLatin1String(name)))) << name << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 cut").arg(QLatin1String(name)))) << name << true;
        }
    }

    void dragAfterUndoMovesOnlyTheSelection()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        open();
        played = QStringList {name, cut ? QStringLiteral("cut, paste, drag") : QStringLiteral("delete, undo, drag")};
        click(titleOf(entity(name)));
        key(cut ? Qt::Key_X : Qt::Key_Delete, cut ? Qt::ControlModifier : Qt::NoModifier);
        key(cut ? Qt::Key_V : Qt::Key_Z);
        LMEntityBase* box = entity(name);
        QVERIFY(box && box->selected());
        QVERIFY(!linksAt(box).isEmpty());
        for (LMLink* link : linksAt(box))
            QVERIFY(link->selected());
        QHash<LMEntityBase*, QRect> places;
        for (LMEntityBase* e : shapes<LMEntityBase>())
            places.insert(e, e->boundingRect());
        // Pressed inside the box where no handle of a selected line is.
        const QPoint from = freeSpotOf(box);
        QVERIFY(!from.isNull());
        drag(from, from + QPoint(100, 60));
        QCOMPARE(box->boundingRect(), places.value(box).translated(100, 60));
        for (LMEntityBase* e : shapes<LMEntityBase>()) {
            if (e != box)
                QVERIFY2(e->boundingRect() == places.value(e), qPrintable(e->getName()));
        }
        checked(QStringLiteral("drag"));
    }

    // Random sequences of edits, each checked after every step and undone and redone all the way.
    void randomSequences_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        bool ok = false;
        const int one = qEnvironmentVariableIntValue("VT_SEQ_SEED", &ok);
        if (ok) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(one))) << one << 1;
            return;
        }
        const int many = qEnvironmentVariableIntValue("VT_SEQ_SEEDS", &ok);
        if (ok && many > 0) {
            for (int s = 1; s <= many; ++s)
                QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s << 1;
            return;
        }
        for (int s = 1; s <= 12; ++s)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s << 1;
    }

    void randomSequences()
    {
        QFETCH(int, first);
        play(first);
        if (QTest::currentTestFailed())
            qWarning("failing sequence: %s", qPrintable(report(QStringLiteral("end"), QString())));
    }
};

VT_TEST_MAIN(TestVantorelLogicalEdits)
#include "tst_vantorellogicaledits.moc"
