// Pictures of the object dialogs for a person to look at: table, key, index, view, procedure,
// sequence, rule and the validation page, each in its property dialog. With VT_SCREENSHOT_DIR
// set, each is kept there as pmdialog-<name>.png; without it the test only checks that each
// dialog shows.
#include "DialogShots.h"
#include "FGWPropDialog.h"
#include "PMFixture.h"
#include "PMProcedure.h"
#include "PMPropValidation.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMView.h"
#include "TSModel.h"
#include "VtTest.h"

using namespace pmfixture;

namespace {

// For a dialog the test has built itself. The prefix goes on here, so callers pass the bare name:
// "validation" is kept as pmdialog-validation.png.
void shoot(QDialog* dialog, const QString& name)
{
    shots::shoot(dialog, QStringLiteral("pmdialog-") + name);
}

// For a model object, whose own properties slot opens the dialog. Tabs count from 0, and a number
// must match the tab order of that object's dialog, which differs from class to class.
void shootObject(MVCModel* object, const QString& name, int tab = 0)
{
    shots::shootObject(object, QStringLiteral("pmdialog-") + name, tab);
}

} // namespace

// The class is declared in a source file, so its Q_OBJECT needs the .moc include at the end of the
// file; without it the test does not link.
class TestPMDialogsScreenshot : public QObject
{
    Q_OBJECT

private slots:
    // Builds one small shop model in memory and takes all the pictures from it. The objects get
    // real names, columns and texts so that the grids and fields in the pictures are not empty.
    void dialogs()
    {
        TSModel model;
        model.setName(QStringLiteral("shop"));
        model.doClearValidationList();
        model.getValidations(MVCModel::validationLevelHigh);
        PMTableNormal* customers = table(model, QStringLiteral("customer"), QRect(40, 40, 180, 120));
        column(customers, QStringLiteral("id"));
        column(customers, QStringLiteral("name"), QStringLiteral("VARCHAR2"), QStringLiteral("80"));
        column(customers, QStringLiteral("email"), QStringLiteral("VARCHAR2"), QStringLiteral("200"));
        // The number is the kind of key: 1 makes a primary key, 2 a unique one. The columns named
        // must already be in the table, so they are added first.
        key(customers, QStringLiteral("pk_customer"), 1, {QStringLiteral("id")});
        key(customers, QStringLiteral("uk_customer_email"), 2, {QStringLiteral("email")});
        index(customers, QStringLiteral("ix_customer_name"), {QStringLiteral("name"), QStringLiteral("id")});
        PMTableNormal* orders = table(model, QStringLiteral("order"), QRect(360, 40, 180, 140));
        column(orders, QStringLiteral("id"));
        column(orders, QStringLiteral("customer_id"));
        // The child table comes before the parent, and each pair names the child column first:
        // order.customer_id points to customer.id. Both tables and their columns therefore have to
        // exist by now.
        PMReference* line = reference(model, orders, customers, QStringLiteral("fk_order_customer"),
            {{QStringLiteral("customer_id"), QStringLiteral("id")}});
        PMView* view = model.getNewView(QPoint(40, 300));
        view->setName(QStringLiteral("big_customers"));
        view->setDef(QStringLiteral("select c.id, c.name from customer c where c.id > 100"));
        PMProcedure* procedure = model.getNewProcedure();
        procedure->setName(QStringLiteral("refresh_totals"));
        procedure->setDef(QStringLiteral("BEGIN\n  UPDATE totals SET n = n + 1;\nEND;"));
        PMSequence* sequence = model.getNewSequence();
        sequence->setName(QStringLiteral("order_seq"));
        PMRule* rule = model.getNewRule();
        rule->setName(QStringLiteral("positive_total"));
        rule->setExpressionServer(QStringLiteral("total > 0"));

        // For a table with keys the tabs are 0 General, 1 Columns, 3 Keys and 6 Options. Adding or
        // moving a tab in the dialog shifts these numbers, and the picture would then show another
        // tab under the old name.
        shootObject(customers, QStringLiteral("table"));
        shootObject(customers, QStringLiteral("table-columns"), 1);
        shootObject(customers, QStringLiteral("table-keys"), 3);
        shootObject(customers, QStringLiteral("table-options"), 6);
        // The reference line has no dialog of its own kind: its properties open the foreign key's
        // dialog, where 1 is Columns and 2 is Options.
        shootObject(line, QStringLiteral("key"));
        shootObject(line, QStringLiteral("key-columns"), 1);
        shootObject(line, QStringLiteral("key-options"), 2);
        shootObject(
            customers->getIndex(QStringLiteral("ix_customer_name")), QStringLiteral("index-columns"), 1);
        shootObject(
            customers->getIndex(QStringLiteral("ix_customer_name")), QStringLiteral("index-options"), 2);
        // A view has Tables and Columns ahead of its text, so Definition is tab 3 and Options tab
        // 5, while a procedure's Definition is tab 1.
        shootObject(view, QStringLiteral("view"), 3);
        shootObject(view, QStringLiteral("view-options"), 5);
        shootObject(procedure, QStringLiteral("procedure"), 1);
        shootObject(sequence, QStringLiteral("sequence"));
        shootObject(rule, QStringLiteral("rule"));

        // This page is made for the whole model, not for one object, so it is put into a dialog
        // here and shown without the modal seam. The dialog is declared after the model and so is
        // destroyed before it.
        auto* page = new PMPropValidation(&model);
        FGWPropDialog dialog(page);
        dialog.setWindowTitle(QStringLiteral("Validation"));
        shoot(&dialog, QStringLiteral("validation"));
    }
};

VT_TEST_MAIN(TestPMDialogsScreenshot)
#include "tst_pmdialogs_screenshot.moc"
