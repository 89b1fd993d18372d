// The one function a fuzz target defines: it takes an input as a file reader would see it and
// runs the reader on it (load, then whatever later steps use what was loaded). The same function
// is linked into the libFuzzer program (-DVT_FUZZ=ON, tests/fuzz/FuzzMain.cpp) and into the
// ordinary test of the target (tests/fuzz/FuzzRegressionTest.cpp), which feeds it every file of the
// target's seeds/ and regressions/ folders.
//
// The function returns 0; it must neither leak nor keep state from one input to the next, must
// never wait for a person (answer the modal seam) and must come back on any input: a fault shows
// as a crash, a sanitizer report, or a time or memory limit that libFuzzer reports.
#pragma once

#include <cstddef>
#include <cstdint>

int vtFuzzOne(const uint8_t* data, size_t size);
