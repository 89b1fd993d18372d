/*
 * Shows a list of pictures with texts and reports which entry is current when the dialog closes.
 * The constructor makes the list through the static getNewIconView, which other code can call for
 * a list of the same look, and wires Ok and a double click to accept and Cancel to reject. Entries
 * go in through insertItem and getText reads the current one, so the caller fills the list, runs
 * the dialog and then asks for the text.
 */
#include "FGWNew.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

FGWNew::FGWNew(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    setWindowTitle(tr("New..."));
    auto* layout = new QVBoxLayout(this);
    listIcons = getNewIconView(this);
    layout->addWidget(listIcons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(10);
    auto* ok = new QPushButton(tr("O&k"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(listIcons, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

FGWNew::~FGWNew() = default;

QListWidget* FGWNew::getNewIconView(QWidget* parent)
{
    auto* view = new QListWidget(parent);
    view->setViewMode(QListView::IconMode);
    view->setIconSize(QSize(48, 48));
    view->setMovement(QListView::Static);
    view->setResizeMode(QListView::Adjust);
    view->setWordWrap(true);
    const QSize grid(120, 90);
    view->setGridSize(grid);
    // Never narrower than four kinds side by side beside a scroll bar, nor lower than two rows:
    // a chooser opens with its kinds in rows, not in one column to scroll through.
    const int frame = 2 * view->frameWidth();
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // With a frame 1 wide and a bar of 16, the width is 4 * 120 + 2 + 16 + 4 = 502 and the height
    // 2 * 90 + 2 + 4 = 186.
    view->setMinimumSize(4 * grid.width() + frame + bar + 4, 2 * grid.height() + frame + 4);
    return view;
}

void FGWNew::insertItem(QListWidget* view, const QString& text, const QString& picture)
{
    // Passing the list to the item's constructor appends the item and makes the list its owner.
    new QListWidgetItem(QIcon(QPixmap(picture)), text, view);
}

void FGWNew::insertItem(const QString& text, const QString& picture)
{
    insertItem(listIcons, text, picture);
}

QString FGWNew::getText() const
{
    // Cancel leaves the current entry as it is, so the dialog's result, not an empty text, tells
    // whether the user chose.
    QListWidgetItem* item = listIcons->currentItem();
    return item ? item->text() : QString();
}
