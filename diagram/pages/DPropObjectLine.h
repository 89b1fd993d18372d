// The line page of a shape: pen style, colour and width with a sample.
#pragma once

#include "FGWPropWidget.h"

class DObject;
class FGWColorListBox;
class FGWPenStyleListBox;
class FGWPrefLineSample;
class QSpinBox;

class DPropObjectLine : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropObjectLine(DObject* object, QWidget* parent = nullptr);

    QSpinBox* getWidthBox() const { return pwidth; }
    FGWColorListBox* getColorList() const { return pcolor; }
    FGWPenStyleListBox* getStyleList() const { return pstyle; }
    FGWPrefLineSample* getSample() const { return psample; }

public slots:
    void slotApply() override;

private:
    DObject* pobject;
    QSpinBox* pwidth;
    FGWPrefLineSample* psample;
    FGWColorListBox* pcolor;
    FGWPenStyleListBox* pstyle;
};
