// The property dialogs of the schema objects and views: routines, sequences, rules and views,
// with the model dialog's grids of procedures, sequences and rules. Each dialog is driven through
// the modal seam: its tabs, what OK writes (trimmed), that Cancel writes nothing.
#include "FGWPropDialog.h"
#include "FGWTextEdit.h"
#include "MVCPropModelViewList.h"
#include "ModalSeam.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMPropDefinition.h"
#include "PMPropObjectGrid.h"
#include "PMPropRoutine.h"
#include "PMPropRule.h"
#include "PMPropRuleGeneral.h"
#include "PMPropRules.h"
#include "PMPropSequence.h"
#include "PMPropView.h"
#include "PMPropViewOptions.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "PagesFixture.h"
#include "TSModel.h"
#include "TextEditor.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTextEdit>

using pages::open;
using pages::titles;

// Each test builds its own model, so no object passes from one test to the next. Most open an
// object's dialog through pages::open, whose result tells OK from Cancel for these objects; the
// grid tests build the page alone and call its slots directly.
class TestPMPropObjects : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one.
    void init() { vttest::freshHome(); }

    // The kind picks the class that routineDialogs makes; "p1" in each title is the name the test
    // gives the routine.
    void routineDialogs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("procedure") << 0 << "Procedure (p1)";
        QTest::newRow("function") << 1 << "Function (p1)";
        QTest::newRow("trigger") << 2 << "Trigger (p1)";
    }

    // Tabs in order; OK writes the definition and notes trimmed, inner line breaks kept; Cancel
    // writes nothing.
    void routineDialogs()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        TSModel model;
        // The casts give the branches of the conditional one common type; pointers to three
        // different classes would not compile here.
        PMRoutine* routine = kind == 0 ? static_cast<PMRoutine*>(model.getNewProcedure())
            : kind == 1                ? static_cast<PMRoutine*>(model.getNewFunction())
                                       : static_cast<PMRoutine*>(model.getNewTrigger());
        routine->setName(QStringLiteral("p1"));
        // Blanks and line breaks stand at both ends and inside, to tell trimming the whole text
        // from trimming each line. OK must give "begin\n    null;\n  end;": the first line loses
        // its indent, the inner lines keep theirs.
        routine->setDef(QStringLiteral("\n  begin\n    null;\n  end;  \n\n"));
        routine->setDescription(QStringLiteral("  about  "));
        // Cancel is tried first, since OK rewrites the texts and nothing would then be left to
        // show that Cancel keeps them. A failed check inside the action leaves only the action, so
        // the test goes on to the lines after it.
        QVERIFY(!open<PMPropRoutine>(routine, false, [&](PMPropRoutine* page) {
            QVERIFY(page);
            QCOMPARE(page->windowTitle(), title);
            QCOMPARE(titles(page->getTabWidget()),
                QStringList({"General", "Definition", "Preview", "Options", "Notes", "Rules", "Used By"}));
        }));
        QCOMPARE(routine->getDef(), QStringLiteral("\n  begin\n    null;\n  end;  \n\n"));
        QCOMPARE(routine->getDescription(), QStringLiteral("  about  "));
        // No edit is made: OK alone trims what was stored before the dialog opened.
        QVERIFY(open<PMPropRoutine>(routine, true));
        QCOMPARE(routine->getDef(), QStringLiteral("begin\n    null;\n  end;"));
        QCOMPARE(routine->getDescription(), QStringLiteral("about"));
    }

    void definitionEditorTakesTypedTextAndFont()
    {
        TSModel model;
        model.setHighlight(QStringLiteral("PG/SQL"));
        PMProcedure* procedure = model.getNewProcedure();
        procedure->setHighlight(QStringLiteral("PG/SQL"));
        {
            // The size has to be stored before the dialog opens, as the editor is expected to have
            // it when the action runs. The block ends the QSettings object first, which also
            // writes out its pending changes.
            QSettings settings;
            settings.setValue(QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/FontPoints"), 17);
        }
        QVERIFY(open<PMPropRoutine>(procedure, true, [](PMPropRoutine* page) {
            auto* def = page->findChild<PMPropDefinition*>();
            QVERIFY(def);
            QCOMPARE(def->getEditor()->font().pointSize(), 17);
            QCOMPARE(def->getEditor()->highlight(), QStringLiteral("PG/SQL"));
            QVERIFY(!def->getEditor()->isReadOnly());
            // The editor takes the text as given; the blanks in front and the line break at the
            // end go only when OK stores it, leaving "select 1;".
            def->getEditor()->setText(QStringLiteral("  select 1;\n"));
        }));
        QCOMPARE(procedure->getDef(), QStringLiteral("select 1;"));
    }

    void objectGridsAddRowsAndTrimNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("procedures") << 0;
        QTest::newRow("sequences") << 1;
        QTest::newRow("rules") << 2;
    }

    // New makes the object and keeps its row even when its dialog is cancelled; a name typed
    // with blanks is stored trimmed when the page is applied. Cancelling the page takes the new
    // object back.
    void objectGridsAddRowsAndTrimNames()
    {
        QFETCH(int, kind);
        TSModel model;
        // The page stands alone without a dialog, so slotApply and slotCancel are called by hand
        // in place of its buttons. It is declared after the model it works on, so it is destroyed
        // first.
        std::unique_ptr<PMPropObjectGrid> grid(kind == 0
                ? static_cast<PMPropObjectGrid*>(new PMPropProcedures(&model))
                : kind == 1 ? static_cast<PMPropObjectGrid*>(new PMPropSequences(&model))
                            : static_cast<PMPropObjectGrid*>(new PMPropRules(&model)));
        QCOMPARE(grid->getTable()->rowCount(), 0);
        QCOMPARE(grid->getTable()->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
        {
            // slotNew opens the new object's dialog modally, so an answer must be waiting before
            // the call. The count of one request proves that the dialog did open and that the row
            // was not simply added without it.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            grid->slotNew();
            QCOMPARE(answers.requests().size(), 1);
        }
        QCOMPARE(grid->getTable()->rowCount(), 1);
        MVCModel* object = grid->getModel(0);
        QVERIFY(object);
        // The class name is taken from the object itself, so one check serves all three kinds. A
        // count of 1 shows that the object is in the model already, before the page is applied.
        QCOMPARE(int(model
                         .getModels(
                             QString(), QString(), QString::fromLatin1(object->metaObject()->className()), -1)
                         .size()),
            1);
        grid->getTable()->item(0, 1)->setText(QStringLiteral("  s1  "));
        grid->slotApply();
        QCOMPARE(object->getName(), QStringLiteral("s1"));
        // This second name is never applied. The object must still be "s1" right after the edit
        // and again after slotCancel, which shows that typing in a cell does not reach the object.
        grid->getTable()->item(0, 1)->setText(QStringLiteral("s2"));
        QCOMPARE(object->getName(), QStringLiteral("s1"));
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            grid->slotNew();
        }
        // A QPointer turns null when its object is deleted, so the deletion can be checked after
        // slotCancel; a plain pointer would dangle. The first object was applied earlier, so
        // Cancel leaves it in place and only the second goes.
        QPointer<MVCModel> made = grid->getModel(1);
        QVERIFY(made);
        grid->slotCancel();
        QVERIFY(made.isNull());
        QCOMPARE(object->getName(), QStringLiteral("s1"));
    }

    void sequenceDialog()
    {
        TSModel model;
        PMSequence* sequence = model.getNewSequence();
        sequence->setName(QStringLiteral("s1"));
        sequence->setAnnotation(QStringLiteral("\tnote\n"));
        // Set so that the last check can show that OK carries an option nobody touched through
        // unchanged.
        sequence->setCreateSQLDrop(true);
        QVERIFY(!open<PMPropSequence>(sequence, false, [](PMPropSequence* page) {
            QCOMPARE(page->windowTitle(), QStringLiteral("Sequence (s1)"));
            QCOMPARE(titles(page->getTabWidget()),
                QStringList({"General", "Preview", "Options", "Notes", "Rules", "Used By"}));
        }));
        QCOMPARE(sequence->getAnnotation(), QStringLiteral("\tnote\n"));
        QVERIFY(open<PMPropSequence>(sequence, true));
        QCOMPARE(sequence->getAnnotation(), QStringLiteral("note"));
        QVERIFY(sequence->getIsCreateSQLDrop());
    }

    // Covers three stages: the page shows stored texts with their blanks, Cancel drops a type
    // picked in the box, and OK stores the picked type and trims all five texts.
    void ruleDialog()
    {
        TSModel model;
        PMRule* rule = model.getNewRule();
        rule->setName(QStringLiteral(" r1 "));
        rule->setCode(QStringLiteral(" R1"));
        rule->setComment(QStringLiteral("\ncomment\n"));
        rule->setRuleType(PMRule::ruleTypeFormula);
        rule->setExpressionServer(QStringLiteral(" a > 0 "));
        rule->setExpressionClient(QStringLiteral(" b "));
        QVERIFY(!open<PMPropRule>(rule, false, [](PMPropRule* page) {
            QCOMPARE(
                titles(page->getTabWidget()), QStringList({"General", "Expression", "Notes", "Used By"}));
            QCOMPARE(page->getGeneral()->getTypeBox()->currentText(), QStringLiteral("Formula"));
            QCOMPARE(page->getGeneral()->getTypeBox()->count(), 6);
            QCOMPARE(page->getExpressions()->getText(0), QStringLiteral(" a > 0 "));
            // Moves the box away from "Formula" just before Cancel; without a real change the
            // check that the type is kept would prove nothing.
            page->getGeneral()->getTypeBox()->setCurrentIndex(5);
        }));
        QCOMPARE(rule->getRuleType(), PMRule::ruleTypeFormula);
        QVERIFY(open<PMPropRule>(rule, true, [](PMPropRule* page) {
            // The identifier is shown, not edited.
            QVERIFY(qobject_cast<QLabel*>(page->getGeneral()->getOIDLabel()));
            // Entry 4 of the box must come back as ruleTypeRequirement, so the order of the
            // entries matters as well as their names.
            page->getGeneral()->getTypeBox()->setCurrentIndex(4);
        }));
        QCOMPARE(rule->getName(), QStringLiteral("r1"));
        QCOMPARE(rule->getCode(), QStringLiteral("R1"));
        QCOMPARE(rule->getComment(), QStringLiteral("comment"));
        QCOMPARE(rule->getRuleType(), PMRule::ruleTypeRequirement);
        QCOMPARE(rule->getExpressionServer(), QStringLiteral("a > 0"));
        QCOMPARE(rule->getExpressionClient(), QStringLiteral("b"));
    }

    // A type outside the six names, as a file may carry it, survives OK untouched.
    void ruleTypeOutsideNamesIsKept()
    {
        TSModel model;
        PMRule* rule = model.getNewRule();
        // The box has six entries, 0 to 5, so none stands for 9. An apply that simply stored the
        // box's current entry would lose the value.
        rule->setRuleType(PMRule::enumRuleTypes(9));
        QVERIFY(open<PMPropRule>(rule, true));
        QCOMPARE(int(rule->getRuleType()), 9);
    }

    // Unlike the dialog, this grid shows the type as a number: a formula rule reads "3". Edits to
    // it reach the rule only through slotApply.
    void rulesGridTypeColumn()
    {
        TSModel model;
        PMRule* rule = model.getNewRule();
        rule->setName(QStringLiteral("r1"));
        rule->setRuleType(PMRule::ruleTypeFormula);
        PMPropRules grid(&model);
        QCOMPARE(grid.getTable()->rowCount(), 1);
        QCOMPARE(grid.getTable()->item(0, 2)->text(), QStringLiteral("3"));
        // The grid is never shown, so isVisible() would be false for its button; isVisibleTo()
        // asks whether it would appear if the grid were shown.
        QVERIFY(grid.findChild<QPushButton*>()->isVisibleTo(&grid));
        // Text that is not a number is stored as type 0, replacing the 3 that was there, rather
        // than being refused.
        grid.getTable()->item(0, 2)->setText(QStringLiteral("x"));
        grid.slotApply();
        QCOMPARE(int(rule->getRuleType()), 0);
        // Blanks around a number are ignored: " 5 " becomes 5, but the rule stays at 0 until the
        // page is applied.
        grid.getTable()->item(0, 2)->setText(QStringLiteral(" 5 "));
        QCOMPARE(int(rule->getRuleType()), 0);
        grid.slotApply();
        QCOMPARE(int(rule->getRuleType()), 5);
    }

    void viewDialogTabs()
    {
        TSModel model;
        PMView* view = model.getNewView(QPoint(10, 10));
        view->setName(QStringLiteral("v1"));
        // Tab numbers used elsewhere rest on this order: Definition is 3 and Options is 5.
        open<PMPropView>(view, false, [](PMPropView* page) {
            QCOMPARE(page->windowTitle(), QStringLiteral("View (v1)"));
            QCOMPARE(titles(page->getTabWidget()),
                QStringList({"General", "Tables", "Columns", "Definition", "Preview", "Options", "Notes",
                    "Rules", "Fill", "Line", "Font", "Used By"}));
        });
    }

    // With Parse on, the definition decides the columns over the edited list; with it off, the
    // lists stay as edited. Ticking Parse takes effect from the next apply.
    void viewParseOrder()
    {
        TSModel model;
        PMView* view = model.getNewView(QPoint(10, 10));
        view->setParse(false);
        view->setDef(QStringLiteral("select a, b from t"));
        // The column "x" is not in the definition on purpose: afterwards "x" means that the edited
        // list won, and "a", "b" that the definition was parsed.
        view->setColumns({QStringLiteral("x")});
        // Parse was off when this dialog opened, so this OK stores the tick but still keeps the
        // column "x".
        QVERIFY(open<PMPropView>(
            view, true, [](PMPropView* page) { page->getOptionsPage()->getParse()->setChecked(true); }));
        QVERIFY(view->getParse());
        QCOMPARE(view->getColumns(), QStringList({"x"}));
        // Nothing is edited this time. Parse is now on from the start, so OK reads "select a, b
        // from t" and replaces both lists: columns a and b, table t.
        QVERIFY(open<PMPropView>(view, true));
        QCOMPARE(view->getColumns(), QStringList({"a", "b"}));
        QCOMPARE(view->getTables(), QStringList({"t"}));
        QVERIFY(open<PMPropView>(view, true, [](PMPropView* page) {
            page->getOptionsPage()->getParse()->setChecked(false);
            page->getOptionsPage()->getCreate()->setChecked(false);
        }));
        QVERIFY(!view->getParse());
        QVERIFY(!view->getIsCreateSQLCreate());
    }
};

VT_TEST_MAIN(TestPMPropObjects)
#include "tst_pmpropobjects.moc"
