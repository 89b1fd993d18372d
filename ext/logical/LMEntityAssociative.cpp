/*
 * Passes a null name to LMEntityBase, which does the rest.
 */
#include "LMEntityAssociative.h"

#include "LMModel.h"

LMEntityAssociative::LMEntityAssociative(const QPoint& point, LMModel* model)
    : LMEntityBase(point, model, nullptr)
{ }

LMEntityAssociative::~LMEntityAssociative() = default;
