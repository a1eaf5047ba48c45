// YImageReader, the abstract base of every format's reader: its type record
// with the three class slots, the constructor that opens a reader over a
// stream, reading the next image (the framework makes the format's info and
// attaches it to the image) or only its header, and the getters.
#include "media/image/image_private.h"

#include "core/trace.h"

#include <cstddef>

namespace {

using ymedia::ImageFormatOfUnchecked;
using ymedia::ImageReaderOfUnchecked;
using ymedia::ImageReader;
using ymedia::ImageReaderTypeRecord;
using ymedia::StreamObject;

// A reader whose IsMultiImage slot resolves here counts as single-image, so YImageReaderRead goes
// past its ReadStarted test just once.
YResult BaseIsMultiImage(HYObject, YBoolean* pValue) {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  return Y_OK;
}

// A reader type that keeps this slot can't be created, since YImageReaderCreate passes the failure
// of Open on to its caller.
YResult BaseOpen(HYObject, YUInt32) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

YResult BaseRead(HYObject, YUInt32, HYObject, HYObject*, YBoolean*) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

// Gives back the references YImageReaderCreate took, on the stream through YObjectRef and on the
// format through YObjectSetVariable.
YResult ReaderDispose(HYObject hObject) {
  Y_CHECK_ARG_NULL(hObject);
  ImageReader* pReader = ImageReaderOfUnchecked(hObject);
  ycore::ClearHandle(&pReader->Stream);
  ycore::ClearHandle(&pReader->Format);
  return Y_OK;
}

// The type is abstract: instances come from the concrete type that a format names in ReaderType,
// and CallReaderSlot dispatches to them through these three slots.
constexpr ImageReaderTypeRecord kReaderRecord = {
    .object = ycore::ObjectPart<ImageReaderTypeRecord, YObjectTypeRecord>(YMediaModuleOf, {
        .name = u"YImageReader",
        .instanceSize = sizeof(ImageReader),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .dispose = ReaderDispose,
    }),
    .IsMultiImage = BaseIsMultiImage,
    .Open = BaseOpen,
    .Read = BaseRead,
};

template <auto Slot, typename... Args>
YResult CallReaderSlot(HYObject hReader, Args... args) {
  return ycore::CallSlot<ImageReaderTypeRecord, Slot>(hReader, YImageReaderTypeOf, args...);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageReader, kReaderRecord);

// The new reader stays in a local Ref until Open has succeeded, so a failure in any step after
// creation leaves *phReader null.
extern "C" YResult YImageReaderCreate(HYObject hFormat, HYStream hStream, YUInt32 flags,
                                      HYObject* phReader) noexcept {
  Y_CHECK_ARG_KIND(hFormat, YImageFormat);
  Y_CHECK_ARG_KIND(hStream, YStream);
  HYType hReaderType = ImageFormatOfUnchecked(hFormat)->ReaderType;
  // Tested ahead of phReader, so a format without a reader type gives this error even when
  // phReader is null, and *phReader is then left untouched.
  if (hReaderType == nullptr) return Y_REPORT(Y_E_NOT_SUPPORTED, u"The image format does not support reading", nullptr);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  ycore::Ref<HYObject> reader;
  Y_CHECK(YTypeCreateInstance(hReaderType, reader.out()));
  if (reader.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  ImageReader* pReader = ImageReaderOfUnchecked(reader.get());
  Y_CHECK(YObjectSetVariable(hFormat, &pReader->Format));
  // The reference is taken before the field is set: if YObjectRef fails, Stream never holds a
  // handle that ReaderDispose would release without owning it.
  Y_CHECK(YObjectRef(StreamObject(hStream)));
  pReader->Stream = hStream;
  YBoolean canSeek = Y_FALSE;
  Y_CHECK(YStreamCanSeek(hStream, &canSeek));
  // This is the origin for YImageReaderGetBytesRead: a stream handed over at position 100 and now
  // at 350 counts as 250 bytes read.
  if (canSeek) Y_CHECK(YStreamGetPosition(hStream, &pReader->StartPosition));
  // Runs last because a format's Open may rely on Format, Stream and StartPosition being filled
  // in.
  Y_CHECK(CallReaderSlot<&ImageReaderTypeRecord::Open>(reader.get(), flags));
  *phReader = reader.release();
  return Y_OK;
}

// Either output may be null, but not both. Success with null outputs means there was no image to
// deliver, so callers must test the handles as well as the result.
extern "C" YResult YImageReaderRead(HYObject hReader, YUInt32 flags, HYObject* phInfo, HYObject* phImage) noexcept {
  if (phInfo == nullptr) Y_CHECK_ARG_NULL(phImage);
  if (phInfo != nullptr) *phInfo = nullptr;
  if (phImage != nullptr) *phImage = nullptr;
  Y_CHECK_ARG_KIND(hReader, YImageReader);
  ImageReader* pReader = ImageReaderOfUnchecked(hReader);
  YBoolean isMultiImage = Y_FALSE;
  Y_CHECK(CallReaderSlot<&ImageReaderTypeRecord::IsMultiImage>(hReader, &isMultiImage));
  // A header-only read counts too: after YImageReaderReadInfo, a single-image reader gives no
  // image here, just Y_OK and null outputs.
  if (pReader->ReadStarted && !isMultiImage) return Y_OK;
  ycore::Ref<HYObject> info;
  // Made before ReadStarted is set, so a failure to create the info still leaves the first read
  // available.
  Y_CHECK(YImageFormatCreateInfo(pReader->Format, info.out()));
  // Set before the slot runs: a failed first read is not tried again.
  pReader->ReadStarted = Y_TRUE;
  ycore::Ref<HYObject> image;
  YBoolean hasImage = Y_FALSE;
  // A null image pointer tells the slot that only the header is wanted; the slot fills in the info
  // object it is given.
  Y_CHECK(CallReaderSlot<&ImageReaderTypeRecord::Read>(hReader, flags, info.get(),
                                                       phImage != nullptr ? image.out() : nullptr, &hasImage));
  if (!hasImage) return Y_OK;
  if (phImage != nullptr) {
    if (image.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    // Neither output has been assigned yet, so a failure here leaves both null.
    Y_CHECK(ymedia::ImageReplaceInfo(image.get(), info.get()));
    *phImage = image.release();
  }
  if (phInfo != nullptr) *phInfo = info.release();
  return Y_OK;
}

extern "C" YResult YImageReaderReadInfo(HYObject hReader, YUInt32 flags, HYObject* phInfo) noexcept {
  // A null reader is let through for YImageReaderRead to report. A null phInfo must be caught
  // here, because YImageReaderRead would blame phImage for it.
  if (hReader != nullptr) Y_CHECK_KIND(hReader, YImageReader);
  Y_CHECK_ARG_NULL(phInfo);
  return YImageReaderRead(hReader, flags, phInfo, nullptr);
}

extern "C" YResult YImageReaderGetBytesRead(HYObject hReader, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_KIND(hReader, YImageReader);
  Y_CHECK_ARG_NULL(pSize);
  *pSize = 0;
  const ImageReader* pReader = ImageReaderOfUnchecked(hReader);
  YInt64 position = 0;
  // The count follows the stream's current position, so moves made by other users of the same
  // stream change it as well.
  Y_CHECK(YStreamGetPosition(pReader->Stream, &position));
  *pSize = static_cast<YSizeType>(position - pReader->StartPosition);
  return Y_OK;
}

extern "C" YResult YImageReaderGetFormat(HYObject hReader, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YImageReader);
  return YObjectRefOut(ImageReaderOfUnchecked(hReader)->Format, phValue);
}

// The handle is borrowed: the caller must not release it, and may count on it only while the
// reader keeps its own reference.
extern "C" YResult YImageReaderGetFormatNoRef(HYObject hReader, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YImageReader);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = ImageReaderOfUnchecked(hReader)->Format;
  return Y_OK;
}

// ---- The decoding bound ---------------------------------------------------------------------

namespace ymedia {

// Atomic, so the limit can be changed while other threads are checking image sizes against it.
std::atomic<YUInt64> gDecodingLimit{kDefaultDecodingLimit};

// With 24 bits per pixel, one plane, width 5 and height 10, a row needs 15 bytes, is rounded up to
// 16, and the total is 160. On overflow the result is false and *pBytes is not written.
bool ImagePixelBytes(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height, YUInt64* pBytes) noexcept {
  // Rows rounded up to 8 bytes, one such plane per plane of the format.
  YUInt64 stride = 0;
  if (!StrideForBits(static_cast<YUInt64>(BitsPerPixel(pixelFormat)), width, 8, &stride)) return false;
  const YUInt64 planes = static_cast<YUInt64>(PlaneCount(pixelFormat));
  // Dividing the maximum avoids forming a product that could itself wrap. A zero height skips the
  // division and gives a total of 0.
  if (height != 0 && stride > UINT64_MAX / height / planes) return false;
  *pBytes = stride * height * planes;
  return true;
}

YResult CheckDecodingLimit(YPixelFormat pixelFormat, YUInt32 width, YUInt32 height) noexcept {
  YUInt64 bytes = 0;
  // A size too large for 64 bits is refused like one over the limit. A total equal to the limit
  // passes: 160 bytes are accepted at a limit of 160 and refused at 159.
  if (!ImagePixelBytes(pixelFormat, width, height, &bytes) || bytes > gDecodingLimit.load()) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
  }
  return Y_OK;
}

void TraceReaderWarning(const char* szSource, const char* szText) noexcept {
  // The tracing calls below may replace the last error, so it is saved here and put back at the
  // end; a reader can then warn without disturbing an error already recorded.
  HYError hPrevious = YErrorGetLastRaw();
  HYTraceSource hSource = nullptr;
  // If the source can't be created, the warning is dropped and the caller is not told.
  if (Y_SUCCEEDED(YTraceSourceCreateA(szSource, &hSource))) {
    YTraceSourceTraceEventA(hSource, ytetWarning, 0, szText);
    YObjectUnref(reinterpret_cast<HYObject>(hSource));
  }
  YErrorSetLastObject(hPrevious, Y_ERROR_FLAG_KEEP_CALL_STACK);
  ycore::ClearHandle(&hPrevious);
}

}  // namespace ymedia
