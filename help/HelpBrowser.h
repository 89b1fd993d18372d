// The page view of the help viewer: shows local help pages, keeps a back and forward history of
// contents entries, shows pictures in a window of their own and hands web links to the desktop.
// Pages, pictures and style sheets are read within the bounds of HelpLimits, from regular files
// only: a page beyond them (too large, nested too deeply, too costly to lay out) is not shown and
// the user is told why; a picture or style sheet beyond what is left of the page's bounds
// (HelpPageBudget) is left out, and the user is told why.
#pragma once

#include "HelpPageBudget.h"

#include <QImage>
#include <QList>
#include <QTextBrowser>

struct HelpContentsItem;

class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent);
    ~HelpBrowser() override;

    virtual void setSource(const QString& name);
    virtual void setSource(HelpContentsItem* item);
    virtual void setSource(const QString& name, HelpContentsItem* item);
    virtual void clearLinks();

    HelpContentsItem* getCurrentLink() const { return currentLink; }
    // True when the link has been dealt with here and is not to be shown as a page.
    bool isUrlShow(const QString& name);

    void setFontFamily(const QString& family);
    QString getFontFamily() const { return fontFamily; }
    void setFontFixedFamily(const QString& family);
    QString getFontFixedFamily() const { return fixedFamily; }
    void setFontSize(int size);
    int getFontSize() const;
    virtual void setLinkUnderline(bool underline);
    bool getLinkUnderline() const { return linkUnderline; }
    void setLinkColor(const QColor& colour);
    QColor getLinkColor() const;

    // The page shown, as it was named (a file, perhaps with an anchor); empty when none is.
    QString shownName() const { return pageName; }
    // The history, oldest first; the last entry is the next one to go to.
    const QList<HelpContentsItem*>& backHistory() const { return backLinks; }
    const QList<HelpContentsItem*>& forwardHistory() const { return forwardLinks; }
    HelpContentsItem* getHomeLink() const { return homeLink; }

    // What a page names (the page itself, its pictures and style sheets), read within the bounds:
    // a picture that cannot be read or is refused gives a placeholder that says why, a page or
    // style sheet an empty text (a style sheet refused is told once the page is shown).
    QVariant loadResource(int type, const QUrl& name) override;
    // The placeholder shown for a picture that is not shown, saying why.
    static QImage getPicturePlaceholder(const QString& reason);

public slots:
    void backward() override;
    void forward() override;
    void home() override;

signals:
    void sourceEmpty(bool value);
    void backEnabled(bool value);
    void forwardEnabled(bool value);
    void upEnabled(bool value);
    void homeEnabled(bool value);
    void syncEnabled(bool value);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

protected slots:
    virtual void linkHighlighted(const QString& href);

private:
    void showPage(const QString& name);
    // Why the page file cannot be shown (read as loadResource reads it); empty when it can, and
    // `text` is then the page's text as the view lays it out, and `work` what laying it out takes.
    static QString getPageProblem(const QString& path, QString* text, HelpPageNesting::Work* work);
    QVariant loadPicture(const QString& path);
    QVariant loadStyleSheet(const QString& path, const QUrl& url);
    // Tells the user of the style sheets the page shown was laid out without.
    void tellRefusedStyleSheets(const QString& path);
    void clearPage();
    void reloadPage();
    void applyStyle();
    void showPicture(const QString& name, const QString& file);

    QString fontFamily;
    QString fixedFamily;
    int fixedSize = -1;
    bool linkUnderline = true;
    bool goingBack = false;
    bool goingForward = false;
    QList<HelpContentsItem*> backLinks;
    QList<HelpContentsItem*> forwardLinks;
    HelpContentsItem* currentLink = nullptr;
    HelpContentsItem* homeLink = nullptr;
    QString pageName;
    // The last page file refused, until another page is shown.
    QString refusedPath;
    // The page file being shown, as showPage read and measured it, for loadResource.
    QString preparedPath;
    QString preparedText;
    HelpPageNesting::Work preparedWork;
    // What the page shown may still take, and the style sheets it was laid out without (each
    // "name: reason"); the last page told of them, until another page is shown.
    HelpPageBudget pageBudget;
    QStringList refusedStyleSheets;
    QString styleToldPath;
};
