// The factory that the SQL Server plug-in offers the main program: its database name is
// "MS SQL", and it makes MSSModel objects.
#pragma once

#include "PMModelFactory.h"

class MSSModelFactory : public PMModelFactory
{
public:
    MSSModelFactory();
    ~MSSModelFactory() override;

    // "MS SQL".
    QString factoryName() override;
    // A new MSSModel owned by `parent`.
    PMModel* createModel(MVCContainer* parent) override;
};
