// The "Files" page of the tabbed New dialog: a logical, physical (SQL92) or plain diagram model or
// an SQL file, the project to hold it ("(none)" or one of the dialog's projects), name and folder.
#pragma once

#include "VTNewPage.h"

class QComboBox;
class VTProject;

class VTNewFile : public VTNewPage
{
    Q_OBJECT
public:
    VTNewFile(VTNew* dialog, QWidget* parent);

    // The chosen project, or null for "(none)".
    virtual VTProject* getProject() const;
    QComboBox* getProjectCombo() const { return comboProject; }

private:
    QComboBox* comboProject;
};
