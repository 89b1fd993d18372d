/*
 * Loads an object's two script flags into check boxes and writes them back on apply. All of this
 * happens in PMPropObjectOptions through the MVCModel interface, so the subclasses for the five
 * kinds only pass their object up.
 */
#include "PMPropObjectOptions.h"

#include "FGWPropGrid.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMSequence.h"
#include "PMTrigger.h"

#include <QCheckBox>

PMPropObjectOptions::PMPropObjectOptions(MVCModel* o, QWidget* parent)
    : FGWPropWidget(parent)
    , object(o)
    , grid(new FGWPropGrid(2, this))
{
    // setCheckRow returns the box it placed, which is kept because slotApply reads its state.
    checkCreate = grid->setCheckRow(0, tr("Create SQL - Include Create"), object->getIsCreateSQLCreate(),
        tr("Include CREATE statement when generating create script."));
    checkDrop = grid->setCheckRow(1, tr("Create SQL - Include Drop"), object->getIsCreateSQLDrop(),
        tr("Include DROP statement when generating create script."));
}

void PMPropObjectOptions::slotApply()
{
    // Both flags are written, even when the user changed neither.
    object->setCreateSQLCreate(checkCreate->isChecked());
    object->setCreateSQLDrop(checkDrop->isChecked());
}

// Passing the domain up as an MVCModel needs its full class definition, which is why the header of
// each kind is included above.
PMPropDomainOptions::PMPropDomainOptions(PMDomain* domain, QWidget* parent)
    : PMPropObjectOptions(domain, parent)
{ }

PMPropProcedureOptions::PMPropProcedureOptions(PMProcedure* procedure, QWidget* parent)
    : PMPropObjectOptions(procedure, parent)
{ }

PMPropFunctionOptions::PMPropFunctionOptions(PMFunction* function, QWidget* parent)
    : PMPropObjectOptions(function, parent)
{ }

PMPropTriggerOptions::PMPropTriggerOptions(PMTrigger* trigger, QWidget* parent)
    : PMPropObjectOptions(trigger, parent)
{ }

PMPropSequenceOptions::PMPropSequenceOptions(PMSequence* sequence, QWidget* parent)
    : PMPropObjectOptions(sequence, parent)
{ }
