// Boxes moved through the main window on the sample model, with every shape selected: each
// object-align button of the tool bar, each align entry of a table's menu ("More.."), a move with
// the arrow keys, and a new place typed into the Properties dock. The references stay glued to
// their tables, and the script keeps every foreign key with nothing said on the Generation page.
// And a box changed by the mouse, an alignment, a key, Undo or Adjust to Text: the Properties
// dock shows it as it is now, and a field typed into there changes that field only.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DObject.h"
#include "FGWListBoxOutput.h"
#include "FGWPropEditor.h"
#include "ModalSeam.h"
#include "PMFixture.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMTableNormal.h"
#include "SQLFile.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

// Destroys what was handed to deleteLater(). The event type is named because processEvents() by
// itself does not deliver deferred deletes posted at this level. The round runs three times, since
// a destructor or a handler run in one round can post further deletes for the next.
void flushDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Each reference's ends are glued to two tables, its key is a key of the table at its Begin, and
// each glued end stands where its box carried it: inside the box.
QString unglued(PMModel* model)
{
    // Empty when every reference passes, so callers compare with QString() and a failure prints
    // the names at fault. A line without both tables, or whose key sits elsewhere than in the
    // child, is noted and skipped before its tables' boxes are asked for, which keeps the null
    // pointers from being used. The first point is held against the child, the last against the
    // parent.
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

// Keeps the lines in script order and trims them, so two scripts compare equal when their foreign
// keys have the same text and order, whatever the indentation and whatever changed elsewhere in
// the script.
QStringList foreignKeyLines(const QString& script)
{
    QStringList lines;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("FOREIGN KEY")))
            lines << line.trimmed();
    }
    return lines;
}

// Sends one mouse move with the left button held, as a pointer device would.
void moveHeld(QWidget* w, const QPoint& pos)
{
    // A move has no button of its own, so the first button argument is NoButton and the held one
    // goes into the state argument. sendEvent() delivers at once: the canvas has handled the move
    // when this returns.
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A shape's property description as values by property ("geometry.x", "font.bold", "name"...).
QMap<QString, QString> described(DObject* shape)
{
    QDomDocument doc;
    // The root must be there first: the elements are read back below as children of
    // documentElement().
    doc.setContent(QStringLiteral("<properties></properties>"));
    shape->getProperties(&doc);
    QMap<QString, QString> values;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QString name = attributes.item(i).nodeName();
            // These two attributes are left out of the map, so a difference in them does not count
            // as a changed value.
            if (name != QLatin1String("type") && name != QLatin1String("multiline"))
                values.insert(e.tagName() + QLatin1Char('.') + name, attributes.item(i).nodeValue());
        }
        // A choice with options but no value attribute is entered as an empty value. Without this
        // its key would be missing, and the walk over all the fields, which takes its list from
        // these keys, would pass that field by.
        if (!e.hasAttribute(QStringLiteral("value"))
            && e.firstChildElement(QStringLiteral("option")).isElement())
            values.insert(e.tagName() + QStringLiteral(".value"), QString());
    }
    return values;
}

// The properties whose values differ.
QStringList changedValues(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A key missing from the earlier map reads as a null string, which equals an empty one: a
        // property that newly appears with an empty value is not a change, one that appears with
        // text is.
        if (before.value(it.key()) != it.value())
            changed << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // Finds the properties that vanished, which the loop above cannot see. As these keys are
        // not in the later map, no key is listed twice.
        if (!after.contains(it.key()))
            changed << it.key();
    }
    return changed;
}

// Reads the first column of the top-level rows; rows nested below them are not looked at.
QStringList pageTexts(FGWListBoxOutput* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

// Each test row builds its own window on the stack and works in the home directory that init()
// makes for it. The two long tests on the sample follow one pattern: note the state, act through
// real mouse and key events, then compare with the state noted. The _data() methods supply the
// rows, and their strings choose the branch taken in the test.
class TestVantorelMoves : public QObject
{
    Q_OBJECT

    QString dir;

    QString copySample()
    {
        // Works on a copy, so that the sample in the source tree is not the file opened.
        // QFile::copy() does not overwrite, hence the remove first. A failed copy gives a null
        // string, which the callers check with isEmpty().
        const QString name = dir + QStringLiteral("/sample.PGModel");
        QFile::remove(name);
        return QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), name)
            ? name
            : QString();
    }

    // The model's script through Database > Create, and what the Generation page said.
    static QString script(Vantorel& window, QStringList* said)
    {
        // The acceptance is queued before the command is triggered, so it is there when the
        // command asks. The page is cleared first as well, so that what is handed back in said
        // comes from this run alone. Without an SQL file the script is an empty string.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        window.output->pageGeneration->slotClear();
        window.actionDatabaseCreate->trigger();
        QCoreApplication::processEvents();
        *said = pageTexts(window.output->pageGeneration);
        SQLFile* file = window.getSQLFile();
        return file ? file->getSQL() : QString();
    }

    // The viewport position of a diagram point.
    static QPoint at(DDiagramEditorCanvas* canvas, const QPoint& p)
    {
        // Scales first and then takes off the scroll position, as the scroll bars count in scaled
        // pixels. At a zoom of 0.5 and scrolled 40 to the right, the diagram point (200, 100)
        // gives (60, 50). The result holds until the canvas scrolls or zooms; work it out again
        // after that.
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
    }

    // Runs before each data row, so files and settings left by one row do not reach the next.
    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    // Runs once the row's window has gone out of scope, and clears away the deletes still waiting,
    // so that they do not run in the middle of the next row.
    void cleanup() { flushDeletes(); }

    // The second column means something else for each first one: the object name of the action for
    // the tool bar, the exact text with its ampersand for the menu, the name of the spin box for
    // the dock. A renamed action or menu entry must be renamed here too.
    void everyMoveKeepsTheReferences_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("command");
        const QStringList buttons {QStringLiteral("actionObjAlignLeft"), QStringLiteral("actionObjAlignHCenter"),
            QStringLiteral("actionObjAlignRight"), QStringLiteral("actionObjAlignTop"),
            QStringLiteral("actionObjAlignVCenter"), QStringLiteral("actionObjAlignBottom")};
        for (const QString& button : buttons)
            QTest::newRow(qPrintable(QStringLiteral("tool bar, ") + button)) << "tool bar" << button;
        const QStringList entries {QStringLiteral("Align &Top"), QStringLiteral("Align &Bottom"),
            QStringLiteral("Align &Left"), QStringLiteral("Align &Right"), QStringLiteral("Align &VCenter"),
            QStringLiteral("Align &HCenter")};
        for (const QString& entry : entries)
            QTest::newRow(qPrintable(QStringLiteral("table menu, ") + entry)) << "menu" << entry;
        QTest::newRow("arrow keys") << "keys"
                                    << "Right";
        QTest::newRow("Properties dock") << "dock"
                                         << "x";
    }

    void everyMoveKeepsTheReferences()
    {
        QFETCH(QString, how);
        QFETCH(QString, command);
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.slotOpen(file);
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        DDiagramEditorCanvas* canvas = model->getDiagramEditor()->getContainer();
        QCOMPARE(unglued(model), QString());
        QStringList said;
        const QStringList before = foreignKeyLines(script(window, &said));
        // Guards the comparison at the end: with no foreign keys in the script, two empty lists
        // would match and prove nothing.
        QVERIFY2(before.size() >= 3, qPrintable(before.join(QLatin1Char(10))));
        QVERIFY2(said.filter(QStringLiteral("left out")).isEmpty(), qPrintable(said.join('\n')));
        // Opens the model's editor again after the script was made, as the clicks below need its
        // canvas. The check that follows holds the window to the same model.
        model->slotOpenEditor();
        QCOMPARE(window.getPMModel(), model);

        PMTableBase* customer = qobject_cast<PMTableBase*>(model->objectsWithName(QStringLiteral("customer")).first());
        QVERIFY(customer);
        const QRect customerBefore = customer->boundingRect();
        QList<QRect> places;
        for (DObject* shape : model->getObjects())
            places << shape->boundingRect();
        const QPoint onCustomer = at(canvas, customerBefore.topLeft() + QPoint(30, 8));
        // A press on a table: it is the pressed shape, which the keys move with the others.
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, onCustomer);
        window.actionSelectAll->trigger();
        QCoreApplication::processEvents();
        // The references are shapes as well, so the count to reach is that of all objects, not of
        // the tables alone.
        QCOMPARE(canvas->nSelected, int(model->getObjects().size()));

        if (how == QLatin1String("tool bar")) {
            auto* action = window.findChild<QAction*>(command);
            QVERIFY(action && action->isEnabled());
            // The action may sit on any of the tool bars; widgetForAction() gives null for a bar
            // that does not hold it. Clicking the button found, rather than triggering the action,
            // also requires that the user can see it.
            QToolButton* button = nullptr;
            for (QToolBar* bar : window.findChildren<QToolBar*>()) {
                if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                    button = b;
            }
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QLatin1String("menu")) {
            // The menu has to be open already when sendEvent() returns, for the next step takes it
            // from activePopupWidget(). It must therefore be shown without an event loop of its
            // own that would block here.
            QContextMenuEvent event(QContextMenuEvent::Mouse, onCustomer, canvas->viewport()->mapToGlobal(onCustomer));
            QApplication::sendEvent(canvas->viewport(), &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QMenu* more = nullptr;
            for (QAction* a : menu->actions())
                more = a->text() == QLatin1String("More..") ? a->menu() : more;
            QVERIFY(more);
            QAction* entry = nullptr;
            for (QAction* a : more->actions())
                entry = a->text() == command ? a : entry;
            QVERIFY(entry);
            entry->trigger();
            // Triggering an entry from code does not close its menu, and an open popup would go on
            // taking the mouse and the keys.
            menu->hide();
        } else if (how == QLatin1String("keys")) {
            QTest::keyClick(canvas, Qt::Key_Right);
        } else {
            // The table alone, its place typed into the Properties dock.
            QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, onCustomer);
            QCOMPARE(window.propEditor->getObject(), customer);
            QWidget* geometry = window.propEditor->getField(QStringLiteral("geometry"));
            QVERIFY(geometry);
            auto* x = geometry->findChild<QSpinBox*>(command);
            QVERIFY(x);
            // setValue() does not emit editingFinished, which otherwise comes with Return or the
            // loss of focus. It is emitted by hand to stand for the end of typing.
            x->setValue(x->value() + 150);
            emit x->editingFinished();
        }
        QCoreApplication::processEvents();
        QList<QRect> placesAfter;
        for (DObject* shape : model->getObjects())
            placesAfter << shape->boundingRect();
        // Without this, a command that moved nothing would pass the checks on references and
        // script. Both lists follow the order of getObjects(), so it is enough that one box
        // differs.
        QVERIFY(placesAfter != places);
        // No shape may still be marked as moving once the command is done, whether it was the one
        // pressed or moved along with the others.
        for (DObject* shape : model->getObjects())
            QVERIFY2(!shape->moving(), qPrintable(shape->getName()));
        QCOMPARE(unglued(model), QString());
        QCOMPARE(foreignKeyLines(script(window, &said)), before);
        QVERIFY2(said.filter(QStringLiteral("left out")).isEmpty(), qPrintable(said.join('\n')));
        model->setModified(false);
    }

    void dockShowsTheBoxAsItIsNow_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"corner drag", "drag", "align", "arrow key", "undo", "adjust to text"})
            QTest::newRow(how) << how;
    }

    // A table changed in each way the user changes a box: the Properties dock shows its place
    // and size as they are now; each field typed into changes that field only (after the corner
    // drag, every field of the dock in turn).
    void dockShowsTheBoxAsItIsNow()
    {
        QFETCH(QString, how);
        const QString file = copySample();
        QVERIFY(!file.isEmpty());
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        window.slotOpen(file);
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        DDiagramEditorCanvas* canvas = model->getDiagramEditor()->getContainer();
        QWidget* viewport = canvas->viewport();
        // Active, so that the focus moves between the dock's fields and the canvas as the user
        // moves it.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        FGWPropEditor* dock = window.propEditor;
        // first() needs a list that is not empty, so the name asked for must exist in the model.
        // An object of another kind under that name gives null, which is checked below.
        auto tableNamed = [model](const char* name) {
            return qobject_cast<PMTableBase*>(model->objectsWithName(QString::fromLatin1(name)).first());
        };
        PMTableBase* box = tableNamed("order_line");
        PMTableBase* other = tableNamed("orders");
        QVERIFY(box && other);
        const auto title = [canvas](DObject* shape) {
            return at(canvas, shape->boundingRect().topLeft() + QPoint(30, 8));
        };
        // Several rounds, because handling one event can post another, which a single call may
        // leave waiting.
        const auto settle = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        const auto press = [&](DObject* shape, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::mouseClick(viewport, Qt::LeftButton, modifiers, title(shape));
            settle();
        };
        // The distance is in viewport pixels. The move is split in two, so the canvas sees the
        // button held at a point on the way before the end: for (60, 40) the first stop is (20,
        // 13) from the start.
        const auto dragBy = [&](const QPoint& from, const QPoint& by) {
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
            moveHeld(viewport, from + by / 3);
            moveHeld(viewport, from + by);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + by);
            settle();
        };
        // The corner sizer at the bottom right of the box.
        const auto corner = [&](DRectangle* shape) {
            DHandle* nearest = nullptr;
            // QRect::bottomRight() lies one short of left plus width and top plus height, so a
            // handle need not stand exactly on it. The nearest handle is looked for instead of an
            // equal point.
            const QPoint target = shape->getGeometry().bottomRight();
            for (DHandle* h : shape->getHandles()) {
                const int type = h->getHandleType();
                // Keeps the handles for sizing by a range of the enumeration, which depends on the
                // order of its values: one added between these two ends is taken as a sizer here.
                if (type < DHandle::handleSizeVer || type > DHandle::handleSizeAll)
                    continue;
                if (!nearest
                    || (h->getPoint() - target).manhattanLength()
                        < (nearest->getPoint() - target).manhattanLength())
                    nearest = h;
            }
            return nearest ? at(canvas, nearest->getPoint()) : QPoint();
        };
        // A key on the canvas, the window's shortcuts among them.
        const auto pressKey = [&](int k, Qt::KeyboardModifiers modifiers) {
            // Typing in the dock or clicking there leaves the focus in a field, which would get
            // the key instead of the canvas.
            canvas->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(canvas, Qt::Key(k), modifiers);
            settle();
        };
        // Read afresh from the four spin boxes at each call. With no geometry field, as when the
        // dock shows no object, it is a null rectangle, and the comparison fails in the ordinary
        // way instead of reaching through a null pointer.
        const auto dockGeometry = [&] {
            QWidget* geometry = dock->getField(QStringLiteral("geometry"));
            if (!geometry)
                return QRect();
            auto value = [geometry](const char* name) {
                return geometry->findChild<QSpinBox*>(QString::fromLatin1(name))->value();
            };
            return QRect(value("x"), value("y"), value("width"), value("height"));
        };
        const auto clickTool = [&window](QAction* action) {
            QVERIFY(action && action->isEnabled());
            QToolButton* button = nullptr;
            for (QToolBar* bar : window.findChildren<QToolBar*>()) {
                if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                    button = b;
            }
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        };

        press(box);
        QCOMPARE(dock->getObject(), box);
        // Taken after the press and before any change: the branches below work out the geometry
        // they expect from it.
        const QRect start = box->getGeometry();
        if (how == QLatin1String("corner drag") || how == QLatin1String("adjust to text")) {
            dragBy(corner(box), QPoint(60, 40));
            // The drag is measured in pixels and the size in diagram units, so the exact sum holds
            // at a zoom of 1.
            QCOMPARE(box->getGeometry().size(), start.size() + QSize(60, 40));
            if (how == QLatin1String("adjust to text")) {
                QCOMPARE(dockGeometry(), box->getGeometry());
                QVERIFY(window.actionAdjustToText->isEnabled());
                pressKey(Qt::Key_J, Qt::ControlModifier);
                settle();
                // The drag above made the box larger than it was, so the command has something to
                // adjust. The test asks that the size changes, not for a certain size, which would
                // depend on the fonts.
                QVERIFY(box->getGeometry().size() != start.size() + QSize(60, 40));
            }
        } else if (how == QLatin1String("drag")) {
            dragBy(title(box), QPoint(100, 60));
            QCOMPARE(box->getGeometry(), start.translated(100, 60));
        } else if (how == QLatin1String("align")) {
            press(other);
            // Pressed second and with Ctrl, so that it joins the selection and is the shape the
            // dock shows, which the next check confirms.
            press(box, Qt::ControlModifier);
            QCOMPARE(dock->getObject(), box);
            clickTool(window.actionObjAlignLeft);
            settle();
            QCOMPARE(box->getGeometry().left(), other->getGeometry().left());
        } else if (how == QLatin1String("arrow key")) {
            pressKey(Qt::Key_Right, Qt::NoModifier);
            // One press moves the box by one step of the canvas's granularity: with a step of 10,
            // a box at x 200 goes to 210 and keeps its y and its size.
            QCOMPARE(box->getGeometry(), start.translated(canvas->getGranularity(), 0));
        } else if (how == QLatin1String("undo")) {
            // The table that order_line's foreign key names goes, with the reference: order_line
            // loses the key's line and fits what is left; Undo gives both back.
            press(other);
            pressKey(Qt::Key_Delete, Qt::NoModifier);
            QVERIFY(!model->objectsWithName(QStringLiteral("orders")).size());
            press(box);
            const QRect fitted = box->getGeometry();
            QCOMPARE(dockGeometry(), fitted);
            pressKey(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(model->objectsWithName(QStringLiteral("orders")).size());
            // Shows that Undo really changed the box, so that a dock still holding the fitted
            // geometry would be caught by the next check.
            QVERIFY(box->getGeometry() != fitted);
            // The dock shows nothing it no longer is.
            QVERIFY(!dock->getShowing() || dockGeometry() == box->getGeometry());
            // Undo may leave the dock empty or on another object; the box is then pressed again,
            // since the rest of the test needs the dock to show it.
            if (!dock->getShowing() || dock->getObject() != box)
                press(box);
        }
        QCOMPARE(dock->getObject(), box);
        QCOMPARE(dockGeometry(), box->getGeometry());

        // Each place and size typed in changes that value only.
        for (const char* name : {"x", "y", "width", "height"}) {
            auto* spin
                = dock->getField(QStringLiteral("geometry"))->findChild<QSpinBox*>(QString::fromLatin1(name));
            // Taken anew for each field, as the changes add up: the width is typed into a box
            // already moved by 17 both ways.
            const QMap<QString, QString> before = described(box);
            const QRect was = box->getGeometry();
            spin->setFocus(Qt::OtherFocusReason);
            // Selects the old number so that the typed one replaces it; Return then ends the edit.
            // A width of 160 is overwritten with 177.
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(spin->value() + 17));
            QTest::keyClick(spin, Qt::Key_Return);
            settle();
            QCOMPARE(changedValues(before, described(box)), QStringList {QStringLiteral("geometry.") + name});
            QRect expected = was;
            // translate() keeps the size, while setWidth() and setHeight() keep the top left
            // corner, so each expected rectangle differs from the old one in a single value.
            if (qstrcmp(name, "x") == 0)
                expected.translate(17, 0);
            else if (qstrcmp(name, "y") == 0)
                expected.translate(0, 17);
            else if (qstrcmp(name, "width") == 0)
                expected.setWidth(was.width() + 17);
            else
                expected.setHeight(was.height() + 17);
            QCOMPARE(box->getGeometry(), expected);
            QCOMPARE(dockGeometry(), expected);
        }
        if (how != QLatin1String("corner drag")) {
            model->setModified(false);
            return;
        }

        // Every other field: its property changes, nothing else.
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        // The keys are listed once, before the edits, so the walk does not shift while values
        // change.
        const QStringList tags = described(box).keys();
        for (const QString& key : tags) {
            // Splits at the first dot: "font.bold" is the part "bold" of the field "font". Parts
            // of one property share a field, and each is edited on its own turn.
            const QString tag = key.section(QLatin1Char('.'), 0, 0);
            const QString part = key.section(QLatin1Char('.'), 1);
            if (tag == QLatin1String("geometry"))
                continue;
            QWidget* field = dock->getField(tag);
            QVERIFY2(field, qPrintable(tag));
            const QMap<QString, QString> before = described(box);
            if (tag == QLatin1String("font")) {
                if (part == QLatin1String("family"))
                    continue; // the families offered are those of the machine
                if (part == QLatin1String("size")) {
                    auto* size = field->findChild<QSpinBox*>(QStringLiteral("size"));
                    size->setFocus(Qt::OtherFocusReason);
                    size->selectAll();
                    QTest::keyClicks(size, QString::number(size->value() + 3));
                    QTest::keyClick(size, Qt::Key_Return);
                } else {
                    // The parts of the font other than family and size are edited through check
                    // boxes, found by the part's own name.
                    auto* check = field->findChild<QCheckBox*>(part);
                    check->setFocus(Qt::OtherFocusReason);
                    QTest::keyClick(check, Qt::Key_Space);
                }
            } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
                line->setFocus(Qt::OtherFocusReason);
                line->selectAll();
                QTest::keyClicks(line, QStringLiteral("typed_") + tag);
                QTest::keyClick(line, Qt::Key_Return);
            } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
                text->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(text, QStringLiteral("more"));
                // Return would put a new line into this field, so the edit is ended by taking the
                // focus away.
                canvas->setFocus(Qt::OtherFocusReason);
            } else if (auto* check = qobject_cast<QCheckBox*>(field)) {
                check->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(check, Qt::Key_Space);
            } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
                combo->setFocus(Qt::OtherFocusReason);
                // Steps to the next entry, or back from the last one: with three entries, index 0
                // goes down to 1 and index 2 goes up to 1. With nothing chosen the index is -1,
                // and Down is pressed.
                QTest::keyClick(
                    combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            } else if (auto* button = qobject_cast<QPushButton*>(field)) {
                // Queued before the click, because the button asks for its colour while the click
                // is being handled.
                answers.push(ModalSeam::Answer::colorValue(QColor(0x12, 0x34, 0x56)));
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                // A field of a kind not handled above fails the test instead of being skipped, so
                // a new kind of field needs a branch of its own.
                QFAIL(qPrintable(QStringLiteral("no way to edit ") + tag));
            }
            settle();
            // The list must hold exactly the edited key: an empty list means that the edit was
            // lost, a longer one that it touched something else.
            QVERIFY2(changedValues(before, described(box)) == QStringList {key},
                qPrintable(key + QStringLiteral(": ")
                    + changedValues(before, described(box)).join(QLatin1Char(' '))));
            QCOMPARE(dock->getObject(), box);
        }
        model->setModified(false);
    }

    // A table removed and brought back (Delete and Undo, Cut and Paste) comes back selected with
    // its references; a drag of it then moves the selection only: the tables at the other ends of
    // its references stay where they are, and the references stay glued to both. On the sample
    // and on a model of 2,000 tables, each referring to the one before it.
    void dragAfterRestoreMovesOnlyTheSelection_data()
    {
        QTest::addColumn<int>("tables");
        QTest::addColumn<QString>("how");
        // Zero stands for the sample. The large model runs with "delete, undo" alone, which makes
        // four rows in all.
        for (const int tables : {0, 2000}) {
            for (const char* how : {"delete, undo", "cut, paste", "delete, undo, redo, undo"}) {
                if (tables && qstrcmp(how, "delete, undo") != 0)
                    continue;
                const QString model = tables ? QStringLiteral("2,000 tables") : QStringLiteral("sample");
                QTest::newRow(qPrintable(model + QStringLiteral(", ") + QLatin1String(how))) << tables << how;
            }
        }
    }

    void dragAfterRestoreMovesOnlyTheSelection()
    {
        QFETCH(int, tables);
        QFETCH(QString, how);
        // Declared before the window and therefore destroyed after it, so it is still in place
        // while the window goes.
        ModalSeam::ScriptedAnswers quiet;
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PMModel* model = nullptr;
        QString name = QStringLiteral("orders");
        if (tables == 0) {
            const QString file = copySample();
            QVERIFY(!file.isEmpty());
            window.slotOpen(file);
            model = window.getPMModel();
        } else {
            model = window.workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
            QVERIFY(model && model->slotOpenEditor());
            PMTableBase* before = nullptr;
            for (int i = 0; i < tables; ++i) {
                // Forty tables to a row, 220 apart across and 180 down, each 160 by 120, so that
                // 60 stay free between neighbours. Table 41 stands at (240, 200).
                PMTableNormal* table = pmfixture::table(*model, QStringLiteral("t%1").arg(i),
                    QRect(20 + (i % 40) * 220, 20 + (i / 40) * 180, 160, 120));
                pmfixture::column(table, QStringLiteral("id"), QStringLiteral("integer"));
                pmfixture::column(table, QStringLiteral("before_id"), QStringLiteral("integer"));
                pmfixture::key(table, QStringLiteral("t%1_pkey").arg(i), 1, {QStringLiteral("id")});
                // The first table has none before it, so the 2,000 tables get 1,999 references.
                if (before)
                    pmfixture::reference(*model, table, before, QStringLiteral("t%1_fkey").arg(i),
                        {{QStringLiteral("before_id"), QStringLiteral("id")}});
                before = table;
            }
            model->getDiagramEditor()->getContainer()->ensurePages();
            // A table from the middle of the chain: it refers to t1040 and t1042 refers to it,
            // which gives the two references expected below. Its place, (240, 4700), is far down
            // the diagram.
            name = QStringLiteral("t1041");
        }
        QVERIFY(model);
        DDiagramEditorCanvas* canvas = model->getDiagramEditor()->getContainer();
        // The keys reach the window's commands while it is the active window (reading the file
        // showed a progress window).
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        canvas->setFocus(Qt::OtherFocusReason);
        QCOMPARE(unglued(model), QString());
        // value(0) gives null for an empty list where first() may not be called; the test also
        // uses this to see that the table is gone.
        auto named = [model](const QString& n) { return qobject_cast<PMTableBase*>(model->objectsWithName(n).value(0)); };
        auto title = [canvas](DObject* shape) {
            const QPoint p = shape->boundingRect().topLeft() + QPoint(30, 8);
            // Scrolls before the position is worked out, because at() reads the scroll bars.
            canvas->ensureVisible(QRect(p, QSize(1, 1)));
            return at(canvas, p);
        };
        auto key = [canvas](int k, Qt::KeyboardModifiers modifiers) {
            canvas->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(canvas, Qt::Key(k), modifiers);
            QCoreApplication::processEvents();
        };
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, title(named(name)));
        QVERIFY(named(name)->selected());
        const bool cut = how.startsWith(QLatin1String("cut"));
        key(cut ? Qt::Key_X : Qt::Key_Delete, cut ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(!named(name));
        key(cut ? Qt::Key_V : Qt::Key_Z, Qt::ControlModifier);
        if (how.endsWith(QLatin1String("redo, undo"))) {
            // Redo takes the table away a second time and the Undo after it restores it again, so
            // the restoring itself is repeated.
            key(Qt::Key_Y, Qt::ControlModifier);
            key(Qt::Key_Z, Qt::ControlModifier);
        }
        // Looked up again by name, as the table that came back need not be the object that was
        // clicked.
        PMTableBase* restored = named(name);
        QVERIFY(restored);
        QVERIFY(restored->selected());
        QCOMPARE(unglued(model), QString());
        QHash<DObject*, QRect> places;
        int selectedLines = 0;
        for (DObject* shape : model->getObjects()) {
            places.insert(shape, shape->boundingRect());
            // The conditional takes the whole condition before it: one is added for a selected
            // reference, nothing for any other shape.
            selectedLines += shape->selected() && qobject_cast<PMReference*>(shape) ? 1 : 0;
        }
        // The references came back with the table, and are selected with it.
        QVERIFY(selectedLines >= 2);
        // Worked out anew, as the canvas may have scrolled since the first click. The places noted
        // above are in diagram units and do not change with scrolling.
        const QPoint from = title(restored);
        const QPoint by(120, 60);
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        moveHeld(canvas->viewport(), from + by / 2);
        moveHeld(canvas->viewport(), from + by);
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from + by);
        QCoreApplication::processEvents();
        QCOMPARE(restored->boundingRect(), places.value(restored).translated(by));
        QStringList moved;
        for (DObject* shape : model->getObjects()) {
            // References are left out, since the end glued to the dragged table goes with it and
            // changes their box.
            if (shape != restored && !qobject_cast<PMReference*>(shape) && shape->boundingRect() != places.value(shape))
                moved << shape->getName();
        }
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QLatin1Char(' '))));
        QCOMPARE(unglued(model), QString());
        for (DObject* shape : model->getObjects())
            QVERIFY2(!shape->moving(), qPrintable(shape->getName()));
        model->setModified(false);
    }
};

VT_TEST_MAIN(TestVantorelMoves)
#include "tst_vantorelmoves.moc"
