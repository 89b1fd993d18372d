#include "SQLTextFile.h"

#include "FileWriter.h"
#include "MVCModelFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace {

// The text when the decoder reads all of the bytes without an error.
bool decodeCleanly(QStringDecoder decoder, const QByteArray& bytes, QString* text)
{
    if (!decoder.isValid())
        return false;
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    *text = std::move(decoded);
    return true;
}

// Whether the bytes after a two-byte mark are whole UTF-16 code units whose surrogates come in
// pairs.
bool isValidUtf16(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return false;
    bool high = false;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = uchar(bytes.at(i));
        const auto second = uchar(bytes.at(i + 1));
        const char16_t unit = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        if (QChar::isHighSurrogate(unit)) {
            if (high)
                return false;
            high = true;
        } else if (QChar::isLowSurrogate(unit)) {
            if (!high)
                return false;
            high = false;
        } else if (high) {
            return false;
        }
    }
    return !high;
}

// Whether the bytes after a four-byte mark are whole UTF-32 code points.
bool isValidUtf32(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 4 != 0)
        return false;
    for (qsizetype i = 4; i + 3 < bytes.size(); i += 4) {
        char32_t point = 0;
        for (int k = 0; k < 4; ++k)
            point |= char32_t(uchar(bytes.at(i + (bigEndian ? 3 - k : k)))) << (8 * k);
        if (point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return false;
    }
    return true;
}

} // namespace

QString SQLTextFile::getDecoded(const QByteArray& bytes)
{
    QString text;
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder.decode(bytes);
    }
    if (decodeCleanly(QStringDecoder(QStringConverter::Utf8), bytes, &text)
        || decodeCleanly(QStringDecoder(QStringConverter::System), bytes, &text)
        || decodeCleanly(QStringDecoder("windows-1252"), bytes, &text))
        return text;
    return QString::fromLatin1(bytes);
}

bool SQLTextFile::isValidAsMarked(const QByteArray& bytes, QString* reason)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    if (!marked)
        return true;
    bool valid = true;
    switch (*marked) {
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        valid = isValidUtf16(bytes, *marked == QStringConverter::Utf16BE);
        break;
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        valid = isValidUtf32(bytes, *marked == QStringConverter::Utf32BE);
        break;
    default: {
        // Stateless: a sequence cut off at the end is an error too, not a rest kept for more bytes.
        QStringDecoder decoder(*marked, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(bytes);
        Q_UNUSED(decoded)
        valid = !decoder.hasError();
        break;
    }
    }
    if (!valid && reason) {
        const QString name = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
        *reason = QCoreApplication::translate(
            "SQLTextFile", "The file is marked as %1 text, but not all of it is valid %1.")
                      .arg(name);
    }
    return valid;
}

bool SQLTextFile::doRead(const QString& fileName, QString* text, QString* reason)
{
    if (reason)
        reason->clear();
    // Only regular files, read for what they hold and within the readers' bound: a device would
    // be read until memory runs out, a pipe would wait for a writer for ever.
    QByteArray bytes;
    if (!MVCModelFile::readFileBytes(fileName, &bytes, nullptr))
        return false;
    // What a mark names but the bytes do not hold would become replacement characters, and a
    // save would write those over the bytes.
    if (!isValidAsMarked(bytes, reason))
        return false;
    *text = getDecoded(bytes);
    return true;
}

bool SQLTextFile::doWrite(const QString& fileName, const QString& text, QString* message)
{
    return FileWriter::writeFile(fileName, text.toUtf8(), message);
}
