/*
 * Binds check boxes to bits of a model's create options. PMPropModelPrefPage does the loading and
 * the applying, while its three subclasses merely hand it rows of a label and a bit.
 * PMPropModelPreferences holds one page of each kind as a tab and passes apply on to all three.
 */
#include "PMPropModelPreferences.h"

#include "PMModel.h"
#include "PMPropCheckGroup.h"

#include <QCheckBox>

PMPropModelPrefPage::PMPropModelPrefPage(
    PMModel* m, QWidget* parent, const QList<QPair<QString, unsigned int>>& rows)
    : FGWPropWidget(parent)
    , model(m)
{
    QStringList labels;
    for (const auto& row : rows) {
        // Both lists grow in step, so boxes.at(i) and bits.at(i) belong to the same row.
        labels << row.first;
        bits << row.second;
    }
    boxes = PMPropCheckGroup::doBuild(this, QString(), labels);
    // A box is ticked when its bit is set: with options of 6, bit 4 is ticked and bit 1 is not.
    const unsigned int options = model->getCreateOption();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked((options & bits.at(i)) != 0);
}

void PMPropModelPrefPage::slotApply()
{
    // Every box is written, changed or not; option bits without a box on the page are not passed
    // at all.
    for (int i = 0; i < boxes.size(); ++i)
        model->setCreateOption(boxes.at(i)->isChecked(), bits.at(i));
}

PMPropModelPrefTable::PMPropModelPrefTable(PMModel* model, QWidget* parent)
    : PMPropModelPrefPage(model, parent,
        {{tr("Compact primary keys when generate SQL"), PMModel::createCompactPrimaryKeys},
            {tr("Compact unique keys when generate SQL"), PMModel::createCompactUniqueKeys},
            {tr("Compact foreign keys when generate SQL"), PMModel::createCompactForeignKeys}})
{ }

PMPropModelPrefView::PMPropModelPrefView(PMModel* model, QWidget* parent)
    : PMPropModelPrefPage(model, parent, {{tr("Parse Definition"), PMModel::createParseDefinition}})
{ }

PMPropModelPrefKey::PMPropModelPrefKey(PMModel* model, QWidget* parent)
    : PMPropModelPrefPage(
        model, parent, {{tr("Auto generate indexes for Primary Keys"), PMModel::createIndexesForPrimaryKeys}})
{ }

PMPropModelPreferences::PMPropModelPreferences(PMModel* model, QWidget* parent)
    : QTabWidget(parent)
    , table(new PMPropModelPrefTable(model, this))
    , view(new PMPropModelPrefView(model, this))
    , key(new PMPropModelPrefKey(model, this))
{
    addTab(table, tr("Table"));
    addTab(view, tr("View"));
    addTab(key, tr("Key"));
}

void PMPropModelPreferences::slotApply()
{
    table->slotApply();
    view->slotApply();
    key->slotApply();
}
