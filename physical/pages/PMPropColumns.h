// The Columns tab of a table's dialog: one row per column, edited in place (name, code, domain,
// type, arguments, default, mandatory). A changed row is written into its column when the page is
// applied; New makes a column at once, whose row is written at once too (a key or an index made
// next lists it by the name typed), and which Cancel deletes again. A row takes its type from the
// Domain cell when the Type cell is empty, else its own type; columns the dialect has no use for
// (Domain, Length ...) are hidden but still written back. A stored type the grammar does not know
// shows as an extra Type entry of its own and is kept as it is. A column deleted goes out of the
// keys, indexes and foreign keys that name it when the page is applied; one of them left without
// columns goes with it.
#pragma once

#include "MVCPropTable.h"

#include <QStringList>

class PMModel;
class PMTableBase;

class PMPropColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropColumns(PMTableBase* table, QWidget* parent);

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
        colVector,
        colDefault,
        colMandatory
    };

public slots:
    // A new column of the dialect, named in its row; no dialog.
    void slotNew() override;
    // Takes the current row out; a column that keys, indexes or foreign keys name is taken out
    // only when the user says so, told what names it.
    void slotDelete() override;

protected:
    void doRowGet(int row, MVCModel* column) override;
    void doRowSet(int row, MVCModel* column) override;
    // The column goes out of the keys, indexes and foreign keys that name it, then goes itself.
    void doRowDelete(MVCModel* column) override;

private:
    PMModel* model;
    // The model's domains, taken once.
    QList<MVCModel*> listDomains;
    // The grammar's parsed types: an empty text first.
    QStringList listTypesParsed;
};
