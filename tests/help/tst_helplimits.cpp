// What the help viewer refuses to read, as hkHelp meets it on its command line: a device
// (/dev/zero), a FIFO, a folder, a contents file larger than the bound, contents files naming such
// files as their index or nested contents, pages too large or nested too deeply or no regular
// file, and pictures of a page that are a device, a FIFO, a folder or too large. Each case
// runs in a child process whose address space is bounded: the viewer tells why in a message and
// its window comes up, its resident size stays modest, and a picture refused shows as a placeholder
// that says why, on the screen and printed. Also the bounds' settings and the
// measure of a page's nesting.

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpLimits.h"
#include "HelpMainWindow.h"
#include "HelpPageNesting.h"
#include "HelpTestSupport.h"
#include "HelpTextFile.h"
#include "VtTest.h"

#include <QImage>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/stat.h>
#include <sys/types.h>

using helptest::ModalAnswers;
using helptest::resetPeak;
using helptest::statusKB;
using helptest::writeFile;

namespace {

const qint64 kLargeContentsBytes = qint64(64) << 20;
const qint64 kLargePageBytes = qint64(16) << 20;
const int kDeepElements = 100000;
// How far the resident size may grow while a case is opened: far less than the files refused.
const qint64 kModestGrowthKB = 40 * 1024;

} // namespace

class TestHelpLimits : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString d;

    // The cases: what hkHelp is given, the messages it shows (%1 stands for the fixture folder)
    // and the number of topics its contents show.
    static void cases()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("topics");
        QTest::addColumn<QStringList>("pictures");
        const QString notRegular = QStringLiteral("Not a regular file");
        const QStringList none;
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << QStringList({"Load contents error: '/dev/zero' cannot be read: " + notRegular})
                                   << 0 << none;
        QTest::newRow("a FIFO") << "fifo.cnt"
                                << QStringList({"Load contents error: '%1/fifo.cnt' cannot be read: " + notRegular})
                                << 0 << none;
        QTest::newRow("a folder") << "folder.cnt"
                                  << QStringList({"Load contents error: '%1/folder.cnt' cannot be read: Is a "
                                                  "directory"})
                                  << 0 << none;
        QTest::newRow("a 64 MB contents file")
            << "large.cnt"
            << QStringList({"Load contents error: '%1/large.cnt' cannot be read: File too large (64 MB; at most "
                            "2 MB are read)"})
            << 0 << none;
        QTest::newRow("/dev/zero as the index") << "zero-index.cnt"
                                                << QStringList({"Load index error: '/dev/zero' cannot be read: "
                                                    + notRegular})
                                                << 1 << none;
        QTest::newRow("a FIFO as nested contents")
            << "fifo-nested.cnt"
            << QStringList({"Load contents error: '%1/pipe.cnt' cannot be read: " + notRegular}) << 2 << none;
        QTest::newRow("a folder as nested contents")
            << "folder-nested.cnt"
            << QStringList({"Load contents error: '%1/folder.cnt' cannot be read: Is a directory"}) << 2 << none;
        QTest::newRow("a page of 100,000 nested elements")
            << "deep.cnt"
            << QStringList({"Load help file error: '%1/deep.html' cannot be shown: Its elements are nested "
                            "deeper than 256 levels"})
            << 1 << none;
        // Pages that nest as deeply while they seem to nest little: each opening tag followed by an
        // end tag that matches nothing; a lone quote inside an unquoted value, which a reader that
        // takes it for the start of a quoted value reads the rest of the page into; elements in a
        // script; elements the reader does not know; an end tag of a picture that brings back the
        // element that held it; the page in UTF-16.
        for (const char* name : {"unmatched", "quote", "script", "unknown", "picture", "utf16"}) {
            QTest::newRow(qPrintable(QStringLiteral("a page of 100,000 levels: ") + QLatin1String(name)))
                << QStringLiteral("hostile-%1.cnt").arg(QLatin1String(name))
                << QStringList({QStringLiteral("Load help file error: '%1/hostile-%2.html' cannot be shown: Its "
                                               "elements are nested deeper than 256 levels")
                                    .arg(QStringLiteral("%1"), QLatin1String(name))})
                << 1 << none;
        }
        QTest::newRow("a page of 16 MB") << "large-page.cnt"
                                         << QStringList({"Load help file error: '%1/large.html' cannot be "
                                                         "shown: File too large (16 MB; at most 8 MB are read)"})
                                         << 1 << none;
        QTest::newRow("/dev/zero as a page")
            << "zero-page.cnt"
            << QStringList({"Load help file error: '%1/" + QStringLiteral("../").repeated(40)
                + "dev/zero' cannot be shown: " + notRegular})
            << 1 << none;
        QTest::newRow("a FIFO as a page")
            << "fifo-page.cnt"
            << QStringList({"Load help file error: '%1/pipe.html' cannot be shown: " + notRegular}) << 1
            << none;
        QTest::newRow("a folder as a page")
            << "folder-page.cnt"
            << QStringList({"Load help file error: '%1/folder.html' cannot be shown: Is a directory"}) << 1
            << none;
        QTest::newRow("pictures beyond the bounds")
            << "pictures.cnt" << QStringList() << 1
            << QStringList({"Picture not shown: " + notRegular, "Picture not shown: " + notRegular,
                   "Picture not shown: Is a directory",
                   "Picture not shown: File too large (200 MB; at most 32 MB are read)", "a picture"});
        QTest::newRow("a page of 256 levels") << "deepest.cnt" << QStringList() << 1 << none;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
        QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));
        QVERIFY(tmp.isValid());
        d = QFileInfo(tmp.path()).canonicalFilePath();
        QCOMPARE(::mkfifo(QFile::encodeName(d + "/fifo.cnt").constData(), 0600), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(d + "/pipe.cnt").constData(), 0600), 0);
        QVERIFY(QDir(d).mkdir(QStringLiteral("folder.cnt")));
        QCOMPARE(::mkfifo(QFile::encodeName(d + "/pipe.html").constData(), 0600), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(d + "/fifo.png").constData(), 0600), 0);
        QVERIFY(QDir(d).mkdir(QStringLiteral("folder.html")));
        QVERIFY(QDir(d).mkdir(QStringLiteral("folder.png")));
        // A picture of 200 MB that takes no room on the disk.
        QFile huge(d + QStringLiteral("/huge.png"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(200) << 20));
        huge.close();
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(d + QStringLiteral("/small.png")));

        // A contents file of 64 MB of topics.
        QFile large(d + QStringLiteral("/large.cnt"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QByteArray block;
        for (int i = 0; block.size() < (1 << 20); ++i)
            block += "Topic " + QByteArray::number(i) + "=page.html\n";
        block.truncate(1 << 20);
        for (qint64 written = 0; written < kLargeContentsBytes; written += block.size())
            QCOMPARE(large.write(block), qint64(block.size()));
        large.close();

        writeFile(d, QStringLiteral("page.html"), QStringLiteral("<html><body><p>A page</p></body></html>"));
        writeFile(d, QStringLiteral("zero-index.cnt"), QStringLiteral(":title=Zero\n:index=/dev/zero\nA=page.html\n"));
        writeFile(d, QStringLiteral("fifo-nested.cnt"), QStringLiteral(":title=Pipe\nA=page.html\nB=pipe.cnt\n"));
        writeFile(d, QStringLiteral("deep.cnt"), QStringLiteral(":title=Deep\nDeep=deep.html\n"));
        writeFile(d, QStringLiteral("large-page.cnt"), QStringLiteral(":title=Large\nLarge=large.html\n"));
        writeFile(d, QStringLiteral("deepest.cnt"), QStringLiteral(":title=Deepest\nDeepest=deepest.html\n"));
        writeFile(d, QStringLiteral("zero-page.cnt"),
            QStringLiteral(":title=Zero page\nZero=%1dev/zero\n").arg(QStringLiteral("../").repeated(40)));
        writeFile(d, QStringLiteral("folder-nested.cnt"), QStringLiteral(":title=Folder\nA=page.html\nB=folder.cnt\n"));
        writeFile(d, QStringLiteral("fifo-page.cnt"), QStringLiteral(":title=Pipe page\nPipe=pipe.html\n"));
        writeFile(d, QStringLiteral("folder-page.cnt"), QStringLiteral(":title=Folder page\nFolder=folder.html\n"));
        writeFile(d, QStringLiteral("pictures.cnt"), QStringLiteral(":title=Pictures\nPictures=pictures.html\n"));
        writeFile(d, QStringLiteral("pictures.html"),
            QStringLiteral("<html><body><p><img src=\"/dev/zero\"> <img src=\"fifo.png\"> <img src=\"folder.png\"> "
                           "<img src=\"huge.png\"> <img src=\"small.png\"></p></body></html>"));
        QByteArray deep = "<html><body>";
        deep += QByteArray("<div>").repeated(kDeepElements) + "x" + QByteArray("</div>").repeated(kDeepElements);
        writeFile(d, QStringLiteral("deep.html"), QString::fromLatin1(deep + "</body></html>"));
        // 256 levels with html and body.
        writeFile(d, QStringLiteral("deepest.html"),
            QStringLiteral("<html><body>%1x%2</body></html>")
                .arg(QStringLiteral("<div>").repeated(254), QStringLiteral("</div>").repeated(254)));
        const QByteArray body = "<html><body>";
        const QHash<QString, QByteArray> hostile = {
            {QStringLiteral("unmatched"), body + QByteArray("<div></b>").repeated(kDeepElements)},
            {QStringLiteral("quote"), body + "<a href=x\"y>" + QByteArray("<div>").repeated(kDeepElements)},
            {QStringLiteral("script"), body + "<script>" + QByteArray("<div>").repeated(kDeepElements) + "</script>"},
            {QStringLiteral("unknown"), body + QByteArray("<input>").repeated(kDeepElements)},
            {QStringLiteral("picture"), body + QByteArray("<div><img></div></img>").repeated(kDeepElements)},
            {QStringLiteral("utf16"), QByteArray("\xff\xfe")
                    + QByteArray(reinterpret_cast<const char*>(QStringLiteral("<html><body>%1x")
                                                                   .arg(QStringLiteral("<div>").repeated(kDeepElements))
                                                                   .utf16()),
                        qsizetype(kDeepElements * 5 + 13) * 2)}};
        for (auto it = hostile.begin(); it != hostile.end(); ++it) {
            writeFile(d, QStringLiteral("hostile-%1.cnt").arg(it.key()),
                QStringLiteral(":title=Hostile\nHostile=hostile-%1.html\n").arg(it.key()));
            QFile file(d + QStringLiteral("/hostile-%1.html").arg(it.key()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(it.value()), qint64(it.value().size()));
        }
        QFile page(d + QStringLiteral("/large.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        const QByteArray paragraph = QByteArray("<p>") + QByteArray(1020, 'w') + "</p>\n";
        for (qint64 written = 0; written < kLargePageBytes; written += paragraph.size())
            page.write(paragraph);
        page.close();
    }

    void init() { vttest::freshHome(); }

    // Each case in a child process of bounded address space: the messages, the window, the topics,
    // and how far the resident size grew.
    void openBounded_data() { cases(); }
    void openBounded()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        QFETCH(int, topics);
        QFETCH(QStringList, pictures);
        const QStringList lines = helptest::runRowInChild(QStringLiteral("openBoundedChild"), d);
        QVERIFY2(!lines.isEmpty(), "the child failed or wrote nothing");
        QCOMPARE(lines.size(), 4);
        QCOMPARE(helptest::splitLine(lines.at(0)), helptest::inFolder(messages, d));
        QCOMPARE(lines.at(1).toInt(), topics);
        const qint64 grownKB = lines.at(2).toLongLong();
        QVERIFY2(grownKB >= 0 && grownKB < kModestGrowthKB, qPrintable(QStringLiteral("grew by %1 KB").arg(grownKB)));
        QCOMPARE(helptest::splitLine(lines.at(3)), pictures);
    }

    void openBoundedChild_data() { cases(); }
    void openBoundedChild()
    {
        const QString out = vttest::childOutput();
        if (out.isEmpty())
            QSKIP("runs only as a child process");
        QFETCH(QString, file);
        const QString dir = QFileInfo(out).path();
        const QString target = file.startsWith(QLatin1Char('/')) ? file : dir + QLatin1Char('/') + file;
        ModalAnswers answers;
        auto* window = new HelpMainWindow;
        window->resize(600, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        // A runaway read ends the child (an allocation refused) instead of taking the machine's memory.
        vttest::limitAddressSpace(qint64(512) << 20);
        resetPeak();
        const qint64 before = statusKB("VmRSS");
        window->openCommandLine({target}, false);
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        const QStringList pictures = helptest::pictures(window->browserPane()->document());
        const qint64 grown = statusKB("VmHWM") - before;
        const int topics = window->contentsPane()->treeView()->topLevelItemCount()
            + (window->contentsPane()->treeView()->topLevelItemCount() > 0
                    ? window->contentsPane()->treeView()->topLevelItem(0)->childCount()
                    : 0);
        delete window;
        QFile result(out);
        QVERIFY(result.open(QIODevice::WriteOnly));
        result.write(answers.messages.join(QLatin1Char('|')).toUtf8() + '\n' + QByteArray::number(topics) + '\n'
            + QByteArray::number(grown) + '\n' + pictures.join(QLatin1Char('|')).toUtf8());
    }

    // A page whose pictures are a device, a FIFO, a folder and a file too large is printed as it is
    // shown, with the placeholders: the printed copy reads none of those files.
    void printBounded()
    {
        const QString out = d + QStringLiteral("/out-print");
        QFile::remove(out);
        QVERIFY(vttest::runChildTest(QStringLiteral("printBoundedChild"), out, false));
        QFile result(out);
        QVERIFY2(result.open(QIODevice::ReadOnly), "the child wrote nothing");
        const QList<QByteArray> lines = result.readAll().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QByteArray("1"));
        QVERIFY2(lines.at(1).toLongLong() < kModestGrowthKB, lines.at(1).constData());
        QVERIFY(QFileInfo(d + QStringLiteral("/pictures.pdf")).size() > 0);
    }

    void printBoundedChild()
    {
        const QString out = vttest::childOutput();
        if (out.isEmpty())
            QSKIP("runs only as a child process");
        const QString dir = QFileInfo(out).path();
        ModalAnswers answers;
        HelpMainWindow window;
        window.openCommandLine({dir + QStringLiteral("/pictures.cnt")}, false);
        QCOMPARE(helptest::pictures(window.browserPane()->document()).size(), 5);
        vttest::limitAddressSpace(qint64(512) << 20);
        resetPeak();
        const qint64 before = statusKB("VmRSS");
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir + QStringLiteral("/pictures.pdf"));
        const int pages = window.printPage(&printer);
        const qint64 grown = statusKB("VmHWM") - before;
        QFile result(out);
        QVERIFY(result.open(QIODevice::WriteOnly));
        result.write(QByteArray::number(pages) + '\n' + QByteArray::number(grown));
    }

    // The bounds come from the settings, kept within their range.
    void settingsWithinRange()
    {
        QCOMPARE(HelpLimits::getTextFileBytes(), HelpLimits::defaultTextFileBytes);
        QCOMPARE(HelpLimits::getPageBytes(), HelpLimits::defaultPageBytes);
        QCOMPARE(HelpLimits::getPictureBytes(), HelpLimits::defaultPictureBytes);
        QCOMPARE(HelpLimits::getPageDepth(), HelpLimits::defaultPageDepth);
        QSettings settings;
        settings.setValue(QStringLiteral("/HelpLimits/textFileBytes"), 100000);
        settings.setValue(QStringLiteral("/HelpLimits/pageBytes"), -5);
        settings.setValue(QStringLiteral("/HelpLimits/pictureBytes"), QStringLiteral("1e30"));
        settings.setValue(QStringLiteral("/HelpLimits/pageDepth"), 1);
        QCOMPARE(HelpLimits::getTextFileBytes(), qint64(100000));
        QCOMPARE(HelpLimits::getPageBytes(), HelpLimits::leastBytes);
        QCOMPARE(HelpLimits::getPictureBytes(), HelpLimits::defaultPictureBytes);
        QCOMPARE(HelpLimits::getPageDepth(), HelpLimits::leastDepth);
        settings.setValue(QStringLiteral("/HelpLimits/pageDepth"), 1 << 30);
        QCOMPARE(HelpLimits::getPageDepth(), HelpLimits::mostDepth);

        // A contents file larger than the bound set is refused with it.
        settings.setValue(QStringLiteral("/HelpLimits/textFileBytes"), 4096);
        const QString name = writeFile(d, QStringLiteral("five.cnt"), QString(5000, QLatin1Char('a')));
        QStringList lines;
        QString reason;
        bool refused = false;
        QVERIFY(!HelpTextFile::readLines(name, &lines, &reason, &refused));
        QVERIFY(refused);
        QCOMPARE(reason, QStringLiteral("File too large (4.883 KB; at most 4 KB are read)"));
        settings.remove(QStringLiteral("/HelpLimits"));
        QVERIFY(HelpTextFile::readLines(name, &lines, &reason, &refused));
        QCOMPARE(lines, QStringList({QString(5000, QLatin1Char('a'))}));
    }

    // How deeply a page nests, as the layout's reader builds it: a bound of 4 levels.
    void nesting_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("result");
        const int within = HelpPageNesting::Within;
        const int deeper = HelpPageNesting::Deeper;
        const int unclear = HelpPageNesting::Unclear;
        auto nest = [](const QByteArray& open, const QByteArray& close, int n) {
            return open.repeated(n) + "x" + close.repeated(n);
        };
        QTest::newRow("flat") << QByteArray("<html><body><p>a</p><p>b</p></body></html>") << within;
        QTest::newRow("4 levels") << nest("<div>", "</div>", 4) << within;
        QTest::newRow("5 levels") << nest("<div>", "</div>", 5) << deeper;
        QTest::newRow("5 levels, capitals and attributes")
            << nest("<DIV class=\"a>b\" id='c'>", "</Div >", 5) << deeper;
        QTest::newRow("elements one after the other") << QByteArray("<b>x</b>").repeated(100) << within;
        QTest::newRow("unclosed paragraphs") << QByteArray("<p>x").repeated(100) << within;
        QTest::newRow("unclosed items") << QByteArray("<ul>") + QByteArray("<li>x").repeated(100) + "</ul>" << within;
        // The reader ends an item only at the next item that would nest right in it: an item in a
        // paragraph of the item before nests.
        QTest::newRow("unclosed items holding paragraphs")
            << QByteArray("<ul>") + QByteArray("<li><p>x").repeated(100) + "</ul>" << deeper;
        QTest::newRow("a paragraph ends the inline elements in the one before")
            << QByteArray("<p><b><i>x").repeated(100) << within;
        QTest::newRow("a paragraph in a block of a paragraph nests") << QByteArray("<p><div>x").repeated(5) << deeper;
        QTest::newRow("empty elements") << QByteArray("<br><img src=a.png><hr/><span/>").repeated(50) << within;
        QTest::newRow("tables in tables") << nest("<table><tr><td>", "</td></tr></table>", 5) << deeper;
        QTest::newRow("cells without rows") << QByteArray("<td>x").repeated(100) << within;
        QTest::newRow("rows without tables") << QByteArray("<div><tr>x").repeated(100) << within;
        QTest::newRow("cells of a table without rows") << "<table>" + QByteArray("<td>x").repeated(100) << within;
        QTest::newRow("definitions and heads of tables outside theirs")
            << QByteArray("<div><dd><div><dt><div><th><div><thead><div><caption>").repeated(20) << within;
        QTest::newRow("unclosed elements") << QByteArray("<span>x").repeated(5) << deeper;
        QTest::newRow("end tags that match nothing") << QByteArray("<div></b>").repeated(5) << deeper;
        QTest::newRow("end tags of the next kind") << QByteArray("<b><i></b>").repeated(5) << within;
        QTest::newRow("end tag with a blank before its name") << QByteArray("<div>x</ div>").repeated(5) << deeper;
        QTest::newRow("end tag without a name") << QByteArray("<div></>").repeated(5) << deeper;
        QTest::newRow("quoted end tag") << QByteArray("<div></\"div\">").repeated(100) << within;
        QTest::newRow("blank before the name") << QByteArray("< div>").repeated(5) << deeper;
        QTest::newRow("quoted name") << QByteArray("<\"div\">").repeated(5) << deeper;
        QTest::newRow("unknown elements") << QByteArray("<input><foo x=1>").repeated(3) << deeper;
        QTest::newRow("unknown elements closed") << QByteArray("<foo>x</foo><input/>").repeated(100) << within;
        QTest::newRow("a lone quote in an unquoted value")
            << QByteArray("<a href=x\"y>") + QByteArray("<div>").repeated(5) << deeper;
        QTest::newRow("a quote that begins a value") << QByteArray("<a href=\"x>") + QByteArray("<div>").repeated(5)
                                                     << within;
        QTest::newRow("an escaped single quote") << QByteArray("<a href='x\\'>") + QByteArray("<div>").repeated(5)
                                                 << within;
        QTest::newRow("a slash in an unquoted value") << QByteArray("<div a=b/c>").repeated(5) << deeper;
        QTest::newRow("a slash at the end of an unquoted value") << QByteArray("<div a=b/>").repeated(100) << within;
        QTest::newRow("a slash in a quoted value") << QByteArray("<div a=\"b/\">").repeated(5) << deeper;
        QTest::newRow("in a comment") << "<!--" + nest("<div>", "</div>", 10) + "-->" << within;
        QTest::newRow("comment not closed") << "<div><!--" + QByteArray("<div>").repeated(10) << within;
        QTest::newRow("in a CDATA section") << "<![CDATA[" + QByteArray("<div>").repeated(10) + "]]>" << deeper;
        QTest::newRow("in a script") << "<script>" + QByteArray("<div>").repeated(10) + "</script>" << deeper;
        QTest::newRow("in a style sheet") << "<style>" + QByteArray("<b>").repeated(10) + "</style>" << deeper;
        QTest::newRow("text with angles") << QByteArray("a < b and 1<2, <3> <<< ").repeated(20) << within;
        QTest::newRow("doctype") << QByteArray("<!DOCTYPE html><?xml version=\"1.0\"?><html>x</html>") << within;
        // The reader opens the fifth element although its tag never ends.
        QTest::newRow("cut short") << QByteArray("<div><div><div><div><div class=\"") << deeper;
        QTest::newRow("cut short at four") << QByteArray("<div><div><div><div class=\"") << within;
        // The end tag of a picture brings back the element that held it.
        QTest::newRow("a picture's end tag") << QByteArray("<div><img></div></img>").repeated(5) << deeper;
        QTest::newRow("a line break's end tag after two") << QByteArray("<div><br></div></div></br>").repeated(5)
                                                          << deeper;
        QTest::newRow("a rule's end tag after text") << QByteArray("<div><hr></div> </hr>").repeated(5) << deeper;
        QTest::newRow("a picture's end tag after an inline element and a blank")
            << QByteArray("<b><br></b> </br></b></br>").repeated(100) << within;
        QTest::newRow("a picture's end tag where nothing was closed")
            << QByteArray("<div><img></img>x</div>").repeated(100) << within;
        // Style sheets decide whether the blank after the comment is text: whether the end tag of
        // the line break brings back the bold element cannot be told.
        QTest::newRow("a line break's end tag after a comment and a blank")
            << QByteArray("<b><br></b><!-- --> </br></b></br>").repeated(3) << unclear;
        QTest::newRow("entities in a name") << QByteArray("<d&#105;v>x</d&#105;v>") << unclear;
        QTest::newRow("elements in the head") << QByteArray("<head><p><b>").repeated(5) << deeper;
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe")
                + QByteArray(reinterpret_cast<const char*>(QStringLiteral("<div><div><div><div><div>x").utf16()), 52)
                                << deeper;
    }
    void nesting()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, result);
        QCOMPARE(int(HelpPageNesting::measure(HelpLimits::getPageText(page), 4)), result);
    }
};

VT_TEST_MAIN(TestHelpLimits)
#include "tst_helplimits.moc"
