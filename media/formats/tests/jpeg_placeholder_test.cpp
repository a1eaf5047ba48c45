// The JPEG functions of a build without libjpeg: every one refuses with -6
// and the placeholder's message, and clears what it would give back, so that
// the library exports the same functions whichever formats it codes.
#include "media/formats.h"

#include "core/runtime/tests/test_support.h"

namespace {

using ytest::ErrorCase;

// The six Load calls must answer with the reading message; the info, check and compress calls
// share the writing message with the Save calls.
constexpr const char16_t* kReading = u"Reading JPEG images is not supported yet";
constexpr const char16_t* kWriting = u"Writing JPEG images is not supported yet";

// Each case pairs a call with the code and message it must leave. The outputs live outside the
// cases, so that their final values can be checked once the whole table has run.
TEST(JpegPlaceholder, EveryFunctionRefuses) {
  HYObject hImage = reinterpret_cast<HYObject>(1);  // never used by a placeholder
  // The outputs start with values other than the cleared ones expected at the end: a handle left
  // untouched would still be non-null here, and the size would still be 1.
  HYObject hOut = hImage;
  // The address of a local serves only as a non-null value. It is no heap block, so a placeholder
  // may overwrite the pointer but must not free it.
  void* pBuffer = &hOut;
  YSizeType size = 1;
  YInt32 quality = 1;
  YBoolean isLossless = Y_TRUE;
  YPixelFormat pixelFormat = ypfGrayscale8U;
  const YUInt8 bytes[] = {0xFF, 0xD8, 0xFF, 0xD9};
  // The two helpers differ only in the message they expect; both require Y_E_NOT_SUPPORTED.
  auto reading = [](const char* name, std::function<YResult()> call) {
    return ErrorCase{name, std::move(call), Y_E_NOT_SUPPORTED, kReading, nullptr};
  };
  auto writing = [](const char* name, std::function<YResult()> call) {
    return ErrorCase{name, std::move(call), Y_E_NOT_SUPPORTED, kWriting, nullptr};
  };
  // The lambdas capture the locals by reference, so they must run before this function returns.
  // Several calls share one output: eight write to hOut, and two to pBuffer and size, so
  // afterwards each holds what the last of its calls left.
  ytest::ExpectErrors({
      writing("GetQuality", [&] { return YJpegInfoGetQuality(hImage, &quality); }),
      writing("SetQuality", [&] { return YJpegInfoSetQuality(hImage, 75); }),
      writing("GetIsLossless", [&] { return YJpegInfoGetIsLossless(hImage, &isLossless); }),
      writing("SetIsLossless", [&] { return YJpegInfoSetIsLossless(hImage, Y_TRUE); }),
      writing("Check", [&] { return YJpegCheck(hImage, hImage, 0, &pixelFormat); }),
      writing("Compress", [&] { return YJpegCompress(hImage, hImage, hImage, 0); }),
      reading("LoadImageFromFile", [&] { return YJpegLoadImageFromFile(nullptr, &hOut); }),
      reading("LoadImageFromFileA", [&] { return YJpegLoadImageFromFileA("a.jpg", &hOut); }),
      reading("LoadImageFromFileW", [&] { return YJpegLoadImageFromFileW(u"a.jpg", &hOut); }),
      reading("LoadImageFromBuffer", [&] { return YJpegLoadImageFromBuffer(hImage, &hOut); }),
      reading("LoadImageFromMemory", [&] { return YJpegLoadImageFromMemory(bytes, sizeof bytes, &hOut); }),
      reading("LoadImageFromStream", [&] { return YJpegLoadImageFromStream(nullptr, &hOut); }),
      writing("SaveImageToFile", [&] { return YJpegSaveImageToFile(hImage, 75, nullptr); }),
      writing("SaveImageToFileA", [&] { return YJpegSaveImageToFileA(hImage, 75, "a.jpg"); }),
      writing("SaveImageToFileW", [&] { return YJpegSaveImageToFileW(hImage, 75, u"a.jpg"); }),
      writing("SaveImageToBuffer", [&] { return YJpegSaveImageToBuffer(hImage, 75, &hOut); }),
      writing("SaveImageToMemory", [&] { return YJpegSaveImageToMemory(hImage, 75, &pBuffer, &size); }),
      writing("SaveImageToStream", [&] { return YJpegSaveImageToStream(hImage, 75, nullptr); }),
      writing("SaveImageLosslessToFile", [&] { return YJpegSaveImageLosslessToFile(hImage, nullptr); }),
      writing("SaveImageLosslessToFileA", [&] { return YJpegSaveImageLosslessToFileA(hImage, "a.jpg"); }),
      writing("SaveImageLosslessToFileW", [&] { return YJpegSaveImageLosslessToFileW(hImage, u"a.jpg"); }),
      writing("SaveImageLosslessToBuffer", [&] { return YJpegSaveImageLosslessToBuffer(hImage, &hOut); }),
      writing("SaveImageLosslessToMemory", [&] { return YJpegSaveImageLosslessToMemory(hImage, &pBuffer, &size); }),
      writing("SaveImageLosslessToStream", [&] { return YJpegSaveImageLosslessToStream(hImage, nullptr); }),
  });
  // These checks come after the table because they look at what the calls left behind, which the
  // codes and messages do not show.
  EXPECT_EQ(nullptr, hOut);
  EXPECT_EQ(nullptr, pBuffer);
  EXPECT_EQ(0u, size);
  EXPECT_EQ(0, quality);
  EXPECT_EQ(Y_FALSE, isLossless);
  EXPECT_EQ(0, pixelFormat);
}

}  // namespace
