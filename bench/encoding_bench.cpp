// Benchmarks of the converter on 64 KiB texts, ASCII and mixed (a line with
// Latin-1, Windows-1252 and CJK characters): UTF-16 to UTF-8 and back, and
// Windows-1252 to UTF-16 and back, each beside a plain C++ loop doing the same
// work and, on POSIX, the C library's iconv.  Throughput in source bytes.
#include <benchmark/benchmark.h>

#include "core/text.h"

#if !defined(_WIN32)
#include <iconv.h>
#endif

#include <cstring>
#include <string>
#include <vector>

namespace {

// Counted in UTF-16 units, so a full text is 64 KiB of source for the encoders. The UTF-8 and
// Windows-1252 forms made from it have other byte sizes.
constexpr size_t kTextUnits = 32 * 1024;

// Appends whole lines while the next one still fits, so the text may end short of kTextUnits. The
// 58-unit ASCII line fits 564 times, giving 32712 units. The line must not be empty, or the loop
// would not end.
std::u16string Repeat(const std::u16string& line) {
  std::u16string text;
  while (text.size() + line.size() <= kTextUnits) text += line;
  return text;
}

const std::u16string& AsciiText() {
  static const std::u16string text = Repeat(u"2026-12-17 08:42:39 capture: frame 1024x768 quality 87 ok\n");
  return text;
}

// Each 32-unit line holds three characters of two UTF-8 bytes and four of three, so it encodes to
// 43 bytes and the 1024 lines to 44032. It has no surrogate pairs, so the four-byte branches of
// the plain loops are not taken.
const std::u16string& MixedText() {
  static const std::u16string text = Repeat(u"Gr\u00F6\u00DFe: 12 \u20AC \u2014 \u6307\u7D0B sensor caf\u00E9 ok\n");
  return text;
}

// The UTF-8 form of a text, by the converter (checked by the tests).
std::string Utf8Of(const std::u16string& text) {
  // Three bytes per unit is the worst case: a single unit needs at most three, and a surrogate
  // pair needs four for its two units. The resize below trims the rest.
  std::string out(text.size() * 3, '\0');
  YSizeType used = 0;
  YEncodingEncodeW(yeUtf8, text.data(), static_cast<YInt32>(text.size()), Y_FALSE, nullptr, out.data(), out.size(),
                   &used);
  out.resize(used);
  return out;
}

// Windows-1252 bytes of a text: its ASCII text with every eighth byte from the
// upper half.
std::string Cp1252Of(const std::u16string& text) {
  std::string out;
  // The text must be ASCII, since the cast keeps just the low byte. At i = 7 the byte is 0x87, at
  // 15 it is 0x8F, and so on in steps of eight up to 0xFF at 127, after which the 16 values
  // repeat.
  for (size_t i = 0; i < text.size(); ++i)
    out.push_back(i % 8 == 7 ? static_cast<char>(0x80 + i % 0x80) : static_cast<char>(text[i]));
  return out;
}

// A plain loop from UTF-16 to UTF-8 with the same checks (surrogate pairs).
size_t PlainUtf16ToUtf8(const char16_t* src, size_t n, unsigned char* dst) {
  // There is no bounds check on the output: dst must have room for 3 * n bytes.
  unsigned char* q = dst;
  for (size_t i = 0; i < n; ++i) {
    unsigned c = src[i];
    if (c < 0x80) {
      *q++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *q++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0xD800 || c >= 0xE000) {
      *q++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *q++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      // A low surrogate that comes first, or a high one without a low one after it, ends the
      // conversion with 0, which is also the result for empty input.
      if (c >= 0xDC00 || i + 1 >= n || src[i + 1] < 0xDC00 || src[i + 1] > 0xDFFF) return 0;
      // Takes ten bits from each half and steps over the second unit. D83D DE00 gives 0x10000 +
      // 0xF400 + 0x200 = 0x1F600.
      unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (src[++i] - 0xDC00);
      *q++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
      *q++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
      *q++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *q++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
  }
  return static_cast<size_t>(q - dst);
}

// A plain strict UTF-8 to UTF-16 loop (overlong forms, surrogates and values
// above U+10FFFF refused).
size_t PlainUtf8ToUtf16(const unsigned char* src, size_t n, char16_t* dst) {
  // dst needs room for n units: one to three bytes make one unit, and four bytes make two.
  char16_t* q = dst;
  size_t i = 0;
  while (i < n) {
    // The lead byte sets the length. C0 and C1 could only start overlong forms, and F5 and above
    // would pass U+10FFFF, so the ranges leave them out. Each length test comes before the reads
    // it guards, so a sequence cut off at the end falls to the last branch.
    unsigned b0 = src[i];
    if (b0 < 0x80) {
      *q++ = static_cast<char16_t>(b0);
      ++i;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && i + 1 < n && (src[i + 1] & 0xC0) == 0x80) {
      *q++ = static_cast<char16_t>(((b0 & 0x1F) << 6) | (src[i + 1] & 0x3F));
      i += 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && i + 2 < n && (src[i + 1] & 0xC0) == 0x80 && (src[i + 2] & 0xC0) == 0x80) {
      unsigned c = ((b0 & 0x0F) << 12) | ((src[i + 1] & 0x3Fu) << 6) | (src[i + 2] & 0x3Fu);
      // The lead byte alone can't rule these out: E0 80 80 would decode to 0, and ED A0 80 to the
      // surrogate D800.
      if (c < 0x800 || (c >= 0xD800 && c < 0xE000)) return 0;
      *q++ = static_cast<char16_t>(c);
      i += 3;
    } else if (b0 >= 0xF0 && b0 < 0xF5 && i + 3 < n && (src[i + 1] & 0xC0) == 0x80 && (src[i + 2] & 0xC0) == 0x80 &&
               (src[i + 3] & 0xC0) == 0x80) {
      unsigned c =
          ((b0 & 0x07) << 18) | ((src[i + 1] & 0x3Fu) << 12) | ((src[i + 2] & 0x3Fu) << 6) | (src[i + 3] & 0x3Fu);
      // F0 80 80 80 would be an overlong 0, and F4 90 80 80 would give 0x110000, just past the
      // last code point.
      if (c < 0x10000 || c > 0x10FFFF) return 0;
      *q++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *q++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      i += 4;
    } else {
      return 0;
    }
  }
  return static_cast<size_t>(q - dst);
}

void SetBytes(benchmark::State& state, size_t bytesPerIteration) {
  // Called after the timed loop, when iterations() holds the full count. Both factors are widened
  // first so that the product is formed in 64 bits.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytesPerIteration));
}

void EncodeW(benchmark::State& state, const std::u16string& text) {
  // Allocated once, outside the loop, so that the timing covers the conversion and not the heap.
  std::vector<unsigned char> out(text.size() * 3);
  for (auto _ : state) {
    YSizeType used = 0;
    if (Y_FAILED(YEncodingEncodeW(yeUtf8, text.data(), static_cast<YInt32>(text.size()), Y_FALSE, nullptr, out.data(),
                                  out.size(), &used))) {
      state.SkipWithError("conversion failed");
    }
    benchmark::DoNotOptimize(used);
    benchmark::ClobberMemory();
  }
  SetBytes(state, 2 * text.size());
}

void PlainW(benchmark::State& state, const std::u16string& text) {
  std::vector<unsigned char> out(text.size() * 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainUtf16ToUtf8(text.data(), text.size(), out.data()));
    benchmark::ClobberMemory();
  }
  SetBytes(state, 2 * text.size());
}

void DecodeW(benchmark::State& state, const std::string& text) {
  // One unit per source byte is enough, as no UTF-8 sequence yields more units than it has bytes.
  std::vector<YWChar> out(text.size());
  for (auto _ : state) {
    YInt32 used = 0;
    YSizeType dataUsed = 0;
    if (Y_FAILED(YEncodingDecodeW(yeUtf8, text.data(), text.size(), Y_FALSE, &dataUsed, out.data(),
                                  static_cast<YInt32>(out.size()), &used))) {
      state.SkipWithError("conversion failed");
    }
    benchmark::DoNotOptimize(used);
    benchmark::ClobberMemory();
  }
  // The source here is UTF-8, so the mixed text counts 44032 bytes per iteration against 65536
  // when encoding.
  SetBytes(state, text.size());
}

void PlainDecode(benchmark::State& state, const std::string& text) {
  std::vector<char16_t> out(text.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PlainUtf8ToUtf16(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out.data()));
    benchmark::ClobberMemory();
  }
  SetBytes(state, text.size());
}

void BM_EncodeWUtf8_Ascii(benchmark::State& state) { EncodeW(state, AsciiText()); }
BENCHMARK(BM_EncodeWUtf8_Ascii);
void BM_PlainLoopUtf16ToUtf8_Ascii(benchmark::State& state) { PlainW(state, AsciiText()); }
BENCHMARK(BM_PlainLoopUtf16ToUtf8_Ascii);
void BM_EncodeWUtf8_Mixed(benchmark::State& state) { EncodeW(state, MixedText()); }
BENCHMARK(BM_EncodeWUtf8_Mixed);
void BM_PlainLoopUtf16ToUtf8_Mixed(benchmark::State& state) { PlainW(state, MixedText()); }
BENCHMARK(BM_PlainLoopUtf16ToUtf8_Mixed);

// The UTF-8 source is made before DecodeW starts its loop, so preparing it is not timed. The
// temporary string lives until DecodeW returns.
void BM_DecodeWUtf8_Ascii(benchmark::State& state) { DecodeW(state, Utf8Of(AsciiText())); }
BENCHMARK(BM_DecodeWUtf8_Ascii);
void BM_PlainLoopUtf8ToUtf16_Ascii(benchmark::State& state) { PlainDecode(state, Utf8Of(AsciiText())); }
BENCHMARK(BM_PlainLoopUtf8ToUtf16_Ascii);
void BM_DecodeWUtf8_Mixed(benchmark::State& state) { DecodeW(state, Utf8Of(MixedText())); }
BENCHMARK(BM_DecodeWUtf8_Mixed);
void BM_PlainLoopUtf8ToUtf16_Mixed(benchmark::State& state) { PlainDecode(state, Utf8Of(MixedText())); }
BENCHMARK(BM_PlainLoopUtf8ToUtf16_Mixed);

// Windows-1252 to UTF-16 and back through the converter.
void BM_ConvertCp1252ToUtf16(benchmark::State& state) {
  const std::string text = Cp1252Of(AsciiText());
  std::vector<YWChar> out(text.size());
  for (auto _ : state) {
    YSizeType srcUsed = 0;
    YSizeType dstUsed = 0;
    YBoolean completed = Y_FALSE;
    // Both sizes are in bytes, hence the doubled size for the output of 16-bit units.
    YEncodingConvert(yeDefault, text.data(), text.size(), Y_FALSE, &srcUsed, yeUtf16LE, out.data(), 2 * out.size(),
                     Y_FALSE, &dstUsed, &completed);
    benchmark::DoNotOptimize(dstUsed);
    benchmark::ClobberMemory();
  }
  SetBytes(state, text.size());
}
BENCHMARK(BM_ConvertCp1252ToUtf16);

void BM_ConvertUtf16ToCp1252(benchmark::State& state) {
  std::u16string text = AsciiText();
  // Puts a non-ASCII letter at the same every-eighth positions that Cp1252Of uses. It is the
  // single byte E9 in Windows-1252, so one output byte per unit suffices.
  for (size_t i = 7; i < text.size(); i += 8) text[i] = u'\u00E9';
  std::vector<unsigned char> out(text.size());
  for (auto _ : state) {
    YSizeType srcUsed = 0;
    YSizeType dstUsed = 0;
    YBoolean completed = Y_FALSE;
    YEncodingConvert(yeUtf16LE, text.data(), 2 * text.size(), Y_FALSE, &srcUsed, yeDefault, out.data(), out.size(),
                     Y_FALSE, &dstUsed, &completed);
    benchmark::DoNotOptimize(dstUsed);
    benchmark::ClobberMemory();
  }
  SetBytes(state, 2 * text.size());
}
BENCHMARK(BM_ConvertUtf16ToCp1252);

#if !defined(_WIN32)
// The C library's converter over the same bytes.
void Iconv(benchmark::State& state, const char* to, const char* from, const std::string& in, size_t outSize,
           size_t bytes) {
  // iconv_open takes the target encoding first, then the source.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv_open failed");
    return;
  }
  std::vector<char> out(outSize);
  for (auto _ : state) {
    // iconv advances both pointers and lowers both counts, so they are set afresh in each
    // iteration; otherwise the second pass would find no input left. The const_cast is needed
    // because its parameter is a plain char**.
    char* pIn = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* pOut = out.data();
    size_t outLeft = out.size();
    benchmark::DoNotOptimize(iconv(cd, &pIn, &inLeft, &pOut, &outLeft));
    benchmark::ClobberMemory();
  }
  iconv_close(cd);
  SetBytes(state, bytes);
}

// Copies the units in the machine's own byte order, which matches the "UTF-16LE" named to iconv on
// a little-endian host.
std::string BytesOf(const std::u16string& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
}

void BM_IconvUtf16ToUtf8_Ascii(benchmark::State& state) {
  Iconv(state, "UTF-8", "UTF-16LE", BytesOf(AsciiText()), 3 * AsciiText().size(), 2 * AsciiText().size());
}
BENCHMARK(BM_IconvUtf16ToUtf8_Ascii);
void BM_IconvUtf16ToUtf8_Mixed(benchmark::State& state) {
  Iconv(state, "UTF-8", "UTF-16LE", BytesOf(MixedText()), 3 * MixedText().size(), 2 * MixedText().size());
}
BENCHMARK(BM_IconvUtf16ToUtf8_Mixed);
void BM_IconvUtf8ToUtf16_Ascii(benchmark::State& state) {
  std::string in = Utf8Of(AsciiText());
  // Two output bytes per input byte cover the worst case, ASCII, where each byte becomes one
  // 16-bit unit.
  Iconv(state, "UTF-16LE", "UTF-8", in, 2 * in.size(), in.size());
}
BENCHMARK(BM_IconvUtf8ToUtf16_Ascii);
void BM_IconvUtf8ToUtf16_Mixed(benchmark::State& state) {
  std::string in = Utf8Of(MixedText());
  Iconv(state, "UTF-16LE", "UTF-8", in, 2 * in.size(), in.size());
}
BENCHMARK(BM_IconvUtf8ToUtf16_Mixed);
void BM_IconvCp1252ToUtf16(benchmark::State& state) {
  std::string in = Cp1252Of(AsciiText());
  // iconv refuses the five bytes Windows-1252 leaves undefined; they become '?'.
  for (char& c : in) {
    // char may be signed, and then 0x8F would compare as a negative number and miss the tests
    // below. Of the five values, Cp1252Of produces just 0x8F, once in every 128 bytes.
    unsigned char b = static_cast<unsigned char>(c);
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) c = '?';
  }
  Iconv(state, "UTF-16LE", "CP1252", in, 2 * in.size(), in.size());
}
BENCHMARK(BM_IconvCp1252ToUtf16);
#endif

}  // namespace
