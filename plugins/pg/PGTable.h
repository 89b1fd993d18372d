// A table of a PostgreSQL model. It makes PostgreSQL columns, indexes and keys, writes its
// CREATE TABLE statement (columns, inline key constraints as the model's create option says,
// comments, separate key statements, column checks and indexes) and its DROP TABLE statement,
// reads its PG child elements from a model file and reads itself from a PostgreSQL catalog
// (PGTableCatalog.cpp): columns, indexes, primary and unique keys and check constraints, keyed by
// the table's catalog identifier (the oid of its pg_class row).
#pragma once

#include "PMTableNormal.h"

class PGModel;

class PGTable : public PMTableNormal
{
    Q_OBJECT
public:
    PGTable(const QPoint& position, PGModel* model);
    ~PGTable() override;

    using PMTableNormal::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then the "PGColumn", "PGIndex" and "PGKey" children.
    bool doLoad(QDomElement* element) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
    PMKey* getNewKey() override;

    // Reads the table of the catalog name `name` (SCHEMA.NAME in the form of
    // PMScriptText::getCatalogName), which it takes as its own.
    bool doLoad(OdixConnection* connection, const QString& name) override;
    // The catalog readers of the table named `schema`.`table`; the catalog argument is not used.
    bool doLoadColumns(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table) override;
    bool doLoadIndexs(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table) override;
    bool doLoadPrimaryKeys(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table) override;
    bool doLoadCheckConstraints(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table) override;

    // The oid of the table's pg_class row; 0 until the catalog was read.
    unsigned int getCatalogId() const { return nCatalogId; }

private:
    unsigned int nCatalogId = 0;
};
