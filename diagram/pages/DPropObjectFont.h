// The font page of a shape: the text font and colour with a sample.
#pragma once

#include "FGWPropWidget.h"

class DObject;
class FGWColorListBox;
class FGWFont;
class FGWPrefFontSample;

class DPropObjectFont : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropObjectFont(DObject* object, QWidget* parent = nullptr);

    FGWFont* getFontChooser() const { return pfont; }
    FGWColorListBox* getColorList() const { return pcolor; }
    FGWPrefFontSample* getSample() const { return psample; }

public slots:
    void slotApply() override;

private:
    DObject* pobject;
    FGWFont* pfont;
    FGWPrefFontSample* psample;
    FGWColorListBox* pcolor;
};
