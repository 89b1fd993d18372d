// A PNG file written as its rows come: a picture too large to hold whole (the whole of a large
// diagram) is drawn band by band, and each band's rows are filtered and compressed into the file
// before the next band is drawn. The file is 8-bit RGB (what a picture without transparency is
// saved as), with the picture's resolution; the rows go through the "Up" filter and zlib.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

class QImage;
class QIODevice;

class DPngWriter
{
public:
    // A picture of `size` pixels into `device`, with `dotsPerMeterX` and `dotsPerMeterY` as its
    // resolution (none is written when either is not above 0).
    DPngWriter(QIODevice* device, const QSize& size, int dotsPerMeterX, int dotsPerMeterY);
    ~DPngWriter();

    DPngWriter(const DPngWriter&) = delete;
    DPngWriter& operator=(const DPngWriter&) = delete;

    // Writes the head of the file; false when the device refuses it.
    bool begin();
    // Writes the first `rows` rows of `band` (as wide as the picture) as the next rows of the
    // picture; false when the device refuses them or they are more than the picture has left.
    bool writeRows(const QImage& band, int rows);
    // Writes the end of the file; false when rows are missing or the device refuses it.
    bool finish();
    // Why the last call failed.
    QString getErrorString() const { return stringError; }

private:
    struct Deflater;

    bool writeChunk(const char* type, const QByteArray& data);
    // Compresses `input` (all of it, and the end of the stream with `last`) into IDAT chunks.
    bool deflate(const QByteArray& input, bool last);
    bool fail(const QString& reason);

    QIODevice* device;
    QSize size;
    int dotsPerMeterX;
    int dotsPerMeterY;
    int nRowsWritten = 0;
    std::unique_ptr<Deflater> deflater;
    QByteArray previousRow;
    QString stringError;
};
