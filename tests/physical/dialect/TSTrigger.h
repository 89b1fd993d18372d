// A trigger of the test dialect: its definition is its create statement; the table it fires on is
// set by the tests (not kept in the file).
#pragma once

#include "PMTrigger.h"

class TSTrigger : public PMTrigger
{
    Q_OBJECT
public:
    explicit TSTrigger(PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    QString getTableName() const override { return tableName; }
    void setTableName(const QString& name) { tableName = name; }

private:
    QString tableName;
};
