#include "ConvertUTF.h"

namespace {

const int halfShift = 10;
const UTF32 halfBase = 0x0010000UL;
const UTF32 halfMask = 0x3FFUL;

const UTF32 UNI_REPLACEMENT_CHAR = 0x0000FFFD;
const UTF32 UNI_MAX_BMP = 0x0000FFFF;
const UTF32 UNI_MAX_LEGAL_UTF32 = 0x0010FFFF;
const UTF32 UNI_SUR_HIGH_START = 0xD800;
const UTF32 UNI_SUR_HIGH_END = 0xDBFF;
const UTF32 UNI_SUR_LOW_START = 0xDC00;
const UTF32 UNI_SUR_LOW_END = 0xDFFF;

bool isSurrogate(UTF32 ch)
{
    return ch >= UNI_SUR_HIGH_START && ch <= UNI_SUR_LOW_END;
}

// Bytes of the UTF-8 form of a code point (values beyond the legal range count as the
// replacement character's three bytes).
int utf8Length(UTF32 ch)
{
    if (ch < 0x80)
        return 1;
    if (ch < 0x800)
        return 2;
    if (ch < 0x10000)
        return 3;
    if (ch <= UNI_MAX_LEGAL_UTF32)
        return 4;
    return 3;
}

// Writes the `bytesToWrite` bytes of `ch` at `target` (which has room for them).
void writeUTF8(UTF8* target, UTF32 ch, int bytesToWrite)
{
    const UTF32 byteMask = 0xBF;
    const UTF32 byteMark = 0x80;
    target += bytesToWrite;
    switch (bytesToWrite) {
    case 4:
        *--target = UTF8((ch | byteMark) & byteMask);
        ch >>= 6;
        [[fallthrough]];
    case 3:
        *--target = UTF8((ch | byteMark) & byteMask);
        ch >>= 6;
        [[fallthrough]];
    case 2:
        *--target = UTF8((ch | byteMark) & byteMask);
        ch >>= 6;
        [[fallthrough]];
    case 1:
        *--target = UTF8(ch | firstByteMark[bytesToWrite]);
    }
}

// Reads one code point from UTF-16 and moves `source` past it: a high surrogate followed by a low
// one gives the pair's code point; other units are taken as they are, except that a strict
// conversion refuses an unpaired surrogate. On failure `source` stays at the unit that failed.
ConversionResult readUTF16(const UTF16*& source, const UTF16* sourceEnd, ConversionFlags flags, UTF32& ch)
{
    const UTF16* start = source;
    ch = *source++;
    if (ch >= UNI_SUR_HIGH_START && ch <= UNI_SUR_HIGH_END) {
        if (source >= sourceEnd) {
            source = start;
            return sourceExhausted;
        }
        const UTF32 ch2 = *source;
        if (ch2 >= UNI_SUR_LOW_START && ch2 <= UNI_SUR_LOW_END) {
            ch = ((ch - UNI_SUR_HIGH_START) << halfShift) + (ch2 - UNI_SUR_LOW_START) + halfBase;
            ++source;
        } else if (flags == strictConversion) {
            source = start;
            return sourceIllegal;
        }
    } else if (flags == strictConversion && ch >= UNI_SUR_LOW_START && ch <= UNI_SUR_LOW_END) {
        source = start;
        return sourceIllegal;
    }
    return conversionOK;
}

// Writes a code point above the basic plane as a surrogate pair; false when the target has no
// room for both units.
bool writeSurrogatePair(UTF16*& target, const UTF16* targetEnd, UTF32 ch)
{
    if (target + 1 >= targetEnd)
        return false;
    ch -= halfBase;
    *target++ = UTF16((ch >> halfShift) + UNI_SUR_HIGH_START);
    *target++ = UTF16((ch & halfMask) + UNI_SUR_LOW_START);
    return true;
}

} // namespace

const char trailingBytesForUTF8[256]
    = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //
        2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

const UTF32 offsetsFromUTF8[6]
    = {0x00000000UL, 0x00003080UL, 0x000E2080UL, 0x03C82080UL, 0xFA082080UL, 0x82082080UL};

const UTF8 firstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

UTF32 readUTF8(const UTF8*& source, int extraBytesToRead)
{
    UTF32 ch = 0;
    for (int i = 0; i <= extraBytesToRead; ++i) {
        if (i > 0)
            ch <<= 6;
        ch += *source++;
    }
    return ch - offsetsFromUTF8[extraBytesToRead];
}

ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart,
    UTF16* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF32* source = *sourceStart;
    UTF16* target = *targetStart;
    while (source < sourceEnd) {
        if (target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        UTF32 ch = *source++;
        if (ch <= UNI_MAX_BMP) {
            if (isSurrogate(ch)) {
                if (flags == strictConversion) {
                    --source;
                    result = sourceIllegal;
                    break;
                }
                *target++ = UTF16(UNI_REPLACEMENT_CHAR);
            } else {
                *target++ = UTF16(ch);
            }
        } else if (ch > UNI_MAX_LEGAL_UTF32) {
            if (flags == strictConversion)
                result = sourceIllegal;
            else {
                *target++ = UTF16(UNI_REPLACEMENT_CHAR);
                result = sourceIllegal;
            }
        } else if (!writeSurrogatePair(target, targetEnd, ch)) {
            --source;
            result = targetExhausted;
            break;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
    UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF32* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        UTF32 ch = *source++;
        if (flags == strictConversion && isSurrogate(ch)) {
            --source;
            result = sourceIllegal;
            break;
        }
        if (ch > UNI_MAX_LEGAL_UTF32) {
            ch = UNI_REPLACEMENT_CHAR;
            result = sourceIllegal;
        }
        const int bytesToWrite = utf8Length(ch);
        if (target + bytesToWrite > targetEnd) {
            --source;
            result = targetExhausted;
            break;
        }
        writeUTF8(target, ch, bytesToWrite);
        target += bytesToWrite;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

namespace {

// Reads one legal UTF-8 sequence and moves `source` past it; on failure (the input ends inside the
// sequence, or it is not legal UTF-8) `source` does not move.
ConversionResult readLegalUTF8(const UTF8*& source, const UTF8* sourceEnd, UTF32& ch)
{
    const int extraBytesToRead = trailingBytesForUTF8[*source];
    if (extraBytesToRead >= sourceEnd - source)
        return sourceExhausted;
    if (!isLegalUTF8(source, extraBytesToRead + 1))
        return sourceIllegal;
    ch = readUTF8(source, extraBytesToRead);
    return conversionOK;
}

} // namespace

bool isLegalUTF8(const UTF8* source, int length)
{
    if (length < 1 || length > 4)
        return false;
    const UTF8* srcptr = source + length;
    UTF8 a;
    switch (length) {
    case 4:
        if ((a = (*--srcptr)) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        if ((a = (*--srcptr)) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
        if ((a = (*--srcptr)) > 0xBF)
            return false;
        switch (*source) {
        case 0xE0:
            if (a < 0xA0)
                return false;
            break;
        case 0xED:
            if (a > 0x9F)
                return false;
            break;
        case 0xF0:
            if (a < 0x90)
                return false;
            break;
        case 0xF4:
            if (a > 0x8F)
                return false;
            break;
        default:
            if (a < 0x80)
                return false;
        }
        [[fallthrough]];
    case 1:
        if (*source >= 0x80 && *source < 0xC2)
            return false;
    }
    if (*source > 0xF4)
        return false;
    return true;
}

bool isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd)
{
    const int length = trailingBytesForUTF8[*source] + 1;
    if (source + length > sourceEnd)
        return false;
    return isLegalUTF8(source, length);
}

namespace {

// Stores one code point in the target and moves `target` past it; false when the target has no
// room for it. UTF-16 takes one unit, or a surrogate pair above the basic plane.
bool putUnits(UTF16*& target, const UTF16* targetEnd, UTF32 ch)
{
    if (ch <= UNI_MAX_BMP) {
        if (target >= targetEnd)
            return false;
        *target++ = UTF16(ch);
        return true;
    }
    return writeSurrogatePair(target, targetEnd, ch);
}

bool putUnits(UTF32*& target, const UTF32* targetEnd, UTF32 ch)
{
    if (target >= targetEnd)
        return false;
    *target++ = ch;
    return true;
}

bool putUnits(UTF8*& target, const UTF8* targetEnd, UTF32 ch)
{
    const int bytesToWrite = utf8Length(ch);
    if (target + bytesToWrite > targetEnd)
        return false;
    writeUTF8(target, ch, bytesToWrite);
    target += bytesToWrite;
    return true;
}

// Reads one code point of UTF-8 for a conversion. Legal UTF-8 gives code points up to U+10FFFF
// only; a surrogate code point is refused by a strict conversion and replaced otherwise, once the
// target is known to have room for a unit.
template<typename Unit>
ConversionResult readFromUTF8(const UTF8*& source, const UTF8* sourceEnd, ConversionFlags flags,
    const Unit* target, const Unit* targetEnd, UTF32& ch)
{
    const ConversionResult read = readLegalUTF8(source, sourceEnd, ch);
    if (read != conversionOK)
        return read;
    if (target >= targetEnd)
        return targetExhausted;
    if (isSurrogate(ch)) {
        if (flags == strictConversion)
            return sourceIllegal;
        ch = UNI_REPLACEMENT_CHAR;
    }
    return conversionOK;
}

template<typename Unit>
ConversionResult readFromUTF16(
    const UTF16*& source, const UTF16* sourceEnd, ConversionFlags flags, const Unit*, const Unit*, UTF32& ch)
{
    return readUTF16(source, sourceEnd, flags, ch);
}

// The conversions that read whole code points from UTF-8 or UTF-16: a failed read or a full
// target ends the conversion with the source at the code point that failed. With `terminate` a
// zero unit is stored at the final target position.
template<typename Source, typename Unit, typename Read>
ConversionResult convertCodePoints(const Source** sourceStart, const Source* sourceEnd, Unit** targetStart,
    Unit* targetEnd, ConversionFlags flags, Read read, bool terminate)
{
    ConversionResult result = conversionOK;
    const Source* source = *sourceStart;
    Unit* target = *targetStart;
    while (source < sourceEnd) {
        const Source* oldSource = source;
        UTF32 ch = 0;
        result = read(source, sourceEnd, flags, target, targetEnd, ch);
        if (result == conversionOK && !putUnits(target, targetEnd, ch))
            result = targetExhausted;
        if (result != conversionOK) {
            source = oldSource;
            break;
        }
    }
    if (terminate)
        *target = 0;
    *sourceStart = source;
    *targetStart = target;
    return result;
}

} // namespace

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
    UTF16* targetEnd, ConversionFlags flags)
{
    return convertCodePoints(
        sourceStart, sourceEnd, targetStart, targetEnd, flags, readFromUTF8<UTF16>, true);
}

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
    UTF32* targetEnd, ConversionFlags flags)
{
    return convertCodePoints(
        sourceStart, sourceEnd, targetStart, targetEnd, flags, readFromUTF8<UTF32>, false);
}

ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart,
    UTF32* targetEnd, ConversionFlags flags)
{
    return convertCodePoints(
        sourceStart, sourceEnd, targetStart, targetEnd, flags, readFromUTF16<UTF32>, true);
}

ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
    UTF8* targetEnd, ConversionFlags flags)
{
    return convertCodePoints(
        sourceStart, sourceEnd, targetStart, targetEnd, flags, readFromUTF16<UTF8>, true);
}
