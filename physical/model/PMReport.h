// The printed report of a physical model: a diagram report on the editor's printer. The model
// prints the pages of its HTML documentation into it (printHTML), and the objects print their
// lines (PrintLine, setFont, drawPixmap and the painter's font come from the report printer
// underneath).
#pragma once

#include "DReport.h"

class PMModel;

class PMReport : public DReport
{
public:
    PMReport(QPrinter* printer, PMModel* model);
    ~PMReport() override;

    // The model reported on.
    PMModel* getPMModel() const { return pmodel; }

private:
    PMModel* pmodel;
};
