// Window sums in 32-bit lanes: the column sums of a clipped (2r + 1)² window
// updated a vector at a time as rows enter and leave, and each row's window
// sums as differences of padded prefix sums of its columns, through the
// row of the kernel tables below that the chooser gave when the sums were
// allocated.  The SSE2 kernels (window_sums_sse2.cpp) are in the SSE2 and
// AVX2 rows, the AVX2 ones (window_sums_avx2.cpp) in the AVX2 rows; the
// column and prefix rows of both, written once (window_sums_kernel.h), end
// each row with a step over its last columns; the scalar loops finish the
// rest and stand in elsewhere.
#include <algorithm>

#include "biometrics/extraction/window_sums_private.h"
#include "core/kit/simd.h"

namespace {

// The most positions a window of this reach can cover along an axis of n: reach 3 gives 7 on a
// long axis but 5 where n is 5, and a negative n gives none.
YInt64 Span(YInt64 reach, YInt32 n) noexcept { return std::min<YInt64>(2 * reach + 1, std::max(n, 0)); }

// A negative radius becomes 0. One past the larger side is cut to it, which changes no sum, since
// such a window covers the whole image from any pixel, but keeps the padding built from the reach
// bounded.
YInt64 Reach(YInt32 w, YInt32 h, YInt32 r) noexcept {
  const YInt64 radius = std::max(r, 0);
  return std::min<YInt64>(radius, std::max(w, h));
}

// Finishes columns from..w - 1 after a kernel that stopped at from. A null enter or leave means
// that no row enters or leaves, and with both null the columns stay as they are.
template <typename Lane, typename T>
void UpdateScalar(Lane* columns, YInt32 from, YInt32 w, const T* enter, const T* leave) noexcept {
  // The difference may wrap below zero and the result still comes out right modulo the lane: with
  // 32-bit lanes, column 300, enter 10 and leave 200, 10 - 200 wraps to 2^32 - 190 and the sum is
  // 110.
  if (enter != nullptr && leave != nullptr) {
    for (YInt32 x = from; x < w; x++)
      columns[x] = static_cast<Lane>(columns[x] + (static_cast<Lane>(enter[x]) - static_cast<Lane>(leave[x])));
  } else if (enter != nullptr) {
    for (YInt32 x = from; x < w; x++) columns[x] = static_cast<Lane>(columns[x] + static_cast<Lane>(enter[x]));
  } else if (leave != nullptr) {
    for (YInt32 x = from; x < w; x++) columns[x] = static_cast<Lane>(columns[x] - static_cast<Lane>(leave[x]));
  }
}

// The window sums' tables.  The 16-bit lanes have no word kernels.
constexpr YFExtractKernelRow<YFExtractWindowSumsKernels<YUInt32>> kWindowSums32Rows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, YFExtractWindowUpdateBytesSse2, nullptr, YFExtractWindowUpdateWordsSse2, nullptr,
                         YFExtractWindowPrefixSse2, YFExtractWindowUpdatePrefixBytesSse2,
                         YFExtractWindowUpdatePrefixWordsSse2, YFExtractWindowCountsSse2, nullptr})
    YFE_KERNEL_ROW_AVX2({YFExtractWindowUpdateBytesAvx2, YFExtractWindowUpdateBytesSse2,
                         YFExtractWindowUpdateWordsAvx2, YFExtractWindowUpdateWordsSse2, YFExtractWindowPrefixAvx2,
                         YFExtractWindowPrefixSse2, YFExtractWindowUpdatePrefixBytesAvx2,
                         YFExtractWindowUpdatePrefixWordsAvx2, YFExtractWindowCountsSse2, nullptr})};
// The entries are positional, so they must keep the order of the kernel struct's fields. A null
// entry makes the methods below fall back to a narrower kernel or the scalar loop; the words'
// entries are null in each row here, so word updates of 16-bit lanes run scalar.
constexpr YFExtractKernelRow<YFExtractWindowSumsKernels<YUInt16>> kWindowSums16Rows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, YFExtractWindowUpdateBytesSse2, nullptr, nullptr, nullptr, YFExtractWindowPrefixSse2,
                         YFExtractWindowUpdatePrefixBytesSse2, nullptr, YFExtractWindowCountsSse2, nullptr})
    YFE_KERNEL_ROW_AVX2({YFExtractWindowUpdateBytesAvx2, YFExtractWindowUpdateBytesSse2, nullptr, nullptr,
                         YFExtractWindowPrefixAvx2, YFExtractWindowPrefixSse2, YFExtractWindowUpdatePrefixBytesAvx2,
                         nullptr, YFExtractWindowCountsSse2, YFExtractWindowDifferences16Avx2})};

// The AVX2 row keeps the SSE2 kernels beside its own, so that what a wide kernel leaves of a row
// can still go to the narrower one.
constexpr YFExtractKernelRow<YFExtractBinarizeKernels> kBinarizeRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, nullptr, YFExtractBinarizeRow16Sse2, YFExtractBinarizeRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractBinarizeRow16Avx2, YFExtractBinarizeRowAvx2, YFExtractBinarizeRow16Sse2,
                         YFExtractBinarizeRowSse2})};

constexpr YFExtractKernelRow<YFExtractGImageKernels> kGImageRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({nullptr, YFExtractColumnSums3Sse2, nullptr, YFExtractGFlagsRowSse2, nullptr,
                         YFExtractGDoubledFlagsRowSse2, nullptr, YFExtractGImageRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractColumnSums3Avx2, YFExtractColumnSums3Sse2, YFExtractGFlagsRowAvx2,
                         YFExtractGFlagsRowSse2, YFExtractGDoubledFlagsRowAvx2, YFExtractGDoubledFlagsRowSse2,
                         YFExtractGRowAvx2, YFExtractGImageRowSse2})};

// The coherence flags have one vector kernel, the SSE2 one, which the AVX2 row uses as well.
constexpr YFExtractKernelRow<YFExtractBadAreaKernels> kBadAreaRows[] = {
    {YFExtractKernelForm::kScalar, {}},
    YFE_KERNEL_ROW_SSE2({YFExtractCoherenceFlagsRowSse2, nullptr, YFExtractBadAreaRowSse2})
    YFE_KERNEL_ROW_AVX2({YFExtractCoherenceFlagsRowSse2, YFExtractBadAreaRowAvx2, YFExtractBadAreaRowSse2})};

}  // namespace

template <>
const YFExtractWindowSumsKernels<YUInt32>& YFExtractWindowSumsKernelsFor<YUInt32>(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kWindowSums32Rows, form);
}
template <>
const YFExtractWindowSumsKernels<YUInt16>& YFExtractWindowSumsKernelsFor<YUInt16>(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kWindowSums16Rows, form);
}

// The kernel takes whole steps from the front and the scalar loop the rest: for n = 20 the AVX2
// kernel returns 16 and the loop does 16..19. Without a kernel the loop starts at 0.
void YFExtractWindowDifferences16(YFExtractKernelForm form, YInt32 n, const YUInt16* a, const YUInt16* b,
                                  YUInt16* d) noexcept {
  const YFExtractWindowSumsKernels<YUInt16>& k = YFExtractWindowSumsKernelsFor<YUInt16>(form);
  YInt32 x = k.differences != nullptr ? k.differences(n, a, b, d) : 0;
  // Wraps modulo 2^16, which keeps differences of wrapped sums right: 5 - 65530 gives 11.
  for (; x < n; x++) d[x] = static_cast<YUInt16>(a[x] - b[x]);
}

YFExtractBinarizeKernels YFExtractBinarizeKernelsFor(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kBinarizeRows, form);
}

YFExtractGImageKernels YFExtractGImageKernelsFor(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kGImageRows, form);
}

YFExtractBadAreaKernels YFExtractBadAreaKernelsFor(YFExtractKernelForm form) noexcept {
  return YFExtractKernelsOfForm(kBadAreaRows, form);
}

// The pixel count of the largest clipped window, taken in 64 bits. Allocate uses it to decide
// whether counts fit 16 bits: in a large image radius 127 gives 255 * 255 = 65025, which fits, and
// radius 128 gives 257 * 257 = 66049, which does not.
template <typename Lane>
YInt64 YFExtractWindowSums<Lane>::MaxCount(YInt32 w, YInt32 h, YInt32 r) noexcept {
  const YInt64 reach = Reach(w, h, r);
  return Span(reach, w) * Span(reach, h);
}

// Must succeed before Step, Update or Compute is called, as it sets the pointers and kernels they
// use. It clears neither the columns nor the zeros before P[0] itself, so it relies on the block
// coming zeroed.
template <typename Lane>
YResult YFExtractWindowSums<Lane>::Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  reach_ = static_cast<YInt32>(Reach(w, h, r));
  // Columns and padded prefix sums (reach zeros, P[0..w], reach copies of
  // P[w]); the columns inside each window and the 16-bit counts.
  const YInt64 prefix = 2 * static_cast<YInt64>(reach_) + w_ + 1;
  // For w_ = 10 and reach 3 the prefix part is 17 entries: 3 zeros, P[0..10], 3 copies of P[10].
  Y_CHECK(block_.Allocate(w_ + prefix));
  // Three arrays share this block: w_ words of columnsIn_, then in the w_ + 2 words after them the
  // 16-bit counts_ (w_ + 1 entries) and columnsIn16_ (w_ entries).
  Y_CHECK(counting_.Allocate(2 * static_cast<YInt64>(w_) + 2));
  columns_ = block_.get();
  prefix_ = columns_ + w_;
  columnsIn_ = counting_.get();
  counts_ = reinterpret_cast<YUInt16*>(columnsIn_ + w_);
  columnsIn16_ = counts_ + w_ + 1;
  counts16_ = MaxCount(w, h, r) <= 65535;
  kernels_ = YFExtractWindowSumsKernelsFor<Lane>(YFExtractChooseKernelForm());
  // fresh_ tells whether the prefix sums match the present columns. Whatever changes the columns
  // without remaking the prefix sums must clear it, or Compute would serve the sums of an earlier
  // row.
  fresh_ = false;
  for (YInt32 x = 0; x < w_; x++) {
    // The window's columns clipped to the image: with w_ = 10 and reach 3, x = 0 has 4 columns, x
    // = 5 has 7 and x = 9 has 4.
    const YInt64 x0 = std::max<YInt64>(x - reach_, 0), x1 = std::min<YInt64>(x + reach_, w_ - 1);
    columnsIn_[x] = static_cast<YUInt32>(x1 - x0 + 1);
    columnsIn16_[x] = static_cast<YUInt16>(counts16_ ? columnsIn_[x] : 0);
  }
  // No row inside the image has a window of 0 rows, so the first Compute finds a mismatch and
  // fills the counts.
  countsRows_ = 0;
  return Y_OK;
}

// Moves the window down by a row. With prefix set and a fused kernel present, columns and prefix
// sums are made in one pass; otherwise only the columns change and Compute makes the prefix sums
// when it is called.
template <typename Lane>
void YFExtractWindowSums<Lane>::Step(const YUInt8* enter, const YUInt8* leave, bool prefix) noexcept {
  if (kernels_.updatePrefixBytes == nullptr || !prefix) {
    Update(enter, leave);
    return;
  }
  Lane* P = prefix_ + reach_;
  const YInt32 x = kernels_.updatePrefixBytes(columns_, w_, enter, leave, P);
  // The columns past x must be finished before the loop below reads them; that loop then carries
  // on from P[x], the kernel's last prefix sum.
  UpdateScalar(columns_, x, w_, enter, leave);
  for (YInt32 i = x; i < w_; i++) P[i + 1] = static_cast<Lane>(P[i] + columns_[i]);
  fresh_ = true;
}

// The same for rows of 32-bit values. The 16-bit lanes have no fused word kernel, so there this is
// always Update.
template <typename Lane>
void YFExtractWindowSums<Lane>::Step(const YUInt32* enter, const YUInt32* leave, bool prefix) noexcept {
  if (kernels_.updatePrefixWords == nullptr || !prefix) {
    Update(enter, leave);
    return;
  }
  Lane* P = prefix_ + reach_;
  const YInt32 x = kernels_.updatePrefixWords(columns_, w_, enter, leave, P);
  UpdateScalar(columns_, x, w_, enter, leave);
  for (YInt32 i = x; i < w_; i++) P[i + 1] = static_cast<Lane>(P[i] + columns_[i]);
  fresh_ = true;
}

template <typename Lane>
void YFExtractWindowSums<Lane>::Update(const YUInt8* enter, const YUInt8* leave) noexcept {
  fresh_ = false;
  YInt32 x = kernels_.updateBytesWide != nullptr ? kernels_.updateBytesWide(columns_, w_, enter, leave) : 0;
  // The narrower kernel takes no start column, so it may run only when the wide one did nothing;
  // after a partial wide pass it would add the same rows to the first columns twice.
  if (x == 0 && kernels_.updateBytes != nullptr) x = kernels_.updateBytes(columns_, w_, enter, leave);
  UpdateScalar(columns_, x, w_, enter, leave);
}

template <typename Lane>
void YFExtractWindowSums<Lane>::Update(const YUInt32* enter, const YUInt32* leave) noexcept {
  fresh_ = false;
  YInt32 x = kernels_.updateWordsWide != nullptr ? kernels_.updateWordsWide(columns_, w_, enter, leave) : 0;
  if (x == 0 && kernels_.updateWords != nullptr) x = kernels_.updateWords(columns_, w_, enter, leave);
  UpdateScalar(columns_, x, w_, enter, leave);
}

// Readies row y for reading; the columns must already hold rows y - reach_ to y + reach_, clipped
// to the image, which is not checked. The window sum at x is then prefix_[x + 2 * reach_ + 1] -
// prefix_[x], with no test for the borders.
template <typename Lane>
void YFExtractWindowSums<Lane>::Compute(YInt32 y) noexcept {
  Lane* P = prefix_ + reach_;
  if (!fresh_) {
    YInt32 x = kernels_.prefixWide != nullptr ? kernels_.prefixWide(columns_, w_, P) : 0;
    if (x == 0 && kernels_.prefix != nullptr) x = kernels_.prefix(columns_, w_, P);
    for (; x < w_; x++) P[x + 1] = static_cast<Lane>(P[x] + columns_[x]);
    fresh_ = true;
  }
  // Done even when the prefix sums are fresh, since Step does not fill this padding. A window
  // running past the right border ends in these copies and so adds nothing.
  std::fill(P + w_ + 1, P + w_ + 1 + reach_, P[w_]);
  // For y = 1, reach 3 and h_ = 100 the window covers rows 0..4, so rows_ is 5.
  const YInt64 y0 = std::max<YInt64>(static_cast<YInt64>(y) - reach_, 0);
  const YInt64 y1 = std::min<YInt64>(static_cast<YInt64>(y) + reach_, h_ - 1);
  rows_ = static_cast<YUInt32>(y1 - y0 + 1);
  // Each count is columns times rows, so the array changes only when the number of rows does, near
  // the top and bottom; between them it is reused.
  if (counts16_ && rows_ != countsRows_) {
    YInt32 i = kernels_.counts != nullptr
                   ? kernels_.counts(columnsIn16_, w_, static_cast<YUInt16>(rows_), counts_)
                   : 0;
    for (; i < w_; i++) counts_[i] = static_cast<YUInt16>(columnsIn16_[i] * rows_);
    countsRows_ = rows_;
  }
}

// The members are defined in this source file, so these two instantiations are what other files
// link against.
template class YFExtractWindowSums<YUInt32>;
template class YFExtractWindowSums<YUInt16>;

namespace {

constexpr YInt32 kStep = 16;  // the differences' step

}  // namespace

// Prepares up to three window sizes over one shared set of column sums. These sums only grow and
// wrap modulo 2^16; a window's sum, taken by differences, is still exact if it is itself below
// 65536.
YResult YFExtractSummedWindows16::Allocate(YInt32 w, YInt32 h, YInt32 n, const YInt32* radii) noexcept {
  n_ = std::clamp(n, 0, 3);
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  reachMax_ = 0;
  for (YInt32 i = 0; i < n_; i++) {
    reach_[i] = static_cast<YInt32>(Reach(w, h, radii[i]));
    reachMax_ = std::max(reachMax_, reach_[i]);
  }
  // Each summed row: R zeros, S[0] = 0, S[1..w], R copies of S[w], then
  // room for the differences' last whole step of sixteen.  The window
  // reach is at most 127 (255 positions), so the ring's slots are few.
  const YInt64 length = 2 * static_cast<YInt64>(reachMax_) + w_ + 1 + kStep;
  // length_ is a 32-bit integer, so a longer row is refused before the narrowing.
  if (length > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  length_ = static_cast<YInt32>(length);
  // The largest window reads summed rows y + R and y - R - 1 together, so 2R + 2 successive rows
  // must be held. The power of two lets a mask pick the slot: R = 7 takes 16 slots, R = 8 needs 18
  // and takes 32.
  YInt32 slots = 1;
  while (slots < 2 * reachMax_ + 2) slots *= 2;
  slotMask_ = slots - 1;
  Y_CHECK(ring_.Allocate(length * slots));
  // The shared columns come first, then for each window size a row of differences, its columns per
  // window and its counts.
  Y_CHECK(block_.Allocate(w_ + n_ * (length + 2 * static_cast<YInt64>(w_))));
  columns_ = block_.get();
  for (YInt32 i = 0; i < n_; i++) {
    differences_[i] = columns_ + w_ + i * (length + 2 * static_cast<YInt64>(w_));
    columnsIn_[i] = differences_[i] + length;
    counts_[i] = columnsIn_[i] + w_;
    countsRows_[i] = 0;
    for (YInt32 x = 0; x < w_; x++) {
      const YInt64 x0 = std::max<YInt64>(x - reach_[i], 0), x1 = std::min<YInt64>(x + reach_[i], w_ - 1);
      columnsIn_[i][x] = static_cast<YUInt16>(x1 - x0 + 1);
    }
  }
  kernels_ = YFExtractWindowSumsKernelsFor<YUInt16>(YFExtractChooseKernelForm());
  // The number of the last row entered; Enter raises it first, so the first row becomes 0.
  made_ = -1;
  return Y_OK;
}

// Takes the image's rows in order from row 0 and stores in the ring the prefix sums of the columns
// over all rows so far. No row ever leaves the columns; Compute removes the upper rows by
// subtraction.
void YFExtractSummedWindows16::Enter(const YUInt8* row) noexcept {
  made_++;
  YUInt16* P = Summed(made_) + reachMax_;
  // A typed null, since a bare nullptr would leave UpdateScalar's template unable to deduce T.
  const YUInt8* none = nullptr;
  // The column sums and their prefix sums in one pass where the row has a
  // fused kernel, else one after the other, the scalar loops ending each.
  YInt32 x = 0, i = 0;
  if (kernels_.updatePrefixBytes != nullptr) {
    x = i = kernels_.updatePrefixBytes(columns_, w_, row, none, P);
    UpdateScalar(columns_, x, w_, row, none);
  } else {
    if (kernels_.updateBytes != nullptr) x = kernels_.updateBytes(columns_, w_, row, none);
    UpdateScalar(columns_, x, w_, row, none);
    if (kernels_.prefix != nullptr) i = kernels_.prefix(columns_, w_, P);
  }
  for (; i < w_; i++) P[i + 1] = static_cast<YUInt16>(P[i] + columns_[i]);
  // Padded for the largest reach, so that the smaller windows can read the same rows.
  std::fill(P + w_ + 1, P + w_ + 1 + reachMax_, P[w_]);
}

// Needs the rows down to y + reachMax_, or to the last one, entered already, and row y - reachMax_
// - 1 not yet overwritten in the ring.
void YFExtractSummedWindows16::Compute(YInt32 y) noexcept {
  for (YInt32 i = 0; i < n_; i++) {
    const YInt32 r = reach_[i];
    const YInt32 bottom = static_cast<YInt32>(std::min<YInt64>(static_cast<YInt64>(y) + r, h_ - 1));
    // The last row above the window: its summed row holds just what must be taken off the bottom
    // one.
    const YInt64 top = static_cast<YInt64>(y) - r - 1;
    if (top < 0) {
      // The window starts at row 0, so nothing is subtracted and the ring's own row serves. It
      // holds only until Enter reuses that slot.
      sums_[i] = Summed(bottom);
    } else {
      // The part the window's ends and starts read, R - r .. R + w + r, in
      // whole steps of sixteen (the rows have room for the last).
      const YUInt16* a = Summed(bottom);
      const YUInt16* b = Summed(static_cast<YInt32>(top));
      YUInt16* d = differences_[i];
      // For w_ = 100 and r = 7 the windows read 115 entries and count is 128. Being a multiple of
      // sixteen, it leaves the AVX2 kernel no scalar tail.
      const YInt32 from = reachMax_ - r, count = (w_ + 2 * r + kStep) / kStep * kStep;
      YInt32 x = kernels_.differences != nullptr ? kernels_.differences(count, a + from, b + from, d + from) : 0;
      for (; x < count; x++) d[from + x] = static_cast<YUInt16>(a[from + x] - b[from + x]);
      sums_[i] = d;
    }
    const YUInt32 rows = static_cast<YUInt32>(bottom - std::max<YInt64>(static_cast<YInt64>(y) - r, 0) + 1);
    // Remembered for each window size, as their row counts change at different y.
    if (rows != countsRows_[i]) {
      for (YInt32 x = 0; x < w_; x++) counts_[i][x] = static_cast<YUInt16>(columnsIn_[i][x] * rows);
      countsRows_[i] = rows;
    }
  }
}
