/*
 * Edits the name and author of a diagram in two line edits, filled at construction and written
 * back together on slotApply.
 */
#include "DPropWidgetDiagram1.h"

#include "DDiagram.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

DPropWidgetDiagram1::DPropWidgetDiagram1(DDiagram* diagram, QWidget* parent)
    : FGWPropWidget(parent)
    , pdiagram(diagram)
{
    auto* grid = new QGridLayout(this);
    pname = new QLineEdit(diagram->getName(), this);
    pname->setToolTip(tr("a short, simple, and meaningful name to give this diagram"));
    pauthor = new QLineEdit(diagram->getAuthor(), this);
    pauthor->setToolTip(tr("the author of this diagram"));
    grid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    grid->addWidget(pname, 0, 1);
    grid->addWidget(new QLabel(tr("Author"), this), 1, 0);
    grid->addWidget(pauthor, 1, 1);
    grid->setRowStretch(2, 1);
}

void DPropWidgetDiagram1::slotApply()
{
    // Spaces at both ends are dropped on the way out, so "  Plan " is stored as "Plan" and a blank
    // entry as an empty string. The edit keeps what was typed.
    pdiagram->setName(pname->text().trimmed());
    pdiagram->setAuthor(pauthor->text().trimmed());
}
