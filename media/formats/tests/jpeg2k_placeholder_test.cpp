// The JPEG 2000 functions of a build without OpenJPEG and Little CMS: every
// one refuses with -6 and the placeholder's message, and clears what it would
// give back, so that the library exports the same functions whichever formats
// it codes.
#include "media/formats.h"

#include "core/runtime/tests/test_support.h"

namespace {

using ytest::ErrorCase;

// Collects the calls in one table, each a named lambda paired with the result and message it must
// give, and hands the table to ytest::ExpectErrors. The outputs are locals that start with values
// other than the cleared ones, so the checks after the table can tell a cleared output from an
// untouched one. Those checks must come last, because they look at the state that the calls leave
// behind. The reading and writing helpers choose which of the two messages an entry expects.
constexpr const char16_t* kReading = u"Reading JPEG 2000 images is not supported yet";
// The type functions are divided between the messages too: those of the profile report writing,
// while those of the colour space, component and channel types report reading.
constexpr const char16_t* kWriting = u"Writing JPEG 2000 images is not supported yet";

TEST(Jpeg2KPlaceholder, EveryFunctionRefuses) {
  // The value 1 is no real object. It only has to differ from null, so that hOut, copied from it,
  // starts out non-null.
  HYObject hImage = reinterpret_cast<HYObject>(1);  // never used by a placeholder
  HYObject hOut = hImage;
  // Aimed at a local so that it is non-null at first; size starts at 1 for the same reason. The
  // two savers to memory are expected to reset both.
  void* pBuffer = &hOut;
  YSizeType size = 1;
  // One slot for each type function in the table, 0 to 11, so a handle left uncleared is not
  // hidden by another call.
  HYType hTypes[12];
  for (HYType& h : hTypes) h = reinterpret_cast<HYType>(1);
  // Must differ from jpeg2kpNone, which the getter is expected to store; likewise ratio starts at
  // 10 because 0 is the cleared value.
  Jpeg2KProfile profile = jpeg2kpFaceLossy;
  YSingle ratio = 10.0f;
  const YUInt8 bytes[] = {0xFF, 0x4F, 0xFF, 0x51};
  auto reading = [](const char* name, std::function<YResult()> call) {
    return ErrorCase{name, std::move(call), Y_E_NOT_SUPPORTED, kReading, nullptr};
  };
  auto writing = [](const char* name, std::function<YResult()> call) {
    return ErrorCase{name, std::move(call), Y_E_NOT_SUPPORTED, kWriting, nullptr};
  };
  // The lambdas capture by reference, so their writes reach the locals checked below. Some entries
  // pass null as a file name or stream and others pass proper values, yet all expect
  // Y_E_NOT_SUPPORTED: the refusal does not depend on the arguments.
  ytest::ExpectErrors({
      writing("ProfileDefineType", [&] { return YJpeg2KProfileDefineType(&hTypes[0]); }),
      writing("ProfileTypeOf", [&] { return YJpeg2KProfileTypeOf(&hTypes[1]); }),
      reading("ColorspaceDefineType", [&] { return YJpeg2KColorspaceDefineType(&hTypes[2]); }),
      reading("ColorspaceTypeOf", [&] { return YJpeg2KColorspaceTypeOf(&hTypes[3]); }),
      reading("ComponentMapTypeDefineType", [&] { return YJpeg2KComponentMapTypeDefineType(&hTypes[4]); }),
      reading("ComponentMapTypeTypeOf", [&] { return YJpeg2KComponentMapTypeTypeOf(&hTypes[5]); }),
      reading("ChannelTypeDefineType", [&] { return YJpeg2KChannelTypeDefineType(&hTypes[6]); }),
      reading("ChannelTypeTypeOf", [&] { return YJpeg2KChannelTypeTypeOf(&hTypes[7]); }),
      reading("ComponentMappingDefineType", [&] { return YJpeg2KComponentMappingDefineType(&hTypes[8]); }),
      reading("ComponentMappingTypeOf", [&] { return YJpeg2KComponentMappingTypeOf(&hTypes[9]); }),
      reading("ChannelDefinitionDefineType", [&] { return YJpeg2KChannelDefinitionDefineType(&hTypes[10]); }),
      reading("ChannelDefinitionTypeOf", [&] { return YJpeg2KChannelDefinitionTypeOf(&hTypes[11]); }),
      writing("GetProfile", [&] { return YJpeg2KInfoGetProfile(hImage, &profile); }),
      writing("SetProfile", [&] { return YJpeg2KInfoSetProfile(hImage, jpeg2kpFaceLossless); }),
      writing("GetRatio", [&] { return YJpeg2KInfoGetRatio(hImage, &ratio); }),
      writing("SetRatio", [&] { return YJpeg2KInfoSetRatio(hImage, 20.0f); }),
      reading("LoadImageFromFile", [&] { return YJpeg2KLoadImageFromFile(nullptr, &hOut); }),
      reading("LoadImageFromFileA", [&] { return YJpeg2KLoadImageFromFileA("a.jp2", &hOut); }),
      reading("LoadImageFromFileW", [&] { return YJpeg2KLoadImageFromFileW(u"a.jp2", &hOut); }),
      reading("LoadImageFromBuffer", [&] { return YJpeg2KLoadImageFromBuffer(hImage, &hOut); }),
      reading("LoadImageFromMemory", [&] { return YJpeg2KLoadImageFromMemory(bytes, sizeof bytes, &hOut); }),
      reading("LoadImageFromStream", [&] { return YJpeg2KLoadImageFromStream(nullptr, &hOut); }),
      writing("SaveImageToFileWithRatio", [&] { return YJpeg2KSaveImageToFileWithRatio(hImage, 10.0f, nullptr); }),
      writing("SaveImageToFileWithRatioA", [&] { return YJpeg2KSaveImageToFileWithRatioA(hImage, 10.0f, "a.jp2"); }),
      writing("SaveImageToFileWithRatioW", [&] { return YJpeg2KSaveImageToFileWithRatioW(hImage, 10.0f, u"a.jp2"); }),
      writing("SaveImageToBufferWithRatio", [&] { return YJpeg2KSaveImageToBufferWithRatio(hImage, 10.0f, &hOut); }),
      writing("SaveImageToMemoryWithRatio",
              [&] { return YJpeg2KSaveImageToMemoryWithRatio(hImage, 10.0f, &pBuffer, &size); }),
      writing("SaveImageToStreamWithRatio", [&] { return YJpeg2KSaveImageToStreamWithRatio(hImage, 10.0f, nullptr); }),
      writing("SaveImageToFileWithProfile",
              [&] { return YJpeg2KSaveImageToFileWithProfile(hImage, jpeg2kpFaceLossy, nullptr); }),
      writing("SaveImageToFileWithProfileA",
              [&] { return YJpeg2KSaveImageToFileWithProfileA(hImage, jpeg2kpFaceLossy, "a.jp2"); }),
      writing("SaveImageToFileWithProfileW",
              [&] { return YJpeg2KSaveImageToFileWithProfileW(hImage, jpeg2kpFaceLossy, u"a.jp2"); }),
      writing("SaveImageToBufferWithProfile",
              [&] { return YJpeg2KSaveImageToBufferWithProfile(hImage, jpeg2kpFaceLossy, &hOut); }),
      writing("SaveImageToMemoryWithProfile",
              [&] { return YJpeg2KSaveImageToMemoryWithProfile(hImage, jpeg2kpFaceLossy, &pBuffer, &size); }),
      writing("SaveImageToStreamWithProfile",
              [&] { return YJpeg2KSaveImageToStreamWithProfile(hImage, jpeg2kpFaceLossy, nullptr); }),
  });
  for (HYType h : hTypes) EXPECT_EQ(nullptr, h);
  // The loaders and the two buffer savers share hOut, so this sees what they left behind together.
  EXPECT_EQ(nullptr, hOut);
  EXPECT_EQ(nullptr, pBuffer);
  EXPECT_EQ(0u, size);
  // Only the getters have outputs here; the setters take their profile and ratio by value.
  EXPECT_EQ(jpeg2kpNone, profile);
  EXPECT_EQ(0.0f, ratio);
}

}  // namespace
