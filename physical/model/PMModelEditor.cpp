#include "PMModelEditor.h"

#include "PMDomain.h"
#include "PMFunction.h"
#include "PMModel.h"
#include "PMProcedure.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTrigger.h"

PMModelEditor::PMModelEditor(PMModel* m, QWidget* parent, const char* name)
    : DDiagramEditor(m, parent, name, Qt::WindowFlags())
    , model(m)
{
    connect(model, &PMModel::signalMessageReverse, this, &PMModelEditor::signalMessageReverse);
    connect(model, &PMModel::signalOutputReverseClear, this, &PMModelEditor::signalOutputReverseClear);
    connect(model, &PMModel::signalOutputReverseShow, this, &PMModelEditor::signalOutputReverseShow);
    connect(model, &PMModel::signalMessageGeneration, this, &PMModelEditor::signalMessageGeneration);
    connect(model, &PMModel::signalOutputGenerationClear, this, &PMModelEditor::signalOutputGenerationClear);
    connect(model, &PMModel::signalOutputGenerationShow, this, &PMModelEditor::signalOutputGenerationShow);
}

PMModel* PMModelEditor::getPMModel()
{
    return model;
}

void PMModelEditor::slotSetDrawModeTable()
{
    model->setDrawMode(PMModel::drawModeTable);
}

void PMModelEditor::slotSetDrawModeView()
{
    model->setDrawMode(PMModel::drawModeView);
}

void PMModelEditor::slotSetDrawModeReference()
{
    model->setDrawMode(PMModel::drawModeReference);
}

void PMModelEditor::slotSetDrawModeTableDerived()
{
    model->setDrawMode(PMModel::drawModeTableDerived);
}

void PMModelEditor::slotSetDrawModeInherit()
{
    model->setDrawMode(PMModel::drawModeInherit);
}

void PMModelEditor::slotShowDependencies()
{
    model->doShowDependencies(true);
}

void PMModelEditor::slotProperties()
{
    model->slotProperties();
}

void PMModelEditor::doNewObject(MVCModel* object)
{
    if (object && !object->slotProperties(nullptr))
        delete object;
}

void PMModelEditor::slotNewSequence()
{
    doNewObject(model->getNewSequence());
}

void PMModelEditor::slotNewProcedure()
{
    doNewObject(model->getNewProcedure());
}

void PMModelEditor::slotNewTrigger()
{
    doNewObject(model->getNewTrigger());
}

void PMModelEditor::slotNewFunction()
{
    doNewObject(model->getNewFunction());
}

void PMModelEditor::slotNewRule()
{
    doNewObject(model->getNewRule());
}

void PMModelEditor::slotNewDomain()
{
    doNewObject(model->getNewDomain());
}

void PMModelEditor::slotPrintReport()
{
    model->doPrintReport();
}

void PMModelEditor::slotExportHTML()
{
    model->slotExportHTML();
}

void PMModelEditor::slotSelectTables()
{
    getDDiagram()->doSelectByInherits(QStringLiteral("PMTableNormal"));
}

void PMModelEditor::slotSelectViews()
{
    getDDiagram()->doSelectByInherits(QStringLiteral("PMView"));
}

void PMModelEditor::slotSelectReferences()
{
    getDDiagram()->doSelectByInherits(QStringLiteral("PMReference"));
}

void PMModelEditor::slotSelectTablesDerived()
{
    getDDiagram()->doSelectByInherits(QStringLiteral("PMTableDerived"));
}

void PMModelEditor::slotSelectInherits()
{
    getDDiagram()->doSelectByInherits(QStringLiteral("PMInherit"));
}

void PMModelEditor::slotHideTables(bool hide)
{
    getDDiagram()->doHideByInherits(QStringLiteral("PMTableNormal"), hide);
}

void PMModelEditor::slotHideViews(bool hide)
{
    getDDiagram()->doHideByInherits(QStringLiteral("PMView"), hide);
}

void PMModelEditor::slotHideReferences(bool hide)
{
    getDDiagram()->doHideByInherits(QStringLiteral("PMReference"), hide);
}

void PMModelEditor::slotHideTablesDerived(bool hide)
{
    getDDiagram()->doHideByInherits(QStringLiteral("PMTableDerived"), hide);
}

void PMModelEditor::slotHideInherits(bool hide)
{
    getDDiagram()->doHideByInherits(QStringLiteral("PMInherit"), hide);
}
