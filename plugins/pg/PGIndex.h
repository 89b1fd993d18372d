// An index of a PostgreSQL table: the generic index with an access method (the USING clause,
// "btree", "hash", "gist" ...), its CREATE INDEX and DROP INDEX statements, the "AccessMethod"
// attribute of its element and its columns of class PGIndexColumn.
#pragma once

#include "PMIndex.h"
#include "PMIndexColumn.h"

class PGIndex : public PMIndex
{
    Q_OBJECT
public:
    explicit PGIndex(PMTableBase* table);
    ~PGIndex() override;

    // A new property dialog of the index (PGPropIndex); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;

    using PMIndex::doLoad;
    using PMIndex::doSave;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then "AccessMethod" and the "PGIndexColumn" children.
    bool doLoad(QDomElement* element) override;
    PMIndexColumn* getNewIndexColumn() override;
    // The base's element plus "AccessMethod" when it is set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // The description, the Unique flag and the access method.
    QString getExportDescription(MVCExportHTML* exporter) override;

    virtual void setAccessMethod(const QString& method);
    virtual QString getAccessMethod() const;

private:
    QString stringAccessMethod;
};

// A column of a PostgreSQL index; its element's tag is "PGIndexColumn".
class PGIndexColumn : public PMIndexColumn
{
    Q_OBJECT
public:
    explicit PGIndexColumn(PGIndex* index);
    ~PGIndexColumn() override;
};
