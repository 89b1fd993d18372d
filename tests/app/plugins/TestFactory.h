// The model factory of the registry's test plug-ins: a database name, whether it declares itself
// unfit (factoryFP), whether it makes nothing, and a tag that the models it makes carry as their
// object name, so that a test can tell which factory made a model.
#pragma once

#include "PMModelFactory.h"
#include "TSModel.h"

class TestFactory : public PMModelFactory
{
public:
    TestFactory(const char* database, const char* tag, bool unfit = false, bool makesNothing = false)
        : database(QString::fromLatin1(database))
        , tag(QString::fromLatin1(tag))
        , unfit(unfit)
        , makesNothing(makesNothing)
    { }
    QString factoryName() override { return database; }
    bool factoryFP() override { return unfit; }
    PMModel* createModel(MVCContainer* parent) override
    {
        if (makesNothing)
            return nullptr;
        auto* model = new TSModel(parent);
        model->setObjectName(tag);
        return model;
    }

private:
    QString database;
    QString tag;
    bool unfit;
    bool makesNothing;
};

// A service below the factory path that is no model factory.
class TestOtherService : public plexa::Interface
{ };

#define VT_TEST_METAINFO(SHORT, TABLE)                                                            \
    extern "C" Q_DECL_EXPORT plexa::MetaInfo* SHORT##_metainfo()                                  \
    {                                                                                             \
        static plexa::MetaInfo* info = new plexa::MetaInfo(TABLE);                                \
        return info;                                                                              \
    }

#define VT_TEST_FACTORY(FUNCTION, ...)                                                            \
    extern "C" Q_DECL_EXPORT plexa::Interface* FUNCTION() { return __VA_ARGS__; }
