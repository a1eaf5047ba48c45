// The bad-area mask: a pixel whose (2r + 1)² window holds no majority of
// coherent pixels is flagged 0x80 in the orientation image unless a singular
// point is near; the record's quality is the mean coherence of the good
// pixels.  The window counts are running sums over coherence flags: one
// body over the vector window sums and the row kernels of the stage's form
// (their SSE2 forms in bad_area_sse2.cpp), the 64-bit running sums for
// windows whose counts pass 31 bits.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether a singular point of the record lies less than d rows from row y:
// only then can a pixel of the row be near one (squared distance below d²).
template <typename Element>
bool AnyInRows(const YList& list, YInt64 y, YInt64 d) noexcept {
  const Element* items = static_cast<const Element*>(list.items);
  for (YInt32 i = 0; i < list.count; i++) {
    const YInt64 dy = items[i].Y - y;
    if (dy * dy < d * d) return true;
  }
  return false;
}

// The mask's rule: the window's radius r, the coherence a good pixel is
// above (t), the distance d from a singular point within which a pixel
// keeps its orientation, and half the full window's count.
struct BadAreaRule {
  YInt32 r;
  YUInt8 t;
  YInt32 d;
  YInt64 half;
};

// The mask over the 32-bit window sums, for windows whose every count fits
// 31 bits, every row through the row kernels; in a row that a singular
// point may reach, the pixels near one keep their orientation.
YResult MarkOverWindowSums(const YFExtractPlane<YUInt8>& orientationPlane, YUInt8* const* coherence, HYFRecord hRecord,
                           const BadAreaRule& rule, YInt64* pSum, YInt64* pGood) noexcept {
  const YInt32 w = orientationPlane.w, h = orientationPlane.h;
  YUInt8** const orientation = orientationPlane.rows;
  const YInt32 r = rule.r, d = rule.d;
  const YUInt8 t = rule.t;
  const YInt64 half = rule.half;
  const YFExtractBadAreaKernels kernels = YFExtractBadAreaKernelsFor(YFExtractChooseKernelForm());
  YFExtractWindowSums32 window;
  Y_CHECK(window.Allocate(w, h, r));
  // The coherence flags of the rows in the window, made as they enter (a row
  // more than the window, as a row leaves in the step another enters).
  YFExtractRing<YUInt8> flags;
  Y_CHECK(flags.Allocate(w, std::min<YInt64>(2 * static_cast<YInt64>(std::max(r, 0)) + 2, h)));
  YInt32 made = -1;
  auto flagsOf = [&](YInt32 q) -> const YUInt8* {
    while (made < q) {
      made++;
      YFExtractCoherenceFlagsRowWith(kernels, w, coherence[made], t, flags.Row(made));
    }
    return flags.Row(q);
  };
  const YInt32 halfLimit = static_cast<YInt32>(std::min<YInt64>(half, 0x7FFFFFFF));
  // A row's orientations before the kernels flag them and its pixels near a
  // singular point.
  YFExtractBlock<YUInt8> before, near;
  Y_CHECK(before.Allocate(w));
  Y_CHECK(near.Allocate(w));
  const YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  window.Begin(flagsOf);
  for (YInt32 y = 0; y < h; y++) {
    window.Compute(y);
    const YUInt8* c = coherence[y];
    const bool nearRows = AnyInRows<YFCore>(pRecord->cores, y, d) || AnyInRows<YFDelta>(pRecord->deltas, y, d) ||
                          AnyInRows<YFDoubleCore>(pRecord->doubleCores, y, d);
    if (!nearRows) {
      YFExtractBadAreaRowWith(kernels, {w, window.Ends(), window.Starts(), halfLimit, c, orientation[y]}, pSum, pGood);
    } else {
      // Every bad pixel flagged, then the pixels near a singular point given
      // back their orientation as it was: those the scalar rule leaves.
      YUInt8* o = orientation[y];
      std::memcpy(before.get(), o, static_cast<YSizeType>(w));
      YFExtractBadAreaRowWith(kernels, {w, window.Ends(), window.Starts(), halfLimit, c, o}, pSum, pGood);
      YFExtractNearSingularPointRow(hRecord, y, w, d, near.get());
      const YUInt8* n = near.get();
      const YUInt8* b = before.get();
      for (YInt32 x = 0; x < w; x++) o[x] = n[x] != 0 ? b[x] : o[x];
    }
    window.Advance(y, flagsOf);
  }
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractMarkBadAreas(const YFExtractPlane<YUInt8>& orientationPlane,
                              const YFExtractPlane<const YUInt8>& coherencePlane, HYFRecord hRecord, const Params& p,
                              YUInt8* pQuality) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pQuality);
  const YInt32 w = orientationPlane.w, h = orientationPlane.h;
  YUInt8** const orientation = orientationPlane.rows;
  YUInt8* const* const coherence = coherencePlane.rows;
  const YInt32 r = p.BadAreaWindow, d = p.BadAreaSPDistance;
  const YUInt8 t = p.BadAreaMinCoherence;
  const YInt64 radius = std::max(r, 0);
  // The majority threshold always counts the full window: its side is below
  // 2^32, so its square fits 64 unsigned bits and half of it 63.
  const YUInt64 side = static_cast<YUInt64>(2 * radius + 1);
  const YInt64 half = static_cast<YInt64>(side * side / 2);
  YInt64 sum = 0, good = 0;
  if (w > 0 && h > 0 && YFExtractWindowSums32::Fits(w, h, r, 1)) {
    Y_CHECK(MarkOverWindowSums(orientationPlane, coherence, hRecord, BadAreaRule{r, t, d, half}, &sum, &good));
  } else if (w > 0 && h > 0) {
    // Counts past 31 bits: the 64-bit running sums.
    YFExtractWindowRows window;
    Y_CHECK(window.Allocate(w, h, r));
    // The coherence flags of the rows in the window, made as they enter.
    YFExtractRing<YUInt8> flags;
    Y_CHECK(flags.Allocate(w, std::min<YInt64>(2 * radius + 1, h)));
    YInt32 made = -1;
    auto flagsOf = [&](YInt32 q) -> const YUInt8* {
      while (made < q) {
        made++;
        YUInt8* f = flags.Row(made);
        const YUInt8* c = coherence[made];
        for (YInt32 x = 0; x < w; x++) f[x] = c[x] > t ? 1 : 0;
      }
      return flags.Row(q);
    };
    window.Begin(flagsOf);
    for (YInt32 y = 0; y < h; y++) {
      window.Compute(y);
      for (YInt32 x = 0; x < w; x++) {
        if (window.Sum(x) > half) {
          sum += coherence[y][x];
          good++;
          continue;
        }
        YBoolean near = Y_FALSE;
        Y_CHECK(YFExtractIsNearSingularPoint(hRecord, x, y, d, &near));
        if (!near) orientation[y][x] |= 0x80;
      }
      window.Advance(y, flagsOf);
    }
  }
  *pQuality = static_cast<YUInt8>(good == 0 ? 0 : sum / good);
  return Y_OK;
}

template YResult YFExtractMarkBadAreas(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&, HYFRecord,
                                       const YFExtractParams&, YUInt8*) noexcept;
template YResult YFExtractMarkBadAreas(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&, HYFRecord,
                                       const YFExtractLightParams&, YUInt8*) noexcept;

YResult YFExtractMarkBadAreas(YInt32 w, YInt32 h, YUInt8** orientation, YUInt8* const* coherence, HYFRecord hRecord,
                              YInt32 r, YUInt8 t, YInt32 d, YUInt8* pQuality) noexcept {
  // The stage reads only the bad-area fields of the block.
  YFExtractParams p{};
  p.BadAreaWindow = r;
  p.BadAreaMinCoherence = t;
  p.BadAreaSPDistance = d;
  return YFExtractMarkBadAreas(YFExtractPlane<YUInt8>{w, h, orientation}, YFExtractPlane<const YUInt8>{w, h, coherence},
                               hRecord, p, pQuality);
}
