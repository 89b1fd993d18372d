// The property dialogs of PostgreSQL indexes and sequences, the Checks page of its columns and the
// dialect's grids of columns, indexes and sequences. The objects are read from a saved model file, as a user meets them; each
// dialog is driven through the modal seam: its tabs, what each page shows, that OK writes (trimmed)
// and Cancel writes nothing, that 64-bit sequence values stay as typed, and the option grids'
// column widths kept between dialogs.
#include "FGWPropGrid.h"
#include "MVCPropModelViewList.h"
#include "PGColumn.h"
#include "PGFixture.h"
#include "PGIndex.h"
#include "PGModel.h"
#include "PGPropColumnChecks.h"
#include "PGPropColumns.h"
#include "PGPropIndex.h"
#include "PGPropIndexColumns.h"
#include "PGPropIndexOptions.h"
#include "PGPropIndexes.h"
#include "PGPropSequence.h"
#include "PGPropSequenceOptions.h"
#include "PGPropSequences.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "PMDomain.h"
#include "PMPropColumn.h"
#include "PMPropColumns.h"
#include "PMPropKey.h"
#include "PMPropKeyGeneral.h"
#include "PMPropKeyOptions.h"
#include "PMPropKeys.h"
#include "PMPropRefColumns.h"
#include "PMPropObjectPreview.h"
#include "PMPropPreviewTab.h"
#include "PMPropPreviewTabs.h"
#include "PMPropTable.h"
#include "PMReference.h"
#include "PagesFixture.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

using pages::open;
using pages::pick;
using pages::titles;

namespace {

// The texts of a drop-down in list order. The loop tests the pointer before it asks for the count,
// so a null box gives an empty list and the comparison at the caller fails instead of the test
// crashing.
QStringList entries(QComboBox* box)
{
    QStringList list;
    for (int i = 0; box && i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Column 0 of a Property/Value grid, and the tool tips of column 1's editors.
QStringList labels(FGWPropGrid* grid)
{
    // Each row needs an item in column 0, since item() returns null for a cell that was never
    // filled. The list follows the row order, so comparing it checks the order of the properties
    // as well as their names.
    QStringList list;
    for (int r = 0; r < grid->rowCount(); ++r)
        list << grid->item(r, 0)->text();
    return list;
}

// Reads the tool tip from the cell widget, not from a table item, so each row must have a widget
// set in column 1.
QStringList tips(FGWPropGrid* grid)
{
    QStringList list;
    for (int r = 0; r < grid->rowCount(); ++r)
        list << grid->cellWidget(r, 1)->toolTip();
    return list;
}

// Looks on the first tab alone, so it depends on General being tab 0. The field is found by its
// object name; findChild gives null if the first tab has no line edit of that name.
QLineEdit* nameField(PMPropObjectPage* page)
{
    return page->getTabWidget()->widget(0)->findChild<QLineEdit*>(QStringLiteral("name"));
}

// Picks an entry of an editable drop-down as the user would from its list.
void choose(QComboBox* box, const QString& entry)
{
    // findText matches the whole text and its case by default, so "btree" would not find the entry
    // "BTREE". A failed QVERIFY here marks the test as failed but returns from this helper only;
    // the caller's next statements still run.
    const int i = box->findText(entry);
    QVERIFY(i >= 0);
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. It is
    // emitted by hand so that code listening for a user's choice runs too.
    emit box->activated(i);
}

// A PostgreSQL model written to a file and read back: the table public.item (id, label, price)
// with the unique index ix_item over label and id whose access method came from the catalog in
// lower case, and the sequence public.item_seq with 64-bit limits that cycles.
struct Loaded
{
    // Holds the saved files and removes them when destroyed. Members are destroyed in reverse
    // order, so the model below goes before its directory does.
    QTemporaryDir dir;
    PGModel model{nullptr};
    // These three pointers are borrowed from the model and stay null until read() has found the
    // objects. They must not be used after the fixture is gone, nor after read() has returned
    // false.
    PGTable* table = nullptr;
    PGIndex* index = nullptr;
    PGSequence* sequence = nullptr;

    // Builds the objects in one model, saves it, loads the file into the member model and looks
    // the objects up there. It returns false as soon as a step fails, so a test has to check the
    // result before it touches table, index or sequence.
    bool read()
    {
        const QString file = dir.filePath(QStringLiteral("shop.PGModel"));
        {
            // The inner scope destroys this model before the file is loaded. What the tests see
            // afterwards can therefore come from the saved file alone, not from objects still in
            // memory.
            PGModel made(nullptr);
            PMTableNormal* t = pgfixture::table(made, QStringLiteral("public.item"));
            pgfixture::column(t, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
            pgfixture::column(t, QStringLiteral("label"), QStringLiteral("character varying"), QStringLiteral("40"));
            pgfixture::column(t, QStringLiteral("price"), QStringLiteral("numeric"));
            // The index lists label before id while the table has id before label. The differing
            // orders let the tests tell an index column list from a table column list.
            pgfixture::index(
                t, QStringLiteral("ix_item"), {QStringLiteral("label"), QStringLiteral("id")}, true,
                QStringLiteral("btree"));
            auto* s = static_cast<PGSequence*>(made.getNewSequence());
            s->setName(QStringLiteral("public.item_seq"));
            s->setInc(QStringLiteral("1"));
            // The two limits are the ends of the signed 64-bit range. A value passed through a
            // 32-bit integer or a double on its way would not come back digit for digit.
            s->setMin(QStringLiteral("-9223372036854775808"));
            s->setMax(QStringLiteral("9223372036854775807"));
            s->setStart(QStringLiteral("1000"));
            s->setCache(QStringLiteral("20"));
            s->setCycle(true);
            if (!made.doDataWrite(file))
                return false;
        }
        if (!model.doDataRead(file))
            return false;
        const std::list<MVCModel*> tables = model.getModels(QString(), QString(), QStringLiteral("PGTable"), -1);
        const std::list<MVCModel*> sequences =
            model.getModels(QString(), QString(), QStringLiteral("PGSequence"), -1);
        // Exactly one object of each class is expected. The check also makes the front() calls
        // below valid, as front() on an empty list is undefined.
        if (tables.size() != 1 || sequences.size() != 1)
            return false;
        table = static_cast<PGTable*>(tables.front());
        index = static_cast<PGIndex*>(table->getIndex(QStringLiteral("ix_item")));
        sequence = static_cast<PGSequence*>(sequences.front());
        // The pointer converts to bool, so a loaded table without an index named ix_item makes the
        // whole read fail.
        return index;
    }

    // The names of the index columns in the order getModels gives them. The tests compare this
    // order after rows were moved, so the result must not be sorted.
    QStringList indexColumns() const
    {
        QStringList names;
        for (MVCModel* c : index->getModels(QString(), QString(), QStringLiteral("PGIndexColumn"), -1))
            names << c->getName();
        return names;
    }
};

} // namespace

// Qt Test runs each private slot as a test, except init(), which runs before them, and the slots
// ending in _data, which supply rows to the test of the same name. The tests build their own
// models, so none depends on objects another one left behind.
class TestPGPropDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test before every test function and again before every data row.
    // optionWidthsKept counts on this, since both of its rows begin by checking that no width is
    // stored yet.
    void init() { vttest::freshHome(); }

    // The Preview of a foreign key, reached through its line, and of its table show what OK would
    // write: the key under the name typed for it; the table under its new name with the column
    // added, its foreign key under the key's stored name. Nothing is written before OK.
    void previewsShowWhatOkWrites()
    {
        PGModel model(nullptr);
        PMTableNormal* customer = pgfixture::table(model, QStringLiteral("public.customer"));
        pgfixture::column(customer, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
        pgfixture::key(customer, QStringLiteral("pk_customer"), 1, {QStringLiteral("id")});
        PMTableNormal* orders
            = pgfixture::table(model, QStringLiteral("public.orders"), QRect(300, 10, 160, 120));
        pgfixture::column(orders, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
        pgfixture::column(orders, QStringLiteral("customer_id"), QStringLiteral("bigint"));
        PMKey* fk = pgfixture::foreignKey(model, orders, customer, QStringLiteral("fk_orders"),
            {{QStringLiteral("customer_id"), QStringLiteral("id")}});
        // Taken before the dialog opens, as the base of the expected preview. The check below
        // makes sure the name occurs in it; otherwise the later replacement would change nothing
        // and the comparison would say little about the new name.
        const QString storedKey = fk->getSQLCreate(false);
        QVERIFY2(storedKey.contains(QStringLiteral("fk_orders")), qPrintable(storedKey));

        // Shows the page's dialog, brings its preview tab to the front and returns the text of the
        // first inner tab. If the window is never exposed it returns an empty string, which makes
        // the checks on the text fail.
        auto preview = [](QWidget* page) {
            auto* dialog = qobject_cast<QDialog*>(page->window());
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return QString();
            auto* shown = page->findChild<PMPropObjectPreview*>();
            page->findChild<QTabWidget*>()->setCurrentWidget(shown);
            // Lets events posted by the change of tab run before the text is read.
            QCoreApplication::processEvents();
            return shown->getTabs()->getTab(0)->getAutoText();
        };
        QString keyShown;
        // The second argument of open() chooses how the dialog ends: true for OK, false for
        // Cancel. The result tells whether it was accepted, hence the negated check for a
        // cancelled dialog. The script runs in between, while the page is still open.
        QVERIFY(!open<PMPropKey>(fk->getReference(), false, [&](PMPropKey* page) {
            page->getGeneral()->getNameField()->setText(QStringLiteral("fk_orders_customer"));
            keyShown = preview(page);
        }));
        // replace() changes the string it is called on, so it works on a copy of the stored text.
        // It does not search its own insertions again: fk_orders becomes fk_orders_customer once,
        // although the new name begins with the old one.
        QCOMPARE(keyShown,
            QString(storedKey).replace(QStringLiteral("fk_orders"), QStringLiteral("fk_orders_customer")));
        QCOMPARE(fk->getName(), QStringLiteral("fk_orders"));

        QString tableShown;
        QVERIFY(!open<PMPropTable>(orders, false, [&](PMPropTable* page) {
            // The name field is found by its present text, so any line edit on the page that shows
            // public.orders is changed.
            for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
                if (field->text() == QLatin1String("public.orders"))
                    field->setText(QStringLiteral("public.purchase"));
            }
            PMPropColumns* columns = page->getColumnsPage();
            QPushButton* add = columns->getButton(MVCPropTable::buttonNewRow);
            QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
            // The button appends its row, so the new column is in the last one. The name goes into
            // the cell first and slotValueChanged then reports the edit, so the grid handles a
            // cell that already holds the text.
            const int row = columns->getTable()->rowCount() - 1;
            columns->setCellText(row, 1, QStringLiteral("placed_at"));
            columns->slotValueChanged(row, 1);
            tableShown = preview(page);
        }));
        QVERIFY2(tableShown.contains(QStringLiteral("CREATE TABLE public.purchase")), qPrintable(tableShown));
        QVERIFY2(tableShown.contains(QStringLiteral("placed_at")), qPrintable(tableShown));
        // The foreign key was not edited in this dialog. It has to appear in the previewed table
        // under its stored name, together with the table it refers to.
        QVERIFY2(tableShown.contains(QStringLiteral("fk_orders")), qPrintable(tableShown));
        QVERIFY2(tableShown.contains(QStringLiteral("public.customer")), qPrintable(tableShown));
        // The dialog was cancelled, so neither the new name nor the added column may have reached
        // the model, although the preview showed both.
        QCOMPARE(orders->getName(), QStringLiteral("public.orders"));
        QVERIFY(!orders->getColumn(QStringLiteral("placed_at")));
    }

    // The table's Preview shows what OK writes after what the other tabs did: a new name typed on
    // General and then a key made on Keys in its own dialog (New, then Edit...); or the Keys tab
    // visited and then a column row added, moved up and down and deleted again. Each dialog runs
    // its own event loop, as a user's does.
    void previewAfterOtherTabs_data()
    {
        // The text selects the branch of the test: "key" runs the dialogs of a new key, and any
        // other value runs the column row steps.
        QTest::addColumn<QString>("what");
        QTest::newRow("new name, then a key's dialog") << "key";
        QTest::newRow("Keys visited, then column rows") << "rows";
    }
    void previewAfterOtherTabs()
    {
        QFETCH(QString, what);
        PGModel model(nullptr);
        PMTableNormal* customer = pgfixture::table(model, QStringLiteral("public.customer"));
        pgfixture::column(customer, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
        pgfixture::key(customer, QStringLiteral("pk_customer"), 1, {QStringLiteral("id")});
        PMTableNormal* orders = pgfixture::table(model, QStringLiteral("public.orders"), QRect(300, 10, 160, 120));
        // Five columns, all mandatory through the last argument. The number matters below: the row
        // steps add one row and delete one, so the grid must end with five again.
        for (const char* name : {"id", "customer_id", "placed_on", "status", "total"})
            pgfixture::column(orders, QString::fromLatin1(name), QStringLiteral("bigint"), QString(), true);
        pgfixture::foreignKey(model, orders, customer, QStringLiteral("fk_orders"),
            {{QStringLiteral("customer_id"), QStringLiteral("id")}});
        // Serves two checks: the preview must equal it when the row steps cancel each other out,
        // and the table must still produce it after the dialog was cancelled.
        const QString stored = orders->getSQLCreate(false);

        // Clicks a grid's button as a user would. A widget on a tab that is not current is not
        // visible, so the tab must be brought to the front before this is called. A failed check
        // leaves this lambda only, and the script that called it continues.
        auto click = [](MVCPropTable* grid, MVCPropTable::enumButtons which) {
            QPushButton* button = grid->getButton(which);
            QVERIFY(button && button->isVisible() && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        };
        QString shown;
        int rows = 0;
        // Captured by reference in the script below, which queues further answers while the outer
        // dialog is open. The object therefore has to outlive the slotProperties call that runs
        // the script.
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::reject([&](QDialog* dialog) {
            auto* page = qobject_cast<PMPropTableNormal*>(static_cast<FGWPropDialog*>(dialog)->getPage());
            QVERIFY(page);
            QTabWidget* tabs = page->getTabWidget();
            PMPropKeys* keys = page->getKeysPage();
            if (what == QLatin1String("key")) {
                // Typed before the change of tab, so the new table name is still an unsaved edit
                // on General when the key's dialogs open from the Keys tab.
                nameField(page)->setText(QStringLiteral("public.purchase"));
                tabs->setCurrentWidget(keys);
                // New opens the new key's dialog, Edit... opens it again; both are accepted.
                answers.push(ModalSeam::Answer::accept([](QDialog* inner) {
                    auto* key = qobject_cast<PMPropKey*>(static_cast<FGWPropDialog*>(inner)->getPage());
                    QVERIFY(key);
                    key->getGeneral()->getNameField()->setText(QStringLiteral("pk_orders"));
                    key->getGeneral()->getKindBox()->setCurrentIndex(1);
                    PMPropRefColumns* pairs = key->getColumnsPage();
                    // The pairs grid of the new key starts without rows here, so New creates row
                    // 0, and the column id is picked in that row.
                    pairs->slotNew();
                    QVERIFY(pick(pairs, 0, 1, QStringLiteral("id")));
                }));
                // The answer for the inner dialog must already be queued at this point. The click
                // runs the dialog's own event loop and does not return until that dialog is
                // closed, so an answer pushed afterwards would come too late.
                click(keys, MVCPropTable::buttonNewRow);
                answers.push(ModalSeam::Answer::accept());
                // The key just made is in the last row. Making that row current tells Edit...
                // which key to open; the dialog is then accepted without a change.
                keys->getTable()->setCurrentCell(keys->getTable()->rowCount() - 1, 1);
                click(keys, MVCPropTable::buttonEditRow);
            } else {
                // Keys is shown once and left without an edit. The test is about whether that
                // visit alone alters what the columns page and the preview do later.
                tabs->setCurrentWidget(keys);
                QCoreApplication::processEvents();
                PMPropColumns* columns = page->getColumnsPage();
                tabs->setCurrentWidget(columns);
                // The added row goes one place up, one place down and is then deleted, so the five
                // original columns must remain in their first order.
                click(columns, MVCPropTable::buttonNewRow);
                click(columns, MVCPropTable::buttonUpRow);
                click(columns, MVCPropTable::buttonDownRow);
                click(columns, MVCPropTable::buttonDeleteRow);
                rows = columns->getTable()->rowCount();
            }
            // The preview is read last, inside the same open dialog, because the edits exist only
            // in its pages and are dropped when it is cancelled.
            auto* preview = page->findChild<PMPropObjectPreview*>();
            tabs->setCurrentWidget(preview);
            QCoreApplication::processEvents();
            shown = preview->getTabs()->getTab(0)->getAutoText();
        }));
        // Opens the outer dialog and runs the script within this call. No answer may be left
        // afterwards, which shows that every expected dialog did open: three in the key case, one
        // in the row case.
        QVERIFY(!orders->slotProperties(nullptr));
        QCOMPARE(answers.pending(), 0);
        if (what == QLatin1String("key")) {
            // The line break after the name is part of the check, so a longer name that merely
            // begins with public.purchase would not pass.
            QVERIFY2(shown.contains(QStringLiteral("CREATE TABLE public.purchase\n")), qPrintable(shown));
            QVERIFY2(shown.contains(QStringLiteral("pk_orders")), qPrintable(shown));
        } else {
            // The count alone would also be five if the wrong row had been deleted. Comparing the
            // full text with the stored one shows that the original columns and their order
            // survived.
            QCOMPARE(rows, 5);
            QCOMPARE(shown, stored);
        }
        // Cancelled: the table is as it was.
        QCOMPARE(orders->getSQLCreate(false), stored);
    }

    // A key's Options tab offers the match type and the referential actions to a foreign key only
    // (reached through its line), the deferral options to every key; OK writes what the tab shows,
    // and the script writes no foreign key's option for a primary or unique key.
    void keyOptionsOfForeignKeysOnly_data()
    {
        // The number is the key's kind as the fixture takes it: 1 for a primary, 2 for a unique
        // and 4 for a foreign key. The second column lists the labels expected on the Options tab,
        // in order; the two script rows end the list for all three kinds.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        const QStringList script = {"Create SQL - Include Create", "Create SQL - Include Drop"};
        QTest::newRow("primary") << 1 << QStringList({"Deferrable", "Deferred"}) + script;
        QTest::newRow("unique") << 2 << QStringList({"Deferrable", "Deferred"}) + script;
        QTest::newRow("foreign")
            << 4 << QStringList({"Match", "On Delete", "On Update", "Deferrable", "Deferred"}) + script;
    }
    void keyOptionsOfForeignKeysOnly()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        PGModel model(nullptr);
        PMTableNormal* customer = pgfixture::table(model, QStringLiteral("public.customer"));
        pgfixture::column(customer, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
        PMTableNormal* orders = pgfixture::table(model, QStringLiteral("public.orders"), QRect(300, 10, 160, 120));
        pgfixture::column(orders, QStringLiteral("id"), QStringLiteral("bigint"), QString(), true);
        pgfixture::column(orders, QStringLiteral("customer_id"), QStringLiteral("bigint"));
        // A foreign key is made between two tables from pairs of columns. The other kinds need one
        // table and its columns, so the customer table plays no part in them.
        PMKey* key = kind == 4 ? pgfixture::foreignKey(model, orders, customer, QStringLiteral("fk_orders"),
                                     {{QStringLiteral("customer_id"), QStringLiteral("id")}})
                               : pgfixture::key(orders, QStringLiteral("k_orders"), kind, {QStringLiteral("id")});
        QStringList shown;
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* page = qobject_cast<PMPropKey*>(static_cast<FGWPropDialog*>(dialog)->getPage());
            QVERIFY(page);
            page->getTabWidget()->setCurrentWidget(page->getOptionsPage());
            FGWPropGrid* grid = page->getOptionsPage()->getGrid();
            // Read before anything is changed, so the list shows the rows the tab opens with for
            // this kind of key.
            shown = labels(grid);
            for (int row = 0; row < grid->rowCount(); ++row) {
                QWidget* cell = grid->cellWidget(row, 1);
                // The cell may hold the editor itself or a container around it, so the cast is
                // tried first and the search inside second. In a row of the other type box or
                // check is null; each is used only under a label whose row has that editor.
                auto* box = qobject_cast<QComboBox*>(cell) ? qobject_cast<QComboBox*>(cell) : cell->findChild<QComboBox*>();
                auto* check = qobject_cast<QCheckBox*>(cell) ? qobject_cast<QCheckBox*>(cell) : cell->findChild<QCheckBox*>();
                const QString label = grid->item(row, 0)->text();
                if (label == QLatin1String("Match"))
                    choose(box, QStringLiteral("FULL"));
                else if (label == QLatin1String("On Delete"))
                    choose(box, QStringLiteral("CASCADE"));
                else if (label == QLatin1String("Deferrable"))
                    check->setChecked(true);
            }
        }));
        // A foreign key's dialog is opened through its reference, the line between the tables; a
        // primary or unique key opens its own. Both return true here, as the dialog is accepted.
        QVERIFY(kind == 4 ? key->getReference()->slotProperties(nullptr) : key->slotProperties(nullptr));
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(shown, rows);
        QVERIFY(key->getDeferrable());
        const QString text = key->getSQLCreate(false);
        // The expected words follow one another directly, so On Update and Deferred, which the
        // script did not touch, must add nothing between them. The comparison with kind == 4 works
        // both ways: the text must be there for a foreign key and absent for the others.
        QCOMPARE(text.contains(QStringLiteral("MATCH FULL ON DELETE CASCADE DEFERRABLE")), kind == 4);
        // For a primary or unique key the deferral must come right after the column list and end
        // the statement, which leaves no room for a match type or an action.
        QVERIFY2(kind == 4 || text.endsWith(QStringLiteral(" ( id )\n    DEFERRABLE;\n")), qPrintable(text));
    }

    // The index and sequence objects of the model open the dialect's dialogs.
    void objectsOpenDialectDialogs()
    {
        Loaded shop;
        QVERIFY(shop.read());
        // Made without a parent, so nothing else deletes these pages and the test owns them. They
        // are declared after the fixture and so are destroyed before the model whose objects they
        // show.
        std::unique_ptr<QWidget> indexPage(shop.index->getPropertiesWidget(nullptr));
        std::unique_ptr<QWidget> sequencePage(shop.sequence->getPropertiesWidget(nullptr));
        QVERIFY(qobject_cast<PGPropIndex*>(indexPage.get()));
        QVERIFY(qobject_cast<PGPropSequence*>(sequencePage.get()));
    }

    // The column's Checks page shows how the column gets its values (an identity with the options
    // of its sequence, a generation expression), and OK writes them, Cancel nothing.
    void columnChecksShowIdentity()
    {
        Loaded shop;
        QVERIFY(shop.read());
        auto* id = static_cast<PGColumn*>(shop.table->getColumn(QStringLiteral("id")));
        // Set directly on the loaded column, so the dialog below has an identity to show. These
        // are also the values that Cancel must leave in place.
        id->setIdentity(QStringLiteral("ALWAYS"));
        id->setIdentityOptions(QStringLiteral("START WITH 100"));
        QVERIFY(!open<PMPropColumn>(id, false, [&](PMPropColumn* page) {
            QVERIFY(page);
            auto* checks = qobject_cast<PGPropColumnChecks*>(page->getChecksPage());
            QVERIFY(checks);
            // mid(12) skips the first twelve rows of the grid and keeps all that follow. Exactly
            // these four must remain, so a row inserted ahead of them or added after them makes
            // the comparison fail.
            QCOMPARE(labels(checks->getGrid()).mid(12),
                QStringList({"Identity", "Identity Options", "Generated", "Stored"}));
            QCOMPARE(entries(checks->getIdentity()), QStringList({"", "ALWAYS", "BY DEFAULT"}));
            QCOMPARE(checks->getIdentity()->currentText(), QStringLiteral("ALWAYS"));
            QCOMPARE(checks->getIdentityOptions()->text(), QStringLiteral("START WITH 100"));
            // Index 0 is the empty entry, so the page now shows no identity. The dialog is
            // cancelled, and the column must still say ALWAYS afterwards.
            checks->getIdentity()->setCurrentIndex(0);
        }));
        QCOMPARE(id->getIdentity(), QStringLiteral("ALWAYS"));
        QVERIFY(open<PMPropColumn>(id, true, [&](PMPropColumn* page) {
            auto* checks = qobject_cast<PGPropColumnChecks*>(page->getChecksPage());
            QVERIFY(checks);
            // Index 2 is BY DEFAULT in the list checked above. The options are given with a blank
            // at both ends, which must be gone in the stored value.
            checks->getIdentity()->setCurrentIndex(2);
            checks->getIdentityOptions()->setText(QStringLiteral(" INCREMENT BY 5 "));
        }));
        QCOMPARE(id->getIdentity(), QStringLiteral("BY DEFAULT"));
        QCOMPARE(id->getIdentityOptions(), QStringLiteral("INCREMENT BY 5"));
        // A second column without an identity is used for the generation expression, so the two
        // ways of getting a value do not meet in one column. The resulting definition must hold
        // the expression in parentheses, followed by STORED.
        auto* price = static_cast<PGColumn*>(shop.table->getColumn(QStringLiteral("price")));
        QVERIFY(open<PMPropColumn>(price, true, [&](PMPropColumn* page) {
            auto* checks = qobject_cast<PGPropColumnChecks*>(page->getChecksPage());
            QVERIFY(checks);
            checks->getGenerated()->setText(QStringLiteral("id * 2"));
            checks->getStored()->setChecked(true);
        }));
        QCOMPARE(price->getSQLCreate(false), QStringLiteral("price numeric GENERATED ALWAYS AS (id * 2) STORED"));
    }

    // Opens the dialog of the loaded index and compares each tab with the model, then cancels. A
    // unique key is linked to the index first, so that the Used By page has one object to list.
    void indexDialogShowsTheIndex()
    {
        Loaded shop;
        QVERIFY(shop.read());
        PMKey* key = pgfixture::key(shop.table, QStringLiteral("uk_item"), 2, {QStringLiteral("label")});
        // The link is recorded at both ends by separate calls: the index learns who uses it, and
        // the key learns what it uses.
        shop.index->doUsedByAdd(key);
        key->doUsesAdd(shop.index);
        QVERIFY(!open<PGPropIndex>(shop.index, false, [&](PGPropIndex* page) {
            QVERIFY(page);
            QCOMPARE(page->windowTitle(), QStringLiteral("Index (ix_item)"));
            QCOMPARE(titles(page->getTabWidget()), QStringList({"General", "Columns", "Options", "Used By"}));
            QCOMPARE(nameField(page)->text(), QStringLiteral("ix_item"));

            PGPropIndexColumns* columns = page->getColumnsPage();
            QCOMPARE(columns->getTable()->columnCount(), 2);
            QCOMPARE(columns->getTable()->horizontalHeaderItem(1)->text(), QStringLiteral("Column"));
            QVERIFY(columns->getButton(MVCPropTable::buttonEditRow)->isHidden());
            QCOMPARE(columns->getTable()->rowCount(), 2);
            // The choices are the table's columns in table order, while the rows below follow the
            // index: label in row 0, id in row 1. The box is not editable, so the user cannot type
            // a name outside the list.
            QCOMPARE(entries(columns->getComboCell(0, 1)), QStringList({"id", "label", "price"}));
            QCOMPARE(columns->getComboCellText(0, 1), QStringLiteral("label"));
            QCOMPARE(columns->getComboCellText(1, 1), QStringLiteral("id"));
            QVERIFY(!columns->getComboCell(0, 1)->isEditable());

            PGPropIndexOptions* options = page->getOptionsPage();
            QCOMPARE(options->getGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
            QCOMPARE(options->getGrid()->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
            QCOMPARE(labels(options->getGrid()), QStringList({"Unique", "Access Method"}));
            QCOMPARE(tips(options->getGrid()), QStringList({"values must be unique", "access method"}));
            QVERIFY(options->getUnique()->isChecked());
            // The catalog's lower-case name shows as it stands; GIST is not offered.
            QCOMPARE(options->getAccessMethod()->currentText(), QStringLiteral("btree"));
            QVERIFY(options->getAccessMethod()->isEditable());
            // The box shows btree although no entry is spelled that way. It can do so because it
            // is editable: its text need not match an entry of the list.
            QCOMPARE(entries(options->getAccessMethod()), QStringList({"", "BTREE", "HASH", "RTREE"}));

            QCOMPARE(page->getUsedByPage()->count(), 1);
            QCOMPARE(page->getUsedByPage()->getObject(0), key);
        }));
    }

    // Cancel writes nothing; OK without a change keeps everything (the lower-case method too);
    // OK after changes writes the name, the flag and the method trimmed.
    void indexDialogAppliesOnOk()
    {
        Loaded shop;
        QVERIFY(shop.read());
        // The same edits are used for the cancelled and for the accepted dialog, so the two
        // results differ only in how the dialog was closed.
        auto edit = [](PGPropIndex* page) {
            nameField(page)->setText(QStringLiteral("ix_label"));
            page->getOptionsPage()->getUnique()->setChecked(false);
            page->getOptionsPage()->getAccessMethod()->setEditText(QStringLiteral("  gist "));
        };
        QVERIFY(!open<PGPropIndex>(shop.index, false, edit));
        QCOMPARE(shop.index->getName(), QStringLiteral("ix_item"));
        QVERIFY(shop.index->getUnique());
        QCOMPARE(shop.index->getAccessMethod(), QStringLiteral("btree"));

        // Accepted without a script. Writing the pages back must not change the case of the method
        // to that of the offered BTREE, nor the order of the index columns.
        QVERIFY(open<PGPropIndex>(shop.index, true));
        QCOMPARE(shop.index->getName(), QStringLiteral("ix_item"));
        QVERIFY(shop.index->getUnique());
        QCOMPARE(shop.index->getAccessMethod(), QStringLiteral("btree"));
        QCOMPARE(shop.indexColumns(), QStringList({"label", "id"}));
        QVERIFY(shop.index->getSQLCreate(false).startsWith(
            QStringLiteral("CREATE UNIQUE INDEX ix_item ON public.item USING btree\n")));

        QVERIFY(open<PGPropIndex>(shop.index, true, edit));
        QCOMPARE(shop.index->getName(), QStringLiteral("ix_label"));
        QVERIFY(!shop.index->getUnique());
        // The blanks around the typed method are removed but its case is kept: "  gist " is stored
        // as gist, not as the upper-case form.
        QCOMPARE(shop.index->getAccessMethod(), QStringLiteral("gist"));
    }

    // Each row names the entry picked from the list, the text typed over it, the method to be
    // stored and the start of the statement. The start includes the line break after the table or
    // method name, so a stray USING clause would not go unnoticed.
    void accessMethodChoices_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("head");
        QTest::newRow("empty entry clears") << "" << "" << "" << "CREATE UNIQUE INDEX ix_item ON public.item\n";
        QTest::newRow("entry") << "HASH" << "" << "HASH" << "CREATE UNIQUE INDEX ix_item ON public.item USING HASH\n";
        QTest::newRow("typed, not offered") << "" << " GIST " << "GIST"
                                            << "CREATE UNIQUE INDEX ix_item ON public.item USING GIST\n";
        QTest::newRow("blanks only") << "" << "   " << "" << "CREATE UNIQUE INDEX ix_item ON public.item\n";
    }

    // Accepts the dialog with a method picked, and in some rows typed over, then checks both the
    // stored value and the script made from it.
    void accessMethodChoices()
    {
        QFETCH(QString, picked);
        QFETCH(QString, typed);
        QFETCH(QString, method);
        QFETCH(QString, head);
        Loaded shop;
        QVERIFY(shop.read());
        QVERIFY(open<PGPropIndex>(shop.index, true, [&](PGPropIndex* page) {
            QComboBox* box = page->getOptionsPage()->getAccessMethod();
            choose(box, picked);
            // An empty text means that nothing is typed and the picked entry stands. A text of
            // blanks is not empty, so it does go into the box and has to be reduced to no method
            // by OK.
            if (!typed.isEmpty())
                box->setEditText(typed);
        }));
        QCOMPARE(shop.index->getAccessMethod(), method);
        QVERIFY2(shop.index->getSQLCreate(false).startsWith(head), qPrintable(shop.index->getSQLCreate(false)));
    }

    // A nameless index column shows the table's first column and takes it on OK; a name the table
    // lacks stays until another column is picked; New adds an index column at once, which Cancel
    // takes back; moving a row reorders the statement.
    void indexColumnsGrid()
    {
        Loaded shop;
        QVERIFY(shop.read());
        // Adds a third index column whose name matches no column of the table. It lands in row 2,
        // after label and id.
        shop.index->getNewIndexColumn()->setName(QStringLiteral("gone"));
        QVERIFY(!open<PGPropIndex>(shop.index, false, [](PGPropIndex* page) {
            PGPropIndexColumns* grid = page->getColumnsPage();
            // The unknown name is put in front of the table's columns in this row's list. Without
            // it the box could not show the stored name, and OK would replace it with another.
            QCOMPARE(entries(grid->getComboCell(2, 1)), QStringList({"gone", "id", "label", "price"}));
            QCOMPARE(grid->getComboCellText(2, 1), QStringLiteral("gone"));
            grid->slotNew();
            QCOMPARE(grid->getTable()->rowCount(), 4);
            QCOMPARE(grid->getComboCellText(3, 1), QStringLiteral("id"));
        }));
        // The fourth row from New is gone after Cancel, and the three earlier columns are as
        // before, including the unknown name.
        QCOMPARE(shop.indexColumns(), QStringList({"label", "id", "gone"}));

        QVERIFY(open<PGPropIndex>(shop.index, true, [](PGPropIndex* page) {
            PGPropIndexColumns* grid = page->getColumnsPage();
            grid->slotNew();
            QCOMPARE(grid->getComboCellText(3, 1), QStringLiteral("id"));
            // The steps in order: New gives label, id, gone, id; picking price in row 2 gives
            // label, id, price, id; moving row 0 down gives id, label, price, id. The second id
            // stays, so the grid does not drop duplicates.
            QVERIFY(pick(grid, 2, 1, QStringLiteral("price")));
            // The current cell decides which row slotDown moves, so it has to be set first.
            grid->getTable()->setCurrentCell(0, 1);
            grid->slotDown();
        }));
        QCOMPARE(shop.indexColumns(), QStringList({"id", "label", "price", "id"}));
        QVERIFY(shop.index->getSQLCreate(false).endsWith(QStringLiteral("(\n  id,\n  label,\n  price,\n  id\n);\n\n")));
    }

    // Opens the dialog of the loaded sequence, compares its tabs, labels, tool tips and values
    // with the model, and cancels. Nothing uses the sequence, so its Used By page must be empty.
    void sequenceDialogShowsTheSequence()
    {
        Loaded shop;
        QVERIFY(shop.read());
        QVERIFY(!open<PGPropSequence>(shop.sequence, false, [](PGPropSequence* page) {
            QVERIFY(page);
            QCOMPARE(page->windowTitle(), QStringLiteral("Sequence (public.item_seq)"));
            QCOMPARE(titles(page->getTabWidget()), QStringList({"General", "Options", "Used By"}));
            PGPropSequenceOptions* options = page->getOptionsPage();
            QCOMPARE(labels(options->getGrid()),
                QStringList({"Inc By", "Min Value", "Max Value", "Start Value", "Cache Amount", "Cycle"}));
            QCOMPARE(tips(options->getGrid()),
                QStringList({"inc by this amount; default is 1 but it can be another\nvalue and it can be a "
                             "negative number",
                    "min value allowed; defaults are 1 and -2147483647 for\nascending and descending "
                    "sequences, respectively",
                    "max value allowed; defaults are 2147483647 and -1 for\nascending and descending "
                    "sequences, respectively",
                    "start value; default starting value is minvalue for\nascending sequences and maxvalue "
                    "for descending ones",
                    "preallocated values; default and minimum value is 1",
                    "wrap around when the maxvalue or minvalue has been reached"}));
            QStringList values;
            // Runs over the row constants, which therefore have to be consecutive from rowInc to
            // rowCache in the order of the expected values. Cycle is left out because its editor
            // is a check box and not a text field.
            for (int r = PGPropSequenceOptions::rowInc; r <= PGPropSequenceOptions::rowCache; ++r)
                values << options->getField(r)->text();
            QCOMPARE(values,
                QStringList({"1", "-9223372036854775808", "9223372036854775807", "1000", "20"}));
            QVERIFY(options->getCycle()->isChecked());
            QCOMPARE(page->getUsedByPage()->count(), 0);
        }));
    }

    // Cancel writes nothing; OK writes the texts trimmed (blanks only: cleared) and the flag; a
    // 64-bit value typed in stays whole, in the script and across a save and a load.
    void sequenceDialogAppliesOnOk()
    {
        Loaded shop;
        QVERIFY(shop.read());
        // Covers the kinds of input a field can get: blanks before, after or around a number,
        // blanks alone, and no text. The start value -3000000000 lies below the 32-bit minimum of
        // -2147483648, so it would not survive a conversion to int.
        auto edit = [](PGPropSequence* page) {
            nameField(page)->setText(QStringLiteral("public.order_seq"));
            PGPropSequenceOptions* options = page->getOptionsPage();
            options->getField(PGPropSequenceOptions::rowInc)->setText(QStringLiteral("  -1 "));
            options->getField(PGPropSequenceOptions::rowMin)->setText(QStringLiteral(" -9223372036854775807"));
            options->getField(PGPropSequenceOptions::rowMax)->setText(QStringLiteral("   "));
            options->getField(PGPropSequenceOptions::rowStart)->setText(QStringLiteral("-3000000000 "));
            options->getField(PGPropSequenceOptions::rowCache)->setText(QString());
            options->getCycle()->setChecked(false);
        };
        QVERIFY(!open<PGPropSequence>(shop.sequence, false, edit));
        QCOMPARE(shop.sequence->getName(), QStringLiteral("public.item_seq"));
        QCOMPARE(shop.sequence->getMax(), QStringLiteral("9223372036854775807"));
        QCOMPARE(shop.sequence->getCache(), QStringLiteral("20"));
        QVERIFY(shop.sequence->getCycle());

        // The cancelled run left the model unchanged, so this run starts from the loaded values
        // once more and applies the same edits.
        QVERIFY(open<PGPropSequence>(shop.sequence, true, edit));
        QCOMPARE(shop.sequence->getName(), QStringLiteral("public.order_seq"));
        QCOMPARE(shop.sequence->getInc(), QStringLiteral("-1"));
        QCOMPARE(shop.sequence->getMin(), QStringLiteral("-9223372036854775807"));
        QCOMPARE(shop.sequence->getMax(), QString());
        QCOMPARE(shop.sequence->getStart(), QStringLiteral("-3000000000"));
        QCOMPARE(shop.sequence->getCache(), QString());
        QVERIFY(!shop.sequence->getCycle());
        // The cleared maximum and cache and the switched-off cycle must leave no words in the
        // statement; the three remaining values appear with all their digits.
        const QString script = QStringLiteral(
            "CREATE SEQUENCE public.order_seq INCREMENT -1 MINVALUE -9223372036854775807 START -3000000000;\n");
        QCOMPARE(shop.sequence->getSQLCreate(false), script);

        // The changed model goes into a second file and is loaded into a fresh model, so the final
        // comparison depends on what was saved. The count is checked before front() is used on the
        // list.
        const QString file = shop.dir.filePath(QStringLiteral("again.PGModel"));
        QVERIFY(shop.model.doDataWrite(file));
        PGModel again(nullptr);
        QVERIFY(again.doDataRead(file));
        const std::list<MVCModel*> sequences = again.getModels(QString(), QString(), QStringLiteral("PGSequence"), -1);
        QCOMPARE(int(sequences.size()), 1);
        QCOMPARE(static_cast<PGSequence*>(sequences.front())->getSQLCreate(false), script);
    }

    // The flag chooses between the sequence's and the index's option page, which store their
    // widths under different class names.
    void optionWidthsKept_data()
    {
        QTest::addColumn<bool>("sequence");
        QTest::newRow("index options") << false;
        QTest::newRow("sequence options") << true;
    }

    // With nothing stored, the grid opens with its own widths; the widths a dialog closes with are
    // stored under the page's class and are those the next dialog opens with.
    void optionWidthsKept()
    {
        QFETCH(bool, sequence);
        Loaded shop;
        QVERIFY(shop.read());
        // One branch is cast to the base class so that both branches of the conditional have a
        // common type; the index then converts by itself.
        MVCModel* object = sequence ? static_cast<MVCModel*>(shop.sequence) : shop.index;
        const QString className = sequence ? QStringLiteral("PGPropSequenceOptions") : QStringLiteral("PGPropIndexOptions");
        // The page type follows from the same flag that chose the object, and that is what makes
        // the static casts valid.
        auto grid = [sequence](PMPropObjectPage* page) {
            return sequence ? static_cast<PGPropSequence*>(page)->getOptionsPage()->getGrid()
                            : static_cast<PGPropIndex*>(page)->getOptionsPage()->getGrid();
        };
        // Nothing may be stored at the start. Otherwise the first width read below would be a
        // remembered one and not the grid's own.
        QVERIFY(!QSettings().contains(FGWPropGrid::getWidthKey(className, 0)));
        int first = 0;
        QVERIFY(!open<PMPropObjectPage>(object, false, [&](PMPropObjectPage* page) {
            FGWPropGrid* g = grid(page);
            // Restores the widths explicitly before reading them, so the value is the one the grid
            // opens with. Here nothing is stored and the grid's own width must remain.
            g->doRestoreWidths();
            first = g->columnWidth(0);
            QVERIFY(first > 0);
            // The new width is derived from the first one, so it cannot be equal to it. Finding it
            // in the settings shows that closing the dialog wrote it. Both dialogs are cancelled:
            // the widths are kept even though the object's changes are not.
            g->setColumnWidth(0, first + 37);
            g->setColumnWidth(1, 211);
        }));
        QSettings settings;
        QCOMPARE(settings.value(FGWPropGrid::getWidthKey(className, 0)).toInt(), first + 37);
        QCOMPARE(settings.value(FGWPropGrid::getWidthKey(className, 1)).toInt(), 211);
        QVERIFY(!open<PMPropObjectPage>(object, false, [&](PMPropObjectPage* page) {
            FGWPropGrid* g = grid(page);
            g->doRestoreWidths();
            QCOMPARE(g->columnWidth(0), first + 37);
            QCOMPARE(g->columnWidth(1), 211);
        }));
    }

    // The columns grid: its headers, what a row shows, flags set by any text (blanks too), the
    // domain shown only, and the type with its arguments rebuilt from the arguments just typed.
    void columnsGrid()
    {
        // Works on the grid directly, without a dialog around it: cells are set in the table and
        // slotApply stands in for OK. The rows follow the table's columns: 0 is id, 1 is label, 2
        // is price.
        Loaded shop;
        QVERIFY(shop.read());
        PMDomain* money = shop.model.getNewDomain();
        money->setName(QStringLiteral("money_amount"));
        PMColumn* price = shop.table->getColumn(QStringLiteral("price"));
        price->setDomain(money);
        price->setDefault(QStringLiteral("0"));
        PGPropColumns grid(shop.table);
        QTableWidget* t = grid.getTable();
        // Thirteen columns are the twelve named ones compared below and column 0, which the loops
        // skip by starting at 1.
        QCOMPARE(t->columnCount(), 13);
        QStringList headers;
        for (int c = 1; c < t->columnCount(); ++c)
            headers << t->horizontalHeaderItem(c)->text();
        QCOMPARE(headers,
            QStringList({"Name", "Code", "Domain", "Type", "Length", "Precision1", "Precision2", "Scale", "Default",
                "Mandatory", "Primary Key", "Foreign Key"}));
        QCOMPARE(t->rowCount(), 3);
        QStringList row;
        for (int c = 1; c < t->columnCount(); ++c)
            row << grid.getCellText(0, c);
        QCOMPARE(row, QStringList({"id", "", "", "bigint", "", "", "", "", "", "*", "", ""}));
        QCOMPARE(grid.getCellText(2, PGPropColumns::colDomain), QStringLiteral("money_amount"));
        QCOMPARE(grid.getCellText(2, PGPropColumns::colDefault), QStringLiteral("0"));
        QVERIFY(!(t->item(2, PGPropColumns::colDomain)->flags() & Qt::ItemIsEditable));

        // Each change reaches its column when the grid is applied.
        t->item(1, PGPropColumns::colLength)->setText(QStringLiteral(" 80 "));
        PMColumn* label = shop.table->getColumn(QStringLiteral("label"));
        // The cell already holds the new text, but the model must keep the old length until
        // slotApply runs. Applying turns " 80 " into 80, and the full type becomes character
        // varying(80).
        QCOMPARE(label->getLength(), QStringLiteral("40"));
        grid.slotApply();
        QCOMPARE(label->getLength(), QStringLiteral("80"));
        QCOMPARE(label->getDataTypeWithArgs(), QStringLiteral("character varying(80)"));
        // A single blank counts as set here, and only an empty cell clears the flag, as the step
        // with id shows. The Cycle cell of the sequences grid differs: there blanks clear it.
        t->item(1, PGPropColumns::colMandatory)->setText(QStringLiteral(" "));
        grid.slotApply();
        QVERIFY(label->getMandatory());
        t->item(1, PGPropColumns::colName)->setText(QStringLiteral("  title "));
        grid.slotApply();
        // The column is looked up through the pointer taken before the renaming, which still
        // refers to the same object. The name is stored without the blanks typed around it.
        QCOMPARE(label->getName(), QStringLiteral("title"));
        t->item(0, PGPropColumns::colMandatory)->setText(QString());
        grid.slotApply();
        QVERIFY(!shop.table->getColumn(QStringLiteral("id"))->getMandatory());
        // setText goes past the item's flags, so the test can put a text into a cell that the user
        // cannot edit. Applying the grid must ignore it and keep the domain object.
        t->item(2, PGPropColumns::colDomain)->setText(QStringLiteral("other"));
        grid.slotApply();
        QCOMPARE(price->getDomain(), money);
    }

    // The indexes grid: unique as "*", the access method among RTREE, BTREE, HASH and GIST; a
    // method read in lower case shows as it is and stays when the row is written for another
    // change.
    void indexesGrid()
    {
        Loaded shop;
        QVERIFY(shop.read());
        PGPropIndexes grid(shop.table);
        QTableWidget* t = grid.getTable();
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->horizontalHeaderItem(3)->text(), QStringLiteral("Access Method"));
        QCOMPARE(grid.getCellText(0, 1), QStringLiteral("ix_item"));
        QCOMPARE(entries(grid.getComboCell(0, 2)), QStringList({"", "*"}));
        QCOMPARE(grid.getComboCellText(0, 2), QStringLiteral("*"));
        // The stored btree differs in case from BTREE, so it is listed as an entry of its own
        // ahead of the fixed choices. Unlike the drop-down on the Options page, this one also
        // offers GIST.
        QCOMPARE(entries(grid.getComboCell(0, 3)), QStringList({"btree", "", "RTREE", "BTREE", "HASH", "GIST"}));
        QCOMPARE(grid.getComboCellText(0, 3), QStringLiteral("btree"));

        // Only the name changes, but the row is written as a whole. The method and the unique flag
        // must come through that unchanged.
        t->item(0, 1)->setText(QStringLiteral(" ix_label "));
        grid.slotApply();
        QCOMPARE(shop.index->getName(), QStringLiteral("ix_label"));
        QCOMPARE(shop.index->getAccessMethod(), QStringLiteral("btree"));
        QVERIFY(shop.index->getUnique());
        // Picking the empty entry switches the unique flag off. The same pick in the next column,
        // at the end of the test, clears the access method.
        QVERIFY(pick(&grid, 0, 2, QString()));
        grid.slotApply();
        QVERIFY(!shop.index->getUnique());
        QVERIFY(pick(&grid, 0, 3, QStringLiteral("GIST")));
        grid.slotApply();
        QCOMPARE(shop.index->getAccessMethod(), QStringLiteral("GIST"));
        QVERIFY(pick(&grid, 0, 3, QString()));
        grid.slotApply();
        QCOMPARE(shop.index->getAccessMethod(), QString());
    }

    // The sequences grid: the options as texts (64-bit whole), Cycle set by a mark, not by blanks.
    void sequencesGrid()
    {
        Loaded shop;
        QVERIFY(shop.read());
        // Built from the model and not from a table, because sequences belong to the model.
        PGPropSequences grid(&shop.model);
        QTableWidget* t = grid.getTable();
        QStringList headers;
        for (int c = 1; c < t->columnCount(); ++c)
            headers << t->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({"Name", "Inc", "Min", "Max", "Start", "Cache", "Cycle"}));
        QStringList row;
        for (int c = 1; c < t->columnCount(); ++c)
            row << grid.getCellText(0, c);
        QCOMPARE(row,
            QStringList({"public.item_seq", "1", "-9223372036854775808", "9223372036854775807", "1000", "20", "*"}));
        // The flag stays set until the grid is applied; then the two blanks count as no mark and
        // clear it. The x further down is not the star the grid shows, yet it sets the flag again.
        t->item(0, PGPropSequences::colCycle)->setText(QStringLiteral("  "));
        QVERIFY(shop.sequence->getCycle());
        grid.slotApply();
        QVERIFY(!shop.sequence->getCycle());
        // One below the 64-bit maximum. A double would round this number to 9223372036854775808,
        // so an exact result shows that the value is handled as text or as a full 64-bit integer.
        t->item(0, PGPropSequences::colMax)->setText(QStringLiteral(" 9223372036854775806 "));
        grid.slotApply();
        QCOMPARE(shop.sequence->getMax(), QStringLiteral("9223372036854775806"));
        t->item(0, PGPropSequences::colCycle)->setText(QStringLiteral("x"));
        grid.slotApply();
        QVERIFY(shop.sequence->getCycle());
        t->item(0, PGPropSequences::colName)->setText(QStringLiteral(" public.s2 "));
        grid.slotApply();
        QCOMPARE(shop.sequence->getName(), QStringLiteral("public.s2"));
    }

    // The number selects which grid is built and which object owns the children; the class name is
    // used to count those children and to check the type of the new one.
    void gridNewKeepsItsRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("childClass");
        QTest::newRow("columns") << 0 << "PGColumn";
        QTest::newRow("indexes") << 1 << "PGIndex";
        QTest::newRow("sequences") << 2 << "PGSequence";
    }

    // New makes the child, opens its dialog and keeps its row even when that dialog is cancelled;
    // cancelling the grid's own dialog takes the child back.
    void gridNewKeepsItsRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, childClass);
        Loaded shop;
        QVERIFY(shop.read());
        // Sequences are children of the model, columns and indexes of the table, so the children
        // must be counted at the matching owner. The cast gives the two branches a common type.
        MVCModel* owner = kind == 2 ? static_cast<MVCModel*>(&shop.model) : shop.table;
        // The grid has no dialog or parent to delete it, so the test owns it. It is declared after
        // the fixture and therefore destroyed before the model it works on.
        std::unique_ptr<MVCPropTable> grid(kind == 0 ? static_cast<MVCPropTable*>(new PGPropColumns(shop.table))
                : kind == 1                          ? static_cast<MVCPropTable*>(new PGPropIndexes(shop.table))
                                                     : static_cast<MVCPropTable*>(new PGPropSequences(&shop.model)));
        const int rows = grid->getTable()->rowCount();
        const size_t children = owner->getModels(QString(), QString(), childClass, -1).size();
        {
            // The inner scope limits the scripted answer to the one dialog that New opens. The
            // request count shows that it did open, and exactly once.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            grid->slotNew();
            QCOMPARE(answers.requests().size(), 1);
        }
        QCOMPARE(grid->getTable()->rowCount(), rows + 1);
        QCOMPARE(owner->getModels(QString(), QString(), childClass, -1).size(), children + 1);
        // Rows count from zero, so the earlier number of rows is the index of the new one. Its
        // model must be of the dialect's class and not of a general base class.
        QCOMPARE(QString::fromLatin1(grid->getModel(rows)->metaObject()->className()), childClass);
        // Cancelling the grid itself must remove the child that survived the cancelled inner
        // dialog, which brings the count back to its first value.
        grid->slotCancel();
        QCOMPARE(owner->getModels(QString(), QString(), childClass, -1).size(), children);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output is included after the
// class definition. Without that include the meta-object code would be missing when the program is
// linked.
VT_TEST_MAIN(TestPGPropDialogs)
#include "tst_pgpropdialogs.moc"
