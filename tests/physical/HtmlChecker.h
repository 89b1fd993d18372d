// A small, strict reader of the HTML 4 pages the documentation export writes. It accepts what
// HTML allows (end tags that may be left out, empty elements, attribute values without quotes) and
// reports what a browser's parser would have to repair: a "<" or "&" that is not markup, an end
// tag that closes nothing or skips an open element, attributes run together or given twice, a
// table cell outside a row, a row outside a table, a second body; and, stricter than HTML, a ">"
// in text (text from the model is escaped whole) and the name of an entity with its ";" but
// without its "&" ("gt;"), the trace of a broken entity. It gives the text of the page with the
// entities decoded and the elements with their attributes.
#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace htmlcheck {

// Reads a page in one pass from left to right without building a tree. check takes each text run,
// comment, document type or tag in turn and keeps a stack of the names of the open elements: a
// start tag is listed in the result and pushed unless its element is empty, and an end tag cuts
// the stack back. Text runs and attribute values both go through decode, which appends to the same
// error list. Scanning goes on after a fault where it can; an unclosed comment or tag ends it, and
// the result then holds only what came before.
struct Element
{
    QString name; // in lower case
    // An attribute without a value is present with an empty string; of an attribute given twice
    // the last value stays.
    QHash<QString, QString> attributes; // names in lower case, values decoded
};

struct Result
{
    QStringList errors;
    // Tags and comments leave no separator behind, so "a<br>b" gives "ab".
    QString text; // the decoded text outside tags
    QList<Element> elements; // in document order
    // The values of an attribute of every element of a name (both in lower case).
    QStringList values(const QString& element, const QString& attribute) const
    {
        QStringList out;
        for (const Element& e : elements) {
            // The test keeps an element that lacks the attribute from adding an empty string,
            // which would look like an attribute with an empty value.
            if (e.name == element && e.attributes.contains(attribute))
                out << e.attributes.value(attribute);
        }
        return out;
    }
};

namespace detail {

// Digits must count so that "h1" is read whole; check itself demands that the first character is a
// letter.
inline bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// Decodes the entities of `raw`; what is not an entity of HTML is an error.
inline QString decode(const QString& raw, QStringList& errors)
{
    // The lookup is case-sensitive, so "&AMP;" is an error. "nbsp" becomes U+00A0, not a plain
    // blank, which matters when the text is compared.
    static const QHash<QString, QString> named = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""},
        {"apos", "'"}, {"nbsp", QString(QChar(0xa0))}};
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != QLatin1Char('&')) {
            out += raw.at(i);
            continue;
        }
        // Without a later ";" the name stays empty and every branch below fails. The search has no
        // limit: in "a & b; c" the name is " b", which is rejected as unknown.
        const qsizetype end = raw.indexOf(QLatin1Char(';'), i);
        const QString name = end > i ? raw.mid(i + 1, end - i - 1) : QString();
        bool ok = false;
        if (name.startsWith(QLatin1String("#x"))) {
            // "&#x41;" leaves "41", read in base 16 as 65, "A". A code above U+FFFF adds two
            // QChars.
            const uint code = name.mid(2).toUInt(&ok, 16);
            if (ok)
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (name.startsWith(QLatin1Char('#'))) {
            const uint code = name.mid(1).toUInt(&ok, 10);
            if (ok)
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (named.contains(name)) {
            ok = true;
            out += named.value(name);
        }
        // Only the "&" is consumed, so what follows is read again: "&foo &amp;" fails with the
        // name "foo &amp", then its second "&" decodes properly, giving "&foo &" and one error.
        if (!ok) {
            errors << QStringLiteral("bare '&' in \"%1\"").arg(raw.mid(i, 20));
            out += raw.at(i);
            continue;
        }
        // Stops on the ";" because the loop's own increment steps past it.
        i = end;
    }
    return out;
}

} // namespace detail

inline Result check(const QString& html)
{
    static const QSet<QString> empty = {"br", "img", "meta", "link", "hr", "input", "frame", "col", "area", "base",
        "param"};
    // Elements that may still be open, without an error, when an outer end tag or the end of the
    // page closes them.
    static const QSet<QString> optionalEnd = {"p", "li", "dt", "dd", "tr", "td", "th", "option", "thead", "tbody",
        "tfoot", "colgroup", "html", "head", "body"};
    static const QSet<QString> closesParagraph = {"p", "table", "h1", "h2", "h3", "h4", "h5", "h6", "dl", "pre",
        "div", "hr", "ul", "ol", "center", "frameset"};
    Result result;
    QStringList& errors = result.errors;
    // Names of the open elements, innermost last; empty elements never enter it.
    QStringList open;
    bool body = false;
    // Pops only an unbroken run at the top of the stack. With ul, li, b open, a new li pops
    // nothing, because b is not among the names.
    auto closeWhileOptional = [&](const QSet<QString>& names, const QSet<QString>& stopAt) {
        while (!open.isEmpty() && !stopAt.contains(open.last()) && names.contains(open.last()))
            open.removeLast();
    };
    qsizetype i = 0;
    const qsizetype n = html.size();
    QString text;
    while (i < n) {
        const QChar c = html.at(i);
        if (c != QLatin1Char('<')) {
            const qsizetype next = html.indexOf(QLatin1Char('<'), i);
            const qsizetype end = next < 0 ? n : next;
            const QString raw = html.mid(i, end - i);
            if (raw.contains(QLatin1Char('>')))
                errors << QStringLiteral("bare '>' in \"%1\"").arg(raw.left(40));
            // Matched against the raw text: "gt;" alone is caught, while "&gt;" and the end of a
            // word such as "weight;" are not. The second lookbehind spares "&amp;gt;", which is
            // how a page shows an entity literally. Only the first hit in a run is reported.
            static const QRegularExpression strayEntity(
                QStringLiteral("(?<![&\\w])(?<!&amp;)(amp|lt|gt|quot|apos|nbsp);"));
            const QRegularExpressionMatch stray = strayEntity.match(raw);
            if (stray.hasMatch())
                errors
                    << QStringLiteral("entity without '&' in \"%1\"").arg(raw.mid(stray.capturedStart(), 40));
            text += detail::decode(raw, errors);
            i = end;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            // Starting after the four opening characters keeps their dashes from also serving as
            // the end of the comment.
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0) {
                errors << QStringLiteral("unclosed comment");
                break;
            }
            i = end + 3;
            continue;
        }
        if (html.mid(i, 9).compare(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) == 0) {
            if (i != 0)
                errors << QStringLiteral("document type not first");
            i = html.indexOf(QLatin1Char('>'), i) + 1;
            // Zero means that no ">" was found; going on would start the page again from the
            // beginning and never finish.
            if (i == 0)
                break;
            continue;
        }
        const bool endTag = i + 1 < n && html.at(i + 1) == QLatin1Char('/');
        qsizetype j = i + (endTag ? 2 : 1);
        qsizetype nameStart = j;
        while (j < n && detail::isNameChar(html.at(j)))
            ++j;
        const QString name = html.mid(nameStart, j - nameStart).toLower();
        // The empty name is tested first, so the character is not read when "<" ends the page. In
        // "1<2" the name "2" fails the letter test, and the "<" is kept as text.
        if (name.isEmpty() || !html.at(nameStart).isLetter()) {
            errors << QStringLiteral("bare '<' in \"%1\"").arg(html.mid(i, 20));
            text += QLatin1Char('<');
            ++i;
            continue;
        }
        Element element;
        element.name = name;
        // Attributes.
        bool closed = false;
        bool first = true;
        while (j < n) {
            // If j has not moved after the blanks are skipped, nothing separates this attribute
            // from the one before, as in href="x"class="y".
            const qsizetype before = j;
            while (j < n && html.at(j).isSpace())
                ++j;
            if (j >= n)
                break;
            if (html.at(j) == QLatin1Char('>')) {
                closed = true;
                ++j;
                break;
            }
            // Treated just like ">": the slash does not keep a non-empty element off the stack.
            if (html.mid(j, 2) == QLatin1String("/>")) {
                closed = true;
                j += 2;
                break;
            }
            if (endTag) {
                errors << QStringLiteral("junk in end tag </%1>").arg(name);
                // Leaves closed false, so the tag is also reported as unclosed and the scan ends.
                break;
            }
            if (before == j && !first)
                errors << QStringLiteral("attributes run together in <%1>").arg(name);
            first = false;
            const qsizetype attrStart = j;
            while (j < n && !html.at(j).isSpace() && !QStringView(u"\"'>/=<").contains(html.at(j)))
                ++j;
            const QString attribute = html.mid(attrStart, j - attrStart).toLower();
            if (attribute.isEmpty()) {
                errors << QStringLiteral("bad attribute in <%1> at \"%2\"").arg(name, html.mid(j, 20));
                // Skipping one character guarantees progress when a stray quote or slash stands
                // where a name should.
                ++j;
                continue;
            }
            QString value;
            if (j < n && html.at(j) == QLatin1Char('=')) {
                ++j;
                if (j < n && (html.at(j) == QLatin1Char('"') || html.at(j) == QLatin1Char('\''))) {
                    const QChar quote = html.at(j);
                    // Only the same kind of quote ends the value, so the other kind and ">" may
                    // stand inside it.
                    const qsizetype end = html.indexOf(quote, j + 1);
                    if (end < 0) {
                        errors << QStringLiteral("unclosed value in <%1>").arg(name);
                        j = n;
                        break;
                    }
                    const QString raw = html.mid(j + 1, end - j - 1);
                    if (raw.contains(QLatin1Char('<')))
                        errors << QStringLiteral("'<' in a value of <%1>").arg(name);
                    value = detail::decode(raw, errors);
                    j = end + 1;
                } else {
                    const qsizetype valueStart = j;
                    // A slash does not end an unquoted value, so href=a/b.html is read whole.
                    while (j < n && !html.at(j).isSpace() && !QStringView(u"\"'=<>`").contains(html.at(j)))
                        ++j;
                    if (j == valueStart)
                        errors << QStringLiteral("empty value in <%1>").arg(name);
                    value = detail::decode(html.mid(valueStart, j - valueStart), errors);
                }
            }
            if (element.attributes.contains(attribute))
                errors << QStringLiteral("attribute %1 twice in <%2>").arg(attribute, name);
            element.attributes.insert(attribute, value);
        }
        // The element is dropped, not listed, since there is no telling where the tag was meant to
        // end.
        if (!closed) {
            errors << QStringLiteral("unclosed tag <%1>").arg(name);
            break;
        }
        i = j;
        if (endTag) {
            if (empty.contains(name)) {
                errors << QStringLiteral("end tag of empty element </%1>").arg(name);
                continue;
            }
            // Takes the innermost match, so "</table>" in a nested table leaves the outer one
            // open.
            const qsizetype at = open.lastIndexOf(name);
            if (at < 0) {
                errors << QStringLiteral("stray </%1>").arg(name);
                continue;
            }
            // With table, tr, td, b open, "</table>" reports only b; td and tr may lack their end
            // tags.
            for (qsizetype k = open.size() - 1; k > at; --k) {
                if (!optionalEnd.contains(open.at(k)))
                    errors << QStringLiteral("<%1> left open by </%2>").arg(open.at(k), name);
            }
            open.resize(at);
            continue;
        }
        // Listed before the nesting checks, so a misplaced cell or row still appears among the
        // elements.
        result.elements << element;
        // Start tags: end tags that HTML implies, then the element's place.
        if (closesParagraph.contains(name))
            closeWhileOptional({"p"}, {});
        if (name == QLatin1String("tr")) {
            // With table, tr, td open, a new row pops td and tr and finds table on top. In a
            // nested table the popping ends at the inner table, so the outer row stays open.
            closeWhileOptional({"td", "th", "tr"}, {"table"});
            if (open.isEmpty() || !QSet<QString>({"table", "tbody", "thead", "tfoot"}).contains(open.last()))
                errors << QStringLiteral("row outside a table");
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            closeWhileOptional({"td", "th"}, {"tr", "table"});
            if (open.isEmpty() || open.last() != QLatin1String("tr"))
                errors << QStringLiteral("cell <%1> outside a row").arg(name);
        } else if (name == QLatin1String("dt") || name == QLatin1String("dd")) {
            closeWhileOptional({"dt", "dd"}, {"dl"});
        } else if (name == QLatin1String("li")) {
            closeWhileOptional({"li"}, {"ul", "ol"});
        } else if (name == QLatin1String("body")) {
            // A flag and not a look at the stack, because the first body may already have been
            // closed.
            if (body)
                errors << QStringLiteral("second <body>");
            body = true;
        }
        if (!empty.contains(name))
            open << name;
    }
    // Also runs after the scan was cut short, so one unclosed comment can bring further messages
    // about elements still open.
    for (const QString& name : open) {
        if (!optionalEnd.contains(name))
            errors << QStringLiteral("<%1> never closed").arg(name);
    }
    result.text = text;
    return result;
}

} // namespace htmlcheck
