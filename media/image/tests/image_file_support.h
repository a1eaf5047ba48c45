// What the tests of the image file framework share: owned references, a test
// format whose info, reader and writer record every slot call and fail on
// request, the bytes of a file, temporary file names, and the name of the
// format detection picked for some data (whether its reader opened or refused).
#pragma once

#include "media/image/image_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"
#include "testing/temp_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace ytest {

using Bytes = std::vector<YUInt8>;

struct StreamHolder {
  HYStream h = nullptr;
  StreamHolder() = default;
  StreamHolder(const StreamHolder&) = delete;
  StreamHolder& operator=(const StreamHolder&) = delete;
  ~StreamHolder() {
    if (h != nullptr) YObjectUnref(reinterpret_cast<HYObject>(h));
  }
};

// A read-only memory stream over a copy of the bytes (kept alive by the holder).
struct MemoryData {
  Bytes bytes;
  StreamHolder stream;
  explicit MemoryData(Bytes data) : bytes(std::move(data)) {
    Y_EXPECT_OK(YMemoryStreamCreateFromMemory(bytes.empty() ? nullptr : bytes.data(), bytes.size(), yfaRead,
                                                  Y_FALSE, &stream.h));
  }
};



inline bool FileExists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// A file name in the temporary folder, removed when the holder goes.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& name) {
    path = ytest::ProcessTempPath("ymedia_" + name);
    std::remove(path.c_str());
  }
  ~TempFile() { std::remove(path.c_str()); }
};

// The display name of a format handle.
inline std::string FormatName(HYObject hFormat) {
  if (hFormat == nullptr) return "<none>";
  return Narrow(ytest::ShownTextW(ymedia::ImageFormatOfUnchecked(hFormat)->Name));
}

// The format detection chose for the stream at its position: the reader's
// format when its reader opened, the format named by a placeholder's
// refusal ("Reading <Name> images is not supported yet") otherwise; "<none>"
// when nothing matched, "<error n>" on another failure.
inline std::string DetectedName(HYStream hStream) {
  Ref reader;
  ycore::ErrorClearLast();
  YResult result = YImageReaderCreateFromStream(hStream, 0, reader.out());
  if (Y_SUCCEEDED(result)) {
    return reader.get() == nullptr ? "<none>" : FormatName(ymedia::ImageReaderOfUnchecked(reader.get())->Format);
  }
  const std::string message = Narrow(Text(ycore::ErrorPeekLast().message));
  ycore::ErrorClearLast();
  const std::string prefix = "Reading ", suffix = " images is not supported yet";
  if (result == Y_E_NOT_SUPPORTED && message.size() > prefix.size() + suffix.size() &&
      message.compare(0, prefix.size(), prefix) == 0 &&
      message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
  }
  return "<error " + std::to_string(result) + ">";
}

// ---- The test format ---------------------------------------------------------------------

// What the test format's slots saw and what they are told to do.
struct TestFormatLog {
  int prepareCalls = 0, openCalls = 0, readCalls = 0, beginCalls = 0, checkCalls = 0, writeCalls = 0;
  YUInt32 beginFlags = 0, checkFlags = 0, writeFlags = 0, prepareFlags = 0;
  std::u16string prepareFileName;
  bool prepareGotFileName = false;
  HYObject checkInfo = nullptr;  // borrowed: the info Check was given
  bool failCheck = false, failBegin = false, failWrite = false, multiImage = false;
  int imagesToRead = 1;
  bool streamAtBegin = false;  // Begin found a stream
  YInt64 seekAfterRead = 0;    // Read moves the stream on by this much (past its end, say)
};

TestFormatLog& Log();

// A descriptor named "Test" (extension "tst", filter "*.tst", media type
// "image/x-test") with the given signatures; Write puts the bytes "IMG" and
// the image's width on the writer's stream, Read gives imagesToRead 2 x 1
// gray images.  noReader/noWriter leave those types out.
YResult CreateTestFormat(const YImageFormatSignature* arSignatures, YInt32 count, HYObject* phFormat,
                         bool noReader = false, bool noWriter = false);
// The test info type, derived from YImageInfo.
YResult TestInfoTypeOf(HYType* phType);

// Whether a format's coding is still the placeholder that refuses with
// "Reading <Name> images is not supported yet" (a format whose library the
// build lacks keeps it).
inline bool IsPlaceholderFormat(HYObject hFormat) {
  const HYType hReader = ymedia::ImageFormatOfUnchecked(hFormat)->ReaderType;
  return hReader != nullptr &&
         reinterpret_cast<const ymedia::ImageReaderTypeRecord*>(hReader)->Read == ymedia::PlaceholderRead;
}

}  // namespace ytest
