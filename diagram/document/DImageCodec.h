// The encoded image of diagram files: the picture as XPM text, compressed with zlib and written
// as lower-case hexadecimal, with the length of the XPM text kept beside it.
#pragma once

#include <QImage>
#include <QString>

class DImageCodec
{
public:
    // Largest XPM text accepted when decoding (bytes); larger sizes are refused.
    static constexpr unsigned long maxDecodedSize = 256ul * 1024ul * 1024ul;
    // Largest picture accepted when decoding (pixels).
    static constexpr qint64 maxPixels = 64ll * 1024ll * 1024ll;

    // The encoded text of image; stores the length of its XPM text through size.
    static QString encode(const QImage& image, unsigned long* size);

    // The image back from an encoded text and the stored XPM length; a null image when the text
    // is corrupt or asks for more than maxDecodedSize bytes. error, when given, receives the reason.
    static QImage decode(const QString& text, unsigned long size, QString* error = nullptr);
};
