// Physical models of two dialects for the workspace and project tests, made by factories that the
// tests register with the component trader as the plug-ins would: "PostgreSQL" makes PGModel
// (highlight "PG/SQL"), "Oracle" makes ORAModel ("PL/SQL").
#pragma once

#include "PMModelFactory.h"
#include "TSModel.h"

class PGModel : public TSModel
{
    Q_OBJECT
public:
    explicit PGModel(MVCContainer* parent)
        : TSModel(parent)
    {
        stringHighlight = QStringLiteral("PG/SQL");
    }
    QString getDatabaseType() override { return QStringLiteral("PostgreSQL"); }
};

class ORAModel : public TSModel
{
    Q_OBJECT
public:
    explicit ORAModel(MVCContainer* parent)
        : TSModel(parent)
    {
        stringHighlight = QStringLiteral("PL/SQL");
    }
    QString getDatabaseType() override { return QStringLiteral("Oracle"); }
};

template<class Model>
class TestModelFactory : public PMModelFactory
{
public:
    explicit TestModelFactory(const char* name)
        : name(QString::fromLatin1(name))
    { }
    QString factoryName() override { return name; }
    PMModel* createModel(MVCContainer* parent) override { return new Model(parent); }

private:
    QString name;
};

// Registers the two factories once per process.
void registerTestModelFactories();
