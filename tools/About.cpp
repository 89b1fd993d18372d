/*
 * Builds a dialog from its Designer form and puts the form's texts back whenever Qt delivers a
 * language change event to it.
 */
#include "About.h"

#include <QEvent>

About::About(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    setupUi(this);
}

About::~About() = default;

void About::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QDialog::changeEvent(event);
}

void About::languageChange()
{
    retranslateUi(this);
}
