// What the physical model's pages put into their grids besides text: the two script switches of
// an object as rows of a Property/Value grid, and the drop-down cells of the object grids, which
// show the object's stored value even when it is not among the choices, so that a cell the user
// leaves alone gives back what the object holds.
#pragma once

#include <QStringList>

class FGWPropGrid;
class MVCModel;
class MVCPropTable;
class QCheckBox;
class QComboBox;

namespace PMPropCells {

// Puts the object's "Create SQL - Include Create" and "Create SQL - Include Drop" switches into
// `row` and the row after it.
void setScriptRows(FGWPropGrid* grid, int row, MVCModel* object, QCheckBox** create, QCheckBox** drop);

// A drop-down cell of `choices` holding `stored`: selected among the choices when it is one of
// them, else shown as an entry of its own before them (an empty value too, when the choices
// start with no empty entry). Picking an entry writes the row back.
QComboBox* setStoredComboCell(
    MVCPropTable* grid, int row, int column, const QString& stored, const QStringList& choices);

} // namespace PMPropCells
