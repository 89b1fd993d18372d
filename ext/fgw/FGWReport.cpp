#include "FGWReport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The pictures that printed rich text finds by name.
QHash<QString, QImage>& imageResources()
{
    static QHash<QString, QImage> images;
    return images;
}

} // namespace

FGWReport::FGWReport(QPrinter* p)
    : painter(new QPainter)
    , printer(p)
{ }

FGWReport::~FGWReport()
{
    if (painter->isActive())
        painter->end();
    delete painter;
}

QPaintDevice* FGWReport::getDevice() const
{
    return printer;
}

bool FGWReport::Begin()
{
    QPaintDevice* device = getDevice();
    if (!device || !painter->begin(device))
        return false;
    if (printer) {
        const QRect full = printer->pageLayout().fullRectPixels(printer->resolution());
        const QMargins m = printer->pageLayout().marginsPixels(printer->resolution());
        if (printer->fullPage()) {
            // Painting starts at the paper's corner: the printer's margins are the report's.
            nPageWidth = full.width();
            nPageHeight = full.height();
            nMarginLeft = m.left();
            nMarginRight = m.right();
            nMarginTop = m.top();
            nMarginBottom = m.bottom();
            marginsPrinter = QMargins();
        } else {
            // Painting starts inside the printer's margins, which are then kept already.
            nPageWidth = full.width() - m.left() - m.right();
            nPageHeight = full.height() - m.top() - m.bottom();
            nMarginLeft = nMarginRight = nMarginTop = nMarginBottom = 0;
            marginsPrinter = m;
        }
    } else {
        nPageWidth = device->width();
        nPageHeight = device->height();
        nMarginLeft = nMarginRight = nMarginTop = nMarginBottom = 0;
    }
    nPages = 1;
    cursor = QPoint(0, 0);
    setFont(painter->font());
    ReportHeader();
    return true;
}

bool FGWReport::End()
{
    if (!painter->isActive())
        return false;
    ReportFooter();
    return painter->end();
}

void FGWReport::ensureRoom(int height)
{
    if (bInPageBreak || !painter->isActive())
        return;
    // Keep two lines free for the footer.
    if (cursor.y() + height <= getBodyHeight() - 2 * nLineHeight || cursor.y() == 0)
        return;
    bInPageBreak = true;
    PageFooter();
    PageHeader();
    bInPageBreak = false;
}

void FGWReport::PrintLine(const QString& text, bool advance, bool wrap)
{
    if (!painter->isActive())
        return;
    const QFontMetrics fm = painter->fontMetrics();
    const int width = qMax(1, getBodyWidth() - cursor.x());
    if (!wrap) {
        ensureRoom(nLineHeight);
        painter->drawText(QPoint(nMarginLeft + cursor.x(), nMarginTop + cursor.y() + fm.ascent()), text);
        if (advance)
            cursor.ry() += nLineHeight;
        return;
    }
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        // Break the paragraph into lines that fit the width, at blanks where possible.
        QString rest = paragraph;
        do {
            int n = rest.size();
            while (n > 1 && fm.horizontalAdvance(rest.left(n)) > width) {
                const int blank = rest.lastIndexOf(QLatin1Char(' '), n - 1);
                n = blank > 0 ? blank : n - 1;
            }
            ensureRoom(nLineHeight);
            painter->drawText(
                QPoint(nMarginLeft + cursor.x(), nMarginTop + cursor.y() + fm.ascent()), rest.left(n));
            rest = rest.mid(n);
            if (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
            if (advance || !rest.isEmpty())
                cursor.ry() += nLineHeight;
        } while (!rest.isEmpty());
    }
}

void FGWReport::printHTML(const QString& html, bool advance, bool /*wrap*/)
{
    if (!painter->isActive())
        return;
    const int width = qMax(1, getBodyWidth() - cursor.x());
    // The room of a page: the body without the two lines kept for the footer.
    const int pageRoom = qMax(nLineHeight, getBodyHeight() - 2 * nLineHeight);
    QTextDocument doc;
    doc.setDefaultFont(painter->font());
    for (auto it = imageResources().cbegin(); it != imageResources().cend(); ++it) {
        // A picture wider than the page, or taller, is scaled down to fit inside the margins.
        QImage image = it.value();
        if (image.width() > width || image.height() > pageRoom * 3 / 4)
            image = image.scaled(width, pageRoom * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), image);
    }
    doc.setHtml(html);
    doc.setTextWidth(width);
    const int height = int(std::ceil(doc.size().height()));
    if (height <= pageRoom)
        ensureRoom(height);

    // The lines of the text, where a page may end without cutting one in two.
    QList<int> breaks;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i)
            breaks << int(rect.top() + lines->lineAt(i).rect().bottom());
        breaks << int(rect.bottom());
    }
    std::sort(breaks.begin(), breaks.end());

    const int start = cursor.y();
    int offset = 0;
    int pages = 0;
    while (offset < height) {
        int room = pageRoom - cursor.y();
        if (room < nLineHeight && cursor.y() > 0 && !bInPageBreak) {
            bInPageBreak = true;
            PageFooter();
            PageHeader();
            bInPageBreak = false;
            room = pageRoom - cursor.y();
        }
        int cut = qMin(height, offset + qMax(room, nLineHeight));
        if (cut < height) {
            // The last line that ends on this page.
            const auto after = std::upper_bound(breaks.cbegin(), breaks.cend(), cut);
            if (after != breaks.cbegin() && *(after - 1) > offset)
                cut = *(after - 1);
        }
        painter->save();
        painter->translate(nMarginLeft + cursor.x(), nMarginTop + cursor.y() - offset);
        const QRectF visible(0, offset, width, cut - offset);
        painter->setClipRect(visible);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, painter->pen().color());
        context.clip = visible;
        layout->draw(painter, context);
        painter->restore();
        cursor.ry() += cut - offset;
        offset = cut;
        if (offset < height && !bInPageBreak) {
            bInPageBreak = true;
            PageFooter();
            PageHeader();
            bInPageBreak = false;
            ++pages;
        }
    }
    // A text that stayed on its page may leave the cursor where it was.
    if (!advance && pages == 0)
        cursor.setY(start);
}

void FGWReport::setImageResource(const QString& name, const QImage& image)
{
    if (image.isNull())
        imageResources().remove(name);
    else
        imageResources().insert(name, image);
}

void FGWReport::clearImageResources()
{
    imageResources().clear();
}

void FGWReport::printHTML(const QString& html)
{
    printHTML(html, true, true);
}

void FGWReport::setFont(const QFont& font)
{
    painter->setFont(font);
    nLineHeight
        = painter->isActive() ? painter->fontMetrics().lineSpacing() : QFontMetrics(font).lineSpacing();
}

int FGWReport::getMarginPixels(double millimetres, int printerMargin) const
{
    const int resolution = printer ? printer->resolution() : 72;
    return qMax(0, qRound(millimetres * resolution / 25.4) - printerMargin);
}

void FGWReport::setMarginLeft(double millimetres)
{
    nMarginLeft = getMarginPixels(millimetres, marginsPrinter.left());
}

void FGWReport::setMarginRight(double millimetres)
{
    nMarginRight = getMarginPixels(millimetres, marginsPrinter.right());
}

void FGWReport::setMarginTop(double millimetres)
{
    nMarginTop = getMarginPixels(millimetres, marginsPrinter.top());
}

void FGWReport::setMarginBottom(double millimetres)
{
    nMarginBottom = getMarginPixels(millimetres, marginsPrinter.bottom());
}

void FGWReport::setCursor(const QPoint& point)
{
    cursor = point;
}

void FGWReport::drawPixmap(const QPixmap& pixmap)
{
    if (!painter->isActive() || pixmap.isNull())
        return;
    QSize size = pixmap.size();
    const int width = getBodyWidth() - cursor.x();
    // Inside the margins and above the footer's two lines.
    const int pageRoom = qMax(nLineHeight, getBodyHeight() - 2 * nLineHeight);
    if ((size.width() > width || size.height() > pageRoom) && width > 0)
        size = size.scaled(qMin(width, size.width()), qMin(pageRoom, size.height()), Qt::KeepAspectRatio);
    ensureRoom(size.height());
    painter->drawPixmap(QRect(QPoint(nMarginLeft + cursor.x(), nMarginTop + cursor.y()), size), pixmap);
    cursor.ry() += size.height();
}

void FGWReport::ReportHeader()
{ }

void FGWReport::ReportFooter()
{ }

void FGWReport::PageHeader()
{
    if (printer)
        printer->newPage();
    ++nPages;
    cursor = QPoint(0, 0);
}

void FGWReport::PageFooter()
{ }
