// The feature value structures (minutia, core, delta, double core, minutia
// neighbour, face feature point) registered as struct types of YBiometrics
// with their field tables and texts, and the static type YBiometricTypes with
// the angle and quality conventions: conversions to radians and to text.
#include "biometrics/records/records_internal.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The five immutable texts of YBiometricTypes, created by its static
// initialisation and kept for the life of the process.
HYString gDegreeSign = nullptr;
HYString gNone = nullptr;
HYString gPercent = nullptr;
HYString gUnknown = nullptr;
HYString gFailed = nullptr;

// The texts are created one after another, and the first failure stops the chain and becomes the
// result. YBiometricTypesAngleToString and YBiometricTypesQualityToString ask for the type's
// initialisation before they read the texts, because the handles are null until this has run.
YResult BiometricTypesStaticInit() noexcept {
  YResult result = YStringCreateW(u"\u00B0", -1, &gDegreeSign);
  if (Y_SUCCEEDED(result)) result = YStringCreateW(u"None", -1, &gNone);
  if (Y_SUCCEEDED(result)) result = YStringCreateW(u"%", -1, &gPercent);
  if (Y_SUCCEEDED(result)) result = YStringCreateW(u"Unknown", -1, &gUnknown);
  if (Y_SUCCEEDED(result)) result = YStringCreateW(u"Failed", -1, &gFailed);
  return result;
}

// Type is the one entry that names a type function, YFMinutiaTypeTypeOf, for its field. The table
// is handed to kYFMinutiaRecord below, which pairs it with the text callback.
YMemberInfo gMinutiaFields[] = {
    Y_FIELD_MEMBER(YFMinutia, X).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFMinutia, Y).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER_OF(YFMinutia, Type, YFMinutiaTypeTypeOf),
    Y_FIELD_MEMBER(YFMinutia, Angle).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFMinutia, Quality).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFMinutia, Curvature),
    Y_FIELD_MEMBER(YFMinutia, G),
};
// Adding or dropping an entry stops the build here until the count is changed too. It checks only
// the length of the table, not that the entries match the members of the struct.
static_assert(std::size(gMinutiaFields) == 7, "seven minutia fields");
YMemberInfo gCoreFields[] = {
    Y_FIELD_MEMBER(YFCore, X).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFCore, Y).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFCore, Angle),
};
YMemberInfo gDeltaFields[] = {
    Y_FIELD_MEMBER(YFDelta, X).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFDelta, Y).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFDelta, Angle1),
    Y_FIELD_MEMBER(YFDelta, Angle2),
    Y_FIELD_MEMBER(YFDelta, Angle3),
};
YMemberInfo gDoubleCoreFields[] = {
    Y_FIELD_MEMBER(YFDoubleCore, X).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YFDoubleCore, Y).Attributes(yaSignNeutral),
};
YMemberInfo gMinutiaNeighborFields[] = {
    Y_FIELD_MEMBER(YFMinutiaNeighbor, Index),
    Y_FIELD_MEMBER(YFMinutiaNeighbor, RidgeCount).Attributes(yaSignNeutral),
};
YMemberInfo gFeaturePointFields[] = {
    Y_FIELD_MEMBER(YLFeaturePoint, Code).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YLFeaturePoint, X).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YLFeaturePoint, Y).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YLFeaturePoint, Confidence).Attributes(yaSignNeutral),
};

// Each struct record joins a public name, a field table and a ValueToString callback. The callback
// takes an untyped pointer and a size, and its definition comes from the macro at the end of this
// source, so the two must keep the same name.
constexpr YStructTypeRecord kYFMinutiaRecord = ycore::PublicStructRecord<YFMinutia>(
    YBiometricsModuleOf, u"YFMinutia", gMinutiaFields, {.ValueToString = YFMinutiaValueToString});
constexpr YStructTypeRecord kYFCoreRecord = ycore::PublicStructRecord<YFCore>(
    YBiometricsModuleOf, u"YFCore", gCoreFields, {.ValueToString = YFCoreValueToString});
constexpr YStructTypeRecord kYFDeltaRecord = ycore::PublicStructRecord<YFDelta>(
    YBiometricsModuleOf, u"YFDelta", gDeltaFields, {.ValueToString = YFDeltaValueToString});
constexpr YStructTypeRecord kYFDoubleCoreRecord = ycore::PublicStructRecord<YFDoubleCore>(
    YBiometricsModuleOf, u"YFDoubleCore", gDoubleCoreFields, {.ValueToString = YFDoubleCoreValueToString});
constexpr YStructTypeRecord kYFMinutiaNeighborRecord = ycore::PublicStructRecord<YFMinutiaNeighbor>(
    YBiometricsModuleOf, u"YFMinutiaNeighbor", gMinutiaNeighborFields,
    {.ValueToString = YFMinutiaNeighborValueToString});
constexpr YStructTypeRecord kYLFeaturePointRecord = ycore::PublicStructRecord<YLFeaturePoint>(
    YBiometricsModuleOf, u"YLFeaturePoint", gFeaturePointFields, {.ValueToString = YLFeaturePointValueToString});

// This type is static and has no field table or instance size. What it adds is the staticInit hook
// that creates the shared texts.
constexpr YObjectTypeRecord kBiometricTypesRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YBiometricTypes",
    .isStatic = Y_TRUE,
    .staticInit = BiometricTypesStaticInit,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YFMinutia, kYFMinutiaRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFCore, kYFCoreRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFDelta, kYFDeltaRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFDoubleCore, kYFDoubleCoreRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFMinutiaNeighbor, kYFMinutiaNeighborRecord);
Y_DEFINE_TYPE_FUNCTIONS(YLFeaturePoint, kYLFeaturePointRecord);
Y_DEFINE_TYPE_FUNCTIONS(YBiometricTypes, kBiometricTypesRecord);

// ---- Angles and qualities -------------------------------------------------------------

extern "C" YDouble YBiometricTypesAngleToRadians(YInt32 value) noexcept {
  // The cast to unsigned lets one comparison reject both ends of the range: -1 becomes 4294967295,
  // which is above 255 just as 256 is. Such values give NaN, so a caller has to test the result
  // before calculating with it.
  if (static_cast<YUInt32>(value) > 255u) return std::numeric_limits<double>::quiet_NaN();
  // A full turn has 256 steps, so 128 steps are pi and 64 give pi/2. The factor 1.0 / 128 is a
  // power of two and adds no rounding error of its own.
  return value * kPi * (1.0 / 128);
}

// The inverse of YBiometricTypesAngleToRadians, which first reduces an angle to one turn and then
// rounds it to the nearest of 256 steps. NaN and the infinities give -1, the value that
// YBiometricTypesAngleToString shows as None.
extern "C" YInt32 YBiometricTypesAngleFromRadians(YDouble radians) noexcept {
  if (!std::isfinite(radians)) return -1;
  // floor, unlike truncation, also brings negative angles into the range from 0 to one turn: -pi/2
  // gives n = -1, which leaves 3*pi/2 and ends as step 192.
  double n = std::floor(radians / (2 * kPi));
  // Adding 0.5 makes the truncating cast below round to the nearest step.
  double r = (radians - n * (2 * kPi)) * 128 / kPi + 0.5;
  // Rounding can reach 256 just below a full turn: 255.7 steps become 256.2, then 256, and the
  // mask turns that into 0, the same direction.
  return static_cast<YInt32>(static_cast<YInt64>(r) & 0xFF);
}

// Three ranges are told apart: -1 gives None, 0 to 255 gives degrees with the degree sign, and
// other values come out as the plain number. The format argument is accepted but has no effect.
extern "C" YResult YBiometricTypesAngleToString(YInt32 value, HYString, HYString* phValue) noexcept {
  // This has to stay ahead of the uses of gNone and gDegreeSign, which are null before the static
  // initialisation. If that fails, its result is returned.
  Y_CHECK(YTypeInitializeByTypeOf(YBiometricTypesTypeOf));
  if (value == -1) return YStringClone(gNone, phValue);
  if (value >= 0 && value <= 255) {
    // The product is formed in integers, at most 255 * 180 = 45900, and becomes a double with the
    // last factor. Value 32 gives 45 degrees and value 1 gives 1.40625 before formatting.
    return ycore::SlotResult(YStringFormatW(phValue, u"{D:F1~}{YS}", value * 180 * (1.0 / 128), gDegreeSign));
  }
  return YInt32ToString(value, nullptr, phValue);
}

// The narrow and wide variants only wrap szFormat as a string handle and forward it, so the rules
// for the value live in YBiometricTypesAngleToString alone.
extern "C" YResult YBiometricTypesAngleToStringA(YInt32 value, const YAChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YBiometricTypesAngleToString(value, hFormat, phValue); });
}

extern "C" YResult YBiometricTypesAngleToStringW(YInt32 value, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YBiometricTypesAngleToString(value, hFormat, phValue); });
}

// Qualities 0 to 100 are shown as a percentage, 254 as Unknown and 255 as Failed, while 101 to 253
// fall through to the plain number. The format argument has no effect.
extern "C" YResult YBiometricTypesQualityToString(YInt32 value, HYString, HYString* phValue) noexcept {
  Y_CHECK(YTypeInitializeByTypeOf(YBiometricTypesTypeOf));
  // Only the low eight bits of the value count from here on: -1 is read as 255 and gives Failed,
  // and 300 is read as 44 and gives 44 percent.
  YUInt8 quality = static_cast<YUInt8>(value);
  if (quality == 254) return YStringClone(gUnknown, phValue);
  if (quality == 255) return YStringClone(gFailed, phValue);
  if (quality <= 100) return ycore::SlotResult(YStringFormatW(phValue, u"{BT}{YS}", static_cast<int>(quality), gPercent));
  return YUInt8ToString(quality, nullptr, phValue);
}

extern "C" YResult YBiometricTypesQualityToStringA(YInt32 value, const YAChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YBiometricTypesQualityToString(value, hFormat, phValue); });
}

extern "C" YResult YBiometricTypesQualityToStringW(YInt32 value, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YBiometricTypesQualityToString(value, hFormat, phValue); });
}

// ---- Texts of the structures ------------------------------------------------------------

namespace {

// The angle and quality texts are built first and kept in Ref holders, which release them on every
// way out. If either fails, its result is returned and the final formatting is not tried.
YResult MinutiaText(const YFMinutia* p, HYString* phValue) noexcept {
  ycore::Ref<HYString> hAngle, hQuality;
  Y_CHECK(YBiometricTypesAngleToString(p->Angle, nullptr, hAngle.out()));
  Y_CHECK(YBiometricTypesQualityToString(p->Quality, nullptr, hQuality.out()));
  // The arguments must follow the order of the placeholders, and {V} takes three of them: the type
  // function, the address of the value and its size, here 4. The other placeholders take one each.
  return ycore::SlotResult(YStringFormatW(phValue, u"{{X={US}, Y={US}, Type={V}, Angle={YS}, Quality={YS}, Curvature={BT}, G={BT}}}",
                                          static_cast<int>(p->X), static_cast<int>(p->Y), YFMinutiaTypeTypeOf,
                                          static_cast<const void*>(&p->Type), static_cast<YSizeType>(4), hAngle.get(), hQuality.get(),
                                          static_cast<int>(p->Curvature), static_cast<int>(p->G)));
}

// An Angle of -1 appears as None and 64 as 90 degrees, by the rules of
// YBiometricTypesAngleToString.
YResult CoreText(const YFCore* p, HYString* phValue) noexcept {
  ycore::Ref<HYString> hAngle;
  Y_CHECK(YBiometricTypesAngleToString(p->Angle, nullptr, hAngle.out()));
  return ycore::SlotResult(YStringFormatW(phValue, u"{{X={US}, Y={US}, Angle={YS}}}", static_cast<int>(p->X),
                                          static_cast<int>(p->Y), hAngle.get()));
}

// The three angles are converted independently, so one delta can show degrees for Angle1 and None
// for Angle2. A failure part way releases the texts already made.
YResult DeltaText(const YFDelta* p, HYString* phValue) noexcept {
  ycore::Ref<HYString> h1, h2, h3;
  Y_CHECK(YBiometricTypesAngleToString(p->Angle1, nullptr, h1.out()));
  Y_CHECK(YBiometricTypesAngleToString(p->Angle2, nullptr, h2.out()));
  Y_CHECK(YBiometricTypesAngleToString(p->Angle3, nullptr, h3.out()));
  return ycore::SlotResult(YStringFormatW(phValue, u"{{X={US}, Y={US}, Angle1={YS}, Angle2={YS}, Angle3={YS}}}",
                                          static_cast<int>(p->X), static_cast<int>(p->Y), h1.get(), h2.get(), h3.get()));
}

YResult DoubleCoreText(const YFDoubleCore* p, HYString* phValue) noexcept {
  return ycore::SlotResult(YStringFormatW(phValue, u"{{X={US}, Y={US}}}", static_cast<int>(p->X), static_cast<int>(p->Y)));
}

// RidgeCount is printed as a bare number and does not go through the quality text, so 255 stays
// 255 here.
YResult MinutiaNeighborText(const YFMinutiaNeighbor* p, HYString* phValue) noexcept {
  return ycore::SlotResult(
      YStringFormatW(phValue, u"{{Index={I}, RidgeCount={BT}}}", p->Index, static_cast<int>(p->RidgeCount)));
}

// Confidence follows the quality convention: 80 gives 80 percent, 254 gives Unknown and 255 gives
// Failed.
YResult FeaturePointText(const YLFeaturePoint* p, HYString* phValue) noexcept {
  ycore::Ref<HYString> hConfidence;
  Y_CHECK(YBiometricTypesQualityToString(p->Confidence, nullptr, hConfidence.out()));
  return ycore::SlotResult(YStringFormatW(phValue, u"{{Code={US}, X={US}, Y={US}, Confidence={YS}}}",
                                          static_cast<int>(p->Code), static_cast<int>(p->X), static_cast<int>(p->Y),
                                          hConfidence.get()));
}

}  // namespace

// Generates the four text functions of one struct. ToString checks for null and calls the given
// text function, and the A and W forms wrap their format and call ToString. ValueToString is the
// callback named in the type records: it gets an untyped pointer, so it demands the exact struct
// size before casting. The closing static_assert lets each use end in a semicolon.
#define Y_BIO_TEXT_FUNCTIONS_(Name, Struct, text)                                                                  \
  extern "C" YResult Name##ToString(const Struct* pValue, HYString, HYString* phValue) noexcept {                 \
    Y_CHECK_ARG_NULL(pValue);                                                                                      \
    return text(pValue, phValue);                                                                                  \
  }                                                                                                                \
  extern "C" YResult Name##ToStringA(const Struct* pValue, const YAChar* szFormat, HYString* phValue) noexcept {  \
    return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return Name##ToString(pValue, hFormat, phValue); }); \
  }                                                                                                                \
  extern "C" YResult Name##ToStringW(const Struct* pValue, const YWChar* szFormat, HYString* phValue) noexcept {  \
    return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return Name##ToString(pValue, hFormat, phValue); }); \
  }                                                                                                                \
  extern "C" YResult Name##ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,              \
                                         HYString* phValue) noexcept {                                             \
    Y_CHECK_ARG_NULL(pValue);                                                                                      \
    if (valueSize != sizeof(Struct)) return Y_REPORT_INVALID_ARG(valueSize); \
    return Name##ToString(static_cast<const Struct*>(pValue), hFormat, phValue);                                  \
  }                                                                                                                \
  static_assert(true, "")
// The uses stand after the text functions because the expansion calls them by name. This one
// defines YFMinutiaValueToString, to which kYFMinutiaRecord refers.
Y_BIO_TEXT_FUNCTIONS_(YFMinutia, YFMinutia, MinutiaText);
Y_BIO_TEXT_FUNCTIONS_(YFCore, YFCore, CoreText);
Y_BIO_TEXT_FUNCTIONS_(YFDelta, YFDelta, DeltaText);
Y_BIO_TEXT_FUNCTIONS_(YFDoubleCore, YFDoubleCore, DoubleCoreText);
Y_BIO_TEXT_FUNCTIONS_(YFMinutiaNeighbor, YFMinutiaNeighbor, MinutiaNeighborText);
Y_BIO_TEXT_FUNCTIONS_(YLFeaturePoint, YLFeaturePoint, FeaturePointText);
#undef Y_BIO_TEXT_FUNCTIONS_
