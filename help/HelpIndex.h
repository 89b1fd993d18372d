// The keyword index of the help viewer: the keywords of every loaded index file in one sorted
// list under a "Look For:" line with incremental search.
#pragma once

#include "HelpIndexItem.h"

class HelpContentsBudget;

#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

// One row of the keyword list; it points at the entry it shows (not owned).
class HelpIndexListBoxItem : public QListWidgetItem
{
public:
    // Appends the row at the end of the list.
    HelpIndexListBoxItem(QListWidget* listbox, const QString& text);

    HelpIndexItem* index = nullptr;
};

// The keyword list; hovering over a row shows its page in the status bar.
class HelpIndexListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit HelpIndexListBox(QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

class HelpIndex : public QWidget
{
    Q_OBJECT
public:
    explicit HelpIndex(QWidget* parent);
    ~HelpIndex() override;

    // Reads one index file into new entries; the list itself changes at the next buildIndex. The
    // file and its keywords are taken from `budget`, that of the contents file that names it
    // (reading stops where the budget is spent); without one, the index file has a budget of its
    // own.
    void loadIndex(const QString& fileName, std::shared_ptr<const QString> title, HelpContentsItem* owner,
        HelpContentsBudget* budget = nullptr);
    // Rebuilds the keyword list from all entries.
    void buildIndex();
    // Drops the entries of one contents file and rebuilds the list.
    void removeIndex(HelpContentsItem* owner);
    // The entries of a group without repeated (title, page) pairs, in load order.
    QList<HelpIndexItem*> getIndexListByGroup(int group) const;
    int getIndexByGroupCount(int group) const;

    QLineEdit* lookForEdit() const { return lookFor; }
    HelpIndexListBox* list() const { return listBox; }

protected slots:
    virtual void lookForTextChanged(const QString& str);
    virtual void lookForEnterPressed();
    virtual void indexClicked(QListWidgetItem* item);
    virtual void indexEnterPressed(QListWidgetItem* item);

private:
    // Opens the page of a row: `entry`, else the row's own, else its first sub-entry with one.
    void openEntry(HelpIndexListBoxItem* row, const HelpIndexItem* entry = nullptr);

    QLabel* lookForLabel = nullptr;
    QLineEdit* lookFor = nullptr;
    HelpIndexListBox* listBox = nullptr;
};
