#include "HelpLimits.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstring>

namespace {

qint64 bytesSetting(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = QSettings().value(QLatin1String("/HelpLimits/") + QLatin1String(name), fallback).toLongLong(&ok);
    if (!ok)
        return fallback;
    return qBound(HelpLimits::leastBytes, value, HelpLimits::mostBytes);
}

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Elements without an end of their own: those that hold nothing, and those that the next of
// their kind (or their parent's end) ends.
bool countsNoLevel(const QByteArray& name)
{
    static const char* const names[] = {"area", "base", "basefont", "br", "col", "colgroup", "dd", "dt",
        "embed", "frame", "hr", "img", "input", "isindex", "li", "link", "meta", "option", "p", "param",
        "source", "tbody", "td", "tfoot", "th", "thead", "tr", "track", "wbr"};
    for (const char* n : names) {
        if (name == n)
            return true;
    }
    return false;
}

// The index of `needle` (lower case) in `text` from `from` on, ignoring case; -1 when not there.
qsizetype findNoCase(const QByteArray& text, const char* needle, qsizetype from)
{
    const qsizetype n = qsizetype(std::strlen(needle));
    for (qsizetype i = from; i + n <= text.size(); ++i) {
        qsizetype k = 0;
        while (k < n && lower(text.at(i + k)) == needle[k])
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

} // namespace

qint64 HelpLimits::getTextFileBytes()
{
    return bytesSetting("textFileBytes", defaultTextFileBytes);
}

qint64 HelpLimits::getPageBytes()
{
    return bytesSetting("pageBytes", defaultPageBytes);
}

qint64 HelpLimits::getPictureBytes()
{
    return bytesSetting("pictureBytes", defaultPictureBytes);
}

int HelpLimits::getPageDepth()
{
    bool ok = false;
    const int value = QSettings().value(QStringLiteral("/HelpLimits/pageDepth"), defaultPageDepth).toInt(&ok);
    return ok ? qBound(leastDepth, value, mostDepth) : defaultPageDepth;
}

bool HelpLimits::getIsNestedDeeper(const QByteArray& page, int depth)
{
    int level = 0;
    const qsizetype size = page.size();
    qsizetype i = 0;
    while (i < size) {
        if (page.at(i) != '<') {
            ++i;
            continue;
        }
        if (i + 4 <= size && qstrncmp(page.constData() + i, "<!--", 4) == 0) {
            const qsizetype end = page.indexOf("-->", i + 4);
            if (end < 0)
                return false;
            i = end + 3;
            continue;
        }
        qsizetype at = i + 1;
        const bool closing = at < size && page.at(at) == '/';
        if (closing)
            ++at;
        // A name starts with a letter: "<1" and "< b" are text.
        QByteArray name;
        const bool letter = at < size && isLetterOrDigit(page.at(at)) && !(page.at(at) >= '0' && page.at(at) <= '9');
        while (letter && at < size && isLetterOrDigit(page.at(at)) && name.size() < 16)
            name.append(lower(page.at(at++)));
        if (name.isEmpty()) {
            // "<!DOCTYPE ...>", "<?xml ...?>" or a "<" of the text.
            ++i;
            continue;
        }
        // The end of the tag, over quoted attribute values.
        char quote = 0;
        while (at < size && (quote || page.at(at) != '>')) {
            const char c = page.at(at);
            if (quote && c == quote)
                quote = 0;
            else if (!quote && (c == '"' || c == '\''))
                quote = c;
            ++at;
        }
        if (at >= size)
            return false;
        const bool selfClosing = page.at(at - 1) == '/';
        i = at + 1;
        if (countsNoLevel(name) || selfClosing)
            continue;
        if (closing) {
            if (level > 0)
                --level;
            continue;
        }
        if (++level > depth)
            return true;
        if (name == "script" || name == "style") {
            const qsizetype end = findNoCase(page, name == "script" ? "</script" : "</style", i);
            if (end < 0)
                return false;
            i = end;
        }
    }
    return false;
}

QString HelpLimits::getSizeText(qint64 bytes)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("HelpLimits", text); };
    if (bytes >= (qint64(1) << 20))
        return tr("%1 MB").arg(QString::number(double(bytes) / double(qint64(1) << 20), 'g', 4));
    if (bytes >= (qint64(1) << 10))
        return tr("%1 KB").arg(QString::number(double(bytes) / double(qint64(1) << 10), 'g', 4));
    return tr("%1 bytes").arg(bytes);
}
