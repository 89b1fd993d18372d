// The printed report of a diagram: a title box on the first sheet, the diagram's name and a rule
// at the top of every page and a footer line at the bottom.
#pragma once

#include "FGWReport.h"

class DDiagram;

class DReport : public FGWReport
{
public:
    DReport(QPrinter* printer, DDiagram* pdiagram);
    ~DReport() override;

    void ReportHeader() override;
    void ReportFooter() override;
    void PageHeader() override;
    void PageFooter() override;
    // The window answers the progress of the command that prints, and its Cancel stops the print.
    bool keepGoing() override;

    DDiagram* pdiagram;
};
