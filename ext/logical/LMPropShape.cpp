/*
 * Extends the shape's dialog with the logical properties of an entity or a line. The casts in the
 * constructor decide which fields are made, and slotApply writes just those that exist. A
 * relationship is a link too, so it gets both the generate box and the cardinalities.
 */
#include "LMPropShape.h"

#include "LMEntityBase.h"
#include "LMLink.h"
#include "LMPropNotes.h"
#include "LMRelationship.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

LMPropShape::LMPropShape(DObject* object, QWidget* parent)
    : DPropObject(object, parent)
    , entity(qobject_cast<LMEntityBase*>(object))
    , link(qobject_cast<LMLink*>(object))
    , relationship(qobject_cast<LMRelationship*>(object))
{
    auto* page = new QWidget(getTabs());
    auto* form = new QFormLayout(page);
    if (entity || relationship) {
        checkGenerate = new QCheckBox(tr("Generate in a physical model"), page);
        checkGenerate->setObjectName(QStringLiteral("generate"));
        checkGenerate->setChecked(entity ? entity->getGenerate() : relationship->getGenerate());
        form->addRow(checkGenerate);
    }
    if (link) {
        const char* names[2] = {"beginCardinality", "endCardinality"};
        const QString labels[2] = {tr("Begin cardinality:"), tr("End cardinality:")};
        // The loop index is cast to the line-end type, so index 0 stands for the begin and 1 for
        // the end. The placeholder is a hint shown in an empty field and is not part of its text.
        for (int end = 0; end < 2; ++end) {
            lineCardinality[end] = new QLineEdit(link->getCardinality(DLine::enumEOL(end)), page);
            lineCardinality[end]->setObjectName(QLatin1String(names[end]));
            lineCardinality[end]->setPlaceholderText(QStringLiteral("0,n"));
            form->addRow(labels[end], lineCardinality[end]);
        }
    }
    getTabs()->insertTab(1, page, tr("Logical"));
    LMNotes* notesOf = entity ? static_cast<LMNotes*>(entity) : static_cast<LMNotes*>(link);
    if (notesOf) {
        notes = new LMPropNotes(notesOf, getTabs());
        getTabs()->insertTab(2, notes, tr("Notes"));
    }
}

void LMPropShape::slotApply()
{
    // The box is made for an entity or a relationship alone, so without an entity the relationship
    // is set.
    if (checkGenerate) {
        if (entity)
            entity->setGenerate(checkGenerate->isChecked());
        else
            relationship->setGenerate(checkGenerate->isChecked());
    }
    for (int end = 0; end < 2; ++end) {
        const auto eol = DLine::enumEOL(end);
        // A field exists just when link is set, so its test also guards link. Unchanged values are
        // not written: " 0,n " over a stored "0,n" calls no setter.
        if (lineCardinality[end] && lineCardinality[end]->text().trimmed() != link->getCardinality(eol))
            link->setCardinality(eol, lineCardinality[end]->text().trimmed());
    }
    if (notes)
        notes->slotApply();
    // The shape's own pages last: they repaint the diagram.
    DPropObject::slotApply();
}
