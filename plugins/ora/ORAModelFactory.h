// The factory that the Oracle plug-in offers the main program: its database name is "Oracle", and
// it makes ORAModel objects.
#pragma once

#include "PMModelFactory.h"

class ORAModelFactory : public PMModelFactory
{
public:
    ORAModelFactory();
    ~ORAModelFactory() override;

    // "Oracle".
    QString factoryName() override;
    // A new ORAModel owned by `parent`.
    PMModel* createModel(MVCContainer* parent) override;
};
