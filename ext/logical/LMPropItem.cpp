/*
 * Builds the page for a rule or a typed item and writes the edited values back on apply. The casts
 * in the constructor decide which definition page is made, and slotApply follows the same
 * pointers, so it touches just the widgets that exist. One table of getters and setters serves
 * both the building of the item form and its writing back.
 */
#include "LMPropItem.h"

#include "FGWTextEdit.h"
#include "LMDomain.h"
#include "LMPropNotes.h"
#include "LMRule.h"
#include "LMTypedItem.h"
#include "MVCPropName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

// Ties a form label to the getter and setter of one property, so that a loop can handle all the
// text fields. The name becomes the object name of the line edit.
struct LMPropItem::TextField
{
    const char* label;
    const char* name;
    QString (LMTypedItem::*get)() const;
    void (LMTypedItem::*set)(const QString&);
};

// The order matters: makeItemPage appends one edit per entry to fields, and slotApply pairs the
// two lists by index, so entry 1 and edit 1 are both the length. QT_TR_NOOP just marks a label; tr
// translates it when the form is built.
const QList<LMPropItem::TextField>& LMPropItem::getTextFields()
{
    static const QList<TextField> list = {
        {QT_TR_NOOP("Data type:"), "dataType", &LMTypedItem::getDataType, &LMTypedItem::setDataType},
        {QT_TR_NOOP("Length:"), "length", &LMTypedItem::getLength, &LMTypedItem::setLength},
        {QT_TR_NOOP("Precision:"), "precision", &LMTypedItem::getPrecision1, &LMTypedItem::setPrecision1},
        {QT_TR_NOOP("Scale:"), "scale", &LMTypedItem::getScale, &LMTypedItem::setScale},
        {QT_TR_NOOP("Default:"), "default", &LMTypedItem::getDefault, &LMTypedItem::setDefault},
        {QT_TR_NOOP("Minimum:"), "minimum", &LMTypedItem::getMinimum, &LMTypedItem::setMinimum},
        {QT_TR_NOOP("Maximum:"), "maximum", &LMTypedItem::getMaximum, &LMTypedItem::setMaximum},
        {QT_TR_NOOP("Unit:"), "unit", &LMTypedItem::getUnit, &LMTypedItem::setUnit}};
    return list;
}

QStringList LMPropItem::getRuleTypeNames()
{
    return {tr("Constraint"), tr("Definition"), tr("Fact"), tr("Formula"), tr("Requirement"), tr("Validation")};
}

// For a domain both item and domain are set; for a data item domain stays null, which leaves out
// the mandatory box.
LMPropItem::LMPropItem(MVCModel* object, QWidget* parent)
    : FGWPropWidget(parent)
    , rule(qobject_cast<LMRule*>(object))
    , item(qobject_cast<LMTypedItem*>(object))
    , domain(qobject_cast<LMDomain*>(object))
{
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    pageName = new MVCPropName(object, tabs);
    tabs->addTab(pageName, tr("Name"));
    if (rule)
        tabs->addTab(makeRulePage(), tr("Definition"));
    else if (item)
        tabs->addTab(makeItemPage(), tr("Definition"));
    // A cast to a base class keeps null as null, so an object that is neither a rule nor an item
    // ends up without a notes page.
    LMNotes* notes = rule ? static_cast<LMNotes*>(rule) : static_cast<LMNotes*>(item);
    pageNotes = notes ? new LMPropNotes(notes, tabs) : nullptr;
    if (pageNotes)
        tabs->addTab(pageNotes, tr("Notes"));
    setMinimumSize(460, 360);
}

QWidget* LMPropItem::makeRulePage()
{
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    comboRuleType = new QComboBox(page);
    comboRuleType->setObjectName(QStringLiteral("ruleType"));
    comboRuleType->addItems(getRuleTypeNames());
    // A type of no known name is shown by its number and kept.
    const int type = rule->getRuleType();
    // With six names, type 9 adds the entry "9" at index 6, and the next line selects the last
    // entry, 6. Type 2 adds nothing and selects index 2.
    if (type < 0 || type >= comboRuleType->count())
        comboRuleType->addItem(QString::number(type));
    comboRuleType->setCurrentIndex(type < 0 || type >= getRuleTypeNames().size() ? comboRuleType->count() - 1 : type);
    form->addRow(tr("Type:"), comboRuleType);
    expressions = new FGWTextEdit(page);
    // The order fixes the numbers slotApply reads by: 0 is the server text, 1 the client text.
    expressions->doAddText(tr("Server"), rule->getExpressionServer());
    expressions->doAddText(tr("Client"), rule->getExpressionClient());
    expressions->setCurrentText(0);
    form->addRow(tr("Expression:"), expressions);
    return page;
}

QWidget* LMPropItem::makeItemPage()
{
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    for (const TextField& field : getTextFields()) {
        auto* edit = new QLineEdit((item->*field.get)(), page);
        edit->setObjectName(QLatin1String(field.name));
        form->addRow(tr(field.label), edit);
        fields.append(edit);
    }
    // The box exists just for a domain, so slotApply may use domain once it finds the box.
    if (domain) {
        checkMandatory = new QCheckBox(tr("Mandatory"), page);
        checkMandatory->setObjectName(QStringLiteral("mandatory"));
        checkMandatory->setChecked(domain->getMandatory());
        form->addRow(checkMandatory);
    }
    return page;
}

void LMPropItem::slotApply()
{
    pageName->slotApply();
    if (rule) {
        // The extra entry for an unnamed type lies past the names, so leaving it selected keeps
        // the rule's number unchanged.
        if (comboRuleType->currentIndex() < getRuleTypeNames().size())
            rule->setRuleType(comboRuleType->currentIndex());
        rule->setExpressionServer(expressions->getText(0).trimmed());
        rule->setExpressionClient(expressions->getText(1).trimmed());
    }
    if (item) {
        const QList<TextField>& list = getTextFields();
        for (qsizetype i = 0; i < list.size(); ++i)
            (item->*list.at(i).set)(fields.at(i)->text().trimmed());
    }
    if (checkMandatory)
        domain->setMandatory(checkMandatory->isChecked());
    if (pageNotes)
        pageNotes->slotApply();
}
