/*
 * Copies a table of C string pairs into byte arrays of its own and answers lookups by scanning it
 * in order. The named getters chain such lookups: getLibrary() finds "~PG", and getComponents()
 * then asks for every value of "~PG/component".
 */
#include "MetaInfo.h"

namespace plexa {

MetaInfo::MetaInfo(const char* const (*pairs)[2])
{
    if (pairs)
        read(pairs[0]);
}

MetaInfo::MetaInfo(const char* (*pairs)[2])
{
    // The cast only adds const, and read() does not write to the table.
    if (pairs)
        read(const_cast<const char* const*>(pairs[0]));
}

void MetaInfo::read(const char* const* pair)
{
    // Pairs lie one after another: key, value, key, value ... null, null.
    for (; pair[0] || pair[1]; pair += 2) {
        // A null key alone does not end the table, only a pair with both null does. The entry is
        // skipped; a null value under a real key is stored as empty text.
        if (!pair[0])
            continue;
        table.emplace_back(QByteArray(pair[0]), QByteArray(pair[1] ? pair[1] : ""));
    }
}

QStringList MetaInfo::values(const QString& key) const
{
    const QByteArray k = key.toUtf8();
    QStringList out;
    for (const auto& p : table) {
        if (p.first == k)
            out << QString::fromUtf8(p.second);
    }
    return out;
}

QString MetaInfo::value(const QString& key) const
{
    // QStringList::value() gives an empty text when the list has no entry 0, where at() would not
    // allow it.
    return values(key).value(0);
}

QString MetaInfo::keyAt(int i) const
{
    return i >= 0 && i < size() ? QString::fromUtf8(table[size_t(i)].first) : QString();
}

QString MetaInfo::valueAt(int i) const
{
    return i >= 0 && i < size() ? QString::fromUtf8(table[size_t(i)].second) : QString();
}

QString MetaInfo::getLibrary() const
{
    return value(QStringLiteral("/plexa/library"));
}

QString MetaInfo::getName() const
{
    return value(getLibrary() + QStringLiteral("/name"));
}

QString MetaInfo::getDescription() const
{
    return value(getLibrary() + QStringLiteral("/description"));
}

QStringList MetaInfo::getComponents() const
{
    return values(getLibrary() + QStringLiteral("/component"));
}

QString MetaInfo::getComponentValue(const QString& component, const QString& field) const
{
    return value(component + QLatin1Char('/') + field);
}

QStringList MetaInfo::getComponentValues(const QString& component, const QString& field) const
{
    return values(component + QLatin1Char('/') + field);
}

} // namespace plexa
