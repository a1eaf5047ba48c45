// The enumerations shared by the streams and files (byte order, seek origin,
// file mode, access and share, the last two with their non-flags twins)
// registered as enum types over YInt32, their validity tests, the machine's
// byte order with the swap test of the binary readers and writers, and the
// static holder type YIOTypes.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "core/values.h"
#include "core/values/values_private.h"

#include <bit>
#include <iterator>

namespace {


constexpr YEnumConstant kByteOrderValues[] = {
    {u"LittleEndian", yboLittleEndian},  // least significant byte first
    {u"BigEndian", yboBigEndian},        // most significant byte first
};
static_assert(std::size(kByteOrderValues) == 2, "2 byte order names");

constexpr YEnumConstant kSeekOriginValues[] = {
    {u"Begin", ysoBegin},      // from the start
    {u"Current", ysoCurrent},  // from the position
    {u"End", ysoEnd},          // from the end
};
static_assert(std::size(kSeekOriginValues) == 3, "3 seek origin names");

constexpr YEnumConstant kFileModeValues[] = {
    {u"CreateNew", yfmCreateNew},        // 1
    {u"Create", yfmCreate},              // 2
    {u"Open", yfmOpen},                  // 3
    {u"OpenOrCreate", yfmOpenOrCreate},  // 4
    {u"Truncate", yfmTruncate},          // 5
    {u"Append", yfmAppend},              // 6
};
static_assert(std::size(kFileModeValues) == 6, "6 file mode names");

constexpr YEnumConstant kFileAccessValues[] = {
    {u"Read", yfaRead},            // bit 1
    {u"Write", yfaWrite},          // bit 2
    {u"ReadWrite", yfaReadWrite},  // both
};
static_assert(std::size(kFileAccessValues) == 3, "3 file access names");

// The twin's table is a table of its own, with the same rows.
constexpr YEnumConstant kFileAccessAlternativeValues[] = {
    {u"Read", yfaRead},            // bit 1
    {u"Write", yfaWrite},          // bit 2
    {u"ReadWrite", yfaReadWrite},  // both
};
static_assert(std::size(kFileAccessAlternativeValues) == 3, "3 file access names");

constexpr YEnumConstant kFileShareValues[] = {
    {u"None", yfsNone},            // no sharing
    {u"Read", yfsRead},            // others may read
    {u"Write", yfsWrite},          // others may write
    {u"ReadWrite", yfsReadWrite},  // both
};
static_assert(std::size(kFileShareValues) == 4, "4 file share names");

constexpr YEnumConstant kFileShareAlternativeValues[] = {
    {u"None", yfsNone},            // no sharing
    {u"Read", yfsRead},            // others may read
    {u"Write", yfsWrite},          // others may write
    {u"ReadWrite", yfsReadWrite},  // both
};
static_assert(std::size(kFileShareAlternativeValues) == 4, "4 file share names");

constexpr YTypeOfProc kFileAccessAlternatives[] = {
    YFileAccessAlternativeTypeOf,  // the non-flags twin
};
constexpr YTypeOfProc kFileShareAlternatives[] = {
    YFileShareAlternativeTypeOf,  // the non-flags twin
};

constexpr YEnumTypeRecord kByteOrderRecord =
    ycore::Int32EnumRecord(u"YByteOrder", u"YBO", Y_FALSE, kByteOrderValues, 2);
constexpr YEnumTypeRecord kSeekOriginRecord =
    ycore::Int32EnumRecord(u"YSeekOrigin", u"YSO", Y_FALSE, kSeekOriginValues, 3);
constexpr YEnumTypeRecord kFileModeRecord = ycore::Int32EnumRecord(u"YFileMode", u"YFM", Y_FALSE, kFileModeValues, 6);
constexpr YEnumTypeRecord kFileAccessRecord =
    ycore::Int32EnumRecord(u"YFileAccess", u"YFA", Y_TRUE, kFileAccessValues, 3, kFileAccessAlternatives, 1);
constexpr YEnumTypeRecord kFileAccessAlternativeRecord =
    ycore::Int32EnumRecord(u"YFileAccess", u"YFA", Y_FALSE, kFileAccessAlternativeValues, 3);
constexpr YEnumTypeRecord kFileShareRecord =
    ycore::Int32EnumRecord(u"YFileShare", u"YFS", Y_TRUE, kFileShareValues, 4, kFileShareAlternatives, 1);
constexpr YEnumTypeRecord kFileShareAlternativeRecord =
    ycore::Int32EnumRecord(u"YFileShare", u"YFS", Y_FALSE, kFileShareAlternativeValues, 4);

HYType gByteOrderType = nullptr;
HYType gSeekOriginType = nullptr;
HYType gFileModeType = nullptr;
HYType gFileAccessType = nullptr;
HYType gFileAccessAlternativeType = nullptr;
HYType gFileShareType = nullptr;
HYType gFileShareAlternativeType = nullptr;
HYType gIOTypesType = nullptr;

template <const auto* kRecord>
YResult Define(HYType* ppType) {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(kRecord, sizeof *kRecord, ppType);
}

// YIOTypes: a static holder type of the size of YObject.
const YObjectTypeRecord kIOTypesRecord = {
    {
        {},                               // header
        nullptr,                          // typeVariable
        nullptr,                          // cachedName
        0,                                // cachedNameHash
        nullptr,                          // module
        nullptr,                          // baseType
        YCoreModuleOf,                    // moduleOf
        YObjectTypeOf,                    // baseTypeOf
        sizeof(YObjectTypeRecord),        // baseSize
        sizeof(YObjectTypeRecord),        // size
        0,                                // reserved
        sizeof(YObject_),                 // baseInstanceSize
        sizeof(YObject_),                 // instanceSize
        ytcOther,                         // typeCode
        Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC,  // kind
        nullptr,                          // relatedTypeOf
        u"YIOTypes",                      // name
        nullptr,                          // valueNamePrefix
        nullptr,                          // members
        0,                                // memberCount
        Y_FALSE,                          // isEquatable
        Y_FALSE,                          // isComparable
        Y_FALSE,                          // isParsable
        nullptr,                          // DisposeValue
        nullptr,                          // CopyValue
        nullptr,                          // SetValue
        nullptr,                          // EqualsValues
        nullptr,                          // CompareValues
        nullptr,                          // GetValueHashCode
        nullptr,                          // ValueToString
        nullptr,                          // ParseValue
    },
    0,                                    // staticInitRunning
    0,                                    // staticInitDone
    0,                                    // instanceOffset
    Y_TRUE,                               // isStatic
    Y_FALSE,                              // isSealed
    nullptr,                              // ownerTypeOf
    nullptr,                              // staticInit
    nullptr,                              // staticUninit
    nullptr,                              // instanceInit
    nullptr,                              // dispose
    Y_FALSE,                              // isCloneable
    Y_FALSE,                              // isSerializable
    Y_FALSE,                              // isMemorySerializable
    {},                                   // slots: all inherited
};

}  // namespace

// ---- Validity tests and byte order ----------------------------------------------

extern "C" YBoolean YByteOrderIsValid(YByteOrder value) noexcept {
  return value == yboLittleEndian || value == yboBigEndian ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YSeekOriginIsValid(YSeekOrigin value) noexcept {
  return static_cast<YUInt32>(value) < 3 ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YFileModeIsValid(YFileMode value) noexcept {
  return value >= yfmCreateNew && value <= yfmAppend ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YFileAccessIsValid(YFileAccess value) noexcept {
  return (static_cast<YUInt32>(value) & 3u) != 0 && static_cast<YUInt32>(value) < 4 ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YFileShareIsValid(YFileShare value) noexcept {
  return static_cast<YUInt32>(value) < 4 ? Y_TRUE : Y_FALSE;
}

extern "C" YByteOrder YByteOrderGetMachine(void) noexcept {
  return std::endian::native == std::endian::big ? yboBigEndian : yboLittleEndian;
}

extern "C" YBoolean YByteOrderNeedsSwap(YByteOrder byteOrder) noexcept {
  return byteOrder != YByteOrderGetMachine() ? Y_TRUE : Y_FALSE;
}

// ---- Type functions ---------------------------------------------------------------

extern "C" YResult YByteOrderDefineType(HYType* ppType) noexcept { return Define<&kByteOrderRecord>(ppType); }
extern "C" YResult YByteOrderTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YByteOrderDefineType, &gByteOrderType, phType);
}
extern "C" YResult YSeekOriginDefineType(HYType* ppType) noexcept { return Define<&kSeekOriginRecord>(ppType); }
extern "C" YResult YSeekOriginTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YSeekOriginDefineType, &gSeekOriginType, phType);
}
extern "C" YResult YFileModeDefineType(HYType* ppType) noexcept { return Define<&kFileModeRecord>(ppType); }
extern "C" YResult YFileModeTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YFileModeDefineType, &gFileModeType, phType);
}
extern "C" YResult YFileAccessDefineType(HYType* ppType) noexcept { return Define<&kFileAccessRecord>(ppType); }
extern "C" YResult YFileAccessTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YFileAccessDefineType, &gFileAccessType, phType);
}
extern "C" YResult YFileAccessAlternativeDefineType(HYType* ppType) noexcept {
  return Define<&kFileAccessAlternativeRecord>(ppType);
}
extern "C" YResult YFileAccessAlternativeTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YFileAccessAlternativeDefineType, &gFileAccessAlternativeType, phType);
}
extern "C" YResult YFileShareDefineType(HYType* ppType) noexcept { return Define<&kFileShareRecord>(ppType); }
extern "C" YResult YFileShareTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YFileShareDefineType, &gFileShareType, phType);
}
extern "C" YResult YFileShareAlternativeDefineType(HYType* ppType) noexcept {
  return Define<&kFileShareAlternativeRecord>(ppType);
}
extern "C" YResult YFileShareAlternativeTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YFileShareAlternativeDefineType, &gFileShareAlternativeType, phType);
}
extern "C" YResult YIOTypesDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kIOTypesRecord, sizeof kIOTypesRecord, ppType);
}
extern "C" YResult YIOTypesTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YIOTypesDefineType, &gIOTypesType, phType);
}
