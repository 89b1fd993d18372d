// A line drawn as a smooth curve through its begin point, an adjust handle and its end point.
// It keeps the line's ends, glue, arrow decorations, label and property description.
#pragma once

#include "DArcCurve.h"
#include "DLine.h"

class DArc : public DLine
{
    Q_OBJECT

public:
    DArc(const QPoint& p, DDiagram* diagram, const char* name);
    ~DArc() override;

    using DLine::doLoad;
    using DLine::doSave;

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* e) override;
    void doPaint(QPainter* painter) override;
    QRect boundingRect() override;
    void moveBy(const QPoint& d) override;
    bool objectUnderPoint(const QPointF& p, double pixel = 1.0) override;
    void step(const QPoint& d) override;
    void handleStep(DHandle* h, const QPoint& d) override;

    virtual DHandle* getHandleAdjust();

    // Computes the curve from the ends and the adjust point, cutting glued ends at their boxes
    // when their truncation is on and the arc is not being moved.
    void calcCurve();
    // The points of the last computed curve; empty before the first computation.
    QPolygon getCurve() const { return curve; }

private:
    struct Ends
    {
        QPoint p0, a, p2;
        QPoint beginCorner1, beginCorner2, endCorner1, endCorner2;
    };
    // The working points of the curve, the ends cut at their boxes where that applies.
    Ends curveEnds();

    QPolygon curve;
};
