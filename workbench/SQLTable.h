// The result grid of the SQL editor window: a QTableView over SQLTableModel, which reads the rows
// of a result data source (SQLDataSource) on demand and stores no cell of its own. NULL values
// and empty cells are painted light yellow; long texts and large binary values show as "[TEXT]"
// and "[BINARY]" with a small button and open the cell editor SQLLineEdit with its viewers. A click
// on a cell opens its typed editor (nothing is ever written back); a click on a column header
// sorts by that column; Copy puts the selection on the clipboard as numbered, tab-separated rows
// of whole values (never the markers); the context menu exports the result as CSV, TSV, HTML or XML
// (SQLTableExport). The copy key (Ctrl+C) pressed in the grid is the grid's Copy, as its menu
// shows it, and not a command of the window that holds the grid; so it is in a cell editor while
// several cells are selected (an editor opens wherever the current cell goes), and an editor open
// on its own cell alone copies its own selected text.
#pragma once

#include "SQLTableExport.h"

#include <QTableView>

class QAction;
class QMenu;
class QSqlError;
class SQLDataSource;
class SQLTableModel;

// A critical message box "The database reported an error" with the text, respectively the
// error's database text.
void showError(const QString& text, QWidget* parent);
void showError(const QSqlError& error, QWidget* parent);

class SQLTable : public QTableView
{
    Q_OBJECT
public:
    SQLTable(SQLDataSource* source, QWidget* parent = nullptr, const char* name = nullptr);
    ~SQLTable() override;

    // The highlighting mode the text viewer of long texts uses; the editor window sets it.
    QString highlightingMode;

    SQLDataSource* getSource() const { return source; }
    SQLTableModel* getModel() const { return tableModel; }
    // The display text of a grid cell.
    QString text(int row, int col) const;
    // Fits each column to 9 pixels a character of its label plus 5, or of its longest text.
    void adjustAllColumns();
    void adjustColumn(int col);

    QAction* getCopyAction() const { return copyAction; }
    // A cell editor made by the delegate: its copy key is watched (see above).
    void doWatchEditor(QWidget* editor);
    QAction* getClearAction() const { return clearAction; }
    QAction* getSelectAllAction() const { return selectAllAction; }
    // The context menu and its export submenu, made on the first context-menu event.
    QMenu* getContextMenu();

public slots:
    void selectAllRows();
    void copy();
    void clear();
    // 0 CSV, 1 TSV, 2 HTML, 3 XML; other values do nothing.
    void saveAs(int type);
    void saveAsCSV();
    void saveAsTSV();
    void saveAsHTML();
    void saveAsXML();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createActions();
    // More than one cell is selected.
    bool getSelectsSeveralCells() const;
    void doExport(SQLTableExport::Format format);

    SQLDataSource* source;
    SQLTableModel* tableModel;
    QMenu* contextMenu = nullptr;
    QMenu* exportMenu = nullptr;
    QAction* clearAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
};
