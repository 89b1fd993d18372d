#include "DImageCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <zlib.h>

#include <algorithm>

QString DImageCodec::encode(const QImage& image, unsigned long* size)
{
    QByteArray xpm;
    {
        QBuffer buffer(&xpm);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "XPM");
        writer.write(image);
    }
    if (size)
        *size = static_cast<unsigned long>(xpm.size());

    // zlib's one-call compression into an area of twice the input (and a little more, so that
    // tiny inputs whose stream is longer than they are still fit).
    uLongf compressedLength = std::max<uLongf>(2 * uLongf(xpm.size()), compressBound(uLong(xpm.size())));
    QByteArray compressed(qsizetype(compressedLength), '\0');
    if (compress(reinterpret_cast<Bytef*>(compressed.data()), &compressedLength,
            reinterpret_cast<const Bytef*>(xpm.constData()), uLong(xpm.size()))
        != Z_OK)
        return QString();
    compressed.truncate(qsizetype(compressedLength));
    return QString::fromLatin1(compressed.toHex());
}

QImage DImageCodec::decode(const QString& text, unsigned long size, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };

    const qsizetype pairs = text.size() / 2;
    QByteArray packed(pairs, '\0');
    auto value = [](QChar ch) {
        const int c = ch.unicode();
        return c < 0x3A ? c - 0x30 : c - 0x57;
    };
    for (qsizetype i = 0; i < pairs; ++i) {
        const int hi = value(text[2 * i]);
        const int lo = value(text[2 * i + 1]);
        packed[i] = char((16 * (hi % 16) + lo) & 0xff);
    }

    // The output area holds the stored XPM length, or five times the text when that is more, but
    // never more than the cap: a larger claim is refused, and zlib never writes past the area.
    if (size > maxDecodedSize)
        return fail(QStringLiteral("image size %1 is too large").arg(size));
    const unsigned long area = std::min<unsigned long>(
        std::max<unsigned long>(size, 5ul * static_cast<unsigned long>(text.size())), maxDecodedSize);
    if (area == 0)
        return fail(QStringLiteral("empty image"));
    QByteArray xpm;
    try {
        xpm = QByteArray(qsizetype(area), '\0');
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("no memory for an image of %1 bytes").arg(area));
    }
    uLongf length = uLongf(area);
    const int rc = uncompress(reinterpret_cast<Bytef*>(xpm.data()), &length,
        reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size()));
    if (rc != Z_OK)
        return fail(QStringLiteral("image data is corrupt (zlib %1)").arg(rc));
    xpm.truncate(qsizetype(length));

    QBuffer buffer(&xpm);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "XPM");
    const QSize dimensions = reader.size();
    if (dimensions.isValid() && qint64(dimensions.width()) * dimensions.height() > maxPixels)
        return fail(QStringLiteral("image of %1 by %2 pixels is too large")
                        .arg(dimensions.width())
                        .arg(dimensions.height()));
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("image text is not a readable XPM picture: %1").arg(reader.errorString()));
    return image;
}
