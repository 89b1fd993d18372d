// What the help viewer takes from a file: the largest contents or index file, page and picture
// (or style sheet) it reads, and how deeply a page may nest its elements (as HelpPageNesting
// measures them). Each has a default and
// may be set otherwise in the settings ("/HelpLimits/..."), kept within a sane range. Help files
// are far smaller and flatter than these bounds; a file beyond them is refused with a message
// rather than read without end (a device, a file that keeps growing) or laid out for minutes (the
// page layout's cost grows with the square of the nesting).
//
// Files within those bounds can still add up: a page of small elements, a table of many cells,
// style sheets and pictures named again and again, contents files that name each other many times
// over. So the work of one page and of one contents tree has fixed bounds of its own too, counting
// a file each time it is named (HelpPageBudget, HelpContentsBudget): a page within them is laid out
// in a second or two, and a contents tree read in less, in some tens of megabytes.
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

    // The work of one page. Its layout work, as HelpPageNesting counts it: one for an element,
    // four for a table cell, one for 32 characters of text, more for a long word and for the
    // items of a long list, and twice as much for each table that a table is nested in.
    static constexpr qint64 pageLayoutWork = 100000;
    // The bytes of the pictures and style sheets it names, each time named.
    static constexpr qint64 pageFileBytes = qint64(64) << 20;
    // The pixels of its pictures, each time named.
    static constexpr qint64 pagePixels = 32000000;
    // The text of its style sheets, in its style elements and named, each time named; the rules
    // (selectors) they hold; and the rules times the page's elements, each of which they are
    // tried on.
    static constexpr qint64 pageStyleBytes = qint64(1) << 20;
    static constexpr qint64 pageStyleRules = 10000;
    static constexpr qint64 pageStyleMatches = 20000000;

    // The work of one contents tree: a contents file opened with the contents and index files it
    // names. The files read, each time named; their bytes; the topics and keywords made of them.
    static constexpr int contentsFiles = 1000;
    static constexpr qint64 contentsBytes = qint64(16) << 20;
    static constexpr int contentsEntries = 50000;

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
