/*
 * Edits a pen through colour, style and width choosers, with a sample that follows them. Reading
 * the settings sets the choosers and remembers the resulting pen; applying passes the current and
 * the remembered pen on, so that only differing parts need writing.
 */
#include "FGWPrefLine.h"

#include "FGWColorListBox.h"
#include "FGWPenStyleListBox.h"
#include "FGWPrefLineSample.h"
#include "FGWSettings.h"

#include <QFormLayout>
#include <QSpinBox>

FGWPrefLine::FGWPrefLine(const QString& k, QWidget* parent, const QPen& def)
    : FGWPropWidget(parent)
    , key(k)
    , defaultPen(def)
{
    auto* form = new QFormLayout(this);
    color = new FGWColorListBox(this, true);
    style = new FGWPenStyleListBox(this, true);
    width = new QSpinBox(this);
    // Width 0 is allowed: Qt draws it as a cosmetic pen, one pixel wide at any scale.
    width->setRange(0, 20);
    sample = new FGWPrefLineSample(def, this);
    form->addRow(tr("Color:"), color);
    form->addRow(tr("Style:"), style);
    form->addRow(tr("Width:"), width);
    form->addRow(sample);
    connect(color, &FGWColorListBox::colorChanged, this, [this] { changed(); });
    connect(style, &FGWPenStyleListBox::penStyleChanged, this, [this] { changed(); });
    connect(width, qOverload<int>(&QSpinBox::valueChanged), this, [this] { changed(); });
    readPreferences();
}

QPen FGWPrefLine::getPen() const
{
    return QPen(QBrush(color->getColor()), width->value(), style->getPenStyle());
}

void FGWPrefLine::setPen(const QPen& pen)
{
    color->setColor(pen.color());
    style->setPenStyle(pen.style());
    width->setValue(pen.width());
    // Uses the pen as the choosers hold it: a width of 30 becomes 20 in the box, and the sample
    // shows 20.
    sample->setPen(getPen());
}

void FGWPrefLine::readPreferences()
{
    FGWSettings settings;
    setPen(settings.readLinePrefEntry(key, defaultPen));
    // Remembers the pen after the choosers have limited it, so that such a limit does not pass for
    // an edit.
    shownPen = getPen();
}

void FGWPrefLine::slotApply()
{
    FGWSettings settings;
    const QPen pen = getPen();
    settings.writeLinePrefChanges(key, pen, shownPen);
    shownPen = pen;
}

void FGWPrefLine::changed()
{
    sample->setPen(getPen());
}
