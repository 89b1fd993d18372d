// The pieces of a CREATE TABLE script that the normal and the derived PostgreSQL table share: the
// column lines with the comment and check statements they bring, the comments part, the check
// constraints, the indexes and the rule whether foreign keys are written at all.
#pragma once

#include "PMCheckNames.h"
#include "PMCheckText.h"

#include <QString>
#include <QStringList>

class PMColumn;
class PMIndex;
class PMKey;
class PMTableBase;
class QDomElement;

class PGTableScript
{
public:
    explicit PGTableScript(PMTableBase* table);

    // "\nCREATE TABLE name\n(\n" and the column lines joined by ",\n"; gathers the column
    // comments and checks on the way.
    QString getHeadAndColumns();
    // The COMMENT ON statements of the table and its columns (descriptions on).
    QString getComments() const;
    // The ALTER TABLE ... ADD CONSTRAINT statements of the column checks and the table's own, each
    // naming the table's columns as the script declares them.
    QString getChecks() const;
    // The CREATE INDEX statements of the indexes that are created and that no key uses.
    QString getIndexes() const;
    // The "--Primary/Unique/Foreign Key Constraints" heading when script comments are on.
    QString getKeyHeading() const;

    // The tables' child factories: a PGColumn, PGIndex or PGKey of `table`, listed under the
    // table's folder of its kind when the table has a tree row.
    static PMColumn* getNewColumn(PMTableBase* table);
    static PMIndex* getNewIndex(PMTableBase* table);
    static PMKey* getNewKey(PMTableBase* table);
    // Reads the "PGColumn", "PGIndex" and (with `keys`) "PGKey" children of a table's element;
    // "Grammar", "sink" and the generic children that the base has read pass silently, anything
    // else is reported and skipped.
    static void doLoadChildren(PMTableBase* table, QDomElement* element, bool keys);

private:
    PMTableBase* table;
    QString stringName;
    bool bDescriptions;
    bool bScriptComments;
    QString stringColumnComments;
    QList<PMCheckText::Check> listChecks;
    PMCheckNames checkNames;
};
