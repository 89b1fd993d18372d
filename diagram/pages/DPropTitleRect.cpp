/*
 * Edits the two corner radii of a title with a pair of spin boxes and a preview. The preview
 * starts with the title's values and follows the boxes only on slotApply, not while the user is
 * typing.
 */
#include "DPropTitleRect.h"

#include "DRectSample.h"
#include "DTitle.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

DPropTitleRect::DPropTitleRect(DTitle* title, QWidget* parent)
    : FGWPropWidget(parent)
    , ptitle(title)
{
    auto* grid = new QGridLayout(this);
    // Builds both boxes alike. The range is set before the value, and the box clamps to it: 120
    // would show as 99.
    auto spin = [this](const QString& name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(0, 99);
        box->setSingleStep(1);
        box->setValue(value);
        return box;
    };
    px = spin(QStringLiteral("XRound"), title->getRoundX());
    py = spin(QStringLiteral("YRound"), title->getRoundY());
    psample = new DRectSample(QPen(), this);
    psample->setRoundness(title->getRoundX(), title->getRoundY());
    grid->addWidget(new QLabel(tr("XRound"), this), 0, 0);
    grid->addWidget(px, 0, 1);
    grid->addWidget(new QLabel(tr("YRound"), this), 1, 0);
    grid->addWidget(py, 1, 1);
    grid->addWidget(psample, 2, 0, 1, 2);
    // The stretch is on the preview's own row, so the preview takes the spare height.
    grid->setRowStretch(2, 1);
}

void DPropTitleRect::slotApply()
{
    psample->setRoundness(px->value(), py->value());
    ptitle->setRoundness(px->value(), py->value());
    psample->update();
}
