/*
 * Fills a tree row from its connection and passes a double click on to it. Both constructors end
 * in doFill, which sets the columns once; expanding or collapsing later reads the icon again but
 * leaves the texts. Each method fetches the connection through getConnection and does nothing when
 * that gives null.
 */
#include "SQLListViewItemConnection.h"

#include "SQLConnection.h"

#include <QFileInfo>

SQLListViewItemConnection::SQLListViewItemConnection(SQLConnection* connection, MVCControllerListView* view)
    : MVCControllerListViewItem(connection, view)
{
    doFill();
}

SQLListViewItemConnection::SQLListViewItemConnection(
    SQLConnection* connection, MVCControllerListViewItem* parentRow)
    : MVCControllerListViewItem(connection, parentRow)
{
    doFill();
}

SQLConnection* SQLListViewItemConnection::getConnection() const
{
    return qobject_cast<SQLConnection*>(getModel());
}

void SQLListViewItemConnection::doFill()
{
    SQLConnection* connection = getConnection();
    if (!connection)
        return;
    setIcon(0, QIcon(connection->getIcon()));
    // baseName stops at the first dot: "/work/sales.v2.ext" shows as "sales" here, while column 1
    // keeps the full path.
    setText(0, QFileInfo(connection->getFileName()).baseName());
    setText(1, connection->getFileName());
}

void SQLListViewItemConnection::doHandleExpanded()
{
    if (SQLConnection* connection = getConnection())
        setIcon(0, QIcon(connection->getIcon()));
}

void SQLListViewItemConnection::doHandleCollapsed()
{
    doHandleExpanded();
}

void SQLListViewItemConnection::doHandleDoubleClicked()
{
    if (SQLConnection* connection = getConnection())
        connection->slotProperties(nullptr);
}
