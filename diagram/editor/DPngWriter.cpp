/*
 * Writes a PNG to a device as a stream of chunks, holding only the current band and one earlier
 * row in memory. The calls come in a fixed order: begin() writes the head and opens the
 * compressor, writeRows() is called until the picture's height is reached, and finish() ends the
 * compressed stream and the file. All bands go through one zlib stream, and previousRow carries
 * the last row of a band over to the next. The first failure is kept in stringError, after which
 * writeRows() and finish() refuse to go on.
 */
#include "DPngWriter.h"

#include <QIODevice>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace {

// The compressed data goes out in chunks of this size.
const int kChunkBytes = 1 << 16;

void appendBigEndian(QByteArray& data, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    data.append(reinterpret_cast<const char*>(&big), 4);
}

} // namespace

struct DPngWriter::Deflater
{
    z_stream stream {};
    // Set only after deflateInit() has succeeded, so that deflateEnd() never gets a stream that
    // was not set up.
    bool open = false;
    ~Deflater()
    {
        if (open)
            deflateEnd(&stream);
    }
};

DPngWriter::DPngWriter(QIODevice* device, const QSize& size, int dotsPerMeterX, int dotsPerMeterY)
    : device(device)
    , size(size)
    , dotsPerMeterX(dotsPerMeterX)
    , dotsPerMeterY(dotsPerMeterY)
{ }

DPngWriter::~DPngWriter() = default;

bool DPngWriter::fail(const QString& reason)
{
    // The first reason stays: later calls fail as a consequence of it and would hide the cause.
    if (stringError.isEmpty())
        stringError = reason;
    return false;
}

bool DPngWriter::writeChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    // Twelve bytes go around the data: four each for the length, the type and the checksum.
    chunk.reserve(data.size() + 12);
    appendBigEndian(chunk, quint32(data.size()));
    chunk.append(type, 4);
    chunk.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    // The checksum covers the type and the data but not the length, hence the start at byte 4 and
    // the four bytes more.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData() + 4), uInt(data.size() + 4));
    appendBigEndian(chunk, quint32(crc));
    if (device->write(chunk) != chunk.size())
        return fail(device->errorString());
    return true;
}

bool DPngWriter::begin()
{
    if (size.width() <= 0 || size.height() <= 0)
        return fail(QStringLiteral("The picture is empty."));
    // An array of characters rather than a string literal, so that sizeof counts the eight bytes
    // and no closing zero.
    static const char signature[] = {char(137), 'P', 'N', 'G', '\r', '\n', char(26), '\n'};
    if (device->write(signature, sizeof signature) != qint64(sizeof signature))
        return fail(device->errorString());
    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    header.append(char(8)); // bits per sample
    header.append(char(2)); // RGB
    header.append(char(0)); // deflate
    header.append(char(0)); // adaptive filtering, one filter type a row
    header.append(char(0)); // not interlaced
    if (!writeChunk("IHDR", header))
        return false;
    if (dotsPerMeterX > 0 && dotsPerMeterY > 0) {
        QByteArray resolution;
        appendBigEndian(resolution, quint32(dotsPerMeterX));
        appendBigEndian(resolution, quint32(dotsPerMeterY));
        resolution.append(char(1)); // per metre
        if (!writeChunk("pHYs", resolution))
            return false;
    }
    deflater = std::make_unique<Deflater>();
    if (deflateInit(&deflater->stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return fail(QStringLiteral("The picture could not be compressed."));
    deflater->open = true;
    // Three bytes a pixel, all zero: the row above the first one, as the filter expects.
    previousRow = QByteArray(qsizetype(size.width()) * 3, '\0');
    return true;
}

bool DPngWriter::deflate(const QByteArray& input, bool last)
{
    z_stream& stream = deflater->stream;
    // zlib's field is not const, but deflate only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = uInt(input.size());
    QByteArray out(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        const int result = ::deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR)
            return fail(QStringLiteral("The picture could not be compressed."));
        const int produced = out.size() - int(stream.avail_out);
        if (produced > 0 && !writeChunk("IDAT", out.left(produced)))
            return false;
        // Without `last`, a full output buffer may mean that more is waiting inside zlib, so the
        // loop ends only when the input is used up and room is left over. With `last`, it runs
        // until zlib reports the end of the stream.
        if (last ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
            return true;
    }
}

bool DPngWriter::writeRows(const QImage& band, int rows)
{
    if (!deflater || !stringError.isEmpty())
        return fail(QStringLiteral("The picture was not begun."));
    if (rows < 0 || rows > band.height() || nRowsWritten + rows > size.height() || band.width() != size.width())
        return fail(QStringLiteral("The rows do not fit the picture."));
    // These two formats can be read as QRgb values directly; others are converted first.
    const QImage rgb = band.format() == QImage::Format_RGB32 || band.format() == QImage::Format_ARGB32
        ? band
        : band.convertToFormat(QImage::Format_RGB32);
    const int width = size.width();
    const qsizetype stride = qsizetype(width) * 3;
    // Each row has one byte more for its filter type: two rows of 4 pixels take 2 * (12 + 1) = 26
    // bytes.
    QByteArray filtered(rows * (stride + 1), Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(filtered.data());
    uchar* above = reinterpret_cast<uchar*>(previousRow.data());
    for (int y = 0; y < rows; ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // "Up": each byte less the byte above it (the first row has zeros above).
        *out++ = 2;
        for (int x = 0; x < width; ++x) {
            const uchar red = uchar(qRed(pixels[x]));
            const uchar green = uchar(qGreen(pixels[x]));
            const uchar blue = uchar(qBlue(pixels[x]));
            *out++ = uchar(red - above[0]);
            *out++ = uchar(green - above[1]);
            *out++ = uchar(blue - above[2]);
            // Stored only after the differences are taken, so this row becomes the one above for
            // the next, also across bands. The differences wrap at 256: 10 below 250 gives 16, and
            // a reader gets 10 back from 250 + 16.
            above[0] = red;
            above[1] = green;
            above[2] = blue;
            above += 3;
        }
        // Back to the start of the kept row for the next line.
        above -= stride;
    }
    nRowsWritten += rows;
    return deflate(filtered, false);
}

bool DPngWriter::finish()
{
    if (!deflater || !stringError.isEmpty())
        return fail(QStringLiteral("The picture was not begun."));
    if (nRowsWritten != size.height())
        return fail(QStringLiteral("The picture lacks rows."));
    if (!deflate(QByteArray(), true))
        return false;
    // With the compressor gone, a later writeRows() or finish() is refused.
    deflater.reset();
    return writeChunk("IEND", QByteArray());
}
