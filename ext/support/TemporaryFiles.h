// The temporary files that saves, exports and prints write beside the files they will replace
// ("NAME.XXXXXX"), kept on record while they exist, so that those of a process that was killed
// before it could remove them (or put them in their files' places) go at the next start of a
// program of the system, wherever they were written.
//
// Each process keeps its record in a file of its own in the user's folder
// (~/.Vantorel/temporaries/PID-START.log, START the time the process started, so that a process
// that takes over the number of an ended one is not taken for it): a line for every name about to
// be made (with the time), one for every temporary file made (its device, inode, time it was made,
// and path) and one for every one gone, each appended
// with one write, so that what the record says is on the disk when the process is killed.
// clearLeftovers() reads the records of the processes that have ended and removes every temporary
// file that they name and that is still the very file they made (the same device, inode and time
// of making), and the empty file made under a name on record as the process was killed: a file
// that a user put in its place, or kept under another name, stays.
#pragma once

#include <QString>

class TemporaryFiles
{
public:
    // Makes the temporary file "fileName.XXXXXX" (open for writing, closed on exec) and records it;
    // the handle, or -1 with errno set. `temporary` gets its name.
    static int create(const QString& fileName, QString* temporary);
    // Records a temporary file made otherwise (QSaveFile's), open on `handle`; its name, or an
    // empty one when it has none (an unnamed file, which can leave nothing) or it cannot be told.
    static QString record(int handle);
    // The temporary file is gone (removed, or put in its file's place): its record goes.
    static void forget(const QString& temporary);

    // Removes what the processes of the user that have ended left on record, and their records;
    // returns how many temporary files went. Called as a program starts.
    static int clearLeftovers();

    // The folder of the records.
    static QString getRecordFolder();
};
