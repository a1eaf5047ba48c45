// Sample- and pixel-format codes: building, validity, field getters,
// derived codes, strides, palette sizes, channel types and text forms.  The
// getters and tests wrap the constexpr rules of the private header and never
// allocate or record an error; everything that can fail reports through the
// thread's last error.
#include "media/image/image_private.h"

#include <cstring>

namespace {

// The value > 0 test comes first because zero would pass the bit test alone: a power of two has
// one bit set, so clearing its lowest set bit leaves zero, and 0 has nothing to clear. 8 & 7 is 0
// and passes, 12 & 11 is 8 and fails.
constexpr bool IsPowerOfTwo(YInt32 value) { return value > 0 && (value & (value - 1)) == 0; }

// Counts up to the first shift that reaches the value, so the result is exact only for a power of
// two: 8 gives 3, but 12 would give 4. YSampleFormatMake tests its arguments with IsPowerOfTwo
// before packing them, and its limit of 64 keeps the shift far below the sign bit.
constexpr YUInt32 Log2(YInt32 powerOfTwo) {
  YUInt32 log = 0;
  while ((YInt32{1} << log) < powerOfTwo) ++log;
  return log;
}

// The fields of a code as the make functions take them back.
struct Fields {
  // Holds the pixel type when the code is a pixel format; both kinds of code share these low eight
  // bits.
  YInt32 sampleType;
  YExtraChannel extraChannel;
  // Includes the extra channel, so three colours with an extra channel count as 4.
  YInt32 channelCount;
  YChannelFormat channelFormat;
  YInt32 bitsPerChannel;
  // Zero means the code is not indexed; otherwise the width of one palette index, while
  // bitsPerChannel then describes the palette entries.
  YInt32 bitsPerIndex;
  bool separated;
};

// Takes a code apart without judging it. A field with an invalid value is passed on as it is, and
// Make then rejects it when the code is rebuilt, which is why the derived-code functions for
// sample formats need no check of their own.
Fields FieldsOf(YUInt32 code) {
  return {ymedia::SampleType(code),
          static_cast<YExtraChannel>(ymedia::ExtraChannel(code)),
          ymedia::ChannelCount(code),
          static_cast<YChannelFormat>(ymedia::ChannelFormat(code)),
          ymedia::BitsPerChannel(code),
          ymedia::BitsPerIndex(code),
          ymedia::IsSeparated(code)};
}

// The inverse of FieldsOf. Since it goes through the public make function, a caller may change one
// field freely and leave it to the rules there to refuse a combination that does not fit.
YResult Make(const Fields& f, YSampleFormat* pValue) {
  return YSampleFormatMake(f.sampleType, f.extraChannel, f.channelCount, f.channelFormat, f.bitsPerChannel,
                           f.bitsPerIndex, f.separated ? Y_TRUE : Y_FALSE, pValue);
}

// The decimal digits of a non-negative value into a small buffer.
const YWChar* Decimal(YInt32 value, YWChar (&buffer)[12]) {
  // Digits are written backwards from the end, so the result points somewhere inside the buffer,
  // not at its start, and lives only as long as the buffer does. The largest value, 2147483647,
  // needs ten digits and the terminator, which fit in 12 places.
  YWChar* p = buffer + 11;
  *p = 0;
  // The body runs before the test, so that 0 yields the digit "0" and not an empty text.
  do {
    *--p = static_cast<YWChar>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  return p;
}

}  // namespace

// ---- Building and testing -------------------------------------------------------------

extern "C" YResult YSampleFormatMake(YInt32 sampleType, YExtraChannel extraChannel, YInt32 channelCount,
                                     YChannelFormat channelFormat, YInt32 bitsPerChannel, YInt32 bitsPerIndex,
                                     YBoolean separated, YSampleFormat* pValue) noexcept {
  // The cast turns a negative number into a very large one, so this single comparison holds the
  // value to 0 through 255, the eight bits the code has for it.
  if (static_cast<YUInt32>(sampleType) >= 256) {
    return Y_REPORT_INVALID_ARG(sampleType);
  }
  if (!YExtraChannelIsValid(extraChannel)) {
    return Y_REPORT_INVALID_ENUM(extraChannel);
  }
  if (channelCount < 1) {
    return ycore::ReportOutOfRange(u"channelCount is less than one", u"channelCount");
  }
  // The count has four bits in the code. A count of 16 would carry into the channel-format field
  // above it.
  Y_CHECK_ARG_IN_RANGE(channelCount, channelCount <= 15);
  // The extra channel is counted in channelCount, so at least one other channel must remain beside
  // it.
  if (extraChannel != yecNone && channelCount == 1) {
    return ycore::ReportInvalidArgument(u"Pixel format with extra channel and only one channel is not supported",
                                        nullptr);
  }
  if (!YChannelFormatIsValid(channelFormat)) {
    return Y_REPORT_INVALID_ENUM(channelFormat);
  }
  if (bitsPerChannel < 1) {
    return ycore::ReportOutOfRange(u"bitsPerChannel is less than one", u"bitsPerChannel");
  }
  if (bitsPerChannel > 64) return ycore::ReportNotSupported(u"More than 64 bitsPerChannel are not supported");
  // The code stores only the exponent of the width, so a width such as 24 could not be expressed.
  if (!IsPowerOfTwo(bitsPerChannel)) {
    return ycore::ReportInvalidArgument(u"bitsPerChannel must be power of 2", u"bitsPerChannel");
  }
  // Widths of 1, 2 and 4 bits are thus left to formats with one channel that are neither indexed,
  // signed nor floating-point; the tests below exclude those.
  if (channelCount > 1 && bitsPerChannel < 8) {
    return ycore::ReportNotSupported(
        u"Less than 8 bitsPerChannnel is not supported with channelCount greater than one");
  }
  // Zero is accepted and means "not indexed"; otherwise 1, 2, 4 and 8 remain after the range and
  // power-of-two tests.
  Y_CHECK_ARG_NOT_NEGATIVE(bitsPerIndex);
  Y_CHECK_ARG_IN_RANGE(bitsPerIndex, bitsPerIndex <= 8);
  if (bitsPerIndex != 0 && !IsPowerOfTwo(bitsPerIndex)) {
    return ycore::ReportInvalidArgument(u"bitsPerIndex must be power of 2", u"bitsPerIndex");
  }
  // For an indexed format bitsPerChannel is the width of a channel in the palette entry, not of
  // the index, so small indices still go with entries of whole bytes.
  if (bitsPerIndex != 0 && bitsPerChannel < 8) {
    return ycore::ReportNotSupported(u"Less than 8 bitsPerChannnel is not supported with indexed sample format");
  }
  if (channelFormat == ycfSignedInteger && bitsPerChannel < 8) {
    return ycore::ReportNotSupported(u"Less than 8 bitsPerChannnel are not supported for signed integer channels");
  }
  if (channelFormat == ycfFloatingPoint && bitsPerChannel < 32) {
    return ycore::ReportNotSupported(u"Less than 32 bitsPerChannnel are not supported for floating-point channels");
  }
  // The separated flag needs several directly stored channels. Callers that derive a code must
  // clear it before they set an index width or drop to one channel, or this call fails.
  if (separated && bitsPerIndex != 0)
    return ycore::ReportInvalidArgument(u"Separated indexed pixel format is not supported", nullptr);
  if (separated && channelCount == 1) {
    return ycore::ReportInvalidArgument(u"Separated pixel format with only one channel is not supported", nullptr);
  }
  // The output is checked last and written only when every field has passed. The index width is
  // stored as its exponent plus one, so that zero is left to mean "not indexed": 1, 2, 4, 8 become
  // 1, 2, 3, 4. Sample type 3 with 3 channels of channel format 0 and 8 bits gives 3 | 0x3000 |
  // 0x300000 = 0x00303003; with 8-bit indices it is 0x04303003, and separated instead of indexed
  // it is 0x10303003.
  Y_CHECK_ARG_NULL(pValue);
  *pValue = static_cast<YUInt32>(sampleType) | static_cast<YUInt32>(extraChannel) << 8 |
            static_cast<YUInt32>(channelCount) << 12 | static_cast<YUInt32>(channelFormat) << 16 |
            Log2(bitsPerChannel) << 20 | (bitsPerIndex == 0 ? 0u : Log2(bitsPerIndex) + 1) << 24 |
            (separated ? 1u : 0u) << 28;
  return Y_OK;
}

// Adds the rules that tie the channel layout to the pixel type. The general rules run first and
// store the code, so a failure of a later rule leaves *pValue written: callers must go by the
// result alone.
extern "C" YResult YPixelFormatMake(YPixelType pixelType, YExtraChannel extraChannel, YInt32 channelCount,
                                    YChannelFormat channelFormat, YInt32 bitsPerChannel, YInt32 bitsPerIndex,
                                    YBoolean separated, YPixelFormat* pValue) noexcept {
  if (!YPixelTypeIsValid(pixelType)) {
    return Y_REPORT_INVALID_ENUM(pixelType);
  }
  Y_CHECK(YSampleFormatMake(pixelType, extraChannel, channelCount, channelFormat, bitsPerChannel, bitsPerIndex,
                            separated, pValue));
  if (bitsPerIndex != 0 && !YPixelTypeIsIndexable(pixelType)) {
    return ycore::ReportInvalidArgument(u"The specified pixelType can not be indexed", nullptr);
  }
  if (pixelType == yptUndefined && extraChannel != yecNone) {
    return ycore::ReportInvalidArgument(u"Undefined pixelType can not have extraChannel", nullptr);
  }
  // The colour channels are what remains without the extra one. Rgb therefore needs channelCount
  // 3, or 4 with an extra channel, and Grayscale needs 1, or 2 with an extra channel.
  const YInt32 colours = channelCount - (extraChannel != yecNone ? 1 : 0);
  if (pixelType == yptGrayscale && colours != 1) {
    return ycore::ReportInvalidArgument(u"Grayscale pixelType with non-extra channelCount different from one", nullptr);
  }
  if (pixelType == yptRgb && colours != 3) {
    return ycore::ReportInvalidArgument(u"Rgb pixelType with non-extra channelCount different from three", nullptr);
  }
  return Y_OK;
}

extern "C" YBoolean YSampleFormatIsValid(YSampleFormat value) noexcept {
  return ymedia::IsValidSampleFormat(value) ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YPixelFormatIsValid(YPixelFormat value) noexcept {
  return ymedia::IsValidPixelFormat(value) ? Y_TRUE : Y_FALSE;
}

extern "C" YBoolean YPixelTypeIsValid(YPixelType value) noexcept {
  return ymedia::IsValidPixelType(value) ? Y_TRUE : Y_FALSE;
}

// This decides which pixel types YPixelFormatMake accepts together with a non-zero bitsPerIndex.
extern "C" YBoolean YPixelTypeIsIndexable(YPixelType value) noexcept { return value == yptRgb ? Y_TRUE : Y_FALSE; }

// The unsigned comparison also rejects negative values. The marks table in YSampleFormatToString
// has one entry for each of the values 0 to 2 and must grow with this limit.
extern "C" YBoolean YExtraChannelIsValid(YExtraChannel value) noexcept {
  return static_cast<YUInt32>(value) <= 2 ? Y_TRUE : Y_FALSE;
}

// The same unsigned test as for the extra channel; the accepted values 0 to 2 are also the indices
// of the format letters in YSampleFormatToString.
extern "C" YBoolean YChannelFormatIsValid(YChannelFormat value) noexcept {
  return static_cast<YUInt32>(value) <= 2 ? Y_TRUE : Y_FALSE;
}

// ---- Field getters ----------------------------------------------------------------------

extern "C" YInt32 YSampleFormatGetSampleType(YSampleFormat value) noexcept { return ymedia::SampleType(value); }

// The pixel type is read from the sample-type field, where YPixelFormatMake put it. The code is
// not validated, so the result can be a value outside the enumeration.
extern "C" YPixelType YPixelFormatGetPixelType(YPixelFormat value) noexcept {
  return static_cast<YPixelType>(ymedia::SampleType(value));
}

extern "C" YExtraChannel YSampleFormatGetExtraChannel(YSampleFormat value) noexcept {
  return static_cast<YExtraChannel>(ymedia::ExtraChannel(value));
}

extern "C" YInt32 YSampleFormatGetChannelCount(YSampleFormat value) noexcept { return ymedia::ChannelCount(value); }

extern "C" YChannelFormat YSampleFormatGetChannelFormat(YSampleFormat value) noexcept {
  return static_cast<YChannelFormat>(ymedia::ChannelFormat(value));
}

extern "C" YInt32 YSampleFormatGetBitsPerChannel(YSampleFormat value) noexcept {
  return ymedia::BitsPerChannel(value);
}

extern "C" YBoolean YSampleFormatIsIndexed(YSampleFormat value) noexcept {
  return ymedia::IsIndexed(value) ? Y_TRUE : Y_FALSE;
}

extern "C" YInt32 YSampleFormatGetBitsPerIndex(YSampleFormat value) noexcept { return ymedia::BitsPerIndex(value); }

extern "C" YInt32 YSampleFormatGetMaxPaletteLength(YSampleFormat value) noexcept {
  return ymedia::MaxPaletteLength(value);
}

extern "C" YBoolean YSampleFormatIsSeparated(YSampleFormat value) noexcept {
  return ymedia::IsSeparated(value) ? Y_TRUE : Y_FALSE;
}

extern "C" YInt32 YSampleFormatGetPlaneCount(YSampleFormat value) noexcept { return ymedia::PlaneCount(value); }

extern "C" YInt32 YSampleFormatGetChannelSize(YSampleFormat value) noexcept { return ymedia::ChannelSize(value); }

extern "C" YInt32 YSampleFormatGetValueSize(YSampleFormat value) noexcept { return ymedia::ValueSize(value); }

extern "C" YInt32 YSampleFormatGetBitsPerValue(YSampleFormat value) noexcept { return ymedia::BitsPerValue(value); }

extern "C" YInt32 YSampleFormatGetBitsPerPaletteEntry(YSampleFormat value) noexcept {
  return ymedia::BitsPerPaletteEntry(value);
}

extern "C" YInt32 YSampleFormatGetPaletteEntrySize(YSampleFormat value) noexcept {
  return ymedia::PaletteEntrySize(value);
}

// YSampleFormatGetStride is based on this same count, which for a separated code covers one plane
// only.
extern "C" YInt32 YPixelFormatGetBitsPerPixel(YPixelFormat value) noexcept { return ymedia::BitsPerPixel(value); }

extern "C" YInt32 YPixelFormatGetPixelSize(YPixelFormat value) noexcept { return ymedia::PixelSize(value); }

// ---- Derived codes ------------------------------------------------------------------------
//
// Each rebuilds the code from its fields through the make function, so the
// result obeys the sample-format rules and reports their errors.

extern "C" YResult YSampleFormatGetIndexedFormat(YSampleFormat value, YInt32 bitsPerIndex,
                                                 YSampleFormat* pValue) noexcept {
  Fields fields = FieldsOf(value);
  // The width is checked by Make. Passing 0 is allowed and gives the same code as
  // YSampleFormatGetPaletteFormat.
  fields.bitsPerIndex = bitsPerIndex;
  // Make refuses a code that is both separated and indexed, so a separated source would fail
  // without this.
  fields.separated = false;
  return Make(fields, pValue);
}

extern "C" YResult YSampleFormatGetPaletteFormat(YSampleFormat value, YSampleFormat* pValue) noexcept {
  Fields fields = FieldsOf(value);
  // What stays is the layout of one palette entry: 0x04303003 becomes 0x00303003. A code that is
  // neither indexed nor separated comes back unchanged.
  fields.bitsPerIndex = 0;
  fields.separated = false;
  return Make(fields, pValue);
}

extern "C" YResult YSampleFormatGetSeparatedFormat(YSampleFormat value, YSampleFormat* pValue) noexcept {
  Fields fields = FieldsOf(value);
  // An indexed or single-channel code cannot be separated. The flag stays clear for those, so the
  // call succeeds with a code that is not separated instead of running into the errors of Make.
  fields.separated = !ymedia::IsIndexed(value) && fields.channelCount > 1;
  return Make(fields, pValue);
}

extern "C" YResult YSampleFormatGetInterleavedFormat(YSampleFormat value, YSampleFormat* pValue) noexcept {
  Fields fields = FieldsOf(value);
  // Only the flag changes. An indexed code keeps its index width, unlike in the palette form.
  fields.separated = false;
  return Make(fields, pValue);
}

// The channel count follows the extra channel: one more when a code without
// one gets one, one less when it is set to None.
extern "C" YResult YSampleFormatReplaceExtraChannel(YSampleFormat value, YExtraChannel extraChannel,
                                                    YSampleFormat* pValue) noexcept {
  Fields fields = FieldsOf(value);
  const bool had = fields.extraChannel != yecNone;
  const bool has = extraChannel != yecNone;
  // Replacing one extra channel by another meets neither condition, so the count stays. An invalid
  // extraChannel counts as present here, and Make then reports it. A code that already has 15
  // channels goes to 16 and is refused.
  if (!had && has) ++fields.channelCount;
  // A separated code of two channels would fall to one here and keep its flag, which Make reports
  // as an error.
  if (had && !has) --fields.channelCount;
  fields.extraChannel = extraChannel;
  return Make(fields, pValue);
}

extern "C" YResult YPixelFormatGetIndexedFormat(YPixelFormat pixelFormat, YInt32 bitsPerIndex,
                                                YPixelFormat* pValue) noexcept {
  // The code must be a valid pixel format before it is taken apart. The sample-format function
  // behind this one does not test its source, and it checks the result by the sample-format rules
  // only.
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatGetIndexedFormat(pixelFormat, bitsPerIndex, pValue);
}

extern "C" YResult YPixelFormatGetPaletteFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) noexcept {
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatGetPaletteFormat(pixelFormat, pValue);
}

extern "C" YResult YPixelFormatGetSeparatedFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) noexcept {
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatGetSeparatedFormat(pixelFormat, pValue);
}

extern "C" YResult YPixelFormatGetInterleavedFormat(YPixelFormat pixelFormat, YPixelFormat* pValue) noexcept {
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatGetInterleavedFormat(pixelFormat, pValue);
}

extern "C" YResult YPixelFormatReplaceExtraChannel(YPixelFormat pixelFormat, YExtraChannel extraChannel,
                                                   YPixelFormat* pValue) noexcept {
  // Validity is tested before the channel count is adjusted, so the count that goes up or down is
  // one that matched the pixel type.
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatReplaceExtraChannel(pixelFormat, extraChannel, pValue);
}

// ---- Sizes ----------------------------------------------------------------------------------

// Every stride and palette size comes through here.  The bit count is taken
// as a 64-bit unsigned number, so a negative one can only overflow.
extern "C" YResult YSampleFormatGetStrideForBits(YInt32 bitsPerSample, YSizeType width, YSizeType alignment,
                                                 YSizeType* pValue) noexcept {
  // Zero bits and zero alignment are refused before pValue is looked at, so with several bad
  // arguments the first of these tests decides which error is reported.
  if (bitsPerSample == 0) return ycore::ReportInvalidArgument(u"bitsPerSample is zero", u"bitsPerSample");
  if (alignment == 0) return ycore::ReportInvalidArgument(u"alignment is zero", u"alignment");
  Y_CHECK_ARG_NULL(pValue);
  YUInt64 stride = 0;
  // The step through YInt64 extends the sign before the value becomes unsigned, so -1 turns into
  // the largest 64-bit number. The result goes into a local first, which leaves *pValue untouched
  // on overflow.
  if (!ymedia::StrideForBits(static_cast<YUInt64>(static_cast<YInt64>(bitsPerSample)), width, alignment, &stride)) {
    return ycore::ReportOverflow();
  }
  *pValue = stride;
  return Y_OK;
}

extern "C" YResult YPixelFormatGetStrideForBits(YInt32 bitsPerPixel, YUInt32 width, YSizeType alignment,
                                                YSizeType* pValue) noexcept {
  return YSampleFormatGetStrideForBits(bitsPerPixel, width, alignment, pValue);
}

// For a separated code the stride of one plane.
extern "C" YResult YSampleFormatGetStride(YSampleFormat value, YSizeType width, YSizeType alignment,
                                          YSizeType* pValue) noexcept {
  // The code is not validated here; YPixelFormatGetStride does that before it calls.
  return YSampleFormatGetStrideForBits(ymedia::BitsPerPixel(value), width, alignment, pValue);
}

extern "C" YResult YPixelFormatGetStride(YPixelFormat pixelFormat, YUInt32 width, YSizeType alignment,
                                         YSizeType* pValue) noexcept {
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatGetStride(pixelFormat, width, alignment, pValue);
}

// The length is not compared with the maximum palette length here.
extern "C" YResult YSampleFormatGetPaletteSize(YSampleFormat value, YInt32 paletteLength,
                                               YSizeType* pValue) noexcept {
  // Tested before the cast to YSizeType below, which would turn a negative length into a huge one.
  if (paletteLength < 0) return ycore::ReportOutOfRange(u"length is less than zero", u"length");
  Y_CHECK_ARG_NULL(pValue);
  // A palette is measured like a row with one entry per sample. Alignment 1 asks for no padding
  // beyond whole bytes.
  if (ymedia::IsIndexed(value)) {
    return YSampleFormatGetStrideForBits(ymedia::BitsPerPaletteEntry(value), static_cast<YSizeType>(paletteLength),
                                         1, pValue);
  }
  // A format without indices has no palette, so the one length it accepts is 0, which gives size
  // 0.
  if (paletteLength != 0) return ycore::ReportInvalidArgument(u"length is not zero", nullptr);
  *pValue = 0;
  return Y_OK;
}

extern "C" YResult YPixelFormatGetPaletteSize(YPixelFormat pixelFormat, YInt32 paletteLength,
                                              YSizeType* pValue) noexcept {
  Y_CHECK_ARG_VALID(ymedia::IsValidPixelFormat(pixelFormat), pixelFormat);
  return YSampleFormatGetPaletteSize(pixelFormat, paletteLength, pValue);
}

extern "C" YResult YSampleFormatGetChannelType(YSampleFormat sampleFormat, HYType* phType) noexcept {
  Y_CHECK_ARG_ELEMENT_VALID(ymedia::IsValidSampleFormat(sampleFormat), sampleFormat);
  Y_CHECK_ARG_NULL(phType);
  *phType = nullptr;
  // The lookup yields a function that delivers the type, not the type itself. When there is none
  // for this channel layout the call fails and *phType stays null.
  YTypeOfProc pTypeOf = ymedia::ChannelTypeOf(sampleFormat);
  if (pTypeOf == nullptr) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
  return pTypeOf(phType);
}

// ---- Text -----------------------------------------------------------------------------------

// "Undefined" for 0, "0x" and eight upper-case hexadecimal digits without a
// name, else name (or channel count and "Channel"), extra-channel mark, bits
// per channel, channel-format letter and the index part.  The separated bit
// has no mark.
extern "C" YResult YSampleFormatToString(YSampleFormat value, HYString hName, HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // Tested before the name, so code 0 reads "Undefined" whether or not a name was given.
  if (value == 0) return YStringCreateW(u"Undefined", -1, phValue);
  if (YStringIsNullOrEmpty(hName)) return ycore::SlotResult(YStringFormatW(phValue, u"0x{UI:H8}", value));
  static constexpr const YWChar* kExtraMarks[] = {u"", u"A", u"PA"};
  const YInt32 extra = ymedia::ExtraChannel(value);
  // The code need not be valid here, and its four-bit field can hold more than the table has
  // entries. The test keeps the index within the table and shows "?" for the rest; the channel
  // format below is handled in the same way.
  const YWChar* szExtra = extra <= 2 ? kExtraMarks[extra] : u"?";
  static constexpr YWChar kFormatLetters[] = {u'U', u'S', u'F'};
  const YInt32 format = ymedia::ChannelFormat(value);
  const int letter = format <= 2 ? kFormatLetters[format] : u'?';
  // szIndexBits can point into this array, so it must stay in scope until the text has been
  // formatted.
  YWChar digits[12];
  const bool indexed = ymedia::IsIndexed(value);
  const YWChar* szIndexed = indexed ? u"Indexed" : u"";
  const YWChar* szIndexBits = indexed ? Decimal(ymedia::BitsPerIndex(value), digits) : u"";
  YResult result;
  // Sample type 0 has no name to print, so the channel count stands in; hName then only had to be
  // non-empty to get past the hexadecimal form. With the name "Rgb", 0x04303003 gives
  // "Rgb8UIndexed8" and 0x00304103 gives "RgbA8U", while 0x00303000 gives "3Channel8U".
  if (ymedia::SampleType(value) != 0) {
    result = YStringFormatW(phValue, u"{YS}{S}{I}{C}{S}{S}", hName, szExtra, ymedia::BitsPerChannel(value), letter,
                            szIndexed, szIndexBits);
  } else {
    result = YStringFormatW(phValue, u"{I}Channel{S}{I}{C}{S}{S}", ymedia::ChannelCount(value), szExtra,
                            ymedia::BitsPerChannel(value), letter, szIndexed, szIndexBits);
  }
  // Callers get either a finished string or null, whatever the formatting call had stored before
  // it failed.
  if (Y_FAILED(result)) *phValue = nullptr;
  return ycore::SlotResult(result);
}

// The pixel type names the text; an invalid pixel format gets no name and
// prints in the hexadecimal form.  hFormat is not used.
extern "C" YResult YPixelFormatToString(YPixelFormat pixelFormat, HYString hFormat, HYString* phValue) noexcept {
  (void)hFormat;
  // Stays null for an invalid code, and that missing name is what selects the hexadecimal form in
  // YSampleFormatToString.
  const YWChar* szName = nullptr;
  if (ymedia::IsValidPixelFormat(pixelFormat)) {
    switch (ymedia::SampleType(pixelFormat)) {
      case yptGrayscale: szName = u"Grayscale"; break;
      case yptRgb: szName = u"Rgb"; break;
      // A valid code of another pixel type still needs a non-empty name, or it would print as
      // hexadecimal. With sample type 0 the "?" itself does not appear, since the channel count is
      // printed in its place.
      default: szName = u"?"; break;
    }
  }
  return ycore::WithWrappedText(szName, [&](HYString hName) { return YSampleFormatToString(pixelFormat, hName, phValue); });
}

// Wraps the narrow text as a string handle for the duration of the call. The format has no effect
// on the output, as YPixelFormatToString ignores it.
extern "C" YResult YPixelFormatToStringA(YPixelFormat pixelFormat, const YAChar* szFormat,
                                         HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat,
                                [&](HYString hFormat) { return YPixelFormatToString(pixelFormat, hFormat, phValue); });
}

extern "C" YResult YPixelFormatToStringW(YPixelFormat pixelFormat, const YWChar* szFormat,
                                         HYString* phValue) noexcept {
  return ycore::WithWrappedText(szFormat,
                                [&](HYString hFormat) { return YPixelFormatToString(pixelFormat, hFormat, phValue); });
}

extern "C" YResult YPixelFormatValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                             HYString* phString) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  // The value arrives as untyped bytes, so its size is the only check that it can be a pixel
  // format at all. An invalid code is no error: it is printed in hexadecimal.
  if (valueSize != sizeof(YPixelFormat)) {
    return Y_REPORT_INVALID_ARG(valueSize);
  }
  YPixelFormat code = 0;
  // Copying the bytes puts no demand on the alignment of pValue, which a read through a cast
  // pointer would.
  std::memcpy(&code, pValue, sizeof code);
  return YPixelFormatToString(code, hFormat, phString);
}

// The hash of a pixel format is the code itself.
extern "C" YResult YPixelFormatGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  if (valueSize != sizeof(YPixelFormat)) {
    return Y_REPORT_INVALID_ARG(valueSize);
  }
  Y_CHECK_ARG_NULL(pResult);
  YPixelFormat code = 0;
  // The fields of a code end at bit 28, so the signed hash of a code built by the make functions
  // is not negative, and different codes have different hashes.
  std::memcpy(&code, pValue, sizeof code);
  *pResult = static_cast<YInt32>(code);
  return Y_OK;
}
