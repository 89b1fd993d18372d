// The MySQL dialogs: the column's Checks page with the four MySQL flags, the index dialog with
// its full-text option and prefix lengths, and the table's Options page with the fifteen table
// options, each opened through the object as the editor opens it and applied with OK.
#include "FGWPropGrid.h"
#include "MYColumn.h"
#include "MYIndex.h"
#include "MYModel.h"
#include "MYPropColumnChecks.h"
#include "MYPropIndex.h"
#include "MYPropIndexColumns.h"
#include "MYPropIndexOptions.h"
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
#include <QTableWidget>

using namespace pmfixture;

class TestMYPropDialogs : public QObject
{
    Q_OBJECT

private slots:
    void columnChecks();
    void indexDialog();
    void tableOptionsOfNewTable();
    void tableOptionsApplied();
};

void TestMYPropDialogs::columnChecks()
{
    MYModel model(nullptr);
    auto* c = static_cast<MYColumn*>(column(table(model, "t"), "id", "INT"));
    c->setZeroFill(true);
    QVERIFY(pages::open<PMPropColumn>(c, true, [](PMPropColumn* page) {
        QVERIFY(page);
        auto* checks = qobject_cast<MYPropColumnChecks*>(page->getChecksPage());
        QVERIFY(checks);
        FGWPropGrid* grid = checks->getGrid();
        QCOMPARE(grid->rowCount(), 16);
        QStringList labels;
        for (int row = 12; row < 16; ++row)
            labels << grid->item(row, 0)->text();
        QCOMPARE(labels, QStringList({"Unsigned", "Zero Fill", "Binary", "Auto Increment"}));
        QVERIFY(checks->getZeroFill()->isChecked());
        QStringList defaults;
        for (int i = 0; i < checks->getDefault()->count(); ++i)
            defaults << checks->getDefault()->itemText(i);
        QCOMPARE(defaults, QStringList({"", "<default value>", "NULL"}));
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
    MYPropTableOptions page(t);
    QVERIFY(page.getTableGrid()->isVisibleTo(&page));
    QCOMPARE(page.getTableGrid()->rowCount(), 15);
    QCOMPARE(page.getTableGrid()->item(0, 0)->text(), QString("TYPE"));
    QCOMPARE(page.getTableGrid()->item(14, 0)->text(), QString("INDEX DIRECTORY"));
    QCOMPARE(page.getPassword()->echoMode(), QLineEdit::Password);
    QVERIFY(page.getType()->currentText().isEmpty());
    page.slotApply();
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    const QDomElement element = t->doSave(&doc, &root, false);
    for (const char* attribute : {"Type", "AutoInc", "Checksum", "Password", "IndexDir"})
        QVERIFY2(!element.hasAttribute(attribute), attribute);
}

void TestMYPropDialogs::tableOptionsApplied()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    t->setRowFormat("COMPACT");
    QVERIFY(pages::open<PMPropTableNormal>(t, true, [](PMPropTableNormal* page) {
        QVERIFY(page);
        auto* options = qobject_cast<MYPropTableOptions*>(page->getOptionsPage());
        QVERIFY(options);
        options->getType()->setEditText("MERGE");
        options->getAutoInc()->setText(" 100 ");
        options->getMaxRows()->setText(" 100 ");
        options->getPassword()->setText(" secret ");
        options->getChecksum()->setChecked(true);
    }));
    QCOMPARE(t->getType(), QString("MERGE"));
    QCOMPARE(t->getAutoInc(), QString(" 100 "));
    QCOMPARE(t->getMaxRows(), QString("100"));
    QCOMPARE(t->getPassword(), QString("secret"));
    QCOMPARE(t->getRowFormat(), QString("COMPACT"));
    QVERIFY(t->getChecksum());
}

VT_TEST_MAIN(TestMYPropDialogs)
#include "tst_mypropdialogs.moc"
