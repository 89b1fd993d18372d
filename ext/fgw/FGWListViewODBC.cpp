#include "FGWListViewODBC.h"

#include "OdixEnvironment.h"

#include <QContextMenuEvent>
#include <QMenu>

FGWListViewODBC::FGWListViewODBC(QWidget* parent)
    : QTreeWidget(parent)
    , penvironment(new OdixEnvironment)
{
    setColumnCount(2);
    setHeaderLabels({tr("Name"), tr("Description")});
    setRootIsDecorated(true);
    itemDrivers = new QTreeWidgetItem(this, QStringList(tr("Drivers")));
    itemDataSources = new QTreeWidgetItem(this, QStringList(tr("Data Sources")));
    connect(penvironment, &OdixEnvironment::signalMessage, this, &FGWListViewODBC::signalMessage);
    slotRefresh();
}

FGWListViewODBC::~FGWListViewODBC()
{
    delete penvironment;
}

void FGWListViewODBC::slotRefresh()
{
    qDeleteAll(itemDrivers->takeChildren());
    qDeleteAll(itemDataSources->takeChildren());
    QStringList drivers;
    penvironment->getDrivers(&drivers);
    for (const QString& driver : drivers)
        new QTreeWidgetItem(itemDrivers, QStringList(driver));
    OdixDataSourceList sources;
    penvironment->getDataSources(&sources, true, true);
    for (const auto& source : sources)
        new QTreeWidgetItem(itemDataSources, {source.first, source.second});
    itemDrivers->setExpanded(true);
    itemDataSources->setExpanded(true);
    resizeColumnToContents(0);
}

void FGWListViewODBC::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* refresh = menu.addAction(tr("Refresh"));
    QAction* administrator = menu.addAction(tr("ODBC Administrator..."));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == refresh)
        slotRefresh();
    else if (chosen == administrator)
        penvironment->doODBCAdministrator(this);
}
