// The "Indexes" tab of a table's dialog: the table's indexes with their name and whether they are
// unique. New makes an index and opens its dialog (the index stays only when that is accepted);
// Delete takes an index's row out. Like every grid, the page writes its rows and deletes indexes
// when it is applied; Cancel deletes the indexes that New made.
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PMTableBase;

class PMPropIndexes : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropIndexes(PMTableBase* table, QWidget* parent = nullptr);

    // The grid page at tab `index` of the tab widget that holds `page`, when that tab is titled
    // `title`; null (with a diagnostic) when there is no such tab.
    static MVCPropTable* getTabGrid(QWidget* page, int index, const QString& title);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PMTableBase> owner;
};
