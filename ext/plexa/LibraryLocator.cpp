/*
 * Loads a plug-in library in steps: check the short name, map the file, call the exported metadata
 * function and, with LoadRegister, make the components and enter them in the trader. The name goes
 * into the maps only after these steps have succeeded, so a load that failed can be tried again
 * from the start. Every failure passes through fail(), which keeps the text for getLastError().
 */
#include "LibraryLocator.h"

#include "ComponentTrader.h"
#include "Diagnostics.h"
#include "MetaInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace plexa {

namespace {
typedef MetaInfo* (*MetaInfoFunction)();
typedef Interface* (*FactoryFunction)();

// isLetterOrNumber() accepts letters of all scripts, hence the extra limit to ASCII. "PG" passes;
// an empty text or one with a dot or slash, such as "../x", does not.
bool validSymbol(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}
} // namespace

LibraryLocator::LibraryLocator(ComponentTrader* t)
    : trader(t)
{ }

// Deleting a QLibrary object does not unload its library; only unload() asks for that.
LibraryLocator::~LibraryLocator()
{
    // Libraries stay mapped: their components may live on in the trader.
    qDeleteAll(libraries);
    qDeleteAll(rejected);
}

// Adds no prefix or suffix of the platform, such as "lib" and ".so": QLibrary tries those itself.
QString LibraryLocator::getLibraryName(const QString& name)
{
    return name.toLower() + QStringLiteral("plugin");
}

const MetaInfo* LibraryLocator::getMetaInfo(const QString& name) const
{
    return metaInfos.value(name, nullptr);
}

// The result is false in every case, so that callers can report and return in one statement.
// LoadQuiet drops the diagnostic only; lastError is set regardless.
bool LibraryLocator::fail(const QString& text, int flags)
{
    lastError = text;
    if (!(flags & LoadQuiet))
        vtDiag(DiagChannel::Debug, "LibraryLocator", __LINE__, "%s", qPrintable(text));
    return false;
}

// A null name becomes an empty one, which the other overload then refuses.
bool LibraryLocator::load(const char* name, const char* directory, int flags)
{
    return load(
        QString::fromLatin1(name ? name : ""), QString::fromLatin1(directory ? directory : ""), flags);
}

bool LibraryLocator::load(const QString& name, const QString& directory, int flags)
{
    lastError.clear();
    // The short name becomes part of a file name and of symbol names: letters, digits and '_'.
    if (!validSymbol(name))
        return fail(QStringLiteral("Invalid plug-in name \"%1\"").arg(name), flags);
    if (libraries.contains(name)) {
        // Loaded before; its components are registered once, when first asked for.
        if (!(flags & LoadRegister) || registeredNames.contains(name))
            return true;
        // Reached when an earlier call loaded the library without registering. If it fails, the
        // library stays loaded and a later call can try again, as the name is not yet in
        // registeredNames.
        return registerComponents(name, metaInfos.value(name), libraries.value(name), flags);
    }

    const QString base = QDir(directory).filePath(getLibraryName(name));
    auto* library = new QLibrary(base);
    // Must come before load(), which is when the hints take effect.
    if (flags & LoadGlobal)
        library->setLoadHints(QLibrary::ExportExternalSymbolsHint);
    if (!library->load()) {
        // The text has to be fetched before the library object is deleted.
        const QString error = library->errorString();
        delete library;
        return fail(QStringLiteral("Plug-in %1 not loaded: %2").arg(name, error), flags);
    }

    const QString metaSymbol = name + QStringLiteral("_metainfo");
    auto metaFunction
        = reinterpret_cast<MetaInfoFunction>(library->resolve(metaSymbol.toLatin1().constData()));
    // The pointer is kept in metaInfos and in the trader's entries, so the description must
    // outlive this call. The locator does not delete it.
    const MetaInfo* meta = metaFunction ? metaFunction() : nullptr;
    if (!meta) {
        library->unload();
        delete library;
        return fail(QStringLiteral("Plug-in %1 has no metadata (%2)").arg(name, metaSymbol), flags);
    }
    if (meta->getLibrary().isEmpty() || meta->getComponents().isEmpty()) {
        // Once its code has run the library stays mapped: what it made may still be referred to.
        rejected << library;
        return fail(QStringLiteral("Plug-in %1 describes no library or no component").arg(name), flags);
    }

    if ((flags & LoadRegister) && !registerComponents(name, meta, library, flags)) {
        // Nothing of it is used; it stays mapped all the same, since its code has run.
        rejected << library;
        return false;
    }
    libraries.insert(name, library);
    metaInfos.insert(name, meta);
    loadedNames << name;
    return true;
}

// A component that fails adds to `problems` and the loop goes on: with one broken out of three,
// two are registered and the result is true.
bool LibraryLocator::registerComponents(
    const QString& name, const MetaInfo* meta, QLibrary* library, int flags)
{
    QStringList problems;
    int registered = 0;
    for (const QString& component : meta->getComponents()) {
        const QString factorySymbol = meta->getComponentValue(component, QStringLiteral("factory"));
        const QStringList paths = meta->getComponentValues(component, QStringLiteral("service"));
        FactoryFunction factory = nullptr;
        // A missing factory field gives an empty name, which the check refuses, so `factory` stays
        // null and is reported below.
        if (validSymbol(factorySymbol))
            factory
                = reinterpret_cast<FactoryFunction>(library->resolve(factorySymbol.toLatin1().constData()));
        if (!factory) {
            problems << QStringLiteral("component %1 has no factory function \"%2\"")
                            .arg(component, factorySymbol);
            continue;
        }
        // Tested before the factory is called, so that no object is made that would have no entry
        // and no owner.
        if (paths.isEmpty()) {
            problems << QStringLiteral("component %1 offers no service").arg(component);
            continue;
        }
        Interface* object = factory();
        if (!object) {
            problems << QStringLiteral("component %1 could not be made").arg(component);
            continue;
        }
        // Ownership is passed with each path; the trader notes the object only once.
        for (const QString& path : paths)
            trader->registerService(path, object, true, meta, component);
        ++registered;
    }
    if (registered == 0)
        return fail(
            QStringLiteral("Plug-in %1 not used: %2").arg(name, problems.join(QStringLiteral("; "))), flags);
    registeredNames << name;
    // Called for its report alone: the result is dropped and the plug-in still counts as
    // registered.
    if (!problems.isEmpty())
        fail(QStringLiteral("Plug-in %1: %2").arg(name, problems.join(QStringLiteral("; "))), flags);
    return true;
}

} // namespace plexa
