// Many files written whole or not at all, with one wait for the disk for a batch of them instead
// of one for each file: what FileWriter does for one file, for the thousands of files of an export.
//
// Each file's bytes go to a temporary file beside it, which keeps the permissions, owner and group
// of the file it will replace (as FileWriter's do), and are handed to the system at once. commit()
// then waits until the bytes of every file of the batch are on the disk (the file system writes
// them together, so the waits after the first find their work done) and only then puts each file in
// the place of its old one. A failure at any step (a full or read-only disk, a folder that refuses
// the name) leaves the old file of every file not yet in place as it was, and tells why in the
// system's words ("No space left on device"). The temporary files are on record (TemporaryFiles)
// while they exist: those that a killed export left go at the next start of the program.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

class FileBatch
{
public:
    FileBatch();
    // What is still in the batch is given up: the temporary files go, the old files stay.
    ~FileBatch();

    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    enum Result
    {
        Added, // the bytes are in the batch
        OpenFailed, // the file could not be made (the folder refuses the name): other files may go
        WriteFailed // the bytes could not be written (a full disk): no other file will go either
    };
    // Adds `fileName` with the bytes that `write` writes into the device it is handed; `write`
    // returns false (with the reason in its second argument) when it could not make them, and the
    // file is then left out (OpenFailed). getErrorString() tells why a file was not added.
    Result add(const QString& fileName, const std::function<bool(QIODevice*, QString*)>& write);
    Result add(const QString& fileName, const QByteArray& bytes);
    // Puts the files of the batch in place, once all their bytes are on the disk; false when that
    // failed (getFailedFileName() and getErrorString() tell which file and why): then no file of
    // the batch is in place when the bytes could not be put on the disk, and none from the failed
    // one on when a file could not take its place.
    bool commit();
    // Gives the batch up: its temporary files go, the old files stay.
    void cancel();

    // The number of files waiting for commit().
    int getPending() const { return int(pending.size()); }
    QString getErrorString() const { return stringError; }
    QString getFailedFileName() const { return stringFailedFile; }

private:
    struct Entry
    {
        QString fileName;
        QString temporary;
        int handle = -1;
    };
    Result fail(Result result, const QString& fileName, const QString& reason);
    void discard(Entry& entry);

    std::vector<Entry> pending;
    QString stringError;
    QString stringFailedFile;
};
