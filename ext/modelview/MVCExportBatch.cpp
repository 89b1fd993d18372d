#include "MVCExportBatch.h"

#include "FileBatch.h"
#include "MVCProgress.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>

#include <chrono>

namespace {

// The files of a batch: enough that the waits for the disk do not count, few enough that an
// export that ends abruptly (the program killed) leaves few temporary files behind.
const int kFilesPerBatch = 256;

// `image` as the bytes of a PNG file; empty when it cannot be made.
QByteArray getPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

} // namespace

MVCExportBatch::MVCExportBatch()
    : filling(std::make_unique<FileBatch>())
    , pool(std::make_unique<QThreadPool>())
{ }

MVCExportBatch::~MVCExportBatch()
{
    if (!bStopped)
        finish();
    else
        joinCommit();
    // The pool waits for the pictures it still makes; they are no longer wanted.
    pictures.clear();
}

MVCExportBatch::Result MVCExportBatch::add(const QString& path, const std::function<bool(QIODevice*, QString*)>& write)
{
    if (bStopped)
        return stringFailedFile.isEmpty() ? WriteFailed : BatchFailed;
    if (filling->getPending() >= kFilesPerBatch && !startCommit())
        return BatchFailed;
    clearStale(path);
    switch (filling->add(path, write)) {
    case FileBatch::Added:
        setAdded.insert(path);
        return Added;
    case FileBatch::OpenFailed:
        stringError = filling->getErrorString();
        return OpenFailed;
    case FileBatch::WriteFailed:
        break;
    }
    // No file goes after it; those before it take their places, as they would one by one.
    const QString reason = filling->getErrorString();
    bStopped = true;
    if (joinCommit())
        filling->commit();
    else
        filling->cancel();
    stringError = reason;
    stringFailedFile.clear();
    return WriteFailed;
}

void MVCExportBatch::clearStale(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    auto found = staleTemporaries.find(folder);
    if (found == staleTemporaries.end()) {
        // The six characters that mkstemp puts in place of "XXXXXX".
        static const QRegularExpression temporary(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
        QHash<QString, QStringList> names;
        const QStringList entries
            = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString& name : entries) {
            const QRegularExpressionMatch match = temporary.match(name);
            if (match.hasMatch())
                names[match.captured(1)] << name;
        }
        found = staleTemporaries.insert(folder, names);
    }
    for (const QString& name : found->take(info.fileName()))
        QFile::remove(QDir(folder).filePath(name));
}

bool MVCExportBatch::addPicture(const QString& path, const QImage& image)
{
    if (bStopped)
        return false;
    auto make = std::make_shared<std::packaged_task<QByteArray()>>([image] { return getPng(image); });
    pictures.push_back({path, make->get_future()});
    setAdded.insert(path);
    pool->start([make] { (*make)(); });
    addPictures(false);
    return !bStopped;
}

void MVCExportBatch::addPictures(bool all)
{
    // No more are made ahead of the export than the threads can work on: each holds its picture.
    const size_t ahead = size_t(2 * pool->maxThreadCount());
    while (!pictures.empty() && !bStopped) {
        Picture& first = pictures.front();
        const bool made = first.bytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!made && !all && pictures.size() <= ahead)
            return;
        // A wait for one picture at most, while the others are made.
        const QByteArray bytes = first.bytes.get();
        const QString path = first.path;
        pictures.pop_front();
        if (!bytes.isEmpty())
            add(path, [&bytes](QIODevice* device, QString*) { return device->write(bytes) == bytes.size(); });
    }
}

bool MVCExportBatch::startCommit()
{
    if (!joinCommit()) {
        // The export has stopped: the files after the batch that failed do not go either.
        filling->cancel();
        return false;
    }
    if (filling->getPending() == 0)
        return true;
    committing = std::exchange(filling, std::make_unique<FileBatch>());
    FileBatch* batch = committing.get();
    committed = std::async(std::launch::async, [batch] { return batch->commit(); });
    return true;
}

bool MVCExportBatch::joinCommit()
{
    if (!committed.valid())
        return stringFailedFile.isEmpty();
    // The window answers while the disk takes its time.
    while (committed.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (MVCProgress* progress = MVCProgress::getCurrent())
            progress->keepAnswering();
    }
    const bool done = committed.get();
    if (!done) {
        bStopped = true;
        stringError = committing->getErrorString();
        stringFailedFile = committing->getFailedFileName();
    }
    committing.reset();
    return done;
}

bool MVCExportBatch::finish()
{
    addPictures(true);
    if (bStopped) {
        joinCommit();
        return stringFailedFile.isEmpty();
    }
    return startCommit() && joinCommit();
}
