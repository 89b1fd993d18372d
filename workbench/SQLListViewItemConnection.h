// The workspace tree row of a connection: its state icon, the base name of its file and the full
// file name. Expanding or collapsing it shows the icon again (the project draws an open or closed
// folder); a double click opens the connection's properties.
#pragma once

#include "MVCControllerListViewItem.h"

class SQLConnection;

class SQLListViewItemConnection : public MVCControllerListViewItem
{
    Q_OBJECT
public:
    SQLListViewItemConnection(SQLConnection* connection, MVCControllerListView* view);
    SQLListViewItemConnection(SQLConnection* connection, MVCControllerListViewItem* parentRow);

    SQLConnection* getConnection() const;

    void doHandleExpanded() override;
    void doHandleCollapsed() override;
    void doHandleDoubleClicked() override;

private:
    void doFill();
};
