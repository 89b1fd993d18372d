// The workspace tree row of an SQL file: its icon, the file name without folders and the full
// file name. A double click (or Return) opens the editor, or brings the open one to the front; a
// single click leaves the keyboard with the tree.
#pragma once

#include "MVCControllerListViewItem.h"

class SQLFile;

class SQLListViewItemFile : public MVCControllerListViewItem
{
    Q_OBJECT
public:
    SQLListViewItemFile(SQLFile* file, MVCControllerListView* view);
    SQLListViewItemFile(SQLFile* file, MVCControllerListViewItem* parentRow);

    SQLFile* getFile() const;

    void doHandleSingleClicked() override;
    void doHandleDoubleClicked() override;

private:
    void doFill();
};
