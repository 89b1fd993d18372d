// A function of the test dialect: its definition is its create statement.
#pragma once

#include "PMFunction.h"

class TSFunction : public PMFunction
{
    Q_OBJECT
public:
    explicit TSFunction(PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
};
