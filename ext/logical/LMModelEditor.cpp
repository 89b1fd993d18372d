/*
 * Turns the window's commands into calls on the model or the canvas. Draw modes, new objects and
 * the property dialog go to the model, which each slot looks up at the moment of the call. The
 * select and hide slots pass a test for one kind of object to the canvas, which applies it. A slot
 * does nothing when the model or the canvas it needs is missing.
 */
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

// Gives false for a null object as well, because qobject_cast then yields null. Objects of a class
// derived from T pass the test too.
template<typename T> bool isA(DObject* object)
{
    return qobject_cast<T*>(object) != nullptr;
}

// Together with isAssociationLink this splits the LMRelationship objects by one model test, so
// each falls under exactly one of the two kinds. A null object or one of another class belongs to
// neither.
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
{ }

LMModel* LMModelEditor::getLMModel()
{
    // The diagram editor lets go of its diagram when the model goes: none then.
    return qobject_cast<LMModel*>(getDDiagram());
}

void LMModelEditor::slotSetDrawModeEntity()
{
    if (LMModel* model = getLMModel())
        model->setDrawMode(LMModel::drawModeEntity);
}

void LMModelEditor::slotSetDrawModeRelationship()
{
    if (LMModel* model = getLMModel())
        model->setDrawMode(LMModel::drawModeRelationship);
}

void LMModelEditor::slotSetDrawModeAssociation()
{
    if (LMModel* model = getLMModel())
        model->setDrawMode(LMModel::drawModeAssociation);
}

void LMModelEditor::slotSetDrawModeAssociationLink()
{
    if (LMModel* model = getLMModel())
        model->setDrawMode(LMModel::drawModeAssociationLink);
}

void LMModelEditor::slotSetDrawModeInheritanceLink()
{
    if (LMModel* model = getLMModel())
        model->setDrawMode(LMModel::drawModeInheritanceLink);
}

// Ends the life of a cancelled object, so a caller must not use the pointer after this call. A
// null from the factory is ignored.
void LMModelEditor::doNewObject(MVCModel* object)
{
    if (!object)
        return;
    // The object exists before its dialog opens, so a cancel has to delete it; the modified mark
    // is then not set here. The model is looked up again after the dialog has closed rather than
    // carried over from the caller.
    if (!object->slotProperties(nullptr))
        delete object;
    else if (LMModel* model = getLMModel())
        model->setModified(true);
}

void LMModelEditor::slotNewRule()
{
    if (LMModel* model = getLMModel())
        doNewObject(model->getNewRule());
}

void LMModelEditor::slotNewDomain()
{
    if (LMModel* model = getLMModel())
        doNewObject(model->getNewDomain());
}

void LMModelEditor::slotNewDataItem()
{
    if (LMModel* model = getLMModel())
        doNewObject(model->getNewDataItem());
}

void LMModelEditor::slotProperties()
{
    if (LMModel* model = getLMModel())
        model->slotProperties();
}

// The plain functions above convert to Kind, so a further kind needs just another function that
// takes a DObject and returns bool.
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
