// The integer-like primitive types (YResult, the eight fixed-width integers,
// YSizeType, YSSizeType and YPointer): their registered records and method
// sets, all made from the one template over the formatting and parsing cores.
// A result code prints and parses exactly as a signed 32-bit integer.
#include "core/values/primitive_private.h"

#include <cstdint>

static_assert(sizeof(YPointer) == sizeof(YUInt64), "a pointer is stored as 64 bits");

extern "C" YResult YResultParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                        YBoolean tryParse, YResult* pValue, YBoolean* pResult) noexcept {
  YResult result = YInt32ParseExCharsA(arValue, valueLength, szFormat, tryParse, pValue, pResult);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YResultParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                        YBoolean tryParse, YResult* pValue, YBoolean* pResult) noexcept {
  YResult result = YInt32ParseExCharsW(arValue, valueLength, szFormat, tryParse, pValue, pResult);
  return Y_FAILED(result) ? result : Y_OK;
}

// Name, C type, ordering form, cores, type code.  The YResult cores return
// Y_OK in place of the length, so YResultToCharsA/W do as well.
Y_DEFINE_PRIMITIVE_TYPE(Result, YResult, YInt32, YResultToStringExA, YResultToStringExW, YResultParseExCharsA,
                        YResultParseExCharsW, ytcResult)
Y_DEFINE_PRIMITIVE_TYPE(UInt8, YUInt8, YUInt8, YUInt8ToStringExA, YUInt8ToStringExW, YUInt8ParseExCharsA,
                        YUInt8ParseExCharsW, ytcByte)
Y_DEFINE_PRIMITIVE_TYPE(Int8, YInt8, YInt8, YInt8ToStringExA, YInt8ToStringExW, YInt8ParseExCharsA,
                        YInt8ParseExCharsW, ytcSByte)
Y_DEFINE_PRIMITIVE_TYPE(UInt16, YUInt16, YUInt16, YUInt16ToStringExA, YUInt16ToStringExW, YUInt16ParseExCharsA,
                        YUInt16ParseExCharsW, ytcUInt16)
Y_DEFINE_PRIMITIVE_TYPE(Int16, YInt16, YInt16, YInt16ToStringExA, YInt16ToStringExW, YInt16ParseExCharsA,
                        YInt16ParseExCharsW, ytcInt16)
Y_DEFINE_PRIMITIVE_TYPE(UInt32, YUInt32, YUInt32, YUInt32ToStringExA, YUInt32ToStringExW, YUInt32ParseExCharsA,
                        YUInt32ParseExCharsW, ytcUInt32)
Y_DEFINE_PRIMITIVE_TYPE(Int32, YInt32, YInt32, YInt32ToStringExA, YInt32ToStringExW, YInt32ParseExCharsA,
                        YInt32ParseExCharsW, ytcInt32)
Y_DEFINE_PRIMITIVE_TYPE(UInt64, YUInt64, YUInt64, YUInt64ToStringExA, YUInt64ToStringExW, YUInt64ParseExCharsA,
                        YUInt64ParseExCharsW, ytcUInt64)
Y_DEFINE_PRIMITIVE_TYPE(Int64, YInt64, YInt64, YInt64ToStringExA, YInt64ToStringExW, YInt64ParseExCharsA,
                        YInt64ParseExCharsW, ytcInt64)
Y_DEFINE_PRIMITIVE_TYPE(SizeType, YSizeType, YUInt64, YSizeTypeToStringExA, YSizeTypeToStringExW,
                        YSizeTypeParseExCharsA, YSizeTypeParseExCharsW, ytcSizeType)
Y_DEFINE_PRIMITIVE_TYPE(SSizeType, YSSizeType, YInt64, YSSizeTypeToStringExA, YSSizeTypeToStringExW,
                        YSSizeTypeParseExCharsA, YSSizeTypeParseExCharsW, ytcSSizeType)
// An address orders and hashes as an unsigned 64-bit number.
Y_DEFINE_PRIMITIVE_TYPE(Pointer, YPointer, YUInt64, YPointerToStringExA, YPointerToStringExW, YPointerParseExCharsA,
                        YPointerParseExCharsW, ytcPointer)
