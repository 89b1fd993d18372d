// The description that a plug-in library exports through its metadata function: a table of pairs
// of C strings (key, value) ended by a pair of two null pointers. A key that begins with the
// value of an earlier pair describes the entry that value names:
//
//   "/plexa/library"            "~PG"                     the library entry
//   "~PG/name"                  "PG"                      its short name
//   "~PG/component"             "~PGModelFactory"         a component it holds (may repeat)
//   "~PGModelFactory/factory"   "PGModelFactory_factory"  the exported factory function
//   "~PGModelFactory/service"   "/Database/Plugin/"       a service path (may repeat)
//
// Keys may occur more than once; all their values count, in table order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace plexa {

class MetaInfo
{
public:
    // Copies the table that starts at `pairs`, up to the pair of two null pointers.
    explicit MetaInfo(const char* const (*pairs)[2]);
    explicit MetaInfo(const char* (*pairs)[2]);

    // Every value of `key`, in table order; the first one or an empty text.
    QStringList values(const QString& key) const;
    QString value(const QString& key) const;
    int size() const { return int(table.size()); }
    QString keyAt(int i) const;
    QString valueAt(int i) const;

    // The library entry ("~PG") and its short name ("PG").
    QString getLibrary() const;
    QString getName() const;
    QString getDescription() const;
    // The component entries of the library ("~PGModelFactory"), in table order.
    QStringList getComponents() const;
    // Fields of a component: "factory", "service", "name", "class", "version" ...
    QString getComponentValue(const QString& component, const QString& field) const;
    QStringList getComponentValues(const QString& component, const QString& field) const;

private:
    void read(const char* const* pair);

    std::vector<std::pair<QByteArray, QByteArray>> table;
};

} // namespace plexa
