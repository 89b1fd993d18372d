// A well-formed plug-in with the short name "TST".
#include "MetaInfo.h"
#include "TestService.h"

namespace {
// Exports metadata and a factory for one component that is offered under three service paths.
// Repeating the "service" key adds a path and does not replace the last one. The "factory" value
// must match the exported C function, and the null pair ends the table.
const char* tstplugin_metainfo[][2] = {
    {"/plexa/library", "~TST"},
    {"~TST/name", "TST"},
    {"~TST/description", "provides the test service"},
    {"~TST/component", "~TSTService"},
    {"~TSTService/name", "Test Service"},
    {"~TSTService/type", "Plugin"},
    {"~TSTService/class", "TSTService"},
    {"~TSTService/factory", "TSTService_factory"},
    {"~TSTService/version", "0.1.0"},
    {"~TSTService/service", "/plexa/service/interface"},
    {"~TSTService/service", "/Test/Service/"},
    {"~TSTService/service", "/Test/Service/TSTService"},
    {nullptr, nullptr},
};

class TSTService : public TestService
{
public:
    QString serviceName() const override { return QStringLiteral("Test"); }
};
} // namespace

extern "C" Q_DECL_EXPORT plexa::MetaInfo* TST_metainfo()
{
    // Built on the first call; later calls return the same object.
    static plexa::MetaInfo* info = new plexa::MetaInfo(tstplugin_metainfo);
    return info;
}

extern "C" Q_DECL_EXPORT plexa::Interface* TSTService_factory()
{
    return new TSTService;
}
