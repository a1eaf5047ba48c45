// The kit every module of the library declares its types with: record
// builders per kind that fill the runtime-state fields and take the owning
// module's function, the type variable with its definition and type
// functions, the argument checks and reports, the holders of handles and
// memory blocks, the checked class-record access, the wrapping of
// NUL-terminated texts, the variadic forms, the member and parameter tables
// typed by their fields' C types, and the bounds-checked byte cursor every
// reader of outside data goes through.
// Private to the library's modules; not part of the public C interface.
//
// A type is written as its record and one line that makes its functions:
//
//   constexpr YStreamTypeRecord kMemoryStreamRecord = {
//       .object = ycore::ObjectPart<YStreamTypeRecord>(YCoreModuleOf, {
//           .name = u"YMemoryStream",
//           .baseTypeOf = YStreamTypeOf,
//           .baseInstanceSize = sizeof(YStream_),
//           .instanceSize = sizeof(YMemoryStream_),
//           .isSealed = Y_TRUE,
//           .dispose = YMemoryStreamDisposeInstance,
//       }),
//       .Flush = YMemoryStreamFlush,
//       ...
//   };
//   Y_DEFINE_TYPE_FUNCTIONS(YMemoryStream, kMemoryStreamRecord)
//
// Description fields not named keep their defaults; the builder fills the record
// and instance sizes, the module and every field that registration owns.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/core.h"
#include "core/kit/byte_cursor.h"
#include "core/kit/checks.h"
#include "core/kit/holders.h"
#include "core/kit/member_table.h"
#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/values.h"
#include "platform/platform.h"

// The body of a variadic public form: collects the arguments after last,
// calls the va_list form and reports a non-negative result as Y_OK.
#define Y_VARIADIC_FORM(call, last) \
  va_list args;                     \
  va_start(args, last);             \
  YResult result = call;            \
  va_end(args);                     \
  return Y_FAILED(result) ? result : Y_OK

namespace ycore {

// A procedure's or slot's negative result is returned unchanged; any other
// becomes Y_OK.
inline YResult SlotResult(YResult result) noexcept { return Y_FAILED(result) ? result : Y_OK; }

// A failed platform call: the platform error (the thread's, or the one
// given), the call named in the external call stack ("   at <call>\r\n"),
// and the item it concerns as the error's parameter name (NULL for none).
inline YResult ReportPlatformError(const YWChar* szCallStack, HYString hItem = nullptr) noexcept {
  return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, hItem, szCallStack, 0);
}
inline YResult ReportPlatformError(YUInt32 error, const YWChar* szCallStack, HYString hItem = nullptr) noexcept {
  return YErrorSetLastWin32CallStackW(error, nullptr, hItem, szCallStack, 0);
}

// ---- Record builders ------------------------------------------------------------

// Whether a type is listed among the public types of its module.
enum class Visibility { Public, Internal };

constexpr YUInt32 VisibilityKind(Visibility visibility) {
  return visibility == Visibility::Public ? Y_TYPE_KIND_PUBLIC : 0u;
}

// The member records of a type: MemberList (core/kit/member_table.h).

// The value slots shared by every kind of record.
struct ValueSlots {
  YTypeDisposeValueProc DisposeValue = nullptr;
  YTypeCopyValueProc CopyValue = nullptr;
  YTypeSetValueProc SetValue = nullptr;
  YTypeEqualsValuesProc EqualsValues = nullptr;
  YTypeCompareValuesProc CompareValues = nullptr;
  YTypeGetValueHashCodeProc GetValueHashCode = nullptr;
  YTypeValueToStringProc ValueToString = nullptr;
  YTypeParseValueProc ParseValue = nullptr;
};

// A record size taken from the builder's template arguments.
constexpr YSizeType kRecordSizeFromBuilder = ~YSizeType{0};

// What describes an object type; the record size and the base record size
// come from the builder's template arguments unless given here.  A root type
// (no base) sets baseTypeOf, baseInstanceSize and baseRecordSize to 0.
struct ObjectDescription {
  const YWChar* name = nullptr;
  YTypeOfProc baseTypeOf = YObjectTypeOf;          // NULL: a root type
  YSizeType baseInstanceSize = sizeof(YObject_);
  YSizeType instanceSize = sizeof(YObject_);
  YUInt32 kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC;
  YTypeCode typeCode = ytcOther;
  YTypeOfProc relatedTypeOf = nullptr;
  MemberList members = {};
  YBoolean isEquatable = Y_FALSE;
  YBoolean isComparable = Y_FALSE;
  YBoolean isParsable = Y_FALSE;
  ValueSlots valueSlots = {};
  YSizeType instanceOffset = 0;
  YBoolean isStatic = Y_FALSE;
  YBoolean isSealed = Y_FALSE;
  YTypeOfProc ownerTypeOf = nullptr;
  YResult (*staticInit)(void) = nullptr;
  YResult (*staticUninit)(void) = nullptr;
  YResult (*instanceInit)(HYObject hObject) = nullptr;
  YResult (*dispose)(HYObject hObject) = nullptr;
  YBoolean isCloneable = Y_FALSE;
  YBoolean isSerializable = Y_FALSE;
  YBoolean isMemorySerializable = Y_FALSE;
  YObjectSlots slots = {};                          // NULL slots are inherited from the base
  YSizeType recordSize = kRecordSizeFromBuilder;
  YSizeType baseRecordSize = kRecordSizeFromBuilder;
};

// What describes a basic, enum or struct type.
struct ValueDescription {
  const YWChar* name = nullptr;
  YTypeOfProc baseTypeOf = nullptr;
  YSizeType baseInstanceSize = 0;
  YSizeType instanceSize = 0;
  YUInt32 kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_PUBLIC;
  YTypeCode typeCode = ytcOther;
  YTypeOfProc relatedTypeOf = nullptr;
  const YWChar* valueNamePrefix = nullptr;
  MemberList members = {};
  YBoolean isEquatable = Y_FALSE;
  YBoolean isComparable = Y_FALSE;
  YBoolean isParsable = Y_FALSE;
  ValueSlots valueSlots = {};
  YSizeType recordSize = kRecordSizeFromBuilder;
  YSizeType baseRecordSize = 0;  // the base's record size when there is a base
};

namespace kit_detail {

template <typename Description>
constexpr YType CommonPart(YModuleOfProc moduleOf, const Description& description, YSizeType recordSize,
                           YSizeType baseRecordSize, const YWChar* valueNamePrefix) {
  YType common{};
  common.moduleOf = moduleOf;
  common.baseTypeOf = description.baseTypeOf;
  common.baseSize = description.baseRecordSize != kRecordSizeFromBuilder ? description.baseRecordSize : baseRecordSize;
  common.size = description.recordSize != kRecordSizeFromBuilder ? description.recordSize : recordSize;
  common.baseInstanceSize = description.baseInstanceSize;
  common.instanceSize = description.instanceSize;
  common.typeCode = description.typeCode;
  common.kind = description.kind;
  common.relatedTypeOf = description.relatedTypeOf;
  common.name = description.name;
  common.valueNamePrefix = valueNamePrefix;
  common.members = description.members.rows;
  common.memberCount = description.members.count;
  common.isEquatable = description.isEquatable;
  common.isComparable = description.isComparable;
  common.isParsable = description.isParsable;
  common.DisposeValue = description.valueSlots.DisposeValue;
  common.CopyValue = description.valueSlots.CopyValue;
  common.SetValue = description.valueSlots.SetValue;
  common.EqualsValues = description.valueSlots.EqualsValues;
  common.CompareValues = description.valueSlots.CompareValues;
  common.GetValueHashCode = description.valueSlots.GetValueHashCode;
  common.ValueToString = description.valueSlots.ValueToString;
  common.ParseValue = description.valueSlots.ParseValue;
  return common;
}

}  // namespace kit_detail

// The object part of the record of an object type.  Record is the whole
// record of the type (class slots included), BaseRecord the record its base
// has; a type that adds class slots to YObject names both, a type that
// derives from a type of its own record kind names one.
template <typename Record = YObjectTypeRecord, typename BaseRecord = Record>
constexpr YObjectTypeRecord ObjectPart(YModuleOfProc moduleOf, const ObjectDescription& description) {
  static_assert(sizeof(Record) >= sizeof(YObjectTypeRecord), "an object record starts with YObjectTypeRecord");
  YObjectTypeRecord record{};
  record.common = kit_detail::CommonPart(moduleOf, description, sizeof(Record), sizeof(BaseRecord), nullptr);
  record.instanceOffset = description.instanceOffset;
  record.isStatic = description.isStatic;
  record.isSealed = description.isSealed;
  record.ownerTypeOf = description.ownerTypeOf;
  record.staticInit = description.staticInit;
  record.staticUninit = description.staticUninit;
  record.instanceInit = description.instanceInit;
  record.dispose = description.dispose;
  record.isCloneable = description.isCloneable;
  record.isSerializable = description.isSerializable;
  record.isMemorySerializable = description.isMemorySerializable;
  record.slots = description.slots;
  return record;
}

// The record of an object type without class slots of its own.
constexpr YObjectTypeRecord ObjectRecord(YModuleOfProc moduleOf, const ObjectDescription& description) {
  return ObjectPart<YObjectTypeRecord, YObjectTypeRecord>(moduleOf, description);
}

// The record of a basic value type.
constexpr YBasicTypeRecord BasicRecord(YModuleOfProc moduleOf, const ValueDescription& description,
                                       YBoolean isSignNeutral = Y_FALSE) {
  YBasicTypeRecord record{};
  record.common = kit_detail::CommonPart(moduleOf, description, sizeof(YBasicTypeRecord), sizeof(YBasicTypeRecord),
                                         description.valueNamePrefix);
  record.isSignNeutral = isSignNeutral;
  return record;
}

// The record of a structure type; its fields are member records with
// offsets inside the structure.
constexpr YStructTypeRecord StructRecord(YModuleOfProc moduleOf, const ValueDescription& description,
                                         MemberList fields) {
  YStructTypeRecord record{};
  record.common = kit_detail::CommonPart(moduleOf, description, sizeof(YStructTypeRecord), sizeof(YStructTypeRecord),
                                         description.valueNamePrefix);
  record.fields = fields.rows;
  record.fieldCount = fields.count;
  return record;
}

// The record of a public structure type Struct, with the value slots it has
// (none: the type system's own).
template <typename Struct>
constexpr YStructTypeRecord PublicStructRecord(YModuleOfProc moduleOf, const YWChar* name, MemberList fields,
                                               const ValueSlots& valueSlots = {}) {
  return StructRecord(moduleOf,
                      {
                          .name = name,
                          .instanceSize = sizeof(Struct),
                          .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
                          .valueSlots = valueSlots,
                      },
                      fields);
}

// What an enum adds to a value description.
struct EnumDescription {
  YBoolean isSignNeutral = Y_FALSE;
  YBoolean isFlagsEnum = Y_FALSE;
  const YEnumConstant* values = nullptr;
  YInt32 valueCount = 0;
  const YTypeOfProc* alternatives = nullptr;  // other registrations that share the names
  YInt32 alternativeCount = 0;
};

// The record of an enum type.
constexpr YEnumTypeRecord EnumRecord(YModuleOfProc moduleOf, const ValueDescription& description,
                                     const EnumDescription& values) {
  YEnumTypeRecord record{};
  record.common = kit_detail::CommonPart(moduleOf, description, sizeof(YEnumTypeRecord), sizeof(YBasicTypeRecord),
                                         description.valueNamePrefix);
  record.isSignNeutral = values.isSignNeutral;
  record.isFlagsEnum = values.isFlagsEnum;
  record.values = values.values;
  record.valueCount = values.valueCount;
  record.alternatives = values.alternatives;
  record.alternativeCount = values.alternativeCount;
  return record;
}

// The record of an enum over YInt32: sign-neutral, equatable, comparable and
// parsable, its text from the type system's enum text (names written without
// the prefix), no value slots of its own; alternatives name the twins that
// share its names.
constexpr YEnumTypeRecord Int32EnumRecord(YModuleOfProc moduleOf, Visibility visibility, const YWChar* name,
                                          const YWChar* prefix, YBoolean isFlagsEnum, const YEnumConstant* values,
                                          YInt32 valueCount, const YTypeOfProc* alternatives = nullptr,
                                          YInt32 alternativeCount = 0) {
  return EnumRecord(moduleOf,
                    {
                        .name = name,
                        .baseTypeOf = YInt32TypeOf,
                        .baseInstanceSize = sizeof(YInt32),
                        .instanceSize = sizeof(YInt32),
                        .kind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM | VisibilityKind(visibility),
                        .valueNamePrefix = prefix,
                        .isEquatable = Y_TRUE,
                        .isComparable = Y_TRUE,
                        .isParsable = Y_TRUE,
                        .baseRecordSize = sizeof(YBasicTypeRecord),
                    },
                    {
                        .isSignNeutral = Y_TRUE,
                        .isFlagsEnum = isFlagsEnum,
                        .values = values,
                        .valueCount = valueCount,
                        .alternatives = alternatives,
                        .alternativeCount = alternativeCount,
                    });
}

// The same over a whole array of names, counted from its type.
template <YSizeType kValueCount>
constexpr YEnumTypeRecord Int32EnumRecord(YModuleOfProc moduleOf, Visibility visibility, const YWChar* name,
                                          const YWChar* prefix, YBoolean isFlagsEnum,
                                          const YEnumConstant (&values)[kValueCount]) {
  return Int32EnumRecord(moduleOf, visibility, name, prefix, isFlagsEnum, values, static_cast<YInt32>(kValueCount));
}

// The same with the twins that share its names.
template <YSizeType kValueCount, YSizeType kAlternativeCount>
constexpr YEnumTypeRecord Int32EnumRecord(YModuleOfProc moduleOf, Visibility visibility, const YWChar* name,
                                          const YWChar* prefix, YBoolean isFlagsEnum,
                                          const YEnumConstant (&values)[kValueCount],
                                          const YTypeOfProc (&alternatives)[kAlternativeCount]) {
  return Int32EnumRecord(moduleOf, visibility, name, prefix, isFlagsEnum, values, static_cast<YInt32>(kValueCount),
                         alternatives, static_cast<YInt32>(kAlternativeCount));
}

// ---- Type functions --------------------------------------------------------------

// The type variable, the definition function and the type function of the
// record *kRecord, for types whose functions are not public names (tests,
// types private to a file).
template <const auto* kRecord>
struct TypeFunctions {
  static inline HYType variable = nullptr;
  static YResult Define(HYType* ppType) noexcept {
    Y_CHECK_ARG_NULL(ppType);
    return TypeDefineFrom(kRecord, sizeof *kRecord, ppType);
  }
  static YResult TypeOf(HYType* phType) noexcept { return TypeOfVariable(Define, &variable, phType); }
};

}  // namespace ycore

// The public NameDefineType and NameTypeOf of a type whose record is the
// constant record, with its type variable gNameType.
#define Y_DEFINE_TYPE_FUNCTIONS(Name, record)                                          \
  namespace {                                                                          \
  HYType g##Name##Type = nullptr;                                                      \
  }                                                                                    \
  extern "C" YResult Name##DefineType(HYType* ppType) noexcept {                       \
    Y_CHECK_ARG_NULL(ppType);                                                          \
    return ::ycore::TypeDefineFrom(&(record), sizeof(record), ppType);                 \
  }                                                                                    \
  extern "C" YResult Name##TypeOf(HYType* phType) noexcept {                           \
    return ::ycore::TypeOfVariable(Name##DefineType, &g##Name##Type, phType);          \
  }                                                                                    \
  static_assert(true, "")

namespace ycore {

// ---- Class records ---------------------------------------------------------------

// The record of an object's type for a class-slot call, without a reference,
// after checking that the object is an instance of the type pTypeOf gives
// (whose record is Record).  A missing type (-3) or one that is no longer
// available (-7) is reported by YObjectGetTypeNoRef, which only these take:
// an available type is read straight from the object.  An object of another
// type is -10.  The common case, an instance of a type derived from
// pTypeOf's, is found on the base chain without taking a reference.
template <typename Record>
YResult ClassRecord(HYObject hObject, YTypeOfProc pTypeOf, const Record** ppRecord) noexcept {
  HYType hType = hObject->type;
  if (hType == nullptr || hType->typeVariable == nullptr) [[unlikely]] {
    hType = YObjectGetTypeNoRef(hObject);
    if (hType == nullptr) return hObject->type == nullptr ? Y_E_NULL_OBJECT_REFERENCE : Y_E_INVALID_OPERATION;
  }
  bool found = false;
  for (HYType hLevel = hType; hLevel != nullptr && !found; hLevel = hLevel->baseType) {
    found = hLevel->baseTypeOf == pTypeOf;
  }
  if (!found) {
    YBoolean isInstance = Y_FALSE;
    Y_CHECK(YTypeIsInstanceByTypeOf(pTypeOf, hObject, &isInstance));
    if (!isInstance || hType->size < sizeof(Record)) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", nullptr);
    }
  }
  *ppRecord = reinterpret_cast<const Record*>(hType);
  return Y_OK;
}

// Checks that an object is an instance of the type pTypeOf gives (or of a
// type derived from it), for the functions of a type that take a handle of a
// base type and use the object's own fields: another object is -10 "The
// object is not of the expected type", as the class-slot calls report it.
inline YResult CheckInstanceOf(HYObject hObject, YTypeOfProc pTypeOf) noexcept {
  YBoolean isInstance = Y_FALSE;
  Y_CHECK(YTypeIsInstanceByTypeOf(pTypeOf, hObject, &isInstance));
  if (!isInstance) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", nullptr);
  return Y_OK;
}

// ---- Kinds of object -------------------------------------------------------------
// A public function that reads or writes the fields of an object of a given
// type (or calls its type's slots) first checks that the handle it is given
// is an instance of that type or of a type derived from it: every handle is a
// bare pointer to a C caller, so an object of another kind would otherwise be
// read as this one.  The check at the public boundary is the Y_CHECK_ARG_KIND
// line (Y_CHECK_KIND for a handle whose NULL the function takes); what the
// library hands itself inside a module goes through the unchecked accessors,
// whose names end in "Unchecked" so that they stand out.
//
// The check is one comparison: each kind keeps the last object type it
// passed (KindCache), and an object of that very type passes with two loads
// and a compare.  Any other type takes the miss path out of line, which walks
// the object's type chain for the kind (derived types pass), keeps the type
// for the next call and reports the refusal.  A kept type is always a
// registered one: the miss path keeps only a type that is available, and
// unregistering types forgets every kept type under the registry's lock,
// before any record can be freed and its memory given to another type
// (ForgetKindTypes), so that a kept pointer never names a record that has
// become another type's.

// What a kind keeps: the type last passed (kNoKindType before the first, so
// that an object whose type is NULL never matches), the kind's TypeOf, the
// variable the kind's type is published in (learned on the first miss; a type
// keeps its variable for as long as it is available) and the link of the
// list of kinds that the forgetting walks.
struct KindCache {
  HYType type;
  YTypeOfProc typeOf;
  HYType* variable;
  KindCache* next;
  YInt32 listed;
};

// The type no object has: what a kind keeps before its first pass.
inline YType kNoKindType{};

template <YTypeOfProc kTypeOf>
struct KindOf {
  static inline KindCache cache{&kNoKindType, kTypeOf, nullptr, nullptr, 0};
};

// The miss path: Y_OK when hObject (not NULL) is an instance of the kind of
// *pCache or of a type derived from it (keeping its type in *pCache while it
// is available), otherwise -10 "The object is not of the expected type"
// naming the parameter szName (NULL: none), or the failure of finding the
// object's or the kind's type.
YResult CheckKindMiss(HYObject hObject, KindCache* pCache, const YWChar* szName) noexcept;

// The same without a report: whether hObject is of the kind.
bool IsKindMiss(HYObject hObject, KindCache* pCache) noexcept;

// Forgets the type every kind keeps: called under the registry's lock by the
// unregistration of types, before a record is released.
void ForgetKindTypes() noexcept;

// The call of the miss path from a checking function keeps every register
// but the result's, so that the function keeps its own arguments where they
// are across the call and its fast path saves and restores no register (in
// a short function such as an image getter those saves would cost more than
// the check).  clang has a calling convention for it; for gcc on x86-64 the
// call goes through a small routine of kinds.cpp that saves the general
// registers (the vector registers are named as clobbered, so the caller
// keeps what it holds in them), below the caller's red zone.  Elsewhere the
// call is an ordinary one.
#if defined(__clang__) && (defined(__x86_64__) || defined(__aarch64__)) && !defined(_WIN32)
#define Y_KIND_SLOW_CC [[clang::preserve_most]]
#else
#define Y_KIND_SLOW_CC
#endif
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(_WIN32)
#define Y_KIND_MISS_THUNK 1
#else
#define Y_KIND_MISS_THUNK 0
#endif

#if Y_KIND_MISS_THUNK
// The miss path as the routine calls it (object, kind, parameter name).
extern "C" [[gnu::visibility("hidden")]] YResult ycore_kind_miss(HYObject hObject, KindCache* pCache,
                                                                 const YWChar* szName) noexcept;

// The miss path of one kind: object in r11, kind in rax, name in r10, the
// result in eax; every other general register is kept by the routine.
template <YTypeOfProc kTypeOf>
inline YResult CheckKindMissOf(HYObject hObject, const YWChar* szName) noexcept {
  register HYObject object asm("r11") = hObject;
  register const YWChar* name asm("r10") = szName;
  std::uintptr_t result = reinterpret_cast<std::uintptr_t>(&KindOf<kTypeOf>::cache);
  asm volatile("lea -128(%%rsp), %%rsp\n\tcall ycore_kind_miss_thunk\n\tlea 128(%%rsp), %%rsp"
               : "+a"(result)
               : "r"(object), "r"(name)
               : "cc", "memory", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                 "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
  return static_cast<YResult>(result);
}
#else
// The miss path of one kind, out of line.
template <YTypeOfProc kTypeOf>
[[gnu::noinline, gnu::cold]] Y_KIND_SLOW_CC YResult CheckKindMissOf(HYObject hObject, const YWChar* szName) noexcept {
  return CheckKindMiss(hObject, &KindOf<kTypeOf>::cache, szName);
}
#endif

// Whether hObject's type is the one the kind kept.
template <YTypeOfProc kTypeOf>
inline bool IsKeptKind(HYObject hObject) noexcept {
  return hObject->type == std::atomic_ref<HYType>(KindOf<kTypeOf>::cache.type).load(std::memory_order_relaxed);
}

// Y_OK when hObject (not NULL) is an instance of the type kTypeOf gives or of
// a type derived from it; otherwise -10 "The object is not of the expected
// type" with the parameter name szName (or the failure of finding the
// object's or the kind's type).  The boundary writes it as Y_CHECK_ARG_KIND.
template <YTypeOfProc kTypeOf, typename Handle>
inline YResult CheckKind(Handle hHandle, const YWChar* szName) noexcept {
  HYObject hObject = reinterpret_cast<HYObject>(hHandle);
  if (IsKeptKind<kTypeOf>(hObject)) [[likely]] return Y_OK;
  return CheckKindMissOf<kTypeOf>(hObject, szName);
}

// Whether hObject (not NULL) is of the kind, without a report: for the
// functions whose Part gives a kind refusal a code and message of its own.
template <YTypeOfProc kTypeOf, typename Handle>
inline bool IsKind(Handle hHandle) noexcept {
  HYObject hObject = reinterpret_cast<HYObject>(hHandle);
  if (IsKeptKind<kTypeOf>(hObject)) [[likely]] return true;
  return IsKindMiss(hObject, &KindOf<kTypeOf>::cache);
}

// Calls a class slot of the object's own type, so that a derived type's
// override runs; a non-negative slot result is reported as Y_OK.  The
// caller has checked hObject.
template <typename Record, auto Slot, typename... Args>
YResult CallSlot(HYObject hObject, YTypeOfProc pTypeOf, Args... args) noexcept {
  const Record* pRecord = nullptr;
  Y_CHECK(ClassRecord(hObject, pTypeOf, &pRecord));
  return SlotResult((pRecord->*Slot)(hObject, args...));
}

// ---- Texts -----------------------------------------------------------------------

// A NUL-terminated char or wide text wrapped as a string in a header on the
// stack, without copying, for the A and W forms of a function; a NULL text is
// the NULL string.  result() holds the wrapping's failure.
class TextArg {
 public:
  explicit TextArg(const YAChar* sz) noexcept { result_ = YStringCreateInHeaderA(sz, -1, &header_, &handle_); }
  explicit TextArg(const YWChar* sz) noexcept { result_ = YStringCreateInHeaderW(sz, -1, &header_, &handle_); }
  ~TextArg() { YStringUnref(handle_); }
  TextArg(const TextArg&) = delete;
  TextArg& operator=(const TextArg&) = delete;
  YResult result() const noexcept { return result_; }
  HYString get() const noexcept { return handle_; }

 private:
  YStringHeader header_;
  HYString handle_ = nullptr;
  YResult result_;
};

// Runs operation(HYString) with a NUL-terminated text wrapped as a TextArg;
// a failed wrapping is returned without running it.
template <typename Char, typename Operation>
YResult WithWrappedText(const Char* sz, Operation operation) noexcept {
  TextArg text(sz);
  Y_CHECK(text.result());
  return operation(text.get());
}

// The same for two texts: operation(HYString, HYString), the first text's
// failed wrapping returned before the second is wrapped.
template <typename Char1, typename Char2, typename Operation>
YResult WithWrappedText(const Char1* sz1, const Char2* sz2, Operation operation) noexcept {
  TextArg first(sz1);
  Y_CHECK(first.result());
  TextArg second(sz2);
  Y_CHECK(second.result());
  return operation(first.get(), second.get());
}

}  // namespace ycore

// The one check of a typed handle at the boundary: "<p> is NULL" (-11) for a
// NULL handle p, then -10 "The object is not of the expected type", with the
// parameter's name as the NULL check gives it, unless it is an instance of
// the type Kind (Kind##TypeOf) or of a type derived from it.
#define Y_CHECK_ARG_KIND(p, Kind)                                   \
  do {                                                              \
    Y_CHECK_ARG_NULL(p);                                            \
    Y_CHECK(::ycore::CheckKind<Kind##TypeOf>((p), u"" #p));         \
  } while (0)

// The kind check alone, for a handle whose NULL the function takes: written
// "if (p != nullptr) Y_CHECK_KIND(p, Kind);".
#define Y_CHECK_KIND(p, Kind) Y_CHECK(::ycore::CheckKind<Kind##TypeOf>((p), u"" #p))
