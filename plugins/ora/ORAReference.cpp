/*
 * Hands point and model to PMReference, with null as third argument.
 */
#include "ORAReference.h"

#include "ORAModel.h"

ORAReference::ORAReference(const QPoint& point, ORAModel* model)
    : PMReference(point, model, nullptr)
{ }

ORAReference::~ORAReference() = default;
