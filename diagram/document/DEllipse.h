// An ellipse inscribed in a box, with the box's text drawn into the whole box.
#pragma once

#include "DRectangle.h"

class DEllipse : public DRectangle
{
    Q_OBJECT

public:
    DEllipse(const QPoint& p, DDiagram* diagram, const char* name);
    ~DEllipse() override;

    QPixmap getIcon() const override;
    void doPaint(QPainter* painter) override;
};
