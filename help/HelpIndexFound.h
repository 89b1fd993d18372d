// The "Found topics" dialog: lets the user choose one of the pages behind a keyword.
#pragma once

#include <QDialog>
#include <QTreeWidgetItem>

struct HelpIndexItem;
class QLabel;
class QPushButton;
class QTreeWidget;

class HelpIndexFoundListViewItem : public QTreeWidgetItem
{
public:
    HelpIndexFoundListViewItem(
        QTreeWidget* parent, HelpIndexItem* index, const QString& topic, const QString& location);

    HelpIndexItem* index = nullptr;
};

class HelpIndexFound : public QDialog
{
    Q_OBJECT
public:
    HelpIndexFound(QWidget* parent, const QList<HelpIndexItem*>& entries);

    // The entry of the current row, or none.
    HelpIndexItem* getIndex() const;
    QTreeWidget* topics() const { return listView; }

private:
    QLabel* label = nullptr;
    QTreeWidget* listView = nullptr;
    QPushButton* showButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
