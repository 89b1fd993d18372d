// The statement file of the SQL shell: opened by name (a regular file only: a device or a pipe
// may never end) or any readable device, decoded in the encoding that its byte-order mark names,
// else the chosen one, else the locale's (UTF-8, as Qt takes every Unix locale), and handed out
// line by line in UTF-8, each line at most nMaxLineBytes long. Text read as UTF-8 must be valid
// UTF-8: reading ends before the first line that is not (getError names the line and the byte),
// instead of taking a replacement character for what the file does not say. Needs neither a
// terminal nor a database.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>

class QByteArray;
class QFile;
class QIODevice;
class QStringDecoder;

class ISQLInput
{
public:
    ISQLInput();
    ~ISQLInput();

    ISQLInput(const ISQLInput&) = delete;
    ISQLInput& operator=(const ISQLInput&) = delete;

    // The longest line handed out, in bytes of UTF-8 without its line end.
    static constexpr size_t nMaxLineBytes = size_t(64) << 20;

    // Opens a regular file, its name taken in the locale's encoding. On failure `*pstringReason`
    // holds the system's reason (or "Not a regular file") and nothing is open.
    bool openFile(const char* pszFile, std::string* pstringReason);
    // Reads from an open device that the caller keeps.
    void setDevice(QIODevice* pdevice);
    bool isOpen() const { return pdevice != nullptr; }

    // The encoding of files without a byte-order mark; false when no decoder knows the name.
    bool setEncoding(const char* pszEncoding);

    // The next line in UTF-8 with a line end ('\n'; a CR before it is dropped); false at the end,
    // and when the line is longer than the limit or is not valid UTF-8 (getError tells it, and
    // reading ends there).
    bool readLine(std::string* pstringLine);
    // Why reading ended before the end of the input; empty when it did not.
    const std::string& getError() const { return stringError; }
    // A limit other than nMaxLineBytes, for the tests.
    void setLineLimit(size_t nLimit) { nLineLimit = nLimit; }

private:
    // Ends reading at a line longer than the limit; false.
    bool failLong();
    // How many of `bytes` (read after all that was checked before) are valid UTF-8, sequences
    // begun at their end included; at the first byte of an invalid sequence it records where that
    // lies in stringInvalid.
    qsizetype getValidUTF8(const QByteArray& bytes);
    // Says in stringInvalid where the sequence begun lies, and its first byte.
    void setInvalid();

    std::unique_ptr<QFile> pfile;
    QIODevice* pdevice = nullptr;
    std::string stringEncoding;
    std::unique_ptr<QStringDecoder> pdecoder;
    std::string stringBuffer; // decoded text not yet handed out
    size_t nBufferStart = 0; // where the text not yet handed out begins in stringBuffer
    bool bAtEnd = false;
    size_t nLine = 0; // lines handed out
    size_t nLineLimit = nMaxLineBytes;
    std::string stringError;
    // UTF-8 checking of the bytes read: on while the decoder reads UTF-8; the line (from 1) and
    // byte in it (from 1) of the last byte checked, the bytes still due in the sequence begun, and
    // where it began.
    bool bCheckUTF8 = false;
    size_t nCheckLine = 1;
    size_t nCheckByte = 0;
    int nDue = 0;
    uint32_t nSequence = 0; // what the begun sequence says so far
    int nSequenceLength = 0;
    size_t nSequenceLine = 0;
    size_t nSequenceByte = 0;
    unsigned char cSequenceLead = 0;
    std::string stringInvalid; // why the text after the valid bytes is refused
};
