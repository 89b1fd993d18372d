// A broken plug-in, "BAD": its metadata names a factory function that it does not export.
#include "MetaInfo.h"

namespace {
const char* badplugin_metainfo[][2] = {
    {"/plexa/library", "~BAD"},
    {"~BAD/name", "BAD"},
    {"~BAD/component", "~BADService"},
    {"~BADService/factory", "BADService_factory"},
    {"~BADService/service", "/Test/Service/BADService"},
    {nullptr, nullptr},
};
} // namespace

extern "C" Q_DECL_EXPORT plexa::MetaInfo* BAD_metainfo()
{
    static plexa::MetaInfo* info = new plexa::MetaInfo(badplugin_metainfo);
    return info;
}
