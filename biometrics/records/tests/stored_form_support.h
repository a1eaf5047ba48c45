// What the tests of the stored forms share: saving a record, a rich record
// built from an .xyt file, the .xyt files at hand, the comparison of a loaded
// record with its source, and the truncation and mutation run.
#pragma once

#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/test_support.h"
#include "biometrics/records/tests/xyt_fixtures.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ybiotest {

// Makes finger and palm records, turns them into stored bytes, and checks what comes back from
// loading them whole or damaged. SomeFiles yields path and image pairs that RichRecord can build
// from, Save writes a record to bytes, and ExpectEqualAfterLoad holds the reloaded record against
// its source under the same flags and version. FuzzOne needs only bytes, such as those
// FingerRecord and PalmRecord return. Save passes one flags value to both the size query and the
// write, because the first sizes the buffer for the second.
inline std::vector<YUInt8> Save(HYFRecord hRecord, YUInt32 flags) {
  YSizeType size = 0;
  Y_EXPECT_OK(YFRecordGetSize(hRecord, flags, &size));
  std::vector<YUInt8> bytes(size);
  YSizeType written = 0;
  Y_EXPECT_OK(YFRecordSaveToMemory(hRecord, bytes.data(), bytes.size(), flags, &written));
  EXPECT_EQ(size, written);
  return bytes;
}

// A record from an .xyt file with every set, ridge counts, singular points,
// a grid and possible positions.
inline Ref RichRecord(const std::string& path, const yxyt::XytImage& image, YFRidgeCountsType type, int variant) {
  Ref record;
  Y_EXPECT_OK(yxyt::CreateRecord(path, image, 0, record.out()));
  YFRecord_* pRecord = YFRecordOfUnchecked(record);
  Y_EXPECT_OK(YFRecordSetMinutiaFormat(record, 7));
  Y_EXPECT_OK(YFRecordSetRidgeCountsType(record, type));
  // These two fields are written straight into the record, so that ExpectEqualAfterLoad compares
  // distinctive values for them.
  pRecord->cbeffProductType = 0x100;
  pRecord->subRecordTypes = yfsrtNotFilteredAndLightWithInverted;
  // The copy must be taken before the loop below, which clears set 0 along with the others and
  // refills them from it.
  std::vector<YFMinutia> main = MinutiaeOf(YFSubRecordOfUnchecked(pRecord->subRecords[0]));
  if (main.size() > 60) main.resize(60);
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    HYFSubRecord hSet = pRecord->subRecords[k];
    Y_EXPECT_OK(YFSubRecordClearMinutiae(hSet));
    for (size_t i = 0; i < main.size(); ++i) {
      // Set 0 keeps every minutia and the later sets are thinned by a different step, so their
      // counts differ and a mix-up of sets shows. With 60 minutiae, set 1 drops indexes 0, 3, 6
      // and so on and keeps 40; set 2 drops every fourth and keeps 45.
      if (k > 0 && i % static_cast<size_t>(k + 2) == 0) continue;
      YFMinutia m = main[i];
      // Shifts X by the set number, but leaves it alone where the shift would pass width - 2. With
      // width 500 and k = 3, X 495 becomes 498 and X 496 stays 496.
      m.X = static_cast<YUInt16>(m.X + k > image.width - 2 ? m.X : m.X + k);
      m.Type = static_cast<YFMinutiaType>((i + static_cast<size_t>(k)) % 3);
      // The cast wraps modulo 256: i = 37 gives 259, stored as 3.
      m.Curvature = static_cast<YUInt8>(i * 7);
      m.G = static_cast<YUInt8>(i * 3 + k);
      Y_EXPECT_OK(YFSubRecordAddMinutia(hSet, &m));
    }
    Y_EXPECT_OK(YFSubRecordSetQuality(hSet, static_cast<YUInt8>(50 + k)));
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSet);
    // Ridge counts in every slot that holds a neighbour (Unspecified: add some).
    YFNeighborEntry* entries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
      if (type == yfrctUnspecified) {
        // Neighbour lists get lengths 0 to 4, so empty ones occur too: i = 3 with variant 4 adds
        // two. The modulo on the index wraps it back into the set near its end.
        for (YInt32 j = 0; j < (i + variant) % 5; ++j) {
          YFMinutiaNeighbor n{(i + j + 1) % pSet->minutiae.count, static_cast<YUInt8>((i + j) % 20)};
          Y_EXPECT_OK(YFSubRecordAddMinutiaNeighbor(hSet, i, &n));
        }
      }
      for (YInt32 s = 0; s < entries[i].count; ++s) {
        // Counts stay within 0 to 12, below the nibble form's limit of 14, so they survive a
        // finger save unchanged. Slots with index -1 hold no neighbour and are left as they are.
        if (entries[i].slots[s].Index != -1) entries[i].slots[s].RidgeCount = static_cast<YUInt8>((i + s) % 13);
      }
    }
  }
  // An even variant gives the core a third value of -1 and an odd one 200, so callers should run
  // both parities to cover both.
  YFCore core{20, 30, variant % 2 == 0 ? -1 : 200};
  YFDelta delta{40, 50, 1, -1, 255};
  YFDoubleCore doubleCore{60, 70};
  Y_EXPECT_OK(YFRecordAddCore(record, &core));
  Y_EXPECT_OK(YFRecordAddDelta(record, &delta));
  Y_EXPECT_OK(YFRecordAddDoubleCore(record, &doubleCore));
  std::vector<YUInt8> grid(18 * 24);
  // The 432 cells mix 255 at every eleventh index with values from 0 to 119: index 3 holds 1, and
  // index 361 is back at 0 because 361 / 3 is 120.
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = i % 11 == 0 ? 255 : static_cast<YUInt8>((i / 3) % 120);
  Y_EXPECT_OK(YFRecordSetBlockOrientations(record, 18, 24, grid.data(), static_cast<YInt32>(grid.size())));
  Y_EXPECT_OK(YFRecordAddPossiblePosition(record, yfpLeftThumb));
  Y_EXPECT_OK(YFRecordAddPossiblePosition(record, yfpRightIndexFinger));
  Y_EXPECT_OK(YFRecordSetPosition(record, yfpRightIndexFinger));
  Y_EXPECT_OK(YFRecordSetImpressionType(record, yfitLiveScanOpticalContactlessRolled));
  Y_EXPECT_OK(YFRecordSetPatternClass(record, yfpcWhorl));
  Y_EXPECT_OK(YFRecordSetQuality(record, 61));
  Y_EXPECT_OK(YFRecordSetG(record, 9));
  return Ref(record.release());
}

inline std::vector<std::pair<std::string, yxyt::XytImage>> SomeFiles() {
  std::vector<std::pair<std::string, yxyt::XytImage>> files;
  for (const char* name : {"fingerprints/synthetic-10x8-peer/101_1.xyt", "fingerprints/synthetic-10x8-peer/105_3.xyt",
                           "fingerprints/synthetic-10x8-peer/110_8.xyt", "nist/bozorth3/data/a011r_03.xyt",
                           "fingerprint-pairs/nbis-reference/probe.xyt"}) {
    std::string path = ybiotest::DataDir() + "/" + name;
    std::FILE* pFile = std::fopen(path.c_str(), "r");
    // A file that cannot be opened is passed over, as is one without a fixture image below. The
    // list may therefore be empty, and a test that only loops over it then checks nothing.
    if (pFile == nullptr) continue;
    std::fclose(pFile);
    // The image is looked up by bare file name, for instance 101_1.xyt, without its directories.
    std::string file = path.substr(path.rfind('/') + 1);
    yxyt::XytImage image{};
    if (ybiotest::FixtureImage(file, &image)) files.emplace_back(path, image);
  }
  return files;
}

// What a save with these flags keeps of a minutia: version 2 has no Other
// type and stores it as Unknown.
inline YFMinutia Expected(YFMinutia m, YUInt32 flags, int version = 2) {
  if (version == 2 && m.Type == yfmtOther) m.Type = yfmtUnknown;
  // A skipped quality comes back as 0, but a skipped curvature or G as 255. The tests are
  // independent, so flags may be combined.
  if (flags & YFR_SKIP_QUALITIES) m.Quality = 0;
  if (flags & YFR_SKIP_CURVATURES) m.Curvature = 255;
  if (flags & YFR_SKIP_GS) m.G = 255;
  return m;
}

// Compares a loaded record with its source.  Version 3 stores no grid and
// palm ridge counts in whole bytes; the nibble form stops at 14.
inline void ExpectEqualAfterLoad(HYFRecord hSource, HYFRecord hLoaded, YUInt32 flags, int version = 2) {
  YFRecord_* a = YFRecordOfUnchecked(hSource);
  YFRecord_* b = YFRecordOfUnchecked(hLoaded);
  EXPECT_EQ(a->width, b->width);
  EXPECT_EQ(a->height, b->height);
  EXPECT_EQ(a->position, b->position);
  EXPECT_EQ(a->impressionType, b->impressionType);
  EXPECT_EQ(a->patternClass, b->patternClass);
  EXPECT_EQ(a->quality, b->quality);
  EXPECT_EQ(a->g, b->g);
  EXPECT_EQ(a->cbeffProductType, b->cbeffProductType);
  EXPECT_EQ(a->subRecordTypes, b->subRecordTypes);
  EXPECT_EQ((flags & YFR_SKIP_RIDGE_COUNTS) ? yfrctNone : a->ridgeCountsType, b->ridgeCountsType);
  // Unpacks the sets before their minutiae are read below, which matters when the record was
  // loaded with YFR_DEFER_SUB_RECORD_UNPACKING.
  Y_ASSERT_OK(YFRecordUpdateSubRecords(hLoaded));
  bool palm = YFRecordIsPalm(a) != Y_FALSE;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    YFSubRecord_* sa = YFSubRecordOfUnchecked(a->subRecords[k]);
    YFSubRecord_* sb = YFSubRecordOfUnchecked(b->subRecords[k]);
    // Fatal on purpose: the loops below index both sets by the source's count.
    ASSERT_EQ(sa->minutiae.count, sb->minutiae.count) << k;
    EXPECT_EQ(sa->quality, sb->quality);
    for (YInt32 i = 0; i < sa->minutiae.count; ++i) {
      YFMinutia e = Expected(YFSubRecordMinutiae(sa)[i], flags, version);
      EXPECT_EQ(0, std::memcmp(&e, &YFSubRecordMinutiae(sb)[i], sizeof e)) << k << ":" << i;
    }
    if (flags & YFR_SKIP_RIDGE_COUNTS) continue;
    for (YInt32 i = 0; i < sa->minutiae.count; ++i) {
      const YFNeighborEntry& ea = YFSubRecordEntries(sa)[i];
      const YFNeighborEntry& eb = YFSubRecordEntries(sb)[i];
      ASSERT_EQ(ea.count, eb.count);
      for (YInt32 s = 0; s < ea.count; ++s) {
        EXPECT_EQ(ea.slots[s].Index, eb.slots[s].Index);
        // On a finger record 13 stays 13, 19 becomes 14 and 255 stays 255; a palm record keeps the
        // count as it is.
        YUInt8 stored = ea.slots[s].RidgeCount == 255 || palm ? ea.slots[s].RidgeCount
                                                              : (ea.slots[s].RidgeCount < 14 ? ea.slots[s].RidgeCount : 14);
        // With a fixed neighbour type, an empty slot is expected to load as 255 whatever the
        // source held there. Unspecified lists keep the value worked out above.
        if (ea.slots[s].Index == -1 && a->ridgeCountsType != yfrctUnspecified) stored = 255;
        EXPECT_EQ(stored, eb.slots[s].RidgeCount);
      }
    }
  }
  bool points = (flags & YFR_SKIP_SINGULAR_POINTS) == 0;
  EXPECT_EQ(points ? a->cores.count : 0, b->cores.count);
  EXPECT_EQ(points ? a->deltas.count : 0, b->deltas.count);
  if (points) {
    EXPECT_EQ(a->doubleCores.count, b->doubleCores.count);
    EXPECT_EQ(0, std::memcmp(a->cores.items, b->cores.items, sizeof(YFCore) * static_cast<size_t>(a->cores.count)));
    EXPECT_EQ(0, std::memcmp(a->deltas.items, b->deltas.items, sizeof(YFDelta) * static_cast<size_t>(a->deltas.count)));
    EXPECT_EQ(0, std::memcmp(a->doubleCores.items, b->doubleCores.items,
                             sizeof(YFDoubleCore) * static_cast<size_t>(a->doubleCores.count)));
  }
  if (version == 2 && (flags & YFR_SAVE_BLOCK_ORIENTATIONS)) {
    // The sizes must match before the memcmp, which reads the source's width times height from
    // both grids.
    ASSERT_EQ(a->boWidth, b->boWidth);
    ASSERT_EQ(a->boHeight, b->boHeight);
    EXPECT_EQ(0, std::memcmp(a->blockOrientations, b->blockOrientations, static_cast<size_t>(a->boWidth * a->boHeight)));
  } else {
    EXPECT_EQ(0, b->boWidth);
  }
  ASSERT_EQ(a->possiblePositions.count, b->possiblePositions.count);
  EXPECT_EQ(0, std::memcmp(a->possiblePositions.items, b->possiblePositions.items,
                           sizeof(YFPosition) * static_cast<size_t>(a->possiblePositions.count)));
}

// Every truncation and a spread of byte mutations of writer output: each
// load ends in success or a clean failure with a reset record.
inline void FuzzOne(const std::vector<YUInt8>& seed, unsigned mutations, std::vector<size_t> hot = {4, 5, 6, 21, 24, 25, 26, 27}) {
  auto check = [](const std::vector<YUInt8>& bytes) {
    // A heap block of exactly the mutant's size, so that any read past it is seen.
    std::unique_ptr<YUInt8[]> block(new YUInt8[bytes.size()]);
    if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
    for (YUInt32 flags : {0u, static_cast<YUInt32>(YFR_DEFER_SUB_RECORD_UNPACKING)}) {
      Ref record;
      // The 1 by 1 size and empty main set are the marks of a reset record that the failure branch
      // looks for.
      Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, YFR_PACKED_NEIGHBORS, record.out()));
      YResult result = YFRecordLoadFromMemory(record, block.get(), bytes.size(), flags, nullptr);
      if (Y_SUCCEEDED(result)) {
        // With unpacking deferred, damage inside a set may surface only here, so a failure is
        // accepted, as is one from the size query or the save.
        result = YFRecordUpdateSubRecords(record);
        if (Y_SUCCEEDED(result)) {
          YSizeType size = 0;
          if (Y_SUCCEEDED(YFRecordGetSize(record, 0, &size))) {
            std::vector<YUInt8> out(size);
            YFRecordSaveToMemory(record, out.data(), out.size(), 0, &size);
          }
        }
      } else {
        EXPECT_EQ(1, YFRecordOfUnchecked(record)->width);
        EXPECT_EQ(0, ybiotest::MainSetOf(record)->minutiae.count);
      }
      YSizeType size = 0;
      YUInt16 value16 = 0;
      YUInt8 value8 = 0;
      YInt32 value32 = 0;
      // The header readers run whether or not the load succeeded. Their results are ignored, since
      // a damaged header has no expected value; the point is what they read from the exact-size
      // block.
      YFRecordGetSizeFromMemory(block.get(), bytes.size(), &size);
      YFRecordGetWidthFromMemory(block.get(), bytes.size(), &value16);
      YFRecordGetHeightFromMemory(block.get(), bytes.size(), &value16);
      YFRecordGetHorzResolutionFromMemory(block.get(), bytes.size(), &value16);
      YFRecordGetVertResolutionFromMemory(block.get(), bytes.size(), &value16);
      YFRecordGetPositionFromMemory(block.get(), bytes.size(), &value32);
      YFRecordGetImpressionTypeFromMemory(block.get(), bytes.size(), &value32);
      YFRecordGetPatternClassFromMemory(block.get(), bytes.size(), &value32);
      YFRecordGetQualityFromMemory(block.get(), bytes.size(), &value8);
      YFRecordGetGFromMemory(block.get(), bytes.size(), &value8);
      YFRecordGetCbeffProductTypeFromMemory(block.get(), bytes.size(), &value16);
    }
    // Clears the last error so that one mutant's failure does not carry over into the next check.
    ycore::ErrorClearLast();
  };
  // Runs from the empty buffer up to one byte short; the undamaged seed itself is not checked.
  for (size_t length = 0; length < seed.size(); ++length) {
    check(std::vector<YUInt8>(seed.begin(), seed.begin() + static_cast<long>(length)));
  }
  // The generator starts from the seed's length alone, so a failing run repeats exactly. Adding or
  // removing a draw changes the mutants after it.
  unsigned state = static_cast<unsigned>(seed.size()) * 2654435761u;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    // Drops the low eight bits, which have short periods in a generator of this kind and would
    // make the small moduli below repeat.
    return state >> 8;
  };
  for (unsigned m = 0; m < mutations; ++m) {
    std::vector<YUInt8> bytes = seed;
    unsigned kind = next() % 3;
    // The seed must not be empty when mutations are asked for, because its size is the divisor
    // here. Hot offsets wrap the same way: 27 in a 20-byte seed hits byte 7.
    size_t at = next() % bytes.size();
    if (kind == 0) {
      bytes[at] = static_cast<YUInt8>(bytes[at] ^ (1u << (next() % 8)));
    } else if (kind == 1) {
      bytes[at] = static_cast<YUInt8>(next());
    } else {
      // The size words, counts and header size the reader trusts least.
      bytes[hot[next() % hot.size()] % bytes.size()] = static_cast<YUInt8>(next());
    }
    check(bytes);
  }
}

// The stored bytes of a small finger record (version as the save flags
// give) and of a version-3 palm record with coordinates past 2047.
inline std::vector<YUInt8> FingerRecord(int minutiae, YUInt32 version = 0x20000000u) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 500, 500, 500, 500, 0, record.out()));
  for (int i = 0; i < minutiae; ++i) {
    // The first coordinate grows by 9 from 20, so 54 minutiae end at 497 and a 55th would lie past
    // the 500 width.
    YFMinutia m = Minutia(20 + i * 9, 30 + i * 7, i * 11);
    Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
  }
  return Save(record, version);
}

inline std::vector<YUInt8> PalmRecord(int minutiae) {
  Ref record;
  Y_EXPECT_OK(YFRecordCreate(Y_TRUE, 3000, 3000, 500, 500, 0, record.out()));
  Y_EXPECT_OK(YFRecordSetImpressionType(record, yfitLiveScanPalm));
  Y_EXPECT_OK(YFRecordSetPosition(record, yfpRightFullPalm));
  for (int i = 0; i < minutiae; ++i) {
    // Starting at 2100 puts the first coordinate beyond what 11 bits hold. It stays below the 3000
    // width for up to 300 minutiae, the last at 2997.
    YFMinutia m = Minutia(2100 + i * 3, 30 + i * 7, i * 11);
    Y_EXPECT_OK(YFRecordAddMinutia(record, &m));
  }
  return Save(record, 0);
}

}  // namespace ybiotest
