// The ruler page of the editor: whether the rulers are shown.
#pragma once

#include "FGWPropWidget.h"

class DDiagramEditorCanvas;
class QCheckBox;

class DPropRuler : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropRuler(DDiagramEditorCanvas* canvas, QWidget* parent = nullptr);

    QCheckBox* getRulerBox() const { return pruler; }

public slots:
    void slotApply() override;

private:
    DDiagramEditorCanvas* pcanvas;
    QCheckBox* pruler;
};
