/*
 * Lays out a diagram's report: a title box on a sheet of its own, then pages with a name and rule
 * above and a footer below. The cursor counts from the top left of the body, so the margins are
 * added wherever the painter is used directly.
 */
#include "DReport.h"

#include "DDiagram.h"
#include "MVCProgress.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

DReport::DReport(QPrinter* printer, DDiagram* diagram)
    : FGWReport(printer)
    , pdiagram(diagram)
{ }

DReport::~DReport() = default;

void DReport::ReportHeader()
{
    if (painter && pdiagram) {
        const int top = nPageHeight / 4;
        const QRect box(nMarginLeft, top, nPageWidth - nMarginRight - 1 - nMarginLeft, 5 * nLineHeight);
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter | Qt::TextWrapAnywhere,
            pdiagram->getName() + QLatin1Char('\n') + pdiagram->getAuthor());
    }
    // Starts a new page, which leaves the title box alone on the first sheet.
    PageHeader();
}

bool DReport::keepGoing()
{
    MVCProgress* progress = MVCProgress::getCurrent();
    // A print without a current progress has nobody to cancel it and goes on.
    return !progress || progress->keepAnswering();
}

void DReport::ReportFooter()
{
    PageFooter();
}

void DReport::PageHeader()
{
    if (printer)
        printer->newPage();
    setCursor(QPoint(0, 0));
    PrintLine(pdiagram ? pdiagram->getName() : QString(), true, false);
    if (painter) {
        const int y = nMarginTop + cursor.y();
        painter->drawLine(nMarginLeft, y, nPageWidth - nMarginRight, y);
    }
    PrintLine(QString(), true, false);
}

void DReport::PageFooter()
{
    // The footer takes the last two lines of the body, which the report's text leaves free: it
    // stays inside the margins and below everything printed.
    setCursor(QPoint(0, getBodyHeight() - 2 * nLineHeight));
    if (!painter)
        return;
    // The rule runs through the middle of the first footer line and the text takes the second:
    // with lines of 20 in a body of 800, they are at 770 and 780.
    const int y = nMarginTop + cursor.y() + nLineHeight / 2;
    painter->drawLine(nMarginLeft, y, nPageWidth - nMarginRight, y);
    cursor.ry() += nLineHeight;
    // drawText() at a point takes the baseline, so the ascent is added to the line's top.
    painter->drawText(QPoint(nMarginLeft + cursor.x(), nMarginTop + cursor.y() + painter->fontMetrics().ascent()),
        QCoreApplication::translate("DReport", "created using Vantorel Software"));
}
