/*
 * Copies a model's font, pens, brush, alignment and text flags to the attributes of one element,
 * and back. Reading starts from copies of the model's current values, overlays the attributes that
 * are present and hands the results to the model's setters. The finished font, pens and brush
 * first pass through a small cache of recent values, so that shapes of equal style can share their
 * data.
 */
#include "DStyleXml.h"

#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"
#include "MVCModel.h"
#include "MVCXmlNumber.h"

#include <QDomElement>

#include <climits>

namespace {

// One copy of each style value read lately: shapes of a file that have the same style share its
// data (the values are implicitly shared), instead of a font and three pens and brushes each. The
// list is never freed, so that no font outlives the application at exit.
template<class T> void share(T& value)
{
    // One list exists per type: the text pen and the line pen go through the same list, the font
    // and the brush through others.
    static QList<T>* recent = new QList<T>;
    for (const T& known : std::as_const(*recent)) {
        if (known == value) {
            value = known;
            return;
        }
    }
    // At most eight values are kept and the oldest goes first. A hit does not move its entry, so a
    // ninth distinct value drops the first one added even if that was matched a moment ago.
    if (recent->size() == 8)
        recent->removeFirst();
    recent->append(value);
}

} // namespace

void DStyleXml::write(QDomElement& e, const MVCModel* model)
{
    const QFont font = model->getFont();
    e.setAttribute(QStringLiteral("FontFamily"), font.family());
    e.setAttribute(QStringLiteral("FontPointSize"), font.pointSize());
    // The weight shrinks to one bit: a weight of 600 is written as 1 and read back as QFont::Bold,
    // which is 700.
    e.setAttribute(QStringLiteral("FontBold"), font.weight() > QFont::Normal ? 1 : 0);
    e.setAttribute(QStringLiteral("FontItalic"), font.style() != QFont::StyleNormal ? 1 : 0);
    e.setAttribute(QStringLiteral("FontUnderline"), font.underline() ? 1 : 0);
    e.setAttribute(QStringLiteral("FontStrikeOut"), font.strikeOut() ? 1 : 0);
    e.setAttribute(QStringLiteral("FontColor"), model->getPenFont().color().name());
    e.setAttribute(QStringLiteral("Align"), model->getAlign());
    e.setAttribute(QStringLiteral("TextFlag"), model->getTextFlag());
    const QPen pen = model->getPen();
    e.setAttribute(QStringLiteral("LineColor"), pen.color().name());
    e.setAttribute(QStringLiteral("LineStyle"), QString::fromLatin1(FGWPenStyleListBox::getPenStyle(pen.style())));
    e.setAttribute(QStringLiteral("LineWidth"), pen.width());
    const QBrush brush = model->getBrush();
    e.setAttribute(QStringLiteral("FillColor"), brush.color().name());
    e.setAttribute(
        QStringLiteral("FillStyle"), QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(brush.style())));
}

void DStyleXml::read(const QDomElement& e, MVCModel* model)
{
    auto has = [&e](const char* name) { return e.hasAttribute(QLatin1String(name)); };
    auto attr = [&e](const char* name) { return e.attribute(QLatin1String(name)); };
    auto flag = [&e](const char* name) { return e.attribute(QLatin1String(name)).toInt() != 0; };

    QFont font = model->getFont();
    QPen penFont = model->getPenFont();
    QPen pen = model->getPen();
    QBrush brush = model->getBrush();
    if (has("FontFamily"))
        font.setFamily(attr("FontFamily"));
    // A font sized in pixels reports a point size of -1, and write stores that as it is. The low
    // bound lets such a value pass the range check; the test for a positive size then leaves the
    // model's size alone.
    const int pointSize = MVCXmlNumber::getInt(e, "FontPointSize", INT_MIN, maxPointSize, 0, "DStyleXml", __LINE__);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    if (has("FontBold"))
        font.setWeight(flag("FontBold") ? QFont::Bold : QFont::Normal);
    if (has("FontItalic"))
        font.setStyle(flag("FontItalic") ? QFont::StyleItalic : QFont::StyleNormal);
    if (has("FontUnderline"))
        font.setUnderline(flag("FontUnderline"));
    if (has("FontStrikeOut"))
        font.setStrikeOut(flag("FontStrikeOut"));
    if (has("FontColor"))
        penFont.setColor(QColor::fromString(attr("FontColor")));
    // Sharing has to come before the setters, so that the model receives the cached copy and not
    // the one just built.
    share(font);
    share(penFont);
    model->setFont(font);
    model->setPenFont(penFont);
    if (has("Align"))
        model->setAlign(attr("Align").toInt());
    if (has("TextFlag"))
        model->setTextFlag(attr("TextFlag").toInt());
    if (has("LineColor"))
        pen.setColor(QColor::fromString(attr("LineColor")));
    if (has("LineStyle"))
        pen.setStyle(FGWPenStyleListBox::getPenStyle(attr("LineStyle")));
    if (has("LineWidth"))
        pen.setWidth(MVCXmlNumber::getInt(e, "LineWidth", 0, maxLineWidth, 0, "DStyleXml", __LINE__));
    share(pen);
    model->setPen(pen);
    if (has("FillColor"))
        brush.setColor(QColor::fromString(attr("FillColor")));
    if (has("FillStyle"))
        brush.setStyle(FGWBrushStyleListBox::getBrushStyle(attr("FillStyle")));
    share(brush);
    model->setBrush(brush);
}
