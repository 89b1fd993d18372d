// Pictures of the PostgreSQL table, index and sequence dialogs for a person to look at (the table
// dialog at the size it opens with), each tab of each dialog in its property dialog, and of the
// dialect's grids of columns, indexes and sequences. With VT_SCREENSHOT_DIR set, each is kept there
// as pgdialog-<name>.png; without it the test only checks that each dialog shows.
#include "DialogShots.h"
#include "FGWPropDialog.h"
#include "MVCPropTable.h"
#include "ModalSeam.h"
#include "PGFixture.h"
#include "PGModel.h"
#include "PGPropColumns.h"
#include "PGPropIndexes.h"
#include "PGPropSequences.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "PMPropColumns.h"
#include "PMPropTable.h"
#include "VtTest.h"

#include <QPushButton>
#include <QTableWidget>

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

        // The table dialog at the size it opens with, on its General, Columns and Keys tabs.
        shots::shootObject(customers, QStringLiteral("pgdialog-table-general"), 0);
        shots::shootObject(customers, QStringLiteral("pgdialog-table-columns"), 1);
        shots::shootObject(customers, QStringLiteral("pgdialog-table-keys"), 3);

        // A new table's Columns tab after New, as the user meets it: the new row's cells readable.
        PMTableNormal* item = table(model, QStringLiteral("public.item"), QRect(300, 10, 140, 80));
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject([](QDialog* dialog) {
                auto* page = qobject_cast<PMPropTable*>(static_cast<FGWPropDialog*>(dialog)->getPage());
                QVERIFY(page);
                page->getTabWidget()->setCurrentWidget(page->getColumnsPage());
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                PMPropColumns* columns = page->getColumnsPage();
                for (const char* name : {"item_id", "description"}) {
                    QPushButton* add = columns->getButton(MVCPropTable::buttonNewRow);
                    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
                    const int row = columns->getTable()->rowCount() - 1;
                    columns->setCellText(row, 1, QLatin1String(name));
                    columns->slotValueChanged(row, 1);
                }
                shoot(dialog, QStringLiteral("table-new-columns"));
            }));
            item->slotProperties(nullptr);
        }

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
