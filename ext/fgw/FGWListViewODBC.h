// The ODBC page of the browser: the installed drivers and the configured data sources, listed
// through an Odix environment of its own, whose diagnostics leave through signalMessage.
#pragma once

#include <QTreeWidget>

class ODBCMessage;
class OdixEnvironment;

class FGWListViewODBC : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FGWListViewODBC(QWidget* parent = nullptr);
    ~FGWListViewODBC() override;

    OdixEnvironment* getEnvironment() const { return penvironment; }
    QTreeWidgetItem* getDriversItem() const { return itemDrivers; }
    QTreeWidgetItem* getDataSourcesItem() const { return itemDataSources; }

public slots:
    // Lists the drivers and data sources again.
    void slotRefresh();

signals:
    void signalMessage(ODBCMessage* pmessage);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    OdixEnvironment* penvironment;
    QTreeWidgetItem* itemDrivers;
    QTreeWidgetItem* itemDataSources;
};
