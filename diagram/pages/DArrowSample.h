// The preview of a line's two ends: a horizontal line with the chosen end at each side.
#pragma once

#include "DLine.h"

#include <QPen>
#include <QWidget>

// Type and flags are kept separately for each side. The flags have an effect only while that
// side's type is arrowComposed.
class DArrowSample : public QWidget
{
    Q_OBJECT

public:
    DArrowSample(const QPen& pen, QWidget* parent = nullptr);

    virtual void setPen(const QPen& pen);
    virtual void setArrowType(DLine::enumEOL eol, DLine::enumArrowTypes type);
    // The flags replace the stored ones as a whole; a side other than begin or end is ignored.
    virtual void setArrowFlags(DLine::enumEOL eol, int flags);
    virtual void drawComposedArrow(QPainter* painter, float x, float y, float dx, float dy, float e1x,
        float e1y, float e2x, float e2y, float scale, int flags);
    virtual void drawArrow(QPainter* painter, float x, float y, float dx, float dy, float scale, int type);

    // A value other than eolEnd reads the begin side.
    int getArrowType(DLine::enumEOL eol) const { return eol == DLine::eolEnd ? nEndType : nBeginType; }
    int getArrowFlags(DLine::enumEOL eol) const { return eol == DLine::eolEnd ? nEndFlags : nBeginFlags; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Type 0 draws no end.
    int nBeginType = 0;
    int nBeginFlags = 0;
    int nEndType = 0;
    int nEndFlags = 0;
    // Also gives the fill colour of solid heads.
    QPen pen;
};
