#include "PMPropModel.h"

#include "DPropWidgetBackground.h"
#include "FGWTextEdit.h"
#include "PMModel.h"
#include "PMPropDomains.h"
#include "PMPropModelDisplay.h"
#include "PMPropModelGeneral.h"
#include "PMPropModelGrammar.h"
#include "PMPropModelPreferences.h"

#include <QIcon>
#include <QTabWidget>
#include <QVBoxLayout>

PMPropModel::PMPropModel(PMModel* m, QWidget* parent)
    : FGWPropWidget(parent)
    , model(m)
{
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
    // The Validation and Rules pages come here, then Sequences and Procedures where the dialect
    // has them.
    notes->doAddText(tr("Description"), model->getDescription());
    notes->doAddText(tr("Annotation"), model->getAnnotation());
    notes->setCurrentText(0);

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
    general->slotApply();
}
