// An index of a MySQL table: the generic index with a full-text flag ("FullText" in its element)
// and index columns of class MYIndexColumn with a prefix length ("Length"); its CREATE INDEX
// statement (UNIQUE, else FULLTEXT, else plain; "column(length)" for a prefix) or its part of the
// table's CREATE TABLE, and its DROP INDEX statement, which names the table as MySQL requires.
#pragma once

#include "PMIndex.h"
#include "PMIndexColumn.h"

class MYIndex : public PMIndex
{
    Q_OBJECT
public:
    explicit MYIndex(PMTableBase* table);
    ~MYIndex() override;

    using PMIndex::doLoad;
    using PMIndex::doSave;
    // A new property dialog of the index (MYPropIndex); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QString getSQLCreate(bool withComments = false) override;
    // The index as a part of its table's CREATE TABLE: "KEY name ( columns )" (UNIQUE KEY,
    // FULLTEXT KEY), for an index that must exist as the table is made.
    QString getSQLInline();
    // "DROP INDEX name ON table;\n".
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then "FullText" (present: set) and the "MYIndexColumn" children.
    bool doLoad(QDomElement* element) override;
    PMIndexColumn* getNewIndexColumn() override;
    // The base's element plus "FullText" ("1") when the flag is set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // The description, the Unique and Full Text flags.
    QString getExportDescription(MVCExportHTML* exporter) override;

    virtual bool getFullText() const;
    virtual void setFullText(bool on);

private:
    bool bFullText = false;
};

// A column of a MySQL index with its prefix length (a text, written as it stands).
class MYIndexColumn : public PMIndexColumn
{
    Q_OBJECT
public:
    explicit MYIndexColumn(MYIndex* index);
    ~MYIndexColumn() override;

    using PMIndexColumn::doLoad;
    using PMIndexColumn::doSave;
    // The base's element plus "Length" when the length is not empty.
    QDomElement doSave(QDomDocument* doc, QDomElement* indexElement) override;
    // The base's element; "Length" (or the old "length" of an element without "Name") gives the
    // length.
    bool doLoad(QDomElement* element) override;
    // The description, the order and the length.
    QString getExportDescription(MVCExportHTML* exporter) override;

    QString getLength() const { return stringLength; }
    void setLength(const QString& length) { stringLength = length; }

private:
    QString stringLength;
};
