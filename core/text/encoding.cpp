// YEncoding: the eight text encodings, their byte-order marks, buffer-size
// bounds and the converter that moves text between any two of them one code
// point at a time, with loops of their own for the common pairs (UTF-16LE and
// UTF-8, Windows-1252 and UTF-16LE, UTF-8 to itself).  The Default encoding is
// a fixed Windows-1252 table on every platform; UTF-8 is decoded strictly.
#include "core/text.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"

#include <bit>
#include <cstring>

// The wide form of a string is handed to the converter as UTF-16LE bytes.
static_assert(std::endian::native == std::endian::little, "YWChar text is UTF-16LE in memory");

namespace {

constexpr YUInt32 kEncodingCount = 8;
constexpr YSizeType kNulTerminated = static_cast<YSizeType>(-1);
constexpr YInt64 kInt32Max = Y_INT32_MAX;

// Largest character of the Default encoding in bytes.  The converter only
// handles one- and two-byte code pages.
constexpr YInt64 kDefaultMaxCharSize = 1;
static_assert(kDefaultMaxCharSize >= 1 && kDefaultMaxCharSize <= 2, "Default code page character size");

// Windows error reported when a character has no byte in the Default code
// page (ERROR_NO_UNICODE_TRANSLATION).
constexpr YUInt32 kWin32NoUnicodeTranslation = 1113;

// Windows-1252 bytes 80 to 9F; the five bytes the code page leaves undefined
// stand for the C1 control of the same value so that every byte decodes.
constexpr char16_t kCp1252High[] = {
    0x20AC,  // 80 euro sign
    0x0081,  // 81 undefined
    0x201A,  // 82 single low-9 quotation mark
    0x0192,  // 83 latin small letter f with hook
    0x201E,  // 84 double low-9 quotation mark
    0x2026,  // 85 horizontal ellipsis
    0x2020,  // 86 dagger
    0x2021,  // 87 double dagger
    0x02C6,  // 88 modifier letter circumflex accent
    0x2030,  // 89 per mille sign
    0x0160,  // 8A latin capital letter s with caron
    0x2039,  // 8B single left-pointing angle quotation mark
    0x0152,  // 8C latin capital ligature oe
    0x008D,  // 8D undefined
    0x017D,  // 8E latin capital letter z with caron
    0x008F,  // 8F undefined
    0x0090,  // 90 undefined
    0x2018,  // 91 left single quotation mark
    0x2019,  // 92 right single quotation mark
    0x201C,  // 93 left double quotation mark
    0x201D,  // 94 right double quotation mark
    0x2022,  // 95 bullet
    0x2013,  // 96 en dash
    0x2014,  // 97 em dash
    0x02DC,  // 98 small tilde
    0x2122,  // 99 trade mark sign
    0x0161,  // 9A latin small letter s with caron
    0x203A,  // 9B single right-pointing angle quotation mark
    0x0153,  // 9C latin small ligature oe
    0x009D,  // 9D undefined
    0x017E,  // 9E latin small letter z with caron
    0x0178,  // 9F latin capital letter y with diaeresis
};
static_assert(sizeof(kCp1252High) / sizeof(kCp1252High[0]) == 0x20, "one row per byte 80 to 9F");

struct PreambleRow {
  YEncoding encoding;
  YUInt8 bytes[4];
  YSizeType length;
};

// Byte-order marks, in the order detection tests them: a mark that begins
// with another one comes before it (Utf32LE before Utf16LE).
constexpr PreambleRow kPreambles[] = {
    {yeUtf8, {0xEF, 0xBB, 0xBF, 0x00}, 3},     // Utf8
    {yeUtf16BE, {0xFE, 0xFF, 0x00, 0x00}, 2},  // Utf16BE
    {yeUtf32LE, {0xFF, 0xFE, 0x00, 0x00}, 4},  // Utf32LE
    {yeUtf16LE, {0xFF, 0xFE, 0x00, 0x00}, 2},  // Utf16LE
    {yeUtf32BE, {0x00, 0x00, 0xFE, 0xFF}, 4},  // Utf32BE
};
static_assert(sizeof(kPreambles) / sizeof(kPreambles[0]) == 5, "five encodings have a byte-order mark");

const PreambleRow* FindPreamble(YEncoding encoding) noexcept {
  for (const PreambleRow& row : kPreambles) {
    if (row.encoding == encoding) return &row;
  }
  return nullptr;
}

bool IsValid(YEncoding encoding) noexcept { return static_cast<YUInt32>(encoding) < kEncodingCount; }

bool IsUtf16(YEncoding e) noexcept { return e == yeUtf16BE || e == yeUtf16LE; }
bool IsUtf32(YEncoding e) noexcept { return e == yeUtf32BE || e == yeUtf32LE; }

// ---- Decoding one code point -------------------------------------------------

// What decoding one code point gave: a code point and its byte count, a
// character cut off by the end of the source (missing names the message for
// a caller that does not accept partial input), or a failure already reported.
struct Decoded {
  YResult result;
  YUInt32 codePoint;
  YSizeType length;
  const YWChar* missing;
};

Decoded Ok(YUInt32 codePoint, YSizeType length) noexcept { return {Y_OK, codePoint, length, nullptr}; }
Decoded Missing(const YWChar* message) noexcept { return {Y_OK, 0, 0, message}; }
Decoded Failed(YResult result) noexcept { return {result, 0, 0, nullptr}; }
Decoded Invalid(const YWChar* message) noexcept { return Failed(Y_REPORT(Y_E_ARGUMENT_FORMAT, message, nullptr)); }

struct Utf8Form {
  YSizeType length;
  YUInt8 leadMask;  // value bits of the first byte
  YUInt32 minimum;  // smallest code point this length may carry
  const YWChar* missingMessage;
  const YWChar* invalidMessage;
};

// UTF-8 sequences of two, three and four bytes.
constexpr Utf8Form kUtf8Forms[] = {
    {2, 0x1F, 0x80, u"Missing two-byte UTF-8 sequence bytes", u"Invalid two-byte UTF-8 sequence"},       // 110xxxxx
    {3, 0x0F, 0x800, u"Missing three-byte UTF-8 sequence bytes", u"Invalid three-byte UTF-8 sequence"},  // 1110xxxx
    {4, 0x07, 0x10000, u"Missing four-byte UTF-8 sequence bytes", u"Invalid four-byte UTF-8 sequence"},  // 11110xxx
};
static_assert(sizeof(kUtf8Forms) / sizeof(kUtf8Forms[0]) == 3, "multi-byte UTF-8 forms");

// The bytes RFC 3629 allows right after a lead byte.  The narrower ranges
// after E0, ED, F0 and F4 keep out overlong forms, surrogates and values above
// U+10FFFF; C0, C1 and F5 to F7 begin no character at all (an empty range).
struct ByteRange {
  YUInt8 low;
  YUInt8 high;
};

ByteRange Utf8SecondByteRange(YUInt8 lead) noexcept {
  switch (lead) {
    case 0xC0:
    case 0xC1:
      return {0xFF, 0x00};
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return lead >= 0xF5 ? ByteRange{0xFF, 0x00} : ByteRange{0x80, 0xBF};
  }
}

// True when the count bytes at p, fewer than a whole sequence, can still
// grow into a character: each one lies in the range allowed at its place.
bool IsUtf8Prefix(const YUInt8* p, YSizeType count) noexcept {
  ByteRange range = Utf8SecondByteRange(p[0]);
  for (YSizeType i = 1; i < count; ++i) {
    if (p[i] < range.low || p[i] > range.high) return false;
    range = {0x80, 0xBF};
  }
  return range.low <= range.high;
}

// Bytes are read one at a time, each after the one before it was accepted, so
// that a NUL-terminated source is never read past its terminator.  A source
// that ends inside a sequence waits for more bytes only while the bytes
// present can still complete a character; otherwise the sequence is refused
// at once, with the code and message a caller that wants whole input gets
// for the same bytes.
Decoded DecodeUtf8(const YUInt8* p, YSizeType left) noexcept {
  YUInt8 b0 = p[0];
  if (b0 < 0x80) return Ok(b0, 1);
  const Utf8Form* form;
  if ((b0 & 0xE0) == 0xC0) {
    form = &kUtf8Forms[0];
  } else if ((b0 & 0xF0) == 0xE0) {
    form = &kUtf8Forms[1];
  } else if ((b0 & 0xF8) == 0xF0) {
    form = &kUtf8Forms[2];
  } else {
    return Invalid(u"Invalid UTF-8 sequence");
  }
  if (left < form->length) {
    return IsUtf8Prefix(p, left) ? Missing(form->missingMessage) : Invalid(form->missingMessage);
  }
  YUInt32 c = b0 & form->leadMask;
  for (YSizeType i = 1; i < form->length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return Invalid(form->invalidMessage);
    c = (c << 6) | (p[i] & 0x3Fu);
  }
  // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
  if (c < form->minimum || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return Invalid(form->invalidMessage);
  return Ok(c, form->length);
}

YUInt32 ReadUnit16(const YUInt8* p, bool bigEndian) noexcept {
  return bigEndian ? (static_cast<YUInt32>(p[0]) << 8) | p[1] : (static_cast<YUInt32>(p[1]) << 8) | p[0];
}

Decoded DecodeUtf16(const YUInt8* p, YSizeType left, bool bigEndian) noexcept {
  if (left < 2) return Missing(bigEndian ? u"Missing UTF-16 BE char bytes" : u"Missing UTF-16 LE char bytes");
  YUInt32 high = ReadUnit16(p, bigEndian);
  if (high < 0xD800 || high >= 0xE000) return Ok(high, 2);
  if (high >= 0xDC00) return Invalid(bigEndian ? u"Invalid UTF-16 BE char" : u"Invalid UTF-16 LE char");
  if (left < 4) {
    return Missing(bigEndian ? u"Missing UTF-16 BE surrogate pair bytes" : u"Missing UTF-16 LE surrogate pair bytes");
  }
  YUInt32 low = ReadUnit16(p + 2, bigEndian);
  if (low < 0xDC00 || low > 0xDFFF) {
    return Invalid(bigEndian ? u"Invalid UTF-16 BE surrogate pair" : u"Invalid UTF-16 LE surrogate pair");
  }
  return Ok(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), 4);
}

Decoded DecodeUtf32(const YUInt8* p, YSizeType left, bool bigEndian) noexcept {
  if (left < 4) return Missing(bigEndian ? u"Missing UTF-32 BE char bytes" : u"Missing UTF-32 LE char bytes");
  YUInt32 c = bigEndian ? (static_cast<YUInt32>(p[0]) << 24) | (static_cast<YUInt32>(p[1]) << 16) |
                              (static_cast<YUInt32>(p[2]) << 8) | p[3]
                        : (static_cast<YUInt32>(p[3]) << 24) | (static_cast<YUInt32>(p[2]) << 16) |
                              (static_cast<YUInt32>(p[1]) << 8) | p[0];
  // A surrogate value is no character either: it would come out as a lone
  // surrogate in UTF-16 and as an ill-formed sequence in UTF-8.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return Invalid(bigEndian ? u"Invalid UTF-32 BE char" : u"Invalid UTF-32 LE char");
  }
  return Ok(c, 4);
}

// Decodes the code point at p; left is the number of bytes that remain
// (unbounded for a NUL-terminated source) and is at least 1.
Decoded DecodeOne(YEncoding encoding, const YUInt8* p, YSizeType left) noexcept {
  switch (encoding) {
    case yeDefault:
      return Ok(p[0] < 0x80 || p[0] >= 0xA0 ? p[0] : kCp1252High[p[0] - 0x80], 1);
    case yeUtf8:
      return DecodeUtf8(p, left);
    case yeAscii:
      if (p[0] >= 0x80) return Invalid(u"Invalid ASCII char");
      return Ok(p[0], 1);
    case yeUtf16BE:
    case yeUtf16LE:
      return DecodeUtf16(p, left, encoding == yeUtf16BE);
    case yeUtf32BE:
    case yeUtf32LE:
      return DecodeUtf32(p, left, encoding == yeUtf32BE);
    case yeUtf7:
      break;
  }
  return Failed(Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED));
}

// ---- Encoding one code point -------------------------------------------------

// The Windows-1252 byte of c; false when the code page has none.
bool Cp1252FromCodePoint(YUInt32 c, YUInt8* pByte) noexcept {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    *pByte = static_cast<YUInt8>(c);
    return true;
  }
  for (YUInt32 i = 0; i < 0x20; ++i) {
    if (kCp1252High[i] == c) {
      *pByte = static_cast<YUInt8>(0x80 + i);
      return true;
    }
  }
  return false;
}

void WriteUnit16(YUInt8* p, YUInt32 unit, bool bigEndian) noexcept {
  p[bigEndian ? 0 : 1] = static_cast<YUInt8>(unit >> 8);
  p[bigEndian ? 1 : 0] = static_cast<YUInt8>(unit);
}

// Encodes c into out (room for 4 bytes); *pLength = the bytes it takes.
YResult EncodeOne(YEncoding encoding, YUInt32 c, YUInt8* out, YSizeType* pLength) noexcept {
  switch (encoding) {
    case yeDefault:
      if (c > 0xFFFF) return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Unicode character is beyond wchar_t limit", nullptr);
      if (!Cp1252FromCodePoint(c, out)) {
        return YErrorSetLastWin32CallStackW(kWin32NoUnicodeTranslation, nullptr, nullptr,
                                            u"   at WideCharToMultiByte\r\n", 0);
      }
      *pLength = 1;
      return Y_OK;
    case yeUtf8:
      if (c < 0x80) {
        out[0] = static_cast<YUInt8>(c);
        *pLength = 1;
      } else if (c < 0x800) {
        out[0] = static_cast<YUInt8>(0xC0 | (c >> 6));
        out[1] = static_cast<YUInt8>(0x80 | (c & 0x3F));
        *pLength = 2;
      } else if (c < 0x10000) {
        out[0] = static_cast<YUInt8>(0xE0 | (c >> 12));
        out[1] = static_cast<YUInt8>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<YUInt8>(0x80 | (c & 0x3F));
        *pLength = 3;
      } else if (c <= 0x10FFFF) {
        out[0] = static_cast<YUInt8>(0xF0 | (c >> 18));
        out[1] = static_cast<YUInt8>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<YUInt8>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<YUInt8>(0x80 | (c & 0x3F));
        *pLength = 4;
      } else {
        return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Unicode character is beyond UTF-8 limits", nullptr);
      }
      return Y_OK;
    case yeAscii:
      if (c > 0x7F) return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Unicode character is beyond ASCII limits", nullptr);
      out[0] = static_cast<YUInt8>(c);
      *pLength = 1;
      return Y_OK;
    case yeUtf16BE:
    case yeUtf16LE: {
      bool bigEndian = encoding == yeUtf16BE;
      if (c < 0x10000) {
        WriteUnit16(out, c, bigEndian);
        *pLength = 2;
      } else if (c <= 0x10FFFF) {
        WriteUnit16(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
        WriteUnit16(out + 2, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        *pLength = 4;
      } else {
        return Y_REPORT(Y_E_ARGUMENT_FORMAT,
                        bigEndian ? u"Unicode character is beyond UTF-16 BE limits"
                                  : u"Unicode character is beyond UTF-16 LE limits",
                        nullptr);
      }
      return Y_OK;
    }
    case yeUtf32BE:
    case yeUtf32LE:
      for (int i = 0; i < 4; ++i) {
        out[encoding == yeUtf32BE ? 3 - i : i] = static_cast<YUInt8>(c >> (8 * i));
      }
      *pLength = 4;
      return Y_OK;
    case yeUtf7:
      break;
  }
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

using ycore::ReportOverflow;

// ---- Loops for the common pairs ------------------------------------------------

// Each loop converts whole characters only while all is regular: the character
// is valid, lies whole before the end and fits the destination.  At the first
// one that is not, it stops at that character's start and the general loop
// goes on from there, so errors, cut-off characters and a full destination get
// the general loop's codes, messages and positions.  ASCII runs go 8 units at
// a time with one test per block.  Without a destination (kWrite false) the
// loops only count.

constexpr YUInt64 kAsciiBytes = 0x8080808080808080ull;  // the high bit of each of 8 bytes
constexpr YUInt64 kAsciiUnits = 0xFF80FF80FF80FF80ull;  // the bits above 7F of each of 4 UTF-16 units

YUInt64 Load64(const YUInt8* p) noexcept {
  YUInt64 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store64(YUInt8* p, YUInt64 v) noexcept { std::memcpy(p, &v, sizeof v); }

// The low bytes of four UTF-16LE units below 100 (in little-endian order).
YUInt64 NarrowUnits(YUInt64 v) noexcept {
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
  return (v | (v >> 16)) & 0x00000000FFFFFFFFull;
}

// Four bytes (the low half of v) widened to four UTF-16LE units.
YUInt64 WidenBytes(YUInt64 v) noexcept {
  v &= 0x00000000FFFFFFFFull;
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
  return (v | (v << 8)) & 0x00FF00FF00FF00FFull;
}

// Eight ASCII UTF-16LE units (16 bytes at src) as 8 bytes at dst; false when
// one of them is not ASCII.
template <bool kWrite>
bool NarrowAsciiBlock(const YUInt8* src, YUInt8* dst) noexcept {
  YUInt64 a = Load64(src);
  YUInt64 b = Load64(src + 8);
  if (((a | b) & kAsciiUnits) != 0) return false;
  if constexpr (kWrite) Store64(dst, NarrowUnits(a) | (NarrowUnits(b) << 32));
  return true;
}

// Eight ASCII bytes at src as 8 UTF-16LE units (16 bytes) at dst; false when
// one of them is not ASCII.
template <bool kWrite>
bool WidenAsciiBlock(const YUInt8* src, YUInt8* dst) noexcept {
  YUInt64 a = Load64(src);
  if ((a & kAsciiBytes) != 0) return false;
  if constexpr (kWrite) {
    Store64(dst, WidenBytes(a));
    Store64(dst + 8, WidenBytes(a >> 32));
  }
  return true;
}

void StoreUnit16(YUInt8* p, YUInt32 unit) noexcept {
  p[0] = static_cast<YUInt8>(unit);
  p[1] = static_cast<YUInt8>(unit >> 8);
}

// What a loop did: bytes read and written.  Each loop keeps its positions in
// locals, since every byte it stores could otherwise alias them.
struct Progress {
  YSizeType srcUsed;
  YSizeType dstUsed;
};

// Whether length more bytes fit a destination of room bytes after d.
template <bool kWrite>
bool Fits(YSizeType d, YSizeType room, YSizeType length) noexcept {
  return !kWrite || length <= room - d;
}

// The destination d bytes on; a counting loop has no destination, and no
// pointer is formed from its NULL.
template <bool kWrite>
YUInt8* At(YUInt8* dst, YSizeType d) noexcept {
  if constexpr (kWrite) {
    return dst + d;
  } else {
    (void)dst;
    (void)d;
    return nullptr;
  }
}

// The code point of the valid UTF-8 sequence at p with `left` bytes present
// and its length; 0 when the sequence is invalid or cut off (the general loop
// then says which).
YSizeType ScanUtf8(const YUInt8* p, YSizeType left, YUInt32* pCodePoint) noexcept {
  YUInt32 b0 = p[0];
  if (b0 < 0x80) {
    *pCodePoint = b0;
    return 1;
  }
  if (b0 < 0xC2 || b0 > 0xF4) return 0;
  if (b0 < 0xE0) {
    if (left < 2 || (p[1] & 0xC0) != 0x80) return 0;
    *pCodePoint = ((b0 & 0x1F) << 6) | (p[1] & 0x3Fu);
    return 2;
  }
  ByteRange second = Utf8SecondByteRange(static_cast<YUInt8>(b0));
  if (b0 < 0xF0) {
    if (left < 3 || p[1] < second.low || p[1] > second.high || (p[2] & 0xC0) != 0x80) return 0;
    *pCodePoint = ((b0 & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return 3;
  }
  if (left < 4 || p[1] < second.low || p[1] > second.high || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) {
    return 0;
  }
  *pCodePoint = ((b0 & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
  return 4;
}

// UTF-16LE to UTF-8.
template <bool kWrite>
Progress Utf16LeToUtf8(const YUInt8* src, YSizeType n, YUInt8* dst, YSizeType room) noexcept {
  YSizeType s = 0;
  YSizeType d = 0;
  for (;;) {
    while (n - s >= 16 && Fits<kWrite>(d, room, 8) && NarrowAsciiBlock<kWrite>(src + s, At<kWrite>(dst, d))) {
      s += 16;
      d += 8;
    }
    // Eight characters one at a time before the next block test, so that a
    // text with scattered non-ASCII characters does not test a block at each.
    for (int k = 0; k < 8; ++k) {
      if (n - s < 2) return {s, d};
      YUInt32 c = ReadUnit16(src + s, false);
      YSizeType srcLength = 2;
      if (c >= 0xD800 && c < 0xE000) {
        if (c >= 0xDC00 || n - s < 4) return {s, d};
        YUInt32 low = ReadUnit16(src + s + 2, false);
        if (low < 0xDC00 || low > 0xDFFF) return {s, d};
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        srcLength = 4;
      }
      YSizeType length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
      if (!Fits<kWrite>(d, room, length)) return {s, d};
      if constexpr (kWrite) {
        YUInt8* q = dst + d;
        switch (length) {
          case 1:
            q[0] = static_cast<YUInt8>(c);
            break;
          case 2:
            q[0] = static_cast<YUInt8>(0xC0 | (c >> 6));
            q[1] = static_cast<YUInt8>(0x80 | (c & 0x3F));
            break;
          case 3:
            q[0] = static_cast<YUInt8>(0xE0 | (c >> 12));
            q[1] = static_cast<YUInt8>(0x80 | ((c >> 6) & 0x3F));
            q[2] = static_cast<YUInt8>(0x80 | (c & 0x3F));
            break;
          default:
            q[0] = static_cast<YUInt8>(0xF0 | (c >> 18));
            q[1] = static_cast<YUInt8>(0x80 | ((c >> 12) & 0x3F));
            q[2] = static_cast<YUInt8>(0x80 | ((c >> 6) & 0x3F));
            q[3] = static_cast<YUInt8>(0x80 | (c & 0x3F));
            break;
        }
      }
      s += srcLength;
      d += length;
    }
  }
}

// UTF-8 to UTF-16LE.
template <bool kWrite>
Progress Utf8ToUtf16Le(const YUInt8* src, YSizeType n, YUInt8* dst, YSizeType room) noexcept {
  YSizeType s = 0;
  YSizeType d = 0;
  for (;;) {
    while (n - s >= 8 && Fits<kWrite>(d, room, 16) && WidenAsciiBlock<kWrite>(src + s, At<kWrite>(dst, d))) {
      s += 8;
      d += 16;
    }
    for (int k = 0; k < 8; ++k) {  // as above: characters one at a time
      if (s == n) return {s, d};
      YUInt32 c = 0;
      YSizeType srcLength = ScanUtf8(src + s, n - s, &c);
      if (srcLength == 0) return {s, d};
      YSizeType length = c < 0x10000 ? 2 : 4;
      if (!Fits<kWrite>(d, room, length)) return {s, d};
      if constexpr (kWrite) {
        if (length == 2) {
          StoreUnit16(dst + d, c);
        } else {
          StoreUnit16(dst + d, 0xD800 + ((c - 0x10000) >> 10));
          StoreUnit16(dst + d + 2, 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
      }
      s += srcLength;
      d += length;
    }
  }
}

// UTF-8 to UTF-8: validation and a copy.
template <bool kWrite>
Progress Utf8ToUtf8(const YUInt8* src, YSizeType n, YUInt8* dst, YSizeType room) noexcept {
  YSizeType s = 0;
  YSizeType d = 0;
  for (;;) {
    while (n - s >= 8 && Fits<kWrite>(d, room, 8)) {
      YUInt64 a = Load64(src + s);
      if ((a & kAsciiBytes) != 0) break;
      if constexpr (kWrite) Store64(dst + d, a);
      s += 8;
      d += 8;
    }
    if (s == n) return {s, d};
    YUInt32 c = 0;
    YSizeType length = ScanUtf8(src + s, n - s, &c);
    if (length == 0 || !Fits<kWrite>(d, room, length)) return {s, d};
    if constexpr (kWrite) std::memcpy(dst + d, src + s, length);
    s += length;
    d += length;
  }
}

// Every Windows-1252 byte as its UTF-16 unit.
struct Cp1252Table {
  char16_t units[256];
};

constexpr Cp1252Table MakeCp1252Table() noexcept {
  Cp1252Table table{};
  for (int b = 0; b < 256; ++b) {
    table.units[b] = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
  }
  return table;
}
constexpr Cp1252Table kCp1252Units = MakeCp1252Table();

// Windows-1252 to UTF-16LE: every byte decodes.
template <bool kWrite>
Progress Cp1252ToUtf16Le(const YUInt8* src, YSizeType n, YUInt8* dst, YSizeType room) noexcept {
  YSizeType s = 0;
  YSizeType d = 0;
  for (;;) {
    while (n - s >= 8 && Fits<kWrite>(d, room, 16) && WidenAsciiBlock<kWrite>(src + s, At<kWrite>(dst, d))) {
      s += 8;
      d += 16;
    }
    // Up to the next block boundary one byte at a time, so that a text with
    // scattered upper-half bytes does not test a block at every byte.
    YSizeType stop = n - s < 8 ? n : s + 8;
    for (; s < stop; ++s, d += 2) {
      if (!Fits<kWrite>(d, room, 2)) return {s, d};
      if constexpr (kWrite) StoreUnit16(dst + d, kCp1252Units.units[src[s]]);
    }
    if (s == n) return {s, d};
  }
}

// UTF-16LE to Windows-1252; a character the code page lacks, and every
// surrogate, is left to the general loop.
template <bool kWrite>
Progress Utf16LeToCp1252(const YUInt8* src, YSizeType n, YUInt8* dst, YSizeType room) noexcept {
  YSizeType s = 0;
  YSizeType d = 0;
  for (;;) {
    while (n - s >= 16 && Fits<kWrite>(d, room, 8) && NarrowAsciiBlock<kWrite>(src + s, At<kWrite>(dst, d))) {
      s += 16;
      d += 8;
    }
    for (int k = 0; k < 8; ++k) {  // as above: characters one at a time
      if (n - s < 2 || !Fits<kWrite>(d, room, 1)) return {s, d};
      YUInt32 c = ReadUnit16(src + s, false);
      YUInt8 byte = 0;
      if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<YUInt8>(c);
      } else if ((c >= 0xD800 && c < 0xE000) || !Cp1252FromCodePoint(c, &byte)) {
        return {s, d};
      }
      if constexpr (kWrite) dst[d] = byte;
      s += 2;
      d += 1;
    }
  }
}

using FastLoop = Progress (*)(const YUInt8* src, YSizeType n, YUInt8* dst, YSizeType room) noexcept;

// The loop for a pair of encodings, with and without a destination; none for
// the pairs the general loop serves alone.
struct FastPair {
  FastLoop write;
  FastLoop count;
};

FastPair FindFastPair(YEncoding src, YEncoding dst) noexcept {
  if (src == yeUtf16LE && dst == yeUtf8) return {Utf16LeToUtf8<true>, Utf16LeToUtf8<false>};
  if (src == yeUtf8 && dst == yeUtf16LE) return {Utf8ToUtf16Le<true>, Utf8ToUtf16Le<false>};
  if (src == yeUtf8 && dst == yeUtf8) return {Utf8ToUtf8<true>, Utf8ToUtf8<false>};
  if (src == yeDefault && dst == yeUtf16LE && kDefaultMaxCharSize == 1) {
    return {Cp1252ToUtf16Le<true>, Cp1252ToUtf16Le<false>};
  }
  if (src == yeUtf16LE && dst == yeDefault && kDefaultMaxCharSize == 1) {
    return {Utf16LeToCp1252<true>, Utf16LeToCp1252<false>};
  }
  return {nullptr, nullptr};
}

// Bytes before the terminating NUL of a source in encoding (a UTF-16LE
// source ends at a zero unit, a byte source at a zero byte).
YSizeType TerminatedSize(YEncoding encoding, const YUInt8* src) noexcept {
  if (encoding == yeUtf16LE) {
    YSizeType size = 0;
    while (src[size] != 0 || src[size + 1] != 0) size += 2;
    return size;
  }
  return std::strlen(reinterpret_cast<const char*>(src));
}

// The converter; fast chooses the pair's own loop where one exists.
YResult Convert(YEncoding srcEncoding, const void* pSrcData, YSizeType srcDataSize, YBoolean srcPartial,
                YSizeType* pSrcDataUsed, YEncoding dstEncoding, void* pDstData, YSizeType dstDataSize,
                YBoolean dstPartial, YSizeType* pDstDataUsed, YBoolean* pCompleted, bool fast) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(srcEncoding), srcEncoding);
  if (pSrcData == nullptr) {
    if (srcDataSize == kNulTerminated) {
      srcDataSize = 0;
    } else {
      Y_CHECK_ARG_NULL_UNLESS_EMPTY(pSrcData, srcDataSize);
    }
  }
  Y_CHECK_ARG_NULL(pSrcDataUsed);
  Y_CHECK_ARG_ENUM(IsValid(dstEncoding), dstEncoding);
  Y_CHECK_ARG_NULL(pDstDataUsed);
  Y_CHECK_ARG_NULL(pCompleted);

  const YUInt8* src = static_cast<const YUInt8*>(pSrcData);
  YUInt8* dst = static_cast<YUInt8*>(pDstData);
  const bool untilNul = srcDataSize == kNulTerminated;
  YSizeType srcUsed = 0;
  YSizeType dstUsed = 0;
  if (FastPair pair = FindFastPair(srcEncoding, dstEncoding); fast && pair.write != nullptr) {
    // A NUL-terminated source is measured first, so that the block reads
    // stay before its terminator.
    YSizeType size = untilNul ? TerminatedSize(srcEncoding, src) : srcDataSize;
    Progress done = dst != nullptr ? pair.write(src, size, dst, dstDataSize) : pair.count(src, size, nullptr, 0);
    srcUsed = done.srcUsed;
    dstUsed = done.dstUsed;
  }
  bool completed = true;
  while (untilNul || srcUsed < srcDataSize) {
    Decoded d = DecodeOne(srcEncoding, src + srcUsed, untilNul ? kNulTerminated : srcDataSize - srcUsed);
    if (d.result < 0) return d.result;
    if (d.missing != nullptr) {
      if (!srcPartial) return Y_REPORT(Y_E_ARGUMENT_FORMAT, d.missing, nullptr);
      completed = false;
      break;
    }
    if (untilNul && d.codePoint == 0) {
      srcUsed += d.length;
      break;
    }
    YUInt8 bytes[4];
    YSizeType length = 0;
    YResult result = EncodeOne(dstEncoding, d.codePoint, bytes, &length);
    if (result < 0) return result;
    if (dst != nullptr) {
      if (length > dstDataSize - dstUsed) {
        if (!dstPartial) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"dstDataSize is insufficient", u"dstDataSize");
        completed = false;
        break;
      }
      std::memcpy(dst + dstUsed, bytes, length);
    }
    dstUsed += length;
    srcUsed += d.length;
  }
  *pSrcDataUsed = srcUsed;
  *pDstDataUsed = dstUsed;
  *pCompleted = completed ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

}  // namespace

extern "C" YBoolean YEncodingIsValid(YEncoding encoding) noexcept { return IsValid(encoding) ? Y_TRUE : Y_FALSE; }

// ---- Byte-order marks ----------------------------------------------------------

extern "C" YResult YEncodingGetPreambleLength(YEncoding encoding, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(pValue);
  const PreambleRow* row = FindPreamble(encoding);
  *pValue = row == nullptr ? 0 : row->length;
  return Y_OK;
}

extern "C" YResult YEncodingGetPreamble(YEncoding encoding, void* pData, YSizeType dataSize,
                                        YSizeType* pDataWritten) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pData, dataSize);
  Y_CHECK_ARG_NULL(pDataWritten);
  *pDataWritten = 0;
  const PreambleRow* row = FindPreamble(encoding);
  if (row == nullptr) return Y_OK;
  if (dataSize < row->length) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"dataSize is insufficient", u"dataSize");
  std::memcpy(pData, row->bytes, row->length);
  *pDataWritten = row->length;
  return Y_OK;
}

extern "C" YResult YEncodingDetectPreamble(const void* pData, YSizeType dataSize, YSizeType* pPreambleLength,
                                           YEncoding* pEncoding) noexcept {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pData, dataSize);
  Y_CHECK_ARG_NULL(pPreambleLength);
  Y_CHECK_ARG_NULL(pEncoding);
  *pEncoding = yeDefault;
  *pPreambleLength = 0;
  for (const PreambleRow& row : kPreambles) {
    if (row.length <= dataSize && std::memcmp(pData, row.bytes, row.length) == 0) {
      *pEncoding = row.encoding;
      *pPreambleLength = row.length;
      break;
    }
  }
  return Y_OK;
}

// ---- Sizes ---------------------------------------------------------------------

extern "C" YResult YEncodingIsSingleByte(YEncoding encoding, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = encoding == yeAscii || (encoding == yeDefault && kDefaultMaxCharSize == 1) ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YEncodingGetUnitSize(YEncoding encoding, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(pValue);
  if (encoding == yeDefault) {
    *pValue = static_cast<YSizeType>(kDefaultMaxCharSize);
  } else if (IsUtf16(encoding)) {
    *pValue = 2;
  } else if (IsUtf32(encoding)) {
    *pValue = 4;
  } else {
    *pValue = 1;
  }
  return Y_OK;
}

namespace {

// Bytes one Default char (A) or one UTF-16 unit (W) takes at most in each
// encoding; 0 for Utf7, which is never converted.
constexpr YInt64 kMaxBytesPerCharA[] = {
    1,  // Default
    4,  // Utf8
    1,  // Ascii
    0,  // Utf7
    2,  // Utf16BE
    2,  // Utf16LE
    4,  // Utf32BE
    4,  // Utf32LE
};
static_assert(sizeof(kMaxBytesPerCharA) / sizeof(kMaxBytesPerCharA[0]) == kEncodingCount, "one row per encoding");

constexpr YInt64 kMaxBytesPerCharW[] = {
    kDefaultMaxCharSize,  // Default
    3,                    // Utf8: a unit of a surrogate pair takes 2 of the pair's 4 bytes
    1,                    // Ascii
    0,                    // Utf7
    2,                    // Utf16BE
    2,                    // Utf16LE
    4,                    // Utf32BE
    4,                    // Utf32LE
};
static_assert(sizeof(kMaxBytesPerCharW) / sizeof(kMaxBytesPerCharW[0]) == kEncodingCount, "one row per encoding");

YResult MaxByteCount(YEncoding encoding, YInt32 charCount, YSizeType* pByteCount, const YInt64* perChar) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NOT_NEGATIVE(charCount);
  Y_CHECK_ARG_NULL(pByteCount);
  if (encoding == yeUtf7) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  *pByteCount = static_cast<YSizeType>(static_cast<YInt64>(charCount) * perChar[encoding]);
  return Y_OK;
}

// Stores a count that must fit a 32-bit signed value.
YResult StoreCount(YUInt64 value, YInt32* pCount) noexcept {
  if (value > static_cast<YUInt64>(kInt32Max)) return ReportOverflow();
  *pCount = static_cast<YInt32>(value);
  return Y_OK;
}

}  // namespace

extern "C" YResult YEncodingGetMaxByteCountA(YEncoding encoding, YInt32 charCount, YSizeType* pByteCount) noexcept {
  return MaxByteCount(encoding, charCount, pByteCount, kMaxBytesPerCharA);
}

extern "C" YResult YEncodingGetMaxByteCountW(YEncoding encoding, YInt32 charCount, YSizeType* pByteCount) noexcept {
  return MaxByteCount(encoding, charCount, pByteCount, kMaxBytesPerCharW);
}

extern "C" YResult YEncodingGetMaxCharCountA(YEncoding encoding, YSizeType byteCount, YInt32* pCharCount) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(pCharCount);
  YUInt64 n = byteCount;
  constexpr YUInt64 m = kDefaultMaxCharSize;
  switch (encoding) {
    case yeDefault:
    case yeAscii:
      return StoreCount(n, pCharCount);
    case yeUtf8: {
      if (n > static_cast<YUInt64>(kInt32Max) || n > (static_cast<YUInt64>(kInt32Max) - 1) / m) return ReportOverflow();
      YUInt64 half = (m * n + 1) / 2;
      return StoreCount(n > half ? n : half, pCharCount);
    }
    case yeUtf16BE:
    case yeUtf16LE:
      if (n > 0x3FFFFFFF) return ReportOverflow();
      return StoreCount((n / 2) * m, pCharCount);
    case yeUtf32BE:
    case yeUtf32LE:
      if (n / 4 > static_cast<YUInt64>(kInt32Max)) return ReportOverflow();
      return StoreCount((n / 4) * m, pCharCount);
    case yeUtf7:
      break;
  }
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

extern "C" YResult YEncodingGetMaxCharCountW(YEncoding encoding, YSizeType byteCount, YInt32* pCharCount) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(pCharCount);
  YUInt64 n = byteCount;
  switch (encoding) {
    case yeDefault:
    case yeUtf8:
    case yeAscii:
      return StoreCount(n, pCharCount);
    case yeUtf16BE:
    case yeUtf16LE:
      return StoreCount(n / 2, pCharCount);
    case yeUtf32BE:
    case yeUtf32LE:
      if (n / 4 > 0x3FFFFFFF) return ReportOverflow();
      return StoreCount(2 * (n / 4), pCharCount);
    case yeUtf7:
      break;
  }
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

// ---- The converter -------------------------------------------------------------

extern "C" YResult YEncodingConvert(YEncoding srcEncoding, const void* pSrcData, YSizeType srcDataSize,
                                    YBoolean srcPartial, YSizeType* pSrcDataUsed, YEncoding dstEncoding, void* pDstData,
                                    YSizeType dstDataSize, YBoolean dstPartial, YSizeType* pDstDataUsed,
                                    YBoolean* pCompleted) noexcept {
  return Convert(srcEncoding, pSrcData, srcDataSize, srcPartial, pSrcDataUsed, dstEncoding, pDstData, dstDataSize,
                 dstPartial, pDstDataUsed, pCompleted, true);
}

YResult ycore::EncodingConvertGeneral(YEncoding srcEncoding, const void* pSrcData, YSizeType srcDataSize,
                                      YBoolean srcPartial, YSizeType* pSrcDataUsed, YEncoding dstEncoding,
                                      void* pDstData, YSizeType dstDataSize, YBoolean dstPartial,
                                      YSizeType* pDstDataUsed, YBoolean* pCompleted) noexcept {
  return Convert(srcEncoding, pSrcData, srcDataSize, srcPartial, pSrcDataUsed, dstEncoding, pDstData, dstDataSize,
                 dstPartial, pDstDataUsed, pCompleted, false);
}

// ---- Decoding into chars and units ---------------------------------------------

extern "C" YResult YEncodingDecodeA(YEncoding encoding, const void* pData, YSizeType dataSize, YBoolean allowPartial,
                                    YSizeType* pDataUsed, YAChar* pChars, YInt32 charsLength,
                                    YInt32* pCharsUsed) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NOT_NEGATIVE(charsLength);
  Y_CHECK_ARG_NULL(pCharsUsed);
  YSizeType bytesWritten = 0;
  YBoolean completed = Y_FALSE;
  YResult result = YEncodingConvert(encoding, pData, dataSize, allowPartial, pDataUsed, yeDefault, pChars,
                                    static_cast<YSizeType>(charsLength), allowPartial, &bytesWritten, &completed);
  if (result < 0) return result;
  return StoreCount(bytesWritten, pCharsUsed);
}

extern "C" YResult YEncodingDecodeW(YEncoding encoding, const void* pData, YSizeType dataSize, YBoolean allowPartial,
                                    YSizeType* pDataUsed, YWChar* pChars, YInt32 charsLength,
                                    YInt32* pCharsUsed) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NOT_NEGATIVE(charsLength);
  Y_CHECK_ARG_NULL(pCharsUsed);
  YSizeType bytesWritten = 0;
  YBoolean completed = Y_FALSE;
  YResult result = YEncodingConvert(encoding, pData, dataSize, allowPartial, pDataUsed, yeUtf16LE, pChars,
                                    2 * static_cast<YSizeType>(charsLength), allowPartial, &bytesWritten, &completed);
  if (result < 0) return result;
  return StoreCount(bytesWritten / 2, pCharsUsed);
}

// ---- Encoding from chars and units ---------------------------------------------

namespace {

// Encodes charsLength elements of unitSize bytes (-1: up to the NUL) from
// srcEncoding; *pCharsUsed (optional) = elements consumed without the NUL.
YResult EncodeUnits(YEncoding srcEncoding, YSizeType unitSize, YEncoding encoding, const void* pChars,
                    YInt32 charsLength, YBoolean allowPartial, YInt32* pCharsUsed, void* pData, YSizeType dataSize,
                    YSizeType* pDataUsed) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  if (charsLength < -1) {
    return ycore::ReportOutOfRange(u"charsLength is less than minus one", u"charsLength");
  }
  YSizeType srcSize = charsLength == -1 ? kNulTerminated : unitSize * static_cast<YSizeType>(charsLength);
  YSizeType bytesUsed = 0;
  YBoolean completed = Y_FALSE;
  YResult result = YEncodingConvert(srcEncoding, pChars, srcSize, allowPartial, &bytesUsed, encoding, pData, dataSize,
                                    allowPartial, pDataUsed, &completed);
  if (result < 0) return result;
  if (pCharsUsed == nullptr) return Y_OK;
  YSizeType units = bytesUsed / unitSize;
  // The terminating NUL was consumed when the conversion completed over a text.
  if (charsLength == -1 && completed && pChars != nullptr) --units;
  return StoreCount(units, pCharsUsed);
}

}  // namespace

extern "C" YResult YEncodingEncodeA(YEncoding encoding, const YAChar* pChars, YInt32 charsLength, YBoolean allowPartial,
                                    YInt32* pCharsUsed, void* pData, YSizeType dataSize,
                                    YSizeType* pDataUsed) noexcept {
  return EncodeUnits(yeDefault, 1, encoding, pChars, charsLength, allowPartial, pCharsUsed, pData, dataSize, pDataUsed);
}

extern "C" YResult YEncodingEncodeW(YEncoding encoding, const YWChar* pChars, YInt32 charsLength, YBoolean allowPartial,
                                    YInt32* pCharsUsed, void* pData, YSizeType dataSize,
                                    YSizeType* pDataUsed) noexcept {
  return EncodeUnits(yeUtf16LE, 2, encoding, pChars, charsLength, allowPartial, pCharsUsed, pData, dataSize, pDataUsed);
}

extern "C" YResult YEncodingEncodeSzA(YEncoding encoding, const YAChar* szValue, void* pData, YSizeType dataSize,
                                      YSizeType* pDataUsed) noexcept {
  return YEncodingEncodeA(encoding, szValue, -1, Y_FALSE, nullptr, pData, dataSize, pDataUsed);
}

extern "C" YResult YEncodingEncodeSzW(YEncoding encoding, const YWChar* szValue, void* pData, YSizeType dataSize,
                                      YSizeType* pDataUsed) noexcept {
  return YEncodingEncodeW(encoding, szValue, -1, Y_FALSE, nullptr, pData, dataSize, pDataUsed);
}

// ---- Strings -------------------------------------------------------------------

extern "C" YResult YEncodingDecodeToString(YEncoding encoding, const void* pData, YSizeType dataSize,
                                           HYString* phValue) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  if (dataSize != 0 && dataSize != kNulTerminated) Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // Pass one counts the UTF-16LE bytes, pass two fills a buffer of that size.
  YSizeType dataUsed = 0;
  YSizeType byteCount = 0;
  YBoolean completed = Y_FALSE;
  YResult result = YEncodingConvert(encoding, pData, dataSize, Y_FALSE, &dataUsed, yeUtf16LE, nullptr, 0, Y_FALSE,
                                    &byteCount, &completed);
  if (result < 0) return result;
  if (static_cast<YUInt64>(byteCount) >= 0xFFFFFFFEull) return ReportOverflow();
  YInt32 length = static_cast<YInt32>(byteCount / 2);
  void* pBuffer = nullptr;
  result = YMemoryAllocateArray(sizeof(YWChar), length + 1, &pBuffer);
  if (result < 0) return result;
  YWChar* buffer = static_cast<YWChar*>(pBuffer);
  result = YEncodingConvert(encoding, pData, dataSize, Y_FALSE, &dataUsed, yeUtf16LE, buffer,
                            2 * static_cast<YSizeType>(length), Y_FALSE, &byteCount, &completed);
  if (result >= 0 && static_cast<YUInt64>(byteCount) > 0xFFFFFFFDull) result = ReportOverflow();
  if (result >= 0) {
    length = static_cast<YInt32>(byteCount / 2);
    buffer[length] = 0;
    result = YStringAdoptBufferW(buffer, length, ymmtDefault, phValue);
  }
  if (result < 0) {
    YMemoryFree(buffer);
    *phValue = nullptr;
    return result;
  }
  return Y_OK;
}

extern "C" YResult YEncodingEncodeString(YEncoding encoding, HYString hValue, void* pData, YSizeType dataSize,
                                         YSizeType* pDataUsed) noexcept {
  Y_CHECK_ARG_ENUM(IsValid(encoding), encoding);
  Y_CHECK_ARG_NULL(pDataUsed);
  if (YStringIsNullOrEmpty(hValue)) {
    *pDataUsed = 0;
    return Y_OK;
  }
  YInt32 length = 0;
  if (YStringHasBufferW(hValue)) {
    const YWChar* buffer = nullptr;
    YResult result = YStringGetBufferW(hValue, &length, &buffer);
    if (result < 0) return result;
    return YEncodingEncodeW(encoding, buffer, length, Y_FALSE, nullptr, pData, dataSize, pDataUsed);
  }
  const YAChar* buffer = nullptr;
  YResult result = YStringGetBufferA(hValue, &length, &buffer);
  if (result < 0) return result;
  return YEncodingEncodeA(encoding, buffer, length, Y_FALSE, nullptr, pData, dataSize, pDataUsed);
}
