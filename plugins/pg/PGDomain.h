// A domain of a PostgreSQL model: CREATE DOMAIN with NOT NULL, DEFAULT and a CHECK built from the
// server check and the list of allowed values, DROP DOMAIN, and the reading of one domain from
// the PostgreSQL catalog (pg_type, pg_constraint). Its type is one of the grammar with its
// arguments, an array of one ("integer[]"), or any other type (an enumeration, another domain)
// kept as the catalog writes it.
#pragma once

#include "PMDomain.h"

class PGModel;

class PGDomain : public PMDomain
{
    Q_OBJECT
public:
    PGDomain(PGModel* model, const char* name);
    ~PGDomain() override;

    using PMDomain::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the domain SCHEMA.DOMAIN (or a bare name, which then finds nothing): type with its
    // arguments, default, NOT NULL and every check constraint. False when the query cannot be
    // prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;
    // The data type from and into a logical domain, with the type names translated as a
    // column's are.
    bool doLoadDataType(LMDomain* domain) override;
    bool doSaveDataType(LMDomain* domain) override;
};
