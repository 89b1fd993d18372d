// The "Options" tab of a SQL Server table's dialog: the table's two script switches and the
// filegroups of its data ("ON") and of its text, ntext and image columns ("TEXTIMAGE_ON"), each
// an editable choice of an empty text and "DEFAULT". Applying writes the switches and both
// filegroups, trimmed.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWPropGrid;
class MSSTable;
class QCheckBox;
class QComboBox;

class MSSPropTableOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    MSSPropTableOptions(MSSTable* table, QWidget* parent);

    FGWPropGrid* getGrid() const { return grid; }
    QCheckBox* getCreate() const { return checkCreate; }
    QCheckBox* getDrop() const { return checkDrop; }
    QComboBox* getOn() const { return comboOn; }
    QComboBox* getTextImageOn() const { return comboTextImageOn; }

public slots:
    void slotApply() override;

private:
    QPointer<MSSTable> table;
    FGWPropGrid* grid;
    QCheckBox* checkCreate = nullptr;
    QCheckBox* checkDrop = nullptr;
    QComboBox* comboOn;
    QComboBox* comboTextImageOn;
};
