// The model's dialog: its tabs, the General, Display and Preferences pages and what they write,
// the read-only Grammar tab.
#include "FGWPropDialog.h"
#include "FGWTextEdit.h"
#include "ModalSeam.h"
#include "PMPropModel.h"
#include "PMPropModelDisplay.h"
#include "PMPropModelGrammar.h"
#include "PMPropModelPreferences.h"
#include "TSModel.h"
#include "PagesFixture.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace pagesfixture;

// Checks the property pages of a model by driving their widgets and then reading the model back.
// Two tests run the whole page in a dialog, one accepted and one cancelled, with a callback that
// edits the fields found by object name or type. The others build a page directly on a local model
// and, where something is to be written, call its apply slot themselves. Each test makes its own
// model, so nothing carries over between them through it.
class TestPageModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, not once for the class.
    void init() { vttest::freshHome(); }

    void tabsInOrder()
    {
        TSModel model;
        model.setName("shop");
        PMPropModel page(&model, nullptr);
        QCOMPARE(page.windowTitle(), QString("Physical Model (shop)"));
        QVERIFY(!page.windowIcon().isNull());
        const QStringList titles = tabTitles(page.getTabWidget());
        // Only the first three and the last four titles are pinned; the tabs between them can
        // change without failing this test.
        QCOMPARE(titles.mid(0, 3), QStringList({"General", "Grammar", "Notes"}));
        QCOMPARE(titles.mid(titles.size() - 4), QStringList({"Domains", "Display", "Background", "Preferences"}));
    }

    void generalPageWritesTrimmedNameLast()
    {
        TSModel model;
        model.setName("shop");
        model.setAuthor("me");
        // Taken before the dialog runs, because the edit below tries to move the date to 2001 and
        // the model must still hold this value after OK.
        const QDateTime created = model.getCreationDate();
        QVERIFY(runDialog(new PMPropModel(&model, nullptr), true, [](QDialog* d) {
            d->findChild<QLineEdit*>("name")->setText("  store ");
            d->findChild<QLineEdit*>("author")->setText(" you ");
            d->findChild<QLineEdit*>("database")->setText(" shopdb");
            d->findChild<QDateTimeEdit*>("created")->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(1, 1)));
            d->findChild<FGWTextEdit*>()->getEditor()->setPlainText(" notes ");
        }));
        QCOMPARE(model.getName(), QString("store"));
        QCOMPARE(model.getAuthor(), QString("you"));
        QCOMPARE(model.getDatabaseName(), QString("shopdb"));
        QCOMPARE(model.getCreationDate(), created);
        QCOMPARE(model.getDescription(), QString("notes"));
    }

    void cancelWritesNothing()
    {
        TSModel model;
        model.setName("shop");
        const int flags = model.getDisplayFlags();
        const unsigned int options = model.getCreateOption();
        QVERIFY(!runDialog(new PMPropModel(&model, nullptr), false, [](QDialog* d) {
            d->findChild<QLineEdit*>("name")->setText("x");
            // Flipping each box, whatever its state, means that a write on Cancel would show up in
            // the flags without the test knowing their defaults.
            for (QCheckBox* box : d->findChild<PMPropModelDisplay*>()->getBoxes())
                box->setChecked(!box->isChecked());
            for (QCheckBox* box : d->findChild<PMPropModelPrefTable*>()->getBoxes())
                box->setChecked(!box->isChecked());
        }));
        QCOMPARE(model.getName(), QString("shop"));
        QCOMPARE(model.getDisplayFlags(), flags);
        QCOMPARE(model.getCreateOption(), options);
    }

    // Unticking "Domain" clears bit 2 only; each preference sets or clears its own bit.
    void displayAndPreferencesTouchTheirBitsOnly()
    {
        TSModel model;
        model.setDisplayFlag(2 | 64);
        model.setCreateOption(1u | 8u | 64u);
        PMPropModelDisplay display(&model, nullptr);
        display.getBoxes().at(1)->setChecked(false);
        display.slotApply();
        // Masked comparisons: other display flags may be set without mattering here.
        QCOMPARE(model.getDisplayFlags() & 2, 0);
        QCOMPARE(model.getDisplayFlags() & 64, 64);

        PMPropModelPreferences preferences(&model, nullptr);
        QCOMPARE(tabTitles(&preferences), QStringList({"Table", "View", "Key"}));
        // Indexes 0 and 2 rely on the tab order just compared; a failed QCOMPARE returns before
        // these casts.
        auto* table = qobject_cast<PMPropModelPrefTable*>(preferences.widget(0));
        auto* key = qobject_cast<PMPropModelPrefKey*>(preferences.widget(2));
        QVERIFY(table->getBoxes().at(0)->isChecked());
        table->getBoxes().at(0)->setChecked(false);
        table->getBoxes().at(1)->setChecked(true);
        key->getBoxes().at(0)->setChecked(true);
        preferences.slotApply();
        // From 1 + 8 + 64 = 73, the first table box clears 1, the second sets 2 and the first key
        // box sets 32, giving 106. Bits 8 and 64 must survive, and the exact comparison also
        // catches a stray bit.
        QCOMPARE(model.getCreateOption(), 2u | 8u | 32u | 64u);
    }

    void grammarIsReadOnly()
    {
        TSModel model;
        PMPropModelGrammar grammar(&model, nullptr);
        QCOMPARE(tabTitles(&grammar), QStringList({"Features", "Data Types"}));
        QVERIFY(!grammar.getFeatures()->isEnabled());
        const QList<QCheckBox*> boxes = grammar.getFeatures()->getBoxes();
        // The count comes first, so that the indexed reads below stay in range.
        QCOMPARE(boxes.size(), 9);
        QCOMPARE(boxes.at(0)->isChecked(), model.getSupportsSequences());
        QCOMPARE(boxes.at(3)->isChecked(), model.getSupportsTriggers());
        QTableWidget* table = grammar.getDataTypes()->getTable();
        QCOMPARE(table->rowCount(), int(model.getDataTypes().size()));
        // Row 2 is the third data type of a new model's default grammar.
        QCOMPARE(table->item(2, 0)->text(), QString("NUMBER"));
        QCOMPARE(table->item(2, 1)->text(), QString("NUMBER(p,s)"));
        QVERIFY(table->editTriggers() == QAbstractItemView::NoEditTriggers);

        TSModel empty;
        empty.setGrammar(PMModel::grammarNone);
        PMPropModelDataTypes none(&empty, nullptr);
        // Without a grammar the table has no rows, but its column headers must still be there.
        QCOMPARE(none.getTable()->rowCount(), 0);
        QCOMPARE(none.getTable()->horizontalHeaderItem(2)->text(), QString("Description"));
    }
};

VT_TEST_MAIN(TestPageModel)
#include "tst_pmpagemodel.moc"
