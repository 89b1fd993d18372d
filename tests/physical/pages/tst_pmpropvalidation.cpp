// The model's validation page: the rules with their severities, the level box that replaces them
// by a level's presets, and the modified mark that every change sets.
#include "FGWProperties.h"
#include "FGWProperty.h"
#include "PMPropModel.h"
#include "PMPropValidation.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QString severity(TSModel& model, const char* rule)
{
    return model.getValidationPropertyValue(QString::fromLatin1(rule));
}

// A model as the workspace makes it: the level-2 presets, not modified.
void prepare(TSModel& model)
{
    // The list is emptied before the presets are loaded, and the flag is cleared last, so whatever
    // a test later reads from getModified() comes from its own steps and not from this setup.
    model.doClearValidationList();
    model.getValidations(MVCModel::validationLevelHigh);
    model.setModified(false);
}

} // namespace

class TestPMPropValidation : public QObject
{
    Q_OBJECT

private slots:
    void opensOnEmptyLevelWithCurrentRules()
    {
        // The page works on a pointer to the model, so the model is declared first and destroyed
        // last.
        TSModel model;
        prepare(model);
        PMPropValidation page(&model);
        QCOMPARE(page.getLevelBox()->count(), 4);
        QCOMPARE(page.getLevelBox()->currentText(), QString());
        QCOMPARE(page.getLevelBox()->itemText(3), QStringLiteral("High"));
        QCOMPARE(page.getRuleGrid()->count(), 112);
        QCOMPARE(page.getRuleGrid()->getTable()->item(0, 0)->text(), QStringLiteral("Model name missing"));
        auto* box = qobject_cast<QComboBox*>(page.getRuleGrid()->getTable()->cellWidget(0, 1));
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("Error"));
        QCOMPARE(severity(model, "View comment missing"), QStringLiteral("Information"));
        // Building the page and filling its grid must not count as an edit.
        QVERIFY(!model.getModified());
    }

    // The model dialog has the validation page fourth, then the rules, then the sequences and
    // procedures where the dialect has them, before the domains.
    void modelDialogTabs()
    {
        TSModel model;
        PMPropModel page(&model, nullptr);
        QStringList titles;
        for (int i = 0; i < page.getTabWidget()->count(); ++i)
            titles << page.getTabWidget()->tabText(i);
        QStringList expected{"General", "Grammar", "Notes", "Validation", "Rules"};
        if (model.getSupportsSequences())
            expected << "Sequences";
        if (model.getSupportsProcedures())
            expected << "Procedures";
        expected << "Domains";
        // Only the leading tabs are compared, so more may follow Domains; a missing tab shortens
        // or shifts the list and fails.
        QCOMPARE(titles.mid(0, expected.size()), expected);
        QVERIFY(qobject_cast<PMPropValidation*>(page.getTabWidget()->widget(3)));
    }

    // Two rules are needed to tell the rows apart: "empty" and Low both end with Information for
    // the model name, but only Low blanks the view comment.
    void levelReplacesRules_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<QString>("viewComment");
        QTest::addColumn<bool>("modified");
        QTest::newRow("empty") << 0 << "Information"
                               << "Information" << false;
        QTest::newRow("Low") << 1 << "Information"
                             << "" << true;
        QTest::newRow("Medium") << 2 << "Warning"
                                << "" << true;
        QTest::newRow("High") << 3 << "Error"
                              << "Information" << true;
    }

    void levelReplacesRules()
    {
        QFETCH(int, index);
        QFETCH(QString, modelName);
        QFETCH(QString, viewComment);
        QFETCH(bool, modified);
        TSModel model;
        prepare(model);
        // Information differs from the High preset, Error, so the High row proves a real
        // replacement and the empty row proves that the edit survives.
        model.setValidationPropertyValue(QStringLiteral("Model name missing"), QStringLiteral("Information"));
        model.setModified(false);
        PMPropValidation page(&model);
        page.getLevelBox()->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // sends it itself.
        emit page.getLevelBox()->activated(index);
        QCOMPARE(severity(model, "Model name missing"), modelName);
        QCOMPARE(severity(model, "View comment missing"), viewComment);
        // A level replaces the severities in place: a list that was appended to would exceed 112.
        QCOMPARE(int(model.getValidationList()->size()), 112);
        QCOMPARE(page.getRuleGrid()->count(), 112);
        QCOMPARE(model.getModified(), modified);
    }

    void lowSilencesViewsSequencesAndRules()
    {
        TSModel model;
        prepare(model);
        PMPropValidation page(&model);
        page.slotLevelChanged(QStringLiteral("Low"));
        int silent = 0;
        for (FGWProperty* p : *model.getValidationList()) {
            const QString name = p->getName();
            if (name.startsWith(QLatin1String("View ")) || name.startsWith(QLatin1String("Sequence "))
                || name.startsWith(QLatin1String("Rule "))) {
                QCOMPARE(p->getValue(), QString());
                ++silent;
            }
        }
        // Without this count the loop would also pass if no name matched a prefix.
        QCOMPARE(silent, 21);
        // Case matters: a lower-case word is no level.
        page.slotLevelChanged(QStringLiteral("high"));
        // Low left this severity empty; had "high" been accepted, it would read Information again.
        QCOMPARE(severity(model, "View comment missing"), QString());
    }

    // A severity changed in the grid is in the model at once and marks it modified; applying
    // writes nothing further.
    void severityEditMarksModified()
    {
        TSModel model;
        prepare(model);
        PMPropValidation page(&model);
        QVERIFY(page.getRuleGrid()->setValue(0, QStringLiteral("Warning")));
        QCOMPARE(severity(model, "Model name missing"), QStringLiteral("Warning"));
        QVERIFY(model.getModified());
        // Cleared so the last check covers three steps at once: the refused value, the repeated
        // value and the apply must all leave the flag alone.
        model.setModified(false);
        QVERIFY(!page.getRuleGrid()->setValue(0, QStringLiteral("Fatal")));
        QVERIFY(page.getRuleGrid()->setValue(0, QStringLiteral("Warning"))); // unchanged
        page.slotApply();
        QVERIFY(!model.getModified());
        QCOMPARE(severity(model, "Model name missing"), QStringLiteral("Warning"));
    }
};

VT_TEST_MAIN(TestPMPropValidation)
#include "tst_pmpropvalidation.moc"
