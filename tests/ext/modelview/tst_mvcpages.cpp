// The grid page over an owner's objects and the list page of users.
#include "MVCModel.h"
#include "MVCModelFile.h"
#include "MVCObjectSelect.h"
#include "MVCPropModelViewList.h"
#include "MVCPropTable.h"
#include "ModalSeam.h"
#include "ModelNames.h"
#include "VtTest.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

// Drives the grid and list pages without a user: the tests build a small tree of MVCModel objects,
// open a page over it, edit cells or call the page's slots, and compare the table with the model.
// In ColumnsPage and CellsPage, doRowSet fills a row from its object and doRowGet writes it back.
// Edits, moves and deletes stay in the page until slotApply, while New makes its object at once
// and slotCancel has to remove it. Dialogs are answered from a ModalSeam::ScriptedAnswers queue,
// which must be filled before the call that opens them.
class Column : public MVCModel
{
    Q_OBJECT
public:
    Column(MVCModel* parent, const QString& n)
        : MVCModel(parent)
    {
        setName(n);
    }
};

// A grid of the columns of a table: column 1 is the name.
class ColumnsPage : public MVCPropTable
{
    Q_OBJECT
public:
    // Lists the owner's children of class "Column"; with uses set, it lists the objects that the
    // owner uses instead.
    ColumnsPage(MVCModel* owner, bool uses = false)
        : MVCPropTable(owner, "Column", nullptr, uses)
    {
        table->setColumnCount(2);
        table->setHorizontalHeaderItem(1, new QTableWidgetItem("Name"));
        // Called here and not left to the base constructor, where virtual calls would not yet
        // reach this class's doRowSet. The columns must exist first, or the name items would have
        // no cell to go into.
        doTableSet();
    }
    // Counts the calls of doRowGet, so that a test can tell when rows are written back and how
    // often.
    int gets = 0;
public slots:
    // The new object becomes a child of the owner straight away, so the model shows it before the
    // page is applied.
    void slotNew() override { doRowAppend(new Column(getOwner(), "new"), true); }

protected:
    void doRowSet(int row, MVCModel* m) override
    {
        MVCPropTable::doRowSet(row, m);
        // The table takes ownership of the item and deletes the one it replaces, so a row can be
        // filled again.
        table->setItem(row, 1, new QTableWidgetItem(m->getName()));
    }
    void doRowGet(int row, MVCModel* m) override
    {
        ++gets;
        // Relies on the item that doRowSet put there. Blanks around the text are dropped: "  title
        // " is stored as "title".
        m->setName(table->item(row, 1)->text().trimmed());
    }
};

// A grid with a check cell (column 1) and a combo cell (column 2) that records each write-back.
class CellsPage : public MVCPropTable
{
    Q_OBJECT
public:
    CellsPage(MVCModel* owner)
        : MVCPropTable(owner, "Column", nullptr, false)
    {
        // The labels start at column 1, as column 0 belongs to the base page; two labels therefore
        // give three columns.
        setColumnLabels({"Mandatory", "Kind"});
        doTableSet();
    }
    // One "name:check:kind" entry for each row written, in the order of writing, such as
    // "b:1:plain".
    QStringList written;

protected:
    void doRowSet(int row, MVCModel* m) override
    {
        MVCPropTable::doRowSet(row, m);
        setCheckCell(row, 1, m->property("mandatory").toBool());
        // An object on which the properties were never set gives false and 0, hence an empty check
        // and "plain".
        setComboCell(row, 2, {"plain", "key"}, m->property("kind").toInt());
    }
    void doRowGet(int row, MVCModel* m) override
    {
        m->setProperty("mandatory", getCheckCell(row, 1));
        // The index is stored, not the text, because doRowSet selects the entry by index: 1 comes
        // back as "key".
        m->setProperty("kind", getComboCellIndex(row, 2));
        written.append(QString("%1:%2:%3").arg(m->getName()).arg(int(getCheckCell(row, 1))).arg(getComboCellText(row, 2)));
    }
};

// QtTest runs the private slots one by one in the order of declaration; a slot ending in _data
// supplies the rows for the slot of the same name.
class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void gridListsAndWritesBack()
    {
        // Declared before the page, so that the page is destroyed first and does not outlive its
        // owner.
        MVCModel table;
        new Column(&table, "id");
        new Column(&table, "name");
        auto* other = new MVCModel(&table); // not a column: not listed
        ColumnsPage page(&table);
        QCOMPARE(page.getTable()->rowCount(), 2);
        QCOMPARE(page.gets, 0); // filling writes nothing back
        QCOMPARE(page.getTable()->item(1, 1)->text(), QString("name"));
        page.getTable()->item(1, 1)->setText("  title ");
        // Written when the page is applied.
        QCOMPARE(page.getModel(1)->getName(), QString("name"));
        QCOMPARE(page.gets, 0);

        // New makes its object at once.
        page.slotNew();
        QCOMPARE(page.getTable()->rowCount(), 3);
        QCOMPARE(page.getRowNumStrict(), 2);
        QCOMPARE(
            names(table.getModels(QString(), QString(), "Column", 1)), QStringList({"id", "name", "new"}));

        // Moved rows move the objects among the owner's children when applied; other children
        // keep their places.
        table.doToIndex(other, 1);
        page.getTable()->setCurrentCell(2, 1);
        // The rows go from id, name, new to id, new, name, and the current row follows the moved
        // one.
        page.slotUp();
        QCOMPARE(page.getRowNumStrict(), 1);
        QCOMPARE(page.getTable()->item(1, 1)->text(), QString("new"));
        page.getTable()->setCurrentCell(0, 1);
        page.slotUp(); // already first
        // Down swaps id with the row below it, giving new, id, name. The model still has its old
        // order, as checked next.
        page.slotDown();
        QCOMPARE(page.getTable()->item(0, 1)->text(), QString("new"));
        QCOMPARE(
            names(table.getModels(QString(), QString(), "Column", 1)), QStringList({"id", "name", "new"}));

        // A deleted row's object goes when applied.
        QPointer<MVCModel> doomed = page.getModel(page.getRowNumStrict());
        QCOMPARE(doomed->getName(), QString("id"));
        page.slotDelete();
        QVERIFY(!doomed.isNull());
        QCOMPARE(page.getTable()->rowCount(), 2);
        // Column 0 shows the row's number counted from 1, and is renumbered when a row above goes.
        QCOMPARE(page.getTable()->item(1, 0)->text(), QString("2"));

        page.slotApply();
        QVERIFY(doomed.isNull());
        QCOMPARE(names(table.getModels(QString(), QString(), "Column", 1)), QStringList({"new", "title"}));
        // Before applying, the children were id, other, name, new. Without id, other moves from
        // index 1 to 0, and the columns follow it in their new order.
        QCOMPARE(table.getIndex(other), 0);
        // The changed and the new row, each once.
        QCOMPARE(page.gets, 2);
        page.slotApply();
        QCOMPARE(page.gets, 2);
        // Unlike slotApply, this writes both rows although neither has changed since, so the count
        // goes from 2 to 4.
        page.doStabalize();
        QCOMPARE(page.gets, 2 + 2);
    }

    // Cancelled, the page deletes what New made and writes nothing: the owner is as it was.
    void gridCancelLeavesOwner()
    {
        MVCModel table;
        new Column(&table, "id");
        new Column(&table, "name");
        ColumnsPage page(&table);
        page.getTable()->item(0, 1)->setText("key");
        page.slotNew();
        // A QPointer turns null when its object is destroyed, which is how the test sees that
        // cancelling deleted it.
        QPointer<MVCModel> made = page.getModel(2);
        QVERIFY(made);
        page.getTable()->setCurrentCell(1, 1);
        page.slotDelete();
        // The row of "name" is gone, so row 1 is now that of the new object. A rename, a new row,
        // a delete and a move are all pending when the page is cancelled.
        page.getTable()->setCurrentCell(1, 1);
        page.slotUp();
        page.slotCancel();
        QVERIFY(made.isNull());
        QCOMPARE(names(table.getModels(QString(), QString(), "Column", 1)), QStringList({"id", "name"}));
        QCOMPARE(page.gets, 0);
    }

    void gridOfUsedObjects()
    {
        MVCModel model;
        auto* rule1 = new Column(&model, "r1");
        auto* rule2 = new Column(&model, "r2");
        auto* table = new MVCModel(&model);
        for (MVCModel* r : {rule1, rule2}) {
            table->doUsesAdd(r);
            // A link is entered at both ends, in listUses and in listUsedBy; applying the delete
            // must clear both.
            r->doUsedByAdd(table);
        }
        ColumnsPage page(table, true);
        QCOMPARE(page.getTable()->rowCount(), 2);
        page.getTable()->setCurrentCell(0, 1);
        page.slotDelete();
        QCOMPARE(table->listUses.size(), size_t(2));
        page.slotApply();
        // The link goes, the rule stays.
        QCOMPARE(table->listUses.size(), size_t(1));
        QVERIFY(rule1->listUsedBy.empty());
        QCOMPARE(model.getModels(QString(), QString(), "Column", 1).size(), size_t(2));
        // A row whose object is deleted meanwhile is left alone.
        delete rule2;
        // Only the row of r2 is left, now as row 0. It stays in the table, but has no object any
        // more.
        QCOMPARE(page.getModel(0), nullptr);
        page.getTable()->item(0, 1)->setText("x");
        // This writes unchanged rows too, and doRowGet needs a live object, so the page has to
        // leave this row out before calling it.
        page.doStabalize();
    }

    // A cancelled dialog puts its file's modified mark back, unless a dialog accepted inside it
    // wrote an object that is still there.
    void cancelKeepsWhatAnInnerDialogWrote_data()
    {
        QTest::addColumn<bool>("innerAccepted");
        // Looked at only after the inner dialog was accepted, so no row sets this flag alone.
        QTest::addColumn<bool>("innerObjectGoes");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing inside") << false << false << false;
        QTest::newRow("inner accepted") << true << false << true;
        QTest::newRow("inner accepted, its object gone") << true << true << false;
    }

    // The outer dialog, for the file, is always rejected the first time. Its scripted answer runs
    // while it is open, and there opens and accepts the dialog of the column inside the file.
    void cancelKeepsWhatAnInnerDialogWrote()
    {
        QFETCH(bool, innerAccepted);
        QFETCH(bool, innerObjectGoes);
        QFETCH(bool, modified);
        MVCModelFile file;
        auto* column = new Column(&file, "a");
        // Becomes null if the column is deleted, so that its name is not read at the end in that
        // case.
        QPointer<MVCModel> inner = column;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject([&](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("name")->setText("renamed");
            if (!innerAccepted)
                return;
            // Pushed while the outer dialog is being answered, so it is there for the inner dialog
            // that the next call opens.
            answers.push(ModalSeam::Answer::accept(
                [](QDialog* d) { d->findChild<QLineEdit*>("name")->setText("b"); }));
            QVERIFY(column->slotProperties(dialog));
            QVERIFY(file.getModified());
            if (innerObjectGoes)
                delete column;
        }));
        QVERIFY(!file.slotProperties(nullptr));
        QCOMPARE(file.getName(), QString());
        // The inner change "b" keeps the mark if its object survives; once the object is deleted,
        // nothing written is left and the mark goes back.
        QCOMPARE(file.getModified(), modified);
        if (inner)
            QCOMPARE(inner->getName(), QString(innerAccepted ? "b" : "a"));
        // Accepting marks the file as modified even though nothing was typed.
        answers.push(ModalSeam::Answer::accept());
        QVERIFY(file.slotProperties(nullptr));
        QVERIFY(file.getModified());
    }

    void editOpensTheObjectsDialog()
    {
        MVCModel table;
        new Column(&table, "a");
        ColumnsPage page(&table);
        // slotEdit works on the current row, so one must be chosen first.
        page.getTable()->setCurrentCell(0, 1);
        ModalSeam::ScriptedAnswers answers;
        answers.push(
            ModalSeam::Answer::accept([](QDialog* d) { d->findChild<QLineEdit*>("name")->setText("b"); }));
        page.slotEdit();
        QCOMPARE(page.getTable()->item(0, 1)->text(), QString("b"));
        // One request shows that a single dialog was opened; the cell was refreshed from the
        // object after it closed.
        QCOMPARE(answers.requests().size(), 1);
    }

    // Check and combo cells write their row back (when applied) once the user changed them,
    // also after the rows have moved; buttons a page has no use for can be hidden.
    void checkAndComboCellsWriteBack()
    {
        MVCModel table;
        new Column(&table, "a");
        new Column(&table, "b");
        CellsPage page(&table);
        QCOMPARE(page.getTable()->columnCount(), 3);
        QCOMPARE(page.getTable()->horizontalHeaderItem(2)->text(), QString("Kind"));
        QCOMPARE(page.getCheckCell(0, 1), false);
        QCOMPARE(page.getComboCellText(1, 2), QString("plain"));
        QCOMPARE(page.written, QStringList());

        page.getTable()->item(1, 1)->setCheckState(Qt::Checked);
        QComboBox* combo = page.getComboCell(0, 2);
        combo->setCurrentIndex(1);
        // In Qt, setCurrentIndex does not emit activated, which stands for a choice by the user,
        // so the test emits it by hand.
        emit combo->activated(1);
        QCOMPARE(page.written, QStringList());
        // "b" is now row 0: its tick and the combo of "a" not yet applied move with their rows,
        // and its combo must still find its row.
        page.getTable()->setCurrentCell(1, 1);
        page.slotUp();
        QVERIFY(page.getCheckCell(0, 1));
        QCOMPARE(page.getComboCellText(1, 2), QString("key"));
        page.slotApply();
        // Written in row order, not in the order of the edits. Each entry has one change: "b" has
        // the tick, "a" the kind.
        QCOMPARE(page.written, QStringList({"b:1:plain", "a:0:key"}));
        combo = page.getComboCell(0, 2);
        combo->setCurrentIndex(1);
        // This combo was made for row 1 and now sits in row 0. If it kept its old row number, "a"
        // would be written instead of "b".
        emit combo->activated(1);
        page.slotApply();
        QCOMPARE(page.written.last(), QString("b:1:key"));
        QCOMPARE(page.getComboCellIndex(0, 2), 1);
        QCOMPARE(page.getComboCellIndex(0, 1), -1); // not a combo

        page.setButtonsVisible(MVCPropTable::buttonUpRow | MVCPropTable::buttonDownRow, false);
        // The page is never shown, so isVisible would be false for the other buttons too; isHidden
        // tells which were hidden explicitly.
        QVERIFY(page.getButton(MVCPropTable::buttonUpRow)->isHidden());
        QVERIFY(page.getButton(MVCPropTable::buttonDownRow)->isHidden());
        QVERIFY(!page.getButton(MVCPropTable::buttonNewRow)->isHidden());
        QVERIFY(!page.getTable()->verticalHeader()->isVisible());
    }

    void objectSelectionKeepsListOrder()
    {
        MVCModel model;
        auto* a = new Column(&model, "a");
        auto* b = new Column(&model, "b");
        auto* c = new Column(&model, "c");
        MVCObjectSelect select({a, b, c});
        QCOMPARE(select.count(), 3);
        QCOMPARE(select.getList()->topLevelItem(1)->text(0), QString("b"));
        QVERIFY(select.getSelected().empty());
        select.setSelected(2, true);
        // Selected in the order 2, 0, yet returned as a, c: the list decides the order, not the
        // clicks.
        select.setSelected(0, true);
        QCOMPARE(names(select.getSelected()), QStringList({"a", "c"}));
        delete a; // gone meanwhile: left out
        QCOMPARE(names(select.getSelected()), QStringList({"c"}));
    }

    void usersListed()
    {
        MVCModel model;
        auto* domain = new Column(&model, "domain");
        auto* c1 = new Column(&model, "c1");
        auto* c2 = new Column(&model, "c2");
        for (MVCModel* c : {c1, c2}) {
            c->doUsesAdd(domain);
            domain->doUsedByAdd(c);
        }
        MVCPropModelViewList byModel(domain);
        QCOMPARE(byModel.count(), 2);
        QCOMPARE(byModel.getList()->topLevelItem(1)->text(0), QString("c2"));
        QCOMPARE(byModel.getList()->topLevelItem(1)->text(1), QString("Column"));
        // Built while c1 still exists. After the delete its entry stays and yields null, so c2
        // keeps index 1.
        MVCPropModelViewList byList(domain->listUsedBy);
        delete c1;
        QCOMPARE(byList.getObject(0), nullptr);
        QCOMPARE(byList.getObject(1), c2);
    }
};

// The moc file is included below because classes with Q_OBJECT are defined in this source file
// itself.
VT_TEST_MAIN(TestPages)
#include "tst_mvcpages.moc"
