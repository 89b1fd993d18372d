// Pictures of the PostgreSQL index and sequence dialogs for a person to look at, each tab of each
// dialog in its property dialog. With VT_SCREENSHOT_DIR set, each is kept there as
// pgdialog-<name>.png; without it the test only checks that each dialog shows.
#include "FGWPropDialog.h"
#include "ModalSeam.h"
#include "PGFixture.h"
#include "PGModel.h"
#include "PGSequence.h"
#include "PMPropObjectPage.h"
#include "VtTest.h"

#include <QTabWidget>

using namespace pgfixture;

namespace {

void shoot(QDialog* dialog, const QString& name)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(100);
    const QImage shot = dialog->grab().toImage();
    QVERIFY(!shot.isNull());
    const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(shot.save(dir + QStringLiteral("/pgdialog-") + name + QStringLiteral(".png")));
}

// Opens the object's dialog on tab `tab` and takes its picture.
void shootObject(MVCModel* object, const QString& name, int tab)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject([&](QDialog* dialog) {
        auto* page = qobject_cast<PMPropObjectPage*>(static_cast<FGWPropDialog*>(dialog)->getPage());
        QVERIFY(page);
        page->getTabWidget()->setCurrentIndex(tab);
        shoot(dialog, name);
    }));
    object->slotProperties(nullptr);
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
            shootObject(byName, QStringLiteral("index-") + QLatin1String(indexTabs[tab]), tab);
        const char* sequenceTabs[] = {"general", "options", "usedby"};
        for (int tab = 0; tab < 3; ++tab)
            shootObject(sequence, QStringLiteral("sequence-") + QLatin1String(sequenceTabs[tab]), tab);
    }
};

VT_TEST_MAIN(TestPGDialogsScreenshot)
#include "tst_pgdialogs_screenshot.moc"
