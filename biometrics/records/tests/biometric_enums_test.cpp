// Tests of the biometric enumerations: registration as enum types of
// YBiometrics (public or not, flags or plain, the YFMinutiaOrder twin), the
// classification tests, the support tests and the present-position
// expansions.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ytest::TakeLastMessage;

// Drives the enumeration functions from tables: an accessor, a value or a list goes in, and the
// result is compared with the expected column of the same row. The EnumCase rows feed a
// parameterised suite that runs once per accessor, while the later tests loop over local tables
// and print the input value on a mismatch. The tests share no state of their own, but a failing
// library call leaves a message that TakeLastMessage reads, so a message check has to follow its
// call directly. Type handles obtained from the accessors are released by the test that asked for
// them.
struct EnumCase {
  YTypeOfProc typeOf;
  const char16_t* name;
  bool isFlags;
  bool isPublic;
};

// The fixture is empty because it only binds EnumCase as the parameter type; gtest then makes one
// test per row of the instantiation below.
class EnumTypeTest : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumTypeTest, RegistersInTheModuleWithItsKind) {
  const EnumCase& c = GetParam();
  HYType hType = nullptr;
  Y_ASSERT_OK(c.typeOf(&hType));
  // Both names are wrapped in std::u16string since comparing the raw char16_t pointers would
  // compare addresses instead of text.
  EXPECT_EQ(std::u16string(c.name), std::u16string(hType->name));
  YBoolean isFlags = Y_FALSE;
  Y_ASSERT_OK(YTypeIsFlagsEnum(hType, &isFlags));
  // Comparing with Y_FALSE first turns the YBoolean into a bool, so a nonzero value other than 1
  // would still count as true.
  EXPECT_EQ(c.isFlags, isFlags != Y_FALSE);
  // Only the public bit of kind is looked at, so other kind bits cannot disturb the check.
  // YFSubRecordTypes is the one row that expects the bit clear.
  EXPECT_EQ(c.isPublic, (hType->kind & Y_TYPE_KIND_PUBLIC) != 0);
  HYModule hModule = nullptr;
  Y_ASSERT_OK(YBiometricsModuleOf(&hModule));
  // This compares handles, not names: the type must hang on the very module object that the module
  // accessor returns.
  EXPECT_EQ(hModule, hType->module);
  YObjectUnref(ycore::ModuleAsObject(hModule));
  YObjectUnref(reinterpret_cast<HYObject>(hType));
}

// Columns are accessor, expected name, flags, public. The last two rows expect the same name from
// different accessors, so on a failure tell them apart by the index gtest appends, 14 and 15, and
// not by the name.
INSTANTIATE_TEST_SUITE_P(
    Enums, EnumTypeTest,
    ::testing::Values(EnumCase{YBiometricTypeTypeOf, u"YBiometricType", true, true},
                      EnumCase{YBiometricSubtypeTypeOf, u"YBiometricSubtype", true, true},
                      EnumCase{YBiometricStatusTypeOf, u"YBiometricStatus", false, true},
                      EnumCase{YFImpressionTypeTypeOf, u"YFImpressionType", false, true},
                      EnumCase{YFPositionTypeOf, u"YFPosition", false, true},
                      EnumCase{YGenderTypeOf, u"YGender", false, true},
                      EnumCase{YLPropertiesTypeOf, u"YLProperties", true, true},
                      EnumCase{YLExpressionTypeOf, u"YLExpression", false, true},
                      EnumCase{YEPositionTypeOf, u"YEPosition", false, true},
                      EnumCase{YFPatternClassTypeOf, u"YFPatternClass", false, true},
                      EnumCase{YFMinutiaFormatTypeOf, u"YFMinutiaFormat", true, true},
                      EnumCase{YFMinutiaTypeTypeOf, u"YFMinutiaType", false, true},
                      EnumCase{YFRidgeCountsTypeTypeOf, u"YFRidgeCountsType", false, true},
                      EnumCase{YFSubRecordTypesTypeOf, u"YFSubRecordTypes", true, false},
                      EnumCase{YFMinutiaOrderTypeOf, u"YFMinutiaOrder", false, true},
                      EnumCase{YFMinutiaOrderAlternativeTypeOf, u"YFMinutiaOrder", false, true}));

// The two YFMinutiaOrder registrations coexist: distinct types under one name.
TEST(MinutiaOrderTwinTest, BothRegistrationsCoexistUnderOneName) {
  HYType hMain = nullptr, hTwin = nullptr;
  Y_ASSERT_OK(YFMinutiaOrderTypeOf(&hMain));
  Y_ASSERT_OK(YFMinutiaOrderAlternativeTypeOf(&hTwin));
  // The handles must differ while the names agree, so code that has to tell the two types apart
  // must do so by handle.
  EXPECT_NE(hMain, hTwin);
  EXPECT_EQ(std::u16string(hMain->name), std::u16string(hTwin->name));
  YObjectUnref(reinterpret_cast<HYObject>(hMain));
  YObjectUnref(reinterpret_cast<HYObject>(hTwin));
}

TEST(EnumTextTest, ValuesPrintByName) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YFPositionTypeOf(&hType));
  HYString hText = nullptr;
  Y_ASSERT_OK(YEnumToString(hType, yfpLeftIndexFinger, nullptr, &hText));
  const YWChar* sz = nullptr;
  YStringGetBufferW(hText, nullptr, &sz);
  // The printed name lacks the yfp prefix of the constant. The text is copied into a
  // std::u16string before hText is released, so the comparison does not depend on the buffer
  // outliving the string.
  EXPECT_EQ(std::u16string(u"LeftIndexFinger"), std::u16string(sz));
  YStringUnref(hText);
  YObjectUnref(reinterpret_cast<HYObject>(hType));
}

// Every value of each range tested against the rule the table states.
TEST(ClassificationTest, PositionAndImpressionTestsFollowTheirRanges) {
  for (YInt32 v = -10; v < 80; ++v) {
    // The loop from -10 to 79 crosses every edge of these ranges with invalid values on both
    // sides. The gaps count as well: -1, 16 to 19, 37 to 39 are not positions.
    bool valid = (v >= -4 && v <= -2) || (v >= 0 && v <= 15) || (v >= 20 && v <= 36) || (v >= 40 && v <= 50);
    EXPECT_EQ(valid, YFPositionIsValid(v) != 0) << v;
    EXPECT_EQ(v >= 20 && v <= 36, YFPositionIsPalm(v) != 0) << v;
    // The raw results are compared here, so the two palm tests must return the same YBoolean value
    // and not merely the same truth.
    EXPECT_EQ(YFPositionIsPalm(v), YFPositionIsValidPalm(v)) << v;
    EXPECT_EQ(v >= 0 && v <= 10, YFPositionIsSingleFinger(v) != 0) << v;
    // Non-palm is not the opposite of palm and does not imply a valid position: 17 is neither palm
    // nor non-palm, while -10 and 60 are non-palm without being valid.
    EXPECT_EQ(v < 16 || v > 39, YFPositionIsNonPalm(v) != 0) << v;
    EXPECT_EQ(v >= 0 && v <= 29, YFImpressionTypeIsValid(v) != 0) << v;
    // The impression groups overlap and leave a gap. 28 and 29 count as finger, palm and non-palm
    // at once; 16 to 19 are valid but belong to none of the three.
    EXPECT_EQ((v >= 0 && v <= 9) || (v >= 20 && v <= 29), YFImpressionTypeIsFinger(v) != 0) << v;
    EXPECT_EQ((v >= 10 && v <= 15) || v == 28 || v == 29, YFImpressionTypeIsPalm(v) != 0) << v;
    EXPECT_EQ(v < 10 || v > 19, YFImpressionTypeIsNonPalm(v) != 0) << v;
  }
  // Valid qualities do not form one range: 254 and 356 pass although 101 fails.
  EXPECT_TRUE(YBiometricQualityIsValid(356));
  EXPECT_FALSE(YBiometricQualityIsValid(101));
  EXPECT_TRUE(YBiometricQualityIsValid(254));
  EXPECT_TRUE(YBiometricStatusIsValid(ybsWrongDirection));
  EXPECT_FALSE(YBiometricStatusIsValid(4));
  EXPECT_TRUE(YBiometricStatusIsFinal(ybsSpoofDetected));
  EXPECT_FALSE(YBiometricStatusIsFinal(ybsTooFast));
  // 0x1FFFFF has bits 0 to 20 set and 0x200000 is bit 21 alone, so the pair pins the upper edge of
  // the accepted bits.
  EXPECT_TRUE(YBiometricTypeIsValid(0x1FFFFF));
  EXPECT_FALSE(YBiometricTypeIsValid(0x200000));
  // Palm types are mapped to a finger type and yfitOther comes back unchanged. The last line shows
  // that finger types are not passed through: yfitLatentLift yields 0, so applying the function to
  // a finger type loses that type.
  EXPECT_EQ(0, YFImpressionTypePalmToFinger(yfitLiveScanPalm));
  EXPECT_EQ(7, YFImpressionTypePalmToFinger(yfitLatentPalmLift));
  EXPECT_EQ(yfitOther, YFImpressionTypePalmToFinger(yfitOther));
  EXPECT_EQ(0, YFImpressionTypePalmToFinger(yfitLatentLift));
}

// Position and impression type must agree on finger or palm. A rolled scan moreover refuses the
// four-finger group, which a plain scan accepts, and the unknown impression type does not exclude
// a single finger.
TEST(MatchTest, PositionMatchesImpressionType) {
  EXPECT_TRUE(YFPositionMatchesImpressionType(yfpRightThumb, yfitLiveScanRolled));
  EXPECT_FALSE(YFPositionMatchesImpressionType(yfpPlainRightFourFingers, yfitLiveScanRolled));
  EXPECT_TRUE(YFPositionMatchesImpressionType(yfpPlainRightFourFingers, yfitLiveScanPlain));
  EXPECT_FALSE(YFPositionMatchesImpressionType(yfpUnknownPalm, yfitLiveScanPlain));
  EXPECT_TRUE(YFPositionMatchesImpressionType(yfpUnknownPalm, yfitLiveScanPalm));
  EXPECT_FALSE(YFPositionMatchesImpressionType(yfpRightThumb, yfitLiveScanPalm));
  EXPECT_TRUE(YFPositionMatchesImpressionType(yfpRightThumb, yfitUnknown));
}

// One support query. The expected value is a YBoolean so that it is compared with the raw result,
// without a conversion to bool in between.
struct SupportCase {
  YInt32 value;
  std::vector<YInt32> list;
  YBoolean expected;
};

// Support is wider than equality: a listed yfitLatentLift covers yfitLatentPhoto, and contactless
// covers a plain live scan. It is not symmetric goodwill between relatives, though: plain does not
// cover rolled, and an empty list supports nothing.
TEST(SupportTest, ImpressionTypes) {
  const SupportCase cases[] = {
      {yfitLatentPhoto, {yfitLatentLift}, Y_TRUE},
      {yfitLiveScanRolled, {yfitLiveScanPlain}, Y_FALSE},
      {yfitUnknown, {yfitOther}, Y_TRUE},
      {yfitLiveScanPlain, {yfitLiveScanContactless}, Y_TRUE},
      {yfitLiveScanOpticalContactPlain, {yfitLiveScanContactless}, Y_FALSE},
      {yfitNonliveScanPalm, {yfitLiveScanPalm}, Y_FALSE},
      {yfitLiveScanPlain, {}, Y_FALSE},
  };
  for (const SupportCase& c : cases) {
    // Starting at 7, neither of the expected values, exposes a call that succeeds without writing
    // its result.
    YBoolean result = 7;
    // data() of an empty vector may or may not be null, so the empty list is passed as an explicit
    // null with count 0. That pair is legal, whereas null with count 1 is refused below.
    Y_ASSERT_OK(YFImpressionTypeIsSupported(c.value, c.list.empty() ? nullptr : c.list.data(),
                                                static_cast<YInt32>(c.list.size()), &result));
    EXPECT_EQ(c.expected, result) << c.value;
  }
  YBoolean result = 0;
  // 30 is the first value above the valid range 0 to 29, and it is refused although the list is
  // empty.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFImpressionTypeIsSupported(30, nullptr, 0, &result));
  EXPECT_EQ("value is invalid", TakeLastMessage());
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YFImpressionTypeIsSupported(0, nullptr, 1, &result));
  EXPECT_EQ("arSupportedImpressionTypes is NULL", TakeLastMessage());
}

// An unknown position stands for members of its own group: yfpUnknown covers a ring finger,
// yfpUnknownTwoFingers the thumbs and yfpUnknownPalm the thenar. The limits are that
// yfpUnknownPalm does not cover the full palm and yfpUnknown does not cover yfpUnknownPalm.
TEST(SupportTest, Positions) {
  const SupportCase cases[] = {
      {yfpRightRing, {yfpUnknown}, Y_TRUE},
      {yfpPlainThumbs, {yfpUnknownTwoFingers}, Y_TRUE},
      {yfpRightFullPalm, {yfpUnknownPalm}, Y_FALSE},
      {yfpRightThenar, {yfpUnknownPalm}, Y_TRUE},
      {yfpUnknownPalm, {yfpUnknown}, Y_FALSE},
      {yfpPlainRightFourFingers, {yfpUnknownFourFingers}, Y_TRUE},
  };
  for (const SupportCase& c : cases) {
    YBoolean result = 7;
    Y_ASSERT_OK(YFPositionIsSupported(c.value, c.list.data(), static_cast<YInt32>(c.list.size()), &result));
    EXPECT_EQ(c.expected, result) << c.value;
  }
  YEPosition both = yepBoth, unknown = yepUnknown;
  YBoolean result = 7;
  // An unknown eye in the list does not cover yepBoth; the pair has to be listed itself, as the
  // second call shows.
  Y_ASSERT_OK(YEPositionIsSupported(yepBoth, &unknown, 1, &result));
  EXPECT_EQ(Y_FALSE, result);
  Y_ASSERT_OK(YEPositionIsSupported(yepBoth, &both, 1, &result));
  EXPECT_EQ(Y_TRUE, result);
}

// The order of expected matters, because the vectors are compared element by element.
struct PresentCase {
  YInt32 value;
  std::vector<YInt32> missing;
  std::vector<YInt32> expected;
};

// A group expands to its parts less the missing fingers: the right four are 2, 3, 4, 5, so missing
// 3 leaves 2, 4, 5. Naming 9 twice removes it once, and a single finger that is itself missing
// leaves nothing. Unknown fingers stay: yfpUnknown still gives 0 when finger 1 is missing.
TEST(PresentPositionsTest, ExpandsAndLeavesOutMissingFingers) {
  const PresentCase cases[] = {
      {yfpPlainRightFourFingers, {3}, {2, 4, 5}},
      {yfpRightFullPalm, {3}, {1, 2, 4, 5, 29}},
      {yfpLeftIndexFinger, {7}, {}},
      {yfpPlainThumbs, {}, {6, 1}},
      {yfpLeftMiddleRingLittleFingers, {9, 9}, {10, 8}},
      {yfpUnknownFourFingers, {}, {0, 0, 0, 0}},
      {yfpUnknown, {1}, {0}},
      {yfpRightThenar, {}, {32}},
  };
  for (const PresentCase& c : cases) {
    // With a null buffer of length 0 the call only counts, so a caller can size the buffer for the
    // second call.
    YInt32 count = YFPositionGetPresentPositions(c.value, c.missing.data(), static_cast<YInt32>(c.missing.size()),
                                                 nullptr, 0);
    EXPECT_EQ(static_cast<YInt32>(c.expected.size()), count) << c.value;
    // Six slots exceed the longest expansion here, which has five. The -99 filler is no position,
    // so a slot that is counted but not written shows up in the comparison.
    std::vector<YInt32> results(6, -99);
    // This asserts instead of expecting because count sizes the vector in the next step.
    ASSERT_EQ(count, YFPositionGetPresentPositions(c.value, c.missing.data(), static_cast<YInt32>(c.missing.size()),
                                                   results.data(), 6));
    results.resize(static_cast<size_t>(count));
    EXPECT_EQ(c.expected, results) << c.value;
  }
}

TEST(PresentPositionsTest, Failures) {
  YInt32 results[4] = {};
  // The return value is either a count or an error code. Three slots for four positions is an
  // error, not a shortened answer, and exactly four is enough.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFPositionGetPresentPositions(yfpUnknownFourFingers, nullptr, 0, results, 3));
  EXPECT_EQ("resultsLength is insufficient", TakeLastMessage());
  EXPECT_EQ(4, YFPositionGetPresentPositions(yfpUnknownFourFingers, nullptr, 0, results, 4));
  // 0 and 11 lie just outside the finger numbers 1 to 10 that may be named as missing.
  for (YInt32 bad : {0, 11}) {
    EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFPositionGetPresentPositions(yfpRightThumb, &bad, 1, nullptr, 0));
    EXPECT_EQ("One of arMissingPositions elements is invalid", TakeLastMessage());
  }
  // Each of these is a direct neighbour of a valid position: 16 follows 15, 37 follows 36, 51
  // follows 50, and -1 sits between -2 and 0.
  for (YInt32 bad : {16, 37, -1, 51}) {
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YFPositionGetPresentPositions(bad, nullptr, 0, nullptr, 0));
    EXPECT_EQ("value is an invalid enum value", TakeLastMessage());
  }
  // The results array only serves as a non-null list here, which leaves the negative count as the
  // sole fault.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YFPositionGetPresentPositions(yfpRightThumb, results, -1, nullptr, 0));
  EXPECT_EQ("missingPositionCount is less than zero", TakeLastMessage());
  YInt32 right = yepRight;
  YInt32 eyes[2] = {};
  ASSERT_EQ(1, YEPositionGetPresentPositions(yepBoth, &right, 1, eyes, 2));
  EXPECT_EQ(yepLeft, eyes[0]);
  EXPECT_EQ(Y_E_ARGUMENT_ENUM, YEPositionGetPresentPositions(4, nullptr, 0, nullptr, 0));
}

}  // namespace
