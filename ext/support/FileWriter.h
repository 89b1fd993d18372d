// Writing a file whole or not at all: every save of the program goes through here. The bytes go
// to a temporary file beside the target (QSaveFile), which takes the target's place only once
// every write, the final flush and the sync to the disk have succeeded; the new file keeps the
// permissions of the one it replaces, and its owner and group where the process may give them
// (another user's file saved by the superuser stays that user's). A failure at any step (a full
// or read-only disk, a folder that is gone) leaves the old file as it was and tells why in the
// system's words ("No space left on device").
//
// QSaveFile alone does not do: the last bytes it buffers go out only in commit(), which reports
// success when that write failed and puts the cut file in place of the old one.
//
// The temporary file is on record (TemporaryFiles) while it exists: one that a killed process
// left goes at the next start of the program.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class FileWriter
{
public:
    explicit FileWriter(const QString& fileName);
    // A write that was not committed is cancelled: the temporary file goes, the old file stays.
    ~FileWriter();

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Makes the temporary file; false (with the reason) when it cannot be made.
    bool open();
    // Appends `bytes`; false once a write failed (all later writes fail too).
    bool write(const QByteArray& bytes);
    // The open device, for writers that stream into one (QTextStream, an XML writer): what they
    // fail to write is caught by commit().
    QFileDevice* getDevice() { return &file; }
    // Puts the written bytes in place of the file: true only when all of them reached the disk;
    // otherwise the temporary file is removed and the old file is left as it was.
    bool commit();
    // Gives up the write: the temporary file goes, the old file stays.
    void cancel();
    // The same for a write into getDevice() that failed: getMessage() then tells the system's
    // reason.
    void cancelFailed();

    // The system's reason of the failure ("No space left on device"); empty while none failed.
    QString getErrorString() const { return stringError; }
    // The failure for a message box: "Could not open NAME" when the file could not be made,
    // "Could not write NAME" when its bytes could not be written, then an empty line and the
    // reason.
    QString getMessage() const;

    // Writes `bytes` as the whole content of `fileName`; on failure `*message` (when given) holds
    // getMessage().
    static bool writeFile(const QString& fileName, const QByteArray& bytes, QString* message = nullptr);

private:
    enum Stage
    {
        Fine,
        OpenFailed,
        WriteFailed
    };
    bool fail(Stage stage, const QString& reason);
    // Gives the temporary file the owner and group of the file it will replace, where it may.
    void keepOwner();
    // The reason of a failed write, while the temporary file is open.
    QString getWriteReason();

    QString stringFileName;
    QSaveFile file;
    QString stringTemporary; // the temporary file on record while it exists
    Stage stage = Fine;
    QString stringError;
    bool bDone = false; // committed or cancelled
};
