#include "HelpIndex.h"

#include "HelpContents.h"
#include "HelpContentsBudget.h"
#include "HelpIndexFound.h"
#include "HelpInteraction.h"
#include "HelpMainWindow.h"
#include "HelpTextFile.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QSpacerItem>

#include <algorithm>
#include <vector>

namespace {

// Sub-entries are shown below their parent, indented by this text.
const QString subEntryIndent = QStringLiteral("    ");

bool compareIndex(const HelpIndexItem* a, const HelpIndexItem* b)
{
    return QString::compare(a->keyword, b->keyword) < 0;
}

// Entries that belong together share this key: the keyword ignoring case and the parent, which is
// the same when both have none or when the parents' keywords and titles agree ignoring case.
QString groupKey(const HelpIndexItem* item)
{
    QString key = item->keyword.toLower() + QLatin1Char('\x1f');
    if (!item->parent)
        return key + QLatin1Char('-');
    return key + QLatin1Char('+') + item->parent->keyword.toLower() + QLatin1Char('\x1f')
        + item->parent->titleText().toLower();
}

} // namespace

HelpIndexListBoxItem::HelpIndexListBoxItem(QListWidget* listbox, const QString& text)
    : QListWidgetItem(text, listbox, QListWidgetItem::UserType)
{ }

HelpIndexListBox::HelpIndexListBox(QWidget* parent)
    : QListWidget(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void HelpIndexListBox::mouseMoveEvent(QMouseEvent* e)
{
    QListWidget::mouseMoveEvent(e);
    auto* row = static_cast<HelpIndexListBoxItem*>(itemAt(e->position().toPoint()));
    if (row && row->index && mainWindow)
        mainWindow->showLinkInStatusBar(row->index->file);
}

HelpIndex::HelpIndex(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lookForLabel = new QLabel(tr("Look For:"), this);
    lookFor = new QLineEdit(this);
    listBox = new HelpIndexListBox(this);
    layout->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0);
    layout->addWidget(lookForLabel, 1, 0);
    layout->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Minimum), 2, 0);
    layout->addWidget(lookFor, 3, 0);
    layout->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Minimum), 4, 0);
    layout->addWidget(listBox, 5, 0);

    connect(lookFor, &QLineEdit::textChanged, this, &HelpIndex::lookForTextChanged);
    connect(lookFor, &QLineEdit::returnPressed, this, &HelpIndex::lookForEnterPressed);
    connect(listBox, &QListWidget::itemClicked, this, &HelpIndex::indexClicked);
    connect(listBox, &QListWidget::itemActivated, this, &HelpIndex::indexEnterPressed);
}

HelpIndex::~HelpIndex() = default;

void HelpIndex::loadIndex(const QString& fileName, std::shared_ptr<const QString> title,
    HelpContentsItem* owner, HelpContentsBudget* budget)
{
    if (!mainWindow)
        return;
    HelpContentsBudget own;
    if (!budget)
        budget = &own;
    if (!budget->takeFile())
        return;
    // An index file that is there but refused (no regular file, too large) is reported, once for
    // the contents file that names it; one that is not there is left out without a word.
    QStringList lines;
    QString reason;
    bool refused = false;
    qint64 size = 0;
    const bool read = HelpTextFile::readLines(fileName, &lines, &reason, &refused, &size);
    if (!budget->takeBytes(size))
        return;
    if (!read) {
        const QString text = tr("'%1' cannot be read: %2").arg(fileName, reason);
        if (refused && budget->isNewMessage(text))
            HelpInteraction::message(
                this, QMessageBox::Critical, tr("Load index error"), text, QMessageBox::Ok);
        return;
    }
    const QString dir = HelpContents::extractRightDir(fileName);
    HelpIndexItem* lastTop = nullptr;
    for (const QString& raw : std::as_const(lines)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const bool indented = raw.at(0) == QLatin1Char(' ') || raw.at(0) == QLatin1Char('\t');
        const int eq = line.indexOf(QLatin1Char('='));
        if (!budget->takeEntry())
            break;
        HelpIndexItem* entry = mainWindow->getNewIndexItem();
        entry->keyword = eq < 0 ? line : line.left(eq).trimmed();
        const QString target = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        entry->file = dir + target;
        entry->hasPage = !target.isEmpty();
        entry->title = title;
        entry->owner = owner;
        if (indented && lastTop)
            entry->parent = lastTop;
        else
            lastTop = entry;
    }
}

void HelpIndex::buildIndex()
{
    listBox->clear();
    if (!mainWindow)
        return;

    std::vector<HelpIndexItem*> sorted;
    for (const auto& item : mainWindow->indexItemList()) {
        item->group = -1;
        item->listItem = nullptr;
        sorted.push_back(item.get());
    }
    std::stable_sort(sorted.begin(), sorted.end(), compareIndex);

    // Group the entries that belong together; the first of each group in sorted order keeps a row
    // and the others are shown by it. Groups are numbered in the order of their first members.
    QHash<QString, std::vector<size_t>> buckets;
    std::vector<QString> keys(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        keys[i] = groupKey(sorted[i]);
        buckets[keys[i]].push_back(i);
    }
    std::vector<bool> present(sorted.size(), true);
    std::vector<std::vector<HelpIndexItem*>> groups;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const std::vector<size_t>& bucket = buckets[keys[i]];
        if (bucket.size() < 2 || bucket.front() != i)
            continue;
        const int number = int(groups.size());
        groups.emplace_back();
        for (size_t member : bucket) {
            sorted[member]->group = number;
            groups.back().push_back(sorted[member]);
            if (member != i)
                present[member] = false;
        }
    }

    auto record = [&groups](HelpIndexListBoxItem* row, HelpIndexItem* entry) {
        row->index = entry;
        entry->listItem = row;
        if (entry->group != -1) {
            for (HelpIndexItem* member : groups[size_t(entry->group)])
                member->listItem = row;
        }
    };

    // Top-level rows in sorted order, each followed by its sub-entries in sorted order.
    std::vector<HelpIndexListBoxItem*> topRows;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!present[i] || sorted[i]->parent)
            continue;
        auto* row = new HelpIndexListBoxItem(nullptr, sorted[i]->keyword);
        record(row, sorted[i]);
        topRows.push_back(row);
    }
    QHash<HelpIndexListBoxItem*, std::vector<HelpIndexListBoxItem*>> subRows;
    std::vector<HelpIndexListBoxItem*> strayRows;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!present[i] || !sorted[i]->parent)
            continue;
        auto* row = new HelpIndexListBoxItem(nullptr, subEntryIndent + sorted[i]->keyword);
        record(row, sorted[i]);
        if (HelpIndexListBoxItem* parentRow = sorted[i]->parent->listItem)
            subRows[parentRow].push_back(row);
        else
            strayRows.push_back(row);
    }
    for (HelpIndexListBoxItem* top : topRows) {
        listBox->addItem(top);
        for (HelpIndexListBoxItem* sub : subRows.value(top))
            listBox->addItem(sub);
    }
    for (HelpIndexListBoxItem* stray : strayRows)
        listBox->addItem(stray);
}

void HelpIndex::removeIndex(HelpContentsItem* owner)
{
    if (mainWindow)
        mainWindow->deleteIndexItemsOf(owner);
    buildIndex();
}

QList<HelpIndexItem*> HelpIndex::getIndexListByGroup(int group) const
{
    QList<HelpIndexItem*> result;
    if (!mainWindow)
        return result;
    QSet<QString> seen;
    for (const auto& item : mainWindow->indexItemList()) {
        if (item->group != group)
            continue;
        const QString key = item->titleText().toLower() + QLatin1Char('\x1f') + item->file;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(item.get());
    }
    return result;
}

int HelpIndex::getIndexByGroupCount(int group) const
{
    return int(getIndexListByGroup(group).size());
}

void HelpIndex::lookForTextChanged(const QString& str)
{
    const QString typed = str.toLower();
    const QListWidgetItem* current = listBox->currentItem();
    const QString currentText = current ? current->text().trimmed().toLower() : QString();
    if (currentText.indexOf(typed) == 0)
        return;
    for (int i = 0; i < listBox->count(); ++i) {
        if (listBox->item(i)->text().trimmed().toLower().indexOf(typed) == 0) {
            listBox->setCurrentRow(i);
            return;
        }
    }
}

void HelpIndex::lookForEnterPressed()
{
    if (QListWidgetItem* current = listBox->currentItem())
        indexEnterPressed(current);
}

void HelpIndex::indexClicked(QListWidgetItem* item)
{
    if (item)
        lookFor->setText(item->text().trimmed());
}

void HelpIndex::indexEnterPressed(QListWidgetItem* item)
{
    auto* row = static_cast<HelpIndexListBoxItem*>(item);
    if (!row || !row->index || !mainWindow)
        return;
    const int group = row->index->group;
    if (group == -1 || getIndexByGroupCount(group) == 1) {
        openEntry(row);
        return;
    }
    // Only the entries that name a page are offered; a keyword without one opens no blank page.
    QList<HelpIndexItem*> pages = getIndexListByGroup(group);
    pages.removeIf([](const HelpIndexItem* entry) { return !entry->hasPage; });
    if (pages.size() < 2) {
        openEntry(row, pages.value(0));
        return;
    }
    HelpIndexFound found(this, pages);
    if (HelpInteraction::exec(&found) == QDialog::Accepted)
        mainWindow->loadHtml(static_cast<const HelpIndexItem*>(found.getIndex()));
}

void HelpIndex::openEntry(HelpIndexListBoxItem* row, const HelpIndexItem* entry)
{
    if (!entry && row->index->hasPage)
        entry = row->index;
    // A keyword without a page of its own opens its first sub-entry that has one, and otherwise
    // keeps the page shown.
    for (int i = listBox->row(row) + 1; !entry && i < listBox->count(); ++i) {
        const HelpIndexItem* sub = static_cast<HelpIndexListBoxItem*>(listBox->item(i))->index;
        if (!sub || !sub->parent || sub->parent->listItem != row)
            break;
        if (sub->hasPage)
            entry = sub;
    }
    if (entry)
        mainWindow->loadHtml(entry);
}
