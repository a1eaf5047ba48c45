// Matching details: creation states, clearing and copying along the type
// chain, the item getters and their checks, the sub-details' pairs and
// capacity, and a sub-details that outlives its owner.
#include "biometrics/matching/matching_internal.h"
#include "biometrics/records/tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ytest::TakeLastMessage;
using ybiotest::Ref;

// Returns sub-details k as a borrowed handle, which callers do not release. To hold one longer, a
// test first adds its own reference, as SubDetailsOutlivesItsOwner does. A failed fetch is
// recorded but does not stop the test.
HYMatchingDetails Sub(HYMatchingDetails hItem, YInt32 k) {
  HYMatchingDetails hSub = nullptr;
  Y_EXPECT_OK(YFMatchingDetailsGetSubMatchingDetailsRaw(hItem, k, &hSub));
  return hSub;
}

// Fills sub-details with count pairs (i, 2i) and some geometry.
void FillSub(HYMatchingDetails hSub, YInt32 count) {
  YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(hSub);
  // A fatal assertion leaves just this helper, not the calling test. It stands before the loop so
  // that too large a count cannot write past the pair storage.
  ASSERT_LE(count, p->capacity);
  // Pair i is (i, 2i), so an index shifted or swapped by a copy shows: pair 11 must read back as
  // (11, 22).
  for (YInt32 i = 0; i < count; ++i) p->matedMinutiae[i] = {i, 2 * i};
  p->matchedCount = count;
  // The fields get different values, one of them negative, so that a copy which mixes up two
  // fields or loses the sign of a translation is noticed.
  p->centerX = 11;
  p->centerY = 22;
  p->rotation = 33;
  p->translationX = -44;
  p->translationY = 55;
  p->consistencyCount = 7;
  p->base.score = 66;
  p->base.rawScore = 77;
}

// Details with fingerCount finger items of 40 minutiae per set.
void MakeDetails(YInt32 fingerCount, Ref* pDetails) {
  // These assertions return from the helper alone. A caller whose fixture failed here continues
  // with whatever pDetails holds by then.
  Y_ASSERT_OK(YMatchingDetailsCreate(pDetails->out()));
  HYMatchingDetails* arhItems = nullptr;
  // The array comes from the library's allocator and goes to YMatchingDetailsInstallItems with the
  // items in it. Nothing here frees either afterwards, so ownership moves with that call.
  Y_ASSERT_OK(YMemoryAllocateArray(sizeof(HYMatchingDetails), fingerCount, reinterpret_cast<void**>(&arhItems)));
  for (YInt32 i = 0; i < fingerCount; ++i) {
    // A count of -1 is legal and leaves that sub-details without pairs. Sub-details 0, which the
    // tests fill, gets room for 40.
    Y_ASSERT_OK(YFMatchingDetailsCreate(Y_FALSE, 40, 40, -1, -1, 40, 40, &arhItems[i]));
  }
  Y_ASSERT_OK(YMatchingDetailsInstallItems(pDetails->get(), ybtFinger, arhItems, fingerCount));
}

// The score and count getters share one signature, so a single loop runs them on details without
// items. Matched index and biometric type have other empty values, -1 and ybtNone, and are checked
// apart.
TEST(MatchingDetailsTest, NewDetailsReportZeroCountsAndScores) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  using Getter = YResult (*)(HYMatchingDetails, YInt32*);
  const Getter getters[] = {YMatchingDetailsGetFingersScore, YMatchingDetailsGetFingerCount,
                            YMatchingDetailsGetFacesScore,   YMatchingDetailsGetFaceCount,
                            YMatchingDetailsGetIrisesScore,  YMatchingDetailsGetIrisCount,
                            YMatchingDetailsGetPalmsScore,   YMatchingDetailsGetPalmCount,
                            YMatchingDetailsGetVoicesScore,  YMatchingDetailsGetVoiceCount,
                            YMatchingDetailsBaseGetScore};
  for (Getter getter : getters) {
    // Starting from -5 proves that the getter wrote the 0, since an untouched output would fail
    // the comparison.
    YInt32 value = -5;
    Y_EXPECT_OK(getter(details, &value));
    EXPECT_EQ(value, 0);
  }
  YInt32 matchedIndex = 0;
  Y_EXPECT_OK(YMatchingDetailsGetFacesMatchedIndex(details, &matchedIndex));
  EXPECT_EQ(matchedIndex, -1);
  YBiometricType type = -1;
  Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(details, &type));
  EXPECT_EQ(type, ybtNone);
  YInt32 value = 0;
  // Both pointers are checked, and the message tells which one was null. It is taken directly
  // after the failing call that it belongs to.
  EXPECT_EQ(YMatchingDetailsGetFingerCount(nullptr, &value), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "hMatchingDetails is NULL");
  EXPECT_EQ(YMatchingDetailsGetFingerCount(details, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pValue is NULL");
}

struct ItemGetterCase {
  const char* name;
  YResult (*getter)(HYMatchingDetails, YInt32, HYMatchingDetails*);
  // The raw and the plain getter of one kind share this text, so a wrong count name in either
  // shows up.
  const char* countMessage;
  // Whether a failing call sets the output handle to null or leaves it as it was. The getters
  // differ in this, so callers cannot rely on one rule.
  bool clearsOnFailure;
};

// In each raw and plain pair exactly one getter clears its output on failure: the plain one for
// fingers and voices, the raw one for faces, irises and palms. The table pins this asymmetry, so
// changing a getter means changing its row.
const ItemGetterCase kItemGetters[] = {
    {"FingerRaw", YMatchingDetailsGetFingerRaw, "index is greater than or equal to FingerCount", false},
    {"Finger", YMatchingDetailsGetFinger, "index is greater than or equal to FingerCount", true},
    {"FaceRaw", YMatchingDetailsGetFaceRaw, "index is greater than or equal to FaceCount", true},
    {"Face", YMatchingDetailsGetFace, "index is greater than or equal to FaceCount", false},
    {"IrisRaw", YMatchingDetailsGetIrisRaw, "index is greater than or equal to IrisCount", true},
    {"Iris", YMatchingDetailsGetIris, "index is greater than or equal to IrisCount", false},
    {"PalmRaw", YMatchingDetailsGetPalmRaw, "index is greater than or equal to PalmCount", true},
    {"Palm", YMatchingDetailsGetPalm, "index is greater than or equal to PalmCount", false},
    {"VoiceRaw", YMatchingDetailsGetVoiceRaw, "index is greater than or equal to VoiceCount", false},
    {"Voice", YMatchingDetailsGetVoice, "index is greater than or equal to VoiceCount", true},
};

// The details are empty, so index -1 falls to the sign check with the out-of-range code, while
// index 0 passes it and fails the count check, because 0 is not below a count of 0.
TEST(MatchingDetailsTest, ItemGettersCheckIndexBeforeCount) {
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  // The details' own handle serves as a non-null marker that tells "left alone" from "cleared".
  // hValue is a plain handle, so overwriting it releases nothing.
  HYObject sentinel = details.get();
  for (const ItemGetterCase& c : kItemGetters) {
    SCOPED_TRACE(c.name);
    HYMatchingDetails hValue = sentinel;
    EXPECT_EQ(c.getter(details, -1, &hValue), Y_E_ARGUMENT_OUT_OF_RANGE);
    EXPECT_EQ(TakeLastMessage(), "index is less than zero");
    EXPECT_EQ(hValue, c.clearsOnFailure ? nullptr : sentinel);
    // The marker is put back because the previous call may have cleared it.
    hValue = sentinel;
    EXPECT_EQ(c.getter(details, 0, &hValue), Y_E_INVALID_ARGUMENT);
    EXPECT_EQ(TakeLastMessage(), c.countMessage);
    EXPECT_EQ(hValue, c.clearsOnFailure ? nullptr : sentinel);
    EXPECT_EQ(c.getter(nullptr, 0, &hValue), Y_E_ARGUMENT_NULL);
    EXPECT_EQ(TakeLastMessage(), "hMatchingDetails is NULL");
  }
}

TEST(MatchingDetailsTest, RawGetterLendsPlainGetterAddsReference) {
  Ref details;
  MakeDetails(2, &details);
  YInt32 count = 0;
  Y_EXPECT_OK(YMatchingDetailsGetFingerCount(details, &count));
  EXPECT_EQ(count, 2);
  YBiometricType type = 0;
  Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(details, &type));
  EXPECT_EQ(type, ybtFinger);
  HYMatchingDetails hRaw = nullptr;
  Y_ASSERT_OK(YMatchingDetailsGetFingerRaw(details, 1, &hRaw));
  // The count is read first and later compared relatively, so the test does not depend on how many
  // references the owner itself holds.
  YInt32 before = hRaw->refCount;
  Y_EXPECT_OK(YMatchingDetailsGetFingerRaw(details, 1, &hRaw));
  EXPECT_EQ(hRaw->refCount, before);
  Ref item;
  // The reference added here belongs to item and is dropped with it. Wrapping the raw handle in a
  // Ref without adding a reference would release one the owner still counts on.
  Y_ASSERT_OK(YMatchingDetailsGetFinger(details, 1, item.out()));
  EXPECT_EQ(item.get(), hRaw);
  EXPECT_EQ(hRaw->refCount, before + 1);
  // With two items, index 2 is the lowest one refused.
  EXPECT_EQ(YMatchingDetailsGetFinger(details, 2, item.out()), Y_E_INVALID_ARGUMENT);
}

// Values are set on every level of the chain, the details, the finger group, the item and its
// first sub-details, and one clear on the outermost object has to reach them all.
TEST(MatchingDetailsTest, ClearKeepsShapeAndResetsItems) {
  Ref details;
  MakeDetails(1, &details);
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(details);
  p->base.score = 90;
  p->base.rawScore = 91;
  p->fingers.score = 92;
  p->facesMatchedIndex = 3;
  HYMatchingDetails hItem = p->fingers.items[0];
  YXMatchingDetailsOfUnchecked(hItem)->matchedIndex = 4;
  YXMatchingDetailsOfUnchecked(hItem)->base.score = 5;
  FillSub(Sub(hItem, 0), 10);
  Y_ASSERT_OK(YMatchingDetailsBaseClear(details));
  EXPECT_EQ(p->base.score, 0);
  EXPECT_EQ(p->base.rawScore, 0);
  EXPECT_EQ(p->fingers.score, 0);
  EXPECT_EQ(p->facesMatchedIndex, -1);
  // Clearing resets results but not structure: the number of items and the biometric type stay, so
  // the object can take the next result of the same shape.
  EXPECT_EQ(p->fingers.count, 1);
  EXPECT_EQ(p->base.biometricType, ybtFinger);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(hItem)->matchedIndex, -1);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(hItem)->base.score, 0);
  HYMatchingDetails hSub = Sub(hItem, 0);
  YInt32 matched = 0, consistency = 0, score = 0;
  Y_EXPECT_OK(YFSubMatchingDetailsGetMatchedCount(hSub, &matched));
  Y_EXPECT_OK(YFSubMatchingDetailsGetConsistencyCount(hSub, &consistency));
  Y_EXPECT_OK(YMatchingDetailsBaseGetScore(hSub, &score));
  // Sub-details clear to -1, unlike the details and the item, whose scores clear to 0. A reader
  // must therefore not take 0 as the mark of unused sub-details.
  EXPECT_EQ(matched, -1);
  EXPECT_EQ(consistency, -1);
  EXPECT_EQ(score, -1);
  // A matched count of -1 reads as no pairs: the pair getter returns 0 instead of passing the -1
  // on, where it would look like an error code.
  EXPECT_EQ(YFSubMatchingDetailsGetMatedMinutiae(hSub, nullptr, 0), 0);
  YInt32 centerX = 1;
  Y_EXPECT_OK(YFMatchingDetailsGetCenterX(hItem, &centerX));
  EXPECT_EQ(centerX, 0);
}

// Every field a finger or palm item and its sub-details hold, pairs included.
std::vector<YInt64> ItemState(HYMatchingDetails hItem) {
  const YFMatchingDetails_* p = YFMatchingDetailsOfUnchecked(hItem);
  // All values are widened to one type, so that two items can be compared as flat lists. This
  // needs items created with the same counts, since the capacities set the length.
  std::vector<YInt64> state = {p->x.base.biometricType, p->x.base.rawScore, p->x.base.score, p->x.matchedIndex};
  for (HYMatchingDetails hSub : p->subDetails) {
    const YFSubMatchingDetails_* q = YFSubMatchingDetailsOfUnchecked(hSub);
    state.insert(state.end(), {q->base.biometricType, q->base.rawScore, q->base.score, q->centerX, q->centerY,
                               q->rotation, q->translationX, q->translationY, q->matchedCount, q->consistencyCount,
                               q->capacity});
    // The loop runs to the capacity, not to the matched count, so pairs left behind past the
    // matched ones count as a difference too.
    for (YInt32 i = 0; i < q->capacity; ++i) state.insert(state.end(), {q->matedMinutiae[i].Index1, q->matedMinutiae[i].Index2});
  }
  return state;
}

// The matcher's clear of its own finger and palm items leaves them as the full
// clear does: from fresh items, from filled ones, and from items whose fields
// all hold other values.
TEST(MatchingDetailsTest, OwnClearLeavesWhatTheFullClearLeaves) {
  for (YBoolean isPalm : {Y_FALSE, Y_TRUE}) {
    for (YInt32 fill = 0; fill < 3; ++fill) {
      SCOPED_TRACE(testing::Message() << (isPalm ? "palm" : "finger") << ", fill " << fill);
      Ref full, own;
      // The counts cover sub-details without pairs (-1 and 0), ordinary ones, and 255, the highest
      // a finger item accepts.
      Y_ASSERT_OK(YFMatchingDetailsCreate(isPalm, 40, 40, -1, 0, 40, 255, full.out()));
      Y_ASSERT_OK(YFMatchingDetailsCreate(isPalm, 40, 40, -1, 0, 40, 255, own.out()));
      for (HYMatchingDetails h : {full.get(), own.get()}) {
        // The pairs' storage is not cleared when it is allocated.
        for (HYMatchingDetails hSub : YFMatchingDetailsOfUnchecked(h)->subDetails) {
          YFSubMatchingDetails_* q = YFSubMatchingDetailsOfUnchecked(hSub);
          // Both items start from the same known pairs. Otherwise the comparison would read
          // indeterminate memory and could differ for no reason.
          for (YInt32 i = 0; i < q->capacity; ++i) q->matedMinutiae[i] = {7, 9};
        }
        if (fill == 0) continue;
        YFMatchingDetails_* p = YFMatchingDetailsOfUnchecked(h);
        p->x.base.rawScore = 91;
        p->x.base.score = 92;
        p->x.matchedIndex = 3;
        for (YInt32 k = 0; k < kYFSubMatchingDetailsCount; ++k) {
          YFSubMatchingDetails_* q = YFSubMatchingDetailsOfUnchecked(p->subDetails[k]);
          // Sub-details without capacity have nothing to fill. Fill 1 takes half, 20 of 40 or 127
          // of 255, and leaves the old (7, 9) pairs behind; fill 2 takes all.
          if (q->capacity > 0) FillSub(p->subDetails[k], fill == 1 ? q->capacity / 2 : q->capacity);
          // This also reaches sub-details without capacity. The matched count of 0 contradicts the
          // filled pairs on purpose: a clear that used it to find the pairs in use would see none.
          if (fill == 2) {
            q->base.score = 100 + k;
            q->base.rawScore = -5;
            q->rotation = 255;
            q->matchedCount = 0;
          }
        }
      }
      Y_ASSERT_OK(YMatchingDetailsBaseClear(full));
      Y_ASSERT_OK(YFMatchingDetailsClearOwn(own));
      EXPECT_EQ(ItemState(own), ItemState(full));
    }
  }
}

// The copy is not atomic. It takes over the three scores, then finds two fingers against one and
// fails, so after an error the destination is neither its old self nor a full copy.
TEST(MatchingDetailsTest, CopyFromWithDifferentFingerCountFailsAfterScores) {
  Ref two, one;
  MakeDetails(2, &two);
  MakeDetails(1, &one);
  YMatchingDetailsOfUnchecked(two)->base.score = 40;
  YMatchingDetailsOfUnchecked(two)->base.rawScore = 41;
  YMatchingDetailsOfUnchecked(two)->fingers.score = 42;
  YMatchingDetailsOfUnchecked(two)->base.biometricType = ybtFinger | ybtFace;
  EXPECT_EQ(YMatchingDetailsBaseCopyFrom(one, two), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "hSrcMatchingDetails is invalid");
  EXPECT_EQ(YMatchingDetailsOfUnchecked(one)->base.score, 40);
  EXPECT_EQ(YMatchingDetailsOfUnchecked(one)->base.rawScore, 41);
  EXPECT_EQ(YMatchingDetailsOfUnchecked(one)->fingers.score, 42);
  // The type is not among the fields already taken over: the source held finger and face, the
  // destination still says finger.
  EXPECT_EQ(YMatchingDetailsOfUnchecked(one)->base.biometricType, ybtFinger);
  EXPECT_EQ(YMatchingDetailsBaseCopyFrom(one, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "hSrcMatchingDetails is NULL");
}

TEST(MatchingDetailsTest, CopyFromCopiesItemsAndPairs) {
  Ref a, b;
  MakeDetails(1, &a);
  MakeDetails(1, &b);
  HYMatchingDetails hSrcItem = YMatchingDetailsOfUnchecked(a)->fingers.items[0];
  YXMatchingDetailsOfUnchecked(hSrcItem)->matchedIndex = 3;
  FillSub(Sub(hSrcItem, 0), 12);
  // Both sides have one finger item of equal capacities, which lets the copy go down from the
  // details through the item to the pairs of its sub-details.
  Y_ASSERT_OK(YMatchingDetailsBaseCopyFrom(b, a));
  HYMatchingDetails hDstItem = YMatchingDetailsOfUnchecked(b)->fingers.items[0];
  YInt32 matchedIndex = 0;
  Y_EXPECT_OK(YXMatchingDetailsGetMatchedIndex(hDstItem, &matchedIndex));
  EXPECT_EQ(matchedIndex, 3);
  std::vector<YFMatedMinutia> pairs(12);
  // A buffer of exactly the matched count is enough, and the return value is the number of pairs
  // written. The item's getters give the values that were filled into sub-details 0.
  EXPECT_EQ(YFMatchingDetailsGetMatedMinutiae(hDstItem, pairs.data(), 12), 12);
  EXPECT_EQ(pairs[11].Index1, 11);
  EXPECT_EQ(pairs[11].Index2, 22);
  YUInt8 rotation = 0;
  YInt32 tx = 0, ty = 0, cy = 0;
  Y_EXPECT_OK(YFMatchingDetailsGetRotation(hDstItem, &rotation));
  Y_EXPECT_OK(YFMatchingDetailsGetTranslationX(hDstItem, &tx));
  Y_EXPECT_OK(YFMatchingDetailsGetTranslationY(hDstItem, &ty));
  Y_EXPECT_OK(YFMatchingDetailsGetCenterY(hDstItem, &cy));
  EXPECT_EQ(rotation, 33);
  EXPECT_EQ(tx, -44);
  EXPECT_EQ(ty, 55);
  EXPECT_EQ(cy, 22);
  YInt32 consistency = 0;
  Y_EXPECT_OK(YFSubMatchingDetailsGetConsistencyCount(Sub(hDstItem, 0), &consistency));
  EXPECT_EQ(consistency, 7);
}

TEST(MatchingDetailsTest, SubCopyBeyondCapacityKeepsPairs) {
  Ref big, small;
  Y_ASSERT_OK(YFMatchingDetailsCreate(Y_FALSE, 50, -1, -1, -1, -1, -1, big.out()));
  Y_ASSERT_OK(YFMatchingDetailsCreate(Y_FALSE, 30, -1, -1, -1, -1, -1, small.out()));
  FillSub(Sub(small, 0), 5);
  FillSub(Sub(big, 0), 40);
  // The 40 matched pairs do not fit the 30 places of the destination, so the copy is refused
  // although both are finger sub-details.
  EXPECT_EQ(YMatchingDetailsBaseCopyFrom(Sub(small, 0), Sub(big, 0)), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "hSrcMatchingDetails is invalid");
  // A null buffer of length 0 asks for the count alone. The 5 shows that the refused copy left the
  // matched count as it was.
  EXPECT_EQ(YFSubMatchingDetailsGetMatedMinutiae(Sub(small, 0), nullptr, 0), 5);
  YFMatedMinutia three[3] = {};
  // One return value carries either a count or an error code. Three places for five pairs is an
  // error rather than a partial copy.
  EXPECT_EQ(YFSubMatchingDetailsGetMatedMinutiae(Sub(small, 0), three, 3), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "dstLength is insufficient");
  EXPECT_EQ(YFSubMatchingDetailsGetMatedMinutiae(Sub(small, 0), three, -1), Y_E_ARGUMENT_OUT_OF_RANGE);
  EXPECT_EQ(TakeLastMessage(), "dstLength is less than zero");
}

struct SubCountCase {
  YBoolean isPalm;
  YInt32 minutiaCount;
  YResult expected;
};

// The range depends on the owner, not on an argument: 255 is the top for a finger owner and 65535
// for a palm owner. So 256 fails under the one and passes under the other.
TEST(MatchingDetailsTest, SubCreateChecksCountByOwnerType) {
  const SubCountCase cases[] = {
      {Y_FALSE, -1, Y_OK},    {Y_FALSE, 255, Y_OK},   {Y_FALSE, 256, Y_E_ARGUMENT_OUT_OF_RANGE},
      {Y_FALSE, -2, Y_E_ARGUMENT_OUT_OF_RANGE},       {Y_TRUE, 256, Y_OK},
      {Y_TRUE, 65535, Y_OK},  {Y_TRUE, 65536, Y_E_ARGUMENT_OUT_OF_RANGE},
  };
  for (const SubCountCase& c : cases) {
    SCOPED_TRACE(c.minutiaCount);
    Ref owner, sub;
    // The owner's own counts are 1, valid for both kinds, so a failure can come from the tested
    // count alone.
    Y_ASSERT_OK(YFMatchingDetailsCreate(c.isPalm, 1, 1, 1, 1, 1, 1, owner.out()));
    EXPECT_EQ(YFSubMatchingDetailsCreate(owner, c.minutiaCount, sub.out()), c.expected);
    if (c.expected != Y_OK) {
      EXPECT_EQ(TakeLastMessage(), "minutiaCount is out of range");
      EXPECT_EQ(sub.get(), nullptr);
    }
  }
  Ref sub;
  EXPECT_EQ(YFSubMatchingDetailsCreate(nullptr, 1, sub.out()), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "hOwner is NULL");
}

TEST(MatchingDetailsTest, PalmItemMarksEverySubDetails) {
  Ref item;
  // 300 lies above the finger limit of 255, so this creation also shows that the palm flag reaches
  // the count check. The same 300 fails for a finger item at the end and leaves the Ref empty.
  Y_ASSERT_OK(YFMatchingDetailsCreate(Y_TRUE, 300, 1, 1, 1, 1, 1, item.out()));
  YBiometricType type = 0;
  Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(item, &type));
  EXPECT_EQ(type, ybtPalm);
  for (YInt32 k = 0; k < kYFSubMatchingDetailsCount; ++k) {
    Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(Sub(item, k), &type));
    EXPECT_EQ(type, ybtPalm);
  }
  EXPECT_EQ(YFMatchingDetailsCreate(Y_FALSE, 300, 1, 1, 1, 1, 1, item.out()), Y_E_ARGUMENT_OUT_OF_RANGE);
  EXPECT_EQ(item.get(), nullptr);
}

TEST(MatchingDetailsTest, SubDetailsOutlivesItsOwner) {
  Ref item;
  Y_ASSERT_OK(YFMatchingDetailsCreate(Y_FALSE, 10, 10, 10, 10, 10, 10, item.out()));
  HYMatchingDetails hSub = Sub(item, 2);
  // The handle is borrowed and Ref releases what it holds, so a reference is added first.
  ASSERT_GT(YObjectRef(hSub), 0);
  Ref sub(hSub);
  {
    // The inner scope drops this extra reference to the item. Kept alive, it would stop the reset
    // below from destroying the owner.
    Ref owner;
    Y_ASSERT_OK(YObjectGetOwner(sub, owner.out()));
    EXPECT_EQ(owner.get(), item.get());
  }
  item.reset();
  Ref owner;
  Y_EXPECT_OK(YObjectGetOwner(sub, owner.out()));
  // The link to the owner does not keep it alive: once the owner is gone the call still succeeds
  // and gives null. Clearing must then work without an owner.
  EXPECT_EQ(owner.get(), nullptr);
  Y_EXPECT_OK(YMatchingDetailsBaseClear(sub));
}

TEST(MatchingDetailsTest, ItemCreationStates) {
  struct Case {
    YResult (*create)(HYMatchingDetails*);
    YBiometricType type;
  };
  const Case cases[] = {{YLMatchingDetailsCreate, ybtFace}, {YEMatchingDetailsCreate, ybtIris},
                        {YSMatchingDetailsCreate, ybtVoice}};
  for (const Case& c : cases) {
    Ref item;
    Y_ASSERT_OK(c.create(item.out()));
    YBiometricType type = 0;
    YInt32 matchedIndex = 0;
    Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(item, &type));
    EXPECT_EQ(type, c.type);
    Y_EXPECT_OK(YXMatchingDetailsGetMatchedIndex(item, &matchedIndex));
    EXPECT_EQ(matchedIndex, -1);
  }
  Ref iris, other;
  Y_ASSERT_OK(YEMatchingDetailsCreate(iris.out()));
  Y_ASSERT_OK(YEMatchingDetailsCreate(other.out()));
  // The copy is started through the base function, yet it must carry this field of the iris type
  // as well.
  reinterpret_cast<YEMatchingDetails_*>(other.get())->value = 9;
  Y_ASSERT_OK(YMatchingDetailsBaseCopyFrom(iris, other));
  YUInt8 value = 0;
  Y_EXPECT_OK(YEMatchingDetailsGetValue(iris, &value));
  EXPECT_EQ(value, 9);
  EXPECT_EQ(YXMatchingDetailsInit(iris, 0x200000), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "biometricType is invalid");
  EXPECT_EQ(YMatchingDetailsCreate(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "phMatchingDetails is NULL");
}

TEST(MatchingDetailsTest, BaseTypesAreAbstractAndRegistered) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YMatchingDetailsBaseTypeOf(&hType));
  EXPECT_NE(hType->kind & Y_TYPE_KIND_ABSTRACT, 0u);
  // The type handle comes with a reference that the test has to drop, before the variable is
  // reused for the next type.
  YObjectUnref(ycore::TypeAsObject(hType));
  Y_ASSERT_OK(YFSubMatchingDetailsTypeOf(&hType));
  EXPECT_EQ(hType->kind & Y_TYPE_KIND_PUBLIC, 0u);
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
