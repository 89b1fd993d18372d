// The property dialogs of a model, a column and a domain, each tab in turn. With
// VT_SCREENSHOT_DIR set the pictures are kept there as pages-<dialog>-<tab>.png.
#include "FGWPropDialog.h"
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMPropColumn.h"
#include "PMPropColumns.h"
#include "PMPropDomain.h"
#include "PMPropModel.h"
#include "PMRule.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QTabWidget>

using namespace pmfixture;

namespace {

QString shotDir()
{
    return qEnvironmentVariable("VT_SCREENSHOT_DIR");
}

// Shows `page` in its dialog and grabs every tab; the tab widget is the page's first one.
void grabTabs(FGWPropWidget* page, const QString& name)
{
    FGWPropDialog dialog(page);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabs"));
    QVERIFY(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QTest::qWait(50);
        const QImage shot = dialog.grab().toImage();
        QVERIFY(!shot.isNull());
        // Nothing may be cut off: the dialog is at least as large as it asks to be.
        QVERIFY2(dialog.width() >= dialog.minimumSizeHint().width(), qPrintable(tabs->tabText(i)));
        if (!shotDir().isEmpty()) {
            QString tab = tabs->tabText(i).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
            QVERIFY(shot.save(QStringLiteral("%1/pages-%2-%3.png").arg(shotDir(), name, tab)));
        }
    }
}

// Shows a page without tabs in its dialog and grabs it.
void grabPage(FGWPropWidget* page, const QString& name, const QSize& size)
{
    FGWPropDialog dialog(page);
    dialog.resize(size);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    const QImage shot = dialog.grab().toImage();
    QVERIFY(!shot.isNull());
    if (!shotDir().isEmpty())
        QVERIFY(shot.save(QStringLiteral("%1/pages-%2.png").arg(shotDir(), name)));
}

} // namespace

class TestPagesScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void dialogs()
    {
        TSModel model;
        model.setName(QStringLiteral("shop"));
        model.setAuthor(QStringLiteral("Ada"));
        PMDomain* money = model.getNewDomain();
        money->setName(QStringLiteral("money"));
        money->setLength(QStringLiteral("12"));
        money->setScale(QStringLiteral("2"));
        money->setDataType(QStringLiteral("NUMBER"));
        money->setComment(QStringLiteral("Amounts in the shop's currency"));
        PMRule* rule = model.getNewRule();
        rule->setName(QStringLiteral("positive amounts"));
        PMTableNormal* orders = table(model, QStringLiteral("orders"));
        column(orders, QStringLiteral("id"));
        PMColumn* amount = column(orders, QStringLiteral("amount"), QStringLiteral("NUMBER"));
        amount->setPrecision1(QStringLiteral("10"));
        amount->setScale(QStringLiteral("2"));
        amount->setDefault(QStringLiteral("0"));
        amount->setServerCheck(QStringLiteral("amount >= 0"));
        amount->setValues({QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("100")});
        amount->doUsesAdd(rule);
        rule->doUsedByAdd(amount);
        key(orders, QStringLiteral("pk_orders"), 1, {QStringLiteral("id")});

        grabTabs(new PMPropModel(&model, nullptr), QStringLiteral("model"));
        grabTabs(new PMPropColumn(amount, nullptr), QStringLiteral("column"));
        grabTabs(new PMPropDomain(money, nullptr), QStringLiteral("domain"));
        amount->setDomain(money);
        amount->setDataType(QString());
        column(orders, QStringLiteral("placed"), QStringLiteral("TIMESTAMP"))->setMandatory(true);
        column(orders, QStringLiteral("shape"), QStringLiteral("GEOMETRY"));
        grabPage(new PMPropColumns(orders, nullptr), QStringLiteral("columns-grid"), QSize(900, 300));
    }
};

VT_TEST_MAIN(TestPagesScreenshot)
#include "tst_pmpages_screenshot.moc"
