// The entry points of the Oracle plug-in: ORA_metainfo and ORAModelFactory_factory.
#include "ORAModelFactory.h"
#include "PMPluginEntry.h"

PM_PLUGIN_ENTRY(ORA, "provides the Oracle physical model", "Oracle Physical Model", new ORAModelFactory)
