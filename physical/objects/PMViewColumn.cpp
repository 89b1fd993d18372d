/*
 * Holds a column's comment texts and hands its name and parent view to the base class. The
 * constructor caches the icon under the key that getIcon later reads, so both have to use the same
 * one.
 */
#include "PMViewColumn.h"

#include "PMObjectParts.h"
#include "PMView.h"

namespace {
const QString iconKey = QStringLiteral("columnIcon");
}

PMViewColumn::PMViewColumn(PMView* view, const char* name)
    : MVCModel(view, name)
{
    PMObjectParts::doCacheIcon(iconKey, ":/Column16x16.png");
}

PMViewColumn::~PMViewColumn() = default;

QPixmap PMViewColumn::getIcon() const
{
    return PMObjectParts::getCachedIcon(iconKey);
}

void PMViewColumn::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMViewColumn::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMViewColumn::getDescription()
{
    return stringDescription;
}

QString PMViewColumn::getAnnotation()
{
    return stringAnnotation;
}
