// The files of a large HTML export written in batches (FileBatch): the export goes on making the
// next files while the batch before them is put in place on a thread of its own (its wait for the
// disk is the longest part of it), and pictures are made into PNG files on threads of their own,
// a few at a time, and written in the order they came. Nothing of the export's model is touched
// off the GUI thread: the threads get pictures and files only.
//
// A file added is whole in its place once its batch is in place; a batch that cannot be put in
// place stops the export: no file is added after it. While the GUI thread waits for a batch, the
// window answers (MVCProgress::getCurrent).
//
// The temporary files ("NAME.XXXXXX") that an export killed before its batch was in place left
// beside the files it writes are cleared when the same files are written again.
#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <future>
#include <memory>

class FileBatch;
class QIODevice;
class QThreadPool;

class MVCExportBatch
{
public:
    MVCExportBatch();
    // Puts in place what was added, without telling of a failure.
    ~MVCExportBatch();

    MVCExportBatch(const MVCExportBatch&) = delete;
    MVCExportBatch& operator=(const MVCExportBatch&) = delete;

    enum Result
    {
        Added, // the file went into a batch
        OpenFailed, // the file could not be made (the folder refuses its name): the others may go
        WriteFailed, // the file's bytes could not be written (a full disk): the export stops
        BatchFailed // an earlier batch could not be put in place (getFailedFileName): the export stops
    };
    // Adds the file `path` with what `write` writes (FileBatch::add); getErrorString() tells why it
    // was not added.
    Result add(const QString& path, const std::function<bool(QIODevice*, QString*)>& write);
    // Has `image` made into the PNG file `path` and added once it is made; false once the export
    // has stopped. A picture that cannot be made, or that the folder refuses, is left out without
    // a word; one whose bytes cannot be written stops the export.
    bool addPicture(const QString& path, const QImage& image);
    // Adds the pictures still being made and puts every batch in place; false (getFailedFileName)
    // when one could not be put in place.
    bool finish();

    // Whether the export has stopped, and why.
    bool isStopped() const { return bStopped; }
    QString getErrorString() const { return stringError; }
    // The file that a batch could not put in place (BatchFailed, finish()).
    QString getFailedFileName() const { return stringFailedFile; }
    // Whether `path` was added, or is a picture being made.
    bool isAdded(const QString& path) const { return setAdded.contains(path); }

private:
    struct Picture
    {
        QString path;
        std::future<QByteArray> bytes;
    };
    // Adds the pictures made so far, in order; with `all`, waits for every one.
    void addPictures(bool all);
    // Puts the filling batch in place on its thread, once the batch before it is in place.
    bool startCommit();
    // Waits for the batch being put in place; false when it could not be.
    bool joinCommit();

    // Removes the temporary files that an earlier export left of `path`. Each folder is looked
    // at once, before this export makes temporary files in it.
    void clearStale(const QString& path);

    // Per folder: the temporary files found in it, by the name of the file they were made for.
    QHash<QString, QHash<QString, QStringList>> staleTemporaries;
    std::unique_ptr<FileBatch> filling;
    std::unique_ptr<FileBatch> committing;
    std::future<bool> committed;
    std::unique_ptr<QThreadPool> pool;
    std::deque<Picture> pictures;
    QSet<QString> setAdded;
    bool bStopped = false;
    QString stringError;
    QString stringFailedFile;
};
