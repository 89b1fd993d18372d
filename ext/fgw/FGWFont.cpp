/*
 * Edits a font through four controls and keeps the result in `current`, which getFont returns.
 * setFont spreads a font over the controls; a change made in one of them runs changed(), which
 * writes all four values back and emits fontChanged.
 */
#include "FGWFont.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

FGWFont::FGWFont(QWidget* parent, const char* name)
    : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    family = new QFontComboBox(this);
    size = new QSpinBox(this);
    size->setRange(1, 400);
    bold = new QCheckBox(tr("Bold"), this);
    italic = new QCheckBox(tr("Italic"), this);
    row->addWidget(family, 1);
    row->addWidget(size);
    row->addWidget(bold);
    row->addWidget(italic);
    setFont(QWidget::font());
    connect(family, &QFontComboBox::currentFontChanged, this, &FGWFont::changed);
    connect(size, qOverload<int>(&QSpinBox::valueChanged), this, &FGWFont::changed);
    connect(bold, &QCheckBox::toggled, this, &FGWFont::changed);
    connect(italic, &QCheckBox::toggled, this, &FGWFont::changed);
}

void FGWFont::setFont(const QFont& font)
{
    // Setting the controls fires their signals. Without this flag changed() would overwrite
    // `current` with half-updated values and emit fontChanged.
    setting = true;
    current = font;
    family->setCurrentFont(font);
    // A font sized in pixels has point size -1 and shows as 10; `current` keeps the pixel size
    // until a control changes.
    size->setValue(font.pointSize() > 0 ? font.pointSize() : 10);
    // Weights between normal and bold also show as bold, and become QFont::Bold at the next
    // change.
    bold->setChecked(font.weight() > QFont::Normal);
    italic->setChecked(font.italic());
    setting = false;
}

QFont FGWFont::getFont() const
{
    return current;
}

void FGWFont::changed()
{
    if (setting)
        return;
    current.setFamily(family->currentFont().family());
    current.setPointSize(size->value());
    current.setWeight(bold->isChecked() ? QFont::Bold : QFont::Normal);
    current.setItalic(italic->isChecked());
    emit fontChanged(current);
}
