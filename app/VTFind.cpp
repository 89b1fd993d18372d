/*
 * Builds the find dialog and gives its entries back through getters. The constructor stacks the
 * main widgets in a left-hand column and puts the advanced part, hidden at first, beside it. Find
 * runs slotFind, which stores the text in the combo's list and accepts; Cancel rejects without
 * adding to that list. The entries live in the widgets, so they can still be read after the dialog
 * has closed.
 */
#include "VTFind.h"

#include "VTFindExtension.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VTFind::VTFind(QWidget* parent, bool replace)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(tr("Find..."));
    // The main part on the left, the advanced part to its right while it is shown.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Ties the window to its size hint: it grows and shrinks by itself as the replacement or the
    // advanced part comes and goes, and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    layoutMain = new QVBoxLayout;
    layoutMain->setContentsMargins(3, 3, 3, 3);
    outer->addLayout(layoutMain);

    layoutMain->addWidget(new QLabel(tr("Text To Find"), this));
    comboFind = new QComboBox(this);
    comboFind->setEditable(true);
    // Enter in the combo adds nothing by itself; slotFind does the adding, once per search.
    comboFind->setInsertPolicy(QComboBox::NoInsert);
    layoutMain->addWidget(comboFind);
    labelReplace = new QLabel(tr("Replace With"), this);
    layoutMain->addWidget(labelReplace);
    comboReplace = new QComboBox(this);
    comboReplace->setEditable(true);
    comboReplace->setInsertPolicy(QComboBox::NoInsert);
    layoutMain->addWidget(comboReplace);

    auto* options = new QGroupBox(tr("Options"), this);
    auto* optionsLayout = new QHBoxLayout(options);
    checkWholeWord = new QCheckBox(tr("Whole Word"), options);
    checkMatchCase = new QCheckBox(tr("Match Case"), options);
    checkSelected = new QCheckBox(tr("Selected"), options);
    optionsLayout->addWidget(checkWholeWord);
    optionsLayout->addWidget(checkMatchCase);
    optionsLayout->addWidget(checkSelected);
    layoutMain->addWidget(options);
    layoutMain->addStretch(10);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(10);
    buttonFind = new QPushButton(tr("&Find"), this);
    buttonFind->setDefault(true);
    buttonCancel = new QPushButton(tr("&Cancel"), this);
    buttonAdvanced = new QPushButton(tr("&Advanced"), this);
    buttonAdvanced->setCheckable(true);
    buttons->addWidget(buttonFind);
    buttons->addWidget(buttonCancel);
    buttons->addWidget(buttonAdvanced);
    layoutMain->addLayout(buttons);

    // Needs layoutMain, the label and the combo made above, since it touches all three.
    setReplace(replace);
    pExtension = new VTFindExtension(this);
    // Hidden explicitly, so showing the dialog does not show it too; this matches the unchecked
    // Advanced button.
    pExtension->hide();
    outer->addWidget(pExtension);

    connect(buttonFind, &QPushButton::clicked, this, &VTFind::slotFind);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttonAdvanced, &QPushButton::toggled, this, &VTFind::showExtension);
}

void VTFind::setReplace(bool replace)
{
    bReplace = replace;
    labelReplace->setVisible(replace);
    comboReplace->setVisible(replace);
    // A nested layout passes this on to the outer one, so the new fixed size applies at once and
    // not at the next layout event.
    layoutMain->activate();
}

QString VTFind::getFindText() const
{
    return comboFind->currentText();
}

// Hiding the combo does not clear it, so this can return text while getReplace is false.
QString VTFind::getReplaceText() const
{
    return comboReplace->currentText();
}

bool VTFind::getWholeWord() const
{
    return checkWholeWord->isChecked();
}

bool VTFind::getMatchCase() const
{
    return checkMatchCase->isChecked();
}

bool VTFind::getSelected() const
{
    return checkSelected->isChecked();
}

void VTFind::slotFind()
{
    // The history grows by one entry per search, repeated texts included.
    comboFind->addItem(comboFind->currentText());
    accept();
}

void VTFind::showExtension(bool show)
{
    pExtension->setVisible(show);
}
