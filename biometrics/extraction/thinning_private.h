// What the thinning's scalar file (thinning.cpp) shares with its vector
// files: the SSE2 packing of a byte row into the bit-sliced form's plane,
// the rows of a bit-sliced sub-iteration and of the corner smoothing's
// search, and their AVX2 forms.  Private to the library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

// The eight neighbours of 64 pixels (or of 64 pixels in each lane of a
// vector), clockwise from N: bit i of a word is set where pixel i's
// neighbour is black.
template <typename V>
struct YFExtractNeighbourWords {
  V n, ne, e, se, s, sw, w, nw;
};
// The table on 64 codes at once: bit i of the result is the table's entry
// for the code made of bit i of each neighbour's word.
YUInt64 YFExtractThinDeletable(const YFExtractNeighbourWords<YUInt64>& q) noexcept;

// Packs the first pixels of a row of w pixels into its bit plane (bit i of
// words[1 + k] is pixel 64 k + i, set when the pixel is 0) sixteen pixels a
// step and returns how many it packed: every pixel when w >= 16 (the last
// word's bits from the row's last sixteen pixels), else the whole words
// only (none); the caller packs the rest a pixel at a time.  Defined where
// SSE2 is compiled in.
YInt32 YFExtractPackRowSse2(const YUInt8* row, YInt32 w, YUInt64* words) noexcept;

// One bit-sliced sub-iteration over the rows 1 .. h - 2 of a plane of h rows
// of stride words (a row's count words from index 1): centre and above, two
// rows of stride words, receive the rows at and above the pixels as they
// were; inside marks the pixels that may change, mark the rows passed over
// (1), which the sub-iteration sets or clears as its rule says; the deleted
// pixels leave the plane.
struct YFExtractThinPass {
  YInt32 count, stride, h;
  YUInt64* plane;
  YUInt64* copies[2];
  const YUInt64* inside;
  YUInt8* mark;
};
// The sub-iteration four words at a time (AVX2, run only where the
// processor has it), *pRemoved receiving nonzero where it deleted a pixel
// (defined where AVX2 is compiled in).
bool YFExtractThinPassAvx2(bool turned, const YFExtractThinPass& p, YUInt64* pRemoved) noexcept;

// A row's pixels that thinning deleted, written once it has ended: bit i of
// word k is pixel 64 (k - 1) + i, deleted where it is set in before and not
// in after; those pixels of out (w pixels) turn 255, the others keep their
// value.
struct YFExtractThinWhitenRow {
  YInt32 w;
  const YUInt64* before;
  const YUInt64* after;
  YUInt8* out;
};
// The row's whole words, 64 pixels a step (AVX2): returns how many words it
// wrote (w / 64; defined where AVX2 is compiled in); the caller writes the
// rest.
YInt32 YFExtractThinWhitenRowAvx2(const YFExtractThinWhitenRow& r) noexcept;

// One row of the bit-sliced corner smoothing's search: the packed rows
// above, at and below the pixels (count words from index 1, zero words
// before and after them, as many as a step reads), the masks of the pixels
// that may change (inside), of those whose cases may reach left (notFirst:
// all but x = 1) and right (notLast: all but x = w - 2), and whether the
// cases may reach up and down; receives per word the pixels to whiten
// (candidates) and where their selected corner lies (left: dx = -1, upward:
// dy = -1), words 1 .. count (the arrays have room for a step past count).
struct YFExtractCornerRow {
  YInt32 count;
  const YUInt64* above;
  const YUInt64* row;
  const YUInt64* below;
  const YUInt64* inside;
  const YUInt64* notFirst;
  const YUInt64* notLast;
  bool up, down;
  YUInt64* candidates;
  YUInt64* left;
  YUInt64* upward;
};
// The row four words at a time (AVX2; defined where AVX2 is compiled in).
void YFExtractCornerRowAvx2(const YFExtractCornerRow& r) noexcept;
