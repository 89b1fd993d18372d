// The "Options" page of a PostgreSQL index: a Property/Value grid with its Unique flag and its
// access method (an editable drop-down offering BTREE, HASH and RTREE; any other text, such as a
// lower-case name read from the catalog, is shown and kept as it stands). The index is written only
// in slotApply: the flag, then the method with surrounding blanks removed (empty: no USING clause).
// The grid's column widths are kept under this page's class name.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWPropGrid;
class PGIndex;
class QCheckBox;
class QComboBox;

class PGPropIndexOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PGPropIndexOptions(PGIndex* index, QWidget* parent = nullptr);

    FGWPropGrid* getGrid() const { return grid; }
    QCheckBox* getUnique() const { return checkUnique; }
    QComboBox* getAccessMethod() const { return comboMethod; }

public slots:
    void slotApply() override;

private:
    QPointer<PGIndex> index;
    FGWPropGrid* grid;
    QCheckBox* checkUnique;
    QComboBox* comboMethod;
};
