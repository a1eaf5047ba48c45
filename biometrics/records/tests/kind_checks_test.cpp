// The kind checks of the biometric interface: each checked accessor of the
// records, templates, matcher, matching details and extractor is given a
// buffer, a memory stream and an object of its own kind; the first two are
// refused with -10 "The object is not of the expected type" before any field
// is read (the sanitizers see a read past a 4-byte buffer), the last is not.
#include "biometrics/extractor.h"
#include "biometrics/matcher.h"
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "core/io.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;

// Both kind tests compare this text as well as the code, because Y_E_INVALID_ARGUMENT alone would
// also be met by a refusal for some other bad argument.
constexpr char kNotOfKind[] = "The object is not of the expected type";

// The Make functions hand their caller the new object's reference, which the tests put into a Ref
// at once. They check with EXPECT_EQ because gtest's ASSERT macros only work in functions
// returning void; a failed creation is therefore reported, but the function still goes on to
// return h.
HYObject MakeBuffer() {
  HYObject h = nullptr;
  EXPECT_EQ(Y_OK, YBufferCreate(4, &h));
  return h;
}
HYObject MakeStream() {
  HYStream h = nullptr;
  EXPECT_EQ(Y_OK, YMemoryStreamCreate(&h));
  return reinterpret_cast<HYObject>(h);
}
HYObject MakeRecord() {
  HYFRecord h = nullptr;
  EXPECT_EQ(Y_OK, YFRecordCreate(Y_FALSE, 64, 64, 500, 500, 0, &h));
  return h;
}
HYObject MakeFTemplate() {
  HYObject h = nullptr;
  EXPECT_EQ(Y_OK, YFTemplateCreate(Y_FALSE, 0, &h));
  return h;
}
HYObject MakeTemplate() {
  HYObject h = nullptr;
  EXPECT_EQ(Y_OK, YTemplateCreate(0, &h));
  return h;
}
HYObject MakeSRecord() {
  HYSRecord h = nullptr;
  EXPECT_EQ(Y_OK, YSRecordCreate(0, &h));
  return h;
}
HYObject MakeMatcher() {
  HYMatcher h = nullptr;
  EXPECT_EQ(Y_OK, YMCreate(&h));
  return h;
}
HYObject MakeDetails() {
  HYMatchingDetails h = nullptr;
  EXPECT_EQ(Y_OK, YMatchingDetailsCreate(&h));
  return h;
}
// Kept apart from MakeDetails because the two create different types of details: the copy test
// relies on neither being accepted in place of the other.
HYObject MakeFDetails() {
  HYMatchingDetails h = nullptr;
  EXPECT_EQ(Y_OK, YFMatchingDetailsCreate(Y_FALSE, 0, 0, 0, 0, 0, 0, &h));
  return h;
}
HYObject MakeExtractor() {
  HYFExtractor h = nullptr;
  EXPECT_EQ(Y_OK, YfeCreate(&h));
  return h;
}

// One row of the table below. The maker is stored rather than an object, so nothing is created
// until the test reaches the row, and an accessor that changes its object, such as
// YFTemplateClear, cannot disturb another row.
struct Accessor {
  const char* name;
  std::function<HYObject()> make;               // an object of the accessor's kind
  std::function<YResult(HYObject)> call;        // the accessor on the object given
};

// Scratch outputs, large enough for every accessor's value.
YUInt16 gU16;
YInt32 gI32;
YSizeType gSize;
YBoolean gBool;
YDouble gDouble;
// The save row passes sizeof gBytes as the space available, so the stored form of the record from
// MakeRecord has to fit in 4096 bytes for the own-kind call to succeed.
YUInt8 gBytes[4096];

// The table is built on the first call and kept for the rest of the run. A row added here is
// tested without further change, provided its call succeeds on an object fresh from its maker; an
// accessor that needs more state must turn its refusal into Y_OK, as the YMIdentifyEnd row does.
const std::vector<Accessor>& Accessors() {
  static const std::vector<Accessor> kAccessors = {
      {"YFRecordGetWidth", MakeRecord, [](HYObject h) { return YFRecordGetWidth(h, &gU16); }},
      {"YFRecordGetMinutiaCount", MakeRecord, [](HYObject h) { return YFRecordGetMinutiaCount(h, &gI32); }},
      {"YFRecordGetCoreCount", MakeRecord, [](HYObject h) { return YFRecordGetCoreCount(h, &gI32); }},
      {"YFRecordGetSize", MakeRecord, [](HYObject h) { return YFRecordGetSize(h, 0, &gSize); }},
      {"YFRecordSaveToMemory", MakeRecord,
       [](HYObject h) { return YFRecordSaveToMemory(h, gBytes, sizeof gBytes, 0, &gSize); }},
      {"YFRecordSetQuality", MakeRecord, [](HYObject h) { return YFRecordSetQuality(h, 40); }},
      {"YFTemplateGetRecordCount", MakeFTemplate, [](HYObject h) { return YFTemplateGetRecordCount(h, &gI32); }},
      {"YFTemplateIsPalm", MakeFTemplate, [](HYObject h) { return YFTemplateIsPalm(h, &gBool); }},
      {"YFTemplateClear", MakeFTemplate, [](HYObject h) { return YFTemplateClear(h); }},
      {"YTemplateRemoveFingers", MakeTemplate, [](HYObject h) { return YTemplateRemoveFingers(h); }},
      {"YTemplateClear", MakeTemplate, [](HYObject h) { return YTemplateClear(h); }},
      {"YSRecordGetSize", MakeSRecord, [](HYObject h) { return YSRecordGetSize(h, 0, &gSize); }},
      {"YMSetFingersParamsUseAsm", MakeMatcher, [](HYObject h) { return YMSetFingersParamsUseAsm(h, Y_TRUE); }},
      {"YMGetMatchingThresholdDouble", MakeMatcher,
       [](HYObject h) { return YMGetMatchingThresholdDouble(h, &gDouble); }},
      {"YMIdentifyEnd", MakeMatcher,
       [](HYObject h) {
         // A matcher that is not identifying refuses with -7: not a kind refusal.
         YResult result = YMIdentifyEnd(h);
         // Only this one code is turned into Y_OK. Y_E_INVALID_ARGUMENT passes through unchanged,
         // so the buffer and the stream still show their refusal to the test.
         return result == Y_E_INVALID_OPERATION ? Y_OK : result;
       }},
      {"YMatchingDetailsBaseGetScore", MakeDetails, [](HYObject h) { return YMatchingDetailsBaseGetScore(h, &gI32); }},
      {"YMatchingDetailsGetFingerCount", MakeDetails,
       [](HYObject h) { return YMatchingDetailsGetFingerCount(h, &gI32); }},
      {"YFMatchingDetailsGetCenterX", MakeFDetails, [](HYObject h) { return YFMatchingDetailsGetCenterX(h, &gI32); }},
      {"YfeIsPalm", MakeExtractor, [](HYObject h) { return YfeIsPalm(h, &gBool); }},
      {"YfeSetMaxMinutiaCount", MakeExtractor, [](HYObject h) { return YfeSetMaxMinutiaCount(h, 100); }},
  };
  return kAccessors;
}

// Each row makes three calls, two that must be refused and one that must succeed. The own-kind
// call matters as much as the others: without it, an accessor that refused everything would pass.
TEST(KindChecksTest, EachAccessorRefusesAnObjectOfAnotherKindAndTakesItsOwn) {
  const std::vector<std::pair<const char*, std::function<HYObject()>>> others = {{"a buffer", MakeBuffer},
                                                                                   {"a memory stream", MakeStream}};
  for (const Accessor& accessor : Accessors()) {
    for (const auto& [what, make] : others) {
      // This trace ends with the inner loop's body, so a failure in the own-kind call further down
      // is not labelled with a buffer or a stream.
      SCOPED_TRACE(std::string(accessor.name) + " given " + what);
      ybiotest::Ref other(make());
      EXPECT_EQ(Y_E_INVALID_ARGUMENT, accessor.call(other.get()));
      EXPECT_EQ(kNotOfKind, TakeLastMessage());
    }
    SCOPED_TRACE(std::string(accessor.name) + " given its own kind");
    ybiotest::Ref own(accessor.make());
    YResult result = accessor.call(own.get());
    // The value read is not compared, only whether the accessor accepted the object; the code and
    // message are printed to tell a kind refusal from another failure.
    EXPECT_TRUE(Y_SUCCEEDED(result)) << result << " " << TakeLastMessage();
  }
}

// The copy of matching details reads the source as the destination's own
// type: details of another type are refused, details of the same type copy.
TEST(KindChecksTest, MatchingDetailsCopyTakesTheDestinationsOwnType) {
  ybiotest::Ref whole(MakeDetails());
  ybiotest::Ref finger(MakeFDetails());
  // A second object of the finger type lets the accepted copy run between two distinct objects
  // rather than from one onto itself.
  ybiotest::Ref otherFinger(MakeFDetails());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMatchingDetailsBaseCopyFrom(whole.get(), finger.get()));
  EXPECT_EQ(kNotOfKind, TakeLastMessage());
  // The reverse direction needs its own check: a test that took one type for a special case of the
  // other would refuse the first pair and let this one through.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMatchingDetailsBaseCopyFrom(finger.get(), whole.get()));
  EXPECT_EQ(kNotOfKind, TakeLastMessage());
  EXPECT_EQ(Y_OK, YMatchingDetailsBaseCopyFrom(finger.get(), otherFinger.get()));
}

// The sub-record copy checks both sets (a set is only reached through its
// record from inside the library).
TEST(KindChecksTest, SubRecordCopyChecksBothSets) {
  ybiotest::Ref record(MakeRecord());
  ybiotest::Ref other(MakeRecord());
  // Plain handles, not Refs: this test releases neither set, so both records must stay alive until
  // the last copy.
  HYFSubRecord hSet = nullptr;
  HYFSubRecord hOtherSet = nullptr;
  ASSERT_EQ(Y_OK, YFRecordGetSubRecordRaw(record.get(), 0, &hSet));
  ASSERT_EQ(Y_OK, YFRecordGetSubRecordRaw(other.get(), 0, &hOtherSet));
  ybiotest::Ref buffer(MakeBuffer());
  // The buffer is tried in each position in turn, with a real set in the other, so that a check on
  // only one argument would be noticed.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFSubRecordCopy(hSet, buffer.get()));
  EXPECT_EQ(kNotOfKind, TakeLastMessage());
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YFSubRecordCopy(buffer.get(), hSet));
  EXPECT_EQ(kNotOfKind, TakeLastMessage());
  EXPECT_EQ(Y_OK, YFSubRecordCopy(hSet, hOtherSet));
}

}  // namespace

namespace {

// The codes the sets' entries name that a caller outside the library cannot
// reach (a set is only handed out inside it): an index outside the set's
// lists, and a set whose record is gone.
struct SetCase {
  // There is no maker here as in Accessor, since a set comes from a record; each test prepares the
  // record and passes the set in.
  const char* name;
  std::function<YResult(HYFSubRecord)> call;
};

// These globals serve as input for the inserting and setting rows and as output for the getters,
// so a getter that wrongly succeeded could change what later rows pass.
YFMinutiaNeighbor gNeighbor = {-1, 255};
YFMinutia gMinutia = ybiotest::Minutia(20, 20, 0);
YFMinutia gMinutiae[16];
YFMinutiaNeighbor gNeighbors[16];
YBoolean gRemoved[16];

// The set holds two minutiae, so 0 and 1 are the valid indexes and an insertion could go no
// further than 2; 5 and 9 lie beyond all of these. YFSubRecordGetMinutiae takes no index and is
// given a length of -1 instead. All rows share one set, which works because each call is expected
// to be refused.
TEST(SetCodesTest, IndexesOutsideTheListsAreOutOfRange) {
  const std::vector<SetCase> cases = {
      {"YFSubRecordGetMinutia", [](HYFSubRecord h) { return YFSubRecordGetMinutia(h, 5, &gMinutia); }},
      {"YFSubRecordInsertMinutia", [](HYFSubRecord h) { return YFSubRecordInsertMinutia(h, 9, &gMinutia); }},
      {"YFSubRecordRemoveMinutiaAt", [](HYFSubRecord h) { return YFSubRecordRemoveMinutiaAt(h, 9); }},
      {"YFSubRecordGetMinutiae", [](HYFSubRecord h) { return YFSubRecordGetMinutiae(h, gMinutiae, -1); }},
      {"YFSubRecordGetMinutiaNeighborCount",
       [](HYFSubRecord h) { return YFSubRecordGetMinutiaNeighborCount(h, 9, &gI32); }},
      {"YFSubRecordGetMinutiaNeighbors", [](HYFSubRecord h) { return YFSubRecordGetMinutiaNeighbors(h, 9, gNeighbors, 16); }},
      {"YFSubRecordClearMinutiaNeighbors", [](HYFSubRecord h) { return YFSubRecordClearMinutiaNeighbors(h, 9); }},
      {"YFSubRecordRemoveMinutiaNeighborAt", [](HYFSubRecord h) { return YFSubRecordRemoveMinutiaNeighborAt(h, 9, 0); }},
      {"YFSubRecordSetMinutiaNeighbor", [](HYFSubRecord h) { return YFSubRecordSetMinutiaNeighbor(h, 9, 0, &gNeighbor); }},
  };
  ybiotest::Ref record(MakeRecord());
  // An Unspecified table takes neighbour edits, so that the index is what fails.
  ASSERT_EQ(Y_OK, YFRecordSetRidgeCountsType(record.get(), yfrctUnspecified));
  const YFMinutia first = ybiotest::Minutia(10, 10, 0);
  const YFMinutia second = ybiotest::Minutia(30, 30, 64);
  ASSERT_EQ(Y_OK, YFRecordAddMinutia(record.get(), &first));
  ASSERT_EQ(Y_OK, YFRecordAddMinutia(record.get(), &second));
  HYFSubRecord hSet = nullptr;
  ASSERT_EQ(Y_OK, YFRecordGetSubRecordRaw(record.get(), 0, &hSet));
  for (const SetCase& c : cases) {
    EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, c.call(hSet)) << c.name;
    TakeLastMessage();
  }
}

// Minutia index 0 exists in every set used here, so the missing record is what the calls have to
// report. The neighbour rows run without the Unspecified ridge count type set in the test above
// and still expect Y_E_NULL_OBJECT_REFERENCE.
TEST(SetCodesTest, ASetWhoseRecordIsGoneRefusesChanges) {
  const std::vector<SetCase> cases = {
      {"YFSubRecordClearMinutiae", [](HYFSubRecord h) { return YFSubRecordClearMinutiae(h); }},
      {"YFSubRecordRemoveMinutiae", [](HYFSubRecord h) { return YFSubRecordRemoveMinutiae(h, gRemoved); }},
      {"YFSubRecordInsertMinutia", [](HYFSubRecord h) { return YFSubRecordInsertMinutia(h, 0, &gMinutia); }},
      {"YFSubRecordSetMinutia", [](HYFSubRecord h) { return YFSubRecordSetMinutia(h, 0, &gMinutia); }},
      {"YFSubRecordAddMinutiaNeighbor", [](HYFSubRecord h) { return YFSubRecordAddMinutiaNeighbor(h, 0, &gNeighbor); }},
      {"YFSubRecordClearMinutiaNeighbors", [](HYFSubRecord h) { return YFSubRecordClearMinutiaNeighbors(h, 0); }},
      {"YFSubRecordGetMinutiaNeighbor",
       [](HYFSubRecord h) { return YFSubRecordGetMinutiaNeighbor(h, 0, 0, &gNeighbor); }},
      {"YFSubRecordRemoveMinutiaNeighborAt", [](HYFSubRecord h) { return YFSubRecordRemoveMinutiaNeighborAt(h, 0, 0); }},
      {"YFSubRecordSetMinutiaNeighbor", [](HYFSubRecord h) { return YFSubRecordSetMinutiaNeighbor(h, 0, 0, &gNeighbor); }},
      {"YFSubRecordTruncateMinutiae", [](HYFSubRecord h) { return YFSubRecordTruncateMinutiae(h, 1); }},
      {"YFSubRecordTruncateMinutiaeByQuality",
       [](HYFSubRecord h) { return YFSubRecordTruncateMinutiaeByQuality(h, 0, 1); }},
  };
  for (const SetCase& c : cases) {
    // Declared outside the inner block so that the set outlives the record, whose Ref is destroyed
    // at the block's end. Both are made anew for each row.
    ybiotest::Ref set;
    {
      ybiotest::Ref record(MakeRecord());
      // Two minutiae give the truncating rows, which keep at most 1, something to remove; with
      // fewer, a call might have nothing to change.
      const YFMinutia first = ybiotest::Minutia(10, 10, 0, 40);
      const YFMinutia second = ybiotest::Minutia(30, 30, 64, 20);
      ASSERT_EQ(Y_OK, YFRecordAddMinutia(record.get(), &first));
      ASSERT_EQ(Y_OK, YFRecordAddMinutia(record.get(), &second));
      HYFSubRecord hSet = nullptr;
      ASSERT_EQ(Y_OK, YFRecordGetSubRecordRaw(record.get(), 0, &hSet));
      // The added reference keeps the set alive once the record lets go of its own, and a count
      // above 1 shows that the record did hold one. The assignment below passes this reference to
      // the Ref without adding another, so the Ref's release balances the call here; without it
      // the set could be freed along with the record.
      ASSERT_GT(YObjectRef(hSet), 1);
      *set.out() = hSet;
    }
    // The set is still a live object at this point and only its record has gone, so the call has
    // to notice that by itself.
    EXPECT_EQ(Y_E_NULL_OBJECT_REFERENCE, c.call(set.get())) << c.name;
    TakeLastMessage();
  }
}

}  // namespace
