// Fuzz target of the MYModel file: read, validate, script, export, and a save that a reopen and a
// second save must give back byte for byte (DialectModelFuzz.h).
#include "MYModel.h"
#include "DialectModelFuzz.h"

int vtFuzzOne(const uint8_t* data, size_t size)
{
    return DialectModelFuzz::run<MYModel>(data, size, "MYModel");
}
