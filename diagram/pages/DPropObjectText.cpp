/*
 * Maps a shape's text flags and text field onto two check boxes and a combo box, and back again on
 * slotApply. The combo box comes from a free function, so another page can offer the same choice.
 */
#include "DPropObjectText.h"

#include "DObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

QComboBox* makeTextFieldBox(DObject* object, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    box->setObjectName(QStringLiteral("Text Field"));
    // The position is the stored value: 0 is None, 1 Name, 2 Description. Reordering the entries
    // would change what existing shapes display.
    box->addItems(
        {DPropObjectText::tr("None"), DPropObjectText::tr("Name"), DPropObjectText::tr("Description")});
    box->setToolTip(DPropObjectText::tr("general text field to be displayed on diagram object"));
    box->setCurrentIndex(object->getTextField());
    return box;
}

DPropObjectText::DPropObjectText(DObject* object, QWidget* parent)
    : FGWPropWidget(parent)
    , pobject(object)
{
    auto* grid = new QGridLayout(this);
    ptextField = makeTextFieldBox(object, this);
    ptruncate = new QCheckBox(tr("Truncate by rectangle"), this);
    pwordWrap = new QCheckBox(tr("Word wrap"), this);
    const int flags = object->getTextFlag();
    // The box is the inverse of the flag: TextDontClip set means unticked.
    ptruncate->setChecked(!(flags & Qt::TextDontClip));
    pwordWrap->setChecked(flags & Qt::TextWordWrap);
    // The class is tested by name through Qt's meta-object, so no DLine header is needed. The
    // greyed boxes still show the flags, and slotApply still reads them.
    if (object->inherits("DLine")) {
        ptruncate->setEnabled(false);
        pwordWrap->setEnabled(false);
    }
    grid->addWidget(new QLabel(tr("Text Field"), this), 0, 0);
    grid->addWidget(ptextField, 0, 1);
    grid->addWidget(ptruncate, 1, 0, 1, 2);
    grid->addWidget(pwordWrap, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

void DPropObjectText::slotApply()
{
    // Only what the two boxes show changes: a flag the user did not touch stays as it was.
    const int before = pobject->getTextFlag();
    // Both flags are cleared and rebuilt from the boxes. TextSingleLine is added only when
    // wrapping goes from on to off, so a shape that had neither flag keeps neither. For example
    // 0x1200 (wrap, no clipping) with wrap unticked becomes 0, then 0x100, then 0x300.
    int flags = before & ~int(Qt::TextWordWrap | Qt::TextDontClip);
    if (pwordWrap->isChecked())
        flags = (flags | Qt::TextWordWrap) & ~int(Qt::TextSingleLine);
    else if (before & Qt::TextWordWrap)
        flags |= Qt::TextSingleLine;
    if (!ptruncate->isChecked())
        flags |= Qt::TextDontClip;
    pobject->setTextFlag(flags);
    // A field the box offers no choice for stays as it is.
    if (ptextField->currentIndex() >= 0)
        pobject->setTextField(ptextField->currentIndex());
}
