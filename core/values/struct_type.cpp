// The struct value types of the core (YGuid, YURational, YRational, YComplex,
// YIndexPair, YRange, YNameStringPair) with their text forms, the GUID
// parser and the string pair's lifetime functions, and the two flag enums
// YAttributes and YOSFamily registered over YInt32.
#include "core/module_kit.h"
#include "core/values/primitive_private.h"

#include "core/types/member_private.h"

#include <cstddef>
#include <type_traits>

// Registers a handful of small structures and two enums with the type system and converts the
// structures to text, and the GUID back from it. Field and constant tables feed the constexpr
// records, which the type functions further down are defined from. Each text conversion is written
// once over HYString: the exported variants that take character text wrap it and call the same
// function, and the value slots check the size and cast first. The string pair owns references, so
// it alone has slots to dispose, copy and set a value. The asserts here pin the layouts of these
// structures.
static_assert(sizeof(YGuid) == 16 && offsetof(YGuid, Data2) == 4 && offsetof(YGuid, Data3) == 6 &&
                  offsetof(YGuid, Data4) == 8,
              "GUID layout");
static_assert(sizeof(YURational) == 8 && offsetof(YURational, Denominator) == 4, "rational layout");
static_assert(sizeof(YRational) == 8 && offsetof(YRational, Denominator) == 4, "rational layout");
static_assert(sizeof(YComplex) == 16 && offsetof(YComplex, Imaginary) == 8, "complex layout");
static_assert(sizeof(YIndexPair) == 8 && offsetof(YIndexPair, Index2) == 4, "index pair layout");
static_assert(sizeof(YRange) == 8 && offsetof(YRange, To) == 4, "range layout");
// Both fields are handles, so 16 bytes with Value at 8 holds only where pointers are 8 bytes wide;
// a 32-bit build stops here.
static_assert(sizeof(YNameStringPair) == 16 && offsetof(YNameStringPair, Value) == 8, "string pair layout");

namespace {

using ycore::WithWrappedText;

// ---- Records --------------------------------------------------------------------------

// The field tables, one row per field in the structure's order, each typed by
// its field (the GUID's last eight bytes by the element type of Data4).  They are
// not const: a member record caches its identifier name on first use.
YMemberInfo gGuidFields[] = {
    Y_FIELD_MEMBER(YGuid, Data1).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YGuid, Data2).Attributes(yaSignNeutral),
    Y_FIELD_MEMBER(YGuid, Data3).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data40", offsetof(YGuid, Data4) + 0).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data41", offsetof(YGuid, Data4) + 1).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data42", offsetof(YGuid, Data4) + 2).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data43", offsetof(YGuid, Data4) + 3).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data44", offsetof(YGuid, Data4) + 4).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data45", offsetof(YGuid, Data4) + 5).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data46", offsetof(YGuid, Data4) + 6).Attributes(yaSignNeutral),
    ycore::OwnTypedMember<YUInt8>(u"Data47", offsetof(YGuid, Data4) + 7).Attributes(yaSignNeutral),
};
YMemberInfo gURationalFields[] = {
    Y_FIELD_MEMBER(YURational, Numerator),
    Y_FIELD_MEMBER(YURational, Denominator),
};
YMemberInfo gRationalFields[] = {
    Y_FIELD_MEMBER(YRational, Numerator),
    Y_FIELD_MEMBER(YRational, Denominator),
};
YMemberInfo gComplexFields[] = {
    Y_FIELD_MEMBER(YComplex, Real),
    Y_FIELD_MEMBER(YComplex, Imaginary),
};
YMemberInfo gIndexPairFields[] = {
    Y_FIELD_MEMBER(YIndexPair, Index1),
    Y_FIELD_MEMBER(YIndexPair, Index2),
};
YMemberInfo gRangeFields[] = {
    Y_FIELD_MEMBER(YRange, From),
    Y_FIELD_MEMBER(YRange, To),
};
YMemberInfo gNameStringPairFields[] = {
    Y_FIELD_MEMBER(YNameStringPair, Key),
    Y_FIELD_MEMBER(YNameStringPair, Value),
};
// Three rows for Data1 to Data3 and eight for the bytes of Data4.
static_assert(sizeof gGuidFields / sizeof gGuidFields[0] == 11, "one row per GUID field");
// The Data4 rows name YUInt8 by hand instead of taking the type from the field, so a changed
// element type has to be caught here.
static_assert(std::is_same_v<std::remove_extent_t<decltype(YGuid::Data4)>, YUInt8>, "GUID bytes");

// The constants are signed 32-bit numbers, so the top flag needs its cast: 0x80000000 becomes
// -2147483648 with the same bits.
constexpr YEnumConstant kAttributesValues[] = {
    {u"None", yaNone},
    {u"SignNeutral", yaSignNeutral},
    {u"SingleValue", yaSingleValue},
    {u"Array", yaArray},
    {u"Nullable", yaNullable},
    {u"Local", yaLocal},
    {u"Global", yaGlobal},
    {u"Set", yaSet},
    {u"Cache", yaCache},
    {u"Deprecated", yaDeprecated},
    {u"Abstract", yaAbstract},
    {u"Static", yaStatic},
    {u"Public", yaPublic},
    {u"Sealed", yaSealed},
    {u"MinValue", yaMinValue},
    {u"MaxValue", yaMaxValue},
    {u"StdValues", yaStdValues},
    {u"StdValuesExclusive", yaStdValuesExclusive},
    {u"NoRead", yaNoRead},
    {u"NoWrite", yaNoWrite},
    {u"ByRef", yaByRef},
    {u"RetValue", yaRetValue},
    {u"DefaultValue", yaDefaultValue},
    {u"Optional", yaOptional},
    {u"PromoteValue", static_cast<YInt32>(0x80000000u)},  // the sign bit of the 32-bit word
};
// Fails the build when a row is added or dropped without updating the number.
static_assert(std::size(kAttributesValues) == 25, "25 attribute names");

// Apart from None, each family is one bit, so a set is the sum of its members: Windows with Linux
// is 0x21. The numbers are written out here, not taken from named constants as in the table above.
constexpr YEnumConstant kOSFamilyValues[] = {
    {u"None", 0},
    {u"Windows", 0x1},
    {u"WindowsCE", 0x2},
    {u"WindowsPhone", 0x4},
    {u"MacOSX", 0x8},
    {u"IOS", 0x10},
    {u"Linux", 0x20},
    {u"EmbeddedLinux", 0x40},
    {u"Android", 0x80},
};
static_assert(std::size(kOSFamilyValues) == 9, "9 family names");

constexpr YEnumTypeRecord kAttributesRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YAttributes", u"YA", Y_TRUE, kAttributesValues);
constexpr YEnumTypeRecord kOSFamilyRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YOSFamily", u"YOSF", Y_TRUE, kOSFamilyValues);

// Structures of plain fields; the name-string pair keeps references to its texts.
constexpr YStructTypeRecord kGuidRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YGuid",
    .instanceSize = sizeof(YGuid),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .typeCode = ytcGuid,
    .isParsable = Y_TRUE,
    .valueSlots = {
        .ValueToString = YGuidValueToString,
        .ParseValue = YGuidParseValue,
    },
}, gGuidFields);

// Unlike YGuid, this record and the ones below set neither isParsable nor a ParseValue slot: the
// type offers text output but no parsing.
constexpr YStructTypeRecord kURationalRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YURational",
    .instanceSize = sizeof(YURational),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .typeCode = ytcURational,
    .valueSlots = {
        .ValueToString = YURationalValueToString,
    },
}, gURationalFields);

constexpr YStructTypeRecord kRationalRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YRational",
    .instanceSize = sizeof(YRational),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .typeCode = ytcRational,
    .valueSlots = {
        .ValueToString = YRationalValueToString,
    },
}, gRationalFields);

constexpr YStructTypeRecord kComplexRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YComplex",
    .instanceSize = sizeof(YComplex),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .typeCode = ytcComplex,
    .valueSlots = {
        .ValueToString = YComplexValueToString,
    },
}, gComplexFields);

// This record, the range and the string pair set no type code, unlike the four structures before
// them.
constexpr YStructTypeRecord kIndexPairRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YIndexPair",
    .instanceSize = sizeof(YIndexPair),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .valueSlots = {
        .ValueToString = YIndexPairValueToString,
    },
}, gIndexPairFields);

constexpr YStructTypeRecord kRangeRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YRange",
    .instanceSize = sizeof(YRange),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .valueSlots = {
        .ValueToString = YRangeValueToString,
    },
}, gRangeFields);

// The three lifetime slots are needed because a plain byte copy would duplicate the two handles
// without taking references, and both copies would later release the same strings. No text slot is
// set.
constexpr YStructTypeRecord kNameStringPairRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YNameStringPair",
    .instanceSize = sizeof(YNameStringPair),
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .valueSlots = {
        .DisposeValue = YNameStringPairDisposeValue,
        .CopyValue = YNameStringPairCopyValue,
        .SetValue = YNameStringPairSetValue,
    },
}, gNameStringPairFields);

// ---- Shared helpers -------------------------------------------------------------------

// ---- GUID text ------------------------------------------------------------------------

constexpr YInt32 kGuidDigits = 32;

// The format is one letter or empty, and empty means D. N gives bare digits, D adds dashes, B puts
// braces and P parentheses around the dashed form. The letter's case sets the case of the hex
// digits: Data1 of 0x1A2B3C4D starts the text with 1A2B3C4D for N and with 1a2b3c4d for n.
YResult GuidToString(const YGuid* pValue, HYString hFormat, HYString* phValue) {
  Y_CHECK_ARG_NULL(pValue);
  const YWChar* szFormat = nullptr;
  YInt32 formatLength = 0;
  Y_CHECK(ycore::StringGetW(hFormat, &szFormat, &formatLength));
  if (formatLength > 1) return ycore::ReportArgumentFormat(u"YGuid format string length is greater than one");
  // The default is the capital D, so an empty format gives upper-case digits.
  YWChar letter = formatLength == 0 ? u'D' : szFormat[0];
  bool lower = letter >= u'a' && letter <= u'z';
  YWChar open = 0;
  YWChar close = 0;
  bool dashes = true;
  // Folds a lower-case letter to its capital by subtracting 32, so b (98) becomes B (66) and each
  // form needs one case only.
  switch (lower ? static_cast<YWChar>(letter - (u'a' - u'A')) : letter) {
    case u'N':
      dashes = false;
      break;
    case u'D':
      break;
    case u'B':
      open = u'{';
      close = u'}';
      break;
    case u'P':
      open = u'(';
      close = u')';
      break;
    default:
      return ycore::ReportArgumentFormat(u"Invalid YGuid format character in format string");
  }
  // Checked after the format, so a bad format is reported even when phValue is null too.
  Y_CHECK_ARG_NULL(phValue);
  // The bytes in the order they are printed. Data1 to Data3 are taken apart by shifts, highest
  // byte first, which gives the same text on machines of either byte order: Data1 of 0x00112233
  // gives 00 11 22 33. Data4 is already a byte sequence.
  const YUInt8 bytes[16] = {
      static_cast<YUInt8>(pValue->Data1 >> 24), static_cast<YUInt8>(pValue->Data1 >> 16),
      static_cast<YUInt8>(pValue->Data1 >> 8),  static_cast<YUInt8>(pValue->Data1),
      static_cast<YUInt8>(pValue->Data2 >> 8),  static_cast<YUInt8>(pValue->Data2),
      static_cast<YUInt8>(pValue->Data3 >> 8),  static_cast<YUInt8>(pValue->Data3),
      pValue->Data4[0], pValue->Data4[1], pValue->Data4[2], pValue->Data4[3],
      pValue->Data4[4], pValue->Data4[5], pValue->Data4[6], pValue->Data4[7],
  };
  // Sized for the longest form: 32 digits, 4 dashes and 2 brackets. There is no room for a
  // terminator, and none is needed because the length is passed on. N uses 32 units and D 36.
  YWChar text[38];
  YInt32 length = 0;
  if (open != 0) text[length++] = open;
  for (int i = 0; i < 16; ++i) {
    // The high half of the byte comes first, so 0x4F prints as 4 and then F.
    text[length++] = YWCharFromHexDigit(bytes[i] >> 4, lower ? Y_TRUE : Y_FALSE);
    text[length++] = YWCharFromHexDigit(bytes[i] & 0xF, lower ? Y_TRUE : Y_FALSE);
    // Separators after Data1, Data2, Data3 and the first two bytes of Data4.
    if (dashes && (i == 3 || i == 5 || i == 7 || i == 9)) text[length++] = u'-';
  }
  if (close != 0) text[length++] = close;
  return YStringCreateW(text, length, phValue);
}

// ---- GUID parsing ---------------------------------------------------------------------

YInt32 HexValue(YWChar unit) {
  // Only the ASCII digits and letters count, in either case: b gives 11, while a digit from
  // another script gives -1.
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  // Cannot be mistaken for a digit, as those run from 0 to 15; GuidParse tests for a negative
  // result.
  return -1;
}

// The parse into a local value: *pValue is written only on success, so a
// failed parse (in either mode) leaves the caller's GUID as it was.
YResult GuidParse(HYString hValue, YBoolean tryParse, YGuid* pValue, YBoolean* pResult) {
  Y_CHECK_ARG_NULL(pValue);
  // The plain parsers pass null for pResult, so it is required and touched in try mode only. It is
  // set to false at once, which lets the early returns below leave the right answer.
  if (tryParse) {
    Y_CHECK_ARG_NULL(pResult);
    *pResult = Y_FALSE;
  }
  // Try mode turns only malformed text into Y_OK with a false result. A null pValue or a failing
  // string call is still returned as an error in both modes.
  auto fail = [tryParse](const YWChar* szMessage) { return tryParse ? Y_OK : ycore::ReportArgumentFormat(szMessage); };
  YBoolean hasNull = Y_FALSE;
  Y_CHECK(YStringHasEmbeddedNull(hValue, &hasNull));
  if (hasNull) return fail(u"NULL character inside string");
  const YWChar* pText = nullptr;
  YInt32 length = 0;
  // pText points into the text of hValue and is only moved along it; nothing is copied or released
  // here.
  Y_CHECK(ycore::StringGetW(hValue, &pText, &length));
  // Blanks are trimmed by narrowing the view. Text of blanks alone ends with length 0, has no
  // dash, and is then refused by the length test for bare digits.
  while (length > 0 && YWCharIsWhiteSpace(pText[0])) {
    ++pText;
    --length;
  }
  while (length > 0 && YWCharIsWhiteSpace(pText[length - 1])) --length;

  bool dashed = false;
  // One dash anywhere selects the dashed form. Brackets are understood only there: 32 digits in
  // braces without dashes have length 34 and are refused.
  for (YInt32 i = 0; i < length && !dashed; ++i) dashed = pText[i] == u'-';
  if (dashed) {
    // The opening bracket decides which closing one is required, so a brace closed by a
    // parenthesis is refused. Zero means no brackets. Reading pText[0] is fine because a dash was
    // found, so the text is not empty.
    YWChar close = pText[0] == u'{' ? u'}' : (pText[0] == u'(' ? u')' : 0);
    if (close != 0) {
      // The length is tested first, which keeps the read at index 37 inside the text.
      if (length != 38 || pText[37] != close) return fail(u"Invalid GUID length");
      // Steps over the opening bracket, so the dash positions below are the same with and without
      // brackets.
      ++pText;
    } else if (length != 36) {
      return fail(u"Invalid GUID length");
    }
    // The groups of 8, 4, 4 and 4 digits put the dashes at 8, 13, 18 and 23, each dash moving the
    // next group on by one. A dash in some other place is not caught here but later, as a non-hex
    // character.
    if (pText[8] != u'-' || pText[13] != u'-' || pText[18] != u'-' || pText[23] != u'-') {
      return fail(u"Dashes are not found or placed in invalid positions in GUID");
    }
  } else if (length != kGuidDigits) {
    return fail(u"Invalid GUID length");
  }

  YUInt8 bytes[16];
  // Takes exactly 32 digits and needs no bounds test, because the length was already fixed at 32,
  // 36 or 38. In the dashed form the pointer first skips a dash when a new group starts, so digit
  // 8 is read from position 9.
  for (YInt32 digit = 0; digit < kGuidDigits; ++digit) {
    // The dashed form has one '-' after each of the digit groups ending at 8, 12, 16 and 20.
    if (dashed && (digit == 8 || digit == 12 || digit == 16 || digit == 20)) ++pText;
    YInt32 nibble = HexValue(*pText++);
    // The bytes gathered so far are local, so stopping midway leaves no trace in the caller's
    // GUID.
    if (nibble < 0) return fail(u"Non hex character inside GUID");
    // An even digit writes the whole byte with its low half zero and the odd one adds that half,
    // so the array needs no clearing: 7F is stored as 0x70 and then becomes 0x7F.
    if (digit % 2 == 0) {
      bytes[digit / 2] = static_cast<YUInt8>(nibble << 4);
    } else {
      bytes[digit / 2] = static_cast<YUInt8>(bytes[digit / 2] | nibble);
    }
  }
  YGuid value;
  // The reverse of the byte table in GuidToString, so the text 00112233 gives 0x00112233 on any
  // byte order. The casts come before the shifts because a byte is promoted to a signed int, where
  // 0x80 shifted by 24 would not fit.
  value.Data1 = (static_cast<YUInt32>(bytes[0]) << 24) | (static_cast<YUInt32>(bytes[1]) << 16) |
                (static_cast<YUInt32>(bytes[2]) << 8) | bytes[3];
  value.Data2 = static_cast<YUInt16>((bytes[4] << 8) | bytes[5]);
  value.Data3 = static_cast<YUInt16>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) value.Data4[i] = bytes[8 + i];
  *pValue = value;
  // Set last, once the value has been stored, so true means that *pValue holds the parsed GUID.
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

// Serves both character types. The wrapped string is needed only during the callback, since the
// parsed GUID keeps nothing of it.
template <typename T>
YResult GuidParseSz(const T* szValue, YBoolean tryParse, YGuid* pValue, YBoolean* pResult) {
  return WithWrappedText(szValue, [&](HYString hValue) { return GuidParse(hValue, tryParse, pValue, pResult); });
}

// ---- Pairs of numbers -----------------------------------------------------------------

// "{n}{separator}{d}" with the format's text as separator ("/" when it is
// empty); an empty format and a denominator of 1 give the numerator alone.
template <typename R>
YResult RationalToString(const R* pValue, HYString hFormat, HYString* phValue) {
  Y_CHECK_ARG_NULL(pValue);
  // Taken from the declared field type, so one body serves both rationals and picks the matching
  // placeholder at compile time: {I} for signed fields, {UI} for unsigned ones.
  constexpr bool kSigned = std::is_signed_v<decltype(pValue->Numerator)>;
  if (YStringIsNullOrEmpty(hFormat)) {
    // With an empty format 3 over 1 prints as 3 and 3 over 4 as 3/4. Nothing is reduced, so 2 over
    // 4 stays 2/4.
    if (pValue->Denominator == 1) {
      if constexpr (kSigned) {
        return YInt32ToString(pValue->Numerator, nullptr, phValue);
      } else {
        return YUInt32ToString(pValue->Numerator, nullptr, phValue);
      }
    }
    return YStringFormatW(phValue, kSigned ? u"{I}/{I}" : u"{UI}/{UI}", pValue->Numerator, pValue->Denominator);
  }
  // A given separator always prints both parts, even for a denominator of 1: 16 and 9 with a colon
  // give 16:9, and 3 and 1 give 3:1. It is passed as an argument and not joined into the pattern,
  // so braces in it are not read as placeholders.
  return YStringFormatW(phValue, kSigned ? u"{I}{YS}{I}" : u"{UI}{YS}{UI}", pValue->Numerator, hFormat,
                        pValue->Denominator);
}

// "(real, imaginary)", both parts in the one number format; the two part
// texts are released on every path.
YResult ComplexToString(const YComplex* pValue, HYString hFormat, HYString* phValue) {
  Y_CHECK_ARG_NULL(pValue);
  HYString hReal = nullptr;
  // May return directly on failure, as no string is held yet.
  Y_CHECK(YDoubleToString(pValue->Real, hFormat, &hReal));
  HYString hImaginary = nullptr;
  // From here on hReal is held, so a failure is kept in result and carried past the releases
  // instead of returned at once.
  YResult result = YDoubleToString(pValue->Imaginary, hFormat, &hImaginary);
  if (Y_SUCCEEDED(result)) result = YStringFormatW(phValue, u"({YS}, {YS})", hReal, hImaginary);
  YStringUnref(hImaginary);
  YStringUnref(hReal);
  // Any success code of the formatting is reduced to plain Y_OK; failures pass unchanged.
  return Y_FAILED(result) ? result : Y_OK;
}

// The format is accepted and ignored. Index1 of 3 and Index2 of 7 give "3, 7".
YResult IndexPairToString(const YIndexPair* pValue, HYString, HYString* phValue) {
  Y_CHECK_ARG_NULL(pValue);
  return YStringFormatW(phValue, u"{I}, {I}", pValue->Index1, pValue->Index2);
}

// Ignores the format as well. The bounds are printed as stored, with no ordering: From 3 and To 7
// give 3-7, and swapped they give 7-3.
YResult RangeToString(const YRange* pValue, HYString, HYString* phValue) {
  Y_CHECK_ARG_NULL(pValue);
  return YStringFormatW(phValue, u"{I}-{I}", pValue->From, pValue->To);
}

// ---- String pairs ---------------------------------------------------------------------

YResult PairInit(HYString hKey, HYString hValue, YNameStringPair* pValue) {
  // The target counts as empty storage: strings it may hold are not released. YNameStringPairSet
  // depends on this when it passes an uninitialized local pair.
  Y_CHECK_ARG_NULL(pValue);
  return ycore::StringCloneBoth(hKey, hValue, &pValue->Key, &pValue->Value);
}

template <typename T>
YResult PairInitChars(const T* szKey, const T* szValue, YNameStringPair* pValue) {
  // Tested before the texts are wrapped, so a null target is reported without making any strings.
  // PairInit repeats the test for its direct callers.
  Y_CHECK_ARG_NULL(pValue);
  return ycore::WithWrappedText(szKey, szValue, [&](HYString hKey, HYString hValue) {
    return PairInit(hKey, hValue, pValue);
  });
}

}  // namespace

// ---- The checks of the struct types' value slots ----------------------------------------

YResult ycore::CheckSlotValue(const void* pValue, YSizeType valueSize, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The size must match exactly; a larger buffer is refused as well. This is what makes the cast
  // to the structure type in the slots valid.
  if (valueSize != size) return Y_REPORT_INVALID_ARG(valueSize);
  return Y_OK;
}

// Tests the source completely before the destination, so with both wrong the source is the one
// reported. Both sizes are compared with the one expected size, not just with each other.
YResult ycore::CheckSlotCopy(const void* pSrcValue, YSizeType srcValueSize, const void* pDstValue,
                             YSizeType dstValueSize, YSizeType size) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  if (srcValueSize != size) return Y_REPORT_INVALID_ARG(srcValueSize);
  Y_CHECK_ARG_NULL(pDstValue);
  if (dstValueSize != size) return Y_REPORT_INVALID_ARG(dstValueSize);
  return Y_OK;
}

// ---- Type functions ---------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YGuid, kGuidRecord);
Y_DEFINE_TYPE_FUNCTIONS(YURational, kURationalRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRational, kRationalRecord);
Y_DEFINE_TYPE_FUNCTIONS(YComplex, kComplexRecord);
Y_DEFINE_TYPE_FUNCTIONS(YIndexPair, kIndexPairRecord);
Y_DEFINE_TYPE_FUNCTIONS(YRange, kRangeRecord);
Y_DEFINE_TYPE_FUNCTIONS(YNameStringPair, kNameStringPairRecord);
Y_DEFINE_TYPE_FUNCTIONS(YAttributes, kAttributesRecord);
Y_DEFINE_TYPE_FUNCTIONS(YOSFamily, kOSFamilyRecord);

// ---- YGuid ------------------------------------------------------------------------------

extern "C" YResult YGuidToString(const YGuid* pValue, HYString hFormat, HYString* phValue) noexcept {
  return GuidToString(pValue, hFormat, phValue);
}
// The A and W variants differ only in the character type of the format, which is wrapped for the
// length of the call.
extern "C" YResult YGuidToStringA(const YGuid* pValue, const YAChar* szFormat, HYString* phValue) noexcept {
  return WithWrappedText(szFormat, [&](HYString hFormat) { return GuidToString(pValue, hFormat, phValue); });
}
extern "C" YResult YGuidToStringW(const YGuid* pValue, const YWChar* szFormat, HYString* phValue) noexcept {
  return WithWrappedText(szFormat, [&](HYString hFormat) { return GuidToString(pValue, hFormat, phValue); });
}
// The format of the parsers is accepted and not used.
extern "C" YResult YGuidParseEx(HYString hValue, HYString, YBoolean tryParse, YGuid* pValue,
                                YBoolean* pResult) noexcept {
  return GuidParse(hValue, tryParse, pValue, pResult);
}
extern "C" YResult YGuidTryParse(HYString hValue, HYString, YGuid* pValue, YBoolean* pResult) noexcept {
  return GuidParse(hValue, Y_TRUE, pValue, pResult);
}
// Here A and W concern only the unused format. The value is already an HYString, so nothing is
// wrapped.
extern "C" YResult YGuidTryParseA(HYString hValue, const YAChar*, YGuid* pValue, YBoolean* pResult) noexcept {
  return GuidParse(hValue, Y_TRUE, pValue, pResult);
}
extern "C" YResult YGuidTryParseW(HYString hValue, const YWChar*, YGuid* pValue, YBoolean* pResult) noexcept {
  return GuidParse(hValue, Y_TRUE, pValue, pResult);
}
// In the Sz variants the value itself is character text, so it goes through GuidParseSz to be
// wrapped.
extern "C" YResult YGuidTryParseSzA(const YAChar* szValue, const YAChar*, YGuid* pValue,
                                    YBoolean* pResult) noexcept {
  return GuidParseSz(szValue, Y_TRUE, pValue, pResult);
}
extern "C" YResult YGuidTryParseSzW(const YWChar* szValue, const YWChar*, YGuid* pValue,
                                    YBoolean* pResult) noexcept {
  return GuidParseSz(szValue, Y_TRUE, pValue, pResult);
}
// The plain parsers report bad text as an error, so they have no result flag; null is allowed for
// it because GuidParse reads it in try mode only.
extern "C" YResult YGuidParse(HYString hValue, HYString, YGuid* pValue) noexcept {
  return GuidParse(hValue, Y_FALSE, pValue, nullptr);
}
extern "C" YResult YGuidParseA(HYString hValue, const YAChar*, YGuid* pValue) noexcept {
  return GuidParse(hValue, Y_FALSE, pValue, nullptr);
}
extern "C" YResult YGuidParseW(HYString hValue, const YWChar*, YGuid* pValue) noexcept {
  return GuidParse(hValue, Y_FALSE, pValue, nullptr);
}
extern "C" YResult YGuidParseSzA(const YAChar* szValue, const YAChar*, YGuid* pValue) noexcept {
  return GuidParseSz(szValue, Y_FALSE, pValue, nullptr);
}
extern "C" YResult YGuidParseSzW(const YWChar* szValue, const YWChar*, YGuid* pValue) noexcept {
  return GuidParseSz(szValue, Y_FALSE, pValue, nullptr);
}
extern "C" YResult YGuidValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) noexcept {
  // The size is verified before the untyped pointer is cast and read as a GUID.
  Y_CHECK(ycore::CheckSlotValue(pValue, valueSize, sizeof(YGuid)));
  return GuidToString(static_cast<const YGuid*>(pValue), hFormat, phString);
}
// hType is not used: the slot parses GUIDs only.
extern "C" YResult YGuidParseValue(HYType, HYString hValue, HYString, YBoolean tryParse, void* pValue,
                                   YSizeType valueSize, YBoolean* pResult) noexcept {
  // Only the size is tested here; a null pValue is caught by GuidParse.
  if (valueSize != sizeof(YGuid)) return Y_REPORT_INVALID_ARG(valueSize);
  return GuidParse(hValue, tryParse, static_cast<YGuid*>(pValue), pResult);
}

// ---- Rationals, complex numbers, index pairs and ranges ----------------------------------------------------

#define Y_DEFINE_PAIR_TEXT(Name, Type, Function)                                                                  \
  extern "C" YResult Y##Name##ToString(const Type* pValue, HYString hFormat, HYString* phValue) noexcept {       \
    return Function(pValue, hFormat, phValue);                                                                   \
  }                                                                                                              \
  extern "C" YResult Y##Name##ToStringA(const Type* pValue, const YAChar* szFormat, HYString* phValue) noexcept { \
    return WithWrappedText(szFormat, [&](HYString hFormat) { return Function(pValue, hFormat, phValue); });      \
  }                                                                                                              \
  extern "C" YResult Y##Name##ToStringW(const Type* pValue, const YWChar* szFormat, HYString* phValue) noexcept { \
    return WithWrappedText(szFormat, [&](HYString hFormat) { return Function(pValue, hFormat, phValue); });      \
  }                                                                                                              \
  extern "C" YResult Y##Name##ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,           \
                                            HYString* phString) noexcept {                                       \
    YResult result = ycore::CheckSlotValue(pValue, valueSize, sizeof(Type));                                     \
    if (Y_FAILED(result)) return result;                                                                         \
    return Function(static_cast<const Type*>(pValue), hFormat, phString);                                        \
  }

// Each use defines four exports: ToString, its A and W variants, and the ValueToString slot. The
// first argument becomes part of the names and must match what the records use: URational yields
// YURationalValueToString, which kURationalRecord refers to.
Y_DEFINE_PAIR_TEXT(URational, YURational, RationalToString<YURational>)
Y_DEFINE_PAIR_TEXT(Rational, YRational, RationalToString<YRational>)
Y_DEFINE_PAIR_TEXT(Complex, YComplex, ComplexToString)
Y_DEFINE_PAIR_TEXT(IndexPair, YIndexPair, IndexPairToString)
Y_DEFINE_PAIR_TEXT(Range, YRange, RangeToString)

#undef Y_DEFINE_PAIR_TEXT

// ---- YNameStringPair ----------------------------------------------------------------------

extern "C" YResult YNameStringPairInit(HYString hKey, HYString hValue, YNameStringPair* pValue) noexcept {
  return PairInit(hKey, hValue, pValue);
}
extern "C" YResult YNameStringPairInitA(const YAChar* szKey, const YAChar* szValue,
                                        YNameStringPair* pValue) noexcept {
  return PairInitChars(szKey, szValue, pValue);
}
extern "C" YResult YNameStringPairInitW(const YWChar* szKey, const YWChar* szValue,
                                        YNameStringPair* pValue) noexcept {
  return PairInitChars(szKey, szValue, pValue);
}
// For a destination that holds no strings yet, since its old handles are overwritten without
// release. A pair already in use has to go through YNameStringPairSet.
extern "C" YResult YNameStringPairCopy(const YNameStringPair* pSrcValue, YNameStringPair* pDstValue) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  return PairInit(pSrcValue->Key, pSrcValue->Value, pDstValue);
}
// The new pair is made first, so a failed clone leaves the destination as it
// was and a pair assigned to itself keeps its strings alive.
extern "C" YResult YNameStringPairSet(const YNameStringPair* pSrcValue, YNameStringPair* pDstValue) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  // Left uninitialized on purpose, as PairInit only writes to it.
  YNameStringPair pair;
  Y_CHECK(PairInit(pSrcValue->Key, pSrcValue->Value, &pair));
  // No failure can occur from here on. The old strings are released and the new references then
  // move to the destination by plain assignment, so the local pair must not be disposed.
  YStringUnref(pDstValue->Key);
  YStringUnref(pDstValue->Value);
  *pDstValue = pair;
  return Y_OK;
}
// The handles are released but not cleared, so the pair must be initialized again before any
// further use, a second dispose included.
extern "C" YResult YNameStringPairDispose(YNameStringPair* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YStringUnref(pValue->Key);
  YStringUnref(pValue->Value);
  return Y_OK;
}
// The adapter gives the typed dispose function the untyped signature that the record's slot
// expects.
extern "C" YResult YNameStringPairDisposeValue(void* pValue, YSizeType valueSize) noexcept {
  return ycore::DisposeSlotOf<YNameStringPair, YNameStringPairDispose>(pValue, valueSize);
}
// The copy slot fills raw storage, through YNameStringPairCopy.
extern "C" YResult YNameStringPairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                            YSizeType dstValueSize) noexcept {
  return ycore::CopySlotOf<YNameStringPair, YNameStringPairCopy>(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}
// The set slot replaces a live pair and releases its old strings. It shares the adapter with the
// copy slot, so the function named here is the only difference; swapping the two would leak
// strings in one slot and release garbage handles in the other.
extern "C" YResult YNameStringPairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                           YSizeType dstValueSize) noexcept {
  return ycore::CopySlotOf<YNameStringPair, YNameStringPairSet>(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}
