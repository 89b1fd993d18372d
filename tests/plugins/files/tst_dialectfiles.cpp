// A model of each dialect with every kind of object it has, saved, reopened and saved again: the
// second save writes the same bytes, and the settings a class keeps apart from the base defaults
// (drop in scripts, defaults loaded, a view's own text and parts) come back as they were.
#include "MSSModel.h"
#include "MYModel.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "VtTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

using namespace pmfixture;

namespace {

using ModelMaker = std::function<PMModel*()>;

// Every kind of object the model's dialect has, with the settings a save must keep.
void fill(PMModel& model)
{
    model.setName(QStringLiteral("every kind"));
    PMTableNormal* parent = table(model, QStringLiteral("parent"), QRect(20, 20, 160, 120));
    column(parent, QStringLiteral("id"), QStringLiteral("INTEGER"));
    // The length is passed as text, and the helper returns the new column, so the comment can be
    // set on it directly.
    column(parent, QStringLiteral("label"), QStringLiteral("VARCHAR"), QStringLiteral("40"))->setComment("the label");
    key(parent, QStringLiteral("parent_pk"), 1, {QStringLiteral("id")});
    key(parent, QStringLiteral("parent_uk"), 2, {QStringLiteral("label")});
    index(parent, QStringLiteral("parent_ix"), {QStringLiteral("label")}, true);
    // The mixed case and the space test a name that is not a plain identifier. saveReopenSave
    // finds the table again by exactly this text, so both places must change together.
    PMTableNormal* child = table(model, QStringLiteral("Child Table"), QRect(300, 20, 160, 120));
    column(child, QStringLiteral("id"), QStringLiteral("INTEGER"));
    column(child, QStringLiteral("parent_id"), QStringLiteral("INTEGER"));
    key(child, QStringLiteral("child_pk"), 1, {QStringLiteral("id")});
    // A table that has not loaded its defaults says so in the file.
    child->setDefaultsLoaded(false);
    if (model.getSupportsReferences()) {
        PMReference* line = reference(model, child, parent, QStringLiteral("child_parent_fk"),
            {{QStringLiteral("parent_id"), QStringLiteral("id")}});
        // Each kind given the drop flag in this function is also in the class list that
        // saveReopenSave walks. A kind added here with the flag needs its class name added there,
        // or its setting goes unchecked.
        line->setCreateSQLDrop(true);
    }
    if (model.getSupportsViews()) {
        PMView* view = model.getNewView(QPoint(20, 300));
        view->setName(QStringLiteral("summary"));
        view->setParse(true);
        // The text mixes line breaks, a leading comma, an alias with AS and an expression split
        // over two lines. The reopened view must return the same text and the same columns.
        view->setDef(QStringLiteral("SELECT id\n,label AS l, id +\n 1 AS n FROM parent"));
        view->setComment(QStringLiteral("a view"));
        view->setCreateSQLDrop(true);
    }
    if (model.getSupportsDomains()) {
        PMDomain* domain = model.getNewDomain();
        domain->setName(QStringLiteral("amount"));
        domain->setDataType(QStringLiteral("INTEGER"));
        domain->setCreateSQLDrop(true);
    }
    if (model.getSupportsSequences()) {
        PMSequence* sequence = model.getNewSequence();
        sequence->setName(QStringLiteral("parent_seq"));
        sequence->setCreateSQLDrop(true);
    }
    if (model.getSupportsProcedures()) {
        PMProcedure* procedure = model.getNewProcedure();
        procedure->setName(QStringLiteral("tidy"));
        procedure->setDef(QStringLiteral("BEGIN\n  DELETE FROM parent;\nEND"));
        procedure->setCreateSQLDrop(true);
    }
    if (model.getSupportsFunctions()) {
        PMFunction* function = model.getNewFunction();
        function->setName(QStringLiteral("twice"));
        function->setDef(QStringLiteral("BEGIN\n  RETURN 2;\nEND"));
        function->setCreateSQLDrop(true);
    }
    if (model.getSupportsTriggers()) {
        // Support for triggers is not enough here: the returned pointer is tested as well, and on
        // null the model simply gets no trigger.
        if (PMTrigger* trigger = model.getNewTrigger()) {
            trigger->setName(QStringLiteral("parent_touch"));
            trigger->setDef(QStringLiteral("BEGIN\n  NULL;\nEND"));
            trigger->setCreateSQLDrop(true);
        }
    }
    // Rules are gated by the returned pointer alone, with no support query. The rule gets no drop
    // flag, which is why PMRule is not among the classes checked after reopening.
    if (PMRule* rule = model.getNewRule())
        rule->setName(QStringLiteral("positive"));
}

// Returns an empty array when the write fails, so a caller's isEmpty check catches a failed save
// as well as an empty file.
QByteArray save(PMModel& model, const QString& path)
{
    if (!model.doDataWrite(path))
        return QByteArray();
    return readFile(path);
}

} // namespace

class TestDialectFiles : public QObject
{
    Q_OBJECT

private slots:
    void saveReopenSave_data();
    void saveReopenSave();
};

// Each row carries a factory instead of a model because the test needs two separate instances of
// the dialect. The suffix serves as file extension and also yields the seed folder's name.
void TestDialectFiles::saveReopenSave_data()
{
    QTest::addColumn<ModelMaker>("make");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("PostgreSQL") << ModelMaker([] { return new PGModel(nullptr); }) << "PGModel";
    QTest::newRow("MySQL") << ModelMaker([] { return new MYModel(nullptr); }) << "MYModel";
    QTest::newRow("Oracle") << ModelMaker([] { return new ORAModel(nullptr); }) << "ORAModel";
    QTest::newRow("SQL Server") << ModelMaker([] { return new MSSModel(nullptr); }) << "MSSModel";
}

void TestDialectFiles::saveReopenSave()
{
    QFETCH(ModelMaker, make);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    std::unique_ptr<PMModel> model(make());
    fill(*model);
    const QString firstPath = dir.filePath("first." + suffix);
    const QByteArray first = save(*model, firstPath);
    QVERIFY(!first.isEmpty());
    // A new model saved a second time writes what its first save wrote.
    const QString againPath = dir.filePath("again." + suffix);
    // Saving the same model again shows whether the first save changed anything in it that reaches
    // the file.
    QVERIFY(!save(*model, againPath).isEmpty());
    QVERIFY(sameFiles(firstPath, againPath, "dialect-files-again-" + suffix));

    // A fresh instance is read into, so whatever it holds beyond its own defaults must have come
    // from the file.
    std::unique_ptr<PMModel> reopened(make());
    QVERIFY(reopened->doDataRead(firstPath));
    const QString secondPath = dir.filePath("second." + suffix);
    QVERIFY(!save(*reopened, secondPath).isEmpty());
    QVERIFY(sameFiles(firstPath, secondPath, "dialect-files-" + suffix));

    // What a class keeps apart from the base defaults comes back.
    int dropped = 0;
    for (const char* className : {"PMView", "PMDomain", "PMSequence", "PMProcedure", "PMFunction", "PMTrigger",
             "PMReference"}) {
        for (MVCModel* object : reopened->getModels(QString(), QString(), QString::fromLatin1(className), -1)) {
            QVERIFY2(object->getIsCreateSQLDrop(), className);
            ++dropped;
        }
    }
    // The loop above passes without checking anything if the objects were lost, so a minimum is
    // required. fill flags one object of each supported kind, seven at most; the lower limit
    // leaves room for dialects that lack some kinds.
    QVERIFY(dropped >= 4);
    const std::list<MVCModel*> children = reopened->getModels(QStringLiteral("Child Table"), QString(), "PMTableNormal", -1);
    // The size is checked first because front() on an empty list is undefined.
    QCOMPARE(children.size(), size_t(1));
    QVERIFY(!qobject_cast<PMTableBase*>(children.front())->getDefaultsLoaded());
    if (model->getSupportsViews()) {
        PMView* before = qobject_cast<PMView*>(model->getModels(QString(), QString(), "PMView", -1).front());
        PMView* after = qobject_cast<PMView*>(reopened->getModels(QString(), QString(), "PMView", -1).front());
        QCOMPARE(after->getDef(), before->getDef());
        QCOMPARE(after->getColumns(), before->getColumns());
    }

    // The fuzz targets of the dialects start from these files.
    const QString seeds = qEnvironmentVariable("VT_FUZZ_SEED_DIR");
    // Without the variable nothing is written outside the temporary directory. A failed check
    // returns from the test earlier, so only a file that passed them all becomes a seed.
    if (!seeds.isEmpty()) {
        // Cuts the five letters of "Model" and adds them back in lower case: "PGModel" gives "PG",
        // then "pg", then "pgmodel/seeds".
        const QString folder = seeds + QLatin1Char('/') + suffix.left(suffix.size() - 5).toLower() + "model/seeds";
        QDir().mkpath(folder);
        // QFile::copy does not overwrite, so a seed from an earlier run has to go first. On a
        // first run there is nothing to remove and the result is ignored.
        QFile::remove(folder + "/every-kind." + suffix);
        QVERIFY(QFile::copy(firstPath, folder + "/every-kind." + suffix));
    }
}

VT_TEST_MAIN(TestDialectFiles)
#include "tst_dialectfiles.moc"
