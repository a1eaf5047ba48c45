// Tests of YEncoding: conversions checked byte for byte against the C
// library's iconv, strict UTF-8 and UTF-16 refusals, partial input and output
// (partial UTF-8 checked against Python's incremental decoder), byte-order
// marks, buffer-size bounds, the decode and encode forms, the string forms and
// the argument checks.
#include "core/text.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>
// The C library's iconv and Python's decoder (run through the shell) are the
// references; the Windows build has neither, so the comparisons with them run
// on POSIX only.
#if !defined(_WIN32)
#include <iconv.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

// Takes ints so that the tables can list plain hex literals and also pass loop variables such as
// lead or b1 without a cast at each use. Only the low eight bits of a value are kept. An empty
// list gives an empty vector, which the tables use for "no bytes".
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<YUInt8>(v));
  return out;
}

// The text form serves both failure messages and comparisons: two byte vectors are often compared
// through Hex so that a mismatch prints readable bytes. High nibble first, with a space only
// between bytes, so C3 A9 gives "C3 A9" and an empty vector gives "".
std::string Hex(const Bytes& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (YUInt8 b : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Code points as UTF-32LE bytes, packed by hand so that the source of every
// comparison is independent of the code under test.
Bytes Utf32Le(const std::u32string& text) {
  Bytes out;
  for (char32_t c : text) {
    // Lowest byte first: U+20AC becomes AC 20 00 00. The cast to one byte drops what is left above
    // the low eight bits after each shift. Nothing is checked here, so surrogates or values above
    // 10FFFF would be packed too.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<YUInt8>(static_cast<YUInt32>(c) >> (8 * i)));
  }
  return out;
}

#if !defined(_WIN32)
// The C library's conversion of a whole buffer; nullopt when it refuses it.
std::optional<Bytes> Iconv(const char* to, const char* from, const Bytes& in) {
  // The target encoding comes first in iconv_open, the source second, the same order as this
  // function's own parameters and the reverse of Convert's.
  iconv_t cd = iconv_open(to, from);
  // An encoding the C library does not know is reported as a test failure here. Returning nullopt
  // alone would look to the callers like a refusal of the data.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
    return std::nullopt;
  }
  // The largest growth among the encodings used here is one source byte to four, a single-byte
  // encoding into UTF-32. The 16 extra bytes keep the buffer non-empty when the source is empty.
  Bytes out(in.size() * 4 + 16);
  // iconv takes a pointer to a non-const char pointer because it moves the pointer along the
  // source. It does not write to the source bytes, so the const_cast leaves the caller's vector
  // unchanged.
  char* pIn = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
  size_t inLeft = in.size();
  char* pOut = reinterpret_cast<char*>(out.data());
  size_t outLeft = out.size();
  // iconv returns the number of characters it converted in a non-reversible way, or (size_t)-1 on
  // an error. Both are non-zero, so the one test below turns a substitution as well as a refusal
  // into nullopt. Closing the descriptor before that test releases it on both paths.
  size_t irreversible = iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
  iconv_close(cd);
  if (irreversible != 0 || inLeft != 0) return std::nullopt;
  // iconv lowered outLeft by what it wrote, so the difference is the length of the output. For
  // "abc" into UTF-32LE the buffer has 28 bytes, 16 are left over and 12 remain.
  out.resize(out.size() - outLeft);
  return out;
}
#endif

// What Convert saw. When result is negative the other members are still zero or empty and say
// nothing about the conversion.
struct Outcome {
  YResult result;
  Bytes bytes;
  YSizeType srcUsed;
  YBoolean completed;
};

// Converts a whole source: counts first with no destination, then converts
// into a buffer of exactly that size; both passes must agree.
Outcome Convert(YEncoding src, const Bytes& in, YEncoding dst) {
  // Value initialization zeroes every member, so an early return after a refusal hands back
  // defined values.
  Outcome o{};
  YSizeType srcUsed = 0;
  YSizeType count = 0;
  YBoolean completed = Y_FALSE;
  // The counting pass: a null destination of size 0 makes the converter report in count how many
  // bytes the output needs. The source is passed as complete, so a character cut off at its end is
  // refused here.
  o.result =
      YEncodingConvert(src, in.data(), in.size(), Y_FALSE, &srcUsed, dst, nullptr, 0, Y_FALSE, &count, &completed);
  // The converter's last error is left pending on this path. Callers that expect a refusal either
  // check it or clear it, or a later ExpectNoLastError would trip over it.
  if (o.result < 0) return o;
  o.bytes.resize(count);
  YSizeType written = 0;
  // The destination has exactly count bytes and partial output is not allowed, so a count that is
  // too low shows up as an error instead of as a silently shortened result.
  YResult second = YEncodingConvert(src, in.data(), in.size(), Y_FALSE, &o.srcUsed, dst, o.bytes.data(), count, Y_FALSE,
                                    &written, &o.completed);
  // The result of the second pass is not stored in the outcome; a failure of it is reported only
  // here. The comparisons below use EXPECT because an ASSERT macro needs a function that returns
  // void.
  Y_EXPECT_OK(second);
  EXPECT_EQ(count, written);
  EXPECT_EQ(srcUsed, o.srcUsed);
  return o;
}

// Ties an encoding value to the name under which iconv knows the same encoding, so that one loop
// can drive both converters.
struct EncodingRow {
  YEncoding encoding;
  const char* iconvName;
};

// Every convertible encoding with the C library's name for it.
constexpr EncodingRow kEncodings[] = {
    {yeDefault, "CP1252"},    // Default
    {yeUtf8, "UTF-8"},        // Utf8
    {yeAscii, "ASCII"},       // Ascii
    {yeUtf16BE, "UTF-16BE"},  // Utf16BE
    {yeUtf16LE, "UTF-16LE"},  // Utf16LE
    {yeUtf32BE, "UTF-32BE"},  // Utf32BE
    {yeUtf32LE, "UTF-32LE"},  // Utf32LE
};
// A new row must be added to the count on purpose. yeUtf7 stays out because the converter answers
// it with Y_E_NOT_IMPLEMENTED, which Utf7IsNeverConverted checks.
static_assert(sizeof(kEncodings) / sizeof(kEncodings[0]) == 7, "every encoding but Utf7");

// Texts that every pair of encodings is checked on.
const std::u32string kTexts[] = {
    U"",                                                                 // empty
    U"Hello, world!",                                                    // ASCII
    U"caf\u00E9 na\u00EFve \u00A0\u00FF",                                // Latin-1 range
    U"\u20AC\u0160\u0178\u201A\u2122\u0152\u017E",                       // Windows-1252 bytes 80 to 9F
    std::u32string(U"a\0b", 3),                                          // embedded NUL
    U"\u0100\u4E2D\u6587\uFFFD\uFFFF",                                   // BMP beyond Windows-1252
    U"\U0001F600\U00010000\U0010FFFF",                                   // supplementary planes
    U"x\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF",  // UTF-8 length boundaries
    U"\uFEFF\uFFFE BOM",                                                 // byte-order mark characters
    U"\u00E9\u00E9\u00E9",                                               // worst case of 2 UTF-8 bytes per char
    U"\uFFFF\uFFFF\uFFFF",                                               // worst case of 3 UTF-8 bytes per unit
};

#if !defined(_WIN32)
// Works in two steps for each text. The hand-packed UTF-32LE is first encoded into each source
// encoding by both converters, then iconv's bytes, not ours, are converted on to every
// destination. An error in our encoder therefore cannot hide a matching error in the decoder.
TEST(EncodingConvert, MatchesIconvForEveryPairOfEncodings) {
  for (const std::u32string& text : kTexts) {
    const Bytes utf32 = Utf32Le(text);
    for (const EncodingRow& src : kEncodings) {
      std::optional<Bytes> srcBytes = Iconv(src.iconvName, "UTF-32LE", utf32);
      // The source encoding cannot hold the text: our encoder refuses it too.
      Outcome fromUtf32 = Convert(yeUtf32LE, utf32, src.encoding);
      // A refusal is an expected outcome for the narrow encodings, such as U+4E2D into ASCII. The
      // pending error has to be cleared because the end of the test requires that none is left.
      if (!srcBytes) {
        EXPECT_LT(fromUtf32.result, 0) << src.iconvName << " text " << Hex(utf32);
        ycore::ErrorClearLast();
        continue;
      }
      Y_ASSERT_OK(fromUtf32.result) << src.iconvName << " text " << Hex(utf32);
      EXPECT_EQ(Hex(*srcBytes), Hex(fromUtf32.bytes)) << src.iconvName;
      // The destinations include the source encoding itself, so converting an encoding to itself
      // is compared as well.
      for (const EncodingRow& dst : kEncodings) {
        std::optional<Bytes> expected = Iconv(dst.iconvName, src.iconvName, *srcBytes);
        Outcome o = Convert(src.encoding, *srcBytes, dst.encoding);
        SCOPED_TRACE(std::string(src.iconvName) + " to " + dst.iconvName + ", source " + Hex(*srcBytes));
        // The source bytes are valid here, so a refusal by iconv means the destination cannot hold
        // the text. Our converter must then refuse it too, with whatever code; the codes are
        // checked in UnmappableCharactersAreErrors.
        if (!expected) {
          EXPECT_LT(o.result, 0);
          ycore::ErrorClearLast();
          continue;
        }
        Y_ASSERT_OK(o.result);
        EXPECT_EQ(Hex(*expected), Hex(o.bytes));
        // Success alone is not enough: the whole source must have been consumed and the conversion
        // marked as complete.
        EXPECT_EQ(srcBytes->size(), o.srcUsed);
        EXPECT_EQ(Y_TRUE, o.completed);
      }
    }
  }
  // Refusals were cleared one by one above, so an error still pending here was left behind by a
  // call that reported success.
  ytest::ExpectNoLastError();
}

// Converts the whole repertoire as one text, in both directions: 1,114,112 code points less the
// 2,048 surrogates leaves 1,112,064 characters, or 4,448,256 bytes of UTF-32.
TEST(EncodingConvert, EveryUnicodeScalarValueMatchesIconv) {
  std::u32string all;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogate code points are not characters. A single one would make both converters refuse the
    // entire buffer.
    if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
  }
  const Bytes utf32 = Utf32Le(all);
  for (const EncodingRow& row : kEncodings) {
    // These two hold only a small part of the repertoire, so the text as a whole cannot be encoded
    // in them. Windows-1252 gets its own exhaustive tests below.
    if (row.encoding == yeDefault || row.encoding == yeAscii) continue;
    SCOPED_TRACE(row.iconvName);
    std::optional<Bytes> expected = Iconv(row.iconvName, "UTF-32LE", utf32);
    ASSERT_TRUE(expected.has_value());
    Outcome encoded = Convert(yeUtf32LE, utf32, row.encoding);
    Y_ASSERT_OK(encoded.result);
    // Compared as a plain truth value instead of through Hex, because a mismatch would otherwise
    // print megabytes of text. A failure names the encoding through the trace but not the
    // position.
    EXPECT_TRUE(*expected == encoded.bytes);
    Outcome decoded = Convert(row.encoding, *expected, yeUtf32LE);
    Y_ASSERT_OK(decoded.result);
    EXPECT_TRUE(utf32 == decoded.bytes);
  }
}

// iconv refuses these bytes while the converter maps each to the code point of the same value, so
// the tests that use iconv as reference must treat them apart.
constexpr int kCp1252Undefined[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
static_assert(sizeof(kCp1252Undefined) / sizeof(kCp1252Undefined[0]) == 5, "five undefined bytes");

bool IsCp1252Undefined(int b) {
  for (int u : kCp1252Undefined) {
    if (u == b) return true;
  }
  return false;
}

// Decodes each byte alone and compares with iconv. Byte 80, for example, must give U+20AC, packed
// as AC 20 00 00, while byte 81 must give U+0081.
TEST(EncodingDefault, EveryByteDecodesAsWindows1252) {
  // The counter is an int because a byte-sized one could never reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) {
    Bytes in = B({b});
    Outcome o = Convert(yeDefault, in, yeUtf32LE);
    Y_ASSERT_OK(o.result) << b;
    // The C library refuses the five undefined bytes; they stand for the C1
    // control of the same value.
    Bytes expected = IsCp1252Undefined(b) ? Utf32Le(std::u32string(1, static_cast<char32_t>(b)))
                                          : Iconv("UTF-32LE", "CP1252", in).value_or(Bytes());
    // If iconv refused a byte outside the undefined five, value_or would supply an empty vector
    // and this comparison would fail, since a decoded byte gives four bytes of UTF-32.
    EXPECT_EQ(Hex(expected), Hex(o.bytes)) << "byte " << b;
  }
  ytest::ExpectNoLastError();
}

// The reverse direction: tries every character of the Basic Multilingual Plane, so that a best-fit
// or otherwise surplus mapping is found as well as a lacking one.
TEST(EncodingDefault, EncodesExactlyTheCharactersOfWindows1252) {
  // One descriptor serves the whole loop of more than 63,000 characters. Going through Iconv would
  // open and close one for each of them.
  iconv_t cd = iconv_open("CP1252", "UTF-32LE");
  ASSERT_NE(reinterpret_cast<iconv_t>(-1), cd);
  int mapped = 0;
  for (YUInt32 c = 0; c <= 0xFFFF; ++c) {
    // Surrogates are not characters, and the converter refuses them in UTF-32 before the code page
    // matters.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    Bytes in = Utf32Le(std::u32string(1, static_cast<char32_t>(c)));
    std::optional<Bytes> expected;
    // For the five undefined bytes the expected result is written by hand: U+0081 must encode to
    // byte 81, the inverse of what EveryByteDecodesAsWindows1252 requires.
    if (c >= 0x80 && c <= 0x9F && IsCp1252Undefined(static_cast<int>(c))) {
      expected = B({static_cast<int>(c)});
    } else {
      char buffer[8];
      char* pIn = reinterpret_cast<char*>(in.data());
      size_t inLeft = in.size();
      char* pOut = buffer;
      size_t outLeft = sizeof(buffer);
      size_t r = iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
      // iconv moved pOut past the last byte it wrote, so the range from buffer to pOut is the
      // encoded character. When the character is refused, expected stays empty and the converter
      // must refuse it as well.
      if (r == 0 && inLeft == 0) expected = Bytes(buffer, pOut);
      // A call with null buffers puts the descriptor back into its initial state, so a refused
      // character cannot influence the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    Outcome o = Convert(yeUtf32LE, in, yeDefault);
    if (expected) {
      ++mapped;
      Y_ASSERT_OK(o.result) << std::hex << c;
      EXPECT_EQ(Hex(*expected), Hex(o.bytes)) << std::hex << c;
    } else {
      // Any negative result will do here. The pending error is cleared so that it does not carry
      // over to the next character.
      ASSERT_LT(o.result, 0) << std::hex << c;
      ycore::ErrorClearLast();
    }
  }
  iconv_close(cd);
  // A single-byte code page can hold at most 256 characters. The total is reached with 251
  // characters confirmed by iconv and the five undefined bytes, which shows that no byte is out of
  // reach for the encoder.
  EXPECT_EQ(256, mapped);
}
#endif

// The refusal differs with the character and the target. A character of the Basic Multilingual
// Plane that the code page lacks gives a Win32 error with an external code, one beyond that plane
// gives a format error, and ASCII gives a format error with a message of its own.
TEST(EncodingDefault, UnmappableCharactersAreErrors) {
  // No best-fit substitution: U+0100 has no byte in the code page.
  Outcome o = Convert(yeUtf16LE, B({0x00, 0x01}), yeDefault);
  EXPECT_EQ(Y_E_WIN32_ERROR, o.result);
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  EXPECT_EQ(1113, last.externalError);
  ycore::ErrorClearLast();
  // F0 9F 98 80 is U+1F600, which takes two UTF-16 units, so it is refused for its size before any
  // lookup in the code page could succeed.
  o = Convert(yeUtf8, B({0xF0, 0x9F, 0x98, 0x80}), yeDefault);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, o.result);
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Unicode character is beyond wchar_t limit", nullptr);
  o = Convert(yeUtf8, B({0xC3, 0xA9}), yeAscii);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, o.result);
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Unicode character is beyond ASCII limits", nullptr);
  // The counterpart to the refusals: the same two bytes that ASCII rejects are U+00E9, which the
  // code page holds as byte E9.
  o = Convert(yeUtf8, B({0xC3, 0xA9}), yeDefault);
  EXPECT_EQ(Hex(B({0xE9})), Hex(o.bytes));
}

// One invalid sequence, the exact message the converter must give for it and the name under which
// iconv must reject the same bytes.
struct RefusalCase {
  YEncoding encoding;
  Bytes bytes;
  const char16_t* message;
  const char* iconvName;  // the C library's name when it must refuse the bytes too
};

// The messages follow the length announced by the lead byte, not the nature of the fault: an
// overlong form, a surrogate and a bad continuation byte behind a three-byte lead all give the
// three-byte message. Bytes that cannot lead a sequence, such as 80 or F8, give the general one.
TEST(EncodingConvert, RefusesInvalidData) {
  const RefusalCase cases[] = {
      {yeUtf8, B({0xC0, 0xAF}), u"Invalid two-byte UTF-8 sequence", "UTF-8"},          // overlong '/'
      {yeUtf8, B({0xC1, 0xBF}), u"Invalid two-byte UTF-8 sequence", "UTF-8"},          // overlong U+007F
      {yeUtf8, B({0xC3, 0x41}), u"Invalid two-byte UTF-8 sequence", "UTF-8"},          // bad second byte
      {yeUtf8, B({0xE0, 0x80, 0xAF}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},  // overlong '/'
      {yeUtf8, B({0xE0, 0x9F, 0xBF}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},  // overlong U+07FF
      {yeUtf8, B({0xED, 0xA0, 0x80}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},  // surrogate D800
      {yeUtf8, B({0xED, 0xBF, 0xBF}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},  // surrogate DFFF
      {yeUtf8, B({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},  // CESU-8
      {yeUtf8, B({0xE2, 0x41, 0xAC}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},             // bad second byte
      {yeUtf8, B({0xE2, 0x82, 0x41}), u"Invalid three-byte UTF-8 sequence", "UTF-8"},             // bad third byte
      {yeUtf8, B({0xF0, 0x80, 0x80, 0xAF}), u"Invalid four-byte UTF-8 sequence", "UTF-8"},        // overlong '/'
      {yeUtf8, B({0xF0, 0x8F, 0xBF, 0xBF}), u"Invalid four-byte UTF-8 sequence", "UTF-8"},        // overlong U+FFFF
      {yeUtf8, B({0xF4, 0x90, 0x80, 0x80}), u"Invalid four-byte UTF-8 sequence", "UTF-8"},        // U+110000
      {yeUtf8, B({0xF7, 0xBF, 0xBF, 0xBF}), u"Invalid four-byte UTF-8 sequence", "UTF-8"},        // U+1FFFFF
      {yeUtf8, B({0xF0, 0x9F, 0x98, 0x41}), u"Invalid four-byte UTF-8 sequence", "UTF-8"},        // bad fourth byte
      {yeUtf8, B({0x80}), u"Invalid UTF-8 sequence", "UTF-8"},                                    // lone continuation
      {yeUtf8, B({0xBF}), u"Invalid UTF-8 sequence", "UTF-8"},                                    // lone continuation
      {yeUtf8, B({0xF8, 0x88, 0x80, 0x80, 0x80}), u"Invalid UTF-8 sequence", "UTF-8"},            // five-byte form
      {yeUtf8, B({0xFE}), u"Invalid UTF-8 sequence", "UTF-8"},                                    // FE
      {yeUtf8, B({0xFF}), u"Invalid UTF-8 sequence", "UTF-8"},                                    // FF
      {yeAscii, B({0x80}), u"Invalid ASCII char", "ASCII"},                                       // high bit
      {yeUtf16LE, B({0x00, 0xDC}), u"Invalid UTF-16 LE char", "UTF-16LE"},                        // lone low
      {yeUtf16BE, B({0xDF, 0xFF}), u"Invalid UTF-16 BE char", "UTF-16BE"},                        // lone low
      {yeUtf16LE, B({0x3D, 0xD8, 0x41, 0x00}), u"Invalid UTF-16 LE surrogate pair", "UTF-16LE"},  // lone high
      {yeUtf16LE, B({0x3D, 0xD8, 0x3D, 0xD8}), u"Invalid UTF-16 LE surrogate pair", "UTF-16LE"},  // two highs
      {yeUtf16BE, B({0xD8, 0x3D, 0x00, 0x41}), u"Invalid UTF-16 BE surrogate pair", "UTF-16BE"},  // lone high
      {yeUtf32LE, B({0x00, 0x00, 0x11, 0x00}), u"Invalid UTF-32 LE char", "UTF-32LE"},            // U+110000
      {yeUtf32LE, B({0xFF, 0xFF, 0xFF, 0xFF}), u"Invalid UTF-32 LE char", "UTF-32LE"},            // FFFFFFFF
      {yeUtf32LE, B({0x00, 0xD8, 0x00, 0x00}), u"Invalid UTF-32 LE char", "UTF-32LE"},            // surrogate
      {yeUtf32BE, B({0x00, 0x11, 0x00, 0x00}), u"Invalid UTF-32 BE char", "UTF-32BE"},            // U+110000
      {yeUtf32BE, B({0x00, 0x00, 0xDF, 0xFF}), u"Invalid UTF-32 BE char", "UTF-32BE"},            // surrogate
  };
  // Each case runs with partial input and partial output both allowed, to show that leniency about
  // cut-off data does not extend to data that is wrong.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
#if !defined(_WIN32)
    // Checks the table itself: a row that iconv accepts would not be invalid data at all.
    EXPECT_FALSE(Iconv("UTF-32LE", c.iconvName, c.bytes).has_value());
#endif
    // A valid character in front is converted before the refusal; the
    // out-parameters stay untouched.
    Bytes in = c.encoding == yeUtf16LE   ? B({0x41, 0x00})
               : c.encoding == yeUtf16BE ? B({0x00, 0x41})
               : c.encoding == yeUtf32LE ? B({0x41, 0, 0, 0})
               : c.encoding == yeUtf32BE ? B({0, 0, 0, 0x41})
                                         : B({0x41});
    in.insert(in.end(), c.bytes.begin(), c.bytes.end());
    YUInt8 out[64] = {};
    // 77 is a value the call could not produce here, as the sources are far shorter and YBoolean
    // is 0 or 1 on success. Finding it unchanged shows that the failed call stored nothing.
    YSizeType srcUsed = 77;
    YSizeType dstUsed = 77;
    YBoolean completed = 77;
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingConvert(c.encoding, in.data(), in.size(), Y_TRUE, &srcUsed, yeUtf8, out,
                                                    sizeof(out), Y_TRUE, &dstUsed, &completed));
    ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
    EXPECT_EQ(77u, srcUsed);
    EXPECT_EQ(77u, dstUsed);
    EXPECT_EQ(77, completed);
    // The output buffer is not covered by that promise: the A converted before the refusal has
    // already been written. A caller must not take the buffer's content as unchanged after an
    // error.
    EXPECT_EQ(0x41, out[0]);
  }
}

// A source whose last character is cut off. usedWhenPartial counts the bytes of the whole
// characters in front of the cut; message is the one given when the same bytes are declared
// complete.
struct PartialCase {
  YEncoding encoding;
  Bytes bytes;
  YSizeType usedWhenPartial;
  const char16_t* message;
};

// Runs each source twice, once with more input announced and once as complete. The first run must
// stop before the cut character and succeed, the second must refuse it.
TEST(EncodingConvert, SourceEndingInsideACharacter) {
  const PartialCase cases[] = {
      {yeUtf8, B({0x41, 0xC3}), 1, u"Missing two-byte UTF-8 sequence bytes"},                  // 2 of 2 missing 1
      {yeUtf8, B({0x41, 0xE2, 0x82}), 1, u"Missing three-byte UTF-8 sequence bytes"},          // euro cut
      {yeUtf8, B({0xE2}), 0, u"Missing three-byte UTF-8 sequence bytes"},                      // lead only
      {yeUtf8, B({0xF0, 0x9F, 0x98}), 0, u"Missing four-byte UTF-8 sequence bytes"},           // U+1F600 cut
      {yeUtf8, B({0x41, 0x42, 0xF4}), 2, u"Missing four-byte UTF-8 sequence bytes"},           // lead only
      {yeUtf16LE, B({0x41, 0x00, 0x3D, 0xD8}), 2, u"Missing UTF-16 LE surrogate pair bytes"},  // high only
      {yeUtf16LE, B({0x3D, 0xD8, 0x00}), 0, u"Missing UTF-16 LE surrogate pair bytes"},        // low cut
      {yeUtf16BE, B({0xD8, 0x3D}), 0, u"Missing UTF-16 BE surrogate pair bytes"},              // high only
      {yeUtf16LE, B({0x41}), 0, u"Missing UTF-16 LE char bytes"},                              // odd byte
      {yeUtf16BE, B({0x00, 0x41, 0x00}), 2, u"Missing UTF-16 BE char bytes"},                  // odd byte
      {yeUtf32LE, B({0x41, 0, 0, 0, 0x00, 0xF6, 0x01}), 4, u"Missing UTF-32 LE char bytes"},   // 3 of 4
      {yeUtf32BE, B({0x00, 0x01}), 0, u"Missing UTF-32 BE char bytes"},                        // 2 of 4
  };
  for (const PartialCase& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    YSizeType srcUsed = 0;
    YSizeType dstUsed = 0;
    YBoolean completed = Y_TRUE;
    // Partial input is allowed and there is no destination, so this also shows that counting stops
    // at the same place as a conversion would. completed starts as true to make sure that the call
    // clears it.
    Y_ASSERT_OK(YEncodingConvert(c.encoding, c.bytes.data(), c.bytes.size(), Y_TRUE, &srcUsed, yeUtf16LE, nullptr,
                                     0, Y_FALSE, &dstUsed, &completed));
    EXPECT_EQ(c.usedWhenPartial, srcUsed);
    // Works out the expected UTF-16 size from the bytes used. In the UTF-8 rows the characters in
    // front are ASCII, so each used byte makes one unit: 41 42 F4 uses 2 and gives 4 bytes. In the
    // other rows a non-zero count stands for one character, so UTF-32 with 4 bytes used gives 2
    // bytes.
    EXPECT_EQ(c.usedWhenPartial == 0 ? 0u : 2u * (c.encoding == yeUtf8 ? c.usedWhenPartial : 1), dstUsed);
    EXPECT_EQ(Y_FALSE, completed);
    // The first run stored a real count, so the marker has to be set again before the refusal can
    // be shown to leave it alone.
    srcUsed = 77;
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingConvert(c.encoding, c.bytes.data(), c.bytes.size(), Y_FALSE, &srcUsed,
                                                    yeUtf16LE, nullptr, 0, Y_FALSE, &dstUsed, &completed));
    ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
    EXPECT_EQ(77u, srcUsed);
  }
}

// A source that ends inside a UTF-8 sequence waits for more bytes only while
// the bytes present can still complete a character.  A sequence that never
// can is refused at once, with the code and message that whole input gets.
struct Utf8PrefixCase {
  Bytes bytes;
  bool waits;              // partial input waits for more bytes; otherwise it is refused
  // Read only in rows that wait; refused rows hold 0 here and in units, and the test checks
  // instead that the out-parameters were not touched.
  YSizeType used;          // bytes consumed while waiting
  YSizeType units;         // UTF-16 units produced while waiting
  const char16_t* message; // of the refusal: partial input's when refused, whole input's always
};

// Separates two kinds of cut-off input under partial mode: a beginning that some further byte
// could complete, which waits, and one that no byte can complete, which is refused even though
// more input was announced.
TEST(EncodingConvert, PartialUtf8RefusesSequencesThatCannotComplete) {
  const char16_t* const kMissing2 = u"Missing two-byte UTF-8 sequence bytes";
  const char16_t* const kMissing3 = u"Missing three-byte UTF-8 sequence bytes";
  const char16_t* const kMissing4 = u"Missing four-byte UTF-8 sequence bytes";
  // The wording depends on how many bytes are present. E0 41 has two of the three bytes its lead
  // announces, so it is reported as missing bytes although the 41 is already wrong; C3 41 has its
  // full length and is reported as invalid. Both sides of each boundary appear: E0 9F is refused
  // and E0 A0 waits, F4 90 is refused and F4 8F waits.
  const Utf8PrefixCase cases[] = {
      {B({0x41, 0xE0, 0x41}), false, 0, 0, kMissing3},                               // letter after E0
      {B({0x41, 0x42, 0xF0, 0x41, 0x42}), false, 0, 0, kMissing4},                   // letters after F0
      {B({0xE2, 0x41}), false, 0, 0, kMissing3},                                     // letter after E2
      {B({0xF0, 0x9F, 0xC3}), false, 0, 0, kMissing4},                               // lead as third byte
      {B({0xE0, 0x80}), false, 0, 0, kMissing3},                                     // overlong
      {B({0xE0, 0x9F}), false, 0, 0, kMissing3},                                     // overlong
      {B({0xED, 0xA0}), false, 0, 0, kMissing3},                                     // surrogate
      {B({0xF0, 0x80}), false, 0, 0, kMissing4},                                     // overlong
      {B({0xF0, 0x8F, 0xBF}), false, 0, 0, kMissing4},                               // overlong
      {B({0xF4, 0x90}), false, 0, 0, kMissing4},                                     // above U+10FFFF
      {B({0x41, 0xC0}), false, 0, 0, kMissing2},                                     // C0 starts nothing
      {B({0xC1}), false, 0, 0, kMissing2},                                           // C1 starts nothing
      {B({0xF5}), false, 0, 0, kMissing4},                                           // above U+10FFFF
      {B({0xF7, 0xBF}), false, 0, 0, kMissing4},                                     // above U+10FFFF
      {B({0xC3, 0x41}), false, 0, 0, u"Invalid two-byte UTF-8 sequence"},            // whole sequence
      {B({0xED, 0xBF, 0x80}), false, 0, 0, u"Invalid three-byte UTF-8 sequence"},    // whole surrogate
      {B({0x41, 0xF8}), false, 0, 0, u"Invalid UTF-8 sequence"},                     // five-byte form
      {B({0x41, 0xC2}), true, 1, 1, kMissing2},                                      // lowest two-byte lead
      {B({0xDF}), true, 0, 0, kMissing2},                                            // highest two-byte lead
      {B({0xE0, 0xA0}), true, 0, 0, kMissing3},                                      // lowest E0 second byte
      {B({0xED, 0x9F}), true, 0, 0, kMissing3},                                      // highest ED second byte
      {B({0xEF, 0xBF}), true, 0, 0, kMissing3},                                      // U+FFFF cut
      {B({0xF0, 0x90, 0x80}), true, 0, 0, kMissing4},                                // U+10000 cut
      {B({0xF4, 0x8F, 0xBF}), true, 0, 0, kMissing4},                                // U+10FFFF cut
      {B({0xC2, 0x80, 0xF1, 0x80}), true, 2, 1, kMissing4},                          // after a character
  };
  for (const Utf8PrefixCase& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    YUInt8 out[16] = {};
    YSizeType srcUsed = 77;
    YSizeType dstUsed = 77;
    YBoolean completed = 77;
    YResult partial = YEncodingConvert(yeUtf8, c.bytes.data(), c.bytes.size(), Y_TRUE, &srcUsed, yeUtf16LE, out,
                                       sizeof(out), Y_FALSE, &dstUsed, &completed);
    // In a waiting row the characters before the cut must already be delivered. C2 80 F1 80 uses 2
    // bytes and gives one unit, so dstUsed is 2, while F1 80 stays with the caller.
    if (c.waits) {
      Y_ASSERT_OK(partial);
      EXPECT_EQ(c.used, srcUsed);
      EXPECT_EQ(2 * c.units, dstUsed);
      EXPECT_EQ(Y_FALSE, completed);
    } else {
      EXPECT_EQ(Y_E_ARGUMENT_FORMAT, partial);
      ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
      EXPECT_EQ(77u, srcUsed);
      EXPECT_EQ(77u, dstUsed);
      EXPECT_EQ(77, completed);
    }
    // The same bytes declared as complete: every row fails now, the waiting ones included, and the
    // refused ones with the same message as before.
    EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingConvert(yeUtf8, c.bytes.data(), c.bytes.size(), Y_FALSE, &srcUsed,
                                                    yeUtf16LE, out, sizeof(out), Y_FALSE, &dstUsed, &completed));
    ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, c.message, nullptr);
  }
}

// Python's strict incremental UTF-8 decoder is the reference for partial
// input: over every two-byte prefix and the three- and four-byte prefixes of
// lead bytes C2 to F4 followed by bytes at the edges of the ranges RFC 3629
// allows, the converter must refuse exactly where it refuses (at the same
// sequence) and wait exactly where it waits, after the same characters.  The
// one deliberate difference is a cut-off surrogate (see StrictVerdict).
// python3 is run through the POSIX shell; the Windows build skips the
// comparison.
#if !defined(_WIN32)

// The verdict of partial input as one line: "refused at N" with N the offset
// of the refused sequence, or "used N:" and the code points in hex.
std::string PartialVerdict(const Bytes& in) {
  // A source byte yields at most one code point, which takes four bytes in UTF-32, so the buffer
  // cannot be too small and a failure can only come from the source.
  std::vector<YUInt8> out(4 * in.size() + 4);
  YSizeType srcUsed = 0;
  YSizeType dstUsed = 0;
  YBoolean completed = Y_FALSE;
  YResult result = YEncodingConvert(yeUtf8, in.data(), in.size(), Y_TRUE, &srcUsed, yeUtf32LE, out.data(), out.size(),
                                    Y_FALSE, &dstUsed, &completed);
  char line[96];
  if (Y_FAILED(result)) {
    ycore::ErrorClearLast();
    // Any other code becomes a line that Python's script cannot print, so it always shows as a
    // mismatch.
    if (result != Y_E_ARGUMENT_FORMAT) return "failed with " + std::to_string(result);
    // The converter reports no offset; the refused sequence starts after the
    // longest front part that converts whole.
    YSizeType at = 0;
    // Tries every shorter front part and keeps the longest that is consumed whole. Partial input
    // is allowed, so a front part that ends inside a sequence also succeeds; the test that srcUsed
    // equals k leaves it out. For C2 80 41 F5 the lengths 2 and 3 qualify and the verdict is
    // "refused at 3".
    for (YSizeType k = 1; k < in.size(); ++k) {
      if (Y_SUCCEEDED(YEncodingConvert(yeUtf8, in.data(), k, Y_TRUE, &srcUsed, yeUtf32LE, out.data(), out.size(),
                                       Y_FALSE, &dstUsed, &completed)) &&
          srcUsed == k) {
        at = k;
      }
      // Front parts that reach past the refused sequence fail as well, and their errors must not
      // stay pending for the calls that follow.
      ycore::ErrorClearLast();
    }
    std::snprintf(line, sizeof line, "refused at %zu", static_cast<size_t>(at));
    return line;
  }
  std::snprintf(line, sizeof line, "used %zu:", static_cast<size_t>(srcUsed));
  std::string verdict = line;
  // Puts each UTF-32LE group back together and prints it in upper-case hex without leading zeros,
  // the form of Python's " %X": AC 20 00 00 gives " 20AC". The lines are compared as text, so both
  // sides must keep the same format.
  for (YSizeType i = 0; i + 4 <= dstUsed; i += 4) {
    // The top byte is widened to unsigned before the shift, because shifting a promoted int by 24
    // could run into its sign bit.
    YUInt32 c = out[i] | (out[i + 1] << 8) | (out[i + 2] << 16) | (static_cast<YUInt32>(out[i + 3]) << 24);
    std::snprintf(line, sizeof line, " %X", static_cast<unsigned>(c));
    verdict += line;
  }
  return verdict;
}

std::vector<Bytes> PrefixesToCompare() {
  // Edges of the continuation ranges, and lead bytes of each kind for the
  // bytes after a completed character.
  const YUInt8 kEdges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                           0xC0, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
  // Gives 32,768 two-byte prefixes, then 14,739 of three bytes and 250,563 of four, from 51 lead
  // bytes and 17 edge values. Trying all byte values in every position would take billions.
  std::vector<Bytes> prefixes;
  // Begins at 80 so that lone continuation bytes and bytes that start nothing are covered too. The
  // counters are ints because a byte variable would wrap at FF and never end the loop.
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) prefixes.push_back(B({lead, second}));
  }
  // Only C2 to F4 can start a multi-byte sequence. Other high bytes are refused at the first byte,
  // which the two-byte prefixes above already show.
  for (int lead = 0xC2; lead <= 0xF4; ++lead) {
    for (YUInt8 b1 : kEdges) {
      for (YUInt8 b2 : kEdges) {
        // With two-byte leads the later bytes belong to following characters, so these prefixes
        // also test a refusal or a wait after a completed character: C2 80 E2 uses two bytes and
        // waits on the E2.
        prefixes.push_back(B({lead, b1, b2}));
        for (YUInt8 b3 : kEdges) prefixes.push_back(B({lead, b1, b2, b3}));
      }
    }
  }
  return prefixes;
}

// Reads hex lines on standard input and prints one verdict line for each in
// the form of PartialVerdict.  No single quote: it is passed to the shell in
// single quotes.
constexpr const char kPythonVerdicts[] =
    "import codecs, sys\n"
    "for line in sys.stdin:\n"
    "    data = bytes.fromhex(line)\n"
    "    decoder = codecs.getincrementaldecoder(\"utf-8\")(\"strict\")\n"
    "    try:\n"
    "        text = decoder.decode(data, final=False)\n"
    "    except UnicodeDecodeError as e:\n"
    "        print(\"refused at %d\" % e.start)\n"
    "        continue\n"
    "    used = len(data) - len(decoder.getstate()[0])\n"
    "    print(\"used %d:\" % used + \"\".join(\" %X\" % ord(c) for c in text))\n";

// The lines python3 prints for the input; nullopt when it cannot be run.
std::optional<std::vector<std::string>> RunPython(const std::string& input) {
  const char* kPython = "/usr/bin/python3";
  // Opening the interpreter for reading serves as a test that it exists. Without it the caller
  // skips the comparison instead of failing.
  if (std::FILE* probe = std::fopen(kPython, "rb")) {
    std::fclose(probe);
  } else {
    return std::nullopt;
  }
  // TMPDIR is taken only when it is an absolute path; otherwise /tmp is used. The input goes
  // through a file because popen opens a pipe in one direction only, and that one carries Python's
  // output.
  const char* szDirectory = std::getenv("TMPDIR");
  std::string inputPath = std::string(szDirectory != nullptr && szDirectory[0] == '/' ? szDirectory : "/tmp") +
                          "/ybio-utf8-XXXXXX";
  // mkstemp replaces the six X characters in place, hence the writable data(), and creates and
  // opens the file in one step. From here on each way out has to remove the file.
  int fd = mkstemp(inputPath.data());
  if (fd < 0) return std::nullopt;
  std::FILE* file = fdopen(fd, "wb");
  bool written = file != nullptr && std::fwrite(input.data(), 1, input.size(), file) == input.size();
  // When fdopen succeeded, fclose also closes the descriptor; when it failed, the descriptor has
  // to be closed directly. A failing fclose counts as a failed write, since buffered data may
  // reach the disk only then.
  if (file != nullptr ? std::fclose(file) != 0 : close(fd) != 0) written = false;
  if (!written) {
    std::remove(inputPath.c_str());
    return std::nullopt;
  }
  // The option -I runs Python isolated from its environment variables and the user's own packages,
  // so local settings cannot change the decoder. The script stands in single quotes and may not
  // contain one itself.
  std::string command = std::string(kPython) + " -I -c '" + kPythonVerdicts + "' < " + inputPath;
  std::FILE* pipe = popen(command.c_str(), "r");
  std::vector<std::string> lines;
  if (pipe != nullptr) {
    char buffer[256];
    // fgets stops at a line end or a full buffer. A verdict for at most four bytes is far shorter
    // than 256 characters, so each read yields one whole line.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      std::string line(buffer);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      lines.push_back(line);
    }
  }
  // pclose waits for the command and returns its exit status; a pipe that never opened counts as a
  // failure. The input file may be removed only after this, as the shell and Python could still be
  // reading it.
  int status = pipe != nullptr ? pclose(pipe) : -1;
  std::remove(inputPath.c_str());
  // Lines from a run that ended with an error are dropped, since the output could be incomplete.
  if (status != 0) return std::nullopt;
  return lines;
}

// Python's verdict under strict rules.  Python waits on ED followed by A0 to
// BF at the end of its input, a surrogate cut off, so that its surrogatepass
// handler can see the whole sequence; strictly it can never complete, and the
// converter refuses it at once, as it refuses E0 80 or F4 90.
std::string StrictVerdict(const Bytes& prefix, const std::string& python) {
  size_t used = 0;
  // A "refused at" line does not match the format and passes through unchanged, as does a wait
  // with any number of left-over bytes other than two. This also makes sure that both indexes on
  // the next line lie inside the prefix.
  if (std::sscanf(python.c_str(), "used %zu:", &used) != 1 || prefix.size() != used + 2) return python;
  if (prefix[used] != 0xED || prefix[used + 1] < 0xA0 || prefix[used + 1] > 0xBF) return python;
  // For ED A0 Python says "used 0:" and the result is "refused at 0"; for C2 80 ED A0 it says
  // "used 2: 80" and the result is "refused at 2".
  return "refused at " + std::to_string(used);
}
#endif

// Sends all prefixes to Python in a single run, as starting the interpreter for each of almost
// 300,000 prefixes would take far too long. The answers come back in order, so a prefix and its
// verdict share an index.
TEST(EncodingConvert, PartialUtf8MatchesPythonsIncrementalDecoder) {
#if defined(_WIN32)
  GTEST_SKIP() << "python3 cannot be run in the Windows build";
#else
  const std::vector<Bytes> prefixes = PrefixesToCompare();
  std::string input;
  for (const Bytes& prefix : prefixes) {
    // One line per prefix without spaces, so E2 82 is sent as E282.
    for (char c : Hex(prefix)) {
      if (c != ' ') input.push_back(c);
    }
    input.push_back('\n');
  }
  std::optional<std::vector<std::string>> python = RunPython(input);
  if (!python.has_value()) GTEST_SKIP() << "/usr/bin/python3 cannot be run";
  // The loop below indexes both lists with the same counter, so a lost or extra line must stop the
  // test here instead of pairing verdicts with the wrong prefixes.
  ASSERT_EQ(prefixes.size(), python->size());
  int mismatches = 0;
  // Stops after 20 mismatches: a single wrong rule in the decoder would otherwise produce
  // thousands of nearly equal reports.
  for (size_t i = 0; i < prefixes.size() && mismatches < 20; ++i) {
    std::string verdict = PartialVerdict(prefixes[i]);
    std::string expected = StrictVerdict(prefixes[i], (*python)[i]);
    if (verdict != expected) {
      // Prints Python's own line, not the adjusted one. For a cut-off surrogate the report can
      // therefore show "used 0:" although "refused at 0" was expected.
      ADD_FAILURE() << Hex(prefixes[i]) << ": library " << verdict << ", python " << (*python)[i];
      ++mismatches;
    }
  }
#endif
}

// Feeds the source in chunks of every size from 1 to 9 bytes, passing the
// unconsumed bytes again with the next chunk, and in destinations of 4 to 9
// bytes; the pieces must add up to the whole conversion.
TEST(EncodingConvert, ChunkedConversionEqualsWholeConversion) {
  // Mixes characters of one to four UTF-8 bytes, two of them surrogate pairs in UTF-16, so that
  // small chunks end at each possible point inside a character. Windows-1252 and ASCII are not
  // among the sources because they cannot hold this text.
  const std::u32string text = U"a\u00E9\u20AC\U0001F600\u0800z\U0010FFFF\uFFFF";
  const YEncoding sources[] = {yeUtf8, yeUtf16LE, yeUtf16BE, yeUtf32LE, yeUtf32BE};
  for (YEncoding src : sources) {
    Outcome whole = Convert(yeUtf32LE, Utf32Le(text), src);
    Y_ASSERT_OK(whole.result);
    const Bytes& in = whole.bytes;
    // The yardstick for both loops below: the whole source converted in one call.
    Outcome expected = Convert(src, in, yeUtf16LE);
    for (YSizeType chunk = 1; chunk <= 9; ++chunk) {
      // Carries over the bytes the converter left unread. They always form the beginning of one
      // character, so the next chunk has to be added behind them.
      Bytes pending;
      Bytes out;
      for (YSizeType pos = 0; pos < in.size(); pos += chunk) {
        // The minimum keeps the last, shorter chunk inside the source.
        pending.insert(pending.end(), in.begin() + pos, in.begin() + std::min(in.size(), pos + chunk));
        // At most three left-over bytes and a chunk of nine are converted at once, which needs no
        // more than 16 bytes with this text. Partial output is not allowed, so a text with a long
        // ASCII run would fail here: nine letters from UTF-8 already take 18 bytes.
        YUInt8 buffer[16];
        YSizeType used = 0;
        YSizeType written = 0;
        YBoolean completed = Y_FALSE;
        Y_ASSERT_OK(YEncodingConvert(src, pending.data(), pending.size(), Y_TRUE, &used, yeUtf16LE, buffer,
                                         sizeof(buffer), Y_FALSE, &written, &completed));
        out.insert(out.end(), buffer, buffer + written);
        // Only the consumed part is removed. With chunks of one byte the euro sign stays pending
        // for two calls that use nothing, and is converted by the third.
        pending.erase(pending.begin(), pending.begin() + used);
      }
      // Partial input is allowed in the last call too, so a cut-off end would not be an error
      // there. An empty pending buffer is what proves that the whole source was taken.
      EXPECT_TRUE(pending.empty()) << src << " chunk " << chunk;
      EXPECT_EQ(Hex(expected.bytes), Hex(out)) << src << " chunk " << chunk;
    }
    // Four bytes are the least that can work, because a surrogate pair is written whole or not at
    // all. With less room the loop would stop making progress at U+1F600.
    for (YSizeType room = 4; room <= 9; ++room) {
      Bytes out;
      YSizeType pos = 0;
      YBoolean completed = Y_FALSE;
      while (!completed) {
        Bytes buffer(room, 0xEE);
        YSizeType used = 0;
        YSizeType written = 0;
        // Now the source is complete and the output partial: each call stops before the first
        // character that no longer fits, and the next one goes on from pos.
        Y_ASSERT_OK(YEncodingConvert(src, in.data() + pos, in.size() - pos, Y_FALSE, &used, yeUtf16LE,
                                         buffer.data(), room, Y_TRUE, &written, &completed));
        // Without this check a call that neither wrote anything nor finished would repeat forever.
        ASSERT_TRUE(completed || written > 0);
        // Nothing is written past the characters that fit.
        for (YSizeType i = written; i < room; ++i) EXPECT_EQ(0xEE, buffer[i]);
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
        pos += used;
      }
      EXPECT_EQ(Hex(expected.bytes), Hex(out)) << src << " room " << room;
    }
  }
}

// The output needs five bytes, and the same source is tried with four bytes as a partial
// conversion, four bytes as a complete one and then five.
TEST(EncodingConvert, DestinationTooSmall) {
  const Bytes in = Utf32Le(U"A\U0001F600");
  // The fifth byte lies outside the destination of the first two calls and shows whether they
  // write past their limit.
  YUInt8 out[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  YSizeType srcUsed = 0;
  YSizeType dstUsed = 0;
  YBoolean completed = Y_TRUE;
  // UTF-8 needs 1 + 4 bytes; one byte too few stops before the emoji.
  Y_ASSERT_OK(YEncodingConvert(yeUtf32LE, in.data(), in.size(), Y_FALSE, &srcUsed, yeUtf8, out, 4, Y_TRUE, &dstUsed,
                                   &completed));
  // Four source bytes are the A in UTF-32. Three bytes of room remain after it, but the emoji
  // needs four, so none of its bytes may appear in the output.
  EXPECT_EQ(4u, srcUsed);
  EXPECT_EQ(1u, dstUsed);
  EXPECT_EQ(Y_FALSE, completed);
  EXPECT_EQ(Hex(B({0x41, 0xEE, 0xEE, 0xEE, 0xEE})), Hex(Bytes(out, out + 5)));
  srcUsed = 77;
  // The same shortage without partial output is an argument error that names the size, and it
  // leaves srcUsed alone.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEncodingConvert(yeUtf32LE, in.data(), in.size(), Y_FALSE, &srcUsed, yeUtf8, out, 4,
                                                   Y_FALSE, &dstUsed, &completed));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstDataSize is insufficient", u"dstDataSize");
  EXPECT_EQ(77u, srcUsed);
  // Exactly enough room completes.
  Y_ASSERT_OK(YEncodingConvert(yeUtf32LE, in.data(), in.size(), Y_FALSE, &srcUsed, yeUtf8, out, 5, Y_FALSE,
                                   &dstUsed, &completed));
  EXPECT_EQ(Hex(B({0x41, 0xF0, 0x9F, 0x98, 0x80})), Hex(Bytes(out, out + 5)));
  EXPECT_EQ(Y_TRUE, completed);
}

TEST(EncodingConvert, NulTerminatedAndEmptySources) {
  // The units are a, NUL and b. The zero byte inside the first unit must not end the source: the
  // terminator is a whole code unit of the source encoding, not a single byte.
  const Bytes in = B({0x61, 0x00, 0x00, 0x00, 0x62, 0x00});
  YUInt8 out[8] = {};
  YSizeType srcUsed = 0;
  YSizeType dstUsed = 0;
  YBoolean completed = Y_FALSE;
  // Up to the first code point 0, which is consumed but not written.
  Y_ASSERT_OK(YEncodingConvert(yeUtf16LE, in.data(), static_cast<YSizeType>(-1), Y_FALSE, &srcUsed, yeUtf8, out,
                                   sizeof(out), Y_FALSE, &dstUsed, &completed));
  // Two bytes for the a and two for the terminator. The count includes the NUL, so a caller that
  // wants the length of the text has to take one unit off.
  EXPECT_EQ(4u, srcUsed);
  EXPECT_EQ(1u, dstUsed);
  EXPECT_EQ(Y_TRUE, completed);
  // A sized source converts its code point 0 like any other.
  Y_ASSERT_OK(YEncodingConvert(yeUtf16LE, in.data(), in.size(), Y_FALSE, &srcUsed, yeUtf8, out, sizeof(out),
                                   Y_FALSE, &dstUsed, &completed));
  // With a size given, the NUL counts as an ordinary character and the b behind it is converted
  // too.
  EXPECT_EQ(6u, srcUsed);
  EXPECT_EQ(Hex(B({0x61, 0x00, 0x62})), Hex(Bytes(out, out + dstUsed)));
  // A NUL-terminated UTF-32 source and a NUL-terminated UTF-8 one.
  const Bytes utf32 = Utf32Le(std::u32string(U"\U0001F600\0", 2));
  Y_ASSERT_OK(YEncodingConvert(yeUtf32LE, utf32.data(), static_cast<YSizeType>(-1), Y_FALSE, &srcUsed, yeUtf16BE,
                                   out, sizeof(out), Y_FALSE, &dstUsed, &completed));
  // The emoji and its four-byte terminator. The explicit length of 2 in the string above keeps the
  // NUL in the source data.
  EXPECT_EQ(8u, srcUsed);
  EXPECT_EQ(Hex(B({0xD8, 0x3D, 0xDE, 0x00})), Hex(Bytes(out, out + dstUsed)));
  // The 41 after the NUL is there to show that reading stops at the terminator: used is 4, three
  // bytes of the euro sign and the NUL.
  const Bytes utf8 = B({0xE2, 0x82, 0xAC, 0x00, 0x41});
  Y_ASSERT_OK(YEncodingConvert(yeUtf8, utf8.data(), static_cast<YSizeType>(-1), Y_FALSE, &srcUsed, yeUtf16LE, out,
                                   sizeof(out), Y_FALSE, &dstUsed, &completed));
  EXPECT_EQ(4u, srcUsed);
  EXPECT_EQ(Hex(B({0xAC, 0x20})), Hex(Bytes(out, out + dstUsed)));
  // Empty sources: size 0, and NULL with -1.
  for (YSizeType size : {YSizeType{0}, static_cast<YSizeType>(-1)}) {
    // The counts start from a value other than the expected 0, so the checks show that the call
    // really stored it. The source and destination pointers are both null in this call.
    srcUsed = 77;
    dstUsed = 77;
    completed = Y_FALSE;
    Y_ASSERT_OK(YEncodingConvert(yeUtf8, nullptr, size, Y_FALSE, &srcUsed, yeUtf16LE, nullptr, 0, Y_FALSE, &dstUsed,
                                     &completed));
    EXPECT_EQ(0u, srcUsed);
    EXPECT_EQ(0u, dstUsed);
    EXPECT_EQ(Y_TRUE, completed);
  }
  ytest::ExpectNoLastError();
}

// UTF-7 is a valid enum value that takes part in argument checks and size queries, but any real
// conversion from or to it is refused.
TEST(EncodingConvert, Utf7IsNeverConverted) {
  YUInt8 out[8];
  YSizeType srcUsed = 0;
  YSizeType dstUsed = 0;
  YBoolean completed = Y_FALSE;
  const YUInt8 a = 0x41;
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YEncodingConvert(yeUtf7, &a, 1, Y_FALSE, &srcUsed, yeUtf8, out, sizeof(out), Y_FALSE,
                                                  &dstUsed, &completed));
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  // The refusal holds on the destination side as well, even for a plain ASCII letter.
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YEncodingConvert(yeUtf8, &a, 1, Y_FALSE, &srcUsed, yeUtf7, out, sizeof(out), Y_FALSE,
                                                  &dstUsed, &completed));
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
  // No character, nothing to convert.
  Y_EXPECT_OK(YEncodingConvert(yeUtf7, &a, 0, Y_FALSE, &srcUsed, yeUtf7, out, sizeof(out), Y_FALSE, &dstUsed,
                                   &completed));
  // An empty source succeeds with UTF-7 on both sides, so the refusal comes only when there is
  // something to convert.
  EXPECT_EQ(Y_TRUE, completed);
  YSizeType bytes = 0;
  YInt32 chars = 0;
  // The four bound functions refuse UTF-7 as well. The last error is checked once after them and
  // so belongs to the last call.
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YEncodingGetMaxByteCountA(yeUtf7, 1, &bytes));
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YEncodingGetMaxByteCountW(yeUtf7, 1, &bytes));
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YEncodingGetMaxCharCountA(yeUtf7, 1, &chars));
  EXPECT_EQ(Y_E_NOT_IMPLEMENTED, YEncodingGetMaxCharCountW(yeUtf7, 1, &chars));
  ytest::ExpectLastError(Y_E_NOT_IMPLEMENTED, nullptr, nullptr);
}

// ---- Byte-order marks ----------------------------------------------------------

struct PreambleCase {
  // An empty byte list stands for an encoding without a mark; its length is then expected to be 0,
  // not an error.
  YEncoding encoding;
  Bytes bytes;
};

TEST(EncodingPreamble, LengthsAndBytes) {
  const PreambleCase cases[] = {
      {yeDefault, B({})},                        // Default
      {yeUtf8, B({0xEF, 0xBB, 0xBF})},           // Utf8
      {yeAscii, B({})},                          // Ascii
      {yeUtf7, B({})},                           // Utf7
      {yeUtf16BE, B({0xFE, 0xFF})},              // Utf16BE
      {yeUtf16LE, B({0xFF, 0xFE})},              // Utf16LE
      {yeUtf32BE, B({0x00, 0x00, 0xFE, 0xFF})},  // Utf32BE
      {yeUtf32LE, B({0xFF, 0xFE, 0x00, 0x00})},  // Utf32LE
  };
  for (const PreambleCase& c : cases) {
    YSizeType length = 77;
    Y_ASSERT_OK(YEncodingGetPreambleLength(c.encoding, &length));
    EXPECT_EQ(c.bytes.size(), length) << c.encoding;
    // Two bytes more than the longest mark, filled with a marker value, so that out[written]
    // exists for every row and shows that nothing was written behind the mark.
    Bytes out(6, 0xEE);
    YSizeType written = 77;
    Y_ASSERT_OK(YEncodingGetPreamble(c.encoding, out.data(), out.size(), &written));
    // Has to stop the test on a mismatch, since written is used below as an index and as the end
    // of a range.
    ASSERT_EQ(c.bytes.size(), written);
    EXPECT_EQ(Hex(c.bytes), Hex(Bytes(out.begin(), out.begin() + written)));
    EXPECT_EQ(0xEE, out[written]);
    // Exactly enough room, and no room for an encoding without a mark.
    Y_ASSERT_OK(YEncodingGetPreamble(c.encoding, c.bytes.empty() ? nullptr : out.data(), c.bytes.size(), &written));
    EXPECT_EQ(c.bytes.size(), written);
  }
  YUInt8 out[3];
  YSizeType written = 77;
  // Three bytes cannot hold the four-byte mark. Unlike YEncodingConvert, which leaves its counts
  // alone on an error, this function sets the written count to 0.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEncodingGetPreamble(yeUtf32BE, out, sizeof(out), &written));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"dataSize is insufficient", u"dataSize");
  EXPECT_EQ(0u, written);
}

// yeDefault with length 0 is the answer for data without a mark. That is a success, not an error.
struct DetectCase {
  Bytes bytes;
  YEncoding encoding;
  YSizeType length;
};

// FF FE begins both the UTF-16 LE and the UTF-32 LE mark, so the longer one has to be tried first.
// With FF FE 00 only three of its four bytes are there and the answer is UTF-16 LE with length 2.
// A mark that is cut short counts as no mark.
TEST(EncodingPreamble, DetectionTakesTheLongestMark) {
  const DetectCase cases[] = {
      {B({0xEF, 0xBB, 0xBF, 0x41}), yeUtf8, 3},                    // UTF-8 mark and text
      {B({0xEF, 0xBB, 0xBF}), yeUtf8, 3},                          // UTF-8 mark only
      {B({0xEF, 0xBB}), yeDefault, 0},                             // UTF-8 mark cut
      {B({0x41, 0x42}), yeDefault, 0},                             // no mark
      {B({}), yeDefault, 0},                                       // no data
      {B({0xFE, 0xFF, 0x00, 0x41}), yeUtf16BE, 2},                 // UTF-16 BE
      {B({0xFF, 0xFE, 0x41, 0x00}), yeUtf16LE, 2},                 // UTF-16 LE
      {B({0xFF, 0xFE}), yeUtf16LE, 2},                             // UTF-16 LE mark only
      {B({0xFF, 0xFE, 0x00}), yeUtf16LE, 2},                       // UTF-32 LE mark cut
      {B({0xFF, 0xFE, 0x00, 0x00}), yeUtf32LE, 4},                 // UTF-32 LE before UTF-16 LE
      {B({0xFF, 0xFE, 0x00, 0x00, 0x41, 0, 0, 0}), yeUtf32LE, 4},  // UTF-32 LE and text
      {B({0x00, 0x00, 0xFE, 0xFF}), yeUtf32BE, 4},                 // UTF-32 BE
      {B({0x00, 0x00, 0xFE}), yeDefault, 0},                       // UTF-32 BE mark cut
  };
  for (const DetectCase& c : cases) {
    YSizeType length = 77;
    // No row expects yeUtf7 or 77, so a call that forgot to store its answer would be noticed.
    YEncoding encoding = yeUtf7;
    Y_ASSERT_OK(
              YEncodingDetectPreamble(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(), &length, &encoding));
    EXPECT_EQ(c.encoding, encoding) << Hex(c.bytes);
    EXPECT_EQ(c.length, length) << Hex(c.bytes);
  }
  ytest::ExpectNoLastError();
}

// ---- Sizes ---------------------------------------------------------------------

struct UnitCase {
  // unitSize is the size in bytes of one code unit, not of a character: UTF-8 has 1 although its
  // characters take up to four bytes, which is why singleByte is a separate answer.
  YEncoding encoding;
  YSizeType unitSize;
  YBoolean singleByte;
};

TEST(EncodingSize, UnitSizesAndSingleByte) {
  const UnitCase cases[] = {
      {yeDefault, 1, Y_TRUE},   // Default
      {yeUtf8, 1, Y_FALSE},     // Utf8
      {yeAscii, 1, Y_TRUE},     // Ascii
      {yeUtf7, 1, Y_FALSE},     // Utf7
      {yeUtf16BE, 2, Y_FALSE},  // Utf16BE
      {yeUtf16LE, 2, Y_FALSE},  // Utf16LE
      {yeUtf32BE, 4, Y_FALSE},  // Utf32BE
      {yeUtf32LE, 4, Y_FALSE},  // Utf32LE
  };
  for (const UnitCase& c : cases) {
    YSizeType unitSize = 0;
    YBoolean singleByte = 77;
    Y_ASSERT_OK(YEncodingGetUnitSize(c.encoding, &unitSize));
    Y_ASSERT_OK(YEncodingIsSingleByte(c.encoding, &singleByte));
    EXPECT_EQ(c.unitSize, unitSize) << c.encoding;
    EXPECT_EQ(c.singleByte, singleByte) << c.encoding;
    // UTF-7 is included: being valid as an enum value does not mean that it can be converted.
    EXPECT_EQ(Y_TRUE, YEncodingIsValid(c.encoding));
  }
  // Values just outside the range on both sides. The argument tests below use 8 as their invalid
  // encoding.
  EXPECT_EQ(Y_FALSE, YEncodingIsValid(static_cast<YEncoding>(8)));
  EXPECT_EQ(Y_FALSE, YEncodingIsValid(static_cast<YEncoding>(-1)));
}

// Selects one of the four bound functions. The byte bounds turn a number of chars or units into
// bytes, the char bounds turn a number of bytes into chars or units; A and W are the suffixes of
// the functions.
enum class Bound { kByteA, kByteW, kCharA, kCharW };

// count is 64 bits wide so that the limits just above INT_MAX and above 32 bits can be written
// down. expected is compared only when the result is Y_OK; overflow rows hold 0.
struct BoundCase {
  Bound bound;
  YEncoding encoding;
  YUInt64 count;
  YResult result;
  YUInt64 expected;
};

// Brings the four functions, which differ in the types of their count and result, to one signature
// so that a single table can cover them.
YResult CallBound(Bound bound, YEncoding encoding, YUInt64 count, YUInt64* pValue) {
  YSizeType bytes = 0;
  YInt32 chars = -1;
  YResult result = Y_E_INVALID_ARGUMENT;
  switch (bound) {
    case Bound::kByteA:
      // The byte bounds take a signed 32-bit count. The table's rows for them do not exceed
      // 7FFFFFFF, so the cast loses nothing; a larger count would arrive as a different number.
      result = YEncodingGetMaxByteCountA(encoding, static_cast<YInt32>(count), &bytes);
      *pValue = bytes;
      return result;
    case Bound::kByteW:
      result = YEncodingGetMaxByteCountW(encoding, static_cast<YInt32>(count), &bytes);
      *pValue = bytes;
      return result;
    case Bound::kCharA:
      // The char bounds take the count as a size and return a signed 32-bit number, which is why
      // they can overflow where the byte bounds of this table do not.
      result = YEncodingGetMaxCharCountA(encoding, count, &chars);
      break;
    case Bound::kCharW:
      result = YEncodingGetMaxCharCountW(encoding, count, &chars);
      break;
  }
  *pValue = static_cast<YUInt64>(static_cast<YInt64>(chars));
  return result;
}

TEST(EncodingSize, BoundFormulasAndLimits) {
  // INT_MAX, the largest count that fits the signed result. Most limit rows come in pairs around
  // it: the last value accepted and the first one refused.
  constexpr YUInt64 kMax = 0x7FFFFFFF;
  // Some limits are tighter than the result needs. UTF-16 with A refuses 40000000 although half of
  // it would fit. For UTF-32 with W each four bytes may become a surrogate pair: FFFFFFFF / 4 is
  // 1,073,741,823 and twice that is 7FFFFFFE, while 100000000 would give 80000000. Rows beyond
  // FFFFFFFF need a YSizeType of more than 32 bits.
  const BoundCase cases[] = {
      {Bound::kByteA, yeDefault, 10, Y_OK, 10},                   // 1 byte per char
      {Bound::kByteA, yeUtf8, kMax, Y_OK, 4 * kMax},              // 4 per char, 64-bit
      {Bound::kByteA, yeAscii, 10, Y_OK, 10},                     // 1 per char
      {Bound::kByteA, yeUtf16LE, 10, Y_OK, 20},                   // 2 per char
      {Bound::kByteA, yeUtf32BE, 10, Y_OK, 40},                   // 4 per char
      {Bound::kByteW, yeDefault, 10, Y_OK, 10},                   // M per unit
      {Bound::kByteW, yeUtf8, 10, Y_OK, 30},                      // 3 per unit
      {Bound::kByteW, yeAscii, 10, Y_OK, 10},                     // 1 per unit
      {Bound::kByteW, yeUtf16BE, 10, Y_OK, 20},                   // 2 per unit
      {Bound::kByteW, yeUtf32LE, kMax, Y_OK, 4 * kMax},           // 4 per unit, 64-bit
      {Bound::kCharA, yeDefault, kMax, Y_OK, kMax},               // n
      {Bound::kCharA, yeDefault, kMax + 1, Y_E_OVERFLOW, 0},      // n above INT_MAX
      {Bound::kCharA, yeAscii, 7, Y_OK, 7},                       // n
      {Bound::kCharA, yeUtf8, 7, Y_OK, 7},                        // max(n, (n + 1) / 2)
      {Bound::kCharA, yeUtf8, kMax - 1, Y_OK, kMax - 1},          // last n that fits
      {Bound::kCharA, yeUtf8, kMax, Y_E_OVERFLOW, 0},             // (M n + 1) passes INT_MAX
      {Bound::kCharA, yeUtf16LE, 7, Y_OK, 3},                     // n / 2
      {Bound::kCharA, yeUtf16BE, 0x3FFFFFFF, Y_OK, 0x1FFFFFFF},   // last n accepted
      {Bound::kCharA, yeUtf16BE, 0x40000000, Y_E_OVERFLOW, 0},    // n above 1,073,741,823
      {Bound::kCharA, yeUtf32LE, 11, Y_OK, 2},                    // n / 4
      {Bound::kCharA, yeUtf32BE, 4 * kMax + 3, Y_OK, kMax},       // n / 4 = INT_MAX
      {Bound::kCharA, yeUtf32BE, 4 * kMax + 4, Y_E_OVERFLOW, 0},  // n / 4 above INT_MAX
      {Bound::kCharW, yeDefault, kMax, Y_OK, kMax},               // n
      {Bound::kCharW, yeUtf8, kMax + 1, Y_E_OVERFLOW, 0},         // n above INT_MAX
      {Bound::kCharW, yeAscii, 5, Y_OK, 5},                       // n
      {Bound::kCharW, yeUtf16LE, 2 * kMax + 1, Y_OK, kMax},       // n / 2
      {Bound::kCharW, yeUtf16BE, 2 * kMax + 2, Y_E_OVERFLOW, 0},  // n / 2 above INT_MAX
      {Bound::kCharW, yeUtf32LE, 11, Y_OK, 4},                    // 2 (n / 4)
      {Bound::kCharW, yeUtf32BE, 0xFFFFFFFF, Y_OK, 0x7FFFFFFE},   // n / 4 = 1,073,741,823
      {Bound::kCharW, yeUtf32BE, 0x100000000, Y_E_OVERFLOW, 0},   // n / 4 above 1,073,741,823
  };
  for (const BoundCase& c : cases) {
    YUInt64 value = 0;
    YResult result = CallBound(c.bound, c.encoding, c.count, &value);
    EXPECT_EQ(c.result, result) << static_cast<int>(c.bound) << " " << c.encoding << " " << c.count;
    if (result == Y_OK) {
      EXPECT_EQ(c.expected, value) << static_cast<int>(c.bound) << " " << c.encoding << " " << c.count;
    } else {
      // On overflow only the code and the last error count; the value stored by the call is not
      // looked at.
      ytest::ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
    }
  }
}

// The bounds are never below what a real conversion of the table's texts
// needs, in either direction.
TEST(EncodingSize, BoundsCoverRealConversions) {
  // The table's worst cases make the bounds tight: three times U+FFFF is 3 units and 9 bytes of
  // UTF-8, exactly the bound of 3 bytes per unit. A smaller factor would fail here.
  for (const std::u32string& text : kTexts) {
    const Bytes utf32 = Utf32Le(text);
    Outcome wide = Convert(yeUtf32LE, utf32, yeUtf16LE);
    Y_ASSERT_OK(wide.result);
    const YInt32 units = static_cast<YInt32>(wide.bytes.size() / 2);
    // The length of the Windows-1252 form is the text's number of chars for the A functions. Texts
    // beyond the code page have no such form; that failure is expected, so the error is cleared
    // whatever the result.
    Outcome chars = Convert(yeUtf32LE, utf32, yeDefault);
    ycore::ErrorClearLast();
    for (const EncodingRow& row : kEncodings) {
      Outcome encoded = Convert(yeUtf32LE, utf32, row.encoding);
      ycore::ErrorClearLast();
      // The encoding cannot hold this text, so there is no real size to compare with a bound.
      if (encoded.result < 0) continue;
      SCOPED_TRACE(std::string(row.iconvName) + " " + Hex(utf32));
      YSizeType maxBytes = 0;
      YInt32 maxChars = 0;
      Y_ASSERT_OK(YEncodingGetMaxByteCountW(row.encoding, units, &maxBytes));
      EXPECT_LE(encoded.bytes.size(), maxBytes);
      Y_ASSERT_OK(YEncodingGetMaxCharCountW(row.encoding, encoded.bytes.size(), &maxChars));
      // The way back: the bound computed from the encoded size must leave room for all the units
      // the text came from.
      EXPECT_LE(units, maxChars);
      // The A functions are checked only for texts that exist as chars.
      if (chars.result < 0) continue;
      const YInt32 charCount = static_cast<YInt32>(chars.bytes.size());
      Y_ASSERT_OK(YEncodingGetMaxByteCountA(row.encoding, charCount, &maxBytes));
      EXPECT_LE(encoded.bytes.size(), maxBytes);
      Y_ASSERT_OK(YEncodingGetMaxCharCountA(row.encoding, encoded.bytes.size(), &maxChars));
      EXPECT_LE(charCount, maxChars);
    }
  }
}

// ---- Decode and encode forms ---------------------------------------------------

TEST(EncodingDecode, IntoCharsAndUnits) {
  // The word café followed by a euro sign: eight bytes of UTF-8 that make five chars in
  // Windows-1252, where é is E9 and the euro sign is 80.
  const Bytes utf8 = B({0x63, 0x61, 0x66, 0xC3, 0xA9, 0xE2, 0x82, 0xAC});
  YAChar chars[8] = {};
  YSizeType used = 0;
  YInt32 charsUsed = 0;
  Y_ASSERT_OK(YEncodingDecodeA(yeUtf8, utf8.data(), utf8.size(), Y_FALSE, &used, chars, 8, &charsUsed));
  EXPECT_EQ(8u, used);
  ASSERT_EQ(5, charsUsed);
  EXPECT_EQ(std::string("caf\xE9\x80"), std::string(chars, 5));
  // Counting only.
  Y_ASSERT_OK(YEncodingDecodeA(yeUtf8, utf8.data(), utf8.size(), Y_FALSE, &used, nullptr, 0, &charsUsed));
  EXPECT_EQ(5, charsUsed);
  // Too few chars: stops before the character with allowPartial, else fails.
  Y_ASSERT_OK(YEncodingDecodeA(yeUtf8, utf8.data(), utf8.size(), Y_TRUE, &used, chars, 4, &charsUsed));
  // Four chars take the first five bytes, as é has two. The euro sign stays unread for the next
  // call.
  EXPECT_EQ(5u, used);
  EXPECT_EQ(4, charsUsed);
  // The error names dstDataSize, a parameter of the converter, although this function calls its
  // own parameter charsLength.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT,
            YEncodingDecodeA(yeUtf8, utf8.data(), utf8.size(), Y_FALSE, &used, chars, 4, &charsUsed));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstDataSize is insufficient", u"dstDataSize");

  const Bytes emoji = B({0x41, 0xF0, 0x9F, 0x98, 0x80});
  YWChar units[4] = {};
  Y_ASSERT_OK(YEncodingDecodeW(yeUtf8, emoji.data(), emoji.size(), Y_FALSE, &used, units, 4, &charsUsed));
  EXPECT_EQ(5u, used);
  // One unit for the A and two for the surrogate pair. The count is in units here, while used
  // counts the bytes of the source.
  ASSERT_EQ(3, charsUsed);
  EXPECT_EQ(std::u16string(u"A\U0001F600"), std::u16string(units, 3));
  // A pair does not fit in two units after the 'A'.
  Y_ASSERT_OK(YEncodingDecodeW(yeUtf8, emoji.data(), emoji.size(), Y_TRUE, &used, units, 2, &charsUsed));
  // One unit would still be free, but half a pair is never written.
  EXPECT_EQ(1u, used);
  EXPECT_EQ(1, charsUsed);
  // The source ends inside the emoji.
  Y_ASSERT_OK(YEncodingDecodeW(yeUtf8, emoji.data(), 4, Y_TRUE, &used, units, 4, &charsUsed));
  // The single allowPartial flag of this form covers both ends: above it accepted a destination
  // that was too small, here it accepts a source that ends inside a character.
  EXPECT_EQ(1u, used);
  EXPECT_EQ(1, charsUsed);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingDecodeW(yeUtf8, emoji.data(), 4, Y_FALSE, &used, units, 4, &charsUsed));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Missing four-byte UTF-8 sequence bytes", nullptr);
  // The wide form of a string into its char form and back.
  const YWChar wide[] = u"\u20AC\u00FF";
  Y_ASSERT_OK(YEncodingDecodeA(yeUtf16LE, wide, 4, Y_FALSE, &used, chars, 8, &charsUsed));
  // The source size of 4 is in bytes and covers the two units without their terminator.
  EXPECT_EQ(std::string("\x80\xFF"), std::string(chars, 2));
  Y_ASSERT_OK(YEncodingDecodeW(yeDefault, chars, 2, Y_FALSE, &used, units, 4, &charsUsed));
  EXPECT_EQ(std::u16string(wide), std::u16string(units, 2));
}

TEST(EncodingEncode, FromCharsAndUnits) {
  YUInt8 out[16] = {};
  YSizeType dataUsed = 0;
  YInt32 charsUsed = -1;
  // The Sz form takes neither a length nor a partial flag nor a count of the chars used; it reads
  // up to the terminator.
  Y_ASSERT_OK(YEncodingEncodeSzA(yeUtf16BE, "abc", out, sizeof(out), &dataUsed));
  EXPECT_EQ(Hex(B({0x00, 0x61, 0x00, 0x62, 0x00, 0x63})), Hex(Bytes(out, out + dataUsed)));
  Y_ASSERT_OK(YEncodingEncodeA(yeUtf16BE, "abc", -1, Y_FALSE, &charsUsed, out, sizeof(out), &dataUsed));
  // The terminator is not counted here, although YEncodingConvert counts it among the source data
  // it used.
  EXPECT_EQ(3, charsUsed);
  // Stopped early, the NUL was not consumed and nothing is taken off.
  Y_ASSERT_OK(YEncodingEncodeA(yeUtf16BE, "abc", -1, Y_TRUE, &charsUsed, out, 4, &dataUsed));
  // Four bytes hold two units of UTF-16, so the conversion ends after the b.
  EXPECT_EQ(2, charsUsed);
  EXPECT_EQ(4u, dataUsed);
  // A NULL text with -1 is empty.
  Y_ASSERT_OK(YEncodingEncodeA(yeUtf8, nullptr, -1, Y_FALSE, &charsUsed, out, sizeof(out), &dataUsed));
  EXPECT_EQ(0, charsUsed);
  EXPECT_EQ(0u, dataUsed);
  Y_ASSERT_OK(YEncodingEncodeW(yeUtf8, nullptr, -1, Y_FALSE, &charsUsed, out, sizeof(out), &dataUsed));
  EXPECT_EQ(0, charsUsed);
  EXPECT_EQ(0u, dataUsed);
  // Windows-1252 chars into UTF-8.
  Y_ASSERT_OK(YEncodingEncodeA(yeUtf8, "\x80\xE9", 2, Y_FALSE, nullptr, out, sizeof(out), &dataUsed));
  // Byte 80 is the euro sign with three UTF-8 bytes and E9 is é with two. The call also passes a
  // null pointer for the chars used, which this function accepts.
  EXPECT_EQ(Hex(B({0xE2, 0x82, 0xAC, 0xC3, 0xA9})), Hex(Bytes(out, out + dataUsed)));
  // Units with a pair, -1 terminated.
  Y_ASSERT_OK(YEncodingEncodeW(yeUtf8, u"x\U0001F600", -1, Y_FALSE, &charsUsed, out, sizeof(out), &dataUsed));
  // Counts units, not characters: the x and the two halves of the pair.
  EXPECT_EQ(3, charsUsed);
  EXPECT_EQ(Hex(B({0x78, 0xF0, 0x9F, 0x98, 0x80})), Hex(Bytes(out, out + dataUsed)));
  Y_ASSERT_OK(YEncodingEncodeSzW(yeDefault, u"\u20AC\u0178", out, sizeof(out), &dataUsed));
  EXPECT_EQ(Hex(B({0x80, 0x9F})), Hex(Bytes(out, out + dataUsed)));
  // A high surrogate at the end is left over when partial input is allowed.
  const YWChar cut[] = {u'a', 0xD83D};
  Y_ASSERT_OK(YEncodingEncodeW(yeUtf8, cut, 2, Y_TRUE, &charsUsed, out, sizeof(out), &dataUsed));
  // Only the a was taken. The caller keeps the high surrogate and passes it again together with
  // the unit that follows.
  EXPECT_EQ(1, charsUsed);
  EXPECT_EQ(1u, dataUsed);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingEncodeW(yeUtf8, cut, 2, Y_FALSE, &charsUsed, out, sizeof(out), &dataUsed));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Missing UTF-16 LE surrogate pair bytes", nullptr);
  // A lone low surrogate is refused.
  const YWChar lone[] = {0xDE00, u'a'};
  // Partial input is allowed here, but no later unit could make a leading low surrogate valid, so
  // it is refused.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingEncodeW(yeUtf8, lone, 2, Y_TRUE, &charsUsed, out, sizeof(out), &dataUsed));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid UTF-16 LE char", nullptr);
  // Counting without a destination.
  Y_ASSERT_OK(YEncodingEncodeSzA(yeUtf32LE, "abc", nullptr, 0, &dataUsed));
  // Three chars of four bytes each; the terminator takes no room in the count.
  EXPECT_EQ(12u, dataUsed);
}

// ---- Strings -------------------------------------------------------------------

TEST(EncodingString, DecodeToString) {
  const Bytes utf8 = B({0x68, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80});
  HYString hValue = nullptr;
  Y_ASSERT_OK(YEncodingDecodeToString(yeUtf8, utf8.data(), utf8.size(), &hValue));
  // The decoded text is stored as UTF-16, which the emoji makes necessary: it has no place in the
  // char form.
  EXPECT_EQ(Y_TRUE, YStringHasBufferW(hValue));
  const YWChar* buffer = nullptr;
  YInt32 length = 0;
  Y_ASSERT_OK(YStringGetBufferW(hValue, &length, &buffer));
  EXPECT_EQ(std::u16string(u"h\u00E9\U0001F600"), std::u16string(buffer, static_cast<size_t>(length)));
  // The buffer ends with a NUL behind the counted length, so it can also be used as a terminated
  // string.
  EXPECT_EQ(0, buffer[length]);
  // The call handed over a reference that the test has to give back, here and after each success
  // below.
  YStringUnref(hValue);
  // An empty source gives an empty string.
  hValue = nullptr;
  Y_ASSERT_OK(YEncodingDecodeToString(yeUtf8, nullptr, 0, &hValue));
  EXPECT_EQ(Y_TRUE, YStringIsNullOrEmpty(hValue));
  YStringUnref(hValue);
  // Bad data and a failed allocation leave no string.
  const Bytes bad = B({0x41, 0xC0, 0xAF});
  // Any address other than null will do as a marker; it is not a string and must never be
  // dereferenced or released. It makes the check for nullptr show that the failing call itself
  // cleared the handle.
  hValue = reinterpret_cast<HYString>(&hValue);
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YEncodingDecodeToString(yeUtf8, bad.data(), bad.size(), &hValue));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Invalid two-byte UTF-8 sequence", nullptr);
  EXPECT_EQ(nullptr, hValue);
  {
    // The braces end the life of this object before the error is cleared and the next cases run.
    ytest::FailAllocation fail(1);
    hValue = reinterpret_cast<HYString>(&hValue);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YEncodingDecodeToString(yeUtf8, utf8.data(), utf8.size(), &hValue));
    EXPECT_EQ(nullptr, hValue);
  }
  ycore::ErrorClearLast();
  // Whichever later allocation fails, nothing leaks and no string is left.
  for (YInt32 n = 2; n <= 4; ++n) {
    ytest::FailAllocation fail(n);
    hValue = nullptr;
    YResult result = YEncodingDecodeToString(yeUtf8, utf8.data(), utf8.size(), &hValue);
    if (result < 0) {
      EXPECT_EQ(Y_E_OUT_OF_MEMORY, result);
      EXPECT_EQ(nullptr, hValue);
    }
    // Runs on both paths: it releases the string after a success and gets the null handle after a
    // failure.
    YStringUnref(hValue);
  }
  ycore::ErrorClearLast();
}

TEST(EncodingString, EncodeString) {
  YUInt8 out[16] = {};
  YSizeType dataUsed = 77;
  Y_ASSERT_OK(YEncodingEncodeString(yeUtf8, nullptr, out, sizeof(out), &dataUsed));
  // A null handle is encoded as an empty string, not refused as a missing argument.
  EXPECT_EQ(0u, dataUsed);
  HYString hWide = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"a\u20AC\U0001F600", -1, &hWide));
  Y_ASSERT_OK(YEncodingEncodeString(yeUtf16BE, hWide, out, sizeof(out), &dataUsed));
  // Two bytes each for the a and the euro sign and four for the pair make eight, so the size of 7
  // below is one byte short.
  EXPECT_EQ(Hex(B({0x00, 0x61, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00})), Hex(Bytes(out, out + dataUsed)));
  // Not partial: too little room is an error.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YEncodingEncodeString(yeUtf16BE, hWide, out, 7, &dataUsed));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"dstDataSize is insufficient", u"dstDataSize");
  YStringUnref(hWide);
  HYString hChars = nullptr;
  Y_ASSERT_OK(YStringCreateA("caf\xE9", -1, &hChars));
  Y_ASSERT_OK(YEncodingEncodeString(yeUtf8, hChars, out, sizeof(out), &dataUsed));
  // The string was created from chars, so its E9 is read as Windows-1252 and becomes C3 A9.
  EXPECT_EQ(Hex(B({0x63, 0x61, 0x66, 0xC3, 0xA9})), Hex(Bytes(out, out + dataUsed)));
  YStringUnref(hChars);
  ytest::ExpectNoLastError();
}

// ---- Argument checks -----------------------------------------------------------

struct ArgCase {
  // One call with a faulty argument and the complete error it must leave: code, message and name
  // of the parameter.
  const char* name;
  // Run only inside the loop at the end of the test, while the local variables that the lambdas
  // capture by reference still exist.
  std::function<YResult()> call;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// Many rows pass further faulty arguments behind the one under test, so they pin down which check
// comes first. The rows for one function then repair the arguments from left to right. MaxByteA
// shows that these checks also come before the refusal of UTF-7.
TEST(EncodingArguments, ChecksInParameterOrder) {
  const YEncoding bad = static_cast<YEncoding>(8);
  YUInt8 data[8] = {};
  YSizeType size = 0;
  YInt32 count = 0;
  YAChar chars[4] = {};
  YWChar units[4] = {};
  const char16_t* kEnum = u"encoding is an invalid enum value";
  // The parameter names follow the function that finds the fault. The decode and encode forms
  // report a null source as pSrcData, the converter's name, while YEncodingDecodeToString reports
  // its own pData.
  const ArgCase cases[] = {
      {"PreambleLength enum", [&] { return YEncodingGetPreambleLength(bad, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"PreambleLength pValue", [&] { return YEncodingGetPreambleLength(yeUtf8, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"Preamble enum", [&] { return YEncodingGetPreamble(bad, nullptr, 1, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"Preamble pData", [&] { return YEncodingGetPreamble(yeUtf8, nullptr, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pData is NULL", u"pData"},
      {"Preamble pDataWritten", [&] { return YEncodingGetPreamble(yeUtf8, nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pDataWritten is NULL", u"pDataWritten"},
      {"Preamble dataSize", [&] { return YEncodingGetPreamble(yeUtf8, nullptr, 0, &size); }, Y_E_INVALID_ARGUMENT,
       u"dataSize is insufficient", u"dataSize"},
      {"Detect pData", [&] { return YEncodingDetectPreamble(nullptr, 1, nullptr, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pData is NULL", u"pData"},
      {"Detect pPreambleLength", [&] { return YEncodingDetectPreamble(data, 1, nullptr, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pPreambleLength is NULL", u"pPreambleLength"},
      {"Detect pEncoding", [&] { return YEncodingDetectPreamble(data, 1, &size, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pEncoding is NULL", u"pEncoding"},
      {"SingleByte enum", [&] { return YEncodingIsSingleByte(bad, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum, u"encoding"},
      {"SingleByte pValue", [&] { return YEncodingIsSingleByte(yeUtf8, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pValue is NULL", u"pValue"},
      {"UnitSize enum", [&] { return YEncodingGetUnitSize(bad, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum, u"encoding"},
      {"UnitSize pValue", [&] { return YEncodingGetUnitSize(yeUtf8, nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL",
       u"pValue"},
      {"MaxByteA enum", [&] { return YEncodingGetMaxByteCountA(bad, -1, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"MaxByteA charCount", [&] { return YEncodingGetMaxByteCountA(yeUtf7, -1, nullptr); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"charCount is less than zero", u"charCount"},
      {"MaxByteA pByteCount", [&] { return YEncodingGetMaxByteCountA(yeUtf7, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pByteCount is NULL", u"pByteCount"},
      {"MaxByteW enum", [&] { return YEncodingGetMaxByteCountW(bad, -1, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"MaxByteW charCount", [&] { return YEncodingGetMaxByteCountW(yeUtf8, -1, nullptr); }, Y_E_ARGUMENT_OUT_OF_RANGE,
       u"charCount is less than zero", u"charCount"},
      {"MaxByteW pByteCount", [&] { return YEncodingGetMaxByteCountW(yeUtf8, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pByteCount is NULL", u"pByteCount"},
      {"MaxCharA enum", [&] { return YEncodingGetMaxCharCountA(bad, 0, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"MaxCharA pCharCount", [&] { return YEncodingGetMaxCharCountA(yeUtf7, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pCharCount is NULL", u"pCharCount"},
      {"MaxCharW enum", [&] { return YEncodingGetMaxCharCountW(bad, 0, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"MaxCharW pCharCount", [&] { return YEncodingGetMaxCharCountW(yeUtf8, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pCharCount is NULL", u"pCharCount"},
      {"Convert srcEncoding",
       [&] { return YEncodingConvert(bad, nullptr, 1, 0, nullptr, bad, nullptr, 0, 0, nullptr, nullptr); },
       Y_E_ARGUMENT_ENUM, u"srcEncoding is an invalid enum value", u"srcEncoding"},
      {"Convert pSrcData",
       [&] { return YEncodingConvert(yeUtf8, nullptr, 1, 0, nullptr, bad, nullptr, 0, 0, nullptr, nullptr); },
       Y_E_ARGUMENT_NULL, u"pSrcData is NULL", u"pSrcData"},
      {"Convert pSrcDataUsed",
       [&] {
         // A null source with size -1 counts as empty and passes the source check, so the missing
         // pSrcDataUsed is the first fault found. With size 1 the previous row stops at pSrcData.
         return YEncodingConvert(yeUtf8, nullptr, static_cast<YSizeType>(-1), 0, nullptr, bad, nullptr, 0, 0, nullptr,
                                 nullptr);
       },
       Y_E_ARGUMENT_NULL, u"pSrcDataUsed is NULL", u"pSrcDataUsed"},
      {"Convert dstEncoding",
       [&] { return YEncodingConvert(yeUtf8, data, 1, 0, &size, bad, nullptr, 0, 0, nullptr, nullptr); },
       Y_E_ARGUMENT_ENUM, u"dstEncoding is an invalid enum value", u"dstEncoding"},
      {"Convert pDstDataUsed",
       [&] { return YEncodingConvert(yeUtf8, data, 1, 0, &size, yeUtf8, nullptr, 0, 0, nullptr, nullptr); },
       Y_E_ARGUMENT_NULL, u"pDstDataUsed is NULL", u"pDstDataUsed"},
      {"Convert pCompleted",
       [&] { return YEncodingConvert(yeUtf8, data, 1, 0, &size, yeUtf8, nullptr, 0, 0, &size, nullptr); },
       Y_E_ARGUMENT_NULL, u"pCompleted is NULL", u"pCompleted"},
      {"DecodeA enum", [&] { return YEncodingDecodeA(bad, nullptr, 1, 0, nullptr, nullptr, -1, nullptr); },
       Y_E_ARGUMENT_ENUM, kEnum, u"encoding"},
      {"DecodeA charsLength", [&] { return YEncodingDecodeA(yeUtf8, nullptr, 1, 0, nullptr, nullptr, -1, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"charsLength is less than zero", u"charsLength"},
      {"DecodeA pCharsUsed", [&] { return YEncodingDecodeA(yeUtf8, nullptr, 1, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"pCharsUsed is NULL", u"pCharsUsed"},
      {"DecodeA pData", [&] { return YEncodingDecodeA(yeUtf8, nullptr, 1, 0, nullptr, chars, 4, &count); },
       Y_E_ARGUMENT_NULL, u"pSrcData is NULL", u"pSrcData"},
      {"DecodeA pDataUsed", [&] { return YEncodingDecodeA(yeUtf8, data, 1, 0, nullptr, chars, 4, &count); },
       Y_E_ARGUMENT_NULL, u"pSrcDataUsed is NULL", u"pSrcDataUsed"},
      {"DecodeW enum", [&] { return YEncodingDecodeW(bad, nullptr, 1, 0, nullptr, nullptr, -1, nullptr); },
       Y_E_ARGUMENT_ENUM, kEnum, u"encoding"},
      {"DecodeW charsLength", [&] { return YEncodingDecodeW(yeUtf8, nullptr, 1, 0, nullptr, nullptr, -1, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"charsLength is less than zero", u"charsLength"},
      {"DecodeW pCharsUsed", [&] { return YEncodingDecodeW(yeUtf8, nullptr, 1, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"pCharsUsed is NULL", u"pCharsUsed"},
      {"DecodeW pDataUsed", [&] { return YEncodingDecodeW(yeUtf8, data, 1, 0, nullptr, units, 4, &count); },
       Y_E_ARGUMENT_NULL, u"pSrcDataUsed is NULL", u"pSrcDataUsed"},
      {"DecodeToString enum", [&] { return YEncodingDecodeToString(bad, nullptr, 1, nullptr); }, Y_E_ARGUMENT_ENUM,
       kEnum, u"encoding"},
      {"DecodeToString pData", [&] { return YEncodingDecodeToString(yeUtf8, nullptr, 1, nullptr); }, Y_E_ARGUMENT_NULL,
       u"pData is NULL", u"pData"},
      {"DecodeToString phValue", [&] { return YEncodingDecodeToString(yeUtf8, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue"},
      {"EncodeA enum", [&] { return YEncodingEncodeA(bad, nullptr, -2, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_ENUM, kEnum, u"encoding"},
      {"EncodeA charsLength", [&] { return YEncodingEncodeA(yeUtf8, nullptr, -2, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"charsLength is less than minus one", u"charsLength"},
      {"EncodeA chars", [&] { return YEncodingEncodeA(yeUtf8, nullptr, 1, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"pSrcData is NULL", u"pSrcData"},
      {"EncodeA pDataUsed", [&] { return YEncodingEncodeA(yeUtf8, "a", 1, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"pDstDataUsed is NULL", u"pDstDataUsed"},
      {"EncodeW enum", [&] { return YEncodingEncodeW(bad, nullptr, -2, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_ENUM, kEnum, u"encoding"},
      {"EncodeW charsLength", [&] { return YEncodingEncodeW(yeUtf8, nullptr, -2, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_OUT_OF_RANGE, u"charsLength is less than minus one", u"charsLength"},
      {"EncodeW pDataUsed", [&] { return YEncodingEncodeW(yeUtf8, u"a", 1, 0, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"pDstDataUsed is NULL", u"pDstDataUsed"},
      {"EncodeSzA enum", [&] { return YEncodingEncodeSzA(bad, "a", nullptr, 0, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"EncodeSzW enum", [&] { return YEncodingEncodeSzW(bad, u"a", nullptr, 0, nullptr); }, Y_E_ARGUMENT_ENUM, kEnum,
       u"encoding"},
      {"EncodeString enum", [&] { return YEncodingEncodeString(bad, nullptr, nullptr, 0, nullptr); }, Y_E_ARGUMENT_ENUM,
       kEnum, u"encoding"},
      {"EncodeString pDataUsed", [&] { return YEncodingEncodeString(yeUtf8, nullptr, nullptr, 0, nullptr); },
       Y_E_ARGUMENT_NULL, u"pDataUsed is NULL", u"pDataUsed"},
  };
  for (const ArgCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, c.call());
    // Each call leaves its own error, and this check follows at once, before the next call can
    // replace it.
    ytest::ExpectLastError(c.code, c.message, c.paramName);
  }
}

}  // namespace
