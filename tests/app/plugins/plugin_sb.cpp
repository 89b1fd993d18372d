// "SB": two usable factories of the same name; the one whose path sorts first is used.
#include "MetaInfo.h"
#include "TestFactory.h"

namespace {
const char* table[][2] = {
    {"/plexa/library", "~SB"},
    {"~SB/name", "SB"},
    {"~SB/component", "~SBFactory"},
    {"~SB/component", "~SBSecond"},
    {"~SBFactory/factory", "SBFactory_factory"},
    {"~SBFactory/service", "/Database/Plugin/SBFactory"},
    {"~SBSecond/factory", "SBSecond_factory"},
    {"~SBSecond/service", "/Database/Plugin/SBSecond"},
    {nullptr, nullptr},
};
} // namespace

VT_TEST_METAINFO(SB, table)
VT_TEST_FACTORY(SBFactory_factory, new TestFactory("Gupta SQLBase", "SB first"))
VT_TEST_FACTORY(SBSecond_factory, new TestFactory("Gupta SQLBase", "SB second"))
