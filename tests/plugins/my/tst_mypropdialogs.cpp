// The MySQL dialogs: the column dialog with its Checks page and the four MySQL flags, the index
// dialog with its full-text option and prefix lengths, and the table dialog with its Options page
// of the fifteen table options and the default character set and collation, each opened through
// the object as the editor opens it and applied with OK; the widths each grid keeps.
#include "FGWPropGrid.h"
#include "MYColumn.h"
#include "MYIndex.h"
#include "MYModel.h"
#include "MYPropColumn.h"
#include "MYPropColumnChecks.h"
#include "MYPropIndex.h"
#include "MYPropIndexColumns.h"
#include "MYPropIndexOptions.h"
#include "MYPropTable.h"
#include "MYPropTableOptions.h"
#include "MYTable.h"
#include "PMFixture.h"
#include "PMPropColumn.h"
#include "PMPropObjectPreview.h"
#include "PMPropTable.h"
#include "VtTest.h"
#include "pages/PagesFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>

using namespace pmfixture;

// Works on models built in memory with a null connection, so no server is needed. Three tests open
// an object's page through pages::open, edit its widgets in a lambda and check the object or its
// SQL once the call has returned, or build the options page directly. A failing QVERIFY or
// QCOMPARE inside a lambda leaves only that lambda, which is why each pages::open call is itself
// wrapped in QVERIFY.
class TestMYPropDialogs : public QObject
{
    Q_OBJECT

private slots:
    void columnChecks();
    void indexDialog();
    void tableOptionsOfNewTable();
    void tableOptionsApplied();
    void gridWidthsPerGrid_data();
    void gridWidthsPerGrid();
};

void TestMYPropDialogs::columnChecks()
{
    MYModel model(nullptr);
    auto* c = static_cast<MYColumn*>(column(table(model, "t"), "id", "INT"));
    // Set before the page opens, so that the flags are tested in both directions: Zero Fill goes
    // from on to off, Unsigned and Auto Increment from off to on, and Binary, which is never
    // touched, has to stay off.
    c->setZeroFill(true);
    QVERIFY(pages::open<PMPropColumn>(c, true, [](PMPropColumn* page) {
        QVERIFY(qobject_cast<MYPropColumn*>(page));
        // The page arrives typed as its base class. The cast above proves that it is the MySQL
        // page, and this line that it derives directly from PMPropColumn, with no class between
        // them.
        QCOMPARE(page->metaObject()->superClass()->className(), "PMPropColumn");
        auto* checks = qobject_cast<MYPropColumnChecks*>(page->getChecksPage());
        QVERIFY(checks);
        FGWPropGrid* grid = checks->getGrid();
        QCOMPARE(grid->rowCount(), 16);
        QStringList labels;
        // The four MySQL flags are the last rows of the 16, at 12 to 15. A row put in before them
        // moves the labels, so the count above and the start of this loop must change together.
        for (int row = 12; row < 16; ++row)
            labels << grid->item(row, 0)->text();
        QCOMPARE(labels, QStringList({"Unsigned", "Zero Fill", "Binary", "Auto Increment"}));
        QVERIFY(checks->getZeroFill()->isChecked());
        QStringList defaults;
        for (int i = 0; i < checks->getDefault()->count(); ++i)
            defaults << checks->getDefault()->itemText(i);
        QCOMPARE(defaults, QStringList({"", "<default value>", "NULL"}));
        // The blanks around the 7 are deliberate: the column must hold "7" afterwards, so applying
        // the page has to trim what was typed.
        checks->getDefault()->setEditText("  7 ");
        checks->getUnsigned()->setChecked(true);
        checks->getZeroFill()->setChecked(false);
        checks->getAutoInc()->setChecked(true);
    }));
    QVERIFY(c->getUnsigned() && c->getAutoInc() && !c->getZeroFill() && !c->getBinary());
    QCOMPARE(c->getDefault(), QString("7"));
}

void TestMYPropDialogs::indexDialog()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    column(t, "a", "VARCHAR", "20");
    column(t, "b", "TEXT");
    auto* i = static_cast<MYIndex*>(index(t, "idx", {"a"}));
    QVERIFY(pages::open<MYPropIndex>(i, true, [](MYPropIndex* page) {
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QString("Index (idx)"));
        QCOMPARE(pages::titles(page->getTabWidget()),
            QStringList({"General", "Columns", "Options", "Preview", "Notes", "Rules", "Used By"}));
        MYPropIndexOptions* options = page->getOptionsPage();
        QCOMPARE(options->getGrid()->item(1, 0)->text(), QString("FullText"));
        options->getFullText()->setChecked(true);
        MYPropIndexColumns* columns = page->getColumnsPage();
        // The index starts with column a alone, in row 0. The new row becomes row 1, takes column
        // b there, and gets no length, so the script shows a(10) beside a plain b.
        columns->slotNew();
        QTableWidget* grid = columns->findChild<QTableWidget*>();
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(pages::pick(columns, 1, 1, "b"));
        grid->item(0, 2)->setText(" 10 ");
    }));
    QVERIFY(i->getFullText());
    QCOMPARE(i->getSQLCreate(false), QString("CREATE FULLTEXT INDEX idx ON t\n(\n  a(10),\n  b\n);\n\n"));
}

void TestMYPropDialogs::tableOptionsOfNewTable()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    // Built directly instead of through a dialog, and never shown. That is why the grid is asked
    // with isVisibleTo, as isVisible is false for a child of a hidden window.
    MYPropTableOptions page(t);
    QVERIFY(page.getTableGrid()->isVisibleTo(&page));
    // The fifteen table options fill rows 0 to 14, followed by the character set in row 15 and the
    // collation in row 16, which gives 17.
    QCOMPARE(page.getTableGrid()->rowCount(), 17);
    QCOMPARE(page.getTableGrid()->item(0, 0)->text(), QString("TYPE"));
    QCOMPARE(page.getTableGrid()->item(14, 0)->text(), QString("INDEX DIRECTORY"));
    QCOMPARE(page.getTableGrid()->item(15, 0)->text(), QString("CHARACTER SET"));
    QCOMPARE(page.getTableGrid()->item(16, 0)->text(), QString("COLLATE"));
    QCOMPARE(page.getPassword()->echoMode(), QLineEdit::Password);
    QVERIFY(page.getType()->currentText().isEmpty());
    // Applied with no edit made. The attributes listed below must then be missing from the saved
    // element, so opening and confirming the page on a new table writes none of them as an empty
    // or zero value.
    page.slotApply();
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    const QDomElement element = t->doSave(&doc, &root, false);
    for (const char* attribute : {"Type", "AutoInc", "Checksum", "Password", "IndexDir", "Charset", "Collation"})
        QVERIFY2(!element.hasAttribute(attribute), attribute);
}

void TestMYPropDialogs::tableOptionsApplied()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    // A table without columns has no script: MySQL refuses it.
    column(t, "a", "INT");
    // No widget for this option is edited below, so its value after OK shows that applying the
    // page keeps options the user left alone.
    t->setRowFormat("COMPACT");
    QVERIFY(pages::open<PMPropTableNormal>(t, true, [](PMPropTableNormal* page) {
        QVERIFY(qobject_cast<MYPropTable*>(page));
        QCOMPARE(page->metaObject()->superClass()->className(), "PMPropTableNormal");
        auto* options = qobject_cast<MYPropTableOptions*>(page->getOptionsPage());
        QVERIFY(options);
        options->getType()->setEditText("MERGE");
        options->getAutoInc()->setText(" 100 ");
        options->getMaxRows()->setText(" 100 ");
        options->getPassword()->setText(" secret ");
        options->getChecksum()->setChecked(true);
        options->getCharset()->setText(" latin1 ");
        options->getCollation()->setText("latin1_german2_ci");
    }));
    QCOMPARE(t->getCharset(), QString("latin1"));
    QCOMPARE(t->getCollation(), QString("latin1_german2_ci"));
    QVERIFY(t->getSQLCreate(false).contains(" DEFAULT CHARSET=latin1 COLLATE=latin1_german2_ci;"));
    QCOMPARE(t->getType(), QString("MERGE"));
    // Auto increment comes back exactly as typed, blanks included, while the maximum row count,
    // the password and the character set come back trimmed.
    QCOMPARE(t->getAutoInc(), QString(" 100 "));
    QCOMPARE(t->getMaxRows(), QString("100"));
    QCOMPARE(t->getPassword(), QString("secret"));
    QCOMPARE(t->getRowFormat(), QString("COMPACT"));
    QVERIFY(t->getChecksum());
}

void TestMYPropDialogs::gridWidthsPerGrid_data()
{
    QTest::addColumn<bool>("tableOptions");
    QTest::newRow("table options") << true;
    QTest::newRow("index options") << false;
}

// The widths a page's grids close with are stored per grid: on the table's Options page the
// option grid under the page's class, the create grid under its own name; the index's Options
// grid under its page. A page opened again gets each grid's own widths back.
void TestMYPropDialogs::gridWidthsPerGrid()
{
    QFETCH(bool, tableOptions);
    // Both data rows use the same settings store. Clearing it keeps widths stored by an earlier
    // row or run from satisfying the checks.
    QSettings().clear();
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    column(t, "a", "INT");
    auto* i = static_cast<MYIndex*>(index(t, "idx", {"a"}));
    // The order of the list matters, because the position g sets the widths: the option grid (g =
    // 0) gets 101 and 201, the table's create grid (g = 1) gets 111 and 211.
    auto grids = [&](QWidget* page) {
        QList<FGWPropGrid*> list;
        if (tableOptions) {
            auto* options = qobject_cast<MYPropTableOptions*>(static_cast<PMPropTableNormal*>(page)->getOptionsPage());
            list << options->getTableGrid() << options->getCreateGrid();
        } else
            list << static_cast<MYPropIndex*>(page)->getOptionsPage()->getGrid();
        return list;
    };
    // Opens a fresh page, restores its grids, runs the body and deletes the page. The settings are
    // checked right after the first run, so the widths must be stored by the time the delete
    // returns. The grids belong to the page, so the list must not be used after it.
    auto run = [&](auto body) {
        QWidget* page = tableOptions ? t->getPropertiesWidget(nullptr) : i->getPropertiesWidget(nullptr);
        const QList<FGWPropGrid*> list = grids(page);
        for (FGWPropGrid* grid : list)
            grid->doRestoreWidths();
        body(list);
        delete page;
    };
    run([](const QList<FGWPropGrid*>& list) {
        for (int g = 0; g < list.size(); ++g) {
            list.at(g)->setColumnWidth(0, 101 + g * 10);
            list.at(g)->setColumnWidth(1, 201 + g * 10);
        }
    });
    QSettings settings;
    const QString page = tableOptions ? "MYPropTableOptions" : "MYPropIndexOptions";
    QCOMPARE(settings.value(FGWPropGrid::getWidthKey(page, 0)).toInt(), 101);
    QCOMPARE(settings.value(FGWPropGrid::getWidthKey(page, 1)).toInt(), 201);
    if (tableOptions) {
        QCOMPARE(settings.value(FGWPropGrid::getWidthKey(page + "/Create", 0)).toInt(), 111);
        QCOMPARE(settings.value(FGWPropGrid::getWidthKey(page + "/Create", 1)).toInt(), 211);
    }
    // The second run has new grid objects, so the widths set in the first can reach them only
    // through the settings.
    run([](const QList<FGWPropGrid*>& list) {
        for (int g = 0; g < list.size(); ++g) {
            QCOMPARE(list.at(g)->columnWidth(0), 101 + g * 10);
            QCOMPARE(list.at(g)->columnWidth(1), 201 + g * 10);
        }
    });
}

VT_TEST_MAIN(TestMYPropDialogs)
#include "tst_mypropdialogs.moc"
