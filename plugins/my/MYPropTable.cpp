/*
 * Passes table and parent on to the generic table dialog.
 */
#include "MYPropTable.h"

#include "MYTable.h"

MYPropTable::MYPropTable(MYTable* table, QWidget* parent)
    : PMPropTableNormal(table, parent)
{ }
