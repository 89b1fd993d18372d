/*
 * Wraps a diagram's canvas and two rulers in an editor widget and passes commands on to whichever
 * object does the work. Selection state, zoom, grid and printing belong to the canvas; clipboard,
 * style, hiding and selection by kind go to the diagram. The canvas lives as long as the editor,
 * but the diagram may go first: signalRemove then clears both pointers to it, which is why calls
 * on the diagram are guarded. Style commands take a third way, through DStyleCommands, which edits
 * each selected shape's own pen or brush.
 */
#include "DDiagramEditor.h"

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DStyleCommands.h"
#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropDialog.h"
#include "FGWRuler.h"
#include "HkPageSetupDialog.h"
#include "ModalSeam.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "DPropGrid.h"
#include "DPropRuler.h"

namespace {

// Runs an operation of the editor's diagram while the editor still has one.
template<typename... Args, typename... Values>
void onDiagram(DDiagram* diagram, void (DDiagram::*operation)(Args...), Values... values)
{
    // With no diagram the call is dropped silently, so the menu slots below need no test of their
    // own. The member pointer fixes the operation's signature, and the values are passed by copy.
    if (diagram)
        (diagram->*operation)(values...);
}

} // namespace

DDiagramEditor::DDiagramEditor(DDiagram* diagram, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : MVCEditor(diagram, parent, name, flags)
    , pdiagram(diagram)
{
    // This connection keeps pdiagram valid to test: once the diagram announces its removal,
    // slotRemove sets the pointer to null, and later calls, the destructor included, see that.
    connect(pdiagram, &DDiagram::signalRemove, this, &DDiagramEditor::slotRemove);
    connect(pdiagram, &MVCModelFile::signalChangedCanPaste, this, &DDiagramEditor::signalChangedCanPaste);
    setWindowIcon(QIcon(pdiagram->getIcon()));
    // An unsaved diagram shows a star: "* plan" instead of "plan". The title is computed here
    // once, from the state at opening.
    setWindowTitle((pdiagram->getModified() ? QStringLiteral("* ") : QString()) + pdiagram->getFileName());
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pHRuler = new FGWRuler(this, 0, 5, 2);
    pVRuler = new FGWRuler(this, 1, 5, 2);
    pcanvas = new DDiagramEditorCanvas(pdiagram, this, nullptr, Qt::WindowFlags());
    // The canvas is given both rulers before it is shown, so it can reach them directly. The
    // rulers lie along its top and left edges in the grid, with the corner cell left empty.
    pcanvas->setHRuler(pHRuler);
    pcanvas->setVRuler(pVRuler);
    connect(pcanvas, &DDiagramEditorCanvas::signalChangedCanCut, this, &DDiagramEditor::signalChangedCanCut);
    connect(
        pcanvas, &DDiagramEditorCanvas::signalChangedCanCopy, this, &DDiagramEditor::signalChangedCanCopy);
    connect(pcanvas, &DDiagramEditorCanvas::signalChangedSelection, this,
        &DDiagramEditor::signalChangedSelection);
    layout->addWidget(pHRuler, 0, 1);
    layout->addWidget(pVRuler, 1, 0);
    layout->addWidget(pcanvas, 1, 1);
    // Focus given to the editor goes on to the canvas, so callers can focus the editor without
    // knowing its inner widgets.
    setFocusProxy(pcanvas);
    resize(100, 100);
    // Registered last, when the canvas and the rulers exist, so that the diagram gets a view that
    // is completely built.
    pdiagram->setActiveView(this);
    pcanvas->setFocus(Qt::OtherFocusReason);
}

DDiagramEditor::~DDiagramEditor()
{
    // What shows the diagram lets go of it with its editor; not when the diagram has opened
    // another editor meanwhile (this one was closed and is deleted only now), which goes on
    // showing it.
    if (pdiagram && (!pdiagram->getEditor() || pdiagram->getEditor() == this))
        pdiagram->doDisconnect();
}

void DDiagramEditor::closeEvent(QCloseEvent* event)
{
    // The diagram decides: a false result from slotCloseEditor keeps the editor open. With the
    // diagram already gone there is nothing to ask, and the close goes through.
    if (!pdiagram || pdiagram->slotCloseEditor())
        event->accept();
    else
        event->ignore();
}

// ---- getters ------------------------------------------------------------------------------------

void DDiagramEditor::setAlign(int n)
{
    if (pdiagram)
        pdiagram->setAlignSelected(n);
}

DDiagramEditorCanvas* DDiagramEditor::getContainer()
{
    return pcanvas;
}

QWidget* DDiagramEditor::getCanvas()
{
    // This is the viewport inside the scrolling canvas and not the canvas widget itself;
    // getContainer returns that one.
    return pcanvas->viewport();
}

DDiagram* DDiagramEditor::getDDiagram()
{
    return pdiagram;
}

bool DDiagramEditor::getCanUndo()
{
    return false;
}

bool DDiagramEditor::getCanRedo()
{
    return false;
}

bool DDiagramEditor::getCanCut()
{
    // The canvas's selection count answers this question, as it does for copying and for
    // getHasSelection, so the three agree. Pasting depends on the diagram instead.
    return pcanvas->nSelected > 0;
}

bool DDiagramEditor::getCanCopy()
{
    return pcanvas->nSelected > 0;
}

bool DDiagramEditor::getCanPaste()
{
    return pdiagram && pdiagram->getCanPaste();
}

bool DDiagramEditor::getHasSelection()
{
    return pcanvas->nSelected > 0;
}

bool DDiagramEditor::getGrid()
{
    return pcanvas->bGrid;
}

bool DDiagramEditor::getPageBreaks()
{
    return pcanvas->bPageBreaks;
}

int DDiagramEditor::getAlign()
{
    // 0 stands in when there is no diagram, and a caller cannot tell it from a real alignment of
    // 0.
    return pdiagram ? pdiagram->getAlignSelected() : 0;
}

// ---- forwarding slots ---------------------------------------------------------------------------

void DDiagramEditor::slotExportBitmap()
{
    pcanvas->doExportBitmap();
}

void DDiagramEditor::slotExportSvg()
{
    pcanvas->doExportSvg();
}

void DDiagramEditor::slotExportHTML()
{
    if (pdiagram)
        pdiagram->slotExportHTML();
}

void DDiagramEditor::slotPrint()
{
    pcanvas->Print();
}

void DDiagramEditor::slotPrintReport()
{
    pcanvas->PrintReport();
}

void DDiagramEditor::slotPageSetup()
{
    // Works in three steps: copy the printer's and the canvas's settings into the dialog, run it,
    // and copy them back if it was accepted. Cancelling changes neither the printer nor the
    // canvas.
    auto* dialog = new HkPageSetupDialog(this, Qt::WindowFlags());
    QPrinter& printer = pcanvas->printer;
    dialog->setColorMode(printer.colorMode());
    // The orientation is asked of the canvas, whereas the colour mode and the paper come from the
    // printer.
    dialog->setOrientation(pcanvas->isPrintPortrait() ? QPageLayout::Portrait : QPageLayout::Landscape);
    dialog->setPageSize(printer.pageLayout().pageSize().id());
    // A paper the list does not hold is the printer's own: the margins are checked against it.
    dialog->setOtherPaperSize(printer.pageLayout().pageSize().size(QPageSize::Millimeter));
    dialog->setPageUnit(pcanvas->nPageUnit);
    dialog->setMarginLeft(pcanvas->nMarginLeft);
    dialog->setMarginRight(pcanvas->nMarginRight);
    dialog->setMarginTop(pcanvas->nMarginTop);
    dialog->setMarginBottom(pcanvas->nMarginBottom);
    if (ModalSeam::exec(dialog) == QDialog::Accepted) {
        printer.setColorMode(dialog->colorMode ? QPrinter::Color : QPrinter::GrayScale);
        pcanvas->nMarginLeft = dialog->getMarginLeft();
        pcanvas->nMarginRight = dialog->getMarginRight();
        pcanvas->nMarginTop = dialog->getMarginTop();
        pcanvas->nMarginBottom = dialog->getMarginBottom();
        pcanvas->nPageUnit = dialog->pageUnit;
        // The paper is taken from the dialog's page-size id: the list's index is no page size.
        // Every page then prints inside the margins set, and the next editor starts with them.
        pcanvas->setPrintPaper(dialog->getPageSize(), dialog->portrait);
        // Saving follows once the margins, unit and paper are all in place, so the stored settings
        // are the new ones. The pages are brought up to date before the repaint is requested.
        pcanvas->savePrintSettings();
        pcanvas->ensurePages();
        pcanvas->viewport()->update();
        if (pdiagram)
            pdiagram->setModified(true);
    }
    // The dialog is deleted on both paths, and only here, because the accepted branch still reads
    // its fields after exec has returned.
    delete dialog;
}

void DDiagramEditor::slotUndo()
{ }

void DDiagramEditor::slotRedo()
{ }

void DDiagramEditor::slotCut()
{
    if (pdiagram)
        pdiagram->doCut();
}

void DDiagramEditor::slotCopy()
{
    if (pdiagram)
        pdiagram->doCopy();
}

void DDiagramEditor::slotPaste()
{
    if (pdiagram)
        pdiagram->doPaste();
}

void DDiagramEditor::slotDel()
{
    if (!pdiagram)
        return;
    pdiagram->slotSetDrawModeArrow();
    pdiagram->doDelete();
}

void DDiagramEditor::slotSelectAll()
{
    pcanvas->selectAll();
}

void DDiagramEditor::slotSelectNone()
{
    pcanvas->unselectAll();
}

void DDiagramEditor::slotSelectLines()
{
    // This slot and the ones after it, down to slotHideImages, differ only in the diagram
    // operation they name. A new kind of shape needs such a pair here and the matching operations
    // in DDiagram.
    onDiagram(pdiagram, &DDiagram::doSelectLines);
}

void DDiagramEditor::slotSelectArcs()
{
    onDiagram(pdiagram, &DDiagram::doSelectArcs);
}

void DDiagramEditor::slotSelectRectangles()
{
    onDiagram(pdiagram, &DDiagram::doSelectRectangles);
}

void DDiagramEditor::slotSelectEllipses()
{
    onDiagram(pdiagram, &DDiagram::doSelectEllipses);
}

void DDiagramEditor::slotSelectTexts()
{
    onDiagram(pdiagram, &DDiagram::doSelectTexts);
}

void DDiagramEditor::slotSelectTitles()
{
    onDiagram(pdiagram, &DDiagram::doSelectTitles);
}

void DDiagramEditor::slotSelectImages()
{
    onDiagram(pdiagram, &DDiagram::doSelectImages);
}

void DDiagramEditor::slotHideLines(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideLines, b);
}

void DDiagramEditor::slotHideArcs(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideArcs, b);
}

void DDiagramEditor::slotHideRectangles(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideRectangles, b);
}

void DDiagramEditor::slotHideEllipses(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideEllipses, b);
}

void DDiagramEditor::slotHideTexts(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideTexts, b);
}

void DDiagramEditor::slotHideTitles(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideTitles, b);
}

void DDiagramEditor::slotHideImages(bool b)
{
    onDiagram(pdiagram, &DDiagram::doHideImages, b);
}

void DDiagramEditor::slotFind()
{ }

void DDiagramEditor::slotFindNext()
{ }

void DDiagramEditor::slotReplace()
{ }

void DDiagramEditor::slotZoomIn()
{
    // The step is added, not multiplied: 1.0 goes to 1.1, a tenth more, while 2.0 goes to 2.1, a
    // twentieth more. No limit is applied here.
    pcanvas->setZoom(pcanvas->nZoom + 0.1);
}

void DDiagramEditor::slotZoomOut()
{
    pcanvas->setZoom(pcanvas->nZoom - 0.1);
}

void DDiagramEditor::slotZoom(QString stringZoom)
{
    pcanvas->setZoom(stringZoom);
}

void DDiagramEditor::slotToggleGrid()
{
    // The current state is read from the canvas each time, so the toggle stays right even if the
    // grid was switched elsewhere.
    pcanvas->setGrid(!pcanvas->bGrid);
}

void DDiagramEditor::slotTogglePageBreaks()
{
    pcanvas->setPageBreaks(!pcanvas->bPageBreaks);
}

void DDiagramEditor::slotGridProperties()
{
    // The page receives the canvas itself, so nothing is copied back here after exec. The grid
    // belongs to the canvas, which is why no diagram is needed.
    auto* page = new DPropGrid(pcanvas, this);
    FGWPropDialog dialog(page, this, true, nullptr, true, Qt::WindowFlags());
    page->setFocus(Qt::OtherFocusReason);
    dialog.exec();
}

void DDiagramEditor::slotRulerProperties()
{
    auto* page = new DPropRuler(pcanvas, this);
    FGWPropDialog dialog(page, this, true, nullptr, true, Qt::WindowFlags());
    page->setFocus(Qt::OtherFocusReason);
    dialog.exec();
}

void DDiagramEditor::slotSymbolProperties()
{
    if (pdiagram)
        pdiagram->slotSymbolProperties();
}

void DDiagramEditor::slotAdjustToText()
{
    pcanvas->slotAdjustToText();
}

void DDiagramEditor::slotToFront()
{
    pcanvas->toFront();
}

void DDiagramEditor::slotToBack()
{
    pcanvas->toBack();
}

void DDiagramEditor::slotFont(QFont font)
{
    if (pdiagram)
        pdiagram->setFontSelected(font);
}

void DDiagramEditor::slotFontColor(QColor color)
{
    if (pdiagram)
        pdiagram->setFontColorSelected(color);
}

void DDiagramEditor::slotLineColor(QColor color)
{
    if (pdiagram)
        pdiagram->setLineColorSelected(color);
}

// The width and style commands change only that part of each selected shape's own pen or brush,
// so that shapes of different colours keep their colours.
void DDiagramEditor::slotLineStyle(QString string)
{
    // The name is turned into a style by the same function that DStyleXml uses for LineStyle, so
    // the command and the file format understand the same names. The command is skipped while the
    // diagram has no editor canvas.
    if (pdiagram && pdiagram->getEditorCanvas())
        DStyleCommands::setLineStyleSelected(pdiagram, FGWPenStyleListBox::getPenStyle(string));
}

void DDiagramEditor::slotLineWidth(int nWidth)
{
    // Shapes of width 1, 2 and 3 given the width 2 make two changes: the first and the third are
    // altered and publish, the second is left alone.
    if (pdiagram && pdiagram->getEditorCanvas())
        DStyleCommands::setLineWidthSelected(pdiagram, nWidth);
}

void DDiagramEditor::slotFillColor(QColor color)
{
    if (pdiagram)
        pdiagram->setFillColorSelected(color);
}

void DDiagramEditor::slotFillStyle(QString string)
{
    if (pdiagram && pdiagram->getEditorCanvas())
        DStyleCommands::setFillStyleSelected(pdiagram, FGWBrushStyleListBox::getBrushStyle(string));
}

void DDiagramEditor::slotRemove()
{
    // The diagram is going: neither the editor nor its canvas reaches it any more (an editor whose
    // page was closed may still be painted until it is deleted).
    pdiagram = nullptr;
    // The canvas keeps its own pointer to the diagram, so clearing the editor's would not be
    // enough.
    if (pcanvas)
        pcanvas->pdiagram = nullptr;
}
