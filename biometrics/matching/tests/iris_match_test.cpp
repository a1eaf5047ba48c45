// Iris matching: the byte agreement table, the row rotations and the
// rotated copies of a loaded probe with their reuse, the five comparison
// stages at their anchors, the cascade on identical and rotated galleries in
// both forms for every rotation range, the generation check, the score
// normalisation rows, and the iris steps of identification with their fusion.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <bit>
#include <cmath>
#include <random>
#include <utility>

namespace {

using namespace ymatchtest;
using ytest::TakeLastMessage;
using ybiotest::Ref;

constexpr YInt32 kIdenticalFull = 12 * 512 * 512;  // every sector at F = 1024
constexpr YInt32 kIdenticalCompact = 6 * 524288;   // every band at x = 960

// The message and the parameter name of the thread's last error, which
// reading takes away.
std::pair<std::string, std::string> LastMessageAndName() {
  HYError hError = nullptr;
  if (Y_FAILED(YErrorGetLast(nullptr, &hError)) || hError == nullptr) return {"?", "?"};
  char message[256] = {}, name[64] = {};
  YResult read = YErrorGetMessageA(hError, message, static_cast<YInt32>(sizeof message));
  YResult named = YErrorGetParamNameA(hError, name, static_cast<YInt32>(sizeof name));
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  return {Y_FAILED(read) ? "?" : message, Y_FAILED(named) ? "?" : name};
}

Bytes Random(YSizeType size, YUInt32 seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (YUInt8& b : out) b = static_cast<YUInt8>(random());
  return out;
}

// Converts a feature set with one of the record's conversions.
Bytes Convert(YResult (*convert)(const YEFeatures*, YEFeatures*), YUInt16 width, YUInt16 height, const Bytes& data) {
  YEFeatures src{width, height, const_cast<YUInt8*>(data.data())};
  YEFeatures dst{};
  Y_EXPECT_OK(convert(&src, &dst));
  Bytes out(dst.Data, dst.Data + YSizeType{dst.Width} * dst.Height);
  YMemoryFree(dst.Data);
  return out;
}
Bytes Pack(const Bytes& full) { return Convert(YERecordPackFeatures, 64, 32, full); }
Bytes SmallOf(const Bytes& full) { return Convert(YERecordGetSmallFeatures, 1, 962, Pack(full)); }

struct Set {
  YUInt16 width, height;
  Bytes data;
};

// A stored iris record of the sets given.
Bytes Iris(const std::vector<Set>& sets, YUInt8 position = 0, YUInt16 generation = 0x0100) {
  Bytes out = {'Y', 'E', 'R', 0x10, 0, 0, 16, 64, 0, 32, 0, position, 255,
               static_cast<YUInt8>(generation), static_cast<YUInt8>(generation >> 8), static_cast<YUInt8>(sets.size())};
  for (const Set& s : sets) {
    for (YUInt16 v : {s.width, s.height}) {
      out.push_back(static_cast<YUInt8>(v));
      out.push_back(static_cast<YUInt8>(v >> 8));
    }
    out.insert(out.end(), s.data.begin(), s.data.end());
  }
  out[4] = static_cast<YUInt8>(out.size());
  out[5] = static_cast<YUInt8>(out.size() >> 8);
  return out;
}
// The two stored forms of full features: full and small sets, or compact.
Bytes FullRecord(const Bytes& full, YUInt8 position = 0, YUInt16 generation = 0x0100) {
  return Iris({{64, 32, full}, {16, 16, SmallOf(full)}}, position, generation);
}
Bytes CompactRecord(const Bytes& full, YUInt8 position = 0, YUInt16 generation = 0x0100) {
  return Iris({{1, 962, Pack(full)}}, position, generation);
}

// Each row of full features turned left by bits (right when negative), the
// slow way, bit by bit.
Bytes RotateFull(const Bytes& full, YInt32 bits) {
  Bytes out(full.size(), 0);
  for (YSizeType row = 0; row < 32; ++row) {
    for (YInt32 i = 0; i < 512; ++i) {
      YInt32 from = ((i + bits) % 512 + 512) % 512;
      YUInt32 bit = (full[row * 64 + static_cast<YSizeType>(from / 8)] >> (7 - from % 8)) & 1u;
      out[row * 64 + static_cast<YSizeType>(i / 8)] |= static_cast<YUInt8>(bit << (7 - i % 8));
    }
  }
  return out;
}

YEMatchCoreParams DefaultIrisParams() {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  return YMatcherOfUnchecked(matcher)->irises.Params;
}

// An iris working data with its probe loaded.
class IrisComparer {
 public:
  explicit IrisComparer(const Bytes& probe, YUInt8 maximalRotation = 11) {
    params.MaximalRotation = maximalRotation;
    Y_EXPECT_OK(YEMatchCreateData(&data_));
    if (data_ != nullptr) Load(probe);
  }
  ~IrisComparer() { Y_EXPECT_OK(YEMatchFreeData(data_)); }
  IrisComparer(const IrisComparer&) = delete;
  IrisComparer& operator=(const IrisComparer&) = delete;
  void Load(const Bytes& probe) { Y_EXPECT_OK(YEMatchLoadRecord(data_, probe.data(), probe.size(), &params, nullptr)); }
  // The score of a gallery record; its raw score in *pRaw.
  YInt32 Score(const Bytes& gallery, YInt32* pRaw = nullptr) {
    Y_EXPECT_OK(YEMatchRecords(data_, gallery.data(), gallery.size(), &params));
    if (pRaw != nullptr) *pRaw = YMatchingDetailsBaseOfUnchecked(data_->hDetails)->rawScore;
    return YMatchingDetailsBaseOfUnchecked(data_->hDetails)->score;
  }
  YInt32 Raw(const Bytes& gallery) {
    YInt32 raw = -1;
    Score(gallery, &raw);
    return raw;
  }
  YEMatchData* data() { return data_; }
  YInt32 m() const { return data_->rotationCount; }
  YEMatchCoreParams params = DefaultIrisParams();

 private:
  YEMatchData* data_ = nullptr;
};

// ---- Tables and rotations ----------------------------------------------------------------------

TEST(IrisRotationTest, ByteTableAndRowRotations) {
  for (YUInt32 v = 0; v < 256; ++v) ASSERT_EQ(YEMatchByteAgreementTable[v], 8 - std::popcount(v)) << v;
  // Rows of 3 bytes, 2 rows: each row turns on its own, n = 1..7.
  Bytes src = Random(6, 1);
  for (YInt32 n = 1; n <= 7; ++n) {
    Bytes left(6), right(6);
    YEMatchRotateRowsLeft(3, 2, src.data(), left.data(), n);
    YEMatchRotateRowsRight(3, 2, src.data(), right.data(), n);
    for (YSizeType row = 0; row < 2; ++row) {
      YUInt32 v = static_cast<YUInt32>(src[3 * row] << 16 | src[3 * row + 1] << 8 | src[3 * row + 2]);
      YUInt32 l = ((v << n) | (v >> (24 - n))) & 0xFFFFFFu;
      YUInt32 r = ((v >> n) | (v << (24 - n))) & 0xFFFFFFu;
      EXPECT_EQ(static_cast<YUInt32>(left[3 * row] << 16 | left[3 * row + 1] << 8 | left[3 * row + 2]), l) << n;
      EXPECT_EQ(static_cast<YUInt32>(right[3 * row] << 16 | right[3 * row + 1] << 8 | right[3 * row + 2]), r) << n;
    }
  }
  YInt32 counts[3] = {};
  EXPECT_EQ(YEMatchGetRotationCounts(5, counts), 11);
  EXPECT_EQ(counts[0], 23);
  EXPECT_EQ(counts[1], 11);
  EXPECT_EQ(counts[2], 11);
}

TEST(IrisRotationTest, LoadedProbeHoldsItsRotatedCopies) {
  Bytes full = Random(2048, 2);
  IrisComparer comparer(FullRecord(full));
  YEMatchData* p = comparer.data();
  ASSERT_EQ(comparer.m(), 5);
  // Full copy 2m + 1 - k is the probe turned left by 2k bits, 2m + 1 + k right.
  for (YInt32 k = -11; k <= 11; ++k) {
    EXPECT_EQ(Bytes(p->arFullRotations[11 - k], p->arFullRotations[11 - k] + 2048), RotateFull(full, 2 * k)) << k;
  }
  // A small or compact step is two full steps: index i matches full 2i + 1.
  Bytes compact = Pack(full);
  for (YInt32 k = -5; k <= 5; ++k) {
    Bytes turned = RotateFull(full, 4 * k);
    EXPECT_EQ(Bytes(p->arSmallRotations[5 - k], p->arSmallRotations[5 - k] + 256), SmallOf(turned)) << k;
    Bytes packed = Pack(turned);
    EXPECT_EQ(Bytes(p->arCompactRotations[5 - k], p->arCompactRotations[5 - k] + 960),
              Bytes(packed.begin() + 2, packed.end()))
        << k;
  }
  // A compact probe's full copies are its unpacked features.
  Bytes unpacked = Convert(YERecordUnpackFeatures, 1, 962, compact);
  comparer.Load(CompactRecord(full));
  EXPECT_EQ(Bytes(p->arFullRotations[11], p->arFullRotations[11] + 2048), unpacked);
  EXPECT_EQ(Bytes(p->arSmallRotations[5], p->arSmallRotations[5] + 256), SmallOf(full));
  // Compact copies need Width 1 and at least 960 bytes.
  YEFeatures wrong{64, 32, p->arFullRotations[0]};
  EXPECT_EQ(YEMatchPrepareCompactRotations(&wrong, 0, 1, p->arCompactRotations), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(TakeLastMessage(), "features is invalid");
}

TEST(IrisRotationTest, TheArraysChangeOnlyWithTheRotationRange) {
  Bytes record = FullRecord(Random(2048, 3));
  IrisComparer comparer(record);
  YEMatchData* p = comparer.data();
  YUInt8** full = p->arFullRotations;
  YUInt8* first = full[0];
  // The same range (11 and 10 both give m = 5) keeps everything.
  comparer.Load(record);
  EXPECT_EQ(p->arFullRotations, full);
  comparer.params.MaximalRotation = 10;
  comparer.Load(record);
  EXPECT_EQ(p->arFullRotations, full);
  EXPECT_EQ(p->rotationCount, 5);
  // Another range makes new arrays; the first buffers move over.
  comparer.params.MaximalRotation = 4;
  comparer.Load(record);
  EXPECT_NE(p->arFullRotations, full);
  EXPECT_EQ(p->rotationCount, 2);
  EXPECT_EQ(p->arFullRotations[0], first);
  comparer.params.MaximalRotation = 128;
  comparer.Load(record);
  EXPECT_EQ(p->rotationCount, 64);
  EXPECT_EQ(p->arFullRotations[0], first);
  EXPECT_EQ(YEMatchResizeRotationBuffers(nullptr, 1), Y_E_ARGUMENT_NULL);
}

// ---- Stages ------------------------------------------------------------------------------------------

TEST(IrisStagesTest, SmallStageAnchors) {
  Bytes full = Random(2048, 4);
  Bytes small = SmallOf(full);
  IrisComparer comparer(FullRecord(full));
  comparer.params.UseVShifts = Y_FALSE;
  YInt32 e = -1, score = -1;
  Y_EXPECT_OK(YEMatchCompareSmall(comparer.data(), &comparer.params, small.data(), 16, &e, nullptr, &score));
  EXPECT_EQ(score, 46464);  // 6 x 88^2
  EXPECT_EQ(e, 5);
  // With m = 1 only the unrotated copy is scanned.  Band (6, 7) with 88
  // agreeing bits over rows 2 to 12 adds nothing; with 89 it adds 1.
  IrisComparer one(FullRecord(full), 2);
  one.params.UseVShifts = Y_FALSE;
  for (YInt32 differing : {88, 87}) {
    Bytes g = small;
    for (YInt32 b = 0; b < differing; ++b) g[static_cast<YSizeType>(2 + b / 16) * 16 + 6 + static_cast<YSizeType>(b % 16 / 8)] ^= static_cast<YUInt8>(0x80 >> (b % 8));
    Y_EXPECT_OK(YEMatchCompareSmall(one.data(), &one.params, g.data(), 16, &e, nullptr, &score));
    EXPECT_EQ(score, 5 * 88 * 88 + (differing == 88 ? 0 : 1)) << differing;
  }
  // With vertical shifts, identical features choose shift 0 everywhere:
  // 12 sectors of 128 agreeing bits, (128 - 64)^2 each.
  YInt32 states[16];
  std::fill(std::begin(states), std::end(states), -1);
  comparer.params.UseVShifts = Y_TRUE;
  Y_EXPECT_OK(YEMatchCompareSmall(comparer.data(), &comparer.params, small.data(), 16, &e, states, &score));
  EXPECT_EQ(score, 12 * 64 * 64);
  EXPECT_EQ(e, 5);
  for (YInt32 s = 0; s < 16; ++s) EXPECT_EQ(states[s], s >= 2 && s <= 5 ? -1 : 1) << s;
  // A gallery whose rows sit one lower is found at shift +1.
  Bytes lower(256, 0);
  std::copy(small.begin(), small.end() - 16, lower.begin() + 16);
  Y_EXPECT_OK(YEMatchCompareSmall(comparer.data(), &comparer.params, lower.data(), 16, &e, states, &score));
  EXPECT_EQ(states[6], 2);
  EXPECT_EQ(score, 12 * (4 + 120 - 64) * (4 + 120 - 64));
  EXPECT_EQ(YEMatchCompareSmall(comparer.data(), &comparer.params, small.data(), 16, &e, states, nullptr),
            Y_E_ARGUMENT_NULL);
  EXPECT_EQ(LastMessageAndName(), std::make_pair(std::string("pResult is NULL"), std::string("pResult")));
}

TEST(IrisStagesTest, CompactStagesAnchors) {
  // A band word that agrees in exactly 120 of its 240 bits adds nothing to
  // the compact small stage; 121 adds 1.
  Bytes full = Random(2048, 5);
  Bytes body = Pack(full);
  body.erase(body.begin(), body.begin() + 2);
  IrisComparer one(FullRecord(full), 2);
  YInt32 bands[6] = {}, c = -1, score = -1;
  for (YInt32 differing : {120, 119}) {
    Bytes g = body;
    for (YInt32 b = 0; b < differing; ++b) g[static_cast<YSizeType>(b / 16) * 16 + 2 + static_cast<YSizeType>(b % 16 / 8)] ^= static_cast<YUInt8>(0x80 >> (b % 8));
    Y_EXPECT_OK(YEMatchCompareCompactSmall(one.data(), &one.params, g.data(), &c, bands, &score));
    EXPECT_EQ(score, 5 * 120 * 120 + (differing == 120 ? 0 : 1)) << differing;
    EXPECT_EQ(bands[0], 240 - differing);
    EXPECT_EQ(c, 1);
  }
  // Features of zero bits look the same at every rotation: x = 960 in every
  // band gives M = 512 and 8 x 256^2; a band whose planes 0 and 1 are
  // inverted in the gallery has x = 480, M = 256, and adds nothing.
  Bytes zeros(2048, 0);
  IrisComparer flat(CompactRecord(zeros));
  Bytes g(960, 0);
  Y_EXPECT_OK(YEMatchCompareCompactSmall(flat.data(), &flat.params, g.data(), &c, flat.data()->arBandValues, &score));
  EXPECT_EQ(c, 1);
  for (bool approx : {false, true}) {
    flat.params.UseApproxCompactMatch = approx ? Y_TRUE : Y_FALSE;
    Y_EXPECT_OK(YEMatchCompareCompactSmall(flat.data(), &flat.params, g.data(), &c, flat.data()->arBandValues, &score));
    Y_EXPECT_OK(YEMatchCompareCompact(flat.data(), &flat.params, g.data(), &c, flat.data()->arBandValues, &score));
    // Approximated plane 0: (176 x 174 + 65) / 128 = 239 of 240; x = 959
    // still gives M = 512.
    EXPECT_EQ(score, kIdenticalCompact) << approx;
  }
  flat.params.UseApproxCompactMatch = Y_FALSE;
  Bytes half = g;
  for (YSizeType plane = 0; plane < 2; ++plane) {
    for (YSizeType row = 0; row < 15; ++row) {
      half[plane * 240 + row * 16 + 2] = 0xFF;
      half[plane * 240 + row * 16 + 3] = 0xFF;
    }
  }
  Y_EXPECT_OK(YEMatchCompareCompact(flat.data(), &flat.params, half.data(), &c, flat.data()->arBandValues, &score));
  EXPECT_EQ(score, 5 * 524288);
  // The approximate compact stage takes plane 0 from the band values of
  // rotations c - 1, c and c + 1: one neighbour of 240 (scaled to 326) and
  // the rest 0 put V1 or V5 at 720 + 326 in every band, M = 558.  At the
  // ends the centre stands in for the missing neighbour.
  flat.params.UseApproxCompactMatch = Y_TRUE;
  struct Approx {
    YInt32 c, full;  // the rotation whose band values are 240
  };
  for (const Approx& a : {Approx{3, 2}, Approx{3, 4}, Approx{1, 2}, Approx{9, 8}}) {
    std::vector<YInt32> values(6 * 9, 0);
    std::fill_n(values.begin() + 6 * (a.full - 1), 6, 240);
    Y_EXPECT_OK(YEMatchCompareCompact(flat.data(), &flat.params, g.data(), &a.c, values.data(), &score));
    EXPECT_EQ(score, 6 * 8 * 302 * 302) << a.c << " " << a.full;
  }
  // Only neighbours count: values of 240 two rotations away change nothing.
  std::vector<YInt32> far(6 * 9, 0);
  std::fill_n(far.begin() + 6 * 4, 6, 240);
  YInt32 three = 3;
  Y_EXPECT_OK(YEMatchCompareCompact(flat.data(), &flat.params, g.data(), &three, far.data(), &score));
  EXPECT_EQ(score, 6 * 8 * 128 * 128);  // x = 720: M = 384
  flat.params.UseApproxCompactMatch = Y_FALSE;
  // A best index outside the scanned rotations is refused.
  YInt32 outside = 10;
  EXPECT_EQ(YEMatchCompareCompact(flat.data(), &flat.params, g.data(), &outside, nullptr, &score),
            Y_E_INVALID_ARGUMENT);
}

TEST(IrisStagesTest, ShiftStagesAnchors) {
  Bytes full = Random(2048, 6);
  IrisComparer comparer(FullRecord(full));
  YInt32 m = comparer.m();
  YInt32 rotations[16] = {}, codes[16], score = -1;
  std::fill(std::begin(codes), std::end(codes), 2);
  rotations[0] = m;
  Y_EXPECT_OK(YEMatchCompareHShifts(comparer.data(), full.data(), 32, rotations, codes, &score));
  EXPECT_EQ(score, kIdenticalFull);
  for (YInt32 s = 0; s < 16; ++s) EXPECT_EQ(rotations[s], s >= 2 && s <= 5 ? 0 : 2 * m + 1) << s;
  Y_EXPECT_OK(YEMatchCompareVShifts(comparer.data(), full.data(), 32, rotations, codes, &score));
  EXPECT_EQ(score, kIdenticalFull);
  // Gallery rows two lower: shift +2 pairs 30 rows (F = 16 + 960), which
  // codes 3 allow and codes 2 (shifts -1..+1 only) do not.
  Bytes lower(2048, 0);
  std::copy(full.begin(), full.end() - 128, lower.begin() + 128);
  Y_EXPECT_OK(YEMatchCompareVShifts(comparer.data(), lower.data(), 32, rotations, codes, &score));
  EXPECT_LT(score, 12 * 100 * 100);
  std::fill(std::begin(codes), std::end(codes), 3);
  Y_EXPECT_OK(YEMatchCompareVShifts(comparer.data(), lower.data(), 32, rotations, codes, &score));
  EXPECT_EQ(score, 12 * 464 * 464);
  // Horizontal shifts per sector: a gallery whose sector 9 is taken from
  // the probe turned by 2 more bits picks that rotation there alone.
  Bytes mixed = full;
  Bytes turned = RotateFull(full, -2);
  for (YSizeType row = 0; row < 32; ++row) std::copy_n(turned.begin() + static_cast<std::ptrdiff_t>(row * 64 + 36), 4, mixed.begin() + static_cast<std::ptrdiff_t>(row * 64 + 36));
  std::fill(std::begin(codes), std::end(codes), 2);
  std::fill(std::begin(rotations), std::end(rotations), 0);
  rotations[0] = m;
  Y_EXPECT_OK(YEMatchCompareHShifts(comparer.data(), mixed.data(), 32, rotations, codes, &score));
  EXPECT_EQ(score, kIdenticalFull);
  EXPECT_EQ(rotations[9], 2 * m + 2);
  EXPECT_EQ(rotations[8], 2 * m + 1);
  EXPECT_EQ(rotations[10], 2 * m + 1);
  // Bad rotation indexes and codes are refused, not read.
  rotations[0] = 0;
  EXPECT_EQ(YEMatchCompareHShifts(comparer.data(), full.data(), 32, rotations, codes, &score), Y_E_INVALID_ARGUMENT);
  rotations[6] = 4 * m + 3;
  EXPECT_EQ(YEMatchCompareVShifts(comparer.data(), full.data(), 32, rotations, codes, &score), Y_E_INVALID_ARGUMENT);
  EXPECT_EQ(YEMatchCompareVShifts(comparer.data(), full.data(), 32, rotations, codes, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pResult is NULL");
}

// ---- Records -----------------------------------------------------------------------------------------

TEST(IrisMatchTest, RotatedGalleriesAreFoundInBothForms) {
  Bytes full = Random(2048, 7);
  for (YUInt8 maximalRotation : {0, 1, 11, 128}) {
    IrisComparer comparer(FullRecord(full), maximalRotation);
    YInt32 m = comparer.m();
    SCOPED_TRACE(testing::Message() << "MaximalRotation " << static_cast<int>(maximalRotation));
    if (m == 0) {
      // No rotation is scanned: nothing scores.
      EXPECT_EQ(comparer.Raw(FullRecord(full)), 0);
      EXPECT_EQ(comparer.Raw(CompactRecord(full)), 0);
      comparer.Load(CompactRecord(full));
      EXPECT_EQ(comparer.Raw(FullRecord(full)), 0);
      continue;
    }
    for (YInt32 k : {-(m - 1), -1, 0, 1, m - 1}) {
      Bytes turned = RotateFull(full, 4 * k);
      SCOPED_TRACE(k);
      // Through the stages: the small rotation m - k, then every sector at
      // the full rotation 2(m - k) + 1.
      Bytes small = SmallOf(turned);
      YInt32 e = -1, score = -1, states[16] = {}, rotations[16] = {};
      Y_ASSERT_OK(YEMatchCompareSmall(comparer.data(), &comparer.params, small.data(), 16, &e, states, &score));
      EXPECT_EQ(e, m - k);
      rotations[0] = e;
      Y_ASSERT_OK(YEMatchCompareFull(comparer.data(), &comparer.params, turned.data(), 32, rotations, states, &score));
      EXPECT_EQ(score, kIdenticalFull);
      EXPECT_EQ(rotations[7], 2 * (m - k) + 1);
      EXPECT_EQ(rotations[0], 2 * (m - k) + 1);
      EXPECT_EQ(comparer.Raw(FullRecord(turned)), kIdenticalFull);
      Bytes body = Pack(turned);
      YInt32 c = -1;
      Y_ASSERT_OK(YEMatchCompareCompactSmall(comparer.data(), &comparer.params, body.data() + 2, &c,
                                             comparer.data()->arBandValues, &score));
      EXPECT_EQ(c, m - k);
      EXPECT_EQ(comparer.Raw(CompactRecord(turned)), kIdenticalCompact);
    }
    // A compact probe against a full gallery compares 15 and 30 rows: its
    // unpacked rows against a gallery of the same rows agree in 30 of 32.
    comparer.Load(CompactRecord(full));
    Bytes unpacked = Convert(YERecordUnpackFeatures, 1, 962, Pack(full));
    EXPECT_EQ(comparer.Raw(FullRecord(unpacked)), 12 * (16 + 30 * 32 - 512) * (16 + 30 * 32 - 512));
    EXPECT_EQ(comparer.Raw(CompactRecord(full)), kIdenticalCompact);
  }
}

TEST(IrisMatchTest, ScoresBelowTheThresholdsStopTheCascade) {
  Bytes full = Random(2048, 8), other = Random(2048, 9);
  IrisComparer comparer(FullRecord(full));
  // At or below ThresholdAfterSmall the coarse stage's score stands.
  comparer.params.NormalizeScore = Y_FALSE;
  YInt32 e = -1, coarse = -1, states[16] = {};
  Bytes small = SmallOf(other);
  Y_ASSERT_OK(YEMatchCompareSmall(comparer.data(), &comparer.params, small.data(), 16, &e, states, &coarse));
  comparer.params.ThresholdAfterSmall = coarse;
  EXPECT_EQ(comparer.Score(FullRecord(other)), coarse);
  comparer.params.ThresholdAfterSmall = 1024;
  // Probe rows all alike; the gallery's last two rows inverted: without
  // shifts 30 rows agree (F = 960), shifted by one 30 of 31 (F = 968).  A
  // horizontal score below ThresholdAfterHShifts is the result.
  Bytes row = Random(64, 16);
  Bytes flat, galleryFull;
  for (YInt32 r = 0; r < 32; ++r) {
    flat.insert(flat.end(), row.begin(), row.end());
    for (YUInt8 b : row) galleryFull.push_back(static_cast<YUInt8>(r < 30 ? b : ~b));
  }
  comparer.Load(FullRecord(flat));
  Bytes gallery = Iris({{64, 32, galleryFull}, {16, 16, SmallOf(flat)}});
  comparer.params.UseVShifts = Y_FALSE;
  comparer.params.ThresholdAfterHShifts = 12 * 448 * 448 + 1;
  EXPECT_EQ(comparer.Raw(gallery), 12 * 448 * 448);
  comparer.params.ThresholdAfterHShifts = 12 * 448 * 448;
  EXPECT_EQ(comparer.Raw(gallery), 12 * 456 * 456);
  comparer.Load(FullRecord(full));
  // Without normalisation the score is the raw score; a failed gallery read
  // leaves the details cleared.
  YInt32 raw = -1;
  EXPECT_EQ(comparer.Score(FullRecord(full), &raw), raw);
  Bytes corrupt = FullRecord(full);
  corrupt.resize(corrupt.size() - 1);
  EXPECT_LT(YEMatchRecords(comparer.data(), corrupt.data(), corrupt.size(), &comparer.params), 0);
  EXPECT_EQ(YMatchingDetailsBaseOfUnchecked(comparer.data()->hDetails)->score, 0);
  EXPECT_EQ(YMatchingDetailsBaseOfUnchecked(comparer.data()->hDetails)->rawScore, 0);
}

TEST(IrisMatchTest, TheGenerationCheck) {
  Bytes full = Random(2048, 10);
  struct Case {
    YUInt16 probe, gallery;
    bool refused;
  };
  const Case cases[] = {
      {0x0100, 0x0000, true}, {0x0000, 0x01FF, true}, {0x0000, 0x00FF, false},
      {0x0100, 0x02FF, false}, {0xFF00, 0x0100, false},
  };
  for (const Case& c : cases) {
    IrisComparer comparer(FullRecord(full, 0, c.probe));
    Bytes gallery = CompactRecord(full, 0, c.gallery);
    SCOPED_TRACE(testing::Message() << std::hex << c.probe << " " << c.gallery);
    if (c.refused) {
      EXPECT_EQ(YEMatchRecords(comparer.data(), gallery.data(), gallery.size(), &comparer.params), Y_E_OPERATION_FAILED);
      EXPECT_EQ(LastMessageAndName(),
                std::make_pair(std::string("Cannot match with template which was generated by Oculane 2.0"),
                               std::string()));
      comparer.params.MatchWithOculane20Records = Y_TRUE;
    }
    EXPECT_GT(comparer.Score(gallery), 0);
  }
}

TEST(IrisMatchTest, EveryStageCodePicksItsNormalisationRow) {
  const double kSlopes[8] = {0.0006129311, 0.0005895556, 0.0006495578, 0.0006343377,
                             0.0006117387, 0.0005007931, 0.000492056,  0.0004772174};
  const double kIntercepts[8] = {-17.02494, -15.52561, -11.50968, -10.34875,
                                 -7.428067, -18.05416, -16.27092, -13.60037};
  struct Case {
    bool compactProbe, compactGallery;
    YMatchingSpeed speed;  // Low: vertical shifts; Medium: none, 1024; High: none, 1536, approximate compact
    YInt32 row;
  };
  const Case cases[] = {
      {false, true, ymsLow, 0},    {true, true, ymsMedium, 0},  {false, true, ymsHigh, 1},
      {true, false, ymsLow, 2},    {true, false, ymsMedium, 3}, {true, false, ymsHigh, 4},
      {false, false, ymsLow, 5},   {false, false, ymsMedium, 6}, {false, false, ymsHigh, 7},
  };
  Bytes full = Random(2048, 11);
  for (const Case& c : cases) {
    Ref matcher;
    Y_ASSERT_OK(YMCreate(matcher.out()));
    Y_ASSERT_OK(YMSetIrisesMatchingSpeed(matcher, c.speed));
    IrisComparer comparer(c.compactProbe ? CompactRecord(full) : FullRecord(full));
    comparer.params = YMatcherOfUnchecked(matcher)->irises.Params;
    YInt32 raw = -1;
    YInt32 score = comparer.Score(c.compactGallery ? CompactRecord(full) : FullRecord(full), &raw);
    SCOPED_TRACE(c.row);
    EXPECT_GT(raw, 0);
    EXPECT_EQ(score, static_cast<YInt32>(std::trunc(raw * kSlopes[c.row] + kIntercepts[c.row] + 0.5)));
  }
  EXPECT_EQ(YEMatchRoundNormalizedScore(0.4), 0);
  EXPECT_EQ(YEMatchRoundNormalizedScore(1.5), 2);
  EXPECT_EQ(YEMatchRoundNormalizedScore(-3.0), 0);
  EXPECT_EQ(YEMatchRoundNormalizedScore(1e300), INT32_MAX);
  EXPECT_EQ(YEMatchNormalizeScore(0, 0), 0);
}

TEST(IrisMatchTest, DamagedGalleriesFailOrScoreCleanly) {
  Bytes full = Random(2048, 17);
  std::mt19937 random(18);
  for (bool compactProbe : {false, true}) {
    IrisComparer comparer(compactProbe ? CompactRecord(full) : FullRecord(full));
    comparer.params.ThresholdAfterSmall = 0;
    comparer.params.ThresholdAfterCompactSmall = 0;
    comparer.params.ThresholdAfterHShifts = 0;
    for (const Bytes& record : {FullRecord(RotateFull(full, 12)), CompactRecord(RotateFull(full, -8))}) {
      for (YInt32 trial = 0; trial < 150; ++trial) {
        Bytes damaged = record;
        if (trial % 3 == 0) {
          damaged.resize(random() % damaged.size());
        } else {
          // Header bits, or bits anywhere.
          YSizeType span = trial % 3 == 1 ? 24 : damaged.size();
          for (YInt32 k = 0; k < 4; ++k) damaged[random() % span] ^= static_cast<YUInt8>(1u << (random() % 8));
        }
        YResult result = YEMatchRecords(comparer.data(), damaged.data(), damaged.size(), &comparer.params);
        if (Y_SUCCEEDED(result)) {
          EXPECT_GE(YMatchingDetailsBaseOfUnchecked(comparer.data()->hDetails)->score, 0);
        }
      }
    }
  }
}

TEST(IrisMatchTest, CreationAndRelease) {
  EXPECT_EQ(YEMatchCreateData(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "ppData is NULL");
  Y_EXPECT_OK(YEMatchFreeData(nullptr));
  // A data never loaded frees without rotation arrays; a bad probe fails.
  YEMatchData* pData = nullptr;
  Y_ASSERT_OK(YEMatchCreateData(&pData));
  EXPECT_EQ(pData->arFullRotations, nullptr);
  EXPECT_EQ(pData->rotationCount, 0);
  YEMatchCoreParams params = DefaultIrisParams();
  Bytes bad = Iris({{64, 32, Bytes(2048, 0)}});
  EXPECT_EQ(YEMatchLoadRecord(pData, bad.data(), bad.size(), &params, nullptr), Y_E_FILE_FORMAT);
  Y_EXPECT_OK(YEMatchFreeData(pData));
}

// ---- Identification ------------------------------------------------------------------------------

Bytes IrisList(const std::vector<Bytes>& records) {
  return RecordList(YETemplateCalculateSize, YETemplateWriteRecords, records);
}

// A multi-modal template of a finger part and an iris part (either may be empty).
Bytes Multi(const Bytes& fingers, const Bytes& irises) {
  auto ptr = [](const Bytes& b) { return b.empty() ? nullptr : static_cast<const void*>(b.data()); };
  YSizeType size = 0;
  Y_EXPECT_OK(YTemplateCalculateSize(fingers.size(), 0, irises.size(), 0, 0, &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YTemplateWriteParts(ptr(fingers), fingers.size(), nullptr, 0, ptr(irises), irises.size(), nullptr, 0,
                                  nullptr, 0, bytes.data(), bytes.size(), &size));
  bytes.resize(size);
  return bytes;
}

Ref IrisMatcher() {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  YMatcherOfUnchecked(matcher)->MatchingThreshold = 0;
  return Ref(matcher.release());
}

YInt32 VerifyIrises(HYObject hMatcher, const Bytes& probe, const Bytes& gallery, Ref* pDetails = nullptr) {
  YInt32 score = -1;
  Y_EXPECT_OK(YMVerifyEx(hMatcher, probe.data(), probe.size(), gallery.data(), gallery.size(),
                         pDetails != nullptr ? pDetails->out() : nullptr, &score));
  return score;
}

// The single comparison score of two records under the default parameters.
YInt32 PairScore(const Bytes& probe, const Bytes& gallery) {
  IrisComparer comparer(probe);
  return comparer.Score(gallery);
}

TEST(IrisIdentifyTest, EachEyeMeetsItsOwnPosition) {
  Bytes right = Random(2048, 12), left = Random(2048, 13);
  Bytes rightGallery = CompactRecord(RotateFull(right, 4), yepRight);
  Bytes leftGallery = FullRecord(RotateFull(left, -8), yepLeft);
  Bytes probe = IrisList({FullRecord(right, yepRight), FullRecord(left, yepLeft)});
  Bytes gallery = IrisList({leftGallery, rightGallery});
  YInt32 s1 = PairScore(FullRecord(right, yepRight), rightGallery);
  YInt32 s2 = PairScore(FullRecord(left, yepLeft), leftGallery);
  ASSERT_GT(s1, 0);
  ASSERT_GT(s2, 0);
  Ref matcher = IrisMatcher();
  Ref details;
  EXPECT_EQ(VerifyIrises(matcher, probe, gallery, &details), YMFuseScores(2, s1 + s2));
  const YMatchingDetails_* p = YMatchingDetailsOfUnchecked(details);
  EXPECT_EQ(p->base.biometricType & ybtIris, ybtIris);
  EXPECT_EQ(p->irises.score, YMFuseScores(2, s1 + s2));
  ASSERT_EQ(p->irises.count, 2);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(p->irises.items[0])->base.score, s1);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(p->irises.items[0])->matchedIndex, 1);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(p->irises.items[1])->base.score, s2);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(p->irises.items[1])->matchedIndex, 0);
  // Only eyes of differing set positions are skipped: the right eye alone
  // meets nothing in a left gallery and everything in an unknown one.
  Bytes rightOnly = IrisList({FullRecord(right, yepRight)});
  EXPECT_EQ(VerifyIrises(matcher, rightOnly, IrisList({leftGallery})), 0);
  Bytes unknownGallery = CompactRecord(RotateFull(right, 4), yepUnknown);
  EXPECT_EQ(VerifyIrises(matcher, rightOnly, IrisList({leftGallery, unknownGallery})), s1);
  // Two comparisons of one eye: its best adjusted by the count.
  EXPECT_EQ(VerifyIrises(matcher, IrisList({FullRecord(right)}), gallery), YMAdjustScoreByCount(2, s1));
  // One matched eye below MinMatchedCountThreshold at MinMatchedCount ends
  // the walk with 0.
  YMatcherOfUnchecked(matcher)->irises.MinMatchedCount = 1;
  YMatcherOfUnchecked(matcher)->irises.MinMatchedCountThreshold = s1 + 1;
  EXPECT_EQ(VerifyIrises(matcher, probe, gallery), 0);
  YMatcherOfUnchecked(matcher)->irises.MinMatchedCountThreshold = s1;
  EXPECT_EQ(VerifyIrises(matcher, probe, gallery), YMFuseScores(2, s1 + s2));
  // Without normalisation the bests add up; the data list stays.
  YMatcherOfUnchecked(matcher)->irises.Params.NormalizeScore = Y_FALSE;
  YInt32 raw = VerifyIrises(matcher, probe, gallery);
  EXPECT_EQ(raw, kIdenticalCompact + kIdenticalFull);
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->irisProbe.matchData.count, 2);
  EXPECT_EQ(VerifyIrises(matcher, probe, IrisList({})), 0);
}

TEST(IrisIdentifyTest, ArgumentChecksInOrder) {
  CheckIdentifySteps<YEMatchData, YEMatchCoreParams, YEMatchParams>(
      YEMatchIdentifyStart, YEMatchIdentifyNext, YEMatchIdentifyEnd, YEMatchFreeData,
      IrisList({FullRecord(Random(2048, 14))}), DefaultIrisParams());
}

TEST(IrisIdentifyTest, SelectByIrisThenFuseAndFingersBeside) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Bytes finger = XytRecord(SyntheticXyt(1, 1));
  Bytes fingers = FingerList(finger);
  Bytes eye = Random(2048, 15);
  Bytes probe = Multi(fingers, IrisList({FullRecord(eye)}));
  Bytes withIris = Multi(fingers, IrisList({FullRecord(RotateFull(eye, 4))}));
  Bytes withoutIris = Multi(fingers, Bytes());
  YInt32 irisScore = PairScore(FullRecord(eye), FullRecord(RotateFull(eye, 4)));
  ASSERT_GT(irisScore, 0);
  Ref matcher = IrisMatcher();
  YInt32 fingerScore = VerifyIrises(matcher, finger, finger);
  ASSERT_GT(fingerScore, 0);
  // Fused always, fingers and irises against fingers only: the iris part
  // counts as a modality that scored 0.
  EXPECT_EQ(VerifyIrises(matcher, probe, withoutIris), YMFuseScores(2, fingerScore));
  EXPECT_EQ(VerifyIrises(matcher, probe, withIris), YMFuseScores(2, irisScore + fingerScore));
  YMatcherOfUnchecked(matcher)->FusionType = ymftSelectByIrisThenFuse;
  EXPECT_EQ(VerifyIrises(matcher, probe, withoutIris), 0);
  YMatcherOfUnchecked(matcher)->IrisesMatchingThreshold = irisScore;
  EXPECT_EQ(VerifyIrises(matcher, probe, withIris), YMFuseScores(2, irisScore + fingerScore));
  YMatcherOfUnchecked(matcher)->IrisesMatchingThreshold = irisScore + 1;
  EXPECT_EQ(VerifyIrises(matcher, probe, withIris), 0);
}

}  // namespace
