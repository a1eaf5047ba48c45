// Tests of the feature value structures and YBiometricTypes: angle
// conversions, the angle and quality texts and the structures' texts.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ytest::TakeLastMessage;

// Feeds fixed values through the conversions and text functions and compares the outcome with
// literals. An angle counts 256 units to the full turn, so 128 is pi and 64 prints as 90 degrees.
// The value -1 means no angle in both directions: it becomes NaN, and NaN or infinity becomes -1.
// Text results come back as string handles, and TakeTextW reads each one before the next call
// reuses the variable.
TEST(AngleTest, Radians) {
  EXPECT_TRUE(std::isnan(YBiometricTypesAngleToRadians(256)));
  EXPECT_TRUE(std::isnan(YBiometricTypesAngleToRadians(-1)));
  EXPECT_DOUBLE_EQ(3.14159265358979323846, YBiometricTypesAngleToRadians(128));
  const double pi = 3.14159265358979323846;
  struct {
    double radians;
    YInt32 angle;
  } const cases[] = {
      {std::nan(""), -1}, {INFINITY, -1}, {0, 0}, {2 * pi - 0.001, 0}, {-pi / 2, 192}, {pi / 2, 64},
  };
  // Results wrap into one turn: -pi/2 is -64 units and becomes 256 - 64 = 192. One unit is about
  // 0.0245 radians, so 2 pi - 0.001 is nearest to 256, which wraps to 0.
  for (const auto& c : cases) EXPECT_EQ(c.angle, YBiometricTypesAngleFromRadians(c.radians)) << c.radians;
}

// Values from 0 to 255 print as degrees with at most one decimal: 1 * 360 / 256 = 1.40625 gives
// 1.4. Apart from -1, values outside that range print as the bare number without a degree sign.
TEST(AngleTest, Texts) {
  struct {
    YInt32 value;
    const char16_t* text;
  } const cases[] = {
      {-1, u"None"}, {300, u"300"}, {-5, u"-5"}, {0, u"0\u00B0"}, {64, u"90\u00B0"}, {1, u"1.4\u00B0"},
  };
  for (const auto& c : cases) {
    HYString hText = nullptr;
    Y_ASSERT_OK(YBiometricTypesAngleToString(c.value, nullptr, &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText)) << c.value;
  }
}

// 254 and 255 print as words, and 150 prints without a percent sign because it is no percentage.
// 356, which is 256 + 100, prints like 100. The format text passed in has no effect on the result.
TEST(QualityTest, Texts) {
  struct {
    YInt32 value;
    const char16_t* text;
  } const cases[] = {
      {254, u"Unknown"}, {255, u"Failed"}, {0, u"0%"}, {150, u"150"}, {100, u"100%"}, {356, u"100%"},
  };
  for (const auto& c : cases) {
    HYString hText = nullptr;
    Y_ASSERT_OK(YBiometricTypesQualityToStringW(c.value, u"ignored", &hText));
    EXPECT_EQ(std::u16string(c.text), ytest::TakeTextW(hText)) << c.value;
  }
}

TEST(StructTextTest, EachStructurePrintsItsFields) {
  YFMinutia minutia = ybiotest::Minutia(10, 20, 64, 50, yfmtBifurcation);
  YFCore core{5, 6, -1};
  YFDelta delta{1, 2, 0, -1, 300};
  // The third angle of the delta above is out of range on purpose and must print raw. The -1 and
  // 255 given here print as plain numbers, as neighbour fields have no special words.
  YFDoubleCore doubleCore{7, 8};
  YFMinutiaNeighbor neighbor{-1, 255};
  YLFeaturePoint point{3, 4, 5, 254};
  HYString hText = nullptr;
  Y_ASSERT_OK(YFMinutiaToString(&minutia, nullptr, &hText));
  EXPECT_EQ(std::u16string(u"{X=10, Y=20, Type=Bifurcation, Angle=90\u00B0, Quality=50%, Curvature=255, G=255}"),
            ytest::TakeTextW(hText));
  Y_ASSERT_OK(YFCoreToStringA(&core, "whatever", &hText));
  EXPECT_EQ(std::u16string(u"{X=5, Y=6, Angle=None}"), ytest::TakeTextW(hText));
  Y_ASSERT_OK(YFDeltaToString(&delta, nullptr, &hText));
  EXPECT_EQ(std::u16string(u"{X=1, Y=2, Angle1=0\u00B0, Angle2=None, Angle3=300}"), ytest::TakeTextW(hText));
  Y_ASSERT_OK(YFDoubleCoreToString(&doubleCore, nullptr, &hText));
  EXPECT_EQ(std::u16string(u"{X=7, Y=8}"), ytest::TakeTextW(hText));
  Y_ASSERT_OK(YFMinutiaNeighborToString(&neighbor, nullptr, &hText));
  EXPECT_EQ(std::u16string(u"{Index=-1, RidgeCount=255}"), ytest::TakeTextW(hText));
  Y_ASSERT_OK(YLFeaturePointToStringW(&point, u"x", &hText));
  EXPECT_EQ(std::u16string(u"{Code=3, X=4, Y=5, Confidence=Unknown}"), ytest::TakeTextW(hText));
}

TEST(StructTextTest, Failures) {
  HYString hText = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFMinutiaToString(nullptr, nullptr, &hText));
  EXPECT_EQ("pValue is NULL", TakeLastMessage());
  YFDelta delta{};
  // The pointer is good; only the size is wrong, 12 instead of the 16 bytes registered for
  // YFDelta.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFDeltaValueToString(&delta, 12, nullptr, &hText));
  EXPECT_EQ("valueSize is invalid", TakeLastMessage());
}

// The sizes are literals and not sizeof expressions, so a change of a structure's layout fails
// here instead of moving both sides together.
TEST(StructTypeTest, RegisteredWithTheirSizes) {
  struct {
    YTypeOfProc typeOf;
    YSizeType size;
  } const cases[] = {
      {YFMinutiaTypeOf, 12}, {YFCoreTypeOf, 8}, {YFDeltaTypeOf, 16}, {YFDoubleCoreTypeOf, 4},
      {YFMinutiaNeighborTypeOf, 8}, {YLFeaturePointTypeOf, 8},
  };
  for (const auto& c : cases) {
    HYType hType = nullptr;
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(c.size, hType->instanceSize);
    YObjectUnref(reinterpret_cast<HYObject>(hType));
  }
  HYType hStatic = nullptr;
  Y_ASSERT_OK(YBiometricTypesTypeOf(&hStatic));
  YBoolean isStatic = Y_FALSE;
  Y_ASSERT_OK(YTypeIsStatic(hStatic, &isStatic));
  EXPECT_TRUE(isStatic);
  YObjectUnref(reinterpret_cast<HYObject>(hStatic));
}

}  // namespace
