// The property dialog of a PostgreSQL trigger: the generic trigger dialog with a "Table" page
// after "Definition", on which the user picks the table the trigger fires on from the model's
// tables (the name that DROP TRIGGER ... ON writes). The trigger is written only in slotApply,
// after the generic pages.
#pragma once

#include "PMPropRoutine.h"

#include <QPointer>

class FGWPropGrid;
class PGTrigger;
class QComboBox;

class PGPropTriggerTable : public FGWPropWidget
{
    Q_OBJECT
public:
    PGPropTriggerTable(PGTrigger* trigger, QWidget* parent = nullptr);

    // The model's tables by name, sorted, after an empty entry; the trigger's table is current
    // (and listed even when the model no longer holds it).
    QComboBox* getTable() const { return comboTable; }

public slots:
    void slotApply() override;

private:
    QPointer<PGTrigger> trigger;
    FGWPropGrid* grid;
    QComboBox* comboTable;
};

class PGPropTrigger : public PMPropTrigger
{
    Q_OBJECT
public:
    PGPropTrigger(PGTrigger* trigger, QWidget* parent = nullptr);

    PGPropTriggerTable* getTablePage() const { return pageTable; }

public slots:
    void slotApply() override;

private:
    PGPropTriggerTable* pageTable;
};
