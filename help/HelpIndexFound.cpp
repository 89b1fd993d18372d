#include "HelpIndexFound.h"

#include "HelpIndexItem.h"
#include "HelpMainWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>

HelpIndexFoundListViewItem::HelpIndexFoundListViewItem(
    QTreeWidget* parent, HelpIndexItem* index, const QString& topic, const QString& location)
    : QTreeWidgetItem(parent, QStringList {topic, location})
    , index(index)
{ }

HelpIndexFound::HelpIndexFound(QWidget* parent, const QList<HelpIndexItem*>& entries)
    : QDialog(parent)
{
    setWindowTitle(tr("Found topics"));
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(7);
    label = new QLabel(tr("Select topic and press the 'Show' button"), this);
    layout->addWidget(label, 0, 0);

    listView = new QTreeWidget(this);
    listView->setColumnCount(2);
    listView->setHeaderLabels({tr("Topic"), tr("Location")});
    listView->setColumnWidth(0, 200);
    listView->setColumnWidth(1, 200);
    listView->setAllColumnsShowFocus(true);
    listView->setRootIsDecorated(false);
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(listView, 1, 0);

    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->addItem(new QSpacerItem(51, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    showButton = new QPushButton(tr("Show"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(showButton, 0, 1);
    buttons->addWidget(cancelButton, 0, 2);
    layout->addLayout(buttons, 2, 0);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(showButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(listView, &QTreeWidget::itemActivated, this, &QDialog::accept);

    for (HelpIndexItem* entry : entries)
        new HelpIndexFoundListViewItem(listView, entry, entry->keyword, entry->titleText());
    if (QTreeWidgetItem* first = listView->topLevelItem(0))
        listView->setCurrentItem(first);
}

HelpIndexItem* HelpIndexFound::getIndex() const
{
    auto* row = static_cast<HelpIndexFoundListViewItem*>(listView->currentItem());
    return row ? row->index : nullptr;
}
