// The column's and the domain's pages: the dialogs with their tabs and apply order, the Data Type
// tab with its argument scanner, the Checks, Values and Additional Checks tabs, and the Columns
// and Domains grids.
#include "FGWPropDialog.h"
#include "FGWPropGrid.h"
#include "FGWTextEdit.h"
#include "FGWValueList.h"
#include "MVCPropModelViewList.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMPropColumn.h"
#include "PMPropColumnAdditionalChecks.h"
#include "PMPropColumnChecks.h"
#include "PMPropColumns.h"
#include "PMPropDataType.h"
#include "PMPropDataTypeArgs.h"
#include "PMPropDomain.h"
#include "PMPropDomainAdditionalChecks.h"
#include "PMPropDomainChecks.h"
#include "PMPropDomains.h"
#include "PMPropValueList.h"
#include "PagesFixture.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// A concrete data-type panel over plain texts, to look at the scanner alone.
class Args : public PMPropDataTypeArgs
{
public:
    Args(bool writeMissing)
        : PMPropDataTypeArgs(nullptr, writeMissing)
    { }
    // Indexed directly by enumArgument: the tests below read slot 0 as the length and slot 1 as
    // the first precision. The four values differ, so an argument read from or written to the
    // wrong slot shows up.
    QString stored[4] = {"10", "5", "6", "2"};

protected:
    // Neither override checks the range, so each argument passed in must lie between 0 and 3.
    QString getArgument(enumArgument a) override { return stored[a]; }
    void setArgument(enumArgument a, const QString& text) override { stored[a] = text; }
};

// Chooses the entry with `text` as the user would.
void choose(QComboBox* combo, const QString& text)
{
    // findText compares the whole text and its case by default and gives -1 for no match, so a
    // caller has to pass the entry exactly as shown, such as "CHAR(n)" and not "CHAR".
    const int index = combo->findText(text);
    // A failed QVERIFY2 returns from this helper only. The test is marked as failed, but its
    // caller goes on with the old selection, so later mismatches may just follow from this one.
    QVERIFY2(index >= 0, qPrintable(text));
    // The index goes first, so a slot that reads the combo during the signal sees the new entry.
    // Qt sends textActivated only for user actions, not for setCurrentIndex, hence the emit by
    // hand.
    combo->setCurrentIndex(index);
    emit combo->textActivated(text);
}

} // namespace

using namespace pagesfixture;

class TestPageColumn : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no row
    // builds on the settings of the one before.
    void init() { vttest::freshHome(); }

    void columnDialogTabs()
    {
        TSModel model;
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "id");
        PMPropColumn page(c, nullptr);
        QCOMPARE(page.windowTitle(), QString("Column (id)"));
        // The whole order is compared because the lines below reach tabs by position: 5 is Preview
        // and 8 is Used By. A tab inserted earlier shifts both numbers.
        QCOMPARE(tabTitles(page.getTabWidget()), QStringList({"General", "Data Type", "Checks", "Values",
                                                     "Additional Checks", "Preview", "Notes", "Rules", "Used By"}));
        QVERIFY(qobject_cast<PMPropColumnChecks*>(page.getChecksPage()));
        // The column's Preview offers the create script only.
        QCOMPARE(page.getTabWidget()->widget(5)->findChild<QTabWidget*>()->count(), 1);
        QCOMPARE(qobject_cast<MVCPropModelViewList*>(page.getTabWidget()->widget(8))->count(), 0);
    }

    // The name is written last: its rename rewrites the checks as the Additional Checks tab left
    // them, by whole identifiers only, and the tab shows the rewritten texts.
    void columnDialogAppliesInOrder()
    {
        TSModel model;
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "id");
        auto* page = new PMPropColumn(c, nullptr);
        // Taken before the dialog runs, so that the lambda can capture the tab and still reach it
        // while the dialog is open.
        PMPropColumnAdditionalChecks* checks = page->getAdditionalChecksPage();
        // The second argument says whether the dialog ends in accept or reject, and the result is
        // true for accept. The lambda plays the user and edits the fields before the dialog
        // closes.
        QVERIFY(runDialog(page, true, [checks](QDialog* d) {
            d->findChild<QLineEdit*>("name")->setText("  key_id ");
            d->findChild<QLineEdit*>("code")->setText(" K ");
            // Covers case and word limits at once: "ID" and "id" both name the column in spite of
            // their case, while "idx" only begins with it. With the new name key_id the text
            // becomes "key_id > 0 AND idx < key_id".
            checks->getServer()->setCheckValue("ID > 0 AND idx < id");
            checks->getServer()->setCheckName(" positive ");
            checks->getClient()->setCheckValue("Id <> 7");
            // Without an object name findChild returns the first match, here the Notes editor. Its
            // text loses blanks and line ends at both sides on apply, so "  described\n" is stored
            // as "described".
            auto* notes = d->findChild<FGWTextEdit*>();
            notes->getEditor()->setPlainText("  described\n");
            // The rename has been typed but not applied, so the check still holds the text as
            // entered. The rewrite belongs to apply and not to editing the name field.
            QCOMPARE(checks->getServer()->getCheck(), QString("ID > 0 AND idx < id"));
        }));
        QCOMPARE(c->getName(), QString("key_id"));
        QCOMPARE(c->getCode(), QString("K"));
        QCOMPARE(c->getServerCheck(), QString("key_id > 0 AND idx < key_id"));
        QCOMPARE(c->getClientCheck(), QString("key_id <> 7"));
        QCOMPARE(c->getServerCheckName(), QString(" positive ")); // check texts are not trimmed
        QCOMPARE(c->getDescription(), QString("described"));
    }

    void columnDialogCancelKeepsTheColumn()
    {
        TSModel model;
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "amount", "NUMBER");
        c->setPrecision1("10");
        c->setDefault("0");
        // The edits touch three different tabs, and each gives a value unlike the stored one. A
        // tab that wrote to the column before accept would therefore fail one of the comparisons
        // below.
        QVERIFY(!runDialog(new PMPropColumn(c, nullptr), false, [](QDialog* d) {
            d->findChild<QLineEdit*>("name")->setText("other");
            auto* type = d->findChild<PMPropColumnDataType*>();
            choose(type->getDataTypeChoice(), "CHAR(n)");
            // The default is an editable combo, so the text goes into its edit field and need not
            // be one of the entries.
            d->findChild<PMPropColumnChecks*>()->getDefault()->setEditText("1");
        }));
        QCOMPARE(c->getName(), QString("amount"));
        QCOMPARE(c->getDataType(), QString("NUMBER"));
        QCOMPARE(c->getPrecision1(), QString("10"));
        QCOMPARE(c->getDefault(), QString("0"));
    }

    void argumentScanner_data()
    {
        QTest::addColumn<QString>("syntax");
        QTest::addColumn<QStringList>("row");
        // In the expected rows "[p]" stands for an input field of that letter and everything else
        // is a fixed text. An opening bracket ends the fixed text it belongs to, and a comma
        // inside the brackets becomes a text of its own.
        QTest::newRow("numeric") << "numeric(p,s)" << QStringList({"numeric(", "[p]", ",", "[s]", ")"});
        QTest::newRow("varchar") << "varchar(n)" << QStringList({"varchar(", "[n]", ")"});
        // What follows the closing bracket stays joined to it, so the suffix makes one text and
        // not two.
        QTest::newRow("suffix") << "timestamp(p) with time zone"
                                << QStringList({"timestamp(", "[p]", ") with time zone"});
        QTest::newRow("no brackets") << "DOUBLE PRECISION" << QStringList({"DOUBLE PRECISION"});
        // An empty syntax still gives one empty text, not an empty row.
        QTest::newRow("empty") << "" << QStringList({""});
        // Only the lower-case letter becomes a field: N and P are dropped along with the blanks,
        // while the comma stays. That leaves "x(", ",", a field for q and ")".
        QTest::newRow("capitals and blanks") << "x(N, P q)" << QStringList({"x(", ",", "[q]", ")"});
        // Brackets need not pair up. The closing one starts a new text although nothing was open,
        // that text runs through both opening brackets, and the field is kept although no closing
        // bracket follows.
        QTest::newRow("lone closing") << "a)b((n" << QStringList({"a", ")b((", "[n]"});
        // Letters that name no argument are skipped: "pd" gives one field for p, and the d leaves
        // nothing. "ps" gives two fields side by side with no text between them, and p appears
        // twice in the row.
        QTest::newRow("interval") << "INTERVAL DAY(pd)TO SECOND(ps)"
                                  << QStringList({"INTERVAL DAY(", "[p]", ")TO SECOND(", "[p]", "[s]", ")"});
    }
    void argumentScanner()
    {
        QFETCH(QString, syntax);
        QFETCH(QStringList, row);
        Args args(true);
        args.slotDataTypeSyntax(syntax);
        // The row is compared as a list, so the order of fields and texts counts as well as their
        // number.
        QCOMPARE(args.getRowTexts(), row);
        QCOMPARE(args.getGroup()->title(), QString("Arguments"));
    }

    // Only the later of two fields of one letter is written; a column writes missing arguments
    // empty, a domain keeps them.
    void argumentsApply()
    {
        Args column(true);
        column.slotDataTypeSyntax("INTERVAL DAY(pd)TO SECOND(ps)");
        // The fields are filled from the stored arguments while the syntax is scanned: slot 1
        // holds "5".
        QCOMPARE(column.getField(PMPropDataTypeArgs::argPrecision1)->text(), QString("5"));
        // Each field carries its letter as object name, so this search finds both p fields.
        // Writing 1 to the first and 3 to the last tells which of them apply takes.
        const QList<QLineEdit*> fields = column.getGroup()->findChildren<QLineEdit*>("p");
        QCOMPARE(fields.size(), 2);
        fields.first()->setText("1");
        fields.last()->setText("3");
        column.slotApply();
        QCOMPARE(column.stored[1], QString("3"));
        // This syntax has no n, so the "10" in slot 0 is replaced by an empty text, and so is the
        // "6" in slot 2. A null QString equals an empty one, so the comparison accepts either.
        QCOMPARE(column.stored[0], QString());
        QCOMPARE(column.stored[2], QString());

        // With false, slot 1 must keep its "5" although varchar(n) has no field for it; only the
        // length is written.
        Args domain(false);
        domain.slotDataTypeSyntax("varchar(n)");
        domain.getField(PMPropDataTypeArgs::argLength)->setText("30");
        domain.slotApply();
        QCOMPARE(domain.stored[0], QString("30"));
        QCOMPARE(domain.stored[1], QString("5"));
        // A field takes a negative integer and no letters.
        QLineEdit* field = domain.getField(PMPropDataTypeArgs::argLength);
        // validate takes the text and the position by non-const reference, so both have to be
        // named variables and not literals.
        int pos = 0;
        QString minus = "-4", letters = "ab";
        QVERIFY(field->validator()->validate(minus, pos) == QValidator::Acceptable);
        QVERIFY(field->validator()->validate(letters, pos) == QValidator::Invalid);
    }

    void storedTypeSelectsTheLastMatchingRecord_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("entry");
        // The numbers are positions in the list of data types of a new model, so they move when a
        // record is added before them. Lower case and an alias must find their record too, and an
        // empty type gives entry 0, the blank one.
        QTest::newRow("exact") << "NUMBER" << 3;
        QTest::newRow("lower case") << "char" << 1;
        QTest::newRow("alias") << "float8" << 4;
        QTest::newRow("empty") << "" << 0;
    }
    void storedTypeSelectsTheLastMatchingRecord()
    {
        QFETCH(QString, stored);
        QFETCH(int, entry);
        TSModel model;
        // Called without any page: the search needs only the list of types and the stored name.
        QCOMPARE(PMPropDataType::getMatchingEntry(model.getDataTypes(), stored), entry);
    }

    void columnTypePageAppliesArgumentsDomainAndType()
    {
        TSModel model;
        PMDomain* money = model.getNewDomain();
        money->setName("money");
        money->setDataType("NUMBER");
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "title", "NUMBER");
        // Precision 8 and scale 2 are there to be lost: VARCHAR2(n) has no field for them, and the
        // checks after the first apply expect both to be empty.
        c->setPrecision1("8");
        c->setScale("2");
        {
            // Each block builds a new page, so it starts from what the apply before it stored in
            // the column and not from widgets left over.
            PMPropColumnDataType page(c, nullptr);
            // The combo shows the record's syntax, while the column stores the bare name NUMBER
            // and keeps the arguments apart.
            QCOMPARE(page.getDataTypeChoice()->currentText(), QString("NUMBER(p,s)"));
            QCOMPARE(page.getDomainChoice()->currentText(), QString());
            // The type has to be chosen before the length is typed: NUMBER(p,s) has no n, so the
            // length field comes only with VARCHAR2(n).
            choose(page.getDataTypeChoice(), "VARCHAR2(n)");
            page.getArguments()->getField(PMPropDataTypeArgs::argLength)->setText("30");
            page.slotApply();
        }
        QCOMPARE(c->getDataType(), QString("VARCHAR2"));
        QCOMPARE(c->getLength(), QString("30"));
        QCOMPARE(c->getPrecision1(), QString());
        QCOMPARE(c->getScale(), QString());
        // The stored parts are put together again through the syntax: VARCHAR2(n) with length 30
        // gives VARCHAR2(30).
        QCOMPARE(c->getDataTypeWithArgs(), QString("VARCHAR2(30)"));
        {
            PMPropColumnDataType page(c, nullptr);
            choose(page.getDomainChoice(), "money");
            // Type and domain exclude each other in the page itself: choosing the domain moves the
            // type back to the blank entry before anything is applied.
            QCOMPARE(page.getDataTypeChoice()->currentIndex(), 0);
            QVERIFY(page.getDescription()->toPlainText().contains("money"));
            page.slotApply();
        }
        // Apply binds the domain and clears the column's own type and its length of 30, so a
        // column never keeps a stale type beside its domain here.
        QCOMPARE(c->getDomain(), money);
        QCOMPARE(c->getDataType(), QString());
        QCOMPARE(c->getLength(), QString());
        {
            // A column of a domain opens on the domain; choosing a type leaves it.
            PMPropColumnDataType page(c, nullptr);
            QCOMPARE(page.getDomainChoice()->currentText(), QString("money"));
            QCOMPARE(page.getDataTypeChoice()->currentIndex(), 0);
            choose(page.getDataTypeChoice(), "CHAR(n)");
            QCOMPARE(page.getDomainChoice()->currentText(), QString());
            page.slotApply();
        }
        // The way back works through the type: once CHAR is applied the column no longer refers to
        // the domain.
        QCOMPARE(c->getDomain(), nullptr);
        QCOMPARE(c->getDataType(), QString("CHAR"));
    }

    // A stored type that no record matches is kept, with its arguments, when the user leaves it.
    void unknownStoredTypeIsKept()
    {
        TSModel model;
        PMTableNormal* t = pmfixture::table(model, "places");
        PMColumn* c = pmfixture::column(t, "shape", "GEOMETRY", "7");
        QCOMPARE(c->getDataType(), QString("GEOMETRY"));
        QVERIFY(runDialog(new PMPropColumn(c, nullptr), true, [](QDialog* d) {
            auto* type = d->findChild<PMPropColumnDataType*>();
            // No record matches, yet the combo shows the stored name, so the user sees the real
            // type and not a blank.
            QCOMPARE(type->getDataTypeChoice()->currentText(), QString("GEOMETRY"));
            // This flag is what separates a type left alone from a choice of the blank entry,
            // which would otherwise both look like "no record".
            QVERIFY(type->getKeepsUnknownType());
        }));
        QCOMPARE(c->getDataType(), QString("GEOMETRY"));
        QCOMPARE(c->getLength(), QString("7"));
        // Choosing the empty entry clears it, as the user asked.
        {
            PMPropColumnDataType page(c, nullptr);
            // An explicit choice ends the keeping, even though the blank entry matches no record
            // either.
            choose(page.getDataTypeChoice(), "");
            page.slotApply();
        }
        QCOMPARE(c->getDataType(), QString());

        PMDomain* d = model.getNewDomain();
        d->setDataType("GEOMETRY");
        d->setLength("3");
        {
            // The domain's page follows the same rule: applied untouched, it leaves both GEOMETRY
            // and the length 3.
            PMPropDomainDataType page(d, nullptr);
            QVERIFY(page.getKeepsUnknownType());
            page.slotApply();
        }
        QCOMPARE(d->getDataType(), QString("GEOMETRY"));
        QCOMPARE(d->getLength(), QString("3"));
    }

    void checksPagesApply()
    {
        TSModel model;
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "id");
        c->setPrimaryKey(true);
        c->setDefault("MY DEFAULT");
        PMPropColumnChecks page(c, nullptr);
        // Cells are reached by row number below: 0 is the primary key, 4 the minimum and 11
        // Hidden. A new row in between has to be followed there.
        QCOMPARE(page.getGrid()->rowCount(), 12);
        QCOMPARE(page.getGrid()->item(11, 0)->text(), QString("Hidden"));
        QComboBox* def = page.getDefault();
        QCOMPARE(def->count(), 3);
        QCOMPARE(def->itemText(1), QString("CURRENT_DATE"));
        QCOMPARE(def->itemText(2), QString("NULL"));
        // A stored default that is not in the list appears as edited text and adds no entry, so
        // the count above stays 3.
        QCOMPARE(def->currentText(), QString("MY DEFAULT"));
        auto* pk = qobject_cast<QCheckBox*>(page.getGrid()->cellWidget(0, 1));
        QVERIFY(pk->isChecked());
        // The primary key is shown here but cannot be changed, and apply must leave it set.
        QVERIFY(!pk->isEnabled());
        // Text of blanks only is trimmed to nothing, which clears "MY DEFAULT"; in the same way "
        // 1 " is stored as "1".
        def->setEditText("   ");
        qobject_cast<QLineEdit*>(page.getGrid()->cellWidget(4, 1))->setText(" 1 ");
        qobject_cast<QCheckBox*>(page.getGrid()->cellWidget(11, 1))->setChecked(true);
        page.slotApply();
        QCOMPARE(c->getDefault(), QString());
        QCOMPARE(c->getMinimum(), QString("1"));
        QVERIFY(c->getHidden());
        QVERIFY(c->getPrimaryKey());

        PMDomain* d = model.getNewDomain();
        PMPropDomainChecks domainPage(d, nullptr);
        // A domain has fewer rows, so its numbers differ from the column's: Mandatory is row 5.
        QCOMPARE(domainPage.getGrid()->rowCount(), 9);
        QCOMPARE(domainPage.getGrid()->item(5, 0)->text(), QString("Mandatory"));
        // Picking an entry stores its text: entry 2 gives the default "NULL", a word and not an
        // absent value.
        domainPage.getDefault()->setCurrentIndex(2);
        qobject_cast<QCheckBox*>(domainPage.getGrid()->cellWidget(5, 1))->setChecked(true);
        domainPage.slotApply();
        QCOMPARE(d->getDefault(), QString("NULL"));
        QVERIFY(d->isMandatory());
    }

    void valuesAndAdditionalChecks()
    {
        TSModel model;
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "state");
        c->setValues({"open", "closed"});
        PMPropColumnValueList values(c, nullptr);
        QCOMPARE(values.getValueList()->getValues(), QStringList({"open", "closed"}));
        // Only the first row is selected by hand. The second slotRemove works only if the first
        // one leaves the remaining entry current.
        values.getValueList()->getList()->setCurrentRow(0);
        values.getValueList()->slotRemove();
        values.getValueList()->slotRemove();
        values.slotApply();
        // An emptied list is written as such and does not leave the old values in place.
        QVERIFY(c->getValues().isEmpty());

        // Set before the page is built, because the page reads the column's checks when it is
        // made.
        c->setServerCheckName("c1");
        PMPropColumnAdditionalChecks checks(c, nullptr);
        QCOMPARE(checks.getTabs()->tabText(0), QString("Server"));
        QCOMPARE(checks.getTabs()->tabPosition(), QTabWidget::South);
        QCOMPARE(checks.getServer()->getCheckName(), QString("c1"));
        // Removing the name must reach the column: apply writes an empty name over "c1" and does
        // not skip it.
        checks.getServer()->setCheckName(QString());
        checks.slotApply();
        QCOMPARE(c->getServerCheckName(), QString());
    }

    void domainDialogTabsAndApply()
    {
        TSModel model;
        PMDomain* d = model.getNewDomain();
        d->setName("money");
        d->setDataType("NUMBER");
        auto* page = new PMPropDomain(d, nullptr);
        QCOMPARE(page->windowTitle(), QString("Domain (money)"));
        QCOMPARE(tabTitles(page->getTabWidget()),
            QStringList({"General", "Data Type", "Checks", "Values", "Additional Checks", "Preview", "Options",
                "Notes", "Rules", "Used By"}));
        // A domain's Preview has a second script tab, unlike a column's, which has one.
        QCOMPARE(page->getTabWidget()->widget(5)->findChild<QTabWidget*>()->count(), 2);
        QVERIFY(runDialog(page, true, [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("name")->setText("cash");
            auto* type = dialog->findChild<PMPropDomainDataType*>();
            choose(type->getDataTypeChoice(), "CHAR(n)");
            type->getArguments()->getField(PMPropDataTypeArgs::argLength)->setText("12");
            dialog->findChild<FGWTextEdit*>()->getEditor()->setPlainText(" about money ");
            // The server check of a domain is one plain text without a name field, so it is set
            // directly on the editor.
            dialog->findChild<PMPropDomainAdditionalChecks*>()->getServer()->setPlainText("VALUE > 0");
        }));
        QCOMPARE(d->getName(), QString("cash"));
        QCOMPARE(d->getDataType(), QString("CHAR"));
        QCOMPARE(d->getDataTypeWithArgs(), QString("CHAR(12)"));
        QCOMPARE(d->getDescription(), QString("about money"));
        QCOMPARE(d->getServerCheck(), QString("VALUE > 0"));
        // Through the object, as the program opens it.
        ModalSeam::ScriptedAnswers answers;
        // The answer has to be queued before slotProperties, which opens the dialog and does not
        // return until it is closed.
        answers.push(ModalSeam::Answer::reject());
        QVERIFY(!d->slotProperties(nullptr));
        // The title is taken from the object as it is now, so it shows the name written by the
        // first dialog.
        QCOMPARE(answers.requests().first().title, QString("Domain (cash)"));
    }

    void columnsGridShowsAndWritesRows()
    {
        TSModel model;
        PMDomain* money = model.getNewDomain();
        money->setName("money");
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* id = pmfixture::column(t, "id", "NUMBER");
        id->setPrimaryKey(true);
        // Written in lower case on purpose: the grid finds the record whatever the case and shows
        // its own spelling, "DOUBLE PRECISION".
        PMColumn* amount = pmfixture::column(t, "amount", "double precision");
        PMColumn* shape = pmfixture::column(t, "shape", "GEOMETRY", "7");
        amount->setDomain(nullptr);
        PMPropColumns page(t, nullptr);
        QTableWidget* grid = page.getTable();
        QCOMPARE(grid->columnCount(), 12);
        QCOMPARE(grid->horizontalHeaderItem(PMPropColumns::colMandatory)->text(), QString("Mandatory"));
        QCOMPARE(grid->rowCount(), 3);
        // The grid shows the bare type name, without the "(p,s)" that the dialog's combo has; the
        // arguments have columns of their own.
        QCOMPARE(page.getComboCellText(0, PMPropColumns::colType), QString("NUMBER"));
        QCOMPARE(page.getComboCellText(1, PMPropColumns::colType), QString("DOUBLE PRECISION"));
        QCOMPARE(page.getComboCellText(0, PMPropColumns::colDomain), QString());
        QCOMPARE(page.getComboCellText(2, PMPropColumns::colType), QString("GEOMETRY"));

        // Renaming a row whose type the grammar does not know keeps the type and its length.
        grid->item(2, PMPropColumns::colName)->setText(" outline ");
        // Edits in rows that were there from the start wait in the grid, so the column keeps its
        // old name until apply.
        QCOMPARE(shape->getName(), QString("shape"));
        page.slotApply();
        QCOMPARE(shape->getName(), QString("outline"));
        QCOMPARE(shape->getDataType(), QString("GEOMETRY"));
        QCOMPARE(shape->getLength(), QString("7"));

        // The empty type and a domain bind the column to the domain and clear its own type.
        QComboBox* type = page.getComboCell(0, PMPropColumns::colType);
        type->setCurrentIndex(0);
        QComboBox* domain = page.getComboCell(0, PMPropColumns::colDomain);
        // Entry 0 is already a domain, "money". The blank text seen before means that nothing was
        // selected.
        domain->setCurrentIndex(0);
        // setCurrentIndex does not send activated, so the signal that a user's choice would cause
        // is sent by hand.
        emit domain->activated(0);
        page.slotApply();
        QCOMPARE(id->getDomain(), money);
        QCOMPARE(id->getDataType(), QString());
        // A type unbinds it again.
        type->setCurrentIndex(type->findText("CHAR"));
        grid->item(0, PMPropColumns::colLength)->setText("4");
        page.slotApply();
        QCOMPARE(id->getDomain(), nullptr);
        QCOMPARE(id->getDataTypeWithArgs(), QString("CHAR(4)"));
        grid->item(0, PMPropColumns::colMandatory)->setCheckState(Qt::Checked);
        QVERIFY(!id->getMandatory());
        page.slotApply();
        QVERIFY(id->getMandatory());

        // A new column is there at once, and its row is written as it is typed; Cancel takes it
        // back.
        page.slotNew();
        QCOMPARE(grid->rowCount(), 4);
        // The new column is in the table before any apply: three from above and this one make
        // four.
        QCOMPARE(t->getModels(QString(), QString(), "PMColumn", 1).size(), size_t(4));
        grid->item(3, PMPropColumns::colName)->setText("zip");
        // Unlike the rename above, this text reaches the new column without an apply.
        QVERIFY(t->getColumn("zip"));
        page.slotCancel();
        QVERIFY(!t->getColumn("zip"));
        // Cancel takes back only the column added since; the three others stay.
        QCOMPARE(t->getModels(QString(), QString(), "PMColumn", 1).size(), size_t(3));
    }

    void columnsGridHidesWhatTheDialectLacks()
    {
        TSModel model;
        // Two option bits leave two of the argument columns, Length and Scale, in view, while both
        // precisions and Vector are hidden. Set before the page is built, so that the grid is laid
        // out with it.
        model.setColumnCreateOption(1 | 8);
        PMTableNormal* t = pmfixture::table(model, "orders");
        PMColumn* c = pmfixture::column(t, "amount", "NUMBER");
        PMPropColumns page(t, nullptr);
        QTableWidget* grid = page.getTable();
        QVERIFY(!grid->isColumnHidden(PMPropColumns::colLength));
        QVERIFY(grid->isColumnHidden(PMPropColumns::colPrecision1));
        QVERIFY(grid->isColumnHidden(PMPropColumns::colPrecision2));
        QVERIFY(!grid->isColumnHidden(PMPropColumns::colScale));
        QVERIFY(grid->isColumnHidden(PMPropColumns::colVector));
        // The domain column does not follow these bits; it depends on whether the model supports
        // domains.
        QCOMPARE(grid->isColumnHidden(PMPropColumns::colDomain), !model.getSupportsDomains());
        // Hidden columns are still written back.
        grid->item(0, PMPropColumns::colPrecision1)->setText("9");
        page.slotApply();
        QCOMPARE(c->getPrecision1(), QString("9"));
    }

    void domainsGrid()
    {
        TSModel model;
        PMDomain* d = model.getNewDomain();
        d->setName("money");
        d->setDataType("NUMBER");
        PMPropDomains page(&model, nullptr);
        QCOMPARE(page.getTable()->columnCount(), 8);
        // isHidden is true only for a button that was hidden on purpose. isVisible would be false
        // for all of them, as the page is never shown.
        QVERIFY(page.getButton(MVCPropTable::buttonUpRow)->isHidden());
        QCOMPARE(page.getTable()->rowCount(), 1);
        QCOMPARE(page.getCellText(0, 2), QString("NUMBER"));
        page.getTable()->item(0, 3)->setText(" 12 ");
        page.slotApply();
        QCOMPARE(d->getLength(), QString("12"));
        // A new domain gets its dialog at once, and its row even when the dialog is cancelled.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        page.slotNew();
        QCOMPARE(answers.requests().size(), 1);
        // The class name tells that a property dialog was opened and not some other prompt.
        QCOMPARE(answers.requests().first().dialogClass, QString("FGWPropDialog"));
        QCOMPARE(page.getTable()->rowCount(), 2);
    }
};

// The class with its Q_OBJECT stands in a source file, so its moc output has to be included after
// it, as below.
VT_TEST_MAIN(TestPageColumn)
#include "tst_pmpagecolumn.moc"
