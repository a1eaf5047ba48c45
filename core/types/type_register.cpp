// The type registry and its registration engine: lazy registration through
// definition functions, validation of a record against its kind and base,
// inheritance of unset slots from the base, the bootstrap of YObject and
// YType, static initialisation, instance initialisation along the type chain,
// unregistration by module, and the YType type itself.
#include "core/types/types_private.h"
#include "core/types/member_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "core/values.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

static_assert(offsetof(YType_, header) == 0, "type record layout");
static_assert(offsetof(YType_, typeVariable) == 64, "type record layout");
static_assert(offsetof(YType_, cachedName) == 72, "type record layout");
static_assert(offsetof(YType_, cachedNameHash) == 80, "type record layout");
static_assert(offsetof(YType_, module) == 88, "type record layout");
static_assert(offsetof(YType_, baseType) == 96, "type record layout");
static_assert(offsetof(YType_, moduleOf) == 104, "type record layout");
static_assert(offsetof(YType_, baseTypeOf) == 112, "type record layout");
static_assert(offsetof(YType_, baseSize) == 120, "type record layout");
static_assert(offsetof(YType_, size) == 128, "type record layout");
static_assert(offsetof(YType_, reserved) == 136, "type record layout");
static_assert(offsetof(YType_, baseInstanceSize) == 144, "type record layout");
static_assert(offsetof(YType_, instanceSize) == 152, "type record layout");
static_assert(offsetof(YType_, typeCode) == 160, "type record layout");
static_assert(offsetof(YType_, kind) == 164, "type record layout");
static_assert(offsetof(YType_, relatedTypeOf) == 168, "type record layout");
static_assert(offsetof(YType_, name) == 176, "type record layout");
static_assert(offsetof(YType_, valueNamePrefix) == 184, "type record layout");
static_assert(offsetof(YType_, members) == 192, "type record layout");
static_assert(offsetof(YType_, memberCount) == 200, "type record layout");
static_assert(offsetof(YType_, isEquatable) == 204, "type record layout");
static_assert(offsetof(YType_, isComparable) == 208, "type record layout");
static_assert(offsetof(YType_, isParsable) == 212, "type record layout");
static_assert(offsetof(YType_, DisposeValue) == 216, "type record layout");
static_assert(offsetof(YType_, ParseValue) == 272, "type record layout");
static_assert(sizeof(YType_) == 280, "type record layout");
static_assert(offsetof(YBasicTypeRecord, isSignNeutral) == sizeof(YType_), "basic kind part layout");
static_assert(offsetof(YEnumTypeRecord, isSignNeutral) == sizeof(YType_), "enum kind part layout");
static_assert(offsetof(YEnumTypeRecord, isFlagsEnum) == 284, "enum kind part layout");
static_assert(offsetof(YEnumTypeRecord, values) == 288, "enum kind part layout");
static_assert(offsetof(YEnumTypeRecord, valueCount) == 296, "enum kind part layout");
static_assert(offsetof(YEnumTypeRecord, alternatives) == 304, "enum kind part layout");
static_assert(offsetof(YEnumTypeRecord, alternativeCount) == 312, "enum kind part layout");
static_assert(sizeof(YEnumConstant) == 16 && offsetof(YEnumConstant, value) == 8, "enum value entry layout");
static_assert(offsetof(YStructTypeRecord, fields) == 280, "struct kind part layout");
static_assert(offsetof(YStructTypeRecord, fieldCount) == 288, "struct kind part layout");
static_assert(offsetof(YObjectTypeRecord, staticInitRunning) == 280, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, staticInitDone) == 284, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, instanceOffset) == 288, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, isStatic) == 296, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, isSealed) == 300, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, ownerTypeOf) == 304, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, staticInit) == 312, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, staticUninit) == 320, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, instanceInit) == 328, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, dispose) == 336, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, isCloneable) == 344, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, isSerializable) == 348, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, isMemorySerializable) == 352, "object kind part layout");
static_assert(offsetof(YObjectTypeRecord, slots) == 360, "object kind part layout");
static_assert(sizeof(YObjectSlots) == 22 * sizeof(void*), "22 object slots");
static_assert(sizeof(YObjectTypeRecord) == 360 + 22 * sizeof(void*), "object record layout");

// The record of YType, type of every record (read inline by the kind checks
// of type handles, types_private.h).
HYType ycore::gTypeOfTypes = nullptr;

namespace {

using ycore::gTypeOfTypes;

// Registry state, one per process.
bool gRegistryReady = false;
YList gRegistryList;                 // HYType elements, one reference each
bool gTypeRegistering = false;       // YType itself is being registered
HYType gObjectType = nullptr;        // the YObject type variable: the root record

constexpr YSizeType kSlotsOffset = offsetof(YObjectTypeRecord, slots);

// A type description that registration refuses: -10, naming no parameter.

bool Has(HYType hType, YUInt32 flag) { return (hType->kind & flag) != 0; }

// The object and class slots of a record: the procedure words from the first
// object slot up to an end offset.
typedef void (*AnySlot)(void);
AnySlot* SlotAt(HYType hType, YSizeType offset) {
  return reinterpret_cast<AnySlot*>(reinterpret_cast<unsigned char*>(hType) + offset);
}

// The base level of a level in static and instance initialisation: its base
// type, or the root record while the link to YObject is not yet made.
YResult BaseLevel(HYType hType, HYType* phBase) {
  HYType hBase = hType->baseType;
  if (hBase == nullptr && hType->baseTypeOf == YObjectTypeOf) hBase = gObjectType;
  if (hBase != nullptr && hBase != gObjectType && hBase->typeVariable == nullptr) {
    return ycore::ReportTypeUnavailable();
  }
  *phBase = hBase;
  return Y_OK;
}

YResult CheckKind(HYType pType) {
  YUInt32 kind = pType->kind;
  bool basic = (kind & Y_TYPE_KIND_BASIC) != 0;
  bool primitive = (kind & Y_TYPE_KIND_PRIMITIVE) != 0;
  bool isStruct = (kind & Y_TYPE_KIND_STRUCT) != 0;
  bool handle = (kind & Y_TYPE_KIND_HANDLE) != 0;
  bool callback = (kind & Y_TYPE_KIND_CALLBACK) != 0;
  bool object = (kind & Y_TYPE_KIND_OBJECT) != 0;
  bool isEnum = (kind & Y_TYPE_KIND_ENUM) != 0;
  bool abstract = (kind & Y_TYPE_KIND_ABSTRACT) != 0;
  if (!basic && primitive) return ycore::ReportInvalidArgument(u"The created primitive YType is also basic", nullptr);
  if (!basic && !primitive && !isStruct && handle && !callback && object) {
    const YObjectTypeRecord* pObject = ycore::ObjectRecord(pType);
    if (pObject->isStatic && pObject->isSealed)
      return ycore::ReportInvalidArgument(u"The created object YType is both static and sealed", nullptr);
    if (pObject->isStatic && abstract)
      return ycore::ReportInvalidArgument(u"The created object YType is both static and abstract", nullptr);
    if (abstract && pObject->isSealed)
      return ycore::ReportInvalidArgument(u"The created object YType is both abstract and sealed", nullptr);
  }
  if (!basic && !primitive && !isStruct && !handle && (isEnum || callback || object)) {
    return ycore::ReportInvalidArgument(
        u"The created non-base, non-primitive and non-handle YType is an enum, callback or object", nullptr);
  }
  return Y_OK;
}

// Completes an object record from its base: capability words, value slots,
// and every object and class slot up to the declared base record size.
void InheritFromBase(HYType pType, HYType hBase) {
  if (pType->isEquatable == 0) pType->isEquatable = hBase->isEquatable;
  if (pType->isComparable == 0) pType->isComparable = hBase->isComparable;
  if (pType->isParsable == 0) pType->isParsable = hBase->isParsable;
  if (pType->DisposeValue == nullptr) pType->DisposeValue = hBase->DisposeValue;
  if (pType->CopyValue == nullptr) pType->CopyValue = hBase->CopyValue;
  if (pType->SetValue == nullptr) pType->SetValue = hBase->SetValue;
  if (pType->EqualsValues == nullptr) pType->EqualsValues = hBase->EqualsValues;
  if (pType->CompareValues == nullptr) pType->CompareValues = hBase->CompareValues;
  if (pType->GetValueHashCode == nullptr) pType->GetValueHashCode = hBase->GetValueHashCode;
  if (pType->ValueToString == nullptr) pType->ValueToString = hBase->ValueToString;
  if (pType->ParseValue == nullptr) pType->ParseValue = hBase->ParseValue;
  YObjectTypeRecord* pObject = ycore::ObjectRecord(pType);
  const YObjectTypeRecord* pBaseObject = ycore::ObjectRecord(hBase);
  if (pObject->isCloneable == 0) pObject->isCloneable = pBaseObject->isCloneable;
  if (pObject->isSerializable == 0) pObject->isSerializable = pBaseObject->isSerializable;
  if (pObject->isMemorySerializable == 0) pObject->isMemorySerializable = pBaseObject->isMemorySerializable;
  YSizeType end = pType->baseSize;
  if (end > hBase->size) end = hBase->size;
  if (end > pType->size) end = pType->size;
  for (YSizeType offset = kSlotsOffset; offset + sizeof(AnySlot) <= end; offset += sizeof(AnySlot)) {
    AnySlot* pSlot = SlotAt(pType, offset);
    if (*pSlot == nullptr) *pSlot = *SlotAt(hBase, offset);
  }
}

// Validation of a record with a base type: the base's kind, sealing,
// visibility, module and sizes, and the absence of a cycle in the chain,
// before the record inherits from its base; holds the module reference it
// fetched in *phModule.
YResult CheckWithBase(YTypeDefineProc pCreate, HYType pType, HYType* phBase, bool* pBaseCounted,
                      HYModule* phModule) {
  *pBaseCounted = false;
  HYType hBase = nullptr;
  Y_CHECK(pType->baseTypeOf(&hBase));
  *phBase = hBase;
  if (hBase == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *pBaseCounted = !(pCreate == YTypeDefineType && hBase == gObjectType && gTypeOfTypes == nullptr);
  if (Has(pType, Y_TYPE_KIND_BASIC)) {
    if (!Has(hBase, Y_TYPE_KIND_BASIC) || Has(hBase, Y_TYPE_KIND_ENUM)) {
      return ycore::ReportInvalidArgument(u"The created basic YType has non-basic or enum base type", nullptr);
    }
    if (Has(pType, Y_TYPE_KIND_ENUM) && hBase->typeCode != ytcInt32) {
      return ycore::ReportInvalidArgument(u"The created enum YType has invalid base type", nullptr);
    }
  } else if (Has(pType, Y_TYPE_KIND_STRUCT)) {
    return ycore::ReportInvalidArgument(u"The created struct YType has base type", nullptr);
  } else if (Has(pType, Y_TYPE_KIND_CALLBACK)) {
    return ycore::ReportInvalidArgument(u"The created callback YType has base type", nullptr);
  } else if (Has(pType, Y_TYPE_KIND_OBJECT)) {
    if (!Has(hBase, Y_TYPE_KIND_OBJECT)) {
      return ycore::ReportInvalidArgument(u"The created object YType has non-object base type", nullptr);
    }
    if (ycore::ObjectRecord(hBase)->isSealed)
      return ycore::ReportInvalidArgument(u"The created object YType has sealed base type", nullptr);
  }
  if (pType->moduleOf != YCoreModuleOf) {
    Y_CHECK(pType->moduleOf(phModule));
  }
  if (pType->moduleOf != hBase->moduleOf) {
    HYModule hBaseModule = nullptr;
    Y_CHECK(YTypeGetModule(hBase, &hBaseModule));
    Y_CHECK(YObjectUnref(reinterpret_cast<HYObject>(hBaseModule)));
    if (!Has(hBase, Y_TYPE_KIND_PUBLIC)) {
      return ycore::ReportInvalidArgument(u"The created YType has non-public base type from another module", nullptr);
    }
    if (hBase->size != pType->baseSize || hBase->instanceSize != pType->baseInstanceSize) {
      return ycore::ReportInvalidArgument(u"The created YType is not compatible with its base type", nullptr);
    }
  } else if (Has(pType, Y_TYPE_KIND_PUBLIC) && !Has(hBase, Y_TYPE_KIND_PUBLIC)) {
    return ycore::ReportInvalidArgument(u"The created YType has greater visibility than its base type", nullptr);
  }
  if (Has(pType, Y_TYPE_KIND_OBJECT)) {
    if (pType->size < pType->baseSize)
      return ycore::ReportInvalidArgument(u"The created YType size is less than base size", nullptr);
    if (pType->instanceSize < pType->baseInstanceSize) {
      return ycore::ReportInvalidArgument(u"The created YType instance size is less than base instance size", nullptr);
    }
  } else if (Has(pType, Y_TYPE_KIND_BASIC) && pType->instanceSize != pType->baseInstanceSize) {
    return ycore::ReportInvalidArgument(u"The created YType instance size is not equal to base instance size", nullptr);
  }
  for (HYType hLevel = hBase; hLevel != nullptr; hLevel = hLevel->baseType) {
    if (hLevel == pType)
      return ycore::ReportInvalidArgument(u"The created YType has itself in its base type chain", nullptr);
  }
  if (Has(pType, Y_TYPE_KIND_OBJECT)) InheritFromBase(pType, hBase);
  return Y_OK;
}

YResult CheckWithoutBase(YTypeDefineProc pCreate, HYType pType) {
  if ((Has(pType, Y_TYPE_KIND_OBJECT) && pCreate != YObjectDefineType) || Has(pType, Y_TYPE_KIND_ENUM)) {
    return ycore::ReportInvalidArgument(u"The created YType has NULL base type", nullptr);
  }
  if (pType->baseSize != 0) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"baseSize is not zero", u"baseSize");
  if (pType->baseInstanceSize != 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"baseInstanceSize is not zero", u"baseInstanceSize");
  }
  return Y_OK;
}

YResult CheckSlots(HYType pType) {
  if ((pType->DisposeValue == nullptr) != (pType->SetValue == nullptr)) {
    return ycore::ReportInvalidArgument(u"The created YType has DisposeValue without SetValue or vice versa", nullptr);
  }
  if (Has(pType, Y_TYPE_KIND_OBJECT)) {
    for (YSizeType offset = kSlotsOffset; offset + sizeof(AnySlot) <= pType->size; offset += sizeof(AnySlot)) {
      if (*SlotAt(pType, offset) == nullptr)
        return ycore::ReportInvalidArgument(u"The created YType has undefined pointer", nullptr);
    }
  }
  return Y_OK;
}

// ---- Member table checks ----------------------------------------------------------

// The value size and order of the library's number, Boolean and text types,
// known without registering them: registration does not call a member's
// value type, which may be the type being registered or one that refers
// back to it.  Members of other value types get the checks that need no size.
enum class NumberOrder { None, Signed, Unsigned, Floating };
struct KnownValueType {
  YTypeOfProc pTypeOf;
  YSizeType size;
  NumberOrder order;
};
constexpr KnownValueType kKnownValueTypes[] = {
    {YInt8TypeOf, 1, NumberOrder::Signed},          // YInt8
    {YUInt8TypeOf, 1, NumberOrder::Unsigned},       // YUInt8
    {YInt16TypeOf, 2, NumberOrder::Signed},         // YInt16
    {YUInt16TypeOf, 2, NumberOrder::Unsigned},      // YUInt16
    {YInt32TypeOf, 4, NumberOrder::Signed},         // YInt32
    {YUInt32TypeOf, 4, NumberOrder::Unsigned},      // YUInt32
    {YInt64TypeOf, 8, NumberOrder::Signed},         // YInt64
    {YUInt64TypeOf, 8, NumberOrder::Unsigned},      // YUInt64
    {YSizeTypeTypeOf, sizeof(YSizeType), NumberOrder::Unsigned},
    {YSSizeTypeTypeOf, sizeof(YSSizeType), NumberOrder::Signed},
    {YWCharTypeOf, 2, NumberOrder::Unsigned},       // YWChar
    {YBooleanTypeOf, 4, NumberOrder::Signed},       // YBoolean
    {YResultTypeOf, 4, NumberOrder::Signed},        // YResult
    {YSingleTypeOf, 4, NumberOrder::Floating},      // YSingle
    {YDoubleTypeOf, 8, NumberOrder::Floating},      // YDouble
    {YStringTypeOf, sizeof(HYString), NumberOrder::None},  // YString
};

const KnownValueType* FindKnownValueType(YTypeOfProc pTypeOf) {
  for (const KnownValueType& known : kKnownValueTypes) {
    if (known.pTypeOf == pTypeOf) return &known;
  }
  return nullptr;
}

// -1, 0 or 1 as the constant a orders before, with or after b in the
// value's own width.
int CompareConstants(const YConstValue& a, const YConstValue& b, const KnownValueType& known) {
  if (known.order == NumberOrder::Floating) {
    return a.realValue < b.realValue ? -1 : (b.realValue < a.realValue ? 1 : 0);
  }
  unsigned bits = static_cast<unsigned>(known.size * 8);
  YUInt64 mask = bits >= 64 ? ~YUInt64{0} : ((YUInt64{1} << bits) - 1);
  YUInt64 ua = static_cast<YUInt64>(a.u.value) & mask;
  YUInt64 ub = static_cast<YUInt64>(b.u.value) & mask;
  if (known.order == NumberOrder::Signed && bits < 64) {
    YUInt64 sign = YUInt64{1} << (bits - 1);
    ua = (ua ^ sign) - sign;
    ub = (ub ^ sign) - sign;
  }
  if (known.order == NumberOrder::Signed) {
    YInt64 sa = static_cast<YInt64>(ua);
    YInt64 sb = static_cast<YInt64>(ub);
    return sa < sb ? -1 : (sb < sa ? 1 : 0);
  }
  return ua < ub ? -1 : (ub < ua ? 1 : 0);
}

const YWChar* TextOrEmpty(const YWChar* sz) { return sz != nullptr ? sz : u""; }

// "The created YType <type> has member <member> <problem>", or two members.
YResult ReportMember(HYType pType, const YMemberInfo& member, const YWChar* szProblem,
                     const YMemberInfo* pOther = nullptr) {
  std::u16string message = u"The created YType ";
  message += TextOrEmpty(pType->name);
  message += pOther != nullptr ? u" has members " : u" has member ";
  message += TextOrEmpty(member.name);
  if (pOther != nullptr) {
    message += u" and ";
    message += TextOrEmpty(pOther->name);
  }
  message += u" ";
  message += szProblem;
  return ycore::ReportInvalidArgument(message.c_str(), nullptr);
}

bool EndFits(YSizeType offset, YSizeType size, YSizeType instanceSize) {
  return offset <= instanceSize && size <= instanceSize - offset;
}

// Whether two of the rows' non-empty names may be equal: two equal hashes of
// them.  Most tables have none, and their rows need no sort by name (a long
// one, the names sharing their first letters); a table with some is sorted
// as before, so that the pair reported stays the first in name order.
bool MayShareName(const std::vector<const YMemberInfo*>& rows) {
  std::vector<YUInt64> hashes;
  hashes.reserve(rows.size());
  for (const YMemberInfo* pRow : rows) {
    const YWChar* sz = TextOrEmpty(pRow->name);
    if (*sz == 0) continue;
    YUInt64 hash = 14695981039346656037ULL;
    for (; *sz != 0; ++sz) hash = (hash ^ static_cast<YUInt16>(*sz)) * 1099511628211ULL;
    hashes.push_back(hash);
  }
  std::sort(hashes.begin(), hashes.end());
  return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

// The checks of one member table: no two rows with the same non-zero id or
// the same name, the variables of instance members inside the instance (for
// object owners an offset of 0 names no variable), and defaults inside
// their minimum and maximum.  Sorting makes the duplicate checks
// O(n log n), cheap enough to run at every registration.
YResult CheckMemberTable(HYType pType, const YMemberInfo* arMembers, YInt32 count, bool inInstance) {
  if (count <= 0 || arMembers == nullptr) return Y_OK;
  std::vector<const YMemberInfo*> rows(static_cast<std::size_t>(count));
  for (YInt32 i = 0; i < count; ++i) rows[static_cast<std::size_t>(i)] = &arMembers[i];
  std::stable_sort(rows.begin(), rows.end(), [](const YMemberInfo* a, const YMemberInfo* b) { return a->id < b->id; });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i]->id != 0 && rows[i]->id == rows[i - 1]->id) {
      return ReportMember(pType, *rows[i - 1], u"with the same id", rows[i]);
    }
  }
  auto nameOf = [](const YMemberInfo* p) { return std::u16string_view(TextOrEmpty(p->name)); };
  if (MayShareName(rows)) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const YMemberInfo* a, const YMemberInfo* b) { return nameOf(a) < nameOf(b); });
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (!nameOf(rows[i]).empty() && nameOf(rows[i]) == nameOf(rows[i - 1])) {
        return ReportMember(pType, *rows[i - 1], u"with the same name", rows[i]);
      }
    }
  }
  bool objectOwner = Has(pType, Y_TYPE_KIND_OBJECT);
  for (YInt32 i = 0; i < count; ++i) {
    const YMemberInfo& member = arMembers[i];
    const KnownValueType* pKnown = FindKnownValueType(member.valueTypeOf);
    bool isArray = (member.attributes & yaArray) != 0;
    bool isNullable = (member.attributes & yaNullable) != 0;
    if (inInstance && (member.attributes & yaStatic) == 0) {
      YSizeType instanceSize = pType->instanceSize;
      auto outside = [&](YSizeType offset, YSizeType size) {
        return (offset != 0 || !objectOwner) && !EndFits(offset, size, instanceSize);
      };
      // An array holds a pointer to its values; other members the value.
      YSizeType valueSize = isArray ? sizeof(void*) : (pKnown != nullptr ? pKnown->size : 1);
      if (outside(member.valueOffset, valueSize))
        return ReportMember(pType, member, u"with its value outside the instance");
      if (isArray && outside(member.valuesLengthOffset, sizeof(YInt32))) {
        return ReportMember(pType, member, u"with its length outside the instance");
      }
      if (isNullable && outside(member.hasValueOffset, sizeof(YBoolean))) {
        return ReportMember(pType, member, u"with its has-value flag outside the instance");
      }
    }
    if (pKnown == nullptr || pKnown->order == NumberOrder::None || isArray || isNullable) continue;
    bool hasDefault = (member.attributes & yaDefaultValue) != 0;
    bool hasMin = (member.attributes & yaMinValue) != 0;
    bool hasMax = (member.attributes & yaMaxValue) != 0;
    if (hasMin && hasMax && CompareConstants(member.maxValue, member.minValue, *pKnown) < 0) {
      return ReportMember(pType, member, u"with its maximum below its minimum");
    }
    if (hasDefault && hasMin && CompareConstants(member.defaultValue, member.minValue, *pKnown) < 0) {
      return ReportMember(pType, member, u"with its default below its minimum");
    }
    if (hasDefault && hasMax && CompareConstants(member.defaultValue, member.maxValue, *pKnown) > 0) {
      return ReportMember(pType, member, u"with its default above its maximum");
    }
  }
  return Y_OK;
}

// The member tables of a record: its properties (inside the instance for
// object and struct owners) and a structure's fields (inside the structure).
YResult CheckMembers(HYType pType) {
  try {
    bool isStruct = Has(pType, Y_TYPE_KIND_STRUCT);
    bool ownsInstance = Has(pType, Y_TYPE_KIND_OBJECT) || isStruct;
    YResult result = CheckMemberTable(pType, pType->members, pType->memberCount, ownsInstance);
    if (Y_FAILED(result) || !isStruct) return result;
    const auto* pStruct = reinterpret_cast<const YStructTypeRecord*>(pType);
    return CheckMemberTable(pType, pStruct->fields, pStruct->fieldCount, true);
  } catch (const std::bad_alloc&) {
    return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  }
}

YResult AppendToRegistry(HYType hType) { return YListAdd(&gRegistryList, nullptr, &hType, sizeof hType); }

// Whether another registered record uses the member table.
bool TableShared(HYType pType, const YMemberInfo* pMembers) {
  if (!gRegistryReady) return false;
  const auto* items = static_cast<const HYType*>(gRegistryList.items);
  for (YInt32 i = 0; i < gRegistryList.count; ++i) {
    HYType hOther = items[i];
    if (hOther == pType) continue;
    if (hOther->members == pMembers) return true;
    if (Has(hOther, Y_TYPE_KIND_STRUCT) && reinterpret_cast<const YStructTypeRecord*>(hOther)->fields == pMembers)
      return true;
  }
  return false;
}

// Releases the names a member table cached on first use.  Only fields that
// hold a name are written: a table that was never named may be read-only.
void ReleaseMemberNames(HYType pType, const YMemberInfo* pMembers, YInt32 count) {
  if (pMembers == nullptr || count <= 0 || TableShared(pType, pMembers)) return;
  auto* pTable = const_cast<YMemberInfo*>(pMembers);
  for (YInt32 i = 0; i < count; ++i) {
    std::atomic_ref<HYString> cachedName(pTable[i].cachedName);
    if (cachedName.load(std::memory_order_acquire) != nullptr) {
      YStringUnref(cachedName.exchange(nullptr, std::memory_order_acq_rel));
    }
    std::atomic_ref<YInt32> cachedHash(pTable[i].cachedNameHash);
    if (cachedHash.load(std::memory_order_relaxed) != 0) cachedHash.store(0, std::memory_order_relaxed);
  }
}

// Frees a record that never became an object, clearing the variable it names.
void DiscardRecord(HYType pType) {
  if (pType->typeVariable != nullptr && *pType->typeVariable == pType) ycore::TypeVariableStore(pType->typeVariable, nullptr);
  ycore::MemberIndexForget(pType);
  YMemoryFree(pType);
}

// Registration under the lock: the record is made and validated, becomes an
// instance of YType, takes its module and base references, is appended to
// the registry and published in its variable; the record and the references
// it took are cleaned up by the caller on failure.
struct Registration {
  YTypeDefineProc pCreate;
  HYType* phType;
  HYType pType = nullptr;
  HYType hBase = nullptr;
  bool baseCounted = false;
  HYModule hModule = nullptr;
  bool isInstance = false;  // initialised as an instance of YType: the record is an object
  bool rootAppended = false;

  YResult Run() {
    YResult result = pCreate(&pType);
    if (Y_FAILED(result)) {
      pType = nullptr;
      return result;
    }
    Y_CHECK(CheckKind(pType));
    Y_CHECK(pType->baseTypeOf != nullptr ? CheckWithBase(pCreate, pType, &hBase, &baseCounted, &hModule)
                                         : CheckWithoutBase(pCreate, pType));
    Y_CHECK(CheckSlots(pType));
    Y_CHECK(CheckMembers(pType));
    pType->typeVariable = phType;
    if (pCreate == YObjectDefineType) {
      ycore::TypeVariableStore(phType, pType);
      return Y_OK;
    }
    HYType hTypeOfTypes = pCreate == YTypeDefineType ? pType : gTypeOfTypes;
    Y_CHECK(YTypeInitInstance(hTypeOfTypes, ycore::TypeAsObject(pType)));
    isInstance = true;
    pType->module = hModule;
    hModule = nullptr;
    if (pCreate == YTypeDefineType) {
      Y_CHECK(YTypeInitInstance(pType, ycore::TypeAsObject(gObjectType)));
      Y_CHECK(AppendToRegistry(gObjectType));
      rootAppended = true;
    }
    if (hBase != nullptr) {
      Y_CHECK(YObjectRef(ycore::TypeAsObject(hBase)));
      pType->baseType = hBase;
    }
    Y_CHECK(AppendToRegistry(pType));
    ycore::TypeVariableStore(phType, pType);
    if (pCreate == YTypeDefineType) ycore::TypeVariableStore(&gTypeOfTypes, pType);
    return Y_OK;
  }

  void CleanUpFailure() {
    if (pType != nullptr) {
      if (isInstance) {
        YObjectUnrefKeepError(ycore::TypeAsObject(pType));
      } else {
        DiscardRecord(pType);
      }
    }
    if (pCreate == YTypeDefineType && gObjectType != nullptr) {
      if (rootAppended) {
        YInt32 count = 0;
        YListGetCount(&gRegistryList, &count);
        YErrorSuppressed(YListRemoveAt(&gRegistryList, count - 1));
        YObjectUnrefKeepError(ycore::TypeAsObject(gObjectType));
      } else {
        HYType hRoot = gObjectType;
        gObjectType = nullptr;
        YMemoryFree(hRoot);
      }
      gObjectType = nullptr;
    }
  }
};

}  // namespace

namespace ycore {

HYType RootType() noexcept { return gObjectType; }
YResult ReportNotAType() noexcept {
  return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", nullptr);
}
void ClearBootstrapTypes() noexcept {
  gObjectType = nullptr;
  gTypeOfTypes = nullptr;
}
bool TypeRegistryReady() noexcept { return gRegistryReady; }

YResult TypeDefineFrom(const void* pTemplate, YSizeType size, HYType* ppType) noexcept {
  void* pBlock = nullptr;
  YResult result = YMemoryAllocateZeroed(size, &pBlock);
  if (Y_FAILED(result)) {
    *ppType = nullptr;
    return result;
  }
  std::memcpy(pBlock, pTemplate, size);
  *ppType = static_cast<HYType>(pBlock);
  return Y_OK;
}

YResult TypeRefOut(HYType hType, HYType* phType) noexcept {
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(TypeAsObject(hType), phType == nullptr ? nullptr : &hObject);
  if (phType != nullptr) *phType = Y_FAILED(result) ? nullptr : ObjectAsType(hObject);
  return result;
}

}  // namespace ycore

extern "C" YResult YTypeRegister(YTypeDefineProc pCreate, HYType* phType) noexcept {
  Y_CHECK_ARG_NULL(phType);
  Y_CHECK_ARG_NULL(pCreate);
  if (ycore::CoreShutdownStarted()) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Can not register a type after YCore was shutted down", nullptr);
  }
  if (!gRegistryReady) {
    Y_CHECK(YModuleEnsureAvailable(YCoreModuleOf, Y_FALSE));
  }
  ycore::RegistryGuard guard;
  if (*phType != nullptr) return Y_OK;
  bool setRegistering = false;
  if (pCreate == YTypeDefineType) {
    if (gTypeRegistering) return Y_REPORT(Y_E_INVALID_OPERATION, u"Recursive registration of YType type", nullptr);
    gTypeRegistering = true;
    setRegistering = true;
  }
  Registration registration{pCreate, phType};
  YResult result = registration.Run();
  if (Y_FAILED(result)) registration.CleanUpFailure();
  if (registration.hModule != nullptr) YObjectUnrefKeepError(reinterpret_cast<HYObject>(registration.hModule));
  if (registration.hBase != nullptr && registration.baseCounted) {
    if (Y_FAILED(result)) {
      YObjectUnrefKeepError(ycore::TypeAsObject(registration.hBase));
    } else {
      YResult releaseResult = YObjectUnref(ycore::TypeAsObject(registration.hBase));
      if (Y_FAILED(releaseResult)) result = releaseResult;
    }
  }
  if (setRegistering) gTypeRegistering = false;
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YTypeRegistryInit(void) noexcept {
  ycore::RegistryLockInit();
  Y_CHECK(YListInit(&gRegistryList, sizeof(HYType), nullptr));
  gRegistryReady = true;
  return Y_OK;
}

extern "C" YResult YTypeRegistryUninit(void) noexcept {
  if (!gRegistryReady) return Y_OK;
  {
    ycore::RegistryGuard guard;
    Y_CHECK(YTypeUnregisterModuleTypes(nullptr));
    Y_CHECK(YListDispose(&gRegistryList));
    ycore::MemberIndexShutdown();
  }
  gRegistryReady = false;
  return Y_OK;
}

extern "C" YResult YTypeUnregisterModuleTypes(HYModule hModule) noexcept {
  ycore::RegistryGuard guard;
  if (!gRegistryReady) return Y_OK;
  // On every way out, and before the lock goes (so before a released
  // record's memory can become another type's record): no kind keeps a type
  // that is no longer registered.
  struct ForgetOnExit {
    ~ForgetOnExit() { ycore::ForgetKindTypes(); }
  } forget;
  auto items = [] { return static_cast<HYType*>(gRegistryList.items); };
  auto ofModule = [hModule](HYType hType) { return hModule == nullptr || hType->module == hModule; };
  for (YInt32 i = gRegistryList.count - 1; i >= 0; --i) {
    HYType hType = items()[i];
    if (!ycore::TypeIsObject(hType) || !ofModule(hType)) continue;
    YObjectTypeRecord* pObject = ycore::ObjectRecord(hType);
    if (pObject->staticUninit == nullptr) continue;
    Y_CHECK(pObject->staticUninit());
    Y_CHECK(YTypeDisposeProperties(hType, nullptr));
  }
  for (YInt32 i = gRegistryList.count - 1; i >= 0; --i) {
    if (i >= gRegistryList.count) continue;
    HYType hType = items()[i];
    if (!ofModule(hType)) continue;
    YModuleOfProc moduleOf = hType->moduleOf;
    HYType* phVariable = hType->typeVariable;
    Y_CHECK(YListRemoveAt(&gRegistryList, i));
    YResult result = YObjectUnref(ycore::TypeAsObject(hType));
    if (Y_FAILED(result)) return result;
    if (result > 0 && hModule != nullptr && moduleOf != YCoreModuleOf) {
      if (phVariable != nullptr && *phVariable == hType) *phVariable = nullptr;
      std::atomic_ref<HYType*>(hType->typeVariable).store(nullptr, std::memory_order_seq_cst);
    }
  }
  return Y_OK;
}

// ---- Static and instance initialisation -------------------------------------------

namespace {

// The record's static-initialisation flag, read without the lock by the
// first-use check and written under it; the record keeps its plain field.
std::atomic_ref<YInt32> StaticInitDone(YObjectTypeRecord* pObject) {
  return std::atomic_ref<YInt32>(pObject->staticInitDone);
}

YResult InitializeLocked(HYType pType) {
  Y_CHECK_ARG_NULL(pType);
  YObjectTypeRecord* pObject = ycore::ObjectRecord(pType);
  if (StaticInitDone(pObject).load(std::memory_order_relaxed) != 0 || pObject->staticInitRunning) return Y_OK;
  pObject->staticInitRunning = 1;
  HYType hBase = nullptr;
  YResult result = BaseLevel(pType, &hBase);
  if (Y_SUCCEEDED(result) && hBase != nullptr) result = InitializeLocked(hBase);
  bool defaultsSet = false;
  if (Y_SUCCEEDED(result)) {
    result = YTypeResetProperties(pType, nullptr, nullptr);
    defaultsSet = Y_SUCCEEDED(result);
  }
  if (Y_SUCCEEDED(result)) {
    if (pObject->staticInit != nullptr) {
      result = pObject->staticInit();
      if (Y_FAILED(result) && pObject->staticUninit != nullptr) {
        YResult uninitResult = pObject->staticUninit();
        if (Y_FAILED(uninitResult)) result = uninitResult;
      }
    }
    // Published with release: a thread that reads the flag set without the
    // lock (InitializeType) sees everything the initialisation wrote.
    if (Y_SUCCEEDED(result)) StaticInitDone(pObject).store(1, std::memory_order_release);
  }
  if (Y_FAILED(result) && defaultsSet) {
    // The static values set above go again, and their variables are cleared.
    ycore::ErrorGuard guard;
    YResult disposeResult = YTypeDisposeProperties(pType, nullptr);
    if (Y_FAILED(disposeResult)) YErrorSuppressed(disposeResult);
  }
  pObject->staticInitRunning = 0;
  return Y_FAILED(result) ? result : Y_OK;
}

// The hType checks shared by static and instance initialisation; the two
// bootstrap records and every record before YType exists pass unchecked.
// The library's own creations hand in a type record they have checked or
// taken from a type function (checkKind false): only its availability is
// asked then.
YResult CheckTypeForInit(HYType hType, bool checkKind = true) {
  Y_CHECK_ARG_NULL(hType);
  if (hType == gObjectType || hType == gTypeOfTypes || gTypeOfTypes == nullptr) return Y_OK;
  if (checkKind) Y_CHECK(ycore::CheckTypeKind(hType));
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  return Y_OK;
}

YResult YTypeInitInstanceChain(HYType pType, HYObject hObject) {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK_ARG_NULL(hObject);
  HYType hBase = nullptr;
  Y_CHECK(BaseLevel(pType, &hBase));
  if (hBase != nullptr) {
    Y_CHECK(YTypeInitInstanceChain(hBase, hObject));
  }
  void* pInstance = reinterpret_cast<YUInt8*>(hObject) - ycore::ObjectRecord(hObject->type)->instanceOffset;
  Y_CHECK(ycore::ResetPropertiesUnchecked(pType, hObject, pInstance));
  YObjectTypeRecord* pObject = ycore::ObjectRecord(pType);
  if (pObject->instanceInit != nullptr) {
    Y_CHECK(pObject->instanceInit(hObject));
  }
  return Y_OK;
}

YResult InitializeType(HYType hType, bool checkKind);

YResult InitInstance(HYType hType, HYObject hObject, bool checkKind) {
  Y_CHECK(CheckTypeForInit(hType, checkKind));
  Y_CHECK_ARG_NULL(hObject);
  if (!ycore::TypeIsObject(hType))
    return ycore::ReportInvalidArgument(u"The specified type is not an object type", nullptr);
  if (ycore::ObjectRecord(hType)->isStatic) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hType is static", u"hType");
  }
  if (Has(hType, Y_TYPE_KIND_ABSTRACT)) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified hType is abstract", u"hType");
  }
  Y_CHECK(InitializeType(hType, checkKind));
  if (hObject != ycore::TypeAsObject(hType)) {
    Y_CHECK(YObjectRef(ycore::TypeAsObject(hType)));
  }
  hObject->type = hType;
  return YTypeInitInstanceChain(hType, hObject);
}

YResult InitializeType(HYType hType, bool checkKind) {
  Y_CHECK(CheckTypeForInit(hType, checkKind));
  if (!ycore::TypeIsObject(hType) || StaticInitDone(ycore::ObjectRecord(hType)).load(std::memory_order_acquire) != 0) {
    return Y_OK;
  }
  if (ycore::CoreShutdownStarted()) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Can not initialize a type after YCore was shutted down", nullptr);
  }
  if (!gRegistryReady) {
    Y_CHECK(YModuleEnsureAvailable(YCoreModuleOf, Y_FALSE));
  }
  ycore::RegistryGuard guard;
  return InitializeLocked(hType);
}

// YTypeInitInstance: a failed initialisation disposes the object.
YResult DisposeOnFailure(YResult result, HYObject hObject) {
  if (Y_FAILED(result) && hObject != nullptr) {
    YResult disposeResult = YObjectDispose(hObject);
    if (Y_FAILED(disposeResult)) result = disposeResult;
  }
  return result;
}

YResult InitInstanceOrDispose(HYType hType, HYObject hObject, bool checkKind) {
  return DisposeOnFailure(InitInstance(hType, hObject, checkKind), hObject);
}

}  // namespace

extern "C" YResult YTypeInitialize(HYType hType) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  return InitializeType(hType, false);
}

extern "C" YResult YTypeInitializeByTypeOf(YTypeOfProc pTypeOf) noexcept {
  Y_CHECK_ARG_ELEMENT_NULL(pTypeOf, pTypeOf);
  HYType hType = nullptr;
  Y_CHECK(pTypeOf(&hType));
  YResult result = YTypeInitialize(hType);
  YResult releaseResult = YObjectUnref(ycore::TypeAsObject(hType));
  if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) result = releaseResult;
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YTypeInitInstance(HYType hType, HYObject hObject) noexcept {
  // A record of another kind is refused as every other failure is: the
  // object is disposed.
  if (hType != nullptr) {
    if (YResult kind = ycore::CheckTypeKind(hType); Y_FAILED(kind)) return DisposeOnFailure(kind, hObject);
  }
  return InitInstanceOrDispose(hType, hObject, false);
}

YResult ycore::TypeInitInstanceUnchecked(HYType hType, HYObject hObject) noexcept {
  return InitInstanceOrDispose(hType, hObject, false);
}

extern "C" YResult YTypeDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  HYType pType = ycore::ObjectAsType(hObject);
  Y_CHECK(ycore::CheckTypeKind(pType));
  ycore::MemberIndexForget(pType);
  YStringUnref(pType->cachedName);
  pType->cachedName = nullptr;
  {
    // The names its member tables cached go with the record.
    ycore::RegistryGuard guard;
    ReleaseMemberNames(pType, pType->members, pType->memberCount);
    if (Has(pType, Y_TYPE_KIND_STRUCT)) {
      const auto* pStruct = reinterpret_cast<const YStructTypeRecord*>(pType);
      ReleaseMemberNames(pType, pStruct->fields, pStruct->fieldCount);
    }
  }
  if (pType->module != nullptr) {
    Y_CHECK(YObjectUnref(reinterpret_cast<HYObject>(pType->module)));
    pType->module = nullptr;
  }
  if (pType->baseType != nullptr && pType->header.type != pType) {
    Y_CHECK(YObjectUnref(ycore::TypeAsObject(pType->baseType)));
    pType->baseType = nullptr;
  }
  if (pType != gObjectType && pType->typeVariable != nullptr && *pType->typeVariable == pType) {
    *pType->typeVariable = nullptr;
  }
  return Y_OK;
}

extern "C" YResult YTypeGetModule(HYType hType, HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  if (hType->typeVariable == nullptr) return ycore::ReportTypeUnavailable();
  Y_CHECK_ARG_NULL(phModule);
  if (hType->module == nullptr) {
    YResult result = hType->moduleOf(phModule);
    if (Y_FAILED(result)) *phModule = nullptr;
    return Y_FAILED(result) ? result : Y_OK;
  }
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(ycore::ModuleAsObject(hType->module), &hObject);
  *phModule = Y_FAILED(result) ? nullptr : reinterpret_cast<HYModule>(hObject);
  return result;
}

// ---- YObject's and YType's type functions -------------------------------------------

extern "C" YResult YObjectTypeOf(HYType* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  if (ycore::TypeVariableLoad(&gObjectType) != nullptr && ycore::TypeVariableLoad(&gTypeOfTypes) != nullptr) {
    return ycore::TypeRefOut(gObjectType, phValue);
  }
  YResult result = YTypeRegister(YObjectDefineType, &gObjectType);
  if (Y_SUCCEEDED(result) && !gTypeRegistering) {
    HYType hTypeType = nullptr;
    result = YTypeTypeOf(&hTypeType);
    if (Y_SUCCEEDED(result)) result = YObjectUnref(ycore::TypeAsObject(hTypeType));
  }
  if (Y_FAILED(result)) {
    *phValue = nullptr;
    return result;
  }
  if (gTypeOfTypes == nullptr) {
    *phValue = gObjectType;
    return Y_OK;
  }
  return ycore::TypeRefOut(gObjectType, phValue);
}

namespace {

// The type of every type record: a sealed object type whose instances are
// the registered records.
constexpr YObjectTypeRecord kTypeRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YType",
    .instanceSize = sizeof(YType_),
    .isSealed = Y_TRUE,
    .dispose = YTypeDispose,
    .slots = {.ToString = YTypeToString},
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YType, kTypeRecord);
