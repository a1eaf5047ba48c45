// The test format of the image file framework's tests: an info, a reader and
// a writer whose slots record what they are called with and fail on request.
#include "media/image/tests/image_file_support.h"

namespace ytest {

namespace {

using ymedia::ImageWriterOfUnchecked;

// The slots are plain functions with no way to reach a test object, so they report through this
// one log and take their orders from it.
TestFormatLog gLog;

// The test reader counts its own reads, so that each reader gives
// imagesToRead images.
struct TestReader {
  // Must come first: the framework sees the object as an ImageReader, and TestRead casts the same
  // handle to a TestReader.
  ymedia::ImageReader base;
  int reads;
};

YResult TestPrepare(HYObject, HYObject, HYString hFileName, YUInt32 flags) {
  ++gLog.prepareCalls;
  gLog.prepareFlags = flags;
  // Kept apart from the text so that a null name and an empty one can be told apart.
  gLog.prepareGotFileName = hFileName != nullptr;
  gLog.prepareFileName = ytest::ShownTextW(hFileName);
  return Y_OK;
}

YResult TestOpen(HYObject, YUInt32) {
  ++gLog.openCalls;
  return Y_OK;
}

YResult TestReaderIsMultiImage(HYObject, YBoolean* pValue) {
  *pValue = gLog.imagesToRead > 1 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Each image takes the two bytes of the signature from the stream (and then
// moves it on by seekAfterRead).
YResult TestRead(HYObject hReader, YUInt32, HYObject, HYObject* phImage, YBoolean* pHasImage) {
  ++gLog.readCalls;
  // Counted before the comparison below: with imagesToRead 1 the first read finds 1 <= 1 and has
  // an image, the second finds 2 <= 1 and has none. The two bytes are taken from the stream in
  // either case.
  const int reads = ++reinterpret_cast<TestReader*>(hReader)->reads;
  YUInt8 magic[2];
  YSizeType sizeRead = 0;
  Y_CHECK(YStreamRead(ymedia::ImageReaderOfUnchecked(hReader)->Stream, magic, sizeof magic, &sizeRead));
  if (gLog.seekAfterRead != 0) {
    Y_CHECK(YStreamSeek(ymedia::ImageReaderOfUnchecked(hReader)->Stream, gLog.seekAfterRead, ysoCurrent));
  }
  *pHasImage = reads <= gLog.imagesToRead ? Y_TRUE : Y_FALSE;
  // A caller that passes no phImage still learns that there is an image; none is created for it.
  if (*pHasImage && phImage != nullptr) return YImageCreate(ypfGrayscale8U, 2, 1, 0, 0, phImage);
  return Y_OK;
}

YResult TestWriterIsMultiImage(HYObject, YBoolean* pValue) {
  *pValue = gLog.multiImage ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

YResult TestBegin(HYObject hWriter, YUInt32 flags) {
  ++gLog.beginCalls;
  gLog.beginFlags = flags;
  gLog.streamAtBegin = ImageWriterOfUnchecked(hWriter)->Stream != nullptr;
  // Fails after the call has been logged, so a test sees the attempt and what it was given.
  if (gLog.failBegin) return Y_REPORT(Y_E_IO_ERROR, u"Begin failed", nullptr);
  return Y_OK;
}

YResult TestCheck(HYObject, HYObject, HYObject hInfo, YUInt32 flags) {
  ++gLog.checkCalls;
  gLog.checkFlags = flags;
  gLog.checkInfo = hInfo;
  if (gLog.failCheck) return Y_REPORT(Y_E_NOT_SUPPORTED, u"Check failed", nullptr);
  return Y_OK;
}

YResult TestWrite(HYObject hWriter, HYObject hImage, HYObject, YUInt32 flags) {
  ++gLog.writeCalls;
  gLog.writeFlags = flags;
  if (gLog.failWrite) return Y_REPORT(Y_E_IO_ERROR, u"Write failed", nullptr);
  // The width is cut to one byte, so 2 is written as 2 and 300 as 44.
  const YUInt8 bytes[4] = {'I', 'M', 'G', static_cast<YUInt8>(ymedia::ImageWidth(hImage))};
  return YStreamWrite(ImageWriterOfUnchecked(hWriter)->Stream, bytes, sizeof bytes);
}

constexpr ymedia::ImageInfoTypeRecord kTestInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ymedia::ImageInfoTypeRecord>(YMediaModuleOf, {
            .name = u"TestImageInfo",
            .baseTypeOf = YImageInfoTypeOf,
            .baseInstanceSize = sizeof(ymedia::ImageInfo),
            .instanceSize = sizeof(ymedia::ImageInfo),
            .isCloneable = Y_TRUE,
        }),
    },
    .PrepareForImage = TestPrepare,
};

// instanceSize has to cover the added read counter, so it is larger than the base size here; the
// info and writer types add no fields.
constexpr ymedia::ImageReaderTypeRecord kTestReaderRecord = {
    .object = ycore::ObjectPart<ymedia::ImageReaderTypeRecord>(YMediaModuleOf, {
        .name = u"TestImageReader",
        .baseTypeOf = YImageReaderTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageReader),
        .instanceSize = sizeof(TestReader),
    }),
    .IsMultiImage = TestReaderIsMultiImage,
    .Open = TestOpen,
    .Read = TestRead,
};

constexpr ymedia::ImageWriterTypeRecord kTestWriterRecord = {
    .object = ycore::ObjectPart<ymedia::ImageWriterTypeRecord>(YMediaModuleOf, {
        .name = u"TestImageWriter",
        .baseTypeOf = YImageWriterTypeOf,
        .baseInstanceSize = sizeof(ymedia::ImageWriter),
        .instanceSize = sizeof(ymedia::ImageWriter),
    }),
    .IsMultiImage = TestWriterIsMultiImage,
    .Begin = TestBegin,
    .Check = TestCheck,
    .Write = TestWrite,
};

}  // namespace

TestFormatLog& Log() { return gLog; }

YResult TestInfoTypeOf(HYType* phType) { return ycore::TypeFunctions<&kTestInfoRecord>::TypeOf(phType); }

YResult CreateTestFormat(const YImageFormatSignature* arSignatures, YInt32 count, HYObject* phFormat, bool noReader,
                         bool noWriter) {
  // Clears the counters and the orders of an earlier test. Set Log() after this call, since
  // anything set before it is lost.
  gLog = TestFormatLog{};
  // A null type function leaves that side out. The descriptor keeps the signatures pointer rather
  // than a copy, so the array must outlive the format.
  return YImageFormatCreate(TestInfoTypeOf, noReader ? nullptr : ycore::TypeFunctions<&kTestReaderRecord>::TypeOf,
                            noWriter ? nullptr : ycore::TypeFunctions<&kTestWriterRecord>::TypeOf, u"Test", u"tst",
                            u"image/x-test", u"*.tst", u"image/x-test", arSignatures, count, Y_FALSE, phFormat);
}

}  // namespace ytest
