// The "Options" page of a MySQL index: the generic rows (Unique, and whether the script creates
// and drops the index) with "FullText" below "Unique". The index is written only in slotApply.
#pragma once

#include "PMPropIndexOptions.h"

#include <QPointer>

class MYIndex;
class QCheckBox;

class MYPropIndexOptions : public PMPropIndexOptions
{
    Q_OBJECT
public:
    MYPropIndexOptions(MYIndex* index, QWidget* parent = nullptr);

    QCheckBox* getFullText() const { return checkFullText; }

public slots:
    void slotApply() override;

private:
    QPointer<MYIndex> index;
    QCheckBox* checkFullText;
};
