// For fuzz targets whose reader takes a file name: an input written to a file of one folder that
// lasts the whole run (it is never removed: libFuzzer ends the run through exit()).
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The path of the file `name` holding the input, or an empty text when it cannot be written.
inline QString vtFuzzInputFile(const QString& name, const uint8_t* data, size_t size)
{
    static QTemporaryDir* dir = new QTemporaryDir;
    const QString path = dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}
