/** \file
 * YCore's text: the immutable, reference-counted YString, its comparison,
 * search, editing, splitting and joining, the YStringBuilder, composite
 * format strings and the YEncoding conversions.  Plain C.
 *
 * A NULL HYString is the empty string wherever a string is read. */
#ifndef Y_CORE_TEXT_H
#define Y_CORE_TEXT_H

#include "core.h"
#include "types.h"

#include <stdarg.h>

/* ---- Characters ----------------------------------------------------------- */

/* Classification, case mapping and digit conversion of one char (YAChar, a
 * byte of the ANSI code page) or one UTF-16 unit (YWChar).  None can fail
 * and none records a last error.  Char classes are those of the C locale
 * (ASCII only); wide classes follow Latin-1 below 0x100 and the Unicode
 * character types above.  Case mapping changes ASCII letters only, in both
 * forms. */

/** \ingroup strings
 * Gives the decimal digit character of a value, as a char (A) or a UTF-16
 * unit (W).
 * @param value The digit's value, 0 to 9.
 * @return '0' to '9', or 0 (NUL) when value is outside 0..9. */
Y_API YAChar YACharFromDigit(YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the hexadecimal digit character of a value, as a char (A) or a
 * UTF-16 unit (W).
 * @param value The digit's value, 0 to 15.
 * @param lowerCase Non-zero for the letters a to f, zero for A to F.
 * @return '0' to '9' or a letter, or 0 (NUL) when value is outside 0..15. */
Y_API YAChar YACharFromHexDigit(YInt32 value, YBoolean lowerCase) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the octal digit character of a value, as a char (A) or a UTF-16
 * unit (W).
 * @param value The digit's value, 0 to 7.
 * @return '0' to '7', or 0 (NUL) when value is outside 0..7. */
Y_API YAChar YACharFromOctDigit(YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the binary digit character of a value, as a char (A) or a UTF-16
 * unit (W).
 * @param value The digit's value, 0 or 1.
 * @return '0' or '1', or 0 (NUL) for any other value. */
Y_API YAChar YACharFromBinDigit(YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharFromDigit */
Y_API YWChar YWCharFromDigit(YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharFromHexDigit */
Y_API YWChar YWCharFromHexDigit(YInt32 value, YBoolean lowerCase) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharFromOctDigit */
Y_API YWChar YWCharFromOctDigit(YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharFromBinDigit */
Y_API YWChar YWCharFromBinDigit(YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is white space: for a char (A) the C locale's
 * tab, line feed, vertical tab, form feed, carriage return and space; for a
 * UTF-16 unit (W) those, the no-break space 0xA0 and the Unicode White_Space
 * units above 0xFF.
 * @param value The character.
 * @return 1 when it is white space, else 0. */
Y_API YBoolean YACharIsWhiteSpace(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is ASCII, below 0x80 (a char's byte read as
 * unsigned).
 * @param value The character.
 * @return 1 when it is ASCII, else 0. */
Y_API YBoolean YACharIsAscii(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is a letter: for a char (A) A to Z and a to z
 * only; for a UTF-16 unit (W) also the Latin-1 letters 0xC0-0xFF other than
 * 0xD7 and 0xF7, and every unit of a Unicode letter category above 0xFF.
 * @param value The character.
 * @return 1 when it is a letter, else 0. */
Y_API YBoolean YACharIsLetter(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is a lower-case letter: for a char (A) a to z
 * only; for a UTF-16 unit (W) also the Latin-1 lower-case letters
 * 0xDF-0xFF other than 0xF7 and the Unicode lower-case letters above 0xFF.
 * @param value The character.
 * @return 1 when it is a lower-case letter, else 0. */
Y_API YBoolean YACharIsLower(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is an upper-case letter: for a char (A) A to Z
 * only; for a UTF-16 unit (W) also the Latin-1 upper-case letters
 * 0xC0-0xDE other than 0xD7 and the Unicode upper-case letters above 0xFF.
 * @param value The character.
 * @return 1 when it is an upper-case letter, else 0. */
Y_API YBoolean YACharIsUpper(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is one of the ASCII decimal digits '0' to '9'
 * (no other script's digits).
 * @param value The character.
 * @return 1 when it is a decimal digit, else 0. */
Y_API YBoolean YACharIsDigit(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is a hexadecimal digit: '0' to '9', 'A' to 'F'
 * or 'a' to 'f'.
 * @param value The character.
 * @return 1 when it is a hexadecimal digit, else 0. */
Y_API YBoolean YACharIsHexDigit(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is an octal digit, '0' to '7'.
 * @param value The character.
 * @return 1 when it is an octal digit, else 0. */
Y_API YBoolean YACharIsOctDigit(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether a character is a binary digit, '0' or '1'.
 * @param value The character.
 * @return 1 when it is a binary digit, else 0. */
Y_API YBoolean YACharIsBinDigit(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsWhiteSpace */
Y_API YBoolean YWCharIsWhiteSpace(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsAscii */
Y_API YBoolean YWCharIsAscii(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsLetter */
Y_API YBoolean YWCharIsLetter(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsLower */
Y_API YBoolean YWCharIsLower(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsUpper */
Y_API YBoolean YWCharIsUpper(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsDigit */
Y_API YBoolean YWCharIsDigit(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsHexDigit */
Y_API YBoolean YWCharIsHexDigit(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsOctDigit */
Y_API YBoolean YWCharIsOctDigit(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharIsBinDigit */
Y_API YBoolean YWCharIsBinDigit(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Maps an ASCII upper-case letter to its lower-case letter; every other
 * character, non-ASCII letters included, comes back unchanged.
 * @param value The character.
 * @return The lower-case letter, or value itself. */
Y_API YAChar YACharToLower(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Maps an ASCII lower-case letter to its upper-case letter; every other
 * character, non-ASCII letters included, comes back unchanged.
 * @param value The character.
 * @return The upper-case letter, or value itself. */
Y_API YAChar YACharToUpper(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharToLower */
Y_API YWChar YWCharToLower(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharToUpper */
Y_API YWChar YWCharToUpper(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the value of a decimal digit character.
 * @param value The character.
 * @return 0 to 9 for '0' to '9', or -1 for any other character (not an
 *         error code: nothing is recorded). */
Y_API YInt32 YACharGetDigitValue(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the value of a hexadecimal digit character, either case.
 * @param value The character.
 * @return 0 to 15 for '0' to '9', 'A' to 'F' and 'a' to 'f', or -1 for any
 *         other character (not an error code: nothing is recorded). */
Y_API YInt32 YACharGetHexDigitValue(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the value of an octal digit character.
 * @param value The character.
 * @return 0 to 7 for '0' to '7', or -1 for any other character (not an
 *         error code: nothing is recorded). */
Y_API YInt32 YACharGetOctDigitValue(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the value of a binary digit character.
 * @param value The character.
 * @return 0 or 1 for '0' or '1', or -1 for any other character (not an
 *         error code: nothing is recorded). */
Y_API YInt32 YACharGetBinDigitValue(YAChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharGetDigitValue */
Y_API YInt32 YWCharGetDigitValue(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharGetHexDigitValue */
Y_API YInt32 YWCharGetHexDigitValue(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharGetOctDigitValue */
Y_API YInt32 YWCharGetOctDigitValue(YWChar value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YACharGetBinDigitValue */
Y_API YInt32 YWCharGetBinDigitValue(YWChar value) Y_NOEXCEPT;

/* ---- Encodings ------------------------------------------------------------ */

/** The eight text encodings. The char form of a YString is Default text (the
 * ANSI code page, a fixed Windows-1252 table on every platform) and its wide
 * form Utf16LE. Utf7 is named but never converted: every conversion to or
 * from it fails with Y_E_NOT_IMPLEMENTED. */
typedef enum YEncoding_ Y_ENUM_BASE {
  yeDefault = 0,
  yeUtf8 = 1,
  yeAscii = 2,
  yeUtf7 = 3,
  yeUtf16BE = 4,
  yeUtf16LE = 5,
  yeUtf32BE = 6,
  yeUtf32LE = 7
} YEncoding;

/** \ingroup strings
 * Tells whether a value is one of the eight YEncoding values.  Records no
 * error.
 * @param encoding The value to test.
 * @return 1 for yeDefault to yeUtf32LE, else 0. */
Y_API YBoolean YEncodingIsValid(YEncoding encoding) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the length of an encoding's byte-order mark ("preamble"): Utf8 EF BB
 * BF (3), Utf16BE FE FF and Utf16LE FF FE (2), Utf32BE 00 00 FE FF and
 * Utf32LE FF FE 00 00 (4); Default, Ascii and Utf7 have none (0).
 * @param encoding The encoding.
 * @param[out] pValue Receives the mark's length in bytes.  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pValue is
 *         NULL". */
Y_API YResult YEncodingGetPreambleLength(YEncoding encoding, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup strings
 * Copies an encoding's byte-order mark (see YEncodingGetPreambleLength)
 * into the caller's buffer; an encoding without one writes nothing.
 * @param encoding The encoding.
 * @param[out] pData The buffer that receives the mark; NULL only when
 *        dataSize is 0.
 * @param dataSize The buffer's size in bytes.
 * @param[out] pDataWritten Receives the bytes written (0 first, and 0 for an
 *        encoding without a mark).  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pData is
 *         NULL" (with a non-zero dataSize) or "pDataWritten is NULL"; -10
 *         "dataSize is insufficient" when the mark does not fit. */
Y_API YResult YEncodingGetPreamble(YEncoding encoding, void* pData, YSizeType dataSize,
                                   YSizeType* pDataWritten) Y_NOEXCEPT;
/** \ingroup strings
 * Finds the byte-order mark the data begins with, the longest match first
 * (FF FE 00 00 is Utf32LE, not Utf16LE).
 * @param pData The data; NULL only when dataSize is 0.
 * @param dataSize The data's size in bytes.
 * @param[out] pPreambleLength Receives the mark's length, 0 when the data
 *        begins with none.  Not NULL.
 * @param[out] pEncoding Receives the mark's encoding, yeDefault when the
 *        data begins with none.  Not NULL.
 * @return Y_OK (no mark is not a failure); -11 "pData is NULL" (with a
 *         non-zero dataSize), "pPreambleLength is NULL" or "pEncoding is
 *         NULL". */
Y_API YResult YEncodingDetectPreamble(const void* pData, YSizeType dataSize, YSizeType* pPreambleLength,
                                      YEncoding* pEncoding) Y_NOEXCEPT;

/** \ingroup strings
 * Tells whether an encoding gives every character one byte: Ascii and
 * Default (the single-byte Windows-1252 code page) do; the others do not.
 * @param encoding The encoding.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pValue is
 *         NULL". */
Y_API YResult YEncodingIsSingleByte(YEncoding encoding, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup strings
 * Gives the size of an encoding's code unit: 1 byte for Default, Utf8,
 * Ascii and Utf7, 2 for the UTF-16 forms, 4 for the UTF-32 forms.
 * @param encoding The encoding.
 * @param[out] pValue Receives the unit's size in bytes.  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pValue is
 *         NULL". */
Y_API YResult YEncodingGetUnitSize(YEncoding encoding, YSizeType* pValue) Y_NOEXCEPT;

/** @{ */
/** \ingroup strings
 * Gives the most bytes a number of Default chars (A) or UTF-16 units (W)
 * can take in an encoding, a bound for sizing a buffer: per char (A)
 * Default 1, Utf8 4, Ascii 1, UTF-16 2, UTF-32 4; per unit (W) Default 1,
 * Utf8 3, Ascii 1, UTF-16 2, UTF-32 4.
 * @param encoding The target encoding.
 * @param charCount The number of chars or units, 0 or more.
 * @param[out] pByteCount Receives the bound in bytes.  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -12 "charCount is
 *         less than zero"; -11 "pByteCount is NULL"; -5 for yeUtf7. */
Y_API YResult YEncodingGetMaxByteCountA(YEncoding encoding, YInt32 charCount, YSizeType* pByteCount) Y_NOEXCEPT;
Y_API YResult YEncodingGetMaxByteCountW(YEncoding encoding, YInt32 charCount, YSizeType* pByteCount) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Gives the most Default chars (A) or UTF-16 units (W) a number of bytes of
 * an encoding can decode into, a bound for sizing a buffer: for chars (A)
 * byteCount for Default, Ascii and Utf8, half of it for UTF-16, a quarter
 * for UTF-32 (each rounded down to whole units); for units (W) byteCount for
 * Default, Ascii and Utf8, half for UTF-16 (rounded down), and for UTF-32 two
 * units for each whole code point of four bytes, 2 x (byteCount div 4): 10
 * bytes give 4.
 * @param encoding The source encoding.
 * @param byteCount The number of bytes.
 * @param[out] pCharCount Receives the bound.  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pCharCount is
 *         NULL"; -8 when the bound does not fit a YInt32; -5 for yeUtf7. */
Y_API YResult YEncodingGetMaxCharCountA(YEncoding encoding, YSizeType byteCount, YInt32* pCharCount) Y_NOEXCEPT;
Y_API YResult YEncodingGetMaxCharCountW(YEncoding encoding, YSizeType byteCount, YInt32* pCharCount) Y_NOEXCEPT;
/** @} */

/** \ingroup strings
 * Converts bytes of one encoding into another, one code point at a time,
 * or counts the bytes the conversion gives.  On a failure no out-parameter
 * is written.
 * @param srcEncoding The source's encoding.
 * @param pSrcData The source bytes; NULL is no source (with srcDataSize 0 or
 *        (YSizeType)-1).
 * @param srcDataSize The source's size in bytes, or (YSizeType)-1 to convert
 *        up to the first code point 0, which is consumed but not written.
 * @param srcPartial Non-zero to stop before a character cut off by the end
 *        of the source (*pCompleted then 0); zero makes such a character a
 *        failure.
 * @param[out] pSrcDataUsed Receives the source bytes consumed.  Not NULL.
 * @param dstEncoding The destination's encoding.
 * @param[out] pDstData The buffer that receives the converted bytes; NULL
 *        only counts them (dstDataSize is then not used).
 * @param dstDataSize The buffer's size in bytes.
 * @param dstPartial Non-zero to stop before a character that does not fit
 *        the buffer (*pCompleted then 0); zero makes it a failure.
 * @param[out] pDstDataUsed Receives the bytes written (or counted).  Not
 *        NULL.
 * @param[out] pCompleted Receives 1 when the whole source was converted, 0
 *        when a partial flag stopped it.  Not NULL.
 * @return Y_OK; -16 "srcEncoding is an invalid enum value" or "dstEncoding
 *         is an invalid enum value"; -11 "pSrcData is NULL" (with another
 *         size), "pSrcDataUsed is NULL", "pDstDataUsed is NULL" or
 *         "pCompleted is NULL"; -13 for a source that is not valid in its
 *         encoding ("Invalid UTF-8 sequence", "Invalid ASCII char",
 *         "Invalid UTF-16 LE surrogate pair" and the like), for a cut-off
 *         character without srcPartial ("Missing UTF-16 BE char bytes" and
 *         the like) and for a code point the destination cannot hold
 *         ("Unicode character is beyond ASCII limits", "... beyond UTF-8
 *         limits", "... beyond wchar_t limit" for Default); -91, the
 *         system's error 1113, for a character the Default code page has no
 *         byte for; -10 "dstDataSize is insufficient" without dstPartial;
 *         -5 when either encoding is yeUtf7. */
Y_API YResult YEncodingConvert(YEncoding srcEncoding, const void* pSrcData, YSizeType srcDataSize, YBoolean srcPartial,
                               YSizeType* pSrcDataUsed, YEncoding dstEncoding, void* pDstData, YSizeType dstDataSize,
                               YBoolean dstPartial, YSizeType* pDstDataUsed, YBoolean* pCompleted) Y_NOEXCEPT;

/** @{ */
/** \ingroup strings
 * Decodes bytes of an encoding into Default chars (A) or UTF-16 units (W),
 * or counts them; the conversion is YEncodingConvert's, to yeDefault (A) or
 * yeUtf16LE (W), with allowPartial for both of its partial flags.
 * @param encoding The bytes' encoding.
 * @param pData The bytes; NULL only with dataSize 0 or (YSizeType)-1.
 * @param dataSize The bytes' size, or (YSizeType)-1 to decode up to the
 *        first code point 0 (consumed, not written).
 * @param allowPartial Non-zero to stop before a character cut off at the
 *        end of the data or one that does not fit pChars; zero makes either
 *        a failure.
 * @param[out] pDataUsed Receives the bytes consumed.  Not NULL.
 * @param[out] pChars The buffer of chars (A) or units (W), not terminated;
 *        NULL only counts.
 * @param charsLength The buffer's capacity in chars or units, 0 or more.
 * @param[out] pCharsUsed Receives the chars or units written (or counted).
 *        Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -12 "charsLength is
 *         less than zero"; -11 "pCharsUsed is NULL", and, named by
 *         YEncodingConvert's parameters, "pSrcData is NULL" for a NULL
 *         pData with another size and "pSrcDataUsed is NULL" for a NULL
 *         pDataUsed; -10 "dstDataSize is insufficient" when the text does not
 *         fit and allowPartial is 0; -13, -91 (A: a character the Default
 *         code page lacks) and -5 as YEncodingConvert; -8 when the count
 *         does not fit a YInt32. */
Y_API YResult YEncodingDecodeA(YEncoding encoding, const void* pData, YSizeType dataSize, YBoolean allowPartial,
                               YSizeType* pDataUsed, YAChar* pChars, YInt32 charsLength,
                               YInt32* pCharsUsed) Y_NOEXCEPT;
Y_API YResult YEncodingDecodeW(YEncoding encoding, const void* pData, YSizeType dataSize, YBoolean allowPartial,
                               YSizeType* pDataUsed, YWChar* pChars, YInt32 charsLength,
                               YInt32* pCharsUsed) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Decodes all the bytes of an encoding into a new string (its wide form).
 * @param encoding The bytes' encoding.
 * @param pData The bytes; NULL only with dataSize 0 or (YSizeType)-1 (the
 *        empty string).
 * @param dataSize The bytes' size, or (YSizeType)-1 to decode up to the
 *        first code point 0.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pData is
 *         NULL" or "phValue is NULL"; -13 for bytes not valid in the
 *         encoding, a character cut off at the end included; -5 for yeUtf7;
 *         -8 for a text too long for a string; -4 when memory runs out. */
Y_API YResult YEncodingDecodeToString(YEncoding encoding, const void* pData, YSizeType dataSize,
                                      HYString* phValue) Y_NOEXCEPT;

/** @{ */
/** \ingroup strings
 * Encodes Default chars (A) or UTF-16 units (W) into bytes of an encoding,
 * or counts the bytes; the conversion is YEncodingConvert's, from yeDefault
 * (A) or yeUtf16LE (W), with allowPartial for both of its partial flags.
 * @param encoding The target encoding.
 * @param pChars The chars or units; NULL only with charsLength 0 or -1 (no
 *        text).
 * @param charsLength Their number, or -1 for a NUL-terminated text (the NUL
 *        is neither written nor counted).
 * @param allowPartial Non-zero to stop before a character cut off at the
 *        end of pChars (half a surrogate pair) or one that does not fit
 *        pData; zero makes either a failure.
 * @param[out] pCharsUsed Receives the chars or units consumed, without the
 *        NUL; NULL when not wanted.
 * @param[out] pData The buffer that receives the bytes; NULL only counts.
 * @param dataSize The buffer's size in bytes.
 * @param[out] pDataUsed Receives the bytes written (or counted).  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -12 "charsLength is
 *         less than minus one"; -11, named by YEncodingConvert's parameters,
 *         "pSrcData is NULL" for a NULL pChars with a positive charsLength
 *         and "pDstDataUsed is NULL" for a NULL pDataUsed; -10 "dstDataSize
 *         is insufficient" when the bytes do not fit and allowPartial is 0;
 *         -13 for a character the encoding cannot hold ("Unicode character is
 *         beyond ASCII limits" and the like) or (W) an unpaired surrogate;
 *         -91 for a unit the Default code page lacks; -5 for yeUtf7; -8 when
 *         the count does not fit a YInt32. */
Y_API YResult YEncodingEncodeA(YEncoding encoding, const YAChar* pChars, YInt32 charsLength, YBoolean allowPartial,
                               YInt32* pCharsUsed, void* pData, YSizeType dataSize, YSizeType* pDataUsed) Y_NOEXCEPT;
Y_API YResult YEncodingEncodeW(YEncoding encoding, const YWChar* pChars, YInt32 charsLength, YBoolean allowPartial,
                               YInt32* pCharsUsed, void* pData, YSizeType dataSize, YSizeType* pDataUsed) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Encodes a whole NUL-terminated text of Default chars (A) or UTF-16 units
 * (W), without its NUL: YEncodingEncodeA or YEncodingEncodeW with
 * charsLength -1 and no partial result.
 * @param encoding The target encoding.
 * @param szValue The text, NUL-terminated; NULL is the empty text.
 * @param[out] pData The buffer that receives the bytes; NULL only counts.
 * @param dataSize The buffer's size in bytes.
 * @param[out] pDataUsed Receives the bytes written (or counted).  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pDstDataUsed
 *         is NULL" for a NULL pDataUsed; -10 "dstDataSize is insufficient";
 *         -13, -91 and -5 as YEncodingEncodeA. */
Y_API YResult YEncodingEncodeSzA(YEncoding encoding, const YAChar* szValue, void* pData, YSizeType dataSize,
                                 YSizeType* pDataUsed) Y_NOEXCEPT;
Y_API YResult YEncodingEncodeSzW(YEncoding encoding, const YWChar* szValue, void* pData, YSizeType dataSize,
                                 YSizeType* pDataUsed) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Encodes a whole string: its wide form when it holds one, else its char
 * form, with no partial result.
 * @param encoding The target encoding.
 * @param hValue The string; NULL or empty gives 0 bytes.
 * @param[out] pData The buffer that receives the bytes; NULL only counts.
 * @param dataSize The buffer's size in bytes.
 * @param[out] pDataUsed Receives the bytes written (or counted).  Not NULL.
 * @return Y_OK; -16 "encoding is an invalid enum value"; -11 "pDataUsed is
 *         NULL"; -10 "dstDataSize is insufficient"; -13, -91 and -5 as
 *         YEncodingEncodeW and YEncodingEncodeA. */
Y_API YResult YEncodingEncodeString(YEncoding encoding, HYString hValue, void* pData, YSizeType dataSize,
                                    YSizeType* pDataUsed) Y_NOEXCEPT;

/* ---- Strings: representation and lifetime -------------------------------- */

/** The 32-byte header behind every HYString. A string keeps its text in a
 * char form (ANSI code page) and a UTF-16 wide form; the creator supplies
 * one and the other is made on first demand and cached. A caller may place a
 * header in its own memory (usually the stack) to wrap a text without
 * allocating: YStringCreateInHeaderA / YStringCreateInHeaderW. The fields
 * are read and changed only by the string functions. */
struct YString_ {
  const YAChar* charBuffer; /**< NUL-terminated char form, or NULL while absent */
  const YWChar* wideBuffer; /**< NUL-terminated UTF-16 form, or NULL while absent */
  YInt32 charLength;        /**< chars without the NUL; -1: not counted yet */
  YInt32 wideLength;        /**< UTF-16 units without the NUL; -1: not counted yet */
  YInt32 refCount;          /**< starts at 1 */
  YUInt32 flags;            /**< bits 0-7 flags, 16-23 / 24-31 memory types of the wide / char buffer */
};
typedef struct YString_ YStringHeader;

/** @{ */
/** \ingroup strings
 * Measures a char (A) or UTF-16 (W) array argument as the string functions
 * take one, (array, length): a length of -1 counts up to the NUL, a NULL
 * array with length 0 or -1 is empty.  Records a failure as the last error.
 * @param arValue The array; NULL only with valueLength 0 or -1.
 * @param valueLength The array's length in units, or -1 when it is
 *        NUL-terminated.
 * @return The length, 0 or more; -12 "valueLength is less than minus one";
 *         -11 "arValue is NULL" for a NULL array with a positive length; -8
 *         for a length (given or counted) of 0x7FFFFFFF chars (A) or
 *         0x3FFFFFFF units (W) or more. */
Y_API YResult YStringGetArrayLengthA(const YAChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YStringGetArrayLengthW(const YWChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Makes a new string on the heap holding a copy of a char (A) or UTF-16 (W)
 * text; the other form is made when first asked for.
 * @param value The text; NULL only with length 0 or -1 (a new empty
 *        string).  An explicit length copies that many units, NULs
 *        included.
 * @param length The text's length in units, or -1 when it is NUL-terminated.
 * @param[out] phString Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phString is NULL", or "arValue is NULL" for a NULL value
 *         with a positive length; -12 "length is less than minus one"; -8 for
 *         a text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or more; -4
 *         when memory runs out. */
Y_API YResult YStringCreateA(const YAChar* value, YInt32 length, HYString* phString) Y_NOEXCEPT;
Y_API YResult YStringCreateW(const YWChar* value, YInt32 length, HYString* phString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a string over the caller's char (A) or UTF-16 (W) text inside a
 * header of the caller's, without allocating or copying: the header and the
 * text must stay alive and unchanged until the string is released with
 * YStringUnref (which frees only a form made for it later).  YStringClone
 * of such a string makes a heap copy.
 * @param value The text, NUL-terminated at value[length] when length is
 *        given; NULL with length 0 or -1 gives the NULL handle (the header
 *        is not touched).
 * @param length The text's length in units, or -1 to count up to the NUL.
 * @param[out] pStringHeader The caller's header to fill.  Not NULL.
 * @param[out] phString Receives the string (the header's address, or NULL
 *        as above).  Not NULL.
 * @return Y_OK; -11 "pStringHeader is NULL", "phString is NULL", or
 *         "arValue is NULL" for a NULL value with a positive length; -12
 *         "length is less than minus one"; -10 "Value is not NULL
 *         terminated" when value[length] is not NUL. */
Y_API YResult YStringCreateInHeaderA(const YAChar* value, YInt32 length, YStringHeader* pStringHeader,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YStringCreateInHeaderW(const YWChar* value, YInt32 length, YStringHeader* pStringHeader,
                                     HYString* phString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string that takes over the caller's NUL-terminated char (A)
 * or UTF-16 (W) buffer, without copying, and frees it by its memory type at
 * its last release; an empty text's buffer is freed at once.  On failure the
 * buffer stays the caller's.
 * @param value The buffer, NUL-terminated at value[length] when length is
 *        given; NULL only with length 0 or -1 (an empty string).
 * @param length The text's length in units, or -1 to count up to the NUL.
 * @param memoryType How the buffer was allocated (a type YMemoryFreeByType
 *        can free).
 * @param[out] phString Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @return Y_OK; -16 "memoryType is an invalid enum value" for a type that
 *         cannot be freed; -11 "phString is NULL", or "arValue is NULL" for a
 *         NULL value with a positive length; -12 "length is less than minus
 *         one"; -10 "Value is not NULL terminated" when value[length] is not
 *         NUL; -4 when memory runs out. */
Y_API YResult YStringAdoptBufferA(YAChar* value, YInt32 length, YMemoryType memoryType,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YStringAdoptBufferW(YWChar* value, YInt32 length, YMemoryType memoryType,
                                  HYString* phString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of one char (A) or UTF-16 unit (W) repeated.
 * @param value The unit to repeat.
 * @param count How many times, 0 or more (0 gives a new empty string).
 * @param[out] phString Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "phString is NULL"; -8
 *         for a count of 0x7FFFFFFF; -4 when memory runs out. */
Y_API YResult YStringCreateRepeatedA(YAChar value, YInt32 count, HYString* phString) Y_NOEXCEPT;
Y_API YResult YStringCreateRepeatedW(YWChar value, YInt32 count, HYString* phString) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Gives a new reference to the empty string the core shares (once the core
 * has begun to stop, a new empty string of the caller's own).
 * @param[out] phString Receives the string, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phString is NULL"; -4 when the first one cannot be
 *         made. */
Y_API YResult YStringGetEmpty(HYString* phString) Y_NOEXCEPT;

/** \ingroup strings
 * Gives the caller a reference of its own to a string: the same handle with
 * one more reference for a heap string, a new heap copy for a string in a
 * caller's header (YStringCreateInHeaderA).
 * @param hString The string; NULL gives NULL.
 * @param[out] phResultString Receives the reference, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -8 when the string already
 *         holds 0x7FFFFFFF references; -4 when a copy cannot be allocated. */
Y_API YResult YStringClone(HYString hString, HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Releases one reference to a string and frees it with its last one (a
 * string in a caller's header frees only the forms made for it).  A string
 * released more often than referenced ends the process (abort), since the
 * memory can no longer be trusted.
 * @param hString The string; NULL is ignored. */
Y_API void YStringUnref(HYString hString) Y_NOEXCEPT;
/** \ingroup strings
 * Releases each string of an array with YStringUnref; the array itself
 * stays the caller's.
 * @param arhValues The array; NULL is ignored, as are NULL elements.
 * @param count The number of elements to release (none when 0 or less). */
Y_API void YStringUnrefArray(HYString* arhValues, YInt32 count) Y_NOEXCEPT;
/** \ingroup strings
 * Releases each string of an array with YStringUnref, then frees the array
 * with YMemoryFree.
 * @param arhValues The array, allocated with the core's memory functions;
 *        NULL is ignored, as are NULL elements.
 * @param count The number of elements to release (none when 0 or less). */
Y_API void YStringFreeArray(HYString* arhValues, YInt32 count) Y_NOEXCEPT;
/** \ingroup strings
 * Releases every string handle a list of HYString elements holds, then
 * disposes of the list with YListDispose (its memory, not the YList
 * structure).
 * @param[in,out] pList The list.  Not NULL.
 * @return Y_OK; -11 "pList is NULL"; otherwise the first failure of
 *         reading or disposing of the list (the list is disposed of in any
 *         case). */
Y_API YResult YStringUnrefList(YList* pList) Y_NOEXCEPT;

/** \ingroup strings
 * Stores a reference of its own to a string in a handle variable and
 * releases what the variable held; not safe against other threads using the
 * same variable (see YStringSetVariableAtomic).
 * @param hValue The string to store; NULL empties the variable.
 * @param[in,out] phVariable The variable.  Not NULL.
 * @return Y_OK (also when the variable holds hValue already); -11
 *         "phVariable is NULL"; -8 or -4 as YStringClone (the variable then
 *         keeps its string). */
Y_API YResult YStringSetVariable(HYString hValue, HYString* phVariable) Y_NOEXCEPT;
/** \ingroup strings
 * Takes a reference to the string of a handle variable that other threads
 * may replace with YStringSetVariableAtomic at the same time.  While the
 * reference is taken the handle's lowest bit marks the variable busy; every
 * thread must use these two functions on it.
 * @param[in,out] phVariable The variable.  Not NULL.
 * @param[out] phValue Receives the reference (NULL when the variable is
 *        empty), which the caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phVariable is NULL" or "phValue is NULL"; -8 or -4 as
 *         YStringClone; -1 "Failure to unmark HYString as busy" when another
 *         thread changed the variable without these functions. */
Y_API YResult YStringGetVariableAtomic(HYString* phVariable, HYString* phValue) Y_NOEXCEPT;
/** \ingroup strings
 * Stores a reference of its own to a string in a handle variable that other
 * threads read with YStringGetVariableAtomic at the same time, and releases
 * what the variable held.
 * @param hValue The string to store; NULL empties the variable.
 * @param[in,out] phVariable The variable.  Not NULL.
 * @return Y_OK (also when the variable holds hValue already); -11
 *         "phVariable is NULL"; -8 or -4 as YStringClone. */
Y_API YResult YStringSetVariableAtomic(HYString hValue, HYString* phVariable) Y_NOEXCEPT;

/** @{ */
/** \ingroup strings
 * Gives a string's length in chars (A) or UTF-16 units (W), making that form
 * from the other when the string has only the other.
 * @param hString The string; NULL is empty (length 0).
 * @param[out] pValue Receives the length.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; for the char form made from UTF-16
 *         text (A), -91 (the system's error 1113) for a character the
 *         Default code page lacks and -13 "Invalid UTF-16 LE char" or
 *         "Invalid UTF-16 LE surrogate pair" for an unpaired surrogate; -8
 *         for a form too long; -4 when memory runs out. */
Y_API YResult YStringGetLengthA(HYString hString, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YStringGetLengthW(HYString hString, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Gives a string's NUL-terminated char (A) or UTF-16 (W) buffer, making that
 * form from the other when the string has only the other.  The buffer is
 * the string's: valid while the caller holds its reference, never changed
 * or freed by the caller.
 * @param hString The string; NULL and empty strings give a static empty
 *        text.
 * @param[out] pLength Receives the length in units; NULL when not wanted.
 * @param[out] pszBuffer Receives the buffer.  Not NULL.
 * @return Y_OK; -11 "pszBuffer is NULL"; -91, -13, -8 and -4 as
 *         YStringGetLengthA (A) and YStringGetLengthW (W). */
Y_API YResult YStringGetBufferA(HYString hString, YInt32* pLength, const YAChar** pszBuffer) Y_NOEXCEPT;
Y_API YResult YStringGetBufferW(HYString hString, YInt32* pLength, const YWChar** pszBuffer) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Gives one char (A) or UTF-16 unit (W) of a string, making that form from
 * the other when needed.
 * @param hString The string; NULL is empty.
 * @param index The unit's index, 0 to the length less one.
 * @param[out] pValue Receives the unit.  Not NULL.
 * @return Y_OK; -12 "index is less than zero", or "index is greater than or
 *         equals to string length"; -11 "pValue is NULL"; -91, -13, -8 and
 *         -4 as YStringGetLengthA (A) and YStringGetLengthW (W). */
Y_API YResult YStringGetCharA(HYString hString, YInt32 index, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YStringGetCharW(HYString hString, YInt32 index, YWChar* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Tells whether a string holds its char (A) or UTF-16 (W) form now; never
 * makes it.  Records no error.
 * @param hString The string; NULL has neither.
 * @return 1 when the form is present, else 0. */
Y_API YBoolean YStringHasBufferA(HYString hString) Y_NOEXCEPT;
Y_API YBoolean YStringHasBufferW(HYString hString) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Tells whether a string is NULL or empty, from the lengths it knows,
 * without making a form.  Records no error.
 * @param hString The string.
 * @return 1 when NULL or of length 0, else 0. */
Y_API YBoolean YStringIsNullOrEmpty(HYString hString) Y_NOEXCEPT;
/** \ingroup strings
 * Tells whether a string is NULL, empty or made of white space only (as
 * YWCharIsWhiteSpace judges its UTF-16 form when present, else as
 * YACharIsWhiteSpace its char form).
 * @param hString The string.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; -8 when the length must be counted
 *         and is too long. */
Y_API YResult YStringIsNullOrWhiteSpace(HYString hString, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup strings
 * Tells whether a string holds a NUL character within its length (made with
 * an explicit length); the answer is kept in the string.
 * @param hString The string; NULL holds none.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; -8 when the length must be counted and
 *         is too long. */
Y_API YResult YStringHasEmbeddedNull(HYString hString, YBoolean* pValue) Y_NOEXCEPT;

/** \ingroup strings
 * The string unit's start-up hook, which the core calls as it starts; it
 * has nothing to prepare.
 * @return Y_OK. */
Y_API YResult YStringUnitInit(void) Y_NOEXCEPT;
/** \ingroup strings
 * The string unit's shut-down hook, which the core calls as it stops: it
 * releases the shared empty string (YStringGetEmpty then gives each caller
 * its own).
 * @return Y_OK. */
Y_API YResult YStringUnitUninit(void) Y_NOEXCEPT;

/* ---- Strings: the YString type ---------------------------------------------- */

/** \ingroup strings
 * Makes a fresh definition record of the YString handle type for the
 * registry (YTypeRegister calls it through YStringTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YStringDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup strings
 * Hands out the YString type, registered on its first use: a handle type
 * whose stored value is one HYString (8 bytes) holding a reference.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YStringTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that disposes of a stored string: releases the
 * reference it holds (the slot is left as it was).
 * @param[in,out] pValue The stored HYString.  Not NULL.
 * @param valueSize The size of the value: 8.
 * @return Y_OK; -11 "pValue is NULL"; -10 "valueSize is invalid" for a size
 *         other than 8. */
Y_API YResult YStringDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that copies a stored string into an empty slot: the
 * destination receives a reference of its own (YStringClone), and what it
 * held is not released.
 * @param[in] pSrcValue The stored HYString.  Not NULL.
 * @param srcValueSize The size of the source: 8.
 * @param[out] pDstValue The slot that receives the reference.  Not NULL.
 * @param dstValueSize The size of the destination: 8.
 * @return Y_OK; -11 "pSrcValue is NULL" or "pDstValue is NULL"; -10
 *         "srcValueSize is invalid" or "dstValueSize is invalid" for a size
 *         other than 8; -8 or -4 as YStringClone. */
Y_API YResult YStringCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                               YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that assigns a stored string to a slot holding one:
 * as YStringSetVariable, the old string is released.
 * @param[in] pSrcValue The stored HYString.  Not NULL.
 * @param srcValueSize The size of the source: 8.
 * @param[in,out] pDstValue The slot assigned.  Not NULL.
 * @param dstValueSize The size of the destination: 8.
 * @return Y_OK; -11 "pSrcValue is NULL" or "pDstValue is NULL"; -10
 *         "srcValueSize is invalid" or "dstValueSize is invalid" for a size
 *         other than 8; -8 or -4 as YStringClone. */
Y_API YResult YStringSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                              YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that compares two stored strings for equality, as
 * YStringEquals does, case-sensitively.
 * @param[in] pValue1 The first stored HYString.  Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second stored HYString.  Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives 1 when the texts are equal, else 0.  Not
 *         NULL.
 * @return Y_OK; -11 "pValue1 is NULL", "pValue2 is NULL" or "pResult is
 *         NULL"; -10 "value1Size is invalid" or "value2Size is invalid" for
 *         a size other than 8; -4 when a form cannot be made. */
Y_API YResult YStringEqualsValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that orders two stored strings: the ordinal order
 * of their UTF-16 forms, with the usual sign.
 * @param[in] pValue1 The first stored HYString.  Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second stored HYString.  Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives a negative number when the first is the
 *        smaller, 0 when equal, a positive number when the first is the
 *        greater.  Not NULL.
 * @return Y_OK; -11 "pValue1 is NULL", "pValue2 is NULL" or "pResult is
 *         NULL"; -10 "value1Size is invalid" or "value2Size is invalid" for
 *         a size other than 8; -4 when a UTF-16 form cannot be made. */
Y_API YResult YStringCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that gives a stored string's hash code, that of
 * YStringGetHashCode.
 * @param[in] pValue The stored HYString.  Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pHashCode Receives the hash code.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL" or "pHashCode is NULL"; -10 "valueSize
 *         is invalid" for a size other than 8; -4 when a UTF-16 form cannot
 *         be made. */
Y_API YResult YStringGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pHashCode) Y_NOEXCEPT;
/** \ingroup strings
 * The type's value slot that gives a stored string as text: a new reference
 * to it (YStringClone).
 * @param[in] pValue The stored HYString.  Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat Not used.
 * @param[out] phString Receives the reference (NULL for a stored NULL),
 *        which the caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL" or "phResultString is NULL" for a NULL
 *         phString; -10 "valueSize is invalid" for a size other than 8; -8
 *         or -4 as YStringClone. */
Y_API YResult YStringValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
/** \ingroup strings
 * The type's ParseValue slot: the text itself is the value, so the slot
 * stores a reference of its own to hString in an empty slot (what it held
 * is not released).
 * @param hType Not used.
 * @param hString The text; NULL stores NULL.
 * @param hFormat Not used.
 * @param flags Non-zero for the try form, which reports success in
 *        *pResult.
 * @param[out] pValue The slot that receives the reference.  Not NULL.
 * @param valueSize The size of the slot: 8.
 * @param[out] pResult With flags, receives 1.  Not NULL then; not used
 *        without flags.
 * @return Y_OK; -11 "pValue is NULL", or "pResult is NULL" with flags; -10
 *         "valueSize is invalid" for a size other than 8; -8 or -4 as
 *         YStringClone. */
Y_API YResult YStringParseValue(HYType hType, HYString hString, HYString hFormat, YBoolean flags, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup strings
 * Gives a string as its own text: a new reference to it (YStringClone);
 * the format is not used.
 * @param hString The string; NULL gives NULL.
 * @param hFormat Not used.
 * @param[out] phResultString Receives the reference, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -8 or -4 as YStringClone. */
Y_API YResult YStringToString(HYString hString, HYString hFormat, HYString* phResultString) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * YStringToString with a char (A) or UTF-16 (W) format, which is not used.
 * @param hString The string; NULL gives NULL.
 * @param szFormat Not used (NUL-terminated when given; NULL allowed).
 * @param[out] phResultString Receives the reference, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -8 or -4 as YStringClone. */
Y_API YResult YStringToStringA(HYString hString, const YAChar* szFormat, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringToStringW(HYString hString, const YWChar* szFormat, HYString* phResultString) Y_NOEXCEPT;
/** @} */

/* ---- Strings: comparison, hashing and search ----------------------------- */

/* Comparisons are ordinal: code units one by one, case folded only on request
 * by mapping both units to upper case (ASCII letters only).  A compare result
 * is 0 for equal texts, else the difference of the first differing pair of
 * units (chars taken as signed 8-bit values, UTF-16 units as unsigned), or -1
 * / 1 when the first / second text ends first.  A operations use the char form
 * of a string, W operations its wide form (produced when absent); operations
 * without A or W use the wide forms when any string they read holds one. */

/** @{ */
/** \ingroup strings
 * Compares two char (A) or UTF-16 (W) arrays, at most maxCount units, by
 * the ordinal rule above.  Nothing is allocated.
 * @param arValue1 The first array; NULL only with value1Length 0 or -1 (the
 *        empty text).
 * @param value1Length Its length in units, or -1 when it is NUL-terminated.
 * @param arValue2 The second array; NULL only with value2Length 0 or -1.
 * @param value2Length Its length in units, or -1 when it is NUL-terminated.
 * @param maxCount The most units compared, 0 or more (0: always equal).
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 0 when equal, else the difference of the
 *        first differing units, or -1 / 1 when the first / second ends
 *        first.  Not NULL.
 * @return Y_OK; -12 "value1Length is less than minus one", "value2Length is
 *         less than minus one" or "maxCount is less than zero"; -11
 *         "arValue1 is NULL" or "arValue2 is NULL" for a NULL array with a
 *         positive length, "pResult is NULL". */
Y_API YResult YStringCompareArraysA(const YAChar* arValue1, YInt32 value1Length, const YAChar* arValue2,
                                    YInt32 value2Length, YInt32 maxCount, YBoolean ignoreCase,
                                    YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YStringCompareArraysW(const YWChar* arValue1, YInt32 value1Length, const YWChar* arValue2,
                                    YInt32 value2Length, YInt32 maxCount, YBoolean ignoreCase,
                                    YInt32* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Tells whether two char (A) or UTF-16 (W) arrays hold the same text, all
 * of it.  Nothing is allocated.
 * @param arValue1 The first array; NULL only with value1Length 0 or -1 (the
 *        empty text).
 * @param value1Length Its length in units, or -1 when it is NUL-terminated.
 * @param arValue2 The second array; NULL only with value2Length 0 or -1.
 * @param value2Length Its length in units, or -1 when it is NUL-terminated.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when equal, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL", or "arValue1 is NULL" or "arValue2 is
 *         NULL" for a NULL array with a positive length; -12 "value1Length is
 *         less than minus one" or "value2Length is less than minus one". */
Y_API YResult YStringEqualsArraysA(const YAChar* arValue1, YInt32 value1Length, const YAChar* arValue2,
                                   YInt32 value2Length, YBoolean ignoreCase, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YStringEqualsArraysW(const YWChar* arValue1, YInt32 value1Length, const YWChar* arValue2,
                                   YInt32 value2Length, YBoolean ignoreCase, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Compares the char (A) or UTF-16 (W) forms of two strings from a position
 * in each, at most length units, by the ordinal rule above.
 * @param hString The first string; NULL is empty.
 * @param index Where the first string's text starts, 0 to its length.
 * @param hOtherString The second string; NULL is empty.
 * @param otherIndex Where the second string's text starts, 0 to its length.
 * @param length The most units compared, 0 or more.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 0 when equal, else the difference of the
 *        first differing units, or -1 / 1 when the first / second ends
 *        first.  Not NULL.
 * @return Y_OK; -12 "index is less than zero", "otherIndex is less than
 *         zero", "length is less than zero", "index is greater than hString
 *         length" or "otherIndex is greater than hOtherString length"; -11
 *         "pResult is NULL"; -91 or -13 (A) and -4 when a form must be made,
 *         as YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringCompareRangeA(HYString hString, YInt32 index, HYString hOtherString, YInt32 otherIndex,
                                   YInt32 length, YBoolean ignoreCase, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YStringCompareRangeW(HYString hString, YInt32 index, HYString hOtherString, YInt32 otherIndex,
                                   YInt32 length, YBoolean ignoreCase, YInt32* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Compares a string's char (A) or UTF-16 (W) form from a position with a
 * char (A) or UTF-16 (W) array, at most length units, by the ordinal rule
 * above.
 * @param hString The string; NULL is empty.
 * @param index Where the string's text starts, 0 to its length.
 * @param value The array; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param length The most units compared, 0 or more.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 0 when equal, else the difference of the
 *        first differing units, or -1 / 1 when the string's / the array's
 *        text ends first.  Not NULL.
 * @return Y_OK; -12 "index is less than zero", "length is less than zero",
 *         "index is greater than hString length" or "valueLength is less
 *         than minus one"; -11 "pResult is NULL", or "arValue is NULL" for a
 *         NULL value with a positive length; -91 or -13 (A) and -4 when a
 *         form must be made, as YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringCompareRangeCharsA(HYString hString, YInt32 index, const YAChar* value, YInt32 valueLength,
                                        YInt32 length, YBoolean ignoreCase, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YStringCompareRangeCharsW(HYString hString, YInt32 index, const YWChar* value, YInt32 valueLength,
                                        YInt32 length, YBoolean ignoreCase, YInt32* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Tells whether a string's char (A) or UTF-16 (W) form holds the same text
 * as a char (A) or UTF-16 (W) array.
 * @param hString The string; NULL is empty.
 * @param value The array; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when equal, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL", or "arValue is NULL" for a NULL value
 *         with a positive length; -12 "valueLength is less than minus one";
 *         -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringEqualsCharsA(HYString hString, const YAChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YStringEqualsCharsW(HYString hString, const YWChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                  YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Tells whether a string's char (A) or UTF-16 (W) form begins with the text
 * of a char (A) or UTF-16 (W) array (an empty text begins every string).
 * @param hString The string; NULL is empty.
 * @param value The array; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when it does, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL", or "arValue is NULL" for a NULL value
 *         with a positive length; -12 "valueLength is less than minus one";
 *         -8 for an array of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringStartsWithCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                      YBoolean ignoreCase, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YStringStartsWithCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                      YBoolean ignoreCase, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Tells whether a string's char (A) or UTF-16 (W) form ends with the text
 * of a char (A) or UTF-16 (W) array (an empty text ends every string).
 * @param hString The string; NULL is empty.
 * @param value The array; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when it does, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL", or "arValue is NULL" for a NULL value
 *         with a positive length; -12 "valueLength is less than minus one";
 *         -8 for an array of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringEndsWithCharsA(HYString hString, const YAChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                    YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YStringEndsWithCharsW(HYString hString, const YWChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                    YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Tells whether two strings hold the same text, comparing their UTF-16
 * forms when either holds one, else their char forms; the same handle (NULL
 * included) equals itself without being read.
 * @param hString The first string; NULL is empty.
 * @param hOtherString The second string; NULL is empty.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when equal, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL"; -4 when a UTF-16 form must be made
 *         and memory runs out. */
Y_API YResult YStringEquals(HYString hString, HYString hOtherString, YBoolean ignoreCase,
                            YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup strings
 * Tells whether a string begins with another's text, comparing UTF-16
 * forms when either holds one, else char forms; a string begins with
 * itself, and with a NULL or empty value.
 * @param hString The string; NULL is empty.
 * @param hValue The beginning looked for; NULL is empty.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when it does, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL"; -4 when a UTF-16 form must be made
 *         and memory runs out. */
Y_API YResult YStringStartsWith(HYString hString, HYString hValue, YBoolean ignoreCase, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup strings
 * Tells whether a string ends with another's text, comparing UTF-16 forms
 * when either holds one, else char forms; a string ends with itself, and
 * with a NULL or empty value.
 * @param hString The string; NULL is empty.
 * @param hValue The ending looked for; NULL is empty.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case.
 * @param[out] pResult Receives 1 when it does, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL"; -4 when a UTF-16 form must be made
 *         and memory runs out. */
Y_API YResult YStringEndsWith(HYString hString, HYString hValue, YBoolean ignoreCase, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * Tells whether a string's char (A) or UTF-16 (W) form contains the text of
 * a char (A) or UTF-16 (W) array, case-sensitively; an empty text is in
 * every string.
 * @param hString The string; NULL is empty.
 * @param value The array; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param[out] pResult Receives 1 when it does, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL", or "arValue is NULL" for a NULL value
 *         with a positive length; -12 "valueLength is less than minus one";
 *         -8 for an array of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringContainsCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                    YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YStringContainsCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                    YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Tells whether a string contains another's text, case-sensitively,
 * searching UTF-16 forms when either holds one, else char forms; a NULL or
 * empty value is in every string.
 * @param hString The string; NULL is empty.
 * @param hValue The text looked for; NULL is empty.
 * @param[out] pResult Receives 1 when it does, else 0.  Not NULL.
 * @return Y_OK; -11 "pResult is NULL"; -4 when a UTF-16 form must be made
 *         and memory runs out. */
Y_API YResult YStringContains(HYString hString, HYString hValue, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup strings
 * Gives a string's hash code, computed over its UTF-16 form so that equal
 * texts hash alike whichever form they were made from; the same in every
 * process and on every platform.
 * @param hString The string; NULL hashes as the empty string.
 * @param[out] pHashCode Receives the hash code.  Not NULL.
 * @return Y_OK; -11 "pHashCode is NULL"; -4 when the UTF-16 form must be
 *         made and memory runs out. */
Y_API YResult YStringGetHashCode(HYString hString, YUInt32* pHashCode) Y_NOEXCEPT;

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward over a range of
 * positions for one char (A) or UTF-16 unit (W).
 * @param hString The string searched; NULL is empty.
 * @param value The unit searched for.
 * @param startIndex The first position searched, 0 to the length.
 * @param count The number of positions searched; startIndex + count is at most
 *        the length.
 * @param[out] pIndex Receives the index of the first position holding value, or
 *        -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "startIndex is less than zero",
 *         "count is less than zero" or "startIndex plus count is greater than
 *         instance length"; -8 when startIndex + count passes 0x7FFFFFFF; -11
 *         "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfCharRangeA(HYString hString, YAChar value, YInt32 startIndex, YInt32 count,
                                       YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfCharRangeW(HYString hString, YWChar value, YInt32 startIndex, YInt32 count,
                                       YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward from a position to
 * its end for one char (A) or UTF-16 unit (W).
 * @param hString The string searched; NULL is empty.
 * @param value The unit searched for.
 * @param startIndex The first position searched, 0 to the length; the search
 *        runs to the end.
 * @param[out] pIndex Receives the index of the first position holding value, or
 *        -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "startIndex is less than zero"
 *         or "startIndex is greater than instance length"; -11 "pIndex is
 *         NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfCharFromA(HYString hString, YAChar value, YInt32 startIndex, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfCharFromW(HYString hString, YWChar value, YInt32 startIndex, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward, the whole of it for
 * one char (A) or UTF-16 unit (W).
 * @param hString The string searched; NULL is empty.
 * @param value The unit searched for.
 * @param[out] pIndex Receives the index of the first position holding value, or
 *        -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -11 "pIndex is NULL"; -91 or -13 (A)
 *         and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringIndexOfCharA(HYString hString, YAChar value, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfCharW(HYString hString, YWChar value, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward over a range of
 * positions for one char (A) or UTF-16 unit (W), and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param value The unit searched for.
 * @param startIndex The first (rightmost) position searched, below the length
 *        (-1 with a count of 0, or of 0 or 1 for an empty string, searches
 *        nothing).
 * @param count The number of positions searched, down to startIndex - count +
 *        1, which is 0 or more (-1 or more for an empty string).
 * @param[out] pIndex Receives the index of the last position holding value, or
 *        -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "count is less than zero",
 *         "startIndex is greater than or equal to instance length", "startIndex
 *         minus count plus one is less than zero" (or, for an empty string,
 *         "... less than minus one"); -11 "pIndex is NULL"; -91 or -13 (A) and
 *         -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringLastIndexOfCharRangeA(HYString hString, YAChar value, YInt32 startIndex, YInt32 count,
                                           YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfCharRangeW(HYString hString, YWChar value, YInt32 startIndex, YInt32 count,
                                           YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward from a position to
 * its start for one char (A) or UTF-16 unit (W), and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param value The unit searched for.
 * @param startIndex The first (rightmost) position searched, -1 to the length
 *        less one; the search runs to the start.
 * @param[out] pIndex Receives the index of the last position holding value, or
 *        -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "startIndex is less than minus
 *         one" or "startIndex is greater than or equal to instance length"; -11
 *         "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringLastIndexOfCharFromA(HYString hString, YAChar value, YInt32 startIndex,
                                          YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfCharFromW(HYString hString, YWChar value, YInt32 startIndex,
                                          YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward, the whole of it for
 * one char (A) or UTF-16 unit (W), and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param value The unit searched for.
 * @param[out] pIndex Receives the index of the last position holding value, or
 *        -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -11 "pIndex is NULL"; -91 or -13 (A)
 *         and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringLastIndexOfCharA(HYString hString, YAChar value, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfCharW(HYString hString, YWChar value, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward over a range of
 * positions for any unit of a set of chars (A) or UTF-16 units (W).
 * @param hString The string searched; NULL is empty.
 * @param arAnyOf The set; NULL only when anyOfLength is 0 (an empty set, which
 *        never matches).
 * @param anyOfLength The number of units in the set, 0 or more.
 * @param startIndex The first position searched, 0 to the length.
 * @param count The number of positions searched; startIndex + count is at most
 *        the length.
 * @param[out] pIndex Receives the index of the first position holding a unit of
 *        the set, or -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "anyOfLength is less than zero";
 *         -11 "arAnyOf is NULL" for a NULL set that is not empty; -12
 *         "startIndex is less than zero", "count is less than zero" or
 *         "startIndex plus count is greater than instance length"; -8 when
 *         startIndex + count passes 0x7FFFFFFF; -11 "pIndex is NULL"; -91 or
 *         -13 (A) and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringIndexOfAnyRangeA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                      YInt32 startIndex, YInt32 count, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfAnyRangeW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                      YInt32 startIndex, YInt32 count, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward from a position to
 * its end for any unit of a set of chars (A) or UTF-16 units (W).
 * @param hString The string searched; NULL is empty.
 * @param arAnyOf The set; NULL only when anyOfLength is 0 (an empty set, which
 *        never matches).
 * @param anyOfLength The number of units in the set, 0 or more.
 * @param startIndex The first position searched, 0 to the length; the search
 *        runs to the end.
 * @param[out] pIndex Receives the index of the first position holding a unit of
 *        the set, or -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "anyOfLength is less than zero";
 *         -11 "arAnyOf is NULL" for a NULL set that is not empty; -12
 *         "startIndex is less than zero" or "startIndex is greater than
 *         instance length"; -11 "pIndex is NULL"; -91 or -13 (A) and -4 when a
 *         form must be made, as YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfAnyFromA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                     YInt32 startIndex, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfAnyFromW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                     YInt32 startIndex, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward, the whole of it for
 * any unit of a set of chars (A) or UTF-16 units (W).
 * @param hString The string searched; NULL is empty.
 * @param arAnyOf The set; NULL only when anyOfLength is 0 (an empty set, which
 *        never matches).
 * @param anyOfLength The number of units in the set, 0 or more.
 * @param[out] pIndex Receives the index of the first position holding a unit of
 *        the set, or -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "anyOfLength is less than zero";
 *         -11 "arAnyOf is NULL" for a NULL set that is not empty; -11 "pIndex
 *         is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfAnyA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                 YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfAnyW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                 YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward over a range of
 * positions for any unit of a set of chars (A) or UTF-16 units (W), and gives
 * the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param arAnyOf The set; NULL only when anyOfLength is 0 (an empty set, which
 *        never matches).
 * @param anyOfLength The number of units in the set, 0 or more.
 * @param startIndex The first (rightmost) position searched, below the length
 *        (-1 with a count of 0, or of 0 or 1 for an empty string, searches
 *        nothing).
 * @param count The number of positions searched, down to startIndex - count +
 *        1, which is 0 or more (-1 or more for an empty string).
 * @param[out] pIndex Receives the index of the last position holding a unit of
 *        the set, or -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "anyOfLength is less than zero";
 *         -11 "arAnyOf is NULL" for a NULL set that is not empty; -12 "count is
 *         less than zero", "startIndex is greater than or equal to instance
 *         length", "startIndex minus count plus one is less than zero" (or, for
 *         an empty string, "... less than minus one"); -11 "pIndex is NULL";
 *         -91 or -13 (A) and -4 when a form must be made, as YStringGetLengthA
 *         and YStringGetLengthW. */
Y_API YResult YStringLastIndexOfAnyRangeA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                          YInt32 startIndex, YInt32 count, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfAnyRangeW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                          YInt32 startIndex, YInt32 count, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward from a position to
 * its start for any unit of a set of chars (A) or UTF-16 units (W), and gives
 * the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param arAnyOf The set; NULL only when anyOfLength is 0 (an empty set, which
 *        never matches).
 * @param anyOfLength The number of units in the set, 0 or more.
 * @param startIndex The first (rightmost) position searched, -1 to the length
 *        less one; the search runs to the start.
 * @param[out] pIndex Receives the index of the last position holding a unit of
 *        the set, or -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "anyOfLength is less than zero";
 *         -11 "arAnyOf is NULL" for a NULL set that is not empty; -12
 *         "startIndex is less than minus one" or "startIndex is greater than or
 *         equal to instance length"; -11 "pIndex is NULL"; -91 or -13 (A) and
 *         -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringLastIndexOfAnyFromA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                         YInt32 startIndex, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfAnyFromW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                         YInt32 startIndex, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward, the whole of it for
 * any unit of a set of chars (A) or UTF-16 units (W), and gives the rightmost
 * match.
 * @param hString The string searched; NULL is empty.
 * @param arAnyOf The set; NULL only when anyOfLength is 0 (an empty set, which
 *        never matches).
 * @param anyOfLength The number of units in the set, 0 or more.
 * @param[out] pIndex Receives the index of the last position holding a unit of
 *        the set, or -1 (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "anyOfLength is less than zero";
 *         -11 "arAnyOf is NULL" for a NULL set that is not empty; -11 "pIndex
 *         is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringLastIndexOfAnyA(HYString hString, const YAChar* arAnyOf, YInt32 anyOfLength,
                                     YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfAnyW(HYString hString, const YWChar* arAnyOf, YInt32 anyOfLength,
                                     YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward over a range of
 * positions for a sub-text given as a char (A) or UTF-16 (W) array,
 * case-sensitive or with ASCII letters folded.
 * @param hString The string searched; NULL is empty.
 * @param value The sub-text; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param startIndex The first position searched, 0 to the length.
 * @param count The number of positions searched; startIndex + count is at most
 *        the length.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the first match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text
 *        startIndex; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "valueLength is less than minus
 *         one"; -11 "arValue is NULL" for a NULL value with a positive length;
 *         -8 for a sub-text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -12 "startIndex is less than zero", "count is less than zero"
 *         or "startIndex plus count is greater than instance length"; -8 when
 *         startIndex + count passes 0x7FFFFFFF; -11 "pIndex is NULL"; -91 or
 *         -13 (A) and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringIndexOfCharsRangeA(HYString hString, const YAChar* value, YInt32 valueLength,
                                        YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                        YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfCharsRangeW(HYString hString, const YWChar* value, YInt32 valueLength,
                                        YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                        YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward from a position to
 * its end for a sub-text given as a char (A) or UTF-16 (W) array,
 * case-sensitive or with ASCII letters folded.
 * @param hString The string searched; NULL is empty.
 * @param value The sub-text; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param startIndex The first position searched, 0 to the length; the search
 *        runs to the end.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the first match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text
 *        startIndex; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "valueLength is less than minus
 *         one"; -11 "arValue is NULL" for a NULL value with a positive length;
 *         -8 for a sub-text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -12 "startIndex is less than zero" or "startIndex is greater
 *         than instance length"; -11 "pIndex is NULL"; -91 or -13 (A) and -4
 *         when a form must be made, as YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfCharsFromA(HYString hString, const YAChar* value, YInt32 valueLength,
                                       YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfCharsFromW(HYString hString, const YWChar* value, YInt32 valueLength,
                                       YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward, the whole of it for
 * a sub-text given as a char (A) or UTF-16 (W) array, case-sensitive or with
 * ASCII letters folded.
 * @param hString The string searched; NULL is empty.
 * @param value The sub-text; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the first match; for an empty
 *        sub-text 0; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "valueLength is less than minus
 *         one"; -11 "arValue is NULL" for a NULL value with a positive length;
 *         -8 for a sub-text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -11 "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be
 *         made, as YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfCharsA(HYString hString, const YAChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                   YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfCharsW(HYString hString, const YWChar* value, YInt32 valueLength, YBoolean ignoreCase,
                                   YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward over a range of
 * positions for a sub-text given as a char (A) or UTF-16 (W) array,
 * case-sensitive or with ASCII letters folded, and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param value The sub-text; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param startIndex The first (rightmost) position searched, below the length
 *        (-1 with a count of 0, or of 0 or 1 for an empty string, searches
 *        nothing).
 * @param count The number of positions searched, down to startIndex - count +
 *        1, which is 0 or more (-1 or more for an empty string).
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the last match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text startIndex
 *        + 1; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "valueLength is less than minus
 *         one"; -11 "arValue is NULL" for a NULL value with a positive length;
 *         -8 for a sub-text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -12 "count is less than zero", "startIndex is greater than or
 *         equal to instance length", "startIndex minus count plus one is less
 *         than zero" (or, for an empty string, "... less than minus one"); -11
 *         "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringLastIndexOfCharsRangeA(HYString hString, const YAChar* value, YInt32 valueLength,
                                            YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                            YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfCharsRangeW(HYString hString, const YWChar* value, YInt32 valueLength,
                                            YInt32 startIndex, YInt32 count, YBoolean ignoreCase,
                                            YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward from a position to
 * its start for a sub-text given as a char (A) or UTF-16 (W) array,
 * case-sensitive or with ASCII letters folded, and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param value The sub-text; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param startIndex The first (rightmost) position searched, -1 to the length
 *        less one; the search runs to the start.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the last match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text startIndex
 *        + 1; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "valueLength is less than minus
 *         one"; -11 "arValue is NULL" for a NULL value with a positive length;
 *         -8 for a sub-text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -12 "startIndex is less than minus one" or "startIndex is
 *         greater than or equal to instance length"; -11 "pIndex is NULL"; -91
 *         or -13 (A) and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringLastIndexOfCharsFromA(HYString hString, const YAChar* value, YInt32 valueLength,
                                           YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfCharsFromW(HYString hString, const YWChar* value, YInt32 valueLength,
                                           YInt32 startIndex, YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward, the whole of it for
 * a sub-text given as a char (A) or UTF-16 (W) array, case-sensitive or with
 * ASCII letters folded, and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param value The sub-text; NULL only with valueLength 0 or -1 (the empty
 *        text).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the last match; for an empty
 *        sub-text the length; -1 when none (in units of the form searched). Not
 *        NULL.
 * @return Y_OK, also when nothing matches; -12 "valueLength is less than minus
 *         one"; -11 "arValue is NULL" for a NULL value with a positive length;
 *         -8 for a sub-text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; -11 "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be
 *         made, as YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringLastIndexOfCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                       YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                       YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward over a range of
 * positions for the char (A) or UTF-16 (W) form of another string,
 * case-sensitive or with ASCII letters folded.
 * @param hString The string searched; NULL is empty.
 * @param hValue The sub-text; NULL is the empty text. Its form is made when
 *        needed.
 * @param startIndex The first position searched, 0 to the length.
 * @param count The number of positions searched; startIndex + count is at most
 *        the length.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the first match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text
 *        startIndex; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "startIndex is less than zero",
 *         "count is less than zero" or "startIndex plus count is greater than
 *         instance length"; -8 when startIndex + count passes 0x7FFFFFFF; -11
 *         "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfStringRangeA(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                         YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfStringRangeW(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                         YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward from a position to
 * its end for the char (A) or UTF-16 (W) form of another string, case-sensitive
 * or with ASCII letters folded.
 * @param hString The string searched; NULL is empty.
 * @param hValue The sub-text; NULL is the empty text. Its form is made when
 *        needed.
 * @param startIndex The first position searched, 0 to the length; the search
 *        runs to the end.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the first match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text
 *        startIndex; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "startIndex is less than zero"
 *         or "startIndex is greater than instance length"; -11 "pIndex is
 *         NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringIndexOfStringFromA(HYString hString, HYString hValue, YInt32 startIndex, YBoolean ignoreCase,
                                        YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfStringFromW(HYString hString, HYString hValue, YInt32 startIndex, YBoolean ignoreCase,
                                        YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form forward, the whole of it for
 * the char (A) or UTF-16 (W) form of another string, case-sensitive or with
 * ASCII letters folded.
 * @param hString The string searched; NULL is empty.
 * @param hValue The sub-text; NULL is the empty text. Its form is made when
 *        needed.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the first match; for an empty
 *        sub-text 0; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -11 "pIndex is NULL"; -91 or -13 (A)
 *         and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringIndexOfStringA(HYString hString, HYString hValue, YBoolean ignoreCase,
                                    YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringIndexOfStringW(HYString hString, HYString hValue, YBoolean ignoreCase,
                                    YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward over a range of
 * positions for the char (A) or UTF-16 (W) form of another string,
 * case-sensitive or with ASCII letters folded, and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param hValue The sub-text; NULL is the empty text. Its form is made when
 *        needed.
 * @param startIndex The first (rightmost) position searched, below the length
 *        (-1 with a count of 0, or of 0 or 1 for an empty string, searches
 *        nothing).
 * @param count The number of positions searched, down to startIndex - count +
 *        1, which is 0 or more (-1 or more for an empty string).
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the last match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text startIndex
 *        + 1; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "count is less than zero",
 *         "startIndex is greater than or equal to instance length", "startIndex
 *         minus count plus one is less than zero" (or, for an empty string,
 *         "... less than minus one"); -11 "pIndex is NULL"; -91 or -13 (A) and
 *         -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringLastIndexOfStringRangeA(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                             YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfStringRangeW(HYString hString, HYString hValue, YInt32 startIndex, YInt32 count,
                                             YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward from a position to
 * its start for the char (A) or UTF-16 (W) form of another string,
 * case-sensitive or with ASCII letters folded, and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param hValue The sub-text; NULL is the empty text. Its form is made when
 *        needed.
 * @param startIndex The first (rightmost) position searched, -1 to the length
 *        less one; the search runs to the start.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the last match, whose units lie
 *        wholly inside the positions searched; for an empty sub-text startIndex
 *        + 1; -1 when none (in units of the form searched). Not NULL.
 * @return Y_OK, also when nothing matches; -12 "startIndex is less than minus
 *         one" or "startIndex is greater than or equal to instance length"; -11
 *         "pIndex is NULL"; -91 or -13 (A) and -4 when a form must be made, as
 *         YStringGetLengthA and YStringGetLengthW. */
Y_API YResult YStringLastIndexOfStringFromA(HYString hString, HYString hValue, YInt32 startIndex,
                                            YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfStringFromW(HYString hString, HYString hValue, YInt32 startIndex,
                                            YBoolean ignoreCase, YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Searches a string's char (A) or UTF-16 (W) form backward, the whole of it for
 * the char (A) or UTF-16 (W) form of another string, case-sensitive or with
 * ASCII letters folded, and gives the rightmost match.
 * @param hString The string searched; NULL is empty.
 * @param hValue The sub-text; NULL is the empty text. Its form is made when
 *        needed.
 * @param ignoreCase Non-zero to fold ASCII letters to upper case on both sides;
 *        zero compares units as they are.
 * @param[out] pIndex Receives the index of the last match; for an empty
 *        sub-text the length; -1 when none (in units of the form searched). Not
 *        NULL.
 * @return Y_OK, also when nothing matches; -11 "pIndex is NULL"; -91 or -13 (A)
 *         and -4 when a form must be made, as YStringGetLengthA and
 *         YStringGetLengthW. */
Y_API YResult YStringLastIndexOfStringA(HYString hString, HYString hValue, YBoolean ignoreCase,
                                        YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YStringLastIndexOfStringW(HYString hString, HYString hValue, YBoolean ignoreCase,
                                        YInt32* pIndex) Y_NOEXCEPT;
/** @} */

/* ---- Strings: editing and copying out ------------------------------------- */

/* Every edit makes a new string; a result equal to the source is another
 * reference to it (YStringClone) and an empty result the shared empty string.
 * The A functions work on the char form, the W functions on the wide form
 * (produced when absent); indexes, lengths and counts are in units of that
 * form.  On failure *phResultString is set to NULL when the pointer is given,
 * except by YStringReplaceCharsA / W, which leave it unwritten.  Making a
 * missing form can fail as YStringGetLengthA and YStringGetLengthW say (-91
 * or -13 for the char form, -4); the entries below name these codes. */

/** @{ */
/** \ingroup strings
 * Makes a new string with a char (A) or UTF-16 (W) array inserted into a
 * string's form of that kind before the unit at index.
 * @param hString The string; NULL is empty.
 * @param index Where the text goes, 0 to the length (the length appends).
 * @param value The text; NULL only with valueLength 0 or -1 (nothing to
 *        insert: the result is hString itself).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "index is less than zero", "index is greater than instance
 *         length" or "valueLength is less than minus one"; -11 "phResultString
 *         is NULL", or "arValue is NULL" for a NULL value with a positive
 *         length; -8 when the text or the result reaches 0x7FFFFFFF units; -4
 *         when memory runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringInsertCharsA(HYString hString, YInt32 index, const YAChar* value, YInt32 valueLength,
                                  HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringInsertCharsW(HYString hString, YInt32 index, const YWChar* value, YInt32 valueLength,
                                  HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string with another string's text inserted before the unit at
 * index, both in their char (A) or UTF-16 (W) form.
 * @param hString The string; NULL is empty.
 * @param index Where the text goes, 0 to the length (the length appends).
 * @param hValue The text to insert; NULL or empty gives hString itself.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "index is less than zero" or "index is greater than
 *         instance length"; -11 "phResultString is NULL"; -8 when the result
 *         reaches 0x7FFFFFFF units; -4 when memory runs out; -91 or -13 (A)
 *         when a form of either string must be made, as YStringGetLengthA. */
Y_API YResult YStringInsertStringA(HYString hString, YInt32 index, HYString hValue,
                                   HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringInsertStringW(HYString hString, YInt32 index, HYString hValue,
                                   HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string without the units [startIndex, startIndex + count) of
 * a string's char (A) or UTF-16 (W) form.
 * @param hString The string; NULL is empty.
 * @param startIndex The first unit removed, 0 or more.
 * @param count The number of units removed, 0 or more (0 gives hString
 *        itself).
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "startIndex is less than zero", "count is less than zero"
 *         or "startIndex plus length is greater than instance length" (sic:
 *         the range passes the end); -11 "phResultString is NULL"; -8 when
 *         startIndex + count passes 0x7FFFFFFF; -4 when memory runs out; -91
 *         or -13 (A) when a form must be made, as YStringGetLengthA. */
Y_API YResult YStringRemoveRangeA(HYString hString, YInt32 startIndex, YInt32 count,
                                  HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringRemoveRangeW(HYString hString, YInt32 startIndex, YInt32 count,
                                  HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of the units before startIndex of a string's char (A)
 * or UTF-16 (W) form, the rest removed.
 * @param hString The string; NULL is empty.
 * @param startIndex The first unit removed, 0 to the length (the length
 *        gives hString itself, 0 the empty string).
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "startIndex is less than zero" or "startIndex is greater
 *         than instance length"; -11 "phResultString is NULL"; -4 when memory
 *         runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringRemoveFromA(HYString hString, YInt32 startIndex, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringRemoveFromW(HYString hString, YInt32 startIndex, HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of the units [startIndex, startIndex + length) of a
 * string's char (A) or UTF-16 (W) form.
 * @param hString The string; NULL is empty.
 * @param startIndex The first unit kept, 0 or more.
 * @param length The number of units kept, 0 or more (the whole length gives
 *        hString itself, 0 the empty string).
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "startIndex is less than zero", "length is less than zero"
 *         or "startIndex plus length is greater than instance length"; -11
 *         "phResultString is NULL"; -8 when startIndex + length passes
 *         0x7FFFFFFF; -4 when memory runs out; -91 or -13 (A) when a form must
 *         be made, as YStringGetLengthA. */
Y_API YResult YStringSubstringRangeA(HYString hString, YInt32 startIndex, YInt32 length,
                                     HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringSubstringRangeW(HYString hString, YInt32 startIndex, YInt32 length,
                                     HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form from
 * startIndex to its end.
 * @param hString The string; NULL is empty.
 * @param startIndex The first unit kept, 0 to the length (0 gives hString
 *        itself, the length the empty string).
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "startIndex is less than zero" or "startIndex is greater
 *         than instance length"; -11 "phResultString is NULL"; -4 when memory
 *         runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringSubstringFromA(HYString hString, YInt32 startIndex, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringSubstringFromW(HYString hString, YInt32 startIndex, HYString* phResultString) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form padded to a
 * width with one unit, before the text (right-aligned) or after it.
 * @param hString The string; NULL is empty.
 * @param totalWidth The result's length in units, 0 or more; a width not
 *        above the text's length gives hString itself.
 * @param paddingChar The unit added.
 * @param padLeft Non-zero to pad before the text, zero to pad after it.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "totalWidth is less than zero"; -11 "phResultString is
 *         NULL"; -8 for a totalWidth of 0x7FFFFFFF above the length; -4 when
 *         memory runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringPadA(HYString hString, YInt32 totalWidth, YAChar paddingChar, YBoolean padLeft,
                          HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringPadW(HYString hString, YInt32 totalWidth, YWChar paddingChar, YBoolean padLeft,
                          HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Right-aligns a string's char (A) or UTF-16 (W) form in a width, padding
 * before it: YStringPadA or YStringPadW with padLeft set.
 * @param hString The string; NULL is empty.
 * @param totalWidth The result's length in units, 0 or more.
 * @param paddingChar The unit added.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return As YStringPadA: Y_OK; -12 "totalWidth is less than zero"; -11
 *         "phResultString is NULL"; -8; -4; -91 or -13 (A) when a form must be
 *         made, as YStringGetLengthA. */
Y_API YResult YStringPadLeftA(HYString hString, YInt32 totalWidth, YAChar paddingChar,
                              HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringPadLeftW(HYString hString, YInt32 totalWidth, YWChar paddingChar,
                              HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Left-aligns a string's char (A) or UTF-16 (W) form in a width, padding
 * after it: YStringPadA or YStringPadW with padLeft 0.
 * @param hString The string; NULL is empty.
 * @param totalWidth The result's length in units, 0 or more.
 * @param paddingChar The unit added.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return As YStringPadA: Y_OK; -12 "totalWidth is less than zero"; -11
 *         "phResultString is NULL"; -8; -4; -91 or -13 (A) when a form must be
 *         made, as YStringGetLengthA. */
Y_API YResult YStringPadRightA(HYString hString, YInt32 totalWidth, YAChar paddingChar,
                               HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringPadRightW(HYString hString, YInt32 totalWidth, YWChar paddingChar,
                               HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Right-aligns a string's char (A) or UTF-16 (W) form in a width, padding
 * with spaces before it.
 * @param hString The string; NULL is empty.
 * @param totalWidth The result's length in units, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return As YStringPadA: Y_OK; -12 "totalWidth is less than zero"; -11
 *         "phResultString is NULL"; -8; -4; -91 or -13 (A) when a form must be
 *         made, as YStringGetLengthA. */
Y_API YResult YStringPadLeftSpacesA(HYString hString, YInt32 totalWidth, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringPadLeftSpacesW(HYString hString, YInt32 totalWidth, HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Left-aligns a string's char (A) or UTF-16 (W) form in a width, padding
 * with spaces after it.
 * @param hString The string; NULL is empty.
 * @param totalWidth The result's length in units, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return As YStringPadA: Y_OK; -12 "totalWidth is less than zero"; -11
 *         "phResultString is NULL"; -8; -4; -91 or -13 (A) when a form must be
 *         made, as YStringGetLengthA. */
Y_API YResult YStringPadRightSpacesA(HYString hString, YInt32 totalWidth, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringPadRightSpacesW(HYString hString, YInt32 totalWidth, HYString* phResultString) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form with every
 * oldChar replaced by newChar; a text without oldChar (or equal units) gives
 * hString itself.
 * @param hString The string; NULL is empty.
 * @param oldChar The unit replaced.
 * @param newChar The unit put in its place.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out; a
 *         form's failures. */
Y_API YResult YStringReplaceCharA(HYString hString, YAChar oldChar, YAChar newChar,
                                  HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringReplaceCharW(HYString hString, YWChar oldChar, YWChar newChar,
                                  HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form with every
 * occurrence of an old text, found left to right without overlap and
 * compared case-sensitively, replaced by a new text; a text without it
 * gives hString itself.  On failure *phResultString is left as it was.
 * @param hString The string; NULL or empty gives hString itself.
 * @param oldValue The text replaced, not empty; NULL only with
 *        oldValueLength 0 or -1, which is refused as empty.
 * @param oldValueLength Its length in units, or -1 when it is
 *        NUL-terminated.
 * @param newValue The text put in its place; NULL only with newValueLength
 *        0 or -1 (replace by nothing).
 * @param newValueLength Its length in units, or -1 when it is
 *        NUL-terminated.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -10 "oldValue is empty"; -12 "valueLength is less than minus
 *         one" and -11 "arValue is NULL" (for a NULL text with a positive
 *         length), both naming either text by the array functions' names; -8
 *         for a text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or more,
 *         or a result too long; -11 "phResultString is NULL"; -4 when memory
 *         runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringReplaceCharsA(HYString hString, const YAChar* oldValue, YInt32 oldValueLength,
                                   const YAChar* newValue, YInt32 newValueLength,
                                   HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringReplaceCharsW(HYString hString, const YWChar* oldValue, YInt32 oldValueLength,
                                   const YWChar* newValue, YInt32 newValueLength,
                                   HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Makes a new string with every occurrence of an old text, found left to
 * right without overlap and compared case-sensitively, replaced by a new
 * text; it works on the UTF-16 forms when hString holds one, else on the
 * char forms.
 * @param hString The string; NULL or empty gives hString itself.
 * @param hOldValue The text replaced; not NULL nor empty.
 * @param hNewValue The text put in its place; NULL replaces by nothing.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -10 "hOldValue is NULL or an empty string"; -11
 *         "phResultString is NULL"; -8 for a result too long; -4 when memory
 *         runs out; -91 or -13 when the char forms of hOldValue and hNewValue
 *         must be made for a string that holds only chars, as
 *         YStringGetLengthA. */
Y_API YResult YStringReplace(HYString hString, HYString hOldValue, HYString hNewValue,
                             HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Makes a new string with the ASCII upper-case letters of a string mapped
 * to lower case, on its UTF-16 form when it holds one, else its char form;
 * a text without them gives hString itself.
 * @param hString The string; NULL or empty gives hString itself.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out. */
Y_API YResult YStringToLower(HYString hString, HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Makes a new string with the ASCII lower-case letters of a string mapped
 * to upper case, on its UTF-16 form when it holds one, else its char form;
 * a text without them gives hString itself.
 * @param hString The string; NULL or empty gives hString itself.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out. */
Y_API YResult YStringToUpper(HYString hString, HYString* phResultString) Y_NOEXCEPT;

/** \ingroup strings
 * Makes a new string without the white space at a string's start, its end
 * or both (as YWCharIsWhiteSpace judges its UTF-16 form when it holds one,
 * else as YACharIsWhiteSpace its char form); a text of white space only
 * gives the empty string, one with nothing to remove hString itself.
 * @param hString The string; NULL or empty gives hString itself.
 * @param trimStart Non-zero to trim the start.
 * @param trimEnd Non-zero to trim the end.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out. */
Y_API YResult YStringTrimEx(HYString hString, YBoolean trimStart, YBoolean trimEnd,
                            HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Makes a new string without the white space at both ends of a string:
 * YStringTrimEx with both flags set.
 * @param hString The string; NULL or empty gives hString itself.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out. */
Y_API YResult YStringTrim(HYString hString, HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Makes a new string without the white space at a string's start:
 * YStringTrimEx with trimStart alone.
 * @param hString The string; NULL or empty gives hString itself.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out. */
Y_API YResult YStringTrimStart(HYString hString, HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Makes a new string without the white space at a string's end:
 * YStringTrimEx with trimEnd alone.
 * @param hString The string; NULL or empty gives hString itself.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -4 when memory runs out. */
Y_API YResult YStringTrimEnd(HYString hString, HYString* phResultString) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form without the
 * units of a set at its start, its end or both; a text made only of them
 * gives the empty string, one with nothing to remove hString itself.
 * @param hString The string; NULL or empty gives hString itself.
 * @param arTrimChars The set; NULL only when trimCharsLength is 0 or less.
 * @param trimCharsLength The number of units in the set; 0 or less is the
 *        empty set, which removes nothing.
 * @param trimStart Non-zero to trim the start.
 * @param trimEnd Non-zero to trim the end.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "arTrimChars is NULL" for a NULL set with a positive
 *         length, or "phResultString is NULL"; -4 when memory runs out; a
 *         form's failures. */
Y_API YResult YStringTrimCharsExA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                  YBoolean trimStart, YBoolean trimEnd, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringTrimCharsExW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                  YBoolean trimStart, YBoolean trimEnd, HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form without the
 * units of a set at both ends: YStringTrimCharsExA or YStringTrimCharsExW
 * with both flags set.
 * @param hString The string; NULL or empty gives hString itself.
 * @param arTrimChars The set; NULL only when trimCharsLength is 0 or less.
 * @param trimCharsLength The number of units in the set; 0 or less removes
 *        nothing.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "arTrimChars is NULL" or "phResultString is NULL"; -4 when
 *         memory runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringTrimCharsA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringTrimCharsW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form without the
 * units of a set at its start: YStringTrimCharsExA or YStringTrimCharsExW
 * with trimStart alone.
 * @param hString The string; NULL or empty gives hString itself.
 * @param arTrimChars The set; NULL only when trimCharsLength is 0 or less.
 * @param trimCharsLength The number of units in the set; 0 or less removes
 *        nothing.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "arTrimChars is NULL" or "phResultString is NULL"; -4 when
 *         memory runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringTrimStartCharsA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                     HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringTrimStartCharsW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                     HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form without the
 * units of a set at its end: YStringTrimCharsExA or YStringTrimCharsExW with
 * trimEnd alone.
 * @param hString The string; NULL or empty gives hString itself.
 * @param arTrimChars The set; NULL only when trimCharsLength is 0 or less.
 * @param trimCharsLength The number of units in the set; 0 or less removes
 *        nothing.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "arTrimChars is NULL" or "phResultString is NULL"; -4 when
 *         memory runs out; -91 or -13 (A) when a form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringTrimEndCharsA(HYString hString, const YAChar* arTrimChars, YInt32 trimCharsLength,
                                   HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringTrimEndCharsW(HYString hString, const YWChar* arTrimChars, YInt32 trimCharsLength,
                                   HYString* phResultString) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Copies count units of a string's char (A) or UTF-16 (W) form, from
 * sourceIndex, to the start of the caller's array, with a NUL after them
 * when asked.
 * @param hString The string; NULL is empty.
 * @param sourceIndex The first unit copied, 0 or more.
 * @param[out] arValue The caller's array; NULL only when valueLength is 0.
 * @param valueLength The array's capacity in units, 0 or more: at least
 *        count, plus one with nullTerminate.
 * @param nullTerminate Non-zero to write a NUL after the units.
 * @param count The number of units copied, 0 or more.
 * @return Y_OK; -12 "sourceIndex is less than zero", "valueLength is less than
 *         zero" or "count is less than zero"; -11 "arValue is NULL" (with a
 *         non-zero valueLength); -10 "sourceIndex plus count is greater than
 *         length of the YString" or "valueLength is insufficient"; -91 or -13
 *         (A) when a form must be made, as YStringGetLengthA. */
Y_API YResult YStringCopyCharsA(HYString hString, YInt32 sourceIndex, YAChar* arValue, YInt32 valueLength,
                                YBoolean nullTerminate, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringCopyCharsW(HYString hString, YInt32 sourceIndex, YWChar* arValue, YInt32 valueLength,
                                YBoolean nullTerminate, YInt32 count) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Copies the whole of a string's char (A) or UTF-16 (W) form and its NUL
 * into the caller's buffer, or measures it.
 * @param hString The string; NULL is empty.
 * @param[out] pValue The buffer; NULL asks for the length only.
 * @param valueSize The buffer's capacity in units: above the length.
 * @return The length in units, without the NUL; -10 "valueSize is
 *         insufficient" when the text and its NUL do not fit; -91 or -13 (A)
 *         when a form must be made, as YStringGetLengthA. */
Y_API YResult YStringCopyToA(HYString hString, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YStringCopyToW(HYString hString, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Copies the whole of a string's char (A) or UTF-16 (W) form into a new
 * array, with a NUL after it when asked.
 * @param hString The string; NULL is empty.
 * @param nullTerminate Non-zero to write a NUL after the units.
 * @param[out] parValues Receives the new array, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @param[out] pLength Receives the units copied, without the NUL; NULL when
 *        not wanted.
 * @return The length in units; -11 "parValues is NULL"; -4 when memory runs
 *         out; -91 or -13 (A) when a form must be made, as YStringGetLengthA. */
Y_API YResult YStringToArrayA(HYString hString, YBoolean nullTerminate, YAChar** parValues,
                              YInt32* pLength) Y_NOEXCEPT;
Y_API YResult YStringToArrayW(HYString hString, YBoolean nullTerminate, YWChar** parValues,
                              YInt32* pLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Copies the units [startIndex, startIndex + length) of a string's char (A)
 * or UTF-16 (W) form into a new array, with a NUL after them when asked.
 * @param hString The string; NULL is empty.
 * @param nullTerminate Non-zero to write a NUL after the units.
 * @param startIndex The first unit copied, 0 or more.
 * @param length The number of units copied, 0 or more.
 * @param[out] parValues Receives the new array, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @param[out] pLength Receives length; NULL when not wanted.
 * @return Y_OK (not the length); -12 "startIndex is less than zero", "length
 *         is less than zero" or "startIndex plus length is greater than
 *         instance length"; -11 "parValues is NULL"; -8 when startIndex +
 *         length passes 0x7FFFFFFF; -4 when memory runs out; -91 or -13 (A)
 *         when a form must be made, as YStringGetLengthA. */
Y_API YResult YStringToArrayRangeA(HYString hString, YBoolean nullTerminate, YInt32 startIndex, YInt32 length,
                                   YAChar** parValues, YInt32* pLength) Y_NOEXCEPT;
Y_API YResult YStringToArrayRangeW(HYString hString, YBoolean nullTerminate, YInt32 startIndex, YInt32 length,
                                   YWChar** parValues, YInt32* pLength) Y_NOEXCEPT;
/** @} */

/* ---- Strings: splitting, concatenation and joining ----------------------- */

/* Splits cut a string into at most count parts and hand them back as a new
 * array of handles with its count (*parhValues is NULL when there is none),
 * which the caller releases with YStringFreeArray.  A part equal to the
 * whole text is a reference to the source and an empty part the shared empty
 * string; removeEmptyEntries leaves empty parts out (they still count toward
 * count).  The last allowed part runs to the end of the text, separators
 * included.  On failure *parhValues = NULL and *pValueCount = 0 when the
 * pointers are given. */

/** \ingroup strings
 * Splits a string at its white space units (YWCharIsWhiteSpace on its
 * UTF-16 form when it holds one, else YACharIsWhiteSpace on its char form),
 * each unit a separator.
 * @param hString The string; NULL is empty (one empty part).
 * @param count The most parts, 0 or more (0 gives none).
 * @param removeEmptyEntries Non-zero to leave empty parts out.
 * @param[out] parhValues Receives the new array of parts, which the caller
 *        releases with YStringFreeArray; NULL when there is none.  Not NULL.
 * @param[out] pValueCount Receives the number of parts.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "parhValues is NULL" or
 *         "pValueCount is NULL"; -4 when memory runs out. */
Y_API YResult YStringSplitWhiteSpace(HYString hString, YInt32 count, YBoolean removeEmptyEntries,
                                     HYString** parhValues, YInt32* pValueCount) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * Splits a string's char (A) or UTF-16 (W) form at any unit of a set, each
 * unit a separator; an empty set splits at white space as
 * YStringSplitWhiteSpace does.
 * @param hString The string; NULL is empty (one empty part).
 * @param arSeparators The set; NULL only when separatorsLength is 0.
 * @param separatorsLength The number of units in the set, 0 or more.
 * @param count The most parts, 0 or more (0 gives none).
 * @param removeEmptyEntries Non-zero to leave empty parts out.
 * @param[out] parhValues Receives the new array of parts, which the caller
 *        releases with YStringFreeArray; NULL when there is none.  Not NULL.
 * @param[out] pValueCount Receives the number of parts.  Not NULL.
 * @return Y_OK; -12 "count is less than zero" or "separatorsLength is less
 *         than zero"; -11 "arSeparators is NULL" (with a non-zero
 *         separatorsLength), "parhValues is NULL" or "pValueCount is NULL";
 *         -4 when memory runs out; -91 or -13 (A) when the char form must be
 *         made, as YStringGetLengthA. */
Y_API YResult YStringSplitCharsA(HYString hString, const YAChar* arSeparators, YInt32 separatorsLength,
                                 YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                 YInt32* pValueCount) Y_NOEXCEPT;
Y_API YResult YStringSplitCharsW(HYString hString, const YWChar* arSeparators, YInt32 separatorsLength,
                                 YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                 YInt32* pValueCount) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Splits a string at separator texts, tried at each position in the
 * array's order, the first that matches taken; NULL and empty separators are
 * skipped, and with none left the string is split at white space as
 * YStringSplitWhiteSpace does.  It works on the UTF-16 forms when hString
 * holds one, else on the char forms.
 * @param hString The string; NULL is empty (one empty part).
 * @param arSeparators The separators; NULL only when separatorsLength is 0.
 * @param separatorsLength The number of separators, 0 or more.
 * @param count The most parts, 0 or more (0 gives none).
 * @param removeEmptyEntries Non-zero to leave empty parts out.
 * @param[out] parhValues Receives the new array of parts, which the caller
 *        releases with YStringFreeArray; NULL when there is none.  Not NULL.
 * @param[out] pValueCount Receives the number of parts.  Not NULL.
 * @return Y_OK; -12 "count is less than zero" or "separatorsLength is less
 *         than zero"; -11 "arSeparators is NULL" (with a non-zero
 *         separatorsLength), "parhValues is NULL" or "pValueCount is NULL";
 *         -4 when memory runs out; -91 or -13 when a separator's char form
 *         must be made, as YStringGetLengthA. */
Y_API YResult YStringSplit(HYString hString, const HYString* arSeparators, YInt32 separatorsLength, YInt32 count,
                           YBoolean removeEmptyEntries, HYString** parhValues, YInt32* pValueCount) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * Splits a string's char (A) or UTF-16 (W) form at separator texts given as
 * NUL-terminated arrays, tried at each position in the array's order, the
 * first that matches taken; NULL and empty separators are skipped, and with
 * none left the string is split at white space as YStringSplitWhiteSpace
 * does.
 * @param hString The string; NULL is empty (one empty part).
 * @param arSeparators The separators; NULL only when separatorsLength is 0.
 * @param separatorsLength The number of separators, 0 or more.
 * @param count The most parts, 0 or more (0 gives none).
 * @param removeEmptyEntries Non-zero to leave empty parts out.
 * @param[out] parhValues Receives the new array of parts, which the caller
 *        releases with YStringFreeArray; NULL when there is none.  Not NULL.
 * @param[out] pValueCount Receives the number of parts.  Not NULL.
 * @return Y_OK; -12 "count is less than zero" or "separatorsLength is less
 *         than zero"; -11 "arSeparators is NULL" (with a non-zero
 *         separatorsLength), "parhValues is NULL" or "pValueCount is NULL";
 *         -8 for a separator of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W)
 *         or more; -4 when memory runs out; -91 or -13 (A) when the char form
 *         must be made, as YStringGetLengthA. */
Y_API YResult YStringSplitArraysA(HYString hString, const YAChar* const* arSeparators, YInt32 separatorsLength,
                                  YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                  YInt32* pValueCount) Y_NOEXCEPT;
Y_API YResult YStringSplitArraysW(HYString hString, const YWChar* const* arSeparators, YInt32 separatorsLength,
                                  YInt32 count, YBoolean removeEmptyEntries, HYString** parhValues,
                                  YInt32* pValueCount) Y_NOEXCEPT;
/** @} */

/* Concatenation and joining make a new string; on failure *phResultString =
 * NULL when the pointer is given.  An (array, length) argument's failures are
 * reported with the array functions' names: -12 "valueLength is less than
 * minus one" and -11 "arValue is NULL" (a NULL array with a positive
 * length). */

/** @{ */
/** \ingroup strings
 * Makes a new string of two char (A) or UTF-16 (W) arrays one after the
 * other.
 * @param value1 The first text; NULL only with value1Length 0 or -1.
 * @param value1Length Its length in units, or -1 when it is NUL-terminated.
 * @param value2 The second text; NULL only with value2Length 0 or -1.
 * @param value2Length Its length in units, or -1 when it is NUL-terminated.
 * @param[out] phResultString Receives the new string (a new empty one for
 *        two empty texts), which the caller releases with YStringUnref; NULL
 *        on failure.  Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one" and -11 "arValue is
 *         NULL", for either text; -11 "phResultString is NULL"; -8 for a text
 *         or a result of 0x7FFFFFFF units or more; -4 when memory runs out. */
Y_API YResult YStringConcatCharsA(const YAChar* value1, YInt32 value1Length, const YAChar* value2,
                                  YInt32 value2Length, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringConcatCharsW(const YWChar* value1, YInt32 value1Length, const YWChar* value2,
                                  YInt32 value2Length, HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a char (A) or UTF-16 (W) array followed by a
 * string's form of that kind.
 * @param hString The string; NULL is empty.
 * @param value The text put first; NULL only with valueLength 0 or -1.
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 "arValue is
 *         NULL" or "phResultString is NULL"; -8 for a text or a result of
 *         0x7FFFFFFF units or more; -4 when memory runs out; -91 or -13 (A)
 *         when the char form must be made, as YStringGetLengthA. */
Y_API YResult YStringPrependCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                   HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringPrependCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                   HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a string's char (A) or UTF-16 (W) form followed by
 * an array of that kind.
 * @param hString The string; NULL is empty.
 * @param value The text put after it; NULL only with valueLength 0 or -1.
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 "arValue is
 *         NULL" or "phResultString is NULL"; -8 for a text or a result of
 *         0x7FFFFFFF units or more; -4 when memory runs out; -91 or -13 (A)
 *         when the char form must be made, as YStringGetLengthA. */
Y_API YResult YStringAppendCharsA(HYString hString, const YAChar* value, YInt32 valueLength,
                                  HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringAppendCharsW(HYString hString, const YWChar* value, YInt32 valueLength,
                                  HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Makes a new string of two strings one after the other, in their UTF-16
 * forms when either holds one, else their char forms; when one side is NULL
 * or empty the result is a reference to the other.
 * @param hString1 The first string; NULL is empty.
 * @param hString2 The second string; NULL is empty.
 * @param[out] phResultString Receives the result, which the caller releases
 *        with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phResultString is NULL"; -8 for a result of 0x7FFFFFFF
 *         units or more; -4 when memory runs out. */
Y_API YResult YStringConcat(HYString hString1, HYString hString2, HYString* phResultString) Y_NOEXCEPT;

/* The joins of strings below put the separator between neighbours (NULL
 * values are empty texts).  The result is built in the UTF-16 form when the
 * separator or any value holds one, else in the char form; it is the shared
 * empty string for a count of 0 and when neither the separator nor any value
 * has text. */

/** \ingroup strings
 * Joins strings from an array or from an argument list with a separator.
 * @param hSeparator The separator; NULL is none.
 * @param arhValues The strings, used without useArgs; NULL only with a count
 *        of 0.
 * @param count The number of strings, 0 or more.
 * @param args With useArgs, the argument list holding count HYString
 *        values (a copy of it is read).
 * @param useArgs Non-zero to take the strings from args, zero from
 *        arhValues.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" (an
 *         array needed) or "phResultString is NULL"; -8 for a result of
 *         0x7FFFFFFF units or more; -4 when memory runs out. */
Y_API YResult YStringJoinEx(HYString hSeparator, const HYString* arhValues, YInt32 count, va_list args,
                            YBoolean useArgs, HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Joins an array of strings with a separator.
 * @param hSeparator The separator; NULL is none.
 * @param arhValues The strings; NULL only with a count of 0.
 * @param count The number of strings, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" or
 *         "phResultString is NULL"; -8 for a result of 0x7FFFFFFF units or
 *         more; -4 when memory runs out. */
Y_API YResult YStringJoin(HYString hSeparator, const HYString* arhValues, YInt32 count,
                          HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Joins count HYString values of an argument list with a separator.
 * @param hSeparator The separator; NULL is none.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of strings, 0 or more.
 * @param args The argument list (a copy of it is read).
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a result of 0x7FFFFFFF units or more; -4 when memory runs
 *         out. */
Y_API YResult YStringJoinArgs(HYString hSeparator, HYString* phResultString, YInt32 count, va_list args) Y_NOEXCEPT;
/** \ingroup strings
 * Joins count HYString arguments with a separator.
 * @param hSeparator The separator; NULL is none.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of HYString arguments that follow, 0 or more.
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a result of 0x7FFFFFFF units or more; -4 when memory runs
 *         out. */
Y_API YResult YStringJoinMany(HYString hSeparator, HYString* phResultString, YInt32 count, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * Joins an array of strings with a separator given as a NUL-terminated char
 * (A) or UTF-16 (W) text.
 * @param szSeparator The separator; NULL or empty is none.
 * @param arhValues The strings; NULL only with a count of 0.
 * @param count The number of strings, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" or
 *         "phResultString is NULL"; -8 for a separator or a result of
 *         0x7FFFFFFF units or more; -4 when memory runs out. */
Y_API YResult YStringJoinA(const YAChar* szSeparator, const HYString* arhValues, YInt32 count,
                           HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringJoinW(const YWChar* szSeparator, const HYString* arhValues, YInt32 count,
                           HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Joins count HYString values of an argument list with a separator given as
 * a NUL-terminated char (A) or UTF-16 (W) text.
 * @param szSeparator The separator; NULL or empty is none.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of strings, 0 or more.
 * @param args The argument list (a copy of it is read).
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a separator or a result of 0x7FFFFFFF units or more; -4 when
 *         memory runs out. */
Y_API YResult YStringJoinArgsA(const YAChar* szSeparator, HYString* phResultString, YInt32 count,
                               va_list args) Y_NOEXCEPT;
Y_API YResult YStringJoinArgsW(const YWChar* szSeparator, HYString* phResultString, YInt32 count,
                               va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Joins count HYString arguments with a separator given as a NUL-terminated
 * char (A) or UTF-16 (W) text.
 * @param szSeparator The separator; NULL or empty is none.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of HYString arguments that follow, 0 or more.
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a separator or a result of 0x7FFFFFFF units or more; -4 when
 *         memory runs out. */
Y_API YResult YStringJoinManyA(const YAChar* szSeparator, HYString* phResultString, YInt32 count, ...) Y_NOEXCEPT;
Y_API YResult YStringJoinManyW(const YWChar* szSeparator, HYString* phResultString, YInt32 count, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Concatenates an array of strings: YStringJoin without a separator.
 * @param arhValues The strings; NULL only with a count of 0.
 * @param count The number of strings, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" or
 *         "phResultString is NULL"; -8 for a result of 0x7FFFFFFF units or
 *         more; -4 when memory runs out. */
Y_API YResult YStringConcatArray(const HYString* arhValues, YInt32 count, HYString* phResultString) Y_NOEXCEPT;
/** \ingroup strings
 * Concatenates count HYString values of an argument list: YStringJoinArgs
 * without a separator.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of strings, 0 or more.
 * @param args The argument list (a copy of it is read).
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a result of 0x7FFFFFFF units or more; -4 when memory runs
 *         out. */
Y_API YResult YStringConcatArgs(HYString* phResultString, YInt32 count, va_list args) Y_NOEXCEPT;
/** \ingroup strings
 * Concatenates count HYString arguments: YStringJoinMany without a
 * separator.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of HYString arguments that follow, 0 or more.
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a result of 0x7FFFFFFF units or more; -4 when memory runs
 *         out. */
Y_API YResult YStringConcatMany(HYString* phResultString, YInt32 count, ...) Y_NOEXCEPT;

/* The joins of texts below take NUL-terminated char (A) or UTF-16 (W) texts
 * (NULL entries are empty), from an array or from an argument list of text
 * pointers, and build the new string in that form; a result without any unit
 * is the shared empty string. */

/** @{ */
/** \ingroup strings
 * Joins char (A) or UTF-16 (W) texts from an array or from an argument list
 * with a separator; a NULL text is empty (the separators beside it stay).
 * @param szSeparator The separator, NUL-terminated; NULL is none.
 * @param arValues The texts, used without useArgs; NULL only with a count of
 *        0.
 * @param count The number of texts, 0 or more.
 * @param args With useArgs, the argument list holding count text pointers
 *        (a copy of it is read).
 * @param useArgs Non-zero to take the texts from args, zero from arValues.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" (sic,
 *         for a NULL arValues without useArgs) or "phResultString is NULL";
 *         -8 for a text or a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF
 *         units (W) or more; -4 when memory runs out. */
Y_API YResult YStringJoinArraysExA(const YAChar* szSeparator, const YAChar* const* arValues, YInt32 count,
                                   va_list args, YBoolean useArgs, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringJoinArraysExW(const YWChar* szSeparator, const YWChar* const* arValues, YInt32 count,
                                   va_list args, YBoolean useArgs, HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Joins an array of char (A) or UTF-16 (W) texts with a separator; a NULL
 * text is empty (the separators beside it stay).
 * @param szSeparator The separator, NUL-terminated; NULL is none.
 * @param arValues The texts; NULL only with a count of 0.
 * @param count The number of texts, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" (sic,
 *         for a NULL arValues) or "phResultString is NULL"; -8 for a text or
 *         a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or more;
 *         -4 when memory runs out. */
Y_API YResult YStringJoinArraysA(const YAChar* szSeparator, const YAChar* const* arValues, YInt32 count,
                                 HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringJoinArraysW(const YWChar* szSeparator, const YWChar* const* arValues, YInt32 count,
                                 HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Concatenates an array of char (A) or UTF-16 (W) texts: YStringJoinArraysA
 * or YStringJoinArraysW without a separator; a NULL text adds nothing.
 * @param arValues The texts; NULL only with a count of 0.
 * @param count The number of texts, 0 or more.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "count is less than zero"; -11 "arhValues is NULL" (sic,
 *         for a NULL arValues) or "phResultString is NULL"; -8 for a text or
 *         a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or more;
 *         -4 when memory runs out. */
Y_API YResult YStringConcatArrayA(const YAChar* const* arValues, YInt32 count, HYString* phResultString) Y_NOEXCEPT;
Y_API YResult YStringConcatArrayW(const YWChar* const* arValues, YInt32 count, HYString* phResultString) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Joins count char (A) or UTF-16 (W) text pointers of an argument list with
 * a separator; a NULL text is empty (the separators beside it stay).
 * @param szSeparator The separator, NUL-terminated; NULL is none.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of texts, 0 or more.
 * @param args The argument list (a copy of it is read).
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a text or a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF
 *         units (W) or more; -4 when memory runs out. */
Y_API YResult YStringJoinArraysArgsA(const YAChar* szSeparator, HYString* phResultString, YInt32 count,
                                     va_list args) Y_NOEXCEPT;
Y_API YResult YStringJoinArraysArgsW(const YWChar* szSeparator, HYString* phResultString, YInt32 count,
                                     va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Joins count char (A) or UTF-16 (W) text pointer arguments with a
 * separator; a NULL text is empty (the separators beside it stay).
 * @param szSeparator The separator, NUL-terminated; NULL is none.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of text pointer arguments that follow, 0 or more.
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a text or a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF
 *         units (W) or more; -4 when memory runs out. */
Y_API YResult YStringJoinArraysManyA(const YAChar* szSeparator, HYString* phResultString, YInt32 count,
                                     ...) Y_NOEXCEPT;
Y_API YResult YStringJoinArraysManyW(const YWChar* szSeparator, HYString* phResultString, YInt32 count,
                                     ...) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Concatenates count char (A) or UTF-16 (W) text pointers of an argument
 * list: YStringJoinArraysArgsA or YStringJoinArraysArgsW without a
 * separator; a NULL text adds nothing.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of texts, 0 or more.
 * @param args The argument list (a copy of it is read).
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a text or a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF
 *         units (W) or more; -4 when memory runs out. */
Y_API YResult YStringConcatArgsA(HYString* phResultString, YInt32 count, va_list args) Y_NOEXCEPT;
Y_API YResult YStringConcatArgsW(HYString* phResultString, YInt32 count, va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Concatenates count char (A) or UTF-16 (W) text pointer arguments:
 * YStringJoinArraysManyA or YStringJoinArraysManyW without a separator; a
 * NULL text adds nothing.
 * @param[out] phResultString Receives the new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @param count The number of text pointer arguments that follow, 0 or more.
 * @return Y_OK; -12 "count is less than zero"; -11 "phResultString is NULL";
 *         -8 for a text or a result of 0x7FFFFFFF chars (A) or 0x3FFFFFFF
 *         units (W) or more; -4 when memory runs out. */
Y_API YResult YStringConcatManyA(HYString* phResultString, YInt32 count, ...) Y_NOEXCEPT;
Y_API YResult YStringConcatManyW(HYString* phResultString, YInt32 count, ...) Y_NOEXCEPT;
/** @} */

/* ---- String builder -------------------------------------------------------- */

/** A caller-owned, growable text buffer, usually on the stack: initialise
 * it, use it with ONE family (the A functions treat the buffer as chars, the
 * W functions as UTF-16 units), dispose of it. It is not reference-counted.
 * Lengths, capacities and indexes count units of the builder's width. The
 * text is not kept NUL-terminated; GetBuffer, DetachBuffer, DetachString and
 * ToStringInHeader write a NUL behind it first (not counted in the length).
 * growth 0: fixed size; > 0: grows in steps of that many units; < 0: in
 * steps of max(capacity, 16) / -growth units (at least 1), so -1 doubles. A
 * step that would pass maxCapacity stops at maxCapacity when the request
 * fits. Arrays passed in must not lie inside the builder's own buffer, which
 * a growth may move. A failed call leaves the text as it was (a capacity
 * already grown may stay grown), except for the replacements, the line
 * appends and the format appends, which keep what they did before the fault.
 * One thread at a time. */
typedef struct YStringBuilder_ {
  YInt32 maxCapacity; /**< largest capacity the buffer may take */
  YInt32 growth;      /**< growth rule, see above */
  YInt32 capacity;    /**< units allocated in buffer */
  YInt32 length;      /**< units of text held, 0 <= length <= capacity */
  void* buffer;       /**< YAChar* or YWChar*; NULL while capacity is 0 */
} YStringBuilder;

/** @{ */
/** \ingroup strings
 * Initialises a builder empty, without memory, able to grow to 0x7FFFFFFF
 * units by doubling (growth -1), for char (A) or UTF-16 (W) text.
 * @param[out] pStringBuilder The caller's builder; what it held is not
 *        freed.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL". */
Y_API YResult YStringBuilderInitA(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
Y_API YResult YStringBuilderInitW(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Initialises an empty builder of char (A) or UTF-16 (W) text with a first
 * capacity, a largest capacity and a growth rule (see YStringBuilder).
 * @param[out] pStringBuilder The caller's builder; what it held is not
 *        freed.  Not NULL.
 * @param capacity The units allocated now, 0 to maxCapacity.
 * @param maxCapacity The largest capacity the builder may take, 0 or more.
 * @param growth 0 for a fixed size, a positive step, or a negative divisor
 *        of the capacity.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "capacity is less than
 *         zero" or "maxCapacity is less than zero"; -10 "capacity is greater
 *         than maxCapacity"; -4 when memory runs out (the builder is then not
 *         written). */
Y_API YResult YStringBuilderInitExA(YStringBuilder* pStringBuilder, YInt32 capacity, YInt32 maxCapacity,
                                    YInt32 growth) Y_NOEXCEPT;
Y_API YResult YStringBuilderInitExW(YStringBuilder* pStringBuilder, YInt32 capacity, YInt32 maxCapacity,
                                    YInt32 growth) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Initialises an empty builder of char (A) or UTF-16 (W) text with a first
 * capacity, growing by doubling up to 0x7FFFFFFF units.
 * @param[out] pStringBuilder The caller's builder; what it held is not
 *        freed.  Not NULL.
 * @param capacity The units allocated now, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "capacity is less than
 *         zero"; -4 when memory runs out. */
Y_API YResult YStringBuilderInitWithCapacityA(YStringBuilder* pStringBuilder, YInt32 capacity) Y_NOEXCEPT;
Y_API YResult YStringBuilderInitWithCapacityW(YStringBuilder* pStringBuilder, YInt32 capacity) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Initialises a builder holding a copy of a char (A) or UTF-16 (W) array,
 * with a capacity of its length, growing by doubling.
 * @param[out] pStringBuilder The caller's builder; what it held is not
 *        freed.  Not NULL.
 * @param arValue The text; NULL only with valueLength 0 or -1 (empty).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @return Y_OK; -11 "pStringBuilder is NULL", or "arValue is NULL" for a
 *         NULL text with a positive length; -12 "valueLength is less than
 *         minus one"; -8 for a text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF
 *         units (W) or more; -4 when memory runs out. */
Y_API YResult YStringBuilderInitFromCharsA(YStringBuilder* pStringBuilder, const YAChar* arValue,
                                           YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderInitFromCharsW(YStringBuilder* pStringBuilder, const YWChar* arValue,
                                           YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Initialises a builder holding a copy of a string's char (A) or UTF-16 (W)
 * form, with a capacity of its length, growing by doubling.
 * @param[out] pStringBuilder The caller's builder; what it held is not
 *        freed.  Not NULL.
 * @param hValue The string; NULL is empty.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -4 when memory runs out; -91
 *         or -13 (A) when the char form must be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderInitFromStringA(YStringBuilder* pStringBuilder, HYString hValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderInitFromStringW(YStringBuilder* pStringBuilder, HYString hValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Frees a builder's buffer and zeroes every field, the largest capacity and
 * growth included, so that it cannot grow until it is initialised again.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL". */
Y_API YResult YStringBuilderDisposeA(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
Y_API YResult YStringBuilderDisposeW(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Gives a builder's capacity, the units its buffer holds.
 * @param[in] pStringBuilder The builder.  Not NULL.
 * @param[out] pValue Receives the capacity.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "pValue is NULL". */
Y_API YResult YStringBuilderGetCapacityA(const YStringBuilder* pStringBuilder, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderGetCapacityW(const YStringBuilder* pStringBuilder, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Reallocates a builder's buffer to exactly a capacity (0 frees it).
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param value The new capacity, from the text's length to the largest
 *        capacity.
 * @return Y_OK (also for the capacity it has); -11 "pStringBuilder is NULL";
 *         -12 "value is less than zero", "value is less than YStringBuilder
 *         length" or "value is greater than YStringBuilder max capacity"; -6
 *         "YStringBuilder is not resizable" for a fixed-size builder; -4 when
 *         memory runs out. */
Y_API YResult YStringBuilderSetCapacityA(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;
Y_API YResult YStringBuilderSetCapacityW(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Grows a builder by its growth rule until its capacity is at least a value
 * (a step that would pass the largest capacity stops there when the value
 * fits).
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param value The capacity needed, 0 or more.
 * @return Y_OK (nothing done when the capacity suffices); -11
 *         "pStringBuilder is NULL"; -12 "value is less than zero" or "value
 *         is greater than YStringBuilder max capacity"; -6 "YStringBuilder
 *         is not growable" for a fixed-size builder; -4 when memory runs
 *         out. */
Y_API YResult YStringBuilderEnsureCapacityA(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;
Y_API YResult YStringBuilderEnsureCapacityW(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes room in a builder for a number of units more than its text holds,
 * growing it by its rule.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param count The units to make room for, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "count is less than
 *         zero", or "value is greater than YStringBuilder max capacity"; -8
 *         when the length plus count passes 0x7FFFFFFF; -6 "YStringBuilder is
 *         not growable"; -4 when memory runs out. */
Y_API YResult YStringBuilderReserveA(YStringBuilder* pStringBuilder, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringBuilderReserveW(YStringBuilder* pStringBuilder, YInt32 count) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Gives the length of a builder's text in units.
 * @param[in] pStringBuilder The builder.  Not NULL.
 * @param[out] pValue Receives the length.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "pValue is NULL". */
Y_API YResult YStringBuilderGetLengthA(const YStringBuilder* pStringBuilder, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderGetLengthW(const YStringBuilder* pStringBuilder, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Sets the length of a builder's text: a shorter length cuts it, a longer
 * one extends it with units of value 0, growing the builder by its rule.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param value The new length, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "value is less than zero"
 *         or "value is greater than YStringBuilder max capacity"; -6
 *         "YStringBuilder is not growable"; -4 when memory runs out. */
Y_API YResult YStringBuilderSetLengthA(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;
Y_API YResult YStringBuilderSetLengthW(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Empties a builder's text and keeps its buffer.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL". */
Y_API YResult YStringBuilderClearA(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
Y_API YResult YStringBuilderClearW(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Gives one unit of a builder's text.
 * @param[in] pStringBuilder The builder.  Not NULL.
 * @param index The unit's index, 0 to the length less one.
 * @param[out] pValue Receives the unit.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "pValue is NULL"; -12 "index
 *         is less than zero" or "index is greater than or equal to
 *         YStringBuilder length". */
Y_API YResult YStringBuilderGetCharA(const YStringBuilder* pStringBuilder, YInt32 index, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderGetCharW(const YStringBuilder* pStringBuilder, YInt32 index, YWChar* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Replaces one unit of a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index The unit's index, 0 to the length less one.
 * @param value The new unit.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "index is less than zero"
 *         or "index is greater than or equal to YStringBuilder length". */
Y_API YResult YStringBuilderSetCharA(YStringBuilder* pStringBuilder, YInt32 index, YAChar value) Y_NOEXCEPT;
Y_API YResult YStringBuilderSetCharW(YStringBuilder* pStringBuilder, YInt32 index, YWChar value) Y_NOEXCEPT;
/** @} */

/* Inserting and appending grow the builder by its rule; their failures to
 * grow are those of YStringBuilderReserveA: -12 "value is greater than
 * YStringBuilder max capacity", -8 past 0x7FFFFFFF units, -6 "YStringBuilder
 * is not growable", -4 ("growth's failures" below).  An insertion index runs
 * from 0 to the length: -12 "index is less than zero" or "index is greater
 * than YStringBuilder length". */

/** @{ */
/** \ingroup strings
 * Inserts a char (A) or UTF-16 (W) array into a builder's text before the
 * unit at index.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param arValue The text, not inside the builder's own buffer; NULL only
 *        with valueLength 0 or -1 (nothing).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @return Y_OK; -11 "pStringBuilder is NULL", or "arValue is NULL" for a NULL
 *         text with a positive length; -12 for the index, or "valueLength is
 *         less than minus one"; -8 for a text of 0x7FFFFFFF chars (A) or
 *         0x3FFFFFFF units (W) or more; growth's failures. */
Y_API YResult YStringBuilderInsertA(YStringBuilder* pStringBuilder, YInt32 index, const YAChar* arValue,
                                    YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderInsertW(YStringBuilder* pStringBuilder, YInt32 index, const YWChar* arValue,
                                    YInt32 valueLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a char (A) or UTF-16 (W) array to a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param arValue The text, not inside the builder's own buffer; NULL only
 *        with valueLength 0 or -1 (nothing).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @return Y_OK; -11 "pStringBuilder is NULL", or "arValue is NULL" for a NULL
 *         text with a positive length; -12 "valueLength is less than minus
 *         one"; -8 for a text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W)
 *         or more; growth's failures. */
Y_API YResult YStringBuilderAppendA(YStringBuilder* pStringBuilder, const YAChar* arValue,
                                    YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendW(YStringBuilder* pStringBuilder, const YWChar* arValue,
                                    YInt32 valueLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Inserts one char (A) or UTF-16 unit (W) into a builder's text before the
 * unit at index.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the unit goes, 0 to the length.
 * @param value The unit.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 for the index; growth's
 *         failures. */
Y_API YResult YStringBuilderInsertCharA(YStringBuilder* pStringBuilder, YInt32 index, YAChar value) Y_NOEXCEPT;
Y_API YResult YStringBuilderInsertCharW(YStringBuilder* pStringBuilder, YInt32 index, YWChar value) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends one char (A) or UTF-16 unit (W) to a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param value The unit.
 * @return Y_OK; -11 "pStringBuilder is NULL"; growth's failures. */
Y_API YResult YStringBuilderAppendCharA(YStringBuilder* pStringBuilder, YAChar value) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendCharW(YStringBuilder* pStringBuilder, YWChar value) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends one char (A) or UTF-16 unit (W) a number of times to a builder's
 * text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param value The unit.
 * @param repeatCount How many times, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "repeatCount is less than
 *         zero"; growth's failures. */
Y_API YResult YStringBuilderAppendRepeatedA(YStringBuilder* pStringBuilder, YAChar value,
                                            YInt32 repeatCount) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendRepeatedW(YStringBuilder* pStringBuilder, YWChar value,
                                            YInt32 repeatCount) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Inserts a char (A) or UTF-16 (W) array of an explicit length into a
 * builder's text before the unit at index.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param arValue The text, not inside the builder's own buffer; NULL only
 *        with valueLength 0.
 * @param valueLength Its length in units, 0 or more.
 * @return Y_OK; -12 "valueLength is less than zero", or for the index; -11
 *         "pStringBuilder is NULL", or "arValue is NULL" for a NULL text with
 *         a positive length; -8 for a text of 0x7FFFFFFF chars (A) or
 *         0x3FFFFFFF units (W) or more; growth's failures. */
Y_API YResult YStringBuilderInsertCharsA(YStringBuilder* pStringBuilder, YInt32 index, const YAChar* arValue,
                                         YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderInsertCharsW(YStringBuilder* pStringBuilder, YInt32 index, const YWChar* arValue,
                                         YInt32 valueLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a char (A) or UTF-16 (W) array of an explicit length to a
 * builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param arValue The text, not inside the builder's own buffer; NULL only
 *        with valueLength 0.
 * @param valueLength Its length in units, 0 or more.
 * @return Y_OK; -12 "valueLength is less than zero"; -11 "pStringBuilder is
 *         NULL", or "arValue is NULL" for a NULL text with a positive length;
 *         -8 for a text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or
 *         more; growth's failures. */
Y_API YResult YStringBuilderAppendCharsA(YStringBuilder* pStringBuilder, const YAChar* arValue,
                                         YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendCharsW(YStringBuilder* pStringBuilder, const YWChar* arValue,
                                         YInt32 valueLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Inserts a NUL-terminated char (A) or UTF-16 (W) text into a builder's
 * text before the unit at index.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param szValue The text, not inside the builder's own buffer; NULL is
 *        nothing.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 for the index; -8 for a
 *         text of 0x7FFFFFFF chars (A) or 0x3FFFFFFF units (W) or more;
 *         growth's failures. */
Y_API YResult YStringBuilderInsertSzA(YStringBuilder* pStringBuilder, YInt32 index, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderInsertSzW(YStringBuilder* pStringBuilder, YInt32 index, const YWChar* szValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a NUL-terminated char (A) or UTF-16 (W) text to a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param szValue The text, not inside the builder's own buffer; NULL is
 *        nothing.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -8 for a text of 0x7FFFFFFF
 *         chars (A) or 0x3FFFFFFF units (W) or more; growth's failures. */
Y_API YResult YStringBuilderAppendSzA(YStringBuilder* pStringBuilder, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendSzW(YStringBuilder* pStringBuilder, const YWChar* szValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Inserts a string's char (A) or UTF-16 (W) form into a builder's text
 * before the unit at index.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param hValue The string; NULL is nothing.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 for the index; growth's
 *         failures; -91 or -13 (A) when the char form must be made, as
 *         YStringGetLengthA. */
Y_API YResult YStringBuilderInsertStringA(YStringBuilder* pStringBuilder, YInt32 index, HYString hValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderInsertStringW(YStringBuilder* pStringBuilder, YInt32 index, HYString hValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a string's char (A) or UTF-16 (W) form to a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hValue The string; NULL is nothing.
 * @return Y_OK; -11 "pStringBuilder is NULL"; growth's failures; -91 or -13
 *         (A) when the char form must be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderAppendStringA(YStringBuilder* pStringBuilder, HYString hValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendStringW(YStringBuilder* pStringBuilder, HYString hValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a line end, CR LF, to a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL"; growth's failures. */
Y_API YResult YStringBuilderAppendLineA(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendLineW(YStringBuilder* pStringBuilder) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a string's char (A) or UTF-16 (W) form and a line end, CR LF, to
 * a builder's text; when the line end cannot be added the string stays
 * appended.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hValue The string; NULL gives the line end alone.
 * @return Y_OK; -11 "pStringBuilder is NULL"; growth's failures; -91 or -13
 *         (A) when the char form must be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderAppendLineStringA(YStringBuilder* pStringBuilder, HYString hValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendLineStringW(YStringBuilder* pStringBuilder, HYString hValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Appends a NUL-terminated char (A) or UTF-16 (W) text and a line end, CR
 * LF, to a builder's text; when the line end cannot be added the text stays
 * appended.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param szValue The text, not inside the builder's own buffer; NULL gives
 *        the line end alone.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -8 for a text of 0x7FFFFFFF
 *         chars (A) or 0x3FFFFFFF units (W) or more; growth's failures. */
Y_API YResult YStringBuilderAppendLineSzA(YStringBuilder* pStringBuilder, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendLineSzW(YStringBuilder* pStringBuilder, const YWChar* szValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Removes the units [startIndex, startIndex + count) of a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param startIndex The first unit removed, 0 or more.
 * @param count The number of units removed, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "startIndex is less than
 *         zero" or "count is less than zero"; -8 when startIndex + count
 *         passes 0x7FFFFFFF; -10 "startIndex plus count is greater than
 *         YStringBuilder length". */
Y_API YResult YStringBuilderRemoveA(YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringBuilderRemoveW(YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Replaces every oldChar by newChar in the units [startIndex, startIndex +
 * count) of a builder's text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param oldChar The unit replaced.
 * @param newChar The unit put in its place.
 * @param startIndex The first unit of the range, 0 or more.
 * @param count The number of units in the range, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "startIndex is less than
 *         zero" or "count is less than zero"; -8 when startIndex + count
 *         passes 0x7FFFFFFF; -10 "startIndex plus count is greater than
 *         YStringBuilder length". */
Y_API YResult YStringBuilderReplaceCharRangeA(YStringBuilder* pStringBuilder, YAChar oldChar, YAChar newChar,
                                              YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringBuilderReplaceCharRangeW(YStringBuilder* pStringBuilder, YWChar oldChar, YWChar newChar,
                                              YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Replaces every oldChar by newChar in a builder's whole text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param oldChar The unit replaced.
 * @param newChar The unit put in its place.
 * @return Y_OK; -11 "pStringBuilder is NULL". */
Y_API YResult YStringBuilderReplaceCharA(YStringBuilder* pStringBuilder, YAChar oldChar, YAChar newChar) Y_NOEXCEPT;
Y_API YResult YStringBuilderReplaceCharW(YStringBuilder* pStringBuilder, YWChar oldChar, YWChar newChar) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Replaces, left to right and without rescanning new text, every occurrence
 * of an old char (A) or UTF-16 (W) array that lies wholly inside the units
 * [startIndex, startIndex + count) of a builder's text (the range follows
 * the length changes of earlier replacements) by a new array.  A failure to
 * grow keeps the replacements made before it.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param oldValue The text replaced, not empty; not inside the builder's
 *        buffer.
 * @param oldValueLength Its length in units, or -1 when it is
 *        NUL-terminated.
 * @param newValue The text put in its place, not inside the builder's
 *        buffer; NULL only with newValueLength 0 or -1 (replace by nothing).
 * @param newValueLength Its length in units, or -1 when it is
 *        NUL-terminated.
 * @param startIndex The first unit of the range, 0 or more.
 * @param count The number of units in the range, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "startIndex is less than
 *         zero" or "count is less than zero"; -8 when startIndex + count
 *         passes 0x7FFFFFFF; -10 "startIndex plus count is greater than
 *         YStringBuilder length" or "oldValue is empty"; -12 "valueLength is
 *         less than minus one" and -11 "arValue is NULL" (a NULL text with a
 *         positive length), for either text by the array functions' names;
 *         growth's failures. */
Y_API YResult YStringBuilderReplaceCharsRangeA(YStringBuilder* pStringBuilder, const YAChar* oldValue,
                                               YInt32 oldValueLength, const YAChar* newValue, YInt32 newValueLength,
                                               YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringBuilderReplaceCharsRangeW(YStringBuilder* pStringBuilder, const YWChar* oldValue,
                                               YInt32 oldValueLength, const YWChar* newValue, YInt32 newValueLength,
                                               YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Replaces every occurrence of an old char (A) or UTF-16 (W) array in a
 * builder's whole text by a new one, as YStringBuilderReplaceCharsRangeA
 * over the whole text.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param oldValue The text replaced, not empty; not inside the builder's
 *        buffer.
 * @param oldValueLength Its length in units, or -1 when it is
 *        NUL-terminated.
 * @param newValue The text put in its place, not inside the builder's
 *        buffer; NULL only with newValueLength 0 or -1 (replace by nothing).
 * @param newValueLength Its length in units, or -1 when it is
 *        NUL-terminated.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -10 "oldValue is empty"; -12
 *         "valueLength is less than minus one" and -11 "arValue is NULL", for
 *         either text; growth's failures. */
Y_API YResult YStringBuilderReplaceCharsA(YStringBuilder* pStringBuilder, const YAChar* oldValue,
                                          YInt32 oldValueLength, const YAChar* newValue,
                                          YInt32 newValueLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderReplaceCharsW(YStringBuilder* pStringBuilder, const YWChar* oldValue,
                                          YInt32 oldValueLength, const YWChar* newValue,
                                          YInt32 newValueLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Replaces every occurrence of a string's char (A) or UTF-16 (W) form in
 * the units [startIndex, startIndex + count) of a builder's text by another
 * string's, as YStringBuilderReplaceCharsRangeA.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hOldValue The text replaced; not NULL nor empty.
 * @param hNewValue The text put in its place; NULL replaces by nothing.
 * @param startIndex The first unit of the range, 0 or more.
 * @param count The number of units in the range, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "startIndex is less than
 *         zero" or "count is less than zero"; -8 when startIndex + count
 *         passes 0x7FFFFFFF; -10 "startIndex plus count is greater than
 *         YStringBuilder length" or "oldValue is empty" (for a NULL or empty
 *         hOldValue); growth's failures; -91 or -13 (A) when a char form must
 *         be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderReplaceStringRangeA(YStringBuilder* pStringBuilder, HYString hOldValue,
                                                HYString hNewValue, YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringBuilderReplaceStringRangeW(YStringBuilder* pStringBuilder, HYString hOldValue,
                                                HYString hNewValue, YInt32 startIndex, YInt32 count) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Replaces every occurrence of a string's char (A) or UTF-16 (W) form in a
 * builder's whole text by another string's.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hOldValue The text replaced; not NULL nor empty.
 * @param hNewValue The text put in its place; NULL replaces by nothing.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -10 "oldValue is empty" (for a
 *         NULL or empty hOldValue); growth's failures; -91 or -13 (A) when a
 *         char form must be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderReplaceStringA(YStringBuilder* pStringBuilder, HYString hOldValue,
                                           HYString hNewValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderReplaceStringW(YStringBuilder* pStringBuilder, HYString hOldValue,
                                           HYString hNewValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Copies count units of a builder's text, from sourceIndex, to the start of
 * the caller's array, with a NUL after them when asked.
 * @param[in] pStringBuilder The builder.  Not NULL.
 * @param sourceIndex The first unit copied, 0 or more.
 * @param[out] arValue The caller's array; NULL only when valueLength is 0.
 * @param valueLength The array's capacity in units, 0 or more: at least
 *        count, plus one with addNul.
 * @param addNul Non-zero to write a NUL after the units.
 * @param count The number of units copied, 0 or more.
 * @return Y_OK; -11 "pStringBuilder is NULL", or "arValue is NULL" with a
 *         non-zero valueLength; -12 "sourceIndex is less than zero",
 *         "valueLength is less than zero" or "count is less than zero"; -8
 *         when sourceIndex + count reaches 0x7FFFFFFF; -10 "sourceIndex plus
 *         count is greater than YStringBuilder length" or "valueLength is
 *         insufficient". */
Y_API YResult YStringBuilderCopyToA(const YStringBuilder* pStringBuilder, YInt32 sourceIndex, YAChar* arValue,
                                    YInt32 valueLength, YBoolean addNul, YInt32 count) Y_NOEXCEPT;
Y_API YResult YStringBuilderCopyToW(const YStringBuilder* pStringBuilder, YInt32 sourceIndex, YWChar* arValue,
                                    YInt32 valueLength, YBoolean addNul, YInt32 count) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Makes a new string of the units [startIndex, startIndex + length) of a
 * builder's text, copied.
 * @param[in] pStringBuilder The builder.  Not NULL.
 * @param startIndex The first unit copied, 0 or more.
 * @param length The number of units copied, 0 or more.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "phValue is NULL"; -12
 *         "startIndex is less than zero" or "length is less than zero"; -8
 *         when startIndex + length passes 0x7FFFFFFF; -10 "startIndex plus
 *         length is greater than YStringBuilder length"; -4 when memory runs
 *         out. */
Y_API YResult YStringBuilderToStringRangeA(const YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 length,
                                           HYString* phValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderToStringRangeW(const YStringBuilder* pStringBuilder, YInt32 startIndex, YInt32 length,
                                           HYString* phValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Makes a new string of a builder's whole text, copied; the builder keeps
 * it.
 * @param[in] pStringBuilder The builder.  Not NULL.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "phValue is NULL"; -4 when
 *         memory runs out. */
Y_API YResult YStringBuilderToStringA(const YStringBuilder* pStringBuilder, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderToStringW(const YStringBuilder* pStringBuilder, HYString* phValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Lends a builder's buffer, which the builder keeps: valid until the
 * builder next changes.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param addNul Non-zero to write a NUL after the text first (growing the
 *        builder when needed; not counted in the length).
 * @param[out] pLength Receives the text's length; NULL when not wanted.
 * @param[out] parValue Receives the buffer (NULL for a builder without
 *        memory and without addNul).  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "parValue is NULL";
 *         growth's failures with addNul. */
Y_API YResult YStringBuilderGetBufferA(YStringBuilder* pStringBuilder, YBoolean addNul, YInt32* pLength,
                                       YAChar** parValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderGetBufferW(YStringBuilder* pStringBuilder, YBoolean addNul, YInt32* pLength,
                                       YWChar** parValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Hands a builder's buffer over to the caller and empties the builder, which
 * keeps its largest capacity and growth.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param addNul Non-zero to write a NUL after the text first (growing the
 *        builder when needed; not counted in the length).
 * @param[out] parValue Receives the buffer, which the caller frees with
 *        YMemoryFree (NULL for a builder without memory and without addNul);
 *        NULL on failure.  Not NULL.
 * @param[out] pLength Receives the text's length; NULL when not wanted.
 * @return Y_OK; -11 "pStringBuilder is NULL" or "parValue is NULL";
 *         growth's failures with addNul (the builder keeps its buffer). */
Y_API YResult YStringBuilderDetachBufferA(YStringBuilder* pStringBuilder, YBoolean addNul, YAChar** parValue,
                                          YInt32* pLength) Y_NOEXCEPT;
Y_API YResult YStringBuilderDetachBufferW(YStringBuilder* pStringBuilder, YBoolean addNul, YWChar** parValue,
                                          YInt32* pLength) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Hands a builder's text over to a new string without copying it and
 * empties the builder, which keeps its largest capacity and growth; an
 * empty text gives a new empty string and frees the buffer.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL" or "pStringBuilder is NULL"; growth's
 *         failures (room for the NUL); -4 when memory runs out (the builder
 *         keeps its text). */
Y_API YResult YStringBuilderDetachStringA(YStringBuilder* pStringBuilder, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderDetachStringW(YStringBuilder* pStringBuilder, HYString* phValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup strings
 * Wraps a builder's text in a string inside the caller's header, without
 * copying (see YStringCreateInHeaderA): the builder must stay unchanged
 * until that string is released with YStringUnref.
 * @param[in,out] pStringBuilder The builder; a NUL is written after its
 *        text.  Not NULL.
 * @param[out] pStringHeader The caller's header.  Not NULL.
 * @param[out] phValue Receives the string (the header's address).  Not NULL.
 * @return Y_OK; -11 "pStringBuilder is NULL", "pStringHeader is NULL" or
 *         "phValue is NULL"; growth's failures (room for the NUL). */
Y_API YResult YStringBuilderToStringInHeaderA(YStringBuilder* pStringBuilder, YStringHeader* pStringHeader,
                                              HYString* phValue) Y_NOEXCEPT;
Y_API YResult YStringBuilderToStringInHeaderW(YStringBuilder* pStringBuilder, YStringHeader* pStringHeader,
                                              HYString* phValue) Y_NOEXCEPT;
/** @} */

/* ---- String builder: typed appends ------------------------------------------ */
/* Each inserts or appends the text of a value, made first as a temporary
 * YString and then inserted with YStringBuilderInsertStringA / W or appended
 * with YStringBuilderAppendStringA / W, whose checks hold; a failure to make
 * the text is returned and nothing is inserted.  The W forms are those of the
 * A forms, for a builder of UTF-16 text. */

/** \ingroup strings
 * Inserts the text of an object (YObjectToString with no format) into a
 * char (A) or UTF-16 (W) builder before the unit at index.  The text is
 * made first; nothing is inserted when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param hObject The object.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL", then "pStringBuilder is NULL"; -3 for
 *         an object without a type; the failures of the object's ToString;
 *         those of YStringBuilderInsertStringA: -12 for the index, growth's
 *         failures; -4 when memory runs out. */
Y_API YResult YStringBuilderInsertObjectA(YStringBuilder* pStringBuilder, YInt32 index, HYObject hObject) Y_NOEXCEPT;

/** \ingroup strings
 * Appends the text of an object (YObjectToString with no format) to a char
 * (A) or UTF-16 (W) builder.  The text is made first; nothing is appended
 * when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hObject The object.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL", then "pStringBuilder is NULL"; -3 for
 *         an object without a type; the failures of the object's ToString;
 *         growth's failures; -4 when memory runs out. */
Y_API YResult YStringBuilderAppendObjectA(YStringBuilder* pStringBuilder, HYObject hObject) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertObjectA */
Y_API YResult YStringBuilderInsertObjectW(YStringBuilder* pStringBuilder, YInt32 index, HYObject hObject) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendObjectA */
Y_API YResult YStringBuilderAppendObjectW(YStringBuilder* pStringBuilder, HYObject hObject) Y_NOEXCEPT;

/** \ingroup strings
 * Inserts the text of a value of a type (YTypeValueToString with no format)
 * into a char (A) or UTF-16 (W) builder before the unit at index.  The text
 * is made first; nothing is inserted when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; the failures of YTypeValueToString (-11 "hType is NULL" or
 *         "pValue is NULL", -10 for a size the type refuses, its slot's
 *         failures); then -11 "pStringBuilder is NULL", -12 for the index,
 *         growth's failures; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hType that is not a type. */
Y_API YResult YStringBuilderInsertValueA(YStringBuilder* pStringBuilder, YInt32 index, HYType hType,
                                         const void* pValue, YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * Appends the text of a value of a type (YTypeValueToString with no format)
 * to a char (A) or UTF-16 (W) builder.  The text is made first; nothing is
 * appended when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; the failures of YTypeValueToString (-11 "hType is NULL" or
 *         "pValue is NULL", -10 for a size the type refuses, its slot's
 *         failures); then -11 "pStringBuilder is NULL", growth's failures;
 *         -4 when memory runs out; -10 "The object is not of the expected type"
 *         for an hType that is not a type. */
Y_API YResult YStringBuilderAppendValueA(YStringBuilder* pStringBuilder, HYType hType, const void* pValue,
                                         YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * Inserts the text of a value of a type (YTypeValueToString with no format)
 * into a char (A) or UTF-16 (W) builder before the unit at index.  The text
 * is made first; nothing is inserted when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; the failures of YTypeValueToString (-11 "hType is NULL" or
 *         "pValue is NULL", -10 for a size the type refuses, its slot's
 *         failures); then -11 "pStringBuilder is NULL", -12 for the index,
 *         growth's failures; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hType that is not a type. */
Y_API YResult YStringBuilderInsertValueW(YStringBuilder* pStringBuilder, YInt32 index, HYType hType,
                                         const void* pValue, YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * Appends the text of a value of a type (YTypeValueToString with no format)
 * to a char (A) or UTF-16 (W) builder.  The text is made first; nothing is
 * appended when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; the failures of YTypeValueToString (-11 "hType is NULL" or
 *         "pValue is NULL", -10 for a size the type refuses, its slot's
 *         failures); then -11 "pStringBuilder is NULL", growth's failures;
 *         -4 when memory runs out; -10 "The object is not of the expected type"
 *         for an hType that is not a type. */
Y_API YResult YStringBuilderAppendValueW(YStringBuilder* pStringBuilder, HYType hType, const void* pValue,
                                         YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * Inserts the text of a value into a char (A) or UTF-16 (W) builder before
 * the unit at index, as YStringBuilderInsertValueA with the type its type
 * function gives (released after the one insert).
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param pTypeOf The value's type function.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; -11 "pTypeOf is NULL"; the type function's failures; then
 *         as YStringBuilderInsertValueA. */
Y_API YResult YStringBuilderInsertValueOfA(YStringBuilder* pStringBuilder, YInt32 index, YTypeOfProc pTypeOf,
                                           const void* pValue, YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * Appends the text of a value to a char (A) or UTF-16 (W) builder, as
 * YStringBuilderAppendValueA with the type its type function gives
 * (released after the one append).
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param pTypeOf The value's type function.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; -11 "pTypeOf is NULL"; the type function's failures; then
 *         as YStringBuilderAppendValueA. */
Y_API YResult YStringBuilderAppendValueOfA(YStringBuilder* pStringBuilder, YTypeOfProc pTypeOf, const void* pValue,
                                           YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertValueOfA */
Y_API YResult YStringBuilderInsertValueOfW(YStringBuilder* pStringBuilder, YInt32 index, YTypeOfProc pTypeOf,
                                           const void* pValue, YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendValueOfA */
Y_API YResult YStringBuilderAppendValueOfW(YStringBuilder* pStringBuilder, YTypeOfProc pTypeOf, const void* pValue,
                                           YSizeType valueSize) Y_NOEXCEPT;

/** \ingroup strings
 * Inserts the default text of a value of the primitive type the function's
 * name gives (that type's ToString with no format) into a char (A) or UTF-16
 * (W) builder before the unit at index.
 * The text is made first; nothing is inserted when that fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param index Where the text goes, 0 to the length.
 * @param value The value.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -12 "index is less than zero"
 *         or "index is greater than YStringBuilder length"; growth's
 *         failures; -4 when memory runs out. */
Y_API YResult YStringBuilderInsertBooleanA(YStringBuilder* pStringBuilder, YInt32 index, YBoolean value) Y_NOEXCEPT;

/** \ingroup strings
 * Appends the default text of a value of the primitive type the function's
 * name gives (that type's ToString with no format) to a char (A) or UTF-16
 * (W) builder.  The text is made first; nothing is appended when that
 * fails.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param value The value.
 * @return Y_OK; -11 "pStringBuilder is NULL"; growth's failures; -4 when
 *         memory runs out. */
Y_API YResult YStringBuilderAppendBooleanA(YStringBuilder* pStringBuilder, YBoolean value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertBooleanW(YStringBuilder* pStringBuilder, YInt32 index, YBoolean value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendBooleanW(YStringBuilder* pStringBuilder, YBoolean value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertSingleA(YStringBuilder* pStringBuilder, YInt32 index, YSingle value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendSingleA(YStringBuilder* pStringBuilder, YSingle value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertSingleW(YStringBuilder* pStringBuilder, YInt32 index, YSingle value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendSingleW(YStringBuilder* pStringBuilder, YSingle value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertDoubleA(YStringBuilder* pStringBuilder, YInt32 index, YDouble value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendDoubleA(YStringBuilder* pStringBuilder, YDouble value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertDoubleW(YStringBuilder* pStringBuilder, YInt32 index, YDouble value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendDoubleW(YStringBuilder* pStringBuilder, YDouble value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt8A(YStringBuilder* pStringBuilder, YInt32 index, YInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt8A(YStringBuilder* pStringBuilder, YInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt8W(YStringBuilder* pStringBuilder, YInt32 index, YInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt8W(YStringBuilder* pStringBuilder, YInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt16A(YStringBuilder* pStringBuilder, YInt32 index, YInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt16A(YStringBuilder* pStringBuilder, YInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt16W(YStringBuilder* pStringBuilder, YInt32 index, YInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt16W(YStringBuilder* pStringBuilder, YInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt32A(YStringBuilder* pStringBuilder, YInt32 index, YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt32A(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt32W(YStringBuilder* pStringBuilder, YInt32 index, YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt32W(YStringBuilder* pStringBuilder, YInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt64A(YStringBuilder* pStringBuilder, YInt32 index, YInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt64A(YStringBuilder* pStringBuilder, YInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertInt64W(YStringBuilder* pStringBuilder, YInt32 index, YInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendInt64W(YStringBuilder* pStringBuilder, YInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt8A(YStringBuilder* pStringBuilder, YInt32 index, YUInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt8A(YStringBuilder* pStringBuilder, YUInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt8W(YStringBuilder* pStringBuilder, YInt32 index, YUInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt8W(YStringBuilder* pStringBuilder, YUInt8 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt16A(YStringBuilder* pStringBuilder, YInt32 index, YUInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt16A(YStringBuilder* pStringBuilder, YUInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt16W(YStringBuilder* pStringBuilder, YInt32 index, YUInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt16W(YStringBuilder* pStringBuilder, YUInt16 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt32A(YStringBuilder* pStringBuilder, YInt32 index, YUInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt32A(YStringBuilder* pStringBuilder, YUInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt32W(YStringBuilder* pStringBuilder, YInt32 index, YUInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt32W(YStringBuilder* pStringBuilder, YUInt32 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt64A(YStringBuilder* pStringBuilder, YInt32 index, YUInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt64A(YStringBuilder* pStringBuilder, YUInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertUInt64W(YStringBuilder* pStringBuilder, YInt32 index, YUInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendUInt64W(YStringBuilder* pStringBuilder, YUInt64 value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertSizeTypeA(YStringBuilder* pStringBuilder, YInt32 index, YSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendSizeTypeA(YStringBuilder* pStringBuilder, YSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertSizeTypeW(YStringBuilder* pStringBuilder, YInt32 index, YSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendSizeTypeW(YStringBuilder* pStringBuilder, YSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertSSizeTypeA(YStringBuilder* pStringBuilder, YInt32 index,
                                             YSSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendSSizeTypeA(YStringBuilder* pStringBuilder, YSSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertSSizeTypeW(YStringBuilder* pStringBuilder, YInt32 index,
                                             YSSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendSSizeTypeW(YStringBuilder* pStringBuilder, YSSizeType value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertPointerA(YStringBuilder* pStringBuilder, YInt32 index, void* value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendPointerA(YStringBuilder* pStringBuilder, void* value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertPointerW(YStringBuilder* pStringBuilder, YInt32 index, void* value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendPointerW(YStringBuilder* pStringBuilder, void* value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertResultA(YStringBuilder* pStringBuilder, YInt32 index, YResult value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendResultA(YStringBuilder* pStringBuilder, YResult value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderInsertBooleanA */
Y_API YResult YStringBuilderInsertResultW(YStringBuilder* pStringBuilder, YInt32 index, YResult value) Y_NOEXCEPT;

/** \ingroup strings
 * \copydoc YStringBuilderAppendBooleanA */
Y_API YResult YStringBuilderAppendResultW(YStringBuilder* pStringBuilder, YResult value) Y_NOEXCEPT;

/* ---- Composite format strings --------------------------------------------- */

/** The placeholder types of composite formats. A composite format is literal
 * text with placeholders {TYPE[,alignment][:format]}; "{{" and "}}" stand
 * for literal braces. Each placeholder takes the next argument(s) of the
 * list, strictly in order, makes its text with the format part, and pads it
 * with spaces to |alignment| units (right-aligned when positive,
 * left-aligned when negative; a text is never cut). Composite formats come
 * from code, never from outside text: the type names of the placeholders
 * decide what is read from the argument list, so a format that does not
 * match the arguments reads memory it must not. The type names
 * (case-insensitive) and their arguments are listed in the header's comment
 * above. */
typedef enum YStringFormatType_ Y_ENUM_BASE {
  ysftAChar = 1,
  ysftWChar = 2,
  ysftUInt8 = 3,
  ysftInt8 = 4,
  ysftUInt16 = 5,
  ysftInt16 = 6,
  ysftUInt32 = 7,
  ysftInt32 = 8,
  ysftUInt64 = 9,
  ysftInt64 = 10,
  ysftSizeType = 11,
  ysftSSizeType = 12,
  ysftPointer = 13,
  ysftSingle = 14,
  ysftDouble = 15,
  ysftBoolean = 16,
  ysftCharString = 17,
  ysftWideString = 18,
  ysftString = 19,
  ysftResult = 20,
  ysftTypedValue = 21,
  ysftObject = 22
} YStringFormatType;

/** @{ */
/** \ingroup strings
 * Appends a composite format's text, with its placeholders' arguments from
 * an argument list, to a builder of char (A) or UTF-16 (W) text.  A fault
 * keeps what was appended before it.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param szFormat The composite format, NUL-terminated.  Not NULL.
 * @param args The placeholders' arguments, in order (a copy of the list is
 *        read).
 * @return Y_OK; -11 "pStringBuilder is NULL" or "szFormat is NULL"; -13
 *         "Enclosing right brace not found in format string", "Unexpected
 *         left brace found in format string", "Unexpected right brace found
 *         in format string", "Alignment is not a valid interger in format
 *         string" (sic) or "Invalid format type in format string"; -10 "NULL
 *         YTypeOfProc in format arguments" for a typed value's placeholder;
 *         a placeholder's text's failures (a format part its type refuses:
 *         -13); growth's failures; -4 when memory runs out. */
Y_API YResult YStringFormatToBuilderA(YStringBuilder* pStringBuilder, const YAChar* szFormat,
                                      va_list args) Y_NOEXCEPT;
Y_API YResult YStringFormatToBuilderW(YStringBuilder* pStringBuilder, const YWChar* szFormat,
                                      va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a char (A) or UTF-16 (W) composite format's text,
 * with its placeholders' arguments from an argument list; *phValue is left
 * as it was when the formatting fails.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @param szFormat The composite format, NUL-terminated.  Not NULL.
 * @param args The placeholders' arguments, in order (a copy of the list is
 *        read).
 * @return Y_OK; -11 "phValue is NULL" or "szFormat is NULL"; the format's
 *         failures, as YStringFormatToBuilderA; -4 when memory runs out. */
Y_API YResult YStringFormatArgsA(HYString* phValue, const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YStringFormatArgsW(HYString* phValue, const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Makes a new string of a char (A) or UTF-16 (W) composite format's text,
 * with its placeholders' arguments following it; *phValue is left as it was
 * when the formatting fails.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref.  Not NULL.
 * @param szFormat The composite format, NUL-terminated.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL" or "szFormat is NULL"; the format's
 *         failures, as YStringFormatToBuilderA; -4 when memory runs out. */
Y_API YResult YStringFormatA(HYString* phValue, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YStringFormatW(HYString* phValue, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup strings
 * Makes a new string of a composite format given as a string (its UTF-16
 * form when it holds one, else its char form), with its placeholders'
 * arguments from an argument list.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref; NULL after any failure.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @param args The placeholders' arguments, in order (a copy of the list is
 *        read).
 * @return Y_OK; -11 "phValue is NULL"; the format's failures, as
 *         YStringFormatToBuilderA; -4 when memory runs out. */
Y_API YResult YStringFormatArgs(HYString* phValue, HYString hFormat, va_list args) Y_NOEXCEPT;
/** \ingroup strings
 * Makes a new string of a composite format given as a string (its UTF-16
 * form when it holds one, else its char form), with its placeholders'
 * arguments following it.
 * @param[out] phValue Receives the new string, which the caller releases
 *        with YStringUnref; NULL after any failure.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @return Y_OK; -11 "phValue is NULL"; the format's failures, as
 *         YStringFormatToBuilderA; -4 when memory runs out. */
Y_API YResult YStringFormat(HYString* phValue, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup strings
 * Appends a char (A) or UTF-16 (W) composite format's text, with its
 * placeholders' arguments from an argument list, to a builder of that
 * width: YStringFormatToBuilderA or YStringFormatToBuilderW.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param szFormat The composite format, NUL-terminated.  Not NULL.
 * @param args The placeholders' arguments, in order (a copy of the list is
 *        read).
 * @return As YStringFormatToBuilderA: Y_OK; -11 "pStringBuilder is NULL" or
 *         "szFormat is NULL"; -13 and -10 for the format; growth's failures;
 *         -4. */
Y_API YResult YStringBuilderAppendFormatArgsA(YStringBuilder* pStringBuilder, const YAChar* szFormat,
                                              va_list args) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendFormatArgsW(YStringBuilder* pStringBuilder, const YWChar* szFormat,
                                              va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Appends a char (A) or UTF-16 (W) composite format's text, with its
 * placeholders' arguments following it, to a builder of that width.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param szFormat The composite format, NUL-terminated.  Not NULL.
 * @return As YStringFormatToBuilderA: Y_OK; -11 "pStringBuilder is NULL" or
 *         "szFormat is NULL"; -13 and -10 for the format; growth's failures;
 *         -4. */
Y_API YResult YStringBuilderAppendFormatA(YStringBuilder* pStringBuilder, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendFormatW(YStringBuilder* pStringBuilder, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Appends the text of a composite format given as a string's char (A) or
 * UTF-16 (W) form, with its placeholders' arguments from an argument list,
 * to a builder of that width.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @param args The placeholders' arguments, in order (a copy of the list is
 *        read).
 * @return Y_OK; -11 "pStringBuilder is NULL"; -13 and -10 for the format, as
 *         YStringFormatToBuilderA; growth's failures; -4; -91 or -13 (A)
 *         when the format's char form must be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderAppendFormatStringArgsA(YStringBuilder* pStringBuilder, HYString hFormat,
                                                    va_list args) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendFormatStringArgsW(YStringBuilder* pStringBuilder, HYString hFormat,
                                                    va_list args) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup strings
 * Appends the text of a composite format given as a string's char (A) or
 * UTF-16 (W) form, with its placeholders' arguments following it, to a
 * builder of that width.
 * @param[in,out] pStringBuilder The builder.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @return Y_OK; -11 "pStringBuilder is NULL"; -13 and -10 for the format, as
 *         YStringFormatToBuilderA; growth's failures; -4; -91 or -13 (A)
 *         when the format's char form must be made, as YStringGetLengthA. */
Y_API YResult YStringBuilderAppendFormatStringA(YStringBuilder* pStringBuilder, HYString hFormat, ...) Y_NOEXCEPT;
Y_API YResult YStringBuilderAppendFormatStringW(YStringBuilder* pStringBuilder, HYString hFormat, ...) Y_NOEXCEPT;
/** @} */

#endif
