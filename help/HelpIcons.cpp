#include "HelpIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <functional>

namespace {

const QColor bookCover(40, 90, 160);
const QColor bookEdge(20, 50, 100);
const QColor paper(252, 252, 246);
const QColor ink(90, 90, 90);
const QColor arrowFill(46, 125, 50);
const QColor arrowEdge(27, 80, 30);

// Draws an icon in a square of `size` pixels; the painter's coordinates run from 0 to 16.
QIcon drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// Two sizes of every icon, so that menus, tool bars and the tree each get a sharp one.
QIcon twoSizes(const std::function<void(QPainter&)>& draw)
{
    QIcon icon = drawn(16, draw);
    icon.addPixmap(drawn(32, draw).pixmap(32, 32));
    return icon;
}

void arrow(QPainter& p, qreal angle)
{
    p.translate(8, 8);
    p.rotate(angle);
    QPolygonF shape;
    shape << QPointF(-6.5, 0) << QPointF(-0.5, -6) << QPointF(-0.5, -2.5) << QPointF(6.5, -2.5)
          << QPointF(6.5, 2.5) << QPointF(-0.5, 2.5) << QPointF(-0.5, 6);
    p.setPen(QPen(arrowEdge, 1.0));
    p.setBrush(arrowFill);
    p.drawPolygon(shape);
}

} // namespace

QIcon HelpIcons::bookClose()
{
    return twoSizes([](QPainter& p) {
        p.setPen(QPen(bookEdge, 1.0));
        p.setBrush(paper);
        p.drawRect(QRectF(4.5, 2.5, 9, 12));
        p.setBrush(bookCover);
        p.drawRoundedRect(QRectF(2.5, 1.5, 10, 12), 1, 1);
        p.setPen(QPen(paper, 1.0));
        p.drawLine(QPointF(4.5, 2), QPointF(4.5, 13));
        p.drawLine(QPointF(6.5, 5.5), QPointF(10.5, 5.5));
    });
}

QIcon HelpIcons::bookOpen()
{
    return twoSizes([](QPainter& p) {
        p.setPen(QPen(bookEdge, 1.0));
        p.setBrush(bookCover);
        p.drawRect(QRectF(0.5, 3.5, 15, 10));
        p.setBrush(paper);
        QPolygonF left, right;
        left << QPointF(1.5, 3) << QPointF(7.5, 4) << QPointF(7.5, 13) << QPointF(1.5, 12);
        right << QPointF(8.5, 4) << QPointF(14.5, 3) << QPointF(14.5, 12) << QPointF(8.5, 13);
        p.drawPolygon(left);
        p.drawPolygon(right);
        p.setPen(QPen(ink, 0.8));
        for (qreal y = 6; y < 11.5; y += 2) {
            p.drawLine(QPointF(3, y), QPointF(6.5, y + 0.5));
            p.drawLine(QPointF(9.5, y + 0.5), QPointF(13, y));
        }
    });
}

QIcon HelpIcons::bookItem()
{
    return twoSizes([](QPainter& p) {
        QPainterPath page;
        page.moveTo(3.5, 1.5);
        page.lineTo(10, 1.5);
        page.lineTo(12.5, 4);
        page.lineTo(12.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        p.setPen(QPen(ink, 1.0));
        p.setBrush(paper);
        p.drawPath(page);
        p.drawLine(QPointF(10, 1.5), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(12.5, 4));
        p.setPen(QPen(bookCover, 0.9));
        for (qreal y = 6.5; y < 13; y += 2)
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    });
}

QIcon HelpIcons::goBack()
{
    return twoSizes([](QPainter& p) { arrow(p, 0); });
}

QIcon HelpIcons::goForward()
{
    return twoSizes([](QPainter& p) { arrow(p, 180); });
}

QIcon HelpIcons::goUp()
{
    return twoSizes([](QPainter& p) { arrow(p, 90); });
}

QIcon HelpIcons::goHome()
{
    return twoSizes([](QPainter& p) {
        QPolygonF roof;
        roof << QPointF(8, 1.5) << QPointF(15, 8) << QPointF(1, 8);
        p.setPen(QPen(QColor(120, 30, 30), 1.0));
        p.setBrush(QColor(190, 55, 45));
        p.drawPolygon(roof);
        p.setPen(QPen(ink, 1.0));
        p.setBrush(paper);
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        p.setBrush(QColor(140, 95, 50));
        p.drawRect(QRectF(6.5, 10.5, 3, 4));
    });
}

QIcon HelpIcons::goSync()
{
    return twoSizes([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 100, 170), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 100, 170));
        QPolygonF head1, head2;
        head1 << QPointF(12.8, 1.5) << QPointF(14.5, 6.5) << QPointF(9.5, 5.5);
        head2 << QPointF(3.2, 14.5) << QPointF(1.5, 9.5) << QPointF(6.5, 10.5);
        p.drawPolygon(head1);
        p.drawPolygon(head2);
    });
}

QIcon HelpIcons::window()
{
    QIcon icon = twoSizes([](QPainter& p) {
        p.setPen(QPen(bookEdge, 0.8));
        p.setBrush(bookCover);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QFont font;
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    });
    return icon;
}
