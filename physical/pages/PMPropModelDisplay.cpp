#include "PMPropModelDisplay.h"

#include "PMModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
const int kBits[] = {1, 2, 4, 8, 16};
}

PMPropModelDisplay::PMPropModelDisplay(PMModel* m, QWidget* parent)
    : FGWPropWidget(parent)
    , model(m)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto* group = new QGroupBox(tr("Columns"), this);
    auto* inner = new QVBoxLayout(group);
    const QStringList labels = {tr("Data Type"), tr("Domain"), tr("Parameters"), tr("Default"), tr("Mandatory")};
    const int flags = model->getDisplayFlags();
    for (int i = 0; i < labels.size(); ++i) {
        auto* box = new QCheckBox(labels.at(i), group);
        box->setChecked((flags & kBits[i]) != 0);
        inner->addWidget(box);
        boxes << box;
    }
    layout->addWidget(group);
    layout->addStretch(1);
}

void PMPropModelDisplay::slotApply()
{
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            model->setDisplayFlag(kBits[i]);
        else
            model->doClearDisplayFlag(kBits[i]);
    }
}
