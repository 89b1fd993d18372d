// A domain of the test dialect: "CREATE DOMAIN name AS type;" and "DROP DOMAIN name;".
#pragma once

#include "PMDomain.h"

class TSDomain : public PMDomain
{
    Q_OBJECT
public:
    explicit TSDomain(PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
};
