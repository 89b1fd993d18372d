/*
 * Builds the generic line from a point and its model.
 */
#include "MYReference.h"

#include "MYModel.h"

MYReference::MYReference(const QPoint& point, MYModel* model)
    : PMReference(point, model, nullptr)
{ }

MYReference::~MYReference() = default;
