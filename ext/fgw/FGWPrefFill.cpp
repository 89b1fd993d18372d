/*
 * Edits a brush through a colour and a style chooser, with a sample that follows them. Reading the
 * settings sets the choosers and remembers the resulting brush; applying passes the current and
 * the remembered brush on, so that the settings can tell which parts changed.
 */
#include "FGWPrefFill.h"

#include "FGWBrushStyleListBox.h"
#include "FGWColorListBox.h"
#include "FGWPrefFillSample.h"
#include "FGWSettings.h"

#include <QFormLayout>

FGWPrefFill::FGWPrefFill(const QString& k, QWidget* parent, const QBrush& def)
    : FGWPropWidget(parent)
    , key(k)
    , defaultBrush(def)
{
    auto* form = new QFormLayout(this);
    color = new FGWColorListBox(this, true);
    style = new FGWBrushStyleListBox(this, true);
    sample = new FGWPrefFillSample(def, this);
    form->addRow(tr("Color:"), color);
    form->addRow(tr("Style:"), style);
    form->addRow(sample);
    connect(color, &FGWColorListBox::colorChanged, this, [this] { changed(); });
    connect(style, &FGWBrushStyleListBox::brushStyleChanged, this, [this] { changed(); });
    readPreferences();
}

QBrush FGWPrefFill::getBrush() const
{
    return QBrush(color->getColor(), style->getBrushStyle());
}

// Leaves shownBrush alone, so a brush set by the caller counts as a change at the next apply.
void FGWPrefFill::setBrush(const QBrush& brush)
{
    color->setColor(brush.color());
    style->setBrushStyle(brush.style());
    sample->setBrush(getBrush());
}

void FGWPrefFill::readPreferences()
{
    FGWSettings settings;
    setBrush(settings.readFillPrefEntry(key, defaultBrush));
    // Taken from the choosers, not from the settings, so that a value they cannot show exactly
    // does not pass for an edit.
    shownBrush = getBrush();
}

void FGWPrefFill::slotApply()
{
    FGWSettings settings;
    const QBrush brush = getBrush();
    settings.writeFillPrefChanges(key, brush, shownBrush);
    shownBrush = brush;
}

void FGWPrefFill::changed()
{
    sample->setBrush(getBrush());
}
