// Short texts for dates and byte counts as list columns show them, and folder helpers.
#pragma once

#include <QDateTime>
#include <QString>

namespace hkwidgets {

class Utils
{
public:
    // "h:mm" for today, "d MMM" for another day of this year, "d MMM yy" otherwise.
    static QString humanReadableDateTime(QDateTime when);
    // For example "  5b", "1.50K", "512K", "1.00M".
    static QString humanReadableSize(quint32 bytes);
    // Removes the folder with everything in it; a symbolic link is removed, never followed.
    static bool removeDirectory(const QString& path);
    // Creates the missing folders of the path below its first level.
    static bool createDirectory(QString path);
};

} // namespace hkwidgets
