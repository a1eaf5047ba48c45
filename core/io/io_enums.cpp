// The enumerations shared by the streams and files (byte order, seek origin,
// file mode, access and share, the last two with their non-flags twins)
// registered as enum types over YInt32, their validity tests, the machine's
// byte order with the swap test of the binary readers and writers, and the
// static holder type YIOTypes.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"
#include "core/values.h"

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

constexpr YEnumTypeRecord kByteOrderRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YByteOrder", u"YBO", Y_FALSE, kByteOrderValues);
constexpr YEnumTypeRecord kSeekOriginRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YSeekOrigin", u"YSO", Y_FALSE, kSeekOriginValues);
constexpr YEnumTypeRecord kFileModeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YFileMode", u"YFM", Y_FALSE, kFileModeValues);
constexpr YEnumTypeRecord kFileAccessRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YFileAccess", u"YFA", Y_TRUE, kFileAccessValues,
    kFileAccessAlternatives);
constexpr YEnumTypeRecord kFileAccessAlternativeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YFileAccess", u"YFA", Y_FALSE, kFileAccessAlternativeValues);
constexpr YEnumTypeRecord kFileShareRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YFileShare", u"YFS", Y_TRUE, kFileShareValues,
    kFileShareAlternatives);
constexpr YEnumTypeRecord kFileShareAlternativeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YFileShare", u"YFS", Y_FALSE, kFileShareAlternativeValues);

// YIOTypes: a static holder type of the size of YObject.
constexpr YObjectTypeRecord kIOTypesRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YIOTypes",
    .isStatic = Y_TRUE,
});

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

Y_DEFINE_TYPE_FUNCTIONS(YByteOrder, kByteOrderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSeekOrigin, kSeekOriginRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFileMode, kFileModeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFileAccess, kFileAccessRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFileAccessAlternative, kFileAccessAlternativeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFileShare, kFileShareRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFileShareAlternative, kFileShareAlternativeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YIOTypes, kIOTypesRecord);
