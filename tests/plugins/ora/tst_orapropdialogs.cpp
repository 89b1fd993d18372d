// The property dialog of an Oracle sequence: its four tabs, the options grid with its rows and
// tool tips, and what OK writes into the sequence (trimmed texts, emptied options, both flags);
// values that are no integers of up to 28 digits cannot be typed and are refused with a message.
// A trigger whose definition is typed from its timing on, without its name, is created under its
// name, as its dialog's Preview shows.
#include "FGWPropGrid.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "ORAPropSequence.h"
#include "ORAPropSequenceOptions.h"
#include "ORASequence.h"
#include "PMPropDefinition.h"
#include "PMPropObjectPreview.h"
#include "PMPropPreviewTab.h"
#include "PMPropPreviewTabs.h"
#include "PMPropRoutine.h"
#include "PMTrigger.h"
#include "SqlPlusScript.h"
#include "TextEditor.h"
#include "VtTest.h"
#include "pages/PagesFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QPushButton>
#include <QTabWidget>

class TestORAPropDialogs : public QObject
{
    Q_OBJECT

private slots:
    void tabs();
    void optionRows();
    void applyWritesTrimmedValues();
    void cancelLeavesSequence();
    void valuesAreIntegers();
    void widthsKept();
    void triggerTypedWithoutName_data();
    void triggerTypedWithoutName();
};

void TestORAPropDialogs::tabs()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setName("HR.S");
    std::unique_ptr<QWidget> widget(s->getPropertiesWidget(nullptr));
    auto* dialog = qobject_cast<ORAPropSequence*>(widget.get());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Sequence (HR.S)"));
    QTabWidget* tabs = dialog->getTabWidget();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, QStringList({"General", "Preview", "Options", "Used By"}));
}

void TestORAPropDialogs::optionRows()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setInc("5");
    s->setCache("20");
    s->setOrder(true);
    ORAPropSequenceOptions page(s);
    FGWPropGrid* grid = page.getGrid();
    QCOMPARE(grid->rowCount(), 7);
    QStringList labels;
    for (int r = 0; r < grid->rowCount(); ++r)
        labels << grid->item(r, 0)->text();
    QCOMPARE(labels,
        QStringList({"Inc By", "Min Value", "Max Value", "Start Value", "Cache Amount", "Cycle", "Order"}));
    QCOMPARE(page.getField(ORAPropSequenceOptions::rowInc)->text(), QString("5"));
    QCOMPARE(page.getField(ORAPropSequenceOptions::rowCache)->text(), QString("20"));
    QVERIFY(!page.getField(ORAPropSequenceOptions::rowCycle));
    QVERIFY(!page.getCycle()->isChecked());
    QVERIFY(page.getOrder()->isChecked());
    QCOMPARE(grid->item(ORAPropSequenceOptions::rowOrder, 0)->toolTip(), QString("order values"));
    QCOMPARE(grid->item(ORAPropSequenceOptions::rowCache, 0)->toolTip(),
        QString("preallocated values; default and minimum value is 1"));
}

void TestORAPropDialogs::applyWritesTrimmedValues()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setName("S");
    s->setMin("1");
    s->setMax("99");
    ORAPropSequence dialog(s);
    ORAPropSequenceOptions* page = dialog.getOptionsPage();
    page->getField(ORAPropSequenceOptions::rowInc)->setText("  10 ");
    page->getField(ORAPropSequenceOptions::rowMin)->setText("");
    page->getField(ORAPropSequenceOptions::rowStart)->setText("\t100");
    page->getCycle()->setChecked(true);
    // Nothing reaches the sequence before OK.
    QCOMPARE(s->getInc(), QString());
    QVERIFY(!s->getCycle());
    dialog.slotApply();
    QCOMPARE(s->getInc(), QString("10"));
    QCOMPARE(s->getMin(), QString());
    QCOMPARE(s->getMax(), QString("99"));
    QCOMPARE(s->getStart(), QString("100"));
    QVERIFY(s->getCycle());
    QVERIFY(!s->getOrder());
    QCOMPARE(s->getSQLCreate(false),
        QString("CREATE SEQUENCE S\n MAXVALUE 99\n START WITH 100\n INCREMENT BY 10\n CYCLE;\n"));
}

void TestORAPropDialogs::cancelLeavesSequence()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setInc("3");
    {
        ORAPropSequence dialog(s);
        dialog.getOptionsPage()->getField(ORAPropSequenceOptions::rowInc)->setText("4");
        dialog.getOptionsPage()->getOrder()->setChecked(true);
    }
    QCOMPARE(s->getInc(), QString("3"));
    QVERIFY(!s->getOrder());
}

// Oracle's sequence values are integers of up to 28 digits: typing anything else is refused by
// the field, and a text that reaches the field another way is not taken, with a message.
void TestORAPropDialogs::valuesAreIntegers()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setName("S");
    s->setInc("1");
    s->setCache("abc");
    ORAPropSequence dialog(s);
    ORAPropSequenceOptions* page = dialog.getOptionsPage();
    QLineEdit* max = page->getField(ORAPropSequenceOptions::rowMax);
    max->clear();
    QTest::keyClicks(max, "9999999999999999999999999999");
    QCOMPARE(max->text(), QString("9999999999999999999999999999"));
    // A 29th digit, a letter or a point cannot be typed.
    QTest::keyClicks(max, "9x.");
    QCOMPARE(max->text(), QString("9999999999999999999999999999"));
    QLineEdit* min = page->getField(ORAPropSequenceOptions::rowMin);
    QTest::keyClicks(min, "-12e");
    QCOMPARE(min->text(), QString("-12"));
    page->getField(ORAPropSequenceOptions::rowInc)->setText("1 NOCACHE");
    ModalSeam::ScriptedAnswers answers;
    dialog.slotApply();
    QCOMPARE(s->getMax(), QString("9999999999999999999999999999"));
    QCOMPARE(s->getMin(), QString("-12"));
    // Refused: the sequence keeps its value, and so does the cache text that a file brought.
    QCOMPARE(s->getInc(), QString("1"));
    QCOMPARE(s->getCache(), QString("abc"));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).icon, QMessageBox::Warning);
    QVERIFY(answers.requests().at(0).text.contains("Inc By: 1 NOCACHE"));
    QVERIFY(answers.requests().at(0).text.contains("Cache Amount: abc"));
    QCOMPARE(s->getSQLCreate(false),
        QString(
            "CREATE SEQUENCE S\n MINVALUE -12\n MAXVALUE 9999999999999999999999999999\n INCREMENT BY 1;\n"));
}

// The widths a dialog's grid closes with are stored under the page's class and are those the next
// dialog opens with.
void TestORAPropDialogs::widthsKept()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    const QString key = FGWPropGrid::getWidthKey("ORAPropSequenceOptions", 0);
    QVERIFY(!QSettings().contains(key));
    int first = 0;
    {
        ORAPropSequence dialog(s);
        FGWPropGrid* grid = dialog.getOptionsPage()->getGrid();
        grid->doRestoreWidths();
        first = grid->columnWidth(0);
        grid->setColumnWidth(0, first + 23);
        grid->setColumnWidth(1, 199);
    }
    QCOMPARE(QSettings().value(key).toInt(), first + 23);
    QCOMPARE(QSettings().value(FGWPropGrid::getWidthKey("ORAPropSequenceOptions", 1)).toInt(), 199);
    ORAPropSequence again(s);
    FGWPropGrid* grid = again.getOptionsPage()->getGrid();
    grid->doRestoreWidths();
    QCOMPARE(grid->columnWidth(0), first + 23);
    QCOMPARE(grid->columnWidth(1), 199);
}

void TestORAPropDialogs::triggerTypedWithoutName_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("script");
    // CREATE [OR REPLACE] TRIGGER [schema.]trigger {BEFORE | AFTER | INSTEAD OF | FOR} ...
    QTest::newRow("after") << "AFTER DELETE ON EMP\nFOR EACH ROW\nBEGIN\n  NULL;\nEND;"
                           << "CREATE OR REPLACE TRIGGER HR.TRG_EMP AFTER DELETE ON EMP\nFOR EACH ROW\nBEGIN\n  "
                              "NULL;\nEND;\n/\n";
    QTest::newRow("before, in lower case, after a comment")
        << "-- stamps\nbefore insert on emp for each row begin :new.id := 1; end;"
        << "CREATE OR REPLACE TRIGGER HR.TRG_EMP before insert on emp for each row begin :new.id := 1; end;\n/\n";
    QTest::newRow("instead of") << "INSTEAD OF INSERT ON EMP_VIEW BEGIN NULL; END;"
                                << "CREATE OR REPLACE TRIGGER HR.TRG_EMP INSTEAD OF INSERT ON EMP_VIEW BEGIN NULL; "
                                   "END;\n/\n";
    QTest::newRow("compound") << "FOR UPDATE ON EMP COMPOUND TRIGGER\n  AFTER STATEMENT IS BEGIN NULL; END AFTER "
                                 "STATEMENT;\nEND;"
                              << "CREATE OR REPLACE TRIGGER HR.TRG_EMP FOR UPDATE ON EMP COMPOUND TRIGGER\n  AFTER "
                                 "STATEMENT IS BEGIN NULL; END AFTER STATEMENT;\nEND;\n/\n";
    QTest::newRow("with another name") << "OLD_NAME AFTER DELETE ON EMP BEGIN NULL; END;"
                                       << "CREATE OR REPLACE TRIGGER HR.TRG_EMP AFTER DELETE ON EMP BEGIN NULL; "
                                          "END;\n/\n";
}

// The definition typed in the trigger's dialog: the Preview shows the unit that OK then gives the
// script, which SQL*Plus reads as one PL/SQL unit that creates the trigger under its name.
void TestORAPropDialogs::triggerTypedWithoutName()
{
    QFETCH(QString, definition);
    QFETCH(QString, script);
    ORAModel model(nullptr);
    PMTrigger* trigger = model.getNewTrigger();
    trigger->setName("HR.TRG_EMP");
    QString preview;
    QVERIFY(pages::open<PMPropRoutine>(trigger, true, [&](PMPropRoutine* page) {
        QVERIFY(page);
        page->getDefinitionPage()->getEditor()->setText(definition);
        auto* shown = page->findChild<PMPropObjectPreview*>();
        QVERIFY(shown);
        page->getTabWidget()->setCurrentWidget(shown);
        shown->getTabs()->getRefreshButton()->click();
        preview = shown->getTabs()->getTab(0)->getAutoText();
    }));
    QCOMPARE(preview, script);
    QCOMPARE(trigger->getSQLCreate(false), script);
    const sqlplus::Script read = sqlplus::split(script);
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
    QCOMPARE(read.statements.size(), 1);
}

VT_TEST_MAIN(TestORAPropDialogs)
#include "tst_orapropdialogs.moc"
