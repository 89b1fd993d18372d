// A PostgreSQL table that inherits from the tables its inheritance lines lead to: the CREATE
// TABLE statement ends with INHERITS (...), its keys are all written as statements of their own,
// and it reads itself from a PostgreSQL catalog in one pass (PGTableCatalog.cpp).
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
    // The base's element, then the "PGColumn" and "PGIndex" children.
    bool doLoad(QDomElement* element) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
    PMKey* getNewKey() override;
    // Reads the table `name` (SCHEMA.TABLE, or a table name of any schema): comment, columns with
    // their types, defaults, comments and array marks, primary-key flags and the indexes but the
    // primary key's; the name is taken at the end of a complete read. True.
    bool doLoad(OdixConnection* connection, const QString& name) override;
};
