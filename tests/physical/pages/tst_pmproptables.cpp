// The property pages of tables, indexes and keys: the table dialog's tabs and apply, the index
// dialog with its Columns grid and the Indexes grid, the key dialog with its column pairs, and the
// Keys grid with the index it makes for a new key. Dialogs are driven through the modal seam.
#include "FGWPropGrid.h"
#include "MVCPropTable.h"
#include "PMColumn.h"
#include "PMFixture.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMPropColumns.h"
#include "PMPropIndex.h"
#include "PMPropIndexColumns.h"
#include "PMPropIndexOptions.h"
#include "PMPropIndexes.h"
#include "PMPropKey.h"
#include "PMPropKeyGeneral.h"
#include "PMPropKeyOptions.h"
#include "PMPropKeyText.h"
#include "PMPropKeys.h"
#include "PMPropObjectPreview.h"
#include "PMPropPreviewTab.h"
#include "PMPropPreviewTabs.h"
#include "PMPropRefColumns.h"
#include "PMPropTable.h"
#include "PMPropTableAdditionalChecks.h"
#include "PMPropTableOptions.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PagesFixture.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace pmfixture;
using pages::open;
using pages::pick;
using pages::titles;

namespace {

QComboBox* cell(MVCPropTable* grid, int row, int column)
{
    return grid->getComboCell(row, column);
}

QStringList entries(QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// A table "t" with the columns a, b and c.
PMTableNormal* abc(TSModel& model, const QString& name = QStringLiteral("t"))
{
    PMTableNormal* t = table(model, name);
    for (const char* c : {"a", "b", "c"})
        column(t, QString::fromLatin1(c));
    return t;
}

// The create text of the Preview tab of a dialog's page, the tab made current in the shown dialog
// as the user brings it up.
QString previewCreate(PMPropObjectPage* page)
{
    auto* dialog = qobject_cast<QDialog*>(page->window());
    if (!dialog)
        return QStringLiteral("(no dialog)");
    dialog->resize(900, 600);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return QStringLiteral("(not shown)");
    auto* preview = page->findChild<PMPropObjectPreview*>();
    if (!preview)
        return QStringLiteral("(no preview)");
    page->getTabWidget()->setCurrentWidget(preview);
    QCoreApplication::processEvents();
    return preview->getTabs()->getTab(0)->getAutoText();
}

// The line field that shows `text` on a page.
QLineEdit* fieldShowing(QWidget* page, const QString& text)
{
    for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
        if (field->text() == text)
            return field;
    }
    return nullptr;
}

} // namespace

class TestPMPropTables : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    void tableTabs_data()
    {
        QTest::addColumn<bool>("normal");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("normal") << true
                                << QStringList({"General", "Columns", "Indexes", "Keys", "Additional Checks",
                                       "Preview", "Options", "Notes", "Rules", "Fill", "Line", "Font",
                                       "Used By"});
        QTest::newRow("derived") << false
                                 << QStringList(
                                        {"General", "Columns", "Indexes", "Additional Checks", "Preview",
                                            "Options", "Notes", "Rules", "Fill", "Line", "Font", "Used By"});
    }

    void tableTabs()
    {
        QFETCH(bool, normal);
        QFETCH(QStringList, tabs);
        TSModel model;
        PMTableBase* t = normal ? static_cast<PMTableBase*>(table(model, QStringLiteral("t")))
                                : static_cast<PMTableBase*>(derived(model, QStringLiteral("t")));
        open<PMPropTable>(t, false, [&](PMPropTable* page) {
            QVERIFY(page);
            QCOMPARE(page->windowTitle(), QStringLiteral("Table (t)"));
            QCOMPARE(titles(page->getTabWidget()), tabs);
            QCOMPARE(bool(qobject_cast<PMPropTableNormal*>(page)), normal);
        });
    }

    // OK writes the checks as typed and the notes trimmed; the include-drop box is written on
    // OK only.
    void tableApply()
    {
        TSModel model;
        PMTableNormal* t = table(model, QStringLiteral("t"));
        t->setDescription(QStringLiteral("   "));
        t->setServerCheckName(QStringLiteral("ck"));
        t->setServerCheck(QStringLiteral("  a > 0  "));
        t->setCreateSQLDrop(true);
        auto untick = [](PMPropTable* page) {
            auto* options = qobject_cast<PMPropTableOptions*>(page->getOptionsPage());
            QVERIFY(options);
            QVERIFY(!options->getTableGrid()->isVisibleTo(options));
            options->getDrop()->setChecked(false);
            page->getChecksPage()->getClient()->getNameField()->setText(QStringLiteral("cl"));
        };
        // A box's properties answer true whatever the outcome; the table tells.
        open<PMPropTable>(t, false, untick);
        QVERIFY(t->getIsCreateSQLDrop());
        QCOMPARE(t->getClientCheckName(), QString());
        open<PMPropTable>(t, true, untick);
        QVERIFY(!t->getIsCreateSQLDrop());
        QCOMPARE(t->getDescription(), QString());
        QCOMPARE(t->getServerCheck(), QStringLiteral("  a > 0  "));
        QCOMPARE(t->getServerCheckName(), QStringLiteral("ck"));
        QCOMPARE(t->getClientCheckName(), QStringLiteral("cl"));
        QCOMPARE(t->getClientCheck(), QString());
    }

    void indexDialog()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        PMIndex* i = index(t, QStringLiteral("ix"), {QStringLiteral("a")});
        QVERIFY(!open<PMPropIndex>(i, false, [](PMPropIndex* page) {
            QCOMPARE(page->windowTitle(), QStringLiteral("Index (ix)"));
            QCOMPARE(titles(page->getTabWidget()),
                QStringList({"General", "Columns", "Options", "Preview", "Notes", "Rules", "Used By"}));
            page->getOptionsPage()->getUnique()->setChecked(true);
        }));
        QVERIFY(!i->getUnique());
        QVERIFY(open<PMPropIndex>(
            i, true, [](PMPropIndex* page) { page->getOptionsPage()->getUnique()->setChecked(true); }));
        QVERIFY(i->getUnique());
    }

    // Column cells offer the table's columns; order cells exactly empty, ASC, DESC. An untouched
    // new row keeps empty texts; a stored name that is no longer a column stays until another is
    // picked.
    void indexColumnsGrid()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        PMIndex* i = index(t, QStringLiteral("ix"), {QStringLiteral("gone")});
        PMPropIndexColumns grid(i);
        QCOMPARE(entries(cell(&grid, 0, 2)), QStringList({"", "ASC", "DESC"}));
        QCOMPARE(entries(cell(&grid, 0, 1)), QStringList({"gone", "a", "b", "c"}));
        grid.slotNew();
        QCOMPARE(grid.getTable()->rowCount(), 2);
        grid.doStabalize();
        auto* fresh = static_cast<PMIndexColumn*>(grid.getModel(1));
        QCOMPARE(fresh->getName(), QString());
        QCOMPARE(fresh->getOrder(), QString());
        QCOMPARE(grid.getModel(0)->getName(), QStringLiteral("gone"));
        QVERIFY(pick(&grid, 1, 1, QStringLiteral("b")));
        QVERIFY(pick(&grid, 1, 2, QStringLiteral("DESC")));
        QCOMPARE(fresh->getName(), QString());
        grid.slotApply();
        QCOMPARE(fresh->getName(), QStringLiteral("b"));
        QCOMPARE(fresh->getOrder(), QStringLiteral("DESC"));
    }

    void indexesGrid()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        PMIndex* i = index(t, QStringLiteral("ix"), {QStringLiteral("a")}, true);
        PMPropIndexes grid(t);
        QCOMPARE(entries(cell(&grid, 0, 2)), QStringList({"", "UNIQUE"}));
        QCOMPARE(cell(&grid, 0, 2)->currentText(), QStringLiteral("UNIQUE"));
        QVERIFY(pick(&grid, 0, 2, QString()));
        QVERIFY(i->getUnique());
        grid.slotApply();
        QVERIFY(!i->getUnique());
        QVERIFY(pick(&grid, 0, 2, QStringLiteral("UNIQUE")));
        grid.slotApply();
        QVERIFY(i->getUnique());
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            grid.slotNew();
        }
        QCOMPARE(grid.getTable()->rowCount(), 1);
        QCOMPARE(int(t->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1).size()), 1);
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept());
            grid.slotNew();
        }
        QCOMPARE(grid.getTable()->rowCount(), 2);
        QCOMPARE(int(t->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1).size()), 2);
    }

    // The kind changes on OK only; the parent column shows at once when "Foreign" is picked.
    void keyKindOnAcceptOnly()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        PMKey* k = key(t, QStringLiteral("uk"), 2, {QStringLiteral("a")});
        QVERIFY(!open<PMPropKey>(k, false, [](PMPropKey* page) {
            QCOMPARE(page->windowTitle(), QStringLiteral("Key (uk)"));
            QCOMPARE(titles(page->getTabWidget()),
                QStringList(
                    {"General", "Columns", "Options", "Preview", "Notes", "Rules", "Text", "Used By"}));
            QTableWidget* grid = page->getColumnsPage()->getTable();
            QVERIFY(grid->isColumnHidden(2));
            QComboBox* kind = page->getGeneral()->getKindBox();
            kind->setCurrentIndex(3);
            emit kind->activated(3);
            QVERIFY(!grid->isColumnHidden(2));
            kind->setCurrentIndex(1);
            emit kind->activated(1);
            QVERIFY(grid->isColumnHidden(2));
            kind->setCurrentIndex(3);
            // The base key offers none of the four options: two rows.
            QCOMPARE(page->getOptionsPage()->getGrid()->rowCount(), 2);
            QCOMPARE(page->getTextPage()->getTextField()->currentText(), QStringLiteral("None"));
        }));
        QVERIFY(k->getUnique());
        QVERIFY(!k->getReference());
        QVERIFY(open<PMPropKey>(k, true, [](PMPropKey* page) {
            page->getGeneral()->getNameField()->setText(QStringLiteral(" pk "));
            page->getGeneral()->getKindBox()->setCurrentIndex(1);
        }));
        QVERIFY(k->getPrimary());
        QVERIFY(!k->getUnique());
        QCOMPARE(k->getName(), QStringLiteral("pk"));
        QVERIFY(t->getColumn(QStringLiteral("a"))->getPrimaryKey());
    }

    // A reference line opens its foreign key's dialog; a rename there renames the line.
    void referenceOpensKeyDialog()
    {
        TSModel model;
        PMTableNormal* parent = abc(model, QStringLiteral("p"));
        key(parent, QStringLiteral("pk_p"), 1, {QStringLiteral("a")});
        PMTableNormal* child = abc(model, QStringLiteral("c"));
        PMReference* line = reference(
            model, child, parent, QStringLiteral("fk"), {{QStringLiteral("b"), QStringLiteral("a")}});
        QVERIFY(open<PMPropKey>(line, true, [](PMPropKey* page) {
            QVERIFY(page);
            QCOMPARE(page->windowTitle(), QStringLiteral("Key (fk)"));
            QTableWidget* grid = page->getColumnsPage()->getTable();
            QVERIFY(!grid->isColumnHidden(2));
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("c (child)"));
            QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("p (parent)"));
            // The parent column offers the parent's key columns only, after an empty entry.
            QCOMPARE(entries(cell(page->getColumnsPage(), 0, 2)), QStringList({"", "a"}));
            page->getGeneral()->getNameField()->setText(QStringLiteral("fk_c_p"));
        }));
        QCOMPARE(line->getName(), QStringLiteral("fk_c_p"));
    }

    // Picking a child column marks it for the key's kind, picking another moves the mark,
    // deleting the pair clears it; each when the page is applied.
    void pairMarksFollowTheRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("primary") << 1;
        QTest::newRow("unique") << 2;
    }

    void pairMarksFollowTheRow()
    {
        QFETCH(int, kind);
        TSModel model;
        PMTableNormal* t = abc(model);
        PMKey* k = key(t, QStringLiteral("k"), kind, {});
        auto marked = [&](const char* name) {
            PMColumn* c = t->getColumn(QString::fromLatin1(name));
            return kind == 1 ? c->getPrimaryKey() : c->getUniqueKey();
        };
        PMPropRefColumns grid(k);
        QVERIFY(grid.getTable()->isColumnHidden(2));
        grid.slotNew();
        QCOMPARE(entries(cell(&grid, 0, 1)), QStringList({"", "a", "b", "c"}));
        QVERIFY(pick(&grid, 0, 1, QStringLiteral("a")));
        QVERIFY(!marked("a"));
        grid.slotApply();
        QVERIFY(marked("a"));
        QVERIFY(pick(&grid, 0, 1, QStringLiteral("b")));
        grid.slotApply();
        QVERIFY(!marked("a"));
        QVERIFY(marked("b"));
        grid.getTable()->setCurrentCell(0, 1);
        grid.slotDelete();
        QVERIFY(marked("b"));
        grid.slotApply();
        QVERIFY(!marked("b"));
        QVERIFY(k->getRefExpressionColumns().empty());
    }

    // A column that two keys of one kind share keeps its mark while one of them still names it.
    void sharedColumnKeepsItsMark()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        PMKey* first = key(t, QStringLiteral("uk1"), 2, {QStringLiteral("a")});
        key(t, QStringLiteral("uk2"), 2, {QStringLiteral("a")});
        PMColumn* a = t->getColumn(QStringLiteral("a"));
        QVERIFY(a->getUniqueKey());
        PMPropRefColumns grid(first);
        QVERIFY(pick(&grid, 0, 1, QStringLiteral("c")));
        grid.slotApply();
        QVERIFY(a->getUniqueKey());
        QVERIFY(t->getColumn(QStringLiteral("c"))->getUniqueKey());
        grid.getTable()->setCurrentCell(0, 1);
        grid.slotDelete();
        grid.slotApply();
        QVERIFY(!t->getColumn(QStringLiteral("c"))->getUniqueKey());
        QVERIFY(a->getUniqueKey());
    }

    // A new key made on the Keys grid; with option bit 32 a new primary or unique key gets a
    // unique index of its name over its columns in key order, tied to it.
    void newKeyMakesIndex_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("index");
        QTest::newRow("primary, bit on") << true << 1 << true;
        QTest::newRow("unique, bit on") << true << 2 << true;
        QTest::newRow("no kind, bit on") << true << 0 << false;
        QTest::newRow("primary, bit off") << false << 1 << false;
    }

    void newKeyMakesIndex()
    {
        QFETCH(bool, option);
        QFETCH(int, kind);
        QFETCH(bool, index);
        TSModel model;
        model.setCreateOption(option, PMPropKeys::optionIndexForKey);
        if (!option)
            model.setCreateOption(false, PMPropKeys::optionIndexForKey);
        PMTableNormal* t = abc(model);
        QVERIFY(open<PMPropTable>(t, true, [&](PMPropTable* page) {
            auto* keys = static_cast<PMPropTableNormal*>(page)->getKeysPage();
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
                auto* keyPage = qobject_cast<PMPropKey*>(static_cast<FGWPropDialog*>(dialog)->getPage());
                keyPage->getGeneral()->getNameField()->setText(QStringLiteral("k1"));
                keyPage->getGeneral()->getKindBox()->setCurrentIndex(kind);
                PMPropRefColumns* pairs = keyPage->getColumnsPage();
                pairs->slotNew();
                pairs->slotNew();
                QVERIFY(pick(pairs, 0, 1, QStringLiteral("c")));
                QVERIFY(pick(pairs, 1, 1, QStringLiteral("a")));
            }));
            keys->slotNew();
            QCOMPARE(keys->getTable()->rowCount(), 1);
            QCOMPARE(page->getIndexesPage()->getTable()->rowCount(), index ? 1 : 0);
        }));
        PMIndex* made = t->getIndex(QStringLiteral("k1"));
        QCOMPARE(bool(made), index);
        if (!made)
            return;
        QVERIFY(made->getUnique());
        QStringList columns;
        for (MVCModel* c : made->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1))
            columns << c->getName();
        QCOMPARE(columns, QStringList({"c", "a"}));
        QCOMPARE(made->getUsedBy(QStringLiteral("PMKey")).size(), size_t(1));
    }

    void cancelledNewKeyLeavesNothing()
    {
        TSModel model;
        model.setCreateOption(true, PMPropKeys::optionIndexForKey);
        PMTableNormal* t = abc(model);
        PMPropKeys keys(t);
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject([](QDialog* dialog) {
                auto* keyPage = qobject_cast<PMPropKey*>(static_cast<FGWPropDialog*>(dialog)->getPage());
                keyPage->getGeneral()->getKindBox()->setCurrentIndex(1);
                keyPage->getColumnsPage()->slotNew();
            }));
            keys.slotNew();
        }
        QCOMPARE(keys.getTable()->rowCount(), 0);
        QVERIFY(t->getModels(QString(), QString(), QStringLiteral("PMKey"), -1).empty());
        QVERIFY(t->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1).empty());
    }

    void keysGridKind()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        PMKey* k = key(t, QStringLiteral("uk"), 2, {QStringLiteral("a")});
        PMPropKeys keys(t);
        QCOMPARE(entries(cell(&keys, 0, 3)), QStringList({"", "Primary", "Unique", "Foreign"}));
        QCOMPARE(cell(&keys, 0, 3)->currentText(), QStringLiteral("Unique"));
        QVERIFY(pick(&keys, 0, 3, QStringLiteral("Unique")));
        keys.slotApply();
        QVERIFY(k->getUnique());
        QVERIFY(pick(&keys, 0, 3, QString()));
        QVERIFY(k->getUnique());
        keys.slotApply();
        QVERIFY(!k->getUnique() && !k->getPrimary() && !k->getForeign());
        keys.getTable()->item(0, 2)->setText(QStringLiteral(" K1 "));
        keys.slotApply();
        QCOMPARE(k->getCode(), QStringLiteral("K1"));
    }

    // Deleting a key takes the row of the key's own index out of the Indexes tab as well (the
    // index goes with the key); deleting another index leaves the Keys tab alone. The objects go
    // on OK and stay on Cancel; a derived table's dialog, without a Keys tab, is no different.
    // The Preview shows what OK would write, before anything is written: the name typed on
    // General, a column renamed, one deleted and one added on Columns. The table is as it was, and
    // Cancel after the preview leaves the saved file byte for byte as it was.
    void previewShowsWhatOkWrites()
    {
        TSModel model;
        PMTableNormal* t = abc(model, QStringLiteral("table1"));
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.TSModel"));
        const QString after = dir.filePath(QStringLiteral("after.TSModel"));
        QVERIFY(model.doDataWrite(before));
        const QString stored = t->getSQLCreate(false);
        QString shown;
        QString refreshed;
        // The same edits in both dialogs: c renamed c2, a deleted, d added with the New row button.
        const auto editColumns = [](PMPropColumns* columns) {
            columns->setCellText(2, 1, QStringLiteral("c2"));
            columns->slotValueChanged(2, 1);
            columns->getTable()->setCurrentCell(0, 1);
            columns->slotDelete();
            QPushButton* add = columns->getButton(MVCPropTable::buttonNewRow);
            QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
            const int row = columns->getTable()->rowCount() - 1;
            columns->setCellText(row, 1, QStringLiteral("d"));
            columns->slotValueChanged(row, 1);
        };
        QVERIFY(!open<PMPropTable>(t, false, [&](PMPropTable* page) {
            // On show, the Preview is that of the table as it stands.
            QCOMPARE(previewCreate(page), stored);
            page->getTabWidget()->setCurrentIndex(0);
            QLineEdit* name = fieldShowing(page, QStringLiteral("table1"));
            QVERIFY(name);
            name->setText(QStringLiteral("customers"));
            editColumns(page->getColumnsPage());
            shown = previewCreate(page);
            // Refresh gives the same.
            auto* preview = page->findChild<PMPropObjectPreview*>();
            QPushButton* refresh = preview->getTabs()->getRefreshButton();
            QTest::mouseClick(refresh, Qt::LeftButton, Qt::NoModifier, refresh->rect().center());
            refreshed = preview->getTabs()->getTab(0)->getAutoText();
            // Nothing is written yet.
            QCOMPARE(t->getName(), QStringLiteral("table1"));
            QVERIFY(t->getColumn(QStringLiteral("a")));
            QVERIFY(t->getColumn(QStringLiteral("c")));
        }));
        QVERIFY2(shown.startsWith(QStringLiteral("CREATE TABLE customers (")), qPrintable(shown));
        QStringList names;
        for (const QString& line : shown.split(QLatin1Char('\n')).mid(1)) {
            if (line.startsWith(QStringLiteral("  ")))
                names << line.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
        }
        QCOMPARE(names, QStringList({"b", "c2", "d"}));
        QCOMPARE(refreshed, shown);
        // Cancelled: the table and its file are as they were.
        QCOMPARE(t->getSQLCreate(false), stored);
        QVERIFY(model.doDataWrite(after));
        QFile a(before);
        QFile b(after);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
        // Accepted, the table writes what the preview showed.
        QVERIFY(open<PMPropTable>(t, true, [&](PMPropTable* page) {
            fieldShowing(page, QStringLiteral("table1"))->setText(QStringLiteral("customers"));
            editColumns(page->getColumnsPage());
        }));
        QCOMPARE(t->getSQLCreate(false), shown);
    }

    // Alt+N on the Columns tab, the focus on the tab bar: the new row's name cell takes the keys,
    // so the name typed goes into it and Return ends it.
    void newColumnByKeysTakesTheTypedName()
    {
        TSModel model;
        PMTableNormal* t = abc(model, QStringLiteral("t"));
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        QString typed;
        int rows = 0;
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            auto* page = qobject_cast<PMPropTable*>(static_cast<FGWPropDialog*>(dialog)->getPage());
            QVERIFY(page);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTabWidget* tabs = page->getTabWidget();
            const int columnsTab = int(titles(tabs).indexOf(QStringLiteral("Columns")));
            QVERIFY2(columnsTab >= 0, qPrintable(titles(tabs).join(QLatin1Char('|'))));
            tabs->setCurrentIndex(columnsTab);
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(tabs->tabBar()->hasFocus());
            QTest::keyClick(tabs->tabBar(), Qt::Key_N, Qt::AltModifier);
            QTableWidget* grid = page->getColumnsPage()->getTable();
            // The button's mnemonic clicks it a moment later, as a click shows.
            QTRY_COMPARE(grid->rowCount(), 4);
            rows = grid->rowCount();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            QCOMPARE(grid->currentRow(), rows - 1);
            // Typed as a user types: each key goes where the focus is then.
            for (const QChar c : QStringLiteral("price"))
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(grid->item(rows - 1, 1)->text(), QStringLiteral("price"));
            typed = grid->item(rows - 1, 1)->text();
        }));
        QVERIFY(t->slotProperties(nullptr));
        QCOMPARE(rows, 4);
        QCOMPARE(typed, QStringLiteral("price"));
        QVERIFY(t->getColumn(QStringLiteral("price")));
    }

    // In a new table's Columns grid the row that New makes and the name typed into it show whole:
    // the columns widen to their cells, drop-down cells included.
    void newRowsShowWhole()
    {
        TSModel model;
        PMTableNormal* t = table(model, QStringLiteral("t"));
        QVERIFY(!open<PMPropTable>(t, false, [](PMPropTable* page) {
            auto* dialog = qobject_cast<QDialog*>(page->window());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            PMPropColumns* columns = page->getColumnsPage();
            page->getTabWidget()->setCurrentWidget(columns);
            QTableWidget* grid = columns->getTable();
            QPushButton* add = columns->getButton(MVCPropTable::buttonNewRow);
            QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
            QCOMPARE(grid->rowCount(), 1);
            const QString name = QStringLiteral("a_rather_long_column_name");
            columns->setCellText(0, 1, name);
            QVERIFY(grid->columnWidth(1) > grid->fontMetrics().horizontalAdvance(name));
            for (int c = 0; c < grid->columnCount() - 1; ++c) {
                if (grid->isColumnHidden(c))
                    continue;
                if (QWidget* cell = grid->cellWidget(0, c))
                    QVERIFY2(
                        grid->columnWidth(c) >= cell->sizeHint().width(), qPrintable(QString::number(c)));
            }
            QVERIFY(grid->columnWidth(0) >= static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(0));
        }));
    }

    // A new key's Preview shows the key the General and Columns tabs describe.
    void newKeyPreview()
    {
        TSModel model;
        PMTableNormal* t = abc(model);
        // As the Keys grid's New makes it.
        PMKey* k = t->getNewKey();
        QString shown;
        QVERIFY(!open<PMPropKey>(k, false, [&](PMPropKey* page) {
            QCOMPARE(previewCreate(page), QString());
            page->getTabWidget()->setCurrentIndex(0);
            page->getGeneral()->getNameField()->setText(QStringLiteral("pk_t"));
            QComboBox* kind = page->getGeneral()->getKindBox();
            kind->setCurrentIndex(1);
            emit kind->activated(1);
            PMPropRefColumns* pairs = page->getColumnsPage();
            page->getTabWidget()->setCurrentWidget(pairs);
            QPushButton* add = pairs->getButton(MVCPropTable::buttonNewRow);
            QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
            QVERIFY(pick(pairs, 0, 1, QStringLiteral("b")));
            shown = previewCreate(page);
            QVERIFY(!k->getPrimary());
        }));
        QCOMPARE(shown, QStringLiteral("ALTER TABLE t ADD CONSTRAINT pk_t \nPRIMARY KEY ( b )\n"));
        QVERIFY(!t->getColumn(QStringLiteral("b"))->getPrimaryKey());
    }

    void deletingKeysAndIndexes_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void deletingKeysAndIndexes()
    {
        QFETCH(bool, ok);
        TSModel model;
        PMTableNormal* t = abc(model);
        PMKey* k = key(t, QStringLiteral("pk"), 1, {QStringLiteral("a")});
        PMIndex* own = index(t, QStringLiteral("pk"), {QStringLiteral("a")}, true);
        k->doUsesAdd(own);
        own->doUsedByAdd(k);
        index(t, QStringLiteral("ix"), {QStringLiteral("b")});
        open<PMPropTable>(t, ok, [&](PMPropTable* page) {
            auto* keys = static_cast<PMPropTableNormal*>(page)->getKeysPage();
            PMPropIndexes* indexes = page->getIndexesPage();
            QCOMPARE(indexes->getTable()->rowCount(), 2);
            keys->getTable()->setCurrentCell(0, 1);
            keys->slotDelete();
            QCOMPARE(keys->getTable()->rowCount(), 0);
            QCOMPARE(indexes->getTable()->rowCount(), 1);
            QCOMPARE(indexes->getModel(0)->getName(), QStringLiteral("ix"));
            indexes->getTable()->setCurrentCell(0, 1);
            indexes->slotDelete();
            QCOMPARE(indexes->getTable()->rowCount(), 0);
            // Nothing has gone yet.
            QVERIFY(t->getKey(1) && t->getIndex(QStringLiteral("ix")) && t->getIndex(QStringLiteral("pk")));
        });
        QCOMPARE(!t->getKey(1), ok);
        QCOMPARE(!t->getIndex(QStringLiteral("pk")), ok);
        QCOMPARE(!t->getIndex(QStringLiteral("ix")), ok);
        QCOMPARE(t->getColumn(QStringLiteral("a"))->getPrimaryKey(), !ok);
        PMTableDerived* d = derived(model, QStringLiteral("d"));
        index(d, QStringLiteral("ix"), {});
        open<PMPropTable>(d, ok, [](PMPropTable* page) {
            page->getIndexesPage()->getTable()->setCurrentCell(0, 1);
            page->getIndexesPage()->slotDelete();
            QCOMPARE(page->getIndexesPage()->getTable()->rowCount(), 0);
        });
        QCOMPARE(!d->getIndex(QStringLiteral("ix")), ok);
    }
};

VT_TEST_MAIN(TestPMPropTables)
#include "tst_pmproptables.moc"
