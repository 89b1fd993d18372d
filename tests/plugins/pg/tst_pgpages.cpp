// A PostgreSQL model built only through the property pages, end to end: a new table named on its
// General tab, its columns typed in the Columns grid (one of them edited further in its own
// dialog), a primary key made on the Keys tab, an index made on the Indexes tab, a view with its
// definition, a function that keeps the return type and language a new function starts with,
// a trigger function and a trigger on the table, each entered in its dialog through the modal
// seam. The model's create script then runs on the PostgreSQL test server, twice, whose catalog
// must show the table, the key, the index, the view, the functions and the trigger, which fires.
#include "FGWPropDialog.h"
#include "MVCPropTable.h"
#include "PGModel.h"
#include "PGPropIndex.h"
#include "PGPropFunction.h"
#include "PGPropIndexColumns.h"
#include "PGPropTrigger.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMFunction.h"
#include "PMTrigger.h"
#include "PMPropColumn.h"
#include "PMPropColumns.h"
#include "PMPropDataType.h"
#include "PMPropDefinition.h"
#include "PMPropIndexes.h"
#include "PMPropKey.h"
#include "PMPropKeyGeneral.h"
#include "PMPropKeys.h"
#include "PMPropRefColumns.h"
#include "PMPropTable.h"
#include "PMPropTableOptions.h"
#include "PMPropView.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "PagesFixture.h"
#include "TextEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using pages::open;
using pages::pick;
using pgserver::rows;
using pgserver::run;

namespace {

// The name field of a dialog's General tab (its first tab).
QLineEdit* nameField(PMPropObjectPage* page)
{
    return page->getTabWidget()->widget(0)->findChild<QLineEdit*>(QStringLiteral("name"));
}

// Answers the next dialog with OK after `action` ran on its page (null when of another class).
template<typename Page> void acceptNext(ModalSeam::ScriptedAnswers& answers, std::function<void(Page*)> action)
{
    answers.push(ModalSeam::Answer::accept([action](QDialog* dialog) {
        action(qobject_cast<Page*>(static_cast<FGWPropDialog*>(dialog)->getPage()));
    }));
}

} // namespace

class TestPGPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void modelFromPagesRuns();

private:
    pgserver::Session server;
    OdixConnection* connection = nullptr;
};

void TestPGPages::initTestCase()
{
    vttest::freshHome();
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    QVERIFY(server.doConnect(ds));
    connection = server.connection;
    QCOMPARE(run(connection, "DROP SCHEMA IF EXISTS vtpages CASCADE"), QString());
    QCOMPARE(run(connection, "CREATE SCHEMA vtpages"), QString());
}

void TestPGPages::cleanupTestCase()
{
    if (!connection)
        return;
    run(connection, "DROP SCHEMA IF EXISTS vtpages CASCADE");
    connection->doDisconnect();
}

void TestPGPages::modelFromPagesRuns()
{
    PGModel model(nullptr);
    PMTableNormal* table = model.getNewTable(QPoint(10, 10));
    QVERIFY(open<PMPropTable>(table, true, [&](PMPropTable* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.items"));
        // A new table has nothing to drop on the server yet.
        auto* options = qobject_cast<PMPropTableOptions*>(page->getOptionsPage());
        QVERIFY(options);
        options->getDrop()->setChecked(false);

        // The columns, typed in the grid.
        PMPropColumns* columns = page->getColumnsPage();
        const struct
        {
            const char* name;
            const char* type;
            const char* length;
            bool mandatory;
        } typed[] = {{"id", "integer", "", true}, {"label", "character varying", "40", false},
            {"price", "integer", "", false}};
        for (const auto& c : typed) {
            columns->slotNew();
            const int row = columns->getTable()->rowCount() - 1;
            columns->getTable()->item(row, PMPropColumns::colName)->setText(QString::fromLatin1(c.name));
            QVERIFY2(pick(columns, row, PMPropColumns::colType, QString::fromLatin1(c.type)), c.type);
            columns->getTable()->item(row, PMPropColumns::colLength)->setText(QString::fromLatin1(c.length));
            columns->getTable()->item(row, PMPropColumns::colMandatory)->setCheckState(
                c.mandatory ? Qt::Checked : Qt::Unchecked);
        }
        QCOMPARE(columns->getTable()->rowCount(), 3);

        // The price gets another type in its own dialog.
        {
            ModalSeam::ScriptedAnswers answers;
            acceptNext<PMPropColumn>(answers, [](PMPropColumn* column) {
                QVERIFY(column);
                QComboBox* type = column->getDataTypePage()->getDataTypeChoice();
                const int entry = type->findText(QStringLiteral("numeric"), Qt::MatchStartsWith);
                QVERIFY(entry >= 0);
                type->setCurrentIndex(entry);
                emit type->activated(entry);
            });
            columns->getTable()->setCurrentCell(2, PMPropColumns::colName);
            columns->slotEdit();
        }

        // The primary key, on the Keys tab.
        {
            ModalSeam::ScriptedAnswers answers;
            acceptNext<PMPropKey>(answers, [](PMPropKey* key) {
                QVERIFY(key);
                key->getGeneral()->getNameField()->setText(QStringLiteral("items_pkey"));
                key->getGeneral()->getKindBox()->setCurrentIndex(1);
                PMPropRefColumns* pairs = key->getColumnsPage();
                pairs->slotNew();
                QVERIFY(pick(pairs, 0, 1, QStringLiteral("id")));
            });
            static_cast<PMPropTableNormal*>(page)->getKeysPage()->slotNew();
        }

        // The index, on the Indexes tab.
        {
            ModalSeam::ScriptedAnswers answers;
            acceptNext<PGPropIndex>(answers, [](PGPropIndex* index) {
                QVERIFY(index);
                nameField(index)->setText(QStringLiteral("items_label"));
                PGPropIndexColumns* grid = index->getColumnsPage();
                grid->slotNew();
                QVERIFY(pick(grid, 0, 1, QStringLiteral("label")));
            });
            page->getIndexesPage()->slotNew();
        }
    }));

    PMView* view = model.getNewView(QPoint(300, 10));
    QVERIFY(open<PMPropView>(view, true, [](PMPropView* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.costly_items"));
        page->getDefinitionPage()->getEditor()->setText(
            QStringLiteral("SELECT id, label FROM vtpages.items WHERE price > 100;\n"));
    }));

    // A function with what a new one starts with (void, plpgsql), a trigger function and the
    // trigger, whose table is picked on its own page.
    PMFunction* touch = model.getNewFunction();
    QVERIFY(open<PGPropFunction>(touch, true, [](PGPropFunction* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.touch"));
        QCOMPARE(page->getSignaturePage()->getReturnType()->text(), QStringLiteral("void"));
        QCOMPARE(page->getSignaturePage()->getLanguage()->currentText(), QStringLiteral("plpgsql"));
        page->getDefinitionPage()->getEditor()->setText(QStringLiteral("BEGIN\nEND;"));
    }));
    PMFunction* upper = model.getNewFunction();
    QVERIFY(open<PGPropFunction>(upper, true, [](PGPropFunction* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.label_upper"));
        page->getSignaturePage()->getReturnType()->setText(QStringLiteral("trigger"));
        page->getDefinitionPage()->getEditor()->setText(
            QStringLiteral("BEGIN\n  NEW.label := upper(NEW.label);\n  RETURN NEW;\nEND;"));
    }));
    PMTrigger* trigger = model.getNewTrigger();
    QVERIFY(open<PGPropTrigger>(trigger, true, [](PGPropTrigger* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("items_upper"));
        QComboBox* table = page->getTablePage()->getTable();
        table->setCurrentIndex(table->findText(QStringLiteral("vtpages.items")));
        page->getDefinitionPage()->getEditor()->setText(QStringLiteral(
            " BEFORE INSERT OR UPDATE ON vtpages.items\n FOR EACH ROW EXECUTE FUNCTION vtpages.label_upper()"));
    }));

    // The model's create script, through its Create Database dialog.
    QString script;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = model.getSQL();
    }
    QVERIFY2(script.contains(QStringLiteral("vtpages.items")), qPrintable(script));
    const QString error = run(connection, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A second time, over its own objects, now that the table is there to drop.
    table->setCreateSQLDrop(true);
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = model.getSQL();
    }
    const QString again = run(connection, script);
    QVERIFY2(again.isEmpty(), qPrintable(again.mid(again.lastIndexOf("=> "))));

    QCOMPARE(rows(connection,
                 "SELECT column_name || ' ' || data_type || ' ' || is_nullable FROM information_schema.columns "
                 "WHERE table_schema = 'vtpages' AND table_name = 'items' ORDER BY ordinal_position"),
        QStringList({"id integer NO", "label character varying YES", "price numeric YES"}));
    QCOMPARE(rows(connection,
                 "SELECT conname || ' ' || contype::text FROM pg_constraint "
                 "WHERE conrelid = 'vtpages.items'::regclass ORDER BY conname"),
        QStringList({"items_pkey p"}));
    QCOMPARE(rows(connection, "SELECT indexdef FROM pg_indexes WHERE schemaname = 'vtpages' ORDER BY indexname"),
        QStringList({"CREATE INDEX items_label ON vtpages.items USING btree (label)",
            "CREATE UNIQUE INDEX items_pkey ON vtpages.items USING btree (id)"}));
    QCOMPARE(rows(connection, "SELECT viewname FROM pg_views WHERE schemaname = 'vtpages'"),
        QStringList({"costly_items"}));

    QCOMPARE(rows(connection,
                 "SELECT p.proname || ' ' || pg_catalog.format_type(p.prorettype, NULL) || ' ' || l.lanname "
                 "FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang "
                 "WHERE p.pronamespace = 'vtpages'::regnamespace ORDER BY 1"),
        QStringList({"label_upper trigger plpgsql", "touch void plpgsql"}));
    QCOMPARE(run(connection, "INSERT INTO vtpages.items (id, label) VALUES (1, 'abc')"), QString());
    QCOMPARE(rows(connection, "SELECT label FROM vtpages.items"), QStringList({"ABC"}));

    QCOMPARE(run(connection, "DROP VIEW vtpages.costly_items"), QString());
    QCOMPARE(run(connection, "DROP TABLE vtpages.items"), QString());
    QCOMPARE(rows(connection, "SELECT relname FROM pg_class WHERE relnamespace = 'vtpages'::regnamespace"),
        QStringList());
}

VT_TEST_MAIN(TestPGPages)
#include "tst_pgpages.moc"
