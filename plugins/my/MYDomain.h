// A domain of a MySQL model. MySQL has no domains (the model reports them as unsupported, so the
// script never asks for them), but files and the logical model may bring them: the domain shows
// a CREATE DOMAIN and DROP DOMAIN text and translates its type to and from the logical model
// (logical names to MySQL's as a column does; its own MySQL name back unmapped).
#pragma once

#include "PMDomain.h"

class MYModel;

class MYDomain : public PMDomain
{
    Q_OBJECT
public:
    MYDomain(MYModel* model, const char* name);
    ~MYDomain() override;

    // "CREATE DOMAIN name AS TYPE(args) DEFAULT default;\n".
    QString getSQLCreate(bool withComments = false) override;
    // "DROP DOMAIN name;\n".
    QString getSQLDrop(bool withComments = false) override;
    bool doLoadDataType(LMDomain* domain) override;
    bool doSaveDataType(LMDomain* domain) override;
};
