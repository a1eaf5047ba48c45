// Ridge counts between neighbouring minutiae: the blocking mask, the walks
// that erase a ridge inside a pair's box, the count of ridges crossed by the
// straight line between two minutiae, and the pass over a set that chooses
// the neighbours and writes each slot's count.  Counting works on a mask
// image; the skeleton is only read.
#include "biometrics/extraction/line_walk_kernel.h"
#include "biometrics/extraction/skeleton_private.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

inline bool StrictlyInside(const YFExtractBox& box, YInt32 x, YInt32 y) noexcept {
  return x > box.x0 && x < box.x1 && y > box.y0 && y < box.y1;
}

inline bool InBox(const YFExtractBox& box, YInt32 x, YInt32 y) noexcept {
  return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
}

// The (2r + 1)² square around (x, y), clipped to the image.
inline YFExtractBox Square(YInt32 w, YInt32 h, YInt32 x, YInt32 y, YInt32 r) noexcept {
  return {std::max(x - r, 0), std::max(y - r, 0), std::min(x + r, w - 1), std::min(y + r, h - 1)};
}

void CopySquare(YUInt8** mask, YUInt8* const* skeleton, const YFExtractBox& s) noexcept {
  for (YInt32 y = s.y0; y <= s.y1; y++) {
    for (YInt32 x = s.x0; x <= s.x1; x++) mask[y][x] = skeleton[y][x];
  }
}

void FillSquare(YUInt8** mask, const YFExtractBox& s, YUInt8 value) noexcept {
  for (YInt32 y = s.y0; y <= s.y1; y++) {
    for (YInt32 x = s.x0; x <= s.x1; x++) mask[y][x] = value;
  }
}

// The walks that erase a minutia's own ridges: one from an ending, three
// from a bifurcation.
inline YFExtractRidgeWalks MinutiaWalks(YInt32 x, YInt32 y, YFMinutiaType type) noexcept {
  return {x, y, type == yfmtBifurcation ? 3 : 1, kYFExtractRidgeWalkSteps};
}

// The walk's own neighbour index of column x of row: the eight neighbours
// in the order NW, N, NE, W, E, SW, S, SE as the bytes of a word (NW, N and
// SW, S read two at a time), bit j set when byte j is black (zero).  It
// names the same neighbourhood as the neighbour code, in another bit order.
inline YInt32 WalkIndex(const YUInt8* above, const YUInt8* row, const YUInt8* below, YInt32 x) noexcept {
  YUInt64 v;
  if constexpr (std::endian::native == std::endian::little) {
    YUInt16 a, b;
    std::memcpy(&a, above + x - 1, sizeof a);
    std::memcpy(&b, below + x - 1, sizeof b);
    v = static_cast<YUInt64>(a) | static_cast<YUInt64>(above[x + 1]) << 16 | static_cast<YUInt64>(row[x - 1]) << 24 |
        static_cast<YUInt64>(row[x + 1]) << 32 | static_cast<YUInt64>(b) << 40 |
        static_cast<YUInt64>(below[x + 1]) << 56;
  } else {
    v = static_cast<YUInt64>(above[x - 1]) | static_cast<YUInt64>(above[x]) << 8 |
        static_cast<YUInt64>(above[x + 1]) << 16 | static_cast<YUInt64>(row[x - 1]) << 24 |
        static_cast<YUInt64>(row[x + 1]) << 32 | static_cast<YUInt64>(below[x - 1]) << 40 |
        static_cast<YUInt64>(below[x]) << 48 | static_cast<YUInt64>(below[x + 1]) << 56;
  }
  const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
  const YUInt64 zero = ~(((v & low) + low) | v | low);
  return static_cast<YInt32>(((zero >> 7) * 0x0102040810204080ULL) >> 56);
}

// What a walk reads from its neighbour index: the crossing number and the
// offset to the first black neighbour in the walk's order (none for an
// index without black neighbours).
struct WalkTable {
  YUInt8 crossings[256] = {};
  YInt8 dx[256] = {};
  YInt8 dy[256] = {};
  constexpr WalkTable() {
    // The clockwise neighbour (bit of the neighbour code) of each bit of the
    // index: NW, N, NE, W, E, SW, S, SE.
    constexpr YInt32 kClockwise[8] = {7, 0, 1, 6, 2, 5, 4, 3};
    for (YInt32 index = 0; index < 256; index++) {
      YInt32 code = 0;
      for (YInt32 j = 0; j < 8; j++) code |= ((index >> j) & 1) << kClockwise[j];
      crossings[index] = kYFExtractNeighbourCodes.crossings[code];
      const YInt32 k = kYFExtractNeighbourCodes.step[code];
      if (k < 0) continue;
      dx[index] = static_cast<YInt8>(kYFExtractNeighbourOffsets[k][0]);
      dy[index] = static_cast<YInt8>(kYFExtractNeighbourOffsets[k][1]);
    }
  }
};
constexpr WalkTable kWalk;

// Appends a walk's points to the lists with their count and room in
// locals, growing the lists as they fill; the lists' count is written back
// before each growth and when the recorder goes.
class WalkRecorder {
 public:
  explicit WalkRecorder(YFExtractWalkLists* pLists) noexcept : lists_(pLists) { Load(); }
  ~WalkRecorder() { lists_->count = count_; }
  WalkRecorder(const WalkRecorder&) = delete;
  WalkRecorder& operator=(const WalkRecorder&) = delete;
  YResult Add(YInt32 x, YInt32 y) noexcept {
    if (count_ >= capacity_) Y_CHECK(Grow());
    Put(x, y);
    return Y_OK;
  }
  YInt32 Count() const noexcept { return count_; }
  // The points that fit before the lists must grow, and the growth itself.
  YInt32 Room() const noexcept { return capacity_ - count_; }
  YResult Grow() noexcept {
    lists_->count = count_;
    Y_CHECK(lists_->Grow());
    Load();
    return Y_OK;
  }
  // Appends a point where Room() says there is room.
  void Put(YInt32 x, YInt32 y) noexcept {
    rows_[count_] = y;
    columns_[count_] = x;
    count_++;
  }
  // Where the next points go, and the count of those written there (at
  // most Room()).
  YInt32* NextRows() const noexcept { return rows_ + count_; }
  YInt32* NextColumns() const noexcept { return columns_ + count_; }
  void Advance(YInt32 n) noexcept { count_ += n; }

 private:
  void Load() noexcept {
    rows_ = lists_->rows();
    columns_ = lists_->columns();
    count_ = lists_->count;
    capacity_ = lists_->capacity;
  }
  YFExtractWalkLists* lists_;
  YInt32* rows_ = nullptr;
  YInt32* columns_ = nullptr;
  YInt32 count_ = 0;
  YInt32 capacity_ = 0;
};

// Makes every recorded pixel black again and empties the lists.
void RestoreWalks(YUInt8** mask, YFExtractWalkLists* pLists) noexcept {
  YFExtractRestorePoints(mask, pLists->rows(), pLists->columns(), pLists->count);
  pLists->count = 0;
}

}  // namespace

void YFExtractBuildRidgeCountMask(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                  YUInt8** mask, YInt32 window) noexcept {
  for (YInt32 y = 0; y < h; y++) std::fill(mask[y], mask[y] + w, static_cast<YUInt8>(255));
  for (YInt32 y = 1; y <= h - 2; y++) {
    for (YInt32 x = 1; x <= w - 2; x++) {
      bool ridge = skeleton[y][x] == 0;
      YInt32 c = ridge ? kYFExtractNeighbourCodes.crossings[YFExtractNeighbourCode(skeleton, y, x)] : -1;
      if ((orientation[y][x] & 0x80) != 0 || c == 1 || c >= 3) {
        FillSquare(mask, Square(w, h, x, y, window), kYFExtractMaskBlocked);
      } else if (ridge && mask[y][x] != kYFExtractMaskBlocked) {
        mask[y][x] = 0;
      }
    }
  }
}

YInt32 YFExtractWalkLineRunScalar(YFExtractLineRun* pRun) noexcept {
  return WalkLineRun(pRun, [](const YUInt8* pixel, std::ptrdiff_t stride) {
    return WalkIndex(pixel - stride, pixel, pixel + stride, 0);
  });
}

namespace {

// The walk's run along a plain line in each form.
struct LineRunKernels {
  YInt32 (*lineRun)(YFExtractLineRun* pRun) noexcept;
};

constexpr YFExtractKernelRow<LineRunKernels> kLineRunRows[] = {
    {YFExtractKernelForm::kScalar, {YFExtractWalkLineRunScalar}},
    YFE_KERNEL_ROW_SSE2({YFExtractWalkLineRunSse2})};

// A mask whose rows lie in one block at one stride (a stage's work image:
// its rows, then its row array): a walk then reaches a pixel's neighbours
// from the pixel's own address, and a step moves that address by the offset
// of its neighbour index, without reading a row pointer on the way from one
// step to the next.
class FlatMask {
 public:
  // False (and the walks read the row pointers) where the rows do not lie so.
  bool Take(YUInt8* const* rows, YInt32 w, YInt32 h) noexcept {
    if (h < 3 || w < 3) return false;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(rows[0]);
    const std::uintptr_t stride = reinterpret_cast<std::uintptr_t>(rows[1]) - first;
    if (stride < static_cast<std::uintptr_t>(w) || stride > static_cast<std::uintptr_t>(0x7FFFFFFF)) return false;
    if (reinterpret_cast<std::uintptr_t>(rows) != first + stride * static_cast<std::uintptr_t>(h)) return false;
    for (YInt32 y = 2; y < h; y++) {
      if (reinterpret_cast<std::uintptr_t>(rows[y]) != first + stride * static_cast<std::uintptr_t>(y)) return false;
    }
    stride_ = static_cast<std::ptrdiff_t>(stride);
    for (YInt32 index = 0; index < 256; index++) offsets_[index] = kWalk.dy[index] * stride_ + kWalk.dx[index];
    lineRun = YFExtractChooseKernelForm(kLineRunRows).lineRun;
    return true;
  }
  std::ptrdiff_t Stride() const noexcept { return stride_; }
  const std::ptrdiff_t* Offsets() const noexcept { return offsets_; }
  // The run along a plain line, of the chosen form.
  YInt32 (*lineRun)(YFExtractLineRun* pRun) noexcept = YFExtractWalkLineRunScalar;

 private:
  std::ptrdiff_t stride_ = 0;
  std::ptrdiff_t offsets_[256] = {};
};

// The walks from a point inside the box and the image; ends, where given,
// receives the lists' count after each walk; pFlat, where given, says how
// the mask's rows lie.
YResult WalkRidge(YUInt8** const mask, const YFExtractBox& box, const YFExtractRidgeWalks& start,
                  YFExtractWalkLists* pLists, YInt32* ends, const FlatMask* pFlat) noexcept {
  const YInt32 x = start.x, y = start.y, walks = start.walks, maxSteps = start.maxSteps;
  // The box and the lists in locals: the walk's byte stores could otherwise
  // change them, as far as the compiler knows, and each step would read them
  // again.
  const YFExtractBox b = box;
  WalkRecorder out(pLists);
  for (YInt32 i = 0; i < walks; i++) {
    const YInt32 n = walks - i;
    // The first walk from a bifurcation whitens the point's four orthogonal
    // neighbours after its first step and gives back all but the one it took
    // after its second step (or when it ends before).
    const bool guard = walks == 3 && i == 0;
    YUInt8 saved[4] = {0, 0, 0, 0};
    bool guarded = false;
    YInt32 takenX = -1, takenY = -1;
    auto release = [&]() {
      if (!guarded) return;
      for (YInt32 k = 0; k < 4; k++) {
        YInt32 ox = x + kYFExtractNeighbourOffsets[2 * k][0], oy = y + kYFExtractNeighbourOffsets[2 * k][1];
        if (!(ox == takenX && oy == takenY)) mask[oy][ox] = saved[k];
      }
      guarded = false;
    };
    YInt32 cx = x, cy = y;
    YInt32 steps = 0;
    bool ended = false;
    // The first steps: a junction may be passed (up to the walk's
    // allowance) and the guard is set and released.  A junction may be
    // passed only in the first min(n, 3) steps, and the guard (where n is
    // 3) is released at the second: from there on, and from the first step
    // where n is 1, the walk goes on only where the crossing number is 1,
    // as along a plain line.
    const YInt32 head = n >= 2 ? std::min(n, 3) : 0;
    while (steps < maxSteps && steps < head) {
      if (!StrictlyInside(b, cx, cy)) {
        ended = true;
        if (mask[cy][cx] != 0) break;
        mask[cy][cx] = 255;
        Y_CHECK(out.Add(cx, cy));
        break;
      }
      YUInt8* const* const around = mask + cy;
      const YUInt8* const above = around[-1];
      YUInt8* const row = around[0];
      const YUInt8* const below = around[1];
      row[cx] = 255;
      Y_CHECK(out.Add(cx, cy));
      const YInt32 index = WalkIndex(above, row, below, cx);
      YInt32 c = kWalk.crossings[index];
      if (!(c == 1 || (c > 1 && c <= n && steps < n))) {
        ended = true;
        break;
      }
      // c >= 1: there is a black neighbour to move to.
      cx += kWalk.dx[index];
      cy += kWalk.dy[index];
      steps++;
      if (steps == 2) {
        release();
      } else if (steps == 1 && guard && StrictlyInside(b, x, y)) {
        for (YInt32 k = 0; k < 4; k++) {
          YUInt8& pixel = mask[y + kYFExtractNeighbourOffsets[2 * k][1]][x + kYFExtractNeighbourOffsets[2 * k][0]];
          saved[k] = pixel;
          pixel = 255;
        }
        guarded = true;
        takenX = cx;
        takenY = cy;
      }
    }
    // From the fourth step on the walk follows a plain line: it goes on only
    // where the crossing number is 1.  A step moves at most one pixel, so
    // from a point d pixels inside the box the next d steps stay strictly
    // inside it: they are taken in a run without the box's test, as many as
    // the lists and the walk's allowance leave room for.
    while (!ended && steps < maxSteps) {
      if (!StrictlyInside(b, cx, cy)) {
        if (mask[cy][cx] != 0) break;
        mask[cy][cx] = 255;
        Y_CHECK(out.Add(cx, cy));
        break;
      }
      if (out.Room() == 0) Y_CHECK(out.Grow());
      if (pFlat != nullptr) {
        // As far as the box, the allowance and the lists' room go.
        YFExtractLineRun line = {mask[cy] + cx, pFlat->Stride(), pFlat->Offsets(), kWalk.crossings,
                                 kWalk.dx,      kWalk.dy,        b,               cx,
                                 cy,            std::min(maxSteps - steps, out.Room()), out.NextRows(),
                                 out.NextColumns(), false};
        const YInt32 taken = pFlat->lineRun(&line);
        cx = line.x;
        cy = line.y;
        out.Advance(line.ended ? taken + 1 : taken);
        if (line.ended) break;
        steps += taken;
        continue;
      }
      const YInt32 run = std::min({cx - b.x0, b.x1 - cx, cy - b.y0, b.y1 - cy, maxSteps - steps, out.Room()});
      bool lineEnds = false;
      YInt32 k = 0;
      for (; k < run; k++) {
        YUInt8* const* const around = mask + cy;
        const YUInt8* const above = around[-1];
        YUInt8* const row = around[0];
        const YUInt8* const below = around[1];
        row[cx] = 255;
        out.Put(cx, cy);
        const YInt32 index = WalkIndex(above, row, below, cx);
        if (kWalk.crossings[index] != 1) {
          lineEnds = true;
          break;
        }
        cx += kWalk.dx[index];
        cy += kWalk.dy[index];
      }
      if (lineEnds) break;
      steps += k;
    }
    release();
    if (ends != nullptr) ends[i] = out.Count();
  }
  return Y_OK;
}

// The box of a pair: both positions, widened by the edge margin (at least 0)
// and clipped to the image.
inline YFExtractBox PairBox(YInt32 w, YInt32 h, const YFExtractMinutiaPair& pair, YInt32 edge) noexcept {
  return {std::max(std::min(pair.x1, pair.x2) - edge, 0), std::max(std::min(pair.y1, pair.y2) - edge, 0),
          std::min(std::max(pair.x1, pair.x2) + edge, w - 1), std::min(std::max(pair.y1, pair.y2) + edge, h - 1)};
}

// Whether a pair gets walks at all: two positions, both inside the image.
inline bool PairIsWalked(YInt32 w, YInt32 h, const YFExtractMinutiaPair& pair) noexcept {
  if (pair.x1 == pair.x2 && pair.y1 == pair.y2) return false;
  return pair.x1 >= 0 && pair.x1 < w && pair.y1 >= 0 && pair.y1 < h && pair.x2 >= 0 && pair.x2 < w &&
         pair.y2 >= 0 && pair.y2 < h;
}

// The walks that erase each minutia's own ridges, taken once per set on the
// mask every pair starts from, inside the union of the boxes of the pairs
// the minutia is in; a pair then takes each walk up to where it first
// leaves its own box instead of walking again.
//
// That is the pair's walk exactly when the pair starts from the same mask
// and the walk reads only pixels the cached one read with the same values.
// The mask every pair starts from is the same for the whole set where the
// pairs give back exactly what they erase: without blocked squares (pwa),
// with every minutia on a ridge pixel and two pixels or more inside its
// boxes (its start and the neighbour a bifurcation's guard leaves white are
// then recorded, and restored to black, by every walk).  Inside its box a
// walk reads only the box's pixels, so a walk that leaves the box is the
// cached one cut there as long as the walks after it (a bifurcation's) see
// the box as the cached ones did: the part of the cached walk after it left
// the box must not come back into it.  The second minutia of a pair walks
// after the first: its cached walks hold where none of the ridge pixels they
// read was erased by the first's.
class OwnWalkCache;

// What the walks of the pairs share: the mask they erase, the unwalked
// skeleton, the lists a pair's walks fill, the mask's flat form (NULL:
// none) and the own walks' cache (NULL: each pair takes its walks).
struct PairWalking {
  YFExtractPlane<YUInt8> mask;
  YUInt8* const* skeleton;
  YFExtractWalkLists* pLists;
  const FlatMask* pFlat;
  const OwnWalkCache* pCache;
};

// The cached points a pair's replays whitened: per walk replayed, its
// points in the cache's lists from begin to end (up to two minutiae of
// three walks).  They are made black again with the points the pair's
// walks recorded, without going through the lists.
struct ReplayedWalks {
  YInt32 count = 0;
  YInt32 begin[6], end[6];
};

// The own ridges of one minutia of a pair: its index, the box around what
// the pair's first minutia erased (pFirst, NULL for the first), where that
// box goes (pSpan, for the first; NULL for the second) and where a replay
// of the cached walks notes what it whitened.
struct OwnErasure {
  YInt32 index;
  const YFExtractBox* pFirst;
  YFExtractBox* pSpan;
  ReplayedWalks* pReplayed;
};

class OwnWalkCache {
 public:
  OwnWalkCache() = default;
  OwnWalkCache(const OwnWalkCache&) = delete;
  OwnWalkCache& operator=(const OwnWalkCache&) = delete;

  // Takes the walks of the n minutiae m for the pairs of the neighbour
  // entries over the walking's mask (and its flat form), the mask left as
  // it was; false where the mask or a minutia does not allow it, or where
  // the lists cannot be had (the pairs then take their walks).
  template <typename NeighbourOf, typename SlotCount>
  bool Build(const PairWalking& walking, const YFMinutia* m, YInt32 n, YInt32 edge, const NeighbourOf& neighbourOf,
             const SlotCount& slotCount) noexcept {
    YUInt8** const mask = walking.mask.rows;
    const YInt32 w = walking.mask.w, h = walking.mask.h;
    const FlatMask* const pFlat = walking.pFlat;
    if (edge < kInside || n <= 0) return false;
    if (Y_FAILED(YMemoryAllocateArray(sizeof(OwnWalks), n, walks_.out()))) return false;
    OwnWalks* own = walks_.as<OwnWalks>();
    for (YInt32 i = 0; i < n; i++) own[i].walks = 0;
    for (YInt32 i = 0; i < n; i++) {
      for (YInt32 s = 0; s < slotCount(i); s++) {
        const YInt32 u = neighbourOf(i, s);
        if (u < 0) continue;
        const YFExtractMinutiaPair pair = {m[i].X, m[i].Y, m[i].Type, m[u].X, m[u].Y, m[u].Type};
        if (!PairIsWalked(w, h, pair)) continue;
        const YFExtractBox box = PairBox(w, h, pair, edge);
        Join(&own[i], box, pair.type1);
        Join(&own[u], box, pair.type2);
      }
    }
    for (YInt32 i = 0; i < n; i++) {
      if (own[i].walks == 0) continue;
      const YInt32 x = m[i].X, y = m[i].Y;
      if (x < kInside || y < kInside || x >= w - kInside || y >= h - kInside || mask[y][x] != 0) return false;
    }
    for (YInt32 i = 0; i < n; i++) {
      OwnWalks& o = own[i];
      if (o.walks == 0) continue;
      o.first = points_.count;
      YResult result =
          WalkRidge(mask, o.reach, {m[i].X, m[i].Y, o.walks, kYFExtractRidgeWalkSteps}, &points_, o.ends, pFlat);
      YFExtractRestorePoints(mask, points_.rows() + o.first, points_.columns() + o.first, points_.count - o.first);
      if (Y_FAILED(result)) return false;
    }
    // The box around each walk's points.
    const YInt32* const rows = points_.rows();
    const YInt32* const columns = points_.columns();
    for (YInt32 i = 0; i < n; i++) {
      OwnWalks& o = own[i];
      for (YInt32 walk = 0, begin = o.first; walk < o.walks; begin = o.ends[walk], walk++) {
        YInt32 x0 = columns[begin], x1 = x0, y0 = rows[begin], y1 = y0;
        for (YInt32 k = begin + 1; k < o.ends[walk]; k++) {
          x0 = std::min(x0, columns[k]), x1 = std::max(x1, columns[k]);
          y0 = std::min(y0, rows[k]), y1 = std::max(y1, rows[k]);
        }
        o.spans[walk] = {x0, y0, x1, y1};
      }
    }
    return true;
  }

  // Erases minutia e.index's own ridges inside box b from the walking's
  // mask as its walks would, where the cached walks allow it (*pResult then
  // receives the outcome): the points are whitened and noted in
  // *e.pReplayed, for Restore, in place of the walking's lists.  e.pFirst,
  // for the pair's second minutia, is the box around what the first's walks
  // erased; *e.pSpan, for the first, receives that box.  False, with nothing
  // done, where the walks must be taken.
  bool Replay(const PairWalking& walking, const YFExtractBox& b, const OwnErasure& e, YResult* pResult) const noexcept {
    YUInt8** const mask = walking.mask.rows;
    YUInt8* const* const skeleton = walking.skeleton;
    const YInt32 i = e.index;
    const YFExtractBox* const pFirst = e.pFirst;
    YFExtractBox* const pSpan = e.pSpan;
    const OwnWalks& o = walks_.as<OwnWalks>()[i];
    const YInt32* const rows = points_.rows();
    const YInt32* const columns = points_.columns();
    YInt32 cut[3] = {};
    bool cutShort[3] = {};
    for (YInt32 walk = 0, begin = o.first; walk < o.walks; begin = o.ends[walk], walk++) {
      const YInt32 end = o.ends[walk];
      // A walk's point d pixels inside the box is followed by d - 1 more
      // strictly inside it, and one d pixels outside by d - 1 more outside.
      YInt32 k = begin;
      while (k < end) {
        const YInt32 x = columns[k], y = rows[k];
        const YInt32 d = std::min(std::min(x - b.x0, b.x1 - x), std::min(y - b.y0, b.y1 - y));
        if (d <= 0) break;
        k += d;
      }
      cutShort[walk] = k < end;
      k = k < end ? k + 1 : end;
      cut[walk] = k;
      if (walk + 1 == o.walks) break;
      while (k < end) {
        const YInt32 x = columns[k], y = rows[k];
        const YInt32 d = std::max(std::max(b.x0 - x, x - b.x1), std::max(b.y0 - y, y - b.y1));
        if (d <= 0) return false;
        k += d;
      }
    }
    // Around what the walks erase inside the box.
    YFExtractBox span = {b.x1, b.y1, b.x0, b.y0};
    for (YInt32 walk = 0; walk < o.walks; walk++) span = Join(span, o.spans[walk]);
    span = {std::max(span.x0, b.x0), std::max(span.y0, b.y0), std::min(span.x1, b.x1), std::min(span.y1, b.y1)};
    if (pSpan != nullptr) *pSpan = span;
    // The second minutia's walks read what they read on the unwalked mask
    // (the skeleton) where no neighbour of a point they leave from was
    // erased by the first's, which lie inside pFirst.
    if (pFirst != nullptr && span.x0 <= pFirst->x1 + 1 && pFirst->x0 <= span.x1 + 1 && span.y0 <= pFirst->y1 + 1 &&
        pFirst->y0 <= span.y1 + 1) {
      // A point whose neighbours all lie outside pFirst has none erased.
      const YFExtractBox near = {pFirst->x0 - 1, pFirst->y0 - 1, pFirst->x1 + 1, pFirst->y1 + 1};
      YUInt32 changed = 0;
      for (YInt32 walk = 0, begin = o.first; walk < o.walks; begin = o.ends[walk], walk++) {
        const YInt32 left = cut[walk] - (cutShort[walk] ? 1 : 0);
        for (YInt32 k = begin; k < left; k++) {
          const YInt32 x = columns[k], y = rows[k];
          if (x < near.x0 || x > near.x1 || y < near.y0 || y > near.y1) continue;
          changed |= NeighbourChange(mask, skeleton, x, y);
        }
      }
      if (changed != 0) return false;
    }
    *pResult = Y_OK;
    ReplayedWalks* const pReplayed = e.pReplayed;
    for (YInt32 walk = 0, begin = o.first; walk < o.walks; begin = o.ends[walk], walk++) {
      pReplayed->begin[pReplayed->count] = begin;
      pReplayed->end[pReplayed->count] = cut[walk];
      pReplayed->count++;
      for (YInt32 k = begin; k < cut[walk]; k++) mask[rows[k]][columns[k]] = 255;
    }
    return true;
  }

  // Makes the points the replays noted in r black again.
  void Restore(YUInt8** mask, const ReplayedWalks& r) const noexcept {
    for (YInt32 i = 0; i < r.count; i++) {
      YFExtractRestorePoints(mask, points_.rows() + r.begin[i], points_.columns() + r.begin[i], r.end[i] - r.begin[i]);
    }
  }

 private:
  // A minutia two pixels or more inside every box it is in (a pair's box
  // keeps its minutiae that far inside where the margin is as wide).
  static constexpr YInt32 kInside = 2;

  struct OwnWalks {
    YFExtractBox reach;     // the union of its pairs' boxes
    YInt32 walks;           // 1 or 3; 0 for a minutia in no pair
    YInt32 first;           // its walks' points in the point lists, from here
    YInt32 ends[3];         // to the end of each walk
    YFExtractBox spans[3];  // the box around each walk's points
  };

  // Nonzero where a neighbour of (x, y) differs between the mask and the
  // skeleton.
  static YUInt32 NeighbourChange(YUInt8* const* mask, YUInt8* const* skeleton, YInt32 x, YInt32 y) noexcept {
    YUInt32 changed = 0;
    for (YInt32 dy = -1; dy <= 1; dy++) {
      const YUInt8* const m = mask[y + dy] + x;
      const YUInt8* const s = skeleton[y + dy] + x;
      changed |= static_cast<YUInt32>(m[-1] ^ s[-1]) | static_cast<YUInt32>(m[1] ^ s[1]);
      if (dy != 0) changed |= static_cast<YUInt32>(m[0] ^ s[0]);
    }
    return changed;
  }

  static YFExtractBox Join(const YFExtractBox& a, const YFExtractBox& b) noexcept {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  }

  static void Join(OwnWalks* pOwn, const YFExtractBox& box, YFMinutiaType type) noexcept {
    if (pOwn->walks == 0) {
      pOwn->reach = box;
      pOwn->walks = MinutiaWalks(0, 0, type).walks;
      return;
    }
    pOwn->reach = Join(pOwn->reach, box);
  }

  ycore::Block walks_;
  YFExtractWalkLists points_;
};

// The walks from a point, nothing where it lies outside the box or the image.
YResult EraseRidge(const YFExtractPlane<YUInt8>& image, const YFExtractBox& box, const YFExtractRidgeWalks& start,
                   YFExtractWalkLists* pLists, const FlatMask* pFlat) noexcept {
  const YInt32 x = start.x, y = start.y;
  if (!InBox(box, x, y) || x < 0 || y < 0 || x >= image.w || y >= image.h) return Y_OK;
  return WalkRidge(image.rows, box, start, pLists, nullptr, pFlat);
}

}  // namespace

YResult YFExtractEraseRidge(const YFExtractPlane<YUInt8>& image, const YFExtractBox& box,
                            const YFExtractRidgeWalks& start, YFExtractWalkLists* pLists) noexcept {
  Y_CHECK_ARG_NULL(pLists);
  return EraseRidge(image, box, start, pLists, nullptr);
}

namespace {

// The own ridges of one minutia of a pair (see OwnErasure): from the cache
// where it has them.
YResult EraseOwnRidges(const PairWalking& walking, const YFExtractBox& box, const YFExtractRidgeWalks& start,
                       const OwnErasure& e) noexcept {
  const YFExtractPlane<YUInt8>& plane = walking.mask;
  YFExtractWalkLists* const pLists = walking.pLists;
  YFExtractBox* const pSpan = e.pSpan;
  YResult result = Y_OK;
  if (walking.pCache == nullptr) return EraseRidge(plane, box, start, pLists, walking.pFlat);
  if (walking.pCache->Replay(walking, box, e, &result)) return result;
  result = EraseRidge(plane, box, start, pLists, walking.pFlat);
  if (pSpan != nullptr) {
    YFExtractBox span = {box.x1, box.y1, box.x0, box.y0};
    const YInt32* const rows = pLists->rows();
    const YInt32* const columns = pLists->columns();
    for (YInt32 k = 0; k < pLists->count; k++) {
      span = {std::min(span.x0, columns[k]), std::min(span.y0, rows[k]), std::max(span.x1, columns[k]),
              std::max(span.y1, rows[k])};
    }
    *pSpan = span;
  }
  return result;
}

// One step of a truncated quotient t size / steps (size at most steps) kept
// as its remainder: true where the quotient grows by one.
inline bool Carries(YInt32* pRemainder, YInt32 size, YInt32 steps) noexcept {
  *pRemainder += size;
  if (*pRemainder < steps) return false;
  *pRemainder -= steps;
  return true;
}

// The pixels of a line's position where a ridge is looked for, in order:
// the position itself, then its W, N, E and S neighbours.
constexpr YInt32 kLineProbes[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// A line on a flat mask, from the address of its first position: the
// position at step t (of steps) is t major steps and as many minor steps as
// have carried from it, the minor displacement adding to a remainder each
// step.
struct FlatLine {
  const YUInt8* first;
  std::ptrdiff_t majorStep, minorStep;
  YInt32 x1, y1, sx, sy;
  bool alongX;
  YInt32 steps, minor;
};

// Erases the ridge the line meets at step t, at address q: from the first
// of the position's five pixels that is black, as the line's loop found
// one is.  Out of the loop, so that the loop keeps only what it steps with.
[[gnu::noinline]] YResult EraseAtLine(const PairWalking& walking, const YFExtractBox& box, const FlatLine& line,
                                      const YUInt8* q, YInt32 t) noexcept {
  const std::ptrdiff_t stride = walking.pFlat->Stride();
  const std::ptrdiff_t offsets[5] = {0, -1, -stride, 1, stride};
  const YInt32 across = static_cast<YInt32>((q - line.first - t * line.majorStep) / line.minorStep);
  const YInt32 px = line.x1 + line.sx * (line.alongX ? t : across);
  const YInt32 py = line.y1 + line.sy * (line.alongX ? across : t);
  YInt32 k = 0;
  while (k < 4 && q[offsets[k]] != 0) k++;
  return EraseRidge(walking.mask, box,
                    {px + kLineProbes[k][0], py + kLineProbes[k][1], 2, kYFExtractRidgeWalkSteps}, walking.pLists,
                    walking.pFlat);
}

// Where a scan of a flat line is: the address of its position, the step
// and the minor displacement's remainder.
struct LineScan {
  const YUInt8* q;
  YInt32 t, rest;
};

// Moves the scan to the line's next position; false at its last.
[[gnu::always_inline]] inline bool NextPosition(const FlatLine& line, LineScan* pScan) noexcept {
  if (pScan->t == line.steps) return false;
  pScan->q += line.majorStep;
  if (Carries(&pScan->rest, line.minor, line.steps)) pScan->q += line.minorStep;
  pScan->t++;
  return true;
}

// Moves the scan to the first position, from where it is, with a black
// pixel among its five; false where the line ends without one.  Without a
// call inside, its loop keeps what it steps with in registers.
[[gnu::noinline]] bool ScanFlatLine(const FlatLine& line, std::ptrdiff_t stride, LineScan* pScan) noexcept {
  LineScan scan = *pScan;
  bool found = false;
  do {
    const YUInt8* const q = scan.q;
    if (!(q[0] != 0 && q[-1] != 0 && q[-stride] != 0 && q[1] != 0 && q[stride] != 0)) {
      found = true;
      break;
    }
  } while (NextPosition(line, &scan));
  *pScan = scan;
  return found;
}

// The line's positions, both ends included, each meeting a ridge erasing
// it and counted in *pCrossings; stops at the first failure.
YResult CrossFlatLine(const PairWalking& walking, const YFExtractBox& box, const FlatLine& line,
                      YInt32* pCrossings) noexcept {
  const std::ptrdiff_t stride = walking.pFlat->Stride();
  LineScan scan = {line.first, 0, 0};
  while (ScanFlatLine(line, stride, &scan)) {
    (*pCrossings)++;
    Y_CHECK(EraseAtLine(walking, box, line, scan.q, scan.t));
    if (!NextPosition(line, &scan)) break;
  }
  return Y_OK;
}

// The count of one pair; the own walks of minutiae i1 and i2 come from the
// walking's cache where it has one.
template <typename Params>
YResult CountPair(const PairWalking& walking, const YFExtractMinutiaPair& pair, const Params& params, YInt32 i1,
                  YInt32 i2, YInt32* pCount) noexcept {
  const YInt32 w = walking.mask.w, h = walking.mask.h;
  YUInt8** const mask = walking.mask.rows;
  YUInt8* const* const skeleton = walking.skeleton;
  YFExtractWalkLists* const pLists = walking.pLists;
  const FlatMask* const pFlat = walking.pFlat;
  const YInt32 x1 = pair.x1, y1 = pair.y1, x2 = pair.x2, y2 = pair.y2;
  const YBoolean pwa = params.RidgeCountsPwa;
  const YInt32 window = params.RidgeCountsWindow;
  YInt32 edge = params.RidgeCountsEdge;
  *pCount = -1;
  if (x1 == x2 && y1 == y2) {
    *pCount = 0;
    return Y_OK;
  }
  // A minutia kept from elsewhere may lie outside this image: no count.
  if (x1 < 0 || x1 >= w || y1 < 0 || y1 >= h || x2 < 0 || x2 >= w || y2 < 0 || y2 >= h) return Y_OK;
  edge = std::max(edge, 0);
  const YFExtractBox box = PairBox(w, h, pair, edge);
  const YFExtractBox square1 = Square(w, h, x1, y1, window), square2 = Square(w, h, x2, y2, window);
  if (!pwa) {
    CopySquare(mask, skeleton, square1);
    CopySquare(mask, skeleton, square2);
  }
  pLists->count = 0;
  YInt32 crossings = 0;
  bool blocked = false;
  const YFExtractPlane<YUInt8>& plane = walking.mask;
  YFExtractBox span = box;
  ReplayedWalks replayed;
  YResult result =
      EraseOwnRidges(walking, box, MinutiaWalks(x1, y1, pair.type1), OwnErasure{i1, nullptr, &span, &replayed});
  if (Y_SUCCEEDED(result)) {
    result = EraseOwnRidges(walking, box, MinutiaWalks(x2, y2, pair.type2), OwnErasure{i2, &span, nullptr, &replayed});
  }
  // The line, both ends included: one pixel per step along the larger
  // displacement, the other coordinate interpolated with truncation.
  // The truncated t dx / steps and t dy / steps follow in whole steps and
  // remainders: a magnitude adds its size to the remainder each step and
  // carries one step where the remainder reaches the step count (at most
  // once, the sizes being at most the count); the sign is applied to the
  // truncated magnitude, as the truncating division does.
  const YInt32 dx = x2 - x1, dy = y2 - y1;
  const YInt32 ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  const YInt32 steps = std::max(ax, ay);
  const YInt32 sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  YInt32 nextX = x1, nextY = y1, rx = 0, ry = 0;
  // Without blocked squares, on a flat mask and with both ends (and so the
  // whole line) off the border, each position's five pixels are read from
  // its address, which follows the line in the same steps.  Nothing is read
  // where erasing the minutiae's own ridges failed.
  const bool flatLine = pwa && pFlat != nullptr && std::min(x1, x2) > 0 && std::max(x1, x2) < w - 1 &&
                        std::min(y1, y2) > 0 && std::max(y1, y2) < h - 1;
  if (flatLine && Y_SUCCEEDED(result)) {
    const std::ptrdiff_t stride = pFlat->Stride();
    const std::ptrdiff_t stepY = sy * stride;
    // The larger displacement is the step count: its coordinate moves every
    // step (its remainder never leaves 0), and only the other one carries.
    const bool alongX = ax == steps;
    const FlatLine line = {mask[y1] + x1, alongX ? sx : stepY, alongX ? stepY : sx, x1, y1, sx, sy, alongX,
                           steps, alongX ? ay : ax};
    result = CrossFlatLine(walking, box, line, &crossings);
  } else {
    for (YInt32 t = 0; t <= steps && Y_SUCCEEDED(result); t++) {
      const YInt32 px = nextX, py = nextY;
      if (Carries(&rx, ax, steps)) nextX += sx;
      if (Carries(&ry, ay, steps)) nextY += sy;
      if (!pwa && mask[py][px] == kYFExtractMaskBlocked) {
        blocked = true;
        break;
      }
      // The pixel itself, then its W, N, E and S neighbours inside the image.
      // Most positions have none of them on a ridge: away from the border
      // that is found by five reads.
      if (px > 0 && px < w - 1 && py > 0 && py < h - 1) {
        const YUInt8* row = mask[py];
        if (row[px] != 0 && row[px - 1] != 0 && mask[py - 1][px] != 0 && row[px + 1] != 0 && mask[py + 1][px] != 0) {
          continue;
        }
      }
      for (const auto& probe : kLineProbes) {
        YInt32 qx = px + probe[0], qy = py + probe[1];
        if (qx < 0 || qx >= w || qy < 0 || qy >= h || mask[qy][qx] != 0) continue;
        result = EraseRidge(plane, box, {qx, qy, 2, kYFExtractRidgeWalkSteps}, pLists, pFlat);
        crossings++;
        break;
      }
    }
  }
  RestoreWalks(mask, pLists);
  if (walking.pCache != nullptr) walking.pCache->Restore(mask, replayed);
  if (!pwa) {
    FillSquare(mask, square1, kYFExtractMaskBlocked);
    FillSquare(mask, square2, kYFExtractMaskBlocked);
  }
  Y_CHECK(result);
  *pCount = blocked ? -1 : crossings + 1;
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractCountRidgesBetween(const YFExtractPlane<const YUInt8>& image, YUInt8** mask,
                                    const YFExtractMinutiaPair& pair, const Params& params, YFExtractWalkLists* pLists,
                                    YInt32* pCount) noexcept {
  Y_CHECK_ARG_NULL(pLists);
  Y_CHECK_ARG_NULL(pCount);
  return CountPair(PairWalking{{image.w, image.h, mask}, image.rows, pLists, nullptr, nullptr}, pair, params, 0, 0,
                   pCount);
}

template YResult YFExtractCountRidgesBetween(const YFExtractPlane<const YUInt8>&, YUInt8**, const YFExtractMinutiaPair&,
                                             const YFExtractParams&, YFExtractWalkLists*, YInt32*) noexcept;
template YResult YFExtractCountRidgesBetween(const YFExtractPlane<const YUInt8>&, YUInt8**, const YFExtractMinutiaPair&,
                                             const YFExtractLightParams&, YFExtractWalkLists*, YInt32*) noexcept;

template <typename Params>
YResult YFExtractComputeRidgeCounts(const YFExtractPlane<const YUInt8>& image, YUInt8* const* orientation,
                                    YUInt8** mask, const YFExtractRecordSet& target, YBoolean keepNeighbors,
                                    const Params& params) noexcept {
  const YInt32 w = image.w, h = image.h;
  YUInt8* const* const skeleton = image.rows;
  const HYFRecord hRecord = target.hRecord;
  const HYFSubRecord hSubRecord = target.hSubRecord;
  const YBoolean pwa = params.RidgeCountsPwa;
  const YInt32 window = params.RidgeCountsWindow;
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  if (!pSet->decoded) Y_CHECK(YFSubRecordUpdate(hSubRecord));
  const YInt32 n = pSet->minutiae.count;
  // One entry per minutia: the neighbour table follows the minutia list.
  if (pSet->neighbors.count != n) {
    const YInt32 old = pSet->neighbors.count;
    Y_CHECK(YListSetCount(&pSet->neighbors, n));
    for (YInt32 i = old; i < n; i++) YFNeighborEntryMakeEmpty(&YFSubRecordEntries(pSet)[i]);
  }
  // The pair table, one count per neighbour slot.
  void* p = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YInt32) * kYFMaxNeighborCount, std::max(n, 1), &p));
  YInt32* table = static_cast<YInt32*>(p);
  std::fill(table, table + static_cast<YSizeType>(std::max(n, 1)) * kYFMaxNeighborCount, -1);
  YFExtractWalkLists lists;
  YResult result = lists.Reserve();
  if (Y_SUCCEEDED(result) && !keepNeighbors) {
    for (YInt32 i = 0; i < n; i++) YFNeighborEntryMakeEmpty(&YFSubRecordEntries(pSet)[i]);
    result = YFSubRecordBuildNeighbors(hSubRecord, YFRecordOfUnchecked(hRecord)->ridgeCountsType);
  }
  if (Y_FAILED(result)) {
    YMemoryFree(table);
    return result;
  }
  if (pwa) {
    // The rows straight, without the checked copy's work per row.
    for (YInt32 y = 0; y < h; y++) std::memcpy(mask[y], skeleton[y], static_cast<YSizeType>(w));
  } else {
    YFExtractBuildRidgeCountMask(w, h, skeleton, orientation, mask, window);
  }
  const YFMinutia* m = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* entries = YFSubRecordEntries(pSet);
  auto slotCount = [&](YInt32 i) { return std::clamp(entries[i].count, 0, kYFMaxNeighborCount); };
  auto neighbourOf = [&](YInt32 i, YInt32 s) {
    YInt32 word = entries[i].slots[s].Index;
    if (word == -1) return -1;
    YInt32 u = YFNeighborIndexOf(word);
    return u < n ? u : -1;
  };
  // Without blocked squares every pair starts from the same mask: each
  // minutia's own walks are taken once.
  FlatMask flat;
  const FlatMask* const pFlat = flat.Take(mask, w, h) ? &flat : nullptr;
  OwnWalkCache cache;
  PairWalking walking = {{w, h, mask}, skeleton, &lists, pFlat, nullptr};
  if (pwa && cache.Build(walking, m, n, std::max(params.RidgeCountsEdge, 0), neighbourOf, slotCount)) {
    walking.pCache = &cache;
  }
  for (YInt32 i = 0; i < n && Y_SUCCEEDED(result); i++) {
    for (YInt32 s = 0; s < slotCount(i) && Y_SUCCEEDED(result); s++) {
      YInt32 u = neighbourOf(i, s);
      if (u < 0) continue;
      result = CountPair(walking, {m[i].X, m[i].Y, m[i].Type, m[u].X, m[u].Y, m[u].Type}, params, i, u,
                         &table[static_cast<YSizeType>(i) * kYFMaxNeighborCount + s]);
    }
  }
  if (Y_FAILED(result)) {
    YMemoryFree(table);
    return result;
  }
  for (YInt32 i = 0; i < n; i++) {
    for (YInt32 s = 0; s < slotCount(i); s++) {
      YInt32 u = neighbourOf(i, s);
      YInt32 value = -1;
      if (u >= 0) {
        value = table[static_cast<YSizeType>(i) * kYFMaxNeighborCount + s];
        for (YInt32 t = 0; value == -1 && t < slotCount(u); t++) {
          if (neighbourOf(u, t) == i) value = table[static_cast<YSizeType>(u) * kYFMaxNeighborCount + t];
        }
      }
      entries[i].slots[s].RidgeCount = static_cast<YUInt8>(value < 0 ? 255 : std::min(value, 254));
    }
  }
  YMemoryFree(table);
  return Y_OK;
}

template YResult YFExtractComputeRidgeCounts(const YFExtractPlane<const YUInt8>&, YUInt8* const*, YUInt8**,
                                             const YFExtractRecordSet&, YBoolean, const YFExtractParams&) noexcept;
template YResult YFExtractComputeRidgeCounts(const YFExtractPlane<const YUInt8>&, YUInt8* const*, YUInt8**,
                                             const YFExtractRecordSet&, YBoolean, const YFExtractLightParams&) noexcept;

YResult YFExtractComputeRidgeCounts(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                    YUInt8** mask, HYFRecord hRecord, HYFSubRecord hSubRecord,
                                    YBoolean keepNeighbors, YBoolean pwa, YInt32 window, YInt32 edge) noexcept {
  YFExtractParams p{};
  p.RidgeCountsPwa = pwa;
  p.RidgeCountsWindow = window;
  p.RidgeCountsEdge = edge;
  return YFExtractComputeRidgeCounts(YFExtractPlane<const YUInt8>{w, h, skeleton}, orientation, mask,
                                     {hRecord, hSubRecord}, keepNeighbors, p);
}

YResult YFExtractEraseRidge(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x, YInt32 y,
                            YInt32 walks, YFExtractWalkLists* pLists, YInt32 maxSteps) noexcept {
  Y_CHECK_ARG_NULL(pLists);
  if (x < 0 || y < 0 || x > maxX || y > maxY) return Y_OK;
  // The mask as a view of maxX + 1 by maxY + 1 pixels (the point, checked
  // above, lies inside it even where those sizes do not fit).
  const YFExtractPlane<YUInt8> plane{std::min(maxX, 0x7FFFFFFE) + 1, std::min(maxY, 0x7FFFFFFE) + 1, mask};
  return YFExtractEraseRidge(plane, box, {x, y, walks, maxSteps}, pLists);
}

YResult YFExtractEraseMinutiaRidges(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x,
                                    YInt32 y, YFMinutiaType type, YFExtractWalkLists* pLists) noexcept {
  return YFExtractEraseRidge(mask, maxX, maxY, box, x, y, type == yfmtBifurcation ? 3 : 1, pLists,
                             kYFExtractRidgeWalkSteps);
}

YResult YFExtractCountRidgesBetween(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8** mask, YInt32 x1, YInt32 y1,
                                    YFMinutiaType type1, YInt32 x2, YInt32 y2, YFMinutiaType type2, YBoolean pwa,
                                    YInt32 window, YInt32 edge, YFExtractWalkLists* pLists, YInt32* pCount) noexcept {
  YFExtractParams p{};
  p.RidgeCountsPwa = pwa;
  p.RidgeCountsWindow = window;
  p.RidgeCountsEdge = edge;
  return YFExtractCountRidgesBetween(YFExtractPlane<const YUInt8>{w, h, skeleton}, mask, {x1, y1, type1, x2, y2, type2},
                                     p, pLists, pCount);
}
