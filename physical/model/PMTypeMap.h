// How the dialects build their type maps from tables of their own: each row names a group of
// type names joined by "|" and the one type that every name of the group maps to.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace PMTypeMap {

// The map of every name of every group to its group's type; a later row wins for a name that
// stands in two groups.
template<std::size_t N> QHash<QString, QString> getGrouped(const char* const (&groups)[N][2])
{
    QHash<QString, QString> map;
    for (const auto& group : groups) {
        for (const QString& name : QString::fromLatin1(group[0]).split(QLatin1Char('|')))
            map.insert(name, QString::fromLatin1(group[1]));
    }
    return map;
}

} // namespace PMTypeMap
