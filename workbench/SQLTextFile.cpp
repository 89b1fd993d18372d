#include "SQLTextFile.h"

#include "FileWriter.h"
#include "MVCModelFile.h"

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

bool SQLTextFile::doRead(const QString& fileName, QString* text)
{
    // Only regular files, read for what they hold and within the readers' bound: a device would
    // be read until memory runs out, a pipe would wait for a writer for ever.
    QByteArray bytes;
    if (!MVCModelFile::readFileBytes(fileName, &bytes, nullptr))
        return false;
    *text = getDecoded(bytes);
    return true;
}

bool SQLTextFile::doWrite(const QString& fileName, const QString& text, QString* message)
{
    return FileWriter::writeFile(fileName, text.toUtf8(), message);
}
