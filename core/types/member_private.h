// What the property, parameter and standard-value code shares inside the
// core: the variables of a member located in an owner, PropertyChanged,
// and the untyped form of the kit's member row builder.
#pragma once

#include "core/types/types_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"

namespace ycore {

// The checks every operation on a type starts with: -11 "hType is NULL",
// -10 "The object is not of the expected type" for a handle that is not a
// type, then -7 "YType is not available".
inline YResult CheckTypeAvailable(HYType hType) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(CheckTypeKind(hType));
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  return Y_OK;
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
// The names (and so the members' cached names) are made on the first
// look-up by name: MemberIndexWithNamesOf, NULL also when a name cannot be
// made.
struct MemberIndex;
const MemberIndex* MemberIndexOf(HYType hType) noexcept;
const MemberIndex* MemberIndexWithNamesOf(HYType hType) noexcept;
// Drops the index of a record that is freed.
void MemberIndexForget(HYType hType) noexcept;
// Drops every thread's disposal plans: a record is freed (property_default.cpp).
void DisposePlansForget() noexcept;
// Frees the look-up tables once every record is gone (the core's shut-down).
void MemberIndexShutdown() noexcept;
// The chain's first member with the id, or NULL.
const YMemberInfo* MemberIndexFindId(const MemberIndex* pIndex, YUInt16 id) noexcept;
// The chain's first member whose identifier name equals hName (whose hash is
// nameHash); *ppFound stays NULL when none does.
YResult MemberIndexFindName(const MemberIndex* pIndex, HYString hName, YInt32 nameHash,
                            const YMemberInfo** ppFound) noexcept;

// ---- Untyped member rows ------------------------------------------------------------

// A member row whose field's C type is not known: the kit's row builder with
// raw YConstValue constants (ConstInt and the others, core/kit/member_table.h)
// that are not checked against a field, e.g.
//   MemberRow(u"Width", YInt32TypeOf, offsetof(Foo, width)).Id(3).Default(ConstInt(5))
// Tables of the library's own types use the typed rows (Y_MEMBER); this form
// is for rows the typed builder refuses, such as the malformed tables that
// test the member checks.
constexpr TypedRow<void, MemberValueKind::Other> MemberRow(const YWChar* szName, YTypeOfProc pValueTypeOf,
                                                           YSizeType offset) {
  return TypedRow<void, MemberValueKind::Other>(szName, offset, pValueTypeOf);
}

}  // namespace ycore
