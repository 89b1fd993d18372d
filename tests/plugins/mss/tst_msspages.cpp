// The SQL Server pages of the column and table dialogs: the Checks tab with the identity rows and
// the Options tab with the filegroups, read from their object when built and written back on
// apply.
#include "FGWPropGrid.h"
#include "MSSColumn.h"
#include "MSSModel.h"
#include "MSSPropColumnChecks.h"
#include "MSSPropTableOptions.h"
#include "MSSTable.h"
#include "ModalSeam.h"
#include "PMFixture.h"
#include "PMPropColumn.h"
#include "PMPropTable.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

using namespace pmfixture;

// Each test makes its own parentless model, puts values into a column or table, and takes the page
// from the object's widget method, from the page's constructor or from the generic dialog. Edits
// go through the page's editors, and the object is read again only after slotApply. Qt Test runs
// columnChecksApply once for each row of columnChecksApply_data.
class TestMSSPages : public QObject
{
    Q_OBJECT

private slots:
    void columnChecksRows();
    void columnChecksApply_data();
    void columnChecksApply();
    void incrementNeverZero();
    void tableOptions();
    void inTheDialogs();
};

void TestMSSPages::columnChecksRows()
{
    MSSModel model(nullptr);
    auto* c = static_cast<MSSColumn*>(column(table(model, "t"), "ID", "INT"));
    // The widget has no parent, so the unique_ptr frees it. As it is declared after the model, it
    // goes first, while the column it was built from still exists.
    std::unique_ptr<QWidget> widget(c->getColumnCheckWidget(nullptr));
    auto* page = qobject_cast<MSSPropColumnChecks*>(widget.get());
    QVERIFY(page);
    QCOMPARE(page->getGrid()->rowCount(), 15);
    // Rows count from 0, so this is the thirteenth of 15, with two more below it.
    QCOMPARE(page->getGrid()->item(12, 0)->text(), QString("Auto Increment"));
    QVERIFY(!page->getAutoInc()->isChecked());
    QCOMPARE(page->getSeed()->text(), QString("1"));
    QCOMPARE(page->getIncrement()->text(), QString("1"));
    // Seed and Increment can be edited only while Auto Increment is checked. They show the
    // column's 1 and 1 even when disabled.
    QVERIFY(!page->getSeed()->isEnabled() && !page->getIncrement()->isEnabled());
    page->getAutoInc()->setChecked(true);
    QVERIFY(page->getSeed()->isEnabled() && page->getIncrement()->isEnabled());
    page->getSeed()->setText("7");
    page->getAutoInc()->setChecked(false);
    QVERIFY(!page->getSeed()->isEnabled());
    // Unchecking disables the field but does not reset it, so a user who checks the box again
    // finds the 7 still there.
    QCOMPARE(page->getSeed()->text(), QString("7"));
    // The Default choices: the empty text, then SQL Server's words in character-code order.
    QStringList items;
    for (int i = 0; i < page->getDefault()->count(); ++i)
        items << page->getDefault()->itemText(i);
    // The model itself lists NULL last. Sorted, it falls between CURRENT_USER and SESSION_USER,
    // and "<" puts the literal before the capital letters.
    QCOMPARE(items,
        QStringList({"", "<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "NULL", "SESSION_USER",
            "SYSTEM_USER", "USER"}));
}

// The test gives the column seed 3 and increment 4 before the apply, so a 3 or 4 among the stored
// values means that the old value was kept.
void TestMSSPages::columnChecksApply_data()
{
    QTest::addColumn<bool>("autoInc");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("increment");
    QTest::addColumn<int>("storedSeed");
    QTest::addColumn<int>("storedIncrement");
    QTest::addColumn<bool>("refused");
    QTest::newRow("blanks around") << true << " 10 "
                                   << "5" << 10 << 5 << false;
    // An increment that is not a whole number other than 0 is refused with a message and the
    // column keeps its own.
    QTest::newRow("letters and empty") << true << "ten"
                                       << "" << 0 << 4 << true;
    // Only the increment is refused: the seed of 1 is stored although the increment stays 4.
    QTest::newRow("increment 0") << true << "1"
                                 << "0" << 1 << 4 << true;
    QTest::newRow("negative") << true << "-1"
                              << "-1" << -1 << -1 << false;
    // 4294967296 is 2 to the 32nd and does not fit an int, so the seed becomes 0, as it does for
    // letters. The increment of 2 is valid, so no message appears.
    QTest::newRow("out of range") << true << "4294967296"
                                  << "2" << 0 << 2 << false;
    // With the box off neither field is read into the column, so even an increment of 0 brings no
    // message.
    QTest::newRow("off keeps the stored values") << false << "10"
                                                 << "0" << 3 << 4 << false;
}

void TestMSSPages::columnChecksApply()
{
    QFETCH(bool, autoInc);
    QFETCH(QString, seed);
    QFETCH(QString, increment);
    QFETCH(int, storedSeed);
    QFETCH(int, storedIncrement);
    QFETCH(bool, refused);
    // This must exist before slotApply: the refusal message lands in requests(), where it is
    // counted, instead of waiting for a user.
    ModalSeam::ScriptedAnswers answers;
    MSSModel model(nullptr);
    auto* c = static_cast<MSSColumn*>(column(table(model, "t"), "ID", "INT"));
    c->setSeed(3);
    c->setIncrement(4);
    // The column starts with the opposite flag, so in each row the apply has to change it for the
    // check to pass.
    c->setAutoInc(!autoInc);
    MSSPropColumnChecks page(c, nullptr);
    page.getAutoInc()->setChecked(autoInc);
    // QLineEdit does not validate what setText puts in. That is how "ten" and an increment of 0
    // reach slotApply, whose own check is tested here.
    page.getSeed()->setText(seed);
    page.getIncrement()->setText(increment);
    page.getDefault()->setEditText("  CURRENT_USER ");
    page.slotApply();
    QCOMPARE(c->getAutoInc(), autoInc);
    QCOMPARE(c->getSeed(), storedSeed);
    QCOMPARE(c->getIncrement(), storedIncrement);
    QCOMPARE(c->getDefault(), QString("CURRENT_USER"));
    QCOMPARE(answers.requests().size(), refused ? 1 : 0);
    if (refused)
        QVERIFY(answers.requests().first().text.contains("The increment stays 4."));
}

// The Increment field takes no 0: typing it is refused, other whole numbers pass.
void TestMSSPages::incrementNeverZero()
{
    MSSModel model(nullptr);
    auto* c = static_cast<MSSColumn*>(column(table(model, "t"), "ID", "INT"));
    MSSPropColumnChecks page(c, nullptr);
    // The Increment field is disabled until the box is checked, and a disabled field takes no
    // typing.
    page.getAutoInc()->setChecked(true);
    QLineEdit* increment = page.getIncrement();
    increment->clear();
    QTest::keyClicks(increment, "0");
    QCOMPARE(increment->text(), QString());
    // The field is judged at each key: "-", "-2" and "-20" all pass, since a 0 after another digit
    // does not make the number 0.
    QTest::keyClicks(increment, "-20");
    QCOMPARE(increment->text(), QString("-20"));
    // The selection lets the 7 replace the text. Without it the key would be added to "-20".
    increment->selectAll();
    QTest::keyClicks(increment, "7");
    QCOMPARE(increment->text(), QString("7"));
}

void TestMSSPages::tableOptions()
{
    MSSModel model(nullptr);
    auto* t = static_cast<MSSTable*>(table(model, "t"));
    t->setTextImageOn("BLOBS");
    std::unique_ptr<QWidget> widget(t->getOptionsWidget(nullptr));
    auto* page = qobject_cast<MSSPropTableOptions*>(widget.get());
    QVERIFY(page);
    QCOMPARE(page->getGrid()->rowCount(), 4);
    QCOMPARE(page->getOn()->currentText(), QString());
    QCOMPARE(page->getTextImageOn()->currentText(), QString("BLOBS"));
    // The list holds the empty text and DEFAULT. Other filegroups are typed in, as FG2 is below.
    QCOMPARE(page->getOn()->count(), 2);
    QCOMPARE(page->getOn()->itemText(1), QString("DEFAULT"));
    page->getOn()->setCurrentIndex(1);
    page->getTextImageOn()->setEditText("  FG2 ");
    // Create and drop are separate flags, so clearing one must leave the other set.
    page->getCreate()->setChecked(false);
    page->slotApply();
    QCOMPARE(t->getOn(), QString("DEFAULT"));
    QCOMPARE(t->getTextImageOn(), QString("FG2"));
    QVERIFY(!t->getIsCreateSQLCreate());
    QVERIFY(t->getIsCreateSQLDrop());
    // SQL Server accepts TEXTIMAGE_ON only for a table with a large-value column, so the table
    // gets an NTEXT one before its script is checked.
    column(t, "Body", "NTEXT");
    // DEFAULT is a reserved word and comes out in brackets, while FG2 stays plain.
    QVERIFY(t->getSQLCreate(false).contains("\n)\nON [DEFAULT]\nTEXTIMAGE_ON FG2;\n"));
}

// The generic column and table dialogs take the SQL Server tabs; applying the dialog applies them.
void TestMSSPages::inTheDialogs()
{
    MSSModel model(nullptr);
    auto* t = static_cast<MSSTable*>(table(model, "t"));
    auto* c = static_cast<MSSColumn*>(column(t, "ID", "INT"));
    PMPropColumn columnDialog(c, nullptr);
    auto* checks = qobject_cast<MSSPropColumnChecks*>(columnDialog.getChecksPage());
    QVERIFY(checks);
    checks->getAutoInc()->setChecked(true);
    checks->getSeed()->setText("1");
    checks->getIncrement()->setText("1");
    // Only the dialog's slot is called. The page's own slotApply is left to the dialog, and the
    // IDENTITY clause proves that it ran.
    columnDialog.slotApply();
    QCOMPARE(c->getSQLCreate(false), QString("ID INT IDENTITY (1, 1)"));
    PMPropTable tableDialog(t, nullptr);
    auto* options = qobject_cast<MSSPropTableOptions*>(tableDialog.getOptionsPage());
    QVERIFY(options);
    options->getOn()->setEditText("DATA1");
    tableDialog.slotApply();
    QCOMPARE(t->getOn(), QString("DATA1"));
}

VT_TEST_MAIN(TestMSSPages)
#include "tst_msspages.moc"
