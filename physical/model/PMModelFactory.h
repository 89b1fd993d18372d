// The factory that every database plug-in offers for its physical models. The main program finds
// the factories through the component framework, uses only those whose factoryFP() is false,
// and creates a model for a database name on the first factory whose factoryName() equals it.
#pragma once

#include "Interface.h"

#include <QString>

class MVCContainer;
class PMModel;

class PMModelFactory : public plexa::Interface
{
public:
    PMModelFactory();
    ~PMModelFactory() override;

    // The name of the database kind, the same text as its models' getDatabaseType()
    // ("PostgreSQL", "MySQL", "Oracle", "MS SQL").
    virtual QString factoryName() = 0;
    // True for a factory that does not fit the running program; false here.
    virtual bool factoryFP();
    // A new, empty model of the dialect with `parent` (a workspace or project) as its container,
    // which owns it.
    virtual PMModel* createModel(MVCContainer* parent) = 0;
};
