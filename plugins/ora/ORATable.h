// A table of an Oracle model. It makes Oracle columns, indexes and keys, writes its CREATE TABLE
// statement (columns, inline key constraints as the model's create option says, comments,
// separate key statements, the column checks and the table's own, each naming the columns as the
// statement declares them, and indexes) and its DROP TABLE statement, reads its ORA
// child elements from a model file and reads itself from an Oracle data dictionary
// (ORATableCatalog.cpp): comments of the table and its columns, primary and unique keys and
// column checks, beside the generic columns and indexes.
#pragma once

#include "PMTableNormal.h"

class ORAModel;

class ORATable : public PMTableNormal
{
    Q_OBJECT
public:
    ORATable(const QPoint& position, ORAModel* model, const char* name);
    ~ORATable() override;

    using PMTableNormal::doLoad;
    // The manual text when its switch is on, else the generated script.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then the "ORAColumn", "ORAIndex" and "ORAKey" children.
    bool doLoad(QDomElement* element) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
    PMKey* getNewKey() override;

    // Reads OWNER.TABLE: the generic catalog steps, then the table's comment. False for a name of
    // another form or a comment query that fails.
    bool doLoad(OdixConnection* connection, const QString& name) override;
    // The catalog steps of the table `schema`.`table` that Oracle reads its own way; the catalog
    // argument is not used. Columns: the generic columns, then their comments.
    bool doLoadColumns(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    bool doLoadPrimaryKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    bool doLoadCheckConstraints(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;

    // The statement texts of the dictionary reads (":owner" and ":table_name" parameters).
    static QString getCommentSQL();
    static QString getColumnCommentsSQL();
    static QString getKeysSQL();
    static QString getChecksSQL();
};
