/*
 * Puts the choice built by makeTextFieldBox on a page by itself and stores the selected index in
 * the shape on slotApply.
 */
#include "DPropObjectTextField.h"

#include "DObject.h"
#include "DPropObjectText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

DPropObjectTextField::DPropObjectTextField(DObject* object, QWidget* parent)
    : FGWPropWidget(parent)
    , pobject(object)
{
    auto* grid = new QGridLayout(this);
    ptextField = makeTextFieldBox(object, this);
    grid->addWidget(new QLabel(tr("Text Field"), this), 0, 0);
    grid->addWidget(ptextField, 0, 1);
    // The empty row takes the spare height and keeps the choice at the top.
    grid->setRowStretch(1, 1);
}

void DPropObjectTextField::slotApply()
{
    pobject->setTextField(ptextField->currentIndex());
}
