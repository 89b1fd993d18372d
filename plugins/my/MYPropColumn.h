// The property dialog of a MySQL column: the physical model's column dialog as it stands. What
// makes it MySQL's is its Checks tab, which the dialog asks of the column (MYPropColumnChecks with
// the unsigned, zero fill, binary and auto increment flags).
#pragma once

#include "PMPropColumn.h"

class MYColumn;

class MYPropColumn : public PMPropColumn
{
    Q_OBJECT
public:
    MYPropColumn(MYColumn* column, QWidget* parent = nullptr);
};
