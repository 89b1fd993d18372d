// A table deleted from a model of each dialect takes what exists only for it: the triggers that
// fire on it and the sequences its columns own (its keys, checks and indexes are its own), in the
// one step that Undo takes back whole and Redo takes again; Cut carries them to the clipboard and
// Paste brings them back with the table. The script of what is left makes no
// object of the deleted table; reverse engineered from the PostgreSQL and MariaDB test servers,
// it runs there (twice, into an emptied schema) with the client a user runs it with.
#include "MSSModel.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGSequence.h"
#include "PGServer.h"
#include "PGTrigger.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "ServerClient.h"
#include "VtTest.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace pmfixture;
using pgserver::rows;
using pgserver::run;
using serverclient::runClient;

namespace {

using ModelMaker = std::function<PMModel*()>;

QByteArray withoutDate(const QByteArray& text)
{
    static const QRegularExpression date(QStringLiteral(" ModificationDate=\"[^\"]*\""));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

QByteArray saved(PMModel& model, const QString& path)
{
    return model.doDataWrite(path) ? withoutDate(readFile(path)) : QByteArray();
}

QStringList namesOf(PMModel& model, const char* className)
{
    QStringList names;
    for (MVCModel* object : model.getModels(QString(), QString(), QLatin1String(className), -1))
        names << object->getName();
    names.sort();
    return names;
}

// The whole script as the model writes it for Database > Create.
QString scriptOf(PMModel& model)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    return model.getSQL();
}

// Deletes the table as the editor's Delete does: the selected shapes, one undoable step.
bool deleteTable(PMModel& model, const QString& name)
{
    const QList<DObject*> found = model.objectsWithName(name);
    if (found.size() != 1)
        return false;
    model.unselectAllOnCanvas();
    found.first()->select(true);
    const int steps = model.getUndoStack()->count();
    model.doDelete();
    return model.getUndoStack()->count() == steps + 1 && model.objectsWithName(name).isEmpty();
}

// Runs each statement and commits; the server's message (after a rollback) on the first failure.
QString runCommitted(OdixConnection* connection, const QStringList& statements)
{
    for (const QString& sql : statements) {
        const QString error = run(connection, sql);
        if (!error.isEmpty()) {
            connection->doRollback();
            return error;
        }
    }
    connection->doCommit();
    return QString();
}

// The names the Reverse Engineer dialog lists for the schema, by kind.
QStringList inSchema(const QStringList& names, const QString& schema)
{
    return names.filter(QRegularExpression(QStringLiteral("^") + schema + QStringLiteral("\\.")));
}

// Reads the schema's tables (with the references between them), functions, sequences and
// triggers into the model, as a reverse engineering run does.
void reverse(PMModel& model, OdixConnection* connection, const QString& schema)
{
    const QStringList tables = inSchema(model.getTableNames(connection), schema);
    int x = 20;
    for (const QString& name : tables) {
        model.getNewTable(QPoint(x, 20))->doLoad(connection, name);
        x += 300;
    }
    model.doLoadReferences(connection, tables);
    if (model.getSupportsFunctions())
        for (const QString& name : inSchema(model.getFunctionNames(connection), schema))
            model.getNewFunction()->doLoad(connection, name);
    if (model.getSupportsSequences())
        for (const QString& name : inSchema(model.getSequenceNames(connection), schema))
            model.getNewSequence()->doLoad(connection, name);
    for (const QString& name : inSchema(model.getTriggerNames(connection), schema))
        model.getNewTrigger()->doLoad(connection, name);
}

const char* const schemaName = "vt_removal";

} // namespace

class TestDialectRemoval : public QObject
{
    Q_OBJECT

private slots:
    void tableNamesOfTriggers_data();
    void tableNamesOfTriggers();
    void deletedTableTakesItsOwn_data();
    void deletedTableTakesItsOwn();
    void scriptRunsOnServer_data();
    void scriptRunsOnServer();
};

// The table a trigger fires on, as its definition names it in each dialect's form.
void TestDialectRemoval::tableNamesOfTriggers_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("table");
    QTest::newRow("MySQL") << "BEFORE INSERT on `shop`.`order line`\n  FOR EACH ROW \nSET NEW.placed = NOW()"
                           << "`shop`.`order line`";
    QTest::newRow("Oracle") << "EMP_BI BEFORE INSERT OR UPDATE OF sal ON hr.emp\nFOR EACH ROW\nBEGIN\n  NULL;\nEND;"
                            << "hr.emp";
    QTest::newRow("Oracle quoted") << "\"Emp_Bu\" BEFORE UPDATE ON \"Emp\"\nFOR EACH ROW\nBEGIN\n  NULL;\nEND;"
                                   << "\"Emp\"";
    QTest::newRow("SQL Server") << "CREATE TRIGGER [dbo].[on_insert] ON [dbo].[orders] AFTER INSERT AS\nBEGIN\n"
                                   "  SELECT 1;\nEND"
                                << "[dbo].[orders]";
    QTest::newRow("comments") << "/* ON nothing */ BEFORE DELETE -- on x\n ON t FOR EACH ROW DELETE FROM u"
                              << "t";
    QTest::newRow("only in the body") << "AS BEGIN SELECT * FROM a JOIN b ON a.x = b.x END" << "";
    QTest::newRow("none") << "BEGIN\n  NULL;\nEND" << "";
    QTest::newRow("unclosed quote") << "BEFORE INSERT ON \"t" << "";
}

void TestDialectRemoval::tableNamesOfTriggers()
{
    QFETCH(QString, definition);
    QTEST(PMTrigger::getTableNameOf(definition), "table");
}

void TestDialectRemoval::deletedTableTakesItsOwn_data()
{
    QTest::addColumn<ModelMaker>("make");
    QTest::addColumn<QString>("suffix");
    // The definitions of a trigger on "film_actor" and on "film", as each dialect keeps them.
    QTest::addColumn<QString>("onFilmActor");
    QTest::addColumn<QString>("onFilm");
    QTest::newRow("PostgreSQL") << ModelMaker([] { return new PGModel(nullptr); }) << "PGModel"
                                << " BEFORE UPDATE ON public.film_actor\n FOR EACH ROW EXECUTE FUNCTION "
                                   "public.last_updated()"
                                << " BEFORE UPDATE ON public.film\n FOR EACH ROW EXECUTE FUNCTION "
                                   "public.last_updated()";
    QTest::newRow("MySQL") << ModelMaker([] { return new MYModel(nullptr); }) << "MYModel"
                           << "BEFORE UPDATE on film_actor\n  FOR EACH ROW \nSET NEW.last_update = NOW()"
                           << "BEFORE UPDATE on film\n  FOR EACH ROW \nSET NEW.last_update = NOW()";
    QTest::newRow("Oracle") << ModelMaker([] { return new ORAModel(nullptr); }) << "ORAModel"
                            << "last_updated BEFORE UPDATE ON film_actor\nFOR EACH ROW\nBEGIN\n  "
                               ":NEW.last_update := SYSDATE;\nEND;"
                            << "film_touch BEFORE UPDATE ON film\nFOR EACH ROW\nBEGIN\n  "
                               ":NEW.last_update := SYSDATE;\nEND;";
    QTest::newRow("SQL Server") << ModelMaker([] { return new MSSModel(nullptr); }) << "MSSModel"
                                << "CREATE TRIGGER last_updated ON dbo.film_actor AFTER UPDATE AS\nBEGIN\n  "
                                   "SELECT 1;\nEND\n"
                                << "CREATE TRIGGER film_touch ON dbo.film AFTER UPDATE AS\nBEGIN\n  "
                                   "SELECT 1;\nEND\n";
}

void TestDialectRemoval::deletedTableTakesItsOwn()
{
    QFETCH(ModelMaker, make);
    QFETCH(QString, suffix);
    QFETCH(QString, onFilmActor);
    QFETCH(QString, onFilm);
    QTemporaryDir dir;
    std::unique_ptr<PMModel> model(make());
    const bool pg = suffix == QLatin1String("PGModel");
    const bool mss = suffix == QLatin1String("MSSModel");
    const QString schema = pg ? QStringLiteral("public.") : mss ? QStringLiteral("dbo.") : QString();
    PMTableNormal* film = table(*model, schema + "film", QRect(20, 20, 160, 120));
    column(film, "film_id", "INTEGER");
    column(film, "last_update", "TIMESTAMP");
    key(film, "film_pk", 1, {"film_id"});
    PMTableNormal* filmActor = table(*model, schema + "film_actor", QRect(300, 20, 160, 120));
    column(filmActor, "actor_id", "INTEGER");
    column(filmActor, "film_id", "INTEGER");
    column(filmActor, "last_update", "TIMESTAMP");
    key(filmActor, "film_actor_pk", 1, {"actor_id", "film_id"});
    index(filmActor, "film_actor_film", {"film_id"});
    reference(*model, filmActor, film, "film_actor_film_fk", {{"film_id", "film_id"}});
    auto trigger = [&](const QString& name, const QString& tableName, const QString& definition) {
        PMTrigger* made = model->getNewTrigger();
        made->setName(name);
        made->setDef(definition);
        if (auto* pgTrigger = qobject_cast<PGTrigger*>(made))
            pgTrigger->setTableName(tableName);
    };
    // One trigger name on both tables, as a sample schema has it.
    trigger(pg ? "last_updated" : "film_actor_touch", "public.film_actor", onFilmActor);
    trigger(pg ? "last_updated" : "film_touch", "public.film", onFilm);
    if (pg) {
        auto* owned = static_cast<PGSequence*>(model->getNewSequence());
        owned->setName("public.film_actor_actor_id_seq");
        owned->setOwnedBy("public.film_actor", "actor_id");
        auto* kept = static_cast<PGSequence*>(model->getNewSequence());
        kept->setName("public.film_film_id_seq");
        kept->setOwnedBy("public.film", "film_id");
        static_cast<PGSequence*>(model->getNewSequence())->setName("public.free_seq");
    }
    const QStringList triggers = namesOf(*model, "PMTrigger");
    const QStringList sequences = namesOf(*model, "PMSequence");
    const QByteArray before = saved(*model, dir.filePath("before." + suffix));
    QVERIFY(!before.isEmpty());
    const QString scriptBefore = scriptOf(*model);
    QVERIFY(scriptBefore.contains("film_actor"));

    QVERIFY(deleteTable(*model, schema + "film_actor"));
    // The trigger on the table went with it; the one on the other table stayed.
    QCOMPARE(model->getModels(QString(), QString(), "PMTrigger", -1).size(), size_t(1));
    PMTrigger* left = static_cast<PMTrigger*>(model->getModels(QString(), QString(), "PMTrigger", -1).front());
    QCOMPARE(left->getDef(), onFilm);
    if (pg)
        QCOMPARE(namesOf(*model, "PMSequence"), QStringList({"public.film_film_id_seq", "public.free_seq"}));
    // Neither the file nor the script names the table or what was only its own.
    const QByteArray after = saved(*model, dir.filePath("after." + suffix));
    QVERIFY2(!after.contains("film_actor"), after.constData());
    const QString script = scriptOf(*model);
    QVERIFY2(!script.contains("film_actor"), qPrintable(script));
    QVERIFY(script.contains(pg ? "public.film" : "film"));

    // Undo brings all back as it was, Redo takes it again, and a second Undo gives it back again.
    QVERIFY(model->getUndoStack()->canUndo());
    model->getUndoStack()->undo();
    QCOMPARE(namesOf(*model, "PMTrigger"), triggers);
    QCOMPARE(namesOf(*model, "PMSequence"), sequences);
    QCOMPARE(saved(*model, dir.filePath("undone." + suffix)), before);
    QCOMPARE(scriptOf(*model), scriptBefore);
    model->getUndoStack()->redo();
    QCOMPARE(namesOf(*model, "PMTrigger").size(), 1);
    QCOMPARE(saved(*model, dir.filePath("redone." + suffix)), after);
    model->getUndoStack()->undo();
    QCOMPARE(saved(*model, dir.filePath("undone-again." + suffix)), before);

    // Cut takes the same, and Paste brings the table back with its trigger, owned sequence and its
    // reference to the table that stayed.
    const QList<DObject*> found = model->objectsWithName(schema + "film_actor");
    QCOMPARE(found.size(), 1);
    model->unselectAllOnCanvas();
    found.first()->select(true);
    model->doCut();
    QVERIFY(model->objectsWithName(schema + "film_actor").isEmpty());
    QCOMPARE(namesOf(*model, "PMTrigger").size(), 1);
    model->doPaste();
    QCOMPARE(model->objectsWithName(schema + "film_actor").size(), 1);
    QCOMPARE(namesOf(*model, "PMTrigger"), triggers);
    QCOMPARE(namesOf(*model, "PMSequence"), sequences);
    QCOMPARE(namesOf(*model, "PMReference"), QStringList({"film_actor_film_fk"}));
    const QString pasted = scriptOf(*model);
    QVERIFY2(pasted.contains("film_actor_film_fk"), qPrintable(pasted));
    // The same statements for the triggers, sequences and tables, though in another order.
    const auto statementsOf = [](const QString& text) {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.contains("TRIGGER") || line.contains("SEQUENCE") || line.contains("CREATE TABLE"))
                lines << line;
        }
        lines.sort();
        return lines;
    };
    QVERIFY(statementsOf(scriptBefore).filter("film_actor").size() >= 2);
    QCOMPARE(statementsOf(pasted), statementsOf(scriptBefore));
}

void TestDialectRemoval::scriptRunsOnServer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("PostgreSQL") << "pg";
    QTest::newRow("MariaDB") << "maria";
}

// A schema with a trigger of one name on two tables (and, in PostgreSQL, their serial columns'
// sequences), reverse engineered; one table deleted. Its script runs into the emptied schema twice:
// the table that stayed is there with its trigger, the deleted one is not.
void TestDialectRemoval::scriptRunsOnServer()
{
    QFETCH(QString, kind);
    VT_REQUIRE_DATA_SOURCE(ds, kind);
    pgserver::Session session;
    QVERIFY(session.doConnect(ds));
    OdixConnection* connection = session.connection;
    const bool pg = kind == QLatin1String("pg");
    const QString schema = QString::fromLatin1(schemaName);
    QStringList made;
    if (pg) {
        made = {"DROP SCHEMA IF EXISTS vt_removal CASCADE", "CREATE SCHEMA vt_removal",
            "CREATE TABLE vt_removal.film (film_id serial PRIMARY KEY, title text NOT NULL, "
            "last_update timestamp NOT NULL DEFAULT now())",
            "CREATE TABLE vt_removal.film_actor (actor_id serial, film_id integer NOT NULL "
            "REFERENCES vt_removal.film, last_update timestamp NOT NULL DEFAULT now(), "
            "PRIMARY KEY (actor_id, film_id))",
            "CREATE INDEX film_actor_film ON vt_removal.film_actor (film_id)",
            "CREATE FUNCTION vt_removal.last_updated() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN NEW.last_update := now(); RETURN NEW; END $$",
            "CREATE TRIGGER last_updated BEFORE UPDATE ON vt_removal.film FOR EACH ROW EXECUTE FUNCTION "
            "vt_removal.last_updated()",
            "CREATE TRIGGER last_updated BEFORE UPDATE ON vt_removal.film_actor FOR EACH ROW EXECUTE FUNCTION "
            "vt_removal.last_updated()"};
    } else {
        made = {"DROP DATABASE IF EXISTS vt_removal", "CREATE DATABASE vt_removal",
            "CREATE TABLE vt_removal.film (film_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
            "title VARCHAR(100) NOT NULL, last_update DATETIME NOT NULL) ENGINE=InnoDB",
            "CREATE TABLE vt_removal.film_actor (actor_id INT NOT NULL, film_id INT NOT NULL, "
            "last_update DATETIME NOT NULL, PRIMARY KEY (actor_id, film_id), "
            "CONSTRAINT fk_film_actor_film FOREIGN KEY (film_id) REFERENCES vt_removal.film (film_id)) "
            "ENGINE=InnoDB",
            "CREATE TRIGGER vt_removal.film_touch BEFORE UPDATE ON vt_removal.film FOR EACH ROW "
            "SET NEW.last_update = NOW()",
            "CREATE TRIGGER vt_removal.film_actor_touch BEFORE UPDATE ON vt_removal.film_actor FOR EACH ROW "
            "SET NEW.last_update = NOW()"};
    }
    QCOMPARE(runCommitted(connection, made), QString());
    std::unique_ptr<PMModel> model(pg ? static_cast<PMModel*>(new PGModel(nullptr)) : new MYModel(nullptr));
    reverse(*model, connection, schema);
    connection->doRollback();
    QCOMPARE(namesOf(*model, "PMTrigger").size(), 2);
    QVERIFY(deleteTable(*model, schema + ".film_actor"));
    QCOMPARE(namesOf(*model, "PMTrigger").size(), 1);
    const QString script = scriptOf(*model);
    QVERIFY2(!script.contains("film_actor"), qPrintable(script));

    // Into the emptied schema, and again over what the script made.
    QCOMPARE(runCommitted(connection,
                 pg ? QStringList {"DROP SCHEMA vt_removal CASCADE"}
                    : QStringList {"DROP DATABASE vt_removal", "CREATE DATABASE vt_removal"}),
        QString());
    const QString database = pg ? QStringLiteral("vantorel_test") : schema;
    for (int round = 1; round <= 2; ++round) {
        const QString error = runClient(ds, database, script);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    const QString triggersThere = pg
        ? QStringLiteral("SELECT c.relname || '.' || t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal "
                         "AND n.nspname = 'vt_removal' ORDER BY 1")
        : QStringLiteral("SELECT CONCAT(event_object_table, '.', trigger_name) FROM information_schema.triggers "
                         "WHERE trigger_schema = 'vt_removal' ORDER BY 1");
    QCOMPARE(rows(connection, triggersThere), QStringList({pg ? "film.last_updated" : "film.film_touch"}));
    const QString tablesThere = QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                               "table_schema = 'vt_removal' ORDER BY 1");
    QCOMPARE(rows(connection, tablesThere), QStringList({"film"}));
    connection->doRollback();
    QCOMPARE(runCommitted(connection,
                 {pg ? QStringLiteral("DROP SCHEMA vt_removal CASCADE") : QStringLiteral("DROP DATABASE vt_removal")}),
        QString());
}

VT_TEST_MAIN(TestDialectRemoval)
#include "tst_dialectremoval.moc"
