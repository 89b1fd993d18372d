// The factory that the PostgreSQL plug-in offers the main program: its database name is
// "PostgreSQL", and it makes PGModel objects.
#pragma once

#include "PMModelFactory.h"

class PGModelFactory : public PMModelFactory
{
public:
    PGModelFactory();
    ~PGModelFactory() override;

    // "PostgreSQL".
    QString factoryName() override;
    // A new PGModel owned by `parent`.
    PMModel* createModel(MVCContainer* parent) override;
};
