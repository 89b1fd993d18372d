/*
 * Turns attribute texts into numbers within the caller's range. The integer readers share
 * readInteger, which takes the text as 64 bits through integerOf, checks the range and then clamps
 * or falls back as OutOfRange says; getFloat does its checks in double. A missing attribute gives
 * the fallback silently, while a value changed or refused for its range is reported.
 */
#include "MVCXmlNumber.h"

#include "Diagnostics.h"

#include <QDomElement>
#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace {

// The value of an integer text: beyond 64 bits it counts as the furthest value of its sign; a
// text that is no integer reads as 0.
qlonglong integerOf(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (ok)
        return value;
    // toLongLong fails alike for too many digits and for no number; the pattern tells them apart,
    // so 99999999999999999999 becomes LLONG_MAX and 12px becomes 0.
    static const QRegularExpression digits(QStringLiteral("^\\s*([+-]?)\\d+\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return 0;
    return match.captured(1) == QLatin1String("-") ? LLONG_MIN : LLONG_MAX;
}

void report(const QDomElement& e, const char* name, const QString& text, const char* what, const char* where,
    int line)
{
    vtDiag(DiagChannel::Output, where, line, "ERROR: XML attribute [%s] of tag [%s] out of range [%s], %s.\n",
        name, qPrintable(e.tagName()), qPrintable(text.left(40)), what);
}

// How a reader treats an integer outside its range: clamped to it, or refused.
enum class OutOfRange
{
    clamp,
    refuse
};

int readInteger(const QDomElement& e, const char* name, int min, int max, int fallback, OutOfRange treatment,
    const char* where, int line)
{
    const QString attribute = QLatin1String(name);
    if (!e.hasAttribute(attribute))
        return fallback;
    const QString text = e.attribute(attribute);
    const qlonglong value = integerOf(text);
    // Compared in 64 bits, so the cast to int comes only after the value is known to fit.
    if (value >= min && value <= max)
        return int(value);
    if (treatment == OutOfRange::refuse) {
        report(e, name, text, "discarded", where, line);
        return fallback;
    }
    // With a range of 0 to 100, -5 becomes 0 and 250 becomes 100.
    const int clamped = value < min ? min : max;
    report(e, name, text, qPrintable(QStringLiteral("set to %1").arg(clamped)), where, line);
    return clamped;
}

} // namespace

int MVCXmlNumber::getInt(
    const QDomElement& e, const char* name, int min, int max, int fallback, const char* where, int line)
{
    return readInteger(e, name, min, max, fallback, OutOfRange::clamp, where, line);
}

int MVCXmlNumber::getOID(const QDomElement& e, const char* name, int fallback, const char* where, int line)
{
    return getInt(e, name, 0, oidLimit, fallback, where, line);
}

int MVCXmlNumber::getChoice(
    const QDomElement& e, const char* name, int min, int max, int fallback, const char* where, int line)
{
    return readInteger(e, name, min, max, fallback, OutOfRange::refuse, where, line);
}

float MVCXmlNumber::getFloat(
    const QDomElement& e, const char* name, float min, float max, float fallback, const char* where, int line)
{
    const QString attribute = QLatin1String(name);
    if (!e.hasAttribute(attribute))
        return fallback;
    const QString text = e.attribute(attribute);
    bool ok = false;
    const double value = text.toDouble(&ok);
    // An overflowing text such as 1e999 also leaves ok false but gives an infinity, which goes on
    // to be clamped.
    if (!ok && !std::isinf(value))
        return 0.0f; // no number
    // Each comparison with NaN is false, so without this test it would end up as max below.
    if (std::isnan(value)) {
        report(e, name, text, "discarded", where, line);
        return fallback;
    }
    if (value >= double(min) && value <= double(max))
        return float(value);
    const float clamped = value < double(min) ? min : max;
    report(e, name, text, qPrintable(QStringLiteral("set to %1").arg(double(clamped))), where, line);
    return clamped;
}
