// Numbers read from the attributes of model files, kept within the range that the reader's own
// arithmetic takes without overflow. A text that is no number reads as 0, as it always has; a
// number outside the range is clamped to it (getInt, getFloat) or refused, the attribute then
// counting as absent (getChoice), with a diagnostic on standard output in the loaders' form:
//   [DRectangle][181] ERROR: XML attribute [width] of tag [DRectangle] out of range [3000000000], set to 1000000.
// `where` and `line` name the reader that asks (by custom its class name and __LINE__).
#pragma once

class QDomElement;

class MVCXmlNumber
{
public:
    // Identifiers and identifier counters read from files lie within 0..oidLimit, so that counting
    // on from the largest never overflows.
    static constexpr int oidLimit = 1000000000;

    // The attribute `name` of `e` as an integer clamped to [min, max]; `fallback` when e lacks it.
    static int getInt(
        const QDomElement& e, const char* name, int min, int max, int fallback, const char* where, int line);
    // The attribute as an identifier or identifier counter, clamped to [0, oidLimit].
    static int getOID(const QDomElement& e, const char* name, int fallback, const char* where, int line);
    // The attribute as one of the integers min..max; `fallback` when e lacks it or holds another.
    static int getChoice(
        const QDomElement& e, const char* name, int min, int max, int fallback, const char* where, int line);
    // The attribute as a finite number clamped to [min, max]; `fallback` when e lacks it or holds
    // no finite number ("nan").
    static float getFloat(
        const QDomElement& e, const char* name, float min, float max, float fallback, const char* where, int line);
};
