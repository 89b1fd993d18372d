// What one page and one contents tree may take, as hkHelp meets them on its command line: files each
// within its own bound that add up (a table of 400,000 cells, a page of 8 MB with a style sheet of
// 7 MB, a style sheet or picture named again under other query strings, tables nested deep, a long
// word, a long list, contents files naming each other many times over, a million topics or
// keywords). Each case runs in a child process of bounded address space, started as the program
// starts: the window comes up before anything is read, the viewer tells why it stops in a message
// within seconds, what it takes stays bounded, and a page within the bounds is shown whole. Also
// the layout work that the page measure counts.

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpLimits.h"
#include "HelpMainWindow.h"
#include "HelpPageNesting.h"
#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWindow>

using helptest::ModalAnswers;
using helptest::writeFile;

namespace {

// How long the window and the end of the opening may take at most: the cases took minutes before
// they were bounded, and take about a second now.
const qint64 kWindowMs = 5000;
const qint64 kDoneMs = 20000;

// Writes `bytes` to a file of the folder; returns its path.
QString writeBytes(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

// Notes when the window is first exposed and whether anything had been read by then.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(HelpMainWindow* window, const QElapsedTimer* clock)
        : window(window)
        , clock(clock)
    { }

    qint64 ms = -1;
    bool emptyThen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (ms < 0 && event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            ms = clock->elapsed();
            emptyThen = window->contentsItemList().empty() && window->browserPane()->document()->isEmpty();
        }
        return false;
    }

private:
    HelpMainWindow* window;
    const QElapsedTimer* clock;
};

} // namespace

class TestHelpWork : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString d;

    // The cases: the contents file hkHelp is given, the messages it shows (%1 stands for the fixture
    // folder), the pictures of the page shown, and how far its resident size may grow.
    static void cases()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<int>("growthMB");
        const QStringList none;
        const QString page = QStringLiteral("Load help file error: '%1/%2.html' cannot be shown: %3");
        const auto refused = [&](const char* name, const QString& reason) {
            return QStringList({page.arg(QStringLiteral("%1"), QLatin1String(name), reason)});
        };
        const QString tooLong = QStringLiteral("Laying it out would take too long (%1)");
        QTest::newRow("a table of 2,000 rows of 200 cells")
            << "table.cnt"
            << refused("table", tooLong.arg("elements: 402003, table cells: 400000, characters: 400000"))
            << none << 40;
        QTest::newRow("a page of 8 MB with a style sheet of 7 MB")
            << "style.cnt" << refused("style", "The page's style sheets come to more than 1 MB") << none
            << 60;
        QTest::newRow("a style attribute of 7 MB")
            << "attribute.cnt" << refused("attribute", "The page's style sheets come to more than 1 MB")
            << none << 40;
        QTest::newRow("attributes of 7 MB")
            << "attributes.cnt"
            << refused(
                   "attributes", tooLong.arg("elements: 3, characters: 1, attributes: 7340032 characters"))
            << none << 40;
        QTest::newRow("tables nested 30 deep")
            << "nested.cnt"
            << refused(
                   "nested", tooLong.arg("elements: 92, table cells: 30, table nesting: 30, characters: 1"))
            << none << 40;
        QTest::newRow("a word of a million characters")
            << "word.cnt"
            << refused("word",
                   tooLong.arg("elements: 3, characters: 1000000, longest word: 1000000 characters, longest "
                               "paragraph: 1000000 characters"))
            << none << 40;
        QTest::newRow("a list of 20,000 items")
            << "list.cnt" << refused("list", tooLong.arg("elements: 20003, characters: 20000")) << none << 40;
        QTest::newRow("a style sheet of 7 MB")
            << "linked.cnt"
            << QStringList({"Load help file error: '%1/linked.html' is shown without its style sheet "
                            "'%1/big.css': The page's style sheets come to more than 1 MB"})
            << none << 40;
        QTest::newRow("100 links to a style sheet of 24 MB under query strings")
            << "links.cnt"
            << QStringList(
                   {"Load help file error: '%1/links.html' is shown without 100 of its style sheets, the "
                    "first '%1/huge.css?0': The page's style sheets come to more than 1 MB"})
            << none << 40;
        QTest::newRow("100 links to a style sheet of 200 KB under query strings")
            << "repeat.cnt"
            << QStringList(
                   {"Load help file error: '%1/repeat.html' is shown without 95 of its style sheets, the "
                    "first '%1/sheet.css?5': The page's style sheets come to more than 1 MB"})
            << none << 40;
        QStringList forty = {QStringLiteral("a picture")};
        for (int i = 1; i < 40; ++i)
            forty << QStringLiteral(
                "Picture not shown: The page's pictures come to more than 32000000 pixels");
        QTest::newRow("40 pictures of 5000 x 5000 under query strings")
            << "pictures.cnt" << QStringList() << forty << 150;
        QTest::newRow("one picture of 5000 x 5000 named 40 times")
            << "same.cnt" << QStringList() << QStringList(40, QStringLiteral("a picture")) << 150;
        QTest::newRow("contents naming a file 300 times that names one 300 times")
            << "multiply.cnt"
            << QStringList(
                   {"Load contents error: '%1/multiply.cnt' is read only in part: it names more than 1000 "
                    "contents and index files, each counted every time it is named."})
            << none << 60;
        QTest::newRow("a contents file of half a million topics")
            << "many.cnt"
            << QStringList(
                   {"Load contents error: '%1/many.cnt' is read only in part: it and the files it names "
                    "hold more than 50000 topics and keywords."})
            << none << 120;
        QTest::newRow("an index file of a million keywords")
            << "keywords.cnt"
            << QStringList(
                   {"Load contents error: '%1/keywords.cnt' is read only in part: it and the files it "
                    "names hold more than 50000 topics and keywords."})
            << none << 120;
        QTest::newRow("a contents file of 1.9 MB named ten times")
            << "padded.cnt"
            << QStringList(
                   {"Load contents error: '%1/padded.cnt' is read only in part: the contents and index "
                    "files it names come to more than 16 MB, each counted every time it is named."})
            << none << 60;
        QTest::newRow("a level jump in a file named 300 times")
            << "jumps.cnt" << QStringList({"Load contents error: '%1/jump.cnt' not a contents file."}) << none
            << 40;
        QTest::newRow("a page within the bounds")
            << "within.cnt" << QStringList() << QStringList(3, QStringLiteral("a picture")) << 60;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
        QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));
        // A child opens the fixtures of its parent, in the folder of the file it writes.
        if (!vttest::childOutput().isEmpty())
            return;
        QVERIFY(tmp.isValid());
        d = QFileInfo(tmp.path()).canonicalFilePath();
        const auto contents = [&](const char* name, const char* pageFile) {
            writeFile(
                d, QLatin1String(name), QStringLiteral(":title=T\nTopic=%1\n").arg(QLatin1String(pageFile)));
        };

        // A table of 2,000 rows of 200 cells: 4 MB.
        QByteArray row = "<tr>" + QByteArray("<td>x</td>").repeated(200) + "</tr>";
        writeBytes(d, QStringLiteral("table.html"),
            "<html><body><table>" + row.repeated(2000) + "</table></body></html>");
        contents("table.cnt", "table.html");

        // A page of 8 MB (the most a page may have) whose style element holds 7 MB of rules.
        QByteArray rules;
        for (int i = 0; rules.size() < (7 << 20); ++i)
            rules += ".c" + QByteArray::number(i) + " { color: red }\n";
        QByteArray style = "<html><head><style>" + rules + "</style></head><body>";
        style += QByteArray("<p class=c1>x</p>\n").repeated(((8 << 20) - style.size() - 14) / 18);
        style += "</body></html>";
        QVERIFY(style.size() <= (8 << 20));
        writeBytes(d, QStringLiteral("style.html"), style);
        contents("style.cnt", "style.html");

        // 7 MB of style in a style attribute, and of other attributes.
        writeBytes(d, QStringLiteral("attribute.html"),
            "<html><body><p style=\"" + QByteArray("color: red; ").repeated((7 << 20) / 12)
                + "\">x</p></body></html>");
        contents("attribute.cnt", "attribute.html");
        writeBytes(d, QStringLiteral("attributes.html"),
            "<html><body><p" + QByteArray(" a=b").repeated((7 << 20) / 4) + ">x</p></body></html>");
        contents("attributes.cnt", "attributes.html");

        // A page linking those 7 MB as a style sheet.
        writeBytes(d, QStringLiteral("big.css"), rules);
        writeFile(d, QStringLiteral("linked.html"),
            QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                           "href=\"big.css\"></head><body><p>x</p></body></html>"));
        contents("linked.cnt", "linked.html");

        // 100 links to a style sheet of 24 MB that takes no room on the disk, each under a query
        // string of its own; and to one of 200 KB, of which five fit in the bound.
        QFile huge(d + QStringLiteral("/huge.css"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(24) << 20));
        huge.close();
        writeBytes(d, QStringLiteral("sheet.css"),
            "p { color: blue }\n/*" + QByteArray(200 * 1024 - 24, '-') + "*/\n");
        QString links;
        QString repeated;
        for (int i = 0; i < 100; ++i) {
            links
                += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"huge.css?%1\">").arg(i);
            repeated
                += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"sheet.css?%1\">").arg(i);
        }
        writeFile(d, QStringLiteral("links.html"),
            QStringLiteral("<html><head>%1</head><body><p>x</p></body></html>").arg(links));
        contents("links.cnt", "links.html");
        writeFile(d, QStringLiteral("repeat.html"),
            QStringLiteral("<html><head>%1</head><body><p>x</p></body></html>").arg(repeated));
        contents("repeat.cnt", "repeat.html");

        // A picture of 5000 x 5000 pixels in a file of some kilobytes, named 40 times, under query
        // strings and under one name.
        QImage picture(5000, 5000, QImage::Format_Mono);
        picture.fill(0);
        QVERIFY(picture.save(d + QStringLiteral("/big.png")));
        QVERIFY(QFileInfo(d + QStringLiteral("/big.png")).size() < (1 << 20));
        QString queried;
        QString same;
        for (int i = 0; i < 40; ++i) {
            queried += QStringLiteral("<img src=\"big.png?%1\" width=\"50\" height=\"50\">").arg(i);
            same += QStringLiteral("<img src=\"big.png\" width=\"50\" height=\"50\">");
        }
        writeFile(d, QStringLiteral("pictures.html"),
            QStringLiteral("<html><body><p>%1</p></body></html>").arg(queried));
        contents("pictures.cnt", "pictures.html");
        writeFile(
            d, QStringLiteral("same.html"), QStringLiteral("<html><body><p>%1</p></body></html>").arg(same));
        contents("same.cnt", "same.html");

        // Tables nested 30 deep; a word of a million characters; a list of 20,000 items.
        writeFile(d, QStringLiteral("nested.html"),
            QStringLiteral("<html><body>%1x</body></html>")
                .arg(QStringLiteral("<table><tr><td>").repeated(30)));
        contents("nested.cnt", "nested.html");
        writeFile(d, QStringLiteral("word.html"),
            QStringLiteral("<html><body><p>%1</p></body></html>").arg(QString(1000000, QLatin1Char('w'))));
        contents("word.cnt", "word.html");
        writeFile(d, QStringLiteral("list.html"),
            QStringLiteral("<html><body><ol>%1</ol></body></html>")
                .arg(QStringLiteral("<li>x</li>").repeated(20000)));
        contents("list.cnt", "list.html");

        // Contents that name a second file 300 times, which names a third 300 times: 11 KB of files.
        QString top = QStringLiteral(":title=Multiply\n");
        QString second;
        for (int i = 0; i < 300; ++i) {
            top += QStringLiteral("S%1=second.cnt\n").arg(i);
            second += QStringLiteral("T%1=third.cnt\n").arg(i);
        }
        writeFile(d, QStringLiteral("multiply.cnt"), top);
        writeFile(d, QStringLiteral("second.cnt"), second);
        writeFile(d, QStringLiteral("third.cnt"), QStringLiteral(":index=third.idx\nA=a.html\nB=b.html\n"));
        writeFile(d, QStringLiteral("third.idx"), QStringLiteral("alpha=a.html\nbeta=b.html\n"));

        // Half a million topics, and a million keywords, each in a file of 2 MB (the most one may
        // have).
        writeBytes(d, QStringLiteral("many.cnt"), QByteArray("t=t\n").repeated(1 << 19));
        writeFile(d, QStringLiteral("keywords.cnt"), QStringLiteral(":index=keywords.idx\nA=a.html\n"));
        writeBytes(d, QStringLiteral("keywords.idx"), QByteArray("k\n").repeated(1 << 20));

        // A contents file of 1.9 MB named ten times.
        const QByteArray title = ":title=" + QByteArray(1900, 't') + "\n";
        writeBytes(d, QStringLiteral("padding.cnt"), "P=p.html\n" + title.repeated(1000));
        writeFile(d, QStringLiteral("padded.cnt"), QStringLiteral("Padding=padding.cnt\n").repeated(10));

        // A file with a level jump named 300 times is reported once.
        writeFile(d, QStringLiteral("jump.cnt"), QStringLiteral("A=a.html\n  B=b.html\n"));
        writeFile(d, QStringLiteral("jumps.cnt"), QStringLiteral("Jump=jump.cnt\n").repeated(300));

        // A page well within the bounds: a table of 1,000 cells, style rules, pictures.
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::darkGreen);
        QVERIFY(small.save(d + QStringLiteral("/small.png")));
        QString cells;
        for (int r = 0; r < 50; ++r)
            cells
                += QStringLiteral("<tr>%1</tr>\n").arg(QStringLiteral("<td class=c3>cell</td>").repeated(20));
        QString css;
        for (int i = 0; i < 100; ++i)
            css += QStringLiteral(".c%1 { color: #%2 }\n").arg(i).arg(i % 10, 6, 10, QLatin1Char('0'));
        writeFile(d, QStringLiteral("within.css"), css);
        writeFile(d, QStringLiteral("within.html"),
            QStringLiteral(
                "<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                "href=\"within.css\"><style>%1</style></head><body>"
                "<h1>Within</h1><p><img src=\"small.png\"> <img src=\"small.png?2\"> <img "
                "src=\"small.png\" width=\"100\" height=\"100\"></p><table>%2</table></body></html>")
                .arg(css, cells));
        contents("within.cnt", "within.html");
    }

    void init() { vttest::freshHome(); }

    // Each case in a child process of bounded address space, opened as the program opens it.
    void openBounded_data() { cases(); }
    void openBounded()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, pictures);
        QFETCH(int, growthMB);
        const QStringList lines = helptest::runRowInChild(QStringLiteral("openBoundedChild"), d);
        QVERIFY2(!lines.isEmpty(), "the child failed or wrote nothing");
        QCOMPARE(lines.size(), 8);
        QCOMPARE(helptest::splitLine(lines.at(0)), helptest::inFolder(messages, d));
        QVERIFY2(lines.at(1).toLongLong() <= HelpLimits::contentsEntries + 1,
            qPrintable(QStringLiteral("%1 entries").arg(lines.at(1))));
        const qint64 grownKB = lines.at(2).toLongLong();
        if (helptest::residentSizeTells()) {
            QVERIFY2(grownKB >= 0 && grownKB < qint64(growthMB) * 1024,
                qPrintable(QStringLiteral("grew by %1 KB").arg(grownKB)));
            // The whole process stays under 600 MB.
            QVERIFY2(lines.at(7).toLongLong() < 600 * 1024,
                qPrintable(QStringLiteral("%1 KB at most").arg(lines.at(7))));
        }
        QCOMPARE(helptest::splitLine(lines.at(3)), pictures);
        // The window was on the screen before anything was read, and soon.
        QCOMPARE(lines.at(5), QStringLiteral("1"));
        QVERIFY2(lines.at(4).toLongLong() >= 0 && lines.at(4).toLongLong() < kWindowMs * helptest::slowness(),
            qPrintable(QStringLiteral("window after %1 ms").arg(lines.at(4))));
        QVERIFY2(lines.at(6).toLongLong() < kDoneMs * helptest::slowness(),
            qPrintable(QStringLiteral("done after %1 ms").arg(lines.at(6))));
    }

    void openBoundedChild_data() { cases(); }
    void openBoundedChild()
    {
        const QString out = vttest::childOutput();
        if (out.isEmpty())
            QSKIP("runs only as a child process");
        QFETCH(QString, file);
        const QString target = QFileInfo(out).path() + QLatin1Char('/') + file;
        ModalAnswers answers;
        auto* window = new HelpMainWindow;
        window->resize(600, 400);
        window->winId(); // makes its window, to watch it from the start
        QElapsedTimer clock;
        ExposeWatch watch(window, &clock);
        window->windowHandle()->installEventFilter(&watch);
        QCoreApplication::processEvents();
        // A runaway ends the child (an allocation refused) instead of taking the machine's memory.
        // The bound is on the address space, of which threads reserve more than they use: what
        // the viewer takes is checked on its resident size.
        vttest::limitAddressSpace(qint64(1) << 30);
        helptest::resetPeak();
        const qint64 before = helptest::statusKB("VmRSS");
        clock.start();
        window->start({target}, false);
        QTRY_VERIFY_WITH_TIMEOUT(!window->contentsItemList().empty(), int(kDoneMs * helptest::slowness()));
        // The page laid out whole, and its pictures.
        window->browserPane()->document()->documentLayout()->documentSize();
        const QStringList pictures = helptest::pictures(window->browserPane()->document());
        const qint64 done = clock.elapsed();
        QCoreApplication::processEvents();
        const qint64 peak = helptest::statusKB("VmHWM");
        const qint64 grown = peak - before;
        const qint64 entries = qint64(window->contentsItemList().size() + window->indexItemList().size());
        delete window;
        QFile result(out);
        QVERIFY(result.open(QIODevice::WriteOnly));
        result.write(answers.messages.join(QLatin1Char('|')).toUtf8() + '\n' + QByteArray::number(entries)
            + '\n' + QByteArray::number(grown) + '\n' + pictures.join(QLatin1Char('|')).toUtf8() + '\n'
            + QByteArray::number(watch.ms) + '\n' + QByteArray(watch.emptyThen ? "1" : "0") + '\n'
            + QByteArray::number(done) + '\n' + QByteArray::number(peak));
    }

    // The layout work the page measure counts.
    void layoutWork_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<qint64>("elements");
        QTest::addColumn<qint64>("cells");
        QTest::addColumn<int>("tables");
        QTest::addColumn<qint64>("longestWord");
        QTest::addColumn<qint64>("layout");
        QTest::newRow("32 characters")
            << QByteArray(32, 'a') << qint64(0) << qint64(0) << 0 << qint64(32) << qint64(1);
        QTest::newRow("elements") << QByteArray("<b>x</b>").repeated(64) << qint64(64) << qint64(0) << 0
                                  << qint64(64) << qint64(66);
        QTest::newRow("a word of 5,120 characters")
            << QByteArray(5120, 'w') << qint64(0) << qint64(0) << 0 << qint64(5120) << qint64(160 + 100);
        QTest::newRow("words") << QByteArray("word ").repeated(1024) << qint64(0) << qint64(0) << 0
                               << qint64(4) << qint64(160);
        QTest::newRow("a no-break space keeps a word together")
            << QByteArray("word&nbsp;").repeated(1024) << qint64(0) << qint64(0) << 0 << qint64(5120)
            << qint64(100 + 160);
        QTest::newRow("blocks end words") << QByteArray("<p>word</p>").repeated(1024) << qint64(1024)
                                          << qint64(0) << 0 << qint64(4) << qint64(1024 + 128);
        // A table, its row and its cells, and the cells of a table in one of them at twice the work.
        QTest::newRow("cells") << QByteArray("<table><tr>") + QByteArray("<td></td>").repeated(10)
                + "</tr></table>"
                               << qint64(12) << qint64(10) << 1 << qint64(0) << qint64(2 + 40);
        QTest::newRow("cells of a nested table")
            << QByteArray("<table><tr><td><table><tr>") + QByteArray("<td></td>").repeated(10)
                + "</tr></table></td></tr></table>"
            << qint64(15) << qint64(11) << 2 << qint64(0) << qint64(1 + 1 + 4 + 1 + 2 + 2 * 40);
        QTest::newRow("a cell outside a table makes one")
            << QByteArray("<td>") << qint64(3) << qint64(1) << 1 << qint64(0) << qint64(2 + 4);
        // The n-th item of a list takes n / 128 more.
        QTest::newRow("a list") << "<ul>" + QByteArray("<li>").repeated(1024) + "</ul>" << qint64(1025)
                                << qint64(0) << 0 << qint64(0) << qint64(1025 + 4 * (255 * 256 / 2) / 32);
        QTest::newRow("two lists")
            << QByteArray("<ul>" + QByteArray("<li>").repeated(512) + "</ul>").repeated(2) << qint64(1026)
            << qint64(0) << 0 << qint64(0) << qint64(1026 + 2 * 4 * (127 * 128 / 2) / 32);
        // Attributes count as text does, laid out or not.
        QTest::newRow("attributes") << QByteArray("<table><tr><td><table><tr><td><b a=\"")
                + QByteArray(315, 'a') + "\">"
                                    << qint64(7) << qint64(2) << 2 << qint64(0)
                                    << qint64(1 + 1 + 4 + 1 + 2 + 8 + 2 + 320 / 32);
        QTest::newRow("hidden text") << QByteArray("<head><title>") + QByteArray(320, 't') + "</title></head>"
                                     << qint64(2) << qint64(0) << 0 << qint64(0) << qint64(2);
    }
    void layoutWork()
    {
        QFETCH(QByteArray, page);
        QFETCH(qint64, elements);
        QFETCH(qint64, cells);
        QFETCH(int, tables);
        QFETCH(qint64, longestWord);
        QFETCH(qint64, layout);
        HelpPageNesting::Work work;
        QCOMPARE(int(HelpPageNesting::measure(HelpLimits::getPageText(page), 256, &work)),
            int(HelpPageNesting::Within));
        QCOMPARE(work.elements, elements);
        QCOMPARE(work.tableCells, cells);
        QCOMPARE(work.tableDepth, tables);
        QCOMPARE(work.longestWord, longestWord);
        QCOMPARE(work.layout, layout);
    }

    // The rules of style elements: counted by "{" and ",", and refused past their bounds.
    void styleRules()
    {
        HelpPageNesting::Work work;
        HelpPageNesting::measure(u"<style>a, b { x: y } c { }</style><p>x</p>", 256, &work);
        QCOMPARE(work.styleRules, qint64(3));
        QCOMPARE(work.styleBytes, qint64(19));
        QVERIFY(HelpPageBudget::getPageProblem(work).isEmpty());
        work.styleRules = HelpLimits::pageStyleRules + 1;
        QCOMPARE(HelpPageBudget::getPageProblem(work),
            QStringLiteral("The page's style sheets hold more than 10000 rules"));
        work.styleRules = 1000;
        work.elements = 20001;
        QCOMPARE(HelpPageBudget::getPageProblem(work),
            QStringLiteral(
                "The page's style sheets would take too long to apply (1000 rules on 20001 elements)"));
    }
};

VT_TEST_MAIN(TestHelpWork)
#include "tst_helpwork.moc"
