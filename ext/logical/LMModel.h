// The logical (entity-relationship) model: a diagram document whose boxes are entities (normal
// and associative) and whose lines are relationships and inheritance links, with the rules,
// domains and data items that its objects use. It is kept in a ".LMModel" file, written through
// the diagram's file writer (fixed attribute order) and read back range-checked. A physical model
// is made from it and fills it (PMModel::doLoad(LMModel*), PMModel::doSave(LMModel*)).
//
// Objects name the objects they use by (class, name, path); doPostLoad links them once every
// object exists, by path, or by class and name where the path names another object.
#pragma once

#include "DDiagram.h"

class LMDataItem;
class LMDomain;
class LMEntityAssociative;
class LMEntityNormal;
class LMInheritanceLink;
class LMRelationship;
class LMRule;

class LMModel : public DDiagram
{
    Q_OBJECT

public:
    explicit LMModel(MVCContainer* parent);
    ~LMModel() override;

    using DDiagram::doLoad;
    using DDiagram::doSave;
    using DDiagram::getModel;

    QString getFileSpec() const override;
    QString getFileExtension() const override;

    // New objects, each with an identifier of the model; the boxes and lines at `point`.
    LMRule* getNewRule();
    LMDomain* getNewDomain();
    LMDataItem* getNewDataItem();
    LMEntityNormal* getNewEntity(const QPoint& point);
    LMEntityAssociative* getNewEntityAssociative(const QPoint& point);
    LMRelationship* getNewRelationship(const QPoint& point);
    LMInheritanceLink* getNewInheritanceLink(const QPoint& point);

    // Every child in child order: the shapes, the rules, domains and data items.
    bool doSaveObjects(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoadObject(MVCModel** model, bool* existing, QDomElement* element, bool renumber) override;
    // Gives every object without an identifier one.
    void doPreSave() override;
    // Glues the lines, then links the pending uses of every object.
    void doPostLoad() override;

private:
    // Links the pending uses of `object` below this model; returns the number of links made.
    int doResolveUses(MVCModel* object, QMultiHash<QString, MVCModel*>& byName, bool& byNameBuilt);
};
