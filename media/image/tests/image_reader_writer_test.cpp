// Tests of readers, writers and image files over the test format: the
// reader's life cycle (one image, or several from a multi-image reader, and
// the info attached to each), the writer's (Check before anything is opened,
// Begin once with the creation flags, one image unless the writer takes
// more, the cleanup after a failed Begin), the info carried into the
// format's own type, memory output, and the refused arguments.
#include "media/image/tests/image_file_support.h"
#include "testing/shared.h"

#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Set only in an address sanitizer build, where the leak checker header above is included. The
// tests are nested because a compiler without __has_feature could not parse its use in the same
// condition. The full-device test needs the macro to switch leak reports off.
#define Y_TEST_LSAN 1
#endif
#endif

namespace {

using ytest::Bytes;
using ytest::ErrorCase;
using ytest::ExpectErrors;
using ytest::Log;
using ytest::MemoryData;
using ytest::Narrow;
using ytest::Ref;
using ytest::TempFile;
using ytest::Text;

// The data blocks of the reader tests carry these two bytes at the position where the reader is
// created, which in one test is not the start of the stream.
const YUInt8 kMagic[] = {'T', 'S'};
// The entry points to kMagic instead of holding a copy, so both live at namespace scope and
// outlast the formats created from them.
const YImageFormatSignature kSignature[] = {{0, kMagic, nullptr, 2}};

// Gives each test a fresh format and image, since gtest builds a new fixture object per test. The
// tests compare Log() counters with absolute numbers, so they depend on the log starting at zero.
struct ReaderWriterTest : ::testing::Test {
  Ref format, image;
  void SetUp() override {
    Y_ASSERT_OK(ytest::CreateTestFormat(kSignature, 1, format.out()));
    // Tests that look at the written bytes expect 'I', 'M', 'G', 5, whose last byte equals the
    // width of 5 given here. Changing the width means looking at those expectations too.
    Y_ASSERT_OK(YImageCreate(ypfGrayscale8U, 5, 3, 0, 0, image.out()));
  }
};

TEST_F(ReaderWriterTest, SingleImageReaderGivesOneImageWithItsInfo) {
  MemoryData data({'T', 'S'});
  Ref reader, info, first, second;
  Y_ASSERT_OK(YImageReaderCreate(format.get(), data.stream.h, 0, reader.out()));
  // The format's open slot has run once before any read, so opening belongs to creating the
  // reader.
  EXPECT_EQ(1, Log().openCalls);
  Y_ASSERT_OK(YImageReaderRead(reader.get(), 0, info.out(), first.out()));
  ASSERT_NE(nullptr, first.get());
  EXPECT_EQ(info.get(), ymedia::ImageInfoOf(first.get()));  // the framework's info replaced the plain one
  EXPECT_EQ("TestImageInfo", Narrow(YObjectGetTypeNoRef(info.get())->name));
  HYObject hFormat = nullptr;
  // The NoRef getters lend a handle without a reference. It therefore goes into a plain HYObject,
  // because a Ref would release something it does not own.
  Y_ASSERT_OK(YImageInfoGetFormatNoRef(info.get(), &hFormat));
  EXPECT_EQ(format.get(), hFormat);
  // The NULL info output is accepted when the caller wants the image alone. The end is reported as
  // success with a NULL image, so callers must look at the handle and not at the result code.
  Y_ASSERT_OK(YImageReaderRead(reader.get(), 0, nullptr, second.out()));
  EXPECT_EQ(nullptr, second.get());  // a single-image reader reads once
  // Still 1 after two reads: the second was answered without calling the format's read slot.
  EXPECT_EQ(1, Log().readCalls);
}

TEST_F(ReaderWriterTest, MultiImageReaderReadsToTheEndThroughAnImageFile) {
  // The same two bytes gave a single image in the test above. This setting alone makes the reader
  // offer three.
  Log().imagesToRead = 3;
  MemoryData data({'T', 'S'});
  Ref reader, file;
  Y_ASSERT_OK(YImageReaderCreate(format.get(), data.stream.h, 0, reader.out()));
  Y_ASSERT_OK(YImageFileCreate(reader.get(), file.out()));
  int images = 0;
  for (;;) {
    // Declared inside the loop, so each image is released before the next read and the output
    // starts empty every time.
    Ref next;
    Y_ASSERT_OK(YImageFileReadNext(file.get(), next.out()));
    if (next.get() == nullptr) break;
    ++images;
  }
  EXPECT_EQ(3, images);
  YBoolean open = Y_FALSE;
  Y_ASSERT_OK(YImageFileIsOpen(file.get(), &open));
  // Reaching the end does not close the file; that takes the explicit call below.
  EXPECT_TRUE(open);
  HYObject hFormat = nullptr;
  Y_ASSERT_OK(YImageFileGetFormatNoRef(file.get(), &hFormat));
  EXPECT_EQ(format.get(), hFormat);
  Y_ASSERT_OK(YImageFileClose(file.get()));
  Y_ASSERT_OK(YImageFileClose(file.get()));  // closing again does nothing
  Y_ASSERT_OK(YImageFileIsOpen(file.get(), &open));
  EXPECT_FALSE(open);
  HYObject hImage = nullptr;
  // A closed file refuses the two calls differently: the read has its own message, while the
  // format getter reports a NULL hReader, as a closed file has no reader left to ask.
  ExpectErrors({
      {"read closed", [&] { return YImageFileReadNext(file.get(), &hImage); }, Y_E_INVALID_OPERATION,
       u"YImageFile is closed", nullptr},
      {"format closed", [&] { return YImageFileGetFormat(file.get(), &hFormat); }, Y_E_ARGUMENT_NULL,
       u"hReader is NULL", u"hReader"},
  });
}

TEST_F(ReaderWriterTest, ReadInfoAndBytesRead) {
  MemoryData data({'x', 'T', 'S', 'y'});
  // Steps over 'x', so the reader is created at position 1, where 'T' and 'S' begin.
  Y_ASSERT_OK(YStreamSetPosition(data.stream.h, 1));
  Ref reader, info;
  Y_ASSERT_OK(YImageReaderCreate(format.get(), data.stream.h, 0, reader.out()));
  Y_ASSERT_OK(YImageReaderReadInfo(reader.get(), 0, info.out()));
  EXPECT_NE(nullptr, info.get());
  // Moved by hand to just behind the two bytes, so the expected count does not depend on how far
  // the test format itself reads.
  Y_ASSERT_OK(YStreamSetPosition(data.stream.h, 3));
  YSizeType bytesRead = 0;
  Y_ASSERT_OK(YImageReaderGetBytesRead(reader.get(), &bytesRead));
  // Counted from the position at creation: 3 - 1 = 2. A count from the start of the stream would
  // give 3.
  EXPECT_EQ(2u, bytesRead);
}

TEST_F(ReaderWriterTest, ToStreamWriterLifeCycle) {
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  // Takes over the reference just created, while hStream stays usable as the typed handle.
  // Declared before the writer, it is destroyed after it.
  Ref stream(reinterpret_cast<HYObject>(hStream));
  Ref writer;
  // 0x70 here and 0x5 at the write differ on purpose, so flags that reach the wrong slot show up
  // below.
  Y_ASSERT_OK(YImageWriterCreateToStream(format.get(), hStream, 0x70, writer.out()));
  EXPECT_EQ(0, Log().beginCalls + Log().checkCalls);  // creation calls no slot
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), nullptr, 0x5));
  EXPECT_EQ(1, Log().checkCalls);
  EXPECT_EQ(1, Log().beginCalls);
  EXPECT_EQ(1, Log().writeCalls);
  EXPECT_EQ(0x70u, Log().beginFlags);  // the creation flags reach Begin only
  EXPECT_EQ(0x5u, Log().checkFlags);
  EXPECT_EQ(0x5u, Log().writeFlags);
  // The writer has started and the format does not report multi-image support, so the second image
  // is refused before Begin or Write is called again, as the unchanged counters show.
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  ytest::ExpectLastError(Y_E_NOT_SUPPORTED, u"Multiple frames are not supported by the image writer", nullptr);
  EXPECT_EQ(1, Log().beginCalls);
  EXPECT_EQ(1, Log().writeCalls);
  // A multi-image writer takes the next one without a second Begin.
  Log().multiImage = true;
  // The refusal above did not spoil the writer, and support for more images is looked up at the
  // write and not fixed at creation.
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  EXPECT_EQ(1, Log().beginCalls);
  EXPECT_EQ(2, Log().writeCalls);
  YInt64 length = 0;
  Y_ASSERT_OK(YStreamGetLength(hStream, &length));
  // Two successful writes of 4 bytes each make 8; the refused one added nothing.
  EXPECT_EQ(8, length);
  // Not a memory writer: no buffer, no block.
  Ref buffer;
  // Asking for the buffer succeeds with NULL, whereas detaching the block from the same writer is
  // an error.
  Y_ASSERT_OK(YImageWriterGetBuffer(writer.get(), buffer.out()));
  EXPECT_EQ(nullptr, buffer.get());
  void* pBlock = nullptr;
  YSizeType size = 0;
  EXPECT_EQ(Y_E_INVALID_OPERATION, YImageWriterDetachBuffer(writer.get(), &pBlock, &size));
  ytest::ExpectLastError(Y_E_INVALID_OPERATION, u"Image writer is not writing to a memory", nullptr);
}

TEST_F(ReaderWriterTest, FailedCheckOpensNoFileAndFailedWriteCountsAsStarted) {
  TempFile target("writer_check.tst");
  Ref writer;
  // The TextArg temporary lives until the end of this full statement, which is long enough for the
  // call to use its pointer.
  Y_ASSERT_OK(YImageWriterCreateToFile(format.get(), ycore::TextArg(target.path.c_str()).get(), 0, writer.out()));
  EXPECT_FALSE(ytest::FileExists(target.path));  // nothing is opened at creation
  Log().failCheck = true;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  // An expected failure leaves a last error behind; it is cleared so that it does not carry over
  // into later checks.
  ycore::ErrorClearLast();
  EXPECT_FALSE(ytest::FileExists(target.path));
  EXPECT_EQ(0, Log().beginCalls);
  Log().failCheck = false;
  Log().failWrite = true;
  // Check and Begin pass this time, so the file is open and the writer has started before the
  // write slot fails.
  EXPECT_EQ(Y_E_IO_ERROR, YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  ycore::ErrorClearLast();
  EXPECT_TRUE(ytest::FileExists(target.path));
  Log().failWrite = false;
  EXPECT_EQ(Y_E_NOT_SUPPORTED, YImageWriterWrite(writer.get(), image.get(), nullptr, 0));  // now a second image
  ycore::ErrorClearLast();
}

// After a failed Begin the to-file writer lets go of the file it opened; the
// next write opens it again and begins afresh.
TEST_F(ReaderWriterTest, FailedBeginReleasesTheFileAndTheNextWriteReopensIt) {
  TempFile target("writer_begin.tst");
  Ref writer;
  Y_ASSERT_OK(YImageWriterCreateToFile(format.get(), ycore::TextArg(target.path.c_str()).get(), 0, writer.out()));
  Log().failBegin = true;
  EXPECT_EQ(Y_E_IO_ERROR, YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  ycore::ErrorClearLast();
  // The stream was already there when Begin ran, so the file is opened between Check and Begin.
  EXPECT_TRUE(Log().streamAtBegin);
  EXPECT_EQ(nullptr, ymedia::ImageWriterOfUnchecked(writer.get())->Stream);
  EXPECT_FALSE(ymedia::ImageWriterOfUnchecked(writer.get())->Started);
  Log().failBegin = false;
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  // One failed Begin and one good one. A failed Begin leaves the writer unstarted, whereas a
  // failed write, as in the test above, counts as the first image.
  EXPECT_EQ(2, Log().beginCalls);
  writer.reset();  // closes the file
  // The reopened file holds one image's output and nothing else. The outer parentheses keep the
  // macro from splitting the braced list at its commas.
  EXPECT_EQ((Bytes{'I', 'M', 'G', 5}), ytest::ReadFile(target.path));
}

// A to-file write whose bytes cannot reach the file (a full device) fails,
// though the bytes still sit in the file's buffer when the format is done.
TEST_F(ReaderWriterTest, AFileWriteThatCannotReachTheFileFails) {
#ifdef _WIN32
  GTEST_SKIP() << "no full device on Windows";
#else
#ifdef Y_TEST_LSAN
  // The file stream keeps its shell when its release meets the same failure,
  // as the object system does for every failed disposal.
  __lsan::ScopedDisabler keptShell;
#endif
  Ref writer;
  // /dev/full is a Linux device that opens normally but fails writes for lack of space, so the
  // error can come only once bytes are pushed out.
  Y_ASSERT_OK(YImageWriterCreateToFile(format.get(), ycore::TextArg("/dev/full").get(), 0, writer.out()));
  // For this to fail, the write has to flush the file's buffer before it reports success.
  EXPECT_EQ(Y_E_IO_ERROR, YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  ycore::ErrorClearLast();
  writer.reset();
  // Releasing the writer tries the same bytes again and may leave another error, hence the second
  // clearing.
  ycore::ErrorClearLast();
#endif
}

TEST_F(ReaderWriterTest, InfoOfAnotherTypeIsPreparedAndCopiedIn) {
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  Ref stream(reinterpret_cast<HYObject>(hStream));
  Ref writer;
  Y_ASSERT_OK(YImageWriterCreateToStream(format.get(), hStream, 0, writer.out()));
  // The image's plain info is not a TestImageInfo: a new one is prepared.
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), nullptr, 0x9));
  EXPECT_EQ(1, Log().prepareCalls);
  EXPECT_EQ(0x9u, Log().prepareFlags);
  EXPECT_FALSE(Log().prepareGotFileName);  // not a file writer
  // Check is given the prepared info, not the one attached to the image.
  EXPECT_NE(ymedia::ImageInfoOf(image.get()), Log().checkInfo);
  // An info of the format's type is used as it is.
  Ref own;
  Y_ASSERT_OK(YImageFormatCreateInfo(format.get(), own.out()));
  // The same writer is used for a second image, which it would otherwise refuse.
  Log().multiImage = true;
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), own.get(), 0));
  EXPECT_EQ(1, Log().prepareCalls);
  // The very handle that was passed in, not a copy of it.
  EXPECT_EQ(own.get(), Log().checkInfo);
}

TEST_F(ReaderWriterTest, FileWriterPreparesWithItsFileName) {
  TempFile target("writer_name.tst");
  Ref writer;
  Y_ASSERT_OK(YImageWriterCreateToFile(format.get(), ycore::TextArg(target.path.c_str()).get(), 0, writer.out()));
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  EXPECT_TRUE(Log().prepareGotFileName);
  EXPECT_EQ(target.path, Narrow(Log().prepareFileName));
}

TEST_F(ReaderWriterTest, MemoryWriterHandsOutItsBytes) {
  Ref writer, buffer;
  Y_ASSERT_OK(YImageWriterCreateToMemory(format.get(), 0, writer.out()));
  Y_ASSERT_OK(YImageWriterWrite(writer.get(), image.get(), nullptr, 0));
  void* pBlock = nullptr;
  YSizeType size = 0;
  Y_ASSERT_OK(YImageWriterDetachBuffer(writer.get(), &pBlock, &size));
  // Fatal on mismatch, because the next line reads size bytes from the block.
  ASSERT_EQ(4u, size);
  EXPECT_EQ((Bytes{'I', 'M', 'G', 5}), Bytes(static_cast<YUInt8*>(pBlock), static_cast<YUInt8*>(pBlock) + size));
  // Detaching moves ownership of the block to the caller, who must free it with YMemoryFree.
  YMemoryFree(pBlock);
  // A buffer handed out cannot be detached afterwards.
  Ref second;
  Y_ASSERT_OK(YImageWriterCreateToMemory(format.get(), 0, second.out()));
  Y_ASSERT_OK(YImageWriterWrite(second.get(), image.get(), nullptr, 0));
  Y_ASSERT_OK(YImageWriterGetBuffer(second.get(), buffer.out()));
  ASSERT_NE(nullptr, buffer.get());
  YSizeType bufferSize = 0;
  Y_ASSERT_OK(YBufferGetSize(buffer.get(), &bufferSize));
  EXPECT_EQ(4u, bufferSize);
  // The buffer obtained above still refers to the memory, so giving the block away as well would
  // leave it with two owners.
  EXPECT_EQ(Y_E_INVALID_OPERATION, YImageWriterDetachBuffer(second.get(), &pBlock, &size));
  ycore::ErrorClearLast();
}

TEST_F(ReaderWriterTest, RefusedArguments) {
  Ref noReader, noWriter;
  // The two trailing flags take abilities away: true, false gives a format that cannot read, and
  // false, true one that cannot write.
  Y_ASSERT_OK(ytest::CreateTestFormat(kSignature, 1, noReader.out(), true, false));
  Y_ASSERT_OK(ytest::CreateTestFormat(kSignature, 1, noWriter.out(), false, true));
  MemoryData data({'T', 'S'});
  HYObject h = nullptr;
  YSizeType size = 0;
  // Each row holds a name, the call, the expected code, the message and the argument blamed. Rows
  // with two faults fix the order of checks: with reader and output both NULL, the read names
  // phImage and the info read names phInfo, so outputs are checked before the reader.
  ExpectErrors({
      {"reader format", [&] { return YImageReaderCreate(nullptr, data.stream.h, 0, &h); }, Y_E_ARGUMENT_NULL,
       u"hFormat is NULL", u"hFormat"},
      {"reader stream", [&] { return YImageReaderCreate(format.get(), nullptr, 0, &h); }, Y_E_ARGUMENT_NULL,
       u"hStream is NULL", u"hStream"},
      {"cannot read", [&] { return YImageReaderCreate(noReader.get(), data.stream.h, 0, &h); }, Y_E_NOT_SUPPORTED,
       u"The image format does not support reading", nullptr},
      {"reader output", [&] { return YImageReaderCreate(format.get(), data.stream.h, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phReader is NULL", u"phReader"},
      {"both outputs", [&] { return YImageReaderRead(nullptr, 0, nullptr, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phImage is NULL", u"phImage"},
      {"read reader", [&] { return YImageReaderRead(nullptr, 0, nullptr, &h); }, Y_E_ARGUMENT_NULL, u"hReader is NULL",
       u"hReader"},
      {"read info", [&] { return YImageReaderReadInfo(nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL, u"phInfo is NULL",
       u"phInfo"},
      {"bytes read", [&] { return YImageReaderGetBytesRead(nullptr, &size); }, Y_E_ARGUMENT_NULL, u"hReader is NULL",
       u"hReader"},
      {"writer format", [&] { return YImageWriterCreate(nullptr, nullptr, 0, &h); }, Y_E_ARGUMENT_NULL,
       u"hFormat is NULL", u"hFormat"},
      {"cannot write", [&] { return YImageWriterCreate(noWriter.get(), nullptr, 0, &h); }, Y_E_NOT_SUPPORTED,
       u"The image format does not support writing", nullptr},
      {"writer output", [&] { return YImageWriterCreate(format.get(), nullptr, 0, nullptr); }, Y_E_ARGUMENT_NULL,
       u"phWriter is NULL", u"phWriter"},
      {"to stream", [&] { return YImageWriterCreateToStream(format.get(), nullptr, 0, &h); }, Y_E_ARGUMENT_NULL,
       u"hStream is NULL", u"hStream"},
      {"to file name", [&] { return YImageWriterCreateToFile(format.get(), nullptr, 0, &h); }, Y_E_INVALID_ARGUMENT,
       nullptr, nullptr},
      {"write writer", [&] { return YImageWriterWrite(nullptr, image.get(), nullptr, 0); }, Y_E_ARGUMENT_NULL,
       u"hWriter is NULL", u"hWriter"},
      {"file reader", [&] { return YImageFileCreate(nullptr, &h); }, Y_E_ARGUMENT_NULL, u"hReader is NULL", u"hReader"},
      {"file read", [&] { return YImageFileReadNext(nullptr, &h); }, Y_E_ARGUMENT_NULL, u"hImageFile is NULL",
       u"hImageFile"},
      {"file close", [&] { return YImageFileClose(nullptr); }, Y_E_ARGUMENT_NULL, u"hImageFile is NULL", u"hImageFile"},
  });
  // The remaining rows need a real writer to get past the hWriter check; a memory writer leaves no
  // file behind.
  Ref writer;
  Y_ASSERT_OK(YImageWriterCreateToMemory(format.get(), 0, writer.out()));
  ExpectErrors({
      {"write image", [&] { return YImageWriterWrite(writer.get(), nullptr, nullptr, 0); }, Y_E_ARGUMENT_NULL,
       u"hImage is NULL", u"hImage"},
      {"buffer output", [&] { return YImageWriterGetBuffer(writer.get(), nullptr); }, Y_E_ARGUMENT_NULL,
       u"phValue is NULL", u"phValue"},
  });
}

}  // namespace
