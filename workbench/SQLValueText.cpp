/*
 * Turns result values into text in steps that callers combine: getDisplayText() or getFullText()
 * makes the plain text of a QVariant, and the field functions escape a text for one output format.
 * Binary values are written by getBinaryText() in a form that getBinaryForm() can pick from the
 * product name. No state is kept between calls.
 */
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

SQLValueText::BinaryForm SQLValueText::getBinaryForm(const QString& product)
{
    // The names are matched as substrings and without regard to case, so a longer name such as
    // "mysql server" also counts.
    if (product.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return PostgreSQL;
    if (product.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)
        || product.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive))
        return MySQL;
    if (product.contains(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return SQLite;
    return HexDigits;
}

QString SQLValueText::getBinaryText(const QByteArray& bytes, BinaryForm form)
{
    switch (form) {
    case PostgreSQL:
        return QLatin1String("\\x") + QString::fromLatin1(bytes.toHex());
    case MySQL:
        // Only the digits are made upper case, before the prefix is joined, so "0x" keeps its
        // small x.
        return QLatin1String("0x") + QString::fromLatin1(bytes.toHex().toUpper());
    case SQLite:
        return QLatin1String("X'") + QString::fromLatin1(bytes.toHex().toUpper()) + QLatin1Char('\'');
    case HexDigits:
        break;
    }
    // An empty value is a value, not NULL.
    return bytes.isEmpty() ? QStringLiteral("") : QString::fromLatin1(bytes.toHex().toUpper());
}

QString SQLValueText::getDisplayText(const QVariant& value, BinaryForm form)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Byte arrays are tested before the general case, as toString() would read their bytes as
    // characters. 19 bytes are still written out, 20 give the marker, and the size is checked
    // before any digits are made.
    if (isBinary(value)) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() >= kMaxBinaryBytes)
            return QStringLiteral("[BINARY]");
        return getBinaryText(bytes, form);
    }
    if (isPicture(value))
        return QStringLiteral("[BINARY]");
    const QString text = value.toString();
    return text.size() > kMaxTextLength ? QStringLiteral("[TEXT]") : text;
}

QString SQLValueText::getFullText(const QVariant& value, BinaryForm form)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (isBinary(value))
        return getBinaryText(value.toByteArray(), form);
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
        // The backslash is escaped too, or a tab and a typed backslash with "t" would look alike:
        // the tab gives \t, the typed pair \\t.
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
    // A backslash needs no quotes here, unlike in getTsvField(), where it is the escape sign.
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
    // Inner quotes are doubled before the outer pair is added, which must stay single: a"b becomes
    // "a""b".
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
    // Tested on the replaced text: "(a)" is already "_a_" and gets nothing in front, while "-x"
    // keeps its first character and becomes "_-x".
    if (name.isEmpty() || !isNameStart(name.at(0)))
        name.prepend(QLatin1Char('_'));
    return name;
}
