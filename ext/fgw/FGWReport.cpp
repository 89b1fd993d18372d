#include "FGWReport.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QWaitCondition>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The pictures that printed rich text finds by name.
QHash<QString, QImage>& imageResources()
{
    static QHash<QString, QImage> images;
    return images;
}

// The places where a printed rich text may go on to a new page, sorted: `between` the lines of
// text and the rows of tables, `inside` the rows of tables (between the lines in their cells).
struct Breaks
{
    QList<int> between;
    QList<int> inside;
};

// The first whole pixel at or below `y`: a page that ends there holds all that ends at `y`.
int pixelAfter(qreal y)
{
    return int(std::ceil(y));
}

// The outermost table that holds the block, or none.
QTextTable* getOutermostTable(const QTextBlock& block)
{
    QTextTable* outermost = nullptr;
    for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            outermost = table;
    }
    return outermost;
}

Breaks getBreaks(QTextDocument& doc)
{
    Breaks breaks;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // The extent of the text of each row of each table: the smallest top and the largest bottom
    // of the blocks in its cells.
    QHash<QTextTable*, QMap<int, QPair<qreal, qreal>>> rows;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (QTextTable* table = getOutermostTable(block)) {
            const int row = table->cellAt(block.position()).row();
            auto& extent = rows[table];
            const auto found = extent.constFind(row);
            if (found == extent.constEnd())
                extent.insert(row, qMakePair(rect.top(), rect.bottom()));
            else
                extent.insert(row, qMakePair(qMin(found->first, rect.top()), qMax(found->second, rect.bottom())));
            const QTextLayout* lines = block.layout();
            for (int i = 0; lines && i < lines->lineCount(); ++i)
                breaks.inside << pixelAfter(rect.top() + lines->lineAt(i).rect().bottom());
            continue;
        }
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i)
            breaks.between << pixelAfter(rect.top() + lines->lineAt(i).rect().bottom());
        breaks.between << pixelAfter(rect.bottom());
    }
    for (auto table = rows.cbegin(); table != rows.cend(); ++table) {
        // Between two rows lie the first one's lower padding and border and the next one's upper
        // border and padding, alike: the page ends halfway. The last row ends with the table.
        const QList<QPair<qreal, qreal>> extents = table->values();
        for (qsizetype i = 0; i + 1 < extents.size(); ++i)
            breaks.between << pixelAfter((extents.at(i).second + extents.at(i + 1).first) / 2);
        breaks.between << pixelAfter(layout->frameBoundingRect(table.key()).bottom());
    }
    std::sort(breaks.between.begin(), breaks.between.end());
    std::sort(breaks.inside.begin(), breaks.inside.end());
    return breaks;
}

// The last place of `breaks` after `offset` and not after `cut`, or -1.
int lastBreak(const QList<int>& breaks, int offset, int cut)
{
    const auto after = std::upper_bound(breaks.cbegin(), breaks.cend(), cut);
    return after != breaks.cbegin() && *(after - 1) > offset ? *(after - 1) : -1;
}

// A rich text laid out for printing as wide as the page: the document, the scale it prints at (below
// one when it needs more than the page's width), its height before scaling and where its pages may
// end.
struct LaidOutText
{
    std::unique_ptr<QTextDocument> doc;
    qreal scale = 1.0;
    int height = 0;
    Breaks breaks;
};

std::unique_ptr<LaidOutText> layOutText(
    const QString& html, const QFont& font, const QHash<QString, QImage>& images, int width, int pageRoom)
{
    auto text = std::make_unique<LaidOutText>();
    text->doc = std::make_unique<QTextDocument>();
    QTextDocument& doc = *text->doc;
    doc.setDefaultFont(font);
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        // A picture wider than the page, or taller, is scaled down to fit inside the margins.
        QImage image = it.value();
        if (image.width() > width || image.height() > pageRoom * 3 / 4)
            image = image.scaled(width, pageRoom * 3 / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), image);
    }
    doc.setHtml(html);
    doc.setTextWidth(width);
    // A text that needs more than the page's width (a long word, a table of many columns) is laid
    // out as wide as it needs and printed smaller: nothing of it goes past the margins.
    const qreal needed = doc.size().width();
    if (needed > width + 0.5) {
        doc.setTextWidth(needed);
        text->scale = qreal(width) / doc.size().width();
    }
    text->height = int(std::ceil(doc.size().height()));
    // Where a page may end: below a line of text, and in a table only between its rows (a row
    // is not cut in two, with its lower border on one page and the rest of it on the next). The
    // lines inside a row serve only for a row taller than a page.
    text->breaks = getBreaks(doc);
    return text;
}

// The threads that lay out printed texts. The application waits for them before it goes, as a
// text whose print was cancelled is still laid out (and then dropped) by its thread.
QThreadPool* layoutThreads = nullptr;

void waitForLayouts()
{
    if (layoutThreads) {
        layoutThreads->waitForDone();
        delete layoutThreads;
        layoutThreads = nullptr;
    }
}

// A text laid out by one of the layout threads, handed from it to the thread that waits.
struct LayoutJob
{
    QMutex mutex;
    QWaitCondition finished;
    std::unique_ptr<LaidOutText> text;
    bool done = false;
    bool dropped = false;
};

// Takes on a text that a layout thread handed over: a timer its layout left running moves with it
// and is taken on in this thread by a queued call, made here, so that the text can go at any time.
std::unique_ptr<LaidOutText> takeOn(std::unique_ptr<LaidOutText> text)
{
    if (text) {
        QCoreApplication::sendPostedEvents(text->doc.get(), QEvent::MetaCall);
        for (QObject* child : text->doc->findChildren<QObject*>())
            QCoreApplication::sendPostedEvents(child, QEvent::MetaCall);
    }
    return text;
}

// Lays out a text without pictures on a layout thread, and asks the report's keepGoing() every few
// milliseconds while it waits: the window answers, and the print may be cancelled meanwhile. Null
// when it was cancelled; a text not laid out by then is dropped by its thread once it is.
std::unique_ptr<LaidOutText> layOutAside(
    FGWReport* report, const QString& html, const QFont& font, int width, int pageRoom)
{
    if (!layoutThreads) {
        layoutThreads = new QThreadPool;
        qAddPostRoutine(waitForLayouts);
    }
    auto job = std::make_shared<LayoutJob>();
    QThread* here = QThread::currentThread();
    layoutThreads->start([job, html, font, width, pageRoom, here] {
        std::unique_ptr<LaidOutText> text = layOutText(html, font, {}, width, pageRoom);
        QMutexLocker lock(&job->mutex);
        if (job->dropped)
            return; // the text goes here, in the thread that made it, once the lock is released
        // The document and its layout belong to the thread that prints them from now on.
        text->doc->moveToThread(here);
        job->text = std::move(text);
        job->done = true;
        job->finished.wakeAll();
    });
    QMutexLocker lock(&job->mutex);
    while (!job->done) {
        job->finished.wait(&job->mutex, QDeadlineTimer(10));
        if (job->done)
            break;
        lock.unlock();
        const bool go = report->keepGoing();
        lock.relock();
        if (!go) {
            job->dropped = true;
            // A text laid out meanwhile belongs to this thread already, and goes here.
            std::unique_ptr<LaidOutText> text = std::move(job->text);
            lock.unlock();
            takeOn(std::move(text));
            return nullptr;
        }
    }
    std::unique_ptr<LaidOutText> text = std::move(job->text);
    lock.unlock();
    return takeOn(std::move(text));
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
        // One line: what does not fit inside the margins is cut off with an ellipsis.
        painter->drawText(QPoint(nMarginLeft + cursor.x(), nMarginTop + cursor.y() + fm.ascent()),
            fm.elidedText(text, Qt::ElideRight, width));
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
    if (!painter->isActive() || bStopped)
        return;
    const int width = qMax(1, getBodyWidth() - cursor.x());
    // The room of a page: the body without the two lines kept for the footer.
    const int pageRoom = qMax(nLineHeight, getBodyHeight() - 2 * nLineHeight);
    // A text without pictures is laid out away from the window's thread: the list of all objects
    // of a large model takes seconds as one text, and the window answers meanwhile (pictures are
    // made pixmaps in the window's thread, so a text with them is laid out here).
    const bool pictures = html.contains(QLatin1String("<img"), Qt::CaseInsensitive);
    std::unique_ptr<LaidOutText> text;
    if (!pictures && QCoreApplication::instance()) {
        text = layOutAside(this, html, painter->font(), width, pageRoom);
        if (!text) {
            bStopped = true;
            return;
        }
    } else {
        text = layOutText(html, painter->font(), imageResources(), width, pageRoom);
    }
    QTextDocument& doc = *text->doc;
    const qreal scale = text->scale;
    const int height = text->height;
    if (height * scale <= pageRoom)
        ensureRoom(int(std::ceil(height * scale)));
    const Breaks& breaks = text->breaks;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();

    const int start = cursor.y();
    int offset = 0;
    int pages = 0;
    const int leastRoom = qMax(1, int(nLineHeight / scale));
    while (offset < height) {
        // The window answers between the pages, and the print may be stopped there.
        if (!keepGoing()) {
            bStopped = true;
            return;
        }
        int room = pageRoom - cursor.y();
        if (room < nLineHeight && cursor.y() > 0 && !bInPageBreak) {
            bInPageBreak = true;
            PageFooter();
            PageHeader();
            bInPageBreak = false;
            room = pageRoom - cursor.y();
        }
        int cut = qMin(height, offset + qMax(int(room / scale), leastRoom));
        if (cut < height) {
            // The last place that ends on this page; inside a row only where no row ends on it.
            int found = lastBreak(breaks.between, offset, cut);
            if (found < 0)
                found = lastBreak(breaks.inside, offset, cut);
            if (found >= 0)
                cut = found;
        }
        painter->save();
        painter->translate(nMarginLeft + cursor.x(), nMarginTop + cursor.y());
        painter->scale(scale, scale);
        painter->translate(0, -offset);
        const QRectF visible(0, offset, doc.size().width(), cut - offset);
        painter->setClipRect(visible);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, painter->pen().color());
        // The layout draws every line and cell that touches its clip, also one that only begins
        // where the page ends or ends where it begins: hidden by the painter's clip, its text
        // would still reach a PDF, once on each page. Half a pixel less keeps it to its page.
        context.clip = visible.adjusted(0, 0.5, 0, -0.5);
        layout->draw(painter, context);
        painter->restore();
        cursor.ry() += int(std::ceil((cut - offset) * scale));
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

bool FGWReport::keepGoing()
{
    return true;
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
