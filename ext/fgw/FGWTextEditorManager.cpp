/*
 * Keeps one shared editor manager, created on first request once a QApplication exists and owned
 * by it.
 */
#include "FGWTextEditorManager.h"

#include "TextEditorManager.h"

#include <QApplication>
#include <QPointer>

namespace {

QPointer<hkwidgets::TextEditorManager>& shared()
{
    static QPointer<hkwidgets::TextEditorManager> instance;
    return instance;
}

bool& made()
{
    static bool once = false;
    return once;
}

} // namespace

hkwidgets::TextEditorManager* FGWTextEditorManager::manager()
{
    if (!made() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        made() = true;
        shared() = new hkwidgets::TextEditorManager(qApp);
    }
    return shared().data();
}

hkwidgets::TextEditorManager* FGWTextEditorManager::setManager(hkwidgets::TextEditorManager* manager)
{
    // Fetching the old manager first may create the default one, which is then returned. Since
    // made() stays true, setting null does not lead to a new default later.
    hkwidgets::TextEditorManager* old = FGWTextEditorManager::manager();
    made() = true;
    shared() = manager;
    return old;
}
