// The contents pane of the help viewer: a tree of topics read from contents files (".cnt").
#pragma once

#include "HelpContentsBudget.h"
#include "HelpContentsItem.h"

#include <QIcon>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

class HelpContentsListView;

// One item of the contents tree; it points at the entry it shows (not owned).
class HelpContentsListViewItem : public QTreeWidgetItem
{
public:
    explicit HelpContentsListViewItem(QTreeWidget* view);
    explicit HelpContentsListViewItem(QTreeWidgetItem* parent);
    HelpContentsListViewItem(QTreeWidget* view, QTreeWidgetItem* after);
    HelpContentsListViewItem(QTreeWidgetItem* parent, QTreeWidgetItem* after);

    using QTreeWidgetItem::icon;
    using QTreeWidgetItem::setIcon;
    using QTreeWidgetItem::setText;
    using QTreeWidgetItem::text;
    QString text() const { return QTreeWidgetItem::text(0); }
    void setText(const QString& text) { QTreeWidgetItem::setText(0, text); }
    QIcon icon() const { return QTreeWidgetItem::icon(0); }
    void setIcon(const QIcon& icon) { QTreeWidgetItem::setIcon(0, icon); }

    HelpContentsItem* contentsItem = nullptr;
};

// The tree view; hovering over an item shows the item's page in the status bar.
class HelpContentsListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit HelpContentsListView(QWidget* parent);

    // The width that the widest visible item needs.
    int contentsWidth() const { return sizeHintForColumn(0); }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

class HelpContents : public QWidget
{
    Q_OBJECT
public:
    // How many contents files deep one file may name the next; deeper files are not read.
    static constexpr int maxNestedFiles = 64;

    explicit HelpContents(QWidget* parent);
    ~HelpContents() override;

    // Reads one contents file into the tree; returns the entry of the first page read, or none.
    // A file read while none is being read starts a tree: it and the files it names are read
    // within the bounds of one tree (HelpContentsBudget).
    HelpContentsItem* loadContents(
        QString fileName, HelpContentsItem* root, QString dir, HelpContentsListViewItem* item, int level);
    // Whether the file has exactly one top-level topic.
    bool onlyOneTopContent(const QString& path) const;

    void gotoPage(HelpContentsListViewItem* item);
    void gotoPage(HelpContentsItem* entry);
    bool gotoPage(HelpContentsListViewItem* start, HelpContentsItem* entry);
    void gotoFirstPage();
    // The tree entry showing the file, or else a new page entry for it; never none.
    HelpContentsItem* getPage(const QString& path);
    HelpContentsItem* getPage(HelpContentsListViewItem* start, const QString& path);
    // Takes the topics of one top-level contents file out of the tree and drops their entries.
    void removeContents(HelpContentsItem* root);

    static QString getTitle(const QString& path);
    static bool isAbsolutePath(const QString& path);
    static QString getRightDir(const QString& dir);
    static QString extractRightDir(const QString& path);
    static QString extractFileName(const QString& path);
    static bool isOneFile(const QString& a, const QString& b);

    HelpContentsListView* treeView() const { return listView; }
    QIcon bookCloseIcon() const { return bookClose; }
    QIcon bookOpenIcon() const { return bookOpen; }
    QIcon bookItemIcon() const { return bookItem; }

protected:
    void resizeEvent(QResizeEvent* e) override;

protected slots:
    virtual void slotClicked(QTreeWidgetItem* item);
    virtual void slotExpanded(QTreeWidgetItem* item);
    virtual void slotCollapsed(QTreeWidgetItem* item);

private:
    // Reads the contents file at `path` (resolved), as loadContents does.
    HelpContentsItem* readContents(const QString& path, HelpContentsItem* root, const QString& dir,
        HelpContentsListViewItem* item, int level);
    // The topics of a contents file's lines that are not indented, counted up to three.
    static int countTopTopics(const QStringList& lines);
    void adjustColumn();
    void reportError(const QString& text);

    HelpContentsListView* listView = nullptr;
    QIcon bookClose;
    QIcon bookOpen;
    QIcon bookItem;
    // Absolute paths of the contents files being read, outermost first: a file that names
    // itself, directly or through others, is not read again.
    QStringList reading;
    // What the tree being read (or read last) has taken.
    HelpContentsBudget budget;
};
