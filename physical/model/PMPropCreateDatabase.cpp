/*
 * Shows a model's script options as a grid of labels and check boxes. The constructor fills the
 * boxes from the model, and nothing goes back until slotApply runs. The column widths are kept in
 * the settings from one use to the next.
 */
#include "PMPropCreateDatabase.h"

#include "FGWSettings.h"
#include "PMModel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each column has its own key, for example one ending in "Col0/Width" for the first.
QString widthKey(int col)
{
    return QStringLiteral("/Farrowgate/PMPropCreateDatabase/Col%1/Width").arg(col);
}

} // namespace

PMPropCreateDatabase::PMPropCreateDatabase(QWidget* parent, PMModel* m)
    : QWidget(parent)
    , model(m)
    , grid(new QTableWidget(3, 2, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    grid->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int row = 0;
    // Without comment support this row is left out and the next two move up to rows 0 and 1.
    if (model->getSupportsComments()) {
        boxComments = addRow(row++, tr("Store descriptions in database"), model->getScriptCreateComments(),
            tr("check this if you want the descriptions to be attached as comments to the database objects"));
    }
    boxScriptComments = addRow(row++, tr("Create script comments"), model->getScriptCreateScriptComments(),
        tr("check this if you want to have comments automatically added to\n"
           "the script - some data sources (i.e. DB2) do not accept comments"));
    boxForeignKeysOutside = addRow(row, tr("Include FK outside table definition"),
        (model->getCreateOption() & PMModel::createForeignKeysOutside) != 0,
        tr("Foreign Key definition should be created after table definition"));
    // Comes before the settings are read, because the fitted widths are the defaults for columns
    // with no stored width.
    grid->resizeColumnsToContents();
    FGWSettings settings;
    for (int col = 0; col < 2; ++col)
        grid->setColumnWidth(col, settings.value(widthKey(col), grid->columnWidth(col)).toInt());
}

// The grid is a child widget, deleted only by the base destructor, so its widths can still be read
// here.
PMPropCreateDatabase::~PMPropCreateDatabase()
{
    FGWSettings settings;
    for (int col = 0; col < 2; ++col)
        settings.setValue(widthKey(col), grid->columnWidth(col));
}

// The grid takes ownership of both the item and the box; the returned pointer is only for reading
// the state later.
QCheckBox* PMPropCreateDatabase::addRow(int row, const QString& label, bool on, const QString& tip)
{
    auto* name = new QTableWidgetItem(label);
    name->setToolTip(tip);
    grid->setItem(row, 0, name);
    auto* box = new QCheckBox(grid);
    box->setChecked(on);
    box->setToolTip(tip);
    grid->setCellWidget(row, 1, box);
    return box;
}

void PMPropCreateDatabase::slotApply()
{
    // Null when the constructor left the row out.
    if (boxComments)
        model->setScriptCreateComments(boxComments->isChecked());
    model->setScriptCreateScriptComments(boxScriptComments->isChecked());
    // Only the foreign key bit changes; the other bits of the option go back as they were.
    unsigned int option = model->getCreateOption();
    if (boxForeignKeysOutside->isChecked())
        option |= PMModel::createForeignKeysOutside;
    else
        option &= ~unsigned(PMModel::createForeignKeysOutside);
    model->setCreateOption(option);
}
