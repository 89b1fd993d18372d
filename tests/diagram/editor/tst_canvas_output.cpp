// Output of the canvas: the whole-drawing pixmap, bitmap and SVG export, printing the page grid
// to a PDF file and the diagram report.
#include "DReport.h"
#include "EditorFixture.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace editortest;

namespace {

// Counts page objects by searching the raw bytes for a /Type /Page entry. A newline, a blank or >
// must follow the word, so the /Type /Pages node of the page tree is not counted, and no entry
// matches two of the patterns. Only dictionaries stored as plain text are found.
int pdfPages(const QString& file)
{
    QFile f(file);
    // -1 tells a file that could not be opened from one with no page entries, which gives 0.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    return int(data.count("/Type /Page\n") + data.count("/Type /Page ") + data.count("/Type /Page>"));
}

} // namespace

class TestCanvasOutput : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and again before each data row, so no row
    // starts from the home of the one before.
    void init() { vttest::freshHome(); }

    // The box covers x 100 to 159 and y 100 to 139, so (130, 120) is its middle at 100%. Drawn at
    // the zoom of 2 it would start at 200 and leave that pixel white.
    void pixmapCoversTheWholeCanvasAndIgnoresZoomAndSelection()
    {
        OpenDiagram o;
        o.canvas->setZoom(2.0);
        DRectangle* a = box(o.diagram.get(), QRect(100, 100, 60, 40));
        a->setDefaultsLoaded(true);
        a->MVCModel::setBrush(QBrush(Qt::red));
        o.canvas->setSelected(a, true);
        const QImage image = o.canvas->doCreatePixmap().toImage();
        QCOMPARE(image.size(), o.canvas->getSize());
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(130, 120), QColor(Qt::red));
        QCOMPARE(image.pixelColor(12, 12), QColor(Qt::white)); // no page frame, no grid
    }

    // The file name gets the format's extension unless it ends with it exactly.
    void bitmapExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "drawing"
                                      << "drawing.png";
        QTest::newRow("lower case") << "drawing.png"
                                    << "drawing.png";
        QTest::newRow("upper case") << "drawing.PNG"
                                    << "drawing.PNG.png";
    }
    // The image is loaded under the expected name, so a file stored under another name gives a
    // null image and fails the row.
    void bitmapExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        OpenDiagram o;
        box(o.diagram.get(), QRect(100, 100, 60, 40));
        ModalSeam::ScriptedAnswers answers;
        // Answers are queued before the slot runs, because the slot asks for them while it is
        // running.
        answers.push(ModalSeam::Answer::file(dir.filePath(name)));
        o.editor->slotExportBitmap();
        QImage image(dir.filePath(written));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), o.canvas->getSize());
    }

    void bitmapOverExistingFile_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("yes") << 0 << true;
        QTest::newRow("no") << 1 << false;
    }
    // The text "old" is no image that Qt can read, so the file loads as a picture only if the
    // export has overwritten it. That one check serves both rows.
    void bitmapOverExistingFile()
    {
        QFETCH(int, choice);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d.png"));
        {
            // The inner block closes the file, which flushes "old" to disk before the export looks
            // at it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        OpenDiagram o;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(file));
        // The answers are used in the order of the questions: first the file name, then the choice
        // about replacing, which is why the question is request 1 below.
        answers.push(ModalSeam::Answer::choice(choice));
        o.editor->slotExportBitmap();
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(1).text, QStringLiteral("File exists! Should I replace it?\n") + file);
        QCOMPARE(!QImage(file).isNull(), replaced);
    }

    // Exports twice with one list of answers. The requests add up over both calls, so index 0
    // belongs to the first export and index 1 to the second, cancelled one.
    void svgExport()
    {
        QTemporaryDir dir;
        OpenDiagram o;
        box(o.diagram.get(), QRect(100, 100, 60, 40));
        ModalSeam::ScriptedAnswers answers;
        const QString file = dir.filePath(QStringLiteral("d.svg"));
        answers.push(ModalSeam::Answer::file(file));
        o.editor->slotExportSvg();
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Save SVG"));
        QCOMPARE(answers.requests().at(0).filter, QStringLiteral("SVG files (*.svg)"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray svg = f.readAll();
        QVERIFY(svg.contains("Diagram in SVG format"));
        QVERIFY(svg.contains("Diagram created by Vantorel"));
        const QSize s = o.canvas->getSize();
        QVERIFY(
            svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(s.width()).arg(s.height()).toLatin1()));
        // the name is offered again next time; an empty answer writes nothing
        answers.push(ModalSeam::Answer::cancel());
        o.editor->slotExportSvg();
        QCOMPARE(answers.requests().at(1).directory, file);
    }

    void printingOneSheetPerPage()
    {
        QTemporaryDir dir;
        OpenDiagram o;
        const QSize page = o.canvas->getPageSize();
        box(o.diagram.get(), QRect(100, 100, 60, 40));
        // Lies 50 beyond one page width and two page heights, so in the second column and the
        // third row. With the first box on the top left page, the grid has to be 2 by 3.
        box(o.diagram.get(), QRect(page.width() + 50, 2 * page.height() + 50, 60, 40));
        o.canvas->ensurePages();
        QCOMPARE(o.canvas->sizePages, QSize(2, 3));
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        // The printer belongs to the canvas and has to be set to the PDF file before slotPrint,
        // since the dialog takes its fields from it.
        o.canvas->printer.setOutputFormat(QPrinter::PdfFormat);
        o.canvas->printer.setOutputFileName(pdf);
        ModalSeam::ScriptedAnswers answers;
        // Shown, the dialog takes the printer's PDF file into its fields; accepting keeps it.
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
        QSignalSpy status(o.canvas, &DDiagramEditorCanvas::signalMessageStatus);
        // Cleared after the boxes and pages are set up, so that the check at the end sees only
        // what printing does to the flag.
        o.diagram->setModified(false);
        o.editor->slotPrint();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("QPrintDialog"));
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("Printing..."));
        QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Printing... DONE."));
        // Printing changes nothing in the diagram.
        QVERIFY(!o.diagram->getModified());
        // 2 columns by 3 rows give 6 sheets: pages that hold no shape are printed too.
        QCOMPARE(pdfPages(o.canvas->printer.outputFileName()), 6);
    }

    // The status spy stands in for a look at the output: a print that went ahead would have sent
    // "Printing..." first.
    void rejectedPrintDialogPrintsNothing()
    {
        OpenDiagram o;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        QSignalSpy status(o.canvas, &DDiagramEditorCanvas::signalMessageStatus);
        o.diagram->setModified(false);
        o.editor->slotPrint();
        QVERIFY(status.isEmpty());
        QVERIFY(!o.diagram->getModified());
    }

    // The report goes through the same canvas printer and the same kind of dialog answer as the
    // page print. Even with no shape to describe it fills two pages.
    void reportOfADiagramWithoutShapes()
    {
        QTemporaryDir dir;
        OpenDiagram o;
        o.diagram->setName(QStringLiteral("Sales"));
        o.diagram->setAuthor(QStringLiteral("Ann"));
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        o.canvas->printer.setOutputFormat(QPrinter::PdfFormat);
        o.canvas->printer.setOutputFileName(pdf);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
        o.editor->slotPrintReport();
        QCOMPARE(pdfPages(o.canvas->printer.outputFileName()), 2);
    }
};

VT_TEST_MAIN(TestCanvasOutput)
#include "tst_canvas_output.moc"
