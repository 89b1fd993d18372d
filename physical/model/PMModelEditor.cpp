/*
 * Passes the commands of the window on to the model it shows and the model's output signals back
 * out. Each slot asks for the diagram again at the moment it runs and does nothing when there is
 * none, so no pointer to the model is kept here. Commands special to a physical model go through
 * getPMModel(); selecting and hiding need only DDiagram and pick the objects by class name. The
 * slots for new schema objects share doNewObject(), which settles whether the object stays.
 */
#include "PMModelEditor.h"

#include "PMDomain.h"
#include "PMFunction.h"
#include "PMModel.h"
#include "PMProcedure.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTrigger.h"

// The model must not be null: the base takes it as its diagram, and the connections below need it
// as their sender.
PMModelEditor::PMModelEditor(PMModel* model, QWidget* parent, const char* name)
    : DDiagramEditor(model, parent, name, Qt::WindowFlags())
{
    // Signal is connected to signal, so the arguments pass through unchanged with no slot between.
    // Qt drops these connections when either object is destroyed.
    connect(model, &PMModel::signalMessageReverse, this, &PMModelEditor::signalMessageReverse);
    connect(model, &PMModel::signalOutputReverseClear, this, &PMModelEditor::signalOutputReverseClear);
    connect(model, &PMModel::signalOutputReverseShow, this, &PMModelEditor::signalOutputReverseShow);
    connect(model, &PMModel::signalMessageGeneration, this, &PMModelEditor::signalMessageGeneration);
    connect(model, &PMModel::signalOutputGenerationClear, this, &PMModelEditor::signalOutputGenerationClear);
    connect(model, &PMModel::signalOutputGenerationShow, this, &PMModelEditor::signalOutputGenerationShow);
}

// The cast gives null for a missing diagram and also for one that is no PMModel, so callers test
// the result before using it.
PMModel* PMModelEditor::getPMModel()
{
    // The diagram editor lets go of its diagram when the model goes: none then.
    return qobject_cast<PMModel*>(getDDiagram());
}

void PMModelEditor::slotSetDrawModeTable()
{
    if (PMModel* model = getPMModel())
        model->setDrawMode(PMModel::drawModeTable);
}

void PMModelEditor::slotSetDrawModeView()
{
    if (PMModel* model = getPMModel())
        model->setDrawMode(PMModel::drawModeView);
}

void PMModelEditor::slotSetDrawModeReference()
{
    if (PMModel* model = getPMModel())
        model->setDrawMode(PMModel::drawModeReference);
}

void PMModelEditor::slotSetDrawModeTableDerived()
{
    if (PMModel* model = getPMModel())
        model->setDrawMode(PMModel::drawModeTableDerived);
}

void PMModelEditor::slotSetDrawModeInherit()
{
    if (PMModel* model = getPMModel())
        model->setDrawMode(PMModel::drawModeInherit);
}

void PMModelEditor::slotShowDependencies()
{
    if (PMModel* model = getPMModel())
        model->doShowDependencies(true);
}

void PMModelEditor::slotProperties()
{
    if (PMModel* model = getPMModel())
        model->slotProperties();
}

void PMModelEditor::doNewObject(MVCModel* object)
{
    // Null is passed over without a dialog. When slotProperties() returns false the object is
    // deleted here, so a caller must not use its pointer afterwards.
    if (object && !object->slotProperties(nullptr))
        delete object;
}

void PMModelEditor::slotNewSequence()
{
    if (PMModel* model = getPMModel())
        doNewObject(model->getNewSequence());
}

void PMModelEditor::slotNewProcedure()
{
    if (PMModel* model = getPMModel())
        doNewObject(model->getNewProcedure());
}

void PMModelEditor::slotNewTrigger()
{
    if (PMModel* model = getPMModel())
        doNewObject(model->getNewTrigger());
}

void PMModelEditor::slotNewFunction()
{
    if (PMModel* model = getPMModel())
        doNewObject(model->getNewFunction());
}

void PMModelEditor::slotNewRule()
{
    if (PMModel* model = getPMModel())
        doNewObject(model->getNewRule());
}

void PMModelEditor::slotNewDomain()
{
    if (PMModel* model = getPMModel())
        doNewObject(model->getNewDomain());
}

void PMModelEditor::slotPrintReport()
{
    if (PMModel* model = getPMModel())
        model->doPrintReport();
}

void PMModelEditor::slotExportHTML()
{
    // The model's bool result is dropped: it is false when no folder was chosen, and a cancelled
    // run or an unusable folder has already shown its own message.
    if (PMModel* model = getPMModel())
        model->slotExportHTML();
}

void PMModelEditor::slotSelectTables()
{
    // The class is named as text, so renaming it would still compile but no longer match; the same
    // name in slotHideTables() has to change with it.
    if (DDiagram* diagram = getDDiagram())
        diagram->doSelectByInherits(QStringLiteral("PMTableNormal"));
}

void PMModelEditor::slotSelectViews()
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doSelectByInherits(QStringLiteral("PMView"));
}

void PMModelEditor::slotSelectReferences()
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doSelectByInherits(QStringLiteral("PMReference"));
}

void PMModelEditor::slotSelectTablesDerived()
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doSelectByInherits(QStringLiteral("PMTableDerived"));
}

void PMModelEditor::slotSelectInherits()
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doSelectByInherits(QStringLiteral("PMInherit"));
}

void PMModelEditor::slotHideTables(bool hide)
{
    // The flag is handed on as it comes: true hides the tables, false shows them again.
    if (DDiagram* diagram = getDDiagram())
        diagram->doHideByInherits(QStringLiteral("PMTableNormal"), hide);
}

void PMModelEditor::slotHideViews(bool hide)
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doHideByInherits(QStringLiteral("PMView"), hide);
}

void PMModelEditor::slotHideReferences(bool hide)
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doHideByInherits(QStringLiteral("PMReference"), hide);
}

void PMModelEditor::slotHideTablesDerived(bool hide)
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doHideByInherits(QStringLiteral("PMTableDerived"), hide);
}

void PMModelEditor::slotHideInherits(bool hide)
{
    if (DDiagram* diagram = getDDiagram())
        diagram->doHideByInherits(QStringLiteral("PMInherit"), hide);
}
