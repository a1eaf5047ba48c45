// YVersion and YVersionRange, basic types over YUInt16 and YUInt32 that pack
// major.minor versions and inclusive ranges of them, with their texts and
// range tests; YTypes, the static object type without instances; and
// YHandle, the plain public handle type.
#include "core/module_kit.h"
#include "core/values/primitive_private.h"

namespace {

// Packs two 16-bit versions into one 32-bit range, lower bound in the high half and upper bound in
// the low half, and builds texts, tests and intersections on that layout. Lower and Upper take a
// range apart and MakeRange puts one together, so the layout is known to these three alone. The
// exported string functions and the value slots named in the type records end in the same two text
// helpers, while comparing and hashing go to the functions of the underlying integers. No state is
// kept between calls.
YVersion Lower(YVersionRange value) { return static_cast<YVersion>(value >> 16); }
YVersion Upper(YVersionRange value) { return static_cast<YVersion>(value & 0xFFFF); }
// The bounds are not checked or swapped: a caller must pass lower <= upper, as
// YVersionRangeIntersect does by testing first.
YVersionRange MakeRange(YVersion lower, YVersion upper) {
  // Widening comes before the shift; a 16-bit value would otherwise be promoted to signed int, and
  // a lower bound of 0x8000 or more would run into its sign bit.
  return (static_cast<YVersionRange>(lower) << 16) | upper;
}

// Versions and ranges are stored as the unsigned integer they derive from,
// cast between signed and unsigned codes by reinterpretation.
constexpr YBasicTypeRecord kVersionRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YVersion",
    .baseTypeOf = YUInt16TypeOf,
    .baseInstanceSize = sizeof(YVersion),
    .instanceSize = sizeof(YVersion),
    .isEquatable = Y_TRUE,
    .isComparable = Y_TRUE,
    .valueSlots = {
        .CompareValues = YVersionCompareValues,
        .GetValueHashCode = YVersionGetValueHashCode,
        .ValueToString = YVersionValueToString,
    },
    .baseRecordSize = sizeof(YBasicTypeRecord),
}, Y_TRUE);
// Equatable but not comparable: ranges have no order.
constexpr YBasicTypeRecord kVersionRangeRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YVersionRange",
    .baseTypeOf = YUInt32TypeOf,
    .baseInstanceSize = sizeof(YVersionRange),
    .instanceSize = sizeof(YVersionRange),
    .isEquatable = Y_TRUE,
    .valueSlots = {
        .GetValueHashCode = YVersionRangeGetValueHashCode,
        .ValueToString = YVersionRangeValueToString,
    },
    .baseRecordSize = sizeof(YBasicTypeRecord),
}, Y_TRUE);

// A static object class: the object slots come from YObject at registration.
constexpr YObjectTypeRecord kTypesRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YTypes",
    .isStatic = Y_TRUE,
});

// A pointer-sized handle: the common part of a record and nothing more.
constexpr YType kHandleRecord = ycore::BasicRecord(YCoreModuleOf, {
    .name = u"YHandle",
    .instanceSize = sizeof(void*),
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PUBLIC,
    .recordSize = sizeof(YType),
}).common;

// The major number is the high byte and the minor the low byte, each printed as a plain number:
// 0x0203 gives "2.3" and 0x010A gives "1.10".
YResult VersionText(YVersion value, HYString* phValue) {
  return YStringFormatW(phValue, u"{I}.{I}", value >> 8, value & 0xFF);
}

YResult VersionRangeText(YVersionRange value, HYString* phValue) {
  YVersion lower = Lower(value);
  YVersion upper = Upper(value);
  // A range of one version is shown as that version alone: 0x02000200 gives "2.0", while
  // 0x01000203 gives "1.0-2.3".
  if (lower == upper) return VersionText(lower, phValue);
  return YStringFormatW(phValue, u"{I}.{I}-{I}.{I}", lower >> 8, lower & 0xFF, upper >> 8, upper & 0xFF);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YVersion, kVersionRecord);
Y_DEFINE_TYPE_FUNCTIONS(YVersionRange, kVersionRangeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YTypes, kTypesRecord);
Y_DEFINE_TYPE_FUNCTIONS(YHandle, kHandleRecord);

// ---- YVersion ---------------------------------------------------------------------------

extern "C" YResult YVersionToString(YVersion value, HYString, HYString* phValue) noexcept {
  return VersionText(value, phValue);
}
extern "C" YResult YVersionToStringA(YVersion value, const YAChar* szFormat, HYString* phValue) noexcept {
  // The lambda leaves the wrapped format unused, so the text is the same whatever format is given.
  return ycore::WithWrappedText(szFormat, [&](HYString) { return VersionText(value, phValue); });
}
extern "C" YResult YVersionToStringW(YVersion value, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString) { return VersionText(value, phValue); });
}
// The unsigned 16-bit order with the reversed sign of the primitive slots.
extern "C" YResult YVersionCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                         YSizeType value2Size, YInt32* pResult) noexcept {
  return YUInt16CompareValues(pValue1, value1Size, pValue2, value2Size, pResult);
}
extern "C" YResult YVersionGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  // The hash is that of the underlying integer, so versions with equal bits have equal hashes, as
  // equality needs.
  return YUInt16GetValueHashCode(pValue, valueSize, pResult);
}
extern "C" YResult YVersionValueToString(const void* pValue, YSizeType valueSize, HYString,
                                         HYString* phString) noexcept {
  // The slot gets an untyped pointer and a size from its caller, so both are checked before the
  // value is read through the cast.
  Y_CHECK(ycore::CheckSlotValue(pValue, valueSize, sizeof(YVersion)));
  return VersionText(*static_cast<const YVersion*>(pValue), phString);
}

// ---- YVersionRange ----------------------------------------------------------------------

extern "C" YBoolean YVersionRangeContains(YVersionRange value, YVersion version) noexcept {
  // Both ends belong to the range. Comparing the packed numbers orders by major first, then minor,
  // because the major is in the high byte: 1.10 (0x010A) is above 1.9 (0x0109).
  return Lower(value) <= version && version <= Upper(value) ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YVersionRangeContainsRange(YVersionRange value, YVersionRange other) noexcept {
  // Equal bounds count as contained, so a range contains itself.
  return Lower(value) <= Lower(other) && Upper(other) <= Upper(value) ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YVersionRangeIntersectsWith(YVersionRange value, YVersionRange other) noexcept {
  // Ranges that share just one end version intersect: 1.0-2.0 and 2.0-3.0 meet at 2.0.
  return Lower(other) <= Upper(value) && Lower(value) <= Upper(other) ? Y_TRUE : Y_FALSE;
}
extern "C" YVersionRange YVersionRangeIntersect(YVersionRange value, YVersionRange other) noexcept {
  YVersion lower = Lower(value) > Lower(other) ? Lower(value) : Lower(other);
  YVersion upper = Upper(value) < Upper(other) ? Upper(value) : Upper(other);
  // The higher lower bound and the smaller upper bound enclose the overlap: 1.0-2.0 with 1.5-3.0
  // gives 0x01050200, or 1.5-2.0. With 3.0-4.0 instead, lower 3.0 exceeds upper 2.0 and the result
  // is 0. That value also reads as the range holding only 0.0, so YVersionRangeIntersectsWith is
  // the way to tell the two apart.
  return lower > upper ? 0 : MakeRange(lower, upper);
}
extern "C" YResult YVersionRangeToString(YVersionRange value, HYString, HYString* phValue) noexcept {
  return VersionRangeText(value, phValue);
}
extern "C" YResult YVersionRangeToStringA(YVersionRange value, const YAChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString) { return VersionRangeText(value, phValue); });
}
extern "C" YResult YVersionRangeToStringW(YVersionRange value, const YWChar* szFormat, HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString) { return VersionRangeText(value, phValue); });
}
extern "C" YResult YVersionRangeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  return YUInt32GetValueHashCode(pValue, valueSize, pResult);
}
extern "C" YResult YVersionRangeValueToString(const void* pValue, YSizeType valueSize, HYString,
                                              HYString* phString) noexcept {
  // The size must be that of the 32-bit range, not of a single version, before the read below.
  Y_CHECK(ycore::CheckSlotValue(pValue, valueSize, sizeof(YVersionRange)));
  return VersionRangeText(*static_cast<const YVersionRange*>(pValue), phString);
}
