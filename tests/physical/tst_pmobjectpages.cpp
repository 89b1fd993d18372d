// What the schema objects show outside their data: the HTML pages of domains, routines, views and
// sequences (compared with golden pages), the file names of pages and pictures, the pages of the
// printed report, the report lines, the painting and sizing of a view's box and its property
// description.
#include "../diagram/document/RecordingPaintDevice.h"
#include "FGWReport.h"
#include "MVCExportHTML.h"
#include "ModalSeam.h"
#include "ObjectsFixture.h"
#include "PMDomain.h"
#include "PMExportFiles.h"
#include "PMProcedure.h"
#include "PMReport.h"
#include "PMSequence.h"
#include "PMView.h"
#include "PMViewColumn.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

using namespace objects;

namespace {

// A file that cannot be opened gives a marker text with its path instead of an empty string, so a
// failed comparison shows which file was absent. Contents are read as UTF-8, the encoding
// goldenPages uses when it rewrites a golden page.
QString readText(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString("(missing %1)").arg(fileName);
    return QString::fromUtf8(f.readAll());
}

// A model with one object of each kind that has a page, named and filled with texts that HTML
// gives a meaning to.
void fill(TSModel& model)
{
    PMDomain* domain = model.getNewDomain();
    domain->setName("amount");
    domain->setComment("Money & <cents>");
    domain->setAnnotation("<p>net of tax</p>");
    domain->setDescription("In <b>euro</b> & cents");
    domain->setPrecision1("12");
    domain->setScale("2");
    domain->setDataType("NUMBER");
    domain->setDefault("'<none>'");

    PMProcedure* procedure = model.getNewProcedure();
    procedure->setName("touch");
    // The blanks around this text are deliberate: reportLines expects the comment to be printed
    // trimmed, as "Marks <rows>".
    procedure->setComment("  Marks <rows>  ");
    procedure->setDef("UPDATE t SET a = 1 WHERE b < 2 AND c = 'x&y';");

    PMView* view = model.getNewView(QPoint(40, 30));
    // The name is one the HTML export uses for a page of its own, so the view's page and picture
    // must get the escaped form "%73ummary".
    view->setName("summary");
    view->setComment("Totals");
    view->setDescription("Sums <i>per</i> customer");
    view->setDef("SELECT c.name, sum(o.total) AS total FROM customers c JOIN orders o ON o.c = c.id WHERE o.total > 0");
    // setDef has to come before this line: the view's columns come from its definition, and back()
    // needs a list that is not empty. The cast relies on the class name passed to getModels.
    static_cast<PMViewColumn*>(view->getModels(QString(), QString(), "PMViewColumn", 1).back())
        ->setComment("Sum of <orders> & refunds");
    view->setFont(QFont("DejaVu Sans", 9));
    // viewPicture depends on this size: 200 by 100 becomes a picture of 201 by 101.
    view->setGeometry(QRect(40, 30, 200, 100));

    PMSequence* sequence = model.getNewSequence();
    sequence->setName("order_ids");
    sequence->setAnnotation("Starts at 1000");
}

// A kind that is not one of the first three names falls through to the sequence, so a misspelt
// kind in a data row would test the wrong object without an error.
MVCModel* objectOf(TSModel& model, const QString& kind)
{
    const char* className = kind == "domain" ? "PMDomain"
        : kind == "procedure"                ? "PMProcedure"
        : kind == "view"                     ? "PMView"
                                             : "PMSequence";
    return first<MVCModel>(model, className);
}

// A report that records its lines.
class RecordingReport : public PMReport
{
public:
    RecordingReport(QPrinter* printer, PMModel* model)
        : PMReport(printer, model)
    { }
    void PrintLine(const QString& text, bool advance, bool wrap) override
    {
        // The weight is read before the base class prints, while the painter still has the font
        // the caller chose for this line.
        const bool bold = getPainter()->font().weight() == QFont::Bold;
        // A line is recorded as weight, advance flag, wrap flag and text: "B10 touch" is bold,
        // advance true, wrap false, then "touch". The text is the last argument put in, so a "%1"
        // inside it would not be replaced by a later one.
        lines << QString("%1%2%3 %4").arg(bold ? "B" : "-").arg(advance).arg(wrap).arg(text);
        // The base class still prints, so the report's position and page state go on as in a real
        // report.
        PMReport::PrintLine(text, advance, wrap);
    }
    QStringList lines;
};

// The order of the texts is that of the recorded calls, so comparing the list checks the order of
// a view's rows as well as their wording.
QStringList texts(const PaintRecord& record)
{
    QStringList out;
    for (const PaintCall& call : record.ofKind(PaintCall::Text))
        out << call.text;
    return out;
}

} // namespace

// Qt Test runs the slots in the order declared here, and calls a slot with a "_data" partner once
// per row. The tests share one temporary folder, so files written by one are still there for the
// next; a test that needs an empty folder makes its own.
class TestPMObjectPages : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }
    // The image resources belong to the FGWReport class and not to a report object, so they would
    // outlive the test that filled them. They are dropped after each test.
    void cleanup() { FGWReport::clearImageResources(); }

    void goldenPages_data();
    void goldenPages();
    // Both tests run over the same kinds and golden files, so a new row here is also checked in
    // the report form.
    void pagesForTheReport_data() { goldenPages_data(); }
    void pagesForTheReport();
    void pageFileNames_data();
    void pageFileNames();
    void viewPicture();
    void classPictureKept();
    void pageThatCannotBeWritten();
    void reportLines();
    void viewPainting_data();
    void viewPainting();
    void viewSizedToText();
    void viewRowsFitTheirBox_data();
    void viewRowsFitTheirBox();
    void viewProperties();
    void pictureToLookAt();

private:
    QTemporaryDir dir;
};

void TestPMObjectPages::goldenPages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("golden");
    QTest::newRow("domain") << "domain" << "amount.html";
    QTest::newRow("procedure") << "procedure" << "touch.html";
    // "%73" is the code of "s": the file on disk is literally named "%73ummary.html", which keeps
    // it apart from the export's "summary.html".
    QTest::newRow("view named like the summary page") << "view" << "%73ummary.html";
    QTest::newRow("sequence") << "sequence" << "order_ids.html";
}

void TestPMObjectPages::goldenPages()
{
    QFETCH(QString, kind);
    QFETCH(QString, golden);
    TSModel model;
    fill(model);
    MVCExportHTML exporter(dir.path());
    MVCModel* object = objectOf(model, kind);
    // With false as the second argument the page is both written to the export folder and
    // returned; the two must agree before either is compared with the golden page.
    const QString page = object->getExportDescription(&exporter, false);
    const QString written = readText(dir.filePath(golden));
    QCOMPARE(written, page);
    // Had the view's page taken the plain name, it would stand where the export puts its summary
    // page.
    QVERIFY(!QFile::exists(dir.filePath("summary.html")));
    const QString fixture = QFINDTESTDATA("fixtures/pages/" + golden);
    // Setting VT_PM_BLESS rewrites the golden page from the present output. An existing fixture is
    // overwritten in place; if none was found the path is empty, and the file is created in the
    // source folder instead. The block closes the file before the comparison below reads it.
    if (qEnvironmentVariableIsSet("VT_PM_BLESS")) {
        QFile f(QFileInfo(fixture).exists() ? fixture : QString(VT_SOURCE_DIR_PAGES) + "/" + golden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(page.toUtf8());
    }
    QCOMPARE(page, readText(fixture));
}

void TestPMObjectPages::pagesForTheReport()
{
    QFETCH(QString, kind);
    QFETCH(QString, golden);
    TSModel model;
    fill(model);
    QTemporaryDir empty;
    // The exporter below has no folder, so a file written by a relative path would land in the
    // current folder. Making that an empty one lets the check at the end find any such file.
    QDir::setCurrent(empty.path());
    MVCExportHTML exporter;
    MVCModel* object = objectOf(model, kind);
    const QString page = object->getExportDescription(&exporter, true);
    // The same page without the bar, the footer and any file.
    const QString full = readText(QFINDTESTDATA("fixtures/pages/" + golden));
    QVERIFY(page.startsWith("<!DOCTYPE"));
    // The navigation bar and the footer belong to the standalone page only; "created using" is
    // taken as the mark of the footer.
    QVERIFY(!page.contains("<BODY") && !page.contains("created using"));
    QVERIFY(page.endsWith("</TD>\n\t    </TR>\n       </TABLE>\n") || page.endsWith("       </TABLE>\n"));
    const qsizetype heading = full.indexOf("       <H2>");
    QVERIFY(heading > 0);
    // From the heading on, the report's page must be the beginning of the golden page, which then
    // goes on with its footer. What comes before the heading differs between the two and is not
    // compared.
    QVERIFY(full.mid(heading).startsWith(page.mid(page.indexOf("       <H2>"))));
    QCOMPARE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // The current folder is moved away before the destructor of "empty" removes the folder it
    // points to.
    QDir::setCurrent(dir.path());
}

void TestPMObjectPages::pageFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::newRow("plain") << "orders" << "orders.html";
    QTest::newRow("blank and letters") << "order lines ü" << "order lines ü.html";
    // A name that clashes with one of the export's own pages has its first letter replaced by its
    // percent code, here "s" by "%73".
    QTest::newRow("the summary page") << "summary" << "%73ummary.html";
    // The capital letter shows that the clash is found without regard to case: "I" becomes "%49".
    // On a file system that ignores case, "Index.html" and "index.html" would be one file.
    QTest::newRow("the frames page") << "Index" << "%49ndex.html";
    QTest::newRow("the object list") << "allobjects-frame" << "%61llobjects-frame.html";
    // Just the leading dot and the slashes are escaped: "../etc/passwd" becomes
    // "%2E.%2Fetc%2Fpasswd", a single file name with no folder part.
    QTest::newRow("a path") << "../etc/passwd" << "%2E.%2Fetc%2Fpasswd.html";
    QTest::newRow("reserved characters") << "a\\b:c*d?\"e<f>g|h" << "a%5Cb%3Ac%2Ad%3F%22e%3Cf%3Eg%7Ch.html";
    // The percent sign has to be escaped itself, or an object whose name already looks like an
    // escape could get the same file as another.
    QTest::newRow("percent") << "50%" << "50%25.html";
    QTest::newRow("control") << "a\nb" << "a%0Ab.html";
    QTest::newRow("underscore stays") << "a_b" << "a_b.html";
    // An empty name gives a lone "%". No real name can produce that, since a percent sign in a
    // name is written as "%25".
    QTest::newRow("no name") << "" << "%.html";
}

void TestPMObjectPages::pageFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QCOMPARE(PMExportFiles::getPageFileName(name), page);
    // chopped(5) takes off ".html", so the picture shares the escaped stem: "orders.html" goes
    // with "pics/objects/orders.png".
    QCOMPARE(PMExportFiles::getPictureFileName(name), "pics/objects/" + page.chopped(5) + ".png");
    // The export folder keeps the name as it is: nothing goes outside it.
    MVCExportHTML exporter(dir.path());
    QCOMPARE(QFileInfo(exporter.getFilePath(page)).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    // A browser decodes a link once, so the percent signs of the file name are escaped again in
    // it: the file "%73ummary.html" is linked as "%2573ummary.html". Decoding the link once must
    // give back the exact file name.
    QCOMPARE(QUrl::fromPercentEncoding(PMExportFiles::getLink(page).toLatin1()), page);
}

void TestPMObjectPages::viewPicture()
{
    TSModel model;
    fill(model);
    MVCExportHTML exporter(dir.path());
    PMView* view = first<PMView>(model, "PMView");
    const QString page = view->getExportDescription(&exporter, false);
    // The box of 200 by 100 with its outline, whose right and bottom lines lie past it.
    QImage picture(dir.filePath("pics/objects/%73ummary.png"));
    QCOMPARE(picture.size(), QSize(201, 101));
    // The HTML has "%2573" where the file on disk has "%73", and its style gives the picture's
    // real size including the outline.
    QVERIFY(page.contains("<img src=\"pics/objects/%2573ummary.png\" title=\"\" alt=\"\" style=\"width: "
                          "201px; height: 101px;\""));
    // The box is drawn: white outside the rounded corner, the view's pen on its edges.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white));
    // These are the middles of the top, left, right and bottom edges. The last column is 200 and
    // the last row 100, so a picture of only 200 by 100 would lose two of the edges.
    for (const QPoint& edge : {QPoint(100, 0), QPoint(0, 50), QPoint(200, 50), QPoint(100, 100)})
        QVERIFY2(picture.pixelColor(edge) != QColor(Qt::white),
            qPrintable(QString("%1,%2").arg(edge.x()).arg(edge.y())));
    // In the report the picture is handed to the printer under the same name.
    const QString embedded = view->getExportDescription(&exporter, true);
    QVERIFY(embedded.contains("pics/objects/%2573ummary.png"));
}

// A picture for the class that already stands in the export folder is left as it is; exporting a
// sequence must not replace it.
void TestPMObjectPages::classPictureKept()
{
    TSModel model;
    fill(model);
    QDir(dir.path()).mkpath("pics");
    QFile old(dir.filePath("pics/TSSequence.png"));
    // Opening for writing empties a picture an earlier test may have left in the shared folder, so
    // the content is known before the export starts.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    MVCExportHTML exporter(dir.path());
    first<PMSequence>(model, "PMSequence")->getExportDescription(&exporter, false);
    QCOMPARE(readText(dir.filePath("pics/TSSequence.png")), QString("kept"));
}

void TestPMObjectPages::pageThatCannotBeWritten()
{
    TSModel model;
    fill(model);
    // The scripted answers must exist before the export, as they take the message that would
    // otherwise wait for a user, and record it.
    ModalSeam::ScriptedAnswers answers;
    // A file stands where the folder should be: neither the page nor its picture can be written.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MVCExportHTML exporter(dir.filePath("blocker/folder"));
    // A page that could not be written is returned empty, so the caller can tell the failure from
    // the result.
    QCOMPARE(first<PMDomain>(model, "PMDomain")->getExportDescription(&exporter, false), QString());
    // There is one message although page and picture both lie under the blocked folder.
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).title, QString("Export..."));
    // The last line is the system's own error text for a path that leads through a plain file.
    QCOMPARE(answers.requests().at(0).text,
        "Failed to write " + dir.filePath("blocker/folder/amount.html") + "\n\nNot a directory");
}

void TestPMObjectPages::reportLines()
{
    TSModel model;
    fill(model);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("report.pdf"));
    RecordingReport report(&printer, &model);
    QVERIFY(report.Begin());
    report.setFont(QFont("DejaVu Sans", 10));
    report.lines.clear(); // the report's own header
    PMProcedure* procedure = first<PMProcedure>(model, "PMProcedure");
    procedure->doPrint(&report);
    PMDomain* domain = first<PMDomain>(model, "PMDomain");
    // Without a name the report prints "unknown", and without a comment it leaves out the
    // "Comment:" heading with its blank lines.
    domain->setName(QString());
    domain->setComment(QString());
    domain->doPrint(&report);
    first<PMView>(model, "PMView")->doPrint(&report);
    first<PMSequence>(model, "PMSequence")->doPrint(&report);
    report.End();
    // Headings are not wrapped, while comments and definitions are ("-11"). The view's definition
    // is printed in a laid out form with line breaks before from, join and where, but the
    // procedure's is printed as it was entered.
    QCOMPARE(report.lines,
        QStringList({"B10 ", "B10 touch", "-10 ", "-10 Comment:", "-10 ", "-11 Marks <rows>", "-10 ", "-10 Definition:",
            "-10 ", "-11 UPDATE t SET a = 1 WHERE b < 2 AND c = 'x&y';", //
            "B10 ", "B10 unknown", //
            "B10 ", "B10 summary", "-10 ", "-10 Comment:", "-10 ", "-11 Totals", "-10 ", "-10 Definition:", "-10 ",
            "-11 SELECT c.name,\n sum(o.total) AS total \nfrom customers c \njoin orders o ON o.c = c.id \nwhere o.total > 0",
            "B10 ", "B10 order_ids"}));
}

void TestPMObjectPages::viewPainting_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("lines"); // title line and separator
    // The second line is drawn only where the rows reach the table "t"; the other states draw one.
    // While moving, the box has no text at all.
    QTest::newRow("fits") << "fits" << QStringList {"v", "a", "b", "t"} << 2;
    QTest::newRow("overflowing") << "overflowing" << QStringList {"v", "a", "+"} << 1;
    QTest::newRow("minimized") << "minimized" << QStringList {"v", "+"} << 1;
    QTest::newRow("moving") << "moving" << QStringList() << 1;
}

void TestPMObjectPages::viewPainting()
{
    QFETCH(QString, state);
    QFETCH(QStringList, texts);
    QFETCH(int, lines);
    TSModel model;
    PMView* view = model.getNewView(QPoint(10, 10));
    view->setName("v");
    view->setDef("SELECT a, b FROM t");
    RecordingPaintDevice device;
    QPainter painter(&device);
    painter.setFont(QFont("DejaVu Sans", 9));
    view->setFont(QFont("DejaVu Sans", 9));
    // Sizing first gives the height that just holds the rows a, b and t, which the overflowing
    // case then cuts down by 32 pixels, leaving room for "a" alone.
    view->doAdjustToText(&painter);
    const QRect fitted = view->boundingRect();
    if (state == "overflowing")
        view->setGeometry(QRect(fitted.topLeft(), QSize(fitted.width(), fitted.height() - 2 * 16)));
    if (state == "minimized") {
        view->setMinimized(true);
        // The size depends on the minimized state, so the box has to be fitted again after the
        // change.
        view->doAdjustToText(&painter);
    }
    view->doPaint(&painter, state == "moving" ? DObject::paintModeMoving : DObject::paintModeScreen);
    painter.end();
    // The leading "::" is needed because the fetched variable "texts" hides the function of that
    // name.
    QCOMPARE(::texts(device.engine), texts);
    QCOMPARE(device.engine.allLines().size(), lines);
    // The paint engine may receive the rounded box as a path or as a polygon, so either kind
    // counts.
    QCOMPARE(device.engine.ofKind(PaintCall::Path).size() + device.engine.ofKind(PaintCall::Polygon).size() > 0,
        true); // the rounded box
    if (state == "overflowing" || state == "minimized") {
        // The "+" sits just below the box.
        const PaintCall plus = device.engine.ofKind(PaintCall::Text).last();
        QVERIFY(plus.offset.y() > view->boundingRect().bottom());
    }
}

void TestPMObjectPages::viewSizedToText()
{
    TSModel model;
    PMView* view = model.getNewView(QPoint(5, 7));
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFont font("DejaVu Sans", 9);
    painter.setFont(font);
    view->setFont(font);
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    // The metrics are made for the same image the painter uses, so that both measure at one
    // resolution.
    const QFontMetrics boldMetrics(bold, &image);
    const QFontMetrics normalMetrics(font, &image);
    // A row is as high as the painter's font plus 2 pixels.
    const int line = painter.fontMetrics().height() + 2;
    // No name, no columns, no tables: 7 wide and the title high.
    view->doAdjustToText(&painter);
    QCOMPARE(view->boundingRect(), QRect(5, 7, 7, boldMetrics.height() + 11));
    view->setName("customers");
    view->setDef("SELECT a_rather_long_column_name, b FROM t");
    view->doAdjustToText(&painter);
    QCOMPARE(view->boundingRect().topLeft(), QPoint(5, 7));
    // The width follows the widest text, with the title measured in bold and the rows in the
    // normal weight, plus 6 pixels for the margins.
    QCOMPARE(view->boundingRect().width(),
        qMax(boldMetrics.horizontalAdvance("customers"), normalMetrics.horizontalAdvance("a_rather_long_column_name"))
            + 6);
    // Three rows are counted: two columns and the one table.
    QCOMPARE(view->boundingRect().height(), boldMetrics.height() + 11 + 3 * line);
    // The title is measured in bold, but that weight must not stay on the view's own font.
    QCOMPARE(view->getFont().weight(), QFont::Normal);
}

void TestPMObjectPages::viewRowsFitTheirBox_data()
{
    QTest::addColumn<int>("painterPoints");
    QTest::addColumn<int>("viewPoints");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QStringList>("texts");
    // The painter has 9 points and the view 14: a box measured with the painter's font would be
    // too low for the rows, and a "+" would appear.
    QTest::newRow("the view's font larger than the painter's")
        << 9 << 14 << "SELECT a, b, c FROM t, u" << QStringList {"film_list", "a", "b", "c", "t", "u"};
    // Line breaks and indentation inside an expression or a join must shrink to single blanks, so
    // that one column or join takes one row of the box.
    QTest::newRow("an expression and a join over several lines")
        << 9 << 9
        << "SELECT f.title,\n  group_concat(a.name\n    ORDER BY a.name) AS actors\nFROM film f\n"
           "  LEFT JOIN film_actor fa\n    ON fa.film_id = f.film_id"
        << QStringList {"film_list", "f.title", "group_concat(a.name ORDER BY a.name) AS actors",
               "film f LEFT JOIN film_actor fa ON fa.film_id = f.film_id"};
}

void TestPMObjectPages::viewRowsFitTheirBox()
{
    // Sized to its text, a view shows every row inside its box, each on one line: no "+" below
    // the box and no part of a row's further lines.
    QFETCH(int, painterPoints);
    QFETCH(int, viewPoints);
    QFETCH(QString, definition);
    QFETCH(QStringList, texts);
    TSModel model;
    PMView* view = model.getNewView(QPoint(10, 10));
    view->setName("film_list");
    view->setDef(definition);
    RecordingPaintDevice device;
    QPainter painter(&device);
    painter.setFont(QFont("DejaVu Sans", painterPoints));
    view->setFont(QFont("DejaVu Sans", viewPoints));
    view->doAdjustToText(&painter);
    view->doPaint(&painter, DObject::paintModeOutput);
    painter.end();
    // An exact match also proves that no "+" was painted, since it would be one more text at the
    // end.
    QCOMPARE(::texts(device.engine), texts);
    for (const PaintCall& text : device.engine.ofKind(PaintCall::Text))
        QVERIFY2(text.offset.y() < view->boundingRect().bottom(), qPrintable(text.text));
}

void TestPMObjectPages::viewProperties()
{
    TSModel model;
    PMView* view = model.getNewView(QPoint(0, 0));
    view->setCode("V1");
    // The root element has to exist beforehand, because getProperties adds its elements below it.
    QDomDocument doc;
    doc.appendChild(doc.createElement("properties"));
    view->getProperties(&doc);
    const QDomElement code = doc.documentElement().lastChildElement();
    QCOMPARE(code.tagName(), QString("Code"));
    QCOMPARE(code.attribute("type"), QString("text"));
    QCOMPARE(code.attribute("value"), QString("V1"));

    ModalSeam::ScriptedAnswers answers;
    // This text is well-formed, but its root is not "properties", so it is refused with a message.
    // The next one does not parse at all, which adds the line about the document element.
    view->slotApplyProperties("<object><Code type=\"text\" value=\"X\"/></object>");
    view->slotApplyProperties("not xml");
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).title, QString("LMEntity"));
    QCOMPARE(answers.requests().at(0).text, QString("Invalid XML format.\n"));
    QCOMPARE(answers.requests().at(1).text, QString("Invalid XML format.\nCould not find a document element.\n"));
    // Neither refused text has changed the view.
    QCOMPARE(view->getCode(), QString("V1"));

    view->slotApplyProperties("<properties><Code type=\"text\" value=\"V2\"/>"
                              "<Definition type=\"text\" value=\"SELECT x, y FROM z\"/></properties>");
    // The count is still 2, so the valid text raised no message. The new definition was also taken
    // apart again, into the columns x and y and the table z.
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(view->getCode(), QString("V2"));
    QCOMPARE(view->getColumns(), QStringList({"x", "y"}));
    QCOMPARE(view->getTables(), QStringList({"z"}));
}

void TestPMObjectPages::pictureToLookAt()
{
    // A picture of views for a person to look at: VT_SCREENSHOT_DIR names the folder.
    const QString folder = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VT_SCREENSHOT_DIR is not set");
    TSModel model;
    QImage image(660, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont("DejaVu Sans", 9));
    const char* const states[] = {"normal", "overflowing", "minimized"};
    for (int i = 0; i < 3; ++i) {
        // The three views stand side by side at x = 20, 240 and 460, within the image's width of
        // 660.
        PMView* view = model.getNewView(QPoint(20 + 220 * i, 20));
        view->doLoadDefaults();
        view->setFont(QFont("DejaVu Sans", 9));
        view->setName(QString("%1_totals").arg(states[i]));
        view->setDef("SELECT c.name, sum(o.total) AS total, count(*) AS orders FROM customers c, orders o "
                     "WHERE o.customer = c.id");
        view->doAdjustToText(&painter);
        // The fitted box is shortened by 40 pixels from below, so the last rows no longer fit and
        // the "+" appears.
        if (i == 1)
            view->setGeometry(view->boundingRect().adjusted(0, 0, 0, -40));
        if (i == 2) {
            view->setMinimized(true);
            view->doAdjustToText(&painter);
        }
        view->doPaint(&painter, DObject::paintModeOutput);
    }
    // Painting has to end before the image is saved.
    painter.end();
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath("physical-views.png")));
}

VT_TEST_MAIN(TestPMObjectPages)
#include "tst_pmobjectpages.moc"
