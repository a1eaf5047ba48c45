// Members and properties: lookup of member records by name and id, the
// constants of a record as values, the standard-value callbacks of a member,
// reading and writing a property through its record with the range and
// standard-value checks, the by-name entry points through the object slots,
// and the attribute normalisers.
#include "core/types/member_private.h"

#include "core/text.h"
#include "core/values.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

using ycore::SlotResult;

// Process-wide switch read through ReturnNonPublicMembers(). While it is false, RaiseMemberChanged
// stays silent for a member without yaPublic.
bool gReturnNonPublicMembers = false;

// Shared limit of the inline buffers. TempValues falls back to the heap above it, whereas
// ConstAsValue and YTypeCreateValueFromConst refuse a wider type with "valueSize is insufficient".
constexpr YSizeType kStackValueBytes = 32;

// Handle and primitive values are treated as one pointer-sized word: LocateOwner and
// CallPlainSetter copy them as a pointer, and the normaliser refuses yaNullable for them.
bool IsWordType(HYType hType) { return (hType->kind & (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PRIMITIVE)) != 0; }

// A counted reference to a member's value type, released at scope end.
class ValueType {
 public:
  ValueType() = default;
  ValueType(const ValueType&) = delete;
  ValueType& operator=(const ValueType&) = delete;
  ~ValueType() {
    // The destructor also runs when a Y_CHECK leaves the caller early, so the release has to leave
    // the already reported error in place.
    if (hType_ != nullptr) YObjectUnrefKeepError(ycore::TypeAsObject(hType_));
  }
  // After Y_OK the handle is non-null: a procedure that succeeds but yields no type is turned into
  // an error here, so callers use get() and ValueSize() without a further test.
  YResult Obtain(YTypeOfProc pTypeOf) {
    YResult result = pTypeOf(&hType_);
    if (Y_FAILED(result)) {
      // Whatever a failed procedure left in the handle is not a reference to give back, so it is
      // cleared before the destructor can see it.
      hType_ = nullptr;
      return result;
    }
    if (hType_ == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    return Y_OK;
  }
  HYType get() const { return hType_; }
  // Call it only after a successful Obtain, because the size is read from the type record.
  YSizeType ValueSize() const { return ycore::TypeValueSize(hType_); }

 private:
  HYType hType_ = nullptr;
};

// A temporary run of values: 32 bytes on the stack, or a zeroed heap block
// that is disposed and freed unless it was handed over.
class TempValues {
 public:
  TempValues() = default;
  TempValues(const TempValues&) = delete;
  TempValues& operator=(const TempValues&) = delete;
  ~TempValues() {
    // hType_ stays null until Own is called. A block whose filling failed is therefore freed
    // without disposing values that were never completed, and the values go before the memory that
    // holds them.
    if (hType_ != nullptr && count_ > 0) {
      ycore::ErrorGuard guard;
      YTypeDisposeValues(hType_, pData_, size_, count_);
    }
    if (pData_ != stack_) YMemoryFree(pData_);
  }
  // onHeap forces a heap block even for a small size, which a caller needs when it will hand the
  // block on with Release. With onHeap false, 24 bytes stay in stack_ and 40 go to the heap; with
  // onHeap true, the 24 bytes go to the heap too.
  YResult Allocate(YSizeType size, bool onHeap) {
    size_ = size;
    if (!onHeap && size <= kStackValueBytes) {
      std::memset(stack_, 0, sizeof stack_);
      pData_ = stack_;
      return Y_OK;
    }
    void* pBlock = nullptr;
    // A zero size, as for an empty array, still asks for one byte, so the request to the allocator
    // is never for nothing.
    Y_CHECK(YMemoryAllocateZeroed(size == 0 ? 1 : size, &pBlock));
    pData_ = pBlock;
    return Y_OK;
  }
  // From now on the values are owned by the temporary and disposed with it.
  void Own(HYType hType, YInt32 count) {
    // Call this once the values are completely written. The disposal uses the size given to
    // Allocate together with this count, so both must describe the same run.
    hType_ = hType;
    count_ = count;
  }
  // Hands the heap block and its values to the caller.
  void* Release() {
    // Meant for a block from the heap: for a stack value the returned pointer would lead into this
    // temporary itself. Pointing pData_ back at stack_ and clearing the type turns the destructor
    // into a no-op.
    void* pData = pData_;
    pData_ = stack_;
    hType_ = nullptr;
    count_ = 0;
    return pData;
  }
  void* data() const { return pData_; }

 private:
  alignas(8) YUInt8 stack_[kStackValueBytes] = {};
  void* pData_ = stack_;
  YSizeType size_ = 0;
  HYType hType_ = nullptr;
  YInt32 count_ = 0;
};

// A constant converted into a value of a type: numbers in place, a text
// constant as a temporary YString (released at scope end).
class ConstAsValue {
 public:
  ConstAsValue() = default;
  ConstAsValue(const ConstAsValue&) = delete;
  ConstAsValue& operator=(const ConstAsValue&) = delete;
  ~ConstAsValue() {
    // For a text constant bytes_ holds the same handle as hString_, so disposing the value as well
    // would release the string twice. For other types hString_ is still null.
    if (hType_ != nullptr && !isString_) {
      ycore::ErrorGuard guard;
      YTypeDisposeValue(hType_, bytes_, size_);
    }
    YStringUnref(hString_);
  }
  // Call it once per instance, since a second call would overwrite a value the destructor still
  // has to release.
  YResult Make(HYType hType, const YConstValue* pConst) {
    size_ = ycore::TypeValueSize(hType);
    if (size_ > sizeof bytes_) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
    YBoolean isString = Y_FALSE;
    Y_CHECK(YTypeConstValueToValue(hType, pConst, bytes_, sizeof bytes_, &isString));
    // Set only after the conversion succeeded, so the destructor does not dispose a value that was
    // never made.
    hType_ = hType;
    if (isString) {
      // Marked before the string is created: if that fails, bytes_ still holds a bare text
      // pointer, which must not be disposed as a YString.
      isString_ = true;
      const YWChar* szText = nullptr;
      // For text, YTypeConstValueToValue leaves the address of the characters in bytes_. It is
      // read out here and replaced below by a handle, so that data() points to a proper value of
      // the string type.
      std::memcpy(&szText, bytes_, sizeof szText);
      Y_CHECK(YStringCreateW(szText, -1, &hString_));
      std::memcpy(bytes_, &hString_, sizeof hString_);
    }
    return Y_OK;
  }
  const void* data() const { return bytes_; }
  YSizeType size() const { return size_; }

 private:
  alignas(8) YUInt8 bytes_[kStackValueBytes] = {};
  YSizeType size_ = 0;
  HYType hType_ = nullptr;
  bool isString_ = false;
  HYString hString_ = nullptr;
};

// The member's standard values as the cast engine's procedures.
void* StdParam(const YMemberInfo* pProperty) { return const_cast<YMemberInfo*>(pProperty); }

// Turns the library's YBoolean into a bool. *pResult is written on failure too, so callers look at
// the returned code first.
YResult NeedsConversion(HYType hSrcType, YAttributes srcAttributes, HYType hDstType, YAttributes dstAttributes,
                        bool* pResult) {
  YBoolean needs = Y_TRUE;
  YResult result = YValueCastNeedsConversion(hSrcType, srcAttributes, hDstType, dstAttributes, &needs);
  *pResult = needs != Y_FALSE;
  return result;
}

bool MultiplyFits(YSizeType elementSize, YInt32 count, YSizeType* pTotal) {
  YSizeType length = static_cast<YSizeType>(count);
  // Dividing first keeps the test itself from wrapping: with 8-byte elements the largest count
  // that passes is 2^61 - 1. A negative count becomes a huge length that can still pass for 1-byte
  // elements, so callers rule out negative counts themselves.
  if (elementSize != 0 && length > Y_SIZE_TYPE_MAX / elementSize) return false;
  *pTotal = elementSize * length;
  return true;
}

// Types whose CompareValues reports -1 when the first value is the greater:
// the numbers, characters, Boolean and result types.
bool UsesNumericOrder(HYType hType) {
  switch (ycore::RootTypeCode(hType)) {
    case ytcByte: case ytcSByte: case ytcUInt16: case ytcInt16: case ytcUInt32: case ytcInt32:
    case ytcUInt64: case ytcInt64: case ytcSingle: case ytcDouble: case ytcBoolean: case ytcSizeType:
    case ytcSSizeType: case ytcResult: case ytcAChar: case ytcWChar:
      // An enum shares the root code of a number but is excluded, so CheckWrite skips minimum and
      // maximum for enum members.
      return (hType->kind & Y_TYPE_KIND_ENUM) == 0;
    default:
      return false;
  }
}

// Copies the bytes into a local because pValue is untyped and need not be aligned for a
// floating-point read. Types other than single and double give false.
bool IsNaN(HYType hType, const void* pValue) {
  YTypeCode code = ycore::RootTypeCode(hType);
  if (code == ytcSingle) {
    float value;
    std::memcpy(&value, pValue, sizeof value);
    return std::isnan(value);
  }
  if (code == ytcDouble) {
    double value;
    std::memcpy(&value, pValue, sizeof value);
    return std::isnan(value);
  }
  return false;
}

// A flags enum accepts 0 and values made only of declared values' bits,
// removing the bits of each declared value wholly contained, last to first;
// other enums accept exactly the declared values.
bool EnumAccepts(HYType hType, YAttributes attributes, const void* pValue, YSizeType valueSize) {
  // The cast relies on the caller having tested Y_TYPE_KIND_ENUM, since only enum records carry
  // the value table.
  const auto* pEnum = reinterpret_cast<const YEnumTypeRecord*>(hType);
  YUInt64 value = 0;
  // A value that cannot be read as a mask counts as not accepted; the caller then reports its own
  // error.
  if (Y_FAILED(ycore::ValueToMask(hType, pValue, valueSize, &value))) return false;
  if (pEnum->isFlagsEnum && (attributes & yaSingleValue) == 0) {
    if (value == 0) return true;
    // With declared values 1, 2 and 4, the value 5 loses 4, skips 2, loses 1 and ends at 0, so it
    // is accepted; 8 loses nothing and is refused. If only 3 is declared, 1 is refused, because a
    // declared value must be contained as a whole.
    for (YInt32 i = pEnum->valueCount - 1; i >= 0 && value != 0; --i) {
      // Going through YUInt32 keeps a negative declared value at 32 bits: -1 becomes 0xFFFFFFFF
      // and not 64 set bits, which matches the zero-extended mask of a 4-byte enum.
      YUInt64 bits = static_cast<YUInt32>(pEnum->values[i].value);
      if (bits != 0 && (value & bits) == bits) value &= ~bits;
    }
    return value == 0;
  }
  for (YInt32 i = 0; i < pEnum->valueCount; ++i) {
    // Only the low 32 bits are compared, again so that sign extension of a declared value plays no
    // part.
    if (static_cast<YUInt32>(pEnum->values[i].value) == static_cast<YUInt32>(value)) return true;
  }
  return false;
}

// The range and standard-value checks of a write (members neither nullable
// nor arrays).  Minimum and maximum apply to types of the numeric order only;
// a NaN never passes them.
YResult CheckWrite(const YMemberInfo* pProperty, HYType hType, const void* pValue, YSizeType valueSize) {
  // pValue must already be of the member's own type, because the constants are converted to hType
  // and compared with it directly. YTypeSetPropertyValueEx converts first for that reason.
  YAttributes attributes = pProperty->attributes;
  bool numeric = UsesNumericOrder(hType);
  if ((attributes & yaMinValue) != 0 && numeric) {
    // A NaN has no order relative to any number, so it is refused before the comparison. With
    // neither yaMinValue nor yaMaxValue set, a NaN is not looked for.
    if (IsNaN(hType, pValue)) {
      return ycore::ReportOutOfRange(u"Value pValue points to is less than minimal property value", nullptr);
    }
    ConstAsValue minimum;
    Y_CHECK(minimum.Make(hType, &pProperty->minValue));
    YInt32 order = 0;
    Y_CHECK(YTypeCompareValues(hType, minimum.data(), minimum.size(), pValue, valueSize, &order));
    // The minimum is the first operand, and a negative order means the first is the greater. For a
    // minimum of 10, the value 5 gives -1 and is refused, while 10 gives 0 and passes.
    if (order < 0) {
      return ycore::ReportOutOfRange(u"Value pValue points to is less than minimal property value", nullptr);
    }
  }
  if ((attributes & yaMaxValue) != 0 && numeric) {
    if (IsNaN(hType, pValue)) {
      return ycore::ReportOutOfRange(u"Value pValue points to is greater than maximal property value", nullptr);
    }
    ConstAsValue maximum;
    Y_CHECK(maximum.Make(hType, &pProperty->maxValue));
    YInt32 order = 0;
    Y_CHECK(YTypeCompareValues(hType, maximum.data(), maximum.size(), pValue, valueSize, &order));
    // Here the maximum is the first operand, so a positive order means it is the smaller one. For
    // a maximum of 10, the value 12 is refused and 10 passes.
    if (order > 0) {
      return ycore::ReportOutOfRange(u"Value pValue points to is greater than maximal property value", nullptr);
    }
  }
  if ((attributes & yaStdValuesExclusive) != 0) {
    bool found = false;
    // A list in the member record takes precedence; the declared values of an enum count only when
    // the record has no list. With neither, found stays false and the write is refused.
    if ((attributes & yaStdValues) != 0) {
      // Each constant is converted in its own scope, so a temporary string is released before the
      // next candidate is made. The loop stops at the first equal value.
      for (YInt32 i = 0; i < pProperty->stdValueCount && !found; ++i) {
        ConstAsValue standard;
        Y_CHECK(standard.Make(hType, &pProperty->stdValues[i].value));
        YBoolean equal = Y_FALSE;
        Y_CHECK(YTypeEqualsValues(hType, standard.data(), standard.size(), pValue, valueSize, &equal));
        found = equal != 0;
      }
    } else if ((hType->kind & Y_TYPE_KIND_ENUM) != 0) {
      found = EnumAccepts(hType, attributes, pValue, valueSize);
    }
    if (!found) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Value pValue points to is not in property standard values list",
                      nullptr);
    }
  }
  return Y_OK;
}

// ---- Member procedures ---------------------------------------------------------------------

template <typename Proc>
Proc As(YMemberProc proc) {
  // This is a bare cast with no check behind it. The call is correct only if Proc is exactly the
  // form of the stored thunk, so the caller picks it from the member's attributes and value type.
  return reinterpret_cast<Proc>(proc);
}

// The procedures' forms, each parameter in its generic form (a pointer as
// void* or const void*, a count as the unsigned integer of its size): the
// type of the thunk the member record keeps (ycore::MemberProc).
using PlainGet = YResult (*)(HYObject, void*);
using NullableGet = YResult (*)(HYObject, void*, void*);
using ArrayGet = YResult (*)(HYObject, void*, YUInt32);
using NullableSet = YResult (*)(HYObject, const void*, YUInt64);
using ArraySet = YResult (*)(HYObject, const void*, YUInt32);
// NullableSet receives the value size as YUInt64 while the code here holds it as YSizeType; a
// target where the two differ must fail to build instead of passing a wrong argument.
static_assert(sizeof(YSizeType) == sizeof(YUInt64));

// The setter of a plain member takes the value by value, in the form its
// value type's root code gives.
YResult CallPlainSetter(YMemberProc proc, HYObject hOwner, HYType hType, const void* pValue, YSizeType valueSize) {
  // The order of the tests matters: words first, then structs by address, and only then the basic
  // types, which are split by root code and size.
  if (IsWordType(hType)) {
    void* word;
    std::memcpy(&word, pValue, sizeof word);
    return As<YResult (*)(HYObject, void*)>(proc)(hOwner, word);
  }
  // A struct is not copied here; the setter gets the address of the value, which is valid during
  // the call.
  if ((hType->kind & Y_TYPE_KIND_STRUCT) != 0) return As<YResult (*)(HYObject, const void*)>(proc)(hOwner, pValue);
  if ((hType->kind & Y_TYPE_KIND_BASIC) == 0) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  YTypeCode code = ycore::RootTypeCode(hType);
  // Single and double leave before the switch on size. Otherwise a 4-byte float would go out as a
  // YUInt32, and many calling conventions pass floating-point and integer arguments in different
  // registers.
  if (code == ytcSingle) {
    float value;
    std::memcpy(&value, pValue, sizeof value);
    return As<YResult (*)(HYObject, float)>(proc)(hOwner, value);
  }
  if (code == ytcDouble) {
    double value;
    std::memcpy(&value, pValue, sizeof value);
    return As<YResult (*)(HYObject, double)>(proc)(hOwner, value);
  }
  // Types of the same width share one form, because only the bits matter. A signed byte of -1 goes
  // out as the YUInt8 255, which has the same bit pattern. valueSize must be the size of hType.
  switch (valueSize) {
    case 1: {
      YUInt8 value;
      std::memcpy(&value, pValue, 1);
      return As<YResult (*)(HYObject, YUInt8)>(proc)(hOwner, value);
    }
    case 2: {
      YUInt16 value;
      std::memcpy(&value, pValue, 2);
      return As<YResult (*)(HYObject, YUInt16)>(proc)(hOwner, value);
    }
    case 4: {
      YUInt32 value;
      std::memcpy(&value, pValue, 4);
      return As<YResult (*)(HYObject, YUInt32)>(proc)(hOwner, value);
    }
    case 8: {
      YUInt64 value;
      std::memcpy(&value, pValue, 8);
      return As<YResult (*)(HYObject, YUInt64)>(proc)(hOwner, value);
    }
    default:
      return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  }
}

// Member procedures are supported on object owners only.
YResult CheckProcOwner(HYType pType) {
  // The thunks take an HYObject as their first argument, and for a struct owner LocateOwner has
  // none to give.
  if (!ycore::TypeIsObject(pType)) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  return Y_OK;
}

}  // namespace

// ---- Shared helpers -------------------------------------------------------------------------

bool ycore::ReturnNonPublicMembers() noexcept { return gReturnNonPublicMembers; }
void ycore::SetReturnNonPublicMembers(bool on) noexcept { gReturnNonPublicMembers = on; }

YResult ycore::RaiseMemberChanged(const YMemberInfo* pProperty, HYObject hObject) noexcept {
  // A static member can be written without an object; there is then nobody to notify.
  if (hObject == nullptr) return Y_OK;
  if ((pProperty->attributes & yaPublic) == 0 && !ReturnNonPublicMembers()) return Y_OK;
  // The name is made for the handlers that read it: an object that none
  // watches (every object while it is being created) makes none.
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  // Begin and End are paired here just to learn the number of handlers. The raise itself is done
  // by YObjectRaisePropertyChanged below, and End must get exactly what Begin returned.
  Y_CHECK(YEventBeginInvoke(&hObject->PropertyChanged, &arhCallbacks, &count));
  Y_CHECK(YEventEndInvoke(&hObject->PropertyChanged, arhCallbacks, count));
  if (count == 0) return Y_OK;
  // cachedName can still be null until this call has filled it.
  Y_CHECK(YMemberInfoInitName(pProperty));
  return YObjectRaisePropertyChanged(hObject, pProperty->cachedName);
}

// Returns addresses inside the owner or the static variables, with null for whatever the member
// lacks; nothing is read or reported here. Callers test each pointer they need before using it.
ycore::MemberVariables ycore::LocateVariables(HYType pOwnerType, const YMemberInfo* pProperty,
                                              const void* pInstance) noexcept {
  MemberVariables variables;
  // Static members carry full addresses in the record, so pInstance is ignored and may be null.
  if ((pProperty->attributes & yaStatic) != 0) {
    variables.pValue = pProperty->staticValue;
    variables.pValuesLength = pProperty->staticValuesLength;
    variables.pHasValue = pProperty->staticHasValue;
    return variables;
  }
  // An instance member without an instance gives all null pointers, which callers report as a
  // missing value variable.
  if (pInstance == nullptr) return variables;
  bool objectOwner = TypeIsObject(pOwnerType);
  auto* pBase = static_cast<YUInt8*>(const_cast<void*>(pInstance));
  auto at = [&](YSizeType offset) -> void* {
    // In an object record offset 0 stands for "no such variable". In a struct it is the first
    // field, so there it is a usable offset. With a base of 0x1000, an offset of 16 gives 0x1010
    // in both cases.
    if (objectOwner && offset == 0) return nullptr;
    return pBase + offset;
  };
  variables.pValue = at(pProperty->valueOffset);
  // The length and has-value offsets are read only when the matching attribute is set, so for
  // other members those pointers remain null.
  if ((pProperty->attributes & yaArray) != 0) {
    variables.pValuesLength = static_cast<YInt32*>(at(pProperty->valuesLengthOffset));
  }
  if ((pProperty->attributes & yaNullable) != 0) {
    variables.pHasValue = static_cast<YBoolean*>(at(pProperty->hasValueOffset));
  }
  return variables;
}

// pOwner points to the owner's value: to the handle variable for word types, to the struct itself
// otherwise. The result holds the handle for member procedures and the base address for
// LocateVariables.
YResult ycore::LocateOwner(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                           MemberOwner* pResult) noexcept {
  *pResult = MemberOwner{};
  if (IsWordType(pType)) {
    HYObject hObject;
    std::memcpy(&hObject, pOwner, sizeof hObject);
    pResult->hObject = hObject;
    if (TypeIsObject(pType)) {
      if (hObject == nullptr) {
        // A null object is accepted for a static member only; both result pointers then stay null.
        if ((pProperty->attributes & yaStatic) == 0) {
          return Y_REPORT(Y_E_INVALID_ARGUMENT, u"NULL object specified", nullptr);
        }
        return Y_OK;
      }
      // Member offsets count from the start of the instance, while a handle may point some way
      // into it. For a handle of 0x1020 and an instanceOffset of 0x20, the base is 0x1000. An
      // object without a type is taken with offset 0.
      YSizeType offset = hObject->type != nullptr ? ObjectRecord(hObject->type)->instanceOffset : 0;
      pResult->pInstance = reinterpret_cast<YUInt8*>(hObject) - offset;
    } else {
      // For handle types that are not objects the word itself is used as the base address.
      pResult->pInstance = hObject;
    }
    return Y_OK;
  }
  // A struct is used in place, so a later write through this address changes the caller's
  // variable.
  pResult->pInstance = const_cast<void*>(pOwner);
  return Y_OK;
}

// The constant is first built in a temporary, so pVariable is untouched when the conversion fails.
// Both sizes passed on are the type's own size and not the 32 bytes of the buffer.
YResult ycore::AssignConst(HYType hType, const YConstValue* pConst, void* pVariable) noexcept {
  ConstAsValue value;
  Y_CHECK(value.Make(hType, pConst));
  return YTypeSetValue(hType, value.data(), value.size(), pVariable, value.size());
}

namespace {

// Lists the types whose bits can be handled as one unsigned number of up to 8 bytes.
// Floating-point, string and other types are refused by both mask functions.
bool IsMaskCode(YTypeCode code) {
  switch (code) {
    case ytcByte: case ytcSByte: case ytcUInt16: case ytcInt16: case ytcUInt32: case ytcInt32: case ytcUInt64:
    case ytcInt64: case ytcBoolean: case ytcSizeType: case ytcSSizeType: case ytcResult: case ytcWChar:
    case ytcAChar:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A mask holds the value's bits zero-extended to 64.
YResult ycore::ValueToMask(HYType hType, const void* pValue, YSizeType valueSize, YUInt64* pMask) noexcept {
  if (!IsMaskCode(RootTypeCode(hType)) || valueSize > 8 || valueSize != TypeValueSize(hType))
    return ycore::ReportCannotCast();
  // The mask is cleared before the copy because only valueSize bytes are written. A signed byte of
  // -1 thus gives 0xFF, without its sign being spread.
  YUInt64 mask = 0;
  std::memcpy(&mask, pValue, valueSize);  // little-endian hosts only, as the library's targets are
  *pMask = mask;
  return Y_OK;
}

// The reverse of ValueToMask. Bits above the width of the type are dropped without an error: the
// mask 0x1FF written to a byte leaves 0xFF.
YResult ycore::MaskToValue(HYType hType, YUInt64 mask, void* pValue, YSizeType valueSize) noexcept {
  if (!IsMaskCode(RootTypeCode(hType)) || valueSize > 8 || valueSize != TypeValueSize(hType))
    return ycore::ReportCannotCast();
  std::memcpy(pValue, &mask, valueSize);
  return Y_OK;
}

// ---- Lookup -------------------------------------------------------------------------------------

extern "C" YResult YMemberInfoInitName(const YMemberInfo* pProperty) noexcept {
  // Must run before anyone reads cachedName or cachedNameHash. Both are made on first use and
  // kept, and several threads may call this for the same record at once.
  Y_CHECK_ARG_NULL(pProperty);
  // Member tables are not defined const: the cached name and hash are the
  // two fields written after start.
  auto* pMember = const_cast<YMemberInfo*>(pProperty);
  std::atomic_ref<HYString> cachedName(pMember->cachedName);
  // The acquire load pairs with the exchange below, so a thread that sees the handle also sees the
  // finished string behind it.
  HYString hName = cachedName.load(std::memory_order_acquire);
  if (hName == nullptr) {
    HYString hNew = nullptr;
    Y_CHECK(YIdentifierFormatEx(nullptr, 0, pMember->name, nullptr, nullptr, &hNew));
    HYString hExpected = nullptr;
    // If two threads make the name at once, the first exchange wins. The loser finds the winner's
    // handle in hExpected, releases its own string and uses the published one, so the handle does
    // not change once it is set.
    if (cachedName.compare_exchange_strong(hExpected, hNew, std::memory_order_acq_rel)) {
      hName = hNew;
    } else {
      YStringUnref(hNew);
      hName = hExpected;
    }
  }
  std::atomic_ref<YInt32> cachedHash(pMember->cachedNameHash);
  // Zero means "not computed yet". A name whose hash is really 0 is simply hashed again on each
  // call. Relaxed order is enough, because every thread computes the same number from the same
  // string.
  if (cachedHash.load(std::memory_order_relaxed) == 0) {
    YUInt32 hash = 0;
    Y_CHECK(YStringGetHashCode(hName, &hash));
    cachedHash.store(static_cast<YInt32>(hash), std::memory_order_relaxed);
  }
  return Y_OK;
}

namespace {

// Searches one table; *ppFound stays NULL when no record matches.
YResult SearchMembers(const YMemberInfo* arMembers, YInt32 count, HYString hName, YInt32 nameHash,
                      const YMemberInfo** ppFound) {
  for (YInt32 i = 0; i < count; ++i) {
    const YMemberInfo* pMember = &arMembers[i];
    // Fills the record's cached name and hash, which the next two tests read. A name that cannot
    // be made ends the search with that error.
    Y_CHECK(YMemberInfoInitName(pMember));
    // Comparing the numbers first avoids most string comparisons; equal hashes still need the full
    // comparison, as different names can share one.
    if (pMember->cachedNameHash != nameHash) continue;
    YBoolean equal = Y_FALSE;
    Y_CHECK(YStringEquals(pMember->cachedName, hName, Y_FALSE, &equal));
    if (equal) {
      *ppFound = pMember;
      return Y_OK;
    }
  }
  return Y_OK;
}

// A nonzero nameHash from the caller is used as it is, so it must come from the same hash function
// or the lookup misses; 0 asks for it to be computed. For an empty name *pHash is not written and
// the callers skip the search.
YResult NameHash(HYString hName, YInt32 nameHash, YInt32* pHash, bool* pEmpty) {
  YInt32 length = 0;
  Y_CHECK(YStringGetLengthW(hName, &length));
  *pEmpty = length == 0;
  if (*pEmpty) return Y_OK;
  if (nameHash == 0) {
    YUInt32 hash = 0;
    Y_CHECK(YStringGetHashCode(hName, &hash));
    nameHash = static_cast<YInt32>(hash);
  }
  *pHash = nameHash;
  return Y_OK;
}

}  // namespace

// A missing property is an error only with mustExist. Otherwise the result is Y_OK with
// *ppProperty null, so callers have to test the pointer and not just the code.
extern "C" YResult YTypeFindProperty(HYType pType, HYString hName, YInt32 nameHash, YBoolean mustExist,
                                     const YMemberInfo** ppProperty) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(ppProperty);
  *ppProperty = nullptr;
  YInt32 hash = 0;
  bool empty = true;
  Y_CHECK(NameHash(hName, nameHash, &hash, &empty));
  if (!empty) {
    if (const ycore::MemberIndex* pIndex = ycore::MemberIndexWithNamesOf(pType)) {
      // When an index exists its answer is final: a miss goes on to the mustExist test without
      // walking the base types.
      Y_CHECK(ycore::MemberIndexFindName(pIndex, hName, hash, ppProperty));
      if (*ppProperty != nullptr) return Y_OK;
    } else {
      // Without an index (a name that cannot be made, or no memory) the walk
      // down the chain reports what it meets.
      for (HYType hLevel = pType; hLevel != nullptr; hLevel = hLevel->baseType) {
        // The walk starts at the type itself and goes towards its bases, so a derived member hides
        // a base member of the same name.
        Y_CHECK(SearchMembers(hLevel->members, hLevel->memberCount, hName, hash, ppProperty));
        if (*ppProperty != nullptr) return Y_OK;
      }
    }
  }
  if (mustExist) return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found", nullptr);
  return Y_OK;
}

extern "C" YResult YTypeGetPropertyById(HYType pType, YInt32 id, const YMemberInfo** ppProperty) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(ppProperty);
  *ppProperty = nullptr;
  // Only the low 16 bits of the id select the member: 0x10005 looks for 5. A low part of 0 matches
  // nothing and ends in the error below, even if a record has the id 0.
  YUInt16 lowId = static_cast<YUInt16>(static_cast<YUInt32>(id) & 0xFFFFu);
  if (lowId != 0) {
    if (const ycore::MemberIndex* pIndex = ycore::MemberIndexOf(pType)) {
      *ppProperty = ycore::MemberIndexFindId(pIndex, lowId);
      if (*ppProperty != nullptr) return Y_OK;
    } else {
      // Without an index the records are compared one by one, from the type to its bases, so the
      // nearest level wins.
      for (HYType hLevel = pType; hLevel != nullptr; hLevel = hLevel->baseType) {
        for (YInt32 i = 0; i < hLevel->memberCount; ++i) {
          if (hLevel->members[i].id == lowId) {
            *ppProperty = &hLevel->members[i];
            return Y_OK;
          }
        }
      }
    }
  }
  // Unlike the search by name there is no mustExist choice here: a miss is always an error, with
  // *ppProperty null.
  return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Property with the specified id not found", nullptr);
}

extern "C" YResult YTypeFindField(HYType pType, HYString hName, YInt32 nameHash, YBoolean mustExist,
                                  const YMemberInfo** ppField) noexcept {
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  if ((pType->kind & Y_TYPE_KIND_STRUCT) == 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The specified type is not a struct type", nullptr);
  }
  Y_CHECK_ARG_NULL(ppField);
  *ppField = nullptr;
  YInt32 hash = 0;
  bool empty = true;
  Y_CHECK(NameHash(hName, nameHash, &hash, &empty));
  if (!empty) {
    // The cast relies on the struct test above. Only the struct's own field table is searched;
    // base types are not walked.
    const auto* pStruct = reinterpret_cast<const YStructTypeRecord*>(pType);
    Y_CHECK(SearchMembers(pStruct->fields, pStruct->fieldCount, hName, hash, ppField));
    if (*ppField != nullptr) return Y_OK;
  }
  if (mustExist) return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Field with the specified name not found", nullptr);
  return Y_OK;
}

// ---- Constants -----------------------------------------------------------------------------------

extern "C" YResult YTypeConstValueToValue(HYType hType, const YConstValue* pConstValue, void* pValue,
                                          YSizeType valueSize, YBoolean* pIsString) noexcept {
  // Writes the constant as a value of hType, with one exception: for a string type pValue receives
  // the address of the characters and *pIsString becomes true, and the caller has to make the
  // YString itself.
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  Y_CHECK_ARG_NULL(pConstValue);
  Y_CHECK_ARG_NULL(pValue);
  YSizeType ownSize = ycore::TypeValueSize(hType);
  // A larger buffer is allowed; only the type's own number of bytes is meant to be used.
  if (valueSize < ownSize) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  Y_CHECK_ARG_NULL(pIsString);
  *pIsString = Y_FALSE;
  // Integer constants are kept as one 64-bit word and cut to the width of the type by the casts
  // below, without a range check: for a byte, 300 becomes 44 and -1 becomes 255.
  YInt64 word = pConstValue->u.value;
  switch (ycore::RootTypeCode(hType)) {
    case ytcByte:
    case ytcSByte: {
      YUInt8 value = static_cast<YUInt8>(word);
      std::memcpy(pValue, &value, sizeof value);
      return Y_OK;
    }
    case ytcUInt16:
    case ytcInt16:
    case ytcWChar: {
      YUInt16 value = static_cast<YUInt16>(word);
      std::memcpy(pValue, &value, sizeof value);
      return Y_OK;
    }
    case ytcUInt32:
    case ytcInt32:
    case ytcBoolean:
    case ytcResult: {
      YUInt32 value = static_cast<YUInt32>(word);
      std::memcpy(pValue, &value, sizeof value);
      return Y_OK;
    }
    case ytcUInt64:
    case ytcInt64:
    case ytcSizeType:
    case ytcSSizeType:
    case ytcPointer:
      std::memcpy(pValue, &word, sizeof word);
      return Y_OK;
    case ytcSingle: {
      // Real constants are held as double, so a single is rounded to the nearest value it can
      // hold.
      float value = static_cast<float>(pConstValue->realValue);
      std::memcpy(pValue, &value, sizeof value);
      return Y_OK;
    }
    case ytcDouble:
      std::memcpy(pValue, &pConstValue->realValue, sizeof(double));
      return Y_OK;
    case ytcString:
      std::memcpy(pValue, &pConstValue->u.text, sizeof pConstValue->u.text);
      *pIsString = Y_TRUE;
      return Y_OK;
    default:
      // Types without a case of their own are parsed from the constant's text. Such a value may
      // own something, so the caller has to dispose it.
      return YTypeParseValueW(hType, pConstValue->u.text, nullptr, pValue, ownSize);
  }
}

// Has the form the cast engine calls back with; pParam is the member record that StdParam passed
// along.
extern "C" YResult YMemberInfoGetStdValueCount(YInt32* pValue, void* pParam) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK_ARG_NULL(pParam);
  *pValue = static_cast<const YMemberInfo*>(pParam)->stdValueCount;
  return Y_OK;
}

extern "C" YResult YMemberInfoGetStdValue(YInt32 index, const YWChar** pszName, void* pValue, YSizeType valueSize,
                                          void* pParam) noexcept {
  Y_CHECK_ARG_NULL(pParam);
  const auto* pMember = static_cast<const YMemberInfo*>(pParam);
  if (index < 0) return ycore::ReportOutOfRange(u"index is less than zero", u"index");
  if (index >= pMember->stdValueCount) return ycore::ReportOutOfRange(u"index is out of range", u"index");
  const YStdValue* pStd = &pMember->stdValues[index];
  // Name and value are asked for independently: either pointer may be null, and a null pValue ends
  // the call before the value type is obtained.
  if (pszName != nullptr) *pszName = pStd->name;
  if (pValue == nullptr) return Y_OK;
  ValueType type;
  Y_CHECK(type.Obtain(pMember->valueTypeOf));
  YBoolean isString = Y_FALSE;
  Y_CHECK(YTypeConstValueToValue(type.get(), &pStd->value, pValue, valueSize, &isString));
  if (isString) {
    HYString hString = nullptr;
    // The address of the characters left in pValue is replaced by a new string handle, whose
    // reference passes to the caller.
    Y_CHECK(YStringCreateW(pStd->value.u.text, -1, &hString));
    std::memcpy(pValue, &hString, sizeof hString);
  }
  return Y_OK;
}

// ---- Reading ----------------------------------------------------------------------------------------

extern "C" YResult YTypeGetPropertyValueEx(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                                           HYType hValueType, YAttributes attributes, void* pValue,
                                           YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // The value comes either from the member's get procedure or from its variables and is then boxed
  // or cast to the type asked for. An array member returns its element count as a non-negative
  // result, other members Y_OK, so callers must test with Y_FAILED and not compare with Y_OK.
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(pProperty);
  Y_CHECK_ARG_NULL_AS(pOwner, pData);
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  YAttributes memberAttributes = pProperty->attributes;
  if ((memberAttributes & yaNoRead) != 0) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified property can not be read", nullptr);
  }
  if (valuesLength < 0) {
    return ycore::ReportOutOfRange(u"valuesLength is less than zero", u"valuesLength");
  }
  // valuesLength describes the caller's buffer, and without yaArray that buffer holds exactly one
  // value.
  if ((attributes & yaArray) == 0 && valuesLength != 1) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"attributes does not specify yaArray and valuesLength is not one",
                    u"valuesLength");
  }
  ycore::MemberOwner owner;
  Y_CHECK(ycore::LocateOwner(pType, pProperty, pOwner, &owner));
  ValueType type;
  Y_CHECK(type.Obtain(pProperty->valueTypeOf));
  HYType hType = type.get();
  YSizeType elementSize = type.ValueSize();
  // No value type asked for: the member's own.
  if (hValueType == nullptr) hValueType = hType;
  bool isArray = (memberAttributes & yaArray) != 0;
  bool isNullable = (memberAttributes & yaNullable) != 0;
  // Boxing: the value read as one YValue (or YArray for an array member).
  YBoolean boxing = Y_FALSE;
  Y_CHECK(YValueIsBoxingCast(hType, memberAttributes, hValueType, attributes, &boxing));

  const void* pSource = nullptr;
  YInt32 count = 1;
  YBoolean hasValue = Y_TRUE;
  TempValues temp;
  bool tempOnHeap = false;
  YResult result = Y_OK;
  if (pProperty->getProc != nullptr) {
    Y_CHECK(CheckProcOwner(pType));
    bool needsConversion = true;
    Y_CHECK(NeedsConversion(hType, memberAttributes, hValueType, attributes, &needsConversion));
    // With the same type on both sides the procedure writes straight into the caller's buffer,
    // without a temporary or a cast.
    if (!needsConversion) {
      YSizeType total = 0;
      if (!MultiplyFits(elementSize, valuesLength, &total)) return ycore::ReportOverflow();
      // The size must match exactly: three 4-byte elements need valueSize 12. The procedure itself
      // is not told the size in bytes, so this is the place where a wrong one is caught.
      if (total != valueSize) return Y_REPORT_INVALID_ARG(valuesSize);
      // The result is passed on unchanged because it carries the element count.
      if (isArray) return As<ArrayGet>(pProperty->getProc)(owner.hObject, pValue, valuesLength);
      if (isNullable) {
        Y_CHECK_ARG_NULL(pHasValue);
        return SlotResult(As<NullableGet>(pProperty->getProc)(owner.hObject, pValue, pHasValue));
      }
      return SlotResult(As<PlainGet>(pProperty->getProc)(owner.hObject, pValue));
    }
    if (isArray) {
      // The first call, with no buffer, asks only for the count; the second call below fills a
      // block of that size.
      count = As<ArrayGet>(pProperty->getProc)(owner.hObject, nullptr, 0);
      if (Y_FAILED(count)) return count;
    }
    YSizeType total = 0;
    if (!MultiplyFits(elementSize, count, &total)) return ycore::ReportOverflow();
    // A null pValue for an array is a request for the length, answered before anything is
    // allocated.
    if (isArray && pValue == nullptr && !boxing) return count;
    // Arrays and values to be boxed go to the heap whatever their size, because boxing hands the
    // block over to the new YValue.
    tempOnHeap = isArray || boxing || total > kStackValueBytes;
    Y_CHECK(temp.Allocate(total, tempOnHeap));
    if (isArray) {
      result = As<ArrayGet>(pProperty->getProc)(owner.hObject, temp.data(), count);
    } else if (isNullable) {
      result = As<NullableGet>(pProperty->getProc)(owner.hObject, temp.data(), &hasValue);
    } else {
      result = As<PlainGet>(pProperty->getProc)(owner.hObject, temp.data());
    }
    // This return comes before Own, so after a failed getter the block is freed but its contents
    // are not disposed.
    if (Y_FAILED(result)) return result;
    temp.Own(hType, count);
    pSource = temp.data();
  } else {
    // Without a procedure pSource points into the member's own storage. Nothing is copied and temp
    // stays empty, so the source must not be disposed here.
    ycore::MemberVariables variables = ycore::LocateVariables(pType, pProperty, owner.pInstance);
    if (variables.pValue == nullptr)
      return ycore::ReportInvalidOperation(u"Value variable is not specified for the property");
    pSource = variables.pValue;
    if (isArray) {
      if (variables.pValuesLength == nullptr) {
        return ycore::ReportInvalidOperation(u"Values length variable is not specified for the property");
      }
      // An array member's variable holds a pointer to the elements, so that pointer is loaded
      // first and becomes the source.
      std::memcpy(&pSource, variables.pValue, sizeof pSource);
      count = *variables.pValuesLength;
    }
    if (isNullable) {
      if (variables.pHasValue == nullptr) {
        return ycore::ReportInvalidOperation(u"Has value variable is not specified for the property");
      }
      hasValue = *variables.pHasValue;
    }
  }
  YSizeType sourceSize = 0;
  // The count may come from a length variable, and MultiplyFits alone does not catch every
  // negative number, hence the separate test.
  if (count < 0 || !MultiplyFits(elementSize, count, &sourceSize)) return ycore::ReportOverflow();
  if (boxing) {
    // A new YValue of the member's values; a heap temporary is adopted.
    if (valueSize != sizeof(HYObject)) return Y_REPORT_INVALID_ARG(valuesSize);
    Y_CHECK_ARG_NULL(pValue);
    YAttributes boxAttributes = memberAttributes;
    // yaPromoteValue is added only for a heap temporary. A source in the member's own variable
    // must stay with the member, so it goes without this attribute.
    if (tempOnHeap) boxAttributes |= yaPromoteValue;
    Y_CHECK(YValueCreateEx(hType, boxAttributes, pSource, sourceSize, count, hasValue, static_cast<HYObject*>(pValue)));
    // Ownership is given up only after the creation succeeded; on failure the Y_CHECK above
    // returns and temp still disposes and frees the block.
    if (tempOnHeap) temp.Release();
    return isArray ? count : Y_OK;
  }
  // The same length request as in the procedure branch, now for arrays kept in variables.
  if (isArray && pValue == nullptr) return count;
  // The member's format, wrapped without copying.
  return ycore::WithWrappedText(pProperty->format, [&](HYString hFormat) {
    Y_CHECK(YCastValues(hType, memberAttributes, pSource, sourceSize, count, hasValue,
                        YMemberInfoGetStdValueCount, YMemberInfoGetStdValue, StdParam(pProperty),
                        hValueType, attributes, pValue, valueSize, valuesLength, pHasValue, nullptr,
                        nullptr, nullptr, Y_FALSE, hFormat));
    // Arrays report the number of elements the member has, which a caller can use to size its
    // buffer.
    return isArray ? count : Y_OK;
  });
}

// ---- Writing ----------------------------------------------------------------------------------------

extern "C" YResult YTypeSetPropertyValueEx(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                                           HYType hValueType, YAttributes attributes, const void* pValue,
                                           YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) noexcept {
  // A write runs in fixed steps: find the owner, unbox the source, convert it if needed, check it,
  // store it through the set procedure or the variables, and raise the change. Everything that can
  // refuse the value comes before the store, so a refused value leaves the member as it was.
  Y_CHECK_ARG_NULL(pType);
  Y_CHECK(ycore::CheckTypeKind(pType));
  Y_CHECK_ARG_NULL(pProperty);
  Y_CHECK_ARG_NULL_AS(pOwner, pData);
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  YAttributes memberAttributes = pProperty->attributes;
  if ((memberAttributes & yaNoWrite) != 0) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"The specified property can not be written", nullptr);
  }
  ycore::MemberOwner owner;
  Y_CHECK(ycore::LocateOwner(pType, pProperty, pOwner, &owner));
  // Only no value (a nullable written empty, an empty array) comes without one.
  if (pValue == nullptr && hasValue && valuesLength != 0) Y_CHECK_ARG_NULL(pValue);
  ValueType type;
  Y_CHECK(type.Obtain(pProperty->valueTypeOf));
  HYType hType = type.get();
  YSizeType elementSize = type.ValueSize();
  if (hValueType == nullptr) hValueType = hType;
  // One YValue given: its content is the source.
  Y_CHECK(YValueUnboxCastSource(&hValueType, &attributes, &pValue, &valueSize, &valuesLength, &hasValue, hType,
                                memberAttributes));
  // Tested after the unboxing, since that step may replace the caller's length with the one of the
  // boxed content.
  if (valuesLength < 0) {
    return ycore::ReportOutOfRange(u"valuesLength is less than zero", u"valuesLength");
  }
  // This is the size after conversion, in elements of the member's type: three values for an
  // 8-byte member need 24 bytes, whatever valueSize the source has.
  YSizeType total = 0;
  if (!MultiplyFits(elementSize, valuesLength, &total)) return ycore::ReportOverflow();
  bool isArray = (memberAttributes & yaArray) != 0;
  bool isNullable = (memberAttributes & yaNullable) != 0;
  // Range and standard values are checked for plain members only; for arrays and nullable members
  // these attributes have no effect on a write.
  bool checked = !isArray && !isNullable && (memberAttributes & (yaMinValue | yaMaxValue | yaStdValuesExclusive)) != 0;
  bool needsConversion = true;
  YResult result = Y_OK;
  result = NeedsConversion(hValueType, attributes, hType, memberAttributes, &needsConversion);
  if (Y_FAILED(result)) return result;
  ycore::TextArg format(pProperty->format);  // the member's format, wrapped without copying
  result = format.result();
  if (Y_FAILED(result)) return result;

  // The source as it reaches the checks and the variable.
  HYType hSourceType = hValueType;
  YAttributes sourceAttributes = attributes;
  const void* pSource = pValue;
  YSizeType sourceSize = valueSize;
  TempValues temp;
  // An array kept in a variable always gets a new block, even without a type change, because that
  // block becomes the member's storage. Otherwise a temporary is needed only if the value changes
  // type and a set procedure or a check must see it in the member's type. The remaining case is
  // cast straight into the variable below.
  if ((pProperty->setProc == nullptr && isArray) || (needsConversion && (pProperty->setProc != nullptr || checked))) {
    Y_CHECK(temp.Allocate(total, isArray));
    YBoolean convertedHasValue = Y_TRUE;
    Y_CHECK(YCastValues(hValueType, attributes, pValue, valueSize, valuesLength, hasValue, nullptr, nullptr, nullptr,
                        hType, memberAttributes, temp.data(), total, valuesLength, &convertedHasValue,
                        YMemberInfoGetStdValueCount, YMemberInfoGetStdValue, StdParam(pProperty), Y_FALSE,
                        format.get()));
    // Only now are the elements complete, so a failed cast frees the block without disposing them.
    temp.Own(hType, valuesLength);
    // The cast may turn a value into "no value" or the reverse, so its answer replaces the
    // caller's flag.
    hasValue = convertedHasValue;
    hSourceType = hType;
    sourceAttributes = memberAttributes;
    pSource = temp.data();
    sourceSize = total;
  }
  if (checked) {
    // pSource is in the member's type here: either it needed no conversion or it was converted
    // above.
    Y_CHECK(CheckWrite(pProperty, hType, pSource, sourceSize));
  }
  // A member with a set procedure is finished in this branch; RaiseMemberChanged is not called on
  // this path.
  if (pProperty->setProc != nullptr) {
    Y_CHECK(CheckProcOwner(pType));
    if (isArray) return SlotResult(As<ArraySet>(pProperty->setProc)(owner.hObject, pSource, valuesLength));
    if (isNullable) {
      // A null pointer tells the procedure that the nullable member is to be empty.
      return SlotResult(As<NullableSet>(pProperty->setProc)(owner.hObject, hasValue ? pSource : nullptr, sourceSize));
    }
    return SlotResult(CallPlainSetter(pProperty->setProc, owner.hObject, hType, pSource, sourceSize));
  }
  ycore::MemberVariables variables = ycore::LocateVariables(pType, pProperty, owner.pInstance);
  if (variables.pValue == nullptr)
    return ycore::ReportInvalidOperation(u"Value variable is not specified for the property");
  if (isArray) {
    if (variables.pValuesLength == nullptr) {
      return ycore::ReportInvalidOperation(u"Values length variable is not specified for the property");
    }
    // The old pointer and length are read before they are overwritten, as both are needed to free
    // the old elements.
    void* pOld = nullptr;
    std::memcpy(&pOld, variables.pValue, sizeof pOld);
    YInt32 oldLength = *variables.pValuesLength;
    // From here the new block belongs to the member. The variable checks above return while temp
    // still owns it, so it is freed on those paths.
    void* pNew = temp.Release();
    std::memcpy(variables.pValue, &pNew, sizeof pNew);
    *variables.pValuesLength = valuesLength;
    // The old elements are freed only after the new pointer and length are in place, so the member
    // does not refer to freed memory while they are disposed.
    if (pOld != nullptr) {
      Y_CHECK(YTypeFreeValues(hType, pOld, elementSize * static_cast<YSizeType>(oldLength), oldLength));
    }
  } else {
    // Tested before the cast, so that a value is not stored without a place to record that it
    // exists.
    if (isNullable && variables.pHasValue == nullptr) {
      return ycore::ReportInvalidOperation(u"Has value variable is not specified for the property");
    }
    YBoolean newHasValue = Y_TRUE;
    // The source is either the caller's value, converted on the way into the variable, or the
    // temporary that already has the member's type. The count is 1 because arrays were handled
    // above.
    Y_CHECK(YCastValues(hSourceType, sourceAttributes, pSource, sourceSize, 1, hasValue, nullptr, nullptr, nullptr,
                        hType, memberAttributes, variables.pValue, elementSize, 1, &newHasValue,
                        YMemberInfoGetStdValueCount, YMemberInfoGetStdValue, StdParam(pProperty), Y_TRUE,
                        format.get()));
    if (isNullable) *variables.pHasValue = newHasValue;
  }
  // Only objects have a PropertyChanged event; for struct owners the write ends here.
  if (!ycore::TypeIsObject(pType)) return Y_OK;
  return ycore::RaiseMemberChanged(pProperty, owner.hObject);
}

// ---- By name, through the object slots ----------------------------------------------------------

namespace {

// Must pass before Slots is used, because the slots are part of an object type's record and other
// types have none.
YResult CheckObjectType(HYType hType) {
  Y_CHECK(ycore::CheckTypeAvailable(hType));
  if (!ycore::TypeIsObject(hType)) return ycore::ReportNotObjectType();
  return Y_OK;
}

// Has no check of its own and relies on CheckObjectType having been called for hType.
const YObjectSlots& Slots(HYType hType) { return ycore::ObjectRecord(hType)->slots; }

// Runs operation(hName, hValueType) with the name wrapped and the value type
// obtained (none for a NULL pValueTypeOf unless required).
template <typename Unit, typename Operation>
YResult WithNameAndType(const Unit* szName, YTypeOfProc pValueTypeOf, Operation operation) {
  // The wrapped name and the obtained type last only while operation runs, so the operation must
  // do all its work inside the call and keep neither handle.
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return ycore::WithTypeOf(pValueTypeOf, [&](HYType hValueType) { return operation(hName, hValueType); });
  });
}

}  // namespace

extern "C" YResult YTypeGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                         YAttributes attributes, void* pValue, YSizeType valueSize,
                                         YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  Y_CHECK(CheckObjectType(hType));
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  // The call goes through the slot of hType, so a type can supply its own way to read properties.
  // The result is returned as it came, since for an array it may be an element count.
  YResult result = Slots(hType).GetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize,
                                                 valuesLength, pHasValue);
  return result;
}

extern "C" YResult YTypeGetPropertyValueA(HYType hType, HYObject hObject, const YAChar* szName,
                                          YTypeOfProc pValueTypeOf, YAttributes attributes, void* pValue,
                                          YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  Y_CHECK(CheckObjectType(hType));
  // Reading by text name insists on a value type; the matching setters accept a null pValueTypeOf.
  Y_CHECK_ARG_NULL(pValueTypeOf);
  // Once the name is a string handle and the type is obtained, the handle version does the rest,
  // so both text forms behave alike.
  return WithNameAndType(szName, pValueTypeOf, [&](HYString hName, HYType hValueType) {
    return YTypeGetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                 pHasValue);
  });
}

extern "C" YResult YTypeGetPropertyValueW(HYType hType, HYObject hObject, const YWChar* szName,
                                          YTypeOfProc pValueTypeOf, YAttributes attributes, void* pValue,
                                          YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue) noexcept {
  // Checked here as well as in the handle version, so a wrong type is reported before the name is
  // wrapped.
  Y_CHECK(CheckObjectType(hType));
  Y_CHECK_ARG_NULL(pValueTypeOf);
  return WithNameAndType(szName, pValueTypeOf, [&](HYString hName, HYType hValueType) {
    return YTypeGetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                 pHasValue);
  });
}

extern "C" YResult YTypeSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                         YAttributes attributes, const void* pValue, YSizeType valueSize,
                                         YInt32 valuesLength, YBoolean hasValue) noexcept {
  Y_CHECK(CheckObjectType(hType));
  if (hValueType != nullptr) Y_CHECK(ycore::CheckTypeKind(hValueType));
  // Dispatches through the slot as the read does, but there is no count to return, so the result
  // passes through SlotResult.
  return SlotResult(Slots(hType).SetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize,
                                                  valuesLength, hasValue));
}

extern "C" YResult YTypeSetPropertyValueA(HYType hType, HYObject hObject, const YAChar* szName,
                                          YTypeOfProc pValueTypeOf, YAttributes attributes, const void* pValue,
                                          YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) noexcept {
  Y_CHECK(CheckObjectType(hType));
  // A null pValueTypeOf arrives as a null hValueType. YTypeSetPropertyValueEx takes that to mean
  // that the value is already of the member's own type.
  return WithNameAndType(szName, pValueTypeOf, [&](HYString hName, HYType hValueType) {
    return YTypeSetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                 hasValue);
  });
}

extern "C" YResult YTypeSetPropertyValueW(HYType hType, HYObject hObject, const YWChar* szName,
                                          YTypeOfProc pValueTypeOf, YAttributes attributes, const void* pValue,
                                          YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) noexcept {
  // Same steps as the YAChar form; only the wrapping of the name differs.
  Y_CHECK(CheckObjectType(hType));
  return WithNameAndType(szName, pValueTypeOf, [&](HYString hName, HYType hValueType) {
    return YTypeSetPropertyValue(hType, hObject, hName, hValueType, attributes, pValue, valueSize, valuesLength,
                                 hasValue);
  });
}

extern "C" YResult YTypeResetPropertyValue(HYType hType, HYObject hObject, HYString hName) noexcept {
  Y_CHECK(CheckObjectType(hType));
  // What a reset does is left to the type's slot; this function only makes sure that there is one.
  return SlotResult(Slots(hType).ResetPropertyValue(hType, hObject, hName));
}

extern "C" YResult YTypeResetPropertyValueA(HYType hType, HYObject hObject, const YAChar* szName) noexcept {
  Y_CHECK(CheckObjectType(hType));
  // A reset carries no value, so no type procedure is given and the lambda ignores the type
  // argument.
  return WithNameAndType(szName, nullptr,
                         [&](HYString hName, HYType) { return YTypeResetPropertyValue(hType, hObject, hName); });
}

extern "C" YResult YTypeResetPropertyValueW(HYType hType, HYObject hObject, const YWChar* szName) noexcept {
  Y_CHECK(CheckObjectType(hType));
  return WithNameAndType(szName, nullptr,
                         [&](HYString hName, HYType) { return YTypeResetPropertyValue(hType, hObject, hName); });
}

// ---- As values ---------------------------------------------------------------------------------------

extern "C" YResult YTypeGetPropertyAsValue(HYType hType, HYObject hObject, HYString hName,
                                           HYObject* phValue) noexcept {
  return ycore::WithTypeOf(YValueTypeOf, [&](HYType hValueType) {
    // Asks for exactly one YValue: attributes 0, the size of one handle and a length of 1. An
    // array property read this way arrives boxed in a single object.
    YResult result = YTypeGetPropertyValue(hType, hObject, hName, hValueType, 0, phValue, sizeof(HYObject), 1,
                                           nullptr);
    // An array read may return its element count, so every successful result is folded into Y_OK.
    return Y_FAILED(result) ? result : Y_OK;
  });
}

extern "C" YResult YTypeSetPropertyFromValue(HYType hType, HYObject hObject, HYString hName,
                                             HYObject hValue) noexcept {
  Y_CHECK(CheckObjectType(hType));
  // A null value is let through without the kind check; any other object must be a YValue.
  if (hValue != nullptr) Y_CHECK_KIND(hValue, YValue);
  return ycore::WithTypeOf(YValueTypeOf, [&](HYType hValueType) {
    // The address of the handle is passed, not the handle, so pValue is non-null even when hValue
    // is null.
    return YTypeSetPropertyValue(hType, hObject, hName, hValueType, 0, &hValue, sizeof hValue, 1, Y_TRUE);
  });
}

extern "C" YResult YTypeCreateValueFromConst(HYType hType, YAttributes attributes, const YConstValue* pConstValue,
                                             HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(pConstValue);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // Y_OK with a null *phValue means "no value": for any array, and for a nullable whose constant
  // word is 0. Callers have to expect null after success.
  if ((attributes & yaArray) != 0 || ((attributes & yaNullable) != 0 && pConstValue->u.value == 0)) return Y_OK;
  alignas(8) YUInt8 bytes[kStackValueBytes] = {};
  YSizeType size = 0;
  Y_CHECK(YTypeGetValueSize(hType, &size));
  if (size > sizeof bytes) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueSize is insufficient", u"valueSize");
  YBoolean isString = Y_FALSE;
  Y_CHECK(YTypeConstValueToValue(hType, pConstValue, bytes, sizeof bytes, &isString));
  // For text the buffer holds just a borrowed address, so the value is built from the characters
  // and there is nothing to dispose.
  if (isString) return YValueCreateStringW(pConstValue->u.text, 0, phValue);
  YResult result = YValueCreate(hType, bytes, size, Y_TRUE, attributes, phValue);
  // Runs whether or not the value was created; result keeps the outcome and is returned
  // afterwards.
  if (hType->DisposeValue != nullptr) {
    // A parsed constant may own something; the value holds its own copy.
    ycore::ErrorGuard guard;
    hType->DisposeValue(bytes, size);
  }
  return result;
}

// ---- Attribute normalisers -----------------------------------------------------------------------

namespace {

// Relies on the codes from ytcByte to ytcInt64 being consecutive, with the integer types between
// them.
bool IsIntegerCode(YTypeCode code) { return code >= ytcByte && code <= ytcInt64; }

// The value bits kept for hType; *pRefused when Nullable cannot stay.
YAttributes ValueAttributes(HYType hType, bool dropExtras, YAttributes attributes, bool* pRefused) {
  *pRefused = false;
  // The set is built up from nothing, so an attribute that is not named below is dropped without
  // an error.
  YAttributes kept = 0;
  YTypeCode code = hType->typeCode;
  if ((attributes & yaNullable) != 0 && !dropExtras) {
    // Arrays cannot be nullable, and neither can handle or primitive types. With dropExtras the
    // attribute is simply left out and no refusal is raised.
    if ((attributes & yaArray) != 0 || IsWordType(hType)) *pRefused = true;
    kept |= yaNullable;
  }
  if ((attributes & yaSignNeutral) != 0 && IsIntegerCode(code)) kept |= yaSignNeutral;
  // Only a flags enum can combine values, so yaSingleValue has a meaning for that kind alone; the
  // cast is reached only after the enum test.
  if ((attributes & yaSingleValue) != 0 && (hType->kind & Y_TYPE_KIND_ENUM) != 0 &&
      reinterpret_cast<const YEnumTypeRecord*>(hType)->isFlagsEnum) {
    kept |= yaSingleValue;
  }
  kept |= attributes & yaArray;
  if (code == ytcDateTime) {
    // The two exclude each other: if both are given, yaLocal wins and yaGlobal is dropped.
    if ((attributes & yaLocal) != 0) {
      kept |= yaLocal;
    } else if ((attributes & yaGlobal) != 0) {
      kept |= yaGlobal;
    }
  }
  if ((attributes & yaSet) != 0 && IsIntegerCode(code)) kept |= yaSet;
  if ((attributes & yaCache) != 0 && ycore::TypeIsObject(hType)) kept |= yaCache;
  if (!dropExtras) kept |= attributes & (yaStdValues | yaStdValuesExclusive);
  return kept;
}

// Shared by the parameter and property forms, which differ in the message and in extras, the
// attributes copied through without looking at the type. *pValue is written only on success, so a
// refused set stays as the caller passed it.
YResult NormalizeMember(HYType hType, YAttributes* pValue, const YWChar* szBothMessage, YAttributes extras) {
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NULL(pValue);
  YAttributes attributes = *pValue;
  // A member that can be neither read nor written is refused. This is tested on the incoming
  // attributes, since the parameter form does not keep either of the two.
  if ((attributes & yaNoRead) != 0 && (attributes & yaNoWrite) != 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, szBothMessage, nullptr);
  }
  bool refused = false;
  YAttributes kept = ValueAttributes(hType, false, attributes, &refused);
  if (refused) return ycore::ReportInvalidArgument(u"Type expected to be non-nullable", nullptr);
  *pValue = kept | (attributes & extras);
  return Y_OK;
}

// The attributes that make sense without a value type. Both member normalisers mask with this set,
// so they stay in step.
constexpr YAttributes kMemberKept = yaDeprecated | yaStatic | yaPublic;

}  // namespace

extern "C" YResult YTypeNormalizeValueAttributes(HYType hType, YBoolean dropExtras, YAttributes* pAttributes) noexcept {
  Y_CHECK_ARG_NULL(pAttributes);
  // A null type is allowed here and results in no attributes at all, unlike the member forms,
  // which report it.
  if (hType != nullptr) Y_CHECK(ycore::CheckTypeKind(hType));
  return ycore::NormalizeValueAttributesUnchecked(hType, dropExtras, pAttributes);
}

YResult ycore::NormalizeValueAttributesUnchecked(HYType hType, YBoolean dropExtras, YAttributes* pAttributes) noexcept {
  // The caller must have checked the type's kind, as only the null case is handled here.
  if (hType == nullptr) {
    *pAttributes = 0;
    return Y_OK;
  }
  bool refused = false;
  YAttributes kept = ValueAttributes(hType, dropExtras != 0, *pAttributes, &refused);
  if (refused) return ycore::ReportInvalidArgument(u"Type expected to be non-nullable", nullptr);
  *pAttributes = kept;
  return Y_OK;
}

extern "C" YResult YTypeNormalizeParameterAttributes(HYType hType, YAttributes* pValue) noexcept {
  // yaNoRead and yaNoWrite are not among the extras: either may be given alone, but it is dropped
  // from the result.
  return NormalizeMember(hType, pValue, u"Parameter attributes specify both no read and no write",
                         yaMinValue | yaMaxValue | yaByRef | yaRetValue | yaDefaultValue | yaOptional);
}

extern "C" YResult YTypeNormalizePropertyAttributes(HYType hType, YAttributes* pValue) noexcept {
  // Unlike for a parameter, a single yaNoRead or yaNoWrite is kept here; the read and write
  // functions test these two first.
  return NormalizeMember(hType, pValue, u"Property attributes specify both no read and no write",
                         yaDeprecated | yaStatic | yaPublic | yaMinValue | yaMaxValue | yaNoRead | yaNoWrite |
                             yaDefaultValue);
}

extern "C" YResult YTypeNormalizeMemberAttributes(HYType hType, YAttributes* pValue) noexcept {
  // The type is validated but has no influence on the result, which equals that of
  // YNormalizeMemberAttributes.
  Y_CHECK_ARG_NULL(hType);
  Y_CHECK(ycore::CheckTypeKind(hType));
  Y_CHECK_ARG_NULL(pValue);
  *pValue &= kMemberKept;
  return Y_OK;
}

extern "C" YResult YNormalizeMemberAttributes(YAttributes* pValue) noexcept {
  // Works in place and has no type to check; attributes outside kMemberKept are cleared without an
  // error.
  Y_CHECK_ARG_NULL(pValue);
  *pValue &= kMemberKept;
  return Y_OK;
}
