/*
 * Turns each ODBC message into a table row and keeps a count of waiting messages, which it reports
 * by signal. slotMessage copies what it needs from the message, appends the row and raises the
 * count; setWaitingMessages lets a listener set it back. The context menu works on the same table,
 * and the copied text is built by getSelectionText from the selected cells in row and column
 * order.
 */
#include "OdixMessageOutput.h"

#include "ContextMenu.h"
#include "ODBCMessage.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

OdixMessageOutput::OdixMessageOutput(QWidget* parent)
    : QTableWidget(0, 4, parent)
    , pixmapError(getLevelPixmap(Qt::red))
    , pixmapInfo(getLevelPixmap(Qt::yellow))
{
    setHorizontalHeaderLabels({"Level", "SQLSTATE", "Native Code", "Message"});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

OdixMessageOutput::~OdixMessageOutput() = default;

// Draws a disc in the level's colour with a black exclamation mark. It is static because the
// constructor calls it while the members are still being initialised.
QPixmap OdixMessageOutput::getLevelPixmap(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(color);
    // The half-pixel offset keeps the one-pixel outline inside the 16 by 16 picture.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(7, 3, 2, 7));
    p.drawRect(QRectF(7, 11.5, 2, 2));
    return pixmap;
}

void OdixMessageOutput::setWaitingMessages(int count)
{
    nWaitingMessages = count;
    emit signalWaitingMessages(this);
}

void OdixMessageOutput::slotMessage(ODBCMessage* pmessage)
{
    const int row = rowCount();
    setRowCount(row + 1);
    auto* level = new QTableWidgetItem(QString());
    // A message of another type still gets its row, with no picture in the first column.
    if (pmessage->nType == ODBCMessage::Info)
        level->setData(Qt::DecorationRole, pixmapInfo);
    else if (pmessage->nType == ODBCMessage::Error)
        level->setData(Qt::DecorationRole, pixmapError);
    setItem(row, 0, level);
    // Exactly five bytes are read, the length of an SQLSTATE, so the field needs no terminating
    // zero.
    setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(pmessage->szSqlState, 5).trimmed()));
    setItem(row, 2, new QTableWidgetItem(QString::number(qint64(pmessage->nNativeCode))));
    const QString text = pmessage->pszMessage ? QString::fromUtf8(pmessage->pszMessage).trimmed() : QString();
    // A long message keeps its whole text: the column grows to it, and its tool tip holds it.
    auto* message = new QTableWidgetItem(text.simplified());
    message->setToolTip(text);
    setItem(row, 3, message);
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
    ++nWaitingMessages;
    // Emitted after the row is complete, so a listener that looks at the table finds the new
    // message in it.
    emit signalWaitingMessages(this);
}

void OdixMessageOutput::selectAll()
{
    // An empty table would give a range that ends at row -1.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    // The selection mode lets the user pick one cell at a time, so the whole table is selected as
    // an explicit range.
    setRangeSelected(QTableWidgetSelectionRange(0, 0, rowCount() - 1, columnCount() - 1), true);
}

void OdixMessageOutput::slotClear()
{
    clearContents();
    setRowCount(0);
    // The count tells what the page holds unseen: nothing once cleared.
    if (getWaitingMessages() != 0)
        setWaitingMessages(0);
}

QString OdixMessageOutput::getSelectionText() const
{
    QModelIndexList cells = selectedIndexes();
    // selectedIndexes promises no order, while the loop below starts a new line whenever the row
    // changes; unsorted cells would split a row over several lines.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    // -1 stands for no row yet: it keeps a line break from the start of the text and, after the
    // loop, from an empty selection.
    int row = -1;
    for (const QModelIndex& cell : cells) {
        if (cell.row() != row) {
            if (row >= 0)
                text += QLatin1Char('\n');
            row = cell.row();
            // The cell's text follows the number directly and tabs stand between cells: cells A
            // and B of the second row give 2A, a tab, B and a line break.
            text += QString::number(row + 1);
        } else {
            text += QLatin1Char('\t');
        }
        text += cell.data(Qt::DisplayRole).toString();
    }
    if (row >= 0)
        text += QLatin1Char('\n');
    return text;
}

void OdixMessageOutput::copyToClipboard()
{
    // Without a selection the clipboard keeps what it holds.
    if (selectedIndexes().isEmpty())
        return;
    QApplication::clipboard()->setText(getSelectionText(), QClipboard::Clipboard);
}

void OdixMessageOutput::contextMenuEvent(QContextMenuEvent* event)
{
    if (!menu) {
        // Each entry runs once the menu has returned from its click (ContextMenu).
        menu = new QMenu(this);
        ContextMenu::addEntry(menu, tr("Select All"), this, [this] { selectAll(); });
        ContextMenu::addEntry(menu, tr("Clear"), this, [this] { slotClear(); });
        menu->addSeparator();
        ContextMenu::addEntry(menu, tr("Copy to clipboard"), this, [this] { copyToClipboard(); });
    }
    QPoint pos = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse)
        pos = mapToGlobal(QPoint(width() / 2, event->pos().y() + height() / 2));
    // popup returns at once, and the menu is placed so that its first entry lies at the position.
    menu->popup(pos, menu->actions().value(0));
}
