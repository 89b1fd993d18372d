/*
 * Draws a diagram's title block and carries its two roundness values through saving, loading and
 * the property description. Each of those steps lets DRectangle do its part first and then adds or
 * reads the roundness. The comment holds the raw template; it is expanded again at each paint that
 * shows text, so the block follows the diagram's current name, author and dates without storing
 * the result.
 */
#include "DTitle.h"

#include "DDiagram.h"
#include "DPropertyXml.h"
#include "DTitleTemplate.h"
#include "FGWPrefTitle.h"
#include "FGWPropDescription.h"

#include <QPainter>

#include "DPropTitle.h"
#include <QSettings>

DTitle::DTitle(const QPoint& p, DDiagram* diagram, const char* name)
    : DRectangle(p, diagram, name)
{
    // The qualified MVCModel setters below skip the overrides of the shape classes, so that
    // creating a title does not mark its diagram modified. The settings value wins over the
    // built-in template when it exists.
    QSettings settings;
    MVCModel::setComment(settings
                             .value(QStringLiteral("/Farrowgate/DDiagram/Defaults/Title/Template"),
                                 FGWPrefTitle::getDefaultTemplate())
                             .toString());
    MVCModel::setTextFlag(Qt::TextWordWrap);
    QBrush brush = getBrush();
    brush.setStyle(Qt::NoBrush);
    MVCModel::setBrush(brush);
    QPen pen = getPen();
    pen.setStyle(Qt::SolidLine);
    MVCModel::setPen(pen);
    // The cache owns the pixmap.
    insertPixmapIntoCache(QStringLiteral("titleIcon"), new QPixmap(QStringLiteral(":/Title16x16.png")));
}

DTitle::~DTitle()
{ }

QWidget* DTitle::getPropertiesWidget(QWidget* parent)
{
    return new DPropTitle(this, parent);
}

QPixmap DTitle::getIcon() const
{
    const QPixmap* cached = getPixmapFromCache(QStringLiteral("titleIcon"));
    return cached ? *cached : QPixmap();
}

int DTitle::getRoundX()
{
    return roundX;
}

int DTitle::getRoundY()
{
    return roundY;
}

void DTitle::setRoundness(int x, int y)
{
    roundX = x;
    roundY = y;
}

QDomElement DTitle::doSave(QDomDocument* doc, QDomElement* parent, bool flag)
{
    QDomElement e = DRectangle::doSave(doc, parent, flag);
    e.setAttribute(QStringLiteral("RoundX"), roundX);
    e.setAttribute(QStringLiteral("RoundY"), roundY);
    return e;
}

bool DTitle::doLoad(QDomElement* e)
{
    DRectangle::doLoad(e);
    if (e->hasAttribute(QStringLiteral("RoundX")))
        roundX = DPropertyXml::toInt(e->attribute(QStringLiteral("RoundX")));
    if (e->hasAttribute(QStringLiteral("RoundY")))
        roundY = DPropertyXml::toInt(e->attribute(QStringLiteral("RoundY")));
    return true;
}

QString DTitle::getExpandedText()
{
    // Without a diagram the strings stay empty and the two diagram dates invalid. Invalid dates
    // format as empty text, so those macros vanish and only the ones for the current time show a
    // value.
    DTitleTemplate::Values values;
    DDiagram* d = getDiagram();
    if (d) {
        values.author = d->getAuthor();
        values.description = d->getComment();
        values.name = d->getName();
        values.modified = d->getModificationDate();
        values.created = d->getCreationDate();
    }
    values.now = QDateTime::currentDateTime();
    return DTitleTemplate::expand(getComment(), values);
}

void DTitle::doPaint(QPainter* painter)
{
    // The frame comes first because it uses the pen and brush the painter arrives with; after it
    // the pen changes to the font's colour for the text. While the title is being moved, the frame
    // is all that is drawn.
    const QRect r = boundingRect();
    // Roundness on Qt's relative scale: 0 square corners, 99 fully rounded.
    painter->drawRoundedRect(
        QRectF(r.left(), r.top(), r.width(), r.height()), roundX, roundY, Qt::RelativeSize);
    painter->setPen(getPenFont());
    if (paintMode == paintModeMoving)
        return;
    const QString text = getExpandedText();
    if (!text.isEmpty())
        painter->drawText(r, getTextFlag() | getAlign(), text);
}

void DTitle::getProperties(QDomDocument* doc)
{
    DRectangle::getProperties(doc);
    FGWPropDescription::addInt(doc, QStringLiteral("Xround"), roundX);
    FGWPropDescription::addInt(doc, QStringLiteral("Yround"), roundY);
}

void DTitle::slotApplyProperties(QString xml)
{
    DRectangle::slotApplyProperties(xml);
    QDomDocument document;
    document.setContent(xml, false);
    if (document.documentElement().isNull()
        || document.documentElement().tagName() != QLatin1String("properties"))
        return; // already reported by the box's level
    // Both values start from the current ones, so a description that holds only Xround with value
    // 20 changes x and keeps y. One setRoundness call then applies the pair together.
    int x = roundX;
    int y = roundY;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("Xround") && e.hasAttribute(QStringLiteral("value")))
            x = DPropertyXml::toInt(e.attribute(QStringLiteral("value")));
        else if (e.tagName() == QLatin1String("Yround") && e.hasAttribute(QStringLiteral("value")))
            y = DPropertyXml::toInt(e.attribute(QStringLiteral("value")));
    }
    setRoundness(x, y);
}
