// An index of a SQL Server table: the generic index with its CREATE [UNIQUE] INDEX statement (the
// order of a column only ASC or DESC) and its DROP INDEX IF EXISTS ... ON table statement, and its
// columns of class MSSIndexColumn, which it also reads from "MSSIndexColumn" children of its
// element.
#pragma once

#include "PMIndex.h"
#include "PMIndexColumn.h"

class MSSIndex : public PMIndex
{
    Q_OBJECT
public:
    MSSIndex(PMTableBase* table, const char* name);
    ~MSSIndex() override;

    using PMIndex::doLoad;
    // Empty for an index without columns.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element (its "PMIndexColumn" children first), then the "MSSIndexColumn" children.
    bool doLoad(QDomElement* element) override;
    PMIndexColumn* getNewIndexColumn() override;
};

// A column of a SQL Server index; its element's tag is "MSSIndexColumn".
class MSSIndexColumn : public PMIndexColumn
{
    Q_OBJECT
public:
    explicit MSSIndexColumn(MSSIndex* index);
    ~MSSIndexColumn() override;
};
