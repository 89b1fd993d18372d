/*
 * Builds the two pages and adds them as tabs, the workspace tree first, which is why index 0
 * selects it at the end. Both views are children of this widget and are deleted with it, so the
 * public pointers are valid just as long as the browser lives.
 */
#include "VTBrowser.h"

#include "FGWListViewODBC.h"
#include "MVCControllerListView.h"

#include <QHeaderView>

VTBrowser::VTBrowser(QWidget* parent)
    : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setTabShape(QTabWidget::Triangular);
    listviewWorkspace = new MVCControllerListView(this, nullptr);
    listviewWorkspace->setRootIsDecorated(true);
    listviewWorkspace->setColumnCount(2);
    listviewWorkspace->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Comment")});
    listviewWorkspace->setAllColumnsShowFocus(true);
    // The names are what the tree is for: their column is as wide as they are.
    listviewWorkspace->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    listviewODBC = new FGWListViewODBC(this);
    addTab(listviewWorkspace, QIcon(QPixmap(QStringLiteral(":/CabinetOpen16x16.png"))), QStringLiteral("Workspace"));
    addTab(listviewODBC, QIcon(QPixmap(QStringLiteral(":/ODBC16x16.png"))), QStringLiteral("ODBC"));
    setCurrentIndex(0);
}

VTBrowser::~VTBrowser() = default;
