// Differential tests of the converter's loops for the common pairs (UTF-16LE
// and UTF-8, Windows-1252 and UTF-16LE, UTF-8 to itself): on random texts and
// on a text with every interesting unit put at every position, each call must
// give what the general loop gives (result, last error, bytes read and written,
// completion and output), for every destination size and partial setting;
// and a measuring call without a destination gives the size a conversion fills.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "core/text/text_private.h"
#include "testing/shared.h"

namespace {

using Bytes = std::vector<YUInt8>;
constexpr YSizeType kNulTerminated = static_cast<YSizeType>(-1);

using ConvertFunction = YResult (*)(YEncoding, const void*, YSizeType, YBoolean, YSizeType*, YEncoding, void*,
                                    YSizeType, YBoolean, YSizeType*, YBoolean*) noexcept;

struct Call {
  YEncoding src;
  YEncoding dst;
  bool untilNul;
  YBoolean srcPartial;
  bool withDestination;
  YSizeType dstSize;
  YBoolean dstPartial;
  YSizeType srcOffset;  // where the source starts in its buffer: block reads at every alignment
};

struct Seen {
  YResult result = 0;
  YSizeType srcUsed = 0;
  YSizeType dstUsed = 0;
  YBoolean completed = 2;
  Bytes out;
  bool hasError = false;
  YResult errorCode = 0;
  std::u16string message;
};

Seen Run(ConvertFunction convert, const Bytes& in, const Call& c) {
  // The source sits at srcOffset in a buffer of its own, followed by zero
  // bytes when the call asks for the NUL-terminated form (enough for a zero
  // unit after a text of odd length).
  Bytes source(c.srcOffset, 0xAA);
  source.insert(source.end(), in.begin(), in.end());
  if (c.untilNul) source.insert(source.end(), {0, 0, 0, 0});
  Seen s;
  s.out.assign(c.dstSize + 4, 0xCC);
  s.srcUsed = s.dstUsed = 12345;
  ycore::ErrorClearLast();
  s.result =
      convert(c.src, source.data() + c.srcOffset, c.untilNul ? kNulTerminated : in.size(), c.srcPartial, &s.srcUsed,
              c.dst, c.withDestination ? s.out.data() : nullptr, c.dstSize, c.dstPartial, &s.dstUsed, &s.completed);
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  s.hasError = last.hasError;
  s.errorCode = last.code;
  s.message = ytest::Text(last.message);
  ycore::ErrorClearLast();
  return s;
}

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

// The fast converter against the general one for one call.
::testing::AssertionResult SameAsGeneral(const Bytes& in, const Call& c) {
  Seen fast = Run(YEncodingConvert, in, c);
  Seen general = Run(ycore::EncodingConvertGeneral, in, c);
  if (fast.result == general.result && fast.srcUsed == general.srcUsed && fast.dstUsed == general.dstUsed &&
      fast.completed == general.completed && fast.out == general.out && fast.hasError == general.hasError &&
      fast.errorCode == general.errorCode && fast.message == general.message) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pair " << c.src << " -> " << c.dst << " source [" << Hex(in) << "] untilNul "
                                       << c.untilNul << " srcPartial " << int{c.srcPartial} << " destination "
                                       << c.withDestination << " size " << c.dstSize << " dstPartial "
                                       << int{c.dstPartial} << "\n  result " << fast.result << " / " << general.result
                                       << ", read " << fast.srcUsed << " / " << general.srcUsed << ", written "
                                       << fast.dstUsed << " / " << general.dstUsed << ", completed "
                                       << int{fast.completed} << " / " << int{general.completed} << ", message '"
                                       << ytest::Narrow(fast.message) << "' / '" << ytest::Narrow(general.message)
                                       << "'"
                                       << "\n  output [" << Hex(fast.out) << "] / [" << Hex(general.out) << "]";
}

// Every call form for one source: counting, destinations of every size up to
// a little more than the whole output (or a sample of sizes for long texts),
// each partial setting, sized and NUL-terminated, at two alignments.
void ExpectSameForEveryCall(YEncoding src, YEncoding dst, const Bytes& in) {
  std::vector<YSizeType> sizes;
  YSizeType limit = 4 * in.size() + 8;
  if (in.size() <= 24) {
    for (YSizeType n = 0; n <= limit; ++n) sizes.push_back(n);
  } else {
    for (YSizeType n : {YSizeType{0}, YSizeType{1}, YSizeType{7}, YSizeType{8}, YSizeType{9}, YSizeType{16},
                        in.size() / 2, in.size() - 1, in.size(), in.size() + 1, 2 * in.size(), limit}) {
      sizes.push_back(n);
    }
  }
  for (bool untilNul : {false, true}) {
    for (YBoolean srcPartial : {Y_FALSE, Y_TRUE}) {
      for (YSizeType offset : {YSizeType{0}, YSizeType{1}}) {
        ASSERT_TRUE(SameAsGeneral(in, {src, dst, untilNul, srcPartial, false, 0, Y_FALSE, offset}));
        for (YSizeType size : sizes) {
          for (YBoolean dstPartial : {Y_FALSE, Y_TRUE}) {
            ASSERT_TRUE(SameAsGeneral(in, {src, dst, untilNul, srcPartial, true, size, dstPartial, offset}));
          }
        }
      }
    }
  }
}

struct Pair {
  YEncoding src;
  YEncoding dst;
};

constexpr Pair kFastPairs[] = {
    {yeUtf16LE, yeUtf8},     // UTF-16LE to UTF-8
    {yeUtf8, yeUtf16LE},     // UTF-8 to UTF-16LE
    {yeUtf8, yeUtf8},        // UTF-8 validation
    {yeDefault, yeUtf16LE},  // Windows-1252 to UTF-16LE
    {yeUtf16LE, yeDefault},  // UTF-16LE to Windows-1252
};

void AppendUnit(Bytes& out, YUInt32 unit) {
  out.push_back(static_cast<YUInt8>(unit));
  out.push_back(static_cast<YUInt8>(unit >> 8));
}

// Units a UTF-16LE source is built from: ASCII, the UTF-8 length boundaries,
// Windows-1252's upper half and its undefined bytes, unmappable characters,
// both halves of surrogate pairs and NUL.
constexpr YUInt32 kInterestingUnits[] = {
    0x0000, 0x0041, 0x007F, 0x0080, 0x0081, 0x009D, 0x009F, 0x00A0, 0x00E9, 0x00FF, 0x0100, 0x0152,
    0x07FF, 0x0800, 0x20AC, 0x2122, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFE, 0xFFFF,
};

// Bytes a UTF-8 or Windows-1252 source is built from: ASCII, NUL, every kind
// of lead byte (with the narrower ranges after E0, ED, F0 and F4), the
// continuation bounds and bytes that begin nothing.
constexpr YUInt8 kInterestingBytes[] = {
    0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3,
    0xDF, 0xE0, 0xE2, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFF,
};

// A mostly valid text in the source encoding: ASCII runs longer than a block,
// then characters of every UTF-8 length.
Bytes BaseText(YEncoding src) {
  const std::u16string text = u"Error 42 in YStringCreate at \u00E9\u20AC\u4E2D\U0001F600 end of line";
  Bytes out;
  if (src == yeUtf16LE) {
    for (char16_t unit : text) AppendUnit(out, unit);
  } else if (src == yeUtf8) {
    const char* utf8 = "Error 42 in YStringCreate at \xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80 end of line";
    out.assign(utf8, utf8 + std::strlen(utf8));
  } else {
    const char* cp1252 = "Error 42 in YStringCreate at \xE9\x80\x81\x9D\xFF end of line";
    out.assign(cp1252, cp1252 + std::strlen(cp1252));
  }
  return out;
}

// Every interesting unit or byte at every position of the base text, and the
// base text cut at every length: every error and cut-off position once.
TEST(EncodingFastPath, EveryUnitAtEveryPositionMatchesTheGeneralLoop) {
  for (const Pair& pair : kFastPairs) {
    Bytes base = BaseText(pair.src);
    std::vector<Bytes> inputs;
    for (YSizeType n = 0; n <= base.size(); ++n) inputs.emplace_back(base.begin(), base.begin() + n);
    if (pair.src == yeUtf16LE) {
      for (YSizeType i = 0; i + 1 < base.size(); i += 2) {
        for (YUInt32 unit : kInterestingUnits) {
          Bytes in = base;
          in[i] = static_cast<YUInt8>(unit);
          in[i + 1] = static_cast<YUInt8>(unit >> 8);
          inputs.push_back(in);
        }
      }
    } else {
      for (YSizeType i = 0; i < base.size(); ++i) {
        for (YUInt8 byte : kInterestingBytes) {
          Bytes in = base;
          in[i] = byte;
          inputs.push_back(in);
        }
      }
    }
    for (const Bytes& in : inputs) {
      for (YBoolean srcPartial : {Y_FALSE, Y_TRUE}) {
        for (bool untilNul : {false, true}) {
          ASSERT_TRUE(SameAsGeneral(in, {pair.src, pair.dst, untilNul, srcPartial, false, 0, Y_FALSE, 0}));
          ASSERT_TRUE(SameAsGeneral(in, {pair.src, pair.dst, untilNul, srcPartial, true, 4 * in.size(), Y_FALSE, 1}));
          ASSERT_TRUE(SameAsGeneral(in, {pair.src, pair.dst, untilNul, srcPartial, true, in.size() / 2, Y_TRUE, 0}));
        }
      }
    }
  }
}

// Short texts with every destination size and every call form.
TEST(EncodingFastPath, EveryDestinationSizeMatchesTheGeneralLoop) {
  for (const Pair& pair : kFastPairs) {
    Bytes base = BaseText(pair.src);
    for (YSizeType start : {YSizeType{0}, YSizeType{22}}) {
      SCOPED_TRACE(start);
      ExpectSameForEveryCall(pair.src, pair.dst, Bytes(base.begin() + start, base.begin() + start + 20));
    }
  }
}

// Random texts of interesting pieces: ASCII runs, characters of every length,
// invalid and cut-off sequences, lone surrogates, NULs.
Bytes RandomText(YEncoding src, std::mt19937& random) {
  Bytes out;
  std::uniform_int_distribution<int> pieces(0, 40);
  int count = pieces(random);
  for (int i = 0; i < count; ++i) {
    int kind = static_cast<int>(random() % 4);
    if (kind <= 1) {  // an ASCII run of 1 to 40 characters
      int run = 1 + static_cast<int>(random() % 40);
      for (int k = 0; k < run; ++k) {
        YUInt8 c = static_cast<YUInt8>(0x20 + random() % 0x5F);
        if (src == yeUtf16LE) {
          AppendUnit(out, c);
        } else {
          out.push_back(c);
        }
      }
    } else if (src == yeUtf16LE) {
      AppendUnit(out, kind == 2 ? kInterestingUnits[random() % std::size(kInterestingUnits)]
                                : static_cast<YUInt32>(random() % 0x10000));
    } else if (kind == 2) {
      out.push_back(kInterestingBytes[random() % std::size(kInterestingBytes)]);
    } else {  // a valid UTF-8 character of a random code point
      YUInt32 c = static_cast<YUInt32>(random() % 0x110000);
      if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
      if (c < 0x80) {
        out.push_back(static_cast<YUInt8>(c));
      } else if (c < 0x800) {
        out.insert(out.end(), {static_cast<YUInt8>(0xC0 | (c >> 6)), static_cast<YUInt8>(0x80 | (c & 0x3F))});
      } else if (c < 0x10000) {
        out.insert(out.end(), {static_cast<YUInt8>(0xE0 | (c >> 12)), static_cast<YUInt8>(0x80 | ((c >> 6) & 0x3F)),
                               static_cast<YUInt8>(0x80 | (c & 0x3F))});
      } else {
        out.insert(out.end(), {static_cast<YUInt8>(0xF0 | (c >> 18)), static_cast<YUInt8>(0x80 | ((c >> 12) & 0x3F)),
                               static_cast<YUInt8>(0x80 | ((c >> 6) & 0x3F)), static_cast<YUInt8>(0x80 | (c & 0x3F))});
      }
    }
  }
  if (src == yeUtf16LE && random() % 8 == 0) out.push_back(0x41);  // an odd byte at the end
  return out;
}

TEST(EncodingFastPath, RandomTextsMatchTheGeneralLoop) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 300; ++round) {
    for (const Pair& pair : kFastPairs) {
      Bytes in = RandomText(pair.src, random);
      for (YBoolean partial : {Y_FALSE, Y_TRUE}) {
        for (bool untilNul : {false, true}) {
          YSizeType cut = in.empty() ? 0 : random() % (4 * in.size());
          ASSERT_TRUE(SameAsGeneral(in, {pair.src, pair.dst, untilNul, partial, false, 0, Y_FALSE, 0}));
          ASSERT_TRUE(SameAsGeneral(in, {pair.src, pair.dst, untilNul, partial, true, 4 * in.size(), partial, 1}));
          ASSERT_TRUE(SameAsGeneral(in, {pair.src, pair.dst, untilNul, partial, true, cut, partial, 0}));
        }
      }
    }
  }
}

// Long valid texts (many blocks in a row, the case the loops exist for) give
// the same bytes as the general loop.
// Measuring (no destination) a text of many blocks gives the size that the
// conversion then fills exactly, for every pair.
TEST(EncodingFastPath, MeasuringWithoutADestinationGivesTheConvertedSize) {
  for (const Pair& pair : kFastPairs) {
    SCOPED_TRACE(testing::Message() << pair.src << " -> " << pair.dst);
    // Characters every encoding of the pairs holds: ASCII blocks around two
    // characters of the code page's upper half.
    Bytes in;
    for (int k = 0; k < 3; ++k) {
      if (pair.src == yeUtf16LE) {
        const std::u16string text = u"Error 42 in YStringCreate at \u00E9\u20AC end of line";
        for (char16_t unit : text) AppendUnit(in, unit);
      } else {
        const char* text = pair.src == yeUtf8 ? "Error 42 in YStringCreate at \xC3\xA9\xE2\x82\xAC end of line"
                                               : "Error 42 in YStringCreate at \xE9\x80 end of line";
        in.insert(in.end(), text, text + std::strlen(text));
      }
    }
    YSizeType srcUsed = 0, counted = 0;
    YBoolean completed = Y_FALSE;
    Y_ASSERT_OK(YEncodingConvert(pair.src, in.data(), in.size(), Y_FALSE, &srcUsed, pair.dst, nullptr, 0, Y_FALSE,
                                     &counted, &completed));
    EXPECT_EQ(in.size(), srcUsed);
    EXPECT_EQ(Y_TRUE, completed);
    Bytes out(counted + 1, 0xCC);
    YSizeType written = 0;
    Y_ASSERT_OK(YEncodingConvert(pair.src, in.data(), in.size(), Y_FALSE, &srcUsed, pair.dst, out.data(), counted,
                                     Y_FALSE, &written, &completed));
    EXPECT_EQ(counted, written);
    EXPECT_EQ(Y_TRUE, completed);
    EXPECT_EQ(0xCC, out[counted]);
  }
}

TEST(EncodingFastPath, LongValidTextsMatchTheGeneralLoop) {
  std::mt19937 random(37);
  for (const Pair& pair : kFastPairs) {
    for (int round = 0; round < 4; ++round) {
      Bytes in;
      Bytes base = BaseText(pair.src);
      for (int k = 0; k < 64; ++k) {
        in.insert(in.end(), base.begin(), base.end());
        for (int n = static_cast<int>(random() % 20); n > 0; --n) {
          if (pair.src == yeUtf16LE) {
            AppendUnit(in, '.');
          } else {
            in.push_back('.');
          }
        }
      }
      ExpectSameForEveryCall(pair.src, pair.dst, in);
    }
  }
}

}  // namespace
