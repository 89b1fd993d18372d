// The model's import command and its dialog: the project names, the dialog's parts, the table
// lists read by the right model when a project is chosen, and whole runs of the command against
// the test data sources (pairing in display order, the commit point, Cancel, the empty entry).

#include "ImportFixture.h"

#include "FGWMultiSelect.h"
#include "ModalSeam.h"
#include "PMImportDialog.h"
#include "TSModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace importfixture;

namespace {

// A model of the test dialect that reads the names of the test's tables (those beginning with
// "vt_imp_dlg") from the catalog in the qualified form, and tells which model read them.
class ImportModel : public TSModel
{
    Q_OBJECT
public:
    explicit ImportModel(MVCContainer* parent = nullptr, QString type = QStringLiteral("Test"))
        : TSModel(parent)
        , databaseType(std::move(type))
    { }

    QString getDatabaseType() override { return databaseType; }

    QStringList getTableNames(OdixConnection* connection) override
    {
        ++reads;
        QStringList names;
        // A dialect's catalog queries find nothing on another product's server.
        if (onlyItsProduct && !PMModel::getIsProductOf(databaseType, connection->getDBMSName()))
            return names;
        OdixStatement st(connection);
        st.setPatternSearch(true);
        if (!ODBCSucceeded(st.getTables(QString(), QString(), QStringLiteral("vt_imp_dlg%"), QStringLiteral("TABLE"))))
            return names;
        while (ODBCSucceeded(st.getFetch())) {
            const QString catalog = st.getColumnText(1);
            const QString schema = st.getColumnText(2);
            const QString name = st.getColumnText(3);
            if (catalog.isEmpty())
                names << (schema.isEmpty() ? name : schema + "." + name);
            else
                names << catalog + "." + schema + "." + name;
        }
        return names;
    }

    QString databaseType;
    int reads = 0;
    bool onlyItsProduct = false;
};

QStringList comboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList itemTexts(FGWMultiSelect* selector)
{
    QStringList texts;
    for (int i = 0; i < selector->count(); ++i)
        texts << selector->item(i)->text();
    return texts;
}

// Chooses the project at `index` in a combo box as a user would.
void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Selects the items of the given texts, in the order given.
void select(FGWMultiSelect* selector, const QStringList& texts)
{
    for (const QString& text : texts) {
        const QList<QListWidgetItem*> items = selector->findItems(text, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(text));
        items.first()->setSelected(true);
    }
}

// The qualified name of a test table as ImportModel lists it on a data source.
QString listed(const QString& kind, const QString& table)
{
    if (kind == "pg")
        return "vantorel_test.public." + table;
    if (kind == "maria")
        return "vantorel_test.." + table;
    return table;
}

} // namespace

class TestPMImport : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    // Unnamed projects become Default1, Default2 ... in the order given; a named one keeps its name
    // without advancing the counter; a repeated name finds the project given last.
    void projectNames()
    {
        ImportModel model;
        SQLConnection a, b, c, sales, sales2;
        sales.setName("Sales");
        sales2.setName("Sales");
        ImportModel notAProject;
        PMImportDialog dialog(&model);
        dialog.setProjects({&a, &sales, &b, &notAProject, &c, &sales2});
        const QStringList expected {"", "Default1", "Sales", "Default2", "Default3", "Sales"};
        QCOMPARE(comboTexts(dialog.getSourceCombo()), expected);
        QCOMPARE(comboTexts(dialog.getTargetCombo()), expected);
        QCOMPARE(dialog.getSourceCombo()->currentIndex(), 0);
        QCOMPARE(dialog.getProject("Default1"), &a);
        QCOMPARE(dialog.getProject("Default3"), &c);
        QCOMPARE(dialog.getProject("Sales"), &sales2);
        QCOMPARE(dialog.getProject(""), nullptr);
        QCOMPARE(dialog.getSourceProject(), nullptr);
        choose(dialog.getTargetCombo(), 2);
        QCOMPARE(dialog.getTargetProject(), &sales2);
    }

    void dialogParts()
    {
        ImportModel model;
        PMImportDialog dialog(&model);
        QCOMPARE(dialog.objectName(), QStringLiteral("PMImportDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("MyDialog"));
        QVERIFY(dialog.isSizeGripEnabled());
        QVERIFY(dialog.width() >= 592 && dialog.height() >= 470);
        auto* tabs = dialog.findChild<QTabWidget*>();
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Tables Source"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Tables Target"));
        QCOMPARE(tabs->widget(0), dialog.getSourceSelector());
        QCOMPARE(tabs->widget(1), dialog.getTargetSelector());
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        labels.sort();
        QCOMPARE(labels, (QStringList {"Commit point", "Source", "Target"}));
        QStringList buttons;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            buttons << button->text() + (button->isDefault() ? " default" : "");
        QCOMPARE(buttons, (QStringList {"&OK default", "&Cancel"}));
        QCOMPARE(dialog.getCommitPoint()->value(), 10000);
        QCOMPARE(dialog.getCommitPoint()->minimum(), 1);
        QCOMPARE(dialog.getCommitPoint()->maximum(), 100000);
        QVERIFY(!dialog.getSourceCombo()->isEditable());
    }

    // Choosing a project connects it and lists its tables as its own physical model reads them, or
    // as the dialog's model does when it holds none; the empty entry and a project that cannot
    // connect leave the list as it was.
    void choosingProjects()
    {
        VT_REQUIRE_DATA_SOURCE(lite, "sqlite");
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        auto liteProject = connectedProject(lite);
        auto pgProject = connectedProject(pg);
        runQuietly(liteProject.get(), {"DROP TABLE vt_imp_dlg_lite"});
        runQuietly(pgProject.get(), {"DROP TABLE vt_imp_dlg_pg"});
        QVERIFY(run(liteProject.get(), {"CREATE TABLE vt_imp_dlg_lite (id INTEGER)"}));
        QVERIFY(run(pgProject.get(), {"CREATE TABLE vt_imp_dlg_pg (id INTEGER)"}));
        // The dialog connects what is not connected yet.
        liteProject->slotDisconnect();
        auto* own = new ImportModel(liteProject.get());
        SQLConnection broken;
        broken.setDSN("VantorelNoSuchSource");

        ImportModel model;
        PMImportDialog dialog(&model);
        dialog.setProjects({liteProject.get(), pgProject.get(), &broken});
        choose(dialog.getSourceCombo(), 1);
        QVERIFY(liteProject->getConnection()->getIsConnected());
        QCOMPARE(itemTexts(dialog.getSourceSelector()), QStringList {"vt_imp_dlg_lite"});
        QCOMPARE(own->reads, 1);
        QCOMPARE(model.reads, 0);

        choose(dialog.getTargetCombo(), 2);
        QCOMPARE(itemTexts(dialog.getTargetSelector()), QStringList {listed("pg", "vt_imp_dlg_pg")});
        QCOMPARE(model.reads, 1);

        choose(dialog.getSourceCombo(), 0);
        QCOMPARE(itemTexts(dialog.getSourceSelector()), QStringList {"vt_imp_dlg_lite"});
        choose(dialog.getSourceCombo(), 3);
        QVERIFY(!broken.getConnection()->getIsConnected());
        QCOMPARE(itemTexts(dialog.getSourceSelector()), QStringList {"vt_imp_dlg_lite"});
        QCOMPARE(own->reads + model.reads, 2);

        run(liteProject.get(), {"DROP TABLE vt_imp_dlg_lite"});
        run(pgProject.get(), {"DROP TABLE vt_imp_dlg_pg"});
    }

    // The target's session ended on the server (another session's pg_terminate_backend): the
    // dialog lists no tables for it and says why, instead of an empty list without a word.
    void lostSessionIsTold()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        auto target = connectedProject(pg);
        auto other = connectedProject(pg);
        QVERIFY(target->getConnection()->getIsConnected());
        QVERIFY(other->getConnection()->getIsConnected());
        runQuietly(target.get(), {"DROP TABLE vt_imp_dlg_lost"});
        QVERIFY(run(target.get(), {"CREATE TABLE vt_imp_dlg_lost (id INTEGER)"}));
        const QString pid = scalar(target.get(), QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(pid.toInt() > 0);
        scalar(other.get(), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        QVERIFY(QTest::qWaitFor([&] {
            return scalar(other.get(), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid))
                == QLatin1String("0");
        }));

        ImportModel model;
        PMImportDialog dialog(&model);
        dialog.setProjects({target.get()});
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        choose(dialog.getTargetCombo(), 1);
        QCOMPARE(itemTexts(dialog.getTargetSelector()), QStringList());
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY2(answers.requests().at(0).text.contains(QStringLiteral("session with the data source has ended")),
            qPrintable(answers.requests().at(0).text));

        // Connected again, the list is there.
        target->slotDisconnect();
        target->slotConnect(nullptr);
        QVERIFY(target->getConnection()->getIsConnected());
        choose(dialog.getTargetCombo(), 1);
        QCOMPARE(itemTexts(dialog.getTargetSelector()), QStringList {listed("pg", "vt_imp_dlg_lost")});
        QCOMPARE(answers.requests().size(), 1);
        run(target.get(), {"DROP TABLE vt_imp_dlg_lost"});
    }

    // A MariaDB project without a MySQL model, chosen where the dialog's model is PostgreSQL's:
    // the list is empty and the dialog says why. With a MySQL model among its own (after another),
    // that one reads the tables.
    void noModelOfTheProductIsTold()
    {
        VT_REQUIRE_DATA_SOURCE(maria, "maria");
        auto target = connectedProject(maria);
        runQuietly(target.get(), {"DROP TABLE vt_imp_dlg_product"});
        QVERIFY(run(target.get(), {"CREATE TABLE vt_imp_dlg_product (id INTEGER)"}));
        target->setName("Archive");
        ImportModel model(nullptr, QStringLiteral("PostgreSQL"));
        model.onlyItsProduct = true;
        PMImportDialog dialog(&model);
        dialog.setProjects({target.get()});
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        choose(dialog.getTargetCombo(), 1);
        QCOMPARE(itemTexts(dialog.getTargetSelector()), QStringList());
        QCOMPARE(answers.requests().size(), 1);
        const QString text = answers.requests().at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("The tables of Archive cannot be listed: its data source is MariaDB, "
                                                "and it holds no physical model of that database (MySQL for "
                                                "MariaDB) to read them with (the PostgreSQL model reads none).")),
            qPrintable(text));

        auto* postgres = new ImportModel(target.get(), QStringLiteral("PostgreSQL"));
        postgres->onlyItsProduct = true;
        auto* mysql = new ImportModel(target.get(), QStringLiteral("MySQL"));
        mysql->onlyItsProduct = true;
        choose(dialog.getTargetCombo(), 1);
        QCOMPARE(itemTexts(dialog.getTargetSelector()), QStringList {listed("maria", "vt_imp_dlg_product")});
        QCOMPARE(mysql->reads, 1);
        QCOMPARE(postgres->reads, 0);
        QCOMPARE(answers.requests().size(), 1);
        run(target.get(), {"DROP TABLE vt_imp_dlg_product"});
    }

    // A whole run of the command: the chosen tables are paired in the order the lists show them,
    // the commit point left at 10,000 commits every 10,000 rows, and the job's messages leave as
    // the model's import messages.
    void importCommand()
    {
        VT_REQUIRE_DATA_SOURCE(lite, "sqlite");
        VT_REQUIRE_DATA_SOURCE(maria, "maria");
        auto from = connectedProject(lite);
        auto to = connectedProject(maria);
        from->setName("Shop");
        to->setName("Archive");
        const QStringList sourceTables {"vt_imp_dlg_a", "vt_imp_dlg_b"};
        const QStringList targetTables {"vt_imp_dlg_a_copy", "vt_imp_dlg_b_copy"};
        runQuietly(from.get(), {"DROP TABLE vt_imp_dlg_a", "DROP TABLE vt_imp_dlg_b"});
        runQuietly(to.get(), {"DROP TABLE vt_imp_dlg_a_copy", "DROP TABLE vt_imp_dlg_b_copy"});
        QVERIFY(run(from.get(),
            {"CREATE TABLE vt_imp_dlg_a (id INTEGER, name VARCHAR(20))",
                "WITH RECURSIVE seq(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM seq WHERE g < 10001) "
                "INSERT INTO vt_imp_dlg_a SELECT g, 'a' || g FROM seq",
                "CREATE TABLE vt_imp_dlg_b (id INTEGER, name VARCHAR(20))",
                "INSERT INTO vt_imp_dlg_b VALUES (1, 'b')"}));
        QVERIFY(run(to.get(),
            {"CREATE TABLE vt_imp_dlg_a_copy (id INTEGER, name VARCHAR(20))",
                "CREATE TABLE vt_imp_dlg_b_copy (id INTEGER, name VARCHAR(20))"}));

        ImportModel model(nullptr, "PostgreSQL");
        Messages messages;
        messages.listen(&model, &PMModel::signalMessageImport);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
            auto* dialog = static_cast<PMImportDialog*>(d);
            QCOMPARE(dialog->objectName(), QStringLiteral("Import"));
            QVERIFY(dialog->isModal());
            choose(dialog->getSourceCombo(), 1);
            choose(dialog->getTargetCombo(), 2);
            // Selected in the reverse order: the lists' order makes the pairs.
            select(dialog->getSourceSelector(), {sourceTables.at(1), sourceTables.at(0)});
            select(dialog->getTargetSelector(),
                {listed("maria", targetTables.at(1)), listed("maria", targetTables.at(0))});
        }));
        model.slotImport({from.get(), to.get()});
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("PostgreSQL Import Data"));
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("PMImportDialog"));
        QCOMPARE(messages.lines,
            (QStringList {"INFO|Commiting transaction 10000 records ", "INFO|Commiting transaction 10001 records ",
                "INFO|.vt_imp_dlg_a_copy", "INFO|Commiting transaction 1 records ", "INFO|.vt_imp_dlg_b_copy"}));
        QCOMPARE(scalar(to.get(), "SELECT COUNT(*) FROM vt_imp_dlg_a_copy"), QStringLiteral("10001"));
        QCOMPARE(scalar(to.get(), "SELECT name FROM vt_imp_dlg_b_copy"), QStringLiteral("b"));
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());

        // Two source tables against one target table: only the error, nothing copied.
        messages.lines.clear();
        answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
            auto* dialog = static_cast<PMImportDialog*>(d);
            choose(dialog->getSourceCombo(), 1);
            choose(dialog->getTargetCombo(), 2);
            select(dialog->getSourceSelector(), sourceTables);
            select(dialog->getTargetSelector(), {listed("maria", targetTables.at(0))});
        }));
        model.slotImport({from.get(), to.get()});
        QCOMPARE(messages.lines,
            (QStringList {"ERROR|Tables selected for source and target doesn't match",
                "INFO|Source tables (2): vt_imp_dlg_a, vt_imp_dlg_b",
                "INFO|Target tables (1): " + listed("maria", targetTables.at(0))}));
        QCOMPARE(scalar(to.get(), "SELECT COUNT(*) FROM vt_imp_dlg_a_copy"), QStringLiteral("10001"));

        run(from.get(), {"DROP TABLE vt_imp_dlg_a", "DROP TABLE vt_imp_dlg_b"});
        run(to.get(), {"DROP TABLE vt_imp_dlg_a_copy", "DROP TABLE vt_imp_dlg_b_copy"});
    }

    // Five source tables and five target tables chosen through the dialog as a user chooses them,
    // the target list far longer than its view: the projects picked with the keyboard, the tab
    // switched with a click, each target found by typing its name (the list scrolls to it) and
    // clicked with the mouse moving on into the next row while pressed, OK clicked. Exactly the
    // five pairs are imported.
    void fiveTablesInALongList()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        VT_REQUIRE_DATA_SOURCE(maria, "maria");
        auto from = connectedProject(pg);
        auto to = connectedProject(maria);
        from->setName("Shop");
        to->setName("Archive");
        QStringList sourceTables, targetTables, fillers, createSource, createTarget;
        for (int i = 1; i <= 5; ++i) {
            sourceTables << QStringLiteral("vt_imp_dlg_s%1").arg(i);
            targetTables << QStringLiteral("vt_imp_dlg_t%1").arg(i);
            createSource << QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(20))").arg(sourceTables.last())
                         << QStringLiteral("INSERT INTO %1 SELECT g, 'row ' || g FROM generate_series(1, %2) AS g")
                                .arg(sourceTables.last())
                                .arg(i);
            createTarget << QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(20))").arg(targetTables.last());
        }
        // Listed before the five targets.
        for (int i = 0; i < 40; ++i) {
            fillers << QStringLiteral("vt_imp_dlg_pad%1").arg(i, 2, 10, QLatin1Char('0'));
            createTarget << QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(fillers.last());
        }
        auto dropAll = [&](bool quietly) {
            QStringList dropSource, dropTarget;
            for (const QString& t : sourceTables)
                dropSource << "DROP TABLE " + t;
            for (const QString& t : targetTables + fillers)
                dropTarget << "DROP TABLE " + t;
            if (quietly) {
                runQuietly(from.get(), dropSource);
                runQuietly(to.get(), dropTarget);
            } else {
                run(from.get(), dropSource);
                run(to.get(), dropTarget);
            }
        };
        dropAll(true);
        QVERIFY(run(from.get(), createSource));
        QVERIFY(run(to.get(), createTarget));

        ImportModel model(nullptr, "PostgreSQL");
        Messages messages;
        messages.listen(&model, &PMModel::signalMessageImport);
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
            auto* dialog = static_cast<PMImportDialog*>(d);
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog->getSourceCombo(), Qt::Key_Down);
            QTest::keyClick(dialog->getTargetCombo(), Qt::Key_Down);
            QTest::keyClick(dialog->getTargetCombo(), Qt::Key_Down);
            QCOMPARE(dialog->getSourceProject(), from.get());
            QCOMPARE(dialog->getTargetProject(), to.get());

            // Clicks an item with the mouse pressed at its lower edge and moving on into the next
            // row before it is released.
            auto click = [](FGWMultiSelect* list, QListWidgetItem* item) {
                list->scrollToItem(item);
                const QRect rect = list->visualItemRect(item);
                QVERIFY(list->viewport()->rect().contains(rect));
                const QPoint press(rect.center().x(), rect.bottom() - 1);
                QTest::mousePress(list->viewport(), Qt::LeftButton, {}, press);
                QTest::mouseMove(list->viewport(), press + QPoint(0, 4));
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, press + QPoint(0, 4));
            };
            FGWMultiSelect* sources = dialog->getSourceSelector();
            QVERIFY(sources->isVisible());
            for (const QString& table : sourceTables) {
                const QList<QListWidgetItem*> found = sources->findItems(listed("pg", table), Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                click(sources, found.first());
            }

            auto* tabs = dialog->findChild<QTabWidget*>();
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            FGWMultiSelect* targets = dialog->getTargetSelector();
            QVERIFY(QTest::qWaitForWindowExposed(targets));
            QVERIFY(targets->isVisible());
            QCOMPARE(targets->count(), 45);
            QVERIFY(targets->visualItemRect(targets->item(40)).top() > targets->viewport()->height());
            for (const QString& table : targetTables) {
                // Typing the name makes its row current and scrolls to it (a pause between two
                // names starts a new search).
                QTest::keyClicks(targets, listed("maria", table));
                QVERIFY(targets->currentItem());
                QCOMPARE(targets->currentItem()->text(), listed("maria", table));
                click(targets, targets->currentItem());
                QTest::qWait(QApplication::keyboardInputInterval() + 50);
            }
            QCOMPARE(sources->getSelected().size(), 5);
            QCOMPARE(targets->getSelected().size(), 5);
            QPushButton* ok = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == "&OK")
                    ok = button;
            }
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        }));
        model.slotImport({from.get(), to.get()});
        QCOMPARE(answers.requests().size(), 1);
        QStringList expected;
        for (int i = 1; i <= 5; ++i)
            expected << QStringLiteral("INFO|Commiting transaction %1 records ").arg(i) << "INFO|." + targetTables.at(i - 1);
        QCOMPARE(messages.lines, expected);
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(scalar(to.get(), "SELECT COUNT(*) FROM " + targetTables.at(i - 1)), QString::number(i));
        dropAll(false);
    }

    // Cancel, and OK with the empty entry chosen, end the command without a message.
    void cancelAndEmptyEntry()
    {
        ImportModel model;
        SQLConnection project;
        Messages messages;
        messages.listen(&model, &PMModel::signalMessageImport);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::reject());
        answers.push(ModalSeam::Answer::accept());
        answers.push(ModalSeam::Answer::accept(
            [](QDialog* d) { static_cast<PMImportDialog*>(d)->getTargetCombo()->setCurrentIndex(1); }));
        model.slotImport({&project});
        model.slotImport({&project});
        model.slotImport({&project});
        QCOMPARE(answers.requests().size(), 3);
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Test Import Data"));
        QVERIFY(messages.lines.isEmpty());
        QVERIFY(!project.getConnection()->getIsConnected());
    }
};

VT_TEST_MAIN(TestPMImport)
#include "tst_pmimport.moc"
