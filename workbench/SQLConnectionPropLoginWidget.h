// The "Login" page of a connection: the data source (chosen among the configured ones), the user
// ID and password, and the save-password, prompt and auto-connect flags.
//
// It proposes a user ID and password for the data source shown from the driver manager's
// "odbc.ini" ("Username", "Password"); for a data source whose driver is SQLBase, the login set
// in "/Farrowgate/SQLConnection/Defaults/SQLBaseLogin" (none by default); for any other driver
// the login name of the account. The page opens with the connection's own user ID and password
// when it shows the connection's data source and the connection has a user ID; choosing a data
// source shows the proposals for it. A data source that this machine does not list (a project made
// on another machine) shows as it is, with the connection's own user ID and password, and OK keeps
// them unless the user chose another. Nothing is written to the connection before slotApply.
#pragma once

#include "FGWPropWidget.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class SQLConnection;

class SQLConnectionPropLoginWidget : public FGWPropWidget
{
    Q_OBJECT
public:
    SQLConnectionPropLoginWidget(SQLConnection* connection, QWidget* parent = nullptr);

    // Fills the data source list from the environment and selects the connection's data source
    // (the last equal entry). A data source of the connection that the environment does not list
    // is put first, as it is, and selected; a connection without one shows the first entry.
    virtual void doLoadDataSourceNames();
    // Whether the data source shown is the connection's own one that the environment does not list.
    bool getIsUnlisted() const;

    // The login name of the account that runs the program.
    static QString getLoginName();

public slots:
    void slotApply() override;
    // Show the proposed user ID, respectively password, for the data source shown.
    void doLoadUserID(int);
    void doLoadUserID() { doLoadUserID(0); }
    void doLoadPassword(int);
    void doLoadPassword() { doLoadPassword(0); }

private:
    bool getIsSQLBase(const QString& dsn) const;

    SQLConnection* pconnection;
    QComboBox* pcomboDataSource;
    QLineEdit* plineUserID;
    QLineEdit* plinePassword;
    QCheckBox* pcheckSavePassword;
    QCheckBox* pcheckPromptDataSource;
    QCheckBox* pcheckPromptUserID;
    QCheckBox* pcheckPromptPassword;
    QCheckBox* pcheckAutoConnect;
};
