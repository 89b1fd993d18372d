// The "Background" tab of the diagram's properties: a fill pattern or an image behind the pages.
#pragma once

#include "FGWPropWidget.h"

class DDiagram;
class FGWBrushStyleListBox;
class FGWColorListBox;
class FGWPrefFillSample;
class QComboBox;
class QPushButton;
class QRadioButton;

// Holds the pending choice in its widgets alone; the diagram is borrowed and changes only in
// slotApply, so it must still exist then.
class DPropWidgetBackground : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropWidgetBackground(DDiagram* diagram, QWidget* parent = nullptr);

    QRadioButton* getImageRadio() const { return pradioImage; }
    QRadioButton* getPatternRadio() const { return pradioPattern; }
    QPushButton* getImageButton() const { return pimage; }
    QComboBox* getPlacementBox() const { return pplacement; }
    FGWColorListBox* getColorList() const { return pcolor; }
    FGWBrushStyleListBox* getStyleList() const { return pstyle; }
    FGWPrefFillSample* getSample() const { return psample; }

public slots:
    void slotApply() override;
    void slotSelectImage();
    // Both toggled slots are driven by the signals of the radio buttons, and each can trigger the
    // other through setChecked. The argument is the new state of the button the slot is named
    // after.
    void slotImageToggled(bool on);
    void slotPatternToggled(bool on);

private:
    DDiagram* pdiagram;
    QRadioButton* pradioImage;
    QRadioButton* pradioPattern;
    // Its icon doubles as the store for the chosen picture, which slotApply reads back.
    QPushButton* pimage;
    QComboBox* pplacement;
    FGWColorListBox* pcolor;
    FGWBrushStyleListBox* pstyle;
    FGWPrefFillSample* psample;
};
