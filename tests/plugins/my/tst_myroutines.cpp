// MySQL functions and procedures whose script is what their dialog shows: a routine whose
// definition the user types (the whole routine, with or without CREATE and a definer, or a
// procedure's body alone) is created under its name, and a routine read from the server whose
// body the user edits is created with the new body after the head the server gave it, also after
// the model is saved and opened again. Each is entered in its dialog, whose Preview shows the
// text the script then holds, and the model's script, made through the Create Database dialog,
// runs twice on the MariaDB test server, where the routines give the new results. A function's
// body without its head says in the script that the function is not created.
#include "FGWPropDialog.h"
#include "MVCModel.h"
#include "MYFunction.h"
#include "MYModel.h"
#include "MYProcedure.h"
#include "ModalSeam.h"
#include "PGServer.h"
#include "PMPropDefinition.h"
#include "PMPropObjectPreview.h"
#include "PMPropPreviewTab.h"
#include "PMPropPreviewTabs.h"
#include "PMPropRoutine.h"
#include "ServerClient.h"
#include "TextEditor.h"
#include "VtTest.h"
#include "pages/PagesFixture.h"

#include <QDomDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QTabWidget>

using pgserver::rows;
using pgserver::run;
using serverclient::runClient;

namespace {

const QString source = QStringLiteral("vt_my_routines");
const QString target = QStringLiteral("vt_my_routines2");

// Types `definition` (and `name`, when given) into the routine's dialog, reads the script its
// Preview shows and applies it with OK; the Preview's text goes to `preview`.
bool enter(PMRoutine* routine, const QString& name, const QString& definition, QString* preview)
{
    return pages::open<PMPropRoutine>(routine, true, [&](PMPropRoutine* page) {
        QVERIFY(page);
        if (!name.isEmpty())
            page->getTabWidget()->widget(0)->findChild<QLineEdit*>(QStringLiteral("name"))->setText(name);
        page->getDefinitionPage()->getEditor()->setText(definition);
        auto* shown = page->findChild<PMPropObjectPreview*>();
        QVERIFY(shown);
        page->getTabWidget()->setCurrentWidget(shown);
        shown->getTabs()->getRefreshButton()->click();
        *preview = shown->getTabs()->getTab(0)->getAutoText();
    });
}

// The model's script through its Create Database dialog, answered with what a new model has.
QString scriptOf(PMModel* model)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    return model->getSQL();
}

} // namespace

class TestMYRoutines : public QObject
{
    Q_OBJECT

    pgserver::Session maria;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedDefinitions_data();
    void typedDefinitions();
    void typedInDialogRuns();
    void editedBodyRuns();
};

void TestMYRoutines::initTestCase()
{
    vttest::freshHome();
}

void TestMYRoutines::cleanupTestCase()
{
    if (!maria.connection)
        return;
    run(maria.connection, "DROP DATABASE IF EXISTS " + source);
    run(maria.connection, "DROP DATABASE IF EXISTS " + target);
}

void TestMYRoutines::typedDefinitions_data()
{
    QTest::addColumn<bool>("function");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("script");
    QTest::newRow("function from its kind word") << true << "FUNCTION total(a INT) RETURNS INT DETERMINISTIC RETURN a + 1"
                                                 << "CREATE FUNCTION total(a INT) RETURNS INT DETERMINISTIC RETURN a + 1;\n\n";
    QTest::newRow("function with CREATE, a definer and another name")
        << true
        << "-- adds one\nCREATE DEFINER=`root`@`%` FUNCTION `other`(a INT) RETURNS INT\nBEGIN\n  RETURN a + 1;\nEND"
        << "DELIMITER $$\nCREATE FUNCTION total(a INT) RETURNS INT\nBEGIN\n  RETURN a + 1;\nEND$$\nDELIMITER ;\n\n";
    QTest::newRow("procedure from its kind word")
        << false << "procedure touch(IN n INT)\nBEGIN\n  SELECT n;\nEND"
        << "DELIMITER $$\nCREATE procedure touch(IN n INT)\nBEGIN\n  SELECT n;\nEND$$\nDELIMITER ;\n\n";
    QTest::newRow("procedure body alone") << false << "SELECT 1"
                                          << "CREATE PROCEDURE touch()\nSELECT 1;\n\n";
    QTest::newRow("procedure body that begins with CREATE")
        << false << "CREATE TEMPORARY TABLE t (a INT)"
        << "CREATE PROCEDURE touch()\nCREATE TEMPORARY TABLE t (a INT);\n\n";
    QTest::newRow("function body alone")
        << true << "RETURN 1"
        << "-- Function shop.total is not created: its definition is a body without the FUNCTION head (name, "
           "parameters and RETURNS) that a function is made with\n\n";
    QTest::newRow("nothing") << true << "" << "";
}

// The create script made from a definition as the user typed it: the routine keeps the model's
// name, and a function's body alone, which says nothing of its parameters and result, is named
// in the script and on the Generation page instead of leaving the script without it.
void TestMYRoutines::typedDefinitions()
{
    QFETCH(bool, function);
    QFETCH(QString, definition);
    QFETCH(QString, script);
    MYModel model(nullptr);
    PMRoutine* routine = function ? static_cast<PMRoutine*>(model.getNewFunction())
                                  : static_cast<PMRoutine*>(model.getNewProcedure());
    routine->setName(function ? "shop.total" : "shop.touch");
    routine->setDef(definition);
    QSignalSpy generation(&model, &PMModel::signalMessageGeneration);
    model.setCreateOption(true, PMModel::createScriptRunning);
    QCOMPARE(routine->getSQLCreate(false), script);
    model.setCreateOption(false, PMModel::createScriptRunning);
    QCOMPARE(generation.size(), script.startsWith("--") ? 1 : 0);
    // Saved and opened again, the routine writes the same.
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    QDomElement element = routine->doSave(&doc, &root);
    PMRoutine* reopened = function ? static_cast<PMRoutine*>(model.getNewFunction())
                                   : static_cast<PMRoutine*>(model.getNewProcedure());
    reopened->doLoad(&element);
    reopened->setName(routine->getName());
    QCOMPARE(reopened->getSQLCreate(false), script);
}

// A function and a procedure made in their dialogs: the Preview shows the text that the script
// holds, and the script runs twice on MariaDB, where both work.
void TestMYRoutines::typedInDialogRuns()
{
    VT_REQUIRE_DATA_SOURCE(ds, "maria");
    QVERIFY(maria.doConnect(ds));
    MYModel model(nullptr);
    PMRoutine* total = model.getNewFunction();
    QString preview;
    QVERIFY(enter(total, target + ".total",
        "FUNCTION total(a INT) RETURNS INT DETERMINISTIC\nBEGIN\n  DECLARE b INT DEFAULT a;\n  RETURN b + 1;\nEND",
        &preview));
    QCOMPARE(total->getName(), target + ".total");
    QCOMPARE(preview, total->getSQLCreate(false));
    QVERIFY2(preview.contains("CREATE FUNCTION total(a INT)"), qPrintable(preview));
    PMRoutine* touch = model.getNewProcedure();
    QVERIFY(enter(touch, target + ".touch", "SELECT total(41) AS answer", &preview));
    QCOMPARE(preview, touch->getSQLCreate(false));

    const QString script = scriptOf(&model);
    QVERIFY2(script.contains(total->getSQLCreate(false)) && script.contains(touch->getSQLCreate(false)),
        qPrintable(script));
    QCOMPARE(run(maria.connection, "DROP DATABASE IF EXISTS " + target), QString());
    QCOMPARE(run(maria.connection, "CREATE DATABASE " + target), QString());
    QCOMPARE(runClient(ds, target, script), QString());
    QCOMPARE(runClient(ds, target, script), QString());
    QStringList results;
    QCOMPARE(runClient(ds, target, "SELECT total(1);\nCALL touch();\n", &results), QString());
    QCOMPARE(results, QStringList({"2", "42"}));
}

// A function and a procedure read from the server, their bodies edited in their dialogs: the
// script holds the new bodies after the heads the server gave (parameters, result,
// characteristics), also once the model has been saved and opened again, and runs twice.
void TestMYRoutines::editedBodyRuns()
{
    VT_REQUIRE_DATA_SOURCE(ds, "maria");
    QVERIFY(maria.doConnect(ds));
    for (const QString& sql : {"DROP DATABASE IF EXISTS " + source, "CREATE DATABASE " + source,
             "CREATE FUNCTION " + source + ".twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
             "CREATE PROCEDURE " + source + ".show_twice(IN n INT)\nBEGIN\n  SELECT twice(n);\nEND"})
        QCOMPARE(run(maria.connection, sql), QString());
    MYModel model(nullptr);
    PMRoutine* twice = model.getNewFunction();
    QVERIFY(twice->doLoad(maria.connection, source + ".twice"));
    PMRoutine* show = model.getNewProcedure();
    QVERIFY(show->doLoad(maria.connection, source + ".show_twice"));
    QCOMPARE(twice->getDef(), QString("RETURN x * 2"));

    QString preview;
    QVERIFY(enter(twice, QString(), "RETURN x * 3", &preview));
    QCOMPARE(twice->getDef(), QString("RETURN x * 3"));
    QCOMPARE(preview, twice->getSQLCreate(false));
    QVERIFY2(preview.startsWith("CREATE FUNCTION twice(x INT) RETURNS int(11)\n    DETERMINISTIC\nRETURN x * 3"),
        qPrintable(preview));
    QVERIFY(enter(show, QString(), "BEGIN\n  SELECT twice(n) + 1;\nEND", &preview));
    QCOMPARE(preview, show->getSQLCreate(false));

    // Saved and opened again: the heads come back with the model file.
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    MYModel reopened(nullptr);
    for (PMRoutine* routine : {twice, show}) {
        QDomElement element = routine->doSave(&doc, &root);
        PMRoutine* copy = routine == twice ? static_cast<PMRoutine*>(reopened.getNewFunction())
                                           : static_cast<PMRoutine*>(reopened.getNewProcedure());
        copy->doLoad(&element);
        QCOMPARE(copy->getName(), routine->getName());
        QCOMPARE(copy->getSQLCreate(false), routine->getSQLCreate(false));
    }

    // The script into another database, twice: the routines give the edited results.
    const QString script = scriptOf(&reopened);
    QCOMPARE(run(maria.connection, "DROP DATABASE IF EXISTS " + target), QString());
    QCOMPARE(run(maria.connection, "CREATE DATABASE " + target), QString());
    QCOMPARE(runClient(ds, target, script), QString());
    QCOMPARE(runClient(ds, target, script), QString());
    QStringList results;
    QCOMPARE(runClient(ds, target, "SELECT twice(5);\nCALL show_twice(5);\n", &results), QString());
    QCOMPARE(results, QStringList({"15", "16"}));
}

VT_TEST_MAIN(TestMYRoutines)
#include "tst_myroutines.moc"
