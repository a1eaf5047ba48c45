// The front door of the image file framework: readers and image files of the
// detected format over files, buffers and memory; loading one image; the
// choice of a save format and saving one image to a file, a buffer, memory or
// a stream (the image's Save slot among them); and the format-level forms
// that read, write and save with a given format.
#include "media/image/image_private.h"

#include <algorithm>

namespace {

// The buffer size handed to the file stream in OpenForReading, the one place here that opens a
// file for reading.
constexpr YSizeType kFileBufferSize = 4096;

// A stream reference released on every path.
using StreamRef = ycore::Ref<HYStream>;

// Opens an existing file with read access and read sharing, so other readers may have it open at
// the same time. The file forms of reader creation and image loading come through here.
YResult OpenForReading(HYString hFileName, StreamRef* pStream) {
  return YFileStreamCreateEx(hFileName, yfmOpen, yfaRead, yfsRead, kFileBufferSize, pStream->out());
}

// A read-only memory stream over the buffer that cannot hand the buffer out.
YResult OpenBuffer(HYObject hBuffer, StreamRef* pStream) {
  // A null buffer is not refused here. The callers skip their kind check for null, so what happens
  // to it is left to the stream creation.
  return YMemoryStreamCreateFromBuffer(hBuffer, yfaRead, Y_FALSE, pStream->out());
}

// A buffer over the caller's memory that does not own it.
YResult WrapMemory(const void* pBuffer, YSizeType bufferSize, ycore::Ref<HYObject>* pBufferRef) {
  // The cast only satisfies the parameter type. Since the buffer does not own the memory, the
  // caller has to keep it valid and unchanged for as long as a reader or image file made over it
  // is in use.
  return YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, pBufferRef->out());
}

// The caller may ask for the info, the image or both, but not for neither. With phInfo given, a
// null phImage passes; with both null, the failure is reported for phImage. The outputs asked for
// are cleared, so an early failure in a loader never leaves a stale handle in them.
YResult CheckImageOutputs(HYObject* phInfo, HYObject* phImage) {
  if (phInfo == nullptr) Y_CHECK_ARG_NULL(phImage);
  if (phInfo != nullptr) *phInfo = nullptr;
  if (phImage != nullptr) *phImage = nullptr;
  return Y_OK;
}

// Writes count images in array order through one writer, stopping at the
// first failure.
YResult WriteImages(HYObject hWriter, YInt32 count, const HYObject* arhImages) {
  // Each image is written with no info and zero flags. If the second of three images fails, the
  // first has already gone to the writer, the third is never tried and the error is returned. A
  // count of 0 writes nothing and succeeds.
  for (YInt32 i = 0; i < count; ++i) Y_CHECK(YImageWriterWrite(hWriter, arhImages[i], nullptr, 0));
  return Y_OK;
}

// The checks every multi-image save makes before it creates anything.
YResult CheckImages(YInt32 count, const HYObject* arhImages) {
  // The sign is tested first because the array check depends on the count: a null array is
  // accepted when count is 0 and refused when it is 1 or more. The elements themselves are not
  // examined here.
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhImages, count);
  return Y_OK;
}

// Saving through one writer that make(format, &writer) creates; then(writer)
// runs after the image was written (the buffer and memory forms).
template <typename Make, typename Then>
YResult SaveWith(HYObject hImage, HYString hFileName, HYObject hImageFormat, HYObject hInfo, bool useFileName,
                 YUInt32 flags, Make make, Then then) {
  // The order is fixed: the format has to be known before make can create a writer for it, and
  // then may only fetch output once the image is written. Both references are released on return,
  // so whatever then hands out must not depend on this writer reference.
  ycore::Ref<HYObject> format;
  // A given hInfo serves twice: here its format can decide the choice, and below it is passed to
  // the writer along with the image.
  Y_CHECK(YImageGetSaveFormat(hImage, hFileName, hImageFormat, hInfo, useFileName ? Y_TRUE : Y_FALSE, format.out()));
  ycore::Ref<HYObject> writer;
  Y_CHECK(make(format.get(), writer.out()));
  Y_CHECK(YImageWriterWrite(writer.get(), hImage, hInfo, flags));
  // The result of the last step is the result of the whole save, so a failure to fetch the buffer
  // is reported even though the write succeeded.
  return then(writer.get());
}

// The last step for the file and stream forms, which have no result to hand back once the writer
// has written to its target.
YResult NothingMore(HYObject) { return Y_OK; }

}  // namespace

// ---- Readers and image files of the detected format ---------------------------------------

extern "C" YResult YImageReaderCreateFromFile(HYString hFileName, YUInt32 flags, HYObject* phReader) noexcept {
  // The output is checked and cleared before the file is opened, so a file that cannot be opened
  // leaves *phReader null.
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  StreamRef stream;
  Y_CHECK(OpenForReading(hFileName, &stream));
  // This can succeed and still leave *phReader null when no format recognises the stream. Callers
  // have to test the handle as well as the result, as YImageFileOpen does.
  return YImageReaderCreateFromStream(stream.get(), flags, phReader);
}

extern "C" YResult YImageReaderCreateFromFileA(const YAChar* szFileName, YUInt32 flags, HYObject* phReader) noexcept {
  // Only the text type differs from the string form. The wrapped name is passed on, and every
  // check on phReader is made there.
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YImageReaderCreateFromFile(h, flags, phReader); });
}

extern "C" YResult YImageReaderCreateFromFileW(const YWChar* szFileName, YUInt32 flags, HYObject* phReader) noexcept {
  // The wide text counterpart of the form above, ending in the same string form.
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YImageReaderCreateFromFile(h, flags, phReader); });
}

extern "C" YResult YImageReaderCreateFromBuffer(HYObject hBuffer, YUInt32 flags, HYObject* phReader) noexcept {
  // A wrong kind of object is reported before the output is looked at, so *phReader is not cleared
  // in that case.
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  StreamRef stream;
  Y_CHECK(OpenBuffer(hBuffer, &stream));
  // The local stream reference ends with this call, so a reader that goes on reading cannot rely
  // on it. As in the file form, a null reader can come with success.
  return YImageReaderCreateFromStream(stream.get(), flags, phReader);
}

extern "C" YResult YImageReaderCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                                HYObject* phReader) noexcept {
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  ycore::Ref<HYObject> buffer;
  // Memory is wrapped as a buffer and then takes the buffer path, so reading from memory and from
  // a buffer behaves alike. The reader reads the caller's bytes in place.
  Y_CHECK(WrapMemory(pBuffer, bufferSize, &buffer));
  return YImageReaderCreateFromBuffer(buffer.get(), flags, phReader);
}

extern "C" YResult YImageFileOpen(HYString hFileName, HYObject hImageFormat, HYObject* phImageFile) noexcept {
  // A null format is allowed and means that the format is detected from the contents of the file.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phImageFile);
  *phImageFile = nullptr;
  ycore::Ref<HYObject> reader;
  if (hImageFormat != nullptr) {
    // With a given format no detection takes place: the reader of that format is created directly,
    // whatever the file contains.
    Y_CHECK(YImageFormatCreateReaderFromFile(hImageFormat, hFileName, 0, reader.out()));
  } else {
    Y_CHECK(YImageReaderCreateFromFile(hFileName, 0, reader.out()));
    // Detection that finds nothing is a success with a null reader. It is turned into an error
    // here, since an image file cannot be built without a reader.
    if (reader.get() == nullptr)
      return ycore::ReportNotSupported(u"No image format found that supports the specified stream");
  }
  // The local reader reference is released on return, so the image file cannot rely on it to keep
  // the reader alive.
  return YImageFileCreate(reader.get(), phImageFile);
}

extern "C" YResult YImageFileOpenA(const YAChar* szFileName, HYObject hImageFormat, HYObject* phImageFile) noexcept {
  // The format is checked before the text is wrapped, so a wrong format object is reported ahead
  // of any trouble with the name.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YImageFileOpen(h, hImageFormat, phImageFile); });
}

extern "C" YResult YImageFileOpenW(const YWChar* szFileName, HYObject hImageFormat, HYObject* phImageFile) noexcept {
  // The same order as in the narrow text form: format first, then the name.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YImageFileOpen(h, hImageFormat, phImageFile); });
}

// ---- Loading ----------------------------------------------------------------------------------

extern "C" YResult YImageCreateFromStream(HYStream hStream, HYObject hImageFormat, YUInt32 flags, HYObject* phInfo,
                                          HYObject* phImage) noexcept {
  // A null stream passes this check and is left to the reader creation below, which differs with
  // and without a format.
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // Clears the outputs before a reader exists, so a failure to create one returns with null
  // handles.
  Y_CHECK(CheckImageOutputs(phInfo, phImage));
  ycore::Ref<HYObject> reader;
  if (hImageFormat != nullptr) {
    // A given format is taken at its word; detection runs only when the format is null.
    Y_CHECK(YImageFormatCreateReader(hImageFormat, hStream, flags, reader.out()));
  } else {
    Y_CHECK(YImageReaderCreateFromStream(hStream, flags, reader.out()));
    // The same rule as in YImageFileOpen: an unrecognised stream yields success with no reader,
    // which must become an error before the read below uses the handle.
    if (reader.get() == nullptr)
      return ycore::ReportNotSupported(u"No image format found that supports the specified stream");
  }
  // The flags are used twice, for creating the reader and again for reading from it. The reader is
  // released once the read is over, so what it hands out has to stand on its own.
  return YImageReaderRead(reader.get(), flags, phInfo, phImage);
}

extern "C" YResult YImageCreateFromFile(HYString hFileName, HYObject hImageFormat, YUInt32 flags, HYObject* phInfo,
                                        HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // Also done by the stream form, but needed here so that invalid outputs are refused before the
  // file is opened and a failed open still leaves null handles.
  Y_CHECK(CheckImageOutputs(phInfo, phImage));
  StreamRef stream;
  Y_CHECK(OpenForReading(hFileName, &stream));
  // The stream stays open until the load returns and the local reference is then released. Whether
  // the format is detected is decided in the stream form.
  return YImageCreateFromStream(stream.get(), hImageFormat, flags, phInfo, phImage);
}

extern "C" YResult YImageCreateFromFileA(const YAChar* szFileName, HYObject hImageFormat, YUInt32 flags,
                                         HYObject* phInfo, HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The flags and both outputs are passed through untouched; the string form checks and clears
  // them.
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageCreateFromFile(h, hImageFormat, flags, phInfo, phImage); });
}

extern "C" YResult YImageCreateFromFileW(const YWChar* szFileName, HYObject hImageFormat, YUInt32 flags,
                                         HYObject* phInfo, HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The wide text form adds nothing of its own beyond the early format check.
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageCreateFromFile(h, hImageFormat, flags, phInfo, phImage); });
}

extern "C" YResult YImageCreateFromBuffer(HYObject hBuffer, HYObject hImageFormat, YUInt32 flags, YSizeType* pSize,
                                          HYObject* phInfo, HYObject* phImage) noexcept {
  // Set before any check can return, so even a call refused for a wrong object reports 0 bytes.
  if (pSize != nullptr) *pSize = 0;
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK(CheckImageOutputs(phInfo, phImage));
  StreamRef stream;
  Y_CHECK(OpenBuffer(hBuffer, &stream));
  // The result is kept rather than checked at once, because the size below has to be reported
  // after a failed read too.
  YResult result = YImageCreateFromStream(stream.get(), hImageFormat, flags, phInfo, phImage);
  // The bytes consumed are reported after a failed read as well, and never
  // as more than the buffer holds: a reader may have sought past its end.
  if (pSize != nullptr) {
    // With a length of 100, a final position of 40 reports 40, while a position of 120 reports
    // 100. If either query fails, *pSize keeps the 0 set at the start.
    YInt64 position = 0, length = 0;
    YResult positionResult = YStreamGetPosition(stream.get(), &position);
    if (Y_SUCCEEDED(positionResult)) positionResult = YStreamGetLength(stream.get(), &length);
    if (Y_SUCCEEDED(positionResult)) *pSize = static_cast<YSizeType>(std::min(position, length));
    // A failed position query fails the call only if the read itself succeeded. Otherwise the
    // read's own error is the one returned.
    if (Y_SUCCEEDED(result) && Y_FAILED(positionResult)) result = positionResult;
  }
  // Tested after the line above on purpose: a read that succeeded may have filled the outputs
  // before the position query failed. Those objects are released here, so the caller never gets
  // handles together with an error.
  if (Y_FAILED(result)) {
    if (phInfo != nullptr && *phInfo != nullptr) YObjectUnrefKeepError(*phInfo);
    if (phImage != nullptr && *phImage != nullptr) YObjectUnrefKeepError(*phImage);
    // The handles were released just above, so they are cleared to keep the caller from releasing
    // them again.
    if (phInfo != nullptr) *phInfo = nullptr;
    if (phImage != nullptr) *phImage = nullptr;
  }
  return result;
}

extern "C" YResult YImageCreateFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject hImageFormat,
                                          YUInt32 flags, YSizeType* pSize, HYObject* phInfo,
                                          HYObject* phImage) noexcept {
  // The size is cleared here as well as in the buffer form, because the checks and the wrapping
  // below can fail before that form is reached.
  if (pSize != nullptr) *pSize = 0;
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK(CheckImageOutputs(phInfo, phImage));
  ycore::Ref<HYObject> buffer;
  Y_CHECK(WrapMemory(pBuffer, bufferSize, &buffer));
  // The buffer form does the rest, including the cap on the size: *pSize counts bytes from the
  // start of pBuffer and does not exceed the buffer's length.
  return YImageCreateFromBuffer(buffer.get(), hImageFormat, flags, pSize, phInfo, phImage);
}

// ---- Saving -----------------------------------------------------------------------------------

extern "C" YResult YImageGetSaveFormat(HYObject hImage, HYString hFileName, HYObject hImageFormat, HYObject hInfo,
                                       YBoolean useFileName, HYObject* phFormat) noexcept {
  // The first source that answers wins: the given format, the given info, the file name, the
  // image's own info, and last PNG. For example, with no format and no info, a name that matches
  // nothing and an image whose info names GIF gives GIF; an image info without a format gives PNG.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  // A missing output is reported under the parameter name phValue, not phFormat.
  Y_CHECK_ARG_NULL_AS(phFormat, phValue);
  *phFormat = nullptr;
  if (hImageFormat != nullptr) return YObjectRefOut(hImageFormat, phFormat);
  // A given info ends the search. Neither the file name nor the image's own info is consulted
  // after it.
  if (hInfo != nullptr) return YImageInfoGetFormat(hInfo, phFormat);
  if (useFileName) {
    // Asks for a format with write access. Success with a null format means that the name matched
    // nothing, and the search goes on.
    Y_CHECK(YImageFormatSelectByFileName(hFileName, yfaWrite, phFormat));
    if (*phFormat != nullptr) return Y_OK;
  }
  // The image is needed only from here on. If the format, the info or the file name has already
  // decided, hImage is never looked at and may be null.
  Y_CHECK_ARG_KIND(hImage, YImage);
  HYObject hImageInfo = ymedia::ImageInfoOf(hImage);
  // An image without an info is an error reported as a null hInfo; it does not fall through to
  // PNG.
  Y_CHECK_ARG_NULL_AS(hImageInfo, hInfo);
  HYObject hInfoFormat = nullptr;
  // The borrowed form is enough to test for null. YObjectRefOut below then adds the reference that
  // the caller receives.
  Y_CHECK(YImageInfoGetFormatNoRef(hImageInfo, &hInfoFormat));
  if (hInfoFormat != nullptr) return YObjectRefOut(hInfoFormat, phFormat);
  return YImageFormatGetPngRef(phFormat);
}

extern "C" YResult YImageSaveToFile(HYObject hImage, HYString hFileName, HYObject hImageFormat, HYObject hInfo,
                                    YUInt32 flags) noexcept {
  // A null image, format or info passes these checks. Null format and info mean that
  // YImageGetSaveFormat has to choose, while a null image is left to that choice and to the
  // writer.
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  // The one save form that lets the name take part in choosing the format. The same name then goes
  // to the writer as the target.
  return SaveWith(
      hImage, hFileName, hImageFormat, hInfo, true, flags,
      [&](HYObject hFormat, HYObject* phWriter) {
        return YImageFormatCreateWriterToFile(hFormat, hFileName, flags, phWriter);
      },
      NothingMore);
}

extern "C" YResult YImageSaveToFileA(HYObject hImage, const YAChar* szFileName, HYObject hImageFormat,
                                     HYObject hInfo, YUInt32 flags) noexcept {
  // The objects are checked before the name is wrapped, so a wrong kind is reported first. The
  // string form repeats the checks.
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageSaveToFile(hImage, h, hImageFormat, hInfo, flags); });
}

extern "C" YResult YImageSaveToFileW(HYObject hImage, const YWChar* szFileName, HYObject hImageFormat,
                                     HYObject hInfo, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageSaveToFile(hImage, h, hImageFormat, hInfo, flags); });
}

extern "C" YResult YImageSaveToBuffer(HYObject hImage, HYObject hImageFormat, HYObject hInfo, YUInt32 flags,
                                      HYObject* phBuffer) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  // Cleared before anything is created, so *phBuffer is null after a failure to choose the format,
  // create the writer or write the image.
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  // There is no file name to go by, so without a format and info the image's own format or PNG is
  // used. The buffer is fetched only after the write, while the writer still exists.
  return SaveWith(
      hImage, nullptr, hImageFormat, hInfo, false, flags,
      [&](HYObject hFormat, HYObject* phWriter) { return YImageFormatCreateWriterToMemory(hFormat, flags, phWriter); },
      [&](HYObject hWriter) { return YImageWriterGetBuffer(hWriter, phBuffer); });
}

extern "C" YResult YImageSaveToMemory(HYObject hImage, HYObject hImageFormat, HYObject hInfo, YUInt32 flags,
                                      void** ppBuffer, YSizeType* pBufferSize) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  // Both outputs are required, since the pointer is of no use without its size. They are cleared
  // together, so a failure before the last step leaves a null pointer and 0.
  Y_CHECK_ARG_NULL(ppBuffer);
  Y_CHECK_ARG_NULL(pBufferSize);
  *ppBuffer = nullptr;
  *pBufferSize = 0;
  // Differs from the buffer form only in the last step. The caller gets a raw pointer that has to
  // outlive the writer, so the memory is detached before SaveWith releases it.
  return SaveWith(
      hImage, nullptr, hImageFormat, hInfo, false, flags,
      [&](HYObject hFormat, HYObject* phWriter) { return YImageFormatCreateWriterToMemory(hFormat, flags, phWriter); },
      [&](HYObject hWriter) { return YImageWriterDetachBuffer(hWriter, ppBuffer, pBufferSize); });
}

extern "C" YResult YImageSaveToStream(HYObject hImage, HYStream hStream, HYObject hImageFormat, HYObject hInfo,
                                      YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  // The writer is created over the caller's stream, and nothing is fetched afterwards because the
  // output is already there. The name is left out of the format choice.
  return SaveWith(
      hImage, nullptr, hImageFormat, hInfo, false, flags,
      [&](HYObject hFormat, HYObject* phWriter) {
        return YImageFormatCreateWriterToStream(hFormat, hStream, flags, phWriter);
      },
      NothingMore);
}

// The image's Save slot. With neither format nor info, the format comes from the image's own info
// or falls back to PNG.
extern "C" YResult YImageSave(HYObject hImage, HYStream hStream, YUInt32 flags) noexcept {
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  return ycore::SlotResult(YImageSaveToStream(hImage, hStream, nullptr, nullptr, flags));
}

// ---- Format-level readers, writers and image files ---------------------------------------------

extern "C" YResult YImageFormatCreateReader(HYObject hImageFormat, HYStream hStream, YUInt32 flags,
                                            HYObject* phReader) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The stream is checked without a null guard, unlike the format, so readers of a given format
  // need a real stream.
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phReader);
  // The shared end of the format-level reader forms over files, buffers and memory. *phReader is
  // not cleared here, which is why those forms clear it themselves before opening their source.
  return YImageReaderCreate(hImageFormat, hStream, flags, phReader);
}

extern "C" YResult YImageFormatCreateReaderFromFile(HYObject hImageFormat, HYString hFileName, YUInt32 flags,
                                                    HYObject* phReader) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  StreamRef stream;
  Y_CHECK(OpenForReading(hFileName, &stream));
  return YImageFormatCreateReader(hImageFormat, stream.get(), flags, phReader);
}

extern "C" YResult YImageFormatCreateReaderFromFileA(HYObject hImageFormat, const YAChar* szFileName, YUInt32 flags,
                                                     HYObject* phReader) noexcept {
  // Checked ahead of the name, as in the other text forms; phReader is left to the string form.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageFormatCreateReaderFromFile(hImageFormat, h, flags, phReader); });
}

extern "C" YResult YImageFormatCreateReaderFromFileW(HYObject hImageFormat, const YWChar* szFileName, YUInt32 flags,
                                                     HYObject* phReader) noexcept {
  // The same early check for wide text.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageFormatCreateReaderFromFile(hImageFormat, h, flags, phReader); });
}

extern "C" YResult YImageFormatCreateReaderFromBuffer(HYObject hImageFormat, HYObject hBuffer, YUInt32 flags,
                                                      HYObject* phReader) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  StreamRef stream;
  // The stream is read-only over the buffer's bytes, so creating a reader cannot change the buffer
  // through it.
  Y_CHECK(OpenBuffer(hBuffer, &stream));
  return YImageFormatCreateReader(hImageFormat, stream.get(), flags, phReader);
}

extern "C" YResult YImageFormatCreateReaderFromMemory(HYObject hImageFormat, const void* pBuffer,
                                                      YSizeType bufferSize, YUInt32 flags,
                                                      HYObject* phReader) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  ycore::Ref<HYObject> buffer;
  // Goes through the buffer form, and the rule of WrapMemory holds: the bytes have to stay valid
  // while the returned reader is in use.
  Y_CHECK(WrapMemory(pBuffer, bufferSize, &buffer));
  return YImageFormatCreateReaderFromBuffer(hImageFormat, buffer.get(), flags, phReader);
}

extern "C" YResult YImageFormatCreateWriterToFile(HYObject hImageFormat, HYString hFileName, YUInt32 flags,
                                                  HYObject* phWriter) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phWriter);
  // Also the writer that SaveWith gets for YImageSaveToFile. The format has been chosen by then; a
  // direct caller with a null format gets no such choice here.
  return YImageWriterCreateToFile(hImageFormat, hFileName, flags, phWriter);
}

extern "C" YResult YImageFormatCreateWriterToFileA(HYObject hImageFormat, const YAChar* szFileName, YUInt32 flags,
                                                   HYObject* phWriter) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The writer is created through the string form, which also checks phWriter.
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageFormatCreateWriterToFile(hImageFormat, h, flags, phWriter); });
}

extern "C" YResult YImageFormatCreateWriterToFileW(HYObject hImageFormat, const YWChar* szFileName, YUInt32 flags,
                                                   HYObject* phWriter) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // As with narrow text, a wrong format is reported before the name is wrapped.
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageFormatCreateWriterToFile(hImageFormat, h, flags, phWriter); });
}

extern "C" YResult YImageFormatCreateWriterToMemory(HYObject hImageFormat, YUInt32 flags,
                                                    HYObject* phWriter) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phWriter);
  // The output gathers in the writer until YImageWriterGetBuffer or YImageWriterDetachBuffer
  // fetches it, so this writer has to be kept until then.
  return YImageWriterCreateToMemory(hImageFormat, flags, phWriter);
}

extern "C" YResult YImageFormatCreateWriterToStream(HYObject hImageFormat, HYStream hStream, YUInt32 flags,
                                                    HYObject* phWriter) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // A null stream passes the check here and is judged by the writer creation.
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phWriter);
  return YImageWriterCreateToStream(hImageFormat, hStream, flags, phWriter);
}

extern "C" YResult YImageFormatOpenImageFileFromStream(HYObject hImageFormat, HYStream hStream,
                                                       HYObject* phImageFile) noexcept {
  // Opens with the given format only. Contents are not used to pick a format, unlike
  // YImageFileOpen with a null format.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(phImageFile);
  *phImageFile = nullptr;
  ycore::Ref<HYObject> reader;
  // Zero flags are used for each image file opened here, as these calls take no flags of their
  // own.
  Y_CHECK(YImageFormatCreateReader(hImageFormat, hStream, 0, reader.out()));
  return YImageFileCreate(reader.get(), phImageFile);
}

extern "C" YResult YImageFormatOpenImageFile(HYObject hImageFormat, HYString hFileName,
                                             HYObject* phImageFile) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phImageFile);
  *phImageFile = nullptr;
  ycore::Ref<HYObject> reader;
  // The reader form opens the file and holds the stream reference only while it creates the
  // reader.
  Y_CHECK(YImageFormatCreateReaderFromFile(hImageFormat, hFileName, 0, reader.out()));
  return YImageFileCreate(reader.get(), phImageFile);
}

extern "C" YResult YImageFormatOpenImageFileA(HYObject hImageFormat, const YAChar* szFileName,
                                              HYObject* phImageFile) noexcept {
  // The format is checked first, then the name is wrapped and the string form does the opening.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  return ycore::WithWrappedText(szFileName,
                                [&](HYString h) { return YImageFormatOpenImageFile(hImageFormat, h, phImageFile); });
}

extern "C" YResult YImageFormatOpenImageFileW(HYObject hImageFormat, const YWChar* szFileName,
                                              HYObject* phImageFile) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The output is checked and cleared in the string form, not here.
  return ycore::WithWrappedText(szFileName,
                                [&](HYString h) { return YImageFormatOpenImageFile(hImageFormat, h, phImageFile); });
}

extern "C" YResult YImageFormatOpenImageFileFromBuffer(HYObject hImageFormat, HYObject hBuffer,
                                                       HYObject* phImageFile) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK_ARG_NULL(phImageFile);
  *phImageFile = nullptr;
  ycore::Ref<HYObject> reader;
  // If the reader cannot be created, *phImageFile is already null and nothing else needs undoing.
  Y_CHECK(YImageFormatCreateReaderFromBuffer(hImageFormat, hBuffer, 0, reader.out()));
  return YImageFileCreate(reader.get(), phImageFile);
}

extern "C" YResult YImageFormatOpenImageFileFromMemory(HYObject hImageFormat, const void* pBuffer,
                                                       YSizeType bufferSize, HYObject* phImageFile) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phImageFile);
  *phImageFile = nullptr;
  ycore::Ref<HYObject> buffer;
  // The image file may read later, well after this call returns, so the caller's memory has to
  // stay valid until the image file is gone.
  Y_CHECK(WrapMemory(pBuffer, bufferSize, &buffer));
  return YImageFormatOpenImageFileFromBuffer(hImageFormat, buffer.get(), phImageFile);
}

// ---- Format-level loading and saving --------------------------------------------------------------

extern "C" YResult YImageFormatLoadImageFromFile(HYObject hImageFormat, HYString hFileName,
                                                 HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // No info is asked for, so CheckImageOutputs insists on phImage. A null format is not an error
  // here: it makes the load detect the format.
  return YImageCreateFromFile(hFileName, hImageFormat, 0, nullptr, phImage);
}

extern "C" YResult YImageFormatLoadImageFromFileA(HYObject hImageFormat, const YAChar* szFileName,
                                                  HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The name is wrapped in the loading function, which also repeats the format check.
  return YImageCreateFromFileA(szFileName, hImageFormat, 0, nullptr, phImage);
}

extern "C" YResult YImageFormatLoadImageFromFileW(HYObject hImageFormat, const YWChar* szFileName,
                                                  HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // Zero flags and no info, as in the narrow text form.
  return YImageCreateFromFileW(szFileName, hImageFormat, 0, nullptr, phImage);
}

extern "C" YResult YImageFormatLoadImageFromBuffer(HYObject hImageFormat, HYObject hBuffer,
                                                   HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  // The two nulls are the size and the info. Without a size pointer the stream position is never
  // queried, so it cannot turn a good read into a failure.
  return YImageCreateFromBuffer(hBuffer, hImageFormat, 0, nullptr, nullptr, phImage);
}

extern "C" YResult YImageFormatLoadImageFromMemory(HYObject hImageFormat, const void* pBuffer, YSizeType bufferSize,
                                                   HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // Reaches the buffer form through the memory form, so the same null size and info apply.
  return YImageCreateFromMemory(pBuffer, bufferSize, hImageFormat, 0, nullptr, nullptr, phImage);
}

extern "C" YResult YImageFormatLoadImageFromStream(HYObject hImageFormat, HYStream hStream,
                                                   HYObject* phImage) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  // Detects the format from the stream when hImageFormat is null, and reports an unrecognised
  // stream as not supported.
  return YImageCreateFromStream(hStream, hImageFormat, 0, nullptr, phImage);
}

extern "C" YResult YImageFormatSaveImageToFile(HYObject hImageFormat, HYObject hImage, HYString hFileName) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // A null format is not refused: with no info given either, YImageGetSaveFormat tries the file
  // name, then the image's own info, then PNG.
  return YImageSaveToFile(hImage, hFileName, hImageFormat, nullptr, 0);
}

extern "C" YResult YImageFormatSaveImageToFileA(HYObject hImageFormat, HYObject hImage,
                                                const YAChar* szFileName) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // The argument order changes here, with the image first and the format after the name.
  return YImageSaveToFileA(hImage, szFileName, hImageFormat, nullptr, 0);
}

extern "C" YResult YImageFormatSaveImageToFileW(HYObject hImageFormat, HYObject hImage,
                                                const YWChar* szFileName) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // Wraps the name only inside YImageSaveToFileW, after the kind checks.
  return YImageSaveToFileW(hImage, szFileName, hImageFormat, nullptr, 0);
}

extern "C" YResult YImageFormatSaveImageToBuffer(HYObject hImageFormat, HYObject hImage,
                                                 HYObject* phBuffer) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // With a null format there is no name to try, so the image's own info decides, or PNG.
  return YImageSaveToBuffer(hImage, hImageFormat, nullptr, 0, phBuffer);
}

extern "C" YResult YImageFormatSaveImageToMemory(HYObject hImageFormat, HYObject hImage, void** ppBuffer,
                                                 YSizeType* pBufferSize) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  // Both output pointers are checked and cleared in YImageSaveToMemory, after the object checks
  // there.
  return YImageSaveToMemory(hImage, hImageFormat, nullptr, 0, ppBuffer, pBufferSize);
}

extern "C" YResult YImageFormatSaveImageToStream(HYObject hImageFormat, HYObject hImage, HYStream hStream) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hImage != nullptr) Y_CHECK_KIND(hImage, YImage);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  // A null stream passes the check above and goes on to the writer creation.
  return YImageSaveToStream(hImage, hStream, hImageFormat, nullptr, 0);
}

extern "C" YResult YImageFormatSaveImagesToFile(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                                HYString hFileName) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The arguments are checked before the writer is created, so a negative count or a missing array
  // never touches the target file.
  Y_CHECK(CheckImages(count, arhImages));
  ycore::Ref<HYObject> writer;
  // The format goes straight to the writer. Unlike the single-image form, nothing chooses a format
  // from the name or the images when it is null. The writer is created even for a count of 0.
  Y_CHECK(YImageFormatCreateWriterToFile(hImageFormat, hFileName, 0, writer.out()));
  return WriteImages(writer.get(), count, arhImages);
}

extern "C" YResult YImageFormatSaveImagesToFileA(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                                 const YAChar* szFileName) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The count and the array are checked in the string form, after the name has been wrapped.
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageFormatSaveImagesToFile(hImageFormat, count, arhImages, h); });
}

extern "C" YResult YImageFormatSaveImagesToFileW(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                                 const YWChar* szFileName) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  // The same path as for narrow text, down to one writer for the whole array.
  return ycore::WithWrappedText(
      szFileName, [&](HYString h) { return YImageFormatSaveImagesToFile(hImageFormat, count, arhImages, h); });
}

extern "C" YResult YImageFormatSaveImagesToBuffer(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                                  HYObject* phBuffer) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK(CheckImages(count, arhImages));
  Y_CHECK_ARG_NULL(phBuffer);
  *phBuffer = nullptr;
  ycore::Ref<HYObject> writer;
  Y_CHECK(YImageFormatCreateWriterToMemory(hImageFormat, 0, writer.out()));
  // The buffer is fetched only when every image was written. After a failure in the middle
  // *phBuffer stays null, and the part already written goes with the writer.
  Y_CHECK(WriteImages(writer.get(), count, arhImages));
  return YImageWriterGetBuffer(writer.get(), phBuffer);
}

extern "C" YResult YImageFormatSaveImagesToMemory(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                                  void** ppBuffer, YSizeType* pBufferSize) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK(CheckImages(count, arhImages));
  // Checked after the images, so a bad count or array returns with both outputs untouched.
  Y_CHECK_ARG_NULL(ppBuffer);
  Y_CHECK_ARG_NULL(pBufferSize);
  *ppBuffer = nullptr;
  *pBufferSize = 0;
  ycore::Ref<HYObject> writer;
  Y_CHECK(YImageFormatCreateWriterToMemory(hImageFormat, 0, writer.out()));
  Y_CHECK(WriteImages(writer.get(), count, arhImages));
  // Detached while the writer is still held, since the writer is released on return and the raw
  // pointer has to survive it.
  return YImageWriterDetachBuffer(writer.get(), ppBuffer, pBufferSize);
}

extern "C" YResult YImageFormatSaveImagesToStream(HYObject hImageFormat, YInt32 count, const HYObject* arhImages,
                                                  HYStream hStream) noexcept {
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  Y_CHECK(CheckImages(count, arhImages));
  ycore::Ref<HYObject> writer;
  Y_CHECK(YImageFormatCreateWriterToStream(hImageFormat, hStream, 0, writer.out()));
  // Images written before a failure have already been passed to a writer over the caller's stream,
  // and nothing here takes them back.
  return WriteImages(writer.get(), count, arhImages);
}

// ---- One-call loading of one format -----------------------------------------------------------

namespace ymedia {

YResult LoadImageWithFormatFromFile(FormatRefGetter getFormat, HYString hFileName, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  // Holds the reference the getter returns for the length of the load and releases it on every
  // path.
  ycore::Ref<HYObject> format;
  // *phImage is already null here, so a failing getter returns no image. The format it yields is
  // passed on as given, which skips detection.
  Y_CHECK(getFormat(format.out()));
  return YImageCreateFromFile(hFileName, format.get(), 0, nullptr, phImage);
}

YResult LoadImageWithFormatFromBuffer(FormatRefGetter getFormat, HYObject hBuffer, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> format;
  Y_CHECK(getFormat(format.out()));
  // Neither the consumed size nor the info is asked for; the image is the only output.
  return YImageCreateFromBuffer(hBuffer, format.get(), 0, nullptr, nullptr, phImage);
}

YResult LoadImageWithFormatFromMemory(FormatRefGetter getFormat, const void* pBuffer, YSizeType bufferSize,
                                      HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> buffer;
  // Does not take ownership, as in WrapMemory, so freeing pBuffer remains the caller's job.
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, buffer.out()));
  // Passes the getter on rather than a format, so the format is obtained once, in the buffer form.
  return LoadImageWithFormatFromBuffer(getFormat, buffer.get(), phImage);
}

YResult LoadImageWithFormatFromStream(FormatRefGetter getFormat, HYStream hStream, HYObject* phImage) noexcept {
  Y_CHECK_ARG_NULL(phImage);
  *phImage = nullptr;
  ycore::Ref<HYObject> format;
  // The format is obtained before the stream is touched, so a failing getter leaves the stream
  // position where it was.
  Y_CHECK(getFormat(format.out()));
  return YImageCreateFromStream(hStream, format.get(), 0, nullptr, phImage);
}

}  // namespace ymedia
