// The saved passwords of the connections, in the desktop's secret store (through QtKeychain),
// keyed by data source and user. Nothing is ever written anywhere else: without a secret store a
// password is simply not saved. Each call waits for the store, at most a few seconds.
#pragma once

#include <QString>

class SQLPasswordStore
{
public:
    enum enumResults
    {
        resultDone = 0, // stored, read or removed
        resultNotFound = 1, // nothing is stored for the data source and user
        resultUnavailable = 2 // no secret store answered, or it refused
    };

    // The key of a data source and user in the store: user "@" data source (ODBC data source
    // names cannot hold "@").
    static QString getKey(const QString& dsn, const QString& uid);

    static enumResults getPassword(
        const QString& dsn, const QString& uid, QString* password, QString* error = nullptr);
    static enumResults setPassword(
        const QString& dsn, const QString& uid, const QString& password, QString* error = nullptr);
    static enumResults doRemove(const QString& dsn, const QString& uid, QString* error = nullptr);
};
