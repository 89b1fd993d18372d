// The "General" tab of the model's dialog: identifier, name, comment, author, version, creation
// and modification times (shown, never written back), file name, database type and database
// name. Applying writes comment, author, version and database name, trimmed, and the name last.
#pragma once

#include "FGWPropWidget.h"

class PMModel;
class QDateTimeEdit;
class QLineEdit;
class QTextEdit;

class PMPropModelGeneral : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropModelGeneral(PMModel* model, QWidget* parent);

public slots:
    void slotApply() override;

private:
    PMModel* model;
    QLineEdit* lineName;
    QTextEdit* textComment;
    QLineEdit* lineAuthor;
    QLineEdit* lineVersion;
    QDateTimeEdit* editCreated;
    QDateTimeEdit* editModified;
    QLineEdit* lineDatabase;
};
