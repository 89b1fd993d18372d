// The Notes page of a logical object: its description and annotation, written back on apply.
#pragma once

#include "FGWPropWidget.h"

class FGWTextEdit;
class LMNotes;

class LMPropNotes : public FGWPropWidget
{
    Q_OBJECT
public:
    // `notes` is the object the page edits; it outlives the page's dialog.
    LMPropNotes(LMNotes* notes, QWidget* parent = nullptr);

    FGWTextEdit* getTexts() const { return texts; }

public slots:
    void slotApply() override;

private:
    LMNotes* notes;
    FGWTextEdit* texts;
};
