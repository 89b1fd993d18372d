/*
 * Stacks a tab widget over a row with the Refresh button and passes the button's click on as
 * signalRefresh, leaving the work to whoever is connected. Tabs are found again by position, in
 * the order doAddTab was called.
 */
#include "PMPropPreviewTabs.h"

#include "PMPropPreviewTab.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PMPropPreviewTabs::PMPropPreviewTabs(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::South);
    layout->addWidget(tabs, 1);
    auto* row = new QHBoxLayout;
    // The stretch pushes the button to the far end of the row.
    row->addStretch(10);
    buttonRefresh = new QPushButton(QIcon::fromTheme(QStringLiteral("view-refresh")), tr("Refresh"), this);
    buttonRefresh->setObjectName(QStringLiteral("refresh"));
    row->addWidget(buttonRefresh);
    layout->addLayout(row);
    connect(buttonRefresh, &QPushButton::clicked, this, &PMPropPreviewTabs::signalRefresh);
}

PMPropPreviewTab* PMPropPreviewTabs::getTab(int index)
{
    return qobject_cast<PMPropPreviewTab*>(tabs->widget(index));
}

void PMPropPreviewTabs::doAddTab(PMPropPreviewTab* tab, const QString& title)
{
    tabs->addTab(tab, title);
}
