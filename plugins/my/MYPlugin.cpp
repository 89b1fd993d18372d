// The entry points of the MySQL plug-in: MY_metainfo and MYModelFactory_factory.
#include "MYModelFactory.h"
#include "PMPluginEntry.h"

PM_PLUGIN_ENTRY(MY, "provides the MySql  physical model", "MySql Physical Model", new MYModelFactory)
