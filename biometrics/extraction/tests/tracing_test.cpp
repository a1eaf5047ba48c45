// Walking the skeleton: vector directions, the crossing number, the segment
// rasteriser and its forms, the line walk from an ending (lengths, junctions,
// the border) and gap bridging on drawn skeletons, with the extreme lengths
// and allocation failures; on the extractor's own skeletons of real images
// and on thinned noise the walk built from the crossing number and the walk
// step, the traced direction and the endings the minutia scan stores agree;
// the forms of the erasing walk's run along a line agree.
#include "biometrics/extraction/tests/skeleton_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using yextest::DrawPolyline;
using yextest::Rows;

TEST(DirectionTest, VectorsGiveTheirDirections) {
  struct Case {
    YInt32 dx, dy;
    YBoolean old;
    YInt32 direction;
  };
  const Case kCases[] = {
      {1, 0, 0, 0},     {0, 1, 0, 64},     {-1, 0, 0, 128},    {0, -1, 0, 192},  {1, 1, 0, 32},
      {-1, 1, 0, 96},   {-1, -1, 0, 160},  {1, -1, 0, 224},    {2, 1, 0, 19},    {1000, 0, 0, 0},
      {600, 600, 0, 32}, {-300, 1000, 0, 76}, {100, 50, 1, 19},  {0, 0, 0, 192},   {60, -1, 1, 255},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.direction, YFExtractDirection(c.dx, c.dy, c.old)) << c.dx << "," << c.dy;
  }
  EXPECT_EQ(2, YFExtractDirectionDifference(250, 252));
  EXPECT_EQ(16, YFExtractDirectionDifference(8, 248));
  EXPECT_EQ(128, YFExtractDirectionDifference(0, 128));
}

TEST(CrossingNumberTest, ClassifiesSkeletonPixels) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;  // 3 x 3 around the centre, '#' black
    YInt32 crossing;
  };
  const Case kCases[] = {
      {"isolated", {"...", ".#.", "..."}, 0},
      {"line end", {"...", ".##", "..."}, 1},
      {"end with a staircase", {"..#", ".##", "..."}, 1},
      {"line", {"...", "###", "..."}, 2},
      {"bent line", {"#..", ".#.", "..#"}, 2},
      {"fork", {"..#", "##.", "..#"}, 3},
      {"cross", {".#.", "###", ".#."}, 4},
  };
  for (const Case& c : kCases) {
    Rows image = Rows::Generate(5, 5, [&](YInt32 x, YInt32 y) {
      return x >= 1 && x <= 3 && y >= 1 && y <= 3 && c.rows[y - 1][x - 1] == '#' ? 0 : 255;
    });
    YUInt8 neighbours[9];
    EXPECT_EQ(c.crossing, YFExtractCrossingNumber(image.get(), 2, 2, neighbours)) << c.name;
    EXPECT_EQ(neighbours[0], neighbours[8]) << c.name;
    EXPECT_EQ(c.crossing, YFExtractPixelCrossingNumber(image.get(), 2, 2)) << c.name;
  }
  Rows white(5, 5, 255);
  EXPECT_EQ(-1, YFExtractPixelCrossingNumber(white.get(), 2, 2));
}


TEST(CrossingNumberTest, TheNeighbourCodeTableAgreesWithTheNeighboursInEveryNeighbourhood) {
  // Every black/white configuration of the eight neighbours, white as 255,
  // as the ridge-count mask's blocked 100, as values beside a byte's high
  // bit and (0 below) as a different value in every neighbour; the centre
  // black and white: the code's bits, its crossing number and the walk's
  // step against the neighbour values and the walk step read from them.
  for (YUInt8 white : {YUInt8{255}, YUInt8{100}, YUInt8{1}, YUInt8{127}, YUInt8{128}, YUInt8{129}, YUInt8{0}}) {
    for (YInt32 code = 0; code < 256; code++) {
      for (bool blackCentre : {true, false}) {
        Rows image(3, 3, 255);
        image[1][1] = blackCentre ? 0 : white == 0 ? 7 : white;
        for (YInt32 k = 0; k < 8; k++) {
          const bool black = ((code >> k) & 1) != 0;
          const YUInt8 value = black ? 0 : white != 0 ? white : static_cast<YUInt8>(1 + (k * 37 + code) % 255);
          image[1 + kYFExtractNeighbourOffsets[k][1]][1 + kYFExtractNeighbourOffsets[k][0]] = value;
        }
        ASSERT_EQ(code, YFExtractNeighbourCode(image.get(), 1, 1));
        YUInt8 neighbours[9];
        const YInt32 crossing = YFExtractCrossingNumber(image.get(), 1, 1, neighbours);
        EXPECT_EQ(crossing, kYFExtractNeighbourCodes.crossings[code]) << code;
        EXPECT_EQ(blackCentre ? crossing : -1, YFExtractPixelCrossingNumber(image.get(), 1, 1)) << code;
        YInt32 row = 1, column = 1, rows[1], columns[1], count = 0;
        const YBoolean moved = YFExtractTraceStep(image.get(), &row, &column, neighbours, rows, columns, &count);
        const YInt32 k = kYFExtractNeighbourCodes.step[code];
        EXPECT_EQ(moved != 0, k >= 0) << code;
        if (k >= 0) {
          EXPECT_EQ(1 + kYFExtractNeighbourOffsets[k][0], column) << code;
          EXPECT_EQ(1 + kYFExtractNeighbourOffsets[k][1], row) << code;
        }
      }
    }
  }
}
TEST(SegmentTest, RasterDrawAndHitAgree) {
  const YInt32 kEnds[][4] = {{0, 0, 3, 7}, {5, 5, 0, 0}, {2, 9, 9, 2}, {0, 4, 9, 4}, {7, 1, 7, 8}, {1, 8, 9, 5}};
  for (const auto& e : kEnds) {
    YInt32 rows[32], columns[32], count = 0;
    YFExtractRasterLine(e[1], e[0], e[3], e[2], rows, columns, &count);
    YInt32 steps = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
    ASSERT_EQ(steps, count);
    EXPECT_EQ(e[0], columns[0]);
    EXPECT_EQ(e[1], rows[0]);
    // Eight-connected, and the last point next to the second end.
    for (YInt32 i = 1; i < count; i++) {
      EXPECT_LE(std::abs(rows[i] - rows[i - 1]), 1);
      EXPECT_LE(std::abs(columns[i] - columns[i - 1]), 1);
    }
    EXPECT_LE(std::abs(rows[count - 1] - e[3]), 1);
    EXPECT_LE(std::abs(columns[count - 1] - e[2]), 1);
    Rows image(10, 10, 255);
    YFExtractDrawSegment(e[0], e[1], e[2], e[3], image.get());
    EXPECT_EQ(0, image[e[1]][e[0]]);
    EXPECT_EQ(0, image[e[3]][e[2]]);
    for (YInt32 i = 0; i < count; i++) EXPECT_EQ(0, image[rows[i]][columns[i]]);
    // Black ends alone are not a hit; one black pixel inside the segment is.
    Rows ends(10, 10, 255);
    ends[e[1]][e[0]] = ends[e[3]][e[2]] = 0;
    EXPECT_EQ(0, YFExtractSegmentHitsRidge(e[0], e[1], e[2], e[3], ends.get()));
    if (count > 1) {
      ends[rows[count / 2]][columns[count / 2]] = 0;
      EXPECT_EQ(1, YFExtractSegmentHitsRidge(e[0], e[1], e[2], e[3], ends.get()));
    }
  }
  Rows white(4, 4, 255);
  EXPECT_EQ(1, YFExtractSegmentHitsRidge(2, 2, 2, 2, white.get()));
}

TEST(TraceLineTest, WalksFromAnEndingIntoItsRidge) {
  struct Case {
    const char* name;
    YInt32 length, minLength;
    YBoolean useDistance;
    YInt32 direction, count;
  };
  const Case kCases[] = {
      {"steps", 10, 4, 0, 0, 10},
      {"distance", 10, 4, 1, 0, 10},
      {"too short", 10, 25, 0, -1, 10},
      {"to the junction", 40, 4, 0, 0, 20},
      {"whole allowance", 0, 0, 0, 192, 0},
  };
  for (const Case& c : kCases) {
    // A line from (10, 20) to the right, ending in a fork at x = 30.
    Rows image(60, 40, 255);
    DrawPolyline(image, {{10, 20}, {30, 20}, {50, 10}});
    DrawPolyline(image, {{30, 20}, {50, 30}});
    Rows before = image.Copy();
    YInt32 rows[64], columns[64], count = 0;
    YInt32 direction = YFExtractTraceLine(60, 40, image.get(), 20, 10, c.length, c.minLength, 64, c.useDistance,
                                          Y_FALSE, rows, columns, &count);
    EXPECT_EQ(c.direction, direction) << c.name;
    EXPECT_EQ(c.count, count) << c.name;
    for (YInt32 i = 0; i < count; i++) EXPECT_EQ(255, image[rows[i]][columns[i]]) << c.name;
    YFExtractRestorePoints(image.get(), rows, columns, count);
    EXPECT_EQ(before.Pixels(), image.Pixels()) << c.name;
    YInt32 traced = -2;
    Y_ASSERT_OK(YFExtractTraceDirection(60, 40, image.get(), 20, 10, c.length, c.minLength, c.useDistance,
                                            Y_FALSE, &traced));
    EXPECT_EQ(c.direction, traced) << c.name;
    EXPECT_EQ(before.Pixels(), image.Pixels()) << c.name;
  }
}

TEST(TraceLineTest, NeverEntersTheBorderAndStopsAtItsLimit) {
  Rows image(30, 10, 255);
  DrawPolyline(image, {{0, 5}, {12, 5}});
  YInt32 rows[64], columns[64], count = 0;
  EXPECT_EQ(128, YFExtractTraceLine(30, 10, image.get(), 5, 12, 50, 4, 64, Y_FALSE, Y_FALSE, rows, columns, &count));
  EXPECT_EQ(12, count);
  EXPECT_EQ(0, image[5][0]);
  YFExtractRestorePoints(image.get(), rows, columns, count);
  // A step limit below the length ends the walk there.
  EXPECT_EQ(128, YFExtractTraceLine(30, 10, image.get(), 5, 12, 50, 4, 5, Y_FALSE, Y_FALSE, rows, columns, &count));
  EXPECT_EQ(5, count);
}

TEST(TraceLineTest, HugeDistanceLengthsAllocateWithinTheImage) {
  Rows image(200, 100, 255);
  DrawPolyline(image, {{20, 50}, {180, 50}});
  Rows before = image.Copy();
  YInt32 direction = -2;
  Y_ASSERT_OK(YFExtractTraceDirection(200, 100, image.get(), 50, 20, 5000, 20, Y_TRUE, Y_FALSE, &direction));
  EXPECT_EQ(0, direction);
  EXPECT_EQ(before.Pixels(), image.Pixels());
  EXPECT_EQ(200 * 100, YFExtractWalkListSize(5000LL * 5000, 200, 100));
  EXPECT_EQ(20, YFExtractWalkListSize(20, 200, 100));
}

// The line walk from an ending written with the two primitives: the crossing
// number of the current pixel decides whether the walk goes on, the walk step
// whitens and records the pixel and moves to its first black neighbour.  The
// walked pixels are made black again; the result is the direction from the
// start to where the walk stopped, or -1 for a walk too short.
YInt32 WalkWithSteps(const Rows& image, YInt32 row, YInt32 col, YInt32 length, YInt32 minLength,
                     YBoolean useDistance, YBoolean useOldDir) {
  const YInt32 w = image.width(), h = image.height();
  std::vector<YInt32> rows(static_cast<size_t>(w) * h), columns(rows.size());
  const YInt64 length2 = static_cast<YInt64>(length) * length;
  auto distance2 = [&](YInt32 r, YInt32 c) {
    return static_cast<YInt64>(r - row) * (r - row) + static_cast<YInt64>(c - col) * (c - col);
  };
  YInt32 r = row, c = col, count = 0;
  for (;;) {
    if (useDistance ? distance2(r, c) >= length2 : count >= length) break;
    if (r <= 0 || r >= h - 1 || c <= 0 || c >= w - 1) break;
    YUInt8 neighbours[9];
    if (YFExtractCrossingNumber(image.get(), r, c, neighbours) != 1) break;
    if (!YFExtractTraceStep(image.get(), &r, &c, neighbours, rows.data(), columns.data(), &count)) {
      ADD_FAILURE() << "an ending without a black neighbour at " << c << "," << r;
      break;
    }
  }
  YFExtractRestorePoints(image.get(), rows.data(), columns.data(), count);
  const bool tooShort = useDistance ? distance2(r, c) < static_cast<YInt64>(minLength) * minLength : count < minLength;
  return tooShort ? -1 : YFExtractDirection(c - col, r - row, useOldDir);
}

// The walk settings of the full and the light pipeline, and the two switches.
struct WalkSetting {
  const char* name;
  YInt32 length, minLength;
  YBoolean useDistance, useOldDir;
};

std::vector<WalkSetting> WalkSettings() {
  yextest::Ref extractor;
  Y_EXPECT_OK(YfeCreate(extractor.out()));
  const YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  const YFExtractParams& p = e->Params;
  const YFExtractLightParams& l = e->LightParams;
  return {
      {"full", p.LineTraceLength, p.EndMinLength, p.TraceCorrectLength, p.UseOldDirCompute},
      {"light", l.LineTraceLength, l.EndMinLength, l.TraceCorrectLength, l.UseOldDirCompute},
      {"by distance", p.LineTraceLength, p.EndMinLength, Y_TRUE, Y_FALSE},
      {"old directions", 60, p.EndMinLength, Y_FALSE, Y_TRUE},
  };
}

TEST(TraceLineTest, OnRealAndRandomSkeletonsTheStepWalkTheTracedDirectionAndTheStoredEndingsAgree) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::pair<std::string, Rows>> skeletons = yextest::RealAndRandomSkeletons();
  ASSERT_EQ(5u, skeletons.size());
  YInt32 endings = 0, traced = 0;
  for (auto& [name, skeleton] : skeletons) {
    SCOPED_TRACE(name);
    const YInt32 w = skeleton.width(), h = skeleton.height();
    const std::vector<YUInt8> before = skeleton.Pixels();
    Rows orientation(w, h, 0);
    for (const WalkSetting& s : WalkSettings()) {
      SCOPED_TRACE(s.name);
      yextest::RecordWithSet target(w, h);
      Y_ASSERT_OK(YFExtractStoreMinutiae(w, h, skeleton.get(), orientation.get(), nullptr, nullptr, target.set,
                                         Y_FALSE, s.length, s.minLength, 10, s.useDistance, s.useOldDir, Y_TRUE, 16,
                                         -1));
      std::vector<YInt32> stored(static_cast<size_t>(w) * h, -1);
      for (const YFMinutia& m : target.Minutiae()) {
        if (m.Type == yfmtEnd) stored[static_cast<size_t>(m.Y) * w + m.X] = m.Angle;
      }
      for (YInt32 y = 2; y <= h - 3; y++) {
        for (YInt32 x = 2; x <= w - 3; x++) {
          if (skeleton[y][x] != 0) continue;
          YUInt8 neighbours[9];
          const YInt32 crossing = YFExtractCrossingNumber(skeleton.get(), y, x, neighbours);
          ASSERT_EQ(YFExtractPixelCrossingNumber(skeleton.get(), y, x), crossing) << x << "," << y;
          if (crossing != 1) continue;
          endings++;
          YInt32 direction = -2, stepped = -2;
          Y_ASSERT_OK(YFExtractTraceDirection(w, h, skeleton.get(), y, x, s.length, s.minLength, s.useDistance,
                                              s.useOldDir, &direction));
          Y_ASSERT_OK(YFExtractTraceDirectionStep(w, h, skeleton.get(), y, x, s.length, s.minLength, s.useDistance,
                                                  s.useOldDir, &stepped));
          EXPECT_EQ(direction, stepped) << x << "," << y;
          EXPECT_EQ(direction, WalkWithSteps(skeleton, y, x, s.length, s.minLength, s.useDistance, s.useOldDir))
              << x << "," << y;
          EXPECT_EQ(direction, stored[static_cast<size_t>(y) * w + x]) << x << "," << y;
          traced += direction >= 0;
        }
      }
      ASSERT_EQ(before, skeleton.Pixels()) << "a walk left the skeleton changed";
    }
  }
  EXPECT_GT(endings, 200);
  EXPECT_GT(traced, 50);
  EXPECT_LT(traced, endings) << "some endings lie on ridges too short to walk";
}

TEST(TraceLineTest, TheStepFormOfTheTracedDirectionReportsWhatTheTraceReports) {
  Rows image(90, 60, 255);
  DrawPolyline(image, {{10, 30}, {40, 30}});
  YInt32 direction = -2;
  Y_ASSERT_OK(YFExtractTraceDirectionStep(90, 60, image.get(), 30, 10, 10, 4, Y_FALSE, Y_FALSE, &direction));
  EXPECT_EQ(0, direction);
  Y_ASSERT_OK(YFExtractTraceDirectionStep(90, 60, image.get(), 30, 10, 10, 40, Y_FALSE, Y_FALSE, &direction));
  EXPECT_EQ(-1, direction) << "too short";
  EXPECT_EQ(Y_E_ARGUMENT_NULL,
            YFExtractTraceDirectionStep(90, 60, image.get(), 30, 10, 10, 4, Y_FALSE, Y_FALSE, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDirection is NULL", u"pDirection");
  const std::vector<YUInt8> before = image.Pixels();
  yextest::RunUnderAllocationFailures(
      [&] { return YFExtractTraceDirectionStep(90, 60, image.get(), 30, 10, 10, 4, Y_FALSE, Y_FALSE, &direction); },
      [&] {
        EXPECT_EQ(-1, direction);
        EXPECT_EQ(before, image.Pixels());
      });
}

struct BridgeCase {
  const char* name;
  std::vector<std::vector<yextest::Point>> lines;
  bool badLeft, badRight;
  bool joined;
};

TEST(BridgeGapsTest, JoinsEndingsThatFaceEachOther) {
  const BridgeCase kCases[] = {
      {"collinear, gap of 5", {{{10, 30}, {40, 30}}, {{46, 30}, {80, 30}}}, false, false, true},
      {"slightly offset", {{{10, 30}, {40, 30}}, {{46, 31}, {80, 31}}}, false, false, true},
      {"at an angle", {{{10, 30}, {40, 30}}, {{46, 32}, {70, 56}}}, false, false, false},
      {"a ridge between", {{{10, 30}, {40, 30}}, {{46, 30}, {80, 30}}, {{43, 10}, {43, 50}}}, false, false, false},
      {"one start in a bad area", {{{10, 30}, {40, 30}}, {{46, 30}, {80, 30}}}, true, false, true},
      {"both in bad areas", {{{10, 30}, {40, 30}}, {{46, 30}, {80, 30}}}, true, true, false},
      {"gap beyond the window", {{{10, 30}, {30, 30}}, {{47, 30}, {80, 30}}}, false, false, false},
      {"a line below the minimum", {{{10, 30}, {40, 30}}, {{46, 30}, {48, 30}}}, false, false, false},
  };
  for (const BridgeCase& c : kCases) {
    Rows image(90, 60, 255), orientation(90, 60, 0);
    for (const auto& line : c.lines) {
      for (size_t i = 1; i < line.size(); i++) {
        YFExtractDrawSegment(line[i - 1].first, line[i - 1].second, line[i].first, line[i].second, image.get());
      }
    }
    if (c.badLeft) orientation[30][40] |= 0x80;
    if (c.badRight) orientation[c.lines[1][0].second][c.lines[1][0].first] |= 0x80;
    Rows before = image.Copy();
    Y_ASSERT_OK(YFExtractBridgeGaps(90, 60, image.get(), orientation.get(), 10, 4, Y_FALSE, Y_FALSE, 15, 117))
        << c.name;
    const auto right = c.lines[1][0];
    bool joined = YFExtractPixelCrossingNumber(image.get(), 30, 40) == 2 &&
                  YFExtractPixelCrossingNumber(image.get(), right.second, right.first) == 2;
    EXPECT_EQ(c.joined, joined) << c.name;
    // Only gap pixels change, and only to black.
    YInt32 changed = 0;
    for (YInt32 y = 0; y < 60; y++) {
      for (YInt32 x = 0; x < 90; x++) {
        if (image[y][x] == before[y][x]) continue;
        changed++;
        EXPECT_EQ(0, image[y][x]) << c.name;
      }
    }
    EXPECT_EQ(c.joined, changed > 0) << c.name;
  }
}

TEST(BridgeGapsTest, WindowsOfEveryWidthGiveWhatTheDirectSearchGives) {
  // Short pieces at many angles, bridged with windows of every width: the
  // same skeleton in an image widened by white columns gives the same
  // bridges, there with the search that computes each direction it needs
  // once a window reaches past 64 pixels, here with the one that remembers
  // them.
  const YInt32 w = 60, h = 60, wide = 200;
  Rows image(w, h, 255), widened(wide, h, 255), orientation(w, h, 0), wideOrientation(wide, h, 0);
  for (YInt32 i = 0; i < 14; i++) {
    const YInt32 x0 = 4 + (i * 17) % 50, y0 = 4 + (i * 29) % 50;
    const YInt32 x1 = std::clamp(x0 + (i % 5) * 3 - 6, 2, w - 3), y1 = std::clamp(y0 + (i % 3) * 4 - 2, 2, h - 3);
    YFExtractDrawSegment(x0, y0, x1, y1, image.get());
    YFExtractDrawSegment(x0, y0, x1, y1, widened.get());
  }
  YInt32 bridged = 0;
  for (YInt32 window : {3, 8, 15, 40, 59, 64, 65, 100}) {
    Rows narrow = image.Copy(), broad = widened.Copy();
    Y_ASSERT_OK(YFExtractBridgeGaps(w, h, narrow.get(), orientation.get(), 6, 2, Y_FALSE, Y_FALSE, window, 90));
    Y_ASSERT_OK(YFExtractBridgeGaps(wide, h, broad.get(), wideOrientation.get(), 6, 2, Y_FALSE, Y_FALSE, window, 90));
    // The window finds nothing in the white columns, and the same partners
    // in the image.
    for (YInt32 y = 0; y < h; y++) {
      for (YInt32 x = 0; x < wide; x++) {
        ASSERT_EQ(x < w ? narrow[y][x] : 255, broad[y][x]) << window << " at " << x << "," << y;
        if (x < w) bridged += narrow[y][x] != image[y][x];
      }
    }
  }
  EXPECT_GT(bridged, 0);
}

// The gap bridging as a loop over every pixel does it, from the walking
// primitives: every ending walks its line and tries every black pixel of its
// window in turn, the direction test first.
void BridgeDirectly(const Rows& image, const Rows& orientation, YInt32 traceLength, YInt32 minLength, YInt32 window,
                    YInt32 dirDiff) {
  const YInt32 w = image.width(), h = image.height();
  std::vector<YInt32> rows(static_cast<size_t>(traceLength + window + 2)), columns(rows.size());
  for (YInt32 y = 1; y <= h - 2; y++) {
    for (YInt32 x = 1; x <= w - 2; x++) {
      if ((orientation[y][x] & 0x80) != 0 || YFExtractPixelCrossingNumber(image.get(), y, x) != 1) continue;
      YInt32 count = 0;
      const YInt32 direction = YFExtractTraceLine(w, h, image.get(), y, x, traceLength, minLength, traceLength,
                                                  Y_FALSE, Y_FALSE, rows.data(), columns.data(), &count);
      bool found = false;
      for (YInt32 py = std::max(y - window, 1); direction >= 0 && !found && py <= std::min(y + window, h - 2); py++) {
        for (YInt32 px = std::max(x - window, 1); !found && px <= std::min(x + window, w - 2); px++) {
          if (image[py][px] != 0) continue;
          const YInt32 V = YFExtractDirection(px - x, py - y, Y_FALSE);
          if (YFExtractDirectionDifference(V, direction) < dirDiff) continue;
          if (YFExtractPixelCrossingNumber(image.get(), py, px) != 1) continue;
          if (YFExtractSegmentHitsRidge(x, y, px, py, image.get()) != 0) continue;
          YInt32 X = -1;
          Y_ASSERT_OK(YFExtractTraceDirection(w, h, image.get(), py, px, traceLength, minLength, Y_FALSE, Y_FALSE, &X));
          if (X < 0 || YFExtractDirectionDifference(X, (V + 128) & 0xFF) < dirDiff) continue;
          YFExtractRasterLine(y, x, py, px, rows.data(), columns.data(), &count);
          found = true;
        }
      }
      YFExtractRestorePoints(image.get(), rows.data(), columns.data(), count);
    }
  }
}

TEST(BridgeGapsTest, OnRealAndRandomSkeletonsEveryWindowAndToleranceBridgesWhatThePixelLoopBridges) {
  // Windows narrower and wider than eight pixels and around the word
  // steps; tolerances (a byte) that take every direction, none, and the
  // ranges between.
  struct Case {
    YInt32 traceLength, minLength, window, dirDiff;
  };
  const Case kCases[] = {
      {10, 4, 15, 117}, {5, 3, 8, 117}, {10, 4, 3, 100}, {10, 4, 4, 90},   {6, 2, 7, 64},  {6, 2, 11, 1},
      {6, 2, 12, 0},    {6, 2, 5, 255}, {8, 3, 20, 128}, {8, 3, 9, 129},   {8, 3, 13, 200}, {8, 3, 30, 127},
      {6, 2, 1, 80},    {6, 2, 0, 80},  {4, 2, 3, 0},    {4, 2, 2, 30},    {4, 2, 3, 60},  {10, 4, 64, 110},
      {10, 4, 31, 117}, {10, 4, 31, 124}, {10, 4, 15, 128}, {10, 4, 31, 97},
  };
  std::vector<std::pair<std::string, Rows>> skeletons = yextest::RealAndRandomSkeletons();
  // Pairs of collinear pieces across gaps of every length up to the widest
  // window here, at 128 angles: bridges that end on every row and column of
  // a window.
  Rows gaps(16 * 56, 8 * 56, 255);
  for (YInt32 k = 0; k < 128; k++) {
    const double angle = k * 6.283185307179586 / 128, ux = std::cos(angle), uy = std::sin(angle);
    const YInt32 cx = 28 + 56 * (k % 16), cy = 28 + 56 * (k / 16), gap = 2 + (k * 7) % 30;
    auto at = [&](double t, bool vertical) {
      return static_cast<YInt32>(std::lround(vertical ? cy + t * uy : cx + t * ux));
    };
    const double a = -gap / 2.0, b = gap - gap / 2.0;
    YFExtractDrawSegment(at(a - 12, false), at(a - 12, true), at(a, false), at(a, true), gaps.get());
    YFExtractDrawSegment(at(b, false), at(b, true), at(b + 12, false), at(b + 12, true), gaps.get());
  }
  skeletons.emplace_back("gaps at 128 angles", std::move(gaps));
  YInt32 bridged = 0;
  for (const auto& [name, skeleton] : skeletons) {
    const YInt32 w = skeleton.width(), h = skeleton.height();
    // A bad stripe: no start there, partners accepted.
    Rows orientation = Rows::Generate(w, h, [&](YInt32 x, YInt32) { return x >= w / 3 && x < w / 3 + 6 ? 0x80 : 0; });
    for (const Case& c : kCases) {
      Rows fast = skeleton.Copy(), direct = skeleton.Copy();
      Y_ASSERT_OK(YFExtractBridgeGaps(w, h, fast.get(), orientation.get(), c.traceLength, c.minLength, Y_FALSE,
                                      Y_FALSE, c.window, c.dirDiff));
      BridgeDirectly(direct, orientation, c.traceLength, c.minLength, c.window, c.dirDiff);
      ASSERT_EQ(direct.Pixels(), fast.Pixels()) << name << ", window " << c.window << ", tolerance " << c.dirDiff;
      const std::vector<YUInt8> before = skeleton.Pixels(), after = fast.Pixels();
      for (size_t i = 0; i < before.size(); i++) bridged += before[i] != after[i];
    }
  }
  EXPECT_GT(bridged, 100);
}

TEST(BridgeGapsTest, AllocationFailuresLeaveTheSkeleton) {
  Rows image(90, 60, 255), orientation(90, 60, 0);
  DrawPolyline(image, {{10, 30}, {40, 30}});
  DrawPolyline(image, {{46, 30}, {80, 30}});
  Rows before = image.Copy();
  int points = yextest::RunUnderAllocationFailures(
      [&] {
        return YFExtractBridgeGaps(90, 60, image.get(), orientation.get(), 10, 4, Y_FALSE, Y_FALSE, 15, 117);
      },
      [&] { EXPECT_EQ(before.Pixels(), image.Pixels()); });
  EXPECT_GT(points, 0);
  YInt32 direction = 0;
  Rows line = before.Copy();
  yextest::RunUnderAllocationFailures(
      [&] { return YFExtractTraceDirection(90, 60, line.get(), 30, 10, 10, 4, Y_FALSE, Y_FALSE, &direction); },
      [&] { EXPECT_EQ(before.Pixels(), line.Pixels()); });
}

}  // namespace

namespace {

TEST(BlackPixelScanTest, VisitsWhatAPixelLoopVisitsWhileTheRowChanges) {
  // Rows of every length around the eight-pixel steps and every range in
  // them; the visit whitens the pixel three to the right and blackens the
  // one five to the right, as the skeleton stages change the row they scan.
  for (YInt32 w = 1; w <= 40; w++) {
    for (YInt32 x0 = 0; x0 < w; x0 += 3) {
      for (YInt32 x1 : {x0, x0 + 5, x0 + 8, x0 + 16, w - 1}) {
        if (x1 >= w) continue;
        std::vector<YUInt8> start(static_cast<size_t>(w));
        for (YInt32 x = 0; x < w; x++) start[x] = (x * 7 + w * 3 + x0) % 5 < 2 ? 0 : static_cast<YUInt8>(1 + x % 255);
        auto visit = [&](std::vector<YUInt8>& row, YInt32 x, std::vector<YInt32>& seen) {
          seen.push_back(x);
          if (x + 3 < w) row[x + 3] = 255;
          if (x + 5 < w) row[x + 5] = 0;
          return seen.size() < 12;
        };
        std::vector<YUInt8> expectedRow = start, row = start;
        std::vector<YInt32> expected, seen;
        for (YInt32 x = x0; x <= x1; x++) {
          if (expectedRow[x] == 0 && !visit(expectedRow, x, expected)) break;
        }
        YFExtractForEachBlackPixel(row.data(), x0, x1, [&](YInt32 x) { return visit(row, x, seen); });
        EXPECT_EQ(expected, seen) << w << " " << x0 << ".." << x1;
        EXPECT_EQ(expectedRow, row) << w << " " << x0 << ".." << x1;
      }
    }
  }
}

}  // namespace

namespace {

// Noise of black (0), blocked (100) and white (255) pixels, about a third
// black: crossing numbers of every kind (4 too), dense.
Rows SkeletonNoise(YInt32 w, YInt32 h, YUInt32 seed) {
  return Rows::Generate(w, h, [&](YInt32, YInt32) {
    seed = seed * 1103515245u + 12345u;
    const YUInt32 r = (seed >> 16) % 100;
    return r < 35 ? 0 : r < 40 ? 100 : 255;
  });
}

TEST(CrossingScanTest, VisitsWhatAPixelLoopVisitsWhileTheImageChanges) {
  // Widths around the 64-pixel words, one past the packed width (tested a
  // pixel at a time), and areas from the border in and deep inside.  Every
  // seventh visit changes pixels around the visited one, below it and to its
  // right, and says so; every 23rd stops the scan; the others change nothing.
  struct Case {
    YInt32 w, h;
    YFExtractBox area;
  };
  const Case kCases[] = {
      {5, 5, {1, 1, 3, 3}},         {9, 6, {1, 1, 7, 4}},     {64, 8, {1, 1, 62, 6}},
      {65, 7, {1, 1, 63, 5}},       {66, 9, {2, 2, 63, 6}},   {130, 12, {1, 1, 128, 10}},
      {200, 20, {21, 3, 178, 16}},  {129, 6, {63, 1, 64, 4}}, {4097, 4, {1, 1, 4095, 2}},
  };
  size_t visits = 0, rereads = 0;
  for (const Case& c : kCases) {
    for (YInt32 wanted : {kYFExtractEndings, kYFExtractJunctions, kYFExtractEndingsAndJunctions}) {
      for (bool stops : {false, true}) {
        const Rows start = SkeletonNoise(c.w, c.h, static_cast<YUInt32>(c.w * 31 + c.h + wanted));
        auto visit = [&](YUInt8** image, YInt32 x, YInt32 y, std::vector<YInt32>& seen) {
          seen.push_back(y * c.w + x);
          if (stops && seen.size() % 23 == 0) return YFExtractScan::kStop;
          if (seen.size() % 7 != 0) return YFExtractScan::kOn;
          if (x + 1 < c.w - 1) image[y][x + 1] = image[y][x + 1] == 0 ? 255 : 0;
          if (x + 2 < c.w - 1) image[y + 1][x + 2] = 0;
          if (x > 1) image[y + 1][x - 1] = 255;
          return YFExtractScan::kReread;
        };
        Rows expectedImage = start.Copy(), image = start.Copy();
        std::vector<YInt32> expected, seen;
        bool expectedResult = true;
        for (YInt32 y = c.area.y0; y <= c.area.y1 && expectedResult; y++) {
          for (YInt32 x = c.area.x0; x <= c.area.x1; x++) {
            const YInt32 crossing = YFExtractPixelCrossingNumber(expectedImage.get(), y, x);
            const bool match = crossing == 1 ? (wanted & kYFExtractEndings) != 0
                               : crossing == 3 ? (wanted & kYFExtractJunctions) != 0
                                               : false;
            if (match && visit(expectedImage.get(), x, y, expected) == YFExtractScan::kStop) {
              expectedResult = false;
              break;
            }
          }
        }
        const bool result = YFExtractScanCrossings(image.get(), c.w, c.area, wanted, [&](YInt32 x, YInt32 y) {
          return visit(image.get(), x, y, seen);
        });
        const std::string name = std::to_string(c.w) + " x " + std::to_string(c.h) + ", crossing " +
                                 std::to_string(wanted) + (stops ? ", stopping" : "");
        visits += expected.size();
        rereads += expected.size() / 7;
        EXPECT_EQ(expected, seen) << name;
        EXPECT_EQ(expectedResult, result) << name;
        EXPECT_EQ(expectedImage.Pixels(), image.Pixels()) << name;
      }
    }
  }
  EXPECT_GT(visits, 2000u);
  EXPECT_GT(rereads, 300u);
}

TEST(CrossingScanTest, PackingFormsAgree) {
  // Every width to three words and the packed width, on rows of noise with
  // a byte of every value; the words around the row stay as they were.
  std::vector<YInt32> widths;
  for (YInt32 w = 1; w <= 200; w++) widths.push_back(w);
  widths.push_back(kYFExtractPackedWidth);
  for (YInt32 w : widths) {
    const Rows row = Rows::Generate(w, 1, [&](YInt32 x, YInt32) { return (x * 37 + w) % 3 == 0 ? 0 : (x * 11 + w) % 256; });
    const YInt32 count = (w + 63) / 64;
    std::vector<YUInt64> scalar(static_cast<size_t>(count) + 2, 0x5A5A5A5A5A5A5A5AULL), sse2 = scalar, avx2 = scalar;
    YFExtractPackBlackPixels(row[0], w, scalar.data(), YFExtractKernelForm::kScalar);
    YFExtractPackBlackPixels(row[0], w, sse2.data(), YFExtractKernelForm::kSse2);
    EXPECT_EQ(scalar, sse2) << w;
    if (ycore::UseAvx2()) {
      YFExtractPackBlackPixels(row[0], w, avx2.data(), YFExtractKernelForm::kAvx2);
      EXPECT_EQ(scalar, avx2) << w;
    }
    EXPECT_EQ(0x5A5A5A5A5A5A5A5AULL, scalar[0]) << w;
    EXPECT_EQ(0x5A5A5A5A5A5A5A5AULL, scalar[static_cast<size_t>(count) + 1]) << w;
    for (YInt32 x = 0; x < w; x++) {
      ASSERT_EQ(row[0][x] == 0, ((scalar[1 + x / 64] >> (x % 64)) & 1) != 0) << w << " " << x;
    }
    if (w % 64 != 0) {
      EXPECT_EQ(0u, scalar[count] >> (w % 64)) << w;
    }
  }
}

}  // namespace

namespace {

// A xorshift sequence of 64-bit words from a seed.
struct XorShift {
  YUInt64 seed;
  YUInt64 operator()() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  }
};

TEST(LineRunTest, RunFormsAgreeOnRandomMasksFromEveryPixel) {
  // Masks of random black pixels at several densities in one block at the
  // stride of their width (a row's byte right of the last column is the
  // next row's first, or past the last row): from every black pixel strictly
  // inside, in a random box around it and with a random allowance, the walk
  // along a line gives in the SSE2 form (where the processor has it) the
  // scalar form's steps, end, points and mask; the first steps see every
  // walk index.
  struct Form {
    const char* name;
    YInt32 (*run)(YFExtractLineRun*) noexcept;
    bool available;
  };
  std::vector<Form> forms;
  if constexpr (kYFExtractSse2Built) forms.push_back({"SSE2", YFExtractWalkLineRunSse2, ycore::UseSse2()});
  // The walk index's offsets and tables, as the walk reads them: bits NW, N,
  // NE, W, E, SW, S, SE; the first black neighbour in the trace order.
  constexpr YInt32 kNeighbour[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  constexpr YInt32 kW = 61, kH = 47;
  std::vector<std::ptrdiff_t> offsets(256);
  std::vector<YUInt8> crossings(256);
  std::vector<YInt8> dx(256), dy(256);
  for (YInt32 index = 0; index < 256; index++) {
    // The index's neighbourhood drawn into a 3 x 3 image, read by the
    // crossing number and the trace step.
    Rows around(3, 3, 255);
    for (YInt32 j = 0; j < 8; j++) {
      if ((index >> j) & 1) around.get()[1 + kNeighbour[j][1]][1 + kNeighbour[j][0]] = 0;
    }
    YUInt8 neighbours[9];
    crossings[index] = static_cast<YUInt8>(YFExtractCrossingNumber(around.get(), 1, 1, neighbours));
    YInt32 row = 1, column = 1, count = 0, r[1], c[1];
    if (YFExtractTraceStep(around.get(), &row, &column, neighbours, r, c, &count)) {
      dx[index] = static_cast<YInt8>(column - 1);
      dy[index] = static_cast<YInt8>(row - 1);
    }
    offsets[index] = dy[index] * kW + dx[index];
  }
  XorShift next{0x2545F4914F6CDD1DULL};
  for (const Form& form : forms) {
    if (!form.available) continue;
    std::vector<bool> seen(256, false);
    YInt32 longest = 0;
    for (YInt32 density = 10; density <= 90; density += 5) {
      // The block, with 8 bytes after the last row.
      std::vector<YUInt8> mask(kW * kH + 8);
      for (YUInt8& pixel : mask) pixel = static_cast<YInt32>(next() % 100) < density ? 0 : 255;
      for (YInt32 y = 1; y < kH - 1; y++) {
        for (YInt32 x = 1; x < kW - 1; x++) {
          if (mask[y * kW + x] != 0) continue;
          // A box around the pixel, up to the mask's border, and an
          // allowance of steps from none to more than any line here takes.
          const YFExtractBox box = {std::max(0, x - 1 - static_cast<YInt32>(next() % 12)),
                                    std::max(0, y - 1 - static_cast<YInt32>(next() % 12)),
                                    std::min(kW - 1, x + 1 + static_cast<YInt32>(next() % 12)),
                                    std::min(kH - 1, y + 1 + static_cast<YInt32>(next() % 12))};
          const YInt32 steps = static_cast<YInt32>(next() % 8 == 0 ? next() % 4 : 400);
          std::vector<YUInt8> masks[2] = {mask, mask};
          std::vector<YInt32> rows[2], columns[2];
          YFExtractLineRun runs[2];
          YInt32 taken[2];
          for (YInt32 f = 0; f < 2; f++) {
            rows[f].assign(steps + 1, -1);
            columns[f].assign(steps + 1, -1);
            runs[f] = {masks[f].data() + y * kW + x, kW,   offsets.data(), crossings.data(),  dx.data(), dy.data(),
                       box,                          x,    y,              steps,             rows[f].data(),
                       columns[f].data(),            false};
            taken[f] = (f == 0 ? YFExtractWalkLineRunScalar : form.run)(&runs[f]);
          }
          const std::string at = std::string(form.name) + " from " + std::to_string(x) + "," + std::to_string(y);
          ASSERT_EQ(taken[0], taken[1]) << at;
          EXPECT_EQ(runs[0].ended, runs[1].ended) << at;
          EXPECT_LE(taken[0], steps) << at;
          EXPECT_EQ(runs[0].pixel - masks[0].data(), runs[1].pixel - masks[1].data()) << at;
          EXPECT_EQ(runs[0].x, runs[1].x) << at;
          EXPECT_EQ(runs[0].y, runs[1].y) << at;
          EXPECT_EQ(rows[0], rows[1]) << at;
          EXPECT_EQ(columns[0], columns[1]) << at;
          EXPECT_EQ(masks[0], masks[1]) << at;
          longest = std::max(longest, taken[0]);
          // The first step's index, from the mask before the run.
          YInt32 index = 0;
          for (YInt32 j = 0; j < 8; j++) {
            if (mask[(y + kNeighbour[j][1]) * kW + x + kNeighbour[j][0]] == 0) index |= 1 << j;
          }
          seen[index] = true;
        }
      }
    }
    EXPECT_EQ(std::vector<bool>(256, true), seen) << form.name;
    EXPECT_GE(longest, 3) << form.name;
  }
}

TEST(LineRunTest, TraceRunFormsAgreeOnRandomImagesFromEveryPixel) {
  // Images of random black pixels at several densities, each row its own
  // allocation of the image's width: from every black pixel inside the
  // border, with a random allowance, points already recorded and a distance
  // limit or none, the walk along a line gives in the SSE2 form (where the
  // processor has it) the scalar form's steps, end, points and image, on
  // the column before the last (which the SSE2 form reads the scalar way)
  // as elsewhere.
  YInt32 (*sse2)(YFExtractTraceRun*) noexcept = nullptr;
  if constexpr (kYFExtractSse2Built) sse2 = YFExtractWalkTraceRunSse2;
  if (sse2 == nullptr || !ycore::UseSse2()) GTEST_SKIP() << "no SSE2 form here";
  constexpr YInt32 kW = 41, kH = 23;
  XorShift next{0xD1B54A32D192ED03ULL};
  YInt32 longest = 0, lastColumn = 0, limited = 0;
  for (YInt32 density = 10; density <= 90; density += 5) {
    Rows image = Rows::Generate(kW, kH, [&](YInt32, YInt32) {
      return static_cast<YInt32>(next() % 100) < density ? 0 : 255;
    });
    for (YInt32 y = 1; y <= kH - 2; y++) {
      for (YInt32 x = 1; x <= kW - 2; x++) {
        if (image[y][x] != 0) continue;
        const YInt32 steps = static_cast<YInt32>(next() % 8 == 0 ? next() % 4 : 200);
        const YInt32 count = static_cast<YInt32>(next() % 3);
        const YInt64 limit2 = next() % 2 == 0 ? -1 : static_cast<YInt64>(next() % 120);
        Rows images[2] = {image.Copy(), image.Copy()};
        std::vector<YInt32> xs[2], ys[2];
        YFExtractTraceRun runs[2];
        YInt32 taken[2];
        for (YInt32 f = 0; f < 2; f++) {
          xs[f].assign(count + steps, -7);
          ys[f].assign(count + steps, -7);
          runs[f] = {images[f].get(), kW, kH, x, y, steps, count, xs[f].data(), ys[f].data(), x, y, limit2};
          taken[f] = (f == 0 ? YFExtractWalkTraceRunScalar : sse2)(&runs[f]);
        }
        const std::string at = "from " + std::to_string(x) + "," + std::to_string(y);
        ASSERT_EQ(taken[0], taken[1]) << at;
        EXPECT_EQ(count + taken[0], runs[0].count) << at;
        EXPECT_EQ(runs[0].count, runs[1].count) << at;
        EXPECT_EQ(runs[0].x, runs[1].x) << at;
        EXPECT_EQ(runs[0].y, runs[1].y) << at;
        EXPECT_EQ(xs[0], xs[1]) << at;
        EXPECT_EQ(ys[0], ys[1]) << at;
        EXPECT_EQ(images[0].Pixels(), images[1].Pixels()) << at;
        longest = std::max(longest, taken[0]);
        for (YInt32 i = count; i < runs[0].count; i++) lastColumn += xs[0][i] == kW - 2 ? 1 : 0;
        limited += limit2 >= 0 && taken[0] > 0 && taken[0] < steps ? 1 : 0;
      }
    }
  }
  EXPECT_GE(longest, 5);
  EXPECT_GT(lastColumn, 0);
  EXPECT_GT(limited, 0);
}

TEST(CrossingScanTest, CrossingFormsAgree) {
  // Random words for every row length to the packed width, in each of the
  // three crossing sets: the SSE2 and AVX2 forms (where the processor has
  // them) give the scalar form's hits and leave the words outside 1 .. count
  // as they were.
  struct Form {
    const char* name;
    bool (*run)(const YUInt64*, const YUInt64*, const YUInt64*, YInt32, YInt32, YUInt64*) noexcept;
    YInt32 least;
    bool available;
  };
  // Each form is named only where its instruction set is compiled in.
  std::vector<Form> forms;
  if constexpr (kYFExtractSse2Built) forms.push_back({"SSE2", YFExtractCrossingPixelsSse2, 2, ycore::UseSse2()});
  if constexpr (kYFExtractAvx2Built) forms.push_back({"AVX2", YFExtractCrossingPixelsAvx2, 4, ycore::UseAvx2()});
  XorShift next{0x9E3779B97F4A7C15ULL};
  for (const Form& form : forms) {
    if (!form.available) continue;
    size_t compared = 0;
    for (YInt32 count = 1; count <= kYFExtractPackedWords - 2; count++) {
      for (YInt32 wanted : {kYFExtractEndings, kYFExtractJunctions, kYFExtractEndingsAndJunctions}) {
        std::vector<YUInt64> rows[3];
        for (auto& words : rows) {
          words.assign(kYFExtractPackedWords, 0);
          // Sparse, dense and mixed words, so that every crossing number occurs.
          for (YInt32 k = 1; k <= count; k++) {
            words[k] = k % 3 == 0 ? next() : k % 3 == 1 ? next() & next() : next() | next();
          }
        }
        std::vector<YUInt64> scalar(kYFExtractPackedWords, 0xA5A5A5A5A5A5A5A5ULL), vector = scalar;
        YFExtractCrossingPixels(rows[0].data(), rows[1].data(), rows[2].data(), count, wanted, scalar.data());
        const bool done = form.run(rows[0].data(), rows[1].data(), rows[2].data(), count, wanted, vector.data());
        EXPECT_EQ(count >= form.least, done) << form.name << " " << count;
        if (!done) continue;
        EXPECT_EQ(scalar, vector) << form.name << " " << count << " " << wanted;
        compared++;
      }
    }
    EXPECT_EQ(3u * static_cast<size_t>(kYFExtractPackedWords - 1 - form.least), compared) << form.name;
  }
}

}  // namespace
