// The window kernels of the image stages: the 3x3 and box means, the
// normalisations, the running window sums (scalar definition and vector
// lanes), the 3x3 column sums and their AVX2 forms.  Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"
#include "biometrics/extraction/image_stages_private.h"

#include <algorithm>

// ---- Smoothing and normalisation -------------------------------------------------------------------

YResult YFExtractMean3x3(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept;
YResult YFExtractMean3x3InPlace(YInt32 w, YInt32 h, YUInt8** image) noexcept;
YResult YFExtractBoxMean(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept;
YResult YFExtractSmoothLight(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept;
YResult YFExtractLocalDeviation(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8* const* mean, YUInt8** dst) noexcept;
YResult YFExtractWienerFilter(YInt32 w, YInt32 h, YUInt8** image, YUInt8** mean, YUInt8** deviation,
                              YUInt8** dst) noexcept;
YResult YFExtractNormalizeLocalContrast(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** centre, YInt32 r) noexcept;
// The same over a pass's views (one size): the 3x3 mean in place, the box
// mean of radius r in place, the light smoothing, the Wiener filter (its
// mean and deviation images as work space) and the contrast normalisation
// with the block's NormalizationWindow.
YResult YFExtractMean3x3InPlace(const YFExtractPlane<YUInt8>& image) noexcept;
YResult YFExtractBoxMean(const YFExtractPlane<YUInt8>& image, YInt32 r) noexcept;
YResult YFExtractSmoothLight(const YFExtractPlane<const YUInt8>& src, const YFExtractPlane<YUInt8>& dst) noexcept;
YResult YFExtractWienerFilter(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<YUInt8>& mean,
                              const YFExtractPlane<YUInt8>& deviation, const YFExtractPlane<YUInt8>& dst) noexcept;
template <typename Params>
YResult YFExtractNormalizeLocalContrast(const YFExtractPlane<const YUInt8>& image, const YFExtractPlane<YUInt8>& centre,
                                        const Params& p) noexcept;

// The exact integer square root floor(sqrt(v)).
YUInt32 YFExtractIntSqrt(YUInt64 v) noexcept;

// The rows of a ring for a window of radius r over h rows: min(2r + 1, h),
// computed without overflow.
inline YInt32 YFExtractRingRows(YInt32 r, YInt32 h) noexcept {
  const YInt64 d = 2 * static_cast<YInt64>(r) + 1, rows = h > 1 ? h : 1;
  return static_cast<YInt32>(d < rows ? d : rows);
}

// The rows of a ring: count rows of width bytes in one block, left as the
// memory services give them (every row is written before it is read).
class YFExtractRowRing {
 public:
  YResult Allocate(YInt32 width, YInt32 count) noexcept {
    width_ = width;
    count_ = count;
    void* p = nullptr;
    const YInt64 size = static_cast<YInt64>(width) * count;
    if (size > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    Y_CHECK(YMemoryAllocateArray(1, static_cast<YInt32>(size), &p));
    *block_.out() = p;
    return Y_OK;
  }
  YUInt8* Row(YInt32 y) noexcept { return block_.as<YUInt8>() + static_cast<YInt64>(y % count_) * width_; }

 private:
  ycore::Block block_;
  YInt32 width_ = 0;
  YInt32 count_ = 1;
};

// The vector forms of the filters above, written once over the lanes of
// window_sums_kernel.h (SSE2 in window_sums_sse2.cpp, AVX2 in
// window_sums_avx2.cpp).  The row forms do the part of a row they can, from
// x (at least 1, where a wider form stopped), and return where the next
// form or the scalar loop goes on: the clipped 3x3 mean of a row between two
// rows (w >= 3) from its column sums (YFExtractColumnSums3) and the weighted
// 3x3 smoothing of an interior row (rows a, b, c), each up to w - 1 (none of
// a row whose interior is narrower than a step).
YInt32 YFExtractMean3x3SumsRowSse2(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept;
YInt32 YFExtractSmoothLightRowSse2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x,
                                   YUInt8* out) noexcept;

// The running sums of a (2r + 1) x (2r + 1) window clipped to a w x h grid,
// one row at a time: Begin adds the rows of row 0's window, Compute gives
// row y's window sums (Sum(x), Count(x)), Advance moves the window from row
// y to y + 1, row y - r leaving before row y + r + 1 enters.  rowOf(q) gives
// row q's w values; a row must read the same when it leaves as when it
// entered.
class YFExtractWindowRows {
 public:
  YResult Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept {
    w_ = w;
    h_ = h;
    r_ = r < 0 ? 0 : r;
    reach_ = r_ < (w > h ? w : h) ? r_ : (w > h ? w : h);
    Y_CHECK(columns_.Allocate(w));
    return sums_.Allocate(w);
  }
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt64 q = 0; q <= reach_ && q < h_; q++) Add(rowOf(static_cast<YInt32>(q)), 1);
  }
  void Compute(YInt32 y) noexcept {
    YInt64 sum = 0;
    for (YInt64 x = 0; x <= reach_ && x < w_; x++) sum += columns_[x];
    for (YInt32 x = 0; x < w_; x++) {
      sums_[x] = sum;
      YInt64 enter = x + reach_ + 1, leave = x - reach_;
      if (enter < w_) sum += columns_[enter];
      if (leave >= 0) sum -= columns_[leave];
    }
    rows_ = (y + reach_ < h_ - 1 ? y + reach_ : h_ - 1) - (y - reach_ > 0 ? y - reach_ : 0) + 1;
  }
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf) noexcept {
    YInt64 leave = y - reach_, enter = y + reach_ + 1;
    if (leave >= 0) Add(rowOf(static_cast<YInt32>(leave)), -1);
    if (enter < h_) Add(rowOf(static_cast<YInt32>(enter)), 1);
  }
  YInt64 Sum(YInt32 x) const noexcept { return sums_[x]; }
  YInt64 Count(YInt32 x) const noexcept {
    YInt64 x1 = x + reach_ < w_ - 1 ? x + reach_ : w_ - 1, x0 = x - reach_ > 0 ? x - reach_ : 0;
    return (x1 - x0 + 1) * rows_;
  }
  // The integer mean of row y's window at x (after Compute); in 32 bits
  // where the sum and the count fit, the same quotient at a fraction of a
  // 64-bit division's cost.
  YInt32 Mean(YInt32 x) const noexcept {
    const YInt64 sum = Sum(x), count = Count(x);
    if (sum >= 0 && sum <= 0xFFFFFFFFLL && count <= 0xFFFFFFFFLL) {
      return static_cast<YInt32>(static_cast<YUInt32>(sum) / static_cast<YUInt32>(count));
    }
    return static_cast<YInt32>(sum / count);
  }
  // Whether v (>= 0) reaches Mean(x) for a window of values >= 0: the mean
  // floor(sum / count) is at most v exactly when sum < (v + 1) count, a
  // multiplication instead of the division.
  bool Reaches(YInt32 x, YInt32 v) const noexcept { return Sum(x) < (static_cast<YInt64>(v) + 1) * Count(x); }

 private:
  template <typename T>
  void Add(const T* values, YInt64 sign) noexcept {
    for (YInt32 x = 0; x < w_; x++) columns_[x] += sign * static_cast<YInt64>(values[x]);
  }
  YFExtractBlock<YInt64> columns_, sums_;
  YInt32 w_ = 0, h_ = 0;
  YInt64 r_ = 0, reach_ = 0, rows_ = 0;
};

// The window sums' row kernels over lanes of Lane, one row of their table a
// form (window_sums.cpp), each NULL where the form has none: the wider
// form's first (from 0), then the narrower one's where the wider did
// nothing; the scalar loops end every row.  Column updates by bytes and by
// 32-bit words, prefix sums, the two fused in one pass (bytes, words), the
// 16-bit counts of a row and the 16-bit differences of two summed rows.
template <typename Lane>
struct YFExtractWindowSumsKernels {
  YInt32 (*updateBytesWide)(Lane* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
  YInt32 (*updateBytes)(Lane* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
  YInt32 (*updateWordsWide)(Lane* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept;
  YInt32 (*updateWords)(Lane* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept;
  YInt32 (*prefixWide)(const Lane* columns, YInt32 w, Lane* P) noexcept;
  YInt32 (*prefix)(const Lane* columns, YInt32 w, Lane* P) noexcept;
  YInt32 (*updatePrefixBytes)(Lane* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave, Lane* P) noexcept;
  YInt32 (*updatePrefixWords)(Lane* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave,
                              Lane* P) noexcept;
  YInt32 (*counts)(const YUInt16* columnsIn, YInt32 w, YUInt16 rows, YUInt16* counts) noexcept;
  YInt32 (*differences)(YInt32 n, const YUInt16* a, const YUInt16* b, YUInt16* d) noexcept;
};
template <typename Lane>
const YFExtractWindowSumsKernels<Lane>& YFExtractWindowSumsKernelsFor(YFExtractKernelForm form) noexcept;

// The same window sums in vector lanes of 32 bits (YFExtractWindowSums32),
// for inputs whose every window sum provably stays below 2^31 (Fits), or
// of 16 bits (YFExtractWindowSums16) for bytes over windows of at most 255
// positions (sums and (v + 1) counts below 2^16): the column sums change a
// vector at a time as rows enter and leave, and row y's window sums are
// differences of the prefix sums of its columns, padded at both ends so that
// every window, clipped or not, is one subtraction: Sum(x) = Ends()[x] -
// Starts()[x] (unsigned: the prefix sums may wrap, their differences do
// not).  Where every clipped window holds at most 65,535 positions, Counts()
// gives row y's counts as 16-bit values.  Advance reads the leaving and the
// entering row in one pass, so a ring whose rows are made as they enter
// needs one row more than the window.  The row kernels are the table's row
// the chooser gives at Allocate; YFExtractWindowRows is their definition.
template <typename Lane>
class YFExtractWindowSums {
 public:
  // The most positions a clipped window of radius r holds in a w x h grid.
  static YInt64 MaxCount(YInt32 w, YInt32 h, YInt32 r) noexcept;
  // Whether every window sum of values of at most maxValue stays below 2^31.
  static bool Fits(YInt32 w, YInt32 h, YInt32 r, YInt64 maxValue) noexcept {
    return MaxCount(w, h, r) * maxValue < (YInt64{1} << 31);
  }
  YResult Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept;
  // Row q enters (sign 1) or leaves (-1); values are bytes or 32-bit words.
  void Update(const YUInt8* enter, const YUInt8* leave) noexcept;
  void Update(const YUInt32* enter, const YUInt32* leave) noexcept;
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt64 q = 0; q <= reach_ && q < h_; q++) Update(rowOf(static_cast<YInt32>(q)), nullptr);
  }
  // Moves the window to row y + 1; with prefix, row y + 1's prefix sums are
  // made in the same pass where a fused form exists (with AVX2: bytes, and
  // words into 32-bit lanes).
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf, bool prefix = true) noexcept {
    const YInt64 leave = y - reach_, enter = y + reach_ + 1;
    if (leave >= 0 && enter < h_) {
      Step(rowOf(static_cast<YInt32>(enter)), rowOf(static_cast<YInt32>(leave)), prefix);
    } else if (leave >= 0) {
      Step(decltype(rowOf(0)){nullptr}, rowOf(static_cast<YInt32>(leave)), prefix);
    } else if (enter < h_) {
      Step(rowOf(static_cast<YInt32>(enter)), decltype(rowOf(0)){nullptr}, prefix);
    }
  }
  void Compute(YInt32 y) noexcept;
  const Lane* Ends() const noexcept { return prefix_ + 2 * reach_ + 1; }
  const Lane* Starts() const noexcept { return prefix_; }
  Lane Sum(YInt32 x) const noexcept { return static_cast<Lane>(Ends()[x] - Starts()[x]); }
  YUInt32 Count(YInt32 x) const noexcept { return static_cast<YUInt32>(columnsIn_[x]) * rows_; }
  bool HasCounts() const noexcept { return counts16_; }
  // The columns inside each clipped window and the rows inside row y's.
  const YUInt32* ColumnsIn() const noexcept { return columnsIn_; }
  YUInt32 RowsIn() const noexcept { return rows_; }
  const YUInt16* Counts() const noexcept { return counts_; }

 private:
  YFExtractBlock<Lane> block_;
  YFExtractBlock<YUInt32> counting_;
  Lane* columns_ = nullptr;
  Lane* prefix_ = nullptr;
  YUInt32* columnsIn_ = nullptr;
  YUInt16* counts_ = nullptr;
  YUInt16* columnsIn16_ = nullptr;
  YInt32 w_ = 0, h_ = 0, reach_ = 0;
  YUInt32 rows_ = 0, countsRows_ = 0;
  bool counts16_ = false;
  YFExtractWindowSumsKernels<Lane> kernels_{};  // chosen at Allocate
  bool fresh_ = false;  // the prefix sums are those of the columns

  void Step(const YUInt8* enter, const YUInt8* leave, bool prefix) noexcept;
  void Step(const YUInt32* enter, const YUInt32* leave, bool prefix) noexcept;
};
extern template class YFExtractWindowSums<YUInt32>;
extern template class YFExtractWindowSums<YUInt16>;
using YFExtractWindowSums32 = YFExtractWindowSums<YUInt32>;
using YFExtractWindowSums16 = YFExtractWindowSums<YUInt16>;

// The window sums of bytes over up to three radii at once in 16-bit lanes,
// for windows of at most 255 positions each (YFExtractBinarizeFits16): the
// summed rows S(q), the prefix sums along row q of the column sums of rows
// 0..q, padded at both ends for the largest reach R as YFExtractWindowSums's
// prefix sums are, are made as rows enter, into a ring of 2R + 2 rows; window
// i's prefix sums at row y are then S(min(y + r, h - 1)) - S(y - r - 1)
// (S(-1) = 0), one subtraction a row for each window in place of its own
// column and prefix sums.  The sums wrap modulo 2^16 (the column sums too):
// every window sum is below 2^16, so its difference of differences is exact.
// Begin makes the rows of row 0's windows, Advance(y) the row that enters
// after row y (each from rowOf(q), read once, as it enters), Compute(y) row
// y's Ends(i), Starts(i) and Counts(i), as YFExtractWindowSums16 gives them.
// The column and prefix sums run through the table's row the chooser gives
// at Allocate.
class YFExtractSummedWindows16 {
 public:
  YResult Allocate(YInt32 w, YInt32 h, YInt32 n, const YInt32* radii) noexcept;
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt32 q = 0; q <= reachMax_ && q < h_; q++) Enter(rowOf(q));
  }
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf) noexcept {
    if (static_cast<YInt64>(y) + reachMax_ + 1 < h_) Enter(rowOf(y + reachMax_ + 1));
  }
  void Compute(YInt32 y) noexcept;
  const YUInt16* Ends(YInt32 i) const noexcept { return sums_[i] + reachMax_ + reach_[i] + 1; }
  const YUInt16* Starts(YInt32 i) const noexcept { return sums_[i] + reachMax_ - reach_[i]; }
  const YUInt16* Counts(YInt32 i) const noexcept { return counts_[i]; }

 private:
  void Enter(const YUInt8* row) noexcept;
  YUInt16* Summed(YInt32 q) const noexcept { return ring_.get() + static_cast<YInt64>(q & slotMask_) * length_; }

  YFExtractBlock<YUInt16> ring_;   // S(q) in slot q mod a power of two, zero-padded on the left once
  YFExtractBlock<YUInt16> block_;  // the column sums, each window's sums, columns in and counts
  YInt32 slotMask_ = 0, length_ = 0;
  YUInt16* columns_ = nullptr;
  YUInt16* differences_[3] = {};
  YUInt16* columnsIn_[3] = {};
  YUInt16* counts_[3] = {};
  const YUInt16* sums_[3] = {};
  YInt32 reach_[3] = {};
  YUInt32 countsRows_[3] = {};
  YInt32 n_ = 0, w_ = 0, h_ = 0, reachMax_ = 0, made_ = -1;
  YFExtractWindowSumsKernels<YUInt16> kernels_{};  // chosen at Allocate
};

// The 16-bit differences d[x] = a[x] - b[x] (modulo 2^16) of n values, the
// summed windows' row kernel, through the window sums' row of the form given; and its AVX2 form, sixteen
// a step while a whole step fits (returns where the scalar loop goes on).
void YFExtractWindowDifferences16(YFExtractKernelForm form, YInt32 n, const YUInt16* a, const YUInt16* b,
                                  YUInt16* d) noexcept;
YInt32 YFExtractWindowDifferences16Avx2(YInt32 n, const YUInt16* a, const YUInt16* b, YUInt16* d) noexcept;

// The 16-bit sums a[x] + b[x] + c[x] of three byte rows, for the 3x3 sums
// of the vector forms, through a stage's row kernels for them (the wider
// first, then the narrower where it did nothing; NULL: none); rows up to
// kYFExtractColumnSumsWidth pixels wide take them from a buffer on the stack.
inline constexpr YInt32 kYFExtractColumnSumsWidth = 4096;
struct YFExtractColumnSums3Kernels {
  YInt32 (*wide)(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
  YInt32 (*narrow)(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
};
inline void YFExtractColumnSums3(const YFExtractColumnSums3Kernels& k, YInt32 w, const YUInt8* a, const YUInt8* b,
                                 const YUInt8* c, YUInt16* sums) noexcept {
  YInt32 x = k.wide != nullptr ? k.wide(w, a, b, c, sums) : 0;
  if (x == 0 && k.narrow != nullptr) x = k.narrow(w, a, b, c, sums);
  for (; x < w; x++) sums[x] = static_cast<YUInt16>(a[x] + b[x] + c[x]);
}

// Whether the binarization's windows of radius r fit the vector windows:
// 16-bit sums and (v + 1) counts where every window holds at most 255
// positions, else 32-bit sums with 16-bit counts where every count is at
// most 65,535 (so (v + 1) count < 2^24 and every sum below 255 x 65,535).
inline bool YFExtractBinarizeFits16(YInt32 w, YInt32 h, YInt32 r) noexcept {
  return YFExtractWindowSums16::MaxCount(w, h, r) <= 255;
}
inline bool YFExtractBinarizeFitsSse2(YInt32 w, YInt32 h, YInt32 r) noexcept {
  return YFExtractWindowSums32::MaxCount(w, h, r) <= 65535;
}

// The SSE2 forms of the window sums' row kernels (window_sums_sse2.cpp), for
// the SSE2 and AVX2 forms: column updates by the bytes or words entering minus
// those leaving (NULL: none), alone or with the prefix sums into P[1..], the
// prefix sums alone, the 16-bit counts of a row (columns in each window times rows) and the 3x3 column
// sums; each does the part of a row it can and returns where the scalar
// loop goes on.  Defined only where SSE2 is compiled in, and named only in
// the tables' SSE2 and AVX2 rows.
YInt32 YFExtractWindowUpdateBytesSse2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesSse2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt32* P) noexcept;
YInt32 YFExtractWindowUpdateBytesSse2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesSse2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt16* P) noexcept;
YInt32 YFExtractWindowUpdateWordsSse2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept;
YInt32 YFExtractWindowUpdatePrefixWordsSse2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave,
                                            YUInt32* P) noexcept;
YInt32 YFExtractWindowPrefixSse2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept;
YInt32 YFExtractWindowPrefixSse2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept;
YInt32 YFExtractWindowCountsSse2(const YUInt16* columnsIn, YInt32 w, YUInt16 rows, YUInt16* counts) noexcept;
YInt32 YFExtractColumnSums3Sse2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;

// The AVX2 forms (window_sums_avx2.cpp), for the AVX2 form: each does
// the leading part of a row and returns where the other forms go on.
// Defined only where AVX2 is compiled in, and named only in the tables'
// AVX2 rows.  Column updates by the bytes entering
// minus those leaving (NULL: none), bytes or 32-bit words; the 3x3 column
// sums of YFExtractColumnSums3; prefix sums into P[1..]; the
// binarization of a row against n (1 or 3) windows' sums and 16-bit counts,
// the G row choosing among three as the scalar rule does; integer window
// means from 16-bit counts.
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdateWordsAvx2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept;
YInt32 YFExtractColumnSums3Avx2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
// The 3x3 means and the light smoothing of a row's interior pixels, sixteen
// a step, as YFExtractMean3x3SumsRowSse2 and YFExtractSmoothLightRowSse2
// make them.
YInt32 YFExtractMean3x3SumsRowAvx2(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept;
YInt32 YFExtractSmoothLightRowAvx2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x,
                                   YUInt8* out) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt32* P) noexcept;
YInt32 YFExtractWindowPrefixAvx2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept;
YInt32 YFExtractWindowUpdatePrefixWordsAvx2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave,
                                            YUInt32* P) noexcept;
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt16* P) noexcept;
YInt32 YFExtractWindowPrefixAvx2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept;
// One row of the binarization for its row kernels: the first w pixels of
// row against n (1 or 3) windows, each window's sums at the row's window
// ends and starts and its counts; the G row chooses among three (below t2
// the third, from t1 on the first, else the second); out the binary row
// (not one of the rows read).  With second (three windows), the second
// window's result is known: its binary row (255 where the pixel reaches
// that mean, 0 elsewhere) stands for its sums, which are not read.
template <typename Sum>
struct YFExtractBinarizeRow {
  YInt32 w, n;
  const Sum* ends[3];
  const Sum* starts[3];
  const YUInt16* counts[3];
  const YUInt8* row;
  const YUInt8* gRow;
  YInt32 t1, t2;
  YUInt8* out;
  const YUInt8* second;
};
// The binarization rows (sixteen pixels a step over 16-bit sums, eight over
// 32-bit ones) end a row of a step or more with a step over its last
// pixels: they do the whole row, or none of a shorter one.
YInt32 YFExtractBinarizeRow16Avx2(const YFExtractBinarizeRow<YUInt16>& r) noexcept;
YInt32 YFExtractBinarizeRowAvx2(const YFExtractBinarizeRow<YUInt32>& r) noexcept;
// The same over 16-bit window sums (windows of at most 255 bytes), sixteen
// pixels a step: the whole row where it holds 16 pixels or more, else none.
YInt32 YFExtractWindowMeansRow16Avx2(YInt32 w, const YUInt16* ends, const YUInt16* starts, const YUInt16* counts,
                                     YUInt8* out) noexcept;
// A row of G values: out[x] from the packed window counts ends - starts at
// grid position scale x (scale 1 or 2) and the orientation o[x], for the
// pixels 0 .. w - 1.
struct YFExtractGRow {
  YInt32 w, scale;
  const YUInt32* ends;
  const YUInt32* starts;
  const YUInt8* o;
  YUInt8* out;
};

// The contrast normalisation of a row from its window means D, centre
// values c and pixels p, sixteen pixels a step.  The G values of a row from
// packed window counts at grid positions scale x (scale 1 or 2), eight a
// step: the whole row where it holds a step or more (its last pixels in a
// step over the row's end), else none.
YInt32 YFExtractGRowAvx2(const YFExtractGRow& row) noexcept;
// One row of the bad-area mask where no singular point is within reach:
// the first w pixels' window counts (ends minus starts, below 2^31), the
// majority threshold half (limited to 2^31 - 1), the row's coherences and
// its orientations, a pixel flagged 0x80 where its count is not above half.
struct YFExtractBadAreaRow {
  YInt32 w;
  const YUInt32* ends;
  const YUInt32* starts;
  YInt32 half;
  const YUInt8* coherence;
  YUInt8* orientation;
};

// The SSE2 row kernels of the box mean and the contrast normalisation
// (smoothing_sse2.cpp), for the rows of windows that fit
// YFExtractWindowSums32: row y's window means (sum / count, after
// window.Compute(y)) from x, the whole rest of a row that holds a step (its
// last pixels in a step over its end), and the normalisation of a row from
// its window means D, centre values c and pixels p, from x while a whole
// step fits in w (both written once over the lanes of window_sums_kernel.h);
// and |a - b| of two rows into a row of its own, the whole row
// where it holds a step (its last step over the row's last sixteen bytes),
// else none; each returns where the scalar loop goes on.
YInt32 YFExtractWindowMeansRowSse2(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept;
YInt32 YFExtractNormalizeRowSse2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x,
                                 YUInt8* out) noexcept;
YInt32 YFExtractAbsoluteDifferencesSse2(YInt32 w, const YUInt8* a, const YUInt8* b, YUInt8* out) noexcept;
// Their AVX2 forms (sixteen pixels a step; the window means past 16-bit
// counts eight), going on from x as the SSE2 forms do.
YInt32 YFExtractWindowMeansRowAvx2(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept;
YInt32 YFExtractNormalizeRowAvx2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x,
                                 YUInt8* out) noexcept;

// The row kernels of the box mean and the contrast normalisation over
// YFExtractWindowSums32, one row of smoothing.cpp's table a form, taken once
// a stage through YFExtractMeanRowKernelsFor: AVX2's lanes first (from 0),
// then SSE2's from where they stopped, each NULL where the form has none;
// smoothing.cpp's scalar loops, the reference, end every row.
struct YFExtractMeanRowKernels {
  YInt32 (*meansWide)(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept;
  YInt32 (*means16Avx2)(YInt32 w, const YUInt16* ends, const YUInt16* starts, const YUInt16* counts,
                        YUInt8* out) noexcept;
  YInt32 (*normalizeWide)(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x, YUInt8* out) noexcept;
  YInt32 (*means)(const YFExtractWindowSums32& window, YInt32 w, YInt32 x, YUInt8* out) noexcept;
  YInt32 (*normalize)(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YInt32 x, YUInt8* out) noexcept;
  YInt32 (*differences)(YInt32 w, const YUInt8* a, const YUInt8* b, YUInt8* out) noexcept;
  // The 3x3 means' column sums and rows and the light smoothing's interior
  // rows (AVX2's, then SSE2's from where they stopped).
  YFExtractColumnSums3Kernels columnSums;
  YInt32 (*mean3x3Wide)(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept;
  YInt32 (*mean3x3)(YInt32 w, const YUInt16* sums, YInt32 x, YUInt8* out) noexcept;
  YInt32 (*smoothLightWide)(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x,
                            YUInt8* out) noexcept;
  YInt32 (*smoothLight)(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YInt32 x, YUInt8* out) noexcept;
};

YFExtractMeanRowKernels YFExtractMeanRowKernelsFor(YFExtractKernelForm form) noexcept;
// A row of means of 16-bit window sums, (ends[x] - starts[x]) / counts[x]
// (at most 255 bytes a window), through the table's row kernel where it has
// one, the scalar loop elsewhere.
inline void YFExtractWindowMeansRow16With(const YFExtractMeanRowKernels& k, YInt32 w, const YUInt16* ends,
                                          const YUInt16* starts, const YUInt16* counts, YUInt8* out) noexcept {
  YInt32 x = k.means16Avx2 != nullptr ? k.means16Avx2(w, ends, starts, counts, out) : 0;
  for (; x < w; x++) out[x] = static_cast<YUInt8>(static_cast<YUInt16>(ends[x] - starts[x]) / counts[x]);
}

// The contrast rule at one pixel: the centre value c, the window mean D of
// |centre - image| and the pixel p.
inline YUInt8 YFExtractNormalizedAt(YInt32 D, YInt32 c, YInt32 p) noexcept {
  const YInt32 lo = D > c ? 0 : c - D;
  const YInt32 hi = c + D > 255 ? 255 : c + D;
  YInt32 value;
  if (lo == hi) {
    value = p;
  } else if (p <= lo) {
    value = 0;
  } else if (p >= hi) {
    value = 255;
  } else {
    value = (p - lo) * 255 / (hi - lo);
  }
  return static_cast<YUInt8>(value);
}

// ---- The binarizations', the G image's and the bad-area mask's row kernels ----------------------------

// Each of the three stages has one body (binarize.cpp, bad_area.cpp) over the
// vector window sums, calling its row kernels through a table filled once a
// call from the stage's form by its ...KernelsFor (window_sums.cpp): AVX2's
// lanes first (from 0), then SSE2's from where they stopped, each NULL where
// the form has none; the scalar row kernel below, the reference the others
// are held equal to, ends every row.  Where a window holds more than the
// vector windows can, the stage keeps its 64-bit scalar body.

// The binarization of a row against its windows (YFExtractBinarizeRow): out
// is 255 where the pixel reaches its window's mean, sum < (v + 1) count, 0
// elsewhere; the SSE2 kernels eight pixels a step (binarize_sse2.cpp).
struct YFExtractBinarizeKernels {
  YInt32 (*wide16)(const YFExtractBinarizeRow<YUInt16>& r) noexcept;
  YInt32 (*wide32)(const YFExtractBinarizeRow<YUInt32>& r) noexcept;
  YInt32 (*row16)(const YFExtractBinarizeRow<YUInt16>& r, YInt32 x) noexcept;
  YInt32 (*row32)(const YFExtractBinarizeRow<YUInt32>& r, YInt32 x) noexcept;
};
YFExtractBinarizeKernels YFExtractBinarizeKernelsFor(YFExtractKernelForm form) noexcept;
YInt32 YFExtractBinarizeRow16Sse2(const YFExtractBinarizeRow<YUInt16>& r, YInt32 x) noexcept;
YInt32 YFExtractBinarizeRowSse2(const YFExtractBinarizeRow<YUInt32>& r, YInt32 x) noexcept;

// The window that the G value g chooses among three: below t2 the third,
// else from t1 on the first, else the second.
inline YInt32 YFExtractBinarizeWindowOf(YInt32 g, YInt32 t1, YInt32 t2) noexcept {
  if (g <= t2 - 1) return 2;
  return g >= t1 ? 0 : 1;
}

// The scalar row from x to its end.
template <typename Sum>
void YFExtractBinarizeRowScalar(const YFExtractBinarizeRow<Sum>& r, YInt32 x) noexcept {
  const YFExtractBinarizeRow<Sum> row = r;  // a copy the output's stores cannot alias
  for (; x < row.w; x++) {
    const YInt32 k = row.n == 3 ? YFExtractBinarizeWindowOf(row.gRow[x], row.t1, row.t2) : 0;
    if (k == 1 && row.second != nullptr) {
      row.out[x] = row.second[x];
      continue;
    }
    const Sum sum = static_cast<Sum>(row.ends[k][x] - row.starts[k][x]);
    row.out[x] = static_cast<YUInt32>(sum) < (static_cast<YUInt32>(row.row[x]) + 1) * row.counts[k][x] ? 255 : 0;
  }
}

// A whole row through a table.
template <typename Sum>
void YFExtractBinarizeRowWith(const YFExtractBinarizeKernels& k, const YFExtractBinarizeRow<Sum>& r) noexcept {
  YInt32 x = 0;
  if constexpr (sizeof(Sum) == 2) {
    if (k.wide16 != nullptr) x = k.wide16(r);
    if (k.row16 != nullptr && x + 8 <= r.w) x = k.row16(r, x);
  } else {
    if (k.wide32 != nullptr) x = k.wide32(r);
    if (k.row32 != nullptr && x + 8 <= r.w) x = k.row32(r, x);
  }
  if (x < r.w) YFExtractBinarizeRowScalar(r, x);
}

// The G image's rows: the 3x3 column sums of three binary rows; the packed
// flags (1 valid, 65,536 mixed) of the full grid's positions 1 .. W-2 from
// those sums, and of the doubled grid's from a pixel row and its row
// neighbour (T = 2 P + P(neighbour): position 2x sums 2 T(x) + T(x - 1),
// 2x + 1 sums 2 T(x) + T(x + 1)), o the orientation row (flagged 0x80:
// not valid); the G values of a row from the packed window counts at grid
// positions scale x (scale 1 or 2): the mixed share t 255 / s, times the
// orientation's correction, over 100.  The flag kernels return where the
// scalar loop goes on; the doubled one does positions 2 .. from 2 on, the
// scalar loop position 1 too.  SSE2 kernels in binarize_sse2.cpp; the full
// grid's flags written once over the lanes of window_sums_kernel.h (AVX2's
// sixteen positions a step from 1, then SSE2's eight from where they
// stopped).
struct YFExtractGImageKernels {
  YInt32 (*columnSumsWide)(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
  YInt32 (*columnSums)(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
  YInt32 (*flagsWide)(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept;
  YInt32 (*flags)(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept;
  YInt32 (*doubledFlagsWide)(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                             YUInt32* f) noexcept;
  YInt32 (*doubledFlags)(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                         YUInt32* f) noexcept;
  YInt32 (*gRowWide)(const YFExtractGRow& row) noexcept;
  YInt32 (*gRow)(const YFExtractGRow& row, YInt32 x) noexcept;
};
YFExtractGImageKernels YFExtractGImageKernelsFor(YFExtractKernelForm form) noexcept;
YInt32 YFExtractGFlagsRowSse2(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept;
YInt32 YFExtractGFlagsRowAvx2(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept;
YInt32 YFExtractGDoubledFlagsRowSse2(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                                     YUInt32* f) noexcept;
YInt32 YFExtractGDoubledFlagsRowAvx2(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o, YInt32 x,
                                     YUInt32* f) noexcept;
YInt32 YFExtractGImageRowSse2(const YFExtractGRow& row, YInt32 x) noexcept;

// The G value of a window's packed counts: valid positions in the low 16
// bits, mixed ones above.
inline YUInt8 YFExtractGValue16(YUInt32 counts, YInt32 orientation) noexcept {
  const YUInt32 s = counts & 0xFFFF, t = counts >> 16;
  if (s == 0) return 0;
  return static_cast<YUInt8>(kYFExtractGCorrection[orientation & 0x3F] * (t * 255 / s) / 100);
}

// The scalar rows, from the position given to the row's end.
inline void YFExtractGFlagsRowScalar(YInt32 W, const YUInt16* sums, const YUInt8* o, YInt32 X, YUInt32* f) noexcept {
  for (; X < W - 1; X++) {
    if ((o[X] & 0x80) != 0) continue;
    f[X] = 1 + (YFExtractIsMixed(sums[X - 1] + sums[X] + sums[X + 1]) ? 65536u : 0u);
  }
}
inline void YFExtractGDoubledFlagsRowScalar(YInt32 W, const YUInt8* row, const YUInt8* neighbour, const YUInt8* o,
                                            YInt32 X, YUInt32* f) noexcept {
  for (; X < W - 1; X++) {
    if ((o[X / 2] & 0x80) != 0) continue;
    f[X] = 1 + (YFExtractIsMixed(YFExtractDoubledSum(row, neighbour, X)) ? 65536u : 0u);
  }
}
inline void YFExtractGRowScalar(const YFExtractGRow& row, YInt32 x) noexcept {
  const YInt32 w = row.w, scale = row.scale;
  const YUInt32* const ends = row.ends;
  const YUInt32* const starts = row.starts;
  const YUInt8* const o = row.o;
  YUInt8* const out = row.out;
  for (; x < w; x++) out[x] = YFExtractGValue16(ends[scale * x] - starts[scale * x], o[x]);
}

// Whole rows through a table (sums of w entries; flag rows start all 0).
inline void YFExtractColumnSums3With(const YFExtractGImageKernels& k, YInt32 w, const YUInt8* a, const YUInt8* b,
                                     const YUInt8* c, YUInt16* sums) noexcept {
  YInt32 x = k.columnSumsWide != nullptr ? k.columnSumsWide(w, a, b, c, sums) : 0;
  if (x == 0 && k.columnSums != nullptr) x = k.columnSums(w, a, b, c, sums);
  for (; x < w; x++) sums[x] = static_cast<YUInt16>(a[x] + b[x] + c[x]);
}
inline void YFExtractGFlagsRowWith(const YFExtractGImageKernels& k, YInt32 W, const YUInt16* sums, const YUInt8* o,
                                   YUInt32* f) noexcept {
  YInt32 X = k.flagsWide != nullptr ? k.flagsWide(W, sums, o, 1, f) : 1;
  if (k.flags != nullptr) X = k.flags(W, sums, o, X, f);
  YFExtractGFlagsRowScalar(W, sums, o, X, f);
}
inline void YFExtractGDoubledFlagsRowWith(const YFExtractGImageKernels& k, YInt32 W, const YUInt8* row,
                                          const YUInt8* neighbour, const YUInt8* o, YUInt32* f) noexcept {
  if (k.doubledFlags == nullptr) {
    YFExtractGDoubledFlagsRowScalar(W, row, neighbour, o, 1, f);
    return;
  }
  YFExtractGDoubledFlagsRowScalar(std::min<YInt32>(W, 3), row, neighbour, o, 1, f);
  // From pixel 1 (positions 2 and 3) on; each form returns an even position.
  YInt32 X = k.doubledFlagsWide != nullptr ? k.doubledFlagsWide(W, row, neighbour, o, 1, f) : 2;
  X = k.doubledFlags(W, row, neighbour, o, X / 2, f);
  YFExtractGDoubledFlagsRowScalar(W, row, neighbour, o, X, f);
}
inline void YFExtractGRowWith(const YFExtractGImageKernels& k, const YFExtractGRow& row) noexcept {
  YInt32 x = k.gRowWide != nullptr ? k.gRowWide(row) : 0;
  if (k.gRow != nullptr) x = k.gRow(row, x);
  YFExtractGRowScalar(row, x);
}

// The bad-area mask's rows: the coherence flags of a row (1 where c > t),
// and a row of the mask with no singular point within reach
// (YFExtractBadAreaRow: the good pixels' coherences added to *pSum and their
// number to *pGood, the others flagged).  The flags' SSE2 kernel in
// bad_area_sse2.cpp, sixteen a step; the mask's rows written once over the
// lanes of window_sums_kernel.h (SSE2 eight pixels a step, AVX2 sixteen,
// each the whole rest of a row that holds a step, from x).
struct YFExtractBadAreaKernels {
  YInt32 (*flags)(YInt32 w, const YUInt8* coherence, YUInt8 t, YUInt8* f) noexcept;
  YInt32 (*rowWide)(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept;
  YInt32 (*row)(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept;
};
YFExtractBadAreaKernels YFExtractBadAreaKernelsFor(YFExtractKernelForm form) noexcept;
YInt32 YFExtractCoherenceFlagsRowSse2(YInt32 w, const YUInt8* coherence, YUInt8 t, YUInt8* f) noexcept;
YInt32 YFExtractBadAreaRowSse2(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept;
YInt32 YFExtractBadAreaRowAvx2(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept;

inline void YFExtractCoherenceFlagsRowScalar(YInt32 w, const YUInt8* coherence, YUInt8 t, YInt32 x,
                                             YUInt8* f) noexcept {
  for (; x < w; x++) f[x] = coherence[x] > t ? 1 : 0;
}
inline void YFExtractBadAreaRowScalar(const YFExtractBadAreaRow& row, YInt32 x, YInt64* pSum, YInt64* pGood) noexcept {
  for (; x < row.w; x++) {
    if (static_cast<YInt64>(row.ends[x] - row.starts[x]) > row.half) {
      *pSum += row.coherence[x];
      ++*pGood;
    } else {
      row.orientation[x] |= 0x80;
    }
  }
}

inline void YFExtractCoherenceFlagsRowWith(const YFExtractBadAreaKernels& k, YInt32 w, const YUInt8* coherence,
                                           YUInt8 t, YUInt8* f) noexcept {
  YFExtractCoherenceFlagsRowScalar(w, coherence, t, k.flags != nullptr ? k.flags(w, coherence, t, f) : 0, f);
}
inline void YFExtractBadAreaRowWith(const YFExtractBadAreaKernels& k, const YFExtractBadAreaRow& row, YInt64* pSum,
                                    YInt64* pGood) noexcept {
  YInt32 x = k.rowWide != nullptr ? k.rowWide(row, 0, pSum, pGood) : 0;
  if (k.row != nullptr && x < row.w) x = k.row(row, x, pSum, pGood);
  YFExtractBadAreaRowScalar(row, x, pSum, pGood);
}
