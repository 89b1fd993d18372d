/*
 * Holds one replaceable function that makes logical models; create calls it under the given
 * parent.
 */
#include "VTLogicalModels.h"

#include "LMModel.h"

namespace {
VTLogicalModels::Maker& current()
{
    static VTLogicalModels::Maker maker
        = [](MVCContainer* parent) -> MVCModelFile* { return new LMModel(parent); };
    return maker;
}
} // namespace

VTLogicalModels::Maker VTLogicalModels::setMaker(Maker maker)
{
    // Returned so that a caller can put the former maker back later.
    Maker old = current();
    current() = std::move(maker);
    return old;
}

MVCModelFile* VTLogicalModels::create(MVCContainer* parent)
{
    return current() ? current()(parent) : nullptr;
}
