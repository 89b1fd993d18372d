// The printed report of a physical model: a diagram report on the editor's printer. The objects
// of the model print their lines into it (PrintLine, setFont, drawPixmap and the painter's font
// come from the report printer underneath).
#pragma once

#include "DReport.h"

class PMModel;

class PMReport : public DReport
{
public:
    PMReport(QPrinter* printer, PMModel* model);
    ~PMReport() override;
};
