#include "HelpContents.h"

#include "HelpIcons.h"
#include "HelpInteraction.h"
#include "HelpMainWindow.h"
#include "HelpTextFile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <functional>

namespace {

const QString titleDirective = QStringLiteral(":title");
const QString indexDirective = QStringLiteral(":index");

// Blanks and tabs at the start of an untrimmed line; each counts one level.
int indentation(const QString& line)
{
    int n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return n;
}

QString afterEquals(const QString& line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool isTopicLine(const QString& trimmed)
{
    return !trimmed.isEmpty() && !trimmed.startsWith(titleDirective) && !trimmed.startsWith(indexDirective);
}

// A new item right after `after`, below `parent` (at the top level when there is none). While a
// file is read `after` is the last item of its level: the new one is then appended, which keeps
// reading linear (placing it after an item looks that item up among all of its level).
HelpContentsListViewItem* newItemAfter(QTreeWidget* view, QTreeWidgetItem* parent, QTreeWidgetItem* after)
{
    if (parent) {
        if (parent->childCount() > 0 && parent->child(parent->childCount() - 1) == after)
            return new HelpContentsListViewItem(parent);
        return new HelpContentsListViewItem(parent, after);
    }
    if (view->topLevelItemCount() > 0 && view->topLevelItem(view->topLevelItemCount() - 1) == after)
        return new HelpContentsListViewItem(view);
    return new HelpContentsListViewItem(view, after);
}

} // namespace

HelpContentsListViewItem::HelpContentsListViewItem(QTreeWidget* view)
    : QTreeWidgetItem(view)
{ }

HelpContentsListViewItem::HelpContentsListViewItem(QTreeWidgetItem* parent)
    : QTreeWidgetItem(parent)
{ }

HelpContentsListViewItem::HelpContentsListViewItem(QTreeWidget* view, QTreeWidgetItem* after)
    : QTreeWidgetItem(view, after)
{ }

HelpContentsListViewItem::HelpContentsListViewItem(QTreeWidgetItem* parent, QTreeWidgetItem* after)
    : QTreeWidgetItem(parent, after)
{ }

HelpContentsListView::HelpContentsListView(QWidget* parent)
    : QTreeWidget(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void HelpContentsListView::mouseMoveEvent(QMouseEvent* e)
{
    QTreeWidget::mouseMoveEvent(e);
    auto* item = dynamic_cast<HelpContentsListViewItem*>(itemAt(e->position().toPoint()));
    if (item && item->contentsItem && mainWindow)
        mainWindow->showLinkInStatusBar(item->contentsItem->file);
}

HelpContents::HelpContents(QWidget* parent)
    : QWidget(parent)
    , bookClose(HelpIcons::bookClose())
    , bookOpen(HelpIcons::bookOpen())
    , bookItem(HelpIcons::bookItem())
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    listView = new HelpContentsListView(this);
    listView->setColumnCount(1);
    listView->setHeaderLabels({QString()});
    listView->header()->setStretchLastSection(false);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setRootIsDecorated(true);
    listView->setHeaderHidden(true);
    listView->setSortingEnabled(false);
    layout->addWidget(listView, 0, 0);

    connect(listView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { slotClicked(item); });
    connect(listView, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current) { slotClicked(current); });
    connect(listView, &QTreeWidget::itemExpanded, this, &HelpContents::slotExpanded);
    connect(listView, &QTreeWidget::itemCollapsed, this, &HelpContents::slotCollapsed);
}

HelpContents::~HelpContents() = default;

bool HelpContents::isAbsolutePath(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("~/"))
        || path.indexOf(QLatin1Char(':')) == 1;
}

QString HelpContents::getRightDir(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        return dir;
    return dir + QLatin1Char('/');
}

QString HelpContents::extractRightDir(const QString& path)
{
    return getRightDir(QFileInfo(path).absolutePath());
}

QString HelpContents::extractFileName(const QString& path)
{
    return QFileInfo(path).filePath();
}

bool HelpContents::isOneFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString HelpContents::getTitle(const QString& path)
{
    QStringList lines;
    if (!HelpTextFile::readLines(path, &lines))
        return path;
    for (const QString& raw : std::as_const(lines)) {
        const QString line = raw.trimmed();
        if (line.startsWith(titleDirective) && line.contains(QLatin1Char('='))) {
            const QString title = afterEquals(line);
            return title.isEmpty() ? path : title;
        }
    }
    return path;
}

bool HelpContents::onlyOneTopContent(const QString& path) const
{
    QStringList lines;
    if (!HelpTextFile::readLines(path, &lines))
        return false;
    return countTopTopics(lines) == 1;
}

int HelpContents::countTopTopics(const QStringList& lines)
{
    int count = 0;
    for (const QString& raw : lines) {
        if (isTopicLine(raw.trimmed()) && indentation(raw) == 0 && ++count > 2)
            break;
    }
    return count;
}

void HelpContents::reportError(const QString& text)
{
    // A file named many times over is reported once for the contents file being read.
    if (budget.isNewMessage(text))
        HelpInteraction::message(
            this, QMessageBox::Critical, tr("Load contents error"), text, QMessageBox::Ok);
}

HelpContentsItem* HelpContents::loadContents(
    QString fileName, HelpContentsItem* root, QString dir, HelpContentsListViewItem* item, int level)
{
    if (!mainWindow)
        return nullptr;

    QString path;
    if (isAbsolutePath(fileName)) {
        path = fileName;
        if (dir.isEmpty())
            dir = extractRightDir(fileName);
    } else {
        path = getRightDir(dir) + fileName;
        fileName = extractFileName(path);
        dir = extractRightDir(path);
    }

    // A contents file opened is read with the files it names within the bounds of one tree,
    // however often they are named: past a bound, reading stops, what was read stays and the user
    // is told why, once.
    if (!reading.isEmpty())
        return readContents(path, root, dir, item, level);
    budget = HelpContentsBudget();
    HelpContentsItem* firstPage = readContents(path, root, dir, item, level);
    if (budget.isSpent())
        reportError(tr("'%1' is read only in part: %2.").arg(path, budget.getReason()));
    // The column is measured once, when the outermost file is done: measuring after every nested
    // file would cost the square of the number of topics.
    adjustColumn();
    return firstPage;
}

HelpContentsItem* HelpContents::readContents(const QString& path, HelpContentsItem* root, const QString& dir,
    HelpContentsListViewItem* item, int level)
{
    if (!budget.takeFile())
        return nullptr;

    // Each nested file is read by a call of its own: a chain of files named one inside the other is
    // cut off deeper than any real help needs, before it can exhaust the stack.
    if (reading.size() >= maxNestedFiles) {
        reportError(tr("'%1' is nested more than %2 contents files deep; it is not read.")
                        .arg(path)
                        .arg(maxNestedFiles));
        return nullptr;
    }

    // The whole file is read at once, so that no file stays open while the files it names are read.
    // A file that is there but refused (no regular file, too large) is reported; one that is not
    // there is left out as before.
    QStringList lines;
    QString reason;
    bool refused = false;
    qint64 size = 0;
    const bool read = HelpTextFile::readLines(path, &lines, &reason, &refused, &size);
    if (!budget.takeBytes(size))
        return nullptr;
    if (!read) {
        if (refused)
            reportError(tr("'%1' cannot be read: %2").arg(path, reason));
        return nullptr;
    }

    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (reading.contains(absolute)) {
        reportError(tr("'%1' names itself; it is read only once.").arg(path));
        return nullptr;
    }
    reading.append(absolute);

    HelpContentsItem* firstPage = nullptr;
    std::shared_ptr<const QString> title;
    QString indexFile;
    int c = level;
    HelpContentsListViewItem* p = item;
    HelpContentsListViewItem* k = item;
    const int b = level == 0 ? 0 : level + 1;
    int oneTop = -1; // whether this file has a single top-level topic, worked out when first needed

    for (const QString& raw : std::as_const(lines)) {
        if (budget.isSpent())
            break;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;

        if (line.startsWith(titleDirective)) {
            if (!title && line.contains(QLatin1Char('=')))
                title = std::make_shared<const QString>(afterEquals(line));
            continue;
        }
        if (line.startsWith(indexDirective)) {
            if (indexFile.isEmpty() && line.contains(QLatin1Char('='))) {
                indexFile = afterEquals(line);
                if (!isAbsolutePath(indexFile))
                    indexFile = getRightDir(dir) + indexFile;
                mainWindow->insertIndex(indexFile, title, root, &budget);
            }
            continue;
        }

        const int n = b + indentation(raw);
        const int eq = line.indexOf(QLatin1Char('='));
        const QString topic = eq < 0 ? line : line.left(eq).trimmed();
        QString target = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        const bool nested = target.endsWith(QLatin1String(".cnt"));
        if (!nested)
            target = dir + target;

        if (!budget.takeEntry())
            break;
        HelpContentsListViewItem* placed = nullptr;
        bool merged = false;
        if (n == c) {
            if (p) {
                placed = newItemAfter(listView, p->parent(), p);
            } else {
                // The first topic of a top-level file follows the branch of the current item.
                QTreeWidgetItem* current = listView->currentItem();
                while (current && current->parent())
                    current = current->parent();
                if (current)
                    placed = new HelpContentsListViewItem(listView, current);
                else
                    placed = new HelpContentsListViewItem(listView);
            }
        } else if (n == c + 1 && p) {
            if (k && k->text() == topic) {
                if (oneTop < 0)
                    oneTop = countTopTopics(lines) == 1 ? 1 : 0;
            }
            if (k && k->text() == topic && oneTop == 1) {
                placed = k;
                merged = true;
                k = nullptr;
            } else {
                p->setIcon(bookClose);
                placed = new HelpContentsListViewItem(p);
            }
            c = n;
        } else if (n < c && p) {
            QTreeWidgetItem* a = p;
            for (int up = c - n; up > 0 && a->parent(); --up)
                a = a->parent();
            placed = newItemAfter(listView, a->parent(), a);
            c = n;
        } else {
            // A topic more than one level deeper than the one before it, or an indented topic
            // with nothing above it to hang on.
            reportError(tr("'%1' not a contents file.").arg(path));
            break;
        }

        placed->setText(topic);
        HelpContentsItem* entry = mainWindow->getNewContentsItem();
        placed->contentsItem = entry;
        entry->listItem = placed;
        entry->file = target;
        entry->title = title;
        entry->owner = root;
        if (!merged)
            placed->setIcon(bookItem);
        p = placed;

        if (nested) {
            HelpContentsItem* nestedFirst = loadContents(target, root, dir, placed, n + 1);
            if (!firstPage)
                firstPage = nestedFirst;
        } else if (!firstPage) {
            firstPage = entry;
        }
    }

    reading.removeLast();
    return firstPage;
}

void HelpContents::gotoPage(HelpContentsListViewItem* item)
{
    if (!item) {
        if (mainWindow)
            mainWindow->loadHtml(static_cast<HelpContentsItem*>(nullptr));
        return;
    }
    listView->scrollToItem(item);
    if (listView->currentItem() == item) {
        // Already current: select it again and show its page once more.
        item->setSelected(true);
        slotClicked(item);
    } else {
        listView->setCurrentItem(item);
    }
}

void HelpContents::gotoPage(HelpContentsItem* entry)
{
    if (entry) {
        for (int i = 0; i < listView->topLevelItemCount(); ++i) {
            if (gotoPage(static_cast<HelpContentsListViewItem*>(listView->topLevelItem(i)), entry))
                return;
        }
    }
    gotoPage(static_cast<HelpContentsListViewItem*>(nullptr));
}

bool HelpContents::gotoPage(HelpContentsListViewItem* start, HelpContentsItem* entry)
{
    if (!start)
        return false;
    for (int i = 0; i < start->childCount(); ++i) {
        if (gotoPage(static_cast<HelpContentsListViewItem*>(start->child(i)), entry))
            return true;
    }
    if (start->contentsItem == entry) {
        gotoPage(start);
        return true;
    }
    return false;
}

void HelpContents::gotoFirstPage()
{
    gotoPage(static_cast<HelpContentsListViewItem*>(listView->topLevelItem(0)));
}

HelpContentsItem* HelpContents::getPage(const QString& path)
{
    for (int i = 0; i < listView->topLevelItemCount(); ++i) {
        if (HelpContentsItem* found
            = getPage(static_cast<HelpContentsListViewItem*>(listView->topLevelItem(i)), path))
            return found;
    }
    HelpContentsItem* entry = mainWindow->getNewContentsItem();
    entry->file = path;
    return entry;
}

HelpContentsItem* HelpContents::getPage(HelpContentsListViewItem* start, const QString& path)
{
    if (!start)
        return nullptr;
    for (int i = 0; i < start->childCount(); ++i) {
        if (HelpContentsItem* found = getPage(static_cast<HelpContentsListViewItem*>(start->child(i)), path))
            return found;
    }
    if (start->contentsItem && isOneFile(start->contentsItem->file, path))
        return start->contentsItem;
    return nullptr;
}

void HelpContents::removeContents(HelpContentsItem* root)
{
    if (!root)
        return;
    // The tree items of the file go first, then every entry read from it (nested files included).
    // No page is shown while items go: the entries behind them are about to be dropped.
    const QSignalBlocker blocker(listView);
    for (int i = 0; i < listView->topLevelItemCount();) {
        auto* top = static_cast<HelpContentsListViewItem*>(listView->topLevelItem(i));
        if (top->contentsItem && top->contentsItem->owner == root)
            delete listView->takeTopLevelItem(i);
        else
            ++i;
    }
    if (mainWindow)
        mainWindow->deleteContentsItemsOf(root);
    adjustColumn();
}

void HelpContents::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    adjustColumn();
}

void HelpContents::adjustColumn()
{
    if (!listView)
        return;
    listView->setColumnWidth(0, qMax(listView->viewport()->width(), listView->contentsWidth()));
}

void HelpContents::slotClicked(QTreeWidgetItem* item)
{
    auto* contentsItem = static_cast<HelpContentsListViewItem*>(item);
    if (!contentsItem || !mainWindow)
        return;
    mainWindow->loadHtml(contentsItem->contentsItem);
}

void HelpContents::slotExpanded(QTreeWidgetItem* item)
{
    static_cast<HelpContentsListViewItem*>(item)->setIcon(bookOpen);
    adjustColumn();
}

void HelpContents::slotCollapsed(QTreeWidgetItem* item)
{
    static_cast<HelpContentsListViewItem*>(item)->setIcon(bookClose);
    adjustColumn();
}
