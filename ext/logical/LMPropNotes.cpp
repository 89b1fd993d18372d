#include "LMPropNotes.h"

#include "FGWTextEdit.h"
#include "LMNotes.h"

#include <QVBoxLayout>

LMPropNotes::LMPropNotes(LMNotes* n, QWidget* parent)
    : FGWPropWidget(parent)
    , notes(n)
{
    auto* layout = new QVBoxLayout(this);
    texts = new FGWTextEdit(this);
    texts->doAddText(tr("Description"), notes->getDescription());
    texts->doAddText(tr("Annotation"), notes->getAnnotation());
    texts->setCurrentText(0);
    layout->addWidget(texts);
}

void LMPropNotes::slotApply()
{
    // Notes a logical object takes over from another (an attribute's from its data item) stay
    // where they are unless the user changed them.
    if (texts->getText(0) != notes->getDescription())
        notes->setDescription(texts->getText(0));
    if (texts->getText(1) != notes->getAnnotation())
        notes->setAnnotation(texts->getText(1));
}
