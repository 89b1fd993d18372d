/*
 * Turns page texts, pictures and streamed bytes into files below one export folder, and builds the
 * escaped HTML head for the pages. A write makes its name safe through getFilePath(), then goes to
 * a FileWriter of its own or, after setBatched(true), to the shared batch. The write methods are
 * const but share mutable state: once bStopped is set, later writes return false, and stringError
 * holds the reason. A caller checks the result and calls reportFailure(); a batched export ends
 * with finish(), which tells whether the last files took their place.
 */
#include "MVCExportHTML.h"

#include "FileWriter.h"
#include "MVCExportBatch.h"
#include "MVCModel.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

MVCExportHTML::MVCExportHTML(const QString& directory)
    : stringDirectory(directory)
{ }

// Defined here, where MVCExportBatch is a complete type, because the unique_ptr member cannot
// delete the type that the header only declares.
MVCExportHTML::~MVCExportHTML() = default;

void MVCExportHTML::setBatched(bool batched)
{
    if (batched && !batch) {
        batch = std::make_unique<MVCExportBatch>();
    } else if (!batched && batch) {
        // Must come before the reset: finish() reads the stop and its reason from the batch.
        finish();
        batch.reset();
    }
}

bool MVCExportHTML::finish()
{
    if (!batch)
        return true;
    const bool done = batch->finish();
    takeBatchStop();
    return done;
}

void MVCExportHTML::takeBatchStop() const
{
    // A stop already known keeps its first reason and is not reported a second time.
    if (!batch->isStopped() || bStopped)
        return;
    // Set before the report, so that reportFailedPath() counts this box as the one for the stop
    // and a later reportFailure() by the caller stays silent.
    bStopped = true;
    stringError = batch->getErrorString();
    if (!batch->getFailedFileName().isEmpty())
        reportFailedPath(batch->getFailedFileName());
}

bool MVCExportHTML::fileExists(const QString& fileName) const
{
    const QString path = getFilePath(fileName);
    return (batch && batch->isAdded(path)) || QFileInfo::exists(path);
}

bool MVCExportHTML::doWriteBatched(
    const QString& fileName, const std::function<bool(QIODevice*, QString*)>& write) const
{
    // Added means only that the file joined a batch; a failure to put it in place shows later,
    // through takeBatchStop().
    const MVCExportBatch::Result result = batch->add(getFilePath(fileName), write);
    if (result == MVCExportBatch::Added)
        return true;
    if (result == MVCExportBatch::OpenFailed) {
        // The folder refuses this name, or the bytes could not be made: the other files may go.
        stringError = batch->getErrorString();
        return false;
    }
    // A file whose bytes the disk refused is told by the caller; a batch that failed, here.
    if (result == MVCExportBatch::WriteFailed) {
        // With the flag set here, takeBatchStop() below returns at once and leaves the one message
        // to the caller's reportFailure().
        bStopped = true;
        stringError = batch->getErrorString();
    }
    takeBatchStop();
    return false;
}

QString MVCExportHTML::escape(const QString& text)
{
    return text.toHtmlEscaped();
}

QString MVCExportHTML::escapeText(const QString& text)
{
    // Escaping comes first, or the inserted <BR> would be escaped too. CRLF is folded before the
    // line breaks are replaced: "a\r\nb" becomes "a<BR>\nb", with no stray "\r".
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("<BR>\n"));
    return s;
}

// The text ends with the body still open, or with `headOnly` before it starts; the caller adds the
// rest and the closing tags, as slotExportHTML does.
QString MVCExportHTML::getHeader(const QString& home, const QString& picture, const QString& description,
    const QString& title, bool headOnly)
{
    QString text = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
        "<html>\n<head>\n"
        "<META NAME=\"keywords\" CONTENT=\"Vantorel\">\n"
        "<META NAME=\"description\" CONTENT=\"%1\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf8\">\n"
        "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"stylesheet.css\" TITLE=\"Style\">\n"
        "<title> %2 </title>\n"
        "</head>\n");
    // Both values go into one arg() call, so a "%2" inside the description stays text and is not
    // replaced by the title.
    text = text.arg(escape(description), escape(title));
    if (!headOnly) {
        QString bar = QStringLiteral(
            "<BODY BGCOLOR=\"white\">\n"
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\n"
            "<tr bgcolor=\"#E5E5E5\" CLASS=\"TableRowColor\">\n"
            "<td valign=center><a href=\"%1\"><font color=\"#004faf\">Home</font></a></td>\n"
            "<td align=\"right\" valign=\"center\"><img src=\"%2\" align=\"right\" border=\"0\"></td>\n"
            "</tr>\n</table>\n<br>\n");
        text += bar.arg(escape(home), escape(picture));
    }
    return text;
}

// "A/B:C" gives "A_B_C" and "..x" gives "_.x". Different names can give the same result: "a:b" and
// "a?b" both become "a_b".
QString MVCExportHTML::getSafeFileName(const QString& name)
{
    QString s;
    s.reserve(name.size());
    for (QChar c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            s += QLatin1Char('_');
        else
            s += c;
    }
    // No name that means a folder of its own, and no hidden file.
    while (s.startsWith(QLatin1Char('.')))
        s[0] = QLatin1Char('_');
    if (s.isEmpty())
        s = QStringLiteral("_");
    return s;
}

QString MVCExportHTML::getFilePath(const QString& fileName) const
{
    // A relative name may name sub-folders ("pics/x.png"); "." and ".." are dropped and each
    // part is made safe, so the path stays inside the export folder.
    const QStringList parts = fileName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList safe;
    for (const QString& part : parts) {
        // "../pics/a:b.png" leaves "pics" and "a_b.png" below the export folder.
        if (part != QLatin1String(".") && part != QLatin1String(".."))
            safe << getSafeFileName(part);
    }
    return QDir(stringDirectory).filePath(safe.join(QLatin1Char('/')));
}

bool MVCExportHTML::doWrite(const QString& fileName, const QByteArray& bytes) const
{
    // Returns before stringError is touched, so the reason for the stop stays readable.
    if (isPrintMode() || bStopped)
        return false;
    if (batch)
        return doWriteBatched(fileName, [&bytes](QIODevice* device, QString*) {
            // A short count, or -1 for an error, fails the whole file.
            return device->write(bytes) == bytes.size();
        });
    FileWriter file(getFilePath(fileName));
    if (!file.open()) {
        // The folder refuses this name: the other files may still go.
        stringError = file.getErrorString();
        return false;
    }
    if (file.write(bytes) && file.commit())
        return true;
    stringError = file.getErrorString();
    bStopped = true;
    return false;
}

bool MVCExportHTML::writeStream(
    const QString& fileName, const std::function<bool(QIODevice*, QString*)>& write) const
{
    if (isPrintMode() || bStopped)
        return false;
    if (batch)
        return doWriteBatched(fileName, write);
    FileWriter file(getFilePath(fileName));
    if (!file.open()) {
        // The folder refuses this name: the other files may still go.
        stringError = file.getErrorString();
        return false;
    }
    QString reason;
    // `write` returns false for two kinds of failure; the device's error state tells them apart
    // and decides whether later files may still go.
    if (!write(file.getDevice(), &reason)) {
        if (file.getDevice()->error() != QFileDevice::NoError) {
            // Bytes the device refused (a full disk) stop the export, as in doWrite.
            file.cancelFailed();
            stringError = file.getErrorString();
            bStopped = true;
        } else {
            // Bytes that could not be made: this file only.
            file.cancel();
            stringError = reason;
        }
        return false;
    }
    if (file.commit())
        return true;
    stringError = file.getErrorString();
    bStopped = true;
    return false;
}

bool MVCExportHTML::writeFile(const QString& fileName, const QString& text) const
{
    return doWrite(fileName, text.toUtf8());
}

bool MVCExportHTML::writePicture(const QString& fileName, const QImage& image) const
{
    if (isPrintMode() || bStopped || image.isNull())
        return false;
    if (batch) {
        // Made on a thread of its own; as a picture written at once, one that fails is not told.
        const bool goesOn = batch->addPicture(getFilePath(fileName), image);
        takeBatchStop();
        return goesOn;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from. Encoding in memory
    // first means a failure here touches no file and does not stop the export.
    if (!image.save(&buffer, "PNG")) {
        stringError = QStringLiteral("The picture could not be made.");
        return false;
    }
    return doWrite(fileName, bytes);
}

void MVCExportHTML::reportFailure(const QString& fileName) const
{
    reportFailedPath(getFilePath(fileName));
}

void MVCExportHTML::reportFailedPath(const QString& path) const
{
    // Before a stop each failure gets its box. After it, the first call shows one and sets
    // bStopReported, and later calls return silently.
    if (bStopped) {
        if (bStopReported)
            return;
        bStopReported = true;
    }
    QString text = QStringLiteral("Failed to write ") + path;
    if (!stringError.isEmpty())
        text += QStringLiteral("\n\n") + stringError;
    MVCModel::doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Export..."), text);
}
