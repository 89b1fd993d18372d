// The help browser: history and its signals, links that are not pages, pictures and styles.

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpMainWindow.h"
#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>

using helptest::ModalAnswers;
using helptest::UrlCatcher;
using helptest::writeFile;
using helptest::writePage;

namespace {

// Records the browser's signals in the order they come, as "name:0" or "name:1".
class SignalLog
{
public:
    explicit SignalLog(HelpBrowser* b)
    {
        auto add = [this, b](void (HelpBrowser::*signal)(bool), const char* name) {
            QObject::connect(b, signal, &context, [this, name](bool v) {
                lines << QString::fromLatin1(name) + QLatin1Char(':') + QLatin1Char(v ? '1' : '0');
            });
        };
        add(&HelpBrowser::sourceEmpty, "empty");
        add(&HelpBrowser::backEnabled, "back");
        add(&HelpBrowser::forwardEnabled, "forward");
        add(&HelpBrowser::upEnabled, "up");
        add(&HelpBrowser::homeEnabled, "home");
        add(&HelpBrowser::syncEnabled, "sync");
    }
    QStringList take()
    {
        QStringList out = lines;
        lines.clear();
        return out;
    }
    QStringList lines;
    QObject context;
};

QStringList seq(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestHelpBrowser : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString d;
    QString cnt;

    QString page(const char* name) const { return d + QLatin1Char('/') + QLatin1String(name); }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
        QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));
        d = QFileInfo(tmp.path()).canonicalFilePath();
        writePage(d, QStringLiteral("a.html"),
            QStringLiteral("Page A <a href=\"b.html\">to B</a> <a name=\"x\">x</a>"));
        writePage(d, QStringLiteral("b.html"), QStringLiteral("Page B"));
        writePage(d, QStringLiteral("c.html"), QStringLiteral("Page C <pre>code</pre>"));
        writeFile(d, QStringLiteral("empty.html"), QString());
        cnt = writeFile(
            d, QStringLiteral("help.cnt"), QStringLiteral(":title=Guide\nA=a.html\n B=b.html\nC=c.html\n"));
        for (const QSize size : {QSize(500, 200), QSize(300, 200)}) {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(
                d + (size.width() == 500 ? QStringLiteral("/wide.png") : QStringLiteral("/small.png"))));
        }
    }

    void init() { QSettings().remove(QStringLiteral("HelpMainWindow")); }

    void history()
    {
        HelpMainWindow w;
        w.insertContents(cnt);
        HelpBrowser* b = w.browserPane();
        QCOMPARE(b->getCurrentLink()->file, page("a.html"));
        QCOMPARE(b->getHomeLink(), b->getCurrentLink());
        QCOMPARE(w.windowTitle(), QStringLiteral("On-line Help: Guide"));
        SignalLog log(b);

        b->setSource(page("b.html"));
        QCOMPARE(log.take(), seq("back:1 forward:0 empty:0 up:1 home:1 sync:1"));
        b->setSource(page("c.html"));
        QCOMPARE(log.take(), seq("back:1 forward:0 empty:0 up:0 home:1 sync:1"));
        b->backward();
        QCOMPARE(b->getCurrentLink()->file, page("b.html"));
        QCOMPARE(log.take(), seq("empty:0 up:1 home:1 sync:1 back:1 forward:1"));
        b->backward();
        QCOMPARE(b->getCurrentLink()->file, page("a.html"));
        QCOMPARE(log.take(), seq("empty:0 up:0 home:0 sync:1 back:0 forward:1"));
        b->backward();
        QCOMPARE(log.take(), QStringList());
        b->forward();
        QCOMPARE(b->getCurrentLink()->file, page("b.html"));
        QCOMPARE(log.take(), seq("empty:0 up:1 home:1 sync:1 back:1 forward:1"));

        // A new page clears the forward list; the same file again changes nothing.
        b->setSource(page("c.html"));
        QCOMPARE(log.take(), seq("back:1 forward:0 empty:0 up:0 home:1 sync:1"));
        b->setSource(page("c.html"));
        QCOMPARE(log.take(), QStringList());
        QVERIFY(b->forwardHistory().isEmpty());

        // The same file with an anchor is another page, shown by no tree item; the title stays.
        w.setHelpCaption(QStringLiteral("Kept"));
        b->setSource(page("c.html#x"));
        QCOMPARE(log.take(), seq("back:1 forward:0 empty:0 up:0 home:1 sync:0"));
        QVERIFY(!b->getCurrentLink()->listItem);
        QCOMPARE(w.windowTitle(), QStringLiteral("On-line Help: Kept"));
        QCOMPARE(b->backHistory().size(), 3);

        // Home does not record the page it leaves.
        b->home();
        QCOMPARE(b->getCurrentLink()->file, page("a.html"));
        QCOMPARE(log.take(), seq("forward:0 forward:0 empty:0 up:0 home:0 sync:1"));
        QCOMPARE(b->backHistory().size(), 3);

        // Clearing forgets the history and leaves the page.
        b->clearLinks();
        QCOMPARE(log.take(), seq("back:0 forward:0 home:0 sync:0"));
        QVERIFY(!b->getCurrentLink());
        QVERIFY(b->toPlainText().contains(QStringLiteral("Page A")));
        b->home();
        QCOMPARE(log.take(), QStringList());

        // The first page after clearing is the new home.
        b->setSource(page("b.html"));
        QCOMPARE(log.take(), seq("forward:0 empty:0 up:1 home:0 sync:1"));
    }

    void followedLinks()
    {
        HelpMainWindow w;
        w.insertContents(cnt);
        HelpBrowser* b = w.browserPane();
        emit b->anchorClicked(QUrl::fromLocalFile(page("b.html")));
        QCOMPARE(b->getCurrentLink()->file, page("b.html"));
        QVERIFY(b->toPlainText().contains(QStringLiteral("Page B")));
        b->backward();
        QVERIFY(b->toPlainText().contains(QStringLiteral("Page A")));
    }

    void emptyLinkAndEmptyPage()
    {
        HelpMainWindow w;
        w.insertContents(cnt);
        HelpBrowser* b = w.browserPane();
        SignalLog log(b);
        b->setSource(QString());
        QCOMPARE(log.take(), seq("empty:1"));
        QVERIFY(b->document()->isEmpty());
        QCOMPARE(b->getCurrentLink()->file, page("a.html"));

        // An empty or missing page is recorded like any other and reported empty.
        b->setSource(page("empty.html"));
        QCOMPARE(log.take(), seq("back:1 forward:0 empty:1 up:0 home:1 sync:0"));
        b->setSource(page("missing.html"));
        QCOMPARE(log.take(), seq("back:1 forward:0 empty:1 up:0 home:1 sync:0"));

        // Coming back to a page shown before shows it again.
        b->setSource(page("a.html"));
        QVERIFY(b->toPlainText().contains(QStringLiteral("Page A")));
        b->setSource(QString());
        b->backward();
        QCOMPARE(b->getCurrentLink()->file, page("missing.html"));
        QVERIFY(b->document()->isEmpty());
        b->forward();
        QVERIFY(b->toPlainText().contains(QStringLiteral("Page A")));
    }

    void linksThatAreNotPages_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("openerWorks");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("dealtWith");
        const QString error
            = QStringLiteral("Load help file error: On-line Help can display local file only.");
        QTest::newRow("http") << QStringLiteral("http://example.org/a") << true
                              << QStringList({QStringLiteral("http://example.org/a")}) << QStringList()
                              << true;
        QTest::newRow("https with blanks")
            << QStringLiteral(" https://example.org/b?q=1 ") << true
            << QStringList({QStringLiteral("https://example.org/b?q=1")}) << QStringList() << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/c") << true
                             << QStringList({QStringLiteral("ftp://example.org/c")}) << QStringList() << true;
        QTest::newRow("capital scheme is a page")
            << QStringLiteral("HTTP://example.org/d") << true << QStringList() << QStringList() << false;
        QTest::newRow("file scheme stays")
            << QStringLiteral("file:///etc/hostname") << true << QStringList() << QStringList() << false;
        QTest::newRow("option-like link")
            << QStringLiteral("--help") << true << QStringList() << QStringList() << false;
        QTest::newRow("picture that cannot be read")
            << QStringLiteral("missing.png") << true << QStringList() << QStringList({error}) << true;
        QTest::newRow("desktop fails")
            << QStringLiteral("http://example.org/e") << false
            << QStringList({QStringLiteral("http://example.org/e")}) << QStringList({error}) << true;
    }

    void linksThatAreNotPages()
    {
        QFETCH(QString, link);
        QFETCH(bool, openerWorks);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, messages);
        QFETCH(bool, dealtWith);
        HelpMainWindow w;
        w.insertContents(cnt);
        HelpBrowser* b = w.browserPane();
        ModalAnswers answers;
        UrlCatcher urls(openerWorks);
        SignalLog log(b);
        b->setSource(link);
        QCOMPARE(urls.urls, opened);
        QCOMPARE(answers.messages, messages);
        if (dealtWith) {
            QCOMPARE(log.take(), QStringList());
            QCOMPARE(b->getCurrentLink()->file, page("a.html"));
            QVERIFY(b->toPlainText().contains(QStringLiteral("Page A")));
        } else {
            QVERIFY(b->document()->isEmpty());
            QCOMPARE(b->getCurrentLink()->file, link);
        }
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("limited");
        QTest::newRow("wider than the window") << QStringLiteral("wide.png") << true;
        QTest::newRow("fits") << QStringLiteral("small.png") << false;
    }

    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, limited);
        HelpMainWindow w;
        w.insertContents(cnt);
        HelpBrowser* b = w.browserPane();
        QString title;
        QSize size;
        QSize picture;
        ModalAnswers answers(QMessageBox::Ok, [&](QDialog* dialog) {
            title = dialog->windowTitle();
            size = dialog->size();
            auto* label = qobject_cast<QLabel*>(dialog->findChild<QScrollArea*>()->widget());
            picture = label->pixmap().size();
            return int(QDialog::Accepted);
        });
        SignalLog log(b);
        b->setSource(page(name.toLatin1().constData()));
        QCOMPARE(answers.dialogs, 1);
        QCOMPARE(title, page(name.toLatin1().constData()));
        QCOMPARE(size == QSize(400, 300), limited);
        QCOMPARE(picture, QImage(page(name.toLatin1().constData())).size());
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(b->getCurrentLink()->file, page("a.html"));
    }

    void styles()
    {
        HelpMainWindow w;
        w.insertContents(cnt);
        HelpBrowser* b = w.browserPane();
        b->setSource(page("c.html"));
        QSignalSpy reloads(b->document(), &QTextDocument::contentsChanged);

        b->setFontFixedFamily(b->getFontFixedFamily());
        QCOMPARE(reloads.count(), 0);
        b->setFontFixedFamily(QStringLiteral("Some Fixed"));
        QVERIFY(reloads.count() > 0);
        QCOMPARE(b->getFontFixedFamily(), QStringLiteral("Some Fixed"));
        QVERIFY(b->document()->defaultStyleSheet().contains(QStringLiteral("'Some Fixed'")));
        QVERIFY(b->toPlainText().contains(QStringLiteral("Page C")));

        b->setLinkColor(QColor(0x12, 0x34, 0x56));
        QCOMPARE(b->getLinkColor(), QColor(0x12, 0x34, 0x56));
        QVERIFY(b->document()->defaultStyleSheet().contains(QStringLiteral("#123456")));
        b->setLinkUnderline(false);
        QVERIFY(!b->getLinkUnderline());
        QVERIFY(b->document()->defaultStyleSheet().contains(QStringLiteral("text-decoration: none")));

        b->setFontFamily(QStringLiteral("Some Family"));
        QCOMPARE(b->getFontFamily(), QStringLiteral("Some Family"));
        b->setFontSize(17);
        QCOMPARE(b->getFontSize(), 17);
        QVERIFY(b->document()->defaultStyleSheet().contains(QStringLiteral("17pt")));
        QCOMPARE(b->getCurrentLink()->file, page("c.html"));
    }
};

VT_TEST_MAIN(TestHelpBrowser)
#include "tst_helpbrowser.moc"
