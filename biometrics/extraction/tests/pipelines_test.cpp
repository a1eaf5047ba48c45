// The full and light pipelines and the minutia stage on real windows: the
// sets they fill (counts, coordinates inside the limits, neighbour tables
// that belong to the minutiae), the type exchange of a set with its
// inverted twin, ridge-counts type None, the filter switched by the
// extracted type, records without G images, the skipped second
// binarization, update mode, NULL refusals and allocation failures.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "biometrics/extraction/tests/skeleton_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using yextest::Ref;
using yextest::Rows;
using yextest::SetView;

// The extractor stays in the caller's Ref and the returned pointer only looks into it, so the Ref
// has to outlive every use of the pointer and of the parameter blocks read through it.
YFExtractor_* Defaults(Ref* pExtractor) {
  Y_EXPECT_OK(YfeCreate(pExtractor->out()));
  return YFExtractorOfUnchecked(pExtractor->get());
}

// A finger record of the window's size at 500 ppi with the given sets,
// ridge-counts type and minutia format.
HYObject MakeRecord(YInt32 w, YInt32 h, YFSubRecordTypes types, YFRidgeCountsType ridgeCounts,
                    YFMinutiaFormat format) {
  HYObject hRecord = nullptr;
  // A gtest fatal assertion needs a function returning void, so this is an expectation followed by
  // an explicit return. Without that return a failed creation would be dereferenced two lines on.
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 500, 500, 0, &hRecord));
  if (hRecord == nullptr) return nullptr;
  YFRecordOfUnchecked(hRecord)->subRecordTypes = types;
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(hRecord, ridgeCounts));
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(hRecord, format));
  return hRecord;
}

// Works for sets the record does not keep as well: the light test asks a record of type
// yfsrtInverted for its not-filtered set and expects it empty. The view points into the record, so
// the record must still be held while the view is used.
SetView Set(HYObject hRecord, YInt32 k) {
  HYFSubRecord hSet = nullptr;
  Y_EXPECT_OK(YFRecordGetSubRecordRaw(hRecord, k, &hSet));
  return SetView(hSet);
}

// A file that does not load gives a 1 x 1 image instead of an empty optional, so callers never
// dereference nothing. Tests that cut a fixed window out of the result must therefore check its
// size first.
Rows Image(size_t synthetic) {
  std::optional<Rows> image = yextest::LoadGrayBmp(yextest::SyntheticImagePaths()[synthetic]);
  return image ? std::move(*image) : Rows(1, 1);
}

// The image at half size, as the light pass sees it.
Rows Half(const Rows& image) {
  // The synthetic fingerprints are 288 x 384, so this gives 144 x 192 and the resampler sees an
  // exact 2:1 ratio on both axes. An odd size would round down here and no longer be an exact
  // halving.
  const YInt32 w = image.width() / 2, h = image.height() / 2;
  std::vector<YUInt8> pixels = image.Pixels();
  Rows out(w, h);
  Y_EXPECT_OK(YFExtractResample(0, 0, image.width(), image.height(), image.width(), pixels.data(), w, h,
                                    out.get()));
  return out;
}

// The window (x, y, w, h) of an image.
Rows Crop(const Rows& image, YInt32 x, YInt32 y, YInt32 w, YInt32 h) {
  // The generator passes column then row, while the image is indexed row first, hence the swapped
  // order. Nothing checks the bounds: x + w and y + h must not exceed the source's width and
  // height.
  return Rows::Generate(w, h, [&](YInt32 i, YInt32 j) { return image[y + j][x + i]; });
}

// The knobs shared by both pipelines, so that a test can build one set of options and pick the
// full or the light run with a flag. The defaults ask for at most 60 minutiae, singular points on,
// no update and no type exchange.
struct Options {
  YInt32 maxMinutiaCount = 60;
  YInt32 maxX = 0, maxY = 0;  // 0: the window's last column and row
  YBoolean skeletonReturned = Y_FALSE;
  YBoolean update = Y_FALSE;
  YBoolean extractSingularPoints = Y_TRUE;
  YFMinutiaType type = yfmtUnknown;
  YInt32 maxCores = 2, maxDeltas = 2, maxDoubleCores = 1;
};

// The image is both input and output: after the call it holds the binary image or the skeleton, so
// a caller who needs the grey pixels again must pass a copy. A limit of 0 is replaced by the last
// column or row, for example 287 and 383 on a 288 x 384 window, so a literal limit of 0 can only
// be had on a window one pixel wide or high.
YResult RunFull(Rows* pImage, HYFRecord hRecord, YFExtractParams* pParams, const Options& run) {
  const YInt32 w = pImage->width(), h = pImage->height();
  return YFExtractFull(w, h, pImage->get(), run.skeletonReturned, hRecord, run.update, run.extractSingularPoints,
                       run.maxMinutiaCount, run.maxCores, run.maxDeltas, run.maxDoubleCores, pParams, run.maxX == 0 ? w - 1 : run.maxX,
                       run.maxY == 0 ? h - 1 : run.maxY, run.type);
}

// Takes the same options as the full run but expects an image already at the light pass's scale;
// it does no halving itself. The image is overwritten here too.
YResult RunLight(Rows* pImage, HYFRecord hRecord, const YFExtractLightParams* pParams, const Options& run) {
  const YInt32 w = pImage->width(), h = pImage->height();
  return YFExtractLight(w, h, pImage->get(), run.skeletonReturned, hRecord, run.update, run.extractSingularPoints,
                        run.maxMinutiaCount, run.maxCores, run.maxDeltas, run.maxDoubleCores, pParams, run.maxX == 0 ? w - 1 : run.maxX,
                        run.maxY == 0 ? h - 1 : run.maxY, run.type);
}

// The neighbour table the minutiae of a set give, built afresh in a record
// of its own.
std::vector<YFNeighborEntry> FreshTable(const SetView& set, YFRidgeCountsType type) {
  // The minutiae are added in their original order, so slot indices of the rebuilt table can be
  // compared directly with those of the original. Only position, type and angle are copied, and
  // the 1000 x 1000 record is large enough for the windows used here. No image is involved, so the
  // ridge counts of this table are not meant for comparison.
  Ref copy(MakeRecord(1000, 1000, yfsrtNone, type, yfmfNone));
  SetView fresh = Set(copy.get(), kYFSubRecordMain);
  for (const YFMinutia& m : set.Minutiae()) fresh.Add(m.X, m.Y, m.Type, m.Angle);
  Y_EXPECT_OK(YFSubRecordBuildNeighbors(fresh.set, type));
  return fresh.Entries();
}

// A set filled sensibly: minutiae inside the limits, one entry per minutia,
// every neighbour index naming another minutia of the set, and the table the
// one the minutiae give, with ridge counts found.
void ExpectSetValid(const SetView& set, YInt32 maxX, YInt32 maxY, YFRidgeCountsType type, const char* name) {
  SCOPED_TRACE(name);
  const std::vector<YFMinutia> minutiae = set.Minutiae();
  const std::vector<YFNeighborEntry> entries = set.Entries();
  // The loops below index the minutiae, the stored entries and the rebuilt table with one counter,
  // so differing sizes must stop here. The fatal assertion leaves only this helper; the calling
  // test carries on.
  ASSERT_EQ(minutiae.size(), entries.size());
  for (const YFMinutia& m : minutiae) {
    EXPECT_LE(m.X, maxX);
    EXPECT_LE(m.Y, maxY);
    EXPECT_TRUE(m.Type == yfmtEnd || m.Type == yfmtBifurcation) << m.Type;
  }
  const std::vector<YFNeighborEntry> fresh = FreshTable(set, type);
  int counted = 0;
  for (size_t i = 0; i < entries.size(); i++) {
    for (YInt32 s = 0; s < kYFMaxNeighborCount; s++) {
      const YInt32 index = entries[i].slots[s].Index;
      // An index of -1 marks an empty slot. In a set of 5 minutiae, minutia 2 may name 0, 1, 3 or
      // 4; naming itself or 5 fails. A table left over from before the minutiae were filtered or
      // exchanged would typically show up here or in the comparison below.
      EXPECT_TRUE(index == -1 || (index >= 0 && index < static_cast<YInt32>(minutiae.size()) &&
                                  index != static_cast<YInt32>(i)))
          << "minutia " << i << " slot " << s << " names " << index;
      EXPECT_EQ(fresh[i].slots[s].Index, index) << "minutia " << i << " slot " << s;
      // A ridge count of 255 means none was found. Counts are only tallied, since the rebuilt
      // table has no skeleton to count on; it is enough that a non-empty set has at least one.
      counted += entries[i].slots[s].RidgeCount != 255 ? 1 : 0;
    }
    EXPECT_EQ(fresh[i].count, entries[i].count) << "minutia " << i;
  }
  if (!minutiae.empty()) {
    EXPECT_GT(counted, 0) << "no ridge count found";
  }
}

// Stops at the first pixel that is neither 0 nor 255, so a grey image left in place reports one
// failure instead of one for each pixel.
void ExpectBinary(const Rows& image) {
  for (YUInt8 v : image.Pixels()) {
    if (v != 0 && v != 255) {
      ADD_FAILURE() << "the returned image holds " << static_cast<int>(v);
      return;
    }
  }
}

// Order matters: the same minutiae in another order count as different. The sizes are compared
// first because std::equal takes the second range's length on trust and would read past a shorter
// one.
bool Same(const std::vector<YFMinutia>& a, const std::vector<YFMinutia>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const YFMinutia& m, const YFMinutia& n) {
           return m.X == n.X && m.Y == n.Y && m.Type == n.Type && m.Angle == n.Angle && m.Quality == n.Quality &&
                  m.Curvature == n.Curvature && m.G == n.G;
         });
}

// The format decides which attributes a record stores. Without these flags a minutia keeps the
// empty values, 0 for quality and 255 for curvature and G, and the checks on attributes would have
// nothing to see.
constexpr YFMinutiaFormat kAllAttributes = yfmfHasQuality | yfmfHasCurvature | yfmfHasG;

TEST(PipelinesTest, TheFullPipelineFillsEverySetOfRealImages) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  for (size_t index : {0, 43}) {
    SCOPED_TRACE(yextest::SyntheticImagePaths()[index]);
    Rows image = Image(index);
    const YInt32 w = image.width(), h = image.height();
    Ref record(MakeRecord(w, h, yfsrtNotFilteredWithInverted, yfrctEightNeighborsWithIndexes, kAllAttributes));
    Options run;
    // Limits well inside the window, 248 and 324 for a 288 x 384 image, tell a pipeline that
    // honours them from one that merely stays within the image.
    run.maxX = w - 40;
    run.maxY = h - 60;
    Y_ASSERT_OK(RunFull(&image, record.get(), &e->Params, run));
    ExpectBinary(image);
    const YFRecord_* pRecord = YFRecordOfUnchecked(record.get());
    EXPECT_GT(pRecord->quality, 0);
    // The loop counts on the four set constants being consecutive, from the main set to the
    // not-filtered inverted one.
    for (YInt32 k = kYFSubRecordMain; k <= kYFSubRecordNotFilteredInverted; k++) {
      SetView set = Set(record.get(), k);
      EXPECT_GT(set.Minutiae().size(), 10u) << "set " << k;
      EXPECT_LE(set.Minutiae().size(), 60u) << "set " << k;
      ExpectSetValid(set, run.maxX, run.maxY, yfrctEightNeighborsWithIndexes, "a full set");
      bool anyG = false;
      for (const YFMinutia& m : set.Minutiae()) {
        EXPECT_GE(m.Quality, 1);
        // 255 is the empty value, so one minutia with another value is enough to show that G was
        // computed for this set. Single minutiae may lack it.
        anyG = anyG || m.G != 255;
      }
      EXPECT_TRUE(anyG);
    }
    EXPECT_LE(pRecord->cores.count, 2);
    EXPECT_LE(pRecord->doubleCores.count, 1);
    for (YInt32 i = 0; i < pRecord->cores.count; i++) {
      const YFCore& core = static_cast<const YFCore*>(pRecord->cores.items)[i];
      EXPECT_LE(core.X, run.maxX);
      EXPECT_LE(core.Y, run.maxY);
    }
  }
}

TEST(PipelinesTest, TheLightPassFillsBothSetsAndKeepsNoSingularPoints) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  Rows image = Half(Image(0));
  const YInt32 w = image.width(), h = image.height();
  Ref record(MakeRecord(w, h, yfsrtInverted, yfrctEightNeighborsWithIndexes, kAllAttributes));
  Options run;
  run.maxX = w - 20;
  run.maxY = h - 30;
  // With singular points off, the three counts must all be zero after the run, which the summed
  // check below tests in one go.
  run.extractSingularPoints = Y_FALSE;
  Y_ASSERT_OK(RunLight(&image, record.get(), &e->LightParams, run));
  ExpectBinary(image);
  const YFRecord_* pRecord = YFRecordOfUnchecked(record.get());
  EXPECT_GT(pRecord->quality, 0);
  EXPECT_EQ(0, pRecord->cores.count + pRecord->deltas.count + pRecord->doubleCores.count);
  for (YInt32 k : {kYFSubRecordMain, kYFSubRecordInverted}) {
    SetView set = Set(record.get(), k);
    EXPECT_GT(set.Minutiae().size(), 5u) << "set " << k;
    ExpectSetValid(set, run.maxX, run.maxY, yfrctEightNeighborsWithIndexes, "a light set");
  }
  // The sets the record does not keep stay empty.
  EXPECT_TRUE(Set(record.get(), kYFSubRecordNotFiltered).Minutiae().empty());
}

TEST(PipelinesTest, TheReturnedSkeletonHoldsTheMainSetsMinutiae) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  Rows image = Image(5);
  Ref record(MakeRecord(image.width(), image.height(), yfsrtNone, yfrctFourNeighbors, yfmfNone));
  Options run;
  run.skeletonReturned = Y_TRUE;
  Y_ASSERT_OK(RunFull(&image, record.get(), &e->Params, run));
  ExpectBinary(image);
  const std::vector<YFMinutia> minutiae = Set(record.get(), kYFSubRecordMain).Minutiae();
  ASSERT_FALSE(minutiae.empty());
  for (const YFMinutia& m : minutiae) {
    // Ridge pixels are 0 in the returned image, so each minutia must sit on a black skeleton
    // pixel.
    EXPECT_EQ(0, image[m.Y][m.X]) << m.X << "," << m.Y;
    // An ending has one ridge leaving it and a bifurcation three, which is what the crossing
    // number gives. The function takes the row before the column, the reverse of the usual X, Y
    // order.
    EXPECT_EQ(m.Type == yfmtEnd ? 1 : 3, YFExtractPixelCrossingNumber(image.get(), m.Y, m.X)) << m.X << "," << m.Y;
    // Without the attributes in the format they keep their empty values.
    EXPECT_EQ(0, m.Quality);
    EXPECT_EQ(255, m.Curvature);
    EXPECT_EQ(255, m.G);
  }
}

TEST(MinutiaStageTest, TheExchangeKeepsTheKeyTypeAndTakesTheTwinsOthers) {
  yextest::RecordWithSet record(100, 100, yfrctEightNeighbors);
  YFRecordOfUnchecked(record.record.get())->subRecordTypes = yfsrtInverted;
  SetView a = record, b = Set(record.record.get(), kYFSubRecordInverted);
  // Each minutia gets its own angle, 1 to 7 across both sets, so the angles alone tell which
  // minutiae ended up where and in what order.
  a.Add(10, 10, yfmtEnd, 1);
  a.Add(11, 10, yfmtBifurcation, 2);
  a.Add(12, 10, yfmtEnd, 3);
  a.Add(13, 10, yfmtOther, 4);
  b.Add(20, 10, yfmtBifurcation, 5);
  b.Add(21, 10, yfmtEnd, 6);
  b.Add(22, 10, yfmtBifurcation, 7);
  YFSubRecordEntries(YFSubRecordOfUnchecked(a.set))[0].slots[0] = {1, 3};
  struct Case {
    YFMinutiaType key;
    std::vector<YUInt8> a, b;  // the angles each set ends with
  };
  // With endings as the key, the first set keeps its endings 1 and 3 and appends the twin's
  // non-endings 5 and 7; the twin keeps 6 and receives 2 and 4. A set's own minutiae come first
  // and both groups keep their order. With yfmtOther the twin has nothing to keep and ends up with
  // just 1, 2 and 3. The sets may change size, but none of the seven minutiae is lost or doubled.
  const Case kCases[] = {
      {yfmtEnd, {1, 3, 5, 7}, {6, 2, 4}},
      {yfmtBifurcation, {2, 6}, {5, 7, 1, 3, 4}},
      {yfmtOther, {4, 5, 6, 7}, {1, 2, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    // The exchange rewrites both sets, so each key starts from new copies of the seven minutiae.
    yextest::RecordWithSet fresh(100, 100, yfrctEightNeighbors);
    SetView fa = fresh, fb = Set(fresh.record.get(), kYFSubRecordInverted);
    for (const YFMinutia& m : a.Minutiae()) fa.Add(m.X, m.Y, m.Type, m.Angle);
    for (const YFMinutia& m : b.Minutiae()) fb.Add(m.X, m.Y, m.Type, m.Angle);
    // A filled neighbour slot is planted before the exchange. Indices name positions in the set,
    // and those change, so the exchange has to clear the table; without this slot the check for
    // empty entries could pass on a table that was never touched.
    YFSubRecordEntries(YFSubRecordOfUnchecked(fa.set))[0].slots[0] = {1, 3};
    Y_ASSERT_OK(YFExtractExchangeMinutiaTypes(fa.set, fb.set, c.key));
    auto angles = [](const SetView& s) {
      std::vector<YUInt8> out;
      for (const YFMinutia& m : s.Minutiae()) out.push_back(m.Angle);
      return out;
    };
    EXPECT_EQ(c.a, angles(fa));
    EXPECT_EQ(c.b, angles(fb));
    for (const SetView* s : {&fa, &fb}) {
      ASSERT_EQ(s->Minutiae().size(), s->Entries().size());
      for (const YFNeighborEntry& entry : s->Entries()) {
        EXPECT_EQ(0, entry.count);
        for (const YFMinutiaNeighbor& slot : entry.slots) {
          EXPECT_EQ(-1, slot.Index);
          EXPECT_EQ(255, slot.RidgeCount);
        }
      }
      // A cleared flag marks the table as not built, so the neighbours have to be computed again
      // for the new contents.
      EXPECT_EQ(0, YFSubRecordOfUnchecked(s->set)->neighborsBuilt);
    }
  }
}

TEST(PipelinesTest, ExtractingEndsExchangesTheTypesOfBothPairs) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  const Rows source = Image(17);
  struct Case {
    const char* name;
    bool light;
  };
  for (const Case& c : {Case{"full", false}, Case{"light", true}}) {
    SCOPED_TRACE(c.name);
    Rows image = c.light ? Half(source) : source.Copy();
    const YInt32 w = image.width(), h = image.height();
    Ref record(MakeRecord(w, h, c.light ? yfsrtInverted : yfsrtNotFilteredWithInverted,
                            yfrctEightNeighborsWithIndexes, kAllAttributes));
    Options run;
    run.type = yfmtEnd;
    run.maxX = w - 30;
    run.maxY = h - 30;
    run.skeletonReturned = Y_TRUE;
    Y_ASSERT_OK(c.light ? RunLight(&image, record.get(), &e->LightParams, run)
                            : RunFull(&image, record.get(), &e->Params, run));
    // The light record keeps just the main set and its inverted twin, while the full one also has
    // the not-filtered pair, exchanged between themselves.
    for (YInt32 k = kYFSubRecordMain; k <= (c.light ? kYFSubRecordInverted : kYFSubRecordNotFilteredInverted); k++) {
      SetView set = Set(record.get(), k);
      ExpectSetValid(set, run.maxX, run.maxY, yfrctEightNeighborsWithIndexes, "an exchanged set");
      const std::vector<YFMinutia> minutiae = set.Minutiae();
      EXPECT_LE(minutiae.size(), 60u);
      size_t ends = 0;
      for (const YFMinutia& m : minutiae) ends += m.Type == yfmtEnd ? 1 : 0;
      // Both types must be present: the endings come from the set itself and the others from its
      // twin, so a set of one type would mean that half of the exchange was missing.
      EXPECT_GT(ends, 0u) << "set " << k;
      EXPECT_LT(ends, minutiae.size()) << "set " << k;
      // The main set's own endings lie on its skeleton, which came back.
      if (k != kYFSubRecordMain) continue;
      for (const YFMinutia& m : minutiae) {
        // Bifurcations in the main set came from the inverted twin and lie on the twin's skeleton,
        // not on the returned one, so they cannot be checked against this image.
        if (m.Type != yfmtEnd) continue;
        EXPECT_EQ(0, image[m.Y][m.X]) << m.X << "," << m.Y;
        EXPECT_EQ(1, YFExtractPixelCrossingNumber(image.get(), m.Y, m.X)) << m.X << "," << m.Y;
      }
    }
  }
}

TEST(PipelinesTest, RidgeCountsTypeNoneLeavesTheTablesAsStored) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  // Run with and without the exchange, because the exchange also rewrites the neighbour tables and
  // must leave them in the same empty state.
  for (YFMinutiaType type : {yfmtUnknown, yfmtEnd}) {
    SCOPED_TRACE(type);
    Rows image = Image(2);
    Ref record(MakeRecord(image.width(), image.height(), yfsrtNotFilteredWithInverted, yfrctNone, kAllAttributes));
    Options run;
    run.type = type;
    Y_ASSERT_OK(RunFull(&image, record.get(), &e->Params, run));
    for (YInt32 k = kYFSubRecordMain; k <= kYFSubRecordNotFilteredInverted; k++) {
      SetView set = Set(record.get(), k);
      EXPECT_FALSE(set.Minutiae().empty());
      ASSERT_EQ(set.Minutiae().size(), set.Entries().size());
      for (const YFNeighborEntry& entry : set.Entries()) {
        EXPECT_EQ(0, entry.count);
        for (const YFMinutiaNeighbor& slot : entry.slots) {
          EXPECT_EQ(-1, slot.Index);
          EXPECT_EQ(255, slot.RidgeCount);
        }
      }
    }
  }
}

TEST(PipelinesTest, TheExtractedTypeSwitchesTheFilterOfASetWithoutTwin) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  const Rows source = Image(30);
  // Limits at half the window, 144 and 192 for a 288 x 384 image, leave much of the print beyond
  // them, so an unfiltered set shows itself by position as well as by count.
  const YInt32 w = source.width(), h = source.height(), maxX = w / 2, maxY = h / 2;
  struct Case {
    YFMinutiaType type;
    bool filtered;
  };
  // The record has no inverted set to exchange with. For the unknown type the filter runs and the
  // set obeys both the cap of 12 and the limits; for endings it is skipped and the set exceeds
  // both.
  for (const Case& c : {Case{yfmtUnknown, true}, Case{yfmtEnd, false}}) {
    SCOPED_TRACE(c.type);
    Rows image = source.Copy();
    Ref record(MakeRecord(w, h, yfsrtNone, yfrctFourNeighbors, yfmfHasQuality));
    Options run;
    run.type = c.type;
    run.maxMinutiaCount = 12;
    run.maxX = maxX;
    run.maxY = maxY;
    Y_ASSERT_OK(RunFull(&image, record.get(), &e->Params, run));
    const std::vector<YFMinutia> minutiae = Set(record.get(), kYFSubRecordMain).Minutiae();
    const bool beyond = std::any_of(minutiae.begin(), minutiae.end(),
                                    [&](const YFMinutia& m) { return m.X > maxX || m.Y > maxY; });
    if (c.filtered) {
      EXPECT_LE(minutiae.size(), 12u);
      EXPECT_FALSE(beyond);
    } else {
      EXPECT_GT(minutiae.size(), 12u);
      EXPECT_TRUE(beyond);
    }
  }
}

TEST(PipelinesTest, WithoutTheGImageNoMinutiaCarriesAG) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  for (YBoolean useG : {Y_TRUE, Y_FALSE}) {
    for (bool light : {false, true}) {
      SCOPED_TRACE(std::string(light ? "light" : "full") + (useG ? " with G" : " without G"));
      Rows image = light ? Half(Image(9)) : Image(9);
      Ref record(MakeRecord(image.width(), image.height(), yfsrtInverted, yfrctFourNeighbors, kAllAttributes));
      YFExtractParams params = e->Params;
      YFExtractLightParams lightParams = e->LightParams;
      // The defaults were copied first, so switching the flag does not reach the extractor's own
      // parameters. The record's format includes G in both cases, which leaves the flag as the
      // only thing that differs.
      params.UseGImage = useG;
      lightParams.UseGImage = useG;
      Y_ASSERT_OK(light ? RunLight(&image, record.get(), &lightParams, Options())
                            : RunFull(&image, record.get(), &params, Options()));
      ExpectBinary(image);
      for (YInt32 k : {kYFSubRecordMain, kYFSubRecordInverted}) {
        const std::vector<YFMinutia> minutiae = Set(record.get(), k).Minutiae();
        ASSERT_FALSE(minutiae.empty());
        const bool anyG = std::any_of(minutiae.begin(), minutiae.end(), [](const YFMinutia& m) { return m.G != 255; });
        // Checked in both directions: with the G image some minutia must carry a value, without it
        // all must hold the empty 255.
        EXPECT_EQ(static_cast<bool>(useG), anyG) << "set " << k;
      }
    }
  }
}

TEST(PipelinesTest, WithoutTheAdaptiveFilterTheNotFilteredSetsEqualTheMainOnes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  Rows image = Image(50);
  Ref record(MakeRecord(image.width(), image.height(), yfsrtNotFilteredWithInverted,
                          yfrctEightNeighborsWithIndexes, kAllAttributes));
  YFExtractParams params = e->Params;
  // All three iteration counts have to be zero for the adaptive filter to do nothing. The second
  // binarization would then repeat the first, so the not-filtered sets must match the main ones in
  // order and attributes too.
  params.OrientFilteringIterations = 0;
  params.FilteringNecessaryIterations = 0;
  params.FilteringAdditionalIterations = 0;
  Y_ASSERT_OK(RunFull(&image, record.get(), &params, Options()));
  const SetView main = Set(record.get(), kYFSubRecordMain), inverted = Set(record.get(), kYFSubRecordInverted);
  ASSERT_FALSE(main.Minutiae().empty());
  EXPECT_TRUE(Same(main.Minutiae(), Set(record.get(), kYFSubRecordNotFiltered).Minutiae()));
  EXPECT_TRUE(Same(inverted.Minutiae(), Set(record.get(), kYFSubRecordNotFilteredInverted).Minutiae()));

  // With the filter on (the defaults) the two binary images differ.
  Rows again = Image(50);
  Ref filtered(MakeRecord(again.width(), again.height(), yfsrtNotFilteredWithInverted,
                            yfrctEightNeighborsWithIndexes, kAllAttributes));
  Y_ASSERT_OK(RunFull(&again, filtered.get(), &e->Params, Options()));
  EXPECT_FALSE(Same(Set(filtered.get(), kYFSubRecordMain).Minutiae(),
                    Set(filtered.get(), kYFSubRecordNotFiltered).Minutiae()));
}

TEST(PipelinesTest, UpdateKeepsTheMinutiaeAndRecomputesTheirAttributes) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  for (int c = 0; c < 4; c++) {
    // The two low bits of the counter choose the case: 0 is full, 1 light, 2 full with endings, 3
    // light with endings.
    const bool light = (c & 1) != 0;
    // With an extracted type the sets hold exchanged minutiae, which an
    // update keeps as they are.
    const YFMinutiaType type = (c & 2) != 0 ? yfmtEnd : yfmtUnknown;
    SCOPED_TRACE(std::string(light ? "light" : "full") + (type == yfmtEnd ? ", ends" : ""));
    const Rows source = light ? Half(Image(3)) : Image(3);
    Rows image = source.Copy();
    Ref record(MakeRecord(image.width(), image.height(), yfsrtInverted, yfrctEightNeighbors, kAllAttributes));
    // Every singular point kept, so that the second run's bad-area mask sees
    // the points the first one saw.
    Options first;
    first.maxCores = first.maxDeltas = first.maxDoubleCores = 100;
    first.type = type;
    Y_ASSERT_OK(light ? RunLight(&image, record.get(), &e->LightParams, first)
                          : RunFull(&image, record.get(), &e->Params, first));
    std::vector<std::vector<YFMinutia>> found;
    for (YInt32 k : {kYFSubRecordMain, kYFSubRecordInverted}) {
      const SetView set = Set(record.get(), k);
      found.push_back(set.Minutiae());
      // The attributes are forgotten; the update must bring them back.
      YFMinutia* m = YFSubRecordMinutiae(YFSubRecordOfUnchecked(set.set));
      // Overwrites the attributes in the record itself, while the copy just stored keeps the true
      // ones. 77 differs from the empty values 0 and 255, so an update that does nothing and one
      // that merely resets are both caught.
      for (size_t i = 0; i < found.back().size(); i++) m[i].Quality = m[i].Curvature = m[i].G = 77;
    }
    const size_t cores = YFRecordOfUnchecked(record.get())->cores.count;
    // The first run replaced its image with a binary one, so the update needs the grey pixels
    // again to arrive at the same attributes.
    Rows second = source.Copy();
    Options run;
    run.update = Y_TRUE;
    run.maxCores = run.maxDeltas = run.maxDoubleCores = 100;
    run.type = type;
    Y_ASSERT_OK(light ? RunLight(&second, record.get(), &e->LightParams, run)
                          : RunFull(&second, record.get(), &e->Params, run));
    for (YInt32 k : {kYFSubRecordMain, kYFSubRecordInverted}) {
      const SetView set = Set(record.get(), k);
      // The results were stored in the order main, inverted and are fetched by the set constant,
      // which requires those constants to be 0 and 1.
      EXPECT_TRUE(Same(found[static_cast<size_t>(k)], set.Minutiae())) << "set " << k;
      ExpectSetValid(set, image.width() - 1, image.height() - 1, yfrctEightNeighbors, "an updated set");
    }
    EXPECT_EQ(cores, static_cast<size_t>(YFRecordOfUnchecked(record.get())->cores.count));
  }
}

// Windows far smaller than any fingerprint run through every stage without
// reading outside their images (ASan), and give no minutiae outside them.
TEST(PipelinesTest, TinyWindowsRunClean) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  const Rows source = Image(0);
  // The largest crops below start at column 120 and row 160 and are 40 pixels long, so they reach
  // 160 and 200. The check also stops the 1 x 1 fallback image from being read out of bounds.
  ASSERT_TRUE(source.width() >= 160 && source.height() >= 200) << "the synthetic image did not load";
  const YInt32 kSizes[][2] = {{1, 1}, {2, 3}, {5, 5}, {7, 40}, {40, 7}, {16, 16}, {31, 33}};
  for (const auto& size : kSizes) {
    for (bool light : {false, true}) {
      SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + (light ? " light" : " full"));
      Rows image = Crop(source, 120, 160, size[0], size[1]);
      Ref record(MakeRecord(size[0], size[1], light ? yfsrtInverted : yfsrtNotFilteredWithInverted,
                            yfrctEightNeighborsWithIndexes, kAllAttributes));
      YFExtractParams params = e->Params;
      Options run;
      run.type = yfmtEnd;
      Y_ASSERT_OK(light ? RunLight(&image, record.get(), &e->LightParams, run)
                            : RunFull(&image, record.get(), &params, run));
      // All four sets are walked even for the light record; those it does not keep are empty. An
      // empty result is accepted, since a window of 1 x 1 has no ridges to find.
      for (YInt32 k = kYFSubRecordMain; k <= kYFSubRecordNotFilteredInverted; k++) {
        for (const YFMinutia& m : Set(record.get(), k).Minutiae()) {
          EXPECT_LT(m.X, size[0]);
          EXPECT_LT(m.Y, size[1]);
        }
      }
    }
  }
}

TEST(PipelinesTest, MissingArgumentsAreRefused) {
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  // The arguments are refused before any fingerprint is needed, so a flat grey image will do and
  // the test runs without the test data.
  Rows image(40, 40, 128), X(40, 40);
  Ref record(MakeRecord(40, 40, yfsrtInverted, yfrctFourNeighbors, yfmfNone));
  HYFSubRecord hSet = Set(record.get(), kYFSubRecordMain).set;
  HYFRecord hRecord = record.get();
  const YFExtractParams* p = &e->Params;
  const YFExtractLightParams* lp = &e->LightParams;
  using ytest::ErrorCase;
  // Each row holds a call, the error code it must return, the message and the name of the refused
  // argument. The set and its twin are tried separately, so that one check cannot stand in for the
  // other.
  ytest::ExpectErrors({
      {"full", [&] { return YFExtractFull(40, 40, image.get(), 0, nullptr, 0, 1, 10, 1, 1, 1, &e->Params, 39, 39, 0); },
       Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord"},
      {"light", [&] { return YFExtractLight(40, 40, image.get(), 0, nullptr, 0, 0, 10, 0, 0, 0, lp, 19, 19, 0); },
       Y_E_ARGUMENT_NULL, u"hRecord is NULL", u"hRecord"},
      {"minutiae",
       [&] {
         // Two further pointers in this list are null as well, yet the error has to name the set
         // handle.
         return YFExtractMinutiae(40, 40, image.get(), X.get(), nullptr, nullptr, X.get(), hRecord, nullptr, 0, 10, p,
                                  39, 39, 0, 1);
       },
       Y_E_ARGUMENT_NULL, u"hSubRecord is NULL", u"hSubRecord"},
      {"light minutiae",
       [&] {
         return YFExtractMinutiaeLight(40, 40, image.get(), X.get(), nullptr, nullptr, X.get(), hRecord, nullptr, 0,
                                       10, lp, 39, 39, 0, 1);
       },
       Y_E_ARGUMENT_NULL, u"hSubRecord is NULL", u"hSubRecord"},
      {"inverted, set",
       [&] {
         return YFExtractInvertedMinutiae(40, 40, X.get(), nullptr, hSet, yfmtEnd, 10, p, 39, 39, hRecord,
                                          image.get(), image.get(), X.get(), X.get());
       },
       Y_E_ARGUMENT_NULL, u"hSubRecord is NULL", u"hSubRecord"},
      {"inverted, twin",
       [&] {
         return YFExtractInvertedMinutiae(40, 40, X.get(), hSet, nullptr, yfmtEnd, 10, p, 39, 39, hRecord,
                                          image.get(), image.get(), X.get(), X.get());
       },
       Y_E_ARGUMENT_NULL, u"hInvertedSubRecord is NULL", u"hInvertedSubRecord"},
      {"light inverted, twin",
       [&] {
         return YFExtractInvertedMinutiaeLight(40, 40, X.get(), hSet, nullptr, yfmtEnd, 10, lp, 39, 39, hRecord,
                                               image.get(), image.get(), X.get(), X.get());
       },
       Y_E_ARGUMENT_NULL, u"hInvertedSubRecord is NULL", u"hInvertedSubRecord"},
      {"exchange", [&] { return YFExtractExchangeMinutiaTypes(nullptr, hSet, yfmtEnd); }, Y_E_ARGUMENT_NULL,
       u"hSubRecord is NULL", u"hSubRecord"},
  });
}

// The n-th allocation of a pipeline failing, for n = 1, 1 + stride, ...
// until a run succeeds, on a window small enough to sweep: every run
// returns the failure and leaks nothing (ASan).
void SweepAllocationFailures(int stride) {
  Ref extractor;
  YFExtractor_* e = Defaults(&extractor);
  const Rows source = Image(0);
  // The window starts at column 64 and row 96 and is 160 pixels square, so it needs 224 columns
  // and 256 rows.
  ASSERT_TRUE(source.width() >= 224 && source.height() >= 256) << "the synthetic image did not load";
  const Rows window = Crop(source, 64, 96, 160, 160);
  struct Case {
    const char* name;
    bool light;
    YFMinutiaType type;
  };
  for (const Case& c : {Case{"full", false, yfmtUnknown}, Case{"full, ends", false, yfmtEnd},
                        Case{"light", true, yfmtUnknown}, Case{"light, ends", true, yfmtEnd}}) {
    SCOPED_TRACE(c.name);
    const Rows source = c.light ? Half(window) : window.Copy();
    size_t found = 0;
    int points = -1;
    // The loop ends at the first run that outlasts its countdown. If 20000 is reached first,
    // points stays -1 and the check after the loop fails, so a sweep that never succeeds cannot
    // pass unnoticed.
    for (int n = 1; n < 20000 && points < 0; n += stride) {
      Rows image = source.Copy();
      Ref record(MakeRecord(image.width(), image.height(), c.light ? yfsrtInverted : yfsrtNotFilteredWithInverted,
                            yfrctEightNeighborsWithIndexes, kAllAttributes));
      YFExtractParams params = e->Params;
      Options run;
      run.type = c.type;
      // Armed only after the image copy and the record exist, so the countdown covers the
      // pipeline's own allocations and not those of the setup.
      ycore::MemorySetFailCountdown(n);
      YResult result = c.light ? RunLight(&image, record.get(), &e->LightParams, run)
                               : RunFull(&image, record.get(), &params, run);
      // Disarmed before anything else runs, so that reading the result, releasing the record and
      // preparing the next round cannot hit the planned failure.
      ycore::MemorySetFailCountdown(0);
      ycore::ErrorClearLast();
      if (result == Y_OK) {
        // With a stride of 1 this is the exact number of allocations. With 23 it can be up to 22
        // too high: for 150 allocations, n = 139 still fails and n = 162 succeeds, giving 161
        // instead of 150.
        points = n - 1;
        found = Set(record.get(), kYFSubRecordMain).Minutiae().size();
      } else {
        // Out of memory is the one failure accepted; any other code would mean that a stage had
        // hidden or replaced the allocation error.
        ASSERT_EQ(Y_E_OUT_OF_MEMORY, result) << "allocation " << n;
      }
    }
    // Guards against a sweep that proves little, such as a pipeline that returns early after a
    // handful of allocations.
    EXPECT_GT(points, 100);
    EXPECT_GT(found, 0u) << "the window must reach the minutia stage";
  }
}

TEST(PipelinesTest, AllocationFailuresAreReturnedAndLeakNothing) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // Samples every 23rd allocation, n = 1, 24, 47 and so on, at a fraction of the cost of the
  // complete sweep.
  SweepAllocationFailures(23);
}

// The complete sweep reruns the pipeline once for each allocation it makes. It has a suite name of
// its own, so a gtest filter can select it or leave it out.
TEST(PipelinesAllocationSweepTest, EveryAllocationFailureIsReturnedAndLeaksNothing) {
  Y_SKIP_WITHOUT_TEST_DATA();
  SweepAllocationFailures(1);
}

}  // namespace
