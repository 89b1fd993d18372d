/*
 * Shows the rules linked to one object and lets the user pick more from the model. A rule enters
 * the table through the dialog of slotNew, is shown by doRowSet and is read back, with its edits,
 * by doRowGet. Both row methods use column 1 for the name and column 2 for the type, so they must
 * change together with the labels set in the constructor.
 */
#include "PMPropRulesUsed.h"

#include "FGWTabDialog.h"
#include "MVCObjectSelect.h"
#include "PMModel.h"
#include "PMRule.h"

#include <QIcon>
#include <QTableWidget>
#include <memory>

PMPropRulesUsed::PMPropRulesUsed(PMModel* m, MVCModel* o, QWidget* parent)
    : MVCPropTable(o, QStringLiteral("PMRule"), parent, true)
    , model(m)
{
    setColumnLabels({tr("Name"), tr("Type")});
    // The labels have to be set first, since Qt returns null for a header item that does not exist
    // yet.
    table->horizontalHeaderItem(2)->setToolTip(
        tr("0 Constraint, 1 Definition, 2 Fact, 3 Formula, 4 Requirement, 5 Validation"));
    // The order of the rules an object uses has no meaning.
    setButtonsVisible(buttonUpRow | buttonDownRow, false);
    doTableSet();
}

void PMPropRulesUsed::doRowSet(int row, MVCModel* m)
{
    MVCPropTable::doRowSet(row, m);
    auto* rule = qobject_cast<PMRule*>(m);
    if (!rule)
        return;
    setCellText(row, 1, rule->getName());
    setCellText(row, 2, QString::number(int(rule->getRuleType())));
}

void PMPropRulesUsed::doRowGet(int row, MVCModel* m)
{
    auto* rule = qobject_cast<PMRule*>(m);
    if (!rule)
        return;
    rule->setName(getCellText(row, 1).trimmed());
    // Text that is no number gives type 0.
    rule->setRuleType(PMRule::enumRuleTypes(getCellText(row, 2).trimmed().toInt()));
}

void PMPropRulesUsed::slotNew()
{
    // Without a model the dialog still opens, with an empty list.
    const std::list<MVCModel*> candidates
        = model ? model->getModels(QString(), QString(), QStringLiteral("PMRule"), -1) : std::list<MVCModel*>();
    auto dialog = std::make_unique<FGWTabDialog>(this, "SelectDataItem", true);
    QIcon icon(QStringLiteral(":/RowNew16x16.png"));
    dialog->setWindowIcon(icon.isNull() ? QIcon::fromTheme(QStringLiteral("list-add")) : icon);
    dialog->setWindowTitle(tr("Selection..."));
    dialog->setCancelButton();
    // The page is a child of the dialog, so the selection has to be read before the unique_ptr
    // destroys both on return.
    auto* select = new MVCObjectSelect(candidates, dialog.get());
    dialog->addTab(select, tr("Rules"));
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Linked when the page is applied.
    for (MVCModel* rule : select->getSelected())
        doRowAppend(rule, true);
}
