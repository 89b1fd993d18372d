/*
 * Shows a query result in a grid, lets the user sort, copy and clear it, and exports it to a file.
 * The constructor joins the data source, the model and the delegate; cell texts then come from the
 * model, and the table itself keeps only actions, menus and view settings. Copying can start from
 * the action, the grid's own key handling or the event filter placed on cell editors, and all of
 * these end in copy(). An export goes from a menu entry through saveAs to doExport, which settles
 * the file name, has the file written and reports a failed or partial result.
 */
#include "SQLTable.h"

#include "ContextMenu.h"
#include "ModalSeam.h"
#include "SQLDataSource.h"
#include "SQLTableDelegate.h"
#include "SQLTableModel.h"
#include "SQLValueText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSqlError>

#include <algorithm>

void showError(const QString& text, QWidget* parent)
{
    ModalSeam::critical(parent, QStringLiteral("The database reported an error"), text);
}

void showError(const QSqlError& error, QWidget* parent)
{
    showError(error.databaseText(), parent);
}

SQLTable::SQLTable(SQLDataSource* source, QWidget* parent, const char* name)
    : QTableView(parent)
    , source(source)
    , tableModel(new SQLTableModel(source, this))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModel(tableModel);
    setItemDelegate(new SQLTableDelegate(this));
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    // Sorting starts with the first click on a header, not with the view; a new result shows
    // unsorted.
    const auto unsorted = [this]() {
        horizontalHeader()->setSortIndicatorShown(false);
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    };
    // Has to come before sorting is enabled, because setSortingEnabled(true) sorts at once by the
    // section the indicator names; -1 names none.
    unsorted();
    setSortingEnabled(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this]() { horizontalHeader()->setSortIndicatorShown(true); });
    connect(tableModel, &QAbstractItemModel::modelReset, this, unsorted);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Keeps the selection to one rectangle; copy() relies on this when it takes a single range.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Measures the font set above, so it has to follow setFont: a font 15 pixels high gives rows
    // of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    createActions();
}

SQLTable::~SQLTable() = default;

void SQLTable::createActions()
{
    const auto make = [this](const char* icon, const char* disabledIcon, const QString& text,
                          const QString& shortcut, const QString& tip) {
        QIcon i {QString::fromLatin1(icon)};
        if (disabledIcon)
            i.addFile(QString::fromLatin1(disabledIcon), QSize(), QIcon::Disabled);
        auto* action = new QAction(i, text, this);
        action->setShortcut(QKeySequence(shortcut));
        action->setStatusTip(tip);
        action->setIconVisibleInMenu(true);
        return action;
    };
    clearAction = make(":/SelectNone16x16.png", nullptr, tr("Clear"), QStringLiteral("Shift+D"),
        tr("Clear all table cells"));
    connect(clearAction, &QAction::triggered, this, &SQLTable::clear);
    selectAllAction = make(":/SelectAll16x16.png", nullptr, tr("Select &All"), QStringLiteral("Ctrl+A"),
        tr("Select all table cells"));
    connect(selectAllAction, &QAction::triggered, this, &SQLTable::selectAllRows);
    cutAction = make(":/Cut16x16.png", ":/Cut16x16_inactive.png", tr("Cut"), QStringLiteral("Ctrl+X"),
        tr("Cut tabel selection"));
    cutAction->setEnabled(false);
    copyAction = make(":/Copy16x16.png", ":/Copy16x16_inactive.png", tr("Copy"), QStringLiteral("Ctrl+C"),
        tr("Copy tabel selection"));
    // Starts disabled; selectAllRows() and the context menu enable it, and nothing in this class
    // disables it again.
    copyAction->setEnabled(false);
    connect(copyAction, &QAction::triggered, this, &SQLTable::copy);
    pasteAction = make(":/Paste16x16.png", ":/Paste16x16_inactive.png", tr("Paste"), QStringLiteral("Ctrl+V"),
        tr("Paste tabel selection"));
    pasteAction->setEnabled(false);
}

QString SQLTable::text(int row, int col) const
{
    return tableModel->getText(row, col);
}

void SQLTable::adjustAllColumns()
{
    for (int c = 0; c < tableModel->columnCount(); ++c)
        adjustColumn(c);
}

void SQLTable::adjustColumn(int col)
{
    // A label of 4 characters gives n = 9 and a width of 81 pixels; a cell text of 12 characters
    // raises that to 108. The text of each row the model reports is read, so the cost grows with
    // the result.
    int n = int(tableModel->headerData(col, Qt::Horizontal).toString().size()) + 5;
    const int rows = tableModel->rowCount();
    for (int r = 0; r < rows; ++r)
        n = std::max(n, int(text(r, col).size()));
    setColumnWidth(col, 9 * n);
}

void SQLTable::selectAllRows()
{
    selectAll();
    copyAction->setEnabled(true);
}

void SQLTable::copy()
{
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    QString out;
    if (selection.isEmpty()) {
        // Without a selection the text of an open editor is copied: either the editor is a line
        // edit itself, or a line edit inside the grid has the focus. A focused field outside the
        // grid is ignored.
        if (auto* edit = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
            out = edit->text();
        else if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 focused && isAncestorOf(focused))
            out = focused->text();
    } else {
        // Rows are numbered from 1. Rows 0 and 1 over two columns give 1, tab, a, tab, b, then a
        // line break and 2, tab, c, tab, d, with no break at the end.
        const QItemSelectionRange range = selection.last();
        for (int r = range.top(); r <= range.bottom(); ++r) {
            if (r != range.top())
                out += QLatin1Char('\n');
            out += QString::number(r + 1) + QLatin1Char('\t');
            for (int c = range.left(); c <= range.right(); ++c) {
                out += SQLValueText::getClipboardField(tableModel->getFullText(r, c));
                if (c < range.right())
                    out += QLatin1Char('\t');
            }
        }
    }
    QApplication::clipboard()->setText(out, QClipboard::Clipboard);
}

bool SQLTable::event(QEvent* event)
{
    // The copy key is the grid's own while the grid has the focus: a shortcut of the window
    // (its Edit menu's Copy, which copies the SQL text) does not take it. A cell editor that has
    // the focus takes the key before the grid hears of it.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt send the key on as an ordinary key press, which
        // keyPressEvent() turns into a copy.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

bool SQLTable::getSelectsSeveralCells() const
{
    if (!selectionModel())
        return false;
    const QItemSelection selection = selectionModel()->selection();
    return selection.size() > 1
        || (selection.size() == 1 && (selection.first().width() > 1 || selection.first().height() > 1));
}

void SQLTable::doWatchEditor(QWidget* editor)
{
    editor->installEventFilter(this);
    // An editor may be made up of parts, and the key goes to the part that has the focus. Only
    // children present now are watched; one added later would keep its own copy key.
    for (QWidget* part : editor->findChildren<QWidget*>())
        part->installEventFilter(this);
}

bool SQLTable::eventFilter(QObject* watched, QEvent* event)
{
    // The copy key in a cell editor while several cells are selected: the cells go, as the
    // grid's Copy copies them (the editor would copy the text it selected when it opened).
    const QEvent::Type type = event->type();
    // The type is tested before the cast, since the filter also sees events that are not key
    // events. The grid and its viewport are left to event() and keyPressEvent().
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched != this && watched != viewport()
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && getSelectsSeveralCells()) {
        event->accept();
        // Qt sends the override first and the key press after it; acting on the press alone gives
        // one copy per key stroke.
        if (type == QEvent::KeyPress)
            copy();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void SQLTable::keyPressEvent(QKeyEvent* event)
{
    // What the context menu's Copy copies (the view's own key copies the current cell only).
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SQLTable::clear()
{
    // The grid stays hidden, as nothing in this class shows it again. The model's header update
    // comes last, after the source has been cleared.
    hide();
    source->clearContents();
    tableModel->slotUpdateHeaderContents();
}

QMenu* SQLTable::getContextMenu()
{
    if (contextMenu)
        return contextMenu;
    // The entries stand for the table's commands and run once the menu has returned from the
    // click (ContextMenu): Export asks for a file.
    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("context_menu"));
    ContextMenu::addShared(contextMenu, clearAction);
    exportMenu = contextMenu->addMenu(tr("&Export to"));
    const QStringList entries {tr("CSV"), tr("TSV"), tr("HTML"), tr("XML")};
    // The position in the list is the type number saveAs() expects, so the order of the entries
    // must match its cases.
    for (int i = 0; i < entries.size(); ++i)
        ContextMenu::addEntry(exportMenu, entries.at(i), this, [this, i]() { saveAs(i); });
    contextMenu->addSeparator();
    ContextMenu::addShared(contextMenu, cutAction);
    ContextMenu::addShared(contextMenu, copyAction);
    ContextMenu::addShared(contextMenu, pasteAction);
    contextMenu->addSeparator();
    ContextMenu::addShared(contextMenu, selectAllAction);
    return contextMenu;
}

void SQLTable::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = getContextMenu();
    // Copy is offered even without a selection, in which case copy() falls back to an open editor.
    copyAction->setEnabled(true);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
        ? event->globalPos()
        : mapToGlobal(QPoint(event->pos().x() + width() / 2, height() / 2));
    // No event loop of its own: the chosen entry runs from the program's loop.
    menu->popup(at, menu->actions().value(0));
}

void SQLTable::saveAs(int type)
{
    switch (type) {
    case 0:
        saveAsCSV();
        break;
    case 1:
        saveAsTSV();
        break;
    case 2:
        saveAsHTML();
        break;
    case 3:
        saveAsXML();
        break;
    default:
        break;
    }
}

void SQLTable::saveAsCSV()
{
    doExport(SQLTableExport::CSV);
}

void SQLTable::saveAsTSV()
{
    doExport(SQLTableExport::TSV);
}

void SQLTable::saveAsHTML()
{
    doExport(SQLTableExport::HTML);
}

void SQLTable::saveAsXML()
{
    doExport(SQLTableExport::XML);
}

void SQLTable::doExport(SQLTableExport::Format format)
{
    const QString answer
        = ModalSeam::getSaveFileName(this, QString(), QString(), SQLTableExport::getFilter(format));
    if (answer.isEmpty())
        return;
    // The name that is written is derived from the answer and the format and may differ from what
    // was chosen, so the check for an existing file uses this one.
    const QString fileName = SQLTableExport::getFileName(answer, format);
    if (QFileInfo::exists(fileName)
        && ModalSeam::question(this, tr("Overwrite File ?"),
               tr("A file called %1 already exists.\nDo you want to overwrite it?").arg(fileName),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
        return;
    const SQLTableExport::Outcome outcome = SQLTableExport::doWriteFile(*tableModel, format, fileName);
    // A failed write is reported alone. The note about missing rows appears only for a file that
    // was written, and a complete export ends without a message.
    if (!outcome.written) {
        // Both values go into one arg call, so a %2 inside the file name is not taken for the
        // place of the error text.
        ModalSeam::critical(this, tr("Export"),
            tr("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(fileName), outcome.error));
    } else if (outcome.partial) {
        ModalSeam::information(this, tr("Export"),
            tr("The result had not delivered all its rows: the %n row(s) loaded so far were exported.",
                nullptr, outcome.rows));
    }
}
