// A small dialect for the tests of the physical-model library: a model with a grammar of its own,
// the schema objects of the library in classes of its own (TSView, TSDomain, TSProcedure,
// TSFunction, TSTrigger, TSSequence; the factories of the other kinds answer null) and one object
// class of its own, the box TSBox, which names the boxes it uses in "Uses" elements. Every factory
// records its call for the tests to look at.
#pragma once

#include "DRectangle.h"
#include "PMModel.h"
#include "PMModelFactory.h"

#include <QStringList>

class TSModel : public PMModel
{
    Q_OBJECT
public:
    // Invokable, so that a preview can make a copy of the model (PMModel::getPreviewCopy).
    Q_INVOKABLE explicit TSModel(MVCContainer* parent = nullptr);

    PMTableNormal* getNewTable(const QPoint& pos) override;
    PMView* getNewView(const QPoint& pos) override;
    PMReference* getNewReference(const QPoint& pos) override;
    PMProcedure* getNewProcedure() override;
    PMFunction* getNewFunction() override;
    PMDomain* getNewDomain() override;
    PMTableDerived* getNewTableDerived(const QPoint& pos) override;
    PMInherit* getNewInherit(const QPoint& pos) override;
    PMSequence* getNewSequence() override;
    PMRule* getNewRule() override;
    PMTrigger* getNewTrigger() override;
    QString getDatabaseType() override;
    const char** getDefaultValues() override;

    virtual void setGrammar(PMModel::enumGrammar grammar);
    virtual void setGrammarCore();

    bool doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge) override;
    void doUpgrade() override;
    void doSelectByClassName(QString name) override;
    void doSelectByInherits(QString name) override;
    void doHideByInherits(QString name, bool hide) override;

    // A new box of the dialect at `pos`.
    class TSBox* getNewBox(const QPoint& pos);

    // The factories and canvas commands called, in order ("getNewTable", "selectInherits PMView").
    QStringList calls;
    int upgrades = 0;
    // The number of objects the model had when its upgrade ran.
    int objectsAtUpgrade = -1;
};

// A box of the test dialect that uses other boxes.
class TSBox : public DRectangle
{
    Q_OBJECT
public:
    TSBox(const QPoint& pos, TSModel* model);

    using DRectangle::doSave;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    using DRectangle::doLoad;
    bool doLoad(QDomElement* element) override;
    void doPostLoad(bool pasted) override;

    // The number of links its last post-load step made.
    int resolved = -1;
};

// The script text of an object of the dialect: its manual create (`create`) or drop text when that
// switch is on, else the generated text.
QString tsScriptText(MVCModel* object, bool create, const QString& generated);
// A name as the dialect's scripts write it (the model's quoting rule).
QString tsName(PMModel* model, const QString& name);

class TSFactory : public PMModelFactory
{
public:
    QString factoryName() override;
    PMModel* createModel(MVCContainer* parent) override;
};
