/*
 * Adds a type column to the base grid by extending both directions of its row transfer, each after
 * the base has handled its own columns.
 */
#include "PMPropRules.h"

#include "PMModel.h"
#include "PMRule.h"

#include <QTableWidget>

PMPropRules::PMPropRules(PMModel* m, QWidget* parent)
    : PMPropObjectGrid(
        m, QStringLiteral("PMRule"), [](PMModel* model) { return model->getNewRule(); }, parent)
{
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Type")));
    setButtonsVisible(buttonUpRow | buttonDownRow, false);
    // The fill waits for this constructor: during the base constructor a virtual call would not
    // reach this class's doRowSet.
    doTableSet();
}

void PMPropRules::doRowSet(int row, MVCModel* object)
{
    PMPropObjectGrid::doRowSet(row, object);
    auto* rule = qobject_cast<PMRule*>(object);
    table->setItem(
        row, 2, new QTableWidgetItem(rule ? QString::number(int(rule->getRuleType())) : QString()));
}

void PMPropRules::doRowGet(int row, MVCModel* object)
{
    PMPropObjectGrid::doRowGet(row, object);
    auto* rule = qobject_cast<PMRule*>(object);
    QTableWidgetItem* item = table->item(row, 2);
    // A cell holding " 7 " is stored as type 7, with no check against the named types.
    if (rule && item)
        rule->setRuleType(PMRule::enumRuleTypes(item->text().trimmed().toInt(nullptr, 10)));
}
