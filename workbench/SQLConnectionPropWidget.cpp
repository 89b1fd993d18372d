/*
 * Puts the general and login pages of one connection into a tab widget and passes an apply on to
 * both. Qt's parent chain deletes the pages, so the two stored pointers are for access and need no
 * delete here.
 */
#include "SQLConnectionPropWidget.h"

#include "MVCPropName.h"
#include "SQLConnection.h"
#include "SQLConnectionPropLoginWidget.h"

#include <QGridLayout>
#include <QTabWidget>

SQLConnectionPropWidget::SQLConnectionPropWidget(SQLConnection* connection, QWidget* parent)
    : FGWPropWidget(parent)
{
    setWindowTitle(tr("SQL Connection (") + connection->getName() + QLatin1Char(')'));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs, 0, 0);
    pgeneral = new MVCPropName(connection, tabs);
    plogin = new SQLConnectionPropLoginWidget(connection, tabs);
    tabs->addTab(pgeneral, tr("General"));
    tabs->addTab(plogin, tr("Login"));
}

void SQLConnectionPropWidget::slotApply()
{
    pgeneral->slotApply();
    plogin->slotApply();
}
