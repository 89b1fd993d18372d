// The about box: its form, placeholders, setters, re-translation and the OK button.

#include "HkAbout.h"
#include "VtTest.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

// Exercises the about dialog from outside, through its public widgets and setters. Each test
// builds its own HkAbout on the stack, so no state passes from one test to the next. The expected
// path is placeholder texts after construction, real texts once the setters run, and placeholders
// again after a language change. QtTest feeds setters() from the rows of setters_data(), while
// screenshot() skips itself unless its environment variable names a folder.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void newBoxShowsPlaceholders();
    void form();
    void setters_data();
    void setters();
    void retranslateRestoresPlaceholders();
    void contactLinesAreNeutral();
    void okAccepts();
    void screenshot();
};

void TestAbout::newBoxShowsPlaceholders()
{
    HkAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.objectName(), QStringLiteral("About"));
    QCOMPARE(about.m_productName->text(), QStringLiteral("name"));
    QCOMPARE(about.m_productVersion->text(), QStringLiteral("version"));
    QCOMPARE(about.m_productCopyright->text(), QStringLiteral("copyright"));
    QCOMPARE(about.productGB->title(), QStringLiteral("Product"));
    QCOMPARE(about.ok_button->text(), QStringLiteral("&Ok"));
    // Qt derives this shortcut from the ampersand in the text. Setting a text without one would
    // clear the shortcut too.
    QCOMPARE(about.ok_button->shortcut(), QKeySequence(QStringLiteral("Alt+O")));
    QVERIFY(!about.isModal());

    HkAbout named(nullptr, "aboutVantorel");
    QCOMPARE(named.objectName(), QStringLiteral("aboutVantorel"));
    QVERIFY(qobject_cast<About*>(&named));
    // inherits() compares meta-object class names, so HkAbout needs its own Q_OBJECT to pass this
    // check.
    QVERIFY(named.inherits("HkAbout"));
    QVERIFY(named.inherits("About"));
}

void TestAbout::form()
{
    HkAbout about;
    QCOMPARE(about.size(), QSize(450, 450));
    // Equal minimum and maximum sizes make the dialog fixed, which the absolute geometries below
    // depend on.
    QCOMPARE(about.minimumSize(), QSize(450, 450));
    QCOMPARE(about.maximumSize(), QSize(450, 450));
    QCOMPARE(about.ok_button->geometry(), QRect(170, 410, 82, 27));
    QCOMPARE(about.m_productLogo->geometry(), QRect(22, 221, 100, 100));
    // By these numbers the rows stack without touching: 220 + 110 = 330, then 340 + 50 = 390, then
    // the button from 410 to 437, inside 450.
    QCOMPARE(about.productGB->geometry(), QRect(140, 220, 300, 110));
    QCOMPARE(about.m_productName->geometry(), QRect(11, 20, 280, 28));
    QCOMPARE(about.m_productName->font().pointSize(), 16);
    QCOMPARE(about.m_productVersion->font().weight(), QFont::Bold);
    QCOMPARE(about.m_productCopyright->font().weight(), QFont::Bold);
    QCOMPARE(about.layout13->geometry(), QRect(20, 340, 420, 50));
    // The arguments are row, then column.
    QCOMPARE(about.gridLayout->itemAtPosition(0, 0)->widget(), about.web_2);
    QCOMPARE(about.gridLayout->itemAtPosition(0, 1)->widget(), about.textLabel9_2);
    QCOMPARE(about.gridLayout->itemAtPosition(1, 0)->widget(), about.textLabel7_2);
    QCOMPARE(about.gridLayout->itemAtPosition(1, 1)->widget(), about.textLabel10_2);

    QCOMPARE(Ui_About::qt_get_icon(0).size(), QSize(479, 353));
    QVERIFY(Ui_About::qt_get_icon(1).isNull());
    QVERIFY(!about.pixmapLabel->pixmap().isNull());
}

void TestAbout::setters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("years");

    QTest::newRow("filled") << "Vantorel"
                            << "4.3"
                            << "2006-2010";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // Outer blanks must survive, so the setters may not trim their input.
    QTest::newRow("blanks kept") << " x "
                                 << " 1 "
                                 << " y ";
}

void TestAbout::setters()
{
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, years);

    HkAbout about;
    about.setProductYears(years);
    about.setProductName(name);
    about.setProductVersion(version);
    // With the empty row the title still ends in the blank after "About".
    QCOMPARE(about.windowTitle(), QStringLiteral("About ") + name);
    QCOMPARE(about.m_productName->text(), name);
    QCOMPARE(about.m_productVersion->text(), QStringLiteral("Version      ") + version);
    QCOMPARE(about.m_productCopyright->text(), QStringLiteral("Copyright   ") + years);

    // The logo is neither square nor as large as its 100 x 100 label, so an unchanged 64 x 48
    // shows that the pixmap was not scaled.
    QPixmap logo(64, 48);
    logo.fill(Qt::darkCyan);
    about.setProductLogo(logo);
    QCOMPARE(about.m_productLogo->pixmap().size(), QSize(64, 48));
}

void TestAbout::retranslateRestoresPlaceholders()
{
    HkAbout about;
    about.setProductName(QStringLiteral("Vantorel"));
    about.setProductVersion(QStringLiteral("4.3"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the texts can be checked right after it. A language change
    // discards what the setters wrote, so a caller has to set the product texts again.
    QApplication::sendEvent(&about, &change);
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.m_productName->text(), QStringLiteral("name"));
    QCOMPARE(about.m_productVersion->text(), QStringLiteral("version"));
}

void TestAbout::contactLinesAreNeutral()
{
    HkAbout about;
    // Matches web prefixes, an at sign, or a digit followed by at least six digits, blanks,
    // brackets, slashes or hyphens. "555-1234" is caught, "4.3" is not.
    const QRegularExpression address(QStringLiteral(R"((https?:|www\.|@|\+?\d[\d ()/-]{6,}))"));
    for (QLabel* line : {about.web_2, about.textLabel9_2, about.textLabel7_2, about.textLabel10_2}) {
        // An empty label would pass the pattern check without proving anything.
        QVERIFY(!line->text().isEmpty());
        QVERIFY2(!address.match(line->text()).hasMatch(), qPrintable(line->text()));
    }
}

void TestAbout::okAccepts()
{
    HkAbout about;
    // exec() blocks in its own event loop, so the click is queued beforehand and runs once that
    // loop starts.
    QTimer::singleShot(0, about.ok_button, &QPushButton::click);
    QCOMPARE(about.exec(), int(QDialog::Accepted));
}

// Under a real display (scripts/screenshots-tools.sh) saves a picture of the about box.
void TestAbout::screenshot()
{
    const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("set VT_SCREENSHOT_DIR to take a screenshot");
    HkAbout about;
    QPixmap logo(96, 96);
    // A new pixmap has undefined contents until it is filled.
    logo.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the dialog.
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x3f, 0x6f, 0xb5));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(4, 4, 88, 88), 16, 16);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(56);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(4, 4, 88, 88), Qt::AlignCenter, QStringLiteral("V"));
    }
    about.setProductLogo(logo);
    about.setProductName(QStringLiteral("Vantorel"));
    about.setProductVersion(QStringLiteral("4.3.0"));
    about.setProductYears(QStringLiteral("2006-2026"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::qWait(300);
    QVERIFY(about.grab().save(dir + QStringLiteral("/about.png")));
}

VT_TEST_MAIN(TestAbout)
#include "tst_about.moc"
