// What the property, parameter and standard-value code shares inside the
// library: the variables of a member located in an owner, PropertyChanged,
// and the row builders that make a member table a list of one-line rows.
#pragma once

#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

#include <cstdio>  // TEMPORARY
#include <cstdlib>  // TEMPORARY
#include <cstring>  // TEMPORARY

namespace ycore {

// The checks every operation on a type starts with: -11 "hType is NULL",
// then -7 "YType is not available".
inline YResult CheckTypeAvailable(HYType hType) noexcept {
  if (hType == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, u"hType is NULL", u"hType");
  if (hType->typeVariable == nullptr) return Y_REPORT(Y_E_INVALID_OPERATION, u"YType is not available", nullptr);
  return Y_OK;
}

inline YResult ReportNotObjectType() noexcept {
  return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified type is not an object type", nullptr);
}

// Assigns a member constant to a variable holding a value of hType (a text
// constant through a temporary YString), with the type's SetValue.
YResult AssignConst(HYType hType, const YConstValue* pConst, void* pVariable) noexcept;

// The type code at the top of the base chain (an enum gives Int32).
YTypeCode RootTypeCode(HYType hType) noexcept;

// A 64-bit mask from an integer-like value (Byte to Int64, Boolean, Result,
// the sizes, WChar and enums by their root code) and back; other types fail
// with -18.
YResult ValueToMask(HYType hType, const void* pValue, YSizeType valueSize, YUInt64* pMask) noexcept;
YResult MaskToValue(HYType hType, YUInt64 mask, void* pValue, YSizeType valueSize) noexcept;

// YType's static switch "ReturnNonPublicMembers": property writes, copies
// and resets raise PropertyChanged also for non-public members when set.
bool ReturnNonPublicMembers() noexcept;
void SetReturnNonPublicMembers(bool on) noexcept;

// Raises PropertyChanged on hObject with the member's identifier name when
// the member is public or non-public members are reported.
YResult RaiseMemberChanged(const YMemberInfo* pProperty, HYObject hObject) noexcept;

// The type functions of the parameter type ids (1 to 100), one row per id;
// NULL for an id outside the table.  Tests may put their own type in place
// of a row's type; a NULL type gives the row its own type back.
YTypeOfProc TypeIdTypeOf(YInt32 typeId) noexcept;
void SetTypeIdTypeOf(YInt32 typeId, YTypeOfProc pTypeOf) noexcept;

// The variables of one member in an owner: NULL where the member has none.
struct MemberVariables {
  void* pValue = nullptr;
  YInt32* pValuesLength = nullptr;
  YBoolean* pHasValue = nullptr;
};
// Static members use their static addresses; instance members the offsets
// from pInstance.  For object owner types an offset of 0 means no variable.
MemberVariables LocateVariables(HYType pOwnerType, const YMemberInfo* pProperty, const void* pInstance) noexcept;

// The owner of a property access: for object owner types the object pOwner
// points at and its instance.  A non-static member on an object owner type
// without object gives -10 "NULL object specified".
struct MemberOwner {
  HYObject hObject = nullptr;
  void* pInstance = nullptr;
};
YResult LocateOwner(HYType pType, const YMemberInfo* pProperty, const void* pOwner, MemberOwner* pResult) noexcept;

// ---- Member look-up index ---------------------------------------------------------

// The id and name index of a type's members along its base chain, built on
// first use; NULL when it cannot be built (look-ups then walk the chain).
struct MemberIndex;
const MemberIndex* MemberIndexOf(HYType hType) noexcept;
// Drops the index of a record that is freed.
void MemberIndexForget(HYType hType) noexcept;
// The chain's first member with the id, or NULL.
const YMemberInfo* MemberIndexFindId(const MemberIndex* pIndex, YUInt16 id) noexcept;
// The chain's first member whose identifier name equals hName (whose hash is
// nameHash); *ppFound stays NULL when none does.
YResult MemberIndexFindName(const MemberIndex* pIndex, HYString hName, YInt32 nameHash,
                            const YMemberInfo** ppFound) noexcept;

// ---- Row builders of member tables ----------------------------------------------

constexpr YConstValue ConstNone() { return YConstValue{}; }
constexpr YConstValue ConstInt(YInt64 value) {
  YConstValue result{};
  result.u.value = value;
  return result;
}
constexpr YConstValue ConstText(const YWChar* text) {
  YConstValue result{};
  result.u.text = text;
  return result;
}
constexpr YConstValue ConstReal(double value) {
  YConstValue result{};
  result.realValue = value;
  return result;
}

// One member record written as one line:
//   MemberRow(u"Width", YInt32TypeOf, offsetof(Foo, width)).Id(3).Default(ConstInt(5)).Min(ConstInt(0))
// Each setter switches on the attribute it needs; the row converts to the
// YMemberInfo it describes.
struct MemberRow : YMemberInfo {
  constexpr MemberRow(const YWChar* szName, YTypeOfProc pValueTypeOf, YSizeType offset) : YMemberInfo{} {
    name = szName;
    valueTypeOf = pValueTypeOf;
    valueOffset = offset;
  }
  constexpr MemberRow Attributes(YAttributes value) const {
    MemberRow row = *this;
    row.attributes |= value;
    return row;
  }
  constexpr MemberRow Public() const { return Attributes(yaPublic); }
  constexpr MemberRow ReadOnly() const { return Attributes(yaNoWrite); }
  constexpr MemberRow Id(YUInt16 value) const {
    MemberRow row = *this;
    row.id = value;
    return row;
  }
  constexpr MemberRow Format(const YWChar* value) const {
    MemberRow row = *this;
    row.format = value;
    return row;
  }
  constexpr MemberRow Default(YConstValue value) const {
    MemberRow row = Attributes(yaDefaultValue);
    row.defaultValue = value;
    return row;
  }
  constexpr MemberRow Min(YConstValue value) const {
    MemberRow row = Attributes(yaMinValue);
    row.minValue = value;
    return row;
  }
  constexpr MemberRow Max(YConstValue value) const {
    MemberRow row = Attributes(yaMaxValue);
    row.maxValue = value;
    return row;
  }
  constexpr MemberRow Range(YConstValue minimum, YConstValue maximum) const { return Min(minimum).Max(maximum); }
  template <YInt32 kCount>
  constexpr MemberRow StdValues(const YStdValue (&values)[kCount], bool exclusive = false) const {
    MemberRow row = Attributes(exclusive ? (yaStdValues | yaStdValuesExclusive) : yaStdValues);
    row.stdValues = values;
    row.stdValueCount = kCount;
    return row;
  }
  constexpr MemberRow Array(YSizeType lengthOffset) const {
    MemberRow row = Attributes(yaArray);
    row.valuesLengthOffset = lengthOffset;
    return row;
  }
  constexpr MemberRow Nullable(YSizeType hasValueOffset_) const {
    MemberRow row = Attributes(yaNullable);
    row.hasValueOffset = hasValueOffset_;
    return row;
  }
  constexpr MemberRow Static(void* pValue, YInt32* pValuesLength = nullptr, YBoolean* pHasValue = nullptr) const {
    MemberRow row = Attributes(yaStatic);
    row.staticValue = pValue;
    row.staticValuesLength = pValuesLength;
    row.staticHasValue = pHasValue;
    return row;
  }
  constexpr MemberRow Procs(YMemberProc get, YMemberProc set, YMemberProc reset = nullptr) const {
    MemberRow row = *this;
    row.getProc = get;
    row.setProc = set;
    row.resetProc = reset;
    return row;
  }
};

// TEMPORARY: compares two member tables field by field at start-up (names by
// content) and aborts on the first difference.
inline bool SameMemberRowsScratch(const char* szTable, const YMemberInfo* pOld, const YMemberInfo* pNew, std::size_t count) {
  auto sameText = [](const YWChar* a, const YWChar* b) {
    if (a == nullptr || b == nullptr) return a == b;
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
  };
  auto sameConst = [](const YConstValue& a, const YConstValue& b) {
    return std::memcmp(&a.u, &b.u, sizeof a.u) == 0 && std::memcmp(&a.realValue, &b.realValue, sizeof(double)) == 0;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const YMemberInfo& a = pOld[i];
    const YMemberInfo& b = pNew[i];
    bool same = sameText(a.name, b.name) && a.valueTypeOf == b.valueTypeOf && a.cachedName == b.cachedName &&
                a.cachedNameHash == b.cachedNameHash && a.attributes == b.attributes && sameText(a.format, b.format) &&
                a.id == b.id && a.valueOffset == b.valueOffset && a.valuesLengthOffset == b.valuesLengthOffset &&
                a.hasValueOffset == b.hasValueOffset && a.staticValue == b.staticValue &&
                a.staticValuesLength == b.staticValuesLength && a.staticHasValue == b.staticHasValue &&
                sameConst(a.defaultValue, b.defaultValue) && sameConst(a.minValue, b.minValue) &&
                sameConst(a.maxValue, b.maxValue) && a.stdValues == b.stdValues &&
                a.stdValueCount == b.stdValueCount && a.getProc == b.getProc && a.setProc == b.setProc &&
                a.resetProc == b.resetProc;
    if (!same) {
      std::fprintf(stderr, "member rows differ: %s row %zu\n", szTable, i);
      std::abort();
    }
  }
  std::fprintf(stderr, "member rows same: %s (%zu rows)\n", szTable, count);
  return true;
}
#define Y_SAME_ROWS_SCRATCH(oldTable, newTable)                                                              \
  static_assert(sizeof oldTable == sizeof newTable, #newTable " row count");                                 \
  [[maybe_unused]] const bool kSame_##newTable =                                                             \
      ::ycore::SameMemberRowsScratch(#newTable, oldTable, newTable, sizeof newTable / sizeof newTable[0])

// The member procedures in their generic form.
template <typename Proc>
YMemberProc MemberProc(Proc proc) {
  return reinterpret_cast<YMemberProc>(proc);
}

}  // namespace ycore
