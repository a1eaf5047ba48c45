// Identification and verification through the public road: the state
// machine, single-record probes against the matcher core in every stored
// shape, multi-record finger and palm scoring with the position rules, the
// fusion of two modalities, the threshold, the adapter's record shapes, and
// the score helpers' anchors.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using namespace ymatchtest;
using ytest::TakeLastMessage;
using ybiotest::Ref;

// Palm passes this constant both to the size query and to the save, and the two must agree or the
// buffer would not fit the bytes. PalmPositionTable also relies on it, because the byte it patches
// sits at offset 11 in a version-3 record.
constexpr YUInt32 kVersion3 = 0x30000000u;

// A synthetic finger record at a position, saved in version 2.
Bytes Finger(YInt32 finger, YInt32 impression, YFPosition position = yfpUnknown) {
  // The path gives two things: the file to read the minutiae from, and its bare name for the image
  // lookup. The name starts one past the last slash. With no slash, find_last_of gives npos, which
  // wraps to 0 when 1 is added, so the whole string is used.
  std::string path = SyntheticXyt(finger, impression);
  yxyt::XytImage image{};
  EXPECT_TRUE(ybiotest::FixtureImage(path.substr(path.find_last_of('/') + 1), &image));
  Ref record;
  // A helper that returns a value cannot use the asserting macros, which leave the function with a
  // plain return. A failure here is recorded and the helper runs on, so the first reported failure
  // of a test is the one to look at.
  Y_EXPECT_OK(yxyt::CreateRecord(path, image, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetPosition(record, position));
  return Save(record);
}

// A small palm (the minutiae of two synthetic tiles) at a position, version 3.
Bytes Palm(YInt32 finger, YInt32 impression, YFPosition position) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_TRUE, 2048, 2048, 500, 500, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetPosition(record, position));
  // Tile t comes from synthetic finger + t, so Palm(1, …) is built from fingers 1 and 2, and
  // Palm(3, …) from 3 and 4. Two palms meant to be different need numbers at least two apart, or
  // they share a tile.
  for (YInt32 t = 0; t < 2; ++t) {
    std::vector<YFMinutia> minutiae;
    EXPECT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(finger + t, impression), 384, &minutiae));
    for (YFMinutia m : minutiae) {
      // The shift keeps the tiles side by side. This file creates its records of the same minutiae
      // 288 wide, and 400 is more than that: a minutia at X 100 stays there in the first tile and
      // lands at X 500 in the second, well inside the 2048 of the record.
      m.X = static_cast<YUInt16>(m.X + 400 * t);
      Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
    }
  }
  // The size is queried first, the buffer is made to that length, and the save fills it. The bytes
  // are returned at the queried length, so the query has to be exact for the version asked for.
  YSizeType size = 0;
  Y_EXPECT_OK(YFRecordGetSize(record, kVersion3, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YFRecordSaveToMemory(record, bytes.data(), bytes.size(), kVersion3, &size));
  return bytes;
}

// A record-list template ("YFT" or "YPT") of stored records.
Bytes ListOf(bool isPalm, const std::vector<Bytes>& records) {
  // The two arrays run in parallel: entry i of both describes record i. The pointers lead into the
  // caller's buffers and nothing is copied here, so the records must live until the write below
  // has returned. A braced list in the call does, since its temporaries last to the end of the
  // full expression.
  std::vector<const void*> pointers;
  std::vector<YSizeType> sizes;
  for (const Bytes& r : records) {
    pointers.push_back(r.data());
    sizes.push_back(r.size());
  }
  YSizeType size = 0;
  Y_EXPECT_OK(YFTemplateCalculateSize(isPalm, static_cast<YInt32>(records.size()), sizes.data(), &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YFTemplateWriteRecords(isPalm, static_cast<YInt32>(records.size()), pointers.data(), sizes.data(),
                                     bytes.data(), bytes.size(), &size));
  // The calculated size serves to allocate the buffer, and the write then reports the size it
  // really used. Trimming to that keeps unused bytes from following the template, where a reader
  // would see them as part of the input.
  bytes.resize(size);
  return bytes;
}

// A multi-modal template of a finger part, a palm part and a face part (each
// may be empty).
Bytes MultiOf(const Bytes& fingers, const Bytes& palms, const Bytes& faces = Bytes()) {
  // An empty vector's data() may or may not be null, so a missing part is turned into an explicit
  // null pointer with size 0.
  auto ptr = [](const Bytes& b) { return b.empty() ? nullptr : static_cast<const void*>(b.data()); };
  YSizeType size = 0;
  // The part sizes go in the order fingers, faces, irises, palms, voices, and YTemplateWriteParts
  // takes its pointer and size pairs in the same order. The sizes are of one type, so swapping two
  // of them would compile without complaint.
  Y_EXPECT_OK(YTemplateCalculateSize(fingers.size(), faces.size(), 0, palms.size(), 0, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YTemplateWriteParts(ptr(fingers), fingers.size(), ptr(faces), faces.size(), nullptr, 0, ptr(palms),
                                  palms.size(), nullptr, 0, bytes.data(), bytes.size(), &size));
  bytes.resize(size);
  return bytes;
}

Ref NewMatcher(YInt32 threshold = 48) {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  // The field is written directly, past the property call that refuses changes while an
  // identification runs. Tests that change settings this way do so between identifications, so
  // that one run is scored under one set of parameters.
  YMatcherOfUnchecked(matcher)->MatchingThreshold = threshold;
  // The release moves the one reference from the local holder into the returned one. Without it
  // the local's destructor would drop the object that the caller is about to use.
  return Ref(matcher.release());
}

bool Identifying(HYObject hMatcher) { return YMatcherOfUnchecked(hMatcher)->identifying != 0; }

// Verification of two stored templates; -1 when it failed.
YInt32 Verify(HYObject hMatcher, const Bytes& probe, const Bytes& gallery, Ref* pDetails = nullptr) {
  // The score starts at a value that no expectation accepts, so a call that fails before it writes
  // the score cannot pass for a 0.
  YInt32 score = -1;
  Y_EXPECT_OK(YMVerifyEx(hMatcher, probe.data(), probe.size(), gallery.data(), gallery.size(),
                         pDetails != nullptr ? pDetails->out() : nullptr, &score));
  return score;
}

// The core's score of a probe record against a gallery record.
YInt32 CoreScore(const Bytes& probe, const Bytes& gallery, bool isPalm = false) {
  // The reference score uses the default parameters, not those of a matcher, and no threshold is
  // applied to it. Callers that compare it with a cutting matcher apply the cut themselves, as in
  // core < 48 ? 0 : core.
  Comparer comparer(DefaultParams(isPalm), probe, isPalm);
  return comparer.Score(gallery, false);
}

// Item index of the fingers or palms of details (NULL when missing).
HYMatchingDetails ItemOf(HYObject hDetails, YInt32 index, bool palm) {
  // The callers do not release this handle and read through it while hDetails is alive. It stays
  // null when the getter gives nothing, which the two helpers below turn into values of their own.
  HYMatchingDetails hItem = nullptr;
  Y_EXPECT_OK(palm ? YMatchingDetailsGetPalmRaw(hDetails, index, &hItem)
                   : YMatchingDetailsGetFingerRaw(hDetails, index, &hItem));
  return hItem;
}

YInt32 ItemScore(HYObject hDetails, YInt32 index, bool palm = false) {
  HYMatchingDetails hItem = ItemOf(hDetails, index, palm);
  // A missing item gives -1 and an item that did not match gives 0, so the two cases cannot be
  // mixed up in an expectation.
  return hItem != nullptr ? YMatchingDetailsBaseOfUnchecked(hItem)->score : -1;
}

YInt32 MatchedIndex(HYObject hDetails, YInt32 index, bool palm = false) {
  HYMatchingDetails hItem = ItemOf(hDetails, index, palm);
  // A missing item gives -2, which keeps it apart from an item whose stored index is -1.
  return hItem != nullptr ? YXMatchingDetailsOfUnchecked(hItem)->matchedIndex : -2;
}

// ---- Score helpers -----------------------------------------------------------------------

TEST(ScoreHelpersTest, AnchorsAndRounding) {
  // For checking a new row: with n of 1 or more, the adjusted column agrees with s less
  // 10·log10(n), rounded and not below 0, so 2 and 48 give 44.99, thus 45. For n of 2 the fused
  // column agrees with s less 10·log10(1 + s·ln(10)/10): 48 less 10.8 gives 37. With n of 0 or 1
  // both return s unchanged. The row of 2147483647 holds the largest 32-bit score and shows that
  // nothing overflows or loses its low digits there.
  struct Case {
    YInt32 n, s, fused, adjusted;
  };
  // The anchors, then values near rounding edges: the same integers must
  // come out of every build.
  const Case cases[] = {
      {2, 48, 37, 45},     {2, 100, 86, 97},    {3, 100, 75, 95},     {5, 200, 147, 193},  {1, 77, 77, 77},
      {0, 77, 77, 77},     {2, 0, 0, 0},        {4, 30, 11, 24},      {10, 5, 0, 0},       {2, 1, 0, 0},
      {2, 10, 5, 7},       {2, 24, 16, 21},     {3, 48, 29, 43},      {4, 48, 23, 42},     {5, 48, 18, 41},
      {2, 1000, 976, 997}, {3, 1000, 956, 995}, {2, 2147483647, 2147483560, 2147483644},
      {255, 24, 0, 0},     {255, 2000, 253, 1976}, {6, 60, 22, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << ", " << c.s);
    EXPECT_EQ(YMFuseScores(c.n, c.s), c.fused);
    EXPECT_EQ(YMAdjustScoreByCount(c.n, c.s), c.adjusted);
  }
}

// ---- The state machine ---------------------------------------------------------------------

TEST(IdentifyTest, StateMachine) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Bytes probe = Finger(1, 1), gallery = Finger(1, 2);
  // Threshold 0 lets the raw score through, which the comparison with CoreScore further down
  // needs. The default of 48 would turn a low score into 0.
  Ref matcher = NewMatcher(0);
  YInt32 score = -1;
  // Scoring before a start.
  EXPECT_EQ(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), nullptr, &score), Y_E_INVALID_OPERATION);
  // The message belongs to the latest failing call, so it is taken right after that call. Another
  // failure in between would replace it.
  EXPECT_EQ(TakeLastMessage(), "Identification is not started, use YMIdentifyStartEx() to initialize identification");
  EXPECT_EQ(YMIdentifyEnd(matcher), Y_E_INVALID_OPERATION);
  EXPECT_EQ(TakeLastMessage(), "Identification is not started");

  // A second start is refused and the running identification goes on.
  Ref details;
  Y_ASSERT_OK(YMIdentifyStartEx(matcher, probe.data(), probe.size(), details.out()));
  ASSERT_NE(details.get(), nullptr);
  HYMatchingDetails hOther = reinterpret_cast<HYMatchingDetails>(0x1);
  EXPECT_EQ(YMIdentifyStartEx(matcher, probe.data(), probe.size(), &hOther), Y_E_INVALID_OPERATION);
  EXPECT_EQ(TakeLastMessage(), "Identification is already started");
  EXPECT_TRUE(Identifying(matcher));
  Y_EXPECT_OK(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), details, &score));
  // The refused second start must not have touched the prepared probe: the score is still the one
  // of the first probe against this gallery.
  EXPECT_EQ(score, CoreScore(probe, gallery));
  // The details handle must be the one the start gave.
  EXPECT_EQ(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), nullptr, &score), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "Matching details handle is not the same as returned by the last call to YMIdentifyStartEx()");
  // Parameters cannot change or be copied in.
  Ref other = NewMatcher();
  YInt64 value = 10;
  // The same call with the same value is made again after the reset below, where it must succeed.
  // That shows the refusal here comes from the running identification and not from the arguments.
  EXPECT_EQ(YObjectSetPropertyValueW(matcher, u"MatchingThreshold", YInt64TypeOf, 0, &value, sizeof value, 1, Y_TRUE),
            Y_E_INVALID_OPERATION);
  EXPECT_EQ(TakeLastMessage(), "Cannot change property during identification");
  EXPECT_EQ(YObjectCopyFrom(matcher, other), Y_E_INVALID_OPERATION);
  EXPECT_EQ(TakeLastMessage(), "Cannot copy properties during identification");
  Y_EXPECT_OK(YMIdentifyEnd(matcher));
  EXPECT_FALSE(Identifying(matcher));
  // Ending drops the matcher's own note of the handle that the start gave. The test's holder still
  // has the details, and the next block uses that old handle as one that belongs to no running
  // identification.
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->lastMatchingDetails, nullptr);

  // Started without details, scored with a handle.
  Y_ASSERT_OK(YMIdentifyStartEx(matcher, probe.data(), probe.size(), nullptr));
  // This session was started without details, so a handle is refused even though it is a valid one
  // from the session before. The refusal does not end the session: the next call, with null,
  // scores normally.
  EXPECT_EQ(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), details, &score), Y_E_INVALID_ARGUMENT);
  Y_EXPECT_OK(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), nullptr, &score));
  // The reset ends it and the parameters can change again.
  Y_EXPECT_OK(YMResetParameters(matcher));
  EXPECT_FALSE(Identifying(matcher));
  Y_EXPECT_OK(
      YObjectSetPropertyValueW(matcher, u"MatchingThreshold", YInt64TypeOf, 0, &value, sizeof value, 1, Y_TRUE));

  // Disposal of an identifying matcher frees its probes (LeakSanitizer).
  {
    // The inner block ends while the identification is still running, so the holder's destructor
    // has to release the prepared probe along with the matcher.
    Ref disposed = NewMatcher();
    Y_ASSERT_OK(YMIdentifyStartEx(disposed, probe.data(), probe.size(), nullptr));
  }

  // A corrupt probe: not identifying, no details.
  Bytes corrupt = probe;
  // Cutting the record in half keeps its beginning intact and makes the data end too early. The
  // exact error is left open below, and just a negative result is required.
  corrupt.resize(corrupt.size() / 2);
  // The made-up non-null start value proves that the failing call itself writes null. Had the
  // handle started as null, a call that left it alone would pass as well.
  HYMatchingDetails hNone = reinterpret_cast<HYMatchingDetails>(0x1);
  EXPECT_LT(YMIdentifyStartEx(matcher, corrupt.data(), corrupt.size(), &hNone), 0);
  EXPECT_EQ(hNone, nullptr);
  EXPECT_FALSE(Identifying(matcher));
  // A corrupt gallery: verification fails and leaves the matcher free.
  hNone = reinterpret_cast<HYMatchingDetails>(0x1);
  // The probe is good here and the gallery is not, so the failure comes after the probe was
  // accepted. The matcher must undo that half-finished state, otherwise its next start would be
  // refused as already started.
  EXPECT_LT(YMVerifyEx(matcher, probe.data(), probe.size(), corrupt.data(), corrupt.size(), &hNone, &score), 0);
  EXPECT_EQ(hNone, nullptr);
  EXPECT_FALSE(Identifying(matcher));
  EXPECT_EQ(YMIdentifyStartEx(nullptr, probe.data(), probe.size(), nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "hMatcher is NULL");
}

// A record without minutiae has no array of them: identification and
// verification with it as the probe or the gallery, beside a record made
// from a minutiae file, score 0 in every kernel form (the neighbour packing
// forms no address from the missing array).
TEST(IdentifyTest, RecordsWithoutMinutiaeScoreZeroInEveryForm) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref empty;
  // The record gets dimensions and a resolution but no minutiae are added before it is saved,
  // which is the case the test is about.
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 288, 384, 500, 500, 0, empty.out()));
  const Bytes none = Save(empty), some = Finger(1, 1);
  // The cases hold references and not copies, so the two byte vectors have to outlive the table.
  // They are locals of the test, declared before it.
  struct Case {
    const char* what;
    const Bytes& probe;
    const Bytes& gallery;
  };
  const Case cases[] = {{"no minutiae against a minutiae file's", none, some},
                        {"a minutiae file's against no minutiae", some, none},
                        {"no minutiae against none", none, none}};
  for (bool simdDisabled : {false, true}) {
    // The switch takes no matcher, so it acts on the matching code as a whole. It is set before
    // the matcher is created, so that the probe's preparation and the scoring both run in the
    // chosen form.
    YFMatchSetSimdDisabled(simdDisabled ? Y_TRUE : Y_FALSE);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (simdDisabled ? ", scalar" : ", vector"));
      Ref matcher = NewMatcher(0);
      Y_ASSERT_OK(YMIdentifyStartEx(matcher, c.probe.data(), c.probe.size(), nullptr));
      // Starting at -1 means that the 0 expected below must really have been written by the
      // scoring.
      YInt32 score = -1;
      Y_EXPECT_OK(YMIdentifyNextEx(matcher, c.gallery.data(), c.gallery.size(), nullptr, &score));
      EXPECT_EQ(0, score);
      Y_EXPECT_OK(YMIdentifyEnd(matcher));
      EXPECT_EQ(0, Verify(matcher, c.probe, c.gallery));
    }
  }
  // The switch outlasts this test because it belongs to no object. Setting it back lets the tests
  // that run later in the same process use the vector form again.
  YFMatchSetSimdDisabled(Y_FALSE);
}

// A stored voice template of one voice record.
Bytes VoiceTemplate() {
  Ref voices;
  // The record is added and then left as it was created. That is enough here, since the test needs
  // a stored voice part to be present and not one that could be scored.
  Y_EXPECT_OK(YSTemplateCreate(0, voices.out()));
  HYObject hRecord = nullptr;
  Y_EXPECT_OK(YSTemplateAddNewRecord(voices, 0, &hRecord));
  YSizeType size = 0;
  Y_EXPECT_OK(YSTemplateGetSize(voices, 0, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YSTemplateSaveToMemory(voices, bytes.data(), bytes.size(), 0, &size));
  return bytes;
}

// The iris counterpart of the voice helper: one 8 by 8 record, left as created, stored with the
// same query-then-save steps.
Bytes IrisTemplate() {
  Ref irises;
  Y_EXPECT_OK(YETemplateCreate(0, irises.out()));
  HYObject hRecord = nullptr;
  Y_EXPECT_OK(YETemplateAddNewRecord(irises, 8, 8, 0, &hRecord));
  YSizeType size = 0;
  Y_EXPECT_OK(YETemplateGetSize(irises, 0, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YETemplateSaveToMemory(irises, bytes.data(), bytes.size(), 0, &size));
  return bytes;
}

// A gallery with an iris or a voice part beside its fingers, matched by a
// probe of fingers only: that part is not scored, the score is the fingers'.
void ExpectOnlyTheFingersScore(const Bytes& irises, const Bytes& voices) {
  Bytes fingers = ListOf(false, {Finger(1, 1)});
  auto data = [](const Bytes& b) { return b.empty() ? nullptr : b.data(); };
  YSizeType size = 0;
  Y_ASSERT_OK(YTemplateCalculateSize(fingers.size(), 0, irises.size(), 0, voices.size(), &size));
  // In spite of its name this buffer is the gallery. Verify below takes fingerProbe as the probe
  // and this template, with its extra iris or voice part, as the second side.
  Bytes probe(size);
  Y_ASSERT_OK(YTemplateWriteParts(fingers.data(), fingers.size(), nullptr, 0, data(irises), irises.size(), nullptr, 0,
                                  data(voices), voices.size(), probe.data(), probe.size(), &size));
  Ref matcher = NewMatcher();
  Bytes fingerProbe = Finger(1, 1);
  YInt32 score = Verify(matcher, fingerProbe, probe);
  // The matcher has the default threshold of 48, yet the expected value applies no cut. That works
  // because a record is matched against itself, which has to score 48 or more for the equality to
  // hold.
  EXPECT_EQ(score, std::max(0, CoreScore(fingerProbe, Finger(1, 1))));
}

TEST(IdentifyTest, AGalleryVoicePartIsNotScoredWithoutAVoiceProbe) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ExpectOnlyTheFingersScore(Bytes(), VoiceTemplate());
}

TEST(IdentifyTest, AGalleryIrisPartIsNotScoredWithoutAnIrisProbe) {
  Y_SKIP_WITHOUT_TEST_DATA();
  ExpectOnlyTheFingersScore(IrisTemplate(), Bytes());
}

// ---- Single records: the core's score in every shape ------------------------------------------

TEST(IdentifyTest, OneRecordScoresAsTheCoreInEveryShape) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // Two matchers differ in their threshold alone: the first shows the raw score, the second the
  // score after the default cut. The same pairs go through both.
  Ref matcher = NewMatcher(0);
  Ref plainMatcher = NewMatcher();
  for (YInt32 finger : {1, 4, 7}) {
    Bytes probe = Finger(finger, 1);
    // The same record is wrapped three ways: bare, in a finger list, and as the finger part of a
    // multi-modal template. One record in one modality leaves nothing to combine, so the wrapping
    // must not change the score.
    Bytes shapes[] = {probe, ListOf(false, {probe}), MultiOf(ListOf(false, {probe}), Bytes())};
    for (YInt32 g : {1, 2, 3}) {
      for (YInt32 impression : {2, 5}) {
        Bytes gallery = Finger(g, impression);
        YInt32 core = CoreScore(probe, gallery);
        SCOPED_TRACE(testing::Message() << finger << " vs " << g << "_" << impression << " core " << core);
        for (const Bytes& shape : shapes) {
          Ref details;
          EXPECT_EQ(Verify(matcher, shape, gallery, &details), core);
          YInt32 value = -1;
          Y_EXPECT_OK(YMatchingDetailsBaseGetScore(details, &value));
          EXPECT_EQ(value, core);
          Y_EXPECT_OK(YMatchingDetailsGetFingersScore(details, &value));
          EXPECT_EQ(value, core);
          EXPECT_EQ(ItemScore(details, 0), core);
          // The default threshold cuts below 48.
          EXPECT_EQ(Verify(plainMatcher, shape, gallery), core < 48 ? 0 : core);
        }
        // The buffer forms.
        Ref hProbe, hGallery, details;
        Y_ASSERT_OK(YBufferCreateFromPtr(probe.data(), probe.size(), Y_FALSE, hProbe.out()));
        Y_ASSERT_OK(YBufferCreateFromPtr(gallery.data(), gallery.size(), Y_FALSE, hGallery.out()));
        YInt32 score = -1;
        Y_EXPECT_OK(YMVerifyExFromBuffer(matcher, hProbe, hGallery, details.out(), &score));
        EXPECT_EQ(score, core);
        // The start stores a new handle in the same holder, over the one the verification gave.
        // The next call must be given this new handle, since a handle other than the start's is
        // refused.
        Y_ASSERT_OK(YMIdentifyStartExFromBuffer(matcher, hProbe, details.out()));
        Y_EXPECT_OK(YMIdentifyNextExFromBuffer(matcher, hGallery, details, &score));
        EXPECT_EQ(score, core);
        Y_EXPECT_OK(YMIdentifyEnd(matcher));
      }
    }
  }
}

TEST(IdentifyTest, ThresholdAtARealScore) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Bytes probe = Finger(2, 1), gallery = Finger(2, 3);
  YInt32 s = CoreScore(probe, gallery);
  ASSERT_GT(s, 0);
  // The boundary is taken from a measured score, so the test does not depend on a fixed number. A
  // threshold equal to the score keeps it and one point more turns it into 0. The assertion that s
  // is above 0 is needed because a score of 0 would look the same on both sides.
  Ref matcher = NewMatcher(s);
  EXPECT_EQ(Verify(matcher, probe, gallery), s);
  YMatcherOfUnchecked(matcher)->MatchingThreshold = s + 1;
  EXPECT_EQ(Verify(matcher, probe, gallery), 0);
}

// ---- Several records ---------------------------------------------------------------------------

TEST(IdentifyTest, TwoFingerRecordsNormalise) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref matcher = NewMatcher(0);
  Bytes probe = ListOf(false, {Finger(1, 1, yfpRightThumb), Finger(2, 1, yfpRightIndex)});
  // The third record has no known position, so it is compared with both probe records. The thumb
  // is not compared with the index finger, which leaves two candidates for each probe record.
  Bytes gallery = ListOf(false, {Finger(1, 2, yfpRightThumb), Finger(2, 2, yfpRightIndex), Finger(3, 2)});
  Ref details;
  YInt32 score = Verify(matcher, probe, gallery, &details);
  // Both item scores are copied out now, because the holder is filled again by a later
  // verification with other settings and a is still needed there.
  YInt32 a = ItemScore(details, 0), b = ItemScore(details, 1);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  // Integer arithmetic throughout, so the division cuts the fraction off. For 50 and 60: 110 ·
  // 1330 = 146300, plus 1000 is 147300, times 2 is 294600, divided by 4000 is 73.65, which gives
  // 73. A combined score is thus lower than the plain sum of 110.
  EXPECT_EQ(score, ((a + b) * 1330 + 1000) * 2 / 4000);
  // Each probe record's best is its own finger's impression or the Unknown
  // record, whichever scores higher.
  EXPECT_EQ(a, std::max(CoreScore(Finger(1, 1), Finger(1, 2)), CoreScore(Finger(1, 1), Finger(3, 2))));
  // Index 2 is the record's place in the whole gallery list; the skipped index finger at 1 is
  // still counted. On equal scores the earlier record wins, which is why the comparison is >= and
  // not >.
  EXPECT_EQ(MatchedIndex(details, 0), CoreScore(Finger(1, 1), Finger(1, 2)) >= CoreScore(Finger(1, 1), Finger(3, 2)) ? 0 : 2);
  // The formula by hand: two records scoring 50 and 60 give 73.
  EXPECT_EQ(((50 + 60) * 1330 + 1000) * 2 / 4000, 73);

  // One record: F(1) = 1000.
  Bytes single = ListOf(false, {Finger(1, 1)});
  // This probe has no known position, so it is compared with all three gallery records, and the
  // best of the three is the score. With a single probe record the normalisation leaves that best
  // unchanged.
  EXPECT_EQ(Verify(matcher, single, gallery), std::max({CoreScore(Finger(1, 1), Finger(1, 2)),
                                                         CoreScore(Finger(1, 1), Finger(2, 2)),
                                                         CoreScore(Finger(1, 1), Finger(3, 2))}));

  // MinMatchedCount 1: the first record's best below the threshold ends it with 0.
  YMatcherOfUnchecked(matcher)->fingers.MinMatchedCount = 1;
  // The limit is inclusive like the matching threshold. One point above the first item's score a
  // brings the whole finger score to 0, although the second item matched too; setting the limit to
  // exactly a brings back the earlier score.
  YMatcherOfUnchecked(matcher)->fingers.MinMatchedCountThreshold = a + 1;
  EXPECT_EQ(Verify(matcher, probe, gallery, &details), 0);
  YInt32 fingers = -1;
  Y_EXPECT_OK(YMatchingDetailsGetFingersScore(details, &fingers));
  EXPECT_EQ(fingers, 0);
  YMatcherOfUnchecked(matcher)->fingers.MinMatchedCountThreshold = a;
  EXPECT_EQ(Verify(matcher, probe, gallery), score);
}

// Both sides of the position rule are tested: two known positions must agree, while Unknown on
// either the probe's or the gallery's side permits the comparison.
TEST(IdentifyTest, FingerPositionsChooseTheComparedRecords) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref matcher = NewMatcher(0);
  Bytes probe = ListOf(false, {Finger(1, 1, yfpRightThumb)});
  // The same minutiae at LeftThumb are not compared, at Unknown they are.
  Bytes leftOnly = ListOf(false, {Finger(1, 2, yfpLeftThumb)});
  EXPECT_EQ(Verify(matcher, probe, leftOnly), 0);
  Ref details;
  Bytes both = ListOf(false, {Finger(1, 2, yfpLeftThumb), Finger(1, 3, yfpUnknown)});
  YInt32 core = CoreScore(Finger(1, 1), Finger(1, 3));
  EXPECT_EQ(Verify(matcher, probe, both, &details), core);
  // The skipped left thumb still takes up index 0, so the match is reported at 1. Matched indexes
  // refer to the gallery as stored, not to the records that were compared.
  EXPECT_EQ(MatchedIndex(details, 0), 1);
  EXPECT_EQ(Verify(matcher, ListOf(false, {Finger(1, 1)}), leftOnly), CoreScore(Finger(1, 1), Finger(1, 2)));
}

// One stored record scored against another without details, as the
// extractor's self-match does, gives the score identification reports and
// the consistency count its details hold for the main pair: under the
// parameter settings that change the score's path, at compared and
// uncompared positions, for fingers and palms, with pairs that score 0.
TEST(IdentifyTest, ScoringARecordWithoutDetailsGivesTheDetailsScoreAndCount) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref empty;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 288, 384, 500, 500, 0, empty.out()));
  // The mix yields both outcomes. The first three have no known position and are compared with the
  // others, the right and left thumbs are not compared with each other, and the record without
  // minutiae scores 0 against its partners.
  const std::vector<Bytes> fingers = {Finger(1, 1), Finger(1, 2), Finger(2, 1), Finger(1, 3, yfpRightThumb),
                                      Finger(1, 4, yfpLeftThumb), Save(empty)};
  const std::vector<Bytes> palms = {Palm(1, 1, yfpRightLowerPalm), Palm(1, 2, yfpRightFullPalm),
                                    Palm(3, 1, yfpRightUpperPalm)};
  // In the four settings -1 means that the matcher's own value is left alone. It cannot be written
  // as 0, because Y_FALSE and 0 are settings that the cases use.
  struct Case {
    const char* what;
    YBoolean normalize;
    YInt32 minMatchedCount;
    YInt32 minMatchedThreshold;
    YBoolean useSubRecord;
  };
  const Case cases[] = {
      {"defaults", -1, -1, -1, -1},
      {"scores not normalised", Y_FALSE, -1, -1, -1},
      {"normalised, no cut", Y_TRUE, 0, 0, -1},
      {"normalised, one matched record cut", Y_TRUE, 1, 1000000, -1},
      {"normalised, one matched record kept", Y_TRUE, 1, 1, -1},
      {"without the main set", -1, -1, -1, Y_FALSE},
  };
  YInt32 zeros = 0, scored = 0;
  for (bool isPalm : {false, true}) {
    const std::vector<Bytes>& records = isPalm ? palms : fingers;
    for (const Case& c : cases) {
      Ref matcher = NewMatcher(0);
      // This is a reference into the matcher, so a change made here reaches both roads: the
      // identification through the matcher, and the direct scoring that is handed the address of
      // the same block.
      YFMatchParams& block = isPalm ? YMatcherOfUnchecked(matcher)->palms : YMatcherOfUnchecked(matcher)->fingers;
      if (c.normalize != -1) block.Params.NormalizeScore = c.normalize;
      if (c.minMatchedCount != -1) block.MinMatchedCount = c.minMatchedCount;
      if (c.minMatchedThreshold != -1) block.MinMatchedCountThreshold = c.minMatchedThreshold;
      if (c.useSubRecord != -1) block.Params.UseSubRecord = c.useSubRecord;
      YFMatchData* pData = nullptr;
      // The working data is created after the settings were changed, since it is built from the
      // block's parameters. It serves every probe of the case, being prepared anew for each one,
      // and is freed once at the end of the case.
      Y_ASSERT_OK(YFMatchCreateData(isPalm ? Y_TRUE : Y_FALSE, &block.Params, &pData));
      for (size_t i = 0; i < records.size(); ++i) {
        const Bytes& probe = records[i];
        const YBoolean palm = isPalm ? Y_TRUE : Y_FALSE;
        Y_EXPECT_OK(YFMatchPrepareProbe(pData, palm, probe.data(), probe.size(), &block.Params, nullptr));
        Ref details;
        // The same probe is now held twice, prepared in pData and in the running identification,
        // so each gallery below is scored on both roads from the same starting point.
        Y_ASSERT_OK(YMIdentifyStartEx(matcher, probe.data(), probe.size(), details.out()));
        for (size_t j = 0; j < records.size(); ++j) {
          SCOPED_TRACE(testing::Message() << (isPalm ? "palms, " : "fingers, ") << c.what << ", " << i << " to " << j);
          const Bytes& gallery = records[j];
          YInt32 score = -2, expectedScore = -2, count = -2, expectedCount = -2;
          Y_EXPECT_OK(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), details, &score));
          Y_EXPECT_OK(isPalm ? YMatchingDetailsGetPalmsScore(details, &expectedScore)
                             : YMatchingDetailsGetFingersScore(details, &expectedScore));
          HYMatchingDetails hSub = nullptr;
          // The expected count comes from the main pair's sub-details and is read before the
          // direct scoring, which does not use the details at all.
          Y_EXPECT_OK(YFMatchingDetailsGetSubMatchingDetailsRaw(ItemOf(details, 0, isPalm), kYFSubRecordMain, &hSub));
          Y_EXPECT_OK(YFSubMatchingDetailsGetConsistencyCount(hSub, &expectedCount));
          Y_EXPECT_OK(YFMatchScoreRecord(&block, pData, gallery.data(), gallery.size(), &score, &count));
          // The variable first held the identification's score and was then overwritten by the
          // direct one. So this compares the direct score with the modality score that the details
          // report.
          EXPECT_EQ(score, expectedScore);
          EXPECT_EQ(count, expectedCount);
          if (expectedScore == 0) {
            ++zeros;
          } else {
            ++scored;
          }
        }
        Y_EXPECT_OK(YMIdentifyEnd(matcher));
      }
      Y_EXPECT_OK(YFMatchFreeData(pData));
    }
  }
  // Both paths of the count are taken.
  EXPECT_GT(zeros, 0);
  EXPECT_GT(scored, 0);
}

// The first argument selects the palm or the finger rule, and the two differ for position 0: as a
// palm it is not compared with 21, as a finger it is compared with 5.
TEST(IdentifyTest, PalmPositionTable) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // RightLowerPalm against RightFullPalm and RightThenar, not RightUpperPalm.
  EXPECT_TRUE(YFMatchArePositionsCompared(Y_TRUE, 25, 21));
  EXPECT_TRUE(YFMatchArePositionsCompared(Y_TRUE, 25, 32));
  EXPECT_FALSE(YFMatchArePositionsCompared(Y_TRUE, 25, 26));
  EXPECT_TRUE(YFMatchArePositionsCompared(Y_TRUE, 20, 36));
  EXPECT_TRUE(YFMatchArePositionsCompared(Y_TRUE, 40, 20));
  // Equal positions alone are not enough in the palm rule: 40 is compared with 20 in the line
  // above but not with itself.
  EXPECT_FALSE(YFMatchArePositionsCompared(Y_TRUE, 40, 40));
  EXPECT_FALSE(YFMatchArePositionsCompared(Y_TRUE, 21, 19));
  EXPECT_FALSE(YFMatchArePositionsCompared(Y_TRUE, 0, 21));
  EXPECT_TRUE(YFMatchArePositionsCompared(Y_FALSE, 0, 5));
  EXPECT_FALSE(YFMatchArePositionsCompared(Y_FALSE, 1, 6));

  Ref matcher = NewMatcher(0);
  Bytes probe = ListOf(true, {Palm(1, 1, yfpRightLowerPalm)});
  // One core score serves all compared positions below. The gallery palms have the same minutiae
  // and differ in position alone, and the position decides whether a pair is compared, not what it
  // scores.
  YInt32 core = CoreScore(Palm(1, 1, yfpRightLowerPalm), Palm(1, 2, yfpRightFullPalm), true);
  // With a core score of 0 the compared and the uncompared cases would expect the same result, and
  // the table would show nothing.
  ASSERT_GT(core, 0);
  struct Case {
    YFPosition position;
    bool compared;
  };
  for (Case c : {Case{yfpRightFullPalm, true}, Case{yfpRightThenar, true}, Case{yfpRightUpperPalm, false},
                 Case{yfpUnknownPalm, true}, Case{yfpLeftFullPalm, false}}) {
    SCOPED_TRACE(c.position);
    Ref details;
    EXPECT_EQ(Verify(matcher, probe, ListOf(true, {Palm(1, 2, c.position)}), &details), c.compared ? core : 0);
    YInt32 palms = -1, count = -1;
    Y_EXPECT_OK(YMatchingDetailsGetPalmsScore(details, &palms));
    Y_EXPECT_OK(YMatchingDetailsGetPalmCount(details, &count));
    EXPECT_EQ(palms, c.compared ? core : 0);
    // The details hold one item per probe palm, so the count is 1 even when the gallery record was
    // not compared and the score is 0.
    EXPECT_EQ(count, 1);
  }
  // A gallery position outside the palm positions, written into the stored
  // bytes (byte 11 of a version-3 record): the template reader refuses it
  // inside a palm template, and a bare record of it is no palm part.
  Bytes odd = Palm(1, 2, yfpRightFullPalm);
  odd[11] = 40;
  EXPECT_EQ(Verify(matcher, probe, odd), 0);
  Bytes oddList = ListOf(true, {Palm(1, 2, yfpRightFullPalm)});
  const char magic[] = "YFR";
  // The search finds the start of the one record inside the list, so offset 11 counted from there
  // is the same field as in the bare record above. The end pointer magic + 3 leaves out the
  // string's terminating zero, which need not follow the letters.
  auto at = std::search(oddList.begin(), oddList.end(), magic, magic + 3);
  ASSERT_NE(at, oddList.end());
  at[11] = 40;
  YInt32 score = -1;
  EXPECT_EQ(YMVerifyEx(matcher, probe.data(), probe.size(), oddList.data(), oddList.size(), nullptr, &score),
            Y_E_FILE_FORMAT);
}

// The number of modalities comes from the probe. The gallery has no palm, yet the palm counts in
// the fusion with a score of 0 and pulls the finger score down.
TEST(IdentifyTest, FingersAndPalmsFuseAgainstAFingerGallery) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref matcher = NewMatcher(0);
  Bytes fingers = ListOf(false, {Finger(3, 1)});
  Bytes probe = MultiOf(fingers, ListOf(true, {Palm(1, 1, yfpRightFullPalm)}));
  Bytes gallery = ListOf(false, {Finger(3, 4)});
  YInt32 fingerScore = CoreScore(Finger(3, 1), Finger(3, 4));
  Ref details;
  Y_ASSERT_OK(YMIdentifyStartEx(matcher, probe.data(), probe.size(), details.out()));
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->modalityCount, 2);
  YInt32 score = -1;
  Y_EXPECT_OK(YMIdentifyNextEx(matcher, gallery.data(), gallery.size(), details, &score));
  // Two modalities with a sum equal to the finger score. By the table in ScoreHelpersTest a finger
  // score of 48 would come out as 37.
  EXPECT_EQ(score, YMFuseScores(2, fingerScore));
  YBiometricType type = 0;
  Y_EXPECT_OK(YMatchingDetailsBaseGetBiometricType(details, &type));
  EXPECT_EQ(type, ybtFinger | ybtPalm);
  YInt32 palms = -1;
  Y_EXPECT_OK(YMatchingDetailsGetPalmsScore(details, &palms));
  EXPECT_EQ(palms, 0);
  Y_EXPECT_OK(YMIdentifyEnd(matcher));
  // A probe without faces or irises: the selecting fusion types have nothing
  // to select on and score every modality in their second pass.
  for (YMFusionType type : {ymftSelectByFaceThenFuse, ymftSelectByIrisThenFuse}) {
    YMatcherOfUnchecked(matcher)->FusionType = type;
    EXPECT_EQ(Verify(matcher, probe, gallery), YMFuseScores(2, fingerScore)) << type;
  }
  YMatcherOfUnchecked(matcher)->FusionType = ymftFuseAlways;
  // Without NormalizeScore the sum stands.
  YMatcherOfUnchecked(matcher)->NormalizeScore = Y_FALSE;
  EXPECT_EQ(Verify(matcher, probe, gallery), fingerScore);
}

// ---- The adapter's shapes -------------------------------------------------------------------

// A record of the synthetic set as the extractor makes it (product type
// 0x100, every set beside the main one, Light and LightInverted among them) or as the
// compact template holds it (0x200, no ridge counts, sub-record mask 0 or 1).
Bytes AdapterRecord(YInt32 finger, YInt32 impression, bool extractorShape, YFSubRecordTypes galleryMask = 0) {
  std::vector<YFMinutia> minutiae;
  EXPECT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(finger, impression), 384, &minutiae));
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 288, 384, 500, 500, 0, record.out()));
  // The value 31 has the five lowest bits set. The extractor shape uses it whatever galleryMask
  // says, so the last parameter matters for the compact shape alone. With mask 0 the loop below
  // fills the main set and nothing else.
  YFSubRecordTypes types = extractorShape ? 31 : galleryMask;
  YFRecordOfUnchecked(record)->subRecordTypes = types;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    if (k != 0 && (types & YFSubRecordTypeBit(k)) == 0) continue;
    HYFSubRecord hSet = YFRecordOfUnchecked(record)->subRecords[k];
    for (YFMinutia m : minutiae) {
      // The cast keeps the angle within 8 bits, so the sum wraps: 200 + 128 = 328 becomes 72.
      // Adding 128 once more would give the first angle back, which makes it half a turn.
      if (k == kYFSubRecordInverted || k == kYFSubRecordLightInverted) m.Angle = static_cast<YUInt8>(m.Angle + 128);
      Y_EXPECT_OK(YFSubRecordAddMinutia(hSet, &m));
    }
  }
  Y_EXPECT_OK(YFRecordSetCbeffProductType(record, extractorShape ? 0x100 : 0x200));
  if (!extractorShape) {
    Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, yfrctNone));
  }
  return Save(record);
}

TEST(IdentifyTest, AdapterShapesTakeTheLightPath) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref matcher;
  Y_ASSERT_OK(YMCreate(matcher.out()));
  YMatcherOfUnchecked(matcher)->MatchingThreshold = 0;
  for (YFSubRecordTypes mask : {YFSubRecordTypes{0}, YFSubRecordTypes{yfsrtInverted}}) {
    SCOPED_TRACE(mask);
    // The start values are chosen for a minimum and a maximum. Since impostorMax begins at 0, the
    // final check also demands that the lowest genuine score is above 0.
    YInt32 genuineMin = INT32_MAX, impostorMax = 0;
    for (YInt32 finger = 1; finger <= 4; ++finger) {
      Bytes probe = AdapterRecord(finger, 1, true);
      Ref hProbe;
      Y_ASSERT_OK(YBufferCreateFromPtr(probe.data(), probe.size(), Y_FALSE, hProbe.out()));
      Ref details;
      Y_ASSERT_OK(YMIdentifyStartExFromBuffer(matcher, hProbe, details.out()));
      // For each mask the loops give 4 genuine pairs and 12 impostor pairs. The final check is
      // strict: the weakest genuine score must beat the strongest impostor score.
      for (YInt32 g = 1; g <= 4; ++g) {
        Bytes gallery = AdapterRecord(g, 2, false, mask);
        Ref hGallery;
        Y_ASSERT_OK(YBufferCreateFromPtr(gallery.data(), gallery.size(), Y_FALSE, hGallery.out()));
        YInt32 score = -1;
        Y_ASSERT_OK(YMIdentifyNextExFromBuffer(matcher, hGallery, details, &score));
        // Case B: the probe's Light set against the gallery's main set.
        HYMatchingDetails hItem = nullptr;
        Y_ASSERT_OK(YMatchingDetailsGetFingerRaw(details, 0, &hItem));
        HYMatchingDetails hLight = YFMatchingDetailsOfUnchecked(hItem)->subDetails[kYFSubRecordLight];
        EXPECT_GE(YFSubMatchingDetailsOfUnchecked(hLight)->base.score, 0);
        if (g == finger) {
          genuineMin = std::min(genuineMin, score);
        } else {
          impostorMax = std::max(impostorMax, score);
        }
      }
      Y_ASSERT_OK(YMIdentifyEnd(matcher));
    }
    EXPECT_GT(genuineMin, impostorMax);
  }
}

}  // namespace

namespace {

// Every ordered pair of the synthetic set: one identification per probe
// with MatchingThreshold 0 gives the core's record score; with the default
// threshold every score below 48 is 0 and every other unchanged.
TEST(IdentifySyntheticSetTest, EveryScoreEqualsTheCore) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<Bytes> records;
  for (YInt32 finger = 1; finger <= 10; ++finger) {
    for (YInt32 impression = 1; impression <= 8; ++impression) records.push_back(XytRecord(SyntheticXyt(finger, impression)));
  }
  // Two matchers are needed because both identifications of a probe run at the same time, and one
  // matcher refuses a second start.
  Ref open = NewMatcher(0), cut = NewMatcher();
  YInt32 differ = 0, cutDiffer = 0, pairs = 0;
  for (const Bytes& probe : records) {
    // The comparer is built once per probe and used for the 80 galleries, in step with the single
    // start of each matcher. This also tests that scoring one gallery leaves nothing behind that
    // changes the next.
    Comparer comparer(DefaultParams(), probe);
    Ref openDetails;
    Y_ASSERT_OK(YMIdentifyStartEx(open, probe.data(), probe.size(), openDetails.out()));
    Y_ASSERT_OK(YMIdentifyStartEx(cut, probe.data(), probe.size(), nullptr));
    for (const Bytes& gallery : records) {
      YInt32 core = comparer.Score(gallery, false), score = -1, cutScore = -1;
      Y_ASSERT_OK(YMIdentifyNextEx(open, gallery.data(), gallery.size(), openDetails, &score));
      Y_ASSERT_OK(YMIdentifyNextEx(cut, gallery.data(), gallery.size(), nullptr, &cutScore));
      // The comparison adds 0 or 1. Differences are counted and checked once at the end, so a
      // general fault gives one number instead of thousands of messages.
      differ += score != core;
      cutDiffer += cutScore != (core < 48 ? 0 : core);
      ++pairs;
    }
    Y_ASSERT_OK(YMIdentifyEnd(open));
    Y_ASSERT_OK(YMIdentifyEnd(cut));
  }
  // 10 fingers with 8 impressions are 80 records, and 80 · 80 is 6400, a record against itself
  // included.
  EXPECT_EQ(pairs, 6400);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(cutDiffer, 0);
}

}  // namespace

// ---- Details of real verifications: stored form and plain structures ------------------------------

namespace {

// The details of a genuine verification: two finger records, or one palm.
Ref RealDetails(bool palm) {
  Ref matcher = NewMatcher(0);
  Ref details;
  if (palm) {
    Verify(matcher, ListOf(true, {Palm(1, 1, yfpRightFullPalm)}), ListOf(true, {Palm(1, 2, yfpRightFullPalm)}), &details);
  } else {
    // The gallery lists the fingers in the opposite order from the probe, so a matched index that
    // was mixed up with the item's own index would show.
    Verify(matcher, ListOf(false, {Finger(1, 1), Finger(2, 1)}), ListOf(false, {Finger(2, 3), Finger(1, 2)}), &details);
  }
  // The matcher is released when this function returns, while the details go on to the caller, so
  // they have to stand on their own without it.
  return Ref(details.release());
}

Bytes Stored(HYObject hDetails) {
  void* pBlock = nullptr;
  YSizeType size = 0;
  Y_EXPECT_OK(YMatchingDetailsSaveToAllocatedMemory(hDetails, 0, &pBlock, &size));
  // The block is copied into a vector and then given back through the library's own release
  // function, since the library allocated it.
  Bytes bytes(static_cast<YUInt8*>(pBlock), static_cast<YUInt8*>(pBlock) + size);
  YMemoryFree(pBlock);
  return bytes;
}

// The main sub-details of item index as the plain item shows them.
struct MainView {
  // The brace initialisers in both MainOf functions fill the fields by place, so the order here
  // must not change without changing them. All fields are of one type, and a swap would compile.
  YInt32 score, centerX, centerY, rotation, translationX, translationY;
  std::vector<std::pair<YInt32, YInt32>> pairs;
  bool operator==(const MainView&) const = default;
};
// A missing item gives a view of zeros without pairs. Two such views are equal, so tests that
// compare views also check that the score is above 0 or that a pair exists.
MainView MainOf(HYObject hDetails, YInt32 index, bool palm) {
  HYMatchingDetails hItem = ItemOf(hDetails, index, palm);
  MainView v{};
  if (hItem == nullptr) return v;
  const YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(YFMatchingDetailsOfUnchecked(hItem)->subDetails[0]);
  v = {p->base.score, p->centerX, p->centerY, p->rotation, p->translationX, p->translationY, {}};
  for (YInt32 i = 0; i < p->matchedCount; ++i) v.pairs.emplace_back(p->matedMinutiae[i].Index1, p->matedMinutiae[i].Index2);
  return v;
}
MainView MainOf(const YFMatchDetails& item) {
  MainView v{item.Score, item.CenterX, item.CenterY, item.Rotation, item.TranslationX, item.TranslationY, {}};
  for (YInt32 i = 0; i < item.MatchedCount; ++i) {
    v.pairs.emplace_back(item.MatedMinutiae[i].Index1, item.MatedMinutiae[i].Index2);
  }
  return v;
}

TEST(IdentifyDetailsTest, RealDetailsRoundTrip) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (bool palm : {false, true}) {
    SCOPED_TRACE(palm ? "palm" : "fingers");
    Ref details = RealDetails(palm);
    Bytes bytes = Stored(details);
    ASSERT_GT(bytes.size(), 9u);
    MainView main = MainOf(details, 0, palm);
    EXPECT_GT(main.score, 0);
    EXPECT_FALSE(main.pairs.empty());
    // The extra byte shows that the reader finds the end of the details by itself: it has to
    // report the length without the tail and must not take the tail for an error.
    Bytes withTail = bytes;
    withTail.push_back(0xAB);
    Ref read;
    YSizeType consumed = 0;
    Y_ASSERT_OK(YMatchingDetailsCreateFromMemory(withTail.data(), withTail.size(), 0, &consumed, read.out()));
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(Stored(read), bytes);
    EXPECT_EQ(MainOf(read, 0, palm), main);
    // The two start values differ, so the equality below cannot come from two calls that both left
    // their result unwritten.
    YInt32 a = -1, b = -2;
    Y_EXPECT_OK(YMatchingDetailsBaseGetScore(details, &a));
    Y_EXPECT_OK(YMatchingDetailsBaseGetScore(read, &b));
    EXPECT_EQ(a, b);
  }
}

TEST(IdentifyDetailsTest, TruncationsAndFlipsOfRealDetails) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (bool palm : {false, true}) {
    SCOPED_TRACE(palm ? "palm" : "fingers");
    Bytes bytes = Stored(RealDetails(palm));
    // Each shorter length is tried, from 0 to one byte less than the whole. The error has to be
    // the end of the stream and not a format error, because the bytes that are there are valid.
    // The assertion stops at the first length that fails, since the later ones would add little.
    for (YSizeType n = 0; n < bytes.size(); ++n) {
      HYMatchingDetails hRead = reinterpret_cast<HYMatchingDetails>(0x1);
      YSizeType consumed = 0;
      ASSERT_EQ(YMatchingDetailsCreateFromMemory(bytes.data(), n, 0, &consumed, &hRead), Y_E_END_OF_STREAM) << n;
      EXPECT_EQ(hRead, nullptr);
      EXPECT_LE(consumed, n);
    }
    // Random flips: whatever reads back disposes and clears.
    YUInt32 state = 12345;
    // The fixed seed makes the flips the same in every run, so a failure can be repeated. Round r
    // flips 1 + r % 3 bits, thus round 4 flips two. The byte is chosen from the state's bits 8 and
    // up and the bit within it from bits 4 to 6, and the unsigned arithmetic wraps by definition.
    for (YInt32 round = 0; round < 1500; ++round) {
      Bytes flipped = bytes;
      for (YInt32 k = 0; k < 1 + round % 3; ++k) {
        state = state * 1103515245u + 12345u;
        flipped[(state >> 8) % flipped.size()] ^= static_cast<YUInt8>(1u << ((state >> 4) & 7));
      }
      Ref read;
      YResult result = YMatchingDetailsCreateFromMemory(flipped.data(), flipped.size(), 0, nullptr, read.out());
      // A flip may land in a plain value and leave the structure readable, so success is allowed.
      // Such details must still clear here and be released by the holder without trouble.
      if (Y_SUCCEEDED(result)) {
        Y_EXPECT_OK(YMatchingDetailsBaseClear(read));
      } else {
        EXPECT_TRUE(result == Y_E_END_OF_STREAM || result == Y_E_FILE_FORMAT) << result;
        EXPECT_EQ(read.get(), nullptr);
      }
    }
  }
}

TEST(MatchDetailsPlainTest, StructuresHoldTheDetailsAndRefillInPlace) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref matcher = NewMatcher(0);
  Bytes probe = MultiOf(ListOf(false, {Finger(1, 1), Finger(2, 1)}), ListOf(true, {Palm(3, 1, yfpRightFullPalm)}));
  Bytes gallery1 = MultiOf(ListOf(false, {Finger(1, 2), Finger(2, 2)}), ListOf(true, {Palm(3, 2, yfpRightFullPalm)}));
  Bytes gallery2 = MultiOf(ListOf(false, {Finger(2, 3), Finger(1, 4)}), ListOf(true, {Palm(3, 3, yfpRightFullPalm)}));
  YMatchDetails* pDetails = nullptr;
  Y_ASSERT_OK(YMIdentifyStart(matcher, probe.data(), probe.size(), &pDetails));
  ASSERT_NE(pDetails, nullptr);
  ASSERT_NE(pDetails->Fingers, nullptr);
  ASSERT_NE(pDetails->Palms, nullptr);
  EXPECT_EQ(pDetails->Faces, nullptr);
  EXPECT_EQ(pDetails->Irises, nullptr);
  // The counts follow the probe, with one item per probe record, and are in place before any
  // gallery has been scored. The parts that the probe lacks stay null.
  EXPECT_EQ(pDetails->Fingers->Count, 2);
  EXPECT_EQ(pDetails->Palms->Count, 1);
  YInt32 score = -1;
  Y_ASSERT_OK(YMIdentifyNext(matcher, gallery1.data(), gallery1.size(), pDetails, &score));
  // The handle is read once and the lambda keeps using it, also after the second scoring, because
  // the plain structure stays bound to the same details object.
  HYObject h = pDetails->hMatchingDetails;
  auto check = [&](YInt32 expectedScore) {
    EXPECT_EQ(pDetails->Score, expectedScore);
    YInt32 value = -1;
    Y_EXPECT_OK(YMatchingDetailsGetFingersScore(h, &value));
    EXPECT_EQ(pDetails->Fingers->Score, value);
    Y_EXPECT_OK(YMatchingDetailsGetPalmsScore(h, &value));
    EXPECT_EQ(pDetails->Palms->Score, value);
    EXPECT_NE(pDetails->Palms->IsPalm, 0);
    EXPECT_EQ(pDetails->Fingers->IsPalm, 0);
    for (YInt32 i = 0; i < 2; ++i) {
      const YFMatchDetailsListItem& item = pDetails->Fingers->Items[i];
      EXPECT_EQ(item.Score, ItemScore(h, i));
      EXPECT_EQ(item.MatchedIndex, MatchedIndex(h, i));
      // A failed assertion leaves the lambda and not the test, so the test would go on after it.
      ASSERT_NE(item.Details, nullptr);
      EXPECT_EQ(MainOf(*item.Details), MainOf(h, i, false));
      EXPECT_EQ(item.Details->Index, i);
    }
    EXPECT_EQ(MainOf(*pDetails->Palms->Items[0].Details), MainOf(h, 0, true));
    EXPECT_EQ(pDetails->Palms->Items[0].Details->IsPalm, 1);
  };
  check(score);
  EXPECT_GT(pDetails->Fingers->Items[0].Details->MatchedCount, 0);
  // The next scoring refills every structure in place.
  YFMatchDetailsListItem* pItems = pDetails->Fingers->Items;
  YFMatchDetails* pItem0 = pItems[0].Details;
  YFMatedMinutia* pPairs0 = pItem0->MatedMinutiae;
  YInt32 capacity0 = pItem0->MatedMinutiaeCapacity;
  Y_ASSERT_OK(YMIdentifyNext(matcher, gallery2.data(), gallery2.size(), pDetails, &score));
  check(score);
  EXPECT_EQ(pDetails->Fingers->Items, pItems);
  EXPECT_EQ(pItems[0].Details, pItem0);
  // The array of pairs may move when it has to grow. With a capacity of 20, a new count of 15 must
  // leave the pointer as it was, while 25 may bring a new array.
  if (pItem0->MatchedCount <= capacity0) {
    EXPECT_EQ(pItem0->MatedMinutiae, pPairs0);
  }
  // The end of the identification does not free the plain structure. It belongs to the caller, is
  // read many more times below, and is released by YMatchDetailsFree.
  Y_ASSERT_OK(YMIdentifyEnd(matcher));

  // The fingers list saved as its part and read back.
  Ref buffer;
  // The list that goes through the buffer is the palms', so the flag that tells palms from fingers
  // has to survive the trip as well as the scores.
  Y_ASSERT_OK(YFMatchDetailsListSaveToBuffer(pDetails->Palms, buffer.out()));
  YFMatchDetailsList* pList = nullptr;
  Y_ASSERT_OK(YFMatchDetailsListCreateFromBuffer(buffer, &pList));
  EXPECT_NE(pList->IsPalm, 0);
  EXPECT_EQ(pList->Score, pDetails->Palms->Score);
  EXPECT_EQ(pList->Count, 1);
  EXPECT_EQ(pList->Items[0].Score, pDetails->Palms->Items[0].Score);
  EXPECT_EQ(MainOf(*pList->Items[0].Details), MainOf(*pDetails->Palms->Items[0].Details));
  Y_EXPECT_OK(YFMatchDetailsListFree(pList));

  // A palm item's body read back: a palm item of details with PalmCount 1.
  void* pBody = nullptr;
  YSizeType bodySize = 0;
  Y_ASSERT_OK(YFMatchDetailsSaveToAllocatedMemory(pDetails->Palms->Items[0].Details, &pBody, &bodySize));
  YFMatchDetails* pPalmItem = nullptr;
  Y_ASSERT_OK(YFMatchDetailsCreateFromMemory(pBody, bodySize, &pPalmItem));
  // The stored block is released before the item is examined, so the item that was read must hold
  // its own copy of the values.
  YMemoryFree(pBody);
  EXPECT_EQ(pPalmItem->IsPalm, 1);
  EXPECT_EQ(pPalmItem->Index, 0);
  YInt32 count = -1;
  Y_EXPECT_OK(YMatchingDetailsGetPalmCount(pPalmItem->hMatchingDetails, &count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(MainOf(*pPalmItem), MainOf(*pDetails->Palms->Items[0].Details));
  Y_EXPECT_OK(YFMatchDetailsFree(pPalmItem));

  // The whole structure read back from its stored form.
  void* pWhole = nullptr;
  YSizeType wholeSize = 0;
  Y_ASSERT_OK(YMatchDetailsSaveToAllocatedMemory(pDetails, &pWhole, &wholeSize));
  YMatchDetails* pRead = nullptr;
  Y_ASSERT_OK(YMatchDetailsCreateFromMemory(pWhole, wholeSize, &pRead));
  YMemoryFree(pWhole);
  EXPECT_EQ(pRead->Score, pDetails->Score);
  EXPECT_EQ(MainOf(*pRead->Fingers->Items[1].Details), MainOf(*pDetails->Fingers->Items[1].Details));
  Y_EXPECT_OK(YMatchDetailsFree(pRead));

  // Reset clears the details and shows the cleared values.
  Y_EXPECT_OK(YMatchDetailsReset(pDetails));
  EXPECT_EQ(pDetails->Score, 0);
  EXPECT_EQ(pDetails->Fingers->Score, 0);
  Y_EXPECT_OK(YMatchDetailsFree(pDetails));

  // YMVerify hands out a structure on its details.
  YMatchDetails* pVerified = nullptr;
  // One call does the start, the scoring and the end. Afterwards the matcher is free again, and
  // the structure belongs to the caller, who releases it.
  Y_ASSERT_OK(YMVerify(matcher, probe.data(), probe.size(), gallery1.data(), gallery1.size(), &pVerified, &score));
  EXPECT_EQ(pVerified->Score, score);
  EXPECT_FALSE(Identifying(matcher));
  Y_EXPECT_OK(YMatchDetailsFree(pVerified));
}

TEST(MatchDetailsPlainTest, FreeAndResetKeepTheLastError) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // This plants a known error as the last one. A release often runs while a caller is dealing with
  // a failure, so Free and Reset must neither clear nor replace the error that the caller still
  // wants to read.
  auto mark = [] { YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"the caller's error", u"x", 0, nullptr, 0); };
  mark();
  Y_EXPECT_OK(YMatchDetailsFree(nullptr));
  Y_EXPECT_OK(YFMatchDetailsFree(nullptr));
  EXPECT_EQ(TakeLastMessage(), "the caller's error");
  Ref details = RealDetails(false);
  YMatchDetails* p = nullptr;
  ASSERT_EQ(2, YObjectRef(details));  // the holder's and the one the details take
  Y_ASSERT_OK(YMatchDetailsCreate(details, &p));
  mark();
  Y_EXPECT_OK(YMatchDetailsReset(p));
  Y_EXPECT_OK(YMatchDetailsFree(p));
  EXPECT_EQ(TakeLastMessage(), "the caller's error");
  Y_EXPECT_OK(YMatchDetailsFree(nullptr));
  // The planted message was taken by the check before, so none is left. The release of a null
  // pointer must not set one of its own.
  EXPECT_EQ(TakeLastMessage(), "");
}

TEST(MatchDetailsPlainTest, IrisBodyAndFailedCreate) {
  // Details with one iris item of score 77: the item's body is 5 bytes.
  Ref details;
  Y_ASSERT_OK(YMatchingDetailsCreate(details.out()));
  HYMatchingDetails* arItems = nullptr;
  // The array comes from the library's allocator because the details take it over when it is
  // installed; this test does not free it.
  Y_ASSERT_OK(YMemoryAllocateZeroedArray(sizeof(HYMatchingDetails), 1, reinterpret_cast<void**>(&arItems)));
  Y_ASSERT_OK(YEMatchingDetailsCreate(&arItems[0]));
  YMatchingDetailsBaseOfUnchecked(arItems[0])->score = 77;
  Y_ASSERT_OK(YMatchingDetailsInstallItems(details, ybtIris, arItems, 1));
  YEMatchDetails* pIris = nullptr;
  Y_ASSERT_OK(YEMatchDetailsCreate(details, 0, &pIris));
  EXPECT_EQ(pIris->Score, 77);
  Ref buffer;
  Y_ASSERT_OK(YEMatchDetailsSaveToBuffer(pIris, buffer.out()));
  void* pBytes = nullptr;
  YSizeType size = 0;
  Y_ASSERT_OK(YBufferGetPtr(buffer, &pBytes));
  Y_ASSERT_OK(YBufferGetSize(buffer, &size));
  ASSERT_EQ(size, 5u);
  const YUInt8* b = static_cast<const YUInt8*>(pBytes);
  // The last four bytes are the score as a 32-bit number with its lowest byte first: 77, 0, 0, 0.
  EXPECT_EQ(Bytes(b, b + 5), (Bytes{1, 77, 0, 0, 0}));
  YEMatchDetails* pBack = nullptr;
  Y_ASSERT_OK(YEMatchDetailsCreateFromBuffer(buffer, &pBack));
  EXPECT_EQ(pBack->Score, 77);
  EXPECT_EQ(pBack->Index, 0);
  Y_EXPECT_OK(YEMatchDetailsFree(pBack));
  Y_EXPECT_OK(YEMatchDetailsFree(pIris));

  // A finger item missing from its array: Create fails and the caller keeps
  // its reference (the details stay usable and are released once below).
  Ref broken;
  Y_ASSERT_OK(YMatchingDetailsCreate(broken.out()));
  HYMatchingDetails* arEmpty = nullptr;
  // The zeroed array has one slot that stays null, so the details claim one finger item that is
  // not there.
  Y_ASSERT_OK(YMemoryAllocateZeroedArray(sizeof(HYMatchingDetails), 1, reinterpret_cast<void**>(&arEmpty)));
  Y_ASSERT_OK(YMatchingDetailsInstallItems(broken, ybtFinger, arEmpty, 1));
  YMatchDetails* pFailed = reinterpret_cast<YMatchDetails*>(0x1);
  EXPECT_EQ(YMatchDetailsCreate(broken, &pFailed), Y_E_NULL_OBJECT_REFERENCE);
  EXPECT_EQ(pFailed, nullptr);
  // The array installed above is still the one the details use, so an item written into this slot
  // repairs them. The clear that follows then works on complete details, which shows that the
  // failed create did not release them.
  Y_ASSERT_OK(YFMatchingDetailsCreate(Y_FALSE, -1, -1, -1, -1, -1, -1, &arEmpty[0]));
  Y_EXPECT_OK(YMatchingDetailsBaseClear(broken));
}

}  // namespace

namespace {

// Records without minutiae are enough here, so this test needs no data files. The finger block
// keeps its defaults and the palm block is switched to four neighbours, so the two results must
// differ; a preparation that used one block for both would be noticed.
TEST(IdentifyTest, PrepareTemplateSetsTheBlocksRidgeCountsType) {
  Ref matcher = NewMatcher();
  YMatcherOfUnchecked(matcher)->palms.Params.UseFourNeighbors = Y_TRUE;
  Ref multi;
  Y_ASSERT_OK(YTemplateCreate(0, multi.out()));
  HYObject hFingers = nullptr, hPalms = nullptr, hFaces = nullptr;
  Y_ASSERT_OK(YTemplateAddFingers(multi, 0, &hFingers));
  Y_ASSERT_OK(YTemplateAddPalms(multi, 0, &hPalms));
  Y_ASSERT_OK(YTemplateAddFaces(multi, 0, &hFaces));
  HYObject hRecord = nullptr;
  // The face record has no ridge counts to set. It is there so that the preparation has to pass
  // over a modality that is neither fingers nor palms.
  Y_ASSERT_OK(YLTemplateAddNewRecord(hFaces, 0, &hRecord));
  HYObject arFingers[2] = {}, hPalm = nullptr;
  for (HYObject& h : arFingers) Y_ASSERT_OK(YFTemplateAddNewRecord(hFingers, 288, 384, 500, 500, 0, &h));
  Y_ASSERT_OK(YFTemplateAddNewRecord(hPalms, 2048, 2048, 500, 500, 0, &hPalm));
  // The records are first set to no ridge counts, so the types found after the preparation must
  // have been written by it.
  for (HYObject h : {arFingers[0], arFingers[1], hPalm}) Y_ASSERT_OK(YFRecordSetRidgeCountsType(h, yfrctNone));
  Y_ASSERT_OK(YMPrepareTemplate(matcher, multi));
  YFRidgeCountsType type = yfrctNone;
  for (HYObject h : arFingers) {
    Y_ASSERT_OK(YFRecordGetRidgeCountsType(h, &type));
    EXPECT_EQ(type, yfrctEightNeighborsWithIndexes);
  }
  Y_ASSERT_OK(YFRecordGetRidgeCountsType(hPalm, &type));
  EXPECT_EQ(type, yfrctFourNeighborsWithIndexes);
  EXPECT_EQ(YMPrepareTemplate(nullptr, multi), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "hMatcher is NULL");
}

}  // namespace
