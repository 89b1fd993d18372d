// "FB": an unfit factory, then a usable one of the same name.
#include "MetaInfo.h"
#include "TestFactory.h"

namespace {
const char* table[][2] = {
    {"/plexa/library", "~FB"},
    {"~FB/name", "FB"},
    {"~FB/component", "~FBFactory"},
    {"~FB/component", "~FBLater"},
    {"~FBFactory/factory", "FBFactory_factory"},
    {"~FBFactory/service", "/Database/Plugin/FBFactory"},
    {"~FBLater/factory", "FBLater_factory"},
    {"~FBLater/service", "/Database/Plugin/FBLater"},
    {nullptr, nullptr},
};
} // namespace

VT_TEST_METAINFO(FB, table)
VT_TEST_FACTORY(FBFactory_factory, new TestFactory("Firebird", "FB unfit", true))
VT_TEST_FACTORY(FBLater_factory, new TestFactory("Firebird", "FB later"))
