// The enums of the core registered as enum types over YInt32: type codes,
// memory types, module options (a flags enum) and encodings, each with its
// value table written once, names without their prefix; and the TLS slot
// as a handle type.
#include "core/module_kit.h"
#include "core/values/primitive_private.h"

#include <iterator>

namespace {

// "DateTime" stands before "TimeSpan"; 22 (the array code) has no name.
constexpr YEnumConstant kTypeCodeValues[] = {
    {u"None", ytcNone},           {u"Other", ytcOther},       {u"Byte", ytcByte},
    {u"SByte", ytcSByte},         {u"UInt16", ytcUInt16},     {u"Int16", ytcInt16},
    {u"UInt32", ytcUInt32},       {u"Int32", ytcInt32},       {u"UInt64", ytcUInt64},
    {u"Int64", ytcInt64},         {u"Single", ytcSingle},     {u"Double", ytcDouble},
    {u"Boolean", ytcBoolean},     {u"SizeType", ytcSizeType}, {u"SSizeType", ytcSSizeType},
    {u"Pointer", ytcPointer},     {u"Result", ytcResult},     {u"AChar", ytcAChar},
    {u"WChar", ytcWChar},         {u"String", ytcString},     {u"Object", ytcObject},
    {u"Value", ytcValue},         {u"DateTime", ytcDateTime}, {u"TimeSpan", ytcTimeSpan},
    {u"URational", ytcURational}, {u"Rational", ytcRational}, {u"Complex", ytcComplex},
    {u"Guid", ytcGuid},           {u"Buffer", ytcBuffer},
};
// The array takes its size from its initializer, so an entry added or dropped without changing
// this count stops the build. Only the number is checked: a name paired with the wrong constant,
// or listed twice, still compiles.
static_assert(std::size(kTypeCodeValues) == 29, "29 type code names");

// A name here is the constant without its ymmt prefix, so ymmtWin32Local becomes "Win32Local".
constexpr YEnumConstant kMemoryTypeValues[] = {
    {u"None", ymmtNone},
    {u"Default", ymmtDefault},
    {u"Aligned", ymmtAligned},
    {u"Standard", ymmtStandard},
    {u"Win32Local", ymmtWin32Local},
    {u"Win32Global", ymmtWin32Global},
    {u"Custom", ymmtCustom},
};
// Adding a memory type means changing the table and this number together.
static_assert(std::size(kMemoryTypeValues) == 7, "7 memory type names");

constexpr YEnumConstant kModuleOptionsValues[] = {
    {u"None", ymoNone},
    {u"Debug", ymoDebug},
    {u"Unicode", ymoUnicode},
    {u"NoAnsiFunc", ymoNoAnsiFunc},
    {u"NoUnicode", ymoNoUnicode},
    {u"Lib", ymoLib},
    {u"Exe", ymoExe},
};
static_assert(std::size(kModuleOptionsValues) == 7, "7 module option names");

// Names follow the spelling of the constants after ye, so yeUtf16BE is listed as "Utf16BE".
constexpr YEnumConstant kEncodingValues[] = {
    {u"Default", yeDefault},
    {u"Utf8", yeUtf8},
    {u"Ascii", yeAscii},
    {u"Utf7", yeUtf7},
    {u"Utf16BE", yeUtf16BE},
    {u"Utf16LE", yeUtf16LE},
    {u"Utf32BE", yeUtf32BE},
    {u"Utf32LE", yeUtf32LE},
};
static_assert(std::size(kEncodingValues) == 8, "8 encoding names");

// The record ties together the type's name, its upper-case prefix and the value table. The table
// has to be defined above it, since the record is built from it at compile time.
constexpr YEnumTypeRecord kTypeCodeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YTypeCode", u"YTC", Y_FALSE, kTypeCodeValues);
constexpr YEnumTypeRecord kMemoryTypeRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YMemoryType", u"YMMT", Y_FALSE, kMemoryTypeValues);
// This is the one record of the four that passes Y_TRUE, since its values are flags; the other
// three enums hold one value at a time.
constexpr YEnumTypeRecord kModuleOptionsRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YModuleOptions", u"YMO", Y_TRUE, kModuleOptionsValues);
constexpr YEnumTypeRecord kEncodingRecord =
    ycore::Int32EnumRecord(YCoreModuleOf, ycore::Visibility::Public, u"YEncoding", u"YE", Y_FALSE, kEncodingValues);

}  // namespace

// These lines stand outside the unnamed namespace, because functions defined inside it could not
// be linked from other source files.
Y_DEFINE_TYPE_FUNCTIONS(YTypeCode, kTypeCodeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YMemoryType, kMemoryTypeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YModuleOptions, kModuleOptionsRecord);
Y_DEFINE_TYPE_FUNCTIONS(YEncoding, kEncodingRecord);
