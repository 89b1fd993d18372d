// The panels of the main window as the user meets them with the keyboard and their menus: Return on
// a file's row of the Browser brings its document to the front and types nothing into any
// document (SQL files and a model, the row clicked first); a file row offers Remove; a file that
// two projects list is one document in one tab, saved without a question; Return in the Output
// dock's Find field searches; and a page setting moves no shape of the model, not at once, not in
// the saved file, not on the next drag.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWTabDialog.h"
#include "FGWListBoxOutput.h"
#include "HkPageSetupDialog.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "PMCreateSelect.h"
#include "PMModel.h"
#include "PMTableBase.h"
#include "RowMenu.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString writeText(const QString& name, const QByteArray& text)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return name;
}

QByteArray readBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString textOf(SQLFile* file)
{
    SQLFileEditor* editor = file->getSQLFileEditor();
    return editor ? editor->getEditorArea()->getEditors().first()->document()->text() : QString();
}

MVCModel* currentDocument(Vantorel* window)
{
    auto* editor = qobject_cast<MVCEditor*>(window->tabWidget->currentPage());
    return editor ? editor->getMVCModel() : nullptr;
}

// Every place of a saved model: each shape's x, y, width and height and each line point, by the
// shape's identifier.
QStringList placesIn(const QByteArray& saved)
{
    QDomDocument doc;
    if (!doc.setContent(saved))
        return {QStringLiteral("(not a model)")};
    QStringList places;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(QStringLiteral("x")))
            places << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                          .arg(e.tagName(), e.attribute(QStringLiteral("OID")), e.attribute(QStringLiteral("x")),
                              e.attribute(QStringLiteral("y")), e.attribute(QStringLiteral("width")),
                              e.attribute(QStringLiteral("height")));
        for (QDomElement p = e.firstChildElement(QStringLiteral("point")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("point")))
            places << QStringLiteral("%1 point %2 at %3,%4")
                          .arg(e.attribute(QStringLiteral("OID")), p.attribute(QStringLiteral("OID")),
                              p.attribute(QStringLiteral("x")), p.attribute(QStringLiteral("y")));
    }
    return places;
}

void moveHeld(QWidget* w, const QPoint& pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestVantorelPanels : public QObject
{
    Q_OBJECT

    QString dir;

    static void showActive(Vantorel* window)
    {
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // A click on the model's row in the Browser, where the tree draws it.
    static void clickRow(Vantorel* window, MVCModel* model)
    {
        QTreeWidget* tree = window->browser->listviewWorkspace;
        QTreeWidgetItem* row = model->getListViewItem();
        QVERIFY(row && row->treeWidget() == tree);
        tree->scrollToItem(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
        settle();
    }

    // A key as the keyboard sends it: to the widget that has the focus.
    static void pressKey(int key)
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key));
        settle();
    }

    QString copySample()
    {
        const QString name = dir + QStringLiteral("/sample.PGModel");
        QFile::remove(name);
        return QFile::copy(vttest::sourceDir() + QStringLiteral("/share/vantorel/sample/sample.PGModel"), name)
            ? name
            : QString();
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

    void cleanup() { settle(); }

    // `Vantorel f1.sql f2.sql`, a model opened too: Return on a row (clicked first, or reached
    // with the arrow keys) brings the row's document to the front, the keyboard stays with the
    // Browser, and no document gets a line or a modified mark, however often Return is pressed.
    void returnOnAFileRow()
    {
        ModalSeam::ScriptedAnswers answers;
        const QString f1 = writeText(dir + QStringLiteral("/f1.sql"), "select 1;\n");
        const QString f2 = writeText(dir + QStringLiteral("/f2.sql"), "select 2;\n");
        const QString sample = copySample();
        Vantorel window;
        showActive(&window);
        window.slotOpen(sample);
        window.slotOpen(f1);
        window.slotOpen(f2);
        VTWorkspace* workspace = window.workspace;
        auto* first = qobject_cast<SQLFile*>(workspace->getFile(f1));
        auto* second = qobject_cast<SQLFile*>(workspace->getFile(f2));
        auto* pm = qobject_cast<PMModel*>(workspace->getFile(sample));
        QVERIFY(first && second && pm);
        QCOMPARE(currentDocument(&window), second);
        QTreeWidget* tree = window.browser->listviewWorkspace;
        // Active again: a read's progress window took the activation.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const struct
        {
            MVCModelFile* document;
            int presses;
        } rows[] = {{first, 1}, {first, 3}, {pm, 2}, {second, 2}, {pm, 1}, {first, 1}};
        for (const auto& row : rows) {
            clickRow(&window, row.document);
            QCOMPARE(QApplication::focusWidget(), tree);
            for (int i = 0; i < row.presses; ++i) {
                pressKey(Qt::Key_Return);
                QCOMPARE(currentDocument(&window), row.document);
                QCOMPARE(QApplication::focusWidget(), tree);
            }
            for (MVCModelFile* document : {static_cast<MVCModelFile*>(first), static_cast<MVCModelFile*>(second),
                     static_cast<MVCModelFile*>(pm)})
                QVERIFY2(!document->getModified(), qPrintable(document->getFileName()));
            QCOMPARE(textOf(first), QStringLiteral("select 1;\n"));
            QCOMPARE(textOf(second), QStringLiteral("select 2;\n"));
        }
        // Up and Down move between the rows, Return on the row reached opens it: still nothing
        // typed anywhere.
        clickRow(&window, second);
        tree->setCurrentItem(first->getListViewItem());
        pressKey(Qt::Key_Return);
        QCOMPARE(currentDocument(&window), first);
        QCOMPARE(textOf(first), QStringLiteral("select 1;\n"));
        QVERIFY(!first->getModified() && !second->getModified());
        QVERIFY(answers.requests().isEmpty());
    }

    // A file's row offers Remove: the file leaves the Browser and its tab, stays on the disk, and
    // the workspace lists it no more.
    void removeOnAFileRow()
    {
        ModalSeam::ScriptedAnswers answers;
        const QString f1 = writeText(dir + QStringLiteral("/f1.sql"), "select 1;\n");
        const QString sample = copySample();
        Vantorel window;
        showActive(&window);
        window.slotOpen(f1);
        window.slotOpen(sample);
        QTreeWidget* tree = window.browser->listviewWorkspace;
        for (const QString& name : {f1, sample}) {
            MVCModelFile* file = window.workspace->getFile(name);
            QVERIFY(file);
            const int tabs = window.tabWidget->count();
            const rowmenu::Click click = rowmenu::chooseEntry(tree, file->getListViewItem(), QStringLiteral("&Remove"));
            QVERIFY2(click.clicked, qPrintable(click.entries.join(QLatin1Char('|'))));
            settle();
            QVERIFY(!window.workspace->getFile(name));
            QCOMPARE(window.tabWidget->count(), tabs - 1);
            QVERIFY(QFile::exists(name));
            QVERIFY(window.workspace->getModified());
        }
        QVERIFY(answers.requests().isEmpty());
        window.workspace->setModified(false);
    }

    // One file in two projects: opened from either row it is one document in one tab, and its
    // save asks nothing and writes what was typed.
    void oneFileInTwoProjects()
    {
        ModalSeam::ScriptedAnswers answers;
        const QString shared = writeText(dir + QStringLiteral("/shared.sql"), "select 1;\n");
        Vantorel window;
        showActive(&window);
        VTProject* alpha = window.workspace->addProject(QString());
        VTProject* beta = window.workspace->addProject(QString());
        QVERIFY(alpha && beta);
        QVERIFY(alpha->addChild(shared, false));
        QVERIFY(beta->addChild(shared, false));
        QList<SQLFile*> files;
        for (VTProject* project : {alpha, beta}) {
            for (MVCModel* child : project->getChildren()) {
                if (auto* file = qobject_cast<SQLFile*>(child))
                    files << file;
            }
        }
        QCOMPARE(files.size(), 2);
        QTreeWidget* tree = window.browser->listviewWorkspace;
        tree->expandAll();
        for (SQLFile* file : files) {
            QTreeWidgetItem* row = file->getListViewItem();
            tree->scrollToItem(row);
            QVERIFY(!tree->visualItemRect(row).isEmpty());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(row).center());
            settle();
            QCOMPARE(window.tabWidget->count(), 1);
        }
        auto* open = qobject_cast<SQLFile*>(currentDocument(&window));
        QVERIFY(open);
        open->getSQLFileEditor()->getEditorArea()->getEditors().first()->document()->insert(
            QStringLiteral("-- typed\n"), 0, 0);
        QVERIFY(open->getModified());
        // Return on the other row brings the same tab.
        for (SQLFile* file : files) {
            clickRow(&window, file);
            pressKey(Qt::Key_Return);
            QCOMPARE(window.tabWidget->count(), 1);
            QCOMPARE(currentDocument(&window), open);
        }
        QVERIFY(open->slotSave());
        QCOMPARE(readBytes(shared), QByteArray("-- typed\nselect 1;\n"));
        QVERIFY2(answers.requests().isEmpty(), qPrintable(answers.requests().value(0).text));
        for (VTProject* project : {alpha, beta})
            project->setModified(false);
        window.workspace->setModified(false);
    }

    // Return in the Output dock's Find field searches as the button does.
    void returnInTheFindField()
    {
        Vantorel window;
        showActive(&window);
        window.slotOpen(copySample());
        QVERIFY(window.getPMModel());
        QLineEdit* field = window.output->editFind;
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, QStringLiteral("customer"));
        window.output->pageFind->slotClear();
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        const int found = window.output->pageFind->topLevelItemCount();
        QVERIFY(found > 0);
        QCOMPARE(window.output->tabsOutput->currentWidget(), window.output->pageFind);
        // The button finds the same.
        window.output->pageFind->slotClear();
        window.output->buttonFind->click();
        settle();
        QCOMPARE(window.output->pageFind->topLevelItemCount(), found);
    }

    // The File menu's entries have mnemonics that no two of them share; Page Setup and Print Report
    // have one each, and the letter typed in the open menu runs the entry.
    void fileMenuMnemonics_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Page Setup") << QStringLiteral("actionPageSetup");
        QTest::newRow("Print Report") << QStringLiteral("actionPrintReport");
    }

    void fileMenuMnemonics()
    {
        QFETCH(QString, entry);
        const QString sample = copySample();
        Vantorel window;
        showActive(&window);
        window.slotOpen(sample);
        settle();
        QStringList letters;
        for (QAction* action : window.menuFile->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            if (mnemonic.isEmpty())
                continue;
            const QString letter = mnemonic.toString();
            QVERIFY2(!letters.contains(letter), qPrintable(letter + QStringLiteral(" in ") + action->text()));
            letters << letter;
        }
        QAction* action = window.findChild<QAction*>(entry);
        QVERIFY(action);
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        QVERIFY2(!mnemonic.isEmpty(), qPrintable(action->text()));
        QVERIFY(action->isEnabled());

        // The menu opened with the mouse, the letter typed: the entry runs (its dialog is cancelled).
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        QSignalSpy triggered(action, &QAction::triggered);
        QMenuBar* bar = window.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(window.menuFile->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(window.menuFile));
        const QChar letter = mnemonic.toString().back().toLower();
        QTest::keyClick(window.menuFile, letter.toLatin1());
        settle();
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(answers.requests().size(), 1);
    }

    // Database > Create: in the table of a page, Space on a DROP or CREATE cell ticks or clears
    // it; Tab goes on to "select drop all" and "select drop none", and Space clicks them. OK then
    // takes what the keys set.
    void createDialogKeys()
    {
        const QString sample = copySample();
        Vantorel window;
        showActive(&window);
        window.slotOpen(sample);
        settle();
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        QList<MVCModel*> tables;
        bool firstCreate = false;
        int rows = 0;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
            auto* page = qobject_cast<PMCreateSelect*>(tabs->widget(0));
            QVERIFY(page);
            QTableWidget* table = page->getTable();
            rows = table->rowCount();
            QVERIFY(rows >= 2);
            for (int row = 0; row < rows; ++row)
                tables << page->getItem(row, 0)->getObject();
            dialog->show();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            table->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), table);
            // To the first row's DROP cell, then Space, twice; then its CREATE cell.
            pressKey(Qt::Key_Home);
            pressKey(Qt::Key_Up);
            QCOMPARE(table->currentRow(), 0);
            QCOMPARE(table->currentColumn(), 0);
            const bool drop = page->getItem(0, 0)->isChecked();
            pressKey(Qt::Key_Space);
            QCOMPARE(page->getItem(0, 0)->isChecked(), !drop);
            pressKey(Qt::Key_Space);
            QCOMPARE(page->getItem(0, 0)->isChecked(), drop);
            pressKey(Qt::Key_Right);
            QCOMPARE(table->currentColumn(), 1);
            firstCreate = !page->getItem(0, 1)->isChecked();
            pressKey(Qt::Key_Space);
            QCOMPARE(page->getItem(0, 1)->isChecked(), firstCreate);
            // Tab: "select drop all", Space; Tab: "select drop none", Space.
            for (const bool all : {true, false}) {
                pressKey(Qt::Key_Tab);
                auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
                QVERIFY2(button, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
                QCOMPARE(button->text(), all ? QStringLiteral("select drop all") : QStringLiteral("select drop none"));
                pressKey(Qt::Key_Space);
                for (int row = 0; row < rows; ++row)
                    QCOMPARE(page->getItem(row, 0)->isChecked(), all);
            }
        }));
        window.actionDatabaseCreate->trigger();
        settle();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(int(tables.size()), rows);
        for (MVCModel* table : std::as_const(tables))
            QVERIFY(!table->getIsCreateSQLDrop());
        QCOMPARE(tables.first()->getIsCreateSQLCreate(), firstCreate);
    }

    // File > Page Setup with a small paper and small margins, OK, Save: the file keeps every
    // shape and line point where it was; a drag afterwards moves the dragged table only.
    void pageSetupMovesNoShape_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("margin");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("A7, 5 mm") << int(QPageSize::A7) << 5.0 << true;
        QTest::newRow("A6 landscape, 10 mm") << int(QPageSize::A6) << 10.0 << false;
        QTest::newRow("A3, 5 mm") << int(QPageSize::A3) << 5.0 << true;
        // The smallest room a page may leave, and other papers, margins and orientations.
        QTest::newRow("A7, 7 mm") << int(QPageSize::A7) << 7.0 << true;
        QTest::newRow("A6 landscape, 0 mm") << int(QPageSize::A6) << 0.0 << false;
        QTest::newRow("B7, 5 mm") << int(QPageSize::JisB7) << 5.0 << true;
        QTest::newRow("B7 landscape, 5 mm") << int(QPageSize::JisB7) << 5.0 << false;
        QTest::newRow("A5 landscape, 30 mm") << int(QPageSize::A5) << 30.0 << false;
        QTest::newRow("Letter landscape, 25 mm") << int(QPageSize::Letter) << 25.0 << false;
        QTest::newRow("Envelope C6 landscape, 5 mm") << int(QPageSize::C5E) << 5.0 << false;
        QTest::newRow("A4, 0 mm") << int(QPageSize::A4) << 0.0 << true;
    }

    void pageSetupMovesNoShape()
    {
        QFETCH(int, paper);
        QFETCH(double, margin);
        QFETCH(bool, portrait);
        const QString sample = copySample();
        const QStringList before = placesIn(readBytes(sample));
        QVERIFY(before.size() > 10);
        Vantorel window;
        showActive(&window);
        window.slotOpen(sample);
        PMModel* model = window.getPMModel();
        QVERIFY(model);
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
                auto* setup = qobject_cast<HkPageSetupDialog*>(dialog);
                QVERIFY(setup);
                setup->setPageSize(QPageSize::PageSizeId(paper));
                setup->setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
                setup->portrait = portrait;
                setup->setPageUnit(1);
                setup->setMarginLeft(margin);
                setup->setMarginRight(margin);
                setup->setMarginTop(margin);
                setup->setMarginBottom(margin);
            }));
            QVERIFY(window.actionPageSetup->isEnabled());
            window.actionPageSetup->trigger();
            settle();
            QCOMPARE(answers.pending(), 0);
        }
        DDiagramEditorCanvas* canvas = model->getDiagramEditor()->getContainer();
        QCOMPARE(canvas->printer.pageLayout().pageSize().id(), QPageSize::PageSizeId(paper));
        QVERIFY(window.actionSave->isEnabled());
        window.actionSave->trigger();
        settle();
        QCOMPARE(placesIn(readBytes(sample)), before);

        // A drag of one table: it moves, nothing else does.
        PMTableBase* product = qobject_cast<PMTableBase*>(model->objectsWithName(QStringLiteral("product")).value(0));
        QVERIFY(product);
        const QRect was = product->boundingRect();
        canvas->ensureVisible(QRect(was.topLeft() + QPoint(30, 8), QSize(1, 1)));
        const QPoint from(int((was.left() + 30) * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int((was.top() + 8) * canvas->nZoom) - canvas->verticalScrollBar()->value());
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        moveHeld(canvas->viewport(), from + QPoint(10, 5));
        moveHeld(canvas->viewport(), from + QPoint(40, 20));
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 20));
        settle();
        QVERIFY(product->boundingRect().topLeft() != was.topLeft());
        window.actionSave->trigger();
        settle();
        const QStringList after = placesIn(readBytes(sample));
        QStringList moved;
        for (const QString& place : after) {
            if (!before.contains(place))
                moved << place;
        }
        const QString productOID = QString::number(product->getOID());
        for (const QString& place : std::as_const(moved)) {
            // The table and the end of its reference line.
            const bool ofProduct = place.contains(QStringLiteral(" ") + productOID + QStringLiteral(" at "));
            const bool ofLine = place.contains(QStringLiteral(" point "));
            QVERIFY2(ofProduct || ofLine, qPrintable(moved.join(QLatin1Char('\n'))));
        }
        QVERIFY(moved.size() <= 3);
    }
};

VT_TEST_MAIN(TestVantorelPanels)
#include "tst_vantorelpanels.moc"
