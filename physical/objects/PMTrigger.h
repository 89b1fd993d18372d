// A stored trigger of a physical model: a routine (PMRoutine) whose rules and page say
// "Trigger". The dialects derive their trigger class from it and write its SQL.
#pragma once

#include "PMRoutine.h"

class PMTrigger : public PMRoutine
{
    Q_OBJECT

public:
    PMTrigger(PMModel* model, const char* name);
    ~PMTrigger() override;

    // A new property dialog of the trigger (PMPropTrigger); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The table the trigger fires on, as the dialect knows it: here the name after the first ON of
    // the definition's head (getTableNameOf), empty when it has none.
    virtual QString getTableName() const;
    // The name that follows the first keyword ON in the head of a trigger's definition (before its
    // AS, BEGIN or DECLARE), outside texts, quoted names and comments, as it stands there
    // (SCHEMA.TABLE with its quotes); empty when there is none. "BEFORE INSERT ON hr.emp FOR EACH
    // ROW ..." and "CREATE TRIGGER t ON [dbo].[orders] AFTER INSERT AS ..." both name their table.
    static QString getTableNameOf(const QString& definition);

    // The seven rule presets of triggers for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
};
