// The JPEG format's coding: its info type JPEG_Info and the reader and
// writer that the descriptor of jpeg_format.cpp names.  Baseline and
// progressive files go through libjpeg (the glue in jpeg_glue.c holds every
// library call and its recovery point); lossless (SOF3) files, which the
// linked libjpeg refuses, go through the system's own lossless decoder, and
// the writer writes them with the lossless encoder when IsLossless is set.
//
// The reader scans the markers up to the first frame header itself: a SOF3
// frame is decoded from memory; for any other, the bytes scanned are handed
// to libjpeg before the rest of the stream, so no seek is needed.
#include "media/formats/jpeg_private.h"

#include "media/formats.h"
#include "media/formats/glue.h"

#include "core/trace.h"
#include "core/module_kit.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

using ymedia::ImageInfo;
using ymedia::ImageInfoTypeRecord;
using ymedia::ImageReader;
using ymedia::ImageReaderTypeRecord;
using ymedia::ImageWriter;
using ymedia::ImageWriterTypeRecord;

// The colour spaces (the library's codes) and the JFIF density units.
enum : YInt32 {
  // These codes are stored in the info's ColorSpace and passed to and from the glue without
  // translation, so the numbers must agree on both sides. YJpegCheck takes the highest one,
  // kYCbCrK, as the upper end of the valid range.
  kUnknown = 0,
  kGrayscale = 1,
  kRgb = 2,
  kYCbCr = 3,
  kCmyk = 4,
  kYCbCrK = 5,
};

// ---- JPEG_Info --------------------------------------------------------------------------

struct JpegInfo {
  // Must stay the first member: the object handle is cast straight to JpegInfo, and the base type
  // sees the same address as an ImageInfo.
  ImageInfo base;
  YUInt32 Width;
  YUInt32 Height;
  // For writing this selects the lossless encoder; after reading it tells whether the file had a
  // SOF3 frame.
  YBoolean IsLossless;
  // From 1 to 100, used by lossy writing only. A JPEG file does not record the quality it was made
  // with, so reading sets the default of 75.
  YInt32 Quality;
  // One of the codes above. After a read it describes how the file stores its colours, not the
  // format of the decoded image: a YCbCr file yields an RGB image.
  YInt32 ColorSpace;
  YInt32 NumberOfComponents;
  // The densities are 16 bits wide, as in the JFIF header, and mean nothing without DensityUnit.
  YUInt16 XDensity;
  YUInt16 YDensity;
  // 0: the densities give only the pixel aspect ratio; 1: pixels per inch; 2: pixels per
  // centimetre.
  YInt32 DensityUnit;
};

// A bare cast without a type check, so the kind of a handle from outside has to be checked before;
// the exported functions below do that.
JpegInfo* JpegInfoOfUnchecked(HYObject hInfo) { return reinterpret_cast<JpegInfo*>(hInfo); }

const YStdValue kColorSpaceValues[] = {
    {u"Unknown", ycore::ConstInt(kUnknown)},    // 0
    {u"Grayscale", ycore::ConstInt(kGrayscale)},  // 1
    {u"RGB", ycore::ConstInt(kRgb)},            // 2
    {u"YCbCr", ycore::ConstInt(kYCbCr)},        // 3
    {u"CMYK", ycore::ConstInt(kCmyk)},          // 4
    {u"YCbCrK", ycore::ConstInt(kYCbCrK)},      // 5
};

const YStdValue kDensityUnitValues[] = {
    {u"None", ycore::ConstInt(0)},  // 0
    {u"PPI", ycore::ConstInt(1)},   // 1
    {u"PPCM", ycore::ConstInt(2)},  // 2
};

// Thin wrappers that route property access through the exported functions, so that setting Quality
// by name meets the same range check as a direct call.
YResult GetQualityProperty(HYObject hInfo, YInt32* pValue) { return YJpegInfoGetQuality(hInfo, pValue); }
YResult SetQualityProperty(HYObject hInfo, YInt32 value) { return YJpegInfoSetQuality(hInfo, value); }
YResult GetIsLosslessProperty(HYObject hInfo, YBoolean* pValue) { return YJpegInfoGetIsLossless(hInfo, pValue); }
YResult SetIsLosslessProperty(HYObject hInfo, YBoolean value) { return YJpegInfoSetIsLossless(hInfo, value); }

using ycore::MemberProc;

// The default and range given for Quality repeat what YJpegInfoInit and YJpegInfoSetQuality
// contain; a change to one has to be made in all three. The read-only members are filled in by
// reading a file or preparing for an image.
YMemberInfo kJpegInfoMembers[] = {
    Y_FIELD_MEMBER(JpegInfo, Width).Public().ReadOnly(),   // 1
    Y_FIELD_MEMBER(JpegInfo, Height).Public().ReadOnly(),  // 2
    Y_BOOLEAN_FIELD_MEMBER(JpegInfo, IsLossless)
        .Public()
        .Default(0)
        .Procs(MemberProc<GetIsLosslessProperty>(), MemberProc<SetIsLosslessProperty>()),  // 3
    Y_FIELD_MEMBER(JpegInfo, Quality)
        .Public()
        .Default(75)
        .Range(1, 100)
        .Procs(MemberProc<GetQualityProperty>(), MemberProc<SetQualityProperty>()),                                 // 4
    Y_FIELD_MEMBER(JpegInfo, ColorSpace).Public().ReadOnly().Attributes(yaSet).StdValues(kColorSpaceValues),    // 5
    Y_FIELD_MEMBER(JpegInfo, NumberOfComponents).Public().ReadOnly(),                                           // 6
    Y_FIELD_MEMBER(JpegInfo, XDensity).Public().ReadOnly(),                                                     // 7
    Y_FIELD_MEMBER(JpegInfo, YDensity).Public().ReadOnly(),                                                     // 8
    Y_FIELD_MEMBER(JpegInfo, DensityUnit).Public().ReadOnly().Attributes(yaSet).StdValues(kDensityUnitValues),  // 9
};
static_assert(std::size(kJpegInfoMembers) == 9, "9 JPEG_Info properties");

YResult YJpegInfoInit(HYObject hInfo) {
  // Zero would lie outside 1 to 100 and make YJpegCheck reject a newly created info.
  JpegInfoOfUnchecked(hInfo)->Quality = 75;
  return Y_OK;
}

// Tests shared by preparation and checking. A format without a defined sample type has no
// conversion to gray or RGB, and the dimensions have to fit a signed 32-bit integer.
YResult CheckImage(HYObject hImage) {
  if (ymedia::SampleType(ymedia::ImageFormatOf(hImage)) == yptUndefined) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Not supported pixel format.", nullptr);
  }
  if (ymedia::ImageWidth(hImage) > static_cast<YUInt32>(INT32_MAX) ||
      ymedia::ImageHeight(hImage) > static_cast<YUInt32>(INT32_MAX)) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Not supported resolution.", nullptr);
  }
  return Y_OK;
}

// Sets the info up for writing hImage. Width and Height are left alone, because compression takes
// them from the image itself.
YResult YJpegInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString hFileName, YUInt32) {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hImage);
  Y_CHECK(CheckImage(hImage));
  JpegInfo* pInfo = JpegInfoOfUnchecked(hInfo);
  YBoolean lossless = Y_FALSE;
  // The file name alone decides: "scan.jpl" selects lossless coding, while any other ending, or no
  // name at all, selects lossy coding.
  if (hFileName != nullptr) Y_CHECK(YStringEndsWithCharsA(hFileName, ".jpl", 4, Y_TRUE, &lossless));
  pInfo->IsLossless = lossless;
  if (ymedia::SampleType(ymedia::ImageFormatOf(hImage)) == yptGrayscale) {
    pInfo->ColorSpace = kGrayscale;
    pInfo->NumberOfComponents = 1;
  } else {
    // Whatever is not grayscale is written as three RGB components; the writer's pixel format
    // conversion brings the rows into that form.
    pInfo->ColorSpace = kRgb;
    pInfo->NumberOfComponents = 3;
  }
  return Y_OK;
}

constexpr ImageInfoTypeRecord kInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"JPEG_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ImageInfo),
            .instanceSize = sizeof(JpegInfo),
            .members = kJpegInfoMembers,
            .instanceInit = YJpegInfoInit,
            .isCloneable = Y_TRUE,
        }),
    },
    .PrepareForImage = YJpegInfoPrepareForImage,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJpegInfo, kInfoRecord);

extern "C" YResult YJpegInfoGetQuality(HYObject hInfo, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpegInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = JpegInfoOfUnchecked(hInfo)->Quality;
  return Y_OK;
}

extern "C" YResult YJpegInfoSetQuality(HYObject hInfo, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpegInfo);
  // A value out of range is reported and the old quality stays in place.
  if (value < 1 || value > 100) return ycore::ReportOutOfRange(u"Quality must be in range 1..100.", u"value");
  JpegInfoOfUnchecked(hInfo)->Quality = value;
  return Y_OK;
}

extern "C" YResult YJpegInfoGetIsLossless(HYObject hInfo, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpegInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = JpegInfoOfUnchecked(hInfo)->IsLossless;
  return Y_OK;
}

extern "C" YResult YJpegInfoSetIsLossless(HYObject hInfo, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YJpegInfo);
  JpegInfoOfUnchecked(hInfo)->IsLossless = value;
  return Y_OK;
}

// Serves several callers. Image creation passes only an info and wants the pixel format, the
// writer's check passes info and image and wants only the verdict, and compression uses all of it.
// Either handle may be null, and then its part is skipped.
extern "C" YResult YJpegCheck(HYObject hInfo, HYObject hImage, YUInt32 flags, YPixelFormat* pPixelFormat) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YJpegInfo);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // The format is derived from the info, so asking for it makes the info mandatory.
  if (hInfo != nullptr || pPixelFormat != nullptr) {
    Y_CHECK_ARG_NULL(hInfo);
    const JpegInfo* pInfo = JpegInfoOfUnchecked(hInfo);
    if (pInfo->Width > static_cast<YUInt32>(INT32_MAX) || pInfo->Height > static_cast<YUInt32>(INT32_MAX)) {
      return Y_REPORT(Y_E_NOT_SUPPORTED, u"One of jpeg dimensions too large", nullptr);
    }
    if (pInfo->Quality < 1 || pInfo->Quality > 100) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Invalid quality value", nullptr);
    // Splits the refusals in two: a code outside the list is reported here as not implemented,
    // whereas the known CMYK and YCbCrK codes pass this test and end in the default case as not
    // supported.
    if (pInfo->ColorSpace < 0 || pInfo->ColorSpace > kYCbCrK) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    YPixelFormat format = 0;
    switch (pInfo->ColorSpace) {
      case kUnknown:
        // Bit 0 of the flags lets unknown colours through. The format then has an undefined sample
        // type with one unsigned 8-bit channel per component, so the samples are delivered
        // uninterpreted.
        if ((flags & 1) == 0) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Unknown pixel type not supported", nullptr);
        Y_CHECK(YPixelFormatMake(yptUndefined, yecNone, pInfo->NumberOfComponents, ycfUnsignedInteger, 8, 0, Y_FALSE,
                                 &format));
        break;
      case kGrayscale: format = ypfGrayscale8U; break;
      case kRgb:
      // YCbCr shares the RGB format because callers work with RGB pixels; the conversion is left
      // to the library.
      case kYCbCr: format = ypfRgb8U; break;
      default: return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
    }
    if (pPixelFormat != nullptr) *pPixelFormat = format;
  }
  if (hImage != nullptr) Y_CHECK(CheckImage(hImage));
  return Y_OK;
}

// ---- Glue callbacks -------------------------------------------------------------------------

std::atomic<YInt32> ymedia::gJpegWarningCount{0};

// Called from the C glue, so failures must come back as codes: an exception must not pass through
// C frames. A short read, or 0 bytes at the end of the stream, counts as success and shows only in
// *pSizeRead.
extern "C" int YJpegGlueStreamRead(void* hStream, void* pBuffer, size_t bufferSize, size_t* pSizeRead,
                                   void** phError) noexcept {
  *pSizeRead = 0;
  YSizeType read = 0;
  const YResult result = YStreamRead(static_cast<HYStream>(hStream), pBuffer, bufferSize, &read);
  if (Y_FAILED(result)) {
    // The error object is kept in *phError because the library's own error replaces this one
    // later; GlueFailed then attaches it as the cause. The slot owns one reference, so an error
    // stored earlier is released first.
    HYError hError = nullptr;
    YErrorGetLast(nullptr, &hError);
    if (*phError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(*phError));
    *phError = hError;
    return result;
  }
  *pSizeRead = read;
  return Y_OK;
}

// Keeps a stream failure in the same way as the read callback, but has no size to report: the
// write succeeds as a whole or fails.
extern "C" int YJpegGlueStreamWrite(void* hStream, const void* pBuffer, size_t bufferSize, void** phError) noexcept {
  const YResult result = YStreamWrite(static_cast<HYStream>(hStream), pBuffer, bufferSize);
  if (Y_FAILED(result)) {
    HYError hError = nullptr;
    YErrorGetLast(nullptr, &hError);
    if (*phError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(*phError));
    *phError = hError;
    return result;
  }
  return Y_OK;
}

extern "C" void YJpegGlueWarning(const char* szMessage) noexcept {
  // Counted before any tracing, so the number is right even if the trace source cannot be created.
  // The counter is atomic because images may be decoded on several threads.
  ++ymedia::gJpegWarningCount;
  ycore::Ref<HYTraceSource> source;
  // Tracing is optional. Its failures are cleared, as a warning must not leave an error behind for
  // a decoding that otherwise succeeds.
  if (Y_FAILED(YTraceSourceCreateA("YMedia.Jpeg", source.out()))) {
    ycore::ErrorClearLast();
    return;
  }
  if (Y_FAILED(YTraceSourceTraceEventA(source.get(), ytetWarning, 0, szMessage))) ycore::ErrorClearLast();
}

namespace {

// Reports a glue failure: a library error as -90 with its message and the
// stream failure behind it as inner error; data the library had to make up
// as a malformed file, naming its warning; a callback's code as it is (its
// error is recorded already).
YResult GlueFailed(const YJpegGlueResult& result) {
  // Damage is tested first, so it takes precedence over whatever code the result carries.
  if (result.damaged) {
    // The 32 extra bytes hold the prefix of 22 characters and the terminator, so a message of full
    // length is not cut off.
    char message[Y_JPEG_GLUE_MESSAGE_SIZE + 32];
    std::snprintf(message, sizeof message, "JPEG data is damaged: %s", result.message);
    return YErrorSetLastA(Y_E_FILE_FORMAT, message, nullptr, 0, nullptr, 0);
  }
  if (result.code != Y_E_EXTERNAL_ERROR) return result.code;
  YUInt32 flags = 0;
  if (result.hStreamError != nullptr) {
    // The stored stream error becomes the last error first, because the chaining flag makes the
    // new error take the current last one as its inner error. The glue's reference is released
    // only after that.
    YErrorStoreLast(static_cast<HYError>(result.hStreamError), Y_ERROR_FLAG_KEEP_CALL_STACK);
    YObjectUnref(static_cast<HYObject>(result.hStreamError));
    flags = Y_ERROR_FLAG_CHAIN_PREVIOUS;
  }
  return YErrorSetLastA(Y_E_EXTERNAL_ERROR, result.message, nullptr, 0, nullptr, flags);
}

// The image's resolutions from the JFIF fields.
void SetResolutions(HYObject hImage, const JpegInfo* pInfo) {
  // Both stay 0 when the unit is not one of the three known ones.
  YSingle horz = 0, vert = 0;
  switch (pInfo->DensityUnit) {
    case 0:
    case 1:
      horz = pInfo->XDensity;
      vert = pInfo->YDensity;
      break;
    case 2:
      // Image resolutions are per inch and an inch is 2.54 cm: 118 pixels per centimetre become
      // 299.72.
      horz = static_cast<YSingle>(pInfo->XDensity * 2.54);
      vert = static_cast<YSingle>(pInfo->YDensity * 2.54);
      break;
    default: break;
  }
  YImageSetHorzResolution(hImage, horz);
  YImageSetVertResolution(hImage, vert);
  // With unit 0 the numbers set above are only a ratio such as 1 to 1, and this flag keeps them
  // from being read as pixels per inch.
  YImageSetResolutionIsAspectRatio(hImage, pInfo->DensityUnit == 0 ? Y_TRUE : Y_FALSE);
}

// The image for the info's header: pixel format, the pixel cap, resolutions.
// With pWholeRows, gray and RGB images are not zeroed (*pWholeRows tells
// which): the decoder writes every pixel of every row, or fails.
YResult CreateImage(JpegInfo* pInfo, HYObject hInfo, YUInt32 flags, HYObject* phImage, bool* pWholeRows = nullptr) {
  YPixelFormat format = 0;
  Y_CHECK(YJpegCheck(hInfo, nullptr, flags, &format));
  // Checked before the allocation: a header of a few bytes can announce a huge image, and this
  // stops it before memory is requested.
  Y_CHECK(ymedia::CheckDecodingLimit(format, pInfo->Width, pInfo->Height));
  // Limited to the two formats whose rows the decoder fills completely. The caller that accepts
  // such an image must zero the row padding itself after decoding.
  const bool whole = pWholeRows != nullptr && (format == ypfGrayscale8U || format == ypfRgb8U);
  if (pWholeRows != nullptr) *pWholeRows = whole;
  if (whole) {
    Y_CHECK(ymedia::ImageCreateUninitialized(format, pInfo->Width, pInfo->Height, phImage));
  } else {
    Y_CHECK(YImageCreate(format, pInfo->Width, pInfo->Height, 0, 0, phImage));
  }
  SetResolutions(*phImage, pInfo);
  return Y_OK;
}

// Used by both decoding paths, so that lossy and lossless files fill the same fields.
void FillInfo(JpegInfo* pInfo, YUInt32 width, YUInt32 height, bool lossless, YInt32 colorSpace, YInt32 components,
              YInt32 unit, YUInt32 xDensity, YUInt32 yDensity) {
  pInfo->Width = width;
  pInfo->Height = height;
  pInfo->IsLossless = lossless ? Y_TRUE : Y_FALSE;
  // Reset to the default, so an info reused from earlier work does not show a quality that has
  // nothing to do with this file.
  pInfo->Quality = 75;
  pInfo->ColorSpace = colorSpace;
  pInfo->NumberOfComponents = components;
  pInfo->DensityUnit = unit;
  pInfo->XDensity = static_cast<YUInt16>(xDensity);
  pInfo->YDensity = static_cast<YUInt16>(yDensity);
}

// ---- Reader ------------------------------------------------------------------------------

struct DecodeContext {
  // The info is borrowed from the caller of the read function, whereas image is owned here until a
  // complete decoding hands it over. A failure at any point therefore releases it with the
  // context.
  HYObject hInfo;
  YUInt32 flags;
  HYObject* phImage;  // NULL: the header only
  ycore::Ref<HYObject> image;
  bool wholeRows = false;  // the image was not zeroed: its row padding is, after decoding
};

// The glue calls this when the header is known and before any row is decoded. It fills the info,
// creates the image and tells the library where to put the rows and in which colours.
int OnHeader(void* pContext, const YJpegGlueHeader* pHeader, int* pOutColorSpace, unsigned char** ppRows,
             size_t* pStride) {
  DecodeContext* pDecode = static_cast<DecodeContext*>(pContext);
  JpegInfo* pInfo = JpegInfoOfUnchecked(pDecode->hInfo);
  FillInfo(pInfo, pHeader->width, pHeader->height, false, pHeader->colorSpace, pHeader->componentCount,
           pHeader->densityUnit, pHeader->xDensity, pHeader->yDensity);
  // For a header-only read the info is all that is wanted, so no image is created and the row
  // pointer is left unset.
  if (pDecode->phImage == nullptr) return Y_OK;
  // A failure here travels through the glue as a plain code and GlueFailed returns it unchanged,
  // since its error has been recorded already.
  Y_CHECK(CreateImage(pInfo, pDecode->hInfo, pDecode->flags, pDecode->image.out(), &pDecode->wholeRows));
  // The output colours follow the image's format and not the file's. A YCbCr file has an RGB image
  // by now, so the library is asked for RGB; an undefined sample type asks for no conversion.
  switch (ymedia::SampleType(ymedia::ImageFormatOf(pDecode->image.get()))) {
    case yptUndefined: *pOutColorSpace = kUnknown; break;
    case yptGrayscale: *pOutColorSpace = kGrayscale; break;
    case yptRgb: *pOutColorSpace = kRgb; break;
    default: return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  }
  *ppRows = ymedia::ImagePlanePtr(pDecode->image.get(), 0);
  *pStride = ymedia::ImageStride(pDecode->image.get());
  return Y_OK;
}

// The bytes taken from the stream up to the first frame header, growing
// with what the stream gives.
struct Prefix {
  ycore::Block block;
  // The bytes read so far, and the bytes allocated for them.
  YSizeType size = 0, capacity = 0;
  YUInt8* bytes() const noexcept { return block.as<YUInt8>(); }

  // Appends up to count bytes from the stream; *pComplete is false when it ended first.
  YResult Take(HYStream hStream, YSizeType count, bool* pComplete) {
    // Capacity starts at 1024 and doubles until the request fits: holding 20 bytes of 1024 and
    // asking for 5000 more leads to 8192. The block may move, so a pointer obtained from bytes()
    // is invalid after the next Take.
    if (size + count > capacity) {
      YSizeType grown = capacity == 0 ? 1024 : capacity * 2;
      while (grown < size + count) grown *= 2;
      // A failed reallocation leaves the block as it was.
      Y_CHECK(YMemoryReallocate(block.inOut(), grown));
      capacity = grown;
    }
    YSizeType got = 0;
    // A stream may deliver less than asked for, so reading goes on until the count is reached or a
    // read returns nothing.
    while (got < count) {
      YSizeType read = 0;
      // A failing stream stops the scan: libjpeg then meets the failure and
      // reports it with the stream's error as its cause.
      if (Y_FAILED(YStreamRead(hStream, bytes() + size + got, count - got, &read))) {
        ycore::ErrorClearLast();
        break;
      }
      if (read == 0) break;
      got += read;
    }
    // Bytes of an incomplete request are kept as well: they are gone from the stream, and the
    // decoder has to see them.
    size += got;
    *pComplete = got == count;
    return Y_OK;
  }
};

// Reads marker segments until the first frame header; *pLossless tells
// whether it is SOF3.  Anything unexpected stops the scan: libjpeg then
// sees the same bytes and reports them.
YResult ScanToFrame(HYStream hStream, Prefix* pPrefix, bool* pLossless) {
  *pLossless = false;
  bool complete = false;
  Y_CHECK(pPrefix->Take(hStream, 2, &complete));
  // A JPEG stream opens with the start-of-image marker FF D8. Other data are left for libjpeg to
  // reject, which keeps the error message in one place.
  if (!complete || pPrefix->bytes()[0] != 0xFF || pPrefix->bytes()[1] != 0xD8) return Y_OK;
  for (;;) {
    Y_CHECK(pPrefix->Take(hStream, 1, &complete));
    if (!complete || pPrefix->bytes()[pPrefix->size - 1] != 0xFF) return Y_OK;
    YUInt8 marker = 0xFF;
    // Any number of FF fill bytes may precede a marker code, so FF FF C0 is read as marker C0.
    while (marker == 0xFF) {
      Y_CHECK(pPrefix->Take(hStream, 1, &complete));
      if (!complete) return Y_OK;
      marker = pPrefix->bytes()[pPrefix->size - 1];
    }
    // C0 to CF are frame headers except for C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditioning). The scan stops directly behind the marker, with the frame's own length
    // still unread in the stream.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      *pLossless = marker == 0xC3;
      return Y_OK;
    }
    // These markers stand alone, without a length field, so reading one would misinterpret the
    // next marker. D9 ends the image, and no frame can follow it.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
      if (marker == 0xD9) return Y_OK;
      continue;
    }
    Y_CHECK(pPrefix->Take(hStream, 2, &complete));
    if (!complete) return Y_OK;
    const YUInt8* pLength = pPrefix->bytes() + pPrefix->size - 2;
    // The length is big-endian and includes its own two bytes: 00 10 means 16, which leaves 14
    // bytes of content.
    const YSizeType length = static_cast<YSizeType>(pLength[0]) << 8 | pLength[1];
    // A smaller length is invalid, and the unsigned subtraction below would wrap round to an
    // enormous count.
    if (length < 2) return Y_OK;
    // The content is stored and not skipped, because the decoder that takes over needs the tables
    // and the JFIF data in it.
    Y_CHECK(pPrefix->Take(hStream, length - 2, &complete));
    if (!complete) return Y_OK;
  }
}

// The lossless decoder works on a block of memory, so the rest of the stream is appended to the
// prefix first. It then runs twice: once for the header, which gives the size of the image to
// create, and once for the pixels.
YResult ReadLossless(HYStream hStream, const Prefix& prefix, JpegInfo* pInfo, HYObject hInfo, YUInt32 flags,
                     HYObject* phImage, YBoolean* pRead) {
  YUInt8* pData = nullptr;
  YSizeType size = 0;
  // Lossless data of an image within the decoding limit stay within twice its size.
  Y_CHECK(ymedia::ReadStreamToMemory(hStream, prefix.bytes(), prefix.size, 2 * ymedia::gDecodingLimit.load(), &pData, &size));
  ymedia::LosslessJpegHeader header;
  // Without an output buffer only the header is filled in.
  YResult result = ymedia::DecodeLosslessJpeg(pData, size, &header, nullptr, 0);
  ycore::Ref<HYObject> image;
  if (Y_SUCCEEDED(result)) {
    // Indexed by component count, which must be from 0 to 4. Lossless files get their colour space
    // from the count alone: 1 is gray, 3 is RGB, 4 is CMYK, and 2 has no usual meaning.
    constexpr YInt32 kColourOfCount[] = {kUnknown, kGrayscale, kUnknown, kRgb, kCmyk};
    // Without a JFIF header the file says nothing about density; unit 0 with 1 to 1 then stands
    // for square pixels of unknown size.
    const YUInt32 unit = header.hasJfif ? header.densityUnit : 0;
    FillInfo(pInfo, header.width, header.height, true, kColourOfCount[header.componentCount], header.componentCount,
             static_cast<YInt32>(unit), header.hasJfif ? header.xDensity : 1, header.hasJfif ? header.yDensity : 1);
    if (pRead != nullptr) *pRead = Y_TRUE;
    if (phImage != nullptr) {
      result = CreateImage(pInfo, hInfo, flags, image.out());
      if (Y_SUCCEEDED(result)) {
        result = ymedia::DecodeLosslessJpeg(pData, size, &header, ymedia::ImagePlanePtr(image.get(), 0),
                                            ymedia::ImageStride(image.get()));
      }
      // The caller receives the image only after all of its pixels were decoded; otherwise the
      // reference releases it on return.
      if (Y_SUCCEEDED(result)) *phImage = image.release();
    }
  }
  YMemoryFree(pData);
  return result;
}

YResult YJpegReaderOpen(HYObject hReader, YUInt32) {
  // Nothing to prepare: the reader has no state of its own, and reading takes the stream from the
  // base object.
  Y_CHECK_ARG_NULL(hReader);
  return Y_OK;
}

YResult YJpegReaderRead(HYObject hReader, YUInt32 flags, HYObject hInfo, HYObject* phImage, YBoolean* pRead) {
  // Cleared before the other checks, so that no failure leaves the caller with a stale handle.
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  HYStream hStream = ymedia::ImageReaderOfUnchecked(hReader)->Stream;
  JpegInfo* pInfo = JpegInfoOfUnchecked(hInfo);
  Prefix prefix;
  bool lossless = false;
  // The scan consumes bytes from the stream, so from here on the prefix has to go along to
  // whichever decoder is chosen.
  Y_CHECK(ScanToFrame(hStream, &prefix, &lossless));
  if (lossless) return ReadLossless(hStream, prefix, pInfo, hInfo, flags, phImage, pRead);
  DecodeContext context{hInfo, flags, phImage, {}};
  YJpegGlueResult result;
  const YUInt64 limit = ymedia::gDecodingLimit.load();
  // The glue takes its memory limit as a long, which has 32 bits on some platforms; a larger limit
  // is clamped there and not cut to its low bits.
  const long maxMemory = limit > static_cast<YUInt64>(LONG_MAX) ? LONG_MAX : static_cast<long>(limit);
  if (Y_FAILED(YJpegGlueDecode(hStream, prefix.bytes(), prefix.size, maxMemory, OnHeader, &context, &result))) {
    return GlueFailed(result);
  }
  if (pRead != nullptr) *pRead = Y_TRUE;
  // The image was created without zeroing, so the bytes between the end of the pixels and the
  // stride still hold old memory. A row of 5 RGB pixels uses 15 bytes, and everything after those
  // is cleared.
  if (context.wholeRows && context.image.get() != nullptr) {
    HYObject hImage = context.image.get();
    ymedia::ImageZeroRowPadding(ymedia::ImagePlanePtr(hImage, 0), ymedia::ImageStride(hImage),
                                static_cast<YSizeType>(ymedia::ImageWidth(hImage)) *
                                    static_cast<YSizeType>(ymedia::PixelSize(ymedia::ImageFormatOf(hImage))),
                                ymedia::ImageHeight(hImage));
  }
  // Ownership passes to the caller, and the context no longer releases the image.
  if (phImage != nullptr) *phImage = context.image.release();
  return Y_OK;
}

// The instance size equals that of the base, as the reader keeps nothing between calls.
constexpr ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"JpegReader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ImageReader),
        .instanceSize = sizeof(ImageReader),
        .isSealed = Y_TRUE,
    }),
    .IsMultiImage = nullptr,    // IsMultiImage, inherited: one image
    .Open = YJpegReaderOpen,
    .Read = YJpegReaderRead,
};

// ---- Writer ------------------------------------------------------------------------------

struct EncodeContext {
  // Neither member is owned here: the function that sets up the encoding creates both and releases
  // them after the glue has returned.
  HYPixelFormatConversion hConversion;
  YUInt8* pRow;
};

// Called by the glue for each row it needs. Every call overwrites the same buffer, so a row is
// valid only until the next call and rows arrive strictly from top to bottom.
int NextRow(void* pContext, const unsigned char** ppRow) {
  EncodeContext* pEncode = static_cast<EncodeContext*>(pContext);
  Y_CHECK(YPixelFormatConversionExecute(pEncode->hConversion));
  *ppRow = pEncode->pRow;
  return Y_OK;
}

// The integer part of a resolution for the 16-bit density fields; 0 when
// absent (NaN, infinite, not above 0) or too large.
YUInt32 DensityOf(YSingle resolution) {
  // The comparisons are negated so that NaN, which fails every comparison, also yields 0. 72.9
  // becomes 72; 0.5 passes the test but is cut to 0 and so counts as absent too.
  if (!(resolution > 0.0f) || !(resolution <= 65535.0f)) return 0;
  return static_cast<YUInt32>(resolution);
}

YResult YJpegWriterBegin(HYObject hWriter, YUInt32) {
  Y_CHECK_ARG_NULL(hWriter);
  return Y_OK;
}

YResult YJpegWriterCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  // No format is requested, so this only tells whether info and image can be written.
  return YJpegCheck(hInfo, hImage, flags, nullptr);
}

YResult YJpegWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(hInfo);
  // The lossless encoder gets just the image and the stream, so quality and colour space have no
  // influence on that path.
  if (JpegInfoOfUnchecked(hInfo)->IsLossless) {
    return YJpegLosslessEncodeImage(hImage, ymedia::ImageWriterOfUnchecked(hWriter)->Stream);
  }
  return YJpegCompress(hWriter, hImage, hInfo, flags);
}

constexpr ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"JpegWriter",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ImageWriter),
        .instanceSize = sizeof(ImageWriter),
        .isSealed = Y_TRUE,
    }),
    .IsMultiImage = nullptr,      // IsMultiImage, inherited: one image per file
    .Begin = YJpegWriterBegin,
    .Check = YJpegWriterCheck,
    .Write = YJpegWriterWrite,
};

}  // namespace

// Lossy compression: the info determines the pixel format, the image is converted to it row by
// row, and the glue pulls those rows while it writes to the writer's stream. Only one converted
// row is in memory at a time.
extern "C" YResult YJpegCompress(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YImageWriter);
  Y_CHECK_ARG_KIND(hImage, YImage);
  Y_CHECK_ARG_KIND(hInfo, YJpegInfo);
  const JpegInfo* pInfo = JpegInfoOfUnchecked(hInfo);
  YPixelFormat format = 0;
  Y_CHECK(YJpegCheck(hInfo, hImage, flags, &format));
  const YInt32 channels = ymedia::ChannelCount(format);
  // The library takes NumberOfComponents bytes per pixel from the row buffer.
  if (pInfo->NumberOfComponents != channels) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Not supported pixel format.", nullptr);
  const YUInt32 width = ymedia::ImageWidth(hImage);
  void* pRow = nullptr;
  // One converted row, for instance 3000 bytes for 1000 RGB pixels; a width of 0 still gets room
  // for one pixel, to avoid an empty allocation.
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(ymedia::PixelSize(format)) * (width > 0 ? width : 1), &pRow));
  EncodeContext context{nullptr, static_cast<YUInt8*>(pRow)};
  // The conversion is bound to pRow, the same buffer that NextRow hands out, so each execution
  // refills what the library reads next.
  YResult result = YImageCreatePixelFormatConversion(hImage, format, nullptr, nullptr, nullptr, 0, 0, &pRow, 1, 0, 0,
                                                     &context.hConversion);
  if (Y_SUCCEEDED(result)) {
    YJpegGlueCompressParams params = {};
    params.width = width;
    params.height = ymedia::ImageHeight(hImage);
    params.componentCount = pInfo->NumberOfComponents;
    // This describes the rows handed in and not the file: they hold RGB samples even when the info
    // says YCbCr, since both codes map to the same pixel format.
    params.colorSpace = pInfo->ColorSpace == kYCbCr ? kRgb : pInfo->ColorSpace;
    params.quality = pInfo->Quality;
    const YUInt32 xDensity = DensityOf(ymedia::ImageHorzResolution(hImage));
    const YUInt32 yDensity = DensityOf(ymedia::ImageVertResolution(hImage));
    // Density is written only when both directions have a usable value; one alone would give a
    // wrong aspect ratio.
    if (xDensity > 0 && yDensity > 0) {
      YBoolean aspect = Y_FALSE;
      YImageGetResolutionIsAspectRatio(hImage, &aspect);
      params.setDensity = 1;
      // Unit 0 marks the numbers as a mere ratio and 1 as pixels per inch. Centimetres are not
      // needed, because image resolutions are held per inch.
      params.densityUnit = aspect ? 0 : 1;
      params.xDensity = xDensity;
      params.yDensity = yDensity;
    }
    YJpegGlueResult glue;
    if (Y_FAILED(YJpegGlueEncode(ymedia::ImageWriterOfUnchecked(hWriter)->Stream, &params, NextRow, &context, &glue))) {
      // Turns the glue's result into the last error and its code; result is then returned after
      // the cleanup.
      result = GlueFailed(glue);
    }
  }
  // The conversion goes before the row buffer it writes to, and its release keeps the last error,
  // which would otherwise be lost before the caller can look at it.
  if (context.hConversion != nullptr) YObjectUnrefKeepError(reinterpret_cast<HYObject>(context.hConversion));
  YMemoryFree(pRow);
  return result;
}

Y_DEFINE_TYPE_FUNCTIONS(YJpegReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJpegWriter, kWriterRecord);
