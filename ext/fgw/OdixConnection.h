// The Qt-aware ODBC connection of the widget library: an ODBC connection on an environment that
// takes its data source, user and password as Qt texts. The physical model reads the catalog of
// a database through it (with OdixStatement) when it reverse engineers.
#pragma once

#include "ODBCConnection.h"

#include <QString>

class QWidget;

class OdixConnection : public ODBCConnection
{
public:
    explicit OdixConnection(ODBCEnvironment* environment);
    ~OdixConnection() override;

    using ODBCConnection::doConnect;
    // Connects to the data source `dsn` as `uid` with `pwd`; true on success (also with
    // information). The texts are used as given: nothing is asked of the user here.
    bool doConnect(QWidget* parent, QString* dsn, QString* uid, QString* pwd);
    // The character that escapes "_" and "%" in the search patterns of catalog calls; empty when
    // the driver has none.
    QString getSearchPatternEscape();

private:
    QString stringEscape;
    bool bEscapeKnown = false;
};
