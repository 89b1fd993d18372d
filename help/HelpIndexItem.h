// One entry of the help viewer's keyword index.
#pragma once

#include <QString>

#include <memory>

class HelpIndexListBoxItem;
struct HelpContentsItem;

struct HelpIndexItem
{
    // The row that shows this entry or its group; set by the last rebuild of the list; not owned.
    HelpIndexListBoxItem* listItem = nullptr;
    // The keyword as written in the index file, trimmed.
    QString keyword;
    // The page: the absolute directory of the index file followed by the target as written.
    QString file;
    // Whether the line named a page (a target after "="); a keyword without one only heads its
    // sub-entries.
    bool hasPage = false;
    // The title of the contents file that named the index file, when its title came first.
    std::shared_ptr<const QString> title;
    // The root entry of the top-level contents file that led to the index file; not owned.
    HelpContentsItem* owner = nullptr;
    // For a sub-entry, the last top-level entry before it in the same index file.
    HelpIndexItem* parent = nullptr;
    // Group of entries sharing a keyword (ignoring case) and a parent; -1 when alone.
    int group = -1;

    QString titleText() const { return title ? *title : QString(); }
};
