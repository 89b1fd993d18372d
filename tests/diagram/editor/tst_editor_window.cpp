// The diagram editor window: construction, forwarding slots, zoom, page setup, closing, and the
// editor inside the document tab widget.
#include "EditorFixture.h"
#include "FGWRuler.h"
#include "HkPageSetupDialog.h"
#include "MVCExportHTML.h"
#include "ModalSeam.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace editortest;

// Exercises the diagram editor from outside: a document is opened in an editor, slots or canvas
// members are driven, and the result is read back from the document, the canvas or the signals.
// Many tests take the document, editor and canvas ready-made from the fixture's OpenDiagram; those
// about lifetime or the tab widget create the DDiagram themselves, so that they decide what is
// deleted and when. Dialogs are answered by scripts queued before the slot that opens them.
// Settings written by one editor can reach the next one within the same test.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and also before each data row, so rows do not
    // share what freshHome() sets up.
    void init() { vttest::freshHome(); }

    void titleFollowsModifiedState_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("title");
        QTest::newRow("clean") << false << "/tmp/x.DDiagram";
        QTest::newRow("modified") << true << "* /tmp/x.DDiagram";
    }
    void titleFollowsModifiedState()
    {
        QFETCH(bool, modified);
        QFETCH(QString, title);
        DDiagram d(nullptr);
        d.setFileName(QStringLiteral("/tmp/x.DDiagram"));
        d.setModified(modified);
        // The flag is set before the editor exists, so this covers the title chosen at
        // construction, not a later change. Declared after the document, the editor is also
        // destroyed before it.
        DDiagramEditor editor(&d, nullptr, nullptr, Qt::WindowFlags());
        QCOMPARE(editor.windowTitle(), title);
        auto* grid = qobject_cast<QGridLayout*>(editor.layout());
        QVERIFY(grid);
        // itemAtPosition() returns null for an empty cell, so a missing ruler or container would
        // crash here instead of failing a comparison. The empty corner is therefore tested as an
        // item, without asking for its widget.
        QCOMPARE(grid->itemAtPosition(0, 1)->widget(), editor.getHRuler());
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), editor.getVRuler());
        QCOMPARE(grid->itemAtPosition(1, 1)->widget(), editor.getContainer());
        QVERIFY(!grid->itemAtPosition(0, 0));
        QCOMPARE(editor.getHRuler()->getDirection(), 0);
        QCOMPARE(editor.getVRuler()->getDirection(), 1);
        // The drawing surface is the viewport of the scrolling container, not the container
        // itself. Code that paints or sends mouse events has to pick the right one of the two.
        QCOMPARE(editor.getCanvas(), editor.getContainer()->viewport());
        QCOMPARE(editor.getDDiagram(), &d);
    }

    void documentReachesItsEditor()
    {
        OpenDiagram o;
        QCOMPARE(o.diagram->getDiagramEditor(), o.editor);
        QCOMPARE(o.diagram->getEditorContainer(), o.canvas);
        QCOMPARE(o.diagram->getEditorCanvas(), o.viewport());
    }

    // An editor whose page was closed is deleted later: until then it says that its diagram let go
    // of it, and once the diagram is dropped neither it nor its canvas reaches the diagram, even
    // to paint. A diagram opened again meanwhile keeps its new editor when the old one goes.
    void closedEditorLetsGoOfItsDiagram_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("diagram dropped") << false;
        QTest::newRow("diagram opened again") << true;
    }
    void closedEditorLetsGoOfItsDiagram()
    {
        QFETCH(bool, reopen);
        hkwidgets::TabWidget tabs;
        tabs.resize(600, 400);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // Created on the heap without an owner, because one row deletes the diagram while its
        // closed editor still exists. Both paths through the test must delete it.
        auto* diagram = new DDiagram(nullptr);
        diagram->setEditorParent(&tabs);
        QVERIFY(diagram->slotOpenEditor());
        // A QPointer turns null when its object is destroyed, which lets the checks below tell an
        // editor that is waiting for deletion from one that is gone.
        QPointer<DDiagramEditor> closed = diagram->getDiagramEditor();
        QVERIFY(closed);
        QSignalSpy gone(closed.data(), &MVCEditor::signalModelGone);
        QVERIFY(diagram->slotCloseEditor());
        QCOMPARE(gone.count(), 1);
        // Two separate facts: the widget still exists after closing, yet it has already dropped
        // its model. Code that runs between closing and deletion must expect a null model.
        QVERIFY(closed && !closed->getMVCModel());
        if (!reopen) {
            delete diagram;
            QVERIFY(closed);
            QVERIFY(!closed->getDDiagram());
            QVERIFY(!closed->getContainer()->pdiagram);
            // repaint() asks for painting at once, where update() would only queue it. The request
            // therefore comes while the editor still exists and the diagram is already deleted.
            closed->getContainer()->viewport()->repaint();
            // The test body does not return to an event loop, so the pending deletion has to be
            // delivered by hand. A null receiver means the events of all objects.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!closed);
            return;
        }
        QVERIFY(diagram->slotOpenEditor());
        DDiagramEditor* again = diagram->getDiagramEditor();
        // Compared while the old editor is still alive, so the new one cannot have been given the
        // same address by chance.
        QVERIFY(again && again != closed);
        // The order matters: the old editor is destroyed after the new one has registered with the
        // diagram. Its destruction may clear only links that still point to itself, or the three
        // comparisons below fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        QCOMPARE(again->getDDiagram(), diagram);
        QCOMPARE(again->getContainer()->pdiagram, diagram);
        QCOMPARE(diagram->getDiagramEditor(), again);
        delete diagram;
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("in");
        QTest::addColumn<QString>("shown");
        // A step is ten percentage points, so 1.0 becomes 110% or 90%. At the limits, 400% and
        // 10%, a further step leaves the zoom as it was.
        QTest::newRow("in from 100%") << 1.0 << true << "110%";
        QTest::newRow("in at 400%") << 4.0 << true << "400%";
        QTest::newRow("out at 10%") << 0.1 << false << "10%";
        QTest::newRow("out from 100%") << 1.0 << false << "90%";
    }
    void zoomSteps()
    {
        QFETCH(double, start);
        QFETCH(bool, in);
        QFETCH(QString, shown);
        OpenDiagram o;
        o.canvas->setZoom(start);
        if (in)
            o.editor->slotZoomIn();
        else
            o.editor->slotZoomOut();
        QCOMPARE(o.canvas->stringZoom, shown);
        // The text form is parsed back into a factor: "200%" gives 2.0, whatever zoom the step
        // above left behind.
        o.editor->slotZoom(QStringLiteral("200%"));
        QCOMPARE(o.canvas->nZoom, 2.0);
    }

    void stateGettersAndSelectionSignals()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 50, 50));
        // Attached after the shape is created, so the counts of 1 below belong to the selecting
        // alone.
        QSignalSpy cut(o.editor, &DDiagramEditor::signalChangedCanCut);
        QSignalSpy copy(o.editor, &DDiagramEditor::signalChangedCanCopy);
        QVERIFY(!o.editor->getCanCut());
        o.editor->slotSelectAll();
        QVERIFY(a->selected());
        QVERIFY(o.editor->getCanCut());
        QVERIFY(o.editor->getCanCopy());
        QVERIFY(o.editor->getHasSelection());
        QCOMPARE(cut.size(), 1);
        QCOMPARE(copy.size(), 1);
        o.editor->slotSelectNone();
        QVERIFY(!o.editor->getHasSelection());
        // With nothing selected, delete must not record an undo step. The shape added by box() has
        // left none either, so the undo state stays empty.
        o.editor->slotDel();
        QVERIFY(!o.editor->getCanUndo());
        QVERIFY(!o.editor->getCanRedo());
    }

    void toggleGridTwiceRestoresAndModifies()
    {
        OpenDiagram o;
        o.diagram->setModified(false);
        o.editor->slotToggleGrid();
        QVERIFY(!o.editor->getGrid());
        QVERIFY(o.diagram->getModified());
        // Cleared again so that the second toggle has to set the flag itself. Going back to the
        // first grid state counts as a change too.
        o.diagram->setModified(false);
        o.editor->slotToggleGrid();
        QVERIFY(o.editor->getGrid());
        QVERIFY(o.diagram->getModified());
        o.editor->slotTogglePageBreaks();
        QVERIFY(!o.editor->getPageBreaks());
    }

    void deleteReturnsToSelectionModeFirst()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 50, 50));
        o.canvas->setSelected(a, true);
        o.diagram->setDrawMode(0);
        o.canvas->setSelected(a, true);
        // a drawing tool clears the selection: select again after choosing it
        o.diagram->setDrawMode(4);
        o.canvas->setSelected(a, true);
        // Delete starts with drawing tool 4 active and one shape selected. Since changing the mode
        // can drop the selection, the checks ask for both results: mode 0 and no shape left.
        o.editor->slotDel();
        QCOMPARE(o.diagram->getDrawMode(), 0);
        QVERIFY(o.diagram->getObjects().isEmpty());
        QCOMPARE(o.canvas->nSelected, 0);
    }

    // The page setup is answered through the modal seam: accepted with Letter landscape, or
    // cancelled.
    void pageSetup_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void pageSetup()
    {
        QFETCH(bool, accept);
        OpenDiagram o;
        // The page set-up that an earlier row accepted is kept in the settings for the next
        // editor: each row starts from the factory page set-up.
        o.canvas->nMarginLeft = o.canvas->nMarginRight = o.canvas->nMarginTop = o.canvas->nMarginBottom = 25.0;
        o.canvas->printer.setPageSize(QPageSize(QPageSize::A4));
        o.canvas->applyPrintMargins();
        const QSize before = o.canvas->getPageSize();
        // Cleared after the preparation above, so that a set flag at the end can only come from
        // the dialog.
        o.diagram->setModified(false);
        ModalSeam::ScriptedAnswers answers;
        // Both rows make the same edits in the dialog, A3 and a left margin of 10, so the
        // cancelled row proves that edits are thrown away. A failing QVERIFY in here returns from
        // the lambda only; the failure is recorded and the test goes on.
        auto act = [](QDialog* dialog) {
            auto* setup = qobject_cast<HkPageSetupDialog*>(dialog);
            QVERIFY(setup);
            QCOMPARE(setup->getMarginLeft(), 25.0);
            setup->setPageSize(QPageSize::A3);
            setup->setMarginLeft(10.0);
        };
        answers.push(accept ? ModalSeam::Answer::accept(act) : ModalSeam::Answer::reject(act));
        o.editor->slotPageSetup();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("HkPageSetupDialog"));
        if (accept) {
            QCOMPARE(o.canvas->printer.pageLayout().pageSize().id(), QPageSize::A3);
            QCOMPARE(o.canvas->nMarginLeft, 10.0);
            // A3 is 297 mm wide against 210 mm for A4, and the orientation is not touched, so the
            // page must grow in width.
            QVERIFY(o.canvas->getPageSize().width() > before.width());
            QVERIFY(o.diagram->getModified());
        } else {
            QCOMPARE(o.canvas->printer.pageLayout().pageSize().id(), QPageSize::A4);
            QCOMPARE(o.canvas->nMarginLeft, 25.0);
            QVERIFY(!o.diagram->getModified());
        }
    }

    void printSettingsPersist()
    {
        {
            // The inner scope destroys this editor before the next one is created. The printer
            // settings can thus reach the second editor only through what was stored, and
            // freshHome() does not run in between.
            OpenDiagram o;
            o.canvas->printer.setPageOrientation(QPageLayout::Landscape);
            o.canvas->printer.setPageSize(QPageSize(QPageSize::Letter));
        }
        OpenDiagram o;
        QCOMPARE(o.canvas->printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(o.canvas->printer.pageLayout().pageSize().id(), QPageSize::Letter);
    }

    void destroyingTheEditorAnnouncesRemoval()
    {
        DDiagram d(nullptr);
        d.slotOpenEditor();
        DDiagramEditor* editor = d.getDiagramEditor();
        QSignalSpy removed(&d, &DDiagram::signalRemove);
        // The editor goes first while the diagram lives on. The diagram must clear both its editor
        // and its container link, or it would hand out pointers to deleted widgets.
        delete editor;
        QCOMPARE(removed.size(), 1);
        QVERIFY(!d.getDiagramEditor());
        QVERIFY(!d.getEditorContainer());
    }

    void removedDocumentIsDropped()
    {
        DDiagram* d = new DDiagram(nullptr);
        auto* editor = new DDiagramEditor(d, nullptr, nullptr, Qt::WindowFlags());
        // Cuts the link while both objects still exist. The calls below then run without a
        // document: queries return false or 0, and cut and delete do nothing harmful.
        d->doDisconnect();
        QVERIFY(!editor->getDDiagram());
        QVERIFY(!editor->getCanPaste());
        editor->slotCut();
        editor->slotDel();
        QCOMPARE(editor->getAlign(), 0);
        delete editor;
        delete d;
    }

    // The document's calls into its open editor.
    void htmlExportWritesTheDiagramPicture()
    {
        QTemporaryDir dir;
        OpenDiagram o;
        box(o.diagram.get(), QRect(100, 100, 60, 40));
        MVCExportHTML exporter(dir.path());
        const QString html = o.diagram->getExportDescription(&exporter);
        // The number in the file name is not fixed, so the name is captured from the HTML and used
        // to find the picture on disk.
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("HREF=\"(diagram\\d+\\.png)\"")).match(html);
        QVERIFY2(m.hasMatch(), qPrintable(html));
        // The picture covers the whole canvas, not just the 60 by 40 box. A file that is missing
        // or unreadable gives an empty QImage, which fails this comparison as well.
        QCOMPARE(QImage(dir.filePath(m.captured(1))).size(), o.canvas->getSize());
    }

    void goToAShapeSelectsItAlone()
    {
        OpenDiagram o;
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        DRectangle* b = box(o.diagram.get(), QRect(300, 100, 60, 40));
        // Another shape is selected first, so that going to the second one has a selection to
        // replace.
        o.canvas->setSelected(a, true);
        b->slotGoTo(FGWObjectPathList(), 0);
        QVERIFY(!a->selected());
        QVERIFY(b->selected());
        QCOMPARE(o.canvas->nSelected, 1);
    }

    void loadingWithTheEditorOpenFitsThePages()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("wide.DDiagram"));
        {
            DDiagram d(nullptr);
            box(&d, QRect(100, 100, 1400, 40)); // wider than two pages
            QVERIFY(d.doDataWrite(file));
        }
        OpenDiagram o;
        QCOMPARE(o.canvas->sizePages.width(), 1);
        QVERIFY(o.diagram->doDataRead(file));
        const int w = o.canvas->getPageSize().width();
        // The box ends at 100 + 1400 = 1500. The division is an integer one: with a page 700 wide,
        // 1490 / 700 is 2, plus 1 makes three pages. The width is read from the canvas because it
        // depends on the page set-up.
        QCOMPARE(o.canvas->sizePages.width(), (1500 - 10) / w + 1);
        QVERIFY(o.canvas->sizePages.width() > 1);
    }

    void editorSitsInTheTabWidget()
    {
        hkwidgets::TabWidget tabs;
        DDiagram d(nullptr);
        d.setEditorParent(&tabs);
        d.setName(QStringLiteral("Orders"));
        d.slotOpenEditor();
        QWidget* editor = d.getDiagramEditor();
        QCOMPARE(tabs.pageCount(), 1);
        QCOMPARE(tabs.currentPage(), editor);
        QCOMPARE(tabs.pageTitle(editor), QStringLiteral("Orders"));
        // The tab title follows the name while the editor is open, and an empty name is shown as a
        // placeholder text.
        d.setName(QString());
        QCOMPARE(tabs.pageTitle(editor), QStringLiteral("Untitled"));
        delete editor;
        QCOMPARE(tabs.pageCount(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it.
VT_TEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
