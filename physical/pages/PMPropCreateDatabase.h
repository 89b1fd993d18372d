// The "Advanced" page of the script dialog: a grid of "Property" and "Value" with a check box per
// script option of the model ("Store descriptions in database" only when the dialect supports
// comments, "Create script comments", "Include FK outside table definition"). The column widths
// are kept in the settings under "/Farrowgate/PMPropCreateDatabase/".
//
// slotApply() writes the boxes into the model; the script dialog calls it when the user confirms,
// so that a cancelled dialog changes no option.
#pragma once

#include <QWidget>

class FGWPropGrid;
class PMModel;
class QCheckBox;

class PMPropCreateDatabase : public QWidget
{
    Q_OBJECT
public:
    PMPropCreateDatabase(QWidget* parent, PMModel* model);

    // The boxes; the comments box is null when the dialect has no comments.
    QCheckBox* getCommentsBox() const { return boxComments; }
    QCheckBox* getScriptCommentsBox() const { return boxScriptComments; }
    QCheckBox* getForeignKeysOutsideBox() const { return boxForeignKeysOutside; }

public slots:
    void slotApply();

private:
    PMModel* model;
    FGWPropGrid* grid;
    QCheckBox* boxComments = nullptr;
    QCheckBox* boxScriptComments = nullptr;
    QCheckBox* boxForeignKeysOutside = nullptr;
};
