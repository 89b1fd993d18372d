// The editor window of a logical model: the diagram editor (rulers and canvas) with the logical
// model's commands. The main program connects its logical tools, its select and hide actions by
// kind and its Model Properties action to these slots by name. A model has at most one editor;
// the model makes it on first opening (LMModel::slotOpenEditor).
//
// Kinds on the canvas: entities (normal), associations (associative entities), relationships,
// association links (relationships with an end glued to an associative entity) and inheritance
// links. The relationships of the select and hide commands are those that are not association
// links.
#pragma once

#include "DDiagramEditor.h"

#include <functional>

class DObject;
class LMModel;
class MVCModel;

class LMModelEditor : public DDiagramEditor
{
    Q_OBJECT

public:
    LMModelEditor(LMModel* model, QWidget* parent = nullptr, const char* name = nullptr);

    virtual LMModel* getLMModel();

public slots:
    // Draw modes 8 to 12 of the model.
    virtual void slotSetDrawModeEntity();
    virtual void slotSetDrawModeRelationship();
    virtual void slotSetDrawModeAssociation();
    virtual void slotSetDrawModeAssociationLink();
    virtual void slotSetDrawModeInheritanceLink();
    // A new object of the kind from the model's factory, kept when the user accepts its property
    // dialog and deleted again when the user cancels it.
    virtual void slotNewRule();
    virtual void slotNewDomain();
    virtual void slotNewDataItem();
    // The model's property dialog.
    virtual void slotProperties();
    // Select (hide or show) every object of the kind on the canvas.
    virtual void slotSelectEntities();
    virtual void slotSelectRelationships();
    virtual void slotSelectAssociations();
    virtual void slotSelectAssociationLinks();
    virtual void slotSelectInheritanceLinks();
    virtual void slotHideEntities(bool hide);
    virtual void slotHideRelationships(bool hide);
    virtual void slotHideAssociations(bool hide);
    virtual void slotHideAssociationLinks(bool hide);
    virtual void slotHideInheritanceLinks(bool hide);

private:
    typedef std::function<bool(DObject*)> Kind;

    // Keeps a new object when its property dialog is accepted, deletes it otherwise.
    void doNewObject(MVCModel* object);
    void doSelect(const Kind& kind);
    void doHide(const Kind& kind, bool hide);
};
