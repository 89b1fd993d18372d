// The Validation page of the main window as the user meets it: Model > Validate on a PostgreSQL
// model whose objects break every kind of rule, each entry naming its object ("Table index
// missing (customer)"; an object without a name by where it is, "Column name missing (in
// customer)"), and the entries of a model going when the model closes, so that a model read
// again from its file shows none of the objects that are gone.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "FGWListBoxOutput.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "RowMenu.h"
#include "TabWidget.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QRegularExpression>
#include <QSettings>

namespace {

const QString kPostgreSQL = QStringLiteral("PostgreSQL");

PMColumn* addColumn(PMTableBase* table, const QString& name, const QString& type)
{
    PMColumn* column = table->getNewColumn();
    column->setName(name);
    column->setDataType(type);
    return column;
}

// A table with a mandatory primary-key column "id" and an index on it: it breaks no rule of its
// own kind but the ones of a bare object (code, comment, description).
PMTableNormal* addTable(PMModel* model, const QString& name, int x)
{
    PMTableNormal* table = model->getNewTable(QPoint(x, 20));
    table->setName(name);
    PMColumn* id = addColumn(table, QStringLiteral("id"), QStringLiteral("integer"));
    id->setPrimaryKey(true);
    id->setMandatory(true);
    return table;
}

// The objects of the model "shop" that break the rules, one kind of rule after the other.
void breakRules(PMModel* model)
{
    model->setName(QStringLiteral("shop"));
    // "customer": no index, no primary key, a column without a name.
    PMTableNormal* customer = model->getNewTable(QPoint(20, 20));
    customer->setName(QStringLiteral("customer"));
    addColumn(customer, QStringLiteral("name"), QStringLiteral("text"));
    addColumn(customer, QString(), QStringLiteral("text"));

    // "product": an index without a name, an index column without a name in the index
    // "product_idx", another of a column the table lacks, a key without a name or columns, a
    // foreign key "fk_x" with a pair lacking its child column.
    PMTableNormal* product = addTable(model, QStringLiteral("product"), 900);
    PMIndex* unnamedIndex = product->getNewIndex();
    unnamedIndex->setName(QString());
    PMIndex* index = product->getNewIndex();
    index->setName(QStringLiteral("product_idx"));
    index->getNewIndexColumn()->setName(QString());
    index->getNewIndexColumn()->setName(QStringLiteral("nosuch"));
    PMKey* unnamedKey = product->getNewKey();
    unnamedKey->setName(QString());
    PMKey* foreign = product->getNewKey();
    foreign->setName(QStringLiteral("fk_x"));
    foreign->setForeign(true);
    PMRefExpression* pair = foreign->getNewRefExpression();
    pair->setChildColumn(QString());
    pair->setParentColumn(QStringLiteral("id"));

    // "orders": a column marked foreign key that no reference line carries.
    PMTableNormal* orders = addTable(model, QStringLiteral("orders"), 300);
    addColumn(orders, QStringLiteral("customer_id"), QStringLiteral("integer"))->setForeignKey(true);

    // A table, a line, an inheritance, a domain, a sequence without a name; a domain without a
    // type; a view, a function and a trigger that lack their definitions.
    PMTableNormal* unnamed = addTable(model, QStringLiteral("t"), 600);
    unnamed->setName(QString());
    model->getNewReference(QPoint(20, 400))->setName(QString());
    if (PMInherit* inherit = model->getNewInherit(QPoint(300, 400)))
        inherit->setName(QString());
    model->getNewDomain()->setName(QString());
    model->getNewDomain()->setName(QStringLiteral("amount"));
    // Domains over an array of a type, over another domain and over a type the model lacks.
    auto domain = [model](const QString& name, const QString& type) {
        PMDomain* d = model->getNewDomain();
        d->setName(name);
        d->setDataType(type);
    };
    domain(QStringLiteral("labels"), QStringLiteral("text[]"));
    domain(QStringLiteral("more_labels"), QStringLiteral("labels"));
    domain(QStringLiteral("moodd"), QStringLiteral("mood"));

    // "archive": a derived table with its key and no inheritance line.
    PMTableDerived* archive = model->getNewTableDerived(QPoint(1200, 20));
    archive->setName(QStringLiteral("archive"));
    PMColumn* archived = addColumn(archive, QStringLiteral("id"), QStringLiteral("integer"));
    archived->setPrimaryKey(true);
    archived->setMandatory(true);
    model->getNewSequence()->setName(QString());
    model->getNewView(QPoint(600, 400))->setName(QStringLiteral("v"));
    model->getNewFunction()->setName(QStringLiteral("f"));
    if (PMTrigger* trigger = model->getNewTrigger())
        trigger->setName(QStringLiteral("trg"));
}

QStringList pageTexts(FGWListBoxOutput* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

// The entries of the page whose paths lead through `model`.
int entriesThrough(FGWListBoxOutput* page, const QObject* model)
{
    int count = 0;
    for (int i = 0; i < page->topLevelItemCount(); ++i) {
        for (const FGWObjectPathItem& step : page->getPath(page->topLevelItem(i))) {
            if (step.getNumber() == reinterpret_cast<qintptr>(model)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

class TestVantorelValidation : public QObject
{
    Q_OBJECT

    QString dir;

    // A new PostgreSQL model of the workspace whose objects break the rules, open in its page.
    PMModel* brokenModel(Vantorel* window)
    {
        PMModel* model = window->workspace->addPhysicalModel(kPostgreSQL, QString());
        if (!model || !model->slotOpenEditor())
            return nullptr;
        breakRules(model);
        return model;
    }

    // A model file holding a table of that name without index or primary key, open in its page.
    PMModel* savedModel(Vantorel* window, const QString& file, const QString& table)
    {
        PMModel* model = window->workspace->addPhysicalModel(kPostgreSQL, QString());
        if (!model)
            return nullptr;
        model->setFileName(file);
        model->setName(QFileInfo(file).completeBaseName());
        model->getNewTable(QPoint(20, 20))->setName(table);
        if (!model->slotSave() || !model->slotOpenEditor())
            return nullptr;
        return model;
    }

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(kPostgreSQL));
    }

    void init()
    {
        dir = vttest::freshHome();
        QSettings().clear();
    }

    // Each rule's entry names its object: by its name, else by where it is.
    void entryNamesItsObject_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("entries");
        const auto row = [](const char* rule, const QStringList& entries) {
            QTest::newRow(rule) << QString::fromLatin1(rule) << entries;
        };
        row("Model comment missing", {"Model comment missing (shop)"});
        row("Table index missing", {"Table index missing (customer)"});
        row("Table primary key missing", {"Table primary key missing (customer)"});
        row("Table column not really a foreign key",
            {"Table column not really a foreign key (orders.customer_id)"});
        row("Table name missing", {"Table name missing (in shop)"});
        row("Column name missing", {"Column name missing (in customer)"});
        row("Index name missing", {"Index name missing (in product)"});
        row("Index Column name missing", {"Index Column name missing (in product_idx)"});
        row("Index Column not in table",
            {"Index Column not in table (in product_idx)", "Index Column not in table (nosuch)"});
        row("Key name missing", {"Key name missing (in product)"});
        row("Key column missing", {"Key column missing (in product)", "Key column missing (fk_x)"});
        row("Reference Expression child column missing",
            {"Reference Expression child column missing (fk_x: -> id)"});
        row("Reference name missing", {"Reference name missing (in shop)"});
        row("Reference child table missing", {"Reference child table missing (in shop)"});
        row("Inherit base table missing", {"Inherit base table missing (in shop)"});
        row("Domain name missing", {"Domain name missing (in shop)"});
        row("Domain type missing", {"Domain type missing (in shop)", "Domain type missing (amount)"});
        row("Domain type unknown", {"Domain type unknown (moodd)"});
        row("Table inherits from no table", {"Table inherits from no table (archive)"});
        row("Sequence name missing", {"Sequence name missing (in shop)"});
        row("View definition missing", {"View definition missing (v)"});
        row("Function definition missing", {"Function definition missing (f)"});
        row("Trigger table missing", {"Trigger table missing (trg)"});
    }

    void entryNamesItsObject()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, entries);
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        PMModel* model = brokenModel(&window);
        QVERIFY(model);
        window.actionValidate->trigger();
        const QStringList texts = pageTexts(window.output->pageValidation);
        QVERIFY(!texts.isEmpty());
        QStringList found;
        for (const QString& text : texts) {
            if (text == rule || text.startsWith(rule + QStringLiteral(" (")))
                found << text;
        }
        found.removeDuplicates();
        found.sort();
        entries.sort();
        QCOMPARE(found, entries);
        model->setModified(false);
    }

    // Whatever rule an entry stands for, it ends with its object's label in parentheses.
    void everyEntryNamesItsObject()
    {
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        PMModel* model = brokenModel(&window);
        QVERIFY(model);
        window.actionValidate->trigger();
        const QStringList texts = pageTexts(window.output->pageValidation);
        QVERIFY(texts.size() > 50);
        static const QRegularExpression named(QStringLiteral("^\\S.* \\((\\S.*)\\)$"));
        for (const QString& text : texts)
            QVERIFY2(named.match(text).hasMatch(), qPrintable(text));
        model->setModified(false);
    }

    // Closing a model takes its entries from the Validation page; another model's stay. Opened
    // again, the model shows none of the objects of its last reading until it is validated again.
    void closingModelClearsItsEntries()
    {
        ModalSeam::ScriptedAnswers answers;
        Vantorel window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString shopFile = dir + QStringLiteral("/shop.PGModel");
        PMModel* shop = savedModel(&window, shopFile, QStringLiteral("customer"));
        PMModel* other
            = savedModel(&window, dir + QStringLiteral("/other.PGModel"), QStringLiteral("supplier"));
        QVERIFY(shop && other);

        // The workspace's Validate (its row's menu) covers both.
        const rowmenu::Click click = rowmenu::chooseEntry(window.browser->listviewWorkspace,
            window.workspace->getListViewItem(), QStringLiteral("&Validate"));
        QVERIFY2(click.clicked, qPrintable(click.entries.join('|')));
        FGWListBoxOutput* page = window.output->pageValidation;
        const auto about = [page](const QString& table) {
            return pageTexts(page).filter(QStringLiteral("(") + table + QStringLiteral(")")).size();
        };
        QVERIFY(about(QStringLiteral("customer")) >= 2);
        const int supplier = about(QStringLiteral("supplier"));
        QVERIFY(supplier >= 2);
        const int tab = window.output->tabsOutput->indexOf(page);

        // The page of "shop" closes: its entries go, the other's stay, and the count follows.
        window.tabWidget->setCurrentPage(shop->getEditor());
        window.actionClose->trigger();
        QVERIFY(!shop->getEditor() || window.tabWidget->indexOf(shop->getEditor()) < 0);
        QCOMPARE(about(QStringLiteral("customer")), 0);
        QCOMPARE(about(QStringLiteral("supplier")), supplier);
        QCOMPARE(entriesThrough(page, shop), 0);
        QVERIFY(page->topLevelItemCount() > 0);
        QCOMPARE(entriesThrough(page, other), page->topLevelItemCount());
        // The page's title counts no more than it holds.
        const QString title = window.output->tabsOutput->tabText(tab);
        QVERIFY2(title == QLatin1String("Validation")
                || title.section(QLatin1Char(' '), 1).toInt() <= page->topLevelItemCount(),
            qPrintable(title));

        // Opened again from its file: no entry of the objects read before comes back.
        answers.push(ModalSeam::Answer::file(shopFile));
        window.actionOpen->trigger();
        QVERIFY(shop->getEditor());
        QCOMPARE(about(QStringLiteral("customer")), 0);
        // Validated again, it has entries of the objects it holds now.
        window.actionValidate->trigger();
        QVERIFY(about(QStringLiteral("customer")) >= 2);
        QCOMPARE(answers.requests().size(), 1);

        // Close All takes the entries of every model it closes.
        window.tabWidget->setCurrentPage(other->getEditor());
        window.actionValidate->trigger();
        QVERIFY(about(QStringLiteral("supplier")) >= 2);
        window.actionCloseAll->trigger();
        QCOMPARE(page->topLevelItemCount(), 0);
        window.workspace->setModified(false);
    }
};

VT_TEST_MAIN(TestVantorelValidation)
#include "tst_vantorelvalidation.moc"
