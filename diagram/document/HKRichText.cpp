#include "HKRichText.h"

QString HKRichText::deleteTags(const QString& text)
{
    // Left to right over the remainder, so that long texts with many tags need no recursion.
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break;
        result += QStringView(text).mid(from, open - from);
        from = close + 1;
    }
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}
