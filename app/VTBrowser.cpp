#include "VTBrowser.h"

#include "FGWListViewODBC.h"
#include "MVCControllerListView.h"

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
    listviewODBC = new FGWListViewODBC(this);
    addTab(listviewWorkspace, QIcon(QPixmap(QStringLiteral(":/CabinetOpen16x16.png"))), QStringLiteral("Workspace"));
    addTab(listviewODBC, QIcon(QPixmap(QStringLiteral(":/ODBC16x16.png"))), QStringLiteral("ODBC"));
    setCurrentIndex(0);
}

VTBrowser::~VTBrowser() = default;
