// The "Checks" tab of a domain's dialog: a Property/Value grid of its default (a dialect keyword
// or any text), minimum, maximum, format, unit, mandatory flag, case forcing and modify
// restriction. Applying writes every row back, texts trimmed.
#pragma once

#include "FGWPropWidget.h"

class FGWPropGrid;
class PMDomain;
class QCheckBox;
class QComboBox;
class QLineEdit;

class PMPropDomainChecks : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropDomainChecks(PMDomain* domain, QWidget* parent);

    FGWPropGrid* getGrid() const { return grid; }
    QComboBox* getDefault() const { return comboDefault; }

public slots:
    void slotApply() override;

private:
    PMDomain* domain;
    FGWPropGrid* grid;
    QLineEdit* lineMinimum;
    QLineEdit* lineMaximum;
    QComboBox* comboDefault;
    QLineEdit* lineFormat;
    QLineEdit* lineUnit;
    QCheckBox* checkUpperCase;
    QCheckBox* checkLowerCase;
    QCheckBox* checkRestrictModify;
    QCheckBox* checkMandatory;
};
