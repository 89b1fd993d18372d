// A procedure of the test dialect: its definition is its create statement.
#pragma once

#include "PMProcedure.h"

class TSProcedure : public PMProcedure
{
    Q_OBJECT
public:
    explicit TSProcedure(PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
};
