// A user type of a SQL Server model: the generic domain created with sp_addtype (CREATE TYPE ...
// FROM for a type in a schema of its own) and dropped with
// DROP TYPE IF EXISTS (neither for a type without a name), read from INFORMATION_SCHEMA.DOMAINS, and
// translated from the logical model with its own type table (dates and times become DATETIME).
#pragma once

#include "PMDomain.h"

class MSSModel;

class MSSDomain : public PMDomain
{
    Q_OBJECT
public:
    MSSDomain(MSSModel* model, const char* name);
    ~MSSDomain() override;

    using PMDomain::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The generic element and its result.
    bool doLoad(QDomElement* element) override;
    // Reads CATALOG.SCHEMA.NAME: the domain takes NAME, then its type with its arguments and its
    // default; a missing row is reported ("No definition for domain (...)"). False only when the
    // query cannot be prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;
    // The data type from a logical domain, with the type names translated; another database's
    // type without counterpart (an enumeration, an array) becomes a text of its values.
    bool doLoadDataType(LMDomain* domain) override;
    // The data type into a logical domain under its logical name, a MAX length as a long type.
    bool doSaveDataType(LMDomain* domain) override;
};
