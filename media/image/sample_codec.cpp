// Reading rows of samples of every layout into normalised double rows and
// writing them back: the per-channel readers and writers (one template
// instance per channel format, bits and range kind), their preparation into
// a row codec, and the two exported row routines built on them.
#include "media/image/image_private.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace ymedia {

namespace {

// Samples of 16 bits and more are in host order but need not be aligned:
// palettes and file rows put them at any byte offset.
template <typename T>
inline T Load(const void* p, std::ptrdiff_t index) {
  // The copy through memcpy puts no alignment demand on p. The index counts samples of T, not
  // bytes, and is signed, so a negative step walks backwards from p.
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(p) + index * static_cast<std::ptrdiff_t>(sizeof(T)),
              sizeof(T));
  return value;
}

template <typename T>
inline void Store(void* p, std::ptrdiff_t index, T value) {
  std::memcpy(static_cast<unsigned char*>(p) + index * static_cast<std::ptrdiff_t>(sizeof(T)), &value, sizeof(T));
}

// A normalised value made safe for an integer channel: [0, 1], NaN as 0.
inline double ClampUnit(double x) { return x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0; }

// Round half up.
inline double RoundHalfUp(double s) { return std::floor(s + 0.5); }

// A scaled 64-bit sample at 63-bit precision: h = floor(s / 2 + 0.5) held
// inside [lo, hi] as an integer (the bounds 2^62 - 1 and 2^63 - 1 are not
// doubles), stored as 2h.  The comparisons are against exact powers of two.
inline YInt64 HalfSigned(double s) {
  // For example s = 5 gives h = floor(3.0) = 3 and a stored sample of 6; s = -3 gives h = -1 and a
  // stored -2.
  const double h = std::floor(s / 2.0 + 0.5);
  // The negated comparison is true for NaN as well as for values that are too large, so both are
  // caught before the cast, which is undefined for them.
  if (!(h < 0x1p62)) return h != h ? 0 : (YInt64{1} << 62) - 1;
  // -2^62 itself passes to the cast: it is an exact double and doubles to the smallest 64-bit
  // value.
  if (h < -0x1p62) return -(YInt64{1} << 62);
  return static_cast<YInt64>(h);
}
inline YUInt64 HalfUnsigned(double s) {
  const double h = std::floor(s / 2.0 + 0.5);
  if (!(h < 0x1p63)) return h != h ? 0 : (YUInt64{1} << 63) - 1;
  // Converting a negative double to an unsigned type is undefined once it truncates below zero, so
  // negatives stop here.
  if (h < 0.0) return 0;
  return static_cast<YUInt64>(h);
}

// The full-range formulas of one stored type: Read gives the normalised
// value of a sample, Write the sample of a normalised value (integer types
// receive it clamped to [0, 1]), Bound the channel's bound as the type.
template <typename T>
struct Traits;

// In these integer forms Write takes a normalised value and scales it, while General takes a value
// already in sample units, base + span * x, and only rounds it. Write(0.5) is floor(127.5 + 0.5) =
// 128, and Read(128) is 128 / 255, about 0.502. The casts rely on the callers having clamped x to
// [0, 1].
template <>
struct Traits<YUInt8> {
  static double Read(YUInt8 v) { return v / 255.0; }
  static YUInt8 Write(double x) { return static_cast<YUInt8>(RoundHalfUp(x * 255.0)); }
  static YUInt8 General(double s) { return static_cast<YUInt8>(RoundHalfUp(s)); }
  static YUInt8 Bound(const ChannelBounds& b, bool max) { return static_cast<YUInt8>(max ? b.maxUnsigned : b.minUnsigned); }
};
template <>
struct Traits<YUInt16> {
  static double Read(YUInt16 v) { return v / 65535.0; }
  static YUInt16 Write(double x) { return static_cast<YUInt16>(RoundHalfUp(x * 65535.0)); }
  static YUInt16 General(double s) { return static_cast<YUInt16>(RoundHalfUp(s)); }
  static YUInt16 Bound(const ChannelBounds& b, bool max) { return static_cast<YUInt16>(max ? b.maxUnsigned : b.minUnsigned); }
};
// A double holds each 32-bit integer exactly, and the rounding errors of Read followed by Write
// stay far below one half, so a sample survives the round trip.
template <>
struct Traits<YUInt32> {
  static double Read(YUInt32 v) { return v / 4294967295.0; }
  static YUInt32 Write(double x) { return static_cast<YUInt32>(RoundHalfUp(x * 4294967295.0)); }
  static YUInt32 General(double s) { return static_cast<YUInt32>(RoundHalfUp(s)); }
  static YUInt32 Bound(const ChannelBounds& b, bool max) { return static_cast<YUInt32>(max ? b.maxUnsigned : b.minUnsigned); }
};
// The scale is 2^64 because 2^64 - 1 is not a double. Multiplying by a power of two adds no
// rounding, so the conversion of v is the one inexact step of Read; the largest sample converts to
// 2^64 and reads as 1.0.
template <>
struct Traits<YUInt64> {
  static double Read(YUInt64 v) { return static_cast<double>(v) * 0x1p-64; }
  // For x = 1 the scaled value is 2^64, its half is held at 2^63 - 1, and the stored sample is
  // 2^64 - 2: full scale ends one below the type's maximum.
  static YUInt64 Write(double x) { return 2 * HalfUnsigned(x * 0x1p64); }
  static YUInt64 General(double s) { return 2 * HalfUnsigned(s); }
  static YUInt64 Bound(const ChannelBounds& b, bool max) { return max ? b.maxUnsigned : b.minUnsigned; }
};
// The signed forms shift the range so that the lowest sample is 0.0 and the highest 1.0: -128
// reads as 0 / 255 and 127 as 255 / 255. Write(0.5) is floor(127.5 - 128 + 0.5) = 0.
template <>
struct Traits<YInt8> {
  static double Read(YInt8 v) { return (v + 128.0) / 255.0; }
  static YInt8 Write(double x) { return static_cast<YInt8>(RoundHalfUp(x * 255.0 - 128.0)); }
  static YInt8 General(double s) { return static_cast<YInt8>(RoundHalfUp(s)); }
  static YInt8 Bound(const ChannelBounds& b, bool max) { return static_cast<YInt8>(max ? b.maxSigned : b.minSigned); }
};
template <>
struct Traits<YInt16> {
  static double Read(YInt16 v) { return (v + 32768.0) / 65535.0; }
  static YInt16 Write(double x) { return static_cast<YInt16>(RoundHalfUp(x * 65535.0 - 32768.0)); }
  static YInt16 General(double s) { return static_cast<YInt16>(RoundHalfUp(s)); }
  static YInt16 Bound(const ChannelBounds& b, bool max) { return static_cast<YInt16>(max ? b.maxSigned : b.minSigned); }
};
template <>
struct Traits<YInt32> {
  static double Read(YInt32 v) { return (v + 2147483648.0) / 4294967295.0; }
  static YInt32 Write(double x) { return static_cast<YInt32>(RoundHalfUp(x * 4294967295.0 - 2147483648.0)); }
  static YInt32 General(double s) { return static_cast<YInt32>(RoundHalfUp(s)); }
  static YInt32 Bound(const ChannelBounds& b, bool max) { return static_cast<YInt32>(max ? b.maxSigned : b.minSigned); }
};
template <>
struct Traits<YInt64> {
  // v + 2^63 is exact as an unsigned integer; one rounding to double.
  static double Read(YInt64 v) {
    // Flipping the top bit adds 2^63 in two's complement: the smallest value becomes 0 and reads
    // as 0.0, and 0 becomes 2^63 and reads as 0.5.
    return static_cast<double>(static_cast<YUInt64>(v) ^ (YUInt64{1} << 63)) * 0x1p-64;
  }
  // x = 0 gives -2^63, the type's minimum; x = 1 gives 2^63, whose half is held at 2^62 - 1, so
  // 2^63 - 2 is stored.
  static YInt64 Write(double x) { return 2 * HalfSigned(x * 0x1p64 - 0x1p63); }
  static YInt64 General(double s) { return 2 * HalfSigned(s); }
  static YInt64 Bound(const ChannelBounds& b, bool max) { return max ? b.maxSigned : b.minSigned; }
};
// Floating-point channels: the full range is 0 to 1; reading clamps to it
// (NaN passes), writing stores the value as it is.
template <typename F>
struct FloatTraits {
  static double Read(F v) {
    // NaN fails both comparisons below and so comes out as itself.
    const double d = v;
    return d < 0.0 ? 0.0 : d > 1.0 ? 1.0 : d;
  }
  static F Write(double x) { return static_cast<F>(x); }
  static F General(double s) { return static_cast<F>(s); }
  // The bounds were widened to double from this same type, so the cast back restores them exactly.
  static F Bound(const ChannelBounds& b, bool max) { return static_cast<F>(max ? b.maxValue : b.minValue); }
};
template <>
struct Traits<YSingle> : FloatTraits<YSingle> {};
template <>
struct Traits<YDouble> : FloatTraits<YDouble> {};

// Decides in WriteSamples whether a value is clamped before it is converted; floating-point
// channels take it unclamped.
template <typename T>
constexpr bool kIsInteger = std::numeric_limits<T>::is_integer;

// Needs lo <= hi; ReadSamples sorts the two bounds before it calls this.
template <typename T>
inline T ClampSample(T v, T lo, T hi) {
  return v < lo ? lo : v > hi ? hi : v;  // a NaN sample passes unchanged
}

// The range kind is a template argument, so it is settled once per row by the choice of function
// and not tested per sample. The step counts samples of T, not bytes. pBounds is followed only in
// the general case.
template <typename T, RangeKind K>
void ReadSamples(const void* pChannel, YInt32 step, YInt32 length, const ChannelBounds* pBounds, YDouble* arValues) {
  // Widened before the multiplication, so that i * s is computed in pointer width and does not
  // overflow 32 bits on long rows.
  const std::ptrdiff_t s = step;
  if constexpr (K == RangeKind::kEqual) {
    // With equal bounds the span is zero and the division of the general case has no meaning, so
    // the row is 0 and the samples are not read.
    for (YInt32 i = 0; i < length; ++i) arValues[i] = 0.0;
  } else if constexpr (K == RangeKind::kFull) {
    for (YInt32 i = 0; i < length; ++i) arValues[i] = Traits<T>::Read(Load<T>(pChannel, i * s));
  } else if constexpr (K == RangeKind::kReversedFull) {
    // For an unsigned 8-bit channel with minimum 255 and maximum 0, sample 255 reads as 0.0 and
    // sample 0 as 1.0.
    for (YInt32 i = 0; i < length; ++i) arValues[i] = 1.0 - Traits<T>::Read(Load<T>(pChannel, i * s));
  } else {
    const T m = Traits<T>::Bound(*pBounds, false), M = Traits<T>::Bound(*pBounds, true);
    // The minimum may be larger than the maximum. Clamping needs the bounds sorted, while base and
    // span keep the given direction: with minimum 200 and maximum 100, sample 150 gives (150 -
    // 200) / -100 = 0.5, and sample 50 is clamped to 100 and gives 1.0.
    const T lo = m < M ? m : M, hi = m < M ? M : m;
    const double base = pBounds->minValue, span = pBounds->maxValue - pBounds->minValue;
    for (YInt32 i = 0; i < length; ++i) {
      arValues[i] = (static_cast<double>(ClampSample(Load<T>(pChannel, i * s), lo, hi)) - base) / span;
    }
  }
}

// The inverse of ReadSamples, with the same meaning of step and the same split by range kind. The
// values row is read-only and stays in normalised units.
template <typename T, RangeKind K>
void WriteSamples(const YDouble* arValues, YInt32 length, void* pChannel, YInt32 step, const ChannelBounds* pBounds) {
  const std::ptrdiff_t s = step;
  if constexpr (K == RangeKind::kEqual) {
    // Equal bounds leave one possible sample, so the values are ignored and the minimum is stored
    // as it was given, without a trip through double.
    const T m = Traits<T>::Bound(*pBounds, false);
    for (YInt32 i = 0; i < length; ++i) Store<T>(pChannel, i * s, m);
  } else if constexpr (K == RangeKind::kFull) {
    for (YInt32 i = 0; i < length; ++i) {
      // An integer cast of a value outside the type's range, or of NaN, is undefined, hence the
      // clamp. A floating-point channel can hold such values and receives them unchanged.
      const double x = kIsInteger<T> ? ClampUnit(arValues[i]) : arValues[i];
      Store<T>(pChannel, i * s, Traits<T>::Write(x));
    }
  } else if constexpr (K == RangeKind::kReversedFull) {
    for (YInt32 i = 0; i < length; ++i) {
      // The clamp comes before the subtraction, so NaN turns into 0 and then into 1.0 - 0, which
      // writes the channel's minimum just as in the other integer cases.
      const double x = kIsInteger<T> ? ClampUnit(arValues[i]) : arValues[i];
      Store<T>(pChannel, i * s, Traits<T>::Write(1.0 - x));
    }
  } else {
    const double base = pBounds->minValue, span = pBounds->maxValue - pBounds->minValue;
    for (YInt32 i = 0; i < length; ++i) {
      const double x = kIsInteger<T> ? ClampUnit(arValues[i]) : arValues[i];
      // With bounds 16 and 235 in an 8-bit channel, 0.5 becomes 16 + 219 * 0.5 = 125.5 and is
      // stored as 126. A reversed range works the same way with a negative span.
      Store<T>(pChannel, i * s, Traits<T>::General(base + span * x));
    }
  }
}

// Sub-byte gray: kBits per sample, 8 / kBits samples per byte, the first in
// the most significant bits.  The step is not used.
template <int kBits, RangeKind K>
void ReadPacked(const void* pChannel, YInt32, YInt32 length, const ChannelBounds* pBounds, YDouble* arValues) {
  // The mask is also the largest sample and so the divisor of the full range: 1, 3 or 15 for 1, 2
  // or 4 bits.
  constexpr unsigned kMask = (1u << kBits) - 1;
  constexpr int kPerByte = 8 / kBits;
  const auto* p = static_cast<const YUInt8*>(pChannel);
  // The bounds are read for each range kind here, so pBounds must be valid even where the kind
  // does not use them. They are sorted for clamping, as in ReadSamples.
  const unsigned lo = static_cast<unsigned>(pBounds->minUnsigned < pBounds->maxUnsigned ? pBounds->minUnsigned : pBounds->maxUnsigned);
  const unsigned hi = static_cast<unsigned>(pBounds->minUnsigned < pBounds->maxUnsigned ? pBounds->maxUnsigned : pBounds->minUnsigned);
  const double base = pBounds->minValue, span = pBounds->maxValue - pBounds->minValue;
  for (YInt32 i = 0; i < length; ++i) {
    // With 2 bits, sample 5 is the second one in byte 1: the shift is 8 - 2 * 2 = 4, which brings
    // bits 5 and 4 down to the bottom.
    const unsigned v = (p[i / kPerByte] >> (8 - kBits * (i % kPerByte + 1))) & kMask;
    if constexpr (K == RangeKind::kEqual) {
      arValues[i] = 0.0;
    } else if constexpr (K == RangeKind::kFull) {
      arValues[i] = v / static_cast<double>(kMask);
    } else if constexpr (K == RangeKind::kReversedFull) {
      arValues[i] = 1.0 - v / static_cast<double>(kMask);
    } else {
      arValues[i] = (static_cast<double>(v < lo ? lo : v > hi ? hi : v) - base) / span;
    }
  }
}

// Samples are gathered in a local byte that is stored when full. The target is not read first, so
// the row must begin on a byte boundary, and pBounds must be valid for each range kind.
template <int kBits, RangeKind K>
void WritePacked(const YDouble* arValues, YInt32 length, void* pChannel, YInt32, const ChannelBounds* pBounds) {
  constexpr unsigned kMask = (1u << kBits) - 1;
  auto* p = static_cast<YUInt8*>(pChannel);
  const double base = pBounds->minValue, span = pBounds->maxValue - pBounds->minValue;
  unsigned byte = 0;
  // The shift is where the next sample goes, starting at the top bits: 6, 4, 2, 0 for 2-bit
  // samples.
  int shift = 8 - kBits;
  for (YInt32 i = 0; i < length; ++i) {
    unsigned v;
    if constexpr (K == RangeKind::kEqual) {
      v = static_cast<unsigned>(pBounds->minUnsigned);
    } else if constexpr (K == RangeKind::kFull) {
      v = static_cast<unsigned>(RoundHalfUp(ClampUnit(arValues[i]) * kMask));
    } else if constexpr (K == RangeKind::kReversedFull) {
      v = static_cast<unsigned>(RoundHalfUp((1.0 - ClampUnit(arValues[i])) * kMask));
    } else {
      v = static_cast<unsigned>(RoundHalfUp(base + span * ClampUnit(arValues[i])));
    }
    // A bound is loaded as a whole byte and can be wider than the sample, so the mask keeps its
    // upper bits out of the neighbouring samples.
    byte |= (v & kMask) << shift;
    shift -= kBits;
    // A negative shift means that the sample just added took the lowest bits, so the byte is
    // complete.
    if (shift < 0) {
      *p++ = static_cast<YUInt8>(byte);
      byte = 0;
      shift = 8 - kBits;
    }
  }
  // A partly filled last byte is stored with its unused low bits zero; what was there before is
  // lost. When the row ends on a byte boundary the shift is back at its start and nothing is
  // written past the end.
  if (shift != 8 - kBits) *p = static_cast<YUInt8>(byte);
}

// The four range kinds of one stored form, in RangeKind order.
template <template <typename, RangeKind> class Codec, typename T, typename Proc>
constexpr Proc kByKind[4] = {&Codec<T, RangeKind::kEqual>::Run, &Codec<T, RangeKind::kFull>::Run,
                             &Codec<T, RangeKind::kReversedFull>::Run, &Codec<T, RangeKind::kGeneral>::Run};

// A function template cannot be a template argument, so this class carries ReadSamples into
// kByKind. The argument order of Run has to match SampleReader.
template <typename T, RangeKind K>
struct Reader {
  static void Run(const void* c, YInt32 s, YInt32 n, const ChannelBounds* b, YDouble* v) { ReadSamples<T, K>(c, s, n, b, v); }
};
template <typename T, RangeKind K>
struct Writer {
  static void Run(const YDouble* v, YInt32 n, void* c, YInt32 s, const ChannelBounds* b) { WriteSamples<T, K>(v, n, c, s, b); }
};
// Fixes the bit count from outside, which leaves nested templates of the same shape as Reader and
// Writer, so kByKind accepts them. Their type argument is unused and is passed as void.
template <int kBits>
struct PackedBits {
  template <typename, RangeKind K>
  struct Reader {
    static void Run(const void* c, YInt32 s, YInt32 n, const ChannelBounds* b, YDouble* v) { ReadPacked<kBits, K>(c, s, n, b, v); }
  };
  template <typename, RangeKind K>
  struct Writer {
    static void Run(const YDouble* v, YInt32 n, void* c, YInt32 s, const ChannelBounds* b) { WritePacked<kBits, K>(v, n, c, s, b); }
  };
};

// The stored forms in table order: unsigned 1, 2, 4, 8, 16, 32, 64; signed
// 8, 16, 32, 64; floating point 32, 64.
constexpr int kFormCount = 13;

// The order of rows is the numbering FormIndex returns. A new form needs its row here, its case
// there and a larger kFormCount, or lookups pick the codec of another type.
template <typename Proc, template <typename, RangeKind> class Codec, template <typename, RangeKind> class P1,
          template <typename, RangeKind> class P2, template <typename, RangeKind> class P4>
constexpr const Proc* kForms[kFormCount] = {
    kByKind<P1, void, Proc>,       // unsigned 1
    kByKind<P2, void, Proc>,       // unsigned 2
    kByKind<P4, void, Proc>,       // unsigned 4
    kByKind<Codec, YUInt8, Proc>,  // unsigned 8
    kByKind<Codec, YUInt16, Proc>, // unsigned 16
    kByKind<Codec, YUInt32, Proc>, // unsigned 32
    kByKind<Codec, YUInt64, Proc>, // unsigned 64
    kByKind<Codec, YInt8, Proc>,   // signed 8
    kByKind<Codec, YInt16, Proc>,  // signed 16
    kByKind<Codec, YInt32, Proc>,  // signed 32
    kByKind<Codec, YInt64, Proc>,  // signed 64
    kByKind<Codec, YSingle, Proc>, // floating point 32
    kByKind<Codec, YDouble, Proc>, // floating point 64
};

// The first index is the stored form, the second the range kind. The tables are constants, so no
// start-up order or locking is involved.
constexpr const SampleReader* const* kReaders =
    kForms<SampleReader, Reader, PackedBits<1>::Reader, PackedBits<2>::Reader, PackedBits<4>::Reader>;
constexpr const SampleWriter* const* kWriters =
    kForms<SampleWriter, Writer, PackedBits<1>::Writer, PackedBits<2>::Writer, PackedBits<4>::Writer>;

// The table index of a channel format and bit count, -1 when none.
int FormIndex(YInt32 channelFormat, YInt32 bits) {
  // A format and bit count without a codec end in -1, which the finders turn into a null pointer
  // and PrepareRowCodec into a status.
  switch (channelFormat) {
    case ycfUnsignedInteger:
      switch (bits) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        case 16: return 4;
        case 32: return 5;
        case 64: return 6;
        default: return -1;
      }
    case ycfSignedInteger:
      switch (bits) {
        case 8: return 7;
        case 16: return 8;
        case 32: return 9;
        case 64: return 10;
        default: return -1;
      }
    case ycfFloatingPoint: return bits == 32 ? 11 : bits == 64 ? 12 : -1;
    default: return -1;
  }
}

// Loads the bound at the channel's own width and then widens it, so signed bounds keep their sign.
template <typename T, typename Wide>
Wide LoadBound(const void* p, YInt32 index) {
  return static_cast<Wide>(Load<T>(p, index));
}

}  // namespace

// The kind is used directly as an array index, so the enumerators of RangeKind must keep the order
// of kByKind.
SampleReader FindSampleReader(YInt32 channelFormat, YInt32 bitsPerChannel, RangeKind kind) noexcept {
  const int form = FormIndex(channelFormat, bitsPerChannel);
  return form < 0 ? nullptr : kReaders[form][static_cast<int>(kind)];
}

SampleWriter FindSampleWriter(YInt32 channelFormat, YInt32 bitsPerChannel, RangeKind kind) noexcept {
  const int form = FormIndex(channelFormat, bitsPerChannel);
  return form < 0 ? nullptr : kWriters[form][static_cast<int>(kind)];
}

// Loads one channel's minimum and maximum, keeps them both as integers and as doubles, and sorts
// the range into one of the four kinds that select the codec. The index is the logical channel,
// not its place in memory, so reversing the channel order does not touch the bounds. The format
// and bit count must already have passed FormIndex, since the default branches take any other
// count as 64 bits.
void ReadChannelBounds(YInt32 channelFormat, YInt32 bits, const void* pMinValues, const void* pMaxValues,
                       YInt32 logical, ChannelBounds* pBounds) noexcept {
  ChannelBounds b{};
  bool full = false, reversed = false, equal = false;
  if (channelFormat == ycfUnsignedInteger) {
    YUInt64 top = 0;
    switch (bits) {
      // Packed samples have their bounds stored one per byte, not packed, so they are loaded like
      // 8-bit ones; only the top differs, for example 15 for 4 bits.
      case 1: case 2: case 4: case 8:
        b.minUnsigned = LoadBound<YUInt8, YUInt64>(pMinValues, logical);
        b.maxUnsigned = LoadBound<YUInt8, YUInt64>(pMaxValues, logical);
        top = bits == 8 ? 0xFF : (YUInt64{1} << bits) - 1;
        break;
      case 16:
        b.minUnsigned = LoadBound<YUInt16, YUInt64>(pMinValues, logical);
        b.maxUnsigned = LoadBound<YUInt16, YUInt64>(pMaxValues, logical);
        top = 0xFFFF;
        break;
      case 32:
        b.minUnsigned = LoadBound<YUInt32, YUInt64>(pMinValues, logical);
        b.maxUnsigned = LoadBound<YUInt32, YUInt64>(pMaxValues, logical);
        top = 0xFFFFFFFF;
        break;
      default:
        b.minUnsigned = LoadBound<YUInt64, YUInt64>(pMinValues, logical);
        b.maxUnsigned = LoadBound<YUInt64, YUInt64>(pMaxValues, logical);
        top = ~YUInt64{0};
        break;
    }
    b.minValue = static_cast<double>(b.minUnsigned);
    b.maxValue = static_cast<double>(b.maxUnsigned);
    // The tests compare integers, not the doubles above: 2^64 - 1 rounds to 2^64, as do its near
    // neighbours, so doubles could not tell them apart.
    equal = b.minUnsigned == b.maxUnsigned;
    full = b.minUnsigned == 0 && b.maxUnsigned == top;
    reversed = b.minUnsigned == top && b.maxUnsigned == 0;
  } else if (channelFormat == ycfSignedInteger) {
    YInt64 bottom = 0, top = 0;
    switch (bits) {
      case 8:
        b.minSigned = LoadBound<YInt8, YInt64>(pMinValues, logical);
        b.maxSigned = LoadBound<YInt8, YInt64>(pMaxValues, logical);
        bottom = INT8_MIN, top = INT8_MAX;
        break;
      case 16:
        b.minSigned = LoadBound<YInt16, YInt64>(pMinValues, logical);
        b.maxSigned = LoadBound<YInt16, YInt64>(pMaxValues, logical);
        bottom = INT16_MIN, top = INT16_MAX;
        break;
      case 32:
        b.minSigned = LoadBound<YInt32, YInt64>(pMinValues, logical);
        b.maxSigned = LoadBound<YInt32, YInt64>(pMaxValues, logical);
        bottom = INT32_MIN, top = INT32_MAX;
        break;
      default:
        b.minSigned = LoadBound<YInt64, YInt64>(pMinValues, logical);
        b.maxSigned = LoadBound<YInt64, YInt64>(pMaxValues, logical);
        bottom = INT64_MIN, top = INT64_MAX;
        break;
    }
    b.minValue = static_cast<double>(b.minSigned);
    b.maxValue = static_cast<double>(b.maxSigned);
    equal = b.minSigned == b.maxSigned;
    full = b.minSigned == bottom && b.maxSigned == top;
    reversed = b.minSigned == top && b.maxSigned == bottom;
  } else {
    if (bits == 32) {
      b.minValue = Load<YSingle>(pMinValues, logical);
      b.maxValue = Load<YSingle>(pMaxValues, logical);
    } else {
      b.minValue = Load<YDouble>(pMinValues, logical);
      b.maxValue = Load<YDouble>(pMaxValues, logical);
    }
    // A NaN bound fails these comparisons and leaves the channel in the general kind.
    equal = b.minValue == b.maxValue;
    full = b.minValue == 0.0 && b.maxValue == 1.0;
    reversed = b.minValue == 1.0 && b.maxValue == 0.0;
  }
  // At most one flag is set, because full and reversed both need two different bounds.
  b.kind = equal ? RangeKind::kEqual : full ? RangeKind::kFull : reversed ? RangeKind::kReversedFull : RangeKind::kGeneral;
  *pBounds = b;
}

// Does the work that is the same for each sample of a row: checks the layout, then gives each
// channel its bounds, codec, memory position and row. It returns nothing; a failure is left in the
// codec's status, which ReadRow and WriteRow report, so the status must be tested before the
// channels are used.
void PrepareRowCodec(YInt32 pixelType, YInt32 extraChannel, YInt32 channelFormat, YInt32 bitsPerChannel,
                     const void* pMinValues, const void* pMaxValues, bool reverse, bool extraFirst, bool forWrite,
                     RowCodec* pCodec) noexcept {
  RowCodec codec{};
  codec.neededRows = kAllRows;
  codec.pixelType = pixelType;
  codec.extraChannel = extraChannel;
  const bool gray = pixelType == yptGrayscale;
  // Only reading has a status of its own for an undefined pixel type; when writing, it falls to
  // the next test.
  if (!forWrite && pixelType == yptUndefined) {
    codec.status = Y_E_NOT_SUPPORTED;
  } else if ((!gray && pixelType != yptRgb) || extraChannel < yecNone || extraChannel > yecPAlpha) {
    codec.status = Y_E_NOT_IMPLEMENTED;
  } else if (bitsPerChannel < 8 && (!gray || extraChannel != yecNone)) {
    codec.status = Y_E_NOT_IMPLEMENTED;  // packed samples exist only for plain gray
  } else if (FormIndex(channelFormat, bitsPerChannel) < 0) {
    // No sample form means no value type either: the ranges are not read.
    codec.status = Y_E_NOT_IMPLEMENTED;
  }
  // Leaves before the bounds are touched, since without a valid form their width is unknown.
  if (Y_FAILED(codec.status)) {
    *pCodec = codec;
    return;
  }
  const YInt32 colours = gray ? 1 : 3;
  const bool hasExtra = extraChannel != yecNone;
  codec.channelCount = colours + (hasExtra ? 1 : 0);
  const bool effReverse = reverse && ReverseApplies(pixelType, codec.channelCount, extraChannel);
  const bool effExtraFirst = extraFirst && ExtraFirstApplies(extraChannel);
  for (YInt32 logical = 0; logical < codec.channelCount; ++logical) {
    // Each channel gets its own range kind, so red may use the full-range codec while green uses
    // the general one.
    ChannelCodec& channel = codec.channels[logical];
    ReadChannelBounds(channelFormat, bitsPerChannel, pMinValues, pMaxValues, logical, &channel.bounds);
    if (forWrite) {
      channel.write = FindSampleWriter(channelFormat, bitsPerChannel, channel.bounds.kind);
    } else {
      channel.read = FindSampleReader(channelFormat, bitsPerChannel, channel.bounds.kind);
    }
    // Only one of the two pointers is looked up, according to the direction; the other stays null
    // from the initialisation.
    if (channel.read == nullptr && channel.write == nullptr) {
      codec.status = Y_E_NOT_IMPLEMENTED;
      break;
    }
    // The position indexes the caller's channel pointers and the row indexes the normalised rows.
    // The two are separate, so a changed memory order still delivers red to the red row.
    channel.position = ChannelPosition(logical, colours, hasExtra, effReverse, effExtraFirst);
    // The index equals the number of colours only for the extra channel, which comes last. The sum
    // relies on the red, green and blue rows being numbered consecutively.
    channel.row = logical == colours ? kAlphaRow : gray ? kGrayRow : kRedRow + logical;
  }
  *pCodec = codec;
}

namespace {

YResult ReportStatus(YResult status) {
  if (status == Y_E_NOT_SUPPORTED) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Undefined pixel type read is not supported", nullptr);
  }
  return Y_REPORT_CODE(status);
}

}  // namespace

// Runs in a fixed order: alpha default, stored channels, derived colour rows, alpha rule. The
// needed rows limit the derived rows and the alpha rule, but a stored channel is decoded into its
// row regardless, so that row must exist.
YResult ReadRow(const RowCodec& codec, const void* const* arpChannels, YInt32 step, YInt32 length,
                YDouble* const* arRows, YInt32 targetExtraChannel) noexcept {
  const YUInt32 needed = codec.neededRows;
  YDouble* alpha = arRows[kAlphaRow];
  // An alpha channel overwrites the row; without one it stays 1.
  if (codec.extraChannel == yecNone && (needed & RowBit(kAlphaRow)) != 0) {
    for (YInt32 i = 0; i < length; ++i) alpha[i] = 1.0;
  }
  if (Y_FAILED(codec.status)) {
    // A failed read still leaves alpha at 1 for layouts that have an extra channel; the loop above
    // has dealt with those that have none.
    if (codec.extraChannel != yecNone) {
      for (YInt32 i = 0; i < length; ++i) alpha[i] = 1.0;
    }
    return ReportStatus(codec.status);
  }
  for (YInt32 c = 0; c < codec.channelCount; ++c) {
    const ChannelCodec& channel = codec.channels[c];
    channel.read(arpChannels[channel.position], step, length, &channel.bounds, arRows[channel.row]);
  }
  // The colour rows the layout does not store, and the alpha rule, on the
  // rows the caller takes.
  const YInt32 first = codec.pixelType == yptGrayscale ? kRedRow : kGrayRow;
  const YInt32 last = codec.pixelType == yptGrayscale ? kBlueRow : kGrayRow;
  // With length 0 the rows may be null, which memcpy does not accept even for no bytes, and a
  // negative length would turn into a huge size.
  if (length > 0) {
    if (codec.pixelType == yptGrayscale) {
      const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(YDouble);
      for (YInt32 r = first; r <= last; ++r) {
        if ((needed & RowBit(static_cast<NormalisedRow>(r))) != 0) std::memcpy(arRows[r], arRows[kGrayRow], bytes);
      }
    } else if ((needed & RowBit(kGrayRow)) != 0) {
      YDouble* y = arRows[kGrayRow];
      const YDouble* r = arRows[kRedRow];
      const YDouble* g = arRows[kGreenRow];
      const YDouble* b = arRows[kBlueRow];
      // The weights add up to 1000 and the division comes last, so white (1, 1, 1) gives exactly
      // 1.0; pure red gives 0.299.
      for (YInt32 i = 0; i < length; ++i) y[i] = (r[i] * 299 + g[i] * 587 + b[i] * 114) / 1000;
    }
  }
  // Straight alpha is multiplied in when the target has no extra channel or wants premultiplied
  // colours; premultiplied colours are divided when the target wants straight alpha. Other pairs
  // leave the colours alone.
  const bool multiply = codec.extraChannel == yecAlpha && (targetExtraChannel == yecNone || targetExtraChannel == yecPAlpha);
  const bool divide = codec.extraChannel == yecPAlpha && targetExtraChannel == yecAlpha;
  if (multiply || divide) {
    // Comes after the derived rows are filled. If the gray row were scaled before it is copied to
    // red, green and blue, those would be scaled twice.
    for (YInt32 row = kGrayRow; row <= kBlueRow; ++row) {
      if ((needed & RowBit(static_cast<NormalisedRow>(row))) == 0) continue;
      YDouble* v = arRows[row];
      if (multiply) {
        for (YInt32 i = 0; i < length; ++i) {
          if (alpha[i] != 1.0) v[i] *= alpha[i];
        }
      } else {
        for (YInt32 i = 0; i < length; ++i) {
          // Zero alpha would divide by zero, so the colour stays as stored. Otherwise 0.25 at
          // alpha 0.5 becomes 0.5. The quotient is not clamped: 0.6 at alpha 0.5 gives 1.2.
          if (alpha[i] != 0.0 && alpha[i] != 1.0) v[i] /= alpha[i];
        }
      }
    }
  }
  return Y_OK;
}

// Applies no alpha rule and derives no rows: a gray layout takes the gray row and an RGB layout
// the three colour rows, so the caller must have filled the ones the layout stores.
YResult WriteRow(const RowCodec& codec, const YDouble* const* arRows, YInt32 length, void* const* arpChannels,
                 YInt32 step) noexcept {
  if (Y_FAILED(codec.status)) return ReportStatus(codec.status);
  for (YInt32 c = 0; c < codec.channelCount; ++c) {
    const ChannelCodec& channel = codec.channels[c];
    channel.write(arRows[channel.row], length, arpChannels[channel.position], step, &channel.bounds);
  }
  return Y_OK;
}

}  // namespace ymedia

// ---- The exported row routines ------------------------------------------------------

namespace {

// -11 for a NULL channel array, or a NULL channel the layout reads or
// writes, before a row of samples is read through it.
template <typename Pointer>
YResult CheckChannels(const ymedia::RowCodec& codec, const Pointer* arpChannels) {
  Y_CHECK_ARG_NULL(arpChannels);
  // Checks just the positions the codec will use, so other entries of the array may be null. The
  // codec must have been prepared successfully.
  for (YInt32 c = 0; c < codec.channelCount; ++c) {
    Y_CHECK_ARG_ELEMENT_NULL(arpChannels[codec.channels[c].position], arpChannels);
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YPixelFormatReadRow(const void* const* arpChannels, YInt32 step, YPixelType pixelType,
                                       YExtraChannel extraChannel, YChannelFormat channelFormat,
                                       YInt32 bitsPerChannel, const void* pMinValues, const void* pMaxValues,
                                       YBoolean reverse, YBoolean extraFirst, YInt32 length, YDouble* arGrayRow,
                                       YDouble* arRedRow, YDouble* arGreenRow, YDouble* arBlueRow,
                                       YDouble* arAlphaRow, YInt32 targetExtraChannel) noexcept {
  Y_CHECK_ARG_NULL(pMinValues);
  Y_CHECK_ARG_NULL(pMaxValues);
  // Alpha is checked ahead of the other rows because ReadRow fills it even when the codec has
  // failed.
  if (length != 0) Y_CHECK_ARG_NULL(arAlphaRow);
  ymedia::RowCodec codec;
  ymedia::PrepareRowCodec(pixelType, extraChannel, channelFormat, bitsPerChannel, pMinValues, pMaxValues,
                          reverse != Y_FALSE, extraFirst != Y_FALSE, false, &codec);
  // With a failed codec these checks are skipped, so the caller gets the layout's status and not a
  // null-argument error. With length 0 the rows and channels may be null.
  if (length != 0 && Y_SUCCEEDED(codec.status)) {
    // The four colour rows are required even for a gray layout, because the codec asks for all
    // rows and ReadRow fills the ones the layout does not store.
    Y_CHECK_ARG_NULL(arGrayRow);
    Y_CHECK_ARG_NULL(arRedRow);
    Y_CHECK_ARG_NULL(arGreenRow);
    Y_CHECK_ARG_NULL(arBlueRow);
    Y_CHECK(CheckChannels(codec, arpChannels));
  }
  // The order must match the row numbering that the codec's channels use.
  YDouble* const rows[ymedia::kRowCount] = {arGrayRow, arRedRow, arGreenRow, arBlueRow, arAlphaRow};
  return ymedia::ReadRow(codec, arpChannels, step, length, rows, targetExtraChannel);
}

// Unlike the reading routine, this one demands only the rows that the layout stores: a plain gray
// layout accepts null for red, green, blue and alpha.
extern "C" YResult YPixelFormatWriteRow(const YDouble* arGrayRow, const YDouble* arRedRow, const YDouble* arGreenRow,
                                        const YDouble* arBlueRow, const YDouble* arAlphaRow, YInt32 length,
                                        void* const* arpChannels, YInt32 step, YPixelType pixelType,
                                        YExtraChannel extraChannel, YChannelFormat channelFormat,
                                        YInt32 bitsPerChannel, const void* pMinValues, const void* pMaxValues,
                                        YBoolean reverse, YBoolean extraFirst) noexcept {
  Y_CHECK_ARG_NULL(pMinValues);
  Y_CHECK_ARG_NULL(pMaxValues);
  ymedia::RowCodec codec;
  ymedia::PrepareRowCodec(pixelType, extraChannel, channelFormat, bitsPerChannel, pMinValues, pMaxValues,
                          reverse != Y_FALSE, extraFirst != Y_FALSE, true, &codec);
  // As in reading, an unsupported layout is left for WriteRow to report, and an empty row needs no
  // pointers.
  if (length != 0 && Y_SUCCEEDED(codec.status)) {
    for (YInt32 c = 0; c < codec.channelCount; ++c) {
      const YDouble* const given[ymedia::kRowCount] = {arGrayRow, arRedRow, arGreenRow, arBlueRow, arAlphaRow};
      if (given[codec.channels[c].row] == nullptr) {
        return Y_REPORT(Y_E_ARGUMENT_NULL, u"One of the rows the layout stores is NULL", nullptr);
      }
    }
    Y_CHECK(CheckChannels(codec, arpChannels));
  }
  const YDouble* const rows[ymedia::kRowCount] = {arGrayRow, arRedRow, arGreenRow, arBlueRow, arAlphaRow};
  return ymedia::WriteRow(codec, rows, length, arpChannels, step);
}
