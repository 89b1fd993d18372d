/*
 * Builds and reads the XML description of a shape's editable properties. A description starts as
 * an empty root, the append functions each add one typed child to it, and the text form goes out
 * to the editor. On the way back the text is parsed and its root checked, after which the value
 * readers turn attribute strings into switches and integers. No state is kept between calls:
 * everything lives in the document passed in.
 */
#include "DPropertyXml.h"

#include "ModalSeam.h"

#include <QCoreApplication>

namespace {

QDomElement appendProperty(QDomDocument* document, const QString& tag, const QString& type)
{
    // QDomElement is a handle to a shared node, so attributes that callers set after this returns
    // still land in the document. The root must already exist, since the child is attached to it.
    QDomElement e = document->createElement(tag);
    e.setAttribute(QStringLiteral("type"), type);
    document->documentElement().appendChild(e);
    return e;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The level serves both as the translation context and, translated itself, as the title.
void warn(const char* level, const char* text)
{
    ModalSeam::warning(
        nullptr, QCoreApplication::translate(level, level), QCoreApplication::translate(level, text));
}

} // namespace

QDomDocument DPropertyXml::newDocument()
{
    QDomDocument document(QStringLiteral("props"));
    document.setContent(QStringLiteral("<properties></properties>"));
    return document;
}

QString DPropertyXml::toText(const QDomDocument& document)
{
    return document.toString(1);
}

QDomElement DPropertyXml::appendFont(QDomDocument* document, const QString& tag, const QFont& font)
{
    QDomElement e = appendProperty(document, tag, QStringLiteral("font"));
    e.setAttribute(QStringLiteral("size"), font.pointSize());
    // Any weight above normal counts as bold, so a medium font is written as "1".
    e.setAttribute(QStringLiteral("bold"), onOff(font.weight() > QFont::Normal));
    // Oblique counts as italic too.
    e.setAttribute(QStringLiteral("italic"), onOff(font.style() != QFont::StyleNormal));
    e.setAttribute(QStringLiteral("underline"), onOff(font.underline()));
    e.setAttribute(QStringLiteral("striked"), onOff(font.strikeOut()));
    e.setAttribute(QStringLiteral("family"), font.family());
    return e;
}

QDomElement DPropertyXml::appendColor(QDomDocument* document, const QString& tag, const QColor& color)
{
    QDomElement e = appendProperty(document, tag, QStringLiteral("color"));
    // The name has the form #rrggbb, so an alpha value is not carried.
    e.setAttribute(QStringLiteral("name"), color.name());
    return e;
}

QDomElement DPropertyXml::appendText(
    QDomDocument* document, const QString& tag, const QString& value, bool multiline)
{
    QDomElement e = appendProperty(document, tag, QStringLiteral("text"));
    if (multiline)
        e.setAttribute(QStringLiteral("multiline"), QStringLiteral("1"));
    e.setAttribute(QStringLiteral("value"), value);
    return e;
}

QDomElement DPropertyXml::appendBool(QDomDocument* document, const QString& tag, bool value)
{
    QDomElement e = appendProperty(document, tag, QStringLiteral("bool"));
    e.setAttribute(QStringLiteral("value"), onOff(value));
    return e;
}

QDomElement DPropertyXml::appendInt(QDomDocument* document, const QString& tag, int value)
{
    QDomElement e = appendProperty(document, tag, QStringLiteral("int"));
    e.setAttribute(QStringLiteral("value"), value);
    return e;
}

QDomElement DPropertyXml::appendRectangle(QDomDocument* document, const QString& tag, const QRect& r)
{
    QDomElement e = appendProperty(document, tag, QStringLiteral("rectangle"));
    e.setAttribute(QStringLiteral("x"), r.left());
    e.setAttribute(QStringLiteral("y"), r.top());
    // QRect's right and bottom are the last points inside it, hence the 1: left 10 and right 19
    // give width 10.
    e.setAttribute(QStringLiteral("width"), r.right() - r.left() + 1);
    e.setAttribute(QStringLiteral("height"), r.bottom() - r.top() + 1);
    return e;
}

QDomElement DPropertyXml::appendChoice(QDomDocument* document, const QString& tag, const QString& type,
    const QString& value, const QStringList& options)
{
    QDomElement e = appendProperty(document, tag, type);
    // An empty but non-null value is still written, which keeps "nothing chosen" apart from "no
    // value".
    if (!value.isNull())
        e.setAttribute(QStringLiteral("value"), value);
    for (const QString& option : options) {
        QDomElement o = document->createElement(QStringLiteral("option"));
        o.setAttribute(QStringLiteral("value"), option);
        e.appendChild(o);
    }
    return e;
}

bool DPropertyXml::parse(const QString& xml, const char* level, QDomDocument* document)
{
    document->setContent(xml, false);
    // A document without a root gives a null element here, which is tested before the tag name so
    // that each case gets its own message.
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

// Not the negation of isOn: other text, such as an empty string, is neither on nor off.
bool DPropertyXml::isOff(const QString& value)
{
    return value == QLatin1String("false") || value == QLatin1String("0");
}

int DPropertyXml::toInt(const QString& value)
{
    bool ok = false;
    const int v = value.toInt(&ok, 10);
    // The whole text must be a number that fits an int: "12" gives 12, "12px" gives 0.
    return ok ? v : 0;
}
