// The NIST IHead format's coding: a 296-byte ASCII header (the 8-character
// header length "288" and the 288-byte IHead record) and then the pixel data,
// uncompressed or as one lossless block.  Its info type with every header
// field as a property, the compression enumeration, and the reader and writer
// that the descriptor of ihead_format.cpp names.
//
// The reader takes the header through the kit's cursor and proves that the
// pixel data are in the stream before it allocates anything for them.
#include "media/formats/formats_private.h"

#include "media/formats.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace {

using ymedia::ImageInfo;
using ymedia::ImageInfoTypeRecord;
using ymedia::ImageReader;
using ymedia::ImageReaderTypeRecord;
using ymedia::ImageWriter;
using ymedia::ImageWriterTypeRecord;

// This length leaves out the 8-character field that states it: 8 + 288 = 296, the kFileHeaderSize
// that is read in one piece.
constexpr YUInt32 kHeaderLength = 288;      // the IHead record
constexpr YSizeType kFileHeaderSize = 296;  // the length field and the record
constexpr YInt32 kMaxTextLength = 80;       // the longest text field
// Bounds what the writer puts in a number field, and so the image dimensions and the density. The
// reader also accepts eight digits with no NUL, so a value read can be larger.
constexpr YUInt32 kMaxNumber = 9999999;     // seven digits and a NUL

// ---- I|HeadCompression ------------------------------------------------------------------

constexpr YEnumConstant kCompressionValues[] = {
    {u"Uncompressed", ihcUncompressed},    // 0
    {u"CCITT_Group_3", ihcCCITT_Group_3},  // 1
    {u"CCITT_Group_4", ihcCCITT_Group_4},  // 2
    {u"RunLength", ihcRunLength},          // 5
    {u"JpegLossless", ihcJpegLossless},    // 6
    {u"Wsq", ihcWsq},                      // 7
};
static_assert(std::size(kCompressionValues) == 6, "6 compression codes");

// The codes have gaps: 3 and 4 have no name here. A file may still hold such a number, which the
// info keeps as read until YIHeadCheck refuses it.
constexpr YEnumTypeRecord kCompressionRecord =
    ycore::Int32EnumRecord(YMediaModuleOf, ycore::Visibility::Public, u"I|HeadCompression", u"IHC", Y_FALSE,
                           kCompressionValues);

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YIHeadCompression, kCompressionRecord);

namespace {

// ---- I|Head_Info ----------------------------------------------------------------------------

struct IHeadInfo {
  // Must stay the first member: IHeadInfoOfUnchecked casts the object handle straight to this
  // struct, and the type record gives sizeof(ImageInfo) as the size of the base part.
  ImageInfo base;
  YUInt32 HeaderSize;
  HYString Id;
  HYString DateCreated;
  // Width and Height are filled from a header being read. When writing, WriteHeader takes the
  // dimensions from the image and ignores these two.
  YUInt32 Width;
  YUInt32 Height;
  YUInt32 Depth;
  // One number for both directions: the reader gives it to the image as horizontal and vertical
  // resolution. The writer derives the field from the image's horizontal resolution, not from
  // here.
  YUInt32 Density;
  YInt32 Compression;  // the header's number, which need not be a YIHeadCompression value
  // The size in bytes of the lossless block after the header. It comes from the file, so ReadImage
  // compares it with the stream before a buffer of that size is made.
  YUInt32 CompressedDataLength;
  // In bits, as in the header; the row size calculation divides it by 8, so 32 means rows aligned
  // to 4 bytes.
  YUInt32 Alignment;
  YUInt32 UnitSize;
  YBoolean IsReverseBitOrder;
  YByteOrder ByteOrder;
  YUInt32 PixelOffset;
  // An empty header field gives the highest value of the depth, such as 255 for 8 bits.
  YUInt32 WhitePixel;
  YBoolean IsSigned;
  YBoolean IsColumnMajor;
  YBoolean IsBottomToTop;
  YBoolean IsRightToLeft;
  HYString Parent;
  YUInt32 ParentX;
  YUInt32 ParentY;
};

// A bare cast without a kind check: the caller must already know that the handle is a YIHeadInfo.
IHeadInfo* IHeadInfoOfUnchecked(HYObject hInfo) { return reinterpret_cast<IHeadInfo*>(hInfo); }

// The text handles are released by the type system's property disposal.
YMemberInfo kIHeadInfoMembers[] = {
    Y_FIELD_MEMBER(IHeadInfo, HeaderSize).Public().ReadOnly(),                               // 1
    Y_FIELD_MEMBER(IHeadInfo, Id).Public(),                                                  // 2
    Y_FIELD_MEMBER(IHeadInfo, DateCreated).Public(),                                         // 3
    Y_FIELD_MEMBER(IHeadInfo, Width).Public().ReadOnly(),                                    // 4
    Y_FIELD_MEMBER(IHeadInfo, Height).Public().ReadOnly(),                                   // 5
    Y_FIELD_MEMBER(IHeadInfo, Depth).Public().ReadOnly(),                                    // 6
    Y_FIELD_MEMBER(IHeadInfo, Density).Public().ReadOnly(),                                  // 7
    Y_FIELD_MEMBER_OF(IHeadInfo, Compression, YIHeadCompressionTypeOf).Public().ReadOnly(),  // 8
    Y_FIELD_MEMBER(IHeadInfo, CompressedDataLength).Public().ReadOnly(),                     // 9
    Y_FIELD_MEMBER(IHeadInfo, Alignment).Public().ReadOnly(),                                // 10
    Y_FIELD_MEMBER(IHeadInfo, UnitSize).Public().ReadOnly(),                                 // 11
    Y_BOOLEAN_FIELD_MEMBER(IHeadInfo, IsReverseBitOrder).Public().ReadOnly(),                // 12
    Y_FIELD_MEMBER_OF(IHeadInfo, ByteOrder, YByteOrderTypeOf).Public().ReadOnly(),           // 13
    Y_FIELD_MEMBER(IHeadInfo, PixelOffset).Public().ReadOnly(),                              // 14
    Y_FIELD_MEMBER(IHeadInfo, WhitePixel).Public().ReadOnly(),                               // 15
    Y_BOOLEAN_FIELD_MEMBER(IHeadInfo, IsSigned).Public().ReadOnly(),                         // 16
    Y_BOOLEAN_FIELD_MEMBER(IHeadInfo, IsColumnMajor).Public().ReadOnly(),                    // 17
    Y_BOOLEAN_FIELD_MEMBER(IHeadInfo, IsBottomToTop).Public().ReadOnly(),                    // 18
    Y_BOOLEAN_FIELD_MEMBER(IHeadInfo, IsRightToLeft).Public().ReadOnly(),                    // 19
    Y_FIELD_MEMBER(IHeadInfo, Parent).Public(),                                              // 20
    Y_FIELD_MEMBER(IHeadInfo, ParentX).Public(),                                             // 21
    Y_FIELD_MEMBER(IHeadInfo, ParentY).Public(),                                             // 22
};
// Id, DateCreated, Parent, ParentX and ParentY can be set by callers. The other properties are
// read-only, since they come from a header, the initial values or the preparation for an image.
static_assert(std::size(kIHeadInfoMembers) == 22, "22 I|Head_Info properties");

// Alignment and UnitSize start with the values that ReadHeader uses for empty fields, and
// HeaderSize with the one length YIHeadCheck accepts. Depth is left to YIHeadInfoPrepareForImage
// or to a header.
YResult YIHeadInfoInit(HYObject hInfo) {
  IHeadInfo* pInfo = IHeadInfoOfUnchecked(hInfo);
  pInfo->HeaderSize = kHeaderLength;
  pInfo->Alignment = 8;
  pInfo->UnitSize = 8;
  return Y_OK;
}

YResult YIHeadInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hInfo);
  // The info is passed as NULL on purpose: its depth is only set below, so checking it now could
  // refuse an info that is about to become valid. Only the image's rules are tested.
  Y_CHECK(YIHeadCheck(nullptr, hImage, flags, 0, nullptr, nullptr, nullptr));
  IHeadInfo* pInfo = IHeadInfoOfUnchecked(hInfo);
  // Whatever the image's own pixel format, it is stored as 8-bit grayscale; YIHeadWriterWrite
  // converts each row to the format this depth describes. The white value 255 is 2^8 - 1 and must
  // change along with the depth.
  pInfo->Depth = 8;
  pInfo->WhitePixel = 255;
  return Y_OK;
}

constexpr ImageInfoTypeRecord kInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"I|Head_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ImageInfo),
            .instanceSize = sizeof(IHeadInfo),
            .members = kIHeadInfoMembers,
            .instanceInit = YIHeadInfoInit,
            .isCloneable = Y_TRUE,
        }),
    },
    .PrepareForImage = YIHeadInfoPrepareForImage,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YIHeadInfo, kInfoRecord);

// ---- Checks and row parameters -----------------------------------------------------------------

namespace {

// The row size for width, a row buffer of that size and the pixel format
// the info describes, each on request.
YResult YIHeadInfoGetRowParams(const IHeadInfo* pInfo, YUInt32 width, YSizeType* pRowSize, void** ppRowBuffer,
                               YPixelFormat* pPixelFormat) {
  // Cleared before anything can fail, so that a caller can look at the pointer after an error and
  // free only what was allocated.
  if (ppRowBuffer != nullptr) *ppRowBuffer = nullptr;
  // A buffer cannot be had without its size: the allocation below reads the size back through
  // pRowSize.
  if (ppRowBuffer != nullptr) Y_CHECK_ARG_NULL(pRowSize);
  if (pRowSize != nullptr) {
    // Alignment is in bits and the stride function is given bytes: 8 becomes 1 and 32 becomes 4.
    // YIHeadCheck refuses values that 8 does not divide, so no remainder is lost.
    Y_CHECK(YPixelFormatGetStrideForBits(static_cast<YInt32>(pInfo->Depth), width, pInfo->Alignment / 8, pRowSize));
  }
  // An empty row still asks for one byte, so the allocation is never made with size zero.
  if (ppRowBuffer != nullptr) Y_CHECK(YMemoryAllocate(*pRowSize > 0 ? *pRowSize : 1, ppRowBuffer));
  if (pPixelFormat != nullptr) {
    // One grayscale channel of Depth bits; IsSigned only selects how the sample bits are
    // interpreted.
    YResult result = YPixelFormatMake(yptGrayscale, yecNone, 1, pInfo->IsSigned ? ycfSignedInteger : ycfUnsignedInteger,
                                      static_cast<YInt32>(pInfo->Depth), 0, Y_FALSE, pPixelFormat);
    // The format is the last step, so the row buffer may already exist. It is released here
    // because a caller that gets an error does not expect to own it.
    if (Y_FAILED(result) && ppRowBuffer != nullptr) {
      YMemoryFree(*ppRowBuffer);
      *ppRowBuffer = nullptr;
    }
    return result;
  }
  return Y_OK;
}

}  // namespace

// The rules shared by reading, writing and preparing an info. Either object may be NULL, and its
// rules are then skipped. The three outputs are filled only when an info is given; with a NULL
// hInfo they stay untouched, so callers must initialise them.
extern "C" YResult YIHeadCheck(HYObject hInfo, HYObject hImage, YUInt32, YUInt32 width, YSizeType* pRowSize,
                               void** ppRowBuffer, YPixelFormat* pPixelFormat) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YIHeadInfo);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hInfo != nullptr) {
    const IHeadInfo* pInfo = IHeadInfoOfUnchecked(hInfo);
    // ReadHeader stores the length without judging it, so a wrong one is first refused here.
    if (pInfo->HeaderSize != kHeaderLength) {
      return ycore::FileFormat(u"IHead file header size is invalid");
    }
    const YUInt32 depth = pInfo->Depth;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
      return ycore::ReportNotSupported(u"Not supported depth in IHead file");
    // The absence of an image stands for reading. Compression 6 therefore passes with a NULL
    // hImage and is refused with an image, because the writer only produces uncompressed rows; 5
    // is refused in both cases.
    if (!(pInfo->Compression == ihcUncompressed || (pInfo->Compression == ihcJpegLossless && hImage == nullptr))) {
      return ycore::ReportNotSupported(u"Not supported compression in IHead file");
    }
    if (pInfo->Alignment % 8 != 0)
      return ycore::ReportNotSupported(u"Bit-level alignment is not supported in IHead file");
    // Multiples of 8 such as 16 or 32 remain valid for uncompressed data, where rows are read one
    // by one. A lossless block is decoded as packed samples and has no row padding to skip.
    if (pInfo->Alignment != 8 && pInfo->Compression != ihcUncompressed) {
      return ycore::ReportNotSupported(u"Non-byte alignment is not supported for compressed images in IHead file");
    }
    if (pInfo->UnitSize != 8)
      return ycore::ReportNotSupported(u"Units other than byte are not supported in IHead file");
    // The reader and writer move whole bytes row by row, top to bottom and left to right. The
    // layouts refused from here on would need bits, columns or rows to be rearranged, which
    // neither does.
    if (pInfo->IsReverseBitOrder)
      return ycore::ReportNotSupported(u"Reverse byte order is not supported in IHead file");
    if (pInfo->IsColumnMajor) return ycore::ReportNotSupported(u"Column-major order is not supported in IHead file");
    if (pInfo->IsBottomToTop) return ycore::ReportNotSupported(u"Bottom-to-top order is not supported in IHead file");
    if (pInfo->IsRightToLeft) return ycore::ReportNotSupported(u"Right-to-left order is not supported in IHead file");
    // Comes after the rules above, so depth and alignment are known to be usable and no buffer is
    // allocated for an info that is refused.
    Y_CHECK(YIHeadInfoGetRowParams(pInfo, width, pRowSize, ppRowBuffer, pPixelFormat));
  }
  if (hImage != nullptr) {
    YResult result = Y_OK;
    if (ymedia::SampleType(ymedia::ImageFormatOf(hImage)) == yptUndefined) {
      result = ycore::ReportNotSupported(u"IHead format does not support images with undefined pixel type");
    } else if (ymedia::ImageWidth(hImage) > kMaxNumber || ymedia::ImageHeight(hImage) > kMaxNumber) {
      // Width and height go into number fields of at most seven digits. Without this test an image
      // 10000000 pixels wide would fail only in YIHeadWriteNumber, after part of the header had
      // been written.
      result = ycore::ReportNotSupported(u"IHead format does not support images with dimensions greater than 9999999");
    }
    // The info part above may have succeeded and allocated the row buffer before the image was
    // refused, so it has to be given back here.
    if (Y_FAILED(result) && ppRowBuffer != nullptr && *ppRowBuffer != nullptr) {
      YMemoryFree(*ppRowBuffer);
      *ppRowBuffer = nullptr;
    }
    return result;
  }
  return Y_OK;
}

// ---- Header fields -------------------------------------------------------------------------

namespace {

using ycore::FileFormat;

// A number field: 8 characters, the number before the first NUL; an empty
// field is the default for an optional field and an error for a required one.
YResult YIHeadReadNumber(ycore::ByteCursor* pCursor, YUInt32* pValue, bool required, YUInt32 defaultValue) {
  char field[8];
  // The 8 characters are consumed even if the caller wants no value or the field is empty, which
  // keeps the cursor on the next field.
  Y_CHECK(pCursor->ReadBlock(field, sizeof field));
  if (pValue == nullptr) return Y_OK;
  // Empty means that the first character is NUL. A field of blanks is not empty and goes to the
  // parser.
  if (field[0] == 0) {
    if (required) return FileFormat(u"No short value found in IHead file");
    *pValue = defaultValue;
    return Y_OK;
  }
  // Eight digits may fill the field and leave no room for a NUL, so the search is bounded by the
  // field size. "288" followed by NULs gives 3.
  const YInt32 length = static_cast<YInt32>(strnlen(field, sizeof field));
  YBoolean parsed = Y_FALSE;
  YUInt32 value = 0;
  Y_CHECK(YUInt32ParseExCharsA(field, length, nullptr, Y_TRUE, &value, &parsed));
  // The call can succeed and still find no number; that case is reported as a format error of the
  // file.
  if (!parsed) return FileFormat(u"Invalid short value in IHead file");
  *pValue = value;
  return Y_OK;
}

// The default of 0 is never stored, because an empty required field ends in an error.
YResult YIHeadReadRequiredNumber(ycore::ByteCursor* pCursor, YUInt32* pValue) {
  return YIHeadReadNumber(pCursor, pValue, true, 0);
}

YResult YIHeadReadOptionalNumber(ycore::ByteCursor* pCursor, YUInt32* pValue, YUInt32 defaultValue) {
  return YIHeadReadNumber(pCursor, pValue, false, defaultValue);
}

// A text field of length characters: the text before the first NUL, decoded
// as ASCII.  A NULL phValue skips it.
YResult YIHeadReadText(ycore::ByteCursor* pCursor, YInt32 length, HYString* phValue) {
  if (phValue == nullptr && length > kMaxTextLength) {
    return ycore::ReportOutOfRange(u"length is greater then maximal IHead buffer size", nullptr);
  }
  const YUInt8* pChars = nullptr;
  Y_CHECK(pCursor->View(static_cast<YSizeType>(length), &pChars));
  if (phValue == nullptr) return Y_OK;
  // A text that fills its field has no terminating NUL, so the scan must stop at length and not
  // run into the next field.
  const YSizeType used = strnlen(reinterpret_cast<const char*>(pChars), static_cast<YSizeType>(length));
  HYString hValue = nullptr;
  Y_CHECK(YEncodingDecodeToString(yeAscii, pChars, used, &hValue));
  // The old string is released only after the new one has been decoded: a failed decode leaves the
  // info with its previous text, and reading into an info that already has one does not leak it.
  YStringUnref(*phValue);
  *phValue = hValue;
  return Y_OK;
}

YResult YIHeadReadFlag(ycore::ByteCursor* pCursor, YBoolean* pValue) {
  YUInt8 c = 0;
  Y_CHECK(pCursor->ReadUInt8(&c));
  // The flag is one ASCII character, not a binary value. A NUL counts as an unset flag and reads
  // as false; a byte with the value 1 is an error.
  if (c != 0 && c != '0' && c != '1') return FileFormat(u"Invalid boolean value in IHead file");
  if (pValue != nullptr) *pValue = c == '1' ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// The header fields in file order into the info; the first failure ends it.
YResult ReadHeader(ycore::ByteCursor* pCursor, IHeadInfo* pInfo) {
  // Fields are found by position alone, so the order and widths here must not change: 13 numbers
  // of 8 characters, texts of 80, 26 and 80, and 6 flags make 104 + 186 + 6 = 296. WriteHeader
  // writes the same sequence.
  Y_CHECK(YIHeadReadRequiredNumber(pCursor, &pInfo->HeaderSize));
  Y_CHECK(YIHeadReadText(pCursor, kMaxTextLength, &pInfo->Id));
  Y_CHECK(YIHeadReadText(pCursor, 26, &pInfo->DateCreated));
  Y_CHECK(YIHeadReadRequiredNumber(pCursor, &pInfo->Width));
  Y_CHECK(YIHeadReadRequiredNumber(pCursor, &pInfo->Height));
  Y_CHECK(YIHeadReadRequiredNumber(pCursor, &pInfo->Depth));
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->Density, 0));
  // Eight digits at most: the number fits and stays as read until the check.
  YUInt32 compression = 0;
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &compression, 0));
  pInfo->Compression = static_cast<YInt32>(compression);
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->CompressedDataLength, 0));
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->Alignment, 8));
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->UnitSize, 8));
  Y_CHECK(YIHeadReadFlag(pCursor, &pInfo->IsReverseBitOrder));
  YBoolean bigEndian = Y_FALSE;
  Y_CHECK(YIHeadReadFlag(pCursor, &bigEndian));
  // '1' means big-endian; '0' or an empty flag gives little-endian.
  pInfo->ByteOrder = bigEndian ? yboBigEndian : yboLittleEndian;
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->PixelOffset, 0));
  // 2^Depth - 1; every bit set from 32 bits on, where the shift would not be defined.
  const YUInt32 white = pInfo->Depth >= 32 ? 0xFFFFFFFFu : (YUInt32{1} << pInfo->Depth) - 1;
  // Depends on Depth having been read earlier: depth 1 gives white 1 and depth 8 gives 255. The
  // depth has not been checked at this point, hence the separate case for large values above.
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->WhitePixel, white));
  Y_CHECK(YIHeadReadFlag(pCursor, &pInfo->IsSigned));
  Y_CHECK(YIHeadReadFlag(pCursor, &pInfo->IsColumnMajor));
  Y_CHECK(YIHeadReadFlag(pCursor, &pInfo->IsBottomToTop));
  Y_CHECK(YIHeadReadFlag(pCursor, &pInfo->IsRightToLeft));
  Y_CHECK(YIHeadReadText(pCursor, kMaxTextLength, &pInfo->Parent));
  Y_CHECK(YIHeadReadOptionalNumber(pCursor, &pInfo->ParentX, 0));
  return YIHeadReadOptionalNumber(pCursor, &pInfo->ParentY, 0);
}

// A number field: the decimal digits padded with NUL characters to 8; NULL
// writes 8 NUL characters.
YResult YIHeadWriteNumber(HYBinaryWriter hWriter, const YUInt32* pValue) {
  char field[8] = {};
  if (pValue != nullptr) {
    // With at most seven digits, at least one NUL follows the number in the field.
    if (*pValue > kMaxNumber) {
      return ycore::ReportOutOfRange(u"Value pValue points to is greater then maximal IHead short value", nullptr);
    }
    char digits[8];
    YInt32 count = 0;
    YUInt32 value = *pValue;
    // Runs at least once, so that 0 is written as "0". An empty field would be read back as
    // missing, which is an error for a required number.
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    // The digits were collected from the lowest up and are turned round here: 288 is gathered as
    // 8, 8, 2 and stored as "288". The rest of the field keeps its NULs.
    for (YInt32 i = 0; i < count; ++i) field[i] = digits[count - 1 - i];
  }
  return YBinaryWriterWrite(hWriter, field, sizeof field);
}

YResult YIHeadWriteNumberValue(HYBinaryWriter hWriter, YUInt32 value) { return YIHeadWriteNumber(hWriter, &value); }

// A text field of length characters: the text in ASCII, NUL-padded; a text
// of 80 characters or more is refused.
YResult YIHeadWriteText(HYBinaryWriter hWriter, HYString hValue, YInt32 length) {
  if (length > kMaxTextLength) {
    return ycore::ReportOutOfRange(u"length is greater then maximal IHead buffer size", nullptr);
  }
  YUInt8 buffer[kMaxTextLength] = {};
  YInt32 units = 0;
  if (hValue != nullptr) Y_CHECK(YStringGetLengthW(hValue, &units));
  // The longest accepted text has 79 characters, which leaves a NUL at the end of an 80-character
  // field.
  if (units >= kMaxTextLength) {
    return ycore::ReportInvalidArgument(u"hValue length is greater then maximal IHead buffer size", nullptr);
  }
  YSizeType used = 0;
  // A NULL or empty string skips the encoding and leaves the field all NUL. The encoded size is
  // not needed afterwards, since the zeroed buffer already supplies the padding.
  if (units > 0) Y_CHECK(YEncodingEncodeString(yeAscii, hValue, buffer, sizeof buffer, &used));
  return YBinaryWriterWrite(hWriter, buffer, static_cast<YSizeType>(length));
}

YResult YIHeadWriteFlag(HYBinaryWriter hWriter, YBoolean value) {
  // An unset flag is written as '0' and not as NUL; YIHeadReadFlag reads both as false.
  const YUInt8 c = value ? '1' : '0';
  return YBinaryWriterWrite(hWriter, &c, 1);
}

// The Density field of a resolution: 0 when it is absent (NaN, infinite,
// below zero) or above what the field holds, else rounded.
YUInt32 DensityOf(YSingle resolution) {
  // Adding a half and cutting off the fraction rounds to the nearest number: 19.7 becomes 20.2 and
  // then 20.
  const double rounded = static_cast<double>(resolution) + 0.5;
  // The comparisons are negated so that NaN, for which every comparison is false, also ends in 0.
  // The upper limit is tested before rounding, which is enough: 9999999 becomes 9999999.5 and is
  // cut back to 9999999. The order also keeps the cast within the range of YUInt32.
  if (!(rounded >= 0.0) || !(resolution <= static_cast<YSingle>(kMaxNumber))) return 0;
  return static_cast<YUInt32>(rounded);
}

// ---- Reader ------------------------------------------------------------------------------------

struct IHeadReader {
  ImageReader base;
  // Set up by YIHeadReaderOpen, which must have run before YIHeadReaderRead.
  HYBinaryReader hBinaryReader;
};

IHeadReader* IHeadReaderOfUnchecked(HYObject hReader) { return reinterpret_cast<IHeadReader*>(hReader); }

// -15 unless the stream holds size more bytes after the reader's position;
// a stream that does not tell its length is taken at its word (the reads
// fail when the data end).
YResult CheckDataPresent(IHeadReader* pReader, YUInt64 size) {
  YInt64 length = 0, position = 0;
  if (Y_FAILED(YStreamGetLength(pReader->base.Stream, &length)) ||
      Y_FAILED(YBinaryReaderGetPosition(pReader->hBinaryReader, &position))) {
    // Not knowing the length is no failure of the read, so the error left by the query is cleared
    // before success is returned.
    ycore::ErrorClearLast();
    return Y_OK;
  }
  // A position at or past the end counts as 0 bytes left; a plain unsigned difference would wrap
  // to a huge number and let any size pass. With a length of 1296 and a position of 296, a size of
  // 1000 passes and 1001 does not.
  const YUInt64 remaining = length > position ? static_cast<YUInt64>(length - position) : 0;
  return size <= remaining ? Y_OK : Y_REPORT_CODE(Y_E_END_OF_STREAM);
}

// Loads the whole block and decodes it into the image. ReadImage must already have established
// that the depth is 8 and that the stated number of bytes is in the stream.
YResult ReadCompressed(IHeadReader* pReader, const IHeadInfo* pInfo, HYObject hImage) {
  ycore::Ref<HYObject> block;
  Y_CHECK(YBufferCreate(pInfo->CompressedDataLength, block.out()));
  void* pBlock = nullptr;
  Y_CHECK(YBufferGetPtr(block.get(), &pBlock));
  if (pInfo->CompressedDataLength > 0) {
    Y_CHECK(YBinaryReaderRead(pReader->hBinaryReader, pBlock, pInfo->CompressedDataLength, Y_TRUE, nullptr));
  }
  const YUInt32 width = pInfo->Width, height = pInfo->Height;
  const YSizeType stride = ymedia::ImageStride(hImage);
  YUInt8* pPlane = ymedia::ImagePlanePtr(hImage, 0);
  // The decoder writes rows of exactly width bytes with no gaps, so it can fill the plane directly
  // only when the image's rows have no padding.
  if (stride == width) return YJpegLosslessDecode(block.get(), width, height, pInfo->Depth, pPlane);
  YUInt64 size = 0;
  // The product goes through the checked multiplication, because it sizes the buffer that the
  // decoder fills.
  Y_CHECK(ycore::SizeMultiply(width, height, &size));
  void* pSamples = nullptr;
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(size), &pSamples));
  YResult result = YJpegLosslessDecode(block.get(), width, height, pInfo->Depth, static_cast<YUInt8*>(pSamples));
  if (Y_SUCCEEDED(result)) {
    for (YUInt32 y = 0; y < height; ++y) {
      // Moves each packed row to its padded place: with width 10 and stride 12, row 3 is copied
      // from offset 30 to offset 36.
      std::memcpy(pPlane + y * stride, static_cast<const YUInt8*>(pSamples) + static_cast<YSizeType>(y) * width, width);
    }
  }
  // Reached after a failed decode too, so the temporary samples are released on both paths.
  YMemoryFree(pSamples);
  return result;
}

YResult ReadUncompressed(IHeadReader* pReader, const IHeadInfo* pInfo, YSizeType rowSize, YUInt8* pRow,
                         HYObject hImage) {
  const YSizeType stride = ymedia::ImageStride(hImage);
  // File rows and image rows can be padded differently. Copying the smaller size keeps each copy
  // inside both buffers: a file row of 16 bytes and a stride of 12 copy 12, and the reverse also
  // copies 12.
  const YSizeType copy = rowSize < stride ? rowSize : stride;
  YUInt8* pPlane = ymedia::ImagePlanePtr(hImage, 0);
  for (YUInt32 y = 0; y < pInfo->Height; ++y) {
    // The full file row is read even when less of it is copied, so the stream stands at the start
    // of the next row.
    Y_CHECK(YBinaryReaderRead(pReader->hBinaryReader, pRow, rowSize, Y_TRUE, nullptr));
    std::memcpy(pPlane + static_cast<YSizeType>(y) * stride, pRow, copy);
  }
  return Y_OK;
}

// The most samples one byte of a compressed block can hold: the lossless
// coder spends at least one bit on each (its shortest Huffman code).
constexpr YUInt64 kMostSamplesPerCodedByte = 8;

// The image is handed to phImage only after all pixels have been read. On an earlier return the
// local holders release the image and the row buffer.
YResult ReadImage(IHeadReader* pReader, const IHeadInfo* pInfo, HYObject hInfo, HYObject* phImage) {
  const bool compressed = pInfo->Compression != ihcUncompressed;
  YSizeType rowSize = 0;
  ycore::Block rowBuffer;
  YPixelFormat format = 0;
  // The header's rules, the row size and the pixel format; nothing is
  // allocated before the data the header states is known to be there.
  Y_CHECK(YIHeadCheck(hInfo, nullptr, 0, pInfo->Width, compressed ? nullptr : &rowSize, nullptr, &format));
  // The block decoder yields 8-bit samples: other depths would overrun the rows.
  if (compressed && pInfo->Depth != 8) return ycore::ReportNotSupported(u"Not supported depth in IHead file");
  ycore::Ref<HYObject> image;
  if (compressed) {
    Y_CHECK(CheckDataPresent(pReader, pInfo->CompressedDataLength));
  } else {
    YUInt64 dataSize = 0;
    // The stored size includes row padding: 100 rows of 12 bytes need 1200 bytes, even if only 10
    // of each hold samples.
    Y_CHECK(ycore::SizeMultiply(rowSize, pInfo->Height, &dataSize));
    Y_CHECK(CheckDataPresent(pReader, dataSize));
  }
  Y_CHECK(ymedia::CheckDecodingLimit(format, pInfo->Width, pInfo->Height));
  // Keeps a tiny block from causing a huge image to be allocated. 100 by 100 samples need at least
  // 1250 bytes; with 1249 the right side is 9992 and the file is refused. The products are formed
  // in 64 bits, since two header numbers can exceed 32.
  if (compressed && YUInt64{pInfo->Width} * pInfo->Height > kMostSamplesPerCodedByte * pInfo->CompressedDataLength) {
    return ycore::FileFormat(u"IHead compressed data is too short for the image dimensions");
  }
  // Gives the same row size as the check above, now with the buffer, which had to wait until the
  // data and the dimensions were accepted.
  if (!compressed) Y_CHECK(YIHeadInfoGetRowParams(pInfo, pInfo->Width, &rowSize, rowBuffer.out(), nullptr));
  Y_CHECK(YImageCreate(format, pInfo->Width, pInfo->Height, 0, 0, image.out()));
  const YSingle resolution = static_cast<YSingle>(pInfo->Density);
  Y_CHECK(YImageSetHorzResolution(image.get(), resolution));
  Y_CHECK(YImageSetVertResolution(image.get(), resolution));
  Y_CHECK(compressed ? ReadCompressed(pReader, pInfo, image.get())
                     : ReadUncompressed(pReader, pInfo, rowSize, rowBuffer.as<YUInt8>(), image.get()));
  *phImage = image.release();
  return Y_OK;
}

YResult YIHeadReaderRead(HYObject hReader, YUInt32, HYObject hInfo, HYObject* phImage, YBoolean* pRead) {
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  IHeadReader* pReader = IHeadReaderOfUnchecked(hReader);
  IHeadInfo* pInfo = IHeadInfoOfUnchecked(hInfo);
  YUInt8 header[kFileHeaderSize];
  YSizeType headerSize = 0;
  // A short read is allowed here and its true size is passed to the cursor, so the field that
  // crosses the end reports the failure. With 100 bytes, HeaderSize and Id are read and
  // DateCreated fails, as it needs bytes up to 114.
  Y_CHECK(YBinaryReaderRead(pReader->hBinaryReader, header, sizeof header, Y_FALSE, &headerSize));
  ycore::ByteCursor cursor(header, headerSize);
  Y_CHECK(ReadHeader(&cursor, pInfo));
  // Set as soon as the header is parsed, so it stays true even if reading the image then fails.
  if (pRead != nullptr) *pRead = Y_TRUE;
  // A caller that wants only the info stops here, before YIHeadCheck, and can therefore inspect a
  // header whose depth or compression is not supported.
  if (phImage == nullptr) return Y_OK;
  return ReadImage(pReader, pInfo, hInfo, phImage);
}

// Opens a little-endian binary reader over the reader's stream.
YResult YIHeadReaderOpen(HYObject hReader, YUInt32 flags) { return ymedia::OpenBinaryReader<IHeadReader, yboLittleEndian>(hReader, flags); }

constexpr ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"IHeadReader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ImageReader),
        .instanceSize = sizeof(IHeadReader),
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryReader<IHeadReader>,
    }),
    .IsMultiImage = nullptr,     // IsMultiImage, inherited: one image
    .Open = YIHeadReaderOpen,
    .Read = YIHeadReaderRead,
};

// ---- Writer ------------------------------------------------------------------------------------

struct IHeadWriter {
  // First member for the same reason as in IHeadInfo: the handle is cast directly to this struct.
  ImageWriter base;
  HYBinaryWriter hBinaryWriter;
};

IHeadWriter* IHeadWriterOfUnchecked(HYObject hWriter) { return reinterpret_cast<IHeadWriter*>(hWriter); }

// Tests the rules only: with no outputs requested, YIHeadCheck calculates no row size and
// allocates nothing.
YResult YIHeadWriterCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  return YIHeadCheck(hInfo, hImage, flags, 0, nullptr, nullptr, nullptr);
}

// Mirrors ReadHeader field by field. Width, height and density come from the image and the rest
// from the info, so the header matches the rows that follow even if the info was filled from
// another file.
YResult WriteHeader(HYBinaryWriter out, const IHeadInfo* pInfo, HYObject hImage) {
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->HeaderSize));
  Y_CHECK(YIHeadWriteText(out, pInfo->Id, kMaxTextLength));
  Y_CHECK(YIHeadWriteText(out, pInfo->DateCreated, 26));
  Y_CHECK(YIHeadWriteNumberValue(out, ymedia::ImageWidth(hImage)));
  Y_CHECK(YIHeadWriteNumberValue(out, ymedia::ImageHeight(hImage)));
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->Depth));
  Y_CHECK(YIHeadWriteNumberValue(out, DensityOf(ymedia::ImageHorzResolution(hImage))));
  Y_CHECK(YIHeadWriteNumberValue(out, static_cast<YUInt32>(pInfo->Compression)));
  // The compressed length is 0 because the rows are written uncompressed.
  Y_CHECK(YIHeadWriteNumberValue(out, 0));
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->Alignment));
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->UnitSize));
  Y_CHECK(YIHeadWriteFlag(out, pInfo->IsReverseBitOrder));
  Y_CHECK(YIHeadWriteFlag(out, pInfo->ByteOrder == yboBigEndian ? Y_TRUE : Y_FALSE));
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->PixelOffset));
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->WhitePixel));
  Y_CHECK(YIHeadWriteFlag(out, pInfo->IsSigned));
  Y_CHECK(YIHeadWriteFlag(out, pInfo->IsColumnMajor));
  Y_CHECK(YIHeadWriteFlag(out, pInfo->IsBottomToTop));
  Y_CHECK(YIHeadWriteFlag(out, pInfo->IsRightToLeft));
  Y_CHECK(YIHeadWriteText(out, pInfo->Parent, kMaxTextLength));
  Y_CHECK(YIHeadWriteNumberValue(out, pInfo->ParentX));
  return YIHeadWriteNumberValue(out, pInfo->ParentY);
}

// Converts and writes one row at a time through a single buffer. The info's rules are not tested
// again here; they are the task of YIHeadWriterCheck.
YResult YIHeadWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hImage);
  const IHeadInfo* pInfo = IHeadInfoOfUnchecked(hInfo);
  HYBinaryWriter out = IHeadWriterOfUnchecked(hWriter)->hBinaryWriter;
  YSizeType rowSize = 0;
  void* pRow = nullptr;
  YPixelFormat format = 0;
  Y_CHECK(YIHeadInfoGetRowParams(pInfo, ymedia::ImageWidth(hImage), &rowSize, &pRow, &format));
  HYPixelFormatConversion hConversion = nullptr;
  // Created before the header is written, so an image that cannot be converted fails without
  // leaving a partial file. The conversion is given pRow as its destination.
  YResult result = YImageCreatePixelFormatConversion(hImage, format, nullptr, nullptr, nullptr, 0, 0, &pRow, 1, 0, 0,
                                                     &hConversion);
  if (Y_SUCCEEDED(result)) result = WriteHeader(out, pInfo, hImage);
  for (YUInt32 y = 0; Y_SUCCEEDED(result) && y < ymedia::ImageHeight(hImage); ++y) {
    // No row number is passed: the conversion keeps its own place, so it must be executed exactly
    // once for each row.
    result = YPixelFormatConversionExecute(hConversion);
    // rowSize includes the padding from Alignment, and the reader derives the same size from the
    // header.
    if (Y_SUCCEEDED(result)) result = YBinaryWriterWrite(out, pRow, rowSize);
  }
  // Part of the result, so that an error in writing out buffered data is reported to the caller.
  if (Y_SUCCEEDED(result)) result = YBinaryWriterFlush(out);
  // The conversion refers to the row buffer and is therefore released first. Both releases run on
  // success and on failure.
  ycore::ClearHandle(&hConversion);
  YMemoryFree(pRow);
  return result;
}

// Begins a little-endian binary writer over the writer's stream.
YResult YIHeadWriterBegin(HYObject hWriter, YUInt32 flags) { return ymedia::BeginBinaryWriter<IHeadWriter, yboLittleEndian>(hWriter, flags); }

// Begin opens the binary writer that Write uses, so it has to come first.
constexpr ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"IHeadWriter",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ImageWriter),
        .instanceSize = sizeof(IHeadWriter),
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryWriter<IHeadWriter>,
    }),
    .IsMultiImage = nullptr,       // IsMultiImage, inherited: one image per file
    .Begin = YIHeadWriterBegin,
    .Check = YIHeadWriterCheck,
    .Write = YIHeadWriterWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YIHeadReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YIHeadWriter, kWriterRecord);
