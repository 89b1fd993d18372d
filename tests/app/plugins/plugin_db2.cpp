// "DB2": a usable factory that makes no model.
#include "MetaInfo.h"
#include "TestFactory.h"

namespace {
const char* table[][2] = {
    {"/plexa/library", "~DB2"},
    {"~DB2/name", "DB2"},
    {"~DB2/component", "~DB2Factory"},
    {"~DB2Factory/factory", "DB2Factory_factory"},
    {"~DB2Factory/service", "/Database/Plugin/DB2Factory"},
    {nullptr, nullptr},
};
} // namespace

VT_TEST_METAINFO(DB2, table)
VT_TEST_FACTORY(DB2Factory_factory, new TestFactory("DB2", "DB2", false, true))
