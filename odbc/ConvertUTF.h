// Conversions between the three Unicode encoding forms UTF-8, UTF-16 and UTF-32, with the
// well-formedness tests of UTF-8 sequences.
//
// Each conversion takes the address of a source pointer and the source end, the address of a
// target pointer and the target end, and a flag; both pointers are advanced over what was
// converted. ConvertUTF16toUTF32, ConvertUTF16toUTF8 and ConvertUTF8toUTF16 also store a zero unit
// at the final target position, so callers pass a target end one unit before the real end.
#pragma once

#include <cstdint>

typedef uint32_t UTF32;
typedef uint16_t UTF16;
typedef uint8_t UTF8;

typedef enum
{
    conversionOK = 0, // conversion complete
    sourceExhausted = 1, // source ends inside a sequence
    targetExhausted = 2, // no room in the target for the next character
    sourceIllegal = 3 // ill-formed source
} ConversionResult;

typedef enum
{
    strictConversion = 0,
    lenientConversion = 1
} ConversionFlags;

ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart,
    UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart,
    UTF32* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart,
    UTF8* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart,
    UTF8* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
    UTF16* targetEnd, ConversionFlags flags);
ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart,
    UTF32* targetEnd, ConversionFlags flags);

// Whether the `length` bytes at `source` form one well-formed UTF-8 sequence.
bool isLegalUTF8(const UTF8* source, int length);
// Whether the sequence that starts at `source` is complete before `sourceEnd` and well formed.
bool isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd);

// Sums the bytes of one sequence whose lead byte announces `extraBytesToRead` continuation bytes
// (the caller has checked that they are there), removes the marker bits and moves `source` past
// the sequence. Nothing is checked for legality.
UTF32 readUTF8(const UTF8*& source, int extraBytesToRead);

// Number of continuation bytes that each lead byte announces.
extern const char trailingBytesForUTF8[256];
// Values that remove the marker bits from the sum of a sequence of 1 to 6 bytes.
extern const UTF32 offsetsFromUTF8[6];
// First-byte marks of sequences of 1 to 6 bytes (indexed by the length).
extern const UTF8 firstByteMark[7];
