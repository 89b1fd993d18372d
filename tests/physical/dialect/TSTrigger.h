// A trigger of the test dialect: its definition is its create statement.
#pragma once

#include "PMTrigger.h"

class TSTrigger : public PMTrigger
{
    Q_OBJECT
public:
    explicit TSTrigger(PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
};
