// The "Checks" tab of a column's dialog: a Property/Value grid of the column's key flags (shown,
// not changed here), mandatory flag, default (a dialect keyword or any text), minimum, maximum,
// format, unit, case forcing, modify restriction and hidden flag. Applying writes every row back,
// texts trimmed. A dialect's column may offer a Checks page of its own instead
// (PMColumn::getColumnCheckWidget), which may derive from this one and add rows after the last
// (the protected constructor).
#pragma once

#include "FGWPropWidget.h"

class FGWPropGrid;
class PMColumn;
class PMModel;
class QCheckBox;
class QComboBox;
class QLineEdit;

class PMPropColumnChecks : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropColumnChecks(PMColumn* column, QWidget* parent);

    FGWPropGrid* getGrid() const { return grid; }
    QComboBox* getDefault() const { return comboDefault; }

    // The Default row's items: the empty text, then the dialect's default keywords of `model`
    // (none when null) in ascending character-code order, duplicates kept.
    static QStringList getDefaultItems(PMModel* model);

public slots:
    void slotApply() override;

protected:
    // The page with `extraRows` more rows after the generic ones, which start at getExtraRow().
    PMPropColumnChecks(PMColumn* column, QWidget* parent, int extraRows);
    static constexpr int getExtraRow() { return 12; }

private:
    PMColumn* column;
    FGWPropGrid* grid;
    QCheckBox* checkPrimaryKey;
    QCheckBox* checkForeignKey;
    QCheckBox* checkMandatory;
    QComboBox* comboDefault;
    QLineEdit* lineMinimum;
    QLineEdit* lineMaximum;
    QLineEdit* lineFormat;
    QLineEdit* lineUnit;
    QCheckBox* checkUpperCase;
    QCheckBox* checkLowerCase;
    QCheckBox* checkRestrictModify;
    QCheckBox* checkHidden;
};
