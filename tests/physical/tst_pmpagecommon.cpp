// What every object page shares: the tabbed frame with its common tabs, the Preview page with its
// automatic and manual texts, the Options page with its kept column widths, the Rules tab.
#include "FGWPropDialog.h"
#include "FGWPropGrid.h"
#include "FGWTabDialog.h"
#include "FGWTextEdit.h"
#include "MVCObjectSelect.h"
#include "MVCPropModelViewList.h"
#include "ModalSeam.h"
#include "PMDomain.h"
#include "PMPropObjectOptions.h"
#include "PMPropObjectPage.h"
#include "PMPropObjectPreview.h"
#include "PMPropPreviewTab.h"
#include "PMPropPreviewTabs.h"
#include "PMPropRulesUsed.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "TSModel.h"
#include "TextEditor.h"
#include "PagesFixture.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Name and type are filled in so that the generated scripts have something to show; tests look for
// the name in them after a rename.
PMDomain* domain(TSModel& model, const QString& name)
{
    PMDomain* d = model.getNewDomain();
    d->setName(name);
    d->setDataType(QStringLiteral("INTEGER"));
    return d;
}

// The rule type is left as the model gives it, and the Rules tab test expects that to be
// ruleTypeDefinition.
PMRule* rule(TSModel& model, const QString& name)
{
    PMRule* r = model.getNewRule();
    r->setName(name);
    return r;
}

} // namespace

using namespace pagesfixture;

class TestPageCommon : public QObject
{
    Q_OBJECT
private slots:
    void init() { vttest::freshHome(); }

    void frameHasTitleIconAndCommonTabs()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        d->setDescription("old");
        // A plain model object is enough as the user, since the Used By tab only needs the link.
        auto* column = new MVCModel(&model);
        // The two calls record the two directions of the link separately, so both are needed to
        // keep them in step.
        column->doUsesAdd(d);
        d->doUsedByAdd(column);
        PMPropObjectPage page(d, "Domain", nullptr);
        QCOMPARE(page.windowTitle(), QString("Domain (money)"));
        QVERIFY(!page.windowIcon().isNull());
        page.doAddGeneralTab();
        page.doAddPreviewTab(true);
        // The tab takes the texts it is given and not the object's own: the domain's description
        // is "old", yet the tab answers "described", with the blanks and the line end cut off.
        FGWTextEdit* notes = page.doAddNotesTab("  described \n", "annotated");
        page.doAddRulesTab(&model);
        MVCPropModelViewList* users = page.doAddUsedByTab();
        // The tabs stand in the order of the calls above; the page does not sort them.
        QStringList titles;
        for (int i = 0; i < page.getTabWidget()->count(); ++i)
            titles << page.getTabWidget()->tabText(i);
        QCOMPARE(titles, QStringList({"General", "Preview", "Notes", "Rules", "Used By"}));
        QCOMPARE(notes->getCurrentText(), 0);
        QCOMPARE(page.getNotesDescription(), QString("described"));
        QCOMPARE(page.getNotesAnnotation(), QString("annotated"));
        QCOMPARE(users->count(), 1);
    }

    // Stored manual text with the manual flag off: the page shows the generated text read-only;
    // an untouched tab writes the stored text back unchanged.
    void previewShowsGeneratedTextUntilManual()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        // The two scripts cover both cases at once: create has a stored text with its flag off,
        // drop has one with its flag on.
        d->setCreateSQLCreateManual(QString("CREATE DOMAIN money AS MONEY;"));
        d->setCreateSQLDropManual(QString("-- drop by hand"));
        d->setIsCreateSQLDropManual(true);
        // The last argument asks for the drop script too, which makes tab 0 Create and tab 1 Drop.
        auto* page = new PMPropObjectPreview(d, nullptr, true);
        QCOMPARE(page->getTabs()->getTabWidget()->count(), 2);
        QCOMPARE(page->getTabs()->getTabWidget()->tabPosition(), QTabWidget::South);
        PMPropPreviewTab* create = page->getTabs()->getTab(0);
        PMPropPreviewTab* drop = page->getTabs()->getTab(1);
        // The stored text would say AS MONEY. Comparing with the generated script proves that the
        // flag, and not the presence of a text, decides what is shown.
        QCOMPARE(create->getEditor()->text(), d->getSQLCreate(false));
        QVERIFY(create->getEditor()->isReadOnly());
        QCOMPARE(drop->getEditor()->text(), QString("-- drop by hand"));
        QVERIFY(!drop->getEditor()->isReadOnly());
        // Accepted without any edit, so whatever changes below would come from apply alone.
        QVERIFY(runDialog(page, true));
        QCOMPARE(d->getIsCreateSQLCreateManual(), false);
        QCOMPARE(d->getCreateSQLCreateManual(), QString("CREATE DOMAIN money AS MONEY;"));
        QCOMPARE(d->getIsCreateSQLDropManual(), true);
        QCOMPARE(d->getCreateSQLDropManual(), QString("-- drop by hand"));
    }

    // Typed text survives switching manual mode off and on, and is written even when off.
    void previewKeepsTypedTextAcrossSwitches()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        PMPropObjectPreview page(d, nullptr, true);
        PMPropPreviewTab* tab = page.getTabs()->getTab(0);
        const QString generated = d->getSQLCreate(false);
        // click() toggles the box and also sends the clicked signal on which the texts are
        // switched; setChecked would only toggle it.
        tab->getManualBox()->click();
        QVERIFY(!tab->getEditor()->isReadOnly());
        // Nothing was stored, so manual mode starts empty and not with a copy of the generated
        // script.
        QCOMPARE(tab->getEditor()->text(), QString());
        tab->getEditor()->setText("CREATE DOMAIN by_hand;");
        // Going back puts the typed text aside in the tab, from where getManualText returns it
        // while the editor shows the generated one.
        tab->getManualBox()->click();
        QCOMPARE(tab->getEditor()->text(), generated);
        QVERIFY(tab->getEditor()->isReadOnly());
        QCOMPARE(tab->getManualText(), QString("CREATE DOMAIN by_hand;"));
        QCOMPARE(tab->getAutoText(), generated);
        tab->getManualBox()->click();
        QCOMPARE(tab->getEditor()->text(), QString("CREATE DOMAIN by_hand;"));
        // The fourth click leaves manual mode off, so apply has to write the text together with a
        // flag of false.
        tab->getManualBox()->click();
        page.slotApply();
        QCOMPARE(d->getIsCreateSQLCreateManual(), false);
        QCOMPARE(d->getCreateSQLCreateManual(), QString("CREATE DOMAIN by_hand;"));
        // setManual does not switch the text; only a click does.
        tab->setManual(true);
        QCOMPARE(tab->getEditor()->text(), generated);
    }

    void previewRefreshLeavesManualTextAlone()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        PMPropObjectPreview page(d, nullptr, true);
        PMPropPreviewTab* tab = page.getTabs()->getTab(0);
        tab->getManualBox()->click();
        tab->getEditor()->setText("typed");
        // Renamed after the page was built, so the generated text it holds is out of date until
        // Refresh is pressed.
        d->setName("cash");
        page.getTabs()->getRefreshButton()->click();
        // Refresh renews the generated text behind the editor and does not touch what was typed;
        // switching manual mode off then shows the new script.
        QCOMPARE(tab->getEditor()->text(), QString("typed"));
        QVERIFY(tab->getAutoText().contains("cash"));
        tab->getManualBox()->click();
        QCOMPARE(tab->getEditor()->text(), d->getSQLCreate(false));
        // The drop tab was never in manual mode, so its editor shows the new name without a
        // further click.
        QVERIFY(page.getTabs()->getTab(1)->getEditor()->text().contains("cash"));
    }

    // A column's Preview has the Create tab only; applying leaves the drop state alone.
    void previewWithoutDropWritesCreateOnly()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        // Stored beforehand, so that an apply which also wrote an empty drop text would be
        // noticed.
        d->setCreateSQLDropManual("kept");
        PMPropObjectPreview page(d, nullptr, false);
        QCOMPARE(page.getTabs()->getTabWidget()->count(), 1);
        QCOMPARE(page.getTabs()->getTabWidget()->tabText(0), QString("Create"));
        page.getTabs()->getTab(0)->getManualBox()->click();
        page.getTabs()->getTab(0)->getEditor()->setText("by hand");
        page.slotApply();
        QCOMPARE(d->getIsCreateSQLCreateManual(), true);
        QCOMPARE(d->getCreateSQLCreateManual(), QString("by hand"));
        QCOMPARE(d->getIsCreateSQLDropManual(), false);
        QCOMPARE(d->getCreateSQLDropManual(), QString("kept"));
    }

    void cancelLeavesScriptStateAsItWas()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        d->setCreateSQLCreateManual("stored");
        auto* page = new PMPropObjectPage(d, "Domain", nullptr);
        page->doAddPreviewTab(true);
        // The options page gets the tab widget as its parent, so Qt deletes it together with the
        // frame.
        auto* options = new PMPropDomainOptions(d, page->getTabWidget());
        page->doAddTab(options, "Options");
        QVERIFY(!runDialog(page, false, [](QDialog* dialog) {
            auto* p = dialog->findChild<PMPropObjectPreview*>();
            p->getTabs()->getTab(0)->getManualBox()->click();
            p->getTabs()->getTab(0)->getEditor()->setText("changed");
            // The box starts checked, so clearing it is a real change that the reject has to throw
            // away, like the manual text.
            dialog->findChild<PMPropDomainOptions*>()->getCreateBox()->setChecked(false);
        }));
        QCOMPARE(d->getIsCreateSQLCreate(), true);
        QCOMPARE(d->getIsCreateSQLCreateManual(), false);
        QCOMPARE(d->getCreateSQLCreateManual(), QString("stored"));
    }

    void optionsWriteBothFlags_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("drop");
        // All four combinations are run, so a mix-up of the two flags shows in the rows where they
        // differ.
        QTest::newRow("both") << true << true;
        QTest::newRow("create only") << true << false;
        QTest::newRow("drop only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void optionsWriteBothFlags()
    {
        QFETCH(bool, create);
        QFETCH(bool, drop);
        TSModel model;
        PMSequence* s = model.getNewSequence();
        // Both flags start as the opposite of what the row asks for, so a page that failed to
        // write one of them could not pass by luck.
        s->setCreateSQLCreate(!create);
        s->setCreateSQLDrop(!drop);
        PMPropSequenceOptions page(s, nullptr);
        QCOMPARE(page.getGrid()->item(0, 0)->text(), QString("Create SQL - Include Create"));
        QCOMPARE(page.getGrid()->item(1, 0)->text(), QString("Create SQL - Include Drop"));
        QCOMPARE(page.getGrid()->horizontalHeaderItem(1)->text(), QString("Value"));
        QCOMPARE(page.getCreateBox()->toolTip(), QString("Include CREATE statement when generating create script."));
        QCOMPARE(page.getCreateBox()->isChecked(), !create);
        page.getCreateBox()->setChecked(create);
        page.getDropBox()->setChecked(drop);
        page.slotApply();
        QCOMPARE(s->getIsCreateSQLCreate(), create);
        QCOMPARE(s->getIsCreateSQLDrop(), drop);
    }

    // The domain's and the sequence's Options pages keep separate widths, also after Cancel.
    void optionsKeepWidthsPerClass()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        PMSequence* s = model.getNewSequence();
        QVERIFY(!runDialog(new PMPropDomainOptions(d, nullptr), false, [](QDialog* dialog) {
            // Shown before the width is set, so that laying out the columns on show cannot replace
            // the 211 afterwards.
            dialog->show();
            dialog->findChild<FGWPropGrid*>()->setColumnWidth(0, 211);
        }));
        // The key holds the class name and the column number, which is what keeps the two pages
        // apart. The dialog was rejected, so the width is saved whatever the outcome.
        QCOMPARE(QSettings().value("/Farrowgate/PMPropDomainOptions/Col0/Width").toInt(), 211);
        PMPropSequenceOptions sequencePage(s, nullptr);
        sequencePage.show();
        // Only the difference from 211 is checked, because the default width depends on font and
        // style.
        QVERIFY(sequencePage.getGrid()->columnWidth(0) != 211);
        PMPropDomainOptions domainPage(d, nullptr);
        // The width is read after show, when the saved one must be in effect.
        domainPage.show();
        QCOMPARE(domainPage.getGrid()->columnWidth(0), 211);
    }

    void rulesTabListsUsedRules()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        PMPropRulesUsed page(&model, d, nullptr);
        QCOMPARE(page.getTable()->rowCount(), 0);
        QCOMPARE(page.getTable()->columnCount(), 3);
        QCOMPARE(page.getTable()->horizontalHeaderItem(1)->text(), QString("Name"));
        QCOMPARE(page.getTable()->horizontalHeaderItem(2)->text(), QString("Type"));
        QVERIFY(page.getButton(MVCPropTable::buttonUpRow)->isHidden());
        QVERIFY(page.getButton(MVCPropTable::buttonDownRow)->isHidden());

        // A model without rules: an empty selector, nothing linked.
        {
            // The scripted answers live only as long as this block, so each block has its own
            // queue and its own list of requests.
            ModalSeam::ScriptedAnswers answers;
            // Starts at -1, so the 0 expected below proves that the lambda ran and found an empty
            // selector.
            int offered = -1;
            answers.push(ModalSeam::Answer::accept(
                [&](QDialog* dialog) { offered = dialog->findChild<MVCObjectSelect*>()->count(); }));
            page.slotNew();
            QCOMPARE(offered, 0);
            QCOMPARE(answers.requests().first().title, QString("Selection..."));
            QCOMPARE(answers.requests().first().dialogClass, QString("FGWTabDialog"));
        }
        QCOMPARE(page.getTable()->rowCount(), 0);
    }

    void rulesTabLinksChosenRules()
    {
        TSModel model;
        PMDomain* d = domain(model, "money");
        PMRule* r1 = rule(model, "positive");
        rule(model, "unused");
        PMRule* r3 = rule(model, "rounded");
        PMPropRulesUsed page(&model, d, nullptr);
        {
            ModalSeam::ScriptedAnswers answers;
            // An entry is selected and the dialog then rejected: the selection alone must not link
            // anything.
            answers.push(ModalSeam::Answer::reject([](QDialog* dialog) {
                dialog->findChild<MVCObjectSelect*>()->setSelected(0, true);
            }));
            page.slotNew();
        }
        QVERIFY(d->listUses.empty());
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
                auto* select = dialog->findChild<MVCObjectSelect*>();
                // All rules of the model are offered, "unused" as well, not just those already
                // linked.
                QCOMPARE(select->count(), 3);
                // Selected in reverse on purpose. The links still come out in the order of the
                // list, "positive" before "rounded", as the comparison of whole lists below shows.
                select->setSelected(2, true);
                select->setSelected(0, true);
            }));
            page.slotNew();
        }
        // Linked when the page is applied.
        QVERIFY(d->listUses.empty());
        // The table already has both rows while the domain has no link; the two agree only after
        // apply.
        QCOMPARE(page.getTable()->rowCount(), 2);
        page.slotApply();
        QCOMPARE(d->getUses("PMRule"), std::list<MVCModel*>({r1, r3}));
        // Apply sets the other direction too, so the rule knows the domain as its user.
        QCOMPARE(r1->getUsedBy(), std::list<MVCModel*>({d}));
        QCOMPARE(page.getTable()->rowCount(), 2);
        QCOMPARE(page.getTable()->item(1, 1)->text(), QString("rounded"));
        // The type is shown as the number of its enum value, not as a word.
        QCOMPARE(page.getTable()->item(0, 2)->text(), QString::number(int(PMRule::ruleTypeDefinition)));

        // Editing a row changes the rule itself (when applied); a type that is no number gives 0.
        page.getTable()->item(0, 1)->setText("  strictly positive ");
        QCOMPARE(r1->getName(), QString("positive"));
        page.slotApply();
        QCOMPARE(r1->getName(), QString("strictly positive"));
        // The text is trimmed and read as a number, so " 4 " becomes the type with the value 4,
        // ruleTypeRequirement.
        page.getTable()->item(0, 2)->setText(" 4 ");
        page.slotApply();
        QCOMPARE(r1->getRuleType(), PMRule::ruleTypeRequirement);
        page.getTable()->item(0, 2)->setText("fact");
        page.slotApply();
        QCOMPARE(r1->getRuleType(), PMRule::enumRuleTypes(0));
        // A second page on the same domain reads its rows from the rules, which proves that the
        // new name is in the rule and not only in the first table.
        PMPropRulesUsed other(&model, d, nullptr);
        QCOMPARE(other.getTable()->item(0, 1)->text(), QString("strictly positive"));

        // Delete drops the link when applied; the rule stays in the model.
        page.getTable()->setCurrentCell(1, 1);
        page.slotDelete();
        QCOMPARE(d->getUses("PMRule").size(), size_t(2));
        page.slotApply();
        QCOMPARE(d->getUses("PMRule"), std::list<MVCModel*>({r1}));
        // Both directions of the link are gone, while the count below still finds all three rules.
        QVERIFY(r3->getUsedBy().empty());
        QCOMPARE(model.getModels(QString(), QString(), "PMRule", -1).size(), size_t(3));
    }
};

// This has to be followed by the moc output of the class above, since its Q_OBJECT stands in a
// source file and not in a header.
VT_TEST_MAIN(TestPageCommon)
#include "tst_pmpagecommon.moc"
