// Fuzz target of the PGModel file: read, validate, script, export, and a save that a reopen and a
// second save must give back byte for byte (DialectModelFuzz.h).
#include "PGModel.h"
#include "DialectModelFuzz.h"

int vtFuzzOne(const uint8_t* data, size_t size)
{
    return DialectModelFuzz::run<PGModel>(data, size, "PGModel");
}
