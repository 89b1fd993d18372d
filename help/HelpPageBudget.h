// What the page shown may take (HelpLimits): first what its own text holds (HelpPageNesting::Work),
// then the pictures and style sheets it names, each counted every time the page names it (one file
// named under other query strings is read again each time): their bytes, the pixels of the
// pictures, and the text and rules of the style sheets, tried on every element of the page.
#pragma once

#include "HelpPageNesting.h"

#include <QString>

class HelpPageBudget
{
public:
    HelpPageBudget() = default;
    explicit HelpPageBudget(const HelpPageNesting::Work& page);

    // Why a page whose text holds `page` is not laid out; empty when it is within the bounds.
    static QString getPageProblem(const HelpPageNesting::Work& page);

    // The most bytes the next picture may have, within the bound of one picture; `reason` is what
    // to say of a larger one when the page's bound is the smaller (else it is left empty).
    qint64 getPictureBytes(QString* reason) const;
    // The same for the next style sheet.
    qint64 getStyleSheetBytes(QString* reason) const;

    // Takes a picture of `bytes` and `pixels`; false with the reason when it does not fit, which
    // leaves its pixels out (its bytes were read all the same).
    bool takePicture(qint64 bytes, qint64 pixels, QString* reason);
    // Takes a style sheet of `bytes`, whose text is `text`; false with the reason when it does
    // not fit, which leaves its text and rules out.
    bool takeStyleSheet(qint64 bytes, QStringView text, QString* reason);

private:
    static QString getRulesProblem(qint64 rules, qint64 elements);

    qint64 elements = 0;
    qint64 fileBytes = 0;
    qint64 pixels = 0;
    qint64 styleBytes = 0;
    qint64 styleRules = 0;
};
