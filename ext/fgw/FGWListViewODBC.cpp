/*
 * Shows drivers and data sources as two branches of a tree, read through an OdixEnvironment that
 * the widget creates and deletes itself. slotRefresh runs once from the constructor and again from
 * the context menu; it empties both branches and fills them anew, while the two heading items stay
 * in place.
 */
#include "FGWListViewODBC.h"

#include "ContextMenu.h"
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
    // The environment was created without being given a parent, so it has to be deleted here.
    delete penvironment;
}

void FGWListViewODBC::slotRefresh()
{
    // takeChildren hands the rows over to the caller, which must delete them. The headings are
    // kept, so itemDrivers and itemDataSources stay valid across refreshes.
    qDeleteAll(itemDrivers->takeChildren());
    qDeleteAll(itemDataSources->takeChildren());
    QStringList drivers;
    penvironment->getDrivers(&drivers);
    for (const QString& driver : drivers)
        new QTreeWidgetItem(itemDrivers, QStringList(driver));
    OdixDataSourceList sources;
    penvironment->getDataSources(&sources, true, true);
    // Each source fills both columns, whereas a driver row has only a name.
    for (const auto& source : sources)
        new QTreeWidgetItem(itemDataSources, {source.first, source.second});
    itemDrivers->setExpanded(true);
    itemDataSources->setExpanded(true);
    resizeColumnToContents(0);
}

void FGWListViewODBC::contextMenuEvent(QContextMenuEvent* event)
{
    // The chosen entry runs once the menu has returned from the click (ContextMenu).
    auto* menu = new QMenu(this);
    ContextMenu::addEntry(menu, tr("Refresh"), this, [this] { slotRefresh(); });
    ContextMenu::addEntry(
        menu, tr("ODBC Administrator..."), this, [this] { penvironment->doODBCAdministrator(this); });
    ContextMenu::popupOnce(menu, event->globalPos());
}
