#include "SQLPasswordStore.h"

#include <QEventLoop>
#include <QPointer>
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
    // The result is read from the job after the loop has ended, so the job must not delete itself
    // on finishing; this function deletes it instead.
    job->setAutoDelete(false);
    // Without a secret store the job has to fail rather than keep the password in plain settings.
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
    // A job that finished inside start() has already called quit(), which does nothing on a loop
    // that is not running; entering the loop then would wait for the timer.
    if (!bFinished)
        loop.exec();
    if (!bFinished) {
        // The handler refers to locals of this call, so it is cut off before they go; the late job
        // then frees itself.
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

SQLPasswordStore::Backend* backend = nullptr;
// Only stored and handed out here; the blocking calls keep to kWaitMs whatever is set.
int answerTimeoutMs = kWaitMs;

// Starts a job of the desktop's store made with new; it deletes itself when done, and its answer
// goes to `answer` while `context` lives.
void startJob(QKeychain::Job* job, QObject* context, SQLPasswordStore::Answer answer)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The connection is tied to the context: once that object is gone the answer is not called,
    // while the job still runs to its end and deletes itself.
    QObject::connect(job, &QKeychain::Job::finished, context, [job, answer](QKeychain::Job*) {
        SQLPasswordStore::enumResults result = SQLPasswordStore::resultUnavailable;
        QString password;
        QString error;
        switch (job->error()) {
        case QKeychain::NoError:
            result = SQLPasswordStore::resultDone;
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
                password = read->textData();
            break;
        case QKeychain::EntryNotFound:
            result = SQLPasswordStore::resultNotFound;
            break;
        default:
            error = job->errorString();
            break;
        }
        if (answer)
            answer(result, password, error);
    });
    job->start();
}

void startLater(SQLPasswordStore::enumOperations operation, const QString& dsn, const QString& uid,
    const QString& password, QObject* context, SQLPasswordStore::Answer answer)
{
    const QString key = SQLPasswordStore::getKey(dsn, uid);
    if (backend) {
        backend->doStart(operation, key, password, context, std::move(answer));
        return;
    }
    const QString service = QString::fromLatin1(kService);
    QKeychain::Job* job = nullptr;
    if (operation == SQLPasswordStore::operationRead) {
        job = new QKeychain::ReadPasswordJob(service);
        static_cast<QKeychain::ReadPasswordJob*>(job)->setKey(key);
    } else if (operation == SQLPasswordStore::operationWrite) {
        auto* write = new QKeychain::WritePasswordJob(service);
        write->setKey(key);
        write->setTextData(password);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(service);
        static_cast<QKeychain::DeletePasswordJob*>(job)->setKey(key);
    }
    startJob(job, context, std::move(answer));
}

} // namespace

void SQLPasswordStore::setBackend(Backend* stand)
{
    // The pointer is not owned: the object must stay alive until another one or null is set. The
    // blocking calls do not look at it.
    backend = stand;
}

void SQLPasswordStore::doReadLater(const QString& dsn, const QString& uid, QObject* context, Answer answer)
{
    startLater(operationRead, dsn, uid, QString(), context, std::move(answer));
}

void SQLPasswordStore::doWriteLater(
    const QString& dsn, const QString& uid, const QString& password, QObject* context, Answer answer)
{
    startLater(operationWrite, dsn, uid, password, context, std::move(answer));
}

void SQLPasswordStore::doRemoveLater(const QString& dsn, const QString& uid, QObject* context, Answer answer)
{
    startLater(operationRemove, dsn, uid, QString(), context, std::move(answer));
}

int SQLPasswordStore::getAnswerTimeout()
{
    return answerTimeoutMs;
}

void SQLPasswordStore::setAnswerTimeout(int ms)
{
    answerTimeoutMs = ms;
}

QString SQLPasswordStore::getKey(const QString& dsn, const QString& uid)
{
    // User bob and data source sales give bob@sales. A user that holds an @ stays distinct,
    // because the last @ is the separator: a@b and sales give a@b@sales.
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
