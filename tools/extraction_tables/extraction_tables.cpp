// Writes the extractor's formula tables as checked-in C++ data, so that the
// library never computes them with the host's libm at run time (runtime
// libraries differ in the last bit of atan2, which can move a rounding).
//   extraction_tables orientation > biometrics/extraction/orientation_tables.inc
#include <cmath>
#include <cstdio>
#include <cstring>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "orientation") == 0) {
    WriteOrientationTables();
    return 0;
  }
  std::fprintf(stderr, "usage: extraction_tables orientation\n");
  return 2;
}
