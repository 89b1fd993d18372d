// The entry points of the SQL Server plug-in: MSS_metainfo and MSSModelFactory_factory.
#include "MSSModelFactory.h"
#include "PMPluginEntry.h"

PM_PLUGIN_ENTRY(MSS, "provides the MS SQL physical model", "MS SQL Physical Model", new MSSModelFactory)
