/*
 * Adds no behaviour to the entity base; it passes a null name.
 */
#include "LMEntityNormal.h"

#include "LMModel.h"

LMEntityNormal::LMEntityNormal(const QPoint& point, LMModel* model)
    : LMEntityBase(point, model, nullptr)
{ }

LMEntityNormal::~LMEntityNormal() = default;
