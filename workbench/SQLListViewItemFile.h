// The workspace tree row of an SQL file: its icon, the file name without folders and the full
// file name. A single click focuses the open editor; a double click opens the editor (or
// focuses it).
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
