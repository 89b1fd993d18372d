// The property dialog of a MySQL index: the physical model's index dialog ("General", "Columns",
// "Options", "Preview", "Notes", "Rules", "Used By") with the MySQL Columns page
// (MYPropIndexColumns: columns with their prefix lengths) and Options page (MYPropIndexOptions:
// unique, full text and the script switches).
#pragma once

#include "PMPropIndex.h"

class MYIndex;
class MYPropIndexColumns;
class MYPropIndexOptions;

class MYPropIndex : public PMPropIndex
{
    Q_OBJECT
public:
    MYPropIndex(MYIndex* index, QWidget* parent = nullptr);

    MYPropIndexColumns* getColumnsPage() const;
    MYPropIndexOptions* getOptionsPage() const;
};
