// The "Rect" tab of a title: the roundness of its corners with a preview.
#pragma once

#include "FGWPropWidget.h"

class DRectSample;
class DTitle;
class QSpinBox;

class DPropTitleRect : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropTitleRect(DTitle* title, QWidget* parent = nullptr);

    QSpinBox* getXBox() const { return px; }
    QSpinBox* getYBox() const { return py; }
    DRectSample* getSample() const { return psample; }

public slots:
    void slotApply() override;

private:
    DTitle* ptitle;
    QSpinBox* px;
    QSpinBox* py;
    DRectSample* psample;
};
