// The object that one of the model's factories made, as the framework's model: the model's
// steps from its factories to the framework (PMModel.cpp, PMModelFile.cpp).
#pragma once

#include "PMDomain.h"
#include "PMFunction.h"
#include "PMInherit.h"
#include "PMProcedure.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "PMView.h"

namespace PMModelObjects {

// The object that a factory made, as the framework's model; null when it made none.
inline MVCModel* madeObject(PMView* object) { return object; }
inline MVCModel* madeObject(PMDomain* object) { return object; }
inline MVCModel* madeObject(PMProcedure* object) { return object; }
inline MVCModel* madeObject(PMFunction* object) { return object; }
inline MVCModel* madeObject(PMTrigger* object) { return object; }
inline MVCModel* madeObject(PMSequence* object) { return object; }
inline MVCModel* madeObject(PMRule* object) { return object; }
inline MVCModel* madeObject(PMTableNormal* object) { return object; }
inline MVCModel* madeObject(PMTableDerived* object) { return object; }
inline MVCModel* madeObject(PMReference* object) { return object; }
inline MVCModel* madeObject(PMInherit* object) { return object; }

} // namespace PMModelObjects
