// A preference page for a default background fill of diagrams.
#pragma once

#include "FGWPrefFill.h"

class DPropBackgroundPattern : public FGWPrefFill
{
    Q_OBJECT

public:
    explicit DPropBackgroundPattern(QWidget* parent = nullptr);

public slots:
    void slotApply() override;
};
