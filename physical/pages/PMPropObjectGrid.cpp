/*
 * Runs a grid of names for one class of model objects. The class name tells MVCPropTable which
 * objects to list and the factory makes new ones; the two subclasses here supply just these
 * arguments.
 */
#include "PMPropObjectGrid.h"

#include "PMModel.h"
#include "PMProcedure.h"
#include "PMSequence.h"

#include <QHeaderView>
#include <QTableWidget>

PMPropObjectGrid::PMPropObjectGrid(PMModel* m, const QString& childClass, Factory f, QWidget* parent)
    : MVCPropTable(m, childClass, parent, false)
    , model(m)
    , factory(std::move(f))
{
    table->setColumnCount(2);
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Name")));
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A subclass is not yet constructed at this point, so its own doRowSet is not reached and any
    // further columns must be filled afterwards.
    doTableSet();
}

void PMPropObjectGrid::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    table->setItem(row, 1, new QTableWidgetItem(object ? object->getName() : QString()));
}

void PMPropObjectGrid::doRowGet(int row, MVCModel* object)
{
    if (QTableWidgetItem* item = table->item(row, 1))
        object->setName(item->text().trimmed());
}

void PMPropObjectGrid::slotNew()
{
    // A null model, an empty factory and a factory that returns null all end without a dialog or a
    // row.
    MVCModel* object = model && factory ? factory(model) : nullptr;
    if (!object)
        return;
    object->slotProperties(this);
    // Added after the dialog, so the row shows the name entered there.
    doRowAppend(object, true);
}

PMPropProcedures::PMPropProcedures(PMModel* m, QWidget* parent)
    : PMPropObjectGrid(
        m, QStringLiteral("PMProcedure"), [](PMModel* model) { return model->getNewProcedure(); }, parent)
{ }

PMPropSequences::PMPropSequences(PMModel* m, QWidget* parent)
    : PMPropObjectGrid(
        m, QStringLiteral("PMSequence"), [](PMModel* model) { return model->getNewSequence(); }, parent)
{ }
