/*
 * Fills a tree row from its file and lets a double click open the editor. The texts and the icon
 * are set once, by doFill at construction. The file is looked up from the row's model on each use,
 * and a null result is skipped.
 */
#include "SQLListViewItemFile.h"

#include "SQLFile.h"
#include "SQLFileEditor.h"

#include <QFileInfo>

SQLListViewItemFile::SQLListViewItemFile(SQLFile* file, MVCControllerListView* view)
    : MVCControllerListViewItem(file, view)
{
    doFill();
}

SQLListViewItemFile::SQLListViewItemFile(SQLFile* file, MVCControllerListViewItem* parentRow)
    : MVCControllerListViewItem(file, parentRow)
{
    doFill();
}

SQLFile* SQLListViewItemFile::getFile() const
{
    return qobject_cast<SQLFile*>(getModel());
}

void SQLListViewItemFile::doFill()
{
    SQLFile* file = getFile();
    if (!file)
        return;
    setIcon(0, QIcon(file->getIcon()));
    // The suffix stays: "/work/a.sql" shows as "a.sql".
    setText(0, QFileInfo(file->getFileName()).fileName());
    setText(1, file->getFileName());
}

void SQLListViewItemFile::doHandleSingleClicked()
{
    // The keyboard stays with the tree: a key pressed there never reaches the file's text.
}

void SQLListViewItemFile::doHandleDoubleClicked()
{
    if (SQLFile* file = getFile())
        file->slotOpenEditor();
}
