#include "HelpPageBudget.h"

#include "HelpLimits.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("HelpPageBudget", text);
}

qint64 countRules(QStringView text)
{
    qint64 rules = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('{') || c == QLatin1Char(','))
            ++rules;
    }
    return rules;
}

QString filesProblem()
{
    return tr("The page's pictures and style sheets come to more than %1")
        .arg(HelpLimits::getSizeText(HelpLimits::pageFileBytes));
}

QString styleBytesProblem()
{
    return tr("The page's style sheets come to more than %1")
        .arg(HelpLimits::getSizeText(HelpLimits::pageStyleBytes));
}

} // namespace

HelpPageBudget::HelpPageBudget(const HelpPageNesting::Work& page)
    : elements(page.elements)
    , styleBytes(page.styleBytes)
    , styleRules(page.styleRules)
{ }

QString HelpPageBudget::getRulesProblem(qint64 rules, qint64 elements)
{
    if (rules > HelpLimits::pageStyleRules)
        return tr("The page's style sheets hold more than %1 rules").arg(HelpLimits::pageStyleRules);
    if (rules > 0 && elements > HelpLimits::pageStyleMatches / rules)
        return tr("The page's style sheets would take too long to apply (%1 rules on %2 elements)")
            .arg(rules)
            .arg(elements);
    return QString();
}

QString HelpPageBudget::getPageProblem(const HelpPageNesting::Work& page)
{
    if (page.styleBytes > HelpLimits::pageStyleBytes)
        return styleBytesProblem();
    if (page.layout > HelpLimits::pageLayoutWork) {
        // What the page holds, as far as it makes the work.
        QStringList holds = {tr("elements: %1").arg(page.elements)};
        if (page.tableCells > 0)
            holds << tr("table cells: %1").arg(page.tableCells);
        if (page.tableDepth > 1)
            holds << tr("table nesting: %1").arg(page.tableDepth);
        holds << tr("characters: %1").arg(page.characters);
        if (page.longestWord > 512)
            holds << tr("longest word: %1 characters").arg(page.longestWord);
        if (page.longestBlock > 5793)
            holds << tr("longest paragraph: %1 characters").arg(page.longestBlock);
        if (page.attributes > 100000)
            holds << tr("attributes: %1 characters").arg(page.attributes);
        return tr("Laying it out would take too long (%1)").arg(holds.join(QStringLiteral(", ")));
    }
    return getRulesProblem(page.styleRules, page.elements);
}

qint64 HelpPageBudget::getPictureBytes(QString* reason) const
{
    const qint64 left = qMax<qint64>(0, HelpLimits::pageFileBytes - fileBytes);
    const qint64 one = HelpLimits::getPictureBytes();
    reason->clear();
    if (left < one)
        *reason = filesProblem();
    return qMin(left, one);
}

qint64 HelpPageBudget::getStyleSheetBytes(QString* reason) const
{
    QString filesReason;
    const qint64 files = getPictureBytes(&filesReason);
    const qint64 style = qMax<qint64>(0, HelpLimits::pageStyleBytes - styleBytes);
    if (style < files) {
        *reason = styleBytesProblem();
        return style;
    }
    *reason = filesReason;
    return files;
}

bool HelpPageBudget::takePicture(qint64 bytes, qint64 size, QString* reason)
{
    fileBytes += bytes;
    if (size > HelpLimits::pagePixels - pixels) {
        *reason = tr("The page's pictures come to more than %1 pixels").arg(HelpLimits::pagePixels);
        return false;
    }
    pixels += size;
    return true;
}

bool HelpPageBudget::takeStyleSheet(qint64 bytes, QStringView text, QString* reason)
{
    fileBytes += bytes;
    if (bytes > HelpLimits::pageStyleBytes - styleBytes) {
        *reason = styleBytesProblem();
        return false;
    }
    const qint64 rules = countRules(text);
    const QString problem = getRulesProblem(styleRules + rules, elements);
    if (!problem.isEmpty()) {
        *reason = problem;
        return false;
    }
    styleBytes += bytes;
    styleRules += rules;
    return true;
}
