/*
 * Lets callers address tabs by page widget instead of by index. addPage enters the page in two
 * maps, one for each direction, and tabRemoved takes it out again and renumbers the pages behind
 * it. Signals of the tab bar arrive as indexes, and the private slots look the page up in those
 * maps before they pass the event on. Titles go through the title rule and get an asterisk while
 * the page is in the modified set.
 */
#include "TabWidget.h"

#include "TabBar.h"

#include <map>
#include <set>

namespace hkwidgets {

struct TabWidget::Private
{
    // The two maps are inverses of each other, so a change to one needs the matching change to the
    // other; record() writes both.
    std::map<QWidget*, int> mapPageToIndex;
    std::map<int, QWidget*> mapIndexToPage;
    std::set<QWidget*> modifiedPages;
    // A child of the tab widget, so Qt deletes it and the destructor leaves it alone.
    TabBar* pTabBar = nullptr;
    int nTabPosition = 0;
    std::function<QString(QWidget*, const QString&)> titleRule;

    QString shown(QWidget* page, const QString& title) const
    {
        return titleRule ? titleRule(page, title) : title;
    }

    QWidget* pageAt(int index) const
    {
        // Uses find rather than operator[], which would add an empty entry for an unknown index
        // and so falsify the size that addPage and lastPage count with.
        auto it = mapIndexToPage.find(index);
        return it == mapIndexToPage.end() ? nullptr : it->second;
    }
    int indexOf(QWidget* page) const
    {
        auto it = mapPageToIndex.find(page);
        return it == mapPageToIndex.end() ? -1 : it->second;
    }
    void record(QWidget* page, int index)
    {
        mapPageToIndex[page] = index;
        mapIndexToPage[index] = page;
    }
};

TabWidget::TabWidget(QWidget* parent, const char* /*name*/, Qt::WindowFlags /*flags*/)
    : QTabWidget(parent)
    , d(new Private)
{
    d->pTabBar = new TabBar(this);
    connect(d->pTabBar, &TabBar::closeTab, this, &TabWidget::tabClose);
    connect(d->pTabBar, &TabBar::tabRightButtonPressed, this, &TabWidget::tabRightButtonPressed);
    // The bar's index signal is used because this class declares its own currentChanged, which
    // carries a page and hides the one of QTabWidget.
    connect(d->pTabBar, &QTabBar::currentChanged, this, &TabWidget::currentTabChanged);
    setTabPosition(Top);
    // QTabWidget requires its bar to be replaced before the first tab is added.
    setTabBar(d->pTabBar);
}

TabWidget::~TabWidget()
{
    delete d;
    d = nullptr;
}

int TabWidget::addPage(QWidget* page, const QString& title)
{
    const int index = int(d->mapIndexToPage.size());
    // Recorded before the insertion: the first tab becomes current while it is being inserted, and
    // currentTabChanged then already looks its page up.
    d->record(page, index);
    return insertTab(index, page, d->shown(page, title));
}

int TabWidget::addPage(QWidget* page, const QString& title, const QIcon& icon)
{
    const int index = addTab(page, icon, d->shown(page, title));
    d->record(page, index);
    return index;
}

int TabWidget::addPage(QWidget* page)
{
    if (!page->windowIcon().isNull())
        return addPage(page, page->windowTitle(), page->windowIcon());
    return addPage(page, page->windowTitle());
}

int TabWidget::insertPage(QWidget* page, const QString& title, QWidget* after)
{
    const int at = d->indexOf(after);
    // With an unrecorded page as the anchor there is no place to insert after, so the new page
    // goes to the end.
    if (at < 0)
        return addPage(page, title);
    return insertTab(at + 1, page, d->shown(page, title));
}

int TabWidget::insertPage(QWidget* page, const QString& title, const QIcon& icon, QWidget* after)
{
    const int at = d->indexOf(after);
    if (at < 0)
        return addPage(page, title, icon);
    return insertTab(at + 1, page, icon, d->shown(page, title));
}

int TabWidget::insertPage(QWidget* page, QWidget* after)
{
    if (!page->windowIcon().isNull())
        return insertPage(page, page->windowTitle(), page->windowIcon(), after);
    return insertPage(page, page->windowTitle(), after);
}

void TabWidget::removePage(QWidget* page)
{
    const int index = d->indexOf(page);
    if (index < 0)
        return;
    // removeTab leads to tabRemoved, which updates the record. The page widget itself is not
    // deleted and stays the caller's concern.
    removeTab(indexOf(page));
}

void TabWidget::tabRemoved(int index)
{
    if (d) {
        QWidget* page = d->pageAt(index);
        const int k = d->indexOf(page);
        // Taken before the erase, so n counts the removed page too and the loop below also clears
        // the last old index.
        const int n = int(d->mapPageToIndex.size());
        if (page && k >= 0) {
            d->mapPageToIndex.erase(page);
            d->modifiedPages.erase(page);
            // Closes the gap by moving each later page down one index. With A, B, C at 0, 1, 2 and
            // B removed, j = 1 drops index 1 and records C there, then j = 2 drops the old entry
            // of C and finds no page at 3.
            for (int j = k; j < n; ++j) {
                d->mapIndexToPage.erase(j);
                if (QWidget* p = d->pageAt(j + 1))
                    d->record(p, j);
            }
        }
        // Announces the page that has moved into the freed index. When the last tab goes, the size
        // equals the index and nothing is emitted here.
        if (int(d->mapIndexToPage.size()) > index)
            emit currentChanged(d->pageAt(index));
    }
    QTabWidget::tabRemoved(index);
}

void TabWidget::setCurrentPage(QWidget* page)
{
    if (d->indexOf(page) >= 0)
        setCurrentWidget(page);
}

QWidget* TabWidget::currentPage() const
{
    const int index = currentIndex();
    return index < 0 ? nullptr : d->pageAt(index);
}

void TabWidget::setPageTitle(QWidget* page, const QString& title)
{
    // The tab's own index: right also while another page is being removed.
    const int index = indexOf(page);
    if (index < 0)
        return;
    const QString text = d->shown(page, title);
    setTabText(index, pageModified(page) ? text + QLatin1Char('*') : text);
}

void TabWidget::setTitleRule(std::function<QString(QWidget* page, const QString& title)> rule)
{
    d->titleRule = std::move(rule);
}

QString TabWidget::pageTitle(QWidget* page) const
{
    const int index = indexOf(page);
    if (index < 0)
        return QString();
    const QString text = tabText(index);
    // The asterisk is cut off by the flag, not by looking at the text, so a title that itself ends
    // in an asterisk keeps it.
    return pageModified(page) ? text.chopped(1) : text;
}

void TabWidget::setPageModified(QWidget* page, bool modified)
{
    if (indexOf(page) < 0 || pageModified(page) == modified)
        return;
    // Read before the flag changes, because pageTitle uses the flag to decide whether to cut the
    // mark. Clearing it on "Plan*" first yields "Plan", then drops the flag, then writes "Plan"
    // back; with the flag dropped first, the asterisk would stay as part of the title.
    const QString title = pageTitle(page);
    if (modified)
        d->modifiedPages.insert(page);
    else
        d->modifiedPages.erase(page);
    setPageTitle(page, title);
}

bool TabWidget::pageModified(QWidget* page) const
{
    return d->modifiedPages.count(page) > 0;
}

QIcon TabWidget::pageIcon(QWidget* page) const
{
    const int index = indexOf(page);
    return index < 0 ? QIcon() : tabIcon(index);
}

int TabWidget::pageCount() const
{
    return int(d->mapPageToIndex.size());
}

QWidget* TabWidget::firstPage() const
{
    return d->mapIndexToPage.empty() ? nullptr : d->mapIndexToPage.begin()->second;
}

QWidget* TabWidget::lastPage() const
{
    // With no pages this asks for index -1, which is not in the map, and so returns null.
    return d->pageAt(int(d->mapIndexToPage.size()) - 1);
}

QWidget* TabWidget::prevPage(QWidget* page) const
{
    const int index = d->indexOf(page);
    // Covers both an unknown page, -1, and the first page, 0.
    return index <= 0 ? nullptr : d->pageAt(index - 1);
}

QWidget* TabWidget::nextPage(QWidget* page) const
{
    const int index = d->indexOf(page);
    // Without the test an unknown page, -1, would yield the page at index 0. Past the last page
    // pageAt returns null.
    return index < 0 ? nullptr : d->pageAt(index + 1);
}

void TabWidget::setTabPosition(TabPosition position)
{
    d->nTabPosition = position;
    switch (position) {
    case Bottom:
        QTabWidget::setTabPosition(QTabWidget::South);
        break;
    case Left:
        QTabWidget::setTabPosition(QTabWidget::West);
        break;
    case Right:
        QTabWidget::setTabPosition(QTabWidget::East);
        break;
    default:
        QTabWidget::setTabPosition(QTabWidget::North);
        break;
    }
}

TabWidget::TabPosition TabWidget::tabPosition() const
{
    return TabPosition(d->nTabPosition);
}

void TabWidget::setTabViewStyle(int style)
{
    d->pTabBar->setViewStyle(style);
}

int TabWidget::tabViewStyle() const
{
    return d->pTabBar->viewStyle();
}

void TabWidget::currentTabChanged(int index)
{
    // Qt reports -1 when no tab is current; that is not passed on.
    if (index != -1)
        emit currentChanged(d->pageAt(index));
}

void TabWidget::tabClose(int index)
{
    if (QWidget* page = d->pageAt(index))
        emit closePage(page);
}

void TabWidget::tabRightButtonPressed(int index, const QPoint& global)
{
    // An index without a recorded page is still reported, with a null page, whereas tabClose drops
    // it.
    emit rightButtonPressed(d->pageAt(index), global);
}

} // namespace hkwidgets
