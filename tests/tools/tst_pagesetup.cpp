// The page-setup dialog: paper list, preview sizes and margin rectangle at 72 dots per inch, unit
// conversions, colour mode and orientation, and reading the choices back.

#include "HkPageSetupDialog.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QRegularExpression>
#include <QTimer>

#include <unistd.h>

namespace {

// The preview is checked at 72 dots per inch: the offscreen platform gets a screen of that
// resolution before the application starts.
QString dpiConfigPath()
{
    // The process id keeps two runs at the same time from sharing one file. The constructor below
    // and cleanupTestCase() both build the name here, so the file that is written is the file that
    // is removed.
    return QDir::tempPath() + QStringLiteral("/vt-pagesetup-72dpi-%1.json").arg(qint64(::getpid()));
}

// The one global object of this type does its work in its constructor, which runs before main().
// That is early enough for QApplication to find QT_QPA_PLATFORM already changed; setting it from a
// test function would be too late. It uses only calls that need no application object.
struct FixedDpiScreen
{
    FixedDpiScreen()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // Only an unset platform or a plain "offscreen" is replaced. Another platform, or
        // offscreen with options of its own, stays as the caller chose it, and the cases with
        // fixed pixel numbers then skip themselves unless the resolution is 72 anyway.
        if (!platform.isEmpty() && platform != "offscreen")
            return;
        QFile config(dpiConfigPath());
        // Without the file the environment stays unchanged, so the run goes on at whatever
        // resolution the platform gives.
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        // logicalDpi and logicalBaseDpi are equal and dpr is 1, so no scale factor comes between
        // the dialog's pixels and those counted in the preview.
        config.write(R"({"screens":[{"name":"dpi72","x":0,"y":0,"width":1280,"height":900,)"
                     R"("logicalDpi":72,"logicalBaseDpi":72,"dpr":1}]})");
        // Closing flushes the text to disk, so the platform plugin reads a complete file when the
        // application starts.
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(dpiConfigPath()));
    }
} fixedDpiScreen;

// What the preview shows: its size, the drawn rectangle as x, y, width, height (the outline covers
// one pixel more than the width and height), and the outline's colour.
struct Preview
{
    QSize size;
    // Stays a null rectangle when the picture is white all over.
    QRect rect;
    // Stays an invalid colour when nothing is drawn, so it compares equal to neither red nor
    // black.
    QColor colour;
};

// Reads the result from the label's pixmap, not from the dialog's fields: each pixel that is not
// white counts as drawn, and the rectangle is the box around those pixels. This works as long as
// the outline is the only thing drawn on a white ground.
Preview preview(const HkPageSetupDialog& dialog)
{
    const QImage image = dialog.m_plabelPreview->pixmap().toImage();
    Preview p;
    p.size = image.size();
    // The limits start inside out, so the first drawn pixel sets all four of them. A right of -1
    // after the loops means that no pixel was drawn.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            if (px == qRgb(255, 255, 255))
                continue;
            // Each drawn pixel overwrites the last, so the colour is that of the lowest row's
            // rightmost one. That is enough for an outline in one colour.
            p.colour = QColor(px);
            left = qMin(left, x);
            top = qMin(top, y);
            right = qMax(right, x);
            bottom = qMax(bottom, y);
        }
    }
    // The differences are taken without adding 1, which gives back the width handed to the drawing
    // call: an outline over columns 7 to 52 has the width 45.
    if (right >= 0)
        p.rect = QRect(left, top, right - left, bottom - top);
    return p;
}

// Runs a list of steps on the dialog: "size:N" chooses paper item N as the user does, "set:N"
// calls setPageSize with the page size id of item N, "orient:N" and "color:N" call the setters,
// "click:landscape|portrait|gray|color" clicks a button, "unit:N" is setPageUnit.
void run(HkPageSetupDialog& dialog, const QString& steps)
{
    // Empty parts are skipped, so an empty string runs no step and leaves the dialog as it was
    // constructed.
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString op = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (op == QLatin1String("size")) {
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex(), so the signal is emitted by hand after the index is moved.
            // Without it the dialog's handler for a user's choice would not run.
            dialog.m_pcomboBoxPageSize->setCurrentIndex(arg.toInt());
            emit dialog.m_pcomboBoxPageSize->activated(arg.toInt());
        } else if (op == QLatin1String("set")) {
            dialog.setPageSize(HkPageSetupDialog::pageSizeId(arg.toInt()));
        } else if (op == QLatin1String("orient")) {
            // The number is the enum's value: 0 is portrait and 1 is landscape.
            dialog.setOrientation(QPageLayout::Orientation(arg.toInt()));
        } else if (op == QLatin1String("color")) {
            // Here 0 is GrayScale and 1 is Color, so "color:0" turns the colour off.
            dialog.setColorMode(QPrinter::ColorMode(arg.toInt()));
        } else if (op == QLatin1String("unit")) {
            dialog.setPageUnit(arg.toInt());
        } else if (op == QLatin1String("click")) {
            // Words other than landscape, portrait and gray end at the colour button, so a further
            // button needs a branch of its own before the last one.
            QAbstractButton* button = arg == QLatin1String("landscape") ? dialog.m_pradioBoxLandscape
                : arg == QLatin1String("portrait")                      ? dialog.m_pradioBoxPortrait
                : arg == QLatin1String("gray")                          ? dialog.m_pradioBoxGray
                                                                        : dialog.m_pradioBoxColor;
            button->click();
        } else {
            // QFAIL records the failure and returns from run() only; the calling test carries on
            // with its own checks.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calling a test once for each row
// that the slot of the same name with _data supplies. Each test builds its own dialog, so no
// choice carries over from one to the next. The tests reach straight into the dialog's widgets and
// fields, so renaming one of those breaks them at compile time.
class TestPageSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newDialog();
    void paperList();
    void preview_data();
    void preview();
    void orientationClickAlreadyChosen();
    void unitChange_data();
    void unitChange();
    void marginsInUnits_data();
    void marginsInUnits();
    void typedMarginsKeepPreview();
    void acceptedChoices();
    void marginsWithoutRoomRefused_data();
    void marginsWithoutRoomRefused();
    void screenshot();
};

// Runs once before the first test. On a platform other than offscreen the attribute stays as the
// harness left it.
void TestPageSetup::initTestCase()
{
    // The harness fixes 96 dots per inch; these cases use the 72 of the screen set up above.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
}

// Runs once after the last test, also when tests have failed. If the file was never written,
// remove() just returns false, which is ignored.
void TestPageSetup::cleanupTestCase()
{
    QFile::remove(dpiConfigPath());
}

// The values a dialog has before anybody touches it. The label texts are compared first because
// they do not depend on the resolution, so they are checked even where the rest is skipped.
void TestPageSetup::newDialog()
{
    HkPageSetupDialog dialog;
    // The labels of the margins and of the orientation say what they are for.
    QCOMPARE(QStringList({dialog.textLabel1->text(), dialog.textLabel2->text(), dialog.textLabel3->text(),
                 dialog.textLabel4->text(), dialog.buttonGroup2->title()}),
        QStringList({"Left", "Right", "Top", "Bottom", "Orientation"}));
    // A pixmap reports the resolution used for drawing on pixmaps, which is the one that matters
    // for the preview. The same test guards the other cases with fixed pixel numbers.
    if (QPixmap(1, 1).logicalDpiX() != 72)
        QSKIP("needs a screen of 72 dots per inch");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Page Setup"));
    QCOMPARE(dialog.objectName(), QStringLiteral("PageSetupDialogBase"));
    for (QLineEdit* edit :
        {dialog.m_plineEditLeft, dialog.m_plineEditRight, dialog.m_plineEditTop, dialog.m_plineEditBottom}) {
        QCOMPARE(edit->text(), QStringLiteral("25"));
        // Checked before the next line goes through the pointer.
        QVERIFY(edit->validator());
        QCOMPARE(edit->validator()->objectName(), QStringLiteral("double validator"));
    }
    QCOMPARE(dialog.m_pcomboBoxUnitMeasure->count(), 4);
    QCOMPARE(dialog.m_pcomboBoxUnitMeasure->currentText(), QStringLiteral("mm"));
    // The unit is the index in the unit list: 0 is pixels, 1 is mm, 2 is cm and 3 is inch.
    QCOMPARE(dialog.pageUnit, 1);
    QCOMPARE(dialog.m_pcomboBoxPageSize->currentText(), QStringLiteral("A4 210 x 297 mm"));
    QVERIFY(dialog.m_pradioBoxColor->isChecked());
    QVERIFY(!dialog.m_pradioBoxGray->isChecked());
    QVERIFY(dialog.m_pradioBoxPortrait->isChecked());
    QVERIFY(dialog.colorMode);
    QVERIFY(dialog.portrait);
    QCOMPARE(dialog.getMarginLeft(), 25.0);

    // The leading :: is needed because, inside the class, the plain name finds the test slot
    // preview(), which takes no dialog.
    const Preview p = ::preview(dialog);
    QCOMPARE(p.size, QSize(59, 82));
    // The margins are drawn at a tenth: 25 mm are 70.9 pixels at 72 dots per inch, which puts the
    // corner at 7. The two margins of a direction make 141.7 pixels and take away 14, so 59 - 14 =
    // 45 and 82 - 14 = 68.
    QCOMPARE(p.rect, QRect(7, 7, 45, 68));
    QCOMPARE(p.colour, QColor(Qt::red));
}

// Checks that the item's label, its page size id and the size of the paper agree with each other,
// in both directions of the lookup. The order of the items matters because the other tests pick
// papers by index.
void TestPageSetup::paperList()
{
    HkPageSetupDialog dialog;
    QComboBox* list = dialog.m_pcomboBoxPageSize;
    QCOMPARE(list->count(), 30);
    // A sample of the 30 items. The order does not follow the numbers in the names: item 16 is B10
    // and item 17 is B2, so an index cannot be worked out from a name.
    const struct
    {
        int index;
        const char* label;
        QPageSize::PageSizeId id;
    } rows[] = {
        {0, "A4 210 x 297 mm", QPageSize::A4},
        {1, "B5 182 x 257 mm", QPageSize::JisB5},
        {2, "Letter 216 x 279 mm", QPageSize::Letter},
        {3, "Legal 216 x 356 mm", QPageSize::Legal},
        {4, "Executive 191 x 254 mm", QPageSize::Executive},
        {5, "A0 841 x 1189 mm", QPageSize::A0},
        {13, "A9 37 x 52 mm", QPageSize::A9},
        {14, "B0 1030 x 1456 mm", QPageSize::JisB0},
        {16, "B10 32 x 45 mm", QPageSize::JisB10},
        {17, "B2 515 x 728 mm", QPageSize::JisB2},
        {24, "C5E 162 x 229 mm", QPageSize::C5E},
        {25, "Comm10E 105 x 241 mm", QPageSize::Comm10E},
        {26, "DLE 110 x 220 mm", QPageSize::DLE},
        {27, "Folio 210 x 330 mm", QPageSize::Folio},
        {28, "Ledger 432 x 279 mm", QPageSize::Ledger},
        {29, "Tabloid 279 x 432 mm", QPageSize::Tabloid},
    };
    for (const auto& row : rows) {
        QCOMPARE(list->itemText(row.index), QLatin1String(row.label));
        QCOMPARE(HkPageSetupDialog::pageSizeId(row.index), row.id);
        // The way back must give the same index, otherwise setPageSize() would show another item
        // than the one that was asked for.
        QCOMPARE(HkPageSetupDialog::pageSizeIndex(row.id), row.index);
    }
    QCOMPARE(HkPageSetupDialog::pageSizeIndex(QPageSize::Custom), -1);
    // A10 is a page size Qt knows, but it has no item; -1 is the answer for such ids just as for
    // Custom.
    QCOMPARE(HkPageSetupDialog::pageSizeIndex(QPageSize::A10), -1);
    // The ISO B papers are not listed: the B items are the 182 x 257 mm series they name.
    QCOMPARE(HkPageSetupDialog::pageSizeIndex(QPageSize::B5), -1);
    // Each item's label names the size of the paper its id prints on, to the millimetre.
    const QRegularExpression size(QStringLiteral("^\\S+ ([0-9]+) x ([0-9]+) mm$"));
    for (int index = 0; index < list->count(); ++index) {
        const QRegularExpressionMatch match = size.match(list->itemText(index));
        QVERIFY2(match.hasMatch(), qPrintable(list->itemText(index)));
        const QSizeF paper = QPageSize(HkPageSetupDialog::pageSizeId(index)).size(QPageSize::Millimeter);
        // Labels hold whole millimetres, so half a millimetre of rounding is allowed. Letter is
        // 215.9 x 279.4 mm and its label says 216 x 279, which is off by 0.1 and 0.4.
        QVERIFY2(qAbs(paper.width() - match.captured(1).toDouble()) <= 0.5
                && qAbs(paper.height() - match.captured(2).toDouble()) <= 0.5,
            qPrintable(QStringLiteral("%1 is %2 x %3 mm").arg(list->itemText(index)).arg(paper.width()).arg(paper.height())));
        dialog.setPageSize(HkPageSetupDialog::pageSizeId(index));
        // The dialog is in portrait here, and getPaperSize() must give exactly the size Qt has for
        // the id, not the rounded one from the label.
        QCOMPARE(dialog.getPaperSize(), paper);
    }

    dialog.setPageSize(QPageSize::Legal);
    QCOMPARE(list->currentIndex(), 3);
    QCOMPARE(dialog.getPageSize(), QPageSize::Legal);
    // A paper that is not listed leaves no item chosen.
    dialog.setPageSize(QPageSize::Custom);
    QCOMPARE(list->currentIndex(), -1);
    // The id survives although no item is chosen, so the current index alone does not tell which
    // paper the dialog holds.
    QCOMPARE(dialog.getPageSize(), QPageSize::Custom);
}

// The steps are in the language of run(). The scale depends on the paper: the A6 outline starts at
// 10 where the A4 one starts at 7, with the same 25 mm margins. The numbers of one paper therefore
// cannot be carried over to another.
void TestPageSetup::preview_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("colour");

    const QColor red(Qt::red);
    const QColor black(Qt::black);
    // A new dialog is already set to A4 but draws 59 x 82; choosing A4, by setter or from the
    // list, draws 64 x 90. Both sizes are expected, so the two kinds of row must not be merged.
    QTest::newRow("new dialog") << "" << QSize(59, 82) << QRect(7, 7, 45, 68) << red;
    QTest::newRow("A4 chosen") << "set:0" << QSize(64, 90) << QRect(7, 7, 50, 76) << red;
    QTest::newRow("A4 from the list") << "size:0" << QSize(64, 90) << QRect(7, 7, 50, 76) << red;
    QTest::newRow("A6") << "set:10" << QSize(32, 41) << QRect(10, 10, 11, 20) << red;
    QTest::newRow("Letter") << "set:2" << QSize(65, 90) << QRect(6, 7, 52, 76) << red;
    QTest::newRow("Legal") << "set:3" << QSize(65, 91) << QRect(6, 5, 52, 80) << red;
    QTest::newRow("Executive") << "set:4" << QSize(64, 70) << QRect(7, 8, 50, 54) << red;
    // A change of colour redraws in the size of the paper chosen before it, not in the size of a
    // new dialog.
    QTest::newRow("Executive then grey") << "set:4 color:0" << QSize(64, 70) << QRect(7, 8, 50, 54) << black;
    QTest::newRow("grey") << "color:0" << QSize(59, 82) << QRect(7, 7, 45, 68) << black;
    QTest::newRow("grey clicked") << "click:gray" << QSize(59, 82) << QRect(7, 7, 45, 68) << black;
    QTest::newRow("grey and back") << "click:gray click:color" << QSize(59, 82) << QRect(7, 7, 45, 68) << red;
    QTest::newRow("landscape") << "orient:1" << QSize(82, 59) << QRect(7, 7, 68, 45) << red;
    // Turning the page swaps width and height of the preview and of the rectangle: 64 x 90 with 50
    // x 76 becomes 90 x 64 with 76 x 50. The next row makes the same choices in the other order
    // and must end the same.
    QTest::newRow("A4 landscape") << "set:0 orient:1" << QSize(90, 64) << QRect(7, 7, 76, 50) << red;
    QTest::newRow("landscape then A4") << "orient:1 set:0" << QSize(90, 64) << QRect(7, 7, 76, 50) << red;
    QTest::newRow("landscape then colour change")
        << "set:0 orient:1 color:0" << QSize(90, 64) << QRect(7, 7, 76, 50) << black;
    QTest::newRow("landscape clicked and back")
        << "set:0 click:landscape click:portrait" << QSize(64, 90) << QRect(7, 7, 50, 76) << red;
    // Setting the orientation the dialog already has keeps the first size of 59 x 82.
    QTest::newRow("portrait on a new dialog") << "orient:0" << QSize(59, 82) << QRect(7, 7, 45, 68) << red;
    // The last item is 29. An index past the end gives the A4 preview, even with Executive chosen
    // before it.
    QTest::newRow("paper not listed") << "set:4 size:30" << QSize(64, 90) << QRect(7, 7, 50, 76) << red;
}

void TestPageSetup::preview()
{
    QFETCH(QString, steps);
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    QFETCH(QColor, colour);

    HkPageSetupDialog dialog;
    if (QPixmap(1, 1).logicalDpiX() != 72)
        QSKIP("needs a screen of 72 dots per inch");
    run(dialog, steps);
    const Preview p = ::preview(dialog);
    QCOMPARE(p.size, size);
    QCOMPARE(p.rect, rect);
    QCOMPARE(p.colour, colour);
    // The flags are derived from the expected picture instead of having columns of their own. A
    // red outline means colour, and a preview higher than wide means portrait. This holds because
    // the papers in the rows are all higher than wide when upright; Ledger, at 432 x 279 mm, would
    // break it.
    QCOMPARE(dialog.colorMode, colour == QColor(Qt::red));
    QCOMPARE(dialog.portrait, size.width() < size.height());
}

// Clicking a radio button that is already checked still emits clicked, so the dialog's handler may
// run again and must change nothing. No fixed resolution is needed because two pictures of the
// same dialog are compared.
void TestPageSetup::orientationClickAlreadyChosen()
{
    HkPageSetupDialog dialog;
    dialog.setPageSize(QPageSize::A4);
    const QImage before = dialog.m_plabelPreview->pixmap().toImage();
    dialog.m_pradioBoxPortrait->click();
    QVERIFY(dialog.portrait);
    QCOMPARE(dialog.m_plabelPreview->pixmap().toImage(), before);
}

// Each row is a chain of choices in the unit list, starting from 25 mm, with the text shown at the
// end. 25 mm are 25 / 25.4 * 72 = 70.8661 pixels and 2.5 / 2.54 = 0.984252 inch.
void TestPageSetup::unitChange_data()
{
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("millimetres");

    QTest::newRow("mm to cm") << QList<int> {2} << "2.5" << 25.0;
    QTest::newRow("cm to inch") << QList<int> {2, 3} << "0.984252" << 25.0;
    // The rounding on the way must not show: 0.984252 inch are 25.0000008 mm, which six digits
    // write as 25 again.
    QTest::newRow("inch to mm") << QList<int> {2, 3, 1} << "25" << 25.0;
    QTest::newRow("mm to pixels") << QList<int> {0} << "70.8661" << 25.0;
    QTest::newRow("pixels to cm") << QList<int> {0, 2} << "2.5" << 25.0;
    // The edits hold six digits: 70.8661 pixels are 0.984251 inch.
    QTest::newRow("pixels to inch") << QList<int> {0, 3} << "0.984251" << 25.0;
    QTest::newRow("inch to pixels") << QList<int> {3, 0} << "70.8661" << 25.0;
    QTest::newRow("cm to pixels") << QList<int> {2, 0} << "70.8661" << 25.0;
    QTest::newRow("same unit") << QList<int> {1} << "25" << 25.0;
    // Numbers outside 0 to 3 must change neither the unit nor the texts.
    QTest::newRow("unit outside the list") << QList<int> {4} << "25" << 25.0;
    QTest::newRow("negative unit") << QList<int> {-1} << "25" << 25.0;
}

void TestPageSetup::unitChange()
{
    QFETCH(QList<int>, units);
    QFETCH(QString, shown);
    QFETCH(double, millimetres);

    HkPageSetupDialog dialog;
    if (QPixmap(1, 1).logicalDpiX() != 72)
        QSKIP("needs a screen of 72 dots per inch");
    const QImage before = dialog.m_plabelPreview->pixmap().toImage();
    int expectedUnit = 1;
    for (int unit : units) {
        // The user's choice in the unit list.
        emit dialog.m_pcomboBoxUnitMeasure->activated(unit);
        // Follows the rule the dialog is held to: the last number inside the list counts, others
        // are passed over.
        if (unit >= 0 && unit <= 3)
            expectedUnit = unit;
    }
    QCOMPARE(dialog.pageUnit, expectedUnit);
    for (QLineEdit* edit :
        {dialog.m_plineEditLeft, dialog.m_plineEditRight, dialog.m_plineEditTop, dialog.m_plineEditBottom})
        QCOMPARE(edit->text(), shown);
    // The texts keep six digits, so the margin read back is slightly off: 0.984251 inch are
    // 24.999975 mm. The limit of 1e-4 lets that through but no larger loss.
    QVERIFY(qAbs(dialog.getMarginLeft() - millimetres) < 1e-4);
    QVERIFY(qAbs(dialog.getMarginBottom() - millimetres) < 1e-4);
    // A unit change does not redraw the preview.
    QCOMPARE(dialog.m_plabelPreview->pixmap().toImage(), before);
}

// The setters take millimetres, "shown" is the text they must write in the unit in force, and
// "back" is what the getters must return in millimetres.
void TestPageSetup::marginsInUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("millimetres");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("back");

    QTest::newRow("inch") << 3 << 25.4 << "1" << 25.4;
    QTest::newRow("cm") << 2 << 12.5 << "1.25" << 12.5;
    QTest::newRow("mm") << 1 << 7.0 << "7" << 7.0;
    // One inch again, which is 72 pixels only on the screen of 72 dots per inch.
    QTest::newRow("pixels") << 0 << 25.4 << "72" << 25.4;
    QTest::newRow("zero") << 2 << 0.0 << "0" << 0.0;
    // A unit outside the list keeps the stored value and returns it unconverted.
    QTest::newRow("unit outside the list") << 7 << 40.0 << "25" << 25.0;
}

void TestPageSetup::marginsInUnits()
{
    QFETCH(int, unit);
    QFETCH(double, millimetres);
    QFETCH(QString, shown);
    QFETCH(double, back);

    HkPageSetupDialog dialog;
    if (QPixmap(1, 1).logicalDpiX() != 72)
        QSKIP("needs a screen of 72 dots per inch");
    // The unit is set before the margins because the setters write their text in the unit in
    // force: with cm, 12.5 mm become "1.25".
    dialog.setPageUnit(unit);
    // setPageUnit() stores the number as given, even 7. That differs from a choice in the unit
    // list, where unitChange() expects such a number to be ignored.
    QCOMPARE(dialog.pageUnit, unit);
    dialog.setMarginLeft(millimetres);
    dialog.setMarginRight(millimetres);
    dialog.setMarginTop(millimetres);
    dialog.setMarginBottom(millimetres);
    QCOMPARE(dialog.m_plineEditTop->text(), shown);
    QCOMPARE(dialog.m_plineEditLeft->text(), shown);
    // The limit is much tighter than in unitChange() because these values fit into six digits, so
    // nothing is lost in the text.
    QVERIFY2(qAbs(dialog.getMarginTop() - back) < 1e-9, qPrintable(QString::number(dialog.getMarginTop())));
    QVERIFY(qAbs(dialog.getMarginLeft() - back) < 1e-9);
    QVERIFY(qAbs(dialog.getMarginRight() - back) < 1e-9);
    QVERIFY(qAbs(dialog.getMarginBottom() - back) < 1e-9);
}

void TestPageSetup::typedMarginsKeepPreview()
{
    HkPageSetupDialog dialog;
    if (QPixmap(1, 1).logicalDpiX() != 72)
        QSKIP("needs a screen of 72 dots per inch");
    dialog.m_plineEditLeft->clear();
    // Real key presses, so the text passes the validator and sets off the same signals as a user's
    // typing. The getter sees the 50 at once, while the picture must still show the 25 mm of the
    // start.
    QTest::keyClicks(dialog.m_plineEditLeft, QStringLiteral("50"));
    QCOMPARE(dialog.getMarginLeft(), 50.0);
    QCOMPARE(::preview(dialog).rect, QRect(7, 7, 45, 68));
    // Text that is no number counts as 0.
    dialog.m_plineEditRight->setText(QStringLiteral("-"));
    QCOMPARE(dialog.getMarginRight(), 0.0);
    dialog.m_plineEditRight->setText(QStringLiteral("5"));
    // The next redraw shows the typed margins: 50 mm are 141.7 pixels, a tenth of it 14; with
    // the 14.2 pixels of 5 mm the width loses 15.
    dialog.setColorMode(QPrinter::Color);
    // setColorMode() redraws even though colour is already the mode. Left and right together are
    // 155.9 pixels, a tenth cut down to 15. Top and bottom still hold 25 mm, so 7 and 68 stay as
    // they were.
    QCOMPARE(::preview(dialog).rect, QRect(14, 7, 59 - 15, 68));
}

// All values are set in code, confirmed with OK and read back. No pixels are involved, so the test
// runs at any resolution.
void TestPageSetup::acceptedChoices()
{
    HkPageSetupDialog dialog;
    dialog.setColorMode(QPrinter::GrayScale);
    dialog.setOrientation(QPageLayout::Landscape);
    dialog.setPageSize(QPageSize::Letter);
    // Comes before the margins, which are passed in millimetres and written as centimetres: 10
    // becomes "1" and is read back as 10.
    dialog.setPageUnit(2);
    dialog.setMarginLeft(10);
    dialog.setMarginRight(20);
    dialog.setMarginTop(30);
    dialog.setMarginBottom(40);
    QVERIFY(dialog.m_pradioBoxGray->isChecked());
    QVERIFY(!dialog.m_pradioBoxColor->isChecked());
    QVERIFY(dialog.m_pradioBoxLandscape->isChecked());
    QCOMPARE(dialog.m_pcomboBoxUnitMeasure->currentText(), QStringLiteral("cm"));

    // exec() blocks, so the click must be queued first; the timer fires once the dialog's own
    // event loop is running. The margins leave well over the least space on Letter lying, so OK is
    // accepted.
    QTimer::singleShot(0, dialog.buttonOk, &QPushButton::click);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!dialog.colorMode);
    QVERIFY(!dialog.portrait);
    QCOMPARE(dialog.pageUnit, 2);
    QCOMPARE(dialog.getPageSize(), QPageSize::Letter);
    QCOMPARE(dialog.getMarginLeft(), 10.0);
    QCOMPARE(dialog.getMarginRight(), 20.0);
    QCOMPARE(dialog.getMarginTop(), 30.0);
    QCOMPARE(dialog.getMarginBottom(), 40.0);

    // The same dialog is run a second time; Cancel must end it with Rejected although the run
    // before was accepted.
    QTimer::singleShot(0, dialog.buttonCancel, &QPushButton::click);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

// Margins typed into the dialog run as the diagram editor runs it, OK clicked in its own loop:
// margins that are no number, negative, or that leave too little of the page to print on are
// refused with a message naming them, and the dialog stays open (then Cancel); sane ones are taken.
void TestPageSetup::marginsWithoutRoomRefused_data()
{
    QTest::addColumn<int>("paper"); // item of the paper list
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("margins"); // left, right, top, bottom as typed
    QTest::addColumn<QString>("message"); // empty: taken
    // Indexes in the paper list and, below, in the unit list. They must follow the order that
    // paperList() and newDialog() check.
    const int a4 = 0, a5 = 9, a6 = 10, a7 = 11, a9 = 13;
    const int mm = 1, cm = 2, inch = 3, pixels = 0;
    // A5 is 148 x 210 mm. At least 60 mm across and 80 mm down must remain, and the message gives
    // its numbers in the chosen unit: 2.5 and 25 cm are more than the 21 cm, and the 80 mm read as
    // 8 cm.
    QTest::newRow("bottom 25 cm on A5")
        << a5 << false << cm << QStringList({"2.5", "2.5", "2.5", "25"})
        << "The top and bottom margins (2.5 cm and 25 cm) leave no room on a page 21 cm high: at least 8 cm "
           "must be left to print on.";
    QTest::newRow("-99999") << a5 << false << mm << QStringList({"-99999", "25", "25", "25"})
                            << "The left margin cannot be -99999: a margin is 0 or more.";
    // 1e308 still fits into a double as millimetres, so it counts as a number and is refused for
    // want of room.
    QTest::newRow("1e308 mm") << a5 << false << mm << QStringList({"25", "1e308", "25", "25"})
                              << "The left and right margins (25 mm and 1e+308 mm) leave no room on a page 148 "
                                 "mm wide: at least 60 mm must be left to print on.";
    // The same number in inches is 2.54e309 mm, beyond the range of a double, so the refusal names
    // the value itself rather than the room left.
    QTest::newRow("1e308 inch") << a4 << false << inch << QStringList({"1", "1", "1e308", "1"})
                                << "The top margin 1e308 is not a size.";
    QTest::newRow("nothing typed") << a4 << false << mm << QStringList({"25", "25", "", "25"})
                                   << "The top margin \"\" is not a number.";
    QTest::newRow("margins wider than A4 upright")
        << a4 << false << mm << QStringList({"250", "25", "25", "25"})
        << "The left and right margins (250 mm and 25 mm) leave no room on a page 210 mm wide: at least 60 mm "
           "must be left to print on.";
    // Lying, A4 is 297 mm wide and 297 - 225 leaves 72 mm, enough for the 60. Upright, the same
    // margins would exceed the 210 mm.
    QTest::newRow("200 mm left on A4 lying") << a4 << true << mm << QStringList({"200", "25", "25", "25"}) << "";
    const QString a9Small = "A page 37 mm wide is too small to print on: at least 60 mm must be left inside the "
                            "margins for the page's heading, footer and tables.";
    // A9 is narrower than 60 mm even without margins, so the message blames the page and not the
    // margins. Turned, it is 52 mm wide and still too small.
    QTest::newRow("factory margins on A9") << a9 << false << mm << QStringList({"25", "25", "25", "25"}) << a9Small;
    QTest::newRow("small margins on A9") << a9 << false << mm << QStringList({"5", "5", "5", "5"}) << a9Small;
    QTest::newRow("no margins on A9 lying")
        << a9 << true << mm << QStringList({"0", "0", "0", "0"})
        << "A page 52 mm wide is too small to print on: at least 60 mm must be left inside the margins for the "
           "page's heading, footer and tables.";
    // 105 - 50 leaves 55 mm, just under the 60; the next row with 20 mm margins leaves 65 across
    // and 108 down and is taken.
    QTest::newRow("A6 with factory margins")
        << a6 << false << mm << QStringList({"25", "25", "25", "25"})
        << "The left and right margins (25 mm and 25 mm) leave no room on a page 105 mm wide: at least 60 mm "
           "must be left to print on.";
    QTest::newRow("A6 with 20 mm margins") << a6 << false << mm << QStringList({"20", "20", "20", "20"}) << "";
    QTest::newRow("A7 with 10 mm margins")
        << a7 << false << mm << QStringList({"10", "10", "10", "10"})
        << "The left and right margins (10 mm and 10 mm) leave no room on a page 74 mm wide: at least 60 mm must "
           "be left to print on.";
    // 74 - 10 leaves 64 mm across and 105 - 10 leaves 95 mm down, where the 10 mm margins of the
    // row above leave only 54 across.
    QTest::newRow("A7 with 5 mm margins") << a7 << false << mm << QStringList({"5", "5", "5", "5"}) << "";
    QTest::newRow("sane on A5") << a5 << false << cm << QStringList({"1", "1.5", "2", "2.5"}) << "";
    QTest::newRow("none at all") << a5 << false << mm << QStringList({"0", "0", "0", "0"}) << "";
    QTest::newRow("an inch in pixels") << a4 << false << pixels << QStringList({"72", "72", "72", "72"}) << "";
}

void TestPageSetup::marginsWithoutRoomRefused()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(int, unit);
    QFETCH(QStringList, margins);
    QFETCH(QString, message);
    // Only pixel margins depend on the resolution, so the other rows run on any screen.
    if (unit == 0 && QPixmap(1, 1).logicalDpiX() != 72)
        QSKIP("needs a screen of 72 dots per inch");
    HkPageSetupDialog dialog;
    // The start is set in full, so a row does not rest on the values of a new dialog.
    dialog.setPageSize(QPageSize::A4);
    dialog.setPageUnit(1);
    dialog.setMarginLeft(25);
    dialog.setMarginRight(25);
    dialog.setMarginTop(25);
    dialog.setMarginBottom(25);

    // The answers are queued before the dialog runs. The first works the page-setup dialog, the
    // second presses OK in the message that a refusal brings up; a row that is taken shows no
    // message.
    ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
    bool stayedOpen = false;
    answers.push(ModalSeam::Answer::accept([&](QDialog* shown) {
        QCOMPARE(shown, static_cast<QDialog*>(&dialog));
        // Paper, orientation and unit chosen as the user chooses them, the margins typed.
        dialog.m_pcomboBoxPageSize->setCurrentIndex(paper);
        emit dialog.m_pcomboBoxPageSize->activated(paper);
        (landscape ? dialog.m_pradioBoxLandscape : dialog.m_pradioBoxPortrait)->click();
        // The unit is chosen before the margins are typed, because a change of unit converts the
        // texts in the edits. Typed first, "25" would be turned into another number.
        dialog.m_pcomboBoxUnitMeasure->setCurrentIndex(unit);
        emit dialog.m_pcomboBoxUnitMeasure->activated(unit);
        QLineEdit* edits[] = {dialog.m_plineEditLeft, dialog.m_plineEditRight, dialog.m_plineEditTop,
            dialog.m_plineEditBottom};
        for (int i = 0; i < 4; ++i) {
            edits[i]->setFocus();
            edits[i]->selectAll();
            // Emptying the edit by key matters for the row with an empty margin: typing no keys
            // over a selection would leave the old 25 in place.
            QTest::keyClick(edits[i], Qt::Key_Backspace);
            QTest::keyClicks(edits[i], margins.at(i));
            // Makes sure the edit lets texts such as "-99999" and "1e308" through, so that a
            // refusal comes from the OK button and not from keys that were dropped.
            QCOMPARE(edits[i]->text(), margins.at(i));
        }
        QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        // Read right after the click: a dialog that accepted its values is hidden by then, one
        // that refused them is still visible.
        stayedOpen = dialog.isVisible();
        // A refused dialog has to be closed here, or its loop would not end. That is why those
        // rows finish with Rejected.
        if (stayedOpen)
            QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
    }));
    answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
    const int result = ModalSeam::exec(&dialog);

    QStringList told;
    for (const ModalSeam::Request& request : answers.requests()) {
        // The record can hold requests of other kinds, so only the messages are collected for the
        // comparison.
        if (request.kind == ModalSeam::KindMessage) {
            QCOMPARE(request.icon, QMessageBox::Warning);
            QCOMPARE(request.title, QStringLiteral("Page Setup"));
            told << request.text;
        }
    }
    if (message.isEmpty()) {
        QCOMPARE(told, QStringList());
        QVERIFY(!stayedOpen);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.getPageSize(), HkPageSetupDialog::pageSizeId(paper));
        QCOMPARE(dialog.portrait, !landscape);
        QVERIFY(dialog.getMarginsProblem().isEmpty());
    } else {
        // Comparing the whole list also proves that there was exactly one message, even where more
        // than one margin is at fault.
        QCOMPARE(told, QStringList({message}));
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        // Cancel leaves the typed texts in the edits, so asking again must give the text the user
        // was shown.
        QCOMPARE(dialog.getMarginsProblem(), message);
    }
}

// Under a real display (scripts/screenshots-tools.sh) saves a picture of the dialog.
void TestPageSetup::screenshot()
{
    // Without the variable the test is skipped, so ordinary runs write no pictures. The folder
    // must exist already, since save() does not create it.
    const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("set VT_SCREENSHOT_DIR to take a screenshot");
    HkPageSetupDialog dialog;
    dialog.setPageSize(QPageSize::A4);
    dialog.setPageUnit(1);
    dialog.setMarginLeft(20);
    dialog.setMarginRight(20);
    dialog.setMarginTop(15);
    dialog.setMarginBottom(15);
    dialog.setColorMode(QPrinter::Color);
    dialog.show();
    // Grabbing is put off until the window is exposed, and a little longer so that pending layout
    // and painting are done.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    QVERIFY(dialog.grab().save(dir + QStringLiteral("/page-setup.png")));

    dialog.setOrientation(QPageLayout::Landscape);
    dialog.setColorMode(QPrinter::GrayScale);
    // The signal makes the dialog convert its margins to inches; the line after it only moves the
    // item shown in the list, which does not emit activated.
    emit dialog.m_pcomboBoxUnitMeasure->activated(3);
    dialog.m_pcomboBoxUnitMeasure->setCurrentIndex(3);
    QTest::qWait(100);
    QVERIFY(dialog.grab().save(dir + QStringLiteral("/page-setup-landscape.png")));
}

VT_TEST_MAIN(TestPageSetup)
#include "tst_pagesetup.moc"
