#include "LMModelEditor.h"

#include "DDiagramEditorCanvas.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "LMRule.h"

namespace {

template<typename T> bool isA(DObject* object)
{
    return qobject_cast<T*>(object) != nullptr;
}

bool isRelationship(DObject* object)
{
    auto* relationship = qobject_cast<LMRelationship*>(object);
    return relationship && !LMModel::getIsAssociationLink(relationship);
}

bool isAssociationLink(DObject* object)
{
    auto* relationship = qobject_cast<LMRelationship*>(object);
    return relationship && LMModel::getIsAssociationLink(relationship);
}

} // namespace

LMModelEditor::LMModelEditor(LMModel* m, QWidget* parent, const char* name)
    : DDiagramEditor(m, parent, name, Qt::WindowFlags())
    , model(m)
{ }

LMModel* LMModelEditor::getLMModel()
{
    return model;
}

void LMModelEditor::slotSetDrawModeEntity()
{
    model->setDrawMode(LMModel::drawModeEntity);
}

void LMModelEditor::slotSetDrawModeRelationship()
{
    model->setDrawMode(LMModel::drawModeRelationship);
}

void LMModelEditor::slotSetDrawModeAssociation()
{
    model->setDrawMode(LMModel::drawModeAssociation);
}

void LMModelEditor::slotSetDrawModeAssociationLink()
{
    model->setDrawMode(LMModel::drawModeAssociationLink);
}

void LMModelEditor::slotSetDrawModeInheritanceLink()
{
    model->setDrawMode(LMModel::drawModeInheritanceLink);
}

void LMModelEditor::doNewObject(MVCModel* object)
{
    if (!object)
        return;
    if (object->slotProperties(nullptr))
        model->setModified(true);
    else
        delete object;
}

void LMModelEditor::slotNewRule()
{
    doNewObject(model->getNewRule());
}

void LMModelEditor::slotNewDomain()
{
    doNewObject(model->getNewDomain());
}

void LMModelEditor::slotNewDataItem()
{
    doNewObject(model->getNewDataItem());
}

void LMModelEditor::slotProperties()
{
    model->slotProperties();
}

void LMModelEditor::doSelect(const Kind& kind)
{
    if (DDiagramEditorCanvas* canvas = getContainer())
        canvas->doSelectWhere(kind);
}

void LMModelEditor::doHide(const Kind& kind, bool hide)
{
    if (DDiagramEditorCanvas* canvas = getContainer())
        canvas->doHideWhere(kind, hide);
}

void LMModelEditor::slotSelectEntities()
{
    doSelect(isA<LMEntityNormal>);
}

void LMModelEditor::slotSelectRelationships()
{
    doSelect(isRelationship);
}

void LMModelEditor::slotSelectAssociations()
{
    doSelect(isA<LMEntityAssociative>);
}

void LMModelEditor::slotSelectAssociationLinks()
{
    doSelect(isAssociationLink);
}

void LMModelEditor::slotSelectInheritanceLinks()
{
    doSelect(isA<LMInheritanceLink>);
}

void LMModelEditor::slotHideEntities(bool hide)
{
    doHide(isA<LMEntityNormal>, hide);
}

void LMModelEditor::slotHideRelationships(bool hide)
{
    doHide(isRelationship, hide);
}

void LMModelEditor::slotHideAssociations(bool hide)
{
    doHide(isA<LMEntityAssociative>, hide);
}

void LMModelEditor::slotHideAssociationLinks(bool hide)
{
    doHide(isAssociationLink, hide);
}

void LMModelEditor::slotHideInheritanceLinks(bool hide)
{
    doHide(isA<LMInheritanceLink>, hide);
}
