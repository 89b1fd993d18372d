#include "SQLPasswordStore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// The service name under which the passwords are kept.
const char* const kService = "Vantorel";
// How long a call waits for the secret store.
const int kWaitMs = 10000;

// Runs a job made with new and deletes it; a job that does not finish in time deletes itself
// when it does.
SQLPasswordStore::enumResults runJob(QKeychain::Job* job, QString* error, QString* text = nullptr)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool bFinished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        bFinished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(kWaitMs);
    job->start();
    if (!bFinished)
        loop.exec();
    if (!bFinished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        if (error)
            *error = QObject::tr("The secret store did not answer.");
        return SQLPasswordStore::resultUnavailable;
    }
    SQLPasswordStore::enumResults result = SQLPasswordStore::resultUnavailable;
    switch (job->error()) {
    case QKeychain::NoError:
        result = SQLPasswordStore::resultDone;
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job); read && text)
            *text = read->textData();
        break;
    case QKeychain::EntryNotFound:
        result = SQLPasswordStore::resultNotFound;
        break;
    default:
        if (error)
            *error = job->errorString();
        break;
    }
    delete job;
    return result;
}

} // namespace

QString SQLPasswordStore::getKey(const QString& dsn, const QString& uid)
{
    return uid + QLatin1Char('@') + dsn;
}

SQLPasswordStore::enumResults SQLPasswordStore::getPassword(
    const QString& dsn, const QString& uid, QString* password, QString* error)
{
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService));
    job->setKey(getKey(dsn, uid));
    return runJob(job, error, password);
}

SQLPasswordStore::enumResults SQLPasswordStore::setPassword(
    const QString& dsn, const QString& uid, const QString& password, QString* error)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService));
    job->setKey(getKey(dsn, uid));
    job->setTextData(password);
    return runJob(job, error);
}

SQLPasswordStore::enumResults SQLPasswordStore::doRemove(
    const QString& dsn, const QString& uid, QString* error)
{
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kService));
    job->setKey(getKey(dsn, uid));
    return runJob(job, error);
}
