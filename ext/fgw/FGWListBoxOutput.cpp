#include "FGWListBoxOutput.h"

#include "ContextMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace {
const int kPathRole = Qt::UserRole + 1;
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
    const QString s = severity.toUpper();
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
    if (s == QLatin1String("ERROR") || s == QLatin1String("CRITICAL"))
        kind = QStyle::SP_MessageBoxCritical;
    else if (s == QLatin1String("WARNING"))
        kind = QStyle::SP_MessageBoxWarning;
    return QIcon(QApplication::style()->standardIcon(kind).pixmap(16, 16));
}

QTreeWidgetItem* FGWListBoxOutput::doAppend(const FGWObjectPathList& path, const QIcon& icon, const QString& text)
{
    auto* row = new QTreeWidgetItem(this);
    row->setIcon(0, icon);
    row->setText(0, text);
    row->setToolTip(0, text);
    if (!path.isEmpty()) {
        row->setData(0, kPathRole, QVariant::fromValue(path));
        // The first step holds the model the path starts at; the others name the objects below it.
        for (int i = 1; i < path.size(); ++i)
            new QTreeWidgetItem(row, QStringList(path.at(i).getClassName() + QStringLiteral(": ") + path.at(i).getName()));
    }
    ++nWaitingMessages;
    emit signalWaitingMessages(this);
    return row;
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
    clear();
    // What was waiting went with the rows: the count never exceeds what the page holds.
    if (nWaitingMessages != 0)
        setWaitingMessages(0);
}

void FGWListBoxOutput::slotRemoveAbout(const QObject* object)
{
    if (!object)
        return;
    const qintptr address = reinterpret_cast<qintptr>(object);
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        const FGWObjectPathList path = getPath(topLevelItem(i));
        const bool about = std::any_of(path.cbegin(), path.cend(), [address](const FGWObjectPathItem& step) {
            return step.getValueType() != FGWObjectPathItem::valueTypeNone && step.getNumber() == address;
        });
        if (about)
            delete takeTopLevelItem(i);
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
