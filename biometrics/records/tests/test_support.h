// What the records' tests share: the test programs' reference holder, the
// shared data directory and small builders of minutiae.
#pragma once

#include "testing/shared.h"

#include "biometrics/records/records_internal.h"

#include <gtest/gtest.h>

#include <string>

namespace ybiotest {

using ytest::Ref;

inline std::string DataDir() { return Y_TEST_DATA_DIR; }

inline YFMinutia Minutia(int x, int y, int angle, int quality = 0, YFMinutiaType type = yfmtEnd) {
  YFMinutia m{};
  m.X = static_cast<YUInt16>(x);
  m.Y = static_cast<YUInt16>(y);
  m.Type = type;
  m.Angle = static_cast<YUInt8>(angle);
  m.Quality = static_cast<YUInt8>(quality);
  m.Curvature = 255;
  m.G = 255;
  return m;
}

inline YFSubRecord_* MainSetOf(HYFRecord hRecord) { return YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[0]); }

}  // namespace ybiotest

#include <cmath>
#include <vector>

namespace ybiotest {

// The sector neighbours of a set computed the slow way, from the rule's words
// with double square roots and arctangents: for every minutia and sector the
// nearest other minutia within 254 pixels on both axes whose rounded distance
// is below 255, the lowest index among equals.  Indexes plain or packed.
inline std::vector<YFNeighborEntry> ReferenceNeighbors(const std::vector<YFMinutia>& minutiae,
                                                       YFRidgeCountsType type, bool packed) {
  const double pi = 3.14159265358979323846;
  int geometry = type & ~4;
  int sectors = geometry == 2 ? 8 : geometry == 1 ? 4 : 0;
  int shift = geometry == 2 ? 5 : 6;
  size_t n = minutiae.size();
  std::vector<YFNeighborEntry> entries(n);
  std::vector<std::vector<int>> best(n, std::vector<int>(16, 1 << 30));
  for (YFNeighborEntry& entry : entries) {
    YFNeighborEntryMakeEmpty(&entry);
    entry.count = sectors;
  }
  if (sectors == 0) return entries;
  auto roundHalfUp = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
  auto consider = [&](size_t self, size_t other, int sector, int distance) {
    // Lower distance wins; among equals the lower index.
    YFMinutiaNeighbor& slot = entries[self].slots[sector];
    int current = best[self][sector];
    if (distance < current || (distance == current && static_cast<int>(other) < (slot.Index & 0xFFFF))) {
      best[self][sector] = distance;
      int angle = (minutiae[other].Angle - minutiae[self].Angle) & 0xFF;
      slot.Index = packed ? (angle << 24) | (distance << 16) | static_cast<int>(other) : static_cast<int>(other);
    }
  };
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      int dx = minutiae[j].X - minutiae[i].X, dy = minutiae[j].Y - minutiae[i].Y;
      if (std::abs(dx) >= 255 || std::abs(dy) >= 255) continue;
      int distance = roundHalfUp(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
      if (distance >= 255) continue;
      int a = dx == 0 && dy == 0 ? 64 : roundHalfUp(std::atan2(std::abs(dy), std::abs(dx)) * 128 / pi);
      int o = dx > 0 ? (dy >= 0 ? a : (256 - a) & 255) : (dy > 0 ? (128 - a) & 255 : (a + 128) & 255);
      consider(i, j, ((o - minutiae[i].Angle) & 255) >> shift, distance);
      consider(j, i, ((o - minutiae[j].Angle - 128) & 255) >> shift, distance);
    }
  }
  return entries;
}

// The Index words of a set's table, count and slots, for comparisons that
// leave ridge counts aside.
inline std::vector<YInt32> IndexWords(const YFNeighborEntry* entries, size_t n) {
  std::vector<YInt32> words;
  for (size_t i = 0; i < n; ++i) {
    words.push_back(entries[i].count);
    for (const YFMinutiaNeighbor& slot : entries[i].slots) words.push_back(slot.Index);
  }
  return words;
}

inline std::vector<YFMinutia> MinutiaeOf(YFSubRecord_* pSet) {
  return std::vector<YFMinutia>(YFSubRecordMinutiae(pSet), YFSubRecordMinutiae(pSet) + pSet->minutiae.count);
}

}  // namespace ybiotest
