// The bad-area mask: a pixel whose (2r + 1)² window holds no majority of
// coherent pixels is flagged 0x80 in the orientation image unless a singular
// point is near; the record's quality is the mean coherence of the good
// pixels.  The window counts are running sums over coherence flags; the
// scalar form, its SSE2 form in bad_area_sse2.cpp.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>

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
  if constexpr (kYFExtractSse2Built) {
    const YFExtractKernelForm form = YFExtractChooseKernelForm();
    if (form != YFExtractKernelForm::kScalar && w > 0 && h > 0 && YFExtractWindowSums32::Fits(w, h, r, 1)) {
      return YFExtractMarkBadAreasSse2({w, h, orientation, coherence, r, t, d}, hRecord, pQuality,
                                       YFExtractWideRowsFor(form));
    }
  }
  if (w > 0 && h > 0) {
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
