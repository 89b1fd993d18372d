// A physical model open in its editor in the document tab widget, and its script dialog showing
// the tables page with two rows selected. With VT_SCREENSHOT_DIR set, the pictures are kept there
// as pmeditor-model.png and pmeditor-script.png.
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "PMCreateSelect.h"
#include "PMFixture.h"
#include "PMModelEditor.h"
#include "TSModel.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QTabWidget>

using namespace pmfixture;

namespace {

// Empty when the variable is not set, and then nothing is saved. The directory must exist already,
// since QImage::save does not create one.
QString shotDir()
{
    return qEnvironmentVariable("VT_SCREENSHOT_DIR");
}

} // namespace

class TestPMEditorScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void modelAndScriptDialog()
    {
        hkwidgets::TabWidget tabs;
        tabs.resize(1000, 700);
        TSModel model;
        model.setName(QStringLiteral("shop"));
        model.setEditorParent(&tabs);
        // The three rectangles leave gaps between the boxes, so the lines of the references can be
        // seen in the picture.
        PMTableNormal* customers = table(model, QStringLiteral("customer"), QRect(40, 40, 180, 120));
        column(customers, QStringLiteral("id"));
        column(customers, QStringLiteral("name"), QStringLiteral("VARCHAR2"), QStringLiteral("80"));
        key(customers, QStringLiteral("pk_customer"), 1, {QStringLiteral("id")});
        PMTableNormal* orders = table(model, QStringLiteral("order"), QRect(360, 40, 180, 140));
        column(orders, QStringLiteral("id"));
        column(orders, QStringLiteral("customer_id"));
        column(orders, QStringLiteral("placed"), QStringLiteral("TIMESTAMP"));
        key(orders, QStringLiteral("pk_order"), 1, {QStringLiteral("id")});
        // The blank in this name forces quotes in the script, which the last check of the test
        // looks for.
        PMTableNormal* lines = table(model, QStringLiteral("order line"), QRect(360, 260, 180, 120));
        column(lines, QStringLiteral("order_id"));
        column(lines, QStringLiteral("quantity"));
        reference(model, orders, customers, QStringLiteral("fk_order_customer"),
            {{QStringLiteral("customer_id"), QStringLiteral("id")}});
        reference(model, lines, orders, QStringLiteral("fk_line_order"), {{QStringLiteral("order_id"), QStringLiteral("id")}});
        QVERIFY(model.slotOpenEditor());
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // An exposed window may still have layout and painting to do; the wait runs the event loop
        // so that the picture shows the finished state.
        QTest::qWait(200);
        const QImage editorShot = tabs.grab().toImage();
        QVERIFY(!editorShot.isNull());
        if (!shotDir().isEmpty())
            QVERIFY(editorShot.save(shotDir() + QStringLiteral("/pmeditor-model.png")));

        ModalSeam::ScriptedAnswers answers;
        // Queued before getSQL, which opens the script dialog and waits for it. The function runs
        // while the dialog is open, and the dialog is accepted afterwards.
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            dialog->resize(760, 380);
            auto* select = qobject_cast<PMCreateSelect*>(static_cast<FGWTabDialog*>(dialog)->getTabWidget()->widget(0));
            // Rows count from 0, so these are the second and the third row of the tables page.
            select->getTable()->selectRow(1);
            select->getTable()->selectRow(2);
            select->getItem(2, 0)->setChecked(false);
            // The dialog is shown here because the picture is taken inside the answer, before the
            // dialog is accepted.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTest::qWait(100);
            const QImage shot = dialog->grab().toImage();
            QVERIFY(!shot.isNull());
            if (!shotDir().isEmpty())
                QVERIFY(shot.save(shotDir() + QStringLiteral("/pmeditor-script.png")));
        }));
        // Returns after the dialog has been answered, so both pictures have been taken by the time
        // the script is checked.
        const QString script = model.getSQL();
        QVERIFY(script.contains(QStringLiteral("CREATE TABLE \"order line\" (")));
    }
};

VT_TEST_MAIN(TestPMEditorScreenshot)
#include "tst_pmeditor_screenshot.moc"
