/*
 * Builds the grid of MySQL table options from the table's values and writes them back on apply.
 * The constructor creates one editor per row and keeps a pointer to it; slotApply reads those same
 * editors, so an option needs its row, its pointer and its setter call together. Between the two
 * the table is left untouched, and edits live only in the editors.
 */
#include "MYPropTableOptions.h"

#include "FGWPropGrid.h"
#include "MYTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

MYPropTableOptions::MYPropTableOptions(MYTable* t, QWidget* parent)
    : PMPropTableOptions(t, parent)
    , table(t)
{
    FGWPropGrid* grid = getTableGrid();
    grid->show();
    // Rows are addressed by fixed numbers, 0 to 16, so the count must be set before they are
    // filled. A further option needs a higher count, and one put in the middle moves the numbers
    // of those after it.
    grid->setRowCount(17);
    // Puts an empty choice before the given ones, so that an option can be left unset: ROW FORMAT
    // offers "", DYNAMIC and STATIC. The lambda copies the grid pointer and is used only while the
    // page is built.
    auto combo = [grid](int row, const QString& label, const QStringList& choices, const QString& value,
                     const QString& tip) {
        return grid->setComboRow(row, label, QStringList(QString()) + choices, value, true, tip);
    };
    comboType = combo(0, tr("TYPE"), {"BDB", "HEAP", "InnoDB", "ISAM", "MyISAM"}, t->getType(),
        tr("table type;\nthe format of the table file... usually MyISAM\ngeneric ISAM has been deprecated "
           "and\nyou "
           "probably do not want to use HEAP"));
    lineAutoInc = grid->setLineRow(
        1, tr("AUTO INCREMENT"), t->getAutoInc(), tr("first value to use for an auto increment column"));
    lineAvgRowLength = grid->setLineRow(2, tr("AVG ROW LENGTH"), t->getAvgRowLength(),
        tr("average row length;\ncan improve performance on larger tables with\nvariable length rows"));
    checkChecksum = grid->setCheckRow(3, tr("CHECKSUM"), t->getChecksum(),
        tr("store a checksum in table;\ntrades a bit of speed for easier disaster recovery"));
    lineMaxRows = grid->setLineRow(4, tr("MAX ROWS"), t->getMaxRows(), tr("expected max rows"));
    lineMinRows = grid->setLineRow(5, tr("MIN ROWS"), t->getMinRows(), tr("expected min rows"));
    checkPackKeys = grid->setCheckRow(6, tr("PACK KEYS"), t->getPackKeys(),
        tr("pack keys;\nindex will use less disk but speed may be reduced"));
    linePassword
        = grid->setLineRow(7, tr("PASSWORD"), t->getPassword(), tr("encrypt table file with given password"));
    // Masks only what is displayed; text() still returns the real characters, which slotApply
    // passes to the table.
    linePassword->setEchoMode(QLineEdit::Password);
    checkDelayKeyWrite = grid->setCheckRow(8, tr("DELAY KEY WRITE"), t->getDelayKeyWrite(),
        tr("delay key write;\nkey write will not occur until table is closed"));
    comboRowFormat = combo(9, tr("ROW FORMAT"), {"DYNAMIC", "STATIC"}, t->getRowFormat(),
        tr("format of row data in table file"));
    comboRaidType = combo(10, tr("RAID TYPE"), {"1", "RAID0", "STRIPED"}, t->getRaidType(),
        tr("raid type;\nvery large table files can be split into chunks\nyou probably do not want to do ths "
           "but use "
           "STRIPED if you do"));
    lineRaidChunks = grid->setLineRow(11, tr("RAID CHUNKS"), t->getRaidChunks(),
        tr("raid chunks;\neach chunk is a numbered file in the data dir"));
    lineRaidChunkSize = grid->setLineRow(12, tr("RAID CHUNK SIZE"), t->getRaidChunkSize(),
        tr("raid chunk size;\nnumber of kilobytes for each chunk file"));
    lineDataDir = grid->setLineRow(13, tr("DATA DIRECTORY"), t->getDataDir(),
        tr("data directory;\nplace to keep the table file or chunk files"));
    lineIndexDir = grid->setLineRow(14, tr("INDEX DIRECTORY"), t->getIndexDir(),
        tr("index directory;\nplace to keep any index files for this table"));
    lineCharset = grid->setLineRow(15, tr("CHARACTER SET"), t->getCharset(),
        tr("default character set of the table's text columns"));
    lineCollation = grid->setLineRow(16, tr("COLLATE"), t->getCollation(),
        tr("default collation of the table's text columns"));
    // Done after the last row, so that the widths take all labels and values into account.
    grid->resizeColumnsToContents();
}

void MYPropTableOptions::slotApply()
{
    // The generic switches are applied first, and they are applied even when the table pointer has
    // become null and the options below are skipped.
    PMPropTableOptions::slotApply();
    if (!table)
        return;
    // The text is read rather than the index of the choice, because the drop-down is editable and
    // a typed value has no entry of its own; " InnoDB " is stored as "InnoDB". The same holds for
    // ROW FORMAT and RAID TYPE.
    table->setType(comboType->currentText().trimmed());
    table->setAutoInc(lineAutoInc->text());
    table->setAvgRowLength(lineAvgRowLength->text().trimmed());
    table->setChecksum(checkChecksum->isChecked());
    table->setMaxRows(lineMaxRows->text().trimmed());
    table->setMinRows(lineMinRows->text().trimmed());
    table->setPackKeys(checkPackKeys->isChecked());
    table->setPassword(linePassword->text().trimmed());
    table->setDelayKeyWrite(checkDelayKeyWrite->isChecked());
    table->setRowFormat(comboRowFormat->currentText().trimmed());
    table->setRaidType(comboRaidType->currentText().trimmed());
    table->setRaidChunks(lineRaidChunks->text().trimmed());
    table->setRaidChunkSize(lineRaidChunkSize->text().trimmed());
    table->setDataDir(lineDataDir->text().trimmed());
    table->setIndexDir(lineIndexDir->text().trimmed());
    table->setCharset(lineCharset->text().trimmed());
    table->setCollation(lineCollation->text().trimmed());
}
