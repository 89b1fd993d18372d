// The entry points of the PostgreSQL plug-in: PG_metainfo and PGModelFactory_factory.
#include "PGModelFactory.h"
#include "PMPluginEntry.h"

PM_PLUGIN_ENTRY(PG, "provides the PostgreSQL physical model", "PostgreSQL Physical Model", new PGModelFactory)
