// A second well-formed plug-in, "ABC", whose service sorts before that of "TST".
#include "MetaInfo.h"
#include "TestService.h"

namespace {
// Exports a MetaInfo built from key and value pairs, and a factory for the component they
// describe. The "factory" value must equal the exported function's name, and a null pair ends the
// table.
const char* abcplugin_metainfo[][2] = {
    {"/plexa/library", "~ABC"},
    {"~ABC/name", "ABC"},
    {"~ABC/component", "~ABCService"},
    {"~ABCService/factory", "ABCService_factory"},
    {"~ABCService/service", "/Test/Service/"},
    {"~ABCService/service", "/Test/Service/ABCService"},
    {nullptr, nullptr},
};

class ABCService : public TestService
{
public:
    QString serviceName() const override { return QStringLiteral("Abc"); }
};
} // namespace

extern "C" Q_DECL_EXPORT plexa::MetaInfo* ABC_metainfo()
{
    static plexa::MetaInfo* info = new plexa::MetaInfo(abcplugin_metainfo);
    return info;
}

extern "C" Q_DECL_EXPORT plexa::Interface* ABCService_factory()
{
    // Makes a new object on each call, unlike the metadata above.
    return new ABCService;
}
