/*
 * Passes its arguments to the generic reference and adds no behaviour.
 */
#include "MSSReference.h"

#include "MSSModel.h"

MSSReference::MSSReference(const QPoint& point, MSSModel* model, const char* name)
    : PMReference(point, model, name)
{ }

MSSReference::~MSSReference() = default;
