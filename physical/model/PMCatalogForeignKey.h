// One foreign key of a table as a database catalog gives it, for the reference loading of reverse
// engineering (PMModel::doLoadForeignKeys): the key's name, its parent table, its column pairs in
// key order and the options that the catalog gives. An option left empty (or -1) keeps the key's
// own setting.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct PMCatalogForeignKey
{
    QString name;
    QString parentSchema;
    QString parentTable;
    // Child column, parent column.
    QList<QPair<QString, QString>> columns;
    // 1 deferrable, 0 not, -1 not given.
    int deferrable = -1;
    bool deferred = false;
    QString match;
    QString onUpdate;
    QString onDelete;
};
