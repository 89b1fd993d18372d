// The property page of an entity or a line of the logical diagram: the shape's pages (name, fill,
// line, font, text), a "Logical" page (whether an entity or a relationship takes part when a
// physical model is made; the cardinality of each end of a line) and the "Notes" page.
#pragma once

#include "DPropObject.h"

class LMEntityBase;
class LMLink;
class LMPropNotes;
class LMRelationship;
class QCheckBox;
class QLineEdit;

class LMPropShape : public DPropObject
{
    Q_OBJECT

public:
    // `object` is an LMEntityBase or an LMLink.
    LMPropShape(DObject* object, QWidget* parent = nullptr);

public slots:
    void slotApply() override;

private:
    LMEntityBase* entity;
    LMLink* link;
    LMRelationship* relationship;
    QCheckBox* checkGenerate = nullptr;
    QLineEdit* lineCardinality[2] = {nullptr, nullptr};
    LMPropNotes* notes = nullptr;
};
