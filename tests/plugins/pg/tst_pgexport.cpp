// The HTML export of a schema reverse engineered from the PostgreSQL server, as a user meets it: a
// trigger of one name on every table, a column of an enumerated type and views whose columns and
// joins run over several lines. The list of all objects names each trigger's table, the enum
// column's box shows its type, and each view's box holds its rows, each on one line, with the whole
// outline in its picture. With VT_PG_EXPORT_DIR=DIR the export is written into DIR (made when
// missing) to be looked at.
#include "HtmlChecker.h"
#include "ImportFixture.h"
#include "PGModel.h"
#include "PMColumn.h"
#include "PMExportFiles.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "RecordingPaintDevice.h"
#include "ReverseFixture.h"
#include "VtTest.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace importfixture;
using namespace reversefixture;

namespace {

// The five tables that each get the trigger. The list drives the CREATE TRIGGER statements, the
// expected trigger count and the search of the exported object list, so a name added here also
// needs its CREATE TABLE in schemaStatements().
const QStringList tables {"actor", "category", "film", "film_actor", "film_category"};

// Builds the script in dependency order: the enum type and the trigger function first, then the
// tables, with actor, category and film ahead of the two link tables that reference them, then the
// views and triggers. The leading DROP clears what an interrupted run left behind, since CREATE
// SCHEMA fails on an existing schema.
QStringList schemaStatements()
{
    QStringList statements {
        "DROP SCHEMA IF EXISTS vtexp CASCADE",
        "CREATE SCHEMA vtexp",
        "CREATE TYPE vtexp.mpaa_rating AS ENUM ('G', 'PG', 'PG-13', 'R', 'NC-17')",
        "CREATE FUNCTION vtexp.last_updated() RETURNS trigger AS "
        "'BEGIN NEW.last_update = now(); RETURN NEW; END;' LANGUAGE plpgsql",
        "CREATE TABLE vtexp.actor (actor_id integer PRIMARY KEY, first_name text NOT NULL, "
        "last_name text NOT NULL, last_update timestamp NOT NULL DEFAULT now())",
        "CREATE TABLE vtexp.category (category_id integer PRIMARY KEY, name text NOT NULL, "
        "last_update timestamp NOT NULL DEFAULT now())",
        "CREATE TABLE vtexp.film (film_id integer PRIMARY KEY, title text NOT NULL, "
        "rating vtexp.mpaa_rating DEFAULT 'G', last_update timestamp NOT NULL DEFAULT now())",
        "CREATE TABLE vtexp.film_actor (actor_id integer NOT NULL REFERENCES vtexp.actor, "
        "film_id integer NOT NULL REFERENCES vtexp.film, last_update timestamp NOT NULL DEFAULT now(), "
        "PRIMARY KEY (actor_id, film_id))",
        "CREATE TABLE vtexp.film_category (film_id integer NOT NULL REFERENCES vtexp.film, "
        "category_id integer NOT NULL REFERENCES vtexp.category, "
        "last_update timestamp NOT NULL DEFAULT now(), PRIMARY KEY (film_id, category_id))",
        "CREATE VIEW vtexp.actor_info AS SELECT a.actor_id, a.first_name, a.last_name,\n"
        "    string_agg(DISTINCT c.name || ': ' || (SELECT string_agg(f.title, ', ')\n"
        "        FROM vtexp.film f\n"
        "          JOIN vtexp.film_category fc_1 ON f.film_id = fc_1.film_id\n"
        "          JOIN vtexp.film_actor fa_1 ON f.film_id = fa_1.film_id\n"
        "        WHERE fc_1.category_id = c.category_id AND fa_1.actor_id = a.actor_id), '; ') AS film_info\n"
        "  FROM vtexp.actor a\n"
        "    LEFT JOIN vtexp.film_actor fa ON a.actor_id = fa.actor_id\n"
        "    LEFT JOIN vtexp.film_category fc ON fa.film_id = fc.film_id\n"
        "    LEFT JOIN vtexp.category c ON fc.category_id = c.category_id\n"
        "  GROUP BY a.actor_id, a.first_name, a.last_name",
        "CREATE VIEW vtexp.film_list AS SELECT film.film_id AS fid, film.title, category.name AS category,\n"
        "    film.rating,\n"
        "    string_agg(actor.first_name || ' ' || actor.last_name, ', ') AS actors\n"
        "  FROM vtexp.category\n"
        "    LEFT JOIN vtexp.film_category ON category.category_id = film_category.category_id\n"
        "    LEFT JOIN vtexp.film ON film_category.film_id = film.film_id\n"
        "    JOIN vtexp.film_actor ON film.film_id = film_actor.film_id\n"
        "    JOIN vtexp.actor ON film_actor.actor_id = actor.actor_id\n"
        "  GROUP BY film.film_id, film.title, category.name, film.rating",
    };
    // PostgreSQL scopes a trigger's name to its table, so the same name can be used five times and
    // only the table tells the triggers apart.
    for (const QString& table : tables) {
        statements << QStringLiteral("CREATE TRIGGER last_updated BEFORE UPDATE ON vtexp.%1 FOR EACH ROW "
                                     "EXECUTE FUNCTION vtexp.last_updated()")
                          .arg(table);
    }
    return statements;
}

// Picks the objects to import by qualified name and ignores the first argument. The dot belongs to
// the prefix: "vtexp.film" passes, "vtexp2.film" does not.
bool inSchema(const QString&, const QString& name)
{
    return name.startsWith("vtexp.");
}

// Returns an empty string for a file that cannot be opened as well as for an empty one, so a
// missing page shows up in the caller's content checks.
QString readText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestPGExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportOfAReverseEngineeredSchema();

private:
    // Connection shared by setup, test and cleanup. It stays null until initTestCase() has
    // connected, which cleanupTestCase() allows for.
    std::unique_ptr<SQLConnection> project;
};

void TestPGExport::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    project = connectedProject(ds);
    QVERIFY(project->getConnection()->getIsConnected());
    QVERIFY(run(project.get(), schemaStatements()));
}

void TestPGExport::cleanupTestCase()
{
    // Qt Test calls this even when initTestCase() failed or skipped, so there may be no connection
    // to clean up through.
    if (project)
        runQuietly(project.get(), {"DROP SCHEMA IF EXISTS vtexp CASCADE"});
}

void TestPGExport::exportOfAReverseEngineeredSchema()
{
    auto* model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    {
        // The answers must be queued before slotReverseEngineer() opens its dialog. The import is
        // then waited for, up to 60000 ms, before anything reads the model. The scope ends this
        // set of answers before the export queues its own.
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        answers.push(selectingWhere(inSchema));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(waitDone(pages, 60000));
    }
    // Five triggers of one name must give five objects; merging them by name would lower the
    // count.
    QCOMPARE(model->getModels(QString(), QString(), "PMTrigger", -1).size(), size_t(tables.size()));

    // The enumerated type is none of the grammar's: the box shows it by its name.
    PMTableNormal* film = tableNamed(model, "vtexp.film");
    QVERIFY(film);
    PMColumn* rating = film->getColumn("rating");
    QVERIFY(rating);
    // Looks for the type's name within the text, so a schema prefix such as "vtexp." does not
    // matter.
    QVERIFY2(rating->getDataTypeToDisplay().contains("mpaa_rating"), qPrintable(rating->getDataTypeToDisplay()));

    // Into a folder that does not exist yet.
    QTemporaryDir scratch;
    // Unset or empty, the variable leaves the export in a "doc" subfolder of the temporary
    // directory, which is removed when the test function returns. A folder named by the variable
    // stays.
    const QString kept = qEnvironmentVariable("VT_PG_EXPORT_DIR");
    const QString folder = kept.isEmpty() ? scratch.filePath("doc") : kept;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(folder));
        QVERIFY(model->slotExportHTML());
        // Exactly one dialog may appear, the one asking for the folder; a further question or
        // message would raise the count.
        QCOMPARE(answers.requests().size(), 1);
    }

    // Each trigger's entry names its table.
    const htmlcheck::Result list = htmlcheck::check(readText(QDir(folder).filePath("allobjects-frame.html")));
    QCOMPARE(list.errors, QStringList());
    QVERIFY(list.values("link", "href") == QStringList({"stylesheet.css"}));
    // Collapses line breaks and runs of spaces, so an entry wrapped in the HTML still matches the
    // single-spaced text searched for below.
    const QString text = list.text.simplified();
    for (const QString& table : tables) {
        const QString entry = "last_updated on vtexp." + table;
        QVERIFY2(text.contains(entry), qPrintable(entry + " in " + text));
    }

    // Each view's box holds its rows, one line each, and its picture its whole outline.
    const auto views = model->getModels(QString(), QString(), "PMView", -1);
    QCOMPARE(views.size(), size_t(2));
    for (MVCModel* object : views) {
        auto* view = static_cast<PMView*>(object);
        // Painting into a recorder keeps each text call with its position, so rows can be counted
        // and placed without reading pixels.
        RecordingPaintDevice device;
        QPainter painter(&device);
        view->doPaint(&painter, DObject::paintModeOutput);
        painter.end();
        const QList<PaintCall> texts = device.engine.ofKind(PaintCall::Text);
        // One text for the view's name plus one per column and per table: 4 columns and 4 tables
        // must give 9. A row split over two lines would add a call and fail.
        QCOMPARE(texts.size(), 1 + view->getColumns().size() + view->getTables().size());
        for (const PaintCall& call : texts) {
            QVERIFY2(call.text != "+", qPrintable(view->getName()));
            // Each text must be placed above the bottom edge of the box, so no row falls out below
            // it.
            QVERIFY2(call.offset.y() < view->boundingRect().bottom(), qPrintable(call.text));
        }
        // Either column will do, as each belongs to one of the two views and the loop does not
        // depend on their order.
        QVERIFY(view->getColumns().contains("a.first_name") || view->getColumns().contains("film.title"));
        const QImage picture(QDir(folder).filePath(PMExportFiles::getPictureFileName(view->getName())));
        // An outline drawn along a rectangle covers one pixel more than its width and height, so a
        // 100 x 60 box needs a 101 x 61 picture. A picture that failed to load has size 0 x 0 and
        // stops here, before its pixels are read.
        QCOMPARE(picture.size(), view->boundingRect().size() + QSize(1, 1));
        // Probes the middle of the right and bottom edges, the first to go if the picture is cut
        // short. For 101 x 61 these are pixels (100, 30) and (50, 60); white there would mean the
        // outline is missing.
        const int middle = picture.height() / 2;
        QVERIFY(picture.pixelColor(picture.width() - 1, middle) != QColor(Qt::white));
        QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() - 1) != QColor(Qt::white));
    }
    // The model was built on the project's connection, so it goes first, while the project is
    // still alive.
    delete model;
}

VT_TEST_MAIN(TestPGExport)
#include "tst_pgexport.moc"
