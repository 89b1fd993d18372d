/*
 * Fills a browser row from a diagram: its icon, the bare file name in the first column and the
 * stored file name in the second. Both constructors go through doInit, which reads these once, so
 * a later change of the diagram's file name is not followed here.
 */
#include "DListViewItemDiagram.h"

#include "DDiagram.h"

#include <QFileInfo>
#include <QIcon>

DListViewItemDiagram::DListViewItemDiagram(DDiagram* d, MVCControllerListViewItem* parent)
    : MVCControllerListViewItem(d, parent)
{
    doInit(d);
}

DListViewItemDiagram::DListViewItemDiagram(DDiagram* d, MVCControllerListView* view)
    : MVCControllerListViewItem(d, view)
{
    doInit(d);
}

DListViewItemDiagram::~DListViewItemDiagram() = default;

void DListViewItemDiagram::doInit(DDiagram* d)
{
    diagram = d;
    setIcon(0, QIcon(d->getIcon()));
    const QString fileName = d->getFileName();
    setText(0, fileName.isEmpty() ? QString() : QFileInfo(fileName).fileName());
    setText(1, fileName);
}

void DListViewItemDiagram::doHandleSingleClicked()
{
    // The keyboard stays with the tree: a key pressed there never reaches the document.
}

void DListViewItemDiagram::doHandleDoubleClicked()
{
    diagram->slotOpenEditor();
}

DDiagram* DListViewItemDiagram::getDiagram()
{
    return diagram;
}
