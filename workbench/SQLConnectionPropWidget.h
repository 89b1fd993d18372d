// The property dialog's page of a connection: the tabs "General" (name and comment) and "Login"
// (SQLConnectionPropLoginWidget). Applying applies the general tab, then the login tab.
#pragma once

#include "FGWPropWidget.h"

class MVCPropName;
class SQLConnection;
class SQLConnectionPropLoginWidget;
class QTabWidget;

class SQLConnectionPropWidget : public FGWPropWidget
{
    Q_OBJECT
public:
    SQLConnectionPropWidget(SQLConnection* connection, QWidget* parent = nullptr);

    MVCPropName* getGeneralPage() const { return pgeneral; }
    SQLConnectionPropLoginWidget* getLoginPage() const { return plogin; }

public slots:
    void slotApply() override;

private:
    MVCPropName* pgeneral;
    SQLConnectionPropLoginWidget* plogin;
};
