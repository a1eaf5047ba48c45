// The helpers of the type-code enumeration: signedness tests and the maps
// between the signed and unsigned codes of one width that the value cast
// engine uses for sign-neutral types.
#include "core/types/types_private.h"

extern "C" YBoolean YTypeCodeIsSigned(YTypeCode value) noexcept {
  switch (value) {
    case ytcSByte:
    case ytcInt16:
    case ytcInt32:
    case ytcInt64:
    case ytcSSizeType:
    case ytcResult:
      return Y_TRUE;
    default:
      return Y_FALSE;
  }
}

extern "C" YBoolean YTypeCodeIsUnsigned(YTypeCode value) noexcept {
  switch (value) {
    case ytcByte:
    case ytcUInt16:
    case ytcUInt32:
    case ytcUInt64:
    case ytcSizeType:
    case ytcWChar:
      return Y_TRUE;
    default:
      return Y_FALSE;
  }
}

extern "C" YTypeCode YTypeCodeToUnsigned(YTypeCode value) noexcept {
  switch (value) {
    case ytcSByte: return ytcByte;
    case ytcInt16: return ytcUInt16;
    case ytcInt32: return ytcUInt32;
    case ytcResult: return ytcUInt32;
    case ytcInt64: return ytcUInt64;
    case ytcSSizeType: return ytcSizeType;
    default: return value;
  }
}

extern "C" YTypeCode YTypeCodeToSigned(YTypeCode value) noexcept {
  switch (value) {
    case ytcByte: return ytcSByte;
    case ytcUInt16: return ytcInt16;
    case ytcWChar: return ytcInt16;
    case ytcUInt32: return ytcInt32;
    case ytcUInt64: return ytcInt64;
    case ytcSizeType: return ytcSSizeType;
    default: return value;
  }
}

extern "C" YBoolean YTypeCodeIsInteger(YTypeCode value) noexcept {
  return value >= ytcByte && value <= ytcInt64 ? Y_TRUE : Y_FALSE;
}

// Buffer (29) lies outside the range of valid codes.
extern "C" YBoolean YTypeCodeIsValid(YTypeCode value) noexcept {
  return value >= ytcNone && value <= ytcGuid ? Y_TRUE : Y_FALSE;
}
