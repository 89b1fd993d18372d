// The property dialog of a physical model: General, Grammar (read only), Notes, Validation,
// Rules, Sequences and Procedures (where the dialect has them), Domains, Display, Background and
// Preferences. Applying writes the notes, the validation page, the preferences, the display and
// background pages, and the General page last; the grids act at once, as the user edits them.
#pragma once

#include "FGWPropWidget.h"

class DPropWidgetBackground;
class FGWTextEdit;
class PMModel;
class PMPropDomains;
class PMPropModelDisplay;
class PMPropModelGeneral;
class PMPropModelGrammar;
class PMPropModelPreferences;
class QTabWidget;

class PMPropModel : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropModel(PMModel* model, QWidget* parent);

    QTabWidget* getTabWidget() const { return tabs; }

public slots:
    void slotApply() override;

private:
    PMModel* model;
    QTabWidget* tabs;
    PMPropModelGeneral* general;
    PMPropModelGrammar* grammar;
    FGWTextEdit* notes;
    FGWPropWidget* validation = nullptr;
    FGWPropWidget* sequences = nullptr;
    PMPropDomains* domains;
    FGWPropWidget* procedures = nullptr;
    FGWPropWidget* rules = nullptr;
    PMPropModelPreferences* preferences;
    PMPropModelDisplay* display;
    DPropWidgetBackground* background;
};
