/*
 * Copies the model's script options into check boxes when the page is built and back into the
 * model in slotApply(), with nothing written in between.
 */
#include "PMPropCreateDatabase.h"

#include "FGWPropGrid.h"
#include "PMModel.h"

#include <QCheckBox>
#include <QLayout>

PMPropCreateDatabase::PMPropCreateDatabase(QWidget* parent, PMModel* m)
    : QWidget(parent)
    , model(m)
    , grid(new FGWPropGrid(3, this))
{
    layout()->setContentsMargins(0, 0, 0, 0);
    // The counter moves on only when a row is made, so without comment support the script comments
    // box takes row 0 and the foreign key box row 1.
    int row = 0;
    if (model->getSupportsComments()) {
        boxComments = grid->setCheckRow(row++, tr("Store descriptions in database"), model->getScriptCreateComments(),
            tr("check this if you want the descriptions to be attached as comments to the database objects"));
    }
    boxScriptComments = grid->setCheckRow(row++, tr("Create script comments"),
        model->getScriptCreateScriptComments(),
        tr("check this if you want to have comments automatically added to\n"
           "the script - some data sources (i.e. DB2) do not accept comments"));
    boxForeignKeysOutside = grid->setCheckRow(row, tr("Include FK outside table definition"),
        (model->getCreateOption() & PMModel::createForeignKeysOutside) != 0,
        tr("Foreign Key definition should be created after table definition"));
}

void PMPropCreateDatabase::slotApply()
{
    // A null box stands for a dialect without comments, whose stored option is then left as it
    // was.
    if (boxComments)
        model->setScriptCreateComments(boxComments->isChecked());
    model->setScriptCreateScriptComments(boxScriptComments->isChecked());
    model->setCreateOption(boxForeignKeysOutside->isChecked(), PMModel::createForeignKeysOutside);
}
