/*
 * Builds the widgets of a dialog with a large frame on the left and a column of buttons on the
 * right. setupUi creates and places everything, then calls retranslateUi for the texts and
 * shortcuts, which therefore relies on the buttons existing. OK is wired to the dialog's accept,
 * while Save gets no connection here.
 */
#include "Ui_FieldEditorBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_FieldEditorBase::setupUi(QDialog* FieldEditorBase)
{
    // A name the caller has already given the dialog is kept.
    if (FieldEditorBase->objectName().isEmpty())
        FieldEditorBase->setObjectName(QStringLiteral("FieldEditorBase"));
    FieldEditorBase->resize(592, 476);
    FieldEditorBase->setSizeGripEnabled(true);
    gridLayout = new QGridLayout(FieldEditorBase);
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    vboxLayout = new QVBoxLayout();
    vboxLayout->setSpacing(6);
    buttonOk = new QPushButton(FieldEditorBase);
    buttonOk->setObjectName(QStringLiteral("buttonOk"));
    buttonOk->setAutoDefault(true);
    buttonOk->setDefault(true);
    vboxLayout->addWidget(buttonOk);
    buttonSave = new QPushButton(FieldEditorBase);
    buttonSave->setObjectName(QStringLiteral("buttonSave"));
    buttonSave->setAutoDefault(true);
    vboxLayout->addWidget(buttonSave);
    // The vertically expanding spacer takes the spare height and keeps both buttons at the top.
    spacer = new QSpacerItem(20, 362, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vboxLayout->addItem(spacer);
    objectFrame = new QGroupBox(FieldEditorBase);
    objectFrame->setObjectName(QStringLiteral("objectFrame"));
    objectFrame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    objectFrame->setAlignment(Qt::AlignHCenter);
    gridLayout->addWidget(objectFrame, 0, 0);
    gridLayout->addLayout(vboxLayout, 0, 1);
    retranslateUi(FieldEditorBase);
    // accept is virtual, so an override in a derived dialog is what runs.
    QObject::connect(buttonOk, &QPushButton::clicked, FieldEditorBase, &QDialog::accept);
}

void Ui_FieldEditorBase::retranslateUi(QDialog* FieldEditorBase)
{
    FieldEditorBase->setWindowTitle(QCoreApplication::translate("FieldEditorBase", "MyDialog"));
    buttonOk->setText(QCoreApplication::translate("FieldEditorBase", "&OK"));
    // setText has just derived Alt+O from the ampersand; the empty sequence removes it, so the
    // order matters.
    buttonOk->setShortcut(QKeySequence());
    buttonSave->setText(QCoreApplication::translate("FieldEditorBase", "&Save"));
    buttonSave->setShortcut(QKeySequence(QCoreApplication::translate("FieldEditorBase", "Alt+S")));
}
