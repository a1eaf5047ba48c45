// The bi-level fax codecs of ITU-T T.4 (Group 3: Modified Huffman and
// Modified READ) and T.6 (Group 4: Modified Modified READ): the code tables
// of the standards, the lookup tables built from them at compile time, the
// row decoders that never fail on damaged data, and the encoders.
#include "media/formats/tiff_private.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// ---- Code tables ------------------------------------------------------------------------------

struct Code {
  YUInt16 bits;    // the code, right-aligned
  YUInt8 length;   // in bits
  YUInt16 run;     // the run length or make-up length
};

// White terminating codes, runs 0-63.
constexpr Code kWhiteTerminating[64] = {
    {0x35, 8, 0},  {0x07, 6, 1},  {0x07, 4, 2},  {0x08, 4, 3},  {0x0B, 4, 4},  {0x0C, 4, 5},  {0x0E, 4, 6},
    {0x0F, 4, 7},  {0x13, 5, 8},  {0x14, 5, 9},  {0x07, 5, 10}, {0x08, 5, 11}, {0x08, 6, 12}, {0x03, 6, 13},
    {0x34, 6, 14}, {0x35, 6, 15}, {0x2A, 6, 16}, {0x2B, 6, 17}, {0x27, 7, 18}, {0x0C, 7, 19}, {0x08, 7, 20},
    {0x17, 7, 21}, {0x03, 7, 22}, {0x04, 7, 23}, {0x28, 7, 24}, {0x2B, 7, 25}, {0x13, 7, 26}, {0x24, 7, 27},
    {0x18, 7, 28}, {0x02, 8, 29}, {0x03, 8, 30}, {0x1A, 8, 31}, {0x1B, 8, 32}, {0x12, 8, 33}, {0x13, 8, 34},
    {0x14, 8, 35}, {0x15, 8, 36}, {0x16, 8, 37}, {0x17, 8, 38}, {0x28, 8, 39}, {0x29, 8, 40}, {0x2A, 8, 41},
    {0x2B, 8, 42}, {0x2C, 8, 43}, {0x2D, 8, 44}, {0x04, 8, 45}, {0x05, 8, 46}, {0x0A, 8, 47}, {0x0B, 8, 48},
    {0x52, 8, 49}, {0x53, 8, 50}, {0x54, 8, 51}, {0x55, 8, 52}, {0x24, 8, 53}, {0x25, 8, 54}, {0x58, 8, 55},
    {0x59, 8, 56}, {0x5A, 8, 57}, {0x5B, 8, 58}, {0x4A, 8, 59}, {0x4B, 8, 60}, {0x32, 8, 61}, {0x33, 8, 62},
    {0x34, 8, 63},
};

// White make-up codes, 64-1728 in steps of 64.
constexpr Code kWhiteMakeUp[27] = {
    {0x1B, 5, 64},   {0x12, 5, 128},  {0x17, 6, 192},  {0x37, 7, 256},  {0x36, 8, 320},  {0x37, 8, 384},
    {0x64, 8, 448},  {0x65, 8, 512},  {0x68, 8, 576},  {0x67, 8, 640},  {0xCC, 9, 704},  {0xCD, 9, 768},
    {0xD2, 9, 832},  {0xD3, 9, 896},  {0xD4, 9, 960},  {0xD5, 9, 1024}, {0xD6, 9, 1088}, {0xD7, 9, 1152},
    {0xD8, 9, 1216}, {0xD9, 9, 1280}, {0xDA, 9, 1344}, {0xDB, 9, 1408}, {0x98, 9, 1472}, {0x99, 9, 1536},
    {0x9A, 9, 1600}, {0x18, 6, 1664}, {0x9B, 9, 1728},
};

// Black terminating codes, runs 0-63.
constexpr Code kBlackTerminating[64] = {
    {0x37, 10, 0},  {0x02, 3, 1},   {0x03, 2, 2},   {0x02, 2, 3},   {0x03, 3, 4},   {0x03, 4, 5},
    {0x02, 4, 6},   {0x03, 5, 7},   {0x05, 6, 8},   {0x04, 6, 9},   {0x04, 7, 10},  {0x05, 7, 11},
    {0x07, 7, 12},  {0x04, 8, 13},  {0x07, 8, 14},  {0x18, 9, 15},  {0x17, 10, 16}, {0x18, 10, 17},
    {0x08, 10, 18}, {0x67, 11, 19}, {0x68, 11, 20}, {0x6C, 11, 21}, {0x37, 11, 22}, {0x28, 11, 23},
    {0x17, 11, 24}, {0x18, 11, 25}, {0xCA, 12, 26}, {0xCB, 12, 27}, {0xCC, 12, 28}, {0xCD, 12, 29},
    {0x68, 12, 30}, {0x69, 12, 31}, {0x6A, 12, 32}, {0x6B, 12, 33}, {0xD2, 12, 34}, {0xD3, 12, 35},
    {0xD4, 12, 36}, {0xD5, 12, 37}, {0xD6, 12, 38}, {0xD7, 12, 39}, {0x6C, 12, 40}, {0x6D, 12, 41},
    {0xDA, 12, 42}, {0xDB, 12, 43}, {0x54, 12, 44}, {0x55, 12, 45}, {0x56, 12, 46}, {0x57, 12, 47},
    {0x64, 12, 48}, {0x65, 12, 49}, {0x52, 12, 50}, {0x53, 12, 51}, {0x24, 12, 52}, {0x37, 12, 53},
    {0x38, 12, 54}, {0x27, 12, 55}, {0x28, 12, 56}, {0x58, 12, 57}, {0x59, 12, 58}, {0x2B, 12, 59},
    {0x2C, 12, 60}, {0x5A, 12, 61}, {0x66, 12, 62}, {0x67, 12, 63},
};

// Black make-up codes, 64-1728 in steps of 64.
constexpr Code kBlackMakeUp[27] = {
    {0x0F, 10, 64},   {0xC8, 12, 128},  {0xC9, 12, 192},  {0x5B, 12, 256},  {0x33, 12, 320},  {0x34, 12, 384},
    {0x35, 12, 448},  {0x6C, 13, 512},  {0x6D, 13, 576},  {0x4A, 13, 640},  {0x4B, 13, 704},  {0x4C, 13, 768},
    {0x4D, 13, 832},  {0x72, 13, 896},  {0x73, 13, 960},  {0x74, 13, 1024}, {0x75, 13, 1088}, {0x76, 13, 1152},
    {0x77, 13, 1216}, {0x52, 13, 1280}, {0x53, 13, 1344}, {0x54, 13, 1408}, {0x55, 13, 1472}, {0x5A, 13, 1536},
    {0x5B, 13, 1600}, {0x64, 13, 1664}, {0x65, 13, 1728},
};

// The extended make-up codes both colours share, 1792-2560.
constexpr Code kExtendedMakeUp[13] = {
    {0x08, 11, 1792}, {0x0C, 11, 1856}, {0x0D, 11, 1920}, {0x12, 12, 1984}, {0x13, 12, 2048},
    {0x14, 12, 2112}, {0x15, 12, 2176}, {0x16, 12, 2240}, {0x17, 12, 2304}, {0x1C, 12, 2368},
    {0x1D, 12, 2432}, {0x1E, 12, 2496}, {0x1F, 12, 2560},
};

constexpr Code kEol = {0x001, 12, 0};  // 000000000001

// The mode codes of two-dimensional coding.
// (kExtension is 0: the entries of the lookup table no code reaches read as it.)
enum Mode : YUInt8 { kExtension, kPass, kHorizontal, kVertical };
struct ModeCode {
  YUInt8 bits, length;
  Mode mode;
  YInt8 offset;  // a1 - b1 of a vertical mode
};
constexpr ModeCode kModeCodes[] = {
    {0x1, 1, kVertical, 0},  {0x3, 3, kVertical, 1},  {0x03, 6, kVertical, 2},  {0x03, 7, kVertical, 3},
    {0x2, 3, kVertical, -1}, {0x02, 6, kVertical, -2}, {0x02, 7, kVertical, -3}, {0x1, 4, kPass, 0},
    {0x1, 3, kHorizontal, 0}, {0x1, 7, kExtension, 0},
};

// ---- Lookup tables ----------------------------------------------------------------------------

enum State : YUInt8 { kInvalid, kTerminating, kMakeUp, kEolCode };

struct Lookup {
  State state;
  YUInt8 length;
  YUInt16 run;
};

template <int kBits, YSizeType kTerminatingCount, YSizeType kMakeUpCount>
constexpr std::array<Lookup, (1u << kBits)> BuildRunLookup(const Code (&terminating)[kTerminatingCount],
                                                           const Code (&makeUp)[kMakeUpCount]) {
  std::array<Lookup, (1u << kBits)> table{};
  auto fill = [&](const Code& code, State state) {
    const YUInt32 first = static_cast<YUInt32>(code.bits) << (kBits - code.length);
    const YUInt32 count = 1u << (kBits - code.length);
    for (YUInt32 i = 0; i < count; ++i) table[first + i] = {state, code.length, code.run};
  };
  for (const Code& code : terminating) fill(code, kTerminating);
  for (const Code& code : makeUp) fill(code, kMakeUp);
  for (const Code& code : kExtendedMakeUp) fill(code, kMakeUp);
  fill(kEol, kEolCode);
  return table;
}

constexpr auto kWhiteLookup = BuildRunLookup<12>(kWhiteTerminating, kWhiteMakeUp);   // 12-bit
constexpr auto kBlackLookup = BuildRunLookup<13>(kBlackTerminating, kBlackMakeUp);   // 13-bit

struct ModeLookup {
  YUInt8 valid, length;
  Mode mode;
  YInt8 offset;
};

constexpr std::array<ModeLookup, 128> BuildModeLookup() {
  std::array<ModeLookup, 128> table{};
  for (const ModeCode& code : kModeCodes) {
    const YUInt32 first = static_cast<YUInt32>(code.bits) << (7 - code.length);
    for (YUInt32 i = 0; i < (1u << (7 - code.length)); ++i) table[first + i] = {1, code.length, code.mode, code.offset};
  }
  return table;
}

constexpr auto kModeLookup = BuildModeLookup();  // 7-bit

// ---- Bit reader -------------------------------------------------------------------------------

// The coded bits, most significant first, through a 64-bit window that
// holds the next bits left-aligned (zero past the end of the data).
class BitReader {
 public:
  BitReader(const YUInt8* p, YSizeType size) : p_(p), size_(size), totalBits_(static_cast<YUInt64>(size) * 8) {
    Refill();
  }
  YUInt64 Remaining() const { return totalBits_ - position_; }
  // The next n bits (1 to 25).
  YUInt32 Peek(int n) const { return static_cast<YUInt32>(window_ >> (64 - n)); }
  // Passes over a code of n bits (1 to 25) the caller knows the data holds;
  // the window always holds at least 32 bits when a code is read.
  void SkipCode(int n) {
    position_ += static_cast<YUInt64>(n);
    window_ <<= n;
    windowBits_ -= n;
    if (windowBits_ < 32) Refill();
  }
  void Skip(YUInt64 n) {
    if (n > Remaining()) n = Remaining();
    position_ += n;
    if (n < static_cast<YUInt64>(windowBits_)) {
      window_ <<= n;
      windowBits_ -= static_cast<int>(n);
    } else {
      // Past what the window holds: restart it at the new position.
      window_ = 0;
      windowBits_ = 0;
      next_ = static_cast<YSizeType>(position_ >> 3);
      const int partial = static_cast<int>(position_ & 7);
      if (next_ < size_ && partial != 0) {
        window_ = static_cast<YUInt64>(static_cast<YUInt8>(p_[next_] << partial)) << 56;
        windowBits_ = 8 - partial;
        ++next_;
      }
    }
    if (windowBits_ < 32) Refill();
  }

 private:
  void Refill() {
    if (windowBits_ <= 56 && size_ >= 8 && next_ <= size_ - 8) {
      // Eight bytes read at once, of which the whole bytes the window has
      // room for are taken.
      const int take = (64 - windowBits_) >> 3;
      // (Written out, compilers make one load and a byte swap of it.)
      const YUInt8* p = p_ + next_;
      const YUInt64 bytes = static_cast<YUInt64>(p[0]) << 56 | static_cast<YUInt64>(p[1]) << 48 |
                            static_cast<YUInt64>(p[2]) << 40 | static_cast<YUInt64>(p[3]) << 32 |
                            static_cast<YUInt64>(p[4]) << 24 | static_cast<YUInt64>(p[5]) << 16 |
                            static_cast<YUInt64>(p[6]) << 8 | static_cast<YUInt64>(p[7]);
      window_ |= (bytes >> (64 - 8 * take)) << (64 - 8 * take - windowBits_);
      windowBits_ += 8 * take;
      next_ += static_cast<YSizeType>(take);
      return;
    }
    while (windowBits_ <= 56) {
      const YUInt64 byte = next_ < size_ ? p_[next_] : 0u;
      ++next_;
      window_ |= byte << (56 - windowBits_);
      windowBits_ += 8;
    }
  }
  const YUInt8* p_;
  YSizeType size_;
  YUInt64 totalBits_;
  YUInt64 position_ = 0;
  YUInt64 window_ = 0;
  int windowBits_ = 0;
  YSizeType next_ = 0;  // the next byte to enter the window
};

enum class Step { kOk, kEol, kInvalid, kExhausted };

// One run of a colour: make-up codes and a terminating code.
[[gnu::always_inline]] inline Step DecodeRun(BitReader* pBits, bool black, YInt64* pRun) {
  YInt64 run = 0;
  for (;;) {
    if (pBits->Remaining() == 0) return Step::kExhausted;
    const Lookup entry = black ? kBlackLookup[pBits->Peek(13)] : kWhiteLookup[pBits->Peek(12)];
    if (entry.state == kInvalid) return Step::kInvalid;
    if (entry.length > pBits->Remaining()) return Step::kExhausted;
    pBits->SkipCode(entry.length);
    if (entry.state == kEolCode) return Step::kEol;
    run += entry.run;
    if (entry.state == kTerminating) {
      *pRun = run;
      return Step::kOk;
    }
  }
}

[[gnu::always_inline]] inline Step DecodeMode(BitReader* pBits, ModeLookup* pMode) {
  // (Past the end of the data the bits read 0: the EOL check below finds
  // the data exhausted.)
  const YUInt32 bits = pBits->Peek(7);
  if (bits == 0) {
    if (pBits->Remaining() < 12) return Step::kExhausted;
    if (pBits->Peek(12) != kEol.bits) return Step::kInvalid;
    pBits->SkipCode(12);
    return Step::kEol;
  }
  const ModeLookup entry = kModeLookup.data()[bits];
  if (entry.mode == kExtension) return Step::kInvalid;  // no uncompressed mode, or no code
  if (entry.length > pBits->Remaining()) return Step::kExhausted;
  pBits->SkipCode(entry.length);
  *pMode = entry;
  return Step::kOk;
}

// Skips to just past the next EOL: eleven 0 bits, any further 0 bits (fill),
// and the terminating 1.  The zeros are counted 16 bits at a time.
bool SkipToEol(BitReader* pBits) {
  YUInt64 zeros = 0;
  for (;;) {
    const YUInt64 remaining = pBits->Remaining();
    if (remaining == 0) return false;
    const YUInt32 word = pBits->Peek(16);
    const int leading = word == 0 ? 16 : std::countl_zero(word) - 16;
    if (static_cast<YUInt64>(leading) >= remaining) return false;
    if (leading == 16) {
      zeros += 16;
      pBits->Skip(16);
      continue;
    }
    zeros += static_cast<YUInt64>(leading);
    pBits->Skip(static_cast<YUInt64>(leading) + 1);  // the zeros and the 1 after them
    if (zeros >= 11) return true;
    zeros = 0;
  }
}

// Whether the bits from the reader's position to the end are all zero (or
// none are left).
bool RestIsZero(BitReader bits) {
  while (bits.Remaining() > 0) {
    if (bits.Peek(16) != 0) return false;  // the window is zero past the end
    bits.Skip(16);
  }
  return true;
}

// ---- Run lists --------------------------------------------------------------------------------

// The runs of a row, and where each ends (the sum of the runs up to it, as
// stored): the changing elements the next row is coded against.  Both have
// room past capacity for the fix-up's two runs, changes for three sentinels
// after those.
struct RunList {
  YInt32* runs;
  YInt64* changes;
  YInt64 count;
  YInt64 capacity;
  YInt64 sum = 0;  // of the runs as stored
  bool Push(YInt64 run) {
    if (count >= capacity) return false;
    Append(static_cast<YInt32>(run));
    return true;
  }
  void Append(YInt32 run) {
    runs[count] = run;
    sum += run;
    changes[count++] = sum;
  }
};

// Makes the runs add up to exactly width.
void FixUp(RunList* pList, YInt64 width) {
  while (pList->sum > width && pList->count > 0) pList->sum -= pList->runs[--pList->count];
  if (pList->count == 0) {
    pList->sum = 0;
    pList->Append(static_cast<YInt32>(width));
    return;
  }
  if (pList->sum < width) {
    if (pList->count % 2 == 1) pList->Append(0);  // ends on white: a black run of 0 first
    pList->Append(static_cast<YInt32>(width - pList->sum));
  }
}

enum class Coding { kOneDimensional, kTwoDimensional, kGroup4 };

// The changing elements of a reference row: the end of each run, a run of
// 0 included (two changes at one place, as other decoders take them), then
// sentinels at the width.
const YInt64* ChangingElements(const RunList& reference, YInt64 width) {
  for (int k = 0; k < 3; ++k) reference.changes[reference.count + k] = width;
  return reference.changes;
}

Step DecodeRow1D(BitReader* pBits, YInt64 width, RunList* pRow) {
  YInt64 sum = 0;
  bool black = false;
  while (sum < width) {
    YInt64 run = 0;
    const Step step = DecodeRun(pBits, black, &run);
    if (step != Step::kOk) return step;
    if (!pRow->Push(run)) return Step::kInvalid;
    sum += run;
    if (black && pRow->count >= 2 && pRow->runs[pRow->count - 1] == 0 && pRow->runs[pRow->count - 2] == 0) {
      pRow->count -= 2;  // a white run of 0 and a black run of 0 say nothing
    }
    black = !black;
  }
  return Step::kOk;
}

// pChanges: the reference row's changing elements and its three sentinels.
[[gnu::always_inline]] inline Step DecodeRow2DWith(BitReader* pBits, YInt64 width, const YInt64* pChanges,
                                                   RunList* pRow) {
  YInt64 a0 = -1, runStart = 0, index = 0;
  bool black = false;
  while (a0 < width) {
    ModeLookup mode{};
    const Step step = DecodeMode(pBits, &mode);
    if (step != Step::kOk) return step;
    // b1: the first changing element right of a0 of the colour opposite to
    // a0's (ends of white runs, at even indices, start black pixels).
    YInt64 i = index > 0 ? index - 1 : 0;
    // Odd when a0 is black.  (A branch, mostly taken alike row after row:
    // the same as arithmetic parity it put the search after a longer chain.)
    if ((i % 2 == 0) == black) ++i;
    // The sentinels stop it (a0 < width): i never passes the second one.
    while (pChanges[i] <= a0) i += 2;
    index = i;
    const YInt64 b1 = pChanges[i];
    const YInt64 b2 = pChanges[i + 1];
    const YInt64 start = a0 < 0 ? 0 : a0;
    if (mode.mode == kPass) {
      a0 = b2;
    } else if (mode.mode == kHorizontal) {
      YInt64 r1 = 0, r2 = 0;
      Step runStep = DecodeRun(pBits, black, &r1);
      if (runStep == Step::kOk) runStep = DecodeRun(pBits, !black, &r2);
      if (runStep != Step::kOk) return runStep;
      if (!pRow->Push(start + r1 - runStart) || !pRow->Push(r2)) return Step::kInvalid;
      runStart = start + r1 + r2;
      a0 = runStart;
    } else {
      const YInt64 a1 = b1 + mode.offset;
      // (runStart is never past start: a0 is at or past the last run's end.)
      if (a1 < start) return Step::kInvalid;
      if (!pRow->Push(a1 - runStart)) return Step::kInvalid;
      runStart = a1;
      a0 = a1;
      black = !black;
    }
  }
  if (a0 > runStart && !pRow->Push(a0 - runStart)) return Step::kInvalid;
  return Step::kOk;
}

// The row on a copy of the bit reader that nothing else sees, so that the
// compiler keeps it in registers.
Step DecodeRow2D(BitReader* pBits, YInt64 width, const YInt64* pChanges, RunList* pRow) {
  BitReader bits = *pBits;
  const Step step = DecodeRow2DWith(&bits, width, pChanges, pRow);
  *pBits = bits;
  return step;
}

// Clears the bits from `from` to `to` of a row.
void ClearBits(YUInt8* pRow, YUInt64 from, YUInt64 to) {
  for (; from < to && (from & 7) != 0; ++from) pRow[from >> 3] = static_cast<YUInt8>(pRow[from >> 3] & ~(0x80u >> (from & 7)));
  const YUInt64 bytes = (to - from) / 8;
  if (bytes > 0) std::memset(pRow + (from >> 3), 0, static_cast<YSizeType>(bytes));
  for (from += 8 * bytes; from < to; ++from) pRow[from >> 3] = static_cast<YUInt8>(pRow[from >> 3] & ~(0x80u >> (from & 7)));
}

// With pSeen, every row reached gets all its bits up to width (white where
// its runs end before it), and pSeen->reached counts those rows;
// pSeen->finished counts the rows decoded before the data ran out inside a
// row (or a Group 4 end-of-facsimile-block ended it): the row during which it
// ran out is reached, not finished.  pSeen->decoded counts the rows whose
// codes reached the width, pSeen->firstInvalid is the row in which the
// first invalid code was met (the row count when none was).
YResult DecodeRows(const YUInt8* pSrc, YSizeType srcSize, YUInt32 width, YSizeType rowStride, YUInt8* pDst,
                   YSizeType dstSize, Coding coding, ymedia::FaxRowsSeen* pSeen = nullptr) {
  const YSizeType rows = rowStride != 0 ? dstSize / rowStride : 0;
  if (pSeen != nullptr) *pSeen = {0, 0, 0, rows};
  if (srcSize != 0) Y_CHECK_ARG_NULL_AS(pSrc, pSrcBuffer);
  Y_CHECK_ARG_NULL_AS(pDst, pDstBuffer);
  if (width == 0 || rowStride == 0) return Y_OK;
  if (rowStride < (static_cast<YUInt64>(width) + 7) / 8) {
    return ycore::ReportInvalidArgument(u"rowStride is less than the row's bytes", u"rowStride");
  }
  // Every run but the two of the fix-up takes at least one bit of code, so a
  // list never needs more entries than the source has bits.
  YUInt64 capacity = 2 * static_cast<YUInt64>(width) + 67;
  const YUInt64 byBits = static_cast<YUInt64>(srcSize) * 8 + 67;
  if (byBits < capacity) capacity = byBits;
  ycore::Block block;
  // Two run lists: their changes, then their runs.
  const YUInt64 changesSize = capacity + 5, runsSize = capacity + 2;
  Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(2 * changesSize * sizeof(YInt64) + 2 * runsSize * sizeof(YInt32)),
                          block.out()));
  YInt64* pChanges = block.as<YInt64>();
  YInt32* pRuns = reinterpret_cast<YInt32*>(pChanges + 2 * changesSize);
  RunList reference{pRuns, pChanges, 0, static_cast<YInt64>(capacity)};
  RunList current{pRuns + runsSize, pChanges + changesSize, 0, static_cast<YInt64>(capacity)};
  reference.Append(static_cast<YInt32>(width));
  BitReader bits(pSrc, srcSize);
  bool eolMet = false;  // the previous row ended by meeting an EOL
  for (YSizeType row = 0; row < rows; ++row) {
    current.count = 0;
    current.sum = 0;
    Step step = Step::kOk;
    bool twoDimensional = coding == Coding::kGroup4;
    // Group 3 data that has no EOL left before a row, with coded bits
    // passed over in the search, ends there between rows: the rows after it
    // read white, finished (one-dimensional data written without EOLs meets
    // this after rows decoded wrong, with no sign of data cut short).  Data
    // that ends in the zeros of an EOL (or of its fill), or right before
    // one, was cut short.
    bool noEolLeft = false;
    if (coding != Coding::kGroup4) {
      const BitReader search = bits;
      if (!eolMet && !SkipToEol(&bits)) {
        step = Step::kExhausted;
        noEolLeft = !RestIsZero(search);
      }
      eolMet = false;
      if (step == Step::kOk && coding == Coding::kTwoDimensional) {
        if (bits.Remaining() == 0) {
          step = Step::kExhausted;
        } else {
          twoDimensional = bits.Peek(1) == 0;
          bits.Skip(1);
        }
      }
    }
    if (step == Step::kOk) {
      if (twoDimensional) {
        step = DecodeRow2D(&bits, width, ChangingElements(reference, width), &current);
      } else {
        step = DecodeRow1D(&bits, width, &current);
      }
    }
    if (step == Step::kEol) eolMet = true;
    if (pSeen != nullptr) {
      if (step == Step::kOk) ++pSeen->decoded;
      if (step == Step::kInvalid && pSeen->firstInvalid == rows) pSeen->firstInvalid = row;
    }
    FixUp(&current, width);
    YUInt8* pRow = pDst + row * rowStride;
    YUInt64 end = ymedia::YCcittFillRuns(pRow, current.runs, current.runs + current.count, width);
    // An end-of-facsimile-block ends Group 4 data as its end does.
    const bool ends = step == Step::kEol && coding == Coding::kGroup4;
    if (step == Step::kExhausted) {
      // The loop no longer advances: the passes left write white here.
      if (row + 1 < rows) {
        const YInt32 white = static_cast<YInt32>(width);
        end = ymedia::YCcittFillRuns(pRow, &white, &white + 1, width);
      }
    }
    if (pSeen != nullptr) {
      if (end < width) ClearBits(pRow, end, width);
      pSeen->reached = row + 1;
    }
    if (noEolLeft && pSeen != nullptr) pSeen->finished = rows;
    if (ends || step == Step::kExhausted) break;
    if (pSeen != nullptr) pSeen->finished = row + 1;
    std::swap(reference, current);
  }
  return Y_OK;
}

}  // namespace

namespace ymedia {

YUInt64 YCcittFillRuns(YUInt8* pRow, const YInt32* runs, const YInt32* runsEnd, YUInt32 width) noexcept {
  // The bits are put together 64 at a time, left to right, the first pixel
  // the most significant bit: acc holds the black bits of the eight bytes x
  // is in, from their first bit up to x.  Those bytes are stored once x
  // leaves them, the bytes a run covers whole are stored as they are passed,
  // and at the end the whole bytes before x are stored and the byte x is in
  // keeps its bits from x on.  No byte past the one x ends in is touched.
  const auto store = [pRow](YUInt64 word, YUInt64 bits) {
    YUInt8 bytes[8];
    for (int k = 0; k < 8; ++k) bytes[k] = static_cast<YUInt8>(bits >> (56 - 8 * k));
    std::memcpy(pRow + word * 8, bytes, 8);
  };
  constexpr YUInt64 kAll = ~YUInt64{0};
  YUInt64 x = 0, acc = 0;
  // The end of the run at p: a negative run is of 0, a run past the width
  // is cut there.
  const auto runEnd = [width, &x](const YInt32* p) {
    const YUInt64 end = x + static_cast<YUInt64>(*p < 0 ? 0 : *p);
    return end > width ? static_cast<YUInt64>(width) : end;
  };
  // The runs in pairs, white then black; a list of odd length ends on a
  // white run (its final black run is of 0).
  const YInt32* p = runs;
  while (p < runsEnd && x < width) {
    YUInt64 end = runEnd(p++);
    YUInt64 word = x >> 6, endWord = end >> 6;
    if (word != endWord) {
      store(word, acc);
      for (YUInt64 w = word + 1; w < endWord; ++w) std::memset(pRow + w * 8, 0, 8);
      acc = 0;
    }
    x = end;
    if (p == runsEnd || x >= width) break;
    end = runEnd(p++);
    word = x >> 6;
    endWord = end >> 6;
    if (word == endWord) {
      acc |= (kAll >> (x & 63)) & ~(kAll >> (end & 63));
    } else {
      store(word, acc | kAll >> (x & 63));
      for (YUInt64 w = word + 1; w < endWord; ++w) std::memset(pRow + w * 8, 0xFF, 8);
      acc = ~(kAll >> (end & 63));
    }
    x = end;
  }
  const YUInt64 word = x >> 6, wholeBytes = (x >> 3) - word * 8;
  YUInt64 k = 0;
  if (wholeBytes >= 4) {  // the first four as one store
    YUInt8 bytes[4];
    for (int b = 0; b < 4; ++b) bytes[b] = static_cast<YUInt8>(acc >> (56 - 8 * b));
    std::memcpy(pRow + word * 8, bytes, 4);
    k = 4;
  }
  for (; k < wholeBytes; ++k) pRow[word * 8 + k] = static_cast<YUInt8>(acc >> (56 - 8 * k));
  if ((x & 7) != 0) {
    const YUInt32 written = ~(0xFFu >> (x & 7)) & 0xFFu;
    const YUInt32 bits = static_cast<YUInt32>(acc >> (56 - 8 * wholeBytes)) & written;
    pRow[x >> 3] = static_cast<YUInt8>((pRow[x >> 3] & ~written) | bits);
  }
  return x;
}

YResult YCcittDecodeRows1D(const YUInt8* pSrc, YSizeType srcSize, YUInt32 width, YSizeType rowStride, YUInt8* pDst,
                           YSizeType dstSize) noexcept {
  return DecodeRows(pSrc, srcSize, width, rowStride, pDst, dstSize, Coding::kOneDimensional);
}

YResult YCcittDecodeRows2D(const YUInt8* pSrc, YSizeType srcSize, YUInt32 width, YSizeType rowStride, YUInt8* pDst,
                           YSizeType dstSize) noexcept {
  return DecodeRows(pSrc, srcSize, width, rowStride, pDst, dstSize, Coding::kTwoDimensional);
}

YResult YCcittDecodeFaxRows(bool group4, YUInt32 options, const YUInt8* pSrc, YSizeType srcSize, YUInt32 width,
                            YSizeType rowStride, YUInt8* pDst, YSizeType dstSize, FaxRowsSeen* pSeen) noexcept {
  *pSeen = {0, 0, 0, 0};
  if (group4 ? options != 0 : (options & ~0x5u) != 0)
    return ycore::ReportInvalidArgument(u"Unsupported options", nullptr);
  const Coding coding = group4 ? Coding::kGroup4
                        : (options & 0x1u) != 0 ? Coding::kTwoDimensional
                                                : Coding::kOneDimensional;
  return DecodeRows(pSrc, srcSize, width, rowStride, pDst, dstSize, coding, pSeen);
}

}  // namespace ymedia

extern "C" YResult YCcittDecodeGroup3(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                      HYObject hDstBuffer) noexcept {
  if (hSrcBuffer != nullptr) Y_CHECK_KIND(hSrcBuffer, YBuffer);
  if (hDstBuffer != nullptr) Y_CHECK_KIND(hDstBuffer, YBuffer);
  if ((options & ~0x5u) != 0) return ycore::ReportInvalidArgument(u"Unsupported options", nullptr);
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  return (options & 0x1u) != 0 ? ymedia::YCcittDecodeRows2D(pSrc, srcSize, width, rowStride, pDst, dstSize)
                               : ymedia::YCcittDecodeRows1D(pSrc, srcSize, width, rowStride, pDst, dstSize);
}

extern "C" YResult YCcittDecodeGroup4(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                      HYObject hDstBuffer) noexcept {
  if (hSrcBuffer != nullptr) Y_CHECK_KIND(hSrcBuffer, YBuffer);
  if (hDstBuffer != nullptr) Y_CHECK_KIND(hDstBuffer, YBuffer);
  if (options != 0) return ycore::ReportInvalidArgument(u"Unsupported options", nullptr);
  YUInt8 *pSrc = nullptr, *pDst = nullptr;
  YSizeType srcSize = 0, dstSize = 0;
  Y_CHECK(ymedia::CodecBuffers(hSrcBuffer, hDstBuffer, &pSrc, &srcSize, &pDst, &dstSize));
  return DecodeRows(pSrc, srcSize, width, rowStride, pDst, dstSize, Coding::kGroup4);
}

// ---- Encoders ---------------------------------------------------------------------------------

namespace {

constexpr YSizeType kOutputSize = 2048;

// Bits most significant first into a buffer that goes to the stream when full.
struct YCcittBitWriter {
  YUInt8 buffer[kOutputSize];
  YSizeType fill = 0;
  YUInt32 byte = 0;      // the byte being built
  int bitsFree = 8;      // its bits still free
  HYStream hStream = nullptr;
  YResult result = Y_OK;  // the first write failure

  void StoreByte() {
    if (fill == kOutputSize) {
      if (Y_SUCCEEDED(result)) result = YStreamWrite(hStream, buffer, fill);
      fill = 0;
    }
    buffer[fill++] = static_cast<YUInt8>(byte);
    byte = 0;
    bitsFree = 8;
  }
  void Put(YUInt32 bits, int length) {
    while (length > 0) {
      const int take = length < bitsFree ? length : bitsFree;
      const YUInt32 part = (bits >> (length - take)) & ((1u << take) - 1);
      byte |= part << (bitsFree - take);
      bitsFree -= take;
      length -= take;
      if (bitsFree == 0) StoreByte();
    }
  }
  // Stores the byte being built whatever its fill, and writes the buffer.
  YResult Flush() {
    StoreByte();
    if (Y_SUCCEEDED(result) && fill != 0) result = YStreamWrite(hStream, buffer, fill);
    fill = 0;
    return result;
  }
};

void YCcittPutSpan(YCcittBitWriter* pWriter, YInt64 run, const Code* terminating, const Code* makeUp) {
  while (run > 2623) {
    pWriter->Put(kExtendedMakeUp[12].bits, kExtendedMakeUp[12].length);
    run -= 2560;
  }
  if (run >= 64) {
    const YInt64 index = run / 64 - 1;  // 0 for 64
    const Code& code = index < 27 ? makeUp[index] : kExtendedMakeUp[index - 27];
    pWriter->Put(code.bits, code.length);
    run -= code.run;
  }
  pWriter->Put(terminating[run].bits, terminating[run].length);
}

// An EOL; with options bit 2 it ends on a byte boundary, with bit 0 its tag
// bit follows (1: the next row is one-dimensional).
void YCcittPutEol(YCcittBitWriter* pWriter, YUInt32 options, bool nextIsOneDimensional) {
  if ((options & 0x4u) != 0) {
    while (pWriter->bitsFree != 4) pWriter->Put(0, 1);
  }
  pWriter->Put(kEol.bits, kEol.length);
  if ((options & 0x1u) != 0) pWriter->Put(nextIsOneDimensional ? 1u : 0u, 1);
}

bool Bit(const YUInt8* pRow, YInt64 x) { return ((pRow[x >> 3] >> (7 - (x & 7))) & 1) != 0; }

YInt64 YCcittFindSpan(const YUInt8* pRow, YInt64 start, YInt64 end, bool one) {
  YInt64 x = start;
  while (x < end && (x & 7) != 0 && Bit(pRow, x) == one) ++x;
  if (x < end && (x & 7) == 0) {
    const YUInt8 whole = one ? 0xFF : 0x00;
    while (x + 8 <= end && pRow[x >> 3] == whole) x += 8;
  }
  while (x < end && Bit(pRow, x) == one) ++x;
  return x - start;
}

YInt64 YCcittFindZeroSpan(const YUInt8* pRow, YInt64 start, YInt64 end) { return YCcittFindSpan(pRow, start, end, false); }
YInt64 YCcittFindOneSpan(const YUInt8* pRow, YInt64 start, YInt64 end) { return YCcittFindSpan(pRow, start, end, true); }

YInt64 NextChange(const YUInt8* pRow, YInt64 x, bool black, YInt64 width) {
  return x + (black ? YCcittFindOneSpan(pRow, x, width) : YCcittFindZeroSpan(pRow, x, width));
}

void YCcittEncodeRow1D(YCcittBitWriter* pWriter, const YUInt8* pRow, YInt64 width) {
  YInt64 x = 0;
  bool black = false;
  while (x < width) {
    const YInt64 run = black ? YCcittFindOneSpan(pRow, x, width) : YCcittFindZeroSpan(pRow, x, width);
    YCcittPutSpan(pWriter, run, black ? kBlackTerminating : kWhiteTerminating, black ? kBlackMakeUp : kWhiteMakeUp);
    x += run;
    black = !black;
  }
}

void YCcittEncodeRow2D(YCcittBitWriter* pWriter, const YUInt8* pRow, const YUInt8* pReference, YInt64 width) {
  YInt64 a0 = -1;
  bool black = false;
  while (a0 < width) {
    const YInt64 start = a0 < 0 ? 0 : a0;
    const YInt64 a1 = NextChange(pRow, start, black, width);
    // b1 on the reference row: the first changing element right of a0 whose
    // colour is opposite to a0's; b2 the change after it.
    const YInt64 x = a0 < 0 ? 0 : a0 + 1;
    YInt64 b1 = width;
    if (x < width) {
      const bool previous = x == 0 ? false : Bit(pReference, x - 1);
      b1 = NextChange(pReference, x, previous, width);
      if (previous != black && b1 < width) b1 = NextChange(pReference, b1, !previous, width);
    }
    const YInt64 b2 = b1 < width ? NextChange(pReference, b1, !black, width) : width;
    if (b2 < a1) {
      pWriter->Put(0x1, 4);  // pass
      a0 = b2;
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      const YInt64 n = a1 - b1;
      static constexpr YUInt8 kBits[7] = {0x02, 0x02, 0x2, 0x1, 0x3, 0x03, 0x03};
      static constexpr YUInt8 kLengths[7] = {7, 6, 3, 1, 3, 6, 7};
      pWriter->Put(kBits[n + 3], kLengths[n + 3]);
      a0 = a1;
      black = !black;
    } else {
      const YInt64 a2 = NextChange(pRow, a1, !black, width);
      pWriter->Put(0x1, 3);  // horizontal
      YCcittPutSpan(pWriter, a1 - start, black ? kBlackTerminating : kWhiteTerminating,
                    black ? kBlackMakeUp : kWhiteMakeUp);
      YCcittPutSpan(pWriter, a2 - a1, black ? kWhiteTerminating : kBlackTerminating,
                    black ? kWhiteMakeUp : kBlackMakeUp);
      a0 = a2;
    }
  }
}

YResult Encode(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options, HYStream hOutputStream,
               bool group4) {
  YUInt8* pSrc = nullptr;
  YSizeType srcSize = 0;
  Y_CHECK(ymedia::CodecBufferBytes(hSrcBuffer, &pSrc, &srcSize));
  if (rowStride == 0 || rowStride < (static_cast<YUInt64>(width) + 7) / 8) {
    return ycore::ReportInvalidArgument(u"rowStride is less than the row's bytes", u"rowStride");
  }
  ycore::Block block;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YCcittBitWriter) + rowStride, block.out()));
  YCcittBitWriter* pWriter = new (block.get()) YCcittBitWriter();
  pWriter->hStream = hOutputStream;
  YUInt8* pReference = block.as<YUInt8>() + sizeof(YCcittBitWriter);  // white before the first row
  const YSizeType rows = srcSize / rowStride;
  const bool twoDimensional = (options & 0x1u) != 0;
  for (YSizeType row = 0; row < rows; ++row) {
    const YUInt8* pRow = pSrc + row * rowStride;
    if (group4) {
      YCcittEncodeRow2D(pWriter, pRow, pReference, width);
      std::memcpy(pReference, pRow, rowStride);
      continue;
    }
    const bool oneDimensional = !twoDimensional || row < 2;
    YCcittPutEol(pWriter, options, oneDimensional);
    if (oneDimensional) {
      YCcittEncodeRow1D(pWriter, pRow, width);
    } else {
      YCcittEncodeRow2D(pWriter, pRow, pReference, width);
    }
    if (twoDimensional) std::memcpy(pReference, pRow, rowStride);
  }
  if (group4) {
    pWriter->Put(kEol.bits, kEol.length);  // end of facsimile block
    pWriter->Put(kEol.bits, kEol.length);
  } else {
    for (int i = 0; i < 6; ++i) YCcittPutEol(pWriter, options & 0x1u, true);  // return to control
  }
  const YResult result = pWriter->Flush();
  pWriter->~YCcittBitWriter();
  return result;
}

}  // namespace

extern "C" YResult YCcittEncodeGroup3(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                      HYStream hOutputStream) noexcept {
  if (hSrcBuffer != nullptr) Y_CHECK_KIND(hSrcBuffer, YBuffer);
  if ((options & ~0x5u) != 0) return ycore::ReportInvalidArgument(u"Unsupported options", nullptr);
  Y_CHECK_ARG_KIND(hOutputStream, YStream);
  return Encode(hSrcBuffer, width, rowStride, options, hOutputStream, false);
}

extern "C" YResult YCcittEncodeGroup4(HYObject hSrcBuffer, YUInt32 width, YSizeType rowStride, YUInt32 options,
                                      HYStream hOutputStream) noexcept {
  if (hSrcBuffer != nullptr) Y_CHECK_KIND(hSrcBuffer, YBuffer);
  if (options != 0) return ycore::ReportInvalidArgument(u"Unsupported options", nullptr);
  Y_CHECK_ARG_KIND(hOutputStream, YStream);
  return Encode(hSrcBuffer, width, rowStride, options, hOutputStream, true);
}
