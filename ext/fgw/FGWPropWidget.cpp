/*
 * Sets the object name only when one is given; the four slots do nothing until a page overrides
 * them.
 */
#include "FGWPropWidget.h"

FGWPropWidget::FGWPropWidget(QWidget* parent, const char* name)
    : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void FGWPropWidget::slotApply()
{ }

void FGWPropWidget::slotCancel()
{ }

void FGWPropWidget::slotLoadDefault()
{ }

void FGWPropWidget::slotInsertMacros()
{ }
