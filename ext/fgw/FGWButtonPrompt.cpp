/*
 * Builds a row of buttons from up to four texts, pushed to the far end by a leading stretch, and
 * reports clicks through one signal.
 */
#include "FGWButtonPrompt.h"

#include <QHBoxLayout>
#include <QPushButton>

FGWButtonPrompt::FGWButtonPrompt(
    QWidget* parent, const QString& t0, const QString& t1, const QString& t2, const QString& t3)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addStretch(1);
    const QString texts[4] = {t0, t1, t2, t3};
    for (int i = 0; i < 4; ++i) {
        // Skipping keeps the numbering: with "OK", "" and "Cancel", the second visible button
        // still reports 2.
        if (texts[i].isEmpty())
            continue;
        buttons[i] = new QPushButton(texts[i], this);
        row->addWidget(buttons[i]);
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { emit signalClicked(i); });
    }
}

QPushButton* FGWButtonPrompt::getButton(int index) const
{
    return index >= 0 && index < 4 ? buttons[index] : nullptr;
}
