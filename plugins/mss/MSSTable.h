// A table of a SQL Server model. Beside the normal table it keeps the filegroups of its data
// ("On") and of its text, ntext and image columns ("TextImageOn"). It makes SQL Server columns,
// indexes and keys, writes its CREATE TABLE statement (columns with their identities, inline key
// constraints as the model's create option says, filegroups as bracketed names, separate key
// statements, CHECK constraints of its columns and of its own, and indexes) and its DROP TABLE IF
// EXISTS statement, reads its MSS child elements from a model file and reads its columns, indexes,
// primary and unique keys and check constraints from a SQL Server catalog (MSSTableCatalog.cpp).
#pragma once

#include "PMTableNormal.h"

class MSSModel;

class MSSTable : public PMTableNormal
{
    Q_OBJECT
public:
    MSSTable(const QPoint& position, MSSModel* model, const char* name);
    ~MSSTable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The normal table's element plus "On" and "TextImageOn" when they are set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    // The normal table's element, the two filegroups, then the "MSSColumn", "MSSIndex" and
    // "MSSKey" children.
    bool doLoad(QDomElement* element) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
    PMKey* getNewKey() override;
    // The Options tab with the filegroups (MSSPropTableOptions).
    QWidget* getOptionsWidget(QWidget* parent) override;

    // The catalog readers of the table `table` of `schema` in `catalog`; each false only when its
    // query cannot be prepared.
    bool doLoadColumns(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    bool doLoadIndexs(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    bool doLoadPrimaryKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    // The table's check constraints that no column holds yet (checks over several columns, a
    // column's second check): the first check of a column goes to the column, every other to the
    // table's checks, names and conditions line by line.
    bool doLoadCheckConstraints(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;

    virtual void setOn(const QString& filegroup);
    virtual void setTextImageOn(const QString& filegroup);
    virtual QString getOn() const;
    virtual QString getTextImageOn() const;

private:
    QString stringOn;
    QString stringTextImageOn;
};
