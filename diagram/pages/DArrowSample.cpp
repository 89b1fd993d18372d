/*
 * Paints a horizontal line with an end at each side, as a preview. The setters store type and
 * flags for one side and schedule a repaint; paintEvent then hands each side to drawArrow for a
 * plain head or to drawComposedArrow for an end built from flags. Both work from the tip and a
 * direction (dx, dy) that points outward, away from the line.
 */
#include "DArrowSample.h"

#include "DArrowEnds.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {

struct V
{
    float x;
    float y;
};

V turned(V v, float degrees)
{
    V out {0, 0};
    rotate(v.x, v.y, &out.x, &out.y, degrees);
    return out;
}

QPoint px(V v, float s)
{
    // The casts cut toward zero, they do not round.
    return QPoint(int(v.x * s), int(v.y * s));
}

} // namespace

DArrowSample::DArrowSample(const QPen& p, QWidget* parent)
    : QWidget(parent)
    , pen(p)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::white));
    setPalette(pal);
    // Without this the white brush set above would not be painted, as a plain child widget leaves
    // its background to the parent.
    setAutoFillBackground(true);
    setMinimumSize(40, 40);
}

void DArrowSample::setPen(const QPen& p)
{
    pen = p;
    update();
}

void DArrowSample::setArrowType(DLine::enumEOL eol, DLine::enumArrowTypes type)
{
    if (eol == DLine::eolBegin)
        nBeginType = type;
    else if (eol == DLine::eolEnd)
        nEndType = type;
    else
        return;
    update();
}

void DArrowSample::setArrowFlags(DLine::enumEOL eol, int flags)
{
    if (eol == DLine::eolBegin)
        nBeginFlags = flags;
    else if (eol == DLine::eolEnd)
        nEndFlags = flags;
    else
        return;
    update();
}

void DArrowSample::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(pen);
    const int w = width();
    const int h = height();
    p.drawLine(20, h / 2, w - 20, h / 2);
    // A sample exactly 41 pixels wide would give no direction; such ends point straight out.
    const float beginDx = (w <= 41) ? -10.0f : float((40 - w) / 2);
    // At a width of 100 the begin side gets -30 and the end side 30. The length counts too:
    // drawComposedArrow steps back by it from the tip, and 20 + 30 and 80 - 30 both give 50, the
    // middle of the line. Below 40 the plain formula would turn the directions inward.
    const float endDx = (w <= 41) ? 10.0f : float((w - 40) / 2);
    // The two extra points lie at the top and bottom edge straight above and below the tip, so the
    // toes of a "many" end spread vertically.
    if (nBeginType == DLine::arrowComposed)
        drawComposedArrow(&p, 20, h / 2, beginDx, 0, 20, 0, 20, h, 1, nBeginFlags);
    else if (nBeginType != 0)
        drawArrow(&p, 20, h / 2, -10, 0, 1, nBeginType);
    if (nEndType == DLine::arrowComposed)
        drawComposedArrow(&p, w - 20, h / 2, endDx, 0, w - 20, 0, w - 20, h, 1, nEndFlags);
    else if (nEndType != 0)
        drawArrow(&p, w - 20, h / 2, 10, 0, 1, nEndType);
}

void DArrowSample::drawArrow(QPainter* painter, float x, float y, float dx, float dy, float s, int type)
{
    const float l = std::sqrt(dx * dx + dy * dy);
    if (l == 0.0f)
        return;
    const V u {dx / l, dy / l};
    // The head's sides are 12 long and lie 20 degrees to either side of the line. Only the
    // direction of (dx, dy) matters here, as it has been brought to length 1.
    const V b {-12 * u.x, -12 * u.y};
    const V r1 = turned(b, 20);
    const V r2 = turned(b, -20);
    QPolygon polygon;
    polygon << QPoint(int(x * s), int(y * s)) << QPoint(int(x + r1.x), int(y + r1.y))
            << QPoint(int(x + r2.x), int(y + r2.y)) << QPoint(int(x * s), int(y * s));
    if (type == DLine::arrowNormalSolid)
        painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void DArrowSample::drawComposedArrow(QPainter* painter, float x, float y, float dx, float dy, float e1x,
    float e1y, float e2x, float e2y, float s, int flags)
{
    const float l = std::sqrt(dx * dx + dy * dy);
    if (l == 0.0f)
        return;
    const V P {x, y};
    const V u {dx / l, dy / l};
    // Angle in degrees, from 0 to about 360, of the direction from the tip back along the line.
    // asin alone covers only half a turn, so the signs of dx and dy choose the branch: an end
    // pointing right gives 180, one pointing left gives 0.
    float t = 0.0f;
    {
        const double a0 = std::asin(-dy / l);
        if (-dx < 0)
            t = float((3.14 - a0) * 180 / 3.14);
        else if (-dy >= 0)
            t = float(a0 * 180 / 3.14);
        else
            t = float((a0 + 6.28) * 180 / 3.14);
    }
    auto along = [&](V from, float k) { return V {from.x - k * u.x, from.y - k * u.y}; };
    // A point 7.2 from the tip toward the given point, or the tip itself when the two coincide and
    // no direction exists.
    auto toe = [&](float ex, float ey) {
        const float vx = ex - x;
        const float vy = ey - y;
        const float n = std::sqrt(vx * vx + vy * vy);
        if (n == 0.0f)
            return P;
        return V {x + 7.2f * vx / n, y + 7.2f * vy / n};
    };
    V c;
    if (flags & DLine::arrowMany) {
        const V t1 = toe(e1x, e1y);
        const V t2 = toe(e2x, e2y);
        if (!(flags & DLine::arrowDependence)) {
            // Crow's foot: both toes run together 24 behind the tip. The mark drawn last is
            // centred at 26.4, just behind that joint.
            const V heel = along(P, 24);
            painter->drawLine(px(t1, s), px(heel, s));
            painter->drawLine(px(t2, s), px(heel, s));
            c = along(P, 26.4f);
        } else {
            // With a dependence triangle the toes run back parallel instead, as far as the
            // triangle's base, which sits 24 behind the tip.
            painter->drawLine(px(t1, s), px(along(t1, 24), s));
            painter->drawLine(px(t2, s), px(along(t2, 24), s));
            c = along(P, 24);
        }
    } else {
        c = along(P, 24);
    }
    if (flags & DLine::arrowDependence) {
        // Triangle with a base of 12 to each side of c and its apex 18 further from the tip. The
        // corners are laid out for angle 0 and then turned by t.
        const V q1 = turned(V {0, 12}, t);
        const V q2 = turned(V {0, -12}, t);
        const V qa = turned(V {18, 0}, t);
        const QPoint b1 = px(V {c.x + q1.x, c.y + q1.y}, s);
        const QPoint b2 = px(V {c.x + q2.x, c.y + q2.y}, s);
        const QPoint a = px(V {c.x + qa.x, c.y + qa.y}, s);
        const QPoint p0 {int(x), int(y)};
        const QPoint back {int(x - dx), int(y - dy)};
        const QPoint m(
            int(std::floor((b1.x() + b2.x()) / 2.0 + 0.5)), int(std::floor((b1.y() + b2.y()) / 2.0 + 0.5)));
        painter->drawLine(p0, back);
        painter->drawLine(a, back);
        painter->drawLine(p0, m);
        painter->drawLine(b1, b2);
        painter->drawLine(b1, a);
        painter->drawLine(b2, a);
        // Moves the mark past the apex, which is 18 behind the base. The circle has a radius of
        // 4.5, so 22.5 makes it touch the apex; the bar stands 3.6 beyond it.
        c = along(c, (flags & DLine::arrowOptional) ? 22.5f : 21.6f);
    }
    if (flags & DLine::arrowOptional) {
        painter->drawEllipse(QRect(int(s * (c.x - 4.5f)), int(s * (c.y - 4.5f)), int(s * 9), int(s * 9)));
    } else {
        // A mandatory end gets a bar across the line, 8.4 to each side.
        const V r1 = turned(V {0, 8.4f}, t);
        const V r2 = turned(V {0, -8.4f}, t);
        painter->drawLine(px(V {c.x + r1.x, c.y + r1.y}, s), px(V {c.x + r2.x, c.y + r2.y}, s));
    }
}
