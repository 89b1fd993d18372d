// The library locator: loads a plug-in library by its short name from a folder and registers
// the components it offers with the trader. The short name maps to the library file: "PG" is
// pgplugin (libpgplugin.so). The library exports two kinds of C functions:
//   <short name>_metainfo()  returning a plexa::MetaInfo* that describes the library, and
//   one factory function per component, named in the metadata ("~X/factory"), returning a new
//   plexa::Interface* that the framework then owns.
// Each component is registered under every service path its metadata names ("~X/service").
// A library that is missing or broken is reported (getLastError and the Qt debug channel) and
// skipped; nothing is registered from it.
#pragma once

#include "Interface.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QLibrary;

namespace plexa {

class ComponentTrader;
class MetaInfo;

class LibraryLocator : public Interface
{
public:
    enum LoadFlags
    {
        LoadGlobal = 1, // make the library's symbols visible to libraries loaded later
        LoadQuiet = 2, // report failures through getLastError only
        LoadRegister = 4 // register the library's components with the trader
    };

    explicit LibraryLocator(ComponentTrader* trader);
    ~LibraryLocator() override;

    // Loads the library of `name` from `directory`. True when it is loaded (now or before) and,
    // with LoadRegister, at least one of its components was registered.
    bool load(const char* name, const char* directory, int flags);
    bool load(const QString& name, const QString& directory, int flags);

    // The file base name for a short name: "PG" gives "pgplugin".
    static QString getLibraryName(const QString& name);
    // Short names loaded so far, in loading order, and the metadata of one of them.
    QStringList getLoaded() const { return loadedNames; }
    const MetaInfo* getMetaInfo(const QString& name) const;
    // Why the last load failed; empty after a success.
    QString getLastError() const { return lastError; }

private:
    bool fail(const QString& text, int flags);
    // Makes each component of the library and registers it under its service paths; true when
    // at least one was registered. Components that cannot be made are reported.
    bool registerComponents(const QString& name, const MetaInfo* meta, QLibrary* library, int flags);

    ComponentTrader* trader;
    QMap<QString, QLibrary*> libraries;
    QList<QLibrary*> rejected;
    QMap<QString, const MetaInfo*> metaInfos;
    QStringList loadedNames;
    QStringList registeredNames;
    QString lastError;
};

} // namespace plexa
