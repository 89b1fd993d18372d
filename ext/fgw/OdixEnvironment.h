// The Qt-aware ODBC environment: an ODBCEnvironment that is also a QObject, so that every
// diagnostic recorded by it, by its Odix connections and by their Odix statements is emitted as
// signalMessage (in the environment's own thread; a message made in another thread is only
// recorded). It lists the installed drivers and the configured data sources as Qt texts, reads one
// value of an ODBC ini file and starts the system's ODBC administrator.
//
// ConvToSQLTCHAR and ConvFromSQLTCHAR convert between QString and the driver manager's wide
// characters, which are UTF-16 code units with unixODBC.
#pragma once

#include "ODBCEnvironment.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

class QWidget;

// (data source name, description) pairs.
typedef QList<QPair<QString, QString>> OdixDataSourceList;

// A terminated wide text; texts of up to 255 characters need no allocation.
typedef QVarLengthArray<SQLWCHAR, 256> OdixSQLTCHAR;

// The text as wide characters followed by one 0.
OdixSQLTCHAR ConvToSQLTCHAR(const QString& text);
// `length` wide characters as a QString; one trailing 0 within the length is dropped; a negative
// length reads up to the first 0; a null pointer gives a null QString.
QString ConvFromSQLTCHAR(const SQLWCHAR* text, int length);

class OdixEnvironment : public QObject, public ODBCEnvironment
{
    Q_OBJECT
public:
    OdixEnvironment();
    ~OdixEnvironment() override;

    // Appends (name, description) of the configured data sources, user and system ones together;
    // false without calling the driver manager when both flags are false. True when the list
    // holds anything afterwards.
    virtual bool getDataSources(OdixDataSourceList* sources, bool user, bool system);
    // Appends the description of every installed driver (empty ones left out); true when the list
    // holds anything afterwards.
    virtual bool getDrivers(QStringList* drivers);
    // A new message, emitted as signalMessage before it is returned. The caller owns it (the
    // wrapper classes append it to a message list at once). Receivers copy what they need during
    // the emission and neither delete nor keep the message.
    ODBCMessage* getNewMessage(ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText,
        long nNativeCode) override;
    // Starts the ODBC administrator: the program named by the setting
    // "/Farrowgate/Odix/Defaults/Administrator", else the first known one found on the PATH; when
    // none can be started, opens the user's data sources file (getUserIniFile) with the desktop's
    // handler and says so. True when something was started; otherwise a warning under `parent`
    // says what was looked for and where the program is chosen (the preferences' General page).
    virtual bool doODBCAdministrator(QWidget* parent);
    // The user's data sources file: $ODBCINI, else ~/.odbc.ini.
    static QString getUserIniFile();

    // Reads `entry` of `section` of an ODBC ini file ("odbc.ini": the user's and the system's data
    // sources) through the installer library. True, with *result set, when at least one character
    // was read; a missing entry gives `defaultValue` that way.
    static bool getPrivateProfileString(const QString& section, const QString& entry,
        const QString& defaultValue, QString* result, const QString& fileName);

signals:
    void signalMessage(ODBCMessage* pmessage);
};
