/*
 * Passes column and parent on to the generic column dialog.
 */
#include "MYPropColumn.h"

#include "MYColumn.h"

MYPropColumn::MYPropColumn(MYColumn* column, QWidget* parent)
    : PMPropColumn(column, parent)
{ }
