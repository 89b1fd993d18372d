#include "HelpMainWindow.h"

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpFindDialog.h"
#include "HelpIcons.h"
#include "HelpIndex.h"
#include "HelpInteraction.h"
#include "HelpSettings.h"
#include "HelpTextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <unordered_map>

HelpMainWindow* mainWindow = nullptr;

namespace {

const QString group = QStringLiteral("/HelpMainWindow/");
const QString captionBase = QStringLiteral("On-line Help");
const QString installedKey = QStringLiteral("/HelpMainWindow/contentsInstalled");

QString key(const char* name)
{
    return group + QLatin1String(name);
}

// A copy of the page shown, to lay out for a printer. It draws the pictures that the page view
// holds (read within the viewer's bounds, or placeholders saying why not): left to itself, a copy
// would read its pictures' files again, without any bound (a device, a FIFO).
std::unique_ptr<QTextDocument> printCopy(QTextDocument* shown)
{
    std::unique_ptr<QTextDocument> copy(shown->clone());
    for (const QTextFormat& format : copy->allFormats()) {
        QString name;
        if (format.isImageFormat())
            name = format.toImageFormat().name();
        else if (format.hasProperty(QTextFormat::BackgroundImageUrl))
            name = format.stringProperty(QTextFormat::BackgroundImageUrl);
        if (name.isEmpty())
            continue;
        const QUrl url(name);
        copy->addResource(QTextDocument::ImageResource, copy->baseUrl().resolved(url),
            shown->resource(QTextDocument::ImageResource, url));
    }
    return copy;
}

} // namespace

HelpMainWindow::HelpMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    mainWindow = this;
    setHelpCaption(QString());
    setWindowIcon(HelpIcons::window());

    addContentsAction = newAction(tr("&Add Contents..."), QKeySequence(), &HelpMainWindow::fileAddContents);
    printAction = newAction(tr("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), &HelpMainWindow::filePrint);
    exitAction = newAction(tr("E&xit"), QKeySequence(), &HelpMainWindow::fileExit);
    copyAction = newAction(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &HelpMainWindow::editCopy);
    findAction = newAction(tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), &HelpMainWindow::editFind);
    zoomInAction
        = newAction(tr("Zoom &In"), QKeySequence(Qt::CTRL | Qt::Key_Plus), &HelpMainWindow::viewZoomIn);
    zoomOutAction
        = newAction(tr("Zoom &Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus), &HelpMainWindow::viewZoomOut);
    contentsAction = newAction(tr("&Contents"), QKeySequence(), &HelpMainWindow::viewContents);
    goToolbarAction = newAction(tr("Go Toolbar"), QKeySequence(), &HelpMainWindow::viewGoToolbar);
    settingsAction = newAction(tr("Settings..."), QKeySequence(), &HelpMainWindow::viewSettings);
    backAction = newAction(tr("Back"), QKeySequence(QStringLiteral("Alt+Left")), &HelpMainWindow::goBack);
    forwardAction
        = newAction(tr("Forward"), QKeySequence(QStringLiteral("Alt+Right")), &HelpMainWindow::goForward);
    upAction = newAction(tr("Up"), QKeySequence(), &HelpMainWindow::goUp);
    homeAction = newAction(tr("Home"), QKeySequence(QStringLiteral("Alt+Up")), &HelpMainWindow::goHome);
    syncAction = newAction(tr("Synchronize"), QKeySequence(), &HelpMainWindow::goSync);
    contentsAction->setCheckable(true);
    contentsAction->setChecked(true);
    goToolbarAction->setCheckable(true);
    goToolbarAction->setChecked(true);
    backAction->setIcon(HelpIcons::goBack());
    forwardAction->setIcon(HelpIcons::goForward());
    upAction->setIcon(HelpIcons::goUp());
    homeAction->setIcon(HelpIcons::goHome());
    syncAction->setIcon(HelpIcons::goSync());

    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(addContentsAction);
    removeContentsMenu = new QMenu(tr("&Remove Contents"), this);
    removeContentsMenu->setEnabled(false);
    fileMenu->addMenu(removeContentsMenu);
    fileMenu->addSeparator();
    installedContentsMenu = new QMenu(tr("&Installed Contents"), this);
    installedContentsMenu->setEnabled(false);
    fileMenu->addMenu(installedContentsMenu);
    fileMenu->addSeparator();
    fileMenu->addAction(printAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAction);

    editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addAction(copyAction);
    editMenu->addAction(findAction);

    viewMenu = menuBar()->addMenu(tr("&View"));
    viewMenu->addAction(zoomInAction);
    viewMenu->addAction(zoomOutAction);
    viewMenu->addSeparator();
    viewMenu->addAction(contentsAction);
    viewMenu->addAction(goToolbarAction);
    viewMenu->addSeparator();
    viewMenu->addAction(settingsAction);

    goToolBar = new QToolBar(tr("Go"), this);
    goToolBar->setObjectName(QStringLiteral("goToolBar"));
    addToolBar(Qt::TopToolBarArea, goToolBar);
    connect(goToolBar, &QToolBar::visibilityChanged, this, &HelpMainWindow::viewGoToolbarChanged);

    goMenu = new QMenu(tr("&Go"), this);
    for (QAction* action : {backAction, forwardAction, upAction, homeAction, syncAction}) {
        goMenu->addAction(action);
        goToolBar->addAction(action);
    }
    menuBar()->addMenu(goMenu);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    setCentralWidget(splitter);

    contentsDock = new QDockWidget(tr("Contents"), this);
    contentsDock->setObjectName(QStringLiteral("contentsDock"));
    contentsDock->setFeatures(
        QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    panesTab = new QTabWidget(contentsDock);
    contentsDock->setWidget(panesTab);
    addDockWidget(Qt::LeftDockWidgetArea, contentsDock);
    resizeDocks({contentsDock}, {200}, Qt::Horizontal);
    connect(contentsDock, &QDockWidget::visibilityChanged, this, &HelpMainWindow::viewContentsChanged);

    contents = new HelpContents(panesTab);
    panesTab->addTab(contents, tr("Contents"));
    index = new HelpIndex(panesTab);
    panesTab->addTab(index, tr("Index"));

    browser = new HelpBrowser(splitter);
    connect(browser, &QTextEdit::selectionChanged, this, &HelpMainWindow::selectionChanged);
    connect(browser, &HelpBrowser::sourceEmpty, this, &HelpMainWindow::sourceEmpty);
    connect(browser, &HelpBrowser::backEnabled, this, &HelpMainWindow::goBackEnabled);
    connect(browser, &HelpBrowser::forwardEnabled, this, &HelpMainWindow::goForwardEnabled);
    connect(browser, &HelpBrowser::upEnabled, this, &HelpMainWindow::goUpEnabled);
    connect(browser, &HelpBrowser::homeEnabled, this, &HelpMainWindow::goHomeEnabled);
    connect(browser, &HelpBrowser::syncEnabled, this, &HelpMainWindow::goSyncEnabled);

    statusBar();
    selectionChanged();
    for (QAction* action : {printAction, copyAction, findAction, zoomInAction, zoomOutAction, backAction,
             forwardAction, upAction, homeAction, syncAction})
        action->setEnabled(false);

    buildInstalledMenu();
    loadSettings();
}

HelpMainWindow::~HelpMainWindow()
{
    saveSettings();
    // Closing the window while it goes hides the dock and the tool bar: their signals must not
    // reach a window that is half destroyed.
    QObject::disconnect(contentsDock, nullptr, this, nullptr);
    QObject::disconnect(goToolBar, nullptr, this, nullptr);
    QObject::disconnect(browser, nullptr, this, nullptr);
    // The panes go with the window after this; nothing may reach the entries through the
    // program-wide pointer while they do.
    if (mainWindow == this)
        mainWindow = nullptr;
    if (browser) {
        const QSignalBlocker blocker(browser);
        browser->clearLinks();
    }
    contentsItems.clear();
    installedItems.clear();
    indexItems.clear();
    delete findDialog;
    findDialog = nullptr;
}

QAction* HelpMainWindow::newAction(
    const QString& text, const QKeySequence& shortcut, void (HelpMainWindow::*slot)())
{
    auto* action = new QAction(text, this);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

HelpContentsItem* HelpMainWindow::getNewContentsItem()
{
    contentsItems.push_back(std::make_unique<HelpContentsItem>());
    return contentsItems.back().get();
}

void HelpMainWindow::deleteContentsItem(HelpContentsItem* item)
{
    auto it = std::find_if(contentsItems.begin(), contentsItems.end(),
        [item](const std::unique_ptr<HelpContentsItem>& e) { return e.get() == item; });
    if (it != contentsItems.end())
        contentsItems.erase(it);
}

void HelpMainWindow::deleteContentsItemsOf(HelpContentsItem* root)
{
    contentsItems.erase(std::remove_if(contentsItems.begin(), contentsItems.end(),
                            [root](const std::unique_ptr<HelpContentsItem>& e) {
                                return e->owner == root && e.get() != root;
                            }),
        contentsItems.end());
}

HelpIndexItem* HelpMainWindow::getNewIndexItem()
{
    indexItems.push_back(std::make_unique<HelpIndexItem>());
    return indexItems.back().get();
}

void HelpMainWindow::deleteIndexItem(HelpIndexItem* item)
{
    auto it = std::find_if(indexItems.begin(), indexItems.end(),
        [item](const std::unique_ptr<HelpIndexItem>& e) { return e.get() == item; });
    if (it != indexItems.end())
        indexItems.erase(it);
}

void HelpMainWindow::deleteIndexItemsOf(HelpContentsItem* owner)
{
    indexItems.erase(std::remove_if(indexItems.begin(), indexItems.end(),
                         [owner](const std::unique_ptr<HelpIndexItem>& e) { return e->owner == owner; }),
        indexItems.end());
}

bool HelpMainWindow::insertContents(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QString reason;
    if (!HelpTextFile::isReadable(fileName, &reason)) {
        HelpInteraction::message(this, QMessageBox::Critical, tr("Load contents error"),
            tr("'%1' cannot be read: %2").arg(fileName, reason), QMessageBox::Ok);
        return false;
    }
    HelpContentsItem* root = getNewContentsItem();
    HelpContentsItem* first = contents->loadContents(fileName, root, QString(), nullptr, 0);
    root->contentsFile = fileName;

    const int id = nextMenuId++;
    QAction* item = removeContentsMenu->addAction(HelpContents::getTitle(fileName));
    item->setData(id);
    connect(item, &QAction::triggered, this, [this, id]() { fileRemoveContents(id); });
    root->menuId = id;
    removeContentsMenu->setEnabled(!removeContentsMenu->actions().isEmpty());

    if (first) {
        root->file = first->file;
        contents->gotoPage(first);
    }
    index->buildIndex();
    return true;
}

void HelpMainWindow::insertIndex(const QString& fileName, std::shared_ptr<const QString> title,
    HelpContentsItem* owner, HelpContentsBudget* budget)
{
    index->loadIndex(fileName, std::move(title), owner, budget);
}

void HelpMainWindow::loadHtml(HelpContentsItem* item)
{
    if (item)
        browser->setSource(item);
    else
        browser->setSource(QString());
}

void HelpMainWindow::loadHtml(const HelpIndexItem* item)
{
    if (item) {
        browser->setSource(item->file);
    } else {
        browser->setSource(QString());
        setHelpCaption(QString());
    }
}

void HelpMainWindow::setHelpCaption(const QString& title)
{
    setWindowTitle(title.isEmpty() ? captionBase : captionBase + QStringLiteral(": ") + title);
}

void HelpMainWindow::showLinkInStatusBar(const QString& text)
{
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void HelpMainWindow::gotoFirstPage()
{
    contents->gotoFirstPage();
}

HelpContentsItem* HelpMainWindow::getContentsByFileName(const QString& name) const
{
    std::vector<const HelpContentsItem*> roots;
    for (const auto& item : contentsItems) {
        if (item->isRoot() && item->contentsFile == name)
            roots.push_back(item.get());
    }
    if (roots.empty())
        return nullptr;
    std::unordered_map<const HelpContentsItem*, HelpContentsItem*> firstTopic;
    for (const auto& item : contentsItems) {
        if (item->owner && !firstTopic.count(item->owner))
            firstTopic.emplace(item->owner, item.get());
    }
    for (const HelpContentsItem* root : roots) {
        auto found = firstTopic.find(root);
        if (found != firstTopic.end())
            return found->second;
    }
    return nullptr;
}

QStringList HelpMainWindow::sortingCntList(const QStringList& files)
{
    std::vector<std::pair<QString, QString>> pairs;
    pairs.reserve(size_t(files.size()));
    for (const QString& file : files)
        pairs.emplace_back(file, HelpContents::getTitle(file));
    std::stable_sort(pairs.begin(), pairs.end(),
        [](const auto& a, const auto& b) { return QString::compare(a.second, b.second) < 0; });
    QStringList sorted;
    for (const auto& pair : pairs)
        sorted.append(pair.first);
    return sorted;
}

void HelpMainWindow::loadSettings()
{
    QSettings settings;
    browser->setFontFamily(settings.value(key("fontName"), browser->getFontFamily()).toString());
    browser->setFontSize(settings.value(key("fontSize"), browser->getFontSize()).toInt());
    browser->setFontFixedFamily(
        settings.value(key("fontFixedName"), browser->getFontFixedFamily()).toString());
    browser->setLinkUnderline(settings.value(key("linkUnderline"), browser->getLinkUnderline()).toBool());
    const int rgb = settings.value(key("linkColor"), int(browser->getLinkColor().rgb())).toInt();
    browser->setLinkColor(QColor(QRgb(rgb)));

    const int x = settings.value(key("geometry/x"), this->x()).toInt();
    const int y = settings.value(key("geometry/y"), this->y()).toInt();
    const int w = settings.value(key("geometry/w"), 590).toInt();
    const int h = settings.value(key("geometry/h"), 400).toInt();
    move(x, y);
    resize(w, h);
    restoreGeometry(settings.value(key("dockGeometry")).toByteArray());
}

void HelpMainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(key("fontName"), browser->getFontFamily());
    settings.setValue(key("fontSize"), browser->getFontSize());
    settings.setValue(key("fontFixedName"), browser->getFontFixedFamily());
    settings.setValue(key("linkUnderline"), browser->getLinkUnderline());
    settings.setValue(key("linkColor"), int(browser->getLinkColor().rgb()));
    settings.setValue(key("geometry/x"), x());
    settings.setValue(key("geometry/y"), y());
    settings.setValue(key("geometry/w"), width());
    settings.setValue(key("geometry/h"), height());
    settings.setValue(key("dockGeometry"), saveGeometry());
    QStringList open;
    for (const auto& item : contentsItems) {
        if (item->isRoot())
            open.append(item->contentsFile);
    }
    if (open.isEmpty())
        open.append(QString(""));
    settings.setValue(key("contents"), open);
}

void HelpMainWindow::loadFromSettings()
{
    QSettings settings;
    const QStringList files = sortingCntList(settings.value(key("contents")).toStringList());
    // A file that has gone since is left out without a word, as the installed list does.
    for (const QString& file : files) {
        if (!file.isEmpty() && QFileInfo::exists(file))
            insertContents(file);
    }
}

int HelpMainWindow::isinstallContents(const QString& file)
{
    if (!QFile::exists(file))
        return 1;
    return loadInstalledFromSettings().contains(QFileInfo(file).absoluteFilePath()) ? 0 : 2;
}

int HelpMainWindow::installContents(const QString& file)
{
    if (isinstallContents(file) == 0)
        return 2;
    if (!QFile::exists(file))
        return 1;
    QStringList list = loadInstalledFromSettings();
    list.append(QFileInfo(file).absoluteFilePath());
    saveInstalledToSettings(list);
    return 0;
}

int HelpMainWindow::uninstallContents(const QString& file)
{
    if (isinstallContents(file) == 2)
        return 2;
    if (!QFile::exists(file))
        return 1;
    QStringList list = loadInstalledFromSettings();
    if (list.removeOne(QFileInfo(file).absoluteFilePath()))
        saveInstalledToSettings(list);
    return 0;
}

QStringList HelpMainWindow::loadInstalledFromSettings()
{
    QSettings settings;
    const QVariant value = settings.value(installedKey);
    if (!value.isValid())
        return QStringList();
    return sortingCntList(value.toStringList());
}

void HelpMainWindow::saveInstalledToSettings(const QStringList& list)
{
    QSettings settings;
    if (list.isEmpty())
        settings.setValue(installedKey, QString(""));
    else
        settings.setValue(installedKey, list);
}

void HelpMainWindow::buildInstalledMenu()
{
    QStringList list = loadInstalledFromSettings();
    installedItems.clear();
    installedContentsMenu->clear();
    for (int i = 0; i < list.size();) {
        const QString entry = list.at(i);
        if (!QFile::exists(entry)) {
            list.removeAt(i);
            saveInstalledToSettings(list);
            continue;
        }
        const QString title = HelpContents::getTitle(entry);
        if (!entry.isEmpty() && !title.isEmpty()) {
            const int id = nextMenuId++;
            QAction* item = installedContentsMenu->addAction(title);
            item->setData(id);
            connect(item, &QAction::triggered, this, [this, id]() { fileShowInstalled(id); });
            installedItems.push_back({entry, id});
        }
        ++i;
    }
    installedContentsMenu->setEnabled(!installedContentsMenu->actions().isEmpty());
}

void HelpMainWindow::loadDefault()
{
    loadFromSettings();
    if (contentsItems.empty() && !installedItems.empty()) {
        const std::vector<HelpContentsInstalled> installed = installedItems;
        for (const HelpContentsInstalled& item : installed)
            insertContents(item.fileName);
    }
    gotoFirstPage();
}

void HelpMainWindow::openCommandLine(const QStringList& commandLine, bool noArguments)
{
    QStringList arguments;
    QString page;
    for (int i = 0; i < commandLine.size(); ++i) {
        const QString& a = commandLine.at(i);
        if (i + 1 < commandLine.size()
            && (a == QLatin1String("--page") || a == QLatin1String("-page") || a == QLatin1String("/page")))
            page = commandLine.at(++i);
        else
            arguments << a;
    }
    noArguments = noArguments || (arguments.isEmpty() && !page.isEmpty());
    const bool show = arguments.size() == 2
        && (arguments.at(0) == QLatin1String("--show") || arguments.at(0) == QLatin1String("-show")
            || arguments.at(0) == QLatin1String("/show"));
    if (noArguments || show) {
        loadDefault();
    } else {
        // By the absolute path, so that the viewer started later from another folder finds the
        // files again.
        for (const QString& file : arguments) {
            insertContents(file.isEmpty() ? file : QFileInfo(file).absoluteFilePath());
            gotoFirstPage();
        }
    }
    if (show)
        showInstalled(arguments.at(1));
    if (!page.isEmpty())
        showPage(page);
}

void HelpMainWindow::start(const QStringList& arguments, bool noArguments)
{
    startArguments = arguments;
    startNoArguments = noArguments;
    startPending = true;
    show();
    // The window is painted when it is first exposed, and what the command line names is opened
    // right after. A window that the platform does not expose at once (shown on another desktop,
    // say) opens it within a second all the same.
    if (QWindow* handle = windowHandle()) {
        handle->installEventFilter(this);
        if (handle->isExposed())
            QTimer::singleShot(0, this, &HelpMainWindow::openStarted);
    }
    QTimer::singleShot(1000, this, &HelpMainWindow::openStarted);
}

bool HelpMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (startPending && event->type() == QEvent::Expose && watched == windowHandle()
        && windowHandle()->isExposed()) {
        // Opened once the window has handled the event, which paints it.
        QTimer::singleShot(0, this, &HelpMainWindow::openStarted);
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpMainWindow::openStarted()
{
    if (!startPending)
        return;
    startPending = false;
    if (QWindow* handle = windowHandle())
        handle->removeEventFilter(this);
    openCommandLine(startArguments, startNoArguments);
    startArguments.clear();
}

bool HelpMainWindow::showPage(const QString& page)
{
    for (const auto& item : contentsItems) {
        if (item->isRoot())
            continue;
        const QString file = item->file.section(QLatin1Char('#'), 0, 0);
        if (QFileInfo(file).fileName() != page)
            continue;
        browser->clearLinks();
        loadHtml(item.get());
        goSync();
        return true;
    }
    return false;
}

void HelpMainWindow::showInstalled(const QString& file)
{
    if (!getContentsByFileName(file))
        insertContents(file);
    if (HelpContentsItem* first = getContentsByFileName(file)) {
        browser->clearLinks();
        loadHtml(first);
        goSync();
    }
}

void HelpMainWindow::removeContents(int index)
{
    auto it = std::find_if(contentsItems.begin(), contentsItems.end(),
        [index](const std::unique_ptr<HelpContentsItem>& e) { return e->isRoot() && e->menuId == index; });
    if (it == contentsItems.end())
        return;
    HelpContentsItem* root = it->get();
    browser->clearLinks();
    contents->removeContents(root);
    this->index->removeIndex(root);
    gotoFirstPage();
    deleteContentsItem(root);
    for (QAction* action : removeContentsMenu->actions()) {
        if (action->data().toInt() == index) {
            removeContentsMenu->removeAction(action);
            action->deleteLater();
            break;
        }
    }
    removeContentsMenu->setEnabled(!removeContentsMenu->actions().isEmpty());
}

int HelpMainWindow::printPage(QPrinter* printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    const int dpiX = printer->logicalDpiX();
    const int dpiY = printer->logicalDpiY();
    const QRect body(dpiX, dpiY, printer->width() - 2 * dpiX, printer->height() - 2 * dpiY);

    const std::unique_ptr<QTextDocument> document = printCopy(browser->document());
    document->setDefaultFont(browser->font());
    document->documentLayout()->setPaintDevice(printer);
    document->setPageSize(QSizeF(body.width(), body.height()));
    const int pages = qMax(1, document->pageCount());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int page = 1;; ++page) {
        const QRectF view(0, (page - 1) * qreal(body.height()), body.width(), body.height());
        painter.save();
        painter.translate(body.left(), body.top() - view.top());
        painter.setClipRect(view);
        context.clip = view;
        document->documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(browser->font());
        const QFontMetrics metrics(painter.font(), printer);
        const QString number = QString::number(page);
        painter.drawText(
            body.right() - metrics.horizontalAdvance(number), body.bottom() + metrics.ascent() + 5, number);
        if (page >= pages)
            return page;
        printer->newPage();
    }
}

void HelpMainWindow::sourceEmpty(bool value)
{
    for (QAction* action : {printAction, copyAction, findAction, zoomInAction, zoomOutAction})
        action->setEnabled(!value);
}

void HelpMainWindow::fileAddContents()
{
    const QString file = HelpInteraction::openFileName(this, tr("Contents File (*.cnt);;All Files (*.*)"));
    if (!file.isEmpty())
        insertContents(file);
}

void HelpMainWindow::fileRemoveContents(int index)
{
    removeContents(index);
}

void HelpMainWindow::fileShowInstalled(int index)
{
    for (const HelpContentsInstalled& item : installedItems) {
        if (item.menuId == index) {
            const QString file = item.fileName;
            showInstalled(file);
            return;
        }
    }
}

void HelpMainWindow::filePrint()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (HelpInteraction::exec(&dialog) != QDialog::Accepted)
        return;
    printPage(&printer);
}

void HelpMainWindow::fileExit()
{
    close();
}

void HelpMainWindow::selectionChanged()
{
    copyAction->setEnabled(browser && browser->textCursor().hasSelection());
}

void HelpMainWindow::editCopy()
{
    QApplication::clipboard()->setText(
        browser->textCursor().selection().toPlainText(), QClipboard::Clipboard);
}

void HelpMainWindow::editFind()
{
    if (!findDialog) {
        findDialog = new HelpFindDialog(this, browser);
        connect(findDialog, qOverload<>(&HelpFindDialog::done), this, &HelpMainWindow::editFindDialogDone);
    }
    findDialog->resetFind();
    findDialog->findEdit->setText(browser->textCursor().selection().toPlainText());
    findDialog->show();
    findDialog->raise();
    findDialog->activateWindow();
}

void HelpMainWindow::editFindDialogDone()
{
    // The dialog is still delivering its signal: it goes once control has left it.
    if (findDialog)
        findDialog->deleteLater();
    findDialog = nullptr;
}

void HelpMainWindow::viewZoomIn()
{
    browser->zoomIn(1);
}

void HelpMainWindow::viewZoomOut()
{
    browser->zoomOut(1);
}

void HelpMainWindow::viewContents()
{
    contentsDock->setVisible(contentsAction->isChecked());
}

void HelpMainWindow::viewGoToolbar()
{
    goToolBar->setVisible(goToolbarAction->isChecked());
}

void HelpMainWindow::viewContentsChanged(bool visible)
{
    contentsAction->setChecked(visible);
}

void HelpMainWindow::viewGoToolbarChanged(bool visible)
{
    goToolbarAction->setChecked(visible);
}

void HelpMainWindow::viewSettings()
{
    HelpSettings dialog(this);
    dialog.setFontFamily(browser->getFontFamily());
    dialog.setFontFixedFamily(browser->getFontFixedFamily());
    dialog.setLinkUnderline(browser->getLinkUnderline());
    dialog.setLinkColor(browser->getLinkColor());
    if (HelpInteraction::exec(&dialog) != QDialog::Accepted)
        return;
    browser->setFontFamily(dialog.getFontFamily());
    browser->setFontFixedFamily(dialog.getFontFixedFamily());
    browser->setLinkUnderline(dialog.getLinkUnderline());
    browser->setLinkColor(dialog.getLinkColor());
}

void HelpMainWindow::goBack()
{
    browser->backward();
}

void HelpMainWindow::goForward()
{
    browser->forward();
}

void HelpMainWindow::goUp()
{
    HelpContentsItem* item = browser->getCurrentLink();
    if (item && item->listItem && item->listItem->parent())
        contents->gotoPage(static_cast<HelpContentsListViewItem*>(item->listItem->parent()));
}

void HelpMainWindow::goHome()
{
    browser->home();
}

void HelpMainWindow::goSync()
{
    HelpContentsItem* item = browser->getCurrentLink();
    if (item && item->listItem)
        contents->gotoPage(item->listItem);
}

void HelpMainWindow::goBackEnabled(bool value)
{
    backAction->setEnabled(value);
}

void HelpMainWindow::goForwardEnabled(bool value)
{
    forwardAction->setEnabled(value);
}

void HelpMainWindow::goUpEnabled(bool value)
{
    upAction->setEnabled(value);
}

void HelpMainWindow::goHomeEnabled(bool value)
{
    homeAction->setEnabled(value);
}

void HelpMainWindow::goSyncEnabled(bool value)
{
    syncAction->setEnabled(value);
}
