// A line printer on a painter: prints texts line by line down the page, starts new pages when a
// page is full, and calls the header and footer hooks that subclasses draw. All positions are in
// device pixels; the cursor is measured from the top-left corner inside the margins.
#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QString>

class QImage;
class QPainter;
class QPaintDevice;
class QPixmap;
class QPrinter;

class FGWReport
{
public:
    explicit FGWReport(QPrinter* printer);
    virtual ~FGWReport();

    FGWReport(const FGWReport&) = delete;
    FGWReport& operator=(const FGWReport&) = delete;

    // Starts painting on the printer and prints the report header; false when the printer
    // cannot be painted on.
    virtual bool Begin();
    // Prints the report footer and ends painting.
    virtual bool End();
    // Prints `text` at the cursor. With `advance` the cursor then moves down by the lines
    // printed; with `wrap` the text is broken at line feeds and wrapped at the right margin,
    // otherwise it is one line, cut off with an ellipsis at the right margin.
    virtual void PrintLine(const QString& text, bool advance = true, bool wrap = false);
    // Prints rich text (HTML) at the cursor, as wide as the page, and moves below it; a text that
    // needs more width is printed smaller to keep inside the margins. A text without pictures is
    // laid out on a thread of its own, and keepGoing() is asked every few milliseconds meanwhile;
    // between its pages it is asked too. It stops when that says no (wasStopped() then tells).
    virtual void printHTML(const QString& html, bool advance, bool wrap);
    virtual void printHTML(const QString& html);
    // Pictures that rich text printed by printHTML refers to by name ("pics/orders.png"), kept
    // for the whole process until cleared; a null image removes the name.
    static void setImageResource(const QString& name, const QImage& image);
    static void clearImageResources();
    virtual void setFont(const QFont& font);
    virtual void setCursor(const QPoint& point);
    // The page margins in millimetres from the edges of the paper (a page set-up's margins); on a
    // printer that keeps a margin of its own, no less than that. Call them after Begin().
    void setMarginLeft(double millimetres);
    void setMarginRight(double millimetres);
    void setMarginTop(double millimetres);
    void setMarginBottom(double millimetres);
    // Prints a picture at the cursor, scaled down to the page width when wider, and moves below.
    virtual void drawPixmap(const QPixmap& pixmap);

    // Whether a long print goes on; asked while rich text is laid out and between its pages.
    // Subclasses let the window answer there and say no once the user has cancelled.
    virtual bool keepGoing();
    bool wasStopped() const { return bStopped; }

    // Hooks: the header of the first page, the footer of the last, and those of every page.
    // PageHeader starts a new sheet; Begin() calls ReportHeader(), End() ReportFooter(), and a
    // full page calls PageFooter() and then PageHeader().
    virtual void ReportHeader();
    virtual void ReportFooter();
    virtual void PageHeader();
    virtual void PageFooter();

    QPainter* getPainter() const { return painter; }
    QPrinter* getPrinter() const { return printer; }
    QPoint getCursor() const { return cursor; }
    int getLineHeight() const { return nLineHeight; }
    int getPageWidth() const { return nPageWidth; }
    int getPageHeight() const { return nPageHeight; }
    int getMarginLeft() const { return nMarginLeft; }
    int getMarginRight() const { return nMarginRight; }
    int getMarginTop() const { return nMarginTop; }
    int getMarginBottom() const { return nMarginBottom; }
    // Width and height inside the margins.
    int getBodyWidth() const { return nPageWidth - nMarginLeft - nMarginRight; }
    int getBodyHeight() const { return nPageHeight - nMarginTop - nMarginBottom; }
    int getPageCount() const { return nPages; }

protected:
    // Starts a new page when `height` more pixels do not fit above the footer.
    void ensureRoom(int height);
    // The device that is painted on; the printer unless a subclass paints elsewhere.
    virtual QPaintDevice* getDevice() const;
    // `millimetres` from the paper's edge as a margin of the painted area: the printer's own
    // margin on that edge (`printerMargin`, in pixels) is where painting starts already.
    int getMarginPixels(double millimetres, int printerMargin) const;

    QPainter* painter;
    QPrinter* printer;
    QPoint cursor;
    int nLineHeight = 0;
    int nPageWidth = 0;
    int nPageHeight = 0;
    int nMarginLeft = 0;
    int nMarginRight = 0;
    int nMarginTop = 0;
    int nMarginBottom = 0;
    int nPages = 0;
    bool bInPageBreak = false;
    bool bStopped = false;
    // The margins the printer keeps itself when it does not paint the full page, in pixels.
    QMargins marginsPrinter;
};
