/*
 * Reads dotted text into three numbers and compares versions part by part as numbers, so that
 * 4.10.0 ranks above 4.9.9, which a comparison of the texts would reverse.
 */
#include "Version.h"

#include <QStringList>

namespace {

// A part that is missing, empty or no whole decimal number counts as 0.
qint32 part(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts.at(index).toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

Version::Version()
    : major(0)
    , minor(0)
    , micro(0)
{ }

Version::Version(const QString& text)
{
    // Empty parts are kept so that later ones hold their place: "4..2" reads as 4.0.2. Parts after
    // the third are ignored.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    major = part(parts, 0);
    minor = part(parts, 1);
    micro = part(parts, 2);
}

Version& Version::operator=(const QString& text)
{
    *this = Version(text);
    return *this;
}

bool Version::operator==(const Version& other) const
{
    return major == other.major && minor == other.minor && micro == other.micro;
}

bool Version::operator!=(const Version& other) const
{
    return !(*this == other);
}

bool Version::operator>=(const Version& other) const
{
    // The first part that differs decides, so a lower part counts only when those above it are
    // equal.
    if (major != other.major)
        return major > other.major;
    if (minor != other.minor)
        return minor > other.minor;
    return micro >= other.micro;
}

bool Version::operator>(const Version& other) const
{
    if (major != other.major)
        return major > other.major;
    if (minor != other.minor)
        return minor > other.minor;
    return micro > other.micro;
}

QString Version::toString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(micro);
}
