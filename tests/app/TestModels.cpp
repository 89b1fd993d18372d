/*
 * Puts the Oracle and PostgreSQL test factories on the shared component trader, below the plug-in
 * path; a static flag turns repeated calls into no-ops.
 */
#include "TestModels.h"

#include "ComponentTrader.h"

void registerTestModelFactories()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    plexa::ComponentTrader* trader = plexa::ComponentTrader::trader();
    trader->registerService(QStringLiteral("/Database/Plugin/ORAFactory"), new TestModelFactory<ORAModel>("Oracle"), true);
    trader->registerService(QStringLiteral("/Database/Plugin/PGFactory"), new TestModelFactory<PGModel>("PostgreSQL"), true);
}
