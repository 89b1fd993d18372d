/*
 * Turns the cells of a fetched block, which the base class hands out as UTF-16 units, into Qt
 * texts and unsigned numbers without a further driver call.
 */
#include "OdixRowBlock.h"

#include "OdixStatement.h"

OdixRowBlock::OdixRowBlock(OdixStatement* pstatement, size_t nRows)
    : ODBCRowBlock(pstatement, nRows)
{ }

QString OdixRowBlock::getText(int column) const
{
    size_t units = 0;
    const SQLWCHAR* p = getCell(column, &units);
    if (!p)
        return QStringLiteral("");
    const qsizetype size = qsizetype(units);
    qsizetype i = 0;
    while (i < size && (p[i] < 0xD800 || p[i] > 0xDFFF))
        ++i;
    if (i == size)
        return QString(reinterpret_cast<const QChar*>(p), size);
    // Pairs of surrogates stay; a half without its other half is replaced.
    QString text(reinterpret_cast<const QChar*>(p), i);
    // Each unit read adds exactly one unit, so the text ends at its reserved size: a lone 0xD83D
    // among three units still leaves three.
    text.reserve(size);
    for (; i < size; ++i) {
        const SQLWCHAR c = p[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            text += QChar(c);
            text += QChar(p[++i]);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            text += QChar(QChar::ReplacementCharacter);
        } else {
            text += QChar(c);
        }
    }
    return text;
}

unsigned int OdixRowBlock::getUInt(int column) const
{
    size_t units = 0;
    const SQLWCHAR* p = getCell(column, &units);
    // Ten digits are enough for 4294967295, and ten nines cannot overflow the 64-bit sum;
    // 4294967296 passes here and becomes 0 at the end.
    if (!p || units == 0 || units > 10)
        return 0;
    unsigned long long value = 0;
    for (size_t i = 0; i < units; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return 0;
        value = value * 10 + (p[i] - '0');
    }
    return value > 0xFFFFFFFFull ? 0 : (unsigned int)value;
}
