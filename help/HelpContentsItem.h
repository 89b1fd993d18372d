// One entry of the help viewer's contents: the record through which the viewer names a page.
#pragma once

#include <QString>

#include <memory>

class HelpContentsListViewItem;

// An entry is a root entry (one per open contents file, shown by no tree item), a tree entry (one
// per topic line) or a page entry (a page that no tree item shows). The main window owns them all.
struct HelpContentsItem
{
    // Root entries: the contents file as it was opened; null for other entries.
    QString contentsFile;
    // Root entries: the identifier of the entry's item in the Remove Contents menu.
    int menuId = -1;
    // The tree item that shows the entry; not owned.
    HelpContentsListViewItem* listItem = nullptr;
    // The page, or the nested contents file of a topic that names one.
    QString file;
    // The title of the contents file in which the entry's line stands, as far as it had been read;
    // shared with the other entries and the index entries of that file.
    std::shared_ptr<const QString> title;
    // The root entry of the top-level contents file the entry was read from; not owned.
    HelpContentsItem* owner = nullptr;

    bool isRoot() const { return !contentsFile.isNull(); }
};
