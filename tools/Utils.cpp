/*
 * Formats dates and byte counts as short texts and removes or creates folders on disk, through
 * static helpers that share no state and report a failed disk operation only by their bool result.
 */
#include "Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace hkwidgets {

QString Utils::humanReadableDateTime(QDateTime when)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (when.date().year() != now.date().year())
        return when.toString(QStringLiteral("d MMM yy"));
    if (when.date() == now.date())
        return when.toString(QStringLiteral("h:mm"));
    return when.toString(QStringLiteral("d MMM"));
}

QString Utils::humanReadableSize(quint32 bytes)
{
    if (bytes < 1024u)
        return QString::asprintf("%3d", int(bytes)) + QLatin1Char('b');

    float value;
    QChar unit;
    if (bytes < 1048576u) {
        value = float(bytes) / 1024.0f;
        unit = QLatin1Char('K');
    } else if (bytes < 1073741824u) {
        value = float(bytes) / 1048576.0f;
        unit = QLatin1Char('M');
    } else {
        value = float(bytes) / 1073741824.0f;
        unit = QLatin1Char('G');
    }
    // The truncated value picks the number of decimals, which keeps about three digits: 1536 bytes
    // give 1.5 and print as "1.50K", 524288 give 512 and print as "512K".
    const int whole = int(value);
    QString number;
    if (whole < 10)
        number = QString::asprintf("%1.2f", double(value));
    else if (whole < 100)
        number = QString::asprintf("%2.1f", double(value));
    else if (whole < 1000)
        number = QString::asprintf("%3.0f", double(value));
    else
        number = QString::asprintf("%4.0f", double(value)); // 1000 to 1023.99 of the unit
    return number + unit;
}

bool Utils::removeDirectory(const QString& path)
{
    const QFileInfo top(path);
    // A missing path or a plain file counts as success and is left alone. isDir follows links, so
    // a link to a folder passes on to the next test.
    if (!top.isDir())
        return true;
    if (top.isSymLink())
        return QFile::remove(path); // the link goes, the folder it points at stays

    QDir dir(path);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    bool ok = true;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = removeDirectory(entry.absoluteFilePath());
        else
            ok = QFile::remove(entry.absoluteFilePath());
        if (!ok)
            break;
    }
    // rmdir takes only an empty folder, so after a failed entry it fails too.
    if (!QDir().rmdir(dir.absolutePath()))
        ok = false;
    return ok;
}

bool Utils::createDirectory(QString path)
{
    const QString separator = QDir::separator();
    path.replace(QLatin1Char('/'), separator);
    const QStringList parts = path.split(separator, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false; // nothing is named

    // The first level is neither checked nor created: for "/a/b/c" the loop starts from "/a",
    // makes "/a/b" and then "/a/b/c". Levels made before a failure stay.
    QString level = parts.first();
    if (path.startsWith(separator))
        level.prepend(separator);
    for (int i = 1; i < parts.size(); ++i) {
        level += separator + parts.at(i);
        if (!QFileInfo(level).isDir() && !QDir().mkdir(level))
            return false;
    }
    return true;
}

} // namespace hkwidgets
