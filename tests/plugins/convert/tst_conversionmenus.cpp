// A schema carried to another database through the main window's menus, as a new user does it: a
// PostgreSQL schema is reverse engineered into a model of a project, Model > Create Logical
// Model... makes a logical model of it and Model > Create PhysicalModel... a MySQL model of that.
// What the logical model or MySQL cannot hold (views, functions, triggers, sequences, indexes,
// foreign-key actions, domains) is named on the General page, one line per kind, and the logical
// model is named after the model it came from.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "FGWListBoxOutput.h"
#include "LMModel.h"
#include "MVCEditor.h"
#include "ModalSeam.h"
#include "PGServer.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "ReverseFixture.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"
#include "Vantorel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

const char* const schema[] = {
    "DROP SCHEMA IF EXISTS vtconv_menu CASCADE",
    "CREATE SCHEMA vtconv_menu",
    "CREATE DOMAIN vtconv_menu.year AS integer CONSTRAINT year_check CHECK (VALUE >= 1901 AND VALUE <= 2155)",
    "CREATE SEQUENCE vtconv_menu.invoice_no START 1000",
    "CREATE TABLE vtconv_menu.actor (actor_id serial PRIMARY KEY, last_name character varying(45) NOT NULL, "
    "born vtconv_menu.year, last_update timestamp without time zone NOT NULL DEFAULT now())",
    "CREATE INDEX idx_actor_last_name ON vtconv_menu.actor (last_name)",
    // A column holds one check: a second one is the table's.
    "ALTER TABLE vtconv_menu.actor ADD CONSTRAINT actor_numbered CHECK (actor_id > 0), "
    "ADD CONSTRAINT actor_counted CHECK (actor_id < 1000000)",
    "CREATE TABLE vtconv_menu.film_actor (actor_id integer NOT NULL REFERENCES vtconv_menu.actor "
    "ON UPDATE CASCADE ON DELETE CASCADE, film_no integer NOT NULL, PRIMARY KEY (actor_id, film_no))",
    "CREATE VIEW vtconv_menu.actor_info AS SELECT actor_id, last_name FROM vtconv_menu.actor",
    "CREATE VIEW vtconv_menu.actor_names AS SELECT last_name FROM vtconv_menu.actor",
    "CREATE FUNCTION vtconv_menu.last_updated() RETURNS trigger AS 'BEGIN NEW.last_update = now(); "
    "RETURN NEW; END;' LANGUAGE plpgsql",
    "CREATE TRIGGER last_updated BEFORE UPDATE ON vtconv_menu.actor FOR EACH ROW "
    "EXECUTE FUNCTION vtconv_menu.last_updated()",
};

// The texts of the General page, in order.
QStringList generalLines(Vantorel* window)
{
    QStringList lines;
    FGWListBoxOutput* page = window->output->pageGeneral;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        lines << page->topLevelItem(i)->text(0);
    return lines;
}

} // namespace

class TestConversionMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vttest::setUpProgram();
        QVERIFY(availablePMModels().contains(QStringLiteral("PostgreSQL")));
        QVERIFY(availablePMModels().contains(QStringLiteral("MySQL")));
    }

    void leftBehindIsNamed()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        QTemporaryDir dir;
        // The General page's messages of the model, collected for as long as the window lives.
        QStringList general;
        QObject collecting;
        Vantorel window;
        VTProject* project = window.workspace->addProject(QString());
        project->setDSN(ds.dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        project->slotConnect();
        QVERIFY(project->getConnection() && project->getConnection()->getIsConnected());
        for (const char* sql : schema)
            QCOMPARE(pgserver::run(project->getConnection(), QString::fromLatin1(sql)), QString());
        project->getConnection()->doCommit();

        // The schema reverse engineered into a model that the user saves as "rental.PGModel".
        PMModel* model = project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        QVERIFY(model);
        QVERIFY(model->slotOpenEditor());
        QObject::connect(model, &MVCModel::signalMessageGeneral, &collecting,
            [&general](const QString&, const QString& text) { general << text; });
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(reversefixture::selectingWhere(
                [](const QString&, const QString& name) { return name.startsWith("vtconv_menu."); }));
            QVERIFY(QMetaObject::invokeMethod(&window, "slotDatabaseReverse"));
            QElapsedTimer clock;
            clock.start();
            while (!general.contains("Reverse engineer done.") && clock.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QVERIFY(general.contains("Reverse engineer done."));
        }
        QCOMPARE(window.getPMModel(), model);
        model->setFileName(dir.filePath(QStringLiteral("rental.PGModel")));
        QVERIFY(model->slotSave());
        window.output->pageGeneral->slotClear();

        // Model > Create Logical Model...
        window.actionCreateLogicalModel->trigger();
        auto* logical
            = qobject_cast<LMModel*>(window.currentEditor ? window.currentEditor->getMVCModel() : nullptr);
        QVERIFY(logical);
        QCOMPARE(logical->getName(), model->getName());
        QVERIFY(!logical->getName().isEmpty());
        // The Browser names the new model's file, which is "Untitled ..." until it is saved.
        QVERIFY2(logical->getListViewItem()->text(0).startsWith(QLatin1String("Untitled")),
            qPrintable(logical->getListViewItem()->text(0)));
        QCOMPARE(generalLines(&window),
            QStringList({"2 views not carried: vtconv_menu.actor_info, vtconv_menu.actor_names",
                "1 function not carried: vtconv_menu.last_updated", "1 trigger not carried: last_updated",
                "2 sequences not carried: vtconv_menu.actor_actor_id_seq, vtconv_menu.invoice_no",
                "1 index not carried: idx_actor_last_name"}));
        window.output->pageGeneral->slotClear();

        // Model > Create PhysicalModel..., MySQL, into the project.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            auto* chooser = static_cast<VTWorkspaceNew*>(dialog);
            chooser->getProjects()->setCurrentIndex(0);
            const QList<QListWidgetItem*> my = chooser->getClasses()->findItems(
                QStringLiteral("Physical Model \n(MySQL)"), Qt::MatchExactly);
            chooser->getClasses()->setCurrentItem(my.isEmpty() ? nullptr : my.first());
        }));
        window.actionCreatePhysicalModel->trigger();
        PMModel* my = window.getPMModel();
        QVERIFY(my && my != model);
        QCOMPARE(QByteArray(my->metaObject()->className()), QByteArray("MYModel"));
        QCOMPARE(my->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1).size(), size_t(2));
        QCOMPARE(generalLines(&window),
            QStringList({"1 domain not carried (its columns take its type): vtconv_menu.year"}));
        pgserver::run(project->getConnection(), QStringLiteral("DROP SCHEMA IF EXISTS vtconv_menu CASCADE"));
        project->getConnection()->doCommit();
    }
};

VT_TEST_MAIN(TestConversionMenus)
#include "tst_conversionmenus.moc"
