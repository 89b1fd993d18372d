/*
 * Assembles the tabs of a model's property dialog and passes apply on to them. The pages other
 * than the notes are given the model and look after their own fields, while the two notes texts
 * are loaded and stored here. Sequences and procedures are the only pages that may be absent;
 * their pointers then stay null, and slotApply tests for that.
 */
#include "PMPropModel.h"

#include "DPropWidgetBackground.h"
#include "FGWTextEdit.h"
#include "PMModel.h"
#include "PMPropDomains.h"
#include "PMPropModelDisplay.h"
#include "PMPropModelGeneral.h"
#include "PMPropModelGrammar.h"
#include "PMPropModelPreferences.h"
#include "PMPropObjectGrid.h"
#include "PMPropRules.h"
#include "PMPropValidation.h"

#include <QIcon>
#include <QTabWidget>
#include <QVBoxLayout>

PMPropModel::PMPropModel(PMModel* m, QWidget* parent)
    : FGWPropWidget(parent)
    , model(m)
{
    // The model is a plain pointer, used without a check here and in slotApply, so it must not be
    // null and must outlive the dialog.
    setWindowIcon(QIcon(model->getIcon()));
    setWindowTitle(tr("Physical Model (") + model->getName() + QStringLiteral(")"));
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setUsesScrollButtons(false);
    setMinimumSize(560, 460);
    layout->addWidget(tabs);

    general = new PMPropModelGeneral(model, tabs);
    grammar = new PMPropModelGrammar(model, tabs);
    notes = new FGWTextEdit(tabs);
    tabs->addTab(general, tr("General"));
    tabs->addTab(grammar, tr("Grammar"));
    tabs->addTab(notes, tr("Notes"));
    // The order of these two calls fixes the numbers slotApply reads back with: 0 is the
    // description, 1 the annotation.
    notes->doAddText(tr("Description"), model->getDescription());
    notes->doAddText(tr("Annotation"), model->getAnnotation());
    notes->setCurrentText(0);
    validation = new PMPropValidation(model, tabs);
    rules = new PMPropRules(model, tabs);
    tabs->addTab(validation, tr("Validation"));
    tabs->addTab(rules, tr("Rules"));
    if (model->getSupportsSequences()) {
        sequences = new PMPropSequences(model, tabs);
        // A dialect may have its own word for sequences, which then titles the tab; only a null
        // alias falls back to the standard title.
        const QString alias = model->getAliasSequence();
        tabs->addTab(sequences, alias.isNull() ? tr("Sequences") : alias);
    }
    if (model->getSupportsProcedures()) {
        procedures = new PMPropProcedures(model, tabs);
        tabs->addTab(procedures, tr("Procedures"));
    }

    domains = new PMPropDomains(model, tabs);
    tabs->addTab(domains, tr("Domains"));
    display = new PMPropModelDisplay(model, tabs);
    background = new DPropWidgetBackground(model, tabs);
    preferences = new PMPropModelPreferences(model, parent);
    tabs->addTab(display, tr("Display"));
    tabs->addTab(background, tr("Background"));
    tabs->addTab(preferences, tr("Preferences"));
}

void PMPropModel::slotApply()
{
    model->setDescription(notes->getText(0).trimmed());
    model->setAnnotation(notes->getText(1).trimmed());
    if (validation)
        validation->slotApply();
    if (rules)
        rules->slotApply();
    preferences->slotApply();
    if (sequences)
        sequences->slotApply();
    if (procedures)
        procedures->slotApply();
    domains->slotApply();
    display->slotApply();
    background->slotApply();
    // This page ends with setName, so a rename is the last thing written, after the other pages
    // have stored their values under the old name.
    general->slotApply();
}
