/*
 * Fills grid cells from an object's stored values; nothing here writes to the object.
 */
#include "PMPropCells.h"

#include "FGWPropGrid.h"
#include "MVCModel.h"
#include "MVCPropTable.h"

#include <QCheckBox>

// Both out pointers must be valid; they receive the check boxes, from which the caller reads the
// switches later.
void PMPropCells::setScriptRows(
    FGWPropGrid* grid, int row, MVCModel* object, QCheckBox** create, QCheckBox** drop)
{
    *create
        = grid->setCheckRow(row, QObject::tr("Create SQL - Include Create"), object->getIsCreateSQLCreate(),
            QObject::tr("Include CREATE statement when generating create script."));
    *drop = grid->setCheckRow(row + 1, QObject::tr("Create SQL - Include Drop"), object->getIsCreateSQLDrop(),
        QObject::tr("Include DROP statement when generating create script."));
}

QComboBox* PMPropCells::setStoredComboCell(
    MVCPropTable* grid, int row, int column, const QString& stored, const QStringList& choices)
{
    QStringList items = choices;
    int current = stored.isEmpty() ? int(items.indexOf(QString())) : int(items.indexOf(stored));
    // With choices "a" and "b", a stored "x" gives "x", "a", "b" with entry 0 selected.
    if (current < 0) {
        items.prepend(stored);
        current = 0;
    }
    return grid->setComboCell(row, column, items, current);
}
