// A three-part version number, major.minor.micro, read from dotted text.
#pragma once

#include <QString>

class Version
{
public:
    Version();
    Version(const Version& other) = default;
    Version(const QString& text);
    Version& operator=(const Version& other) = default;
    Version& operator=(const QString& text);

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const;
    bool operator>=(const Version& other) const;
    bool operator>(const Version& other) const;

    // Always all three parts, for example "4.3.0".
    QString toString() const;

private:
    qint32 major;
    qint32 minor;
    qint32 micro;
};
