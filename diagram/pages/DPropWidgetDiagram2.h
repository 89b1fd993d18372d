// The "Description" tab of the diagram's properties.
#pragma once

#include "FGWPropWidget.h"

class DDiagram;
class QTextEdit;

class DPropWidgetDiagram2 : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropWidgetDiagram2(DDiagram* diagram, QWidget* parent = nullptr);

    // Hands out the editor itself rather than a copy of its text, so a caller's changes land in
    // the widget this page holds.
    QTextEdit* getTextEdit() const { return ptext; }

public slots:
    void slotApply() override;

private:
    DDiagram* pdiagram;
    QTextEdit* ptext;
};
