/*
 * Checks an edited property description before a shape applies it, and reads single values from
 * it. A text that fails the check is reported in a warning box, and the caller must stop there,
 * because the document then has no root it can use. The value readers work on one attribute at a
 * time and keep no state.
 */
#include "DPropertyXml.h"

#include "ModalSeam.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QStringList>

namespace {

void warn(const char* level, const char* text)
{
    ModalSeam::warning(
        nullptr, QCoreApplication::translate(level, level), QCoreApplication::translate(level, text));
}

} // namespace

bool DPropertyXml::parse(const QString& xml, const char* level, QDomDocument* document)
{
    document->setContent(xml, false);
    const QDomElement root = document->documentElement();
    if (root.isNull()) {
        warn(level, "Invalid XML format.\nCould not find a document element.\n");
        return false;
    }
    if (root.tagName() != QLatin1String("properties")) {
        warn(level, "Invalid XML format.\n");
        return false;
    }
    return true;
}

bool DPropertyXml::isOn(const QString& value)
{
    return value == QLatin1String("true") || value == QLatin1String("1");
}

// A text in neither form, such as "yes", is neither on nor off, so the test a caller picks decides
// how such a text counts.
bool DPropertyXml::isOff(const QString& value)
{
    return value == QLatin1String("false") || value == QLatin1String("0");
}

int DPropertyXml::toInt(const QString& value)
{
    bool ok = false;
    const int v = value.toInt(&ok, 10);
    return ok ? v : 0;
}

bool DPropertyXml::changesContent(const QDomElement& root)
{
    static const QStringList looks {QStringLiteral("geometry"), QStringLiteral("fontColor"),
        QStringLiteral("lineColor"), QStringLiteral("lineStyle"), QStringLiteral("fillColor"),
        QStringLiteral("fillStyle")};
    // One element outside the list is enough: fillColor alone gives false, fillColor together with
    // name gives true, and a root without elements gives false.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!looks.contains(e.tagName()))
            return true;
    }
    return false;
}
