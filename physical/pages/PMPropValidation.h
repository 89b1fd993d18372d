// The "Validation" tab of the physical model's property dialog: the model's validation rules with
// their severities, and a choice of level that replaces every rule by that level's presets. The
// page works on the model's rule list at once (its apply does nothing); every change marks the
// model modified, so that the new severities are saved with it. It keeps the rules as they were
// when it was made, and cancelling the dialog puts them back.
#pragma once

#include "FGWPropWidget.h"

#include "FGWProperty.h"

#include <QList>
#include <QPointer>

class FGWProperties;
class PMModel;
class QComboBox;
class QGridLayout;
class QVBoxLayout;

class PMPropValidation : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropValidation(PMModel* model, QWidget* parent = nullptr);

    QComboBox* getLevelBox() const { return comboLevel; }
    FGWProperties* getRuleGrid() const { return properties; }

public slots:
    void slotApply() override;
    // Puts back the rules as they were when the page was made, when they changed.
    void slotCancel() override;
    // "Low", "Medium" or "High" replaces the rules by that level's presets; any other text
    // (the empty entry) changes nothing.
    virtual void slotLevelChanged(const QString& stringLevel);

private:
    void doNewRuleGrid();

    QPointer<PMModel> model;
    QVBoxLayout* layoutVertical;
    QGridLayout* layoutLevel;
    QComboBox* comboLevel;
    FGWProperties* properties = nullptr;
    // The rules as they were, and whether the page has changed them.
    QList<FGWProperty> listBefore;
    bool bChanged = false;
};
