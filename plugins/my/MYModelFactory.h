// The factory that the MySQL plug-in offers the main program: its database name is "MySQL", and
// it makes MYModel objects.
#pragma once

#include "PMModelFactory.h"

class MYModelFactory : public PMModelFactory
{
public:
    MYModelFactory();
    ~MYModelFactory() override;

    // "MySQL".
    QString factoryName() override;
    // A new MYModel owned by `parent`.
    PMModel* createModel(MVCContainer* parent) override;
};
