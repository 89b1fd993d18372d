/*
 * Keeps an error text and shows it in a message box on request.
 */
#include "MVCException.h"

#include "ModalSeam.h"

#include <QCoreApplication>

// The UTF-8 copy is a member because what() returns a pointer into it.
MVCException::MVCException(const QString& t)
    : text(t)
    , utf8(t.toUtf8())
{ }

void MVCException::report(QWidget* parent) const
{
    const QString title = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Vantorel")
                                                                        : QCoreApplication::applicationName();
    ModalSeam::critical(parent, title, text);
}
