// The block-orientation codec of the stored records: literal, repeat,
// delta-pair and skip codes over a grid of orientations (0..119 on a circle
// of 120 steps, 255 undefined), row by row.
#include "biometrics/records/records_internal.h"

#include <cstring>

namespace {

// A value of 120 or more means there is no reference. Encoder and decoder both return to it at
// each row start and after a skip, so the encoder's next defined cell there is a literal.
constexpr YInt32 kStartReference = 126;

// One correction is enough because callers add only -8..7 to a value below 120: 119 + 7 = 126
// becomes 6, and 3 - 8 = -5 becomes 115.
YInt32 Wrap120(YInt32 value) {
  if (value < 0) return value + 120;
  if (value >= 120) return value - 120;
  return value;
}

// A difference of two orientations reduced into -60..59.
YInt32 Delta120(YInt32 value, YInt32 previous) {
  // The shorter way round the circle is taken: from 118 to 2 the plain difference is -116, which
  // becomes 4.
  YInt32 d = (value - previous) % 120;
  if (d < -60) d += 120;
  if (d >= 60) d -= 120;
  return d;
}

}  // namespace

YResult YFRecordDecodeBlockOrientations(const YUInt8* pData, YSizeType dataLength, YInt32 boWidth, YInt32 boHeight,
                                        YUInt8* pGrid, YUInt16* pConsumed) noexcept {
  if (pGrid != nullptr && boWidth > 0 && boHeight > 0) {
    // Cells start as undefined, so the skip codes and an early end only move the position and
    // write nothing.
    std::memset(pGrid, 255, static_cast<YSizeType>(boWidth) * static_cast<YSizeType>(boHeight));
  }
  ycore::ByteCursor cursor(pData, dataLength);
  YInt32 r = 0, c = 0, v = kStartReference;
  // This does no bounds check. Each branch that writes several cells must first test that they fit
  // in the row.
  auto cell = [&](YInt32 value) {
    if (pGrid != nullptr) pGrid[r * boWidth + c] = static_cast<YUInt8>(value);
    ++c;
  };
  while (r < boHeight) {
    YUInt8 lead = 0;
    Y_CHECK(cursor.ReadUInt8(&lead));
    // The low five bits hold the count less one, giving 1 to 32.
    YInt32 n = (lead & 0x1F) + 1;
    if (lead < 0x80) {
      // 0x7E stands for an undefined cell and is stored as 255, while v keeps 0x7E and so is no
      // orientation to count from.
      cell(lead == 0x7E ? 255 : lead);
      v = lead;
    } else if (lead < 0xA0) {
      if (c + n > boWidth) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
      for (YInt32 i = 0; i < n; ++i) cell(v);
    } else if (lead < 0xC0) {
      Y_CHECK(cursor.CheckAvailable(static_cast<YUInt64>(n), 1));
      if (c + 2 * n > boWidth) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
      for (YInt32 i = 0; i < n; ++i) {
        YUInt8 pair = 0;
        Y_CHECK(cursor.ReadUInt8(&pair));
        // The high nibble comes first, and each nibble holds its difference plus 8. From 118, the
        // byte 0xC7 gives 122, wrapped to 2, and then 1.
        v = Wrap120(v + (pair >> 4) - 8);
        cell(v);
        v = Wrap120(v + (pair & 0xF) - 8);
        cell(v);
      }
    } else if (lead == 0xC0) {
      c = boWidth;
    } else if (lead < 0xE0) {
      if (c + n > boWidth) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
      c += n;
      v = kStartReference;
    } else if (lead == 0xE0) {
      break;
    } else {
      // The shared row step below adds one more: 0xE2 in row 3 sets r to 5 and then 6, leaving
      // rows 4 and 5 undefined.
      r += lead & 0x1F;
      c = boWidth;
    }
    if (c >= boWidth) {
      c = 0;
      ++r;
      v = kStartReference;
    }
  }
  if (pConsumed != nullptr) *pConsumed = static_cast<YUInt16>(cursor.Position());
  return Y_OK;
}

// Encodes values that are all below 120 and returns the bytes written, never more than count,
// since each code chosen is no longer than the literals it replaces.
YInt32 YFRecordEncodeBlockOrientationRun(YInt32 reference, YInt32 count, const YUInt8* pValues, YUInt8* pOut) noexcept {
  YInt32 written = 0;
  YInt32 v = reference;
  for (YInt32 i = 0; i < count;) {
    if (v >= 120) {
      v = pValues[i++];
      pOut[written++] = static_cast<YUInt8>(v);
      continue;
    }
    YInt32 equal = 0;
    while (i + equal < count && pValues[i + equal] == v) ++equal;
    if (equal >= 2) {
      YInt32 n = equal < 32 ? equal : 32;
      pOut[written++] = static_cast<YUInt8>(0x80 | (n - 1));
      i += n;
      continue;
    }
    YInt32 usable = 0;
    for (YInt32 previous = v; i + usable < count; ++usable) {
      YInt32 d = Delta120(pValues[i + usable], previous);
      if (d < -8 || d > 7) break;
      previous = pValues[i + usable];
    }
    YInt32 pairs = usable / 2 < 32 ? usable / 2 : 32;
    // A single pair costs two bytes, as two literals do. Two pairs take three bytes for four
    // values.
    if (pairs >= 2) {
      pOut[written++] = static_cast<YUInt8>(0xA0 | (pairs - 1));
      YInt32 previous = v;
      for (YInt32 p = 0; p < pairs; ++p) {
        YInt32 d1 = Delta120(pValues[i], previous);
        YInt32 d2 = Delta120(pValues[i + 1], pValues[i]);
        previous = pValues[i + 1];
        pOut[written++] = static_cast<YUInt8>((d1 + 8) * 16 + (d2 + 8));
        i += 2;
      }
      v = previous;
    } else {
      v = pValues[i++];
      pOut[written++] = static_cast<YUInt8>(v);
    }
  }
  return written;
}

void YFRecordEncodeBlockOrientations(YInt32 boWidth, YInt32 boHeight, const YUInt8* pGrid, YUInt8* pOut,
                                     YUInt16* pSize) noexcept {
  YInt32 size = 0;
  pOut[size++] = static_cast<YUInt8>(boWidth - 1);
  pOut[size++] = static_cast<YUInt8>(boHeight - 1);
  auto rowHasDefined = [&](YInt32 row) {
    for (YInt32 x = 0; x < boWidth; ++x) {
      if (pGrid[row * boWidth + x] != 255) return true;
    }
    return false;
  };
  for (YInt32 r = 0; r < boHeight; ++r) {
    const YUInt8* row = pGrid + r * boWidth;
    YInt32 c = 0, v = kStartReference;
    while (c < boWidth) {
      YInt32 first = c;
      while (first < boWidth && row[first] == 255) ++first;
      if (first == boWidth) {
        YInt32 next = r + 1;
        while (next < boHeight && !rowHasDefined(next)) ++next;
        if (next == boHeight) {
          pOut[size++] = 0xE0;
          if (pSize != nullptr) *pSize = static_cast<YUInt16>(size);
          return;
        }
        // Here 0xC0 ends just this row. Otherwise k empty rows are skipped as well, at most 31 per
        // code, and the loop's own increment then lands on the row after them.
        if (next == r + 1) {
          pOut[size++] = 0xC0;
        } else {
          YInt32 k = next - r - 1 < 31 ? next - r - 1 : 31;
          pOut[size++] = static_cast<YUInt8>(0xE0 | k);
          r += k;
        }
        break;
      }
      // A single undefined cell goes out as literal 0x7E further down, since a skip code with k =
      // 0 would be 0xC0, the end of the row.
      if (first - c >= 2) {
        YInt32 k = first - c - 1 < 31 ? first - c - 1 : 31;
        pOut[size++] = static_cast<YUInt8>(0xC0 | k);
        c += k + 1;
        v = kStartReference;
        continue;
      }
      YInt32 run = 0;
      while (c + run < boWidth && row[c + run] < 120) ++run;
      if (run == 0) {
        YUInt8 literal = row[c] == 255 ? 0x7E : 0x7F;
        pOut[size++] = literal;
        v = literal;
        ++c;
        continue;
      }
      size += YFRecordEncodeBlockOrientationRun(v, run, row + c, pOut + size);
      c += run;
      v = row[c - 1];
    }
  }
  if (pSize != nullptr) *pSize = static_cast<YUInt16>(size);
}
