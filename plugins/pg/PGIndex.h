// An index of a PostgreSQL table: the generic index with an access method (the USING clause,
// "btree", "hash", "gist" ...), its storage parameters (WITH (fillfactor=70)) and the condition of
// a partial index (WHERE), its CREATE INDEX and DROP INDEX statements, the "AccessMethod",
// "With" and "Where" attributes of its element (each written only when set) and its columns of
// class PGIndexColumn.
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
    // The access method as the script writes it after USING: a method the server ships (btree,
    // hash, gist, gin, spgist, brin, in any case) as it stands, any other plain identifier through the model's
    // quoting; empty (no USING, the server's default) for a text that names no method.
    QString getAccessMethodScript() const;
    // The storage parameters, "name=value" separated by commas, as between WITH's parentheses.
    void setStorageParameters(const QString& text) { stringWith = text.trimmed(); }
    QString getStorageParameters() const { return stringWith; }
    // The WHERE condition of a partial index.
    void setPredicate(const QString& text) { stringWhere = text.trimmed(); }
    QString getPredicate() const { return stringWhere; }
    // A partial index makes its columns unique only over the rows its condition holds for.
    bool getLogicalUnique() override { return getUnique() && stringWhere.isEmpty(); }

private:
    QString stringAccessMethod;
    QString stringWith;
    QString stringWhere;
};

// A column of a PostgreSQL index; its element's tag is "PGIndexColumn".
class PGIndexColumn : public PMIndexColumn
{
    Q_OBJECT
public:
    explicit PGIndexColumn(PGIndex* index);
    ~PGIndexColumn() override;
};
