#include "HelpBrowser.h"

#include "HelpContents.h"
#include "HelpInteraction.h"
#include "HelpLimits.h"
#include "HelpMainWindow.h"
#include "HelpPageNesting.h"
#include "HelpTextFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTextDocument>

namespace {

// The name under which a link is followed: a local file (with its anchor), or the link itself.
QString nameOf(const QUrl& url)
{
    if (url.isEmpty())
        return QString();
    if (url.isLocalFile()) {
        QString name = url.toLocalFile();
        if (url.hasFragment())
            name += QLatin1Char('#') + url.fragment();
        return name;
    }
    return url.toString();
}

bool isWebLink(const QString& link)
{
    return link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"))
        || link.startsWith(QLatin1String("ftp://"));
}

bool isPictureLink(const QString& link)
{
    return link.endsWith(QLatin1String(".gif")) || link.endsWith(QLatin1String(".bmp"))
        || link.endsWith(QLatin1String(".png")) || link.endsWith(QLatin1String(".jpg"));
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    fontFamily = font().family();
    fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    fixedSize = getFontSize();
    setOpenLinks(false);
    applyStyle();
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { setSource(nameOf(url)); });
    connect(this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
        [this](const QUrl& url) { linkHighlighted(nameOf(url)); });
}

HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::setSource(const QString& name)
{
    setSource(name, nullptr);
}

void HelpBrowser::setSource(HelpContentsItem* item)
{
    if (item)
        setSource(item->file, item);
    else
        setSource(QString());
}

void HelpBrowser::setSource(const QString& name, HelpContentsItem* item)
{
    if (isUrlShow(name))
        return;
    showPage(name);

    const QString cur = currentLink ? currentLink->file : QString();
    if (HelpContents::isOneFile(cur, name))
        return;
    const bool hadPage = !cur.trimmed().isEmpty();

    if (!item && mainWindow)
        item = mainWindow->contentsPane()->getPage(name);
    if (item && item->title && mainWindow)
        mainWindow->setHelpCaption(*item->title);
    if (!homeLink)
        homeLink = item;

    if (!goingBack && !goingForward) {
        if (hadPage && currentLink) {
            backLinks.append(currentLink);
            emit backEnabled(true);
        }
        forwardLinks.clear();
        emit forwardEnabled(false);
    }
    currentLink = item;

    emit sourceEmpty(document()->isEmpty());
    emit upEnabled(item && item->listItem && item->listItem->parent());
    emit homeEnabled(currentLink && homeLink && !HelpContents::isOneFile(currentLink->file, homeLink->file));
    emit syncEnabled(item && item->listItem);
}

bool HelpBrowser::isUrlShow(const QString& name)
{
    const QString t = name.trimmed();
    // Only a regular file is looked into: a FIFO would keep the viewer waiting for a writer. A
    // picture's name that is there but no regular file is refused with the reason.
    const QFileInfo info(name);
    if (!name.isEmpty()
        && ((info.isFile() && !QImageReader::imageFormat(name).isEmpty())
            || (info.exists() && !info.isFile() && isPictureLink(t)))) {
        showPicture(name, t);
        return true;
    }

    const bool web = isWebLink(t);
    if (web || isPictureLink(t)) {
        // Only web links leave the viewer, and only through the desktop: the link is handed on
        // whole, as a URL, never as words of a command line.
        bool handedOn = false;
        if (web) {
            const QUrl url(t, QUrl::StrictMode);
            const QString scheme = url.scheme();
            if (url.isValid()
                && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                    || scheme == QLatin1String("ftp")))
                handedOn = HelpInteraction::openUrl(url);
        }
        if (!handedOn)
            HelpInteraction::message(this, QMessageBox::Information, tr("Load help file error"),
                tr("On-line Help can display local file only."), QMessageBox::Ok);
        return true;
    }

    if (!name.isEmpty())
        return false;

    clearPage();
    emit sourceEmpty(true);
    return true;
}

void HelpBrowser::showPicture(const QString& name, const QString& file)
{
    QByteArray bytes;
    QString reason;
    if (!HelpTextFile::readBytes(file, HelpLimits::getPictureBytes(), &bytes, &reason)) {
        HelpInteraction::message(this, QMessageBox::Information, tr("Load help file error"),
            tr("'%1' cannot be shown: %2").arg(file, reason), QMessageBox::Ok);
        return;
    }
    QPixmap pixmap;
    pixmap.loadFromData(bytes);
    QDialog dialog(
        nullptr, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(name);
    auto* layout = new QGridLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&dialog);
    auto* picture = new QLabel;
    picture->setPixmap(pixmap);
    picture->resize(pixmap.size());
    scroll->setWidget(picture);
    layout->addWidget(scroll, 0, 0);
    if (pixmap.width() > 400 || pixmap.height() > 300)
        dialog.resize(400, 300);
    HelpInteraction::exec(&dialog);
}

void HelpBrowser::showPage(const QString& name)
{
    QString path = name;
    QString fragment;
    const int hash = name.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        path = name.left(hash);
        fragment = name.mid(hash + 1);
    }
    pageName = name;
    const QFileInfo info(path);
    if (!info.exists() || (info.isFile() && info.size() == 0)) {
        // A page that is not there shows as an empty page.
        QTextEdit::clear();
        return;
    }
    // A page beyond the bounds (or no regular file: a device, a FIFO, a folder) shows as an
    // empty page too, and the user is told why.
    QString text;
    HelpPageNesting::Work work;
    const QString problem = getPageProblem(info.absoluteFilePath(), &text, &work);
    if (!problem.isEmpty()) {
        QTextEdit::clear();
        // Told once: showing the same page again (the contents going back to it) says nothing new.
        if (refusedPath != path)
            HelpInteraction::message(this, QMessageBox::Information, tr("Load help file error"),
                tr("'%1' cannot be shown: %2").arg(path, problem), QMessageBox::Ok);
        refusedPath = path;
        return;
    }
    refusedPath.clear();
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    // The page is laid out from what was read and measured here.
    preparedPath = info.absoluteFilePath();
    preparedText = text;
    preparedWork = work;
    if (document()->isEmpty()
        && source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        QTextBrowser::reload();
    QTextBrowser::doSetSource(url, QTextDocument::UnknownResource);
    preparedPath.clear();
    preparedText.clear();
    tellRefusedStyleSheets(path);
}

void HelpBrowser::tellRefusedStyleSheets(const QString& path)
{
    if (refusedStyleSheets.isEmpty()) {
        styleToldPath.clear();
        return;
    }
    // Told once, as a page refused is.
    if (styleToldPath != path) {
        const QString first = refusedStyleSheets.first();
        const QString text = refusedStyleSheets.size() == 1
            ? tr("'%1' is shown without its style sheet %2").arg(path, first)
            : tr("'%1' is shown without %2 of its style sheets, the first %3")
                  .arg(path)
                  .arg(refusedStyleSheets.size())
                  .arg(first);
        HelpInteraction::message(
            this, QMessageBox::Information, tr("Load help file error"), text, QMessageBox::Ok);
    }
    styleToldPath = path;
}

QString HelpBrowser::getPageProblem(const QString& path, QString* text, HelpPageNesting::Work* work)
{
    QString reason;
    QByteArray bytes;
    text->clear();
    if (!HelpTextFile::readBytes(path, HelpLimits::getPageBytes(), &bytes, &reason))
        return reason;
    // The nesting is measured on the text that the view lays out, decoded as it decodes it.
    const QString page = HelpLimits::getPageText(bytes);
    const int depth = HelpLimits::getPageDepth();
    switch (HelpPageNesting::measure(page, depth, work)) {
    case HelpPageNesting::Within:
        break;
    case HelpPageNesting::Deeper:
        return tr("Its elements are nested deeper than %1 levels").arg(depth);
    case HelpPageNesting::Unclear:
        return tr("How deeply its elements nest cannot be told before it is laid out");
    }
    const QString problem = HelpPageBudget::getPageProblem(*work);
    if (!problem.isEmpty())
        return problem;
    *text = page;
    return QString();
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile() && !url.scheme().isEmpty())
        return QTextBrowser::loadResource(type, name);
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    // What is refused comes back as something (a placeholder, an empty text), never as nothing:
    // given nothing, the document would read the file itself, without any bound.
    if (type == QTextDocument::ImageResource)
        return loadPicture(path);
    if (type == QTextDocument::StyleSheetResource)
        return loadStyleSheet(path, url);
    // The page goes to the view as the text measured, so that it lays out what was measured. What
    // it names from here on is counted against what is left of its bounds.
    QString text;
    HelpPageNesting::Work work;
    if (path == preparedPath) {
        text = preparedText;
        work = preparedWork;
    } else {
        getPageProblem(path, &text, &work);
    }
    pageBudget = HelpPageBudget(work);
    refusedStyleSheets.clear();
    return text;
}

QVariant HelpBrowser::loadPicture(const QString& path)
{
    // Read within what is left of the page's bounds; the size is read from the picture's header,
    // so that one with more pixels than are left is refused before it is decoded.
    QString reason;
    const qint64 most = pageBudget.getPictureBytes(&reason);
    QByteArray bytes;
    QString readReason;
    bool refused = false;
    if (!HelpTextFile::readBytes(path, most, &bytes, &readReason, &refused)) {
        const QFileInfo info(path);
        const bool pageBound = refused && !reason.isEmpty() && info.isFile() && info.size() > most;
        return getPicturePlaceholder(pageBound ? reason : readReason);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    QImage image;
    if (!size.isValid()) {
        // A picture whose header does not tell its size is decoded first (within the reader's own
        // bound of memory).
        if (!reader.read(&image))
            return getPicturePlaceholder(tr("Not a picture"));
        size = image.size();
    }
    if (!pageBudget.takePicture(bytes.size(), qint64(size.width()) * size.height(), &reason))
        return getPicturePlaceholder(reason);
    if (image.isNull() && !reader.read(&image))
        return getPicturePlaceholder(tr("Not a picture"));
    // As the pixmap the view draws: given a picture, it would make one each time it lays the
    // picture out or draws it, which for a large picture named many times is minutes of work.
    return QPixmap::fromImage(std::move(image));
}

QVariant HelpBrowser::loadStyleSheet(const QString& path, const QUrl& url)
{
    // Named as the page names it, its query string included.
    const QString name = QStringLiteral("'%1': ").arg(url.isLocalFile() && url.hasQuery()
            ? path + QLatin1Char('?') + url.query()
            : url.isLocalFile() ? path
                                : url.toString());
    QString reason;
    const qint64 most = pageBudget.getStyleSheetBytes(&reason);
    QByteArray bytes;
    QString readReason;
    bool refused = false;
    QString text;
    if (!HelpTextFile::readBytes(path, most, &bytes, &readReason, &refused)) {
        const QFileInfo info(path);
        // A style sheet that is not there is left out without a word, as a page's missing picture.
        if (!info.exists())
            return QString();
        const bool pageBound = refused && !reason.isEmpty() && info.isFile() && info.size() > most;
        refusedStyleSheets << name + (pageBound ? reason : readReason);
        return QString();
    }
    // The view reads a style sheet's bytes as UTF-8.
    text = QString::fromUtf8(bytes);
    if (!pageBudget.takeStyleSheet(bytes.size(), text, &reason)) {
        refusedStyleSheets << name + reason;
        return QString();
    }
    return text;
}

QImage HelpBrowser::getPicturePlaceholder(const QString& reason)
{
    // A framed box that says why the picture is not shown, in the page's place of the picture.
    const QString text = tr("Picture not shown: %1").arg(reason);
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 12, metrics.height() + 8);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 238));
    QPainter painter(&image);
    painter.setPen(QColor(160, 0, 0));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    painter.end();
    image.setText(QStringLiteral("Description"), text);
    return image;
}

void HelpBrowser::clearPage()
{
    pageName.clear();
    QTextEdit::clear();
}

void HelpBrowser::reloadPage()
{
    if (pageName.isEmpty())
        return;
    const QString name = pageName;
    QTextEdit::clear();
    setSource(name);
}

void HelpBrowser::applyStyle()
{
    const QString size = font().pointSize() == -1 ? QStringLiteral("%1px").arg(fixedSize)
                                                  : QStringLiteral("%1pt").arg(fixedSize);
    QString css = QStringLiteral("a { color: %1; text-decoration: %2; }\n")
                      .arg(getLinkColor().name(),
                          linkUnderline ? QStringLiteral("underline") : QStringLiteral("none"));
    css += QStringLiteral("pre, code { font-family: '%1'; font-size: %2; }\n").arg(fixedFamily, size);
    document()->setDefaultStyleSheet(css);
}

void HelpBrowser::backward()
{
    if (backLinks.isEmpty())
        return;
    forwardLinks.append(currentLink);
    goingBack = true;
    setSource(backLinks.last());
    goingBack = false;
    backLinks.removeLast();
    emit backEnabled(!backLinks.isEmpty());
    emit forwardEnabled(!forwardLinks.isEmpty());
}

void HelpBrowser::forward()
{
    if (forwardLinks.isEmpty())
        return;
    backLinks.append(currentLink);
    goingForward = true;
    setSource(forwardLinks.last());
    goingForward = false;
    forwardLinks.removeLast();
    emit backEnabled(!backLinks.isEmpty());
    emit forwardEnabled(!forwardLinks.isEmpty());
}

void HelpBrowser::home()
{
    if (!homeLink || homeLink->file.trimmed().isEmpty())
        return;
    currentLink = nullptr;
    forwardLinks.clear();
    emit forwardEnabled(false);
    setSource(homeLink);
}

void HelpBrowser::clearLinks()
{
    homeLink = nullptr;
    currentLink = nullptr;
    backLinks.clear();
    forwardLinks.clear();
    emit backEnabled(false);
    emit forwardEnabled(false);
    emit homeEnabled(false);
    emit syncEnabled(false);
}

void HelpBrowser::setFontFamily(const QString& family)
{
    fontFamily = family;
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void HelpBrowser::setFontFixedFamily(const QString& family)
{
    if (fixedFamily == family)
        return;
    fixedFamily = family;
    applyStyle();
    reloadPage();
}

void HelpBrowser::setFontSize(int size)
{
    if (size <= 0)
        return;
    QFont f = font();
    if (f.pointSize() == -1)
        f.setPixelSize(size);
    else
        f.setPointSize(size);
    setFont(f);
    if (fixedSize != size) {
        fixedSize = size;
        applyStyle();
        reloadPage();
    }
}

int HelpBrowser::getFontSize() const
{
    return font().pointSize() == -1 ? font().pixelSize() : font().pointSize();
}

void HelpBrowser::setLinkUnderline(bool underline)
{
    if (linkUnderline == underline)
        return;
    linkUnderline = underline;
    applyStyle();
    reloadPage();
}

void HelpBrowser::setLinkColor(const QColor& colour)
{
    const bool changed = getLinkColor() != colour;
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Disabled, QPalette::Active, QPalette::Inactive})
        pal.setBrush(group, QPalette::Link, QBrush(colour));
    setPalette(pal);
    // Pages take their link colour from the style: lay the page out again to show it.
    if (changed) {
        applyStyle();
        reloadPage();
    }
}

QColor HelpBrowser::getLinkColor() const
{
    return palette().brush(QPalette::Active, QPalette::Link).color();
}

void HelpBrowser::linkHighlighted(const QString& href)
{
    if (mainWindow)
        mainWindow->showLinkInStatusBar(href);
}

void HelpBrowser::mouseMoveEvent(QMouseEvent* e)
{
    QTextBrowser::mouseMoveEvent(e);
    if (mainWindow && anchorAt(e->position().toPoint()).isEmpty())
        mainWindow->showLinkInStatusBar(QString());
}
