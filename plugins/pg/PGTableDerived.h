// A PostgreSQL table that inherits from the tables its inheritance lines lead to: the CREATE
// TABLE statement ends with INHERITS (...) (none without a line, as for a plain table), its own keys (which PostgreSQL does not inherit) are
// kept in its element ("PGKey") and all written as statements of their own, and it reads itself
// from a PostgreSQL catalog in one pass (PGTableCatalog.cpp); its foreign keys come with the
// model's references.
#pragma once

#include "PMTableDerived.h"

class PGModel;

class PGTableDerived : public PMTableDerived
{
    Q_OBJECT
public:
    PGTableDerived(const QPoint& position, PGModel* model);
    ~PGTableDerived() override;

    using PMTableDerived::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then the "PGColumn", "PGIndex" and "PGKey" children.
    bool doLoad(QDomElement* element) override;
    // The base's element with the keys after the columns and indexes.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    void doPreSave() override;
    // The keys bind their columns, and a key without an index takes the table's index of its name.
    void doPostLoad(bool pasted) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
    PMKey* getNewKey() override;
    // Reads the table `name` (SCHEMA.TABLE, or a table name of any schema): comment, its own
    // columns with their types, defaults, comments and array marks, checks, indexes and primary
    // and unique keys; the name is taken at the end of a complete read. True.
    bool doLoad(OdixConnection* connection, const QString& name) override;
};
