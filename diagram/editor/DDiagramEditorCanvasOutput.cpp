// DDiagramEditorCanvas: export to a bitmap and to SVG, printing and the printed report.
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasPrivate.h"

#include "DDiagram.h"
#include "DLine.h"
#include "DPngWriter.h"
#include "MVCProgress.h"
#include "DReport.h"
#include "HkPageSetupDialog.h"
#include "FileWriter.h"
#include "ModalSeam.h"
#include "PrintedFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPrintDialog>
#include <QSvgGenerator>

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

namespace {

const char* const kProduct = "Vantorel";

// Prints a section heading in bold between empty lines; the report goes on in its normal font.
void printHeading(DReport* report, const QString& title)
{
    const QFont normal = report->getPainter() ? report->getPainter()->font() : QFont();
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(title, true, false);
    report->PrintLine(QString(), true, false);
    report->setFont(normal);
}

} // namespace

// ---- output -------------------------------------------------------------------------------------

QPixmap DDiagramEditorCanvas::doCreatePixmap()
{
    const QSize s = getSize();
    QPixmap pixmap(s);
    QPainter painter;
    if (!painter.begin(&pixmap)) {
        ModalSeam::critical(nullptr, QString::fromLatin1(kProduct), tr("Could not begin painting."));
        return pixmap;
    }
    painter.fillRect(QRect(QPoint(0, 0), s), QBrush(Qt::white, Qt::SolidPattern));
    doPaintObjects(&painter, DObject::paintModeOutput);
    painter.end();
    return pixmap;
}

bool DDiagramEditorCanvas::doWritePicture(QIODevice* device, QString* error)
{
    const QSize s = getSize();
    // Bands of about 8 million pixels (32 MB) each, whatever the diagram's width: tall enough
    // that most shapes are drawn in one band only.
    const int bandRows = std::clamp((8 << 20) / std::max(1, s.width()), 1, std::max(1, s.height()));
    const int bands = (s.height() + bandRows - 1) / bandRows;
    // The objects each band shows, in drawing order. A shape may draw a little past its bounds
    // (pens, arrow heads, the texts of lines), so each one goes to every band it comes near.
    const int reach = 64;
    const QList<DObject*> list = objects();
    std::vector<std::vector<DObject*>> shown(size_t(std::max(0, bands)));
    for (DObject* o : list) {
        if (o->hidden())
            continue;
        if (!o->getDefaultsLoaded())
            o->doLoadDefaults();
        const QRect box = o->boundingRect();
        const int first = std::clamp((box.top() - reach) / bandRows, 0, bands - 1);
        const int last = std::clamp((box.bottom() + reach) / bandRows, 0, bands - 1);
        for (int band = first; band <= last; ++band)
            shown[size_t(band)].push_back(o);
    }
    // Two bands: one is drawn here while the other is compressed into the file on a thread of
    // its own (the compression takes about as long as the drawing).
    QImage bandImages[2] = {QImage(std::max(1, s.width()), bandRows, QImage::Format_RGB32),
        QImage(std::max(1, s.width()), bandRows, QImage::Format_RGB32)};
    DPngWriter png(device, s, bandImages[0].dotsPerMeterX(), bandImages[0].dotsPerMeterY());
    bool written = png.begin();
    std::future<bool> compressed;
    // Waits for the band being compressed; the window answers meanwhile.
    auto compressedBand = [&compressed] {
        while (compressed.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            if (MVCProgress* progress = MVCProgress::getCurrent())
                progress->keepAnswering();
        }
        return compressed.get();
    };
    for (int i = 0; written && i < bands; ++i) {
        // A long command that writes the picture keeps the window answering while it is drawn.
        if (MVCProgress* progress = MVCProgress::getCurrent(); progress && !progress->keepAnswering()) {
            if (compressed.valid())
                compressed.wait();
            if (error)
                *error = tr("Cancelled.");
            return false;
        }
        const int top = i * bandRows;
        QImage& band = bandImages[i % 2];
        band.fill(Qt::white);
        QPainter painter(&band);
        painter.translate(0, -top);
        for (DObject* o : shown[size_t(i)])
            o->doPaint(&painter, DObject::paintModeOutput);
        painter.end();
        // The band before it is in the file first.
        written = !compressed.valid() || compressedBand();
        if (written) {
            const int rows = std::min(bandRows, s.height() - top);
            compressed = std::async(std::launch::async, [&png, &band, rows] { return png.writeRows(band, rows); });
        }
    }
    if (compressed.valid())
        written = compressedBand() && written;
    written = written && png.finish();
    if (!written && error)
        *error = png.getErrorString();
    return written;
}

void DDiagramEditorCanvas::doExportBitmap()
{
    QStringList filters;
    QList<QByteArray> formats;
    const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    for (const QByteArray& format : supported) {
        filters << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        formats << format;
    }
    QString fileName
        = ModalSeam::getSaveFileName(nullptr, QString(), QString(), filters.join(QStringLiteral(";;")));
    if (fileName.isEmpty() || formats.isEmpty())
        return;
    // The format follows the file's suffix when it names a supported one, else PNG.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    qsizetype index = filters.indexOf(QStringLiteral("*.") + suffix);
    if (index < 0)
        index = filters.indexOf(QStringLiteral("*.png"));
    if (index < 0)
        index = 0;
    const QByteArray format = formats.at(index);
    const QString extension = QStringLiteral(".") + QString::fromLatin1(format).toLower();
    if (!fileName.endsWith(extension))
        fileName += extension;
    if (QFileInfo::exists(fileName)) {
        const int choice = ModalSeam::choice(nullptr, QMessageBox::Warning, QString::fromLatin1(kProduct),
            tr("File exists! Should I replace it?\n") + fileName, {tr("Yes"), tr("No")}, 0, 1);
        if (choice != 0)
            return;
    }
    // Made in memory first, then written whole (FileWriter): a failed write keeps the old file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString message;
    if (!doCreatePixmap().save(&buffer, format.constData()))
        message = tr("Could not write ") + fileName;
    else
        FileWriter::writeFile(fileName, bytes, &message);
    if (!message.isEmpty())
        ModalSeam::warning(nullptr, QString::fromLatin1(kProduct), message);
}

void DDiagramEditorCanvas::doExportSvg()
{
    const QSize s = getSize();
    const QString fileName = ModalSeam::getSaveFileName(
        this, QObject::tr("Save SVG"), d->stringFileName, QObject::tr("SVG files (*.svg)"));
    if (fileName.isEmpty())
        return;
    d->stringFileName = fileName;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(s);
    generator.setViewBox(QRect(0, 0, s.width(), s.height()));
    generator.setTitle(QObject::tr("Diagram in SVG format"));
    generator.setDescription(QObject::tr("Diagram created by Vantorel"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        ModalSeam::warning(nullptr, QString::fromLatin1(kProduct), tr("Could not write ") + fileName);
        return;
    }
    doPaintObjects(&painter, DObject::paintModeOutput);
    painter.end();
    QString message;
    if (!FileWriter::writeFile(fileName, bytes, &message))
        ModalSeam::warning(nullptr, QString::fromLatin1(kProduct), message);
}

bool DDiagramEditorCanvas::PrintSetup()
{
    if (!viewport())
        return false;
    // The page set-up holds for what is printed, whatever the printer's dialog was given before.
    applyPrintMargins();
    const int last = sizePages.width() * sizePages.height();
    QPrintDialog dialog(&printer, nullptr);
    dialog.setMinMax(1, last);
    dialog.setFromTo(1, last);
    printer.setFromTo(1, last);
    if (ModalSeam::exec(&dialog) != QDialog::Accepted)
        return false;
    // A paper chosen in the printer's dialog is held to what Page Setup asks of one: a page
    // with less room than a heading, a footer and a table need is refused, saying why.
    const QSizeF room = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    if (room.width() < HkPageSetupDialog::minimumPrintableWidth
        || room.height() < HkPageSetupDialog::minimumPrintableHeight) {
        ModalSeam::warning(nullptr, QString::fromLatin1(kProduct),
            tr("The page leaves %1 x %2 mm inside its margins, too little to print on: at least %3 x %4 mm must be "
               "left (File > Page Setup).")
                .arg(qRound(room.width()))
                .arg(qRound(room.height()))
                .arg(HkPageSetupDialog::minimumPrintableWidth)
                .arg(HkPageSetupDialog::minimumPrintableHeight));
        return false;
    }
    // Printing changes nothing in the diagram: it stays as saved.
    viewport()->update();
    return true;
}

bool DDiagramEditorCanvas::finishPrint(PrintedFile* file, bool ended)
{
    if (ended && file->commit())
        return true;
    if (!ended)
        file->cancelFailed();
    file->cancel();
    const QString name = printer.outputFileName();
    QString message = name.isEmpty() ? tr("Could not print.") : tr("Could not write ") + name;
    if (!file->getErrorString().isEmpty())
        message += QStringLiteral("\n\n") + file->getErrorString();
    ModalSeam::warning(nullptr, QString::fromLatin1(kProduct), message);
    return false;
}

void DDiagramEditorCanvas::Print()
{
    if (!PrintSetup())
        return;
    PrintedFile file(&printer);
    QPainter painter;
    if (!file.isReady() || !painter.begin(&printer)) {
        ModalSeam::critical(nullptr, QString::fromLatin1(kProduct), tr("Could not begin printing."));
        return;
    }
    emit signalMessageStatus(tr("Printing..."));
    const QSize page = getPageSize();
    const int columns = std::max(1, sizePages.width());
    const int rows = std::max(1, sizePages.height());
    const int pages = columns * rows;
    // The shapes each page shows, in drawing order: a page draws only those that lie on it (a
    // shape drawn on a page it does not touch would put its clipped text into the file). A shape
    // draws a little past its bounds (its pen), and a line further (its arrow heads and texts), so
    // it goes to every page it comes that near.
    const int reach = 8;
    const int lineReach = 64;
    std::vector<std::vector<DObject*>> shown(static_cast<size_t>(pages));
    for (DObject* o : objects()) {
        if (o->hidden())
            continue;
        if (!o->getDefaultsLoaded())
            o->doLoadDefaults();
        const int near = qobject_cast<DLine*>(o) ? lineReach : reach;
        const QRect box = o->boundingRect().adjusted(-near, -near, near, near);
        const int firstColumn = std::clamp((box.left() - nBorder) / std::max(1, page.width()), 0, columns - 1);
        const int lastColumn = std::clamp((box.right() - nBorder) / std::max(1, page.width()), 0, columns - 1);
        const int firstRow = std::clamp((box.top() - nBorder) / std::max(1, page.height()), 0, rows - 1);
        const int lastRow = std::clamp((box.bottom() - nBorder) / std::max(1, page.height()), 0, rows - 1);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                shown[size_t(row * columns + column)].push_back(o);
        }
    }
    // A page at a time, the window answering between them; Cancel stops at the next page.
    MVCProgress progress(tr("Printing..."), pages, this);
    for (int i = 0; i < pages; ++i) {
        if (!progress.step())
            break;
        if (i > 0)
            printer.newPage();
        const int row = i / columns;
        const int column = i % columns;
        const QRect rect(nBorder + column * page.width(), nBorder + row * page.height(), page.width(), page.height());
        painter.save();
        painter.setWindow(rect);
        painter.setViewport(0, 0, page.width(), page.height());
        painter.setClipRect(rect);
        doPaintPages(&painter, DObject::paintModeOutput, rect);
        for (DObject* o : shown[size_t(i)])
            o->doPaint(&painter, DObject::paintModeOutput);
        painter.restore();
    }
    if (progress.wasCancelled()) {
        printer.abort();
        painter.end();
        file.cancel();
        emit signalMessageStatus(tr("Printing cancelled."));
        return;
    }
    const bool ended = painter.end();
    if (finishPrint(&file, ended))
        emit signalMessageStatus(tr("Printing... DONE."));
}

void DDiagramEditorCanvas::PrintReport()
{
    if (!PrintSetup() || !pdiagram)
        return;
    PrintedFile file(&printer);
    DReport report(&printer, pdiagram);
    if (!file.isReady() || !report.Begin()) {
        ModalSeam::critical(nullptr, QString::fromLatin1(kProduct), tr("Could not begin printing."));
        return;
    }
    emit signalMessageStatus(tr("Printing..."));
    MVCProgress progress(tr("Printing the report..."), int(objects().size()), this);
    PrintReportDiagramProperties(&report);
    printHeading(&report, tr("OBJECTS"));
    for (DObject* o : objects()) {
        if (!progress.step())
            break;
        o->doPrint(&report);
    }
    if (progress.wasCancelled()) {
        printer.abort();
        report.End();
        file.cancel();
        emit signalMessageStatus(tr("Printing cancelled."));
        return;
    }
    const bool ended = report.End();
    if (finishPrint(&file, ended))
        emit signalMessageStatus(tr("Printing... DONE."));
}

void DDiagramEditorCanvas::PrintReportDiagramProperties(DReport* report)
{
    printHeading(report, tr("DIAGRAM"));
    const QStringList lines = {tr("Name:"), QString(), pdiagram->getName(), QString(), tr("Author:"),
        QString(), pdiagram->getAuthor(), QString(), tr("Comment:"), QString()};
    for (const QString& line : lines)
        report->PrintLine(line, true, false);
    report->PrintLine(pdiagram->getComment().trimmed(), true, true);
}

void DDiagramEditorCanvas::PrintReportDiagramObjects(DReport* report)
{
    printHeading(report, tr("OBJECTS"));
    for (DObject* o : objects())
        o->doPrint(report);
}
