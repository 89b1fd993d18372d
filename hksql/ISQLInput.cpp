#include "ISQLInput.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <sys/stat.h>

#include <cerrno>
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
        // A line that has outgrown the limit is not read on: its end may never come.
        if (stringBuffer.size() - nBufferStart > nLineLimit + 1)
            return failLong();

        // Drop what was handed out before the buffer grows.
        stringBuffer.erase(0, nBufferStart);
        nBufferStart = 0;
        nSearch = stringBuffer.size();

        const QByteArray bytes = pdevice->read(nChunk);
        if (!pdecoder) {
            // A byte-order mark decides the encoding; otherwise the chosen one, or the locale's.
            if (const auto encoding = QStringConverter::encodingForData(bytes))
                pdecoder = std::make_unique<QStringDecoder>(*encoding);
            else if (!stringEncoding.empty())
                pdecoder = std::make_unique<QStringDecoder>(stringEncoding.c_str());
            else
                pdecoder = std::make_unique<QStringDecoder>(QStringConverter::System);
        }
        if (bytes.isEmpty()) {
            bAtEnd = true;
            stringBuffer += QString(pdecoder->decode(QByteArray())).toStdString();
            continue;
        }
        stringBuffer += QString(pdecoder->decode(bytes)).toStdString();
    }
}
