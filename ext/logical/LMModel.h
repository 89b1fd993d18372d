// The logical (entity-relationship) model: a diagram document whose boxes are entities (normal
// and associative) and whose lines are relationships and inheritance links, with the rules,
// domains and data items that its objects use. It is kept in a ".LMModel" file, written through
// the diagram's file writer (fixed attribute order) and read back range-checked. A physical model
// is made from it and fills it (PMModel::doLoad(LMModel*), PMModel::doSave(LMModel*)).
//
// Its editor is the logical-model editor (LMModelEditor), which slotOpenEditor opens; in the
// editor's draw modes a click on the canvas makes an entity, an associative entity or a line that
// glues to the entities it is drawn between.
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
    // Draw modes that the model adds to the diagram's modes 0 to 7. An association link is a
    // relationship drawn from an associative entity (its Begin end) to an entity that takes part
    // in the association (its End end).
    enum enumDrawMode
    {
        drawModeEntity = 8,
        drawModeRelationship = 9,
        drawModeAssociation = 10,
        drawModeAssociationLink = 11,
        drawModeInheritanceLink = 12
    };
    // The size of an entity made by a click (the canvas's size of a box placed with a click).
    static constexpr int entityWidth = 140;
    static constexpr int entityHeight = 80;

    explicit LMModel(MVCContainer* parent);
    ~LMModel() override;

    using DDiagram::doLoad;
    using DDiagram::doSave;
    using DDiagram::getModel;

    QString getFileSpec() const override;
    // The diagram's property pages with the model's domains (LMPropModel).
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QString getFileExtension() const override;

    // New objects, each with an identifier of the model; the boxes and lines at `point`. The
    // rules, domains and data items have their rows in the model's tree (as when they are read).
    LMRule* getNewRule();
    LMDomain* getNewDomain();
    LMDataItem* getNewDataItem();
    LMEntityNormal* getNewEntity(const QPoint& point);
    LMEntityAssociative* getNewEntityAssociative(const QPoint& point);
    LMRelationship* getNewRelationship(const QPoint& point);
    LMInheritanceLink* getNewInheritanceLink(const QPoint& point);
    // The object of the current draw mode at `point`, named after its kind and identifier: an
    // entity of the default size, or a line whose ends carry the kind's cardinalities and
    // decorations; the diagram's own shapes in its modes.
    DObject* getNewObject(QPoint point) override;
    // The links of the draw modes start on entities only; the diagram's own lines on any box.
    bool getDrawnLineGluesTo(DObject* box) override;
    // An association link stands only where an end is glued to an associative entity.
    bool getDrawnLineStands(DLine* line) override;

    // Whether `relationship` is an association link: one of its ends is glued to an associative
    // entity.
    static bool getIsAssociationLink(LMRelationship* relationship);

    // A pasted shape whose name another shape has already is named as a drawn one of its kind
    // is, so that no two shapes share a name.
    void doNamePasted(const QList<MVCModel*>& pasted) override;

    // Every child in child order: the shapes, the rules, domains and data items.
    bool doSaveObjects(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoadObject(MVCModel** model, bool* existing, QDomElement* element, bool renumber) override;
    // Validates every object of the model (a link with a loose end is a finding).
    void doValidateLoaded(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // Gives every object without an identifier one.
    void doPreSave() override;
    // Glues the lines, then links the pending uses of every object.
    void doPostLoad() override;

public slots:
    // Opens the model's editor (an LMModelEditor) in its editor parent, reading the model's file
    // the first time; an open editor is made the current page again.
    bool slotOpenEditor() override;

private:
    // The object that a path of getPathString names below this model as it holds its objects
    // now (while a paste is read, also an object the clipboard does not hold); null when a step
    // is not found.
    MVCModel* getStayingModel(const QString& path);
    // Links the pending uses of `object` below this model; returns the number of links made.
    int doResolveUses(MVCModel* object, QMultiHash<QString, MVCModel*>& byName, bool& byNameBuilt);
};
