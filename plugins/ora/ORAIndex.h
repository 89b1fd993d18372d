// An index of an Oracle table: the generic index with its CREATE INDEX and DROP INDEX statements
// and its columns of class ORAIndexColumn ("ORAIndexColumn" elements in the model file).
#pragma once

#include "PMIndex.h"
#include "PMIndexColumn.h"

class ORAIndex : public PMIndex
{
    Q_OBJECT
public:
    ORAIndex(PMTableBase* table, const char* name);
    ~ORAIndex() override;

    using PMIndex::doLoad;
    // "CREATE [UNIQUE] INDEX name ON table\n(\n  column [order],\n...\n);\n"; the flag is not used,
    // and neither are the manual texts, which the callers choose themselves.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then the "ORAIndexColumn" children.
    bool doLoad(QDomElement* element) override;
    PMIndexColumn* getNewIndexColumn() override;
};

// A column of an Oracle index; its element's tag is "ORAIndexColumn".
class ORAIndexColumn : public PMIndexColumn
{
    Q_OBJECT
public:
    explicit ORAIndexColumn(ORAIndex* index);
    ~ORAIndexColumn() override;
};
