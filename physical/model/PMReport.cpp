/*
 * Passes printer and model on and keeps the model, undeleted, as PMModel.
 */
#include "PMReport.h"

#include "PMModel.h"

PMReport::PMReport(QPrinter* printer, PMModel* model)
    : DReport(printer, model)
    , pmodel(model)
{ }

PMReport::~PMReport() = default;
