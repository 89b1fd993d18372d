// The physical model's printed report: the diagram's report on the editor's printer, whose line
// and page operations the model and its objects print through.
#pragma once

#include "DReport.h"

class PMModel;

class PMReport : public DReport
{
public:
    PMReport(QPrinter* printer, PMModel* model);
    ~PMReport() override;
};
