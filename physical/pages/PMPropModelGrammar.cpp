/*
 * Shows what a model's grammar offers on two pages, one of feature boxes and one with a table of
 * data types. Each page builds its widgets once and fills them through doRefresh, first from its
 * own constructor. PMPropModelGrammar::doRefresh passes a later call on to both, so the contents
 * can be read again from the model at any time without rebuilding the tab.
 */
#include "PMPropModelGrammar.h"

#include "FGWRichTextDelegate.h"
#include "PMDataType.h"
#include "PMModel.h"
#include "PMPropCheckGroup.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

PMPropModelFeatures::PMPropModelFeatures(PMModel* m, QWidget* parent)
    : QWidget(parent)
    , model(m)
{
    const QString alias = model->getAliasSequence();
    // The labels must keep the order of the supports array in doRefresh, since only the position
    // links a box to its answer.
    boxes = PMPropCheckGroup::doBuild(this, QString(),
        {alias.isNull() ? tr("Sequences") : alias, tr("Procedures"), tr("Functions"), tr("Triggers"), tr("Domains"),
            tr("Inheritance"), tr("Views"), tr("References"), tr("Comments")});
    // During construction this runs the version of this class, even if a subclass overrides
    // doRefresh.
    doRefresh();
}

void PMPropModelFeatures::doRefresh()
{
    // Entry 4, for example, is domains and sets the fifth box. The loop counts boxes and not
    // entries, so a new label needs its entry here at the same place.
    const bool supports[] = {model->getSupportsSequences(), model->getSupportsProcedures(),
        model->getSupportsFunctions(), model->getSupportsTriggers(), model->getSupportsDomains(),
        model->getSupportsInheritance(), model->getSupportsViews(), model->getSupportsReferences(),
        model->getSupportsComments()};
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(supports[i]);
}

PMPropModelDataTypes::PMPropModelDataTypes(PMModel* m, QWidget* parent)
    : QWidget(parent)
    , model(m)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    table = new QTableWidget(0, 3, this);
    table->setHorizontalHeaderLabels({tr("Name"), tr("Syntax"), tr("Description")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate; the table is passed as its parent so that it
    // is deleted with the table.
    table->setItemDelegateForColumn(2, new FGWRichTextDelegate(table));
    table->setWordWrap(true);
    layout->addWidget(table);
    doRefresh();
}

void PMPropModelDataTypes::doRefresh()
{
    const QList<PMDataType*> types = model->getDataTypes();
    // setItem needs an existing row, so the count is set first. On a refresh this also drops
    // surplus rows, and setItem replaces the old items.
    table->setRowCount(int(types.size()));
    for (int i = 0; i < types.size(); ++i) {
        const PMDataType* type = types.at(i);
        // value(0) gives an empty text for a type without names, where at(0) would fail.
        table->setItem(i, 0, new QTableWidgetItem(type->listNames.value(0)));
        table->setItem(i, 1, new QTableWidgetItem(type->stringSyntax));
        table->setItem(i, 2, new QTableWidgetItem(type->stringDescription));
    }
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
    // 320 is a lower limit: a width of 100 grows to 320, one of 450 stays.
    table->setColumnWidth(2, std::max(table->columnWidth(2), 320));
    // This comes last because the height of wrapped text depends on the column widths set above.
    table->resizeRowsToContents();
}

PMPropModelGrammar::PMPropModelGrammar(PMModel* model, QWidget* parent)
    : QTabWidget(parent)
    , features(new PMPropModelFeatures(model, this))
    , dataTypes(new PMPropModelDataTypes(model, this))
{
    addTab(features, tr("Features"));
    addTab(dataTypes, tr("Data Types"));
    // Disabling the page disables its boxes with it. The data types page stays enabled, so its
    // table can still be scrolled.
    features->setEnabled(false);
}

PMPropModelFeatures* PMPropModelGrammar::getFeatures()
{
    return features;
}

PMPropModelDataTypes* PMPropModelGrammar::getDataTypes()
{
    return dataTypes;
}

void PMPropModelGrammar::doRefresh()
{
    features->doRefresh();
    dataTypes->doRefresh();
}
