// YImageWriter, the abstract base of every format's writer: its type record
// with the four class slots, the constructors to a stream, to a file (opened
// at the first image) and to memory, writing one image (the given info is
// carried over into the format's own info type when it is of another type),
// and the written memory handed out as a buffer or a block.
#include "media/image/image_private.h"

#include <cstddef>

namespace {

using ymedia::ImageFormatOfUnchecked;
using ymedia::ImageWriterOfUnchecked;
using ymedia::ImageInfoTypeRecord;
using ymedia::ImageWriter;
using ymedia::ImageWriterTypeRecord;
using ymedia::StreamObject;

constexpr YSizeType kFileBufferSize = 4096;

YResult BaseIsMultiImage(HYObject, YBoolean* pValue) {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  return Y_OK;
}

YResult BaseBegin(HYObject, YUInt32) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult BaseCheck(HYObject, HYObject, HYObject, YUInt32) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }
YResult BaseWrite(HYObject, HYObject, HYObject, YUInt32) { return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED); }

YResult WriterDispose(HYObject hObject) {
  Y_CHECK_ARG_NULL(hObject);
  ImageWriter* pWriter = ImageWriterOfUnchecked(hObject);
  ycore::ClearHandle(&pWriter->Stream);
  YStringUnref(pWriter->FileName);
  pWriter->FileName = nullptr;
  ycore::ClearHandle(&pWriter->Format);
  return Y_OK;
}

constexpr ImageWriterTypeRecord kWriterRecord = {
    .object = ycore::ObjectPart<ImageWriterTypeRecord, YObjectTypeRecord>(YMediaModuleOf, {
        .name = u"YImageWriter",
        .instanceSize = sizeof(ImageWriter),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
        .dispose = WriterDispose,
    }),
    .IsMultiImage = BaseIsMultiImage,
    .Begin = BaseBegin,
    .Check = BaseCheck,
    .Write = BaseWrite,
};

template <auto Slot, typename... Args>
YResult CallWriterSlot(HYObject hWriter, Args... args) {
  return ycore::CallSlot<ImageWriterTypeRecord, Slot>(hWriter, YImageWriterTypeOf, args...);
}

// The info a write uses: the given one when it is of the format's info type
// (or derived from it), else a new info of that type prepared for the image
// with the given info's values copied in.  *phInfo is a new reference.
YResult InfoForWrite(const ImageWriter* pWriter, HYObject hImage, HYObject hInfo, YUInt32 flags, HYObject* phInfo) {
  HYType hInfoType = ImageFormatOfUnchecked(pWriter->Format)->InfoType;
  YBoolean isInstance = Y_FALSE;
  if (hInfo != nullptr) Y_CHECK(YTypeIsInstance(hInfoType, hInfo, &isInstance));
  if (isInstance) {
    Y_CHECK(YObjectRef(hInfo));
    *phInfo = hInfo;
    return Y_OK;
  }
  ycore::Ref<HYObject> info;
  Y_CHECK(YImageFormatCreateInfo(pWriter->Format, info.out()));
  Y_CHECK((ycore::CallSlot<ImageInfoTypeRecord, &ImageInfoTypeRecord::PrepareForImage>(
      info.get(), YImageInfoTypeOf, hImage, pWriter->FileName, flags)));
  Y_CHECK(YExpandableObjectCopyFrom(info.get(), hInfo));
  *phInfo = info.release();
  return Y_OK;
}

// The first image of a writer: a to-file writer opens its file now, then
// Begin runs.  When Begin fails the file stream goes again, so that the next
// write opens the file afresh instead of keeping a stream nobody began.
YResult BeginWriting(HYObject hWriter) {
  ImageWriter* pWriter = ImageWriterOfUnchecked(hWriter);
  const bool opened = pWriter->ToFile && pWriter->Stream == nullptr;
  if (opened) {
    Y_CHECK(YFileStreamCreateEx(pWriter->FileName, yfmCreate, yfaReadWrite, yfsRead, kFileBufferSize,
                                &pWriter->Stream));
  }
  YResult result = CallWriterSlot<&ImageWriterTypeRecord::Begin>(hWriter, pWriter->Flags);
  if (Y_FAILED(result) && opened) ycore::ClearHandle(&pWriter->Stream);
  return result;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageWriter, kWriterRecord);

extern "C" YResult YImageWriterCreate(HYObject hFormat, HYStream hStream, YUInt32 flags,
                                      HYObject* phWriter) noexcept {
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  Y_CHECK_ARG_KIND(hFormat, YImageFormat);
  HYType hWriterType = ImageFormatOfUnchecked(hFormat)->WriterType;
  if (hWriterType == nullptr) return Y_REPORT(Y_E_NOT_SUPPORTED, u"The image format does not support writing", nullptr);
  Y_CHECK_ARG_NULL(phWriter);
  *phWriter = nullptr;
  ycore::Ref<HYObject> writer;
  Y_CHECK(YTypeCreateInstance(hWriterType, writer.out()));
  if (writer.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  ImageWriter* pWriter = ImageWriterOfUnchecked(writer.get());
  Y_CHECK(YObjectSetVariable(hFormat, &pWriter->Format));
  pWriter->Flags = flags;
  if (hStream != nullptr) {
    Y_CHECK(YObjectRef(StreamObject(hStream)));
    pWriter->Stream = hStream;
    YBoolean canSeek = Y_FALSE;
    Y_CHECK(YStreamCanSeek(hStream, &canSeek));
    if (canSeek) Y_CHECK(YStreamGetPosition(hStream, &pWriter->StartPosition));
  }
  *phWriter = writer.release();
  return Y_OK;
}

extern "C" YResult YImageWriterCreateToFile(HYObject hFormat, HYString hFileName, YUInt32 flags,
                                            HYObject* phWriter) noexcept {
  if (hFormat != nullptr) Y_CHECK_KIND(hFormat, YImageFormat);
  Y_CHECK(YPathValidate(hFileName));
  Y_CHECK_ARG_NULL(phWriter);
  *phWriter = nullptr;
  ycore::Ref<HYObject> writer;
  Y_CHECK(YImageWriterCreate(hFormat, nullptr, flags, writer.out()));
  ImageWriter* pWriter = ImageWriterOfUnchecked(writer.get());
  pWriter->ToFile = Y_TRUE;
  Y_CHECK(YStringClone(hFileName, &pWriter->FileName));
  *phWriter = writer.release();
  return Y_OK;
}

extern "C" YResult YImageWriterCreateToMemory(HYObject hFormat, YUInt32 flags, HYObject* phWriter) noexcept {
  if (hFormat != nullptr) Y_CHECK_KIND(hFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phWriter);
  *phWriter = nullptr;
  HYStream hStream = nullptr;
  Y_CHECK(YMemoryStreamCreate(&hStream));
  ycore::Ref<HYObject> stream(StreamObject(hStream));
  ycore::Ref<HYObject> writer;
  Y_CHECK(YImageWriterCreate(hFormat, hStream, flags, writer.out()));
  ImageWriterOfUnchecked(writer.get())->ToMemory = Y_TRUE;
  *phWriter = writer.release();
  return Y_OK;
}

extern "C" YResult YImageWriterCreateToStream(HYObject hFormat, HYStream hStream, YUInt32 flags,
                                              HYObject* phWriter) noexcept {
  if (hFormat != nullptr) Y_CHECK_KIND(hFormat, YImageFormat);
  Y_CHECK_ARG_KIND(hStream, YStream);
  return YImageWriterCreate(hFormat, hStream, flags, phWriter);
}

extern "C" YResult YImageWriterWrite(HYObject hWriter, HYObject hImage, HYObject hInfo, YUInt32 flags) noexcept {
  if (hInfo != nullptr) Y_CHECK_KIND(hInfo, YImageInfo);
  Y_CHECK_ARG_KIND(hWriter, YImageWriter);
  Y_CHECK_ARG_KIND(hImage, YImage);
  if (hInfo == nullptr) hInfo = ymedia::ImageInfoOf(hImage);
  ImageWriter* pWriter = ImageWriterOfUnchecked(hWriter);
  if (pWriter->Format == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  ycore::Ref<HYObject> info;
  Y_CHECK(InfoForWrite(pWriter, hImage, hInfo, flags, info.out()));
  Y_CHECK(CallWriterSlot<&ImageWriterTypeRecord::Check>(hWriter, hImage, info.get(), flags));
  if (!pWriter->Started) {
    Y_CHECK(BeginWriting(hWriter));
  } else {
    YBoolean isMultiImage = Y_FALSE;
    Y_CHECK(CallWriterSlot<&ImageWriterTypeRecord::IsMultiImage>(hWriter, &isMultiImage));
    if (!isMultiImage) {
      return Y_REPORT(Y_E_NOT_SUPPORTED, u"Multiple frames are not supported by the image writer", nullptr);
    }
  }
  pWriter->Started = Y_TRUE;
  Y_CHECK(CallWriterSlot<&ImageWriterTypeRecord::Write>(hWriter, hImage, info.get(), flags));
  // The file a to-file writer opened is released without a caller to hear of
  // a failure: what its buffer still holds is written now, so that a write
  // that fails (a full disk) is this write's failure.
  if (pWriter->ToFile && pWriter->Stream != nullptr) return YStreamFlush(pWriter->Stream);
  return Y_OK;
}

extern "C" YResult YImageWriterGetBuffer(HYObject hWriter, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YImageWriter);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  const ImageWriter* pWriter = ImageWriterOfUnchecked(hWriter);
  if (!pWriter->ToMemory) return Y_OK;
  return YMemoryStreamGetBuffer(pWriter->Stream, phValue);
}

extern "C" YResult YImageWriterDetachBuffer(HYObject hWriter, void** ppBuffer, YSizeType* pBufferSize) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YImageWriter);
  const ImageWriter* pWriter = ImageWriterOfUnchecked(hWriter);
  if (!pWriter->ToMemory) return Y_REPORT(Y_E_INVALID_OPERATION, u"Image writer is not writing to a memory", nullptr);
  return YMemoryStreamDetachBuffer(pWriter->Stream, ppBuffer, pBufferSize);
}

extern "C" YResult YImageWriterGetFormat(HYObject hWriter, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YImageWriter);
  return YObjectRefOut(ImageWriterOfUnchecked(hWriter)->Format, phValue);
}

extern "C" YResult YImageWriterGetFormatNoRef(HYObject hWriter, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hWriter, YImageWriter);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = ImageWriterOfUnchecked(hWriter)->Format;
  return Y_OK;
}
