/*
 * Edits the model's validation list in place, through a grid that is rebuilt when the list is
 * replaced. The constructor copies the list; a change in the grid or a picked level sets bChanged,
 * and slotCancel uses the copy only if that flag is set. Replacing the list follows one order in
 * both slots: delete the grid, clear and refill the list, then make a new grid.
 */
#include "PMPropValidation.h"

#include "FGWProperties.h"
#include "FGWProperty.h"
#include "PMModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

PMPropValidation::PMPropValidation(PMModel* m, QWidget* parent)
    : FGWPropWidget(parent)
    , model(m)
{
    if (model) {
        // Copies of the properties rather than pointers: the model's own entries may be edited or
        // cleared before slotCancel needs the old values.
        for (const FGWProperty* property : *model->getValidationList())
            listBefore.append(*property);
    }
    // Room for the rule texts and their severities.
    setMinimumSize(560, 440);
    layoutVertical = new QVBoxLayout(this);
    layoutVertical->setContentsMargins(10, 10, 10, 10);
    layoutVertical->setSpacing(10);
    layoutLevel = new QGridLayout;
    layoutVertical->addLayout(layoutLevel);
    layoutLevel->setColumnStretch(2, 10);
    auto* label = new QLabel(tr("Level"), this);
    layoutLevel->addWidget(label, 0, 0);
    comboLevel = new QComboBox(this);
    comboLevel->setObjectName(QStringLiteral("Level"));
    comboLevel->addItem(QString());
    comboLevel->addItem(tr("Low"), QStringLiteral("Low"));
    comboLevel->addItem(tr("Medium"), QStringLiteral("Medium"));
    comboLevel->addItem(tr("High"), QStringLiteral("High"));
    comboLevel->setToolTip(tr("select a validation level and then customize as required"));
    comboLevel->setMinimumContentsLength(10);
    label->setBuddy(comboLevel);
    layoutLevel->addWidget(comboLevel, 0, 1);
    // The activated signal comes from a user's choice, so setting the box from code replaces no
    // rules. The item data carries the untranslated key, so the comparison in slotLevelChanged
    // works in every language; the empty entry has no data and gives an empty string.
    connect(comboLevel, &QComboBox::activated, this,
        [this](int index) { slotLevelChanged(comboLevel->itemData(index).toString()); });
    doNewRuleGrid();
}

void PMPropValidation::doNewRuleGrid()
{
    properties = new FGWProperties(model ? model->getValidationList() : nullptr, this);
    // The severities are saved with the model: a change marks it modified.
    connect(properties, &FGWProperties::signalChanged, this, [this] {
        bChanged = true;
        if (model)
            model->setModified(true);
    });
    // Deleting an old grid takes it out of the layout, so a new one added at the end lands in the
    // same place, below the level row.
    layoutVertical->addWidget(properties, 1);
}

void PMPropValidation::slotApply()
{ }

void PMPropValidation::slotCancel()
{
    if (!bChanged || !model)
        return;
    // A second cancel then finds nothing to do. The copy in listBefore is kept, so a later change
    // can be undone as well.
    bChanged = false;
    // The grid shows the rules about to go: it goes first.
    delete properties;
    properties = nullptr;
    model->doClearValidationList();
    for (const FGWProperty& property : std::as_const(listBefore))
        model->getValidationList()->push_back(new FGWProperty(property));
    doNewRuleGrid();
}

void PMPropValidation::slotLevelChanged(const QString& stringLevel)
{
    MVCModel::enumValidationLevels level;
    // Unknown text returns from this chain before the grid or the list is touched.
    if (stringLevel == QLatin1String("Low"))
        level = MVCModel::validationLevelLow;
    else if (stringLevel == QLatin1String("Medium"))
        level = MVCModel::validationLevelMedium;
    else if (stringLevel == QLatin1String("High"))
        level = MVCModel::validationLevelHigh;
    else
        return;
    if (!model)
        return;
    delete properties;
    properties = nullptr;
    bChanged = true;
    model->doClearValidationList();
    model->getValidations(level);
    model->setModified(true);
    doNewRuleGrid();
    // The page is normally on screen already when a level is picked, so the new grid is shown
    // explicitly.
    properties->show();
}
