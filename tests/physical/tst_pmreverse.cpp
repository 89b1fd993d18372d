// Reverse engineering against the three test data sources through the generic ODBC catalog and
// the test dialect: the name lists, references of multi-column foreign keys (two of them to one
// parent table), whole runs through the selection dialog answered by the seam (objects, columns,
// keys, the row layout from the origin, the messages in order, the count line of a kind with one
// object), failed catalog reads reported with the object's name, the command's refusals, and
// twenty runs cancelled at random moments, each ending within a second.
#include "DDiagramEditorCanvas.h"
#include "ImportFixture.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "ReverseFixture.h"
#include "TSModel.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

using namespace importfixture;
using namespace reversefixture;

namespace {

// The test's objects, dropped before and after each case.
const QStringList dropStatements {"DROP VIEW IF EXISTS rv_view", "DROP TABLE IF EXISTS rv_child",
    "DROP TABLE IF EXISTS rv_parent", "DROP TABLE IF EXISTS rv_solo"};

QStringList createStatements()
{
    return {"CREATE TABLE rv_parent (a INTEGER NOT NULL, b INTEGER NOT NULL, c INTEGER NOT NULL, "
            "d INTEGER NOT NULL, label VARCHAR(20), PRIMARY KEY (a, b), CONSTRAINT rv_parent_cd UNIQUE (c, d))",
        "CREATE TABLE rv_child (id INTEGER NOT NULL PRIMARY KEY, p1 INTEGER, p2 INTEGER, q1 INTEGER, q2 INTEGER, "
        "CONSTRAINT rv_child_ab FOREIGN KEY (p1, p2) REFERENCES rv_parent (a, b), "
        "CONSTRAINT rv_child_cd FOREIGN KEY (q1, q2) REFERENCES rv_parent (a, b))",
        "CREATE INDEX rv_child_q ON rv_child (q1)",
        "CREATE TABLE rv_solo (x INTEGER NOT NULL PRIMARY KEY)",
        "CREATE VIEW rv_view AS SELECT a, b, label FROM rv_parent"};
}

// A project on the data source, its test objects made afresh.
std::unique_ptr<SQLConnection> projectWithObjects(const vttest::DataSource& ds)
{
    auto project = connectedProject(ds);
    runQuietly(project.get(), dropStatements);
    if (!run(project.get(), createStatements()))
        return nullptr;
    return project;
}

// The qualified name of an object as the generic catalog lists it on a data source.
QString listed(const QString& kind, const QString& name)
{
    if (kind == "pg")
        return "vantorel_test.public." + name;
    if (kind == "maria")
        return "vantorel_test.." + name;
    return name;
}

// The name a created table or view carries (schema and name).
QString created(const QString& kind, const QString& name)
{
    return kind == "pg" ? "public." + name : name;
}

} // namespace

class TestPMReverse : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }
    void nameLists_data() { dataSources(); }
    void nameLists();
    void multiColumnReferences_data() { dataSources(); }
    void multiColumnReferences();
    void wholeRun_data() { dataSources(); }
    void wholeRun();
    void layoutAcrossRuns();
    void secondRunClearOfBoxes_data();
    void secondRunClearOfBoxes();
    void failedReadsReported();
    void refusals();
    void cancelAtRandomMoments();

private:
    void dataSources()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pg") << "pg";
        QTest::newRow("maria") << "maria";
        QTest::newRow("sqlite") << "sqlite";
    }
};

void TestPMReverse::nameLists()
{
    QFETCH(QString, kind);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    auto project = projectWithObjects(ds);
    QVERIFY(project);
    TSModel model;
    const QStringList tables = model.getTableNames(project->getConnection());
    for (const char* name : {"rv_parent", "rv_child", "rv_solo"})
        QVERIFY2(tables.contains(listed(kind, name)), qPrintable(tables.join(' ')));
    QVERIFY(!tables.contains(listed(kind, "rv_view")));
    const QStringList views = model.getViewNames(project->getConnection());
    QVERIFY2(views.contains(listed(kind, "rv_view")), qPrintable(views.join(' ')));
    QVERIFY(!views.contains(listed(kind, "rv_parent")));
    QVERIFY(model.getFunctionNames(project->getConnection()).isEmpty());
    QVERIFY(model.getTriggerNames(project->getConnection()).isEmpty());
    runQuietly(project.get(), dropStatements);
}

// Two two-column foreign keys of one table to the primary key of one parent (the catalog gives
// their rows ordered by key sequence, interleaved): each reference gets its own pairs in key
// order, bound to the columns of both tables.
void TestPMReverse::multiColumnReferences()
{
    QFETCH(QString, kind);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    auto project = projectWithObjects(ds);
    QVERIFY(project);
    TSModel model;
    Pages pages(&model);
    OdixConnection* connection = project->getConnection();
    for (const char* name : {"rv_parent", "rv_child", "rv_solo"})
        QVERIFY(model.getNewTable(QPoint(0, 0))->doLoad(connection, listed(kind, name)));
    PMTableNormal* child = tableNamed(&model, created(kind, "rv_child"));
    PMTableNormal* parent = tableNamed(&model, created(kind, "rv_parent"));
    QVERIFY(child && parent);
    QVERIFY(model.doLoadReferences(connection,
        {listed(kind, "rv_parent"), listed(kind, "rv_child"), listed(kind, "rv_solo")}));
    QCOMPARE(foreignKeyPairs(child), QStringList({"p1>a,p2>b", "q1>a,q2>b"}));
    const auto references = model.getModels(QString(), QString(), "PMReference", -1);
    QCOMPARE(references.size(), size_t(2));
    for (MVCModel* object : references) {
        auto* reference = static_cast<PMReference*>(object);
        QCOMPARE(reference->getChildTableObject(), child);
        QCOMPARE(reference->getParentTableObject(), parent);
        PMKey* key = reference->getKey();
        QVERIFY(key);
        QCOMPARE(key->getName(), reference->getName());
        if (kind != "sqlite") // SQLite keeps no names of foreign keys
            QVERIFY(QStringList({"rv_child_ab", "rv_child_cd"}).contains(reference->getName()));
        for (MVCModel* p : key->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(p);
            QCOMPARE(pair->listUses.size(), size_t(2));
            QVERIFY(pair->listUses.front() == child->getColumn(pair->getChildColumn()));
            QVERIFY(pair->listUses.back() == parent->getColumn(pair->getParentColumn()));
        }
    }
    QCOMPARE(pages.lines, QStringList {"R|INFO|Processed 3 tables for references"});
    // The foreign-key columns read from the catalog are carried by their references: validation
    // finds no column that is not really a foreign key, until one is marked foreign by hand.
    model.getValidations(MVCModel::validationLevelHigh);
    QStringList notForeign;
    QStringList notForeignTexts;
    connect(&model, &MVCModel::signalMessageValidate, this,
        [&notForeign, &notForeignTexts](FGWObjectPathList path, const QString&, const QString& text) {
            if (text.startsWith("Table column not really a foreign key (")) {
                notForeign << path.last().getName();
                notForeignTexts << text;
            }
        });
    QVERIFY(child->getColumn("p1")->getForeignKey() && child->getColumn("q2")->getForeignKey());
    model.slotValidate();
    QCOMPARE(notForeign, QStringList());
    parent->getColumn("label")->setForeignKey(true);
    model.slotValidate();
    QCOMPARE(notForeign, QStringList({parent->getName()}));
    QCOMPARE(notForeignTexts,
        QStringList({"Table column not really a foreign key (" + parent->getName() + ".label)"}));
    runQuietly(project.get(), dropStatements);
}

// The whole command: the dialog answered by the seam, the objects with their columns and keys,
// the boxes in a row from (20, 20), and the messages in the order of the run.
void TestPMReverse::wholeRun()
{
    QFETCH(QString, kind);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    auto project = projectWithObjects(ds);
    QVERIFY(project);
    auto* model = new TSModel(project.get());
    QVERIFY(model->slotOpenEditor());
    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    const QStringList tables {listed(kind, "rv_child"), listed(kind, "rv_parent"), listed(kind, "rv_solo")};
    answers.push(selecting({{"Tables", tables}, {"Views", {listed(kind, "rv_view")}}}));
    QVERIFY(model->slotReverseEngineer());
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().title, QStringLiteral("Test Reverse Engineering"));
    QVERIFY(waitDone(pages, 30000));

    // The tables come in the order the list shows them (catalog order).
    QStringList order;
    for (const QString& line : pages.lines) {
        for (const QString& name : tables) {
            if (line == "R|INFO|" + name)
                order << name;
        }
    }
    QCOMPARE(order.size(), 3);
    QStringList expected {"G|INFO|Reverse engineer start..."};
    for (const QString& name : order)
        expected << "R|INFO|" + name;
    expected << "R|INFO|3 tables loaded"
             << "R|INFO|Processed 3 tables for references"
             << "R|INFO|" + listed(kind, "rv_view")
             << "G|INFO|Reverse engineer done.";
    QCOMPARE(pages.lines, expected);

    PMTableNormal* child = tableNamed(model, created(kind, "rv_child"));
    PMTableNormal* parent = tableNamed(model, created(kind, "rv_parent"));
    PMTableNormal* solo = tableNamed(model, created(kind, "rv_solo"));
    QVERIFY(child && parent && solo);
    QCOMPARE(child->getColumnNames(0), QStringList({"id", "p1", "p2", "q1", "q2"}));
    QCOMPARE(parent->getColumnNames(1), QStringList({"a", "b"}));
    QVERIFY(child->getKey(1));
    QVERIFY(child->getIndex("rv_child_q"));
    QCOMPARE(foreignKeyPairs(child), QStringList({"p1>a,p2>b", "q1>a,q2>b"}));
    const auto views = model->getModels(created(kind, "rv_view"), QString(), "PMView", -1);
    QCOMPARE(views.size(), size_t(1));

    // One row from the origin, 20 pixels apart, in the order of creation.
    QList<QRect> boxes;
    for (const QString& name : order)
        boxes << tableNamed(model, created(kind, name.section('.', -1)))->boundingRect();
    boxes << static_cast<PMView*>(views.front())->boundingRect();
    QCOMPARE(boxes.first().topLeft(), QPoint(20, 20));
    for (int i = 1; i < boxes.size(); ++i) {
        if (boxes.at(i - 1).right() + 1 + 20 > 1000)
            break;
        QCOMPARE(boxes.at(i).topLeft(), QPoint(boxes.at(i - 1).right() + 1 + 20, 20));
    }
    QVERIFY(!model->blockContentsChanged);
    QVERIFY(model->getModified());
    runQuietly(project.get(), dropStatements);
}

// A model that holds boxes already gets its first new row below its canvas; a second run goes on
// with the rows of the first.
void TestPMReverse::layoutAcrossRuns()
{
    VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
    auto project = projectWithObjects(ds);
    QVERIFY(project);
    auto* model = new TSModel(project.get());
    QVERIFY(model->slotOpenEditor());
    model->getNewTable(QPoint(300, 300))->setName("existing");
    const int canvasHeight = model->getEditorContainer()->getSize().height();
    auto reverse = [&](const QStringList& tables) {
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        answers.push(selecting({{"Tables", tables}}));
        return model->slotReverseEngineer() && waitDone(pages, 30000);
    };
    QVERIFY(reverse({"rv_parent"}));
    const QRect first = tableNamed(model, "rv_parent")->boundingRect();
    QCOMPARE(first.topLeft(), QPoint(20, canvasHeight));
    QVERIFY(reverse({"rv_solo"}));
    QCOMPARE(tableNamed(model, "rv_solo")->boundingRect().topLeft(), QPoint(first.right() + 1 + 20, canvasHeight));
    runQuietly(project.get(), dropStatements);
}

namespace {

// A first run's worth of boxes: eight wide tables whose foreign keys (read after the tables are
// placed) make them taller, and a view, more than one row holds.
QStringList wideTables()
{
    QStringList names;
    for (char c = 'a'; c <= 'h'; ++c)
        names << QStringLiteral("rl_%1").arg(QLatin1Char(c));
    return names;
}

QStringList wideStatements(bool create)
{
    QStringList statements {QStringLiteral("DROP VIEW IF EXISTS rl_view")};
    const QStringList tables = wideTables();
    for (auto it = tables.crbegin(); it != tables.crend(); ++it)
        statements << QStringLiteral("DROP TABLE IF EXISTS ") + *it;
    if (!create)
        return statements;
    for (const QString& table : tables) {
        QString sql = QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, "
                                     "a_rather_long_column_name_one VARCHAR(200), "
                                     "a_rather_long_column_name_two VARCHAR(200), owner_id INTEGER, "
                                     "other_id INTEGER")
                          .arg(table);
        if (table != QLatin1String("rl_a"))
            sql += QStringLiteral(", CONSTRAINT %1_owner FOREIGN KEY (owner_id) REFERENCES rl_a (id), "
                                  "CONSTRAINT %1_other FOREIGN KEY (other_id) REFERENCES rl_a (id)")
                       .arg(table);
        statements << sql + QLatin1Char(')');
    }
    statements << QStringLiteral("CREATE VIEW rl_view AS SELECT id, a_rather_long_column_name_one FROM rl_a");
    return statements;
}

} // namespace

void TestPMReverse::secondRunClearOfBoxes_data()
{
    QTest::addColumn<QStringList>("firstTables");
    QTest::addColumn<QStringList>("firstViews");
    QTest::addColumn<bool>("drawnBetween");
    QTest::newRow("after a run with a view") << QStringList({"rv_parent"}) << QStringList({"rv_view"}) << false;
    QTest::newRow("after a run of rows with a view") << wideTables() << QStringList({"rl_view"}) << false;
    QTest::newRow("a box drawn where the row goes on") << QStringList({"rv_parent"}) << QStringList() << true;
}

// A second run lays its boxes where no box is: clear of the first run's boxes as that run left
// them (laid out again with their final sizes), and of a box drawn since where its rows would
// have gone on.
void TestPMReverse::secondRunClearOfBoxes()
{
    QFETCH(QStringList, firstTables);
    QFETCH(QStringList, firstViews);
    QFETCH(bool, drawnBetween);
    VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
    auto project = projectWithObjects(ds);
    QVERIFY(project);
    runQuietly(project.get(), wideStatements(false));
    QVERIFY(run(project.get(), wideStatements(true)));
    auto* model = new TSModel(project.get());
    QVERIFY(model->slotOpenEditor());
    auto reverse = [&](const QStringList& tables, const QStringList& views) {
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        answers.push(selecting({{"Tables", tables}, {"Views", views}}));
        return model->slotReverseEngineer() && waitDone(pages, 30000);
    };
    QVERIFY(reverse(firstTables, firstViews));
    if (drawnBetween) {
        const QRect last = tableNamed(model, firstTables.last())->boundingRect();
        PMTableNormal* drawn = model->getNewTable(QPoint(last.right() + 1 + 20, last.top()));
        drawn->setName("drawn");
        drawn->setGeometry(QRect(last.right() + 1 + 20, last.top(), 400, 300));
    }
    QStringList second;
    for (const QString& name : {QStringLiteral("rv_parent"), QStringLiteral("rv_child"), QStringLiteral("rv_solo")})
        if (!firstTables.contains(name))
            second << name;
    QVERIFY(reverse(second, {}));
    QList<DObject*> boxes;
    for (DObject* object : model->getObjects())
        if (object->inherits("PMTableBase") || object->inherits("PMView"))
            boxes << object;
    QCOMPARE(boxes.size(), firstTables.size() + second.size() + firstViews.size() + (drawnBetween ? 1 : 0));
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes.at(i)->boundingRect().intersects(boxes.at(j)->boundingRect()),
                qPrintable(QStringLiteral("%1 and %2 overlap").arg(boxes.at(i)->getName(), boxes.at(j)->getName())));
    runQuietly(project.get(), wideStatements(false));
    runQuietly(project.get(), dropStatements);
}

// A table the catalog no longer has, and reads over a connection that went away, are reported
// with the object's name; the run goes on and ends.
void TestPMReverse::failedReadsReported()
{
    VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
    auto project = projectWithObjects(ds);
    QVERIFY(project);
    {
        auto* model = new TSModel(project.get());
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        // The table goes between the listing and the run.
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            selecting({{"Tables", {"rv_solo", "rv_parent"}}}).action(dialog);
            runQuietly(project.get(), {"DROP TABLE rv_solo"});
        }));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(waitDone(pages, 30000));
        QVERIFY2(pages.lines.contains("R|WARNING|rv_solo: the catalog gives no columns."), qPrintable(pages.lines.join('\n')));
        QVERIFY(pages.lines.contains("R|INFO|2 tables loaded"));
        delete model;
    }
    {
        auto* model = new TSModel(project.get());
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            selecting({{"Tables", {"rv_parent"}}, {"Views", {"rv_view"}}}).action(dialog);
            project->getConnection()->doDisconnect();
        }));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(waitDone(pages, 30000));
        QVERIFY2(pages.lines.contains("R|ERROR|Could not read rv_parent from the catalog."),
            qPrintable(pages.lines.join('\n')));
        QVERIFY(pages.lines.contains("R|ERROR|Could not read the foreign keys of rv_parent from the catalog."));
        QVERIFY(pages.lines.contains("R|ERROR|Could not read rv_view from the catalog."));
        delete model;
    }
    project->slotConnect(nullptr);
    runQuietly(project.get(), dropStatements);
}

void TestPMReverse::refusals()
{
    ModalSeam::ScriptedAnswers answers;
    {
        TSModel model;
        Pages pages(&model);
        QVERIFY(!model.slotReverseEngineer());
        QCOMPARE(pages.lines, QStringList {"R|ERROR|No parent (and no data connection)."});
    }
    {
        MVCContainer folder;
        auto* model = new TSModel(&folder);
        Pages pages(model);
        QVERIFY(!model->slotReverseEngineer());
        QCOMPARE(pages.lines, QStringList {"R|ERROR|Parent does not have data connection capabilities. Use a Project!"});
    }
    {
        SQLConnection project;
        project.setDSN("VantorelNoSuchDataSource");
        project.setUID("nobody");
        project.setPWD("none");
        auto* model = new TSModel(&project);
        Pages pages(model);
        QVERIFY(!model->slotReverseEngineer());
        QCOMPARE(pages.lines, QStringList {"R|ERROR|Please connect first."});
    }
    QVERIFY(answers.requests().isEmpty() || answers.requests().first().dialogClass != "FGWTabDialog");
    VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
    auto project = connectedProject(ds);
    auto* model = new TSModel(project.get());
    Pages pages(model);
    answers.clear();
    answers.push(ModalSeam::Answer::reject());
    QVERIFY(!model->slotReverseEngineer());
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().dialogClass, QStringLiteral("FGWTabDialog"));
    QVERIFY(pages.lines.isEmpty());
    QVERIFY(model->getModels(QString(), QString(), "PMTableNormal", -1).empty());
}

// Twenty runs over sixty tables, each cancelled at a random moment: every run ends soon after its
// cancel, with the "halted" warning before "done", and keeps what it made.
void TestPMReverse::cancelAtRandomMoments()
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    auto project = connectedProject(ds);
    QStringList drops, creates, names;
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("rv_many_%1").arg(i, 2, 10, QLatin1Char('0'));
        drops << "DROP TABLE IF EXISTS " + name + " CASCADE";
        creates << "CREATE TABLE " + name + " (id INTEGER PRIMARY KEY, up INTEGER REFERENCES "
                + (i ? QStringLiteral("rv_many_%1").arg(i - 1, 2, 10, QLatin1Char('0')) : name) + " (id), note TEXT)";
        names << listed("pg", name);
    }
    runQuietly(project.get(), drops);
    QVERIFY(run(project.get(), creates));
    QRandomGenerator random(17);
    int halted = 0;
    for (int round = 0; round < 20; ++round) {
        auto* model = new TSModel(project.get());
        QVERIFY(model->slotOpenEditor());
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        answers.push(selecting({{"Tables", names}}));
        QVERIFY(model->slotReverseEngineer());
        const int moment = int(random.bounded(400));
        QElapsedTimer started;
        started.start();
        while (started.elapsed() < moment && !pages.done())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(model->cancel());
        // A second is the aim; the bound leaves room for a loaded machine. A run that ignored the
        // cancel would go on to its last table and say no "halted" (counted below).
        QVERIFY2(waitDone(pages, 5000), qPrintable(QStringLiteral("round %1 did not end").arg(round)));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("round %1: %2 ms").arg(round).arg(clock.elapsed())));
        const qsizetype warning = pages.lines.indexOf("G|WARNING|Reverse engineer halted before complete");
        if (warning >= 0) {
            ++halted;
            QVERIFY(warning < pages.lines.indexOf("G|INFO|Reverse engineer done."));
        }
        QVERIFY(!model->blockContentsChanged);
        // Every table named on the page was created; none after the cancel.
        const qsizetype made = pages.lines.filter(QRegularExpression("^R\\|INFO\\|vantorel_test")).size();
        QCOMPARE(qsizetype(model->getModels(QString(), QString(), "PMTableNormal", -1).size()), made);
        delete model;
    }
    QVERIFY(halted > 10);
    runQuietly(project.get(), drops);
}

VT_TEST_MAIN(TestPMReverse)
#include "tst_pmreverse.moc"
