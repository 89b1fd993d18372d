/*
 * Lays out the advanced search choices in a grid: the scope above, the classes and fields side by
 * side below. The widgets start empty and are public, so they are filled and read from outside.
 */
#include "VTFindExtension.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

VTFindExtension::VTFindExtension(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    comboScope = new QComboBox(this);
    comboScope->setEditable(false);
    listClasses = new QListWidget(this);
    // Several classes can be picked at once, with Ctrl or Shift; the fields work alike.
    listClasses->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listFields = new QListWidget(this);
    listFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(new QLabel(tr("Scope"), this), 0, 0);
    grid->addWidget(comboScope, 1, 0);
    grid->addWidget(new QLabel(tr("Classes"), this), 2, 0);
    grid->addWidget(listClasses, 3, 0);
    grid->addWidget(new QLabel(tr("Fields"), this), 2, 1);
    grid->addWidget(listFields, 3, 1);
}
