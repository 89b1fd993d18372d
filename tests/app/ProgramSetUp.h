// The start of a test of the program's windows: the program's names for its settings, and the
// plug-ins of the build tree, loaded as the program loads its own.
#pragma once

#include "VTPlugins.h"
#include "VtTest.h"

#include <QCoreApplication>

namespace vttest {

inline void setUpProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    loadPlugins(buildDir() + QStringLiteral("/plugins"));
}

} // namespace vttest
