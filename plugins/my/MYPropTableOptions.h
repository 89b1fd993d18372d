// The "Options" page of a MySQL table: the generic page (the script switches) with its table
// grid shown, holding the fifteen MySQL table options and the table's default character set and
// collation: TYPE, ROW FORMAT and RAID TYPE as editable drop-downs (a value outside the choices is
// shown and kept), the flags as check boxes, the password masked, the others as lines. The table is written only in slotApply: the generic
// switches, then every option, trimmed (AUTO INCREMENT as typed).
#pragma once

#include "PMPropTableOptions.h"

#include <QPointer>

class MYTable;
class QCheckBox;
class QComboBox;
class QLineEdit;

class MYPropTableOptions : public PMPropTableOptions
{
    Q_OBJECT
public:
    MYPropTableOptions(MYTable* table, QWidget* parent = nullptr);

    QComboBox* getType() const { return comboType; }
    QLineEdit* getAutoInc() const { return lineAutoInc; }
    QLineEdit* getMaxRows() const { return lineMaxRows; }
    QLineEdit* getPassword() const { return linePassword; }
    QCheckBox* getChecksum() const { return checkChecksum; }
    QLineEdit* getCharset() const { return lineCharset; }
    QLineEdit* getCollation() const { return lineCollation; }

public slots:
    void slotApply() override;

private:
    QPointer<MYTable> table;
    QComboBox* comboType;
    QLineEdit* lineAutoInc;
    QLineEdit* lineAvgRowLength;
    QCheckBox* checkChecksum;
    QLineEdit* lineMaxRows;
    QLineEdit* lineMinRows;
    QCheckBox* checkPackKeys;
    QLineEdit* linePassword;
    QCheckBox* checkDelayKeyWrite;
    QComboBox* comboRowFormat;
    QComboBox* comboRaidType;
    QLineEdit* lineRaidChunks;
    QLineEdit* lineRaidChunkSize;
    QLineEdit* lineDataDir;
    QLineEdit* lineIndexDir;
    QLineEdit* lineCharset;
    QLineEdit* lineCollation;
};
