// Turns a text with markup into plain text by dropping everything that looks like a tag.
#pragma once

#include <QString>

class HKRichText
{
public:
    HKRichText() { }
    ~HKRichText() { }

    // Returns text with every tag removed; a tag is a "<" with everything up to and including the
    // first ">" after it. From the first "<" that has no ">" after it the rest stays as it is.
    static QString deleteTags(const QString& text);
};
