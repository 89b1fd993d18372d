/*
 * Supplies the common frame of an object's property dialog: window title, tab widget and a set of
 * ready-made tabs. The constructor leaves the tab widget empty, and the order in which the doAdd
 * methods are called is the order of the tabs. Each ready-made page gets the tab widget as its
 * parent and is returned for further use. Only the notes page is remembered here, for the two
 * getters at the end.
 */
#include "PMPropObjectPage.h"

#include "FGWTextEdit.h"
#include "MVCModel.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"

#include <QGridLayout>
#include <QIcon>
#include <QTabWidget>
#include <QVBoxLayout>

PMPropObjectPage::PMPropObjectPage(MVCModel* object, const QString& kind, QWidget* parent, bool gridLayout)
    : FGWPropWidget(parent)
    , pobject(object)
{
    setWindowIcon(QIcon(object->getIcon()));
    // Kind "Domain" and name "Money" give "Domain (Money)". The title is set once, so a later
    // rename does not change it.
    setWindowTitle(kind + QStringLiteral(" (") + object->getName() + QStringLiteral(")"));
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // Every tab title shows: the dialog is as wide as its titles.
    tabs->setUsesScrollButtons(false);
    setMinimumSize(560, 480);
    // The grid variant has no margins, so the tabs reach the dialog's edge; the other keeps the
    // default margins.
    if (gridLayout) {
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tabs, 0, 0);
    } else {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs);
    }
}

void PMPropObjectPage::doAddTab(QWidget* page, const QString& title)
{
    tabs->addTab(page, title);
}

MVCPropName* PMPropObjectPage::doAddGeneralTab()
{
    auto* page = new MVCPropName(pobject, tabs);
    doAddTab(page, tr("General"));
    return page;
}

PMPropObjectPreview* PMPropObjectPage::doAddPreviewTab(bool withDrop)
{
    auto* page = new PMPropObjectPreview(pobject, tabs, withDrop);
    doAddTab(page, tr("Preview"));
    return page;
}

FGWTextEdit* PMPropObjectPage::doAddNotesTab(const QString& description, const QString& annotation)
{
    notes = new FGWTextEdit(tabs);
    // The description must be added first: the getters below read it as text 0 and the annotation
    // as text 1.
    notes->doAddText(tr("Description"), description);
    notes->doAddText(tr("Annotation"), annotation);
    notes->setCurrentText(0);
    doAddTab(notes, tr("Notes"));
    return notes;
}

PMPropRulesUsed* PMPropObjectPage::doAddRulesTab(PMModel* model)
{
    auto* page = new PMPropRulesUsed(model, pobject, tabs);
    doAddTab(page, tr("Rules"));
    return page;
}

MVCPropModelViewList* PMPropObjectPage::doAddUsedByTab()
{
    auto* page = new MVCPropModelViewList(pobject->listUsedBy, tabs);
    doAddTab(page, tr("Used By"));
    return page;
}

QString PMPropObjectPage::getNotesDescription() const
{
    // Without a Notes tab the result is empty, just as for a cleared description, so a caller that
    // stores it should have added the tab.
    return notes ? notes->getText(0).trimmed() : QString();
}

QString PMPropObjectPage::getNotesAnnotation() const
{
    return notes ? notes->getText(1).trimmed() : QString();
}
