// The row of a diagram in the workspace and project browser: icon and file name; a double click
// (or Return) opens the editor or brings the open one to the front; a single click leaves the
// keyboard with the tree.
#pragma once

#include "MVCControllerListViewItem.h"

class DDiagram;
class MVCControllerListView;

class DListViewItemDiagram : public MVCControllerListViewItem
{
    Q_OBJECT

public:
    DListViewItemDiagram(DDiagram* diagram, MVCControllerListViewItem* parent);
    DListViewItemDiagram(DDiagram* diagram, MVCControllerListView* view);
    ~DListViewItemDiagram() override;

    void doHandleSingleClicked() override;
    void doHandleDoubleClicked() override;
    virtual DDiagram* getDiagram();

private:
    void doInit(DDiagram* diagram);

    DDiagram* diagram = nullptr;
};
