#include "ISQLInput.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Bytes read from the device at a time.
constexpr qint64 nChunk = 65536;

} // namespace

ISQLInput::ISQLInput() = default;

ISQLInput::~ISQLInput() = default;

bool ISQLInput::openFile(const char* pszFile, std::string* pstringReason)
{
    pfile.reset();
    setDevice(nullptr);

    // Opened here rather than by QFile, so that the reason is the system's own; without waiting
    // for a writer when the name is a pipe's (which is refused below).
    const int fd = ::open(pszFile, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *pstringReason = strerror(errno);
        return false;
    }
    // Regular files only, as the program's other readers take them: a device would be read for
    // ever (/dev/zero, /dev/urandom) and a pipe may wait for a writer that never comes.
    struct stat status;
    if (fstat(fd, &status) != 0) {
        *pstringReason = strerror(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *pstringReason = S_ISDIR(status.st_mode) ? strerror(EISDIR) : "Not a regular file";
        ::close(fd);
        return false;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *pstringReason = file->errorString().toStdString();
        ::close(fd);
        return false;
    }
    pfile = std::move(file);
    setDevice(pfile.get());
    return true;
}

void ISQLInput::setDevice(QIODevice* pdeviceNew)
{
    pdevice = pdeviceNew;
    pdecoder.reset();
    stringBuffer.clear();
    nBufferStart = 0;
    bAtEnd = false;
    nLine = 0;
    stringError.clear();
    bCheckUTF8 = false;
    nCheckLine = 1;
    nCheckByte = 0;
    nDue = 0;
    stringInvalid.clear();
}

void ISQLInput::setInvalid()
{
    char szByte[8];
    snprintf(szByte, sizeof szByte, "0x%02X", cSequenceLead);
    stringInvalid = "Line " + std::to_string(nSequenceLine) + " of the file is not valid UTF-8 at byte "
        + std::to_string(nSequenceByte) + " (" + szByte + ")";
}

qsizetype ISQLInput::getValidUTF8(const QByteArray& bytes)
{
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(n));
        ++nCheckByte;
        bool bValid = true;
        if (nDue > 0) {
            // A continuation byte, within the range that the sequence allows: no overlong form, no
            // surrogate, nothing above U+10FFFF.
            bValid = (c & 0xC0) == 0x80;
            if (bValid) {
                nSequence = (nSequence << 6) | (c & 0x3F);
                if (--nDue == 0) {
                    static const uint32_t nLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
                    bValid = nSequence >= nLeast[nSequenceLength] && nSequence <= 0x10FFFF
                        && (nSequence < 0xD800 || nSequence > 0xDFFF);
                }
            }
        } else if (c >= 0x80) {
            nSequenceLine = nCheckLine;
            nSequenceByte = nCheckByte;
            cSequenceLead = c;
            if (c >= 0xC2 && c <= 0xDF) {
                nSequenceLength = 2;
                nSequence = c & 0x1F;
            } else if (c >= 0xE0 && c <= 0xEF) {
                nSequenceLength = 3;
                nSequence = c & 0x0F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                nSequenceLength = 4;
                nSequence = c & 0x07;
            } else {
                bValid = false;
            }
            nDue = bValid ? nSequenceLength - 1 : 0;
        }
        if (!bValid) {
            // The sequence begun is refused from its first byte on (which an earlier read may have
            // brought).
            const qsizetype nStart = n - qsizetype(nCheckByte - nSequenceByte);
            setInvalid();
            return nStart > 0 ? nStart : 0;
        }
        if (c == '\n') {
            ++nCheckLine;
            nCheckByte = 0;
        }
    }
    return bytes.size();
}

bool ISQLInput::failLong()
{
    stringError = "Line " + std::to_string(nLine + 1) + " of the file is longer than "
        + std::to_string(nLineLimit) + " bytes";
    stringBuffer.clear();
    nBufferStart = 0;
    return false;
}

bool ISQLInput::setEncoding(const char* pszEncoding)
{
    QStringDecoder decoder(pszEncoding);
    if (!decoder.isValid())
        return false;
    stringEncoding = pszEncoding;
    return true;
}

bool ISQLInput::readLine(std::string* pstringLine)
{
    if (!pdevice || !stringError.empty())
        return false;
    size_t nSearch = nBufferStart; // text before this holds no line end
    for (;;) {
        const size_t nEnd = stringBuffer.find('\n', nSearch);
        if (nEnd != std::string::npos || (bAtEnd && nBufferStart < stringBuffer.size())) {
            size_t nLength = (nEnd == std::string::npos ? stringBuffer.size() : nEnd) - nBufferStart;
            if (nLength > 0 && stringBuffer[nBufferStart + nLength - 1] == '\r')
                --nLength;
            if (nLength > nLineLimit)
                return failLong();
            pstringLine->assign(stringBuffer, nBufferStart, nLength);
            pstringLine->push_back('\n');
            nBufferStart = nEnd == std::string::npos ? stringBuffer.size() : nEnd + 1;
            ++nLine;
            return true;
        }
        if (bAtEnd)
            return false;
        // The lines before a byte that is not valid UTF-8 have been handed out; that line is not.
        if (!stringInvalid.empty()) {
            stringError = stringInvalid;
            stringBuffer.clear();
            nBufferStart = 0;
            return false;
        }
        // A line that has outgrown the limit is not read on: its end may never come.
        if (stringBuffer.size() - nBufferStart > nLineLimit + 1)
            return failLong();

        // Drop what was handed out before the buffer grows.
        stringBuffer.erase(0, nBufferStart);
        nBufferStart = 0;
        nSearch = stringBuffer.size();

        QByteArray bytes = pdevice->read(nChunk);
        if (!pdecoder) {
            // A byte-order mark decides the encoding; otherwise the chosen one, or the locale's
            // (which Qt takes to be UTF-8 on every Unix system).
            if (const auto encoding = QStringConverter::encodingForData(bytes)) {
                pdecoder = std::make_unique<QStringDecoder>(*encoding);
                bCheckUTF8 = *encoding == QStringConverter::Utf8;
            } else if (!stringEncoding.empty()) {
                pdecoder = std::make_unique<QStringDecoder>(stringEncoding.c_str());
                bCheckUTF8
                    = QStringConverter::encodingForName(stringEncoding.c_str()) == QStringConverter::Utf8;
            } else {
                pdecoder = std::make_unique<QStringDecoder>(QStringConverter::Utf8);
                bCheckUTF8 = true;
            }
        }
        if (bytes.isEmpty()) {
            // A sequence begun at the very end of the file is cut short.
            if (bCheckUTF8 && nDue > 0) {
                setInvalid();
                continue;
            }
            bAtEnd = true;
            stringBuffer += QString(pdecoder->decode(QByteArray())).toStdString();
            continue;
        }
        if (bCheckUTF8) {
            const qsizetype nValid = getValidUTF8(bytes);
            if (nValid < bytes.size())
                bytes.truncate(nValid);
        }
        stringBuffer += QString(pdecoder->decode(bytes)).toStdString();
    }
}
