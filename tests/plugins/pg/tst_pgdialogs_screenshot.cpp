// Pictures of the PostgreSQL index and sequence dialogs for a person to look at, each tab of each
// dialog in its property dialog, and of the dialect's grids of columns, indexes and sequences. With
// VT_SCREENSHOT_DIR set, each is kept there as pgdialog-<name>.png; without it the test only
// checks that each dialog shows.
#include "DialogShots.h"
#include "FGWPropDialog.h"
#include "PGFixture.h"
#include "PGModel.h"
#include "PGPropColumns.h"
#include "PGPropIndexes.h"
#include "PGPropSequences.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "VtTest.h"

using namespace pgfixture;

namespace {

void shoot(QDialog* dialog, const QString& name)
{
    shots::shoot(dialog, QStringLiteral("pgdialog-") + name);
}

} // namespace

class TestPGDialogsScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    void dialogs()
    {
        PGModel model(nullptr);
        model.setName(QStringLiteral("shop"));
        PMTableNormal* customers = table(model, QStringLiteral("public.customer"));
        column(customers, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
        column(customers, QStringLiteral("name"), QStringLiteral("character varying"), QStringLiteral("80"));
        column(customers, QStringLiteral("email"), QStringLiteral("character varying"), QStringLiteral("200"));
        PGIndex* byName = index(customers, QStringLiteral("ix_customer_name"),
            {QStringLiteral("name"), QStringLiteral("email")}, true, QStringLiteral("btree"));
        PMKey* unique = key(customers, QStringLiteral("uk_customer_name"), 2, {QStringLiteral("name")});
        byName->doUsedByAdd(unique);
        unique->doUsesAdd(byName);
        auto* sequence = static_cast<PGSequence*>(model.getNewSequence());
        sequence->setName(QStringLiteral("public.customer_id_seq"));
        sequence->setComment(QStringLiteral("Numbers the customers"));
        sequence->setInc(QStringLiteral("1"));
        sequence->setMin(QStringLiteral("1"));
        sequence->setMax(QStringLiteral("9223372036854775807"));
        sequence->setStart(QStringLiteral("1000"));
        sequence->setCache(QStringLiteral("20"));

        const char* indexTabs[] = {"general", "columns", "options", "usedby"};
        for (int tab = 0; tab < 4; ++tab)
            shots::shootObject(byName, QStringLiteral("pgdialog-index-") + QLatin1String(indexTabs[tab]), tab);
        const char* sequenceTabs[] = {"general", "options", "usedby"};
        for (int tab = 0; tab < 3; ++tab)
            shots::shootObject(sequence, QStringLiteral("pgdialog-sequence-") + QLatin1String(sequenceTabs[tab]), tab);

        auto* pgTable = static_cast<PGTable*>(customers);
        const struct
        {
            const char* name;
            FGWPropWidget* page;
        } grids[] = {{"grid-columns", new PGPropColumns(pgTable)}, {"grid-indexes", new PGPropIndexes(pgTable)},
            {"grid-sequences", new PGPropSequences(&model)}};
        for (const auto& grid : grids) {
            FGWPropDialog dialog(grid.page);
            shoot(&dialog, QLatin1String(grid.name));
        }
    }
};

VT_TEST_MAIN(TestPGDialogsScreenshot)
#include "tst_pgdialogs_screenshot.moc"
