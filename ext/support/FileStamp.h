// What a file on the disk is at one moment: whether it is there, which file it is (device and
// inode) and its size and time of last change, to the nanosecond. Two stamps of one name differ
// when another program wrote the file in between, in place or by putting a new file in its place
// (as every save of this program does). Symbolic links are followed: the stamp is the target's.
#pragma once

#include <QString>
#include <QtGlobal>

class FileStamp
{
public:
    // No stamp taken.
    FileStamp() = default;
    // The stamp of the file `fileName` now; one of a file that is not there when it cannot be read.
    static FileStamp of(const QString& fileName);

    bool isTaken() const { return bTaken; }
    bool exists() const { return bExists; }

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }

private:
    bool bTaken = false;
    bool bExists = false;
    quint64 nDevice = 0;
    quint64 nInode = 0;
    qint64 nSize = 0;
    qint64 nSeconds = 0;
    qint64 nNanoseconds = 0;
};
