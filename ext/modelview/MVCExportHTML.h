// The context of an HTML export: the folder the pages go to (empty when the pages are only
// printed), the common page header, escaping of texts placed into HTML, and safe file names made
// from object names, so that nothing is written outside the chosen folder.
#pragma once

#include <QFile>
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
    // atomically; false when it cannot be written or when in print mode.
    bool writeFile(const QString& fileName, const QString& text) const;

private:
    QString stringDirectory;
};
