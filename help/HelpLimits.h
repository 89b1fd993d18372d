// What the help viewer takes from a file: the largest contents or index file, page and picture
// (or style sheet) it reads, and how deeply a page may nest its elements (as HelpPageNesting
// measures them). Each has a default and
// may be set otherwise in the settings ("/HelpLimits/..."), kept within a sane range. Help files
// are far smaller and flatter than these bounds; a file beyond them is refused with a message
// rather than read without end (a device, a file that keeps growing) or laid out for minutes (the
// page layout's cost grows with the square of the nesting).
#pragma once

#include <QByteArray>
#include <QString>

class HelpLimits
{
public:
    static constexpr qint64 defaultTextFileBytes = qint64(2) << 20; // contents and index files
    static constexpr qint64 defaultPageBytes = qint64(8) << 20;
    static constexpr qint64 defaultPictureBytes = qint64(32) << 20; // pictures and style sheets
    static constexpr int defaultPageDepth = 256;
    // The range a setting is kept within.
    static constexpr qint64 leastBytes = qint64(4) << 10;
    static constexpr qint64 mostBytes = qint64(256) << 20;
    static constexpr int leastDepth = 16;
    static constexpr int mostDepth = 4096;

    static qint64 getTextFileBytes();
    static qint64 getPageBytes();
    static qint64 getPictureBytes();
    static int getPageDepth();

    // The text of a page's bytes as the page view reads it: in the encoding that a byte order mark
    // or the page's own charset names, UTF-8 otherwise. Its nesting is measured on this text
    // (HelpPageNesting), which is what the view lays out.
    static QString getPageText(const QByteArray& page);

    // A size for people: "2 MB", "64.5 MB", "512 KB", "100 bytes".
    static QString getSizeText(qint64 bytes);
};
