/*
 * Edits the diagram's comment as plain text, trimmed at both ends when slotApply stores it.
 */
#include "DPropWidgetDiagram2.h"

#include "DDiagram.h"

#include <QTextEdit>
#include <QVBoxLayout>

DPropWidgetDiagram2::DPropWidgetDiagram2(DDiagram* diagram, QWidget* parent)
    : FGWPropWidget(parent)
    , pdiagram(diagram)
{
    auto* box = new QVBoxLayout(this);
    ptext = new QTextEdit(this);
    // Pasted text loses its formatting, as only plain text is stored.
    ptext->setAcceptRichText(false);
    ptext->setPlainText(diagram->getComment());
    box->addWidget(ptext);
}

void DPropWidgetDiagram2::slotApply()
{
    pdiagram->setComment(ptext->toPlainText().trimmed());
}
