// The context of an HTML export: the folder the pages go to (empty when the pages are only
// printed), the common page header, escaping of texts placed into HTML, and safe file names made
// from object names, so that nothing is written outside the chosen folder.
#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <functional>
#include <memory>

class MVCExportBatch;

class MVCExportHTML
{
public:
    explicit MVCExportHTML(const QString& directory = QString());
    virtual ~MVCExportHTML();

    MVCExportHTML(const MVCExportHTML&) = delete;
    MVCExportHTML& operator=(const MVCExportHTML&) = delete;

    QString getDirectory() const { return stringDirectory; }
    void setDirectory(const QString& dir) { stringDirectory = dir; }
    // True in print mode, when no folder is set.
    bool isPrintMode() const { return stringDirectory.isEmpty(); }

    // The head of an object page (HTML 4.01 document type, meta elements, style sheet link and
    // title) and, unless `headOnly`, the bar with the "Home" link and the picture. The
    // description and title are escaped.
    static QString getHeader(const QString& home, const QString& picture, const QString& description,
        const QString& title, bool headOnly);
    // `text` with the characters that HTML gives a meaning escaped.
    static QString escape(const QString& text);
    // The same, with line breaks kept as <BR>.
    static QString escapeText(const QString& text);
    // A file name made from an object name: path separators, "..", control and reserved
    // characters are replaced, so that the name stays inside the export folder.
    static QString getSafeFileName(const QString& name);
    // The full path of `fileName` (made safe) in the export folder.
    QString getFilePath(const QString& fileName) const;
    // Writes `text` as UTF-8 into `fileName` (made safe) in the export folder, replacing it
    // atomically (FileWriter); false when it cannot be written or when in print mode. A file whose
    // bytes could not be written (a full disk, not a name the folder refuses) stops the export:
    // no file is written after it, and every later write gives false too.
    bool writeFile(const QString& fileName, const QString& text) const;
    // Writes `image` as a PNG picture in the same way.
    bool writePicture(const QString& fileName, const QImage& image) const;
    // Writes what `write` writes into the device it is handed, in the same way; `write` returns
    // false (with the reason in its second argument) when it could not make the file's bytes.
    bool writeStream(const QString& fileName, const std::function<bool(QIODevice*, QString*)>& write) const;
    // Tells that `fileName` could not be written: "Failed to write PATH", an empty line and the
    // reason, in an error box titled "Export...". Once the export has stopped, only the first
    // file it could not write is told.
    void reportFailure(const QString& fileName) const;

    // From now on the files are written in batches (MVCExportBatch): a file takes its place
    // together with the others of its batch, once all their bytes are on the disk, instead of
    // waiting for the disk on its own, and pictures are made into PNG files on threads of their
    // own. writeFile and the others then say whether the file went into a batch (writePicture:
    // whether the export goes on); a batch that cannot be put in place is told as a failure of
    // its file (reported here) and stops the export. finish() puts the last batch in place; the
    // context puts it in place when it goes, without telling of a failure.
    void setBatched(bool batched);
    // Puts the files written so far in place; false (told) when that failed.
    bool finish();
    // Whether `fileName` is a file of the export folder, or one written into it and not yet in
    // place.
    bool fileExists(const QString& fileName) const;
    // The reason of the last failure of writeFile or writePicture.
    QString getErrorString() const { return stringError; }

private:
    bool doWrite(const QString& fileName, const QByteArray& bytes) const;
    bool doWriteBatched(const QString& fileName, const std::function<bool(QIODevice*, QString*)>& write) const;
    // Takes over a stop of the batches; a batch that could not be put in place is told.
    void takeBatchStop() const;
    void reportFailedPath(const QString& path) const;

    QString stringDirectory;
    mutable QString stringError;
    mutable bool bStopped = false;
    mutable bool bStopReported = false;
    std::unique_ptr<MVCExportBatch> batch;
};
