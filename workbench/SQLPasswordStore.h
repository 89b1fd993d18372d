// The saved passwords of the connections, in the desktop's secret store (through QtKeychain),
// keyed by data source and user. Nothing is ever written anywhere else: without a secret store a
// password is simply not saved.
//
// The connections ask the store without waiting for it (the ...Later calls): the store answers
// when it can, through a function called in the GUI thread while the given context object lives;
// a store that never answers blocks nothing. The waiting calls (at most a few seconds) are for
// tools and tests. A stand-in store (Backend) can take the place of the desktop's.
#pragma once

#include <QString>

#include <functional>

class QObject;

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

    // The answer of a call that does not wait: the result, the password read, an error text.
    typedef std::function<void(enumResults result, const QString& password, const QString& error)> Answer;
    enum enumOperations
    {
        operationRead = 0,
        operationWrite = 1,
        operationRemove = 2
    };
    // Takes the calls that do not wait in place of the desktop's store; it answers (or not) when
    // it likes. Null: the desktop's store again.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void doStart(enumOperations operation, const QString& key, const QString& password,
            QObject* context, Answer answer)
            = 0;
    };
    static void setBackend(Backend* backend);

    static void doReadLater(const QString& dsn, const QString& uid, QObject* context, Answer answer);
    static void doWriteLater(
        const QString& dsn, const QString& uid, const QString& password, QObject* context, Answer answer);
    static void doRemoveLater(const QString& dsn, const QString& uid, QObject* context, Answer answer);

    // How long a connect waits for the store's answer before it asks the user (10000 ms unless set).
    static int getAnswerTimeout();
    static void setAnswerTimeout(int ms);
};
