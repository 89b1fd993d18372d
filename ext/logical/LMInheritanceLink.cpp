/*
 * Adds no behaviour to the link base; it passes a null name.
 */
#include "LMInheritanceLink.h"

#include "LMModel.h"

LMInheritanceLink::LMInheritanceLink(const QPoint& point, LMModel* model)
    : LMLink(point, model, nullptr)
{ }

LMInheritanceLink::~LMInheritanceLink() = default;
