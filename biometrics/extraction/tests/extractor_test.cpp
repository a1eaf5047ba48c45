// The extractor object: the member table checked by its structure, the
// fresh values of finger and palm extractors, the Mode cycle, the hooks'
// ranges and palm blocking, the checks of the parameter-set path, the copy
// between extractors and the three enumerations.
#include "biometrics/extraction/tests/extraction_test_support.h"
#include "testing/member_rows.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using yextest::Ref;

// Copying the name into a std::u16string makes comparisons work on characters instead of pointer
// addresses. The row's name must not be null, because the string constructor reads through it.
std::u16string Name(const YMemberInfo& row) { return row.name; }

// Cuts each UTF-16 unit down to one char, which keeps the text intact only for ASCII. It is used
// here only to label trace output.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Reads any parameter as a 64-bit integer, whatever its field's own width. The expected result 8
// is the byte size of that integer. The check is non-fatal, so after a failed read that writes
// nothing the caller gets -999, which no expectation here matches.
YInt64 Get(HYObject h, YInt32 id) {
  YInt64 value = -999;
  EXPECT_EQ(8, YObjectGetParameter(h, 0, Y_PARAMETER_CODE(id, 0, Y_PARAMETER_KIND_VALUE), Y_TYPE_ID_INT64, &value,
                                   sizeof value))
      << "id " << id;
  return value;
}

// Returns the result instead of checking it, so that the same helper serves both the refusal and
// the acceptance tests.
YResult Set(HYObject h, YInt32 id, YInt64 value) {
  return YObjectSetParameter(h, 0, Y_PARAMETER_CODE(id, 0, Y_PARAMETER_KIND_VALUE), Y_TYPE_ID_INT64, &value,
                             sizeof value);
}

// Owns one extractor for a scope, with the Ref releasing it at the end. get() gives the handle for
// the public calls and the parameter path, while operator-> reaches the fields directly, so a test
// can see stored values without going through the getters.
struct Extractor {
  Ref ref;
  explicit Extractor(bool palm = false) { Y_EXPECT_OK(YfeCreateEx(palm ? Y_TRUE : Y_FALSE, ref.out())); }
  HYObject get() const { return ref.get(); }
  YFExtractor_* operator->() const { return YFExtractorOfUnchecked(ref.get()); }
};

// The parameters without a stored default: YfeResetParameters sets them.
const std::set<std::u16string> kResetParameters = {
    u"Mode",         u"ExtractSingularPoints", u"ExtractQualities", u"ExtractCurvatures",
    u"ExtractGs",    u"ExtractedRidgeCounts",  u"MinMinutiaCount",  u"MaxMinutiaCount",
    u"MaxCoreCount", u"MaxDeltaCount",         u"MaxDoubleCoreCount", u"TemplateSize",
    u"UseQuality",   u"UseSubRecordQualities", u"QualityThreshold", u"ReturnedImage",
    u"GeneralizationMinMinutiaCount"};

// One pass is enough because of the order under test: the full rows fill fullIds before any light
// row looks up its twin there.
TEST(ExtractorMembersTest, TheTableHoldsTheTopLevelTheFullAndTheLightParametersInThatOrder) {
  std::set<YUInt16> ids;
  std::set<std::u16string> names;
  std::map<std::u16string, YUInt16> fullIds;
  for (YInt32 i = 0; i < kYFExtractorMemberCount; i++) {
    const YMemberInfo& row = kYFExtractorMembers[i];
    // Fatal, since the next line builds a string from this pointer.
    ASSERT_NE(nullptr, row.name) << "row " << i;
    std::u16string name = Name(row);
    SCOPED_TRACE(Narrow(name));
    EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id";
    EXPECT_TRUE(names.insert(name).second) << "duplicate name";
    EXPECT_NE(0, row.attributes & yaPublic);
    const std::u16string full = u"Params.", light = u"LightParams.";
    if (i < kYFExtractTopLevelParameterCount) {
      EXPECT_EQ(std::u16string::npos, name.find(u'.'));
      // Works in both directions: a top-level row carries a stored default exactly when its name
      // is not in kResetParameters, so moving a parameter from one group to the other means
      // changing the set as well.
      EXPECT_EQ(kResetParameters.count(name) == 0, (row.attributes & yaDefaultValue) != 0);
    } else if (i < kYFExtractTopLevelParameterCount + kYFExtractFullParameterCount) {
      // rfind with position 0 can match only at the start, which makes it a prefix test. It is
      // fatal because the substr below assumes the prefix is there.
      ASSERT_EQ(0u, name.rfind(full, 0));
      fullIds[name.substr(full.size())] = row.id;
      EXPECT_NE(0, row.attributes & yaDefaultValue);
    } else {
      ASSERT_EQ(0u, name.rfind(light, 0));
      std::u16string base = name.substr(light.size());
      if (base == u"BadMinutiaeTwoDistance") {
        EXPECT_EQ(0u, fullIds.count(base)) << "the one light parameter without a full twin";
      } else {
        // Checked before the lookup below, because operator[] on a map would insert a zero id for
        // a missing name and hide the real cause.
        ASSERT_EQ(1u, fullIds.count(base));
        // Twins differ by a fixed offset: LightParams.BadAreaMinCoherence is 20512, so its full
        // twin must be 10512.
        EXPECT_EQ(fullIds[base] + 10000, row.id);
      }
      EXPECT_NE(0, row.attributes & yaDefaultValue);
    }
  }
  // A duplicate name would not grow the set, so 168 counts distinct names. Adding or removing a
  // parameter means changing this number and the digest in the next test.
  EXPECT_EQ(168u, names.size());
  EXPECT_EQ(kResetParameters.size(), 17u);
}

// The whole table, row by row in its order: names, ids, value types,
// attributes, defaults, ranges, standard values and which rows have hooks.
// A change to any of them changes the digest; the message prints the table
// as it now is.
TEST(ExtractorMembersTest, EveryRowIsAsPinned) {
  const std::string text = ytest::MemberRowsText(kYFExtractorMembers, kYFExtractorMemberCount);
  EXPECT_EQ(ytest::MemberRowsDigest(text), 0x4ff7122a33133c44ull) << text;
}

// Ties Mode to its place in the table, index 8, and to its list of allowed values. The exclusive
// flag goes with the refusal of an unlisted mode such as 150, tested further down.
TEST(ExtractorMembersTest, TheModeListIsExclusiveAndHoldsTwentySixScanners) {
  const YMemberInfo& mode = kYFExtractorMembers[8];
  EXPECT_EQ(u"Mode", Name(mode));
  EXPECT_EQ(1000, mode.id);
  // Comparing against the whole mask demands both flags. A plain non-zero test would pass with
  // only one of them set.
  EXPECT_EQ(yaStdValues | yaStdValuesExclusive, mode.attributes & (yaStdValues | yaStdValuesExclusive));
  // Fatal, because the lines below index up to entry 25.
  ASSERT_EQ(26, mode.stdValueCount);
  EXPECT_EQ(u"General", std::u16string(mode.stdValues[0].name));
  EXPECT_EQ(u"Tacoma CMOS", std::u16string(mode.stdValues[25].name));
  EXPECT_EQ(2100, mode.stdValues[25].value.u.value);
}

// One parameter with the value expected from a newly created extractor of each kind. The name only
// labels failures.
struct FreshValue {
  YInt32 id;
  const char* name;
  YInt64 finger;
  YInt64 palm;
};

// Reads values straight after creation, with nothing set. The kinds differ mainly in limits and
// switches, for example MaxMinutiaCount 255 against 65535, while the tuning parameters listed here
// are the same for both.
TEST(ExtractorTest, FreshFingerAndPalmExtractorsReadTheirKindsDefaults) {
  const FreshValue kValues[] = {
      {100, "TemplateSize", 256, 0},
      {190, "ReturnedImage", 1, 1},
      {120, "ExtractedRidgeCounts", 6, 6},
      {119, "MinMinutiaCount", 10, 100},
      {110, "MaxMinutiaCount", 255, 65535},
      {131, "MaxCoreCount", 15, 255},
      {132, "MaxDeltaCount", 15, 255},
      {133, "MaxDoubleCoreCount", 15, 255},
      {910, "QualityThreshold", 100, 0},
      {900, "UseQuality", 1, 0},
      {990, "UseSubRecordQualities", 1, 0},
      {130, "ExtractSingularPoints", 1, 0},
      {319, "GeneralizationMinMinutiaCount", 10, 100},
      {1000, "Mode", 0, 0},
      {10502, "Params.OrientsMinModule", 70, 70},
      {20512, "LightParams.BadAreaMinCoherence", 70, 70},
      {211, "MaxCroppedWidth", 2147483647, 2147483647},
      {301, "GeneralizationMaximalRotation", 128, 128},
  };
  Extractor finger(false), palm(true);
  for (const FreshValue& v : kValues) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(v.finger, Get(finger.get(), v.id));
    EXPECT_EQ(v.palm, Get(palm.get(), v.id));
  }
  // 7 is neither true nor false, so a call that reports success without writing the flag is
  // caught. The palm is asked first, so the finger's answer must then change the stored 1 to 0.
  YBoolean isPalm = 7;
  Y_EXPECT_OK(YfeIsPalm(palm.get(), &isPalm));
  EXPECT_EQ(1, isPalm);
  Y_EXPECT_OK(YfeIsPalm(finger.get(), &isPalm));
  EXPECT_EQ(0, isPalm);
}

// Mode 300 moves the full block from its defaults, for example OrientsMinModule from 70 to 50 and
// BinarizationThreshold1 from 130 to 102, and leaves the two light values checked here at 70.
TEST(ExtractorTest, ModeThreeHundredRetunesTheFullBlockUntilTheObjectIsReset) {
  Extractor e;
  Y_ASSERT_OK(Set(e.get(), 1000, 300));
  EXPECT_EQ(300u, e->Mode);
  EXPECT_EQ(50, e->Params.OrientsMinModule);
  EXPECT_EQ(80, e->Params.BadAreaMinCoherence);
  EXPECT_EQ(102, e->Params.BinarizationThreshold1);
  EXPECT_EQ(92, e->Params.BinarizationThreshold2);
  EXPECT_EQ(70, e->LightParams.OrientsMinModule);
  EXPECT_EQ(70, e->LightParams.BadAreaMinCoherence);
  // Going back to mode 0 does not undo the tuning: 50 and 102 stay. Code that wants the defaults
  // back has to reset the object.
  Y_ASSERT_OK(Set(e.get(), 1000, 0));
  EXPECT_EQ(50, e->Params.OrientsMinModule);
  EXPECT_EQ(102, e->Params.BinarizationThreshold1);
  Y_ASSERT_OK(YObjectReset(e.get()));
  EXPECT_EQ(70, e->Params.OrientsMinModule);
  EXPECT_EQ(60, e->Params.BadAreaMinCoherence);
  EXPECT_EQ(130, e->Params.BinarizationThreshold1);
  EXPECT_EQ(115, e->Params.BinarizationThreshold2);
  EXPECT_EQ(0u, e->Mode);
  // TemplateSize has no stored default in the table, so this shows that an object reset also
  // restores the parameters that YfeResetParameters sets.
  EXPECT_EQ(256, e->TemplateSize);
}

// Applies two modes in a row to one object without a reset, so the result depends on their order.
// A field named by both takes the later value, as light OrientsMinModule goes from 70 to 80 and
// then 60, and a field the second mode leaves out keeps the first one's value.
TEST(ExtractorTest, ModesWithALightRowRetuneTheLightBlockAndKeepWhatAnEarlierModeSet) {
  Extractor e;
  Y_ASSERT_OK(YfeApplyMode(e.get(), 100));
  EXPECT_EQ(1, e->Params.UareU4KTweaks);
  EXPECT_EQ(1, e->LightParams.UareU4KTweaks);
  EXPECT_EQ(80, e->LightParams.OrientsMinModule);
  EXPECT_EQ(8, e->LightParams.OrientsWindow);
  EXPECT_EQ(8, e->LightParams.OrientFilteringWindow);
  Y_ASSERT_OK(YfeApplyMode(e.get(), 1100));
  EXPECT_EQ(1, e->LightParams.UareU4KTweaks);  // 1100 is silent on it
  EXPECT_EQ(60, e->LightParams.OrientsMinModule);
  EXPECT_EQ(80, e->LightParams.BadAreaMinCoherence);
  EXPECT_EQ(40, e->Params.OrientsMinModule);
  EXPECT_EQ(50, e->Params.BadAreaMinCoherence);
}

// A value that must be refused, the kind of extractor to try it on, and the exact error code,
// message and parameter name the refusal must record.
struct Refusal {
  YInt32 id;
  YInt64 value;
  bool palm;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// The codes and messages tell the checks apart: -10 for a value missing from an exclusive list,
// -16 for an invalid enum value, and -12 for ranges. Among the -12 rows, "out of range" appears
// where the limit can depend on the kind, as 16 is too many cores for a finger but not for a palm.
// The "greater than" and "less than" wordings name the bound that was crossed.
TEST(ExtractorTest, TheSetPathRefusesValuesOutsideRangesListsAndTheKindsLimits) {
  const Refusal kRefusals[] = {
      {1000, 150, false, -10, u"Value pValue points to is not in property standard values list", nullptr},
      {131, 16, false, -12, u"Value pValue points to is out of range", nullptr},
      {132, 16, false, -12, u"Value pValue points to is out of range", nullptr},
      {133, -1, true, -12, u"Value pValue points to is out of range", nullptr},
      {131, 256, true, -12, u"Value pValue points to is out of range", nullptr},
      {119, 256, false, -12, u"Value pValue points to is out of range", nullptr},
      {110, 65536, true, -12, u"Value pValue points to is out of range", nullptr},
      {319, -1, false, -12, u"Value pValue points to is out of range", nullptr},
      {120, 132, false, -16, u"value is an invalid enum value", u"value"},
      {301, 129, false, -12, u"Value pValue points to is greater than maximal property value", nullptr},
      {10213, 101, false, -12, u"Value pValue points to is greater than maximal property value", nullptr},
      {20213, -1, false, -12, u"Value pValue points to is less than minimal property value", nullptr},
      {211, -1, false, -12, u"Value pValue points to is less than minimal property value", nullptr},
      {11402, 0, false, -12, u"Value pValue points to is less than minimal property value", nullptr},
  };
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(testing::Message() << "id " << r.id << " value " << r.value);
    Extractor e(r.palm);
    // Kept for the comparison at the end of the loop, which proves that a refused value leaves the
    // parameter as it was.
    YInt64 before = Get(e.get(), r.id);
    // Clears the thread's last error so that a record left by an earlier row cannot satisfy the
    // check below.
    ycore::ErrorClearLast();
    EXPECT_EQ(r.code, Set(e.get(), r.id, r.value));
    ytest::ExpectLastError(r.code, r.message, r.paramName);
    EXPECT_EQ(before, Get(e.get(), r.id));
  }
}

struct Acceptance {
  YInt32 id;
  YInt64 value;
  bool palm;
};

// Counterpart of the refusals: many rows sit one step inside a refused value, such as 128 against
// 129 for id 301, or 0 against -1 for id 20213. Reading the value back shows it was stored as
// given, not clamped.
TEST(ExtractorTest, TheSetPathAcceptsTheBoundsOfEachKind) {
  const Acceptance kAccepted[] = {
      {131, 15, false}, {131, 16, true},   {131, 255, true},  {119, 255, false}, {110, 65535, true},
      {120, 0, false},  {120, 1, false},   {120, 2, false},   {120, 5, false},   {120, 6, false},
      {301, 128, false}, {301, 0, false},  {10213, 100, false}, {20213, 0, false}, {1000, 2100, false},
  };
  for (const Acceptance& a : kAccepted) {
    SCOPED_TRACE(testing::Message() << "id " << a.id << " value " << a.value);
    Extractor e(a.palm);
    Y_EXPECT_OK(Set(e.get(), a.id, a.value));
    EXPECT_EQ(a.value, Get(e.get(), a.id));
  }
}

// The accepted values are 0, 1, 2, 5 and 6, so the gap at 3 and 4 means a plain range check would
// not do. Any negative result counts as a refusal here, and the fresh value 6 must survive each
// attempt.
TEST(ExtractorTest, ExtractedRidgeCountsRefusesValuesOfNoRidgeCountsType) {
  Extractor e;
  for (YInt64 value : {3, 4, 7, 131, 133, -1}) {
    SCOPED_TRACE(value);
    EXPECT_GT(0, Set(e.get(), 120, value));
    ycore::ErrorClearLast();
    EXPECT_EQ(6, Get(e.get(), 120));
  }
}

// A blocked write on a palm extractor reports success yet reads back 0, so callers cannot detect
// it from the result. Parameter 1 lifts the block.
TEST(ExtractorTest, APalmExtractorKeepsItsBlockedParametersOffUntilEnabled) {
  const YInt32 kBlocked[][2] = {{100, 256}, {130, 1}, {900, 1}, {990, 1}};
  for (const auto& blocked : kBlocked) {
    SCOPED_TRACE(blocked[0]);
    Extractor palm(true);
    Y_EXPECT_OK(Set(palm.get(), blocked[0], blocked[1]));
    EXPECT_EQ(0, Get(palm.get(), blocked[0]));
    Y_EXPECT_OK(Set(palm.get(), 1, 1));  // EnableBlockedParams
    // Set again after unblocking, so the test does not depend on what became of the first write.
    Y_EXPECT_OK(Set(palm.get(), blocked[0], blocked[1]));
    EXPECT_EQ(blocked[1], Get(palm.get(), blocked[0]));
    Extractor finger(false);
    // A finger extractor needs no unblocking. All four parameters start non-zero there, so reading
    // 0 proves that the write took effect.
    Y_EXPECT_OK(Set(finger.get(), blocked[0], 0));
    EXPECT_EQ(0, Get(finger.get(), blocked[0]));
  }
}

// The mode is set first because it retunes the full block, and the individual values go on top of
// it.
TEST(ExtractorTest, CopyingBetweenExtractorsOfOneKindCopiesEveryParameter) {
  Extractor src, dst;
  Y_ASSERT_OK(Set(src.get(), 1000, 300));
  Y_ASSERT_OK(Set(src.get(), 131, 3));
  Y_ASSERT_OK(Set(src.get(), 10501, 9));
  Y_ASSERT_OK(YObjectCopyFrom(dst.get(), src.get()));
  EXPECT_EQ(300, Get(dst.get(), 1000));
  EXPECT_EQ(3, Get(dst.get(), 131));
  EXPECT_EQ(9, Get(dst.get(), 10501));
  // This value was never set by id: mode 300 changed it from 70 to 50 in the source, so the copy
  // must carry a mode's effects as well as direct settings.
  EXPECT_EQ(50, Get(dst.get(), 10502));
}

// The source differs from a fresh finger extractor in all four values read below, for example
// 65535 against 255 for id 110 and 300 against 0 for Mode. A copy that wrote any of these before
// refusing would show.
TEST(ExtractorTest, CopyingAPalmIntoAFingerExtractorFailsAndLeavesFingerValues) {
  Extractor palm(true), finger(false);
  Y_ASSERT_OK(Set(palm.get(), 1000, 300));
  ycore::ErrorClearLast();
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YObjectCopyFrom(finger.get(), palm.get()));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT,
                         u"Both hDstExtractor and hSrcExtractor are either not both palm nor both non-palm", nullptr);
  EXPECT_EQ(255, Get(finger.get(), 110));
  EXPECT_EQ(15, Get(finger.get(), 131));
  EXPECT_EQ(256, Get(finger.get(), 100));
  EXPECT_EQ(0, Get(finger.get(), 1000));
}

TEST(ExtractorTest, ArgumentChecksNameTheirParameter) {
  Extractor e;
  YBoolean value = 0;
  struct Check {
    YResult result;
    const char16_t* message;
    const char16_t* paramName;
  };
  // The calls run while this array is initialised, in the order written, as braced lists
  // guarantee. By the time the loop starts, only the last call's error record remains.
  const Check kChecks[] = {
      {YfeCreate(nullptr), u"phExtractor is NULL", u"phExtractor"},
      {YfeIsPalm(nullptr, &value), u"hExtractor is NULL", u"hExtractor"},
      {YfeIsPalm(e.get(), nullptr), u"pValue is NULL", u"pValue"},
      {YfeResetParameters(nullptr), u"hExtractor is NULL", u"hExtractor"},
      {YfeSetMaxCoreCount(nullptr, 1), u"hObject is NULL", u"hObject"},
      {YfeSetTemplateSize(nullptr, 0), u"hObject is NULL", u"hObject"},
      {YfeCopyParameters(e.get(), nullptr), u"hSrcObject is NULL", u"hSrcObject"},
  };
  for (const Check& c : kChecks) {
    EXPECT_EQ(Y_E_ARGUMENT_NULL, c.result);
  }
  // Each check records its own message; the last one is still there.
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hSrcObject is NULL", u"hSrcObject");
  // One more failing call shows that a new error replaces the earlier record.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YfeSetMode(nullptr, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"hObject is NULL", u"hObject");
}

// The handle starts as a non-null dummy, so the null check after the first failure proves that
// creation clears its output instead of leaving it untouched.
TEST(ExtractorTest, CreationUnderAllocationFailureLeavesNoObject) {
  HYFExtractor h = reinterpret_cast<HYFExtractor>(1);
  int points = yextest::RunUnderAllocationFailures([&] { return YfeCreate(&h); },
                                                   [&] { EXPECT_EQ(nullptr, h); });
  // The helper returns the number of failing rounds before success: if the fourth round succeeds,
  // the result is 3. Zero would mean that no allocation was ever made to fail.
  EXPECT_GE(points, 1);
  // Releases the object from the final, successful round.
  YObjectUnref(h);
}

// A function that hands out an enum's type object, with the registered name and value prefix
// expected in it.
struct EnumCase {
  YResult (*typeOf)(HYType*);
  const char16_t* name;
  const char16_t* prefix;
};

TEST(ExtractorEnumsTest, TheInterfaceEnumsCarryTheirRegisteredNamesAndPrefixes) {
  const EnumCase kCases[] = {
      {YfeReturnedImageTypeOf, u"YFE_Returned_Image", u"YFERI"},
      {YfeTemplateSizeTypeOf, u"YFE_Template_Size", u"YFETS"},
      {YfeExtractionStatusTypeOf, u"YFE_Extraction_Status", u"YFEES"},
  };
  for (const EnumCase& c : kCases) {
    HYType hType = nullptr;
    // Fatal, because the handle is dereferenced next.
    Y_ASSERT_OK(c.typeOf(&hType));
    EXPECT_EQ(std::u16string(c.name), std::u16string(hType->name));
    EXPECT_EQ(std::u16string(c.prefix), std::u16string(hType->valueNamePrefix));
    // Each type lookup gives the caller a reference to release. The cast is needed because
    // YObjectUnref works on object handles.
    YObjectUnref(ycore::TypeAsObject(hType));
  }
  HYType hType = nullptr;
  Y_ASSERT_OK(YFExtractorTypeOf(&hType));
  EXPECT_EQ(u"YFExtractor", std::u16string(hType->name));
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
