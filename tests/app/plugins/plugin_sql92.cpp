// "SQL92": a usable factory, and a service below the factory path that is no model factory.
#include "MetaInfo.h"
#include "TestFactory.h"

namespace {
const char* table[][2] = {
    {"/plexa/library", "~SQL92"},
    {"~SQL92/name", "SQL92"},
    {"~SQL92/component", "~SQL92Factory"},
    {"~SQL92/component", "~SQL92Other"},
    {"~SQL92Factory/factory", "SQL92Factory_factory"},
    {"~SQL92Factory/service", "/Database/Plugin/SQL92Factory"},
    {"~SQL92Other/factory", "SQL92Other_factory"},
    {"~SQL92Other/service", "/Database/Plugin/SQL92Other"},
    {nullptr, nullptr},
};
} // namespace

VT_TEST_METAINFO(SQL92, table)
VT_TEST_FACTORY(SQL92Factory_factory, new TestFactory("SQL92", "SQL92"))
VT_TEST_FACTORY(SQL92Other_factory, new TestOtherService)
