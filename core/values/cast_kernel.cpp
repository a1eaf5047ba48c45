// The cast kernels: one function per row of the kernel table, each a single
// pass that converts a row of one primitive value type into a row of another
// by the row's rule, and the lookup of a kernel by the two type codes.
#include "core/values/cast_private.h"

#include "core/runtime/runtime_private.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using ycore::CastRule;

// How a type takes part in the integer rules.  A pointer has no sign of its
// own and is read with its partner's; an 8-bit character is a signed byte
// as a source and takes the source's signedness as a destination.
enum class Sign { None, Unsigned, Signed, Partner };

// Element traits: the stored form, the type code, the signedness in the
// integer rules and the range of an integer-like type.
template <typename T, YTypeCode C, Sign S>
struct Element {
  using Stored = T;
  static constexpr YTypeCode kCode = C;
  static constexpr Sign kSign = S;
};

struct UInt8T : Element<YUInt8, ytcByte, Sign::Unsigned> {};
struct Int8T : Element<YInt8, ytcSByte, Sign::Signed> {};
struct UInt16T : Element<YUInt16, ytcUInt16, Sign::Unsigned> {};
struct Int16T : Element<YInt16, ytcInt16, Sign::Signed> {};
struct UInt32T : Element<YUInt32, ytcUInt32, Sign::Unsigned> {};
struct Int32T : Element<YInt32, ytcInt32, Sign::Signed> {};
struct UInt64T : Element<YUInt64, ytcUInt64, Sign::Unsigned> {};
struct Int64T : Element<YInt64, ytcInt64, Sign::Signed> {};
struct SingleT : Element<YSingle, ytcSingle, Sign::None> {};
struct DoubleT : Element<YDouble, ytcDouble, Sign::None> {};
struct BooleanT : Element<YBoolean, ytcBoolean, Sign::None> {};
struct SizeTypeT : Element<YUInt64, ytcSizeType, Sign::Unsigned> {};
struct SSizeTypeT : Element<YInt64, ytcSSizeType, Sign::Signed> {};
struct PointerT : Element<YUInt64, ytcPointer, Sign::Partner> {};
struct ResultT : Element<YInt32, ytcResult, Sign::Signed> {};
struct ACharT : Element<YInt8, ytcAChar, Sign::Partner> {};
struct WCharT : Element<YUInt16, ytcWChar, Sign::Unsigned> {};
struct URationalT : Element<YURational, ytcURational, Sign::None> {};
struct RationalT : Element<YRational, ytcRational, Sign::None> {};
struct ComplexT : Element<YComplex, ytcComplex, Sign::None> {};

template <class E>
constexpr bool kIsFloat = E::kCode == ytcSingle || E::kCode == ytcDouble;
template <class E>
constexpr bool kIsRational = E::kCode == ytcURational || E::kCode == ytcRational;

// An integer value as the rules see it: the bits sign- or zero-extended to 64
// and whether they are read as signed.
struct Integer {
  YUInt64 bits;
  bool isSigned;
  bool Negative() const { return isSigned && static_cast<YInt64>(bits) < 0; }
};

template <class E>
Integer ReadInteger(typename E::Stored value, bool isSigned) {
  using U = std::make_unsigned_t<typename E::Stored>;
  using I = std::make_signed_t<typename E::Stored>;
  if (isSigned) return {static_cast<YUInt64>(static_cast<YInt64>(static_cast<I>(value))), true};
  return {static_cast<YUInt64>(static_cast<U>(value)), false};
}

// The range of an integer destination of `bytes` bytes.
bool Fits(Integer value, int bytes, bool dstSigned) {
  int bits = 8 * bytes;
  if (dstSigned) {
    YInt64 max = bits == 64 ? std::numeric_limits<YInt64>::max() : (YInt64{1} << (bits - 1)) - 1;
    if (value.Negative()) {
      YInt64 min = -max - 1;
      return static_cast<YInt64>(value.bits) >= min;
    }
    return value.bits <= static_cast<YUInt64>(max);
  }
  if (value.Negative()) return false;
  YUInt64 max = bits == 64 ? std::numeric_limits<YUInt64>::max() : (YUInt64{1} << bits) - 1;
  return value.bits <= max;
}

// The signedness with which a source of the integer rules is read.
template <class S, class D>
constexpr bool SourceSigned() {
  if constexpr (S::kSign == Sign::Partner) return D::kSign == Sign::Signed;
  return S::kSign == Sign::Signed;
}
// The signedness of a destination's range.
template <class S, class D>
constexpr bool DestinationSigned() {
  if constexpr (D::kSign == Sign::Partner) return SourceSigned<S, D>();
  return D::kSign == Sign::Signed;
}

// A floating-point value within [min, max] of an integer destination,
// compared exactly; NaN and the infinities never are.
template <class D>
bool FloatFits(YDouble x) {
  constexpr int kBits = 8 * sizeof(typename D::Stored);
  constexpr bool kSigned = D::kSign == Sign::Signed;
  // The bounds -2^(bits-1), 0 and 2^bits or 2^(bits-1) are exact doubles;
  // below 64 bits max itself is, at 64 bits no double lies between max and
  // max + 1, so x <= max is x < max + 1 there.
  constexpr YDouble kHalf = static_cast<YDouble>(YUInt64{1} << (kBits - 1));
  constexpr YDouble kMin = kSigned ? -kHalf : 0.0;
  constexpr YDouble kMaxPlusOne = kSigned ? kHalf : 2.0 * kHalf;
  if (!(x >= kMin)) return false;
  if constexpr (kBits < 64) return x <= kMaxPlusOne - 1.0;
  return x < kMaxPlusOne;
}

// The value of a number as a double: integers rounded to nearest (exact up
// to 53 bits), Single exactly, rationals as numerator / denominator.
template <class S>
YDouble AsDouble(const typename S::Stored& value) {
  if constexpr (kIsFloat<S>) {
    return static_cast<YDouble>(value);
  } else if constexpr (kIsRational<S>) {
    return static_cast<YDouble>(value.Numerator) / static_cast<YDouble>(value.Denominator);
  } else {
    Integer v = ReadInteger<S>(value, S::kSign == Sign::Signed);
    return v.isSigned ? static_cast<YDouble>(static_cast<YInt64>(v.bits)) : static_cast<YDouble>(v.bits);
  }
}

// One character through the code page: the decoder reads the element's bytes
// and writes exactly one element.
template <class S, class D>
YResult CodePageOne(const typename S::Stored& in, typename D::Stored* pOut) {
  YSizeType used = 0;
  YInt32 produced = 0;
  YResult result;
  if constexpr (D::kCode == ytcWChar) {
    YWChar unit = 0;
    result = YEncodingDecodeW(yeDefault, &in, 1, Y_FALSE, &used, &unit, 1, &produced);
    *pOut = static_cast<YUInt16>(unit);
  } else {
    YUInt8 bytes[2] = {static_cast<YUInt8>(in & 0xFF), static_cast<YUInt8>(in >> 8)};
    YAChar ch = 0;
    result = YEncodingDecodeA(yeUtf16LE, bytes, 2, Y_FALSE, &used, &ch, 1, &produced);
    *pOut = static_cast<YInt8>(ch);
  }
  if (Y_FAILED(result)) return result;
  // A success that did not make one character cannot be stored in one element.
  if (produced != 1) return ycore::ReportOverflow();
  return Y_OK;
}

// Converts one element by rule R; a refusal is reported here.
template <CastRule R, class S, class D>
YResult ConvertOne(const typename S::Stored& in, typename D::Stored* pOut) {
  using Out = typename D::Stored;
  if constexpr (R == CastRule::Copy) {
    static_assert(sizeof(in) == sizeof(Out));
    std::memcpy(pOut, &in, sizeof(Out));
  } else if constexpr (R == CastRule::Zero) {
    static_assert(sizeof(in) < sizeof(Out));
    *pOut = static_cast<Out>(ReadInteger<S>(in, false).bits);
  } else if constexpr (R == CastRule::Sign) {
    static_assert(sizeof(in) < sizeof(Out));
    *pOut = static_cast<Out>(ReadInteger<S>(in, true).bits);
  } else if constexpr (R == CastRule::Range) {
    Integer v = ReadInteger<S>(in, SourceSigned<S, D>());
    if (!Fits(v, sizeof(Out), DestinationSigned<S, D>())) return ycore::ReportOverflow();
    *pOut = static_cast<Out>(v.bits);
  } else if constexpr (R == CastRule::ToFloat) {
    Integer v = ReadInteger<S>(in, S::kSign == Sign::Signed);
    // Straight from the 64-bit integer, so that Single is rounded once.
    *pOut = v.isSigned ? static_cast<Out>(static_cast<YInt64>(v.bits)) : static_cast<Out>(v.bits);
  } else if constexpr (R == CastRule::Widen) {
    *pOut = static_cast<Out>(in);
  } else if constexpr (R == CastRule::Narrow) {
    Out narrowed = static_cast<Out>(in);
    if (std::isinf(narrowed)) return ycore::ReportOverflow();
    *pOut = narrowed;
  } else if constexpr (R == CastRule::Trunc || (R == CastRule::FromRational && !kIsFloat<D>)) {
    // NaN fails like the infinities: no integer stands for it.
    YDouble x = AsDouble<S>(in);
    if (!FloatFits<D>(x)) return ycore::ReportOverflow();
    if constexpr (D::kSign == Sign::Signed) {
      *pOut = static_cast<Out>(static_cast<YInt64>(x));
    } else {
      *pOut = static_cast<Out>(static_cast<YUInt64>(x));
    }
  } else if constexpr (R == CastRule::FromRational) {
    YDouble x = AsDouble<S>(in);
    if constexpr (D::kCode == ytcSingle) {
      if (std::isinf(x)) return ycore::ReportOverflow();
    }
    *pOut = static_cast<Out>(x);
  } else if constexpr (R == CastRule::ToBool) {
    *pOut = in != 0 ? 1 : 0;
  } else if constexpr (R == CastRule::FromBool) {
    *pOut = static_cast<Out>(in != 0 ? 1 : 0);
  } else if constexpr (R == CastRule::ToRational) {
    constexpr bool kSigned = D::kCode == ytcRational;
    Integer v = ReadInteger<S>(in, S::kSign == Sign::Signed);
    if (!Fits(v, 4, kSigned)) return ycore::ReportOverflow();
    using Part = decltype(pOut->Numerator);
    pOut->Numerator = static_cast<Part>(v.bits);
    pOut->Denominator = 1;
  } else if constexpr (R == CastRule::Rational) {
    constexpr bool kSrcSigned = S::kCode == ytcRational;
    constexpr bool kDstSigned = D::kCode == ytcRational;
    Integer numerator{kSrcSigned ? static_cast<YUInt64>(static_cast<YInt64>(static_cast<YInt32>(in.Numerator)))
                                 : static_cast<YUInt64>(static_cast<YUInt32>(in.Numerator)),
                      kSrcSigned};
    Integer denominator{kSrcSigned ? static_cast<YUInt64>(static_cast<YInt64>(static_cast<YInt32>(in.Denominator)))
                                   : static_cast<YUInt64>(static_cast<YUInt32>(in.Denominator)),
                        kSrcSigned};
    if (!Fits(numerator, 4, kDstSigned) || !Fits(denominator, 4, kDstSigned)) return ycore::ReportOverflow();
    using Part = decltype(pOut->Numerator);
    pOut->Numerator = static_cast<Part>(numerator.bits);
    pOut->Denominator = static_cast<Part>(denominator.bits);
  } else if constexpr (R == CastRule::ToComplex) {
    pOut->Real = AsDouble<S>(in);
    pOut->Imaginary = 0.0;
  } else if constexpr (R == CastRule::CodePage) {
    return CodePageOne<S, D>(in, pOut);
  } else {
    static_assert(R != R, "unknown rule");
  }
  return Y_OK;
}

// The walk: each source element is read into a local before its destination
// element is written, and a row widened where it lies is walked from its end.
template <CastRule R, class S, class D>
YResult RunKernel(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {
  if (count == 0) return Y_OK;
  Y_CHECK_ARG_NULL(pSrcRow);
  Y_CHECK_ARG_NULL(pDstRow);
  using In = typename S::Stored;
  using Out = typename D::Stored;
  const auto* pSrc = static_cast<const YUInt8*>(pSrcRow);
  auto* pDst = static_cast<YUInt8*>(pDstRow);
  bool backward = pDstRow == pSrcRow && sizeof(Out) > sizeof(In);
  for (YSizeType step = 0; step < count; ++step) {
    YSizeType i = backward ? count - 1 - step : step;
    In in;
    std::memcpy(&in, pSrc + i * sizeof(In), sizeof(In));
    Out out{};
    Y_CHECK((ConvertOne<R, S, D>(in, &out)));
    std::memcpy(pDst + i * sizeof(Out), &out, sizeof(Out));
  }
  return Y_OK;
}

}  // namespace

#define Y_CAST_KERNEL_DEFINE(Src, Dst, Rule)                                                                  \
  YResult ycore::YCast##Src##RowTo##Dst(void* pDstRow, const void* pSrcRow, YSizeType count) noexcept {      \
    return RunKernel<CastRule::Rule, Src##T, Dst##T>(pDstRow, pSrcRow, count);                               \
  }
Y_CAST_KERNEL_TABLE(Y_CAST_KERNEL_DEFINE)
#undef Y_CAST_KERNEL_DEFINE

namespace {

#define Y_CAST_KERNEL_ENTRY(Src, Dst, Rule) {Src##T::kCode, Dst##T::kCode, CastRule::Rule, ycore::YCast##Src##RowTo##Dst},
constexpr ycore::CastKernelEntry kKernels[] = {Y_CAST_KERNEL_TABLE(Y_CAST_KERNEL_ENTRY)};
#undef Y_CAST_KERNEL_ENTRY
static_assert(sizeof kKernels / sizeof kKernels[0] == ycore::kCastKernelCount, "one kernel per castable pair");

constexpr int kCodeCount = ytcBuffer + 1;
using KernelMap = std::array<std::array<ycore::CastKernelProc, kCodeCount>, kCodeCount>;

// The kernels indexed by [source code][destination code].
constexpr KernelMap MakeKernelMap() {
  KernelMap map{};
  for (const ycore::CastKernelEntry& entry : kKernels) map[entry.srcCode][entry.dstCode] = entry.kernel;
  return map;
}
constexpr KernelMap kKernelMap = MakeKernelMap();

// No pair is written twice and no type casts to itself.
constexpr bool TableIsSound() {
  for (int i = 0; i < ycore::kCastKernelCount; ++i) {
    if (kKernels[i].srcCode == kKernels[i].dstCode) return false;
    for (int j = 0; j < i; ++j) {
      if (kKernels[i].srcCode == kKernels[j].srcCode && kKernels[i].dstCode == kKernels[j].dstCode) return false;
    }
  }
  return true;
}
static_assert(TableIsSound(), "each pair has at most one kernel");

// Width of each code's element, indexed by the code; 0: not a primitive cast code.
constexpr YSizeType kWidths[kCodeCount] = {
    0,   // None
    0,   // Other
    1,   // Byte
    1,   // SByte
    2,   // UInt16
    2,   // Int16
    4,   // UInt32
    4,   // Int32
    8,   // UInt64
    8,   // Int64
    4,   // Single
    8,   // Double
    4,   // Boolean
    8,   // SizeType
    8,   // SSizeType
    8,   // Pointer
    4,   // Result
    1,   // AChar
    2,   // WChar
    0,   // String
    0,   // Object
    0,   // Value
    0,   // Array
    0,   // TimeSpan
    0,   // DateTime
    8,   // URational
    8,   // Rational
    16,  // Complex
    0,   // Guid
    0,   // Buffer
};

}  // namespace

const ycore::CastKernelEntry* ycore::CastKernelTable() noexcept { return kKernels; }

ycore::CastKernelProc ycore::CastKernelFind(YTypeCode srcCode, YTypeCode dstCode) noexcept {
  if (srcCode < 0 || srcCode >= kCodeCount || dstCode < 0 || dstCode >= kCodeCount) return nullptr;
  return kKernelMap[srcCode][dstCode];
}

YSizeType ycore::CastElementWidth(YTypeCode code) noexcept {
  if (code < 0 || code >= kCodeCount) return 0;
  return kWidths[code];
}
