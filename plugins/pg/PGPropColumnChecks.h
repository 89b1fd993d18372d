// The "Checks" page of a PostgreSQL column: the generic column checks and, below them, how the
// column gets its values: "Identity" (empty, ALWAYS or BY DEFAULT), "Identity Options" (the
// options of the identity's sequence, "START WITH 100 INCREMENT BY 5"), "Generated" (the
// expression of a generated column) and "Stored". The column is written only in slotApply: the
// generic rows, then these four.
#pragma once

#include "PMPropColumnChecks.h"

#include <QPointer>

class PGColumn;
class QCheckBox;
class QComboBox;
class QLineEdit;

class PGPropColumnChecks : public PMPropColumnChecks
{
    Q_OBJECT
public:
    PGPropColumnChecks(PGColumn* column, QWidget* parent);

    QComboBox* getIdentity() const { return comboIdentity; }
    QLineEdit* getIdentityOptions() const { return lineIdentityOptions; }
    QLineEdit* getGenerated() const { return lineGenerated; }
    QCheckBox* getStored() const { return checkStored; }

public slots:
    void slotApply() override;

private:
    QPointer<PGColumn> column;
    QComboBox* comboIdentity;
    QLineEdit* lineIdentityOptions;
    QLineEdit* lineGenerated;
    QCheckBox* checkStored;
};
