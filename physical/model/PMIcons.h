// The tree icons of the physical-model objects: each class keeps its pixmap in the framework's
// shared cache under a fixed key, loaded from the resources the first time an object of the class
// is built, and reads it back from there.
#pragma once

#include "MVCModel.h"

#include <QPainter>
#include <QPixmap>
#include <QSet>

namespace PMIcons {

// A new pixmap of `resource`; without the resource the icon is drawn: the first letter of `name`
// in a small frame.
inline QPixmap* getLoaded(const QString& name, const char* resource)
{
    QPixmap* pixmap = new QPixmap(QLatin1String(resource));
    if (pixmap->isNull()) {
        *pixmap = QPixmap(16, 16);
        pixmap->fill(QColor(QStringLiteral("#e8eef8")));
        QPainter painter(pixmap);
        painter.setPen(QColor(QStringLiteral("#1f3f7f")));
        painter.drawRect(0, 0, 15, 15);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, name.left(1).toUpper());
    }
    return pixmap;
}

// Loads `resource` into the cache under `key` unless the key holds a pixmap already; without
// the resource the icon is drawn: the key's first letter in a small frame.
inline void doCache(const char* key, const char* resource)
{
    // Every object of a class asks, so the keys already asked for are known without a look-up.
    static QSet<const char*> asked;
    if (asked.contains(key))
        return;
    asked.insert(key);
    const QString name = QLatin1String(key);
    if (MVCModel::getPixmapFromCache(name))
        return;
    QPixmap* pixmap = getLoaded(name, resource);
    MVCModel::insertPixmapIntoCache(name, pixmap);
}

// The cached pixmap of `key`, or a null pixmap.
inline QPixmap getCached(const char* key)
{
    const QPixmap* pixmap = MVCModel::getPixmapFromCache(QLatin1String(key));
    return pixmap ? *pixmap : QPixmap();
}

} // namespace PMIcons
