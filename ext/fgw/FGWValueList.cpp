/*
 * Keeps the values nowhere but in the items of the list widget. The constructor and slotAdd() both
 * insert through addValue(), the two move slots share doMove(), and getValues() reads the item
 * texts back from top to bottom, so edits made in place need no further step.
 */
#include "FGWValueList.h"

#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

FGWValueList::FGWValueList(const QStringList& values, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , line(new QLineEdit(this))
    , list(new QListWidget(this))
    , buttonAdd(new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), tr("&Add"), this))
    , buttonRemove(new QPushButton(QIcon::fromTheme(QStringLiteral("list-remove")), tr("&Remove"), this))
    , buttonUp(new QPushButton(QIcon::fromTheme(QStringLiteral("go-up")), tr("&Up"), this))
    , buttonDown(new QPushButton(QIcon::fromTheme(QStringLiteral("go-down")), tr("Do&wn"), this))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    line->setObjectName(QStringLiteral("value"));
    line->setPlaceholderText(tr("New value"));
    list->setObjectName(QStringLiteral("values"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line, 0, 0);
    layout->addWidget(buttonAdd, 0, 1);
    layout->addWidget(list, 1, 0, 4, 1);
    layout->addWidget(buttonRemove, 1, 1);
    layout->addWidget(buttonUp, 2, 1);
    layout->addWidget(buttonDown, 3, 1);
    layout->setRowStretch(4, 1);
    for (const QString& v : values)
        addValue(list->count(), v);
    connect(buttonAdd, &QPushButton::clicked, this, &FGWValueList::slotAdd);
    connect(line, &QLineEdit::returnPressed, this, &FGWValueList::slotAdd);
    connect(buttonRemove, &QPushButton::clicked, this, &FGWValueList::slotRemove);
    connect(buttonUp, &QPushButton::clicked, this, &FGWValueList::slotUp);
    connect(buttonDown, &QPushButton::clicked, this, &FGWValueList::slotDown);
}

void FGWValueList::addValue(int row, const QString& value)
{
    auto* item = new QListWidgetItem(value);
    // Items made from a text are not editable by default; without this flag a double-click would
    // open no editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list->insertItem(row, item);
}

QStringList FGWValueList::getValues() const
{
    QStringList values;
    for (int r = 0; r < list->count(); ++r)
        values.append(list->item(r)->text());
    return values;
}

void FGWValueList::slotAdd()
{
    const QString value = line->text().trimmed();
    if (value.isEmpty())
        return;
    // With row 1 current the new value goes to row 2 and becomes current, so values typed one
    // after another stay in the order typed.
    const int row = list->currentRow() >= 0 ? list->currentRow() + 1 : list->count();
    addValue(row, value);
    list->setCurrentRow(row);
    line->clear();
}

void FGWValueList::slotRemove()
{
    // takeItem() hands the item over to the caller, hence the delete; with no current row it gives
    // null and nothing happens.
    delete list->takeItem(list->currentRow());
}

void FGWValueList::doMove(int by)
{
    const int row = list->currentRow();
    const int to = row + by;
    // The test of row is needed besides those of the target: with nothing current, -1 + 1 would
    // give the valid target 0.
    if (row < 0 || to < 0 || to >= list->count())
        return;
    // The target counts in the list without the taken item: moving A down in A, B, C leaves B, C,
    // and inserting at 1 gives B, A, C.
    list->insertItem(to, list->takeItem(row));
    list->setCurrentRow(to);
}

void FGWValueList::slotUp()
{
    doMove(-1);
}

void FGWValueList::slotDown()
{
    doMove(1);
}
