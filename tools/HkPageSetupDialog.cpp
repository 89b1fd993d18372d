/*
 * Keeps the user's page choices as plain fields beside the form's widgets and checks them when OK
 * is pressed. The margin fields hold numbers in the shown unit, not millimetres, so they and
 * pageUnit must change together; the setters and getters convert on the way in and out. The
 * setters for paper, orientation and colour update their widgets and then call the matching slot,
 * which stores the choice and redraws the preview. The pixmap, the two scales and two one-shot
 * flags carry the state from one redraw to the next.
 */
#include "HkPageSetupDialog.h"

#include "Diagnostics.h"
#include "ModalSeam.h"

#include <QDoubleValidator>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

// The key is the name under which doInitPageSizes files the size in pageSizes and
// slotChangePageSize finds it again.
struct Paper
{
    QPageSize::PageSizeId id;
    const char* label;
    const char* key;
    // Whole millimetres, used for the preview's proportions only; the margin check takes its size
    // from QPageSize.
    int width;
    int height;
};

// The list in the order of its items; an item's data is its page size id. Each label names the
// size of the paper its id prints on: the B papers are the series of 182 x 257 mm (Qt's Jis ids),
// the C5 envelope is 162 x 229 mm.
const Paper kPapers[] = {
    {QPageSize::A4, "A4 210 x 297 mm", "A4", 210, 297},
    {QPageSize::JisB5, "B5 182 x 257 mm", "B5", 182, 257},
    {QPageSize::Letter, "Letter 216 x 279 mm", "Letter", 216, 279},
    {QPageSize::Legal, "Legal 216 x 356 mm", "Legal", 216, 356},
    {QPageSize::Executive, "Executive 191 x 254 mm", "Executive", 191, 254},
    {QPageSize::A0, "A0 841 x 1189 mm", "A0", 841, 1189},
    {QPageSize::A1, "A1 594 x 841 mm", "A1", 594, 841},
    {QPageSize::A2, "A2 420 x 594 mm", "A2", 420, 594},
    {QPageSize::A3, "A3 297 x 420 mm", "A3", 297, 420},
    {QPageSize::A5, "A5 148 x 210 mm", "A5", 148, 210},
    {QPageSize::A6, "A6 105 x 148 mm", "A6", 105, 148},
    {QPageSize::A7, "A7 74 x 105 mm", "A7", 74, 105},
    {QPageSize::A8, "A8 52 x 74 mm", "A8", 52, 74},
    {QPageSize::A9, "A9 37 x 52 mm", "A9", 37, 52},
    {QPageSize::JisB0, "B0 1030 x 1456 mm", "B0", 1030, 1456},
    {QPageSize::JisB1, "B1 728 x 1030 mm", "B1", 728, 1030},
    {QPageSize::JisB10, "B10 32 x 45 mm", "B10", 32, 45},
    {QPageSize::JisB2, "B2 515 x 728 mm", "B2", 515, 728},
    {QPageSize::JisB3, "B3 364 x 515 mm", "B3", 364, 515},
    {QPageSize::JisB4, "B4 257 x 364 mm", "B4", 257, 364},
    {QPageSize::JisB6, "B6 128 x 182 mm", "B6", 128, 182},
    {QPageSize::JisB7, "B7 91 x 128 mm", "B7", 91, 128},
    {QPageSize::JisB8, "B8 64 x 91 mm", "B8", 64, 91},
    {QPageSize::JisB9, "B9 45 x 64 mm", "B9", 45, 64},
    {QPageSize::C5E, "C5E 162 x 229 mm", "C5E", 162, 229},
    {QPageSize::Comm10E, "Comm10E 105 x 241 mm", "Comm10E", 105, 241},
    {QPageSize::DLE, "DLE 110 x 220 mm", "DLE", 110, 220},
    {QPageSize::Folio, "Folio 210 x 330 mm", "Folio", 210, 330},
    {QPageSize::Ledger, "Ledger 432 x 279 mm", "Ledger", 432, 279},
    {QPageSize::Tabloid, "Tabloid 279 x 432 mm", "Tabloid", 279, 432},
};
const int kPaperCount = int(sizeof(kPapers) / sizeof(kPapers[0]));

// setColorMode and setOrientation cast these enums to int, and the slots compare the numbers with
// 1 for colour and 0 for portrait, so other values must stop the build.
static_assert(QPrinter::GrayScale == 0 && QPrinter::Color == 1, "colour mode numbers");
static_assert(QPageLayout::Portrait == 0 && QPageLayout::Landscape == 1, "orientation numbers");

// Indexed by pageUnit, so the order is tied to the unit numbers; check the range before indexing.
const char* const kUnitNames[] = {"pixels", "mm", "cm", "inch"};

// Developer trace on standard output: the label directly followed by the value.
void trace(const char* label, const QString& value)
{
    // The temporary byte array lives until the call ends, which keeps the constData pointer valid
    // for it.
    vtDiag(DiagChannel::Output, nullptr, 0, "%s%s\n", label, value.toLocal8Bit().constData());
}

void trace(const char* label, double value)
{
    trace(label, QString::number(value));
}

// Preview side factor for a paper side relative to A4.
float sideFactor(float s)
{
    // Squeezes the range of paper sizes so that the preview stays a handy size. An A0 side, about
    // 4 times A4, gives 1.4; an A7 width, 74 / 210 = 0.35, gives 0.65. No positive s gives less
    // than 0.5.
    if (s < 0.5f)
        return 1.0f - s;
    if (s < 1.0f)
        return s;
    return 1.0f + s / 10.0f;
}

} // namespace

HkPageSetupDialog::HkPageSetupDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , pageUnit(1)
    , colorMode(true)
    , portrait(true)
    , ppixmapOffScreen(nullptr)
    , pvalidator(nullptr)
    , marginLeft(25.0)
    , marginRight(25.0)
    , marginBottom(25.0)
    , marginTop(25.0)
    , previewWidth(0)
    , previewHeight(0)
    , previewDivisor(10)
    , scaleX(1.0f)
    , scaleY(1.0f)
    , orientationChanged(false)
    , colorModeChanged(false)
{
    setupUi(this);

    // The pixmap does not exist yet. If this sets off slotChangeUnit, the call returns before
    // touching it, because pageUnit is already 1.
    m_pcomboBoxUnitMeasure->setCurrentIndex(1);
    pageUnit = 1;
    scaleX = 1.0f;
    scaleY = 1.0f;

    // The unit conversions ask this pixmap for the screen resolution, so it must exist before
    // them. The object stays for the dialog's whole life; resizePreview only assigns new contents
    // to it.
    ppixmapOffScreen = new QPixmap(10, 10);
    pvalidator = new QDoubleValidator(this);
    pvalidator->setObjectName(QStringLiteral("double validator"));

    const double left = marginLeft, right = marginRight, top = marginTop, bottom = marginBottom;
    m_plineEditLeft->setText(QString::number(left, 'g', 6));
    m_plineEditLeft->setValidator(pvalidator);
    m_plineEditRight->setText(QString::number(right, 'g', 6));
    m_plineEditRight->setValidator(pvalidator);
    m_plineEditTop->setText(QString::number(top, 'g', 6));
    m_plineEditTop->setValidator(pvalidator);
    m_plineEditBottom->setText(QString::number(bottom, 'g', 6));
    m_plineEditBottom->setValidator(pvalidator);

    // This gives the pixmap its page size, so it has to run before the first painting.
    doInitPageSizes();
    doPaintPreview();
}

HkPageSetupDialog::~HkPageSetupDialog()
{
    // The pixmap has no parent and must be deleted here. The validator is a child of the dialog;
    // deleting it first takes it off the child list, so QObject does not delete it again.
    delete ppixmapOffScreen;
    delete pvalidator;
}

// The new pixmap's contents are undefined until doPaintPreview fills it, so a repaint must follow.
void HkPageSetupDialog::resizePreview(int width, int height)
{
    *ppixmapOffScreen = QPixmap(width, height);
}

void HkPageSetupDialog::doInitPageSizes()
{
    const double dy = ppixmapOffScreen->logicalDpiY();
    for (int i = 0; i < kPaperCount; ++i) {
        const Paper& paper = kPapers[i];
        m_pcomboBoxPageSize->addItem(QLatin1String(paper.label), int(paper.id));
        // The preview scales are worked out from these sizes, with the "A4" entry as their base.
        pageSizes.insert(QLatin1String(paper.key), QSize(paper.width, paper.height));
        // Item 0 has to stay A4: its size is the preview's base, and slotChangePageSize gives
        // index 0 a scale of 1 without a lookup.
        if (i == 0) {
            // About a tenth of an A4 page at screen resolution.
            previewWidth = int((paper.width / 10) / 2.54 / 10 * dy);
            // The first division is in whole numbers: 297 / 10 is 29, and at 96 dpi 29 / 2.54 / 10
            // * 96 gives 109 pixels. The width comes to 79 in the same way.
            previewHeight = int((paper.height / 10) / 2.54 / 10 * dy);
            resizePreview(previewWidth, previewHeight);
        }
    }
    m_pcomboBoxPageSize->setCurrentIndex(0);
}

void HkPageSetupDialog::setColorMode(QPrinter::ColorMode mode)
{
    m_pradioBoxColor->setChecked(mode == QPrinter::Color);
    m_pradioBoxGray->setChecked(mode == QPrinter::GrayScale);
    // Called directly because setChecked emits nothing when the button already has that state; the
    // field and the preview must follow all the same.
    slotChangeColorMode(int(mode));
}

void HkPageSetupDialog::setOrientation(QPageLayout::Orientation orientation)
{
    m_pradioBoxLandscape->setChecked(orientation == QPageLayout::Landscape);
    m_pradioBoxPortrait->setChecked(orientation == QPageLayout::Portrait);
    // If the buttons have already passed this orientation on, the second call finds portrait up to
    // date and returns, so the preview is not turned twice.
    slotChangeOrientation(int(orientation));
}

int HkPageSetupDialog::pageSizeIndex(QPageSize::PageSizeId id)
{
    for (int i = 0; i < kPaperCount; ++i) {
        if (kPapers[i].id == id)
            return i;
    }
    return -1;
}

QPageSize::PageSizeId HkPageSetupDialog::pageSizeId(int index)
{
    // The combo box reports -1 when no item is chosen, which ends up as Custom here.
    return index >= 0 && index < kPaperCount ? kPapers[index].id : QPageSize::Custom;
}

void HkPageSetupDialog::setPageSize(QPageSize::PageSizeId size)
{
    const int index = pageSizeIndex(size);
    m_pcomboBoxPageSize->setCurrentIndex(index);
    // For an unlisted size the index is -1, which passes the slot's range check by and leaves both
    // scales at 1.
    slotChangePageSize(index);
}

QPageSize::PageSizeId HkPageSetupDialog::getPageSize() const
{
    return pageSizeId(m_pcomboBoxPageSize->currentIndex());
}

void HkPageSetupDialog::setOtherPaperSize(const QSizeF& millimetres)
{
    otherPaper = millimetres;
}

QSizeF HkPageSetupDialog::getPaperSize() const
{
    // The size the paper prints on, not the whole millimetres of its label: the margins are held
    // to the page that Print makes.
    const int index = m_pcomboBoxPageSize->currentIndex();
    if (index >= 0 && index < kPaperCount)
        return QPageSize(kPapers[index].id).size(QPageSize::Millimeter);
    // An unusable other paper becomes a default QSizeF, whose isEmpty is true; getMarginsProblem
    // then leaves out its paper checks.
    return otherPaper.isValid() && otherPaper.width() > 0 && otherPaper.height() > 0 ? otherPaper : QSizeF();
}

// Reads the texts of the edits rather than the margin fields, because the change slots store 0 for
// text that is no number and the mistake would be lost. Checks each margin by itself first, then
// each direction of the page, and returns the first problem found.
QString HkPageSetupDialog::getMarginsProblem() const
{
    const QString unit = pageUnit >= 0 && pageUnit <= 3 ? QLatin1String(kUnitNames[pageUnit]) : QString();
    // Passing mm as the stored value too makes toUnit give back millimetres when the unit is
    // unknown. In inches, 60 mm reads "2.3622 inch".
    auto shown = [&](double mm) {
        const QString number = QString::number(toUnit(mm, mm), 'g', 6);
        return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
    };
    struct Margin
    {
        const char* name;
        const QLineEdit* edit;
        double mm;
    };
    // QT_TR_NOOP only marks the names for translation; the lookup happens in tr(margin.name), in
    // the language current at that moment.
    Margin margins[] = {{QT_TR_NOOP("left"), m_plineEditLeft, 0}, {QT_TR_NOOP("right"), m_plineEditRight, 0},
        {QT_TR_NOOP("top"), m_plineEditTop, 0}, {QT_TR_NOOP("bottom"), m_plineEditBottom, 0}};
    for (Margin& margin : margins) {
        const QString text = margin.edit->text().trimmed();
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            return tr("The %1 margin \"%2\" is not a number.").arg(tr(margin.name), text);
        margin.mm = toMillimetres(value);
        if (!std::isfinite(margin.mm) || !std::isfinite(value))
            return tr("The %1 margin %2 is not a size.").arg(tr(margin.name), text);
        if (value < 0)
            return tr("The %1 margin cannot be %2: a margin is 0 or more.").arg(tr(margin.name), text);
    }

    // The paper is turned to the chosen orientation before it is measured: for A4 in landscape,
    // 210 > 297 and portrait are both false, so the sides swap to 297 x 210.
    QSizeF paper = getPaperSize();
    if (paper.isEmpty())
        return QString();
    // Upright, the shorter side goes across (Ledger is listed lying); lying, the longer.
    if ((paper.width() > paper.height()) == portrait)
        paper.transpose();
    struct Side
    {
        const char* names;
        const char* measure;
        double paper;
        double first;
        double second;
    };
    const Side sides[] = {
        {QT_TR_NOOP("left and right"), QT_TR_NOOP("wide"), paper.width(), margins[0].mm, margins[1].mm},
        {QT_TR_NOOP("top and bottom"), QT_TR_NOOP("high"), paper.height(), margins[2].mm, margins[3].mm}};
    for (const Side& side : sides) {
        // Compares pointers, not texts: the first entry matches itself and takes the minimum
        // width, the other takes the minimum height.
        const double needed = side.measure == sides[0].measure ? minimumPrintableWidth : minimumPrintableHeight;
        // Comes before the margins are counted, since no margins could help here: upright A8 is 52
        // mm wide, under the 60 needed.
        if (side.paper < needed)
            return tr("A page %1 %2 is too small to print on: at least %3 must be left inside the margins for "
                      "the page's heading, footer and tables.")
                .arg(shown(side.paper), tr(side.measure), shown(needed));
        // Upright A4 with margins of 25 leaves 210 - 25 - 25 = 160 mm across and passes. A6 in
        // landscape leaves 105 - 25 - 25 = 55 mm down, under the 80 needed, and is refused.
        const double left = side.paper - side.first - side.second;
        if (left >= needed)
            continue;
        return tr("The %1 margins (%2 and %3) leave no room on a page %4 %5: at least %6 must be left to "
                  "print on.")
            .arg(tr(side.names), shown(side.first), shown(side.second), shown(side.paper), tr(side.measure),
                shown(needed));
    }
    return QString();
}

void HkPageSetupDialog::accept()
{
    const QString problem = getMarginsProblem();
    if (!problem.isEmpty()) {
        ModalSeam::warning(this, tr("Page Setup"), problem);
        return;
    }
    QDialog::accept();
}

void HkPageSetupDialog::setPageUnit(int unit)
{
    // Set before the combo box, so that a slotChangeUnit call set off by the new index finds its
    // unit already current and does not convert the margins.
    pageUnit = unit;
    m_pcomboBoxUnitMeasure->setCurrentIndex(unit);
}

// Converts millimetres to the shown unit: 25.4 mm gives 1 inch, 2.54 cm or, at 96 dpi, 96 pixels.
// For a unit outside 0 to 3 it returns stored, so a margin setter then keeps the old number.
double HkPageSetupDialog::toUnit(double mm, double stored) const
{
    const double dx = ppixmapOffScreen->logicalDpiX();
    switch (pageUnit) {
    case 0:
        return mm / 2.54 / 10 * dx;
    case 1:
        return mm;
    case 2:
        return mm / 10;
    case 3:
        return mm / 2.54 / 10;
    default:
        return stored;
    }
}

// The inverse of toUnit for units 0 to 3. Millimetres take the default branch, and so does an
// unknown unit, whose number comes back unconverted.
double HkPageSetupDialog::toMillimetres(double value) const
{
    const double dx = ppixmapOffScreen->logicalDpiX();
    switch (pageUnit) {
    case 0:
        return 2.54 * value * 10 / dx;
    case 2:
        return value * 10;
    case 3:
        return 2.54 * value * 10;
    default:
        return value;
    }
}

void HkPageSetupDialog::setMarginLeft(double mm)
{
    marginLeft = toUnit(mm, marginLeft);
    // The text has six significant digits, so a field read back from it is rounded: 25 mm in
    // inches becomes 0.984252, which is a hair over 25 mm.
    m_plineEditLeft->setText(QString::number(marginLeft, 'g', 6));
}

void HkPageSetupDialog::setMarginRight(double mm)
{
    marginRight = toUnit(mm, marginRight);
    m_plineEditRight->setText(QString::number(marginRight, 'g', 6));
}

void HkPageSetupDialog::setMarginTop(double mm)
{
    marginTop = toUnit(mm, marginTop);
    m_plineEditTop->setText(QString::number(marginTop, 'g', 6));
}

void HkPageSetupDialog::setMarginBottom(double mm)
{
    marginBottom = toUnit(mm, marginBottom);
    m_plineEditBottom->setText(QString::number(marginBottom, 'g', 6));
}

double HkPageSetupDialog::getMarginLeft() const
{
    return toMillimetres(marginLeft);
}

double HkPageSetupDialog::getMarginRight() const
{
    return toMillimetres(marginRight);
}

double HkPageSetupDialog::getMarginTop() const
{
    return toMillimetres(marginTop);
}

double HkPageSetupDialog::getMarginBottom() const
{
    return toMillimetres(marginBottom);
}

void HkPageSetupDialog::slotChangeLeftMargin(const QString& string)
{
    // Stored in the shown unit as typed. Text that is no number counts as 0 here;
    // getMarginsProblem looks at the text itself. The preview shows the new margin at its next
    // repaint.
    marginLeft = string.toDouble();
    trace("left=", marginLeft);
}

void HkPageSetupDialog::slotChangeBottomMargin(const QString& string)
{
    marginBottom = string.toDouble();
}

void HkPageSetupDialog::slotChangeTopMargin(const QString& string)
{
    marginTop = string.toDouble();
}

void HkPageSetupDialog::slotChangeRightMargin(const QString& string)
{
    marginRight = string.toDouble();
}

void HkPageSetupDialog::slotChangeUnit(int x)
{
    // Choosing the same unit again must not convert, and the inner switches below rely on x
    // differing from the old unit. The range check also protects the index into kUnitNames.
    if (x == pageUnit || x < 0 || x > 3)
        return;
    trace(kUnitNames[x], QString());

    const double dx = ppixmapOffScreen->logicalDpiX();
    const int from = pageUnit;
    // Each inner default is the one target left over: inches when coming from pixels, mm or cm,
    // and centimetres when coming from inches. So 25.4 mm to inches is 25.4 / 2.54 / 10 = 1.
    auto convert = [&](double v) -> double {
        switch (from) {
        case 0: // pixels
            switch (x) {
            case 1:
                return v * 2.54 * 10 / dx;
            case 2:
                return v * 2.54 / dx;
            default:
                return v / dx;
            }
        case 1: // mm
            switch (x) {
            case 0:
                return v / 2.54 / 10 * dx;
            case 2:
                return v / 10;
            default:
                return v / 2.54 / 10;
            }
        case 2: // cm
            switch (x) {
            case 0:
                return v / 2.54 * dx;
            case 1:
                return v * 10;
            default:
                return v / 2.54;
            }
        case 3: // inch
            switch (x) {
            case 0:
                return v * dx;
            case 1:
                return v * 2.54 * 10;
            default:
                return v * 2.54;
            }
        default: // a unit set from outside the list: the shown values are in no known unit
            return v;
        }
    };
    // Only the texts are written here. The margin fields must follow through the four margin
    // slots, because the getters read those fields in the new unit once pageUnit changes.
    m_plineEditLeft->setText(QString::number(convert(marginLeft), 'g', 6));
    m_plineEditRight->setText(QString::number(convert(marginRight), 'g', 6));
    m_plineEditTop->setText(QString::number(convert(marginTop), 'g', 6));
    m_plineEditBottom->setText(QString::number(convert(marginBottom), 'g', 6));
    pageUnit = x;
}

void HkPageSetupDialog::slotChangePageSize(int size)
{
    scaleX = 1.0f;
    scaleY = 1.0f;
    // Starts again from the upright A4 base; scaling the current pixmap would pile one paper's
    // factor on another's and keep a landscape turn.
    resizePreview(previewWidth, previewHeight);

    // A4 at index 0 and no choice at -1 both keep a scale of 1. A3 gets 297 / 210 = 1.41 across.
    if (size >= 1 && size < kPaperCount) {
        const QSize paper = pageSizes.value(QLatin1String(kPapers[size].key));
        const QSize a4 = pageSizes.value(QStringLiteral("A4"));
        scaleX = float(paper.width()) / float(a4.width());
        scaleY = float(paper.height()) / float(a4.height());
    }
    // Papers close to A4 take its size.
    if (scaleX > 0.9f && scaleX < 1.0f)
        scaleX = 1.0f;
    // Letter is 279 / 297 = 0.94 of A4's height, which becomes 1; its width, 216 / 210 = 1.03, is
    // above 1 and stays.
    if (scaleY > 0.9f && scaleY < 1.0f)
        scaleY = 1.0f;
    trace("scaleX=", scaleX);
    trace("scaleY=", scaleY);

    // From a base of 79 x 109 pixels, A3 has a factor of 1.14 on both sides and comes out at 90 x
    // 124 after truncation.
    int width = int(float(ppixmapOffScreen->width()) * sideFactor(scaleX));
    int height = int(float(ppixmapOffScreen->height()) * sideFactor(scaleY));
    // As sideFactor gives at least 0.5, this floor takes effect only when a base side is under 64
    // pixels.
    if (width < 32)
        width = 32;
    if (height < 32)
        height = 32;
    resizePreview(width, height);
    doPaintPreview();
}

void HkPageSetupDialog::slotChangeOrientation(int orientation)
{
    trace("orientation=", orientation != 0 ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    if (portrait == (orientation == 0))
        return;
    portrait = (orientation == 0);
    // Tells the next repaint to swap the pixmap's sides. Going back to portrait depends on it,
    // since portrait alone would not ask for a swap.
    orientationChanged = true;
    doPaintPreview();
}

void HkPageSetupDialog::slotChangeColorMode(int mode)
{
    trace("mode=", mode == 1 ? QStringLiteral("Color") : QStringLiteral("Gray"));
    // A colour change leaves the pixmap in its present orientation; without this flag a repaint in
    // landscape would swap the sides again and stand the page upright.
    colorModeChanged = true;
    colorMode = (mode == 1);
    doPaintPreview();
}

void HkPageSetupDialog::doPaintPreview()
{
    trace("logicalDpiX=", ppixmapOffScreen->logicalDpiX());
    trace("logicalDpiY=", ppixmapOffScreen->logicalDpiY());
    trace("width mm=", ppixmapOffScreen->widthMM());
    trace("height mm=", ppixmapOffScreen->heightMM());
    trace("width pixels=", ppixmapOffScreen->width());

    // Every paper-size change resizes the pixmap upright; keep it in the chosen orientation.
    if ((orientationChanged || !portrait) && !colorModeChanged) {
        // Both sides are read before the pixmap is replaced, so 90 x 124 becomes 124 x 90.
        resizePreview(ppixmapOffScreen->height(), ppixmapOffScreen->width());
        orientationChanged = false;
    }
    // Holds for one repaint only; left set, it would stop the next paper or orientation change
    // from turning the page.
    colorModeChanged = false;

    ppixmapOffScreen->fill(Qt::white);
    {
        // The enclosing block destroys the painter, which ends the drawing before the pixmap goes
        // to the label.
        QPainter painter(ppixmapOffScreen);
        painter.setPen(colorMode ? Qt::red : Qt::black);
        painter.setBrush(Qt::NoBrush);

        const double dy = ppixmapOffScreen->logicalDpiY();
        // Turns a margin in the shown unit into screen pixels. The vertical resolution serves both
        // directions, as it does for the page size in doInitPageSizes.
        auto screen = [&](double v) -> double {
            switch (pageUnit) {
            case 0:
                return v;
            case 1:
                return v / 2.54 / 10 * dy;
            case 2:
                return v / 2.54 * dy;
            default:
                return v * dy;
            }
        };
        const bool mm = pageUnit == 1;
        double wx;
        double wy;
        bool traced = false;
        // wx and wy stretch or shrink the margins drawn across and down. A7 is 74 / 210 = 0.35 of
        // A4's width, so its side margins are drawn 1.35 times as large.
        if (scaleX < 0.45f || scaleY < 0.45f) {
            wx = double(1.0f + scaleX);
            wy = double(1.0f + scaleY);
            traced = mm;
        } else if (scaleX < 1.0f || scaleY < 1.0f) {
            // This changes the fields themselves. For B5, 0.867 becomes 0.133 and wx 1.133; the
            // next repaint for the same paper takes the branch above and gets 1.133 again.
            // slotChangePageSize sets fresh scales for each choice.
            scaleX = 1.0f - scaleX;
            scaleY = 1.0f - scaleY;
            if (mm) {
                trace("modified scaleX=", scaleX);
                trace("modified scaleY=", scaleY);
            }
            wx = double(1.0f + scaleX);
            wy = double(1.0f + scaleY);
            traced = mm;
        } else {
            // On larger papers the same margin takes a smaller share of the page: A3 gives 1 /
            // 1.41 = 0.71.
            wx = 1.0 / double(scaleX);
            wy = 1.0 / double(scaleY);
        }

        // With an unknown unit the margins cannot be turned into pixels, so the page is shown
        // without its frame.
        if (pageUnit >= 0 && pageUnit <= 3) {
            const int d = previewDivisor;
            // The divisor matches the preview's scale of about a tenth. At 96 dpi a 25 mm margin
            // is 94.5 pixels, so with a wx of 1 x is 94 / 10 = 9; on a page 79 wide the frame is
            // 79 - 188 / 10 = 61 wide.
            const int x = int(screen(marginLeft) * wx) / d;
            const int y = int(screen(marginTop) * wy) / d;
            const int width
                = ppixmapOffScreen->width() - int(screen(marginLeft) * wx + screen(marginRight) * wx) / d;
            const int height
                = ppixmapOffScreen->height() - int(screen(marginTop) * wy + screen(marginBottom) * wy) / d;
            if (traced) {
                trace("drawRect left=", x);
                trace("drawRect top=", y);
                trace("drawRect width=", width);
                trace("drawRect height=", height);
                trace("ppixmapOffScreen->width()=", ppixmapOffScreen->width());
                trace("ppixmapOffScreen->height()=", ppixmapOffScreen->height());
            }
            painter.drawRect(x, y, width, height);
        }
    }
    // The label keeps its own copy, so a repaint shows only once the pixmap is handed over again.
    m_plabelPreview->setPixmap(*ppixmapOffScreen);
}
