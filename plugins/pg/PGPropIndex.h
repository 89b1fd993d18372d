// The property dialog of a PostgreSQL index, titled "Index (name)": the tabs "General" (name, code
// and comment), "Columns" (PGPropIndexColumns), "Options" (unique and access method,
// PGPropIndexOptions) and "Used By" (the keys tied to the index). slotApply (OK) applies General,
// Columns and Options in this order; Used By edits nothing.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropModelViewList;
class MVCPropName;
class PGIndex;
class PGPropIndexColumns;
class PGPropIndexOptions;

class PGPropIndex : public PMPropObjectPage
{
    Q_OBJECT
public:
    PGPropIndex(PGIndex* index, QWidget* parent = nullptr);

    MVCPropName* getGeneralPage() const { return pageGeneral; }
    PGPropIndexColumns* getColumnsPage() const { return pageColumns; }
    PGPropIndexOptions* getOptionsPage() const { return pageOptions; }
    MVCPropModelViewList* getUsedByPage() const { return pageUsedBy; }

public slots:
    void slotApply() override;

private:
    QPointer<PGIndex> index;
    MVCPropName* pageGeneral;
    PGPropIndexColumns* pageColumns;
    PGPropIndexOptions* pageOptions;
    MVCPropModelViewList* pageUsedBy;
};
