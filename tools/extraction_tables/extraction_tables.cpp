// Writes the extractor's formula tables, and the records' neighbour distance
// and direction table, as checked-in C++ data, so that the library never
// computes them with the host's libm at run time (runtime libraries differ in
// the last bit of atan2, which can move a rounding) nor spends a first call
// on them.
//   extraction_tables orientation > biometrics/extraction/orientation_tables.inc
//   extraction_tables ridges > biometrics/extraction/ridge_kernels.inc
//   extraction_tables neighbors > biometrics/records/neighbor_distances.inc
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// T[b][a] = floor(atan2(b, a) * 64 / pi + 0.5), T[0][0] = 32: the gradient
// angle already halved, in orientation units.
void WriteOrientationTables() {
  std::printf("// The arctangent table of the orientation estimate, written by\n");
  std::printf("// tools/extraction_tables (extraction_tables orientation):\n");
  std::printf("// T[b][a] = floor(atan2(b, a) * 64 / pi + 0.5) for b, a in 0..63, T[0][0] = 32.\n");
  std::printf("const YUInt8 kYFExtractAtanTable[64][64] = {\n");
  for (int b = 0; b < 64; b++) {
    std::printf("    {");
    for (int a = 0; a < 64; a++) {
      int t = (a == 0 && b == 0) ? 32 : static_cast<int>(std::floor(std::atan2(b, a) * 64.0 / kPi + 0.5));
      std::printf("%s%d", a == 0 ? "" : ", ", t);
    }
    std::printf("},  // b = %d\n", b);
  }
  std::printf("};\n");
}


// ---- Ridge direction steps and oriented line kernels ----------------------------

// DX[l] = round(-64 cos(pi (l + 1) / 128)), DY[l] = round(64 sin(pi (l + 1) / 128)):
// the 1/64-pixel step along orientation l + 1 of the guided smoothing.
void WriteGuideSteps() {
  std::printf("// The guided smoothing's steps in 1/64 pixel, one orientation unit ahead:\n");
  std::printf("// DX[l] = round(-64 cos(pi (l + 1) / 128)), DY[l] = round(64 sin(pi (l + 1) / 128)).\n");
  for (int table = 0; table < 2; table++) {
    std::printf("const YInt8 %s[128] = {", table == 0 ? "kYFExtractGuideDX" : "kYFExtractGuideDY");
    for (int l = 0; l < 128; l++) {
      double angle = kPi * (l + 1) / 128.0;
      long v = table == 0 ? std::lround(-64.0 * std::cos(angle)) : std::lround(64.0 * std::sin(angle));
      std::printf("%s%s%ld", l == 0 ? "" : ",", l % 16 == 0 ? "\n    " : " ", v);
    }
    std::printf("};\n");
  }
}

struct Point {
  double x, y;
};

// The area of the convex polygon p inside the square [x0, x0 + 1] x [y0, y0 + 1]
// (Sutherland-Hodgman clipping against the four edges, then the shoelace sum).
double ClippedArea(std::vector<Point> p, double x0, double y0) {
  auto clip = [&](auto inside, auto cross) {
    std::vector<Point> out;
    for (size_t i = 0; i < p.size(); i++) {
      Point a = p[i], b = p[(i + 1) % p.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    p = out;
  };
  auto atX = [](Point a, Point b, double x) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  auto atY = [](Point a, Point b, double y) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  clip([&](Point a) { return a.x >= x0; }, [&](Point a, Point b) { return atX(a, b, x0); });
  if (p.empty()) return 0;
  clip([&](Point a) { return a.x <= x0 + 1; }, [&](Point a, Point b) { return atX(a, b, x0 + 1); });
  if (p.empty()) return 0;
  clip([&](Point a) { return a.y >= y0; }, [&](Point a, Point b) { return atY(a, b, y0); });
  if (p.empty()) return 0;
  clip([&](Point a) { return a.y <= y0 + 1; }, [&](Point a, Point b) { return atY(a, b, y0 + 1); });
  double area = 0;
  for (size_t i = 0; i < p.size(); i++) {
    Point a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area) / 2;
}

struct Tap {
  int dy, dx, weight;
};
struct Kernel {
  int centre = 0;
  std::vector<Tap> taps;  // one of each mirrored pair: dy < 0, or dy = 0 and dx < 0
  double centreArea = 0;  // scale x the centre pixel's covered area, unrounded
};

bool FirstOfPair(int dy, int dx) { return dy < 0 || (dy == 0 && dx < 0); }

// The tap (dy, dx) as the first of its pair.
Tap Canonical(int dy, int dx, int weight) {
  return FirstOfPair(dy, dx) ? Tap{dy, dx, weight} : Tap{-dy, -dx, weight};
}

void Sort(Kernel* k) {
  std::sort(k->taps.begin(), k->taps.end(),
            [](const Tap& a, const Tap& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
}

// The rectangle `length` long and `width` wide centred on the pixel, its long
// axis at pi o / 128 from +x toward +y, each pixel weighted by scale x its
// covered area rounded; zero taps dropped, the centre takes the remainder.
Kernel Segment(int o, double length, double width, double scale, int total) {
  double a = kPi * o / 128.0, c = std::cos(a), s = std::sin(a);
  double hl = length / 2, hw = width / 2;
  std::vector<Point> rect = {{hl * c - hw * -s, hl * s - hw * c},
                             {hl * c + hw * -s, hl * s + hw * c},
                             {-hl * c + hw * -s, -hl * s + hw * c},
                             {-hl * c - hw * -s, -hl * s - hw * c}};
  Kernel k;
  int reach = static_cast<int>(std::ceil(hl + hw)) + 1, pairs = 0;
  for (int dy = -reach; dy <= reach; dy++) {
    for (int dx = -reach; dx <= reach; dx++) {
      if (!FirstOfPair(dy, dx)) continue;
      int w = static_cast<int>(std::lround(scale * ClippedArea(rect, dx - 0.5, dy - 0.5)));
      if (w == 0) continue;
      k.taps.push_back({dy, dx, w});
      pairs += w;
    }
  }
  k.centre = total - 2 * pairs;
  k.centreArea = scale * ClippedArea(rect, -0.5, -0.5);
  Sort(&k);
  return k;
}

// Row 64 - o from row o (dy and dx exchanged), row 128 - o from row o (dx -> -dx).
Kernel Exchanged(const Kernel& k) {
  Kernel out{k.centre, {}};
  for (const Tap& t : k.taps) out.taps.push_back(Canonical(t.dx, t.dy, t.weight));
  Sort(&out);
  return out;
}
Kernel Mirrored(const Kernel& k) {
  Kernel out{k.centre, {}};
  for (const Tap& t : k.taps) out.taps.push_back(Canonical(t.dy, -t.dx, t.weight));
  Sort(&out);
  return out;
}

// The family of 128 rows: orientations 1..31 computed, 0 and 32 the quoted
// rows, 33..64 exchanged from 64 - o, 65..127 mirrored from 128 - o.
std::vector<Kernel> Family(double length, double width, double scale, int total, const Kernel& row0,
                           const Kernel* row32) {
  std::vector<Kernel> rows(128);
  rows[0] = row0;
  for (int o = 1; o <= 32; o++) rows[o] = Segment(o, length, width, scale, total);
  if (row32 != nullptr) rows[32] = *row32;
  for (int o = 33; o <= 64; o++) rows[o] = Exchanged(rows[64 - o]);
  for (int o = 65; o < 128; o++) rows[o] = Mirrored(rows[128 - o]);
  return rows;
}

void PrintFamily(const char* name, int room, const std::vector<Kernel>& rows) {
  // constexpr: the smoothing's strip tables are made from them at compile time.
  std::printf("constexpr YFExtractLineKernel<%d> %s[128] = {\n", room, name);
  for (int o = 0; o < 128; o++) {
    const Kernel& k = rows[o];
    if (static_cast<int>(k.taps.size()) > room) {
      std::fprintf(stderr, "orientation %d: %zu tap pairs\n", o, k.taps.size());
      std::exit(1);
    }
    std::printf("    {%d, %zu, {", k.centre, k.taps.size());
    for (size_t i = 0; i < k.taps.size(); i++) {
      std::printf("%s{%d, %d, %d}", i == 0 ? "" : ", ", k.taps[i].dy, k.taps[i].dx, k.taps[i].weight);
    }
    std::printf("}},  // %d\n", o);
  }
  std::printf("};\n");
}

// The light kernel's width: the rectangle 5 long whose 45-degree centre
// pixel weighs the fixed row's 5993 (width 0.5 gives 5997).
const double kLightWidth = 0.5015;

void WriteRidgeKernels() {
  std::printf("// The guided smoothing's direction steps and the two oriented line kernels,\n");
  std::printf("// written by tools/extraction_tables (extraction_tables ridges).\n");
  std::printf("//\n");
  std::printf("// Full kernel: weight(o, dy, dx) = round(10201 x the area of the unit pixel\n");
  std::printf("// at (dx, dy) covered by a rectangle 11 long and 1 wide centred on the pixel,\n");
  std::printf("// its long axis at pi o / 128 from +x toward +y).  Light kernel: the same\n");
  std::printf("// with a rectangle 5 long and %.4f wide at 5151 / %.4f per unit area.\n", kLightWidth, kLightWidth);
  std::printf("// Taps rounding to 0 are dropped; the centre takes the rounding remainder,\n");
  std::printf("// so every row sums to 112211 (full) or 25755 (light).  Rows 0 and 32 (and\n");
  std::printf("// 64, full) are the fixed rows; 96 mirrors 32.  Row 128 - o mirrors row o\n");
  std::printf("// (dx -> -dx) and row 64 - o is row o with dy and dx exchanged.  Each tap\n");
  std::printf("// {dy, dx, weight} stands for itself and (-dy, -dx).\n");
  WriteGuideSteps();
  Kernel full0{10201, {{0, -5, 10201}, {0, -4, 10201}, {0, -3, 10201}, {0, -2, 10201}, {0, -1, 10201}}};
  Kernel full32{9343,
                {{-4, -4, 3106}, {-4, -3, 2550}, {-3, -4, 2550}, {-3, -3, 9242}, {-3, -2, 2550}, {-2, -3, 2550},
                 {-2, -2, 9343}, {-2, -1, 2550}, {-1, -2, 2550}, {-1, -1, 9343}, {-1, 0, 2550}, {0, -1, 2550}}};
  Kernel light0{5151, {{0, -2, 5151}, {0, -1, 5151}}};
  Kernel light32{5993, {{-2, -2, 1288}, {-2, -1, 650}, {-1, -2, 650}, {-1, -1, 5993}, {-1, 0, 650}, {0, -1, 650}}};
  Kernel fitted = Segment(32, 5, kLightWidth, 5151 / kLightWidth, 25755);
  if (std::lround(fitted.centreArea) != 5993) {
    std::fprintf(stderr, "light width %.4f gives the 45-degree centre %.3f\n", kLightWidth, fitted.centreArea);
    std::exit(1);
  }
  PrintFamily("kYFExtractRidgeKernels", 18, Family(11, 1, 10201, 112211, full0, &full32));
  PrintFamily("kYFExtractRidgeKernelsLight", 9, Family(5, kLightWidth, 5151 / kLightWidth, 25755, light0, &light32));
  // The computed 45-degree rows beside the fixed ones, for the record.
  for (const Kernel& k : {Segment(32, 11, 1, 10201, 112211), fitted}) {
    std::fprintf(stderr, "computed 45-degree row: centre %d (area %.1f)", k.centre, k.centreArea);
    for (const Tap& t : k.taps) std::fprintf(stderr, " (%d, %d) %d", t.dy, t.dx, t.weight);
    std::fprintf(stderr, "\n");
  }
}

// ---- The records' neighbour distances and directions ---------------------------

// Entry |dy| x 256 + |dx|: the distance floor(sqrt(dx^2 + dy^2) + 0.5), 255
// from 255 on, in the high byte; the direction
// floor(atan2(|dy|, |dx|) x 128 / pi + 0.5) in the low byte, 64 at (0, 0).
void WriteNeighborDistances() {
  std::printf("// The neighbour distance and direction table of the minutiae sets, written by\n");
  std::printf("// tools/extraction_tables (extraction_tables neighbors).  Entry |dy| x 256 + |dx|:\n");
  std::printf("// high byte floor(sqrt(dx^2 + dy^2) + 0.5), or 255 when that is 255 or more;\n");
  std::printf("// low byte floor(atan2(|dy|, |dx|) x 128 / pi + 0.5), 64 at (0, 0).\n");
  std::printf("const YUInt16 kYFNeighborDistances[256 * 256] = {\n");
  for (int dy = 0; dy < 256; dy++) {
    std::printf("    // |dy| = %d\n", dy);
    for (int dx = 0; dx < 256; dx++) {
      double distance = std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 0.5);
      int d = distance >= 255 ? 255 : static_cast<int>(distance);
      int a = static_cast<int>(std::floor(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 128 / kPi + 0.5));
      if (dx == 0 && dy == 0) a = 64;
      std::printf("%s0x%04X,", dx % 16 == 0 ? "    " : " ", (d << 8) | a);
      if (dx % 16 == 15) std::printf("\n");
    }
  }
  std::printf("};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "orientation") == 0) {
    WriteOrientationTables();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "ridges") == 0) {
    WriteRidgeKernels();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "neighbors") == 0) {
    WriteNeighborDistances();
    return 0;
  }
  std::fprintf(stderr, "usage: extraction_tables orientation | ridges | neighbors\n");
  return 2;
}
