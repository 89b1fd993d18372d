// A free text: a box that draws only its text, without outline or fill.
#pragma once

#include "DRectangle.h"

class DText : public DRectangle
{
    Q_OBJECT

public:
    DText(const QPoint& p, DDiagram* diagram, const char* name);
    ~DText() override;

    QPixmap getIcon() const override;
    void doPaint(QPainter* painter) override;
};
