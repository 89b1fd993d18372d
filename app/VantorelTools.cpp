// The Tools dock: the palette of drawing tools at the right of the main window.

#include "Vantorel.h"

#include <QActionGroup>
#include <QDockWidget>
#include <QWidget>

void Vantorel::createToolBox()
{
    groupTools->setEnabled(true);
}

void Vantorel::createToolsDock()
{
    auto* dock = new QDockWidget(tr("Tools"), this);
    dock->setObjectName(tr("Tools"));
    dock->setWidget(new QWidget(dock));
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->show();
}

QWidget* Vantorel::createToolButton(QAction* action)
{
    Q_UNUSED(action);
    return nullptr;
}

void Vantorel::vtbButtonGroupClicked(QAbstractButton* button)
{
    Q_UNUSED(button);
}

void Vantorel::slotSetArrowMode()
{ }
