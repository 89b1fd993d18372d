#include "FGWListBoxOutput.h"

#include "ContextMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {
const int kPathRole = Qt::UserRole + 1;
// While a batch is open, the rows that arrive are added at most this often (milliseconds).
const int kAddEvery = 1000;
// Taking rows from the page moves the rows after them: up to this many moves, the rows leave the
// page in runs, which keeps the page as it is; with more, the page is put together again.
const qint64 kMovesInPlace = qint64(4) << 20;
}

FGWListBoxOutput::FGWListBoxOutput(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    // A long message keeps its whole text (the page scrolls sideways), and its tool tip holds it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        QTreeWidgetItem* top = item->parent() ? item->parent() : item;
        const FGWObjectPathList path = getPath(top);
        if (!path.isEmpty())
            emit signalGoTo(path);
    });
}

FGWListBoxOutput::~FGWListBoxOutput() = default;

void FGWListBoxOutput::setWaitingMessages(int count)
{
    nWaitingMessages = count;
    emit signalWaitingMessages(this);
}

FGWObjectPathList FGWListBoxOutput::getPath(const QTreeWidgetItem* row) const
{
    return row ? row->data(0, kPathRole).value<FGWObjectPathList>() : FGWObjectPathList();
}

QIcon FGWListBoxOutput::getSeverityIcon(const QString& severity)
{
    // Made once for the page: a new picture for each of many messages costs more than the row.
    auto icon = [](QIcon& kept, QStyle::StandardPixmap kind) {
        if (kept.isNull())
            kept = QIcon(QApplication::style()->standardIcon(kind).pixmap(16, 16));
        return kept;
    };
    if (severity.compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0
        || severity.compare(QLatin1String("CRITICAL"), Qt::CaseInsensitive) == 0)
        return icon(iconCritical, QStyle::SP_MessageBoxCritical);
    if (severity.compare(QLatin1String("WARNING"), Qt::CaseInsensitive) == 0)
        return icon(iconWarning, QStyle::SP_MessageBoxWarning);
    return icon(iconInformation, QStyle::SP_MessageBoxInformation);
}

void FGWListBoxOutput::doCountAbout(const FGWObjectPathList& path, int by)
{
    for (const FGWObjectPathItem& step : path) {
        if (step.getValueType() == FGWObjectPathItem::valueTypeNone)
            continue;
        auto it = hashAbout.find(step.getNumber());
        if (it == hashAbout.end())
            it = hashAbout.insert(step.getNumber(), 0);
        it.value() += by;
        if (it.value() <= 0)
            hashAbout.erase(it);
    }
}

void FGWListBoxOutput::doAppend(const FGWObjectPathList& path, const QIcon& icon, const QString& text)
{
    auto* row = new QTreeWidgetItem();
    row->setIcon(0, icon);
    row->setText(0, text);
    row->setToolTip(0, text);
    if (!path.isEmpty()) {
        row->setData(0, kPathRole, QVariant::fromValue(path));
        // The first step holds the model the path starts at; the others name the objects below it.
        for (int i = 1; i < path.size(); ++i)
            new QTreeWidgetItem(row, QStringList(path.at(i).getClassName() + QStringLiteral(": ") + path.at(i).getName()));
        doCountAbout(path, 1);
    }
    if (nBatches == 0) {
        const bool follow = getIsAtEnd();
        addTopLevelItem(row);
        if (follow)
            scrollToItem(row);
        ++nWaitingMessages;
        emit signalWaitingMessages(this);
        return;
    }
    listPending.append(row);
    if (!bAddPosted) {
        // Each addition lays the whole page out again: a long command shows its rows now and
        // then, not whenever it hands the window its events.
        bAddPosted = true;
        QTimer::singleShot(kAddEvery, this, [this] {
            bAddPosted = false;
            doAddPending();
        });
    }
}

bool FGWListBoxOutput::getIsAtEnd() const
{
    const QScrollBar* bar = verticalScrollBar();
    return !bar || bar->value() >= bar->maximum();
}

void FGWListBoxOutput::doAddPending()
{
    if (listPending.isEmpty())
        return;
    const QList<QTreeWidgetItem*> rows = std::exchange(listPending, {});
    const bool follow = getIsAtEnd();
    addTopLevelItems(rows);
    if (follow)
        scrollToItem(rows.last());
    nWaitingMessages += int(rows.size());
    emit signalWaitingMessages(this);
}

void FGWListBoxOutput::beginBatch()
{
    ++nBatches;
}

void FGWListBoxOutput::endBatch()
{
    if (nBatches > 0 && --nBatches == 0)
        doAddPending();
}

void FGWListBoxOutput::slotAppend(const QString& severity, const QString& text)
{
    doAppend(FGWObjectPathList(), getSeverityIcon(severity), text);
}

void FGWListBoxOutput::slotAppend(FGWObjectPathList path, const QString& severity, const QString& text)
{
    doAppend(path, getSeverityIcon(severity), text);
}

void FGWListBoxOutput::slotAppend(FGWObjectPathList path, const QPixmap& pixmap, const QString& text)
{
    doAppend(path, QIcon(pixmap), text);
}

void FGWListBoxOutput::slotClear()
{
    qDeleteAll(std::exchange(listPending, {}));
    clear();
    hashAbout.clear();
    // What was waiting went with the rows: the count never exceeds what the page holds.
    if (nWaitingMessages != 0)
        setWaitingMessages(0);
}

void FGWListBoxOutput::slotRemoveAbout(const QObject* object)
{
    const qintptr address = reinterpret_cast<qintptr>(object);
    // The rows gathered so far are rows of the page too.
    doAddPending();
    if (!object || !hashAbout.contains(address))
        return;
    auto isAbout = [this, address](const QTreeWidgetItem* row) {
        const FGWObjectPathList path = getPath(row);
        return std::any_of(path.cbegin(), path.cend(), [address](const FGWObjectPathItem& step) {
            return step.getValueType() != FGWObjectPathItem::valueTypeNone && step.getNumber() == address;
        });
    };
    // The rows about the object, as runs of neighbours: [first, first + count).
    QList<QPair<int, int>> runs;
    int gone = 0;
    const int rows = topLevelItemCount();
    for (int i = 0; i < rows; ++i) {
        if (!isAbout(topLevelItem(i)))
            continue;
        ++gone;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == i)
            ++runs.last().second;
        else
            runs.append({i, 1});
    }
    qint64 moves = 0;
    for (const auto& run : std::as_const(runs))
        moves += qint64(run.second) * (rows - run.first - run.second);
    if (gone == rows) {
        // The whole page goes.
        clear();
        hashAbout.clear();
    } else if (moves <= kMovesInPlace) {
        // The runs leave from the last: the rows that stay keep what the user made of them
        // (opened, selected, current).
        for (qsizetype r = runs.size() - 1; r >= 0; --r) {
            const auto& run = runs.at(r);
            for (int i = run.first; i < run.first + run.second; ++i)
                doCountAbout(getPath(topLevelItem(i)), -1);
            model()->removeRows(run.first, run.second);
        }
    } else {
        // Many rows in the middle of a long page: it is taken apart and put together again
        // without them. The rows that stay are opened, selected and current as they were.
        QSet<const QTreeWidgetItem*> leaving;
        for (const auto& run : std::as_const(runs)) {
            for (int i = run.first; i < run.first + run.second; ++i)
                leaving.insert(topLevelItem(i));
        }
        auto leaves = [&leaving](const QTreeWidgetItem* row) {
            return leaving.contains(row->parent() ? row->parent() : row);
        };
        QList<QTreeWidgetItem*> open;
        for (int i = 0; i < rows; ++i) {
            QTreeWidgetItem* row = topLevelItem(i);
            if (!leaving.contains(row) && row->isExpanded())
                open.append(row);
        }
        QList<QTreeWidgetItem*> selected = selectedItems();
        selected.removeIf(leaves);
        QTreeWidgetItem* current = currentItem();
        if (current && leaves(current))
            current = nullptr;
        const int scrolled = verticalScrollBar()->value();

        QList<QTreeWidgetItem*> kept = invisibleRootItem()->takeChildren();
        kept.removeIf([this, &leaving](QTreeWidgetItem* row) {
            if (!leaving.contains(row))
                return false;
            doCountAbout(getPath(row), -1);
            delete row;
            return true;
        });
        addTopLevelItems(kept);
        for (QTreeWidgetItem* row : std::as_const(open))
            row->setExpanded(true);
        for (QTreeWidgetItem* row : std::as_const(selected))
            row->setSelected(true);
        if (current)
            setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        verticalScrollBar()->setValue(scrolled);
    }
    // The count never exceeds what the page holds.
    if (nWaitingMessages > topLevelItemCount())
        setWaitingMessages(topLevelItemCount());
}

void FGWListBoxOutput::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
    QTreeWidgetItem* top = item && item->parent() ? item->parent() : item;
    const FGWObjectPathList path = getPath(top);
    // The chosen entry runs once the menu has returned from the click (ContextMenu): going to
    // an object may open its editor, and Clear takes the rows away.
    auto* menu = new QMenu(this);
    QAction* goTo = ContextMenu::addEntry(menu, tr("Go To"), this, [this, path] { emit signalGoTo(path); });
    QAction* goToView
        = ContextMenu::addEntry(menu, tr("Go To View"), this, [this, path] { emit signalGoToView(path); });
    goTo->setEnabled(!path.isEmpty());
    goToView->setEnabled(!path.isEmpty());
    menu->addSeparator();
    ContextMenu::addEntry(menu, tr("Clear"), this, [this] { slotClear(); });
    ContextMenu::popupOnce(menu, event->globalPos());
}
