// The model's HTML documentation and its printed report: the files of an export, the style sheet,
// pages of every kind read by a strict HTML reader with hostile names in them, one file per
// object whatever the names, the list naming each trigger's table, pictures with the whole box, a
// new folder made, a folder that takes no files, print mode, the printed PDF (a grid that goes on
// over pages breaks between its rows, and no text is printed twice) and the plain-text report
// lines. The export command writes page by page and the picture of the whole diagram band by
// band: the files are those that the pages and the canvas make one at a time, and a printed report
// cancelled says so.
#include "DDiagramEditorCanvas.h"
#include "DPanner.h"
#include "FGWReport.h"
#include "HtmlChecker.h"
#include "MVCProgress.h"
#include "MVCExportHTML.h"
#include "ModalSeam.h"
#include "PMDomain.h"
#include "PMExportFiles.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMReport.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "SmallDisk.h"
#include "TSModel.h"
#include "TSTrigger.h"
#include "TabWidget.h"
#include "ProgramStart.h"
#include "VtTest.h"

#include <QDirIterator>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <csignal>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

using namespace pmfixture;
using vttest::SmallDisk;

namespace {

const QString hostile = QStringLiteral("<b>x</b>/../../evil");

// The model of the tests: one object of each kind that has a page, and a reference line. With
// `name` set, every object and the model's texts carry it.
void fill(TSModel& model, const QString& name = QString())
{
    auto named = [&name](const char* plain) { return name.isEmpty() ? QString::fromLatin1(plain) : name; };
    model.setName(named("Shop"));
    model.setAuthor(named("Ann & Bo"));
    model.setModelVersion(named("1.2"));
    model.setDatabaseName(named("shop"));
    PMTableNormal* customers = table(model, named("customers"), QRect(10, 10, 160, 120));
    customers->setComment(named("People who buy"));
    column(customers, "id");
    column(customers, named("name"), "VARCHAR2", "40");
    PMTableNormal* orders = table(model, named("orders"), QRect(250, 10, 160, 120));
    column(orders, "id");
    column(orders, "customer_id");
    index(orders, named("orders_customer"), {"customer_id"});
    key(orders, "orders_pk", 1, {"id"});
    reference(model, orders, customers, named("orders_customers"), {{"customer_id", "id"}});
    PMTableDerived* big = derived(model, named("big_orders"), QRect(10, 200, 160, 120));
    column(big, "total");
    PMView* view = model.getNewView(QPoint(250, 200));
    view->setName(named("totals"));
    view->setDef("SELECT c.name, sum(o.total) AS total FROM customers c JOIN orders o ON o.c = c.id WHERE o.total > 0");
    view->setGeometry(QRect(250, 200, 180, 90));
    PMProcedure* procedure = model.getNewProcedure();
    procedure->setName(named("touch"));
    procedure->setDef("UPDATE orders SET total = 0 WHERE total < 0;");
    PMFunction* function = model.getNewFunction();
    function->setName(named("net"));
    function->setDef("RETURN a & b;");
    PMTrigger* trigger = model.getNewTrigger();
    trigger->setName(named("stamp"));
    trigger->setDef("BEFORE INSERT ON orders");
    PMSequence* sequence = model.getNewSequence();
    sequence->setName(named("order_ids"));
    PMDomain* domain = model.getNewDomain();
    domain->setName(named("amount"));
    domain->setDataType("NUMBER");
}

// The files below `dir`, relative, sorted.
QStringList filesBelow(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

QString readText(const QString& fileName)
{
    return QString::fromUtf8(readFile(fileName));
}

// A dialect model that has every kind of object.
class FullModel : public TSModel
{
public:
    FullModel()
    {
        bSupportsViews = bSupportsProcedures = bSupportsFunctions = bSupportsSequences = bSupportsTriggers
            = bSupportsDomains = bSupportsInheritance = true;
    }
};

// The model with its editor open (and an overview panner when asked), as the export command has it.
template<typename Model = TSModel> struct OpenModel
{
    explicit OpenModel(bool withPanner = true)
    {
        model.setEditorParent(&tabs);
        model.slotOpenEditor();
        if (withPanner) {
            panner.resize(200, 150);
            panner.setDiagram(&model);
        }
    }
    ~OpenModel() { panner.setDiagram(nullptr); }
    hkwidgets::TabWidget tabs;
    Model model;
    DPanner panner;
};

// Runs the export command into `dir`; the answers given are kept for a look.
bool exportInto(TSModel& model, const QString& dir, ModalSeam::ScriptedAnswers& answers)
{
    answers.push(ModalSeam::Answer::file(dir));
    return model.slotExportHTML();
}

// A report printed on a picture of a page instead of a printer.
class PictureReport : public FGWReport
{
public:
    PictureReport()
        : FGWReport(nullptr)
        , page(800, 1600, QImage::Format_RGB32)
    {
        page.fill(Qt::white);
    }
    QImage page;

protected:
    QPaintDevice* getDevice() const override { return const_cast<QImage*>(&page); }
};

// A report printed on pictures of small pages, one picture a page.
class PagedPictureReport : public FGWReport
{
public:
    PagedPictureReport()
        : FGWReport(nullptr)
        , page(600, 400, QImage::Format_RGB32)
    {
        page.fill(Qt::white);
    }
    // The pages printed so far, the current one last.
    QList<QImage> getPages() const { return pages + QList<QImage>({page}); }
    void PageHeader() override
    {
        const QFont font = painter->font();
        painter->end();
        pages << page.copy();
        page.fill(Qt::white);
        painter->begin(&page);
        setFont(font);
        FGWReport::PageHeader();
    }

protected:
    QPaintDevice* getDevice() const override { return const_cast<QImage*>(&page); }

private:
    QImage page;
    QList<QImage> pages;
};

// How many pixels of the row `y` of `page` are not white.
int inkOfRow(const QImage& page, int y)
{
    int ink = 0;
    const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x)
        ink += (line[x] | 0xff000000) != 0xffffffff ? 1 : 0;
    return ink;
}

// The pixels of a page that have exactly the colour `colour`.
int pixelsOf(const QImage& page, QColor colour)
{
    int count = 0;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            count += (line[x] | 0xff000000) == wanted ? 1 : 0;
    }
    return count;
}

// The size of the smallest rectangle that holds every pixel of exactly the colour `colour`.
QSize extentOf(const QImage& page, QColor colour)
{
    QRect extent;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if ((line[x] | 0xff000000) == wanted)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent.size();
}

// A report that records its lines as "<bold><advance><wrap> text".
class RecordingReport : public PMReport
{
public:
    using PMReport::PMReport;
    void PrintLine(const QString& text, bool advance, bool wrap) override
    {
        const bool bold = getPainter()->font().weight() == QFont::Bold;
        lines << QString("%1%2%3 %4").arg(bold ? "B" : "-").arg(advance).arg(wrap).arg(text);
        PMReport::PrintLine(text, advance, wrap);
    }
    QStringList lines;
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPMExport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        folder.reset(new QTemporaryDir);
        QVERIFY(folder->isValid());
    }
    void cleanup() { FGWReport::clearImageResources(); }

    void fileSet();
    void styleSheet();
    void modelPages();
    void pagesWellFormed_data();
    void pagesWellFormed();
    void onePagePerObject();
    void modelPagesKept();
    void cancelled();
    void triggersNameTheirTables();
    void picturesShowTheWholeBox_data();
    void picturesShowTheWholeBox();
    void newFolder_data();
    void newFolder();
    void unwritableFolder_data();
    void unwritableFolder();
    void staleTemporariesCleared();
    void killedExportLeavesNoTemporary();
    void killedExportChild();
    void pageFailureIsNoSuccess();
    void fullDiskKeepsOldPages();
    void readOnlyMount();
    void printModeWritesNothing();
    void hugeBoxesGiveBoundedPictures();
    void printedReport();
    void printingThatCannotBegin();
    void printedPictures_data();
    void printedPictures();
    void printedGridRowsStayWhole();
    void printedColumnsOnce();
    void plainTextReport();
    void wholePictureAsDrawn();
    void commandWritesWhatEachPageWrites();
    void commandCancelled_data();
    void commandCancelled();
    void printedReportCancelled();

private:
    // A new folder for each test function.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestPMExport::fileSet()
{
    OpenModel<> open;
    fill(open.model);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, folder->path(), answers));
    QCOMPARE(answers.requests().size(), 1); // the folder chooser only
    QCOMPARE(filesBelow(folder->path()),
        QStringList({"allobjects-frame.html", "amount.html", "big_orders.html", "customers.html", "index.html", "net.html",
            "order_ids.html", "orders.html", "pics/TSDomain.png", "pics/TSFunction.png", "pics/TSProcedure.png",
            "pics/TSSequence.png", "pics/TSTable.png", "pics/TSTableDerived.png", "pics/TSTrigger.png",
            "pics/TSView.png", "pics/objects/big_orders.png", "pics/objects/customers.png", "pics/objects/orders.png",
            "pics/objects/totals.png", "pics/preview.png", "pics/vt_diagram.png", "stamp.html", "stylesheet.css",
            "summary.html", "totals.html", "touch.html"}));
    // The pictures: the overview as the panner shows it, the whole diagram as the canvas draws it.
    QCOMPARE(QImage(folder->filePath("pics/preview.png")).size(), QSize(200, 150));
    QCOMPARE(QImage(folder->filePath("pics/vt_diagram.png")).size(), open.model.getEditorContainer()->getSize());
    // A box's picture holds the box with its outline, whose right and bottom lines lie past it.
    QCOMPARE(QImage(folder->filePath("pics/objects/orders.png")).size(), QSize(161, 121));
}

void TestPMExport::styleSheet()
{
    OpenModel<> open;
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, folder->path(), answers));
    const QByteArray expected
        = "/* Vantorel style sheet */\n"
          "\n"
          "/* Define colors, fonts and other style attributes here to override the defaults */\n"
          "\n"
          "/* Page background color */\n"
          "body { background-color: #FFFFFF }\n"
          "\n"
          "/* Headings */\n"
          "h1 { font-size: 145% }\n"
          "\n"
          "/* Table colors */\n"
          ".TableHeadingColor     { background: #CCCCFF } /* Dark mauve */\n"
          ".TableSubHeadingColor  { background: #EEEEFF } /* Light mauve */\n"
          ".TableRowColor         { background: #FFFFFF } /* White */\n"
          "\n"
          "/* Font used in left-hand frame lists */\n"
          ".FrameTitleFont   { font-size: 100%; font-family: Helvetica, Arial, sans-serif }\n"
          ".FrameHeadingFont { font-size:  90%; font-family: Helvetica, Arial, sans-serif }\n"
          ".FrameItemFont    { font-size:  90%; font-family: Helvetica, Arial, sans-serif }\n"
          "\n"
          "/* Navigation bar fonts and colors */\n"
          ".NavBarCell1    { background-color:#EEEEFF;} /* Light mauve */\n"
          ".NavBarCell1Rev { background-color:#00008B;} /* Dark Blue */\n"
          ".NavBarFont1    { font-family: Arial, Helvetica, sans-serif; color:#000000;}\n"
          ".NavBarFont1Rev { font-family: Arial, Helvetica, sans-serif; color:#FFFFFF;}\n"
          "\n"
          ".NavBarCell2    { font-family: Arial, Helvetica, sans-serif; background-color:#FFFFFF;}\n"
          ".NavBarCell3    { font-family: Arial, Helvetica, sans-serif; background-color:#FFFFFF;}\n";
    QCOMPARE(readFile(folder->filePath("stylesheet.css")), expected);
    // A model without objects: the four pages, the style sheet and the pictures of the diagram.
    QCOMPARE(filesBelow(folder->path()),
        QStringList({"allobjects-frame.html", "index.html", "pics/preview.png", "pics/vt_diagram.png", "stylesheet.css",
            "summary.html"}));
    const htmlcheck::Result list = htmlcheck::check(readText(folder->filePath("allobjects-frame.html")));
    QVERIFY(list.text.contains("All Tables"));
    QVERIFY(!list.text.contains("All Views"));
    QCOMPARE(list.values("a", "href"), QStringList());
}

void TestPMExport::modelPages()
{
    OpenModel<FullModel> open;
    fill(open.model);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, folder->path(), answers));
    const htmlcheck::Result frames = htmlcheck::check(readText(folder->filePath("index.html")));
    QCOMPARE(frames.errors, QStringList());
    QCOMPARE(frames.values("frame", "src"), QStringList({"allobjects-frame.html", "summary.html"}));
    QCOMPARE(frames.values("frame", "name"), QStringList({"objectsFrame", "classFrame"}));
    QCOMPARE(frames.values("frameset", "cols"), QStringList({"20%,80%"}));
    QVERIFY(frames.text.contains(" Documentation "));

    const htmlcheck::Result summary = htmlcheck::check(readText(folder->filePath("summary.html")));
    QCOMPARE(summary.errors, QStringList());
    QCOMPARE(summary.values("a", "href"), QStringList({"pics/vt_diagram.png"}));
    QCOMPARE(summary.values("img", "src"), QStringList({"pics/preview.png"}));
    QCOMPARE(summary.values("link", "href"), QStringList({"stylesheet.css"}));
    const QString created = open.model.getCreationDate().toString(Qt::TextDate);
    for (const QString& row : {QString(" Name  Shop "), QString(" DataBase Type  Test "), QString(" DataBase  shop "),
             QString(" Author  Ann & Bo "), QString(" Version  1.2 "), " Created  " + created + " "}) {
        QVERIFY2(summary.text.simplified().contains(row.simplified()), qPrintable(row));
    }

    // The list: the tables first, the derived tables last, each entry leading to its page.
    const htmlcheck::Result list = htmlcheck::check(readText(folder->filePath("allobjects-frame.html")));
    QCOMPARE(list.errors, QStringList());
    const QStringList headings = {"All Tables", "All Views", "All Procedures", "All Functions", "All Sequences",
        "All Triggers", "All Domains", "All Inheritances"};
    qsizetype at = -1;
    for (const QString& heading : headings) {
        const qsizetype next = list.text.indexOf(heading);
        QVERIFY2(next > at, qPrintable(heading));
        at = next;
    }
    QCOMPARE(list.values("a", "href"), QStringList({"customers.html", "orders.html", "totals.html", "touch.html",
                                           "net.html", "order_ids.html", "stamp.html", "amount.html", "big_orders.html"}));
    QCOMPARE(list.values("a", "target").size(), 9);
    QCOMPARE(list.values("a", "title").first(), QString("class in <Unnamed>"));
}

void TestPMExport::pagesWellFormed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain names") << QString();
    QTest::newRow("hostile names") << hostile;
    QTest::newRow("markup and entities") << QStringLiteral("a & b <i>\"c\"</i> &amp; 'd' > e");
}

void TestPMExport::pagesWellFormed()
{
    QFETCH(QString, name);
    QTemporaryDir outer;
    const QString doc = outer.filePath("doc");
    QVERIFY(QDir().mkpath(doc));
    OpenModel<FullModel> open;
    fill(open.model, name);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, doc, answers));
    QCOMPARE(answers.requests().size(), 1);
    // Nothing outside the chosen folder.
    QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList({"doc"}));
    const QStringList files = filesBelow(doc);
    const QStringList pages = files.filter(QRegularExpression("\\.html$"));
    // Nine objects with pages and the three pages of the model, whatever the names.
    QCOMPARE(pages.size(), 12);
    for (const QString& page : pages) {
        const htmlcheck::Result result = htmlcheck::check(readText(QDir(doc).filePath(page)));
        QVERIFY2(result.errors.isEmpty(), qPrintable(page + ": " + result.errors.join("; ")));
        if (!name.isEmpty() && page != "index.html") {
            // The name is text: it reads as it was given and makes no element.
            QVERIFY2(result.text.contains(name), qPrintable(page));
        }
        // Every link and picture of the page leads to a file of the export.
        for (const QString& target :
            result.values("a", "href") + result.values("img", "src") + result.values("link", "href")) {
            const QString file = QUrl::fromPercentEncoding(target.toUtf8());
            if (file == "CheckMark.png")
                continue;
            QVERIFY2(files.contains(file), qPrintable(page + " -> " + target));
        }
    }
    if (!name.isEmpty()) {
        const htmlcheck::Result list = htmlcheck::check(readText(QDir(doc).filePath("allobjects-frame.html")));
        const QStringList links = list.values("a", "href");
        QCOMPARE(QSet<QString>(links.begin(), links.end()).size(), 9);
    }
}

void TestPMExport::onePagePerObject()
{
    OpenModel<> open;
    TSModel& model = open.model;
    table(model, "orders");
    model.getNewView(QPoint(300, 10))->setName("orders");
    table(model, "Orders", QRect(10, 300, 160, 120));
    table(model, "orders%~2", QRect(300, 300, 160, 120)); // the form of a renamed file is no name's
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(model, folder->path(), answers));
    const QStringList pages = filesBelow(folder->path()).filter(QRegularExpression("^[^/]*\\.html$"));
    QCOMPARE(pages, QStringList({"Orders%~2.html", "allobjects-frame.html", "index.html", "orders%25~2.html",
                        "orders%~3.html", "orders.html", "summary.html"}));
    QVERIFY(readText(folder->filePath("orders.html")).contains("<H2> Table orders</H2>"));
    QVERIFY(readText(folder->filePath("Orders%~2.html")).contains("<H2> Table Orders</H2>"));
    QVERIFY(readText(folder->filePath("orders%~3.html")).contains("<H2> View orders</H2>"));
    QVERIFY(QFile::exists(folder->filePath("pics/objects/orders%~3.png")));
    const htmlcheck::Result list = htmlcheck::check(readText(folder->filePath("allobjects-frame.html")));
    QCOMPARE(list.values("a", "href"), QStringList({"orders.html", "Orders%25~2.html", "orders%2525~2.html",
                                           "orders%25~3.html"}));
}

void TestPMExport::modelPagesKept()
{
    OpenModel<> open;
    TSModel& model = open.model;
    table(model, "summary");
    model.getNewView(QPoint(300, 10))->setName("index");
    model.getNewDomain()->setName("allobjects-frame");
    model.getNewProcedure()->setName("stylesheet.css");
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(model, folder->path(), answers));
    QVERIFY(readText(folder->filePath("summary.html")).contains("Model Summary"));
    QVERIFY(readText(folder->filePath("index.html")).contains("<FRAMESET"));
    QVERIFY(readText(folder->filePath("allobjects-frame.html")).contains("All Tables"));
    QVERIFY(readText(folder->filePath("stylesheet.css")).startsWith("/* Vantorel style sheet */"));
    for (const char* page : {"%73ummary.html", "%69ndex.html", "%61llobjects-frame.html", "stylesheet.css.html"})
        QVERIFY2(QFile::exists(folder->filePath(page)), page);
}

void TestPMExport::cancelled()
{
    OpenModel<> open;
    fill(open.model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::cancel());
    QVERIFY(!open.model.slotExportHTML());
    QCOMPARE(answers.requests().size(), 1);
}

void TestPMExport::triggersNameTheirTables()
{
    // Triggers of one name on several tables: each entry of the list names its table.
    OpenModel<FullModel> open;
    fill(open.model);
    for (const char* table : {"customers", "orders"}) {
        auto* trigger = qobject_cast<TSTrigger*>(open.model.getNewTrigger());
        QVERIFY(trigger);
        trigger->setName("last_updated");
        trigger->setTableName(table);
    }
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, folder->path(), answers));
    const htmlcheck::Result list = htmlcheck::check(readText(folder->filePath("allobjects-frame.html")));
    QCOMPARE(list.errors, QStringList());
    const QString triggers = list.text.mid(list.text.indexOf("All Triggers")).simplified();
    QVERIFY2(triggers.startsWith(
                 "All Triggers stamp last_updated on customers last_updated on orders All Domains"),
        qPrintable(triggers));
    QVERIFY(list.values("a", "href").contains("last_updated.html"));
    QVERIFY(list.values("a", "href").contains("last_updated%25~2.html"));
}

void TestPMExport::picturesShowTheWholeBox_data()
{
    QTest::addColumn<QString>("object");
    QTest::newRow("table") << "orders";
    QTest::newRow("derived table") << "big_orders";
    QTest::newRow("view") << "totals";
}

void TestPMExport::picturesShowTheWholeBox()
{
    QFETCH(QString, object);
    OpenModel<FullModel> open;
    fill(open.model);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, folder->path(), answers));
    const QImage picture(folder->filePath(PMExportFiles::getPictureFileName(object)));
    QVERIFY(!picture.isNull());
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    const QColor white(Qt::white);
    // The outline on the first and last column and row of pixels, half way along each side.
    for (const QPoint& at :
        {QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, 0), QPoint(right / 2, bottom)}) {
        QVERIFY2(QColor(picture.pixel(at)) != white,
            qPrintable(QString("%1,%2 of %3x%4")
                           .arg(at.x())
                           .arg(at.y())
                           .arg(picture.width())
                           .arg(picture.height())));
    }
}

void TestPMExport::newFolder_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a new folder") << "doc";
    QTest::newRow("new folders in a new folder") << "site/doc";
}

void TestPMExport::newFolder()
{
    // The folder chooser takes a folder not made yet; the export makes it.
    QFETCH(QString, chosen);
    const QString path = folder->filePath(chosen);
    OpenModel<> open;
    fill(open.model);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, path, answers));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindDirectory);
    for (const char* file :
        {"index.html", "allobjects-frame.html", "summary.html", "orders.html", "pics/objects/orders.png"})
        QVERIFY2(QFile::exists(QDir(path).filePath(file)), file);
}

void TestPMExport::unwritableFolder_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("reason"); // the system's words for it
    QTest::newRow("a file") << "file" << "Not a directory";
    QTest::newRow("below a file") << "file/doc" << "Not a directory";
    QTest::newRow("system folder") << "/proc" << "No such file or directory";
    QTest::newRow("read-only folder") << "read-only" << "Permission denied";
}

void TestPMExport::unwritableFolder()
{
    QFETCH(QString, chosen);
    QFETCH(QString, reason);
    QFile file(folder->filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString path = chosen.startsWith('/') ? chosen : folder->filePath(chosen);
    if (chosen == "read-only") {
        if (::geteuid() == 0)
            QSKIP("the superuser writes into a read-only folder");
        QVERIFY(QDir().mkpath(path));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    auto writable = qScopeGuard([&] {
        if (chosen == "read-only") {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QDir(path).removeRecursively();
        }
    });
    OpenModel<> open;
    fill(open.model);
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!exportInto(open.model, path, answers));
    // One message, and nothing written.
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).title, QString("Export..."));
    QCOMPARE(answers.requests().at(1).text, "Failed to write " + QDir::toNativeSeparators(path) + "\n\n" + reason);
    QCOMPARE(filesBelow(folder->path()), QStringList({"file"}));
}

// The temporary files that an export killed before its files were in place left beside them go
// with the next export of the same files; other files of such names stay.
void TestPMExport::staleTemporariesCleared()
{
    OpenModel<> open;
    fill(open.model);
    const QString dir = folder->filePath("stale");
    QVERIFY(QDir().mkpath(dir + "/pics/objects"));
    const QStringList left = {"index.html.a1B2c3", "customers.html.Zz9Yy8", "customers.html.000000",
        "stylesheet.css.QwErTy", "pics/objects/orders.png.q0W9e8"};
    const QStringList kept = {"notes.txt.abcdef", "customers.html.old", "customers.html.a1b2c3d", "customers.htm.a1b2c3"};
    for (const QString& name : left + kept) {
        QFile file(QDir(dir).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html>cut sh");
    }
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, dir, answers));
    for (const QString& name : left)
        QVERIFY2(!QFile::exists(QDir(dir).filePath(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFile::exists(QDir(dir).filePath(name)), qPrintable(name));
    QVERIFY(QFile::exists(QDir(dir).filePath("customers.html")));
}

// An export of a large model killed (the process ended with SIGKILL) as soon as its first
// temporary file is made, once a few hundred pages are written and far on, leaves its temporary
// files; the program started again clears them all, wherever the export wrote them, and what is
// left is whole files only.
void TestPMExport::killedExportLeavesNoTemporary()
{
    const QString dir = folder->filePath("killed");
    static const QRegularExpression temporary(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const auto filesOf = [&dir](const QRegularExpression& pattern) {
        QStringList names;
        QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName().contains(pattern))
                names << QDir(dir).relativeFilePath(path);
        }
        names.sort();
        return names;
    };
    // The moments: the number of pages written when it is killed (with a temporary file there).
    for (const int pages : {0, 300, 1200}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_CHILD_OUTPUT"), dir);
        env.insert(QStringLiteral("VT_CHILD_HOME"), QDir::homePath());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedExportChild")});
        QVERIFY(child.waitForStarted());
        const auto reached = [&] {
            return (filesOf(QRegularExpression(QStringLiteral("\\.html$"))).size() >= pages
                       && !filesOf(temporary).isEmpty())
                || child.state() == QProcess::NotRunning;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reached(), 120000);
        QVERIFY2(child.state() == QProcess::Running, qPrintable(QStringLiteral("the export ended before %1 pages").arg(pages)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QVERIFY(!filesOf(temporary).isEmpty());
    }
    // A file of the user's of such a name stays.
    QFile own(QDir(dir).filePath("notes.txt.abcdef"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    // The program started again: no temporary file is left, and every page is whole.
    QVERIFY2(vttest::startProgramUntil([&] { return filesOf(temporary) == QStringList({"notes.txt.abcdef"}); }),
        qPrintable(filesOf(temporary).join(' ')));
    const QStringList pages = filesOf(QRegularExpression(QStringLiteral("\\.html$")));
    QVERIFY(pages.size() >= 1200);
    for (const QString& page : pages) {
        QFile file(QDir(dir).filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll().trimmed().endsWith("</html>"), qPrintable(page));
    }
}

// The child of killedExportLeavesNoTemporary: exports a large model into the folder named until
// it is killed.
void TestPMExport::killedExportChild()
{
    const QString dir = vttest::childOutput();
    if (dir.isEmpty())
        QSKIP("runs only as a child process");
    vttest::useParentHome();
    OpenModel<> open;
    for (int i = 0; i < 2000; ++i) {
        PMTableNormal* t = table(open.model, QStringLiteral("tab_%1").arg(i, 4, 10, QLatin1Char('0')),
            QRect(10 + (i % 40) * 130, 10 + (i / 40) * 100, 110, 70));
        column(t, "id");
        column(t, "note", "VARCHAR2", "40");
    }
    ModalSeam::ScriptedAnswers answers;
    exportInto(open.model, dir, answers);
}

void TestPMExport::pageFailureIsNoSuccess()
{
    // A page that cannot be written is reported with the reason, the others are written, and the export has not
    // succeeded; a frame page that cannot be written takes the style sheet with it.
    OpenModel<> open;
    fill(open.model);
    QVERIFY(QDir(folder->path()).mkpath("orders.html"));
    QVERIFY(QDir(folder->path()).mkpath("index.html"));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!exportInto(open.model, folder->path(), answers));
    QStringList texts;
    for (const auto& request : answers.requests().mid(1))
        texts << request.text;
    const QString reason = QStringLiteral("\n\nFilename refers to a directory");
    QCOMPARE(texts,
        QStringList({"Failed to write " + folder->filePath("index.html") + reason,
            "Failed to write " + folder->filePath("orders.html") + reason}));
    QVERIFY(!QFile::exists(folder->filePath("stylesheet.css")));
    QVERIFY(QFile::exists(folder->filePath("customers.html")));
    QVERIFY(QFile::exists(folder->filePath("amount.html")));
}

// The export again into its folder on a disk that has no room left: it stops at the first file
// it cannot write and says why, once; every file of the earlier export is left as it was (none
// empty or cut), and the export has not succeeded.
void TestPMExport::fullDiskKeepsOldPages()
{
    VT_SMALL_DISK_OR_SKIP(disk, 8 << 20)
    const QString path = disk.filePath(QStringLiteral("doc"));
    OpenModel<FullModel> open;
    fill(open.model);
    {
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(exportInto(open.model, path, answers));
    }
    const QStringList files = filesBelow(path);
    QVERIFY(files.size() > 10);
    QHash<QString, QByteArray> before;
    for (const QString& file : files)
        before.insert(file, readFile(QDir(path).filePath(file)));

    open.model.setAuthor(QStringLiteral("someone else"));
    QVERIFY(disk.leaveRoomShortOf(SmallDisk::pageSize));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(!exportInto(open.model, path, answers));
    QCOMPARE(answers.requests().size(), 2);
    const ModalSeam::Request& box = answers.requests().at(1);
    QCOMPARE(box.title, QStringLiteral("Export..."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith(QStringLiteral("Failed to write ") + path + QLatin1Char('/')),
        qPrintable(box.text));
    QVERIFY2(box.text.endsWith(QStringLiteral("\n\nNo space left on device")), qPrintable(box.text));
    QCOMPARE(filesBelow(path), files);
    for (const QString& file : files)
        QVERIFY2(readFile(QDir(path).filePath(file)) == before.value(file), qPrintable(file));
}

// An export into a new folder on a read-only mount says so, in the system's words, and writes
// nothing.
void TestPMExport::readOnlyMount()
{
    VT_SMALL_DISK_OR_SKIP(disk)
    QVERIFY(QDir().mkpath(disk.filePath(QStringLiteral("site"))));
    QVERIFY(disk.makeReadOnly());
    OpenModel<> open;
    fill(open.model);
    for (const QString& chosen : {QStringLiteral("doc"), QStringLiteral("site/doc"), QStringLiteral("new/doc")}) {
        const QString path = disk.filePath(chosen);
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(!exportInto(open.model, path, answers));
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(1).text,
            "Failed to write " + QDir::toNativeSeparators(path) + "\n\nRead-only file system");
    }
    QCOMPARE(filesBelow(disk.path()), QStringList());
}

void TestPMExport::printModeWritesNothing()
{
    OpenModel<> open;
    fill(open.model);
    QTemporaryDir empty;
    const QString before = QDir::currentPath();
    QDir::setCurrent(empty.path());
    PMExportFiles exporter(&open.model, QString());
    const QString summary = open.model.getExportModelDetails(&exporter, true);
    const QString list = open.model.getExportObjectsList(&exporter, true);
    const QStringList tables = open.model.getExportTablesDetails(&exporter, true);
    const QStringList derived = open.model.getExportInheritancesDetails(&exporter, true);
    const QStringList views = open.model.getExportViewsDetails(&exporter, true);
    QDir::setCurrent(before);
    QCOMPARE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(summary.contains("Model Summary"));
    QVERIFY(list.contains("All Tables"));
    QCOMPARE(tables.size(), 2);
    QCOMPARE(derived.size(), 1);
    QCOMPARE(views.size(), 1);
    // The head only: no "Home" bar, no footer.
    QVERIFY(!tables.first().contains("Home"));
    QVERIFY(tables.first().contains("pics/objects/customers.png"));
}

void TestPMExport::hugeBoxesGiveBoundedPictures()
{
    // Boxes of that size come only from a file, but a file may say so: the pictures of the pages
    // are scaled down to a bounded size instead of taking gigabytes.
    OpenModel<> open;
    PMTableNormal* huge = table(open.model, "huge", QRect(0, 0, 40000, 40000));
    column(huge, "id");
    PMView* wide = open.model.getNewView(QPoint(0, 0));
    wide->setName("wide");
    wide->setDef("SELECT id FROM huge");
    wide->setGeometry(QRect(0, 0, 40000, 10000));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(open.model, folder->path(), answers));
    for (const auto& [object, size] : {std::pair<MVCModel*, QSize>(huge, QSize(2048, 2048)), {wide, QSize(2048, 512)}}) {
        const QString file = folder->filePath(PMExportFiles::getPictureFileName(object->getName()));
        QCOMPARE(QImageReader(file).size(), size);
        const QString page = readText(folder->filePath(PMExportFiles::getPageFileName(object->getName())));
        QVERIFY2(page.contains(QString("width: %1px; height: %2px;").arg(size.width()).arg(size.height())),
            qPrintable(object->getName()));
    }
}

void TestPMExport::printedReport()
{
    OpenModel<> open;
    TSModel& model = open.model;
    fill(model);
    model.setComment("Printed");
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    const QString pdf = folder->filePath("report.pdf");
    canvas->printer.setOutputFormat(QPrinter::PdfFormat);
    canvas->printer.setOutputFileName(pdf);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
    QSignalSpy initialize(&model, &DDiagram::signalInitializeProgress);
    QSignalSpy update(&model, &DDiagram::signalUpdateProgress);
    QSignalSpy done(&model, &DDiagram::signalDoneProgress);
    model.doPrintReport();
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(initialize.size(), 1);
    QCOMPARE(initialize.at(0).at(0).toInt(), int(model.getModels(QString(), QString(), QString(), -1).size()));
    QCOMPARE(update.size(), 2 + 9); // summary, list and nine objects
    QCOMPARE(done.size(), 1);

    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");
    const QStringList lines = {"Model Summary", "Name", "Shop", "DataBase Type", "Test", "Author", "Ann & Bo",
        "All Tables", "customers", "All Views", "totals", "Table customers", "People who buy",
        "Table Derived big_orders", "View totals", "Procedure touch", "Function net", "Trigger stamp",
        "Sequence order_ids", "Domain amount", "created using Vantorel Software"};
    qsizetype at = 0;
    for (const QString& line : lines) {
        const qsizetype next = text.indexOf(line, line == "created using Vantorel Software" ? 0 : at);
        QVERIFY2(next >= 0, qPrintable(line));
        if (line != "created using Vantorel Software")
            at = next;
    }
    // No page of the report has the "Home" bar of the exported pages.
    QVERIFY(!text.contains("Home"));
    // The pages as pictures, for a person to look at: VT_SCREENSHOT_DIR names the folder.
    const QString pictures = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        run("pdftoppm", {"-png", "-r", "60", pdf, QDir(pictures).filePath("physical-report")});
        QVERIFY(QFile::exists(QDir(pictures).filePath("physical-report-1.png")));
    }
}

// The printed page of a table or view shows the object's picture whatever its name, also when
// the picture's file name holds an escape ("summary" is one of the model's own pages).
void TestPMExport::printedPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    for (const char* kind : {"view", "table"}) {
        for (const char* name : {"totals", "summary", "Index", "50% off", "a b#c"})
            QTest::addRow("%s %s", kind, name) << kind << name;
    }
}

void TestPMExport::printedPictures()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    TSModel model;
    DObject* box = nullptr;
    if (kind == "view") {
        PMView* view = model.getNewView(QPoint(20, 20));
        view->setName(name);
        view->setDef("SELECT 1 AS one");
        view->setGeometry(QRect(20, 20, 160, 90));
        box = view;
    } else {
        box = table(model, name, QRect(20, 20, 160, 90));
        column(static_cast<PMTableBase*>(box), "id");
    }
    box->doLoadDefaults();
    const QColor fill(255, 0, 0);
    box->setBrush(QBrush(fill));
    const QColor line(0, 128, 0);
    box->setPen(QPen(line, 0));
    PMExportFiles exporter(&model, QString());
    const QStringList pages
        = kind == "view" ? model.getExportViewsDetails(&exporter, true) : model.getExportTablesDetails(&exporter, true);
    QCOMPARE(pages.size(), 1);
    PictureReport report;
    QVERIFY(report.Begin());
    report.printHTML(pages.first());
    QVERIFY(report.End());
    // The box's fill, inside its frame, reaches the printed page.
    QVERIFY2(pixelsOf(report.page, fill) > 100 * 50, qPrintable(pages.first()));
    // So does its whole outline: the right and bottom lines lie one pixel past the box.
    QCOMPARE(extentOf(report.page, line), QSize(161, 91));
}

// A grid that goes on over several pages breaks between its rows: the last row of a page keeps
// its lower border (the lowest painted line of the page is a border across the grid), and the
// next page begins with the upper border of the next row, not with a sliver of the row before.
void TestPMExport::printedGridRowsStayWhole()
{
    QString html = QStringLiteral("<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\">\n"
                                  "<TR BGCOLOR=\"#CCCCFF\"><TH ALIGN=\"left\" COLSPAN=\"2\"><B>Table Structure</B></TH></TR>\n");
    for (int i = 1; i <= 60; ++i)
        html += QString("<TR BGCOLOR=\"white\"><TD>column_%1 INTEGER NOT NULL%2</TD><TD> pk </TD></TR>\n")
                    .arg(i)
                    .arg(i % 7 == 0 ? QStringLiteral("\n<BR> &nbsp;&nbsp;a comment of two lines") : QString());
    html += QStringLiteral("</TABLE>\n");
    PagedPictureReport report;
    QVERIFY(report.Begin());
    report.printHTML(html);
    QVERIFY(report.End());
    const QList<QImage> pages = report.getPages();
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        const QImage& page = pages.at(i);
        int top = 0;
        while (top < page.height() && inkOfRow(page, top) == 0)
            ++top;
        int bottom = page.height() - 1;
        while (bottom > 0 && inkOfRow(page, bottom) == 0)
            --bottom;
        QVERIFY2(top < bottom, qPrintable(QString::number(i)));
        const int across = page.width() * 9 / 10;
        if (i > 0)
            QVERIFY2(inkOfRow(page, top) >= across, qPrintable(QString("page %1 begins with %2 of %3 pixels")
                                                                   .arg(i + 1)
                                                                   .arg(inkOfRow(page, top))
                                                                   .arg(page.width())));
        QVERIFY2(inkOfRow(page, bottom) >= across, qPrintable(QString("page %1 ends with %2 of %3 pixels")
                                                                  .arg(i + 1)
                                                                  .arg(inkOfRow(page, bottom))
                                                                  .arg(page.width())));
    }
}

// The printed report of a table whose column grid goes on over pages holds each column's line as
// often as its page shows it (in the grid and in the details), none of it twice.
void TestPMExport::printedColumnsOnce()
{
    OpenModel<> open;
    TSModel& model = open.model;
    PMTableNormal* wide = table(model, "wide", QRect(10, 10, 160, 120));
    for (int i = 1; i <= 90; ++i)
        column(wide, QString("col_%1").arg(i, 3, 10, QLatin1Char('0')));
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    const QString pdf = folder->filePath("wide.pdf");
    canvas->printer.setOutputFormat(QPrinter::PdfFormat);
    canvas->printer.setOutputFileName(pdf);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
    model.doPrintReport();
    const QString text = run("pdftotext", {pdf, "-"});
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");
    QVERIFY2(text.count(QLatin1Char('\f')) >= 3, qPrintable(text));
    for (int i = 1; i <= 90; ++i) {
        const QString line = QString("col_%1 NUMBER").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY2(text.count(line) == 2, qPrintable(line + QString(" %1 times").arg(text.count(line))));
    }
}

void TestPMExport::printingThatCannotBegin()
{
    OpenModel<> open;
    fill(open.model);
    DDiagramEditorCanvas* canvas = open.model.getEditorContainer();
    canvas->printer.setOutputFormat(QPrinter::PdfFormat);
    canvas->printer.setOutputFileName(folder->filePath("missing/folder/report.pdf"));
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    QSignalSpy initialize(&open.model, &DDiagram::signalInitializeProgress);
    open.model.doPrintReport();
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).title, QString("Vantorel"));
    QCOMPARE(answers.requests().at(1).text, QString("Could not begin printing."));
    QVERIFY(initialize.isEmpty());

    // A cancelled printer dialog ends the command silently.
    answers.clear();
    answers.push(ModalSeam::Answer::reject());
    open.model.doPrintReport();
    QCOMPARE(answers.requests().size(), 1);
    QVERIFY(initialize.isEmpty());
}

void TestPMExport::plainTextReport()
{
    TSModel model;
    fill(model);
    model.setComment("  Orders and people  ");
    model.getNewView(QPoint(500, 500)); // no name
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder->filePath("lines.pdf"));
    RecordingReport report(&printer, &model);
    QCOMPARE(report.getPMModel(), &model);
    QVERIFY(report.Begin());
    report.setFont(QFont("DejaVu Sans", 10));
    report.lines.clear(); // the report's own header
    model.doPrintModelDetails(&report);
    model.doPrintTableList(&report);
    model.doPrintViewList(&report);
    model.doPrintReferenceList(&report);
    QCOMPARE(report.lines,
        QStringList({"B10 ", "B10 MODEL", "B10 ", "-10 Name:", "-10 ", "-10 Shop", "-10 ", "-10 Database Type:", "-10 ",
            "-10 Test", "-10 ", "-10 Database:", "-10 ", "-10 shop", "-10 ", "-10 Author:", "-10 ", "-10 Ann & Bo",
            "-10 ", "-10 Comment:", "-10 ", "-11 Orders and people", //
            "B10 ", "B10 TABLES", "B10 ", "-10 customers", "-10 orders", //
            "B10 ", "B10 VIEWS", "B10 ", "-10 totals", "-10 unknown", //
            "B10 ", "B10 REFERENCES", "B10 ", "-10 orders_customers"}));
    report.lines.clear();
    model.doPrintTableDetails(&report);
    QCOMPARE(report.lines.mid(0, 5), QStringList({"B10 ", "B10 TABLE DETAILS", "B10 ", "B10 ", "B10 customers"}));
    QVERIFY(report.lines.contains("B10 orders"));
    QVERIFY(!report.lines.contains("B10 big_orders"));
    report.lines.clear();
    model.doPrintViewDetails(&report);
    QCOMPARE(report.lines.mid(0, 5), QStringList({"B10 ", "B10 VIEW DETAILS", "B10 ", "B10 ", "B10 totals"}));
    QVERIFY(report.lines.contains("B10 unknown"));
    report.End();
}

// The picture of the whole diagram, drawn band by band into the file, is the picture the canvas
// draws at once: here a diagram of more than two bands (of 8 million pixels), with boxes and
// reference lines across every band's edge, wherever the edges are.
void TestPMExport::wholePictureAsDrawn()
{
    OpenModel<> open(false);
    TSModel& model = open.model;
    PMTableNormal* previous = nullptr;
    for (int i = 0; i < 80; ++i) {
        PMTableNormal* box = table(model, QStringLiteral("t%1").arg(i), QRect(20 + (i % 3) * 260, 20 + i * 300, 160, 250));
        column(box, "id");
        column(box, "up");
        if (previous)
            reference(model, box, previous, QStringLiteral("r%1").arg(i), {{"up", "id"}});
        previous = box;
    }
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    canvas->ensurePages();
    const QSize size = canvas->getSize();
    QVERIFY2(qint64(size.width()) * size.height() > qint64(2) * (8 << 20),
        qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(model, folder->path(), answers));
    const QImage written(folder->filePath("pics/vt_diagram.png"));
    QCOMPARE(written.size(), size);
    const QImage drawn = canvas->doCreatePixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(written.convertToFormat(QImage::Format_RGB32) == drawn);
}

// The command writes each page as it makes it, in batches, with the pictures made meanwhile: its
// files are those that the model's own files and the pages of each kind write one at a time, byte
// for byte.
void TestPMExport::commandWritesWhatEachPageWrites()
{
    OpenModel<FullModel> open;
    fill(open.model);
    TSModel& model = open.model;
    const QString byCommand = folder->filePath("command");
    ModalSeam::ScriptedAnswers answers;
    QVERIFY(exportInto(model, byCommand, answers));

    const QString oneByOne = folder->filePath("one-by-one");
    QVERIFY(QDir().mkpath(oneByOne));
    {
        PMExportFiles exporter(&model, oneByOne);
        model.getExportDescription(&exporter);
        for (const QStringList& pages : {model.getExportTablesDetails(&exporter, false),
                 model.getExportInheritancesDetails(&exporter, false), model.getExportViewsDetails(&exporter, false),
                 model.getExportProceduresDetails(&exporter, false), model.getExportFunctionsDetails(&exporter, false),
                 model.getExportTriggersDetails(&exporter, false), model.getExportSequencesDetails(&exporter, false),
                 model.getExportDomainsDetails(&exporter, false)})
            QVERIFY(!pages.contains(QString()));
    }
    const QStringList files = filesBelow(byCommand);
    QCOMPARE(files, filesBelow(oneByOne));
    QVERIFY(files.size() > 20);
    for (const QString& file : files) {
        QVERIFY2(readFile(QDir(byCommand).filePath(file)) == readFile(QDir(oneByOne).filePath(file)), qPrintable(file));
    }
}

void TestPMExport::commandCancelled_data()
{
    // Cancel is clicked once the progress has counted `at` pages of objects: 0 while the picture
    // of the whole diagram is drawn, before any page.
    QTest::addColumn<int>("at");
    QTest::newRow("while the diagram is drawn") << 0;
    QTest::newRow("after a page") << 1;
    QTest::newRow("in the middle") << 5;
}

// The export cancelled from its progress dialog stops at once and says how far it came. What it
// leaves are whole files, each the file the whole export writes, byte for byte: the model's own
// files, the pages of the objects it reached and their pictures; no temporary file, nothing half
// written, and no page of an object after the Cancel.
void TestPMExport::commandCancelled()
{
    QFETCH(int, at);
    OpenModel<FullModel> open;
    TSModel& model = open.model;
    fill(model);
    const QString whole = folder->filePath("whole");
    {
        ModalSeam::ScriptedAnswers answers;
        QVERIFY(exportInto(model, whole, answers));
    }
    const QStringList wholeFiles = filesBelow(whole);

    const int showAfter = MVCProgress::setShowAfter(0);
    const int answerEvery = MVCProgress::setAnswerEvery(0);
    auto restore = qScopeGuard([&] {
        MVCProgress::setShowAfter(showAfter);
        MVCProgress::setAnswerEvery(answerEvery);
    });
    QString label;
    bool clicked = false;
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String(MVCProgress::dialogName))
                continue;
            label = dialog->labelText();
            if (dialog->value() >= at && !clicked) {
                clicked = true;
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        }
    });
    const QString cut = folder->filePath("cut");
    ModalSeam::ScriptedAnswers answers;
    tick.start();
    QVERIFY(!exportInto(model, cut, answers));
    tick.stop();
    QVERIFY(clicked);
    QCOMPARE(label, QStringLiteral("Writing the HTML documentation..."));

    PMExportFiles exporter(&model, cut);
    const std::vector<MVCModel*> objects = PMExportFiles::getPageObjects(&model);
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).text,
        QStringLiteral("The HTML export was cancelled: %1 of %2 pages of objects were written to %3; the "
                       "documentation there is not complete.")
            .arg(at)
            .arg(objects.size())
            .arg(QDir::toNativeSeparators(cut)));

    const QStringList files = filesBelow(cut);
    for (const QString& file : files) {
        QVERIFY2(wholeFiles.contains(file), qPrintable(file));
        QVERIFY2(readFile(QDir(cut).filePath(file)) == readFile(QDir(whole).filePath(file)), qPrintable(file));
    }
    for (const char* own : {"index.html", "summary.html", "allobjects-frame.html", "stylesheet.css"})
        QVERIFY2(files.contains(QLatin1String(own)), own);
    // The picture of the whole diagram is whole or not there.
    QCOMPARE(files.contains(QStringLiteral("pics/vt_diagram.png")), at > 0);
    for (size_t i = 0; i < objects.size(); ++i) {
        const QString page = PMExportFiles::getPageFileName(&exporter, objects[i]);
        QVERIFY2(files.contains(page) == (int(i) < at), qPrintable(page));
    }
}

// The printed report shows its progress; cancelled, it stops, ends the print run and says how far
// it came.
void TestPMExport::printedReportCancelled()
{
    OpenModel<> open;
    TSModel& model = open.model;
    fill(model);
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    canvas->printer.setOutputFormat(QPrinter::PdfFormat);
    canvas->printer.setOutputFileName(folder->filePath("report.pdf"));
    const int showAfter = MVCProgress::setShowAfter(0);
    const int answerEvery = MVCProgress::setAnswerEvery(0);
    auto restore = qScopeGuard([&] {
        MVCProgress::setShowAfter(showAfter);
        MVCProgress::setAnswerEvery(answerEvery);
    });
    // Cancel is clicked once two pages of objects are begun, from inside the loop the report runs.
    QString label;
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String(MVCProgress::dialogName))
                continue;
            label = dialog->labelText();
            if (dialog->value() >= 2 && !dialog->wasCanceled())
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
    QSignalSpy update(&model, &DDiagram::signalUpdateProgress);
    QSignalSpy done(&model, &DDiagram::signalDoneProgress);
    tick.start();
    model.doPrintReport();
    tick.stop();
    QCOMPARE(label, QStringLiteral("Printing the report..."));
    // Cancel is taken at the next page: the second page of objects, printing then, is not printed
    // to its end.
    QCOMPARE(update.size(), 2 + 1); // summary, list and the one page printed whole
    QCOMPARE(done.size(), 1);
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().at(1).text,
        QStringLiteral("The printing of the report was cancelled after 1 of 9 pages of objects: the report is not "
                       "complete."));
}

VT_TEST_MAIN(TestPMExport)
#include "tst_pmexport.moc"
