// The fill page of a shape: brush style and colour with a sample.
#pragma once

#include "FGWPropWidget.h"

class DObject;
class FGWBrushStyleListBox;
class FGWColorListBox;
class FGWPrefFillSample;

class DPropObjectFill : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropObjectFill(DObject* object, QWidget* parent = nullptr);

    FGWPrefFillSample* getSample() const { return psample; }
    FGWColorListBox* getColorList() const { return pcolor; }
    FGWBrushStyleListBox* getStyleList() const { return pstyle; }

public slots:
    void slotApply() override;

private:
    DObject* pobject;
    FGWPrefFillSample* psample;
    FGWColorListBox* pcolor;
    FGWBrushStyleListBox* pstyle;
};
