// The two entry points of a database plug-in and the metadata table they hand to the component
// framework, one definition for every dialect. A plug-in of short name S writes, in one of its
// source files,
//
//   PM_PLUGIN_ENTRY(PG, "provides the PostgreSQL physical model", "PostgreSQL Physical Model",
//       new PGModelFactory)
//
// which defines the file-local table "Splugin_metainfo" (21 pairs and a null pair, in the fixed
// order the framework reads), the exported function S_metainfo() that returns the one MetaInfo
// built from it (made on the first call, never destroyed) and the exported factory function
// SModelFactory_factory() that returns a new factory on each call; the framework owns it.
#pragma once

#include "Interface.h"
#include "MetaInfo.h"

#include <QtGlobal>

#define PM_PLUGIN_ENTRY(S, DESCRIPTION, NAME, NEW_FACTORY)                                        \
    namespace {                                                                                   \
    const char* S##plugin_metainfo[][2] = {                                                       \
        {"/plexa/library", "~" #S},                                                               \
        {"~" #S "/name", #S},                                                                     \
        {"~" #S "/description", DESCRIPTION},                                                     \
        {"~" #S "/component", "~" #S "ModelFactory"},                                             \
        {"~" #S "ModelFactory/name", NAME},                                                       \
        {"~" #S "ModelFactory/type", "Plugin"},                                                   \
        {"~" #S "ModelFactory/class", #S "ModelFactory"},                                         \
        {"~" #S "ModelFactory/class/fqn", #S "ModelFactory"},                                     \
        {"~" #S "ModelFactory/factory", #S "ModelFactory_factory"},                               \
        {"~" #S "ModelFactory/description", "It is a database model support plugin"},             \
        {"~" #S "ModelFactory/version", "0.1.0"},                                                 \
        {"~" #S "ModelFactory/version/major", "0"},                                               \
        {"~" #S "ModelFactory/version/minor", "1"},                                               \
        {"~" #S "ModelFactory/version/release", "0"},                                             \
        {"~" #S "ModelFactory/api/version", "0.1.0"},                                             \
        {"~" #S "ModelFactory/api/version/major", "0"},                                           \
        {"~" #S "ModelFactory/api/version/minor", "1"},                                           \
        {"~" #S "ModelFactory/api/version/release", "0"},                                         \
        {"~" #S "ModelFactory/service", "/plexa/service/interface"},                              \
        {"~" #S "ModelFactory/service", "/Database/Plugin/"},                                     \
        {"~" #S "ModelFactory/service", "/Database/Plugin/" #S "Factory"},                        \
        {nullptr, nullptr},                                                                       \
    };                                                                                            \
    }                                                                                             \
    extern "C" Q_DECL_EXPORT plexa::MetaInfo* S##_metainfo()                                      \
    {                                                                                             \
        static plexa::MetaInfo* info = nullptr;                                                   \
        if (!info)                                                                                \
            info = new plexa::MetaInfo(S##plugin_metainfo);                                       \
        return info;                                                                              \
    }                                                                                             \
    extern "C" Q_DECL_EXPORT plexa::Interface* S##ModelFactory_factory()                          \
    {                                                                                             \
        return NEW_FACTORY;                                                                       \
    }
