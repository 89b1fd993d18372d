/*
 * Supplies the defaults that a plug-in's factory inherits unless it overrides them.
 */
#include "PMModelFactory.h"

PMModelFactory::PMModelFactory() = default;

PMModelFactory::~PMModelFactory() = default;

bool PMModelFactory::factoryFP()
{
    return false;
}
