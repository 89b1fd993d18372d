// The context of an HTML export: the folder the pages go to (empty when the pages are only
// printed), the common page header, escaping of texts placed into HTML, and safe file names made
// from object names, so that nothing is written outside the chosen folder.
#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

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
    // Tells that `fileName` could not be written: "Failed to write PATH", an empty line and the
    // reason, in an error box titled "Export...". Once the export has stopped, only the first
    // file it could not write is told.
    void reportFailure(const QString& fileName) const;
    // The reason of the last failure of writeFile or writePicture.
    QString getErrorString() const { return stringError; }

private:
    bool doWrite(const QString& fileName, const QByteArray& bytes) const;

    QString stringDirectory;
    mutable QString stringError;
    mutable bool bStopped = false;
    mutable bool bStopReported = false;
};
