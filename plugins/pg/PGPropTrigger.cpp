/*
 * Adds a table chooser to the generic trigger dialog. The page collects the table names once, when
 * it is built, and writes the chosen one back in its own slotApply, which the dialog calls after
 * the generic apply.
 */
#include "PGPropTrigger.h"

#include "FGWPropGrid.h"
#include "PGTrigger.h"
#include "PMModel.h"
#include "PMPropDefinition.h"

#include <QComboBox>
#include <QTabWidget>

PGPropTriggerTable::PGPropTriggerTable(PGTrigger* t, QWidget* parent)
    : FGWPropWidget(parent)
    , trigger(t)
    , grid(new FGWPropGrid(1, this))
{
    QStringList names;
    if (PMModel* model = t->getModel()) {
        for (MVCModel* table : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), 1)) {
            if (!table->getName().isEmpty() && !names.contains(table->getName()))
                names << table->getName();
        }
    }
    // Without this entry the combo could not show a stored name that the model lacks. It is added
    // before the sort, so it takes its alphabetical place.
    if (!t->getTableName().isEmpty() && !names.contains(t->getTableName()))
        names << t->getTableName();
    names.sort(Qt::CaseInsensitive);
    names.prepend(QString());
    comboTable = grid->setComboRow(
        0, tr("Table"), names, t->getTableName(), false, tr("the table the trigger fires on"));
}

void PGPropTriggerTable::slotApply()
{
    if (trigger)
        trigger->setTableName(comboTable->currentText());
}

PGPropTrigger::PGPropTrigger(PGTrigger* trigger, QWidget* parent)
    : PMPropTrigger(trigger, parent)
    , pageTable(new PGPropTriggerTable(trigger, getTabWidget()))
{
    // indexOf gives -1 for a page that is not in the tab widget; the new tab would then go to
    // position 0.
    const int definition = getTabWidget()->indexOf(getDefinitionPage());
    getTabWidget()->insertTab(definition + 1, pageTable, tr("Table"));
}

void PGPropTrigger::slotApply()
{
    PMPropTrigger::slotApply();
    pageTable->slotApply();
}
