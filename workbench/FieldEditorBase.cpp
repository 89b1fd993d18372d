/*
 * Builds the dialog's form once and renews its texts on languageChange().
 */
#include "FieldEditorBase.h"

#include <QPushButton>

FieldEditorBase::FieldEditorBase(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // Must precede setupUi(), which names the dialog only if it has no name yet.
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    setupUi(this);
    // Dispatch is virtual, so a click runs the derived viewer's override.
    connect(buttonSave, &QPushButton::clicked, this, &FieldEditorBase::saveObject);
}

void FieldEditorBase::languageChange()
{
    retranslateUi(this);
}
