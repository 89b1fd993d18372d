#include "SQLTextFile.h"

#include "FileWriter.h"
#include "MVCModelFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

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

// Whether a character can stand in a text file: no control character other than white space, no
// unassigned code point, no noncharacter.
bool isTextCharacter(char32_t point)
{
    if (point == '\t' || point == '\n' || point == '\r' || point == '\f')
        return true;
    if (point < 0x20 || (point >= 0x7f && point < 0xa0))
        return false;
    if (QChar::isNonCharacter(point))
        return false;
    return QChar::category(point) != QChar::Other_NotAssigned;
}

// Whether the bytes after a two-byte mark are whole UTF-16 code units whose surrogates come in
// pairs, and the characters they make can stand in a text (bytes of another kind after a
// chance FF FE make characters that no text holds).
bool isValidUtf16(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return false;
    bool high = false;
    char16_t highUnit = 0;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = uchar(bytes.at(i));
        const auto second = uchar(bytes.at(i + 1));
        const char16_t unit = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        if (QChar::isHighSurrogate(unit)) {
            if (high)
                return false;
            high = true;
            highUnit = unit;
        } else if (QChar::isLowSurrogate(unit)) {
            if (!high || !isTextCharacter(QChar::surrogateToUcs4(highUnit, unit)))
                return false;
            high = false;
        } else if (high || !isTextCharacter(unit)) {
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

QString SQLTextFile::getDecoded(const QByteArray& bytes, Encoding* encoding)
{
    Encoding read = Utf8;
    QString text;
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        switch (*marked) {
        case QStringConverter::Utf16LE:
            read = Utf16LE;
            break;
        case QStringConverter::Utf16BE:
            read = Utf16BE;
            break;
        case QStringConverter::Utf32LE:
            read = Utf32LE;
            break;
        case QStringConverter::Utf32BE:
            read = Utf32BE;
            break;
        default:
            read = Utf8Marked;
            break;
        }
        QStringDecoder decoder(*marked);
        text = decoder.decode(bytes);
    } else if (decodeCleanly(QStringDecoder(QStringConverter::Utf8), bytes, &text)) {
        read = Utf8;
    } else if (decodeCleanly(QStringDecoder(QStringConverter::System), bytes, &text)) {
        read = System;
    } else if (decodeCleanly(QStringDecoder("windows-1252"), bytes, &text)) {
        read = Windows1252;
    } else {
        read = Latin1;
        text = QString::fromLatin1(bytes);
    }
    if (encoding)
        *encoding = read;
    return text;
}

QByteArray SQLTextFile::getEncoded(const QString& text, Encoding encoding)
{
    const auto encode = [&text](QStringEncoder encoder, bool* failed) {
        QByteArray bytes;
        if (!encoder.isValid()) {
            *failed = true;
            return bytes;
        }
        bytes = encoder.encode(text);
        *failed = encoder.hasError();
        return bytes;
    };
    bool failed = false;
    QByteArray bytes;
    switch (encoding) {
    case Utf8:
        return text.toUtf8();
    case Utf8Marked:
        return encode(QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom), &failed);
    case Utf16LE:
        return encode(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom), &failed);
    case Utf16BE:
        return encode(QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom), &failed);
    case Utf32LE:
        return encode(QStringEncoder(QStringConverter::Utf32LE, QStringConverter::Flag::WriteBom), &failed);
    case Utf32BE:
        return encode(QStringEncoder(QStringConverter::Utf32BE, QStringConverter::Flag::WriteBom), &failed);
    case System:
        bytes = encode(QStringEncoder(QStringConverter::System), &failed);
        break;
    case Windows1252:
        bytes = encode(QStringEncoder("windows-1252"), &failed);
        break;
    case Latin1: {
        const bool fits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
        failed = !fits;
        if (fits)
            bytes = text.toLatin1();
        break;
    }
    }
    // What the 8-bit encoding cannot hold would be lost: the text goes as UTF-8.
    return failed ? text.toUtf8() : bytes;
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

bool SQLTextFile::doRead(const QString& fileName, QString* text, QString* reason, Encoding* encoding)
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
    *text = getDecoded(bytes, encoding);
    return true;
}

bool SQLTextFile::doWrite(const QString& fileName, const QString& text, QString* message, Encoding encoding)
{
    return FileWriter::writeFile(fileName, getEncoded(text, encoding), message);
}
