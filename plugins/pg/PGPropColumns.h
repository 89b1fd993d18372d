// A grid of the columns of a PostgreSQL table (class PGColumn): name, code, domain (shown only),
// type, length, the two precisions, scale, default, and the Mandatory, Primary Key and Foreign Key
// marks ("*" when set; any text, blanks too, sets the flag). A changed row is written back when
// the page is applied: the texts trimmed, the type after its arguments so that the type with its
// arguments is rebuilt from the new ones. New makes a column, opens its dialog and keeps its row
// whatever the outcome (until the owning dialog is cancelled).
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PGTable;

class PGPropColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PGPropColumns(PGTable* table, QWidget* parent = nullptr);

    enum enumColumns
    {
        colName = 1,
        colCode,
        colDomain,
        colType,
        colLength,
        colPrecision1,
        colPrecision2,
        colScale,
        colDefault,
        colMandatory,
        colPrimaryKey,
        colForeignKey
    };

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PGTable> owner;
};
