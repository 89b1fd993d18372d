// Fuzz target of the ORAModel file: read, validate, script, export, and a save that a reopen and a
// second save must give back byte for byte (DialectModelFuzz.h).
#include "ORAModel.h"
#include "DialectModelFuzz.h"

int vtFuzzOne(const uint8_t* data, size_t size)
{
    return DialectModelFuzz::run<ORAModel>(data, size, "ORAModel");
}
