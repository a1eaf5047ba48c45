// Tests of the kind checks of the media functions: each checked accessor
// given an object of another type (a buffer, a memory stream, an image where
// the kind is another) refuses it with its code and message and leaves the
// object as it was, and given an object of its kind it succeeds.
#include "media/formats.h"
#include "media/image.h"

#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using ytest::Ref;

// Refusal text shared by the cases that have no wording of their own. The two pixel getters, the
// WSQ accessor and the NIST accessor name the expected type in their messages instead, so the text
// is kept with each case.
constexpr const char* kNotOfKind = "The object is not of the expected type";

// The size of 4 bytes is relied on by the test body, which fills and rereads exactly four bytes of
// this buffer.
Ref MakeBuffer() {
  HYObject hBuffer = nullptr;
  EXPECT_EQ(Y_OK, YBufferCreate(4, &hBuffer));
  return Ref(hBuffer);
}

// A stream has its own handle type, so it is cast to the general object handle before a Ref can
// hold it.
Ref MakeStream() {
  HYStream hStream = nullptr;
  EXPECT_EQ(Y_OK, YMemoryStreamCreate(&hStream));
  return Ref(reinterpret_cast<HYObject>(hStream));
}

Ref MakeImage(YPixelFormat format) {
  HYObject hImage = nullptr;
  EXPECT_EQ(Y_OK, YImageCreate(format, 4, 4, 0, 0, &hImage));
  return Ref(hImage);
}

// Takes the getter of a format as an argument, so one helper makes both the BMP and the WSQ info.
Ref MakeInfo(YResult (*pGetFormat)(HYObject*)) {
  HYObject hFormat = nullptr;
  EXPECT_EQ(Y_OK, pGetFormat(&hFormat));
  // Holds the format while the info is created from it. The Ref ends on return, so the caller is
  // left with the info alone.
  Ref format(hFormat);
  HYObject hInfo = nullptr;
  EXPECT_EQ(Y_OK, YImageFormatCreateInfo(hFormat, &hInfo));
  return Ref(hInfo);
}

Ref MakeFormat() {
  HYObject hFormat = nullptr;
  EXPECT_EQ(Y_OK, YImageFormatGetBmpRef(&hFormat));
  return Ref(hFormat);
}

Ref MakeNistCom() {
  HYObject hNistCom = nullptr;
  EXPECT_EQ(Y_OK, YNistComCreate(0, &hNistCom));
  return Ref(hNistCom);
}

// One row of the parameterized test. The object is described by a function and not stored, so it
// is made while the test runs and not when the table is built.
struct KindCase {
  const char* name;
  std::function<Ref()> make;                   // an object of the accessor's kind
  std::function<YResult(HYObject)> call;       // the accessor on the object
  const char* message;                         // the refusal of another kind
  // Image rows set this to false, because an image accessor would accept the grayscale image and
  // the expected refusal would not come. The two RGB rows set it as well, so they are tried with
  // the buffer and the stream only.
  bool imageIsWrong = true;                    // whether an image is of another kind
};

// The outputs are static so that the lambdas can use them without a capture and they still exist
// when the rows are called, after this function has returned. Their values are not read: only the
// result code matters here.
std::vector<KindCase> Cases() {
  static YUInt32 u32;
  static YSingle single;
  static YPixelFormat format;
  static YRgb rgb;
  static YUInt8 byte;
  static YBoolean flag;
  static YInt32 i32;
  static YSizeType size;
  auto image = [] { return MakeImage(ypfGrayscale8U); };
  auto rgbImage = [] { return MakeImage(ypfRgb8U); };
  auto bmpInfo = [] { return MakeInfo(YImageFormatGetBmpRef); };
  auto wsqInfo = [] { return MakeInfo(YImageFormatGetWsqRef); };
  return {
      {"YImageGetWidth", image, [](HYObject h) { return YImageGetWidth(h, &u32); }, kNotOfKind, false},
      {"YImageGetPixelFormat", image, [](HYObject h) { return YImageGetPixelFormat(h, &format); }, kNotOfKind, false},
      {"YImageSetVertResolution", image, [](HYObject h) { return YImageSetVertResolution(h, 500); }, kNotOfKind,
       false},
      {"YImageSetHorzResolution", image, [](HYObject h) { return YImageSetHorzResolution(h, 500); }, kNotOfKind,
       false},
      {"YImageGetPaletteSize", image, [](HYObject h) { return YImageGetPaletteSize(h, &size); }, kNotOfKind, false},
      {"YImageFlipX", image, [](HYObject h) { return YImageFlipX(h); }, kNotOfKind, false},
      {"YRgbImageGetMaxValue", rgbImage, [](HYObject h) { return YRgbImageGetMaxValue(h, &rgb); }, kNotOfKind,
       false},
      {"YGrayscaleImageSetMinValue", image, [](HYObject h) { return YGrayscaleImageSetMinValue(h, 1); }, kNotOfKind,
       false},
      {"YRgbImageGetPixel", rgbImage, [](HYObject h) { return YRgbImageGetPixel(h, 0, 0, &rgb); },
       "hImage is not a Y_RGB_Image", false},
      {"YGrayscaleImageGetPixel", image, [](HYObject h) { return YGrayscaleImageGetPixel(h, 0, 0, &byte); },
       "hImage is not a YGrayscaleImage", false},
      {"YImageFormatCanRead", MakeFormat, [](HYObject h) { return YImageFormatCanRead(h, &flag); }, kNotOfKind},
      {"YImageInfoGetFormatNoRef", bmpInfo,
       [](HYObject h) {
         // This output is not put into a Ref, unlike the created info in the last case, so the
         // lambda gives back no reference for it.
         HYObject hFormat = nullptr;
         return YImageInfoGetFormatNoRef(h, &hFormat);
       },
       kNotOfKind},
      {"YWsqInfoGetBitRate", wsqInfo, [](HYObject h) { return YWsqInfoGetBitRate(h, &single); },
       "hInfo is not a WSQ_Info"},
      {"YNistComGetCount", MakeNistCom, [](HYObject h) { return YNistComGetCount(h, &i32); },
       "hNistCom is not a NIST_Com"},
      {"YImageFormatCreateInfoForImage", MakeFormat,
       [](HYObject h) {
         Ref source = MakeImage(ypfGrayscale8U);
         HYObject hInfo = nullptr;
         // The result is kept in a variable so that the created info, if there is one, can be
         // handed to a Ref before the lambda returns.
         YResult result = YImageFormatCreateInfoForImage(h, source.get(), 0, &hInfo);
         Ref info(hInfo);
         return result;
       },
       kNotOfKind},
  };
}

class KindCheck : public testing::TestWithParam<KindCase> {};

// Runs the refusals first and the accepted object last, so the final call also shows that the
// refusals did not disturb the accessor.
TEST_P(KindCheck, RefusesAnotherKindAndTakesItsOwn) {
  const KindCase& c = GetParam();
  std::vector<std::pair<const char*, Ref>> wrong;
  wrong.emplace_back("a buffer", MakeBuffer());
  wrong.emplace_back("a memory stream", MakeStream());
  if (c.imageIsWrong) wrong.emplace_back("an image", MakeImage(ypfGrayscale8U));
  for (auto& [what, object] : wrong) {
    SCOPED_TRACE(what);
    // The bytes of the buffer stay as they were: nothing is written through
    // the wrong handle.
    void* pBefore = nullptr;
    // Compares the text and not the pointers, since two equal string literals need not share an
    // address.
    const bool isBuffer = std::string(what) == "a buffer";
    if (isBuffer) {
      // An assertion and not an expectation, because the fill on the next step needs a valid
      // pointer.
      ASSERT_EQ(Y_OK, YBufferGetPtr(object.get(), &pBefore));
      std::memset(pBefore, 0x5A, 4);
    }
    // The message is read directly after the refused call, before another library call can replace
    // it.
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, c.call(object.get()));
    EXPECT_EQ(c.message, ytest::LastMessage());
    if (isBuffer) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(0x5A, static_cast<YUInt8*>(pBefore)[i]);
    }
  }
  Ref right = c.make();
  // With a null handle the last call would test a null argument and not an object of the right
  // kind, so the test stops here.
  ASSERT_NE(nullptr, right.get());
  Y_EXPECT_OK(c.call(right.get()));
}

// Each test takes the accessor's name as its suffix. The names have to be unique and made of
// letters, digits and underscores for the test framework to accept them.
INSTANTIATE_TEST_SUITE_P(Media, KindCheck, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
