// Boxes moved through the main window on the sample model, with every shape selected: each
// object-align button of the tool bar, each align entry of a table's menu ("More.."), a move with
// the arrow keys, and a new place typed into the Properties dock. The references stay glued to
// their tables, and the script keeps every foreign key with nothing said on the Generation page.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DObject.h"
#include "FGWListBoxOutput.h"
#include "FGWPropEditor.h"
#include "ModalSeam.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "SQLFile.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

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

QStringList foreignKeyLines(const QString& script)
{
    QStringList lines;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("FOREIGN KEY")))
            lines << line.trimmed();
    }
    return lines;
}

QStringList pageTexts(FGWListBoxOutput* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TestVantorelMoves : public QObject
{
    Q_OBJECT

    QString dir;

    QString copySample()
    {
        const QString name = dir + QStringLiteral("/sample.PGModel");
        QFile::remove(name);
        return QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), name)
            ? name
            : QString();
    }

    // The model's script through Database > Create, and what the Generation page said.
    static QString script(Vantorel& window, QStringList* said)
    {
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
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
    }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    void cleanup() { flushDeletes(); }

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
        QVERIFY2(before.size() >= 3, qPrintable(before.join(QLatin1Char(10))));
        QVERIFY2(said.filter(QStringLiteral("left out")).isEmpty(), qPrintable(said.join('\n')));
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
        QCOMPARE(canvas->nSelected, int(model->getObjects().size()));

        if (how == QLatin1String("tool bar")) {
            auto* action = window.findChild<QAction*>(command);
            QVERIFY(action && action->isEnabled());
            QToolButton* button = nullptr;
            for (QToolBar* bar : window.findChildren<QToolBar*>()) {
                if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                    button = b;
            }
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QLatin1String("menu")) {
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
            x->setValue(x->value() + 150);
            emit x->editingFinished();
        }
        QCoreApplication::processEvents();
        QList<QRect> placesAfter;
        for (DObject* shape : model->getObjects())
            placesAfter << shape->boundingRect();
        QVERIFY(placesAfter != places);
        for (DObject* shape : model->getObjects())
            QVERIFY2(!shape->moving(), qPrintable(shape->getName()));
        QCOMPARE(unglued(model), QString());
        QCOMPARE(foreignKeyLines(script(window, &said)), before);
        QVERIFY2(said.filter(QStringLiteral("left out")).isEmpty(), qPrintable(said.join('\n')));
        model->setModified(false);
    }
};

VT_TEST_MAIN(TestVantorelMoves)
#include "tst_vantorelmoves.moc"
