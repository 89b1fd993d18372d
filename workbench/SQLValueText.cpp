#include "SQLValueText.h"

#include <QByteArray>

#include <algorithm>

namespace {

bool isBinary(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QByteArray;
}

bool isPicture(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QPixmap || id == QMetaType::QImage || id == QMetaType::QBitmap;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

QString SQLValueText::getDisplayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isBinary(value)) {
        const QByteArray bytes = value.toByteArray();
        // An empty value is a value, not NULL.
        if (bytes.isEmpty())
            return QStringLiteral("");
        if (bytes.size() >= kMaxBinaryBytes)
            return QStringLiteral("[BINARY]");
        return QString::fromLatin1(bytes.toHex().toUpper());
    }
    if (isPicture(value))
        return QStringLiteral("[BINARY]");
    const QString text = value.toString();
    return text.size() > kMaxTextLength ? QStringLiteral("[TEXT]") : text;
}

QString SQLValueText::getFullText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isBinary(value)) {
        const QByteArray bytes = value.toByteArray();
        return bytes.isEmpty() ? QStringLiteral("") : QString::fromLatin1(bytes.toHex().toUpper());
    }
    return value.toString();
}

QString SQLValueText::getTsvField(const QString& text)
{
    const auto special = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r');
    };
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

QString SQLValueText::getClipboardField(const QString& text)
{
    const auto special = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"');
    };
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    return getCsvField(text);
}

QString SQLValueText::getCsvField(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString SQLValueText::getHtmlText(const QString& text)
{
    return text.toHtmlEscaped();
}

QString SQLValueText::getXmlName(const QString& label)
{
    QString name;
    name.reserve(label.size() + 1);
    for (const QChar c : label)
        name += isNameChar(c) ? c : QLatin1Char('_');
    if (name.isEmpty() || !isNameStart(name.at(0)))
        name.prepend(QLatin1Char('_'));
    return name;
}
