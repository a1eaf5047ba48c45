// The PNG format's coding over libpng: the info type PNG_Info with its
// pixel-format rule and the reader and writer (each call makes and destroys
// its own libpng structures through png_glue.c) that the descriptor of
// png_format.cpp names.  Samples map one to one onto pixel formats; only
// 16-bit samples change, into the machine's order.
#include "media/formats.h"
#include "media/formats/formats_private.h"
#include "media/formats/glue.h"

#include "core/trace.h"
#include "core/module_kit.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

using ycore::MemberProc;
using ymedia::ImageInfo;
using ymedia::ImageInfoTypeRecord;
using ymedia::ImageReader;
using ymedia::ImageReaderTypeRecord;
using ymedia::ImageWriter;
using ymedia::ImageWriterTypeRecord;

// PNG's colour type bits, interlace methods and pHYs units.
constexpr YInt32 kColorPalette = 1;
constexpr YInt32 kColorColor = 2;
constexpr YInt32 kColorAlpha = 4;
constexpr YInt32 kInterlaceNone = 0;
constexpr YInt32 kUnitUnknown = 0;
constexpr YInt32 kUnitMeter = 1;
// A fresh info (YPngInfoInit), the property's default and an info filled from a file (FillInfo)
// share this value; it has to stay within the 0..9 that YPngInfoSetCompressionLevel accepts.
constexpr YInt32 kDefaultCompressionLevel = 6;

// Samples of 16 bits go between the file (big-endian) and the machine's order.
constexpr YBoolean kSwapSamples = std::endian::native == std::endian::little ? Y_TRUE : Y_FALSE;

// The info goes both ways: FillInfo fills it from a file's header, while YPngInfoPrepareForImage
// sets only the coding fields for an image to be written. Width and Height therefore describe a
// file that was read; the writer takes its size from the image.
struct PngInfo {
  ImageInfo base;
  YUInt32 Width;
  YUInt32 Height;
  // The raw pHYs numbers in the unit of ResolutionUnitType, not dots per inch; the converted
  // values go to the image.
  YUInt32 ResolutionX;
  YUInt32 ResolutionY;
  YInt32 ResolutionUnitType;
  YInt32 CompressionLevel;
  // Bits per sample, or bits per index when ColorType has the palette bit.
  YInt32 BitDepth;
  // A sum of the kColor bits: 0 is gray, 2 colour, 3 (1 + 2) a colour palette, 4 gray with alpha,
  // 6 (2 + 4) colour with alpha.
  YInt32 ColorType;
  YInt32 InterlaceMethod;
};

// A bare cast that checks neither null nor kind, so callers must have done so.
PngInfo* PngInfoOfUnchecked(HYObject hInfo) { return reinterpret_cast<PngInfo*>(hInfo); }

// The reader keeps no libpng state between calls; its one field of its own is set up by
// YPngReaderOpen and given up through the record's dispose entry.
struct PngReader {
  ImageReader base;
  HYBinaryReader hBinaryReader;
};

PngReader* PngReaderOfUnchecked(HYObject hReader) { return reinterpret_cast<PngReader*>(hReader); }

// ---- PNG_Info -----------------------------------------------------------------------------

constexpr YStdValue kUnitValues[] = {
    {u"Unknown", ycore::ConstInt(kUnitUnknown)},  // 0
    {u"Meter", ycore::ConstInt(kUnitMeter)},      // 1
};
static_assert(std::size(kUnitValues) == 2, "2 pHYs units");

// ColorType is shown as a set of flags, so each named value but Gray is a single bit and 6 reads
// as Color with Alpha.
constexpr YStdValue kColorTypeValues[] = {
    {u"Gray", ycore::ConstInt(0)},                // 0
    {u"Palette", ycore::ConstInt(kColorPalette)},  // 1
    {u"Color", ycore::ConstInt(kColorColor)},      // 2
    {u"Alpha", ycore::ConstInt(kColorAlpha)},      // 4
};
static_assert(std::size(kColorTypeValues) == 4, "4 colour type flags");

constexpr YStdValue kInterlaceValues[] = {
    {u"None", ycore::ConstInt(kInterlaceNone)},  // 0
    {u"Adam7", ycore::ConstInt(1)},              // 1
};
static_assert(std::size(kInterlaceValues) == 2, "2 interlace methods");

// The property goes through the exported functions, so setting it by name meets the same range
// check as a direct call.
YResult GetCompressionLevelProperty(HYObject hInfo, YInt32* pValue) { return YPngInfoGetCompressionLevel(hInfo, pValue); }
YResult SetCompressionLevelProperty(HYObject hInfo, YInt32 value) { return YPngInfoSetCompressionLevel(hInfo, value); }

// Member tables are writable: their cached names are filled on use.
YMemberInfo kPngInfoMembers[] = {
    Y_FIELD_MEMBER(PngInfo, Width).Public().ReadOnly(),                                      // 1
    Y_FIELD_MEMBER(PngInfo, Height).Public().ReadOnly(),                                     // 2
    Y_FIELD_MEMBER(PngInfo, ResolutionX).Public().ReadOnly(),                                // 3
    Y_FIELD_MEMBER(PngInfo, ResolutionY).Public().ReadOnly(),                                // 4
    Y_FIELD_MEMBER(PngInfo, ResolutionUnitType).Public().ReadOnly().StdValues(kUnitValues),  // 5
    Y_FIELD_MEMBER(PngInfo, CompressionLevel)
        .Public()
        .Default(kDefaultCompressionLevel)
        .Range(0, 9)
        .Procs(MemberProc<GetCompressionLevelProperty>(), MemberProc<SetCompressionLevelProperty>()),          // 6
    Y_FIELD_MEMBER(PngInfo, BitDepth).Public().ReadOnly(),                                                 // 7
    Y_FIELD_MEMBER(PngInfo, ColorType).Public().ReadOnly().StdValues(kColorTypeValues).Attributes(yaSet),  // 8
    Y_FIELD_MEMBER(PngInfo, InterlaceMethod).Public().ReadOnly().StdValues(kInterlaceValues),              // 9
};
static_assert(std::size(kPngInfoMembers) == 9, "9 PNG_Info properties");

// Gives an info that was never prepared or read a usable level; YPngInfoPrepareForImage leaves the
// level alone, so a caller's choice survives it.
YResult YPngInfoInit(HYObject hInfo) {
  PngInfoOfUnchecked(hInfo)->CompressionLevel = kDefaultCompressionLevel;
  return Y_OK;
}

// Shared by YPngInfoPrepareForImage and YPngCheck, so an image is refused for the same reasons in
// both. The size limit of 2147483647 is also the largest width or height a PNG header may hold.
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

// The colour type and bit depth that hold the image's samples; the file
// name is not used.
YResult YPngInfoPrepareForImage(HYObject hInfo, HYObject hImage, HYString, YUInt32) {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(hImage);
  // Checked before the first field is written, so a refused image leaves the info as it was.
  Y_CHECK(CheckImage(hImage));
  const YPixelFormat format = ymedia::ImageFormatOf(hImage);
  PngInfo* pInfo = PngInfoOfUnchecked(hInfo);
  // Overwrites an Adam7 left by an earlier read: a prepared info is written without interlacing.
  pInfo->InterlaceMethod = kInterlaceNone;
  YInt32 colorType = 0;
  // The three tests are independent and their bits add up: RGB samples with alpha give 2 | 4 = 6,
  // an indexed format over RGB gives 1 | 2 = 3, and plain gray gives 0.
  if (ymedia::IsIndexed(format)) colorType |= kColorPalette;
  if (ymedia::SampleType(format) == yptRgb) colorType |= kColorColor;
  if (ymedia::ExtraChannel(format) == yecAlpha) colorType |= kColorAlpha;
  pInfo->ColorType = colorType;
  // An indexed format counts the bits of its index, so 16 colours on 4 bits give depth 4. Wider
  // samples are capped: 32 bits per channel give 16, and the writer's conversion then brings the
  // rows down to that depth. YPngCheck turns these fields back into a pixel format.
  const YInt32 bits = ymedia::IsIndexed(format) ? ymedia::BitsPerIndex(format) : ymedia::BitsPerChannel(format);
  pInfo->BitDepth = bits > 16 ? 16 : bits;
  return Y_OK;
}

constexpr ImageInfoTypeRecord kInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"PNG_Info",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ImageInfo),
            .instanceSize = sizeof(PngInfo),
            .members = kPngInfoMembers,
            .isSealed = Y_TRUE,
            .instanceInit = YPngInfoInit,
            .isCloneable = Y_TRUE,
        }),
    },
    .PrepareForImage = YPngInfoPrepareForImage,
};

// ---- libpng's I/O record and the glue's calls back ----------------------------------------

// What the glue's stream callbacks reach: the stream (and, reading, the
// binary reader over it) and the first stream failure with its error.
struct YPngIo {
  // Both handles are borrowed from the reader or writer; the destructor clears only the saved
  // error. hBinaryReader stays null while writing, which is how GlueFailure tells the two
  // directions apart.
  HYStream hStream = nullptr;
  HYBinaryReader hBinaryReader = nullptr;
  YResult savedResult = Y_OK;
  HYError hSavedError = nullptr;

  YPngIo() = default;
  // A copy would release hSavedError a second time.
  YPngIo(const YPngIo&) = delete;
  YPngIo& operator=(const YPngIo&) = delete;
  ~YPngIo() { ycore::ClearHandle(&hSavedError); }

  // Takes the thread's last error (the stream's) into the record.
  YResult Keep(YResult result) {
    savedResult = result;
    ycore::ClearHandle(&hSavedError);
    hSavedError = YErrorGetLastRaw();
    return result;
  }
};

// libpng's structures for the length of one read or write.
struct GlueSession {
  // Zeroed at the start, so YPngGlueDestroy finds a null png and returns at once when libpng's
  // structure was never made.
  YPngGlue glue{};
  // The glue keeps only the pointer, so the YPngIo must be declared before the session and so
  // outlive it.
  explicit GlueSession(YPngIo* pIo) { glue.pIo = pIo; }
  GlueSession(const GlueSession&) = delete;
  GlueSession& operator=(const GlueSession&) = delete;
  // Runs on success and on failure alike. The glue's writing flag, set by the operation that ran,
  // picks the matching libpng destroy function.
  ~GlueSession() { YPngGlueDestroy(&glue); }
};

// Records a glue failure: libpng's message as Y_E_EXTERNAL_ERROR, with the
// stream failure that caused it (restored with its own call stack) as its
// inner error; a stream that ended before the image was read (the reader
// stops after the last row and reads no IEND) as the stream's end with a
// message that says so, the stream's own error inner; libpng's structures
// that could not be made as Y_E_OPERATION_FAILED; rows wider than the image
// as Y_E_FILE_FORMAT.  A row procedure's failure is already recorded.
YResult GlueFailure(YResult result, const GlueSession& session, YPngIo* pIo) {
  switch (result) {
    case Y_E_EXTERNAL_ERROR: {
      // The end of the stream counts as cut-short data only while reading; the same result from a
      // write stays an external error.
      const bool cutShort = pIo->savedResult == Y_E_END_OF_STREAM && pIo->hBinaryReader != nullptr;
      YUInt32 flags = 0;
      if (pIo->hSavedError != nullptr) {
        // The saved error must become the thread's last one before the new error is set, because
        // the chain flag takes its inner error from there; the record's own reference can then go.
        YErrorSetLastObject(pIo->hSavedError, Y_ERROR_FLAG_KEEP_CALL_STACK);
        ycore::ClearHandle(&pIo->hSavedError);
        // Set only when a stream failure was restored. Without one the flags stay 0, so an
        // unrelated earlier error of the thread is not chained to libpng's message.
        flags = Y_ERROR_FLAG_CHAIN_PREVIOUS;
      }
      if (cutShort) return YErrorSetLastMessageA(Y_E_END_OF_STREAM, "PNG data is cut short", nullptr, 0, nullptr, flags);
      // The message lies in the session's glue, so this must run before the session is destroyed.
      // After a stream failure it is the glue's own text, such as "YStream write failed".
      return YErrorSetLastMessageA(Y_E_EXTERNAL_ERROR, session.glue.message, nullptr, 0, nullptr, flags);
    }
    case Y_E_OPERATION_FAILED:
    case Y_E_FILE_FORMAT:
      return Y_REPORT_CODE(result);
    default:
      return result;
  }
}

}  // namespace

// A failure is kept in the record and returned normally; YPngReadData then calls png_error. The
// jump thus starts in C after this frame has ended, and must not be moved in here, where it would
// skip C++ frames.
extern "C" YResult YPngGlueStreamRead(void* pIo, void* pData, size_t length) noexcept {
  YPngIo* pRecord = static_cast<YPngIo*>(pIo);
  const YResult result = YBinaryReaderRead(pRecord->hBinaryReader, pData, length, Y_TRUE, nullptr);
  return Y_FAILED(result) ? pRecord->Keep(result) : Y_OK;
}

// Writes straight to the stream, with failures kept as in YPngGlueStreamRead.
extern "C" YResult YPngGlueStreamWrite(void* pIo, const void* pData, size_t length) noexcept {
  YPngIo* pRecord = static_cast<YPngIo*>(pIo);
  const YResult result = YStreamWrite(pRecord->hStream, pData, length);
  return Y_FAILED(result) ? pRecord->Keep(result) : Y_OK;
}

extern "C" YResult YPngGlueStreamFlush(void* pIo) noexcept {
  YPngIo* pRecord = static_cast<YPngIo*>(pIo);
  const YResult result = YStreamFlush(pRecord->hStream);
  return Y_FAILED(result) ? pRecord->Keep(result) : Y_OK;
}

// libpng learns of a failed allocation only from the null pointer and reacts in its own way, so
// the allocator's error is cleared instead of staying behind as the thread's last error.
extern "C" void* YPngGlueAllocate(size_t size) noexcept {
  void* pBlock = nullptr;
  if (Y_FAILED(YMemoryAllocate(size, &pBlock))) ycore::ErrorClearLast();
  return pBlock;
}

extern "C" void YPngGlueFree(void* pBlock) noexcept { YMemoryFree(pBlock); }

// Warnings go to the trace source "Media/Png", whose level the trace
// configuration sets (off by default); they are rare, so the source is made
// for each one.
extern "C" void YPngGlueTraceWarning(const char* szMessage) noexcept {
  // A warning may come in the middle of a read or write, so the thread's last error is held here
  // and put back at the end, whatever tracing does to it.
  HYError hPrevious = YErrorGetLastRaw();
  HYTraceSource hSource = nullptr;
  // When the source cannot be made the warning is dropped and the read or write goes on.
  if (Y_SUCCEEDED(YTraceSourceCreateW(u"Media/Png", &hSource))) {
    YTraceSourceTraceEventA(hSource, ytetWarning, 0, szMessage != nullptr ? szMessage : "");
    YObjectUnref(reinterpret_cast<HYObject>(hSource));
  }
  YErrorSetLastObject(hPrevious, Y_ERROR_FLAG_KEEP_CALL_STACK);
  ycore::ClearHandle(&hPrevious);
}

extern "C" void YPngGlueCleanupError(const char* szMessage) noexcept {
  // Clean-up runs from GlueSession's destructor, after GlueFailure has set the error the caller is
  // to see. That error is saved and restored around the suppressed one, or the real cause would be
  // lost.
  HYError hPrevious = YErrorGetLastRaw();
  YErrorSuppressed(YErrorSetLastMessageA(Y_E_OPERATION_FAILED, szMessage, nullptr, 0, nullptr, 0));
  YErrorSetLastObject(hPrevious, Y_ERROR_FLAG_KEEP_CALL_STACK);
  ycore::ClearHandle(&hPrevious);
}

// ---- Checking --------------------------------------------------------------------------------

extern "C" YResult YPngInfoGetCompressionLevel(HYObject hInfo, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YPngInfo);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = PngInfoOfUnchecked(hInfo)->CompressionLevel;
  return Y_OK;
}

extern "C" YResult YPngInfoSetCompressionLevel(HYObject hInfo, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YPngInfo);
  // The unsigned cast covers both ends with one comparison: -1 becomes 4294967295 and is refused
  // like 10.
  if (static_cast<YUInt32>(value) > 9) {
    return ycore::ReportOutOfRange(u"Compression level must be in range 0..9", u"value");
  }
  PngInfoOfUnchecked(hInfo)->CompressionLevel = value;
  return Y_OK;
}

// Serves three callers: ReadImage passes no image and wants the pixel format, YPngWriterWrite
// passes both and wants the format, and YPngWriterCheck wants only the verdict. The flags are
// ignored.
extern "C" YResult YPngCheck(HYObject hInfo, HYObject hImage, YUInt32, YPixelFormat* pPixelFormat) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YPngInfo);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // Either object may be null and is then skipped, but the pixel format comes from the info, so
  // asking for it makes a null info an error.
  if (hInfo != nullptr || pPixelFormat != nullptr) {
    Y_CHECK_ARG_NULL(hInfo);
    const PngInfo* pInfo = PngInfoOfUnchecked(hInfo);
    // These are the info's own dimensions; the image's are tested separately by CheckImage below.
    if (pInfo->Width > static_cast<YUInt32>(INT32_MAX) || pInfo->Height > static_cast<YUInt32>(INT32_MAX)) {
      return Y_REPORT(Y_E_NOT_SUPPORTED, u"One of jpeg dimensions too large.", nullptr);
    }
    if (pInfo->CompressionLevel < 0 || pInfo->CompressionLevel > 9) {
      return Y_REPORT(Y_E_NOT_SUPPORTED, u"Invalid compression level value.", nullptr);
    }
    if (pPixelFormat != nullptr) {
      const bool palette = (pInfo->ColorType & kColorPalette) != 0;
      const bool color = (pInfo->ColorType & kColorColor) != 0;
      const bool alpha = (pInfo->ColorType & kColorAlpha) != 0;
      // The reverse of YPngInfoPrepareForImage. Colour type 6 at depth 16 gives RGB with alpha, 4
      // channels of 16 bits and no index; colour type 3 at depth 4 gives 3 channels of 8 bits
      // behind a 4-bit index, since PNG palette entries have 8 bits per colour whatever the index
      // size.
      Y_CHECK(YPixelFormatMake(color ? yptRgb : yptGrayscale, alpha ? yecAlpha : yecNone,
                               (color ? 3 : 1) + (alpha ? 1 : 0), ycfUnsignedInteger, palette ? 8 : pInfo->BitDepth,
                               palette ? pInfo->BitDepth : 0, Y_FALSE, pPixelFormat));
    }
  }
  if (hImage != nullptr) Y_CHECK(CheckImage(hImage));
  return Y_OK;
}

namespace {

// ---- Reader --------------------------------------------------------------------------------

// The header into the info; pHYs in pixels per metre becomes dots per inch
// rounded to hundredths, an unknown unit an aspect ratio.
void FillInfo(const YPngHeader& header, PngInfo* pInfo, YSingle* pHorz, YSingle* pVert, YBoolean* pAspect) {
  pInfo->Width = header.width;
  pInfo->Height = header.height;
  // Without a pHYs chunk the info's three resolution fields keep the values they had.
  if (header.hasPhys) {
    pInfo->ResolutionX = header.physX;
    pInfo->ResolutionY = header.physY;
    pInfo->ResolutionUnitType = header.physUnit;
  }
  pInfo->BitDepth = header.bitDepth;
  pInfo->ColorType = header.colorType;
  pInfo->InterlaceMethod = header.interlaceMethod;
  // A PNG file does not record the level it was compressed with, so the info gets the default.
  pInfo->CompressionLevel = kDefaultCompressionLevel;
  *pHorz = 0;
  *pVert = 0;
  *pAspect = Y_FALSE;
  // The outputs stay 0 here, as they do for a unit that is neither unknown nor metre.
  if (!header.hasPhys) return;
  if (header.physUnit == kUnitUnknown) {
    *pHorz = static_cast<YSingle>(header.physX);
    *pVert = static_cast<YSingle>(header.physY);
    *pAspect = Y_TRUE;
  } else if (header.physUnit == kUnitMeter) {
    // An inch is 0.0254 m, so ppm * 2.54 is dots per inch in hundredths: 3780 gives 9601.2,
    // rounded to 9601, which is 96.01.
    const auto dpi = [](YUInt32 ppm) {
      return static_cast<YSingle>(std::floor(static_cast<double>(ppm) * 2.54 + 0.5) / 100.0);
    };
    *pHorz = dpi(header.physX);
    *pVert = dpi(header.physY);
  }
}

// Needs an info that FillInfo has just filled, since the pixel format is derived from it, and a
// session whose header has been read but no rows yet.
YResult ReadImage(GlueSession* pSession, YPngIo* pIo, HYObject hInfo, const YPngHeader& header, YSingle horz,
                  YSingle vert, YBoolean aspect, HYObject* phImage) {
  YPixelFormat format = 0;
  Y_CHECK(YPngCheck(hInfo, nullptr, 0, &format));
  // The header's size passes the decoding bound before any pixel memory.
  Y_CHECK(ymedia::CheckDecodingLimit(format, header.width, header.height));
  // Owns the image until release() at the end, so a failure at any step drops a partly built or
  // partly decoded image and the caller's pointer stays null.
  ycore::Ref<HYObject> image;
  Y_CHECK(YImageCreate(format, header.width, header.height, 0, 0, image.out()));
  if (ymedia::IsIndexed(format)) {
    // Three bytes per entry, so 256 entries make 768 bytes. The pointer leads into libpng's info
    // structure and holds only while the session lives.
    Y_CHECK(YImageSetPaletteFromMemory(image.get(), header.pPalette, static_cast<YSizeType>(header.paletteLength) * 3,
                                       header.paletteLength));
  }
  Y_CHECK(YImageSetHorzResolution(image.get(), horz));
  Y_CHECK(YImageSetVertResolution(image.get(), vert));
  Y_CHECK(YImageSetResolutionIsAspectRatio(image.get(), aspect));
  // Rows are decoded straight into the image's plane. For an interlaced file the glue goes over
  // all rows once per pass and each pass adds pixels to those already there, so the plane must not
  // be touched in between.
  const YResult result =
      YPngGlueReadRows(&pSession->glue, header.bitDepth == 16 ? kSwapSamples : Y_FALSE,
                       ymedia::ImagePlanePtr(image.get(), 0), ymedia::ImageStride(image.get()), header.height);
  if (Y_FAILED(result)) return GlueFailure(result, *pSession, pIo);
  *phImage = image.release();
  return Y_OK;
}

YResult YPngReaderRead(HYObject hReader, YUInt32, HYObject hInfo, HYObject* phImage, YBoolean* pRead) {
  // Cleared before the argument checks, so a failing call leaves no stale handle behind.
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_NULL(hReader);
  Y_CHECK_ARG_NULL(hInfo);
  PngReader* pReader = PngReaderOfUnchecked(hReader);
  // Declared before the session, so that it is destroyed after it.
  YPngIo io;
  io.hStream = pReader->base.Stream;
  io.hBinaryReader = pReader->hBinaryReader;
  GlueSession session(&io);
  YPngHeader header{};
  YResult result = YPngGlueReadHeader(&session.glue, &header);
  if (Y_FAILED(result)) return GlueFailure(result, session, &io);
  YSingle horz = 0, vert = 0;
  YBoolean aspect = Y_FALSE;
  FillInfo(header, PngInfoOfUnchecked(hInfo), &horz, &vert, &aspect);
  // Set as soon as the header is in the info, so it stays Y_TRUE even if reading the pixels then
  // fails.
  if (pRead != nullptr) *pRead = Y_TRUE;
  // A null phImage asks for the info alone: no pixel memory is taken and no row is decoded.
  if (phImage == nullptr) return Y_OK;
  return ReadImage(&session, &io, hInfo, header, horz, vert, aspect, phImage);
}

// Opens a binary reader over the reader's stream; only whole blocks are
// read, so the byte order is the machine's.
YResult YPngReaderOpen(HYObject hReader, YUInt32 flags) {
  constexpr YByteOrder kOrder = std::endian::native == std::endian::little ? yboLittleEndian : yboBigEndian;
  return ymedia::OpenBinaryReader<PngReader, kOrder>(hReader, flags);
}

constexpr ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"PngReader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ImageReader),
        .instanceSize = sizeof(PngReader),
        .isSealed = Y_TRUE,
        .dispose = ymedia::DisposeBinaryReader<PngReader>,
    }),
    .IsMultiImage = nullptr,  // IsMultiImage, inherited: one image
    .Open = YPngReaderOpen,
    .Read = YPngReaderRead,
};

// ---- Writer --------------------------------------------------------------------------------

YResult YPngWriterBegin(HYObject, YUInt32) { return Y_OK; }

YResult YPngWriterCheck(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  // With no pixel format asked for, a null info or image is accepted and only the other one is
  // checked.
  return YPngCheck(hInfo, hImage, flags, nullptr);
}

// pHYs for the image's resolutions: an aspect ratio as it stands, dots per
// inch as pixels per metre.  None when either is 0 or a value does not fit
// 32 bits (NaN and infinity included).
void SetPhys(HYObject hImage, YPngWriteHeader* pHeader) {
  const double horz = ymedia::ImageHorzResolution(hImage), vert = ymedia::ImageVertResolution(hImage);
  if (!(horz > 0) || !(vert > 0)) return;
  const bool aspect = ymedia::ConstImageOfUnchecked(hImage)->ResolutionIsAspectRatio != Y_FALSE;
  // At 96 dots per inch, 96 * 100 / 2.54 is 3779.53, stored as 3780 pixels per metre; FillInfo
  // reads that back as 96.01.
  const auto fit = [aspect](double resolution, YUInt32* pValue) {
    const double value = std::floor((aspect ? resolution : resolution * 100.0 / 2.54) + 0.5);
    // Written as a negated comparison so that NaN fails it too. The test must come before the
    // cast, which is undefined for a value outside 32 bits.
    if (!(value <= 4294967295.0)) return false;
    *pValue = static_cast<YUInt32>(value);
    return true;
  };
  // physX may already be set when the vertical value does not fit; that has no effect, as
  // YPngGlueWrite looks at the values only when hasPhys is set.
  if (!fit(horz, &pHeader->physX) || !fit(vert, &pHeader->physY)) return;
  pHeader->hasPhys = Y_TRUE;
  pHeader->physUnit = aspect ? kUnitUnknown : kUnitMeter;
}

// The image's rows in the target layout, one conversion per interlace pass.
struct RowSource {
  // Everything here but hConversion is borrowed from YPngWriterWrite for the length of one write;
  // hConversion is made by PngFillRow and cleared by the writer at the end.
  HYObject hImage;
  YPixelFormat target;
  const void* pPalette;
  YSizeType paletteSize;
  YInt32 paletteLength;
  YUInt8* pRow;
  HYPixelFormatConversion hConversion;
};

YResult PngFillRow(void* pContext, YInt32, YUInt32 row, YUInt8*) noexcept {
  RowSource* pSource = static_cast<RowSource*>(pContext);
  // YPngGlueWrite asks for every row again in each pass, so row 0 means starting over from the top
  // of the image: once without interlacing, seven times with Adam7.
  if (row == 0) {
    ycore::ClearHandle(&pSource->hConversion);
    // The conversion writes into pRow and the callback's own buffer argument is ignored, so
    // YPngGlueWrite must be given this same buffer.
    void* planes[1] = {pSource->pRow};
    Y_CHECK(YImageCreatePixelFormatConversion(pSource->hImage, pSource->target, nullptr, nullptr, pSource->pPalette,
                                              pSource->paletteSize, pSource->paletteLength, planes, 1, 0, 0,
                                              &pSource->hConversion));
  }
  // The row number is not passed on: each call yields the conversion's next row, so rows must be
  // requested in order from 0 without gaps.
  return YPixelFormatConversionExecute(pSource->hConversion);
}

YResult YPngWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(hInfo);
  YPixelFormat target = 0;
  Y_CHECK(YPngCheck(hInfo, hImage, flags, &target));
  // Stands after YPngCheck, which accepts a null image; the lines below read the image and cannot.
  Y_CHECK_ARG_NULL(hImage);
  const PngInfo* pInfo = PngInfoOfUnchecked(hInfo);
  YPngWriteHeader header{};
  header.width = ymedia::ImageWidth(hImage);
  header.height = ymedia::ImageHeight(hImage);
  // Depth, colour type and interlacing come from the info, as the target format did, so the header
  // and the converted rows agree even when the image has another format.
  header.bitDepth = pInfo->BitDepth;
  header.colorType = pInfo->ColorType;
  header.interlaceMethod = pInfo->InterlaceMethod;
  header.compressionLevel = pInfo->CompressionLevel;
  header.swapBytes = kSwapSamples;
  SetPhys(hImage, &header);

  YSizeType rowSize = 0;
  Y_CHECK(YPixelFormatGetStride(target, header.width, 1, &rowSize));
  void* pRow = nullptr;
  // A zero row size is raised to 1 so that the allocator is not asked for an empty block.
  Y_CHECK(YMemoryAllocate(rowSize > 0 ? rowSize : 1, &pRow));
  RowSource source = {hImage, target, nullptr, 0, 0, static_cast<YUInt8*>(pRow), nullptr};
  ycore::Ref<HYObject> palette;
  // From here on the row buffer has to be freed by hand, so failures are gathered in result and
  // nothing returns before the end.
  YResult result = Y_OK;
  if (ymedia::IsIndexed(target)) {
    // The palette is converted to the target format once and used twice: by the row conversion for
    // its indices and by the header for the PLTE chunk. Both hold bare pointers into the buffer,
    // which the palette reference keeps alive until the function returns.
    result = YImageCreateConvertedPalette(hImage, target, nullptr, nullptr, 0, &source.paletteLength, palette.out());
    if (Y_SUCCEEDED(result) && palette.get() != nullptr) {
      void* pPalette = nullptr;
      result = YBufferGetPtr(palette.get(), &pPalette);
      if (Y_SUCCEEDED(result)) result = YBufferGetSize(palette.get(), &source.paletteSize);
      source.pPalette = pPalette;
    }
    header.pPalette = static_cast<const YUInt8*>(source.pPalette);
    header.paletteLength = source.paletteLength;
  }
  if (Y_SUCCEEDED(result)) {
    // This inner scope ends libpng's structures before the row buffer is freed, and GlueFailure
    // runs inside it while the glue's message still exists.
    YPngIo io;
    io.hStream = ymedia::ImageWriterOfUnchecked(hWriter)->Stream;
    GlueSession session(&io);
    result = YPngGlueWrite(&session.glue, &header, PngFillRow, &source, source.pRow);
    if (Y_FAILED(result)) result = GlueFailure(result, session, &io);
  }
  // The last pass leaves its conversion open; it goes before the row buffer it writes to.
  ycore::ClearHandle(&source.hConversion);
  YMemoryFree(pRow);
  return result;
}

// The instance size is that of the base, as the writer has no fields of its own: all libpng state
// lives within one YPngWriterWrite call.
constexpr ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"PngWriter",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ImageWriter),
        .instanceSize = sizeof(ImageWriter),
        .isSealed = Y_TRUE,
    }),
    .IsMultiImage = nullptr,   // IsMultiImage, inherited: one image per file
    .Begin = YPngWriterBegin,
    .Check = YPngWriterCheck,
    .Write = YPngWriterWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPngInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngReader, kReaderRecord);
Y_DEFINE_TYPE_FUNCTIONS(YPngWriter, kWriterRecord);
