// The matcher's parameter table and rules: every row by name and by id, its
// default after a reset and its range ends, the values a new matcher holds,
// the speed, mode, refresh, face and threshold rules, the voice values a
// parameter reset keeps, the code mapping of the modality parts and the
// write guard of a running identification.
#include "biometrics/matching/matching_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "testing/member_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Ref;

// Widens each char to one UTF-16 unit, which is right only for ASCII names such as the table's.
std::u16string U(const char* sz) { return std::u16string(sz, sz + std::char_traits<char>::length(sz)); }

// Passes the value as a 64-bit integer whatever the row's own type is, so a test can offer a value
// outside the field's range and check the returned refusal. Nothing is asserted here; callers must
// look at the result.
YResult SetInt(HYObject h, const char* name, YInt64 value) {
  std::u16string n = U(name);
  return YObjectSetPropertyValueW(h, n.c_str(), YInt64TypeOf, 0, &value, sizeof value, 1, Y_TRUE);
}

YInt64 GetInt(HYObject h, const char* name) {
  std::u16string n = U(name);
  // A value no test expects, so a read that fails without writing also shows up in the caller's
  // comparison. The failure itself is recorded on the next line, and the test carries on.
  YInt64 value = -12345;
  Y_EXPECT_OK(YObjectGetPropertyValueW(h, n.c_str(), YInt64TypeOf, 0, &value, sizeof value, 1, nullptr)) << name;
  return value;
}

YResult SetDouble(HYObject h, const char* name, YDouble value) {
  std::u16string n = U(name);
  return YObjectSetPropertyValueW(h, n.c_str(), YDoubleTypeOf, 0, &value, sizeof value, 1, Y_TRUE);
}

YDouble GetDouble(HYObject h, const char* name) {
  std::u16string n = U(name);
  // This start value is also the default of Voices.Params.SelfSimWeight, so only the result check
  // below tells a failed read from a real -1.0.
  YDouble value = -1.0;
  Y_EXPECT_OK(YObjectGetPropertyValueW(h, n.c_str(), YDoubleTypeOf, 0, &value, sizeof value, 1, nullptr)) << name;
  return value;
}

// Reads through the id path. With part 0 the code is a row's own id; with another part it is a
// modality code that gets mapped first. A successful read returns the byte count, 8 for a 64-bit
// value, not Y_OK, so the raw result is handed to the caller instead of being checked here.
YInt64 GetById(HYObject h, YInt32 part, YInt32 code, YResult* pResult = nullptr) {
  YInt64 value = -12345;
  YResult result = YObjectGetParameter(h, part, code, Y_TYPE_ID_INT64, &value, sizeof value);
  if (pResult != nullptr) *pResult = result;
  return value;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own new matcher and
// no setting carries over from another.
class MatcherParamsTest : public ::testing::Test {
 protected:
  void SetUp() override { Y_ASSERT_OK(YMCreate(matcher_.out())); }
  HYObject m() const { return matcher_.get(); }
  Ref matcher_;
};

// Callers go on reading the rows after the type reference taken here has been given back, so the
// member table must outlive that reference.
const YMemberInfo* Members(YInt32* pCount) {
  HYType hType = nullptr;
  Y_EXPECT_OK(YMatcherTypeOf(&hType));
  const YMemberInfo* rows = hType->members;
  *pCount = hType->memberCount;
  YObjectUnref(ycore::TypeAsObject(hType));
  return rows;
}

// Narrows each UTF-16 unit to a char, the reverse of U, and so holds for ASCII names only.
std::string Name(const YMemberInfo& row) {
  std::string s;
  for (const YWChar* p = row.name; *p != 0; ++p) s.push_back(static_cast<char>(*p));
  return s;
}

// A row stores the type's TypeOf function, so comparing function pointers is enough and no type
// object has to be fetched. The tests read every row that is not double as a 64-bit integer.
bool IsDouble(const YMemberInfo& row) { return row.valueTypeOf == YDoubleTypeOf; }

TEST_F(MatcherParamsTest, EveryRowReadsTheSameByNameAndById) {
  YInt32 count = 0;
  const YMemberInfo* rows = Members(&count);
  // Adding or removing a row means changing this count together with the table digest, and
  // possibly the bound count and the finger row count further down.
  ASSERT_EQ(count, 170);
  for (YInt32 i = 0; i < count; ++i) {
    const YMemberInfo& row = rows[i];
    std::string name = Name(row);
    SCOPED_TRACE(name);
    ASSERT_NE(row.id, 0);
    if (IsDouble(row)) {
      YDouble byId = 0;
      // 8 is the size of the double in bytes, which the by-id read returns on success.
      EXPECT_EQ(YObjectGetParameter(m(), 0, row.id, Y_TYPE_ID_DOUBLE, &byId, sizeof byId), 8);
      EXPECT_EQ(byId, GetDouble(m(), name.c_str()));
    } else {
      YResult result = Y_OK;
      // The by-id read fills result as a side effect, so this comparison has to come before the
      // check of result below, which would otherwise still see Y_OK.
      EXPECT_EQ(GetById(m(), 0, row.id, &result), GetInt(m(), name.c_str()));
      EXPECT_EQ(result, 8);
    }
  }
}

// The whole table, row by row in its order: names, ids, value types,
// attributes, defaults, ranges, standard values and which rows have hooks.
// A change to any of them changes the digest; the message prints the table
// as it now is.
TEST(MatcherTableTest, EveryRowIsAsPinned) {
  YInt32 count = 0;
  const YMemberInfo* rows = Members(&count);
  const std::string text = ytest::MemberRowsText(rows, count);
  EXPECT_EQ(ytest::MemberRowsDigest(text), 0x6f536c6eb465e86dull) << text;
}

TEST_F(MatcherParamsTest, EveryDefaultHoldsAfterReset) {
  YInt32 count = 0;
  const YMemberInfo* rows = Members(&count);
  // Move every defaulted parameter off its default where it can, then reset.
  for (YInt32 i = 0; i < count; ++i) {
    const YMemberInfo& row = rows[i];
    // Double rows are not moved here, but the second loop still checks their defaults.
    if ((row.attributes & yaDefaultValue) == 0 || IsDouble(row)) continue;
    std::string name = Name(row);
    // Picks 1, or 0 where the default is 1, and moves up if that lies below the minimum. A default
    // of 48 is changed to 1; a default of 1 with a minimum of 1 first gives 0, which is too low,
    // and so becomes 2.
    YInt64 other = row.defaultValue.u.value == 1 ? 0 : 1;
    if ((row.attributes & yaMinValue) != 0 && other < row.minValue.u.value) other = row.minValue.u.value + 1;
    SetInt(m(), name.c_str(), other);  // refusals (standard values) leave the default in place
  }
  // The reset has to undo more than the direct writes: a speed or mode write also changes the K
  // and ridge-count values derived from it.
  Y_ASSERT_OK(YObjectReset(m()));
  for (YInt32 i = 0; i < count; ++i) {
    const YMemberInfo& row = rows[i];
    if ((row.attributes & yaDefaultValue) == 0) continue;
    std::string name = Name(row);
    SCOPED_TRACE(name);
    if (IsDouble(row)) {
      EXPECT_EQ(GetDouble(m(), name.c_str()), row.defaultValue.realValue);
    } else {
      EXPECT_EQ(GetInt(m(), name.c_str()), row.defaultValue.u.value);
    }
  }
}

// A new matcher already holds what a reset gives it (the extractor's
// self-match relies on that and does not reset its new matcher): every row
// reads the same, and the finger and palm blocks are the same bytes.
TEST_F(MatcherParamsTest, ANewMatcherHoldsWhatAResetGivesIt) {
  YInt32 count = 0;
  const YMemberInfo* rows = Members(&count);
  // Holds the result beside both values, so a row whose read fails must fail in the same way after
  // the reset. The value member not used for a row keeps its start value and compares equal.
  struct Read {
    YResult result;
    YInt64 value;
    YDouble real;
  };
  // Calls the property read directly instead of GetInt or GetDouble, because those would report a
  // failing read as a test failure, while here the result is only data to compare.
  auto read = [&](const YMemberInfo& row) {
    std::u16string n(row.name, row.name + std::char_traits<YWChar>::length(row.name));
    Read r = {Y_OK, -12345, -1.0};
    r.result = IsDouble(row) ? YObjectGetPropertyValueW(m(), n.c_str(), YDoubleTypeOf, 0, &r.real, sizeof r.real, 1,
                                                        nullptr)
                             : YObjectGetPropertyValueW(m(), n.c_str(), YInt64TypeOf, 0, &r.value, sizeof r.value, 1,
                                                        nullptr);
    return r;
  };
  std::vector<Read> made;
  for (YInt32 i = 0; i < count; ++i) made.push_back(read(rows[i]));
  // This has to be a copy, because the reset changes the matcher in place; after, below, is a
  // reference to that same object.
  const YMatcher_ before = *YMatcherOfUnchecked(m());
  Y_ASSERT_OK(YObjectReset(m()));
  for (YInt32 i = 0; i < count; ++i) {
    SCOPED_TRACE(Name(rows[i]));
    Read reset = read(rows[i]);
    EXPECT_EQ(reset.result, made[i].result);
    EXPECT_EQ(reset.value, made[i].value);
    EXPECT_EQ(reset.real, made[i].real);
  }
  const YMatcher_& after = *YMatcherOfUnchecked(m());
  // The byte comparison also covers fields of these two blocks that no row exposes.
  EXPECT_EQ(0, std::memcmp(&before.fingers, &after.fingers, sizeof before.fingers));
  EXPECT_EQ(0, std::memcmp(&before.palms, &after.palms, sizeof before.palms));
}

// The blocks made without a matcher are a new matcher's, byte for byte
// (the extractor's self-match matches with them).
TEST_F(MatcherParamsTest, TheDefaultBlocksAreANewMatchersBlocks) {
  const YMatcher_& made = *YMatcherOfUnchecked(m());
  // Left uninitialised on purpose of the comparison: the default function must itself write every
  // byte that memcmp looks at. The flag picks the block, Y_FALSE for fingers and Y_TRUE for palms.
  YFMatchParams block;
  YFMatchDefaultParams(Y_FALSE, &block);
  EXPECT_EQ(0, std::memcmp(&made.fingers, &block, sizeof block));
  YFMatchDefaultParams(Y_TRUE, &block);
  EXPECT_EQ(0, std::memcmp(&made.palms, &block, sizeof block));
}

// The C range of a row's value type, so that one beyond a bound is only tried
// where the field can hold it.
void FieldRange(const YMemberInfo& row, YInt64* pLo, YInt64* pHi) {
  // Any type other than the two unsigned ones counts as a signed 32-bit field. The results are
  // 64-bit because the upper end of YUInt32, 4294967295, does not fit a YInt32.
  if (row.valueTypeOf == YUInt8TypeOf) {
    *pLo = 0;
    *pHi = 255;
  } else if (row.valueTypeOf == YUInt32TypeOf) {
    *pLo = 0;
    *pHi = 0xFFFFFFFFll;
  } else {
    *pLo = INT32_MIN;
    *pHi = INT32_MAX;
  }
}

TEST(MatcherRangesTest, RangeEndsAcceptedOneBeyondRefused) {
  YInt32 count = 0;
  const YMemberInfo* rows = Members(&count);
  YInt32 checked = 0;
  for (YInt32 i = 0; i < count; ++i) {
    const YMemberInfo& row = rows[i];
    if (IsDouble(row) || (row.attributes & (yaMinValue | yaMaxValue)) == 0) continue;
    std::string name = Name(row);
    SCOPED_TRACE(name);
    YInt64 lo = 0, hi = 0;
    FieldRange(row, &lo, &hi);
    // A new matcher for each row, so that the extreme values written for one row, and whatever
    // their hooks derive, cannot affect the next.
    Ref matcher;
    Y_ASSERT_OK(YMCreate(matcher.out()));
    if ((row.attributes & yaMinValue) != 0) {
      YInt64 minimum = row.minValue.u.value;
      Y_EXPECT_OK(SetInt(matcher, name.c_str(), minimum));
      EXPECT_EQ(GetInt(matcher, name.c_str()), minimum);
      // A minimum that is already the lowest value of the field has nothing below it to try: for a
      // YUInt8 row with minimum 0, -1 is skipped.
      if (minimum > lo) {
        EXPECT_EQ(SetInt(matcher, name.c_str(), minimum - 1), Y_E_ARGUMENT_OUT_OF_RANGE);
        EXPECT_EQ(TakeLastMessage(), "Value pValue points to is less than minimal property value");
        // A refused write must leave the value stored before it, here the minimum.
        EXPECT_EQ(GetInt(matcher, name.c_str()), minimum);
      }
      ++checked;
    }
    if ((row.attributes & yaMaxValue) != 0) {
      YInt64 maximum = row.maxValue.u.value;
      Y_EXPECT_OK(SetInt(matcher, name.c_str(), maximum));
      // Likewise a YUInt8 row with maximum 255 is not tried with 256.
      if (maximum < hi) {
        EXPECT_EQ(SetInt(matcher, name.c_str(), maximum + 1), Y_E_ARGUMENT_OUT_OF_RANGE);
        EXPECT_EQ(TakeLastMessage(), "Value pValue points to is greater than maximal property value");
      }
      ++checked;
    }
  }
  // Counts bounds, not rows: a row with both a minimum and a maximum adds two. Double rows are
  // skipped above and add nothing.
  EXPECT_EQ(checked, 97);  // every bound of the table
}

TEST_F(MatcherParamsTest, NewMatcherHoldsDefaultsAndDerivedValues) {
  struct Expected {
    const char* name;
    YInt64 value;
  };
  // The two K values show the mode factor. Mode 0 scales by 200 per mille in the finger block
  // only, so a speed K of 1000 gives (1000 * 200 + 500) / 1000 = 200 for fingers and stays 1000
  // for palms.
  const Expected cases[] = {
      {"MatchingThreshold", 48},
      {"FusionType", ymftFuseAlways},
      {"Fingers.MatchingSpeed", ymsLow},
      {"Fingers.Mode", 0},
      {"Fingers.Params.K", 200},
      {"Palms.Params.K", 1000},
      {"Fingers.Params.NoneRidgeCountsK", 887},
      {"Fingers.Params.FourNeighborsRidgeCountsK", 962},
      {"Fingers.Params.EightNeighborsRidgeCountsK", 1050},
      {"Palms.Params.EightNeighborsRidgeCountsK", 1050},
      {"Irises.Params.UseVShifts", 1},
      {"Irises.Params.ThresholdAfterSmall", 1024},
      {"Fingers.Params.UsePro", 1},
      {"Fingers.Params.UseAsm", 1},
      {"Fingers.Params.UseFourNeighbors", 0},
      {"Faces.Params.MaximumsCount", 0},
  };
  for (const Expected& c : cases) EXPECT_EQ(GetInt(m(), c.name), c.value) << c.name;
  // The double properties are a second view of the integer thresholds: 0.67 goes with 48 and 0.61
  // with 24. EXPECT_DOUBLE_EQ leaves room for rounding in the conversion.
  EXPECT_DOUBLE_EQ(GetDouble(m(), "MatchingThresholdDouble"), 0.67);
  EXPECT_DOUBLE_EQ(GetDouble(m(), "FacesMatchingThresholdDouble"), 0.61);
}

TEST_F(MatcherParamsTest, HighSpeedNeedsBlockedParameters) {
  // Without EnableBlockedParams, High is not refused: the write succeeds, but Medium is stored and
  // Medium's values are derived. A caller that needs High must read the speed back.
  Y_EXPECT_OK(SetInt(m(), "Fingers.MatchingSpeed", ymsHigh));
  EXPECT_EQ(GetInt(m(), "Fingers.MatchingSpeed"), ymsMedium);
  EXPECT_EQ(GetInt(m(), "Fingers.Params.MatchMinutiaeWithSameTypeOnly"), 1);
  EXPECT_EQ(GetInt(m(), "Fingers.Params.UseFourNeighbors"), 0);
  // Fits a medium K of 1200 under mode 0: (1200 * 200 + 500) / 1000 = 240.
  EXPECT_EQ(GetInt(m(), "Fingers.Params.K"), 240);
  Y_EXPECT_OK(SetInt(m(), "EnableBlockedParams", 1));
  // Turning the switch on does not bring back the High asked for earlier, so the speed has to be
  // written again after it.
  EXPECT_EQ(GetInt(m(), "Fingers.MatchingSpeed"), ymsMedium);
  Y_EXPECT_OK(SetInt(m(), "Fingers.MatchingSpeed", ymsHigh));
  EXPECT_EQ(GetInt(m(), "Fingers.MatchingSpeed"), ymsHigh);
  EXPECT_EQ(GetInt(m(), "Fingers.Params.UseFourNeighbors"), 1);
  EXPECT_EQ(GetInt(m(), "Fingers.Params.MatchMinutiaeWithSameTypeOnly"), 1);
  EXPECT_EQ(GetInt(m(), "Fingers.Params.NoneRidgeCountsK"), 929);
  // 5 is no standard value of the speed, so it is refused outright, unlike High above, which is
  // lowered.
  EXPECT_EQ(SetInt(m(), "Fingers.MatchingSpeed", 5), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "Value pValue points to is not in property standard values list");
}

TEST_F(MatcherParamsTest, ModeScalesFingerKOnly) {
  Y_EXPECT_OK(SetInt(m(), "Fingers.MatchingSpeed", ymsMedium));
  Y_EXPECT_OK(SetInt(m(), "Fingers.Mode", 201));
  // Mode 201 has a factor of 250 per mille, so a medium K of 1200 gives (1200 * 250 + 500) / 1000
  // = 300.
  EXPECT_EQ(GetInt(m(), "Fingers.Params.K"), 300);
  Y_EXPECT_OK(SetInt(m(), "Palms.MatchingSpeed", ymsMedium));
  Y_EXPECT_OK(SetInt(m(), "Palms.Mode", 201));
  // The palm block takes the speed's K unscaled, although its mode is also 201.
  EXPECT_EQ(GetInt(m(), "Palms.Params.K"), GetInt(m(), "Palms.MediumSpeedK"));
  EXPECT_EQ(SetInt(m(), "Fingers.Mode", 202), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(GetInt(m(), "Fingers.Mode"), 201);
  // The update rule's product is taken in 64 bits and clamped.
  Y_EXPECT_OK(SetInt(m(), "Fingers.MediumSpeedK", INT32_MAX));
  // MediumSpeedK has no hook, so writing it leaves K alone. Writing the mode again, even with the
  // value it already holds, is what derives K anew.
  Y_EXPECT_OK(SetInt(m(), "Fingers.Mode", 201));
  // The product 2147483647 * 250 is far beyond 32 bits, while the rounded quotient, 536870912,
  // fits.
  EXPECT_EQ(GetInt(m(), "Fingers.Params.K"), (static_cast<YInt64>(INT32_MAX) * 250 + 500) / 1000);
  Y_EXPECT_OK(SetInt(m(), "Fingers.LowSpeedK", 1));
  Y_EXPECT_OK(SetInt(m(), "Fingers.MatchingSpeed", ymsLow));
  Y_EXPECT_OK(SetInt(m(), "Fingers.Mode", 500));
  // Mode 500 has a factor of 150, so a K of 1 gives (1 * 150 + 500) / 1000, which integer division
  // cuts to 0. The derived K can therefore be 0 although the speed's K is not.
  EXPECT_EQ(GetInt(m(), "Fingers.Params.K"), 0);
}

// The speed K values and ridge-count factors have no hook: written alone
// they leave the derived values as they were.  The refresh then derives the
// three ridge-count factors and K from the stored speed and mode (K scaled by
// the mode's factor in the finger block only; an unknown mode counts as
// General, an unknown speed takes 1000 for all four) and changes nothing
// else: not the speed, the mode or the switches the speed rule sets.
TEST_F(MatcherParamsTest, RefreshDerivesTheFactorsAndKFromTheStoredSpeedAndMode) {
  // The factor is applied to finger cases only. Palm cases carry 1000, which would leave K as it
  // is, even for mode 201 with its 250 in the finger block.
  struct Case {
    const char* what;
    bool palm;
    YMatchingSpeed speed;
    YUInt32 mode;
    YInt32 factor;  // the mode's, per mille
  };
  const Case cases[] = {
      {"finger, low, general", false, ymsLow, 0, 200},
      {"finger, medium, a mode of 250", false, ymsMedium, 201, 250},
      {"finger, high, a mode of 150", false, ymsHigh, 500, 150},
      {"finger, a speed no row has", false, static_cast<YMatchingSpeed>(7), 1900, 225},
      {"finger, a mode no row has", false, ymsLow, 12345, 200},
      {"palm, medium, a mode of 250", true, ymsMedium, 201, 1000},
      {"palm, high", true, ymsHigh, 1300, 1000},
  };
  const char* const kSpeeds[] = {"Low", "Medium", "High"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref matcher;
    Y_ASSERT_OK(YMCreate(matcher.out()));
    YFMatchParams* p = c.palm ? &YMatcherOfUnchecked(matcher)->palms : &YMatcherOfUnchecked(matcher)->fingers;
    const std::string block = c.palm ? "Palms." : "Fingers.";
    // The speed and the mode as their rules store them; the values no row
    // has are stored directly.
    p->blockedParamsEnabled = Y_TRUE;
    // The blocked switch is set before this because High would otherwise end up as Medium, as
    // HighSpeedNeedsBlockedParameters shows.
    if (c.speed == ymsLow || c.speed == ymsMedium || c.speed == ymsHigh) {
      YFMatchSetMatchingSpeed(p, c.speed);
    } else {
      p->MatchingSpeed = c.speed;
    }
    // Stored directly, without the mode rule, so K does not yet follow this mode and the refresh
    // has to bring it in.
    p->Mode = c.mode;
    const YFMatchParams before = *p;
    // New factors and K for every speed: speed s (0, 1, 2) gets
    // 1000 (s + 1) + 1 .. + 3 and K 1000 (s + 3) + 7.
    for (YInt32 s = 0; s < 3; ++s) {
      // Every number differs from the others, so a value taken from the wrong speed or the wrong
      // factor shows at once. Low gets 1001 to 1003 and K 3007, Medium 2001 to 2003 and 4007, High
      // 3001 to 3003 and 5007.
      std::string speed = block + kSpeeds[s] + "Speed";
      Y_ASSERT_OK(SetInt(matcher, (speed + "NoneRidgeCountsK").c_str(), 1000 * (s + 1) + 1));
      Y_ASSERT_OK(SetInt(matcher, (speed + "FourNeighborsRidgeCountsK").c_str(), 1000 * (s + 1) + 2));
      Y_ASSERT_OK(SetInt(matcher, (speed + "EightNeighborsRidgeCountsK").c_str(), 1000 * (s + 1) + 3));
      Y_ASSERT_OK(SetInt(matcher, (speed + "K").c_str(), 1000 * (s + 3) + 7));
    }
    EXPECT_EQ(before.Params.K, p->Params.K);
    EXPECT_EQ(before.Params.NoneRidgeCountsK, p->Params.NoneRidgeCountsK);
    // Copies byte for byte, so that the comparisons below cover every byte.
    YFMatchParams written;
    std::memcpy(&written, p, sizeof written);
    YFMatchRefreshParams(p);
    // -1 marks a speed that no row has; the lines below then expect 1000 for all three factors and
    // for K before scaling.
    YInt32 s = c.speed == ymsLow ? 0 : c.speed == ymsMedium ? 1 : c.speed == ymsHigh ? 2 : -1;
    YInt64 none = s < 0 ? 1000 : 1000 * (s + 1) + 1, four = s < 0 ? 1000 : 1000 * (s + 1) + 2;
    YInt64 eight = s < 0 ? 1000 : 1000 * (s + 1) + 3, k = s < 0 ? 1000 : 1000 * (s + 3) + 7;
    // Adding 500 rounds the per mille scaling to the nearest integer. Low with factor 200 gives
    // (3007 * 200 + 500) / 1000 = 601, and the unknown speed with factor 225 gives 225.
    if (!c.palm) k = (k * c.factor + 500) / 1000;
    EXPECT_EQ(GetInt(matcher, (block + "Params.NoneRidgeCountsK").c_str()), none);
    EXPECT_EQ(GetInt(matcher, (block + "Params.FourNeighborsRidgeCountsK").c_str()), four);
    EXPECT_EQ(GetInt(matcher, (block + "Params.EightNeighborsRidgeCountsK").c_str()), eight);
    EXPECT_EQ(GetInt(matcher, (block + "Params.K").c_str()), k);
    // Nothing but the four derived values changed.
    YFMatchParams expected;
    // Starts from the block as it was before the refresh and takes over only the four derived
    // values, already checked above, so the memcmp finds a change in any other byte.
    std::memcpy(&expected, &written, sizeof expected);
    expected.Params.NoneRidgeCountsK = p->Params.NoneRidgeCountsK;
    expected.Params.FourNeighborsRidgeCountsK = p->Params.FourNeighborsRidgeCountsK;
    expected.Params.EightNeighborsRidgeCountsK = p->Params.EightNeighborsRidgeCountsK;
    expected.Params.K = p->Params.K;
    EXPECT_EQ(0, std::memcmp(&expected, p, sizeof expected));
    EXPECT_EQ(c.speed, p->MatchingSpeed);
    EXPECT_EQ(c.mode, p->Mode);
    // A mode change to the mode it holds derives the same values.
    YFMatchParams again;
    // Also starts from the block before the refresh, whose derived values are out of date. A mode
    // rule that returned early on an unchanged mode would leave them so and fail here.
    std::memcpy(&again, &written, sizeof again);
    YFMatchSetMode(&again, again.Mode);
    EXPECT_EQ(0, std::memcmp(&again, p, sizeof again));
  }
}

// The voice parameters have no reset rule: their block reset leaves every
// byte as it is, and the matcher's parameter reset, which resets the other
// blocks, leaves the voice values as they were set; the generic reset brings
// them back to their defaults.
TEST_F(MatcherParamsTest, VoiceParametersKeepTheirValuesThroughTheParameterReset) {
  Y_ASSERT_OK(SetInt(m(), "Voices.UniquePhrasesOnly", 0));
  Y_ASSERT_OK(SetInt(m(), "Voices.Params.WinRad", 9));
  Y_ASSERT_OK(SetInt(m(), "Voices.Params.NbrMode", 2));
  Y_ASSERT_OK(SetDouble(m(), "Voices.Params.SelfSimWeight", 0.25));
  // This one is the control: it returns to Low further down, which shows that the parameter reset
  // really ran while the voice values stayed.
  Y_ASSERT_OK(SetInt(m(), "Fingers.MatchingSpeed", ymsMedium));
  YSMatchParams* p = &YMatcherOfUnchecked(m())->voices;
  YSMatchParams set;
  std::memcpy(&set, p, sizeof set);
  YSMatchResetParameters(p);
  EXPECT_EQ(0, std::memcmp(&set, p, sizeof set));
  // Every byte pattern stays, padding included.
  alignas(YSMatchParams) unsigned char pattern[sizeof(YSMatchParams)];
  // Neighbouring bytes differ (0x5A, 0x5B, 0x58 and so on), so a write of zeros or of one repeated
  // byte cannot go unnoticed.
  for (size_t i = 0; i < sizeof pattern; ++i) pattern[i] = static_cast<unsigned char>(0x5A ^ i);
  unsigned char copy[sizeof pattern];
  std::memcpy(copy, pattern, sizeof pattern);
  YSMatchResetParameters(reinterpret_cast<YSMatchParams*>(pattern));
  EXPECT_EQ(0, std::memcmp(copy, pattern, sizeof pattern));

  Y_ASSERT_OK(YMResetParameters(m()));
  EXPECT_EQ(GetInt(m(), "Fingers.MatchingSpeed"), ymsLow);
  // p still points into the matcher, so this compares the live voice block with the copy taken
  // before both resets.
  EXPECT_EQ(0, std::memcmp(&set, p, sizeof set));
  EXPECT_EQ(GetInt(m(), "Voices.Params.WinRad"), 9);
  EXPECT_EQ(GetDouble(m(), "Voices.Params.SelfSimWeight"), 0.25);
  Y_ASSERT_OK(YObjectReset(m()));
  EXPECT_EQ(GetInt(m(), "Voices.UniquePhrasesOnly"), 1);
  EXPECT_EQ(GetInt(m(), "Voices.Params.WinRad"), 3);
  EXPECT_EQ(GetInt(m(), "Voices.Params.NbrMode"), 1);
  EXPECT_EQ(GetDouble(m(), "Voices.Params.SelfSimWeight"), -1.0);
}

TEST_F(MatcherParamsTest, FaceSpeedAndNormalisationRules) {
  // Faces do not take Medium, although it is a valid speed for fingers and palms. The message
  // differs from the standard values one, so another check is refusing it.
  EXPECT_EQ(SetInt(m(), "Faces.MatchingSpeed", ymsMedium), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "value is invalid");
  Y_EXPECT_OK(SetInt(m(), "Faces.MatchingSpeed", ymsHigh));
  EXPECT_EQ(YMatcherOfUnchecked(m())->faces.Params.speedFraction, 0.505);
  Y_EXPECT_OK(SetDouble(m(), "Faces.Params.Normalization.ScoreLow", 0.7));
  // A low score that would pass the high one is accepted but stored 2^-52 below it. Near 0.6 that
  // is two steps of a double, so the exact comparison holds.
  EXPECT_EQ(GetDouble(m(), "Faces.Params.Normalization.ScoreLow"), 0.6 - std::ldexp(1.0, -52));
  Y_EXPECT_OK(SetDouble(m(), "Faces.Params.Normalization.ScoreHigh", 0.1));
  // The mirror case: a high score below the low one is stored 2^-52 above it, so the two never
  // meet and the low one stays smaller.
  EXPECT_EQ(GetDouble(m(), "Faces.Params.Normalization.ScoreHigh"),
            GetDouble(m(), "Faces.Params.Normalization.ScoreLow") + std::ldexp(1.0, -52));
  // Crossing the other score is corrected, but a value outside the row's own range is refused.
  EXPECT_EQ(SetDouble(m(), "Faces.Params.Normalization.ScoreHigh", 1.5), Y_E_ARGUMENT_OUT_OF_RANGE);
}

TEST_F(MatcherParamsTest, ThresholdTransforms) {
  struct Case {
    const char* doubleName;
    const char* intName;
    YDouble written;
    YResult result;
    YInt64 stored;
  };
  const Case cases[] = {
      {"FacesMatchingThresholdDouble", "FacesMatchingThreshold", 0.61, Y_OK, 24},
      {"FacesMatchingThresholdDouble", "FacesMatchingThreshold", 0.5, Y_OK, 0},
      {"FacesMatchingThresholdDouble", "FacesMatchingThreshold", 1.5, Y_E_ARGUMENT_OUT_OF_RANGE, 24},
      {"MatchingThresholdDouble", "MatchingThreshold", 0.67, Y_OK, 48},
      {"MatchingThresholdDouble", "MatchingThreshold", 1.0, Y_OK, 180},
      {"MatchingThresholdDouble", "MatchingThreshold", -0.1, Y_E_ARGUMENT_OUT_OF_RANGE, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // With a new matcher for each case, the refused writes must leave the defaults, 24 and 48, in
    // the integer property.
    Ref matcher;
    Y_ASSERT_OK(YMCreate(matcher.out()));
    EXPECT_EQ(SetDouble(matcher, c.doubleName, c.written), c.result);
    if (c.result != Y_OK) {
      EXPECT_EQ(TakeLastMessage(), "pValue is out of range");
    }
    EXPECT_EQ(GetInt(matcher, c.intName), c.stored);
  }
}

TEST_F(MatcherParamsTest, ModalityPartsMapToFlatIds) {
  // A null message marks a read that must succeed with 8, the bytes written. Only then is value
  // compared, so the 0 in the failing cases is never looked at.
  struct Case {
    YInt32 part;
    YInt32 code;
    YResult result;
    YInt64 value;
    const char* message;
  };
  const Case cases[] = {
      {11, 102, 8, 1, nullptr},                                            // Fingers.Params.UsePro
      {41, 102, 8, 1, nullptr},                                            // Palms.Params.UsePro
      {10, 201, 8, 255, nullptr},                                          // Fingers.MinMatchedCount
      {40, 202, 8, 24, nullptr},                                           // Palms.MinMatchedCountThreshold
      {11, 20401, 8, 200, nullptr},                                        // Fingers.Params.K
      {41, 20401, 8, 1000, nullptr},                                       // Palms.Params.K
      {21, 10101, 8, INT32_MAX, nullptr},                                  // Faces.Params.LimitProbeSubrecordCountTo
      {31, 10001, 8, ymsLow, nullptr},                                     // Irises.MatchingSpeed
      {30, 201, 8, 255, nullptr},                                          // Irises.MinMatchedCount
      {5, 102, Y_E_INVALID_ARGUMENT, 0, "partId is invalid"},              // no mapping
      {10, 100, Y_E_INVALID_PARAMETER_ID, 0, "Property with the specified id not found"},
      {12, 5000, Y_E_INVALID_ARGUMENT, 0, "partId is invalid"},            // a code in no range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << "/" << c.code);
    YResult result = Y_OK;
    YInt64 value = GetById(m(), c.part, c.code, &result);
    EXPECT_EQ(result, c.result);
    if (c.message != nullptr) {
      EXPECT_EQ(TakeLastMessage(), c.message);
    } else {
      EXPECT_EQ(value, c.value);
    }
  }
  // The mapping looks at the lower 16 bits of both numbers. Part 11 with code 102 becomes id 3638;
  // the upper half of the code, 0x70000, is carried over, while the part becomes 0 as a whole.
  YInt32 part = 0x10000 | 11, code = 0x70000 | 102;
  YMMapParameterCode(&part, &code);
  EXPECT_EQ(part, 0);
  EXPECT_EQ(code, 0x70000 | 3638);
}

TEST_F(MatcherParamsTest, DividingParametersRefuseZero) {
  // The message shows that the refusal comes from the rows' minimum in the table, so lowering that
  // bound to 0 would let a zero through.
  for (const char* name : {"Fingers.Params.MinutiaePartRadius", "Palms.Params.MinutiaePartRadius",
                           "Fingers.Params.MinutiaCurvatureDiffMax", "Palms.Params.MinutiaGDiffMax"}) {
    EXPECT_EQ(SetInt(m(), name, 0), Y_E_ARGUMENT_OUT_OF_RANGE) << name;
    EXPECT_EQ(TakeLastMessage(), "Value pValue points to is less than minimal property value");
  }
}

TEST_F(MatcherParamsTest, PalmBlockMirrorsFingerBlockButModeIsHidden) {
  YInt32 count = 0;
  const YMemberInfo* rows = Members(&count);
  YInt32 fingerRows = 0;
  for (YInt32 i = 0; i < count; ++i) {
    std::string name = Name(rows[i]);
    // rfind with position 0 matches at the start of the name only, so this is a prefix test.
    if (name.rfind("Fingers.", 0) != 0) continue;
    ++fingerRows;
    const YMemberInfo* pPalm = nullptr;
    for (YInt32 j = 0; j < count && pPalm == nullptr; ++j) {
      // substr(8) drops the 8 characters of "Fingers.", so "Fingers.Mode" is looked up as
      // "Palms.Mode".
      if (Name(rows[j]) == "Palms." + name.substr(8)) pPalm = &rows[j];
    }
    ASSERT_NE(pPalm, nullptr) << name;
    EXPECT_EQ(pPalm->id, rows[i].id + YM_PALM_PARAMETER_OFFSET) << name;
    YAttributes expected = rows[i].attributes;
    // The palm mode lacks the public attribute but can still be read and written by name, as other
    // tests here do.
    if (name == "Fingers.Mode") expected &= ~static_cast<YAttributes>(yaPublic);
    EXPECT_EQ(pPalm->attributes, expected) << name;
  }
  // The count also keeps the loop from passing because no name matched the prefix.
  EXPECT_EQ(fingerRows, 63);
}

TEST_F(MatcherParamsTest, NoWriteOrCopyDuringIdentification) {
  Ref other;
  Y_ASSERT_OK(YMCreate(other.out()));
  // Set directly on the object, so the guard is tested without running an identification.
  YMatcherOfUnchecked(m())->identifying = Y_TRUE;
  EXPECT_EQ(SetInt(m(), "MatchingThreshold", 10), Y_E_INVALID_OPERATION);
  EXPECT_EQ(TakeLastMessage(), "Cannot change property during identification");
  EXPECT_EQ(GetInt(m(), "MatchingThreshold"), 48);
  // The other matcher is idle, so it is the destination's flag that stops the copy.
  EXPECT_EQ(YObjectCopyFrom(m(), other), Y_E_INVALID_OPERATION);
  YMatcherOfUnchecked(m())->identifying = Y_FALSE;
}

TEST_F(MatcherParamsTest, CopyFromCarriesHookValues) {
  Ref src;
  Y_ASSERT_OK(YMCreate(src.out()));
  // Must come before the speed, or the source would hold Medium instead of High.
  Y_ASSERT_OK(SetInt(src, "EnableBlockedParams", 1));
  Y_ASSERT_OK(SetInt(src, "Fingers.MatchingSpeed", ymsHigh));
  Y_ASSERT_OK(SetInt(src, "Palms.Mode", 1900));
  Y_ASSERT_OK(SetInt(src, "Faces.MatchingSpeed", ymsHigh));
  Y_ASSERT_OK(SetInt(src, "MatchingThreshold", 33));
  Y_ASSERT_OK(YObjectCopyFrom(m(), src));
  // A copy that wrote the speed through its rule before carrying over the blocked switch would end
  // with Medium here.
  EXPECT_EQ(GetInt(m(), "Fingers.MatchingSpeed"), ymsHigh);
  EXPECT_EQ(GetInt(m(), "Palms.Mode"), 1900);
  EXPECT_EQ(GetInt(m(), "Faces.MatchingSpeed"), ymsHigh);
  EXPECT_EQ(GetInt(m(), "MatchingThreshold"), 33);
  EXPECT_EQ(YMatcherOfUnchecked(m())->fingers.blockedParamsEnabled, Y_TRUE);
  Y_ASSERT_OK(YObjectReset(m()));
  EXPECT_EQ(GetInt(m(), "Fingers.MatchingSpeed"), ymsLow);
  EXPECT_EQ(GetInt(m(), "Fingers.Params.K"), 200);
  EXPECT_EQ(YMatcherOfUnchecked(m())->fingers.blockedParamsEnabled, Y_FALSE);
  // Faces.Params.MaximumsCount: 0 by default, 1..16 when written.
  Y_ASSERT_OK(SetInt(m(), "Faces.Params.MaximumsCount", 16));
  EXPECT_EQ(SetInt(m(), "Faces.Params.MaximumsCount", 0), Y_E_ARGUMENT_OUT_OF_RANGE);
  // An ordinary write cannot bring back the default 0, as it lies below the minimum of 1, so the
  // reset must store it without that check.
  Y_ASSERT_OK(YObjectReset(m()));
  EXPECT_EQ(GetInt(m(), "Faces.Params.MaximumsCount"), 0);
}

TEST(MatcherEnumsTest, NamesAndValues) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YMatchingSpeedTypeOf(&hType));
  YInt32 value = -1;
  Y_EXPECT_OK(YTypeParseValueW(hType, u"High", nullptr, &value, sizeof value));
  EXPECT_EQ(value, ymsHigh);
  // The TypeOf call gave the caller a reference, which has to be returned before hType is used for
  // the next type.
  YObjectUnref(ycore::TypeAsObject(hType));
  Y_ASSERT_OK(YMFusionTypeTypeOf(&hType));
  Y_EXPECT_OK(YTypeParseValueW(hType, u"SelectByIrisThenFuse", nullptr, &value, sizeof value));
  EXPECT_EQ(value, ymftSelectByIrisThenFuse);
  YObjectUnref(ycore::TypeAsObject(hType));
  HYObject hMatcher = nullptr;
  // A null output pointer is reported as an error result with a message naming the parameter.
  EXPECT_EQ(YMCreate(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "phMatcher is NULL");
  EXPECT_EQ(hMatcher, nullptr);
}

}  // namespace
