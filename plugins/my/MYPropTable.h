// The property dialog of a MySQL table: the physical model's normal-table dialog as it stands.
// Its Options tab comes from the table (MYPropTableOptions with the MySQL table options).
#pragma once

#include "PMPropTable.h"

class MYTable;

class MYPropTable : public PMPropTableNormal
{
    Q_OBJECT
public:
    MYPropTable(MYTable* table, QWidget* parent = nullptr);
};
