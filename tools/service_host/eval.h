// eval: the accuracy of the whole road over a fingerprint set, run by the
// service host (ybio-host eval DIR).  Each pass loads the adapter library as
// the host does, keeps the templates in memory instead of the template
// database, enrolls every finger of the set from its first impressions and
// then verifies each later impression against every enrolled finger and
// identifies it; a line per finger goes to standard error as it goes, the
// figures of each pass to standard output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

struct EvalSettings {
  std::string library;           // the adapter library to load
  uint8_t subFactor = 2;         // the finger the templates are enrolled as
  std::vector<uint32_t> widths;  // the frame widths, a pair of passes each
  double ppi = 0;                // above 0: overrides the files' resolution
};

// The passes over the F_I.bmp images of dir (I from 1 to 8); false, with the
// reason on standard error, when the folder holds none or a pass fails.
bool RunEval(const std::string& dir, const EvalSettings& settings);

}  // namespace yhost
