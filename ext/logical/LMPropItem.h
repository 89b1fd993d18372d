// The property page of a rule, a domain or a data item of the logical model: "Name" (name, code,
// comment), "Definition" (a rule's type and its server and client expressions; an item's data
// type, its arguments, limits and default, and a domain's mandatory flag) and "Notes". The object
// is written only on apply (when the user accepts the dialog).
#pragma once

#include "FGWPropWidget.h"

class FGWTextEdit;
class LMDomain;
class LMPropNotes;
class LMRule;
class LMTypedItem;
class MVCModel;
class MVCPropName;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QTabWidget;

class LMPropItem : public FGWPropWidget
{
    Q_OBJECT

public:
    // `object` is an LMRule or an LMTypedItem (a domain or a data item).
    LMPropItem(MVCModel* object, QWidget* parent = nullptr);

    QTabWidget* getTabs() const { return tabs; }
    MVCPropName* getNamePage() const { return pageName; }

    // The names of the rule types 0 to 5, in order.
    static QStringList getRuleTypeNames();

public slots:
    void slotApply() override;

private:
    // The item's text fields in form order: label, field name, getter, setter.
    struct TextField;
    static const QList<TextField>& getTextFields();

    QWidget* makeRulePage();
    QWidget* makeItemPage();

    QTabWidget* tabs;
    MVCPropName* pageName;
    LMPropNotes* pageNotes;
    LMRule* rule;
    LMTypedItem* item;
    LMDomain* domain;
    QComboBox* comboRuleType = nullptr;
    FGWTextEdit* expressions = nullptr;
    QList<QLineEdit*> fields;
    QCheckBox* checkMandatory = nullptr;
};
